#include "data/gwFilter.h"

#include <gtest/gtest.h>

#include "data/gwVariants.h"
#include "gwFilterFixture.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class Filter : public NeutralLocaleTest {
protected:
  void SetUp() override {
    NeutralLocaleTest::SetUp();
    LocaleInfo.FirstDayOfWeek = 0; // Monday
  }
  void TearDown() override {
    NeutralLocaleTest::TearDown();
    UseSystemClock();
  }

  // Whether a one-condition criteria on A accepts a record holding Value.
  bool Accepts(Byte Kind, const Variant& ConditionValue, const Variant& RecordValue,
               TgwFilterCriteriaOptions Options = {}) {
    TTestCriteria Criteria;
    Criteria.SetOptions(Options);
    Criteria.AppendCondition(nullptr, Criteria.Field(0), Kind, ConditionValue, String());
    Criteria.Rows = {{RecordValue, Variant(), Variant(), Variant()}};
    return Criteria.Evaluate(0);
  }

  static Variant Pair(const Variant& A, const Variant& B) { return gwMakeVariantPair(A, B); }
};

class TChangeCounter {
public:
  void Changed(TObject*) { ++Calls; }
  Integer Calls = 0;
};

} // namespace

TEST_F(Filter, OperatorsOnValuesAndNulls) {
  struct Case {
    Byte Kind;
    Variant ConditionValue;
    Variant RecordValue;
    bool Expected;
  };
  const Variant N = Null();
  const Case Cases[] = {
      {fokEqual, 5, 5, true},
      {fokEqual, 5, 6, false},
      {fokEqual, 5, N, false},
      {fokEqual, N, N, true}, // the null operator
      {fokNotEqual, 5, N, true},
      {fokNotEqual, N, 3, true},
      {fokLess, 5, 4, true},
      {fokLess, 5, N, true}, // null sorts before values
      {fokLessEqual, 5, 5, true},
      {fokGreater, 5, 5, false},
      {fokGreaterEqual, String("b"), String("b"), true},
      {fokGreater, String("b"), String("ab"), false},
      {fokLike, String("a%"), String("abc"), true},
      {fokLike, String("a_"), String("abc"), false},
      {fokLike, N, N, true}, // the null operator
      {fokNotLike, String("%b%"), String("abc"), false},
      {fokBetween, Pair(1, 3), 1, true},
      {fokBetween, Pair(1, 3), 3, true},
      {fokBetween, Pair(1, 3), 4, false},
      {fokNotBetween, Pair(1, 3), 4, true},
      {fokInList, VarArrayOf({1, 2, 3}), 2, true},
      {fokInList, VarArrayOf({1, 2, 3}), 4, false},
      {fokNotInList, VarArrayOf({1, 2, 3}), 4, true},
      {fokNull, N, N, true},
      {fokNull, N, 0, false},
      {fokNotNull, N, String(""), true},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Accepts(C.Kind, C.ConditionValue, C.RecordValue), C.Expected)
        << int(C.Kind) << " " << VarToStrDef(C.RecordValue, "null");
}

TEST_F(Filter, BoundsThatAreNotArraysFailTheCondition) {
  // A scalar or a short array (a damaged stream can hand over either) used
  // to be indexed unchecked.
  const Variant Bad[] = {Variant(5), VarArrayOf({1}), Null(), VarArrayOf({})};
  for (const Variant& Value : Bad) {
    EXPECT_FALSE(Accepts(fokBetween, Value, 1));
    EXPECT_FALSE(Accepts(fokNotBetween, Value, 1));
    if (VarIsArray(Value)) continue;
    EXPECT_FALSE(Accepts(fokInList, Value, 5));
    EXPECT_FALSE(Accepts(fokNotInList, Value, 5));
  }
}

TEST_F(Filter, OptionsChangeTheTest) {
  EXPECT_TRUE(Accepts(fokEqual, String("abc"), String("ABC"), {fcoCaseInsensitive}));
  EXPECT_FALSE(Accepts(fokEqual, String("abc"), String("ABC")));
  EXPECT_TRUE(Accepts(fokEqual, String(""), Null(), {fcoSoftNull}));
  EXPECT_TRUE(Accepts(fokNotEqual, String(""), String("x"), {fcoSoftNull}));
  EXPECT_FALSE(Accepts(fokLess, 5, Null(), {fcoIgnoreNull}));
  EXPECT_TRUE(Accepts(fokNull, Null(), Null(), {fcoIgnoreNull}));
  EXPECT_EQ(Accepts(fokEqual, Currency::FromScaled(15000), 1.5), true); // currency as double
  // A text that is not a number against numbers: an error, or false when soft.
  EXPECT_THROW(Accepts(fokInList, VarArrayOf({1, 2}), String("x")), EVariantError);
  EXPECT_FALSE(Accepts(fokInList, VarArrayOf({1, 2}), String("x"), {fcoSoftCompare}));
}

