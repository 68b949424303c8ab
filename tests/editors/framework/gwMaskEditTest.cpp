// The masked editor driven by real keys, clicks and the clipboard on the
// headless back end, in each mask kind: the shown text, the caret, beeps and
// the value. PCRE2 decides where a regular expression does. Keys in the
// tables: printable characters are typed, \b is Backspace, \x7f Delete,
// \x01 Left, \x02 Right, \x03 Home, \x04 End, \x05 Shift+End.

#include <random>

#include "editors/framework/gwMaskEdit.h"
#include "gwEditTestKinds.h"
#include "gwRegExprOracleSupport.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/Clipbrd.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/editors/gwEditTestFixture.h"

using gw_regexpr_oracle::Pcre;

class gwMaskEditTest : public EditControlTest {
protected:
  TgwMaskEdit* NewMaskEdit(const String& AMask, TgwMaskKind AKind = emkStandard) {
    auto* Edit = NewEdit<TgwMaskEdit>({10, 10, 250, 31});
    Edit->Properties()->SetMaskKind(AKind);
    Edit->Properties()->SetEditMask(AMask);
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  void Keys(const String& AKeys) {
    for (size_t I = 0; I < AKeys.size(); I += Utf8CharLength(AKeys, I)) {
      const char32_t Ch = Utf8DecodeChar(AKeys, I);
      switch (Ch) {
      case U'\b':
        Headless::PressKey(VK_BACK);
        break;
      case U'\x7f':
        Headless::PressKey(VK_DELETE);
        break;
      case U'\x01':
        Headless::PressKey(VK_LEFT);
        break;
      case U'\x02':
        Headless::PressKey(VK_RIGHT);
        break;
      case U'\x03':
        Headless::PressKey(VK_HOME);
        break;
      case U'\x04':
        Headless::PressKey(VK_END);
        break;
      case U'\x05':
        Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_END); });
        break;
      default:
        Headless::TypeText(Utf8EncodeChar(Ch));
      }
    }
    Process();
  }
  // A click just right of the left edge of character AIndex.
  void ClickAt(TgwCustomMaskEdit* Edit, Integer AIndex) {
    auto* Inner = Edit->InnerTextEdit();
    const LRESULT Pos = SendMessage(Inner->Handle(), EM_POSFROMCHAR, WPARAM(AIndex), 0);
    const TPoint P = Inner->ClientToScreen({SHORT(LOWORD(Pos)) + 1, Inner->Height() / 2});
    Headless::Click(P.X, P.Y);
    Process();
  }
  static Integer Caret(TgwCustomMaskEdit* Edit) { return Edit->InnerTextEdit()->CaretPosition(); }
  static Integer SelStart(TgwCustomMaskEdit* Edit) { return Edit->InnerTextEdit()->SelStart(); }
  static size_t BeepCount() { return Headless::Beeps().size(); }
  // Leaves the editor (validating it); the error texts reported meanwhile.
  std::vector<String> Leave() {
    Application->ClearReportedExceptions();
    NewOther()->SetFocus();
    Process();
    return Reported();
  }
};

struct TTypingCase {
  const char* Mask;
  TgwMaskKind Kind;
  const char* Keys;
  const char* Shown;
  Integer Caret; // the selection start in the standard kind
  size_t Beeps;
};

