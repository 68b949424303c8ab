#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

TFormatSettings UsSettings() {
  TFormatSettings S = DefaultFormatSettings();
  S.CurrencyFormat = 0;
  S.NegCurrFormat = 0;
  S.ThousandSeparator = ",";
  S.DecimalSeparator = '.';
  S.CurrencyDecimals = 2;
  S.DateSeparator = '/';
  S.TimeSeparator = ':';
  S.CurrencyString = "$";
  S.ShortDateFormat = "M/d/yyyy";
  S.LongDateFormat = "dddd, MMMM d, yyyy";
  S.TimeAMString = "AM";
  S.TimePMString = "PM";
  S.ShortTimeFormat = "h:mm AMPM";
  S.LongTimeFormat = "h:mm:ss AMPM";
  S.TwoDigitYearCenturyWindow = 50;
  return S;
}

// The oracle's Russian-like settings.
TFormatSettings RuSettings() {
  TFormatSettings S = UsSettings();
  S.CurrencyFormat = 3;
  S.NegCurrFormat = 8;
  S.ThousandSeparator = " ";
  S.DecimalSeparator = ',';
  S.DateSeparator = '.';
  S.CurrencyString = "р.";
  S.ShortDateFormat = "dd.MM.yyyy";
  S.LongDateFormat = "d MMMM yyyy \"г.\"";
  S.TimeAMString = "";
  S.TimePMString = "";
  S.ShortTimeFormat = "h:mm";
  S.LongTimeFormat = "h:mm:ss";
  S.LongMonthNames = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                      "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
  S.ShortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн",
                       "июл", "авг", "сен", "окт", "ноя", "дек"};
  S.LongDayNames = {"воскресенье", "понедельник", "вторник", "среда",
                    "четверг",     "пятница",     "суббота"};
  S.ShortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
  return S;
}

double HexToDouble(const String& Hex) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(Hex, nullptr, 16)));
}

String DoubleToHex(double Value) {
  return IntToHex(std::bit_cast<UInt64>(Value), 16);
}

TFloatFormat FloatFormatNamed(const String& Name) {
  static const std::map<String, TFloatFormat> Names{{"ffGeneral", ffGeneral},
                                                    {"ffExponent", ffExponent},
                                                    {"ffFixed", ffFixed},
                                                    {"ffNumber", ffNumber},
                                                    {"ffCurrency", ffCurrency}};
  return Names.at(Name);
}

std::vector<String> SplitFields(const String& Line, char Separator) {
  std::vector<String> Fields;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t End = Line.find(Separator, Start);
    Fields.push_back(Line.substr(Start, End - Start));
    if (End == String::npos) return Fields;
    Start = End + 1;
  }
}

// Runs one Format case whose arguments are coded as the oracle writes them.
String RunFormat(const String& Fmt, const String& Spec, const TFormatSettings& S) {
  std::vector<TVarRec> Args;
  std::vector<String> Strings; // kept alive for the call
  std::vector<String> Items = Spec.empty() ? std::vector<String>{} : SplitFields(Spec, '|');
  Strings.reserve(Items.size());
  for (const String& Item : Items) {
    const String V = Item.substr(2);
    switch (Item[0]) {
    case 'i':
      Args.emplace_back(static_cast<Integer>(std::stol(V)));
      break;
    case 'I':
      Args.emplace_back(static_cast<Int64>(std::stoll(V)));
      break;
    case 'u':
      Args.emplace_back(static_cast<UInt64>(std::stoull(V)));
      break;
    case 'e':
      Args.emplace_back(HexToDouble(V));
      break;
    case 'c':
      Args.emplace_back(Currency::FromScaled(std::stoll(V)));
      break;
    case 's':
      Args.emplace_back(Strings.emplace_back(V));
      break;
    case 'b':
      Args.emplace_back(V == "1");
      break;
    case 'p':
      Args.emplace_back(reinterpret_cast<const void*>(std::stoull(V)));
      break;
    default:
      ADD_FAILURE() << "unknown argument " << Item;
    }
  }
  try {
    return Format(Fmt, std::span<const TVarRec>(Args), S);
  } catch (const EConvertError&) {
    return "!";
  }
}