TEST_F(Filter, RelativeDates) {
  struct Case {
    Byte Kind;
    TDateTime Today;
    TDateTime Value;
    bool Expected;
  };
  const TDateTime D = EncodeDate(2013, 3, 13); // a Wednesday
  const TDateTime Sunday = EncodeDate(2013, 3, 17);
  const Case Cases[] = {
      {fokToday, D, D + EncodeTime(23, 59, 0, 0), true},
      {fokToday, D, D + 1, false},
      {fokYesterday, D, D - 1, true},
      {fokTomorrow, D, D + 1.5, true},
      {fokLast7Days, D, D, true},
      {fokLast7Days, D, D - 6, true},
      {fokLast7Days, D, D - 7, false},
      {fokNext7Days, D, D + 6.9, true},
      {fokNext7Days, D, D + 7, false},
      {fokLastMonth, EncodeDate(2013, 1, 15), EncodeDate(2012, 12, 1), true},
      {fokLastMonth, EncodeDate(2013, 1, 15), EncodeDate(2012, 12, 31) + 0.9, true},
      {fokLastMonth, EncodeDate(2013, 1, 15), EncodeDate(2013, 1, 1), false},
      {fokNextMonth, EncodeDate(2012, 12, 10), EncodeDate(2013, 1, 31), true},
      {fokNextMonth, EncodeDate(2012, 12, 10), EncodeDate(2013, 2, 1), false},
      {fokNextMonth, EncodeDate(2012, 11, 10), EncodeDate(2012, 12, 1), true},
      {fokThisWeek, Sunday, Sunday - 6, true}, // Monday first
      {fokThisWeek, Sunday, Sunday - 7, false},
      {fokLastWeek, Sunday, Sunday - 7, true},
      {fokNextTwoWeeks, Sunday, Sunday + 14, true},
      {fokNextTwoWeeks, Sunday, Sunday + 15, false},
      {fokThisYear, D, EncodeDate(2013, 12, 31), true},
      {fokLastYear, D, EncodeDate(2012, 1, 1), true},
      {fokNextYear, D, EncodeDate(2014, 6, 1), true},
      {fokInPast, D, D - 0.01, true},
      {fokInPast, D, D, false},
      {fokInFuture, D, D + 1, true},
      {fokInFuture, D, D + 0.9, false},
  };
  for (const Case& C : Cases) {
    SetClock(C.Today + 0.5);
    EXPECT_EQ(Accepts(C.Kind, Null(), Variant::FromDate(C.Value)), C.Expected)
        << int(C.Kind) << " at " << C.Today << " of " << C.Value;
  }
  SetClock(D);
  EXPECT_FALSE(Accepts(fokInPast, Null(), Null())); // a blank date fails every period
}

TEST_F(Filter, Junctions) {
  struct Case {
    TgwFilterJunction Junction;
    bool A, B, Expected;
  };
  const Case Cases[] = {
      {fjAnd, true, false, false},   {fjOr, true, false, true},     {fjNotAnd, true, true, false},
      {fjNotAnd, true, false, true}, {fjNotOr, false, false, true}, {fjNotOr, true, false, false},
  };
  for (const Case& C : Cases) {
    TTestCriteria Criteria;
    Criteria.Root()->SetJunction(C.Junction);
    Criteria.AppendCondition(nullptr, Criteria.Field(0), fokEqual, 1, "");
    Criteria.AppendCondition(nullptr, Criteria.Field(1), fokEqual, 1, "");
    Criteria.Rows = {{C.A ? 1 : 0, C.B ? 1 : 0, 0, 0}};
    EXPECT_EQ(Criteria.Evaluate(0), C.Expected) << int(C.Junction) << C.A << C.B;
  }
  TTestCriteria Empty;
  Empty.Root()->SetJunction(fjNotOr);
  Empty.Rows = {{0, 0, 0, 0}};
  EXPECT_TRUE(Empty.Evaluate(0));
  TTestCriteria Single; // a one-child NOT list negates its child
  TgwFilterCriteriaItemList* List = Single.Root()->AddList(fjNotAnd);
  Single.AppendCondition(List, Single.Field(0), fokEqual, 1, "");
  Single.Rows = {{1, 0, 0, 0}, {2, 0, 0, 0}};
  EXPECT_FALSE(Single.Evaluate(0));
  EXPECT_TRUE(Single.Evaluate(1));
}

