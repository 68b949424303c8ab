// The check box: values and states, toggling, real input stand-alone and in
// a host's cells, what it paints, and its unit's registrations.

#include "editors/gwCheckBox.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/FrameControls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "tests/editors/gwEditorFormTest.h"
#include "tests/support/editors/gwEditTestHost.h"

namespace {

// A host that activates the cell's editor on the press, as the grids do.
class TPressHost : public TTestInplaceHost {
  GW_CLASS(TPressHost, TTestInplaceHost)

public:
  using TTestInplaceHost::TTestInplaceHost;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TTestInplaceHost::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) EditWithMouse(X / CellWidth, Y / CellHeight, Shift, X, Y);
  }
};

} // namespace

GW_DEFINE_CLASS(TPressHost) {}

class gwCheckBoxTest : public EditorFormTest {
protected:
  gwCheckBoxTest() {
    for (TUnit Unit : {gwDWMApiUnit(), gwEditPaintUtilsUnit(), gwEditUtilsUnit(), gwContainerUnit(),
                       gwEditUnit(), gwCheckBoxUnit()})
      EditorUnits.Add(Unit);
    FormSize = {400, 300};
  }

  TgwCheckBox* NewCheckBox(const String& Caption, TRect R = {20, 20, 160, 41}) {
    auto* Box = NewChild<TgwCheckBox>(Form, R);
    Box->SetCaption(Caption);
    Process();
    return Box;
  }

