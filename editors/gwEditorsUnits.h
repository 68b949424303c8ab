#pragma once
// The start-up order of the editors library: the editor framework's units,
// then the editor kinds built on them.

class TUnitList;

void gwAddEditorsUnits(TUnitList& AUnits);
