#pragma once
// A window's update area (client coordinates). Mostly one rectangle waits (a
// control invalidated itself): it is kept as a plain rectangle while it is
// one, and becomes a region only once it stops being one, so that a lone
// repaint moves no region from invalidation to BeginPaint. The region lives
// apart: the area takes a third of a cache line in the window's record.

#include <memory>

#include "platform/graphics/GdiInternals.h"
#include "platform/windows/Damage.h"

class TUpdateArea {
public:
  // Asked for every window a paint visits: no call.
  bool IsEmpty() const { return !FRegion && FRect.Left >= FRect.Right; }
  // One rectangle (or nothing).
  bool IsRect() const { return !FRegion; }
  TRect Bounds() const { return FRegion ? FRegion->Bounds() : FRect; }
  // R is normalised; the first rectangle of an empty area is kept as it is.
  void AddRect(const TRect& R) {
    if (!IsEmpty())
      AddToArea(R);
    else if (R.Left < R.Right && R.Top < R.Bottom)
      FRect = R;
  }
  void Add(const TRegionData& R);
  void Subtract(const TRegionData& R);
  void Clear() {
    if (FRegion) ClearRegion();
    FRect = {};
  }
  TRegionData Region() const;
  // The area as a region, leaving it empty.
  TRegionData Take();
  void Assign(TRegionData&& R);

private:
  TRect FRect;                          // the area while it is one rectangle; {} when empty
  std::unique_ptr<TRegionData> FRegion; // the area once it is more than one rectangle
  void AddToArea(const TRect& R);
  void ClearRegion();
};
