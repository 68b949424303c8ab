#pragma once
// The display texts as the library wrote them before their fast paths: a
// float's 18 digits rounded again, a date's format read anew for every value.
// Tests compare the fast paths with these over many values; the formatting
// benchmark times them as the peer.

#include "platform/rtl/Types.h"

struct TFormatSettings;

// FloatToStrF(Value, ffGeneral, Precision, Digits, Settings).
String ReferenceGeneralFloatText(Extended Value, Integer Precision, Integer Digits,
                                 const TFormatSettings& Settings);
// FormatDateTime(Format, Value, Settings); throws EConvertError as it does.
String ReferenceDateTimeText(const String& Format, TDateTime Value,
                             const TFormatSettings& Settings);
