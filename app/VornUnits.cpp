#include "app/VornUnits.h"

#include "app/uVornMain.h"
#include "core/gwCoreUnits.h"
#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "filtercontrol/gwFilterControlUnits.h"
#include "grid/gwGrid.h"
#include "memdata/zbmdaset.h"
#include "pagecontrol/gwPCUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/DB.h"
#include "verticalgrid/gwVerticalGridUnits.h"

void AddVornUnits(TUnitList& AUnits) {
  for (const TUnit& Unit : {ClassesUnit(), DBUnit(), StdCtrlsUnit(), ExtCtrlsUnit()})
    AUnits.Add(Unit);
  gwAddCoreUnits(AUnits);
  AUnits.Add(gwDataStorageUnit());
  gwAddEditorsUnits(AUnits);
  gwAddFilterControlUnits(AUnits);
  gwAddPageControlUnits(AUnits);
  gwAddVerticalGridUnits(AUnits);
  gwAddGridUnits(AUnits);
  AUnits.Add(zbmdasetUnit());
  AUnits.Add(uVornMainUnit());
}
