#include "platform/rtl/Locale.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Listeners.h"

TFormatSettings FormatSettings = DefaultFormatSettings();
TLocaleInfo LocaleInfo;

TFormatSettings DefaultFormatSettings() {
  TFormatSettings Result;
  Result.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  Result.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
  Result.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  Result.LongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                         "Thursday", "Friday", "Saturday"};
  return Result;
}

namespace {

String ToUtf8(const icu::UnicodeString& Text) {
  String Result;
  Text.toUTF8String(Result);
  return Result;
}

// The no-break spaces ICU puts between fields read as plain spaces here.
bool IsSpace(UChar C) {
  return C == u' ' || C == 0x00A0 || C == 0x202F;
}

// The one-byte character a separator needs, or Fallback when ICU gives a
// longer one.
char SingleByte(const icu::UnicodeString& Text, char Fallback) {
  const String Bytes = ToUtf8(Text);
  return Bytes.size() == 1 ? Bytes[0] : Fallback;
}

// Translates an ICU date/time pattern into the platform's specifiers. Fields
// the platform lacks (era, zone, week...) are dropped.
String ConvertPattern(const icu::UnicodeString& Pattern) {
  String Result;
  bool SeenHour = false;
  const int32_t Length = Pattern.length();
  for (int32_t I = 0; I < Length;) {
    const UChar C = Pattern.charAt(I);
    if (C == u'\'') {
      const int32_t Close = Pattern.indexOf(u'\'', I + 1);
      if (Close == I + 1) { // '' is a quote character
        Result += "\"'\"";
        I += 2;
        continue;
      }
      const int32_t End = Close < 0 ? Length : Close;
      Result += "'" + ToUtf8(Pattern.tempSubStringBetween(I + 1, End)) + "'";
      I = End + 1;
      continue;
    }
    if (!((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'))) {
      if (IsSpace(C))
        Result += ' ';
      else
        Result += ToUtf8(icu::UnicodeString(C));
      ++I;
      continue;
    }
    int32_t Count = 1;
    while (I + Count < Length && Pattern.charAt(I + Count) == C)
      ++Count;
    I += Count;
    switch (C) {
    case u'y':
    case u'Y':
    case u'u':
      Result += "yyyy";
      break;
    case u'M':
    case u'L':
      Result += String(std::min(Count, 4), 'M');
      break;
    case u'd':
      Result += Count == 1 ? "d" : "dd";
      break;
    case u'E':
    case u'c':
    case u'e':
      Result += Count == 4 ? "dddd" : "ddd";
      break;
    case u'h':
    case u'H':
    case u'k':
    case u'K':
      Result += Count == 1 ? "h" : "hh";
      SeenHour = true;
      break;
    case u'm': // minutes read as "m" only right after an hour
      Result += SeenHour ? (Count == 1 ? "m" : "mm") : (Count == 1 ? "n" : "nn");
      break;
    case u's':
      Result += Count == 1 ? "s" : "ss";
      break;
    case u'S':
      Result += Count == 1 ? "z" : "zzz";
      break;
    case u'a':
    case u'b':
    case u'B':
      Result += "AMPM";
      break;
    default:
      break;
    }
  }
  // Dropped fields leave their spaces behind.
  String Tidy;
  for (char C : Result)
    if (C != ' ' || (!Tidy.empty() && Tidy.back() != ' ')) Tidy += C;
  while (!Tidy.empty() && (Tidy.back() == ' ' || Tidy.back() == ','))
    Tidy.pop_back();
  return Tidy;
}

// The first separator between the fields of a pattern.
char PatternSeparator(const icu::UnicodeString& Pattern, char Fallback) {
  bool InQuote = false;
  for (int32_t I = 0; I < Pattern.length(); ++I) {
    const UChar C = Pattern.charAt(I);
    if (C == u'\'') InQuote = !InQuote;
    if (InQuote || C == u'\'' || IsSpace(C) || (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'))
      continue;
    return C < 0x80 ? static_cast<char>(C) : Fallback;
  }
  return Fallback;
}

String DatePattern(icu::DateFormat::EStyle DateStyle, icu::DateFormat::EStyle TimeStyle,
                   const icu::Locale& Locale, icu::UnicodeString& Raw) {
  std::unique_ptr<icu::DateFormat> Format(
      icu::DateFormat::createDateTimeInstance(DateStyle, TimeStyle, Locale));
  auto* Simple = dynamic_cast<icu::SimpleDateFormat*>(Format.get());
  if (!Simple) return String();
  Simple->toPattern(Raw);
  return ConvertPattern(Raw);
}

// The platform's sixteen negative currency layouts, "$" for the symbol.
constexpr const char* NegativeCurrencyLayouts[16] = {
    "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

// Reduces a currency pattern to "$", "1", spaces, signs and parentheses.
String CurrencyLayout(const icu::UnicodeString& Pattern) {
  String Layout;
  bool InNumber = false;
  for (int32_t I = 0; I < Pattern.length(); ++I) {
    const UChar C = Pattern.charAt(I);
    const bool NumberChar = C == u'#' || C == u'0' || C == u',' || C == u'.';
    if (NumberChar) {
      if (!InNumber) Layout += '1';
      InNumber = true;
      continue;
    }
    InNumber = false;
    if (C == 0x00A4)
      Layout += '$';
    else if (IsSpace(C))
      Layout += ' ';
    else if (C == u'-' || C == u'(' || C == u')')
      Layout += static_cast<char>(C);
  }
  return Layout;
}

void LoadCurrency(const icu::Locale& Locale, TFormatSettings& Settings) {
  UErrorCode Status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> Format(
      icu::NumberFormat::createCurrencyInstance(Locale, Status));
  auto* Decimal = dynamic_cast<icu::DecimalFormat*>(Format.get());
  if (U_FAILURE(Status) || !Decimal) return;
  icu::UnicodeString Pattern;
  Decimal->toPattern(Pattern);
  const int32_t Split = Pattern.indexOf(u';');
  const icu::UnicodeString Positive = Split < 0 ? Pattern : Pattern.tempSubString(0, Split);
  const String PositiveLayout = CurrencyLayout(Positive);
  const bool SymbolFirst = PositiveLayout.find('$') < PositiveLayout.find('1');
  const bool Spaced = PositiveLayout.find(' ') != String::npos;
  Settings.CurrencyFormat = static_cast<Byte>((SymbolFirst ? 0 : 1) + (Spaced ? 2 : 0));
  const String NegativeLayout =
      Split < 0 ? "-" + PositiveLayout : CurrencyLayout(Pattern.tempSubString(Split + 1));
  for (Byte I = 0; I < 16; ++I)
    if (NegativeLayout == NegativeCurrencyLayouts[I]) Settings.NegCurrFormat = I;
  Settings.CurrencyDecimals = static_cast<Byte>(Decimal->getMaximumFractionDigits());
}

template <std::size_t N>
void LoadNames(const icu::UnicodeString* Names, int32_t Count, int32_t First,
               std::array<String, N>& Target) {
  for (std::size_t I = 0; I < N && First + static_cast<int32_t>(I) < Count; ++I)
    Target[I] = ToUtf8(Names[First + I]);
}

void LoadNamesAndMarkers(const icu::Locale& Locale, TFormatSettings& Settings) {
  UErrorCode Status = U_ZERO_ERROR;
  icu::DateFormatSymbols Symbols(Locale, Status);
  if (U_FAILURE(Status)) return;
  using Symbol = icu::DateFormatSymbols;
  int32_t Count = 0;
  const icu::UnicodeString* Names = Symbols.getMonths(Count, Symbol::STANDALONE, Symbol::WIDE);
  LoadNames(Names, Count, 0, Settings.LongMonthNames);
  Names = Symbols.getMonths(Count, Symbol::STANDALONE, Symbol::ABBREVIATED);
  LoadNames(Names, Count, 0, Settings.ShortMonthNames);
  // Weekday arrays start at index 1 (Sunday).
  Names = Symbols.getWeekdays(Count, Symbol::STANDALONE, Symbol::WIDE);
  LoadNames(Names, Count, 1, Settings.LongDayNames);
  Names = Symbols.getWeekdays(Count, Symbol::STANDALONE, Symbol::ABBREVIATED);
  LoadNames(Names, Count, 1, Settings.ShortDayNames);
  Names = Symbols.getAmPmStrings(Count);
  if (Count >= 2) {
    Settings.TimeAMString = ToUtf8(Names[0]);
    Settings.TimePMString = ToUtf8(Names[1]);
  }
}

void LoadSeparators(const icu::Locale& Locale, TFormatSettings& Settings) {
  UErrorCode Status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols Symbols(Locale, Status);
  if (U_FAILURE(Status)) return;
  Settings.DecimalSeparator =
      SingleByte(Symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol), '.');
  Settings.ThousandSeparator =
      ToUtf8(Symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  Settings.CurrencyString = ToUtf8(Symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  // Lists use ';' wherever the comma is the decimal separator.
  Settings.ListSeparator = Settings.DecimalSeparator == ',' ? ';' : ',';
}

void LoadDateTimeFormats(const icu::Locale& Locale, TFormatSettings& Settings) {
  using Style = icu::DateFormat;
  icu::UnicodeString ShortDate, LongDate, ShortTime, LongTime;
  const String ShortDateFormat = DatePattern(Style::kShort, Style::kNone, Locale, ShortDate);
  const String LongDateFormat = DatePattern(Style::kFull, Style::kNone, Locale, LongDate);
  const String ShortTimeFormat = DatePattern(Style::kNone, Style::kShort, Locale, ShortTime);
  const String LongTimeFormat = DatePattern(Style::kNone, Style::kMedium, Locale, LongTime);
  if (!ShortDateFormat.empty()) Settings.ShortDateFormat = ShortDateFormat;
  if (!LongDateFormat.empty()) Settings.LongDateFormat = LongDateFormat;
  if (!ShortTimeFormat.empty()) Settings.ShortTimeFormat = ShortTimeFormat;
  if (!LongTimeFormat.empty()) Settings.LongTimeFormat = LongTimeFormat;
  Settings.DateSeparator = PatternSeparator(ShortDate, '/');
  Settings.TimeSeparator = PatternSeparator(ShortTime, ':');
}

TLocaleInfo LoadLocaleInfo(const icu::Locale& Locale, const String& Name) {
  TLocaleInfo Info;
  Info.LocaleName = Name;
  UErrorCode Status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> Calendar(icu::Calendar::createInstance(Locale, Status));
  if (U_FAILURE(Status)) return Info;
  // ICU counts Sunday = 1 .. Saturday = 7; the platform Monday = 0 .. Sunday = 6.
  Info.FirstDayOfWeek = (Calendar->getFirstDayOfWeek(Status) + 5) % 7;
  switch (Calendar->getMinimalDaysInFirstWeek()) {
  case 7:
    Info.FirstWeekOfYear = 1;
    break; // the first full week
  case 4:
    Info.FirstWeekOfYear = 2;
    break; // the first week with four days
  default:
    Info.FirstWeekOfYear = 0;
    break; // the week of 1 January
  }
  return Info;
}

// "ru_RU.UTF-8@euro" -> "ru_RU"; the C locale reads as the neutral one.
String ProcessLocaleName() {
  for (const char* Variable : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"}) {
    const char* Value = std::getenv(Variable);
    if (Value && *Value) return Value;
  }
  return String();
}

String CleanLocaleName(const String& Name) {
  String Clean = Name.substr(0, Name.find_first_of(".@"));
  if (Clean.empty() || Clean == "C" || Clean == "POSIX") return "en_US";
  return Clean;
}

struct TListeners {
  std::map<Integer, TLocaleListener> Items;
  Integer NextId = 1;
};

TListeners& Listeners() {
  static TListeners Instance;
  return Instance;
}

} // namespace

void LoadLocale(const String& LocaleName) {
  ReadLocale(LocaleName);
  NotifyLocaleChanged();
}

void ReadLocale(const String& LocaleName) {
  const String Name = CleanLocaleName(LocaleName.empty() ? ProcessLocaleName() : LocaleName);
  const icu::Locale Locale(Name.c_str());
  TFormatSettings Settings = DefaultFormatSettings();
  if (!Locale.isBogus()) {
    LoadSeparators(Locale, Settings);
    LoadCurrency(Locale, Settings);
    LoadDateTimeFormats(Locale, Settings);
    LoadNamesAndMarkers(Locale, Settings);
  }
  FormatSettings = Settings;
  LocaleInfo = LoadLocaleInfo(Locale, Name);
}

void NotifyLocaleChanged() {
  // A listener may add or remove listeners.
  std::vector<Integer> Ids;
  for (const auto& Entry : Listeners().Items)
    Ids.push_back(Entry.first);
  ForEachStillListed(
      Ids, [](Integer Id) { return Listeners().Items.contains(Id); },
      [](Integer Id) {
        const TLocaleListener Listener = Listeners().Items.at(Id); // survives its own removal
        Listener();
      });
}

Integer AddLocaleListener(TLocaleListener Listener) {
  const Integer Id = Listeners().NextId++;
  Listeners().Items.emplace(Id, std::move(Listener));
  return Id;
}

void RemoveLocaleListener(Integer Id) {
  Listeners().Items.erase(Id);
}
