// Master rows of a table view whose level has detail levels: the expand
// column, the details site under an expanded row with the level tabs and
// the detail clone, clicks and accelerators on those tabs, what survives a
// collapse, and a site going while its cache item still holds information.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridMasterRows.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WindowTree.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// Counts the clicks of a form button.
struct TMasterRowsClickLog {
  Integer Clicks = 0;
  void Click(TObject*) { ++Clicks; }
};

class gwGridMasterRowsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    Grid->SetBounds(10, 10, 360, 260);
    Master = NewGridTableView("Customers");
    AddColumn(Master, "CustName", "String");
    FillRows(Master, {{"Ann"}, {"Bob"}, {"Cid"}});
    Orders = NewDetail("Orders", "&Orders", "Item");
    Notes = NewDetail("Notes", "&Notes", "Text");
    for (Integer I = 0; I < MoreDetailCount; ++I)
      More.push_back(NewDetail(("More" + std::to_string(I)).c_str(),
                               ("A long detail caption " + std::to_string(I)).c_str(),
                               ("MoreText" + std::to_string(I)).c_str()));
    Master->Level()->Options()->SetDetailTabsPosition(dtpTop);
    FillClone(Orders, 0, {{"apples"}, {"pears"}});
    FillClone(Notes, 0, {{"pays late"}});
    Form->Show();
    Process();
  }

  TgwGridLevel* NewDetail(const char* Name, const char* Caption, const char* Column) {
    auto* Pattern = new TgwGridTableView(Form);
    Pattern->SetName(Name);
    Pattern->SetParentComponent(Grid);
    TgwGridLevel* Level = NewLevel(Pattern, Master->Level());
    Level->SetCaption(Caption);
    AddColumn(Pattern, Column, "String");
    return Level;
  }
  TgwGridTableView* Clone(TgwGridLevel* Level, Integer Record) {
    return static_cast<TgwGridTableView*>(
        Master->DataController()->GetDetailLinkObjectOf(Record, Level->Index()));
  }
  void FillClone(TgwGridLevel* Level, Integer Record, const std::vector<TTableRowValues>& Rows) {
    TgwGridTableView* View = Clone(Level, Record);
    ASSERT_NE(View, nullptr);
    FillRows(View, Rows);
  }
  TgwGridMasterDataRowViewInfo* Row(Integer Position) const {
    return dynamic_cast<TgwGridMasterDataRowViewInfo*>(
        Master->TableViewInfo()->RowsViewInfo()->Rows(Position));
  }
  TgwGridMasterDataRow* MasterRow(Integer Index) const {
    return static_cast<TgwGridMasterDataRow*>(Master->ViewData()->RecordOfRow(Index));
  }
  TPoint ScreenOf(TControl* Control, const TRect& R) const {
    return Control->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  // Far enough from the last click not to make a double click of it.
  void ClickExpandButton(Integer Position) {
    Headless::Advance(1000);
    const TPoint P = ScreenOf(Master->Site(), Row(Position)->ExpandButtonBounds());
    Headless::Click(P.X, P.Y);
    Process();
  }
  TgwGridLevelTabControl* Tabs(Integer Position) const {
    TgwGridDetailsSiteViewInfo* Site = Row(Position)->DetailsSite();
    return Site && Site->TabsViewInfo() ? Site->TabsViewInfo()->TabControl() : nullptr;
  }
  // A drag of an edit box of the form, pressed and moved past the drag
  // threshold with the real mouse.
  void BeginOutsideDrag() {
    Form->SetBounds(0, 0, 500, 400);
    if (!DragSource) {
      DragSource = new TEdit(Form);
      DragSource->SetBounds(10, 300, 80, 20);
      DragSource->SetParent(Form);
      DragSource->SetDragMode(dmAutomatic);
    }
    Process();
    const TPoint Start = DragSource->ClientToScreen(TPoint{10, 10});
    Headless::MoveMouse(Start.X, Start.Y);
    Headless::PressMouse();
    Headless::MoveMouse(Start.X + 10, Start.Y - 10);
  }
  std::vector<std::string> TabCaptions(Integer Position) const {
    std::vector<std::string> Result;
    for (Integer I = 0; I < Tabs(Position)->Tabs()->Count(); ++I)
      Result.push_back(Tabs(Position)->Tabs()->GetTab(I)->Caption());
    return Result;
  }

  // Detail levels beyond Orders and Notes, made before any clone.
  Integer MoreDetailCount = 0;
  TgwGridTableView* Master = nullptr;
  TgwGridLevel* Orders = nullptr;
  TgwGridLevel* Notes = nullptr;
  std::vector<TgwGridLevel*> More;
  TEdit* DragSource = nullptr;
};

