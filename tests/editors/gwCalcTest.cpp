// The calculator and the calculator editor: key sequences against bc's
// vectors in the editor's popup, the edge cases of the arithmetic, the
// keyboard and the mouse, and the editor's typing, formats and closing,
// through real input on the headless back end.

#include "editors/gwCalc.h"

#include <fstream>
#include <map>
#include <sstream>

#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Clipbrd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "tests/editors/gwEditorsTestFixture.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// A stand-alone calculator with a display of its own.
class TTestCalculator : public TgwCustomCalculator {
public:
  using TgwCustomCalculator::TgwCustomCalculator;
  void ReadDisplayText(String& AText) const override { AText = Display; }
  void WriteDisplayText(const String& AText) override { Display = AText; }
  String Display = "0";
};

Extended Number(const String& AText) {
  Extended Value = 0;
  EXPECT_TRUE(TextToFloat(AText, Value)) << AText;
  return Value;
}

} // namespace

class gwCalcTest : public EditorsControlTest {
protected:
  TTestCalculator* NewCalculator() {
    auto* Calc = NewChild<TTestCalculator>(Form, {10, 40, 208, 171});
    Process();
    Calc->SetFocus();
    Process();
    return Calc;
  }
  TgwCalcEdit* NewCalcEdit() {
    auto* Edit = NewEdit<TgwCalcEdit>({10, 10, 170, 31});
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  TgwPopupCalculator* OpenPopup(TgwCalcEdit* Edit) {
    Press(VK_F4);
    EXPECT_TRUE(Edit->PopupOpen());
    return Edit->Calculator();
  }
  // One key of the calculator as the keyboard gives it: a character
  // (released afterwards), or a named key.
  void Tap(const String& AKey) {
    static const std::map<String, std::pair<WORD, WORD>> Named = {
        {"sqrt", {0, '@'}},        {"inv", {0, 'R'}},         {"sign", {0, VK_F9}},
        {"CE", {0, VK_DELETE}},    {"back", {0, VK_BACK}},    {"MS", {VK_CONTROL, 'M'}},
        {"M+", {VK_CONTROL, 'P'}}, {"MR", {VK_CONTROL, 'R'}}, {"MC", {VK_CONTROL, 'L'}}};
    const auto Found = Named.find(AKey);
    if (Found == Named.end() || Found->second.second == '@') {
      Type(Found == Named.end() ? AKey : String("@"));
      Headless::KeyUp(VK_SPACE);
    } else if (Found->second.first) {
      PressWith(Found->second.first, Found->second.second);
    } else {
      Press(Found->second.second);
    }
  }
  void TapAll(const std::vector<String>& AKeys) {
    for (const String& Key : AKeys)
      Tap(Key);
  }
  void ClickKey(TgwCustomCalculator* ACalc, TgwCalcKeyKind AKey) {
    const TRect& R = ACalc->Key(AKey).Bounds;
    const TPoint P = ACalc->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    Headless::Click(P.X, P.Y);
    Process();
  }
};

TEST_F(gwCalcTest, KeySequencesInThePopupFollowBc) {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/calculator.txt"));
  ASSERT_TRUE(File.good());
  TgwCalcEdit* Edit = NewCalcEdit();
  const String Error = "Error";
  std::string Line;
  Integer Checked = 0;
  while (std::getline(File, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    Edit->SetValue(0);
    OpenPopup(Edit);
    std::istringstream Tokens(Line);
    std::string Token;
    std::vector<String> Played;
    while (Tokens >> Token) {
      const size_t Split = Token.find('=', 1);
      const String Key = Token.substr(0, Split), Expected = Token.substr(Split + 1);
      Tap(Key);
      Played.push_back(Key);
      const String Shown = Edit->Text();
      if (Expected == Error || Shown == Error)
        ASSERT_EQ(Shown, Expected) << Line;
      else
        ASSERT_EQ(Number(Shown), Number(Expected))
            << Shown << " after " << Played.size() << " keys of " << Line;
      ++Checked;
    }
    Press(VK_ESCAPE);
    ASSERT_FALSE(Edit->PopupOpen());
  }
  EXPECT_GT(Checked, 1500);
  EXPECT_TRUE(Reported().empty());
}

TEST_F(gwCalcTest, ArithmeticEdgeCases) {
  struct TCase {
    std::vector<String> Keys;
    String Shown;
    bool Beeps = false;
  };
  const TCase Cases[] = {
      {{"1", "+", "2", "="}, "3"},
      {{"1", "+", "2", "=", "="}, "3"},
      {{"5", "*", "="}, "5"},
      {{"2", "+", "*", "3", "="}, "6"},
      {{"50", "+", "10", "%"}, "55"},
      {{"50", "*", "10", "%"}, "5"},
      {{"8", "/", "0", "="}, "Error", true},
      {{"8", "/", "0", "=", "5", "+", "sqrt"}, "Error", true},
      {{"8", "/", "0", "=", "CE", "4"}, "4", true},
      {{"9", "+", "sqrt", "1", "="}, "40"},
      {{"4", "+", "inv", "5"}, "0.255"},
      {{"sign", "3"}, "3"},
      {{"7", "back"}, "0"},
      {{"7", "sign", "back"}, "0"},
      {{"12", "back"}, "1"},
      {{"1", ".", ".", "5"}, "1.5"},
      {{"123456789012345", "6"}, "123456789012345", true},
      {{"12345678901234", "sign", "5", "6"}, "-123456789012345", true},
      {{"0", ".", "1234567890123", "4"}, "0.1234567890123", true},
      {{"2", "sign", "sqrt"}, "Error", true},
      {{"0", "inv"}, "Error", true},
      {{"6", "MS", "CE", "MR", "M+", "MR"}, "12"},
  };
  for (const TCase& C : Cases) {
    TTestCalculator* Calc = NewCalculator();
    const size_t BeepsBefore = Headless::Beeps().size();
    for (const String& Key : C.Keys)
      if (Key.size() > 1 && Key.find_first_not_of("0123456789") == String::npos)
        for (char Digit : Key)
          Tap(String(1, Digit));
      else
        Tap(Key);
    EXPECT_EQ(Calc->Display, C.Shown) << C.Keys.size() << " keys ending " << C.Keys.back();
    // Refused digits and errors beep.
    EXPECT_EQ(Headless::Beeps().size() > BeepsBefore, C.Beeps) << C.Shown;
    delete Calc;
  }
}

TEST_F(gwCalcTest, OnlyTheClearKeysLeaveTheErrorState) {
  TTestCalculator* Calc = NewCalculator();
  TapAll({"8", "/", "0", "="});
  ASSERT_EQ(Calc->EntryState(), cesError);
  for (const char* Key : {"5", "+", "sqrt", "MS", "back", "sign", "."})
    Tap(Key);
  EXPECT_EQ(Calc->Display, "Error");
  EXPECT_EQ(Calc->MemoryValue(), 0);
  Press(VK_ESCAPE); // the C key
  EXPECT_EQ(Calc->Display, "0");
  EXPECT_EQ(Calc->EntryState(), cesAwaitingOperand);
  TapAll({"2", "+", "3", "="});
  EXPECT_EQ(Calc->Display, "5");
}

TEST_F(gwCalcTest, ANonNumberDisplayReadsAsZero) {
  // A lone "-" used to raise a conversion error out of the key handling.
  TTestCalculator* Calc = NewCalculator();
  Calc->Display = "-";
  TapAll({"+", "4", "="});
  EXPECT_EQ(Calc->Display, "4");
  EXPECT_TRUE(Reported().empty());
}

TEST_F(gwCalcTest, MemoryKeysAreGrayedWhileEmptyButCtrlRRecalls) {
  TTestCalculator* Calc = NewCalculator();
  EXPECT_TRUE(Calc->Key(ckMemoryClear).Grayed);
  EXPECT_TRUE(Calc->Key(ckMemoryRecall).Grayed);
  TapAll({"4", "2"});
  ClickKey(Calc, ckMemoryRecall); // grayed: ignored
  EXPECT_EQ(Calc->Display, "42");
  Tap("MR");
  EXPECT_EQ(Calc->Display, "0");
  TapAll({"7", "MS"});
  EXPECT_FALSE(Calc->Key(ckMemoryRecall).Grayed);
  Tap("3");
  ClickKey(Calc, ckMemoryRecall);
  EXPECT_EQ(Calc->Display, "7");
  ClickKey(Calc, ckMemoryClear);
  EXPECT_EQ(Calc->MemoryValue(), 0);
  EXPECT_TRUE(Calc->Key(ckMemoryRecall).Grayed);
  // A layout (any resize) clears the memory and the pending operation.
  TapAll({"5", "MS", "9", "+"});
  Calc->SetBounds(10, 40, 300, 220);
  Process();
  EXPECT_EQ(Calc->MemoryValue(), 0);
  EXPECT_EQ(Calc->PendingOperator(), ckEquals);
  EXPECT_TRUE(Calc->Key(ckMemoryRecall).Grayed);
}

TEST_F(gwCalcTest, MouseClicksRunKeysReleasedOverThem) {
  TTestCalculator* Calc = NewCalculator();
  for (TgwCalcKeyKind Key : {ckDigit7, ckAdd, ckDigit8, ckEquals})
    ClickKey(Calc, Key);
  EXPECT_EQ(Calc->Display, "15");
  // Pressed on 9, released over 6: nothing; the key follows the pointer.
  const TRect Nine = Calc->Key(ckDigit9).Bounds, Six = Calc->Key(ckDigit6).Bounds;
  const TPoint A = Calc->ClientToScreen({Nine.Left + 3, Nine.Top + 3});
  const TPoint B = Calc->ClientToScreen({Six.Left + 3, Six.Top + 3});
  Headless::MoveMouse(A.X, A.Y);
  Headless::PressMouse();
  EXPECT_TRUE(Calc->Key(ckDigit9).Down);
  Headless::MoveMouse(B.X, B.Y);
  EXPECT_FALSE(Calc->Key(ckDigit9).Down);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Calc->Display, "15");
  // The right button runs nothing.
  const TRect& R = Calc->Key(ckDigit5).Bounds;
  const TPoint Five = Calc->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  Headless::Click(Five.X, Five.Y, 1);
  Process();
  EXPECT_EQ(Calc->Display, "15");
}

TEST_F(gwCalcTest, OnlyBackRepeatsWhileItsKeyIsHeld) {
  TTestCalculator* Calc = NewCalculator();
  TapAll({"1", "2", "3", "4"});
  Headless::KeyDown(VK_BACK);
  EXPECT_EQ(Calc->Display, "123");
  EXPECT_TRUE(Calc->Key(ckBack).Down);
  Headless::KeyDown(VK_BACK, true);
  Headless::KeyDown(VK_BACK, true);
  EXPECT_EQ(Calc->Display, "1");
  Headless::KeyUp(VK_BACK);
  EXPECT_FALSE(Calc->Key(ckBack).Down);
  // A held digit enters once.
  Headless::KeyDown('5');
  Headless::KeyDown('5', true);
  Headless::KeyDown('5', true);
  EXPECT_EQ(Calc->Display, "15");
  Headless::KeyUp('5');
  Process();
  EXPECT_EQ(Calc->KeyboardPressedKey(), ckNone);
}

TEST_F(gwCalcTest, TheLayoutFitsTheFontOrTheSize) {
  TTestCalculator* Calc = NewCalculator();
  // Fitted to the size: the button height whose scaled height is nearest.
  struct TFit {
    Integer Width, Height, ButtonHeight, ClientWidth, ClientHeight;
  };
  for (const TFit& F :
       {TFit{198, 131, 23, 202, 133}, TFit{100, 60, 22, 196, 128}, TFit{400, 300, 46, 406, 266}}) {
    Calc->SetBounds(10, 40, F.Width, F.Height);
    Process();
    EXPECT_EQ(Calc->ButtonHeight(), F.ButtonHeight) << F.Width;
    EXPECT_EQ(Calc->ClientWidth(), F.ClientWidth) << F.Width;
    EXPECT_EQ(Calc->ClientHeight(), F.ClientHeight) << F.Width;
  }
  // The keys: the memory column apart by 4 pixels, the wide keys right-aligned.
  const Integer G = Calc->Gap(), W = Calc->ButtonWidth();
  EXPECT_EQ(Calc->Key(ckMemoryClear).Bounds.Left, G);
  EXPECT_EQ(Calc->Key(ckDigit7).Bounds.Left, W + 3 * G + 4);
  EXPECT_EQ(Calc->Key(ckClear).Bounds.Right, Calc->Key(ckEquals).Bounds.Right);
  EXPECT_EQ(Calc->Key(ckClearEntry).Bounds.Right, Calc->Key(ckClear).Bounds.Left - G);
  EXPECT_EQ(Calc->Key(ckBack).Bounds.Width(), Calc->WideButtonWidth());
  // Without fitting: twice the height of "Qq" in the font.
  Calc->SetFitFontToSize(false);
  Calc->Font()->SetSize(20);
  Process();
  TgwCanvas* Canvas = Calc->MeasureCanvas();
  Canvas->AssignFont(Calc->Font());
  EXPECT_EQ(Calc->ButtonHeight(), 2 * Canvas->MeasureTextHeight("Qq"));
  EXPECT_FALSE(Calc->ParentFont());
}

// --- The calculator editor --------------------------------------------------------------

TEST_F(gwCalcTest, TypingKeepsTheTextANumber) {
  struct TCase {
    char Decimal;
    String Typed, Text;
  };
  const TCase Cases[] = {{'.', "1.5", "1.5"}, {',', "1.5", "1,5"},    {'.', "1,5", "1.5"},
                         {'.', "-", "-"},     {'.', "--1", "-1"},     {'.', "1a2", "12"},
                         {'.', "1e5", "15"},  {'.', "2.5.1", "2.51"}, {'.', "-+3", "-3"},
                         {'.', "1 2", "12"}};
  for (const TCase& C : Cases) {
    TSavedLocale Saved;
    FormatSettings.DecimalSeparator = C.Decimal;
    FormatSettings.ThousandSeparator = C.Decimal == '.' ? "," : ".";
    TgwCalcEdit* Edit = NewCalcEdit();
    PressWith(VK_CONTROL, 'A');
    Press(VK_DELETE);
    const size_t BeepsBefore = Headless::Beeps().size();
    Type(C.Typed);
    EXPECT_EQ(Edit->Text(), C.Text) << C.Typed;
    EXPECT_EQ(Headless::Beeps().size() - BeepsBefore, C.Typed.size() - C.Text.size()) << C.Typed;
    delete Edit;
  }
}

TEST_F(gwCalcTest, DisplayFormats) {
  TgwCalcEdit* Edit = NewEdit<TgwCalcEdit>({10, 10, 170, 31});
  TgwCalcEditProperties* P = Edit->Properties();
  struct TCase {
    bool Scientific, Thousand;
    Extended Value;
    String Text;
  };
  const TCase Cases[] = {
      {false, false, 1.0L / 3, "0.333333333333333"},
      {true, false, 120000, "1.2E+5"},
      {true, false, 120300, "1.203E+5"},
      {true, false, 7, "7E+0"},
      {false, true, 1234567.25L, "1,234,567.25"},
      {true, true, 1234567.25L, "1.23456725E+6"},
      {false, false, 1e20L, "1E20"},
  };
  for (const TCase& C : Cases) {
    P->SetScientificFormat(C.Scientific);
    P->SetUseThousandSeparator(C.Thousand);
    Edit->SetValue(C.Value);
    EXPECT_EQ(Edit->Text(), C.Text);
    // The text reads back as the same value.
    Variant Back;
    EXPECT_TRUE(P->TextToEditValue(Edit->Text(), Back));
    EXPECT_NEAR(Back.AsDouble(), double(C.Value), 1e-14 * double(C.Value)) << C.Text;
  }
  P->SetPrecision(20);
  EXPECT_EQ(P->Precision(), 15);
  EXPECT_TRUE(P->IsPrecisionStored());
  P->SetPrecision(0);
  EXPECT_EQ(P->Precision(), 0);
  P->SetScientificFormat(false);
  P->SetUseThousandSeparator(false);
  Edit->SetValue(2.0L / 3);
  EXPECT_EQ(Edit->Text(), "0.666666666666667"); // 0 means 15
  P->SetPrecision(4);
  Edit->SetValue(2.0L / 3);
  EXPECT_EQ(Edit->Text(), "0.6667");
  Edit->SetValue(0);
  // The popup calculator computes with the same digits.
  Edit->SetFocus();
  Process();
  OpenPopup(Edit);
  EXPECT_EQ(Edit->Calculator()->Precision(), 4);
  TapAll({"2", "inv"});
  EXPECT_EQ(Edit->Text(), "0.5");
  TapAll({"3", "inv"});
  EXPECT_EQ(Edit->Text(), "0.3333");
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_DOUBLE_EQ(double(Edit->Value()), 0.3333);
}

TEST_F(gwCalcTest, ThePopupWritesTheEditorsTextAtEachKey) {
  TgwCalcEdit* Edit = NewCalcEdit();
  Edit->SetValue(12);
  TgwPopupCalculator* Calc = OpenPopup(Edit);
  EXPECT_EQ(Calc->Parent(), Edit->PopupWindow());
  EXPECT_TRUE(Calc->Focused());
  EXPECT_FALSE(Calc->FitFontToSize());
  EXPECT_EQ(Calc->ClientWidth(), Calc->CalcWidth());
  // The first operand is the editor's text at the opening.
  TapAll({"+", "3"});
  EXPECT_EQ(Edit->Text(), "3");
  EXPECT_TRUE(Edit->IsModified());
  Tap("=");
  EXPECT_EQ(Edit->Text(), "15");
  EXPECT_TRUE(Edit->PopupOpen());
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->CloseUpReason(), gwcuAccept);
  EXPECT_EQ(Edit->Value(), 15);
  // Mouse clicks write through as well.
  OpenPopup(Edit);
  ClickKey(Calc, ckSign);
  EXPECT_EQ(Edit->Text(), "-15");
  Press(VK_RETURN);
  EXPECT_EQ(Edit->Value(), -15);
}

