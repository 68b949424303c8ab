#pragma once
// Text forms of stored layout values: a byte stream as hex text (filters
// travel so in a text value) and the Boolean text rule.

#include "platform/rtl/Exceptions.h"

class TStream;

// A hex text holds a character other than a hex digit; the message is empty.
GW_DECLARE_EXCEPTION(EgwHexStringConvertError, Exception);

// "Hex:" and two upper-case digits for each byte of the whole stream, read
// from position 0; empty for no stream or an empty one.
String gwStreamToHexText(TStream* Stream);
// Writes the bytes of Text at the stream's position. Lenient, as stored
// layouts expect: the first four characters are dropped whatever they are,
// a last unpaired digit is ignored, texts of five characters or fewer give
// nothing, digits may be lower case. A bad digit raises
// EgwHexStringConvertError and writes nothing.
void gwHexTextToStream(const String& Text, TStream* Stream);
// "TRUE" or "FALSE" in any case; anything else raises EPropertyConvertError
// with an empty message.
bool gwBooleanFromStoredText(const String& Text);
