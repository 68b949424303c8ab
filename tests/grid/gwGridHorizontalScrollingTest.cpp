// A table view wider than its site, scrolled sideways by real input: keys
// and Tab that focus a hidden column, the horizontal scroll bar's arrow and
// thumb, and a column header dragged near the view's edge. The header, the
// rows and the footer move together and the indicator stays; the moved
// pixels read as a fresh paint of the same position. Then the pointer
// resting near the edges: a drag from outside scrolls every 20 ms, and
// pulling the focus beside the rows moves it a column at a time.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "core/gwScrollBar.h"
#include "data/gwDataController.h"
#include "data/gwDataSummary.h"
#include "editors/framework/gwEdit.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/controls/DragManager.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

constexpr Integer HorzColumnWidth = 120;

struct TLeftPosEventLog {
  std::vector<Integer> Positions;
  void Changed(TObject* Sender) {
    auto* View = static_cast<TgwGridTableView*>(Sender);
    Positions.push_back(static_cast<TgwGridTableController*>(View->Controller())->LeftPos());
  }
};

class gwGridHorizontalScrollingTest : public gwGridTableViewTest {
protected:
  // Six columns of 120 pixels ("Alpha" .. "Foxtrot", the last one summed in
  // the footer) over eight rows, in a site about 400 pixels wide, with the
  // indicator on.
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    const char* Names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    for (const char* Name : Names) {
      TgwGridColumn* Column =
          AddColumn(View, Name, std::string(Name) == "Foxtrot" ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(HorzColumnWidth);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 8; ++R) {
      TTableRowValues Row;
      for (Integer C = 0; C < 5; ++C)
        Row.push_back(std::string(Names[C]) + " " + std::to_string(R));
      Row.push_back(R * 11);
      Rows.push_back(Row);
    }
    FillRows(View, Rows);
    View->DataController()->Summary()->FooterSummaryItems()->AddItem(View->Columns(5), spFooter,
                                                                     skSum, "");
    View->OptionsView()->SetFooter(true);
    View->OptionsView()->SetIndicator(true);
    View->OptionsView()->SetGroupByBox(false);
    View->SetOnLeftPosChanged(TNotifyEvent(&Log, &TLeftPosEventLog::Changed));
    Form->SetBounds(0, 0, 600, 450);
    Grid->SetBounds(10, 10, 420, 320);
    Form->Show();
    Process();
  }

  TgwGridTableController* Controller() const {
    return static_cast<TgwGridTableController*>(View->Controller());
  }
  TgwGridTableViewInfo* Info() const { return View->TableViewInfo(); }
  TgwGridSite* Site() const { return View->ViewInfo()->Site(); }
  Integer LeftPos() const { return Controller()->LeftPos(); }
  TRect Area() const {
    TRect R;
    Info()->GetHorzScrollArea(R);
    return R;
  }
  Integer MaxLeftPos() const { return 6 * HorzColumnWidth - Area().Width(); }
  TRect HeaderOf(Integer Column) const {
    return Info()->HeaderViewInfo()->ItemOfColumn(View->Columns(Column))->Bounds();
  }
  TRect CellOf(Integer Row, Integer Column) const {
    return Info()->RowsViewInfo()->Rows(Row)->CellOfItem(View->Columns(Column))->Bounds();
  }
  TRect FooterCellOf(Integer Column) const {
    return Info()->FooterViewInfo()->CellOf(View->Columns(Column), 0)->Bounds();
  }
  TgwGridColumn* FocusedColumn() const {
    return static_cast<TgwGridColumn*>(Controller()->FocusedItem());
  }
  // The focused site's focused cell, without an editor.
  void FocusCell(Integer Row, Integer Column) {
    Site()->SetFocus();
    View->DataController()->FocusRow(Row);
    Controller()->SetFocusedItem(View->Columns(Column));
    Process();
  }
  void Press(WORD Key) {
    Headless::PressKey(Key);
    Process();
  }
  void MoveMouseTo(TControl* Control, const TPoint& P) {
    const TPoint S = Control->ClientToScreen(P);
    Headless::MoveMouse(S.X, S.Y);
    Process();
  }

