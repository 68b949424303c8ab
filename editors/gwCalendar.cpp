#include "editors/gwCalendar.h"

#include <cmath>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeels.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwFormats.h"
#include "editors/gwButtons.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/CustomControls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowTree.h"

bool gwIsCalendarDate(TDateTime ADate) {
  return ADate == gwNullDate || (ADate >= gwEarliestDate() && ADate <= gwMaxCalendarDate);
}

TDateTime gwBoundedEncodeDate(Integer AYear, Integer AMonth, Integer ADay) {
  if (AYear < 100 || AYear > 9999 || AMonth < 1 || AMonth > 12 || ADay < 1 ||
      ADay > gwMonthLength(AYear, AMonth))
    return gwOutOfRangeDate;
  return EncodeDate(Word(AYear), Word(AMonth), Word(ADay));
}

namespace {

TDateTime SignedTime(TDateTime ADate, TDateTime ATime) {
  return ADate + (ADate < 0 ? -1 : 1) * ATime;
}

bool Contains(const TRect& R, const TPoint& P) {
  return PtInRect(&R, P) != 0;
}

} // namespace

// --- Clock -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwClock) {
  Class.Property("MinuteDotColor", &TgwClock::MinuteDotColor, &TgwClock::SetMinuteDotColor)
      .Default(clWindow);
  Class.Property("Time", &TgwClock::Time, &TgwClock::SetTime).Default(0);
}

TgwClock::TgwClock(TComponent* AOwner) : TgwControl(AOwner) {
  SetTabStop(false);
}

void TgwClock::SetMinuteDotColor(TColor Value) {
  if (FMinuteDotColor == Value) return;
  FMinuteDotColor = Value;
  Invalidate();
}

void TgwClock::SetTime(TTime Value) {
  Value = std::fabs(Value - std::trunc(Value));
  if (FTime == Value) return;
  FTime = Value;
  Invalidate();
}

void TgwClock::Paint() {
  CurrentPainter()->PaintClockFace(GwCanvas(), ClientRect(), FTime, Color());
}

// --- Month list --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwMonthListBox) {}

TgwMonthListBox::TgwMonthListBox(TgwCustomCalendar* ACalendar)
    : TgwCustomPopupWindow(ACalendar), FCalendar(ACalendar) {
  FitsContent = false;
  SetTakesFocus(false);
  SetTopMostState(true);
  ChangeFrameStyle(2);
  FScrollTimer = std::make_unique<TgwTimer>(nullptr);
  FScrollTimer->SetEnabled(false);
  FScrollTimer->SetInterval(200);
  FScrollTimer->SetOnTimer(TNotifyEvent(this, &TgwMonthListBox::ScrollTick));
}

TgwMonthListBox::~TgwMonthListBox() {
  BeginDestruction();
  FScrollTimer.reset();
}

void TgwMonthListBox::CreateParams(TCreateParams& Params) {
  TgwCustomPopupWindow::CreateParams(Params);
  Params.WindowClass.style |= CS_SAVEBITS;
}

bool TgwMonthListBox::ShowsYears() const {
  return !FCalendar->ArrowsForYear() || FCalendar->YearsInMonthList();
}

TDateTime TgwMonthListBox::RowMonth(Integer ARow) const {
  const Integer Index = FYear * 12 + FMonth - 1 + FFirstOffset + ARow;
  return gwBoundedEncodeDate(Index / 12, Index % 12 + 1, 1);
}

bool TgwMonthListBox::RowInYears(Integer ARow) const {
  return RowMonth(ARow) != gwOutOfRangeDate;
}

Cardinal TgwMonthListBox::ScrollInterval() const {
  return FScrollTimer->Enabled() ? FScrollTimer->Interval() : 0;
}

void TgwMonthListBox::StopScrolling() {
  FScrollTimer->SetEnabled(false);
}

void TgwMonthListBox::PopupFor(TWinControl* FocusControl) {
  const bool Years = ShowsYears();
  TControlStyle Style{csCaptureMouse, csOpaque};
  if (!Years) Style.Include(csClickEvents);
  SetControlStyle(Style);
  FRowCount = Years ? 7 : 12;
  Font()->Assign(FCalendar->Font());
  FRowHeight = FCalendar->HeaderHeight() - 2;
  SetBounds(Left(), Top(), 6 * FCalendar->ColumnWidth() + 2, FRowCount * FRowHeight + 2);
  FYear = YearOf(FCalendar->ShownMonthStart());
  FMonth = MonthOf(FCalendar->ShownMonthStart());
  FFirstOffset = Years ? -3 : 1 - FMonth;
  FSelectedRow = -1;
  const TRect& Caption = FCalendar->MonthCaptionRect();
  const TPoint Middle = FCalendar->ClientToScreen(
      {(Caption.Left + Caption.Right) / 2, (Caption.Top + Caption.Bottom) / 2});
  FPosition = {Middle.X - Width() / 2, Middle.Y - Height() / 2};
  TgwCustomPopupWindow::PopupFor(FocusControl);
}

void TgwMonthListBox::ComputePlacement(TPoint& Point) {
  Point = FPosition;
}

void TgwMonthListBox::FireShown() {
  TgwCustomPopupWindow::FireShown();
  if (!HandleAllocated()) return;
  // Held open by the button: the list follows the pointer anywhere.
  if (ShowsYears())
    SetCapture(Handle());
  else if (GetCapture() == Handle())
    ReleaseCapture();
}

void TgwMonthListBox::ClosePopup() {
  StopScrolling();
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  const bool Choose = Visible() && ShowsYears();
  TWeakRef<TgwMonthListBox> Self(this);
  TgwCustomPopupWindow::ClosePopup();
  if (Self && Choose) ChooseSelectedRow();
}

void TgwMonthListBox::ChooseSelectedRow() {
  if (FSelectedRow >= 0 && RowInYears(FSelectedRow))
    FCalendar->SetShownMonth(RowMonth(FSelectedRow));
}

void TgwMonthListBox::Click() {
  TWeakRef<TgwMonthListBox> Self(this);
  TgwCustomPopupWindow::Click();
  if (!Self || ShowsYears()) return;
  ClosePopup();
  if (Self) ChooseSelectedRow();
}

void TgwMonthListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwCustomPopupWindow::MouseMove(Shift, X, Y);
  const Integer Top = 1, Bottom = ClientHeight() - 1;
  Integer Row = -1;
  if (Y >= Top && Y < Bottom && X >= 0 && X < ClientWidth()) {
    StopScrolling();
    Row = (Y - Top) / std::max(FRowHeight, 1);
    if (!RowInYears(Row)) Row = -1;
  } else if (Y >= Top && Y < Bottom) {
    StopScrolling();
  } else {
    FDirection = Y < Top ? -1 : 1;
    const Integer Beyond = Y < Top ? Top - Y : Y + 1 - Bottom;
    static constexpr Cardinal Intervals[] = {500, 250, 100, 50};
    const Cardinal Interval = Intervals[std::min(Beyond / std::max(FRowHeight, 1), 3)];
    if (!FScrollTimer->Enabled() || FScrollTimer->Interval() != Interval) {
      FScrollTimer->SetEnabled(false);
      FScrollTimer->SetInterval(Interval);
      FScrollTimer->SetEnabled(true);
    }
  }
  if (Row == FSelectedRow) return;
  FSelectedRow = Row;
  Invalidate();
}

void TgwMonthListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwMonthListBox> Self(this);
  TgwCustomPopupWindow::MouseUp(Button, Shift, X, Y);
  if (Self && ShowsYears()) ClosePopup();
}

void TgwMonthListBox::ScrollTick(TObject*) {
  // Row 0 may not pass the first month of the year 100, the last row the
  // last month of 9999.
  const TDateTime Edge = RowMonth(FDirection < 0 ? -1 : FRowCount);
  if (Edge == gwOutOfRangeDate) return StopScrolling();
  FFirstOffset += FDirection;
  Invalidate();
}

void TgwMonthListBox::PaintWindow(HDC DC) {
  TControlCanvas Target;
  Target.SetHandle(DC);
  TgwCanvas Canvas(&Target);
  Canvas.AssignFont(Font());
  const TColor Back = FCalendar->Color();
  TRect Area;
  ContentAreaRect(Area);
  Canvas.FillArea(Area, Back);
  for (Integer Row = 0; Row < FRowCount; ++Row) {
    const TRect R{Area.Left, Area.Top + Row * FRowHeight, Area.Right,
                  Area.Top + (Row + 1) * FRowHeight};
    const TDateTime Month = RowMonth(Row);
    if (Month == gwOutOfRangeDate) continue;
    const bool Selected = Row == FSelectedRow;
    Canvas.FillArea(R, Selected ? clWindowText : Back);
    Canvas.CurrentFont()->SetColor(Selected ? Back : clWindowText);
    String Text = FormatSettings.LongMonthNames[size_t(MonthOf(Month) - 1)];
    if (ShowsYears()) Text += " " + IntToStr(YearOf(Month));
    Canvas.PaintText(Text, R, tfHCentre | tfVCentre | tfSingleLine);
  }
  Target.SetHandle(nullptr);
}

// --- Calendar ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCalendar) {
  Class.Message(CM_FONTCHANGED, &TgwCustomCalendar::CMFontChanged);
}

