#include "core/gwGeometry.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

GW_DEFINE_CLASS(TgwRect) {
  Class.Property("Left", &TgwRect::Left, &TgwRect::SetLeft).Default(0);
  Class.Property("Top", &TgwRect::Top, &TgwRect::SetTop).Default(0);
  Class.Property("Right", &TgwRect::Right, &TgwRect::SetRight).Default(0);
  Class.Property("Bottom", &TgwRect::Bottom, &TgwRect::SetBottom).Default(0);
  Class.Property("OnChange", &TgwRect::OnChange, &TgwRect::SetOnChange);
}

void TgwRect::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwRect*>(Source)) SetRect(Other->Rect());
}

void TgwRect::SetRect(const TRect& Value) {
  if (Value == FRect) return;
  FRect = Value;
  if (FOnChange) FOnChange(this);
}

void TgwRect::SetSide(Integer Index, Integer Value) {
  TRect Changed = FRect;
  Integer* Sides[] = {&Changed.Left, &Changed.Top, &Changed.Right, &Changed.Bottom};
  *Sides[Index] = Value;
  SetRect(Changed);
}

TUnit gwGeometryUnit() {
  return TUnit{"gwGeometry", [] { RegisterClasses({TgwRect::StaticClass()}); },
               [] { UnRegisterClasses({TgwRect::StaticClass()}); }};
}

bool gwIntersectRects(TRect& Res, const TRect& A, const TRect& B) {
  Res = {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
         std::min(A.Bottom, B.Bottom)};
  if (Res.Left < Res.Right && Res.Top < Res.Bottom) return true;
  Res = {};
  return false;
}

TRect gwUniteRects(const TRect& A, const TRect& B) {
  if (gwWidthOfRect(B) <= 0 || gwHeightOfRect(B) <= 0) return A;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

TPoint gwSumOfPoints(std::span<const TPoint> Points) {
  TPoint Sum;
  for (const TPoint& P : Points)
    Sum = gwPointSum(Sum, P);
  return Sum;
}

TRect gwShiftRectByPointSum(const TRect& R, std::span<const TPoint> Points) {
  return gwShiftRectByPoint(R, gwSumOfPoints(Points));
}

TRect gwCenterBoxInRect(const TRect& R, Integer W, Integer H) {
  const Integer Left = (R.Left + R.Right - W) / 2;
  const Integer Top = (R.Top + R.Bottom - H) / 2;
  return {Left, Top, Left + W, Top + H};
}

TRect gwCenterExtentInRect(const TRect& R, const TSize& S) {
  return gwCenterBoxInRect(R, S.cx, S.cy);
}

Integer gwDivRoundUp(Integer A, Integer B) {
  if (B == 0) throw EDivByZero(&SDivByZero);
  // 64 bits keep the lowest integer divided by -1 defined.
  const Int64 Quotient = Int64{A} / B;
  return static_cast<Integer>(Quotient + (Int64{A} % B != 0 ? 1 : 0));
}

Integer gwMidpointOf(Integer A, Integer B) {
  const Int64 Sum = Int64{A} + B;
  return static_cast<Integer>(Sum > 0 ? Sum / 2 : (Sum - 1) / 2);
}
