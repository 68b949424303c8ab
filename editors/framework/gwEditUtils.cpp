#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwCountedUnit.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/SystemInfo.h"

namespace {

// Windows 98/ME or 2000/XP: the platforms with a hot-light colour of their own.
bool HasHotLightColor = false;

void SetPlatformFlag() {
  const TPlatformVersion V = GetPlatformVersion();
  HasHotLightColor = (V.PlatformId == 1 && V.Minor != 0) || (V.PlatformId == 2 && V.Major == 5);
}

void FillCached(TgwCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom,
                TColor Color) {
  gwFillRectCached(Canvas, {Left, Top, Right, Bottom}, Color);
}

} // namespace

// --- Lines, frames and fills ---------------------------------------------------------

void gwDrawPolyline(TgwCanvas* ACanvas, std::span<const TPoint> APoints, Integer ASegmentCount,
                    TColor AColor, bool AUseBrushes) {
  if (ASegmentCount < 0 || APoints.empty()) return;
  const std::size_t Count = std::min(APoints.size(), std::size_t(ASegmentCount) + 1);
  const TPoint Last = APoints[Count - 1];
  if (!AUseBrushes) {
    ACanvas->CurrentPen()->SetColor(AColor);
    ACanvas->DrawPolyline(APoints.first(Count));
    ACanvas->PutPixel(Last.X, Last.Y, AColor);
    return;
  }
  for (std::size_t I = 1; I < Count; ++I) {
    const TPoint A = APoints[I - 1], B = APoints[I];
    FillCached(ACanvas, std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X) + 1,
               std::max(A.Y, B.Y) + 1, AColor);
  }
  FillCached(ACanvas, Last.X, Last.Y, Last.X + 1, Last.Y + 1, AColor);
}

void gwPaint3DButtonFrame(TgwCanvas* ACanvas, TRect& ARect, Integer ASides, TColor AColor) {
  TRect& R = ARect;
  if (ASides & gwsLeft) {
    FillCached(ACanvas, R.Left, R.Top, R.Left + 1, R.Bottom, AColor);
    ++R.Left;
  }
  if (ASides & gwsRight) {
    FillCached(ACanvas, R.Right - 1, R.Top, R.Right, R.Bottom, AColor);
    --R.Right;
  }
  if (ASides & gwsTop) {
    FillCached(ACanvas, R.Left, R.Top, R.Right, R.Top + 1, AColor);
    ++R.Top;
  }
  if (ASides & gwsBottom) {
    FillCached(ACanvas, R.Left, R.Bottom - 1, R.Right, R.Bottom, AColor);
    --R.Bottom;
  }
}

void gwFillRect(HDC ADC, const TRect& ARect, HBRUSH ABrush) {
  const RECT R = ARect;
  FillRect(ADC, &R, ABrush);
}

void gwFillRectCached(TgwCanvas* ACanvas, const TRect& ARect, TColor AColor) {
  gwFillRect(ACanvas->DeviceHandle(), ARect, gwGetSolidBrush(AColor));
}

void gwFillRectExcluding(TgwCanvas* ACanvas, const TRect& ARect, const TRect& AInner,
                         HBRUSH ABrush) {
  if (gwRectHasNoArea(ARect) || ARect == AInner) return;
  const HDC DC = ACanvas->DeviceHandle();
  if (gwRectHasNoArea(AInner)) return gwFillRect(DC, ARect, ABrush);
  const TRect& R = ARect;
  const TRect& I = AInner;
  gwFillRect(DC, {R.Left, R.Top, I.Left, R.Bottom}, ABrush);
  gwFillRect(DC, {I.Left, R.Top, I.Right, I.Top}, ABrush);
  gwFillRect(DC, {I.Left, I.Bottom, I.Right, R.Bottom}, ABrush);
  gwFillRect(DC, {I.Right, R.Top, R.Right, R.Bottom}, ABrush);
}

// --- Arrows ------------------------------------------------------------------------------

TSize gwArrowSizeFor(const TSize& ASize, TgwArrowPointing ADirection) {
  Integer A = (std::min(ASize.cx, ASize.cy) - 1) / 2;
  if (A % 2 == 0) ++A;
  const Integer Along = A / 2 + 1;
  if (ADirection == apUp || ADirection == apDown) return {A, Along};
  return {Along, A};
}

