#pragma once
// The start-up order of the editors library: the editor framework's units,
// then the editor kinds built on them, then the repository items and the
// default editors of value types and dataset fields.

class TUnitList;

void gwAddEditorsUnits(TUnitList& AUnits);