TEST_F(gwMaskEditTest, KeysInEachKindGiveTheShownTextAndCaret) {
  const TTypingCase Cases[] = {
      // The standard kind overwrites, stepping over the literal.
      {"00-00", emkStandard, "1234", "12-34", 5, 0},
      {"00-00", emkStandard, "12\b", "1_-__", 1, 0},
      // Backspace after the literal blanks the digit before it.
      {"00-00", emkStandard, "123\b\b", "1_-__", 1, 0},
      // Right steps over the literal; Delete blanks the digit after it.
      {"00-00", emkStandard, "1234\x03\x02\x02\x7f", "12-_4", 3, 0},
      {"00-00", emkStandard, "1234\x03\x7f", "_2-34", 0, 0},
      // Delete over a selection across the literal keeps the literal.
      {"00-00", emkStandard, "1234\x03\x02\x05\x7f", "1_-__", 1, 0},
      // A letter in a digit place is refused.
      {"00-00", emkStandard, "a1", "1_-__", 1, 0},
      // The plain expression: a refused character beeps and is dropped.
      {"\\d\\d/\\d\\d", emkRegExpr, "1a2/3", "12/3", 4, 1},
      {"\\d\\d/\\d\\d", emkRegExpr,
       "12/34\x03\x02\x02"
       "5",
       "12/34", 2, 1},
      {"\\d\\d/\\d\\d", emkRegExpr,
       "12/34\x03\x02\x02"
       "1",
       "12/34", 2, 1},
      // An accepted character drops the tail that no longer fits.
      {"(\\d\\d|x)/\\d", emkRegExpr, "12/3\x03x", "x", 1, 0},
      {"\\d+(/\\d\\d)?", emkRegExpr,
       "12/34\x03\x02"
       "5",
       "152/34", 2, 0},
      // The extended kind types the forced separators by itself.
      {"\\d\\d/\\d\\d", emkRegExprEx, "1234", "12/34", 5, 0},
      {"\\d\\d/\\d\\d", emkRegExprEx, "123\b", "12/", 3, 0},
      {"\\d\\d/\\d\\d", emkRegExprEx, "123\b\b", "1", 1, 0},
      {"\\d\\d/\\d\\d", emkRegExprEx, "1234\x01\x01", "12/34", 3, 0},
      {"\\d\\d/\\d\\d", emkRegExprEx, "1234\x03\x02\x02", "12/34", 3, 0},
      {"\\d\\d/\\d\\d", emkRegExprEx, "1234\x03\x02\x7f", "1", 1, 0},
      // A forced prefix: Delete at 0 before it is refused.
      {"ID-\\d\\d", emkRegExprEx, "12\x03\x7f", "ID-12", 0, 1},
      {"ID-\\d\\d", emkRegExprEx, "7", "ID-7", 4, 0},
  };
  for (const TTypingCase& C : Cases) {
    SCOPED_TRACE(String(C.Mask) + " / " + C.Keys);
    auto* Edit = NewMaskEdit(C.Mask, C.Kind);
    const size_t BeepsBefore = BeepCount();
    Edit->Properties()->SetBeepOnError(true);
    Keys(C.Keys);
    EXPECT_EQ(Edit->InnerTextEdit()->Text(), C.Shown);
    EXPECT_EQ(C.Kind == emkStandard ? SelStart(Edit) : Caret(Edit), C.Caret);
    EXPECT_EQ(BeepCount() - BeepsBefore, C.Beeps);
    delete Edit;
  }
}

TEST_F(gwMaskEditTest, ClicksPlaceTheCaretForTheMode) {
  // Standard: a click selects the character it lands on, and typing
  // overwrites it.
  auto* Edit = NewMaskEdit("00-00");
  Keys("1234");
  ClickAt(Edit, 3);
  EXPECT_EQ(SelStart(Edit), 3);
  EXPECT_EQ(Edit->InnerTextEdit()->SelLength(), 1);
  Keys("9");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12-94");
  delete Edit;

  // Extended: a click between runs is taken as it stands; typing there
  // replaces what follows when it no longer fits.
  // A NUL is no character a position takes: the shown text goes on past it.
  Edit = NewMaskEdit("cccccccccc;1;_");
  Clipboard()->SetAsText(String("a\0ba\0ba\0b", 9));
  PressWith(VK_CONTROL, 'V');
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "ababab____");
  delete Edit;

  Edit = NewMaskEdit("\\d\\d/\\d\\d", emkRegExprEx);
  Keys("1234");
  ClickAt(Edit, 1);
  Keys("\x7f");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "1");
  Keys("5");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "15/");
  delete Edit;

  // Plain: a click before the separator; a digit there does not fit and
  // is refused with a beep.
  Edit = NewMaskEdit("\\d\\d/\\d\\d", emkRegExpr);
  Edit->Properties()->SetBeepOnError(true);
  Keys("12/34");
  ClickAt(Edit, 2);
  size_t Beeps = BeepCount();
  Keys("1");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12/34");
  EXPECT_EQ(BeepCount() - Beeps, 1u);
  // A value and a caret set by code are read again before the next key.
  Edit->SetEditValue(String("56/78"));
  Edit->SelectRange(2, 0);
  Process();
  Beeps = BeepCount();
  Keys("1");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "56/78");
  EXPECT_EQ(BeepCount() - Beeps, 1u);
  Edit->SelectRange(5, 0);
  Keys("\b9");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "56/79");
  delete Edit;
}

