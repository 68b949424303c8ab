// Scrolling the table view's rows by keys and by the top record index
// when no layout runs between the steps; rows that scroll out and show the
// records that scroll in look as rows made for those records.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/gwStyles.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableView.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/MessageLoop.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

// Looks that differ from record to record: every third record red, and
// the next one's check column shown as text.
struct TPerRecordLooks {
  TgwStyle Red{nullptr};
  TgwCustomEditProperties* Text = nullptr;

  void GetContentStyle(TgwCustomGridView*, TgwCustomGridRecord* Record, TgwCustomGridTableItem*,
                       TgwCustomStyle*& Style) {
    if (Record->Index() % 3 == 0) Style = &Red;
  }
  void GetProperties(TgwCustomGridTableItem*, TgwCustomGridRecord* Record,
                     TgwCustomEditProperties*& Properties) {
    if (Record->Index() % 3 == 1) Properties = Text;
  }
};

// What the placed rows show: each cell's record, text and the pixels along
// its middle line.
struct TShownRows {
  std::vector<Integer> Records;
  std::vector<String> Texts;
  std::vector<COLORREF> Pixels;
  bool operator==(const TShownRows&) const = default;
};

class gwGridTableScrollingTest : public gwGridTableControllerTest {
protected:
  // The key as the site's window gets it, nothing else run after it.
  void SendKeyToSite(WORD Key) {
    SendMessage(View->Site()->Handle(), WM_KEYDOWN, Key, 0);
    SendMessage(View->Site()->Handle(), WM_KEYUP, Key, 0);
  }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  TShownRows Shown() {
    Process();
    TShownRows Result;
    for (Integer Position = 0; Position < Rows()->PlacedCount(); ++Position) {
      TgwCustomGridRowViewInfo* Row = Rows()->Rows(Position);
      Result.Records.push_back(Row->GridRecord()->Index());
      for (Integer C = 0; C < Row->CellCount(); ++C) {
        TgwGridTableDataCellViewInfo* Cell = Row->Cells(C);
        Result.Texts.push_back(Cell->Text());
        const TRect& B = Cell->Bounds();
        for (Integer X = B.Left; X < B.Right; X += 2)
          Result.Pixels.push_back(
              Headless::ClientPixel(View->Site()->Handle(), X, (B.Top + B.Bottom) / 2));
      }
    }
    return Result;
  }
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

TEST_F(gwGridTableScrollingTest, RowsShownAgainForTheRecordsScrollingInLookAsRowsMadeForThem) {
  TPerRecordLooks Looks;
  Looks.Red.SetColor(clRed);
  Looks.Text = NameColumn->Properties();
  View->Styles()->SetOnGetContentStyle(
      TgwGridGetCellStyleEvent(&Looks, &TPerRecordLooks::GetContentStyle));
  DoneColumn->SetOnGetProperties(
      TgwGridGetPropertiesEvent(&Looks, &TPerRecordLooks::GetProperties));
  View->Site()->SetFocus();
  Data()->FocusRow(0);
  Process();
  for (const bool Forward : {true, false}) {
    SCOPED_TRACE(Forward ? "Page Down" : "Page Up");
    const Integer Reused = Rows()->ReusedCount();
    // The first press goes to the page's edge, the second scrolls.
    SendKeyToSite(Forward ? VK_NEXT : VK_PRIOR);
    SendKeyToSite(Forward ? VK_NEXT : VK_PRIOR);
    const TShownRows Scrolled = Shown();
    ASSERT_GT(Rows()->ReusedCount(), Reused) << "no row was shown again";
    ASSERT_EQ(Scrolled.Records.front(), View->TopRecordIndex());
    View->PostLayoutChange(true);
    const TShownRows Made = Shown();
    EXPECT_EQ(Scrolled.Records, Made.Records);
    EXPECT_EQ(Scrolled.Texts, Made.Texts);
    EXPECT_TRUE(Scrolled.Pixels == Made.Pixels) << "the scrolled rows' pixels differ";
  }
  DoneColumn->SetOnGetProperties({});
  View->Styles()->SetOnGetContentStyle({});
}

// A row that leaves while one of its cells holds the mouse is not shown
// again for a record coming in (the cell would hold the mouse for another
// record); every other row that leaves is.
TEST_F(gwGridTableScrollingTest, ARowWhoseCellHoldsTheMouseIsNotShownAgain) {
  View->Site()->SetFocus();
  Data()->FocusRow(0);
  Process();
  // To the page's edge; the next press scrolls.
  SendKeyToSite(VK_NEXT);
  Process();
  // The second row: the rows that leave before and after it are shown again.
  TgwCustomGridRowViewInfo* Second = Rows()->Rows(1);
  const Integer Record = Second->GridRecord()->Index();
  TgwGridTableDataCellViewInfo* Held = Second->Cells(1);
  TWeakRef<TObject> Alive(Held);
  Held->SetMouseCapture(true);
  ASSERT_TRUE(Held->HasMouseCapture());
  const Integer Made = Rows()->CreatedCount();
  SendKeyToSite(VK_NEXT);
  ASSERT_GT(View->TopRecordIndex(), Record);
  EXPECT_TRUE(!Alive.Get() || Held->GridRecord()->Index() == Record)
      << "the cell holding the mouse shows another record";
  EXPECT_EQ(Rows()->CreatedCount(), Made + 1) << "a row that left was not shown again";
  if (Alive.Get()) Held->SetMouseCapture(false);
}

// A row that leaves and is shown again for a record scrolling in keeps
// nothing of the record it showed: none of its cells is still the view's
// clicked cell or the cell of the hint under way.
TEST_F(gwGridTableScrollingTest, ARowShownAgainIsNeitherClickedNorHintedAnyMore) {
  View->Site()->SetFocus();
  Data()->FocusRow(0);
  Process();
  SendKeyToSite(VK_NEXT);
  Process();
  // The mouse over the focused last row, which stays: a hint may show.
  const TRect Last = Rows()->Rows(Rows()->PlacedCount() - 1)->Bounds();
  const TPoint At = View->Site()->ClientToScreen({Last.Left + 4, (Last.Top + Last.Bottom) / 2});
  Headless::MoveMouse(At.X, At.Y);
  Process();
  // The second row's first and last cells, the click on one and the hint
  // on the other, then the other way round.
  const Integer LastCell = Rows()->Rows(1)->CellCount() - 1;
  ASSERT_GT(LastCell, 0);
  for (const Integer Hinted : {LastCell, Integer(0)}) {
    const Integer Clicked = LastCell - Hinted;
    TgwCustomGridRowViewInfo* Second = Rows()->Rows(1);
    const Integer Record = Second->GridRecord()->Index();
    TgwGridTableDataCellViewInfo* ClickedCell = Second->Cells(Clicked);
    TgwGridTableDataCellViewInfo* HintedCell = Second->Cells(Hinted);
    TWeakRef<TObject> Alive(Second);
    View->RememberClickedCell(ClickedCell);
    View->Controller()->ShowHint(HintedCell->Bounds(), HintedCell->Bounds(), HintedCell,
                                 HintedCell->Params().Font, false, "hint");
    ASSERT_EQ(View->Controller()->HintCell(), HintedCell);
    SendKeyToSite(VK_NEXT);
    ASSERT_TRUE(Alive.Get() && Second->GridRecord()->Index() != Record)
        << "the row was not shown again for another record";
    EXPECT_EQ(View->ClickedCell(), nullptr) << "cell " << Clicked;
    EXPECT_EQ(View->Controller()->HintCell(), nullptr) << "cell " << Hinted;
    Data()->FocusRow(0);
    Process();
    SendKeyToSite(VK_NEXT);
    Process();
  }
}

// Cells of one parity share their styles within a layout; whatever
// changes between layouts (a style's colour, a style or event assigned or
// taken away, the selection) shows on every cell after the next scroll and
// after a whole layout, as the styles answer it for that cell alone.
TEST_F(gwGridTableScrollingTest, CellsFollowEveryStyleChangeMadeBetweenScrolls) {
  TgwStyle Odd{nullptr};
  TPerRecordLooks Looks;
  Looks.Red.SetColor(clRed);
  TgwGridTableViewStyles* Styles = View->Styles();
  const TgwGridGetCellStyleEvent ThirdsRed(&Looks, &TPerRecordLooks::GetContentStyle);
  const struct {
    const char* Change;
    std::function<void()> Make;
  } Steps[] = {
      {"no styles", [] {}},
      {"odd rows yellow",
       [&] {
         Odd.SetColor(clYellow);
         Styles->SetContentOdd(&Odd);
       }},
      {"the odd style turns aqua", [&] { Odd.SetColor(clAqua); }},
      {"the view's event reddens every third record",
       [&] { Styles->SetOnGetContentStyle(ThirdsRed); }},
      {"the event moves to the count column",
       [&] {
         Styles->SetOnGetContentStyle({});
         CountColumn->Styles()->SetOnGetContentStyle(ThirdsRed);
       }},
      {"rows selected",
       [&] {
         View->OptionsSelection()->SetMultiSelect(true);
         Data()->SelectAll();
       }},
      {"all taken away",
       [&] {
         CountColumn->Styles()->SetOnGetContentStyle({});
         Styles->SetContentOdd(nullptr);
         Data()->ClearSelection();
       }},
  };
  View->Site()->SetFocus();
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Change);
    Data()->FocusRow(0);
    Controller()->SetTopRecordIndex(0);
    Process();
    Step.Make();
    Process();
    // A new style event shows from the next layout, which the program asks for.
    View->PostLayoutChange(true);
    Process();
    for (const bool Scrolled : {true, false}) {
      SCOPED_TRACE(Scrolled ? "after Page Down" : "after a whole layout");
      if (Scrolled) {
        SendKeyToSite(VK_NEXT);
        SendKeyToSite(VK_NEXT);
        ASSERT_GT(View->TopRecordIndex(), 0);
      } else
        View->PostLayoutChange(true);
      Process();
      for (Integer Position = 0; Position < Rows()->PlacedCount(); ++Position) {
        TgwCustomGridRowViewInfo* Row = Rows()->Rows(Position);
        for (Integer C = 0; C < Row->CellCount(); ++C) {
          TgwGridTableDataCellViewInfo* Cell = Row->Cells(C);
          TgwViewParams Alone;
          Styles->GetDataCellParams(Row->GridRecord(), Cell->Item(), Alone, true, Cell);
          ASSERT_EQ(ColorToRGB(Cell->Params().Color), ColorToRGB(Alone.Color))
              << "record " << Row->GridRecord()->Index() << ", column " << C;
          ASSERT_EQ(ColorToRGB(Cell->Params().TextColor), ColorToRGB(Alone.TextColor));
          if (Cell->IsFocusedCell()) continue;
          const TRect& B = Cell->Bounds();
          EXPECT_EQ(Headless::ClientPixel(View->Site()->Handle(), B.Left + 1, B.Top + 1),
                    ColorToRGB(Alone.Color))
              << "record " << Row->GridRecord()->Index() << ", column " << C;
        }
      }
    }
  }
  Styles->SetContentOdd(nullptr);
}

