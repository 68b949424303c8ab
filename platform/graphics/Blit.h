#pragma once
// Bit-block transfers, alpha blending, gradients and device-independent
// bitmap access.
//
// Monochrome <-> colour rules: a 1-bit source paints its 0 bits in the
// destination DC's text colour and its 1 bits in its background colour; a
// colour source drawn on a 1-bit destination gives 1 (white) where the pixel
// equals the source DC's background colour and 0 elsewhere.

#include "platform/graphics/GdiObjects.h"

BOOL BitBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
            Integer SourceX, Integer SourceY, DWORD Rop);
// Negative extents mirror. The stretch mode of the destination DC applies.
BOOL StretchBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                DWORD Rop);
// Rop is MAKEROP4(foreground, background): the foreground operation where the
// monochrome Mask has 1 bits, the background one where it has 0 bits. A null
// mask means BitBlt with the foreground operation.
BOOL MaskBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
             Integer SourceX, Integer SourceY, HBITMAP Mask, Integer MaskX, Integer MaskY,
             DWORD Rop);
// Copies (stretching when sizes differ) every source pixel whose colour is
// not Transparent.
BOOL TransparentBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                    Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                    UINT Transparent);

constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;

struct BLENDFUNCTION {
  BYTE BlendOp = AC_SRC_OVER;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;
};

// Source over destination: with AC_SRC_ALPHA the source is premultiplied and
// its alpha weights the destination; the constant alpha scales the source.
// FALSE for negative extents or a source rectangle outside the source surface.
BOOL AlphaBlend(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source,
                Integer SourceX, Integer SourceY, Integer SourceWidth, Integer SourceHeight,
                BLENDFUNCTION Blend);

struct TRIVERTEX {
  LONG x = 0;
  LONG y = 0;
  COLOR16 Red = 0;
  COLOR16 Green = 0;
  COLOR16 Blue = 0;
  COLOR16 Alpha = 0;
};
struct GRADIENT_RECT {
  ULONG UpperLeft = 0;
  ULONG LowerRight = 0;
};
struct GRADIENT_TRIANGLE {
  ULONG Vertex1 = 0;
  ULONG Vertex2 = 0;
  ULONG Vertex3 = 0;
};
constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 2;

// Mesh is an array of GRADIENT_RECT or GRADIENT_TRIANGLE by Mode.
BOOL GradientFill(HDC DC, const TRIVERTEX* Vertices, ULONG VertexCount, const void* Mesh,
                  ULONG MeshCount, ULONG Mode);

// Device-independent bitmaps.
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

struct BITMAPINFOHEADER {
  DWORD biSize = sizeof(BITMAPINFOHEADER);
  LONG biWidth = 0;
  LONG biHeight = 0; // > 0: bottom-up rows; < 0: top-down
  WORD biPlanes = 1;
  WORD biBitCount = 0;
  DWORD biCompression = BI_RGB;
  DWORD biSizeImage = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  DWORD biClrUsed = 0;
  DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};

// The header and, for 1-bit bitmaps, the two-entry colour table.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[2];
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3] = {0, 0, 0};
  void* dshSection = nullptr;
  DWORD dsOffset = 0;
};

// 1, 24 and 32 bits per pixel, BI_RGB, rows DWORD-aligned. Bits receives the
// pixel memory, which the bitmap owns and which lives until DeleteObject.
HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, UINT Usage, void** Bits, void* Section,
                         DWORD Offset);
// Reads lines StartScan .. StartScan + Lines - 1 counted from the bottom (as
// the platform counts them for bottom-up bitmaps; from the top for top-down
// headers) in the header's format. A null Bits fills in the header
// (biSizeImage too) and returns the bitmap's height. Returns the lines copied.
Integer GetDIBits(HDC DC, HBITMAP Bitmap, UINT StartScan, UINT Lines, void* Bits, BITMAPINFO* Info,
                  UINT Usage);
Integer SetDIBits(HDC DC, HBITMAP Bitmap, UINT StartScan, UINT Lines, const void* Bits,
                  const BITMAPINFO* Info, UINT Usage);
// Draws packed pixels (1, 24 or 32 bits per pixel) as StretchBlt would draw
// them from a bitmap. Source coordinates of bottom-up images count from the
// bottom-left corner, as the platform's. Returns the lines drawn, 0 on failure.
Integer StretchDIBits(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, Integer SourceX,
                      Integer SourceY, Integer SourceWidth, Integer SourceHeight, const void* Bits,
                      const BITMAPINFO* Info, UINT Usage, DWORD Rop);
// The whole image at once: StartScan 0 and Lines covering the image.
Integer SetDIBitsToDevice(HDC DC, Integer X, Integer Y, DWORD Width, DWORD Height, Integer SourceX,
                          Integer SourceY, UINT StartScan, UINT Lines, const void* Bits,
                          const BITMAPINFO* Info, UINT Usage);
// CopyImage types and flags.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_COPYRETURNORG = 0x0004;
constexpr UINT LR_COPYDELETEORG = 0x0008;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
// A new bitmap with Image's pixels, stretched to Width x Height (0: the
// image's own size). LR_CREATEDIBSECTION gives a DIB section of the image's
// depth, LR_MONOCHROME a monochrome bitmap; LR_COPYRETURNORG returns Image
// itself when no change is needed; LR_COPYDELETEORG deletes Image after
// copying. Only bitmaps; null on failure.
HGDIOBJ CopyImage(HGDIOBJ Image, UINT Type, Integer Width, Integer Height, UINT Flags);
// Bytes per row of a device-independent bitmap.
constexpr Integer DIBRowBytes(Integer Width, Integer BitsPerPixel) {
  return ((Width * BitsPerPixel + 31) / 32) * 4;
}