TgwCustomCalendar::TgwCustomCalendar(TComponent* AOwner) : TgwControl(AOwner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
  SetBounds(Left(), Top(), 20, 20);
  FArrowTimer = std::make_unique<TgwPressRepeatTimer>(nullptr, 200, 200);
  FArrowTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomCalendar::ArrowTimerTick));
  SetWantedKeys({kgAllKeys, kgArrows, kgChars, kgTab});
  const struct {
    TDateButton Kind;
    const TResStringRec* Caption;
    Integer Tag;
  } Buttons[] = {{btnToday, &sgwCalendarToday, 2},
                 {btnNow, &sgwCalendarNow, 1},
                 {btnClear, &sgwCalendarClear, 0},
                 {btnOk, &sgwCalendarOK, 3}};
  for (const auto& B : Buttons) {
    auto* Button = new TgwButton(this);
    Button->SetUseSystemPaint(false);
    Button->SetCaption(gwLoadLocalizedString(B.Caption));
    Button->SetOnClick(TNotifyEvent(this, &TgwCustomCalendar::ButtonClick));
    Button->SetTag(B.Tag);
    Button->SetVisible(false);
    FButtons[B.Kind].Reset(Button);
  }
  FButtons[btnOk]->SetDefault(true);
  FClock.Reset(new TgwClock(this));
  FClock->SetVisible(false);
  FTimeEdit.Reset(new TgwTimeEdit(this));
  FTimeEdit->Properties()->SetCircular(true);
  FTimeEdit->Properties()->SetOnChange(TNotifyEvent(this, &TgwCustomCalendar::TimeChanged));
  // Values set in code change no text the user typed, but move the clock too.
  FTimeEdit->Properties()->SetOnEditValueChanged(
      TNotifyEvent(this, &TgwCustomCalendar::TimeChanged));
  FTimeEdit->SetVisible(false);
  FMonthList.Reset(new TgwMonthListBox(this));
  FSelectedDate = std::trunc(::Date());
  FShownMonthStart = gwFirstDayOfMonth(FSelectedDate);
}

TgwCustomCalendar::~TgwCustomCalendar() {
  BeginDestruction();
  FArrowTimer.reset();
}

TgwButton* TgwCustomCalendar::Button(TDateButton AButton) const {
  return FButtons[AButton].Get();
}

void TgwCustomCalendar::CreateWnd() {
  TgwControl::CreateWnd();
  for (const TOwnedRef<TgwButton>& Button : FButtons)
    Button->SetParent(this);
  FClock->SetParent(this);
  FTimeEdit->SetParent(this);
  Perform(TMessage{CM_FONTCHANGED, 0, 0, 0});
}

void TgwCustomCalendar::CMFontChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  RecalculateLayout();
}

// --- Settings ----------------------------------------------------------------------------

void TgwCustomCalendar::SetArrowsForYear(bool Value) {
  if (FArrowsForYear == Value) return;
  FArrowsForYear = Value;
  RecalculateLayout();
}

void TgwCustomCalendar::SetDateButtons(TDateButtons Value) {
  if (FDateButtons == Value) return;
  FDateButtons = Value;
  RecalculateLayout();
}

void TgwCustomCalendar::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  RecalculateLayout();
}

void TgwCustomCalendar::SetKind(TgwCalendarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  if (Value == ckDateTime)
    SetControlStyle(ControlStyle() + TControlStyle{csClickEvents, csDoubleClicks});
  else
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csDoubleClicks});
  RecalculateLayout();
}

void TgwCustomCalendar::SetWeekNumbers(bool Value) {
  if (FWeekNumbers == Value) return;
  FWeekNumbers = Value;
  RecalculateLayout();
}

TgwTimeEditTimeFormat TgwCustomCalendar::TimeFormat() const {
  return FTimeEdit->Properties()->TimeFormat();
}

void TgwCustomCalendar::SetTimeFormat(TgwTimeEditTimeFormat Value) {
  if (TimeFormat() == Value) return;
  FTimeEdit->Properties()->SetTimeFormat(Value);
  RecalculateLayout();
}

bool TgwCustomCalendar::Use24HourFormat() const {
  return FTimeEdit->Properties()->Use24HourFormat();
}

void TgwCustomCalendar::SetUse24HourFormat(bool Value) {
  if (Use24HourFormat() == Value) return;
  FTimeEdit->Properties()->SetUse24HourFormat(Value);
  RecalculateLayout();
}

// --- Dates -------------------------------------------------------------------------------

TDateTime TgwCustomCalendar::LastDayOfShownMonth() const {
  return gwLastDayOfMonth(true, FShownMonthStart);
}

TDateTime TgwCustomCalendar::FirstGridDate() const {
  TDateTime First = FShownMonthStart - gwWeekdayIndex(FShownMonthStart);
  // A month that begins a week shows the week before it, except the first.
  if (First == FShownMonthStart && FShownMonthStart != gwEarliestDate()) First -= 7;
  return First;
}

TDateTime TgwCustomCalendar::LastGridDate() const {
  return FirstGridDate() + 41;
}

TDateTime TgwCustomCalendar::GridDate(Integer AIndex) const {
  return FirstGridDate() + AIndex;
}

Integer TgwCustomCalendar::RowWeekNumber(Integer ARow) const {
  const TDateTime Day = GridDate(ARow * 7);
  if (!gwIsCalendarDate(Day) || Day == gwNullDate) return 0;
  TgwFormatController* Formats = gwFormatControllerInstance();
  return gwWeekNumber(Formats->FirstWeekday(), Formats->FirstWeekOfYear() + 1, Day);
}

String TgwCustomCalendar::DateTimeText() const {
  // A null date would otherwise show as the year -1816.
  if (FSelectedDate == gwNullDate) return String();
  return DateTimeToStr(SignedTime(std::trunc(FSelectedDate), FTimeEdit->Time()));
}

void TgwCustomCalendar::SetShownMonth(TDateTime ADate) {
  if (!gwIsCalendarDate(ADate) || ADate == gwNullDate) return;
  const TDateTime Start = gwFirstDayOfMonth(ADate);
  if (Start == FShownMonthStart) return;
  FShownMonthStart = Start;
  Invalidate();
}

void TgwCustomCalendar::SetSelectedDate(bool AFollow, TDateTime ADate) {
  if (ADate == FSelectedDate || !gwIsCalendarDate(ADate)) return;
  FSelectedDate = ADate;
  if (AFollow && ADate != gwNullDate) SetShownMonth(std::trunc(ADate));
  if (AFollow || FKind == ckDateTime) {
    Invalidate();
  } else if (HandleAllocated()) {
    TRect R = FGridRect;
    R.Top += FDayHeadingHeight;
    InvalidateRect(Handle(), &R, false);
  }
}

void TgwCustomCalendar::SelectAndShowDate(TDateTime ADate) {
  SetSelectedDate(true, ADate);
}

void TgwCustomCalendar::StepShownMonth(Integer AStep) {
  Word Year = YearOf(FShownMonthStart), Month = MonthOf(FShownMonthStart);
  Integer Y = Year, M = Month;
  switch (AStep) {
  case 0:
    --M;
    break;
  case 1:
    ++M;
    break;
  case 2:
    --Y;
    break;
  default:
    ++Y;
    break;
  }
  if (M < 1) {
    M = 12;
    --Y;
  } else if (M > 12) {
    M = 1;
    ++Y;
  }
  SetShownMonth(gwBoundedEncodeDate(Y, M, 1));
}

TDateTime TgwCustomCalendar::DateAtPoint(const TPoint& P) const {
  const TRect Client = ClientRect();
  if (!Contains(Client, P)) return gwNullDate;
  const Integer Left = FGridRect.Left + (FWeekNumbers ? FWeekNumberWidth + 5 : 0) + FSideMargin;
  const Integer Top = FGridRect.Top + FDayHeadingHeight;
  const TRect Cells{Left, Top, Left + 7 * FColumnWidth, Top + 6 * FRowHeight};
  if (FColumnWidth <= 0 || FRowHeight <= 0 || !Contains(Cells, P)) return gwNullDate;
  return GridDate((P.Y - Top) / FRowHeight * 7 + (P.X - Left) / FColumnWidth);
}

TRect TgwCustomCalendar::CellRect(Integer AColumn, Integer ARow) const {
  const Integer Left = FGridRect.Left + (FWeekNumbers ? FWeekNumberWidth + 5 : 0) + FSideMargin +
                       AColumn * FColumnWidth;
  const Integer Top = FGridRect.Top + FDayHeadingHeight + ARow * FRowHeight;
  return {Left, Top, Left + FColumnWidth, Top + FRowHeight};
}

// --- Layout ------------------------------------------------------------------------------

Integer TgwCustomCalendar::VerticalGap() const {
  return Font()->Size() / 2;
}

TPoint TgwCustomCalendar::ContentMargin() const {
  const Integer M = MulDiv(Font()->Size(), 3, 4);
  return {M, M};
}

TgwLookAndFeelPainterClass TgwCustomCalendar::CalendarPainter() const {
  return FButtons[btnOk]->LookAndFeel()->ActivePainter();
}

bool TgwCustomCalendar::IsOffice11() const {
  return CalendarPainter() == gwPainterClass<TgwOffice11LookAndFeelPainter>();
}

bool TgwCustomCalendar::HasButtonBand() const {
  return FKind == ckDateTime || FDateButtons.Contains(btnToday) || FDateButtons.Contains(btnClear);
}

