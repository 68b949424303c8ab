// The spin editor: its step arithmetic against 128-bit reference sums, its
// rounding and text reading against Free Pascal's vectors, and the editor
// driven by real keys, wheel and mouse on the headless back end, with the
// settings of the calculators' number rows.

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "core/gwControls.h"
#include "core/gwDWMApi.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwSpinEdit.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "platform/themes/SystemLibraries.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/core/gwTestSkinPainter.h"
#include "tests/support/editors/gwEditTestFixture.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

constexpr Int64 IntMin = std::numeric_limits<Int64>::min();
constexpr Int64 IntMax = std::numeric_limits<Int64>::max();

// The step as the rules say, in 128 bits: inside stays V + S; outside, mode
// 0 refuses, 1 lands on the nearer limit, 2 goes round the span.
bool ReferenceStep(Int64 V, Int64 S, Int64 Lo, Int64 Hi, Integer Mode, __int128& Out) {
  const __int128 Sum = static_cast<__int128>(V) + S;
  if (Sum >= Lo && Sum <= Hi) {
    Out = Sum;
    return true;
  }
  if (Mode == 0) return false;
  if (Mode == 1) {
    Out = Sum < Lo ? Lo : Hi;
    return true;
  }
  const __int128 Span = static_cast<__int128>(Hi) - Lo + 1;
  // The single wrap of the rules, for steps no larger than the span.
  if ((S >= 0 ? static_cast<__int128>(S) : -static_cast<__int128>(S)) <= Span) {
    Out = Sum < Lo ? Sum + Span : Sum - Span;
    return true;
  }
  __int128 Offset = (Sum - Lo) % Span;
  if (Offset < 0) Offset += Span;
  Out = Lo + Offset;
  return true;
}

Int64 RandomInt64(std::mt19937_64& Rng) {
  switch (Rng() % 6) {
  case 0:
    return IntMin + Int64(Rng() % 4);
  case 1:
    return IntMax - Int64(Rng() % 4);
  case 2:
    return Int64(Rng() % 200) - 100;
  default:
    return static_cast<Int64>(Rng());
  }
}

// A bound data field as the dataset provider will report it: an integer,
// required or not.
class TIntegerFieldProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TIntegerFieldProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  bool IsDataAware() override { return true; }
  bool IsFloatValue() override { return false; }
  bool IsFieldRequired() override { return Required; }
  bool Required = false;
};

struct TVectorLine {
  String Tag;
  std::vector<String> Fields;
};

std::vector<TVectorLine> ReadVectors() {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/spinedit.txt"));
  std::vector<TVectorLine> Lines;
  std::string Line;
  while (std::getline(File, Line)) {
    TVectorLine L;
    std::istringstream In(Line);
    std::string Word;
    In >> Word;
    L.Tag = Word;
    while (In >> std::ws && !In.eof()) {
      if (In.peek() == '"') {
        In.get();
        std::string Quoted;
        std::getline(In, Quoted, '"');
        L.Fields.push_back(Quoted);
      } else {
        In >> Word;
        L.Fields.push_back(Word);
      }
    }
    Lines.push_back(L);
  }
  return Lines;
}

} // namespace

GW_DEFINE_CLASS(TIntegerFieldProvider) {}

// --- Arithmetic --------------------------------------------------------------------------

TEST(gwSpinArithmeticTest, ApplyStepMatchesTheReferenceAndStaysInside) {
  std::mt19937_64 Rng(20261212);
  for (Integer I = 0; I < 200000; ++I) {
    Int64 Lo = RandomInt64(Rng), Hi = RandomInt64(Rng);
    if (Lo > Hi) std::swap(Lo, Hi);
    const Int64 V = std::clamp(RandomInt64(Rng), Lo, Hi);
    const Int64 S = RandomInt64(Rng);
    const auto Mode = TgwSpinBoundMode(Rng() % 3);
    __int128 Want = 0;
    Int64 Got = 0;
    const bool WantOk = ReferenceStep(V, S, Lo, Hi, Mode, Want);
    ASSERT_EQ(gwSpinApplyStep(V, S, Lo, Hi, Mode, Got), WantOk) << V << " " << S << " " << Mode;
    if (!WantOk) continue;
    ASSERT_EQ(static_cast<__int128>(Got), Want) << V << " " << S << " " << Lo << " " << Hi;
    ASSERT_TRUE(Got >= Lo && Got <= Hi);
  }
}

TEST(gwSpinArithmeticTest, LimitDistanceIsExactOrTheExtreme) {
  std::mt19937_64 Rng(7);
  for (Integer I = 0; I < 100000; ++I) {
    const Int64 Limit = RandomInt64(Rng), V = RandomInt64(Rng);
    const __int128 Exact = static_cast<__int128>(Limit) - V;
    const bool Fits = Exact >= IntMin && Exact <= IntMax;
    ASSERT_EQ(gwSpinLimitDistance(Limit, V, IntMax), Fits ? Int64(Exact) : IntMax);
  }
}

TEST(gwSpinArithmeticTest, CircularStepsWrapInsideTheLimits) {
  struct Case {
    Int64 V, S, Want;
  };
  // Limits 0 and 59: a step larger than the span still ends inside.
  for (const Case& C : {Case{59, 1, 0}, Case{0, -1, 59}, Case{55, 10, 5}, Case{55, 100, 35},
                        Case{3, -100, 23}, Case{0, 600, 0}}) {
    Int64 Got = -1;
    ASSERT_TRUE(gwSpinApplyStep(C.V, C.S, 0, 59, sbmWrap, Got));
    EXPECT_EQ(Got, C.Want) << C.V << " + " << C.S;
    Double Float = -1;
    ASSERT_TRUE(gwSpinApplyStep(Double(C.V), Double(C.S), 0.0, 59.0, sbmWrap, Float));
    EXPECT_EQ(Float, Double(C.Want)) << C.V << " + " << C.S;
  }
  Int64 Got = 0;
  EXPECT_FALSE(gwSpinApplyStep(58, 5, 0, 59, sbmRefuse, Got));
  EXPECT_TRUE(gwSpinApplyStep(IntMax, IntMax, IntMin, IntMax, sbmWrap, Got));
  EXPECT_EQ(Got, -2);
  Double F = 0;
  EXPECT_TRUE(gwSpinApplyStep(1e308, 1e308, -1.7e308, 1.7e308, sbmClamp, F));
  EXPECT_EQ(F, 1.7e308);
}

