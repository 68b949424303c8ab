#pragma once
// This library doing the graphics benchmarks' work (GraphicsWork.h), for
// its own runs and for the checks that the peer did the same.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/graphics/GraphicsWork.h"
#include "platform/graphics/GdiTypes.h"

// A memory DC on a white 32-bit surface, an 11 pixel sans font selected.
class TScreen {
public:
  TScreen(Integer Width = GraphicsWork::ScreenWidth, Integer Height = GraphicsWork::ScreenHeight);
  ~TScreen();
  TScreen(const TScreen&) = delete;
  TScreen& operator=(const TScreen&) = delete;
  HDC DC;
  HBITMAP Bitmap;
  std::uint32_t* Pixels() const;

private:
  HGDIOBJ FOld;
  HFONT FFont;
  HGDIOBJ FOldFont;
};

// The short texts at their places, transparent.
void DrawShortTextsOn(HDC DC, const std::vector<std::string>& Texts);

class TGridPainter {
public:
  explicit TGridPainter(HDC DC);
  ~TGridPainter();
  TGridPainter(const TGridPainter&) = delete;
  TGridPainter& operator=(const TGridPainter&) = delete;
  // One screen, a text per cell (row by row).
  void Paint(const std::vector<std::string>& Texts);

private:
  HDC FDC;
  HBRUSH FEven;
  HBRUSH FOdd;
  HPEN FLine;
  HGDIOBJ FOldPen;
};