void TgwCustomCalendar::ComputeMetrics(TgwCanvas* Canvas) {
  Canvas->AssignFont(Font());
  const Integer T0 = Canvas->MeasureTextWidth("0"), H0 = Canvas->MeasureTextHeight("0");
  const Integer Size = Font()->Size();
  FColumnWidth = 3 * T0;
  FSideMargin = 2 * T0;
  FRowHeight = H0 + 2;
  FHeaderHeight = H0 + 5 - (FKind == ckDate && IsOffice11() ? 1 : 0);
  FDayHeadingHeight = FRowHeight + 1;
  Integer Widest = 0;
  for (TDateButton B : {btnToday, btnNow, btnClear, btnOk}) {
    const bool Shown = B == btnOk    ? FKind == ckDateTime
                       : B == btnNow ? FKind == ckDateTime && FDateButtons.Contains(B)
                                     : FDateButtons.Contains(B);
    if (Shown) Widest = std::max(Widest, Canvas->MeasureTextWidth(FButtons[B]->Caption()));
  }
  FButtonWidth = Widest + FColumnWidth;
  FVerticalGap = VerticalGap();
  const Integer Wg = MulDiv(Canvas->MeasureTextHeight("Wg"), 20, 13);
  FButtonHeight = Wg + 1;
  if (FKind == ckDateTime) {
    const Integer K = MulDiv(Size, 5, 4);
    FBandHeight = K + 1 + (K % 2) + FButtonHeight;
  } else {
    FBandHeight = MulDiv(Size, 3, 4) + Wg + FVerticalGap;
  }
  Canvas->CurrentFont()->SetSize(MulDiv(Size, 2, 3));
  FWeekNumberWidth = Canvas->MeasureTextWidth("99");
  Canvas->AssignFont(Font());
  FTimeEditWidth = FKind == ckDateTime ? TimeEditContentWidth() + T0 : 0;
}

Integer TgwCustomCalendar::TimeEditContentWidth() const {
  TSize Size{};
  FTimeEdit->ActiveProperties()->MeasureValueSize(
      FTimeEdit->MeasureCanvas(), FTimeEdit->ActiveStyle(), false, Variant::FromDate(0), {}, Size);
  return Size.cx;
}

Integer TgwCustomCalendar::BandInset() const {
  return (FBandHeight - FButtonHeight - 1) / 2;
}

TSize TgwCustomCalendar::CalculateSize() const {
  const Integer WeekColumn = FWeekNumbers ? FWeekNumberWidth + 5 : 0;
  const Integer Grid = WeekColumn + 2 * FSideMargin + 7 * FColumnWidth;
  Integer Height = FDayHeadingHeight + 6 * FRowHeight + FHeaderHeight + 1;
  if (HasButtonBand()) Height += FBandHeight;
  if (FKind != ckDateTime) return {Grid, Height + 1 + (IsOffice11() ? 2 : 0)};
  const Integer M = ContentMargin().X, C = BandInset();
  Height += M + FHeaderHeight + FVerticalGap;
  // The clock fills the height beside the grid that the time editor leaves.
  const Integer Clock = Height - (FHeaderHeight + M + FBandHeight + FTimeEdit->Height() + 3 * C);
  return {2 * M + Grid + FColumnWidth + 2 * C + std::max(Clock, FTimeEditWidth), Height};
}

void TgwCustomCalendar::ComputeRectangles(TgwCanvas* Canvas) {
  const Integer A = FKind == ckDateTime || !FFlat ? 1 : 0;
  const bool Office = FKind == ckDate && IsOffice11();
  const Integer RL = Office ? 2 : 0, RT = Office ? 2 : 0, RR = Office ? 2 : 0;
  const Integer W = FGridWidth, CW = FColumnWidth, HH = FHeaderHeight;
  const TRect Left{A + RL, A + RT, A + RL + CW - 2, RT + HH - 1};
  const TRect Right{W - CW - A - RR + 2, A + RT, W - A - RR, RT + HH - 1};
  FArrows = {};
  FYearCaption = TRect();
  FArrows[0] = Left;
  if (FArrowsForYear) {
    FArrows[3] = Right;
    Integer B = 0;
    for (const String& Name : FormatSettings.LongMonthNames)
      B = std::max(B, Canvas->MeasureTextWidth(Name));
    const Integer Y = Canvas->MeasureTextWidth("9999");
    const Integer X1 = Left.Right + B + B * (W - 2 * A - RL - RR - B - Y - 4 * CW + 8) / (B + Y);
    FArrows[1] = {X1, Left.Top, X1 + CW - 2, Left.Bottom};
    FArrows[2] = {X1 + CW - 2, Left.Top, X1 + 2 * (CW - 2), Left.Bottom};
    FMonthCaption = {Left.Right, RT, FArrows[1].Left, RT + HH};
    FYearCaption = {FArrows[2].Right, RT, Right.Left, RT + HH};
  } else {
    FArrows[1] = Right;
    FMonthCaption = {Left.Right, RT, Right.Left, RT + HH};
  }
  FHeaderRect = {0, FMonthCaption.Top, W, FMonthCaption.Bottom};
  FGridRect = {0, FHeaderRect.Bottom + 1, W,
               FHeaderRect.Bottom + 1 + FDayHeadingHeight + 6 * FRowHeight + 1};
  FDateTimeBand = TRect();
  if (FKind != ckDateTime) return;
  FDateTimeBand = {0, 0, Width(), HH};
  if (IsOffice11()) FDateTimeBand = {2, 2, Width() - 2, HH};
  const Integer M = ContentMargin().X, DY = M + FDateTimeBand.Bottom;
  for (TRect* R : {&FArrows[0], &FArrows[1], &FArrows[2], &FArrows[3], &FMonthCaption,
                   &FYearCaption, &FHeaderRect, &FGridRect})
    if (R->Width() > 0) OffsetRect(R, M, DY);
}

void TgwCustomCalendar::PlaceButtons() {
  FTimeEdit->SetVisible(FKind == ckDateTime);
  FClock->SetVisible(FKind == ckDateTime);
  if (FKind == ckDateTime) return PlaceDateTimeChildren();
  const bool Today = FDateButtons.Contains(btnToday), Clear = FDateButtons.Contains(btnClear);
  FButtons[btnToday]->SetVisible(Today);
  FButtons[btnClear]->SetVisible(Clear);
  FButtons[btnNow]->SetVisible(false);
  FButtons[btnOk]->SetVisible(false);
  const Integer W = FGridWidth, BW = FButtonWidth;
  const Integer Top = ClientHeight() + FVerticalGap - FBandHeight;
  const Integer TodayLeft = (W - BW - BW * Clear) / (2 + Clear);
  const Integer ClearLeft = W - BW - (W - BW * Today - BW) / (2 + Today);
  FButtons[btnToday]->SetBounds(TodayLeft, Top, BW + 1, FButtonHeight);
  FButtons[btnClear]->SetBounds(ClearLeft, Top, BW + 1, FButtonHeight);
}

void TgwCustomCalendar::PlaceDateTimeChildren() {
  const Integer W = Width(), H = Height(), BW = FButtonWidth;
  const Integer K = MulDiv(Font()->Size(), 5, 4), C = BandInset(), M = ContentMargin().X;
  std::vector<TgwButton*> Shown;
  for (TDateButton B : {btnToday, btnNow, btnClear}) {
    FButtons[B]->SetVisible(FDateButtons.Contains(B));
    if (FDateButtons.Contains(B)) Shown.push_back(FButtons[B].Get());
  }
  FButtons[btnOk]->SetVisible(true);
  const Integer Top = H - FBandHeight + 1 + C;
  const Integer OkLeft = W - K - BW - 1;
  FButtons[btnOk]->SetBounds(OkLeft, Top, BW + 1, FButtonHeight);
  // One button beside OK keeps to it; more spread from the left edge.
  for (size_t I = 0; I < Shown.size(); ++I) {
    const Integer Left = Shown.size() == 1 ? OkLeft - K - BW - 1 : K + Integer(I) * (K + BW + 1);
    Shown[I]->SetBounds(Left, Top, BW + 1, FButtonHeight);
  }
  const Integer EditHeight = FTimeEdit->Height();
  FClockSize = H - (FHeaderHeight + M + FBandHeight + EditHeight + 3 * C);
  FTimeEdit->SetBounds(W + (FClockSize + 2 * C - FTimeEditWidth) / 2 - M - FClockSize - 2 * C,
                       H - FBandHeight - EditHeight - C, FTimeEditWidth, EditHeight);
  FTimeEdit->SelectRange(0, 0);
  FClock->SetBounds(W - M - C - FClockSize, M + FHeaderHeight + C, FClockSize, FClockSize);
}

void TgwCustomCalendar::RecalculateLayout() {
  if (!HandleAllocated()) return;
  const bool Tabs = FKind == ckDateTime;
  for (const TOwnedRef<TgwButton>& Button : FButtons)
    Button->SetTabStop(Tabs);
  ApplyTabOrder();
  TgwKeyGroups Keys{kgAllKeys, kgArrows, kgChars};
  if (!Tabs) Keys.Include(kgTab);
  SetWantedKeys(Keys);
  TgwCanvas* Canvas = MeasureCanvas();
  ComputeMetrics(Canvas);
  const Integer WeekColumn = FWeekNumbers ? FWeekNumberWidth + 5 : 0;
  FGridWidth = WeekColumn + 2 * FSideMargin + 7 * FColumnWidth;
  const TSize Size = CalculateSize();
  SetBounds(Left(), Top(), Size.cx, Size.cy);
  ComputeRectangles(Canvas);
  PlaceButtons();
  Invalidate();
}

