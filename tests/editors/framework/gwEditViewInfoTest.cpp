// Cells painted through a view info and read back: every button style in
// every state, the dots, the arrow and the caption, gradient buttons,
// frames by border style, and what a change of state invalidates.

#include <gtest/gtest.h>

#include "core/gwRegion.h"
#include "gwEditViewTestSupport.h"
#include "platform/windows/Painting.h"

namespace {

using TRows = std::vector<std::string>;

class EditViewInfo : public EditCellTest {
public:
  void SetUp() override {
    EditCellTest::SetUp();
    Style->SetColor(clWindow);
  }
  // One right-aligned button of AWidth in an in-place cell 40 x 16, its
  // state forced to AState, painted on a fuchsia box.
  void PaintCell(TgwEditButtonStyle AStyle, TgwEditButtonState AState,
                 TgwEditButtonKind AKind = bkGlyph, Integer AWidth = 12) {
    if (Properties->Buttons()->Count() == 0) AddButton(AKind, AWidth);
    Style->SetButtonStyle(AStyle);
    Forced = AState;
    Info.SetOnButtonState(TgwEditButtonStateEvent(this, &EditViewInfo::ForceState));
    auto Data = ViewData(true);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 40, 16});
    Info.PaintOn(&Box.Canvas);
  }
  // The button's columns, one character per pixel.
  TRows ButtonPicture(const std::map<TColor, char>& Legend, Integer Top, Integer Bottom) {
    TRows All = Box.Picture(Legend), Rows;
    for (Integer Y = Top; Y < Bottom; ++Y)
      Rows.push_back(All[std::size_t(Y)].substr(28));
    return Rows;
  }

  void ForceState(TgwCustomEditViewInfo*, Integer, TgwEditButtonState& AState) { AState = Forced; }
  void PaintRed(TgwCustomEditViewInfo*, TgwCanvas* ACanvas, bool& AHandled) {
    ACanvas->FillArea({0, 0, 10, 10}, clRed);
    AHandled = true;
  }

  TgwEditButtonState Forced = ebstNormal;
  TCellBox Box{40, 16};
};

TColor Rgb(TColor C) {
  return RGBOf(C);
}

