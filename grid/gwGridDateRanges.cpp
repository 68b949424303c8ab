#include "grid/gwGridDateRanges.h"

#include <algorithm>

#include "core/gwClasses.h"
#include "data/gwDataController.h"
#include "data/gwDataUtils.h"
#include "editors/framework/gwDateUtils.h"
#include "grid/gwGridStrs.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"

// --- Date-time handling ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableDateTimeHandling) {
  using T = TgwCustomGridTableDateTimeHandling;
  Class.Property("Filters", &T::Filters, &T::SetFilters).Default(TgwGridDateTimeFilters());
  Class
      .Property("IgnoreTimeForFiltering", &T::IgnoreTimeForFiltering, &T::SetIgnoreTimeForFiltering)
      .Default(false);
  Class.Property("MonthFormat", &T::MonthFormat, &T::SetMonthFormat);
  Class.Property("YearFormat", &T::YearFormat, &T::SetYearFormat);
}

void TgwCustomGridTableDateTimeHandling::Assign(TPersistent* Source) {
  TgwCustomGridOptions::Assign(Source);
  auto* Other = dynamic_cast<TgwCustomGridTableDateTimeHandling*>(Source);
  if (!Other) return;
  SetDateFormat(Other->FDateFormat);
  SetFilters(Other->FFilters);
  SetGrouping(Other->FGrouping);
  SetHourFormat(Other->FHourFormat);
  SetIgnoreTimeForFiltering(Other->FIgnoreTimeForFiltering);
  SetMonthFormat(Other->FMonthFormat);
  SetUseLongDateFormat(Other->FUseLongDateFormat);
  SetUseShortTimeFormat(Other->FUseShortTimeFormat);
  SetYearFormat(Other->FYearFormat);
}

void TgwCustomGridTableDateTimeHandling::SetFormat(String& Field, const String& Value) {
  if (Field == Value) return;
  Field = Value;
  Changed(gckSize);
}

void TgwCustomGridTableDateTimeHandling::SetDateFormat(const String& Value) {
  SetFormat(FDateFormat, Value);
}

void TgwCustomGridTableDateTimeHandling::SetHourFormat(const String& Value) {
  SetFormat(FHourFormat, Value);
}

void TgwCustomGridTableDateTimeHandling::SetMonthFormat(const String& Value) {
  SetFormat(FMonthFormat, Value);
}

void TgwCustomGridTableDateTimeHandling::SetYearFormat(const String& Value) {
  SetFormat(FYearFormat, Value);
}

void TgwCustomGridTableDateTimeHandling::SetFilters(TgwGridDateTimeFilters Value) {
  if (FFilters == Value) return;
  FFilters = Value;
  Changed(gckProperty);
}

void TgwCustomGridTableDateTimeHandling::SetGrouping(TgwGridDateTimeGrouping Value) {
  if (Value == dtgDefault) Value = dtgByDateAndTime;
  if (FGrouping == Value) return;
  FGrouping = Value;
  // The view's items rebuild their grouping ranges once items exist; until
  // then the view only repaints.
  Changed(gckProperty);
}

void TgwCustomGridTableDateTimeHandling::SetIgnoreTimeForFiltering(bool Value) {
  if (FIgnoreTimeForFiltering == Value) return;
  FIgnoreTimeForFiltering = Value;
  if (GridView() && GridView()->DataController()) GridView()->DataController()->Refresh();
}

void TgwCustomGridTableDateTimeHandling::SetUseLongDateFormat(bool Value) {
  if (FUseLongDateFormat == Value) return;
  FUseLongDateFormat = Value;
  Changed(gckSize);
}

void TgwCustomGridTableDateTimeHandling::SetUseShortTimeFormat(bool Value) {
  if (FUseShortTimeFormat == Value) return;
  FUseShortTimeFormat = Value;
  Changed(gckSize);
}

String TgwCustomGridTableDateTimeHandling::EffectiveDateFormat() const {
  if (!FDateFormat.empty()) return FDateFormat;
  return FUseLongDateFormat ? FormatSettings.LongDateFormat : String();
}

String TgwCustomGridTableDateTimeHandling::EffectiveHourFormat() const {
  if (!FHourFormat.empty()) return FHourFormat;
  return FUseShortTimeFormat ? FormatSettings.ShortTimeFormat : String();
}

