// The standard painter geometry and the Tabs and Flat painters, read back
// from the pixels of real tab controls on the headless screen: tab sizes,
// navigator buttons with their order, lengths, glyphs and frames, the tab
// shapes, joins and page frames, captions (placed, cut, embossed, hot) and
// the focus rectangle.

#include <functional>
#include <set>

#include "core/gwGeometry.h"
#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCColors.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/windows/SystemInfo.h"

namespace {

COLORREF RGBOf(TColor Color) {
  return ColorToRGB(Color);
}

// Tabs that claim a pressed state for one navigator button.
class TPressedTestPainter : public TgwPCTabsPainter {
  GW_CLASS(TPressedTestPainter, TgwPCTabsPainter)

public:
  using TgwPCTabsPainter::TgwPCTabsPainter;
  static inline TgwPCNavigatorButton Pressed = nbBottomRight;
  TgwPCStyleID GetStyleID() const override { return 103; }
  String GetStyleName() const override { return "Pressed"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel*) const override { return false; }
  bool IsNativeForLookAndFeel(TgwLookAndFeel*) const override { return false; }

protected:
  TgwPCNavigatorButtonState ButtonState(TgwPCNavigatorButton Button) const override {
    return Button == Pressed ? nbsPressed : TgwPCTabsPainter::ButtonState(Button);
  }
};

GW_DEFINE_CLASS(TPressedTestPainter) {}

class gwPCPaintersTest : public gwPCTest {
protected:
  void SetUp() override {
    gwPCTest::SetUp();
    TgwPCPaintersFactory::RegisterPainterClass(gwPCPainterClass<TPressedTestPainter>());
  }
  void TearDown() override {
    gwPCTest::TearDown();
    TgwPCPaintersFactory::UnregisterPainterClass(gwPCPainterClass<TPressedTestPainter>());
  }
  // The window's own pixel at a client point.
  static COLORREF At(TgwTabControl* Tabs, Integer X, Integer Y) {
    return Headless::WindowPixel(Tabs->Handle(), X, Y);
  }
  static TgwPCStandardPainter* Standard(TgwTabControl* Tabs) {
    return dynamic_cast<TgwPCStandardPainter*>(Tabs->Painter());
  }
  // A strip too narrow for its tabs: all four buttons shown.
  TgwTabControl* NewScrolling(TgwPCStyleID Style, TgwTabPosition Position,
                              TgwPCNavigatorPosition Navigator) {
    TgwTabControl* Tabs = NewTabControl(
        {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota"},
        {10, 10, 310, 210});
    Tabs->SetStyle(Style);
    Tabs->SetTabPosition(Position);
    Tabs->SetNavigatorPosition(Navigator);
    Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoGoDialog, pcoCloseButton});
    Headless::ProcessMessages();
    return Tabs;
  }
  static TRect ButtonRect(TgwTabControl* Tabs, TgwPCNavigatorButton Button) {
    for (const TgwPCNavigatorButtonPosition& Each : Standard(Tabs)->NavigatorButtonPositions())
      if (Each.Button == Button) return Each.Bounds;
    return TRect();
  }
};

TEST_F(gwPCPaintersTest, TabSizesComeFromTheCaptionAndTheTables) {
  TgwTabControl* Tabs = NewTabControl({"Tab", "A much longer caption", ""});
  TgwCanvas* Screen = gwScreenCanvas();
  Screen->AssignFont(Tabs->Font());
  const Integer Short = TgwPCCustomPainter::CaptionWidth(Screen, "Tab");
  const Integer Long = TgwPCCustomPainter::CaptionWidth(Screen, "A much longer caption");
  EXPECT_EQ(Tabs->VisibleTab(0)->NormalWidth(), std::max(12 + Short, 42));
  EXPECT_EQ(Tabs->VisibleTab(1)->NormalWidth(), 12 + Long);
  EXPECT_EQ(Tabs->VisibleTab(2)->NormalWidth(), 42) << "no caption: the minimum";
  const Integer Zg = Screen->MeasureTextHeight("Zg");
  EXPECT_EQ(Tabs->TabNormalHeight(), std::max(Zg + 8 - 3, 18)) << "Tabs: the standard less 3";
  Tabs->SetTabHeight(40);
  EXPECT_EQ(Tabs->TabNormalHeight(), 40);
  Tabs->SetTabWidth(70);
  EXPECT_EQ(Tabs->VisibleTab(0)->NormalWidth(), 70);
  Tabs->SetTabWidth(10);
  EXPECT_EQ(Tabs->VisibleTab(0)->NormalWidth(), 42);
}

