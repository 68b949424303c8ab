#include "core/gwGraphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/gwStyles.h"
#include "core/zbUxTheme.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Numbers.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"

TgwAlphaBlendFunc gwAlphaBlendFunc = nullptr;
TgwGlyphDrawHook gwGlyphDrawHook = nullptr;

namespace {

// The glyph pipeline's area, glyph and mask bitmaps, kept between calls.
TgwBitmap* gwScratchBitmapA = nullptr;
TgwBitmap* gwScratchBitmapB = nullptr;
TgwBitmap* gwScratchBitmapC = nullptr;

Integer WidthOf(const TRect& R) {
  return R.Right - R.Left;
}
Integer HeightOf(const TRect& R) {
  return R.Bottom - R.Top;
}

HDC DCOf(TBitmap* Bitmap) {
  return Bitmap->Canvas()->Handle();
}

void FreeScratchBitmaps() {
  FreeAndNil(gwScratchBitmapA);
  FreeAndNil(gwScratchBitmapB);
  FreeAndNil(gwScratchBitmapC);
}

} // namespace

// ---- Glyphs and bitmaps ----

TgwBitmap* gwReuseScratchBitmap(TgwBitmap*& Scratch, Integer Width, Integer Height) {
  if (!Scratch) {
    Scratch = new TgwBitmap(Width, Height);
    return Scratch;
  }
  Scratch->TransparentColors().clear();
  Scratch->SetSize(Width, Height);
  return Scratch;
}

namespace {

bool BitmapHasAlphaFormat(TBitmap* Bitmap) {
  if (Bitmap->PixelFormat() == pf32bit) return true;
  return Bitmap->PixelFormat() == pfDevice &&
         GetDeviceCaps(gwScreenCanvas()->DeviceHandle(), BITSPIXEL) >= 32;
}

// Steps 5 to 7: the glyph with transparent pixels cleared, its mask, and
// whether it brings its own alpha.
bool PrepareGlyph(TBitmap* Glyph, TCustomImageList* Images, Integer ImageIndex,
                  TColor ExtraTransparentColor, bool UseGlyphTransparentColor) {
  const bool FromBitmap = gwHasBitmapImage(Glyph);
  const Integer W = FromBitmap ? Glyph->Width() : Images->Width();
  const Integer H = FromBitmap ? Glyph->Height() : Images->Height();
  TgwBitmap* Image = gwReuseScratchBitmap(gwScratchBitmapB, W, H);
  if (FromBitmap)
    Image->CopyFrom(Glyph);
  else
    TgwImageList::ExtractImageAndMask(Images->Handle(), ImageIndex, Image, nullptr);
  const bool AlphaFormat = FromBitmap ? BitmapHasAlphaFormat(Glyph)
                                      : TgwImageList::ListPixelDepth(Images->Handle()) >= 32;
  const bool HasAlpha = AlphaFormat && Image->HasAlpha();
  if (!HasAlpha) Image->ApplyFilter(pxfOpaque);

  TgwBitmap* Mask = gwReuseScratchBitmap(gwScratchBitmapC, W, H);
  Mask->CopyFrom(Image);
  if (!HasAlpha) {
    if (!FromBitmap) {
      TgwBitmap ListMask(W, H);
      TgwImageList::ExtractImageAndMask(Images->Handle(), ImageIndex, nullptr, &ListMask);
      ListMask.ApplyFilter(pxfOpaqueExceptKey);
      Mask->ApplyMask(&ListMask);
    }
    if (ExtraTransparentColor != clNone)
      Mask->TransparentColors().push_back(ColorToRGB(ExtraTransparentColor));
    if (UseGlyphTransparentColor && FromBitmap)
      Mask->TransparentColors().push_back(ColorToRGB(Glyph->TransparentColor()) & 0xFFFFFF);
  }
  Mask->ApplyFilter(pxfMask);
  Image->ApplyMask(Mask);
  return HasAlpha;
}

// Step 8: the state's filters; returns the constant alpha.
Byte ApplyDrawState(TgwGlyphDrawState State, bool HasAlpha, TRect& GlyphRect) {
  TgwBitmap* Image = gwScratchBitmapB;
  switch (State) {
  case gdsDisabled:
    if (HasAlpha) {
      Image->ApplyFilter(pxfGreyDisabled);
      return 151;
    }
    Image->ApplyFilter(pxfDisabled);
    gwAddSilhouette(Image, gwScratchBitmapC, 1, clBtnHighlight, false);
    return 255;
  case gdsFaint:
    Image->ApplyFilter(pxfGreyLuma);
    return 64;
  case gdsGrey:
    Image->ApplyFilter(pxfGreyAverage);
    return 255;
  case gdsLight:
    Image->ApplyFilter(pxfLighten);
    return 255;
  case gdsShadowed:
    gwAddSilhouette(Image, gwScratchBitmapC, 2, clBtnShadow, true);
    GlyphRect = {GlyphRect.Left - 1, GlyphRect.Top - 1, GlyphRect.Right + 1, GlyphRect.Bottom + 1};
    return 255;
  default:
    return 255;
  }
}

} // namespace

