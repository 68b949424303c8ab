#include "core/gwRegion.h"

#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Regions.h"

Integer gwRegionCombineMode(TgwRegionOperation Operation) {
  switch (Operation) {
  case roAdd:
    return RGN_OR;
  case roSubtract:
    return RGN_DIFF;
  case roIntersect:
    return RGN_AND;
  default:
    return RGN_COPY;
  }
}

TgwRegion::TgwRegion(HRGN Handle) : FHandle(Handle) {}

TgwRegion* TgwRegion::CreateFromRect(const TRect& Rect) {
  return new TgwRegion(CreateRectRgnIndirect(&Rect));
}

TgwRegion* TgwRegion::CreateFromBounds(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return new TgwRegion(CreateRectRgn(Left, Top, Right, Bottom));
}

TgwRegion::~TgwRegion() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

bool TgwRegion::IsEmpty() const {
  RECT Box;
  return GetRgnBox(FHandle, &Box) == NULLREGION;
}

void TgwRegion::CombineWith(TgwRegion* Other, TgwRegionOperation Operation, bool FreeOther) {
  if (!Other) return;
  if (Operation == roSet)
    CombineRgn(FHandle, Other->FHandle, nullptr, RGN_COPY);
  else
    CombineRgn(FHandle, FHandle, Other->FHandle, gwRegionCombineMode(Operation));
  if (FreeOther) delete Other;
}

bool TgwRegion::SameAs(const TgwRegion* Other) const {
  if (!Other) return false;
  return (IsEmpty() && Other->IsEmpty()) || SameAsHandle(Other->FHandle);
}

bool TgwRegion::SameAsHandle(HRGN Other) const {
  return EqualRgn(FHandle, Other) != 0;
}

void TgwRegion::Shift(Integer DX, Integer DY) {
  if (DX != 0 || DY != 0) OffsetRgn(FHandle, DX, DY);
}

bool TgwRegion::ContainsXY(Integer X, Integer Y) const {
  return PtInRegion(FHandle, X, Y) != 0;
}
