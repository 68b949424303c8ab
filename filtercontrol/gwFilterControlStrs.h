#pragma once
// The filter control library's string table: every user-visible text of the
// filter control is a line here, read through gwLoadLocalizedString. New
// texts take the next free identifier (the library uses 65150..65199).

#include "platform/rtl/ResStrings.h"

#define GW_FILTER_CONTROL_RESOURCE_STRINGS(X, T)                                                   \
  X(T, sgwFilterRootButtonCaption, 65150, "Filter")                                                \
  X(T, sgwFilterGroupCaption, 65151, "applies to the following conditions")                        \
  X(T, sgwFilterRootCaption, 65152, "<root>")                                                      \
  X(T, sgwFilterAddConditionCaption, 65153, "press the button to add a new condition")             \
  X(T, sgwFilterJunctionAnd, 65154, "AND")                                                         \
  X(T, sgwFilterJunctionOr, 65155, "OR")                                                           \
  X(T, sgwFilterJunctionNotAnd, 65156, "NOT AND")                                                  \
  X(T, sgwFilterJunctionNotOr, 65157, "NOT OR")                                                    \
  X(T, sgwFilterNullString, 65158, "<empty>")                                                      \
  X(T, sgwFilterMenuAddCondition, 65159, "Add &Condition")                                         \
  X(T, sgwFilterMenuAddGroup, 65160, "Add &Group")                                                 \
  X(T, sgwFilterMenuRemoveRow, 65161, "&Remove Row")                                               \
  X(T, sgwFilterMenuClearAll, 65162, "Clear &All")                                                 \
  X(T, sgwFilterCantBuild, 65163, "Can't build filter from source")                                \
  X(T, sgwFilterIncompleteCondition, 65164, "The filter has an incomplete condition")              \
  X(T, sgwFilterBuilderCaption, 65165, "Filter builder")                                           \
  X(T, sgwFilterBuilderUntitled, 65166, "untitled.flt")                                            \
  X(T, sgwFilterBuilderOpenTitle, 65167, "Open an existing filter")                                \
  X(T, sgwFilterBuilderSaveTitle, 65168, "Save the active filter to file")                         \
  X(T, sgwFilterBuilderFileFilter, 65169, "Filters (*.flt)|*.flt")                                 \
  X(T, sgwFilterBuilderSaveAs, 65170, "&Save As...")                                               \
  X(T, sgwFilterBuilderOpen, 65171, "&Open...")                                                    \
  X(T, sgwFilterBuilderApply, 65172, "&Apply")                                                     \
  X(T, sgwFilterDialogOk, 65173, "OK")                                                             \
  X(T, sgwFilterDialogCancel, 65174, "Cancel")                                                     \
  X(T, sgwFilterDialogCaption, 65175, "Custom Filter")                                             \
  X(T, sgwFilterDialogTitle, 65176, "Show rows where:")                                            \
  X(T, sgwFilterDialogUse, 65177, "Use")                                                           \
  X(T, sgwFilterDialogSingleChar, 65178, "to represent any single character")                      \
  X(T, sgwFilterDialogCharSeries, 65179, "to represent any series of characters")

GW_DECLARE_RESOURCE_STRINGS(gwFilterControlStrings, GW_FILTER_CONTROL_RESOURCE_STRINGS)
