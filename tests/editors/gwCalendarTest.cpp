// The calendar: grid dates of every month against Python's calendar, the
// keys, the arrows, the buttons with the clock set, the layout from the
// font, and the painted cells, through real input on the headless back end.

#include "editors/gwCalendar.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "core/gwLookAndFeelPainters.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwFormats.h"
#include "editors/gwButtons.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "tests/editors/gwEditorsTestFixture.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/SourceTree.h"

class gwCalendarTest : public EditorsControlTest {
protected:
  void SetUp() override {
    EditorsControlTest::SetUp();
    SetClock(EncodeDateTime(2024, 5, 15, 14, 30, 0, 0)); // a Wednesday
  }
  void TearDown() override {
    EditorsControlTest::TearDown();
    UseSystemClock();
  }
  // 0 Sunday .. 6 Saturday.
  static void SetFirstWeekday(Integer ADay) {
    LocaleInfo.FirstDayOfWeek = (ADay + 6) % 7;
    gwFormatControllerInstance()->Rebuild();
  }
  TgwPopupCalendar* NewCalendar() {
    auto* Calendar = new TgwPopupCalendar(Form);
    Calendar->SetLeft(20);
    Calendar->SetTop(20);
    Calendar->SetParent(Form);
    Process();
    Calendar->SetFocus();
    Process();
    return Calendar;
  }
  void ClickAt(TControl* AControl, const TPoint& P) {
    const TPoint S = AControl->ClientToScreen(P);
    Headless::Click(S.X, S.Y);
    Process();
  }
  static TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  COLORREF PixelAt(TControl* AControl, const TPoint& P) {
    return Headless::ClientPixel(static_cast<TWinControl*>(AControl)->Handle(), P.X, P.Y);
  }
  TSavedLocale Locale;
};