void gwPaintGlyphInState(HDC DC, const TRect& GlyphRect, const TRect& DestRect, TBitmap* Glyph,
                         TCustomImageList* Images, Integer ImageIndex, TgwGlyphDrawState State,
                         bool SmoothStretch, HBRUSH BackgroundBrush, TColor ExtraTransparentColor,
                         bool UseGlyphTransparentColor) {
  if (!gwHasBitmapImage(Glyph) && !gwHasListImage(Images, ImageIndex)) return;
  const Integer W = WidthOf(DestRect);
  const Integer H = HeightOf(DestRect);
  if (W <= 0 || H <= 0) return;
  TgwBitmap* Area = gwReuseScratchBitmap(gwScratchBitmapA, W, H);
  if (BackgroundBrush) {
    const RECT Whole{0, 0, W, H};
    FillRect(DCOf(Area), &Whole, BackgroundBrush);
  } else {
    BitBlt(DCOf(Area), 0, 0, W, H, DC, DestRect.Left, DestRect.Top, SRCCOPY);
  }
  TRect Place{GlyphRect.Left - DestRect.Left, GlyphRect.Top - DestRect.Top,
              GlyphRect.Right - DestRect.Left, GlyphRect.Bottom - DestRect.Top};
  if (!gwGlyphDrawHook ||
      !gwGlyphDrawHook(Area->Canvas(), Images, ImageIndex, State, Place, Glyph)) {
    const bool HasAlpha =
        PrepareGlyph(Glyph, Images, ImageIndex, ExtraTransparentColor, UseGlyphTransparentColor);
    const Byte Alpha = ApplyDrawState(State, HasAlpha, Place);
    gwAlphaCopyBitmaps(Area, gwScratchBitmapB, Place, gwScratchBitmapB->ClientBounds(),
                       SmoothStretch, Alpha);
  }
  BitBlt(DC, DestRect.Left, DestRect.Top, W, H, DCOf(Area), 0, 0, SRCCOPY);
}

void gwAddSilhouette(TgwBitmap* Bitmap, TgwBitmap* Mask, Integer Offset, TColor Color, bool Grow) {
  const Integer W = Bitmap->Width();
  const Integer H = Bitmap->Height();
  const Integer MaskW = Mask->Width();
  const Integer MaskH = Mask->Height();
  TgwPixels Glyph, Shape;
  gwReadBitmapPixels(Bitmap, true, Glyph);
  gwReadBitmapPixels(Mask, true, Shape);
  auto Covered = [&](Integer X, Integer Y) {
    return X >= 0 && Y >= 0 && X < MaskW && Y < MaskH &&
           Shape[std::size_t(Y) * std::size_t(MaskW) + std::size_t(X)].R == 0;
  };
  const Integer NewW = Grow ? W + Offset : W;
  const Integer NewH = Grow ? H + Offset : H;
  const TgwPixel Silhouette = gwColorToPixel(Color, 255);
  TgwPixels Result(std::size_t(NewW) * std::size_t(NewH));
  for (Integer Y = 0; Y < NewH; ++Y)
    for (Integer X = 0; X < NewW; ++X) {
      TgwPixel& P = Result[std::size_t(Y) * std::size_t(NewW) + std::size_t(X)];
      if (Covered(X - Offset, Y - Offset) && !Covered(X, Y))
        P = Silhouette;
      else if (X < W && Y < H)
        P = Glyph[std::size_t(Y) * std::size_t(W) + std::size_t(X)];
    }
  if (Grow) Bitmap->SetSize(NewW, NewH);
  gwWriteBitmapPixels(Bitmap, Result, true);
}

void gwBuildBitmapMask(TBitmap* Bitmap, TBitmap* Target) {
  TgwBitmap Copy(Bitmap->Width(), Bitmap->Height());
  Copy.CopyFrom(Bitmap);
  if (!Copy.HasAlpha()) Copy.SetTransparentColor(Bitmap->TransparentColor());
  Copy.ApplyFilter(pxfMask);
  Target->SetSize(Copy.Width(), Copy.Height());
  if (!Copy.Empty())
    BitBlt(DCOf(Target), 0, 0, Copy.Width(), Copy.Height(), DCOf(&Copy), 0, 0, SRCCOPY);
}

TBitmap* gwCreateBitmap(Integer Width, Integer Height, TPixelFormat Format) {
  auto* Result = new TBitmap();
  Result->SetPixelFormat(Format);
  Result->SetSize(std::max(Width, 0), std::max(Height, 0));
  return Result;
}

TBitmap* gwCreateBitmapForExtent(const TSize& Extent, TPixelFormat Format) {
  return gwCreateBitmap(Extent.cx, Extent.cy, Format);
}

TBitmap* gwCreateBitmapForRect(const TRect& Rect, TPixelFormat Format) {
  return gwCreateBitmap(WidthOf(Rect), HeightOf(Rect), Format);
}

TgwBitmap* gwCopyDCArea(HDC DC, const TRect& Rect) {
  auto* Result = new TgwBitmap(std::max(WidthOf(Rect), 0), std::max(HeightOf(Rect), 0));
  if (!Result->Empty())
    BitBlt(DCOf(Result), 0, 0, Result->Width(), Result->Height(), DC, Rect.Left, Rect.Top, SRCCOPY);
  return Result;
}

void gwStretchCopy(TBitmap* Target, TBitmap* Source) {
  if (Target->Empty() || Source->Empty()) return;
  StretchBlt(DCOf(Target), 0, 0, Target->Width(), Target->Height(), DCOf(Source), 0, 0,
             Source->Width(), Source->Height(), SRCCOPY);
}