// Page Down from the focused row at the page's edge keeps that row in
// sight and moves the focus off it: the rows' area is painted whole (what
// was on the screen before shows nowhere in it: the site is filled with a
// colour no cell has before the press). Page Up keeps the row partly shown
// under the focused one as well and moves both. Either reads as a full
// repaint. The scroll bar's page keeps moving the kept row's pixels, also
// after a page key.
TEST_F(gwGridTableScrollingTest, APageKeyPaintsTheRowsItKeepsAndTheBarsPageMovesThem) {
  const COLORREF Marker = RGB(1, 2, 3);
  HWND Site = View->Site()->Handle();
  RECT Client;
  GetClientRect(Site, &Client);
  const auto FillSite = [&](const RECT& Part) {
    HDC DC = GetDC(Site);
    HBRUSH Brush = CreateSolidBrush(Marker);
    FillRect(DC, &Part, Brush);
    DeleteObject(Brush);
    ReleaseDC(Site, DC);
  };
  const auto RowsPixels = [&] {
    std::vector<COLORREF> Pixels;
    for (Integer Y = Rows()->ContentBounds().Top; Y < Client.Bottom; ++Y)
      for (Integer X = Client.Left; X < Client.Right; ++X)
        Pixels.push_back(Headless::ClientPixel(Site, X, Y));
    return Pixels;
  };
  View->Site()->SetFocus();
  for (const WORD Key : {WORD(VK_NEXT), WORD(VK_PRIOR)}) {
    SCOPED_TRACE(Key == VK_NEXT ? "Page Down" : "Page Up");
    Data()->FocusRow(Key == VK_NEXT ? 0 : 29);
    Process();
    // To the page's edge; the next press scrolls.
    SendKeyToSite(Key);
    Process();
    const Integer Top = View->TopRecordIndex();
    if (Key == VK_NEXT) FillSite(Client);
    SendKeyToSite(Key);
    Process();
    ASSERT_NE(View->TopRecordIndex(), Top) << "the press did not scroll";
    const std::vector<COLORREF> Pressed = RowsPixels();
    EXPECT_EQ(std::count(Pressed.begin(), Pressed.end(), Marker), 0)
        << "part of the rows' area was not painted again";
    InvalidateRect(Site, nullptr, false);
    Process();
    EXPECT_TRUE(RowsPixels() == Pressed) << "the press shows other pixels than a full repaint";
  }
  // The focus on the first page's last row, which the bar's page keeps at
  // the top without moving the focus: its pixels move there.
  Data()->FocusRow(0);
  Controller()->SetTopRecordIndex(0);
  Process();
  SendKeyToSite(VK_NEXT);
  Process();
  const Integer Last = Rows()->VisibleCount() - 1;
  ASSERT_EQ(Data()->GetFocusedRowIndex(), Last);
  const TRect& Kept = Rows()->Rows(Last)->Bounds();
  FillSite({Client.Left, Kept.Top, Client.Right, Kept.Bottom});
  Controller()->ScrollPage(true);
  Process();
  ASSERT_EQ(View->TopRecordIndex(), Last);
  const TRect& Moved = Rows()->Rows(0)->Bounds();
  EXPECT_EQ(
      Headless::ClientPixel(Site, (Moved.Left + Moved.Right) / 2, (Moved.Top + Moved.Bottom) / 2),
      Marker)
      << "the bar's page painted the kept row again instead of moving it";
}

