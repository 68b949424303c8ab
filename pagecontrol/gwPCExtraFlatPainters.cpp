#include "pagecontrol/gwPCExtraFlatPainters.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "pagecontrol/gwPCColors.h"
#include "pagecontrol/gwPCImageList.h"
#include "pagecontrol/gwPCTabShape.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Finally.h"

namespace {

// The Office 2003 scheme entries the Office11 painter reads.
enum TOffice11Entry : size_t {
  o11PageLight = 1,
  o11TabLight = 2,
  o11TabDark = 3,
  o11PageDark = 0,
  o11CloseGlyph = 7,
  o11Border = 20,
  o11White = 21,
  o11HotEdge = 41,
  o11HotLight = 42,
  o11HotDark = 43,
  o11PressedLight = 44,
  o11PressedDark = 45,
  o11Glyph = 51,
  o11DisabledGlyph = 52
};

TColor Office11(TOffice11Entry Entry) {
  return zbOffice11Colors[Entry];
}

// Moves R's side Side by Delta outwards (negative: inwards).
void GrowSide(TRect& R, TgwTabPosition Side, Integer Delta) {
  switch (Side) {
  case tpTop:
    R.Top -= Delta;
    break;
  case tpBottom:
    R.Bottom += Delta;
    break;
  case tpLeft:
    R.Left -= Delta;
    break;
  default:
    R.Right += Delta;
    break;
  }
}

// The side of a rectangle facing the page for tabs on Side.
TgwTabPosition PageSide(TgwTabPosition Side) {
  switch (Side) {
  case tpTop:
    return tpBottom;
  case tpBottom:
    return tpTop;
  case tpLeft:
    return tpRight;
  default:
    return tpLeft;
  }
}

bool IsVerticalSide(TgwTabPosition Side) {
  return Side == tpLeft || Side == tpRight;
}

} // namespace

// ---- TgwPCExtraFlatPainter: sizes ----

GW_DEFINE_CLASS(TgwPCExtraFlatPainter) {}

Integer TgwPCExtraFlatPainter::GetMinTabNormalWidth(Integer VisibleIndex) {
  TgwPCImageList* Images = View().ImageList();
  const bool TabHasImage = VisibleIndex != -1 && View().Tab(VisibleIndex)->ImageIndex() != -1;
  if (!Images->HasImages() || (!TabHasImage && !View().Rotate())) return 0;
  return Images->ImageSize().cx + 2 * View().ImageBorder() + 4;
}

Integer TgwPCExtraFlatPainter::CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) {
  const Integer Base = GetMinTabNormalWidth(Tab->VisibleIndex());
  if (View().TabWidth() > 0) return std::max(Integer(View().TabWidth()), Base);
  const Integer Caption = Host()->TabCaptionWidth(Tab->VisibleIndex());
  return std::max(Base + Caption + (Tab->Caption().empty() ? 12 : 9), Base);
}

Integer TgwPCExtraFlatPainter::CalculateTabNormalHeight() {
  Integer Result = std::max(GetTabContentHeight() - 3, GetMinTabHeight());
  TgwPCImageList* Images = View().ImageList();
  if (View().Rotate() && Images->HasImages() && (Result - Images->ImageSize().cy) % 2 != 0)
    ++Result;
  if (View().TabHeight() - 4 >= GetMinTabHeight())
    Result = std::max(Result, View().TabHeight() - 4);
  return Result;
}

TRect TgwPCExtraFlatPainter::GetTabImageMargins(Integer VisibleIndex) {
  return IsTabActiveLook(VisibleIndex) ? TRect{3, 0, 0, 0} : TRect{2, 0, 0, 0};
}

TRect TgwPCExtraFlatPainter::GetTabTextMargins(Integer VisibleIndex) {
  const bool Main = IsTabActiveLook(VisibleIndex);
  TRect Result = Main ? TRect{6, 2, 3, 0} : TRect{5, 2, 3, 0};
  const Integer Code = View().Tab(VisibleIndex)->ContentOrientationCode();
  if (Code == 5 || Code == 7 || Code == 10) Result.Top = Result.Bottom = 0;
  if (View().ImageList()->HasImages()) Result.Left += Main ? 1 : 2;
  return Result;
}

TgwPCValuePair TgwPCExtraFlatPainter::GetTabContentOffsets(Integer VisibleIndex) {
  return IsTabActiveLook(VisibleIndex) ? TgwPCValuePair{3, 3} : TgwPCValuePair{2, 2};
}