  // The site's pixels in Rect, row by row.
  std::vector<COLORREF> Picture(const TRect& Rect) const {
    std::vector<COLORREF> Pixels;
    HWND Handle = Site()->Handle();
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (Integer X = Rect.Left; X < Rect.Right; ++X)
        Pixels.push_back(Headless::ClientPixel(Handle, X, Y));
    return Pixels;
  }
  // Everything the horizontal position may touch, the indicator included.
  TRect ScrolledPicture() const {
    TRect R = Area();
    R.Left = Info()->ClientBounds().Left;
    return R;
  }
  // The same picture after the whole site paints again.
  std::vector<COLORREF> FreshPicture() {
    Site()->Invalidate();
    Process();
    return Picture(ScrolledPicture());
  }
  // The smallest rectangle of Rect holding the pixels that differ from its
  // top-left one.
  TRect InkIn(const TRect& Rect) const {
    HWND Handle = Site()->Handle();
    const COLORREF Back = Headless::ClientPixel(Handle, Rect.Left, Rect.Top);
    TRect Ink{Rect.Right, Rect.Bottom, Rect.Left, Rect.Top};
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (Integer X = Rect.Left; X < Rect.Right; ++X)
        if (Headless::ClientPixel(Handle, X, Y) != Back) {
          Ink.Left = std::min(Ink.Left, X);
          Ink.Top = std::min(Ink.Top, Y);
          Ink.Right = std::max(Ink.Right, X + 1);
          Ink.Bottom = std::max(Ink.Bottom, Y + 1);
        }
    return Ink;
  }

  TgwGridTableView* View = nullptr;
  TLeftPosEventLog Log;
};

TEST_F(gwGridHorizontalScrollingTest, TheDataWiderThanTheSiteGivesAHorizontalBarOverItsWidth) {
  TgwControlScrollBar* Bar = Site()->HorzScrollBar();
  ASSERT_TRUE(Bar->Visible());
  EXPECT_EQ(Info()->DataAreaWidth(), 6 * HorzColumnWidth);
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 6 * HorzColumnWidth - 1);
  EXPECT_EQ(Bar->PageSize(), Area().Width());
  EXPECT_EQ(Bar->SmallChange(), 10);
  EXPECT_EQ(Bar->Position(), 0);
  // A wider site lowers the limit; columns that fit take the bar away and
  // bring the view back to its start.
  Controller()->SetLeftPos(MaxLeftPos());
  Process();
  Grid->SetBounds(10, 10, 520, 320);
  Process();
  EXPECT_EQ(LeftPos(), MaxLeftPos());
  EXPECT_EQ(HeaderOf(5).Right, Area().Right);
  View->OptionsView()->SetColumnAutoWidth(true);
  Process();
  EXPECT_FALSE(Bar->Visible());
  EXPECT_EQ(LeftPos(), 0);
  EXPECT_EQ(HeaderOf(0).Left + Info()->HeaderViewInfo()->Items(0)->AdditionalWidthAtLeft(),
            Area().Left);
}

TEST_F(gwGridHorizontalScrollingTest, LeftPosIsKeptBetweenZeroAndTheDataWidthLessTheClientWidth) {
  const Integer Max = MaxLeftPos();
  ASSERT_GT(Max, 200);
  struct TCase {
    Integer Asked;
    Integer Stored;
  };
  for (const TCase Case :
       {TCase{-5, 0}, TCase{37, 37}, TCase{Max + 1, Max}, TCase{100000, Max}, TCase{0, 0}}) {
    SCOPED_TRACE(Case.Asked);
    Controller()->SetLeftPos(Case.Asked);
    EXPECT_EQ(LeftPos(), Case.Stored);
    Process();
    EXPECT_EQ(Site()->HorzScrollBar()->Position(), Case.Stored);
  }
  // A narrower column lowers the limit: the next layout clamps again.
  Controller()->SetLeftPos(Max);
  View->Columns(5)->SetWidth(HorzColumnWidth - 40);
  Process();
  EXPECT_EQ(LeftPos(), Max - 40);
  EXPECT_EQ(HeaderOf(5).Right, Area().Right);
}

TEST_F(gwGridHorizontalScrollingTest, HeaderCellsAndFooterMoveTogetherAndTheIndicatorStays) {
  const TRect Indicator = Info()->IndicatorViewInfo()->Bounds();
  const std::vector<COLORREF> IndicatorPixels = Picture(Indicator);
  std::vector<TRect> Headers, Cells, Footers;
  for (Integer C = 0; C < 6; ++C) {
    Headers.push_back(HeaderOf(C));
    Cells.push_back(CellOf(3, C));
  }
  const TRect Footer = FooterCellOf(5);
  for (Integer Pos : {30, 250, MaxLeftPos(), 7}) {
    SCOPED_TRACE(Pos);
    Controller()->SetLeftPos(Pos);
    for (Integer C = 0; C < 6; ++C) {
      EXPECT_EQ(HeaderOf(C), gwShiftRect(Headers[size_t(C)], -Pos, 0));
      EXPECT_EQ(CellOf(3, C), gwShiftRect(Cells[size_t(C)], -Pos, 0));
      EXPECT_EQ(Info()->HeaderViewInfo()->Items(C)->Visible(),
                HeaderOf(C).Right > Area().Left && HeaderOf(C).Left < Area().Right);
    }
    EXPECT_EQ(FooterCellOf(5), gwShiftRect(Footer, -Pos, 0));
    EXPECT_EQ(Info()->FooterViewInfo()->CellOf(View->Columns(5), 0)->Visible(),
              FooterCellOf(5).Left < Area().Right);
    EXPECT_EQ(Info()->IndicatorViewInfo()->Bounds(), Indicator);
    // Painted afresh, the header reaching under the indicator leaves it whole.
    Site()->Invalidate();
    Process();
    EXPECT_TRUE(Picture(Indicator) == IndicatorPixels);
    // A layout from scratch puts everything where the move did.
    const TRect Moved = CellOf(3, 2);
    Info()->Recalculate();
    EXPECT_EQ(CellOf(3, 2), Moved);
    EXPECT_EQ(HeaderOf(2), gwShiftRect(Headers[2], -Pos, 0));
    Process();
  }
}