TEST_F(gwCalcTest, ClosingByEachReason) {
  TgwCalcEdit* Edit = NewCalcEdit();
  Edit->SetValue(42);
  struct TClose {
    WORD Modifier, Key;
    TgwCloseUpReason Reason;
    String Text;
  };
  // Esc first works as C, but cancelling gives the text back.
  for (const TClose& C :
       {TClose{0, VK_ESCAPE, gwcuCancel, "42"}, TClose{VK_MENU, VK_DOWN, gwcuToggle, "7"},
        TClose{VK_MENU, VK_UP, gwcuToggle, "7"}, TClose{0, VK_F4, gwcuToggle, "7"},
        TClose{0, VK_RETURN, gwcuAccept, "7"}}) {
    Edit->SetValue(42);
    Edit->MarkValueTaken();
    OpenPopup(Edit);
    Tap("7");
    ASSERT_EQ(Edit->Text(), "7");
    if (C.Modifier)
      PressWith(C.Modifier, C.Key);
    else
      Press(C.Key);
    Process();
    EXPECT_FALSE(Edit->PopupOpen()) << C.Key;
    EXPECT_EQ(Edit->CloseUpReason(), C.Reason) << C.Key;
    EXPECT_EQ(Edit->Text(), C.Text) << C.Key;
    if (C.Reason == gwcuCancel) {
      EXPECT_FALSE(Edit->IsModified());
      EXPECT_EQ(Edit->Value(), 42);
    }
  }
  // QuickClose: the typed "=" computes and closes.
  Edit->Properties()->SetQuickClose(true);
  OpenPopup(Edit);
  TapAll({"+", "1", "="});
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->CloseUpReason(), gwcuAccept);
  EXPECT_EQ(Edit->Text(), "8");
}

