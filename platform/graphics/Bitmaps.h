#pragma once
// TBitmap: a device-independent bitmap (1, 24 or 32 bits per pixel) with a
// canvas, scan-line access and transparency, read from and written to BMP
// files (1, 4, 8, 16, 24 and 32 bits; RLE4 and RLE8 read).

#include <memory>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Pictures.h"

class TSurface;

GW_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit,
        pfCustom);
GW_ENUM(TTransparentMode, tmAuto, tmFixed);

class TBitmap : public TGraphic {
  GW_CLASS(TBitmap, TGraphic)

public:
  TBitmap();
  TBitmap(Integer AWidth, Integer AHeight);
  ~TBitmap() override;

  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  Integer Width() const override { return FWidth; }
  Integer Height() const override { return FHeight; }
  // Keeps the pixels that still fit; new ones are black.
  void SetSize(Integer AWidth, Integer AHeight) override;

  // pfDevice is 32 bits per pixel like the screen; pf4bit, pf8bit, pf15bit
  // and pf16bit are kept as 24 bits (what they read back as). Changing the
  // format converts the pixels.
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool Value);

  // The start of row Row (0 = top) in the format's layout: 4 bytes B, G, R, A
  // per pixel (pf32bit, pfDevice), 3 bytes B, G, R (pf24bit), or 1 bit per
  // pixel, most significant first (pf1bit). EInvalidGraphic "Scan line index
  // out of range" outside the bitmap.
  void* ScanLine(Integer Row);

  // The canvas drawing on the bitmap (created on first use, owned).
  TCanvas* Canvas();
  // The bitmap handle, owned by this object (a 1 x 1 one for an empty bitmap
  // is not created: null then).
  HBITMAP Handle();
  // Adopts Value (which this object then owns and deletes); null empties.
  void SetHandle(HBITMAP Value);
  // Gives up ownership of the handle; the bitmap becomes empty.
  HBITMAP ReleaseHandle();

  // tmAuto: the colour of the bottom-left pixel; tmFixed: the one set.
  TColor TransparentColor();
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);

  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  void Draw(TCanvas* Canvas, const TRect& Rect) override;
  // A monochrome mask: 1 (white) where the pixel is TransparentColor.
  void Mask(TColor TransparentColor);

  // The pixels (the drawing layer's surface) or null when empty.
  TSurface* Surface() const;

private:
  Integer FWidth = 0;
  Integer FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  HBITMAP FHandle = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;

  void Recreate(Integer AWidth, Integer AHeight, TPixelFormat Format, bool KeepPixels);
  void ReplaceHandle(HBITMAP NewHandle, Integer AWidth, Integer AHeight, TPixelFormat Format);
  void FreeCanvasHandle();
  friend class TBitmapCanvas;
};

// BMP decoding and encoding on their own (icons and the clipboard reuse them).
// Decoded 32-bit images keep their alpha bytes as stored.
struct TDecodedBitmap {
  Integer Width = 0;
  Integer Height = 0;
  TPixelFormat Format = pf24bit;
  // Top-down rows of 0xAARRGGBB values whatever the source depth; for
  // 1-bit sources the palette index (0 or 1) of each pixel instead.
  std::vector<std::uint32_t> Pixels;
  // 1-bit sources: their two palette colours.
  COLORREF MonoColors[2] = {0x000000, 0xFFFFFF};
  bool HasAlpha = false;   // some alpha byte is not 0 (32-bit sources)
  std::size_t DataEnd = 0; // offset just past the pixel data
};
// Data starts with the info header (no file header). Height may be given to
// override the header's (icons store twice the height). EInvalidGraphic
// "Bitmap image is not valid" for anything malformed or truncated.
TDecodedBitmap DecodeDib(const Byte* Data, std::size_t Size, Integer HeightOverride = 0);
// A whole BMP file.
TDecodedBitmap DecodeBmp(const Byte* Data, std::size_t Size);
