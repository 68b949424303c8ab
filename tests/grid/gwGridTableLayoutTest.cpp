// The table view's layout on a shown form: indent steps per painter, how
// many rows fit whole or cut, a view too low for one row, indent levels of
// the grouping styles, the closing line under the last row, fixed and
// measured row heights, the default row height from the font, and freeing
// the layout while a row is focused or the view goes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "grid/gwGridRows.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridTableLayoutTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String");
    AddColumn(View, "Amount", "Integer");
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 40; ++R)
      Rows.push_back({R % 2 ? "France" : "Chile", R});
    FillRows(View, Rows);
    Form->SetBounds(0, 0, 600, 800);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridRowsViewInfo* Rows() const { return ViewInfo()->RowsViewInfo(); }
  // Sizes the grid so that the rows area is Height pixels high.
  void SizeRowsArea(Integer Height) {
    Process();
    const Integer Frame = Grid->Height() - Rows()->ContentBounds().Height();
    Grid->SetBounds(Grid->Left(), Grid->Top(), Grid->Width(), Height + Frame);
    Process();
    ASSERT_EQ(Rows()->ContentBounds().Height(), Height);
  }
  Integer FontHeight() const {
    TgwViewParams Params;
    View->Styles()->GetContentParams(nullptr, nullptr, Params);
    return gwFontTextHeight(Params.Font);
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridTableLayoutTest, TheIndentStepIsTheExpandButtonAndAMarginEachSide) {
  const std::vector<std::pair<TgwLookAndFeelKind, Integer>> Cases = {
      {lfStandard, 18}, {lfFlat, 17}, {lfUltraFlat, 17}, {lfOffice11, 17}};
  for (const auto& [Kind, Step] : Cases) {
    SCOPED_TRACE(Integer(Kind));
    Grid->LookAndFeel()->SetKind(Kind);
    Process();
    EXPECT_EQ(ViewInfo()->ToggleMargin(), 3);
    EXPECT_EQ(ViewInfo()->IndentStep(), Step);
  }
}

TEST_F(gwGridTableLayoutTest, RowsThatFitAreWholeAndACutLastRowOnlyCountsAsPlaced) {
  const Integer H = Rows()->DataRowHeight();
  ASSERT_GT(H, 0);
  struct TFitCase {
    Integer Area;
    Integer Visible;
    Integer Placed;
    bool FirstWhole;
  };
  const std::vector<TFitCase> Cases = {
      {10 * H, 10, 10, true}, {10 * H + H / 2, 10, 11, true}, {10 * H - 1, 9, 10, true},
      {H, 1, 1, true},        {H - 1, 1, 1, false},           {3, 1, 1, false},
  };
  for (const TFitCase& Case : Cases) {
    SCOPED_TRACE("area " + std::to_string(Case.Area));
    SizeRowsArea(Case.Area);
    EXPECT_EQ(Rows()->VisibleCount(), Case.Visible);
    EXPECT_EQ(Rows()->PlacedCount(), Case.Placed);
    EXPECT_EQ(Rows()->FirstRowWhole(), Case.FirstWhole);
    // Placed rows stand one below the other from the top of the rows area.
    for (Integer P = 0; P < Rows()->PlacedCount(); ++P) {
      EXPECT_EQ(Rows()->Rows(P)->Bounds().Top, Rows()->ContentBounds().Top + P * H);
      EXPECT_EQ(Rows()->Rows(P)->Height(), H);
    }
    EXPECT_EQ(Rows()->Rows(Rows()->PlacedCount()), nullptr);
  }
}