// The extended mode re-reads only where the text changed since its last
// key: a value written meanwhile, or a case rule changed, is read afresh.
TEST_F(gwMaskEditTest, ExtendedModeRereadsATextChangedMeanwhile) {
  auto* Edit = NewMaskEdit("\\d\\d/\\d\\d", emkRegExprEx);
  Keys("123");
  Edit->SetEditValue(String("45/6"));
  Process();
  Keys("\x04"
       "7");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "45/67");
  Keys("\b\b\b"
       "9");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "49/");
  delete Edit;

  Edit = NewMaskEdit("(ab|cd)\\d", emkRegExprEx);
  Edit->Properties()->SetCaseInsensitive(false);
  Keys("A");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "");
  Edit->Properties()->SetCaseInsensitive(true);
  Keys("A");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "ab");
  delete Edit;
}

TEST_F(gwMaskEditTest, PasteLaysTheClipboardOverTheMask) {
  auto* Edit = NewMaskEdit("00-00");
  Clipboard()->SetAsText("123");
  PressWith(VK_CONTROL, 'V');
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12-3_");
  delete Edit;

  Edit = NewMaskEdit("\\d\\d/\\d\\d", emkRegExprEx);
  Clipboard()->SetAsText("12");
  PressWith(VK_CONTROL, 'V');
  Keys("3");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12/3");
  delete Edit;
}

TEST_F(gwMaskEditTest, ValueAndValidationOfAnEntry) {
  struct Case {
    const char* Mask;
    TgwMaskKind Kind;
    bool IgnoreBlank;
    const char* Keys;
    const char* Value; // nullptr: validation fails
  };
  const Case Cases[] = {
      {"00-00", emkStandard, false, "1234", "12-34"},
      {"00-00;0;_", emkStandard, false, "1234", "1234"},
      // A mask that does not save its literals leaves them out of the value.
      {"00-00;0", emkStandard, false, "1234", "1234"},
      {"\\(000\\)000-0000;0;_", emkStandard, false, "5551234567", "5551234567"},
      {"\\(000\\)000-0000;1;_", emkStandard, false, "5551234567", "(555)123-4567"},
      {"00-00", emkStandard, false, "12", nullptr},
      // With IgnoreMaskBlank an untouched template is complete, a half
      // filled one is not.
      {"00-00", emkStandard, true, "1\b", "  -  "},
      {"00-00", emkStandard, true, "12", nullptr},
      {"\\d\\d/\\d\\d", emkRegExprEx, false, "1234", "12/34"},
      {"\\d\\d/\\d\\d", emkRegExprEx, false, "12", nullptr},
      {"\\d\\d/\\d\\d", emkRegExpr, false, "12/34", "12/34"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(String(C.Mask) + " / " + C.Keys);
    auto* Edit = NewMaskEdit(C.Mask, C.Kind);
    Edit->Properties()->SetIgnoreMaskBlank(C.IgnoreBlank);
    Keys(C.Keys);
    const std::vector<String> Errors = Leave();
    if (C.Value) {
      EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors[0]);
      EXPECT_EQ(VarToStr(Edit->EditValue()), C.Value);
    } else {
      ASSERT_EQ(Errors.size(), 1u);
      EXPECT_NE(Errors[0].find("The edit value is invalid"), String::npos) << Errors[0];
    }
    Process();
    delete Edit;
  }
}

// A mask that does not save its literals leaves them out of the value,
// whether Enter takes it or a cell's host.
TEST_F(gwMaskEditTest, UnsavedLiteralsStayOutOfTheValue) {
  const struct {
    const char* Mask;
    const char* Keys;
    const char* Value;
  } Cases[] = {{"00-00;0", "1234", "1234"},
               {"\\(000\\)000-0000;0;_", "5551234567", "5551234567"},
               {"\\(000\\)000-0000;1;_", "5551234567", "(555)123-4567"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Mask);
    auto* Edit = NewMaskEdit(C.Mask);
    Keys(C.Keys);
    Press(VK_RETURN);
    EXPECT_EQ(VarToStr(Edit->EditValue()), C.Value);
    delete Edit;

    TTestInplaceHost* Host = NewHost();
    auto* Column =
        static_cast<TgwMaskEditProperties*>(Host->AddColumn(TgwMaskEditProperties::StaticClass()));
    Column->SetEditMask(C.Mask);
    Host->SetValue(0, 0, String());
    ASSERT_NE(Host->EditWithKey(0, 0, TKeyChar(C.Keys[0])), nullptr);
    Process();
    Keys(C.Keys + 1);
    ASSERT_TRUE(Host->HideEditor());
    EXPECT_EQ(VarToStr(Host->Value(0, 0)), C.Value);
    delete Host;
  }
}

