#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editors/framework/gwStandardMask.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// Dates read with '/', times with ':'.
class StandardMask : public NeutralLocaleTest {
protected:
  String Formatted(const String& MaskText, String Text, bool KeepConverted = true,
                   bool AllPositions = false) {
    TgwStandardMask Mask;
    Mask.Compile(MaskText);
    Mask.FormatText(Text, KeepConverted, AllPositions);
    return Text;
  }

private:
  TFormatSettings FSaved;
};

} // namespace

TEST_F(StandardMask, CompilesPositionsAndTheTail) {
  TgwStandardMask Mask;
  Mask.Compile("!\\(999\\)000-0000;1;_");
  EXPECT_TRUE(Mask.FillFromRight);
  EXPECT_TRUE(Mask.KeepLiterals);
  EXPECT_EQ(Mask.PlaceholderChar, U'_');
  ASSERT_EQ(Mask.Count(), 13);
  String Template;
  Mask.EmptyTemplate(Template);
  EXPECT_EQ(Template, "(___)___-____");
  auto* First = dynamic_cast<TgwStandardMaskNumericItem*>(Mask.ItemAt(1));
  ASSERT_NE(First, nullptr);
  EXPECT_TRUE(First->Optional); // '9'
  auto* Fourth = dynamic_cast<TgwStandardMaskNumericItem*>(Mask.ItemAt(5));
  ASSERT_NE(Fourth, nullptr);
  EXPECT_FALSE(Fourth->Optional); // '0'
  EXPECT_THROW(Mask.ItemAt(13), EListError);
  EXPECT_EQ(Mask.Mask(), "!\\(999\\)000-0000;1;_");

  struct Case {
    const char* Mask;
    const char* Template;
    bool KeepLiterals;
    char32_t Placeholder;
  } Cases[] = {
      {"", "", true, U'_'},
      {";1", "", true, U'_'},
      {";0", "", false, U'_'},
      {"00;0;*", "**", false, U'*'},
      {"00;1;xy", "__;1;xy", true, U'_'}, // two characters after ";1;": no tail
      {"0;2", "_;2", true, U'_'},
      {"a;b", "_;b", true, U'_'},
      {"0\\", "_", true, U'_'}, // a final '\' adds nothing
      {"\\\\0", "\\_", true, U'_'},
      {"00/00 00:00", "__/__ __:__", true, U'_'},
      {"\\L\\0L0", "L0__", true, U'_'},
      {"ж0€", "ж_€", true, U'_'}, // literals of any script, one position each
      {"00;1;ё", "ёё", true, U'ё'},
  };
  for (const Case& C : Cases) {
    Mask.Compile(C.Mask);
    Mask.EmptyTemplate(Template);
    EXPECT_EQ(Template, C.Template) << C.Mask;
    EXPECT_EQ(Mask.KeepLiterals, C.KeepLiterals) << C.Mask;
    EXPECT_EQ(Mask.PlaceholderChar, C.Placeholder) << C.Mask;
  }

  // The locale's separators are read when compiling.
  FormatSettings.DateSeparator = '.';
  Mask.Compile("00/00");
  Mask.EmptyTemplate(Template);
  EXPECT_EQ(Template, "__.__");
}

TEST_F(StandardMask, ClearMaskRestoresTheDefaults) {
  TgwStandardMask Mask;
  Mask.Compile("!00;0;*");
  Mask.ClearMask();
  EXPECT_EQ(Mask.Count(), 0);
  EXPECT_FALSE(Mask.FillFromRight);
  EXPECT_TRUE(Mask.KeepLiterals);
  EXPECT_EQ(Mask.PlaceholderChar, U'_');
  EXPECT_EQ(Mask.Mask(), "");
  String Text = "";
  EXPECT_TRUE(Mask.IsComplete(Text));
  Text = "x";
  EXPECT_FALSE(Mask.IsComplete(Text));
}

TEST_F(StandardMask, CaseMarkersConvert) {
  EXPECT_EQ(Formatted(">LL<ll", "aBcD"), "ABcd");
  EXPECT_EQ(Formatted(">LL<ll", "aBcD", false), "aBcD"); // kept as typed
  EXPECT_EQ(Formatted(">LL<>LL", "abcD"), "ABcD");
  EXPECT_EQ(Formatted(">CC", "ä1"), "ä1"); // ASCII mapping only
  // Letter positions take ASCII letters only.
  EXPECT_EQ(Formatted("LL", "жa"), "a_");
}