TEST_F(EditViewInfo, EveryButtonStyleInEveryState) {
  const TColor UltraHot = gwOfficeButtonColor(false, false);
  const TColor UltraPressed = gwOfficeButtonColor(true, false);
  const TColor OfficeNormal =
      gwPainterClass<TgwOffice11LookAndFeelPainter>()->ButtonFaceColor(gwbsNormal);
  const TColor OfficeHot = gwOfficeButtonColor(false, true);
  const TColor OfficePressed = gwOfficeButtonColor(true, true);
  const TColor OfficeBorder = zbOffice11Colors[41];
  // Samples: the outer corner, one pixel in, the middle, the far corner.
  struct {
    TgwEditButtonStyle Style;
    TgwEditButtonState State;
    TColor Corner, Inside, Middle, FarCorner;
  } Cases[] = {
      {bts3D, ebstNormal, cl3DLight, clBtnHighlight, clBtnFace, cl3DDkShadow},
      {bts3D, ebstHot, cl3DLight, clBtnHighlight, clBtnFace, cl3DDkShadow},
      {bts3D, ebstDisabled, cl3DLight, clBtnHighlight, clBtnFace, cl3DDkShadow},
      {bts3D, ebstPressed, clBtnShadow, clBtnFace, clBtnFace, clBtnShadow},
      {btsFlat, ebstNormal, clBtnFace, clBtnHighlight, clBtnFace, clBtnFace},
      {btsFlat, ebstHot, clBtnFace, clBtnHighlight, clBtnFace, clBtnFace},
      {btsFlat, ebstDisabled, clBtnFace, clBtnHighlight, clBtnFace, clBtnFace},
      {btsFlat, ebstPressed, clBtnFace, clBtnShadow, clBtnFace, clBtnFace},
      {btsSimple, ebstNormal, clBtnFace, clBtnFace, clBtnFace, clBtnFace},
      {btsSimple, ebstDisabled, clBtnFace, clBtnFace, clBtnFace, clBtnFace},
      // Hot and pressed simple buttons look flat.
      {btsSimple, ebstHot, clBtnFace, clBtnHighlight, clBtnFace, clBtnFace},
      {btsSimple, ebstPressed, clBtnFace, clBtnShadow, clBtnFace, clBtnFace},
      {btsHotFlat, ebstNormal, clBtnShadow, clBtnFace, clBtnFace, clBtnShadow},
      {btsHotFlat, ebstDisabled, clBtnShadow, clBtnFace, clBtnFace, clBtnShadow},
      {btsHotFlat, ebstHot, clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow},
      {btsHotFlat, ebstPressed, clBtnShadow, clBtnText, clBtnText, clBtnShadow},
      {btsUltraFlat, ebstNormal, clBtnFace, clBtnFace, clBtnFace, clBtnFace},
      {btsUltraFlat, ebstDisabled, clBtnFace, clBtnFace, clBtnFace, clBtnFace},
      {btsUltraFlat, ebstHot, clHighlight, UltraHot, UltraHot, clHighlight},
      {btsUltraFlat, ebstPressed, clHighlight, UltraPressed, UltraPressed, clHighlight},
      {btsOffice11, ebstNormal, OfficeNormal, OfficeNormal, OfficeNormal, OfficeNormal},
      {btsOffice11, ebstDisabled, clBtnFace, clBtnFace, clBtnFace, clBtnFace},
      {btsOffice11, ebstHot, OfficeBorder, OfficeHot, OfficeHot, OfficeBorder},
      {btsOffice11, ebstPressed, OfficeBorder, OfficePressed, OfficePressed, OfficeBorder},
  };
  for (const auto& C : Cases) {
    Box.Canvas.FillArea({0, 0, 40, 16}, clFuchsia);
    PaintCell(C.Style, C.State);
    const std::string What =
        "style " + std::to_string(Integer(C.Style)) + " state " + std::to_string(Integer(C.State));
    EXPECT_EQ(Box.At(28, 0), Rgb(C.Corner)) << What;
    EXPECT_EQ(Box.At(29, 1), Rgb(C.Inside)) << What;
    EXPECT_EQ(Box.At(33, 8), Rgb(C.Middle)) << What;
    EXPECT_EQ(Box.At(39, 15), Rgb(C.FarCorner)) << What;
    // The cell outside the button is the window colour.
    EXPECT_EQ(Box.At(10, 8), Rgb(clWindow)) << What;
    EXPECT_EQ(Box.At(27, 15), Rgb(clWindow)) << What;
  }
}

TEST_F(EditViewInfo, EachLookAndFeelPaintsItsOwnButtonStyle) {
  // In place the default button style follows the look and feel's kind.
  struct {
    TgwLookAndFeelKind Kind;
    TgwEditButtonStyle Style;
    TColor Corner, Inside;
  } Cases[] = {
      {lfFlat, btsFlat, clBtnFace, clBtnHighlight},
      {lfStandard, bts3D, cl3DLight, clBtnHighlight},
      {lfUltraFlat, btsUltraFlat, clBtnFace, clBtnFace},
      {lfOffice11, btsOffice11,
       gwPainterClass<TgwOffice11LookAndFeelPainter>()->ButtonFaceColor(gwbsNormal),
       gwPainterClass<TgwOffice11LookAndFeelPainter>()->ButtonFaceColor(gwbsNormal)},
  };
  for (const auto& C : Cases) {
    Style->LookAndFeel()->SetKind(C.Kind);
    PaintCell(btsDefault, ebstNormal);
    EXPECT_EQ(Info.Button(0)->Style, C.Style) << Integer(C.Kind);
    EXPECT_EQ(Box.At(28, 0), Rgb(C.Corner)) << Integer(C.Kind);
    EXPECT_EQ(Box.At(29, 1), Rgb(C.Inside)) << Integer(C.Kind);
    EXPECT_EQ(Box.At(10, 8), Rgb(clWindow)) << Integer(C.Kind);
  }
}

TEST_F(EditViewInfo, EllipsisDotsAndTheirDisabledShadow) {
  // On this screen the light 3-D colour is the face and the dark one black.
  const std::map<TColor, char> Legend{{Rgb(clBtnFace), '.'},
                                      {Rgb(clBtnText), '#'},
                                      {Rgb(clBtnHighlight), 'h'},
                                      {Rgb(clBtnShadow), 's'}};
  PaintCell(bts3D, ebstNormal, bkEllipsis);
  EXPECT_EQ(ButtonPicture(Legend, 6, 9), (TRows{".h........s#", ".h#..#..#.s#", ".h........s#"}));
  PaintCell(bts3D, ebstDisabled, bkEllipsis);
  EXPECT_EQ(ButtonPicture(Legend, 6, 10),
            (TRows{".h........s#", ".hs..s..s.s#", ".h.h..h..hs#", ".h........s#"}));
}

