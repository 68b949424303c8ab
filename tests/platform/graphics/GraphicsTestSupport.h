#pragma once
// Small surfaces for pixel tests: a memory DC over a 32-bit bitmap, and the
// pixels as text (one character per pixel) so that expectations read as
// pictures.

#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Blit.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Surface.h"

class TTestCanvas {
public:
  TTestCanvas(Integer Width, Integer Height, COLORREF Background = RGB(255, 255, 255),
              bool Mono = false)
      : FWidth(Width), FHeight(Height) {
    FDC = CreateCompatibleDC(nullptr);
    FBitmap = Mono ? CreateBitmap(Width, Height, 1, 1, nullptr)
                   : CreateBitmap(Width, Height, 1, 32, nullptr);
    FOld = SelectObject(FDC, FBitmap);
    Clear(Background);
  }
  ~TTestCanvas() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  TTestCanvas(const TTestCanvas&) = delete;
  TTestCanvas& operator=(const TTestCanvas&) = delete;

  HDC DC() const { return FDC; }
  HBITMAP Bitmap() const { return FBitmap; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }

  void Clear(COLORREF Color) {
    HBRUSH Brush = CreateSolidBrush(Color);
    const RECT R{0, 0, FWidth, FHeight};
    FillRect(FDC, &R, Brush);
    DeleteObject(Brush);
  }

  // Raw pixel value (0xAARRGGBB) in surface coordinates.
  std::uint32_t Raw(Integer X, Integer Y) const { return DCSurface(FDC)->Pixel(X, Y); }
  COLORREF At(Integer X, Integer Y) const { return ColorRefFromPixel(Raw(X, Y)) & 0xFFFFFF; }

  // One character per pixel: the legend's character for its colour, '?' for
  // any colour not in the legend.
  std::vector<std::string> Picture(const std::map<COLORREF, char>& Legend) const {
    std::vector<std::string> Rows;
    for (Integer Y = 0; Y < FHeight; ++Y) {
      std::string Row;
      for (Integer X = 0; X < FWidth; ++X) {
        auto It = Legend.find(At(X, Y));
        Row += It == Legend.end() ? '?' : It->second;
      }
      Rows.push_back(Row);
    }
    return Rows;
  }
  // Black '#' on white '.'.
  std::vector<std::string> Picture() const {
    return Picture({{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}});
  }

private:
  Integer FWidth, FHeight;
  HDC FDC = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOld = nullptr;
};

// Selects an object for the lifetime of the guard and deletes it afterwards.
class TSelected {
public:
  TSelected(HDC DC, HGDIOBJ Object) : FDC(DC), FObject(Object), FOld(SelectObject(DC, Object)) {}
  ~TSelected() {
    SelectObject(FDC, FOld);
    DeleteObject(FObject);
  }
  TSelected(const TSelected&) = delete;
  TSelected& operator=(const TSelected&) = delete;

private:
  HDC FDC;
  HGDIOBJ FObject;
  HGDIOBJ FOld;
};
