#pragma once
// Locale facts and format settings. One locale object fills the global
// FormatSettings from the process locale at start-up; tests set it; every
// change is announced to the listeners.

#include <array>
#include <functional>

#include "platform/rtl/Types.h"

struct TFormatSettings {
  Byte CurrencyFormat = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  Byte NegCurrFormat = 0;  // the platform's sixteen negative currency formats
  // One character, but it may take several bytes (a no-break space in many
  // locales), hence a string; the other separators are ASCII everywhere.
  String ThousandSeparator = ",";
  char DecimalSeparator = '.';
  Byte CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  String CurrencyString = "$";
  String ShortDateFormat = "M/d/yyyy";
  String LongDateFormat = "dddd, MMMM d, yyyy";
  String TimeAMString = "AM";
  String TimePMString = "PM";
  String ShortTimeFormat = "h:mm AMPM";
  String LongTimeFormat = "h:mm:ss AMPM";
  std::array<String, 12> ShortMonthNames{};
  std::array<String, 12> LongMonthNames{};
  std::array<String, 7> ShortDayNames{}; // Sunday first, as the platform's
  std::array<String, 7> LongDayNames{};
  Word TwoDigitYearCenturyWindow = 50;
};

// The platform's locale facts beyond the format settings.
struct TLocaleInfo {
  Integer FirstDayOfWeek = 6; // 0 Monday ... 6 Sunday, as the platform's LOCALE_IFIRSTDAYOFWEEK
  Integer FirstWeekOfYear = 0;
  String LocaleName = "en_US";
};

extern TFormatSettings FormatSettings;
extern TLocaleInfo LocaleInfo;

// Settings of the neutral English locale: what tests start from.
TFormatSettings DefaultFormatSettings();
// Fills FormatSettings and LocaleInfo from the named (or process) locale
// and announces the change.
void LoadLocale(const String& LocaleName = String());
// The same without the announcement: for a hearer of a settings broadcast
// that may come before the one whose reload announces it.
void ReadLocale(const String& LocaleName = String());
// Announces that the settings changed (the platform's "settings changed").
void NotifyLocaleChanged();
using TLocaleListener = std::function<void()>;
Integer AddLocaleListener(TLocaleListener Listener);
void RemoveLocaleListener(Integer Id);
