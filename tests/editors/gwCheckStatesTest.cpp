#include <gtest/gtest.h>

#include <random>

#include "editors/framework/gwEditErrors.h"
#include "editors/gwCheckBox.h"
#include "platform/rtl/StrUtils.h"
#include "tests/editors/gwCheckStateLetters.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class TItems : public IgwCheckItems {
public:
  explicit TItems(std::vector<String> ACaptions) : Captions(std::move(ACaptions)) {}
  Integer CheckItemCount() const override { return Integer(Captions.size()); }
  String CheckItemCaption(Integer Index) const override { return Captions[Index]; }
  std::vector<String> Captions;
};

const TgwCheckStatesValueFormat AllFormats[] = {cvfCaptions, cvfIndices, cvfInteger,
                                                cvfStatesString};

Variant Encoded(const TgwCheckStates& States, const IgwCheckItems& Items,
                TgwCheckStatesValueFormat Format) {
  Variant V;
  gwEncodeCheckStates(States, Items, Format, V);
  return V;
}

TEST(gwCheckStatesTest, EncodesEachFormat) {
  const TItems Items({"Ab", "Xy", "Def"});
  const struct {
    TgwCheckStates States;
    TgwCheckStatesValueFormat Format;
    Variant Expected;
  } Cases[] = {
      {{C, U, G}, cvfCaptions, "3:Def;2:Ab"}, {{C, U, G}, cvfIndices, "2;0"},
      {{C, U, G}, cvfInteger, Int64(1)},      {{C, U, G}, cvfStatesString, "102"},
      {{G, U, G}, cvfCaptions, "2:Ab3:Def"}, // no checked item: no ";"
      {{G, U, G}, cvfIndices, "0,2"},         {{U, U, U}, cvfCaptions, ""},
      {{C, C, U}, cvfIndices, ";0,1"},        {{C, C, G}, cvfInteger, Int64(3)},
  };
  for (const auto& Case : Cases) {
    const Variant V = Encoded(Case.States, Items, Case.Format);
    EXPECT_EQ(VarType(V), VarType(Case.Expected)) << Integer(Case.Format);
    EXPECT_EQ(VarToStr(V), VarToStr(Case.Expected)) << Integer(Case.Format);
  }
}