void gwBitBlt(HDC Target, HDC Source, const TRect& TargetRect, const TPoint& SourcePoint,
              DWORD Rop) {
  BitBlt(Target, TargetRect.Left, TargetRect.Top, WidthOf(TargetRect), HeightOf(TargetRect), Source,
         SourcePoint.X, SourcePoint.Y, Rop);
}

bool gwSameSize(const TRect& A, const TRect& B) {
  return WidthOf(A) == WidthOf(B) && HeightOf(A) == HeightOf(B);
}

// ---- Alpha copy ----

namespace {

void BlendPixelByPixel(TgwBitmap* Target, TgwBitmap* Source, Byte Alpha) {
  TgwPixels Dest = Target->GetPixels();
  const TgwPixels Over = Source->GetPixels();
  for (std::size_t I = 0; I < Dest.size() && I < Over.size(); ++I)
    gwBlendPixel(Dest[I], Over[I], Alpha);
  Target->SetPixels(Dest);
}

void SoftwareAlphaCopy(HDC Target, HDC Source, const TRect& TargetRect, const TRect& SourceRect,
                       bool Stretch, Byte Alpha) {
  const Integer W = WidthOf(TargetRect);
  const Integer H = HeightOf(TargetRect);
  std::unique_ptr<TgwBitmap> From(gwCopyDCArea(Source, SourceRect));
  std::unique_ptr<TgwBitmap> Onto(gwCopyDCArea(Target, TargetRect));
  TgwBitmap Fitted(W, H);
  if (Stretch)
    gwResample(From.get(), &Fitted, true);
  else
    gwStretchCopy(&Fitted, From.get());
  const BLENDFUNCTION Blend{AC_SRC_OVER, 0, Alpha, AC_SRC_ALPHA};
  if (!gwAlphaBlendFunc ||
      !gwAlphaBlendFunc(DCOf(Onto.get()), 0, 0, W, H, DCOf(&Fitted), 0, 0, W, H, Blend))
    BlendPixelByPixel(Onto.get(), &Fitted, Alpha);
  BitBlt(Target, TargetRect.Left, TargetRect.Top, W, H, DCOf(Onto.get()), 0, 0, SRCCOPY);
}

} // namespace

void gwAlphaCopy(HDC Target, HDC Source, const TRect& TargetRect, const TRect& SourceRect,
                 bool Smooth, Byte Alpha) {
  if (WidthOf(TargetRect) <= 0 || HeightOf(TargetRect) <= 0 || WidthOf(SourceRect) <= 0 ||
      HeightOf(SourceRect) <= 0)
    return;
  const bool Stretch = Smooth && !gwSameSize(TargetRect, SourceRect);
  if (!gwAlphaBlendFunc || Stretch) {
    SoftwareAlphaCopy(Target, Source, TargetRect, SourceRect, Stretch, Alpha);
    return;
  }
  gwAlphaBlendFunc(Target, TargetRect.Left, TargetRect.Top, WidthOf(TargetRect),
                   HeightOf(TargetRect), Source, SourceRect.Left, SourceRect.Top,
                   WidthOf(SourceRect), HeightOf(SourceRect),
                   BLENDFUNCTION{AC_SRC_OVER, 0, Alpha, AC_SRC_ALPHA});
}

void gwAlphaCopyBitmaps(TBitmap* Target, TBitmap* Source, const TRect& TargetRect,
                        const TRect& SourceRect, bool Smooth, Byte Alpha) {
  if (Target->Empty() || Source->Empty()) return;
  gwAlphaCopy(DCOf(Target), DCOf(Source), TargetRect, SourceRect, Smooth, Alpha);
}

// ---- Lanczos-3 resampling ----

