#pragma once
// The editor framework's units in their start-up order: container, edit
// paint utilities, formats, date utilities, draw-text utilities, edit
// utilities, editor core, list box, text editor, mask editor, drop-down
// editors. A program lists them after the library core's units, before its
// own; each unit acts on its first start-up only and tears down on its last
// finalisation, so a program or test that lists one twice sets it up once.

class TUnitList;

void gwAddEditorFrameworkUnits(TUnitList& AUnits);
