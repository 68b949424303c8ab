#pragma once
// The drawing routines shared beyond the canvas wrapper: the glyph pipeline
// (a bitmap or image-list image drawn in a state with per-pixel alpha over
// what is already there), alpha copies with a software fallback, Lanczos-3
// resampling, text measuring and fitting, and small colour and bitmap
// helpers. Includes the canvas, region, bitmap and brush-cache units so that
// painting code needs one include.

#include "core/gwBitmaps.h"
#include "core/gwBrushCache.h"
#include "core/gwCanvas.h"
#include "core/gwRegion.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Blit.h"
#include "platform/windows/WinTypes.h"

struct TgwViewParams;
struct LOGFONT;
class TChangeLink;
class TComponent;
class TControl;
class TWinControl;

enum TgwGlyphDrawState { gdsNormal, gdsDisabled, gdsFaint, gdsGrey, gdsLight, gdsShadowed };

// ---- Glyphs and bitmaps ----

// Draws Glyph (when not empty), else image ImageIndex of Images, into
// GlyphRect over the device context's content under DestRect (or over
// BackgroundBrush when given). ExtraTransparentColor (unless clNone) and,
// when asked, the glyph's TransparentColor are transparent for glyphs
// without alpha. Nothing is drawn when neither image is there.
void gwPaintGlyphInState(HDC DC, const TRect& GlyphRect, const TRect& DestRect, TBitmap* Glyph,
                         TCustomImageList* Images, Integer ImageIndex, TgwGlyphDrawState State,
                         bool SmoothStretch = false, HBRUSH BackgroundBrush = nullptr,
                         TColor ExtraTransparentColor = clNone,
                         bool UseGlyphTransparentColor = true);
// Set by a program that draws glyphs its own way: called with the canvas of
// the area being composed (the glyph rectangle relative to it); answering
// true replaces the library's glyph drawing there. Null at start. It must
// not paint glyphs through gwPaintGlyphInState (the scratch bitmaps are shared).
using TgwGlyphDrawHook = bool (*)(TCanvas* Canvas, TCustomImageList* Images, Integer ImageIndex,
                                  TgwGlyphDrawState State, const TRect& GlyphRect, TBitmap* Glyph);
extern TgwGlyphDrawHook gwGlyphDrawHook;
// Mask: white where transparent, black where the glyph is. Pixels that the
// glyph covers Offset pixels up-left of them, but not at their own place,
// take Color (opaque). Grow first enlarges the bitmap by Offset.
void gwAddSilhouette(TgwBitmap* Bitmap, TgwBitmap* Mask, Integer Offset, TColor Color, bool Grow);
// Target receives Bitmap's mask (white transparent, black opaque).
void gwBuildBitmapMask(TBitmap* Bitmap, TBitmap* Target);
TBitmap* gwCreateBitmap(Integer Width, Integer Height, TPixelFormat Format = pfDevice);
TBitmap* gwCreateBitmapForExtent(const TSize& Extent, TPixelFormat Format = pfDevice);
TBitmap* gwCreateBitmapForRect(const TRect& Rect, TPixelFormat Format = pfDevice);
// A new 32-bit bitmap of the rectangle's size holding the context's pixels there.
TgwBitmap* gwCopyDCArea(HDC DC, const TRect& Rect);
void gwStretchCopy(TBitmap* Target, TBitmap* Source);
void gwBitBlt(HDC Target, HDC Source, const TRect& TargetRect, const TPoint& SourcePoint,
              DWORD Rop = SRCCOPY);
bool gwSameSize(const TRect& A, const TRect& B);
// The shared scratch bitmap (created on first use), emptied of transparent
// colours and resized.
TgwBitmap* gwReuseScratchBitmap(TgwBitmap*& Scratch, Integer Width, Integer Height);

// ---- Alpha copy and resampling ----

using TgwAlphaBlendFunc = BOOL (*)(HDC, Integer, Integer, Integer, Integer, HDC, Integer, Integer,
                                   Integer, Integer, BLENDFUNCTION);
// Bound at unit start-up; null when missing (the software path is taken).
extern TgwAlphaBlendFunc gwAlphaBlendFunc;

void gwAlphaCopy(HDC Target, HDC Source, const TRect& TargetRect, const TRect& SourceRect,
                 bool Smooth = false, Byte Alpha = 255);
void gwAlphaCopyBitmaps(TBitmap* Target, TBitmap* Source, const TRect& TargetRect,
                        const TRect& SourceRect, bool Smooth = false, Byte Alpha = 255);
