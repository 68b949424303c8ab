// The mask modes driven as a masked editor drives them: each key goes to the
// mode first, and only when the mode answers true does a small stand-in of
// the platform edit act on it. Keys in the tables: printable characters are
// typed, \b is Backspace, \x7f Delete, \x01 Left, \x02 Right, \x03 Home,
// \x04 End.

#include <gtest/gtest.h>

#include <random>

#include "editors/framework/gwMaskEditModes.h"
#include "gwRegExprOracleSupport.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

std::u32string Chars(const String& AText) {
  std::u32string Result;
  for (size_t I = 0; I < AText.size(); I += Utf8CharLength(AText, I))
    Result += Utf8DecodeChar(AText, I);
  return Result;
}

String Utf8(const std::u32string& AChars) {
  String Result;
  for (char32_t Ch : AChars)
    Result += Utf8EncodeChar(Ch);
  return Result;
}

class TMaskedEditStandIn : public IgwMaskEditModeHost, public IgwMaskEditModeOptions {
public:
  template <class TMode> void Use() { Mode = std::make_unique<TMode>(this, nullptr); }

  void Show(const String& AText, Integer ACaret) {
    FText = Chars(AText);
    Mode->TakeText(AText);
    Click(ACaret);
  }
  void Click(Integer APos) {
    SetSelection(APos, 0);
    Mode->HighlightCaretChar();
  }
  void Press(const String& AKeys) {
    for (char32_t Key : Chars(AKeys))
      PressOne(Key);
  }
  String Text() const { return Utf8(FText); }
  Integer Caret() const { return CaretIndex(); }

  std::unique_ptr<TgwMaskEditCustomMode> Mode;
  int Beeps = 0;
  bool Beeping = true;
  bool IgnoringBlank = false;
  bool Caseless = false;

  // The options.
  bool BeepOnError() const override { return Beeping; }
  bool IgnoreMaskBlank() const override { return IgnoringBlank; }
  bool CaseInsensitive() const override { return Caseless; }
  bool KeepsCharCase() const override { return true; }

  // The host.
  const IgwMaskEditModeOptions& ActiveOptions() const override { return *this; }
  bool HasInnerEdit() const override { return true; }
  bool HasWindow() const override { return true; }
  String ShownText() const override { return Utf8(FText); }
  void ShowText(const String& AText) override { FText = Chars(AText); }
  Integer SelStart() const override { return FSelStart; }
  Integer SelLength() const override { return FSelLength; }
  Integer CaretIndex() const override { return FSelStart + FSelLength; }
  void SetSelection(Integer AStart, Integer ALength) override {
    const Integer Length = static_cast<Integer>(FText.size());
    FSelStart = std::clamp<Integer>(AStart, 0, Length);
    FSelLength = std::clamp<Integer>(ALength, 0, Length - FSelStart);
  }
  bool ShiftSelecting() const override { return false; }
  void SetShiftSelecting(bool) override {}
  void SendKey(Word AKey) override { PlatformKey(AKey); }
  void SendChar(char32_t AChar) override { PlatformChar(AChar); }
  bool AcceptsCharAt(char32_t&, Integer) override { return true; }
  void Beep() override { ++Beeps; }
  bool IsModified() const override { return true; }
  String DisplayTextOfEditValue() const override { return String(); }
  void StoreEditValueChecked(const String& AValue) override { Stored = AValue; }
  String Stored;

private:
  void PressOne(char32_t AKey) {
    bool Pass = false;
    Word Key = 0;
    switch (AKey) {
    case U'\b':
      Pass = Mode->HandleBackspace(), Key = VK_BACK;
      break;
    case U'\x7f':
      Pass = Mode->BlankSelection(), Key = VK_DELETE;
      break;
    case U'\x01':
      Pass = Mode->StepCaretLeft(), Key = VK_LEFT;
      break;
    case U'\x02':
      Pass = Mode->StepCaretRight(), Key = VK_RIGHT;
      break;
    case U'\x03':
      Pass = Mode->HandleHomeKey(), Key = VK_HOME;
      break;
    case U'\x04':
      Pass = Mode->HandleEndKey(), Key = VK_END;
      break;
    default: {
      char32_t Ch = AKey;
      if (Mode->HandleTypedChar(Ch)) PlatformChar(Ch);
      return;
    }
    }
    if (Pass) PlatformKey(Key);
  }

