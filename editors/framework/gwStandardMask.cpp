#include "editors/framework/gwStandardMask.h"

#include <algorithm>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace {

using TChars = std::vector<char32_t>;

TChars Decode(const String& Text) {
  TChars Result;
  Result.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); I += Utf8CharLength(Text, I))
    Result.push_back(Utf8DecodeChar(Text, I));
  return Result;
}

String Encode(const TChars& Chars) {
  String Result;
  for (char32_t C : Chars) {
    if (C == 0) break; // the shown text ends at a NUL blank
    Result += Utf8EncodeChar(C);
  }
  return Result;
}

constexpr char32_t NoOwnPlaceholder = 0xFFFFFFFF;

bool IsAsciiDigit(char32_t C) {
  return C >= '0' && C <= '9';
}
bool IsAsciiLetter(char32_t C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

bool IsLiteral(const TgwStandardMaskCustomItem& Item) {
  return dynamic_cast<const TgwStandardMaskLiteralItem*>(&Item) != nullptr;
}

bool IsOptional(const TgwStandardMaskCustomItem& Item) {
  const auto* Many = dynamic_cast<const TgwStandardMaskManyItem*>(&Item);
  return Many != nullptr && Many->Optional;
}

} // namespace

bool TgwStandardMaskManyItem::Accepts(char32_t& Ch) const {
  // A NUL would end the shown text (the platform edit's text ends at one).
  const bool Result = Ch != 0 && Takes(Ch);
  // The platform's ASCII case mapping: other letters keep their case.
  if (CaseMode == smcUpper && Ch >= 'a' && Ch <= 'z') Ch -= 32;
  if (CaseMode == smcLower && Ch >= 'A' && Ch <= 'Z') Ch += 32;
  return Result;
}

bool TgwStandardMaskAlphaItem::Takes(char32_t Ch) const {
  return IsAsciiLetter(Ch);
}

bool TgwStandardMaskAlphaNumericItem::Takes(char32_t Ch) const {
  return IsAsciiLetter(Ch) || IsAsciiDigit(Ch);
}

bool TgwStandardMaskNumericItem::Takes(char32_t Ch) const {
  return IsAsciiDigit(Ch);
}

bool TgwStandardMaskNumericSymbolItem::Takes(char32_t Ch) const {
  return IsAsciiDigit(Ch) || Ch == '+' || Ch == '-';
}

void TgwStandardMask::ClearMask() {
  FItems.clear();
  FMask.clear();
  FillFromRight = false;
  KeepLiterals = true;
  PlaceholderChar = '_';
  FPlaceholders.clear();
}

void TgwStandardMask::Compile(const String& AMask) {
  ClearMask();
  FMask = AMask;
  String Rest = AMask;
  TakeFillFlag(Rest);
  ParseItems(Rest);
}

TgwStandardMaskCustomItem* TgwStandardMask::ItemAt(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
  return FItems[Index].get();
}

void TgwStandardMask::TakeFillFlag(String& Mask) {
  FillFromRight = !Mask.empty() && Mask[0] == '!';
  if (FillFromRight) Mask.erase(0, 1);
}

void TgwStandardMask::ParseItems(const String& Mask) {
  const TChars M = Decode(Mask);
  const size_t N = M.size();
  Byte CaseMode = smcUnchanged;
  auto Literal = [&](char32_t C) {
    FItems.push_back(std::make_unique<TgwStandardMaskLiteralItem>(C));
  };
  auto Editable = [&]<class TItem>(bool Optional) {
    FItems.push_back(std::make_unique<TItem>(CaseMode, Optional));
  };
  auto IsSwitch = [](char32_t C) { return C == '0' || C == '1'; };
  for (size_t I = 0; I < N; ++I) {
    const char32_t C = M[I];
    switch (C) {
    case 'L':
    case 'l':
      Editable.operator()<TgwStandardMaskAlphaItem>(C == 'l');
      break;
    case 'A':
    case 'a':
      Editable.operator()<TgwStandardMaskAlphaNumericItem>(C == 'a');
      break;
    case 'C':
    case 'c':
      Editable.operator()<TgwStandardMaskASCIIItem>(C == 'c');
      break;
    case '0':
    case '9':
      Editable.operator()<TgwStandardMaskNumericItem>(C == '9');
      break;
    case '#':
      Editable.operator()<TgwStandardMaskNumericSymbolItem>(true);
      break;
    case '>':
      CaseMode = smcUpper;
      break;
    case '<':
      if (I + 1 < N && M[I + 1] == '>') {
        CaseMode = smcUnchanged;
        ++I;
      } else {
        CaseMode = smcLower;
      }
      break;
    case '\\':
      if (I + 1 < N) Literal(M[++I]);
      break;
    case '/':
      Literal(static_cast<unsigned char>(FormatSettings.DateSeparator));
      break;
    case ':':
      Literal(static_cast<unsigned char>(FormatSettings.TimeSeparator));
      break;
    case ';':
      // The tail ";0", ";1", ";0;x" or ";1;x"; elsewhere a plain literal.
      if (N - I - 1 == 3 && IsSwitch(M[I + 1]) && M[I + 2] == ';') {
        KeepLiterals = M[I + 1] != '0';
        PlaceholderChar = M[I + 3];
        return;
      }
      if (N - I - 1 == 1 && IsSwitch(M[I + 1])) {
        KeepLiterals = M[I + 1] != '0';
        return;
      }
      Literal(C);
      break;
    default:
      Literal(C);
    }
  }
}