// So many detail levels that their tabs scroll.
class gwGridMasterRowsManyTabsTest : public gwGridMasterRowsTest {
protected:
  gwGridMasterRowsManyTabsTest() { MoreDetailCount = 8; }
};

TEST_F(gwGridMasterRowsTest, ExpandingAMasterRowShowsTheLevelTabsAndTheDetailUnderItsCells) {
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->DetailsSite(), nullptr);
  // The expand column lies between the level indent and the cells.
  const Integer Step = Master->TableViewInfo()->IndentStep();
  EXPECT_EQ(Row(0)->ExpandButtonCell()->Bounds().Width(), Step);
  EXPECT_EQ(Row(0)->CellsLeft(), Row(0)->ExpandButtonCell()->Bounds().Right);
  const Integer CollapsedHeight = Row(0)->Height();

  ClickExpandButton(0);
  ASSERT_TRUE(MasterRow(0)->IsExpanded());
  TgwGridDetailsSiteViewInfo* Site = Row(0)->DetailsSite();
  ASSERT_NE(Site, nullptr);
  EXPECT_EQ(TabCaptions(0), (std::vector<std::string>{"Orders", "Notes"}));
  EXPECT_EQ(Tabs(0)->Parent(), Master->Site());
  EXPECT_EQ(Tabs(0)->TabIndex(), 0);
  // The details stand under the data part, right of the expand column.
  EXPECT_EQ(Site->Bounds().Top, Row(0)->Bounds().Top + CollapsedHeight);
  EXPECT_EQ(Site->Bounds().Left, Row(0)->ExpandButtonCell()->Bounds().Right);
  EXPECT_EQ(Row(0)->Height(), CollapsedHeight + Site->Bounds().Height());
  EXPECT_EQ(Row(1)->Bounds().Top, Row(0)->Bounds().Bottom);
  // The clone of the Orders level shows its two rows there, whole.
  TgwGridTableView* Detail = Clone(Orders, 0);
  EXPECT_EQ(MasterRow(0)->ShownDetailView(), Detail);
  EXPECT_EQ(Detail->Site()->Parent(), Master->Site());
  EXPECT_TRUE(Detail->IsViewVisible());
  EXPECT_TRUE(Site->IsFullyVisible());
  const TRect Client = Site->ClientBounds();
  EXPECT_EQ(Detail->Site()->BoundsRect(), Client);
  EXPECT_EQ(Client.Top, Tabs(0)->BoundsRect().Bottom + Site->FrameWidth());
  EXPECT_EQ(Detail->TableViewInfo()->RowsViewInfo()->VisibleCount(), 2);
  // Collapsing takes the details away again.
  ClickExpandButton(0);
  EXPECT_FALSE(MasterRow(0)->IsExpanded());
  EXPECT_EQ(Row(0)->DetailsSite(), nullptr);
  EXPECT_EQ(Row(0)->Height(), CollapsedHeight);
  EXPECT_FALSE(Detail->IsViewVisible());
}

TEST_F(gwGridMasterRowsTest, WithoutDetailTabsTheDetailFillsTheSiteInsideItsFrame) {
  Master->Level()->Options()->SetDetailTabsPosition(dtpNone);
  Master->Level()->Options()->SetDetailFrameWidth(2);
  ClickExpandButton(0);
  TgwGridDetailsSiteViewInfo* Site = Row(0)->DetailsSite();
  ASSERT_NE(Site, nullptr);
  EXPECT_EQ(Site->TabsViewInfo(), nullptr);
  const TRect Bounds = Site->Bounds();
  EXPECT_EQ(Clone(Orders, 0)->Site()->BoundsRect(),
            (TRect{Bounds.Left + 2, Bounds.Top + 2, Bounds.Right - 2, Bounds.Bottom - 2}));
}

