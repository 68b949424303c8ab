#include "core/gwLookAndFeelPainters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "core/gwPainterBitmaps.h"
#include "core/gwStyles.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/SystemInfo.h"

GW_DEFINE_CLASS(TgwCustomLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwStandardLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwFlatLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwUltraFlatLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwOffice11LookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwWinXPLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwExtendedStylePainters) {}
GW_DEFINE_CLASS(TgwRadioButtonImageList) {}

namespace {

// ---- Small drawing helpers ----

Integer Sides(TgwBorders Borders) {
  return Integer(Borders.Bits() & 15);
}

TRect Inflated(const TRect& R, Integer DX, Integer DY) {
  return {R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
}

TRect Shrunk(const TRect& R, Integer By) {
  return Inflated(R, -By, -By);
}

TRect ShrunkOnSides(const TRect& R, Integer By, Integer SideMask) {
  TRect Result = R;
  if (SideMask & gwsLeft) Result.Left += By;
  if (SideMask & gwsTop) Result.Top += By;
  if (SideMask & gwsRight) Result.Right -= By;
  if (SideMask & gwsBottom) Result.Bottom -= By;
  return Result;
}

TRect Offset(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

bool IsEmptyRect(const TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

void Frame(TgwCanvas* Canvas, const TRect& R, TColor Color, Integer SideMask = gwsAll) {
  Canvas->PaintFrameSides(R, Color, 1, SideMask);
}

void TwoTone(TgwCanvas* Canvas, const TRect& R, TColor LeftTop, TColor RightBottom,
             Integer SideMask = gwsAll) {
  Canvas->PaintTwoToneFrame(R, LeftTop, RightBottom, SideMask, 1);
}

void Pixel(TgwCanvas* Canvas, Integer X, Integer Y, TColor Color) {
  Canvas->FillArea({X, Y, X + 1, Y + 1}, Color);
}

void UsePen(TgwCanvas* Canvas, TColor Color) {
  Canvas->CurrentPen()->SetColor(Color);
}

void UsePenAndBrush(TgwCanvas* Canvas, TColor Color) {
  UsePen(Canvas, Color);
  Canvas->CurrentBrush()->SetStyle(bsSolid);
  Canvas->ChangeBrushColor(Color);
}

void Line(TgwCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->MovePenTo(X1, Y1);
  Canvas->DrawLineTo(X2, Y2);
}

void SolidTriangle(TgwCanvas* Canvas, const TPoint (&Points)[3], TColor Color) {
  UsePenAndBrush(Canvas, Color);
  Canvas->FillPolygon(Points);
}

// The rows of an arrow whose slanted sides step one pixel a row (every
// computed arrow): outlined by a plain pen and filled, the polygon covers
// exactly these rows. False for any other triangle and for a single point.
bool ArrowRows(const TPoint (&P)[3], TgwArrowPointing Pointing, TRect (&Rows)[64], Integer& Count) {
  const bool Vertical = Pointing == apUp || Pointing == apDown;
  // The apex, and the two ends of the side facing it.
  const Integer Apex = Pointing == apUp ? 0 : Pointing == apRight ? 1 : Pointing == apDown ? 2 : 0;
  const TPoint& A = P[Apex];
  const TPoint& B = P[(Apex + 1) % 3];
  const TPoint& C = P[(Apex + 2) % 3];
  const Integer Depth = Vertical ? std::abs(B.Y - A.Y) : std::abs(B.X - A.X);
  // A single point draws nothing as a polygon.
  if (Depth < 1 || Depth + 1 > 32) return false;
  if (Vertical ? B.Y != C.Y || std::abs(C.X - A.X) != Depth || std::abs(B.X - A.X) != Depth ||
                     (B.X - A.X) != -(C.X - A.X)
               : B.X != C.X || std::abs(C.Y - A.Y) != Depth || std::abs(B.Y - A.Y) != Depth ||
                     (B.Y - A.Y) != -(C.Y - A.Y))
    return false;
  Count = 0;
  if (Vertical) {
    const Integer Step = B.Y > A.Y ? 1 : -1;
    for (Integer I = 0; I <= Depth; ++I) {
      const Integer Y = A.Y + I * Step;
      Rows[Count++] = {A.X - I, Y, A.X + I + 1, Y + 1};
    }
  } else {
    // Rows across the apex's column: each one pixel shorter than the last
    // away from the apex's row.
    const Integer Base = B.X, Step = B.X > A.X ? 1 : -1;
    for (Integer Y = A.Y - Depth; Y <= A.Y + Depth; ++Y) {
      const Integer Tip = A.X + std::abs(Y - A.Y) * Step;
      Rows[Count++] = {std::min(Tip, Base), Y, std::max(Tip, Base) + 1, Y + 1};
    }
  }
  return true;
}

// An arrow with a plain one-pixel pen: its rows in one fill (a polygon
// builds a region for a few pixels); otherwise the polygon.
void SolidArrow(TgwCanvas* Canvas, const TPoint (&Points)[3], TgwArrowPointing Pointing,
                TColor Color) {
  const TPen* Pen = Canvas->CurrentPen();
  TRect Rows[64];
  Integer Count = 0;
  if (Pen->Width() > 1 || Pen->Style() != psSolid || Pen->Mode() != pmCopy ||
      !ArrowRows(Points, Pointing, Rows, Count)) {
    SolidTriangle(Canvas, Points, Color);
    return;
  }
  UsePenAndBrush(Canvas, Color);
  Canvas->FillAreas(std::span<const TRect>(Rows, std::size_t(Count)), Color);
}

// Half of Value rounded to the nearest integer, halves away from zero.
Integer HalfRounded(Integer Value) {
  return Value >= 0 ? (Value + 1) / 2 : -((-Value + 1) / 2);
}

TgwTextFlags AlignmentFlags(TAlignment Horz, TgwAlignmentVert Vert) {
  TgwTextFlags Flags = Horz == taRightJustify ? tfRight : Horz == taCenter ? tfHCentre : tfLeft;
  Flags |= Vert == vaBottom ? tfBottom : Vert == vaCenter ? tfVCentre : tfTop;
  return Flags;
}

void TakeFont(TgwCanvas* Canvas, TFont* Font, TColor TextColor) {
  if (Font) Canvas->AssignFont(Font);
  if (TextColor != clDefault && TextColor != clNone) Canvas->CurrentFont()->SetColor(TextColor);
}

void PaintTextWithFlags(TgwCanvas* Canvas, const TRect& TextBounds, TAlignment Horz,
                        TgwAlignmentVert Vert, bool MultiLine, bool ShowEndEllipsis,
                        const String& Text, TFont* Font, TColor TextColor) {
  if (Text.empty()) return;
  Canvas->CurrentBrush()->SetStyle(bsClear);
  TakeFont(Canvas, Font, TextColor);
  TgwTextFlags Flags = AlignmentFlags(Horz, Vert) | (MultiLine ? tfWordBreak : tfSingleLine);
  if (ShowEndEllipsis) Flags |= tfEndEllipsis;
  Canvas->PaintText(Text, TextBounds, Flags);
  Canvas->CurrentBrush()->SetStyle(bsSolid);
}

void FillFromViewParams(TgwCanvas* Canvas, const TRect& R, const TgwViewParams& Params) {
  if (IsEmptyRect(R)) return;
  const bool HasBitmap = Params.Bitmap && !Params.Bitmap->Empty();
  if (!HasBitmap) {
    if (Params.Color == clNone) return;
    Canvas->ChangeBrushColor(Params.Color);
  }
  Canvas->FillOrTileArea(R, HasBitmap ? Params.Bitmap : nullptr);
}

TgwArrowPointing FirstArrow(bool Horizontal) {
  return Horizontal ? apLeft : apUp;
}

TgwArrowPointing ArrowOfPart(bool Horizontal, TgwScrollBarHitPart Part) {
  if (Part == shpStartArrow) return FirstArrow(Horizontal);
  return Horizontal ? apRight : apDown;
}

bool IsArrowPart(TgwScrollBarHitPart Part) {
  return Part == shpStartArrow || Part == shpEndArrow;
}

bool IsPagePart(TgwScrollBarHitPart Part) {
  return Part == shpPageBefore || Part == shpPageAfter;
}

TgwLookAndFeelPainterClass StandardPainter() {
  return gwPainterClass<TgwStandardLookAndFeelPainter>();
}

TgwLookAndFeelPainterClass FlatPainter() {
  return gwPainterClass<TgwFlatLookAndFeelPainter>();
}

TgwLookAndFeelPainterClass UltraFlatPainter() {
  return gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
}

TgwLookAndFeelPainterClass WinXPPainter() {
  return gwPainterClass<TgwWinXPLookAndFeelPainter>();
}

// ---- Shared resources ----

TgwExtendedStylePainters* GRegistry = nullptr;
TgwRadioButtonImageList* GRadioImages = nullptr;
TCustomImageList* GIndicatorImages = nullptr;
TBitmap* GCheckerBitmaps[2] = {nullptr, nullptr};
TgwSystemPaletteChangedNotifier* GPaletteNotifier = nullptr;
TSize GCheckBoxExtent{13, 13};

} // namespace

// ---- Shared drawing routines ----

void gwComputeArrowPolygon(const TRect& Rect, TgwArrowPointing Pointing, bool Proportional,
                           TPoint (&Points)[3], Integer Size) {
  TRect R = Rect;
  if (Proportional) {
    const Integer D = (R.Right - R.Left) - (R.Bottom - R.Top);
    R = D <= 0 ? Inflated(R, 0, D / 2) : Inflated(R, -(D / 2), 0);
  }
  const bool Vertical = Pointing == apUp || Pointing == apDown;
  const Integer S =
      Size > 0 ? Size : ((Vertical ? R.Right - R.Left : R.Bottom - R.Top) - 1) / 4 + 1;
  const Integer W = Vertical ? 2 * S - 1 : S;
  const Integer H = Vertical ? S : 2 * S - 1;
  const Integer Left = (R.Left + R.Right - W) / 2;
  const Integer Top = HalfRounded(R.Top + R.Bottom - H);
  switch (Pointing) {
  case apUp:
    Points[0] = {(R.Left + R.Right - 1) / 2, Top};
    Points[1] = {Left, Top + H - 1};
    Points[2] = {Left + W - 1, Top + H - 1};
    break;
  case apDown:
    Points[0] = {Left, Top};
    Points[1] = {Left + W - 1, Top};
    Points[2] = {(R.Left + R.Right - 1) / 2, Top + H - 1};
    break;
  case apLeft:
    Points[0] = {Left, (R.Top + R.Bottom) / 2};
    Points[1] = {Left + W - 1, Top};
    Points[2] = {Left + W - 1, Top + H - 1};
    break;
  case apRight:
    Points[0] = {Left, Top};
    Points[1] = {Left + W - 1, (R.Top + R.Bottom) / 2};
    Points[2] = {Left, Top + H - 1};
    break;
  }
}

void gwPaintExpandCross(TgwCanvas* Canvas, const TRect& Rect, bool Expanded, TColor Color) {
  const Integer CX = gwMidpointOf(Rect.Left, Rect.Right);
  const Integer CY = gwMidpointOf(Rect.Top, Rect.Bottom);
  const Integer Half = (Rect.Right - Rect.Left - 4) / 2;
  Canvas->FillArea({CX - Half, CY, CX + Half + 1, CY + 1}, Color);
  if (!Expanded) Canvas->FillArea({CX, CY - Half, CX + 1, CY + Half + 1}, Color);
}

void gwPaintSortTriangle(TgwCanvas* Canvas, const TRect& Rect, const TPoint& Size, bool Ascending,
                         TColor LightColor, TColor DarkColor) {
  const Integer W = Size.X;
  const Integer H = Size.Y;
  const Integer S = Ascending ? 1 : -1;
  const bool Even = W % 2 == 0;
  const Integer X0 = (Rect.Left + Rect.Right) / 2 - (Even ? 1 : 0);
  const Integer Half = W / 2;
  const Integer HalfL = Half - (Even ? 1 : 0);
  const Integer Y0 =
      Ascending ? (Rect.Top + Rect.Bottom - H) / 2 : (Rect.Top + Rect.Bottom + H) / 2 - 1;
  UsePen(Canvas, LightColor);
  Canvas->MovePenTo(X0 + Half, Y0 + (H - 2) * S);
  Canvas->DrawLineTo(X0 + Half - HalfL, Y0);
  Canvas->DrawLineTo(X0 + Half, Y0 + (H - 1) * S);
  if (!Ascending) UsePen(Canvas, DarkColor);
  Canvas->DrawLineTo(X0 - HalfL, Y0 + (H - 1) * S);
  if (Ascending) UsePen(Canvas, DarkColor);
  Canvas->DrawLineTo(X0, Y0);
  Canvas->DrawLineTo(X0 - HalfL, Y0 + (H - W % 2) * S);
}

namespace {

void PaintCheckMarkLines(TgwCanvas* Canvas, const TRect& R, TColor Color) {
  const Integer W = R.Right - R.Left - 2;
  const Integer H = R.Bottom - R.Top - 4;
  const Integer CX = (R.Left + R.Right) / 2 - 1;
  UsePen(Canvas, Color);
  for (Integer K = 0; K < 3; ++K) {
    const Integer Y = (R.Top + R.Bottom + H) / 2 - 2 + K;
    const TPoint Points[3] = {{CX + 1 - W / 2, Y - H / 2}, {CX, Y}, {CX + W / 2 + 2, Y - H}};
    Canvas->DrawPolyline(Points);
  }
}

void PaintDoubleChevron(TgwCanvas* Canvas, const TRect& R, bool Expanded, TColor Color) {
  const Integer X0 = (R.Left + R.Right - 7) / 2;
  const Integer First = (R.Top + R.Bottom) / 2 - 4 + (Expanded ? 3 : 0);
  const Integer Depth = Expanded ? -3 : 3;
  UsePen(Canvas, Color);
  for (Integer Row : {First, First + 1, First + 4, First + 5}) {
    const TPoint Points[3] = {{X0, Row}, {X0 + 3, Row + Depth}, {X0 + 6, Row}};
    Canvas->DrawPolyline(Points);
  }
}

void PaintArrowPair(TgwCanvas* Canvas, const TRect& Rect, Integer FrameWidth, Integer Arrows,
                    Integer ArrowInset, TColor Color) {
  TRect R = Rect;
  R.Top += FrameWidth;
  R = Inflated(R, 0, -1);
  Integer D = (R.Bottom - R.Top) / 2;
  if (D % 2 == 0) ++D;
  const Integer Y0 = (R.Top + R.Bottom - D) / 2 - 1;
  if (Arrows == 1 || Arrows == 3) {
    const Integer X = R.Left + (ArrowInset - 1);
    const TPoint Points[3] = {{X, Y0}, {X, Y0 + D + 1}, {X - (D / 2 + 1), Y0 + D / 2 + 1}};
    SolidTriangle(Canvas, Points, Color);
  }
  if (Arrows == 2 || Arrows == 3) {
    const Integer X = R.Right - (ArrowInset - 1);
    const TPoint Points[3] = {{X, Y0}, {X, Y0 + D + 1}, {X + D / 2 + 1, Y0 + D / 2 + 1}};
    SolidTriangle(Canvas, Points, Color);
  }
}

TPoint ClockPoint(const TPoint& Centre, Extended Angle, Extended RX, Extended RY) {
  return {Centre.X + Integer(std::lround(RX * std::cos(Angle))),
          Centre.Y + Integer(std::lround(RY * std::sin(Angle)))};
}

void PaintClockHand(TgwCanvas* Canvas, const TPoint& Centre, Extended Angle, Extended RX,
                    Extended RY, Extended Tip, Extended Tail, Extended Side) {
  constexpr Extended Quarter = std::numbers::pi / 2;
  const TPoint Points[4] = {ClockPoint(Centre, Angle, Tip * RX, Tip * RY),
                            ClockPoint(Centre, Angle + Quarter, Side, Side),
                            ClockPoint(Centre, Angle + 2 * Quarter, Tail * RX, Tail * RY),
                            ClockPoint(Centre, Angle + 3 * Quarter, Side, Side)};
  UsePenAndBrush(Canvas, clTeal);
  Canvas->FillPolygon(Points);
}

} // namespace

// ---- The base painter ----

void TgwCustomLookAndFeelPainter::PaintBackdrop(TgwCanvas* Canvas, const TRect& Rect,
                                                bool Transparent, TColor BackgroundColor,
                                                TBitmap* BackgroundBitmap) const {
  if (!Transparent)
    Canvas->FillArea(Rect, BackgroundColor);
  else if (BackgroundBitmap && !BackgroundBitmap->Empty())
    Canvas->FillOrTileArea(Rect, BackgroundBitmap);
}

void TgwCustomLookAndFeelPainter::PaintDropDownTriangle(TgwCanvas* Canvas, const TRect& Rect,
                                                        TColor Color) const {
  Integer W = (Rect.Right - Rect.Left) / 2;
  if (W % 2 == 0) ++W;
  const Integer H = W / 2 + 1;
  const Integer Left = (Rect.Left + Rect.Right - W) / 2;
  const Integer Top = HalfRounded(Rect.Top + Rect.Bottom - H);
  const TPoint Points[3] = {{Left, Top}, {Left + W - 1, Top}, {Left + W / 2, Top + H - 1}};
  SolidTriangle(Canvas, Points, Color);
}

void TgwCustomLookAndFeelPainter::PaintTextArea(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwButtonState,
    TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis,
    const String& Text, TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground, bool) const {
  if (!OnPaintBackground || !OnPaintBackground(Canvas, Bounds))
    Canvas->FillArea(Bounds, BackgroundColor);
  PaintTextWithFlags(Canvas, TextBounds, AlignmentHorz, AlignmentVert, MultiLine, ShowEndEllipsis,
                     Text, Font, TextColor);
}

void TgwCustomLookAndFeelPainter::PaintComposedPartSecond(TgwCanvas*, const TRect&) const {}
void TgwCustomLookAndFeelPainter::PaintComposedPartFirst(TgwCanvas*, const TRect&) const {}

TRect TgwCustomLookAndFeelPainter::FooterCellContentBounds(const TRect& Rect) const {
  return Shrunk(Rect, FooterCellFrameWidth());
}

TRect TgwCustomLookAndFeelPainter::FooterCellTextBounds(const TRect& Rect) const {
  return Shrunk(FooterCellContentBounds(Rect), 2);
}

Integer TgwCustomLookAndFeelPainter::StyleNumber() const {
  return 1;
}

// Colours.
TColor TgwCustomLookAndFeelPainter::ContentColor() const {
  return clWindow;
}
TColor TgwCustomLookAndFeelPainter::ContentEvenColor() const {
  return ContentColor();
}
TColor TgwCustomLookAndFeelPainter::ContentOddColor() const {
  return ContentColor();
}
TColor TgwCustomLookAndFeelPainter::ContentTextColor() const {
  return clWindowText;
}
TColor TgwCustomLookAndFeelPainter::FilterBoxColor() const {
  return clBtnShadow;
}
TColor TgwCustomLookAndFeelPainter::FilterBoxTextColor() const {
  return clBtnHighlight;
}
TColor TgwCustomLookAndFeelPainter::DetailFrameColor() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::FooterColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::FooterTextColor() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::GridLineColor() const {
  return clBtnShadow;
}
TColor TgwCustomLookAndFeelPainter::GroupByBoxColor() const {
  return clBtnShadow;
}
TColor TgwCustomLookAndFeelPainter::GroupByBoxTextColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::GroupRowColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::GroupRowTextColor() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::ShadowToneD() const {
  return clBtnShadow;
}
TColor TgwCustomLookAndFeelPainter::FaceToneD() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::HeaderColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::HeaderTextColor() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::AccentToneA() const {
  return clBlue;
}
TColor TgwCustomLookAndFeelPainter::InactiveColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::InactiveTextColor() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::PreviewTextColor() const {
  return clBlue;
}
TColor TgwCustomLookAndFeelPainter::RowSeparatorColor() const {
  return GridLineColor();
}
TColor TgwCustomLookAndFeelPainter::SizeGripFaceColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::HeaderColorVariant() const {
  return HeaderColor();
}
TColor TgwCustomLookAndFeelPainter::AccentColorUnset() const {
  return clDefault;
}
TColor TgwCustomLookAndFeelPainter::BlackToneA() const {
  return clBlack;
}
TColor TgwCustomLookAndFeelPainter::BlackToneB() const {
  return BlackToneA();
}
TColor TgwCustomLookAndFeelPainter::CalendarFaceColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::CalendarSelectionColor() const {
  return clHighlight;
}
TColor TgwCustomLookAndFeelPainter::CalendarSelectionTextColor() const {
  return clHighlightText;
}
TColor TgwCustomLookAndFeelPainter::WindowToneA() const {
  return clWindow;
}
TColor TgwCustomLookAndFeelPainter::WindowTextToneA() const {
  return clWindowText;
}
TColor TgwCustomLookAndFeelPainter::FrameLineColor() const {
  return 0x9D9DA1;
}
TColor TgwCustomLookAndFeelPainter::FaceToneF() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::FaceToneG() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::PaleContentColor() const {
  return 0xD5FFFF;
}
TColor TgwCustomLookAndFeelPainter::WindowTextToneB() const {
  return clWindowText;
}
TColor TgwCustomLookAndFeelPainter::SelectionColor() const {
  return clHighlight;
}
TColor TgwCustomLookAndFeelPainter::SelectionTextColor() const {
  return clHighlightText;
}
TColor TgwCustomLookAndFeelPainter::FaceToneH() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::TabColor() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::TabTextColor() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::TabColorVariant() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::WhiteToneA() const {
  return clWhite;
}
TColor TgwCustomLookAndFeelPainter::BlackToneC() const {
  return clBlack;
}
TColor TgwCustomLookAndFeelPainter::FaceToneK() const {
  return clBtnFace;
}
TColor TgwCustomLookAndFeelPainter::TextToneF() const {
  return clBtnText;
}
TColor TgwCustomLookAndFeelPainter::WhiteToneB() const {
  return clWhite;
}
TColor TgwCustomLookAndFeelPainter::BlackToneD() const {
  return 0;
}
TColor TgwCustomLookAndFeelPainter::BlackToneE() const {
  return 0;
}
TColor TgwCustomLookAndFeelPainter::BlackToneF() const {
  return 0;
}
TColor TgwCustomLookAndFeelPainter::LightGreyTone() const {
  return 0xCFCFCF;
}
TColor TgwCustomLookAndFeelPainter::WhiteToneC() const {
  return clWhite;
}
TColor TgwCustomLookAndFeelPainter::ShadowToneF() const {
  return clBtnShadow;
}
TColor TgwCustomLookAndFeelPainter::PaleBlueTone() const {
  return 0xF0CAA6;
}
TColor TgwCustomLookAndFeelPainter::NavyTone() const {
  return clNavy;
}
TColor TgwCustomLookAndFeelPainter::ShadowToneG() const {
  return clBtnShadow;
}
TColor TgwCustomLookAndFeelPainter::ShadowToneH() const {
  return clBtnShadow;
}

// Arrows.
void TgwCustomLookAndFeelPainter::PaintArrowGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwArrowPointing Pointing, TColor Color) const {
  TPoint Points[3];
  gwComputeArrowPolygon(Rect, Pointing, true, Points);
  SolidTriangle(Canvas, Points, Color);
}

void TgwCustomLookAndFeelPainter::PaintArrowButton(TgwCanvas* Canvas, const TRect& Rect,
                                                   TgwButtonState State, TgwArrowPointing Pointing,
                                                   bool WithFrame) const {
  if (WithFrame)
    PaintArrowButtonFrame(Canvas, Rect, State);
  else
    Canvas->FillArea(Rect, ButtonFaceColor(State));
  TPoint Points[3];
  gwComputeArrowPolygon(Rect, Pointing, false, Points);
  SolidTriangle(Canvas, Points, ButtonGlyphColor(State, clDefault));
}

void TgwCustomLookAndFeelPainter::PaintArrowButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                        TgwButtonState State) const {
  Canvas->FillArea(Rect, ButtonFaceColor(State));
  PaintButtonFrame(Canvas, Rect, State);
}

void TgwCustomLookAndFeelPainter::PaintStateArrow(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwButtonState State,
                                                  TgwArrowPointing Pointing) const {
  TRect R = Rect;
  if (State == gwbsPressed) R = Offset(R, ButtonPressedShift(), ButtonPressedShift());
  TPoint Points[3];
  if (State == gwbsDisabled) {
    gwComputeArrowPolygon(Offset(R, 1, 1), Pointing, false, Points);
    SolidArrow(Canvas, Points, Pointing, clBtnHighlight);
    gwComputeArrowPolygon(R, Pointing, false, Points);
    SolidArrow(Canvas, Points, Pointing, clBtnShadow);
  } else {
    gwComputeArrowPolygon(R, Pointing, false, Points);
    SolidArrow(Canvas, Points, Pointing, ButtonGlyphColor(State));
  }
}

// Control frame.
Integer TgwCustomLookAndFeelPainter::FrameWidth() const {
  return 0;
}
void TgwCustomLookAndFeelPainter::PaintFrame(TgwCanvas*, const TRect&) const {}

// Buttons.
TRect TgwCustomLookAndFeelPainter::AdjustGroupedButtonRect(const TRect& Rect, Integer,
                                                           Integer) const {
  return Rect;
}

Integer TgwCustomLookAndFeelPainter::ButtonFrameWidth(TgwButtonState) const {
  return 0;
}

TColor TgwCustomLookAndFeelPainter::ButtonFaceColor(TgwButtonState) const {
  return clBtnFace;
}

TRect TgwCustomLookAndFeelPainter::ButtonFocusBounds(TgwCanvas*, const TRect& Rect) const {
  const TRect Result = Shrunk(Rect, 4);
  return IsEmptyRect(Result) ? Rect : Result;
}

TRect TgwCustomLookAndFeelPainter::GroupedButtonFrameWidths(Integer, Integer) const {
  const Integer W = ButtonFrameWidth(gwbsNormal);
  return {W, W, W, W};
}

Integer TgwCustomLookAndFeelPainter::ButtonCaptionMargin() const {
  return 0;
}
Integer TgwCustomLookAndFeelPainter::ButtonPressedShift() const {
  return 0;
}

TColor TgwCustomLookAndFeelPainter::ButtonGlyphColor(TgwButtonState State, TColor Color) const {
  if (State == gwbsDisabled) return clBtnShadow;
  return Color == clDefault ? clBtnText : Color;
}

TgwButtonState TgwCustomLookAndFeelPainter::ButtonGlyphState(TgwButtonState State) const {
  return State;
}

void TgwCustomLookAndFeelPainter::PaintPushButton(TgwCanvas* Canvas, const TRect& Rect,
                                                  const String& Caption, TgwButtonState State,
                                                  bool WithFrame, TColor FaceColor,
                                                  TColor TextColor, bool WordWrap) const {
  TRect R = Rect;
  if (WithFrame) {
    PaintButtonFrame(Canvas, R, State);
    R = Shrunk(R, ButtonFrameWidth(State));
  }
  Canvas->FillArea(R, FaceColor == clDefault ? ButtonFaceColor(State) : FaceColor);
  if (TextColor == clDefault) TextColor = ButtonGlyphColor(State, clDefault);
  Canvas->CurrentBrush()->SetStyle(bsClear);
  if ((R.Bottom - R.Top) % 2 != 0) --R.Bottom;
  if (R.Bottom - R.Top < 18) --R.Top;
  if (State == gwbsPressed) R = Offset(R, ButtonPressedShift(), ButtonPressedShift());
  if (!Caption.empty()) {
    Canvas->CurrentFont()->SetColor(TextColor);
    Canvas->PaintText(
        Caption, R, tfHCentre | tfVCentre | tfShowPrefix | (WordWrap ? tfWordBreak : tfSingleLine),
        State != gwbsDisabled);
  }
  Canvas->CurrentBrush()->SetStyle(bsSolid);
}

void TgwCustomLookAndFeelPainter::PaintPlainButton(TgwCanvas* Canvas, const TRect& Rect,
                                                   TgwButtonState State, Integer, Integer,
                                                   TColor) const {
  PaintPushButton(Canvas, Rect, String(), State);
}

void TgwCustomLookAndFeelPainter::PaintButtonFrame(TgwCanvas*, const TRect&, TgwButtonState) const {
}
void TgwCustomLookAndFeelPainter::PaintButtonOutline(TgwCanvas*, const TRect&, bool, bool) const {}

// Expand buttons.
void TgwCustomLookAndFeelPainter::PaintExpandToggle(TgwCanvas*, const TRect&, bool, TColor) const {}
bool TgwCustomLookAndFeelPainter::IsExpandTogglePaintedFirst() const {
  return true;
}

void TgwCustomLookAndFeelPainter::PaintGroupExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                         bool Expanded,
                                                         TgwButtonState State) const {
  PaintPushButton(Canvas, Rect, String(), State);
  PaintDoubleChevron(Canvas, Rect, Expanded, ButtonGlyphColor(State, clDefault));
}