TEST_F(gwGridHorizontalScrollingTest, MovedPixelsReadAsAFreshPaintOfTheNewPosition) {
  struct TCase {
    const char* Name;
    bool FilterRow;
    bool NewItemRow;
  };
  for (const TCase Case : {TCase{"plain", false, false}, TCase{"filter row", true, false},
                           TCase{"new item row", false, true}}) {
    SCOPED_TRACE(Case.Name);
    Controller()->SetLeftPos(0);
    View->FilterRow()->SetVisible(Case.FilterRow);
    View->NewItemRow()->SetVisible(Case.NewItemRow);
    Process();
    TgwCustomGridRowViewInfo* Special = Case.FilterRow ? Info()->RowsViewInfo()->FilterRowViewInfo()
                                        : Case.NewItemRow
                                            ? Info()->RowsViewInfo()->NewItemRowViewInfo()
                                            : nullptr;
    // The info text's line, where it is in sight.
    auto InfoTextInk = [&] {
      TRect Line;
      Info()->GetClientBounds(Line);
      Line.Top = Special->Bounds().Top;
      Line.Bottom = Line.Top + Special->ContentHeight();
      return InkIn(Line);
    };
    TRect TextBefore{};
    if (Special) TextBefore = InfoTextInk();
    for (Integer Pos : {40, 45, 200, 190}) {
      SCOPED_TRACE(Pos);
      Controller()->SetLeftPos(Pos);
      Process();
      const std::vector<COLORREF> Moved = Picture(ScrolledPicture());
      EXPECT_TRUE(Moved == FreshPicture());
      // The info text stays centred in what is in sight.
      if (Special) {
        EXPECT_EQ(InfoTextInk(), TextBefore);
      }
    }
  }
}

TEST_F(gwGridHorizontalScrollingTest, GroupRowsGroupFootersAndPreviewsMoveWithTheirRows) {
  View->DataController()->Summary()->DefaultGroupSummaryItems()->AddItem(View->Columns(5), spFooter,
                                                                         skSum);
  View->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
  View->Preview()->SetColumn(View->Columns(2));
  View->Preview()->SetVisible(true);
  View->Columns(1)->SetGroupIndex(0);
  View->DataController()->ExpandAllGroups();
  Process();
  TgwGridRowsViewInfo* Rows = Info()->RowsViewInfo();
  ASSERT_TRUE(Rows->Rows(0)->GridRecord()->IsGroupRecord());
  auto* DataRow = dynamic_cast<TgwGridDataRowViewInfo*>(Rows->Rows(1));
  ASSERT_NE(DataRow, nullptr);
  ASSERT_NE(DataRow->PreviewViewInfo(), nullptr);
  ASSERT_NE(DataRow->FootersViewInfo(), nullptr);
  auto FooterCell = [&] {
    return DataRow->FootersViewInfo()->Items(0)->CellOf(View->Columns(5), 0);
  };
  ASSERT_NE(FooterCell(), nullptr);
  const TRect GroupRow = Rows->Rows(0)->Bounds();
  const TRect Preview = DataRow->PreviewViewInfo()->Bounds();
  const TRect Summary = FooterCell()->Bounds();
  ASSERT_GE(Summary.Left, Area().Right);
  EXPECT_FALSE(FooterCell()->Visible());
  // As far right as the grouped layout goes (the grouped column is hidden).
  Controller()->SetLeftPos(100000);
  const Integer Pos = LeftPos();
  EXPECT_EQ(Pos, Info()->DataAreaWidth() - Area().Width());
  EXPECT_EQ(Rows->Rows(0)->Bounds(), gwShiftRect(GroupRow, -Pos, 0));
  EXPECT_EQ(DataRow->PreviewViewInfo()->Bounds(), gwShiftRect(Preview, -Pos, 0));
  EXPECT_EQ(FooterCell()->Bounds(), gwShiftRect(Summary, -Pos, 0));
  // The summary's cell came into sight.
  EXPECT_TRUE(FooterCell()->Visible());
  Process();
  EXPECT_TRUE(Picture(ScrolledPicture()) == FreshPicture());
}

