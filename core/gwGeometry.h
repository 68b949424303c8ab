#pragma once
// Rectangle, point and integer arithmetic shared by layout and painting code.
// Results are new values; no helper allocates. Rectangles exclude their right
// and bottom edges.

#include <span>

#include "platform/classes/Persistent.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Types.h"

// A rectangle that can be stored in a form description; every change of its
// value is announced through OnChange.
class TgwRect : public TPersistent {
  GW_CLASS(TgwRect, TPersistent)

public:
  using TCreateArgs = std::tuple<TPersistent*>;

  explicit TgwRect(TPersistent* AOwner = nullptr) : FOwner(AOwner) {}
  // Copies another TgwRect's value; other sources are ignored.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override { return FOwner; }

  const TRect& Rect() const { return FRect; }
  // An equal value changes nothing and announces nothing.
  void SetRect(const TRect& Value);
  bool IsEqual(const TRect& Value) const { return FRect == Value; }

  Integer Left() const { return FRect.Left; }
  Integer Top() const { return FRect.Top; }
  Integer Right() const { return FRect.Right; }
  Integer Bottom() const { return FRect.Bottom; }
  void SetLeft(Integer Value) { SetSide(0, Value); }
  void SetTop(Integer Value) { SetSide(1, Value); }
  void SetRight(Integer Value) { SetSide(2, Value); }
  void SetBottom(Integer Value) { SetSide(3, Value); }

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

private:
  // Sides by index: 0 Left, 1 Top, 2 Right, 3 Bottom.
  void SetSide(Integer Index, Integer Value);

  TPersistent* FOwner;
  TRect FRect;
  TNotifyEvent FOnChange;
};

// Registers TgwRect with the class registry (and unregisters it at the end).
TUnit gwGeometryUnit();

inline constexpr TRect gwMakeRect(Integer L, Integer T, Integer R, Integer B) {
  return {L, T, R, B};
}
inline constexpr TRect gwMakeRectFromExtent(Integer L, Integer T, Integer W, Integer H) {
  return {L, T, L + W, T + H};
}
inline constexpr Integer gwWidthOfRect(const TRect& R) {
  return R.Right - R.Left;
}
inline constexpr Integer gwHeightOfRect(const TRect& R) {
  return R.Bottom - R.Top;
}
inline constexpr TSize gwExtentOfRect(const TRect& R) {
  return {R.Right - R.Left, R.Bottom - R.Top};
}
inline constexpr bool gwRectHasNoArea(const TRect& R) {
  return R.Left >= R.Right || R.Top >= R.Bottom;
}
inline constexpr bool gwRectsEqual(const TRect& A, const TRect& B) {
  return A == B;
}

// Res is the common part of A and B, or (0,0,0,0) when they share no area.
bool gwIntersectRects(TRect& Res, const TRect& A, const TRect& B);
// Whether A and B share some area (as gwIntersectRects, without the part).
inline constexpr bool gwRectsOverlap(const TRect& A, const TRect& B) {
  const Integer Left = A.Left > B.Left ? A.Left : B.Left;
  const Integer Right = A.Right < B.Right ? A.Right : B.Right;
  const Integer Top = A.Top > B.Top ? A.Top : B.Top;
  const Integer Bottom = A.Bottom < B.Bottom ? A.Bottom : B.Bottom;
  return Left < Right && Top < Bottom;
}
// The bounding rectangle; A unchanged when B has no width or no height.
TRect gwUniteRects(const TRect& A, const TRect& B);

inline constexpr TRect gwGrowRect(const TRect& R, Integer DX, Integer DY) {
  return {R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
}
inline constexpr TRect gwGrowRectSides(const TRect& R, Integer DL, Integer DT, Integer DR,
                                       Integer DB) {
  return {R.Left - DL, R.Top - DT, R.Right + DR, R.Bottom + DB};
}
inline constexpr TRect gwShiftRect(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}
inline constexpr TRect gwShiftRectByPoint(const TRect& R, const TPoint& P) {
  return gwShiftRect(R, P.X, P.Y);
}
TRect gwShiftRectByPointSum(const TRect& R, std::span<const TPoint> Points);
inline constexpr TRect gwPlaceRectHorz(const TRect& R, Integer X, Integer W) {
  return {X, R.Top, X + W, R.Bottom};
}
inline constexpr TRect gwPlaceRectVert(const TRect& R, Integer Y, Integer H) {
  return {R.Left, Y, R.Right, Y + H};
}
// Division truncates toward zero, so a box wider than R leans right of centre.
TRect gwCenterBoxInRect(const TRect& R, Integer W, Integer H);
TRect gwCenterExtentInRect(const TRect& R, const TSize& S);
inline constexpr bool gwRectHoldsXY(const TRect& R, Integer X, Integer Y) {
  return R.Left <= X && X < R.Right && R.Top <= Y && Y < R.Bottom;
}
inline constexpr bool gwRectHoldsPoint(const TRect& R, const TPoint& P) {
  return gwRectHoldsXY(R, P.X, P.Y);
}
// Whether every point of Inner lies in Outer (an empty Inner placed inside counts).
inline constexpr bool gwRectHoldsRect(const TRect& Outer, const TRect& Inner) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

inline constexpr TPoint gwMakePoint(Integer X, Integer Y) {
  return {X, Y};
}
inline constexpr TPoint gwPointOf(Integer X, Integer Y) {
  return {X, Y};
}
inline constexpr TSize gwMakeExtent(Integer CX, Integer CY) {
  return {CX, CY};
}
inline constexpr TPoint gwNegatePoint(const TPoint& P) {
  return {-P.X, -P.Y};
}
inline constexpr TPoint gwPointSum(const TPoint& A, const TPoint& B) {
  return {A.X + B.X, A.Y + B.Y};
}
TPoint gwSumOfPoints(std::span<const TPoint> Points);

// A div B rounded up in magnitude when a remainder is left; B = 0 raises EDivByZero.
Integer gwDivRoundUp(Integer A, Integer B);
// The middle of two bounds, rounded toward minus infinity.
Integer gwMidpointOf(Integer A, Integer B);
inline constexpr Integer gwSignOf(Extended X) {
  return X >= 0 ? 1 : -1;
}