TEST_F(StandardMask, FormatTextLaysTheTextOverTheTemplate) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool AllPositions;
    const char* Expected;
  } Cases[] = {
      {"00-00", "123", false, "12-3_"},    // the literal is stepped over
      {"!00-00", "123", false, "_1-23"},   // filled from the right
      {"00-00;0", "1234", false, "12-34"}, // value text without literals
      {"00-00;0", "12-34", true, "12-34"}, // all positions: literals taken too
      {"00-00", "12-34", false, "12-34"},
      {"00-00", "1_-34", false, "1_-34"}, // a blank keeps its position
      {"00-00", "1 34", false, "1_-34"},  // so does a space
      {"00-00", "1a2", false, "12-__"},   // a character nothing takes is dropped
      {"00", "12345", false, "12"},
      {"0-0", "x-5", false, "_-5"}, // the refused x leaves the start
      {"LL", "12", false, "__"},
      {"ж00", "ж12", false, "ж12"},
      {"!ж00", "9", false, "ж_9"},
      {"", "abc", false, ""},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Formatted(C.Mask, C.Text, true, C.AllPositions), C.Expected)
        << C.Mask << " " << C.Text;
}

TEST_F(StandardMask, ValueTexts) {
  TgwStandardMask Mask;
  String Value;
  Mask.Compile("00/00;0");
  Mask.ToValueText("12/34", Value);
  EXPECT_EQ(Value, "1234");
  Mask.EmptyValueText(Value);
  EXPECT_EQ(Value, "    ");
  Mask.Compile("00/00;1");
  Mask.ToValueText("12/34", Value);
  EXPECT_EQ(Value, "12/34");
  Mask.ToValueText("1_/3", Value); // shorter than the mask; blanks become spaces
  EXPECT_EQ(Value, "1 /3");
  Mask.EmptyValueText(Value);
  EXPECT_EQ(Value, "  /  ");
  Mask.Compile("00;1;ж");
  Mask.ToValueText("1ж", Value);
  EXPECT_EQ(Value, "1 ");
  // A zero blank of a digit position is the digit zero; a blank the position
  // cannot take (a designator's) still reads as a gap, as does the common one.
  Mask.Compile("00-00 LL;1;_");
  for (Integer Pos : {0, 1, 3, 4})
    Mask.SetPlaceholderAt(Pos, U'0');
  Mask.SetPlaceholderAt(6, U'1');
  Mask.ToValueText("05-30 1_", Value);
  EXPECT_EQ(Value, "05-30   ");
}

TEST_F(StandardMask, IsComplete) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool Complete;
    const char* After;
  } Cases[] = {
      {"00-00", "12-3_", false, "12-3_"}, // the last digit is required
      {"00-09", "12-3_", true, "12-3_"},  // but optional here
      {"00-09", "12-3 ", true, "12-3 "},
      {"00-00", "12-345", false, "12-345"},
      {"00-00", "12+34", false, "12+34"},
      {">ll", "ab", true, "AB"}, // the case is converted in the text
      {"LL", "a1", false, "a1"},
      {"", "", true, ""},
      {"0ж", "1ж", true, "1ж"},
  };
  for (const Case& C : Cases) {
    TgwStandardMask Mask;
    Mask.Compile(C.Mask);
    String Text = C.Text;
    EXPECT_EQ(Mask.IsComplete(Text), C.Complete) << C.Mask << " " << C.Text;
    EXPECT_EQ(Text, C.After) << C.Mask << " " << C.Text;
  }
}

TEST_F(StandardMask, AgreesWithTheFreePascalOracleOnFilledMasks) {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/standardmask.txt"));
  ASSERT_TRUE(File.good());
  int Lines = 0;
  for (String Line; std::getline(File, Line);) {
    std::istringstream Fields(Line);
    String MaskText, Value, Expected;
    std::getline(Fields, MaskText, '\t');
    std::getline(Fields, Value, '\t');
    std::getline(Fields, Expected, '\t');
    // The oracle keeps characters as typed: that is KeepConverted off.
    EXPECT_EQ(Formatted(MaskText, Value, false), Expected) << MaskText << " " << Value;
    ++Lines;
  }
  EXPECT_GT(Lines, 15);
}
