#pragma once
// The month calendar a date editor drops down: a header with the month and
// year between step arrows, a grid of six weeks with one-letter day
// headings and optional week numbers, and a band with the Today and Clear
// buttons. The date-and-time kind adds a band with the whole date and time
// on top, a clock with a time editor beside the grid, and the Now and OK
// buttons. Only the years 100 to 9999 are shown; steps beyond them are
// ignored.

#include <array>
#include <memory>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "editors/framework/gwDateUtils.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsFwd.h"
#include "editors/gwTimeEdit.h"

GW_ENUM(TgwCalendarKind, ckDate, ckDateTime);
GW_ENUM(TCalendarButton, btnClear, btnNow, btnToday, btnOk);
using TDateButton = TCalendarButton;
using TDateButtons = TSet<TDateButton>;
// The calendar's hot caption.
GW_ENUM(TgwCalendarHotRegion, chrNone, chrMonth, chrYear);

inline constexpr TDateTime gwMaxCalendarDate = 2958465.99999;
// What the bounded encoding gives outside the calendar's years: never a
// calendar date.
inline constexpr TDateTime gwOutOfRangeDate = -699999;

// The null date, or a date between 1 January 100 and the maximum date.
bool gwIsCalendarDate(TDateTime ADate);
// The encoded date for a year 100..9999, a month 1..12 and a day within
// the month; gwOutOfRangeDate otherwise.
TDateTime gwBoundedEncodeDate(Integer AYear, Integer AMonth, Integer ADay);

// The analogue clock: the painter's clock face at the time of day.
class TgwClock : public TgwControl {
  GW_CLASS(TgwClock, TgwControl)

public:
  explicit TgwClock(TComponent* AOwner);
  TColor MinuteDotColor() const { return FMinuteDotColor; }
  void SetMinuteDotColor(TColor Value);
  TTime Time() const { return FTime; }
  // Keeps the time of day only.
  void SetTime(TTime Value);

protected:
  void Paint() override;

private:
  TColor FMinuteDotColor = clWindow;
  TTime FTime = 0;
};

// The popup list of months the calendar's month caption opens. With years
// it lists seven months around the shown one while the button is held,
// scrolling when the pointer goes above or below it; without, the twelve
// months of the shown year, chosen by a click.
class TgwMonthListBox : public TgwCustomPopupWindow {
  GW_CLASS(TgwMonthListBox, TgwCustomPopupWindow)

public:
  explicit TgwMonthListBox(TgwCustomCalendar* ACalendar);
  ~TgwMonthListBox() override;

  bool ShowsYears() const;
  Integer RowCount() const { return FRowCount; }
  Integer RowHeight() const { return FRowHeight; }
  // -1 when none.
  Integer SelectedRow() const { return FSelectedRow; }
  // The first day of the month of row ARow; gwOutOfRangeDate outside the
  // calendar's years.
  TDateTime RowMonth(Integer ARow) const;
  // The scrolling interval in milliseconds; 0 while it does not scroll.
  Cardinal ScrollInterval() const;
  void StopScrolling();

  void PopupFor(TWinControl* FocusControl) override;
  void ComputePlacement(TPoint& Point) override;
  void ClosePopup() override;
  void FireShown() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;
  void Click() override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  void ScrollTick(TObject* Sender);
  void ChooseSelectedRow();
  bool RowInYears(Integer ARow) const;

  TgwCustomCalendar* FCalendar;
  Word FMonth = 1, FYear = 2000; // of the shown month when the list opened
  TPoint FPosition;
  Integer FFirstOffset = 0; // months from the remembered one to row 0
  Integer FRowHeight = 0;
  Integer FSelectedRow = -1;
  Integer FRowCount = 12;
  std::unique_ptr<TgwTimer> FScrollTimer;
  Integer FDirection = 1;
};

class TgwCustomCalendar : public TgwControl {
  GW_CLASS(TgwCustomCalendar, TgwControl)

public:
  explicit TgwCustomCalendar(TComponent* AOwner);
  ~TgwCustomCalendar() override;

