// Data rows and the special rows above them on a shown form: cells of a
// merging column joined over equal values, the filter and new-item rows'
// information text until they hold the focus (or, for the filter row, until
// it holds a condition), their separator drawn like a header, their cells
// that never grow, and the grid lines that close the last column when only
// horizontal lines are drawn.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableStyles.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridDataRowsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String");
    AddColumn(View, "Amount", "Integer");
    View->Columns(0)->SetWidth(150);
    View->Columns(1)->SetWidth(150);
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 10; ++R)
      Rows.push_back({R % 2 ? "France" : "Chile", R});
    FillRows(View, Rows);
    Form->SetBounds(0, 0, 600, 500);
    // Tall enough for the ten rows: no scroll bar covers the last column.
    Grid->SetBounds(10, 10, 300, 320);
    Form->Show();
    Process();
  }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  TgwGridDataRowViewInfo* DataRow(Integer Position) const {
    return dynamic_cast<TgwGridDataRowViewInfo*>(Rows()->Rows(Position));
  }
  TgwGridSpecialRowViewInfo* FilterRow() const {
    return dynamic_cast<TgwGridSpecialRowViewInfo*>(Rows()->FilterRowViewInfo());
  }
  TgwGridSpecialRowViewInfo* NewItemRow() const {
    return dynamic_cast<TgwGridSpecialRowViewInfo*>(Rows()->NewItemRowViewInfo());
  }
  COLORREF Pixel(Integer X, Integer Y) const {
    return Headless::ClientPixel(View->Site()->Handle(), X, Y);
  }
  // Any pixel of the rectangle off the colour.
  bool HasInkOver(const TRect& Rect, COLORREF Back) const {
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (Integer X = Rect.Left; X < Rect.Right; ++X)
        if (Pixel(X, Y) != Back) return true;
    return false;
  }

  // Pixel rows of the rectangle holding anything but the background.
  Integer InkRowCount(const TRect& Rect, COLORREF Back) const {
    Integer Count = 0;
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      if (HasInkOver({Rect.Left, Y, Rect.Right, Y + 1}, Back)) ++Count;
    return Count;
  }
  // The same for the text drawn whole in the style's font on a bitmap.
  static Integer GlyphInkRowCount(const char* Text, TgwStyle* Style) {
    TBitmap Bitmap(100, 100);
    TCanvas* Canvas = Bitmap.Canvas();
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect(TRect{0, 0, 100, 100});
    Canvas->Font()->Assign(Style->Font());
    Canvas->TextOut(10, 10, Text);
    Integer Count = 0;
    for (Integer Y = 0; Y < 100; ++Y) {
      bool Ink = false;
      for (Integer X = 0; X < 100 && !Ink; ++X)
        Ink = Canvas->Pixels(X, Y) != clWhite;
      if (Ink) ++Count;
    }
    return Count;
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridDataRowsTest, SpecialRowsShowTheirTextUntilFocusedOrFiltered) {
  View->OptionsView()->SetGridLineColor(clBlue);
  View->FilterRow()->SetVisible(true);
  View->FilterRow()->SetInfoText("Type a filter");
  View->NewItemRow()->SetVisible(true);
  View->NewItemRow()->SetSeparatorColor(clRed);
  View->NewItemRow()->SetSeparatorWidth(8);
  Process();
  ASSERT_NE(FilterRow(), nullptr);
  ASSERT_NE(NewItemRow(), nullptr);
  EXPECT_TRUE(FilterRow()->ShowsInfoText());
  EXPECT_TRUE(NewItemRow()->ShowsInfoText());
  EXPECT_EQ(FilterRow()->InfoText(), "Type a filter");

  // One background with the text in its middle: no grid line between the
  // cells, ink only around the centre.
  TRect Text;
  FilterRow()->GetInfoTextBounds(Text);
  TgwViewParams Params;
  FilterRow()->GetInfoTextParams(Params);
  const COLORREF Back = ColorToRGB(Params.Color);
  const Integer Middle = (Text.Top + Text.Bottom) / 2;
  const Integer CellRight = FilterRow()->Cells(0)->Bounds().Right;
  EXPECT_NE(Pixel(CellRight, Text.Top + 1), RGB(0, 0, 255));
  const Integer Centre = (Text.Left + Text.Right) / 2;
  EXPECT_TRUE(HasInkOver({Centre - 20, Text.Top, Centre + 20, Text.Bottom}, Back));
  EXPECT_FALSE(HasInkOver({Text.Left, Text.Top, Text.Left + 20, Text.Bottom}, Back));
  EXPECT_EQ(Pixel(Text.Left + 5, Middle), Back);

  // The new-item row's separator is a header face in its colour.
  TRect Separator;
  NewItemRow()->GetSeparatorBounds(Separator);
  EXPECT_EQ(Separator.Height(), 8);
  EXPECT_EQ(Pixel((Separator.Left + Separator.Right) / 2, Separator.Top + 4), RGB(255, 0, 0));

  // Holding the focus of the focused view, the filter row shows its cells.
  const TRect Data = Rows()->Rows(0)->Bounds();
  const TPoint P = At(View->Site(), Data.Left + 10, Data.Top + 3);
  Headless::Click(P.X, P.Y);
  View->SetFocusedRecord(View->ViewData()->FilterRow());
  Process();
  ASSERT_EQ(View->FocusedRecord(), View->ViewData()->FilterRow());
  EXPECT_FALSE(FilterRow()->ShowsInfoText());
  EXPECT_EQ(Pixel(CellRight, Text.Top + 1), RGB(0, 0, 255));

  // A condition keeps the cells shown after the focus has gone.
  View->ViewData()->FilterRow()->SetValue(0, "Chile");
  View->SetFocusedRecord(View->ViewData()->RecordOfRow(0));
  Process();
  EXPECT_FALSE(FilterRow()->ShowsInfoText());
  EXPECT_EQ(FilterRow()->Cells(0)->Text(), "Chile");
  EXPECT_TRUE(NewItemRow()->ShowsInfoText());
}