namespace {

float Sinc(float X) {
  if (X == 0) return 1;
  const float PiX = std::numbers::pi_v<float> * X;
  return std::sin(PiX) / PiX;
}

float Lanczos3(float X) {
  return std::fabs(X) < 3 ? Sinc(X) * Sinc(X / 3) : 0;
}

// Reflects an index until it lies inside 0 .. N - 1: a radius wider than the
// source would otherwise read past either end.
Integer ReflectIndex(Int64 J, Integer N) {
  while (J < 0 || J >= N)
    J = J < 0 ? -J : 2 * Int64(N) - 1 - J;
  return Integer(J);
}

struct TContribution {
  Integer Index;
  Integer Weight;
};

// Per target pixel: its source pixels and weights (256 = 1).
struct TWeightTable {
  std::vector<std::size_t> First; // TargetSize + 1 offsets into Items
  std::vector<TContribution> Items;
};

TWeightTable BuildWeights(Integer SourceSize, Integer TargetSize) {
  const float Scale = SourceSize == 1   ? float(TargetSize)
                      : TargetSize == 1 ? 1.0f / float(SourceSize)
                                        : float(TargetSize - 1) / float(SourceSize - 1);
  const float Width = Scale >= 1 ? 1.0f : 1.0f / Scale;
  const float Radius = 3 * Width;
  TWeightTable Table;
  Table.First.reserve(std::size_t(TargetSize) + 1);
  for (Integer I = 0; I < TargetSize; ++I) {
    Table.First.push_back(Table.Items.size());
    const float Centre = float(I) / Scale;
    const Int64 From = Int64(std::floor(Centre - Radius));
    const Int64 To = Int64(std::ceil(Centre + Radius));
    for (Int64 J = From; J <= To; ++J) {
      const float Weight = std::nearbyint(Lanczos3((Centre - float(J)) / Width) / Width * 256);
      if (Weight != 0) Table.Items.push_back({ReflectIndex(J, SourceSize), Integer(Weight)});
    }
  }
  Table.First.push_back(Table.Items.size());
  return Table;
}

Byte ChannelOf(Integer Sum) {
  return Sum < 0 ? 0 : Byte(std::min(255, Sum / 256));
}

// Each of Lines lines of SourceSize pixels becomes TargetSize pixels; pixels
// of a line lie Step apart, lines LineStep apart (same layout in both).
void HorizontalPass(const TgwPixels& Source, Integer SourceWidth, TgwPixels& Target,
                    Integer TargetWidth, Integer Lines) {
  const TWeightTable Table = BuildWeights(SourceWidth, TargetWidth);
  for (Integer Y = 0; Y < Lines; ++Y) {
    const TgwPixel* Row = Source.data() + std::size_t(Y) * std::size_t(SourceWidth);
    TgwPixel* Out = Target.data() + std::size_t(Y) * std::size_t(TargetWidth);
    for (Integer X = 0; X < TargetWidth; ++X) {
      Integer B = 0, G = 0, R = 0, A = 0;
      for (std::size_t K = Table.First[size_t(X)]; K < Table.First[size_t(X) + 1]; ++K) {
        const TgwPixel& P = Row[Table.Items[K].Index];
        const Integer W = Table.Items[K].Weight;
        B += W * P.B, G += W * P.G, R += W * P.R, A += W * P.A;
      }
      Out[X] = {ChannelOf(B), ChannelOf(G), ChannelOf(R), ChannelOf(A)};
    }
  }
}

void VerticalPass(const TgwPixels& Source, Integer SourceHeight, TgwPixels& Target,
                  Integer TargetHeight, Integer Width) {
  const TWeightTable Table = BuildWeights(SourceHeight, TargetHeight);
  std::vector<Integer> Sums(std::size_t(Width) * 4);
  for (Integer Y = 0; Y < TargetHeight; ++Y) {
    std::fill(Sums.begin(), Sums.end(), 0);
    for (std::size_t K = Table.First[size_t(Y)]; K < Table.First[size_t(Y) + 1]; ++K) {
      const TgwPixel* Row = Source.data() + std::size_t(Table.Items[K].Index) * std::size_t(Width);
      const Integer W = Table.Items[K].Weight;
      Integer* S = Sums.data();
      for (Integer X = 0; X < Width; ++X, S += 4) {
        S[0] += W * Row[X].B;
        S[1] += W * Row[X].G;
        S[2] += W * Row[X].R;
        S[3] += W * Row[X].A;
      }
    }
    TgwPixel* Out = Target.data() + std::size_t(Y) * std::size_t(Width);
    const Integer* S = Sums.data();
    for (Integer X = 0; X < Width; ++X, S += 4)
      Out[X] = {ChannelOf(S[0]), ChannelOf(S[1]), ChannelOf(S[2]), ChannelOf(S[3])};
  }
}

void LanczosResample(TBitmap* Source, TBitmap* Target) {
  const Integer SW = Source->Width(), SH = Source->Height();
  const Integer TW = Target->Width(), TH = Target->Height();
  TgwPixels From;
  gwReadBitmapPixels(Source, true, From);
  TgwPixels Middle(std::size_t(TW) * std::size_t(SH));
  HorizontalPass(From, SW, Middle, TW, SH);
  TgwPixels().swap(From);
  TgwPixels To(std::size_t(TW) * std::size_t(TH));
  VerticalPass(Middle, SH, To, TH, TW);
  gwWriteBitmapPixels(Target, To, true);
}

} // namespace

void gwResample(TBitmap* Source, TBitmap* Target, bool Force) {
  if (Source->Empty() || Target->Empty()) return;
  TCanvas* SourceCanvas = Source->Canvas();
  TCanvas* TargetCanvas = Target->Canvas();
  SourceCanvas->Lock();
  TargetCanvas->Lock();
  if (Force) {
    LanczosResample(Source, Target);
  } else {
    HDC DC = TargetCanvas->Handle();
    const Integer OldMode = SetStretchBltMode(DC, HALFTONE);
    gwStretchCopy(Target, Source);
    SetStretchBltMode(DC, OldMode);
  }
  TargetCanvas->Unlock();
  SourceCanvas->Unlock();
}

// ---- Text ----

namespace {

Integer TextLength(const String& Text, Integer Length) {
  return Length < 0 || std::size_t(Length) > Text.size() ? Integer(Text.size()) : Length;
}

} // namespace

void gwTextExtentOnDC(HDC DC, const String& Text, TSize& Size, Integer Length) {
  GetTextExtentPoint32(DC, Text.data(), TextLength(Text, Length), &Size);
}

Integer gwDrawTextOnDC(HDC DC, const String& Text, TRect& Rect, UINT Format, Integer Length) {
  return DrawText(DC, Text.data(), TextLength(Text, Length), &Rect, Format & ~DT_MODIFYSTRING);
}

void gwExtTextOutOnDC(HDC DC, const String& Text, const TPoint& Origin, const TRect* ClipRect,
                      UINT Options, Integer Length) {
  ExtTextOut(DC, Origin.X, Origin.Y, Options, ClipRect, Text.data(), UINT(TextLength(Text, Length)),
             nullptr);
}

