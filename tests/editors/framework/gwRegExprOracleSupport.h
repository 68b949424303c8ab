#pragma once
// PCRE2 as an independent oracle for the regular-expression engine and the
// modes built on it, and random patterns of the syntax both share.

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <random>

#include "platform/rtl/Types.h"

namespace gw_regexpr_oracle {

class Pcre {
public:
  // A partial matcher ends the pattern with \z instead of anchoring the end:
  // partial matching does not combine with an anchored end.
  explicit Pcre(const String& Pattern, bool Caseless = false, bool Partial = false)
      : FPattern(Pattern), FCaseless(Caseless) {
    int Code = 0;
    PCRE2_SIZE Offset = 0;
    const uint32_t Options = PCRE2_ANCHORED | (Partial ? 0 : PCRE2_ENDANCHORED) | PCRE2_UTF |
                             PCRE2_DOTALL | (Caseless ? PCRE2_CASELESS : 0);
    const String Source = Partial ? "(?:" + Pattern + ")\\z" : Pattern;
    FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Source.c_str()), Source.size(), Options,
                          &Code, &Offset, nullptr);
    FMatch = FCode ? pcre2_match_data_create_from_pattern(FCode, nullptr) : nullptr;
  }
  ~Pcre() {
    pcre2_match_data_free(FMatch);
    pcre2_code_free(FCode);
  }
  bool Valid() const { return FCode != nullptr; }
  // Text is the beginning of some whole match (or a whole match itself).
  bool PrefixOfMatch(const String& Text) const {
    if (Text.empty()) return true; // partial matching needs a character to look at
    if (FPartial == nullptr) FPartial = std::make_unique<Pcre>(FPattern, FCaseless, true);
    const int Rc = pcre2_match(FPartial->FCode, reinterpret_cast<PCRE2_SPTR>(Text.c_str()),
                               Text.size(), 0, PCRE2_PARTIAL_HARD, FPartial->FMatch, nullptr);
    return Rc >= 0 || Rc == PCRE2_ERROR_PARTIAL;
  }
  bool WholeMatch(const String& Text) const {
    return pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(Text.c_str()), Text.size(), 0, 0, FMatch,
                       nullptr) >= 0;
  }

private:
  String FPattern;
  bool FCaseless;
  pcre2_code* FCode = nullptr;
  pcre2_match_data* FMatch = nullptr;
  mutable std::unique_ptr<Pcre> FPartial;
};

// Random patterns over a small alphabet, so that texts hit them often. The
// caseless kind writes its literals in upper case and its texts stay in lower
// case: ranges, case-sensitive here and caseless in the oracle, then agree.
class TPatternMaker {
public:
  TPatternMaker(unsigned Seed, bool Caseless = false) : FRandom(Seed), FCaseless(Caseless) {}

  String Alternatives(int Depth) {
    String Result = Sequence(Depth);
    while (Pick(4) == 0)
      Result += "|" + Sequence(Depth);
    return Result;
  }

  String Text() {
    static const char* const Chars[] = {"a", "b", "c", "0", "5", "9", "ж", "x"};
    String Result;
    const int Length = Pick(9);
    for (int I = 0; I < Length; ++I)
      Result += Chars[Pick(std::size(Chars))];
    return Result;
  }

private:
  int Pick(size_t N) { return static_cast<int>(FRandom() % N); }

  String Sequence(int Depth) {
    String Result;
    const int Length = 1 + Pick(4);
    for (int I = 0; I < Length; ++I)
      Result += Atom(Depth) + Quantifier();
    return Result;
  }

  String Atom(int Depth) {
    static const char* const Simple[] = {"a", "b",    "c",    "ж",      "\\d",   "\\w",  "\\W",
                                         ".", "[ab]", "[^a]", "[a-c0]", "[0-5]", "[жx]", "x"};
    static const char* const Upper[] = {"A", "B",    "C",    "Ж",      "\\d",   "\\w",  "\\W",
                                        ".", "[AB]", "[^A]", "[a-c0]", "[0-5]", "[Жx]", "X"};
    static_assert(std::size(Simple) == std::size(Upper));
    if (Depth < 3 && Pick(4) == 0) return "(" + Alternatives(Depth + 1) + ")";
    return (FCaseless ? Upper : Simple)[Pick(std::size(Simple))];
  }

  String Quantifier() {
    static const char* const Quantifiers[] = {"", "", "", "?", "*", "+", "{2}", "{0,2}", "{1,}"};
    return Quantifiers[Pick(std::size(Quantifiers))];
  }

  std::mt19937 FRandom;
  bool FCaseless;
};

} // namespace gw_regexpr_oracle
