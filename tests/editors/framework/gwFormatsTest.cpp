#include "editors/framework/gwFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "editors/framework/gwRegExpr.h"
#include "editors/framework/gwStandardMask.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class Formats : public NeutralLocaleTest {
protected:
  void TearDown() override {
    NeutralLocaleTest::TearDown();
    gwFreeFormatController();
  }

  // A fresh controller over the current settings.
  TgwFormatController* Rebuilt() {
    TgwFormatController* Controller = gwFormatControllerInstance();
    Controller->Rebuild();
    return Controller;
  }

  static String Tokens(const String& Format) {
    TgwDateTimeFormatInfo Info;
    gwTokenizeDateTimeFormat(Format, Info);
    String Result;
    for (const auto& Item : Info.Items)
      Result += std::to_string(Item.Kind) + ":" + Item.Text + " ";
    return Result;
  }

  static bool Accepts(const String& Mask, const String& Text) {
    TgwRegExpr Expr;
    Expr.Compile(Mask);
    return Expr.StepText(Text) == Text && Expr.IsAccepting();
  }
};

class TRecordingListener : public TInterfacedObject,
                           public IgwFormatControllerListener,
                           public IgwTimeChangeListener {
  GW_CLASS(TRecordingListener, TInterfacedObject)

public:
  void LocaleFormatsChanged() override {
    ++FormatCalls;
    if (Action) Action();
    if (!Failure.empty()) throw Exception(Failure);
  }
  void TimeChanged() override {
    ++TimeCalls;
    if (Action) Action();
  }
  Integer FormatCalls = 0;
  Integer TimeCalls = 0;
  String Failure;
  std::function<void()> Action;
};

class TFormatOnlyListener : public TInterfacedObject, public IgwFormatControllerListener {
  GW_CLASS(TFormatOnlyListener, TInterfacedObject)

public:
  void LocaleFormatsChanged() override { ++FormatCalls; }
  Integer FormatCalls = 0;
};

} // namespace

GW_DEFINE_CLASS(TRecordingListener) {
  Class.Implements<IgwFormatControllerListener>();
  Class.Implements<IgwTimeChangeListener>();
}
GW_DEFINE_CLASS(TFormatOnlyListener) {
  Class.Implements<IgwFormatControllerListener>();
}

TEST_F(Formats, TokenizesFormats) {
  struct Case {
    const char* Format;
    const char* Tokens;
  };
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.LongTimeFormat = "HH:mm:ss";
  const Case Cases[] = {
      {"dd.MM.yyyy", "3:DD 0:. 2:MM 0:. 1:YYYY "},
      {"M/d/yyyy", "2:M 9: 3:D 9: 1:YYYY "},
      {"h:mm:ss AM/PM", "4:12H 10: 5:NN 10: 6:SS 0:  8:AM/PM "},
      {"HH:mm:ss", "4:24HH 10: 5:NN 10: 6:SS "},
      {"hh:nn a/p", "4:12HH 10: 5:NN 0:  8:a/p "},
      {"h:mm ampm", "4:12H 10: 5:NN 0:  8:AMPM "},
      {"yy-yyyy", "1:YY 0:- "},         // only the first year counts
      {"dd MMMMM", "3:DD 0:  2:MMMM "}, // at most four M
      {"'at' hh 'o''clock'", "0:at  4:24HH 0: oclock "},
      {"AM/PM", ""},                          // no hour: AM/PM dropped
      {"ddddd", "3:DD 0:. 2:MM 0:. 1:YYYY "}, // the short date
      {"c", "3:DD 0:. 2:MM 0:. 1:YYYY 0:  4:24HH 10: 5:NN 10: 6:SS "},
      {"", "3:DD 0:. 2:MM 0:. 1:YYYY 0:  4:24HH 10: 5:NN 10: 6:SS "},
      {"aaaa, d", "3:DDDD 0:,  "},
      {"zzzz.s", "7:ZZZ 0:. 6:S "},
      {"gg yyyy", ""}, // an era: nothing
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Tokens(C.Format), C.Tokens) << C.Format;
}

