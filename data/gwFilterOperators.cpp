#include "data/gwFilterOperators.h"

#include "data/gwDataStrs.h"
#include "data/gwDataUtils.h"
#include "data/gwFilter.h"
#include "data/gwLike.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TgwFilterOperator) {}
GW_DEFINE_CLASS(TgwFilterEqualOperator) {}
GW_DEFINE_CLASS(TgwFilterNotEqualOperator) {}
GW_DEFINE_CLASS(TgwFilterLessOperator) {}
GW_DEFINE_CLASS(TgwFilterLessEqualOperator) {}
GW_DEFINE_CLASS(TgwFilterGreaterOperator) {}
GW_DEFINE_CLASS(TgwFilterGreaterEqualOperator) {}
GW_DEFINE_CLASS(TgwFilterLikeOperator) {}
GW_DEFINE_CLASS(TgwFilterNotLikeOperator) {}
GW_DEFINE_CLASS(TgwFilterBetweenOperator) {}
GW_DEFINE_CLASS(TgwFilterNotBetweenOperator) {}
GW_DEFINE_CLASS(TgwFilterInListOperator) {}
GW_DEFINE_CLASS(TgwFilterNotInListOperator) {}
GW_DEFINE_CLASS(TgwFilterNullOperator) {}
GW_DEFINE_CLASS(TgwFilterNotNullOperator) {}
GW_DEFINE_CLASS(TgwFilterDateOperator) {}
GW_DEFINE_CLASS(TgwFilterLastNDaysOperator) {}
GW_DEFINE_CLASS(TgwFilterNextNDaysOperator) {}
GW_DEFINE_CLASS(TgwFilterYesterdayOperator) {}
GW_DEFINE_CLASS(TgwFilterTodayOperator) {}
GW_DEFINE_CLASS(TgwFilterTomorrowOperator) {}
GW_DEFINE_CLASS(TgwFilterLast7DaysOperator) {}
GW_DEFINE_CLASS(TgwFilterLastWeekOperator) {}
GW_DEFINE_CLASS(TgwFilterLast14DaysOperator) {}
GW_DEFINE_CLASS(TgwFilterLastTwoWeeksOperator) {}
GW_DEFINE_CLASS(TgwFilterLast30DaysOperator) {}
GW_DEFINE_CLASS(TgwFilterLastMonthOperator) {}
GW_DEFINE_CLASS(TgwFilterLastYearOperator) {}
GW_DEFINE_CLASS(TgwFilterInPastOperator) {}
GW_DEFINE_CLASS(TgwFilterThisWeekOperator) {}
GW_DEFINE_CLASS(TgwFilterThisMonthOperator) {}
GW_DEFINE_CLASS(TgwFilterThisYearOperator) {}
GW_DEFINE_CLASS(TgwFilterNext7DaysOperator) {}
GW_DEFINE_CLASS(TgwFilterNextWeekOperator) {}
GW_DEFINE_CLASS(TgwFilterNext14DaysOperator) {}
GW_DEFINE_CLASS(TgwFilterNextTwoWeeksOperator) {}
GW_DEFINE_CLASS(TgwFilterNext30DaysOperator) {}
GW_DEFINE_CLASS(TgwFilterNextMonthOperator) {}
GW_DEFINE_CLASS(TgwFilterNextYearOperator) {}
GW_DEFINE_CLASS(TgwFilterInFutureOperator) {}

namespace {

String Caption(PResStringRec Record) {
  return gwLoadFilterCaption(Record);
}

// Element Index of an array value; false for a scalar or an index outside
// the array's bounds (a corrupt stream may hand over either).
bool ArrayElement(const Variant& Value, Integer Index, Variant& Element) {
  if (!VarIsArray(Value) || Index < VarArrayLowBound(Value, 1) ||
      Index > VarArrayHighBound(Value, 1))
    return false;
  Element = VarArrayGet(Value, Index);
  return true;
}

// The text between the first ';' and the next, or the rest.
void SplitPair(const String& Text, String& First, String& Second) {
  const size_t At = Text.find(';');
  First = Text.substr(0, At);
  Second = At == String::npos ? String() : Text.substr(At + 1);
}

String Parenthesised(const String& Text) {
  return "(" + Text + ")";
}

String Negated(const String& Text) {
  return "NOT (" + Text + ")";
}

TDateTime FirstOfMonth(Integer Year, Integer Month) {
  while (Month > 12) {
    Month -= 12;
    ++Year;
  }
  while (Month < 1) {
    Month += 12;
    --Year;
  }
  return EncodeDate(Word(Year), Word(Month), 1);
}

} // namespace

