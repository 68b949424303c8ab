#pragma once
// The vertical grid's string table: every user-visible text of the vertical
// grid is a line here, read through gwLoadLocalizedString. New texts take
// the next free identifier (the grid uses 65290..65299).

#include "platform/rtl/ResStrings.h"

#define GW_VERTICAL_GRID_RESOURCE_STRINGS(X, T)                                                    \
  X(T, sgwvgIndexError, 65290, "Index error")                                                      \
  X(T, sgwvgInvalidRowsSource, 65291, "Can't assign rows")                                         \
  X(T, sgwvgCantCreateRow, 65292, "Can't create row")                                              \
  X(T, sgwvgDeleteRecordQuestion, 65293, "Delete record?")                                         \
  X(T, sgwvgConfirm, 65294, "Confirm")

GW_DECLARE_RESOURCE_STRINGS(gwVerticalGridStrings, GW_VERTICAL_GRID_RESOURCE_STRINGS)