TEST_F(EditViewInfo, ContentTooWideForItsButtonIsClipped) {
  const std::map<TColor, char> Legend{{Rgb(clBtnFace), '.'},
                                      {Rgb(clBtnText), '#'},
                                      {Rgb(clBtnHighlight), 'h'},
                                      {Rgb(clBtnShadow), 's'}};
  for (TgwEditButtonKind Kind : {bkEllipsis, bkDown}) {
    Properties->Buttons()->Clear();
    PaintCell(bts3D, ebstDisabled, Kind, 6);
    // The frame's columns keep their colours; only the two inner ones get ink.
    for (Integer Y = 2; Y < 14; ++Y) {
      const std::string Row = Box.Picture(Legend)[std::size_t(Y)].substr(34);
      EXPECT_EQ(Row.substr(0, 2), ".h") << Integer(Kind) << " row " << Y;
      EXPECT_EQ(Row.substr(4, 2), "s#") << Integer(Kind) << " row " << Y;
    }
  }
}

TEST_F(EditViewInfo, WideButtonsDrawTwoPixelDots) {
  const std::map<TColor, char> Legend{{Rgb(clBtnFace), '.'}, {Rgb(clBtnText), '#'}};
  Properties->Buttons()->Clear();
  AddButton(bkEllipsis, 18);
  Style->SetButtonStyle(btsSimple);
  auto Data = ViewData(true);
  LayOut(Data.get(), &Box.Canvas, {0, 0, 40, 16});
  Info.PaintOn(&Box.Canvas);
  TRows Rows;
  for (Integer Y = 6; Y < 10; ++Y)
    Rows.push_back(Box.Picture(Legend)[std::size_t(Y)].substr(22));
  EXPECT_EQ(Rows, (TRows{"..................", "....##..##..##....", "....##..##..##....",
                         ".................."}));
}

TEST_F(EditViewInfo, DownArrowCentredOnTheButton) {
  const std::map<TColor, char> Legend{{Rgb(clBtnFace), '.'},
                                      {Rgb(clBtnText), '#'},
                                      {Rgb(clBtnHighlight), 'h'},
                                      {Rgb(clBtnShadow), 's'}};
  PaintCell(bts3D, ebstNormal, bkDown);
  EXPECT_EQ(ButtonPicture(Legend, 6, 11), (TRows{".h........s#", ".h.#####..s#", ".h..###...s#",
                                                 ".h...#....s#", ".h........s#"}));
  PaintCell(bts3D, ebstDisabled, bkDown);
  EXPECT_EQ(ButtonPicture(Legend, 6, 12), (TRows{".h........s#", ".h.sssss..s#", ".h..ssshh.s#",
                                                 ".h...shh..s#", ".h....h...s#", ".h........s#"}));
}

TEST_F(EditViewInfo, CaptionsStayInsideTheirButton) {
  TgwEditButton* B = AddButton(bkText, 30);
  B->SetCaption("&OK");
  EXPECT_EQ(B->VisibleCaption(), "OK");
  PaintCell(btsSimple, ebstNormal, bkText, 30);
  Integer Ink = 0;
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 40; ++X)
      if (X < 10)
        EXPECT_EQ(Box.At(X, Y), Rgb(clWindow)) << X << "," << Y;
      else
        Ink += Box.At(X, Y) != Rgb(clBtnFace);
  EXPECT_GT(Ink, 20);
  // Centred: as much face left of the ink as right of it, give or take one.
  Integer First = 40, Last = 0;
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 10; X < 40; ++X)
      if (Box.At(X, Y) != Rgb(clBtnFace)) {
        First = std::min(First, X);
        Last = std::max(Last, X);
      }
  EXPECT_LE(std::abs((First - 10) - (39 - Last)), 2) << First << ".." << Last;
}