TEST(gwCheckStatesTest, DecodesOrFailsWithEverythingUnchecked) {
  const TItems Items({"Ab", "Xy", "Def"});
  const struct {
    const char* Name;
    Variant Value;
    TgwCheckStatesValueFormat Format;
    bool Ok;
    TgwCheckStates States;
  } Cases[] = {
      {"captions", "3:Def;2:Ab", cvfCaptions, true, {C, U, G}},
      {"captions without ;", "2:Xy3:Def", cvfCaptions, true, {U, G, G}},
      {"captions, unknown", "2:Zz", cvfCaptions, false, {U, U, U}},
      {"captions, length past the end", ";5:Ab", cvfCaptions, false, {U, U, U}},
      {"captions, no colon", "2Ab", cvfCaptions, false, {U, U, U}},
      {"captions, second ;", "2:Ab;2:Xy;3:Def", cvfCaptions, false, {U, U, U}},
      {"captions, huge length", "99999999999:Ab", cvfCaptions, false, {U, U, U}},
      {"captions, number", Variant(Integer(3)), cvfCaptions, false, {U, U, U}},
      {"null", Null(), cvfCaptions, true, {U, U, U}},
      {"empty", "", cvfIndices, true, {U, U, U}},
      {"indices", "2;0", cvfIndices, true, {C, U, G}},
      {"indices, trailing comma", "1,;2,", cvfIndices, true, {U, G, C}},
      {"indices, out of range", ";3", cvfIndices, false, {U, U, U}},
      {"indices, letter", "1;a", cvfIndices, false, {U, U, U}},
      {"indices, minus", "-1", cvfIndices, false, {U, U, U}},
      {"integer", Int64(5), cvfInteger, true, {C, U, C}},
      {"integer as text", "6", cvfInteger, true, {U, C, C}},
      {"integer, float", 2.0, cvfInteger, true, {U, C, U}},
      {"integer, not a number", "6x", cvfInteger, false, {U, U, U}},
      {"integer, null", Null(), cvfInteger, true, {U, U, U}},
      {"states", "102", cvfStatesString, true, {C, U, G}},
      {"states, short", "2", cvfStatesString, true, {G, U, U}},
      {"states, long", "11112", cvfStatesString, true, {C, C, C}},
      {"states, bad character", "13", cvfStatesString, false, {U, U, U}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TgwCheckStates States{C, C, C};
    EXPECT_EQ(gwDecodeCheckStates(Case.Value, Items, Case.Format, States), Case.Ok);
    EXPECT_EQ(States, Case.States);
  }
}

// A ";" inside a caption is a character, not the switch to checked items,
// and caption lengths count characters, not bytes.
TEST(gwCheckStatesTest, CaptionsWithSeparatorsAndCyrillicRoundTrip) {
  const TItems Items({"a;b", "Пост", ";", "1:x", ""});
  const TgwCheckStates States{G, C, G, C, G};
  const Variant V = Encoded(States, Items, cvfCaptions);
  EXPECT_EQ(VarToStr(V), "3:a;b1:;0:;4:Пост3:1:x");
  TgwCheckStates Back;
  ASSERT_TRUE(gwDecodeCheckStates(V, Items, cvfCaptions, Back));
  EXPECT_EQ(Back, States);
}

// Items that share a caption come back in their own states, or, when their
// states differ, the captions format refuses to encode them.
TEST(gwCheckStatesTest, SharedCaptionsKeepTheirStatesOrAreRefused) {
  const TItems Items({"A", "B", "A"});
  for (const TgwCheckStates& States : {TgwCheckStates{C, U, G}, TgwCheckStates{U, C, C}}) {
    Variant V;
    EXPECT_THROW(gwEncodeCheckStates(States, Items, cvfCaptions, V), EgwEditError);
  }
  for (const TgwCheckStates& States : {TgwCheckStates{C, U, C}, TgwCheckStates{G, C, G}}) {
    TgwCheckStates Back;
    ASSERT_TRUE(gwDecodeCheckStates(Encoded(States, Items, cvfCaptions), Items, cvfCaptions, Back));
    EXPECT_EQ(Back, States);
  }
}

// Random captions (separators, digits, Cyrillic, empty, often shared) and
// random states come back unchanged in every format, unless the captions
// format refuses items that share a caption but not their state.
TEST(gwCheckStatesTest, RandomStatesRoundTripInEveryFormat) {
  std::mt19937 Random(38);
  const String Pieces[] = {";", ":", "7", "12", "ж", "Пост", "a", " ", ",", "0:"};
  Integer Refused = 0, SharedKept = 0;
  for (Integer Round = 0; Round < 600; ++Round) {
    std::vector<String> Captions;
    const Integer Count = Integer(Random() % 8);
    while (Integer(Captions.size()) < Count) {
      String Caption;
      for (Integer P = Integer(Random() % 3); P > 0; --P)
        Caption += Pieces[Random() % 4];
      Captions.push_back(Caption);
    }
    const TItems Items(Captions);
    TgwCheckStates States;
    for (Integer I = 0; I < Count; ++I)
      States.push_back(TgwCheckBoxState(Random() % 3));
    bool Ambiguous = false, Shared = false;
    for (Integer I = 0; I < Count; ++I)
      for (Integer J = I + 1; J < Count; ++J)
        if (Captions[I] == Captions[J]) {
          Shared = true;
          Ambiguous = Ambiguous || States[I] != States[J];
        }
    for (TgwCheckStatesValueFormat Format : AllFormats) {
      if (Format == cvfCaptions && Ambiguous) {
        Variant V;
        EXPECT_THROW(gwEncodeCheckStates(States, Items, Format, V), EgwEditError);
        ++Refused;
        continue;
      }
      if (Format == cvfCaptions && Shared) ++SharedKept;
      TgwCheckStates Back;
      ASSERT_TRUE(gwDecodeCheckStates(Encoded(States, Items, Format), Items, Format, Back));
      TgwCheckStates Expected = States;
      if (Format == cvfInteger)
        for (auto& S : Expected)
          if (S == cbsGrayed) S = cbsUnchecked;
      EXPECT_EQ(Back, Expected) << "format " << Integer(Format);
    }
  }
  // Both sides of the rule were reached.
  EXPECT_GT(Refused, 0);
  EXPECT_GT(SharedKept, 0);
}

class gwValueTextTest : public NeutralLocaleTest {};

TEST_F(gwValueTextTest, IntegerAndFloatTexts) {
  FormatSettings.DecimalSeparator = ',';
  const struct {
    const char* Text;
    bool Integer, Float;
  } Cases[] = {
      {"12", true, true},    {" -7 ", true, true},        {"", false, false},
      {"  ", false, false},  {"-0,5", false, true},       {"1,2,3", false, false},
      {"1-2", false, false}, {"-", false, false},         {",", false, false},
      {"1.5", false, false}, {"2147483648", false, true}, {"1e5", false, false},
      {"+3", true, false},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(gwIsIntegerText(Case.Text), Case.Integer) << '"' << Case.Text << '"';
    EXPECT_EQ(gwIsFloatText(Case.Text), Case.Float) << '"' << Case.Text << '"';
  }
  EXPECT_TRUE(gwIsEmptyVariant(Null()));
  EXPECT_TRUE(gwIsEmptyVariant(Variant()));
  EXPECT_FALSE(gwIsEmptyVariant(Variant("")));
}

} // namespace
