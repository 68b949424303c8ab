#pragma once
// Variant utilities of the data controller: the one three-way comparison of
// variants, type tests, small array builders, typed stream primitives and the
// variant value stream (one code byte, then the value).
//
// Every reader checks counts and lengths against the bytes left in the stream
// and raises EReadError "Stream read error" on anything it does not accept,
// leaving its target unchanged.

#include "platform/rtl/Types.h"
#include "platform/rtl/Variants.h"

class TStream;

// --- Comparison -----------------------------------------------------------------
// Empty before Null before values; incomparable scalars answer -1 (both ways),
// so this is not a strict weak ordering: never hand it to std::sort (the
// platform list's sort copes with it).

Integer gwCompareVariants(const Variant& A, const Variant& B);
// An array is greater than a non-array. Two arrays: the difference of their
// high bounds when those differ; otherwise the elements, walked from each
// array's low bound, decide; all equal: 0.
Integer gwCompareVariantArrays(const Variant& A, const Variant& B);
Integer gwCompareScalarVariants(const Variant& A, const Variant& B);
bool gwVariantsEqual(const Variant& A, const Variant& B);
// As gwVariantsEqual, except that a Boolean meets a non-null value as text:
// True matches "True" but not -1.
bool gwVariantsIdentical(const Variant& A, const Variant& B);

// --- Type tests -------------------------------------------------------------------

bool gwIsDateVariantType(TVarType AType);
bool gwIsDateVariant(const Variant& Value);
bool gwIsNumberVariant(const Variant& Value);
// Null, or a (wide) string equal to the empty string.
bool gwIsBlankVariant(const Variant& Value);
bool gwIsMoneyVariantType(TVarType AType);

// --- Array builders ---------------------------------------------------------------

Variant gwMakeVariantPair(const Variant& A, const Variant& B);
Variant gwWrapInVariantArray(const Variant& A);
// Array becomes bounds 0..n holding its old elements (from index 0) and Value
// at index n.
void gwAppendToVariantArray(Variant& Array, const Variant& Value);

// --- Value stream -----------------------------------------------------------------
// Codes: 0 null, 1 list, 2/3/4/19 integers of 1/2/4/8 bytes, 5 extended, 6 short
// string, 8 false, 9 true, 12 long string, 13 empty, 15 single, 16 currency,
// 17 date, 18 wide string.

// Writes the whole value or nothing: a value that cannot be written (an
// array nested deeper than gwMaxVariantNesting, a value with no string form)
// raises EWriteError "Stream write error" before any byte goes out.
void gwWriteVariantValue(TStream* Stream, const Variant& Value);
void gwReadVariantValue(TStream* Stream, Variant& Value);
Variant gwReadVariantValue(TStream* Stream);
// Arrays within arrays go at most this deep, so a corrupt stream cannot
// exhaust the reader's stack.
inline constexpr Integer gwMaxVariantNesting = 64;

// --- Stream primitives (no code byte; short streams raise EReadError) -------------

String gwReadAnsiString(TStream* Stream); // Int32 byte length, then the bytes
void gwWriteAnsiString(TStream* Stream, const String& Value);
WideString gwReadWideString(TStream* Stream); // Int32 unit count, then UTF-16 units
void gwWriteWideString(TStream* Stream, const WideString& Value);
Byte gwReadByte(TStream* Stream);
void gwWriteByte(TStream* Stream, Byte Value);
SmallInt gwReadInt16(TStream* Stream);
void gwWriteInt16(TStream* Stream, SmallInt Value);
Word gwReadWord(TStream* Stream);
void gwWriteWord(TStream* Stream, Word Value);
Integer gwReadInt32(TStream* Stream);
void gwWriteInt32(TStream* Stream, Integer Value);
Int64 gwReadInt64(TStream* Stream);
void gwWriteInt64(TStream* Stream, Int64 Value);
Currency gwReadCurrency(TStream* Stream);
void gwWriteCurrency(TStream* Stream, Currency Value);
TDateTime gwReadDateTime(TStream* Stream);
void gwWriteDateTime(TStream* Stream, TDateTime Value);
Extended gwReadExtended(TStream* Stream); // 10-byte 80-bit layout
void gwWriteExtended(TStream* Stream, Extended Value);
// A 10-byte extended narrowed to a double; a finite value beyond the
// double's range (never written from a double) is a read error.
Double gwReadExtendedAsDouble(TStream* Stream);

// Raise EReadError / EWriteError with the library's texts.
[[noreturn]] void gwRaiseReadError();
[[noreturn]] void gwRaiseWriteError();
// Bytes left from the stream's position to its end (0 when past it).
Int64 gwBytesLeft(TStream* Stream);

// --- Filers -----------------------------------------------------------------------

// Works on a stream it does not own.
class TgwFiler {
public:
  explicit TgwFiler(TStream* Stream) : FStream(Stream) {}
  TStream* Stream() const { return FStream; }

private:
  TStream* FStream;
};

class TgwReader : public TgwFiler {
public:
  using TgwFiler::TgwFiler;
  Integer ReadInt32() { return gwReadInt32(Stream()); }
  String ReadAnsiString() { return gwReadAnsiString(Stream()); }
};

class TgwWriter : public TgwFiler {
public:
  using TgwFiler::TgwFiler;
  void WriteInt32(Integer Value) { gwWriteInt32(Stream(), Value); }
  void WriteAnsiString(const String& Value) { gwWriteAnsiString(Stream(), Value); }
};
