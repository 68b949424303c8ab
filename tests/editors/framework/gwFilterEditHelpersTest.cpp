// Filter helpers: the operator codes through both tables and their captions,
// the operators each value type allows, the check of entered values, and
// the registry (keyed on the parent class, freed with its last pair).

#include <gtest/gtest.h>

#include "core/gwClasses.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "gwEditTestKinds.h"
#include "platform/classes/TypInfo.h"

namespace {

struct TCodeCase {
  Integer Code;
  const char* Caption;
  TgwFilterOperatorKind Kind;
  bool Blank; // the code stands for its kind with a null value
};

const TCodeCase CodeCases[] = {
    {0, "", fokEqual, false},
    {1, "equals", fokEqual, false},
    {2, "does not equal", fokNotEqual, false},
    {3, "is less than", fokLess, false},
    {4, "is less than or equal to", fokLessEqual, false},
    {5, "is greater than", fokGreater, false},
    {6, "is greater than or equal to", fokGreaterEqual, false},
    {7, "like", fokLike, false},
    {8, "not like", fokNotLike, false},
    {9, "is blank", fokEqual, true},
    {10, "is not blank", fokNotEqual, true},
    {11, "between", fokBetween, false},
    {12, "not between", fokNotBetween, false},
    {13, "in", fokInList, false},
    {14, "not in", fokNotInList, false},
    {15, "is yesterday", fokYesterday, false},
    {16, "is today", fokToday, false},
    {17, "is tomorrow", fokTomorrow, false},
    {18, "is last 7 days", fokLast7Days, false},
    {19, "is last week", fokLastWeek, false},
    {20, "is last 14 days", fokLast14Days, false},
    {21, "is last two weeks", fokLastTwoWeeks, false},
    {22, "is last 30 days", fokLast30Days, false},
    {23, "is last month", fokLastMonth, false},
    {24, "is last year", fokLastYear, false},
    {25, "is past", fokInPast, false},
    {26, "is this week", fokThisWeek, false},
    {27, "is this month", fokThisMonth, false},
    {28, "is this year", fokThisYear, false},
    {29, "is next 7 days", fokNext7Days, false},
    {30, "is next week", fokNextWeek, false},
    {31, "is next 14 days", fokNext14Days, false},
    {32, "is next two weeks", fokNextTwoWeeks, false},
    {33, "is next 30 days", fokNext30Days, false},
    {34, "is next month", fokNextMonth, false},
    {35, "is next year", fokNextYear, false},
    {36, "is future", fokInFuture, false},
};

TEST(FilterOperatorCodes, EveryCodeHasItsCaptionAndKindAndMapsBack) {
  ASSERT_EQ(std::size(CodeCases), std::size_t(gwFilterControlOperatorCount));
  for (const TCodeCase& C : CodeCases) {
    SCOPED_TRACE(C.Code);
    String Caption = "stale";
    gwFilterOperatorCaption(C.Code, Caption);
    EXPECT_EQ(Caption, C.Caption);
    EXPECT_EQ(gwFilterKindOfOperator(C.Code), C.Kind);
    if (C.Code > 0) {
      EXPECT_EQ(gwFilterOperatorCodeFor(C.Kind, C.Blank), C.Code);
    }
  }
}

TEST(FilterOperatorCodes, EveryKindMapsToACodeOfThatKind) {
  for (Integer Kind = 0; Kind < gwFilterOperatorKindCount; ++Kind) {
    SCOPED_TRACE(Kind);
    for (const bool Blank : {false, true}) {
      const TgwFilterControlOperator Code =
          gwFilterOperatorCodeFor(TgwFilterOperatorKind(Kind), Blank);
      ASSERT_GT(Code, fcopNone);
      // The null tests become the blank tests; the blank flag touches
      // only equal and not equal.
      const Integer Expected = Kind == fokNull ? fokEqual : Kind == fokNotNull ? fokNotEqual : Kind;
      EXPECT_EQ(gwFilterKindOfOperator(Code), Expected);
      const bool IsBlankCode = Code == fcopBlank || Code == fcopNotBlank;
      EXPECT_EQ(IsBlankCode, Kind >= fokNull || (Blank && Kind <= fokNotEqual));
    }
  }
}

TEST(FilterOperatorCodes, OutOfRangeCodesAndKinds) {
  for (const Integer Code : {-1, 37, 255}) {
    String Caption = "stale";
    gwFilterOperatorCaption(Code, Caption);
    EXPECT_EQ(Caption, "");
    EXPECT_EQ(gwFilterKindOfOperator(Code), fokEqual);
  }
  for (const Integer Kind : {-1, 36, 200}) {
    EXPECT_EQ(gwFilterOperatorCodeFor(TgwFilterOperatorKind(Kind), false), fcopNone);
    EXPECT_EQ(gwFilterOperatorCodeFor(TgwFilterOperatorKind(Kind), true), fcopNone);
  }
}

TEST(FilterOperatorCodes, CaptionsGoThroughTheLibrarysStringLookup) {
  gwSetStringOverrideMode(somByText);
  gwAddStringOverrideForText("is blank", "пусто");
  String Caption;
  gwFilterOperatorCaption(fcopBlank, Caption);
  const String Other = [] {
    String S;
    gwFilterOperatorCaption(fcopNotBlank, S);
    return S;
  }();
  gwDropStringOverrides();
  gwSetStringOverrideMode(somNone);
  EXPECT_EQ(Caption, "пусто");
  EXPECT_EQ(Other, "is not blank");
}

TgwFilterControlOperators Codes(std::initializer_list<Integer> List) {
  TgwFilterControlOperators Result;
  for (const Integer Code : List)
    Result.Include(TgwFilterControlOperator(Code));
  return Result;
}

TEST(FilterEditHelper, AllowedOperatorsFollowTheValueTypeAndRanges) {
  const TgwFilterControlOperators Plain = Codes({1, 2, 3, 4, 5, 6, 9, 10});
  const TgwFilterControlOperators Likes = Codes({7, 8});
  const TgwFilterControlOperators Ranges = Codes({11, 12, 13, 14});
  struct {
    TgwValueTypeClass Type;
    bool Ranges;
    TgwFilterControlOperators Expected;
  } const Cases[] = {
      {TgwStringValueType::Class(), true, Plain + Likes + Ranges},
      {TgwStringValueType::Class(), false, Plain + Likes},
      {TgwWideStringValueType::Class(), false, Plain + Likes},
      {TgwIntegerValueType::Class(), true, Plain + Ranges},
      {TgwDateTimeValueType::Class(), true, Plain + Ranges},
      {TgwDateTimeValueType::Class(), false, Plain},
      {nullptr, true, Plain + Ranges},
  };
  const TgwFilterEditHelperClass Helper = gwFilterEditHelper<TgwCustomFilterEditHelper>();
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Type ? C.Type->Caption() : String("no type"));
    TgwFilterControlOperators Operators = Codes({0, 20, 36});
    Helper->CollectAllowedOperators(nullptr, C.Type, C.Ranges, Operators);
    EXPECT_EQ(Operators.Bits(), C.Expected.Bits());
  }
}

