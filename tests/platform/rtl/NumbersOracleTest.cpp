// Compares the run-time library with the golden vectors that Free Pascal
// printed (tests/oracles/numbers.pas). A vector after a "differs" line is one
// where Free Pascal is wrong; the library's own value for it is listed in
// KnownDifferences below.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

using TFields = std::vector<String>;

double DoubleFromBits(const String& Hex) {
  const UInt64 Bits = std::stoull(Hex, nullptr, 16);
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

String BitsOf(double Value) {
  UInt64 Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  char Text[17];
  std::snprintf(Text, sizeof Text, "%016llX", static_cast<unsigned long long>(Bits));
  return Text;
}

String HexOf(const Byte* Data, std::size_t Count) {
  String Text;
  char Pair[3];
  for (std::size_t I = 0; I < Count; ++I) {
    std::snprintf(Pair, sizeof Pair, "%02X", Data[I]);
    Text += Pair;
  }
  return Text;
}

String HexOf(const TBcd& Bcd) {
  return HexOf(reinterpret_cast<const Byte*>(&Bcd), sizeof Bcd);
}

Int64 ToInt64(const String& Text) {
  return std::stoll(Text);
}
Integer ToInt(const String& Text) {
  return std::stoi(Text);
}
Word ToWord(const String& Text) {
  return static_cast<Word>(std::stoi(Text));
}

// The Extended values the oracle encodes, by name.
Extended NamedExtended(const String& Name) {
  static const std::map<String, Extended> Values = {
      {"zero", 0.0L},
      {"one", 1.0L},
      {"minus_one", -1.0L},
      {"tenth", 1.0L / 10},
      {"third", 1.0L / 3},
      {"pi", 3.14159265358979323846264338327950288L},
      {"big", 1e4000L},
      {"small", 1e-4000L},
      {"max_double", 1.7976931348623157e308L},
      {"one_and_half", 1.5L},
      {"minus_12345_678", -12345.678L},
      {"infinity", HUGE_VALL},
      {"minus_infinity", -HUGE_VALL},
      {"smallest_denormal", std::ldexp(1.0L, -16444)},
  };
  return Values.at(Name);
}

// Where Free Pascal is wrong: the record's tag and first field, and the
// fields the library gives instead.
const std::map<String, TFields> KnownDifferences = {
    // Free Pascal overflows to -214748.3648.
    {"currtobcd -9223372036854775808",
     {"-9223372036854775808", "13849223372036854775808" + String(45, '0'), "-922337203685477.5808",
      "-9223372036854775808"}},
    // Free Pascal raises an overflow; the value rounds to zero.
    {"bcdtocurr -0.00004", {"-0.00004", "0"}},
};

class NumbersOracle : public NeutralLocaleTest {
protected:
  // Runs Check on every vector of the file; returns the count per tag.
  std::map<String, int>
  ForEachVector(const std::function<void(const String& Tag, const TFields& Fields)>& Check) {
    std::ifstream File(SourceTreePath("tests/oracles/vectors/numbers.txt"));
    EXPECT_TRUE(File.is_open());
    std::map<String, int> Counts;
    String Line;
    bool NextDiffers = false;
    while (std::getline(File, Line)) {
      std::istringstream Words(Line);
      String Tag, Word;
      TFields Fields;
      Words >> Tag;
      while (Words >> Word)
        Fields.push_back(Word);
      if (Tag == "differs") {
        NextDiffers = true;
        continue;
      }
      if (NextDiffers) {
        const String Key = Tag + " " + Fields.at(0);
        SCOPED_TRACE("known difference " + Key);
        const auto Known = KnownDifferences.find(Key);
        EXPECT_NE(Known, KnownDifferences.end()) << "a difference without the library's value";
        if (Known == KnownDifferences.end()) continue;
        Fields = Known->second;
        NextDiffers = false;
      }
      SCOPED_TRACE(Line);
      Check(Tag, Fields);
      ++Counts[Tag];
    }
    return Counts;
  }
};

TEST_F(NumbersOracle, AllVectorsAgree) {
  const std::map<String, std::function<void(const TFields&)>> Checks = {
      {"round",
       [](const TFields& F) {
         const double Value = DoubleFromBits(F[0]);
         EXPECT_EQ(Round(Value), ToInt64(F[1]));
         EXPECT_EQ(Trunc(Value), ToInt64(F[2]));
       }},
      {"curr",
       [](const TFields& F) {
         const Currency C = DoubleToCurr(DoubleFromBits(F[0]));
         EXPECT_EQ(C.Scaled, ToInt64(F[1]));
         EXPECT_EQ(BitsOf(CurrToDouble(C)), F[2]);
       }},
      {"ext",
       [](const TFields& F) {
         const Extended Value = NamedExtended(F[0]);
         const TExtended80Rec Bytes = ExtendedToBytes(Value);
         EXPECT_EQ(HexOf(Bytes.data(), Bytes.size()), F[1]);
         EXPECT_EQ(BytesToExtended(Bytes), Value);
       }},
      {"strtobcd",
       [](const TFields& F) {
         const TBcd Bcd = StrToBcd(F[0]);
         EXPECT_EQ(HexOf(Bcd), F[1]);
         EXPECT_EQ(BcdToStr(Bcd), F[2]);
       }},
      {"currtobcd",
       [](const TFields& F) {
         TBcd Bcd;
         ASSERT_TRUE(CurrToBCD(Currency::FromScaled(ToInt64(F[0])), Bcd));
         EXPECT_EQ(HexOf(Bcd), F[1]);
         EXPECT_EQ(BcdToStr(Bcd), F[2]);
         Currency Back;
         ASSERT_TRUE(BCDToCurr(Bcd, Back));
         EXPECT_EQ(Back.Scaled, ToInt64(F[3]));
       }},
      {"bcdtocurr",
       [](const TFields& F) {
         Currency C;
         const bool Fits = BCDToCurr(StrToBcd(F[0]), C);
         EXPECT_EQ(Fits, F[1] != "overflow");
         if (Fits) {
           EXPECT_EQ(C.Scaled, ToInt64(F[1]));
         }
       }},
      {"bcdcompare",
       [](const TFields& F) {
         EXPECT_EQ(BcdCompare(StrToBcd(F[0]), StrToBcd(F[1])), ToInt(F[2]));
         EXPECT_EQ(BcdCompare(StrToBcd(F[1]), StrToBcd(F[0])), -ToInt(F[2]));
       }},
      {"timestamp",
       [](const TFields& F) {
         const TDateTime Value = DoubleFromBits(F[0]);
         const TTimeStamp Stamp = DateTimeToTimeStamp(Value);
         EXPECT_EQ(Stamp.Time, ToInt(F[1]));
         EXPECT_EQ(Stamp.Date, ToInt(F[2]));
         EXPECT_EQ(BitsOf(TimeStampToDateTime(Stamp)), F[3]);
         EXPECT_EQ(TimeStampToMSecs(Stamp), ToInt64(F[4]));
         Word Hour, Min, Sec, MSec;
         DecodeTime(Value, Hour, Min, Sec, MSec);
         EXPECT_EQ((std::vector<Word>{Hour, Min, Sec, MSec}),
                   (std::vector<Word>{ToWord(F[5]), ToWord(F[6]), ToWord(F[7]), ToWord(F[8])}));
       }},
      {"msecs",
       [](const TFields& F) {
         EXPECT_EQ(MSecsToTimeStamp(ToInt64(F[0])), (TTimeStamp{ToInt(F[1]), ToInt(F[2])}));
       }},
      {"date",
       [](const TFields& F) {
         const Word Year = ToWord(F[0]), Month = ToWord(F[1]), Day = ToWord(F[2]);
         const TDateTime Value = EncodeDate(Year, Month, Day);
         EXPECT_EQ(Value, ToInt64(F[3]));
         EXPECT_EQ(DayOfWeek(Value), ToWord(F[4]));
         EXPECT_EQ(IsLeapYear(Year), F[5] == "1");
         EXPECT_EQ(DaysInAMonth(Year, Month), ToWord(F[6]));
         Word Y, M, D;
         DecodeDate(Value, Y, M, D);
         EXPECT_EQ((std::vector<Word>{Y, M, D}),
                   (std::vector<Word>{ToWord(F[7]), ToWord(F[8]), ToWord(F[9])}));
       }},
      {"time",
       [](const TFields& F) {
         EXPECT_EQ(BitsOf(EncodeTime(ToWord(F[0]), ToWord(F[1]), ToWord(F[2]), ToWord(F[3]))),
                   F[4]);
       }},
      {"incmonth",
       [](const TFields& F) {
         const TDateTime Moved =
             IncMonth(EncodeDate(ToWord(F[0]), ToWord(F[1]), ToWord(F[2])), ToInt(F[3]));
         Word Y, M, D;
         DecodeDate(Moved, Y, M, D);
         EXPECT_EQ((std::vector<Word>{Y, M, D}),
                   (std::vector<Word>{ToWord(F[4]), ToWord(F[5]), ToWord(F[6])}));
       }},
  };
  const auto Counts = ForEachVector([&](const String& Tag, const TFields& Fields) {
    ASSERT_TRUE(Checks.count(Tag)) << "unknown tag " << Tag;
    Checks.at(Tag)(Fields);
  });
  for (const auto& [Tag, Check] : Checks)
    EXPECT_GT(Counts.count(Tag) ? Counts.at(Tag) : 0, 0) << Tag;
  EXPECT_GT(Counts.at("date"), 5000);
}

} // namespace
