// The table view's footer on a shown form: one cell per footer summary
// under its column's header, further rows for further summaries of one
// column, no cell for a hidden column, the formatted sum, a summary text
// that raises (reported once per paint while the footer is painted), the
// indicator's item beside it, and columns freed while they are summarised.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridTableParts.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class gwGridFooterTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    FormatSettings = DefaultFormatSettings();
    LocaleInfo = TLocaleInfo();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "Amount", "Price"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'C' ? "String" : "Integer");
      Column->SetCaption(Name);
      Column->SetWidth(120);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 12; ++R)
      Rows.push_back({R % 2 ? "France" : "Chile", R == 0 ? 1234501 : R, 10 * R});
    FillRows(View, Rows);
    View->OptionsView()->SetFooter(true);
    View->OptionsView()->SetIndicator(true);
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 560, 420);
    Grid->SetBounds(10, 10, 500, 360);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridFooterViewInfo* Footer() const { return ViewInfo()->FooterViewInfo(); }
  TgwDataSummaryItems* FooterItems() const {
    return View->DataController()->Summary()->FooterSummaryItems();
  }
  TgwDataSummaryItem* AddSummary(Integer Column, TgwSummaryKind Kind, const char* Format = "") {
    TgwDataSummaryItem* Item =
        FooterItems()->AddItem(View->Columns(Column), spFooter, Kind, Format);
    Process();
    return Item;
  }
  Integer FontHeight() const {
    TgwViewParams Params;
    View->Styles()->GetContentParams(nullptr, nullptr, Params);
    return gwFontTextHeight(Params.Font);
  }
  TRect HeaderBoundsOf(Integer Column) const {
    return ViewInfo()->HeaderViewInfo()->ItemOfColumn(View->Columns(Column))->Bounds();
  }

  TSavedLocale SavedLocale;
  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridFooterTest, TheFooterStandsUnderTheRowsWithACellUnderEachSummarisedColumn) {
  AddSummary(1, skSum);
  AddSummary(2, skMax);
  ASSERT_EQ(Footer()->CellCount(), 2);
  TgwLookAndFeelPainterClass Painter = View->LookAndFeelPainter();
  TRect Client;
  ViewInfo()->GetClientBounds(Client);
  EXPECT_EQ(Footer()->Bounds().Top, Client.Bottom);
  EXPECT_EQ(Footer()->Bounds().Bottom, ViewInfo()->ClientBounds().Bottom);
  EXPECT_EQ(Footer()->Bounds().Left, Client.Left);
  EXPECT_EQ(Footer()->Bounds().Width(), ViewInfo()->DataAreaWidth());
  // Height: the frame, one row of cells and the separator.
  TgwViewParams Params;
  View->Styles()->GetContentParams(nullptr, nullptr, Params);
  const Integer RowHeight = gwFontTextHeight(Params.Font) + 4 +
                            2 * Painter->FooterCellFrameWidth() + 2 * Painter->FooterCellSpacing();
  EXPECT_EQ(Footer()->CellRowHeight(), RowHeight);
  const TgwBorders Sides = Painter->FooterBorderSides();
  const Integer Frame = Painter->FooterFrameWidth();
  EXPECT_EQ(Footer()->PartHeight(), (Sides.Contains(bTop) ? Frame : 0) + RowHeight +
                                        (Sides.Contains(bBottom) ? Frame : 0) +
                                        Painter->FooterSeparatorWidth());
  // Each cell under its column, inset by the cell spacing.
  const Integer Spacing = Painter->FooterCellSpacing();
  for (Integer I = 0; I < 2; ++I) {
    TgwGridFooterCellViewInfo* Cell = Footer()->Cells(I);
    const TRect Header = HeaderBoundsOf(I + 1);
    EXPECT_EQ(Cell->Column(), View->Columns(I + 1));
    EXPECT_EQ(Cell->Bounds().Left, Header.Left + Spacing) << I;
    EXPECT_EQ(Cell->Bounds().Height(), RowHeight - 2 * Spacing) << I;
  }
  // The indicator's item stands beside the footer.
  const TRect& Indicator = ViewInfo()->IndicatorViewInfo()->Bounds();
  EXPECT_EQ(Indicator.Bottom, Footer()->Bounds().Bottom);
  ASSERT_NE(ViewInfo()->IndicatorViewInfo()->FooterItem(), nullptr);
  EXPECT_EQ(ViewInfo()->IndicatorViewInfo()->FooterItem()->Bounds(),
            (TRect{Indicator.Left, Footer()->Bounds().Top, Indicator.Right, Indicator.Bottom}));
}

