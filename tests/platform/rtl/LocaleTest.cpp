#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

// Restores the global settings, the locale facts and the environment.
class LocaleTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* Name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"}) {
      const char* Value = std::getenv(Name);
      FSavedEnv.emplace_back(Name, Value ? std::optional<String>(Value) : std::nullopt);
      unsetenv(Name);
    }
  }
  void TearDown() override {
    FSavedLocale.Restore();
    for (const auto& [Name, Value] : FSavedEnv) {
      if (Value)
        setenv(Name.c_str(), Value->c_str(), 1);
      else
        unsetenv(Name.c_str());
    }
  }

private:
  TSavedLocale FSavedLocale;
  std::vector<std::pair<String, std::optional<String>>> FSavedEnv;
};

TEST_F(LocaleTest, DefaultsAreNeutralEnglish) {
  const TFormatSettings S = DefaultFormatSettings();
  EXPECT_EQ(S.DecimalSeparator, '.');
  EXPECT_EQ(S.ThousandSeparator, ",");
  EXPECT_EQ(S.ShortDateFormat, "M/d/yyyy");
  EXPECT_EQ(S.LongMonthNames[8], "September");
  EXPECT_EQ(S.ShortMonthNames[11], "Dec");
  EXPECT_EQ(S.LongDayNames[0], "Sunday");
  EXPECT_EQ(S.ShortDayNames[6], "Sat");
}

TEST_F(LocaleTest, LoadsSeparatorsFormatsAndNames) {
  struct TExpected {
    const char* Name;
    char Decimal;
    const char* Thousand;
    char Date, List;
    const char* ShortDate;
    const char* LongDate;
    const char* LongTime;
    const char* March;
    const char* Sunday;
    const char* Currency;
    Byte CurrencyFormat, NegCurrFormat;
    Integer FirstDayOfWeek;
    Integer FirstWeekOfYear; // 0 the week of 1 January, 2 the first week of four days
  };
  const TExpected Cases[] = {
      {"en_US", '.', ",", '/', ',', "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm:ss AMPM", "March",
       "Sunday", "$", 0, 1, 6, 0},
      {"ru_RU", ',', "\u00A0", '.', ';', "dd.MM.yyyy", "dddd, d MMMM yyyy '\u0433'.", "hh:mm:ss",
       "\u043C\u0430\u0440\u0442",
       "\u0432\u043E\u0441\u043A\u0440\u0435\u0441\u0435\u043D\u044C\u0435", "\u20BD", 3, 8, 0, 2},
      {"de_DE", ',', ".", '.', ';', "dd.MM.yyyy", "dddd, d. MMMM yyyy", "hh:mm:ss", "M\u00E4rz",
       "Sonntag", "\u20AC", 3, 8, 0, 2},
  };
  for (const TExpected& E : Cases) {
    SCOPED_TRACE(E.Name);
    LoadLocale(E.Name);
    const TFormatSettings& S = FormatSettings;
    EXPECT_EQ(S.DecimalSeparator, E.Decimal);
    EXPECT_EQ(S.ThousandSeparator, E.Thousand);
    EXPECT_EQ(S.DateSeparator, E.Date);
    EXPECT_EQ(S.TimeSeparator, ':');
    EXPECT_EQ(S.ListSeparator, E.List);
    EXPECT_EQ(S.ShortDateFormat, E.ShortDate);
    EXPECT_EQ(S.LongDateFormat, E.LongDate);
    EXPECT_EQ(S.LongTimeFormat, E.LongTime);
    EXPECT_EQ(S.LongMonthNames[2], E.March);
    EXPECT_EQ(S.LongDayNames[0], E.Sunday);
    EXPECT_EQ(S.CurrencyString, E.Currency);
    EXPECT_EQ(S.CurrencyFormat, E.CurrencyFormat);
    EXPECT_EQ(S.NegCurrFormat, E.NegCurrFormat);
    EXPECT_EQ(S.CurrencyDecimals, 2);
    EXPECT_EQ(LocaleInfo.FirstDayOfWeek, E.FirstDayOfWeek);
    EXPECT_EQ(LocaleInfo.FirstWeekOfYear, E.FirstWeekOfYear);
    EXPECT_EQ(LocaleInfo.LocaleName, E.Name);
  }
}

TEST_F(LocaleTest, ProcessLocaleComesFromTheEnvironment) {
  setenv("LANG", "de_DE.UTF-8", 1);
  LoadLocale();
  EXPECT_EQ(LocaleInfo.LocaleName, "de_DE");
  EXPECT_EQ(FormatSettings.DecimalSeparator, ',');
  setenv("LC_ALL", "C", 1); // LC_ALL wins; C reads as neutral English
  LoadLocale();
  EXPECT_EQ(LocaleInfo.LocaleName, "en_US");
  EXPECT_EQ(FormatSettings.DecimalSeparator, '.');
  EXPECT_EQ(FormatSettings.ShortDateFormat, "M/d/yyyy");
}

TEST_F(LocaleTest, ListenersHearChangesAndMayRemoveEachOther) {
  std::vector<int> Heard;
  Integer Second = 0;
  const Integer First = AddLocaleListener([&] {
    Heard.push_back(1);
    RemoveLocaleListener(Second); // removed before its turn: not called
  });
  Second = AddLocaleListener([&] { Heard.push_back(2); });
  NotifyLocaleChanged();
  EXPECT_EQ(Heard, std::vector<int>{1});
  LoadLocale("en_US"); // loading announces too
  EXPECT_EQ(Heard, (std::vector<int>{1, 1}));
  RemoveLocaleListener(First);
  NotifyLocaleChanged();
  EXPECT_EQ(Heard.size(), 2u);
}

} // namespace