  static TPoint Center(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  static TgwCustomCheckBoxViewInfo* Info(TgwCustomCheckBox* Box) {
    return static_cast<TgwCustomCheckBoxViewInfo*>(Box->EditViewInfo());
  }
};

// --- Values and states --------------------------------------------------------------------

TEST_F(gwCheckBoxTest, ValuesGiveStatesByTextWhenTheTypesDiffer) {
  TgwCheckBoxProperties P(nullptr);
  const struct {
    const char* Name;
    Variant Value;
    TgwCheckBoxState State;
    bool Showable;
  } Cases[] = {
      {"True", Variant(true), cbsChecked, true},
      {"False", Variant(false), cbsUnchecked, true},
      {"Null", Null(), cbsGrayed, true},
      {"integer 1 against True", Variant(1), cbsGrayed, false},
      {"text True", Variant(String("True")), cbsChecked, false},
      {"text False", Variant(String("False")), cbsUnchecked, false},
      {"unassigned", Variant(), cbsGrayed, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(P.StateOfValue(Case.Value), Case.State);
    EXPECT_EQ(P.IsValueShowable(Case.Value), Case.Showable);
    EXPECT_EQ(WideToString(P.ValueToDisplayText(Case.Value)), Case.State == cbsChecked     ? "True"
                                                              : Case.State == cbsUnchecked ? "False"
                                                                                           : "");
  }
  // Own values: integer 1 now checks, and equality follows the states.
  P.SetValues(Variant(1), Variant(2), Variant(0));
  EXPECT_EQ(P.StateOfValue(Variant(1)), cbsChecked);
  EXPECT_EQ(P.StateOfValue(Variant(true)), cbsGrayed);
  EXPECT_TRUE(P.AreValuesEqual(Variant(5), Null()));
  EXPECT_FALSE(P.AreValuesEqual(Variant(0), Null()));
}

TEST_F(gwCheckBoxTest, StateValuesStayDistinct) {
  const struct {
    const char* Name;
    std::function<void(TgwCheckBoxProperties&)> Set;
    Variant Checked, Grayed, Unchecked;
  } Cases[] = {
      {"checked set to the unchecked False", [](auto& P) { P.SetValueChecked(Variant(false)); },
       Variant(true), Null(), Variant(false)},
      {"checked set to Null", [](auto& P) { P.SetValueChecked(Null()); }, Variant(true), Null(),
       Variant(false)},
      {"unchecked set to the checked True", [](auto& P) { P.SetValueUnchecked(Variant(true)); },
       Variant(true), Null(), Variant(false)},
      {"grayed set to True", [](auto& P) { P.SetValueGrayed(Variant(true)); }, Variant(true),
       Null(), Variant(false)},
      {"checked set to 'Y'", [](auto& P) { P.SetValueChecked(Variant(String("Y"))); },
       Variant(String("Y")), Null(), Variant(false)},
      {"grayed set to 'U'", [](auto& P) { P.SetValueGrayed(Variant(String("U"))); }, Variant(true),
       Variant(String("U")), Variant(false)},
      {"three at once with two equal", [](auto& P) { P.SetValues(1, 1, 0); }, Variant(true), Null(),
       Variant(false)},
      {"three at once, unchecked Null", [](auto& P) { P.SetValues(1, 2, Null()); }, Variant(true),
       Null(), Variant(false)},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TgwCheckBoxProperties P(nullptr);
    Case.Set(P);
    EXPECT_EQ(VarType(P.ValueChecked()), VarType(Case.Checked));
    EXPECT_EQ(VarToStr(P.ValueChecked()), VarToStr(Case.Checked));
    EXPECT_EQ(VarToStr(P.ValueGrayed()), VarToStr(Case.Grayed));
    EXPECT_EQ(VarToStr(P.ValueUnchecked()), VarToStr(Case.Unchecked));
  }
}

TEST_F(gwCheckBoxTest, ToggleCyclesWithAndWithoutGrayed) {
  const struct {
    bool AllowGrayed;
    Variant Start;
    std::vector<TgwCheckBoxState> Cycle;
  } Cases[] = {
      {false, Null(), {cbsChecked, cbsUnchecked, cbsChecked, cbsUnchecked}},
      {false, Variant(false), {cbsChecked, cbsUnchecked, cbsChecked}},
      {true, Variant(false), {cbsGrayed, cbsChecked, cbsUnchecked, cbsGrayed}},
      {true, Null(), {cbsChecked, cbsUnchecked, cbsGrayed}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.AllowGrayed ? "grayed allowed from " : "from ") +
                 VarToStr(Case.Start));
    TgwCheckBox* Box = NewCheckBox("A1");
    Box->Properties()->SetAllowGrayed(Case.AllowGrayed);
    Box->SetEditValue(Case.Start);
    Integer Clicks = 0;
    std::function<void(TObject*)> Count = [&](TObject*) { ++Clicks; };
    struct TCounter {
      std::function<void(TObject*)>* Fn;
      void Call(TObject* S) { (*Fn)(S); }
    } Counter{&Count};
    Box->SetOnClick(TNotifyEvent(&Counter, &TCounter::Call));
    for (TgwCheckBoxState Expected : Case.Cycle) {
      Box->Toggle();
      EXPECT_EQ(Box->State(), Expected);
    }
    EXPECT_EQ(Clicks, Integer(Case.Cycle.size()));
    EXPECT_TRUE(Box->IsModified());
    delete Box;
  }
}

TEST_F(gwCheckBoxTest, GlyphIndexByCount) {
  const struct {
    TgwCheckBoxState State;
    TgwCheckButtonState Button;
    Integer Count, Index;
  } Cases[] = {
      {cbsUnchecked, cbbsNormal, 6, 0}, {cbsChecked, cbbsHot, 6, 1},
      {cbsGrayed, cbbsNormal, 6, 2},    {cbsUnchecked, cbbsPressed, 6, 3},
      {cbsGrayed, cbbsPressed, 6, 5},   {cbsChecked, cbbsDisabled, 6, 1},
      {cbsGrayed, cbbsNormal, 4, 2},    {cbsChecked, cbbsPressed, 4, 3},
      {cbsGrayed, cbbsPressed, 4, 0},   {cbsUnchecked, cbbsPressed, 4, 2},
      {cbsGrayed, cbbsNormal, 2, 0},    {cbsChecked, cbbsPressed, 3, 1},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(gwEditCheckGlyphIndex(Case.State, Case.Button, Case.Count), Case.Index)
        << Case.State << " " << Integer(Case.Button) << " of " << Case.Count;
}

// --- Input -----------------------------------------------------------------------------------

TEST_F(gwCheckBoxTest, ClickSpaceAndAcceleratorToggleAndClickOncePerChange) {
  TgwCheckBox* Box = NewCheckBox("&Neutral");
  auto* Other = NewChild<TgwCheckBox>(Form, {20, 60, 160, 81});
  Process();
  Integer Clicks = 0;
  struct TCounter {
    Integer* N;
    void Call(TObject*) { ++*N; }
  } Counter{&Clicks};
  Box->SetOnClick(TNotifyEvent(&Counter, &TCounter::Call));
  const TPoint OnCheck = Center(Info(Box)->CheckRect);

  Click(Box, OnCheck.X, OnCheck.Y);
  Process();
  EXPECT_EQ(Box->State(), cbsChecked);
  EXPECT_EQ(Clicks, 1);

  // Pressed on the check, moved out, released: nothing.
  MoveTo(Box, OnCheck.X, OnCheck.Y);
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Box->ButtonState(), cbbsPressed);
  MoveTo(Box, OnCheck.X, OnCheck.Y + 80);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Box->State(), cbsChecked);
  EXPECT_EQ(Clicks, 1);