TEST_F(gwGridTableLayoutTest, IndentLevelsFollowTheGroupingStyle) {
  struct TIndentCase {
    TgwGridGroupRowStyle Style;
    Integer Grouped;
    Integer Levels;
  };
  const std::vector<TIndentCase> Cases = {
      {grsStandard, 0, 0}, {grsStandard, 1, 1}, {grsStandard, 2, 2},
      {grsOffice11, 0, 0}, {grsOffice11, 1, 0}, {grsOffice11, 2, 1},
  };
  for (const TIndentCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Integer(Case.Style)) + " " + std::to_string(Case.Grouped));
    View->OptionsView()->SetGroupRowStyle(Case.Style);
    View->Columns(0)->SetGroupIndex(Case.Grouped > 0 ? 0 : -1);
    View->Columns(1)->SetGroupIndex(Case.Grouped > 1 ? 1 : -1);
    View->DataController()->ExpandAllGroups();
    Process();
    EXPECT_EQ(ViewInfo()->IndentLevelCount(), Case.Levels);
    EXPECT_EQ(ViewInfo()->TotalLevelIndent(), Case.Levels * ViewInfo()->IndentStep());
    // A data row under the groups stands right of every indent.
    for (Integer P = 0; P < Rows()->PlacedCount(); ++P) {
      TgwCustomGridRowViewInfo* Row = Rows()->Rows(P);
      if (Row->GridRecord()->IsGroupRecord()) continue;
      EXPECT_EQ(Row->CellsLeft() - Row->Bounds().Left, ViewInfo()->TotalLevelIndent());
      break;
    }
  }
  // A view with a level under its own adds one for the master rows' buttons.
  View->Columns(0)->SetGroupIndex(-1);
  View->Columns(1)->SetGroupIndex(-1);
  View->OptionsView()->SetGroupRowStyle(grsOffice11);
  NewLevel(NewGridTableView("Detail"), View->Level());
  Process();
  EXPECT_EQ(ViewInfo()->IndentLevelCount(), 1);
}

TEST_F(gwGridTableLayoutTest, OnlyVerticalLinesWithoutSeparatorCloseTheLastRow) {
  struct TLineCase {
    TgwGridLines Lines;
    Integer Separator;
    Integer LastRowExtra;
  };
  const std::vector<TLineCase> Cases = {
      {glVertical, 0, 1}, {glVertical, 2, 0}, {glBoth, 0, 0}, {glNone, 0, 0}};
  View->DataController()->SetStoredRecordCount(3);
  SizeRowsArea(400);
  for (const TLineCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Integer(Case.Lines)) + " " + std::to_string(Case.Separator));
    View->OptionsView()->SetGridLines(Case.Lines);
    View->OptionsView()->SetRowSeparatorWidth(Case.Separator);
    Process();
    ASSERT_EQ(Rows()->PlacedCount(), 3);
    const Integer Row = Rows()->Rows(0)->Height();
    EXPECT_EQ(Row, Rows()->DataRowHeight() + Case.Separator);
    EXPECT_EQ(Rows()->Rows(1)->Height(), Row);
    EXPECT_EQ(Rows()->Rows(2)->Height(), Row + Case.LastRowExtra);
    EXPECT_EQ(Rows()->Rows(2)->ShowsClosingLine(), Case.LastRowExtra == 1);
  }
}

TEST_F(gwGridTableLayoutTest, AFixedDataRowHeightHoldsUnlessCellHeightsAreAskedFor) {
  View->DataController()->WriteCellValue(0, 0, "one\ntwo\nthree\nfour");
  View->OptionsView()->SetCellAutoHeight(true);
  View->OptionsView()->SetDataRowHeight(20);
  Process();
  EXPECT_FALSE(Rows()->RowHeightsVary());
  EXPECT_EQ(Rows()->Rows(0)->Height(), 20);
  EXPECT_EQ(Rows()->Rows(1)->Height(), 20);

  View->SetOnGetCellHeight(+[](TgwCustomGridTableView*, TgwCustomGridRecord* Record,
                               TgwCustomGridTableItem*, Integer& Height) {
    if (Record->Index() == 1) Height = 33;
  });
  View->DataController()->WriteCellValue(5, 1, 5);
  Process();
  EXPECT_TRUE(Rows()->RowHeightsVary());
  // Each row measures its cells; the handler has the last word.
  EXPECT_EQ(Rows()->Rows(1)->Height(), 33);
  EXPECT_GT(Rows()->Rows(0)->Height(), 2 * Rows()->Rows(2)->Height());
  EXPECT_EQ(Rows()->Rows(2)->Height(), Rows()->Rows(3)->Height());
  EXPECT_EQ(Rows()->Rows(2)->Bounds().Top, Rows()->Rows(1)->Bounds().Bottom);
}

TEST_F(gwGridTableLayoutTest, TheDefaultRowHeightIsTheFontsQqAndFourPlusAHorizontalLine) {
  const std::vector<std::pair<TgwGridLines, Integer>> Cases = {
      {glBoth, 5}, {glHorizontal, 5}, {glVertical, 4}, {glNone, 4}};
  for (const auto& [Lines, Extra] : Cases) {
    SCOPED_TRACE(Integer(Lines));
    View->OptionsView()->SetGridLines(Lines);
    Process();
    EXPECT_EQ(Rows()->DefaultRowHeight(), FontHeight() + Extra);
    EXPECT_EQ(Rows()->DataRowHeight(), FontHeight() + Extra);
  }
  // A bigger font: taller rows.
  const Integer Before = Rows()->DataRowHeight();
  Grid->Font()->SetSize(Grid->Font()->Size() * 2);
  Process();
  EXPECT_GT(Rows()->DataRowHeight(), Before);
  EXPECT_EQ(Rows()->DataRowHeight(), FontHeight() + 4);
}

