#pragma once
// The operators of filter conditions: one small object per condition that
// tests record values, names the condition and writes it as filter text. The
// class follows from the condition kind (0 to 35).

#include "platform/classes/Objects.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variants.h"

class TgwFilterCriteria;
class TgwFilterCriteriaItem;

// The condition kinds, in stream order.
enum TgwFilterOperatorKind : Byte {
  fokEqual = 0,
  fokNotEqual = 1,
  fokLess = 2,
  fokLessEqual = 3,
  fokGreater = 4,
  fokGreaterEqual = 5,
  fokLike = 6,
  fokNotLike = 7,
  fokBetween = 8,
  fokNotBetween = 9,
  fokInList = 10,
  fokNotInList = 11,
  fokYesterday = 12,
  fokToday = 13,
  fokTomorrow = 14,
  fokLast7Days = 15,
  fokLastWeek = 16,
  fokLast14Days = 17,
  fokLastTwoWeeks = 18,
  fokLast30Days = 19,
  fokLastMonth = 20,
  fokLastYear = 21,
  fokInPast = 22,
  fokThisWeek = 23,
  fokThisMonth = 24,
  fokThisYear = 25,
  fokNext7Days = 26,
  fokNextWeek = 27,
  fokNext14Days = 28,
  fokNextTwoWeeks = 29,
  fokNext30Days = 30,
  fokNextMonth = 31,
  fokNextYear = 32,
  fokInFuture = 33,
  fokNull = 34,
  fokNotNull = 35
};
inline constexpr Integer gwFilterOperatorKindCount = 36;

class TgwFilterOperator : public TObject {
  GW_CLASS(TgwFilterOperator, TObject)

public:
  using TCreateArgs = std::tuple<TgwFilterCriteriaItem*>;

  explicit TgwFilterOperator(TgwFilterCriteriaItem* ACondition) : FCondition(ACondition) {}

  TgwFilterCriteriaItem* Condition() const { return FCondition; }
  TgwFilterCriteria* Criteria() const;

  // The whole condition as filter text (operators that build it themselves).
  virtual void ComposeExpression(const Variant& Value, String& Text);
  virtual void ValueFilterText(const Variant& Value, String& Text);
  virtual void AdjustCaption(String&) {}
  virtual void PrepareOperands() {}
  virtual bool TryCustomValueText(const Variant&, String&) { return false; }
  virtual bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) = 0;
  virtual void CaptionText(String& Text);
  virtual void FilterWord(String& Text) = 0;
  // Whether readable text uses the caption even without
  // fcoShowOperatorDescription.
  virtual bool IsDescriptive() const { return false; }
  virtual bool BuildsWholeExpression() const { return false; }
  virtual bool TestsForNull() const { return false; }

protected:
  String FieldName() const;

private:
  TgwFilterCriteriaItem* FCondition;
};
using TgwFilterOperatorClass = TClassOf<TgwFilterOperator>;

// The operator class of a condition kind; nullptr outside 0..35.
TgwFilterOperatorClass gwFilterOperatorClassOfKind(Integer Kind);

#define GW_FILTER_OPERATOR_COMMON_(Class, Parent)                                                  \
  GW_CLASS(Class, Parent)                                                                          \
                                                                                                   \
public:                                                                                            \
  using Parent::Parent;                                                                            \
  void CaptionText(String& Text) override;

class TgwFilterEqualOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterEqualOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  // A multi-field key: "(A = 1) AND (B = 2)".
  bool BuildsWholeExpression() const override;
  void ComposeExpression(const Variant& Value, String& Text) override;
};

class TgwFilterNotEqualOperator : public TgwFilterEqualOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterNotEqualOperator, TgwFilterEqualOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  void ComposeExpression(const Variant& Value, String& Text) override;
};

class TgwFilterLessOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterLessOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
};

class TgwFilterLessEqualOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterLessEqualOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
};

class TgwFilterGreaterOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterGreaterOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
};

class TgwFilterGreaterEqualOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterGreaterEqualOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
};

class TgwFilterLikeOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterLikeOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  void AdjustCaption(String& Caption) override;
};

class TgwFilterNotLikeOperator : public TgwFilterLikeOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterNotLikeOperator, TgwFilterLikeOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  bool BuildsWholeExpression() const override;
  void ComposeExpression(const Variant& Value, String& Text) override;
};

// Both bounds inclusive. A value that is not an array of at least two
// elements fails the condition (and its negation).
class TgwFilterBetweenOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterBetweenOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  void ValueFilterText(const Variant& Value, String& Text) override;
  void AdjustCaption(String& Caption) override;
  bool IsDescriptive() const override { return true; }
  bool BuildsWholeExpression() const override;
  void ComposeExpression(const Variant& Value, String& Text) override;

protected:
  // Whether RecordValue lies between the bounds; false when Value has none.
  bool InRange(const Variant& RecordValue, const Variant& Value, bool& Valid) const;
};

class TgwFilterNotBetweenOperator : public TgwFilterBetweenOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterNotBetweenOperator, TgwFilterBetweenOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  void ComposeExpression(const Variant& Value, String& Text) override;
};

