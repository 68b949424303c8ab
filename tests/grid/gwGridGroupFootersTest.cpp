// Group footers on a shown form: the footer of a group under its last row,
// with the group's footer summaries under their columns, indented as the
// group's level; the innermost footer first when several groups end on one
// row; the modes that show them (a collapsed group keeps its footer only
// while they are always visible); a grouping column that turns its footers
// off; several summaries of a column; and columns going while they show.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class gwGridGroupFootersTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    FormatSettings = DefaultFormatSettings();
    LocaleInfo = TLocaleInfo();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "City", "String")->SetCaption("City");
    Amount = AddColumn(View, "Amount", "Integer");
    Amount->SetCaption("Amount");
    AddColumn(View, "Price", "Integer")->SetCaption("Price");
    for (Integer C = 0; C < View->ColumnCount(); ++C)
      View->Columns(C)->SetWidth(110);
    // Chile: Arica 1000 + 2000, Talca 4000; France: Lyon 700 and an empty amount.
    FillRows(View, {{"Chile", "Arica", 1000, 1},
                    {"France", "Lyon", 700, 2},
                    {"Chile", "Talca", 4000, 3},
                    {"France", "Lyon", Null(), 4},
                    {"Chile", "Arica", 2000, 5}});
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 700, 560);
    Grid->SetBounds(0, 0, 680, 520);
    Form->Show();
    Process();
  }
  TgwDataGroupSummaryItems* GroupItems() const {
    return View->DataController()->Summary()->DefaultGroupSummaryItems();
  }
  TgwDataSummaryItem* AddFooterSummary(Integer Column, TgwSummaryKind Kind) {
    return GroupItems()->AddItem(View->Columns(Column), spFooter, Kind, "0,");
  }
  void Group(std::initializer_list<Integer> Columns, TgwGridGroupFootersMode Mode) {
    View->OptionsView()->SetGroupFooters(Mode);
    Integer Index = 0;
    for (Integer Column : Columns)
      View->Columns(Column)->SetGroupIndex(Index++);
    View->DataController()->ExpandAllGroups();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridRowsViewInfo* Rows() const { return ViewInfo()->RowsViewInfo(); }
  TgwCustomGridRowViewInfo* Row(Integer Position) const { return Rows()->Rows(Position); }
  TgwGridRowFootersViewInfo* Footers(Integer Position) const {
    return Row(Position)->FootersViewInfo();
  }
  // "level:text of Amount" for every footer under the row, in order.
  std::vector<std::string> FooterTexts(Integer Position) const {
    std::vector<std::string> Texts;
    TgwGridRowFootersViewInfo* Shown = Footers(Position);
    for (Integer I = 0; Shown && I < Shown->Count(); ++I) {
      TgwGridRowFooterViewInfo* Footer = Shown->Items(I);
      TgwGridFooterCellViewInfo* Cell = Footer->CellOf(Amount, 0);
      Texts.push_back(std::to_string(Footer->GroupLevel()) + ":" +
                      (Cell ? std::string(Cell->Text()) : "-"));
    }
    return Texts;
  }
  TRect HeaderBoundsOf(Integer Column) const {
    return ViewInfo()->HeaderViewInfo()->ItemOfColumn(View->Columns(Column))->Bounds();
  }

  TSavedLocale SavedLocale;
  TgwGridTableView* View = nullptr;
  TgwGridColumn* Amount = nullptr;
};

