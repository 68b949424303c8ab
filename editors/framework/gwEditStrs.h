#pragma once
// The editor framework's one string table: every user-visible text of the
// framework is a line here, read through gwLoadLocalizedString. New texts take
// the next free identifier (the library's texts use 64928..65535).

#include "platform/rtl/ResStrings.h"

#define GW_EDIT_RESOURCE_STRINGS(X, T)                                                             \
  X(T, sgwRegExprNotAssignedSourceStream, 65000, "The source stream is not assigned")              \
  X(T, sgwRegExprEmptySourceStream, 65001, "The source stream is empty")                           \
  X(T, sgwRegExprHexNumberExpected0, 65002, "Hexadecimal number expected")                         \
  X(T, sgwRegExprHexNumberExpected, 65003, "Hexadecimal number expected but '%s' found")           \
  X(T, sgwRegExprMissing, 65004, "Missing '%s'")                                                   \
  X(T, sgwRegExprUnnecessary, 65005, "Unnecessary '%s'")                                           \
  X(T, sgwRegExprSpaceAfterEscape, 65006, "The space character is not allowed after '\\'")         \
  X(T, sgwRegExprIncorrectParameterQuantifier, 65007, "Incorrect parameter quantifier")            \
  X(T, sgwRegExprCantUseParameterQuantifier, 65008,                                                \
    "The parameter quantifier cannot be applied here")                                             \
  X(T, sgwRegExprCantUsePlusQuantifier, 65009, "The '+' quantifier cannot be applied here")        \
  X(T, sgwRegExprCantUseStarQuantifier, 65010, "The '*' quantifier cannot be applied here")        \
  X(T, sgwRegExprEmptyAlternative, 65011, "The alternative should not be empty")                   \
  X(T, sgwRegExprEmptyBlock, 65012, "The block should not be empty")                               \
  X(T, sgwRegExprIllegalSymbol, 65013, "Illegal '%s'")                                             \
  X(T, sgwRegExprIllegalQuantifier, 65014, "Illegal quantifier '%s'")                              \
  X(T, sgwRegExprIllegalIntegerValue, 65015, "Illegal integer value")                              \
  X(T, sgwRegExprTooBigReferenceNumber, 65016, "Too big reference number")                         \
  X(T, sgwRegExprCantCreateEmptyEnum, 65017, "Can't create empty enumeration")                     \
  X(T, sgwRegExprSubrangeOrder, 65018,                                                             \
    "The starting character of the subrange must be less than the finishing one")                  \
  X(T, sgwRegExprLine, 65019, "Line")                                                              \
  X(T, sgwRegExprChar, 65020, "Char")                                                              \
  X(T, sgwRegExprNotCompiled, 65021, "Regular expression is not compiled")                         \
  X(T, sgwRegExprTooComplex, 65022, "The regular expression is too complex")                       \
  X(T, sgwMaskEditRegExprErrors, 65023, "Regular expression errors:")                              \
  X(T, sgwSmartDateToday, 65030, "today")                                                          \
  X(T, sgwSmartDateYesterday, 65031, "yesterday")                                                  \
  X(T, sgwSmartDateTomorrow, 65032, "tomorrow")                                                    \
  X(T, sgwSmartDateSunday, 65033, "Sunday")                                                        \
  X(T, sgwSmartDateMonday, 65034, "Monday")                                                        \
  X(T, sgwSmartDateTuesday, 65035, "Tuesday")                                                      \
  X(T, sgwSmartDateWednesday, 65036, "Wednesday")                                                  \
  X(T, sgwSmartDateThursday, 65037, "Thursday")                                                    \
  X(T, sgwSmartDateFriday, 65038, "Friday")                                                        \
  X(T, sgwSmartDateSaturday, 65039, "Saturday")                                                    \
  X(T, sgwSmartDateFirst, 65040, "first")                                                          \
  X(T, sgwSmartDateSecond, 65041, "second")                                                        \
  X(T, sgwSmartDateThird, 65042, "third")                                                          \
  X(T, sgwSmartDateFourth, 65043, "fourth")                                                        \
  X(T, sgwSmartDateFifth, 65044, "fifth")                                                          \
  X(T, sgwSmartDateSixth, 65045, "sixth")                                                          \
  X(T, sgwSmartDateSeventh, 65046, "seventh")                                                      \
  X(T, sgwSmartDateBom, 65047, "bom")                                                              \
  X(T, sgwSmartDateEom, 65048, "eom")                                                              \
  X(T, sgwSmartDateNow, 65049, "now")                                                              \
  X(T, sgwEditInvalidInputValue, 65050, "Invalid input value. Use escape key to abandon changes")  \
  X(T, sgwEditRepositoryItemNotAcceptable, 65051, "The repository item is not acceptable")         \
  X(T, sgwEditValueOutOfBounds, 65052, "Value out of bounds")                                      \
  X(T, sgwEditCantConvertToNumeric, 65053, "Could not convert to numeric value")                   \
  X(T, sgwMaskEditInvalidEditValue, 65054, "The edit value is invalid")                            \
  X(T, sgwEditCircularReference, 65055, "Circular referencing is not allowed")                     \
  X(T, sgwComboBoxDescription, 65056, "ComboBox|Represents the combo box editor")                  \
  X(T, sgwPopupEditDescription, 65057,                                                             \
    "PopupEdit|Represents an edit control with a dropdown list")                                   \
  X(T, sgwSpinEditInvalidNumericValue, 65058, "Invalid numeric value")                             \
  X(T, sgwFilterInvalidValue, 65060, "Invalid value")

GW_DECLARE_RESOURCE_STRINGS(gwEditStrings, GW_EDIT_RESOURCE_STRINGS)
