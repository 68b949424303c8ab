// The editors' start-up: the main road's controls start right after the
// framework, so a form naming them reads with this one list.

#include "editors/gwEditorsUnits.h"

#include <gtest/gtest.h>

#include "editors/framework/gwEditorFrameworkUnits.h"
#include "editors/gwButtons.h"
#include "editors/gwGroupBox.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/support/core/gwControlsTestSupport.h"

class gwEditorsUnitsTest : public gwControlsTestBase {};

TEST_F(gwEditorsUnitsTest, TheMainRoadControlsStartAfterTheFrameworkInTheirOrder) {
  TUnitList Framework;
  gwAddEditorFrameworkUnits(Framework);
  TUnitList Units;
  gwAddEditorsUnits(Units);
  const Integer First = Framework.Count();
  ASSERT_GT(Units.Count(), First + 2);
  EXPECT_EQ(Units.Units(First).Name, "gwButtons");
  EXPECT_EQ(Units.Units(First + 1).Name, "gwGroupBox");
  EXPECT_EQ(Units.Units(First + 2).Name, "gwCheckBox");

  EXPECT_EQ(GetClass("TgwButton"), nullptr);
  EXPECT_EQ(GetClass("TgwGroupBox"), nullptr);
  Units.Initialize();
  EXPECT_EQ(GetClass("TgwButton"), TgwButton::StaticClass());
  EXPECT_EQ(GetClass("TgwGroupBox"), TgwGroupBox::StaticClass());
  // Started once more by a second list, they stay until the last one ends.
  TUnitList Again{gwButtonsUnit(), gwGroupBoxUnit()};
  Again.Initialize();
  Again.Finalize();
  EXPECT_EQ(GetClass("TgwButton"), TgwButton::StaticClass());
  EXPECT_EQ(GetClass("TgwGroupBox"), TgwGroupBox::StaticClass());
  Units.Finalize();
  EXPECT_EQ(GetClass("TgwButton"), nullptr);
  EXPECT_EQ(GetClass("TgwGroupBox"), nullptr);
}