void TgwCustomCalendar::ApplyTabOrder() {
  // Parenting appends the children after the calendar's own scroll bars and
  // size grip, so the order is laid down once they are all in place.
  FTimeEdit->SetTabOrder(0);
  Integer Order = 0;
  for (TDateButton B : {btnToday, btnNow, btnClear, btnOk})
    FButtons[B]->SetTabOrder(++Order);
}

bool TgwCustomCalendar::CanResize(Integer& NewWidth, Integer& NewHeight) {
  if (FColumnWidth > 0) {
    const TSize Size = CalculateSize();
    NewWidth = Size.cx;
    NewHeight = Size.cy;
  }
  return true;
}

// --- Painting ----------------------------------------------------------------------------

void TgwCustomCalendar::Paint() {
  if (FColumnWidth <= 0) return;
  TgwCanvas* Canvas = GwCanvas();
  const TgwLookAndFeelPainterClass Painter = CalendarPainter();
  Canvas->AssignFont(Font());
  if (FKind == ckDateTime) PaintDateTimeBand(Canvas);
  PaintHeader(Canvas, Painter);
  PaintGrid(Canvas, Painter);
  if (FKind == ckDateTime) PaintBottomBand(Canvas, Painter);
  Canvas->FillArea(ClientRect(), Color());
  if (FKind == ckDateTime) {
    const Integer X = FGridRect.Right + FColumnWidth / 2;
    Canvas->FillArea({X, FGridRect.Top, X + 1, FTimeEdit->BoundsRect().Bottom}, clBtnShadow);
  }
}

TColor TgwCustomCalendar::FaceColor(TgwLookAndFeelPainterClass Painter) const {
  return IsOffice11() ? Painter->CalendarFaceColor() : clBtnFace;
}

void TgwCustomCalendar::PaintDateTimeBand(TgwCanvas* Canvas) {
  TRect R = FDateTimeBand;
  if (!IsOffice11()) {
    if (FFlat) {
      Canvas->FillArea({R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBtnText);
      --R.Bottom;
    } else {
      Canvas->PaintBevelEdge(R, false, true);
      InflateRect(&R, -1, -1);
    }
  }
  Canvas->FillArea(R, FaceColor(CalendarPainter()));
  Canvas->CurrentFont()->SetColor(clBtnText);
  Canvas->PaintText(DateTimeText(), R, tfHCentre | tfVCentre | tfSingleLine);
  Canvas->ExcludeFromClip(FDateTimeBand);
}

void TgwCustomCalendar::PaintBottomBand(TgwCanvas* Canvas, TgwLookAndFeelPainterClass Painter) {
  TRect R{0, ClientHeight() - FBandHeight, ClientWidth(), ClientHeight()};
  const TColor Frame = Painter->ContainerFrameColor(false);
  Canvas->FillArea({R.Left, R.Top, R.Right, R.Top + 1}, Frame == clDefault ? clBtnText : Frame);
  ++R.Top;
  if (!FFlat) {
    Canvas->PaintBevelEdge(R, false, true);
    InflateRect(&R, -1, -1);
  }
  Canvas->FillArea(R, Color());
  Canvas->ExcludeFromClip({0, ClientHeight() - FBandHeight, ClientWidth(), ClientHeight()});
}

void TgwCustomCalendar::PaintHeader(TgwCanvas* Canvas, TgwLookAndFeelPainterClass Painter) {
  const TColor Face = FaceColor(Painter);
  const TgwLookAndFeelPainterClass Arrows = gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
  for (Integer I = 0; I < 4; ++I) {
    TRect R = FArrows[size_t(I)];
    if (R.Width() <= 0) continue;
    if (FKind == ckDate && FFlat) {
      Canvas->FillArea({R.Left, FHeaderRect.Top, R.Right, R.Top}, Face);
      Canvas->FillArea({R.Left, R.Bottom, R.Right, FHeaderRect.Bottom}, Face);
      if (!IsOffice11()) InflateRect(&R, 0, -1);
    }
    Canvas->FillArea(R, Face);
    const bool PointsLeft = I == 0 || (FArrowsForYear && I == 2);
    Arrows->PaintArrowGlyph(Canvas, R, PointsLeft ? apLeft : apRight, clBtnText);
    Canvas->ExcludeFromClip(FArrows[size_t(I)]);
  }
  const TColor Hot = GetSysColor(COLOR_HOTLIGHT) ? clHotLight : TColor(0xFF0000);
  const auto PaintCaption = [&](const TRect& Area, const String& Text, bool IsHot) {
    TRect R = Area;
    if (FKind == ckDateTime || !FFlat) ++R.Top;
    --R.Bottom;
    Canvas->FillArea(Area, Face);
    Canvas->CurrentFont()->SetColor(IsHot ? Hot : clBtnText);
    Canvas->PaintText(Text, R, tfHCentre | tfVCentre | tfSingleLine);
  };
  const Word Year = YearOf(FShownMonthStart), Month = MonthOf(FShownMonthStart);
  const String MonthName = FormatSettings.LongMonthNames[size_t(Month - 1)];
  if (FArrowsForYear) {
    PaintCaption(FMonthCaption, MonthName, FHotRegion == chrMonth);
    PaintCaption(FYearCaption, IntToStr(Year), FHotRegion == chrYear);
  } else {
    PaintCaption(FMonthCaption, MonthName + " " + IntToStr(Year), FHotRegion == chrMonth);
  }
  if (FFlat && FKind == ckDateTime) {
    Canvas->PaintFrameSides(FHeaderRect, IsOffice11() ? Color() : clBtnShadow);
  } else if (FFlat) {
    const TColor Line = IsOffice11() ? Color() : clBtnText;
    Canvas->FillArea(
        {FHeaderRect.Left, FHeaderRect.Bottom - 1, FHeaderRect.Right, FHeaderRect.Bottom}, Line);
  } else {
    Canvas->PaintBevelEdge(FHeaderRect, false, true);
  }
  Canvas->ExcludeFromClip(FHeaderRect);
}

void TgwCustomCalendar::PaintGrid(TgwCanvas* Canvas, TgwLookAndFeelPainterClass Painter) {
  Canvas->FillArea(FGridRect, Color());
  const Integer FirstDay = gwFormatControllerInstance()->FirstWeekday();
  const Integer HeadingTop = FGridRect.Top;
  Canvas->CurrentFont()->SetColor(clWindowText);
  for (Integer Column = 0; Column < 7; ++Column) {
    const String& Name = FormatSettings.ShortDayNames[size_t((FirstDay + Column) % 7)];
    TRect R = CellRect(Column, 0);
    R.Top = HeadingTop;
    R.Bottom = HeadingTop + FDayHeadingHeight - 2;
    R.Right -= 3;
    Canvas->PaintText(Utf8Copy(Name, 0, 1), R, tfRight | tfVCentre | tfSingleLine);
  }
  const Integer LineY = HeadingTop + FDayHeadingHeight - 2;
  const Integer GridLeft = CellRect(0, 0).Left, GridRight = CellRect(6, 0).Right;
  Canvas->FillArea({GridLeft, LineY, GridRight, LineY + 1}, clBtnShadow);
  Canvas->FillArea({GridLeft, LineY + 1, GridRight, LineY + 2}, clWindow);
  if (FKind == ckDate && HasButtonBand())
    Canvas->FillArea({0, FGridRect.Bottom - 1, FGridWidth, FGridRect.Bottom}, clBtnShadow);
  if (FWeekNumbers) {
    const Integer X = FGridRect.Left + FSideMargin + FWeekNumberWidth + 2;
    const Integer Top = CellRect(0, 0).Top, Bottom = CellRect(0, 5).Bottom;
    Canvas->FillArea({X, Top, X + 1, Bottom}, clBtnShadow);
    Canvas->FillArea({X + 1, Top, X + 2, Bottom}, clWindow);
  }
  const TDateTime Today = std::trunc(::Date());
  const TDateTime Last = LastDayOfShownMonth();
  for (Integer Index = 0; Index < 42; ++Index) {
    const TDateTime Day = GridDate(Index);
    TRect R = CellRect(Index % 7, Index / 7);
    const bool Selected =
        Day == std::trunc(FSelectedDate) || (FSelectedDate == gwNullDate && Day == Today);
    if (Day == Today) {
      Canvas->PaintFrameSides(R, clMaroon);
      InflateRect(&R, -1, -1);
    }
    Canvas->FillArea(R, Selected ? Painter->CalendarSelectionColor() : Color());
    const bool Outside = Day < FShownMonthStart || Day > Last;
    Canvas->CurrentFont()->SetColor(Selected  ? Painter->CalendarSelectionTextColor()
                                    : Outside ? clGrayText
                                              : clWindowText);
    if (!gwIsCalendarDate(Day) || Day == gwNullDate) continue;
    TRect Text = R;
    Text.Right -= 3;
    Canvas->PaintText(IntToStr(DayOf(Day)), Text, tfRight | tfVCentre | tfSingleLine);
  }
  if (FWeekNumbers) {
    Canvas->CurrentFont()->SetSize(MulDiv(Font()->Size(), 2, 3));
    Canvas->CurrentFont()->SetColor(clWindowText);
    for (Integer Row = 0; Row < 6; ++Row) {
      const Integer Week = RowWeekNumber(Row);
      if (Week == 0) continue;
      const TRect Cell = CellRect(0, Row);
      const Integer Left = FGridRect.Left + FSideMargin;
      const TRect R{Left, Cell.Top, Left + FWeekNumberWidth, Cell.Bottom};
      Canvas->PaintText(IntToStr(Week), R, tfRight | tfVCentre | tfSingleLine);
    }
    Canvas->AssignFont(Font());
  }
  Canvas->ExcludeFromClip(FGridRect);
}

// --- Hot captions ------------------------------------------------------------------------

bool TgwCustomCalendar::MonthListShown() const {
  return FMonthList && FMonthList->Visible();
}

void TgwCustomCalendar::UpdateHotRegion() {
  TgwCalendarHotRegion Region = chrNone;
  TPoint P;
  if (HandleAllocated() && !MonthListShown() && GetCapture() == nullptr && GetCursorPos(&P)) {
    P = ScreenToClient(P);
    if (Contains(FMonthCaption, P))
      Region = chrMonth;
    else if (FArrowsForYear && Contains(FYearCaption, P))
      Region = chrYear;
  }
  SetHotRegion(Region);
}

void TgwCustomCalendar::SetHotRegion(TgwCalendarHotRegion ARegion) {
  if (ARegion == FHotRegion) return;
  const TgwCalendarHotRegion Old = FHotRegion;
  FHotRegion = ARegion;
  InvalidateHotCaption(Old);
  InvalidateHotCaption(ARegion);
}

void TgwCustomCalendar::InvalidateHotCaption(TgwCalendarHotRegion ARegion) {
  if (ARegion == chrNone || !HandleAllocated()) return;
  const TRect& R = ARegion == chrMonth ? FMonthCaption : FYearCaption;
  InvalidateRect(Handle(), &R, false);
}

void TgwCustomCalendar::FirePointerEnter(TControl* Control) {
  TgwControl::FirePointerEnter(Control);
  UpdateHotRegion();
}

void TgwCustomCalendar::FirePointerLeave(TControl* Control) {
  TgwControl::FirePointerLeave(Control);
  UpdateHotRegion();
}

// --- Input -------------------------------------------------------------------------------

void TgwCustomCalendar::KeyDown(Word& Key, TShiftState Shift) {
  const TDateTime Day = std::trunc(FSelectedDate);
  const bool Null = FSelectedDate == gwNullDate;
  const bool ExactlyCtrl = Shift == TShiftState{ssCtrl};
  switch (Key) {
  case VK_PRIOR:
  case VK_NEXT:
    if (!Null) {
      Word Y, M, D;
      DecodeDate(Day, Y, M, D);
      Integer Year = Y, Month = M + (Key == VK_NEXT ? 1 : -1);
      if (Month < 1) {
        Month = 12;
        --Year;
      } else if (Month > 12) {
        Month = 1;
        ++Year;
      }
      const Integer Clamped =
          Year >= 100 && Year <= 9999 ? std::min<Integer>(D, gwMonthLength(Year, Month)) : D;
      SelectAndShowDate(gwBoundedEncodeDate(Year, Month, Clamped));
    }
    break;
  case VK_LEFT:
  case VK_RIGHT:
    if (!Null) SelectAndShowDate(Day + (Key == VK_RIGHT ? 1 : -1));
    break;
  case VK_UP:
  case VK_DOWN:
    if (!Null && Shift != TShiftState{ssAlt}) SelectAndShowDate(Day + (Key == VK_DOWN ? 7 : -7));
    break;
  case VK_HOME:
    if (!Null) SelectAndShowDate(ExactlyCtrl ? gwFirstDayOfMonth(Day) : Day - gwWeekdayIndex(Day));
    break;
  case VK_END:
    if (!Null)
      SelectAndShowDate(ExactlyCtrl ? gwLastDayOfMonth(true, Day) : Day - gwWeekdayIndex(Day) + 6);
    break;
  default:
    break;
  }
  TgwControl::KeyDown(Key, Shift);
}

Integer TgwCustomCalendar::ArrowAt(const TPoint& P) const {
  for (Integer I = 0; I < 4; ++I)
    if (FArrows[size_t(I)].Width() > 0 && Contains(FArrows[size_t(I)], P)) return I;
  return -1;
}

bool TgwCustomCalendar::ArrowTimerRunning() const {
  return FArrowTimer && FArrowTimer->Enabled();
}

void TgwCustomCalendar::ArrowTimerTick(TObject*) {
  TPoint P;
  if (!GetCursorPos(&P)) return;
  const Integer Arrow = ArrowAt(ScreenToClient(P));
  if (Arrow >= 0) StepShownMonth(Arrow);
}

void TgwCustomCalendar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomCalendar> Self(this);
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (!Self || Button != mbLeft) return;
  UpdateHotRegion();
  const TPoint P{X, Y};
  const TDateTime Day = DateAtPoint(P);
  if (Day != gwNullDate) return SetSelectedDate(false, Day);
  const Integer Arrow = ArrowAt(P);
  if (Arrow >= 0) {
    StepShownMonth(Arrow);
    FArrowTimer->Start();
    return;
  }
  TRect Caption = FMonthCaption;
  if (FKind == ckDateTime || !FFlat) ++Caption.Top;
  --Caption.Bottom;
  if (Contains(Caption, P)) FMonthList->PopupFor(this);
}