// PCRE2 decides: a text is complete exactly when an anchored whole match
// succeeds, and the plain mode takes a typed character exactly when the
// head plus that character begins a match.
TEST_F(gwMaskEditTest, PlainExpressionModeAgreesWithPcre) {
  const char* const Patterns[] = {"\\d\\d/\\d\\d", "a(bc)*d?", "[0-5]{2}x|ж+", "(ab|a)c?\\d"};
  const char* const Alphabet[] = {"a", "b", "c", "d", "x", "ж", "0", "5", "9", "/"};
  std::mt19937 Random(37);
  for (const char* Pattern : Patterns) {
    SCOPED_TRACE(Pattern);
    const Pcre Oracle(Pattern);
    ASSERT_TRUE(Oracle.Valid());
    for (int Round = 0; Round < 6; ++Round) {
      auto* Edit = NewMaskEdit(Pattern, emkRegExpr);
      Edit->Properties()->SetCaseInsensitive(false);
      String Head;
      for (int Key = 0; Key < 8; ++Key) {
        const String Typed = Alphabet[Random() % std::size(Alphabet)];
        const bool Takes = Oracle.PrefixOfMatch(Head + Typed);
        Keys(Typed);
        if (Takes) Head += Typed;
        ASSERT_EQ(Edit->InnerTextEdit()->Text(), Head) << "typed " << Typed;
      }
      // An empty text counts as complete.
      const bool Complete = Head.empty() || Oracle.WholeMatch(Head);
      EXPECT_EQ(Leave().empty(), Complete) << Head;
      Process();
      delete Edit;
    }
  }
}

TEST_F(gwMaskEditTest, RandomKeysAndClicksKeepAnAcceptedBeginning) {
  const char* const Patterns[] = {"\\d\\d/\\d\\d", "\\d+(-\\d\\d)?", "(ab|cd)-\\d{2}"};
  const char* const KeySet[] = {"1", "2",  "a",    "b",    "c",    "d",    "-",
                                "/", "\b", "\x7f", "\x01", "\x02", "\x03", "\x04"};
  std::mt19937 Random(3737);
  for (TgwMaskKind Kind : {emkRegExpr, emkRegExprEx}) {
    for (const char* Pattern : Patterns) {
      SCOPED_TRACE(String(Pattern) + (Kind == emkRegExpr ? " plain" : " extended"));
      const Pcre Oracle(Pattern);
      auto* Edit = NewMaskEdit(Pattern, Kind);
      for (int Step = 0; Step < 60; ++Step) {
        if (Random() % 5 == 0) {
          const Integer Length = static_cast<Integer>(Utf8Length(Edit->InnerTextEdit()->Text()));
          ClickAt(Edit, static_cast<Integer>(Random() % (Length + 1)));
        } else
          Keys(KeySet[Random() % std::size(KeySet)]);
        ASSERT_TRUE(Oracle.PrefixOfMatch(Edit->InnerTextEdit()->Text()))
            << Edit->InnerTextEdit()->Text();
      }
      delete Edit;
    }
  }
}

TEST_F(gwMaskEditTest, BlankMaskBehavesAsNoMask) {
  auto* Edit = NewMaskEdit("   ");
  EXPECT_FALSE(Edit->Properties()->HasMask());
  Edit->Properties()->LookupItems()->Add("Apple");
  Keys("a");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "Apple");
  Edit->Properties()->SetMaxLength(3);
  EXPECT_EQ(Edit->Properties()->MaxLength(), 3);
  EXPECT_EQ(Edit->Properties()->DisplayFormatFlags(), 1);
  delete Edit;
}

