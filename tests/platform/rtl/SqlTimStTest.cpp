#include <gtest/gtest.h>

#include <cstddef>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SqlTimSt.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

using SqlTimeStampTest = NeutralLocaleTest;

TEST(SqlTimeStampLayout, SixteenBytesInFieldOrder) {
  EXPECT_EQ(sizeof(TSQLTimeStamp), 16u);
  EXPECT_EQ(offsetof(TSQLTimeStamp, Month), 2u);
  EXPECT_EQ(offsetof(TSQLTimeStamp, Second), 10u);
  EXPECT_EQ(offsetof(TSQLTimeStamp, Fractions), 12u);
}

TEST_F(SqlTimeStampTest, ConvertsBothWaysWithMilliseconds) {
  const TDateTime Value = EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
  const TSQLTimeStamp Stamp = DateTimeToSQLTimeStamp(Value);
  EXPECT_EQ(Stamp, (TSQLTimeStamp{2024, 2, 29, 13, 45, 30, 250}));
  EXPECT_EQ(SQLTimeStampToDateTime(Stamp), Value);
  // Before 1899-12-30 the time of day still counts forward.
  const TDateTime Old = EncodeDateTime(1850, 6, 1, 18, 0, 0, 0);
  EXPECT_EQ(DateTimeToSQLTimeStamp(Old), (TSQLTimeStamp{1850, 6, 1, 18, 0, 0, 0}));
  EXPECT_EQ(SQLTimeStampToDateTime(DateTimeToSQLTimeStamp(Old)), Old);
  EXPECT_EQ(SQLTimeStampToDateTime(NullSQLTimeStamp), 0);
  EXPECT_DOUBLE_EQ(SQLTimeStampToDateTime(TSQLTimeStamp{0, 0, 0, 6, 0, 0, 0}), 0.25);
}

TEST_F(SqlTimeStampTest, InvalidPartsRaise) {
  const TSQLTimeStamp Bad[] = {{2024, 13, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
                               {2024, 0, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},
                               {-5, 1, 1, 0, 0, 0, 0},    {2024, 20, 1, 0, 0, 0, 0},
                               {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
                               {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}};
  for (const TSQLTimeStamp& Stamp : Bad) {
    SCOPED_TRACE(testing::PrintToString(Stamp.Year) + "-" + testing::PrintToString(Stamp.Month));
    EXPECT_FALSE(IsValidSqlTimeStamp(Stamp));
    try {
      CheckSqlTimeStamp(Stamp);
      ADD_FAILURE();
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "Invalid SQL date/time values");
    }
    EXPECT_THROW(SQLTimeStampToDateTime(Stamp), EConvertError);
  }
  EXPECT_NO_THROW(CheckSqlTimeStamp(NullSQLTimeStamp));
  EXPECT_NO_THROW(CheckSqlTimeStamp(TSQLTimeStamp{0, 0, 0, 23, 59, 59, 999}));
}

TEST_F(SqlTimeStampTest, TextBothWays) {
  const TSQLTimeStamp Stamp{2024, 2, 29, 13, 45, 30, 250};
  EXPECT_EQ(SQLTimeStampToStr("yyyy-mm-dd hh:nn:ss.zzz", Stamp), "2024-02-29 13:45:30.250");
  EXPECT_EQ(SQLTimeStampToStr("", Stamp), "2/29/2024 1:45:30 PM");
  EXPECT_EQ(SQLTimeStampToStr("yyyy", NullSQLTimeStamp), "");
  EXPECT_EQ(StrToSQLTimeStamp("2/29/2024 1:45:30 PM"), (TSQLTimeStamp{2024, 2, 29, 13, 45, 30, 0}));
  TSQLTimeStamp Parsed = Stamp;
  EXPECT_FALSE(TryStrToSQLTimeStamp("2/30/2024", Parsed));
  EXPECT_EQ(Parsed, Stamp);
  try {
    StrToSQLTimeStamp("not a date");
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Could not parse SQL TimeStamp string");
  }
}

} // namespace
