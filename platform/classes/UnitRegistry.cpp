#include "platform/classes/UnitRegistry.h"

#include <exception>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ClassesConsts.h"
#include "platform/rtl/Exceptions.h"

TUnitList::~TUnitList() {
  try {
    Finalize();
  } catch (...) {
    // A destructor lets nothing escape; Finalize already ran every unit.
  }
}

void TUnitList::Add(TUnit Unit) {
  if (FInitializedCount > 0) throw EInvalidOperation(&SUnitsInitialized);
  FUnits.push_back(std::move(Unit));
}

void TUnitList::Initialize() {
  while (FInitializedCount < FUnits.size()) {
    const TUnit& Unit = FUnits[FInitializedCount];
    try {
      if (Unit.Initialization) Unit.Initialization();
    } catch (...) {
      const std::exception_ptr Failure = std::current_exception();
      try {
        Finalize();
      } catch (...) {
        // The initialisation failure is the one to report.
      }
      std::rethrow_exception(Failure);
    }
    ++FInitializedCount;
  }
}

void TUnitList::Finalize() {
  std::exception_ptr First;
  while (FInitializedCount > 0) {
    const TUnit& Unit = FUnits[--FInitializedCount];
    try {
      if (Unit.Finalization) Unit.Finalization();
    } catch (...) {
      if (!First) First = std::current_exception();
    }
  }
  if (First) std::rethrow_exception(First);
}

TUnit ClassesUnit() {
  return TUnit{"Classes", [] { ResetClassRegistry(); }, [] { ResetClassRegistry(); }};
}
