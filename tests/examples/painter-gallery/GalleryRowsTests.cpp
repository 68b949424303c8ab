// The gallery's rows as a user reads them: on the tab row only the selected
// tab covers the strip's line.

#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "examples/painter-gallery/GalleryRows.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"

namespace {

class GalleryRowsTest : public ::testing::Test {
protected:
  void SetUp() override { Units.Initialize(); }
  void TearDown() override { Units.Finalize(); }
  TUnitList Units{gwGraphicsUnit(), zbUxThemeUnit(), zbThemeManagerUnit(), zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit()};
};

TEST_F(GalleryRowsTest, OnlyTheSelectedTabCoversTheStripLine) {
  const std::pair<const char*, TgwLookAndFeelPainterClass> Painters[] = {
      {"Flat", gwPainterClass<TgwFlatLookAndFeelPainter>()},
      {"Standard", gwPainterClass<TgwStandardLookAndFeelPainter>()},
      {"Ultra-flat", gwPainterClass<TgwUltraFlatLookAndFeelPainter>()},
      {"Office 2003", gwPainterClass<TgwOffice11LookAndFeelPainter>()},
      {"Native", gwPainterClass<TgwWinXPLookAndFeelPainter>()},
  };
  for (const auto& [Name, Painter] : Painters) {
    SCOPED_TRACE(Name);
    TBitmap Bitmap(240, 32);
    Bitmap.SetPixelFormat(pf32bit);
    TgwCanvas Canvas(Bitmap.Canvas());
    Canvas.FillArea({0, 0, 240, 32}, clFuchsia);
    Tabs(&Canvas, Painter, 0, 0);
    // The strip's top row, where no tab stands (the tabs end at 212).
    const TColor Line = Bitmap.Canvas()->Pixels(220, 22);
    for (const Integer X : {80, 110, 150, 200}) // the two unselected tabs
      EXPECT_EQ(Bitmap.Canvas()->Pixels(X, 22), Line) << X;
    EXPECT_NE(Bitmap.Canvas()->Pixels(35, 22), Line);
  }
}

} // namespace