TEST_F(Formats, MasksAndFormatsPerLocale) {
  struct Case {
    const char* ShortDate;
    const char* LongTime;
    char DateSeparator;
    const char* DateMask;
    const char* DateTimeMask;
    const char* EditFormat;
    const char* DisplayFormat;
  };
  const Case Cases[] = {
      {"dd.MM.yyyy", "HH:mm:ss", '.', "!99\\.99\\.9999;1; ", "!99\\.99\\.9999\\ 99:99:99;1; ",
       "dd.MM.yyyy", "dd'.'mm'.'yyyy"},
      {"M/d/yyyy", "h:mm:ss AM/PM", '/', "!99/99/9999;1; ", "!99/99/9999\\ 99:99:99\\ cc;1; ",
       "MM/dd/yyyy", "mm/dd/yyyy"},
      {"d-MMM-yy", "h:mm:ss AMPM", '-', "!99\\-lll\\-99;1; ", "!99\\-lll\\-99\\ 99:99:99\\ cc;1; ",
       "dd-MMM-yy", "dd'-'mmm'-'yy"},
      {"gg yyyy", "HH:mm", '/', "", "", "gg yyyy", ""},
  };
  for (const Case& C : Cases) {
    FormatSettings.ShortDateFormat = C.ShortDate;
    FormatSettings.LongTimeFormat = C.LongTime;
    FormatSettings.DateSeparator = C.DateSeparator;
    TgwFormatController* Controller = Rebuilt();
    EXPECT_EQ(Controller->StandardDateEditMask(), C.DateMask) << C.ShortDate;
    EXPECT_EQ(Controller->StandardDateTimeEditMask(), C.DateTimeMask) << C.ShortDate;
    EXPECT_EQ(Controller->DateEditFormat(), C.EditFormat) << C.ShortDate;
    EXPECT_EQ(Controller->MaskedDateDisplayFormat(), C.DisplayFormat) << C.ShortDate;
    if (C.DateMask[0]) {
      TgwStandardMask Mask; // every standard mask compiles
      EXPECT_NO_THROW(Mask.Compile(Controller->StandardDateTimeEditMask())) << C.ShortDate;
    } else {
      EXPECT_EQ(Controller->RegExprDateEditMask(), "");
    }
  }
}

TEST_F(Formats, RegularExpressionMasksAcceptDatesAndSmartWords) {
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.DateSeparator = '.';
  FormatSettings.LongTimeFormat = "h:mm:ss AM/PM";
  TgwFormatController* Controller = Rebuilt();
  const String& DateMask = Controller->RegExprDateEditMask();
  EXPECT_TRUE(DateMask.starts_with("(([012]?[1-9]|[123]0|31)'.'((0?[1-9]|1[012])|('Jan'|'Feb'|"))
      << DateMask;
  EXPECT_TRUE(DateMask.ends_with("|'bom'|'eom')((\\+|-)\\d(\\d(\\d\\d?)?)?)?")) << DateMask;
  for (const char* Text : {"12.03.2013", "1.Mar.2013", "today+3", "eom-1234"})
    EXPECT_TRUE(Accepts(DateMask, Text)) << Text;
  for (const char* Text : {"32.03.2013", "now", "today+12345"})
    EXPECT_FALSE(Accepts(DateMask, Text)) << Text;
  const String& DateTimeMask = Controller->RegExprDateTimeEditMask();
  EXPECT_NE(DateTimeMask.find("(0?[1-9]|1[012])"), String::npos); // the 12-hour hour
  for (const char* Text : {"12.03.2013 1:05:00 PM", "12.03.2013 1:05:00 ", "now"})
    EXPECT_TRUE(Accepts(DateTimeMask, Text)) << Text;
  EXPECT_FALSE(Accepts(DateTimeMask, "12.03.2013 13:05:00 PM"));

  FormatSettings.LongTimeFormat = "HH:mm:ss";
  EXPECT_TRUE(Accepts(Rebuilt()->RegExprDateTimeEditMask(), "12.03.2013 23:05:00"));
}

