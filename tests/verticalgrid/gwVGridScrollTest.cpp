// The vertical grid's three layouts and their scrolling: which rows, bands
// and records show after the scroll bars (clicked or sent their codes)
// move, and where the limits hold.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/gwControls.h"
#include "gwVGridTestFixture.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

class gwVGridScrollTest : public gwVGridTest {
protected:
  std::vector<TgwEditorRow*> RowList;
  Integer TopRowEvents = 0;
  Integer LeftRecordEvents = 0;
  Integer LeftBandEvents = 0;

  void SetUp() override {
    gwVGridTest::SetUp();
    Grid->SetOnTopRowIndexChanged(TNotifyEvent(this, &gwVGridScrollTest::CountTopRow));
    Grid->SetOnLeftVisibleRecordIndexChanged(
        TNotifyEvent(this, &gwVGridScrollTest::CountLeftRecord));
    Grid->SetOnLeftVisibleBandIndexChanged(TNotifyEvent(this, &gwVGridScrollTest::CountLeftBand));
  }
  void CountTopRow(TObject*) { ++TopRowEvents; }
  void CountLeftRecord(TObject*) { ++LeftRecordEvents; }
  void CountLeftBand(TObject*) { ++LeftBandEvents; }

  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }
  TgwvgCustomScrollStrategy* Strategy() const { return ViewInfo()->ScrollStrategy(); }
  void AddRows(Integer ACount) {
    for (Integer I = 0; I < ACount; ++I)
      RowList.push_back(AddEditor("Row " + std::to_string(RowList.size())));
    Process();
  }
  // Record R of every row holds the text "r<R>".
  void SetRecords(Integer ACount) {
    Grid->DataController()->SetStoredRecordCount(ACount);
    for (TgwEditorRow* Row : RowList)
      for (Integer R = 0; R < ACount; ++R)
        Row->GetEditContainer(0)->SetRecordValue(R, "r" + std::to_string(R));
    Process();
  }
  Integer Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer APosition = 0) {
    Grid->Controller()->Scroll(AKind, ACode, APosition);
    Process();
    return APosition;
  }
  // A click on the bar's far arrow (down or right).
  void ClickFarArrow(TgwControlScrollBar* ABar) {
    if (ABar->Kind() == sbVertical)
      Click(ABar, ABar->Width() / 2, ABar->Height() - 3);
    else
      Click(ABar, ABar->Width() - 3, ABar->Height() / 2);
    Process();
  }
  TgwCustomRow* FirstShownRow() const { return ViewInfo()->RowViewInfos(0)->Row(); }
  // The records whose values a row shows, in order.
  std::vector<Integer> ShownRecords(TgwCustomRow* ARow) const {
    std::vector<Integer> Records;
    TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(ARow);
    for (Integer I = 0; Info && I < Info->ValueInfoCount(); ++I)
      Records.push_back(Info->ValueInfos(I)->RecordIndex());
    return Records;
  }
  // Widens the grid until the view info's client is AWidth wide.
  void SetClientWidth(Integer AWidth) {
    Grid->SetWidth(Grid->Width() + AWidth - ViewInfo()->ClientRect().Width());
    Process();
  }
};

// --- One record ---------------------------------------------------------------------

TEST_F(gwVGridScrollTest, SingleRecordRowsScrollWithinTheLastPage) {
  AddRows(30);
  TgwControlScrollBar* Bar = Grid->VertScrollBar();
  ASSERT_TRUE(Bar->Visible());
  const Integer Page = Strategy()->RowsFitForward(0);
  EXPECT_EQ(Bar->Pending.Max, 29);
  EXPECT_EQ(Bar->Pending.PageSize, Page);
  ClickFarArrow(Bar);
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), 1);
  EXPECT_EQ(FirstShownRow(), RowList[1]);
  EXPECT_EQ(TopRowEvents, 1);
  EXPECT_EQ(Bar->Position(), 1);
  EXPECT_EQ(Scroll(sbVertical, scPageDown), 1 + Strategy()->RowsFitForward(1));
  // The bottom: the last row ends the page and it goes no further.
  const Integer Limit = 30 - Strategy()->RowsFitBackward(29);
  for (TScrollCode Code : {scBottom, scLineDown, scPageDown})
    EXPECT_EQ(Scroll(sbVertical, Code), Limit) << Code;
  EXPECT_EQ(Scroll(sbVertical, scTrack, 1000), Limit);
  TgwCustomRowViewInfo* Last = ViewInfo()->FindRowViewInfo(RowList[29]);
  ASSERT_NE(Last, nullptr);
  EXPECT_LE(Last->RowRect().Bottom, ViewInfo()->ClientRect().Bottom);
  EXPECT_EQ(Scroll(sbVertical, scTop), 0);
  EXPECT_EQ(Scroll(sbVertical, scLineUp), 0);
}