TEST_F(gwGridHorizontalScrollingTest, AnOpenEditorFollowsItsCell) {
  FocusCell(1, 1);
  Controller()->EditingController()->ShowEditorFor(nullptr);
  Process();
  TgwCustomEdit* Editor = Controller()->EditingController()->Editor();
  ASSERT_NE(Editor, nullptr);
  const Integer OffsetInCell = Editor->Left() - CellOf(1, 1).Left;
  Controller()->SetLeftPos(40);
  Process();
  ASSERT_EQ(Controller()->EditingController()->Editor(), Editor);
  EXPECT_EQ(Editor->Left() - CellOf(1, 1).Left, OffsetInCell);
  EXPECT_EQ(CellOf(1, 1).Left,
            HeaderOf(1).Left + Info()->HeaderViewInfo()->Items(1)->AdditionalWidthAtLeft());
}

TEST_F(gwGridHorizontalScrollingTest, OnlyAViewWithoutInfoTextsMayMoveItsPaintedPixels) {
  auto* Painter = static_cast<TgwGridTablePainter*>(View->Painter());
  EXPECT_TRUE(Painter->CanScrollHorizontally());
  View->FilterRow()->SetVisible(true);
  EXPECT_FALSE(Painter->CanScrollHorizontally());
  View->FilterRow()->SetInfoText("");
  EXPECT_TRUE(Painter->CanScrollHorizontally());
  View->NewItemRow()->SetVisible(true);
  EXPECT_FALSE(Painter->CanScrollHorizontally());
}

TEST_F(gwGridHorizontalScrollingTest, KeysThatFocusAHiddenColumnBringItIntoSight) {
  struct TCase {
    const char* Name;
    WORD Forward;
    WORD BackModifier;
    WORD Back;
  };
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  for (const TCase Case :
       {TCase{"arrows", VK_RIGHT, 0, VK_LEFT}, TCase{"tab", VK_TAB, VK_SHIFT, VK_TAB}}) {
    SCOPED_TRACE(Case.Name);
    Controller()->SetLeftPos(0);
    Process();
    FocusCell(2, 0);
    ASSERT_EQ(FocusedColumn(), View->Columns(0));
    // Echo stands wholly right of the area: its caption is out of sight.
    ASSERT_GE(HeaderOf(4).Left, Area().Right);
    for (Integer C = 1; C <= 4; ++C) {
      Press(Case.Forward);
      ASSERT_EQ(FocusedColumn(), View->Columns(C));
      EXPECT_GE(HeaderOf(C).Left, Area().Left);
      EXPECT_LE(HeaderOf(C).Right, Area().Right);
    }
    EXPECT_EQ(LeftPos(), 5 * HorzColumnWidth - Area().Width());
    const TgwGridColumnHeaderViewInfo* Echo = Info()->HeaderViewInfo()->Items(4);
    EXPECT_LT(InkIn(Echo->HeaderTextArea()).Left, Echo->HeaderTextArea().Right);
    EXPECT_LT(InkIn(CellOf(2, 4)).Left, CellOf(2, 4).Right);
    for (Integer C = 3; C >= 0; --C) {
      if (Case.BackModifier)
        Headless::WithKey(Case.BackModifier, [&] { Headless::PressKey(Case.Back); });
      else
        Headless::PressKey(Case.Back);
      Process();
      ASSERT_EQ(FocusedColumn(), View->Columns(C));
      EXPECT_GE(HeaderOf(C).Left, Area().Left);
    }
    // The left edge wins: back at the first column the view is at its start.
    EXPECT_EQ(LeftPos(), 0);
  }
}

TEST_F(gwGridHorizontalScrollingTest, ArrowsAtTheRowsEndsScrollTenPixels) {
  FocusCell(0, 5);
  ASSERT_EQ(LeftPos(), MaxLeftPos());
  Controller()->SetLeftPos(0);
  Process();
  // The focus stays in the last column; the view moves toward it in steps.
  Press(VK_RIGHT);
  EXPECT_EQ(FocusedColumn(), View->Columns(5));
  EXPECT_EQ(LeftPos(), 10);
  Press(VK_RIGHT);
  EXPECT_EQ(LeftPos(), 20);
  FocusCell(0, 0);
  Controller()->SetLeftPos(25);
  Press(VK_LEFT);
  EXPECT_EQ(LeftPos(), 15);
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_EQ(LeftPos(), 0);
  EXPECT_EQ(FocusedColumn(), View->Columns(0));
}

