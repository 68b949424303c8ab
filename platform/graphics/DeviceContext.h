#pragma once
// Device contexts: what is selected (bitmap, pen, brush, font), the saved
// states, the window and viewport origins (logical -> device:
// device = logical - window origin + viewport origin), clipping, and the
// colours and modes that the raster, blit and text units read.
//
// Memory DCs draw on the bitmap selected into them; the "screen" DC of
// GetDC(0) draws on a virtual screen surface. The window layer later installs
// its own GetDC/ReleaseDC behaviour through SetWindowDCHooks.

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/GdiTypes.h"

class TRegionData;
class TSurface;

// GetDeviceCaps indexes.
constexpr Integer DRIVERVERSION = 0;
constexpr Integer TECHNOLOGY = 2;
constexpr Integer HORZSIZE = 4;
constexpr Integer VERTSIZE = 6;
constexpr Integer HORZRES = 8;
constexpr Integer VERTRES = 10;
constexpr Integer BITSPIXEL = 12;
constexpr Integer PLANES = 14;
constexpr Integer NUMBRUSHES = 16;
constexpr Integer NUMPENS = 18;
constexpr Integer NUMFONTS = 22;
constexpr Integer NUMCOLORS = 24;
constexpr Integer RASTERCAPS = 38;
constexpr Integer LOGPIXELSX = 88;
constexpr Integer LOGPIXELSY = 90;
constexpr Integer SIZEPALETTE = 104;
constexpr Integer NUMRESERVED = 106;
constexpr Integer COLORRES = 108;
constexpr Integer SHADEBLENDCAPS = 120;
constexpr Integer DT_RASDISPLAY = 1;
constexpr Integer RC_BITBLT = 1;
constexpr Integer RC_BITMAP64 = 8;
constexpr Integer RC_DI_BITMAP = 0x80;
constexpr Integer RC_DIBTODEV = 0x200;
constexpr Integer RC_STRETCHBLT = 0x800;
constexpr Integer RC_STRETCHDIB = 0x2000;
constexpr Integer SB_CONST_ALPHA = 1;
constexpr Integer SB_PIXEL_ALPHA = 2;

constexpr Integer MM_TEXT = 1;

// Memory DCs. A null DC means "compatible with the screen".
HDC CreateCompatibleDC(HDC DC);
BOOL DeleteDC(HDC DC);
// Returns the previously selected object of that kind, or 0 (invalid DC or
// object, or a bitmap already selected into another DC). Selecting a region
// sets the clip (as SelectClipRgn) and returns the region type instead.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
HGDIOBJ GetCurrentObject(HDC DC, UINT ObjectType);

// The screen: a virtual surface (1024 x 768 unless set) behind GetDC(0).
HDC GetDC(HWND Window);
Integer ReleaseDC(HWND Window, HDC DC);
void SetVirtualScreenSize(Integer Width, Integer Height);
// The virtual screen as a bitmap handle (for read-back and dumps); never deleted.
HBITMAP GetVirtualScreenBitmap();
// The window layer routes GetDC/ReleaseDC for non-null windows through these.
using TGetDCHook = std::function<HDC(HWND)>;
using TReleaseDCHook = std::function<Integer(HWND, HDC)>;
void SetWindowDCHooks(TGetDCHook GetHook, TReleaseDCHook ReleaseHook);
// Called before a screen DC first draws on or reads the screen's pixels, so
// that the window layer can bring a lazily composed screen up to date (a DC
// that only measures text composes nothing).
using TScreenDCHook = void (*)();
void SetScreenDCHook(TScreenDCHook Hook);
// A DC drawing on Bitmap (not owned, shared with other such DCs) whose device
// point (0, 0) is the bitmap's point Origin, limited to Visible (in device
// coordinates of the new DC; null: the whole bitmap). For window DCs.
HDC CreateDCForBitmap(HBITMAP Bitmap, TPoint Origin, HRGN Visible);
// The same with the visible region given as region data, taken over.
HDC CreateDCForBitmap(HBITMAP Bitmap, TPoint Origin, TRegionData&& Visible);
// The same for a visible part of one rectangle (empty: nothing shows), kept
// as a rectangle: no region is made for it.
HDC CreateDCForBitmap(HBITMAP Bitmap, TPoint Origin, const TRect& Visible);
// Replaces the system visible region of such a DC (device coordinates).
BOOL SetDCVisibleRegion(HDC DC, HRGN Visible);
// A window DC the window layer keeps to hand out again: ResetWindowDC puts it
// back to a new DC's state (defaults selected, no clip, origins at zero, no
// saved states); PlaceWindowDC points it at Bitmap as CreateDCForBitmap does.
BOOL ResetWindowDC(HDC DC);
BOOL PlaceWindowDC(HDC DC, HBITMAP Bitmap, TPoint Origin, TRegionData&& Visible);
BOOL PlaceWindowDC(HDC DC, HBITMAP Bitmap, TPoint Origin, const TRect& Visible);

// Saved states: SaveDC returns the new depth (1 for the first), 0 on failure.
// RestoreDC(n > 0) goes back to depth n; RestoreDC(-k) goes back k levels.
Integer SaveDC(HDC DC);
BOOL RestoreDC(HDC DC, Integer SavedDC);

