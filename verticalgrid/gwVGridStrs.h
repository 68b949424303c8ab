#pragma once
// The vertical grid's string table: every user-visible text of the vertical
// grid is a line here, read through gwLoadLocalizedString. New texts take
// the next free identifier (the grid uses 65290..65299 and 65264..65279).

#include "platform/rtl/ResStrings.h"

#define GW_VERTICAL_GRID_RESOURCE_STRINGS(X, T)                                                    \
  X(T, sgwvgIndexError, 65290, "Index error")                                                      \
  X(T, sgwvgInvalidRowsSource, 65291, "Can't assign rows")                                         \
  X(T, sgwvgCantCreateRow, 65292, "Can't create row")                                              \
  X(T, sgwvgDeleteRecordQuestion, 65293, "Delete record?")                                         \
  X(T, sgwvgConfirm, 65294, "Confirm")                                                             \
  X(T, sgwvgCustomize, 65264, "Customize")                                                         \
  X(T, sgwvgRowsPage, 65265, "Rows")                                                               \
  X(T, sgwvgCategoriesPage, 65266, "Categories")                                                   \
  X(T, sgwvgNewCategoryButton, 65267, "&New...")                                                   \
  X(T, sgwvgDeleteCategoryButton, 65268, "&Delete")                                                \
  X(T, sgwvgNewCategory, 65269, "New Category")                                                    \
  X(T, sgwvgCategoryLabel, 65270, "&Category:")                                                    \
  X(T, sgwvgOK, 65271, "OK")                                                                       \
  X(T, sgwvgCancel, 65272, "Cancel")

GW_DECLARE_RESOURCE_STRINGS(gwVerticalGridStrings, GW_VERTICAL_GRID_RESOURCE_STRINGS)