TEST_F(gwGridHorizontalScrollingTest, AColumnWiderThanTheViewScrollsToItsLeftEdge) {
  View->Columns(2)->SetWidth(600);
  Process();
  FocusCell(0, 1);
  Press(VK_RIGHT);
  ASSERT_EQ(FocusedColumn(), View->Columns(2));
  // Its header, with the border it takes over from its left neighbour, starts
  // at the area's left edge.
  EXPECT_EQ(LeftPos(),
            2 * HorzColumnWidth - Info()->HeaderViewInfo()->Items(2)->AdditionalWidthAtLeft());
  EXPECT_EQ(HeaderOf(2).Left, Area().Left);
  // Focused again from its right, it still shows its left edge.
  Press(VK_RIGHT);
  Press(VK_LEFT);
  ASSERT_EQ(FocusedColumn(), View->Columns(2));
  EXPECT_EQ(HeaderOf(2).Left, Area().Left);
}

TEST_F(gwGridHorizontalScrollingTest, TheBarsArrowAndThumbMoveTheView) {
  TgwControlScrollBar* Bar = Site()->HorzScrollBar();
  const TRect Header = HeaderOf(1);
  const TRect Cell = CellOf(0, 1);
  const TRect Footer = FooterCellOf(5);
  const TRect Arrow = Bar->ViewInfo()->EndArrowRect;
  const TPoint ArrowMiddle =
      At(Bar, (Arrow.Left + Arrow.Right) / 2, Arrow.Top + Arrow.Height() / 2);
  Headless::Click(ArrowMiddle.X, ArrowMiddle.Y);
  Process();
  EXPECT_EQ(LeftPos(), 10);
  EXPECT_EQ(Bar->Position(), 10);
  for (auto [Now, Before] : {std::pair{HeaderOf(1), Header}, std::pair{CellOf(0, 1), Cell},
                             std::pair{FooterCellOf(5), Footer}})
    EXPECT_EQ(Now, gwShiftRect(Before, -10, 0));

  const TRect Thumb = Bar->ViewInfo()->ThumbRect;
  const TPoint Grip{(Thumb.Left + Thumb.Right) / 2, Thumb.Top + Thumb.Height() / 2};
  MoveMouseTo(Bar, Grip);
  Headless::PressMouse();
  Process();
  MoveMouseTo(Bar, {Grip.X + 40, Grip.Y});
  // The view follows the thumb while it is dragged.
  const Integer Tracked = LeftPos();
  EXPECT_GT(Tracked, 10);
  EXPECT_EQ(HeaderOf(1), gwShiftRect(Header, -Tracked, 0));
  MoveMouseTo(Bar, {Bar->Width() - 1, Grip.Y});
  EXPECT_EQ(LeftPos(), MaxLeftPos());
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(LeftPos(), MaxLeftPos());
  EXPECT_EQ(Bar->Position(), MaxLeftPos());
  EXPECT_EQ(HeaderOf(5).Right, Area().Right);
  EXPECT_EQ(FooterCellOf(5).Right, gwShiftRect(Footer, -MaxLeftPos(), 0).Right);
  EXPECT_TRUE(Picture(ScrolledPicture()) == FreshPicture());
}

TEST_F(gwGridHorizontalScrollingTest, OnLeftPosChangedFiresOncePerChange) {
  Controller()->SetLeftPos(30);
  Controller()->SetLeftPos(30);
  Controller()->SetLeftPos(-10);
  Controller()->SetLeftPos(-10);
  Controller()->SetLeftPos(100000);
  Controller()->SetLeftPos(100000);
  EXPECT_EQ(Log.Positions, (std::vector<Integer>{30, 0, MaxLeftPos()}));
  Log.Positions.clear();
  // While the grid holds its changes the view lays itself out again later,
  // still telling each change once.
  Grid->SuspendChanges();
  Controller()->SetLeftPos(50);
  Controller()->SetLeftPos(60);
  Grid->ResumeChanges();
  Process();
  EXPECT_EQ(Log.Positions, (std::vector<Integer>{50, 60}));
  EXPECT_EQ(HeaderOf(0).Left,
            Area().Left - 60 - Info()->HeaderViewInfo()->Items(0)->AdditionalWidthAtLeft());
  EXPECT_TRUE(Picture(ScrolledPicture()) == FreshPicture());
}

