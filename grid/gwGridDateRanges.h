#pragma once
// What table-like views share about dates: the view's date-time handling
// (how date-time items group, which date filters they offer, the formats of
// the captions) and the date ranges that map a date to its group or its
// filter period.

#include <memory>
#include <vector>

#include "grid/gwGridCustomView.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/ResStrings.h"

// How a date-time item groups its rows. dtgDefault: as the view says.
enum TgwGridDateTimeGrouping : Byte {
  dtgDefault,
  dtgByDateAndTime,
  dtgRelativeToToday,
  dtgByHour,
  dtgByDate,
  dtgByMonth,
  dtgByYear
};
GW_ENUM_INFO(TgwGridDateTimeGrouping, dtgDefault, dtgByDateAndTime, dtgRelativeToToday, dtgByHour,
             dtgByDate, dtgByMonth, dtgByYear)

// The date entries a date-time item's filter popup offers.
enum TgwGridDateTimeFilter : Byte {
  dtfRelativeDays,
  dtfRelativeDayPeriods,
  dtfRelativeWeeks,
  dtfRelativeMonths,
  dtfRelativeYears,
  dtfPastFuture,
  dtfMonths,
  dtfYears
};
GW_ENUM_INFO(TgwGridDateTimeFilter, dtfRelativeDays, dtfRelativeDayPeriods, dtfRelativeWeeks,
             dtfRelativeMonths, dtfRelativeYears, dtfPastFuture, dtfMonths, dtfYears)
using TgwGridDateTimeFilters = TSet<TgwGridDateTimeFilter>;

// A view's date settings. Format changes are size changes: captions are
// measured again.
class TgwCustomGridTableDateTimeHandling : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridTableDateTimeHandling, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;

  const String& DateFormat() const { return FDateFormat; }
  void SetDateFormat(const String& Value);
  TgwGridDateTimeFilters Filters() const { return FFilters; }
  void SetFilters(TgwGridDateTimeFilters Value);
  TgwGridDateTimeGrouping Grouping() const { return FGrouping; }
  // dtgDefault is stored as dtgByDateAndTime.
  void SetGrouping(TgwGridDateTimeGrouping Value);
  const String& HourFormat() const { return FHourFormat; }
  void SetHourFormat(const String& Value);
  bool IgnoreTimeForFiltering() const { return FIgnoreTimeForFiltering; }
  // Refreshes the view's data: filters compare again.
  void SetIgnoreTimeForFiltering(bool Value);
  const String& MonthFormat() const { return FMonthFormat; }
  void SetMonthFormat(const String& Value);
  bool UseLongDateFormat() const { return FUseLongDateFormat; }
  void SetUseLongDateFormat(bool Value);
  bool UseShortTimeFormat() const { return FUseShortTimeFormat; }
  void SetUseShortTimeFormat(bool Value);
  const String& YearFormat() const { return FYearFormat; }
  void SetYearFormat(const String& Value);

  // The formats captions use; an empty date or hour format leaves the text
  // to the caller.
  String EffectiveDateFormat() const;
  String EffectiveHourFormat() const;
  String EffectiveMonthFormat() const;
  String EffectiveYearFormat() const;

private:
  void SetFormat(String& Field, const String& Value);

  String FDateFormat;
  TgwGridDateTimeFilters FFilters;
  TgwGridDateTimeGrouping FGrouping = dtgByDateAndTime;
  String FHourFormat;
  bool FIgnoreTimeForFiltering = false;
  String FMonthFormat;
  bool FUseLongDateFormat = true;
  bool FUseShortTimeFormat = true;
  String FYearFormat;
};

using TgwCustomGridTableDateTimeHandlingClass = TClassOf<TgwCustomGridTableDateTimeHandling>;

// --- Date ranges ----------------------------------------------------------------------------

class TgwGridDateRanges;

// A period a date may fall into, with the values that stand for the date in
// it. Dates compare exactly: callers drop the time unless a range uses it.
class TgwCustomGridDateRange : public TObject {
  GW_CLASS(TgwCustomGridDateRange, TObject)

public:
  TgwCustomGridDateRange() = default;
  // Leaves its list first.
  ~TgwCustomGridDateRange() override;

  virtual bool IncludesDate(TDateTime Value) const = 0;
  virtual void RangeCaption(String& Text, TDateTime Value) const = 0;
  // The period's [start, end] for a filter; here the group key.
  virtual void RangeBounds(bool IgnoreTime, Variant& Result, TDateTime Value) const;
  virtual void SortKey(Variant& Result, TDateTime Value) const;
  virtual void GroupKey(Variant& Result, TDateTime Value) const = 0;
  virtual bool SortsByTime() const { return false; }
  virtual bool UsesTime() const { return SortsByTime(); }

  TgwGridDateRanges* Ranges() const { return FRanges; }

protected:
  // The list's facts; a range outside a list has none to ask.
  const TgwGridDateRanges& List() const;

private:
  friend class TgwGridDateRanges;
  TgwGridDateRanges* FRanges = nullptr;
};

