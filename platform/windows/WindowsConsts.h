#pragma once
// The window system's one string table: every user-visible text of the
// windows library is a line here. New texts take the next free identifier
// (the library uses 62600..62799).

#include "platform/rtl/ResStrings.h"

#define GW_WINDOWS_RESOURCE_STRINGS(X, T)                                                          \
  X(T, SMsgBoxError, 62600, "Error")                                                               \
  X(T, SMsgBoxOK, 62601, "OK")                                                                     \
  X(T, SMsgBoxCancel, 62602, "Cancel")                                                             \
  X(T, SMsgBoxAbort, 62603, "Abort")                                                               \
  X(T, SMsgBoxRetry, 62604, "Retry")                                                               \
  X(T, SMsgBoxIgnore, 62605, "Ignore")                                                             \
  X(T, SMsgBoxYes, 62606, "Yes")                                                                   \
  X(T, SMsgBoxNo, 62607, "No")                                                                     \
  X(T, SNoScriptedInput, 62620, "The message loop waits for input and no test action is scripted") \
  X(T, SNoScriptedAnswer, 62621, "A message box \"%s\" came up and no answer is scripted")         \
  X(T, SQueueNeverEmpties, 62622, "The message queue never empties")

GW_DECLARE_RESOURCE_STRINGS(gwWindowsStrings, GW_WINDOWS_RESOURCE_STRINGS)