  // Space toggles once, on its way up.
  Box->SetFocus();
  Process();
  Headless::KeyDown(VK_SPACE);
  Process();
  EXPECT_EQ(Box->ButtonState(), cbbsPressed);
  EXPECT_EQ(Box->State(), cbsChecked);
  Headless::KeyUp(VK_SPACE);
  Process();
  EXPECT_EQ(Box->State(), cbsUnchecked);
  EXPECT_EQ(Clicks, 2);

  // The caption's accelerator focuses and toggles.
  Other->SetFocus();
  Process();
  ASSERT_FALSE(Box->Focused());
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('N'); });
  Process();
  EXPECT_TRUE(Box->Focused());
  EXPECT_EQ(Box->State(), cbsChecked);
  EXPECT_EQ(Clicks, 3);

  // A double click is two clicks.
  const TPoint P = At(Box, OnCheck.X, OnCheck.Y);
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(Box->State(), cbsChecked);
  EXPECT_EQ(Clicks, 5);
}

// A linked action's Checked sets the box without a click; the box's click
// runs the action when the box has no OnClick of its own.
TEST_F(gwCheckBoxTest, LinkedActionCheckedFollows) {
  TgwCheckBox* Box = NewCheckBox("A4");
  Integer Clicks = 0, Runs = 0;
  struct TCounter {
    Integer* N;
    void Call(TObject*) { ++*N; }
  } ClickCounter{&Clicks}, RunCounter{&Runs};
  Box->SetOnClick(TNotifyEvent(&ClickCounter, &TCounter::Call));
  auto* Action = new TAction(Form);
  Action->SetChecked(true);
  Action->SetOnExecute(TNotifyEvent(&RunCounter, &TCounter::Call));
  Box->SetAction(Action);
  EXPECT_TRUE(Box->Checked());
  Action->SetChecked(false);
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(Clicks, 0);
  // The written state is only what the action does not give back.
  const struct {
    bool ActionChecked;
    TgwCheckBoxState State;
    const char* Written; // nullptr: no State line
  } Stores[] = {{true, cbsChecked, nullptr},
                {true, cbsGrayed, "State = cbsGrayed"},
                {false, cbsUnchecked, nullptr},
                {false, cbsChecked, "State = cbsChecked"}};
  for (const auto& S : Stores) {
    Action->SetChecked(S.ActionChecked);
    Box->SetState(S.State);
    const String Text = WriteComponentToText(Box);
    EXPECT_EQ(Text.find("State = ") != String::npos, S.Written != nullptr) << Text;
    if (S.Written) {
      EXPECT_NE(Text.find(S.Written), String::npos) << Text;
    }
  }
  Box->SetAction(nullptr);
  Box->SetState(cbsChecked);
  EXPECT_NE(WriteComponentToText(Box).find("State = cbsChecked"), String::npos);
  Box->SetAction(Action);
  Action->SetChecked(false);
  Clicks = 0;
  // Without an OnClick of its own, the box's click runs the action.
  Box->SetOnClick(nullptr);
  const TPoint OnCheck = Center(Info(Box)->CheckRect);
  Click(Box, OnCheck.X, OnCheck.Y);
  Process();
  EXPECT_TRUE(Box->Checked());
  EXPECT_EQ(Runs, 1);
}