void TgwCustomCalendar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwControl::MouseMove(Shift, X, Y);
  UpdateHotRegion();
  if (ArrowTimerRunning() || !Shift.Contains(ssLeft)) return;
  const TDateTime Day = DateAtPoint({X, Y});
  if (Day != gwNullDate) SetSelectedDate(false, Day);
}

void TgwCustomCalendar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomCalendar> Self(this);
  TgwControl::MouseUp(Button, Shift, X, Y);
  if (!Self) return;
  UpdateHotRegion();
  if (ArrowTimerRunning()) {
    FArrowTimer->Stop();
    return;
  }
  if (Button != mbLeft) return;
  const TPoint P{X, Y};
  if (FKind == ckDate) {
    if (!Contains(ClientRect(), P) || Contains(FMonthCaption, P) ||
        (FArrowsForYear && Contains(FYearCaption, P)) || ArrowAt(P) >= 0)
      return;
    const TDateTime Day = DateAtPoint(P);
    HideCalendar(this, 4);
    if (Self && Day != gwNullDate) FireDateChosen();
  } else if (FSelectedDate != gwNullDate) {
    SetShownMonth(std::trunc(FSelectedDate));
  }
}

void TgwCustomCalendar::DblClick() {
  TWeakRef<TgwCustomCalendar> Self(this);
  TgwControl::DblClick();
  if (!Self || FKind != ckDateTime) return;
  TPoint P;
  if (!GetCursorPos(&P)) return;
  const TDateTime Day = DateAtPoint(ScreenToClient(P));
  if (Day == gwNullDate) return;
  SelectAndShowDate(Day);
  HideCalendar(this, gwcuAccept);
  if (Self) FireDateChosen();
}

bool TgwCustomCalendar::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TgwControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (MonthListShown()) return false;
  const TPoint P = ScreenToClient(MousePos);
  const bool Back = WheelDelta > 0;
  if (Contains(FMonthCaption, P))
    StepShownMonth(Back ? 0 : 1);
  else if (FArrowsForYear && Contains(FYearCaption, P))
    StepShownMonth(Back ? 2 : 3);
  else
    return false;
  return true;
}

void TgwCustomCalendar::FireDateChosen() {
  if (FOnDateChosen) FOnDateChosen(this);
}

void TgwCustomCalendar::HideCalendar(TObject*, Byte) {
  FArrowTimer->Stop();
  FMonthList->StopScrolling();
  if (MonthListShown()) FMonthList->ClosePopup();
}

void TgwCustomCalendar::ButtonClick(TObject* Sender) {
  TWeakRef<TgwCustomCalendar> Self(this);
  const TDateTime Time = FClock->Time();
  TDateTime Chosen = gwNullDate;
  switch (static_cast<TComponent*>(Sender)->Tag()) {
  case 1:
    Chosen = Now();
    break;
  case 2:
    Chosen = SignedTime(std::trunc(::Date()), Time);
    break;
  case 3:
    Chosen = FSelectedDate == gwNullDate ? gwNullDate : SignedTime(std::trunc(FSelectedDate), Time);
    break;
  default:
    break;
  }
  if (Chosen != gwNullDate) {
    FClock->SetTime(gwTimePartOf(Chosen));
    FTimeEdit->SetTime(gwTimePartOf(Chosen));
  }
  SelectAndShowDate(Chosen);
  FireDateChosen();
  if (Self) HideCalendar(this, 4);
}

void TgwCustomCalendar::TimeChanged(TObject*) {
  FClock->SetTime(FTimeEdit->Time());
  if (!HandleAllocated()) return;
  TRect R{0, 0, Width(), FHeaderHeight - 1};
  if (!FFlat) InflateRect(&R, -1, -1);
  InvalidateRect(Handle(), &R, false);
}

// --- Popup calendar ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwPopupCalendar) {}

void TgwPopupCalendar::UpdateHotRegion() {
  if (Edit() && Edit()->PopupOpen()) return TgwCustomCalendar::UpdateHotRegion();
  SetHotRegion(chrNone);
}

void TgwPopupCalendar::HideCalendar(TObject* Sender, Byte AReason) {
  TgwCustomCalendar::HideCalendar(Sender, AReason);
  if (FOnCloseRequest) FOnCloseRequest(this, AReason);
}

