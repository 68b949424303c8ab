// The table view's quick customization popup under the real mouse: it
// opens from the indicator's header, a check shows or hides a column at
// once, dragged entries move their columns, the list splits into columns
// to fit the work area and scrolls sideways every 400 ms from its edges,
// and the fitting ends on work areas too small for it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "editors/framework/gwListBox.h"
#include "editors/gwCheckListBox.h"
#include "grid/gwGridTableCustomization.h"
#include "grid/gwGridTableParts.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridQuickCustomizationTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    View->OptionsView()->SetGroupByBox(false);
    View->OptionsCustomize()->SetColumnsQuickCustomization(true);
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetBounds(10, 10, 560, 360);
  }
  void TearDown() override {
    // The work area the fixture's screen starts with.
    RECT Work{0, 0, 1024, 738};
    SystemParametersInfo(SPI_SETWORKAREA, 0, &Work, 0);
    gwGridTableViewTest::TearDown();
  }
  void AddColumns(Integer Count) {
    for (Integer I = 1; I <= Count; ++I) {
      const std::string Name = "C" + std::to_string(I);
      TgwGridColumn* Column = AddColumn(View, Name.c_str(), "String");
      Column->SetCaption(Name.c_str());
      Column->SetWidth(40);
    }
  }
  void ShowGrid() {
    Form->Show();
    Process();
  }
  TgwGridColumnsCustomizationPopup* Popup() const {
    auto* Controller = static_cast<TgwCustomGridTableController*>(View->Controller());
    return static_cast<TgwGridColumnsCustomizationPopup*>(Controller->ItemsCustomizationPopup());
  }
  TgwCheckListBox* List() const { return Popup()->CheckListBox(); }
  TgwCustomInnerCheckListBox* Inner() const { return List()->InnerCheckListBox(); }
  TRect HeaderItemBounds() const {
    return View->TableViewInfo()->IndicatorViewInfo()->HeaderItem()->Bounds();
  }
  // A press and release on the indicator's header.
  void OpenPopup() {
    const TRect R = HeaderItemBounds();
    Click(View->Site(), (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    Process();
  }
  std::vector<String> ColumnOrder() const {
    std::vector<String> Result;
    for (Integer I = 0; I < View->ColumnCount(); ++I)
      Result.push_back(View->Columns(I)->Caption());
    return Result;
  }
  std::vector<String> EntryTexts() const {
    std::vector<String> Result;
    for (Integer I = 0; I < List()->Items()->Count(); ++I)
      Result.push_back(List()->Items()->Items(I)->Text());
    return Result;
  }
  TPoint EntryPoint(Integer Index, Integer DY) const {
    const TRect R = Inner()->ItemRect(Index);
    return At(Inner(), R.Right - 10, R.Top + DY);
  }
  static void MoveMouseTo(const TPoint& P) {
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }
  // A drag with the real mouse: press, a move past the threshold, the
  // target, release.
  static void DragEntry(const TPoint& From, const TPoint& To) {
    MoveMouseTo(From);
    Headless::PressMouse();
    Process();
    MoveMouseTo({From.X, From.Y + 8});
    MoveMouseTo(To);
    Headless::ReleaseMouse();
    Process();
  }
  void SetWorkArea(const TRect& R) {
    RECT Work = R;
    SystemParametersInfo(SPI_SETWORKAREA, 0, &Work, 0);
  }
  TRect WorkArea() const {
    RECT Work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
    return Work;
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridQuickCustomizationTest, AChecksShowsOrHidesItsColumnAtOnce) {
  AddColumns(4);
  View->Columns(2)->SetVisible(false);
  View->Columns(3)->SetAlternateCaption("Fourth");
  View->Columns(1)->SetVisibleForCustomization(false);
  std::vector<String> Changed;
  struct TPosCounter {
    std::vector<String>* Log;
    void Changed(TgwGridTableView*, TgwGridColumn* Column) { Log->push_back(Column->Caption()); }
  } Counter{&Changed};
  View->SetOnColumnPosChanged(TgwGridColumnEvent(&Counter, &TPosCounter::Changed));
  ShowGrid();
  OpenPopup();
  ASSERT_TRUE(Popup()->Visible());
  EXPECT_TRUE(View->IsFocusedView());
  // Listed for customization only, in item order, by alternate caption.
  EXPECT_EQ(EntryTexts(), (std::vector<String>{"C1", "C3", "Fourth"}));
  EXPECT_TRUE(List()->Items()->Items(0)->Checked());
  EXPECT_FALSE(List()->Items()->Items(1)->Checked());

  // Unchecking C1 hides it before anything else happens; checking C3 shows it.
  for (Integer Entry : {0, 1}) {
    const TRect Check = Inner()->CheckRectOf(Inner()->ItemRect(Entry), false);
    Click(Inner(), (Check.Left + Check.Right) / 2, (Check.Top + Check.Bottom) / 2);
  }
  EXPECT_FALSE(View->Columns(0)->Visible());
  EXPECT_TRUE(View->Columns(2)->Visible());
  EXPECT_EQ(Changed, (std::vector<String>{"C1", "C3"}));
  EXPECT_TRUE(Popup()->Visible());
  // Esc closes it and empties the list.
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_FALSE(Popup()->Visible());
  EXPECT_EQ(List()->Items()->Count(), 0);
}

TEST_F(gwGridQuickCustomizationTest, DraggedEntriesMoveTheirColumnsInListOrder) {
  AddColumns(6);
  std::vector<String> Changed;
  struct TMoveCounter {
    std::vector<String>* Log;
    void Changed(TgwGridTableView*, TgwGridColumn* Column) { Log->push_back(Column->Caption()); }
  } Counter{&Changed};
  View->SetOnColumnPosChanged(TgwGridColumnEvent(&Counter, &TMoveCounter::Changed));
  ShowGrid();
  OpenPopup();
  ASSERT_EQ(List()->DragMode(), dmAutomatic);
  // The 2nd and the 5th entries selected, dropped on the top half of the 1st.
  Click(Inner(), Inner()->ItemRect(1).Right - 10, Inner()->ItemRect(1).Top + 4);
  Headless::WithKey(VK_CONTROL, [&] {
    Click(Inner(), Inner()->ItemRect(4).Right - 10, Inner()->ItemRect(4).Top + 4);
  });
  ASSERT_TRUE(Inner()->Selected(1) && Inner()->Selected(4));
  DragEntry(EntryPoint(1, 4), EntryPoint(0, 2));
  EXPECT_EQ(ColumnOrder(), (std::vector<String>{"C2", "C5", "C1", "C3", "C4", "C6"}));
  EXPECT_EQ(EntryTexts(), ColumnOrder());
  EXPECT_TRUE(Inner()->Selected(0));
  EXPECT_TRUE(Inner()->Selected(1));
  EXPECT_FALSE(Inner()->Selected(2));
  EXPECT_EQ(Changed, (std::vector<String>{"C2", "C5"}));

  // An entry not selected is dragged alone: onto the lower half of another
  // it goes after it.
  const Integer Lower = Inner()->ItemRect(3).Height() - 3;
  DragEntry(EntryPoint(2, 4), EntryPoint(3, Lower));
  EXPECT_EQ(ColumnOrder(), (std::vector<String>{"C2", "C5", "C3", "C1", "C4", "C6"}));
  // On the lower half of the last entry: to the end.
  DragEntry(EntryPoint(4, 4), EntryPoint(5, Lower));
  EXPECT_EQ(ColumnOrder(), (std::vector<String>{"C2", "C5", "C3", "C1", "C6", "C4"}));
  EXPECT_TRUE(Inner()->Selected(5));
  EXPECT_EQ(Popup()->InsertionIndex(), -1);
}

TEST_F(gwGridQuickCustomizationTest, TwoArrowsMarkTheInsertionLineAndFollowThePointer) {
  AddColumns(6);
  ShowGrid();
  OpenPopup();
  auto IsArrowAt = [&](Integer X, Integer Y) {
    return Headless::ClientPixel(Inner()->Handle(), X, Y) == RGB(0, 255, 0);
  };
  const Integer Right = Inner()->ClientWidth() - 6;
  const TPoint Start = EntryPoint(0, 4);
  MoveMouseTo(Start);
  Headless::PressMouse();
  Process();
  MoveMouseTo({Start.X, Start.Y + 8});
  // The top half of the 3rd entry: the line on its top edge.
  MoveMouseTo(EntryPoint(2, 2));
  EXPECT_EQ(Popup()->InsertionIndex(), 2);
  const Integer Line2 = Inner()->ItemRect(2).Top;
  EXPECT_TRUE(IsArrowAt(5, Line2));
  EXPECT_TRUE(IsArrowAt(Right, Line2));
  // The lower half of the 4th: the line moves under it, the old arrows go.
  MoveMouseTo(EntryPoint(3, Inner()->ItemRect(3).Height() - 2));
  EXPECT_EQ(Popup()->InsertionIndex(), 4);
  const Integer Line4 = Inner()->ItemRect(4).Top;
  EXPECT_FALSE(IsArrowAt(5, Line2));
  EXPECT_FALSE(IsArrowAt(Right, Line2));
  EXPECT_TRUE(IsArrowAt(5, Line4));
  EXPECT_TRUE(IsArrowAt(Right, Line4));
  // Esc ends the drag: nothing moved, no mark left.
  Headless::PressKey(VK_ESCAPE);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Popup()->InsertionIndex(), -1);
  EXPECT_FALSE(IsArrowAt(5, Line4));
  EXPECT_EQ(ColumnOrder(), (std::vector<String>{"C1", "C2", "C3", "C4", "C5", "C6"}));
}

TEST_F(gwGridQuickCustomizationTest, BelowTheEntriesADragStartsNothingAndADropGoesLast) {
  AddColumns(3);
  View->OptionsCustomize()->SetColumnsQuickCustomizationMaxDropDownCount(0);
  ShowGrid();
  OpenPopup();
  // Room below the entries: the list and the popup are made taller.
  List()->SetHeight(List()->Height() + 40);
  Popup()->SetHeight(Popup()->Height() + 40);
  Process();
  const TRect Last = Inner()->ItemRect(2);
  DragEntry(At(Inner(), Last.Right - 10, Last.Bottom + 20), EntryPoint(0, 2));
  EXPECT_EQ(ColumnOrder(), (std::vector<String>{"C1", "C2", "C3"}));
  EXPECT_EQ(Popup()->InsertionIndex(), -1);
  EXPECT_TRUE(Popup()->Visible());
  // Dropped there, an entry goes to the end.
  DragEntry(EntryPoint(0, 4), At(Inner(), Last.Right - 10, Last.Bottom + 20));
  EXPECT_EQ(ColumnOrder(), (std::vector<String>{"C2", "C3", "C1"}));
}

TEST_F(gwGridQuickCustomizationTest, MaxDropDownCountLimitsTheRowsAndAddsAScrollBar) {
  AddColumns(8);
  ShowGrid();
  struct {
    Integer Max, Rows;
    bool Bar;
  } const Cases[] = {{5, 5, true}, {0, 8, false}, {8, 8, false}, {20, 8, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Max);
    View->OptionsCustomize()->SetColumnsQuickCustomizationMaxDropDownCount(Case.Max);
    OpenPopup();
    ASSERT_TRUE(Popup()->Visible());
    EXPECT_EQ(List()->ClientHeight(), List()->CalculateHeightForRows(Case.Rows));
    const Integer Bar = Case.Bar ? gwScrollBarThickness().cx : 0;
    EXPECT_EQ(List()->ClientWidth(), List()->CalculateAutoWidth() + Bar);
    EXPECT_EQ(Inner()->TopIndex(), 0);
    Headless::PressKey(VK_ESCAPE);
    Process();
  }
}

TEST_F(gwGridQuickCustomizationTest, FortyEntriesBelowALowGridSplitIntoColumnsThatFit) {
  AddColumns(40);
  // Less room above the header and below it than the 40 rows take.
  Form->SetBounds(0, 330, 600, 170);
  Grid->SetBounds(10, 10, 560, 120);
  ShowGrid();
  OpenPopup();
  ASSERT_TRUE(Popup()->Visible());
  const TRect Area = WorkArea();
  const TRect Bounds = Popup()->BoundsRect();
  const Integer Bar = gwScrollBarThickness().cy;
  EXPECT_GE(List()->Columns(), 2);
  EXPECT_GE(Bounds.Top - Bar, Area.Top);
  EXPECT_LE(Bounds.Bottom + Bar, Area.Bottom);
  EXPECT_LE(Bounds.Right, Area.Right);
  // Every entry has its place: the columns hold them all.
  const Integer Rows = gwDivRoundUp(40, List()->Columns());
  EXPECT_EQ(List()->ClientHeight(), List()->CalculateHeightForRows(Rows));
  // Closing gives the list back its single column.
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(List()->Columns(), 0);
}

TEST_F(gwGridQuickCustomizationTest, TooWideColumnsKeepTheHeightAndScrollSidewaysFromTheEdges) {
  AddColumns(40);
  for (Integer I = 0; I < 40; ++I)
    View->Columns(I)->SetCaption(("A rather long caption " + std::to_string(I)).c_str());
  Form->SetBounds(0, 330, 600, 170);
  Grid->SetBounds(10, 10, 560, 120);
  ShowGrid();
  // Room for a third of the rows, and for two of the three columns.
  const TPoint Header = View->Site()->ClientToScreen(HeaderItemBounds().TopLeft());
  SetWorkArea({0, Header.Y - 250, 480, Header.Y + 250});
  OpenPopup();
  ASSERT_TRUE(Popup()->Visible());
  const Integer Columns = List()->Columns();
  ASSERT_GE(Columns, 2);
  EXPECT_LE(Popup()->BoundsRect().Right, 480);
  EXPECT_GT(gwDivRoundUp(40, Inner()->ClientHeight() / Inner()->ItemHeight()), Columns);
  EXPECT_EQ(List()->ClientWidth(), Popup()->ColumnWidth() * Columns);
  ASSERT_TRUE(List()->HorzScrollBar() && List()->HorzScrollBar()->Visible());

  // A drag held at the right edge moves a column on every 400 ms until the
  // last column shows; at the left edge back; between them nothing.
  const Integer RowsPerColumn = Inner()->ClientHeight() / Inner()->ItemRect(0).Height();
  ASSERT_EQ(gwDivRoundUp(40, RowsPerColumn), Columns + 1);
  const TPoint Start = EntryPoint(0, 4);
  MoveMouseTo(Start);
  Headless::PressMouse();
  Process();
  MoveMouseTo({Start.X, Start.Y + 8});
  MoveMouseTo(At(Inner(), Inner()->ClientWidth() - 15, 10));
  EXPECT_EQ(Popup()->AutoScrollDirection(), TgwGridScrollDirection::Right);
  Headless::Advance(390);
  EXPECT_EQ(Inner()->TopIndex(), 0);
  Headless::Advance(20);
  EXPECT_EQ(Inner()->TopIndex(), RowsPerColumn);
  Headless::Advance(400);
  EXPECT_EQ(Inner()->TopIndex(), RowsPerColumn);
  MoveMouseTo(At(Inner(), Inner()->ClientWidth() - 16, 10));
  EXPECT_EQ(Popup()->AutoScrollDirection(), TgwGridScrollDirection::None);
  MoveMouseTo(At(Inner(), 15, 10));
  EXPECT_EQ(Popup()->AutoScrollDirection(), TgwGridScrollDirection::None);
  Headless::Advance(800);
  EXPECT_EQ(Inner()->TopIndex(), RowsPerColumn);
  MoveMouseTo(At(Inner(), 14, 10));
  EXPECT_EQ(Popup()->AutoScrollDirection(), TgwGridScrollDirection::Left);
  Headless::Advance(410);
  EXPECT_EQ(Inner()->TopIndex(), 0);
  Headless::PressKey(VK_ESCAPE);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Popup()->AutoScrollDirection(), TgwGridScrollDirection::None);
}

