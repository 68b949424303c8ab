#pragma once
// The start-up order of the page control library: the control, then its
// painters.

class TUnitList;

void gwAddPageControlUnits(TUnitList& AUnits);
