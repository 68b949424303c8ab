#pragma once
// What the picture programs share: a caption, a window's pixels copied into
// the picture, and the closing step that writes the PNG and shuts down.

#include <initializer_list>

#include "platform/graphics/GdiTypes.h"

class TBitmap;
class TgwCanvas;
class TUnitList;

// A black caption on a clear brush, bold or plain; the canvas's font style
// and brush are left as they were found.
void Label(TgwCanvas* C, const String& Text, const TRect& R, bool Bold);

// The window's client pixels, Width by Height from its top left, put on the
// canvas with their top left at At.
void CopyWindowPixels(TgwCanvas* To, HWND Window, Integer Width, Integer Height, TPoint At);

// Writes the picture to Output, then finalizes the unit lists in the order
// given and, if the program started the controls, shuts them down. Returns
// the program's exit code: 1, with a message, when the file cannot be
// written; otherwise 0, printing the file's path.
int SavePicture(TBitmap& Bitmap, const String& Output, std::initializer_list<TUnitList*> Units,
                bool ControlsStarted);