TEST_F(gwCalendarTest, GridDatesOfEveryMonthUnderEachFirstDayOfTheWeek) {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/calendar_grid.txt"));
  ASSERT_TRUE(File.good());
  struct TYear {
    Integer Year;
    String Weekdays;
    Integer February;
  };
  std::vector<TYear> Years;
  std::string Line;
  while (std::getline(File, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    std::istringstream Fields(Line);
    TYear Y;
    Fields >> Y.Year >> Y.Weekdays >> Y.February;
    Years.push_back(Y);
  }
  ASSERT_EQ(Years.size(), 9900u);
  TgwPopupCalendar* Calendar = NewCalendar();
  for (Integer FirstDay = 0; FirstDay < 7; ++FirstDay) {
    SetFirstWeekday(FirstDay);
    Integer Checked = 0;
    for (const TYear& Y : Years)
      for (Integer Month = 1; Month <= 12; ++Month) {
        const TDateTime First = EncodeDate(Word(Y.Year), Word(Month), 1);
        Calendar->SetShownMonth(First + 9);
        ASSERT_EQ(Calendar->ShownMonthStart(), First);
        // Python counts from Monday; the grid from the locale's first day.
        const Integer Weekday = (Y.Weekdays[size_t(Month - 1)] - '0' + 1) % 7;
        Integer Lead = (Weekday - FirstDay + 7) % 7;
        if (Lead == 0 && !(Y.Year == 100 && Month == 1)) Lead = 7;
        ASSERT_EQ(Calendar->FirstGridDate(), First - Lead)
            << Y.Year << "-" << Month << " first day " << FirstDay;
        ASSERT_EQ(Calendar->LastGridDate(), First - Lead + 41);
        if (Month == 2) {
          ASSERT_EQ(Calendar->LastDayOfShownMonth(), First + Y.February - 1);
        }
        ++Checked;
      }
    EXPECT_EQ(Checked, 9900 * 12);
  }
}

TEST_F(gwCalendarTest, WeekNumbersOfEveryRowUnderEachRuleAndFirstDay) {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/week_numbers.txt"));
  ASSERT_TRUE(File.good());
  TgwPopupCalendar* Calendar = NewCalendar();
  const Integer SavedRule = gwFormatControllerInstance()->FirstWeekOfYear();
  Integer Checked = 0, Lines = 0;
  std::string Line;
  while (std::getline(File, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    std::istringstream Fields(Line);
    Integer FirstDay, Rule, Y, M, D;
    Fields >> FirstDay >> Rule >> Y >> M >> D;
    // The days run from early December of the year before (the year 99
    // precedes the calendar's dates: counted back from 1 January 100).
    Integer Day = Y < 100 ? Integer(EncodeDate(100, 1, 1)) - (32 - D)
                          : Integer(EncodeDate(Word(Y), Word(M), Word(D)));
    std::map<Integer, Integer> Weeks; // by the day's serial number
    for (Integer Week; Fields >> Week; Day += 7)
      Weeks[Day] = Week;
    ++Lines;
    SetFirstWeekday(FirstDay);
    gwFormatControllerInstance()->SetFirstWeekOfYear(Rule - 1);
    const Integer Year = Y + 1;
    for (Integer Month = 1; Month <= 12; ++Month) {
      Calendar->SetShownMonth(EncodeDate(Word(Year), Word(Month), 1));
      for (Integer Row = 0; Row < 6; ++Row) {
        const TDateTime RowStart = Calendar->GridDate(Row * 7);
        if (!gwIsCalendarDate(RowStart)) {
          EXPECT_EQ(Calendar->RowWeekNumber(Row), 0);
          continue;
        }
        const auto Found = Weeks.find(Integer(RowStart));
        ASSERT_NE(Found, Weeks.end()) << Year << "-" << Month << " row " << Row;
        ASSERT_EQ(Calendar->RowWeekNumber(Row), Found->second)
            << Year << "-" << Month << " row " << Row << " first day " << FirstDay << " rule "
            << Rule;
        ++Checked;
      }
    }
  }
  gwFormatControllerInstance()->SetFirstWeekOfYear(SavedRule);
  EXPECT_EQ(Lines, 7 * 3 * 52);
  EXPECT_GT(Checked, 7 * 3 * 52 * 12 * 5);
}

TEST_F(gwCalendarTest, KeysMoveTheSelectionWithinTheCalendarYears) {
  SetFirstWeekday(1); // Monday
  struct TCase {
    TDateTime From;
    WORD Modifier, Key;
    TDateTime To;
  };
  const TCase Cases[] = {
      {EncodeDate(2024, 1, 31), 0, VK_NEXT, EncodeDate(2024, 2, 29)},
      {EncodeDate(2023, 1, 31), 0, VK_NEXT, EncodeDate(2023, 2, 28)},
      {EncodeDate(2024, 3, 31), 0, VK_PRIOR, EncodeDate(2024, 2, 29)},
      {EncodeDate(2024, 12, 15), 0, VK_NEXT, EncodeDate(2025, 1, 15)},
      {EncodeDate(9999, 12, 15), 0, VK_NEXT, EncodeDate(9999, 12, 15)},
      {EncodeDate(9999, 12, 31), 0, VK_RIGHT, EncodeDate(9999, 12, 31)},
      {EncodeDate(9999, 12, 29), 0, VK_DOWN, EncodeDate(9999, 12, 29)},
      {EncodeDate(100, 1, 1), 0, VK_LEFT, EncodeDate(100, 1, 1)},
      {EncodeDate(100, 1, 20), 0, VK_PRIOR, EncodeDate(100, 1, 20)},
      {EncodeDate(2024, 5, 15), 0, VK_LEFT, EncodeDate(2024, 5, 14)},
      {EncodeDate(2024, 5, 15), 0, VK_UP, EncodeDate(2024, 5, 8)},
      {EncodeDate(2024, 5, 15), 0, VK_DOWN, EncodeDate(2024, 5, 22)},
      {EncodeDate(2024, 5, 15), 0, VK_HOME, EncodeDate(2024, 5, 13)},
      {EncodeDate(2024, 5, 15), 0, VK_END, EncodeDate(2024, 5, 19)},
      {EncodeDate(2024, 5, 15), VK_CONTROL, VK_HOME, EncodeDate(2024, 5, 1)},
      {EncodeDate(2024, 5, 15), VK_CONTROL, VK_END, EncodeDate(2024, 5, 31)},
      {EncodeDate(2024, 5, 15), VK_SHIFT, VK_HOME, EncodeDate(2024, 5, 13)},
  };
  TgwPopupCalendar* Calendar = NewCalendar();
  for (const TCase& C : Cases) {
    Calendar->SelectAndShowDate(C.From);
    if (C.Modifier)
      PressWith(C.Modifier, C.Key);
    else
      Press(C.Key);
    EXPECT_EQ(Calendar->SelectedDate(), C.To) << C.From << " key " << C.Key;
    EXPECT_EQ(Calendar->ShownMonthStart(), gwFirstDayOfMonth(C.To)) << C.From;
  }
}

TEST_F(gwCalendarTest, ThePopupCalendarClosesByItsKeys) {
  TgwPopupCalendar* Calendar = NewCalendar();
  std::vector<Integer> Reasons;
  Integer Chosen = 0;
  THandler<void(TObject*, Byte)> OnClose{[&](TObject*, Byte R) { Reasons.push_back(R); }};
  THandler<void(TObject*)> OnChosen{[&](TObject*) { ++Chosen; }};
  Calendar->SetOnCloseRequest(OnClose.Event<TgwPopupCalendar::TCloseRequestEvent>());
  Calendar->SetOnDateChosen(OnChosen.Event<TNotifyEvent>());
  const TDateTime Start = Calendar->SelectedDate();
  PressWith(VK_MENU, VK_DOWN); // exactly Alt: no move, the toggle reason
  PressWith(VK_MENU, VK_UP);
  EXPECT_EQ(Calendar->SelectedDate(), Start);
  Press(VK_F4);
  Press(VK_ESCAPE);
  EXPECT_EQ(Chosen, 0);
  Press(VK_RETURN);
  EXPECT_EQ(Reasons, (std::vector<Integer>{2, 2, 2, 3, 4}));
  EXPECT_EQ(Chosen, 1);
}

TEST_F(gwCalendarTest, ArrowsWheelAndCellsWithTheMouse) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 15));
  Process();
  const TDateTime May = EncodeDate(2024, 5, 1);
  struct TStep {
    Integer Arrow;
    TDateTime Shown;
  };
  for (const TStep& S : {TStep{1, EncodeDate(2024, 6, 1)}, TStep{0, May},
                         TStep{3, EncodeDate(2025, 5, 1)}, TStep{2, May}}) {
    ClickAt(Calendar, Centre(Calendar->ArrowRect(S.Arrow)));
    EXPECT_EQ(Calendar->ShownMonthStart(), S.Shown) << S.Arrow;
  }
  // A held arrow repeats every 200 ms.
  const TPoint Next = Calendar->ClientToScreen(Centre(Calendar->ArrowRect(1)));
  Headless::MoveMouse(Next.X, Next.Y);
  Headless::PressMouse();
  Headless::Advance(450);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(2024, 8, 1));
  // The wheel over the captions: back when turned up.
  const TPoint Month = Calendar->ClientToScreen(Centre(Calendar->MonthCaptionRect()));
  Headless::MoveMouse(Month.X, Month.Y);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(2024, 7, 1));
  EXPECT_EQ(Calendar->HotRegion(), chrNone); // hot only while its editor's popup is open
  const TPoint Year = Calendar->ClientToScreen(Centre(Calendar->YearCaptionRect()));
  Headless::MoveMouse(Year.X, Year.Y);
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(2025, 7, 1));
  // Steps past 9999 are ignored.
  Calendar->SetShownMonth(EncodeDate(9999, 12, 5));
  Calendar->StepShownMonth(1);
  Calendar->StepShownMonth(3);
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(9999, 12, 1));
  Calendar->SetShownMonth(EncodeDate(100, 1, 5));
  Calendar->StepShownMonth(0);
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(100, 1, 1));
  // A click on a cell selects it and chooses it on release.
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 15));
  Process();
  Integer Chosen = 0;
  std::vector<Integer> Reasons;
  THandler<void(TObject*)> OnChosen{[&](TObject*) { ++Chosen; }};
  THandler<void(TObject*, Byte)> OnClose{[&](TObject*, Byte R) { Reasons.push_back(R); }};
  Calendar->SetOnDateChosen(OnChosen.Event<TNotifyEvent>());
  Calendar->SetOnCloseRequest(OnClose.Event<TgwPopupCalendar::TCloseRequestEvent>());
  ClickAt(Calendar, Centre(Calendar->CellRect(2, 4)));
  EXPECT_EQ(Calendar->SelectedDate(), Calendar->GridDate(30));
  EXPECT_EQ(Chosen, 1);
  EXPECT_EQ(Reasons, std::vector<Integer>{4});
}

TEST_F(gwCalendarTest, CaptionsAreHotUnderThePointer) {
  auto* Calendar = NewChild<TgwCustomCalendar>(Form, {20, 20, 40, 40});
  Process();
  for (const auto& [Rect, Region] : {std::pair{Calendar->MonthCaptionRect(), chrMonth},
                                     std::pair{Calendar->YearCaptionRect(), chrYear},
                                     std::pair{Calendar->GridRect(), chrNone}}) {
    const TPoint P = Calendar->ClientToScreen(Centre(Rect));
    Headless::MoveMouse(P.X, P.Y);
    Process();
    EXPECT_EQ(Calendar->HotRegion(), Region);
  }
  // With two arrows the one caption holds month and year.
  Calendar->SetArrowsForYear(false);
  EXPECT_EQ(Calendar->YearCaptionRect().Width(), 0);
  EXPECT_EQ(Calendar->ArrowRect(1).Right, Calendar->Width());
  Calendar->SetFocus();
  const TPoint P = Calendar->ClientToScreen(Centre(Calendar->MonthCaptionRect()));
  Headless::MoveMouse(P.X, P.Y);
  const TDateTime Shown = Calendar->ShownMonthStart();
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Calendar->ShownMonthStart(), IncMonth(Shown, 1));
}

