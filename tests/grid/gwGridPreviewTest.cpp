// The preview of a data row on a shown form: the preview column's text over
// the row's width under (or above) the cells, its lines of text and grid
// lines, its indents, a preview of no lines, the auto height that follows
// the text, the real mouse on it, and cell merging turned off while it shows.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "grid/gwGridRows.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridPreviewTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "Amount", "Integer")->SetCaption("Amount");
    Notes = AddColumn(View, "Notes", "String");
    for (Integer C = 0; C < View->ColumnCount(); ++C)
      View->Columns(C)->SetWidth(140);
    const std::string Long(60, 'w');
    FillRows(View, {{"Chile", 1, "short"},
                    {"Chile", 2, (Long + " " + Long + " " + Long + " " + Long).c_str()},
                    {"France", 3, "x"}});
    View->OptionsView()->SetGroupByBox(false);
    View->OptionsView()->SetGridLineColor(clRed);
    View->Preview()->SetColumn(Notes);
    View->Preview()->SetVisible(true);
    Form->SetBounds(0, 0, 600, 560);
    Grid->SetBounds(0, 0, 560, 520);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridDataRowViewInfo* DataRow(Integer Position) const {
    return dynamic_cast<TgwGridDataRowViewInfo*>(ViewInfo()->RowsViewInfo()->Rows(Position));
  }
  Integer LineHeight() {
    TgwViewParams Params;
    View->Styles()->GetPreviewParams(nullptr, Notes, Params);
    return gwFontTextHeight(Params.Font);
  }
  COLORREF Pixel(Integer X, Integer Y) const {
    return Headless::ClientPixel(View->Site()->Handle(), X, Y);
  }
  std::vector<TRect> GridLinesOf(TgwGridDataRowViewInfo* Row) {
    std::vector<TRect> Lines;
    Row->AddCellGridLines(Lines);
    return Lines;
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* Notes = nullptr;
};

TEST_F(gwGridPreviewTest, ThePreviewStandsUnderTheCellsWithItsLinesOfTextAndGridLines) {
  View->Preview()->SetAutoHeight(false);
  View->Preview()->SetMaxLineCount(2);
  Process();
  // The preview column is no column of the header.
  EXPECT_EQ(View->VisibleItemCount(), 2);
  TgwGridDataRowViewInfo* Row = DataRow(0);
  ASSERT_NE(Row, nullptr);
  TgwGridPreviewCellViewInfo* Preview = Row->PreviewViewInfo();
  ASSERT_NE(Preview, nullptr);
  const Integer Height = 2 * LineHeight() + 4 + 1;
  const Integer DataHeight = ViewInfo()->RowsViewInfo()->DataRowHeight();
  EXPECT_EQ(Row->PreviewHeight(), Height);
  EXPECT_EQ(Row->Height(), DataHeight + Height);
  EXPECT_EQ(Row->CellsHeight(), DataHeight);
  // Under the cells, over the row's width less the right grid line.
  const TRect& Bounds = Preview->Bounds();
  EXPECT_EQ(Bounds.Top, Row->Bounds().Top + DataHeight);
  EXPECT_EQ(Bounds.Bottom, Row->Bounds().Bottom - 1);
  EXPECT_EQ(Bounds.Left, Row->CellsLeft());
  EXPECT_EQ(Bounds.Right, Row->CellsLeft() + Row->CellsWidth() - 1);
  EXPECT_EQ(Row->DataCells(0)->Bounds().Bottom, Row->Bounds().Top + DataHeight - 1);
  // Red grid lines under the cells and under the preview; none between
  // the cells' columns inside the preview.
  const Integer X = Row->DataCells(1)->Bounds().Left + 10;
  EXPECT_EQ(Pixel(X, Bounds.Top - 1), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(X, Bounds.Bottom), RGB(255, 0, 0));
  EXPECT_NE(Pixel(Row->DataCells(0)->Bounds().Right, Bounds.Top + 3), RGB(255, 0, 0));
  // Its text "short" starts at the left indent.
  const COLORREF Back = Pixel(Bounds.Left + 2, Bounds.Top + 2);
  Integer FirstInk = Bounds.Right;
  for (Integer Y = Bounds.Top; Y < Bounds.Bottom; ++Y)
    for (Integer Ink = Bounds.Left; Ink < Bounds.Right; ++Ink)
      if (Pixel(Ink, Y) != Back) {
        FirstInk = std::min(FirstInk, Ink);
        break;
      }
  EXPECT_GE(FirstInk, Bounds.Left + View->Preview()->LeftIndent());
  EXPECT_LT(FirstInk, Bounds.Left + View->Preview()->LeftIndent() + 8);
  // The real mouse over it finds the preview.
  TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAtPoint({Bounds.Left + 30, Bounds.Top + 3});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 231);

  // Placed at the top, the cells come under it.
  View->Preview()->SetPlace(ppTop);
  Process();
  Row = DataRow(0);
  EXPECT_EQ(Row->PreviewViewInfo()->Bounds().Top, Row->Bounds().Top);
  EXPECT_EQ(Row->DataCells(0)->Bounds().Top, Row->Bounds().Top + Height);
  EXPECT_EQ(Pixel(X, Row->Bounds().Top + Height - 1), RGB(255, 0, 0));
}

TEST_F(gwGridPreviewTest, APreviewOfNoLinesIsNoHighAndAddsNoGridLine) {
  View->Preview()->SetVisible(false);
  Process();
  const Integer Plain = DataRow(0)->Height();
  const std::vector<TRect> PlainLines = GridLinesOf(DataRow(0));
  View->Preview()->SetVisible(true);
  View->Preview()->SetAutoHeight(false);
  View->Preview()->SetMaxLineCount(0);
  Process();
  TgwGridDataRowViewInfo* Row = DataRow(0);
  ASSERT_NE(Row->PreviewViewInfo(), nullptr);
  EXPECT_EQ(Row->PreviewHeight(), 0);
  EXPECT_EQ(Row->Height(), Plain);
  EXPECT_EQ(GridLinesOf(Row), PlainLines);
}

TEST_F(gwGridPreviewTest, AnAutoHeightPreviewTakesAsManyLinesAsItsTextNeeds) {
  TgwGridDataRowViewInfo* Short = DataRow(0);
  TgwGridDataRowViewInfo* Long = DataRow(1);
  // One line for the short text; the long one wraps onto four or more.
  EXPECT_GT(Short->PreviewHeight(), LineHeight());
  EXPECT_LT(Short->PreviewHeight(), 2 * LineHeight());
  EXPECT_GE(Long->PreviewHeight(), 4 * LineHeight());
  EXPECT_EQ(Long->Height(), ViewInfo()->RowsViewInfo()->DataRowHeight() + Long->PreviewHeight());
  EXPECT_EQ(Long->Bounds().Top, Short->Bounds().Bottom);
  EXPECT_EQ(DataRow(2)->Bounds().Top, Long->Bounds().Bottom);
}

TEST_F(gwGridPreviewTest, EqualValuesDoNotMergeWhileThePreviewShows) {
  View->Columns(0)->Options()->SetCellMerging(true);
  Process();
  EXPECT_FALSE(DataRow(0)->DataCells(0)->IsMerging());
  View->Preview()->SetVisible(false);
  Process();
  EXPECT_TRUE(DataRow(0)->DataCells(0)->IsMerging());
}

} // namespace
