// The details site of the grid's root level: the top levels as tabs on the
// left or at the top, their captions, which levels get a tab, clicks and
// accelerators on the tabs, a drag resting over a tab, the tab strip's scroll
// position across layouts, and the size of a site that shows no view.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/gwGridDetailsSite.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// A site with no view and no limit but its maximum.
class TDetailsSiteWithoutView : public TgwCustomGridDetailsSiteViewInfo {
  GW_CLASS(TDetailsSiteWithoutView, TgwCustomGridDetailsSiteViewInfo)

public:
  TDetailsSiteWithoutView(TgwGridLevel* ALevel, TWinControl* AControl)
      : TgwCustomGridDetailsSiteViewInfo(ALevel), FControl(AControl) {}
  TWinControl* SiteControl() const override { return FControl; }
  TgwCustomGridRecord* MasterRecord() const override { return nullptr; }
  Integer MaxHeight() const override { return 1000; }
  Integer MaxWidth() const override { return 1000; }
  Integer MinWidth() const override { return 0; }
  TgwCustomGridView* FindActiveView() override { return nullptr; }
  TgwGridLevel* ActiveLevel() const override { return nullptr; }
  void ActiveTabChanged(TgwGridLevel*, bool) override {}
  bool DetailHasData(TgwGridLevel*) override { return false; }

private:
  TWinControl* FControl;
};

// Where the grid's own mouse-down handler saw the presses.
struct TGridPressLog {
  std::vector<TPoint> Presses;
  void Down(TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
    Presses.push_back({X, Y});
  }
};

} // namespace

GW_DEFINE_CLASS(TDetailsSiteWithoutView) {}

namespace {

class gwGridDetailsSiteTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    for (const char* Name : {"Orders", "Returns", "Notes"}) {
      TgwGridTableView* View = NewGridTableView(Name);
      AddColumn(View, (std::string(Name) + "Text").c_str(), "String");
      Views.push_back(View);
    }
    FillRows(Views[0], {{"a"}, {"b"}});
    FillRows(Views[1], {{"c"}});
    Levels()[0]->SetCaption("&Orders");
    Levels()[1]->SetCaption("&Returns");
    Levels()[2]->SetCaption("Tom && Jerry");
    Form->Show();
    Process();
  }

  std::vector<TgwGridLevel*> Levels() const {
    std::vector<TgwGridLevel*> Result;
    for (TgwGridTableView* View : Views)
      Result.push_back(View->Level());
    return Result;
  }
  void ShowTabs(TgwGridDetailTabsPosition Position) {
    Grid->RootLevelOptions()->SetDetailTabsPosition(Position);
    Process();
  }
  TgwGridTopDetailsSiteViewInfo* Site() const { return Grid->ViewInfo()->DetailsSiteViewInfo(); }
  TgwGridLevelTabControl* Tabs() const {
    TgwCustomGridDetailsSiteTabsViewInfo* Strip = Site()->TabsViewInfo();
    return Strip ? Strip->TabControl() : nullptr;
  }
  std::vector<std::string> TabCaptions() const {
    std::vector<std::string> Result;
    for (Integer I = 0; I < Tabs()->Tabs()->Count(); ++I)
      Result.push_back(Tabs()->Tabs()->GetTab(I)->Caption());
    return Result;
  }
  // The middle of a tab on the screen.
  TPoint ScreenOfTab(Integer Index) const {
    const TRect R = Tabs()->VisibleTab(Index)->VisibleRect();
    return Tabs()->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  TRect SiteBoundsInGrid(TgwCustomGridView* View) const { return View->Site()->BoundsRect(); }

  std::vector<TgwGridTableView*> Views;
};