TEST_F(gwGridGroupFootersTest, AGroupsFooterStandsUnderItsLastRowWithTheSumUnderItsColumn) {
  AddFooterSummary(2, skSum);
  Group({0}, gfVisibleWhenExpanded);
  // Chile, its three rows, France, its two rows.
  ASSERT_GE(Rows()->PlacedCount(), 7);
  for (Integer Position : {0, 1, 2, 4, 5})
    EXPECT_EQ(Footers(Position), nullptr) << Position;
  EXPECT_EQ(FooterTexts(3), (std::vector<std::string>{"0:7,000"}));
  EXPECT_EQ(FooterTexts(6), (std::vector<std::string>{"0:700"}));

  TgwCustomGridRowViewInfo* Last = Row(3);
  TgwGridRowFooterViewInfo* Footer = Footers(3)->Items(0);
  const Integer DataHeight = Rows()->DataRowHeight();
  // The footer: under the row's cells, over the whole width at the group's indent.
  EXPECT_EQ(Last->Height(), DataHeight + Footer->Bounds().Height());
  EXPECT_EQ(Row(2)->Height(), DataHeight);
  EXPECT_EQ(Footer->Bounds().Top, Last->Bounds().Top + DataHeight);
  EXPECT_EQ(Footer->Bounds().Left, Last->Bounds().Left);
  EXPECT_EQ(Footer->Bounds().Right, Last->Bounds().Right);
  EXPECT_EQ(Row(4)->Bounds().Top, Footer->Bounds().Bottom);
  // One row of cells, no separator: the view footer's height less its separator.
  TgwLookAndFeelPainterClass Painter = View->LookAndFeelPainter();
  const TgwBorders Sides = Painter->FooterBorderSides();
  const Integer Frame = Painter->FooterFrameWidth();
  EXPECT_EQ(Footer->Bounds().Height(), (Sides.Contains(bTop) ? Frame : 0) +
                                           Footer->CellRowHeight() +
                                           (Sides.Contains(bBottom) ? Frame : 0));
  // The cell under the Amount header, inset by the cell spacing.
  TgwGridFooterCellViewInfo* Cell = Footer->CellOf(View->Columns(2), 0);
  ASSERT_NE(Cell, nullptr);
  const Integer Spacing = Painter->FooterCellSpacing();
  EXPECT_EQ(Cell->Bounds().Left, HeaderBoundsOf(2).Left + Spacing);
  EXPECT_EQ(Cell->Bounds().Right, HeaderBoundsOf(2).Right - Spacing);

  // The real mouse's hit tests: the cell carries its summary; under a
  // column without one, the column alone.
  auto* Hit = dynamic_cast<TgwGridFooterCellHitTest*>(
      ViewInfo()->HitTestAtPoint({Cell->Bounds().Left + 4, Cell->Bounds().Top + 3}));
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 208);
  EXPECT_EQ(Hit->Column(), View->Columns(2));
  EXPECT_EQ(Hit->SummaryItem(), Cell->SummaryItem());
  Hit = dynamic_cast<TgwGridFooterCellHitTest*>(
      ViewInfo()->HitTestAtPoint({HeaderBoundsOf(1).Left + 30, Cell->Bounds().Top + 3}));
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 208);
  EXPECT_EQ(Hit->Column(), View->Columns(1));
  EXPECT_EQ(Hit->SummaryItem(), nullptr);

  // Painted: the footer's colour beside the cell, not the rows' content colour.
  HWND Site = View->Site()->Handle();
  const TRect& Bounds = Footer->Bounds();
  EXPECT_EQ(Headless::ClientPixel(Site, HeaderBoundsOf(1).Left + 30, Bounds.Top + Frame + 1),
            ColorToRGB(Painter->FooterColor()));
}

TEST_F(gwGridGroupFootersTest, NestedGroupsEndingOnOneRowShowTheInnermostFooterFirst) {
  AddFooterSummary(2, skSum);
  Group({0, 1}, gfVisibleWhenExpanded);
  // Chile > Arica (2 rows) > Talca (1 row); France > Lyon (2 rows).
  const std::vector<std::vector<std::string>> Expected = {
      {}, {}, {}, {"1:3,000"}, {}, {"1:4,000", "0:7,000"}, {}, {}, {}, {"1:700", "0:700"}};
  ASSERT_EQ(Rows()->PlacedCount(), Integer(Expected.size()));
  for (Integer Position = 0; Position < Rows()->PlacedCount(); ++Position)
    EXPECT_EQ(FooterTexts(Position), Expected[size_t(Position)]) << Position;

  TgwCustomGridRowViewInfo* Talca = Row(5);
  TgwGridRowFooterViewInfo* Inner = Footers(5)->Items(0);
  TgwGridRowFooterViewInfo* Outer = Footers(5)->Items(1);
  const Integer Step = ViewInfo()->IndentStep();
  EXPECT_EQ(Inner->Bounds().Left, Talca->Bounds().Left + Step);
  EXPECT_EQ(Outer->Bounds().Left, Talca->Bounds().Left);
  EXPECT_EQ(Outer->Bounds().Top, Inner->Bounds().Bottom);
  // The first cell of a footer is narrower by the footer's indent; the
  // others stand under their headers.
  TgwGridFooterCellViewInfo* InnerFirst = Inner->CellOf(View->Columns(2), 0);
  ASSERT_NE(InnerFirst, nullptr);
  EXPECT_EQ(InnerFirst->Bounds().Left - HeaderBoundsOf(2).Left,
            Outer->CellOf(View->Columns(2), 0)->Bounds().Left - HeaderBoundsOf(2).Left);
  // Each level's indent column ends where the footer of that level begins.
  TRect Column0, Column1;
  Talca->GetLevelIndentBounds(0, Column0);
  Talca->GetLevelIndentBounds(1, Column1);
  EXPECT_EQ(Column1.Bottom, Inner->Bounds().Top);
  EXPECT_EQ(Column0.Bottom, Outer->Bounds().Top);
  // Painted in the group colour beside the inner footer.
  HWND Site = View->Site()->Handle();
  EXPECT_EQ(Headless::ClientPixel(Site, Column0.Left + 2, Inner->Bounds().Top + 2),
            ColorToRGB(View->LookAndFeelPainter()->GroupRowColor()));
  EXPECT_EQ(Talca->Height(),
            Rows()->DataRowHeight() + Inner->Bounds().Height() + Outer->Bounds().Height());
}