// What the user sees around the details: the level's frame on all four
// sides of the detail, the expand column's right line beside the details
// only (none without horizontal lines), the column in the row's colour
// beside the details whatever the lines were before, and the expand button
// inked in the row's data part.
TEST_F(gwGridMasterRowsTest, TheDetailsFrameAndTheExpandColumnsLineStandAroundTheDetails) {
  Master->Level()->Options()->SetDetailTabsPosition(dtpNone);
  Master->Level()->Options()->SetDetailFrameWidth(2);
  Master->Level()->Options()->SetDetailFrameColor(clRed);
  Master->OptionsView()->SetGridLineColor(clBlue);
  ClickExpandButton(0);
  HWND Site = Master->Site()->Handle();
  const COLORREF Red = ColorToRGB(clRed), Blue = ColorToRGB(clBlue);
  for (const TgwGridLines Lines : {glNone, glBoth, glNone}) {
    SCOPED_TRACE(int(Lines));
    Master->OptionsView()->SetGridLines(Lines);
    Process();
    ASSERT_NE(Row(0)->DetailsSite(), nullptr);
    const TRect Client = Row(0)->DetailsSite()->ClientBounds();
    const Integer MidX = (Client.Left + Client.Right) / 2;
    const Integer MidY = (Client.Top + Client.Bottom) / 2;
    for (Integer Ring = 1; Ring <= 2; ++Ring) {
      EXPECT_EQ(Headless::ClientPixel(Site, Client.Left - Ring, MidY), Red);
      EXPECT_EQ(Headless::ClientPixel(Site, Client.Right + Ring - 1, MidY), Red);
      EXPECT_EQ(Headless::ClientPixel(Site, MidX, Client.Top - Ring), Red);
      EXPECT_EQ(Headless::ClientPixel(Site, MidX, Client.Bottom + Ring - 1), Red);
    }
    EXPECT_NE(Headless::ClientPixel(Site, Client.Left, MidY), Red);
    // The expand column: its right line runs beside the details only.
    TgwGridExpandButtonCellViewInfo* Cell = Row(0)->ExpandButtonCell();
    const Integer LineX = Cell->Bounds().Right - 1;
    const TRect Data = Cell->DataPartBounds();
    EXPECT_EQ(Headless::ClientPixel(Site, LineX, MidY) == Blue, Lines == glBoth);
    EXPECT_NE(Headless::ClientPixel(Site, LineX, (Data.Top + Data.Bottom) / 2), Blue);
    const TRect Button = Row(0)->ExpandButtonBounds();
    ASSERT_TRUE(gwRectHoldsPoint(Data, Button.TopLeft()));
    const COLORREF Back = Headless::ClientPixel(Site, Data.Left + 1, Data.Top + 1);
    // Beside the details the column is the row's, not what stood there.
    EXPECT_EQ(Headless::ClientPixel(Site, Cell->Bounds().Left + 2, MidY), Back);
    EXPECT_EQ(Headless::ClientPixel(Site, LineX - 1, Cell->Bounds().Bottom - 2), Back);
    Integer Inked = 0;
    for (Integer Y = Button.Top; Y < Button.Bottom; ++Y)
      for (Integer X = Button.Left; X < Button.Right; ++X)
        Inked += Headless::ClientPixel(Site, X, Y) != Back ? 1 : 0;
    EXPECT_GT(Inked, Button.Width());
  }
}

TEST_F(gwGridMasterRowsTest, EmptyDetailsGetNoTabWithoutTabsForEmptyDetailsUnlessShown) {
  FillClone(Notes, 0, {});
  ClickExpandButton(0);
  EXPECT_EQ(TabCaptions(0), (std::vector<std::string>{"Orders", "Notes"}));
  Master->Level()->Options()->SetTabsForEmptyDetails(false);
  Process();
  EXPECT_EQ(TabCaptions(0), (std::vector<std::string>{"Orders"}));
  // Shown, even an empty detail keeps its tab.
  Master->Level()->Options()->SetTabsForEmptyDetails(true);
  MasterRow(0)->SetShownDetailIndex(Notes->Index());
  Process();
  EXPECT_EQ(TabCaptions(0), (std::vector<std::string>{"Orders", "Notes"}));
  EXPECT_EQ(Tabs(0)->TabIndex(), 1);
}

