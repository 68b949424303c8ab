#pragma once
// An owned platform region with the few operations painting code needs:
// combining clip areas, comparing, moving and hit-testing.

#include "platform/graphics/GdiTypes.h"

enum TgwRegionOperation { roSet, roAdd, roSubtract, roIntersect };

class TgwRegion {
public:
  // Takes ownership of Handle.
  explicit TgwRegion(HRGN Handle);
  static TgwRegion* CreateFromHandle(HRGN Handle) { return new TgwRegion(Handle); }
  static TgwRegion* CreateFromRect(const TRect& Rect);
  static TgwRegion* CreateFromBounds(Integer Left, Integer Top, Integer Right, Integer Bottom);
  static TgwRegion* CreateEmpty() { return CreateFromBounds(0, 0, 0, 0); }
  ~TgwRegion();
  TgwRegion(const TgwRegion&) = delete;
  TgwRegion& operator=(const TgwRegion&) = delete;

  HRGN Handle() const { return FHandle; }
  bool IsEmpty() const;
  // roSet: this := Other; else this := this op Other. FreeOther deletes Other.
  void CombineWith(TgwRegion* Other, TgwRegionOperation Operation, bool FreeOther = true);
  bool SameAs(const TgwRegion* Other) const;
  bool SameAsHandle(HRGN Other) const;
  void Shift(Integer DX, Integer DY);
  bool ContainsPoint(const TPoint& Point) const { return ContainsXY(Point.X, Point.Y); }
  bool ContainsXY(Integer X, Integer Y) const;

private:
  HRGN FHandle;
};

// The platform's combine mode of an operation.
Integer gwRegionCombineMode(TgwRegionOperation Operation);
