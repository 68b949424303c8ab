// The flat family read back from the pixels: strips in the light brush
// colour (or the control's with the control colour), the lines between a
// row and the page, separators that never touch the main tab, the raised
// main tab open to the page, and Office11 under scheme 0 with and without
// gradients.

#include "core/zbOffice11.h"
#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCColors.h"
#include "pagecontrol/gwPCExtraFlatPainters.h"

namespace {

class gwPCFlatFamilyTest : public gwPCTest {
protected:
  TgwTabControl* NewFlat(TgwPCStyleID Style, std::initializer_list<const char*> Captions = {
                                                 "One", "Two", "Three", "Four"}) {
    TgwTabControl* Tabs = NewTabControl(Captions, {10, 10, 410, 210});
    Tabs->SetStyle(Style);
    Headless::ProcessMessages();
    return Tabs;
  }
  static COLORREF At(TgwTabControl* Tabs, Integer X, Integer Y) {
    return Headless::WindowPixel(Tabs->Handle(), X, Y);
  }
  static COLORREF RGBOf(TColor Color) { return ColorToRGB(Color); }
  // A tab's rectangle without the main tab's correction.
  static TRect Plain(TgwTabControl* Tabs, Integer VisibleIndex) {
    const TRect R = Tabs->VisibleTab(VisibleIndex)->FullRect();
    return Tabs->VisibleTab(VisibleIndex)->IsMain()
               ? TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}
               : R;
  }
};

TEST_F(gwPCFlatFamilyTest, TheLightBrushColourRaisesEachChannel) {
  // clBtnFace of the headless screen and the rule: below 236 plus 20, else 255.
  const COLORREF Face = RGBOf(clBtnFace);
  const auto Raise = [](BYTE V) { return V < 236 ? V + 20 : 255; };
  EXPECT_EQ(RGBOf(gwPCLightBrushColor()),
            RGB(Raise(GetRValue(Face)), Raise(GetGValue(Face)), Raise(GetBValue(Face))));
}

TEST_F(gwPCFlatFamilyTest, StripsAndTheLinesBetweenRowAndPage) {
  struct TCase {
    TgwPCStyleID Style;
    const char* Name;
    std::vector<TColor> Lines; // from the strip to the page
  };
  const TCase Cases[] = {{5, "ExtraFlat", {clBtnFace, clBtnFace, clWhite}},
                         {6, "UltraFlat", {clBtnFace, clBtnFace, clBlack}}};
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs = NewFlat(Case.Style);
    ASSERT_EQ(Tabs->Painter()->GetStyleName(), Case.Name);
    const TRect Last = Plain(Tabs, 3);
    const Integer X = Last.Right + 20;
    ASSERT_LT(X, Tabs->Width());
    // The strip beside the tabs, from 3 pixels above them.
    EXPECT_EQ(At(Tabs, X, (Last.Top + Last.Bottom) / 2), RGBOf(gwPCLightBrushColor())) << Case.Name;
    EXPECT_EQ(At(Tabs, X, Last.Top - 3), RGBOf(gwPCLightBrushColor())) << Case.Name;
    for (size_t K = 0; K < Case.Lines.size(); ++K)
      EXPECT_EQ(At(Tabs, X, Last.Bottom + Integer(K)), RGBOf(Case.Lines[K]))
          << Case.Name << " line " << K;
    // A tab other than the main one: flat, in the strip's colour.
    EXPECT_EQ(At(Tabs, Last.Left + 1, Last.Top + 1), RGBOf(gwPCLightBrushColor())) << Case.Name;

    // With the control colour the strip takes the control's Color.
    Tabs->SetColor(clAqua);
    Tabs->SetUseControlColor(true);
    Headless::ProcessMessages();
    const TRect Moved = Plain(Tabs, 3);
    EXPECT_EQ(At(Tabs, Moved.Right + 20, (Moved.Top + Moved.Bottom) / 2), RGBOf(clAqua))
        << Case.Name;
    delete Tabs;
  }
}

TEST_F(gwPCFlatFamilyTest, UltraFlatRowsAwayFromThePageDrawTheBlackLineInTheMiddle) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three", "Four", "Five", "Six", "Seven",
                                       "Eight", "Nine", "Ten", "Eleven", "Twelve"},
                                      {10, 10, 210, 310});
  Tabs->SetStyle(6);
  Tabs->SetMultiLine(true);
  Headless::ProcessMessages();
  ASSERT_GT(Tabs->RowCount(), 1);
  const TRect Page = Tabs->CalculatePageAreaRect();
  // The outermost row (top) and the row next to the page.
  Integer Outer = 0, Inner = 0;
  for (Integer I = 0; I < Tabs->VisibleTabCount(); ++I) {
    if (Plain(Tabs, I).Top < Plain(Tabs, Outer).Top) Outer = I;
    if (Plain(Tabs, I).Bottom > Plain(Tabs, Inner).Bottom) Inner = I;
  }
  ASSERT_LT(Plain(Tabs, Outer).Bottom, Plain(Tabs, Inner).Top);
  const Integer X = Tabs->Width() - 3; // past every tab of a ragged row? use the strip's end
  const auto Lines = [&](Integer Tab) {
    std::vector<COLORREF> Result;
    for (Integer K = 0; K < 3; ++K)
      Result.push_back(At(Tabs, X, Plain(Tabs, Tab).Bottom + K));
    return Result;
  };
  EXPECT_EQ(Lines(Outer),
            (std::vector<COLORREF>{RGBOf(clBtnFace), RGBOf(clBlack), RGBOf(clBtnFace)}));
  EXPECT_EQ(Lines(Inner),
            (std::vector<COLORREF>{RGBOf(clBtnFace), RGBOf(clBtnFace), RGBOf(clBlack)}));
  EXPECT_GT(Page.Top, Plain(Tabs, Inner).Bottom + 2);
}

