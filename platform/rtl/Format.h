#pragma once
// Formatting and parsing of numbers, currency and booleans with the
// platform's rules. Every function reads the global FormatSettings unless it
// is given a TFormatSettings of its own.

#include <concepts>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"

struct TFormatSettings;

// One argument of Format: a small tagged value that converts implicitly from
// the types callers pass, so that they write Format("%s has %d", {Name, Count}).
// It refers to strings without copying them: it lives only for the call.
class TVarRec {
public:
  enum class TKind : Byte {
    Integer,
    Int64,
    UInt64,
    Extended,
    Currency,
    Boolean,
    Char,
    String,
    WideString,
    Pointer
  };

  TVarRec(bool V) : FKind(TKind::Boolean) { FBool = V; }
  TVarRec(char V) : FKind(TKind::Char) { FChar = V; }
  TVarRec(signed char V) : FKind(TKind::Integer) { FInt = V; }
  TVarRec(unsigned char V) : FKind(TKind::Integer) { FInt = V; }
  TVarRec(short V) : FKind(TKind::Integer) { FInt = V; }
  TVarRec(unsigned short V) : FKind(TKind::Integer) { FInt = V; }
  TVarRec(int V) : FKind(TKind::Integer) { FInt = V; }
  TVarRec(unsigned V) : FKind(TKind::Int64) { FInt = V; }
  TVarRec(long V) : FKind(TKind::Int64) { FInt = V; }
  TVarRec(long long V) : FKind(TKind::Int64) { FInt = V; }
  TVarRec(unsigned long V) : FKind(TKind::UInt64) { FUInt = V; }
  TVarRec(unsigned long long V) : FKind(TKind::UInt64) { FUInt = V; }
  TVarRec(float V) : FKind(TKind::Extended) { FFloat = V; }
  TVarRec(double V) : FKind(TKind::Extended) { FFloat = V; }
  TVarRec(long double V) : FKind(TKind::Extended) { FFloat = V; }
  TVarRec(Currency V) : FKind(TKind::Currency) { FInt = V.Scaled; }
  TVarRec(const char* V) : FKind(TKind::String), FText(V ? V : "") { FInt = 0; }
  TVarRec(const String& V) : FKind(TKind::String), FText(V) { FInt = 0; }
  TVarRec(const char16_t* V) : FKind(TKind::WideString), FWideText(V ? V : u"") { FInt = 0; }
  TVarRec(const WideString& V) : FKind(TKind::WideString), FWideText(V) { FInt = 0; }
  TVarRec(const void* V) : FKind(TKind::Pointer) { FPointer = V; }
  TVarRec(std::nullptr_t) : FKind(TKind::Pointer) { FPointer = nullptr; }

  TKind Kind() const { return FKind; }
  Int64 AsInt64() const { return FInt; } // Integer, Int64, Currency (scaled)
  UInt64 AsUInt64() const { return FUInt; }
  Extended AsExtended() const { return FFloat; }
  bool AsBoolean() const { return FBool; }
  char AsChar() const { return FChar; }
  String AsString() const; // String and WideString kinds, as UTF-8
  const void* AsPointer() const { return FPointer; }

private:
  TKind FKind;
  union {
    Int64 FInt;
    UInt64 FUInt;
    Extended FFloat;
    bool FBool;
    char FChar;
    const void* FPointer;
  };
  std::string_view FText;
  std::u16string_view FWideText;
};

// The platform's Format: %[index:][-][width][.precision]type with the types
// d u x s f g e n m p; index, width and precision may be '*'. A bad format or
// an argument of the wrong type raises EConvertError.
String Format(const String& Fmt, std::initializer_list<TVarRec> Args);
String Format(const String& Fmt, std::initializer_list<TVarRec> Args,
              const TFormatSettings& Settings);
String Format(const String& Fmt, std::span<const TVarRec> Args);
String Format(const String& Fmt, std::span<const TVarRec> Args, const TFormatSettings& Settings);