TEST_F(gwCheckBoxTest, BoxFreedInItsOwnOnClick) {
  TgwCheckBox* Box = NewCheckBox("A2");
  struct TFreer {
    TgwCheckBox* Box;
    void Call(TObject*) { delete Box; }
  } Freer{Box};
  Box->SetOnClick(TNotifyEvent(&Freer, &TFreer::Call));
  const TPoint OnCheck = Center(Info(Box)->CheckRect);
  Click(Box, OnCheck.X, OnCheck.Y);
  Process();
  EXPECT_EQ(Form->ControlCount(), 0);
}

// --- In a host's cells ----------------------------------------------------------------------

TEST_F(gwCheckBoxTest, CellTogglesWithOneClickAndWithSpace) {
  auto* Host = NewChild<TPressHost>(Form, {10, 100, 330, 220});
  Process();
  Host->AddColumn(TgwCheckBoxProperties::StaticClass());
  Host->SetValue(0, 0, Null());
  Host->SetValue(0, 1, Variant(false));

  Click(Host, 40, 10); // one click on the cell of a Null value
  Process();
  auto* Edit = dynamic_cast<TgwCheckBox*>(Host->ActiveEditor());
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->State(), cbsChecked);
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(VarType(Host->Value(0, 0)), varBoolean);
  EXPECT_TRUE(Host->Value(0, 0).AsBoolean());

  // Space on a cell not being edited activates the editor and toggles.
  Host->EditWithKey(0, 1, U' ');
  Process();
  Edit = dynamic_cast<TgwCheckBox*>(Host->ActiveEditor());
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->State(), cbsChecked);
  // While editing, Space down and up toggles once more.
  Headless::PressKey(VK_SPACE);
  Process();
  EXPECT_EQ(Edit->State(), cbsUnchecked);
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_FALSE(Host->Value(0, 1).AsBoolean());
}

// --- Painting ---------------------------------------------------------------------------------

// A cell painted through properties, view data and view info, no control:
// the mark's pixels by null style and value.
TEST_F(gwCheckBoxTest, CellPaintsTheMarkByNullStyle) {
  TgwCheckBoxProperties P(nullptr);
  TgwCheckBoxStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.LookAndFeel()->SetNativeStyle(false);
  Style.SetBorderStyle(ebsUltraFlat);
  const struct {
    const char* Name;
    Variant Value;
    TgwCheckBoxNullValueShowingStyle NullStyle;
    TColor Mark;
    TColor Fill;
  } Cases[] = {
      {"checked", Variant(true), nssGrayedChecked, clBtnText, clWindow},
      {"Null grayed-checked", Null(), nssGrayedChecked, clBtnShadow, clWindow},
      {"Null unchecked", Null(), nssUnchecked, clNone, clWindow},
      {"Null inactive", Null(), nssInactive, clNone, clBtnFace},
      {"unchecked", Variant(false), nssGrayedChecked, clNone, clWindow},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    P.SetNullStyle(Case.NullStyle);
    TBitmap Cell(80, 20);
    TgwCanvas Canvas(Cell.Canvas());
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    std::unique_ptr<TgwCustomEditViewInfo> Info(P.ViewInfoType().Create());
    Data->LayOut(&Canvas, {0, 0, 80, 20}, {-1, -1}, gwmbNone, {}, Info.get(), false);
    Data->AfterLayOut(&Canvas, Case.Value, Info.get());
    Info->PaintOn(&Canvas);
    auto* Check = static_cast<TgwCustomCheckBoxViewInfo*>(Info.get());
    // Centred in the cell, of the system check's size.
    EXPECT_EQ(Check->CheckRect.Width(), CheckBoxCellSize);
    EXPECT_EQ(Check->CheckRect.Left, (80 - CheckBoxCellSize) / 2);
    const TRect Content = gwGrowRect(Check->CheckRect, -2, -2);
    Integer Marked = 0, Filled = 0;
    for (Integer X = Content.Left; X < Content.Right; ++X)
      for (Integer Y = Content.Top; Y < Content.Bottom; ++Y) {
        const TColor C = Cell.Canvas()->Pixels(X, Y);
        if (Case.Mark != clNone && ColorToRGB(C) == ColorToRGB(Case.Mark)) ++Marked;
        if (ColorToRGB(C) == ColorToRGB(Case.Fill)) ++Filled;
      }
    if (Case.Mark != clNone)
      EXPECT_GT(Marked, 10);
    else
      EXPECT_EQ(Filled, Content.Width() * Content.Height());
    EXPECT_GT(Filled, 0);
  }
}