TEST_F(gwGridHorizontalScrollingTest, DragScrollDirectionFollowsTheEdgesOfRowsAndScrollArea) {
  const TRect Rows = Info()->RowsViewInfo()->ContentBounds();
  TRect Client;
  Info()->GetClientBounds(Client);
  const TRect A = Area();
  const Integer MiddleY = (Rows.Top + Rows.Bottom) / 2;
  const Integer MiddleX = (A.Left + A.Right) / 2;
  const TRect HeaderRect = Info()->HeaderViewInfo()->Bounds();
  using D = TgwGridScrollDirection;
  struct TCase {
    const char* Name;
    TPoint P;
    D Expected;
  };
  for (const TCase Case : {
           TCase{"rows' top band", {MiddleX, Rows.Top + 14}, D::Up},
           TCase{"rows' middle", {MiddleX, MiddleY}, D::None},
           TCase{"rows' bottom band", {MiddleX, Client.Bottom - 15}, D::Down},
           TCase{"header at the left", {A.Left + 14, HeaderRect.Top + 2}, D::Left},
           TCase{"header at the right", {A.Right - 15, HeaderRect.Top + 2}, D::Right},
           TCase{"header's middle", {MiddleX, HeaderRect.Top + 2}, D::None},
           TCase{"left of the area", {A.Left - 1, HeaderRect.Top + 2}, D::None},
       }) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Controller()->DragScrollDirectionAt(Case.P.X, Case.P.Y), Case.Expected);
  }
}

TEST_F(gwGridHorizontalScrollingTest, AStepIsPossibleOnlyWhereTheViewCanMove) {
  using D = TgwGridScrollDirection;
  struct TCase {
    Integer Pos;
    D Direction;
    bool Can;
    Integer After;
  };
  const Integer Max = MaxLeftPos();
  // The eight rows fit: no record step either way.
  for (const TCase Case :
       {TCase{0, D::Left, false, 0}, TCase{0, D::Right, true, 10},
        TCase{Max - 4, D::Right, true, Max}, TCase{Max, D::Right, false, Max},
        TCase{5, D::Left, true, 0}, TCase{0, D::Up, false, 0}, TCase{0, D::Down, false, 0}}) {
    SCOPED_TRACE(testing::Message() << Case.Pos << " " << Integer(Case.Direction));
    Controller()->SetLeftPos(Case.Pos);
    EXPECT_EQ(Controller()->CanScrollInDirection(Case.Direction), Case.Can);
    if (Case.Can) Controller()->ScrollInDirection(Case.Direction);
    EXPECT_EQ(LeftPos(), Case.After);
    EXPECT_EQ(View->TopRecordIndex(), 0);
  }
}

TEST_F(gwGridHorizontalScrollingTest, AHeaderDraggedNearTheRightEdgeScrollsUntilMovedAway) {
  const TRect Alpha = HeaderOf(0);
  const TPoint From{Alpha.Left + 30, (Alpha.Top + Alpha.Bottom) / 2};
  MoveMouseTo(Site(), From);
  Headless::PressMouse();
  Process();
  MoveMouseTo(Site(), {From.X + 6, From.Y + 6});
  MoveMouseTo(Site(), {Area().Right - 5, From.Y});
  EXPECT_EQ(LeftPos(), 0);
  Headless::Advance(35);
  Process();
  EXPECT_EQ(LeftPos(), 10);
  Headless::Advance(35 * 3);
  Process();
  const Integer Scrolled = LeftPos();
  EXPECT_GE(Scrolled, 30);
  // Back in the middle the view stops.
  MoveMouseTo(Site(), {(Area().Left + Area().Right) / 2, From.Y});
  Headless::Advance(35 * 4);
  Process();
  EXPECT_EQ(LeftPos(), Scrolled);
  // Near the left edge it scrolls back.
  MoveMouseTo(Site(), {Area().Left + 3, From.Y});
  Headless::Advance(35 * 10);
  Process();
  EXPECT_EQ(LeftPos(), 0);
  Headless::PressKey(VK_ESCAPE);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Controller()->ScrollDirection(), TgwGridScrollDirection::None);
}

TEST_F(gwGridHorizontalScrollingTest,
       AHeaderDraggedPastTheRightEdgeDropsAmongTheColumnsScrolledIn) {
  const TRect Alpha = HeaderOf(0);
  const TPoint From{Alpha.Left + 30, (Alpha.Top + Alpha.Bottom) / 2};
  MoveMouseTo(Site(), From);
  Headless::PressMouse();
  Process();
  MoveMouseTo(Site(), {From.X + 6, From.Y + 6});
  MoveMouseTo(Site(), {Area().Right - 3, From.Y});
  for (Integer Tick = 0; Tick < 40 && LeftPos() < MaxLeftPos(); ++Tick) {
    Headless::Advance(35);
    Process();
  }
  ASSERT_EQ(LeftPos(), MaxLeftPos());
  // Echo's right half, now in sight: the drop goes between Echo and Foxtrot.
  const TRect Echo = HeaderOf(4);
  MoveMouseTo(Site(), {Echo.Right - 10, From.Y});
  Headless::ReleaseMouse();
  Headless::Advance(1000);
  Process();
  std::string Order;
  for (Integer I = 0; I < View->VisibleItemCount(); ++I)
    Order += (I ? " " : "") + View->VisibleItems(I)->Caption();
  EXPECT_EQ(Order, "Bravo Charlie Delta Echo Alpha Foxtrot");
  EXPECT_EQ(Controller()->ScrollDirection(), TgwGridScrollDirection::None);
}

