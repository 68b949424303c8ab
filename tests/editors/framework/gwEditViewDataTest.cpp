// View data lay cells out without a control: button widths and what is
// left for the content, stretched buttons-only layouts, hidden buttons,
// native frame states with and without desktop composition, and measuring.

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "gwEditViewTestSupport.h"

namespace {

constexpr Integer MaxInt = std::numeric_limits<Integer>::max();

class EditViewData : public EditCellTest {
public:
  void AnswerButtonWidth(TObject*, Integer AIndex, Integer& AWidth) {
    Asked.push_back(AIndex);
    AWidth = 40;
  }

protected:
  std::vector<Integer> Asked;
  TCellBox Box{8, 8};
};

TEST_F(EditViewData, NarrowCellsKeepTheButtonsNaturalWidth) {
  SetSystemMetric(SM_CYHSCROLL, 17);
  AddButton(bkDown);
  struct {
    Integer CellWidth;
    TRect Bounds, Visible;
    Integer ContentWidth;
  } Cases[] = {
      {20, {3, 0, 20, 16}, {3, 0, 20, 16}, 3},
      {10, {-7, 0, 10, 16}, {0, 0, 10, 16}, 0},
      {17, {0, 0, 17, 16}, {0, 0, 17, 16}, 0},
  };
  for (const auto& C : Cases) {
    auto Data = ViewData(true);
    LayOut(Data.get(), &Box.Canvas, {0, 0, C.CellWidth, 16});
    ASSERT_EQ(Info.ButtonCount(), 1);
    EXPECT_EQ(Info.Button(0)->Bounds, C.Bounds) << C.CellWidth;
    EXPECT_EQ(Info.Button(0)->VisibleBounds, C.Visible) << C.CellWidth;
    EXPECT_EQ(gwWidthOfRect(Info.ClientRect), C.ContentWidth) << C.CellWidth;
  }
}

TEST_F(EditViewData, NaturalButtonWidths) {
  SetSystemMetric(SM_CYHSCROLL, 17);
  Box.Canvas.AssignFont(Style->VisibleFont());
  const Integer Caption = Box.Canvas.MeasureTextWidth("Browse");
  struct {
    TgwEditButtonKind Kind;
    Integer Width, GlyphWidth;
    String Caption;
    Integer Expected;
  } Cases[] = {
      {bkDown, 0, 0, "", 17},
      {bkEllipsis, 30, 0, "", 30},
      {bkDown, 2, 0, "", 4},   // at least the insets
      {bkDown, -5, 0, "", 17}, // below 1: automatic
      {bkGlyph, 0, 20, "", 24},
      {bkGlyph, 0, 0, "", 17}, // an empty glyph: the default
      {bkGlyph, 0, 5, "", 9},  // a glyph has no lower bound
      {bkText, 0, 0, "&Browse", std::max(Caption + 4 + 3, 17)},
      {bkText, 0, 0, "", 17},
  };
  for (const auto& C : Cases) {
    Properties->Buttons()->Clear();
    TgwEditButton* B = AddButton(C.Kind, C.Width);
    B->SetCaption(C.Caption);
    if (C.GlyphWidth > 0) B->Glyph()->SetSize(C.GlyphWidth, 8);
    auto Data = ViewData(true);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 300, 18});
    EXPECT_EQ(gwWidthOfRect(Info.Button(0)->Bounds), C.Expected)
        << Integer(C.Kind) << " width " << C.Width << " glyph " << C.GlyphWidth;
  }
}

TEST_F(EditViewData, DefaultButtonWidthEventAnswersForWidthZero) {
  AddButton(bkDown);
  AddButton(bkEllipsis, 25);
  auto Data = ViewData(true);
  Data->SetOnGetDefaultButtonWidth(
      TgwEditGetButtonWidthEvent(this, &EditViewData::AnswerButtonWidth));
  LayOut(Data.get(), &Box.Canvas, {0, 0, 300, 18});
  EXPECT_EQ(gwWidthOfRect(Info.Button(0)->Bounds), 40);
  EXPECT_EQ(gwWidthOfRect(Info.Button(1)->Bounds), 25);
  EXPECT_EQ(Asked, (std::vector<Integer>{0}));
}