// Every cell look pinned pixel for pixel: each border style with every value
// and null style, drawn side by side and folded into one sum per style, so
// that a faster path must paint exactly what the slower one did.
TEST_F(gwCheckBoxTest, CellPixelsByBorderValueAndNullStyle) {
  const struct {
    TgwEditBorderStyle Border;
    UInt64 Sum;
  } Cases[] = {
      {ebsNone, 7320569272638490224ull},    {ebsSingle, 12886283607747945328ull},
      {ebsThick, 11901857016014158704ull},  {ebsFlat, 9005477739103335553ull},
      {ebs3D, 15323294465065933761ull},     {ebsUltraFlat, 16455036286369599901ull},
      {ebsOffice11, 374285994211551133ull},
  };
  const Variant Values[] = {Variant(true), Variant(false), Null()};
  const TgwCheckBoxNullValueShowingStyle NullStyles[] = {nssUnchecked, nssInactive,
                                                         nssGrayedChecked};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Border));
    TgwCheckBoxProperties P(nullptr);
    TgwCheckBoxStyle Style(nullptr, false, nullptr, gwcsNormal);
    Style.LookAndFeel()->SetNativeStyle(false);
    Style.SetBorderStyle(Case.Border);
    TBitmap Cells(9 * 24, 20);
    Cells.SetPixelFormat(pf32bit);
    TgwCanvas Canvas(Cells.Canvas());
    std::unique_ptr<TgwCustomEditViewInfo> Info(P.ViewInfoType().Create());
    Integer Left = 0;
    for (TgwCheckBoxNullValueShowingStyle NullStyle : NullStyles)
      for (const Variant& Value : Values) {
        P.SetNullStyle(NullStyle);
        std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
        Data->LayOut(&Canvas, {Left, 0, Left + 24, 20}, {-1, -1}, gwmbNone, {}, Info.get(), false);
        Data->AfterLayOut(&Canvas, Value, Info.get());
        Info->PaintOn(&Canvas);
        Left += 24;
      }
    UInt64 Sum = 14695981039346656037ull;
    for (Integer Y = 0; Y < Cells.Height(); ++Y)
      for (Integer X = 0; X < Cells.Width(); ++X)
        Sum = (Sum ^ UInt64(ColorToRGB(Cells.Canvas()->Pixels(X, Y)))) * 1099511628211ull;
    EXPECT_EQ(Sum, Case.Sum) << std::hex << Sum;
  }
}

// Stand-alone: the check left of the caption, the caption's ink after it,
// the checked and unchecked checks differ, and every border style paints.
TEST_F(gwCheckBoxTest, StandAlonePaintsCheckAndCaption) {
  TgwCheckBox* Box = NewCheckBox("A3", {20, 20, 160, 41});
  TgwCustomCheckBoxViewInfo* V = Info(Box);
  EXPECT_LT(V->CheckRect.Right, V->TextRect.Left);
  EXPECT_EQ(V->TextRect.Left, V->CheckRect.Right + 3);
  EXPECT_GT(CountPixelsNear(Box, V->TextRect, clWindowText), 5);
  for (TgwEditBorderStyle Style :
       {ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11}) {
    SCOPED_TRACE(Style);
    Box->Style()->SetBorderStyle(Style);
    Box->SetChecked(false);
    Process();
    // The border style is the check's: the control has no frame of its own,
    // and shows its parent's colour.
    EXPECT_EQ(Pixel(Box, Box->Width() - 1, 0), ColorToRGB(Form->Color()));
    EXPECT_EQ(Pixel(Box, Box->Width() - 1, Box->Height() - 1), ColorToRGB(Form->Color()));
    const TRect R = Info(Box)->CheckRect;
    const std::vector<COLORREF> Unchecked = PixelsIn(Box, R);
    Box->SetChecked(true);
    Process();
    EXPECT_GT(CountChanged(Box, R, Unchecked), 8);
  }
}