TEST_F(gwMaskEditTest, PropertiesRulesOfTheMask) {
  TgwMaskEditProperties P(nullptr);
  // A bad expression raises and keeps the old mask and mode.
  P.SetMaskKind(emkRegExpr);
  P.SetEditMask("\\d+");
  try {
    P.SetEditMask("(\\d");
    FAIL() << "no error";
  } catch (const EgwMaskEditError& E) {
    EXPECT_EQ(String(E.Message()).rfind("Regular expression errors:", 0), 0u) << E.Message();
  }
  EXPECT_EQ(P.EditMask(), "\\d+");
  EXPECT_EQ(P.MaskKind(), emkRegExpr);
  // Control characters are no blanks: such a mask is compiled, and refused
  // the same way.
  for (const char* Mask : {"\x01", "\x0b", " \x1f "}) {
    SCOPED_TRACE(Mask);
    EXPECT_THROW(P.SetEditMask(Mask), EgwMaskEditError);
    EXPECT_EQ(P.EditMask(), "\\d+");
  }

  // Upper case forces CaseInsensitive until the case is normal again.
  P.SetCaseInsensitive(false);
  EXPECT_FALSE(P.CaseInsensitive());
  P.SetCharCase(ecUpperCase);
  EXPECT_TRUE(P.CaseInsensitive());
  P.SetCaseInsensitive(false);
  EXPECT_TRUE(P.CaseInsensitive());
  P.SetCharCase(ecNormal);
  P.SetCaseInsensitive(false);
  EXPECT_FALSE(P.CaseInsensitive());

  // MaxLength reads 0 with a mask, and display formats do not apply.
  P.SetMaxLength(7);
  EXPECT_EQ(P.MaxLength(), 0);
  EXPECT_EQ(P.DisplayFormatFlags(), 0);
  EXPECT_TRUE(P.ValidateOnEnter());

  // The value 12 shown unfocused under a mask that drops its literal.
  struct Case {
    bool ShowAll;
    const char* Display;
  };
  for (const Case& C : {Case{false, "12    "}, Case{true, "12_-___"}}) {
    TgwMaskEditProperties S(nullptr);
    S.SetEditMask("000-000;0;_");
    S.SetAlwaysShowBlanksAndLiterals(C.ShowAll);
    Variant Display;
    S.ConvertToDisplayValue(String("12"), Display, false);
    EXPECT_EQ(VarToStr(Display), C.Display) << C.ShowAll;
  }
}

TEST_F(gwMaskEditTest, UnfocusedEditorShowsTheValueTextOrTheTemplate) {
  for (bool ShowAll : {false, true}) {
    auto* Edit = NewEdit<TgwMaskEdit>({10, 10, 250, 31});
    Edit->Properties()->SetEditMask("000-000;0;_");
    Edit->Properties()->SetAlwaysShowBlanksAndLiterals(ShowAll);
    Edit->SetEditValue(String("12"));
    Process();
    EXPECT_EQ(Edit->InnerTextEdit()->Text(), ShowAll ? "12_-___" : "12    ");
    // Focused, the template shows with its blanks and literal.
    Edit->SetFocus();
    Process();
    EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12_-___");
    delete Edit;
  }
}

TEST_F(gwMaskEditTest, BlankStandardMaskTakesTheFieldsMask) {
  TgwMaskEditProperties P(nullptr);
  TTestValuesProvider Provider(nullptr);
  Provider.EditMask = "00-00";
  gwAttachValuesProvider(&P, &Provider);
  Integer Changes = 0;
  THandler<void(TObject*)> Count{[&](TObject*) { ++Changes; }};
  P.SetOnPropertiesChanged(Count.Event<TNotifyEvent>());
  EXPECT_EQ(P.EditMask(), "00-00");
  EXPECT_TRUE(P.HasMask());
  // The same text again is stored without a change; another one changes.
  P.SetEditMask("00-00");
  EXPECT_EQ(Changes, 0);
  P.SetEditMask("000");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(P.EditMask(), "000");
  // An expression kind never falls back to the field's mask.
  P.SetEditMask("");
  P.SetMaskKind(emkRegExpr);
  EXPECT_EQ(P.EditMask(), "");
  gwAttachValuesProvider(&P, nullptr);
}

