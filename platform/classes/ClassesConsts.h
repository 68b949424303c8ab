#pragma once
// The object model's one string table: every user-visible text of the
// classes library is a line here, raised as throw E(&SName, {Args}). New
// texts take the next free identifier (the library uses 62200..62399).

#include "platform/rtl/ResStrings.h"

#define GW_CLASSES_RESOURCE_STRINGS(X, T)                                                          \
  X(T, SInvalidCast, 62200, "Invalid class typecast")                                              \
  X(T, SCannotCreateInstance, 62201, "Cannot create an instance of %s")                            \
  X(T, SAssignError, 62202, "Cannot assign a %s to a %s")                                          \
  X(T, SEventNotAssigned, 62203, "Event handler is not assigned")                                  \
  X(T, SEventSignature, 62204, "Event handler has a different signature")                          \
  X(T, SUnitsInitialized, 62205, "Units are already initialised")                                  \
  X(T, SClassNotInGroup, 62210, "%s not in a class registration group")                            \
  X(T, SDuplicateClass, 62211, "A class named %s already exists")                                  \
  X(T, SClassNotFound, 62212, "Class %s not found")                                                \
  X(T, SNotAComponentClass, 62213, "Class %s is not a component class")                            \
  X(T, SOwnerCycle, 62220, "Cannot make %s its own owner")                                         \
  X(T, SInvalidName, 62221, "'%s' is not a valid component name")                                  \
  X(T, SDuplicateName, 62222, "A component named %s already exists")                               \
  X(T, SSortedListError, 62230, "Operation not allowed on sorted list")                            \
  X(T, SDuplicateString, 62231, "String list does not allow duplicates")                           \
  X(T, SResNotFound, 62240, "Resource %s not found")                                               \
  X(T, SCantWriteResourceStream, 62241, "Can't write to a read-only resource stream")              \
  X(T, SUnknownProperty, 62250, "Property %s does not exist")                                      \
  X(T, SPropertyReadOnly, 62251, "Property %s is read-only")                                       \
  X(T, SInvalidPropertyValue, 62252, "Invalid property value")                                     \
  X(T, SInvalidPropertyValueOf, 62253, "Invalid property value %s")                                \
  X(T, SInvalidPropertyElement, 62254, "Invalid property element: %s")                             \
  X(T, SInvalidPropertyType, 62255, "Invalid property type")                                       \
  X(T, SInvalidPropertyTypeOf, 62256, "Invalid property type: %s")                                 \
  X(T, SInvalidPropertyPath, 62257, "Invalid property path")                                       \
  X(T, SInvalidStreamFormat, 62270, "Invalid stream format")                                       \
  X(T, SErrorReading, 62271, "Error reading %s: %s")                                               \
  X(T, SAtLine, 62272, "%s (line %d)")                                                             \
  X(T, SAncestorNotFound, 62273, "Ancestor for '%s' not found")                                    \
  X(T, SMethodNotFound, 62274, "Method %s not found")                                              \
  X(T, SUnresolvedReference, 62275, "Unresolved reference to %s")                                  \
  X(T, SSyntaxError, 62280, "Syntax error: %s")                                                    \
  X(T, SExpectedFound, 62281, "%s expected but %s found")                                          \
  X(T, SIdentifierTooLong, 62282, "identifier too long")                                           \
  X(T, SNumberTooLarge, 62283, "number too large")                                                 \
  X(T, SHexDigitsExpected, 62284, "hexadecimal digits expected")                                   \
  X(T, SInvalidNumber, 62285, "invalid number")                                                    \
  X(T, SInvalidCharCode, 62286, "invalid character code")                                          \
  X(T, SUnterminatedString, 62287, "unterminated string")                                          \
  X(T, SStringExpectedAfterPlus, 62288, "string expected after '+'")                               \
  X(T, SBraceExpected, 62289, "'}' expected")                                                      \
  X(T, SInvalidBinary, 62290, "invalid binary data")                                               \
  X(T, SOddHexDigits, 62291, "odd number of hexadecimal digits")                                   \
  X(T, SNestingTooDeep, 62292, "nesting too deep")                                                 \
  X(T, SCurrencyOutOfRange, 62293, "currency value out of range")                                  \
  X(T, SEndOfFile, 62294, "end of file")                                                           \
  X(T, SStringToken, 62295, "string")                                                              \
  X(T, SIdentifierToken, 62296, "Identifier")                                                      \
  X(T, SIntegerToken, 62297, "Integer")                                                            \
  X(T, SValueToken, 62298, "Value")

GW_DECLARE_RESOURCE_STRINGS(gwClassesStrings, GW_CLASSES_RESOURCE_STRINGS)
