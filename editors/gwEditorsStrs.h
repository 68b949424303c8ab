#pragma once
// The editors library's string table: every user-visible text of the editor
// kinds is a line here, read through gwLoadLocalizedString. New texts take
// the next free identifier (the editors use 65400..65535).

#include "platform/rtl/ResStrings.h"

#define GW_EDITORS_RESOURCE_STRINGS(X, T)                                                          \
  X(T, sgwCheckBoxDescription, 65400,                                                              \
    "CheckBox|Represents a check box control that allows selecting an option")                     \
  X(T, sgwCheckBoxChecked, 65401, "True")                                                          \
  X(T, sgwCheckBoxUnchecked, 65402, "False")                                                       \
  X(T, sgwCheckBoxGrayed, 65403, "")

GW_DECLARE_RESOURCE_STRINGS(gwEditorsStrings, GW_EDITORS_RESOURCE_STRINGS)