TEST_F(gwGridDetailsSiteTest, TopLevelsShowAsTabsBesideTheActiveViewOrNotAtAll) {
  // No tabs by default: the active view fills the grid.
  ASSERT_NE(Site(), nullptr);
  EXPECT_EQ(Site()->TabsViewInfo(), nullptr);
  const TRect Client = Grid->ClientRect();
  EXPECT_EQ(SiteBoundsInGrid(Views[0]), Client);

  ShowTabs(dtpTop);
  ASSERT_NE(Tabs(), nullptr);
  EXPECT_EQ(Tabs()->Parent(), Grid);
  EXPECT_FALSE(Tabs()->Rotate());
  EXPECT_EQ(Tabs()->TabPosition(), tpTop);
  EXPECT_EQ(Tabs()->TabIndex(), 0);
  const TRect Strip = Tabs()->BoundsRect();
  EXPECT_EQ(Strip.Top, Client.Top);
  EXPECT_GT(Strip.Height(), 10);
  EXPECT_EQ(SiteBoundsInGrid(Views[0]),
            (TRect{Client.Left, Strip.Bottom, Client.Right, Client.Bottom}));

  ShowTabs(dtpLeft);
  ASSERT_NE(Tabs(), nullptr);
  EXPECT_TRUE(Tabs()->Rotate());
  EXPECT_EQ(Tabs()->TabPosition(), tpLeft);
  const TRect Left = Tabs()->BoundsRect();
  EXPECT_EQ(Left.Left, Client.Left);
  EXPECT_EQ(SiteBoundsInGrid(Views[0]),
            (TRect{Left.Right, Client.Top, Client.Right, Client.Bottom}));
  // The strip stands beside the view: nothing of the view lies under it.
  EXPECT_LT(Left.Width(), Client.Width() / 2);

  ShowTabs(dtpNone);
  EXPECT_EQ(Site()->TabsViewInfo(), nullptr);
  EXPECT_EQ(SiteBoundsInGrid(Views[0]), Client);
}

TEST_F(gwGridDetailsSiteTest, ACaptionsAmpersandOnlyMarksItsAcceleratorAndIsNeverShown) {
  ShowTabs(dtpTop);
  // The tab control draws "&&" as one "&" and nothing underlined.
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Orders", "Returns", "Tom && Jerry"}));
  // Without the unit-wide stripping the level's marker stays a plain "&".
  gwSetGridLevelHotkeysStripped(false);
  Grid->PostGridLayoutChange();
  Process();
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"&&Orders", "&&Returns", "Tom &&&& Jerry"}));
  gwSetGridLevelHotkeysStripped(true);
  // Underlining asked for: the captions as the levels hold them.
  Tabs()->SetUnderlinesHotKeys(true);
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"&Orders", "&Returns", "Tom && Jerry"}));
}

TEST_F(gwGridDetailsSiteTest, EmptyLevelsGetNoTabWithoutTabsForEmptyDetailsUnlessActive) {
  ShowTabs(dtpTop);
  EXPECT_EQ(TabCaptions().size(), 3u);
  Grid->RootLevelOptions()->SetTabsForEmptyDetails(false);
  Process();
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Orders", "Returns"}));
  // Rows arriving in the empty view bring its tab.
  FillRows(Views[2], {{"x"}});
  Process();
  EXPECT_EQ(TabCaptions().size(), 3u);
  FillRows(Views[2], {});
  Process();
  EXPECT_EQ(TabCaptions().size(), 2u);
  // The active level keeps its tab, empty or not.
  Grid->SetActiveLevel(Levels()[2]);
  Process();
  EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Orders", "Returns", "Tom && Jerry"}));
  EXPECT_EQ(Tabs()->TabIndex(), 2);
}

TEST_F(gwGridDetailsSiteTest, AClickOnATabOpensItsLevelReachesTheGridAndNeverFocusesTheTabs) {
  ShowTabs(dtpTop);
  TGridPressLog Log;
  Grid->SetOnMouseDown(TMouseEvent(&Log, &TGridPressLog::Down));
  Views[0]->Site()->SetFocus();
  Process();
  ASSERT_TRUE(Views[0]->Site()->Focused());

  const TPoint Second = ScreenOfTab(1);
  Headless::Click(Second.X, Second.Y);
  Process();
  EXPECT_EQ(Grid->ActiveLevel(), Levels()[1]);
  EXPECT_EQ(Grid->FocusedView(), Views[1]);
  EXPECT_EQ(Tabs()->TabIndex(), 1);
  // The press reached the grid at the grid's coordinates.
  ASSERT_EQ(Log.Presses.size(), 1u);
  EXPECT_EQ(Grid->ClientToScreen(Log.Presses[0]), Second);
  EXPECT_FALSE(Tabs()->Focused());
  EXPECT_NE(Form->ActiveControl(), static_cast<TWinControl*>(Tabs()));
  // The hit test there names the level's tab.
  const TPoint InGrid = Grid->ScreenToClient(ScreenOfTab(2));
  TgwCustomGridHitTest* HitTest = Grid->ViewInfo()->HitTestAt(InGrid.X, InGrid.Y);
  ASSERT_EQ(HitTest->HitTestCode(), 50);
  EXPECT_EQ(static_cast<TgwGridDetailsSiteTabHitTest*>(HitTest)->Level(), Levels()[2]);
}