TEST_F(Formats, NamesWithApostrophesStayLiteralInMasks) {
  // A quote inside a month name or an AM/PM string used to end the quoted
  // run early and break the expression.
  FormatSettings.ShortDateFormat = "d MMM yyyy";
  FormatSettings.DateSeparator = '/';
  FormatSettings.ShortMonthNames[2] = "M'r";
  FormatSettings.LongTimeFormat = "h:mm ampm";
  FormatSettings.TimeAMString = "a'm";
  TgwFormatController* Controller = Rebuilt();
  EXPECT_TRUE(Accepts(Controller->RegExprDateEditMask(), "5 M'r 2013"));
  EXPECT_TRUE(Accepts(Controller->RegExprDateTimeEditMask(), "5 M'r 2013 9:15 a'm"));
  // A literal with an apostrophe in a display format.
  FormatSettings.ShortDateFormat = "dd\"o'\"MM";
  EXPECT_EQ(FormatDateTime(Rebuilt()->MaskedDateDisplayFormat(), 41345), "12o'03");
}

TEST_F(Formats, CurrencyFormatsFormatAsTheLocaleSays) {
  struct Case {
    const char* Symbol;
    Byte Decimals;
    Byte Positive;
    Byte Negative;
    const char* Thousands;
    char Decimal;
    const char* PositiveText;
    const char* NegativeText;
  };
  const Case Cases[] = {
      {"$", 2, 0, 1, ",", '.', "$1,234.50", "-$1,234.50"},
      {"$", 2, 0, 0, ",", '.', "$1,234.50", "($1,234.50)"},
      {"р.", 2, 1, 5, "\u00A0", ',', "1\u00A0234,50р.", "-1\u00A0234,50р."},
      {"р.", 2, 3, 8, "\u00A0", ',', "1\u00A0234,50 р.", "-1\u00A0234,50 р."},
      {"€", 0, 2, 9, ".", ',', "€ 1.235", "-€ 1.235"},
      {"0#E;\"'", 1, 1, 15, ",", '.', "1,234.50#E;\"'", "(1,234.5 0#E;\"')"},
      {"", 2, 0, 1, ",", '.', "1,234.50", "-1,234.50"},
  };
  for (const Case& C : Cases) {
    FormatSettings.CurrencyString = C.Symbol;
    FormatSettings.CurrencyDecimals = C.Decimals;
    FormatSettings.CurrencyFormat = C.Positive;
    FormatSettings.NegCurrFormat = C.Negative;
    FormatSettings.ThousandSeparator = C.Thousands;
    FormatSettings.DecimalSeparator = C.Decimal;
    const String& Format = Rebuilt()->CurrencyFormat();
    EXPECT_EQ(FormatFloat(Format, 1234.5), C.PositiveText) << C.Symbol << " " << Format;
    EXPECT_EQ(FormatFloat(Format, -1234.5), C.NegativeText) << C.Symbol << " " << Format;
  }
}

TEST_F(Formats, NegativeCurrencyPatterns) {
  FormatSettings.CurrencyString = "$";
  FormatSettings.CurrencyDecimals = 0;
  const char* Expected[16] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                              "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  for (Byte Format = 0; Format < 16; ++Format) {
    FormatSettings.NegCurrFormat = Format;
    EXPECT_EQ(FormatFloat(Rebuilt()->CurrencyFormat(), -1), Expected[Format]) << int(Format);
  }
}