  // --- Settings ----------------------------------------------------------------------------
  bool ArrowsForYear() const { return FArrowsForYear; }
  void SetArrowsForYear(bool Value);
  TDateButtons DateButtons() const { return FDateButtons; }
  void SetDateButtons(TDateButtons Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TgwCalendarKind Kind() const { return FKind; }
  void SetKind(TgwCalendarKind Value);
  bool WeekNumbers() const { return FWeekNumbers; }
  void SetWeekNumbers(bool Value);
  bool YearsInMonthList() const { return FYearsInMonthList; }
  void SetYearsInMonthList(bool Value) { FYearsInMonthList = Value; }
  // Those of the inner time editor.
  TgwTimeEditTimeFormat TimeFormat() const;
  void SetTimeFormat(TgwTimeEditTimeFormat Value);
  bool Use24HourFormat() const;
  void SetUse24HourFormat(bool Value);

  // --- State -------------------------------------------------------------------------------
  TDateTime SelectedDate() const { return FSelectedDate; }
  TDateTime ShownMonthStart() const { return FShownMonthStart; }
  TgwCalendarHotRegion HotRegion() const { return FHotRegion; }
  TgwButton* Button(TDateButton AButton) const;
  TgwClock* Clock() const { return FClock.Get(); }
  TgwTimeEdit* TimeEdit() const { return FTimeEdit.Get(); }
  TgwMonthListBox* MonthList() const { return FMonthList.Get(); }
  bool MonthListShown() const;
  // The whole date and time the band on top shows in date-and-time kind;
  // empty while no date is selected.
  String DateTimeText() const;
  // The week number of grid row 0..5 under the locale's rules; 0 for a row
  // that does not begin with a calendar date.
  Integer RowWeekNumber(Integer ARow) const;
  GW_EVENT_PROPERTY(TNotifyEvent, OnDateChosen)

  // --- Layout ------------------------------------------------------------------------------
  Integer ColumnWidth() const { return FColumnWidth; }
  Integer RowHeight() const { return FRowHeight; }
  Integer HeaderHeight() const { return FHeaderHeight; }
  Integer DayHeadingHeight() const { return FDayHeadingHeight; }
  Integer SideMargin() const { return FSideMargin; }
  Integer WeekNumberWidth() const { return FWeekNumberWidth; }
  Integer ButtonWidth() const { return FButtonWidth; }
  Integer ButtonHeight() const { return FButtonHeight; }
  Integer BandHeight() const { return FBandHeight; }
  Integer GridWidth() const { return FGridWidth; }
  Integer ClockSize() const { return FClockSize; }
  const TRect& DateTimeBandRect() const { return FDateTimeBand; }
  const TRect& GridRect() const { return FGridRect; }
  const TRect& HeaderRect() const { return FHeaderRect; }
  const TRect& MonthCaptionRect() const { return FMonthCaption; }
  const TRect& YearCaptionRect() const { return FYearCaption; }
  // The arrow that steps by AStep (0 month back, 1 month on, 2 year back,
  // 3 year on); empty when not shown.
  const TRect& ArrowRect(Integer AStep) const { return FArrows[size_t(AStep)]; }
  // The cell of column 0..6 and row 0..5.
  TRect CellRect(Integer AColumn, Integer ARow) const;

  // --- Operations --------------------------------------------------------------------------
  virtual void RecalculateLayout();
  virtual void UpdateHotRegion();
  virtual Integer VerticalGap() const;
  virtual TDateTime LastDayOfShownMonth() const;
  virtual TPoint ContentMargin() const;
  virtual TDateTime FirstGridDate() const;
  virtual TDateTime LastGridDate() const;
  virtual TSize CalculateSize() const;
  virtual void HideCalendar(TObject* Sender, Byte AReason);
  virtual TDateTime DateAtPoint(const TPoint& P) const;
  virtual void SetShownMonth(TDateTime ADate);
  virtual void SelectAndShowDate(TDateTime ADate);
  void SetSelectedDate(bool AFollow, TDateTime ADate);
  // 0 month back, 1 month on, 2 year back, 3 year on.
  void StepShownMonth(Integer AStep);
  // The date of grid cell AIndex (0..41).
  TDateTime GridDate(Integer AIndex) const;

protected:
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  void Paint() override;
  void CreateWnd() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void FirePointerEnter(TControl* Control) override;
  void FirePointerLeave(TControl* Control) override;
  void CMFontChanged(TMessage& Message);
  void FireDateChosen();
  void SetHotRegion(TgwCalendarHotRegion ARegion);
  bool ArrowTimerRunning() const;
  TgwLookAndFeelPainterClass CalendarPainter() const;

private:
  void ComputeMetrics(TgwCanvas* Canvas);
  void ComputeRectangles(TgwCanvas* Canvas);
  void ApplyTabOrder();
  void PlaceButtons();
  void PlaceDateTimeChildren();
  // The space between the bottom band's edge and its buttons.
  Integer BandInset() const;
  Integer TimeEditContentWidth() const;
  bool HasButtonBand() const;
  bool IsOffice11() const;
  void ButtonClick(TObject* Sender);
  void ArrowTimerTick(TObject* Sender);
  void TimeChanged(TObject* Sender);
  Integer ArrowAt(const TPoint& P) const;
  void PaintHeader(TgwCanvas* Canvas, TgwLookAndFeelPainterClass Painter);
  void PaintGrid(TgwCanvas* Canvas, TgwLookAndFeelPainterClass Painter);
  void PaintDateTimeBand(TgwCanvas* Canvas);
  void PaintBottomBand(TgwCanvas* Canvas, TgwLookAndFeelPainterClass Painter);
  TColor FaceColor(TgwLookAndFeelPainterClass Painter) const;
  void InvalidateHotCaption(TgwCalendarHotRegion ARegion);

  bool FArrowsForYear = true;
  TDateButtons FDateButtons{btnClear, btnToday};
  bool FFlat = true;
  TgwCalendarKind FKind = ckDate;
  bool FWeekNumbers = false;
  bool FYearsInMonthList = true;
  TDateTime FSelectedDate = gwNullDate;
  TDateTime FShownMonthStart = 0;
  TgwCalendarHotRegion FHotRegion = chrNone;
  std::array<TOwnedRef<TgwButton>, 4> FButtons;
  TOwnedRef<TgwClock> FClock;
  TOwnedRef<TgwTimeEdit> FTimeEdit;
  TOwnedRef<TgwMonthListBox> FMonthList;
  std::unique_ptr<TgwPressRepeatTimer> FArrowTimer;
  TNotifyEvent FOnDateChosen;

  Integer FColumnWidth = 0;
  Integer FSideMargin = 0;
  Integer FRowHeight = 0;
  Integer FHeaderHeight = 0;
  Integer FDayHeadingHeight = 0;
  Integer FWeekNumberWidth = 0;
  Integer FButtonWidth = 0;
  Integer FButtonHeight = 0;
  Integer FVerticalGap = 0;
  Integer FBandHeight = 0;
  Integer FGridWidth = 0;
  Integer FClockSize = 0;
  Integer FTimeEditWidth = 0;
  std::array<TRect, 4> FArrows{};
  TRect FMonthCaption;
  TRect FYearCaption;
  TRect FHeaderRect;
  TRect FGridRect;
  TRect FDateTimeBand;
};

// The calendar of a date editor's popup: it asks the editor to close with
// the close-up reasons accept (4), cancel (3) and toggle (2).
class TgwPopupCalendar : public TgwCustomCalendar {
  GW_CLASS(TgwPopupCalendar, TgwCustomCalendar)

public:
  using TCloseRequestEvent = TEvent<void(TObject* Sender, Byte AReason)>;

