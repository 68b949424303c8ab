#pragma once
// The start-up order of the post generator: the platform's class, dataset
// and standard control units, then every library's units, lower layers
// first, the memory table and the main form's own unit last.

class TUnitList;

void AddVornUnits(TUnitList& AUnits);