// Rows of their own heights (OnGetCellHeight): the records from 20 on are
// three times as high as those before.
struct TTallerTowardsTheEnd {
  void Get(TgwCustomGridTableView*, TgwCustomGridRecord* Record, TgwCustomGridTableItem*,
           Integer& Height) {
    Height = Record->Index() >= 20 ? 54 : 18;
  }
};

class gwGridVaryingRowsScrollingTest : public gwGridTableScrollingTest {
protected:
  void SetUp() override {
    gwGridTableScrollingTest::SetUp();
    View->SetOnGetCellHeight(TgwGridGetCellHeightEvent(&Heights, &TTallerTowardsTheEnd::Get));
    Process();
    // A row is its cells' height and what the row adds to it.
    Integer Cell = 0;
    Heights.Get(View, Rows()->Rows(0)->GridRecord(), nullptr, Cell);
    Added = Rows()->Rows(0)->Height() - Cell;
  }
  Integer RowHeight(Integer Record) {
    Integer Cell = 0;
    Heights.Get(View, View->ViewData()->RecordOfRow(Record), nullptr, Cell);
    return Cell + Added;
  }
  // The highest top from which the rows down to the last fit whole.
  Integer LastTop() {
    const Integer Room = Rows()->ContentBounds().Height();
    Integer Top = View->ViewData()->RecordCount();
    for (Integer Used = 0; Top > 0 && Used + RowHeight(Top - 1) <= Room; --Top)
      Used += RowHeight(Top - 1);
    return Top;
  }

