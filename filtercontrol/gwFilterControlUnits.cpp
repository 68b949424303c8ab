#include "filtercontrol/gwFilterControlUnits.h"

#include "filtercontrol/gwFilterControlDialog.h"
#include "filtercontrol/gwFilterDialog.h"
#include "platform/classes/UnitRegistry.h"

void gwAddFilterControlUnits(TUnitList& AUnits) {
  AUnits.Add(gwFilterControlDialogUnit());
  AUnits.Add(gwFilterDialogUnit());
}