void TgwCustomLookAndFeelPainter::PaintSmallExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                         bool Expanded, TColor FrameColor,
                                                         TColor FaceColor) const {
  Frame(Canvas, Rect, FrameColor);
  if (FaceColor != clDefault) Canvas->FillArea(Shrunk(Rect, 1), FaceColor);
  gwPaintExpandCross(Canvas, Rect, Expanded, clBtnText);
}

Integer TgwCustomLookAndFeelPainter::ExpandToggleSize() const {
  return 0;
}
Integer TgwCustomLookAndFeelPainter::GroupExpandToggleSize() const {
  return 15;
}
bool TgwCustomLookAndFeelPainter::HasHotButtons() const {
  return false;
}

bool TgwCustomLookAndFeelPainter::HitsGroupExpandToggle(const TRect& Rect,
                                                        const TPoint& Point) const {
  return gwRectHoldsPoint(Rect, Point);
}

Integer TgwCustomLookAndFeelPainter::SmallExpandToggleSize() const {
  return 9;
}

// Check boxes and radio buttons.
Integer TgwCustomLookAndFeelPainter::CheckFrameWidth() const {
  return 2;
}

TColor TgwCustomLookAndFeelPainter::CheckFaceColor(TgwButtonState State) const {
  return State == gwbsPressed || State == gwbsDisabled ? clBtnFace : clWindow;
}

TSize TgwCustomLookAndFeelPainter::CheckBoxExtent() const {
  return GCheckBoxExtent;
}

void TgwCustomLookAndFeelPainter::PaintCheckMark(TgwCanvas* Canvas, const TRect& Rect,
                                                 TgwButtonState State, bool Checked,
                                                 TColor Color) const {
  if (Canvas->CurrentBrush()->Style() == bsSolid) Canvas->FillArea(Rect, CheckFaceColor(State));
  if (Checked) PaintCheckMarkLines(Canvas, Rect, Color);
}

void TgwCustomLookAndFeelPainter::PaintCheckFrame(TgwCanvas*, const TRect&, TgwButtonState) const {}

void TgwCustomLookAndFeelPainter::PaintCheckBox(TgwCanvas* Canvas, const TRect& Rect,
                                                TgwButtonState State, bool Checked) const {
  PaintCheckFrame(Canvas, Rect, State);
  PaintCheckMark(Canvas, Shrunk(Rect, CheckFrameWidth()), State, Checked,
                 State == gwbsDisabled ? clGrayText : clBtnText);
}

void TgwCustomLookAndFeelPainter::PaintRadioButton(TgwCanvas* Canvas, Integer X, Integer Y,
                                                   TgwButtonState State, bool Checked, bool Focused,
                                                   TColor BackgroundColor, bool IsDesigning) const {
  gwRadioButtonImages()->Draw(Canvas, X, Y, gwStyleNumberToKind(StyleNumber()), State, Checked,
                              Focused, IsDesigning, BackgroundColor);
}

TSize TgwCustomLookAndFeelPainter::RadioButtonExtent() const {
  return gwRadioButtonImages()->Size();
}

// Headers.
void TgwCustomLookAndFeelPainter::PaintHeader(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground, bool, bool) const {
  PaintHeaderFrame(Canvas, Bounds, Neighbors, Borders);
  PaintTextArea(Canvas, HeaderContentBounds(Bounds, Borders), TextBounds, State, AlignmentHorz,
                AlignmentVert, MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor,
                OnPaintBackground, false);
}

void TgwCustomLookAndFeelPainter::PaintHeaderCompact(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  PaintHeader(Canvas, Bounds, TextBounds, Neighbors, Borders, State, AlignmentHorz, AlignmentVert,
              MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor, OnPaintBackground,
              false, false);
}

void TgwCustomLookAndFeelPainter::PaintHeaderFrame(TgwCanvas*, const TRect&, TgwBorders,
                                                   TgwBorders) const {}

void TgwCustomLookAndFeelPainter::PaintHeaderPressedOverlay(TgwCanvas* Canvas,
                                                            const TRect& Rect) const {
  Canvas->InvertArea(Rect);
}

void TgwCustomLookAndFeelPainter::PaintHeaderSection(
    TgwCanvas* Canvas, const TRect& Rect, const TRect& TextRect, TgwBorders, TgwBorders Borders,
    TgwButtonState State, TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine,
    bool ShowEndEllipsis, const String& Text, TFont* Font, TColor TextColor,
    TColor BackgroundColor) const {
  PaintHeaderSectionFrame(Canvas, Rect, Borders, State);
  PaintHeaderSectionContent(Canvas, HeaderSectionContentBounds(Rect, State), BackgroundColor,
                            TextRect, AlignmentHorz, AlignmentVert, MultiLine, ShowEndEllipsis,
                            Text, Font, TextColor, State);
}

void TgwCustomLookAndFeelPainter::PaintHeaderSectionFrame(TgwCanvas*, const TRect&, TgwBorders,
                                                          TgwButtonState) const {}

void TgwCustomLookAndFeelPainter::PaintHeaderSectionContent(
    TgwCanvas* Canvas, const TRect& Rect, TColor BackgroundColor, const TRect& TextRect,
    TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis,
    const String& Text, TFont* Font, TColor TextColor, TgwButtonState State) const {
  Canvas->FillArea(Rect, BackgroundColor);
  TRect Caption = HeaderSectionCaptionBounds(TextRect, State);
  if (State == gwbsPressed) Caption = Offset(Caption, 1, 1);
  PaintHeaderSectionCaption(Canvas, Caption, State, AlignmentHorz, AlignmentVert, MultiLine,
                            ShowEndEllipsis, Text, Font, TextColor);
}

void TgwCustomLookAndFeelPainter::PaintHeaderSectionCaption(
    TgwCanvas* Canvas, const TRect& TextBounds, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor) const {
  if (State == gwbsDisabled) {
    PaintTextWithFlags(Canvas, Offset(TextBounds, 1, 1), AlignmentHorz, AlignmentVert, MultiLine,
                       ShowEndEllipsis, Text, Font, clBtnHighlight);
    TextColor = clBtnShadow;
  }
  PaintTextWithFlags(Canvas, TextBounds, AlignmentHorz, AlignmentVert, MultiLine, ShowEndEllipsis,
                     Text, Font, TextColor);
  Canvas->CurrentBrush()->SetStyle(bsClear);
}

void TgwCustomLookAndFeelPainter::PaintFramedStrip(TgwCanvas* Canvas, const TRect& Rect,
                                                   Integer EdgeWidth, TColor MiddleColor,
                                                   const TgwViewParams& ViewParams) const {
  FillFromViewParams(Canvas, {Rect.Left, Rect.Top, Rect.Left + EdgeWidth, Rect.Bottom}, ViewParams);
  FillFromViewParams(Canvas, {Rect.Right - EdgeWidth, Rect.Top, Rect.Right, Rect.Bottom},
                     ViewParams);
  Canvas->FillArea({Rect.Left + EdgeWidth, Rect.Top, Rect.Right - EdgeWidth, Rect.Bottom},
                   MiddleColor);
}

void TgwCustomLookAndFeelPainter::PaintSortGlyph(TgwCanvas*, const TRect&, bool) const {}

TgwBorders TgwCustomLookAndFeelPainter::HeaderBordersForNeighbors(TgwBorders) const {
  return gwAllBorders;
}

Integer TgwCustomLookAndFeelPainter::HeaderFrameWidth() const {
  return 0;
}

TRect TgwCustomLookAndFeelPainter::HeaderOuterBounds(const TRect& Rect, TgwBorders Neighbors,
                                                     TgwBorders Borders) const {
  const Integer Grow = Sides(Borders) & ~Sides(HeaderBordersForNeighbors(Neighbors));
  return ShrunkOnSides(Rect, -HeaderFrameWidth(), Grow);
}