// Six columns of 120 pixels over 40 rows in a site about 400 x 300, and a
// panel left of the grid to drag from: the pointer resting near the view's
// edges scrolls it, under a drag from outside or pulling the focus.
class gwGridDragScrollingTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}) {
      TgwGridColumn* Column = AddColumn(View, Name, "String");
      Column->SetCaption(Name);
      Column->SetWidth(120);
      Columns.push_back(Column);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 40; ++R)
      Rows.push_back(TTableRowValues(6, Variant("r" + std::to_string(R))));
    FillRows(View, Rows);
    View->OptionsView()->SetGroupByBox(false);
    View->OptionsBehavior()->SetImmediateEditor(false);
    Form->SetBounds(0, 0, 700, 450);
    Grid->SetBounds(120, 10, 420, 320);
    Source = NewChild<TTestPanel>(Form, {10, 10, 100, 100});
    Source->SetDragMode(dmAutomatic);
    Mouse->SetDragImmediate(false);
    Form->Show();
    Process();
  }

  TgwGridTableController* Controller() const {
    return static_cast<TgwGridTableController*>(View->Controller());
  }
  TgwGridSite* Site() const { return View->ViewInfo()->Site(); }
  TgwCustomDataController* Data() const { return View->DataController(); }
  Integer LeftPos() const { return Controller()->LeftPos(); }
  // The rows' area and the horizontal scroll area, in site coordinates.
  TRect RowsArea() const {
    TRect R;
    View->TableViewInfo()->GetClientBounds(R);
    R.Top = View->TableViewInfo()->RowsViewInfo()->ContentBounds().Top;
    return R;
  }
  TRect HorzArea() const {
    TRect R;
    View->TableViewInfo()->GetHorzScrollArea(R);
    return R;
  }
  // Presses on the panel and carries the drag to a site point.
  void DragFromSourceTo(Integer X, Integer Y) {
    MoveTo(Source, 20, 20);
    Headless::PressMouse();
    MoveTo(Source, 40, 40);
    ASSERT_TRUE(DragActive());
    MoveTo(Site(), X, Y);
  }
  void Tick(Integer Milliseconds) {
    Headless::Advance(Milliseconds);
    Process();
  }
  TPoint CellPoint(Integer Position, TgwGridColumn* Column) {
    TgwCustomGridRowViewInfo* Row = View->TableViewInfo()->RowsViewInfo()->Rows(Position);
    const TRect& B = Row->CellOfItem(Column)->Bounds();
    return At(Site(), B.Left + 4, B.Top + 3);
  }
  std::vector<String> SelectedColumnCaptions() const {
    std::vector<String> Captions;
    for (TgwGridColumn* Column : Controller()->SelectedColumns())
      Captions.push_back(Column->Caption());
    std::sort(Captions.begin(), Captions.end());
    return Captions;
  }

  TgwGridTableView* View = nullptr;
  std::vector<TgwGridColumn*> Columns;
  TTestPanel* Source = nullptr;
};

TEST_F(gwGridDragScrollingTest, ADragRestingNearAnEdgeScrollsThatWayEveryTwentyMilliseconds) {
  const TRect Rows = RowsArea();
  const Integer Middle = (Rows.Top + Rows.Bottom) / 2;
  DragFromSourceTo(Rows.Left + 50, Rows.Bottom - 5);
  EXPECT_EQ(Controller()->DragScrollDirection(), TgwGridScrollDirection::Down);
  for (Integer Top : {1, 2, 3}) {
    Tick(20);
    EXPECT_EQ(View->TopRecordIndex(), Top);
  }
  // In the middle of the rows nothing moves.
  MoveTo(Site(), Rows.Left + 50, Middle);
  Tick(100);
  EXPECT_EQ(View->TopRecordIndex(), 3);
  MoveTo(Site(), Rows.Left + 50, Rows.Top + 3);
  Tick(40);
  EXPECT_EQ(View->TopRecordIndex(), 1);
  // Beside the rows, near the right edge of the columns' area: sideways by
  // the bar's line of 10 pixels.
  const TRect Horz = HorzArea();
  MoveTo(Site(), Horz.Right - 5, Middle);
  Tick(60);
  EXPECT_EQ(LeftPos(), 30);
  EXPECT_EQ(View->TopRecordIndex(), 1);
  MoveTo(Site(), Horz.Left + 5, Middle);
  Tick(20);
  EXPECT_EQ(LeftPos(), 20);
  // The drag leaving the site, and the drop, stop it.
  MoveTo(Source, 20, 20);
  Tick(100);
  EXPECT_EQ(LeftPos(), 20);
  EXPECT_EQ(Controller()->DragScrollDirection(), TgwGridScrollDirection::None);
  MoveTo(Site(), Rows.Left + 50, Rows.Bottom - 5);
  Tick(20);
  EXPECT_EQ(View->TopRecordIndex(), 2);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(DragActive());
  Tick(100);
  EXPECT_EQ(View->TopRecordIndex(), 2);
  EXPECT_EQ(Controller()->DragScrollDirection(), TgwGridScrollDirection::None);
}