// A cell answers with its column and summary; a column's area beside its
// cells with the column alone; the footer's own edge with the footer.
TEST_F(gwGridFooterTest, HitTestsTellTheColumnAndTheSummaryUnderThePoint) {
  TgwDataSummaryItem* Sum = AddSummary(1, skSum);
  TgwDataSummaryItem* Count = AddSummary(1, skCount);
  AddSummary(2, skMax);
  View->OptionsView()->SetFooterMultiSummaries(true);
  Process();
  ASSERT_EQ(Footer()->CellRowCount(), 2);
  const TRect First = Footer()->CellOf(View->Columns(1), 0)->Bounds();
  const TRect Second = Footer()->CellOf(View->Columns(1), 1)->Bounds();
  const Integer Top = First.Top + 2, Below = Second.Top + 2;
  auto Middle = [&](Integer Column) {
    return (HeaderBoundsOf(Column).Left + HeaderBoundsOf(Column).Right) / 2;
  };
  struct TCase {
    const char* Where;
    TPoint P;
    Integer Code, Column;
    TgwDataSummaryItem* Item;
  };
  const TCase Cases[] = {
      {"the sum's cell", {Middle(1), Top}, 206, 1, Sum},
      {"the count's cell below it", {Middle(1), Below}, 206, 1, Count},
      {"a column without summaries", {Middle(0), Top}, 206, 0, nullptr},
      {"under the max, in the second row", {Middle(2), Below}, 206, 2, nullptr},
      {"the footer's top edge", {Middle(1), Footer()->Bounds().Top}, 205, -1, nullptr},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Where);
    TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAtPoint(Case.P);
    ASSERT_NE(Hit, nullptr);
    EXPECT_EQ(Hit->HitTestCode(), Case.Code);
    if (Case.Column < 0) continue;
    auto* CellHit = dynamic_cast<TgwGridFooterCellHitTest*>(Hit);
    ASSERT_NE(CellHit, nullptr);
    EXPECT_EQ(CellHit->Column(), View->Columns(Case.Column));
    EXPECT_EQ(CellHit->SummaryItem(), Case.Item);
  }
}

TEST_F(gwGridFooterTest, TwoSummariesOfAColumnShareACellUnlessMultiSummariesAreOn) {
  AddSummary(1, skSum);
  AddSummary(1, skCount);
  AddSummary(2, skMax);
  const Integer Single = Footer()->PartHeight();
  EXPECT_EQ(Footer()->CellCount(), 2);
  EXPECT_EQ(Footer()->CellRowCount(), 1);
  View->OptionsView()->SetFooterMultiSummaries(true);
  Process();
  ASSERT_EQ(Footer()->CellCount(), 3);
  EXPECT_EQ(Footer()->CellRowCount(), 2);
  EXPECT_EQ(Footer()->PartHeight(), Single + Footer()->CellRowHeight());
  TgwGridFooterCellViewInfo* Sum = Footer()->CellOf(View->Columns(1), 0);
  TgwGridFooterCellViewInfo* Count = Footer()->CellOf(View->Columns(1), 1);
  TgwGridFooterCellViewInfo* Max = Footer()->CellOf(View->Columns(2), 0);
  ASSERT_TRUE(Sum && Count && Max);
  EXPECT_EQ(Count->Bounds().Top - Sum->Bounds().Top, Footer()->CellRowHeight());
  // The other column keeps one row's height, in the first row.
  EXPECT_EQ(Max->Bounds().Top, Sum->Bounds().Top);
  EXPECT_EQ(Max->Bounds().Height(), Sum->Bounds().Height());
  EXPECT_EQ(Footer()->CellOf(View->Columns(2), 1), nullptr);
  EXPECT_EQ(Count->Text(), "12");
}

TEST_F(gwGridFooterTest, ASummaryOfAHiddenColumnTakesNoCell) {
  AddSummary(1, skSum);
  AddSummary(2, skSum);
  View->Columns(1)->SetVisible(false);
  Process();
  ASSERT_EQ(Footer()->CellCount(), 1);
  EXPECT_EQ(Footer()->Cells(0)->Column(), View->Columns(2));
  EXPECT_EQ(Footer()->Cells(0)->Bounds().Left,
            HeaderBoundsOf(2).Left + View->LookAndFeelPainter()->FooterCellSpacing());
}