// An auto-sized box is high enough for its caption's whole line, whatever
// the font: what the text draws below the baseline (here the underscore
// between "S" and "N") shows.
TEST_F(gwCheckBoxTest, AutoSizedCaptionShowsWhatLiesBelowTheBaseline) {
  TgwCheckBox* Box = NewCheckBox("IS_NEUTRAL");
  ASSERT_TRUE(Box->AutoSize());
  for (Integer Size : {8, 10, 14}) {
    SCOPED_TRACE(Size);
    Box->Style()->Font()->SetSize(Size);
    Process();
    TgwCanvas* Screen = gwScreenCanvas();
    Screen->AssignFont(Box->Style()->Font());
    const TRect Caption = Info(Box)->TextRect;
    EXPECT_GE(Caption.Height(), Screen->MeasureTextHeight("IS_NEUTRAL"));
    // Only the underscore lies between the two letters' advances.
    const Integer Left = Caption.Left + Screen->MeasureTextWidth("IS");
    const Integer Right = Caption.Left + Screen->MeasureTextWidth("IS_");
    EXPECT_GE(CountPixelsNear(Box, {Left + 1, 0, Right - 1, Box->Height()}, clWindowText),
              Right - Left - 2);
  }
}

// Taking and losing the focus shows and hides the dotted frame around the
// caption at once, without any other repaint.
TEST_F(gwCheckBoxTest, FocusFramesTheCaptionAndLeavingTakesTheFrameAway) {
  TgwCheckBox* Box = NewCheckBox("IS_NEUTRAL");
  auto* Other = NewChild<TgwCheckBox>(Form, {20, 60, 160, 81});
  Process();
  auto DottedOnTop = [&](const TRect& F) {
    Integer Dots = 0;
    for (Integer X = F.Left; X < F.Right; ++X)
      Dots += Pixel(Box, X, F.Top) != ColorToRGB(Form->Color());
    return Dots;
  };
  Box->SetFocus();
  Process();
  const TRect F = Info(Box)->FocusRect;
  ASSERT_FALSE(gwRectHasNoArea(F));
  EXPECT_GE(DottedOnTop(F), F.Width() / 3);
  Other->SetFocus();
  Process();
  EXPECT_EQ(DottedOnTop(F), 0);
}

// --- Form descriptions and registration ------------------------------------------------

TEST_F(gwCheckBoxTest, StateAndLegacyCaptionReadFromADescription) {
  const char* const Description = R"(object Box: TgwCheckBox
  Left = 8
  Top = 8
  Width = 121
  Height = 21
  Properties.Caption = 'IS_NEUTRAL'
  Properties.AllowGrayed = True
  State = cbsGrayed
  TabOrder = 0
end
)";
  auto* Box = static_cast<TgwCheckBox*>(ReadComponentFromText(Description, nullptr));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->Caption(), "IS_NEUTRAL");
  EXPECT_EQ(Box->State(), cbsGrayed);
  EXPECT_TRUE(VarIsNull(Box->EditValue()));
  EXPECT_FALSE(Box->Properties()->IsCaptionAssigned());
  delete Box;
}