// --- Free Pascal's vectors ---------------------------------------------------------------

class gwSpinVectorsTest : public ::testing::Test {
protected:
  void TearDown() override { FormatSettings = Saved; }
  TFormatSettings Saved = FormatSettings;
};

TEST_F(gwSpinVectorsTest, TextIsReadAsFreePascalReadsIt) {
  FormatSettings.ThousandSeparator = "";
  Integer Count = 0;
  for (const TVectorLine& L : ReadVectors()) {
    Variant V;
    if (L.Tag == "int") {
      ++Count;
      const bool Ok = gwSpinParseText(L.Fields[0], vtInt, V);
      EXPECT_EQ(Ok, L.Fields[1] == "1") << L.Fields[0];
      if (Ok) {
        EXPECT_EQ(V.AsInt64(), std::stoll(L.Fields[2])) << L.Fields[0];
      }
    } else if (L.Tag == "float") {
      ++Count;
      FormatSettings.DecimalSeparator = L.Fields[0][0];
      const bool Ok = gwSpinParseText(L.Fields[1], vtFloat, V);
      EXPECT_EQ(Ok, L.Fields[2] == "1") << L.Fields[0] << " " << L.Fields[1];
      if (!Ok) continue;
      const Double D = V.AsDouble();
      UInt64 Bits = 0;
      std::memcpy(&Bits, &D, sizeof Bits);
      EXPECT_EQ(Bits, std::stoull(L.Fields[3], nullptr, 16)) << L.Fields[1];
    }
  }
  EXPECT_EQ(Count, 18 + 2 * 19);
}

// --- The editor --------------------------------------------------------------------------

class gwSpinEditTest : public EditControlTest {
protected:
  // The arrows are filled with the paint utilities' brushes.
  void SetUp() override {
    EditControlTest::SetUp();
    PaintUnits.Initialize();
  }
  void TearDown() override {
    EditControlTest::TearDown();
    PaintUnits.Finalize();
    FormatSettings = Saved;
  }
  TgwSpinEdit* NewSpin(std::function<void(TgwSpinEditProperties*)> ASetUp = {}) {
    auto* Edit = NewEdit<TgwSpinEdit>({10, 10, 160, 31});
    if (ASetUp) ASetUp(Edit->Properties());
    Process();
    return Edit;
  }
  void Focus(TgwSpinEdit* Edit) {
    Edit->SetFocus();
    Process();
  }
  // Selects the whole text and types AText over it.
  void TypeOver(TgwSpinEdit* Edit, const String& AText) {
    Focus(Edit);
    Edit->SelectRange(0, 1000);
    Type(AText);
  }
  std::vector<String> Leave() {
    Application->ClearReportedExceptions();
    NewOther()->SetFocus();
    Process();
    return Reported();
  }
  static TgwSpinEditViewInfo* Info(TgwSpinEdit* Edit) {
    return static_cast<TgwSpinEditViewInfo*>(Edit->EditViewInfo());
  }
  static TRect ButtonOfKind(TgwSpinEdit* Edit, Integer AKind) {
    TgwSpinEditViewInfo* V = Info(Edit);
    for (Integer I = 0; I < V->ButtonCount(); ++I)
      if (V->Button(I)->Index == AKind) return V->Button(I)->Bounds;
    return {};
  }
  TPoint ScreenCenter(TgwSpinEdit* Edit, const TRect& R) {
    return Edit->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  void Hover(TgwSpinEdit* Edit, Integer AKind) {
    const TPoint P = ScreenCenter(Edit, ButtonOfKind(Edit, AKind));
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }
  void Wheel(TgwSpinEdit* Edit, Integer Delta) {
    const TPoint P = Edit->ClientToScreen({20, 10});
    Headless::MoveMouse(P.X, P.Y);
    Headless::Wheel(Delta);
    Process();
  }

  TFormatSettings Saved = FormatSettings;
  TIntegerFieldProvider Provider{nullptr};
  TUnitList PaintUnits{gwEditPaintUtilsUnit()};
};

TEST_F(gwSpinEditTest, IntegerStepsRoundHalvesToEvenAsFreePascal) {
  TgwSpinEdit& Edit = *NewSpin([](TgwSpinEditProperties* P) { P->SetValueType(vtInt); });
  Integer Count = 0;
  for (const TVectorLine& L : ReadVectors()) {
    if (L.Tag != "round") continue;
    ++Count;
    Edit.Properties()->SetIncrement(std::stod(L.Fields[0]));
    EXPECT_EQ(Edit.StepAmount(TgwSpinStep::Up), std::stod(L.Fields[1])) << L.Fields[0];
    EXPECT_EQ(Edit.StepAmount(TgwSpinStep::Down), -std::stod(L.Fields[1]) + 0.0) << L.Fields[0];
  }
  EXPECT_EQ(Count, 12);
}

// The calculators' rows: integer fields reported by the provider, each row's
// bounds and display format; what is typed is clamped when the row is left.
TEST_F(gwSpinEditTest, CalculatorRowsClampTypedNumbers) {
  struct Case {
    const char* Name;
    bool HasMin;
    Double Min;
    bool HasMax;
    Double Max;
    const char* Format;
    const char* Typed;
    const char* Shown;
    Int64 Value;
  };
  const Case Cases[] = {
      {"0 becomes 1", true, 1, true, 1000000, "0,", "0", "1", 1},
      {"two million", true, 1, true, 1000000, "0,", "2000000", "1,000,000", 1000000},
      {"inside", true, 1, true, 1000, "", "999", "999", 999},
      {"below 1..1000", true, 1, true, 1000, "", "-3", "1", 1},
      {"max alone keeps -5", false, 0, true, 100, "", "-5", "-5", -5},
      {"max alone clamps 150", false, 0, true, 100, "", "150", "100", 100},
      {"billion", false, 0, true, 1000000000, "", "1000000001", "1000000000", 1000000000},
      {"money, no bounds", false, 0, false, 0, "0,", "1234567", "1,234,567", 1234567},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
      gwAttachValuesProvider(P, &Provider);
      if (C.HasMin) P->SetMinValue(C.Min);
      if (C.HasMax) P->SetMaxValue(C.Max);
      if (*C.Format) P->SetDisplayFormat(C.Format);
    });
    EXPECT_EQ(Edit->Properties()->ValueType(), vtInt);
    TypeOver(Edit, C.Typed);
    EXPECT_TRUE(Leave().empty());
    EXPECT_EQ(Edit->Text(), C.Shown);
    EXPECT_EQ(VarType(Edit->Value()), varInt64);
    EXPECT_EQ(Edit->Value().AsInt64(), C.Value);
    delete Edit;
  }
}

