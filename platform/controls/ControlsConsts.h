#pragma once
// The controls' one string table: every user-visible text of the controls
// library (messages, dialog and button captions, key names, the edit menu)
// is a line here. New texts take the next free identifier (the library uses
// 62800..62999).

#include "platform/rtl/ResStrings.h"

#define GW_CONTROLS_RESOURCE_STRINGS(X, T)                                                         \
  X(T, SParentRequired, 62800, "Control '%s' has no parent window")                                \
  X(T, SControlParentSetToSelf, 62801, "A control cannot have itself as its parent")               \
  X(T, SWindowClassNotRegistered, 62802, "Window class %s is not registered")                      \
  X(T, SWindowClassError, 62803, "Error creating window class")                                    \
  X(T, SWindowCreate, 62804, "Error creating window")                                              \
  X(T, SCannotFocus, 62805, "Cannot focus a disabled or invisible window")                         \
  X(T, SCannotShowModal, 62806, "Cannot make a visible window modal")                              \
  X(T, SScrollBarRange, 62807, "Scroll bar property out of range")                                 \
  X(T, SMenuReinserted, 62808, "Menu inserted twice")                                              \
  X(T, SMenuNotFound, 62809, "Sub-menu is not in menu")                                            \
  X(T, SUnknownException, 62810, "Unknown exception")                                              \
  X(T, SExceptionInHandler, 62811, "Exception in the exception handler")                           \
  X(T, SMsgDlgWarning, 62820, "Warning")                                                           \
  X(T, SMsgDlgError, 62821, "Error")                                                               \
  X(T, SMsgDlgInformation, 62822, "Information")                                                   \
  X(T, SMsgDlgConfirm, 62823, "Confirm")                                                           \
  X(T, SMsgDlgYes, 62824, "&Yes")                                                                  \
  X(T, SMsgDlgNo, 62825, "&No")                                                                    \
  X(T, SMsgDlgOK, 62826, "OK")                                                                     \
  X(T, SMsgDlgCancel, 62827, "Cancel")                                                             \
  X(T, SMsgDlgAbort, 62828, "&Abort")                                                              \
  X(T, SMsgDlgRetry, 62829, "&Retry")                                                              \
  X(T, SMsgDlgIgnore, 62830, "&Ignore")                                                            \
  X(T, SMsgDlgAll, 62831, "&All")                                                                  \
  X(T, SMsgDlgNoToAll, 62832, "N&o to All")                                                        \
  X(T, SMsgDlgYesToAll, 62833, "Yes to &All")                                                      \
  X(T, SMsgDlgHelp, 62834, "&Help")                                                                \
  X(T, SOpenButton, 62835, "&Open")                                                                \
  X(T, SSaveButton, 62836, "&Save")                                                                \
  X(T, SCloseButton, 62837, "&Close")                                                              \
  X(T, SLookInLabel, 62838, "Look &in:")                                                           \
  X(T, SFileNameLabel, 62839, "File &name:")                                                       \
  X(T, SFilesOfTypeLabel, 62840, "Files of &type:")                                                \
  X(T, SUpOneLevel, 62841, "Up One Level")                                                         \
  X(T, SmkcBkSp, 62850, "BkSp")                                                                    \
  X(T, SmkcTab, 62851, "Tab")                                                                      \
  X(T, SmkcEnter, 62852, "Enter")                                                                  \
  X(T, SmkcEsc, 62853, "Esc")                                                                      \
  X(T, SmkcSpace, 62854, "Space")                                                                  \
  X(T, SmkcPgUp, 62855, "PgUp")                                                                    \
  X(T, SmkcPgDn, 62856, "PgDn")                                                                    \
  X(T, SmkcEnd, 62857, "End")                                                                      \
  X(T, SmkcHome, 62858, "Home")                                                                    \
  X(T, SmkcLeft, 62859, "Left")                                                                    \
  X(T, SmkcUp, 62860, "Up")                                                                        \
  X(T, SmkcRight, 62861, "Right")                                                                  \
  X(T, SmkcDown, 62862, "Down")                                                                    \
  X(T, SmkcIns, 62863, "Ins")                                                                      \
  X(T, SmkcDel, 62864, "Del")                                                                      \
  X(T, SmkcShift, 62865, "Shift+")                                                                 \
  X(T, SmkcCtrl, 62866, "Ctrl+")                                                                   \
  X(T, SmkcAlt, 62867, "Alt+")                                                                     \
  X(T, SEditUndo, 62880, "&Undo")                                                                  \
  X(T, SEditCut, 62881, "Cu&t")                                                                    \
  X(T, SEditCopy, 62882, "&Copy")                                                                  \
  X(T, SEditPaste, 62883, "&Paste")                                                                \
  X(T, SEditDelete, 62884, "&Delete")                                                              \
  X(T, SEditSelectAll, 62885, "Select &All")

GW_DECLARE_RESOURCE_STRINGS(gwControlsStrings, GW_CONTROLS_RESOURCE_STRINGS)
