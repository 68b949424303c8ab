#include "pagecontrol/gwPCPainters.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/gwBitmaps.h"
#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "pagecontrol/gwPCColors.h"
#include "pagecontrol/gwPCExtraFlatPainters.h"
#include "pagecontrol/gwPCImageList.h"
#include "pagecontrol/gwPCPaintersFactory.h"
#include "pagecontrol/gwPCSlantedPainters.h"
#include "pagecontrol/gwPCTabShape.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Regions.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"

namespace {

// Theme parts and states of the tab, spin and window classes.
constexpr Integer TabItem = 1, TabItemLeftEdge = 2, TabItemRightEdge = 3, TabTopItem = 5,
                  TabTopItemLeftEdge = 6, TabTopItemRightEdge = 7, TabPane = 9;
constexpr Integer SpinUp = 1, SpinDown = 2, SpinUpHorz = 3, SpinDownHorz = 4;
constexpr Integer WindowSmallCloseButton = 19;

constexpr TColor LightOuter = clBtnHighlight, LightInner = cl3DLight;
constexpr TColor DarkOuter = cl3DDkShadow, DarkInner = clBtnShadow;

// ---- Navigator button glyphs ----

// The glyph's pixels, row by row ('#' drawn).
struct TGlyph {
  Integer Width = 0, Height = 0;
  std::vector<bool> Pixels;
  bool At(Integer X, Integer Y) const {
    return X >= 0 && Y >= 0 && X < Width && Y < Height && Pixels[size_t(Y * Width + X)];
  }
};

// A triangle of the given height and base pointing to Pointing.
TGlyph Arrow(TgwArrowPointing Pointing, Integer Height, Integer Base) {
  const bool Vertical = Pointing == apUp || Pointing == apDown;
  TGlyph G;
  G.Width = Vertical ? Base : Height;
  G.Height = Vertical ? Height : Base;
  G.Pixels.assign(size_t(G.Width * G.Height), false);
  const Integer Middle = Base / 2;
  for (Integer K = 0; K < Height; ++K) // K: distance from the tip
    for (Integer D = -K; D <= K; ++D) {
      const Integer Along = Middle + D;
      if (Along < 0 || Along >= Base) continue;
      Integer X, Y;
      switch (Pointing) {
      case apUp:
        X = Along, Y = K;
        break;
      case apDown:
        X = Along, Y = Height - 1 - K;
        break;
      case apLeft:
        X = K, Y = Along;
        break;
      default:
        X = Height - 1 - K, Y = Along;
        break;
      }
      G.Pixels[size_t(Y * G.Width + X)] = true;
    }
  return G;
}

// Two diagonals: three pixels thick over 9 x 9, or two thick over 8 x 7.
TGlyph Cross(bool Thin, bool Vertical) {
  TGlyph G;
  G.Width = Thin ? (Vertical ? 7 : 8) : 9;
  G.Height = Thin ? (Vertical ? 8 : 7) : 9;
  G.Pixels.assign(size_t(G.Width * G.Height), false);
  for (Integer Y = 0; Y < G.Height; ++Y)
    for (Integer X = 0; X < G.Width; ++X) {
      // Distance from each diagonal, scaled to the box.
      const Integer A = X * (G.Height - 1) - Y * (G.Width - 1);
      const Integer B = X * (G.Height - 1) + Y * (G.Width - 1) - (G.Width - 1) * (G.Height - 1);
      const Integer Scale = std::max(G.Width, G.Height) - 1;
      const bool OnA = Thin ? (A >= 0 && A <= Scale) : std::abs(A) <= Scale;
      const bool OnB = Thin ? (B >= 0 && B <= Scale) : std::abs(B) <= Scale;
      G.Pixels[size_t(Y * G.Width + X)] = OnA || OnB;
    }
  return G;
}

// The fixed glyph places of the classic and button styles, from the
// button's top-left corner.
TPoint FixedGlyphOffset(TgwPCNavigatorButton Button, bool Horizontal) {
  switch (Button) {
  case nbTopLeft:
    return Horizontal ? TPoint{6, 5} : TPoint{5, 7};
  case nbBottomRight:
    return Horizontal ? TPoint{8, 5} : TPoint{5, 7};
  case nbGoDialog:
    // The pressed glyph moves down by one below (DrawButtonGlyph), as others.
    return Horizontal ? TPoint{2, 8} : TPoint{6, 4};
  default:
    return TPoint{5, 5};
  }
}

// The standard two-pixel 3-D frame, raised or sunken: in each ring the left
// and top lines stop at the far corners' pixels, which the right and bottom
// lines take.
void PaintThreeDFrame(TgwCanvas* C, const TRect& Bounds, bool Sunken) {
  const TColor LeftTopOuter = Sunken ? clBtnShadow : cl3DLight;
  const TColor LeftTopInner = Sunken ? cl3DDkShadow : clBtnHighlight;
  const TColor RightBottomOuter = Sunken ? clBtnHighlight : cl3DDkShadow;
  const TColor RightBottomInner = Sunken ? cl3DLight : clBtnShadow;
  for (Integer Ring = 0; Ring < 2; ++Ring) {
    const TRect R = gwGrowRect(Bounds, -Ring, -Ring);
    if (gwRectHasNoArea(R)) break;
    const TColor LeftTop = Ring == 0 ? LeftTopOuter : LeftTopInner;
    const TColor RightBottom = Ring == 0 ? RightBottomOuter : RightBottomInner;
    C->FillSolidArea(TRect{R.Left, R.Top, R.Left + 1, R.Bottom - 1}, LeftTop);
    C->FillSolidArea(TRect{R.Left, R.Top, R.Right - 1, R.Top + 1}, LeftTop);
    C->FillSolidArea(TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, RightBottom);
    C->FillSolidArea(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, RightBottom);
  }
}

// A one-pixel two-tone frame (PaintTwoToneFrame's pixels) whose fills leave
// the brush alone.
void PaintSolidTwoToneFrame(TgwPCKeptFills& Fills, TgwCanvas* C, const TRect& R, TColor LeftTop,
                            TColor RightBottom) {
  if (gwRectHasNoArea(R)) return;
  Fills.Fill(C, TRect{R.Left, R.Top, R.Left + 1, R.Bottom}, LeftTop);
  Fills.Fill(C, TRect{R.Left, R.Top, R.Right, R.Top + 1}, LeftTop);
  Fills.Fill(C, TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, RightBottom);
  Fills.Fill(C, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, RightBottom);
}

void PaintGlyph(TgwCanvas* Canvas, const TGlyph& G, Integer Left, Integer Top, TColor Fill,
                TColor Outline) {
  for (Integer Y = 0; Y < G.Height; ++Y)
    for (Integer X = 0; X < G.Width; ++X) {
      if (!G.At(X, Y)) continue;
      const bool Edge = !G.At(X - 1, Y) || !G.At(X + 1, Y) || !G.At(X, Y - 1) || !G.At(X, Y + 1);
      Canvas->PutPixel(Left + X, Top + Y, Edge ? Outline : Fill);
    }
}

} // namespace

// ---- TgwPCStandardPainter: sizes ----

GW_DEFINE_CLASS(TgwPCStandardPainter) {}

TRect TgwPCStandardPainter::TurnMargins(const TRect& M) const {
  switch (View().TabPosition()) {
  case tpBottom:
    return TRect{M.Left, M.Bottom, M.Right, M.Top};
  case tpLeft:
    return TRect{M.Top, M.Left, M.Bottom, M.Right};
  case tpRight:
    return TRect{M.Bottom, M.Left, M.Top, M.Right};
  default:
    return M;
  }
}

Integer TgwPCStandardPainter::GetMinTabHeight() {
  return Kind() == 0 ? 18 : 20;
}

Integer TgwPCStandardPainter::GetTabContentBaseWidth(Integer VisibleIndex) {
  TgwPCImageList* Images = View().ImageList();
  const bool TabHasImage = VisibleIndex != -1 && View().Tab(VisibleIndex)->ImageIndex() != -1;
  if (!Images->HasImages() || (!TabHasImage && !View().Rotate())) return 12;
  return Images->ImageSize().cx + 2 * View().ImageBorder() + 18;
}

Integer TgwPCStandardPainter::GetTabContentHeight() {
  Integer Caption = 0;
  Host()->WithTabMeasuringCanvas([&](TgwCanvas* Canvas) {
    if (View().VisibleTabCount() == 0) {
      Canvas->AssignFont(View().Font());
      Caption = Canvas->MeasureTextHeight("Zg");
      return;
    }
    // Measured again only when a tab's font is not the one before.
    TFont Measured;
    Integer Height = 0;
    for (Integer I = 0; I < View().VisibleTabCount(); ++I) {
      Host()->PrepareTabFont(I, Canvas);
      TFont* Font = Canvas->CurrentFont();
      if (I == 0 || Font->Height() != Measured.Height() || Font->Style() != Measured.Style() ||
          Font->Name() != Measured.Name() || Font->Charset() != Measured.Charset()) {
        Measured.Assign(Font);
        Height = Canvas->MeasureTextHeight("Zg");
      }
      Caption = std::max(Caption, Height);
    }
  });
  Integer Result = Caption + 8;
  TgwPCImageList* Images = View().ImageList();
  if (Images->HasImages())
    Result = std::max(Result, Images->ImageSize().cy + 2 * View().ImageBorder() + 6);
  return Result;
}