// "!" for a refused input, else what Convert makes of the parsed value.
template <class T>
String Parsed(bool (*Try)(const String&, T&, const TFormatSettings&), const String& Input,
              const TFormatSettings& S, std::function<String(T)> Show) {
  T Value{};
  return Try(Input, Value, S) ? Show(Value) : String("!");
}

String Evaluate(const std::vector<String>& F, const TFormatSettings& S) {
  const String& Kind = F[0];
  if (Kind == "FormatFloat") return FormatFloat(F[2], HexToDouble(F[3]), S);
  if (Kind == "FormatCurr") return FormatCurr(F[2], Currency::FromScaled(std::stoll(F[3])), S);
  if (Kind == "FloatToStrF")
    return FloatToStrF(HexToDouble(F[2]), FloatFormatNamed(F[3]), std::stoi(F[4]), std::stoi(F[5]),
                       S);
  if (Kind == "FloatToStr") return FloatToStr(HexToDouble(F[2]), S);
  if (Kind == "CurrToStrF")
    return CurrToStrF(Currency::FromScaled(std::stoll(F[2])), FloatFormatNamed(F[3]),
                      std::stoi(F[4]), S);
  if (Kind == "CurrToStr") return CurrToStr(Currency::FromScaled(std::stoll(F[2])), S);
  if (Kind == "Format") return RunFormat(F[2], F[3], S);
  if (Kind == "FormatDateTime") return FormatDateTime(F[2], HexToDouble(F[3]), S);
  const std::function<String(TDateTime)> ShowDate = [](TDateTime V) { return DoubleToHex(V); };
  if (Kind == "StrToFloat")
    return Parsed<Extended>(TryStrToFloat, F[2], S,
                            [](Extended V) { return DoubleToHex(static_cast<double>(V)); });
  if (Kind == "StrToCurr")
    return Parsed<Currency>(TryStrToCurr, F[2], S, [](Currency V) { return IntToStr(V.Scaled); });
  if (Kind == "StrToDate") return Parsed<TDateTime>(TryStrToDate, F[2], S, ShowDate);
  if (Kind == "StrToTime") return Parsed<TDateTime>(TryStrToTime, F[2], S, ShowDate);
  if (Kind == "StrToDateTime") return Parsed<TDateTime>(TryStrToDateTime, F[2], S, ShowDate);
  if (Kind == "StrToInt") {
    Integer V = 0;
    return TryStrToInt(F[2], V) ? IntToStr(V) : String("!");
  }
  ADD_FAILURE() << "unknown kind " << Kind;
  return String();
}

} // namespace

// Every case the Free Pascal oracle printed (with the platform's value where
// the two differ, as noted in the file) must come out the same here.
TEST(FormatVectors, AgreeWithTheOracle) {
  std::ifstream In(SourceTreePath("tests/oracles/vectors/formatting.txt"));
  ASSERT_TRUE(In) << "missing vectors";
  const TFormatSettings Us = UsSettings();
  const TFormatSettings Ru = RuSettings();
  String Line;
  int LineNo = 0;
  int Cases = 0;
  while (std::getline(In, Line)) {
    ++LineNo;
    std::vector<String> F = SplitFields(Line, '\t');
    if (F.size() > 2 && F.back().rfind("note:", 0) == 0) F.pop_back();
    ASSERT_GE(F.size(), 3u) << "line " << LineNo;
    const String Expected = F.back();
    const String Actual = Evaluate(F, F[1] == "ru" ? Ru : Us);
    EXPECT_EQ(Actual, Expected) << "line " << LineNo << ": " << Line;
    ++Cases;
  }
  EXPECT_GT(Cases, 1000);
}

