#pragma once
// Shared set-up of the drawing tests: the graphics unit started once per
// suite, and a small 32-bit bitmap with its canvas wrapper whose pixels
// read back as colours or as one character each.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gwGraphics.h"
#include "platform/graphics/Surface.h"

class TgwGraphicsTest : public testing::Test {
public:
  static void SetUpTestSuite() {
    Units = new TUnitList{gwGraphicsUnit()};
    Units->Initialize();
  }
  static void TearDownTestSuite() {
    delete Units;
    Units = nullptr;
  }

private:
  static inline TUnitList* Units = nullptr;
};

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

  TBitmap Bitmap;
  TgwCanvas Canvas;
};
