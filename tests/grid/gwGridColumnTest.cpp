// The table view's columns on a shown form: what the rows show after a
// column goes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

} // namespace