namespace {

// Tests that change the global settings or bool strings restore them.
class FormatGlobals : public ::testing::Test {
protected:
  void SetUp() override { FormatSettings = UsSettings(); }
  void TearDown() override {
    FSaved.Restore();
    TrueBoolStrs.clear();
    FalseBoolStrs.clear();
  }

private:
  TSavedLocale FSaved;
};

String ConvertMessage(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EConvertError& E) {
    return E.Message();
  }
  return "no EConvertError";
}

} // namespace

TEST_F(FormatGlobals, FormatTakesEveryArgumentKind) {
  const String Name = "Ёжик";
  const WideString Wide = u"широкий";
  const Int64 Big = -5;
  const std::size_t Count = 3;
  EXPECT_EQ(Format("%s has %d", {Name, Count}), "Ёжик has 3");
  EXPECT_EQ(Format("%s|%s|%s", {"lit", Wide, 'c'}), "lit|широкий|c");
  EXPECT_EQ(Format("%d|%u|%x", {Big, Big, Big}), "-5|18446744073709551611|FFFFFFFFFFFFFFFB");
  EXPECT_EQ(Format("%u|%x", {Cardinal(4294967295u), Cardinal(4294967295u)}), "4294967295|FFFFFFFF");
  EXPECT_EQ(Format("%.2f %m", {2.345f, Currency::FromScaled(-12345)}), "2.35 ($1.23)");
  EXPECT_EQ(Format("%p", {nullptr}), "0000000000000000");
  // Width and precision count characters of UTF-8 text.
  EXPECT_EQ(Format("[%5s][%-4.2s]", {"ёж", "ёжик"}), "[   ёж][ёж  ]");
  // The explicit settings win over the global ones.
  EXPECT_EQ(Format("%.1f|%n", {1.25, 1234.5}, RuSettings()), "1,3|1 234,50");
}

TEST(Format, RefusesBadFormatsWithThePlatformsMessages) {
  struct Case {
    const char* Fmt;
    const char* Message;
  } Cases[] = {
      {"%d", "Format '%d' invalid or incompatible with argument"},
      {"%y", "Format '%y' invalid or incompatible with argument"},
      {"abc %", "Format 'abc %' invalid or incompatible with argument"},
      {"%s %s", "No argument for format '%s %s'"},
      {"%3:s", "No argument for format '%3:s'"},
      {"%*d", "Format '%*d' invalid or incompatible with argument"},
      {"%99999999999d", "Format '%99999999999d' invalid or incompatible with argument"},
      // The message quotes 31 bytes at most and never splits a character.
      {"%d ", "Format '%d ' invalid or incompatible with argument"},
      {"%f abcdefghijklmnopqrstuvwxyz1жж",
       "Format '%f abcdefghijklmnopqrstuvwxyz1' invalid or incompatible with argument"},
  };
  for (const Case& C : Cases) {
    std::vector<TVarRec> Args;
    if (String(C.Fmt) == "%d" || String(C.Fmt) == "%d ") Args.emplace_back("text");
    if (String(C.Fmt).rfind("%s", 0) == 0) Args.emplace_back("one");
    if (String(C.Fmt) == "%*d") Args.emplace_back(1.5);
    if (String(C.Fmt).rfind("%f", 0) == 0) Args.emplace_back(1);
    EXPECT_EQ(ConvertMessage([&] { Format(C.Fmt, std::span<const TVarRec>(Args)); }), C.Message)
        << C.Fmt;
  }
}

