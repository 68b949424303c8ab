// The two button styles read back from the pixels: Buttons' raised and down
// frames (the keyboard-focused tab down too), FlatButtons' frames by state
// and the separators between neighbours of a row.

#include "gwPCTestSupport.h"

namespace {

class gwPCButtonPaintersTest : public gwPCTest {
protected:
  TgwTabControl* NewButtons(TgwPCStyleID Style) {
    TgwTabControl* Tabs = NewTabControl({"First", "Second", "Third"}, {10, 10, 410, 210});
    Tabs->SetStyle(Style);
    Tabs->SetHotTrack(true);
    Headless::ProcessMessages();
    return Tabs;
  }
  static COLORREF At(TgwTabControl* Tabs, Integer X, Integer Y) {
    return Headless::WindowPixel(Tabs->Handle(), X, Y);
  }
  // The middles of a tab's four edges, Inset pixels in: left, top, right,
  // bottom.
  static std::vector<COLORREF> Edges(TgwTabControl* Tabs, Integer VisibleIndex, Integer Inset) {
    const TRect R = Tabs->VisibleTab(VisibleIndex)->FullRect();
    const Integer X = (R.Left + R.Right) / 2, Y = (R.Top + R.Bottom) / 2;
    return {At(Tabs, R.Left + Inset, Y), At(Tabs, X, R.Top + Inset),
            At(Tabs, R.Right - 1 - Inset, Y), At(Tabs, X, R.Bottom - 1 - Inset)};
  }
  static std::vector<COLORREF> RGBs(std::initializer_list<TColor> Colors) {
    std::vector<COLORREF> Result;
    for (TColor Color : Colors)
      Result.push_back(ColorToRGB(Color));
    return Result;
  }
  void Hover(TgwTabControl* Tabs, Integer VisibleIndex) {
    const TRect R = Tabs->VisibleTab(VisibleIndex)->FullRect();
    MoveTo(Tabs, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    Process();
  }
};

TEST_F(gwPCButtonPaintersTest, ButtonsAreRaisedOrDown) {
  TgwTabControl* Tabs = NewButtons(2);
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "Buttons");
  Tabs->SetFocus();
  Headless::PressKey(VK_RIGHT); // the keyboard mark on the second tab
  Headless::PressKey(VK_RIGHT);
  ASSERT_EQ(Tabs->FocusedTab(), 2);
  Headless::ProcessMessages();
  const auto Raised = RGBs({clBtnHighlight, clBtnHighlight, cl3DDkShadow, cl3DDkShadow});
  const auto RaisedInner = RGBs({cl3DLight, cl3DLight, clBtnShadow, clBtnShadow});
  const auto Down = RGBs({cl3DDkShadow, cl3DDkShadow, clBtnHighlight, clBtnHighlight});
  const auto DownInner = RGBs({clBtnShadow, clBtnShadow, cl3DLight, cl3DLight});
  struct TCase {
    const char* What;
    Integer Tab;
    bool IsDown;
    TColor Fill;
  };
  const TCase Cases[] = {{"the main tab", 0, true, clBtnHighlight},
                         {"a plain tab", 1, false, clBtnFace},
                         {"the keyboard-focused tab", 2, true, clBtnFace}};
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Edges(Tabs, Case.Tab, 0), Case.IsDown ? Down : Raised) << Case.What;
    EXPECT_EQ(Edges(Tabs, Case.Tab, 1), Case.IsDown ? DownInner : RaisedInner) << Case.What;
    const TRect R = Tabs->VisibleTab(Case.Tab)->FullRect();
    EXPECT_EQ(At(Tabs, R.Left + 3, R.Top + 3), ColorToRGB(Case.Fill)) << Case.What;
  }
  // A selected tab looks down as well.
  Tabs->Tabs()->GetTab(1)->SetSelected(true);
  Headless::ProcessMessages();
  EXPECT_EQ(Edges(Tabs, 1, 0), Down);
}