using TgwCustomGridDateRangeClass = TClassOf<TgwCustomGridDateRange>;

// Periods of the calendar, for any date.
class TgwGridHourRange : public TgwCustomGridDateRange {
  GW_CLASS(TgwGridHourRange, TgwCustomGridDateRange)

public:
  TgwGridHourRange() = default;
  bool IncludesDate(TDateTime) const override { return true; }
  void RangeCaption(String& Text, TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;
  bool SortsByTime() const override { return true; }
};

class TgwGridDayRange : public TgwCustomGridDateRange {
  GW_CLASS(TgwGridDayRange, TgwCustomGridDateRange)

public:
  TgwGridDayRange() = default;
  bool IncludesDate(TDateTime) const override { return true; }
  void RangeCaption(String& Text, TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;
};

class TgwGridMonthRange : public TgwCustomGridDateRange {
  GW_CLASS(TgwGridMonthRange, TgwCustomGridDateRange)

public:
  TgwGridMonthRange() = default;
  bool IncludesDate(TDateTime) const override { return true; }
  void RangeCaption(String& Text, TDateTime Value) const override;
  void RangeBounds(bool IgnoreTime, Variant& Result, TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;
};

class TgwGridYearRange : public TgwCustomGridDateRange {
  GW_CLASS(TgwGridYearRange, TgwCustomGridDateRange)

public:
  TgwGridYearRange() = default;
  bool IncludesDate(TDateTime) const override { return true; }
  void RangeCaption(String& Text, TDateTime Value) const override;
  void RangeBounds(bool IgnoreTime, Variant& Result, TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;
};

// Periods relative to the list's today: a day, week, month or year a fixed
// number of steps away. Week, month and year keys carry a fraction (0.1,
// 0.2, 0.3) so that they never equal a day's key or each other.
class TgwGridRelativeDateRange : public TgwCustomGridDateRange {
  GW_CLASS(TgwGridRelativeDateRange, TgwCustomGridDateRange)

public:
  void RangeCaption(String& Text, TDateTime Value) const override;
  // Steps from today's period: -1 the last one, 0 this one, 1 the next.
  Integer Steps() const { return FSteps; }

protected:
  TgwGridRelativeDateRange(Integer ASteps, PResStringRec ACaption)
      : FSteps(ASteps), FCaption(ACaption) {}

private:
  Integer FSteps;
  PResStringRec FCaption;
};

class TgwGridRelativeDayRange : public TgwGridRelativeDateRange {
  GW_CLASS(TgwGridRelativeDayRange, TgwGridRelativeDateRange)

public:
  bool IncludesDate(TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;

protected:
  using TgwGridRelativeDateRange::TgwGridRelativeDateRange;
};

class TgwGridRelativeWeekRange : public TgwGridRelativeDateRange {
  GW_CLASS(TgwGridRelativeWeekRange, TgwGridRelativeDateRange)

public:
  bool IncludesDate(TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;

protected:
  using TgwGridRelativeDateRange::TgwGridRelativeDateRange;
};

class TgwGridRelativeMonthRange : public TgwGridRelativeDateRange {
  GW_CLASS(TgwGridRelativeMonthRange, TgwGridRelativeDateRange)

public:
  bool IncludesDate(TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;

protected:
  using TgwGridRelativeDateRange::TgwGridRelativeDateRange;
};

class TgwGridRelativeYearRange : public TgwGridRelativeDateRange {
  GW_CLASS(TgwGridRelativeYearRange, TgwGridRelativeDateRange)

public:
  bool IncludesDate(TDateTime Value) const override;
  void GroupKey(Variant& Result, TDateTime Value) const override;

protected:
  using TgwGridRelativeDateRange::TgwGridRelativeDateRange;
};

class TgwGridYesterdayRange : public TgwGridRelativeDayRange {
  GW_CLASS(TgwGridYesterdayRange, TgwGridRelativeDayRange)

public:
  TgwGridYesterdayRange();
};

class TgwGridTodayRange : public TgwGridRelativeDayRange {
  GW_CLASS(TgwGridTodayRange, TgwGridRelativeDayRange)

public:
  TgwGridTodayRange();
};

class TgwGridTomorrowRange : public TgwGridRelativeDayRange {
  GW_CLASS(TgwGridTomorrowRange, TgwGridRelativeDayRange)

public:
  TgwGridTomorrowRange();
};

class TgwGridLastWeekRange : public TgwGridRelativeWeekRange {
  GW_CLASS(TgwGridLastWeekRange, TgwGridRelativeWeekRange)

public:
  TgwGridLastWeekRange();
};

class TgwGridThisWeekRange : public TgwGridRelativeWeekRange {
  GW_CLASS(TgwGridThisWeekRange, TgwGridRelativeWeekRange)

public:
  TgwGridThisWeekRange();
};

class TgwGridNextWeekRange : public TgwGridRelativeWeekRange {
  GW_CLASS(TgwGridNextWeekRange, TgwGridRelativeWeekRange)

public:
  TgwGridNextWeekRange();
};

class TgwGridLastMonthRange : public TgwGridRelativeMonthRange {
  GW_CLASS(TgwGridLastMonthRange, TgwGridRelativeMonthRange)

public:
  TgwGridLastMonthRange();
};

class TgwGridThisMonthRange : public TgwGridRelativeMonthRange {
  GW_CLASS(TgwGridThisMonthRange, TgwGridRelativeMonthRange)

public:
  TgwGridThisMonthRange();
};

class TgwGridNextMonthRange : public TgwGridRelativeMonthRange {
  GW_CLASS(TgwGridNextMonthRange, TgwGridRelativeMonthRange)

public:
  TgwGridNextMonthRange();
};

class TgwGridLastYearRange : public TgwGridRelativeYearRange {
  GW_CLASS(TgwGridLastYearRange, TgwGridRelativeYearRange)

public:
  TgwGridLastYearRange();
};

class TgwGridThisYearRange : public TgwGridRelativeYearRange {
  GW_CLASS(TgwGridThisYearRange, TgwGridRelativeYearRange)

public:
  TgwGridThisYearRange();
};

class TgwGridNextYearRange : public TgwGridRelativeYearRange {
  GW_CLASS(TgwGridNextYearRange, TgwGridRelativeYearRange)

public:
  TgwGridNextYearRange();
};

// --- Lists of ranges ------------------------------------------------------------------------

// The ranges of one item, in the order they are tried, and the calendar
// facts of "today" as of the last Prepare: a list left open past midnight
// keeps its day until it is prepared again.
class TgwGridDateRanges : public TObject {
  GW_CLASS(TgwGridDateRanges, TObject)

public:
  using TCreateArgs = std::tuple<>;

