#pragma once
// Our raster code: shapes with the platform's pixel rules, never anti-aliased.
// Rectangles leave out their right and bottom edges; a line leaves out its
// last pixel; pens and brushes of shapes combine with the destination by the
// DC's ROP2 mode; FillRect and FrameRect always copy the brush.
//
// A brush argument may also be a system colour index + 1 cast to HBRUSH
// ((HBRUSH)(COLOR_WINDOW + 1)), as the platform allows.

#include "platform/graphics/GdiTypes.h"

BOOL FillRect(HDC DC, const RECT* Rect, HBRUSH Brush);
BOOL FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush);
BOOL InvertRect(HDC DC, const RECT* Rect);
// Negative extents draw to the left of / above (X, Y). Only operations that
// use no source: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS and any
// raw code whose index byte ignores the source.
BOOL PatBlt(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, DWORD Rop);

BOOL LineTo(HDC DC, Integer X, Integer Y);
BOOL Polyline(HDC DC, const POINT* Points, Integer Count);
BOOL PolylineTo(HDC DC, const POINT* Points, Integer Count);
BOOL PolyPolyline(HDC DC, const POINT* Points, const DWORD* Counts, DWORD PolylineCount);
// Filled with the brush by the DC's fill mode, then outlined with the pen.
BOOL Polygon(HDC DC, const POINT* Points, Integer Count);
BOOL PolyPolygon(HDC DC, const POINT* Points, const Integer* Counts, Integer PolygonCount);
BOOL Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
BOOL RoundRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom,
               Integer EllipseWidth, Integer EllipseHeight);
BOOL Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);

// Returns the colour set (the nearest the surface shows), or -1 (CLR_INVALID)
// outside the surface or the clip.
COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color);
BOOL SetPixelV(HDC DC, Integer X, Integer Y, COLORREF Color);
// CLR_INVALID outside the surface or the clip.
COLORREF GetPixel(HDC DC, Integer X, Integer Y);

BOOL FillRgn(HDC DC, HRGN Region, HBRUSH Brush);
// Frame Width pixels wide at the left and right, Height at the top and bottom,
// inside the region's border.
BOOL FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, Integer Width, Integer Height);
// With the selected brush.
BOOL PaintRgn(HDC DC, HRGN Region);
BOOL InvertRgn(HDC DC, HRGN Region);

// A dotted frame by XOR, every other pixel (drawing it twice removes it).
BOOL DrawFocusRect(HDC DC, const RECT* Rect);

// Paths. Between BeginPath and EndPath the line and shape calls (LineTo,
// Polyline, PolylineTo, PolyPolyline, Polygon, PolyPolygon, Rectangle,
// RoundRect, Ellipse) add figures to the DC's path instead of drawing, curves
// as short lines; other calls draw as usual. FillPath, StrokePath,
// StrokeAndFillPath and PathToRegion use up the finished path and fail
// without one. Figures keep the device position they were added at; SaveDC
// keeps the path with the rest of the state.
BOOL BeginPath(HDC DC);
BOOL EndPath(HDC DC);
BOOL AbortPath(HDC DC);
BOOL CloseFigure(HDC DC);
BOOL FillPath(HDC DC);
BOOL StrokePath(HDC DC);
BOOL StrokeAndFillPath(HDC DC);
HRGN PathToRegion(HDC DC);
