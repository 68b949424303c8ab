// The painter gallery: every painter's main elements side by side, one
// column per painter, drawn offscreen and written as a PNG, so that users
// can choose a look and feel.
//
//   painter-gallery [output.png]     (default docs/painters.png)

#include <cstdio>
#include <functional>
#include <vector>

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "examples/painter-gallery/GalleryRows.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/DateUtils.h"

namespace {

constexpr Integer LabelWidth = 120;
constexpr Integer ColumnWidth = 250;
constexpr Integer TitleHeight = 28;

struct TColumn {
  const char* Title;
  TgwLookAndFeelPainterClass Painter;
};

using TRowPainter =
    std::function<void(TgwCanvas*, TgwLookAndFeelPainterClass, Integer X, Integer Y)>;

struct TRow {
  const char* Title;
  Integer Height;
  TRowPainter Paint;
};

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/painters.png";
  TUnitList Units{gwGraphicsUnit(), zbUxThemeUnit(), zbThemeManagerUnit(), zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit()};
  Units.Initialize();

  const std::vector<TColumn> Columns = {
      {"Flat", gwPainterClass<TgwFlatLookAndFeelPainter>()},
      {"Standard", gwPainterClass<TgwStandardLookAndFeelPainter>()},
      {"Ultra-flat", gwPainterClass<TgwUltraFlatLookAndFeelPainter>()},
      {"Office 2003", gwPainterClass<TgwOffice11LookAndFeelPainter>()},
      {"Native (no theme)", gwPainterClass<TgwWinXPLookAndFeelPainter>()},
  };
  const std::vector<TRow> Rows = {
      {"Buttons", 30, Buttons},
      {"Navigator", 28, Navigator},
      {"Headers", 28, Headers},
      {"Footer", 30, Footer},
      {"Indicator", 26, Indicators},
      {"Check boxes", 22, CheckBoxes},
      {"Radio buttons", 22, RadioButtons},
      {"Scroll bar, grip", 24, ScrollBars},
      {"Expand, filter", 24, ExpandButtons},
      {"Tabs", 32, Tabs},
      {"Clock, frames", 62, Clock},
  };
  Integer Height = TitleHeight;
  for (const TRow& Row : Rows)
    Height += Row.Height + 8;
  const Integer Width = LabelWidth + Integer(Columns.size()) * ColumnWidth;

  TBitmap Bitmap(Width, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, Width, Height}, clWhite);
  for (size_t I = 0; I < Columns.size(); ++I) {
    const Integer X = LabelWidth + Integer(I) * ColumnWidth;
    Canvas.FillArea({X, 0, X + ColumnWidth - 6, Height}, clBtnFace);
    Label(&Canvas, Columns[I].Title, {X + 6, 0, X + ColumnWidth, TitleHeight}, true);
  }
  Integer Y = TitleHeight;
  for (const TRow& Row : Rows) {
    Label(&Canvas, Row.Title, {6, Y, LabelWidth, Y + Row.Height}, false);
    for (size_t I = 0; I < Columns.size(); ++I) {
      Canvas.PushDC();
      const Integer X = LabelWidth + Integer(I) * ColumnWidth + 8;
      Canvas.IntersectClip({X - 2, Y, X + ColumnWidth - 10, Y + Row.Height + 4});
      Row.Paint(&Canvas, Columns[I].Painter, X, Y + 2);
      Canvas.PopDC();
    }
    Y += Row.Height + 8;
  }

  return SavePicture(Bitmap, Output, {&Units}, false);
}