String TgwCustomGridTableDateTimeHandling::EffectiveMonthFormat() const {
  return FMonthFormat.empty() ? gwLoadLocalizedString(&sgwGridMonthFormat) : FMonthFormat;
}

String TgwCustomGridTableDateTimeHandling::EffectiveYearFormat() const {
  return FYearFormat.empty() ? gwLoadLocalizedString(&sgwGridYearFormat) : FYearFormat;
}

// --- Date ranges ----------------------------------------------------------------------------

namespace {

// A format applied to a date; an empty format gives an empty text.
String FormatOrEmpty(const String& Format, TDateTime Value) {
  return Format.empty() ? String() : FormatDateTime(Format, Value);
}

} // namespace

GW_DEFINE_CLASS(TgwCustomGridDateRange) {}

TgwCustomGridDateRange::~TgwCustomGridDateRange() {
  if (FRanges) FRanges->RemoveRange(this).release();
}

const TgwGridDateRanges& TgwCustomGridDateRange::List() const {
  static const TgwGridDateRanges Unlisted;
  return FRanges ? *FRanges : Unlisted;
}

void TgwCustomGridDateRange::RangeBounds(bool, Variant& Result, TDateTime Value) const {
  GroupKey(Result, Value);
}

void TgwCustomGridDateRange::SortKey(Variant& Result, TDateTime Value) const {
  if (SortsByTime())
    Result = VarFromDateTime(gwTimePartOf(Value));
  else
    GroupKey(Result, Value);
}

namespace {

const TgwCustomGridTableDateTimeHandling* HandlingOf(const TgwCustomGridDateRange& Range) {
  return Range.Ranges() ? Range.Ranges()->DateTimeHandling() : nullptr;
}

} // namespace

GW_DEFINE_CLASS(TgwGridHourRange) {}

void TgwGridHourRange::RangeCaption(String& Text, TDateTime Value) const {
  const auto* Handling = HandlingOf(*this);
  Variant Key;
  GroupKey(Key, Value);
  Text = Handling ? FormatOrEmpty(Handling->EffectiveHourFormat(), VarToDateTime(Key)) : String();
}

void TgwGridHourRange::GroupKey(Variant& Result, TDateTime Value) const {
  Word Hour, Min, Sec, MSec;
  DecodeTime(Value, Hour, Min, Sec, MSec);
  Result = VarFromDateTime(EncodeTime(Hour, 0, 0, 0));
}

GW_DEFINE_CLASS(TgwGridDayRange) {}

void TgwGridDayRange::RangeCaption(String& Text, TDateTime Value) const {
  const auto* Handling = HandlingOf(*this);
  Text = Handling ? FormatOrEmpty(Handling->EffectiveDateFormat(), Value) : String();
}

void TgwGridDayRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = VarFromDateTime(Value);
}

GW_DEFINE_CLASS(TgwGridMonthRange) {}

void TgwGridMonthRange::RangeCaption(String& Text, TDateTime Value) const {
  const auto* Handling = HandlingOf(*this);
  Text = Handling ? FormatOrEmpty(Handling->EffectiveMonthFormat(), Value) : String();
}

void TgwGridMonthRange::RangeBounds(bool IgnoreTime, Variant& Result, TDateTime Value) const {
  Result = VarArrayOf({VarFromDateTime(gwFirstDayOfMonth(Value)),
                       VarFromDateTime(gwLastDayOfMonth(IgnoreTime, Value))});
}

void TgwGridMonthRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = VarFromDateTime(gwFirstDayOfMonth(Value));
}

GW_DEFINE_CLASS(TgwGridYearRange) {}

void TgwGridYearRange::RangeCaption(String& Text, TDateTime Value) const {
  const auto* Handling = HandlingOf(*this);
  Text = Handling ? FormatOrEmpty(Handling->EffectiveYearFormat(), Value) : String();
}

void TgwGridYearRange::RangeBounds(bool IgnoreTime, Variant& Result, TDateTime Value) const {
  Result = VarArrayOf({VarFromDateTime(gwFirstDayOfYear(Value)),
                       VarFromDateTime(gwLastDayOfYear(IgnoreTime, Value))});
}

void TgwGridYearRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = VarFromDateTime(gwFirstDayOfYear(Value));
}

GW_DEFINE_CLASS(TgwGridRelativeDateRange) {}