TEST_F(gwGridTableLayoutTest, SpecialRowsStandAboveTheRowsWithTheirSeparator) {
  View->FilterRow()->SetVisible(true);
  View->NewItemRow()->SetVisible(true);
  View->NewItemRow()->SetSeparatorWidth(4);
  Process();
  TgwCustomGridRowViewInfo* Filter = Rows()->FilterRowViewInfo();
  TgwCustomGridRowViewInfo* NewItem = Rows()->NewItemRowViewInfo();
  ASSERT_NE(Filter, nullptr);
  ASSERT_NE(NewItem, nullptr);
  const Integer H = Rows()->DataRowHeight();
  EXPECT_EQ(Filter->Bounds().Top, Rows()->Bounds().Top);
  EXPECT_EQ(Filter->Height(), H + 6);
  EXPECT_EQ(NewItem->Bounds().Top, Filter->Bounds().Bottom);
  EXPECT_EQ(NewItem->Height(), H + 4);
  EXPECT_EQ(Rows()->ContentBounds().Top, NewItem->Bounds().Bottom);
  EXPECT_EQ(Rows()->Rows(0)->Bounds().Top, NewItem->Bounds().Bottom);
  // A point on the filter row finds it.
  const TPoint P{Filter->Bounds().Left + 30, Filter->Bounds().Top + 2};
  auto* Hit = dynamic_cast<TgwGridRecordHitTest*>(ViewInfo()->HitTestAtPoint(P));
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->Record(), View->ViewData()->FilterRow());
}

TEST_F(gwGridTableLayoutTest, GroupRowsTakeTheirHeightAndShowTheirText) {
  View->Columns(0)->SetCaption("Country");
  View->Columns(0)->SetGroupIndex(0);
  Process();
  auto* Group = dynamic_cast<TgwGridGroupRowViewInfo*>(Rows()->Rows(0));
  ASSERT_NE(Group, nullptr);
  EXPECT_EQ(Group->Height(), Rows()->GroupRowHeight());
  EXPECT_EQ(Rows()->GroupRowHeight(),
            std::max(FontHeight(), View->LookAndFeelPainter()->ExpandToggleSize()) + 5);
  EXPECT_EQ(Group->Text(), "Country : Chile");
  // The expand button: after the toggle margin, centred in the group cell
  // above its bottom grid line.
  const TRect Button = Group->ExpandButtonBounds();
  EXPECT_EQ(Button.Left, Group->CellsLeft() + 3);
  const Integer Size = View->LookAndFeelPainter()->ExpandToggleSize();
  EXPECT_EQ(Button.Width(), Size);
  const TRect& Content = Group->GroupCellViewInfo()->ContentBounds();
  EXPECT_EQ(Content.Bottom, Group->Bounds().Top + Group->ContentHeight() - 1);
  EXPECT_EQ(Button.Top, (Content.Top + Content.Bottom - Size) / 2);
  View->OptionsView()->SetGroupRowStyle(grsOffice11);
  Process();
  EXPECT_EQ(Rows()->GroupRowHeight(),
            2 * (std::max(FontHeight(), View->LookAndFeelPainter()->ExpandToggleSize()) + 4) + 2);
}

TEST_F(gwGridTableLayoutTest, GridLinesAreDrawnInTheirColourOnlyWhereTheModeSaysSo) {
  View->OptionsView()->SetGridLineColor(clRed);
  struct TLinesCase {
    TgwGridLines Lines;
    bool Vertical;
    bool Horizontal;
  };
  const std::vector<TLinesCase> Cases = {{glBoth, true, true},
                                         {glVertical, true, false},
                                         {glHorizontal, false, true},
                                         {glNone, false, false}};
  for (const TLinesCase& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Lines));
    View->OptionsView()->SetGridLines(Case.Lines);
    Process();
    TgwCustomGridRowViewInfo* Row = Rows()->Rows(1);
    const TRect Cell = Row->Cells(0)->Bounds();
    const Integer Bottom = Row->Bounds().Top + Row->ContentHeight();
    HWND Site = View->Site()->Handle();
    // Right of the first cell, and the last pixel row of the row's content.
    EXPECT_EQ(Headless::ClientPixel(Site, Cell.Right, Cell.Top + 2) == RGB(255, 0, 0),
              Case.Vertical);
    EXPECT_EQ(Headless::ClientPixel(Site, Cell.Left + 5, Bottom - 1) == RGB(255, 0, 0),
              Case.Horizontal);
    // Never inside the cell.
    EXPECT_NE(Headless::ClientPixel(Site, Cell.Left + 1, Cell.Top + 1), RGB(255, 0, 0));
  }
}