  using TgwCustomCalendar::TgwCustomCalendar;
  TgwCustomDropDownEdit* Edit() const { return FEdit.Get(); }
  void SetEdit(TgwCustomDropDownEdit* Value) { FEdit.Reset(Value); }
  GW_EVENT_PROPERTY(TCloseRequestEvent, OnCloseRequest)

  void UpdateHotRegion() override;
  void HideCalendar(TObject* Sender, Byte AReason) override;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  friend class TgwDateEditPopupWindow;
  TWeakRef<TgwCustomDropDownEdit> FEdit;
  TCloseRequestEvent FOnCloseRequest;
};

// The date editor's popup: its closing keys go to the calendar, which
// closes as for its own keys, except an Esc that a changed time editor
// takes first to undo the change.
class TgwDateEditPopupWindow : public TgwPopupEditPopupWindow {
  GW_CLASS(TgwDateEditPopupWindow, TgwPopupEditPopupWindow)

public:
  using TgwPopupEditPopupWindow::TgwPopupEditPopupWindow;
  // Esc while a button or an unchanged time editor is active; Up or Down
  // with Alt; F4 without Alt.
  virtual bool IsCalendarKey(Word Key, TShiftState Shift) const;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool ClosesOnKeys() const override { return false; }

private:
  TgwPopupCalendar* Calendar() const;
};

// --- Date editor -------------------------------------------------------------------------

GW_ENUM(TDateOnError, deNoChange, deToday, deNull);
GW_ENUM(TgwInputKind, ikStandard, ikMask, ikRegExpr);

class TgwDateEditPropertiesValues
    : public TgwTextEditPropertiesValuesWith<TgwDateEditPropertiesValues, 2> {
  GW_CLASS(TgwDateEditPropertiesValues, TgwTextEditPropertiesValues)

public:
  using TgwTextEditPropertiesValuesWith::TgwTextEditPropertiesValuesWith;
  bool DateButtons() const { return Added(0); }
  void SetDateButtons(bool Value) { SetAdded(0, Value); }
  bool InputKind() const { return Added(1); }
  void SetInputKind(bool Value) { SetAdded(1, Value); }
  bool MaxDate() const { return MaxValue(); }
  void SetMaxDate(bool Value) { SetMaxValue(Value); }
  bool MinDate() const { return MinValue(); }
  void SetMinDate(bool Value) { SetMinValue(Value); }
};

class TgwCustomDateEditProperties
    : public TgwPropertiesWithValues<TgwCustomPopupEditProperties, TgwDateEditPropertiesValues> {
  GW_CLASS(TgwCustomDateEditProperties, TgwCustomPopupEditProperties)

public:
  explicit TgwCustomDateEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  bool ArrowsForYear() const { return FArrowsForYear; }
  void SetArrowsForYear(bool Value) { SetFlag(FArrowsForYear, Value); }
  // The stored buttons when assigned, else the kind's defaults.
  TDateButtons DateButtons() const;
  void SetDateButtons(TDateButtons Value);
  bool IsDateButtonsStored() const { return AssignedValues()->DateButtons(); }
  TDateOnError DateOnError() const { return FDateOnError; }
  void SetDateOnError(TDateOnError Value);
  // The stored kind when assigned, else ikMask for date and time, ikRegExpr
  // for dates.
  TgwInputKind InputKind() const;
  void SetInputKind(TgwInputKind Value);
  bool IsInputKindStored() const { return AssignedValues()->InputKind(); }
  TgwCalendarKind Kind() const { return FKind; }
  void SetKind(TgwCalendarKind Value);
  bool SaveTime() const { return FSaveTime; }
  void SetSaveTime(bool Value) { SetFlag(FSaveTime, Value); }
  bool ShowTime() const { return FShowTime; }
  void SetShowTime(bool Value) { SetFlag(FShowTime, Value); }
  bool WeekNumbers() const { return FWeekNumbers; }
  void SetWeekNumbers(bool Value) { SetFlag(FWeekNumbers, Value); }
  bool YearsInMonthList() const { return FYearsInMonthList; }
  void SetYearsInMonthList(bool Value) { SetFlag(FYearsInMonthList, Value); }
  TDateTime MaxDate() const { return MaxValue(); }
  void SetMaxDate(TDateTime Value) { SetMaxValue(Value); }
  TDateTime MinDate() const { return MinValue(); }
  void SetMinDate(TDateTime Value) { SetMinValue(Value); }

  // The mask's empty text, and the same as editing shows it.
  String EmptyText() const;
  String EditingEmptyText() const;
  // A text to a date value, Null when it is none of the empty texts and
  // does not read (DateOnError deToday gives today instead).
  Variant TextToDate(const String& AText) const;
  // The time part at a 1-based position of the date-and-time mask; only
  // the date-and-time kind with the standard mask has one.
  virtual bool TimePartAt(Integer APosition, TgwTimePartInfo& AInfo) const;
  // The mask blank at a 1-based position: NUL in a designator, "0" in
  // another time part (an empty time reads as midnight), AElsewhere
  // outside the time.
  virtual char32_t BlankCharAt(Integer APosition, char32_t AElsewhere) const;

  TClassOf<TgwCustomEdit> EditorType() const override;
  void RaiseChanged() override;
  bool IsValueShowable(const Variant& AValue) const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  // A bound is set when it is not 0; with both set, both are in force
  // exactly when MaxDate > MinDate.
  bool IsBoundInForce(TgwValueBound ABound) const override;
  bool HasBoundsInForce() const override;
  bool IsRangeEditor() const override { return true; }
  bool PostsAfterPopupClosed() const override { return true; }
  bool PopupWindowQuery() const override { return false; }
  TgwCustomEditPopupWindowClass PopupWindowClass() const override;
  std::unique_ptr<TgwMaskEditCustomMode> CreateModeForKind(TgwMaskKind AKind,
                                                           IgwMaskEditModeHost* AHost) override;

private:
  void SetFlag(bool& AField, bool AValue);
  void ApplyInputKind();
  // The date shown for D as editing or not shows it.
  String DateText(TDateTime D, bool AEditing) const;

  bool FArrowsForYear = true;
  TDateButtons FDateButtons;
  TDateOnError FDateOnError = deNoChange;
  TgwInputKind FInputKind = ikRegExpr;
  TgwCalendarKind FKind = ckDate;
  bool FSaveTime = true;
  bool FShowTime = true;
  bool FWeekNumbers = false;
  bool FYearsInMonthList = true;
  bool FApplyingInputKind = false;
};

// The standard-mask engine of a date editor: blanks by position, so the
// time of an empty date-and-time entry shows as zeros.
class TgwDateEditMaskStandardMode : public TgwMaskEditStandardMode {
public:
  TgwDateEditMaskStandardMode(IgwMaskEditModeHost* AHost, TgwCustomDateEditProperties* AProperties)
      : TgwMaskEditStandardMode(AHost, AProperties), FProperties(AProperties) {}
  char32_t BlankCharAt(Integer APos) const override;

private:
  TgwCustomDateEditProperties* FProperties;
};

class TgwDateEditProperties : public TgwCustomDateEditProperties {
  GW_CLASS(TgwDateEditProperties, TgwCustomDateEditProperties)

public:
  using TgwCustomDateEditProperties::TgwCustomDateEditProperties;
};

class TgwCustomDateEdit : public TgwEditorOf<TgwCustomPopupEdit, TgwCustomDateEditProperties> {
  GW_CLASS(TgwCustomDateEdit, TgwCustomPopupEdit)

public:
  explicit TgwCustomDateEdit(TComponent* AOwner) : TgwCustomDateEdit(AOwner, false) {}
  TgwCustomDateEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomDateEdit() override;

