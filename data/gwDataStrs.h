#pragma once
// The data controller's one string table: every user-visible text of the data
// library is a line here, read through gwLoadLocalizedString (filter captions
// through gwLoadFilterCaption). New texts take the next free identifier.

#include "platform/rtl/ResStrings.h"

#define GW_DATA_RESOURCE_STRINGS(X, T)                                                             \
  X(T, sgwDataStreamReadError, 65200, "Stream read error")                                         \
  X(T, sgwDataStreamWriteError, 65201, "Stream write error")                                       \
  X(T, sgwFilterOperatorLike, 65210, "like")                                                       \
  X(T, sgwFilterOperatorNotLike, 65211, "not like")                                                \
  X(T, sgwFilterOperatorBeginsWith, 65212, "begins with")                                          \
  X(T, sgwFilterOperatorDoesNotBeginWith, 65213, "does not begin with")                            \
  X(T, sgwFilterOperatorEndsWith, 65214, "ends with")                                              \
  X(T, sgwFilterOperatorDoesNotEndWith, 65215, "does not end with")                                \
  X(T, sgwFilterOperatorContains, 65216, "contains")                                               \
  X(T, sgwFilterOperatorDoesNotContain, 65217, "does not contain")                                 \
  X(T, sgwFilterAndCaption, 65218, "and")                                                          \
  X(T, sgwFilterOrCaption, 65219, "or")                                                            \
  X(T, sgwFilterNotCaption, 65220, "not")                                                          \
  X(T, sgwFilterBlankCaption, 65221, "blank")                                                      \
  X(T, sgwRecordIndexOutOfRange, 65280, "RecordIndex out of range")                                \
  X(T, sgwRowIndexOutOfRange, 65281, "RowIndex out of range")                                      \
  X(T, sgwItemIndexOutOfRange, 65282, "ItemIndex out of range")                                    \
  X(T, sgwItemAlreadyExists, 65283, "Item already exists")                                         \
  X(T, sgwInvalidStreamFormat, 65284, "Invalid stream format")                                     \
  X(T, sgwProviderModeNotSupported, 65285, "This operation is not supported in provider mode")

GW_DECLARE_RESOURCE_STRINGS(gwDataStrings, GW_DATA_RESOURCE_STRINGS)
