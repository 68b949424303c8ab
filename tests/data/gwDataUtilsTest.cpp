#include "data/gwDataUtils.h"

#include <gtest/gtest.h>

#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Variants.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

using DataUtils = NeutralLocaleTest;

class TNumberItem : public TCollectionItem {
  GW_CLASS(TNumberItem, TCollectionItem)

public:
  using TCollectionItem::TCollectionItem;
  void Assign(TPersistent* Source) override {
    Number = static_cast<TNumberItem*>(Source)->Number;
    ++Assigned;
  }
  Integer Number = 0;
  Integer Assigned = 0;
};

} // namespace

GW_DEFINE_CLASS(TNumberItem) {}

TEST_F(DataUtils, CurrencyFormatString) {
  struct Case {
    const char* Symbol;
    Byte Decimals;
    Byte Format;
    const char* Expected;
    const char* Formatted; // 1234.5 through FormatFloat
  };
  const Case Cases[] = {
      {"$", 2, 0, "'$',0.00", "$1,234.50"},
      {"р.", 2, 3, ",0.00 'р.'", "1,234.50 р."},
      {"€", 0, 2, "'€' ,0.", "€ 1,235"},
      {"kr", 1, 1, ",0.0'kr'", "1,234.5kr"},
      {"", 2, 0, ",0.00", "1,234.50"},
      // Format characters in a symbol stay text.
      {"0#E+;", 2, 0, "'0#E+;',0.00", "0#E+;1,234.50"},
      {"it's", 2, 1, ",0.00'it'\"'\"'s'", "1,234.50it's"},
  };
  for (const Case& C : Cases) {
    FormatSettings.CurrencyString = C.Symbol;
    FormatSettings.CurrencyDecimals = C.Decimals;
    FormatSettings.CurrencyFormat = C.Format;
    EXPECT_EQ(gwCurrencyFormatString(), C.Expected) << C.Symbol;
    EXPECT_EQ(FormatFloat(gwCurrencyFormatString(), 1234.5), C.Formatted) << C.Symbol;
  }
}

TEST_F(DataUtils, WeekStarts) {
  struct Case {
    Integer LocaleFirstDay; // 0 Monday .. 6 Sunday
    Integer FirstWeekday;
    TDateTime Date;
    TDateTime WeekStart;
  };
  const TDateTime Sunday = EncodeDate(2013, 3, 17);
  const Case Cases[] = {
      {0, 1, Sunday, Sunday - 6},
      {0, 1, Sunday - 4 + 0.75, Sunday - 6}, // a Wednesday afternoon
      {0, 1, Sunday - 6, Sunday - 6},
      {6, 0, Sunday, Sunday},
      {6, 0, Sunday - 1, Sunday - 7},
      {5, 6, Sunday, Sunday - 1}, // Saturday first
      {9, 1, Sunday, Sunday - 6}, // unreadable: Monday
  };
  for (const Case& C : Cases) {
    LocaleInfo.FirstDayOfWeek = C.LocaleFirstDay;
    EXPECT_EQ(gwFirstWeekday(), C.FirstWeekday) << C.LocaleFirstDay;
    EXPECT_EQ(gwWeekStartDate(C.Date), C.WeekStart) << C.LocaleFirstDay << " " << C.Date;
  }
  EXPECT_EQ(gwDatePart(-1.25), -1);
  EXPECT_EQ(gwTimePart(2.75), 0.75);
}

TEST_F(DataUtils, TheLibrarysFirstWeekdayOverridesTheLocalesUntilUnset) {
  const TDateTime Sunday = EncodeDate(2013, 3, 17);
  LocaleInfo.FirstDayOfWeek = 0; // Monday
  EXPECT_EQ(gwFirstWeekdayOverride(), gwFirstWeekdayNotSet);
  gwSetFirstWeekdayOverride(3); // Wednesday
  EXPECT_EQ(gwFirstWeekday(), 3);
  EXPECT_EQ(gwWeekStartDate(Sunday), Sunday - 4);
  gwSetFirstWeekdayOverride(gwFirstWeekdayNotSet);
  EXPECT_EQ(gwFirstWeekday(), 1);
  EXPECT_EQ(gwWeekStartDate(Sunday), Sunday - 6);
}

TEST_F(DataUtils, SameTextOrPrefix) {
  struct Case {
    const char* Text;
    const char* Pattern;
    bool Prefix;
    bool Expected;
  };
  const Case Cases[] = {
      {"Hello", "HE", true, true},   {"Hello", "HE", false, false},   {"", "", false, true},
      {"x", "", true, false},        {"hello", "HELLO", false, true}, {"He", "Hello", true, false},
      {"Привет", "пРИ", true, true},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(gwSameTextOrPrefix(C.Text, C.Pattern, C.Prefix), C.Expected)
        << C.Text << " " << C.Pattern;
}

TEST_F(DataUtils, CollectionAssignmentReusesItems) {
  TgwCollection Source(TNumberItem::StaticClass());
  TgwCollection Target(TNumberItem::StaticClass());
  for (Integer I = 0; I < 2; ++I)
    static_cast<TNumberItem*>(Source.Add())->Number = 10 + I;
  for (Integer I = 0; I < 5; ++I)
    Target.Add();
  TNumberItem* Kept = static_cast<TNumberItem*>(Target.Items(0));
  Target.Assign(&Source);
  ASSERT_EQ(Target.Count(), 2);
  EXPECT_EQ(Target.Items(0), Kept);
  EXPECT_EQ(static_cast<TNumberItem*>(Target.Items(1))->Number, 11);
  EXPECT_EQ(Kept->Assigned, 1);

  TgwCollection Empty(TNumberItem::StaticClass());
  Empty.Assign(&Source); // grows
  EXPECT_EQ(Empty.Count(), 2);
  TComponent Stranger(nullptr);
  EXPECT_THROW(Target.Assign(&Stranger), EConvertError);
  EXPECT_EQ(Target.Count(), 2);
}

TEST_F(DataUtils, DataBindingBase) {
  TComponent Owner(nullptr);
  TComponent Data(nullptr);
  TgwCustomDataBinding Binding(&Owner, &Data);
  struct TCounter {
    void Count() { ++Calls; }
    Integer Calls = 0;
  } StateChanges;
  Binding.SetOnStateChange(TgwDataBindingNotify(&StateChanges, &TCounter::Count));
  EXPECT_TRUE(Binding.CanEdit());
  Binding.ApplyReadOnly(true);
  Binding.ApplyReadOnly(true);
  EXPECT_EQ(StateChanges.Calls, 1);
  EXPECT_FALSE(Binding.TryBeginEdit());
  EXPECT_TRUE(Binding.IsControlReadOnly());
  EXPECT_EQ(Binding.GetOwner(), &Owner);
  EXPECT_EQ(Binding.DataComponent(), &Data);
  EXPECT_TRUE(VarIsNull(Binding.ReadStoredValue(TgwEditValueSource::Value, false)));
  Binding.SignalValueChange(); // unassigned: nothing
  Binding.SetHostControl(&Owner);
  EXPECT_EQ(Binding.HostControl(), &Owner);
}
