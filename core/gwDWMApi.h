#pragma once
// Desktop composition: the desktop window manager's library, bound by name
// from platform version 6, answers whether composition is on.

#include "platform/classes/UnitRegistry.h"

// "dwmapi.dll" was loaded.
bool gwIsDWMPresent();
// False without the library, without its query, or when the query fails.
bool gwIsDesktopCompositionOn();

TUnit gwDWMApiUnit();