TSize gwMeasureFontText(TFont* Font, const String& Text, Integer Size) {
  TFont Copy;
  Copy.Assign(Font);
  if (Size != 0) Copy.SetSize(Size);
  TgwCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(&Copy);
  return Canvas->MeasureText(Text);
}

Integer gwFontTextHeight(TFont* Font, const String& Text, Integer Size) {
  return gwMeasureFontText(Font, Text, Size).cy;
}

Integer gwFontTextWidth(TFont* Font, const String& Text, Integer Size) {
  return gwMeasureFontText(Font, Text, Size).cx;
}

TSize gwTextSize(HDC DC, const String& Text) {
  TRect R{0, 0, 0, 0};
  DrawText(DC, Text.data(), Integer(Text.size()), &R, DT_CALCRECT | DT_SINGLELINE);
  return {R.Right, R.Bottom};
}

TRect gwFitTextToRows(HDC DC, const String& Text, Integer Rows, bool FullHeight) {
  if (Rows <= 0) return {0, 0, 0, 0};
  auto Measure = [&](Integer Width, UINT Format) {
    TRect R{0, 0, Width, 0};
    DrawText(DC, Text.data(), Integer(Text.size()), &R, Format);
    return R;
  };
  if (Rows == 1) return Measure(0, DT_CALCRECT | DT_SINGLELINE);
  const UINT Wrapped = DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK;
  const Integer Allowed = Rows * gwTextSize(DC, "Wg").cy;
  TRect Narrow{0, 0, 1, 1};
  DrawText(DC, Text.data(), Integer(Text.size()), &Narrow, Wrapped);
  Integer Low = Narrow.Right;
  Integer High = Measure(0, DT_CALCRECT | DT_SINGLELINE).Right;
  while (High - Low > 1) {
    const Integer Middle = (Low + High) / 2;
    if (HeightOf(Measure(Middle, Wrapped)) > Allowed)
      Low = Middle;
    else
      High = Middle;
  }
  TRect Result = Measure(Low, Wrapped);
  if (HeightOf(Result) > Allowed) Result = Measure(High, Wrapped);
  if (FullHeight) Result.Bottom = Allowed;
  return Result;
}

Integer gwScreenDeviceCaps(Integer Index) {
  if (Index != 0 && Index != 1) return 0;
  return GetDeviceCaps(gwScreenCanvas()->DeviceHandle(), Index == 0 ? LOGPIXELSY : LOGPIXELSX);
}

void gwReadBitmapRecord(HBITMAP Bitmap, BITMAP& Record) {
  GetObject(Bitmap, sizeof(BITMAP), &Record);
}

void gwReadFontRecord(HFONT Font, LOGFONT& Record) {
  GetObject(Font, sizeof(LOGFONT), &Record);
}

bool gwIsWideScriptText(Byte Charset, const String& Text) {
  // The default charset stands for the system's, which is the ANSI one here.
  if (Charset == DEFAULT_CHARSET) Charset = ANSI_CHARSET;
  if (Charset != 134 && Charset != 136 && Charset != 178) return false;
  return Text.empty() || Byte(Text[0]) >= 128;
}

// ---- Colours and small helpers ----

