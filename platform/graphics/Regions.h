#pragma once
// Regions: sets of pixels kept as y-sorted bands of x-sorted, disjoint spans.
// Rectangles exclude their right and bottom edges; inverted rectangles are
// normalised. Coordinates are limited to +-2^27 as the platform's.

#include "platform/graphics/GdiTypes.h"

constexpr DWORD RDH_RECTANGLES = 1;

struct RGNDATAHEADER {
  DWORD dwSize = sizeof(RGNDATAHEADER);
  DWORD iType = RDH_RECTANGLES;
  DWORD nCount = 0;
  DWORD nRgnSize = 0;
  RECT rcBound;
};

// The header followed by nCount RECTs.
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};

struct XFORM;

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateRectRgnIndirect(const RECT* Rect);
HRGN CreateRoundRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom,
                        Integer EllipseWidth, Integer EllipseHeight);
HRGN CreateEllipticRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateEllipticRgnIndirect(const RECT* Rect);
// The pixels Polygon would fill with the same points and mode.
HRGN CreatePolygonRgn(const POINT* Points, Integer Count, Integer FillMode);
HRGN CreatePolyPolygonRgn(const POINT* Points, const Integer* Counts, Integer PolygonCount,
                          Integer FillMode);

// Dest := Src1 op Src2 (Src2 unused for RGN_COPY). Dest may be either source.
// Returns the resulting region type, or ERROR (Dest unchanged).
Integer CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, Integer Mode);
Integer OffsetRgn(HRGN Region, Integer DX, Integer DY);
BOOL EqualRgn(HRGN A, HRGN B);
BOOL PtInRegion(HRGN Region, Integer X, Integer Y);
BOOL RectInRegion(HRGN Region, const RECT* Rect);
Integer GetRgnBox(HRGN Region, RECT* Box);
BOOL SetRectRgn(HRGN Region, Integer Left, Integer Top, Integer Right, Integer Bottom);
// With a null Data returns the bytes needed; otherwise fills Data when Size
// is enough and returns the bytes written, or 0.
DWORD GetRegionData(HRGN Region, DWORD Size, RGNDATA* Data);
// Transform must be null (only the identity is supported).
HRGN ExtCreateRegion(const XFORM* Transform, DWORD Size, const RGNDATA* Data);