void TgwStandardMask::SetPlaceholderAt(Integer Index, char32_t Ch) {
  if (Index < 0 || Index >= Count()) return;
  FPlaceholders.resize(FItems.size(), NoOwnPlaceholder);
  FPlaceholders[static_cast<size_t>(Index)] = Ch;
}

char32_t TgwStandardMask::PlaceholderAt(Integer Index) const {
  const auto I = static_cast<size_t>(Index);
  return I < FPlaceholders.size() && FPlaceholders[I] != NoOwnPlaceholder ? FPlaceholders[I]
                                                                          : PlaceholderChar;
}

std::vector<char32_t> TgwStandardMask::FullTemplate() const {
  TChars Result;
  Result.reserve(FItems.size());
  for (size_t I = 0; I < FItems.size(); ++I) {
    const auto* Lit = dynamic_cast<const TgwStandardMaskLiteralItem*>(FItems[I].get());
    Result.push_back(Lit != nullptr ? Lit->LiteralChar : PlaceholderAt(static_cast<Integer>(I)));
  }
  return Result;
}

void TgwStandardMask::EmptyTemplate(String& Text) const {
  Text = Encode(FullTemplate());
}

void TgwStandardMask::EmptyValueText(String& Text) const {
  Text.clear();
  for (const auto& Item : FItems) {
    const auto* Lit = dynamic_cast<const TgwStandardMaskLiteralItem*>(Item.get());
    if (Lit == nullptr)
      Text += ' ';
    else if (KeepLiterals)
      Text += Utf8EncodeChar(Lit->LiteralChar);
  }
}

void TgwStandardMask::ToValueText(const String& Shown, String& Value) const {
  const TChars S = Decode(Shown);
  Value.clear();
  const size_t N = std::min(S.size(), FItems.size());
  for (size_t I = 0; I < N; ++I) {
    if (IsLiteral(*FItems[I])) {
      if (KeepLiterals) Value += Utf8EncodeChar(S[I]);
    } else {
      Value += ReadsAsBlank(I, S[I]) ? String(" ") : Utf8EncodeChar(S[I]);
    }
  }
}

bool TgwStandardMask::ReadsAsBlank(size_t Index, char32_t Ch) const {
  if (Ch != PlaceholderAt(static_cast<Integer>(Index))) return false;
  // A position's own blank that it would also take as typed (the zero of a
  // time digit) is a value, not a gap.
  const bool Own = Index < FPlaceholders.size() && FPlaceholders[Index] != NoOwnPlaceholder;
  char32_t Typed = Ch;
  return !Own || !FItems[Index]->Accepts(Typed);
}

bool TgwStandardMask::IsComplete(String& Text) const {
  TChars S = Decode(Text);
  if (S.size() != FItems.size()) return false;
  bool Result = true;
  for (size_t I = 0; I < S.size() && Result; ++I) {
    char32_t C = S[I];
    if (FItems[I]->Accepts(C)) {
      S[I] = C;
      continue;
    }
    S[I] = C;
    Result = IsOptional(*FItems[I]) && (C == PlaceholderAt(static_cast<Integer>(I)) || C == ' ');
  }
  Text = Encode(S);
  return Result;
}

void TgwStandardMask::FormatText(String& Text, bool KeepConverted, bool AllPositions) const {
  TChars Result = FullTemplate();
  TChars Source = Decode(Text);
  const auto Count = static_cast<std::ptrdiff_t>(FItems.size());
  const std::ptrdiff_t Step = FillFromRight ? -1 : 1;
  std::ptrdiff_t P = FillFromRight ? Count - 1 : 0;
  if (FillFromRight) std::reverse(Source.begin(), Source.end());
  for (const char32_t Original : Source) {
    char32_t C = Original; // positions convert it in turn as they are tried
    // P moves only when a position takes the character; one that no position
    // takes is dropped and the next character starts from P again.
    for (std::ptrdiff_t Q = P; Q >= 0 && Q < Count; Q += Step) {
      const TgwStandardMaskCustomItem& Item = *FItems[Q];
      const bool Literal = IsLiteral(Item);
      if (Literal && !KeepLiterals && !AllPositions) continue;
      if (Item.Accepts(C)) {
        Result[Q] = KeepConverted ? C : Original;
        P = Q + Step;
        break;
      }
      if (!Literal && (C == PlaceholderAt(static_cast<Integer>(Q)) || C == ' ')) {
        P = Q + Step;
        break;
      }
    }
  }
  Text = Encode(Result);
}