TEST_F(Formats, TokenWidthsAndPositions) {
  FormatSettings.ShortDateFormat = "dd.MMM.yy";
  FormatSettings.LongTimeFormat = "hh:mm ampm";
  FormatSettings.TimeAMString = "вечер";
  FormatSettings.TimePMString = "PM";
  TgwFormatController* Controller = Rebuilt();
  const TgwDateTimeFormatInfo& Info = Controller->DateTimeFormatInfo();
  // dd . MMM . yy blank hh : mm blank ampm
  EXPECT_EQ(Controller->MaskedTextLength(Info), 2 + 1 + 3 + 1 + 2 + 1 + 2 + 1 + 2 + 1 + 5);
  struct Case {
    Integer Pos;
    bool Found;
    Byte Kind;
    Integer Start;
    Integer Width;
  };
  const Case Cases[] = {{0, false, 0, 0, 0},
                        {1, true, dtfkDay, 1, 2},
                        {3, true, dtfkLiteral, 3, 1},
                        {4, true, dtfkMonth, 4, 3},
                        {6, true, dtfkMonth, 4, 3},
                        {12, true, dtfkHour, 11, 2},
                        {16, true, dtfkLiteral, 16, 1},
                        {21, true, dtfkAmPm, 17, 5},
                        {22, false, 0, 0, 0}};
  for (const Case& C : Cases) {
    TgwDateTimeFormatItemPosition Found;
    ASSERT_EQ(Controller->ItemAtPosition(Info, C.Pos, Found), C.Found) << C.Pos;
    if (!C.Found) continue;
    EXPECT_EQ(Found.Kind, C.Kind) << C.Pos;
    EXPECT_EQ(Found.Start, C.Start) << C.Pos;
    EXPECT_EQ(Found.Width, C.Width) << C.Pos;
  }
  TgwDateTimeFormatItemPosition Found;
  ASSERT_TRUE(Controller->ItemAtPosition(Info, 18, Found));
  EXPECT_EQ(Found.AmPmStyle, 2);
}

// The application on a headless screen, and the process locale a settings
// broadcast reloads.
class FormatBroadcasts : public Formats {
protected:
  void SetUp() override {
    Formats::SetUp();
    const char* Saved = std::getenv("LC_ALL");
    FSavedLocale = Saved ? std::optional<String>(Saved) : std::nullopt;
    InitControls();
  }
  void TearDown() override {
    DoneControls();
    if (FSavedLocale)
      setenv("LC_ALL", FSavedLocale->c_str(), 1);
    else
      unsetenv("LC_ALL");
    Formats::TearDown();
  }
  // What a user's change of the regional settings looks like to the program.
  static void ChangeRegionalSettings(const char* Locale) {
    setenv("LC_ALL", Locale, 1);
    BroadcastSettingChange(0, "intl");
  }

private:
  Headless::TScreen FScreen;
  std::optional<String> FSavedLocale;
};

TEST_F(FormatBroadcasts, ARegionalChangeReloadsRebuildsAndIsHeardOnceByEachListener) {
  TInterfacePtr<TRecordingListener> Listener(new TRecordingListener);
  TInterfacePtr<TFormatOnlyListener> Other(new TFormatOnlyListener);
  Integer LocaleCalls = 0;
  const Integer LocaleHook = AddLocaleListener([&] { ++LocaleCalls; });
  TgwFormatController* Controller = Rebuilt();
  Controller->AddFormatListener(Listener.Get());
  Controller->AddFormatListener(Listener.Get()); // once only
  Controller->AddFormatListener(Other.Get());
  ASSERT_TRUE(IsWindow(Controller->NotificationWindow()));

  ChangeRegionalSettings("ru_RU.UTF-8");
  EXPECT_EQ(Listener->FormatCalls, 1);
  EXPECT_EQ(Other->FormatCalls, 1);
  EXPECT_EQ(LocaleCalls, 1); // the application's reload announces it, once
  EXPECT_EQ(Controller->StandardDateEditMask(), "!99\\.99\\.9999;1; ");

  // Another section, or a non-zero action, is not the regional settings.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  BroadcastSettingChange(0, "windows");
  BroadcastSettingChange(1, "intl");
  EXPECT_EQ(Listener->FormatCalls, 1);
  EXPECT_EQ(Controller->StandardDateEditMask(), "!99\\.99\\.9999;1; ");

  // An application that keeps its settings keeps the formats too.
  Application->SetUpdateFormatSettings(false);
  BroadcastSettingChange(0, "intl");
  EXPECT_EQ(Listener->FormatCalls, 1);
  Application->SetUpdateFormatSettings(true);

  // The window goes with the last listener; nobody hears the next change.
  Controller->RemoveFormatListener(Listener.Get());
  EXPECT_TRUE(IsWindow(Controller->NotificationWindow()));
  Controller->RemoveFormatListener(Other.Get());
  EXPECT_EQ(Controller->NotificationWindow(), nullptr);
  ChangeRegionalSettings("ru_RU.UTF-8");
  EXPECT_EQ(Listener->FormatCalls, 1);
  EXPECT_EQ(Other->FormatCalls, 1);
  RemoveLocaleListener(LocaleHook);
}