TgwPCValuePair TgwPCExtraFlatPainter::GetTabContentOffsetsWhenCut(Integer VisibleIndex) {
  return GetTabContentOffsets(VisibleIndex);
}

TRect TgwPCExtraFlatPainter::GetTabCorrection(Integer VisibleIndex) {
  return VisibleIndex == View().MainTab() ? TRect{-1, -1, 1, 1} : TRect();
}

std::optional<TRect> TgwPCExtraFlatPainter::GetTabShapeRect(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  TRect R = Tab->VisibleRect();
  // The main tab reaches over its row's border lines to the page.
  if (Tab->IsMain()) GrowSide(R, PageSide(Tab->Side()), GetRowBorderLineCount());
  return R;
}

TRect TgwPCExtraFlatPainter::GetTabsAreaMargins() {
  TRect Result = TgwPCStandardPainter::GetTabsAreaMargins();
  if (View().RowCount() == 0 || View().HideTabs()) return Result;
  // Each side with rows leaves room for their border lines and the band.
  const Integer Extra = GetRowBorderLineCount() + 1;
  for (Integer* Side : {&Result.Left, &Result.Top, &Result.Right, &Result.Bottom})
    if (*Side > 0) *Side += Extra;
  return Result;
}

TgwPCTabsAreaGeometry
TgwPCExtraFlatPainter::CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) {
  const TgwPCViewInfo* C = &View();
  const bool Horizontal = C->IsHorizontalStrip();
  const Integer Offset = 3 + (HasFrameOffset() ? GetFrameWidth() : 0);
  TRect Area{0, 0, C->Width(), C->Height()};
  if (Horizontal) {
    Area.Left += 6;
    Area.Right -= 6;
  } else {
    Area.Top += 6;
    Area.Bottom -= 6;
  }
  GrowSide(Area, C->TabPosition(), -Offset);
  if (!Buttons.Empty()) {
    const Integer Block = GetButtonsAreaLength(Buttons);
    const TgwPCNavigatorPosition Position = C->NavigatorPosition();
    const bool FarEnd = Horizontal ? Position == npRightTop || Position == npRightBottom
                                   : Position == npLeftBottom || Position == npRightBottom;
    Integer& Start = Horizontal ? Area.Left : Area.Top;
    Integer& End = Horizontal ? Area.Right : Area.Bottom;
    (FarEnd ? End : Start) += FarEnd ? -Block : Block;
  }
  TgwPCTabsAreaGeometry Result;
  Result.PlacementArea = Area;
  Result.RowLength = Horizontal ? Area.Width() : Area.Height();
  TRect Bounds = Horizontal ? gwGrowRect(Area, 1, 0) : gwGrowRect(Area, 0, 1);
  GrowSide(Bounds, C->TabPosition(), 1);
  Result.RowBounds = Bounds;
  Result.RowGap = GetTabsInterval().Second - 1;
  Result.NearExtension = 1;
  Result.FarExtension = -1;
  LayoutNavigatorButtons(Buttons);
  return Result;
}

// ---- Navigator buttons ----

Integer TgwPCExtraFlatPainter::GetButtonsDistance(TgwPCNavigatorButton A, TgwPCNavigatorButton B) {
  const bool Arrow = A == nbTopLeft || A == nbBottomRight || B == nbTopLeft || B == nbBottomRight;
  const bool GoDialog = A == nbGoDialog || B == nbGoDialog;
  return Arrow && GoDialog ? 0 : 3;
}

Integer TgwPCExtraFlatPainter::GetButtonsAlongOffset() {
  return HasFrameOffset() ? GetFrameWidth() + 1 : 1;
}

TPoint TgwPCExtraFlatPainter::GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect&,
                                                   const TSize&) {
  const bool Horizontal = View().IsHorizontalStrip();
  switch (Button) {
  case nbTopLeft:
    return Horizontal ? TPoint{5, 2} : TPoint{2, 5};
  case nbBottomRight:
    return Horizontal ? TPoint{3, 2} : TPoint{2, 3};
  case nbGoDialog:
    return TPoint{3, 4};
  default:
    return Horizontal ? TPoint{2, 3} : TPoint{3, 2};
  }
}

TColor TgwPCExtraFlatPainter::GetButtonBackgroundColor(TgwPCNavigatorButtonState State) {
  return State == nbsPressed || State == nbsHot ? clBtnFace : GetRowColor();
}