void BoldSecondTab(TgwCustomTabControl*, TgwTab* Tab, TFont* Font) {
  if (Tab->Index() == 1) Font->SetStyle({fsBold});
}

// Captions are measured once and kept between layouts: after each change
// that alters a width, under each painter that measures captions, every tab
// is as wide as on a control made with the change from the start.
TEST_F(gwPCPaintersTest, TabWidthsFollowEachChangeOfCaptionOrFont) {
  const auto Widths = [](TgwTabControl* Tabs) {
    std::vector<Integer> Result;
    for (Integer I = 0; I < Tabs->VisibleTabCount(); ++I)
      Result.push_back(Tabs->VisibleTab(I)->NormalWidth());
    return Result;
  };
  const std::pair<const char*, std::function<void(TgwTabControl*)>> Changes[] = {
      {"a longer caption",
       [](TgwTabControl* T) { T->Tabs()->GetTab(1)->SetCaption("Second tab, longer"); }},
      {"a bigger font", [](TgwTabControl* T) { T->Font()->SetHeight(-19); }},
      {"a bold font", [](TgwTabControl* T) { T->Font()->SetStyle({fsBold}); }},
      {"another face", [](TgwTabControl* T) { T->Font()->SetName("DejaVu Serif"); }},
      {"one tab bold by its event",
       [](TgwTabControl* T) { T->SetOnDrawTabEx(TgwDrawTabExEvent(&BoldSecondTab)); }},
  };
  for (const TgwPCStyleID Style : {1, 5, 9})
    for (const auto& [Name, Change] : Changes) {
      SCOPED_TRACE(testing::Message() << Name << " under style " << Style);
      TgwTabControl* Changed = NewTabControl({"Alpha", "Second tab", "Gamma"});
      Changed->SetStyle(Style);
      const std::vector<Integer> Before = Widths(Changed);
      Change(Changed);
      Changed->Relayout();
      TgwTabControl* Fresh = NewTabControl({"Alpha", "Second tab", "Gamma"});
      Change(Fresh);
      Fresh->SetStyle(Style);
      Fresh->Relayout(); // the drawing event alone does not lay the tabs out again
      EXPECT_NE(Widths(Changed), Before);
      EXPECT_EQ(Widths(Changed), Widths(Fresh));
      delete Changed;
      delete Fresh;
    }
}

// A new font, the control's own or one it takes from its parent, lays the
// tabs out at once.
TEST_F(gwPCPaintersTest, AFontChangeLaysTheTabsOutAgain) {
  TgwTabControl* Tabs = NewTabControl({"Alpha", "Second tab", "Gamma"});
  const Integer Normal = Tabs->VisibleTab(1)->NormalWidth();
  Tabs->Font()->SetHeight(-19);
  const Integer Bigger = Tabs->VisibleTab(1)->NormalWidth();
  EXPECT_GT(Bigger, Normal) << "its own font";
  Tabs->Font()->SetHeight(Form->Font()->Height());
  Tabs->SetParentFont(true);
  EXPECT_EQ(Tabs->VisibleTab(1)->NormalWidth(), Normal);
  Form->Font()->SetHeight(-19);
  EXPECT_EQ(Tabs->VisibleTab(1)->NormalWidth(), Bigger) << "its parent's font";
}