TEST_F(gwGridDataRowsTest, SpecialRowCellsKeepTheDataRowHeight) {
  struct TTall {
    void Height(TgwCustomGridTableView*, TgwCustomGridRecord*, TgwCustomGridTableItem*,
                Integer& AHeight) {
      AHeight = 50;
    }
  } Tall;
  View->FilterRow()->SetVisible(true);
  View->NewItemRow()->SetVisible(true);
  View->OptionsView()->SetCellAutoHeight(true);
  View->SetOnGetCellHeight(TgwGridGetCellHeightEvent(&Tall, &TTall::Height));
  // A data change makes the rows measure again.
  View->DataController()->WriteCellValue(0, 1, 100);
  Process();
  ASSERT_TRUE(Rows()->RowHeightsVary());
  EXPECT_EQ(Rows()->Rows(0)->Height(), 50);
  EXPECT_EQ(FilterRow()->Height(), Rows()->DataRowHeight() + View->FilterRow()->SeparatorWidth());
  EXPECT_EQ(NewItemRow()->Height(), Rows()->DataRowHeight() + View->NewItemRow()->SeparatorWidth());
}

// Rows are as tall as the tallest shown column's one line of text in its own
// content font: a column styled larger never gets its text cut.
TEST_F(gwGridDataRowsTest, RowsTakeTheTallestColumnFont) {
  const Integer Plain = Rows()->DataRowHeight();
  TgwViewParams ViewFont;
  View->Styles()->GetContentParams(nullptr, nullptr, ViewFont);
  EXPECT_EQ(Plain, gwFontTextHeight(ViewFont.Font) + 4 + 1);

  auto* Large = new TgwStyle(Form);
  Large->Font()->SetHeight(-30);
  View->Columns(1)->Styles()->SetContent(Large);
  Process();
  const Integer LargeText = gwFontTextHeight(Large->Font());
  ASSERT_GT(LargeText, gwFontTextHeight(ViewFont.Font));
  EXPECT_EQ(Rows()->DataRowHeight(), LargeText + 4 + 1);
  // Row 3's amount shows the whole "3" the font draws (its left part: the
  // rows now need the vertical bar, which covers the column's right end).
  TRect Cell = DataRow(3)->DataCells(1)->Bounds();
  Cell.Right = Cell.Left + 40;
  EXPECT_EQ(InkRowCount(Cell, Pixel(Cell.Left + 1, Cell.Top + 1)), GlyphInkRowCount("3", Large));

  View->Columns(1)->SetVisible(false);
  Process();
  EXPECT_EQ(Rows()->DataRowHeight(), Plain);
}

TEST_F(gwGridDataRowsTest, HorizontalLinesAloneCloseOnlyTheLastColumn) {
  View->OptionsView()->SetGridLineColor(clRed);
  View->OptionsView()->SetGridLines(glHorizontal);
  Process();
  TgwCustomGridRowViewInfo* Row = Rows()->Rows(1);
  const TRect First = Row->Cells(0)->Bounds();
  const TRect Last = Row->Cells(1)->Bounds();
  const Integer Y = First.Top + 3;
  EXPECT_EQ(First.Right, Last.Left);
  EXPECT_NE(Pixel(First.Right, Y), RGB(255, 0, 0));
  // The last cell is one pixel narrower and the line stands in its column.
  EXPECT_EQ(Last.Right, Row->CellsLeft() + 300 - 1);
  EXPECT_EQ(Pixel(Last.Right, Y), RGB(255, 0, 0));
  EXPECT_NE(Pixel(Last.Right - 1, Y), RGB(255, 0, 0));
}

