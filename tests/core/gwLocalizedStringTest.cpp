#include <gtest/gtest.h>

#include "core/gwClasses.h"
#include "core/gwCoreStrs.h"

namespace {

#define TEST_RESOURCE_STRINGS(X, T)                                                                \
  X(T, sTestInvalidValue, 64930, "Invalid value")                                                  \
  X(T, sTestToday, 64931, "Today")                                                                 \
  X(T, sTestRussian, 64932, "Сегодня")

GW_DECLARE_RESOURCE_STRINGS(TestStrings, TEST_RESOURCE_STRINGS)

class gwLocalizedString : public ::testing::Test {
protected:
  void TearDown() override { gwDropStringOverrides(); }
};

TEST_F(gwLocalizedString, WithoutReplacementsReadsTheStringTable) {
  EXPECT_EQ(gwStringOverrideMode(), somNone);
  EXPECT_EQ(gwLoadLocalizedString(&sTestInvalidValue), "Invalid value");
  String Text = "stale";
  gwLoadLocalizedString(&sTestRussian, Text);
  EXPECT_EQ(Text, "Сегодня");
  EXPECT_EQ(gwLoadLocalizedString(&sgwPNGGraphicsDescription), "PNG graphics from Quorvantis");
  EXPECT_EQ(gwFindStringOverride(&sTestToday), -1);
}

TEST_F(gwLocalizedString, ReplacementsByTableText) {
  gwAddStringOverrideForText("Invalid value", "Wrong value");
  gwAddStringOverrideForText("Today", "Heute");
  // Installed but not active until the mode says so.
  EXPECT_EQ(gwLoadLocalizedString(&sTestToday), "Today");
  gwSetStringOverrideMode(somByText);
  EXPECT_EQ(gwFindStringOverride(&sTestToday), 1);
  EXPECT_EQ(gwLoadLocalizedString(&sTestToday), "Heute");
  EXPECT_EQ(gwLoadLocalizedString(&sTestInvalidValue), "Wrong value");
  EXPECT_EQ(gwLoadLocalizedString(&sTestRussian), "Сегодня");
  // Records do not count as keys in this mode.
  gwAddStringOverrideForRecord(&sTestRussian, "Aujourd'hui");
  EXPECT_EQ(gwLoadLocalizedString(&sTestRussian), "Сегодня");
}

TEST_F(gwLocalizedString, ReplacementsByRecord) {
  gwAddStringOverrideForRecord(&sTestRussian, "Today!");
  gwAddStringOverrideForText("Invalid value", "Wrong value");
  gwSetStringOverrideMode(somByRecord);
  EXPECT_EQ(gwFindStringOverride(&sTestRussian), 0);
  EXPECT_EQ(gwLoadLocalizedString(&sTestRussian), "Today!");
  // A copy of the record names the same string.
  const TResStringRec Copy = sTestRussian;
  EXPECT_EQ(gwLoadLocalizedString(&Copy), "Today!");
  EXPECT_EQ(gwLoadLocalizedString(&sTestInvalidValue), "Invalid value");
}

TEST_F(gwLocalizedString, AfterFinalisationTheTableIsReadAgain) {
  gwAddStringOverrideForText("Today", "Heute");
  gwSetStringOverrideMode(somByText);
  gwDropStringOverrides();
  EXPECT_EQ(gwStringOverrideMode(), somNone);
  EXPECT_EQ(gwLoadLocalizedString(&sTestToday), "Today");
  gwDropStringOverrides(); // twice is harmless
  // A mode set without lists finds nothing.
  gwSetStringOverrideMode(somByRecord);
  EXPECT_EQ(gwLoadLocalizedString(&sTestToday), "Today");

  // The unit's finalisation is what drops them in a program.
  TUnitList Units{gwClassesUnit()};
  Units.Initialize();
  gwAddStringOverrideForRecord(&sTestToday, "Heute");
  EXPECT_EQ(gwLoadLocalizedString(&sTestToday), "Heute");
  Units.Finalize();
  EXPECT_EQ(gwStringOverrideMode(), somNone);
  EXPECT_EQ(gwLoadLocalizedString(&sTestToday), "Today");
}

} // namespace