void TgwGridRelativeDateRange::RangeCaption(String& Text, TDateTime) const {
  Text = gwLoadLocalizedString(FCaption);
}

GW_DEFINE_CLASS(TgwGridRelativeDayRange) {}

bool TgwGridRelativeDayRange::IncludesDate(TDateTime Value) const {
  return Value == List().Today() + Steps();
}

void TgwGridRelativeDayRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = VarFromDateTime(Value);
}

GW_DEFINE_CLASS(TgwGridRelativeWeekRange) {}

bool TgwGridRelativeWeekRange::IncludesDate(TDateTime Value) const {
  return gwWeekStartDate(Value) == List().ThisWeekStart() + 7 * Steps();
}

void TgwGridRelativeWeekRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = double(gwWeekStartDate(Value)) + 0.1;
}

GW_DEFINE_CLASS(TgwGridRelativeMonthRange) {}

bool TgwGridRelativeMonthRange::IncludesDate(TDateTime Value) const {
  return gwMonthOrdinal(Value) == List().ThisMonthOrdinal() + Steps();
}

void TgwGridRelativeMonthRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = double(gwFirstDayOfMonth(Value)) + 0.2;
}

GW_DEFINE_CLASS(TgwGridRelativeYearRange) {}

bool TgwGridRelativeYearRange::IncludesDate(TDateTime Value) const {
  return Integer(gwDatePart(0, Value)) == Integer(List().ThisYear()) + Steps();
}

void TgwGridRelativeYearRange::GroupKey(Variant& Result, TDateTime Value) const {
  Result = double(gwFirstDayOfYear(Value)) + 0.3;
}

GW_DEFINE_CLASS(TgwGridYesterdayRange) {}
TgwGridYesterdayRange::TgwGridYesterdayRange() : TgwGridRelativeDayRange(-1, &sgwGridYesterday) {}

GW_DEFINE_CLASS(TgwGridTodayRange) {}
TgwGridTodayRange::TgwGridTodayRange() : TgwGridRelativeDayRange(0, &sgwGridToday) {}

GW_DEFINE_CLASS(TgwGridTomorrowRange) {}
TgwGridTomorrowRange::TgwGridTomorrowRange() : TgwGridRelativeDayRange(1, &sgwGridTomorrow) {}

GW_DEFINE_CLASS(TgwGridLastWeekRange) {}
TgwGridLastWeekRange::TgwGridLastWeekRange() : TgwGridRelativeWeekRange(-1, &sgwGridLastWeek) {}

GW_DEFINE_CLASS(TgwGridThisWeekRange) {}
TgwGridThisWeekRange::TgwGridThisWeekRange() : TgwGridRelativeWeekRange(0, &sgwGridThisWeek) {}

GW_DEFINE_CLASS(TgwGridNextWeekRange) {}
TgwGridNextWeekRange::TgwGridNextWeekRange() : TgwGridRelativeWeekRange(1, &sgwGridNextWeek) {}

GW_DEFINE_CLASS(TgwGridLastMonthRange) {}
TgwGridLastMonthRange::TgwGridLastMonthRange() : TgwGridRelativeMonthRange(-1, &sgwGridLastMonth) {}

GW_DEFINE_CLASS(TgwGridThisMonthRange) {}
TgwGridThisMonthRange::TgwGridThisMonthRange() : TgwGridRelativeMonthRange(0, &sgwGridThisMonth) {}

GW_DEFINE_CLASS(TgwGridNextMonthRange) {}
TgwGridNextMonthRange::TgwGridNextMonthRange() : TgwGridRelativeMonthRange(1, &sgwGridNextMonth) {}

GW_DEFINE_CLASS(TgwGridLastYearRange) {}
TgwGridLastYearRange::TgwGridLastYearRange() : TgwGridRelativeYearRange(-1, &sgwGridLastYear) {}

GW_DEFINE_CLASS(TgwGridThisYearRange) {}
TgwGridThisYearRange::TgwGridThisYearRange() : TgwGridRelativeYearRange(0, &sgwGridThisYear) {}

GW_DEFINE_CLASS(TgwGridNextYearRange) {}
TgwGridNextYearRange::TgwGridNextYearRange() : TgwGridRelativeYearRange(1, &sgwGridNextYear) {}

// --- Lists of ranges ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDateRanges) {}

TgwGridDateRanges::~TgwGridDateRanges() {
  ClearRanges();
}

