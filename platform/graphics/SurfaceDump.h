#pragma once
// PNG dumps of what was drawn, for tests and for looking at drawings.

#include "platform/graphics/GdiTypes.h"

class TSurface;

// Writes opaque RGB (alpha ignored, as the screen shows it); with KeepAlpha
// the alpha channel is written too (un-premultiplied). False on failure.
bool SaveSurfaceToPng(const TSurface& Surface, const String& FileName, bool KeepAlpha = false);
bool SaveBitmapToPng(HBITMAP Bitmap, const String& FileName, bool KeepAlpha = false);
// The surface the DC draws on.
bool SaveDCToPng(HDC DC, const String& FileName, bool KeepAlpha = false);
