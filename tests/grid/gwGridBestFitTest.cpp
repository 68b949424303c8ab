// Column widths given by the user on a shown table view: a double click on
// a header's sizing edge fits the column to whatever shows under it (cells,
// caption, footer, group footers, summaries aligned under it), and a width
// forced under automatic width keeps the column and those left of it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataSummary.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridBestFitTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "City", "Amount"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'A' ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(120);
    }
    FillRows(View, {{"Chile", "Arica", 10}, {"France", "Lyon", 7}, {"Chile", "Talca", 20}});
    View->SetOnColumnSizeChanged(TgwGridColumnEvent(this, &gwGridBestFitTest::SizeChanged));
    Form->SetBounds(0, 0, 600, 400);
    Grid->SetBounds(0, 0, 560, 360);
    Form->Show();
    Process();
  }
  void SizeChanged(TgwGridTableView*, TgwGridColumn* Column) {
    SizeEvents.push_back(Column->Caption());
  }
  TgwGridTableViewInfo* Info() const { return View->TableViewInfo(); }
  TgwGridColumn* Amount() const { return View->Columns(2); }
  TRect HeaderOf(TgwGridColumn* Column) const {
    return Info()->HeaderViewInfo()->ItemOfColumn(Column)->Bounds();
  }
  // Without the border a header takes over from its neighbour.
  Integer HeaderWidthOf(TgwGridColumn* Column) const {
    return Info()->HeaderViewInfo()->ItemOfColumn(Column)->HeaderWidth();
  }
  TPoint ToScreen(const TPoint& P) const { return View->Site()->ClientToScreen(P); }
  void DoubleClickSizingEdgeOf(TgwGridColumn* Column) {
    const TRect Header = HeaderOf(Column);
    const TPoint P = ToScreen({Header.Right - 1, (Header.Top + Header.Bottom) / 2});
    Headless::MoveMouse(P.X, P.Y);
    Process();
    Headless::DoubleClick(P.X, P.Y);
    Process();
  }
  // Whether the cell shows its whole text.
  static bool ShowsWholeText(TgwCustomGridCellViewInfo* Cell) {
    TRect Text;
    Cell->TextBounds(Text);
    return Cell->TextWidth() <= Text.Width();
  }
  TgwGridGroupRowViewInfo* FirstGroupRow() const {
    return dynamic_cast<TgwGridGroupRowViewInfo*>(Info()->RowsViewInfo()->Rows(0));
  }
  // The first group footer cell of the column in the shown rows.
  TgwGridFooterCellViewInfo* GroupFooterCellOf(TgwGridColumn* Column) const {
    TgwGridRowsViewInfo* Rows = Info()->RowsViewInfo();
    for (Integer I = 0; I < Rows->Count(); ++I)
      if (TgwGridRowFootersViewInfo* Footers = Rows->Rows(I)->FootersViewInfo())
        if (TgwGridFooterCellViewInfo* Cell = Footers->Items(0)->CellOf(Column, 0)) return Cell;
    return nullptr;
  }

  TgwGridTableView* View = nullptr;
  std::vector<std::string> SizeEvents;
};

// Each case makes one thing under the Amount column wider than its values;
// the double click widens the column until that thing shows whole, once.
enum class TWidest { Caption, Footer, GroupFooter, AlignedGroupSummary };

class gwGridBestFitWidestTest : public gwGridBestFitTest,
                                public testing::WithParamInterface<TWidest> {
protected:
  void Arrange() {
    TgwDataSummary* Summary = View->DataController()->Summary();
    const char* Long = "'every amount in the table adds up to' 0";
    switch (GetParam()) {
    case TWidest::Caption:
      Amount()->SetCaption("The amount invested by the race this turn");
      break;
    case TWidest::Footer:
      View->OptionsView()->SetFooter(true);
      Summary->FooterSummaryItems()->AddItem(Amount(), spFooter, skSum, Long);
      break;
    case TWidest::GroupFooter:
      View->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
      Summary->DefaultGroupSummaryItems()->AddItem(Amount(), spFooter, skSum, Long);
      break;
    case TWidest::AlignedGroupSummary:
      View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
      Summary->DefaultGroupSummaryItems()->AddItem(Amount(), spGroup, skSum, Long);
      break;
    }
  }
  TgwCustomGridCellViewInfo* WidestCell() const {
    switch (GetParam()) {
    case TWidest::Caption:
      return Info()->HeaderViewInfo()->ItemOfColumn(Amount());
    case TWidest::Footer:
      return Info()->FooterViewInfo()->CellOf(Amount(), 0);
    case TWidest::GroupFooter:
      return GroupFooterCellOf(Amount());
    case TWidest::AlignedGroupSummary:
      return FirstGroupRow() && FirstGroupRow()->SummaryCellCount() > 0
                 ? FirstGroupRow()->SummaryCells(0)
                 : nullptr;
    }
    return nullptr;
  }
};