TgwFilterOperatorClass gwFilterOperatorClassOfKind(Integer Kind) {
  static const TClass Classes[gwFilterOperatorKindCount] = {
      TgwFilterEqualOperator::StaticClass(),        TgwFilterNotEqualOperator::StaticClass(),
      TgwFilterLessOperator::StaticClass(),         TgwFilterLessEqualOperator::StaticClass(),
      TgwFilterGreaterOperator::StaticClass(),      TgwFilterGreaterEqualOperator::StaticClass(),
      TgwFilterLikeOperator::StaticClass(),         TgwFilterNotLikeOperator::StaticClass(),
      TgwFilterBetweenOperator::StaticClass(),      TgwFilterNotBetweenOperator::StaticClass(),
      TgwFilterInListOperator::StaticClass(),       TgwFilterNotInListOperator::StaticClass(),
      TgwFilterYesterdayOperator::StaticClass(),    TgwFilterTodayOperator::StaticClass(),
      TgwFilterTomorrowOperator::StaticClass(),     TgwFilterLast7DaysOperator::StaticClass(),
      TgwFilterLastWeekOperator::StaticClass(),     TgwFilterLast14DaysOperator::StaticClass(),
      TgwFilterLastTwoWeeksOperator::StaticClass(), TgwFilterLast30DaysOperator::StaticClass(),
      TgwFilterLastMonthOperator::StaticClass(),    TgwFilterLastYearOperator::StaticClass(),
      TgwFilterInPastOperator::StaticClass(),       TgwFilterThisWeekOperator::StaticClass(),
      TgwFilterThisMonthOperator::StaticClass(),    TgwFilterThisYearOperator::StaticClass(),
      TgwFilterNext7DaysOperator::StaticClass(),    TgwFilterNextWeekOperator::StaticClass(),
      TgwFilterNext14DaysOperator::StaticClass(),   TgwFilterNextTwoWeeksOperator::StaticClass(),
      TgwFilterNext30DaysOperator::StaticClass(),   TgwFilterNextMonthOperator::StaticClass(),
      TgwFilterNextYearOperator::StaticClass(),     TgwFilterInFutureOperator::StaticClass(),
      TgwFilterNullOperator::StaticClass(),         TgwFilterNotNullOperator::StaticClass()};
  if (Kind < 0 || Kind >= gwFilterOperatorKindCount) return nullptr;
  return TgwFilterOperatorClass(Classes[Kind]);
}

// --- TgwFilterOperator ----------------------------------------------------------------------

TgwFilterCriteria* TgwFilterOperator::Criteria() const {
  return FCondition->GetCriteria();
}

String TgwFilterOperator::FieldName() const {
  return FCondition->ReadFieldName();
}

void TgwFilterOperator::ComposeExpression(const Variant& Value, String& Text) {
  ValueFilterText(Value, Text);
}

void TgwFilterOperator::ValueFilterText(const Variant& Value, String& Text) {
  if (TryCustomValueText(Value, Text)) return;
  TgwFilterCriteria* C = Criteria();
  if (VarIsStr(Value))
    Text = QuotedStr(VarToStr(Value));
  else if (VarType(Value) == varBoolean)
    Text = C->ValueToText(Value);
  else if (VarIsNull(Value))
    Text = "NULL";
  else if (gwIsDateVariant(Value) || VarIsSQLTimeStamp(Value))
    Text = "'" + C->DateToText(Value) + "'";
  else
    Text = VarToStr(Value);
  C->CustomizeValueText(FCondition, Value, Text);
}

void TgwFilterOperator::CaptionText(String& Text) {
  FilterWord(Text);
}

// --- Comparisons ----------------------------------------------------------------------------

void TgwFilterEqualOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorEqualCaption);
}
void TgwFilterEqualOperator::FilterWord(String& Text) {
  Text = "=";
}
bool TgwFilterEqualOperator::TestValue(const Variant& RV, const Variant& CV) {
  return gwCompareVariants(RV, CV) == 0;
}
bool TgwFilterEqualOperator::BuildsWholeExpression() const {
  return VarIsArray(Condition()->Value());
}
void TgwFilterEqualOperator::ComposeExpression(const Variant& Value, String& Text) {
  if (!VarIsArray(Value)) {
    TgwFilterOperator::ComposeExpression(Value, Text);
    return;
  }
  String Names = Condition()->ReadFieldName();
  Text.clear();
  for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I) {
    const size_t At = Names.find(';');
    const String Name = Trim(Names.substr(0, At));
    Names = At == String::npos ? String() : Names.substr(At + 1);
    String ElementText;
    ValueFilterText(VarArrayGet(Value, I), ElementText);
    if (!Text.empty()) Text += " AND ";
    Text += Parenthesised(Name + " = " + ElementText);
  }
}

void TgwFilterNotEqualOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorNotEqualCaption);
}
void TgwFilterNotEqualOperator::FilterWord(String& Text) {
  Text = "<>";
}
bool TgwFilterNotEqualOperator::TestValue(const Variant& RV, const Variant& CV) {
  return gwCompareVariants(RV, CV) != 0;
}
void TgwFilterNotEqualOperator::ComposeExpression(const Variant& Value, String& Text) {
  TgwFilterEqualOperator::ComposeExpression(Value, Text);
  if (VarIsArray(Value)) Text = Negated(Text);
}

void TgwFilterLessOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorLessCaption);
}
void TgwFilterLessOperator::FilterWord(String& Text) {
  Text = "<";
}
bool TgwFilterLessOperator::TestValue(const Variant& RV, const Variant& CV) {
  return gwCompareVariants(RV, CV) < 0;
}

void TgwFilterLessEqualOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorLessEqualCaption);
}
void TgwFilterLessEqualOperator::FilterWord(String& Text) {
  Text = "<=";
}
bool TgwFilterLessEqualOperator::TestValue(const Variant& RV, const Variant& CV) {
  return gwCompareVariants(RV, CV) <= 0;
}

void TgwFilterGreaterOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorGreaterCaption);
}
void TgwFilterGreaterOperator::FilterWord(String& Text) {
  Text = ">";
}
bool TgwFilterGreaterOperator::TestValue(const Variant& RV, const Variant& CV) {
  return gwCompareVariants(RV, CV) > 0;
}

void TgwFilterGreaterEqualOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorGreaterEqualCaption);
}
void TgwFilterGreaterEqualOperator::FilterWord(String& Text) {
  Text = ">=";
}
bool TgwFilterGreaterEqualOperator::TestValue(const Variant& RV, const Variant& CV) {
  return gwCompareVariants(RV, CV) >= 0;
}

// --- LIKE -----------------------------------------------------------------------------------

void TgwFilterLikeOperator::CaptionText(String& Text) {
  Text =
      gwLikeOperatorCaption(VarToStr(Condition()->Value()), Criteria()->PercentWildcard(), false);
}
void TgwFilterLikeOperator::FilterWord(String& Text) {
  Text = "LIKE";
}
bool TgwFilterLikeOperator::TestValue(const Variant& RV, const Variant& CV) {
  const TgwFilterCriteria* C = Criteria();
  return gwMatchLike(VarToStr(RV), VarToStr(CV), C->PercentWildcard(), C->UnderscoreWildcard());
}
void TgwFilterLikeOperator::AdjustCaption(String& Caption) {
  if (Criteria()->Options().Contains(fcoShowOperatorDescription))
    gwStripLikeWildcards(Caption, Criteria()->PercentWildcard());
}

void TgwFilterNotLikeOperator::CaptionText(String& Text) {
  Text = gwLikeOperatorCaption(VarToStr(Condition()->Value()), Criteria()->PercentWildcard(), true);
}
void TgwFilterNotLikeOperator::FilterWord(String& Text) {
  Text = "NOT LIKE";
}
bool TgwFilterNotLikeOperator::TestValue(const Variant& RV, const Variant& CV) {
  return !TgwFilterLikeOperator::TestValue(RV, CV);
}
bool TgwFilterNotLikeOperator::BuildsWholeExpression() const {
  return Criteria()->TranslateLike();
}
void TgwFilterNotLikeOperator::ComposeExpression(const Variant& Value, String& Text) {
  String ValueText;
  ValueFilterText(Value, ValueText);
  Text = " NOT (" + FieldName() + " LIKE " + ValueText + ")";
}

// --- Between --------------------------------------------------------------------------------

void TgwFilterBetweenOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorBetweenCaption);
}
void TgwFilterBetweenOperator::FilterWord(String& Text) {
  Text = "BETWEEN";
}
bool TgwFilterBetweenOperator::InRange(const Variant& RV, const Variant& CV, bool& Valid) const {
  Variant Low, High;
  Valid = ArrayElement(CV, 0, Low) && ArrayElement(CV, 1, High);
  return Valid && gwCompareVariants(Low, RV) <= 0 && gwCompareVariants(RV, High) <= 0;
}
bool TgwFilterBetweenOperator::TestValue(const Variant& RV, const Variant& CV) {
  bool Valid = false;
  return InRange(RV, CV, Valid);
}
void TgwFilterBetweenOperator::ValueFilterText(const Variant& Value, String& Text) {
  Variant Low, High;
  if (!ArrayElement(Value, 0, Low) || !ArrayElement(Value, 1, High)) {
    TgwFilterOperator::ValueFilterText(Value, Text);
    return;
  }
  String HighText;
  TgwFilterOperator::ValueFilterText(Low, Text);
  TgwFilterOperator::ValueFilterText(High, HighText);
  Text += " AND " + HighText;
}
void TgwFilterBetweenOperator::AdjustCaption(String& CaptionValue) {
  String First, Second;
  SplitPair(CaptionValue, First, Second);
  CaptionValue = First + " " + Caption(&sgwFilterAndCaption) + " " + Second;
}
bool TgwFilterBetweenOperator::BuildsWholeExpression() const {
  return Criteria()->TranslateBetween();
}
void TgwFilterBetweenOperator::ComposeExpression(const Variant& Value, String& Text) {
  Variant Low, High;
  String LowText, HighText;
  if (ArrayElement(Value, 0, Low)) TgwFilterOperator::ValueFilterText(Low, LowText);
  if (ArrayElement(Value, 1, High)) TgwFilterOperator::ValueFilterText(High, HighText);
  const String Field = FieldName();
  Text =
      Parenthesised(Field + " >= " + LowText) + " AND " + Parenthesised(Field + " <= " + HighText);
}

void TgwFilterNotBetweenOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorNotBetweenCaption);
}
void TgwFilterNotBetweenOperator::FilterWord(String& Text) {
  Text = "NOT BETWEEN";
}
bool TgwFilterNotBetweenOperator::TestValue(const Variant& RV, const Variant& CV) {
  bool Valid = false;
  const bool Inside = InRange(RV, CV, Valid);
  return Valid && !Inside;
}
void TgwFilterNotBetweenOperator::ComposeExpression(const Variant& Value, String& Text) {
  TgwFilterBetweenOperator::ComposeExpression(Value, Text);
  Text = Negated(Text);
}

// --- In list --------------------------------------------------------------------------------

void TgwFilterInListOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorInListCaption);
}
void TgwFilterInListOperator::FilterWord(String& Text) {
  Text = "IN";
}
bool TgwFilterInListOperator::Contains(const Variant& RV, const Variant& CV, bool& Valid) const {
  Valid = VarIsArray(CV);
  if (!Valid) return false;
  for (Integer I = VarArrayLowBound(CV, 1); I <= VarArrayHighBound(CV, 1); ++I)
    if (RV == VarArrayGet(CV, I)) return true;
  return false;
}
bool TgwFilterInListOperator::TestValue(const Variant& RV, const Variant& CV) {
  bool Valid = false;
  return Contains(RV, CV, Valid);
}
void TgwFilterInListOperator::ValueFilterText(const Variant& Value, String& Text) {
  if (!VarIsArray(Value)) {
    TgwFilterOperator::ValueFilterText(Value, Text);
    return;
  }
  String List;
  for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I) {
    String ElementText;
    TgwFilterOperator::ValueFilterText(VarArrayGet(Value, I), ElementText);
    if (I > VarArrayLowBound(Value, 1)) List += ", ";
    List += ElementText;
  }
  Text = Parenthesised(List);
}
void TgwFilterInListOperator::AdjustCaption(String& CaptionValue) {
  String Joined;
  size_t Start = 0;
  for (;;) {
    const size_t At = CaptionValue.find(';', Start);
    if (Start > 0) Joined += ", ";
    Joined += CaptionValue.substr(Start, At - Start);
    if (At == String::npos) break;
    Start = At + 1;
  }
  CaptionValue = Parenthesised(Joined);
}
bool TgwFilterInListOperator::BuildsWholeExpression() const {
  return Criteria()->TranslateIn();
}
void TgwFilterInListOperator::ComposeExpression(const Variant& Value, String& Text) {
  Text.clear();
  if (!VarIsArray(Value)) return;
  const String Field = FieldName();
  for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I) {
    String ElementText;
    TgwFilterOperator::ValueFilterText(VarArrayGet(Value, I), ElementText);
    if (!Text.empty()) Text += " OR ";
    Text += Parenthesised(Field + " = " + ElementText);
  }
}

void TgwFilterNotInListOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorNotInListCaption);
}
void TgwFilterNotInListOperator::FilterWord(String& Text) {
  Text = "NOT IN";
}
bool TgwFilterNotInListOperator::TestValue(const Variant& RV, const Variant& CV) {
  bool Valid = false;
  const bool Found = Contains(RV, CV, Valid);
  return Valid && !Found;
}
void TgwFilterNotInListOperator::ComposeExpression(const Variant& Value, String& Text) {
  TgwFilterInListOperator::ComposeExpression(Value, Text);
  Text = Negated(Text);
}

// --- Null -----------------------------------------------------------------------------------

void TgwFilterNullOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorNullCaption);
}
bool TgwFilterNullOperator::TestValue(const Variant& RV, const Variant&) {
  return Condition()->IsBlankValue(RV);
}
void TgwFilterNullOperator::AdjustCaption(String& CaptionValue) {
  if (Criteria()->Options().Contains(fcoShowOperatorDescription)) CaptionValue.clear();
}

void TgwFilterNotNullOperator::CaptionText(String& Text) {
  Text = Caption(&sgwFilterOperatorNotNullCaption);
}
void TgwFilterNotNullOperator::FilterWord(String& Text) {
  Text = "<>";
}
bool TgwFilterNotNullOperator::TestValue(const Variant& RV, const Variant&) {
  return !Condition()->IsBlankValue(RV);
}

// --- Dates ----------------------------------------------------------------------------------

TDateTime TgwFilterDateOperator::Today() {
  return gwDatePart(ClockNow());
}

TDateTime TgwFilterDateOperator::WeekStart() {
  return gwWeekStartDate(Today());
}

bool TgwFilterDateOperator::TestValue(const Variant& RV, const Variant&) {
  if (Condition()->IsBlankValue(RV)) return false;
  return (FStart == 0 || Variant::FromDate(FStart) <= RV) &&
         (FEnd == 0 || RV < Variant::FromDate(FEnd));
}

void TgwFilterDateOperator::ComposeExpression(const Variant&, String& Text) {
  const String Field = FieldName();
  Text.clear();
  String BoundText;
  if (FStart != 0) {
    ValueFilterText(Variant::FromDate(FStart), BoundText);
    Text = Parenthesised(Field + " >= " + BoundText);
  }
  if (FEnd != 0) {
    ValueFilterText(Variant::FromDate(FEnd), BoundText);
    if (!Text.empty()) Text += " AND ";
    Text += Parenthesised(Field + " < " + BoundText);
  }
}

void TgwFilterLastNDaysOperator::PrepareOperands() {
  SetRange(Today() + 1 - DaysInSpan(), Today() + 1);
}

void TgwFilterNextNDaysOperator::PrepareOperands() {
  SetRange(Today(), Today() + DaysInSpan());
}

#define GW_DATE_CAPTION_(Class, Record)                                                            \
  void Class::CaptionText(String& Text) {                                                          \
    Text = Caption(&Record);                                                                       \
  }

