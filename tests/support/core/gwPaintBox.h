#pragma once
// A small 32-bit bitmap with its canvas wrapper whose pixels read back as
// colours, as one character each, or as a count.

#include <map>
#include <string>
#include <vector>

#include "core/gwCanvas.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Surface.h"

class TPaintBox {
public:
  TPaintBox(Integer Width, Integer Height, TColor Background = clWhite)
      : Bitmap(Width, Height), Canvas(Bitmap.Canvas()) {
    Bitmap.SetPixelFormat(pf32bit);
    Bitmap.Canvas()->Brush()->SetColor(Background);
    Bitmap.Canvas()->FillRect({0, 0, Width, Height});
  }

  // The colour at a device pixel (window origins do not apply).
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

  // How many pixels have Color.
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