TRect TgwCustomLookAndFeelPainter::HeaderContentBounds(const TRect& Rect,
                                                       TgwBorders Borders) const {
  return ShrunkOnSides(Rect, HeaderFrameWidth(), Sides(Borders));
}

bool TgwCustomLookAndFeelPainter::AreHeaderItemsPaintedFirst() const {
  return true;
}

Integer TgwCustomLookAndFeelPainter::HeaderHeightForText(Integer TextHeight) const {
  return 2 * HeaderFrameWidth() + TextHeight + 4;
}

Integer TgwCustomLookAndFeelPainter::HeaderSectionFrameWidth(TgwButtonState) const {
  return 1;
}

TRect TgwCustomLookAndFeelPainter::HeaderSectionCaptionBounds(const TRect& TextRect,
                                                              TgwButtonState) const {
  return TextRect;
}

TRect TgwCustomLookAndFeelPainter::HeaderSectionContentBounds(const TRect& Rect,
                                                              TgwButtonState State) const {
  return Shrunk(Rect, HeaderSectionFrameWidth(State));
}

Integer TgwCustomLookAndFeelPainter::HeaderWidthForText(TgwCanvas* Canvas, TgwBorders Borders,
                                                        const String& Text, TFont* Font) const {
  if (Font) Canvas->AssignFont(Font);
  Integer Result = Canvas->MeasureTextWidth(Text) + 4;
  if (Borders.Contains(bLeft)) Result += HeaderFrameWidth();
  if (Borders.Contains(bRight)) Result -= HeaderFrameWidth();
  return Result;
}

bool TgwCustomLookAndFeelPainter::HasHotHeaders() const {
  return false;
}

TPoint TgwCustomLookAndFeelPainter::SortGlyphArea() const {
  return {16, SortGlyphSize().Y};
}

TPoint TgwCustomLookAndFeelPainter::SortGlyphSize() const {
  return {0, 0};
}

void TgwCustomLookAndFeelPainter::PaintGroupByBoxBackdrop(TgwCanvas* Canvas, const TRect& Rect,
                                                          bool Transparent, TColor BackgroundColor,
                                                          TBitmap* BackgroundBitmap) const {
  PaintBackdrop(Canvas, Rect, Transparent, BackgroundColor, BackgroundBitmap);
}

// Footer.
TgwBorders TgwCustomLookAndFeelPainter::FooterBorderSides() const {
  return gwAllBorders;
}
Integer TgwCustomLookAndFeelPainter::FooterFrameWidth() const {
  return 0;
}
Integer TgwCustomLookAndFeelPainter::FooterCellFrameWidth() const {
  return 0;
}
Integer TgwCustomLookAndFeelPainter::FooterCellSpacing() const {
  return 0;
}
bool TgwCustomLookAndFeelPainter::AreFooterCellsPaintedFirst() const {
  return true;
}
TColor TgwCustomLookAndFeelPainter::FooterSeparatorColor() const {
  return clBtnShadow;
}
Integer TgwCustomLookAndFeelPainter::FooterSeparatorWidth() const {
  return 1;
}

void TgwCustomLookAndFeelPainter::PaintFooterCell(
    TgwCanvas* Canvas, const TRect& Rect, TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert,
    bool MultiLine, const String& Text, TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  PaintFooterCellFrame(Canvas, Rect);
  PaintTextArea(Canvas, FooterCellContentBounds(Rect), FooterCellTextBounds(Rect), gwbsNormal,
                AlignmentHorz, AlignmentVert, MultiLine, false, Text, Font, TextColor,
                BackgroundColor, OnPaintBackground, true);
}

void TgwCustomLookAndFeelPainter::PaintFooterFrame(TgwCanvas*, const TRect&) const {}
void TgwCustomLookAndFeelPainter::PaintFooterCellFrame(TgwCanvas*, const TRect&) const {}

void TgwCustomLookAndFeelPainter::PaintFooterBackdrop(TgwCanvas* Canvas, const TRect& Rect,
                                                      const TgwViewParams& ViewParams) const {
  FillFromViewParams(Canvas, Rect, ViewParams);
}

void TgwCustomLookAndFeelPainter::PaintFooterSeparator(TgwCanvas* Canvas, const TRect& Rect) const {
  Canvas->FillArea(Rect, FooterSeparatorColor());
}

// Filter box.
void TgwCustomLookAndFeelPainter::PaintFilterEnableBox(TgwCanvas* Canvas, const TRect& Rect,
                                                       TgwButtonState State, bool Checked) const {
  PaintCheckBox(Canvas, Rect, State, Checked);
}

void TgwCustomLookAndFeelPainter::PaintFilterCloseButton(TgwCanvas* Canvas, const TRect& Rect,
                                                         TgwButtonState State) const {
  PaintButtonFrame(Canvas, Rect, State);
  const TRect R = Shrunk(Rect, ButtonFrameWidth(gwbsNormal));
  Canvas->FillArea(R, ButtonFaceColor(State));
  Integer A = FilterCloseButtonExtent().X / 2;
  if (A % 2 == 0) --A;
  const Integer Shift = ButtonGlyphState(State) == gwbsPressed ? 1 : 0;
  UsePen(Canvas, ButtonGlyphColor(State, clDefault));
  for (Integer K = 0; K < 2; ++K) {
    const Integer X = (R.Left + R.Right - A) / 2 + K + Shift;
    const Integer Y = (R.Top + R.Bottom - A) / 2 + Shift;
    Line(Canvas, X, Y, X + A, Y + A);
    Line(Canvas, X, Y + A - 1, X + A, Y - 1);
  }
}

void TgwCustomLookAndFeelPainter::PaintFilterDropButton(TgwCanvas*, const TRect&, TgwButtonState,
                                                        bool) const {}

void TgwCustomLookAndFeelPainter::PaintFilterBackdrop(TgwCanvas* Canvas, const TRect& Rect,
                                                      bool Transparent, TColor BackgroundColor,
                                                      TBitmap* BackgroundBitmap) const {
  PaintBackdrop(Canvas, Rect, Transparent, BackgroundColor, BackgroundBitmap);
}

TPoint TgwCustomLookAndFeelPainter::FilterEnableBoxExtent() const {
  return {13, 13};
}
TPoint TgwCustomLookAndFeelPainter::FilterCloseButtonExtent() const {
  return {16, 14};
}
TPoint TgwCustomLookAndFeelPainter::FilterDropButtonExtent() const {
  return {15, 0};
}

// Windows and tabs.
void TgwCustomLookAndFeelPainter::PaintWindowFace(TgwCanvas* Canvas, const TRect& Rect) const {
  Canvas->FillArea(Rect, clBtnFace);
}

Integer TgwCustomLookAndFeelPainter::PopupFrameKind() const {
  return 1;
}
void TgwCustomLookAndFeelPainter::PaintTab(TgwCanvas*, const TRect&, TgwBorders, const String&,
                                           TgwButtonState, bool, TFont*, TColor, TColor,
                                           bool) const {}
void TgwCustomLookAndFeelPainter::PaintTabFrame(TgwCanvas*, const TRect&, TgwBorder, TgwBorders,
                                                bool) const {}
void TgwCustomLookAndFeelPainter::PaintTabStripBase(TgwCanvas*, const TRect&, TgwBorders,
                                                    bool) const {}
bool TgwCustomLookAndFeelPainter::CanPaintTab(bool) const {
  return false;
}
bool TgwCustomLookAndFeelPainter::HasHotTabs(bool) const {
  return false;
}
Integer TgwCustomLookAndFeelPainter::TabFrameWidth(bool) const {
  return 0;
}

// Indicator.
void TgwCustomLookAndFeelPainter::PaintCustomizeGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                      TColor Color) const {
  const Integer Top = (Rect.Top + Rect.Bottom - 9) / 2;
  for (Integer Row = 0; Row < 5; ++Row) {
    const Integer Y = Top + 2 * Row;
    Canvas->FillArea({Rect.Left + 5, Y, Rect.Right - 3, Y + 1}, Color);
    if (Row % 2 == 0) Pixel(Canvas, Rect.Left + 3, Y, Color);
  }
}

void TgwCustomLookAndFeelPainter::PaintIndicatorGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwIndicatorGlyph Glyph) const {
  TCustomImageList* Images = gwIndicatorImages();
  if (Glyph == igNone || !Images) return;
  const Integer X = (Rect.Left + Rect.Right - Images->Width()) / 2;
  const Integer Y = (Rect.Top + Rect.Bottom - Images->Height()) / 2;
  Images->Draw(Canvas->PlatformCanvas(), X, Y, Integer(Glyph) - 1);
}

void TgwCustomLookAndFeelPainter::PaintIndicatorCell(
    TgwCanvas* Canvas, const TRect& Rect, TgwIndicatorGlyph Glyph, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  PaintHeader(Canvas, Rect, Rect, {}, HeaderBordersForNeighbors({bTop, bBottom}), gwbsNormal,
              taLeftJustify, vaCenter, false, false, String(), nullptr, clDefault, BackgroundColor,
              OnPaintBackground);
  PaintIndicatorGlyph(Canvas, Rect, Glyph);
}

void TgwCustomLookAndFeelPainter::PaintIndicatorCellCompact(
    TgwCanvas* Canvas, const TRect& Rect, TgwIndicatorGlyph Glyph, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  PaintHeaderCompact(Canvas, Rect, Rect, {}, gwAllBorders, gwbsNormal, taLeftJustify, vaCenter,
                     false, false, String(), nullptr, clDefault, BackgroundColor,
                     OnPaintBackground);
  PaintIndicatorGlyph(Canvas, Rect, Glyph);
}

bool TgwCustomLookAndFeelPainter::AreIndicatorItemsPaintedFirst() const {
  return true;
}

// Scroll bars.
Integer TgwCustomLookAndFeelPainter::ThumbMinimumSize(bool) const {
  return 8;
}
void TgwCustomLookAndFeelPainter::PaintScrollBarElement(TgwCanvas*, bool, const TRect&,
                                                        TgwScrollBarHitPart, TgwButtonState) const {
}
bool TgwCustomLookAndFeelPainter::ScrollBarPagesFilledByPosition() const {
  return false;
}
TPoint TgwCustomLookAndFeelPainter::ScrollBarThickness() const {
  return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

void TgwCustomLookAndFeelPainter::PaintSizeGrip(TgwCanvas* Canvas, const TRect& Rect,
                                                TColor BackgroundColor) const {
  Canvas->FillArea(Rect, BackgroundColor);
  RECT R = Rect;
  DrawFrameControl(Canvas->DeviceHandle(), &R, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void TgwCustomLookAndFeelPainter::PaintSpareHookC(TgwCanvas*, const TRect&) const {}

// More.
void TgwCustomLookAndFeelPainter::PaintHeaderWithArrowPair(
    TgwCanvas* Canvas, const TRect& Rect, const String& Text, TgwBorders Neighbors,
    const TgwViewParams& ViewParams, Integer Arrows, Integer ArrowInset,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  const TgwBorders Borders = HeaderBordersForNeighbors(Neighbors);
  PaintHeader(Canvas, Rect, HeaderContentBounds(Rect, Borders), Neighbors, Borders, gwbsNormal,
              taCenter, vaCenter, false, false, Text, ViewParams.Font, ViewParams.TextColor,
              ViewParams.Color, OnPaintBackground);
  PaintArrowPair(Canvas, Rect, FrameWidth(), Arrows, ArrowInset, clWindowText);
}

void TgwCustomLookAndFeelPainter::PaintFrameAlias(TgwCanvas* Canvas, const TRect& Rect) const {
  PaintFrame(Canvas, Rect);
}

void TgwCustomLookAndFeelPainter::PaintComposedArea(TgwCanvas* Canvas, const TRect& Rect,
                                                    Integer Rotation, TgwButtonState,
                                                    const String& Text, const TRect& TextRect,
                                                    const TRect& FirstRect) const {
  if (IsEmptyRect(TextRect)) {
    PaintComposedPartFirst(Canvas, Rect);
    PaintComposedPartSecond(Canvas, FirstRect);
    return;
  }
  const Integer Turns[2][2] = {{1, 2}, {2, 1}};
  const auto& Turn = Turns[Rotation == 1 ? 1 : 0];
  const Integer W = Rect.Right - Rect.Left;
  const Integer H = Rect.Bottom - Rect.Top;
  TgwBitmap Bitmap(W, H);
  TgwCanvas* Inner = Bitmap.CanvasWrapper();
  Inner->CopyArea({0, 0, W, H}, Canvas->PlatformCanvas(), Rect);
  PaintComposedPartFirst(Inner, {0, 0, W, H});
  PaintComposedPartSecond(Inner, Offset(FirstRect, -FirstRect.Left, -FirstRect.Top));
  Bitmap.TurnPixels(Turn[0], false);
  Inner->AssignFont(Canvas->CurrentFont());
  Inner->CurrentBrush()->SetStyle(bsClear);
  const TRect Moved = Offset(TextRect, -TextRect.Left, -TextRect.Top);
  TRect Swapped{0, 0, Moved.Bottom, Moved.Right};
  gwDrawTextOnDC(Inner->DeviceHandle(), Text, Swapped, 1);
  Bitmap.TurnPixels(Turn[1], false);
  Canvas->CopyArea(Rect, Bitmap.Canvas(), {0, 0, W, H});
}

void TgwCustomLookAndFeelPainter::PaintStateButton(TgwCanvas* Canvas, const TRect& Rect,
                                                   TgwButtonState State) const {
  PaintPushButton(Canvas, Rect, String(), State);
}

void TgwCustomLookAndFeelPainter::PaintSplitterFrame(TgwCanvas*, const TRect&, bool,
                                                     const TgwViewParams&) const {}
Integer TgwCustomLookAndFeelPainter::SplitterMetric() const {
  return 1;
}

void TgwCustomLookAndFeelPainter::PaintClockFace(TgwCanvas* Canvas, const TRect& Rect,
                                                 TDateTime Time, TColor BackgroundColor) const {
  constexpr Extended Pi = std::numbers::pi;
  const TPoint Centre{(Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2};
  const Extended RX = (Rect.Right - Rect.Left) / 2.0 - 2;
  const Extended RY = (Rect.Bottom - Rect.Top) / 2.0 - 2;
  Canvas->PushClipRegion();
  for (Integer I = 0; I < 60; I += 5) {
    const TPoint P = ClockPoint(Centre, I * 2 * Pi / 60, RX, RY);
    const TRect Mark{P.X - 1, P.Y - 1, P.X + 2, P.Y + 2};
    TwoTone(Canvas, Mark, clAqua, clBtnText);
    Pixel(Canvas, P.X, P.Y, clTeal);
    Canvas->ExcludeFromClip(Mark);
  }
  Canvas->FillArea(Rect, BackgroundColor);
  Canvas->PopClipRegion();
  Word Hour, Minute, Second, MSec;
  DecodeTime(Time, Hour, Minute, Second, MSec);
  const Extended HourAngle = ((Hour % 12) * 3600 + Minute * 60 + Second - 10800) * 2 * Pi / 43200;
  const Extended MinuteAngle = (Minute * 60 + Second - 900) * 2 * Pi / 3600;
  const Extended SecondAngle = (Second - 15) * 2 * Pi / 60;
  PaintClockHand(Canvas, Centre, HourAngle, RX, RY, 0.75, 0.15, 4.5);
  PaintClockHand(Canvas, Centre, MinuteAngle, RX, RY, 0.85, 0.2, 3.5);
  UsePen(Canvas, clRed);
  const TPoint Tip = ClockPoint(Centre, SecondAngle, 0.9 * RX, 0.9 * RY);
  Line(Canvas, Centre.X, Centre.Y, Tip.X, Tip.Y);
}

// Editor buttons and containers.
void TgwCustomLookAndFeelPainter::PaintEditButton(TgwCanvas*, const TRect&, TgwButtonState) const {}
Integer TgwCustomLookAndFeelPainter::EditButtonCaptionMargin() const {
  return 0;
}
TPoint TgwCustomLookAndFeelPainter::EditButtonExtent() const {
  return {0, 0};
}
TColor TgwCustomLookAndFeelPainter::EditButtonCaptionColor() const {
  return clDefault;
}
Integer TgwCustomLookAndFeelPainter::SpinButtonMetric() const {
  return 0;
}
// The face of any editor button; the arrow is the skin's to add.
void TgwCustomLookAndFeelPainter::PaintSpinButton(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwArrowPointing, bool,
                                                  TgwButtonState State) const {
  PaintEditButton(Canvas, Rect, State);
}
TColor TgwCustomLookAndFeelPainter::ContainerFrameColor(bool) const {
  return clDefault;
}

void TgwCustomLookAndFeelPainter::PaintListImage(TgwCanvas* Canvas, TCustomImageList* Images,
                                                 Integer Index, Integer X, Integer Y,
                                                 bool Enabled) const {
  if (Images) Canvas->PaintImageListItem(Images, X, Y, Index, Enabled);
}

// Spares and group boxes.
TPoint TgwCustomLookAndFeelPainter::SpareExtentA() const {
  return {0, 0};
}
void TgwCustomLookAndFeelPainter::PaintSpareHookD(TgwCanvas*, const TRect&) const {}
void TgwCustomLookAndFeelPainter::PaintSpareHookE(TgwCanvas*, const TRect&) const {}
TRect TgwCustomLookAndFeelPainter::SpareMarginsA() const {
  return {0, 0, 0, 0};
}
TColor TgwCustomLookAndFeelPainter::SpareColorA() const {
  return clDefault;
}
void TgwCustomLookAndFeelPainter::PaintSpareHookF(TgwCanvas*, const TRect&) const {}
void TgwCustomLookAndFeelPainter::PaintGroupBoxCaption(TgwCanvas*, const TRect&, Integer) const {}
void TgwCustomLookAndFeelPainter::PaintGroupBoxFrame(TgwCanvas*, const TRect&, Integer) const {}
TRect TgwCustomLookAndFeelPainter::GroupBoxFrameWidths(bool, Integer) const {
  return {0, 0, 0, 0};
}
TColor TgwCustomLookAndFeelPainter::GroupBoxCaptionColor() const {
  return clDefault;
}
bool TgwCustomLookAndFeelPainter::IsGroupBoxSeeThrough(bool, Integer) const {
  return false;
}
void TgwCustomLookAndFeelPainter::PaintSpareHookG(TgwCanvas*, const TRect&) const {}
void TgwCustomLookAndFeelPainter::PaintSpareHookH(TgwCanvas*, const TRect&) const {}
TPoint TgwCustomLookAndFeelPainter::SpareExtentB() const {
  return {0, 0};
}
TColor TgwCustomLookAndFeelPainter::SpareColorB() const {
  return clDefault;
}
Integer TgwCustomLookAndFeelPainter::SpareValueA() const {
  return 0;
}
void TgwCustomLookAndFeelPainter::PaintSpareHookI(TgwCanvas*, const TRect&) const {}
TPoint TgwCustomLookAndFeelPainter::SpareExtentC() const {
  return {0, 0};
}

// ---- The standard painter ----

namespace {

void PaintScrollButtonBorder(TgwCanvas* Canvas, const TRect& Rect, bool PressedArrow) {
  if (PressedArrow) {
    Frame(Canvas, Rect, clBtnShadow);
    Frame(Canvas, Shrunk(Rect, 1), clBtnFace);
  } else {
    TwoTone(Canvas, Rect, clBtnFace, cl3DDkShadow);
    TwoTone(Canvas, Shrunk(Rect, 1), clBtnHighlight, clBtnShadow);
  }
}

void TileChecker(TgwCanvas* Canvas, const TRect& Rect, bool Pressed) {
  Canvas->FillOrTileArea(Rect, gwScrollBarCheckerBitmap(Pressed));
  Canvas->CurrentBrush()->SetStyle(bsSolid);
}

// The splitter's two pairs of lines (one pair for the one-pixel painters),
// then the fill from the view parameters.
void PaintSplitterLines(TgwCanvas* Canvas, const TRect& Rect, bool Horizontal,
                        std::initializer_list<std::pair<TColor, TColor>> Pairs,
                        const TgwViewParams& ViewParams) {
  TRect R = Rect;
  for (const auto& [First, Second] : Pairs) {
    if (Horizontal) {
      Canvas->FillArea({R.Left, R.Top, R.Right, R.Top + 1}, First);
      Canvas->FillArea({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Second);
      R = Inflated(R, 1, -1);
    } else {
      Canvas->FillArea({R.Left, R.Top, R.Left + 1, R.Bottom}, First);
      Canvas->FillArea({R.Right - 1, R.Top, R.Right, R.Bottom}, Second);
      R = Inflated(R, -1, 1);
    }
  }
  FillFromViewParams(Canvas, R, ViewParams);
}

} // namespace

Integer TgwStandardLookAndFeelPainter::StyleNumber() const {
  return 1;
}
Integer TgwStandardLookAndFeelPainter::FrameWidth() const {
  return 2;
}

void TgwStandardLookAndFeelPainter::PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight);
  TwoTone(Canvas, Shrunk(Rect, 1), cl3DDkShadow, cl3DLight);
}

Integer TgwStandardLookAndFeelPainter::ButtonFrameWidth(TgwButtonState State) const {
  return State == gwbsDefault ? 3 : 2;
}

Integer TgwStandardLookAndFeelPainter::ButtonCaptionMargin() const {
  return 1;
}
Integer TgwStandardLookAndFeelPainter::ButtonPressedShift() const {
  return 1;
}

void TgwStandardLookAndFeelPainter::PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                     TgwButtonState State) const {
  TRect R = Rect;
  if (State == gwbsPressed) {
    Frame(Canvas, R, clBlack);
    Frame(Canvas, Shrunk(R, 1), clBtnShadow);
    return;
  }
  if (State == gwbsDefault) {
    Frame(Canvas, R, clBlack);
    R = Shrunk(R, 1);
  }
  TwoTone(Canvas, R, clBtnHighlight, cl3DDkShadow);
  TwoTone(Canvas, Shrunk(R, 1), cl3DLight, clBtnShadow);
}

void TgwStandardLookAndFeelPainter::PaintGroupExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                           bool Expanded,
                                                           TgwButtonState State) const {
  FlatPainter()->TgwCustomLookAndFeelPainter::PaintGroupExpandToggle(Canvas, Rect, Expanded, State);
}

Integer TgwStandardLookAndFeelPainter::ExpandToggleSize() const {
  return 12;
}

void TgwStandardLookAndFeelPainter::PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                      bool Expanded, TColor Color) const {
  TwoTone(Canvas, Rect, clBtnHighlight, cl3DDkShadow);
  Frame(Canvas, Shrunk(Rect, 1), clBtnShadow, gwsRight | gwsBottom);
  const TRect Interior{Rect.Left + 1, Rect.Top + 1, Rect.Right - 2, Rect.Bottom - 2};
  Canvas->FillArea(Interior, Color == clDefault ? clBtnFace : Color);
  gwPaintExpandCross(Canvas, Interior, Expanded, clBtnText);
  Canvas->ExcludeFromClip(Rect);
}