// Origins.
BOOL SetWindowOrgEx(HDC DC, Integer X, Integer Y, POINT* Old);
BOOL GetWindowOrgEx(HDC DC, POINT* Origin);
BOOL OffsetWindowOrgEx(HDC DC, Integer DX, Integer DY, POINT* Old);
BOOL SetViewportOrgEx(HDC DC, Integer X, Integer Y, POINT* Old);
BOOL GetViewportOrgEx(HDC DC, POINT* Origin);
BOOL OffsetViewportOrgEx(HDC DC, Integer DX, Integer DY, POINT* Old);
// The device origin of a window DC on its bitmap ((0, 0) for others).
BOOL GetDCOrgEx(HDC DC, POINT* Origin);
BOOL LPtoDP(HDC DC, POINT* Points, Integer Count);
BOOL DPtoLP(HDC DC, POINT* Points, Integer Count);
Integer GetMapMode(HDC DC);
Integer SetMapMode(HDC DC, Integer Mode); // only MM_TEXT

// Clipping. Clip regions are kept in device coordinates.
Integer SelectClipRgn(HDC DC, HRGN Region);
Integer ExtSelectClipRgn(HDC DC, HRGN Region, Integer Mode);
Integer IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
Integer ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
Integer OffsetClipRgn(HDC DC, Integer DX, Integer DY);
// The visible clip bounds in logical coordinates.
Integer GetClipBox(HDC DC, RECT* Rect);
// 1: copied into Region (device coordinates), 0: the DC has no clip region, -1: error.
Integer GetClipRgn(HDC DC, HRGN Region);
BOOL RectVisible(HDC DC, const RECT* Rect);
BOOL PtVisible(HDC DC, Integer X, Integer Y);

// Attributes. Each setter returns the previous value (0 or CLR_INVALID on an invalid DC).
Integer SetBkMode(HDC DC, Integer Mode);
Integer GetBkMode(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
COLORREF SetTextColor(HDC DC, COLORREF Color);
COLORREF GetTextColor(HDC DC);
UINT SetTextAlign(HDC DC, UINT Align);
UINT GetTextAlign(HDC DC);
Integer SetTextCharacterExtra(HDC DC, Integer Extra);
Integer GetTextCharacterExtra(HDC DC);
Integer SetROP2(HDC DC, Integer Mode);
Integer GetROP2(HDC DC);
Integer SetPolyFillMode(HDC DC, Integer Mode);
Integer GetPolyFillMode(HDC DC);
Integer SetStretchBltMode(HDC DC, Integer Mode);
Integer GetStretchBltMode(HDC DC);
// The brush origin is in device coordinates.
BOOL SetBrushOrgEx(HDC DC, Integer X, Integer Y, POINT* Old);
BOOL GetBrushOrgEx(HDC DC, POINT* Origin);
COLORREF SetDCBrushColor(HDC DC, COLORREF Color);
COLORREF GetDCBrushColor(HDC DC);
COLORREF SetDCPenColor(HDC DC, COLORREF Color);
COLORREF GetDCPenColor(HDC DC);
BOOL MoveToEx(HDC DC, Integer X, Integer Y, POINT* Old);
BOOL GetCurrentPositionEx(HDC DC, POINT* Position);

Integer GetDeviceCaps(HDC DC, Integer Index);
// The nearest colour the DC's surface can show (black or white on monochrome).
COLORREF GetNearestColor(HDC DC, COLORREF Color);

// ---- For the units built on this layer (text, pictures, windows) ----

// The surface the DC draws on, or null for an invalid DC.
TSurface* DCSurface(HDC DC);
// The device origin of the DC on its surface (window DCs; (0, 0) otherwise).
TPoint DCSurfaceOrigin(HDC DC);
// The area the DC may draw on, as surface rectangles: the clip region and the
// visible region intersected with the surface, offset by the surface origin.
// Empty for an invalid DC or when nothing is visible.
std::vector<TRect> DCVisibleSurfaceRects(HDC DC);
// Logical point -> surface pixel coordinates.
TPoint DCLogicalToSurface(HDC DC, TPoint Point);
// Composites Color over the surface with per-pixel coverage (0..255), for
// anti-aliased text: Coverage is Width x Height bytes, Stride bytes per row,
// placed with its top-left at the logical point Origin; the clip applies.
// Monochrome surfaces take pixels whose coverage is at least 128.
void DCBlendCoverage(HDC DC, TPoint Origin, const Byte* Coverage, Integer Width, Integer Height,
                     Integer Stride, COLORREF Color);
// Fills a logical rectangle with a colour through the clip (text backgrounds).
void DCFillSolidRect(HDC DC, const RECT& Rect, COLORREF Color);
// The same for Count rectangles at once (shapes drawn as many one-row
// spans): each is filled as DCFillSolidRect would fill it.
void DCFillSolidRects(HDC DC, const RECT* Rects, Integer Count, COLORREF Color);
// Count rectangles each in its own colour, in order (a later one over an
// earlier): as many DCFillSolidRect calls, the context looked up once.
void DCFillSolidRectsEach(HDC DC, const RECT* Rects, const COLORREF* Colors, Integer Count);
