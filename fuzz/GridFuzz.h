#pragma once
// Shared by the grid targets: a headless screen, a controls session and the
// units up to the grid, started once.
#include "core/gwCoreUnits.h"
#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "grid/gwGrid.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/support/core/gwControlsTestSupport.h"

inline void FuzzStartGridWorld() {
  // Never finalised: the registries are static too and may go first at exit.
  struct TGridFuzzWorld {
    Headless::TScreen Screen{1024, 768};
    TControlsSession Session;
    TUnitList Units;
    TGridFuzzWorld() {
      gwAddCoreUnits(Units);
      Units.Add(gwDataStorageUnit());
      gwAddEditorsUnits(Units);
      Units.Add(gwPCUnit());
      gwAddGridUnits(Units);
      Units.Initialize();
    }
  };
  static TGridFuzzWorld* const World = new TGridFuzzWorld();
  (void)World;
}