void gwPaintEditArrow(TgwCanvas* ACanvas, const TSize& AArrowSize, const TRect& AContentRect,
                      TgwArrowPointing ADirection, bool AIsDouble, bool AOffsetContent,
                      TColor AColor) {
  const bool Vertical = ADirection == apUp || ADirection == apDown;
  const Integer Size = Vertical ? AArrowSize.cy : AArrowSize.cx;
  if (Size < 1) return;
  const Integer Across = 2 * Size - 1;
  const Integer Along = (AIsDouble ? 2 : 1) * Size;
  const Integer Width = Vertical ? Across : Along;
  const Integer Height = Vertical ? Along : Across;
  Integer Left = AContentRect.Left + (gwWidthOfRect(AContentRect) - Width) / 2;
  Integer Top = AContentRect.Top + (gwHeightOfRect(AContentRect) - Height) / 2;
  if (AOffsetContent) {
    ++Left;
    ++Top;
  }
  for (Integer Arrow = 0; Arrow < Along / Size; ++Arrow)
    for (Integer I = 0; I < Size; ++I) {
      // Row I of an arrow pointing up or left is 2I + 1 wide; down or right
      // it starts full and narrows.
      const bool Widens = ADirection == apUp || ADirection == apLeft;
      const Integer Inset = Widens ? Size - 1 - I : I;
      const Integer Line = Arrow * Size + I;
      if (Vertical)
        FillCached(ACanvas, Left + Inset, Top + Line, Left + Across - Inset, Top + Line + 1,
                   AColor);
      else
        FillCached(ACanvas, Left + Line, Top + Inset, Left + Line + 1, Top + Across - Inset,
                   AColor);
    }
}

// --- Glyphs --------------------------------------------------------------------------------

void gwDrawBitmapGlyph(TCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled,
                       TColor ABackground, TBitmap* ADestBitmap) {
  if (gwIsGlyphEmpty(AGlyph)) return;
  const Integer W = AGlyph->Width(), H = AGlyph->Height();
  const TRect GlyphRect{0, 0, W, H};
  if (AEnabled) {
    TCanvas* Target = ADestBitmap ? ADestBitmap->Canvas() : ACanvas;
    const TRect Dest = ADestBitmap ? GlyphRect : Bounds(X, Y, W, H);
    if (ADestBitmap || ABackground == clNone) {
      Target->Brush()->SetStyle(bsClear);
    } else {
      Target->Brush()->SetStyle(bsSolid);
      Target->Brush()->SetColor(ABackground);
    }
    Target->BrushCopy(Dest, AGlyph, GlyphRect, AGlyph->TransparentColor());
    Target->Brush()->SetStyle(bsSolid);
    if (ADestBitmap) ACanvas->Draw(X, Y, ADestBitmap);
    return;
  }
  TCustomImageList Images(W, H);
  Images.AddMasked(AGlyph, AGlyph->TransparentColor());
  if (ADestBitmap) {
    Images.Draw(ADestBitmap->Canvas(), 0, 0, 0, false);
    ACanvas->Draw(X, Y, ADestBitmap);
  } else if (ABackground != clNone) {
    TBitmap Backdrop(W, H);
    Backdrop.Canvas()->Brush()->SetColor(ABackground);
    Backdrop.Canvas()->FillRect(GlyphRect);
    Images.Draw(Backdrop.Canvas(), 0, 0, 0, false);
    ACanvas->Draw(X, Y, &Backdrop);
  } else {
    Images.Draw(ACanvas, X, Y, 0, false);
  }
}

void gwDrawBitmapGlyphOnCanvas(TgwCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph,
                               bool AEnabled, TColor ABackground, TBitmap* ADestBitmap) {
  gwDrawBitmapGlyph(ACanvas->PlatformCanvas(), X, Y, AGlyph, AEnabled, ABackground, ADestBitmap);
}