TEST_F(gwPCPaintersTest, NavigatorButtonsSitInOrderAtTheNavigatorEnd) {
  struct TCase {
    const char* What;
    TgwPCStyleID Style;
    TgwTabPosition Position;
    TgwPCNavigatorPosition Navigator;
    std::vector<TgwPCNavigatorButton> Order;
    std::vector<TRect> Bounds;
  };
  const TCase Cases[] = {
      {"top, right: from the tabs outwards go dialog, arrows, close",
       1,
       tpTop,
       npRightTop,
       {nbGoDialog, nbTopLeft, nbBottomRight, nbClose},
       {{228, 0, 240, 20}, {240, 0, 260, 20}, {260, 0, 280, 20}, {280, 0, 300, 20}}},
      {"top, left: close outermost",
       1,
       tpTop,
       npLeftTop,
       {nbClose, nbTopLeft, nbBottomRight, nbGoDialog},
       {{0, 0, 20, 20}, {20, 0, 40, 20}, {40, 0, 60, 20}, {60, 0, 72, 20}}},
      {"bottom",
       1,
       tpBottom,
       npRightBottom,
       {nbGoDialog, nbTopLeft, nbBottomRight, nbClose},
       {{228, 180, 240, 200}, {240, 180, 260, 200}, {260, 180, 280, 200}, {280, 180, 300, 200}}},
      {"left, at the top: the go dialog 13 long",
       1,
       tpLeft,
       npLeftTop,
       {nbClose, nbTopLeft, nbBottomRight, nbGoDialog},
       {{0, 0, 20, 20}, {0, 20, 20, 40}, {0, 40, 20, 60}, {0, 60, 20, 73}}},
      {"right, at the bottom",
       1,
       tpRight,
       npRightBottom,
       {nbGoDialog, nbTopLeft, nbBottomRight, nbClose},
       {{280, 127, 300, 140}, {280, 140, 300, 160}, {280, 160, 300, 180}, {280, 180, 300, 200}}},
      {"Flat: 18 thick, 2 shorter",
       7,
       tpTop,
       npRightTop,
       {nbGoDialog, nbTopLeft, nbBottomRight, nbClose},
       {{236, 0, 246, 18}, {246, 0, 264, 18}, {264, 0, 282, 18}, {282, 0, 300, 18}}},
  };
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs = NewScrolling(Case.Style, Case.Position, Case.Navigator);
    std::vector<TgwPCNavigatorButton> Order;
    std::vector<TRect> Bounds;
    for (const TgwPCNavigatorButtonPosition& Each : Standard(Tabs)->NavigatorButtonPositions()) {
      Order.push_back(Each.Button);
      Bounds.push_back(Each.Bounds);
    }
    EXPECT_EQ(Order, Case.Order) << Case.What;
    EXPECT_EQ(Bounds, Case.Bounds) << Case.What;
    TgwPCNavigatorButton Hit;
    ASSERT_TRUE(Tabs->Painter()->GetNavigatorButtonAt(Bounds[1].Left, Bounds[1].Top, Hit));
    EXPECT_EQ(Hit, Case.Order[1]) << Case.What;
    EXPECT_EQ(Tabs->Painter()->GetGoDialogButtonBounds(), ButtonRect(Tabs, nbGoDialog));
    delete Tabs;
  }
}