TEST_F(gwSpinEditTest, RussianGroupsWithNoBreakSpaces) {
  FormatSettings.ThousandSeparator = "\u00A0";
  FormatSettings.DecimalSeparator = ',';
  TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
    gwAttachValuesProvider(P, &Provider);
    P->SetMinValue(1);
    P->SetMaxValue(1000000);
    P->SetDisplayFormat("0,");
  });
  TypeOver(Edit, "2000000");
  Leave();
  EXPECT_EQ(Edit->Text(), "1\u00A0000\u00A0000");
}

TEST_F(gwSpinEditTest, SteppingKeysAtAndAcrossTheBounds) {
  TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
    gwAttachValuesProvider(P, &Provider);
    P->SetMinValue(1);
    P->SetMaxValue(1000000);
  });
  Edit->SetValue(1);
  Focus(Edit);
  EXPECT_EQ(Edit->Text(), "1");
  Integer Changes = 0;
  THandler<void(TObject*)> Counter{[&](TObject*) { ++Changes; }};
  Edit->Properties()->SetOnChange(Counter.Event<TNotifyEvent>());
  Press(VK_DOWN);
  EXPECT_EQ(Edit->Text(), "1");
  EXPECT_EQ(Changes, 0);
  // A step that lands where the value already is changes nothing.
  EXPECT_FALSE(Edit->IsModified());
  struct Step {
    WORD Key;
    const char* Shown;
  };
  for (const Step& S : {Step{VK_UP, "2"}, Step{VK_PRIOR, "12"}, Step{VK_NEXT, "2"},
                        Step{VK_DOWN, "1"}, Step{VK_NEXT, "1"}}) {
    Press(S.Key);
    EXPECT_EQ(Edit->Text(), S.Shown) << S.Key;
  }
  Edit->SetValue(999995);
  Press(VK_PRIOR);
  EXPECT_EQ(Edit->Text(), "1000000");
  EXPECT_EQ(Edit->Value().AsInt64(), 1000000);
}

TEST_F(gwSpinEditTest, AValueBelowTheLimitsStepsToTheLowerLimit) {
  for (bool Circular : {false, true}) {
    SCOPED_TRACE(Circular);
    // Assigning a value does not clamp it: it lies below the limits.
    TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
      P->SetValueType(vtInt);
      P->SetCircular(Circular);
      P->SetMinValue(0);
      P->SetMaxValue(59);
    });
    Edit->SetValue(-20);
    Focus(Edit);
    EXPECT_EQ(Edit->Text(), "-20");
    Press(VK_DOWN);
    EXPECT_EQ(Edit->Text(), Circular ? "59" : "-20");
    Edit->SetValue(-20);
    Press(VK_UP);
    EXPECT_EQ(Edit->Text(), "0");
    delete Edit;
  }
}

TEST_F(gwSpinEditTest, ReadOnlyRowsTakeNoKeysAndNoSteps) {
  TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
    gwAttachValuesProvider(P, &Provider);
    P->SetReadOnly(true);
  });
  Edit->SetValue(7);
  Focus(Edit);
  Type("5");
  Press(VK_UP);
  Press(VK_PRIOR);
  Wheel(Edit, 120);
  const TPoint Up = ScreenCenter(Edit, ButtonOfKind(Edit, 1));
  Headless::Click(Up.X, Up.Y);
  Process();
  EXPECT_EQ(Edit->Text(), "7");
  EXPECT_EQ(Edit->Value().AsInt64(), 7);
  EXPECT_FALSE(Edit->IsModified());
}

TEST_F(gwSpinEditTest, MoneyCellEmptyIsZeroAndCommaIsRefused) {
  Provider.Required = true;
  TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
    gwAttachValuesProvider(P, &Provider);
    P->SetDisplayFormat("0,");
  });
  Edit->SetValue(25);
  TypeOver(Edit, "\b");
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(Edit->Value().AsInt64(), 0);
  const size_t Beeps = Headless::Beeps().size();
  Type(",");
  EXPECT_EQ(Headless::Beeps().size(), Beeps + 1);
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Text(), "0");
  EXPECT_EQ(VarType(Edit->Value()), varInt64);
}

// An empty text reads as 0 without a required field too; a Null value
// shows as 0 through a display format, in a cell as in the editor.
TEST_F(gwSpinEditTest, EmptyTextAndNullReadAsZero) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) { P->SetValueType(vtInt); });
  Edit->SetValue(25);
  TypeOver(Edit, "\b");
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Text(), "0");
  EXPECT_EQ(Edit->Value().AsInt64(), 0);

  TgwSpinEditProperties Cell(nullptr);
  Cell.SetDisplayFormat("0,");
  EXPECT_EQ(Cell.ValueToDisplayText(Null()), WideString(u"0"));
  EXPECT_EQ(Cell.ValueToDisplayText(Int64(12345)), WideString(u"12,345"));
}