TEST(Format, HugeWidthsAndPrecisionsAreRefusedNotAllocated) {
  // Up to the bound the padding is made; beyond it the format error comes
  // before any allocation.
  EXPECT_EQ(Format("%4096d", {7}).size(), 4096u);
  EXPECT_EQ(Format("%.4096d", {7}).size(), 4096u);
  const std::vector<TVarRec> Star = {TVarRec(1000000000), TVarRec(7)};
  const struct {
    const char* Fmt;
    std::vector<TVarRec> Args;
  } Cases[] = {
      {"%1000000000d", {TVarRec(7)}},     {"%4097s", {TVarRec("x")}},  {"%-4097s", {TVarRec("x")}},
      {"%.1000000000d", {TVarRec(7)}},    {"%.4097f", {TVarRec(1.5)}}, {"%*d", Star},
      {"%0:1000000000s", {TVarRec("x")}},
  };
  for (const auto& C : Cases)
    EXPECT_THROW(Format(C.Fmt, std::span<const TVarRec>(C.Args)), EConvertError) << C.Fmt;
}

// Every digit count and both sides of each power of ten, signed and not:
// the digits are written two at a time from the end, so an odd count, a
// zero pair and the last pair are where they would go wrong.
TEST(Format, IntegersOfEveryLengthToText) {
  std::vector<UInt64> Magnitudes = {0, 1, 9, 18446744073709551615u};
  for (UInt64 Power = 10; Power <= 10000000000000000000u; Power *= 10) {
    Magnitudes.insert(Magnitudes.end(), {Power - 1, Power, Power + 1, Power / 2 + 7});
    if (Power > 18446744073709551615u / 10) break;
  }
  for (const UInt64 M : Magnitudes) {
    EXPECT_EQ(UIntToStr(M), std::to_string(M));
    if (M > 9223372036854775807u) continue;
    EXPECT_EQ(IntToStr(Int64(M)), std::to_string(Int64(M)));
    EXPECT_EQ(IntToStr(-Int64(M)), std::to_string(-Int64(M)));
    if (M <= 2147483647) {
      EXPECT_EQ(IntToStr(-Integer(M)), std::to_string(-Integer(M)));
    }
  }
}