void gwDrawImageListGlyph(TgwCanvas* ACanvas, TCustomImageList* AImages, Integer AIndex,
                          const TRect& ARect, TColor ABackground, bool AEnabled, TBitmap* ABitmap) {
  if (!gwHasImageSize(AImages)) return;
  std::unique_ptr<TBitmap> Own;
  if (!ABitmap) {
    Own = std::make_unique<TBitmap>(AImages->Width(), AImages->Height());
    Own->Canvas()->Brush()->SetColor(ABackground);
    Own->Canvas()->FillRect({0, 0, AImages->Width(), AImages->Height()});
    ABitmap = Own.get();
  }
  AImages->Draw(ABitmap->Canvas(), 0, 0, AIndex, AEnabled);
  ACanvas->PlatformCanvas()->Draw(ARect.Left, ARect.Top, ABitmap);
}

bool gwIsGlyphEmpty(TBitmap* ABitmap) {
  return !ABitmap || ABitmap->Empty() || ABitmap->Width() == 0 || ABitmap->Height() == 0;
}

bool gwHasImageSize(TCustomImageList* AImages) {
  return AImages && AImages->Width() > 0 && AImages->Height() > 0;
}

// --- Editor frame and background ------------------------------------------------------

namespace {

// The frame and background of an editor without the native look.
void PaintPlainFrameAndBackground(TgwCanvas* ACanvas, TgwCustomEditViewInfo* V, bool AFillAll) {
  const Integer W = V->Painter ? 1 : gwBorderWidthOf(V->BorderStyle);
  TRect R = gwExtendRectByEdges(V->BorderRect, W, {bLeft, bTop});
  R = gwExtendRectByEdges(R, W, V->Edges * TgwBorders{bRight, bBottom});
  if (V->Shadow) gwPaintShadowStrips(ACanvas, R);
  R = gwExtendRectByEdges(R, W, TgwBorders{bRight, bBottom} - V->Edges);
  V->BorderWidth = W;
  V->DrawBorder(ACanvas, R);
  if (V->Transparent) return;
  const HBRUSH Brush = gwGetSolidBrush(V->BackgroundColor);
  if (V->IsInplace) {
    if (AFillAll)
      gwFillRect(ACanvas->DeviceHandle(), V->Bounds, Brush);
    else if (V->HasInplaceOffsets)
      gwFillRectExcluding(ACanvas, V->Bounds, V->BorderRect, Brush);
  } else if (AFillAll) {
    gwFillRect(ACanvas->DeviceHandle(), V->BorderRect, Brush);
  }
}

} // namespace

void gwPaintEditBackground(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo, bool AFillAll,
                           TgwEditBackgroundKind AKind) {
  TgwCustomEditViewInfo* V = AViewInfo;
  const bool ExcludeButtons = V->ButtonCount() > 0 && !V->Button(0)->PartiallyTransparent;
  if (ExcludeButtons) {
    ACanvas->PushDC();
    for (Integer I = 0; I < V->ButtonCount(); ++I)
      ACanvas->ExcludeFromClip(V->Button(I)->VisibleBounds);
  }
  TryFinally(
      [&] {
        if (V->TryDrawInplaceBackground(ACanvas)) return;
        if (V->NativeStyle)
          V->ComputeThemedContentRect(ACanvas, AFillAll, AKind,
                                      gwGetSolidBrush(V->BackgroundColor));
        else
          PaintPlainFrameAndBackground(ACanvas, V, AFillAll);
      },
      [&] {
        if (ExcludeButtons) ACanvas->PopDC();
      });
  V->PaintAllButtons(ACanvas);
}

// --- Metrics and colours ---------------------------------------------------------------

Integer gwEditButtonNaturalWidth(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButtonViewInfo) {
  TgwEditButtonViewInfo* B = AButtonViewInfo;
  Integer Insets = 4;
  if (B->Native) {
    const TzbThemeObjectKind Kind = B->ComboBoxStyle ? totComboBox : totButton;
    if (HTHEME Theme = gwIsThemeAvailable(true, Kind) ? zbOpenThemeHandle(Kind) : nullptr) {
      const RECT Bounding{0, 0, 100, 100};
      RECT Content = Bounding;
      GetThemeBackgroundContentRect(Theme, ACanvas->DeviceHandle(), 1, 1, &Bounding, &Content);
      Insets = Content.Left + (100 - Content.Right);
    } else {
      B->Native = false;
    }
  }
  if (B->Width >= 1) return std::max(B->Width, Insets);
  if (B->Kind == bkGlyph && !gwIsGlyphEmpty(B->Glyph)) return B->Glyph->Width() + Insets;
  const Integer BarHeight = GetSystemMetrics(SM_CYHSCROLL);
  if (B->Kind == bkText)
    return std::max(ACanvas->MeasureTextWidth(B->VisibleCaption) + Insets + 3, BarHeight);
  return BarHeight;
}