TEST_F(gwPCButtonPaintersTest, FlatButtonsFrameByStateAndSeparateNeighbours) {
  TgwTabControl* Tabs = NewButtons(3);
  EXPECT_EQ(Tabs->Painter()->GetStyleName(), "FlatButtons");
  Hover(Tabs, 1);
  ASSERT_EQ(Tabs->HotTab(), 1);
  const TColor Face = clBtnFace;
  // Main: the two-pixel sunken frame; hot: one pixel raised; plain: none.
  EXPECT_EQ(Edges(Tabs, 0, 0), RGBs({clBtnShadow, clBtnShadow, clBtnHighlight, clBtnHighlight}));
  EXPECT_EQ(Edges(Tabs, 0, 1), RGBs({cl3DDkShadow, cl3DDkShadow, cl3DLight, cl3DLight}));
  EXPECT_EQ(Edges(Tabs, 1, 0), RGBs({clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow}));
  EXPECT_EQ(Edges(Tabs, 1, 1), RGBs({Face, Face, Face, Face}));
  EXPECT_EQ(Edges(Tabs, 2, 0), RGBs({Face, Face, Face, Face}));

  // Separators 4 pixels after each tab but the last of the row: shadow,
  // then highlight, from one pixel in to two before the end.
  ASSERT_EQ(Tabs->RowCount(), 1);
  for (Integer Tab = 0; Tab < 3; ++Tab) {
    const TRect R = Tabs->VisibleTab(Tab)->FullRect();
    const Integer Y = (R.Top + R.Bottom) / 2;
    const bool Last = Tab == 2;
    EXPECT_EQ(At(Tabs, R.Right + 4, Y), ColorToRGB(Last ? Face : clBtnShadow)) << Tab;
    EXPECT_EQ(At(Tabs, R.Right + 5, Y), ColorToRGB(Last ? Face : clBtnHighlight)) << Tab;
    EXPECT_EQ(At(Tabs, R.Right + 3, Y), ColorToRGB(Face)) << Tab;
    if (Last) continue;
    EXPECT_EQ(At(Tabs, R.Right + 4, R.Top + 1), ColorToRGB(clBtnShadow)) << Tab;
    EXPECT_EQ(At(Tabs, R.Right + 4, R.Top), ColorToRGB(Face)) << Tab;
    EXPECT_EQ(At(Tabs, R.Right + 4, R.Bottom - 3), ColorToRGB(clBtnShadow)) << Tab;
    EXPECT_EQ(At(Tabs, R.Right + 4, R.Bottom - 2), ColorToRGB(Face)) << Tab;
  }

  // The keyboard mark looks hot under FlatButtons, not down.
  MoveTo(Tabs, 200, 150);
  Tabs->SetFocus();
  Headless::PressKey(VK_RIGHT);
  Headless::PressKey(VK_RIGHT);
  ASSERT_EQ(Tabs->FocusedTab(), 2);
  Headless::ProcessMessages();
  EXPECT_EQ(Edges(Tabs, 2, 0), RGBs({clBtnHighlight, clBtnHighlight, clBtnShadow, clBtnShadow}));
  EXPECT_EQ(Edges(Tabs, 1, 0), RGBs({Face, Face, Face, Face})) << "no longer hot";
}

TEST_F(gwPCButtonPaintersTest, RowsOfFlatButtonsEndWithoutASeparator) {
  TgwTabControl* Tabs =
      NewTabControl({"One", "Two", "Three", "Four", "Five", "Six", "Seven"}, {10, 10, 210, 210});
  Tabs->SetStyle(3);
  Tabs->SetMultiLine(true);
  Headless::ProcessMessages();
  ASSERT_GT(Tabs->RowCount(), 1);
  for (Integer I = 0; I < Tabs->VisibleTabCount(); ++I) {
    TgwTab* Tab = Tabs->VisibleTab(I);
    const bool RowGoesOn = I + 1 < Tabs->VisibleTabCount() &&
                           Tabs->VisibleTab(I + 1)->VisibleRow() == Tab->VisibleRow();
    const TRect R = Tab->FullRect();
    if (R.Right + 5 >= Tabs->Width()) continue;
    EXPECT_EQ(At(Tabs, R.Right + 4, (R.Top + R.Bottom) / 2) == ColorToRGB(clBtnShadow), RowGoesOn)
        << Tab->Caption();
  }
}

} // namespace