TEST_F(Filter, FilterTexts) {
  TTestCriteria Criteria;
  auto* A = Criteria.Field(0);
  auto* B = Criteria.Field(1);
  Criteria.Root()->SetJunction(fjOr);
  Criteria.AppendCondition(nullptr, A, fokEqual, 1, "");
  Criteria.AppendCondition(nullptr, B, fokEqual, 2, "");
  EXPECT_EQ(Criteria.ComposeFilterText(), "(A = 1) OR (B = 2)");
  EXPECT_EQ(Criteria.ComposeCaptionText(), "(Alpha =) or (Beta =)");
  Criteria.Root()->SetJunction(fjNotAnd);
  EXPECT_EQ(Criteria.ComposeFilterText(), "NOT ((A = 1) AND (B = 2))");

  struct Case {
    Byte Kind;
    Variant Value;
    const char* Text;
  };
  const Case Cases[] = {
      {fokEqual, String("O'Brien"), "A = 'O''Brien'"},
      {fokNotEqual, Null(), "A <> NULL"},
      {fokEqual, Null(), "A = NULL"},
      {fokLike, String("ab%"), "A LIKE 'ab%'"},
      {fokNotLike, String("ab%"), "A NOT LIKE 'ab%'"},
      {fokBetween, gwMakeVariantPair(1, 5), "A BETWEEN 1 AND 5"},
      {fokInList, VarArrayOf({7}), "A IN (7)"},
      {fokNotInList, VarArrayOf({7, String("x")}), "A NOT IN (7, 'x')"},
      {fokEqual, true, "A = True"},
      {fokEqual, Variant::FromDate(EncodeDate(2013, 3, 5)), "A = '3/5/2013'"},
      {fokEqual, 1.5, "A = 1.5"},
  };
  for (const Case& C : Cases) {
    TTestCriteria One;
    One.AppendCondition(nullptr, One.Field(0), C.Kind, C.Value, "");
    EXPECT_EQ(One.ComposeFilterText(), String("(") + C.Text + ")") << C.Text;
  }
}

TEST_F(Filter, ExpandedExpressions) {
  SetClock(EncodeDate(2013, 3, 13));
  struct Case {
    Byte Kind;
    Variant Value;
    const char* Text;
  };
  const Case Cases[] = {
      {fokBetween, gwMakeVariantPair(1, 5), "(A >= 1) AND (A <= 5)"},
      {fokNotBetween, gwMakeVariantPair(1, 5), "NOT ((A >= 1) AND (A <= 5))"},
      {fokInList, VarArrayOf({1, 2}), "(A = 1) OR (A = 2)"},
      {fokNotInList, VarArrayOf({1, 2}), "NOT ((A = 1) OR (A = 2))"},
      {fokNotLike, String("a%"), " NOT (A LIKE 'a%')"},
      {fokToday, Null(), "(A >= '3/13/2013') AND (A < '3/14/2013')"},
      {fokInPast, Null(), "(A < '3/13/2013')"},
      {fokInFuture, Null(), "(A >= '3/14/2013')"},
  };
  for (const Case& C : Cases) {
    TTestCriteria One;
    One.SetTranslateBetween(true);
    One.SetTranslateIn(true);
    One.SetTranslateLike(true);
    One.AppendCondition(nullptr, One.Field(0), C.Kind, C.Value, "");
    EXPECT_EQ(One.ComposeFilterText(), String("(") + C.Text + ")") << C.Text;
  }
  // A multi-field key: one part per key field.
  TTestCriteria Key;
  Key.Field(0)->Name = "A; B";
  Key.AppendCondition(nullptr, Key.Field(0), fokEqual, VarArrayOf({1, String("x")}), "");
  EXPECT_EQ(Key.ComposeFilterText(), "((A = 1) AND (B = 'x'))");
  Key.Root()->ChildAt(0);
  static_cast<TgwFilterCriteriaItem*>(Key.Root()->ChildAt(0))->SetCondition(fokNotEqual);
  EXPECT_EQ(Key.ComposeFilterText(), "(NOT ((A = 1) AND (B = 'x')))");
  // The date format of the criteria.
  TTestCriteria Dated;
  Dated.SetDateTimeFormat("yyyy-mm-dd");
  Dated.AppendCondition(nullptr, Dated.Field(0), fokEqual,
                        Variant::FromDate(EncodeDate(2013, 3, 5)), "");
  EXPECT_EQ(Dated.ComposeFilterText(), "(A = '2013-03-05')");
}

