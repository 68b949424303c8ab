#include "editors/framework/gwEditorFrameworkUnits.h"

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwDateUtils.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwFormats.h"
#include "editors/framework/gwListBox.h"
#include "editors/framework/gwMaskEdit.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/UnitRegistry.h"

void gwAddEditorFrameworkUnits(TUnitList& AUnits) {
  for (TUnit (*Unit)() : {gwContainerUnit, gwEditPaintUtilsUnit, gwFormatsUnit, gwDateUtilsUnit,
                          gwDrawTextUtilsUnit, gwEditUtilsUnit, gwEditUnit, gwListBoxUnit,
                          gwTextEditUnit, gwMaskEditUnit, gwDropDownEditUnit, gwSpinEditUnit})
    AUnits.Add(Unit());
}
