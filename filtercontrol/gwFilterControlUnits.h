#pragma once
// The start-up order of the filter control library: the filter builder
// dialog, then the filter dialog.

class TUnitList;

void gwAddFilterControlUnits(TUnitList& AUnits);