TEST_F(gwGridDetailsSiteTest, AltPlusATabsAcceleratorOpensItsLevel) {
  ShowTabs(dtpLeft);
  Views[0]->Site()->SetFocus();
  Process();
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('R'); });
  Process();
  EXPECT_EQ(Grid->ActiveLevel(), Levels()[1]);
  EXPECT_EQ(Grid->FocusedView(), Views[1]);
  // A letter no caption marks opens nothing.
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('J'); });
  Process();
  EXPECT_EQ(Grid->ActiveLevel(), Levels()[1]);
}

TEST_F(gwGridDetailsSiteTest, ADragRestingOverATabOpensItsLevelAfterTheWaitTime) {
  ShowTabs(dtpTop);
  auto* Source = new TEdit(Form);
  Source->SetBounds(10, 240, 80, 20);
  Source->SetParent(Form);
  Source->SetDragMode(dmAutomatic);
  Process();
  const TPoint Start = Source->ClientToScreen(TPoint{10, 10});
  Headless::MoveMouse(Start.X, Start.Y);
  Headless::PressMouse();
  const TPoint Third = ScreenOfTab(2);
  Headless::MoveMouse(Start.X + 10, Start.Y - 10);
  Headless::MoveMouse(Third.X, Third.Y);
  Headless::Advance(700);
  EXPECT_EQ(Grid->ActiveLevel(), Levels()[0]);
  Headless::MoveMouse(Third.X + 1, Third.Y);
  Headless::Advance(100);
  EXPECT_EQ(Grid->ActiveLevel(), Levels()[2]);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Grid->Controller()->DragOpenInfo(), nullptr);
}

TEST_F(gwGridDetailsSiteTest, TheTabStripKeepsItsScrollPositionAcrossLayouts) {
  for (Integer I = 0; I < 12; ++I) {
    TgwGridTableView* View = NewGridTableView(("More" + std::to_string(I)).c_str());
    View->Level()->SetCaption("A long level caption " + std::to_string(I));
  }
  ShowTabs(dtpTop);
  ASSERT_FALSE(Tabs()->AreAllTabsVisible());
  Tabs()->ScrollTabs(nbBottomRight);
  Tabs()->ScrollTabs(nbBottomRight);
  const Integer Scrolled = Tabs()->FirstVisibleTab();
  ASSERT_GT(Scrolled, 0);
  TgwGridLevelTabControl* Before = Tabs();
  Grid->PostGridLayoutChange();
  Process();
  EXPECT_NE(Tabs(), Before);
  EXPECT_EQ(Tabs()->FirstVisibleTab(), Scrolled);
}

TEST_F(gwGridDetailsSiteTest, ASiteWithoutAViewIsTwoHundredByAHundredPlusItsFrame) {
  TgwGridLevel* Level = Levels()[0];
  for (Integer Frame : {0, 1, 3}) {
    Level->Options()->SetDetailFrameWidth(Frame);
    TDetailsSiteWithoutView Site(Level, Grid);
    Site.CreateTabs();
    EXPECT_EQ(Site.Width(), 200 + 2 * Frame) << Frame;
    EXPECT_EQ(Site.Height(), 100 + 2 * Frame) << Frame;
    EXPECT_TRUE(Site.FullyVisible());
    Site.Calculate(5, 7);
    EXPECT_EQ(Site.ClientBounds(), (TRect{5 + Frame, 7 + Frame, 205 + Frame, 107 + Frame}));
  }
}

} // namespace