TEST_F(gwSpinEditTest, FloatEditorTakesEitherSeparatorAndIntegerRefusesExponentText) {
  FormatSettings.DecimalSeparator = ',';
  TgwSpinEdit* Float = NewSpin();
  TypeOver(Float, "1.5");
  EXPECT_EQ(Float->Text(), "1,5");
  EXPECT_EQ(Float->Value().AsDouble(), 1.5);
  Leave();
  TgwSpinEdit* Int = NewSpin([](TgwSpinEditProperties* P) { P->SetValueType(vtInt); });
  Int->SetValue(4);
  TypeOver(Int, "1e3");
  EXPECT_EQ(Int->Text(), "1e3");
  EXPECT_EQ(Int->Value().AsInt64(), 4); // the last valid value meanwhile
  const auto Errors = Leave();
  EXPECT_TRUE(Errors.empty()) << Errors.front(); // a silent failure keeps the focus
  EXPECT_TRUE(Int->Focused());
}

TEST_F(gwSpinEditTest, CtrlIncrementAndCanEdit) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) {
    P->SetValueType(vtInt);
    P->SetUseCtrlIncrement(true);
  });
  Focus(Edit);
  Press(VK_UP);
  EXPECT_EQ(Edit->Text(), "0");
  PressWith(VK_CONTROL, VK_UP);
  EXPECT_EQ(Edit->Text(), "1");

  Edit->Properties()->SetUseCtrlIncrement(false);
  Edit->Properties()->SetCanEdit(false);
  const size_t Beeps = Headless::Beeps().size();
  Type("7\b");
  EXPECT_EQ(Edit->Text(), "1");
  EXPECT_EQ(Headless::Beeps().size(), Beeps + 2);
  Edit->SelectRange(0, 1);
  Press(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "1");
  Press(VK_UP);
  EXPECT_EQ(Edit->Text(), "2");
}

TEST_F(gwSpinEditTest, WheelStepsStandAloneAndInPlaceOnlyWhenAllowed) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) { P->SetValueType(vtInt); });
  Focus(Edit);
  Wheel(Edit, 120);
  Wheel(Edit, 120);
  Wheel(Edit, -120);
  EXPECT_EQ(Edit->Text(), "1");

  auto* Inplace = new TgwSpinEdit(Form, true);
  Inplace->SetBounds(10, 60, 150, 21);
  Inplace->SetParent(Form);
  Inplace->Properties()->SetValueType(vtInt);
  Inplace->Properties()->SetUseMouseWheel(false);
  Process();
  Inplace->SetFocus();
  Process();
  const TPoint P = Inplace->ClientToScreen({20, 10});
  Headless::MoveMouse(P.X, P.Y);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(Inplace->Value().AsInt64(), 0);
  Headless::WithKey(VK_CONTROL, [] { Headless::Wheel(120); });
  Process();
  EXPECT_EQ(Inplace->Value().AsInt64(), 1);
  Inplace->Properties()->SetUseMouseWheel(true);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(Inplace->Value().AsInt64(), 2);
}

TEST_F(gwSpinEditTest, ExceptionOnInvalidInputReportsTheRulesMessages) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) {
    P->SetValueType(vtInt);
    P->SetExceptionOnInvalidInput(true);
    P->SetMaxValue(10);
  });
  TypeOver(Edit, "1e3");
  EXPECT_THROW(Edit->Value(), EgwEditError);
  EXPECT_EQ(Leave(), std::vector<String>{"Invalid numeric value"});
  TypeOver(Edit, "11");
  EXPECT_EQ(Leave(), std::vector<String>{"Value out of bounds"});
  EXPECT_EQ(Edit->Text(), "11");
  TypeOver(Edit, "10");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Value().AsInt64(), 10);
}

TEST_F(gwSpinEditTest, OnGetValueConvertsWordsAndLetsEveryCharacterIn) {
  THandler<void(TObject*, const TCaption&, Variant&, TCaption&, bool&)> Handler{
      [](TObject*, const TCaption& Text, Variant& Value, TCaption&, bool& Error) {
        if (Text == "ten") {
          Value = 10;
          Error = false;
        }
      }};
  TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
    P->SetValueType(vtInt);
    P->SetOnGetValue(Handler.Event<TgwSpinEditGetValueEvent>());
  });
  TypeOver(Edit, "ten");
  EXPECT_EQ(Edit->Value().AsInt64(), 10);
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Text(), "10");
}

TEST_F(gwSpinEditTest, ButtonsRepeatOnTheVirtualClockUntilFocusMoves) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) { P->SetValueType(vtInt); });
  Focus(Edit);
  const TPoint Up = ScreenCenter(Edit, ButtonOfKind(Edit, 1));
  Headless::MoveMouse(Up.X, Up.Y);
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), 1); // at 0 ms
  Headless::Advance(399);
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), 1);
  Headless::Advance(1);
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), 2); // 400 ms
  Headless::Advance(100);
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), 3); // 500 ms
  Headless::Advance(100);
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), 4); // 600 ms
  NewOther()->SetFocus();
  Process();
  EXPECT_EQ(Edit->RepeatTimer(), nullptr);
  Headless::Advance(500);
  Process();
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), 4);
}

TEST_F(gwSpinEditTest, ReleasingTheButtonStopsTheRepeat) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) { P->SetValueType(vtInt); });
  Focus(Edit);
  const TPoint Down = ScreenCenter(Edit, ButtonOfKind(Edit, 0));
  Headless::MoveMouse(Down.X, Down.Y);
  Headless::PressMouse();
  Process();
  Headless::Advance(450);
  Process();
  Headless::ReleaseMouse();
  Process();
  Headless::Advance(1000);
  Process();
  EXPECT_EQ(Edit->Value().AsInt64(), -2);
}