// In a host's cell: the first key activates the editor and goes through
// the mask; leaving posts the masked value.
TEST_F(gwMaskEditTest, InplaceEditorTypesThroughTheMaskAndPosts) {
  TTestInplaceHost* Host = NewHost();
  auto* Column =
      static_cast<TgwMaskEditProperties*>(Host->AddColumn(TgwMaskEditProperties::StaticClass()));
  Column->SetEditMask("00-00");
  Host->SetValue(0, 0, String());
  auto* Edit = dynamic_cast<TgwMaskEdit*>(Host->EditWithKey(0, 0, U'1'));
  ASSERT_NE(Edit, nullptr);
  Process();
  // The inner edit paints again once the activating key is in.
  TgwCustomInnerTextEdit* Inner = Edit->InnerTextEdit();
  const auto Ink = [&] {
    const COLORREF Ground = Headless::ClientPixel(Inner->Handle(), Inner->ClientWidth() - 1, 0);
    Integer N = 0;
    for (Integer Y = 0; Y < Inner->ClientHeight(); ++Y)
      for (Integer X = 0; X < Inner->ClientWidth(); ++X)
        N += Headless::ClientPixel(Inner->Handle(), X, Y) != Ground;
    return N;
  };
  const Integer AfterKey = Ink();
  EXPECT_GT(AfterKey, 0);
  Keys("234");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12-34");
  EXPECT_GT(Ink(), AfterKey);
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "12-34");
}

TEST_F(gwMaskEditTest, EditorKeepsItsModeThroughPropertyChanges) {
  auto* Edit = NewMaskEdit("\\d\\d", emkRegExpr);
  EXPECT_THROW(Edit->Properties()->SetEditMask("[1"), EgwMaskEditError);
  EXPECT_THROW(Edit->Properties()->SetEditMask("\x01"), EgwMaskEditError);
  EXPECT_EQ(Edit->MaskMode()->ModeMaskKind(), emkRegExpr);
  EXPECT_EQ(Edit->MaskMode()->MaskText(), "\\d\\d");
  Keys("1x2");
  EXPECT_EQ(Edit->InnerTextEdit()->Text(), "12");
  // Switching to the standard kind keeps the text of the mask.
  Edit->Properties()->SetMaskKind(emkStandard);
  EXPECT_EQ(Edit->MaskMode()->ModeMaskKind(), emkStandard);
  EXPECT_EQ(Edit->Properties()->EditMask(), "\\d\\d");
  delete Edit;
}

TEST_F(gwMaskEditTest, UnitRegistersMaskEditAndItsFilterHelper) {
  TUnitList Units{gwTextEditUnit(), gwMaskEditUnit()};
  Units.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwMaskEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "MaskEdit|Represents a generic masked edit control.");
  const TgwFilterEditHelperClass Helper = gwFilterEditHelper<TgwFilterMaskEditHelper>();
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TgwMaskEditProperties::StaticClass()),
            Helper);
  EXPECT_EQ(static_cast<const TgwFilterMaskEditHelper*>(Helper)->GetValueEditClass(),
            TClassOf<TgwCustomEdit>(TgwMaskEdit::StaticClass()));

  // Operators: like only without a mask; ranges and lists when allowed.
  TgwMaskEditProperties Masked(nullptr), Plain(nullptr);
  Masked.SetEditMask("00-00");
  TgwFilterControlOperators Ops;
  Helper->CollectAllowedOperators(&Masked, nullptr, false, Ops);
  EXPECT_TRUE(Ops.Contains(fcopEqual) && Ops.Contains(fcopNotBlank));
  EXPECT_FALSE(Ops.Contains(fcopLike) || Ops.Contains(fcopBetween));
  Helper->CollectAllowedOperators(&Masked, nullptr, true, Ops);
  EXPECT_TRUE(Ops.Contains(fcopBetween) && Ops.Contains(fcopNotInList));

  // A plain expression becomes the extended one in a value editor.
  TgwMaskEditProperties Item(nullptr), Value(nullptr);
  Item.SetMaskKind(emkRegExpr);
  Item.SetEditMask("\\d\\d/\\d\\d");
  Helper->AdjustValueEditProperties(&Value, &Item, false);
  EXPECT_EQ(Value.MaskKind(), emkRegExprEx);
  EXPECT_FALSE(Value.AutoSelect());
  Units.Finalize();
}
