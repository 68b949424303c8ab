#include "data/gwLike.h"

#include "data/gwDataStrs.h"
#include "platform/rtl/Variants.h"

TgwFilterCaptionHook gwFilterCaptionHook = nullptr;

namespace {

// Bytes of the UTF-8 character at Text[0] (a stray or truncated byte counts
// as one), so that the one-character wildcard never splits a character.
std::size_t CharLength(const char* Text, std::size_t Left) {
  const auto Lead = static_cast<unsigned char>(Text[0]);
  std::size_t Length = 1;
  if (Lead >= 0xF0 && Lead <= 0xF7)
    Length = 4;
  else if (Lead >= 0xE0)
    Length = Lead <= 0xEF ? 3 : 1;
  else if (Lead >= 0xC0)
    Length = 2;
  if (Length > Left) return 1;
  for (std::size_t I = 1; I < Length; ++I)
    if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) return 1;
  return Length;
}

} // namespace

bool gwMatchLikeCore(const char* Text, std::size_t TextLength, const char* Pattern,
                     std::size_t PatternLength, char AnyRunWildcard, char OneCharWildcard) {
  constexpr std::size_t None = std::size_t(-1);
  std::size_t T = 0;
  std::size_t P = 0;
  // Where to resume after the last any-run wildcard: the pattern just past it
  // and the text position it has absorbed up to.
  std::size_t ResumePattern = None;
  std::size_t ResumeText = 0;
  while (T < TextLength) {
    if (P < PatternLength) {
      const char C = Pattern[P];
      if (C == AnyRunWildcard) {
        ResumePattern = ++P;
        ResumeText = T;
        continue;
      }
      if (C == OneCharWildcard) {
        T += CharLength(Text + T, TextLength - T);
        ++P;
        continue;
      }
      if (C == Text[T]) {
        ++T;
        ++P;
        continue;
      }
    }
    if (ResumePattern == None) return false;
    // Let the wildcard absorb one more character and try again.
    ResumeText += CharLength(Text + ResumeText, TextLength - ResumeText);
    T = ResumeText;
    P = ResumePattern;
  }
  while (P < PatternLength && Pattern[P] == AnyRunWildcard)
    ++P;
  return P == PatternLength;
}

bool gwMatchLike(const String& Text, const String& Pattern, char AnyRunWildcard,
                 char OneCharWildcard) {
  return gwMatchLikeCore(Text.data(), Text.size(), Pattern.data(), Pattern.size(), AnyRunWildcard,
                         OneCharWildcard);
}

void gwCollapseDoubledChar(String& S, char Ch) {
  String Result;
  Result.reserve(S.size());
  for (char C : S)
    if (C != Ch || Result.empty() || Result.back() != Ch) Result.push_back(C);
  S.swap(Result);
}

TgwLikeKind gwStripLikeWildcards(String& S, char Wildcard) {
  gwCollapseDoubledChar(S, Wildcard);
  if (S.size() < 2) return lkLike;
  const bool Leading = S.front() == Wildcard;
  const bool Trailing = S.back() == Wildcard;
  if (Trailing) S.pop_back();
  if (Leading) S.erase(0, 1);
  if (Leading && Trailing) return lkContains;
  if (Leading) return lkEndsWith;
  return Trailing ? lkBeginsWith : lkLike;
}

String gwLikeOperatorCaption(const String& ValueText, char PercentWildcard, bool Negated) {
  String Pattern = ValueText;
  switch (gwStripLikeWildcards(Pattern, PercentWildcard)) {
  case lkBeginsWith:
    return gwLoadFilterCaption(Negated ? &sgwFilterOperatorDoesNotBeginWith
                                       : &sgwFilterOperatorBeginsWith);
  case lkEndsWith:
    return gwLoadFilterCaption(Negated ? &sgwFilterOperatorDoesNotEndWith
                                       : &sgwFilterOperatorEndsWith);
  case lkContains:
    return gwLoadFilterCaption(Negated ? &sgwFilterOperatorDoesNotContain
                                       : &sgwFilterOperatorContains);
  case lkLike:
    break;
  }
  return gwLoadFilterCaption(Negated ? &sgwFilterOperatorNotLike : &sgwFilterOperatorLike);
}

void gwLoadFilterCaption(PResStringRec Record, String& Text) {
  if (gwFilterCaptionHook)
    gwFilterCaptionHook(Record, Text);
  else
    Text = LoadResString(Record);
}

String gwLoadFilterCaption(PResStringRec Record) {
  String Text;
  gwLoadFilterCaption(Record, Text);
  return Text;
}

String gwFilterValueToText(const Variant& Value) {
  if (VarIsNull(Value)) return gwLoadFilterCaption(&sgwFilterBlankCaption);
  return VarToStr(Value);
}
