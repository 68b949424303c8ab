// The tab layout: the single scrolling row with its navigator buttons, rows
// broken and stretched, rotation, run direction and the orientation codes,
// the row order with ScrollOpposite and the rectangles of the row groups.
// The test painter makes each tab as long as its caption's number and lays
// rows from the control's edge, so positions read directly.

#include "gwPCTestSupport.h"
#include "pagecontrol/gwPCCustomPainter.h"

namespace {

class gwPCLayoutTest : public gwPCTest {
protected:
  void SetUp() override {
    gwPCTest::SetUp();
    RegisterTestPainters();
  }
  void TearDown() override {
    TRowsTestPainter::Interval = 0;
    gwPCTest::TearDown();
  }
  // Tabs of the test painter: lengths from the captions.
  TgwTabControl* NewRows(std::initializer_list<const char*> Lengths, Integer Width,
                         bool MultiLine = false) {
    auto* Tabs = NewChild<TgwTabControl>(Form, {0, 0, Width, 300});
    Tabs->SetStyle(100);
    Tabs->SetMultiLine(MultiLine);
    for (const char* L : Lengths)
      Tabs->Tabs()->Add(L);
    return Tabs;
  }
  static std::vector<Integer> Rows(TgwTabControl* Tabs, bool Visible = false) {
    std::vector<Integer> Result;
    for (Integer I = 0; I < Tabs->VisibleTabCount(); ++I)
      Result.push_back(Visible ? Tabs->VisibleTab(I)->VisibleRow() : Tabs->VisibleTab(I)->Row());
    return Result;
  }
  static std::vector<Integer> Along(TgwTabControl* Tabs) {
    std::vector<Integer> Result;
    for (Integer I = 0; I < Tabs->VisibleTabCount(); ++I) {
      const TPoint& P = Tabs->VisibleTab(I)->Position();
      Result.push_back(Tabs->IsHorizontalStrip() ? P.X : P.Y);
    }
    return Result;
  }
};

TEST_F(gwPCLayoutTest, NavigatorButtonsOfASingleRow) {
  struct TCase {
    const char* What;
    Integer Width;
    TgwPCOptions Options;
    TgwPCNavigatorButtons Shown;
  };
  const TgwPCOptions Default = TgwTabControl(nullptr).Options();
  const TCase Cases[] = {
      {"all fit: no arrows", 400, Default, {}},
      {"all fit, go dialog always shown", 400, Default + TgwPCOptions{pcoGoDialog}, {nbGoDialog}},
      {"all fit, go dialog only when needed",
       400,
       Default + TgwPCOptions{pcoGoDialog} - TgwPCOptions{pcoAlwaysShowGoDialogButton},
       {}},
      {"all fit, close button", 400, Default + TgwPCOptions{pcoCloseButton}, {nbClose}},
      {"too narrow: arrows", 200, Default, {nbTopLeft, nbBottomRight}},
      {"too narrow: all four",
       200,
       Default + TgwPCOptions{pcoCloseButton, pcoGoDialog} -
           TgwPCOptions{pcoAlwaysShowGoDialogButton},
       {nbTopLeft, nbBottomRight, nbGoDialog, nbClose}},
      {"too narrow, no arrows", 200, Default + TgwPCOptions{pcoNoArrows}, {}},
  };
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs = NewRows({"100", "100", "100"}, Case.Width);
    Tabs->SetOptions(Case.Options);
    EXPECT_EQ(Tabs->VisibleNavigatorButtons(), Case.Shown) << Case.What;
    EXPECT_EQ(Tabs->AreAllTabsVisible(), Case.Width == 400) << Case.What;
    delete Tabs;
  }
}

TEST_F(gwPCLayoutTest, ScrollingShowsTheSelectedTabAndPullsBackWhenWidened) {
  // 5 tabs of 100 in 300 - 40 (the two arrows) = 260: two and a bit shown.
  TgwTabControl* Tabs = NewRows({"100", "100", "100", "100", "100"}, 300);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 0);
  EXPECT_EQ(Tabs->LastVisibleTab(), 2) << "the third starts inside the row";
  EXPECT_FALSE(Tabs->AreAllTabsVisible());
  EXPECT_EQ(Tabs->NavigatorButtonState(nbTopLeft), nbsDisabled);
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsNormal);

  Tabs->ScrollTabs(nbTopLeft); // disabled: nothing
  EXPECT_EQ(Tabs->FirstVisibleTab(), 0);
  Tabs->ScrollTabs(nbBottomRight);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 1);
  EXPECT_EQ(Along(Tabs)[1], 0);

  Tabs->SetTabIndex(4); // scrolled until the last tab shows whole
  EXPECT_EQ(Tabs->LastVisibleTab(), 4);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 3);
  EXPECT_TRUE(Tabs->AreAllTabsVisible());
  EXPECT_EQ(Tabs->NavigatorButtonState(nbBottomRight), nbsDisabled);
  EXPECT_EQ(Tabs->NavigatorButtonState(nbTopLeft), nbsNormal);

  // Wider: as far back as still shows the last tab, no space after it.
  Tabs->SetBounds(0, 0, 340, 300);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 2);
  EXPECT_EQ(Tabs->LastVisibleTab(), 4);
  EXPECT_EQ(Along(Tabs)[4] + 100, 300);
  Tabs->SetBounds(0, 0, 600, 300);
  EXPECT_EQ(Tabs->FirstVisibleTab(), 0) << "all fit again";
  EXPECT_EQ(Tabs->VisibleNavigatorButtons(), TgwPCNavigatorButtons{});

  // The extent the tabs need: the control's width plus what is missing.
  Tabs->SetBounds(0, 0, 450, 300);
  EXPECT_EQ(Tabs->CalculateTabsExtent(), 500);
}

