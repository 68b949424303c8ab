#pragma once
// The platform's drawing-layer vocabulary: handle types, integer types,
// records and constants shared by every drawing unit.
//
// Handles are opaque values looked up in a table with generation checks: a
// stale or invented handle is refused, never dereferenced. The platform's
// BOOL results are ints (1 success, 0 failure); TRUE/FALSE are not defined
// here because toolkit headers define them as macros.

#include <cstdint>

#include "platform/rtl/Types.h"

using BOOL = std::int32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using COLORREF = std::uint32_t;
using COLOR16 = std::uint16_t;

// Distinct pointer types, as the platform's strict handle types; every one
// converts to HGDIOBJ (void*) for SelectObject / DeleteObject.
struct HDC__;
struct HBITMAP__;
struct HPEN__;
struct HBRUSH__;
struct HFONT__;
struct HRGN__;
struct HWND__;
using HDC = HDC__*;
using HBITMAP = HBITMAP__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HRGN = HRGN__*;
using HWND = HWND__*;
using HGDIOBJ = void*;

// The platform's RECT, POINT and SIZE are the Pascal records of Types.h.
using RECT = TRect;
using POINT = TPoint;
using SIZE = TSize;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
  return BYTE(c);
}
constexpr BYTE GetGValue(COLORREF c) {
  return BYTE(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c) {
  return BYTE(c >> 16);
}

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr Integer GDI_ERROR = -1;

// Object types (GetObjectType, GetCurrentObject).
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_MEMDC = 10;
constexpr DWORD OBJ_EXTPEN = 11;

// Region types (results of the region and clipping calls).
constexpr Integer ERROR = 0;
constexpr Integer NULLREGION = 1;
constexpr Integer SIMPLEREGION = 2;
constexpr Integer COMPLEXREGION = 3;
constexpr Integer RGN_ERROR = ERROR;

// Region combination modes.
constexpr Integer RGN_AND = 1;
constexpr Integer RGN_OR = 2;
constexpr Integer RGN_XOR = 3;
constexpr Integer RGN_DIFF = 4;
constexpr Integer RGN_COPY = 5;

// Polygon fill modes.
constexpr Integer ALTERNATE = 1;
constexpr Integer WINDING = 2;

// Background modes.
constexpr Integer TRANSPARENT = 1;
constexpr Integer OPAQUE = 2;

// Binary raster operations of pens and brushes (SetROP2).
constexpr Integer R2_BLACK = 1;
constexpr Integer R2_NOTMERGEPEN = 2;
constexpr Integer R2_MASKNOTPEN = 3;
constexpr Integer R2_NOTCOPYPEN = 4;
constexpr Integer R2_MASKPENNOT = 5;
constexpr Integer R2_NOT = 6;
constexpr Integer R2_XORPEN = 7;
constexpr Integer R2_NOTMASKPEN = 8;
constexpr Integer R2_MASKPEN = 9;
constexpr Integer R2_NOTXORPEN = 10;
constexpr Integer R2_NOP = 11;
constexpr Integer R2_MERGENOTPEN = 12;
constexpr Integer R2_COPYPEN = 13;
constexpr Integer R2_MERGEPENNOT = 14;
constexpr Integer R2_MERGEPEN = 15;
constexpr Integer R2_WHITE = 16;

// Ternary raster operations (BitBlt and friends). Bits 16..23 are the truth
// table over pattern (0xF0), source (0xCC) and destination (0xAA); every code
// with a valid index byte works, not only the named ones.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr DWORD NOMIRRORBITMAP = 0x80000000;
// MaskBlt's pair of operations: foreground where the mask is 1, background where 0.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) {
  return ((back << 8) & 0xFF000000) | fore;
}

// Stretch modes.
constexpr Integer BLACKONWHITE = 1;
constexpr Integer WHITEONBLACK = 2;
constexpr Integer COLORONCOLOR = 3;
constexpr Integer HALFTONE = 4;
constexpr Integer STRETCH_ANDSCANS = BLACKONWHITE;
constexpr Integer STRETCH_ORSCANS = WHITEONBLACK;
constexpr Integer STRETCH_DELETESCANS = COLORONCOLOR;
constexpr Integer STRETCH_HALFTONE = HALFTONE;

// Text alignment (SetTextAlign); used by the text unit.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
constexpr UINT GDI_ALIGN_ERROR = 0xFFFFFFFF;