TEST_F(gwGridQuickCustomizationTest, FittingEndsOnWorkAreasTooSmallForIt) {
  AddColumns(12);
  ShowGrid();
  const TPoint Corner = View->Site()->ClientToScreen(HeaderItemBounds().BottomRight());
  struct {
    const char* Name;
    TRect Area;
  } const Cases[] = {
      // Lower than one row, at the header's bottom.
      {"low", {0, Corner.Y - 2, 1024, Corner.Y + 3}},
      // Lower than the popup's frame: no room to divide by.
      {"lower than the frame", {0, Corner.Y - 2, 1024, Corner.Y + 1}},
      // Low, and ending left of the popup.
      {"left of the popup", {0, Corner.Y - 2, Corner.X - 20, Corner.Y + 3}},
      // Narrower than one column and lower than one row.
      {"tiny", {Corner.X, Corner.Y, Corner.X + 3, Corner.Y + 3}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    SetWorkArea(Case.Area);
    OpenPopup();
    ASSERT_TRUE(Popup()->Visible());
    EXPECT_GE(List()->Columns(), 1);
    EXPECT_LE(List()->Columns(), 12);
    Headless::PressKey(VK_ESCAPE);
    Process();
  }
}

TEST_F(gwGridQuickCustomizationTest, APopupClosedByFreeingItsView) {
  AddColumns(3);
  ShowGrid();
  OpenPopup();
  ASSERT_TRUE(Popup()->Visible());
  delete View;
  View = nullptr;
  Process();
  Headless::Advance(500);
  // The grid goes on: a click where the popup was reaches nothing freed.
  Click(Grid, 20, 20);
  Process();
}

} // namespace