bool TgwStandardLookAndFeelPainter::HasHotButtons() const {
  return false;
}

void TgwStandardLookAndFeelPainter::PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                    TgwButtonState) const {
  TwoTone(Canvas, Rect, cl3DDkShadow, cl3DLight);
  TwoTone(Canvas, Shrunk(Rect, 1), clBtnShadow, clBtnHighlight);
}

void TgwStandardLookAndFeelPainter::PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                     TgwBorders Neighbors, TgwBorders) const {
  TwoTone(Canvas, Rect, clBtnHighlight, clBtnShadow);
  if (Neighbors.Contains(bLeft)) {
    Pixel(Canvas, Rect.Left, Rect.Top + 1, clBtnFace);
    Pixel(Canvas, Rect.Left, Rect.Bottom - 2, clBtnFace);
  }
  if (Neighbors.Contains(bRight)) {
    Pixel(Canvas, Rect.Right - 1, Rect.Top, clBtnHighlight);
    Pixel(Canvas, Rect.Right - 1, Rect.Top + 1, clBtnFace);
    Pixel(Canvas, Rect.Right - 1, Rect.Bottom - 2, clBtnFace);
  }
}

void TgwStandardLookAndFeelPainter::PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                            TgwBorders Borders,
                                                            TgwButtonState State) const {
  const Integer Mask = Sides(Borders);
  if (State == gwbsPressed) {
    Frame(Canvas, Rect, clBtnShadow, Mask);
    return;
  }
  TwoTone(Canvas, Rect, clBtnHighlight, cl3DDkShadow, Mask);
  TwoTone(Canvas, ShrunkOnSides(Rect, 1, Mask), cl3DLight, clBtnShadow, Mask);
}

void TgwStandardLookAndFeelPainter::PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                   bool Ascending) const {
  gwPaintSortTriangle(Canvas, Rect, SortGlyphSize(), Ascending, clBtnHighlight, clBtnShadow);
}

Integer TgwStandardLookAndFeelPainter::HeaderFrameWidth() const {
  return 1;
}

Integer TgwStandardLookAndFeelPainter::HeaderSectionFrameWidth(TgwButtonState State) const {
  return State == gwbsPressed ? 1 : 2;
}

TPoint TgwStandardLookAndFeelPainter::SortGlyphSize() const {
  return {8, 7};
}
Integer TgwStandardLookAndFeelPainter::FooterFrameWidth() const {
  return 1;
}
Integer TgwStandardLookAndFeelPainter::FooterCellFrameWidth() const {
  return 1;
}
Integer TgwStandardLookAndFeelPainter::FooterCellSpacing() const {
  return 1;
}

void TgwStandardLookAndFeelPainter::PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  TwoTone(Canvas, Rect, clBtnHighlight, clBtnShadow);
}

void TgwStandardLookAndFeelPainter::PaintFooterCellFrame(TgwCanvas* Canvas,
                                                         const TRect& Rect) const {
  TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight);
}

void TgwStandardLookAndFeelPainter::PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect,
                                                          TgwButtonState State, bool Active) const {
  if (State == gwbsPressed)
    TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight);
  else
    TwoTone(Canvas, Rect, clBtnHighlight, clBtnShadow);
  const TRect Inner = Shrunk(Rect, 1);
  Canvas->FillArea(Inner, clBtnFace);
  PaintDropDownTriangle(Canvas, Inner, Active ? clBlue : clBtnText);
}

void TgwStandardLookAndFeelPainter::PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwBorder Side, TgwBorders Borders,
                                                  bool Vertical) const {
  TRect R = Rect;
  if (!Vertical) {
    if (Side == bLeft || Side == bRight) {
      if (Borders.Contains(bTop)) R.Top += 2;
      if (Borders.Contains(bBottom)) R.Bottom -= 1;
    } else if (Side == bTop) {
      Pixel(Canvas, R.Left, R.Top + 1, clBtnHighlight);
      Pixel(Canvas, R.Right - 1, R.Top + 1, clBtnHighlight);
      R.Left += 1;
      R.Right -= 1;
    }
  } else if (Side == bLeft) {
    R.Top += Borders.Contains(bTop) ? 2 : 1;
    R.Bottom -= Borders.Contains(bBottom) ? 2 : 1;
    Pixel(Canvas, R.Left + 1, R.Top - 1, clBtnHighlight);
    Pixel(Canvas, R.Left + 1, R.Bottom, clBtnHighlight);
  } else if ((Side == bTop || Side == bBottom) && Borders.Contains(bLeft)) {
    R.Left += 1;
  }
  const bool Dark = Vertical ? Side == bBottom : Side == bRight;
  Canvas->FillArea(R, Dark ? clBtnShadow : clBtnHighlight);
}

void TgwStandardLookAndFeelPainter::PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwBorders Borders, bool) const {
  TwoTone(Canvas, Rect, clBtnHighlight, clBtnShadow, Sides(Borders));
}

Integer TgwStandardLookAndFeelPainter::TabFrameWidth(bool) const {
  return 1;
}

void TgwStandardLookAndFeelPainter::PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal,
                                                          const TRect& Rect,
                                                          TgwScrollBarHitPart Part,
                                                          TgwButtonState State) const {
  if (IsEmptyRect(Rect) || (Part == shpThumb && State == gwbsDisabled)) return;
  if (State == gwbsHot) State = gwbsNormal;
  if (IsPagePart(Part)) {
    TileChecker(Canvas, Rect, State == gwbsPressed);
  } else if (Part == shpThumb) {
    PaintScrollButtonBorder(Canvas, Rect, false);
    Canvas->FillArea(Shrunk(Rect, ButtonFrameWidth(gwbsNormal)), clBtnFace);
  } else if (IsArrowPart(Part)) {
    static constexpr UINT Kinds[4] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT,
                                      DFCS_SCROLLRIGHT};
    const bool Pressed = State == gwbsPressed;
    RECT R = Pressed ? Offset(Rect, 1, 1) : Rect;
    UINT Kind = Kinds[ArrowOfPart(Horizontal, Part)];
    if (State == gwbsDisabled) Kind |= DFCS_INACTIVE;
    if (Pressed) Kind |= DFCS_FLAT;
    DrawFrameControl(Canvas->DeviceHandle(), &R, DFC_SCROLL, Kind);
    PaintScrollButtonBorder(Canvas, Rect, Pressed);
  }
}

// Checker tiles laid from the canvas origin.
bool TgwStandardLookAndFeelPainter::ScrollBarPagesFilledByPosition() const {
  return true;
}

void TgwStandardLookAndFeelPainter::PaintHeaderWithArrowPair(
    TgwCanvas* Canvas, const TRect& Rect, const String& Text, TgwBorders Neighbors,
    const TgwViewParams& ViewParams, Integer Arrows, Integer ArrowInset,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  Integer Kept = gwsTop | gwsBottom;
  if (!Neighbors.Contains(bLeft)) Kept |= gwsLeft;
  if (!Neighbors.Contains(bRight)) Kept |= gwsRight;
  Frame(Canvas, Rect, clBlack, Kept);
  const TRect Inner = ShrunkOnSides(Rect, HeaderFrameWidth(), Kept);
  PaintHeader(Canvas, Inner, HeaderContentBounds(Inner, gwAllBorders), {}, gwAllBorders, gwbsNormal,
              taCenter, vaCenter, false, false, Text, ViewParams.Font, ViewParams.TextColor,
              ViewParams.Color, OnPaintBackground);
  PaintArrowPair(Canvas, Rect, FrameWidth(), Arrows, ArrowInset, clWindowText);
}

TColor TgwStandardLookAndFeelPainter::PaleContentColor() const {
  return clWindow;
}

void TgwStandardLookAndFeelPainter::PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                       bool Horizontal,
                                                       const TgwViewParams& ViewParams) const {
  PaintSplitterLines(Canvas, Rect, Horizontal,
                     {{clBtnFace, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}}, ViewParams);
}

// ---- The flat painter ----

Integer TgwFlatLookAndFeelPainter::StyleNumber() const {
  return 0;
}
Integer TgwFlatLookAndFeelPainter::FrameWidth() const {
  return 1;
}

void TgwFlatLookAndFeelPainter::PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight);
}

Integer TgwFlatLookAndFeelPainter::ButtonFrameWidth(TgwButtonState State) const {
  return State == gwbsDefault ? 2 : 1;
}

Integer TgwFlatLookAndFeelPainter::ButtonCaptionMargin() const {
  return 1;
}
Integer TgwFlatLookAndFeelPainter::ButtonPressedShift() const {
  return 1;
}

void TgwFlatLookAndFeelPainter::PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                 TgwButtonState State) const {
  if (State == gwbsPressed) {
    TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight);
  } else if (State == gwbsDefault) {
    Frame(Canvas, Rect, clBlack);
    TwoTone(Canvas, Shrunk(Rect, 1), clBtnHighlight, clBtnShadow);
  } else {
    TwoTone(Canvas, Rect, clBtnHighlight, clBtnShadow);
  }
}

void TgwFlatLookAndFeelPainter::PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                  bool Expanded, TColor Color) const {
  PaintPushButton(Canvas, Rect, String(), gwbsNormal, true, Color);
  gwPaintExpandCross(Canvas, Shrunk(Rect, 1), Expanded, clBtnText);
  Canvas->ExcludeFromClip(Rect);
}

Integer TgwFlatLookAndFeelPainter::ExpandToggleSize() const {
  return 11;
}
bool TgwFlatLookAndFeelPainter::HasHotButtons() const {
  return false;
}

void TgwFlatLookAndFeelPainter::PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                TgwButtonState State) const {
  TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight);
  Frame(Canvas, Shrunk(Rect, 1), CheckFaceColor(State));
}

void TgwFlatLookAndFeelPainter::PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                 TgwBorders Neighbors, TgwBorders Borders) const {
  StandardPainter()->PaintHeaderFrame(Canvas, Rect, Neighbors, Borders);
}

void TgwFlatLookAndFeelPainter::PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                        TgwBorders Borders,
                                                        TgwButtonState State) const {
  if (State == gwbsPressed)
    TwoTone(Canvas, Rect, clBtnShadow, clBtnHighlight, Sides(Borders));
  else
    TwoTone(Canvas, Rect, clBtnHighlight, clBtnShadow, Sides(Borders));
}

void TgwFlatLookAndFeelPainter::PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                               bool Ascending) const {
  gwPaintSortTriangle(Canvas, Rect, SortGlyphSize(), Ascending, clBtnHighlight, clBtnShadow);
}

Integer TgwFlatLookAndFeelPainter::HeaderFrameWidth() const {
  return 1;
}
TPoint TgwFlatLookAndFeelPainter::SortGlyphSize() const {
  return {8, 7};
}
Integer TgwFlatLookAndFeelPainter::FooterFrameWidth() const {
  return 1;
}
Integer TgwFlatLookAndFeelPainter::FooterCellFrameWidth() const {
  return 1;
}
Integer TgwFlatLookAndFeelPainter::FooterCellSpacing() const {
  return 1;
}

void TgwFlatLookAndFeelPainter::PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  StandardPainter()->PaintFooterFrame(Canvas, Rect);
}

void TgwFlatLookAndFeelPainter::PaintFooterCellFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  StandardPainter()->PaintFooterCellFrame(Canvas, Rect);
}

void TgwFlatLookAndFeelPainter::PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwButtonState State, bool Active) const {
  StandardPainter()->PaintFilterDropButton(Canvas, Rect, State, Active);
}

void TgwFlatLookAndFeelPainter::PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side,
                                              TgwBorders Borders, bool Vertical) const {
  StandardPainter()->PaintTabFrame(Canvas, Rect, Side, Borders, Vertical);
}

void TgwFlatLookAndFeelPainter::PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwBorders Borders, bool Vertical) const {
  StandardPainter()->PaintTabStripBase(Canvas, Rect, Borders, Vertical);
}

Integer TgwFlatLookAndFeelPainter::TabFrameWidth(bool) const {
  return 1;
}

namespace {

// The flat and ultra-flat scroll-bar parts: push buttons with the state
// arrow, checker page areas.
void PaintPushScrollBarElement(const TgwCustomLookAndFeelPainter* Painter, TgwCanvas* Canvas,
                               bool Horizontal, const TRect& Rect, TgwScrollBarHitPart Part,
                               TgwButtonState State, bool ShrinkArrow) {
  if (IsEmptyRect(Rect) || (Part == shpThumb && State == gwbsDisabled)) return;
  if (IsPagePart(Part)) {
    TileChecker(Canvas, Rect, State == gwbsPressed);
    return;
  }
  if (Part != shpThumb && !IsArrowPart(Part)) return;
  Painter->PaintPushButton(Canvas, Rect, String(), State);
  if (IsArrowPart(Part))
    Painter->PaintStateArrow(Canvas, ShrinkArrow ? Shrunk(Rect, 1) : Rect, State,
                             ArrowOfPart(Horizontal, Part));
}

} // namespace

void TgwFlatLookAndFeelPainter::PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal,
                                                      const TRect& Rect, TgwScrollBarHitPart Part,
                                                      TgwButtonState State) const {
  PaintPushScrollBarElement(this, Canvas, Horizontal, Rect, Part,
                            State == gwbsHot ? gwbsNormal : State, true);
}

bool TgwFlatLookAndFeelPainter::ScrollBarPagesFilledByPosition() const {
  return true;
}

void TgwFlatLookAndFeelPainter::PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                   bool Horizontal,
                                                   const TgwViewParams& ViewParams) const {
  PaintSplitterLines(Canvas, Rect, Horizontal, {{clBtnHighlight, clBtnShadow}}, ViewParams);
}