  TTallerTowardsTheEnd Heights;
  Integer Added = 0;
};

TEST_F(gwGridVaryingRowsScrollingTest, EveryWayToTheEndShowsTheLastRowWholeUnderAFullView) {
  const Integer Count = View->ViewData()->RecordCount();
  const Integer Expected = LastTop();
  // The page at the top holds more rows than fit at the end.
  ASSERT_GT(Rows()->VisibleCount(), Count - Expected);
  struct TWay {
    const char* Name;
    std::function<void()> Go;
  };
  const TWay Ways[] = {
      {"Ctrl+End", [&] { PressWith(VK_CONTROL, VK_END); }},
      {"Page Down",
       [&] {
         for (Integer I = 0; I < 12; ++I)
           Press(VK_NEXT);
       }},
      {"wheel",
       [&] {
         const TPoint P = CellPoint(1, NameColumn);
         Headless::MoveMouse(P.X, P.Y);
         for (Integer I = 0; I < 20; ++I) {
           Headless::Wheel(-120);
           Process();
         }
       }},
  };
  for (const TWay& Way : Ways) {
    SCOPED_TRACE(Way.Name);
    PressWith(VK_CONTROL, VK_HOME);
    ASSERT_EQ(View->TopRecordIndex(), 0);
    Way.Go();
    Process();
    EXPECT_EQ(View->TopRecordIndex(), Expected);
    const Integer Placed = Rows()->PlacedCount();
    ASSERT_GT(Placed, 0);
    TgwCustomGridRowViewInfo* Last = Rows()->Rows(Placed - 1);
    EXPECT_EQ(Last->GridRecord()->Index(), Count - 1);
    EXPECT_LE(Last->Bounds().Bottom, Rows()->ContentBounds().Bottom);
    EXPECT_EQ(Rows()->VisibleCount(), Count - Expected);
  }
}