TEST_F(FormatBroadcasts, TimeChangesReachTimeListenersOnly) {
  TInterfacePtr<TRecordingListener> Both(new TRecordingListener);
  TInterfacePtr<TFormatOnlyListener> FormatOnly(new TFormatOnlyListener);
  TgwFormatController* Controller = Rebuilt();
  Controller->AddFormatListener(FormatOnly.Get());
  Controller->AddFormatListener(Both.Get());
  BroadcastTimeChange();
  EXPECT_EQ(Both->TimeCalls, 1);
  EXPECT_EQ(Both->RefCount(), 1); // the query's reference was given back
  EXPECT_EQ(FormatOnly->FormatCalls, 0);
  EXPECT_EQ(Both->FormatCalls, 0);
  Controller->RemoveFormatListener(FormatOnly.Get());
  Controller->RemoveFormatListener(Both.Get());
}

// Both walks skip a listener that an earlier one removed and freed.
TEST_F(FormatBroadcasts, AListenerFreedByAnotherIsNotTold) {
  TgwFormatController* Controller = Rebuilt();
  TInterfacePtr<TRecordingListener> First(new TRecordingListener), Last(new TRecordingListener);
  TInterfacePtr<TRecordingListener> Victim;
  Integer VictimCalls = 0;
  auto Enlist = [&](TRecordingListener* Listener) { Controller->AddFormatListener(Listener); };
  auto NewVictim = [&] {
    Victim = new TRecordingListener;
    Victim->Action = [&] { ++VictimCalls; };
    Enlist(Victim.Get());
  };
  First->Action = [&] {
    if (!Victim) return;
    Controller->RemoveFormatListener(Victim.Get());
    Victim = nullptr;
  };
  Enlist(First.Get());
  NewVictim();
  Enlist(Last.Get());
  ChangeRegionalSettings("ru_RU.UTF-8");
  EXPECT_FALSE(Victim);
  EXPECT_EQ(Last->FormatCalls, 1);
  NewVictim(); // now after the last one
  BroadcastTimeChange();
  EXPECT_FALSE(Victim);
  EXPECT_EQ(Last->TimeCalls, 1);
  EXPECT_EQ(VictimCalls, 0);
  Controller->RemoveFormatListener(First.Get());
  Controller->RemoveFormatListener(Last.Get());
}

TEST_F(FormatBroadcasts, AFailingListenerGoesToTheApplicationsHandler) {
  TInterfacePtr<TRecordingListener> Failing(new TRecordingListener);
  Failing->Failure = "no formats today";
  TgwFormatController* Controller = Rebuilt();
  Controller->AddFormatListener(Failing.Get());
  Application->ClearReportedExceptions();
  ChangeRegionalSettings("en_US.UTF-8");
  EXPECT_EQ(Failing->FormatCalls, 1);
  ASSERT_EQ(Application->ReportedExceptions().size(), 1u);
  EXPECT_EQ(Application->ReportedExceptions()[0], "no formats today");
  Controller->RemoveFormatListener(Failing.Get());
}

TEST_F(Formats, TheUnitFreesTheController) {
  TgwFormatController* First = gwFormatControllerInstance();
  EXPECT_EQ(gwFormatControllerInstance(), First);
  const TUnit Unit = gwFormatsUnit();
  Unit.Initialization();
  Unit.Finalization();
  FormatSettings.ShortDateFormat = "yyyy-MM-dd";
  EXPECT_EQ(gwFormatControllerInstance()->StandardDateEditMask(), "!9999\\-99\\-99;1; ");
}

TEST_F(Formats, FirstWeekdayFollowsTheLocale) {
  LocaleInfo.FirstDayOfWeek = 0; // Monday
  EXPECT_EQ(Rebuilt()->FirstWeekday(), 1);
  LocaleInfo.FirstDayOfWeek = 6; // Sunday
  EXPECT_EQ(Rebuilt()->FirstWeekday(), 0);
}