Integer TgwPCStandardPainter::CalculateTabNormalHeight() {
  Integer Result = std::max(GetTabContentHeight(), GetMinTabHeight());
  TgwPCImageList* Images = View().ImageList();
  if (View().Rotate() && Images->HasImages() && (Result - Images->ImageSize().cy) % 2 != 0)
    ++Result;
  return std::max(Result, Integer(View().TabHeight()));
}

Integer TgwPCStandardPainter::CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) {
  const Integer Base = GetTabContentBaseWidth(Tab->VisibleIndex());
  Integer Result;
  if (View().TabWidth() > 0) {
    Result = View().TabWidth();
  } else {
    Result = Base + Host()->TabCaptionWidth(Tab->VisibleIndex());
  }
  return std::max(Result, std::max(Base, GetMinTabWidthValue()));
}

Integer TgwPCStandardPainter::GetMinTabNormalWidth(Integer VisibleIndex) {
  return std::max(GetTabContentBaseWidth(VisibleIndex), GetMinTabWidthValue());
}

TRect TgwPCStandardPainter::GetTabImageMargins(Integer VisibleIndex) {
  const bool Active = IsTabActiveLook(VisibleIndex);
  if (Kind() == 0) return Active ? TRect{8, 1, 0, 3} : TRect{6, 1, 0, 0};
  return Active ? TRect{7, -1, 0, 1} : TRect{6, -1, 0, 1};
}

TRect TgwPCStandardPainter::GetTabTextMargins(Integer VisibleIndex) {
  const bool Active = IsTabActiveLook(VisibleIndex);
  if (Kind() == 0) return Active ? TRect{5, 1, 5, 2} : TRect{5, 1, 5, -1};
  return TRect{6, 0, 4, 1};
}

TgwPCValuePair TgwPCStandardPainter::GetTabImageOnlyMargins(Integer) {
  return TgwPCValuePair{0, 0};
}

TgwPCValuePair TgwPCStandardPainter::GetTabContentOffsets(Integer VisibleIndex) {
  const bool Active = IsTabActiveLook(VisibleIndex);
  switch (Kind()) {
  case 0:
    return Active ? TgwPCValuePair{4, 4} : TgwPCValuePair{2, 2};
  case 1:
    return TgwPCValuePair{3, 3};
  default:
    return Active ? TgwPCValuePair{4, 2} : TgwPCValuePair{2, 2};
  }
}

TgwPCValuePair TgwPCStandardPainter::GetTabContentOffsetsWhenCut(Integer VisibleIndex) {
  const bool Active = IsTabActiveLook(VisibleIndex);
  switch (Kind()) {
  case 0:
    return Active ? TgwPCValuePair{4, 4} : TgwPCValuePair{2, 2};
  case 1:
    return TgwPCValuePair{3, 3};
  default:
    return Active ? TgwPCValuePair{3, 2} : TgwPCValuePair{2, 2};
  }
}

TgwPCValuePair TgwPCStandardPainter::GetTabsInterval() {
  switch (Kind()) {
  case 0:
    return TgwPCValuePair{0, 0};
  case 1:
    return TgwPCValuePair{3, 3};
  default:
    return TgwPCValuePair{10, 3};
  }
}

bool TgwPCStandardPainter::IsTabActiveLook(Integer VisibleIndex) {
  return VisibleIndex == View().MainTab();
}

TRect TgwPCStandardPainter::GetPageAreaMargins() {
  TRect M = TgwPCCustomPainter::GetPageAreaMargins();
  // The page keeps at least the minimum size; the margins give way, the far
  // ones first.
  const Integer Min = GetMinPageSize();
  const auto Keep = [Min](Integer Extent, Integer& Near, Integer& Far) {
    Integer Short = Min - (Extent - Near - Far);
    if (Short <= 0) return;
    const Integer FromFar = std::min(Short, Far);
    Far -= FromFar;
    Near -= std::min(Short - FromFar, Near);
  };
  Keep(View().Width(), M.Left, M.Right);
  Keep(View().Height(), M.Top, M.Bottom);
  return M;
}

// ---- Navigator buttons ----

Integer TgwPCStandardPainter::GetButtonLength(TgwPCNavigatorButton Button) {
  if (Button == nbGoDialog) return View().IsHorizontalStrip() ? 12 : 13;
  return 20;
}

std::vector<TgwPCNavigatorButton>
TgwPCStandardPainter::GetButtonsOrder(TgwPCNavigatorButtons Buttons) {
  const TgwPCNavigatorPosition Position = View().NavigatorPosition();
  const bool AtStart = View().IsHorizontalStrip()
                           ? Position == npLeftTop || Position == npLeftBottom
                           : Position == npLeftTop || Position == npRightTop;
  const TgwPCNavigatorButton Outer = AtStart ? nbClose : nbGoDialog;
  const TgwPCNavigatorButton Inner = AtStart ? nbGoDialog : nbClose;
  std::vector<TgwPCNavigatorButton> Result;
  for (TgwPCNavigatorButton Button : {Outer, nbTopLeft, nbBottomRight, Inner})
    if (Buttons.Contains(Button)) Result.push_back(Button);
  return Result;
}

Integer TgwPCStandardPainter::GetButtonsAreaLength(TgwPCNavigatorButtons Buttons) {
  const std::vector<TgwPCNavigatorButton> Order = GetButtonsOrder(Buttons);
  Integer Result = 0;
  for (size_t I = 0; I < Order.size(); ++I) {
    Result += GetButtonLength(Order[I]);
    if (I > 0) Result += GetButtonsDistance(Order[I - 1], Order[I]);
  }
  return Result;
}

TRect TgwPCStandardPainter::CalculateButtonsRect(TgwPCNavigatorButtons Buttons) {
  if (Buttons.Empty()) return TRect();
  const TgwPCViewInfo* C = &View();
  const bool Horizontal = C->IsHorizontalStrip();
  const Integer Extent = Horizontal ? C->Width() : C->Height();
  const Integer Depth = Horizontal ? C->Height() : C->Width();
  const Integer Length = GetButtonsAreaLength(Buttons), Thickness = GetButtonThickness();
  const TgwPCNavigatorPosition Position = C->NavigatorPosition();
  const bool FarEnd = Horizontal ? Position == npRightTop || Position == npRightBottom
                                 : Position == npLeftBottom || Position == npRightBottom;
  const Integer Along =
      FarEnd ? Extent - GetButtonsAlongOffset() - Length : GetButtonsAlongOffset();
  const bool NearSide = C->TabPosition() == tpTop || C->TabPosition() == tpLeft;
  const Integer Across =
      NearSide ? GetButtonsAcrossOffset() : Depth - GetButtonsAcrossOffset() - Thickness;
  return Horizontal ? gwMakeRectFromExtent(Along, Across, Length, Thickness)
                    : gwMakeRectFromExtent(Across, Along, Thickness, Length);
}

void TgwPCStandardPainter::LayoutNavigatorButtons(TgwPCNavigatorButtons Buttons) {
  FNavigatorButtonsRect = CalculateButtonsRect(Buttons);
  FNavigatorButtonPositions.clear();
  const bool Horizontal = View().IsHorizontalStrip();
  Integer Along = Horizontal ? FNavigatorButtonsRect.Left : FNavigatorButtonsRect.Top;
  const std::vector<TgwPCNavigatorButton> Order = GetButtonsOrder(Buttons);
  for (size_t I = 0; I < Order.size(); ++I) {
    if (I > 0) Along += GetButtonsDistance(Order[I - 1], Order[I]);
    const Integer Length = GetButtonLength(Order[I]);
    const TRect& B = FNavigatorButtonsRect;
    FNavigatorButtonPositions.push_back(
        {Order[I], Horizontal ? TRect{Along, B.Top, Along + Length, B.Bottom}
                              : TRect{B.Left, Along, B.Right, Along + Length}});
    Along += Length;
  }
}

TgwPCTabsAreaGeometry
TgwPCStandardPainter::CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) {
  const TgwPCViewInfo* C = &View();
  const TRect Extension = TurnMargins(GetTabsAreaExtension());
  TRect Area = gwGrowRectSides(TRect{0, 0, C->Width(), C->Height()}, Extension.Left, Extension.Top,
                               Extension.Right, Extension.Bottom);
  if (C->UseControlColor()) gwShrinkRectBySides(Area, TurnMargins(GetControlColorMargins()));
  const bool Horizontal = C->IsHorizontalStrip();
  if (!Buttons.Empty()) {
    const Integer Block =
        GetButtonsAreaLength(Buttons) + GetButtonsAlongOffset() + GetTabsToButtonsDistance();
    const TgwPCNavigatorPosition Position = C->NavigatorPosition();
    const bool FarEnd = Horizontal ? Position == npRightTop || Position == npRightBottom
                                   : Position == npLeftBottom || Position == npRightBottom;
    Integer& Start = Horizontal ? Area.Left : Area.Top;
    Integer& End = Horizontal ? Area.Right : Area.Bottom;
    (FarEnd ? End : Start) += FarEnd ? -Block : Block;
  }
  TgwPCTabsAreaGeometry Result;
  Result.RowBounds = Area;
  Result.PlacementArea = Area;
  Result.RowLength = Horizontal ? Area.Width() : Area.Height();
  Result.RowGap = GetTabsInterval().Second;
  LayoutNavigatorButtons(Buttons);
  return Result;
}