TColor TgwPCExtraFlatPainter::GetButtonGlyphColor(TgwPCNavigatorButtonState State) {
  if (State == nbsDisabled || !View().Enabled()) return clBtnShadow;
  return State == nbsPressed ? clBtnHighlight : clBtnText;
}

TgwPCButtonDrawInfo TgwPCExtraFlatPainter::GetButtonDrawInfo(TgwPCNavigatorButton Button) {
  const TgwPCNavigatorButtonState State = ButtonState(Button);
  TgwPCButtonDrawInfo Info;
  Info.Background = GetButtonBackgroundColor(State);
  Info.Glyph = Info.GlyphOutline = GetButtonGlyphColor(State);
  Info.Coloured = true; // never embossed
  Info.ThinCross = true;
  // Hollow: the close glyph, and any glyph that cannot be used.
  if (Button == nbClose || State == nbsDisabled || !View().Enabled())
    Info.Glyph = gwPCLightBrushColor();
  return Info;
}

void TgwPCExtraFlatPainter::DrawNavigatorButtonFrame(TRect& Bounds,
                                                     TgwPCNavigatorButtonState State) {
  if (State == nbsHot)
    Canvas()->PaintTwoToneFrame(Bounds, cl3DLight, cl3DDkShadow);
  else if (State == nbsPressed)
    Canvas()->PaintTwoToneFrame(Bounds, cl3DDkShadow, cl3DLight);
  else
    return;
  Bounds = gwGrowRect(Bounds, -1, -1);
}

// ---- Colours ----

TColor TgwPCExtraFlatPainter::GetRowColor() {
  return View().UseControlColor() ? View().Color() : gwPCLightBrushColor();
}

TColor TgwPCExtraFlatPainter::GetPageColor() {
  const Integer Main = View().MainTab();
  return Main == -1 ? clBtnFace : View().PageColor(Main);
}

TColor TgwPCExtraFlatPainter::GetTabColor(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (Tab->Highlighted()) return clHighlight;
  const TColor Color = GetTabBaseColor(VisibleIndex);
  if (Color != clDefault) return Color;
  return Tab->IsMain() ? clBtnFace : GetRowColor();
}

TColor TgwPCExtraFlatPainter::GetPageBandColor() {
  const Integer Main = View().MainTab();
  if (Main == -1) return clBtnFace;
  const TColor Color = GetTabBaseColor(Main);
  return Color == clDefault ? clBtnFace : Color;
}

// ---- Painting ----

void TgwPCExtraFlatPainter::Paint() {
  // The page first, then the buttons and the rows over what is left.
  PaintPageArea();
  if (!View().HideTabs()) {
    PaintNavigatorButtons();
    PaintTabs();
  }
  Canvas()->FillArea(TRect{0, 0, View().Width(), View().Height()}, GetControlBackgroundColor());
}

TRect TgwPCExtraFlatPainter::PageBandRect() {
  if (View().RowCount() == 0 || View().HideTabs()) return TRect();
  const Integer Frame = IsFrameVisible() ? GetFrameWidth() : 0;
  TRect Page = gwGrowRect(View().PageAreaRect(), Frame, Frame);
  TRect Band = Page;
  switch (View().TabPosition()) {
  case tpTop:
    Band = TRect{Page.Left, Page.Top - 2, Page.Right, Page.Top};
    break;
  case tpBottom:
    Band = TRect{Page.Left, Page.Bottom, Page.Right, Page.Bottom + 2};
    break;
  case tpLeft:
    Band = TRect{Page.Left - 2, Page.Top, Page.Left, Page.Bottom};
    break;
  default:
    Band = TRect{Page.Right, Page.Top, Page.Right + 2, Page.Bottom};
    break;
  }
  return Band;
}

void TgwPCExtraFlatPainter::PaintPageArea() {
  const TRect Band = PageBandRect();
  if (!gwRectHasNoArea(Band)) {
    Canvas()->FillArea(Band, GetPageBandColor());
    Canvas()->ExcludeFromClip(Band);
  }
  TgwPCStandardPainter::PaintPageArea();
}

void TgwPCExtraFlatPainter::DrawPageFrame(const TRect& Rect) {
  Canvas()->PaintTwoToneFrame(Rect, clBtnHighlight, clBtnShadow);
}

