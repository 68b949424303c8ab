#include "core/gwCoreUnits.h"

#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/UnitRegistry.h"

void gwAddCoreUnits(TUnitList& AUnits) {
  for (TUnit (*Unit)() : {gwGraphicsUnit, zbUxThemeUnit, zbThemeManagerUnit, zbOffice11Unit,
                          gwLookAndFeelPaintersUnit, gwLookAndFeelsUnit, gwControlsUnit})
    AUnits.Add(Unit());
}