void TgwGridDateRanges::RefreshToday() {
  FToday = gwDatePartOf(Date());
  FThisWeekStart = gwWeekStartDate(FToday);
  DecodeDate(FToday, FThisYear, FThisMonth, FThisDay);
  FThisMonthOrdinal = gwMonthOrdinal(FToday);
}

void TgwGridDateRanges::Prepare(TgwCustomGridTableDateTimeHandling* Handling) {
  FDateTimeHandling = Handling;
  RefreshToday();
  ClearRanges();
}

Integer TgwGridDateRanges::AddRange(std::unique_ptr<TgwCustomGridDateRange> Range) {
  if (Range->FRanges) Range->FRanges->RemoveRange(Range.get()).release();
  Range->FRanges = this;
  FRanges.push_back(std::move(Range));
  return RangeCount() - 1;
}

TgwCustomGridDateRange* TgwGridDateRanges::AddRangeOfClass(TgwCustomGridDateRangeClass RangeClass) {
  return Ranges(AddRange(std::unique_ptr<TgwCustomGridDateRange>(RangeClass.Create())));
}

std::unique_ptr<TgwCustomGridDateRange>
TgwGridDateRanges::RemoveRange(TgwCustomGridDateRange* Range) {
  auto Found = std::find_if(FRanges.begin(), FRanges.end(),
                            [Range](const auto& Entry) { return Entry.get() == Range; });
  if (Found == FRanges.end()) return nullptr;
  std::unique_ptr<TgwCustomGridDateRange> Taken = std::move(*Found);
  FRanges.erase(Found);
  Taken->FRanges = nullptr;
  return Taken;
}

void TgwGridDateRanges::ClearRanges() {
  while (!FRanges.empty())
    RemoveRange(FRanges.back().get());
}

TgwCustomGridDateRange* TgwGridDateRanges::FindRange(TDateTime Value) const {
  for (const auto& Range : FRanges)
    if (Range->IncludesDate(Value)) return Range.get();
  return nullptr;
}

bool TgwGridDateRanges::AnySortsByTime() const {
  return std::any_of(FRanges.begin(), FRanges.end(),
                     [](const auto& Range) { return Range->SortsByTime(); });
}

bool TgwGridDateRanges::AnyUsesTime() const {
  return std::any_of(FRanges.begin(), FRanges.end(),
                     [](const auto& Range) { return Range->UsesTime(); });
}

GW_DEFINE_CLASS(TgwGridFilteringDateRanges) {}

void TgwGridFilteringDateRanges::FillForFilters(TgwCustomGridTableDateTimeHandling* Handling,
                                                TgwGridDateTimeFilters Filters) {
  Prepare(Handling);
  if (Filters.Contains(dtfYears)) AddRangeOfClass(TgwGridYearRange::StaticClass());
  if (Filters.Contains(dtfMonths)) AddRangeOfClass(TgwGridMonthRange::StaticClass());
}

GW_DEFINE_CLASS(TgwGridGroupingDateRanges) {}

void TgwGridGroupingDateRanges::FillForGrouping(TgwCustomGridTableDateTimeHandling* Handling,
                                                TgwGridDateTimeGrouping Grouping) {
  Prepare(Handling);
  switch (Grouping) {
  case dtgRelativeToToday:
    for (TgwCustomGridDateRangeClass RangeClass :
         {TgwCustomGridDateRangeClass(TgwGridYesterdayRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridTodayRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridTomorrowRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridLastWeekRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridThisWeekRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridNextWeekRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridLastMonthRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridThisMonthRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridNextMonthRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridLastYearRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridThisYearRange::StaticClass()),
          TgwCustomGridDateRangeClass(TgwGridNextYearRange::StaticClass())})
      AddRangeOfClass(RangeClass);
    break;
  case dtgByHour:
    AddRangeOfClass(TgwGridHourRange::StaticClass());
    break;
  case dtgByDate:
    AddRangeOfClass(TgwGridDayRange::StaticClass());
    break;
  case dtgByMonth:
    AddRangeOfClass(TgwGridMonthRange::StaticClass());
    break;
  case dtgByYear:
    AddRangeOfClass(TgwGridYearRange::StaticClass());
    break;
  case dtgDefault:
  case dtgByDateAndTime:
    break;
  }
}
