#pragma once
// Areas drawn since they were last shown: a short list of rectangles that
// covers them. A rectangle inside one already listed adds nothing; past a
// few rectangles the list becomes their bounding box, so that keeping it
// costs the same however much is drawn.

#include <algorithm>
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

inline bool IsEmptyRect(const TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

// The common part of two rectangles; empty (zero-sized) when they do not
// meet. Inline: a window's paint cuts a few rectangles, a call each cost as
// much as the cut.
inline TRect IntersectRects(const TRect& A, const TRect& B) {
  const TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom)};
  return IsEmptyRect(R) ? TRect{} : R;
}
