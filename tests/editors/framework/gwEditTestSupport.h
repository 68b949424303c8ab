#pragma once
// What the editor framework's painting and cell tests share: the drawing
// units over a chosen visual-style fake, and a 32-bit box whose pixels read
// back as colours or as one character each.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Surface.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/windows/HeadlessTesting.h"

// The units a cell needs to paint, over Fake (none: no visual styles).
class TEditPaintUnits {
public:
  explicit TEditPaintUnits(TFakeVisualStyles* Fake = nullptr) {
    InstallVisualStyles(Fake);
    Units.Initialize();
  }
  ~TEditPaintUnits() {
    Units.Finalize();
    InstallVisualStyles(nullptr);
  }
  TEditPaintUnits(const TEditPaintUnits&) = delete;
  TEditPaintUnits& operator=(const TEditPaintUnits&) = delete;

private:
  Headless::TScreen Screen;
  TUnitList Units{gwGraphicsUnit(),       zbUxThemeUnit(),  zbThemeManagerUnit(),
                  gwDWMApiUnit(),         zbOffice11Unit(), gwLookAndFeelPaintersUnit(),
                  gwEditPaintUtilsUnit(), gwEditUtilsUnit()};
};

class TCellBox {
public:
  TCellBox(Integer Width, Integer Height, TColor Background = clFuchsia)
      : Bitmap(Width, Height), Canvas(Bitmap.Canvas()) {
    Bitmap.SetPixelFormat(pf32bit);
    Bitmap.Canvas()->Brush()->SetColor(Background);
    Bitmap.Canvas()->FillRect({0, 0, Width, Height});
  }

  TColor At(Integer X, Integer Y) {
    return TColor(ColorRefFromPixel(Bitmap.Surface()->Pixel(X, Y)) & 0xFFFFFF);
  }
  // One character per pixel: the legend's, '?' for a colour it lacks.
  std::vector<std::string> Picture(const std::map<TColor, char>& Legend) {
    std::vector<std::string> Rows;
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y) {
      std::string Row;
      for (Integer X = 0; X < Bitmap.Width(); ++X) {
        auto It = Legend.find(At(X, Y));
        Row += It == Legend.end() ? '?' : It->second;
      }
      Rows.push_back(Row);
    }
    return Rows;
  }
  Integer Count(TColor Color) {
    Integer N = 0;
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y)
      for (Integer X = 0; X < Bitmap.Width(); ++X)
        N += At(X, Y) == Color;
    return N;
  }

  TBitmap Bitmap;
  TgwCanvas Canvas;
};

inline TColor RGBOf(TColor Color) {
  return TColor(ColorToRGB(Color));
}
