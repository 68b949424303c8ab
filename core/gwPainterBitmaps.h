#pragma once
// The named bitmaps the painters and controls load: the row indicator glyphs
// and the panning anchor pictures, drawn here as small pixel maps in the
// classic style (black on a white, transparent background).

#include "platform/rtl/Types.h"

class TBitmap;

// A new bitmap of the named picture (names compare without regard to case);
// EResNotFound "Resource %s not found" for an unknown name.
TBitmap* gwLoadPainterBitmap(const String& Name);
