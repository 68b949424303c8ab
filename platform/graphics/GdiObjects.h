#pragma once
// Handle-based drawing objects: pens, brushes, bitmaps, fonts (logical data
// only; the text unit renders them) and stock objects. Regions live in
// Regions.h, device contexts in DeviceContext.h.
//
// Lifetime rules, as the platform's: DeleteObject of a null, stale or invented
// handle returns 0; of an object selected into a device context returns 0 and
// keeps it; of a stock object returns 1 and keeps it. Pattern brushes copy
// their bitmap, so the bitmap may be deleted once the brush exists.
// Like the rest of the drawing layer, these calls belong to the user-interface
// thread.

#include <cstddef>

#include "platform/graphics/GdiTypes.h"

// Pen styles.
constexpr Integer PS_SOLID = 0;
constexpr Integer PS_DASH = 1;
constexpr Integer PS_DOT = 2;
constexpr Integer PS_DASHDOT = 3;
constexpr Integer PS_DASHDOTDOT = 4;
constexpr Integer PS_NULL = 5;
constexpr Integer PS_INSIDEFRAME = 6;
constexpr Integer PS_USERSTYLE = 7;
constexpr Integer PS_ALTERNATE = 8;
constexpr Integer PS_STYLE_MASK = 0x0F;
constexpr Integer PS_ENDCAP_ROUND = 0x000;
constexpr Integer PS_ENDCAP_SQUARE = 0x100;
constexpr Integer PS_ENDCAP_FLAT = 0x200;
constexpr Integer PS_ENDCAP_MASK = 0xF00;
constexpr Integer PS_JOIN_ROUND = 0x0000;
constexpr Integer PS_JOIN_BEVEL = 0x1000;
constexpr Integer PS_JOIN_MITER = 0x2000;
constexpr Integer PS_JOIN_MASK = 0xF000;
constexpr Integer PS_COSMETIC = 0x00000;
constexpr Integer PS_GEOMETRIC = 0x10000;
constexpr Integer PS_TYPE_MASK = 0xF0000;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr UINT BS_DIBPATTERN = 5;
constexpr UINT BS_DIBPATTERNPT = 6;
constexpr Integer HS_HORIZONTAL = 0;
constexpr Integer HS_VERTICAL = 1;
constexpr Integer HS_FDIAGONAL = 2;
constexpr Integer HS_BDIAGONAL = 3;
constexpr Integer HS_CROSS = 4;
constexpr Integer HS_DIAGCROSS = 5;

// Stock objects.
constexpr Integer WHITE_BRUSH = 0;
constexpr Integer LTGRAY_BRUSH = 1;
constexpr Integer GRAY_BRUSH = 2;
constexpr Integer DKGRAY_BRUSH = 3;
constexpr Integer BLACK_BRUSH = 4;
constexpr Integer NULL_BRUSH = 5;
constexpr Integer HOLLOW_BRUSH = NULL_BRUSH;
constexpr Integer WHITE_PEN = 6;
constexpr Integer BLACK_PEN = 7;
constexpr Integer NULL_PEN = 8;
constexpr Integer OEM_FIXED_FONT = 10;
constexpr Integer ANSI_FIXED_FONT = 11;
constexpr Integer ANSI_VAR_FONT = 12;
constexpr Integer SYSTEM_FONT = 13;
constexpr Integer DEVICE_DEFAULT_FONT = 14;
constexpr Integer SYSTEM_FIXED_FONT = 16;
constexpr Integer DEFAULT_GUI_FONT = 17;
constexpr Integer DC_BRUSH = 18;
constexpr Integer DC_PEN = 19;
// Not a platform index: the 1 x 1 monochrome bitmap every memory DC starts
// with (the platform hands it out but has no stock index for it).
constexpr Integer DEFAULT_BITMAP = 21;

// Font record constants.
constexpr Integer LF_FACESIZE = 32;
constexpr Integer FW_DONTCARE = 0;
constexpr Integer FW_THIN = 100;
constexpr Integer FW_LIGHT = 300;
constexpr Integer FW_NORMAL = 400;
constexpr Integer FW_MEDIUM = 500;
constexpr Integer FW_SEMIBOLD = 600;
constexpr Integer FW_BOLD = 700;
constexpr Integer FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE MAC_CHARSET = 77;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGEUL_CHARSET = 129;
constexpr BYTE JOHAB_CHARSET = 130;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE VIETNAMESE_CHARSET = 163;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth; // only X is used
  COLORREF lopnColor = 0;
};

struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0; // hatch style, or the bitmap handle of BS_PATTERN
};

struct EXTLOGPEN {
  DWORD elpPenStyle = 0;
  DWORD elpWidth = 0;
  UINT elpBrushStyle = BS_SOLID;
  COLORREF elpColor = 0;
  std::uintptr_t elpHatch = 0;
  DWORD elpNumEntries = 0;
  DWORD elpStyleEntry[1] = {0};
};

// The 60-byte logical font record. The face name is UTF-8.
struct LOGFONT {
  LONG lfHeight = 0; // < 0: character height in pixels; > 0: cell height
  LONG lfWidth = 0;
  LONG lfEscapement = 0; // tenths of a degree, anticlockwise
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
  BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
  BYTE lfQuality = DEFAULT_QUALITY;
  BYTE lfPitchAndFamily = DEFAULT_PITCH;
  char lfFaceName[LF_FACESIZE] = {0};
};
using LOGFONTA = LOGFONT;
static_assert(sizeof(LOGFONT) == 60);

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;
  void* bmBits = nullptr; // the pixels of a DIB section; null otherwise
};

// Pens.
HPEN CreatePen(Integer Style, Integer Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN* LogPen);
// Cosmetic pens (PS_COSMETIC, width 1, PS_ALTERNATE or the styles above) and
// geometric pens with a solid brush, any end cap and join.
HPEN ExtCreatePen(DWORD Style, DWORD Width, const LOGBRUSH* Brush, DWORD StyleCount,
                  const DWORD* StyleEntries);

// Brushes.
HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateHatchBrush(Integer Hatch, COLORREF Color);
// Monochrome bitmaps paint 0 bits in the DC's text colour and 1 bits in its
// background colour; colour bitmaps paint their own pixels.
HBRUSH CreatePatternBrush(HBITMAP Bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* LogBrush);
// The shared brush of a system colour; follows SetSysColors; never deleted.
HBRUSH GetSysColorBrush(Integer Index);

// Bitmaps. Colour bitmaps are 32 bits per pixel (B, G, R, A); 1-bit bitmaps
// are monochrome. Rows of Bits are word-aligned as the platform's; Bits of
// other depths are ignored (the bitmap starts black).
// A zero width or height gives the shared 1 x 1 monochrome bitmap; negative
// or oversized dimensions give 0.
HBITMAP CreateBitmap(Integer Width, Integer Height, UINT Planes, UINT BitsPerPixel,
                     const void* Bits);
HBITMAP CreateBitmapIndirect(const BITMAP* Bitmap);
// Same format as the surface the DC draws on (a fresh memory DC holds a
// monochrome 1 x 1 bitmap, so its compatible bitmaps are monochrome).
HBITMAP CreateCompatibleBitmap(HDC DC, Integer Width, Integer Height);
BOOL GetBitmapDimensionEx(HBITMAP Bitmap, SIZE* Size);
LONG GetBitmapBits(HBITMAP Bitmap, LONG Count, void* Bits);
LONG SetBitmapBits(HBITMAP Bitmap, DWORD Count, const void* Bits);

// Fonts: the logical record only.
HFONT CreateFontIndirect(const LOGFONT* LogFont);
HFONT CreateFont(Integer Height, Integer Width, Integer Escapement, Integer Orientation,
                 Integer Weight, DWORD Italic, DWORD Underline, DWORD StrikeOut, DWORD CharSet,
                 DWORD OutPrecision, DWORD ClipPrecision, DWORD Quality, DWORD PitchAndFamily,
                 const char* FaceName);

HGDIOBJ GetStockObject(Integer Index);
BOOL DeleteObject(HGDIOBJ Object);
DWORD GetObjectType(HGDIOBJ Object);
// Copies the object's record (LOGPEN or EXTLOGPEN, LOGBRUSH, BITMAP or
// DIBSECTION, LOGFONT) into Buffer; with a null Buffer returns the size needed.
// Returns the bytes copied, 0 on failure.
Integer GetObject(HGDIOBJ Object, Integer Size, void* Buffer);

// Live objects in the handle table, stock objects excluded (leak checks).
std::size_t GdiObjectCount();