// Values as 0x00BBGGRR.
const TgwColorInfo gwNamedColors[gwNamedColorCount] = {
    {"aliceblue", TColor(0xFFF8F0)},
    {"antiquewhite", TColor(0xD7EBFA)},
    {"aqua", TColor(0xFFFF00)},
    {"aquamarine", TColor(0xD4FF7F)},
    {"azure", TColor(0xFFFFF0)},
    {"beige", TColor(0xDCF5F5)},
    {"bisque", TColor(0xC4E4FF)},
    {"black", TColor(0x000000)},
    {"blanchedalmond", TColor(0xCDEBFF)},
    {"blue", TColor(0xFF0000)},
    {"blueviolet", TColor(0xE22B8A)},
    {"brown", TColor(0x2A2AA5)},
    {"burlywood", TColor(0x87B8DE)},
    {"cadetblue", TColor(0xA09E5F)},
    {"chartreuse", TColor(0x00FF7F)},
    {"chocolate", TColor(0x1E69D2)},
    {"coral", TColor(0x507FFF)},
    {"cornflowerblue", TColor(0xED9564)},
    {"cornsilk", TColor(0xDCF8FF)},
    {"crimson", TColor(0x3C14DC)},
    {"cyan", TColor(0xFFFF00)},
    {"darkblue", TColor(0x8B0000)},
    {"darkcyan", TColor(0x8B8B00)},
    {"darkgoldenrod", TColor(0x0B86B8)},
    {"darkgray", TColor(0xA9A9A9)},
    {"darkgreen", TColor(0x006400)},
    {"darkkhaki", TColor(0x6BB7BD)},
    {"darkmagenta", TColor(0x8B008B)},
    {"darkolivegreen", TColor(0x2F6B55)},
    {"darkorange", TColor(0x008CFF)},
    {"darkorchid", TColor(0xCC3299)},
    {"darkred", TColor(0x00008B)},
    {"darksalmon", TColor(0x7A96E9)},
    {"darkseagreen", TColor(0x8FBC8F)},
    {"darkslateblue", TColor(0x8B3D48)},
    {"darkslategray", TColor(0x4F4F2F)},
    {"darkturquoise", TColor(0xD1CE00)},
    {"darkviolet", TColor(0xD30094)},
    {"deeppink", TColor(0x9314FF)},
    {"deepskyblue", TColor(0xFFBF00)},
    {"dimgray", TColor(0x696969)},
    {"dodgerblue", TColor(0xFF901E)},
    {"firebrick", TColor(0x2222B2)},
    {"floralwhite", TColor(0xF0FAFF)},
    {"forestgreen", TColor(0x228B22)},
    {"fuchsia", TColor(0xFF00FF)},
    {"gainsboro", TColor(0xDCDCDC)},
    {"ghostwhite", TColor(0xFFF8F8)},
    {"gold", TColor(0x00D7FF)},
    {"goldenrod", TColor(0x20A5DA)},
    {"gray", TColor(0x808080)},
    {"green", TColor(0x008000)},
    {"greenyellow", TColor(0x2FFFAD)},
    {"honeydew", TColor(0xF0FFF0)},
    {"hotpink", TColor(0xB469FF)},
    {"indianred", TColor(0x5C5CCD)},
    {"indigo", TColor(0x82004B)},
    {"ivory", TColor(0xF0FFFF)},
    {"khaki", TColor(0x8CE6F0)},
    {"lavender", TColor(0xFAE6E6)},
    {"lavenderblush", TColor(0xF5F0FF)},
    {"lawngreen", TColor(0x00FC7C)},
    {"lemonchiffon", TColor(0xCDFAFF)},
    {"lightblue", TColor(0xE6D8AD)},
    {"lightcoral", TColor(0x8080F0)},
    {"lightcyan", TColor(0xFFFFE0)},
    {"lightgoldenrodyellow", TColor(0xD2FAFA)},
    {"lightgray", TColor(0xD3D3D3)},
    {"lightgreen", TColor(0x90EE90)},
    {"lightpink", TColor(0xC1B6FF)},
    {"lightsalmon", TColor(0x7AA0FF)},
    {"lightseagreen", TColor(0xAAB220)},
    {"lightskyblue", TColor(0xFACE87)},
    {"lightslategray", TColor(0x998877)},
    {"lightsteelblue", TColor(0xDEC4B0)},
    {"lightyellow", TColor(0xE0FFFF)},
    {"lime", TColor(0x00FF00)},
    {"limegreen", TColor(0x32CD32)},
    {"linen", TColor(0xE6F0FA)},
    {"magenta", TColor(0xFF00FF)},
    {"maroon", TColor(0x000080)},
    {"mediumaquamarine", TColor(0xAACD66)},
    {"mediumblue", TColor(0xCD0000)},
    {"mediumorchid", TColor(0xD355BA)},
    {"mediumpurple", TColor(0xDB7093)},
    {"mediumseagreen", TColor(0x71B33C)},
    {"mediumslateblue", TColor(0xEE687B)},
    {"mediumspringgreen", TColor(0x9AFA00)},
    {"mediumturquoise", TColor(0xCCD148)},
    {"mediumvioletred", TColor(0x8515C7)},
    {"midnightblue", TColor(0x701919)},
    {"mintcream", TColor(0xFAFFF5)},
    {"mistyrose", TColor(0xE1E4FF)},
    {"moccasin", TColor(0xB5E4FF)},
    {"navajowhite", TColor(0xADDEFF)},
    {"navy", TColor(0x800000)},
    {"oldlace", TColor(0xE6F5FD)},
    {"olive", TColor(0x008080)},
    {"olivedrab", TColor(0x238E6B)},
    {"orange", TColor(0x00A5FF)},
    {"orangered", TColor(0x0045FF)},
    {"orchid", TColor(0xD670DA)},
    {"palegoldenrod", TColor(0xAAE8EE)},
    {"palegreen", TColor(0x98FB98)},
    {"paleturquoise", TColor(0xEEEEAF)},
    {"palevioletred", TColor(0x9370DB)},
    {"papayawhip", TColor(0xD5EFFF)},
    {"peachpuff", TColor(0xB9DAFF)},
    {"peru", TColor(0x3F85CD)},
    {"pink", TColor(0xCBC0FF)},
    {"plum", TColor(0xDDA0DD)},
    {"powderblue", TColor(0xE6E0B0)},
    {"purple", TColor(0x800080)},
    {"rebeccapurple", TColor(0x993366)},
    {"red", TColor(0x0000FF)},
    {"rosybrown", TColor(0x8F8FBC)},
    {"royalblue", TColor(0xE16941)},
    {"saddlebrown", TColor(0x13458B)},
    {"salmon", TColor(0x7280FA)},
    {"sandybrown", TColor(0x60A4F4)},
    {"seagreen", TColor(0x578B2E)},
    {"seashell", TColor(0xEEF5FF)},
    {"sienna", TColor(0x2D52A0)},
    {"silver", TColor(0xC0C0C0)},
    {"skyblue", TColor(0xEBCE87)},
    {"slateblue", TColor(0xCD5A6A)},
    {"slategray", TColor(0x908070)},
    {"snow", TColor(0xFAFAFF)},
    {"springgreen", TColor(0x7FFF00)},
    {"steelblue", TColor(0xB48246)},
    {"tan", TColor(0x8CB4D2)},
    {"teal", TColor(0x808000)},
    {"thistle", TColor(0xD8BFD8)},
    {"tomato", TColor(0x4763FF)},
    {"turquoise", TColor(0xD0E040)},
    {"violet", TColor(0xEE82EE)},
    {"wheat", TColor(0xB3DEF5)},
    {"white", TColor(0xFFFFFF)},
    {"whitesmoke", TColor(0xF5F5F5)},
    {"yellow", TColor(0x00FFFF)},
    {"yellowgreen", TColor(0x32CD9A)},
    {"activeborder", clActiveBorder},
    {"activecaption", clActiveCaption},
    {"appworkspace", clAppWorkSpace},
    {"background", clBackground},
    {"buttonface", clBtnFace},
    {"buttonhighlight", clBtnHighlight},
    {"buttonshadow", clBtnShadow},
    {"buttontext", clBtnText},
    {"captiontext", clCaptionText},
    {"graytext", clGrayText},
    {"highlight", clHighlight},
    {"highlighttext", clHighlightText},
    {"inactiveborder", clInactiveBorder},
    {"inactivecaption", clInactiveCaption},
    {"inactivecaptiontext", clInactiveCaptionText},
    {"infobackground", clInfoBk},
    {"infotext", clInfoText},
    {"menu", clMenu},
    {"menutext", clMenuText},
    {"scrollbar", clScrollBar},
    {"threeddarkshadow", cl3DDkShadow},
    {"threedface", clBtnFace},
    {"threedhighlight", clBtnHighlight},
    {"threedlightshadow", cl3DLight},
    {"threedshadow", clBtnShadow},
    {"window", clWindow},
    {"windowframe", clWindowFrame},
    {"windowtext", clWindowText},
};