TEST_F(Filter, ReadableTexts) {
  struct Case {
    Byte Kind;
    Variant Value;
    const char* Caption;
    bool Describe;
    const char* Text;
  };
  const Case Cases[] = {
      {fokEqual, 1, "one", false, "Alpha = one"},
      {fokEqual, 1, "one", true, "Alpha equals one"},
      {fokLike, String("%ab%"), "%ab%", true, "Alpha contains ab"},
      {fokLike, String("%ab%"), "%ab%", false, "Alpha LIKE %ab%"},
      {fokNotLike, String("ab%"), "ab%", true, "Alpha does not begin with ab"},
      {fokBetween, gwMakeVariantPair(1, 5), "1;5", false, "Alpha between 1 and 5"},
      {fokInList, VarArrayOf({1, 2}), "1;2", false, "Alpha in (1, 2)"},
      {fokEqual, Null(), "", false, "Alpha = blank"},
      {fokEqual, Null(), "", true, "Alpha is blank"},
      {fokNotEqual, Null(), "", true, "Alpha is not blank"},
      {fokToday, Null(), "x", false, "Alpha is today"},
  };
  for (const Case& C : Cases) {
    TTestCriteria One;
    if (C.Describe) One.SetOptions({fcoShowOperatorDescription});
    One.AppendCondition(nullptr, One.Field(0), C.Kind, C.Value, C.Caption);
    EXPECT_EQ(One.ComposeCaptionText(), String("(") + C.Text + ")") << C.Text;
  }
  TTestCriteria Not;
  Not.Root()->SetJunction(fjNotOr);
  Not.AppendCondition(nullptr, Not.Field(0), fokEqual, 1, "1");
  Not.AppendCondition(nullptr, Not.Field(1), fokEqual, 2, "2");
  EXPECT_EQ(Not.ComposeCaptionText(), "not ((Alpha = 1) or (Beta = 2))");
}

TEST_F(Filter, EmptyListsComposeNothing) {
  // "NOT ()" and "()" are no filter text any parser accepts.
  TTestCriteria Criteria;
  Criteria.Root()->SetJunction(fjNotAnd);
  EXPECT_EQ(Criteria.ComposeFilterText(), "");
  Criteria.Root()->AddList(fjOr);
  Criteria.AppendCondition(nullptr, Criteria.Field(0), fokEqual, 1, "");
  Criteria.Root()->AddList(fjNotOr)->AddList(fjAnd);
  EXPECT_EQ(Criteria.ComposeFilterText(), "NOT ((A = 1))");
}

TEST_F(Filter, ConditionsChooseTheirOperators) {
  TTestCriteria Criteria;
  auto* A = Criteria.Field(0);
  auto* Blank = Criteria.AppendCondition(nullptr, A, fokEqual, Null(), "");
  EXPECT_TRUE(Is<TgwFilterNullOperator>(Blank->Operator()));
  EXPECT_FALSE(Is<TgwFilterNotNullOperator>(Blank->Operator()));
  EXPECT_EQ(Blank->ValueCaption(), "blank");
  auto* LikeBlank = Criteria.AppendCondition(nullptr, A, fokLike, Null(), "");
  EXPECT_TRUE(Is<TgwFilterNullOperator>(LikeBlank->Operator()));
  EXPECT_EQ(LikeBlank->ConditionKind(), fokLike);
  Criteria.SetOptions({fcoSoftNull});
  for (Byte Kind : {fokNotEqual, fokNotLike}) {
    auto* Item = Criteria.AppendCondition(nullptr, A, Kind, String(""), "");
    EXPECT_TRUE(Is<TgwFilterNotNullOperator>(Item->Operator())) << int(Kind);
  }
  Blank->AssignConditionValue(3);
  EXPECT_TRUE(Blank->Operator()->ClassType() == TgwFilterEqualOperator::StaticClass());
  EXPECT_THROW(Blank->SetCondition(36), ERangeError);
  EXPECT_EQ(Blank->ConditionKind(), fokEqual);
  for (Integer Kind = 0; Kind < gwFilterOperatorKindCount; ++Kind) {
    Blank->SetCondition(Byte(Kind));
    String Caption;
    Blank->Operator()->CaptionText(Caption);
    EXPECT_FALSE(Caption.empty()) << Kind;
  }
}

