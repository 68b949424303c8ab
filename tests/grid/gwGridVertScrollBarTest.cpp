// The table view's vertical scroll bar, driven by the mouse on its parts:
// when it shows, the range, page and position it takes from the rows, the
// arrows, the track and the thumb moving the top row, the wheel, and, over
// a dataset in grid mode, the thumb moving the dataset's record number
// where it is let go.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridDBTableView.h"
#include "grid/gwGridRows.h"
#include "memdata/zbmdaset.h"
#include "platform/db/Fields.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridDBTestSupport.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

// Presses and moves on the parts of a bar, at their centres.
class TBarMouse {
public:
  explicit TBarMouse(TgwScrollBar* ABar) : FBar(ABar) {}
  TPoint Centre(const TRect& R) const {
    return FBar->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  TgwScrollBarViewInfo* Parts() const { return FBar->ViewInfo(); }
  void Press(const TRect& Part) {
    const TPoint P = Centre(Part);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
  }
  void Release() {
    Headless::ReleaseMouse();
    Headless::Advance(GetDoubleClickTime() + 1);
    Headless::ProcessMessages();
  }
  void Click(const TRect& Part) {
    Press(Part);
    Release();
  }
  // Presses the thumb and moves the pointer DY pixels along the track,
  // in steps; the button stays down.
  void DragThumbBy(Integer DY) {
    const TPoint From = Centre(Parts()->ThumbRect);
    Headless::MoveMouse(From.X, From.Y);
    Headless::PressMouse();
    for (Integer Step = 1; Step <= 4; ++Step)
      Headless::MoveMouse(From.X, From.Y + DY * Step / 4);
  }
  // The thumb dragged to 10 pixels past either end of the bar (near
  // enough that it keeps tracking).
  void DragThumbPastEnd(bool Bottom) {
    const Integer Centre = (Parts()->ThumbRect.Top + Parts()->ThumbRect.Bottom) / 2;
    DragThumbBy(Bottom ? FBar->Height() + 10 - Centre : -10 - Centre);
  }

private:
  TgwScrollBar* FBar;
};

class gwGridVertScrollBarTest : public gwGridTableControllerTest {
protected:
  TgwControlScrollBar* Bar() const { return View->Site()->VertScrollBar(); }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  Integer Page() const { return Rows()->VisibleCount(); }
  // The text the top row shows in the name column.
  String TopRowText() {
    Process();
    return Rows()->Rows(0)->CellOfItem(NameColumn)->Text();
  }
  void FillNames(Integer Count) {
    std::vector<TTableRowValues> Values;
    for (Integer R = 0; R < Count; ++R)
      Values.push_back({"n" + std::to_string(R), R * 10, R % 2 == 0});
    FillRows(View, Values);
    Process();
  }
};

TEST_F(gwGridVertScrollBarTest, TheBarShowsOnlyWhileTheRowsDoNotFit) {
  struct TCase {
    Integer Rows;
    bool Shown;
  };
  // As many rows as fit whole beside the bar.
  const Integer Fit = Page();
  ASSERT_GT(Fit, 3);
  for (TCase Case : std::vector<TCase>{{3, false}, {30, true}, {Fit + 1, true}, {Fit, false}}) {
    SCOPED_TRACE(Case.Rows);
    FillNames(Case.Rows);
    EXPECT_EQ(Bar()->Visible(), Case.Shown);
    if (!Case.Shown) continue;
    // A position a row, the rows shown whole a page.
    EXPECT_EQ(Bar()->Min(), 0);
    EXPECT_EQ(Bar()->Max(), Case.Rows - 1);
    EXPECT_EQ(Bar()->PageSize(), Page());
    EXPECT_EQ(Bar()->SmallChange(), 1);
    EXPECT_EQ(Bar()->Position(), View->TopRecordIndex());
    // The rows give the bar its room.
    TRect Client;
    View->TableViewInfo()->GetClientBounds(Client);
    EXPECT_LE(Client.Right, Bar()->Left());
  }
}

// Rows and columns that just fit the site: shrunk, it needs both bars;
// grown back, neither, though each bar was shown because of the other.
TEST_F(gwGridVertScrollBarTest, BarsShownOnlyForEachOtherGoWhenTheSiteGrowsBack) {
  const Integer Fit = Page();
  FillNames(Fit);
  TRect Client;
  View->TableViewInfo()->GetClientBounds(Client);
  DoneColumn->SetWidth(DoneColumn->Width() + Client.Width() -
                       View->TableViewInfo()->DataAreaWidth());
  // The rows fill the height to the pixel.
  TgwCustomGridRowViewInfo* Last = Rows()->Rows(Fit - 1);
  Grid->SetHeight(Grid->Height() - (Rows()->ContentBounds().Bottom - Last->Bounds().Bottom));
  Process();
  ASSERT_EQ(View->TableViewInfo()->DataAreaWidth(), Client.Width());
  ASSERT_EQ(Page(), Fit);
  TgwControlScrollBar* Horz = View->Site()->HorzScrollBar();
  ASSERT_FALSE(Bar()->Visible());
  ASSERT_FALSE(Horz->Visible());
  Grid->SetHeight(Grid->Height() - 40);
  Process();
  ASSERT_TRUE(Bar()->Visible());
  ASSERT_TRUE(Horz->Visible());
  Grid->SetHeight(Grid->Height() + 40);
  Process();
  EXPECT_FALSE(Bar()->Visible());
  EXPECT_FALSE(Horz->Visible());
  EXPECT_EQ(Page(), Fit);
}

TEST_F(gwGridVertScrollBarTest, ArrowsTrackAndThumbMoveTheTopRow) {
  ASSERT_TRUE(Bar()->Visible());
  const Integer Last = 30 - Page();
  TBarMouse Mouse(Bar());
  struct TCase {
    const char* What;
    std::function<void()> Act;
    Integer Top;
  };
  const std::vector<TCase> Cases = {
      {"the down arrow", [&] { Mouse.Click(Mouse.Parts()->EndArrowRect); }, 1},
      {"the down arrow again", [&] { Mouse.Click(Mouse.Parts()->EndArrowRect); }, 2},
      {"the up arrow", [&] { Mouse.Click(Mouse.Parts()->StartArrowRect); }, 1},
      // A page keeps the last row of the one before in sight.
      {"the track below the thumb", [&] { Mouse.Click(Mouse.Parts()->PageAfterRect); }, Page()},
      {"the track above the thumb", [&] { Mouse.Click(Mouse.Parts()->PageBeforeRect); }, 1},
      {"the thumb dragged past the end",
       [&] {
         Mouse.DragThumbPastEnd(true);
         Mouse.Release();
       },
       Last},
      {"the down arrow at the end", [&] { Mouse.Click(Mouse.Parts()->EndArrowRect); }, Last},
      {"the thumb dragged past the start",
       [&] {
         Mouse.DragThumbPastEnd(false);
         Mouse.Release();
       },
       0},
      {"the up arrow at the start", [&] { Mouse.Click(Mouse.Parts()->StartArrowRect); }, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Case.Act();
    EXPECT_EQ(View->TopRecordIndex(), Case.Top);
    EXPECT_EQ(TopRowText(), "n" + std::to_string(Case.Top));
    EXPECT_EQ(Bar()->Position(), Case.Top);
  }
}

TEST_F(gwGridVertScrollBarTest, TheThumbMovesTheRowsWhileItIsDragged) {
  TBarMouse Mouse(Bar());
  Mouse.DragThumbBy(Bar()->Height() / 4);
  const Integer Top = View->TopRecordIndex();
  EXPECT_GT(Top, 0);
  EXPECT_EQ(Bar()->Position(), Top);
  EXPECT_EQ(TopRowText(), "n" + std::to_string(Top));
  Mouse.Release();
  EXPECT_EQ(View->TopRecordIndex(), Top);
  EXPECT_EQ(Bar()->Position(), Top);
}

TEST_F(gwGridVertScrollBarTest, AHeldArrowRepeatsAfterItsDelay) {
  TBarMouse Mouse(Bar());
  Mouse.Press(Mouse.Parts()->EndArrowRect);
  EXPECT_EQ(View->TopRecordIndex(), 1);
  Headless::Advance(399);
  EXPECT_EQ(View->TopRecordIndex(), 1);
  Headless::Advance(1 + 60 * 2);
  EXPECT_EQ(View->TopRecordIndex(), 4);
  Mouse.Release();
  Headless::Advance(1000);
  EXPECT_EQ(View->TopRecordIndex(), 4);
}

TEST_F(gwGridVertScrollBarTest, TheBarFollowsTheTopRowHoweverItMoves) {
  View->Site()->SetFocus();
  Process();
  const Integer Last = 30 - Page();
  struct TCase {
    const char* What;
    std::function<void()> Act;
    Integer Top;
  };
  const std::vector<TCase> Cases = {
      {"Ctrl+End", [&] { PressWith(VK_CONTROL, VK_END); }, Last},
      // The first press only focuses the top row.
      {"Page Up", [&] { Press(VK_PRIOR); }, Last},
      {"Page Up again", [&] { Press(VK_PRIOR); }, Last - (Page() - 1)},
      {"the top set", [&] { Controller()->SetTopRecordIndex(5); }, 5},
      {"the wheel down",
       [&] {
         const TPoint P = CellPoint(0, NameColumn);
         Headless::MoveMouse(P.X, P.Y);
         Headless::Wheel(-120);
       },
       8},
      {"Ctrl+Home", [&] { PressWith(VK_CONTROL, VK_HOME); }, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Case.Act();
    Process();
    EXPECT_EQ(View->TopRecordIndex(), Case.Top);
    EXPECT_EQ(Bar()->Position(), Case.Top);
  }
}

TEST_F(gwGridVertScrollBarTest, TheWheelScrollsThreeRowsANotch) {
  const TPoint P = CellPoint(2, NameColumn);
  Headless::MoveMouse(P.X, P.Y);
  Headless::Wheel(-120);
  EXPECT_EQ(View->TopRecordIndex(), 3);
  Headless::Wheel(120);
  EXPECT_EQ(View->TopRecordIndex(), 0);
}

// --- Grid mode ------------------------------------------------------------------------------

class gwGridVertScrollBarGridModeTest : public gwGridDBTest {
protected:
  static constexpr Integer RowCount = 1000;
  void SetUp() override {
    gwGridDBTest::SetUp();
    Form->SetBounds(0, 0, 600, 500);
    Grid->SetBounds(10, 10, 400, 300);
    View = NewDBTableView("tvNumbers");
    Table = NewTable("mdNumbers");
    AddField<TIntegerField>(Table, "NUM");
    Table->Open();
    for (Integer R = 1; R <= RowCount; ++R) {
      Table->Append();
      Table->FieldByName("NUM")->SetAsInteger(R);
      Table->Post();
    }
    Table->First();
    View->DataController()->SetDataSource(NewSource(Table));
    AddDBColumn(View, "cNum", "NUM");
    View->DataController()->DataModeController()->SetGridMode(true);
    Form->Show();
    Process();
  }
  TgwControlScrollBar* Bar() const { return View->Site()->VertScrollBar(); }

  TgwGridDBTableView* View = nullptr;
  TzbMemData* Table = nullptr;
};

TEST_F(gwGridVertScrollBarGridModeTest, TheThumbMovesToTheRecordNumberWhereItIsLetGo) {
  ASSERT_TRUE(View->DataController()->CanScrollByRecNo());
  ASSERT_TRUE(Bar()->Visible());
  const Integer Page = View->TableViewInfo()->RowsViewInfo()->VisibleCount();
  // The range ends a page past the last record, so the thumb reaches it.
  EXPECT_EQ(Bar()->Max(), RowCount + Page - 2);
  EXPECT_EQ(Bar()->PageSize(), Page);
  EXPECT_EQ(Bar()->Position(), 0);
  TBarMouse Mouse(Bar());
  Integer RecNo = 1;
  for (Integer DY : {40, 100, -30, 7}) {
    SCOPED_TRACE(DY);
    Mouse.DragThumbBy(DY);
    // Nothing moves while the thumb is dragged.
    EXPECT_EQ(Table->RecNo(), RecNo);
    const Integer Dropped = Bar()->Position();
    Mouse.Release();
    EXPECT_EQ(Table->RecNo(), Dropped + 1);
    EXPECT_EQ(Bar()->Position(), Dropped);
    EXPECT_EQ(Table->FieldByName("NUM")->AsInteger(), Dropped + 1);
    RecNo = Table->RecNo();
  }
  Mouse.DragThumbPastEnd(true);
  Mouse.Release();
  EXPECT_EQ(Table->RecNo(), RowCount);
  EXPECT_EQ(Bar()->Position(), RowCount - 1);
  Mouse.DragThumbPastEnd(false);
  Mouse.Release();
  EXPECT_EQ(Table->RecNo(), 1);
}

TEST_F(gwGridVertScrollBarGridModeTest, ArrowsAndTrackStepThroughTheDataset) {
  TBarMouse Mouse(Bar());
  Mouse.Click(Mouse.Parts()->EndArrowRect);
  EXPECT_EQ(Table->RecNo(), 2);
  Mouse.Click(Mouse.Parts()->EndArrowRect);
  EXPECT_EQ(Table->RecNo(), 3);
  Mouse.Click(Mouse.Parts()->StartArrowRect);
  EXPECT_EQ(Table->RecNo(), 2);
  const Integer Page = View->TableViewInfo()->RowsViewInfo()->VisibleCount();
  Mouse.Click(Mouse.Parts()->PageAfterRect);
  EXPECT_EQ(Table->RecNo(), 2 + Page);
  EXPECT_EQ(Bar()->Position(), Table->RecNo() - 1);
  Mouse.Click(Mouse.Parts()->PageBeforeRect);
  EXPECT_EQ(Table->RecNo(), 2);
  EXPECT_EQ(Bar()->Position(), 1);
}

} // namespace