TRect TgwPCStandardPainter::GetGoDialogButtonBounds() {
  for (const TgwPCNavigatorButtonPosition& Each : FNavigatorButtonPositions)
    if (Each.Button == nbGoDialog) return Each.Bounds;
  return TRect();
}

bool TgwPCStandardPainter::GetNavigatorButtonAt(Integer X, Integer Y,
                                                TgwPCNavigatorButton& Button) {
  for (const TgwPCNavigatorButtonPosition& Each : FNavigatorButtonPositions)
    if (gwRectHoldsXY(Each.Bounds, X, Y)) {
      Button = Each.Button;
      return true;
    }
  return false;
}

TColor TgwPCStandardPainter::GetButtonGlyphColor(TgwPCNavigatorButtonState State) {
  return State == nbsHot ? HotTrackColor() : clBtnText;
}

TgwPCNavigatorButtonState TgwPCStandardPainter::ButtonState(TgwPCNavigatorButton Button) const {
  return View().NavigatorButtonState(Button);
}

TgwPCButtonDrawInfo TgwPCStandardPainter::GetButtonDrawInfo(TgwPCNavigatorButton Button) {
  const TgwPCNavigatorButtonState State = ButtonState(Button);
  TgwPCButtonDrawInfo Info;
  Info.Background = GetButtonBackgroundColor(State);
  Info.Glyph = Info.GlyphOutline = GetButtonGlyphColor(State);
  Info.Coloured = View().Enabled() && State != nbsDisabled;
  Info.ThinCross = false;
  return Info;
}

TPoint TgwPCStandardPainter::GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                                                  const TSize& Glyph) {
  const TPoint Offset{(Bounds.Width() - Glyph.cx) / 2, (Bounds.Height() - Glyph.cy) / 2};
  return Button == nbGoDialog ? TPoint{Offset.X, Offset.Y + 1} : Offset;
}

void TgwPCStandardPainter::DrawButtonGlyph(TgwPCNavigatorButton Button, const TRect& Bounds,
                                           const TgwPCButtonDrawInfo& Info, bool Pressed) {
  const bool Horizontal = View().IsHorizontalStrip();
  TGlyph Glyph;
  switch (Button) {
  case nbTopLeft:
    Glyph = Arrow(Horizontal ? apLeft : apUp, 5, 9);
    break;
  case nbBottomRight:
    Glyph = Arrow(Horizontal ? apRight : apDown, 5, 9);
    break;
  case nbGoDialog:
    Glyph = Arrow(apDown, 4, 7);
    break;
  default:
    Glyph = Cross(Info.ThinCross, !Horizontal);
    break;
  }
  TPoint At = GetButtonGlyphOffset(Button, Bounds, TSize{Glyph.Width, Glyph.Height});
  At = TPoint{Bounds.Left + At.X, Bounds.Top + At.Y};
  if (Pressed) {
    if (Button != nbGoDialog) ++At.X;
    ++At.Y;
  }
  TgwCanvas* C = Canvas();
  if (Info.Coloured) {
    PaintGlyph(C, Glyph, At.X, At.Y, Info.Glyph, Info.GlyphOutline);
    return;
  }
  PaintGlyph(C, Glyph, At.X + 1, At.Y + 1, clBtnHighlight, clBtnHighlight);
  PaintGlyph(C, Glyph, At.X, At.Y, clBtnShadow, clBtnShadow);
}

void TgwPCStandardPainter::FillNavigatorButton(const TRect& Bounds,
                                               TgwPCNavigatorButtonState State) {
  Canvas()->FillArea(Bounds, GetButtonBackgroundColor(State));
}

void TgwPCStandardPainter::DrawNavigatorButtonFrame(TRect& Bounds,
                                                    TgwPCNavigatorButtonState State) {
  PaintThreeDFrame(Canvas(), Bounds, State == nbsPressed);
  Bounds = gwGrowRect(Bounds, -2, -2);
}

void TgwPCStandardPainter::DrawNavigatorButton(TgwPCNavigatorButton Button, const TRect& Bounds) {
  const TgwPCNavigatorButtonState State = ButtonState(Button);
  const TgwPCButtonDrawInfo Info = GetButtonDrawInfo(Button);
  Canvas()->FillArea(Bounds, Info.Background);
  TRect Inner = Bounds;
  DrawNavigatorButtonFrame(Inner, State);
  DrawButtonGlyph(Button, Bounds, Info, State == nbsPressed);
}

void TgwPCStandardPainter::PaintNavigatorButtons() {
  for (const TgwPCNavigatorButtonPosition& Each : FNavigatorButtonPositions) {
    if (!View().VisibleNavigatorButtons().Contains(Each.Button)) continue;
    ClipToRect(Each.Bounds);
    TryFinally([&] { DrawNavigatorButton(Each.Button, Each.Bounds); },
               [&] { RestoreClipRegion(); });
    Canvas()->ExcludeFromClip(Each.Bounds);
  }
}

void TgwPCStandardPainter::RepaintNavigatorButton(TgwPCNavigatorButton Button,
                                                  TgwPCNavigatorButtonState) {
  for (const TgwPCNavigatorButtonPosition& Each : FNavigatorButtonPositions)
    if (Each.Button == Button) Host()->InvalidateRect(Each.Bounds);
}

// ---- Tabs, page and frame ----

std::vector<Integer> TgwPCStandardPainter::TabsInPaintOrder() {
  std::vector<Integer> Result;
  const TgwPCViewInfo* C = &View();
  if (C->VisibleTabCount() == 0 || C->RowCount() == 0) return Result;
  const Integer First = C->MultiLine() ? 0 : std::max(C->FirstVisibleTab(), 0);
  const Integer Last = C->MultiLine() ? C->VisibleTabCount() - 1 : C->LastVisibleTab();
  for (Integer I = First; I <= Last; ++I)
    Result.push_back(I);
  return Result;
}

namespace {

TRect RegionBox(const TgwRegion* Region) {
  RECT Box{};
  GetRgnBox(Region->Handle(), &Box);
  return TRect{Box.Left, Box.Top, Box.Right, Box.Bottom};
}

bool IsRectangular(const TgwRegion* Region) {
  RECT Box{};
  return GetRgnBox(Region->Handle(), &Box) == SIMPLEREGION;
}

} // namespace

void TgwPCStandardPainter::PaintTabs() {
  CollectingDrawnParts([&] {
    for (Integer I : TabsInPaintOrder())
      if (View().Tab(I)->HasVisibleRect()) DrawTab(I);
  });
}

void TgwPCStandardPainter::CollectingDrawnParts(const std::function<void()>& Draw, bool KeepOut) {
  ClearDrawnParts();
  FCollectingDrawnParts = true;
  TryFinally(Draw, [&] { FCollectingDrawnParts = false; });
  if (KeepOut)
    ExcludeCollectedParts();
  else
    ClearDrawnParts();
}

void TgwPCStandardPainter::ExcludeCollectedParts() {
  if (FDrawnParts.empty()) return;
  // United in one sweep over all the parts' rectangles.
  std::vector<RECT> Rects;
  std::vector<char> Data;
  for (const TDrawnPart& Part : FDrawnParts) {
    if (Part.Rectangular) {
      Rects.push_back(Part.Box);
      continue;
    }
    Data.resize(GetRegionData(Part.Region->Handle(), 0, nullptr));
    auto* Parts = reinterpret_cast<RGNDATA*>(Data.data());
    GetRegionData(Part.Region->Handle(), DWORD(Data.size()), Parts);
    const auto* First = reinterpret_cast<const RECT*>(Data.data() + sizeof(RGNDATAHEADER));
    Rects.insert(Rects.end(), First, First + (Data.size() - sizeof(RGNDATAHEADER)) / sizeof(RECT));
  }
  ClearDrawnParts();
  RGNDATAHEADER Header;
  Header.nCount = DWORD(Rects.size());
  Data.resize(sizeof Header + Rects.size() * sizeof(RECT));
  std::memcpy(Data.data(), &Header, sizeof Header);
  std::memcpy(Data.data() + sizeof Header, Rects.data(), Rects.size() * sizeof(RECT));
  Canvas()->ApplyClipRegion(
      TgwRegion::CreateFromHandle(ExtCreateRegion(nullptr, DWORD(Data.size()),
                                                  reinterpret_cast<const RGNDATA*>(Data.data()))),
      roSubtract);
}

Integer TgwPCStandardPainter::DrawnPartBand(Integer Y) const {
  return std::clamp(Y >> 5, Integer(0), Integer(FDrawnPartBands.size()) - 1);
}

template <class TEach>
void TgwPCStandardPainter::ForDrawnPartsMeeting(const TRect& Bounds, const TEach& Each) const {
  if (FDrawnParts.empty() || gwRectHasNoArea(Bounds)) return;
  const Integer First = DrawnPartBand(Bounds.Top), Last = DrawnPartBand(Bounds.Bottom - 1);
  for (Integer Band = First; Band <= Last; ++Band)
    for (std::uint32_t I : FDrawnPartBands[size_t(Band)]) {
      const TDrawnPart& Part = FDrawnParts[I];
      // Met once: in the first band both reach.
      if (std::max(DrawnPartBand(Part.Box.Top), First) == Band && gwRectsOverlap(Part.Box, Bounds))
        Each(Part);
    }
}

