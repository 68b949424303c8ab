// The slanted painters read back from the pixels and hit tests: outlines
// for slants and cut corners on one side and both, the highlight stripe,
// the main tab on top and winning the overlap, OneNote's outline colours
// and soft corners, its colours following a system-colour broadcast, and
// Rotate refused by OneNote.

#include "pagecontrol/gwPCSlantedPainters.h"

#include <functional>
#include <vector>

#include "core/zbOffice11.h"
#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCColors.h"
#include "platform/graphics/Colors.h"

namespace {

class gwPCSlantedTest : public gwPCTest {
protected:
  void TearDown() override {
    ResetSysColors();
    gwPCTest::TearDown();
  }
  TgwTabControl* NewSlanted(TgwPCStyleID Style, TgwTabSlantKind Kind,
                            TgwTabSlantPositions Positions) {
    TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three"}, {10, 10, 410, 210});
    Tabs->SetStyle(Style);
    Tabs->TabSlants()->SetKind(Kind);
    Tabs->TabSlants()->SetPositions(Positions);
    Tabs->SetOptions(Tabs->Options() - TgwPCOptions{pcoGradient}); // flat fills
    Headless::ProcessMessages();
    return Tabs;
  }
  static COLORREF At(TgwTabControl* Tabs, Integer X, Integer Y) {
    return Headless::WindowPixel(Tabs->Handle(), X, Y);
  }
  static COLORREF RGBOf(TColor Color) { return ColorToRGB(Color); }
};

TEST_F(gwPCSlantedTest, OutlinesFollowTheSlantsAndCuts) {
  struct TCase {
    const char* What;
    TgwTabSlantKind Kind;
    TgwTabSlantPositions Positions;
    // How far in the left and right sides start on the outer row.
    bool LeftSlanted, RightSlanted;
  };
  const TCase Cases[] = {
      {"slant left", skSlant, {spLeft}, true, false},
      {"slant both", skSlant, {spLeft, spRight}, true, true},
      {"cut left", skCutCorner, {spLeft}, false, false},
      {"cut both", skCutCorner, {spLeft, spRight}, false, false},
  };
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs = NewSlanted(9, Case.Kind, Case.Positions);
    ASSERT_EQ(Tabs->Painter()->GetStyleName(), "Slanted");
    // A tab other than the main one, drawn whole: the last.
    const TRect R = Tabs->VisibleTab(2)->FullRect();
    const Integer H = R.Height();
    const COLORREF Outline = RGBOf(clBtnShadow);
    const Integer Cut = Case.Kind == skSlant ? H - 1 : 6;
    // The outer row starts after the slant or the cut (else a 2-pixel cut
    // or, with cut corners on the other side only, a square corner).
    const bool LeftCut = Case.Kind == skCutCorner && Case.Positions.Contains(spLeft);
    const Integer LeftInset = Case.LeftSlanted ? Cut : LeftCut ? 6 : 2;
    EXPECT_EQ(At(Tabs, R.Left + LeftInset, R.Top), Outline) << Case.What;
    EXPECT_NE(At(Tabs, R.Left + LeftInset - 1, R.Top), Outline) << Case.What;
    // The page-side row starts at the tab's left edge.
    EXPECT_EQ(At(Tabs, R.Left, R.Bottom - 1), Outline) << Case.What;
    // A slanted side halfway up: the outline one pixel per row.
    if (Case.LeftSlanted) {
      const Integer Y = R.Top + H / 2;
      EXPECT_EQ(At(Tabs, R.Left + (R.Bottom - 1 - Y), Y), Outline) << Case.What;
    }
    const bool RightCut = Case.Kind == skCutCorner && Case.Positions.Contains(spRight);
    const bool Square = Case.Kind == skCutCorner && !RightCut;
    const Integer RightInset = Case.RightSlanted ? Cut : RightCut ? 6 : Square ? 0 : 2;
    EXPECT_EQ(At(Tabs, R.Right - 1 - RightInset, R.Top), Outline) << Case.What;
    if (RightInset > 0) {
      EXPECT_NE(At(Tabs, R.Right - RightInset, R.Top), Outline) << Case.What;
    }
    delete Tabs;
  }
}

