#include "data/gwLike.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/gwClasses.h"
#include "data/gwDataStrs.h"
#include "platform/rtl/Variants.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

struct LikeCase {
  const char* Text;
  const char* Pattern;
  bool Matches;
};

TEST(gwLike, MatchesTheWildcardRules) {
  const LikeCase Cases[] = {
      {"", "%", true},          {"", "%a", false},         {"a", "a%", true},
      {"ab", "a%b", true},      {"axxb", "a%b", true},     {"a", "a%b", false},
      {"a", "a%%", true},       {"ab", "a%%", true},       {"x", "_", true},
      {"", "_", false},         {"xy", "_", false},        {"ABC", "abc", false},
      {"abc", "abc", true},     {"abc", "ab", false},      {"ab", "abc", false},
      {"", "", true},           {"a", "", false},          {"abc", "%%%", true},
      {"abcabd", "%abd", true}, {"abcabc", "%abd", false}, {"a%c", "a%c", true},
  };
  for (const LikeCase& Case : Cases)
    EXPECT_EQ(gwMatchLike(Case.Text, Case.Pattern), Case.Matches)
        << '"' << Case.Text << "\" LIKE \"" << Case.Pattern << '"';
}

TEST(gwLike, OneCharacterWildcardTakesAWholeUtf8Character) {
  EXPECT_TRUE(gwMatchLike("Я", "_"));
  EXPECT_FALSE(gwMatchLike("Я", "__"));
  EXPECT_TRUE(gwMatchLike("жЯ", "__"));
  EXPECT_TRUE(gwMatchLike("a€c", "a_c")); // three-byte character
  EXPECT_TRUE(gwMatchLike("a😀c", "a_c")); // four-byte character
  EXPECT_TRUE(gwMatchLike("приветмир", "%е_м%"));
  // A stray byte is one character of its own.
  EXPECT_TRUE(gwMatchLike(String("a\xFF") + "c", "a_c"));
  EXPECT_TRUE(gwMatchLike(String("\xD0"), "_")); // truncated sequence
}

TEST(gwLike, OtherWildcardCharacters) {
  EXPECT_TRUE(gwMatchLike("abc", "a*", '*', '?'));
  EXPECT_TRUE(gwMatchLike("abc", "?b?", '*', '?'));
  EXPECT_FALSE(gwMatchLike("abc", "a%", '*', '?')); // % is an ordinary character now
  EXPECT_TRUE(gwMatchLike("a%", "a%", '*', '?'));
}

TEST(gwLike, ManyWildcardsStayFast) {
  // A recursive matcher takes exponential time here; this one is quick.
  const String Text(5000, 'a');
  String Pattern;
  for (int I = 0; I < 40; ++I)
    Pattern += "%a";
  EXPECT_FALSE(gwMatchLike(Text, Pattern + "b"));
  EXPECT_TRUE(gwMatchLike(Text, Pattern));
}

TEST(gwLike, AgreesWithSqlite) {
  // Vectors made by gwLikeVectors.py through SQLite with case-sensitive LIKE.
  std::ifstream File(SourceTreePath("tests/data/gwLikeVectors.txt"));
  ASSERT_TRUE(File.is_open());
  String Line;
  int Count = 0;
  while (std::getline(File, Line)) {
    std::istringstream Fields(Line);
    String Expected, Text, Pattern;
    std::getline(Fields, Expected, '\t');
    std::getline(Fields, Text, '\t');
    std::getline(Fields, Pattern, '\t');
    EXPECT_EQ(gwMatchLike(Text, Pattern), Expected == "1")
        << '"' << Text << "\" LIKE \"" << Pattern << '"';
    ++Count;
  }
  EXPECT_GT(Count, 3000);
}

TEST(gwLike, CollapseDoubledChar) {
  const std::pair<const char*, const char*> Cases[] = {
      {"", ""}, {"%", "%"}, {"%%", "%"}, {"a%%%b%%", "a%b%"}, {"abc", "abc"}};
  for (const auto& [Input, Expected] : Cases) {
    String S = Input;
    gwCollapseDoubledChar(S, '%');
    EXPECT_EQ(S, Expected) << Input;
  }
}

TEST(gwLike, StripWildcards) {
  struct {
    const char* Input;
    TgwLikeKind Kind;
    const char* Rest;
  } const Cases[] = {
      {"ab%", lkBeginsWith, "ab"},  {"%ab", lkEndsWith, "ab"}, {"%ab%", lkContains, "ab"},
      {"%%ab%%", lkContains, "ab"}, {"a%b", lkLike, "a%b"},    {"%", lkLike, "%"},
      {"%%", lkLike, "%"},          {"", lkLike, ""},          {"a_", lkLike, "a_"},
  };
  for (const auto& Case : Cases) {
    String S = Case.Input;
    EXPECT_EQ(gwStripLikeWildcards(S, '%'), Case.Kind) << Case.Input;
    EXPECT_EQ(S, Case.Rest) << Case.Input;
  }
}

TEST(gwLike, OperatorCaptions) {
  struct {
    const char* Value;
    const char* Like;
    const char* NotLike;
  } const Cases[] = {
      {"ab%", "begins with", "does not begin with"},
      {"%ab", "ends with", "does not end with"},
      {"%ab%", "contains", "does not contain"},
      {"%%ab%%", "contains", "does not contain"},
      {"a%b", "like", "not like"},
      {"%", "like", "not like"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(gwLikeOperatorCaption(Case.Value, '%', false), Case.Like) << Case.Value;
    EXPECT_EQ(gwLikeOperatorCaption(Case.Value, '%', true), Case.NotLike) << Case.Value;
  }
  // Another any-run wildcard: % is then an ordinary character.
  EXPECT_EQ(gwLikeOperatorCaption("ab*", '*', false), "begins with");
  EXPECT_EQ(gwLikeOperatorCaption("ab%", '*', false), "like");
}

// Replaces one caption, so that the test sees which path was taken.
void ShoutingCaptions(PResStringRec Record, String& Text) {
  Text = Record == &sgwFilterBlankCaption ? String("BLANK") : LoadResString(Record);
}

class gwFilterCaptionHookTest : public ::testing::Test {
protected:
  void TearDown() override { gwFilterCaptionHook = nullptr; }
};

TEST_F(gwFilterCaptionHookTest, CaptionsGoThroughTheHookWhenSet) {
  EXPECT_EQ(gwFilterValueToText(Null()), "blank");
  gwFilterCaptionHook = ShoutingCaptions;
  EXPECT_EQ(gwFilterValueToText(Null()), "BLANK");
  EXPECT_EQ(gwLoadFilterCaption(&sgwFilterAndCaption), "and");
}

TEST_F(gwFilterCaptionHookTest, LocalizedLookupAsInstalledAtStartUp) {
  gwFilterCaptionHook = gwLoadLocalizedString;
  EXPECT_EQ(gwLoadFilterCaption(&sgwFilterOperatorContains), "contains");
  gwAddStringOverrideForRecord(&sgwFilterOperatorContains, "содержит");
  gwSetStringOverrideMode(somByRecord);
  EXPECT_EQ(gwLikeOperatorCaption("%x%", '%', false), "содержит");
  gwDropStringOverrides();
  EXPECT_EQ(gwLikeOperatorCaption("%x%", '%', false), "contains");
}

TEST(gwLike, FilterValueToText) {
  EXPECT_EQ(gwFilterValueToText(Variant(12)), "12");
  EXPECT_EQ(gwFilterValueToText(Variant("abc")), "abc");
  EXPECT_EQ(gwFilterValueToText(Variant()), "");
}

} // namespace
