// The application's tests run with the units its program initialises for
// the main form's description: the class registry, the dataset classes, the
// memory table and the form's own unit.

#include <gtest/gtest.h>

#include "app/uVornMain.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/UnitsTestEnvironment.h"
#include "platform/db/DB.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(
      new TUnitsEnvironment({ClassesUnit(), DBUnit(), zbmdasetUnit(), uVornMainUnit()}));
  return RUN_ALL_TESTS();
}