TEST_F(gwGridMasterRowsTest, ATabClickShowsItsDetailReachesTheMasterAndNeverFocusesTheTabs) {
  ClickExpandButton(0);
  Master->Site()->SetFocus();
  Process();
  const TRect Second = Tabs(0)->VisibleTab(1)->VisibleRect();
  const TPoint P = ScreenOf(Tabs(0), Second);
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_EQ(MasterRow(0)->ShownDetailIndex(), Notes->Index());
  EXPECT_EQ(MasterRow(0)->ShownDetailView(), Clone(Notes, 0));
  EXPECT_TRUE(Clone(Notes, 0)->IsViewVisible());
  EXPECT_FALSE(Clone(Orders, 0)->IsViewVisible());
  ASSERT_NE(Tabs(0), nullptr);
  EXPECT_EQ(Tabs(0)->TabIndex(), 1);
  EXPECT_FALSE(Tabs(0)->Focused());
  EXPECT_NE(Form->ActiveControl(), static_cast<TWinControl*>(Tabs(0)));
  // The press went on to the master's site: its hit test there is the tab.
  const TPoint InSite = Master->Site()->ScreenToClient(P);
  TgwCustomGridHitTest* Hit = Master->ViewInfo()->HitTestAt(InSite.X, InSite.Y);
  ASSERT_EQ(Hit->HitTestCode(), 50);
  EXPECT_EQ(static_cast<TgwGridDetailsSiteTabHitTest*>(Hit)->Level(), Notes);
}

// A platform drag (from an edit box of the form) resting over a master
// row's detail tab opens that detail in the row once the grid's wait time
// has passed; small moves over the same tab do not start the wait again.
TEST_F(gwGridMasterRowsTest, ADragRestingOverADetailTabOpensItAfterTheWaitTime) {
  ClickExpandButton(0);
  ASSERT_EQ(MasterRow(0)->ShownDetailIndex(), Orders->Index());
  BeginOutsideDrag();
  const TPoint Tab = ScreenOf(Tabs(0), Tabs(0)->VisibleTab(1)->VisibleRect());
  Headless::MoveMouse(Tab.X, Tab.Y);
  Headless::Advance(700);
  EXPECT_EQ(MasterRow(0)->ShownDetailIndex(), Orders->Index());
  Headless::MoveMouse(Tab.X + 1, Tab.Y);
  Headless::Advance(100);
  EXPECT_EQ(MasterRow(0)->ShownDetailIndex(), Notes->Index());
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Grid->Controller()->DragOpenInfo(), nullptr);
  EXPECT_EQ(MasterRow(0)->ShownDetailView(), Clone(Notes, 0));
}

// A drag resting over a collapsed row's expand button expands the row when
// the view's options let drags open; the drop place is left with nothing
// pending.
TEST_F(gwGridMasterRowsTest, ADragRestingOverAnExpandButtonExpandsItsRow) {
  for (const bool Opening : {false, true}) {
    SCOPED_TRACE(Opening);
    Master->OptionsBehavior()->SetDragOpening(Opening);
    MasterRow(1)->CollapseRecord(false);
    Process();
    BeginOutsideDrag();
    const TPoint Button = ScreenOf(Master->Site(), Row(1)->ExpandButtonBounds());
    Headless::MoveMouse(Button.X, Button.Y);
    Headless::Advance(799);
    EXPECT_FALSE(MasterRow(1)->IsExpanded());
    Headless::Advance(1);
    EXPECT_EQ(MasterRow(1)->IsExpanded(), Opening);
    Headless::PressKey(VK_ESCAPE);
    Process();
    EXPECT_EQ(Grid->Controller()->DragOpenInfo(), nullptr);
  }
}

