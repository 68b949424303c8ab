#include "pagecontrol/gwPCGradientLines.h"

#include <algorithm>

#include "core/zbOffice11.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Raster.h"

const std::vector<TColorRef>& TgwPCGradientLines::Line(TColor Outer, TColor Inner, Integer Length,
                                                       bool Horizontal) {
  const TColorRef OuterRGB = ColorToRGB(Outer), InnerRGB = ColorToRGB(Inner);
  for (const TLine& Known : FLines)
    if (Known.Outer == OuterRGB && Known.Inner == InnerRGB && Known.Length == Length &&
        Known.Horizontal == Horizontal)
      return Known.Pixels;
  // Drawn by the gradient itself on a strip one pixel across: its colours
  // depend only on the position along the axis and the length.
  const Integer Long = std::max<Integer>(Length, 1);
  TBitmap Strip(Horizontal ? Long : 1, Horizontal ? 1 : Long);
  Strip.SetPixelFormat(pf32bit);
  HDC DC = Strip.Canvas()->Handle();
  zbPaintGradient(DC, Horizontal ? TRect{0, 0, Length, 1} : TRect{0, 0, 1, Length}, Outer, Inner,
                  Horizontal);
  std::vector<TColorRef> Pixels(size_t(std::max<Integer>(Length, 0)));
  for (Integer At = 0; At < Length; ++At)
    Pixels[size_t(At)] = GetPixel(DC, Horizontal ? At : 0, Horizontal ? 0 : At);
  if (FLines.size() == 8) FLines.clear();
  FLines.push_back({OuterRGB, InnerRGB, Length, Horizontal, std::move(Pixels)});
  return FLines.back().Pixels;
}