void TgwPCStandardPainter::ClearDrawnParts() {
  FDrawnParts.clear();
  // Each row of tabs collects its parts anew: the bands keep their memory.
  FDrawnPartBands.resize(size_t(std::max(View().Height(), Integer(0)) >> 5) + 1);
  for (std::vector<std::uint32_t>& Band : FDrawnPartBands)
    Band.clear();
}

void TgwPCStandardPainter::ExcludeDrawnPartsFromClip(const TRect& Bounds) {
  ForDrawnPartsMeeting(Bounds, [&](const TDrawnPart& Part) {
    if (Part.Rectangular)
      Canvas()->ExcludeFromClip(Part.Box);
    else
      Canvas()->ApplyClipRegion(Part.Region.get(), roSubtract, false);
  });
}

void TgwPCStandardPainter::CutDrawnParts(TgwRegion* Shape, const TRect& Bounds) {
  ForDrawnPartsMeeting(Bounds, [&](const TDrawnPart& Part) {
    if (Part.Rectangular) {
      std::unique_ptr<TgwRegion> Rect(TgwRegion::CreateFromRect(Part.Box));
      Shape->CombineWith(Rect.get(), roSubtract, false);
    } else {
      Shape->CombineWith(Part.Region.get(), roSubtract, false);
    }
  });
}

bool TgwPCStandardPainter::MeetsDrawnParts(const TRect& Bounds) const {
  bool Meets = false;
  ForDrawnPartsMeeting(Bounds, [&](const TDrawnPart&) { Meets = true; });
  return Meets;
}

void TgwPCStandardPainter::DrawClearOfDrawnParts(const TRect& Bounds,
                                                 const std::function<void()>& Draw) {
  if (!MeetsDrawnParts(Bounds)) {
    Draw();
    return;
  }
  SaveClipRegion();
  TryFinally(
      [&] {
        ExcludeDrawnPartsFromClip(Bounds);
        Draw();
      },
      [&] { RestoreClipRegion(); });
}

void TgwPCStandardPainter::ExcludeDrawnPart(std::unique_ptr<TgwRegion> Region) {
  if (!FCollectingDrawnParts) {
    Canvas()->ApplyClipRegion(Region.release(), roSubtract);
    return;
  }
  const TRect Box = RegionBox(Region.get());
  if (IsRectangular(Region.get())) {
    CollectDrawnPart({Box, true, nullptr});
    return;
  }
  CollectDrawnPart({Box, false, std::move(Region)});
}

void TgwPCStandardPainter::ExcludeDrawnRect(const TRect& Rect) {
  if (gwRectHasNoArea(Rect)) return;
  if (FCollectingDrawnParts)
    CollectDrawnPart({Rect, true, nullptr});
  else
    Canvas()->ExcludeFromClip(Rect);
}

void TgwPCStandardPainter::CollectDrawnPart(TDrawnPart Part) {
  const TRect& Box = Part.Box;
  if (!gwRectHasNoArea(Box))
    for (Integer Band = DrawnPartBand(Box.Top); Band <= DrawnPartBand(Box.Bottom - 1); ++Band)
      FDrawnPartBands[size_t(Band)].push_back(std::uint32_t(FDrawnParts.size()));
  FDrawnParts.push_back(std::move(Part));
}

void TgwPCStandardPainter::DrawTab(Integer VisibleIndex) {
  const TgwPCViewInfo* C = &View();
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  // A rectangular shape needs no region; any other, or an empty one, does.
  std::optional<TRect> ShapeRect = GetTabShapeRect(VisibleIndex);
  if (ShapeRect && gwRectHasNoArea(*ShapeRect)) ShapeRect.reset();
  std::unique_ptr<TgwRegion> Region(ShapeRect ? nullptr : GetTabRegion(VisibleIndex));
  const TRect Box = ShapeRect ? *ShapeRect : RegionBox(Region.get());
  const bool Rectangular = ShapeRect || IsRectangular(Region.get());
  if (Rectangular && DrawCaptionWithoutTabClip(VisibleIndex, Box)) return;
  SaveClipRegion();
  bool DefaultDraw = true;
  TryFinally(
      [&] {
        const TgwRegionOperation Operation = GetTabClipOperation(VisibleIndex);
        FClipInsideTabShape = Operation == roIntersect || Operation == roSet;
        if (Operation == roIntersect && Rectangular) {
          Canvas()->IntersectClip(Box);
          // Never over a tab drawn before it.
          ExcludeDrawnPartsFromClip(Box);
        } else {
          std::unique_ptr<TgwRegion> Clip(Region ? TgwRegion::CreateEmpty()
                                                 : TgwRegion::CreateFromRect(Box));
          if (Region) Clip->CombineWith(Region.get(), roSet, false);
          // The parts drawn before cut from the shape, so that the clip
          // changes once: the same pixels as cutting them from the clip.
          if (FClipInsideTabShape) CutDrawnParts(Clip.get(), Box);
          Canvas()->ApplyClipRegion(Clip.release(), Operation);
          if (!FClipInsideTabShape) ExcludeDrawnPartsFromClip(Box);
        }
        if (C->OwnerDrawsTabs()) Host()->DrawTabByOwner(VisibleIndex, DefaultDraw);
        if (!DefaultDraw) return;
        if (IsNative()) {
          DrawThemedTab(VisibleIndex);
        } else if (FClipInsideTabShape && !IsTabBackgroundTransparent(VisibleIndex) &&
                   Tab->ImageIndex() == -1) {
          // The shape covers its whole clip and the caption every pixel of
          // its rectangle: the caption over the shape gives the same pixels
          // as the shape around a caption cut from the clip, with no cut.
          DrawShapeUnderContent(VisibleIndex);
        } else {
          DrawTabImageAndText(VisibleIndex);
          DrawTabShape(VisibleIndex);
        }
      },
      [&] {
        FClipInsideTabShape = false;
        RestoreClipRegion();
      });
  if (!DefaultDraw || !IsTabBackgroundTransparent(VisibleIndex)) {
    DrawTabExtras(VisibleIndex);
    if (Region)
      ExcludeDrawnPart(std::move(Region));
    else
      ExcludeDrawnRect(Box);
    return;
  }
  for (const TRect& Drawn : {FImageAndTextData.ImageRect, FImageAndTextData.TextRect})
    ExcludeDrawnRect(Drawn);
}

bool TgwPCStandardPainter::DrawCaptionWithoutTabClip(Integer VisibleIndex, const TRect& Box) {
  // A transparent tab draws only its image and caption, and a caption that
  // paints its own background keeps to its rectangle: with no image, and the
  // rectangle inside the tab and clear of the parts drawn before, the tab's
  // clip would change nothing.
  const TgwPCViewInfo* C = &View();
  if (IsNative() || !PreparesBitmaps() || !IsTabBackgroundTransparent(VisibleIndex) ||
      C->OwnerDrawsTabs() || GetTabClipOperation(VisibleIndex) != roIntersect ||
      View().Tab(VisibleIndex)->ImageIndex() != -1)
    return false;
  String Caption;
  PlaceTabImageAndText(VisibleIndex, Caption);
  const TRect Text = FImageAndTextData.TextRect;
  if (!gwRectHasNoArea(Text)) {
    TRect Inside;
    if (!gwIntersectRects(Inside, Text, Box) || !gwRectsEqual(Inside, Text) ||
        MeetsDrawnParts(Text))
      return false;
  }
  DrawPlacedTabImageAndText(VisibleIndex, Caption);
  ExcludeDrawnRect(Text);
  return true;
}

void TgwPCStandardPainter::DrawTabFocusRect(Integer VisibleIndex, const TRect& Rect) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (!Tab->IsEnabled() || !Tab->IsMain() || !View().Focused()) return;
  TRect Focus;
  if (!gwIntersectRects(Focus, gwGrowRect(Rect, -1, -1), Tab->VisibleRect())) return;
  Canvas()->CurrentFont()->SetColor(View().Font()->Color());
  Canvas()->PaintFocusRect(Focus);
}

void TgwPCStandardPainter::DrawPageFrame(const TRect& Rect) {
  TgwCanvas* C = Canvas();
  C->PaintTwoToneFrame(Rect, clBtnHighlight, cl3DDkShadow);
  C->PaintTwoToneFrame(gwGrowRect(Rect, -1, -1), cl3DLight, clBtnShadow);
}

void TgwPCStandardPainter::PaintFrame() {
  const Integer Frame = GetFrameWidth();
  DrawPageFrame(gwGrowRect(View().PageAreaRect(), Frame, Frame));
}

void TgwPCStandardPainter::Paint() {
  if (PaintsBackToFront()) {
    PaintBackToFront();
    return;
  }
  TgwPCCustomPainter::Paint();
  PaintControlBackground();
}

void TgwPCStandardPainter::PaintControlBackground() {
  const TRect Client{0, 0, View().Width(), View().Height()};
  if (IsNative() && View().ParentBackground())
    Host()->PaintParentBackdrop(Canvas(), Client);
  else
    Canvas()->FillArea(Client, GetControlBackgroundColor());
}