TEST_F(gwPCSlantedTest, TheMainTabLiesOnTopWithItsStripeAndWinsTheOverlap) {
  TgwTabControl* Tabs = NewSlanted(9, skSlant, {spLeft, spRight});
  Tabs->SetTabIndex(1);
  Headless::ProcessMessages();
  const TRect Before = Tabs->VisibleTab(0)->FullRect();
  const TRect Main = Tabs->VisibleTab(1)->FullRect();
  ASSERT_LT(Main.Left, Before.Right) << "neighbours overlap";
  // The 4-pixel stripe in clHighlight along the main tab's outer edge.
  const Integer MidX = (Main.Left + Main.Right) / 2;
  for (Integer D = 1; D <= 4; ++D)
    EXPECT_EQ(At(Tabs, MidX, Main.Top + D), RGBOf(clHighlight)) << D;
  EXPECT_NE(At(Tabs, MidX, Main.Top + 5), RGBOf(clHighlight));
  // In the overlap, near the page, the main tab is drawn and hit.
  const Integer X = (Main.Left + Before.Right) / 2, Y = Main.Bottom - 2;
  EXPECT_EQ(Tabs->FindVisibleTabAtPoint(X, Y), 1);
  EXPECT_EQ(At(Tabs, X, Y), RGBOf(clBtnFace)) << "the main tab's fill, not tab 0's outline";
  // Clicking there keeps the main tab; clicking tab 0's own part selects it.
  Click(Tabs, X, Y);
  EXPECT_EQ(Tabs->TabIndex(), 1);
  Click(Tabs, Before.Left + Before.Width() / 3, Before.Bottom - 3);
  EXPECT_EQ(Tabs->TabIndex(), 0);
  // Outside a slanted tab's shape, its rectangle's corner hits nothing.
  EXPECT_EQ(Tabs->FindVisibleTabAtPoint(Before.Left + 1, Before.Top + 1), -1);
}

TEST_F(gwPCSlantedTest, OneNoteOutlinesAndSoftCorners) {
  TgwTabControl* Tabs = NewSlanted(10, skSlant, {spLeft});
  ASSERT_EQ(Tabs->Painter()->GetStyleName(), "OneNote");
  Tabs->SetHotTrack(true);
  const TRect Other = Tabs->VisibleTab(2)->FullRect();
  // Hot: colour 3 for the outline.
  MoveTo(Tabs, (Other.Left + Other.Right) / 2 + 10, Other.Bottom - 3);
  Headless::ProcessMessages();
  ASSERT_EQ(Tabs->HotTab(), 2);
  const Integer MidX = (Other.Left + Other.Right) / 2 + 10;
  EXPECT_EQ(At(Tabs, MidX, Other.Top), RGBOf(gwPCOneNoteColor(3)));
  MoveTo(Tabs, 200, 150);
  Headless::ProcessMessages();
  EXPECT_EQ(At(Tabs, MidX, Other.Top), RGBOf(gwPCOneNoteColor(1)));
  const TRect Main = Tabs->VisibleTab(0)->FullRect();
  EXPECT_EQ(At(Tabs, (Main.Left + Main.Right) / 2 + 10, Main.Top), RGBOf(gwPCOneNoteColor(0)));
  // The corners are softened with what lies behind: neither outline nor
  // background.
  const COLORREF Corner = At(Tabs, Other.Right - 3, Other.Top);
  EXPECT_EQ(Corner, RGBOf(zbBlendColorsPercent(gwPCOneNoteColor(1), clBtnFace, 60)));
}