// Scroll steps keep the heights the rows measured; anything that sizes rows
// has them measured again. After each change, made a few steps above the
// bottom, every shown row is as tall as it measures now and the bottom page
// holds exactly the rows that fit above the last one.
TEST_F(gwVGridScrollTest, RowsAreMeasuredAgainAfterWhatSizesThemChanges) {
  AddRows(30);
  const std::vector<std::pair<const char*, std::function<void()>>> Changes = {
      {"a row's height", [&] { RowList[28]->SetHeight(70); }},
      {"the grid's font", [&] { Grid->Font()->SetSize(16); }},
      {"the options' row height", [&] { Grid->OptionsView()->SetRowHeight(44); }},
      {"a row's editor",
       [&] { RowList[29]->Properties()->SetEditPropertiesClassName("TgwRadioGroupProperties"); }},
      {"a row freed",
       [&] {
         delete RowList[27];
         RowList.erase(RowList.begin() + 27);
       }},
      {"a row added", [&] { RowList.push_back(AddEditor("Added")); }},
  };
  for (const auto& [Name, Change] : Changes) {
    SCOPED_TRACE(Name);
    Scroll(sbVertical, scBottom);
    for (int Step = 0; Step < 3; ++Step)
      Scroll(sbVertical, scLineUp);
    Change();
    Process();
    const Integer Top = Scroll(sbVertical, scBottom);
    const Integer Last = Integer(RowList.size()) - 1;
    ASSERT_EQ(ViewInfo()->RowViewInfoCount(), Last - Top + 1);
    for (Integer I = 0; I < ViewInfo()->RowViewInfoCount(); ++I) {
      TgwCustomRowViewInfo* Info = ViewInfo()->RowViewInfos(I);
      EXPECT_EQ(Info->Row(), RowList[std::size_t(Top + I)]);
      EXPECT_EQ(Info->RowHeight(), Info->Row()->EffectiveHeight()) << I;
    }
    const Integer Line = ViewInfo()->HorzLineWidth();
    Integer Used = Line;
    for (Integer I = Top; I <= Last; ++I)
      Used += RowList[std::size_t(I)]->EffectiveHeight() + Line;
    EXPECT_LE(Used, ViewInfo()->ClientRect().Height());
    if (Top > 0) {
      EXPECT_GT(Used + RowList[std::size_t(Top - 1)]->EffectiveHeight() + Line,
                ViewInfo()->ClientRect().Height());
    }
  }
}

TEST_F(gwVGridScrollTest, RowsGoingAwayPullTheTopRowBack) {
  AddRows(30);
  Scroll(sbVertical, scBottom);
  ASSERT_GT(Strategy()->TopVisibleRowIndex(), 10);
  TopRowEvents = 0;
  for (Integer I = 29; I >= 8; --I)
    delete RowList[std::size_t(I)];
  RowList.resize(8);
  Process();
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), std::max(0, 8 - Strategy()->RowsFitBackward(7)));
  EXPECT_EQ(ViewInfo()->FindRowViewInfo(RowList[7])->Row(), RowList[7]);
  EXPECT_GT(TopRowEvents, 0);
}

