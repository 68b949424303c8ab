#pragma once
// Drawing a tab as if it sat on the top side: along x from its start, across
// y from its outer side; the shape maps onto the tab's real side.

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "pagecontrol/gwPCKeptFills.h"
#include "pagecontrol/gwPCTypes.h"

// Draws in the frame of a top tab (along x from its start, across y from its
// outer side) onto a tab of another side. The colours of an edge follow the
// side it ends on: left and top light, right and bottom dark. Given Kept,
// its fills and pixels are kept there for the caller to draw.
class TgwPCTabShape {
public:
  TgwPCTabShape(TgwCanvas* Canvas, const TRect& Rect, TgwTabPosition Side,
                TgwPCKeptFills* Kept = nullptr)
      : FCanvas(Canvas), FKept(Kept), FRect(Rect), FSide(Side) {
    const bool Vertical = Side == tpLeft || Side == tpRight;
    FFrame = Vertical ? TRect{Rect.Left, Rect.Bottom - Rect.Width(), Rect.Left + Rect.Height(),
                              Rect.Bottom}
                      : Rect;
  }

  // The frame: Left..Right along, Top (outer side) .. Bottom (page side).
  const TRect& Frame() const { return FFrame; }

  TPoint Map(Integer X, Integer Y) const {
    const TRect& B = FRect;
    switch (FSide) {
    case tpBottom:
      return TPoint{X, B.Bottom + B.Top - Y - 1};
    case tpLeft:
      return TPoint{Y + B.Right - B.Bottom, B.Bottom + B.Left - X - 1};
    case tpRight:
      return TPoint{B.Bottom + B.Left - Y - 1, B.Bottom + B.Left - X - 1};
    default:
      return TPoint{X, Y};
    }
  }

  // A corner between pixels (a polygon's vertex), not a pixel.
  TPoint MapVertex(Integer X, Integer Y) const {
    const TRect& B = FRect;
    switch (FSide) {
    case tpBottom:
      return TPoint{X, B.Bottom + B.Top - Y};
    case tpLeft:
      return TPoint{Y + B.Right - B.Bottom, B.Bottom + B.Left - X};
    case tpRight:
      return TPoint{B.Bottom + B.Left - Y, B.Bottom + B.Left - X};
    default:
      return TPoint{X, Y};
    }
  }

  TRect MapRect(const TRect& R) const {
    const TPoint A = Map(R.Left, R.Top), B = Map(R.Right - 1, R.Bottom - 1);
    return TRect{std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1,
                 std::max(A.Y, B.Y) + 1};
  }

  void Fill(const TRect& R, TColor Color) const {
    if (gwRectHasNoArea(R)) return;
    if (FKept)
      FKept->Fill(FCanvas, MapRect(R), Color);
    else
      FCanvas->FillSolidArea(MapRect(R), Color);
  }
  void Pixel(Integer X, Integer Y, TColor Color) const {
    const TPoint P = Map(X, Y);
    if (FKept)
      FKept->Fill(FCanvas, TRect{P.X, P.Y, P.X + 1, P.Y + 1}, Color);
    else
      FCanvas->PutPixel(P.X, P.Y, Color);
  }
  // Inclusive ends.
  void HLine(Integer X0, Integer X1, Integer Y, TColor Color) const {
    if (X1 >= X0) Fill(TRect{X0, Y, X1 + 1, Y + 1}, Color);
  }
  void VLine(Integer X, Integer Y0, Integer Y1, TColor Color) const {
    if (Y1 >= Y0) Fill(TRect{X, Y0, X + 1, Y1 + 1}, Color);
  }
  // Inclusive ends, added to Rects mapped.
  template <class TRects> void AddHLine(Integer X0, Integer X1, Integer Y, TRects& Rects) const {
    if (X1 >= X0) Rects.push_back(MapRect(TRect{X0, Y, X1 + 1, Y + 1}));
  }
  // Rows First to Last (exclusive), each from Segment(Y).X to Segment(Y).Y
  // inclusive, added to Rects mapped; rows alike (a straight side) go as
  // one rectangle.
  template <class TSegmentOf, class TRects>
  void AddRows(Integer First, Integer Last, const TSegmentOf& Segment, TRects& Rects) const {
    Integer RunStart = First;
    TPoint Run;
    for (Integer Y = First; Y <= Last; ++Y) {
      TPoint Next;
      if (Y < Last) {
        Next = Segment(Y);
        if (Y > First && Next == Run) continue;
      }
      if (Y > First && Run.Y >= Run.X)
        Rects.push_back(MapRect(TRect{Run.X, RunStart, Run.Y + 1, Y}));
      RunStart = Y;
      Run = Next;
    }
  }

  // Whether the frame's edge ends light (on the left or the top).
  bool StartEdgeLight() const { return FSide == tpTop || FSide == tpBottom; }
  bool OuterEdgeLight() const { return FSide == tpTop || FSide == tpLeft; }
  bool EndEdgeLight() const { return FSide == tpLeft || FSide == tpRight; }

private:
  TgwCanvas* FCanvas;
  TgwPCKeptFills* FKept;
  TRect FRect;
  TgwTabPosition FSide;
  TRect FFrame;
};

// A tab's rectangle cut along to Place (content inside the tab): a gradient
// across the tab colours a whole line alike, so only Place's part of each
// line need be painted.
inline TRect gwPCTabRectAt(const TRect& Full, const TRect& Place, TgwTabPosition Side) {
  TRect R = Full;
  if (Side == tpLeft || Side == tpRight) {
    R.Top = std::max(R.Top, Place.Top);
    R.Bottom = std::min(R.Bottom, Place.Bottom);
  } else {
    R.Left = std::max(R.Left, Place.Left);
    R.Right = std::min(R.Right, Place.Right);
  }
  return R;
}