// Glyph boxes at the fixed offsets, in the glyph colour when enabled and
// embossed when disabled; the standard raised frame, sunken and the glyph
// moved by one when pressed.
TEST_F(gwPCPaintersTest, NavigatorGlyphsAndFrames) {
  TgwTabControl* Tabs = NewScrolling(1, tpTop, npRightTop);
  const COLORREF Text = RGBOf(clBtnText), Shadow = RGBOf(clBtnShadow),
                 Highlight = RGBOf(clBtnHighlight), Face = RGBOf(clBtnFace);
  // The left arrow (disabled at the start): tip at (6, 9), embossed.
  const TRect Left = ButtonRect(Tabs, nbTopLeft);
  EXPECT_EQ(Tabs->NavigatorButtonState(nbTopLeft), nbsDisabled);
  EXPECT_EQ(At(Tabs, Left.Left + 6, Left.Top + 9), Shadow);
  EXPECT_EQ(At(Tabs, Left.Left + 11, Left.Top + 10), Highlight) << "the highlight one pixel off";
  EXPECT_EQ(At(Tabs, Left.Left + 5, Left.Top + 9), Face);
  // The right arrow: its tip 4 right of the offset 8.
  const TRect Right = ButtonRect(Tabs, nbBottomRight);
  EXPECT_EQ(At(Tabs, Right.Left + 12, Right.Top + 9), Text);
  EXPECT_EQ(At(Tabs, Right.Left + 8, Right.Top + 5), Text) << "the base's end";
  EXPECT_EQ(At(Tabs, Right.Left + 13, Right.Top + 9), Face);
  // The go-dialog arrow: 7 wide at (2, 8), 4 high; the cross 9 x 9 at (5, 5).
  const TRect Go = ButtonRect(Tabs, nbGoDialog);
  EXPECT_EQ(At(Tabs, Go.Left + 2, Go.Top + 8), Text);
  EXPECT_EQ(At(Tabs, Go.Left + 8, Go.Top + 8), Text);
  EXPECT_EQ(At(Tabs, Go.Left + 5, Go.Top + 11), Text);
  EXPECT_EQ(At(Tabs, Go.Left + 5, Go.Top + 12), Face);
  const TRect Close = ButtonRect(Tabs, nbClose);
  EXPECT_EQ(At(Tabs, Close.Left + 5, Close.Top + 5), Text);
  EXPECT_EQ(At(Tabs, Close.Left + 13, Close.Top + 5), Text);
  EXPECT_EQ(At(Tabs, Close.Left + 9, Close.Top + 9), Text);
  EXPECT_EQ(At(Tabs, Close.Left + 9, Close.Top + 5), Face);
  // Raised: light outside and highlight inside on the left and top, dark on
  // the right and bottom; the left and top stop short of the far corners.
  EXPECT_EQ(At(Tabs, Right.Left, Right.Top + 5), RGBOf(cl3DLight));
  EXPECT_EQ(At(Tabs, Right.Left + 1, Right.Top + 5), Highlight);
  EXPECT_EQ(At(Tabs, Right.Right - 1, Right.Top + 5), RGBOf(cl3DDkShadow));
  EXPECT_EQ(At(Tabs, Right.Right - 2, Right.Top + 5), Shadow);
  EXPECT_EQ(At(Tabs, Right.Left + 5, Right.Bottom - 1), RGBOf(cl3DDkShadow));
  EXPECT_EQ(At(Tabs, Right.Left, Right.Bottom - 1), RGBOf(cl3DDkShadow));

  Tabs->SetStyle(103); // the right arrow pressed
  Headless::ProcessMessages();
  EXPECT_EQ(At(Tabs, Right.Left + 13, Right.Top + 10), Text) << "moved by one";
  EXPECT_EQ(At(Tabs, Right.Left + 9, Right.Top + 6), Text);
  EXPECT_EQ(At(Tabs, Right.Left + 8, Right.Top + 5), Face) << "the base's old end";
  EXPECT_EQ(At(Tabs, Right.Left, Right.Top + 5), Shadow) << "sunken";
  EXPECT_EQ(At(Tabs, Right.Left + 1, Right.Top + 5), RGBOf(cl3DDkShadow));
  EXPECT_EQ(At(Tabs, Right.Right - 1, Right.Top + 5), Highlight);

  // Flat: a one-pixel frame and every offset one less.
  Tabs->SetStyle(7);
  Headless::ProcessMessages();
  const TRect FlatRight = ButtonRect(Tabs, nbBottomRight);
  EXPECT_EQ(At(Tabs, FlatRight.Left, FlatRight.Top + 5), Highlight);
  EXPECT_EQ(At(Tabs, FlatRight.Right - 1, FlatRight.Top + 5), Shadow);
  EXPECT_EQ(At(Tabs, FlatRight.Left + 11, FlatRight.Top + 8), Text);
}

// The main tab grows by its correction on each side.
TEST_F(gwPCPaintersTest, MainTabCorrectionPerSide) {
  struct TCase {
    TgwTabPosition Position;
    TRect Correction;
  };
  const TCase Cases[] = {{tpTop, {-2, -2, 2, 1}},
                         {tpBottom, {-2, -1, 2, 2}},
                         {tpLeft, {-2, -2, 1, 2}},
                         {tpRight, {-1, -2, 2, 2}}};
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three"});
    Tabs->SetTabPosition(Case.Position);
    const TRect Plain = Tabs->VisibleTab(1)->FullRect();
    Tabs->SetTabIndex(1);
    const TRect Main = Tabs->VisibleTab(1)->FullRect();
    EXPECT_EQ((TRect{Main.Left - Plain.Left, Main.Top - Plain.Top, Main.Right - Plain.Right,
                     Main.Bottom - Plain.Bottom}),
              Case.Correction)
        << Case.Position;
    EXPECT_EQ(Tabs->VisibleTab(0)->Correction(), TRect()) << Case.Position;
    delete Tabs;
  }
}