// Source stretched onto the whole Target; Force takes Lanczos-3 instead of
// the platform's halftone stretch.
void gwResample(TBitmap* Source, TBitmap* Target, bool Force = false);

// ---- Text ----

// Length -1 (or beyond the text) means the whole text.
void gwTextExtentOnDC(HDC DC, const String& Text, TSize& Size, Integer Length = -1);
Integer gwDrawTextOnDC(HDC DC, const String& Text, TRect& Rect, UINT Format, Integer Length = -1);
void gwExtTextOutOnDC(HDC DC, const String& Text, const TPoint& Origin, const TRect* ClipRect,
                      UINT Options, Integer Length = -1);
// Measured on the shared screen canvas with a copy of Font (Size in points
// when not 0).
Integer gwFontTextHeight(TFont* Font, const String& Text = "Qq", Integer Size = 0);
Integer gwFontTextWidth(TFont* Font, const String& Text, Integer Size = 0);
TSize gwMeasureFontText(TFont* Font, const String& Text, Integer Size = 0);
TSize gwTextSize(HDC DC, const String& Text);
TRect gwFitTextToRows(HDC DC, const String& Text, Integer Rows, bool FullHeight);
// 0 LOGPIXELSY, 1 LOGPIXELSX of the screen.
Integer gwScreenDeviceCaps(Integer Index);
void gwReadBitmapRecord(HBITMAP Bitmap, BITMAP& Record);
void gwReadFontRecord(HFONT Font, LOGFONT& Record);
bool gwIsWideScriptText(Byte Charset, const String& Text);

// ---- Colours and small helpers ----

TColor gwNearestScreenColor(TColor Color);
TColor gwMixSystemColors(std::int8_t FacePercent, std::int8_t HighlightPercent,
                         std::int8_t WindowPercent);
TColor gwHighlightMixStrong();
TColor gwHighlightMixLight();
void gwApplyViewParamsToCanvas(TgwCanvas* Canvas, const TgwViewParams& Params);
void gwShrinkRectBySides(TRect& Rect, const TRect& Margins);
bool gwHasBitmapImage(TBitmap* Bitmap);
bool gwHasListImage(TCustomImageList* Images, Integer Index);
// An image-list property setter: when NewList differs from Field, the old
// list loses FreeNotifier's free notification and ChangeLink, Field becomes
// NewList, which gets both, and true comes back.
bool gwRelinkImageListField(TCustomImageList* NewList, TCustomImageList*& Field,
                            TChangeLink* ChangeLink, TComponent* FreeNotifier);
// The same, and then ChangeLink fires (also for nil).
void gwAssignImageListField(TCustomImageList* NewList, TCustomImageList*& Field,
                            TChangeLink* ChangeLink, TComponent* FreeNotifier);

// A colour by its name: the CSS colour names in name order ("aliceblue" to
// "yellowgreen", the "gray" spellings only), then the system-colour names
// ("activeborder" to "windowtext") as system colours.
struct TgwColorInfo {
  const char* Name;
  TColor Color;
};
inline constexpr Integer gwNamedColorCount = 169;
extern const TgwColorInfo gwNamedColors[gwNamedColorCount];

// ---- Windows and parent background ----

void gwInvalidateArea(HWND Window, const TRect& Rect, bool Erase);
// How far the cursor's shape reaches below its hot spot, read from its mask
// (a hint placed that far down is not covered); the system cursor height
// for a cursor without icon information.
Integer gwCursorHeightBelowHotSpot(HCURSOR Cursor);
// Paints what lies behind Control (Rect in its coordinates) into Canvas: the
// parent's background and painting, and with WithChildren the visible
// windowed siblings before it. Used by transparent controls.
void gwPaintParentImage(TControl* Control, TgwCanvas* Canvas, const TRect& Rect, bool WithChildren);
void gwPaintParentImageOnCanvas(TControl* Control, TCanvas* Canvas, const TRect& Rect,
                                bool WithChildren);
// The parent's image, or the visual style's parent background when styles
// are loaded and the parent is not double-buffered.
void gwPaintParentBackdrop(TControl* Control, TgwCanvas* Canvas, const TRect& Rect);
void gwPaintTabParentBackdrop(TWinControl* TabControl, TCanvas* Canvas, const TRect& Rect);

// Predefined brushes, the AlphaBlend binding; finalisation also frees the
// shared screen canvas and the scratch bitmaps.
TUnit gwGraphicsUnit();