  TgwGridDateRanges() = default;
  ~TgwGridDateRanges() override;

  virtual void RefreshToday();
  // Takes the handling and today, and empties the list.
  virtual void Prepare(TgwCustomGridTableDateTimeHandling* Handling);

  Integer RangeCount() const { return Integer(FRanges.size()); }
  TgwCustomGridDateRange* Ranges(Integer Index) const { return FRanges.at(size_t(Index)).get(); }
  // Takes ownership; answers the index.
  Integer AddRange(std::unique_ptr<TgwCustomGridDateRange> Range);
  TgwCustomGridDateRange* AddRangeOfClass(TgwCustomGridDateRangeClass RangeClass);
  // Takes the range out of the list and hands it back; nil when it is not here.
  std::unique_ptr<TgwCustomGridDateRange> RemoveRange(TgwCustomGridDateRange* Range);
  void ClearRanges();
  // The first range that includes Value; nil when none does.
  TgwCustomGridDateRange* FindRange(TDateTime Value) const;
  bool HasNoRanges() const { return FRanges.empty(); }
  bool AnySortsByTime() const;
  bool AnyUsesTime() const;

  TgwCustomGridTableDateTimeHandling* DateTimeHandling() const { return FDateTimeHandling; }
  TDateTime Today() const { return FToday; }
  TDateTime ThisWeekStart() const { return FThisWeekStart; }
  Word ThisYear() const { return FThisYear; }
  Word ThisMonth() const { return FThisMonth; }
  Word ThisDay() const { return FThisDay; }
  // gwMonthOrdinal of today.
  Integer ThisMonthOrdinal() const { return FThisMonthOrdinal; }

private:
  std::vector<std::unique_ptr<TgwCustomGridDateRange>> FRanges;
  TgwCustomGridTableDateTimeHandling* FDateTimeHandling = nullptr;
  TDateTime FToday = 0;
  TDateTime FThisWeekStart = 0;
  Word FThisYear = 0;
  Word FThisMonth = 0;
  Word FThisDay = 0;
  Integer FThisMonthOrdinal = 0;
};

// Whole months and years a filter popup offers.
class TgwGridFilteringDateRanges : public TgwGridDateRanges {
  GW_CLASS(TgwGridFilteringDateRanges, TgwGridDateRanges)

public:
  TgwGridFilteringDateRanges() = default;
  // The year range before the month range; relative kinds make none.
  virtual void FillForFilters(TgwCustomGridTableDateTimeHandling* Handling,
                              TgwGridDateTimeFilters Filters);
};

// The periods rows group by.
class TgwGridGroupingDateRanges : public TgwGridDateRanges {
  GW_CLASS(TgwGridGroupingDateRanges, TgwGridDateRanges)

public:
  TgwGridGroupingDateRanges() = default;
  virtual void FillForGrouping(TgwCustomGridTableDateTimeHandling* Handling,
                               TgwGridDateTimeGrouping Grouping);
};

using TgwGridDateRangesClass = TClassOf<TgwGridDateRanges>;
using TgwGridFilteringDateRangesClass = TClassOf<TgwGridFilteringDateRanges>;
using TgwGridGroupingDateRangesClass = TClassOf<TgwGridGroupingDateRanges>;