// A top strip: the page frame's two lines, the main tab over it, and the
// classic edges, corners, strip and joins of the other tabs.
TEST_F(gwPCPaintersTest, TabsShapesJoinsAndPageFrame) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three"});
  Tabs->SetColor(clAqua); // the control colour, apart from the tabs' face
  Tabs->SetTabIndex(1);
  Headless::ProcessMessages();
  const COLORREF Face = RGBOf(clBtnFace), Highlight = RGBOf(clBtnHighlight),
                 Light = RGBOf(cl3DLight), DkShadow = RGBOf(cl3DDkShadow),
                 Shadow = RGBOf(clBtnShadow), Control = RGBOf(clAqua);
  const TRect Page = Tabs->CalculatePageAreaRect();
  const Integer MidY = (Page.Top + Page.Bottom) / 2;
  EXPECT_EQ(At(Tabs, Page.Left - 2, MidY), Highlight);
  EXPECT_EQ(At(Tabs, Page.Left - 1, MidY), Light);
  EXPECT_EQ(At(Tabs, Page.Right + 1, MidY), DkShadow);
  EXPECT_EQ(At(Tabs, Page.Right, MidY), Shadow);
  EXPECT_EQ(At(Tabs, (Page.Left + Page.Right) / 2, Page.Bottom + 1), DkShadow);
  EXPECT_EQ(At(Tabs, 200, Page.Top - 2), Highlight) << "the frame beyond the tabs";
  EXPECT_EQ(At(Tabs, 200, Page.Top - 10), Control) << "the control colour beside the tabs";
  EXPECT_EQ(At(Tabs, 200, MidY), RGBOf(clAqua)) << "the page in the control's Color";

  // The main tab covers the frame under it in its colour.
  const TRect Main = Tabs->VisibleTab(1)->FullRect();
  const Integer MainX = (Main.Left + Main.Right) / 2;
  EXPECT_EQ(At(Tabs, MainX, Page.Top - 2), Face);
  EXPECT_EQ(At(Tabs, MainX, Page.Top - 1), Face);
  EXPECT_EQ(At(Tabs, MainX, Main.Top), Highlight) << "raised 2 above the others";
  EXPECT_EQ(At(Tabs, Main.Left, Main.Top + 5), Highlight);
  EXPECT_EQ(At(Tabs, Main.Left + 1, Main.Top + 5), Light);
  EXPECT_EQ(At(Tabs, Main.Right - 1, Main.Top + 5), DkShadow);
  EXPECT_EQ(At(Tabs, Main.Right - 2, Main.Top + 5), Shadow);

  // The other tabs: corners cut by 2, the page-side strip in the control
  // colour with face-coloured joins at its ends (the main tab covers the two
  // columns of its neighbours next to it).
  const TRect First = Tabs->VisibleTab(0)->FullRect();
  EXPECT_EQ(At(Tabs, First.Left, First.Top), Control) << "cut corner";
  EXPECT_EQ(At(Tabs, First.Left + 1, First.Top + 1), Highlight) << "the diagonal";
  EXPECT_EQ(At(Tabs, First.Left + 5, First.Top), Highlight);
  EXPECT_EQ(At(Tabs, First.Left + 5, First.Top + 1), Light);
  EXPECT_EQ(At(Tabs, First.Left, First.Top + 5), Highlight);
  EXPECT_EQ(At(Tabs, (First.Left + First.Right) / 2, First.Bottom - 1), Control) << "strip";
  EXPECT_EQ(At(Tabs, First.Left, First.Bottom - 1), Face) << "join";
  EXPECT_EQ(At(Tabs, (First.Left + First.Right) / 2, First.Top + 3), Face) << "the tab";
  EXPECT_EQ(At(Tabs, Main.Left - 1, Main.Top), Control) << "above the lower neighbour";
  const TRect Last = Tabs->VisibleTab(2)->FullRect();
  EXPECT_EQ(At(Tabs, Last.Right - 1, Last.Top), Control);
  EXPECT_EQ(At(Tabs, Last.Right - 2, Last.Top + 1), DkShadow);
  EXPECT_EQ(At(Tabs, Last.Right - 1, Last.Top + 5), DkShadow);
  EXPECT_EQ(At(Tabs, Last.Right - 2, Last.Top + 5), Shadow);
  EXPECT_EQ(At(Tabs, Last.Right - 1, Last.Bottom - 1), Face) << "join";
}