void TgwPopupCalendar::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwPopupCalendar> Self(this);
  TgwCustomCalendar::KeyDown(Key, Shift);
  if (!Self) return;
  switch (Key) {
  case VK_RETURN:
    if (MonthListShown()) break;
    HideCalendar(this, gwcuAccept);
    if (Self) FireDateChosen();
    break;
  case VK_ESCAPE:
    if (MonthListShown() && !MonthList()->ShowsYears())
      MonthList()->ClosePopup();
    else
      HideCalendar(this, gwcuCancel);
    break;
  case VK_UP:
  case VK_DOWN:
    if (Shift == TShiftState{ssAlt}) HideCalendar(this, gwcuToggle);
    break;
  case VK_F4:
    if (!Shift.Contains(ssAlt)) HideCalendar(this, gwcuToggle);
    break;
  case VK_TAB:
    if (Kind() == ckDate && Edit()) {
      if (Edit()->ActiveProperties()->PostPopupValueOnTab()) FireDateChosen();
      if (Self && Edit()) Edit()->ProcessNavigationKey(Key, Shift);
    }
    break;
  default:
    break;
  }
}

// --- Date editor's popup -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwDateEditPopupWindow) {}

TgwPopupCalendar* TgwDateEditPopupWindow::Calendar() const {
  auto* Edit = dynamic_cast<TgwCustomDateEdit*>(EditorControl());
  return Edit ? Edit->Calendar() : nullptr;
}

bool TgwDateEditPopupWindow::IsCalendarKey(Word Key, TShiftState Shift) const {
  const bool Alt = Shift.Contains(ssAlt);
  if (Key == VK_ESCAPE) {
    TWinControl* Active = ActiveControl();
    if (Is<TgwButton>(Active)) return true;
    // The focus is on the time editor's inner edit.
    for (TControl* C = Active; C; C = C->Parent())
      if (auto* TimeEdit = dynamic_cast<TgwTimeEdit*>(C)) return !TimeEdit->IsModified();
    return false;
  }
  return ((Key == VK_UP || Key == VK_DOWN) && Alt) || (Key == VK_F4 && !Alt);
}

void TgwDateEditPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwDateEditPopupWindow> Self(this);
  TgwPopupEditPopupWindow::KeyDown(Key, Shift);
  if (!Self || Key == 0 || !IsCalendarKey(Key, Shift)) return;
  if (TgwPopupCalendar* C = Calendar()) {
    C->KeyDown(Key, Shift);
    // Taken: an active calendar must not get it again and close twice.
    Key = 0;
  }
}

// --- Date editor: assigned flags ----------------------------------------------------------

GW_DEFINE_CLASS(TgwDateEditPropertiesValues) {
  using T = TgwDateEditPropertiesValues;
  Class.Property("DateButtons", &T::DateButtons, &T::SetDateButtons).Stored(false);
  Class.Property("InputKind", &T::InputKind, &T::SetInputKind).Stored(false);
  Class.Property("MaxDate", &T::MaxDate, &T::SetMaxDate).Stored(false);
  Class.Property("MinDate", &T::MinDate, &T::SetMinDate).Stored(false);
}

// --- Date editor: properties -------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDateEditProperties) {}

TgwCustomDateEditProperties::TgwCustomDateEditProperties(TPersistent* AOwner)
    : TgwPropertiesWithValues(AOwner) {
  SetCaseInsensitive(true);
  SetImmediateDropDown(false);
  FPopupSizeable = false;
  ApplyInputKind();
}

TClassOf<TgwCustomEdit> TgwCustomDateEditProperties::EditorType() const {
  return TgwDateEdit::StaticClass();
}

void TgwCustomDateEditProperties::SetFlag(bool& AField, bool AValue) {
  if (AField == AValue) return;
  AField = AValue;
  RaiseChanged();
}

TDateButtons TgwCustomDateEditProperties::DateButtons() const {
  if (AssignedValues()->DateButtons()) return FDateButtons;
  return FKind == ckDateTime ? TDateButtons{btnClear, btnNow} : TDateButtons{btnClear, btnToday};
}

void TgwCustomDateEditProperties::SetDateButtons(TDateButtons Value) {
  if (AssignedValues()->DateButtons() && FDateButtons == Value) return;
  FDateButtons = Value;
  gwInUpdateBatch(this, [&] { AssignedValues()->SetDateButtons(true); });
  RaiseChanged();
}

void TgwCustomDateEditProperties::SetDateOnError(TDateOnError Value) {
  if (FDateOnError == Value) return;
  FDateOnError = Value;
  RaiseChanged();
}

TgwInputKind TgwCustomDateEditProperties::InputKind() const {
  if (AssignedValues()->InputKind()) return FInputKind;
  return FKind == ckDateTime ? ikMask : ikRegExpr;
}

void TgwCustomDateEditProperties::SetInputKind(TgwInputKind Value) {
  if (AssignedValues()->InputKind() && FInputKind == Value) return;
  FInputKind = Value;
  gwInUpdateBatch(this, [&] { AssignedValues()->SetInputKind(true); });
  RaiseChanged();
}

void TgwCustomDateEditProperties::SetKind(TgwCalendarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  RaiseChanged();
}

void TgwCustomDateEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomDateEditProperties*>(Source);
  if (!Other) return TgwCustomPopupEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomPopupEditProperties::Assign(Source);
    SetArrowsForYear(Other->ArrowsForYear());
    if (Other->AssignedValues()->DateButtons())
      SetDateButtons(Other->DateButtons());
    else
      AssignedValues()->SetDateButtons(false);
    if (Other->AssignedValues()->InputKind())
      SetInputKind(Other->InputKind());
    else
      AssignedValues()->SetInputKind(false);
    SetDateOnError(Other->DateOnError());
    SetKind(Other->Kind());
    SetSaveTime(Other->SaveTime());
    SetShowTime(Other->ShowTime());
    SetWeekNumbers(Other->WeekNumbers());
    SetYearsInMonthList(Other->YearsInMonthList());
  });
}

void TgwCustomDateEditProperties::ApplyInputKind() {
  if (FApplyingInputKind) return;
  FApplyingInputKind = true;
  TryFinally(
      [&] {
        TgwFormatController* Formats = gwFormatControllerInstance();
        const bool WithTime = FKind == ckDateTime;
        switch (InputKind()) {
        case ikMask:
          SetMaskKind(emkStandard);
          SetEditMask(WithTime ? Formats->StandardDateTimeEditMask()
                               : Formats->StandardDateEditMask());
          break;
        case ikRegExpr:
          SetMaskKind(emkRegExprEx);
          SetEditMask(WithTime ? Formats->RegExprDateTimeEditMask()
                               : Formats->RegExprDateEditMask());
          break;
        default:
          SetEditMask(String());
          break;
        }
      },
      [&] { FApplyingInputKind = false; });
}

void TgwCustomDateEditProperties::RaiseChanged() {
  if (!FApplyingInputKind) {
    gwInUpdateBatch(this, [&] { ApplyInputKind(); });
  }
  TgwCustomPopupEditProperties::RaiseChanged();
}

String TgwCustomDateEditProperties::EmptyText() const {
  return HasMask() ? CachedEmptyMaskText() : String();
}

String TgwCustomDateEditProperties::EditingEmptyText() const {
  const String Text = EmptyText();
  if (FKind != ckDateTime || InputKind() != ikMask) return Text;
  // An empty entry reads as a blank date followed by a zero time.
  TgwFormatController* Formats = gwFormatControllerInstance();
  const size_t TimeLength = size_t(Formats->MaskedTextLength(Formats->TimeFormatInfo()));
  const String Zero = FormatDateTime(Formats->MaskedDateTimeDisplayFormat(), 0);
  const size_t Length = Utf8Length(Text), ZeroLength = Utf8Length(Zero);
  if (TimeLength > Length || TimeLength > ZeroLength) return Text;
  return Utf8Copy(Text, 0, Length - TimeLength) +
         Utf8Copy(Zero, ZeroLength - TimeLength, TimeLength);
}

namespace {

// Whether the controller's date-and-time hours are 24-hour ones.
bool Uses24HourItems(const TgwDateTimeFormatInfo& AInfo) {
  for (const TgwDateTimeFormatItem& Item : AInfo.Items)
    if (Item.Kind == dtfkHour) return Item.Text.starts_with("24");
  return false;
}

} // namespace

bool TgwCustomDateEditProperties::TimePartAt(Integer APosition, TgwTimePartInfo& AInfo) const {
  if (FKind != ckDateTime || InputKind() != ikMask) return false;
  TgwFormatController* Formats = gwFormatControllerInstance();
  TgwDateTimeFormatItemPosition Item;
  if (!Formats->ItemAtPosition(Formats->DateTimeFormatInfo(), APosition, Item)) return false;
  switch (Item.Kind) {
  case dtfkHour:
    AInfo.Part = tpHour;
    break;
  case dtfkMinute:
    AInfo.Part = tpMinute;
    break;
  case dtfkSecond:
    AInfo.Part = tpSecond;
    break;
  case dtfkAmPm:
    AInfo.Part = tpAmPm;
    break;
  default:
    return false;
  }
  AInfo.Start = Item.Start;
  AInfo.Length = Item.Width;
  AInfo.AmPmForm = TgwAmPmForm(Item.AmPmStyle);
  AInfo.Use24Hour = Uses24HourItems(Formats->DateTimeFormatInfo());
  return true;
}