TEST_F(gwPCFlatFamilyTest, SeparatorsNeverTouchTheRaisedMainTab) {
  TgwTabControl* Tabs = NewFlat(5);
  // Main tab 0: separators after tabs 1 and 2 only.
  const auto Separator = [&](Integer Tab) {
    const TRect R = Plain(Tabs, Tab);
    return At(Tabs, R.Right, R.Top + 2) == RGBOf(clBtnShadow) &&
           At(Tabs, R.Right, R.Bottom - 3) == RGBOf(clBtnShadow) &&
           At(Tabs, R.Right, R.Top + 1) != RGBOf(clBtnShadow);
  };
  EXPECT_FALSE(Separator(0));
  EXPECT_TRUE(Separator(1));
  EXPECT_TRUE(Separator(2));
  EXPECT_FALSE(Separator(3)) << "after the last";

  // The main tab in the middle: its raised border stands where the lines
  // would be, white on its start and outer side, dark at its end.
  Tabs->SetTabIndex(1);
  Headless::ProcessMessages();
  const TRect Main = Tabs->VisibleTab(1)->FullRect();
  const Integer Y = (Main.Top + Main.Bottom) / 2;
  EXPECT_EQ(At(Tabs, Main.Left, Y), RGBOf(clWhite));
  EXPECT_EQ(At(Tabs, (Main.Left + Main.Right) / 2, Main.Top), RGBOf(clWhite));
  EXPECT_EQ(At(Tabs, Main.Right - 1, Y), RGBOf(cl3DDkShadow));
  EXPECT_TRUE(Separator(2));
  EXPECT_FALSE(Separator(0));

  // Open to the page: under it the lines give way to the tab's colour.
  const TRect Row = Plain(Tabs, 0);
  for (Integer K = 0; K < 3; ++K) {
    EXPECT_EQ(At(Tabs, (Main.Left + Main.Right) / 2, Row.Bottom + K), RGBOf(clBtnFace)) << K;
  }
  EXPECT_EQ(At(Tabs, (Row.Left + Row.Right) / 2, Row.Bottom + 2), RGBOf(clWhite));
  // The band before the page in the main tab's colour.
  const TRect Page = Tabs->CalculatePageAreaRect();
  EXPECT_EQ(At(Tabs, 200, Page.Top - 1), RGBOf(clBtnFace));
  EXPECT_EQ(At(Tabs, 200, Page.Top - 2), RGBOf(clBtnFace));
}

TEST_F(gwPCFlatFamilyTest, Office11UnderSchemeZeroBlendsOrGradients) {
  ASSERT_EQ(zbCurrentOffice11Scheme(), zbOffice11SchemeNone);
  TgwTabControl* Tabs = NewFlat(8);
  ASSERT_EQ(Tabs->Painter()->GetStyleName(), "Office11");
  const TRect Page = Tabs->CalculatePageAreaRect();
  const Integer X = (Page.Left + Page.Right) / 2;
  const COLORREF PageLight = RGBOf(zbOffice11Colors[1]), PageDark = RGBOf(zbOffice11Colors[0]);
  // Gradients (the default options): the page runs from one colour to the other.
  EXPECT_EQ(At(Tabs, X, Page.Top), PageLight);
  EXPECT_EQ(At(Tabs, X, Page.Bottom - 1), PageDark);

  // Without pcoGradient, every fill is the 50 % blend of its pair.
  Tabs->SetOptions(Tabs->Options() - TgwPCOptions{pcoGradient});
  Headless::ProcessMessages();
  const COLORREF PageBlend =
      RGBOf(zbBlendColorsPercent(zbOffice11Colors[1], zbOffice11Colors[0], 50));
  EXPECT_EQ(At(Tabs, X, Page.Top), PageBlend);
  EXPECT_EQ(At(Tabs, X, Page.Bottom - 1), PageBlend);
  const TRect Main = Tabs->VisibleTab(0)->FullRect();
  EXPECT_EQ(At(Tabs, Main.Left + 2, Main.Top + 2),
            RGBOf(zbBlendColorsPercent(zbOffice11Colors[21], zbOffice11Colors[1], 50)));
  // A tab of the default colour shows the strip through.
  const TRect Other = Plain(Tabs, 2);
  EXPECT_EQ(At(Tabs, Other.Left + 1, Other.Top + 1), PageBlend);
  // The main tab's border in the scheme's border colour.
  EXPECT_EQ(At(Tabs, Main.Left, (Main.Top + Main.Bottom) / 2), RGBOf(zbOffice11Colors[20]));
}

} // namespace