TRect TgwPCExtraFlatPainter::RowRect(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwTabPosition Side = Tab->Side();
  TRect R = Tab->FullRect();
  if (Tab->IsMain()) R = gwGrowRect(R, -1, -1); // without its correction
  if (IsVerticalSide(Side)) {
    R.Top = 0;
    R.Bottom = View().Height();
  } else {
    R.Left = 0;
    R.Right = View().Width();
  }
  GrowSide(R, Side, 3);
  GrowSide(R, PageSide(Side), GetRowBorderLineCount());
  if (HasFrameOffset()) R = IsVerticalSide(Side) ? gwGrowRect(R, 0, 1) : gwGrowRect(R, 1, 0);
  return R;
}

std::vector<TColor> TgwPCExtraFlatPainter::GetRowBorderColors(bool) {
  const TgwTabPosition Side = View().TabPosition();
  return {clBtnFace, clBtnFace, Side == tpTop || Side == tpLeft ? clWhite : clBlack};
}

void TgwPCExtraFlatPainter::FillTabOrRow(TgwCanvas* Canvas, const TRect& Rect,
                                         Integer VisibleIndex) {
  Canvas->FillSolidArea(Rect, VisibleIndex == -1 ? GetRowColor() : GetTabColor(VisibleIndex));
}

void TgwPCExtraFlatPainter::DrawSeparator(const TRect& Rect) {
  Canvas()->FillSolidArea(Rect, clBtnShadow);
}

void TgwPCExtraFlatPainter::PaintTabs() {
  const TgwPCViewInfo* C = &View();
  if (C->VisibleTabCount() == 0 || C->RowCount() == 0) return;
  // The shown tabs by row, each row's main tab first.
  std::vector<std::vector<Integer>> Rows;
  for (Integer I : TabsInPaintOrder()) {
    const TgwPCTabViewInfo* Tab = View().Tab(I);
    if (!Tab->HasVisibleRect()) continue;
    const size_t Row = size_t(Tab->VisibleRow());
    if (Rows.size() <= Row) Rows.resize(Row + 1);
    if (Tab->IsMain())
      Rows[Row].insert(Rows[Row].begin(), I);
    else
      Rows[Row].push_back(I);
  }
  for (const std::vector<Integer>& Row : Rows)
    if (!Row.empty()) PaintRow(Row);
}

// The row's tabs, and a separator between two neighbours that are not the
// main tab.
void TgwPCExtraFlatPainter::PaintRowTabs(const std::vector<Integer>& Tabs) {
  const TgwPCViewInfo* C = &View();
  for (Integer I : Tabs) {
    DrawTab(I);
    const Integer Next = C->IsReversedRun() ? I - 1 : I + 1;
    if (Next < 0 || Next >= C->VisibleTabCount()) continue;
    const TgwPCTabViewInfo* Tab = View().Tab(I);
    const TgwPCTabViewInfo* Neighbour = View().Tab(Next);
    if (Tab->IsMain() || Neighbour->IsMain() || Neighbour->VisibleRow() != Tab->VisibleRow() ||
        !Neighbour->HasVisibleRect())
      continue;
    const TRect R = Tab->FullRect();
    const TgwPCValuePair Margins = GetSeparatorMargins();
    const bool AlongX = C->IsHorizontalStrip() != C->Rotate();
    const Integer Gap = GetTabGap();
    const Integer At = AlongX ? (C->IsReversedRun() ? R.Left - Gap : R.Right)
                              : (C->IsReversedRun() ? R.Top - Gap : R.Bottom);
    const TRect Line = AlongX
                           ? TRect{At, R.Top + Margins.First, At + Gap, R.Bottom - Margins.Second}
                           : TRect{R.Left + Margins.First, At, R.Right - Margins.Second, At + Gap};
    // A separator's two lines (Office11) may pass a gap of one pixel.
    const TRect Drawn =
        AlongX ? TRect{Line.Left, Line.Top, std::max(Line.Right, Line.Left + 2), Line.Bottom}
               : TRect{Line.Left, Line.Top, Line.Right, std::max(Line.Bottom, Line.Top + 2)};
    DrawClearOfDrawnParts(Drawn, [&] { DrawSeparator(Line); });
    ExcludeDrawnRect(Line);
  }
}