TEST_F(gwSpinEditTest, ImmediatePostPostsEachChangedStep) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) {
    P->SetValueType(vtInt);
    P->SetImmediatePost(true);
    P->SetMaxValue(2);
  });
  Integer Changes = 0;
  THandler<void(TObject*)> Counter{[&](TObject*) { ++Changes; }};
  Edit->Properties()->SetOnEditValueChanged(Counter.Event<TNotifyEvent>());
  Focus(Edit);
  Press(VK_UP);
  EXPECT_EQ(VarToStr(Edit->EditValue()), "1");
  Press(VK_UP);
  EXPECT_EQ(VarToStr(Edit->EditValue()), "2");
  const Integer After = Changes;
  Press(VK_UP); // lands on the bound: no change, nothing posted
  EXPECT_EQ(Changes, After);
  EXPECT_GE(After, 2);
}

TEST_F(gwSpinEditTest, ButtonLayoutsAndCounts) {
  struct Case {
    TgwSpinEditButtonsPosition Position;
    bool Fast;
    const char* Order; // kinds left to right, 'v' up over down
  };
  const Case Cases[] = {
      {sbpVert, false, "v"},
      {sbpVert, true, "2v3"},
      {sbpHorzRight, false, "01"},
      {sbpHorzRight, true, "2013"},
      {sbpHorzLeftRight, false, "0T1"},
      {sbpHorzLeftRight, true, "20T13"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Order));
    TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
      P->SpinButtons()->SetPosition(C.Position);
      P->SpinButtons()->SetShowFastButtons(C.Fast);
    });
    EXPECT_EQ(Edit->Properties()->Buttons()->Count(), C.Fast ? 4 : 2);
    const TRect Text = Info(Edit)->ClientRect;
    Integer X = -1;
    for (const char* K = C.Order; *K; ++K) {
      if (*K == 'T') {
        EXPECT_GE(Text.Left, X);
        X = Text.Right;
        continue;
      }
      if (*K == 'v') {
        const TRect Up = ButtonOfKind(Edit, 1), Down = ButtonOfKind(Edit, 0);
        EXPECT_EQ(Up.Left, Down.Left);
        EXPECT_LE(Up.Bottom, Down.Top);
        EXPECT_GE(Up.Left, X);
        X = Up.Right;
        continue;
      }
      const TRect B = ButtonOfKind(Edit, *K - '0');
      EXPECT_GT(B.Right, B.Left) << *K;
      EXPECT_GE(B.Left, X) << *K;
      X = B.Right;
    }
    EXPECT_LE(X, Edit->ClientWidth());
    if (C.Order[0] != '0' && C.Order[0] != '2') {
      EXPECT_LE(Text.Left, 3);
    }
    delete Edit;
  }
  TgwSpinEdit* Edit = NewSpin();
  Edit->Properties()->SpinButtons()->SetShowFastButtons(true);
  Edit->Properties()->SpinButtons()->SetVisible(false);
  EXPECT_EQ(Edit->Properties()->Buttons()->Count(), 0);
  Edit->Properties()->SpinButtons()->SetVisible(true);
  EXPECT_EQ(Edit->Properties()->Buttons()->Count(), 4);
}

// The buttons' arrows are drawn, and a disabled editor draws them in the
// shadow colour with a highlight under them.
TEST_F(gwSpinEditTest, ArrowsArePaintedAndDisabledLooksDisabled) {
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) {
    P->SpinButtons()->SetPosition(sbpHorzRight);
    P->SpinButtons()->SetShowFastButtons(true);
  });
  auto Ink = [&](Integer AKind, TColor AColor) {
    const TRect R = ButtonOfKind(Edit, AKind);
    Integer Count = 0;
    for (Integer X = R.Left + 2; X < R.Right - 2; ++X)
      for (Integer Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
        Count += Pixel(Edit, X, Y) == ColorToRGB(AColor);
    return Count;
  };
  for (Integer Kind = 0; Kind < 4; ++Kind)
    EXPECT_GE(Ink(Kind, clBtnText), 4) << Kind;
  EXPECT_GT(Ink(2, clBtnText), Ink(0, clBtnText)); // double arrows
  Edit->SetEnabled(false);
  Process();
  for (Integer Kind = 0; Kind < 4; ++Kind) {
    EXPECT_GE(Ink(Kind, clBtnShadow), 4) << Kind;
    EXPECT_GE(Ink(Kind, clBtnHighlight), 1) << Kind;
  }
}

// In the office styles an active button inside the border draws only the
// lines it shares: the stacked small buttons share the one between them, and
// each run of buttons ends at the editor's border.
TEST_F(gwSpinEditTest, OfficeStylesShareTheLineBetweenStackedButtons) {
  for (TgwLookAndFeelKind Kind : {lfUltraFlat, lfOffice11}) {
    SCOPED_TRACE(Integer(Kind));
    TgwSpinEdit* Edit =
        NewSpin([](TgwSpinEditProperties* P) { P->SpinButtons()->SetPosition(sbpVert); });
    Edit->Style()->LookAndFeel()->SetNativeStyle(false);
    Edit->Style()->LookAndFeel()->SetKind(Kind);
    Process();
    for (Integer I = 0; I < 2; ++I) {
      EXPECT_TRUE(Info(Edit)->Button(I)->LeftEdge) << I;
      EXPECT_TRUE(Info(Edit)->Button(I)->RightEdge) << I;
    }
    const COLORREF Line = ColorToRGB(gwHotTrackColor(Kind == lfOffice11));
    const TRect Up = ButtonOfKind(Edit, 1), Down = ButtonOfKind(Edit, 0);
    auto RowIsLine = [&](Integer Y) {
      for (Integer X = Up.Left + 1; X < Up.Right - 1; ++X)
        if (Pixel(Edit, X, Y) != Line) return false;
      return true;
    };
    EXPECT_FALSE(RowIsLine(Up.Bottom - 1));
    Hover(Edit, 1);
    EXPECT_TRUE(RowIsLine(Up.Bottom - 1));
    Hover(Edit, 0);
    EXPECT_TRUE(RowIsLine(Down.Top));
    EXPECT_FALSE(RowIsLine(Up.Bottom - 1));
    Headless::MoveMouse(0, 0);
    Process();
    delete Edit;
  }
}

