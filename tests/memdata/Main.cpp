// The memory-table tests run with the units a program using the table
// initialises (class registration for form descriptions).

#include <gtest/gtest.h>

#include "memdata/zbmdaset.h"
#include "platform/classes/UnitsTestEnvironment.h"
#include "platform/db/DB.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(
      new TUnitsEnvironment({ClassesUnit(), DBUnit(), zbmdasetUnit()}));
  return RUN_ALL_TESTS();
}