void TgwPCExtraFlatPainter::PaintRow(const std::vector<Integer>& Tabs) {
  const TRect Row = RowRect(Tabs.front());
  const TgwTabPosition Side = View().Tab(Tabs.front())->Side();
  // Tabs that paint all they keep from the strip (their shapes, or a
  // transparent tab's caption) may go over the strip drawn first: the same
  // pixels as the strip drawn round them, with no clip cut out.
  const bool Opaque =
      !View().OwnerDrawsTabs() && std::all_of(Tabs.begin(), Tabs.end(), [&](Integer I) {
        return !IsTabBackgroundTransparent(I) || CaptionPaintsAllOfIt(I);
      });
  SaveClipRegion();
  TryFinally(
      [&] {
        if (Opaque) {
          PaintRowStrip(Row, Side);
          CollectingDrawnParts([&] { PaintRowTabs(Tabs); }, false);
        } else {
          CollectingDrawnParts([&] { PaintRowTabs(Tabs); });
          PaintRowStrip(Row, Side);
        }
      },
      [&] { RestoreClipRegion(); });
  for (Integer I : Tabs)
    if (IsTabBackgroundTransparent(I)) DrawTabExtras(I);
  Canvas()->ExcludeFromClip(Row);
}

bool TgwPCExtraFlatPainter::CaptionPaintsAllOfIt(Integer VisibleIndex) {
  // A caption paints all of its rectangle that the clip lets it; inside the
  // tab's shape, that is all of it.
  if (IsNative() || View().Tab(VisibleIndex)->ImageIndex() != -1) return false;
  String Caption;
  PlaceTabImageAndText(VisibleIndex, Caption);
  const TRect& Text = FImageAndTextData.TextRect;
  if (gwRectHasNoArea(Text)) return true;
  const std::optional<TRect> Shape = GetTabShapeRect(VisibleIndex);
  return Shape && gwRectHoldsRect(*Shape, Text);
}

// The border lines on the page side, then the strip.
void TgwPCExtraFlatPainter::PaintRowStrip(const TRect& Row, TgwTabPosition Side) {
  const Integer Lines = GetRowBorderLineCount();
  const TRect PageArea = View().PageAreaRect();
  const bool NextToPage =
      IsVerticalSide(Side)
          ? std::abs((Side == tpLeft ? Row.Right : Row.Left) -
                     (Side == tpLeft ? PageArea.Left : PageArea.Right)) <= Lines + 4
          : std::abs((Side == tpTop ? Row.Bottom : Row.Top) -
                     (Side == tpTop ? PageArea.Top : PageArea.Bottom)) <= Lines + 4;
  const std::vector<TColor> Colors = GetRowBorderColors(NextToPage);
  TRect Strip = Row;
  GrowSide(Strip, PageSide(Side), -Lines);
  for (Integer K = 0; K < Lines && K < Integer(Colors.size()); ++K) {
    TRect Line = Strip;
    switch (PageSide(Side)) {
    case tpBottom:
      Line = TRect{Row.Left, Strip.Bottom + K, Row.Right, Strip.Bottom + K + 1};
      break;
    case tpTop:
      Line = TRect{Row.Left, Strip.Top - K - 1, Row.Right, Strip.Top - K};
      break;
    case tpRight:
      Line = TRect{Strip.Right + K, Row.Top, Strip.Right + K + 1, Row.Bottom};
      break;
    default:
      Line = TRect{Strip.Left - K - 1, Row.Top, Strip.Left - K, Row.Bottom};
      break;
    }
    Canvas()->FillSolidArea(Line, Colors[size_t(K)]);
  }
  FillTabOrRow(Canvas(), Strip, -1);
}

void TgwPCExtraFlatPainter::DrawTabShape(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (Tab->IsMain()) {
    DrawMainTabBorder(VisibleIndex);
    return;
  }
  if (IsTabBackgroundTransparent(VisibleIndex)) return;
  // A one-pixel frame in the row's colour around the inside: its four sides
  // rather than the whole tab under the inside's fill, each pixel once.
  const TRect R = Tab->FullRect();
  const TRect Inside = gwGrowRect(R, -1, -1);
  const TRect Frame[] = {{R.Left, R.Top, R.Right, Inside.Top},
                         {R.Left, Inside.Bottom, R.Right, R.Bottom},
                         {R.Left, Inside.Top, Inside.Left, Inside.Bottom},
                         {Inside.Right, Inside.Top, R.Right, Inside.Bottom}};
  Canvas()->FillAreas(Frame, GetRowColor());
  FillTabOrRow(Canvas(), Inside, VisibleIndex);
}

TRect TgwPCExtraFlatPainter::GetTabPlainArea(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (Tab->IsMain() || IsTabBackgroundTransparent(VisibleIndex)) return TRect();
  return gwGrowRect(Tab->FullRect(), -1, -1);
}

