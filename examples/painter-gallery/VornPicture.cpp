// The post generator's main form as it opens, drawn on the headless screen
// with its frame into a PNG (docs/vorn.png).
//   vorn-picture [OUTPUT]

#include "app/VornUnits.h"
#include "app/uVornMain.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/vorn.png";
  Headless::TScreen Screen{1024, 768};
  InitControls();
  TUnitList Units;
  AddVornUnits(Units);
  Units.Initialize();
  auto* Form = new TfVornMain(nullptr);
  Form->Show();
  Headless::ProcessMessages();
  RECT Outer;
  GetWindowRect(Form->Handle(), &Outer);
  TBitmap Bitmap(Outer.Right - Outer.Left, Outer.Bottom - Outer.Top);
  Bitmap.SetPixelFormat(pf32bit);
  for (Integer Y = Outer.Top; Y < Outer.Bottom; ++Y)
    for (Integer X = Outer.Left; X < Outer.Right; ++X)
      Bitmap.Canvas()->SetPixels(X - Outer.Left, Y - Outer.Top,
                                 TColor(Headless::ScreenPixel(X, Y)));
  delete Form;
  return SavePicture(Bitmap, Output, {&Units}, true);
}