void TgwPCStandardPainter::PaintBackToFront() {
  // What lies behind first, then the tabs from the last in paint order to
  // the first, each clipped to its own shape only: a tab drawn later simply
  // covers the ones it overlaps, with no clip cut around them.
  const bool ShowsTabs = !View().HideTabs();
  if (ShowsTabs) PaintNavigatorButtons();
  // The page's fill covers its rectangle: the background goes around it.
  const bool PageFilled = GetPageColor() != clNone;
  if (PageFilled) {
    SaveClipRegion();
    Canvas()->ExcludeFromClip(View().PageAreaRect());
  }
  TryFinally([&] { PaintControlBackground(); },
             [&] {
               if (PageFilled) RestoreClipRegion();
             });
  DrawPageAndFrame();
  if (!ShowsTabs) return;
  const std::vector<Integer> Order = TabsInPaintOrder();
  for (auto I = Order.rbegin(); I != Order.rend(); ++I)
    if (View().Tab(*I)->HasVisibleRect()) DrawTabOverOthers(*I);
}

void TgwPCStandardPainter::DrawTabOverOthers(Integer VisibleIndex) {
  const TgwPCViewInfo* C = &View();
  SaveClipRegion();
  bool DefaultDraw = true;
  TryFinally(
      [&] {
        ClipToTabShape(VisibleIndex);
        if (C->OwnerDrawsTabs()) Host()->DrawTabByOwner(VisibleIndex, DefaultDraw);
        if (DefaultDraw) DrawShapeUnderContent(VisibleIndex);
      },
      [&] { RestoreClipRegion(); });
  if (!DefaultDraw || !IsTabBackgroundTransparent(VisibleIndex)) DrawTabExtras(VisibleIndex);
}

void TgwPCStandardPainter::DrawShapeUnderContent(Integer VisibleIndex) {
  // The image and caption in the tab's font whatever the shape set.
  String Caption;
  PlaceTabImageAndText(VisibleIndex, Caption);
  const TColor TextColor = Canvas()->CurrentFont()->Color();
  DrawTabShape(VisibleIndex);
  Canvas()->CurrentFont()->SetColor(TextColor);
  FCaptionOverShape = true;
  TryFinally([&] { DrawPlacedTabImageAndText(VisibleIndex, Caption); },
             [&] { FCaptionOverShape = false; });
}

void TgwPCStandardPainter::ClipToTabShape(Integer VisibleIndex) {
  IntersectSavedClip(GetTabRegion(VisibleIndex));
}

void TgwPCStandardPainter::RepaintTab(Integer VisibleIndex, TgwTabChangeKind Kind) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (View().IsTabTextVertical()) Tab->DropVerticalCaptionBitmap();
  InvalidateTab(VisibleIndex);
  (void)Kind;
}

// ---- TgwPCTabsPainter ----

GW_DEFINE_CLASS(TgwPCTabsPainter) {}

bool TgwPCTabsPainter::IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const {
  const Integer Style = LookAndFeel->PainterForThemePart(totTab)->StyleNumber();
  return Style == 1 || Style == 3;
}

bool TgwPCTabsPainter::IsNativeForLookAndFeel(TgwLookAndFeel* LookAndFeel) const {
  return LookAndFeel->NativeStyle();
}

bool TgwPCTabsPainter::IsNative() {
  return View().Live() && View().NativeStyle() && zbThemesUsable() &&
         zbOpenThemeHandle(totTab) != nullptr;
}

TRect TgwPCTabsPainter::GetTabCorrection(Integer VisibleIndex) {
  if (VisibleIndex != View().MainTab()) return TRect();
  switch (View().Tab(VisibleIndex)->Side()) {
  case tpTop:
    return TRect{-2, -2, 2, 1};
  case tpBottom:
    return TRect{-2, -1, 2, 2};
  case tpLeft:
    return TRect{-2, -2, 1, 2};
  default:
    return TRect{-1, -2, 2, 2};
  }
}

std::optional<TRect> TgwPCTabsPainter::GetTabShapeRect(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  TRect R = Tab->VisibleRect();
  if (Tab->IsMain()) switch (Tab->Side()) {
    case tpTop:
      ++R.Bottom;
      break;
    case tpBottom:
      --R.Top;
      break;
    case tpLeft:
      ++R.Right;
      break;
    default:
      --R.Left;
      break;
    }
  return R;
}

TgwRegionOperation TgwPCTabsPainter::GetTabClipOperation(Integer VisibleIndex) {
  return VisibleIndex == View().MainTab() ? roSet : roIntersect;
}

TColor TgwPCTabsPainter::GetTabColor(Integer VisibleIndex) {
  if (View().Tab(VisibleIndex)->Highlighted()) return clHighlight;
  const TColor Color = GetTabBaseColor(VisibleIndex);
  return Color == clDefault ? clBtnFace : Color;
}

TRect TgwPCTabsPainter::GetTabImageMargins(Integer VisibleIndex) {
  TRect Result = TgwPCStandardPainter::GetTabImageMargins(VisibleIndex);
  const Integer Code = View().Tab(VisibleIndex)->ContentOrientationCode();
  if (Code == 5 || Code == 7 || Code == 10) ++Result.Bottom;
  return Result;
}

TRect TgwPCTabsPainter::GetTabTextMargins(Integer VisibleIndex) {
  TRect Result = TgwPCStandardPainter::GetTabTextMargins(VisibleIndex);
  const Integer Code = View().Tab(VisibleIndex)->ContentOrientationCode();
  if (Code == 5 || Code == 7 || Code == 10) ++Result.Bottom;
  if (VisibleIndex == View().MainTab() && !View().ImageList()->HasImages()) Result.Left += 2;
  return Result;
}

TgwPCValuePair TgwPCTabsPainter::GetTabImageOnlyMargins(Integer VisibleIndex) {
  if (VisibleIndex != View().MainTab() || !View().Rotate())
    return TgwPCStandardPainter::GetTabImageOnlyMargins(VisibleIndex);
  const Integer Code = View().Tab(VisibleIndex)->ContentOrientationCode();
  return Code == 3 || Code == 6 || Code == 11 ? TgwPCValuePair{2, 1} : TgwPCValuePair{1, 2};
}

TgwPCValuePair TgwPCTabsPainter::GetTabContentOffsets(Integer VisibleIndex) {
  const bool Active = IsTabActiveLook(VisibleIndex);
  TgwPCValuePair Result = !Active           ? TgwPCValuePair{3, 3}
                          : View().Rotate() ? TgwPCValuePair{4, 5}
                                            : TgwPCValuePair{5, 5};
  const Integer Code = View().Tab(VisibleIndex)->ContentOrientationCode();
  if (Code == 3 || Code == 6 || Code == 11) std::swap(Result.First, Result.Second);
  return Result;
}

TgwPCValuePair TgwPCTabsPainter::GetTabContentOffsetsWhenCut(Integer VisibleIndex) {
  return TgwPCStandardPainter::GetTabContentOffsetsWhenCut(VisibleIndex);
}

Integer TgwPCTabsPainter::GetTabContentHeight() {
  return TgwPCStandardPainter::GetTabContentHeight() - (View().Rotate() ? 2 : 3);
}

Integer TgwPCTabsPainter::GetButtonsAcrossOffset() {
  return View().UseControlColor() ? 2 : 0;
}

Integer TgwPCTabsPainter::GetButtonsAlongOffset() {
  return View().UseControlColor() ? 2 : 0;
}

TRect TgwPCTabsPainter::GetControlColorMargins() {
  return TRect{2, 2, 2, 0};
}

Integer TgwPCTabsPainter::GetMinPageSize() {
  return View().UseControlColor() ? GetFrameWidth() + 3 : TgwPCStandardPainter::GetMinPageSize();
}

TgwPCTabsAreaGeometry TgwPCTabsPainter::CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) {
  TgwPCTabsAreaGeometry Result = TgwPCStandardPainter::CalculateTabsAreaGeometry(Buttons);
  // Tabs start 2 pixels in from the ends and from the edges across.
  TRect& P = Result.PlacementArea;
  P = gwGrowRect(P, -2, -2);
  Result.RowLength -= 4;
  Result.NearExtension = 1;
  Result.FarExtension = -1;
  return Result;
}

TRect TgwPCTabsPainter::GetTabsAreaMargins() {
  TRect Result = TgwPCStandardPainter::GetTabsAreaMargins();
  if (View().RowCount() == 0 || View().HideTabs()) return Result;
  switch (View().TabPosition()) {
  case tpTop:
    --Result.Top;
    break;
  case tpBottom:
    --Result.Bottom;
    break;
  case tpLeft:
    --Result.Left;
    break;
  default:
    --Result.Right;
    break;
  }
  return Result;
}

TRect TgwPCTabsPainter::GetPageAreaMargins() {
  TRect Result = TgwPCStandardPainter::GetPageAreaMargins();
  if (IsNative()) {
    const TRect Themed = TurnMargins(GetThemedTabContentMargins());
    Result = TRect{Result.Left - 2 + Themed.Left, Result.Top - 2 + Themed.Top,
                   Result.Right - 2 + Themed.Right, Result.Bottom - 2 + Themed.Bottom};
  } else if (View().UseControlColor()) {
    const Integer Grow = 3 - GetFrameWidth();
    switch (View().TabPosition()) {
    case tpTop:
      Result.Top += Grow;
      break;
    case tpBottom:
      Result.Bottom += Grow;
      break;
    case tpLeft:
      Result.Left += Grow;
      break;
    default:
      Result.Right += Grow;
      break;
    }
  }
  return Result;
}

