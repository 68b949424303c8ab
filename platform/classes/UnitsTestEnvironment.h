#pragma once
// For test binaries only: a GoogleTest global environment that initialises a
// list of units before the first test and finalises them after the last.
//
//   int main(int argc, char** argv) {
//     ::testing::InitGoogleTest(&argc, argv);
//     ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment({ClassesUnit()}));
//     return RUN_ALL_TESTS();
//   }

#include <gtest/gtest.h>

#include "platform/classes/UnitRegistry.h"

class TUnitsEnvironment : public ::testing::Environment {
public:
  explicit TUnitsEnvironment(std::initializer_list<TUnit> Units) : FUnits(Units) {}
  void SetUp() override { FUnits.Initialize(); }
  void TearDown() override { FUnits.Finalize(); }

private:
  TUnitList FUnits;
};
