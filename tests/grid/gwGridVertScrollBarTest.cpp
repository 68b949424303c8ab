// The table view's vertical scroll bar, driven by the mouse on its parts:
// when it shows, the range, page and position it takes from the rows, the
// arrows, the track and the thumb moving the top row, the wheel, and, over
// a dataset in grid mode, the thumb moving the dataset's record number
// where it is let go.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridDBTableView.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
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

// The last column's header starts in the strip the bar takes: it shows
// only while the bar does not, and the header a layout fits to the bar is
// the one a layout from scratch beside the bar makes.
TEST_F(gwGridVertScrollBarTest, TheHeaderFitsTheRoomTheBarLeaves) {
  TgwGridHeaderViewInfo* Header = View->TableViewInfo()->HeaderViewInfo();
  const auto HeaderOf = [&](TgwGridColumn* Column) {
    return Header->Items(Column->VisibleIndex());
  };
  FillNames(3);
  ASSERT_FALSE(Bar()->Visible());
  TRect Client;
  View->TableViewInfo()->GetClientBounds(Client);
  NameColumn->SetWidth(NameColumn->Width() + Client.Right - 5 -
                       HeaderOf(DoneColumn)->Bounds().Left);
  Process();
  ASSERT_EQ(HeaderOf(DoneColumn)->Bounds().Left, Client.Right - 5);
  for (Integer Count : {30, 3, 30}) {
    SCOPED_TRACE(Count);
    FillNames(Count);
    const bool Shown = Count > Page();
    ASSERT_EQ(Bar()->Visible(), Shown);
    EXPECT_EQ(HeaderOf(DoneColumn)->Visible(), !Shown);
    std::vector<std::pair<TRect, bool>> Fitted;
    for (Integer I = 0; I < Header->Count(); ++I)
      Fitted.emplace_back(Header->Items(I)->Bounds(), Header->Items(I)->Visible());
    View->TableViewInfo()->Recalculate();
    for (Integer I = 0; I < Header->Count(); ++I) {
      EXPECT_EQ(Header->Items(I)->Bounds(), Fitted[size_t(I)].first);
      EXPECT_EQ(Header->Items(I)->Visible(), Fitted[size_t(I)].second);
    }
  }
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

// A dataset-bound view in grid mode holds only a window of the dataset's
// records: keys, the wheel and the bar's arrows move that window along the
// dataset, also over a dataset that cannot number its records (a query's
// cursor), where the view cannot jump by record number.

// A memory table that, like a forward cursor, gives no record numbers.
class TUnnumberedMemData : public TzbMemData {
public:
  using TzbMemData::TzbMemData;
  bool IsSequenced() const override { return false; }
};

class gwGridGridModeTest : public gwGridDBTest {
protected:
  static constexpr Integer RowCount = 200;
  // NUM 1 .. 200 in grid mode, numbered unless Numbered says not.
  void SetUp() override {
    gwGridDBTest::SetUp();
    Form->SetBounds(0, 0, 600, 500);
    Grid->SetBounds(10, 10, 400, 300);
    View = NewDBTableView("tvNumbers");
    Table = Numbered() ? NewTable("mdNumbers") : new TUnnumberedMemData(Form);
    AddField<TIntegerField>(Table, "NUM");
    Table->Open();
    for (Integer R = 1; R <= RowCount; ++R) {
      Table->Append();
      Table->FieldByName("NUM")->SetAsInteger(R);
      Table->Post();
    }
    Table->First();
    View->DataController()->SetDataSource(NewSource(Table));
    Column = AddDBColumn(View, "cNum", "NUM");
    View->DataController()->DataModeController()->SetGridMode(true);
    Form->Show();
    Process();
    View->Site()->SetFocus();
    Process();
  }
  virtual bool Numbered() const { return true; }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  Integer Page() const { return Rows()->VisibleCount(); }
  // The numbers the top row and the focused row show.
  Integer TopNumber() {
    Process();
    return std::stoi(Rows()->Rows(0)->CellOfItem(Column)->Text());
  }
  Integer FocusedNumber() const { return Table->FieldByName("NUM")->AsInteger(); }
  void Press(WORD Key) {
    Headless::PressKey(Key);
    Process();
  }

  TgwGridDBTableView* View = nullptr;
  TgwGridDBColumn* Column = nullptr;
  TzbMemData* Table = nullptr;
};

class gwGridGridModeScrollingTest : public gwGridGridModeTest,
                                    public ::testing::WithParamInterface<bool> {
protected:
  bool Numbered() const override { return GetParam(); }
};

// Without record numbers the bar's arrows and the wheel move the window
// (numbered, they move the focus, as the thumb's tests above show).
class gwGridGridModeUnnumberedTest : public gwGridGridModeTest {
protected:
  bool Numbered() const override { return false; }
};

TEST_P(gwGridGridModeScrollingTest, PageKeysMoveThroughTheWholeDataset) {
  ASSERT_EQ(View->DataController()->CanScrollByRecNo(), Numbered());
  const Integer P = Page();
  ASSERT_GT(P, 3);
  ASSERT_LT(P, RowCount / 4);
  // The first Page Down focuses the last row shown; each next one shows
  // the next page, the last row of the old one on top.
  Press(VK_NEXT);
  EXPECT_EQ(FocusedNumber(), P);
  EXPECT_EQ(TopNumber(), 1);
  for (Integer Step = 1; Step <= 3; ++Step) {
    SCOPED_TRACE(Step);
    Press(VK_NEXT);
    EXPECT_EQ(FocusedNumber(), P + Step * (P - 1));
    EXPECT_EQ(TopNumber(), FocusedNumber() - P + 1);
  }
  // Page Up: first to the top row, then a page at a time back to 1.
  const Integer Top = TopNumber();
  Press(VK_PRIOR);
  EXPECT_EQ(FocusedNumber(), Top);
  Integer Expected = Top;
  while (Expected > 1) {
    Expected = std::max<Integer>(Expected - (P - 1), 1);
    Press(VK_PRIOR);
    EXPECT_EQ(FocusedNumber(), Expected);
    EXPECT_EQ(TopNumber(), Expected);
  }
  Press(VK_PRIOR);
  EXPECT_EQ(FocusedNumber(), 1);
  // Ctrl+End and Page Down at the end stay on the last record.
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_END); });
  Process();
  EXPECT_EQ(FocusedNumber(), RowCount);
  Press(VK_NEXT);
  EXPECT_EQ(FocusedNumber(), RowCount);
  EXPECT_EQ(TopNumber(), RowCount - P + 1);
}

TEST_F(gwGridGridModeUnnumberedTest, TheWheelAndTheBarsArrowsScrollPastTheRecordsHeld) {
  TgwControlScrollBar* Bar = View->Site()->VertScrollBar();
  ASSERT_TRUE(Bar->Visible());
  TBarMouse Mouse(Bar);
  for (Integer Top = 2; Top <= 4; ++Top) {
    Mouse.Click(Mouse.Parts()->EndArrowRect);
    EXPECT_EQ(TopNumber(), Top);
  }
  // Three rows a notch, down then back up.
  const TPoint Middle = At(View->Site(), 100, 100);
  Headless::MoveMouse(Middle.X, Middle.Y);
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(TopNumber(), 7);
  Headless::Wheel(120);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(TopNumber(), 1);
  // The dataset tells it stands on its first record only once it was asked
  // to go before it: then the bar stands at its start.
  Mouse.Click(Mouse.Parts()->StartArrowRect);
  EXPECT_EQ(TopNumber(), 1);
  EXPECT_EQ(Bar->Position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Datasets, gwGridGridModeScrollingTest, ::testing::Bool(),
                         [](const auto& Info) {
                           return std::string(Info.param ? "Numbered" : "Unnumbered");
                         });

} // namespace
