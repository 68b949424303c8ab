#pragma once
// A pixel surface: the memory behind a bitmap. Rows are DWORD-aligned and may
// be stored bottom-up (device-independent bitmaps with a positive height).
//
// Pixels travel as 32-bit values 0xAARRGGBB, i.e. the bytes B, G, R, A in
// memory; colour is premultiplied by alpha where alpha matters. Raster
// operations act on all 32 bits; colours from a COLORREF carry alpha 0, as
// the platform's drawing functions write them. Monochrome pixels read as
// 0x00000000 (bit 0, black) or 0x00FFFFFF (bit 1, white); 24-bit pixels read
// with alpha 0.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/graphics/GdiTypes.h"

enum class TSurfaceFormat { Mono1, Rgb24, Argb32 };

// How a surface lays its rows out. Packed: one right after another, as a
// device-independent bitmap's are. Spread, for memory no caller reads as a
// whole: a wide 32-bit row takes an odd number of cache lines, so that the
// rows of a small rectangle fall on every cache set instead of a few (a
// packed 1920-pixel row is 120 lines: every eighth row shares its sets, and
// a control's area of a window's bitmap lost its lines to any other data).
enum class TSurfaceRows { Packed, Spread };

class TSurface {
public:
  TSurface(Integer Width, Integer Height, TSurfaceFormat Format, bool BottomUp = false,
           TSurfaceRows Rows = TSurfaceRows::Packed);
  // A copy holds pixels of its own (a pattern brush keeps the bitmap as it was).
  TSurface(const TSurface& Other);
  TSurface& operator=(const TSurface&) = delete;

  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  TSurfaceFormat Format() const { return FFormat; }
  bool IsMono() const { return FFormat == TSurfaceFormat::Mono1; }
  Integer BitsPerPixel() const;
  bool BottomUp() const { return FBottomUp; }
  Integer Stride() const { return FStride; } // bytes per row
  // Memory in storage order (the first row is the bottom one when BottomUp).
  Byte* Bits() { return reinterpret_cast<Byte*>(FPixels); }
  const Byte* Bits() const { return reinterpret_cast<const Byte*>(FPixels); }
  std::size_t ByteSize() const { return FWords * 4; }
  // The row at y of a 32-bit surface as pixel values.
  std::uint32_t* Row32(Integer Y) { return FPixels + RowIndex(Y) * std::size_t(FStride / 4); }
  const std::uint32_t* Row32(Integer Y) const {
    return FPixels + RowIndex(Y) * std::size_t(FStride / 4);
  }
  // The row at y counted from the top.
  Byte* Row(Integer Y);
  const Byte* Row(Integer Y) const;

  bool Contains(Integer X, Integer Y) const {
    return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
  }
  // No bounds checks: callers clip first.
  std::uint32_t Pixel(Integer X, Integer Y) const;
  void SetPixel(Integer X, Integer Y, std::uint32_t Value);
  void ReadSpan(Integer X, Integer Y, Integer Count, std::uint32_t* Out) const;
  void WriteSpan(Integer X, Integer Y, Integer Count, const std::uint32_t* In);
  void FillSpan(Integer X, Integer Y, Integer Count, std::uint32_t Value);

  // Mono surfaces: the colours their 0 and 1 bits stand for in device-independent
  // transfers (black and white unless a DIB colour table said otherwise).
  COLORREF MonoColor(Integer Bit) const { return FMonoColors[Bit & 1]; }
  void SetMonoColors(COLORREF Zero, COLORREF One) { FMonoColors[0] = Zero, FMonoColors[1] = One; }

private:
  Integer FWidth;
  Integer FHeight;
  TSurfaceFormat FFormat;
  bool FBottomUp;
  Integer FStride;
  struct TFreeBits {
    void operator()(std::uint32_t* Words) const { std::free(Words); }
  };
  // Words, so that 32-bit rows need no casts. Zeroed by calloc: a large
  // surface's pages come zeroed from the system, so a new screen or window
  // bitmap costs no pass over its memory (word by word in a Debug build).
  std::size_t FWords;
  std::unique_ptr<std::uint32_t[], TFreeBits> FBits;
  std::uint32_t* FPixels; // in FBits, on a cache line
  std::size_t RowIndex(Integer Y) const { return std::size_t(FBottomUp ? FHeight - 1 - Y : Y); }
  COLORREF FMonoColors[2] = {0x000000, 0xFFFFFF};
};

// Count pixels from To set to Value. A long span takes a few block copies,
// so it costs little in a Debug build too, where a plain loop goes word by
// word (a screen's or a form's whole background was most of a test's time).
void FillPixels(std::uint32_t* To, Integer Count, std::uint32_t Value);

// A COLORREF as a pixel value (alpha 0).
constexpr std::uint32_t PixelFromColorRef(COLORREF C) {
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}
constexpr COLORREF ColorRefFromPixel(std::uint32_t P) {
  return ((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16);
}
// The nearer of black and white, as drawing on a monochrome surface chooses.
constexpr std::uint32_t MonoPixelFromColorRef(COLORREF C) {
  return (Integer(GetRValue(C)) + GetGValue(C) + GetBValue(C)) > 382 ? 0x00FFFFFFu : 0u;
}
