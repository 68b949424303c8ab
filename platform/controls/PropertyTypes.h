#pragma once
// The property types that read and write names in form descriptions:
// colours ("clBtnFace"), font character sets ("DEFAULT_CHARSET"), both typed
// by the graphics layer, and cursors ("crHandPoint").

#include "platform/classes/TypInfo.h"
#include "platform/graphics/GraphicsObjects.h"

const TTypeInfo* CursorTypeInfo();
// Lets the readers and writers use the names (InitControls does it).
void RegisterControlIdents();
void UnregisterControlIdents();