TEST_F(gwVGridScrollTest, FocusingARowOutOfSightScrollsItIn) {
  AddRows(30);
  Grid->FocusRow(RowList[25]);
  Process();
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), 25 - Strategy()->RowsFitBackward(25) + 1);
  EXPECT_NE(ViewInfo()->FindRowViewInfo(RowList[25]), nullptr);
  const Integer Top = Strategy()->TopVisibleRowIndex();
  // A row inside the page keeps the top row.
  Grid->FocusRow(RowList[std::size_t(Top + 1)]);
  Process();
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), Top);
  Grid->FocusRow(RowList[2]);
  Process();
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), 2);
}

// Scrolling shows another record; it does not move the focus.
TEST_F(gwVGridScrollTest, SingleRecordLineRightStopsAtTheLastRecord) {
  AddRows(2);
  SetRecords(1);
  EXPECT_EQ(Scroll(sbHorizontal, scLineDown), 0);
  EXPECT_EQ(Strategy()->LeftVisibleRecord(), 0);
  SetRecords(3);
  Grid->DataController()->FocusRow(0);
  Process();
  TgwControlScrollBar* Bar = Grid->HorzScrollBar();
  ASSERT_TRUE(Bar->Visible());
  EXPECT_EQ(Bar->Pending.Max, 2);
  EXPECT_EQ(Bar->Pending.PageSize, 1);
  ClickFarArrow(Bar);
  EXPECT_EQ(ShownRecords(RowList[0]), (std::vector<Integer>{1}));
  EXPECT_EQ(LeftRecordEvents, 1);
  for (Integer I = 0; I < 3; ++I)
    Scroll(sbHorizontal, scLineDown);
  EXPECT_EQ(Strategy()->LeftVisibleRecord(), 2);
  EXPECT_EQ(ShownRecords(RowList[1]), (std::vector<Integer>{2}));
  EXPECT_EQ(Grid->DataController()->GetFocusedRowIndex(), 0);
  EXPECT_EQ(Scroll(sbHorizontal, scPosition, 7), 2);
  // Without AllowChangeRecord the records do not scroll: no bar.
  Grid->OptionsBehavior()->SetAllowChangeRecord(false);
  Process();
  EXPECT_FALSE(Grid->HorzScrollBar()->Visible());
}

// --- Bands ---------------------------------------------------------------------------

class gwVGridBandsTest : public gwVGridScrollTest {
protected:
  void SetUp() override {
    gwVGridScrollTest::SetUp();
    Grid->SetLayoutStyle(lsBandsView);
    Process();
  }
  const TBandInfoList& Bands() const { return Strategy()->BandsInfo(); }
  // Rows are added until ACount bands hold them.
  void AddRowsForBands(Integer ACount) {
    while (Bands().Count() < ACount)
      AddRows(1);
  }
  TRect BandRect(Integer AIndex) const { return ViewInfo()->ViewRects().BandRects().Items(AIndex); }
};

// Three scaled bands, interval 2, client 500: 165 each; the last one is
// widened to the client's right.
TEST_F(gwVGridBandsTest, ScaledBandsShareTheClientWidth) {
  SetClientWidth(500);
  AddRowsForBands(3);
  ASSERT_EQ(ViewInfo()->ClientRect().Width(), 500);
  ASSERT_EQ(ViewInfo()->ViewRects().BandRects().Count(), 3);
  const Integer Left = ViewInfo()->ClientRect().Left;
  EXPECT_EQ(ViewInfo()->ViewBandWidth(), 165);
  EXPECT_EQ(BandRect(0).Left, Left);
  EXPECT_EQ(BandRect(0).Width(), 165);
  EXPECT_EQ(BandRect(1).Left, Left + 167);
  EXPECT_EQ(BandRect(1).Width(), 165);
  EXPECT_EQ(BandRect(2).Left, Left + 334);
  EXPECT_EQ(BandRect(2).Right, ViewInfo()->ClientRect().Right);
  // Each band holds the rows its info counts, from its first row on.
  const Integer PerBand = Bands().Items(0).RowsCount;
  EXPECT_EQ(Bands().Items(1).FirstRow, RowList[std::size_t(PerBand)]);
  EXPECT_EQ(Bands().Items(2).RowsCount, 1);
  TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(RowList[std::size_t(PerBand)]);
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(Info->BandIndex(), 1);
  EXPECT_EQ(Info->RowRect().Top, BandRect(1).Top + ViewInfo()->HorzLineWidth());
  // Bands never scroll vertically.
  EXPECT_FALSE(Grid->VertScrollBar()->Visible());
}