TEST_F(EditViewInfo, Office11GradientButtonsShadeTopToBottom) {
  Style->SetGradientButtons(true);
  PaintCell(btsOffice11, ebstNormal);
  // A normal button keeps one pixel at the top and bottom.
  const TColor Top = Box.At(33, 1), Bottom = Box.At(33, 14);
  EXPECT_NE(Top, Bottom);
  EXPECT_EQ(Top, Rgb(zbOffice11Colors[1]));
  PaintCell(btsOffice11, ebstHot);
  EXPECT_EQ(Box.At(33, 1), Rgb(zbOffice11Colors[42]));
  // Disabled buttons are plain.
  PaintCell(btsOffice11, ebstDisabled);
  EXPECT_EQ(Box.At(33, 1), Box.At(33, 14));
}

TEST_F(EditViewInfo, StandAloneFramesByBorderStyleWithAndWithoutShadow) {
  Style->SetTransparentBorder(false);
  Style->SetBorderColor(clBlack);
  // Samples: the top-left corner, one pixel in, the right side.
  struct {
    TgwEditBorderStyle Border;
    bool Shadow;
    TColor Corner, Inner, Right;
  } Cases[] = {
      {ebsSingle, false, clBlack, clWindow, clBlack},
      {ebsThick, false, clBlack, clBlack, clBlack},
      {ebsFlat, false, clBtnShadow, clBtnFace, clBtnHighlight},
      {ebs3D, false, clBtnShadow, cl3DDkShadow, clBtnHighlight},
      {ebsSingle, true, clBlack, clWindow, clBlack},
      {ebsNone, false, clWindow, clWindow, clWindow},
  };
  for (const auto& C : Cases) {
    // The shadow keeps its strips from the canvas's clip: a fresh canvas each.
    TCellBox Cell(40, 16);
    Style->SetBorderStyle(C.Border);
    Style->SetShadow(C.Shadow);
    auto Data = ViewData(false);
    LayOut(Data.get(), &Cell.Canvas, {0, 0, 40, 16});
    Info.PaintOn(&Cell.Canvas);
    const std::string What =
        std::to_string(Integer(C.Border)) + " shadow " + std::to_string(C.Shadow);
    EXPECT_EQ(Cell.At(0, 0), Rgb(C.Corner)) << What;
    EXPECT_EQ(Cell.At(1, 1), Rgb(C.Inner)) << What;
    EXPECT_EQ(Cell.At(20, 8), Rgb(clWindow)) << What;
    if (C.Shadow) {
      // Three columns of shadow right of the frame, starting below the top.
      EXPECT_EQ(Cell.At(36, 8), Rgb(C.Right)) << What;
      EXPECT_EQ(Cell.At(39, 1), Rgb(clFuchsia)) << What;
      EXPECT_EQ(Cell.At(39, 8), Rgb(clBtnShadow)) << What;
      EXPECT_EQ(Cell.At(20, 14), Rgb(clBtnShadow)) << What;
    } else {
      EXPECT_EQ(Cell.At(39, 8), Rgb(C.Right)) << What;
    }
  }
}

TEST_F(EditViewInfo, PlacedAtAnOriginPaintsThere) {
  AddButton(bkGlyph, 12);
  Style->SetButtonStyle(btsSimple);
  auto Data = ViewData(true);
  // Mouse positions are the canvas's: the button at 16..28 is hot.
  gwPlaceViewInfoAt(Data.get(), &Box.Canvas, {6, 4, 28, 12}, {20, 6}, gwmbNone, {}, &Info, false);
  EXPECT_EQ(Info.Origin, (TPoint{6, 4}));
  EXPECT_EQ(Info.Button(0)->Bounds, (TRect{10, 0, 22, 8}));
  EXPECT_EQ(Info.Button(0)->State, ebstHot);
  EXPECT_TRUE(Info.IsPointOnButtons({20, 6}));
  EXPECT_FALSE(Info.IsPointOnButtons({12, 6}));
  Info.PaintOn(&Box.Canvas);
  EXPECT_EQ(Box.At(5, 4), Rgb(clFuchsia));
  EXPECT_EQ(Box.At(6, 4), Rgb(clWindow));
  EXPECT_EQ(Box.At(15, 11), Rgb(clWindow));
  EXPECT_EQ(Box.At(16, 4), Rgb(clBtnFace));
  EXPECT_EQ(Box.At(27, 11), Rgb(clBtnFace));
  EXPECT_EQ(Box.At(28, 11), Rgb(clFuchsia));
  EXPECT_EQ(Box.At(27, 12), Rgb(clFuchsia));
  EXPECT_EQ(Box.Canvas.ReadWindowOrigin(), (TPoint{0, 0}));
}

