#include <gtest/gtest.h>

#include "platform/classes/UnitsTestEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment({ClassesUnit()}));
  return RUN_ALL_TESTS();
}
