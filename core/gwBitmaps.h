#pragma once
// 32-bit bitmaps whose pixels the library changes directly: a bitmap with a
// canvas wrapper and deferred change notices, the 32-bit bitmap with its
// per-pixel filters, turning and mirroring, and an image list whose drawing
// goes through the glyph pipeline (alpha blending and draw states).

#include <memory>
#include <vector>

#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/ImageLists.h"

class TgwCanvas;

// A pixel as stored: bytes B, G, R, A (premultiplied alpha).
struct TgwPixel {
  Byte B = 0, G = 0, R = 0, A = 0;
  friend bool operator==(const TgwPixel&, const TgwPixel&) = default;
};
using TgwPixels = std::vector<TgwPixel>;
using TgwColorList = std::vector<TColorRef>;

TgwPixel gwColorToPixel(TColor Color, Byte Alpha);
// Source (premultiplied) over Dest at the constant alpha.
void gwBlendPixel(TgwPixel& Dest, const TgwPixel& Source, Byte Alpha);

enum TgwPixelFilter {
  pxfLighten,
  pxfDisabled,
  pxfGreyAverage,
  pxfOpaque,
  pxfMask,
  pxfGreyLuma,
  pxfGreyDisabled,
  pxfOpaqueExceptKey,
  pxfChecker,
  pxfFill
};

// Any bitmap's pixels as 32-bit values (bottom-up rows unless TopDown).
void gwReadBitmapPixels(TBitmap* Bitmap, bool TopDown, TgwPixels& Pixels);
// Writes them back and empties Pixels; a wrong count writes nothing.
void gwWriteBitmapPixels(TBitmap* Bitmap, TgwPixels& Pixels, bool TopDown);
// Mode 0 none, 1 quarter turn anticlockwise, 2 clockwise, 3 half turn;
// Mirror adds a flip (see the table of the turning unit tests).
void gwTurnBitmapPixels(TBitmap* Bitmap, Integer Mode, bool Mirror);

class TgwCustomBitmap : public TBitmap {
  GW_CLASS(TgwCustomBitmap, TBitmap)

public:
  TgwCustomBitmap();
  TgwCustomBitmap(Integer AWidth, Integer AHeight, TPixelFormat Format);
  static TgwCustomBitmap* CreateSized(Integer AWidth, Integer AHeight) {
    return new TgwCustomBitmap(AWidth, AHeight, pf24bit);
  }
  static TgwCustomBitmap* CreateFromRect(const TRect& Rect) {
    return CreateSized(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  }
  ~TgwCustomBitmap() override;

  TgwCanvas* CanvasWrapper() const { return FCanvasWrapper.get(); }
  void LockChanges() { ++FLockCount; }
  void UnlockChanges(bool Force = false);
  bool IsLocked() const { return FLockCount > 0; }
  void SetSize(Integer AWidth, Integer AHeight) override;
  TRect ClientBounds() const { return {0, 0, Width(), Height()}; }
  void TurnPixels(Integer Mode, bool Mirror) { gwTurnBitmapPixels(this, Mode, Mirror); }

protected:
  void InitializeBitmap(Integer AWidth, Integer AHeight, TPixelFormat Format);
  // Runs after every change notice that was sent.
  virtual void AfterBitmapChange() {}
  void Changed(TObject* Sender) override;

private:
  std::unique_ptr<TgwCanvas> FCanvasWrapper;
  Integer FLockCount = 0;
  bool FChangeDeferred = false;
};

class TgwBitmap : public TgwCustomBitmap {
  GW_CLASS(TgwBitmap, TgwCustomBitmap)

public:
  TgwBitmap() : TgwBitmap(0, 0) {}
  // Always 32 bits per pixel, whatever format is asked for.
  TgwBitmap(Integer AWidth, Integer AHeight, TPixelFormat = pf32bit);
  TgwBitmap(Integer AWidth, Integer AHeight, TgwPixel Key);
  static TgwBitmap* CreateKeyed(Integer AWidth, Integer AHeight, TgwPixel Key) {
    return new TgwBitmap(AWidth, AHeight, Key);
  }
  ~TgwBitmap() override;