TEST_F(gwCheckBoxTest, UnitRegistersTheKindAndItsFilterHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwCheckBoxProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index),
            "CheckBox|Represents a check box control that allows selecting an option");
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwCheckBoxProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  TgwFilterControlOperators Operators;
  TgwCheckBoxProperties P(nullptr);
  Helper->CollectAllowedOperators(&P, nullptr, true, Operators);
  EXPECT_EQ(Operators,
            (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank}));
  EXPECT_EQ(TgwFilterCheckBoxHelper::ItemTexts(&P), (std::vector<String>{"True", "False"}));
  const struct {
    Integer Item;
    Variant Value;
    String Text;
  } Items[] = {{0, Variant(true), "True"}, {1, Variant(false), "False"}, {-1, Null(), ""}};
  for (const auto& Item : Items) {
    Variant V;
    String Text;
    TgwFilterCheckBoxHelper::ValueOfItem(&P, Item.Item, V, Text);
    EXPECT_EQ(VarToStr(V), VarToStr(Item.Value));
    EXPECT_EQ(VarIsNull(V), VarIsNull(Item.Value));
    EXPECT_EQ(Text, Item.Text);
    EXPECT_EQ(TgwFilterCheckBoxHelper::ItemOfValue(&P, Item.Value), Item.Item);
  }
  // A grayed value selects no item.
  EXPECT_EQ(TgwFilterCheckBoxHelper::ItemOfValue(&P, Variant(7)), -1);

  // The value editor: a combo box of the two texts in a fixed list, without
  // the item's events; writing a value selects its state's item.
  auto* Combo = NewChild<TgwComboBox>(Form, {10, 10, 150, 31});
  TgwCustomComboBoxProperties* List = Combo->Properties();
  P.SetDisplayChecked("Да");
  struct TSink {
    void Call(TObject*) {}
  } Sink;
  List->SetOnChange(TNotifyEvent(&Sink, &TSink::Call));
  Helper->AdjustValueEditProperties(List, &P, false);
  ASSERT_EQ(List->Items()->Count(), 2);
  EXPECT_EQ(List->Items()->Strings(0), "Да");
  EXPECT_EQ(List->Items()->Strings(1), "False");
  EXPECT_EQ(List->DropDownListStyle(), lsFixedList);
  EXPECT_FALSE(List->OnChange().Assigned());
  for (auto [Value, Item] : {std::pair{Variant(true), 0}, {Variant(false), 1}, {Null(), -1}}) {
    Helper->WriteFilterValue(Combo, &P, Value);
    EXPECT_EQ(Combo->ItemIndex(), Item);
  }
}

// Under active visual styles a native check box draws the themed check part
// at the theme's size, its state id by check state: unchecked 1, checked 5,
// mixed 9, one more when hot.
class gwCheckBoxThemedTest : public TOverFakeVisualStyles<gwCheckBoxTest> {};

TEST_F(gwCheckBoxThemedTest, NativeCheckByStateAtTheThemesSize) {
  Themes.SetPartSize("BUTTON", 3, 1, TS_TRUE, {17, 17});
  TgwCheckBox* Box = NewCheckBox("Native");
  Box->Properties()->SetAllowGrayed(true);
  Box->Style()->LookAndFeel()->SetNativeStyle(true);
  Process();
  auto Checks = [&] {
    Themes.ClearCalls();
    Box->Invalidate();
    Process();
    std::vector<TFakeThemeCall> Result;
    for (const TFakeThemeCall& Call : Themes.Calls())
      if (Call.Function == "DrawThemeBackground" && Call.Part == 3) Result.push_back(Call);
    return Result;
  };
  const std::pair<TgwCheckBoxState, Integer> Cases[] = {
      {cbsUnchecked, 1}, {cbsChecked, 5}, {cbsGrayed, 9}};
  for (auto [State, Id] : Cases) {
    Box->SetState(State);
    const std::vector<TFakeThemeCall> Drawn = Checks();
    ASSERT_EQ(Drawn.size(), 1u) << State;
    EXPECT_EQ(Drawn[0].State, Id) << State;
    EXPECT_EQ(Drawn[0].Rect.Width(), 17) << State;
    EXPECT_EQ(Drawn[0].Rect.Height(), 17) << State;
  }
  Box->SetState(cbsChecked);
  const TPoint Hot = Box->ClientToScreen(Center(Info(Box)->CheckRect));
  Headless::MoveMouse(Hot.X, Hot.Y);
  Process();
  const std::vector<TFakeThemeCall> Drawn = Checks();
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].State, 6);
}