// ---- The ultra-flat painter ----

Integer TgwUltraFlatLookAndFeelPainter::StyleNumber() const {
  return 2;
}
TColor TgwUltraFlatLookAndFeelPainter::FrameLineColor() const {
  return clBtnShadow;
}
Integer TgwUltraFlatLookAndFeelPainter::FrameWidth() const {
  return 1;
}

void TgwUltraFlatLookAndFeelPainter::PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  Frame(Canvas, Rect, clBtnShadow);
}

Integer TgwUltraFlatLookAndFeelPainter::ButtonFrameWidth(TgwButtonState State) const {
  return State == gwbsDefault ? 2 : 1;
}

TColor TgwUltraFlatLookAndFeelPainter::ButtonFaceColor(TgwButtonState State) const {
  if (State == gwbsHot) return gwHighlightMixLight();
  if (State == gwbsPressed) return gwHighlightMixStrong();
  return clBtnFace;
}

TRect TgwUltraFlatLookAndFeelPainter::ButtonFocusBounds(TgwCanvas*, const TRect& Rect) const {
  const TRect Result = Shrunk(Rect, 3);
  return IsEmptyRect(Result) ? Rect : Result;
}

TRect TgwUltraFlatLookAndFeelPainter::GroupedButtonFrameWidths(Integer ButtonCount,
                                                               Integer ButtonIndex) const {
  TRect Result{1, 2, 1, 2};
  if (ButtonIndex == 0)
    Result.Left = 2;
  else if (ButtonIndex == ButtonCount - 1)
    Result.Right = 2;
  return Result;
}

TColor TgwUltraFlatLookAndFeelPainter::ButtonGlyphColor(TgwButtonState State, TColor Color) const {
  if (State == gwbsPressed) return clHighlightText;
  return TgwCustomLookAndFeelPainter::ButtonGlyphColor(State, Color);
}

TgwButtonState TgwUltraFlatLookAndFeelPainter::ButtonGlyphState(TgwButtonState) const {
  return gwbsNormal;
}

Integer TgwUltraFlatLookAndFeelPainter::ButtonCaptionMargin() const {
  return 2;
}
Integer TgwUltraFlatLookAndFeelPainter::ButtonPressedShift() const {
  return 0;
}

void TgwUltraFlatLookAndFeelPainter::PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwButtonState State) const {
  switch (State) {
  case gwbsDefault:
    Frame(Canvas, Rect, clWindowFrame);
    Frame(Canvas, Shrunk(Rect, 1), clWindowFrame);
    break;
  case gwbsNormal:
    Frame(Canvas, Rect, clBtnText);
    break;
  case gwbsDisabled:
    Frame(Canvas, Rect, clBtnShadow);
    break;
  default:
    Frame(Canvas, Rect, clHighlight);
  }
}

void TgwUltraFlatLookAndFeelPainter::PaintPlainButton(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwButtonState State, Integer ButtonCount,
                                                      Integer ButtonIndex,
                                                      TColor FrameColor) const {
  const bool First = ButtonIndex == 0;
  const bool Last = ButtonIndex == ButtonCount - 1;
  TRect R = Inflated(Rect, 0, -1);
  if (First) ++R.Left;
  if (Last) --R.Right;
  if (State == gwbsNormal || State == gwbsDisabled) {
    Frame(Canvas, R, FrameColor);
    R = Shrunk(R, 1);
  } else {
    if (!First) {
      Canvas->FillArea({R.Left, R.Top, R.Left + 1, R.Bottom}, HotEdgeColor());
      ++R.Left;
    }
    if (!Last) {
      Canvas->FillArea({R.Right - 1, R.Top, R.Right, R.Bottom}, HotEdgeColor());
      --R.Right;
    }
  }
  Canvas->FillArea(R, ButtonFaceColor(State));
}

void TgwUltraFlatLookAndFeelPainter::PaintButtonOutline(TgwCanvas* Canvas, const TRect& Rect,
                                                        bool Emphasised, bool Highlighted) const {
  Frame(Canvas, Rect, Emphasised ? clBtnText : Highlighted ? HotEdgeColor() : clBtnShadow);
}

void TgwUltraFlatLookAndFeelPainter::PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                       bool Expanded, TColor Color) const {
  Frame(Canvas, Rect, clBtnShadow);
  Canvas->FillArea(Shrunk(Rect, 1), Color == clDefault ? clBtnFace : Color);
  gwPaintExpandCross(Canvas, Rect, Expanded, clBtnText);
  Canvas->ExcludeFromClip(Rect);
}

void TgwUltraFlatLookAndFeelPainter::PaintHeaderSectionFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                             TgwBorders Borders,
                                                             TgwButtonState State) const {
  Frame(Canvas, Rect, State == gwbsDisabled ? clBtnShadow : clBlack, Sides(Borders));
}

void TgwUltraFlatLookAndFeelPainter::PaintHeaderSectionContent(
    TgwCanvas* Canvas, const TRect& Rect, TColor BackgroundColor, const TRect& TextRect,
    TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis,
    const String& Text, TFont* Font, TColor TextColor, TgwButtonState State) const {
  if (State == gwbsHot || State == gwbsPressed || State == gwbsDisabled)
    BackgroundColor = ButtonFaceColor(State);
  TgwCustomLookAndFeelPainter::PaintHeaderSectionContent(
      Canvas, Rect, BackgroundColor, TextRect, AlignmentHorz, AlignmentVert, MultiLine,
      ShowEndEllipsis, Text, Font, TextColor, State);
}

Integer TgwUltraFlatLookAndFeelPainter::ExpandToggleSize() const {
  return 11;
}
bool TgwUltraFlatLookAndFeelPainter::HasHotButtons() const {
  return true;
}

void TgwUltraFlatLookAndFeelPainter::PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                     TgwButtonState State) const {
  Frame(Canvas, Rect, clBtnText);
  Frame(Canvas, Shrunk(Rect, 1), CheckFaceColor(State));
}

void TgwUltraFlatLookAndFeelPainter::PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwBorders, TgwBorders Borders) const {
  Integer Mask = gwsRight | gwsBottom;
  if (Borders.Contains(bLeft)) Mask |= gwsLeft;
  if (Borders.Contains(bTop)) Mask |= gwsTop;
  Frame(Canvas, Rect, clBtnText, Mask);
}

void TgwUltraFlatLookAndFeelPainter::PaintHeaderCompact(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  PaintTextArea(Canvas, Bounds, Shrunk(TextBounds, 1), State, AlignmentHorz, AlignmentVert,
                MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor,
                OnPaintBackground, false);
  PaintHeaderFrame(Canvas, Shrunk(Bounds, 1), Neighbors, Borders);
}

void TgwUltraFlatLookAndFeelPainter::PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                    bool Ascending) const {
  gwPaintSortTriangle(Canvas, Rect, SortGlyphSize(), Ascending, clBtnShadow, clBtnShadow);
}

TgwBorders TgwUltraFlatLookAndFeelPainter::HeaderBordersForNeighbors(TgwBorders Neighbors) const {
  TgwBorders Result = gwAllBorders;
  if (Neighbors.Contains(bLeft)) Result.Exclude(bLeft);
  if (Neighbors.Contains(bTop)) Result.Exclude(bTop);
  return Result;
}

Integer TgwUltraFlatLookAndFeelPainter::HeaderFrameWidth() const {
  return 1;
}
TPoint TgwUltraFlatLookAndFeelPainter::SortGlyphSize() const {
  return {7, 8};
}

void TgwUltraFlatLookAndFeelPainter::PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  Frame(Canvas, Rect, FooterSeparatorColor(), gwsRight | gwsBottom);
}

void TgwUltraFlatLookAndFeelPainter::PaintFooterCellFrame(TgwCanvas* Canvas,
                                                          const TRect& Rect) const {
  Frame(Canvas, Rect, FooterSeparatorColor());
}

TgwBorders TgwUltraFlatLookAndFeelPainter::FooterBorderSides() const {
  return {bRight, bBottom};
}
Integer TgwUltraFlatLookAndFeelPainter::FooterFrameWidth() const {
  return 1;
}
Integer TgwUltraFlatLookAndFeelPainter::FooterCellFrameWidth() const {
  return 1;
}
Integer TgwUltraFlatLookAndFeelPainter::FooterCellSpacing() const {
  return 2;
}

void TgwUltraFlatLookAndFeelPainter::PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect,
                                                           TgwButtonState State,
                                                           bool Active) const {
  Frame(Canvas, Rect, StateEdgeColor(State));
  const TRect Inner = Shrunk(Rect, 1);
  Canvas->FillArea(Inner, ButtonFaceColor(State));
  PaintDropDownTriangle(Canvas, Inner, Active ? clBlue : ButtonGlyphColor(State, clDefault));
}

TPoint TgwUltraFlatLookAndFeelPainter::FilterCloseButtonExtent() const {
  return {16, 15};
}

void TgwUltraFlatLookAndFeelPainter::PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                   TgwBorder Side, TgwBorders,
                                                   bool Vertical) const {
  TRect R = Rect;
  const bool Ink = Vertical ? Side == bBottom : Side == bRight;
  if (!Vertical && Side == bRight) R.Bottom -= TabFrameWidth(Vertical);
  Canvas->FillArea(R, Ink ? GlyphInkColor() : PlainEdgeColor());
}

void TgwUltraFlatLookAndFeelPainter::PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect,
                                                       TgwBorders Borders, bool Vertical) const {
  Canvas->PaintFrameSides(Rect, PlainEdgeColor(), TabFrameWidth(Vertical), Sides(Borders));
}

Integer TgwUltraFlatLookAndFeelPainter::TabFrameWidth(bool) const {
  return 1;
}

void TgwUltraFlatLookAndFeelPainter::PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal,
                                                           const TRect& Rect,
                                                           TgwScrollBarHitPart Part,
                                                           TgwButtonState State) const {
  PaintPushScrollBarElement(this, Canvas, Horizontal, Rect, Part, State, false);
}

bool TgwUltraFlatLookAndFeelPainter::ScrollBarPagesFilledByPosition() const {
  return true;
}

void TgwUltraFlatLookAndFeelPainter::PaintStateButton(TgwCanvas* Canvas, const TRect& Rect,
                                                      TgwButtonState State) const {
  PaintPushButton(Canvas, Rect, String(), State, State == gwbsHot || State == gwbsPressed);
}

void TgwUltraFlatLookAndFeelPainter::PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                        bool Horizontal,
                                                        const TgwViewParams& ViewParams) const {
  PaintSplitterLines(Canvas, Rect, Horizontal, {{FrameLineColor(), FrameLineColor()}}, ViewParams);
}

TColor TgwUltraFlatLookAndFeelPainter::StateEdgeColor(TgwButtonState State) const {
  return State == gwbsNormal ? clBtnShadow : clHighlight;
}

TColor TgwUltraFlatLookAndFeelPainter::PlainEdgeColor() const {
  return clBtnShadow;
}
TColor TgwUltraFlatLookAndFeelPainter::GlyphInkColor() const {
  return clBtnText;
}
TColor TgwUltraFlatLookAndFeelPainter::HotEdgeColor() const {
  return clHighlight;
}

// ---- The Office 2003 painter ----

namespace {

TColor Office11(Integer Entry) {
  return zbOffice11Colors[size_t(Entry)];
}

TColor Blend(TColor A, TColor B, Integer Percent) {
  return zbBlendColorsPercent(A, B, Percent);
}

// Fills the rows or columns from First to Last, both exclusive.
void FillColumnBetween(TgwCanvas* Canvas, Integer X, Integer First, Integer Last, TColor Color) {
  Canvas->FillArea({X, First + 1, X + 1, Last}, Color);
}

} // namespace

Integer TgwOffice11LookAndFeelPainter::StyleNumber() const {
  return 4;
}
TColor TgwOffice11LookAndFeelPainter::CalendarFaceColor() const {
  return Office11(0);
}
TColor TgwOffice11LookAndFeelPainter::FooterColor() const {
  return Office11(0);
}
TColor TgwOffice11LookAndFeelPainter::FaceToneK() const {
  return Office11(0);
}
TColor TgwOffice11LookAndFeelPainter::CalendarSelectionColor() const {
  return Office11(59);
}
TColor TgwOffice11LookAndFeelPainter::CalendarSelectionTextColor() const {
  return clWindowText;
}
TColor TgwOffice11LookAndFeelPainter::FilterBoxColor() const {
  return Office11(24);
}
TColor TgwOffice11LookAndFeelPainter::FilterBoxTextColor() const {
  return Office11(28);
}
TColor TgwOffice11LookAndFeelPainter::FooterTextColor() const {
  return HeaderTextColor();
}
TColor TgwOffice11LookAndFeelPainter::GroupRowColor() const {
  return Office11(58);
}
TColor TgwOffice11LookAndFeelPainter::GroupByBoxColor() const {
  return Office11(55);
}
TColor TgwOffice11LookAndFeelPainter::ShadowToneD() const {
  return Office11(55);
}
TColor TgwOffice11LookAndFeelPainter::GroupByBoxTextColor() const {
  return Office11(2);
}
TColor TgwOffice11LookAndFeelPainter::HeaderColor() const {
  return SchemeHeaderColor();
}
TColor TgwOffice11LookAndFeelPainter::FrameLineColor() const {
  return Office11(60);
}
TColor TgwOffice11LookAndFeelPainter::FaceToneF() const {
  return Office11(61);
}
TColor TgwOffice11LookAndFeelPainter::WhiteToneB() const {
  return Office11(61);
}
TColor TgwOffice11LookAndFeelPainter::TabColor() const {
  return Office11(1);
}
TColor TgwOffice11LookAndFeelPainter::TabColorVariant() const {
  return Office11(1);
}
TColor TgwOffice11LookAndFeelPainter::HotEdgeColor() const {
  return Office11(41);
}

TColor TgwOffice11LookAndFeelPainter::StateEdgeColor(TgwButtonState State) const {
  return State == gwbsNormal ? SchemeEdgeColor() : Office11(41);
}

TColor TgwOffice11LookAndFeelPainter::PlainEdgeColor() const {
  return SchemeEdgeColor();
}
TColor TgwOffice11LookAndFeelPainter::FooterSeparatorColor() const {
  return SchemeEdgeColor();
}
TColor TgwOffice11LookAndFeelPainter::GlyphInkColor() const {
  return clBtnText;
}

TColor TgwOffice11LookAndFeelPainter::ButtonFaceColor(TgwButtonState State) const {
  switch (State) {
  case gwbsHot:
    return Office11(42);
  case gwbsPressed:
    return Office11(44);
  case gwbsDisabled:
    return clBtnFace;
  default:
    return Office11(0);
  }
}

TColor TgwOffice11LookAndFeelPainter::ButtonGlyphColor(TgwButtonState State, TColor) const {
  if (State == gwbsPressed && !zbIsOffice11StandardScheme()) return clHighlightText;
  return State == gwbsDisabled ? Office11(52) : Office11(51);
}

TColor TgwOffice11LookAndFeelPainter::CheckFaceColor(TgwButtonState State) const {
  if (State == gwbsHot || State == gwbsPressed || State == gwbsDisabled)
    return ButtonFaceColor(State);
  return clWindow;
}

Integer TgwOffice11LookAndFeelPainter::ExpandToggleSize() const {
  return 11;
}
Integer TgwOffice11LookAndFeelPainter::SmallExpandToggleSize() const {
  return 11;
}
bool TgwOffice11LookAndFeelPainter::IsExpandTogglePaintedFirst() const {
  return false;
}

TgwBorders TgwOffice11LookAndFeelPainter::HeaderBordersForNeighbors(TgwBorders) const {
  return gwAllBorders;
}

Integer TgwOffice11LookAndFeelPainter::HeaderFrameWidth() const {
  return 1;
}
bool TgwOffice11LookAndFeelPainter::HasHotHeaders() const {
  return true;
}

void TgwOffice11LookAndFeelPainter::PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  Frame(Canvas, Rect, Office11(57));
}

void TgwOffice11LookAndFeelPainter::PaintFrameAlias(TgwCanvas* Canvas, const TRect& Rect) const {
  Frame(Canvas, Rect, FrameLineColor());
}

void TgwOffice11LookAndFeelPainter::PaintButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                     TgwButtonState State) const {
  switch (State) {
  case gwbsDefault:
    TgwUltraFlatLookAndFeelPainter::PaintButtonFrame(Canvas, Rect, State);
    break;
  case gwbsNormal:
    Frame(Canvas, Rect, clBtnText);
    break;
  case gwbsDisabled:
    Frame(Canvas, Rect, Office11(52));
    break;
  default:
    Frame(Canvas, Rect, Office11(41));
  }
}

void TgwOffice11LookAndFeelPainter::PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                      bool Expanded, TColor) const {
  const HBITMAP Bitmap = zbOffice11ExpandButtonBitmap(Expanded);
  if (!Bitmap) return;
  const HDC Target = Canvas->DeviceHandle();
  const HDC Source = CreateCompatibleDC(Target);
  const HGDIOBJ Previous = SelectObject(Source, Bitmap);
  // The corners blend into whatever the canvas holds there.
  constexpr Integer Last = zbOffice11ExpandButtonSize - 1;
  const TColor TopLeft = TColor(GetPixel(Target, Rect.Left, Rect.Top));
  const TColor BottomRight = TColor(GetPixel(Target, Rect.Right - 1, Rect.Bottom - 1));
  SetPixel(Source, 0, 0, ColorToRGB(Blend(zbOffice11ExpandButtonLightCorner, TopLeft, 25)));
  const COLORREF Dark = ColorToRGB(Blend(zbOffice11ExpandButtonDarkCorner, BottomRight, 25));
  SetPixel(Source, Last, Last, Dark);
  SetPixel(Source, 0, Last, Dark);
  SetPixel(Source, Last, 0, Dark);
  BitBlt(Target, Rect.Left, Rect.Top, zbOffice11ExpandButtonSize, zbOffice11ExpandButtonSize,
         Source, 0, 0, SRCCOPY);
  SelectObject(Source, Previous);
  DeleteDC(Source);
}

void TgwOffice11LookAndFeelPainter::PaintSmallExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                           bool Expanded, TColor,
                                                           TColor FaceColor) const {
  PaintExpandToggle(Canvas, Rect, Expanded, FaceColor);
}