TEST_F(gwCalendarTest, ButtonsChooseTodayOrNothing) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SelectAndShowDate(EncodeDate(2020, 2, 3));
  Process();
  TDateTime Seen = 0;
  THandler<void(TObject*)> OnChosen{
      [&](TObject* S) { Seen = As<TgwCustomCalendar>(S)->SelectedDate(); }};
  Calendar->SetOnDateChosen(OnChosen.Event<TNotifyEvent>());
  TgwButton* Today = Calendar->Button(btnToday);
  ASSERT_TRUE(Today->Visible());
  EXPECT_EQ(Today->Caption(), "Today");
  ClickAt(Today, Centre(Today->ClientRect()));
  EXPECT_EQ(Seen, EncodeDate(2024, 5, 15));
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(2024, 5, 1));
  TgwButton* Clear = Calendar->Button(btnClear);
  EXPECT_EQ(Clear->Caption(), "Clear");
  ClickAt(Clear, Centre(Clear->ClientRect()));
  EXPECT_EQ(Seen, gwNullDate);
  EXPECT_FALSE(Calendar->Button(btnNow)->Visible());
  EXPECT_FALSE(Calendar->Button(btnOk)->Visible());
}

TEST_F(gwCalendarTest, TheLayoutFollowsTheFont) {
  TgwPopupCalendar* Calendar = NewCalendar();
  for (Integer Size : {8, 12}) {
    Calendar->Font()->SetSize(Size);
    Process();
    TgwCanvas* Canvas = Calendar->MeasureCanvas();
    Canvas->AssignFont(Calendar->Font());
    const Integer T0 = Canvas->MeasureTextWidth("0"), H0 = Canvas->MeasureTextHeight("0");
    EXPECT_EQ(Calendar->ColumnWidth(), 3 * T0);
    EXPECT_EQ(Calendar->RowHeight(), H0 + 2);
    EXPECT_EQ(Calendar->Width(), 4 * T0 + 21 * T0);
    const Integer Band = Calendar->BandHeight();
    EXPECT_EQ(Calendar->Height(), (H0 + 3) + 6 * (H0 + 2) + (H0 + 5) + 1 + Band + 1);
    // Two buttons share the width in three equal gaps.
    const Integer W = Calendar->Width(), BW = Calendar->ButtonWidth();
    EXPECT_EQ(Calendar->Button(btnToday)->Left(), (W - 2 * BW) / 3);
    EXPECT_EQ(Calendar->Button(btnClear)->Left(), W - BW - (W - 2 * BW) / 3);
  }
  // One button is centred; without either the band goes.
  const Integer WithBand = Calendar->Height();
  Calendar->SetDateButtons({btnToday});
  EXPECT_EQ(Calendar->Button(btnToday)->Left(), (Calendar->Width() - Calendar->ButtonWidth()) / 2);
  EXPECT_FALSE(Calendar->Button(btnClear)->Visible());
  Calendar->SetDateButtons({});
  EXPECT_EQ(Calendar->Height(), WithBand - Calendar->BandHeight());
  // Week numbers widen the grid.
  const Integer Narrow = Calendar->Width();
  Calendar->SetWeekNumbers(true);
  EXPECT_EQ(Calendar->Width(), Narrow + Calendar->WeekNumberWidth() + 5);
  // The calendar keeps its own size.
  Calendar->SetBounds(20, 20, 500, 500);
  EXPECT_EQ(Calendar->Width(), Narrow + Calendar->WeekNumberWidth() + 5);
}

TEST_F(gwCalendarTest, PaintedCells) {
  SetFirstWeekday(1);
  TgwPopupCalendar* Calendar = NewCalendar();
  const TgwLookAndFeelPainterClass Painter =
      Calendar->Button(btnOk)->LookAndFeel()->ActivePainter();
  const COLORREF Selection = ColorToRGB(Painter->CalendarSelectionColor());
  const COLORREF Back = ColorToRGB(Calendar->Color());
  const COLORREF Maroon = ColorToRGB(clMaroon);
  // 15 May 2024 (today) is the Wednesday of the third row; the 10th the
  // Friday of the second.
  const TRect Today = Calendar->CellRect(2, 2), Tenth = Calendar->CellRect(4, 1);
  ASSERT_EQ(Calendar->GridDate(16), EncodeDate(2024, 5, 15));
  const TPoint Corner{Today.Left + 2, Today.Top + 2};
  // Today selected: its frame, the selection inside.
  EXPECT_EQ(PixelAt(Calendar, {Today.Left, Today.Top}), Maroon);
  EXPECT_EQ(PixelAt(Calendar, Corner), Selection);
  EXPECT_EQ(PixelAt(Calendar, {Tenth.Left + 1, Tenth.Top + 1}), Back);
  // Another date selected: today keeps only the frame.
  ClickAt(Calendar, Centre(Tenth));
  Process();
  EXPECT_EQ(PixelAt(Calendar, {Tenth.Left + 1, Tenth.Top + 1}), Selection);
  EXPECT_EQ(PixelAt(Calendar, {Today.Left, Today.Top}), Maroon);
  EXPECT_EQ(PixelAt(Calendar, Corner), Back);
  // No selection: today is drawn selected.
  Calendar->SelectAndShowDate(gwNullDate);
  Process();
  EXPECT_EQ(PixelAt(Calendar, Corner), Selection);
  EXPECT_EQ(PixelAt(Calendar, {Tenth.Left + 1, Tenth.Top + 1}), Back);
  // Week numbers: drawn in the column beside the grid in a smaller font.
  const auto InkIn = [&](const TRect& R) {
    Integer Ink = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (PixelAt(Calendar, {X, Y}) != Back) ++Ink;
    return Ink;
  };
  Calendar->SetWeekNumbers(true);
  Process();
  const TRect Row = Calendar->CellRect(0, 0);
  const TRect Column{Calendar->SideMargin(), Row.Top,
                     Calendar->SideMargin() + Calendar->WeekNumberWidth(), Row.Bottom};
  EXPECT_GT(InkIn(Column), 0);
  Calendar->SetWeekNumbers(false);
  Process();
  EXPECT_EQ(InkIn({Calendar->SideMargin(), Row.Top, Calendar->SideMargin() + 4, Row.Bottom}), 0);
}