TEST_F(gwPCLayoutTest, RowsAreStretchedLongTabsCutAndRaggedRowsLeft) {
  TgwTabControl* Tabs = NewRows({"100", "20", "20", "20", "400", "50"}, 130, true);
  // [100] [20 20 20] balanced, the long tab alone and cut, [50].
  EXPECT_EQ(Rows(Tabs), (std::vector<Integer>{0, 1, 1, 1, 2, 3}));
  EXPECT_EQ(Tabs->RowCount(), 4);
  EXPECT_EQ(Tabs->VisibleTab(4)->NormalWidth(), 130) << "cut to the row";
  // Stretched to the row: each gets its share of the free length.
  EXPECT_EQ(Tabs->VisibleTab(0)->NormalWidth(), 130);
  std::vector<Integer> Second;
  for (Integer I = 1; I <= 3; ++I)
    Second.push_back(Tabs->VisibleTab(I)->NormalWidth());
  EXPECT_EQ(Second, (std::vector<Integer>{43, 43, 44})) << "the last takes what is left";
  EXPECT_EQ(Along(Tabs)[3], 86);

  Tabs->SetRaggedRight(true);
  EXPECT_EQ(Tabs->VisibleTab(1)->NormalWidth(), 20) << "ragged: not stretched";
  EXPECT_EQ(Rows(Tabs), (std::vector<Integer>{0, 1, 1, 1, 2, 3})) << "still balanced";

  // Rotated and ragged: neither balanced nor stretched. Rotated tabs are
  // as long as the tab height (20) and rows as thick as the widest tab.
  TgwTabControl* Rotated = NewRows({"30", "30", "30", "30", "30", "30", "30"}, 300, true);
  Rotated->SetBounds(0, 0, 300, 130);
  Rotated->SetTabPosition(tpLeft);
  Rotated->SetRotate(true);
  Rotated->SetRaggedRight(true);
  EXPECT_EQ(Rows(Rotated), (std::vector<Integer>{0, 0, 0, 0, 0, 0, 1})) << "greedy rows";
  EXPECT_EQ(Rotated->RowThickness(), 30);
  Rotated->SetRaggedRight(false);
  EXPECT_EQ(Rows(Rotated), (std::vector<Integer>{0, 0, 0, 1, 1, 1, 1})) << "balanced";
}

TEST_F(gwPCLayoutTest, OrientationFollowsPositionRotationAndTextDirection) {
  struct TCase {
    TgwTabPosition Position;
    bool Rotate, TopToBottom;
    bool Vertical, Reversed;
    Integer Orientation, NearCode, FarCode;
  };
  const TCase Cases[] = {
      {tpTop, false, false, false, false, 0, 1, 10},
      {tpTop, true, false, true, false, 1, 2, 11},
      {tpTop, true, true, true, true, 2, 3, 12},
      {tpBottom, false, false, false, false, 0, 1, 10},
      {tpLeft, false, false, true, true, 1, 4, 7},
      {tpLeft, false, true, true, false, 2, 5, 8},
      {tpLeft, true, false, false, false, 0, 6, 9},
      {tpRight, false, false, true, true, 1, 4, 7},
      {tpRight, true, true, false, false, 0, 6, 9},
  };
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs = NewRows({"40", "40"}, 300);
    Tabs->SetTabPosition(Case.Position);
    Tabs->SetRotate(Case.Rotate);
    if (Case.TopToBottom) Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoTopToBottomText});
    const String What = std::to_string(Case.Position) + (Case.Rotate ? " rotated" : "") +
                        (Case.TopToBottom ? " top to bottom" : "");
    EXPECT_EQ(Tabs->IsTabTextVertical(), Case.Vertical) << What;
    EXPECT_EQ(Tabs->IsReversedRun(), Case.Reversed) << What;
    EXPECT_EQ(Tabs->TextOrientation(), Case.Orientation) << What;
    const bool Near = Case.Position == tpTop || Case.Position == tpLeft;
    EXPECT_EQ(Tabs->VisibleTab(0)->ContentOrientationCode(), Near ? Case.NearCode : Case.FarCode)
        << What;
    delete Tabs;
  }
}