void TgwOffice11LookAndFeelPainter::PaintTextArea(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwButtonState State,
    TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis,
    const String& Text, TFont* Font, TColor TextColor, TColor,
    const TgwPaintBackgroundFunc& OnPaintBackground, bool Flat) const {
  const HDC DC = Canvas->DeviceHandle();
  if (!OnPaintBackground || !OnPaintBackground(Canvas, Bounds)) {
    const bool Hot = State == gwbsHot;
    const TColor Top = Hot ? Office11(2) : SchemeHeaderColor();
    const TColor Bottom = Hot ? Office11(2) : SchemeColorA();
    if (Flat) {
      Canvas->FillArea(Bounds, Top);
    } else {
      Canvas->FillArea({Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom - 3}, Top);
      zbPaintGradient(DC, {Bounds.Left, Bounds.Bottom - 4, Bounds.Right, Bounds.Bottom}, Top,
                      Bottom, false);
    }
  }
  PaintTextWithFlags(Canvas, TextBounds, AlignmentHorz, AlignmentVert, MultiLine, ShowEndEllipsis,
                     Text, Font, TextColor);
  if (State == gwbsHot)
    zbPaintGradient(DC, {Bounds.Left - 1, Bounds.Bottom - 2, Bounds.Right, Bounds.Bottom + 1},
                    Office11(42), Office11(43), false);
}

void TgwOffice11LookAndFeelPainter::PaintHeader(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor, const TgwPaintBackgroundFunc&,
    bool AtRightEnd, bool IsLast) const {
  TgwUltraFlatLookAndFeelPainter::PaintHeader(
      Canvas, Bounds, TextBounds, Neighbors, Borders, State, AlignmentHorz, AlignmentVert,
      MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor, {}, AtRightEnd, IsLast);
}

void TgwOffice11LookAndFeelPainter::PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                     TgwBorders Neighbors,
                                                     TgwBorders Borders) const {
  const TColor Light = SchemeHeaderColor();
  const TColor Dark = SchemeColorA();
  const TColor Edge = SchemeEdgeColor();
  const Integer L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
  if (Borders.Contains(bTop)) Canvas->FillArea({L, T, R, T + 1}, Light);
  if (Borders.Contains(bBottom)) Canvas->FillArea({L, B - 1, R, B}, Edge);
  if (Borders.Contains(bLeft)) {
    Pixel(Canvas, L, T + 1, Light);
    if (Neighbors.Contains(bLeft)) {
      Pixel(Canvas, L, T + 2, Light);
      Pixel(Canvas, L, B - 3, Blend(Light, Dark, 25));
      Pixel(Canvas, L, B - 2, Dark);
      FillColumnBetween(Canvas, L, T + 2, B - 3, SchemeColorB());
    } else {
      Pixel(Canvas, L, B - 2, Dark);
      FillColumnBetween(Canvas, L, T + 1, B - 2, SchemeColorB());
    }
  }
  if (Borders.Contains(bRight)) {
    if (Neighbors.Contains(bRight)) {
      Pixel(Canvas, R - 1, T + 1, Light);
      Pixel(Canvas, R - 1, T + 2, Light);
      Pixel(Canvas, R - 1, B - 3, Blend(Light, Dark, 25));
      Pixel(Canvas, R - 1, B - 2, Dark);
      FillColumnBetween(Canvas, R - 1, T + 2, B - 3, Edge);
    } else {
      Pixel(Canvas, R - 1, T, Blend(Light, Edge, 50));
      Pixel(Canvas, R - 1, B - 2, Blend(Dark, Edge, 50));
      FillColumnBetween(Canvas, R - 1, T + 1, B - 2, Edge);
    }
  }
}

void TgwOffice11LookAndFeelPainter::PaintHeaderSection(
    TgwCanvas* Canvas, const TRect& Rect, const TRect& TextRect, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor) const {
  PaintHeader(Canvas, Rect, TextRect, Neighbors, Borders, State, AlignmentHorz, AlignmentVert,
              MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor);
  if (State == gwbsPressed) PaintHeaderPressedOverlay(Canvas, Rect);
}

void TgwOffice11LookAndFeelPainter::PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                   bool Ascending) const {
  gwPaintSortTriangle(Canvas, Rect, SortGlyphSize(), Ascending, SchemeColorB(), SchemeEdgeColor());
}

void TgwOffice11LookAndFeelPainter::PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal,
                                                          const TRect& Rect,
                                                          TgwScrollBarHitPart Part,
                                                          TgwButtonState State) const {
  const TgwLookAndFeelPainterClass Painter =
      zbThemesUsable({totScrollBar}) ? WinXPPainter() : StandardPainter();
  Painter->PaintScrollBarElement(Canvas, Horizontal, Rect, Part, State);
}

bool TgwOffice11LookAndFeelPainter::ScrollBarPagesFilledByPosition() const {
  const TgwLookAndFeelPainterClass Painter =
      zbThemesUsable({totScrollBar}) ? WinXPPainter() : StandardPainter();
  return Painter->ScrollBarPagesFilledByPosition();
}

void TgwOffice11LookAndFeelPainter::PaintSizeGrip(TgwCanvas* Canvas, const TRect& Rect,
                                                  TColor BackgroundColor) const {
  Canvas->FillArea(Rect, BackgroundColor);
  zbPaintOffice11SizeGrip(Canvas->DeviceHandle(), Rect, clDefault, clDefault);
}

void TgwOffice11LookAndFeelPainter::PaintHeaderWithArrowPair(
    TgwCanvas* Canvas, const TRect& Rect, const String& Text, TgwBorders,
    const TgwViewParams& ViewParams, Integer Arrows, Integer ArrowInset,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  const TRect Inner = Shrunk(Rect, 1);
  if (!OnPaintBackground || !OnPaintBackground(Canvas, Inner))
    FillFromViewParams(Canvas, Inner, ViewParams);
  PaintTextWithFlags(Canvas, Inner, taCenter, vaCenter, false, false, Text, ViewParams.Font,
                     ViewParams.TextColor);
  PaintArrowPair(Canvas, Rect, FrameWidth(), Arrows, ArrowInset, clWindowText);
}

void TgwOffice11LookAndFeelPainter::PaintStateButton(TgwCanvas* Canvas, const TRect& Rect,
                                                     TgwButtonState State) const {
  WinXPPainter()->PaintStateButton(Canvas, Rect, State);
}

TColor TgwOffice11LookAndFeelPainter::SchemeColorA() const {
  return Office11(3);
}
TColor TgwOffice11LookAndFeelPainter::SchemeEdgeColor() const {
  return Office11(20);
}
TColor TgwOffice11LookAndFeelPainter::SchemeColorB() const {
  return Office11(21);
}

TColor TgwOffice11LookAndFeelPainter::SchemeHeaderColor() const {
  return Blend(Office11(2), Office11(3), 50);
}

// ---- The visual-style painter ----

namespace {

HTHEME Theme(TzbThemeObjectKind Kind) {
  return zbOpenThemeHandle(Kind);
}

constexpr Integer PushButtonStates[5] = {5, 1, 2, 3, 4};
constexpr Integer HeaderStates[5] = {1, 1, 2, 3, 1};
constexpr Integer TabStates[5] = {1, 1, 2, 3, 4};
constexpr Integer CloseButtonStates[5] = {1, 1, 2, 3, 4};
constexpr Integer DropDownStates[5] = {1, 1, 2, 3, 4};
constexpr Integer StateButtonStates[5] = {2, 2, 5, 3, 4};
constexpr Integer CheckStates[2][5] = {{1, 1, 2, 3, 4}, {5, 5, 6, 7, 8}};
// The explorer bar knows normal, hot and pressed only; the others draw normal.
constexpr Integer GroupExpandStates[5] = {1, 1, 2, 3, 1};

Integer ThumbState(TgwButtonState State) {
  switch (State) {
  case gwbsHot:
    return 2;
  case gwbsPressed:
    return 3;
  case gwbsDisabled:
    return 4;
  default:
    return 1;
  }
}

void DrawPart(TgwCanvas* Canvas, HTHEME Theme, Integer Part, Integer State, const TRect& Rect,
              const TRect* Clip = nullptr) {
  zbDrawThemeBackgroundRect(Theme, Canvas->DeviceHandle(), Part, State, Rect, Clip);
}

// A part's content margins in a 100 x 100 box (left, top, right, bottom).
bool ContentMargins(HTHEME Theme, Integer Part, Integer State, TRect& Margins) {
  const RECT Box{0, 0, 100, 100};
  RECT Content{};
  if (FAILED(GetThemeBackgroundContentRect(Theme, nullptr, Part, State, &Box, &Content)))
    return false;
  Margins = {Content.Left, Content.Top, 100 - Content.Right, 100 - Content.Bottom};
  return true;
}

bool PartSize(HTHEME Theme, Integer Part, Integer State, THEMESIZE Kind, TSize& Size) {
  return SUCCEEDED(zbGetThemePartSizeNoRect(Theme, nullptr, Part, State, Kind, &Size));
}

bool ThemeColor(HTHEME Theme, Integer Part, Integer State, Integer Property, TColor& Color) {
  COLORREF Value = 0;
  if (FAILED(GetThemeColor(Theme, Part, State, Property, &Value))) return false;
  Color = TColor(Value);
  return true;
}

} // namespace

Integer TgwWinXPLookAndFeelPainter::StyleNumber() const {
  return 3;
}

TColor TgwWinXPLookAndFeelPainter::FrameLineColor() const {
  TColor Color;
  if (HTHEME T = Theme(totComboBox); T && ThemeColor(T, 1, 1, TMT_BORDERCOLOR, Color)) return Color;
  return TgwStandardLookAndFeelPainter::FrameLineColor();
}

void TgwWinXPLookAndFeelPainter::PaintArrowButton(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwButtonState State, TgwArrowPointing Pointing,
                                                  bool WithFrame) const {
  HTHEME T = Theme(totScrollBar);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintArrowButton(Canvas, Rect, State, Pointing, WithFrame);
    return;
  }
  static constexpr Integer Offsets[5] = {1, 1, 2, 3, 4};
  DrawPart(Canvas, T, 1, 4 * Integer(Pointing) + Offsets[State], Rect);
}

void TgwWinXPLookAndFeelPainter::PaintArrowButtonFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                       TgwButtonState State) const {
  if (HTHEME T = Theme(totButton))
    DrawPart(Canvas, T, 1, PushButtonStates[State], Rect);
  else
    TgwStandardLookAndFeelPainter::PaintArrowButtonFrame(Canvas, Rect, State);
}

Integer TgwWinXPLookAndFeelPainter::FrameWidth() const {
  return Theme(totListView) ? 1 : 2;
}

void TgwWinXPLookAndFeelPainter::PaintFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  HTHEME T = Theme(totListView);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintFrame(Canvas, Rect);
    return;
  }
  Canvas->PushDC();
  Canvas->ExcludeFromClip(Shrunk(Rect, 1));
  DrawPart(Canvas, T, 5, 0, Rect);
  Canvas->PopDC();
}

TRect TgwWinXPLookAndFeelPainter::AdjustGroupedButtonRect(const TRect& Rect, Integer ButtonCount,
                                                          Integer ButtonIndex) const {
  const TRect Result =
      TgwStandardLookAndFeelPainter::AdjustGroupedButtonRect(Rect, ButtonCount, ButtonIndex);
  HTHEME T = Theme(totButton);
  return T && IsThemeBackgroundPartiallyTransparent(T, 1, 1) ? Inflated(Result, 1, 1) : Result;
}

Integer TgwWinXPLookAndFeelPainter::ButtonFrameWidth(TgwButtonState State) const {
  TRect Margins;
  if (HTHEME T = Theme(totButton); T && ContentMargins(T, 1, PushButtonStates[State], Margins))
    return Margins.Left;
  // The standard painter's widths (3 for the default button, which a flat 2
  // would paint its face over).
  return TgwStandardLookAndFeelPainter::ButtonFrameWidth(State);
}

TColor TgwWinXPLookAndFeelPainter::ButtonFaceColor(TgwButtonState State) const {
  TColor Color;
  if (HTHEME T = Theme(totButton);
      T && ThemeColor(T, 1, PushButtonStates[State], TMT_FILLCOLORHINT, Color))
    return Color;
  return TgwStandardLookAndFeelPainter::ButtonFaceColor(State);
}

TRect TgwWinXPLookAndFeelPainter::ButtonFocusBounds(TgwCanvas* Canvas, const TRect& Rect) const {
  if (HTHEME T = Theme(totButton)) {
    RECT Content{};
    if (SUCCEEDED(GetThemeBackgroundContentRect(T, Canvas->DeviceHandle(), 1, 1, &Rect, &Content)))
      return Content;
  }
  return TgwStandardLookAndFeelPainter::ButtonFocusBounds(Canvas, Rect);
}

TRect TgwWinXPLookAndFeelPainter::GroupedButtonFrameWidths(Integer ButtonCount,
                                                           Integer ButtonIndex) const {
  HTHEME T = Theme(totButton);
  TRect Margins;
  // Without the button theme the standard widths hold.
  if (!T || !ContentMargins(T, 1, 1, Margins))
    return TgwStandardLookAndFeelPainter::GroupedButtonFrameWidths(ButtonCount, ButtonIndex);
  if (IsThemeBackgroundPartiallyTransparent(T, 1, 1)) Margins = Inflated(Margins, -1, -1);
  return Margins;
}

TColor TgwWinXPLookAndFeelPainter::ButtonGlyphColor(TgwButtonState State, TColor Color) const {
  TColor Result;
  if (HTHEME T = Theme(totButton);
      T && ThemeColor(T, 1, PushButtonStates[State], TMT_TEXTCOLOR, Result))
    return Result;
  return TgwStandardLookAndFeelPainter::ButtonGlyphColor(State, Color);
}

Integer TgwWinXPLookAndFeelPainter::ButtonCaptionMargin() const {
  return 2;
}
Integer TgwWinXPLookAndFeelPainter::ButtonPressedShift() const {
  return 0;
}

void TgwWinXPLookAndFeelPainter::PaintPushButton(TgwCanvas* Canvas, const TRect& Rect,
                                                 const String& Caption, TgwButtonState State,
                                                 bool WithFrame, TColor FaceColor, TColor TextColor,
                                                 bool WordWrap) const {
  HTHEME T = Theme(totButton);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintPushButton(Canvas, Rect, Caption, State, WithFrame,
                                                   FaceColor, TextColor, WordWrap);
    return;
  }
  DrawPart(Canvas, T, 1, PushButtonStates[State], Rect);
  if (!Caption.empty())
    zbDrawThemeTextAnsi(T, Canvas->DeviceHandle(), 1, PushButtonStates[State], Caption, 37, 0,
                        Rect);
}

void TgwWinXPLookAndFeelPainter::PaintExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                   bool Expanded, TColor Color) const {
  HTHEME T = Theme(totTreeView);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintExpandToggle(Canvas, Rect, Expanded, Color);
    return;
  }
  DrawPart(Canvas, T, 2, Expanded ? 2 : 1, Rect);
  Canvas->ExcludeFromClip(Rect);
}

bool TgwWinXPLookAndFeelPainter::IsExpandTogglePaintedFirst() const {
  return false;
}

void TgwWinXPLookAndFeelPainter::PaintGroupExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                        bool Expanded, TgwButtonState State) const {
  if (HTHEME T = Theme(totExplorerBar))
    DrawPart(Canvas, T, Expanded ? 6 : 7, GroupExpandStates[State], Rect);
  else
    TgwStandardLookAndFeelPainter::PaintGroupExpandToggle(Canvas, Rect, Expanded, State);
}

void TgwWinXPLookAndFeelPainter::PaintSmallExpandToggle(TgwCanvas* Canvas, const TRect& Rect,
                                                        bool Expanded, TColor FrameColor,
                                                        TColor FaceColor) const {
  if (Theme(totTreeView))
    PaintExpandToggle(Canvas, Rect, Expanded, clDefault);
  else
    TgwStandardLookAndFeelPainter::PaintSmallExpandToggle(Canvas, Rect, Expanded, FrameColor,
                                                          FaceColor);
}

Integer TgwWinXPLookAndFeelPainter::ExpandToggleSize() const {
  TSize Size;
  if (HTHEME T = Theme(totTreeView); T && PartSize(T, 2, 2, TS_TRUE, Size)) return Size.cx;
  return 12;
}

Integer TgwWinXPLookAndFeelPainter::GroupExpandToggleSize() const {
  TSize Size;
  if (HTHEME T = Theme(totExplorerBar); T && PartSize(T, 7, 1, TS_TRUE, Size)) return Size.cx;
  return 15;
}

Integer TgwWinXPLookAndFeelPainter::SmallExpandToggleSize() const {
  return Theme(totTreeView) ? ExpandToggleSize() : 9;
}

bool TgwWinXPLookAndFeelPainter::HasHotButtons() const {
  return true;
}

bool TgwWinXPLookAndFeelPainter::HitsGroupExpandToggle(const TRect& Rect,
                                                       const TPoint& Point) const {
  HTHEME T = Theme(totExplorerBar);
  HRGN Region = nullptr;
  if (!T || FAILED(GetThemeBackgroundRegion(T, nullptr, 7, 1, &Rect, &Region)) || !Region)
    return TgwStandardLookAndFeelPainter::HitsGroupExpandToggle(Rect, Point);
  const bool Result = PtInRegion(Region, Point.X, Point.Y);
  DeleteObject(Region);
  return Result;
}

Integer TgwWinXPLookAndFeelPainter::CheckFrameWidth() const {
  return Theme(totButton) ? 0 : 2;
}

TSize TgwWinXPLookAndFeelPainter::CheckBoxExtent() const {
  TSize Size;
  if (HTHEME T = Theme(totButton); T && PartSize(T, 3, 5, TS_TRUE, Size)) return Size;
  return TgwStandardLookAndFeelPainter::CheckBoxExtent();
}

void TgwWinXPLookAndFeelPainter::PaintCheckMark(TgwCanvas* Canvas, const TRect& Rect,
                                                TgwButtonState State, bool Checked,
                                                TColor Color) const {
  if (HTHEME T = Theme(totButton))
    DrawPart(Canvas, T, 3, CheckStates[Checked][State], Rect);
  else
    TgwStandardLookAndFeelPainter::PaintCheckMark(Canvas, Rect, State, Checked, Color);
}

void TgwWinXPLookAndFeelPainter::PaintCheckFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                 TgwButtonState State) const {
  if (!Theme(totButton)) TgwStandardLookAndFeelPainter::PaintCheckFrame(Canvas, Rect, State);
}

