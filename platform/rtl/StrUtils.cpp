#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "platform/rtl/Locale.h"
#include "platform/rtl/Utf8Decoder.h"

// --- UTF-8 characters ---------------------------------------------------------

namespace {

constexpr char32_t ReplacementChar = 0xFFFD;

bool IsContinuation(unsigned char B) {
  return (B & 0xC0) == 0x80;
}

const unsigned char* Bytes(const String& S) {
  return reinterpret_cast<const unsigned char*>(S.data());
}

// Start of the character that contains ByteIndex (< S.size()).
size_t CharStart(const String& S, size_t ByteIndex) {
  const unsigned char* P = Bytes(S);
  if (!IsContinuation(P[ByteIndex])) return ByteIndex;
  for (size_t Back = 1; Back <= 3 && Back <= ByteIndex; ++Back) {
    const size_t Start = ByteIndex - Back;
    if (!IsContinuation(P[Start])) {
      const size_t Length = Utf8SequenceLength(P + Start, S.size() - Start);
      return Start + Length > ByteIndex ? Start : ByteIndex;
    }
  }
  return ByteIndex;
}

void AppendUtf8(String& Out, char32_t C) {
  if (C >= 0xD800 && C <= 0xDFFF) C = ReplacementChar;
  if (C > 0x10FFFF) C = ReplacementChar;
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

} // namespace

size_t Utf8CharLength(const String& S, size_t ByteIndex) {
  return Utf8CharLength(S.data(), S.size(), ByteIndex);
}

size_t Utf8Length(const String& S) {
  size_t Count = 0;
  for (size_t I = 0; I < S.size(); I += Utf8CharLength(S, I))
    ++Count;
  return Count;
}

size_t Utf8ByteOffset(const String& S, size_t CharIndex) {
  size_t Offset = 0;
  for (; CharIndex > 0 && Offset < S.size(); --CharIndex)
    Offset += Utf8CharLength(S, Offset);
  return Offset;
}

size_t Utf8CharIndex(const String& S, size_t ByteIndex) {
  size_t Index = 0;
  for (size_t I = 0; I < S.size(); I += Utf8CharLength(S, I)) {
    if (I + Utf8CharLength(S, I) > ByteIndex) return Index;
    ++Index;
  }
  return Index;
}

size_t Utf8NextChar(const String& S, size_t ByteIndex) {
  if (ByteIndex >= S.size()) return S.size();
  const size_t Start = CharStart(S, ByteIndex);
  return Start + Utf8CharLength(S, Start);
}

size_t Utf8PrevChar(const String& S, size_t ByteIndex) {
  if (ByteIndex == 0 || S.empty()) return 0;
  if (ByteIndex > S.size()) ByteIndex = S.size();
  return CharStart(S, ByteIndex - 1);
}

String Utf8Copy(const String& S, size_t CharIndex, size_t CharCount) {
  const size_t First = Utf8ByteOffset(S, CharIndex);
  size_t Last = First;
  for (; CharCount > 0 && Last < S.size(); --CharCount)
    Last += Utf8CharLength(S, Last);
  return S.substr(First, Last - First);
}

char32_t Utf8DecodeChar(const String& S, size_t ByteIndex, size_t* Length) {
  const size_t N =
      ByteIndex < S.size() ? Utf8SequenceLength(Bytes(S) + ByteIndex, S.size() - ByteIndex) : 0;
  if (Length != nullptr) *Length = ByteIndex < S.size() ? (N == 0 ? 1 : N) : 0;
  if (N == 0) return ReplacementChar;
  const unsigned char* P = Bytes(S) + ByteIndex;
  switch (N) {
  case 1:
    return P[0];
  case 2:
    return (char32_t(P[0] & 0x1F) << 6) | (P[1] & 0x3F);
  case 3:
    return (char32_t(P[0] & 0x0F) << 12) | (char32_t(P[1] & 0x3F) << 6) | (P[2] & 0x3F);
  default:
    return (char32_t(P[0] & 0x07) << 18) | (char32_t(P[1] & 0x3F) << 12) |
           (char32_t(P[2] & 0x3F) << 6) | (P[3] & 0x3F);
  }
}

String Utf8EncodeChar(char32_t CodePoint) {
  String Result;
  AppendUtf8(Result, CodePoint);
  return Result;
}

bool IsUtf8Valid(const String& S) {
  for (size_t I = 0; I < S.size();) {
    const size_t Length = Utf8SequenceLength(Bytes(S) + I, S.size() - I);
    if (Length == 0) return false;
    I += Length;
  }
  return true;
}

// --- UTF-8 <-> UTF-16 ---------------------------------------------------------

WideString StringToWide(const String& S) {
  WideString Result;
  Result.reserve(S.size());
  for (size_t I = 0; I < S.size();) {
    size_t Length = 0;
    const char32_t C = Utf8DecodeChar(S, I, &Length);
    if (C >= 0x10000) {
      Result += static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
      Result += static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
    } else {
      Result += static_cast<char16_t>(C);
    }
    I += Length;
  }
  return Result;
}

String WideToString(const WideString& S) {
  String Result;
  Result.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    char32_t C = S[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 &&
        S[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      ++I;
    }
    AppendUtf8(Result, C); // a lone surrogate becomes U+FFFD there
  }
  return Result;
}

// --- Locale-aware case and collation -----------------------------------------

namespace {

struct TCaseMapClose {
  void operator()(UCaseMap* Map) const { ucasemap_close(Map); }
};

// One character's upper case as UTF-8 (at most three characters: "ΐ" gives
// three of two bytes each); Size 0 = not mapped yet.
struct TMappedChar {
  unsigned char Size = 0;
  char Bytes[7];
};

// The ICU objects of the current locale, rebuilt when LocaleInfo.LocaleName
// changes. One per thread: ICU collators are not meant to be shared while
// being created, and a per-thread copy needs no lock.
struct TLocaleTools {
  String Name;
  icu::Locale Locale;
  bool AsciiCaseIsPlain = true;
  // Lithuanian and Greek upper-case a character by its neighbours; elsewhere
  // the upper case of a text is that of its characters one by one.
  bool UpperCaseIsPerChar = true;
  std::unique_ptr<icu::Collator> CaseSensitive;
  std::unique_ptr<icu::Collator> CaseInsensitive;
  std::unique_ptr<UCaseMap, TCaseMapClose> CaseMap;
  // The two-byte characters' upper cases (U+0080..U+07FF: Latin, Greek,
  // Cyrillic, Armenian, Hebrew, Arabic), kept as they are asked for.
  std::vector<TMappedChar> TwoByteUpper;
};

String IcuLocaleId(const String& Name) {
  // A POSIX name may carry a code set or modifier ("ru_RU.UTF-8"); ICU wants
  // language and country.
  const String Id = Name.substr(0, Name.find_first_of(".@"));
  return Id.empty() || Id == "C" || Id == "POSIX" ? String("en_US") : Id;
}

std::unique_ptr<icu::Collator> MakeCollator(const icu::Locale& Locale,
                                            icu::Collator::ECollationStrength Strength) {
  UErrorCode Status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> Result(icu::Collator::createInstance(Locale, Status));
  if (U_FAILURE(Status) || !Result) {
    Status = U_ZERO_ERROR;
    Result.reset(icu::Collator::createInstance(icu::Locale::getRoot(), Status));
  }
  if (Result) Result->setStrength(Strength);
  return Result;
}

TLocaleTools& CurrentLocaleTools() {
  thread_local TLocaleTools Tools;
  thread_local bool Ready = false;
  if (!Ready || Tools.Name != LocaleInfo.LocaleName) {
    Tools.Name = LocaleInfo.LocaleName;
    Tools.Locale = icu::Locale(IcuLocaleId(Tools.Name).c_str());
    const String Language = Tools.Locale.getLanguage();
    // Turkish and Azeri map i and I to dotted/dotless letters.
    Tools.AsciiCaseIsPlain = Language != "tr" && Language != "az";
    Tools.UpperCaseIsPerChar = Language != "lt" && Language != "el";
    UErrorCode Status = U_ZERO_ERROR;
    Tools.CaseMap.reset(ucasemap_open(Tools.Locale.getName(), 0, &Status));
    if (U_FAILURE(Status)) Tools.CaseMap.reset();
    Tools.TwoByteUpper.assign(0x800 - 0x80, TMappedChar());
    Tools.CaseSensitive = MakeCollator(Tools.Locale, icu::Collator::TERTIARY);
    Tools.CaseInsensitive = MakeCollator(Tools.Locale, icu::Collator::SECONDARY);
    Ready = true;
  }
  return Tools;
}

bool IsAscii(const String& S) {
  for (unsigned char C : S)
    if (C >= 0x80) return false;
  return true;
}

// Maps the well-formed runs of S through ICU and keeps stray bytes as they
// are, so that a bad byte is never lost or multiplied.
template <class MapRun> String MapWellFormedRuns(const String& S, MapRun Map) {
  String Result;
  Result.reserve(S.size());
  size_t RunStart = 0;
  auto FlushRun = [&](size_t RunEnd) {
    if (RunEnd > RunStart) {
      icu::UnicodeString Run = icu::UnicodeString::fromUTF8(
          icu::StringPiece(S.data() + RunStart, static_cast<int32_t>(RunEnd - RunStart)));
      Map(Run).toUTF8String(Result);
    }
  };
  for (size_t I = 0; I < S.size();) {
    const size_t Length = Utf8SequenceLength(Bytes(S) + I, S.size() - I);
    if (Length == 0) {
      FlushRun(I);
      Result += S[I];
      RunStart = ++I;
    } else {
      I += Length;
    }
  }
  FlushRun(S.size());
  return Result;
}

Integer CollationSign(int Value) {
  return Value < 0 ? -1 : Value > 0 ? 1 : 0;
}

Integer Collate(const icu::Collator* Collator, const String& S1, const String& S2) {
  if (Collator == nullptr) return CompareStr(S1, S2);
  UErrorCode Status = U_ZERO_ERROR;
  const UCollationResult Result =
      Collator->compareUTF8(icu::StringPiece(S1.data(), static_cast<int32_t>(S1.size())),
                            icu::StringPiece(S2.data(), static_cast<int32_t>(S2.size())), Status);
  return U_FAILURE(Status) ? CollationSign(CompareStr(S1, S2)) : static_cast<Integer>(Result);
}

Integer CollateWide(const icu::Collator* Collator, const WideString& S1, const WideString& S2) {
  if (Collator == nullptr) return S1 < S2 ? -1 : S1 == S2 ? 0 : 1;
  UErrorCode Status = U_ZERO_ERROR;
  const UCollationResult Result =
      Collator->compare(S1.data(), static_cast<int32_t>(S1.size()), S2.data(),
                        static_cast<int32_t>(S2.size()), Status);
  return static_cast<Integer>(Result);
}

icu::UnicodeString WideToUnicode(const WideString& S) {
  return icu::UnicodeString(S.data(), static_cast<int32_t>(S.size()));
}

WideString UnicodeToWide(const icu::UnicodeString& S) {
  return WideString(S.getBuffer(), static_cast<size_t>(S.length()));
}

} // namespace

String AnsiUpperCase(const String& S) {
  const TLocaleTools& Tools = CurrentLocaleTools();
  if (Tools.AsciiCaseIsPlain && IsAscii(S)) return UpperCase(S);
  return MapWellFormedRuns(
      S, [&](icu::UnicodeString& Run) -> icu::UnicodeString& { return Run.toUpper(Tools.Locale); });
}

namespace {

// The upper case of the well-formed character Char (Size bytes) as Tools'
// locale maps it, written to Out (room for 16 bytes); its size, or 0 when
// ICU cannot map it.
size_t UpperOfChar(const TLocaleTools& Tools, const char* Char, size_t Size, char* Out) {
  if (!Tools.CaseMap) return 0;
  UErrorCode Status = U_ZERO_ERROR;
  const int32_t Length =
      ucasemap_utf8ToUpper(Tools.CaseMap.get(), Out, 16, Char, static_cast<int32_t>(Size), &Status);
  return U_FAILURE(Status) ? 0 : static_cast<size_t>(Length);
}

// As UpperOfChar, kept for the two-byte characters.
std::string_view UpperOfCharKept(TLocaleTools& Tools, const char* Char, size_t Size,
                                 char* Scratch) {
  if (Size != 2) return {Scratch, UpperOfChar(Tools, Char, Size, Scratch)};
  const auto* P = reinterpret_cast<const unsigned char*>(Char);
  TMappedChar& Kept = Tools.TwoByteUpper[((P[0] & 0x1Fu) << 6 | (P[1] & 0x3Fu)) - 0x80];
  if (Kept.Size == 0) {
    const size_t Length = UpperOfChar(Tools, Char, Size, Scratch);
    if (Length == 0 || Length > sizeof Kept.Bytes) return {Scratch, Length};
    std::copy_n(Scratch, Length, Kept.Bytes);
    Kept.Size = static_cast<unsigned char>(Length);
  }
  return {Kept.Bytes, Kept.Size};
}

char UpperAscii(char C) {
  return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C;
}

} // namespace

bool AnsiUpperCaseBegins(std::string_view Text, std::string_view Upper, bool Whole) {
  TLocaleTools& Tools = CurrentLocaleTools();
  auto MapWholeText = [&] {
    const String Mapped = AnsiUpperCase(String(Text));
    return Whole ? Mapped == Upper : Mapped.starts_with(Upper);
  };
  if (!Tools.UpperCaseIsPerChar || !Tools.CaseMap) return MapWholeText();
  // Each character maps to at least one byte, so the text is mapped only
  // until its upper case is as long as Upper.
  size_t In = 0, Out = 0;
  char Scratch[16];
  while (Out < Upper.size() && In < Text.size()) {
    const char C = Text[In];
    if (static_cast<unsigned char>(C) < 0x80 && Tools.AsciiCaseIsPlain) {
      if (UpperAscii(C) != Upper[Out]) return false;
      ++In;
      ++Out;
      continue;
    }
    const auto* P = reinterpret_cast<const unsigned char*>(Text.data()) + In;
    const size_t Size = Utf8SequenceLength(P, Text.size() - In);
    // A stray byte is kept as it is.
    const std::string_view Mapped =
        Size == 0 ? Text.substr(In, 1) : UpperOfCharKept(Tools, Text.data() + In, Size, Scratch);
    if (Mapped.empty()) return MapWholeText();
    const size_t Common = std::min(Mapped.size(), Upper.size() - Out);
    if (Mapped.compare(0, Common, Upper.substr(Out, Common)) != 0) return false;
    if (Common < Mapped.size()) return !Whole;
    In += std::max<size_t>(Size, 1);
    Out += Common;
  }
  return Out == Upper.size() && (!Whole || In == Text.size());
}

String AnsiLowerCase(const String& S) {
  const TLocaleTools& Tools = CurrentLocaleTools();
  if (Tools.AsciiCaseIsPlain && IsAscii(S)) return LowerCase(S);
  return MapWellFormedRuns(
      S, [&](icu::UnicodeString& Run) -> icu::UnicodeString& { return Run.toLower(Tools.Locale); });
}

Integer AnsiCompareStr(const String& S1, const String& S2) {
  return Collate(CurrentLocaleTools().CaseSensitive.get(), S1, S2);
}

Integer AnsiCompareText(const String& S1, const String& S2) {
  return Collate(CurrentLocaleTools().CaseInsensitive.get(), S1, S2);
}

bool AnsiSameStr(const String& S1, const String& S2) {
  return S1 == S2;
}

bool AnsiSameText(const String& S1, const String& S2) {
  return AnsiCompareText(S1, S2) == 0;
}

WideString WideUpperCase(const WideString& S) {
  icu::UnicodeString Text = WideToUnicode(S);
  return UnicodeToWide(Text.toUpper(CurrentLocaleTools().Locale));
}

WideString WideLowerCase(const WideString& S) {
  icu::UnicodeString Text = WideToUnicode(S);
  return UnicodeToWide(Text.toLower(CurrentLocaleTools().Locale));
}

Integer WideCompareStr(const WideString& S1, const WideString& S2) {
  return CollateWide(CurrentLocaleTools().CaseSensitive.get(), S1, S2);
}

Integer WideCompareText(const WideString& S1, const WideString& S2) {
  return CollateWide(CurrentLocaleTools().CaseInsensitive.get(), S1, S2);
}

bool WideSameText(const WideString& S1, const WideString& S2) {
  return WideCompareText(S1, S2) == 0;
}

// --- Case folding for searching -------------------------------------------------

namespace {

// S case-folded character by character. Boundary[i] says whether folded byte
// i starts the fold of an original character; Origin[i] is that character's
// byte offset in S. Both have one extra entry for the end.
struct TFolded {
  String Text;
  std::vector<bool> Boundary;
  std::vector<size_t> Origin;
};

void AppendFoldedChar(String& Out, const String& S, size_t I, size_t Length) {
  const unsigned char B = static_cast<unsigned char>(S[I]);
  if (B < 0x80) {
    Out += static_cast<char>(B >= 'A' && B <= 'Z' ? B + 32 : B);
    return;
  }
  if (Utf8SequenceLength(Bytes(S) + I, Length) == 0) {
    Out += S[I]; // a stray byte matches only itself
    return;
  }
  icu::UnicodeString Char =
      icu::UnicodeString::fromUTF8(icu::StringPiece(S.data() + I, static_cast<int32_t>(Length)));
  Char.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(Out);
}

TFolded Fold(const String& S) {
  TFolded Result;
  Result.Text.reserve(S.size());
  for (size_t I = 0; I < S.size();) {
    const size_t Length = Utf8CharLength(S, I);
    const size_t Before = Result.Text.size();
    AppendFoldedChar(Result.Text, S, I, Length);
    for (size_t K = Before; K < Result.Text.size(); ++K) {
      Result.Boundary.push_back(K == Before);
      Result.Origin.push_back(I);
    }
    I += Length;
  }
  Result.Boundary.push_back(true);
  Result.Origin.push_back(S.size());
  return Result;
}

String FoldText(const String& S) {
  return Fold(S).Text;
}

} // namespace

bool AnsiStartsText(const String& SubText, const String& Text) {
  const TFolded Folded = Fold(Text);
  const String Sub = FoldText(SubText);
  return Sub.size() <= Folded.Text.size() && Folded.Boundary[Sub.size()] &&
         Folded.Text.compare(0, Sub.size(), Sub) == 0;
}

bool AnsiEndsText(const String& SubText, const String& Text) {
  const TFolded Folded = Fold(Text);
  const String Sub = FoldText(SubText);
  if (Sub.size() > Folded.Text.size()) return false;
  const size_t Start = Folded.Text.size() - Sub.size();
  return Folded.Boundary[Start] && Folded.Text.compare(Start, Sub.size(), Sub) == 0;
}

bool AnsiStartsStr(const String& SubText, const String& Text) {
  return SubText.size() <= Text.size() && Text.compare(0, SubText.size(), SubText) == 0;
}

bool AnsiEndsStr(const String& SubText, const String& Text) {
  return SubText.size() <= Text.size() &&
         Text.compare(Text.size() - SubText.size(), SubText.size(), SubText) == 0;
}

// --- ASCII case and byte comparison -------------------------------------------

namespace {

unsigned char AsciiUpper(unsigned char C) {
  return C >= 'a' && C <= 'z' ? C - 32 : C;
}

template <class Map> Integer CompareBytes(const String& S1, const String& S2, Map M) {
  const size_t N = std::min(S1.size(), S2.size());
  for (size_t I = 0; I < N; ++I) {
    const int A = M(static_cast<unsigned char>(S1[I]));
    const int B = M(static_cast<unsigned char>(S2[I]));
    if (A != B) return A - B;
  }
  return static_cast<Integer>(S1.size()) - static_cast<Integer>(S2.size());
}

} // namespace

Integer CompareStr(const String& S1, const String& S2) {
  return CompareBytes(S1, S2, [](unsigned char C) { return C; });
}

Integer CompareText(const String& S1, const String& S2) {
  return CompareBytes(S1, S2, AsciiUpper);
}

bool SameStr(const String& S1, const String& S2) {
  return S1 == S2;
}

bool SameText(const String& S1, const String& S2) {
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

String UpperCase(const String& S) {
  String Result = S;
  for (char& C : Result)
    C = static_cast<char>(AsciiUpper(static_cast<unsigned char>(C)));
  return Result;
}

String LowerCase(const String& S) {
  String Result = S;
  for (char& C : Result)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C + 32);
  return Result;
}

// --- Trimming, searching, replacing ---------------------------------------------

namespace {
bool IsTrimmed(char C) {
  return static_cast<unsigned char>(C) <= ' ';
}
} // namespace

String Trim(const String& S) {
  return TrimLeft(TrimRight(S));
}

String TrimLeft(const String& S) {
  size_t I = 0;
  while (I < S.size() && IsTrimmed(S[I]))
    ++I;
  return S.substr(I);
}

String TrimRight(const String& S) {
  size_t N = S.size();
  while (N > 0 && IsTrimmed(S[N - 1]))
    --N;
  return S.substr(0, N);
}

Integer Pos(const String& Substr, const String& S, Integer Offset) {
  if (Substr.empty() || Offset < 1 || static_cast<size_t>(Offset) > S.size()) return 0;
  const size_t Found = S.find(Substr, static_cast<size_t>(Offset - 1));
  return Found == String::npos ? 0 : static_cast<Integer>(Found + 1);
}

Integer AnsiPos(const String& Substr, const String& S) {
  // UTF-8 is self-synchronising: a well-formed pattern found in well-formed
  // text starts on a character boundary.
  return Pos(Substr, S);
}

String StringOfChar(char Ch, Integer Count) {
  return Count <= 0 ? String() : String(static_cast<size_t>(Count), Ch);
}

String Copy(const String& S, Integer Index, Integer Count) {
  if (Index < 1) Index = 1;
  if (Count <= 0 || static_cast<size_t>(Index) > S.size()) return String();
  return S.substr(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags) {
  if (OldPattern.empty()) return S;
  const bool All = (Flags & rfReplaceAll) != 0;
  String Result;
  if ((Flags & rfIgnoreCase) == 0) {
    size_t From = 0;
    for (size_t Found; (Found = S.find(OldPattern, From)) != String::npos;) {
      Result.append(S, From, Found - From).append(NewPattern);
      From = Found + OldPattern.size();
      if (!All) break;
    }
    return Result.append(S, From, String::npos);
  }
  // Match on the case-folded text, but only from a character's start to a
  // character's end, and copy the unmatched parts from the original: folding
  // may change byte lengths (ß -> ss), so offsets of the folded text do not
  // apply to S directly.
  const TFolded Folded = Fold(S);
  const String Pattern = FoldText(OldPattern);
  size_t OriginFrom = 0;
  for (size_t From = 0; From < Folded.Text.size();) {
    const size_t Found = Folded.Text.find(Pattern, From);
    if (Found == String::npos) break;
    const size_t End = Found + Pattern.size();
    if (!Folded.Boundary[Found] || !Folded.Boundary[End]) {
      From = Found + 1;
      continue;
    }
    Result.append(S, OriginFrom, Folded.Origin[Found] - OriginFrom).append(NewPattern);
    OriginFrom = Folded.Origin[End];
    From = End;
    if (!All) break;
  }
  return Result.append(S, OriginFrom, String::npos);
}

String WrapText(const String& Line, const String& BreakStr, Integer MaxCol) {
  auto IsBreakChar = [](char C) { return C == ' ' || C == '-' || C == '\t'; };
  String Result;
  size_t LineStart = 0;  // in Line: start of the current output line
  size_t BreakAfter = 0; // in Line: a possible break (0: none yet)
  Integer Column = 0;
  char Quote = 0;
  for (size_t I = 0; I < Line.size();) {
    const char C = Line[I];
    const size_t Length = Utf8CharLength(Line, I);
    if (Quote != 0) {
      if (C == Quote) Quote = 0;
    } else if (C == '\'' || C == '"') {
      Quote = C;
    } else if (C == '\r' || C == '\n') {
      Column = -1;
      BreakAfter = 0;
    } else if (IsBreakChar(C)) {
      BreakAfter = I + Length;
    }
    I += Length;
    ++Column;
    if (Column > MaxCol && BreakAfter > LineStart && BreakAfter < Line.size()) {
      Result.append(Line, LineStart, BreakAfter - LineStart).append(BreakStr);
      LineStart = BreakAfter;
      Column = static_cast<Integer>(Utf8Length(Line.substr(BreakAfter, I - BreakAfter)));
      BreakAfter = 0;
    }
  }
  return Result.append(Line, LineStart, String::npos);
}

// --- Quoting ---------------------------------------------------------------------

String QuotedStr(const String& S) {
  return AnsiQuotedStr(S, '\'');
}

String AnsiQuotedStr(const String& S, char Quote) {
  String Result(1, Quote);
  for (char C : S) {
    Result += C;
    if (C == Quote) Result += C;
  }
  return Result += Quote;
}

namespace {
// The platform's quoted-string reader; Closed tells whether a closing quote
// ended it.
String ExtractQuoted(const String& Src, size_t& Pos, char Quote, bool& Closed) {
  String Result;
  Closed = false;
  if (Pos >= Src.size() || Src[Pos] != Quote) return Result;
  size_t I = Pos + 1;
  while (I < Src.size()) {
    if (Src[I] == Quote) {
      if (I + 1 < Src.size() && Src[I + 1] == Quote) {
        Result += Quote;
        I += 2;
        continue;
      }
      Pos = I + 1;
      Closed = true;
      return Result;
    }
    Result += Src[I++];
  }
  // No closing quote: the rest of the text is the value (nothing is dropped).
  Pos = Src.size();
  return Result;
}
} // namespace

String AnsiExtractQuotedStr(const String& Src, size_t& Pos, char Quote) {
  bool Closed = false;
  return ExtractQuoted(Src, Pos, Quote, Closed);
}

String AnsiDequotedStr(const String& S, char Quote) {
  size_t Pos = 0;
  bool Closed = false;
  const String Result = ExtractQuoted(S, Pos, Quote, Closed);
  // Text that does not start with a quoted string, or whose quote is never
  // closed, comes back unchanged.
  if (!Closed || (Result.empty() && Pos < S.size())) return S;
  return Result;
}

bool IsValidIdent(const String& Ident, bool AllowDots) {
  auto IsAlpha = [](char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
  };
  auto IsAlnum = [&](char C) { return IsAlpha(C) || (C >= '0' && C <= '9'); };
  bool AtPartStart = true;
  for (char C : Ident) {
    if (AllowDots && C == '.') {
      if (AtPartStart) return false;
      AtPartStart = true;
    } else if (AtPartStart ? !IsAlpha(C) : !IsAlnum(C)) {
      return false;
    } else {
      AtPartStart = false;
    }
  }
  return !AtPartStart;
}

// --- File names ----------------------------------------------------------------

namespace {
// Index of the '.' that starts the extension, or npos.
size_t ExtensionDot(const String& FileName) {
  const size_t Found = FileName.find_last_of("./");
  return Found != String::npos && FileName[Found] == '.' ? Found : String::npos;
}
} // namespace

String ExtractFileName(const String& FileName) {
  const size_t Delim = FileName.rfind(PathDelim);
  return Delim == String::npos ? FileName : FileName.substr(Delim + 1);
}

String ExtractFilePath(const String& FileName) {
  const size_t Delim = FileName.rfind(PathDelim);
  return Delim == String::npos ? String() : FileName.substr(0, Delim + 1);
}

String ExtractFileDir(const String& FileName) {
  const size_t Delim = FileName.rfind(PathDelim);
  if (Delim == String::npos) return String();
  return FileName.substr(0, Delim == 0 ? 1 : Delim); // the root keeps its '/'
}

String ExtractFileExt(const String& FileName) {
  const size_t Dot = ExtensionDot(FileName);
  return Dot == String::npos ? String() : FileName.substr(Dot);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
  const size_t Dot = ExtensionDot(FileName);
  return (Dot == String::npos ? FileName : FileName.substr(0, Dot)) + Extension;
}

String IncludeTrailingPathDelimiter(const String& S) {
  return !S.empty() && S.back() == PathDelim ? S : S + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& S) {
  return !S.empty() && S.back() == PathDelim ? S.substr(0, S.size() - 1) : S;
}