TEST_F(EditViewInfo, BackgroundModesAndWhatPaintClippedPaints) {
  struct {
    bool Inplace, Hook, Transparent, Native;
    TgwEditBackgroundMode Mode;
    TColor Painted; // at (5, 5) of a 10 x 10 rectangle clipped to its left half
  } Cases[] = {
      {true, true, false, false, ebmHook, clRed},
      {true, false, false, false, ebmFill, clWindow},
      {true, false, true, false, ebmNone, clFuchsia},
      {true, true, true, false, ebmHook, clRed},
      {false, false, false, false, ebmEditor, clWindow},
      {false, false, false, true, ebmFill, clWindow},
      {false, true, false, false, ebmEditor, clWindow},
  };
  for (const auto& C : Cases) {
    TCellBox Cell(10, 10);
    Info.IsInplace = C.Inplace;
    Info.Transparent = C.Transparent;
    Info.NativeStyle = C.Native;
    Info.BackgroundColor = clWindow;
    Info.Bounds = Info.BorderRect = {0, 0, 10, 10};
    Info.SetBackgroundPainter(C.Hook ? TgwEditDrawBackgroundEvent(this, &EditViewInfo::PaintRed)
                                     : TgwEditDrawBackgroundEvent());
    EXPECT_EQ(Info.BackgroundMode(), C.Mode) << C.Inplace << C.Hook << C.Transparent << C.Native;
    EXPECT_EQ(Info.IsTextPaintedByControl(), C.Mode != ebmEditor && C.Mode != ebmFill);
    Info.PaintClipped(&Cell.Canvas, {0, 0, 10, 10}, {0, 0, 6, 10}, false);
    EXPECT_EQ(Cell.At(5, 5), Rgb(C.Painted)) << Integer(C.Mode);
    EXPECT_EQ(Cell.At(7, 5), Rgb(clFuchsia)) << "outside the clip " << Integer(C.Mode);
    EXPECT_EQ(Cell.Canvas.SavedDCCount(), 0u);
  }
}

class EditViewInfoInvalidation : public EditCellTest {
protected:
  void SetUp() override {
    EditCellTest::SetUp();
    Form = NewForm();
    Form->Show();
  }
  void TearDown() override {
    delete Form;
    EditCellTest::TearDown();
  }
  std::unique_ptr<TgwRegion> UpdateRegion() {
    std::unique_ptr<TgwRegion> R(TgwRegion::CreateEmpty());
    GetUpdateRgn(Form->Handle(), R->Handle(), false);
    return R;
  }
  TForm* Form = nullptr;
  TCellBox Box{8, 8};
};

TEST_F(EditViewInfoInvalidation, HoverInvalidatesOnlyTheTwoButtonsThatChanged) {
  for (Integer I = 0; I < 3; ++I)
    AddButton(bkEllipsis, 12);
  auto Data = ViewData(true);
  const TRect Cell{50, 20, 150, 38};
  gwPlaceViewInfoAt(Data.get(), &Box.Canvas, Cell, {130, 25}, gwmbNone, {}, &Info, false);
  ASSERT_EQ(Info.Button(1)->State, ebstHot);
  TgwCustomEditViewInfo Old;
  Old.CopyFrom(&Info);
  Old.Bounds = Info.Bounds;
  Old.NativeStyle = Info.NativeStyle;
  gwPlaceViewInfoAt(Data.get(), &Box.Canvas, Cell, {145, 25}, gwmbNone, {}, &Info, false);
  ASSERT_EQ(Info.Button(2)->State, ebstHot);

  ValidateRect(Form->Handle(), nullptr);
  EXPECT_TRUE(Info.PaintFrame(Form, gwShiftRectByPoint(Info.ClientRect, Info.Origin), &Old));
  std::unique_ptr<TgwRegion> Expected(
      TgwRegion::CreateFromRect(gwShiftRectByPoint(Info.Button(1)->Bounds, Info.Origin)));
  Expected->CombineWith(
      TgwRegion::CreateFromRect(gwShiftRectByPoint(Info.Button(2)->Bounds, Info.Origin)), roAdd);
  EXPECT_TRUE(UpdateRegion()->SameAs(Expected.get()));

  // The same state again invalidates nothing.
  ValidateRect(Form->Handle(), nullptr);
  Old.CopyFrom(&Info);
  EXPECT_FALSE(Info.PaintFrame(Form, {}, &Old));
  EXPECT_TRUE(UpdateRegion()->IsEmpty());

  // The update region agrees.
  EXPECT_TRUE(Info.DiffRegion(&Old)->IsEmpty());
}

