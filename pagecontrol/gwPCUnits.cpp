#include "pagecontrol/gwPCUnits.h"

#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCPainters.h"
#include "platform/classes/UnitRegistry.h"

void gwAddPageControlUnits(TUnitList& AUnits) {
  AUnits.Add(gwPCUnit());
  AUnits.Add(gwPCPaintersUnit());
}