TEST_F(gwCalendarTest, ACalendarFreedWhenADateIsChosen) {
  TgwPopupCalendar* Calendar = NewCalendar();
  THandler<void(TObject*)> OnChosen{[&](TObject* S) { delete static_cast<TObject*>(S); }};
  Calendar->SetOnDateChosen(OnChosen.Event<TNotifyEvent>());
  TgwButton* Today = Calendar->Button(btnToday);
  ClickAt(Today, Centre(Today->ClientRect()));
  Process();
  EXPECT_TRUE(Reported().empty());
}

TEST_F(gwCalendarTest, TheDateTimeKindLaysOutClockTimeEditorAndButtons) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SetDateButtons({btnClear, btnNow});
  Calendar->SetKind(ckDateTime);
  Process();
  const Integer M = Calendar->ContentMargin().X, K = MulDiv(Calendar->Font()->Size(), 5, 4);
  const Integer BW = Calendar->ButtonWidth(), HH = Calendar->HeaderHeight();
  const Integer C = (Calendar->BandHeight() - Calendar->ButtonHeight() - 1) / 2;
  // The band with the date and time on top, the header and grid below it.
  EXPECT_EQ(Calendar->DateTimeBandRect(), (TRect{0, 0, Calendar->Width(), HH}));
  EXPECT_EQ(Calendar->HeaderRect().Top, M + HH);
  EXPECT_EQ(Calendar->GridRect().Left, M);
  // Three buttons spread from the left; OK keeps to the right edge.
  TgwButton* Ok = Calendar->Button(btnOk);
  ASSERT_TRUE(Ok->Visible());
  EXPECT_EQ(Ok->Left(), Calendar->Width() - K - BW - 1);
  EXPECT_EQ(Calendar->Button(btnNow)->Left(), K);
  EXPECT_EQ(Calendar->Button(btnClear)->Left(), K + K + BW + 1);
  EXPECT_FALSE(Calendar->Button(btnToday)->Visible());
  EXPECT_EQ(Ok->Top() + Ok->Height() + C, Calendar->Height());
  // The clock is a square beside the grid with the time editor centred
  // under it, both inside the control.
  TgwClock* Clock = Calendar->Clock();
  TgwTimeEdit* Time = Calendar->TimeEdit();
  ASSERT_TRUE(Clock->Visible() && Time->Visible());
  EXPECT_EQ(Clock->Width(), Clock->Height());
  EXPECT_GT(Clock->Width(), 20);
  EXPECT_GT(Clock->Left(), Calendar->GridRect().Right);
  EXPECT_EQ(Clock->Left() + Clock->Width(), Calendar->Width() - M - C);
  EXPECT_EQ(Time->Top(), Clock->Top() + Clock->Height() + C);
  EXPECT_LE(std::abs((Time->Left() + Time->Width() / 2) - (Clock->Left() + Clock->Width() / 2)), 1);
  EXPECT_LE(Time->Left() + Time->Width(), Calendar->Width());
  // Only the time editor and buttons take Tab; one button beside OK keeps to it.
  EXPECT_TRUE(Time->TabStop());
  Calendar->SetDateButtons({btnNow});
  EXPECT_EQ(Calendar->Button(btnNow)->Left(), Ok->Left() - K - Calendar->ButtonWidth() - 1);
  // Back to dates: no clock, no time editor, no band.
  Calendar->SetKind(ckDate);
  EXPECT_FALSE(Clock->Visible());
  EXPECT_FALSE(Time->Visible());
  EXPECT_EQ(Calendar->DateTimeBandRect().Width(), 0);
}

TEST_F(gwCalendarTest, TheDateTimeBandFollowsTheTimeEditor) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SetKind(ckDateTime);
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 10));
  Calendar->TimeEdit()->SetTime(EncodeTime(9, 15, 0, 0));
  Process();
  EXPECT_EQ(Calendar->DateTimeText(), DateTimeToStr(EncodeDateTime(2024, 5, 10, 9, 15, 0, 0)));
  EXPECT_NEAR(Calendar->Clock()->Time(), EncodeTime(9, 15, 0, 0), 1e-9);
  // Typing into the time editor moves the clock.
  Calendar->TimeEdit()->SetFocus();
  Process();
  Calendar->TimeEdit()->SelectRange(0, 0);
  Type("11");
  Process();
  EXPECT_NEAR(Calendar->Clock()->Time(), EncodeTime(11, 15, 0, 0), 1e-9);
  // A null date paints no text in the band, not a date in the year -1816.
  const TRect Band = Calendar->DateTimeBandRect();
  const COLORREF Face = ColorToRGB(clBtnFace);
  const auto Ink = [&] {
    Integer Count = 0;
    for (Integer Y = Band.Top + 1; Y < Band.Bottom - 1; ++Y)
      for (Integer X = Band.Left + 1; X < Band.Right - 1; ++X)
        if (PixelAt(Calendar, {X, Y}) != Face) ++Count;
    return Count;
  };
  EXPECT_GT(Ink(), 0);
  Calendar->SelectAndShowDate(gwNullDate);
  Process();
  EXPECT_EQ(Calendar->DateTimeText(), "");
  EXPECT_EQ(Ink(), 0);
}

TEST_F(gwCalendarTest, DateTimeButtonsAndDoubleClickChooseWithTheClockTime) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SetDateButtons({btnNow});
  Calendar->SetKind(ckDateTime);
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 10));
  Calendar->TimeEdit()->SetTime(EncodeTime(8, 45, 0, 0));
  Process();
  std::vector<TDateTime> Seen;
  std::vector<Integer> Reasons;
  THandler<void(TObject*)> OnChosen{[&](TObject* S) {
    auto* Sender = As<TgwCustomCalendar>(S);
    Seen.push_back(std::trunc(Sender->SelectedDate()) + Sender->TimeEdit()->Time());
  }};
  THandler<void(TObject*, Byte)> OnClose{[&](TObject*, Byte R) { Reasons.push_back(R); }};
  Calendar->SetOnDateChosen(OnChosen.Event<TNotifyEvent>());
  Calendar->SetOnCloseRequest(OnClose.Event<TgwPopupCalendar::TCloseRequestEvent>());
  TgwButton* Ok = Calendar->Button(btnOk);
  ClickAt(Ok, Centre(Ok->ClientRect()));
  TgwButton* NowButton = Calendar->Button(btnNow);
  ClickAt(NowButton, Centre(NowButton->ClientRect()));
  // A single click only selects in this kind; a double click chooses.
  const TPoint Cell = Calendar->ClientToScreen(Centre(Calendar->CellRect(1, 2)));
  const TDateTime CellDate = Calendar->GridDate(15);
  Headless::Click(Cell.X, Cell.Y);
  Process();
  EXPECT_EQ(Seen.size(), 2u);
  Headless::DoubleClick(Cell.X, Cell.Y);
  Process();
  ASSERT_EQ(Seen.size(), 3u);
  EXPECT_NEAR(Seen[0], EncodeDateTime(2024, 5, 10, 8, 45, 0, 0), 1e-9);
  EXPECT_NEAR(Seen[1], EncodeDateTime(2024, 5, 15, 14, 30, 0, 0), 1e-9);
  EXPECT_NEAR(Seen[2], CellDate + EncodeTime(14, 30, 0, 0), 1e-9);
  EXPECT_EQ(Reasons, (std::vector<Integer>{4, 4, 4}));
}