  // What the platform edit does with a key; a moved caret is a selection change.
  void PlatformKey(Word AKey) {
    const Integer Length = static_cast<Integer>(FText.size());
    switch (AKey) {
    case VK_BACK:
      if (FSelLength == 0 && FSelStart > 0) SetSelection(FSelStart - 1, 1);
      EraseSelection();
      break;
    case VK_DELETE:
      if (FSelLength == 0 && FSelStart < Length) SetSelection(FSelStart, 1);
      EraseSelection();
      break;
    case VK_LEFT:
      SetSelection(FSelLength > 0 ? FSelStart : FSelStart - 1, 0);
      break;
    case VK_RIGHT:
      SetSelection(FSelLength > 0 ? CaretIndex() : FSelStart + 1, 0);
      break;
    case VK_HOME:
      SetSelection(0, 0);
      break;
    case VK_END:
      SetSelection(Length, 0);
      break;
    }
    Mode->HighlightCaretChar();
  }
  void PlatformChar(char32_t AChar) {
    EraseSelection();
    FText.insert(static_cast<size_t>(FSelStart), 1, AChar);
    SetSelection(FSelStart + 1, 0);
    Mode->HighlightCaretChar();
  }
  void EraseSelection() {
    FText.erase(static_cast<size_t>(FSelStart), static_cast<size_t>(FSelLength));
    FSelLength = 0;
  }

  std::u32string FText;
  Integer FSelStart = 0;
  Integer FSelLength = 0;
};

class MaskEditModes : public NeutralLocaleTest {};

struct TKeyCase {
  const char* Mask;
  const char* Text;
  Integer Caret;
  const char* Keys;
  const char* Expected;
  Integer ExpectedCaret;
  int ExpectedBeeps;
};

template <class TMode> void RunKeyCases(const std::vector<TKeyCase>& ACases) {
  for (const TKeyCase& Case : ACases) {
    SCOPED_TRACE(String(Case.Mask) + " / " + Case.Text + " / " + Case.Keys);
    TMaskedEditStandIn Edit;
    Edit.Use<TMode>();
    Edit.Mode->CompileMask(Case.Mask);
    Edit.Show(Case.Text, Case.Caret);
    Edit.Press(Case.Keys);
    EXPECT_EQ(Edit.Text(), Case.Expected);
    EXPECT_EQ(Edit.Mode->ModeMaskKind() == emkStandard ? Edit.SelStart() : Edit.Caret(),
              Case.ExpectedCaret);
    EXPECT_EQ(Edit.Beeps, Case.ExpectedBeeps);
  }
}

} // namespace

TEST_F(MaskEditModes, StandardModeOverwritesAroundLiterals) {
  RunKeyCases<TgwMaskEditStandardMode>({
      // The caret steps over the hyphen while typing.
      {"00-00", "__-__", 0, "1234", "12-34", 5, 0},
      {"00-00", "__-__", 0, "12", "12-__", 3, 0},
      // Backspace at the end blanks the last digit.
      {"00-00", "12-34", 5, "\b", "12-3_", 4, 0},
      {"00-00", "12-34", 5, "\b\b\b", "1_-__", 1, 0},
      // A digit typed on the literal lands after it.
      {"00-00", "__-__", 2, "7", "__-7_", 4, 0},
      // Delete on a literal changes nothing; on a digit it blanks it.
      {"00-00", "12-34", 2, "\x7f", "12-34", 2, 0},
      {"00-00", "12-34", 0, "\x7f", "_2-34", 0, 0},
      // A refused character is dropped without a beep.
      {"00-00", "__-__", 0, "a1", "1_-__", 1, 0},
      // Left and Right skip literals; Home skips a leading literal.
      {"00-00", "12-34", 3, "\x01", "12-34", 1, 0},
      {"00-00", "12-34", 1, "\x02", "12-34", 3, 0},
      {"00-00", "12-34", 4, "\x02\x02", "12-34", 5, 0},
      {"(000)", "(123)", 4, "\x03", "(123)", 1, 0},
      {"(000)", "(123)", 1, "\x04", "(123)", 5, 0},
      {"(000)", "(123)", 1, "\x01", "(123)", 1, 0},
      // Typing at the end does nothing.
      {"00-00", "12-34", 5, "9", "12-34", 5, 0},
      // Letters convert to the position's case.
      {">LL", "__", 0, "ab", "AB", 2, 0},
  });
}

