// The editors the application's tables get where a grid names none: every
// Boolean field (A1-A6, IS_NEUTRAL) a check box, every other field the mask
// editor.

#include <gtest/gtest.h>

#include "editors/gwCheckBox.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "uVornMainTestSupport.h"

namespace {

class DefaultEditorsTest : public VornMainTest {
protected:
  void SetUp() override {
    VornMainTest::SetUp();
    gwAddEditorsUnits(Units);
    Units.Initialize();
  }
  void TearDown() override {
    VornMainTest::TearDown();
    Units.Finalize();
  }
  TUnitList Units;
};

TEST_F(DefaultEditorsTest, BooleanFieldsGetTheCheckBoxAndTheRestTheMask) {
  TgwEditDBRegisteredRepositoryItems* Registry = gwEditDBRepositoryItemsInstance();
  Integer Booleans = 0, Others = 0;
  for (TzbMemData* Table : {Form->mdCalcInf, Form->mdCalcBattle, Form->mdOrder})
    for (Integer I = 0; I < Table->FieldCount(); ++I) {
      TField* Field = Table->Fields()->Fields(I);
      SCOPED_TRACE(Field->FieldName());
      TgwEditRepositoryItem* Item = Registry->FindItemForField(Field);
      ASSERT_NE(Item, nullptr);
      if (Field->DataType() == ftBoolean) {
        ++Booleans;
        EXPECT_EQ(Item->ClassName(), "TgwEditRepositoryCheckBoxItem");
        EXPECT_TRUE(Is<TgwCheckBoxProperties>(Item->Properties()));
      } else {
        ++Others;
        EXPECT_EQ(Item->ClassName(), "TgwEditRepositoryMaskItem");
      }
    }
  EXPECT_EQ(Booleans, 7);
  EXPECT_EQ(Others, 18); // with each table's hidden RecId
  EXPECT_EQ(Registry->FindItemForField(Form->mdCalcInfIS_NEUTRAL),
            Registry->FindItemForField(Form->mdOrderA6));
  EXPECT_EQ(Registry->FindItemForField(Form->mdOrderR), Registry->FallbackItem());
}

} // namespace