TEST_F(EditViewData, TallGlyphsRaiseTheMeasuredHeight) {
  TgwEditButton* B = AddButton(bkGlyph);
  B->Glyph()->SetSize(10, 30);
  TgwEditSizeProperties Size{};
  TSize Result{};
  Properties->MeasureValueSize(&Box.Canvas, Style.get(), true, Variant(), Size, Result);
  // The glyph and the simple style's content offset.
  EXPECT_EQ(Result.cy, 30 + gwButtonContentVerticalOffset(&Box.Canvas, bts3D, false));
  B->SetVisible(false);
  Properties->MeasureValueSize(&Box.Canvas, Style.get(), true, Variant(), Size, Result);
  EXPECT_EQ(Result.cy, 0);
}

TEST_F(EditViewData, ButtonsOnlyCellsShareTheSpareWidthByWidth) {
  Properties->SetButtonsViewStyle(bvsButtonsOnly);
  for (Integer W : {20, 20, 40})
    AddButton(bkEllipsis, W);
  auto Data = ViewData(true);
  LayOut(Data.get(), &Box.Canvas, {0, 0, 200, 18});
  ASSERT_EQ(Info.ButtonCount(), 3);
  EXPECT_EQ(Info.Button(0)->Bounds, (TRect{0, 0, 50, 18}));
  EXPECT_EQ(Info.Button(1)->Bounds, (TRect{50, 0, 100, 18}));
  EXPECT_EQ(Info.Button(2)->Bounds, (TRect{100, 0, 200, 18}));

  // Measuring lays out on the largest bounds: nothing stretches there.
  LayOut(Data.get(), &Box.Canvas, {0, 0, MaxInt, 18});
  EXPECT_EQ(gwWidthOfRect(Info.Button(0)->Bounds), 20);
  EXPECT_EQ(gwWidthOfRect(Info.Button(2)->Bounds), 40);
  EXPECT_EQ(Info.Button(2)->Bounds.Right, MaxInt);
}

TEST_F(EditViewData, RandomStretchesFillTheCellKeepingSidesAndOrder) {
  Properties->SetButtonsViewStyle(bvsButtonsOnly);
  std::mt19937 Random(34);
  for (Integer Round = 0; Round < 200; ++Round) {
    Properties->Buttons()->Clear();
    const Integer Count = 1 + Integer(Random() % 5);
    for (Integer I = 0; I < Count; ++I) {
      TgwEditButton* B = AddButton(bkEllipsis, 1 + Integer(Random() % 100000), Random() % 2);
      B->SetStretchable(Random() % 3 != 0);
    }
    // Wide cells make a width times the spare width overflow 32 bits.
    const Integer CellWidth = Round % 2 ? 1 + Integer(Random() % 400) : MaxInt - 1;
    auto Data = ViewData(true);
    LayOut(Data.get(), &Box.Canvas, {0, 0, CellWidth, 18});
    ASSERT_EQ(Info.ButtonCount(), Count);
    // The last button placed first: left-aligned ones run from the last to
    // the first left to right, right-aligned ones from the last right to left.
    Integer Covered = 0, LeftEnd = 0, RightEnd = CellWidth;
    for (Integer I = Count - 1; I >= 0; --I) {
      const TRect V = Info.Button(I)->VisibleBounds;
      if (gwRectHasNoArea(V)) continue; // no room was left for it
      Covered += gwWidthOfRect(V);
      if (Properties->Buttons()->ButtonAt(I)->LeftAlignment()) {
        EXPECT_EQ(V.Left, LeftEnd) << Round << " button " << I;
        LeftEnd = V.Right;
      } else {
        EXPECT_EQ(V.Right, RightEnd) << Round << " button " << I;
        RightEnd = V.Left;
      }
    }
    EXPECT_EQ(Covered, CellWidth) << Round;
    EXPECT_EQ(LeftEnd, RightEnd) << Round;
  }
}

