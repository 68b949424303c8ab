#pragma once
// The start-up of the vertical grid's units, in order; a program adds them
// after the editors' units.

struct TUnit;
class TUnitList;

// The value-type names of the edit containers.
TUnit gwInplaceContainerUnit();
// The grid, its rows and their properties registered for form descriptions.
TUnit gwVGridUnit();
// The dataset-bound grid, its rows and their properties, likewise.
TUnit gwDBVGridUnit();

void gwAddVerticalGridUnits(TUnitList& AUnits);