TEST_F(gwCalcTest, AnErrorLeftInTheTextBecomesZero) {
  TgwCalcEdit* Edit = NewCalcEdit();
  OpenPopup(Edit);
  TapAll({"8", "/", "0", "="});
  EXPECT_EQ(Edit->Text(), "Error");
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->Text(), "0");
  EXPECT_EQ(Edit->Value(), 0);
  EXPECT_TRUE(Reported().empty());
}

TEST_F(gwCalcTest, AMinusTypedIntoTheEditorThenAnOperator) {
  TgwCalcEdit* Edit = NewCalcEdit();
  PressWith(VK_CONTROL, 'A');
  Type("-");
  ASSERT_EQ(Edit->Text(), "-");
  OpenPopup(Edit);
  TapAll({"+", "5", "="});
  EXPECT_EQ(Edit->Text(), "5");
  EXPECT_TRUE(Reported().empty());
  Press(VK_RETURN);
}

TEST_F(gwCalcTest, ClipboardKeysInThePopup) {
  TgwCalcEdit* Edit = NewCalcEdit();
  OpenPopup(Edit);
  TapAll({"6", "4"});
  PressWith(VK_CONTROL, VK_INSERT);
  EXPECT_EQ(Clipboard()->AsText(), "64");
  Clipboard()->SetAsText(" $1.5 ");
  PressWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Edit->Text(), "1.5");
  Tap("0");
  EXPECT_EQ(Edit->Text(), "1.50"); // a pasted operand takes more digits
  Clipboard()->SetAsText("abc");
  PressWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Edit->Text(), "0");
  Press(VK_ESCAPE);
  // Ctrl+V in the editor pastes through the calculator.
  Clipboard()->SetAsText("2.75");
  PressWith(VK_CONTROL, 'V');
  EXPECT_EQ(Edit->Text(), "2.75");
}