// Flat: outline light on the left and top, shadow on the right, an inner
// line in the tab colour lightened by 85 %; bottom tabs end in clBtnFace.
TEST_F(gwPCPaintersTest, FlatOutlineAndItsInnerLine) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three"});
  Tabs->SetStyle(7);
  const TRect Page = Tabs->CalculatePageAreaRect();
  EXPECT_EQ(Page.Top, Tabs->VisibleTab(2)->FullRect().Bottom + 1) << "a frame of one pixel";
  Headless::ProcessMessages();
  const COLORREF Highlight = RGBOf(clBtnHighlight), Shadow = RGBOf(clBtnShadow);
  const COLORREF Inner = RGBOf(LightenByPercent(clBtnFace, 85));
  const TRect R = Tabs->VisibleTab(2)->FullRect();
  EXPECT_EQ(At(Tabs, R.Left, R.Top + 6), Highlight);
  EXPECT_EQ(At(Tabs, R.Left + 1, R.Top + 6), Inner);
  EXPECT_EQ(At(Tabs, R.Left + 6, R.Top), Highlight);
  EXPECT_EQ(At(Tabs, R.Left + 6, R.Top + 1), Inner);
  EXPECT_EQ(At(Tabs, R.Right - 1, R.Top + 6), Shadow);
  EXPECT_EQ(At(Tabs, R.Right - 2, R.Top + 6), Inner);
  EXPECT_EQ(At(Tabs, R.Left + 1, R.Top + 1), Highlight) << "the corner diagonal";
  EXPECT_EQ(At(Tabs, 200, Page.Top - 1), Highlight) << "the page frame";
  EXPECT_EQ(At(Tabs, Page.Right, (Page.Top + Page.Bottom) / 2), Shadow);

  Tabs->SetTabPosition(tpBottom);
  Headless::ProcessMessages();
  const TRect B = Tabs->VisibleTab(2)->FullRect();
  EXPECT_EQ(At(Tabs, B.Left + 6, B.Bottom - 1), Shadow) << "the outer edge, now at the bottom";
  EXPECT_EQ(At(Tabs, B.Left + 6, B.Bottom - 2), RGBOf(clBtnFace)) << "the inner bottom line";
  EXPECT_EQ(At(Tabs, B.Left + 1, B.Top + 6), Inner);
}

TEST_F(gwPCPaintersTest, FocusRectangleOnlyWhenFocused) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two"});
  auto* Other = NewChild<TTestPanel>(Form, {400, 10, 450, 60});
  (void)Other;
  const TRect Main = Tabs->VisibleTab(0)->FullRect();
  const auto Row = [&] {
    std::vector<COLORREF> Pixels;
    for (Integer X = Main.Left + 2; X < Main.Right - 2; ++X)
      Pixels.push_back(At(Tabs, X, Main.Top + 3));
    return Pixels;
  };
  Headless::ProcessMessages();
  const std::vector<COLORREF> Unfocused = Row();
  EXPECT_EQ(std::count(Unfocused.begin(), Unfocused.end(), RGBOf(clBtnFace)),
            Integer(Unfocused.size()));
  Tabs->SetFocus();
  Headless::ProcessMessages();
  EXPECT_NE(Row(), Unfocused) << "the dotted rectangle";
  Tabs->SetFocusable(false);
  EXPECT_FALSE(Tabs->CanFocus());
}