Integer TgwPCTabsPainter::GetButtonThickness() {
  return IsNative() ? 17 : TgwPCStandardPainter::GetButtonThickness();
}

Integer TgwPCTabsPainter::GetButtonLength(TgwPCNavigatorButton Button) {
  if (!IsNative()) return TgwPCStandardPainter::GetButtonLength(Button);
  if (Button != nbGoDialog) return 17;
  SIZE Size{};
  if (SUCCEEDED(zbGetThemePartSizeNoRect(zbOpenThemeHandle(totSpin), Canvas()->DeviceHandle(),
                                         SpinDown, 1, TS_TRUE, &Size)) &&
      Size.cx > 0)
    return Size.cx;
  return 17;
}

TPoint TgwPCTabsPainter::GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect&,
                                              const TSize&) {
  return FixedGlyphOffset(Button, View().IsHorizontalStrip());
}

void TgwPCTabsPainter::DrawNavigatorButton(TgwPCNavigatorButton Button, const TRect& Bounds) {
  if (!IsNative()) {
    TgwPCStandardPainter::DrawNavigatorButton(Button, Bounds);
    return;
  }
  static constexpr Integer States[4] = {1, 3, 2, 4}; // normal, pressed, hot, disabled
  const Integer State = States[ButtonState(Button)];
  const bool Horizontal = View().IsHorizontalStrip();
  TzbThemeObjectKind Kind = totSpin;
  Integer Part;
  switch (Button) {
  case nbTopLeft:
    Part = Horizontal ? SpinDownHorz : SpinUp;
    break;
  case nbBottomRight:
    Part = Horizontal ? SpinUpHorz : SpinDown;
    break;
  case nbGoDialog:
    Part = SpinDown;
    break;
  default:
    Kind = totWindow;
    Part = WindowSmallCloseButton;
    break;
  }
  const HTHEME Theme = zbOpenThemeHandle(Kind);
  if (IsThemeBackgroundPartiallyTransparent(Theme, Part, State)) {
    if (View().ParentBackground())
      Host()->PaintParentBackdrop(Canvas(), Bounds);
    else
      Canvas()->FillArea(Bounds, View().Color());
  }
  zbDrawThemeBackgroundRect(Theme, Canvas()->DeviceHandle(), Part, State, Bounds);
}

void TgwPCTabsPainter::GetTabThemePartAndState(Integer VisibleIndex, Integer& Part,
                                               Integer& State) {
  const TgwPCViewInfo* C = &View();
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  // The tab's place in its row: first, middle or last.
  bool First, Last;
  if (!C->MultiLine() || C->RaggedRight()) {
    First = VisibleIndex == 0;
    Last = VisibleIndex == C->VisibleTabCount() - 1;
  } else {
    First = VisibleIndex == 0 || View().Tab(VisibleIndex - 1)->Row() != Tab->Row();
    Last = VisibleIndex == C->VisibleTabCount() - 1 ||
           View().Tab(VisibleIndex + 1)->Row() != Tab->Row();
  }
  if (Tab->IsMain())
    Part = First ? TabTopItemLeftEdge : Last ? TabTopItemRightEdge : TabTopItem;
  else
    Part = First ? TabItemLeftEdge : Last ? TabItemRightEdge : TabItem;
  State = Tab->IsMain() ? 3 : Tab->IsHot() ? 2 : 1;
}

void TgwPCTabsPainter::DrawThemedTabPart(HDC DC, Integer VisibleIndex, const TRect& Rect) {
  Integer Part, State;
  GetTabThemePartAndState(VisibleIndex, Part, State);
  zbDrawThemeBackgroundRect(zbOpenThemeHandle(totTab), DC, Part, State, Rect);
}

void TgwPCTabsPainter::DrawThemedTab(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  TRect R = Tab->FullRect();
  if (Tab->IsMain()) switch (Tab->Side()) {
    case tpTop:
      ++R.Bottom;
      break;
    case tpBottom:
      --R.Top;
      break;
    case tpLeft:
      ++R.Right;
      break;
    default:
      --R.Left;
      break;
    }
  // The turn for the tab's side and text: (mode, mirror) of gwTurnBitmapPixels.
  Integer Mode = 0;
  bool Mirror = false;
  switch (Tab->ContentOrientationCode()) {
  case 2:
  case 9:
    Mode = 2;
    break;
  case 3:
    Mode = 1;
    break;
  case 4:
    Mode = 3, Mirror = true;
    break;
  case 5:
  case 10:
    Mirror = true;
    break;
  case 6:
  case 11:
    Mode = 1, Mirror = true;
    break;
  case 7:
    Mode = 3;
    break;
  case 12:
    Mode = 2, Mirror = true;
    break;
  default:
    break;
  }
  const bool Quarter = Mode == 1 || Mode == 2;
  std::unique_ptr<TBitmap> Bitmap(
      gwCreateBitmap(Quarter ? R.Height() : R.Width(), Quarter ? R.Width() : R.Height(), pf32bit));
  TCanvas* BitmapCanvas = Bitmap->Canvas();
  BitmapCanvas->Brush()->SetColor(View().Color());
  BitmapCanvas->FillRect(TRect{0, 0, Bitmap->Width(), Bitmap->Height()});
  DrawThemedTabPart(BitmapCanvas->Handle(), VisibleIndex,
                    TRect{0, 0, Bitmap->Width(), Bitmap->Height()});
  gwTurnBitmapPixels(Bitmap.get(), Mode, Mirror);
  // Image and caption go into the bitmap (at 0, 0 of the tab).
  TgwCanvas Content(BitmapCanvas);
  FTabContentCanvas = &Content;
  TryFinally([&] { DrawTabImageAndText(VisibleIndex); }, [&] { FTabContentCanvas = nullptr; });
  Canvas()->DrawGraphicAt(R.Left, R.Top, Bitmap.get());
  DrawTabFocusRect(VisibleIndex, gwGrowRect(R, -2, -2));
}

void TgwPCTabsPainter::DrawThemedPage(TgwCanvas* Target) {
  TRect Page = View().PageAreaRect();
  const TRect Margins = GetThemedTabContentMargins();
  Page.Right = std::max(Page.Right, Page.Left + Margins.Left + Margins.Right);
  Page.Bottom = std::max(Page.Bottom, Page.Top + Margins.Top + Margins.Bottom);
  if (View().ParentBackground())
    Host()->PaintParentBackdrop(Target, Page);
  else
    Target->FillArea(Page, View().Color());
  zbDrawThemeBackgroundRect(zbOpenThemeHandle(totTab), Target->DeviceHandle(), TabPane, 0, Page);
  Target->ExcludeFromClip(Page);
}

void TgwPCTabsPainter::PaintPageArea() {
  if (IsNative()) {
    DrawThemedPage(Canvas());
    return;
  }
  TgwPCStandardPainter::PaintPageArea();
}

void TgwPCTabsPainter::DrawSheetBackground(HDC DC, TWinControl* Sheet) {
  const TRect R =
      gwGrowRect(TRect{-Sheet->Left(), -Sheet->Top(), View().PageAreaRect().Width() - Sheet->Left(),
                       View().PageAreaRect().Height() - Sheet->Top()},
                 2, 2);
  zbDrawThemeBackgroundRect(zbOpenThemeHandle(totTab), DC, TabPane, 0, R);
}

std::vector<Integer> TgwPCTabsPainter::TabsInPaintOrder() {
  std::vector<Integer> Result = TgwPCStandardPainter::TabsInPaintOrder();
  const auto Main = std::find(Result.begin(), Result.end(), View().MainTab());
  if (Main != Result.end()) std::rotate(Result.begin(), Main, Main + 1);
  return Result;
}

void TgwPCTabsPainter::GetTabJoinColors(Integer VisibleIndex, TColor& StartColor,
                                        TColor& EndColor) {
  const TgwPCViewInfo* C = &View();
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  StartColor = EndColor = clBtnFace;
  const TColor ControlColor = GetControlBackgroundColor();
  if ((Tab->VisibleRow() == 0 && View().RowsOnBothSides()) ||
      (Tab->VisibleRow() == C->RowCount() - 1 && C->RowSplit() != C->RowCount()))
    StartColor = EndColor = ControlColor;
  if (Tab->IsMain() && !C->Rotate()) {
    const Integer Count = C->VisibleTabCount();
    if (VisibleIndex == 0 || View().Tab(VisibleIndex - 1)->Row() != Tab->Row())
      StartColor = ControlColor;
    if (VisibleIndex == Count - 1 || View().Tab(VisibleIndex + 1)->Row() != Tab->Row())
      EndColor = ControlColor;
  }
}