TEST_F(MaskEditModes, StandardModeHighlightsTheCaretCharacter) {
  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditStandardMode>();
  Edit.Mode->CompileMask("00-00");
  Edit.Show("__-__", 0);
  EXPECT_EQ(Edit.SelLength(), 1);
  Edit.Press("1");
  EXPECT_EQ(Edit.SelStart(), 1);
  EXPECT_EQ(Edit.SelLength(), 1);
  Edit.Press("2");
  EXPECT_EQ(Edit.SelStart(), 3);
  EXPECT_EQ(Edit.SelLength(), 1);
}

TEST_F(MaskEditModes, StandardModeCompletenessAndFormatting) {
  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditStandardMode>();
  Edit.Mode->CompileMask("00-00;1;_");
  struct {
    const char* Text;
    bool IgnoreBlank;
    bool Complete;
  } Cases[] = {
      {"12-34", false, true}, {"12-3_", false, false}, {"__-__", false, false},
      {"__-__", true, true},  {"1_-__", true, false},  {"12-34", true, true},
  };
  for (const auto& Case : Cases) {
    Edit.IgnoringBlank = Case.IgnoreBlank;
    EXPECT_EQ(Edit.Mode->IsTextComplete(Case.Text), Case.Complete)
        << Case.Text << " " << Case.IgnoreBlank;
  }
  String Result;
  Edit.Mode->FormatWithMask("12", true, Result);
  EXPECT_EQ(Result, "12-__");
  Edit.Mode->DisplayTextFor("1234", true, Result);
  EXPECT_EQ(Result, "12-34");

  // A blank mask has no positions: texts pass unchanged.
  Edit.Mode->CompileMask("  ");
  Edit.Mode->DisplayTextFor("anything", true, Result);
  EXPECT_EQ(Result, "anything");
}

TEST_F(MaskEditModes, StandardModeKeepsAnEmptyValueForLaterWithoutAnEditor) {
  struct : IgwMaskEditModeOptions {
    bool BeepOnError() const override { return true; }
    bool IgnoreMaskBlank() const override { return false; }
    bool CaseInsensitive() const override { return false; }
    bool KeepsCharCase() const override { return true; }
  } Options;
  TgwMaskEditStandardMode Alone(nullptr, &Options);
  Alone.CompileMask("00-00;0");
  EXPECT_TRUE(Alone.PendingEditValue());
  EXPECT_EQ(Alone.EmptyMaskText(), "    ");

  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditStandardMode>();
  Edit.Mode->CompileMask("00-00;1");
  EXPECT_FALSE(Edit.Mode->PendingEditValue());
  Edit.Mode->ApplyPendingEmptyText();
  EXPECT_EQ(Edit.Stored, "");
}

TEST_F(MaskEditModes, RegExprModeKeepsTheTailValid) {
  RunKeyCases<TgwMaskEditRegExprMode>({
      // Only the separator may follow two digits.
      {"\\d\\d/\\d\\d", "12/34", 2, "1", "12/34", 2, 1},
      // Accepted, but the tail "2/34" no longer fits after "15": it goes.
      {"\\d\\d/\\d\\d", "12/34", 1, "5", "15", 2, 0},
      {"\\d\\d/\\d\\d", "", 0, "12/34", "12/34", 5, 0},
      {"\\d\\d/\\d\\d", "", 0, "1a/", "1", 1, 2},
      {"\\d\\d/\\d\\d", "12/34", 5, "\b\b", "12/", 3, 0},
      // Deleting the separator leaves "34" without a place: it goes too.
      {"\\d\\d/\\d\\d", "12/34", 2, "\x7f", "12", 2, 0},
      {"\\d\\d/\\d\\d", "12/34", 4, "\x7f", "12/3", 4, 0},
      // Backspace over the separator cuts what followed it.
      {"\\d\\d/\\d\\d", "12/34", 3, "\b", "12", 2, 0},
      // Left steps back through the automaton; typing there replays the tail.
      {"\\d\\d/\\d\\d", "12/34", 5,
       "\x01\x01"
       "9",
       "12/9", 4, 0},
      // A second separator before the old one: the old one and what follows go.
      {"\\d\\d/\\d\\d", "12/34", 5,
       "\x01\x01\x01"
       "/",
       "12/", 3, 0},
      {"\\d\\d/\\d\\d", "12/34", 5,
       "\x01\x01\x01\x02"
       "5",
       "12/5", 4, 0},
      {"\\d\\d/\\d\\d", "12/34", 5,
       "\x03"
       "9",
       "9", 1, 0},
      {"\\d\\d/\\d\\d", "12/34", 0, "\x04/", "12/34", 5, 1},
      {"[a-c]+x?", "abc", 1, "x", "ax", 2, 0},
      {"[a-c]+x?", "abc", 1, "b", "abbc", 2, 0},
  });
}