Integer gwNativeInnerEditHeightCorrection(TgwCustomEditProperties* AProperties, bool AIsInplace) {
  return AIsInplace && AProperties->Buttons()->Count() > 0 ? 1 : 0;
}

Integer gwClampToInteger(Int64 AValue) {
  return Integer(std::clamp<Int64>(AValue, std::numeric_limits<Integer>::min(),
                                   std::numeric_limits<Integer>::max()));
}

Integer gwAddClamped(Integer A, Integer B) {
  return gwClampToInteger(Int64(A) + B);
}

Integer gwButtonContentVerticalOffset(TgwCanvas* ACanvas, TgwEditButtonStyle AButtonStyle,
                                      bool ANative) {
  if (ANative)
    if (HTHEME Theme = zbOpenThemeHandle(totButton)) {
      const RECT Bounding{0, 0, 100, 100};
      RECT Content = Bounding;
      GetThemeBackgroundContentRect(Theme, ACanvas->DeviceHandle(), 1, 1, &Bounding, &Content);
      return Content.Top + (100 - Content.Bottom);
    }
  static constexpr std::array<Integer, 7> Offsets{0, 4, 2, 2, 2, 2, 2};
  return Offsets[std::size_t(AButtonStyle)];
}

TColor gwHotLightColor() {
  return HasHotLightColor ? TColor(GetSysColor(COLOR_HOTLIGHT)) : TColor(0xFF0000);
}

TColor gwHotTrackColor(bool AIsOffice11) {
  return AIsOffice11 ? zbOffice11Colors[41] : clHighlight;
}

TColor gwOfficeButtonColor(bool APressed, bool AIsOffice11) {
  const TgwLookAndFeelPainterClass Painter = AIsOffice11
                                                 ? gwPainterClass<TgwOffice11LookAndFeelPainter>()
                                                 : gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
  return Painter->ButtonFaceColor(APressed ? gwbsPressed : gwbsHot);
}

TgwLookAndFeelPainterClass gwPainterClassFor(bool ANative, TgwLookAndFeelKind AKind) {
  if (ANative && zbThemesUsable()) return gwPainterClass<TgwWinXPLookAndFeelPainter>();
  switch (AKind) {
  case lfFlat:
    return gwPainterClass<TgwFlatLookAndFeelPainter>();
  case lfStandard:
    return gwPainterClass<TgwStandardLookAndFeelPainter>();
  case lfUltraFlat:
    return gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
  case lfOffice11:
    break;
  }
  return gwPainterClass<TgwOffice11LookAndFeelPainter>();
}

TUnit gwEditUtilsUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwEditUtils", Counter, SetPlatformFlag, [] {});
}

void gwLinkPopupMenu(TComponent* AOwner, TComponent*& ALink, TComponent* AValue) {
  if (AValue && !dynamic_cast<TPopupMenu*>(AValue) && !dynamic_cast<IgwPopupMenuProvider*>(AValue))
    AValue = nullptr;
  if (ALink == AValue) return;
  if (ALink) ALink->RemoveFreeNotification(AOwner);
  ALink = AValue;
  if (AValue) AValue->FreeNotification(AOwner);
}

GW_DEFINE_CLASS(TgwPressRepeatTimer) {}

TgwPressRepeatTimer::TgwPressRepeatTimer(TComponent* AOwner, Cardinal AFirstDelay,
                                         Cardinal ARepeatInterval)
    : TgwTimer(AOwner), FFirstDelay(AFirstDelay), FRepeatInterval(ARepeatInterval) {
  SetEnabled(false);
  SetInterval(AFirstDelay);
}

void TgwPressRepeatTimer::Start() {
  SetEnabled(false);
  SetInterval(FFirstDelay);
  SetEnabled(true);
}

void TgwPressRepeatTimer::TimeOut() {
  SetInterval(FRepeatInterval);
  TgwTimer::TimeOut();
}