TEST_F(gwGridDataRowsTest, EqualValuesOfAMergingColumnBecomeOneCellUntilAGroupRow) {
  View->OptionsView()->SetGridLineColor(clRed);
  FillRows(View, {{"Chile", 1}, {"Chile", 1}, {"Chile", 2}, {"France", 2}, {"France", 2}});
  View->Columns(0)->Options()->SetCellMerging(true);
  Process();
  TgwGridDataRowViewInfo* First = DataRow(0);
  ASSERT_NE(First, nullptr);
  TgwGridDataCellViewInfo* Merging = First->DataCells(0);
  ASSERT_EQ(Merging->MergedCellCount(), 2);
  EXPECT_EQ(Merging->MergedCells(1), DataRow(2)->DataCells(0));
  EXPECT_EQ(Merging->Bounds().Bottom, DataRow(2)->DataCells(0)->Bounds().Bottom);
  EXPECT_EQ(Merging->OwnBounds().Bottom, DataRow(0)->DataCells(0)->OwnBounds().Bottom);
  EXPECT_FALSE(DataRow(1)->DataCells(0)->CanPaint());
  EXPECT_EQ(DataRow(3)->DataCells(0)->MergedCellCount(), 1);
  // The other column does not merge: its equal values stay apart.
  EXPECT_FALSE(First->DataCells(1)->IsMerging());
  // No line between the merged rows of the first column; the second has one.
  const Integer Between = DataRow(0)->Bounds().Top + DataRow(0)->ContentHeight() - 1;
  EXPECT_NE(Pixel(Merging->Bounds().Left + 5, Between), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(First->DataCells(1)->Bounds().Left + 5, Between), RGB(255, 0, 0));
  // A point in the merged cell's own row hits it; further down, the cell of
  // the row below answers and hands its click to the merging cell.
  const TPoint P = At(View->Site(), Merging->Bounds().Left + 5, DataRow(1)->Bounds().Top + 3);
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_EQ(View->FocusedRecord(), View->ViewData()->RecordOfRow(0));

  // Grouped by the second column, a group row ends the merge.
  View->Columns(1)->SetGroupIndex(0);
  View->DataController()->ExpandAllGroups();
  Process();
  // Rows: group 1, Chile, Chile, group 2, Chile, France, France.
  ASSERT_EQ(DataRow(1)->DataCells(0)->MergedCellCount(), 1);
  EXPECT_FALSE(DataRow(4)->DataCells(0)->IsMerged());
  EXPECT_FALSE(DataRow(4)->DataCells(0)->IsMerging());
  EXPECT_EQ(DataRow(5)->DataCells(0)->MergedCellCount(), 1);
}

TEST_F(gwGridDataRowsTest, ARowSeparatorTurnsMergingOff) {
  FillRows(View, {{"Chile", 1}, {"Chile", 1}, {"Chile", 2}});
  View->Columns(0)->Options()->SetCellMerging(true);
  Process();
  ASSERT_TRUE(DataRow(0)->DataCells(0)->IsMerging());
  View->OptionsView()->SetRowSeparatorWidth(1);
  Process();
  for (Integer P = 0; P < 3; ++P) {
    EXPECT_FALSE(DataRow(P)->DataCells(0)->IsMerging());
    EXPECT_FALSE(DataRow(P)->DataCells(0)->IsMerged());
    EXPECT_EQ(DataRow(P)->DataCells(0)->Bounds(), DataRow(P)->DataCells(0)->OwnBounds());
  }
}

TEST_F(gwGridDataRowsTest, MergedCellsLetGoWhenTheirRowsGo) {
  FillRows(View, {{"Chile", 1}, {"Chile", 1}, {"Chile", 2}});
  View->Columns(0)->Options()->SetCellMerging(true);
  Process();
  ASSERT_TRUE(DataRow(0)->DataCells(0)->IsMerging());
  // Scrolling by a row keeps the view infos: the merges are made again.
  View->SetTopRecordIndex(1);
  Process();
  ASSERT_NE(DataRow(0), nullptr);
  EXPECT_EQ(DataRow(0)->DataCells(0)->MergedCellCount(), 1);
  View->DataController()->SetStoredRecordCount(1);
  Process();
  delete View->Columns(0);
  Process();
}