TEST_F(EditViewData, HiddenButtonsByTransparencyFocusAndHover) {
  AddButton(bkDown);
  struct {
    TgwEditButtonTransparency Transparency;
    bool Focused;
    TPoint Mouse;
    Integer Count;
  } Cases[] = {
      {ebtHideInactive, false, {-1, -1}, 0}, {ebtHideInactive, false, {5, 5}, 0},
      {ebtHideInactive, true, {-1, -1}, 1},  {ebtHideUnselected, false, {-1, -1}, 0},
      {ebtHideUnselected, false, {5, 5}, 1}, {ebtHideUnselected, true, {-1, -1}, 1},
      {ebtNone, false, {-1, -1}, 1},
  };
  for (const auto& C : Cases) {
    Style->SetButtonTransparency(C.Transparency);
    auto Data = ViewData(true);
    Data->SetFocused(C.Focused);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 18}, C.Mouse);
    EXPECT_EQ(Info.ButtonCount(), C.Count)
        << Integer(C.Transparency) << " focused " << C.Focused << " x " << C.Mouse.X;
  }
}

TEST_F(EditViewData, MouseMakesButtonsHotOrPressed) {
  AddButton(bkEllipsis, 10);
  AddButton(bkDown, 10);
  auto Data = ViewData(true);
  LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 18}, {45, 5});
  EXPECT_EQ(Info.Button(0)->State, ebstHot);
  EXPECT_EQ(Info.Button(1)->State, ebstNormal);
  EXPECT_EQ(Info.SelectedButton, 0);
  Data->LayOut(&Box.Canvas, {0, 0, 60, 18}, {55, 5}, gwmbLeft, {ssLeft}, &Info, true);
  EXPECT_EQ(Info.Button(1)->State, ebstPressed);
  EXPECT_EQ(Info.PressedButton, 1);
  EXPECT_TRUE(Info.IsButtonReallyPressed);
  // A disabled button stays disabled under the mouse.
  Properties->Buttons()->ButtonAt(1)->SetEnabled(false);
  LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 18}, {55, 5});
  EXPECT_EQ(Info.Button(1)->State, ebstDisabled);
  Data->SetEnabled(false);
  LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 18}, {45, 5});
  EXPECT_EQ(Info.Button(0)->State, ebstDisabled);
}

TEST_F(EditViewData, StandAloneFramesByBorderStyleAndShadow) {
  struct {
    TgwEditBorderStyle Border;
    bool Shadow, TransparentBorder;
    TRect Extent;
  } Cases[] = {
      {ebsNone, false, false, {0, 0, 0, 0}},  {ebsSingle, false, false, {1, 1, 1, 1}},
      {ebsThick, false, false, {2, 2, 2, 2}}, {ebsFlat, false, false, {2, 2, 2, 2}},
      {ebs3D, false, false, {2, 2, 2, 2}},    {ebsUltraFlat, false, false, {1, 1, 1, 1}},
      {ebsSingle, true, false, {1, 1, 4, 4}}, {ebsNone, true, false, {0, 0, 3, 3}},
      {ebsNone, false, true, {2, 2, 2, 2}},   {ebsSingle, true, true, {2, 2, 5, 5}},
  };
  for (const auto& C : Cases) {
    Style->SetBorderStyle(C.Border);
    Style->SetTransparentBorder(C.TransparentBorder);
    Style->SetShadow(C.Shadow);
    auto Data = ViewData(false);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 20});
    EXPECT_EQ(Info.BorderExtent, C.Extent) << Integer(C.Border) << " shadow " << C.Shadow;
    EXPECT_EQ(Info.ClientRect,
              (TRect{C.Extent.Left, C.Extent.Top, 60 - C.Extent.Right, 20 - C.Extent.Bottom}));
  }
}

