#include <gtest/gtest.h>

#include "platform/rtl/ResStrings.h"

#define GW_TEST_RESOURCE_STRINGS(X, T)                                                             \
  X(T, sTestToday, 65000, "Today")                                                                 \
  X(T, sTestRussian, 65001, "Значение вне диапазона")                                              \
  X(T, sTestEmpty, 64928, "")
GW_DECLARE_RESOURCE_STRINGS(gwTestStrings, GW_TEST_RESOURCE_STRINGS)

#define GW_OTHER_RESOURCE_STRINGS(X, T) X(T, sOtherToday, 65000, "Other library's text")
GW_DECLARE_RESOURCE_STRINGS(gwOtherStrings, GW_OTHER_RESOURCE_STRINGS)

TEST(ResStrings, RecordsReadTheirLibrarysTable) {
  EXPECT_EQ(LoadResString(&sTestToday), "Today");
  EXPECT_EQ(LoadResString(&sTestRussian), "Значение вне диапазона");
  EXPECT_EQ(LoadResString(&sTestEmpty), "");
  // The same identifier in another library's table is another text.
  EXPECT_EQ(LoadResString(&sOtherToday), "Other library's text");
  EXPECT_EQ(gwTestStrings.Count, 3u);
  EXPECT_STREQ(gwTestStrings.Name, "gwTestStrings");
  static_assert(sTestToday.Module == &gwTestStrings && sTestToday.Identifier == 65000);
}

TEST(ResStrings, UnknownRecordsReadEmpty) {
  const TResStringRec Unknown{&gwTestStrings, 1};
  const TResStringRec NoModule{nullptr, 65000};
  EXPECT_EQ(LoadResString(&Unknown), "");
  EXPECT_EQ(LoadResString(&NoModule), "");
  EXPECT_EQ(LoadResString(nullptr), "");
}

TEST(ResStrings, DuplicateIdentifiersAreCaught) {
  constexpr TResStringEntry Unique[] = {{1, "a"}, {2, "b"}};
  constexpr TResStringEntry Twice[] = {{1, "a"}, {2, "b"}, {1, "c"}};
  static_assert(ResStringIdentifiersUnique(Unique));
  static_assert(!ResStringIdentifiersUnique(Twice));
}