// Whether cells are joined follows the shown columns' option whichever way
// it changes, with the rows kept or laid out anew.
TEST_F(gwGridDataRowsTest, CellsJoinAndLetGoAsTheMergingOptionComesAndGoes) {
  FillRows(View, {{"Chile", 1}, {"Chile", 1}, {"Chile", 2}, {"France", 2}});
  struct TStep {
    const char* Name;
    std::function<void()> Change;
    Integer JoinedBelowFirst; // cells of the first column joined to the top one
  };
  TgwGridColumn* Country = View->Columns(0);
  const TStep Steps[] = {
      {"plain", [] {}, 0},
      {"merging on", [&] { Country->Options()->SetCellMerging(true); }, 2},
      {"scrolled by a row", [&] { View->SetTopRecordIndex(1); }, 1},
      {"merging off", [&] { Country->Options()->SetCellMerging(false); }, 0},
      {"scrolled back", [&] { View->SetTopRecordIndex(0); }, 0},
      {"merging on again", [&] { Country->Options()->SetCellMerging(true); }, 2},
      {"column hidden", [&] { Country->SetVisible(false); }, 0},
      {"column shown", [&] { Country->SetVisible(true); }, 2},
      {"a row separator", [&] { View->OptionsView()->SetRowSeparatorWidth(1); }, 0},
  };
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.Name);
    Step.Change();
    Process();
    TgwGridDataRowViewInfo* First = DataRow(0);
    ASSERT_NE(First, nullptr);
    if (!Country->Visible()) {
      for (Integer P = 0; P < 3; ++P)
        for (Integer C = 0; C < DataRow(P)->CellCount(); ++C) {
          EXPECT_FALSE(DataRow(P)->DataCells(C)->IsMerging());
          EXPECT_FALSE(DataRow(P)->DataCells(C)->IsMerged());
        }
      continue;
    }
    TgwGridDataCellViewInfo* Cell = First->DataCells(0);
    EXPECT_EQ(Cell->IsMerging() ? Cell->MergedCellCount() : 0, Step.JoinedBelowFirst);
    for (Integer P = 1; P < 3; ++P) {
      TgwGridDataCellViewInfo* Below = DataRow(P)->DataCells(0);
      EXPECT_EQ(Below->IsMerged(), P <= Step.JoinedBelowFirst);
      EXPECT_EQ(Below->Bounds(), Below->OwnBounds());
    }
    if (Step.JoinedBelowFirst == 0) {
      EXPECT_EQ(Cell->Bounds(), Cell->OwnBounds());
    }
  }
}

// Runs its task once, from the focus move a press on a row makes.
struct TFocusMoveHandler {
  std::function<void()> Task;
  void FocusedRecordChanged(TgwCustomGridTableView*, TgwCustomGridRecord*, TgwCustomGridRecord*,
                            bool) {
    if (Task) std::exchange(Task, nullptr)();
  }
};

// The focus move of a press on a data cell may lay the view out again (the
// cell goes with its row) or free the view with its data and site: the rest
// of the press touches none of them.
TEST_F(gwGridDataRowsTest, ACellWhoseRowsPressLaysTheViewOutAgainOrFreesItIsLeftAlone) {
  struct TCase {
    const char* Name;
    std::function<void()> Task;
  };
  const TCase Cases[] = {
      {"a row inserted above", [this] { View->DataController()->InsertRecord(0); }},
      {"the view freed", [this] { delete std::exchange(View, nullptr); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    View->DataController()->FocusRow(0);
    // Not a double click with the last case's press.
    Headless::Advance(1000);
    Process();
    TFocusMoveHandler Handler;
    Handler.Task = Case.Task;
    View->SetOnFocusedRecordChanged(
        TgwGridFocusedRecordChangedEvent(&Handler, &TFocusMoveHandler::FocusedRecordChanged));
    TgwGridTableDataCellViewInfo* Cell = DataRow(3)->DataCells(1);
    TWeakRef<TObject> Pressed(Cell);
    const TRect Bounds = Cell->Bounds();
    const TPoint P = At(View->Site(), Bounds.Left + 10, Bounds.Top + 3);
    Headless::Click(P.X, P.Y);
    Process();
    // The press really took the cell away under itself.
    EXPECT_EQ(Pressed.Get(), nullptr);
    if (!View) {
      EXPECT_EQ(Grid->ViewCount(), 0);
      continue;
    }
    View->SetOnFocusedRecordChanged(nullptr);
    // The view goes on taking presses.
    Headless::Advance(1000);
    const TRect Next = DataRow(5)->DataCells(1)->Bounds();
    const TPoint Q = At(View->Site(), Next.Left + 10, Next.Top + 3);
    Headless::Click(Q.X, Q.Y);
    Process();
    EXPECT_EQ(View->DataController()->GetFocusedRowIndex(), 5);
  }
}

} // namespace
