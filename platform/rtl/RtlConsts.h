#pragma once
// The run-time library's one string table. Messages that several libraries
// raise (list indexes, stream reads and writes) are lines here, and every
// library raises them from here: throw EListError(&SListIndexError, {Index}).
// New texts take the next free identifier (the library uses 62000..62199).

#include "platform/rtl/ResStrings.h"

#define GW_RTL_RESOURCE_STRINGS(X, T)                                                              \
  X(T, SOperationAborted, 62000, "Operation aborted")                                              \
  X(T, SListIndexError, 62001, "List index out of bounds (%d)")                                    \
  X(T, SListCountError, 62002, "List count out of bounds (%d)")                                    \
  X(T, SListCapacityError, 62003, "List capacity out of bounds (%d)")                              \
  X(T, SReadError, 62010, "Stream read error")                                                     \
  X(T, SWriteError, 62011, "Stream write error")                                                   \
  X(T, SMemoryStreamError, 62012, "Out of memory while expanding memory stream")                   \
  X(T, SFCreateError, 62013, "Cannot create file \"%s\". %s")                                      \
  X(T, SFOpenError, 62014, "Cannot open file \"%s\". %s")                                          \
  X(T, SFSetSizeError, 62015, "Cannot set the size of file \"%s\". %s")                            \
  X(T, SOutOfMemory, 62016, "Out of memory")                                                       \
  X(T, SInvalidFloatOp, 62020, "Invalid floating point operation")                                 \
  X(T, SFloatOverflow, 62021, "Floating point overflow")                                           \
  X(T, SZeroDivide, 62022, "Floating point division by zero")                                      \
  X(T, SDivByZero, 62023, "Division by zero")                                                      \
  X(T, SRangeError, 62024, "Range check error")                                                    \
  X(T, SRangeErrorOf, 62025, "Range check error: %s")                                              \
  X(T, SAbstractError, 62026, "Abstract Error")                                                    \
  X(T, SInvalidInteger, 62030, "'%s' is not a valid integer value")                                \
  X(T, SInvalidFloat, 62031, "'%s' is not a valid floating point value")                           \
  X(T, SInvalidBoolean, 62032, "'%s' is not a valid boolean value")                                \
  X(T, SInvalidFormat, 62033, "Format '%s' invalid or incompatible with argument")                 \
  X(T, SArgumentMissing, 62034, "No argument for format '%s'")                                     \
  X(T, SInvalidDate, 62040, "'%s' is not a valid date")                                            \
  X(T, SInvalidTime, 62041, "'%s' is not a valid time")                                            \
  X(T, SInvalidDateTime, 62042, "'%s' is not a valid date and time")                               \
  X(T, SDateEncodeError, 62043, "Invalid argument to date encode")                                 \
  X(T, STimeEncodeError, 62044, "Invalid argument to time encode")                                 \
  X(T, SInvalidTimeStamp, 62045, "'%d.%d' is not a valid timestamp")                               \
  X(T, SInvalidSqlTimeStamp, 62046, "Invalid SQL date/time values")                                \
  X(T, SCouldNotParseTimeStamp, 62047, "Could not parse SQL TimeStamp string")                     \
  X(T, SBcdOverflow, 62050, "BCD overflow")                                                        \
  X(T, SInvalidBcdText, 62051, "%s is not a valid BCD value")                                      \
  X(T, SInvalidBcdValue, 62052, "Invalid BCD value")                                               \
  X(T, SVarTypeCouldNotConvert, 62060, "Could not convert variant of type (%s) into type (%s)")    \
  X(T, SVarTypeConvertOverflow, 62061,                                                             \
    "Overflow while converting variant of type (%s) into type (%s)")                               \
  X(T, SInvalidVarOp, 62062, "Invalid variant operation")                                          \
  X(T, SVarBadType, 62063, "Invalid variant type")                                                 \
  X(T, SVarArrayBounds, 62064, "Variant or safe array index out of bounds")                        \
  X(T, SVarNotArray, 62065, "Variant is not an array")                                             \
  X(T, SVarArrayCreate, 62066, "Error creating variant or safe array")                             \
  X(T, SVarOverflow, 62067, "Arithmetic overflow occurred")

GW_DECLARE_RESOURCE_STRINGS(gwRtlStrings, GW_RTL_RESOURCE_STRINGS)
