#pragma once
// The start-up order of the core library: graphics, the visual-style seam
// and its theme manager, the looks and their painters, then the controls.

class TUnitList;

void gwAddCoreUnits(TUnitList& AUnits);
