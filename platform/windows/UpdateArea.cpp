#include "platform/windows/UpdateArea.h"

#include <algorithm>
#include <utility>

namespace {

bool Contains(const TRect& Outer, const TRect& Inner) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

// The union of two non-empty rectangles when it is a rectangle itself: one
// holds the other, or they share two opposite edges and meet or touch.
bool ExactUnion(const TRect& A, const TRect& B, TRect& Union) {
  if (Contains(A, B)) return Union = A, true;
  if (Contains(B, A)) return Union = B, true;
  const bool Rows =
      A.Top == B.Top && A.Bottom == B.Bottom && A.Left <= B.Right && B.Left <= A.Right;
  const bool Columns =
      A.Left == B.Left && A.Right == B.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
  if (!Rows && !Columns) return false;
  Union = {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
           std::max(A.Bottom, B.Bottom)};
  return true;
}

} // namespace

void TUpdateArea::AddToArea(const TRect& R) {
  if (IsEmptyRect(R)) return;
  if (!FRegion) {
    TRect Union;
    if (ExactUnion(FRect, R, Union)) {
      FRect = Union;
      return;
    }
  }
  Assign(TRegionData::Combine(Region(), TRegionData::FromRect(R), RGN_OR));
}

void TUpdateArea::Add(const TRegionData& R) {
  if (R.IsRect()) return AddRect(R.Bounds());
  Assign(IsEmpty() ? TRegionData(R) : TRegionData::Combine(Region(), R, RGN_OR));
}

void TUpdateArea::Subtract(const TRegionData& R) {
  if (IsEmpty() || R.IsEmpty()) return;
  Assign(TRegionData::Combine(Region(), R, RGN_DIFF));
}

void TUpdateArea::ClearRegion() {
  FRegion.reset();
}

TRegionData TUpdateArea::Region() const {
  return FRegion ? *FRegion : TRegionData::FromRect(FRect);
}

TRegionData TUpdateArea::Take() {
  TRegionData Out = FRegion ? std::move(*FRegion) : TRegionData::FromRect(FRect);
  Clear();
  return Out;
}

void TUpdateArea::Assign(TRegionData&& R) {
  if (R.IsRect()) {
    FRect = R.Bounds();
    FRegion.reset();
    return;
  }
  FRect = {};
  if (FRegion)
    *FRegion = std::move(R);
  else
    FRegion = std::make_unique<TRegionData>(std::move(R));
}