TEST_F(gwGridMasterRowsTest, AltPlusADetailTabsAcceleratorInTheDetailIsSwallowedByTheTabs) {
  // A button on the form that Alt+N would press otherwise.
  auto* Button = new TButton(Form);
  Button->SetCaption("&Next");
  Button->SetBounds(10, 275, 80, 20);
  Button->SetParent(Form);
  TMasterRowsClickLog Log;
  Button->SetOnClick(TNotifyEvent(&Log, &TMasterRowsClickLog::Click));
  ClickExpandButton(0);
  TgwGridTableView* Detail = Clone(Orders, 0);
  Detail->Site()->SetFocus();
  Process();
  ASSERT_TRUE(Detail->Site()->Focused());
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('N'); });
  Process();
  EXPECT_EQ(Log.Clicks, 0);
  EXPECT_EQ(MasterRow(0)->ShownDetailIndex(), Notes->Index());
  // The shown detail takes the focus the old one had.
  EXPECT_EQ(Grid->FocusedView(), Clone(Notes, 0));
  // A letter no tab marks goes on to the form.
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('X'); });
  Process();
  EXPECT_EQ(MasterRow(0)->ShownDetailIndex(), Notes->Index());
}

TEST_F(gwGridMasterRowsManyTabsTest,
       CollapsingAndExpandingKeepsTheActiveTabAndTheDetailsScrollPosition) {
  for (TgwGridLevel* Level : More)
    FillClone(Level, 1, {{"x"}});
  std::vector<TTableRowValues> Many;
  for (Integer I = 0; I < 40; ++I)
    Many.push_back({"order " + std::to_string(I)});
  FillClone(Orders, 1, Many);
  Master->Level()->SetMaxDetailHeight(120);
  ClickExpandButton(1);
  ASSERT_NE(Tabs(1), nullptr);
  ASSERT_FALSE(Tabs(1)->AreAllTabsVisible());
  Tabs(1)->ScrollTabs(nbBottomRight);
  const Integer Scrolled = Tabs(1)->FirstVisibleTab();
  ASSERT_GT(Scrolled, 0);
  TgwGridTableView* Detail = Clone(Orders, 1);
  EXPECT_FALSE(Row(1)->DetailsSite()->IsFullyVisible());
  EXPECT_EQ(Row(1)->DetailsSite()->Bounds().Height(), 120);
  Detail->TableController()->SetTopRecordIndex(10);
  Process();
  ASSERT_EQ(Detail->TableController()->TopRecordIndex(), 10);

  ClickExpandButton(1);
  ClickExpandButton(1);
  ASSERT_NE(Tabs(1), nullptr);
  EXPECT_EQ(Tabs(1)->FirstVisibleTab(), Scrolled);
  EXPECT_EQ(MasterRow(1)->ShownDetailView(), Detail);
  EXPECT_EQ(Detail->TableController()->TopRecordIndex(), 10);
}

// A detail whose master row scrolls out of sight goes with it: its site
// leaves the master's, and what stood there shows the rows that came up;
// scrolled back, the detail is in its place again.
TEST_F(gwGridMasterRowsTest, ADetailScrolledOutWithItsMasterRowLeavesTheMastersSite) {
  std::vector<TTableRowValues> Many;
  for (Integer I = 0; I < 12; ++I)
    Many.push_back({"order " + std::to_string(I)});
  FillClone(Orders, 0, Many);
  ClickExpandButton(0);
  TgwGridTableView* Detail = Clone(Orders, 0);
  ASSERT_EQ(Detail->Site()->Parent(), Master->Site());
  const TRect Shown = Detail->Site()->BoundsRect();
  Master->TableController()->SetTopRecordIndex(1);
  Process();
  ASSERT_EQ(Master->TableController()->TopRecordIndex(), 1);
  ASSERT_EQ(Row(0)->GridRecord()->Index(), 1);
  EXPECT_FALSE(Detail->IsViewVisible());
  EXPECT_TRUE(Detail->Site()->Parent() != Master->Site() || Detail->ViewInfo()->Site()->IsParked());
  // Bob's row now stands where the detail was.
  const TPoint P{Shown.Left + 10, Row(0)->Bounds().Top + Row(0)->ContentHeight() / 2};
  ASSERT_LT(P.Y, Shown.Bottom);
  EXPECT_EQ(WindowFromPoint(Master->Site()->ClientToScreen(P)), Master->Site()->Handle());
  Master->TableController()->SetTopRecordIndex(0);
  Process();
  EXPECT_TRUE(Detail->IsViewVisible());
  EXPECT_EQ(Detail->Site()->Parent(), Master->Site());
  EXPECT_EQ(Detail->Site()->BoundsRect(), Shown);
}