TColor gwNearestScreenColor(TColor Color) {
  return TColor(GetNearestColor(gwScreenCanvas()->DeviceHandle(), ColorToRGB(Color)));
}

TColor gwMixSystemColors(std::int8_t FacePercent, std::int8_t HighlightPercent,
                         std::int8_t WindowPercent) {
  const TColorRef Face = ColorToRGB(clBtnFace);
  if (Face == 0 || Face == 0xFFFFFF) return clHighlight;
  const TColorRef Highlight = ColorToRGB(clHighlight);
  const TColorRef Window = ColorToRGB(clWindow);
  auto Channel = [&](Integer Shift) {
    const Integer Sum = MulDiv(Integer((Face >> Shift) & 0xFF), FacePercent, 100) +
                        MulDiv(Integer((Highlight >> Shift) & 0xFF), HighlightPercent, 100) +
                        MulDiv(Integer((Window >> Shift) & 0xFF), WindowPercent, 100);
    return TColor(std::clamp(Sum, 0, 255)) << Shift;
  };
  return Channel(0) | Channel(8) | Channel(16);
}

TColor gwHighlightMixStrong() {
  return gwNearestScreenColor(gwMixSystemColors(14, 44, 40));
}

TColor gwHighlightMixLight() {
  return gwNearestScreenColor(gwMixSystemColors(-2, 30, 72));
}

void gwApplyViewParamsToCanvas(TgwCanvas* Canvas, const TgwViewParams& Params) {
  if (Params.Font) Canvas->AssignFont(Params.Font);
  Canvas->CurrentFont()->SetColor(Params.TextColor);
  Canvas->CurrentBrush()->SetColor(Params.Color);
}

void gwShrinkRectBySides(TRect& Rect, const TRect& Margins) {
  Rect.Left += Margins.Left;
  Rect.Top += Margins.Top;
  Rect.Right -= Margins.Right;
  Rect.Bottom -= Margins.Bottom;
}

bool gwHasBitmapImage(TBitmap* Bitmap) {
  return Bitmap && !Bitmap->Empty();
}

bool gwHasListImage(TCustomImageList* Images, Integer Index) {
  return Images && Index >= 0 && Index < Images->Count();
}

bool gwRelinkImageListField(TCustomImageList* NewList, TCustomImageList*& Field,
                            TChangeLink* ChangeLink, TComponent* FreeNotifier) {
  if (NewList == Field) return false;
  if (Field) {
    Field->RemoveFreeNotification(FreeNotifier);
    Field->UnRegisterChanges(ChangeLink);
  }
  Field = NewList;
  if (NewList) {
    NewList->RegisterChanges(ChangeLink);
    NewList->FreeNotification(FreeNotifier);
  }
  return true;
}

void gwAssignImageListField(TCustomImageList* NewList, TCustomImageList*& Field,
                            TChangeLink* ChangeLink, TComponent* FreeNotifier) {
  if (gwRelinkImageListField(NewList, Field, ChangeLink, FreeNotifier)) ChangeLink->Change();
}

// ---- Windows and parent background ----

Integer gwCursorHeightBelowHotSpot(HCURSOR Cursor) {
  ICONINFO Info;
  if (!Cursor || !GetIconInfo(Cursor, &Info)) return GetSystemMetrics(SM_CYCURSOR);
  BITMAP Mask;
  GetObject(Info.hbmMask, sizeof(Mask), &Mask);
  // A monochrome cursor's mask holds the AND plane over the XOR plane.
  const bool Monochrome = !Info.hbmColor;
  const Integer Height = Monochrome ? Mask.bmHeight / 2 : Mask.bmHeight;
  HDC DC = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Info.hbmMask);
  const auto Opaque = [&](Integer X, Integer Y) {
    return GetPixel(DC, X, Y) == 0 || (Monochrome && GetPixel(DC, X, Y + Height) != 0);
  };
  Integer Bottom = 0;
  for (Integer Y = Height - 1; Y >= 0 && Bottom == 0; --Y)
    for (Integer X = 0; X < Mask.bmWidth; ++X)
      if (Opaque(X, Y)) {
        Bottom = Y + 1;
        break;
      }
  SelectObject(DC, Old);
  DeleteDC(DC);
  DeleteObject(Info.hbmMask);
  if (Info.hbmColor) DeleteObject(Info.hbmColor);
  return std::max<Integer>(Bottom - Integer(Info.yHotspot), 0);
}