void TgwWinXPLookAndFeelPainter::PaintRadioButton(TgwCanvas* Canvas, Integer X, Integer Y,
                                                  TgwButtonState State, bool Checked, bool Focused,
                                                  TColor BackgroundColor, bool IsDesigning) const {
  HTHEME T = Theme(totButton);
  if (!T) {
    // Without the button theme the standard painter's pictures stand in.
    TgwStandardLookAndFeelPainter::PaintRadioButton(Canvas, X, Y, State, Checked, Focused,
                                                    BackgroundColor, IsDesigning);
    return;
  }
  const TSize Size = RadioButtonExtent();
  DrawPart(Canvas, T, 2, CheckStates[Checked][State], {X, Y, X + Size.cx, Y + Size.cy});
}

TSize TgwWinXPLookAndFeelPainter::RadioButtonExtent() const {
  TSize Size;
  if (HTHEME T = Theme(totButton); T && PartSize(T, 2, 1, TS_TRUE, Size)) return Size;
  return TgwStandardLookAndFeelPainter::RadioButtonExtent();
}

void TgwWinXPLookAndFeelPainter::PaintHeader(
    TgwCanvas* Canvas, const TRect& Bounds, const TRect& TextBounds, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground, bool AtRightEnd, bool IsLast) const {
  HTHEME T = Theme(totHeader);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintHeader(
        Canvas, Bounds, TextBounds, Neighbors, Borders, State, AlignmentHorz, AlignmentVert,
        MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor, OnPaintBackground,
        AtRightEnd, IsLast);
    return;
  }
  const Integer HeaderState = HeaderStates[State];
  const TzbOffice11Scheme Scheme = zbCurrentOffice11Scheme();
  const bool RightItem = AtRightEnd && HeaderState == 1 &&
                         (Scheme == zbOffice11SchemeBlue || Scheme == zbOffice11SchemeOlive);
  const Integer Part = RightItem ? 3 : 1;
  DrawPart(Canvas, T, Part, HeaderState, Bounds);
  const TRect TextRect = State == gwbsPressed ? Offset(TextBounds, 1, 1) : TextBounds;
  PaintThemedText(Canvas, T, Part, HeaderState, Bounds, TextRect, AlignmentHorz, AlignmentVert,
                  MultiLine, ShowEndEllipsis, false, Text, Font, TextColor, BackgroundColor);
}

void TgwWinXPLookAndFeelPainter::PaintHeaderPressedOverlay(TgwCanvas*, const TRect&) const {}

void TgwWinXPLookAndFeelPainter::PaintHeaderSection(
    TgwCanvas* Canvas, const TRect& Rect, const TRect& TextRect, TgwBorders Neighbors,
    TgwBorders Borders, TgwButtonState State, TAlignment AlignmentHorz,
    TgwAlignmentVert AlignmentVert, bool MultiLine, bool ShowEndEllipsis, const String& Text,
    TFont* Font, TColor TextColor, TColor BackgroundColor) const {
  Canvas->FillArea(Rect, clBtnFace);
  PaintHeader(Canvas, Rect, TextRect, Neighbors, Borders, State, AlignmentHorz, AlignmentVert,
              MultiLine, ShowEndEllipsis, Text, Font, TextColor, BackgroundColor, {}, false, false);
}

void TgwWinXPLookAndFeelPainter::PaintSortGlyph(TgwCanvas* Canvas, const TRect& Rect,
                                                bool Ascending) const {
  UltraFlatPainter()->PaintSortGlyph(Canvas, Rect, Ascending);
}

Integer TgwWinXPLookAndFeelPainter::HeaderFrameWidth() const {
  TRect Margins;
  if (HTHEME T = Theme(totHeader); T && ContentMargins(T, 1, 1, Margins))
    return (Margins.Left + Margins.Top) / 2;
  return 1;
}

Integer TgwWinXPLookAndFeelPainter::HeaderSectionFrameWidth(TgwButtonState) const {
  return HeaderFrameWidth();
}

TRect TgwWinXPLookAndFeelPainter::HeaderSectionContentBounds(const TRect& Rect,
                                                             TgwButtonState State) const {
  if (Theme(totHeader)) return Shrunk(Rect, HeaderFrameWidth());
  return TgwStandardLookAndFeelPainter::HeaderSectionContentBounds(Rect, State);
}

bool TgwWinXPLookAndFeelPainter::HasHotHeaders() const {
  return true;
}
TPoint TgwWinXPLookAndFeelPainter::SortGlyphSize() const {
  return {7, 8};
}

void TgwWinXPLookAndFeelPainter::PaintFooterFrame(TgwCanvas* Canvas, const TRect& Rect) const {
  HTHEME T = Theme(totEdit);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintFooterFrame(Canvas, Rect);
    return;
  }
  DrawThemeEdge(T, Canvas->DeviceHandle(), 0, 0, &Rect, BDR_RAISEDINNER, BF_RECT, nullptr);
}

void TgwWinXPLookAndFeelPainter::PaintFooterCell(
    TgwCanvas* Canvas, const TRect& Rect, TAlignment AlignmentHorz, TgwAlignmentVert AlignmentVert,
    bool MultiLine, const String& Text, TFont* Font, TColor TextColor, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  HTHEME T = Theme(totTrackBar);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintFooterCell(Canvas, Rect, AlignmentHorz, AlignmentVert,
                                                   MultiLine, Text, Font, TextColor,
                                                   BackgroundColor, OnPaintBackground);
    return;
  }
  DrawPart(Canvas, T, 1, 1, Rect);
  PaintThemedText(Canvas, T, 1, 1, Rect, FooterCellTextBounds(Rect), AlignmentHorz, AlignmentVert,
                  MultiLine, false, false, Text, Font, TextColor, BackgroundColor);
}

Integer TgwWinXPLookAndFeelPainter::FooterFrameWidth() const {
  return 1;
}

Integer TgwWinXPLookAndFeelPainter::FooterCellFrameWidth() const {
  TRect Margins;
  if (HTHEME T = Theme(totTrackBar); T && ContentMargins(T, 1, 1, Margins)) return Margins.Left;
  return 1;
}

Integer TgwWinXPLookAndFeelPainter::FooterCellSpacing() const {
  return 1;
}
bool TgwWinXPLookAndFeelPainter::AreFooterCellsPaintedFirst() const {
  return false;
}

void TgwWinXPLookAndFeelPainter::PaintFilterCloseButton(TgwCanvas* Canvas, const TRect& Rect,
                                                        TgwButtonState State) const {
  if (HTHEME T = Theme(totWindow))
    DrawPart(Canvas, T, 19, CloseButtonStates[State], Rect);
  else
    TgwStandardLookAndFeelPainter::PaintFilterCloseButton(Canvas, Rect, State);
}

void TgwWinXPLookAndFeelPainter::PaintFilterDropButton(TgwCanvas* Canvas, const TRect& Rect,
                                                       TgwButtonState State, bool Active) const {
  if (HTHEME T = Theme(totComboBox))
    DrawPart(Canvas, T, 1, DropDownStates[State], Rect);
  else
    TgwStandardLookAndFeelPainter::PaintFilterDropButton(Canvas, Rect, State, Active);
}

TPoint TgwWinXPLookAndFeelPainter::FilterEnableBoxExtent() const {
  TSize Size;
  if (HTHEME T = Theme(totButton); T && PartSize(T, 3, 5, TS_TRUE, Size)) return {Size.cx, Size.cy};
  return {13, 13};
}

TPoint TgwWinXPLookAndFeelPainter::FilterCloseButtonExtent() const {
  TSize Size;
  if (HTHEME T = Theme(totWindow); T && PartSize(T, 19, 1, TS_TRUE, Size))
    return {Size.cx + 4, Size.cy + 4};
  return {16, 14};
}

void TgwWinXPLookAndFeelPainter::PaintTab(TgwCanvas* Canvas, const TRect& Rect, TgwBorders Borders,
                                          const String& Text, TgwButtonState State, bool Vertical,
                                          TFont* Font, TColor TextColor, TColor BackgroundColor,
                                          bool ShowPrefix) const {
  HTHEME T = Theme(totTab);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintTab(Canvas, Rect, Borders, Text, State, Vertical, Font,
                                            TextColor, BackgroundColor, ShowPrefix);
    return;
  }
  const Integer W = Rect.Right - Rect.Left;
  const Integer H = Rect.Bottom - Rect.Top;
  TRect Clip = Vertical ? TRect{0, 0, H, W} : Rect;
  TRect Drawing = Clip;
  if (!Borders.Contains(Vertical ? bTop : bLeft)) Drawing.Left -= 2;
  if (!Borders.Contains(Vertical ? bBottom : bRight)) Drawing.Right += 2;
  const bool Selected = State == gwbsPressed;
  if (Selected)
    ++Drawing.Bottom;
  else
    --Clip.Bottom;
  if (Vertical) {
    TgwBitmap Bitmap(H, W);
    Bitmap.CanvasWrapper()->FillArea({0, 0, H, W},
                                     BackgroundColor == clDefault ? clBtnFace : BackgroundColor);
    DrawPart(Bitmap.CanvasWrapper(), T, 1, TabStates[State], Drawing, &Clip);
    Bitmap.TurnPixels(1, false);
    Canvas->CopyArea(Rect, Bitmap.Canvas(), {0, 0, W, H});
    Drawing = {Rect.Left + Drawing.Top, Rect.Top + Drawing.Left, Rect.Left + Drawing.Bottom,
               Rect.Top + Drawing.Right};
  } else {
    DrawPart(Canvas, T, 1, TabStates[State], Drawing, &Clip);
  }
  if (Selected) (Vertical ? Drawing.Right : Drawing.Bottom) -= 2;
  PaintThemedText(Canvas, T, 1, TabStates[State], Drawing, Drawing, taCenter, vaCenter, false,
                  false, ShowPrefix, Text, Font, TextColor, BackgroundColor);
}

void TgwWinXPLookAndFeelPainter::PaintTabFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorder Side,
                                               TgwBorders Borders, bool Vertical) const {
  if (!Theme(totTab))
    TgwStandardLookAndFeelPainter::PaintTabFrame(Canvas, Rect, Side, Borders, Vertical);
}

void TgwWinXPLookAndFeelPainter::PaintTabStripBase(TgwCanvas* Canvas, const TRect& Rect,
                                                   TgwBorders Borders, bool Vertical) const {
  HTHEME T = Theme(totTab);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintTabStripBase(Canvas, Rect, Borders, Vertical);
    return;
  }
  RECT Content = Rect;
  GetThemeBackgroundContentRect(T, Canvas->DeviceHandle(), 9, 0, &Rect, &Content);
  const TRect Margins{Content.Left - Rect.Left, Content.Top - Rect.Top, Rect.Right - Content.Right,
                      Rect.Bottom - Content.Bottom};
  TRect Drawing = Rect;
  if (Vertical) {
    Drawing.Right += 10;
    Drawing.Bottom += Margins.Bottom - Margins.Top;
  } else {
    Drawing.Bottom += 10;
    Drawing.Right += Margins.Right - Margins.Left;
  }
  DrawPart(Canvas, T, 9, 0, Drawing, &Rect);
}

bool TgwWinXPLookAndFeelPainter::CanPaintTab(bool) const {
  return Theme(totTab) != nullptr;
}

bool TgwWinXPLookAndFeelPainter::HasHotTabs(bool) const {
  return Theme(totTab) != nullptr;
}

Integer TgwWinXPLookAndFeelPainter::TabFrameWidth(bool) const {
  return 1;
}

void TgwWinXPLookAndFeelPainter::PaintIndicatorCell(
    TgwCanvas* Canvas, const TRect& Rect, TgwIndicatorGlyph Glyph, TColor BackgroundColor,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  FlatPainter()->TgwCustomLookAndFeelPainter::PaintIndicatorCell(
      Canvas, Rect, Glyph, BackgroundColor, OnPaintBackground);
}

Integer TgwWinXPLookAndFeelPainter::ThumbMinimumSize(bool Vertical) const {
  HTHEME T = Theme(totScrollBar);
  const Integer Part = Vertical ? 8 : 9;
  TSize Minimum;
  if (!T || !PartSize(T, Part, 1, TS_MIN, Minimum)) return 8;
  Integer Result = Vertical ? Minimum.cy : Minimum.cx;
  TSize True;
  if (PartSize(T, Part, 1, TS_TRUE, True))
    Result = std::max(Result, (Vertical ? True.cy : True.cx) + 4);
  return std::max(Result, 8);
}

void TgwWinXPLookAndFeelPainter::PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal,
                                                       const TRect& Rect, TgwScrollBarHitPart Part,
                                                       TgwButtonState State) const {
  if (IsEmptyRect(Rect)) return;
  HTHEME T = Theme(totScrollBar);
  if (!T || Part == shpNone) {
    TgwStandardLookAndFeelPainter::PaintScrollBarElement(Canvas, Horizontal, Rect, Part, State);
    return;
  }
  if (IsArrowPart(Part)) {
    PaintArrowButton(Canvas, Rect, State, ArrowOfPart(Horizontal, Part), true);
  } else if (Part == shpThumb) {
    DrawPart(Canvas, T, Horizontal ? 2 : 3, ThumbState(State), Rect);
    DrawPart(Canvas, T, Horizontal ? 8 : 9, 0, Rect);
  } else {
    const bool First = Part == shpPageBefore;
    DrawPart(Canvas, T, Horizontal ? (First ? 4 : 5) : (First ? 6 : 7), ThumbState(State), Rect);
  }
}

// A themed track part may be stretched over its area.
bool TgwWinXPLookAndFeelPainter::ScrollBarPagesFilledByPosition() const {
  return !Theme(totScrollBar);
}

TColor TgwWinXPLookAndFeelPainter::PaleContentColor() const {
  return 0xD5FFFF;
}

void TgwWinXPLookAndFeelPainter::PaintHeaderWithArrowPair(
    TgwCanvas* Canvas, const TRect& Rect, const String& Text, TgwBorders Neighbors,
    const TgwViewParams& ViewParams, Integer Arrows, Integer ArrowInset,
    const TgwPaintBackgroundFunc& OnPaintBackground) const {
  PaintHeader(Canvas, Rect, HeaderContentBounds(Rect, gwAllBorders), Neighbors, gwAllBorders,
              gwbsNormal, taCenter, vaCenter, false, false, Text, ViewParams.Font,
              ViewParams.TextColor, ViewParams.Color, OnPaintBackground,
              !Neighbors.Contains(bRight));
  PaintArrowPair(Canvas, Rect, FrameWidth(), Arrows, ArrowInset, clWindowText);
}

void TgwWinXPLookAndFeelPainter::PaintStateButton(TgwCanvas* Canvas, const TRect& Rect,
                                                  TgwButtonState State) const {
  if (HTHEME T = Theme(totToolBar))
    DrawPart(Canvas, T, 1, StateButtonStates[State], Rect);
  else
    TgwStandardLookAndFeelPainter::PaintStateButton(Canvas, Rect, State);
}

void TgwWinXPLookAndFeelPainter::PaintSplitterFrame(TgwCanvas* Canvas, const TRect& Rect,
                                                    bool Horizontal,
                                                    const TgwViewParams& ViewParams) const {
  HTHEME ComboBox = Theme(totComboBox);
  TColor Color;
  if (!ComboBox || !Theme(totListView) || !ThemeColor(ComboBox, 1, 1, TMT_BORDERCOLOR, Color)) {
    TgwStandardLookAndFeelPainter::PaintSplitterFrame(Canvas, Rect, Horizontal, ViewParams);
    return;
  }
  PaintSplitterLines(Canvas, Rect, Horizontal, {{Color, Color}}, ViewParams);
}

void TgwWinXPLookAndFeelPainter::PaintSizeGrip(TgwCanvas* Canvas, const TRect& Rect,
                                               TColor BackgroundColor) const {
  HTHEME T = Theme(totScrollBar);
  if (!T) {
    TgwStandardLookAndFeelPainter::PaintSizeGrip(Canvas, Rect, clDefault);
    return;
  }
  Canvas->FillArea(Rect, BackgroundColor);
  DrawPart(Canvas, T, 10, 1, Rect);
}

void TgwWinXPLookAndFeelPainter::PaintThemedText(TgwCanvas* Canvas, HTHEME Theme, Integer PartId,
                                                 Integer StateId, const TRect&,
                                                 const TRect& TextRect, TAlignment AlignmentHorz,
                                                 TgwAlignmentVert AlignmentVert, bool MultiLine,
                                                 bool ShowEndEllipsis, bool ShowPrefix,
                                                 const String& Text, TFont* Font, TColor TextColor,
                                                 TColor) const {
  if (Text.empty()) return;
  TakeFont(Canvas, Font, TextColor);
  TRect R = TextRect;
  if (MultiLine && AlignmentVert != vaTop)
    Canvas->PlaceTextVertically(R, Text, AlignmentVert == vaBottom ? 1 : 2, true, ShowPrefix, true,
                                false);
  DWORD Flags = AlignmentHorz == taRightJustify ? 2 : AlignmentHorz == taCenter ? 1 : 0;
  Flags |= AlignmentVert == vaBottom ? 8 : AlignmentVert == vaCenter ? 4 : 0;
  Flags |= MultiLine ? 16 : 32;
  if (ShowEndEllipsis) Flags |= 32768;
  if (!ShowPrefix) Flags |= 2048;
  Flags |= 8192;
  zbDrawThemeTextAnsi(Theme, Canvas->DeviceHandle(), PartId, StateId, Text, Flags, 0, R);
}

// ---- Shared resources ----

TgwLookAndFeelKind gwStyleNumberToKind(Integer StyleNumber) {
  switch (StyleNumber) {
  case 0:
    return lfFlat;
  case 2:
    return lfUltraFlat;
  case 4:
    return lfOffice11;
  default:
    return lfStandard;
  }
}

namespace {

TSize CheckBitmapCell() {
  const HBITMAP Bitmap = CreateSystemBitmap(OBM_CHECKBOXES);
  BITMAP Record{};
  GetObject(Bitmap, sizeof(Record), &Record);
  DeleteObject(Bitmap);
  return {Record.bmWidth / 4, Record.bmHeight / 3};
}

} // namespace

void gwComputeCheckBoxExtent() {
  GCheckBoxExtent = CheckBitmapCell();
}