TEST_F(Filter, ChangesAreAnnouncedOnce) {
  TTestCriteria Criteria;
  TChangeCounter Counter;
  Criteria.SetOnChanged(TNotifyEvent(&Counter, &TChangeCounter::Changed));
  auto* Item = Criteria.AppendCondition(nullptr, Criteria.Field(0), fokEqual, 1, "");
  EXPECT_EQ(Counter.Calls, 1);
  Item->AssignConditionValue(1);
  Item->SetCondition(fokEqual);
  Criteria.SetPercentWildcard('%');
  EXPECT_EQ(Counter.Calls, 1);
  Criteria.HoldChanges();
  Item->AssignConditionValue(2);
  Item->SetValueCaption("two");
  Criteria.Root()->SetJunction(fjOr);
  EXPECT_EQ(Counter.Calls, 1);
  Criteria.ReleaseChanges();
  EXPECT_EQ(Counter.Calls, 2);
  Criteria.RemoveItemsOfTarget(Criteria.Field(3)); // nothing there
  EXPECT_EQ(Counter.Calls, 2);
  Criteria.DeleteAllItems();
  EXPECT_EQ(Counter.Calls, 3);
  EXPECT_TRUE(Criteria.HasNoConditions());
  EXPECT_EQ(Criteria.Root()->Junction(), fjAnd);
  EXPECT_FALSE(Criteria.HasContent());
}

TEST_F(Filter, RemovingATargetTidiesTheLists) {
  TTestCriteria Criteria;
  auto* A = Criteria.Field(0);
  auto* B = Criteria.Field(1);
  auto* C = Criteria.Field(2);
  Criteria.AppendCondition(nullptr, C, fokEqual, 3, "");
  TgwFilterCriteriaItemList* Only = Criteria.Root()->AddList(fjOr);
  Criteria.AppendCondition(Only, A, fokEqual, 1, "");
  TgwFilterCriteriaItemList* Pair = Criteria.Root()->AddList(fjOr);
  Criteria.AppendCondition(Pair, A, fokEqual, 1, "");
  Criteria.AppendCondition(Pair, B, fokEqual, 2, "");
  Criteria.AppendCondition(nullptr, C, fokEqual, 4, "");
  Criteria.RemoveItemsOfTarget(A);
  // The emptied list is gone; the pair's survivor moved to the end.
  EXPECT_EQ(Criteria.ComposeFilterText(), "(C = 3) AND (C = 4) AND (B = 2)");
  EXPECT_EQ(Criteria.FindItemOfTarget(A), nullptr);
  EXPECT_EQ(Criteria.FindItemOfTarget(B)->Parent(), Criteria.Root());
}

TEST_F(Filter, RemovingATargetKeepsANotListWithItsLastChild) {
  // Dissolving NOT AND (A, B) after losing A turned "not B" into "B".
  TTestCriteria Criteria;
  TgwFilterCriteriaItemList* Not = Criteria.Root()->AddList(fjNotAnd);
  Criteria.AppendCondition(Not, Criteria.Field(0), fokEqual, 1, "");
  Criteria.AppendCondition(Not, Criteria.Field(1), fokEqual, 2, "");
  Criteria.RemoveItemsOfTarget(Criteria.Field(0));
  EXPECT_EQ(Criteria.ComposeFilterText(), "(NOT ((B = 2)))");
  Criteria.Rows = {{0, 2, 0, 0}, {0, 3, 0, 0}};
  EXPECT_FALSE(Criteria.Evaluate(0));
  EXPECT_TRUE(Criteria.Evaluate(1));
}

TEST_F(Filter, AbstractOperationsRaise) {
  TgwFilterCriteria Plain;
  auto* Item = Plain.AppendCondition(nullptr, nullptr, fokEqual, 1, "");
  EXPECT_THROW(Item->ReadFieldName(), EAbstractError);
  EXPECT_THROW(Plain.Evaluate(0), EAbstractError);
  EXPECT_THROW(Plain.TargetFromID(1), EAbstractError);
}
