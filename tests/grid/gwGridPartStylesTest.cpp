// The parts around the rows painted in their styles and background bitmaps,
// read off the shown site: the header (the view's style, a column's own over
// it), the footer and a group footer, the group-by box, the indicator and
// the group rows; the group-by box's and the footer's bitmaps fill what
// their items leave, also when set after the view was shown.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGeometry.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridPartStylesTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "Amount", "Integer")->SetCaption("Amount");
    AddColumn(View, "City", "String")->SetCaption("City");
    for (Integer C = 0; C < View->ColumnCount(); ++C)
      View->Columns(C)->SetWidth(150);
    FillRows(View, {{"Chile", 1, "Arica"}, {"France", 2, "Lyon"}, {"Chile", 3, "Talca"}});
    TgwDataSummary* Summary = View->DataController()->Summary();
    Summary->FooterSummaryItems()->AddItem(View->Columns(1), spFooter, skSum);
    Summary->DefaultGroupSummaryItems()->AddItem(View->Columns(1), spFooter, skSum);
    View->OptionsView()->SetFooter(true);
    View->OptionsView()->SetIndicator(true);
    View->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
    Form->SetBounds(0, 0, 560, 420);
    Grid->SetBounds(0, 0, 520, 380);
    Form->Show();
    Process();
  }
  TgwStyle* ColorStyle(TColor Color) {
    auto* Style = new TgwStyle(Form);
    Style->SetColor(Color);
    return Style;
  }
  // An 8 x 8 bitmap of one colour, freed with the fixture.
  TBitmap* SolidBitmap(TColor Color) {
    auto& Bitmap = Bitmaps.emplace_back(std::make_unique<TBitmap>(8, 8));
    Bitmap->Canvas()->Brush()->SetColor(Color);
    Bitmap->Canvas()->FillRect(TRect{0, 0, 8, 8});
    return Bitmap.get();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  COLORREF Pixel(Integer X, Integer Y) const {
    return Headless::ClientPixel(View->Site()->Handle(), X, Y);
  }
  // Inside a cell's frame, off its text.
  COLORREF InsideRight(const TRect& R) const { return Pixel(R.Right - 5, R.Bottom - 4); }

  TgwGridTableView* View = nullptr;
  std::vector<std::unique_ptr<TBitmap>> Bitmaps;
};

TEST_F(gwGridPartStylesTest, EachPartPaintsInItsStyle) {
  TgwGridTableViewStyles* Styles = View->Styles();
  Styles->SetHeader(ColorStyle(clLime));
  Styles->SetFooter(ColorStyle(clAqua));
  Styles->SetGroupByBox(ColorStyle(clYellow));
  Styles->SetIndicator(ColorStyle(clFuchsia));
  Styles->SetGroup(ColorStyle(clTeal));
  View->Columns(1)->Styles()->SetHeader(ColorStyle(clOlive));
  View->Columns(0)->SetGroupIndex(0);
  View->DataController()->ExpandAllGroups();
  Process();
  TgwGridHeaderViewInfo* Header = ViewInfo()->HeaderViewInfo();
  // Amount in its own style, the others in the view's.
  ASSERT_EQ(Header->Count(), 3);
  EXPECT_EQ(InsideRight(Header->Items(1)->Bounds()), ColorToRGB(clOlive));
  EXPECT_EQ(InsideRight(Header->Items(2)->Bounds()), ColorToRGB(clLime));
  TgwGridFooterViewInfo* Footer = ViewInfo()->FooterViewInfo();
  ASSERT_EQ(Footer->CellCount(), 1);
  EXPECT_EQ(InsideRight(Footer->Cells(0)->Bounds()), ColorToRGB(clAqua));
  TgwGridGroupByBoxViewInfo* Box = ViewInfo()->GroupByBoxViewInfo();
  EXPECT_EQ(InsideRight(Box->Bounds()), ColorToRGB(clYellow));
  TgwGridIndicatorViewInfo* Indicator = ViewInfo()->IndicatorViewInfo();
  EXPECT_EQ(InsideRight(Indicator->HeaderItem()->Bounds()), ColorToRGB(clFuchsia));
  // Chile's group row and its footer under its last row.
  TgwGridRowsViewInfo* Rows = ViewInfo()->RowsViewInfo();
  auto* Chile = dynamic_cast<TgwGridGroupRowViewInfo*>(Rows->Rows(0));
  ASSERT_NE(Chile, nullptr);
  EXPECT_EQ(InsideRight(Chile->GroupCellViewInfo()->Bounds()), ColorToRGB(clTeal));
  TgwGridRowFootersViewInfo* Footers = Rows->Rows(2)->FootersViewInfo();
  ASSERT_NE(Footers, nullptr);
  EXPECT_EQ(InsideRight(Footers->Items(0)->Cells(0)->Bounds()), ColorToRGB(clAqua));
}

TEST_F(gwGridPartStylesTest, APartsBitmapFillsWhatItsItemsLeave) {
  View->BackgroundBitmaps()->SetGroupByBox(SolidBitmap(clGreen));
  View->BackgroundBitmaps()->SetFooter(SolidBitmap(clBlue));
  Process();
  // The group-by box's empty part.
  EXPECT_EQ(InsideRight(ViewInfo()->GroupByBoxViewInfo()->Bounds()), ColorToRGB(clGreen));
  // The footer's backdrop left of its only cell, under the first column.
  TgwGridFooterViewInfo* Footer = ViewInfo()->FooterViewInfo();
  const TRect Cell = Footer->Cells(0)->Bounds();
  EXPECT_EQ(Pixel(Cell.Left - 20, Cell.Top + 3), ColorToRGB(clBlue));
}

// The header's bitmap lies under each column header's caption and under the
// indicator's item beside them; the indicator's under each row's image.
TEST_F(gwGridPartStylesTest, HeaderAndIndicatorBitmapsLieUnderTheirItems) {
  View->BackgroundBitmaps()->SetHeader(SolidBitmap(clRed));
  View->BackgroundBitmaps()->SetIndicator(SolidBitmap(clBlue));
  Process();
  TgwGridHeaderViewInfo* Header = ViewInfo()->HeaderViewInfo();
  ASSERT_EQ(Header->Count(), 3);
  for (Integer I = 0; I < Header->Count(); ++I)
    EXPECT_EQ(InsideRight(Header->Items(I)->Bounds()), ColorToRGB(clRed)) << I;
  TgwGridIndicatorViewInfo* Indicator = ViewInfo()->IndicatorViewInfo();
  const TRect Corner = Indicator->HeaderItem()->Bounds();
  EXPECT_EQ(Pixel(Corner.Left + Corner.Width() / 2, Corner.Top + 3), ColorToRGB(clRed));
  // The second row is not focused: no image over its middle.
  const TRect Cell = Indicator->RowItemBounds(View->ViewData()->RecordOfRow(1));
  ASSERT_FALSE(gwRectHasNoArea(Cell));
  EXPECT_EQ(Pixel((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2), ColorToRGB(clBlue));
}

} // namespace