TEST_F(gwCalcTest, AReadOnlyEditorDoesNotDropDown) {
  TgwCalcEdit* Edit = NewCalcEdit();
  Edit->Properties()->SetReadOnly(true);
  Press(VK_F4);
  EXPECT_FALSE(Edit->PopupOpen());
}

TEST_F(gwCalcTest, AnEditorFreedWhileItsPopupIsOpen) {
  TgwCalcEdit* Edit = NewCalcEdit();
  OpenPopup(Edit);
  Tap("5");
  delete Edit;
  Process();
  EXPECT_TRUE(Reported().empty());
}

TEST_F(gwCalcTest, TheUnitRegistersTheKindOnceWithItsFilterHelper) {
  TUnitList Again;
  gwAddEditorsUnits(Again);
  Again.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  Integer Found = 0;
  for (Integer I = 0; I < Kinds->Count(); ++I)
    if (Kinds->TextAt(I).starts_with("CalcEdit|")) ++Found;
  EXPECT_EQ(Found, 1);
  const Integer Index = Kinds->IndexOfClass(TgwCalcEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index),
            "CalcEdit|Represents an edit control with a dropdown calculator window");
  Again.Finalize();
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwCalcEditProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  EXPECT_EQ(Helper, gwFilterEditHelper<TgwFilterCalcEditHelper>());
  EXPECT_EQ(TgwFilterCalcEditHelper().GetValueEditClass(),
            TClassOf<TgwCustomEdit>(TgwCalcEdit::StaticClass()));
  TgwFilterControlOperators Ops;
  Helper->CollectAllowedOperators(nullptr, nullptr, false, Ops);
  EXPECT_EQ(Ops,
            (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopLess, fcopLessEqual,
                                       fcopGreater, fcopGreaterEqual, fcopBlank, fcopNotBlank}));
  TgwCalcEditProperties P(nullptr);
  Helper->AdjustValueEditProperties(&P, nullptr, false);
  EXPECT_TRUE(P.QuickClose());
  // Defaults.
  TgwCalcEditProperties D(nullptr);
  EXPECT_FALSE(D.PopupSizeable());
  EXPECT_FALSE(D.ImmediateDropDown());
  EXPECT_EQ(D.Precision(), 15);
  EXPECT_FALSE(D.IsPrecisionStored());
  EXPECT_TRUE(D.BeepOnError());
  // Assign copies the precision only where the source assigned it.
  D.SetPrecision(7);
  D.Assign(&P);
  EXPECT_FALSE(D.IsPrecisionStored());
  EXPECT_TRUE(D.QuickClose());
  P.SetPrecision(9);
  D.Assign(&P);
  EXPECT_EQ(D.Precision(), 9);
}