TEST_F(MaskEditModes, RegExprModeFollowsClicksAndSelections) {
  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditRegExprMode>();
  Edit.Mode->CompileMask("\\d\\d/\\d\\d");
  Edit.Show("12/34", 5);
  Edit.Click(1);
  Edit.Press("7");
  EXPECT_EQ(Edit.Text(), "17");

  // A selection from the start replaced by a digit: the rest no longer fits.
  Edit.Show("12/34", 0);
  Edit.SetSelection(0, 2);
  Edit.Press("5");
  EXPECT_EQ(Edit.Text(), "5");
  EXPECT_EQ(Edit.Beeps, 1);

  // A selection replaced by what keeps the rest valid.
  Edit.Show("12/34", 0);
  Edit.SetSelection(3, 2);
  Edit.Press("9");
  EXPECT_EQ(Edit.Text(), "12/9");
  Edit.Press("8");
  EXPECT_EQ(Edit.Text(), "12/98");
  EXPECT_TRUE(Edit.Mode->IsTextComplete(Edit.Text()));

  // A refused character puts the selection back untouched.
  Edit.Show("12/34", 0);
  Edit.SetSelection(0, 2);
  Edit.Press("x");
  EXPECT_EQ(Edit.Text(), "12/34");
  EXPECT_EQ(Edit.SelLength(), 2);
}

TEST_F(MaskEditModes, RegExprModeCompletenessAndErrors) {
  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditRegExprMode>();
  Edit.Mode->CompileMask("\\d\\d/\\d\\d");
  struct {
    const char* Text;
    bool IgnoreBlank;
    bool Complete;
  } Cases[] = {
      {"", false, true},    {"12/34", false, true}, {"12/3", false, false},
      {"12/3", true, true}, {"1a", true, false},    {"12/345", true, false},
  };
  for (const auto& Case : Cases) {
    Edit.IgnoringBlank = Case.IgnoreBlank;
    EXPECT_EQ(Edit.Mode->IsTextComplete(Case.Text), Case.Complete)
        << Case.Text << " " << Case.IgnoreBlank;
  }
  String Result;
  Edit.Mode->FormatWithMask("1x2/3y4", true, Result);
  EXPECT_EQ(Result, "12/34");

  Edit.Caseless = true;
  Edit.Mode->CompileMask("ab");
  Edit.Show("", 0);
  Edit.Press("AB");
  EXPECT_EQ(Edit.Text(), "ab");

  try {
    Edit.Mode->CompileMask("(a|");
    FAIL() << "compiled";
  } catch (const EgwMaskEditError& E) {
    const String Message = E.Message();
    EXPECT_EQ(Message.rfind("Regular expression errors:\r\n", 0), 0u) << Message;
    EXPECT_GT(Message.size(), std::string("Regular expression errors:\r\n").size());
  }
}