class gwMonthListTest : public gwCalendarTest {
protected:
  // Presses the button on the month caption and keeps it held.
  TgwMonthListBox* HoldOnCaption(TgwCustomCalendar* ACalendar) {
    const TPoint P = ACalendar->ClientToScreen(Centre(ACalendar->MonthCaptionRect()));
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Process();
    return ACalendar->MonthList();
  }
  // Moves the pointer to AY pixels below (or above) row ARow's middle.
  void PointAt(TgwMonthListBox* AList, Integer ARow, Integer AY = 0) {
    const TPoint P = AList->ClientToScreen(
        {AList->ClientWidth() / 2, 1 + ARow * AList->RowHeight() + AList->RowHeight() / 2 + AY});
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }
};

TEST_F(gwMonthListTest, HeldOpenItJumpsToTheMonthUnderThePointer) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 15));
  Process();
  TgwMonthListBox* List = HoldOnCaption(Calendar);
  ASSERT_TRUE(Calendar->MonthListShown());
  EXPECT_EQ(Calendar->HotRegion(), chrNone);
  // Seven months with years, the shown one in the middle, centred on the caption.
  EXPECT_EQ(List->RowCount(), 7);
  EXPECT_EQ(List->RowHeight(), Calendar->HeaderHeight() - 2);
  EXPECT_EQ(List->Width(), 6 * Calendar->ColumnWidth() + 2);
  EXPECT_EQ(List->Height(), 7 * List->RowHeight() + 2);
  EXPECT_EQ(List->RowMonth(0), EncodeDate(2024, 2, 1));
  EXPECT_EQ(List->RowMonth(3), EncodeDate(2024, 5, 1));
  const TPoint Middle = Calendar->ClientToScreen(Centre(Calendar->MonthCaptionRect()));
  const TPoint ListMiddle = List->ClientToScreen({List->Width() / 2, List->Height() / 2});
  EXPECT_LE(std::abs(ListMiddle.X - Middle.X), 1);
  EXPECT_LE(std::abs(ListMiddle.Y - Middle.Y), 1);
  EXPECT_EQ(List->SelectedRow(), -1);
  // The row under the pointer is drawn inverted.
  PointAt(List, 5);
  EXPECT_EQ(List->SelectedRow(), 5);
  const COLORREF Inverted = Headless::ClientPixel(List->Handle(), 3, 1 + 5 * List->RowHeight() + 1);
  EXPECT_EQ(Inverted, ColorToRGB(clWindowText));
  // Beside the list nothing is selected; the release there chooses nothing.
  const TPoint Beside = List->ClientToScreen({List->Width() + 20, List->Height() / 2});
  Headless::MoveMouse(Beside.X, Beside.Y);
  Process();
  EXPECT_EQ(List->SelectedRow(), -1);
  EXPECT_EQ(List->ScrollInterval(), 0u);
  PointAt(List, 5);
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(Calendar->MonthListShown());
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(2024, 7, 1));
  EXPECT_EQ(Calendar->SelectedDate(), EncodeDate(2024, 5, 15));
}

TEST_F(gwMonthListTest, ThePointerBelowOrAboveScrollsFasterTheFartherItIs) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 15));
  Process();
  TgwMonthListBox* List = HoldOnCaption(Calendar);
  ASSERT_TRUE(Calendar->MonthListShown());
  const Integer RowHeight = List->RowHeight();
  // Rows beyond the bottom edge: 0, 1, 2, 3 and more.
  const struct {
    Integer Beyond;
    Cardinal Interval;
  } Steps[] = {{1, 500},
               {RowHeight + 1, 250},
               {2 * RowHeight + 1, 100},
               {3 * RowHeight + 1, 50},
               {10 * RowHeight, 50}};
  for (const auto& S : Steps) {
    PointAt(List, 6, RowHeight / 2 + S.Beyond);
    EXPECT_EQ(List->ScrollInterval(), S.Interval) << S.Beyond;
    EXPECT_EQ(List->SelectedRow(), -1);
  }
  // Each tick moves the rows one month on.
  PointAt(List, 6, RowHeight / 2 + 1);
  const TDateTime First = List->RowMonth(0);
  Headless::Advance(1050);
  Process();
  EXPECT_EQ(List->RowMonth(0), IncMonth(First, 2));
  // Above the list it scrolls back; inside it stops.
  PointAt(List, 0, -2 * RowHeight);
  EXPECT_EQ(List->ScrollInterval(), 250u);
  Headless::Advance(260);
  Process();
  EXPECT_EQ(List->RowMonth(0), IncMonth(First, 1));
  PointAt(List, 2);
  EXPECT_EQ(List->ScrollInterval(), 0u);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Calendar->ShownMonthStart(), IncMonth(First, 3));
  // It stops with December 9999 in the last row, and January 100 in the first.
  for (const auto& [Shown, Down, Edge] :
       {std::tuple{EncodeDate(9999, 6, 1), true, EncodeDate(9999, 12, 1)},
        std::tuple{EncodeDate(100, 6, 1), false, EncodeDate(100, 1, 1)}}) {
    Calendar->SetShownMonth(Shown);
    Process();
    List = HoldOnCaption(Calendar);
    PointAt(List, Down ? 6 : 0, (Down ? 1 : -1) * 5 * RowHeight);
    EXPECT_EQ(List->ScrollInterval(), 50u);
    Headless::Advance(2000);
    Process();
    EXPECT_EQ(List->RowMonth(Down ? 6 : 0), Edge);
    EXPECT_EQ(List->ScrollInterval(), 0u);
    PointAt(List, 3);
    Headless::ReleaseMouse();
    Process();
  }
}

