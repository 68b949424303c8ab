#pragma once
// Solid fills kept to be drawn together in one call, in the order kept (a
// later fill over an earlier one): a tab's many small fills (its lines and
// corner pixels) then pass through the clip once instead of once each.

#include <span>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/rtl/Types.h"

class TgwCanvas;

class TgwPCKeptFills {
public:
  // Kept; clNone draws nothing, and clDefault (the brush) draws at once,
  // after what is kept.
  void Fill(TgwCanvas* Canvas, std::span<const TRect> Rects, TColor Color);
  void Fill(TgwCanvas* Canvas, const TRect& Rect, TColor Color) {
    Fill(Canvas, std::span<const TRect>(&Rect, 1), Color);
  }
  void Add(const TRect& Rect, TColorRef Color) {
    FRects.push_back(Rect);
    FColors.push_back(Color);
  }
  // What is kept drawn onto Canvas, then forgotten.
  void Draw(TgwCanvas* Canvas);
  // What is kept forgotten (what a drawing that raised left).
  void Clear();

private:
  std::vector<TRect> FRects;
  std::vector<TColorRef> FColors;
};