TEST_F(EditViewData, MeasuresABareCellAndAStandAloneButtonsOnlyEditor) {
  SetSystemMetric(SM_CYHSCROLL, 17);
  TgwEditSizeProperties Size{};
  Size.Width = -1;
  TSize Result{};
  Properties->MeasureValueSize(&Box.Canvas, Style.get(), true, Variant(), Size, Result);
  EXPECT_EQ(Result.cx, 0);
  EXPECT_EQ(Result.cy, 0);

  AddButton(bkDown);
  Properties->MeasureValueSize(&Box.Canvas, Style.get(), true, Variant(), Size, Result);
  EXPECT_EQ(Result.cx, 17) << "the button alone";

  // A stand-alone buttons-only editor measures as its frame, its buttons'
  // natural widths and a line: stretching on the largest bounds would ask
  // for the largest width.
  Properties->SetButtonsViewStyle(bvsButtonsOnly);
  AddButton(bkEllipsis, 30);
  Style->SetBorderStyle(ebsSingle);
  Style->SetTransparentBorder(false);
  Properties->MeasureValueSize(&Box.Canvas, Style.get(), false, Variant(), Size, Result);
  Box.Canvas.AssignFont(Style->VisibleFont());
  const Integer Line = Box.Canvas.MeasureTextHeight("Zg");
  EXPECT_EQ(Result.cy, 2 + Line + 1 + 3);
  EXPECT_EQ(Result.cx, 1 + 17 + 30 + 1);
  // Laid out in real bounds it stretches.
  auto Data = ViewData(false);
  LayOut(Data.get(), &Box.Canvas, {0, 0, 200, 20});
  EXPECT_EQ(Info.Button(0)->Bounds.Left, 1);
  EXPECT_EQ(Info.Button(1)->Bounds.Right, 199);
}

// Native frames under the recording fake.
class EditViewDataNative : public EditCellTest {
protected:
  EditViewDataNative() : EditCellTest(&Themes) {}
  void SetUp() override {
    Themes.SetThemeActive(true);
    EditCellTest::SetUp();
    Style->LookAndFeel()->SetNativeStyle(true);
  }
  void TearDown() override {
    EditCellTest::TearDown();
    SetDesktopCompositionEnabled(false);
  }
  TFakeVisualStyles Themes;
  TCellBox Box{8, 8};
};

TEST_F(EditViewDataNative, EditFrameStatesFollowFocusHoverAndComposition) {
  struct {
    bool Composition, Enabled, Focused, ReadOnly;
    TPoint Mouse;
    Integer State;
  } Cases[] = {
      {false, true, true, false, {-1, -1}, 5},  {true, true, true, false, {-1, -1}, 3},
      {false, false, true, false, {-1, -1}, 4}, {false, true, false, true, {-1, -1}, 6},
      {false, true, false, false, {5, 5}, 2},   {true, true, false, false, {-1, -1}, 1},
  };
  for (const auto& C : Cases) {
    SetDesktopCompositionEnabled(C.Composition);
    Properties->SetReadOnly(C.ReadOnly);
    auto Data = ViewData(false);
    ASSERT_TRUE(Data->NativeStyle());
    Data->SetEnabled(C.Enabled);
    Data->SetFocused(C.Focused);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 20}, C.Mouse);
    EXPECT_TRUE(Info.NativeStyle);
    EXPECT_EQ(Info.NativeState, C.State)
        << "composition " << C.Composition << " focused " << C.Focused;
  }
}

