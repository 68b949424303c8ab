// Scrolling the table view's rows by keys and by the top record index
// when no layout runs between the steps.

#include <gtest/gtest.h>

#include "grid/gwGridRows.h"
#include "grid/gwGridTableView.h"
#include "platform/windows/MessageLoop.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

class gwGridTableScrollingTest : public gwGridTableControllerTest {
protected:
  // The key as the site's window gets it, nothing else run after it.
  void SendKeyToSite(WORD Key) {
    SendMessage(View->Site()->Handle(), WM_KEYDOWN, Key, 0);
    SendMessage(View->Site()->Handle(), WM_KEYUP, Key, 0);
  }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
};

TEST_F(gwGridTableScrollingTest, PageDownWithoutALayoutBetweenPressesLandsWhereItDoesWithOne) {
  View->Site()->SetFocus();
  Data()->FocusRow(0);
  Process();
  std::vector<Integer> Paced;
  for (Integer Press = 0; Press < 3; ++Press) {
    SendKeyToSite(VK_NEXT);
    Process();
    Paced.push_back(Data()->GetFocusedRowIndex());
  }
  Data()->FocusRow(0);
  Controller()->SetTopRecordIndex(0);
  Process();
  std::vector<Integer> Burst;
  for (Integer Press = 0; Press < 3; ++Press) {
    SendKeyToSite(VK_NEXT);
    Burst.push_back(Data()->GetFocusedRowIndex());
  }
  EXPECT_EQ(Burst, Paced);
  // The bottom row of the page, then the bottom of each page that starts
  // at the last one's bottom row.
  const Integer Page = Rows()->VisibleCount();
  ASSERT_GT(Page, 5);
  // The third page is cut by the last of the 30 rows.
  EXPECT_EQ(Paced, (std::vector<Integer>{Page - 1, 2 * (Page - 1),
                                         std::min<Integer>(3 * (Page - 1), 29)}));
}

TEST_F(gwGridTableScrollingTest, RowsShiftedByTheTopRecordIndexReportTheirNewBoundsAtOnce) {
  Process();
  const TRect FirstBefore = Rows()->Rows(0)->Bounds();
  const TRect SecondBefore = Rows()->Rows(1)->Bounds();
  const Integer Page = Rows()->VisibleCount();
  for (Integer Top : {10, 3, 4, 0}) {
    SCOPED_TRACE(Top);
    Controller()->SetTopRecordIndex(Top);
    ASSERT_EQ(View->TopRecordIndex(), Top);
    EXPECT_EQ(Rows()->Rows(0)->GridRecord()->Index(), Top);
    EXPECT_EQ(Rows()->Rows(0)->Bounds(), FirstBefore);
    EXPECT_EQ(Rows()->Rows(1)->Bounds(), SecondBefore);
    EXPECT_EQ(Rows()->VisibleCount(), Page);
    Process();
  }
}

} // namespace