TEST_F(gwVGridBandsTest, ARowTallerThanTheClientStandsAlone) {
  AddRows(3);
  const Integer Client = ViewInfo()->ClientRect().Height();
  RowList[1]->SetHeight(Client + 20);
  Process();
  ASSERT_EQ(Bands().Count(), 3);
  EXPECT_EQ(Bands().Items(1).FirstRow, RowList[1]);
  EXPECT_EQ(Bands().Items(1).RowsCount, 1);
  EXPECT_EQ(Bands().Items(1).BandHeight, Client + 20 + ViewInfo()->HorzLineWidth());
  EXPECT_EQ(BandRect(1).Height(), Client);
  EXPECT_EQ(Bands().Items(2).FirstRow, RowList[2]);
}

// Records do not change here, so the bar scrolls whole bands.
TEST_F(gwVGridBandsTest, TheBarScrollsBandsWhenRecordsDoNotChange) {
  Grid->OptionsBehavior()->SetAllowChangeRecord(false);
  AddRowsForBands(6);
  const Integer Visible = Strategy()->GetVisibleBandCount();
  ASSERT_LT(Visible, 6);
  TgwControlScrollBar* Bar = Grid->HorzScrollBar();
  ASSERT_TRUE(Bar->Visible());
  EXPECT_EQ(Bar->Pending.Max, 5);
  EXPECT_EQ(Bar->Pending.PageSize, Visible);
  ClickFarArrow(Bar);
  EXPECT_EQ(Strategy()->GetLeftVisibleBand(), 1);
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), Bands().Items(1).FirstRow->VisibleIndex());
  EXPECT_EQ(FirstShownRow(), Bands().Items(1).FirstRow);
  EXPECT_EQ(LeftBandEvents, 1);
  EXPECT_EQ(Scroll(sbHorizontal, scPageDown), 6 - Visible);
  EXPECT_EQ(Scroll(sbHorizontal, scLineDown), 6 - Visible);
  // Focusing a row of the first band brings that band back.
  Grid->FocusRow(RowList[0]);
  Process();
  EXPECT_EQ(Strategy()->GetLeftVisibleBand(), 0);
}

// --- Several records ------------------------------------------------------------------

class gwVGridMultiRecordTest : public gwVGridScrollTest {
protected:
  void SetUp() override {
    gwVGridScrollTest::SetUp();
    Grid->SetWidth(400);
    Grid->SetLayoutStyle(lsMultiRecordView);
    Grid->OptionsView()->SetValueWidth(50);
    AddRows(3);
  }
  TgwMultiRecordViewInfo* MultiInfo() const {
    return static_cast<TgwMultiRecordViewInfo*>(ViewInfo());
  }
  // The records the client width holds by the strategy's rule.
  Integer RecordsThatFit(Integer ARecords) const {
    const Integer Step = MultiInfo()->RecordStep();
    const Integer Fit = (Step + ViewInfo()->ClientRect().Width() - ViewInfo()->FullHeaderWidth() -
                         2 * ViewInfo()->VertLineWidth()) /
                        (Step + 50);
    return std::min(ARecords, std::max(1, Fit));
  }
};

TEST_F(gwVGridMultiRecordTest, RecordsThatFitStandSideBySide) {
  SetRecords(10);
  const Integer Visible = RecordsThatFit(10);
  ASSERT_GT(Visible, 2);
  EXPECT_EQ(Strategy()->GetVisibleRecordCount(), Visible);
  TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(RowList[1]);
  ASSERT_GE(Info->ValueInfoCount(), Visible);
  const Integer First =
      Info->RowRect().Left + ViewInfo()->ViewHeaderWidth() + ViewInfo()->DividerWidth();
  for (Integer I = 0; I < Visible; ++I) {
    const TRect& R = Info->ValueInfos(I)->DisplayRect();
    EXPECT_EQ(Info->ValueInfos(I)->RecordIndex(), I);
    EXPECT_EQ(R.Left, First + I * (ViewInfo()->VertLineWidth() + 50)) << I;
    EXPECT_EQ(R.Width(), 50) << I;
  }
  TgwControlScrollBar* Bar = Grid->HorzScrollBar();
  ASSERT_TRUE(Bar->Visible());
  EXPECT_EQ(Bar->Pending.Max, 9);
  EXPECT_EQ(Bar->Pending.PageSize, Visible);
}