TEST_F(EditViewDataNative, ButtonThemeStatesAndTheComposedComboButton) {
  SetSystemMetric(SM_CYHSCROLL, 17);
  AddButton(bkDown);
  Style->SetBorderStyle(ebsSingle);
  Themes.SetContentMargins("Edit", 1, 1, {2, 3, 2, 3});
  for (bool Composition : {false, true}) {
    SetDesktopCompositionEnabled(Composition);
    auto Data = ViewData(false);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 20}, {55, 5});
    ASSERT_EQ(Info.ButtonCount(), 1);
    EXPECT_TRUE(Info.Button(0)->ComboBoxStyle);
    EXPECT_EQ(Info.Button(0)->ThemePart, Composition ? 6 : 1);
    EXPECT_EQ(Info.Button(0)->ThemeState, 2) << "hot";
    // With composition the combo button takes the full height, else the
    // edit theme's content.
    EXPECT_EQ(Info.Button(0)->Bounds, (Composition ? TRect{43, 0, 60, 20} : TRect{41, 3, 58, 17}));
  }
}

} // namespace

namespace {

// With an editor the layout takes the editor's current style.
class EditViewDataOfEditor : public EditCellTest {
protected:
  void SetUp() override {
    EditCellTest::SetUp();
    Form = NewForm();
  }
  void TearDown() override {
    delete Form;
    EditCellTest::TearDown();
  }
  TgwEditButtonViewInfo* LayOutEditor(TgwCustomEdit* Edit) {
    std::unique_ptr<TgwCustomEditViewData> Data(
        Edit->Properties()->BuildViewData(Edit->ActiveStyle(), Edit->IsInplace()));
    Data->SetEdit(Edit);
    Data->LayOut(&Box.Canvas, {0, 0, 100, 20}, {-1, -1}, gwmbNone, {}, &Info, false);
    return Info.ButtonCount() > 0 ? Info.Button(0) : nullptr;
  }
  TForm* Form = nullptr;
  TCellBox Box{8, 8};
};

TEST_F(EditViewDataOfEditor, PopupBorderStyleByBorderButtonsAndLook) {
  struct {
    bool Inplace;
    TgwLookAndFeelKind Kind;
    TgwEditBorderStyle Border;
    Integer Buttons;
    TgwEditButtonStyle ButtonStyle;
    TgwEditPopupBorderStyle Expected;
  } Cases[] = {
      {true, lfFlat, ebsNone, 1, btsDefault, epbsFlat},
      {true, lfStandard, ebsNone, 1, btsDefault, epbsFrame3D},
      {true, lfUltraFlat, ebsNone, 1, btsDefault, epbsSingle},
      {true, lfOffice11, ebsNone, 1, btsDefault, epbsSingle},
      {false, lfStandard, ebsFlat, 1, btsDefault, epbsFlat},
      {false, lfStandard, ebs3D, 1, btsDefault, epbsSingle},
      {false, lfStandard, ebsNone, 0, btsDefault, epbsFlat},
      {false, lfFlat, ebsNone, 1, bts3D, epbsFrame3D},
      {false, lfStandard, ebsNone, 1, btsHotFlat, epbsFlat},
      {false, lfStandard, ebsNone, 1, btsOffice11, epbsSingle},
  };
  for (const auto& C : Cases) {
    auto* Edit = new TgwCustomEdit(Form, C.Inplace);
    Edit->SetParent(Form);
    TgwCustomEditStyle* S = Edit->ActiveStyle();
    S->LookAndFeel()->SetNativeStyle(false);
    S->LookAndFeel()->SetKind(C.Kind);
    S->SetBorderStyle(C.Border);
    S->SetButtonStyle(C.ButtonStyle);
    for (Integer I = 0; I < C.Buttons; ++I)
      Edit->Properties()->Buttons()->AddButton();
    LayOutEditor(Edit);
    EXPECT_EQ(Info.PopupBorderStyle, C.Expected)
        << "in place " << C.Inplace << " kind " << Integer(C.Kind) << " border "
        << Integer(C.Border) << " button style " << Integer(C.ButtonStyle);
    // A style's own choice wins.
    S->SetPopupBorderStyle(epbsFrame3D);
    LayOutEditor(Edit);
    EXPECT_EQ(Info.PopupBorderStyle, epbsFrame3D);
    delete Edit;
  }
}

} // namespace