// PCRE2 as the oracle: a non-empty text is complete exactly when it is a whole
// match, and the mode takes a typed character exactly when the text before
// the caret and that character begin some match.
TEST_F(MaskEditModes, RegExprModeAgreesWithPcre) {
  using gw_regexpr_oracle::Pcre;
  gw_regexpr_oracle::TPatternMaker Maker(2718);
  std::mt19937 Random(99);
  const char* const Keys[] = {"a", "b", "c", "0", "5", "9", "ж", "x"};
  int Typed = 0;
  int Taken = 0;
  for (int Round = 0; Round < 400; ++Round) {
    const String Pattern = Maker.Alternatives(0);
    TMaskedEditStandIn Edit;
    Edit.Beeping = false;
    Edit.Use<TgwMaskEditRegExprMode>();
    try {
      Edit.Mode->CompileMask(Pattern);
    } catch (const EgwMaskEditError&) {
      continue;
    }
    const Pcre Oracle(Pattern);
    ASSERT_TRUE(Oracle.Valid()) << Pattern;
    for (int I = 0; I < 10; ++I) {
      const String Text = Maker.Text();
      if (Text.empty()) continue;
      ASSERT_EQ(Edit.Mode->IsTextComplete(Text), Oracle.WholeMatch(Text))
          << Pattern << " / " << Text;
    }
    Edit.Show("", 0);
    for (int I = 0; I < 12; ++I) {
      const String Before = Edit.Text();
      const String Key = Keys[Random() % std::size(Keys)];
      Edit.Press(Key);
      const bool Expected = Oracle.PrefixOfMatch(Before + Key);
      ASSERT_EQ(Edit.Text(), Expected ? Before + Key : Before)
          << Pattern << " / " << Before << " + " << Key;
      ++Typed;
      Taken += Expected;
    }
  }
  EXPECT_GT(Taken, 300);
  EXPECT_GT(Typed - Taken, 300);
}

// Random keys and clicks: never a hang, and the shown text always a beginning
// the automaton accepts (for the regular-expression mode) or a text as long
// as the template (for the standard mode).
TEST_F(MaskEditModes, RandomKeysKeepTheTextValid) {
  const char* const Keys[] = {"1", "2", "/", "a", "\b", "\x7f", "\x01", "\x02", "\x03", "\x04"};
  std::mt19937 Random(7);
  const gw_regexpr_oracle::Pcre Oracle("\\d\\d/\\d\\d(/\\d{2,4})?");
  for (int Round = 0; Round < 200; ++Round) {
    TMaskedEditStandIn Plain;
    Plain.Beeping = false;
    Plain.Use<TgwMaskEditRegExprMode>();
    Plain.Mode->CompileMask("\\d\\d/\\d\\d(/\\d{2,4})?");
    Plain.Show("", 0);
    TMaskedEditStandIn Standard;
    Standard.Use<TgwMaskEditStandardMode>();
    Standard.Mode->CompileMask("00/00/0000;1;_");
    Standard.Show("__/__/____", 0);
    TMaskedEditStandIn Extended;
    Extended.Beeping = false;
    Extended.Use<TgwMaskEditRegExprExMode>();
    Extended.Mode->CompileMask("\\d\\d/\\d\\d(/\\d{2,4})?");
    Extended.Show("", 0);
    for (int I = 0; I < 40; ++I) {
      const String Key = Keys[Random() % std::size(Keys)];
      if (Random() % 8 == 0) {
        Plain.Click(static_cast<Integer>(Random() % (Utf8Length(Plain.Text()) + 1)));
        Standard.Click(static_cast<Integer>(Random() % 11));
        Extended.Click(static_cast<Integer>(Random() % (Utf8Length(Extended.Text()) + 1)));
      }
      Plain.Press(Key);
      Standard.Press(Key);
      Extended.Press(Key);
      ASSERT_TRUE(Oracle.PrefixOfMatch(Extended.Text())) << Extended.Text() << " after " << Key;
      ASSERT_TRUE(Oracle.PrefixOfMatch(Plain.Text())) << Plain.Text() << " after " << Key;
      ASSERT_EQ(Standard.Text().size(), 10u) << Standard.Text();
    }
  }
}