// A preview of its own height under each row: the records from 20 on have
// three lines of text to show.
class gwGridPreviewRowsScrollingTest : public gwGridTableScrollingTest {
protected:
  void SetUp() override {
    gwGridTableScrollingTest::SetUp();
    std::vector<TTableRowValues> Values;
    for (Integer R = 0; R < 30; ++R) {
      const String Name = "n" + std::to_string(R);
      Values.push_back({R >= 20 ? Name + "\nsecond\nthird" : Name, R * 10, R % 2 == 0});
    }
    FillRows(View, Values);
    View->Preview()->SetColumn(NameColumn);
    View->Preview()->SetAutoHeight(true);
    View->Preview()->SetVisible(true);
    Process();
  }
};

TEST_F(gwGridPreviewRowsScrollingTest, CtrlEndShowsTheLastRowWholeUnderAFullView) {
  PressWith(VK_CONTROL, VK_END);
  const Integer Count = View->ViewData()->RecordCount();
  const Integer Placed = Rows()->PlacedCount();
  ASSERT_GT(Placed, 0);
  TgwCustomGridRowViewInfo* Last = Rows()->Rows(Placed - 1);
  EXPECT_EQ(Last->GridRecord()->Index(), Count - 1);
  EXPECT_LE(Last->Bounds().Bottom, Rows()->ContentBounds().Bottom);
  Integer Used = 0;
  for (Integer Position = 0; Position < Placed; ++Position)
    Used += Rows()->Rows(Position)->Height();
  // Full: the row above the top would not fit as well.
  const Integer Top = View->TopRecordIndex();
  ASSERT_GT(Top, 0);
  Controller()->SetTopRecordIndex(Top - 1);
  Process();
  ASSERT_EQ(View->TopRecordIndex(), Top - 1);
  EXPECT_GT(Used + Rows()->Rows(0)->Height(), Rows()->ContentBounds().Height());
}

} // namespace
