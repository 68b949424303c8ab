#pragma once
// The property types that read and write names in form descriptions:
// colours ("clBtnFace") and cursors ("crHandPoint").

#include "platform/classes/TypInfo.h"

const TTypeInfo* ColorTypeInfo();
const TTypeInfo* CursorTypeInfo();
// Lets the readers and writers use the names (InitControls does it).
void RegisterControlIdents();
void UnregisterControlIdents();
