#include <gtest/gtest.h>

#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Exceptions.h"

namespace {

TUnit Logged(const char* Name, std::vector<String>& Log, bool FailInit = false,
             bool FailFini = false) {
  return TUnit{Name,
               [=, &Log] {
                 if (FailInit) throw Exception(String("init ") + Name);
                 Log.push_back(String("+") + Name);
               },
               [=, &Log] {
                 Log.push_back(String("-") + Name);
                 if (FailFini) throw Exception(String("fini ") + Name);
               }};
}

TEST(UnitRegistry, InitialisesInOrderAndFinalisesInReverse) {
  std::vector<String> Log;
  {
    TUnitList Units{Logged("rtl", Log), Logged("classes", Log)};
    Units.Add(Logged("db", Log));
    Units.Initialize();
    EXPECT_TRUE(Units.Initialized());
    EXPECT_THROW(Units.Add(Logged("late", Log)), EInvalidOperation);
    Units.Finalize();
    EXPECT_FALSE(Units.Initialized());
    Units.Finalize(); // twice: nothing more
    Units.Initialize();
  } // the destructor finalises what is still initialised
  EXPECT_EQ(Log, (std::vector<String>{"+rtl", "+classes", "+db", "-db", "-classes", "-rtl", "+rtl",
                                      "+classes", "+db", "-db", "-classes", "-rtl"}));
}

TEST(UnitRegistry, AFailingInitialisationUndoesTheUnitsBeforeIt) {
  std::vector<String> Log;
  TUnitList Units{Logged("a", Log), Logged("b", Log), Logged("c", Log, true), Logged("d", Log)};
  try {
    Units.Initialize();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "init c");
  }
  EXPECT_EQ(Log, (std::vector<String>{"+a", "+b", "-b", "-a"}));
  EXPECT_FALSE(Units.Initialized());
}

TEST(UnitRegistry, EveryFinalisationRunsAndTheFirstFailureIsReported) {
  std::vector<String> Log;
  TUnitList Units{Logged("a", Log, false, true), Logged("b", Log, false, true), Logged("c", Log)};
  Units.Initialize();
  try {
    Units.Finalize();
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "fini b");
  }
  EXPECT_EQ(Log, (std::vector<String>{"+a", "+b", "+c", "-c", "-b", "-a"}));
}

} // namespace