TEST_F(EditViewInfoInvalidation, ChangedButtonCountInvalidatesAllButTheInnerEdit) {
  AddButton(bkEllipsis, 12);
  auto Data = ViewData(true);
  const TRect Cell{50, 20, 150, 38};
  gwPlaceViewInfoAt(Data.get(), &Box.Canvas, Cell, {-1, -1}, gwmbNone, {}, &Info, false);
  TgwCustomEditViewInfo Old;
  Old.CopyFrom(&Info);
  AddButton(bkDown, 12);
  auto Wider = ViewData(true);
  gwPlaceViewInfoAt(Wider.get(), &Box.Canvas, Cell, {-1, -1}, gwmbNone, {}, &Info, false);
  ValidateRect(Form->Handle(), nullptr);
  const TRect Inner = gwShiftRectByPoint(Info.ClientRect, Info.Origin);
  EXPECT_TRUE(Info.PaintFrame(Form, Inner, &Old));
  std::unique_ptr<TgwRegion> Expected(TgwRegion::CreateFromRect(Cell));
  Expected->CombineWith(TgwRegion::CreateFromRect(Inner), roSubtract);
  EXPECT_TRUE(UpdateRegion()->SameAs(Expected.get()));
  std::unique_ptr<TgwRegion> Whole(TgwRegion::CreateFromRect(Info.Bounds));
  EXPECT_TRUE(Info.DiffRegion(&Old)->SameAs(Whole.get()));
}

} // namespace

namespace {

// Native cells paint through the visual styles: the recording fake tells
// which parts and states.
class EditViewInfoNative : public EditCellTest {
protected:
  EditViewInfoNative() : EditCellTest(&Themes) {}
  void SetUp() override {
    Themes.SetThemeActive(true);
    EditCellTest::SetUp();
    Style->LookAndFeel()->SetNativeStyle(true);
    Style->SetBorderStyle(ebsSingle);
  }
  void TearDown() override {
    EditCellTest::TearDown();
    SetDesktopCompositionEnabled(false);
  }
  // The backgrounds drawn, as "class part state".
  std::vector<std::string> Drawn() {
    std::vector<std::string> Result;
    for (const TFakeThemeCall& Call : Themes.Calls())
      if (Call.Function == "DrawThemeBackground")
        Result.push_back(Call.ClassName + " " + std::to_string(Call.Part) + " " +
                         std::to_string(Call.State));
    return Result;
  }
  TFakeVisualStyles Themes;
  TCellBox Box{60, 20};
};

TEST_F(EditViewInfoNative, FramesAndButtonsByPartAndState) {
  AddButton(bkDown);
  struct {
    bool Composition, Inplace, SecondButton;
    TPoint Mouse;
    std::vector<std::string> Calls;
  } Cases[] = {
      {false, false, false, {-1, -1}, {"EDIT 1 1", "COMBOBOX 1 1"}},
      {true, false, false, {-1, -1}, {"EDIT 6 1", "COMBOBOX 6 1"}},
      {false, false, false, {55, 5}, {"EDIT 1 2", "COMBOBOX 1 2"}},
      // In place: no frame, and the combo-box part even with composition.
      {true, true, false, {-1, -1}, {"COMBOBOX 1 1"}},
      // Two buttons are push buttons.
      {false, true, true, {-1, -1}, {"BUTTON 1 1", "BUTTON 1 1"}},
  };
  for (const auto& C : Cases) {
    SetDesktopCompositionEnabled(C.Composition);
    if (C.SecondButton && Properties->Buttons()->Count() == 1) AddButton(bkEllipsis);
    auto Data = ViewData(C.Inplace);
    LayOut(Data.get(), &Box.Canvas, {0, 0, 60, 20}, C.Mouse);
    Themes.ClearCalls();
    Info.PaintOn(&Box.Canvas);
    EXPECT_EQ(Drawn(), C.Calls) << "composition " << C.Composition << " in place " << C.Inplace;
  }
}

} // namespace