char32_t TgwCustomDateEditProperties::BlankCharAt(Integer APosition, char32_t AElsewhere) const {
  TgwTimePartInfo Info;
  if (!TimePartAt(APosition, Info)) return AElsewhere;
  return Info.Part == tpAmPm ? U'\0' : U'0';
}

TgwCustomEditPopupWindowClass TgwCustomDateEditProperties::PopupWindowClass() const {
  return TgwDateEditPopupWindow::StaticClass();
}

std::unique_ptr<TgwMaskEditCustomMode>
TgwCustomDateEditProperties::CreateModeForKind(TgwMaskKind AKind, IgwMaskEditModeHost* AHost) {
  if (AKind == emkStandard) return std::make_unique<TgwDateEditMaskStandardMode>(AHost, this);
  return TgwCustomPopupEditProperties::CreateModeForKind(AKind, AHost);
}

char32_t TgwDateEditMaskStandardMode::BlankCharAt(Integer APos) const {
  return FProperties->BlankCharAt(APos + 1, BlankChar());
}

Variant TgwCustomDateEditProperties::TextToDate(const String& AText) const {
  if (SameText(AText, EmptyText()) || SameText(AText, EditingEmptyText())) return Null();
  TDateTime D = 0;
  if (gwTryTextToDateTime(AText, false, D)) return Variant::FromDate(D);
  if (FDateOnError == deToday)
    return Variant::FromDate(FKind == ckDateTime ? ClockNow() : std::trunc(ClockNow()));
  return Null();
}

bool TgwCustomDateEditProperties::IsValueShowable(const Variant& AValue) const {
  if (!VarIsStr(AValue))
    return VarIsNull(AValue) || gwIsBlankVariant(AValue) || gwIsDateVariant(AValue) ||
           gwIsNumberVariant(AValue);
  try {
    const Variant D = TextToDate(VarToStr(AValue));
    return !VarIsNull(D) && D.AsDouble() != gwNullDate;
  } catch (const Exception&) {
    return false;
  }
}

String TgwCustomDateEditProperties::DateText(TDateTime D, bool AEditing) const {
  const bool HasTime = gwTimePartOf(D) != 0;
  const TgwInputKind Input = InputKind();
  bool KeepTime;
  if (AEditing)
    KeepTime = FKind == ckDateTime ? HasTime || Input == ikMask
                                   : FShowTime && HasTime && Input == ikStandard;
  else
    KeepTime = FKind == ckDateTime || (FShowTime && HasTime);
  if (!KeepTime) D = std::trunc(D);
  String Text;
  gwDateToDisplayText(AEditing && Input == ikMask, KeepTime && FKind == ckDateTime, false, D, Text);
  return TrimRight(Text);
}

void TgwCustomDateEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool AEditing) {
  const auto IsNullDate = [](const Variant& V) {
    return (gwIsDateVariant(V) || gwIsNumberVariant(V)) && V.AsDouble() == gwNullDate;
  };
  if (VarIsNull(AEditValue) || gwIsBlankVariant(AEditValue) || IsNullDate(AEditValue)) {
    ADisplayValue = AEditing ? EditingEmptyText() : EmptyText();
    return;
  }
  TDateTime D = 0;
  if (VarIsStr(AEditValue)) {
    const Variant Converted = TextToDate(VarToStr(AEditValue));
    if (VarIsNull(Converted) || Converted.AsDouble() == gwNullDate)
      throw EConvertError(&sgwDateEditConvertError);
    D = Converted.AsDouble();
  } else if (gwIsDateVariant(AEditValue) ||
             (gwIsNumberVariant(AEditValue) && VarType(AEditValue) != varBoolean)) {
    D = AEditValue.AsDouble();
  } else {
    throw EConvertError(&sgwDateEditConvertError);
  }
  String Text = DateText(D, AEditing);
  if (AEditing && InputKind() == ikMask) {
    Variant Masked;
    TgwCustomPopupEditProperties::ConvertToDisplayValue(Text, Masked, true);
    Text = VarToStr(Masked);
  }
  ADisplayValue = Text;
}

void TgwCustomDateEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                     bool& AError, TgwCustomEdit* AEdit) {
  auto* Edit = dynamic_cast<TgwCustomDateEdit*>(AEdit);
  AErrorText = gwLoadLocalizedString(&sgwDateEditInvalidDate);
  const String Shown = VarToStr(ADisplayValue);
  const bool Empty = SameText(Shown, EditingEmptyText()) || Trim(Shown).empty();
  TDateTime D = 0;
  try {
    if (!Empty && !gwTextToSmartDate(Trim(Shown), D)) AError = true;
    if (OnValidate()) {
      if (!AError && !Empty) ADisplayValue = DateText(D, true);
      RunValidation(ADisplayValue, AErrorText, AError, AEdit);
      const String After = VarToStr(ADisplayValue);
      if (!AError && !SameText(After, EditingEmptyText()) && !gwTextToSmartDate(Trim(After), D))
        AError = true;
    } else if (AError && FDateOnError != deNoChange) {
      AError = false;
      D = FDateOnError == deNull ? gwNullDate
          : FKind == ckDateTime  ? ClockNow()
                                 : std::trunc(ClockNow());
    }
  } catch (const Exception&) {
    AError = true;
  }
  if (AError) {
    ADisplayValue = Shown;
    return;
  }
  if (D == gwNullDate || (Empty && D == 0)) {
    // A cleared date is empty; a date-only editor keeps its saved time of
    // day for the next date instead of storing it on day 0.
    ADisplayValue = Null();
    return;
  }
  if (HasBoundsInForce()) {
    CheckValueBounds(Variant::FromDate(D), AErrorText, AEdit, AError);
    if (AError) {
      ADisplayValue = Shown;
      return;
    }
  }
  if (FKind == ckDate && Edit) {
    if (gwTimePartOf(D) != 0)
      Edit->SetSavedTime(gwTimePartOf(D));
    else if (FSaveTime)
      D = SignedTime(D, Edit->SavedTime());
    else
      Edit->SetSavedTime(0);
  }
  ADisplayValue = Variant::FromDate(D);
}

bool TgwCustomDateEditProperties::IsBoundInForce(TgwValueBound ABound) const {
  const bool HasMin = MinDate() != 0, HasMax = MaxDate() != 0;
  if (HasMin && HasMax) return MaxDate() > MinDate();
  return ABound == TgwValueBound::Min ? HasMin : HasMax;
}

bool TgwCustomDateEditProperties::HasBoundsInForce() const {
  return IsBoundInForce(TgwValueBound::Min) || IsBoundInForce(TgwValueBound::Max);
}

GW_DEFINE_CLASS(TgwDateEditProperties) {
  using T = TgwDateEditProperties;
  gwPublishEditSettings(Class);
  gwPublishPopupEvents(Class);
  Class.Property("ArrowsForYear", &T::ArrowsForYear, &T::SetArrowsForYear).Default(true);
  Class.Property("DateButtons", &T::DateButtons, &T::SetDateButtons)
      .Stored(&T::IsDateButtonsStored);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("PostPopupValueOnTab", &T::PostPopupValueOnTab, &T::SetPostPopupValueOnTab)
      .Default(false);
  Class.Property("DateOnError", &T::DateOnError, &T::SetDateOnError).Default(deNoChange);
  Class.Property("InputKind", &T::InputKind, &T::SetInputKind).Stored(&T::IsInputKindStored);
  Class.Property("Kind", &T::Kind, &T::SetKind).Default(ckDate);
  Class.Property("MaxDate", &T::MaxDate, &T::SetMaxDate).Default(0);
  Class.Property("MinDate", &T::MinDate, &T::SetMinDate).Default(0);
  Class.Property("SaveTime", &T::SaveTime, &T::SetSaveTime).Default(true);
  Class.Property("ShowTime", &T::ShowTime, &T::SetShowTime).Default(true);
  Class.Property("WeekNumbers", &T::WeekNumbers, &T::SetWeekNumbers).Default(false);
  Class.Property("YearsInMonthList", &T::YearsInMonthList, &T::SetYearsInMonthList).Default(true);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
}

// --- Date editor -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomDateEdit) {}

TgwCustomDateEdit::TgwCustomDateEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpMaskEditor();
  SetUpDropDownEditor(); // the popup of the date editor's own class
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

TgwCustomDateEdit::~TgwCustomDateEdit() {
  BeginDestruction();
  FCalendar.Free(); // its teardown reaches back here
}

TClassOf<TgwPopupCalendar> TgwCustomDateEdit::CalendarClass() const {
  return TgwPopupCalendar::StaticClass();
}

void TgwCustomDateEdit::CreateCalendar() {
  auto* Calendar = static_cast<TgwPopupCalendar*>(CalendarClass().Create(this));
  FCalendar.Reset(Calendar);
  Calendar->SetEdit(this);
  Calendar->SetVisible(false);
  Calendar->SetParent(PopupWindow());
  Calendar->SetOnCloseRequest(
      TgwPopupCalendar::TCloseRequestEvent(this, &TgwCustomDateEdit::CalendarCloseRequest));
}

void TgwCustomDateEdit::CalendarCloseRequest(TObject*, Byte AReason) {
  ClosePopupWindow(TgwCloseUpReason(AReason));
}