// The native look under the recording visual styles: the spin class's
// parts by position and state, buttons as wide as half the editor's natural
// height, and a one-pixel delimiter that an active down button gives up.
class gwSpinEditNativeTest : public TOverFakeVisualStyles<gwSpinEditTest> {
protected:
  // Desktop composition is read through the window-manager unit.
  void SetUp() override {
    TOverFakeVisualStyles<gwSpinEditTest>::SetUp();
    CompositionUnits.Initialize();
  }
  void TearDown() override {
    CompositionUnits.Finalize();
    TOverFakeVisualStyles<gwSpinEditTest>::TearDown();
    SetDesktopCompositionEnabled(false);
  }
  TUnitList CompositionUnits{gwDWMApiUnit()};
  TgwSpinEdit* NewNativeSpin(TgwSpinEditButtonsPosition APosition, bool AFast) {
    return NewSpin([&](TgwSpinEditProperties* P) {
      P->SpinButtons()->SetPosition(APosition);
      P->SpinButtons()->SetShowFastButtons(AFast);
    });
  }
  // The spin parts painted, as "part state", sorted.
  std::vector<std::string> Painted(TgwSpinEdit* Edit) {
    Themes.ClearCalls();
    Edit->Invalidate();
    Process();
    std::vector<std::string> Parts = Backgrounds("SPIN");
    std::sort(Parts.begin(), Parts.end());
    return Parts;
  }
};

TEST_F(gwSpinEditNativeTest, PartsByPositionAndState) {
  struct TCase {
    TgwSpinEditButtonsPosition Position;
    bool Fast;
    std::vector<std::string> Parts;
  };
  // Up and down over each other only for the small vertical buttons.
  const TCase Cases[] = {
      {sbpHorzRight, false, {"3 1", "4 1"}},
      {sbpHorzLeftRight, true, {"3 1", "3 1", "4 1", "4 1"}},
      {sbpVert, true, {"1 1", "2 1", "3 1", "4 1"}},
  };
  for (const TCase& C : Cases) {
    TgwSpinEdit* Edit = NewNativeSpin(C.Position, C.Fast);
    Edit->Style()->LookAndFeel()->SetNativeStyle(true);
    Process();
    EXPECT_EQ(Painted(Edit), C.Parts) << C.Position;
    delete Edit;
  }
  // Hot, pressed and disabled states.
  TgwSpinEdit* Edit = NewNativeSpin(sbpHorzRight, false);
  Edit->Style()->LookAndFeel()->SetNativeStyle(true);
  Process();
  Hover(Edit, 1);
  EXPECT_EQ(Painted(Edit), (std::vector<std::string>{"3 2", "4 1"}));
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Painted(Edit), (std::vector<std::string>{"3 3", "4 1"}));
  Headless::ReleaseMouse();
  Process();
  Headless::MoveMouse(0, 0);
  Edit->SetEnabled(false);
  Process();
  EXPECT_EQ(Painted(Edit), (std::vector<std::string>{"3 4", "4 4"}));
}

TEST_F(gwSpinEditNativeTest, WidthFromTheNaturalHeightAndTheDelimiter) {
  for (TgwSpinEditButtonsPosition Position : {sbpHorzRight, sbpVert}) {
    SCOPED_TRACE(Integer(Position));
    TgwSpinEdit* Edit = NewNativeSpin(Position, false);
    const TRect ClassicUp = ButtonOfKind(Edit, 1);
    Edit->Style()->LookAndFeel()->SetNativeStyle(true);
    Edit->SetAutoSize(true);
    Process();
    // An auto-sized editor is its natural height.
    const TRect Up = ButtonOfKind(Edit, 1), Down = ButtonOfKind(Edit, 0);
    if (Position == sbpHorzRight) {
      EXPECT_EQ(Up.Width(), Edit->Height() / 2);
      EXPECT_NE(Up.Width(), ClassicUp.Width());
      EXPECT_EQ(Down.Width(), Up.Width());
      EXPECT_EQ(Down.Right + 1, Up.Left);
      EXPECT_EQ(Info(Edit)->DelimiterLine[0], (TPoint{Down.Right, Down.Top}));
      EXPECT_EQ(Info(Edit)->DelimiterLine[1], (TPoint{Down.Right, Down.Bottom}));
    } else {
      EXPECT_EQ(Up.Width(), ClassicUp.Width());
      EXPECT_EQ(Up.Bottom + 1, Down.Top);
      EXPECT_EQ(Info(Edit)->DelimiterLine[0], (TPoint{Up.Left, Up.Bottom}));
    }
    // A hot down button gives up the delimiter.
    Hover(Edit, 0);
    const TRect HotUp = ButtonOfKind(Edit, 1), HotDown = ButtonOfKind(Edit, 0);
    if (Position == sbpHorzRight) {
      EXPECT_EQ(HotDown.Right, HotUp.Left);
    } else {
      EXPECT_EQ(HotUp.Bottom, HotDown.Top);
    }
    EXPECT_EQ(Info(Edit)->DelimiterLine[0], Info(Edit)->DelimiterLine[1]);
    Headless::MoveMouse(0, 0);
    Process();
    // With desktop composition side-by-side buttons stop a pixel short (at
    // a fixed height: the natural one follows the composited frame).
    Edit->SetAutoSize(false);
    Process();
    const TRect Plain = ButtonOfKind(Edit, Position == sbpVert ? 0 : 1);
    SetDesktopCompositionEnabled(true);
    Edit->SetWidth(Edit->Width() + 1);
    Process();
    const TRect Composited = ButtonOfKind(Edit, Position == sbpVert ? 0 : 1);
    EXPECT_EQ(Composited.Bottom, Position == sbpVert ? Plain.Bottom : Plain.Bottom - 1);
    SetDesktopCompositionEnabled(false);
    delete Edit;
  }
}