// A value that is not an array fails the condition (and its negation).
class TgwFilterInListOperator : public TgwFilterOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterInListOperator, TgwFilterOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  void ValueFilterText(const Variant& Value, String& Text) override;
  void AdjustCaption(String& Caption) override;
  bool IsDescriptive() const override { return true; }
  bool BuildsWholeExpression() const override;
  void ComposeExpression(const Variant& Value, String& Text) override;

protected:
  bool Contains(const Variant& RecordValue, const Variant& Value, bool& Valid) const;
};

class TgwFilterNotInListOperator : public TgwFilterInListOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterNotInListOperator, TgwFilterInListOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
  void ComposeExpression(const Variant& Value, String& Text) override;
};

class TgwFilterNullOperator : public TgwFilterEqualOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterNullOperator, TgwFilterEqualOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void AdjustCaption(String& Caption) override;
  bool BuildsWholeExpression() const override { return false; }
  bool TestsForNull() const override { return true; }
};

class TgwFilterNotNullOperator : public TgwFilterNullOperator {
  GW_FILTER_OPERATOR_COMMON_(TgwFilterNotNullOperator, TgwFilterNullOperator)
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override;
};

// A relative period of dates: start inclusive, end exclusive; 0 is no bound.
class TgwFilterDateOperator : public TgwFilterOperator {
  GW_CLASS(TgwFilterDateOperator, TgwFilterOperator)

public:
  using TgwFilterOperator::TgwFilterOperator;
  bool TestValue(const Variant& RecordValue, const Variant& ConditionValue) override;
  void FilterWord(String& Text) override { CaptionText(Text); }
  void AdjustCaption(String& Caption) override { Caption.clear(); }
  bool BuildsWholeExpression() const override { return true; }
  void ComposeExpression(const Variant& Value, String& Text) override;
  TDateTime StartDate() const { return FStart; }
  TDateTime EndDate() const { return FEnd; }

protected:
  void SetRange(TDateTime Start, TDateTime End) {
    FStart = Start;
    FEnd = End;
  }
  static TDateTime Today();
  static TDateTime WeekStart();

private:
  TDateTime FStart = 0;
  TDateTime FEnd = 0;
};

class TgwFilterLastNDaysOperator : public TgwFilterDateOperator {
  GW_CLASS(TgwFilterLastNDaysOperator, TgwFilterDateOperator)

public:
  using TgwFilterDateOperator::TgwFilterDateOperator;
  void PrepareOperands() override;
  virtual Integer DaysInSpan() const = 0;
};

class TgwFilterNextNDaysOperator : public TgwFilterDateOperator {
  GW_CLASS(TgwFilterNextNDaysOperator, TgwFilterDateOperator)

public:
  using TgwFilterDateOperator::TgwFilterDateOperator;
  void PrepareOperands() override;
  virtual Integer DaysInSpan() const = 0;
};

#define GW_FILTER_DATE_OPERATOR_(Class, Parent)                                                    \
  class Class : public Parent {                                                                    \
    GW_FILTER_OPERATOR_COMMON_(Class, Parent)                                                      \
    void PrepareOperands() override;                                                               \
  };
#define GW_FILTER_SPAN_OPERATOR_(Class, Parent, Days)                                              \
  class Class : public Parent {                                                                    \
    GW_FILTER_OPERATOR_COMMON_(Class, Parent)                                                      \
    Integer DaysInSpan() const override { return Days; }                                           \
  };

GW_FILTER_DATE_OPERATOR_(TgwFilterYesterdayOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterTodayOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterTomorrowOperator, TgwFilterDateOperator)
GW_FILTER_SPAN_OPERATOR_(TgwFilterLast7DaysOperator, TgwFilterLastNDaysOperator, 7)
GW_FILTER_DATE_OPERATOR_(TgwFilterLastWeekOperator, TgwFilterDateOperator)
GW_FILTER_SPAN_OPERATOR_(TgwFilterLast14DaysOperator, TgwFilterLastNDaysOperator, 14)
GW_FILTER_DATE_OPERATOR_(TgwFilterLastTwoWeeksOperator, TgwFilterDateOperator)
GW_FILTER_SPAN_OPERATOR_(TgwFilterLast30DaysOperator, TgwFilterLastNDaysOperator, 30)
GW_FILTER_DATE_OPERATOR_(TgwFilterLastMonthOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterLastYearOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterInPastOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterThisWeekOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterThisMonthOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterThisYearOperator, TgwFilterDateOperator)
GW_FILTER_SPAN_OPERATOR_(TgwFilterNext7DaysOperator, TgwFilterNextNDaysOperator, 7)
GW_FILTER_DATE_OPERATOR_(TgwFilterNextWeekOperator, TgwFilterDateOperator)
GW_FILTER_SPAN_OPERATOR_(TgwFilterNext14DaysOperator, TgwFilterNextNDaysOperator, 14)
GW_FILTER_DATE_OPERATOR_(TgwFilterNextTwoWeeksOperator, TgwFilterDateOperator)
GW_FILTER_SPAN_OPERATOR_(TgwFilterNext30DaysOperator, TgwFilterNextNDaysOperator, 30)
GW_FILTER_DATE_OPERATOR_(TgwFilterNextMonthOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterNextYearOperator, TgwFilterDateOperator)
GW_FILTER_DATE_OPERATOR_(TgwFilterInFutureOperator, TgwFilterDateOperator)

#undef GW_FILTER_DATE_OPERATOR_
#undef GW_FILTER_SPAN_OPERATOR_
