// The table view's columns on a shown form: what the rows show after a
// column goes, the header click and owner-draw handlers in their order, the
// comparison of merged cells, and the filter row's value of a column.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataFilter.h"
#include "platform/rtl/Variants.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridColumnTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    Race = AddColumn(View, "Race", "String");
    Money = AddColumn(View, "Money", "Integer");
    FillRows(View, {{"Elves", 1200}, {"Dwarves", 30}});
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
    Process();
  }
  // Each placed row's cell texts joined by '|'.
  std::vector<std::string> ShownRows() {
    Process();
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    std::vector<std::string> Texts;
    for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position) {
      TgwCustomGridRowViewInfo* Row = Rows->Rows(Position);
      std::string Text;
      for (Integer I = 0; I < Row->CellCount(); ++I)
        Text += (I ? "|" : "") + Row->Cells(I)->Text();
      Texts.push_back(Text);
    }
    return Texts;
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* Race = nullptr;
  TgwGridColumn* Money = nullptr;
};

// Columns of one default editor share its properties: the column that goes
// must not leave them answering for it.
TEST_F(gwGridColumnTest, TheColumnsLeftShowTheirTextsAfterAColumnGoes) {
  ASSERT_EQ(ShownRows(), (std::vector<std::string>{"Elves|1200", "Dwarves|30"}));
  delete Money;
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Elves", "Dwarves"}));
  delete Race;
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"", ""}));
}

// Column and view handlers that record their calls in one log.
struct TColumnEventLog {
  std::vector<std::string> Calls;
  bool ColumnDraws = false;
  bool ValuesAnswer = true;

  void HeaderClick(TObject*) { Calls.push_back("column click"); }
  void ViewHeaderClick(TgwGridTableView*, TgwGridColumn* Column) {
    Calls.push_back("view click " + Column->Name());
  }
  void ColumnDraw(TgwGridTableView*, TgwCanvas*, TgwCustomGridCellViewInfo*, bool& Done) {
    Calls.push_back("column draw");
    Done = ColumnDraws;
  }
  void ViewDraw(TgwGridTableView*, TgwCanvas*, TgwCustomGridCellViewInfo*, bool& Done) {
    Calls.push_back("view draw");
    Done = true;
  }
  void CompareValues(TgwGridColumn*, TgwCustomEditProperties*, const Variant& A,
                     TgwCustomEditProperties*, const Variant& B, bool& Equal) {
    Calls.push_back("values " + VarToStr(A) + "=" + VarToStr(B) + (Equal ? " yes" : " no"));
    Equal = ValuesAnswer;
  }
  void CompareRows(TgwGridColumn*, TgwCustomGridRecord*, TgwCustomEditProperties*, const Variant&,
                   TgwCustomGridRecord*, TgwCustomEditProperties*, const Variant&, bool& Equal) {
    Calls.push_back(std::string("rows") + (Equal ? " yes" : " no"));
  }
};

TEST_F(gwGridColumnTest, AHeaderClickTellsTheColumnThenTheView) {
  TColumnEventLog Log;
  Money->SetOnHeaderClick(TNotifyEvent(&Log, &TColumnEventLog::HeaderClick));
  View->SetOnColumnHeaderClick(TgwGridColumnEvent(&Log, &TColumnEventLog::ViewHeaderClick));
  Money->DoHeaderClick();
  Race->DoHeaderClick();
  EXPECT_EQ(Log.Calls,
            (std::vector<std::string>{"column click", "view click Money", "view click Race"}));
}

TEST_F(gwGridColumnTest, TheColumnsOwnerDrawGoesFirstAndMayLeaveTheViewOut) {
  TColumnEventLog Log;
  View->SetOnCustomDrawColumnHeader(
      TgwGridColumnCustomDrawHeaderEvent(&Log, &TColumnEventLog::ViewDraw));
  EXPECT_TRUE(View->HasCustomDrawColumnHeader());
  Money->SetOnCustomDrawHeader(
      TgwGridColumnCustomDrawHeaderEvent(&Log, &TColumnEventLog::ColumnDraw));
  EXPECT_TRUE(Money->DoCustomDrawHeader(nullptr, nullptr));
  Log.ColumnDraws = true;
  EXPECT_TRUE(Money->DoCustomDrawHeader(nullptr, nullptr));
  EXPECT_FALSE(Race->DoCustomDrawFooterCell(nullptr, nullptr));
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"column draw", "view draw", "column draw"}));
}

TEST_F(gwGridColumnTest, MergedValuesAreComparedByValuesThenByRows) {
  TColumnEventLog Log;
  EXPECT_TRUE(Money->CompareValuesForCellMerging(nullptr, nullptr, 1, nullptr, nullptr, 1, true));
  Money->SetOnCompareValuesForCellMerging(
      TgwGridColumnCompareValuesEvent(&Log, &TColumnEventLog::CompareValues));
  Money->SetOnCompareRowValuesForCellMerging(
      TgwGridColumnCompareRowValuesEvent(&Log, &TColumnEventLog::CompareRows));
  Log.ValuesAnswer = false;
  EXPECT_FALSE(Money->CompareValuesForCellMerging(nullptr, nullptr, 1, nullptr, nullptr, 1, true));
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"values 1=1 yes", "rows no"}));
}

// What a text typed into the filter row becomes, and what the editor shows
// back, for each way of applying the row's changes.
struct TFilterRowValueCase {
  const char* Title;
  TgwGridFilterRowApplyChangesMode Mode;
  const char* Typed;
  const char* Condition; // the condition's value
  const char* Shown;
  Integer Rows;
};

class gwGridColumnFilterRowTest : public gwGridColumnTest,
                                  public ::testing::WithParamInterface<TFilterRowValueCase> {};

TEST_P(gwGridColumnFilterRowTest, ATypedTextBecomesTheColumnsCondition) {
  const TFilterRowValueCase& Case = GetParam();
  View->FilterRow()->SetVisible(true);
  View->FilterRow()->SetApplyChanges(Case.Mode);
  Race->StoreFilterRowEditValue(Variant(String(Case.Typed)));
  TgwFilterCriteriaItem* Condition = View->DataController()->Filter()->FindItemOfTarget(Race);
  ASSERT_NE(Condition, nullptr);
  EXPECT_EQ(VarToStr(Condition->Value()), Case.Condition);
  Variant Shown;
  Race->FilterRowEditValue(Shown);
  EXPECT_EQ(VarToStr(Shown), Case.Shown);
  EXPECT_EQ(View->DataController()->VisibleRowTotal(), Case.Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, gwGridColumnFilterRowTest,
    ::testing::Values(
        TFilterRowValueCase{"ImmediatelyBeginsWith", fracImmediately, "Elv", "Elv%", "Elv", 1},
        TFilterRowValueCase{"ImmediatelyKeepsOneWildcard", fracImmediately, "D%", "D%", "D", 1},
        TFilterRowValueCase{"OnCellExitIsEqual", fracOnCellExit, "Elves", "Elves", "Elves", 1},
        TFilterRowValueCase{"OnCellExitTakesNoWildcard", fracOnCellExit, "Elv", "Elv", "Elv", 0}),
    [](const auto& Info) { return std::string(Info.param.Title); });

} // namespace