  TgwPopupCalendar* Calendar() const { return FCalendar.Get(); }
  // The time of day a date-only value keeps (SaveTime).
  TDateTime SavedTime() const { return FSavedTime; }
  void SetSavedTime(TDateTime Value) { FSavedTime = Value; }

  virtual void CreateCalendar();
  virtual TClassOf<TgwPopupCalendar> CalendarClass() const;
  virtual TDateTime Date() const;
  virtual void SetDate(TDateTime Value);

  void ReadEditingValue(Variant& AValue) const override;
  void StoreEditValue(const Variant& AValue, bool AIsUserChange) override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  void EnforceValueBounds() override;
  // Characters typed into the time of a date-and-time mask go through the
  // time editor's part input.
  bool AcceptsCharAt(char32_t& AChar, Integer APosition) override;
  void OpenPopup() override;
  void ApplyPopupSettings() override;

private:
  void DateChosen(TObject* Sender);
  void CalendarCloseRequest(TObject* Sender, Byte AReason);
  void ApplyCalendarTimeFormat(TgwPopupCalendar* ACalendar);
  TDateTime CurrentDate() const;

  TDateTime FDateAtDropDown = gwNullDate;
  TDateTime FSavedTime = 0;
  TOwnedRef<TgwPopupCalendar> FCalendar;
};

class TgwDateEdit : public TgwEditorOf<TgwCustomDateEdit, TgwDateEditProperties> {
  GW_CLASS(TgwDateEdit, TgwCustomDateEdit)

public:
  explicit TgwDateEdit(TComponent* AOwner) : TgwDateEdit(AOwner, false) {}
  TgwDateEdit(TComponent* AOwner, bool AIsInplace);
};

// How the filter control edits dates: comparisons, blanks and, where
// allowed, ranges, lists and the date operators; the value editor keeps a
// regular-expression mask and empties unreadable text.
class TgwFilterDateEditHelper : public TgwKindSettingsFilterHelper<
                                    TgwFilterHelperFor<TgwFilterDropDownEditHelper, TgwDateEdit>,
                                    TgwCustomDateEditProperties> {
  GW_CLASS(TgwFilterDateEditHelper, TgwFilterDropDownEditHelper)

public:
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;

protected:
  void AdjustKindProperties(TgwCustomDateEditProperties& AProperties) const override;
};

// Registers "DateEdit" with the editor kinds and its filter helper.
TUnit gwCalendarUnit();