GW_DATE_CAPTION_(TgwFilterYesterdayOperator, sgwFilterOperatorYesterdayCaption)
GW_DATE_CAPTION_(TgwFilterTodayOperator, sgwFilterOperatorTodayCaption)
GW_DATE_CAPTION_(TgwFilterTomorrowOperator, sgwFilterOperatorTomorrowCaption)
GW_DATE_CAPTION_(TgwFilterLast7DaysOperator, sgwFilterOperatorLast7DaysCaption)
GW_DATE_CAPTION_(TgwFilterLastWeekOperator, sgwFilterOperatorLastWeekCaption)
GW_DATE_CAPTION_(TgwFilterLast14DaysOperator, sgwFilterOperatorLast14DaysCaption)
GW_DATE_CAPTION_(TgwFilterLastTwoWeeksOperator, sgwFilterOperatorLastTwoWeeksCaption)
GW_DATE_CAPTION_(TgwFilterLast30DaysOperator, sgwFilterOperatorLast30DaysCaption)
GW_DATE_CAPTION_(TgwFilterLastMonthOperator, sgwFilterOperatorLastMonthCaption)
GW_DATE_CAPTION_(TgwFilterLastYearOperator, sgwFilterOperatorLastYearCaption)
GW_DATE_CAPTION_(TgwFilterInPastOperator, sgwFilterOperatorInPastCaption)
GW_DATE_CAPTION_(TgwFilterThisWeekOperator, sgwFilterOperatorThisWeekCaption)
GW_DATE_CAPTION_(TgwFilterThisMonthOperator, sgwFilterOperatorThisMonthCaption)
GW_DATE_CAPTION_(TgwFilterThisYearOperator, sgwFilterOperatorThisYearCaption)
GW_DATE_CAPTION_(TgwFilterNext7DaysOperator, sgwFilterOperatorNext7DaysCaption)
GW_DATE_CAPTION_(TgwFilterNextWeekOperator, sgwFilterOperatorNextWeekCaption)
GW_DATE_CAPTION_(TgwFilterNext14DaysOperator, sgwFilterOperatorNext14DaysCaption)
GW_DATE_CAPTION_(TgwFilterNextTwoWeeksOperator, sgwFilterOperatorNextTwoWeeksCaption)
GW_DATE_CAPTION_(TgwFilterNext30DaysOperator, sgwFilterOperatorNext30DaysCaption)
GW_DATE_CAPTION_(TgwFilterNextMonthOperator, sgwFilterOperatorNextMonthCaption)
GW_DATE_CAPTION_(TgwFilterNextYearOperator, sgwFilterOperatorNextYearCaption)
GW_DATE_CAPTION_(TgwFilterInFutureOperator, sgwFilterOperatorInFutureCaption)

void TgwFilterYesterdayOperator::PrepareOperands() {
  SetRange(Today() - 1, Today());
}
void TgwFilterTodayOperator::PrepareOperands() {
  SetRange(Today(), Today() + 1);
}
void TgwFilterTomorrowOperator::PrepareOperands() {
  SetRange(Today() + 1, Today() + 2);
}
void TgwFilterLastWeekOperator::PrepareOperands() {
  SetRange(WeekStart() - 7, WeekStart());
}
void TgwFilterLastTwoWeeksOperator::PrepareOperands() {
  SetRange(WeekStart() - 14, WeekStart());
}
void TgwFilterLastMonthOperator::PrepareOperands() {
  const TDateTime D = Today();
  SetRange(FirstOfMonth(YearOf(D), MonthOf(D) - 1), FirstOfMonth(YearOf(D), MonthOf(D)));
}
void TgwFilterLastYearOperator::PrepareOperands() {
  const Integer Y = YearOf(Today());
  SetRange(FirstOfMonth(Y - 1, 1), FirstOfMonth(Y, 1));
}
void TgwFilterInPastOperator::PrepareOperands() {
  SetRange(0, Today());
}
void TgwFilterThisWeekOperator::PrepareOperands() {
  SetRange(WeekStart(), WeekStart() + 7);
}
void TgwFilterThisMonthOperator::PrepareOperands() {
  const TDateTime D = Today();
  SetRange(FirstOfMonth(YearOf(D), MonthOf(D)), FirstOfMonth(YearOf(D), MonthOf(D) + 1));
}
void TgwFilterThisYearOperator::PrepareOperands() {
  const Integer Y = YearOf(Today());
  SetRange(FirstOfMonth(Y, 1), FirstOfMonth(Y + 1, 1));
}
void TgwFilterNextWeekOperator::PrepareOperands() {
  SetRange(WeekStart() + 7, WeekStart() + 14);
}
void TgwFilterNextTwoWeeksOperator::PrepareOperands() {
  SetRange(WeekStart() + 7, WeekStart() + 21);
}
void TgwFilterNextMonthOperator::PrepareOperands() {
  const TDateTime D = Today();
  SetRange(FirstOfMonth(YearOf(D), MonthOf(D) + 1), FirstOfMonth(YearOf(D), MonthOf(D) + 2));
}
void TgwFilterNextYearOperator::PrepareOperands() {
  const Integer Y = YearOf(Today());
  SetRange(FirstOfMonth(Y + 1, 1), FirstOfMonth(Y + 2, 1));
}
void TgwFilterInFutureOperator::PrepareOperands() {
  SetRange(Today() + 1, 0);
}