void TgwPCExtraFlatPainter::DrawMainTabBorder(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  TRect Full = Tab->FullRect();
  GrowSide(Full, PageSide(Tab->Side()), GetRowBorderLineCount());
  const TgwPCTabShape Shape(Canvas(), Full, Tab->Side());
  const TRect& F = Shape.Frame();
  FillTabOrRow(Canvas(), Shape.MapRect(TRect{F.Left + 1, F.Top + 1, F.Right - 1, F.Bottom}),
               VisibleIndex);
  const TColor Light = MainTabLightColor(), Dark = MainTabDarkColor();
  // Three sides; the page side stays open.
  Shape.VLine(F.Left, F.Top, F.Bottom - 1, Shape.StartEdgeLight() ? Light : Dark);
  Shape.HLine(F.Left, F.Right - 1, F.Top, Shape.OuterEdgeLight() ? Light : Dark);
  Shape.VLine(F.Right - 1, F.Top, F.Bottom - 1, Shape.EndEdgeLight() ? Light : Dark);
  // The focus mark on the tab without its correction.
  DrawTabFocusRect(VisibleIndex, Shape.MapRect(TRect{F.Left + 1, F.Top + 1, F.Right - 1,
                                                     F.Bottom - GetRowBorderLineCount()}));
}

// ---- TgwPCUltraFlatPainter ----

GW_DEFINE_CLASS(TgwPCUltraFlatPainter) {}

bool TgwPCUltraFlatPainter::IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const {
  return LookAndFeel->PainterForThemePart(totTab)->StyleNumber() == 2;
}

Integer TgwPCUltraFlatPainter::GetButtonLength(TgwPCNavigatorButton Button) {
  switch (Button) {
  case nbGoDialog:
    return 11;
  case nbClose:
    return 14;
  default:
    return 15;
  }
}

Integer TgwPCUltraFlatPainter::GetButtonsDistance(TgwPCNavigatorButton A, TgwPCNavigatorButton B) {
  return A == nbClose || B == nbClose ? 3 : 1;
}

TPoint TgwPCUltraFlatPainter::GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                                                   const TSize& Glyph) {
  return TgwPCStandardPainter::GetButtonGlyphOffset(Button, Bounds, Glyph);
}

TColor TgwPCUltraFlatPainter::GetButtonBackgroundColor(TgwPCNavigatorButtonState State) {
  switch (State) {
  case nbsHot:
    return clBtnFace;
  case nbsPressed:
    return clBtnShadow;
  default:
    return gwPCLightBrushColor();
  }
}

TgwPCButtonDrawInfo TgwPCUltraFlatPainter::GetButtonDrawInfo(TgwPCNavigatorButton Button) {
  const TgwPCNavigatorButtonState State = ButtonState(Button);
  TgwPCButtonDrawInfo Info;
  Info.Background = GetButtonBackgroundColor(State);
  Info.Glyph = Info.GlyphOutline = GetButtonGlyphColor(State);
  Info.Coloured = View().Enabled();
  Info.ThinCross = true;
  return Info;
}

void TgwPCUltraFlatPainter::DrawNavigatorButtonFrame(TRect& Bounds,
                                                     TgwPCNavigatorButtonState State) {
  const TColor Color = State == nbsHot || State == nbsPressed ? clBlack : clBtnShadow;
  Canvas()->PaintFrameSides(Bounds, Color, 1);
  Bounds = gwGrowRect(Bounds, -1, -1);
}

void TgwPCUltraFlatPainter::DrawPageFrame(const TRect& Rect) {
  Canvas()->PaintFrameSides(Rect, clBtnShadow, 1);
}

std::vector<TColor> TgwPCUltraFlatPainter::GetRowBorderColors(bool NextToPage) {
  if (NextToPage) return {clBtnFace, clBtnFace, clBlack};
  return {clBtnFace, clBlack, clBtnFace};
}

// ---- TgwPCOffice11Painter ----

GW_DEFINE_CLASS(TgwPCOffice11Painter) {}

bool TgwPCOffice11Painter::IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const {
  return LookAndFeel->SkinName().empty() &&
         LookAndFeel->PainterForThemePart(totTab)->StyleNumber() == 4;
}

bool TgwPCOffice11Painter::HasFrameOffset() {
  return View().ShowFrame();
}

Integer TgwPCOffice11Painter::GetButtonsAlongOffset() {
  return View().ShowFrame() ? GetFrameWidth() + 1 : 1;
}

TColor TgwPCOffice11Painter::GetBorderColor() {
  return Office11(o11Border);
}

