// The filter row and the new item row above the data rows as focus
// targets of Up, Down, Page Up and Page Down.

#include <gtest/gtest.h>

#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

class gwGridFilterAndNewItemRowsNavigationTest : public gwGridTableControllerTest {
protected:
  // Which row holds the focus: "filter", "new" or the data row's index.
  std::string FocusedRow() const {
    TgwCustomGridRecord* Record = Controller()->FocusedRecord();
    if (!Record) return "none";
    if (Record == View->ViewData()->FilterRow()) return "filter";
    if (Record == View->ViewData()->NewItemRecord()) return "new";
    return std::to_string(Record->Index());
  }
  std::vector<std::string> FocusAfterEachKey(const std::vector<WORD>& Keys) {
    std::vector<std::string> Seen;
    for (WORD Key : Keys) {
      Press(Key);
      Seen.push_back(FocusedRow());
    }
    return Seen;
  }
};

TEST_F(gwGridFilterAndNewItemRowsNavigationTest,
       UpFromTheFirstRowFocusesTheNewItemRowThenTheFilterRow) {
  View->FilterRow()->SetVisible(true);
  View->NewItemRow()->SetVisible(true);
  Process();
  ClickCell(1, NameColumn);
  Press(VK_ESCAPE);
  ASSERT_EQ(FocusedRow(), "1");
  EXPECT_EQ(FocusAfterEachKey({VK_UP, VK_UP, VK_UP, VK_UP, VK_DOWN, VK_DOWN, VK_DOWN}),
            (std::vector<std::string>{"0", "new", "filter", "filter", "new", "0", "1"}));
  // Page keys: Page Up climbs the special rows one at a time and stays on
  // the filter row; Page Down leaves them the same way.
  EXPECT_EQ(FocusAfterEachKey({VK_PRIOR, VK_PRIOR, VK_PRIOR, VK_PRIOR, VK_NEXT, VK_NEXT}),
            (std::vector<std::string>{"0", "new", "filter", "filter", "new", "0"}));
  // Nothing deletes or inserts from the filter row.
  Press(VK_UP);
  Press(VK_UP);
  ASSERT_EQ(FocusedRow(), "filter");
  EXPECT_FALSE(Controller()->CanDelete(false));
  EXPECT_FALSE(Controller()->CanInsert(false));
  Press(VK_DELETE);
  EXPECT_EQ(Data()->VisibleRowTotal(), 30);
}

TEST_F(gwGridFilterAndNewItemRowsNavigationTest, WithOnlyTheFilterRowUpFromTheFirstRowFocusesIt) {
  View->FilterRow()->SetVisible(true);
  Process();
  ClickCell(0, NameColumn);
  Press(VK_ESCAPE);
  EXPECT_EQ(FocusAfterEachKey({VK_UP, VK_UP, VK_DOWN, VK_DOWN}),
            (std::vector<std::string>{"filter", "filter", "0", "1"}));
  // A click on a data row takes the focus off the filter row.
  Press(VK_UP);
  Press(VK_UP);
  ASSERT_EQ(FocusedRow(), "filter");
  ClickCell(3, NameColumn);
  EXPECT_EQ(FocusedRow(), "3");
}

} // namespace
