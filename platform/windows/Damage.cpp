#include "platform/windows/Damage.h"

#include <algorithm>

namespace {

bool RectInside(const TRect& Inner, const TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

TRect Union(const TRect& A, const TRect& B) {
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

} // namespace

[[gnu::hot]] void TDamage::Add(const TRect& Area) {
  if (IsEmptyRect(Area)) return;
  // Mostly the area was drawn before: a short way out, with no registers
  // saved for the rest.
  for (const TRect& R : FRects)
    if (RectInside(Area, R)) return;
  AddUncovered(Area);
}

void TDamage::AddUncovered(const TRect& Area) {
  std::erase_if(FRects, [&](const TRect& R) { return RectInside(R, Area); });
  FRects.push_back(Area);
  if (FRects.size() <= Limit) return;
  TRect All = FRects.front();
  for (const TRect& R : FRects)
    All = Union(All, R);
  FRects.assign(1, All);
}
