#pragma once
// The memory table's messages, in one resource-string table.

#include "platform/rtl/ResStrings.h"

#define GW_MEMDATA_RESOURCE_STRINGS(X, T)                                                          \
  X(T, SzbUnsupportedFieldType, 63900, "Unsupported field type: %s")                               \
  X(T, SzbBookmarkNotFound, 63901, "Bookmark not found")                                           \
  X(T, SzbNoRecords, 63902, "No Records")                                                          \
  X(T, SzbFieldNotFound, 63903, "Field '%s' not found")                                            \
  X(T, SzbUnsupportedKeyField, 63904, "Field '%s' is of an unsupported type")                      \
  X(T, SzbDataIncorrect, 63905, "The data is incorrect")                                           \
  X(T, SzbTextValueBreaksLayout, 63906,                                                            \
    "Field '%s' of record %d contains a tab or a line break and cannot be written")                \
  X(T, SzbTextValueHasZero, 63907,                                                                 \
    "Field '%s' of record %d contains a zero character and cannot be read")
GW_DECLARE_RESOURCE_STRINGS(zbMemDataStrings, GW_MEMDATA_RESOURCE_STRINGS)