void TgwPCTabsPainter::DrawTabJoins(Integer VisibleIndex, const TgwPCTabShape& Shape) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TRect& F = Shape.Frame();
  TColor StartColor, EndColor;
  GetTabJoinColors(VisibleIndex, StartColor, EndColor);
  // The page border under the tab's ends: the two rows next to the page.
  const Integer Top = Tab->IsMain() ? F.Bottom - 1 : F.Bottom - 2;
  const Integer Bottom = Tab->IsMain() ? F.Bottom + 1 : F.Bottom;
  const TRect Client{0, 0, View().Width(), View().Height()};
  const TPoint StartAt = Shape.Map(F.Left, F.Top), EndAt = Shape.Map(F.Right - 1, F.Top);
  const bool StartAtEdge = StartAt.X <= Client.Left || StartAt.Y >= Client.Bottom - 1;
  const bool EndAtEdge = EndAt.X >= Client.Right - 1 || EndAt.Y <= Client.Top;
  if (Tab->IsMain() && StartAtEdge) {
    // The page frame's side goes on under the tab.
    const TColor Outer = Shape.StartEdgeLight() ? LightOuter : DarkOuter;
    const TColor Inner = Shape.StartEdgeLight() ? LightInner : DarkInner;
    Shape.VLine(F.Left, Top, Bottom - 1, Outer);
    Shape.VLine(F.Left + 1, Top, Bottom - 1, Inner);
  } else {
    Shape.Fill(TRect{F.Left, Top, F.Left + 2, Bottom}, StartColor);
  }
  if (Tab->IsMain() && EndAtEdge) {
    const TColor Outer = Shape.EndEdgeLight() ? LightOuter : DarkOuter;
    const TColor Inner = Shape.EndEdgeLight() ? LightInner : DarkInner;
    Shape.VLine(F.Right - 1, Top, Bottom - 1, Outer);
    Shape.VLine(F.Right - 2, Top, Bottom - 1, Inner);
  } else {
    Shape.Fill(TRect{F.Right - 2, Top, F.Right, Bottom}, EndColor);
  }
}

void TgwPCTabsPainter::DrawTabBorder(Integer VisibleIndex, const TgwPCTabShape& Shape) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TRect& F = Shape.Frame();
  const Integer SideEnd = Tab->IsMain() ? F.Bottom - 2 : F.Bottom - 3;
  const bool StartLight = Shape.StartEdgeLight(), OuterLight = Shape.OuterEdgeLight(),
             EndLight = Shape.EndEdgeLight();
  // Start side, outer side with its corners cut by 2, end side; the outer
  // lines, then the inner ones (fewer brush changes).
  Shape.VLine(F.Left, F.Top + 2, SideEnd, StartLight ? LightOuter : DarkOuter);
  Shape.HLine(F.Left + 2, F.Right - 3, F.Top, OuterLight ? LightOuter : DarkOuter);
  Shape.VLine(F.Right - 1, F.Top + 2, SideEnd, EndLight ? LightOuter : DarkOuter);
  Shape.Pixel(F.Left + 1, F.Top + 1, StartLight ? LightOuter : DarkOuter);
  Shape.Pixel(F.Right - 2, F.Top + 1, EndLight ? LightOuter : DarkOuter);
  Shape.VLine(F.Left + 1, F.Top + 2, SideEnd, StartLight ? LightInner : DarkInner);
  Shape.HLine(F.Left + 2, F.Right - 3, F.Top + 1, OuterLight ? LightInner : DarkInner);
  Shape.VLine(F.Right - 2, F.Top + 2, SideEnd, EndLight ? LightInner : DarkInner);
}

void TgwPCTabsPainter::DrawTabShape(Integer VisibleIndex) {
  if (IsNative()) return;
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  FShapeFills.Clear(); // none left by a drawing that raised
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side(), &FShapeFills);
  const TRect& F = Shape.Frame();
  const TColor TabColor = GetTabColor(VisibleIndex);
  const TColor ControlColor = GetControlBackgroundColor();
  // The cut corners show the control (the outer two lines, which the
  // edges then cover but for the corners), and so does the page-side strip
  // of a tab that is not the main one.
  Shape.Fill(TRect{F.Left, F.Top, F.Right, F.Top + 2}, ControlColor);
  if (Tab->IsMain()) {
    // Down to the page, over the page border.
    Shape.Fill(TRect{F.Left + 2, F.Top + 2, F.Right - 2, F.Bottom + 1}, TabColor);
  } else {
    Shape.Fill(TRect{F.Left + 2, F.Bottom - 2, F.Right - 2, F.Bottom}, ControlColor);
    Shape.Fill(TRect{F.Left + 2, F.Top + 2, F.Right - 2, F.Bottom - 2}, TabColor);
  }
  DrawTabJoins(VisibleIndex, Shape);
  DrawTabBorder(VisibleIndex, Shape);
  FShapeFills.Draw(Canvas());
  if (Tab->IsMain())
    DrawTabFocusRect(VisibleIndex,
                     Shape.MapRect(TRect{F.Left + 2, F.Top + 2, F.Right - 2, F.Bottom + 1}));
}

TRect TgwPCTabsPainter::GetTabPlainArea(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (IsNative() || Tab->IsMain()) return TRect();
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  // Inside the edges and the page-side strip (Flat's inside reaches further).
  const TRect Body{F.Left + 2, F.Top + 2, F.Right - 2, F.Bottom - 2};
  return gwRectHasNoArea(Body) ? TRect() : Shape.MapRect(Body);
}

// ---- TgwPCFlatPainter ----

GW_DEFINE_CLASS(TgwPCFlatPainter) {}

bool TgwPCFlatPainter::IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const {
  return LookAndFeel->PainterForThemePart(totTab)->StyleNumber() == 0;
}

std::optional<TRect> TgwPCFlatPainter::GetTabShapeRect(Integer VisibleIndex) {
  return View().Tab(VisibleIndex)->VisibleRect();
}

Integer TgwPCFlatPainter::GetButtonLength(TgwPCNavigatorButton Button) {
  return TgwPCStandardPainter::GetButtonLength(Button) - 2;
}

TPoint TgwPCFlatPainter::GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                                              const TSize& Glyph) {
  const TPoint Offset = TgwPCTabsPainter::GetButtonGlyphOffset(Button, Bounds, Glyph);
  return TPoint{Offset.X - 1, Offset.Y - 1};
}

void TgwPCFlatPainter::DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) {
  const bool Pressed = State == nbsPressed;
  Canvas()->PaintTwoToneFrame(Bounds, Pressed ? clBtnShadow : clBtnHighlight,
                              Pressed ? clBtnHighlight : clBtnShadow);
  Bounds = gwGrowRect(Bounds, -1, -1);
}

void TgwPCFlatPainter::DrawPageFrame(const TRect& Rect) {
  Canvas()->PaintTwoToneFrame(Rect, clBtnHighlight, clBtnShadow);
}

TColor TgwPCFlatPainter::InnerLineColor(TColor TabColor) {
  // Worked out again only for another colour: most tabs share one.
  const TColor Plain = TColor(ColorToRGB(TabColor));
  if (Plain != FInnerLineOf) {
    FInnerLineOf = Plain;
    FInnerLine = LightenByPercent(Plain, 85);
  }
  return FInnerLine;
}

void TgwPCFlatPainter::DrawTabShape(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  FShapeFills.Clear(); // none left by a drawing that raised
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side(), &FShapeFills);
  const TRect& F = Shape.Frame();
  const TColor TabColor = GetTabColor(VisibleIndex);
  const TColor Light = InnerLineColor(TabColor);
  Shape.Fill(F, GetControlBackgroundColor());
  Shape.Fill(TRect{F.Left + 2, F.Top + 2, F.Right - 2, F.Bottom}, TabColor);
  const bool StartLight = Shape.StartEdgeLight(), OuterLight = Shape.OuterEdgeLight(),
             EndLight = Shape.EndEdgeLight();
  const Integer Bottom = F.Bottom - 1;
  // The outline, then the inner line one pixel inside it.
  Shape.VLine(F.Left, F.Top + 2, Bottom, StartLight ? clBtnHighlight : clBtnShadow);
  Shape.Pixel(F.Left + 1, F.Top + 1, StartLight ? clBtnHighlight : clBtnShadow);
  Shape.HLine(F.Left + 2, F.Right - 3, F.Top, OuterLight ? clBtnHighlight : clBtnShadow);
  Shape.Pixel(F.Right - 2, F.Top + 1, EndLight ? clBtnHighlight : clBtnShadow);
  Shape.VLine(F.Right - 1, F.Top + 2, Bottom, EndLight ? clBtnHighlight : clBtnShadow);
  Shape.VLine(F.Left + 1, F.Top + 2, Bottom, Light);
  Shape.HLine(F.Left + 2, F.Right - 3, F.Top + 1, Tab->Side() == tpBottom ? clBtnFace : Light);
  Shape.VLine(F.Right - 2, F.Top + 2, Bottom, Light);
  FShapeFills.Draw(Canvas());
  if (Tab->IsMain())
    DrawTabFocusRect(VisibleIndex,
                     Shape.MapRect(TRect{F.Left + 2, F.Top + 2, F.Right - 2, F.Bottom}));
}

// ---- TgwPCButtonedPainter ----

GW_DEFINE_CLASS(TgwPCButtonedPainter) {}

bool TgwPCButtonedPainter::IsTabDown(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  return Tab->IsPressed() || Tab->Selected() || Tab->IsMain();
}

TColor TgwPCButtonedPainter::GetTabColor(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (Tab->Highlighted()) return clHighlight;
  const TColor Color = GetTabBaseColor(VisibleIndex);
  if (Color != clDefault) return Color;
  return Tab->IsMain() ? clBtnHighlight : clBtnFace;
}

