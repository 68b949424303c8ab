#pragma once
// What the editor framework's painting and cell tests share: the drawing
// units over a chosen visual-style fake, and a cell's paint box.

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
#include "tests/support/core/gwPaintBox.h"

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

// A cell's box: magenta where nothing painted.
class TCellBox : public TPaintBox {
public:
  TCellBox(Integer Width, Integer Height, TColor Background = clFuchsia)
      : TPaintBox(Width, Height, Background) {}
};

inline TColor RGBOf(TColor Color) {
  return TColor(ColorToRGB(Color));
}
