#pragma once
// Areas drawn since they were last shown: a short list of rectangles that
// covers them. A rectangle inside one already listed adds nothing; past a
// few rectangles the list becomes their bounding box, so that keeping it
// costs the same however much is drawn.

#include <vector>

#include "platform/rtl/Types.h"

class TDamage {
public:
  static constexpr std::size_t Limit = 16;
  void Add(const TRect& Area);
  void Clear() { FRects.clear(); }
  bool IsEmpty() const { return FRects.empty(); }
  const std::vector<TRect>& Rects() const { return FRects; }

private:
  [[gnu::noinline]] void AddUncovered(const TRect& Area);

  std::vector<TRect> FRects;
};

// The common part of two rectangles; empty (zero-sized) when they do not meet.
TRect IntersectRects(const TRect& A, const TRect& B);
bool IsEmptyRect(const TRect& R);
