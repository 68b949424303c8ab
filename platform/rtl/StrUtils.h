#pragma once
// String routines under the platform's names. Strings are UTF-8: the "Ansi"
// routines map case and compare through ICU with the current locale
// (LocaleInfo.LocaleName); the plain ones touch ASCII letters only and
// compare bytes. Indexes of Pos/AnsiPos are 1-based byte positions, as the
// platform's; the Utf8* helpers count characters, 0-based.

#include <string_view>

#include "platform/rtl/Types.h"

// --- Case mapping and comparison -------------------------------------------

String AnsiUpperCase(const String& S);
String AnsiLowerCase(const String& S);
// Whether AnsiUpperCase(Text) begins with Upper (an AnsiUpperCase result) or,
// Whole, equals it; maps only as much of Text as Upper needs.
bool AnsiUpperCaseBegins(std::string_view Text, std::string_view Upper, bool Whole = false);
// < 0, 0 or > 0 under the current locale's collation.
Integer AnsiCompareStr(const String& S1, const String& S2);
Integer AnsiCompareText(const String& S1, const String& S2);
bool AnsiSameStr(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);
bool AnsiStartsText(const String& SubText, const String& Text);
bool AnsiEndsText(const String& SubText, const String& Text);
bool AnsiStartsStr(const String& SubText, const String& Text);
bool AnsiEndsStr(const String& SubText, const String& Text);

// Byte order, and byte order with ASCII letters folded.
Integer CompareStr(const String& S1, const String& S2);
Integer CompareText(const String& S1, const String& S2);
bool SameStr(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);
String UpperCase(const String& S);
String LowerCase(const String& S);

WideString WideUpperCase(const WideString& S);
WideString WideLowerCase(const WideString& S);
Integer WideCompareStr(const WideString& S1, const WideString& S2);
Integer WideCompareText(const WideString& S1, const WideString& S2);
bool WideSameText(const WideString& S1, const WideString& S2);

// --- Trimming, searching, replacing ----------------------------------------

// Trim removes bytes <= ' ' (controls and space) from the ends.
String Trim(const String& S);
String TrimLeft(const String& S);
String TrimRight(const String& S);
// 1-based byte index of the first occurrence, 0 when absent or Substr empty.
Integer Pos(const String& Substr, const String& S, Integer Offset = 1);
Integer AnsiPos(const String& Substr, const String& S);
String StringOfChar(char Ch, Integer Count);
// Copy with the platform's 1-based byte index, clamped to the string.
String Copy(const String& S, Integer Index, Integer Count);

enum TReplaceFlag : Byte { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = Byte;
// rfIgnoreCase folds case through the locale (whole characters, any script).
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags);

// Breaks lines longer than MaxCol at spaces/tabs/hyphens, inserting BreakStr.
String WrapText(const String& Line, const String& BreakStr = "\n", Integer MaxCol = 45);

// --- Quoting -----------------------------------------------------------------

String QuotedStr(const String& S);
String AnsiQuotedStr(const String& S, char Quote);
// Reads a quoted string starting at Pos (a byte index into Src): the result is
// the unquoted text, Pos moves past the closing quote (or to the end when the
// quote is not closed). Empty when Src[Pos] is not Quote.
String AnsiExtractQuotedStr(const String& Src, size_t& Pos, char Quote);
// Unquotes S when it starts with Quote; otherwise returns S unchanged.
String AnsiDequotedStr(const String& S, char Quote);

bool IsValidIdent(const String& Ident, bool AllowDots = false);

// --- File names (Linux: '/' delimits, a dot starts the extension) -----------

constexpr char PathDelim = '/';
String ExtractFileName(const String& FileName);
String ExtractFilePath(const String& FileName); // keeps the trailing delimiter
String ExtractFileDir(const String& FileName);  // without the trailing delimiter
String ExtractFileExt(const String& FileName);  // with the dot; empty when none
String ChangeFileExt(const String& FileName, const String& Extension);
String IncludeTrailingPathDelimiter(const String& S);
String ExcludeTrailingPathDelimiter(const String& S);

// --- UTF-8 <-> UTF-16 ------------------------------------------------------

// Bad UTF-8 bytes become U+FFFD; lone surrogates become U+FFFD.
WideString StringToWide(const String& S);
String WideToString(const WideString& S);
inline WideString UTF8Decode(const String& S) {
  return StringToWide(S);
}
inline String UTF8Encode(const WideString& S) {
  return WideToString(S);
}

// --- UTF-8 characters ------------------------------------------------------
// A "character" is one code point. A byte that does not start a well-formed
// sequence counts as one character of its own, so nothing here crashes or
// loops on bad input.

// Bytes of the character starting at ByteIndex (0 at or past the end).
size_t Utf8CharLength(const String& S, size_t ByteIndex);
// Number of characters.
size_t Utf8Length(const String& S);
// Byte offset of the CharIndex-th character (0-based); S.size() when past the end.
size_t Utf8ByteOffset(const String& S, size_t CharIndex);
// Character index of the character containing ByteIndex.
size_t Utf8CharIndex(const String& S, size_t ByteIndex);
// Start of the next character after the one at ByteIndex (S.size() at most).
size_t Utf8NextChar(const String& S, size_t ByteIndex);
// Start of the character before ByteIndex (0 at least).
size_t Utf8PrevChar(const String& S, size_t ByteIndex);
// CharCount characters from CharIndex (both 0-based, clamped).
String Utf8Copy(const String& S, size_t CharIndex, size_t CharCount);
// Decodes the character at ByteIndex; a bad byte yields U+FFFD and Length 1.
char32_t Utf8DecodeChar(const String& S, size_t ByteIndex, size_t* Length = nullptr);
// Encodes one code point (surrogates and values past U+10FFFF become U+FFFD).
String Utf8EncodeChar(char32_t CodePoint);
bool IsUtf8Valid(const String& S);