// Refuses every value by raising, as a kind's own test may.
class TRaisingHelper : public TgwCustomFilterEditHelper {
  GW_CLASS(TRaisingHelper, TgwCustomFilterEditHelper)

public:
  bool IsValueAcceptable(TgwValueTypeClass, Variant& AValue) const override {
    AValue = "changed";
    throw EConvertError("not a number");
  }
};

GW_DEFINE_CLASS(TRaisingHelper) {}

TEST(FilterEditHelper, TakenValuesAreConvertedCheckedOrRefused) {
  const TgwValueTypeClass Int = TgwIntegerValueType::Class();
  const TgwValueTypeClass Str = TgwStringValueType::Class();
  const TgwFilterEditHelperClass Raising = gwFilterEditHelper<TRaisingHelper>();
  struct {
    const char* Name;
    TgwValueTypeClass Type;
    Integer Code;
    Variant Value;
    TgwFilterEditHelperClass Helper;
    bool Refused;
    Variant Expected;
  } const Cases[] = {
      {"empty text of an integer becomes null", Int, fcopEqual, "", nullptr, false, Null()},
      {"empty text of a string stays", Str, fcopEqual, "", nullptr, false, ""},
      {"digits become the integer", Int, fcopGreater, "12", nullptr, false, 12},
      {"letters for an integer", Int, fcopEqual, "abc", nullptr, true, "abc"},
      {"any text for like", Int, fcopLike, "a%c", nullptr, false, "a%c"},
      {"any text for not like", Int, fcopNotLike, "abc", nullptr, false, "abc"},
      {"null is not checked", Int, fcopEqual, Null(), Raising, false, Null()},
      {"no value type checks nothing", nullptr, fcopEqual, "abc", Raising, false, "abc"},
      {"a raising check", Str, fcopEqual, "x", Raising, true, "x"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Variant Value = C.Value;
    if (C.Refused) {
      try {
        gwTakeFilterValue(nullptr, Value, C.Code, C.Type, C.Helper);
        ADD_FAILURE() << "accepted";
      } catch (const EgwFilterControlError& E) {
        EXPECT_EQ(String(E.Message()), "Invalid value");
      }
    } else {
      gwTakeFilterValue(nullptr, Value, C.Code, C.Type, C.Helper);
    }
    EXPECT_EQ(VarType(Value), VarType(C.Expected));
    EXPECT_TRUE(VarIsNull(C.Expected) || Value == C.Expected);
  }
}

// Keeps the item's provider from the value editor.
class TNoProviderHelper : public TgwCustomFilterEditHelper {
  GW_CLASS(TNoProviderHelper, TgwCustomFilterEditHelper)

public:
  bool CanUseDefaultValuesProvider(TgwCustomEditProperties*) const override { return false; }
  bool CanKeepEditButtons() const override { return true; }
};

GW_DEFINE_CLASS(TNoProviderHelper) {}

struct TEventSink {
  void Notify(TObject*) { ++Count; }
  void Button(TObject*, Integer) {}
  void Validate(TObject*, Variant&, TCaption&, bool&) {}
  Integer Count = 0;
};

TEST(FilterEditHelper, ValueEditPropertiesTakeTheItemsWithoutItsEventsInOneChange) {
  TTestEditProperties Item(nullptr);
  TTestValuesProvider Provider(nullptr);
  gwAttachValuesProvider(&Item, &Provider);
  TEventSink Sink;
  Item.SetOnButtonClick(TgwEditButtonClickEvent(&Sink, &TEventSink::Button));
  Item.SetOnChange(TNotifyEvent(&Sink, &TEventSink::Notify));
  Item.SetOnEditValueChanged(TNotifyEvent(&Sink, &TEventSink::Notify));
  Item.SetOnValidate(TgwEditValidateEvent(&Sink, &TEventSink::Validate));
  Item.SetBeepOnError(true);
  Item.SetReadOnly(true);
  Item.SetClearKey(46);
  Item.Alignment()->SetHorz(taRightJustify);
  Item.Alignment()->SetVert(taBottomJustify);
  Item.Buttons()->AddButton();

  for (const TgwFilterEditHelperClass Helper :
       {gwFilterEditHelper<TgwCustomFilterEditHelper>(), gwFilterEditHelper<TNoProviderHelper>()}) {
    SCOPED_TRACE(Helper->ClassName());
    const bool Kept = Helper->CanKeepEditButtons();
    TTestEditProperties Value(nullptr);
    TEventSink Changes;
    Value.SetOnPropertiesChanged(TNotifyEvent(&Changes, &TEventSink::Notify));
    Helper->AdjustValueEditProperties(&Value, &Item, Kept);
    EXPECT_EQ(Changes.Count, 1);
    EXPECT_EQ(Value.ClearKey(), 46);
    EXPECT_EQ(Value.Alignment()->Horz(), taLeftJustify);
    EXPECT_EQ(Value.Alignment()->Vert(), taTopJustify);
    EXPECT_FALSE(Value.BeepOnError());
    EXPECT_FALSE(Value.ReadOnly());
    EXPECT_TRUE(Value.ValidateOnEnter());
    EXPECT_EQ(Value.Buttons()->Count(), Kept ? 1 : 0);
    EXPECT_EQ(Value.ValuesProvider(), Kept ? nullptr : &Provider);
    EXPECT_FALSE(Value.OnButtonClick().Assigned());
    EXPECT_FALSE(Value.OnChange().Assigned());
    EXPECT_FALSE(Value.OnEditValueChanged().Assigned());
    EXPECT_FALSE(Value.OnValidate().Assigned());
    // The item keeps its own.
    EXPECT_TRUE(Item.OnValidate().Assigned());
  }
}

// Properties classes: two kinds of one family, a descendant of the first,
// and a kind of another family.
class TFamilyProperties : public TObject {
  GW_CLASS(TFamilyProperties, TObject)
};
class TFirstKindProperties : public TFamilyProperties {
  GW_CLASS(TFirstKindProperties, TFamilyProperties)
};
class TSecondKindProperties : public TFamilyProperties {
  GW_CLASS(TSecondKindProperties, TFamilyProperties)
};
class TFirstKindChildProperties : public TFirstKindProperties {
  GW_CLASS(TFirstKindChildProperties, TFirstKindProperties)
};
class TOtherFamilyProperties : public TObject {
  GW_CLASS(TOtherFamilyProperties, TObject)
};
class TStrangerProperties : public TOtherFamilyProperties {
  GW_CLASS(TStrangerProperties, TOtherFamilyProperties)
};
GW_DEFINE_CLASS(TFamilyProperties) {}
GW_DEFINE_CLASS(TFirstKindProperties) {}
GW_DEFINE_CLASS(TSecondKindProperties) {}
GW_DEFINE_CLASS(TFirstKindChildProperties) {}
GW_DEFINE_CLASS(TOtherFamilyProperties) {}
GW_DEFINE_CLASS(TStrangerProperties) {}

class TFirstHelper : public TgwCustomFilterEditHelper {
  GW_CLASS(TFirstHelper, TgwCustomFilterEditHelper)
};
class TChildHelper : public TgwCustomFilterEditHelper {
  GW_CLASS(TChildHelper, TgwCustomFilterEditHelper)
};
GW_DEFINE_CLASS(TFirstHelper) {}
GW_DEFINE_CLASS(TChildHelper) {}

TEST(FilterEditsController, HelpersAreFoundThroughTheParentClass) {
  const TgwFilterEditHelperClass First = gwFilterEditHelper<TFirstHelper>();
  const TgwFilterEditHelperClass Child = gwFilterEditHelper<TChildHelper>();
  gwFilterEditsControllerInstance()->RegisterPair(TFirstKindProperties::StaticClass(), First);
  struct {
    TClass Properties;
    TgwFilterEditHelperClass Expected;
  } const Before[] = {
      {TFirstKindProperties::StaticClass(), First},
      {TSecondKindProperties::StaticClass(), First}, // a sibling
      {TFirstKindChildProperties::StaticClass(), First},
      {TFamilyProperties::StaticClass(), nullptr},
      {TStrangerProperties::StaticClass(), nullptr},
      {nullptr, nullptr},
  };
  for (const auto& C : Before)
    EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(C.Properties), C.Expected)
        << (C.Properties ? C.Properties->ClassName() : String("nil"));

  // A descendant kind's own helper (keyed on its parent, the first kind)
  // wins over the family's for that kind alone.
  gwFilterEditsControllerInstance()->RegisterPair(TFirstKindChildProperties::StaticClass(), Child);
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TFirstKindChildProperties::StaticClass()),
            Child);
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TSecondKindProperties::StaticClass()),
            First);

  gwFilterEditsControllerInstance()->UnregisterPair(TFirstKindChildProperties::StaticClass(),
                                                    Child);
  EXPECT_TRUE(gwFilterEditsControllerExists());
  gwFilterEditsControllerInstance()->UnregisterPair(TFirstKindProperties::StaticClass(), First);
  EXPECT_FALSE(gwFilterEditsControllerExists());

  // Made again on the next use, empty.
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TSecondKindProperties::StaticClass()),
            nullptr);
  gwFilterEditsControllerInstance()->RegisterPair(TSecondKindProperties::StaticClass(), Child);
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TFirstKindProperties::StaticClass()),
            Child);
  gwFilterEditsControllerInstance()->UnregisterPair(TSecondKindProperties::StaticClass(), Child);
  EXPECT_FALSE(gwFilterEditsControllerExists());
}

} // namespace