TDateTime TgwCustomDateEdit::Date() const {
  const Variant V = EditValue();
  if (VarIsNull(V) || VarIsEmpty(V)) return gwNullDate;
  if (gwIsDateVariant(V) || gwIsNumberVariant(V)) return V.AsDouble();
  if (VarIsStr(V)) {
    Variant Converted;
    const_cast<TgwCustomDateEdit*>(this)->DisplayToEditValue(V, Converted, false);
    return VarIsNull(Converted) ? gwNullDate : Converted.AsDouble();
  }
  return gwNullDate;
}

void TgwCustomDateEdit::SetDate(TDateTime Value) {
  if (Value == gwNullDate) return StoreEditValueChecked(Null());
  if (ActiveProperties()->Kind() == ckDate && gwTimePartOf(Value) == 0)
    Value = ActiveProperties()->SaveTime() ? SignedTime(Value, FSavedTime) : std::trunc(Value);
  StoreEditValueChecked(Variant::FromDate(Value));
}

void TgwCustomDateEdit::ReadEditingValue(Variant& AValue) const {
  Variant Shown;
  ReadShownText(Shown);
  const_cast<TgwCustomDateEdit*>(this)->DisplayToEditValue(Shown, AValue, true);
}

void TgwCustomDateEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) {
  TgwCustomDateEditProperties* P = ActiveProperties();
  if (gwIsDateVariant(ADisplay) || gwIsNumberVariant(ADisplay)) {
    AValue = ADisplay;
    return;
  }
  AValue = P->TextToDate(VarToStr(ADisplay));
  if (VarIsNull(AValue) || AValue.AsDouble() == gwNullDate) return;
  if (P->Kind() == ckDate && P->SaveTime())
    AValue = Variant::FromDate(SignedTime(std::trunc(AValue.AsDouble()), FSavedTime));
}

void TgwCustomDateEdit::StoreEditValue(const Variant& AValue, bool AIsUserChange) {
  TgwCustomDateEditProperties* P = ActiveProperties();
  const auto OldSavedTime = FSavedTime;
  if (!IsTearingDown() && P->Kind() == ckDate) {
    TDateTime Time = 0;
    if (P->SaveTime()) {
      if (VarIsStr(AValue)) {
        const Variant D = P->TextToDate(VarToStr(AValue));
        if (!VarIsNull(D)) Time = gwTimePartOf(D.AsDouble());
      } else if (gwIsDateVariant(AValue) || gwIsNumberVariant(AValue)) {
        Time = gwTimePartOf(AValue.AsDouble());
      } else if (VarIsNull(AValue)) {
        Time = FSavedTime; // a cleared date keeps the time for the next one
      }
    }
    FSavedTime = Time;
  }
  try {
    TgwCustomPopupEdit::StoreEditValue(AValue, AIsUserChange);
  } catch (...) {
    FSavedTime = OldSavedTime; // the value was refused
    throw;
  }
}

bool TgwCustomDateEdit::AcceptsCharAt(char32_t& AChar, Integer APosition) {
  TgwTimePartInfo Info;
  if (!ActiveProperties()->TimePartAt(APosition, Info)) return true;
  return gwTimePartInput(*this, Info, AChar, APosition);
}

void TgwCustomDateEdit::EnforceValueBounds() {
  TgwCustomDateEditProperties* P = ActiveProperties();
  const TDateTime Current = Date();
  if (Current == gwNullDate) return;
  SetEditingFlag(IsModified());
  TryFinally(
      [&] {
        if (P->IsBoundInForce(TgwValueBound::Min) && Current < P->MinDate())
          SetDate(P->MinDate());
        else if (P->IsBoundInForce(TgwValueBound::Max) && Current > P->MaxDate())
          SetDate(P->MaxDate());
      },
      [&] { SetEditingFlag(false); });
}

TDateTime TgwCustomDateEdit::CurrentDate() const {
  if (Focused() && IsModified() && !IsValidatedSinceChange()) {
    Variant V;
    ReadEditingValue(V);
    return VarIsNull(V) ? gwNullDate : V.AsDouble();
  }
  return Date();
}

void TgwCustomDateEdit::OpenPopup() {
  if (!FCalendar) CreateCalendar();
  ActiveProperties()->SetPopupControl(FCalendar.Get());
  TgwCustomPopupEdit::OpenPopup();
}

void TgwCustomDateEdit::ApplyPopupSettings() {
  TgwCustomPopupEdit::ApplyPopupSettings();
  TgwPopupCalendar* Calendar = FCalendar.Get();
  if (!Calendar) return;
  TgwCustomDateEditProperties* P = ActiveProperties();
  Calendar->HandleNeeded();
  Calendar->SetColor(ActiveStyle()->Color());
  Calendar->SetFlat(ActiveStyle()->LookAndFeel()->Kind() != lfStandard);
  Calendar->SetDateButtons(P->DateButtons());
  Calendar->SetOnDateChosen(nullptr);
  TDateTime D = CurrentDate();
  FDateAtDropDown = D;
  if (D == gwNullDate) D = std::trunc(ClockNow());
  if (P->Kind() == ckDateTime) Calendar->TimeEdit()->SetTime(gwTimePartOf(D));
  Calendar->SetShownMonth(std::trunc(D));
  Calendar->SelectAndShowDate(std::trunc(D));
  Calendar->Font()->Assign(ActiveStyle()->VisibleFont());
  Calendar->Font()->SetColor(clBtnText);
  Calendar->RecalculateLayout();
  Calendar->SetOnDateChosen(TNotifyEvent(this, &TgwCustomDateEdit::DateChosen));
  Calendar->SetArrowsForYear(P->ArrowsForYear());
  Calendar->SetKind(P->Kind());
  ApplyCalendarTimeFormat(Calendar);
  Calendar->SetWeekNumbers(P->WeekNumbers());
  Calendar->SetYearsInMonthList(P->YearsInMonthList());
}

void TgwCustomDateEdit::ApplyCalendarTimeFormat(TgwPopupCalendar* ACalendar) {
  // The finest time item of the date-and-time format decides.
  const TgwDateTimeFormatInfo& Info = gwFormatControllerInstance()->DateTimeFormatInfo();
  TgwTimeEditTimeFormat Format = tfHourMinSec;
  if (!Info.Defined[dtfkSecond]) {
    if (Info.Defined[dtfkMinute])
      Format = tfHourMin;
    else if (Info.Defined[dtfkHour])
      Format = tfHour;
  }
  ACalendar->SetTimeFormat(Format);
  ACalendar->SetUse24HourFormat(Uses24HourItems(Info));
}

void TgwCustomDateEdit::DateChosen(TObject*) {
  TgwPopupCalendar* Calendar = FCalendar.Get();
  if (!Calendar) return;
  TgwCustomDateEditProperties* P = ActiveProperties();
  TDateTime D = Calendar->SelectedDate();
  if (P->Kind() == ckDateTime && D != gwNullDate)
    D = SignedTime(std::trunc(D), Calendar->TimeEdit()->Time());
  if (P->Kind() == ckDate && P->SaveTime() && D != gwNullDate && FDateAtDropDown != gwNullDate)
    D = SignedTime(D, gwTimePartOf(FDateAtDropDown));
  Variant Shown;
  P->ConvertToDisplayValue(D == gwNullDate ? Null() : Variant::FromDate(D), Shown, true);
  const String Text = VarToStr(Shown);
  if (Date() == D && SameText(this->Text(), Text)) return;
  if (!CanModify()) return;
  TWeakRef<TgwCustomDateEdit> Self(this);
  HoldingChangeNotices([&] {
    StoreEditValue(D == gwNullDate ? Null() : Variant::FromDate(D), true);
    MarkModified();
    InnerEdit()->SetEditValue(Text);
    SelectWholeText();
  });
}

GW_DEFINE_CLASS(TgwDateEdit) {
  using T = TgwDateEdit;
  Class.Property("Date", &T::Date, &T::SetDate).Stored(false);
  Class.Property("Properties", &T::Properties, &T::SetProperties);
}

TgwDateEdit::TgwDateEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  SetUpMaskEditor();
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterDateEditHelper) {}

void TgwFilterDateEditHelper::CollectAllowedOperators(TgwCustomEditProperties*, TgwValueTypeClass,
                                                      bool ARangesAllowed,
                                                      TgwFilterControlOperators& AOperators) const {
  gwCollectComparisonOperators(ARangesAllowed, AOperators);
  if (ARangesAllowed)
    for (Integer Code = fcopYesterday; Code <= fcopInFuture; ++Code)
      AOperators.Include(TgwFilterControlOperator(Code));
}

void TgwFilterDateEditHelper::AdjustKindProperties(TgwCustomDateEditProperties& AProperties) const {
  AProperties.SetDateButtons({btnClear, btnToday});
  AProperties.SetDateOnError(deNull);
  AProperties.SetInputKind(ikRegExpr);
  AProperties.SetSaveTime(true);
}

namespace {

void InitializeCalendar() {
  RegisterClasses({TgwClock::StaticClass()});
  gwRegisterEditorKind<TgwDateEdit, TgwDateEditProperties, TgwFilterDateEditHelper>(
      gwLoadLocalizedString(&sgwDateEditDescription));
}

void FinalizeCalendar() {
  gwUnregisterEditorKind<TgwDateEdit, TgwDateEditProperties, TgwFilterDateEditHelper>();
  UnRegisterClasses({TgwClock::StaticClass()});
}

} // namespace

TUnit gwCalendarUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwCalendar", Counter, InitializeCalendar, FinalizeCalendar);
}
