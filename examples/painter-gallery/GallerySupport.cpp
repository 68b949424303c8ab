#include "examples/painter-gallery/GallerySupport.h"

#include <cstdio>

#include "core/gwCanvas.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/SurfaceDump.h"
#include "platform/windows/HeadlessTesting.h"

void Label(TgwCanvas* C, const String& Text, const TRect& R, bool Bold) {
  C->CurrentBrush()->SetStyle(bsClear);
  C->CurrentFont()->SetColor(clBlack);
  C->CurrentFont()->SetStyle(Bold ? TFontStyles{fsBold} : TFontStyles{});
  C->PaintText(Text, R, tfLeft | tfVCentre | tfSingleLine);
  C->CurrentFont()->SetStyle({});
  C->CurrentBrush()->SetStyle(bsSolid);
}

void CopyWindowPixels(TgwCanvas* To, HWND Window, Integer Width, Integer Height, TPoint At) {
  for (Integer PY = 0; PY < Height; ++PY)
    for (Integer PX = 0; PX < Width; ++PX)
      To->PutPixel(At.X + PX, At.Y + PY, TColor(Headless::WindowPixel(Window, PX, PY)));
}

int SavePicture(TBitmap& Bitmap, const String& Output, std::initializer_list<TUnitList*> Units,
                bool ControlsStarted) {
  const bool Saved = SaveBitmapToPng(Bitmap.Handle(), Output);
  for (TUnitList* List : Units)
    List->Finalize();
  if (ControlsStarted) DoneControls();
  if (!Saved) {
    std::fprintf(stderr, "cannot write %s\n", Output.c_str());
    return 1;
  }
  std::printf("%s\n", Output.c_str());
  return 0;
}