// A skin in use: the small buttons are as wide as half its spin-button
// metric plus the arrow, and it draws every button whole, by the way its
// arrow points and the button's state.
class gwSpinEditSkinTest : public gwSpinEditTest {
protected:
  void SetUp() override {
    gwSpinEditTest::SetUp();
    Skin = std::make_unique<TgwTestSkin>(SkinName, 30);
  }
  void TearDown() override {
    Skin.reset();
    gwSpinEditTest::TearDown();
  }
  TgwSpinEdit* NewSkinnedSpin(TgwSpinEditButtonsPosition APosition, bool AFast) {
    TgwSpinEdit* Edit = NewSpin([&](TgwSpinEditProperties* P) {
      P->SpinButtons()->SetPosition(APosition);
      P->SpinButtons()->SetShowFastButtons(AFast);
    });
    Edit->Style()->LookAndFeel()->SetNativeStyle(false);
    Edit->Style()->LookAndFeel()->SetSkinName(SkinName);
    Process();
    return Edit;
  }
  // What one repaint drew through the skin, by the button's kind.
  std::map<Integer, TgwSkinSpinButtonCall> Painted(TgwSpinEdit* Edit) {
    Skin->TakeSpinButtons();
    Edit->Invalidate();
    Process();
    std::map<Integer, TgwSkinSpinButtonCall> Result;
    for (const TgwSkinSpinButtonCall& Call : Skin->TakeSpinButtons())
      for (Integer Kind = 0; Kind < Info(Edit)->ButtonCount(); ++Kind)
        if (ButtonOfKind(Edit, Kind) == Call.Rect) Result.emplace(Kind, Call);
    return Result;
  }
  std::vector<TgwButtonState> States(TgwSpinEdit* Edit) {
    std::vector<TgwButtonState> Result;
    for (const auto& [Kind, Call] : Painted(Edit))
      Result.push_back(Call.State);
    return Result;
  }

  static constexpr const char* SkinName = "Spin test skin";
  std::unique_ptr<TgwTestSkin> Skin;
};

TEST_F(gwSpinEditSkinTest, SmallButtonsTakeTheirWidthFromTheSkinsMetric) {
  for (TgwSpinEditButtonsPosition Position : {sbpHorzRight, sbpHorzLeftRight, sbpVert}) {
    SCOPED_TRACE(Integer(Position));
    TgwSpinEdit* Plain = NewSpin([&](TgwSpinEditProperties* P) {
      P->SpinButtons()->SetPosition(Position);
      P->SpinButtons()->SetShowFastButtons(true);
    });
    Plain->Style()->LookAndFeel()->SetNativeStyle(false);
    Process();
    TgwSpinEdit* Edit = NewSkinnedSpin(Position, true);
    ASSERT_EQ(Edit->Style()->LookAndFeel()->SkinPainter(), TgwTestSkin::Painter());
    const Integer Arrow = Info(Edit)->ArrowSize;
    ASSERT_GT(Arrow, 0);
    const TRect Up = ButtonOfKind(Edit, 1), FastUp = ButtonOfKind(Edit, 3);
    if (Position == sbpVert) {
      EXPECT_EQ(Up.Width(), ButtonOfKind(Plain, 1).Width()); // the standard width stays
      EXPECT_EQ(FastUp.Width(), MulDiv(30 / 2 + Arrow, 3, 2));
    } else {
      EXPECT_EQ(Up.Width(), 30 / 2 + Arrow);
      EXPECT_EQ(ButtonOfKind(Edit, 0).Width(), Up.Width());
      EXPECT_EQ(FastUp.Width(), MulDiv(Up.Width(), 3, 2));
    }
    EXPECT_NE(FastUp.Width(), ButtonOfKind(Plain, 3).Width());
    // A skin with no metric of its own keeps the editor's sizes.
    TgwTestSkin::Painter()->Metric = 0;
    Edit->SetWidth(Edit->Width() + 1);
    Process();
    const Integer Classic = 4 * Info(Edit)->ArrowSize - 3;
    EXPECT_EQ(ButtonOfKind(Edit, 3).Width(), MulDiv(Classic, 3, 2));
    if (Position != sbpVert) {
      EXPECT_EQ(ButtonOfKind(Edit, 1).Width(), Classic);
    }
    TgwTestSkin::Painter()->Metric = 30;
    delete Edit;
    delete Plain;
  }
}

TEST_F(gwSpinEditSkinTest, TheSkinDrawsEachButtonWholeByDirectionAndState) {
  struct TCase {
    TgwSpinEditButtonsPosition Position;
    TgwArrowPointing Small[2]; // down, up
    TgwArrowPointing Fast[2];
  };
  const TCase Cases[] = {
      {sbpHorzRight, {apLeft, apRight}, {apLeft, apRight}},
      {sbpHorzLeftRight, {apLeft, apRight}, {apLeft, apRight}},
      {sbpVert, {apDown, apUp}, {apLeft, apRight}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(Integer(C.Position));
    TgwSpinEdit* Edit = NewSkinnedSpin(C.Position, true);
    const std::map<Integer, TgwSkinSpinButtonCall> Calls = Painted(Edit);
    ASSERT_EQ(Calls.size(), 4u);
    for (const auto& [Kind, Call] : Calls) {
      SCOPED_TRACE(Kind);
      EXPECT_EQ(Call.Pointing, Kind < 2 ? C.Small[Kind] : C.Fast[Kind - 2]);
      EXPECT_EQ(Call.Fast, Kind >= 2);
      EXPECT_EQ(Call.State, gwbsNormal);
      // Nothing of the editor's own arrows is drawn over the skin's button.
      const TRect R = ButtonOfKind(Edit, Kind);
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        for (Integer X = R.Left; X < R.Right; ++X)
          ASSERT_EQ(Pixel(Edit, X, Y), ColorToRGB(TgwTestSkinPainter::SpinFaceColor))
              << X << "," << Y;
    }
    delete Edit;
  }
  // Normal, hot, pressed and disabled reach the skin as its button states.
  TgwSpinEdit* Edit = NewSkinnedSpin(sbpHorzRight, false);
  using S = std::vector<TgwButtonState>;
  EXPECT_EQ(States(Edit), (S{gwbsNormal, gwbsNormal}));
  Hover(Edit, 1);
  EXPECT_EQ(States(Edit), (S{gwbsNormal, gwbsHot}));
  Headless::PressMouse();
  Process();
  EXPECT_EQ(States(Edit), (S{gwbsNormal, gwbsPressed}));
  Headless::ReleaseMouse();
  Process();
  Headless::MoveMouse(0, 0);
  Edit->SetEnabled(false);
  Process();
  EXPECT_EQ(States(Edit), (S{gwbsDisabled, gwbsDisabled}));
}

TEST_F(gwSpinEditTest, ZeroIncrementSurvivesAFormDescription) {
  TUnitList Units{gwSpinEditUnit()};
  Units.Initialize();
  TgwSpinEdit* Edit = NewSpin([](TgwSpinEditProperties* P) {
    P->SetIncrement(0);
    P->SetLargeIncrement(0);
    P->SetValueType(vtInt);
  });
  Edit->SetName("Spin");
  const String Text = WriteComponentToText(Edit);
  EXPECT_NE(Text.find("Properties.ZeroIncrement = True"), String::npos) << Text;
  EXPECT_NE(Text.find("Properties.ZeroLargeIncrement = True"), String::npos) << Text;
  // Read back, a False flag sets the increment to 0 as well.
  auto* Copy = static_cast<TgwSpinEdit*>(ReadComponentFromText(R"(object Spin: TgwSpinEdit
  Properties.ValueType = vtInt
  Properties.ZeroIncrement = True
  Properties.ZeroLargeIncrement = False
end
)",
                                                               nullptr));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Properties()->Increment(), 0.0);
  EXPECT_EQ(Copy->Properties()->LargeIncrement(), 0.0);
  EXPECT_EQ(Copy->Properties()->ValueType(), vtInt);
  delete Copy;
  Units.Finalize();
}