TEST_F(gwMonthListTest, TwelveMonthsOfTheShownYearChosenByAClick) {
  TgwPopupCalendar* Calendar = NewCalendar();
  Calendar->SetYearsInMonthList(false);
  Calendar->SelectAndShowDate(EncodeDate(2024, 5, 15));
  Process();
  std::vector<Integer> Reasons;
  THandler<void(TObject*, Byte)> OnClose{[&](TObject*, Byte R) { Reasons.push_back(R); }};
  Calendar->SetOnCloseRequest(OnClose.Event<TgwPopupCalendar::TCloseRequestEvent>());
  TgwMonthListBox* List = HoldOnCaption(Calendar);
  Headless::ReleaseMouse();
  Process();
  ASSERT_TRUE(Calendar->MonthListShown());
  EXPECT_FALSE(List->ShowsYears());
  EXPECT_EQ(List->RowCount(), 12);
  EXPECT_EQ(List->RowMonth(0), EncodeDate(2024, 1, 1));
  EXPECT_EQ(List->RowMonth(11), EncodeDate(2024, 12, 1));
  // Esc closes the list, not the calendar.
  Calendar->SetFocus();
  Press(VK_ESCAPE);
  EXPECT_FALSE(Calendar->MonthListShown());
  EXPECT_TRUE(Reasons.empty());
  HoldOnCaption(Calendar);
  Headless::ReleaseMouse();
  Process();
  const TPoint P = List->ClientToScreen({List->ClientWidth() / 2, 1 + 9 * List->RowHeight() + 2});
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_FALSE(Calendar->MonthListShown());
  EXPECT_EQ(Calendar->ShownMonthStart(), EncodeDate(2024, 10, 1));
  // With two arrows the list shows years again.
  Calendar->SetArrowsForYear(false);
  EXPECT_TRUE(List->ShowsYears());
}

// --- The date editor --------------------------------------------------------------------

class gwDateEditTest : public gwCalendarTest {
protected:
  TgwDateEdit* NewDateEdit(TgwInputKind AKind = ikStandard) {
    auto* Edit = NewEdit<TgwDateEdit>({10, 10, 170, 31});
    Edit->Properties()->SetInputKind(AKind);
    Process();
    return Edit;
  }
  void TypeOver(TgwDateEdit* Edit, const String& AText) {
    Edit->SetFocus();
    Process();
    Edit->SelectRange(0, 1000);
    Press(VK_DELETE);
    Type(AText);
  }
  std::vector<String> Leave() {
    Application->ClearReportedExceptions();
    NewOther()->SetFocus();
    Process();
    return Reported();
  }
  static TDateTime At1430(TDateTime ADate) { return ADate + EncodeTime(14, 30, 0, 0); }
};

TEST_F(gwDateEditTest, ADateOnlyEditorKeepsItsTimeOfDay) {
  TgwDateEdit* Edit = NewDateEdit();
  Edit->SetDate(At1430(EncodeDate(2024, 3, 1)));
  EXPECT_NEAR(Edit->SavedTime(), EncodeTime(14, 30, 0, 0), 1e-9);
  // A typed date gets the saved time.
  TypeOver(Edit, "3/9/2024");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Date(), At1430(EncodeDate(2024, 3, 9)));
  // Cleared: the value is empty, not the time on day 0; the time stays for
  // the next date.
  TypeOver(Edit, "");
  EXPECT_TRUE(Leave().empty());
  EXPECT_TRUE(VarIsNull(Edit->EditValue()));
  EXPECT_EQ(Edit->Date(), gwNullDate);
  EXPECT_EQ(Edit->Text(), "");
  TypeOver(Edit, "4/1/2024");
  Leave();
  EXPECT_EQ(Edit->Date(), At1430(EncodeDate(2024, 4, 1)));
  // Without SaveTime the date stays whole.
  Edit->Properties()->SetSaveTime(false);
  TypeOver(Edit, "4/2/2024");
  Leave();
  EXPECT_EQ(Edit->Date(), EncodeDate(2024, 4, 2));
}

TEST_F(gwDateEditTest, UnreadableTextByDateOnError) {
  struct TCase {
    TDateOnError OnError;
    std::vector<String> Errors;
    TDateTime Date;
    String Text;
  };
  const TDateTime Before = EncodeDate(2024, 1, 2);
  for (const TCase& C : {TCase{deNoChange, {"Invalid Date"}, Before, "nonsense"},
                         TCase{deToday, {}, EncodeDate(2024, 5, 15), "5/15/2024"},
                         TCase{deNull, {}, gwNullDate, ""}}) {
    TgwDateEdit* Edit = NewDateEdit();
    Edit->Properties()->SetSaveTime(false);
    Edit->Properties()->SetDateOnError(C.OnError);
    Edit->SetDate(Before);
    TypeOver(Edit, "nonsense");
    EXPECT_EQ(Leave(), C.Errors) << C.OnError;
    EXPECT_EQ(Edit->Date(), C.Date) << C.OnError;
    EXPECT_EQ(Edit->Text(), C.Text) << C.OnError;
    delete Edit;
  }
}

TEST_F(gwDateEditTest, BoundsInForce) {
  TgwDateEdit* Edit = NewDateEdit();
  TgwDateEditProperties* P = Edit->Properties();
  P->SetSaveTime(false);
  EXPECT_FALSE(P->HasBoundsInForce());
  P->SetMaxDate(EncodeDate(2024, 12, 31));
  EXPECT_TRUE(P->IsBoundInForce(TgwValueBound::Max));
  EXPECT_FALSE(P->IsBoundInForce(TgwValueBound::Min)); // MinDate 0 is no bound
  TypeOver(Edit, "1/1/2025");
  EXPECT_EQ(Leave(), std::vector<String>{"Value out of bounds"});
  TypeOver(Edit, "12/30/1899");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Date(), 0);
  // MinDate above MaxDate: neither in force.
  P->SetMinDate(EncodeDate(2025, 6, 1));
  EXPECT_FALSE(P->HasBoundsInForce());
  TypeOver(Edit, "1/1/2030");
  EXPECT_TRUE(Leave().empty());
  EXPECT_EQ(Edit->Date(), EncodeDate(2030, 1, 1));
}

TEST_F(gwDateEditTest, SmartWordsWithADayOffset) {
  for (TgwInputKind Kind : {ikStandard, ikRegExpr}) {
    TgwDateEdit* Edit = NewDateEdit(Kind);
    Edit->Properties()->SetSaveTime(false);
    TypeOver(Edit, "today");
    EXPECT_TRUE(Leave().empty());
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 5, 15)) << Kind;
    TypeOver(Edit, "today+3");
    // The words show as typed, though "t" also begins "Tuesday".
    EXPECT_EQ(Edit->Text(), "today+3") << Kind;
    EXPECT_TRUE(Leave().empty());
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 5, 18)) << Kind;
    delete Edit;
  }
}