void gwInvalidateArea(HWND Window, const TRect& Rect, bool Erase) {
  const RECT R = Rect;
  InvalidateRect(Window, &R, Erase);
}

namespace {

// A child's window edge is not part of its painting: draw it, then clip to
// the inside and move the origin there.
void EnterWindowEdge(HDC DC, TWinControl* Child) {
  RECT R{0, 0, Child->Width(), Child->Height()};
  const LONG Style = GetWindowLong(Child->Handle(), GWL_STYLE);
  const LONG ExStyle = GetWindowLong(Child->Handle(), GWL_EXSTYLE);
  if (ExStyle & WS_EX_CLIENTEDGE)
    DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  else if (Style & WS_BORDER)
    DrawEdge(DC, &R, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_MONO);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  OffsetWindowOrgEx(DC, -R.Left, -R.Top, nullptr);
}

// Control paints itself into the canvas as a copy; the origin already maps
// its coordinates, Rect is in them.
void PaintCopy(TWinControl* Control, TCanvas* Canvas, const TRect& Rect, bool WithEdge) {
  HDC DC = Canvas->Handle();
  const Integer Saved = SaveDC(DC);
  TryFinally(
      [&] {
        const RECT R = Rect;
        if (!RectVisible(DC, &R)) return;
        Control->SetControlState(Control->ControlState() + TControlState{csPaintCopy});
        TryFinally(
            [&] {
              if (WithEdge) EnterWindowEdge(DC, Control);
              Canvas->Lock();
              TryFinally(
                  [&] {
                    Control->Perform(TWMEraseBkgnd::Make(DC, true));
                    Control->Perform(TWMPaint::Make(DC));
                  },
                  [&] { Canvas->Unlock(); });
            },
            [&] {
              Control->SetControlState(Control->ControlState() - TControlState{csPaintCopy});
            });
      },
      [&] { RestoreDC(DC, Saved); });
}

TRect Moved(const TRect& Rect, Integer DX, Integer DY) {
  return {Rect.Left + DX, Rect.Top + DY, Rect.Right + DX, Rect.Bottom + DY};
}

} // namespace

void gwPaintParentImage(TControl* Control, TgwCanvas* Canvas, const TRect& Rect,
                        bool WithChildren) {
  gwPaintParentImageOnCanvas(Control, Canvas->PlatformCanvas(), Rect, WithChildren);
}

void gwPaintParentImageOnCanvas(TControl* Control, TCanvas* Canvas, const TRect& Rect,
                                bool WithChildren) {
  TWinControl* Parent = Control->Parent();
  if (!Parent) return;
  HDC DC = Canvas->Handle();
  const Integer Saved = SaveDC(DC);
  TryFinally(
      [&] {
        // The canvas shows Control's coordinates; the parent's are moved by its position.
        OffsetWindowOrgEx(DC, Control->Left(), Control->Top(), nullptr);
        const TRect InParent = Moved(Rect, Control->Left(), Control->Top());
        PaintCopy(Parent, Canvas, InParent, false);
        if (!WithChildren) return;
        for (Integer I = 0; I < Parent->ControlCount(); ++I) {
          TControl* Child = Parent->Controls(I);
          if (Child == Control) break;
          auto* Sibling = dynamic_cast<TWinControl*>(Child);
          if (!Sibling || !Sibling->Visible()) continue;
          const Integer Inner = SaveDC(DC);
          OffsetWindowOrgEx(DC, -Sibling->Left(), -Sibling->Top(), nullptr);
          TryFinally(
              [&] {
                PaintCopy(Sibling, Canvas, Moved(InParent, -Sibling->Left(), -Sibling->Top()),
                          true);
              },
              [&] { RestoreDC(DC, Inner); });
        }
      },
      [&] { RestoreDC(DC, Saved); });
}

void gwPaintParentBackdrop(TControl* Control, TgwCanvas* Canvas, const TRect& Rect) {
  auto* Windowed = dynamic_cast<TWinControl*>(Control);
  TWinControl* Parent = Control->Parent();
  // A window-less control has no window for the visual style to look behind.
  if (!Windowed || !Parent || Parent->DoubleBuffered() || !zbUxThemeLoaded()) {
    gwPaintParentImage(Control, Canvas, Rect, false);
    return;
  }
  const RECT R = Rect;
  DrawThemeParentBackground(Windowed->Handle(), Canvas->DeviceHandle(), &R);
}

void gwPaintTabParentBackdrop(TWinControl* TabControl, TCanvas* Canvas, const TRect& Rect) {
  TgwCanvas Wrapper(Canvas);
  gwPaintParentBackdrop(TabControl, &Wrapper, Rect);
}

TUnit gwGraphicsUnit() {
  return TUnit{"gwGraphics",
               [] {
                 gwCreatePredefinedBrushes();
                 gwAlphaBlendFunc = &AlphaBlend;
               },
               [] {
                 gwAlphaBlendFunc = nullptr;
                 gwDestroyPredefinedBrushes();
                 FreeScratchBitmaps();
                 gwFreeScreenCanvas();
               }};
}