TgwPCValuePair TgwPCOffice11Painter::GetSeparatorMargins() {
  const TgwTabPosition Side = View().TabPosition();
  return Side == tpBottom || Side == tpRight ? TgwPCValuePair{3, -1} : TgwPCValuePair{0, 2};
}

bool TgwPCOffice11Painter::NeedsRedrawOnResize() {
  const TgwPCOptions Options = View().Options();
  return Options.Contains(pcoGradient) && Options.Contains(pcoGradientClientArea);
}

bool TgwPCOffice11Painter::IsTabBackgroundTransparent(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  return !Tab->IsMain() && !Tab->Highlighted() && GetTabBaseColor(VisibleIndex) == clDefault;
}

void TgwPCOffice11Painter::FillPair(TgwCanvas* Canvas, const TRect& Rect, const TRect& Part,
                                    TColor First, TColor Second, bool AcrossVertical,
                                    bool Reversed) {
  if (gwRectHasNoArea(Rect)) return;
  if (!View().Options().Contains(pcoGradient)) {
    Canvas->FillArea(Part, zbBlendColorsPercent(First, Second, 50));
    return;
  }
  if (Reversed) std::swap(First, Second);
  Canvas->PlatformCanvas()->RequiredState({csHandleValid});
  const bool Horizontal = !AcrossVertical;
  if (gwRectsEqual(Part, Rect)) {
    zbPaintGradient(Canvas->DeviceHandle(), Rect, First, Second, Horizontal);
    return;
  }
  const Integer Start = Horizontal ? Rect.Left : Rect.Top;
  const std::vector<TColorRef>& Line =
      FGradientLines.Line(First, Second, Horizontal ? Rect.Width() : Rect.Height(), Horizontal);
  const Integer From = Horizontal ? Part.Left : Part.Top;
  const Integer To = Horizontal ? Part.Right : Part.Bottom;
  FLines.Clear(); // none left by a drawing that raised
  for (Integer At = From; At < To; ++At)
    FLines.Add(Horizontal ? TRect{At, Part.Top, At + 1, Part.Bottom}
                          : TRect{Part.Left, At, Part.Right, At + 1},
               Line[size_t(At - Start)]);
  FLines.Draw(Canvas);
}

void TgwPCOffice11Painter::GetFillPair(Integer VisibleIndex, TColor& First, TColor& Second) {
  if (VisibleIndex == -1) {
    First = Office11(o11PageLight);
    Second = Office11(o11PageDark);
  } else if (View().Tab(VisibleIndex)->IsMain()) {
    First = Office11(o11White);
    Second = Office11(o11PageLight);
  } else {
    First = Office11(o11TabLight);
    Second = Office11(o11TabDark);
  }
}

void TgwPCOffice11Painter::FillTabOrRow(TgwCanvas* Canvas, const TRect& Rect,
                                        Integer VisibleIndex) {
  FillTabOrRowPart(Canvas, Rect, Rect, VisibleIndex);
}

void TgwPCOffice11Painter::FillTabOrRowPart(TgwCanvas* Canvas, const TRect& Rect, const TRect& Part,
                                            Integer VisibleIndex) {
  const TgwTabPosition Side = View().TabPosition();
  if (VisibleIndex != -1) {
    const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
    const TColor Own = GetTabBaseColor(VisibleIndex);
    if (Tab->Highlighted() || Own != clDefault) {
      Canvas->FillSolidArea(Part, GetTabColor(VisibleIndex));
      return;
    }
  }
  TColor First, Second;
  GetFillPair(VisibleIndex, First, Second);
  // Across the tab, from its outer side to the page.
  FillPair(Canvas, Rect, Part, First, Second, !IsVerticalSide(Side),
           Side == tpBottom || Side == tpRight);
}

void TgwPCOffice11Painter::PrepareBitmap(TBitmap* Bitmap, const TRect& Rect, Integer VisibleIndex) {
  PaintContentBackgroundInto(Bitmap, Rect, VisibleIndex);
}

void TgwPCOffice11Painter::PaintContentBackground(TgwCanvas* Target, const TRect& Place,
                                                  const TPoint& Offset, Integer VisibleIndex) {
  // The tab's background under the content's place, so that the content
  // sits on the same gradient.
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  FillTabOrRow(Target,
               gwShiftRectByPoint(gwPCTabRectAt(Tab->FullRect(), Place, Tab->Side()), Offset),
               IsTabBackgroundTransparent(VisibleIndex) ? -1 : VisibleIndex);
}