TEST_F(gwDateEditTest, ACalendarPickKeepsTheTimeOfDay) {
  TgwDateEdit* Edit = NewDateEdit();
  Edit->SetDate(At1430(EncodeDate(2024, 5, 10)));
  Edit->SetFocus();
  Process();
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwPopupCalendar* Calendar = Edit->Calendar();
  ASSERT_NE(Calendar, nullptr);
  EXPECT_EQ(Calendar->SelectedDate(), EncodeDate(2024, 5, 10));
  Press(VK_RIGHT);
  Press(VK_RETURN);
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_NEAR(Edit->Date(), At1430(EncodeDate(2024, 5, 11)), 1e-9);
  // A click on a cell chooses it too.
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  const TDateTime Picked = Calendar->GridDate(3 * 7 + 3);
  ClickAt(Calendar, Centre(Calendar->CellRect(3, 3)));
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_NEAR(Edit->Date(), At1430(Picked), 1e-9);
  // Esc keeps the value.
  Press(VK_F4);
  Press(VK_LEFT);
  Press(VK_ESCAPE);
  Process();
  EXPECT_NEAR(Edit->Date(), At1430(Picked), 1e-9);
}

class gwDateTimeEditTest : public gwDateEditTest {
protected:
  // Day.month.year with a 24-hour or a 12-hour time.
  static void UseLocale(const char* ALongTime) {
    FormatSettings.ShortDateFormat = "dd.MM.yyyy";
    FormatSettings.DateSeparator = '.';
    FormatSettings.LongTimeFormat = ALongTime;
    FormatSettings.TimeSeparator = ':';
    FormatSettings.TimeAMString = "AM";
    FormatSettings.TimePMString = "PM";
    gwFormatControllerInstance()->Rebuild();
  }
  TgwDateEdit* NewDateTimeEdit() {
    auto* Edit = NewEdit<TgwDateEdit>({10, 10, 200, 31});
    Edit->Properties()->SetKind(ckDateTime);
    Process();
    return Edit;
  }
};

TEST_F(gwDateTimeEditTest, TheTimeOfTheMaskIsTypedPartByPart) {
  struct TCase {
    const char* LongTime;
    const char* Typed;
    const char* Shown;
    TDateTime Value;
  };
  const TDateTime May10 = EncodeDate(2024, 5, 10);
  const TCase Cases[] = {
      // An hour digit above 2 can only be the second one.
      {"HH:mm:ss", "100520245730", "10.05.2024 05:07:30", May10 + EncodeTime(5, 7, 30, 0)},
      // A second hour digit past 23 clears the first.
      {"HH:mm:ss", "10052024251500", "10.05.2024 05:15:00", May10 + EncodeTime(5, 15, 0, 0)},
      // The designator is chosen by its first letter.
      {"hh:mm:ss AMPM", "10052024103000p", "10.05.2024 10:30:00 PM",
       May10 + EncodeTime(22, 30, 0, 0)},
      {"hh:mm:ss AMPM", "10052024090000a", "10.05.2024 09:00:00 AM",
       May10 + EncodeTime(9, 0, 0, 0)},
  };
  for (const TCase& C : Cases) {
    UseLocale(C.LongTime);
    TgwDateEdit* Edit = NewDateTimeEdit();
    ASSERT_EQ(Edit->Properties()->InputKind(), ikMask);
    Edit->SetFocus();
    Process();
    // An empty entry shows a blank date and a zero time.
    const String Empty = Edit->Properties()->EditingEmptyText();
    EXPECT_TRUE(Empty.ends_with(
        FormatDateTime(gwFormatControllerInstance()->MaskedDateTimeDisplayFormat(), 0).substr(11)))
        << Empty;
    Edit->SelectRange(0, 0);
    Type(C.Typed);
    EXPECT_EQ(Edit->Text(), C.Shown) << C.Typed;
    EXPECT_TRUE(Leave().empty()) << C.Typed;
    EXPECT_NEAR(Edit->Date(), C.Value, 1e-9) << C.Typed << " shown " << Edit->Text();
    delete Edit;
  }
}

TEST_F(gwDateTimeEditTest, ThePopupCalendarEditsTheTimeToo) {
  UseLocale("HH:mm:ss");
  TgwDateEdit* Edit = NewDateTimeEdit();
  Edit->SetDate(EncodeDateTime(2024, 5, 10, 9, 15, 0, 0));
  Edit->SetFocus();
  Process();
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwPopupCalendar* Calendar = Edit->Calendar();
  ASSERT_EQ(Calendar->Kind(), ckDateTime);
  EXPECT_EQ(Calendar->TimeFormat(), tfHourMinSec);
  EXPECT_TRUE(Calendar->Use24HourFormat());
  EXPECT_NEAR(Calendar->TimeEdit()->Time(), EncodeTime(9, 15, 0, 0), 1e-9);
  EXPECT_NEAR(Calendar->Clock()->Time(), EncodeTime(9, 15, 0, 0), 1e-9);
  Press(VK_RIGHT);
  // Tab goes among the calendar's own controls: the time editor first.
  Press(VK_TAB);
  ASSERT_TRUE(Calendar->TimeEdit()->Focused());
  // Then the shown buttons in their order: Now before Clear.
  Press(VK_TAB);
  EXPECT_TRUE(Calendar->Button(btnNow)->Focused());
  PressWith(VK_SHIFT, VK_TAB);
  ASSERT_TRUE(Calendar->TimeEdit()->Focused());
  Calendar->TimeEdit()->SelectRange(0, 0);
  Type("11");
  TgwButton* Ok = Calendar->Button(btnOk);
  ClickAt(Ok, Centre(Ok->ClientRect()));
  Process();
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_NEAR(Edit->Date(), EncodeDateTime(2024, 5, 11, 11, 15, 0, 0), 1e-9);
  EXPECT_EQ(Edit->Text(), "11.05.2024 11:15:00");
  // A format without seconds gives a calendar without them.
  UseLocale("hh:mm AMPM");
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Calendar->TimeFormat(), tfHourMin);
  EXPECT_FALSE(Calendar->Use24HourFormat());
  Press(VK_ESCAPE);
  Process();
}