TEST_F(gwGridDragScrollingTest, WithoutDragScrollingTheViewStaysWhereItIs) {
  View->OptionsBehavior()->SetDragScrolling(false);
  const TRect Rows = RowsArea();
  DragFromSourceTo(Rows.Left + 50, Rows.Bottom - 5);
  Tick(100);
  MoveTo(Site(), HorzArea().Right - 5, (Rows.Top + Rows.Bottom) / 2);
  Tick(100);
  EXPECT_EQ(View->TopRecordIndex(), 0);
  EXPECT_EQ(LeftPos(), 0);
  Headless::ReleaseMouse();
  Process();
}

TEST_F(gwGridDragScrollingTest, PullingTheFocusBesideTheRowsMovesItAColumnAtATime) {
  View->OptionsSelection()->SetCellMultiSelect(true);
  const TPoint Start = CellPoint(2, Columns[1]);
  Headless::MoveMouse(Start.X, Start.Y);
  Headless::PressMouse();
  Process();
  ASSERT_TRUE(Controller()->IsPullFocusing());
  ASSERT_EQ(View->FocusedItem(), Columns[1]);
  // Right of the site: a column per 50 ms, each brought into sight.
  const TPoint Right = At(Site(), Site()->Width() + 20, Start.Y - At(Site(), 0, 0).Y);
  Headless::MoveMouse(Right.X, Right.Y);
  Process();
  for (Integer Index : {2, 3, 4}) {
    Tick(50);
    EXPECT_EQ(View->FocusedItem(), Columns[size_t(Index)]);
    TRect Cell = View->TableViewInfo()
                     ->RowsViewInfo()
                     ->Rows(2)
                     ->CellOfItem(Columns[size_t(Index)])
                     ->Bounds();
    EXPECT_LE(Cell.Right, HorzArea().Right);
  }
  EXPECT_GT(LeftPos(), 0);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<String>{"Bravo", "Charlie", "Delta", "Echo"}));
  // Left of the site: back past the anchor to the first column, no further.
  const TPoint Left = At(Site(), -20, Start.Y - At(Site(), 0, 0).Y);
  Headless::MoveMouse(Left.X, Left.Y);
  Process();
  Tick(50 * 5);
  EXPECT_EQ(View->FocusedItem(), Columns[0]);
  EXPECT_EQ(LeftPos(), 0);
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<String>{"Alpha", "Bravo"}));
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(Controller()->IsPullFocusing());
  Tick(200);
  EXPECT_EQ(View->FocusedItem(), Columns[0]);
}

// Takes any drop, as a program taking rows dropped on the grid would.
struct TAcceptingDrop {
  Integer Drops = 0;
  void Over(TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; }
  void Drop(TObject*, TObject*, Integer, Integer) { ++Drops; }
};

TEST_F(gwGridDragScrollingTest, DragFocusingFocusesTheRowUnderTheDragOrWhereItIsDropped) {
  TAcceptingDrop Target;
  Site()->SetOnDragOver(TDragOverEvent(&Target, &TAcceptingDrop::Over));
  Site()->SetOnDragDrop(TDragDropEvent(&Target, &TAcceptingDrop::Drop));
  struct TCase {
    TgwGridDragFocusing Focusing;
    Integer AfterOver; // focused row once the drag rests on row 3
    Integer AfterDrop; // once it is dropped on row 5
  };
  const TCase Cases[] = {{dfNone, 0, 0}, {dfDragOver, 3, 5}, {dfDragDrop, 0, 5}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Focusing));
    View->OptionsBehavior()->SetDragFocusing(Case.Focusing);
    ASSERT_TRUE(Data()->FocusRow(0));
    Process();
    const TPoint Row3 = CellPoint(3, Columns[0]);
    const TPoint Row5 = CellPoint(5, Columns[0]);
    DragFromSourceTo(Row3.X - At(Site(), 0, 0).X, Row3.Y - At(Site(), 0, 0).Y);
    Process();
    EXPECT_EQ(Data()->GetFocusedRowIndex(), Case.AfterOver);
    Headless::MoveMouse(Row5.X, Row5.Y);
    Headless::ReleaseMouse();
    Process();
    EXPECT_FALSE(DragActive());
    EXPECT_EQ(Data()->GetFocusedRowIndex(), Case.AfterDrop);
    EXPECT_EQ(View->TopRecordIndex(), 0);
  }
  EXPECT_EQ(Target.Drops, 3);
}

} // namespace