// The painter's grid-line batches while the hook is in place.
struct TGridLineBatchCount {
  TGridLineBatchCount() { Previous = gwSetGridLinesDrawnHook(&Note); }
  ~TGridLineBatchCount() { gwSetGridLinesDrawnHook(Previous); }
  static void Note(Integer LineCount) {
    ++Calls;
    Lines += LineCount;
  }
  static inline Integer Calls = 0;
  static inline Integer Lines = 0;
  TgwGridLinesDrawnHook Previous;
};

TEST_F(gwGridTableLayoutTest, TheGridLinesOfAHundredCellsAreDrawnInOneCall) {
  for (const char* Name : {"A", "B", "C"})
    AddColumn(View, Name, "Integer");
  Grid->SetBounds(0, 0, 580, 760);
  Process();
  const Integer Cells = Rows()->VisibleCount() * View->VisibleItemCount();
  ASSERT_GE(Cells, 100);
  TGridLineBatchCount Count;
  TGridLineBatchCount::Calls = 0;
  TGridLineBatchCount::Lines = 0;
  View->Site()->Invalidate();
  Process();
  EXPECT_EQ(TGridLineBatchCount::Calls, 1);
  // Each cell adds at least its right line.
  EXPECT_GE(TGridLineBatchCount::Lines, Cells);
}

TEST_F(gwGridTableLayoutTest, ADoubleClickTogglesAGroupAndTheIndentIsItsOwnHitTest) {
  View->Columns(0)->SetGroupIndex(0);
  Process();
  ASSERT_FALSE(View->ViewData()->RecordOfRow(0)->IsExpanded());
  auto DoubleClickRow = [&](Integer Position) {
    TgwCustomGridRowViewInfo* Row = Rows()->Rows(Position);
    const TPoint P = At(View->Site(), Row->Bounds().Left + 60, Row->Bounds().Top + 3);
    Headless::DoubleClick(P.X, P.Y);
    Process();
  };
  DoubleClickRow(0);
  EXPECT_TRUE(View->ViewData()->RecordOfRow(0)->IsExpanded());
  // A data row under the group: its indent is the level's, not a cell.
  TgwCustomGridRowViewInfo* Data = Rows()->Rows(1);
  ASSERT_FALSE(Data->GridRecord()->IsGroupRecord());
  ASSERT_GT(Data->CellsLeft(), Data->Bounds().Left);
  TgwCustomGridHitTest* Hit =
      ViewInfo()->HitTestAtPoint({Data->Bounds().Left + 2, Data->Bounds().Top + 2});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 213);
  EXPECT_EQ(static_cast<TgwGridRecordHitTest*>(Hit)->Record(), Data->GridRecord());
  Hit = ViewInfo()->HitTestAtPoint({Data->CellsLeft() + 2, Data->Bounds().Top + 2});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 107);
  DoubleClickRow(0);
  EXPECT_FALSE(View->ViewData()->RecordOfRow(0)->IsExpanded());
  // Groups that always stay open do not close on a double click.
  View->DataController()->SetOptions(View->DataController()->Options() | dcoGroupsAlwaysExpanded);
  Process();
  ASSERT_TRUE(View->ViewData()->RecordOfRow(0)->IsExpanded());
  DoubleClickRow(0);
  EXPECT_TRUE(View->ViewData()->RecordOfRow(0)->IsExpanded());
}

TEST_F(gwGridTableLayoutTest, TheLayoutGoesWithAFocusedRowAndWithItsView) {
  View->FilterRow()->SetVisible(true);
  Process();
  View->SetFocusedRecord(View->ViewData()->RecordOfRow(2));
  TWeakRef<TgwCustomGridRecordViewInfo> Row(Rows()->Rows(2));
  ASSERT_TRUE(Row);
  // The row set changes while the row is focused: its layout goes with it.
  View->DataController()->SetStoredRecordCount(10);
  EXPECT_FALSE(Row);
  Process();
  ASSERT_NE(Rows()->Rows(2), nullptr);
  View->SetFocusedRecord(View->ViewData()->FilterRow());
  Process();
  delete View;
  View = nullptr;
  Process();
}

} // namespace