// The popup's closing keys reach the calendar from its buttons and its time
// editor, but a changed time editor takes the first Esc to undo the change.
TEST_F(gwDateTimeEditTest, ClosingKeysInThePopupAndTheTimeEditorsEsc) {
  UseLocale("HH:mm:ss");
  const TDateTime Start = EncodeDateTime(2024, 5, 10, 9, 15, 0, 0);
  enum TActive { aTime, aChangedTime, aNow };
  struct TCase {
    TActive Active;
    WORD Modifier; // 0: none
    WORD Key;
    bool StaysOpen;
  };
  const TCase Cases[] = {
      {aChangedTime, 0, VK_ESCAPE, true},    {aTime, 0, VK_ESCAPE, false},
      {aNow, 0, VK_ESCAPE, false},           {aChangedTime, VK_MENU, VK_DOWN, false},
      {aChangedTime, VK_MENU, VK_UP, false}, {aTime, 0, VK_F4, false},
  };
  for (const TCase& C : Cases) {
    const std::string Name = std::to_string(C.Active) + "/" + std::to_string(C.Key);
    TgwDateEdit* Edit = NewDateTimeEdit();
    Edit->SetDate(Start);
    Edit->SetFocus();
    Process();
    Press(VK_F4);
    ASSERT_TRUE(Edit->PopupOpen()) << Name;
    TgwPopupCalendar* Calendar = Edit->Calendar();
    Press(VK_TAB);
    ASSERT_TRUE(Calendar->TimeEdit()->Focused()) << Name;
    if (C.Active == aChangedTime) {
      Calendar->TimeEdit()->SelectRange(0, 0);
      Type("11");
      ASSERT_NEAR(Calendar->TimeEdit()->Time(), EncodeTime(11, 15, 0, 0), 1e-9) << Name;
    } else if (C.Active == aNow) {
      Press(VK_TAB);
      ASSERT_TRUE(Calendar->Button(btnNow)->Focused()) << Name;
    }
    if (C.Modifier)
      PressWith(C.Modifier, C.Key);
    else
      Press(C.Key);
    Process();
    EXPECT_EQ(Edit->PopupOpen(), C.StaysOpen) << Name;
    if (C.StaysOpen) {
      // The change is undone and the popup still open; the next Esc closes it.
      EXPECT_NEAR(Calendar->TimeEdit()->Time(), EncodeTime(9, 15, 0, 0), 1e-9) << Name;
      EXPECT_EQ(Calendar->TimeEdit()->Text(), "09:15:00") << Name;
      EXPECT_TRUE(Calendar->TimeEdit()->Focused()) << Name;
      Press(VK_ESCAPE);
      Process();
      EXPECT_FALSE(Edit->PopupOpen()) << Name;
    }
    EXPECT_NEAR(Edit->Date(), Start, 1e-9) << Name;
    EXPECT_EQ(Edit->Text(), "10.05.2024 09:15:00") << Name;
    delete Edit;
  }
}

TEST_F(gwDateEditTest, TabInThePopupPostsTheDateOnlyWhenAsked) {
  for (bool Post : {false, true}) {
    TgwDateEdit* Edit = NewDateEdit();
    TEdit* Other = NewOther();
    Edit->Properties()->SetSaveTime(false);
    Edit->Properties()->SetPostPopupValueOnTab(Post);
    Edit->SetDate(EncodeDate(2024, 5, 10));
    Edit->SetFocus();
    Process();
    Press(VK_F4);
    ASSERT_TRUE(Edit->PopupOpen());
    Press(VK_RIGHT);
    Press(VK_TAB);
    Process();
    EXPECT_FALSE(Edit->PopupOpen()) << Post;
    EXPECT_TRUE(Other->Focused()) << Post;
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 5, Post ? 11 : 10)) << Post;
    delete Edit;
    delete Other;
  }
}

TEST_F(gwDateEditTest, AnEditorFreedWhileItsPopupAndMonthListAreOpen) {
  for (TgwCalendarKind Kind : {ckDate, ckDateTime}) {
    TgwDateEdit* Edit = NewDateEdit();
    Edit->Properties()->SetKind(Kind);
    Edit->SetFocus();
    Process();
    Press(VK_F4);
    ASSERT_TRUE(Edit->PopupOpen()) << Kind;
    TgwPopupCalendar* Calendar = Edit->Calendar();
    const TPoint P = Calendar->ClientToScreen(Centre(Calendar->MonthCaptionRect()));
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Process();
    EXPECT_TRUE(Calendar->MonthListShown()) << Kind;
    EXPECT_TRUE(Edit->PopupOpen()) << Kind;
    delete Edit;
    Process();
    Headless::ReleaseMouse();
    Process();
    EXPECT_TRUE(Reported().empty()) << Kind;
  }
}

TEST_F(gwDateEditTest, AValueThatIsNoDateCannotShow) {
  TgwDateEdit* Edit = NewDateEdit();
  Variant Shown;
  try {
    Edit->Properties()->ConvertToDisplayValue(Variant(true), Shown, false);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& E) {
    EXPECT_EQ(String(E.Message()), "Could not convert to date");
  }
  EXPECT_FALSE(Edit->Properties()->IsValueShowable(Variant(String("nonsense"))));
  EXPECT_TRUE(Edit->Properties()->IsValueShowable(Variant(String("5/1/2024"))));
  EXPECT_TRUE(Edit->Properties()->IsValueShowable(Null()));
}

// A date beyond the calendar's range is refused before it is stored: the
// editor keeps its value, shows it and paints without an error.
TEST_F(gwDateEditTest, AFarDateIsRefusedBeforeItIsStored) {
  TgwDateEdit* Edit = NewDateEdit();
  Edit->Properties()->SetSaveTime(false);
  Edit->SetDate(EncodeDate(2024, 3, 1));
  Process();
  const String Shown = Edit->Text();
  for (Double Far : {1e7, -1e7}) {
    SCOPED_TRACE(Far);
    Application->ClearReportedExceptions();
    EXPECT_ANY_THROW(Edit->SetEditValue(VarFromDateTime(Far)));
    EXPECT_EQ(Edit->Date(), EncodeDate(2024, 3, 1));
    EXPECT_EQ(Edit->Text(), Shown);
    Edit->Invalidate();
    Process();
    EXPECT_TRUE(Reported().empty()) << Reported()[0];
  }
}

TEST_F(gwDateEditTest, TheUnitRegistersTheKindOnceWithItsFilterHelper) {
  TUnitList Again;
  gwAddEditorsUnits(Again);
  Again.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  Integer Found = 0;
  for (Integer I = 0; I < Kinds->Count(); ++I)
    if (Kinds->TextAt(I).starts_with("DateEdit|")) ++Found;
  EXPECT_EQ(Found, 1);
  Again.Finalize();
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwDateEditProperties::StaticClass());
  EXPECT_EQ(Helper, gwFilterEditHelper<TgwFilterDateEditHelper>());
  TgwDateEditProperties P(nullptr);
  Helper->AdjustValueEditProperties(&P, nullptr, false);
  EXPECT_EQ(P.DateButtons(), (TDateButtons{btnClear, btnToday}));
  EXPECT_EQ(P.DateOnError(), deNull);
  EXPECT_EQ(P.InputKind(), ikRegExpr);
  // Defaults by kind.
  TgwDateEditProperties D(nullptr);
  EXPECT_EQ(D.InputKind(), ikRegExpr);
  D.SetKind(ckDateTime);
  EXPECT_EQ(D.InputKind(), ikMask);
  EXPECT_EQ(D.DateButtons(), (TDateButtons{btnClear, btnNow}));
}