  // The key pixel when its alpha is not 0, else black.
  void Clear();
  void SetSize(Integer AWidth, Integer AHeight) override;
  // Bottom-up rows, Width x Height pixels.
  TgwPixels GetPixels();
  // A wrong count writes nothing.
  void SetPixels(const TgwPixels& Pixels);
  void CopyFrom(TBitmap* Source, DWORD Rop = SRCCOPY);
  void CopyRectFrom(TBitmap* Source, const TRect& Rect, const TPoint& SourcePoint,
                    DWORD Rop = SRCCOPY);
  // Where Mask is white the pixel becomes 0 (colour and alpha).
  void ApplyMask(TBitmap* Mask);
  void SetTransparentColor(TColor Color);
  bool HasAlpha();
  bool IsTransparentPixel(const TgwPixel& Pixel) const;
  void ApplyFilter(Integer Mode);

  TgwPixel KeyPixel() const { return FKeyPixel; }
  void SetKeyPixel(TgwPixel Value) { FKeyPixel = Value; }
  TgwColorList& TransparentColors() { return FTransparentColors; }
  void SetChecker(TColor Color1, Byte Alpha1, TColor Color2, Byte Alpha2, Integer CellSize);

private:
  HDC FMemoryDC;
  TgwPixel FKeyPixel;
  TgwColorList FTransparentColors;
  // The pixel a filter is working on (rows counted from the bottom).
  Integer FCurrentX = 0;
  Integer FCurrentY = 0;
  TColor FCheckerColor1 = clWhite;
  Byte FCheckerAlpha1 = 255;
  TColor FCheckerColor2 = clSilver;
  Byte FCheckerAlpha2 = 255;
  Integer FCheckerSize = 8;

  BITMAPINFO Header() const;
  void FilterPixel(Integer Mode, TgwPixel& Pixel);
};

class TgwImageList : public TDragImageList {
  GW_CLASS(TgwImageList, TDragImageList)

public:
  explicit TgwImageList(TComponent* AOwner = nullptr);
  TgwImageList(Integer AWidth, Integer AHeight);

  void Assign(TPersistent* Source) override;

  bool AlphaBlending() const { return FAlphaBlending; }
  void SetAlphaBlending(bool Value) { FAlphaBlending = Value; }

  // Mask may be null (opaque). Index of the first added image.
  Integer AddImageAndMask(TBitmap* Image, TBitmap* Mask);
  // Images First .. Last of Source (Last < 0: to its end).
  void CopyImages(TCustomImageList* Source, Integer First = 0, Integer Last = -1);
  void LockChanges() { ++FLockCount; }
  void UnlockChanges(bool Notify = true);
  // Either target may be null; index -1 takes the whole strip.
  static void ExtractImageAndMask(HIMAGELIST List, Integer Index, TBitmap* Image, TBitmap* Mask);
  static Integer ListPixelDepth(HIMAGELIST List);
  void DrawImage(Integer Index, TCanvas* Canvas, const TRect& Rect, UINT Style, bool Stretch,
                 bool SmoothStretch, bool Enabled);

protected:
  void Initialize() override;
  void Change() override;
  void DoDraw(Integer Index, TCanvas* Canvas, Integer X, Integer Y, UINT Style,
              bool Enabled) override;

private:
  bool FAlphaBlending = true;
  Integer FLockCount = 0;
  friend bool gwReplaceListImage(TgwImageList*, Integer, TBitmap*, TBitmap*);
};

bool gwReplaceListImage(TgwImageList* List, Integer Index, TBitmap* Image, TBitmap* Mask);
HBITMAP gwDuplicateBitmapHandle(HBITMAP Bitmap);
