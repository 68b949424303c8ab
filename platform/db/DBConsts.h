#pragma once
// The dataset framework's messages, in one resource-string table.

#include "platform/rtl/ResStrings.h"

#define GW_DB_RESOURCE_STRINGS(X, T)                                                               \
  X(T, SFieldNotFound, 64000, "Field '%s' not found")                                              \
  X(T, SDataSetOpen, 64001, "Cannot perform this operation on an open dataset")                    \
  X(T, SDataSetClosed, 64002, "Cannot perform this operation on a closed dataset")                 \
  X(T, SNotEditing, 64003, "Dataset not in edit or insert mode")                                   \
  X(T, SDataSetReadOnly, 64004, "Cannot modify a read-only dataset")                               \
  X(T, SFieldReadOnly, 64005, "Field '%s' cannot be modified")                                     \
  X(T, SFieldRequired, 64006, "Field '%s' must have a value")                                      \
  X(T, SDataSetEmpty, 64007, "Cannot perform this operation on an empty dataset")                  \
  X(T, SRecordChanged, 64008, "Record not found or changed by another user")                       \
  X(T, SDuplicateFieldName, 64009, "Duplicate field name '%s'")                                    \
  X(T, SFieldAccessError, 64010, "Cannot access field '%s' as type %s")                            \
  X(T, SFieldTypeMismatch, 64011, "Type mismatch for field '%s', expecting: %s actual: %s")        \
  X(T, SInvalidFieldSize, 64012, "Invalid field size")                                             \
  X(T, SInvalidIntegerValue, 64013, "'%s' is not a valid integer value for field '%s'")            \
  X(T, SInvalidFloatValue, 64014, "'%s' is not a valid floating point value for field '%s'")       \
  X(T, SInvalidBoolValue, 64015, "'%s' is not a valid boolean value for field '%s'")               \
  X(T, SFieldRangeError, 64016,                                                                    \
    "%s is not a valid value for field '%s'. The allowed range is %s to %s")                       \
  X(T, SUnknownFieldType, 64017, "Field '%s' is of an unknown type")                               \
  X(T, SDataSetMissing, 64018, "Field '%s' has no dataset")                                        \
  X(T, SFieldIndexError, 64019, "Field index out of range")                                        \
  X(T, SLookupInfoError, 64020, "Lookup information for field '%s' is incomplete")                 \
  X(T, SFieldNameMissing, 64021, "Field name missing")                                             \
  X(T, SCircularDataLink, 64022, "Circular datalinks are not allowed")                             \
  X(T, SInvalidCalcType, 64023, "Field '%s' cannot be a calculated or lookup field")               \
  X(T, STextTrue, 64024, "True")                                                                   \
  X(T, STextFalse, 64025, "False")                                                                 \
  X(T, SInvalidVarByteArray, 64026, "Invalid variant type or value for field '%s'")                \
  X(T, SFieldValueError, 64027, "Invalid value for field '%s'")                                    \
  X(T, SDataSourceChange, 64028, "DataSource cannot be changed")                                   \
  X(T, SUnknownFieldTypeName, 64029, "Unknown field type")                                         \
  X(T, SInvalidBookmark, 64030, "Invalid bookmark")                                                \
  X(T, SRecordNotFound, 64031, "Record not found")
GW_DECLARE_RESOURCE_STRINGS(gwDBStrings, GW_DB_RESOURCE_STRINGS)