// Left tabs without rotation run from the bottom up; their rectangles are
// as thick as the tab height across and as long as the tab along.
TEST_F(gwPCLayoutTest, ReversedRunsStartAtTheFarEnd) {
  TgwTabControl* Tabs = NewRows({"60", "40"}, 300);
  Tabs->SetBounds(0, 0, 300, 200);
  Tabs->SetTabPosition(tpLeft);
  EXPECT_EQ(Tabs->VisibleTab(0)->FullRect(), (TRect{0, 140, 20, 200}));
  EXPECT_EQ(Tabs->VisibleTab(1)->FullRect(), (TRect{0, 100, 20, 140}));
  Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoTopToBottomText});
  EXPECT_EQ(Tabs->VisibleTab(0)->FullRect(), (TRect{0, 0, 20, 60}));
  Tabs->SetTabPosition(tpRight);
  EXPECT_EQ(Tabs->VisibleTab(1)->FullRect(), (TRect{280, 60, 300, 100}));
  EXPECT_EQ(Tabs->FindVisibleTabAtPoint(285, 70), 1);
  EXPECT_EQ(Tabs->FindVisibleTabAtPoint(250, 70), -1);
}

// Three rows on top: the main tab's row goes next to the page; with
// ScrollOpposite the rows after it move below the page.
TEST_F(gwPCLayoutTest, RowOrderKeepsTheMainRowAtThePage) {
  TgwTabControl* Tabs = NewRows({"100", "100", "100", "100", "100", "100"}, 200, true);
  ASSERT_EQ(Rows(Tabs), (std::vector<Integer>{0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(Tabs->MainTab(), 0);
  EXPECT_EQ(Rows(Tabs, true), (std::vector<Integer>{2, 2, 0, 0, 1, 1})) << "row 0 nearest the page";
  EXPECT_EQ(Tabs->RowSplit(), 3);
  EXPECT_EQ(Tabs->VisibleTab(0)->FullRect().Top, 40);
  EXPECT_EQ(Tabs->NearRowsRect(), (TRect{0, 0, 200, 60}));

  Tabs->SetScrollOpposite(true);
  EXPECT_EQ(Tabs->RowSplit(), 1) << "one row above the page";
  EXPECT_EQ(Rows(Tabs, true), (std::vector<Integer>{0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(Tabs->VisibleTab(0)->Side(), tpTop);
  EXPECT_EQ(Tabs->VisibleTab(2)->Side(), tpBottom);
  EXPECT_EQ(Tabs->VisibleTab(2)->FullRect(), (TRect{0, 260, 100, 280}));
  EXPECT_EQ(Tabs->VisibleTab(4)->FullRect(), (TRect{0, 280, 100, 300}));
  EXPECT_EQ(Tabs->FarRowsRect(), (TRect{0, 260, 200, 300}));
  const TRect Margins = Tabs->Painter()->GetTabsAreaMargins();
  EXPECT_EQ(Margins.Top, 19) << "the near rows, less the main tab's overlap";
  EXPECT_EQ(Margins.Bottom, 40);

  Tabs->SetTabIndex(5); // the last row: all on top again
  EXPECT_EQ(Tabs->RowSplit(), 3);
  Tabs->SetScrollOpposite(false);
  Tabs->SetTabPosition(tpBottom);
  EXPECT_EQ(Tabs->RowSplit(), 0) << "all rows below";
  EXPECT_EQ(Tabs->VisibleTab(5)->FullRect().Top, 240) << "the main row next to the page";
}

TEST_F(gwPCLayoutTest, TooSmallForARowLeavesTheTabsUnplaced) {
  TgwTabControl* Tabs = NewRows({"100", "100"}, 30);
  Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoCloseButton});
  EXPECT_LT(Tabs->TabsAreaGeometry().RowLength, 1);
  EXPECT_FALSE(Tabs->VisibleTab(0)->HasVisibleRect());
  EXPECT_EQ(Tabs->FindVisibleTabAtPoint(5, 5), -1);
  Tabs->SetMultiLine(true); // no buttons in rows: the tabs are cut to 30
  EXPECT_EQ(Tabs->VisibleTab(0)->FullRect(), (TRect{0, 20, 30, 40})) << "the main row at the page";
  Tabs->SetBounds(0, 0, 0, 300);
  EXPECT_FALSE(Tabs->VisibleTab(0)->HasVisibleRect());
}

} // namespace