TEST_F(gwSpinEditTest, UnitRegistersTheKindAndItsFilterHelper) {
  TUnitList Units{gwSpinEditUnit()};
  Units.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwSpinEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "SpinEdit|Represents a spin editor");
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwSpinEditProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  TgwFilterControlOperators Ops;
  Helper->CollectAllowedOperators(nullptr, nullptr, false, Ops);
  EXPECT_TRUE(Ops.Contains(fcopLess));
  EXPECT_FALSE(Ops.Contains(fcopLike));
  EXPECT_FALSE(Ops.Contains(fcopBetween));
  TgwSpinEditProperties P(nullptr);
  P.SetCanEdit(false);
  Helper->AdjustValueEditProperties(&P, nullptr, false);
  EXPECT_TRUE(P.CanEdit());
  EXPECT_EQ(P.Buttons()->Count(), 2);
  Units.Finalize();
}

// A calculator row in a grid cell: the host's field reports an integer, the
// typed number is clamped when the cell is left and posted as an integer.
TEST_F(gwSpinEditTest, CalculatorRowInAHostCellClampsAndPosts) {
  TTestInplaceHost* Host = NewHost();
  auto* P =
      static_cast<TgwSpinEditProperties*>(Host->AddColumn(TgwSpinEditProperties::StaticClass()));
  P->SetMinValue(1);
  P->SetMaxValue(1000000);
  P->SetDisplayFormat("0,");
  struct Case {
    const char* Typed;
    Int64 Posted;
  };
  for (const Case& C : {Case{"0", 1}, Case{"2000000", 1000000}, Case{"250", 250}}) {
    SCOPED_TRACE(C.Typed);
    Host->SetValue(0, 0, Variant(Int64(5)));
    auto* Edit = static_cast<TgwSpinEdit*>(Host->Edit(0, 0));
    Process();
    ASSERT_NE(Edit, nullptr);
    EXPECT_EQ(P->ValueType(), vtInt);
    Edit->SelectRange(0, 100);
    Type(C.Typed);
    ASSERT_TRUE(Host->HideEditor());
    Process();
    EXPECT_EQ(VarType(Host->Value(0, 0)), varInt64);
    EXPECT_EQ(Host->Value(0, 0).AsInt64(), C.Posted);
  }
  // Up at the upper bound posts nothing new; the wheel does not step here.
  P->SetUseMouseWheel(false);
  Host->SetValue(0, 0, Variant(Int64(1000000)));
  auto* Edit = static_cast<TgwSpinEdit*>(Host->Edit(0, 0));
  Process();
  Press(VK_UP);
  EXPECT_EQ(Edit->Value().AsInt64(), 1000000);
  Wheel(Edit, -120);
  EXPECT_EQ(Edit->Value().AsInt64(), 1000000);
  Press(VK_DOWN);
  EXPECT_EQ(Edit->Text(), "999999");
}

// Assign copies the spin settings; ValueType only when the source assigned it.
TEST_F(gwSpinEditTest, AssignCopiesSettingsAndTheAssignedValueType) {
  TgwSpinEditProperties Source(nullptr), Target(nullptr);
  Source.SetCanEdit(false);
  Source.SetCircular(true);
  Source.SetIncrement(0.25);
  Source.SetLargeIncrement(5);
  Source.SetUseCtrlIncrement(true);
  Source.SpinButtons()->SetPosition(sbpHorzLeftRight);
  Source.SpinButtons()->SetShowFastButtons(true);
  Target.SetValueType(vtInt);
  Target.Assign(&Source);
  EXPECT_FALSE(Target.CanEdit());
  EXPECT_TRUE(Target.Circular());
  EXPECT_EQ(Target.Increment(), 0.25);
  EXPECT_EQ(Target.LargeIncrement(), 5.0);
  EXPECT_TRUE(Target.UseCtrlIncrement());
  EXPECT_EQ(Target.SpinButtons()->Position(), sbpHorzLeftRight);
  EXPECT_EQ(Target.Buttons()->Count(), 4);
  EXPECT_FALSE(Target.AssignedValues()->ValueType());
  EXPECT_EQ(Target.ValueType(), vtFloat);
  Source.SetValueType(vtInt);
  Target.Assign(&Source);
  EXPECT_TRUE(Target.AssignedValues()->ValueType());
  EXPECT_EQ(Target.ValueType(), vtInt);
}