TEST_F(gwGridGroupFootersTest, ACollapsedGroupKeepsItsFooterOnlyWhileFootersAreAlwaysVisible) {
  AddFooterSummary(2, skSum);
  struct TCase {
    TgwGridGroupFootersMode Mode;
    std::vector<std::string> UnderChile;
    std::vector<std::string> UnderLastRow;
  };
  const TCase Cases[] = {
      {gfInvisible, {}, {}},
      {gfVisibleWhenExpanded, {}, {"0:700"}},
      {gfAlwaysVisible, {"0:7,000"}, {"0:700"}},
  };
  for (const TCase& Case : Cases) {
    View->Columns(0)->SetGroupIndex(-1);
    Group({0}, Case.Mode);
    View->DataController()->ChangeRowExpanded(0, false);
    Process();
    // Chile (collapsed), France, Lyon, Lyon.
    ASSERT_EQ(Rows()->PlacedCount(), 4);
    EXPECT_EQ(FooterTexts(0), Case.UnderChile) << Case.Mode;
    EXPECT_EQ(FooterTexts(3), Case.UnderLastRow) << Case.Mode;
    EXPECT_EQ(Row(1)->Bounds().Top, Row(0)->Bounds().Bottom);
  }
}

TEST_F(gwGridGroupFootersTest, AGroupingColumnWithGroupFootersOffGivesItsGroupsNone) {
  AddFooterSummary(2, skSum);
  View->Columns(1)->Options()->SetGroupFooters(false);
  Group({0, 1}, gfVisibleWhenExpanded);
  EXPECT_EQ(FooterTexts(3), std::vector<std::string>{});
  EXPECT_EQ(FooterTexts(5), (std::vector<std::string>{"0:7,000"}));
  EXPECT_EQ(FooterTexts(9), (std::vector<std::string>{"0:700"}));
  // The only footer under Talca stands at the outer level's indent.
  EXPECT_EQ(Footers(5)->Items(0)->Bounds().Left, Row(5)->Bounds().Left);
}

TEST_F(gwGridGroupFootersTest, AColumnsSecondSummaryTakesASecondRowWithMultiSummaries) {
  AddFooterSummary(2, skSum);
  AddFooterSummary(2, skCount);
  AddFooterSummary(3, skMax);
  Group({0}, gfVisibleWhenExpanded);
  TgwGridRowFooterViewInfo* Footer = Footers(3)->Items(0);
  EXPECT_EQ(Footer->CellCount(), 2);
  EXPECT_EQ(Footer->CellRowCount(), 1);
  const Integer Single = Footer->Bounds().Height();
  View->OptionsView()->SetGroupFooterMultiSummaries(true);
  Process();
  Footer = Footers(3)->Items(0);
  ASSERT_EQ(Footer->CellCount(), 3);
  EXPECT_EQ(Footer->Bounds().Height(), Single + Footer->CellRowHeight());
  EXPECT_EQ(Footer->CellOf(View->Columns(2), 1)->Text(), "3");
  EXPECT_EQ(Footer->CellOf(View->Columns(3), 0)->Text(), "5");
  EXPECT_EQ(Row(4)->Bounds().Top, Footer->Bounds().Bottom);
}

TEST_F(gwGridGroupFootersTest, ColumnsGoWhileTheirGroupFootersShow) {
  AddFooterSummary(2, skSum);
  AddFooterSummary(3, skMax);
  Group({0, 1}, gfAlwaysVisible);
  ASSERT_NE(Footers(5), nullptr);
  delete View->Columns(3);
  Process();
  ASSERT_EQ(Rows()->PlacedCount(), 10);
  ASSERT_NE(Footers(5), nullptr);
  EXPECT_EQ(Footers(5)->Items(0)->CellCount(), 1);
  delete View->Columns(1);
  View->DataController()->ExpandAllGroups();
  Process();
  ASSERT_EQ(Rows()->PlacedCount(), 7);
  // Grouped by country alone: Chile's footer under its last row.
  EXPECT_EQ(FooterTexts(3), (std::vector<std::string>{"0:7,000"}));
  delete View->Columns(0);
  Process();
  ASSERT_EQ(Rows()->PlacedCount(), 5);
  for (Integer Position = 0; Position < 5; ++Position)
    EXPECT_EQ(Footers(Position), nullptr) << Position;
  View->Site()->Invalidate();
  Process();
}

} // namespace