TEST_F(gwGridMasterRowsTest, ASiteGoingWhileItsCacheItemHoldsInformationNeverRaises) {
  ClickExpandButton(0);
  TgwGridMasterTableViewInfoCacheItem* Item = Row(0)->MasterCacheItem();
  ASSERT_NE(Item, nullptr);
  EXPECT_FALSE(Item->IsDetailsSiteCachedInfoAssigned());
  // Another site of the same record has left its information behind.
  TgwGridDetailsSiteCachedInfoPtr Older(new TgwCustomGridDetailsSiteViewInfoCachedInfo);
  Older->TabsScrollPosition = 7;
  Item->StoreDetailsSiteCachedInfo(std::move(Older));
  const Integer Shown = Tabs(0)->FirstVisibleTab();
  auto Collapse = [&] { MasterRow(0)->CollapseRecord(false); };
  // A debug build stops at the assertion; otherwise the newer info wins.
  EXPECT_DEBUG_DEATH(Collapse(), "IsDetailsSiteCachedInfoAssigned");
#ifdef NDEBUG
  ASSERT_TRUE(Item->IsDetailsSiteCachedInfoAssigned());
  EXPECT_EQ(Item->TakeDetailsSiteCachedInfo()->TabsScrollPosition, Shown);
#else
  (void)Shown;
  // The record's site still goes with the fixture.
  Item->TakeDetailsSiteCachedInfo();
#endif
}

// The last master row expanded with a detail longer than the room below
// it: the view scrolls on until that row is on top and its detail has the
// whole height; a detail that fits adds no scrolling.
TEST_F(gwGridMasterRowsTest, TheLastMasterRowsCutDetailScrollsUpToTheTop) {
  Form->SetBounds(0, 0, 500, 560);
  Grid->SetBounds(10, 10, 360, 420);
  FillRows(Master, {{"Ann"}, {"Bob"}, {"Cid"}, {"Dan"}, {"Eve"}, {"Fay"}});
  std::vector<TTableRowValues> Lines;
  for (Integer I = 0; I < 30; ++I)
    Lines.push_back({"line " + std::to_string(I)});
  for (const bool Long : {false, true}) {
    SCOPED_TRACE(Long);
    FillClone(Orders, 5, Long ? Lines : std::vector<TTableRowValues>{{"short"}});
    Process();
    if (!MasterRow(5)->IsExpanded()) ClickExpandButton(5);
    ASSERT_TRUE(MasterRow(5)->IsExpanded());
    Process();
    const Integer Before = Row(5)->DetailsSite()->Bounds().Height();
    const Integer RowHeight = Row(0)->Height();
    const TPoint P = ScreenOf(Master->Site(), Row(0)->Bounds());
    Headless::MoveMouse(P.X, P.Y);
    for (Integer Notch = 0; Notch < 4; ++Notch) {
      Headless::Wheel(-120);
      Process();
    }
    if (!Long) {
      EXPECT_EQ(Master->TopRecordIndex(), 0);
      EXPECT_FALSE(Master->Site()->HasVisibleVertBar());
      continue;
    }
    EXPECT_EQ(Master->TopRecordIndex(), 5);
    ASSERT_EQ(Row(0)->GridRecord(), MasterRow(5));
    EXPECT_GT(Row(0)->DetailsSite()->Bounds().Height(), Before + 4 * RowHeight);
    EXPECT_TRUE(Master->Site()->HasVisibleVertBar());
  }
}