bool TgwPCOffice11Painter::PaintContentBackgroundWithin(TgwCanvas* Target, const TRect& Place,
                                                        Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TRect Rect = gwPCTabRectAt(Tab->FullRect(), Place, Tab->Side());
  TRect Part;
  gwIntersectRects(Part, Rect, Place);
  FillTabOrRowPart(Target, Rect, Part,
                   IsTabBackgroundTransparent(VisibleIndex) ? -1 : VisibleIndex);
  return true;
}

void TgwPCOffice11Painter::FillPageArea() {
  const TRect Page = View().PageAreaRect();
  TWinControl* Active = View().ActivePageControl();
  if (Active && !Active->ParentColor()) {
    Canvas()->FillArea(Page, Active->Color());
    return;
  }
  const TColor First = Office11(o11PageLight), Second = Office11(o11PageDark);
  const TgwPCOptions Options = View().Options();
  if (Options.Contains(pcoGradient) && Options.Contains(pcoGradientClientArea)) {
    Canvas()->PlatformCanvas()->RequiredState({csHandleValid});
    zbPaintGradient(Canvas()->DeviceHandle(), Page, First, Second, !View().IsHorizontalStrip());
  } else {
    Canvas()->FillArea(Page, zbBlendColorsPercent(First, Second, 50));
  }
}

void TgwPCOffice11Painter::DrawPageFrame(const TRect& Rect) {
  Canvas()->PaintFrameSides(Rect, GetBorderColor(), 1);
}

void TgwPCOffice11Painter::DrawSeparator(const TRect& Rect) {
  const bool AlongX = View().IsHorizontalStrip() != View().Rotate();
  const TRect First = AlongX ? TRect{Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom}
                             : TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1};
  Canvas()->FillSolidArea(First, GetBorderColor());
  Canvas()->FillSolidArea(gwShiftRect(First, AlongX ? 1 : 0, AlongX ? 0 : 1), Office11(o11White));
}

std::vector<TColor> TgwPCOffice11Painter::GetRowBorderColors(bool) {
  return {GetBorderColor()};
}

TColor TgwPCOffice11Painter::GetButtonGlyphColor(TgwPCNavigatorButtonState State) {
  if (State == nbsDisabled || !View().Enabled()) return Office11(o11DisabledGlyph);
  return Office11(o11Glyph);
}

TgwPCButtonDrawInfo TgwPCOffice11Painter::GetButtonDrawInfo(TgwPCNavigatorButton Button) {
  TgwPCButtonDrawInfo Info = TgwPCUltraFlatPainter::GetButtonDrawInfo(Button);
  Info.Coloured = true;
  if (Button == nbClose && ButtonState(Button) != nbsDisabled && View().Enabled())
    Info.Glyph = Info.GlyphOutline = Office11(o11CloseGlyph);
  return Info;
}

void TgwPCOffice11Painter::FillNavigatorButton(const TRect& Bounds,
                                               TgwPCNavigatorButtonState State) {
  switch (State) {
  case nbsHot:
    FillPair(Canvas(), Bounds, Bounds, Office11(o11HotLight), Office11(o11HotDark), true, false);
    break;
  case nbsPressed:
    FillPair(Canvas(), Bounds, Bounds, Office11(o11PressedLight), Office11(o11PressedDark), true,
             false);
    break;
  default:
    FillTabOrRow(Canvas(), Bounds, -1);
    break;
  }
}

void TgwPCOffice11Painter::DrawNavigatorButton(TgwPCNavigatorButton Button, const TRect& Bounds) {
  const TgwPCNavigatorButtonState State = ButtonState(Button);
  FillNavigatorButton(Bounds, State);
  TRect Inner = Bounds;
  DrawNavigatorButtonFrame(Inner, State);
  DrawButtonGlyph(Button, Bounds, GetButtonDrawInfo(Button), State == nbsPressed);
}

void TgwPCOffice11Painter::DrawNavigatorButtonFrame(TRect& Bounds,
                                                    TgwPCNavigatorButtonState State) {
  TColor Color = GetBorderColor();
  if (State == nbsDisabled || !View().Enabled())
    Color = Office11(o11DisabledGlyph);
  else if (State == nbsHot || State == nbsPressed)
    Color = Office11(o11HotEdge);
  Canvas()->PaintFrameSides(Bounds, Color, 1);
  Bounds = gwGrowRect(Bounds, -1, -1);
}