TPoint gwScanWhileColor(HDC DC, const TRect& Bounds, TPoint Start, TPoint Step, TColor Color) {
  const TColorRef Wanted = ColorToRGB(Color);
  TPoint P = Start;
  while (gwRectHoldsPoint(Bounds, P) && (GetPixel(DC, P.X, P.Y) & 0xFFFFFF) == Wanted)
    P = {P.X + Step.X, P.Y + Step.Y};
  return P;
}

namespace {

// The pattern codes of a radio picture.
enum : Byte {
  rcOutside,
  rcOuterUpperLeft,
  rcOuterLowerRight,
  rcInnerUpperLeft,
  rcInnerLowerRight,
  rcBody,
  rcDot
};

struct TRadioGeometry {
  TSize Cell;
  TRect Radio; // the radio inside the cell
  TRect Dot;   // in cell coordinates
  std::vector<std::vector<Byte>> Pattern;
};

// Draws into a fresh Width x Height bitmap filled with Background.
template <class F> void WithScratch(Integer Width, Integer Height, TColor Background, F Draw) {
  TBitmap Bitmap(Width, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TCanvas* Canvas = Bitmap.Canvas();
  Canvas->Brush()->SetColor(Background);
  Canvas->FillRect({0, 0, Width, Height});
  Draw(Canvas);
}

bool IsBlack(TCanvas* Canvas, Integer X, Integer Y) {
  return (ColorToRGB(Canvas->Pixels(X, Y)) & 0xFFFFFF) == 0;
}

// Below the diagonal from the top-right to the bottom-left corner.
bool BelowDiagonal(Integer Column, Integer Row, Integer W, Integer H, bool OnDiagonalCounts) {
  const Integer A = (H - 1) * (W - Column - 1);
  const Integer B = Row * (W - 1);
  return A < B || (A == B && OnDiagonalCounts);
}

void MeasureRadio(TRadioGeometry& G) {
  G.Cell = CheckBitmapCell();
  const Integer CW = G.Cell.cx, CH = G.Cell.cy;
  WithScratch(CW, CH, clBlack, [&](TCanvas* Canvas) {
    RECT R{0, 0, CW, CH};
    DrawFrameControl(Canvas->Handle(), &R, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
    Integer Left = -1, Columns = 0, Top = -1, Rows = 0;
    for (Integer X = 0; X < CW; ++X) {
      bool Any = false;
      for (Integer Y = 0; Y < CH && !Any; ++Y)
        Any = IsBlack(Canvas, X, Y);
      if (Any && Left < 0) Left = X;
      Columns += Any;
    }
    for (Integer Y = 0; Y < CH; ++Y) {
      bool Any = false;
      for (Integer X = 0; X < CW && !Any; ++X)
        Any = IsBlack(Canvas, X, Y);
      if (Any && Top < 0) Top = Y;
      Rows += Any;
    }
    G.Radio = {std::max(Left, 0), std::max(Top, 0), std::max(Left, 0) + Columns,
               std::max(Top, 0) + Rows};
  });
  WithScratch(CW, CH, clBlack, [&](TCanvas* Canvas) {
    RECT R{0, 0, CW, CH};
    const HDC DC = Canvas->Handle();
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
    const TRect Cell{0, 0, CW, CH};
    const Integer W = G.Radio.Right - G.Radio.Left, H = G.Radio.Bottom - G.Radio.Top;
    // Both scans stop at the cell's edges.
    const Integer Column = G.Radio.Left + W / 2 - 1;
    const TPoint Up =
        gwScanWhileColor(DC, Cell, {Column, G.Radio.Top + H / 2 - 2}, {0, -1}, clWindowText);
    G.Dot.Top = Up.Y + 2;
    G.Dot.Bottom = gwScanWhileColor(DC, Cell, {Column, G.Dot.Top}, {0, 1}, clWindowText).Y;
    const Integer Row = G.Radio.Top + H / 2 - 1;
    const TPoint Leftwards =
        gwScanWhileColor(DC, Cell, {G.Radio.Left + W / 2 - 2, Row}, {-1, 0}, clWindowText);
    G.Dot.Left = Leftwards.X + 2;
    G.Dot.Right = gwScanWhileColor(DC, Cell, {G.Dot.Left, Row}, {1, 0}, clWindowText).X;
  });
}

void BuildPattern(TRadioGeometry& G) {
  const Integer W = G.Radio.Right - G.Radio.Left, H = G.Radio.Bottom - G.Radio.Top;
  auto& P = G.Pattern;
  P.assign(size_t(H), std::vector<Byte>(size_t(W), rcOutside));
  auto At = [&](Integer Column, Integer Row) -> Byte& { return P[size_t(Row)][size_t(Column)]; };
  auto InOuterRing = [&](Integer Column, Integer Row) {
    return At(Column, Row) == rcOuterUpperLeft || At(Column, Row) == rcOuterLowerRight;
  };
  WithScratch(W, H, clWhite, [&](TCanvas* Canvas) {
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->RoundRect(0, 0, W, H, W - 1, H - 1);
    for (Integer Row = 0; Row < H; ++Row)
      for (Integer Column = 0; Column < W; ++Column)
        if (IsBlack(Canvas, Column, Row))
          At(Column, Row) =
              BelowDiagonal(Column, Row, W, H, false) ? rcOuterLowerRight : rcOuterUpperLeft;
  });
  for (Integer Row = 1; Row <= H - 2; ++Row) {
    for (Integer Column = W / 2 - 1; Column >= 0 && At(Column, Row) == rcOutside; --Column)
      At(Column, Row) = rcBody;
    for (Integer Column = W / 2; Column < W && At(Column, Row) == rcOutside; ++Column)
      At(Column, Row) = rcBody;
  }
  std::vector<std::pair<Integer, Integer>> Marked;
  auto Walk = [&](Integer Column, Integer Row, Integer DX, Integer DY, bool MarkAll) {
    Integer LastX = -1, LastY = -1;
    while (Column >= 0 && Column < W && Row >= 0 && Row < H && !InOuterRing(Column, Row)) {
      if (MarkAll) Marked.emplace_back(Column, Row);
      LastX = Column;
      LastY = Row;
      Column += DX;
      Row += DY;
    }
    if (LastX >= 0) Marked.emplace_back(LastX, LastY);
  };
  for (Integer Row = 1; Row <= H - 2; ++Row) {
    const bool Edge = Row == 1 || Row == H - 2;
    Walk(W / 2 - 1, Row, -1, 0, Edge);
    Walk(W / 2, Row, 1, 0, Edge);
  }
  for (Integer Column = 1; Column <= W - 2; ++Column) {
    const bool Edge = Column == 1 || Column == W - 2;
    Walk(Column, H / 2 - 1, 0, -1, Edge);
    Walk(Column, H / 2, 0, 1, Edge);
  }
  for (const auto& [Column, Row] : Marked)
    At(Column, Row) =
        BelowDiagonal(Column, Row, W, H, Column > W / 2 - 1) ? rcInnerLowerRight : rcInnerUpperLeft;
  WithScratch(W, H, clWhite, [&](TCanvas* Canvas) {
    Canvas->Brush()->SetColor(clBlack);
    Canvas->Pen()->SetColor(clBlack);
    const TRect D = Offset(G.Dot, -G.Radio.Left, -G.Radio.Top);
    Canvas->RoundRect(D.Left, D.Top, D.Right, D.Bottom, (D.Right - D.Left) / 2,
                      (D.Bottom - D.Top) / 2);
    for (Integer Row = 0; Row < H; ++Row)
      for (Integer Column = 0; Column < W; ++Column)
        if (IsBlack(Canvas, Column, Row)) At(Column, Row) = rcDot;
  });
}

// Measured when the pictures are first made; kept until the unit ends.
std::unique_ptr<TRadioGeometry> GRadioGeometry;

const TRadioGeometry& RadioGeometry() {
  if (!GRadioGeometry) {
    GRadioGeometry = std::make_unique<TRadioGeometry>();
    MeasureRadio(*GRadioGeometry);
    BuildPattern(*GRadioGeometry);
  }
  return *GRadioGeometry;
}

struct TRadioColors {
  TColor Codes[7];
};

TRadioColors RadioColors(TgwLookAndFeelKind Kind, Integer State, bool Checked, bool IsDesigning,
                         bool Focused) {
  const bool Disabled = State == 4, Hot = State == 2, Pressed = State == 3;
  TColor Body;
  if (Kind == lfOffice11)
    Body = Hot ? Office11(42) : Pressed ? Office11(44) : Disabled ? clBtnFace : clWindow;
  else if (Disabled)
    Body = clBtnFace;
  else if (Kind == lfUltraFlat)
    Body = Hot ? gwHighlightMixLight() : Pressed ? gwHighlightMixStrong() : clWindow;
  else
    Body = Pressed ? clBtnFace : clWindow;

  TRadioColors C{};
  C.Codes[rcOutside] = clBlack;
  C.Codes[rcBody] = Body;
  const bool Emphasis = Focused || Hot || Pressed || IsDesigning;
  switch (Kind) {
  case lfFlat:
    C.Codes[1] = clBtnShadow, C.Codes[2] = clBtnHighlight, C.Codes[3] = cl3DLight,
    C.Codes[4] = cl3DLight;
    break;
  case lfStandard:
    C.Codes[1] = clBtnShadow, C.Codes[2] = clBtnHighlight, C.Codes[3] = cl3DDkShadow,
    C.Codes[4] = cl3DLight;
    break;
  case lfUltraFlat:
    C.Codes[1] = C.Codes[2] = Emphasis && !Disabled ? clHighlight : clBtnShadow;
    C.Codes[3] = C.Codes[4] = Body;
    break;
  case lfOffice11:
    C.Codes[1] = C.Codes[2] = Disabled ? Office11(52) : Emphasis ? Office11(41) : clBtnText;
    C.Codes[3] = C.Codes[4] = Body;
    break;
  }
  if (!Checked)
    C.Codes[rcDot] = Body;
  else if (Disabled)
    C.Codes[rcDot] = Kind == lfOffice11 ? Office11(52) : clBtnShadow;
  else
    C.Codes[rcDot] = clWindowText;
  return C;
}

} // namespace

TgwRadioButtonImageList::TgwRadioButtonImageList() {
  const TSize S = Size();
  FImages = std::make_unique<TImageList>(S.cx, S.cy);
  FMask = std::make_unique<TBitmap>(S.cx, S.cy);
  FMask->SetMonochrome(true);
  TCanvas* Canvas = FMask->Canvas();
  Canvas->Brush()->SetColor(clWhite);
  Canvas->FillRect({0, 0, S.cx, S.cy});
  Canvas->Brush()->SetColor(clBlack);
  Canvas->Pen()->SetColor(clBlack);
  Canvas->RoundRect(0, 0, S.cx, S.cy, S.cx - 1, S.cy - 1);
  Fill();
}

TgwRadioButtonImageList::~TgwRadioButtonImageList() = default;

TSize TgwRadioButtonImageList::Size() const {
  const TRect& R = RadioGeometry().Radio;
  return {R.Right - R.Left, R.Bottom - R.Top};
}

Integer TgwRadioButtonImageList::Count() const {
  return FImages->Count();
}

Integer TgwRadioButtonImageList::PictureIndex(Integer State, bool Checked, TgwLookAndFeelKind Kind,
                                              bool IsDesigning, bool Focused) {
  return State - 1 + 4 * Checked + 8 * Integer(Kind) + 32 * IsDesigning + 64 * Focused;
}

const std::vector<std::vector<Byte>>& TgwRadioButtonImageList::Pattern() {
  return RadioGeometry().Pattern;
}

TRect TgwRadioButtonImageList::DotBounds() {
  return RadioGeometry().Dot;
}

void TgwRadioButtonImageList::Fill() {
  const auto& Pattern = RadioGeometry().Pattern;
  const TSize S = Size();
  for (bool Focused : {false, true})
    for (bool IsDesigning : {false, true})
      for (Integer Kind = 0; Kind < 4; ++Kind)
        for (bool Checked : {false, true})
          for (Integer State = 1; State <= 4; ++State) {
            const TRadioColors Colors =
                RadioColors(TgwLookAndFeelKind(Kind), State, Checked, IsDesigning, Focused);
            TgwPixels Pixels;
            Pixels.reserve(size_t(S.cx * S.cy));
            for (const auto& Row : Pattern)
              for (Byte Code : Row) {
                const TColorRef RGB = ColorToRGB(Colors.Codes[Code]);
                Pixels.push_back({Byte(RGB >> 16), Byte(RGB >> 8), Byte(RGB), 0});
              }
            TBitmap Picture(S.cx, S.cy);
            Picture.SetPixelFormat(pf32bit);
            gwWriteBitmapPixels(&Picture, Pixels, true);
            FImages->Add(&Picture, FMask.get());
          }
}

void TgwRadioButtonImageList::Reset() {
  FImages->Clear();
  Fill();
}

void TgwRadioButtonImageList::Draw(TgwCanvas* Canvas, Integer X, Integer Y, TgwLookAndFeelKind Kind,
                                   TgwButtonState State, bool Checked, bool Focused,
                                   bool IsDesigning, TColor BackgroundColor) {
  const Integer Index =
      PictureIndex(State == gwbsDefault ? 1 : Integer(State), Checked, Kind, IsDesigning, Focused);
  if (BackgroundColor == clDefault) {
    FImages->Draw(Canvas->PlatformCanvas(), X, Y, Index);
    return;
  }
  const TSize S = Size();
  TBitmap Bitmap(S.cx, S.cy);
  Bitmap.SetPixelFormat(pf32bit);
  Bitmap.Canvas()->Brush()->SetColor(BackgroundColor);
  Bitmap.Canvas()->FillRect({0, 0, S.cx, S.cy});
  FImages->Draw(Bitmap.Canvas(), 0, 0, Index);
  Canvas->PlatformCanvas()->Draw(X, Y, &Bitmap);
}

TgwRadioButtonImageList* gwRadioButtonImages() {
  if (!GRadioImages) GRadioImages = new TgwRadioButtonImageList;
  return GRadioImages;
}

TCustomImageList* gwIndicatorImages() {
  return GIndicatorImages;
}

TBitmap* gwScrollBarCheckerBitmap(bool Pressed) {
  return GCheckerBitmaps[Pressed];
}

void gwLoadIndicatorImages() {
  FreeAndNil(GIndicatorImages);
  static const char* const Names[6] = {"GW_ARROWBITMAP",      "GW_EDITBITMAP",
                                       "GW_INSERTBITMAP",     "GW_MULTIDOTBITMAP",
                                       "GW_MULTIARROWBITMAP", "GW_FILTERBITMAP"};
  for (const char* Name : Names) {
    std::unique_ptr<TBitmap> Bitmap(gwLoadPainterBitmap(Name));
    if (!GIndicatorImages) GIndicatorImages = new TImageList(Bitmap->Width(), Bitmap->Height());
    GIndicatorImages->AddMasked(Bitmap.get(), clWhite);
  }
}

namespace {

TBitmap* MakeCheckerBitmap(TColor Differ, TColor Same) {
  auto* Bitmap = new TBitmap(8, 8);
  Bitmap->SetPixelFormat(pf32bit);
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 8; ++X)
      Bitmap->Canvas()->SetPixels(X, Y, ColorToRGB((X + Y) % 2 != 0 ? Differ : Same));
  return Bitmap;
}

void HandleSystemColorsChanged(TObject*) {
  if (GRadioImages) GRadioImages->Reset();
}

} // namespace

// ---- The skin registry ----

bool TgwExtendedStylePainters::FindPainter(const String& Name,
                                           TgwLookAndFeelPainterClass& Painter) const {
  Painter = nullptr;
  if (Name.empty()) return false;
  const auto It = std::find_if(FEntries.begin(), FEntries.end(),
                               [&](const TEntry& Each) { return AnsiSameText(Each.Name, Name); });
  if (It == FEntries.end()) return false;
  Painter = It->Painter;
  return true;
}

void TgwExtendedStylePainters::RegisterPainter(const String& Name,
                                               TgwLookAndFeelPainterClass Painter) {
  const auto It = std::find_if(FEntries.begin(), FEntries.end(),
                               [&](const TEntry& Each) { return AnsiSameText(Each.Name, Name); });
  if (It != FEntries.end())
    It->Painter = Painter;
  else
    FEntries.push_back({Name, Painter});
  NotifyListeners();
}

void TgwExtendedStylePainters::UnregisterPainter(const String& Name) {
  if (std::erase_if(FEntries, [&](const TEntry& Each) { return AnsiSameText(Each.Name, Name); }))
    NotifyListeners();
}

void TgwExtendedStylePainters::AddListener(IgwSkinPainterObserver* Listener) {
  if (!HasListener(Listener)) FListeners.push_back(Listener);
}

void TgwExtendedStylePainters::RemoveListener(IgwSkinPainterObserver* Listener) {
  std::erase(FListeners, Listener);
}

bool TgwExtendedStylePainters::HasListener(IgwSkinPainterObserver* Listener) const {
  return std::find(FListeners.begin(), FListeners.end(), Listener) != FListeners.end();
}

void TgwExtendedStylePainters::NotifyListeners() {
  // A listener told of the change re-registers or leaves.
  ForEachListed(FListeners, [](IgwSkinPainterObserver* Each) { Each->PainterChanged(); });
}

TgwExtendedStylePainters* gwExtendedStylePainters() {
  return GRegistry;
}

TUnit gwLookAndFeelPaintersUnit() {
  return {"gwLookAndFeelPainters",
          [] {
            GRegistry = new TgwExtendedStylePainters;
            gwLoadIndicatorImages();
            GCheckerBitmaps[0] = MakeCheckerBitmap(clBtnHighlight, clBtnFace);
            GCheckerBitmaps[1] = MakeCheckerBitmap(cl3DDkShadow, clBlack);
            GPaletteNotifier = new TgwSystemPaletteChangedNotifier(true);
            GPaletteNotifier->SetOnColorsChanged(TNotifyEvent(&HandleSystemColorsChanged));
            gwComputeCheckBoxExtent();
          },
          [] {
            FreeAndNil(GPaletteNotifier);
            for (TBitmap*& Each : GCheckerBitmaps)
              FreeAndNil(Each);
            FreeAndNil(GIndicatorImages);
            FreeAndNil(GRadioImages);
            FreeAndNil(GRegistry);
            GRadioGeometry.reset();
          }};
}
