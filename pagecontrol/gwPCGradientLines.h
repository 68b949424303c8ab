#pragma once
// The colours a gradient gives each pixel along its axis, as the gradient
// itself draws them, kept for the few gradients a paint asks for again and
// again: a painter fills a shape's rows, or a part of a tab, with them
// instead of drawing the gradient through a clip.

#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/rtl/Types.h"

class TgwPCGradientLines {
public:
  // From Outer at the start of the axis to Inner, Length pixels; the axis
  // runs along x when Horizontal.
  const std::vector<TColorRef>& Line(TColor Outer, TColor Inner, Integer Length, bool Horizontal);

private:
  struct TLine {
    TColorRef Outer, Inner;
    Integer Length;
    bool Horizontal;
    std::vector<TColorRef> Pixels;
  };
  std::vector<TLine> FLines;
};