TEST_F(gwPCSlantedTest, OneNoteColoursFollowASystemColourBroadcast) {
  ASSERT_EQ(zbCurrentOffice11Scheme(), zbOffice11SchemeNone);
  EXPECT_EQ(gwPCOneNoteColor(0), TColor(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(gwPCOneNoteColor(3), TColor(RGB(10, 36, 106)));
  const Integer Index = COLOR_BTNSHADOW;
  const COLORREF Green = RGB(0, 160, 0);
  SetSysColors(1, &Index, &Green);
  Headless::ProcessMessages();
  EXPECT_EQ(gwPCOneNoteColor(0), TColor(Green));
  EXPECT_EQ(gwPCOneNoteColor(1), TColor(Green));
}

TEST_F(gwPCSlantedTest, OneNoteRefusesRotation) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two"});
  Tabs->SetRotate(true);
  Tabs->SetStyle(10);
  EXPECT_FALSE(Tabs->Rotate()) << "switched off with the style";
  try {
    Tabs->SetRotate(true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "OneNote style does not support rotation of tabs");
  }
  EXPECT_FALSE(Tabs->Rotate());
  Tabs->SetStyle(9);
  Tabs->SetRotate(true);
  EXPECT_TRUE(Tabs->Rotate()) << "Slanted rotates";
}

// Each tab's shape is kept from paint to paint: after a change that moves,
// cuts or reshapes tabs, a control draws and hits exactly as one that meets
// the painter only in the changed state.
TEST_F(gwPCSlantedTest, KeptShapesFollowEveryChangeOfLayout) {
  struct TChange {
    const char* What;
    std::function<void(TgwTabControl*)> Apply;
    bool SlantsOnly = false; // OneNote keeps its own shape
    bool OneRow = false;     // from tabs in one row: only cuts or the main tab change
  };
  const TChange Changes[] = {
      {"narrower", [](TgwTabControl* T) { T->SetBounds(10, 10, 230, 200); }},
      {"bottom", [](TgwTabControl* T) { T->SetTabPosition(tpBottom); }},
      {"left", [](TgwTabControl* T) { T->SetTabPosition(tpLeft); }},
      {"font", [](TgwTabControl* T) { T->Font()->SetSize(14); }},
      {"caption", [](TgwTabControl* T) { T->Tabs()->GetTab(1)->SetCaption("A longer caption"); }},
      {"main tab", [](TgwTabControl* T) { T->SetTabIndex(5); }},
      {"cut corners", [](TgwTabControl* T) { T->TabSlants()->SetKind(skCutCorner); }, true},
      {"one slant", [](TgwTabControl* T) { T->TabSlants()->SetPositions({spRight}); }, true},
      {"scrolled",
       [](TgwTabControl* T) {
         T->SetMultiLine(false);
         T->SetTabIndex(7);
       }},
      {"one row, last tab cut", [](TgwTabControl* T) { T->SetBounds(10, 10, 250, 200); }, false,
       true},
      {"one row, another main tab", [](TgwTabControl* T) { T->SetTabIndex(2); }, false, true},
  };
  const auto Make = [&](TgwPCStyleID Style, const TChange& Change, bool Changed) {
    TgwTabControl* Tabs = NewTabControl(
        {"One", "Two", "Three and more", "Four", "Five", "Sixth tab", "Seven", "Eight"},
        {10, 10, 320, 200});
    Tabs->SetMultiLine(!Change.OneRow);
    if (Changed) Change.Apply(Tabs);
    Tabs->SetStyle(Style);
    Headless::ProcessMessages();
    return Tabs;
  };
  const auto Hits = [](TgwTabControl* Tabs) {
    std::vector<Integer> Found;
    for (Integer Y = 0; Y < Tabs->Height(); Y += 2)
      for (Integer X = 0; X < Tabs->Width(); X += 3)
        Found.push_back(Tabs->FindVisibleTabAtPoint(X, Y));
    return Found;
  };
  for (TgwPCStyleID Style : {9, 10}) {
    for (const TChange& Change : Changes) {
      TgwTabControl* Kept = Make(Style, Change, false);
      const std::uint32_t Unchanged = gwWindowPixelChecksum(Kept);
      Hits(Kept);
      Change.Apply(Kept);
      Headless::ProcessMessages();
      const std::uint32_t Changed = gwWindowPixelChecksum(Kept);
      const std::vector<Integer> KeptHits = Hits(Kept);
      delete Kept;
      TgwTabControl* Fresh = Make(Style, Change, true);
      EXPECT_EQ(Changed, gwWindowPixelChecksum(Fresh)) << Style << " " << Change.What;
      EXPECT_EQ(KeptHits, Hits(Fresh)) << Style << " " << Change.What;
      if (Style == 9 || !Change.SlantsOnly) {
        EXPECT_NE(Changed, Unchanged) << Style << " " << Change.What << " changes nothing";
      }
      delete Fresh;
    }
  }
}

// A tab's background and outline are cut to its shape as they are drawn,
// instead of drawing through the shape selected as the clip. An owner's
// handler that leaves the drawing to the painter keeps the clip, so the same
// control drawn both ways must show the same pixels, every one of them: both
// painters, every side, gradients and flat fills, rows and one scrolled row,
// slants and cut corners, a disabled, a highlighted and a focused main tab,
// at several sizes.
TEST_F(gwPCSlantedTest, TabsCutToTheirShapeShowThePixelsOfTheirClip) {
  struct TCase {
    TgwPCStyleID Style;
    TgwTabPosition Side;
    bool Gradient, MultiLine;
    TgwTabSlantKind Kind;
    TgwTabSlantPositions Positions;
    TRect Bounds;
  };
  const TgwTabSlantPositions Both{spLeft, spRight};
  const TCase Cases[] = {
      {9, tpTop, true, true, skSlant, Both, {10, 10, 360, 260}},
      {9, tpBottom, false, true, skSlant, {spLeft}, {10, 10, 217, 301}},
      {9, tpLeft, true, false, skSlant, Both, {10, 10, 300, 250}},
      {9, tpRight, true, true, skCutCorner, {spRight}, {10, 10, 333, 177}},
      {9, tpTop, false, false, skCutCorner, Both, {10, 10, 180, 120}},
      {10, tpTop, true, true, skSlant, Both, {10, 10, 360, 260}},
      {10, tpBottom, true, false, skSlant, Both, {10, 10, 251, 190}},
      {10, tpLeft, false, true, skSlant, Both, {10, 10, 290, 330}},
      {10, tpRight, true, true, skSlant, Both, {10, 10, 141, 403}},
      {10, tpTop, true, false, skSlant, Both, {10, 10, 120, 90}},
  };
  struct TOwner {
    void LeaveToPainter(TgwCustomTabControl*, TgwTab*, bool& DefaultDraw) { DefaultDraw = true; }
  } Owner;
  const auto Pixels = [&](const TCase& Case, bool Clipped) {
    TgwTabControl* Tabs =
        NewTabControl({"One", "Two", "Three and more", "Four", "Five", "Sixth tab", "Seven",
                       "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteenth", "Fourteen"},
                      Case.Bounds);
    Tabs->SetStyle(Case.Style);
    Tabs->SetTabPosition(Case.Side);
    Tabs->SetMultiLine(Case.MultiLine);
    if (!Case.Gradient) Tabs->SetOptions(Tabs->Options() - TgwPCOptions{pcoGradient});
    Tabs->TabSlants()->SetKind(Case.Kind);
    Tabs->TabSlants()->SetPositions(Case.Positions);
    Tabs->Tabs()->GetTab(3)->SetEnabled(false);
    Tabs->Tabs()->GetTab(8)->SetHighlighted(true);
    Tabs->SetTabIndex(Case.MultiLine ? 6 : 9);
    if (Clipped) {
      Tabs->SetOwnerDraw(true);
      Tabs->SetOnDrawTab(TgwDrawTabEvent(&Owner, &TOwner::LeaveToPainter));
    }
    Tabs->SetFocus();
    Tabs->Invalidate();
    Headless::ProcessMessages();
    std::vector<COLORREF> Shown;
    for (Integer Y = 0; Y < Tabs->Height(); ++Y)
      for (Integer X = 0; X < Tabs->Width(); ++X)
        Shown.push_back(At(Tabs, X, Y));
    delete Tabs;
    return Shown;
  };
  for (const TCase& Case : Cases) {
    const std::vector<COLORREF> Cut = Pixels(Case, false), Clipped = Pixels(Case, true);
    ASSERT_EQ(Cut.size(), Clipped.size());
    Integer Differ = 0, First = -1;
    for (size_t I = 0; I < Cut.size(); ++I)
      if (Cut[I] != Clipped[I]) {
        if (First < 0) First = Integer(I);
        ++Differ;
      }
    const Integer Width = Case.Bounds.Width();
    EXPECT_EQ(Differ, 0) << "style " << Case.Style << ", side " << Integer(Case.Side) << ", width "
                         << Width << ": first at " << First % std::max<Integer>(Width, 1) << ","
                         << First / std::max<Integer>(Width, 1);
  }
}

TEST_F(gwPCSlantedTest, LighteningClampsBrightnessAndKeepsHue) {
  const TColor Face = TColor(RGB(128, 128, 160));
  const TgwHSB Before = RGBToHSB(Face);
  const TgwHSB After = RGBToHSB(LightenByPercent(Face, 85));
  EXPECT_NEAR(After.Brightness, 100, 0.5);
  EXPECT_NEAR(After.Hue, Before.Hue, 1.0);
}

} // namespace