TgwPCValuePair TgwPCButtonedPainter::GetTabContentOffsets(Integer) {
  return View().ImageList()->HasImages() ? TgwPCValuePair{3, 4} : TgwPCValuePair{4, 4};
}

TgwPCValuePair TgwPCButtonedPainter::GetTabContentOffsetsWhenCut(Integer VisibleIndex) {
  return GetTabContentOffsets(VisibleIndex);
}

Integer TgwPCButtonedPainter::GetButtonsAcrossOffset() {
  return View().UseControlColor() ? 2 : 0;
}

Integer TgwPCButtonedPainter::GetButtonsAlongOffset() {
  return View().UseControlColor() ? 2 : 0;
}

TRect TgwPCButtonedPainter::GetTabsAreaMargins() {
  TRect Result = TgwPCStandardPainter::GetTabsAreaMargins();
  if (View().RowCount() == 0 || View().HideTabs()) return Result;
  // A gap between the buttons and the page.
  switch (View().TabPosition()) {
  case tpTop:
    Result.Top += 2;
    break;
  case tpBottom:
    Result.Bottom += 2;
    break;
  case tpLeft:
    Result.Left += 2;
    break;
  default:
    Result.Right += 2;
    break;
  }
  return Result;
}

TPoint TgwPCButtonedPainter::GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect&,
                                                  const TSize&) {
  return FixedGlyphOffset(Button, View().IsHorizontalStrip());
}

// ---- TgwPCButtonsPainter ----

GW_DEFINE_CLASS(TgwPCButtonsPainter) {}

bool TgwPCButtonsPainter::IsTabDown(Integer VisibleIndex) {
  return TgwPCButtonedPainter::IsTabDown(VisibleIndex) || View().Tab(VisibleIndex)->IsFocused();
}

TRect TgwPCButtonsPainter::GetTabPlainArea(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  return Tab->IsMain() ? TRect() : gwGrowRect(Tab->FullRect(), -2, -2);
}

void TgwPCButtonsPainter::DrawTabShape(Integer VisibleIndex) {
  const TRect R = View().Tab(VisibleIndex)->FullRect();
  TgwCanvas* C = Canvas();
  TgwPCKeptFills& Fills = FShapeFills;
  Fills.Clear(); // none left by a drawing that raised
  if (IsTabDown(VisibleIndex)) {
    PaintSolidTwoToneFrame(Fills, C, R, cl3DDkShadow, clBtnHighlight);
    PaintSolidTwoToneFrame(Fills, C, gwGrowRect(R, -1, -1), clBtnShadow, cl3DLight);
  } else {
    PaintSolidTwoToneFrame(Fills, C, R, clBtnHighlight, cl3DDkShadow);
    PaintSolidTwoToneFrame(Fills, C, gwGrowRect(R, -1, -1), cl3DLight, clBtnShadow);
  }
  Fills.Fill(C, gwGrowRect(R, -2, -2), GetTabColor(VisibleIndex));
  Fills.Draw(C);
  DrawTabFocusRect(VisibleIndex, gwGrowRect(R, -1, -1));
}

// ---- TgwPCFlatButtonsPainter ----

GW_DEFINE_CLASS(TgwPCFlatButtonsPainter) {}

TRect TgwPCFlatButtonsPainter::TabInside(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TRect R = Tab->FullRect();
  if (IsTabDown(VisibleIndex)) return gwGrowRect(R, -2, -2);
  return Tab->IsHot() || Tab->IsFocused() ? gwGrowRect(R, -1, -1) : R;
}

TRect TgwPCFlatButtonsPainter::GetTabPlainArea(Integer VisibleIndex) {
  return View().Tab(VisibleIndex)->IsMain() ? TRect() : TabInside(VisibleIndex);
}

void TgwPCFlatButtonsPainter::DrawTabShape(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TRect R = Tab->FullRect();
  TgwCanvas* C = Canvas();
  FShapeFills.Clear(); // none left by a drawing that raised
  if (IsTabDown(VisibleIndex))
    PaintThreeDFrame(C, R, true);
  else if (Tab->IsHot() || Tab->IsFocused())
    PaintSolidTwoToneFrame(FShapeFills, C, R, clBtnHighlight, clBtnShadow);
  FShapeFills.Fill(C, TabInside(VisibleIndex), GetTabColor(VisibleIndex));
  FShapeFills.Draw(C);
  DrawTabFocusRect(VisibleIndex, gwGrowRect(R, -1, -1));
}

bool TgwPCFlatButtonsPainter::ContinuesRow(Integer VisibleIndex) {
  const TgwPCViewInfo* C = &View();
  if (VisibleIndex + 1 >= C->VisibleTabCount()) return false;
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (!C->Rotate()) return View().Tab(VisibleIndex + 1)->VisibleRow() == Tab->VisibleRow();
  // Rotated, rows run along: a tab of the next row at the same place.
  for (Integer I = 0; I < C->VisibleTabCount(); ++I) {
    const TgwPCTabViewInfo* Other = View().Tab(I);
    if (Other->VisibleRow() != Tab->VisibleRow() + 1) continue;
    const bool SamePlace = C->IsHorizontalStrip() ? Other->Position().X == Tab->Position().X
                                                  : Other->Position().Y == Tab->Position().Y;
    if (SamePlace) return true;
  }
  return false;
}

void TgwPCFlatButtonsPainter::DrawTab(Integer VisibleIndex) {
  TgwPCButtonedPainter::DrawTab(VisibleIndex);
  if (ContinuesRow(VisibleIndex)) DrawSeparatorAfter(VisibleIndex);
}

void TgwPCFlatButtonsPainter::DrawSeparatorAfter(Integer VisibleIndex) {
  const TgwPCViewInfo* C = &View();
  const TRect R = View().Tab(VisibleIndex)->FullRect();
  const Integer Gap = GetTabsInterval().First;
  // Along the row the tabs follow one another in x (horizontal strips, not
  // rotated) or in y.
  const bool AlongX = C->IsHorizontalStrip() != C->Rotate();
  const bool Reversed = C->IsReversedRun();
  const Integer TabStart = AlongX ? R.Left : R.Top, TabEnd = AlongX ? R.Right : R.Bottom;
  const Integer GapStart = Reversed ? TabStart - Gap : TabEnd;
  const Integer AcrossStart = AlongX ? R.Top : R.Left, AcrossEnd = AlongX ? R.Bottom : R.Right;
  const auto Along = [&](Integer From, Integer To, Integer AcrossFrom, Integer AcrossTo) {
    return AlongX ? TRect{From, AcrossFrom, To, AcrossTo} : TRect{AcrossFrom, From, AcrossTo, To};
  };
  const TRect GapRect = Along(GapStart, GapStart + Gap, AcrossStart, AcrossEnd);
  TgwCanvas* Canvas = this->Canvas();
  Canvas->FillSolidArea(GapRect, GetControlBackgroundColor());
  const Integer Line = GapStart + (Gap - 2) / 2;
  Canvas->FillSolidArea(Along(Line, Line + 1, AcrossStart + 1, AcrossEnd - 2), clBtnShadow);
  Canvas->FillSolidArea(Along(Line + 1, Line + 2, AcrossStart + 1, AcrossEnd - 2), clBtnHighlight);
  ExcludeDrawnRect(GapRect);
}

// ---- Unit ----

namespace {

// Recomputes the OneNote colours on every system-colour broadcast.
class TOneNoteColorsKeeper : public TObject {
public:
  TOneNoteColorsKeeper() : FNotifier(std::make_unique<TgwSystemPaletteChangedNotifier>(false)) {
    FNotifier->SetOnColorsChanged(TNotifyEvent(this, &TOneNoteColorsKeeper::ColorsChanged));
  }

private:
  void ColorsChanged(TObject*) { gwPCComputeOneNoteColors(); }
  std::unique_ptr<TgwSystemPaletteChangedNotifier> FNotifier;
};

std::unique_ptr<TOneNoteColorsKeeper> OneNoteColorsKeeper;

// The painters in the factory's order.
std::vector<TgwPCPainterClass> PainterClassesInOrder() {
  return {gwPCPainterClass<TgwPCTabsPainter>(),        gwPCPainterClass<TgwPCButtonsPainter>(),
          gwPCPainterClass<TgwPCFlatButtonsPainter>(), gwPCPainterClass<TgwPCExtraFlatPainter>(),
          gwPCPainterClass<TgwPCUltraFlatPainter>(),   gwPCPainterClass<TgwPCFlatPainter>(),
          gwPCPainterClass<TgwPCOffice11Painter>(),    gwPCPainterClass<TgwPCSlantedPainter>(),
          gwPCPainterClass<TgwPCOneNotePainter>()};
}

} // namespace

TUnit gwPCPaintersUnit() {
  return {"gwPCPainters",
          [] {
            gwPCComputeOneNoteColors();
            OneNoteColorsKeeper = std::make_unique<TOneNoteColorsKeeper>();
            for (TgwPCPainterClass Class : PainterClassesInOrder())
              TgwPCPaintersFactory::RegisterPainterClass(Class);
          },
          [] {
            const std::vector<TgwPCPainterClass> Classes = PainterClassesInOrder();
            for (auto It = Classes.rbegin(); It != Classes.rend(); ++It)
              TgwPCPaintersFactory::UnregisterPainterClass(*It);
            OneNoteColorsKeeper.reset();
          }};
}