TEST_P(gwGridBestFitWidestTest, ADoubleClickOnTheSizingEdgeFitsWhatShowsUnderTheColumn) {
  Arrange();
  View->Columns(0)->SetGroupIndex(0);
  View->DataController()->ExpandAllGroups();
  Amount()->SetWidth(60);
  Process();
  ASSERT_NE(WidestCell(), nullptr);
  ASSERT_FALSE(ShowsWholeText(WidestCell()));
  DoubleClickSizingEdgeOf(Amount());
  ASSERT_NE(WidestCell(), nullptr);
  EXPECT_TRUE(ShowsWholeText(WidestCell())) << Amount()->Width();
  EXPECT_EQ(SizeEvents, std::vector<std::string>{Amount()->Caption()});
  // Fitted again, it stays.
  const Integer Fitted = Amount()->Width();
  Amount()->ApplyBestFit(false);
  Process();
  EXPECT_EQ(Amount()->Width(), Fitted);
}

INSTANTIATE_TEST_SUITE_P(Widest, gwGridBestFitWidestTest,
                         testing::Values(TWidest::Caption, TWidest::Footer, TWidest::GroupFooter,
                                         TWidest::AlignedGroupSummary));

// A column the user may not size ignores the double click; the program's
// best fit still applies.
TEST_F(gwGridBestFitTest, BestFitByTheUserNeedsAColumnThatMaySize) {
  Amount()->SetCaption("The amount invested by the race this turn");
  Amount()->SetWidth(60);
  View->OptionsCustomize()->SetColumnHorzSizing(false);
  Process();
  Amount()->ApplyBestFit(true);
  Process();
  EXPECT_EQ(Amount()->Width(), 60);
  Amount()->ApplyBestFit(false);
  Process();
  EXPECT_GT(Amount()->Width(), 60);
  EXPECT_TRUE(SizeEvents.empty());
}

// Under automatic width a sized column takes the width it was dragged to,
// those left of it keep theirs and those right of it share the rest; the
// shown widths then are the columns' widths.
TEST_F(gwGridBestFitTest, ASizingDragUnderAutomaticWidthKeepsTheColumnsLeftOfTheEdge) {
  View->OptionsView()->SetColumnAutoWidth(true);
  Process();
  TRect Client;
  Info()->GetClientBounds(Client);
  std::vector<Integer> Before;
  for (Integer I = 0; I < 3; ++I)
    Before.push_back(HeaderWidthOf(View->Columns(I)));
  ASSERT_EQ(Before[0] + Before[1] + Before[2], Client.Width());
  const TRect City = HeaderOf(View->Columns(1));
  const Integer Y = (City.Top + City.Bottom) / 2;
  const TPoint From = ToScreen({City.Right - 1, Y});
  const TPoint To = ToScreen({City.Right + 29, Y});
  Headless::MoveMouse(From.X, From.Y);
  Process();
  Headless::PressMouse();
  Process();
  Headless::MoveMouse(From.X + 6, From.Y);
  Process();
  Headless::MoveMouse(To.X, To.Y);
  Process();
  Headless::ReleaseMouse();
  Headless::Advance(1000);
  Process();
  EXPECT_EQ(HeaderWidthOf(View->Columns(0)), Before[0]);
  EXPECT_EQ(HeaderWidthOf(View->Columns(1)), Before[1] + 30);
  EXPECT_EQ(HeaderWidthOf(View->Columns(2)), Before[2] - 30);
  for (Integer I = 0; I < 3; ++I)
    EXPECT_EQ(View->Columns(I)->Width(), HeaderWidthOf(View->Columns(I))) << I;
  EXPECT_EQ(SizeEvents, std::vector<std::string>{"City"});
}

} // namespace