TEST(Format, IntegersToText) {
  EXPECT_EQ(IntToStr(Integer(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(IntToStr(Int64(-9223372036854775807 - 1)), "-9223372036854775808");
  EXPECT_EQ(IntToStr(std::size_t(42)), "42");
  EXPECT_EQ(IntToStr(Word(65535)), "65535");
  EXPECT_EQ(UIntToStr(18446744073709551615u), "18446744073709551615");
  EXPECT_EQ(IntToHex(Integer(-1), 4), "FFFFFFFF");
  EXPECT_EQ(IntToHex(Integer(-1), 10), "00FFFFFFFF");
  EXPECT_EQ(IntToHex(Int64(-1), 4), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(Byte(10), 2), "0A");
  EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST(Format, TextToIntegers) {
  struct Case {
    const char* Text;
    bool Valid32;
    Integer Value32;
    bool Valid64;
    Int64 Value64;
  } Cases[] = {
      {"0", true, 0, true, 0},
      {"  -17", true, -17, true, -17},
      {"+17", true, 17, true, 17},
      {"$7fffFFFF", true, 2147483647, true, 2147483647},
      {"$FFFFFFFF", true, -1, true, 4294967295},
      {"0x10", true, 16, true, 16},
      {"X10", true, 16, true, 16},
      {"-$10", true, -16, true, -16},
      {"-2147483648", true, -2147483647 - 1, true, -2147483648LL},
      {"2147483648", false, 0, true, 2147483648LL},
      {"$100000000", false, 0, true, 4294967296LL},
      {"9223372036854775807", false, 0, true, 9223372036854775807LL},
      {"-9223372036854775808", false, 0, true, -9223372036854775807LL - 1},
      {"9223372036854775808", false, 0, false, 0},
      {"$FFFFFFFFFFFFFFFF", false, 0, true, -1},
      {"12 ", false, 0, false, 0},
      {"\t12", false, 0, false, 0},
      {"", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"$", false, 0, false, 0},
      {"1e3", false, 0, false, 0},
      {"１２", false, 0, false, 0},
  };
  for (const Case& C : Cases) {
    Integer V32 = 99;
    EXPECT_EQ(TryStrToInt(C.Text, V32), C.Valid32) << C.Text;
    if (C.Valid32) {
      EXPECT_EQ(V32, C.Value32) << C.Text;
    }
    Int64 V64 = 99;
    EXPECT_EQ(TryStrToInt64(C.Text, V64), C.Valid64) << C.Text;
    if (C.Valid64) {
      EXPECT_EQ(V64, C.Value64) << C.Text;
    }
    EXPECT_EQ(StrToIntDef(C.Text, 7), C.Valid32 ? C.Value32 : 7) << C.Text;
    EXPECT_EQ(StrToInt64Def(C.Text, 7), C.Valid64 ? C.Value64 : 7) << C.Text;
  }
  EXPECT_EQ(ConvertMessage([] { StrToInt("12x"); }), "'12x' is not a valid integer value");
  EXPECT_EQ(ConvertMessage([] { StrToInt64(""); }), "'' is not a valid integer value");
}

TEST(Format, FloatToStrFCornersTheVectorsLeaveOut) {
  const TFormatSettings S = UsSettings();
  struct Case {
    Extended Value;
    TFloatFormat Format;
    Integer Precision;
    Integer Digits;
    const char* Expected;
  } Cases[] = {
      // Digits is the least number of exponent digits (0..4) of the general form.
      {1e20, ffGeneral, 15, 0, "1E20"},
      {1e20, ffGeneral, 15, 3, "1E020"},
      {1.5e-7, ffGeneral, 15, 9, "1.5E-0007"},
      {1.5, ffGeneral, 15, 3, "1.5"},
      // ... and of the exponent form, which always shows its sign.
      {1, ffExponent, 4, 0, "1.000E+0"},
      {-1234.5, ffExponent, 3, 2, "-1.23E+03"},
      {0, ffExponent, 3, 1, "0.00E+0"},
      // More integer digits than the precision: the scientific form.
      {123456789, ffFixed, 4, 2, "1.235E8"},
      {123456789, ffNumber, 4, 2, "1.235E8"},
      {99999, ffFixed, 5, 1, "99999.0"},
      // The precision is kept within 2..18.
      {1234.5, ffGeneral, 0, 0, "1.2E3"},
      {0.1, ffGeneral, 30, 0, "0.100000000000000006"},
      // Every one of the 18 digits an extended holds.
      {0.1L, ffGeneral, 18, 0, "0.1"},
      {-0.001, ffFixed, 15, 2, "0.00"},
      {std::nan(""), ffFixed, 15, 2, "NAN"},
      {HUGE_VALL, ffGeneral, 15, 0, "INF"},
      {-HUGE_VALL, ffNumber, 15, 2, "-INF"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FloatToStrF(C.Value, C.Format, C.Precision, C.Digits, S), C.Expected) << C.Expected;
}

// Every digit of a double's text is the one printf gives for the same
// value as an extended: the powers of ten and their neighbours, values a
// grid shows (quarters, cents), the limits, and random bit patterns.
TEST(Format, DoublesKeepPrintfsDigits) {
  const TFormatSettings S = UsSettings();
  std::vector<double> Values = {0.1,
                                0.25,
                                1e-300,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308,
                                123456789012345678.0,
                                0.5,
                                9.5,
                                1e21,
                                1e22,
                                1e23};
  for (Integer E = -30; E <= 30; ++E)
    for (const double Near : {-1.0, 0.0, 1.0})
      Values.push_back(std::nextafter(std::pow(10.0, E), std::pow(10.0, E) + Near));
  for (Integer K = 1; K < 4000; ++K)
    Values.push_back(K / 4.0 + K / 100.0);
  std::uint64_t Bits = 0x9E3779B97F4A7C15u;
  for (Integer I = 0; I < 20000; ++I) {
    Bits ^= Bits << 13;
    Bits ^= Bits >> 7;
    Bits ^= Bits << 17;
    const double V = std::bit_cast<double>(Bits);
    if (std::isfinite(V)) Values.push_back(V);
  }
  for (const double V : Values) {
    char Printed[64];
    std::snprintf(Printed, sizeof Printed, "%.17Le", std::fabs(static_cast<Extended>(V)));
    // "d.ddd...e+XX" as digits and a power, against "d.ddd...E+XXXX".
    const String Text = FloatToStrF(V, ffExponent, 18, 4, S);
    String Digits, Expected;
    for (const char C : Text.substr(0, Text.find('E')))
      if (C >= '0' && C <= '9') Digits += C;
    for (const char C : String(Printed).substr(0, String(Printed).find('e')))
      if (C >= '0' && C <= '9') Expected += C;
    ASSERT_EQ(Digits, Expected) << V;
    ASSERT_EQ(std::stoi(Text.substr(Text.find('E') + 1)),
              std::stoi(String(Printed).substr(String(Printed).find('e') + 1)))
        << V;
  }
}

TEST(Format, CurrencyFormatsPlaceSignAndSymbol) {
  TFormatSettings S = UsSettings();
  const char* Positive[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  for (Byte F = 0; F < 4; ++F) {
    S.CurrencyFormat = F;
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2, S), Positive[F]);
  }
  const char* Negative[] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                            "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                            "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
  for (Byte F = 0; F < 16; ++F) {
    S.NegCurrFormat = F;
    EXPECT_EQ(CurrToStrF(Currency::FromScaled(-15000), ffCurrency, 2, S), Negative[F]);
  }
}

TEST(Format, FormatFloatCorners) {
  TFormatSettings S = UsSettings();
  EXPECT_EQ(FormatFloat("#", 0, S), "");
  EXPECT_EQ(FormatFloat("0.00", 1e19, S), "1E19"); // beyond 18 integer digits
  EXPECT_EQ(FormatFloat("0.00", std::nan(""), S), "NAN");
  EXPECT_EQ(FormatFloat("0.00", -HUGE_VALL, S), "-INF");
  EXPECT_EQ(FormatFloat("\"a;b\"0;'c;d'0", -5, S), "c;d5");
  EXPECT_EQ(FormatFloat(";", 5, S), "5");                      // an empty section: the general form
  EXPECT_EQ(FormatFloat("0.0E+00000", 12345, S), "1.2E+0004"); // at most four digits
  EXPECT_EQ(FormatFloat("0.00E-00", 0.000123, S), "1.23E-04");
  EXPECT_EQ(FormatFloat("00.0E+0", 12345, S), "12.3E+3");
  EXPECT_EQ(FormatFloat("E+0", 5, S), "E+1"); // no placeholder takes a digit
  S.ThousandSeparator = "\u00A0";             // a separator of several bytes
  EXPECT_EQ(FormatFloat("#,##0", 1234567, S), "1\u00A0234\u00A0567");
  S.ThousandSeparator = "";
  EXPECT_EQ(FormatFloat("#,##0", 1234567, S), "1234567");
}

TEST(Format, CurrencyTextIsExact) {
  const TFormatSettings S = UsSettings();
  const Currency Min = Currency::FromScaled(std::numeric_limits<Int64>::min());
  EXPECT_EQ(CurrToStr(Min, S), "-922337203685477.5808");
  EXPECT_EQ(FormatCurr("#,##0.0000", Min, S), "-922,337,203,685,477.5808");
  EXPECT_EQ(CurrToStrF(Min, ffFixed, 2, S), "-922337203685477.58");
  // Both ends of the range read back from their text; one step beyond does not.
  Currency Back;
  ASSERT_TRUE(TryStrToCurr("-922337203685477.5808", Back, S));
  EXPECT_EQ(Back.Scaled, Min.Scaled);
  ASSERT_TRUE(TryStrToCurr("922337203685477.5807", Back, S));
  EXPECT_EQ(Back.Scaled, std::numeric_limits<Int64>::max());
  EXPECT_FALSE(TryStrToCurr("-922337203685477.5809", Back, S));
  EXPECT_FALSE(TryStrToCurr("922337203685477.5808", Back, S));
  EXPECT_EQ(FormatCurr("0.00", Currency::FromScaled(25), S), "0.00");
  EXPECT_EQ(FormatCurr("0.000", Currency::FromScaled(5), S), "0.001");
}

TEST_F(FormatGlobals, TextToFloatsAndCurrencies) {
  const TFormatSettings Ru = RuSettings();
  Extended E = 0;
  EXPECT_TRUE(TryStrToFloat("1e4000", E)); // within the extended range
  double D = 0;
  EXPECT_FALSE(TryStrToFloat("1e4000", D)); // not within a double's
  EXPECT_TRUE(TryStrToFloat("-2,5", D, Ru));
  EXPECT_EQ(D, -2.5);
  EXPECT_FALSE(TryStrToFloat("1e99999", E));
  EXPECT_EQ(StrToFloatDef("x", 3.5), 3.5L);
  EXPECT_EQ(StrToFloatDef("1.5", 3.5), 1.5L);
  EXPECT_EQ(ConvertMessage([] { StrToFloat("1,5"); }), "'1,5' is not a valid floating point value");
  EXPECT_EQ(ConvertMessage([&] { StrToFloat("1.5", Ru); }),
            "'1.5' is not a valid floating point value");

  struct Case {
    const char* Text;
    bool Valid;
    Int64 Scaled;
  } Cases[] = {
      {"0.00005", true, 0}, // halves go to even
      {"0.00015", true, 2},
      {"0.000150000001", true, 2},
      {"-0.00025", true, -2},
      {"0.000049999", true, 0},
      {"1e-30", true, 0},
      {"123.45e2", true, 123450000},
      {"-922337203685477.5807", true, -9223372036854775807},
      {"922337203685477.58075", false, 0},
      {"1e15", false, 0},
      {"1e99999", false, 0},
      {"", false, 0},
  };
  for (const Case& C : Cases) {
    Currency V;
    EXPECT_EQ(TryStrToCurr(C.Text, V), C.Valid) << C.Text;
    if (C.Valid) {
      EXPECT_EQ(V.Scaled, C.Scaled) << C.Text;
    }
  }
  EXPECT_EQ(StrToCurr("12.5").Scaled, 125000);
  EXPECT_EQ(StrToCurrDef("?", Currency::FromScaled(7)).Scaled, 7);
  EXPECT_EQ(ConvertMessage([] { StrToCurr("?"); }), "'?' is not a valid floating point value");
}

TEST_F(FormatGlobals, BooleansUseTheBoolStrings) {
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
  EXPECT_EQ(BoolToStr(false, true), "False");
  struct Case {
    const char* Text;
    bool Valid;
    bool Value;
  } Cases[] = {{"true", true, true}, {"FALSE", true, false}, {"0", true, false}, {"-1", true, true},
               {"2.5", true, true},  {"yes", false, false},  {"", false, false}};
  for (const Case& C : Cases) {
    bool V = !C.Value;
    EXPECT_EQ(TryStrToBool(C.Text, V), C.Valid) << C.Text;
    if (C.Valid) {
      EXPECT_EQ(V, C.Value) << C.Text;
    }
  }
  TrueBoolStrs = {"Да", "Yes"};
  FalseBoolStrs = {"Нет"};
  EXPECT_EQ(BoolToStr(true, true), "Да");
  EXPECT_EQ(BoolToStr(false, true), "Нет");
  EXPECT_TRUE(StrToBool("yes"));
  EXPECT_TRUE(StrToBool("да"));
  EXPECT_FALSE(StrToBool("НЕТ"));
  EXPECT_FALSE(StrToBoolDef("true", false)); // no longer a bool string
  EXPECT_EQ(ConvertMessage([] { StrToBool("True"); }), "'True' is not a valid boolean value");
}