// Scrolled to the end, the rows counted up from the last one stop at a
// master row whose details would be cut: the last row's details show whole.
TEST_F(gwGridMasterRowsTest, ScrolledToTheEndTheLastMasterRowShowsItsDetailsWhole) {
  Form->SetBounds(0, 0, 500, 700);
  Grid->SetBounds(10, 10, 360, 600);
  FillRows(Master, {{"Ann"}, {"Bob"}, {"Cid"}, {"Dan"}, {"Eve"}, {"Fay"}});
  for (Integer Record = 0; Record < 6; ++Record)
    FillClone(Orders, Record, {{"apples"}, {"pears"}, {"plums"}});
  Process();
  for (Integer Record = 0; Record < 6; ++Record)
    MasterRow(Record)->SetExpanded(true);
  Process();
  ASSERT_TRUE(Row(0)->DetailsSite() && Row(0)->DetailsSite()->IsFullyVisible());
  // Room for one master row with its details and a little of the next.
  const Integer Whole = Row(0)->Height();
  const Integer Data = Row(0)->DataContentHeight();
  const Integer Room = Master->TableViewInfo()->RowsViewInfo()->ContentBounds().Height();
  Grid->SetHeight(Grid->Height() - Room + Whole + Data + (Whole - Data) / 2);
  Process();
  const TPoint P = ScreenOf(Master->Site(), Row(0)->Bounds());
  Headless::MoveMouse(P.X, P.Y);
  for (Integer Notch = 0; Notch < 8; ++Notch) {
    Headless::Wheel(-120);
    Process();
  }
  EXPECT_EQ(Master->TopRecordIndex(), 5);
  ASSERT_EQ(Row(0)->GridRecord(), MasterRow(5));
  EXPECT_TRUE(Row(0)->DetailsSite()->IsFullyVisible());
  EXPECT_EQ(Row(0)->Height(), Whole);
}

// Rows counted up from the end to scroll measure the last master row's
// details apart from the view: what its site keeps (the scrolled tabs)
// stays for the row's next showing.
TEST_F(gwGridMasterRowsManyTabsTest, CountingTheRowsToScrollKeepsWhatAHiddenDetailsSiteHeld) {
  std::vector<TTableRowValues> Customers;
  for (Integer I = 0; I < 14; ++I)
    Customers.push_back({"c" + std::to_string(I)});
  FillRows(Master, Customers);
  const Integer Last = 13;
  for (TgwGridLevel* Level : More)
    FillClone(Level, Last, {{"x"}});
  FillClone(Orders, Last, {{"apples"}});
  Master->Level()->SetMaxDetailHeight(120);
  Process();
  MasterRow(Last)->SetExpanded(true);
  const TPoint P = ScreenOf(Master->Site(), Row(0)->Bounds());
  Headless::MoveMouse(P.X, P.Y);
  const auto Wheel = [&](Integer Notches) {
    for (Integer Notch = 0; Notch < std::abs(Notches); ++Notch) {
      Headless::Wheel(Notches < 0 ? -120 : 120);
      Process();
    }
  };
  const auto LastPosition = [&] {
    TgwGridRowsViewInfo* Rows = Master->TableViewInfo()->RowsViewInfo();
    for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position)
      if (Rows->Rows(Position)->GridRecord() == MasterRow(Last)) return Position;
    return Integer(-1);
  };
  Wheel(-20);
  const Integer Shown = LastPosition();
  ASSERT_NE(Shown, -1);
  ASSERT_NE(Tabs(Shown), nullptr);
  Tabs(Shown)->ScrollTabs(nbBottomRight);
  const Integer Scrolled = Tabs(Shown)->FirstVisibleTab();
  ASSERT_GT(Scrolled, 0);
  // Out of sight (its site goes and leaves what it held), a step down
  // counts the rows again, then back to the end.
  Wheel(20);
  ASSERT_EQ(Master->TopRecordIndex(), 0);
  ASSERT_EQ(LastPosition(), -1);
  Wheel(-1);
  Wheel(-20);
  ASSERT_NE(LastPosition(), -1);
  EXPECT_EQ(Tabs(LastPosition())->FirstVisibleTab(), Scrolled);
}

} // namespace