// Captions centred in their tabs, cut with an ellipsis when they do not fit
// (width 0 when only the ellipsis is left), embossed when disabled, and in
// the hot-track colour under the pointer.
TEST_F(gwPCPaintersTest, CaptionsPlacedCutEmbossedAndHot) {
  TgwTabControl* Tabs = NewTabControl({"One", "A caption far too long for its tab", "Two"});
  TgwPCCustomPainter* P = Tabs->Painter();
  Tabs->SetTabWidth(80);
  TRect Image, Text;
  String Caption;
  Tabs->PrepareTabFont(Tabs->VisibleTab(2), Tabs->GwCanvas());
  P->CalculateTabImageAndTextRects(2, Image, Text, Caption);
  const TRect R = Tabs->VisibleTab(2)->FullRect();
  const Integer Width = TgwPCCustomPainter::CaptionWidth(Tabs->GwCanvas(), "Two");
  EXPECT_EQ(Caption, "Two");
  EXPECT_EQ(Text.Left - R.Left, 3 + (80 - 6 - Width) / 2) << "offsets 3, then centred";
  EXPECT_EQ(Text.Width(), Width);
  EXPECT_TRUE(gwRectHasNoArea(Image));

  P->CalculateTabImageAndTextRects(1, Image, Text, Caption);
  EXPECT_EQ(Caption.substr(Caption.size() - 3), "...");
  EXPECT_LE(Text.Width(), 80 - 4) << "within the offsets for cut captions";
  EXPECT_EQ(Text.Left - Tabs->VisibleTab(1)->FullRect().Left, 2);

  // Rotated captions align within the widest caption's block.
  Tabs->SetTabWidth(0);
  Tabs->SetRotate(true);
  Tabs->SetTabCaptionAlignment(taLeftJustify);
  const Integer Widest = Tabs->WidestCaptionWidth();
  EXPECT_GT(Widest, 0);
  EXPECT_EQ(P->AlignmentOffset(Widest + 40, 10), 20);
  Tabs->SetTabCaptionAlignment(taRightJustify);
  EXPECT_EQ(P->AlignmentOffset(Widest + 40, 10), Widest + 20 - 10);
  Tabs->SetTabCaptionAlignment(taCenter);
  EXPECT_EQ(P->AlignmentOffset(Widest + 40, 10), (Widest + 30) / 2);
  Tabs->SetMaxRotatedTabWidth(60);
  Tabs->SetTabCaptionAlignment(taLeftJustify);
  EXPECT_EQ(P->AlignmentOffset(Widest + 40, 10), (Widest + 30) / 2) << "a fixed width centres";
  Tabs->SetRotate(false);

  // Disabled: highlight and shadow, no text colour.
  const auto Colours = [&](Integer VisibleIndex) {
    Headless::ProcessMessages();
    const TRect T = Tabs->Painter()->ImageAndTextData().TextRect; // unused after paint
    (void)T;
    const TRect Tab = Tabs->VisibleTab(VisibleIndex)->FullRect();
    std::set<COLORREF> Seen;
    for (Integer Y = Tab.Top + 2; Y < Tab.Bottom - 2; ++Y)
      for (Integer X = Tab.Left + 2; X < Tab.Right - 2; ++X)
        Seen.insert(At(Tabs, X, Y));
    return Seen;
  };
  Tabs->Tabs()->GetTab(2)->SetEnabled(false);
  std::set<COLORREF> Seen = Colours(2);
  EXPECT_TRUE(Seen.count(RGBOf(clBtnHighlight)) && Seen.count(RGBOf(clBtnShadow)));
  EXPECT_FALSE(Seen.count(RGBOf(clBtnText)));
  Tabs->Tabs()->GetTab(2)->SetEnabled(true);
  EXPECT_TRUE(Colours(2).count(RGBOf(clBtnText)));

  // Hot: pure blue at the default platform version.
  Tabs->SetHotTrack(true);
  const TRect Hot = Tabs->VisibleTab(2)->FullRect();
  MoveTo(Tabs, (Hot.Left + Hot.Right) / 2, Hot.Top + 4);
  EXPECT_EQ(Tabs->HotTab(), 2);
  EXPECT_EQ(P->GetTabTextColor(2), TColor(0xFF0000));
  EXPECT_TRUE(Colours(2).count(RGB(0, 0, 255)));
  MoveTo(Tabs, 150, 150);
  EXPECT_EQ(Tabs->HotTab(), -1);
}

// The platform version decides the hot-track colour once, at start-up.
class gwPCHotLightTest : public gwPCTest {
protected:
  void SetUp() override {
    SetPlatformVersion({5, 1, 2600, 2});
    gwPCTest::SetUp();
  }
  void TearDown() override {
    gwPCTest::TearDown();
    SetPlatformVersion(TPlatformVersion());
  }
};

TEST_F(gwPCHotLightTest, TheSystemHotLightFromVersion51) {
  EXPECT_TRUE(gwPCHotLightColorAvailable());
  TgwTabControl* Tabs = NewTabControl({"One", "Two"});
  Tabs->SetHotTrack(true);
  const TRect Hot = Tabs->VisibleTab(1)->FullRect();
  MoveTo(Tabs, (Hot.Left + Hot.Right) / 2, Hot.Top + 4);
  EXPECT_EQ(Tabs->Painter()->GetTabTextColor(1), clHotLight);
  EXPECT_EQ(Tabs->Painter()->GetTabTextColor(0), clBtnText);
  Tabs->Tabs()->GetTab(0)->SetHighlighted(true);
  EXPECT_EQ(Tabs->Painter()->GetTabTextColor(0), clHighlightText);
  EXPECT_EQ(Tabs->Painter()->GetTabColor(0), clHighlight);
}

} // namespace