TEST_F(gwVGridMultiRecordTest, PagesStepByTheShownRecordsAndTheLeftRecordFollowsDeletions) {
  SetRecords(20);
  const Integer Visible = RecordsThatFit(20);
  EXPECT_EQ(Scroll(sbHorizontal, scPageDown), Visible);
  EXPECT_EQ(ShownRecords(RowList[0]).front(), Visible);
  EXPECT_EQ(Scroll(sbHorizontal, scPosition, 100), 20 - Visible);
  EXPECT_EQ(ShownRecords(RowList[0]).back(), 19);
  EXPECT_EQ(Scroll(sbHorizontal, scLineUp), 19 - Visible);
  EXPECT_EQ(Scroll(sbHorizontal, scPageUp), std::max(0, 19 - 2 * Visible));
  Scroll(sbHorizontal, scPosition, 100);
  // Fewer records: the left record moves back so that the page is full.
  Grid->DataController()->SetStoredRecordCount(Visible + 1);
  Process();
  EXPECT_EQ(Strategy()->LeftVisibleRecord(), 1);
  EXPECT_EQ(ShownRecords(RowList[2]).back(), Visible);
}

// With an interval each record column is framed and the gaps show the
// background.
TEST_F(gwVGridMultiRecordTest, AnIntervalFramesEachRecordColumn) {
  SetRecords(4);
  Grid->OptionsView()->SetRecordsInterval(6);
  Process();
  EXPECT_EQ(MultiInfo()->RecordStep(), 6 + 2 * ViewInfo()->VertLineWidth());
  TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(RowList[0]);
  ASSERT_GE(Info->ValueInfoCount(), 2);
  const TRect First = Info->ValueInfos(0)->DisplayRect();
  const TRect Second = Info->ValueInfos(1)->DisplayRect();
  EXPECT_EQ(Second.Left - First.Right, MultiInfo()->RecordStep());
  const Integer Y = (First.Top + First.Bottom) / 2;
  const COLORREF Border = ColorToRGB(ViewInfo()->BandBorderColor());
  EXPECT_EQ(Pixel(Grid, First.Right, Y), Border);
  EXPECT_EQ(Pixel(Grid, Second.Left - 1, Y), Border);
  const COLORREF Gap = Pixel(Grid, First.Right + 3, Y);
  EXPECT_NE(Gap, Border);
  EXPECT_EQ(Gap, ColorToRGB(Grid->CurrentPainter()->ContentColor()));
  bool GapIsBlank = false;
  const TgwRectList& Blanks = ViewInfo()->ViewRects().BlankRects();
  for (Integer I = 0; I < Blanks.Count(); ++I)
    GapIsBlank |=
        Blanks.Items(I).Left <= First.Right + 3 && Blanks.Items(I).Right > First.Right + 3;
  EXPECT_TRUE(GapIsBlank);
}

// --- Layout style -----------------------------------------------------------------------

TEST_F(gwVGridScrollTest, ALayoutStyleChangeStartsAtTheTopAndShowsTheFocusedRow) {
  AddRows(30);
  Scroll(sbVertical, scPosition, 12);
  ASSERT_EQ(Strategy()->TopVisibleRowIndex(), 12);
  Grid->SetLayoutStyle(lsMultiRecordView);
  Process();
  EXPECT_EQ(Strategy()->TopVisibleRowIndex(), 0);
  EXPECT_EQ(FirstShownRow(), RowList[0]);
  Grid->FocusRow(RowList[20]);
  Grid->SetLayoutStyle(lsSingleRecordView);
  Process();
  EXPECT_NE(ViewInfo()->FindRowViewInfo(RowList[20]), nullptr);
}

} // namespace