TEST_F(gwGridFooterTest, ASumFormattedWithThousandsShowsUnderItsColumn) {
  AddSummary(1, skSum, "0,");
  ASSERT_EQ(Footer()->CellCount(), 1);
  // 1,234,501 + 1 + 2 + ... + 11.
  EXPECT_EQ(Footer()->Cells(0)->Text(), "1,234,567");
  // Its letters are painted inside the cell, on the footer's colour.
  const TRect Cell = Footer()->Cells(0)->Bounds();
  const COLORREF Paper = ColorToRGB(View->LookAndFeelPainter()->FooterColor());
  Integer Letters = 0;
  for (Integer Y = Cell.Top + 2; Y < Cell.Bottom - 2; ++Y)
    for (Integer X = Cell.Left + 2; X < Cell.Right - 2; ++X)
      if (Headless::ClientPixel(View->Site()->Handle(), X, Y) != Paper) ++Letters;
  EXPECT_GT(Letters, 20);
}

TEST_F(gwGridFooterTest, FooterAutoHeightWrapsALongTextOntoMoreLinesOfASingleRowFooter) {
  View->Columns(1)->SetWidth(60);
  AddSummary(1, skSum, "'the sum of every amount is' 0");
  const Integer OneLine = Footer()->CellRowHeight();
  EXPECT_FALSE(Footer()->Cells(0)->MultiLine());
  View->OptionsView()->SetFooterAutoHeight(true);
  Process();
  EXPECT_TRUE(Footer()->Cells(0)->MultiLine());
  EXPECT_GE(Footer()->CellRowHeight(), OneLine + 2 * FontHeight());
  EXPECT_EQ(Footer()->Cells(0)->Bounds().Height(),
            Footer()->CellRowHeight() - 2 * View->LookAndFeelPainter()->FooterCellSpacing());
  // A footer of two rows keeps its cells on one line.
  AddSummary(1, skCount);
  View->OptionsView()->SetFooterMultiSummaries(true);
  Process();
  ASSERT_EQ(Footer()->CellRowCount(), 2);
  EXPECT_FALSE(Footer()->Cells(0)->MultiLine());
  EXPECT_EQ(Footer()->CellRowHeight(), OneLine);
}

// A summary text that fails, and the application's handler.
struct TFooterTextEvents {
  Integer Raised = 0;
  std::vector<String> Reported;
  void GetText(TgwDataSummaryItem*, const Variant&, bool, String&) {
    ++Raised;
    throw Exception("no text");
  }
  void Handle(TObject*, const Exception& E) { Reported.push_back(E.Message()); }
};

TEST_F(gwGridFooterTest, ASummaryTextThatRaisesGoesToTheApplicationOncePerPaint) {
  TgwDataSummaryItem* Item = AddSummary(1, skSum);
  AddSummary(2, skSum, "0");
  TFooterTextEvents Events;
  Item->SetOnGetText(TgwDataSummaryItemGetTextEvent(&Events, &TFooterTextEvents::GetText));
  Application->SetOnException(TExceptionEvent(&Events, &TFooterTextEvents::Handle));
  View->PostSizeChange(false, false);
  Process();
  EXPECT_GE(Events.Raised, 1);
  ASSERT_EQ(Events.Reported.size(), 1u);
  EXPECT_EQ(Events.Reported[0], "no text");
  // The other cell has its text, the failing one none, and the footer's
  // frame is painted (its colour in the failing cell).
  EXPECT_TRUE(Footer()->Cells(0)->Text().empty());
  EXPECT_EQ(Footer()->Cells(1)->Text(), "660");
  const TRect Cell = Footer()->Cells(0)->Bounds();
  EXPECT_EQ(Headless::ClientPixel(View->Site()->Handle(), Cell.Left + 4, Cell.Top + 3),
            COLORREF(ColorToRGB(View->LookAndFeelPainter()->FooterColor())));
  // A repaint without a new layout reports it again.
  View->Site()->Invalidate();
  Process();
  Application->SetOnException(TExceptionEvent());
  EXPECT_EQ(Events.Reported.size(), 2u);
}

TEST_F(gwGridFooterTest, ColumnsFreedWhileSummarisedTakeTheirCellsWithThem) {
  AddSummary(1, skSum);
  AddSummary(2, skSum, "0");
  ASSERT_EQ(Footer()->CellCount(), 2);
  const TRect Cell = Footer()->Cells(0)->Bounds();
  View->LockUpdate();
  delete View->Columns(1);
  // Inside the bracket the layout waits: the footer still answers.
  ViewInfo()->HitTestAtPoint({Cell.Left + 3, Cell.Top + 2});
  View->UnlockUpdate();
  Process();
  ASSERT_EQ(Footer()->CellCount(), 1);
  EXPECT_EQ(Footer()->Cells(0)->Column(), View->Columns(1));
  EXPECT_EQ(Footer()->Cells(0)->Text(), "660");
}

} // namespace