TEST_F(MaskEditModes, ExtendedModeTypesForcedCharacters) {
  RunKeyCases<TgwMaskEditRegExprExMode>({
      // The separator comes by itself; Backspace takes it with the digit.
      {"\\d\\d/\\d\\d", "", 0, "12", "12/", 3, 0},
      {"\\d\\d/\\d\\d", "", 0, "12\b", "1", 1, 0},
      {"\\d\\d/\\d\\d", "", 0, "1234", "12/34", 5, 0},
      {"\\d\\d/\\d\\d", "", 0, "12/", "12/", 3, 1},
      // Left steps over the separator and the digit that brought it; Right back.
      {"\\d\\d/\\d\\d", "12/", 3, "\x01", "12/", 1, 0},
      {"\\d\\d/\\d\\d", "12/", 3, "\x01\x02", "12/", 3, 0},
      {"\\d\\d/\\d\\d", "12/34", 5, "\x01\x01\x01\x01", "12/34", 0, 0},
      // Typing inside re-feeds the tail, or drops it when it no longer fits.
      {"\\d\\d/\\d\\d", "12/34", 3,
       "\x7f"
       "9",
       "12/94", 4, 0},
      {"\\d\\d/\\d\\d", "12/34", 1, "5", "15/", 3, 0},
      // Delete takes a character with the forced ones after it.
      {"\\d\\d/\\d\\d", "12/34", 1, "\x7f", "1", 1, 0},
      {"\\d\\d/\\d\\d", "12/34", 4, "\x7f", "12/3", 4, 0},
      // A forced prefix: typed in front of, never deleted, Backspace refused there.
      {"\\(\\d\\d\\)", "", 0, "12", "(12)", 4, 0},
      {"\\(\\d\\d\\)", "(12)", 0, "\x7f", "(12)", 0, 1},
      {"\\(\\d\\d\\)", "(12)", 4, "\b\b\b", "(", 1, 1},
      {"\\(\\d\\d\\)", "(12)", 4, "\x01\x01\x01\x01", "(12)", 0, 0},
      {"\\(\\d\\d\\)", "(12)", 0, "\x02", "(12)", 1, 0},
      {"\\(\\d\\d\\)", "(", 1, "x", "(", 1, 1},
  });
}

TEST_F(MaskEditModes, ExtendedModeMovesAClickOutOfARun) {
  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditRegExprExMode>();
  Edit.Mode->CompileMask("\\d\\d/\\d\\d");
  Edit.Show("12/", 3);
  Edit.Click(2); // between "2" and "/"
  Edit.Press("\x02");
  EXPECT_EQ(Edit.Caret(), 3);
  Edit.Click(2);
  Edit.Press("9");
  EXPECT_EQ(Edit.Text(), "19/");

  // A selection from the start keeps the forced prefix.
  Edit.Mode->CompileMask("\\(\\d\\d\\)");
  Edit.Show("(12)", 0);
  Edit.SetSelection(0, 3);
  Edit.Press("7");
  EXPECT_EQ(Edit.Text(), "(7");
  EXPECT_EQ(Edit.Caret(), 2);
}

TEST_F(MaskEditModes, ExtendedModeCompletenessAndEmptyText) {
  TMaskedEditStandIn Edit;
  Edit.Use<TgwMaskEditRegExprExMode>();
  Edit.Mode->CompileMask("\\(\\d\\d\\)");
  EXPECT_EQ(Edit.Mode->EmptyMaskText(), "(");
  struct {
    const char* Mask;
    const char* Text;
    bool IgnoreBlank;
    bool Complete;
  } Cases[] = {
      {"\\(\\d\\d\\)", "(", false, true},   {"\\(\\d\\d\\)", "", false, false},
      {"\\(\\d\\d\\)", "", true, true},     {"\\(\\d\\d\\)", "(12)", false, true},
      {"\\(\\d\\d\\)", "(1", false, false}, {"\\(\\d\\d\\)", "(1", true, true},
      {"\\d\\d/\\d\\d", "", false, true},   {"\\d\\d/\\d\\d", "12/3", false, false},
  };
  for (const auto& Case : Cases) {
    Edit.Mode->CompileMask(Case.Mask);
    Edit.IgnoringBlank = Case.IgnoreBlank;
    EXPECT_EQ(Edit.Mode->IsTextComplete(Case.Text), Case.Complete)
        << Case.Mask << " " << Case.Text << " " << Case.IgnoreBlank;
  }
  String Result;
  Edit.Mode->CompileMask("\\d\\d/\\d\\d");
  Edit.Mode->FormatWithMask("1x2", true, Result);
  EXPECT_EQ(Result, "12/");
  EXPECT_FALSE(Edit.Mode->PendingEditValue());
}