// Integers.
String IntToStr(Integer Value);
String IntToStr(Int64 Value);
String UIntToStr(UInt64 Value);
// Other integer types (size_t, unsigned, long long...) go to the wide forms.
template <std::integral T>
requires(!std::same_as<T, Integer> && !std::same_as<T, Int64> && !std::same_as<T, bool>) String
    IntToStr(T Value) {
  if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(Int64))
    return UIntToStr(static_cast<UInt64>(Value));
  else
    return IntToStr(static_cast<Int64>(Value));
}
// Upper-case hex of at least Digits digits; a negative Integer shows its
// 32-bit pattern, a negative Int64 its 64-bit one.
String IntToHex(Integer Value, Integer Digits);
String IntToHex(Int64 Value, Integer Digits);
String IntToHex(UInt64 Value, Integer Digits);
template <std::integral T>
requires(!std::same_as<T, Integer> && !std::same_as<T, Int64> && !std::same_as<T, UInt64> &&
         !std::same_as<T, bool>) String IntToHex(T Value, Integer Digits) {
  if constexpr (sizeof(T) <= sizeof(Integer))
    return IntToHex(static_cast<Integer>(Value), Digits);
  else
    return IntToHex(static_cast<Int64>(Value), Digits);
}

// Decimal, or hex after '$', 'x' or '0x'; an optional sign, leading blanks
// allowed, nothing after the number. Errors: "'%s' is not a valid integer value".
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
Int64 StrToInt64Def(const String& S, Int64 Default);
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);

// Floating point and currency.
enum TFloatFormat : Byte { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
enum TFloatValue : Byte { fvExtended, fvCurrency };

String FloatToStr(Extended Value);
String FloatToStr(Extended Value, const TFormatSettings& Settings);
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits);
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings);
String CurrToStr(Currency Value);
String CurrToStr(Currency Value, const TFormatSettings& Settings);
String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits);
String CurrToStrF(Currency Value, TFloatFormat Format, Integer Digits,
                  const TFormatSettings& Settings);
// Number and Currency placed as NegCurrFormat (0..15) places a negative
// amount; Currency may be quoted, so format strings are built with it too.
String NegativeCurrencyText(const String& Number, const String& Currency, Integer NegCurrFormat);

// The platform's format strings: up to three ';' sections (positive,
// negative, zero) of 0 # . , E+ E- e+ e- and quoted literals.
String FormatFloat(const String& Format, Extended Value);
String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings);
String FormatCurr(const String& Format, Currency Value);
String FormatCurr(const String& Format, Currency Value, const TFormatSettings& Settings);

// Decimal numbers with the settings' DecimalSeparator, an optional sign and
// exponent, blanks around; no thousand separators.
// Errors: "'%s' is not a valid floating point value".
bool TextToFloat(const String& Text, Extended& Value);
bool TextToFloat(const String& Text, Extended& Value, const TFormatSettings& Settings);
bool TextToFloat(const String& Text, Currency& Value);
bool TextToFloat(const String& Text, Currency& Value, const TFormatSettings& Settings);
Extended StrToFloat(const String& S);
Extended StrToFloat(const String& S, const TFormatSettings& Settings);
Extended StrToFloatDef(const String& S, Extended Default);
Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& Settings);
bool TryStrToFloat(const String& S, Extended& Value);
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings);
bool TryStrToFloat(const String& S, Double& Value);
bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& Settings);
Currency StrToCurr(const String& S);
Currency StrToCurr(const String& S, const TFormatSettings& Settings);
Currency StrToCurrDef(const String& S, Currency Default);
Currency StrToCurrDef(const String& S, Currency Default, const TFormatSettings& Settings);
bool TryStrToCurr(const String& S, Currency& Value);
bool TryStrToCurr(const String& S, Currency& Value, const TFormatSettings& Settings);

// Booleans. Without UseBoolStrs: "-1" and "0". With it: the first entry of
// TrueBoolStrs / FalseBoolStrs ("True" / "False" when a list is empty).
extern std::vector<String> TrueBoolStrs;
extern std::vector<String> FalseBoolStrs;
String BoolToStr(bool B, bool UseBoolStrs = false);
// Accepts the bool strings (case-insensitive) and numbers (non-zero is true).
// Errors: "'%s' is not a valid boolean value".
bool StrToBool(const String& S);
bool StrToBoolDef(const String& S, bool Default);
bool TryStrToBool(const String& S, bool& Value);
