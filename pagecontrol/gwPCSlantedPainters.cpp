#include "pagecontrol/gwPCSlantedPainters.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/zbOffice11.h"
#include "pagecontrol/gwPCColors.h"
#include "pagecontrol/gwPCImageList.h"
#include "pagecontrol/gwPCTabShape.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/rtl/Finally.h"

namespace {

bool IsFarSide(TgwTabPosition Side) {
  return Side == tpBottom || Side == tpRight;
}

// The tab's frame on the page side: one pixel row past its rectangle.
TRect PageSideRow(const TRect& Frame) {
  return TRect{Frame.Left, Frame.Bottom, Frame.Right, Frame.Bottom + 1};
}

// gwIntersectRects where it is asked for every row of every tab a paint.
inline bool Intersect(TRect& Part, const TRect& A, const TRect& B) {
  Part = {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  return Part.Left < Part.Right && Part.Top < Part.Bottom;
}

} // namespace

// ---- TgwPCSlantedPainter: sizes ----

GW_DEFINE_CLASS(TgwPCSlantedPainter) {}

bool TgwPCSlantedPainter::Slants() const {
  return View().TabSlantKind() == skSlant && !View().Rotate();
}

Integer TgwPCSlantedPainter::SlantedPositionCount() const {
  const TgwTabSlantPositions Positions = View().TabSlantPositions();
  return (Positions.Contains(spLeft) ? 1 : 0) + (Positions.Contains(spRight) ? 1 : 0);
}

Integer TgwPCSlantedPainter::GetSlantedSides() {
  if (!Slants()) return 0;
  const TgwTabSlantPositions Positions = View().TabSlantPositions();
  return (Positions.Contains(spLeft) ? 1 : 0) | (Positions.Contains(spRight) ? 2 : 0);
}

void TgwPCSlantedPainter::PrepareLayout() {
  FCut = View().TabSlantKind() == skSlant ? CalculateTabNormalHeight() - 1 : 6;
}

Integer TgwPCSlantedPainter::GetMinTabExtent() {
  if (View().Rotate()) return 0;
  const Integer N = SlantedPositionCount();
  if (N == 0) return 8;
  if (View().TabSlantKind() == skSlant) return GetCutValue() * N - 2 * N + 8;
  return GetCutValue() * N + GetFrameWidth() * (2 - N) + 4;
}

Integer TgwPCSlantedPainter::GetMinTabNormalWidth(Integer) {
  return GetMinTabExtent();
}

Integer TgwPCSlantedPainter::CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) {
  const Integer Min = GetMinTabExtent();
  if (View().TabWidth() > 0) return std::max(Integer(View().TabWidth()), Min);
  const Integer VisibleIndex = Tab->VisibleIndex();
  const TgwPCValuePair Offsets = GetTabContentOffsets(VisibleIndex);
  TgwPCImageList* Images = View().ImageList();
  const bool ShowsImage = Images->HasImages() && (View().Rotate() || Tab->ImageIndex() != -1);
  Integer Base = Offsets.First + Offsets.Second;
  if (ShowsImage) Base += Images->ImageSize().cx + 2 * View().ImageBorder();
  Base = std::max(Base, Min);
  const Integer Caption = Host()->TabCaptionWidth(Tab->VisibleIndex());
  Integer Result = Base + Caption;
  if (ShowsImage) Result += GetImageTextDistance(VisibleIndex);
  return std::max(Result, Min);
}

TgwPCValuePair TgwPCSlantedPainter::GetTabsInterval() {
  Integer Sides = GetSlantedSides();
  const Integer Slanted = (Sides & 1) + ((Sides >> 1) & 1);
  const Integer BetweenTabs = Slanted > 0 ? -(GetCutValue() / 2) * Slanted : 1;
  if (View().Rotate()) return {-3, BetweenTabs};
  return {BetweenTabs, -3};
}

TRect TgwPCSlantedPainter::GetTabImageMargins(Integer) {
  const Integer Frame = GetFrameWidth();
  if (!View().Rotate()) return TRect{0, Frame + 3, 0, 1};
  const bool Cut = View().TabSlantKind() == skCutCorner && SlantedPositionCount() > 0;
  const Integer Side = Cut ? Frame + 2 : Frame + 1;
  return TRect{0, Side, 0, Side};
}

TRect TgwPCSlantedPainter::GetTabTextMargins(Integer) {
  const Integer Frame = GetFrameWidth();
  if (!View().Rotate()) return TRect{0, Frame + 4, 0, 1};
  return TRect{0, Frame + 3, 0, Frame + 1};
}

TgwPCValuePair TgwPCSlantedPainter::GetTabContentOffsets(Integer) {
  const Integer Frame = GetFrameWidth();
  const TgwPCViewInfo* Slants = &View();
  if (View().Rotate()) {
    const bool Cut = Slants->TabSlantKind() == skCutCorner && SlantedPositionCount() > 0;
    return {2, Frame + 5 + (Cut ? 1 : 0)};
  }
  const Integer Slanted = Slants->TabSlantKind() == skSlant ? GetCutValue() : 6;
  TgwPCValuePair Result{Slants->TabSlantPositions().Contains(spLeft) ? Slanted : Frame + 2,
                        Slants->TabSlantPositions().Contains(spRight) ? Slanted : Frame + 2};
  if (View().TextOrientation() == 2) std::swap(Result.First, Result.Second);
  return Result;
}

TgwPCValuePair TgwPCSlantedPainter::GetTabContentOffsetsWhenCut(Integer VisibleIndex) {
  return GetTabContentOffsets(VisibleIndex);
}

TRect TgwPCSlantedPainter::GetTabsAreaExtension() {
  const Integer Sides = GetSlantedSides();
  return TRect{Sides & 1 ? 1 : 0, 0, Sides & 2 ? 1 : 0, 0};
}

// ---- Navigator buttons ----

Integer TgwPCSlantedPainter::GetButtonLength(TgwPCNavigatorButton Button) {
  switch (Button) {
  case nbGoDialog:
    return 13;
  case nbClose:
    return 16;
  default:
    return 17;
  }
}

Integer TgwPCSlantedPainter::GetButtonsDistance(TgwPCNavigatorButton A, TgwPCNavigatorButton B) {
  return A == nbClose || B == nbClose ? 3 : 1;
}

Integer TgwPCSlantedPainter::GetButtonsAcrossOffset() {
  return View().UseControlColor() ? 2 : 1;
}

Integer TgwPCSlantedPainter::GetButtonsAlongOffset() {
  return View().UseControlColor() ? 2 : 0;
}

TColor TgwPCSlantedPainter::GetButtonBackgroundColor(TgwPCNavigatorButtonState State) {
  switch (State) {
  case nbsHot:
    return zbBlendColorsPercent(clBtnFace, clWhite, 35);
  case nbsPressed:
    return zbBlendColorsPercent(clBtnFace, clBlack, 90);
  default:
    return clBtnFace;
  }
}

TColor TgwPCSlantedPainter::GetButtonGlyphColor(TgwPCNavigatorButtonState State) {
  if (State == nbsDisabled || !View().Enabled()) return clBtnShadow;
  if (State == nbsPressed) return zbBlendColorsPercent(View().Color(), clWhite, 10);
  return clBtnText;
}

TgwPCButtonDrawInfo TgwPCSlantedPainter::GetButtonDrawInfo(TgwPCNavigatorButton Button) {
  TgwPCButtonDrawInfo Info = TgwPCStandardPainter::GetButtonDrawInfo(Button);
  Info.Coloured = true; // a disabled glyph simply takes clBtnShadow
  Info.ThinCross = true;
  return Info;
}

void TgwPCSlantedPainter::DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) {
  Canvas()->PaintFrameSides(Bounds, State == nbsHot || State == nbsPressed ? clBlack : clBtnShadow,
                            1);
  Bounds = gwGrowRect(Bounds, -1, -1);
}

// ---- Colours ----

TColor TgwPCSlantedPainter::GetTabColor(Integer VisibleIndex) {
  if (View().Tab(VisibleIndex)->Highlighted()) return clHighlight;
  const TColor Color = GetTabBaseColor(VisibleIndex);
  if (Color != clDefault) return Color;
  return View().UseControlColor() ? clBtnFace : View().Color();
}

TColor TgwPCSlantedPainter::GetPageColor() {
  const Integer Main = View().MainTab();
  if (!View().UseControlColor() || Main == -1) return TgwPCStandardPainter::GetPageColor();
  const TColor Own = View().Tab(Main)->Color();
  return Own == clDefault ? clBtnFace : Own;
}

void TgwPCSlantedPainter::GetTabGradientColors(Integer VisibleIndex, TColor& Outer, TColor& Inner) {
  const TColor Color = GetTabColor(VisibleIndex);
  const TColorRef RGBColor = ColorToRGB(Color);
  const bool Hot = View().Tab(VisibleIndex)->IsHot();
  for (const TGradientColors& Known : FGradientColors)
    if (Known.Color == RGBColor && Known.Hot == Hot) {
      Outer = Known.Outer;
      Inner = Known.Inner;
      return;
    }
  if (Hot) {
    Outer = LightenByPercent(Color, 20);
    Inner = Color;
  } else {
    Outer = LightenByPercent(Color, 13);
    Inner = zbScaleColorPercent(Color, 90);
  }
  if (FGradientColors.size() == 8) FGradientColors.clear();
  FGradientColors.push_back({RGBColor, Hot, Outer, Inner});
}

TColor TgwPCSlantedPainter::Blend(TColor A, TColor B, Integer Percent) {
  const TColorRef RGBA = ColorToRGB(A), RGBB = ColorToRGB(B);
  for (const TBlend& Known : FBlends)
    if (Known.A == RGBA && Known.B == RGBB && Known.Percent == Percent) return Known.Result;
  const TColor Result = zbBlendColorsPercent(A, B, Percent);
  if (FBlends.size() == 16) FBlends.clear();
  FBlends.push_back({RGBA, RGBB, Percent, Result});
  return Result;
}

bool TgwPCSlantedPainter::IsShaded(const TgwPCTabViewInfo* Tab) {
  return !Tab->IsMain() || (ShadesHotMainTab() && Tab->IsHot());
}

void TgwPCSlantedPainter::FillTabBackground(TgwCanvas* Canvas, const TRect& Rect,
                                            Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (!IsShaded(Tab) || !View().Options().Contains(pcoGradient)) {
    Canvas->FillArea(Rect, GetTabColor(VisibleIndex));
    return;
  }
  TColor Outer, Inner;
  GetTabGradientColors(VisibleIndex, Outer, Inner);
  if (IsFarSide(Tab->Side())) std::swap(Outer, Inner);
  const bool Vertical = Tab->Side() == tpLeft || Tab->Side() == tpRight;
  Canvas->PlatformCanvas()->RequiredState({csHandleValid});
  zbPaintGradient(Canvas->DeviceHandle(), Rect, Outer, Inner, Vertical);
}

void TgwPCSlantedPainter::FillTabBackgroundIn(const std::vector<TRect>& Parts, const TRect& Rect,
                                              Integer VisibleIndex) {
  TgwCanvas* Target = Canvas();
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (!IsShaded(Tab) || !View().Options().Contains(pcoGradient)) {
    // As FillArea does it, the brush left in the tab's colour.
    const TColor Color = GetTabColor(VisibleIndex);
    if (Color == clNone) return;
    if (Color != clDefault) Target->ChangeBrushColor(Color);
    FillLines(Parts, Color);
    return;
  }
  TColor Outer, Inner;
  GetTabGradientColors(VisibleIndex, Outer, Inner);
  if (IsFarSide(Tab->Side())) std::swap(Outer, Inner);
  const bool Horizontal = Tab->Side() == tpLeft || Tab->Side() == tpRight;
  const Integer Start = Horizontal ? Rect.Left : Rect.Top;
  const std::vector<TColorRef>& Line =
      FGradientLines.Line(Outer, Inner, Horizontal ? Rect.Width() : Rect.Height(), Horizontal);
  TRect Slice;
  for (const TRect& Part : Parts) {
    if (!Intersect(Slice, Part, Rect)) continue;
    // A part crosses the gradient's axis in one colour a pixel.
    const Integer First = Horizontal ? Slice.Left : Slice.Top;
    const Integer Last = Horizontal ? Slice.Right : Slice.Bottom;
    for (Integer At = First; At < Last; ++At) {
      const TRect One = Horizontal ? TRect{At, Slice.Top, At + 1, Slice.Bottom}
                                   : TRect{Slice.Left, At, Slice.Right, At + 1};
      if (!FKeepingFills) {
        Target->FillSolidArea(One, TColor(Line[size_t(At - Start)]));
        continue;
      }
      FKept.Add(One, Line[size_t(At - Start)]);
    }
  }
}

bool TgwPCSlantedPainter::PreparesBitmaps() const {
  return View().Options().Contains(pcoGradient);
}

void TgwPCSlantedPainter::PrepareBitmap(TBitmap* Bitmap, const TRect& Rect, Integer VisibleIndex) {
  PaintContentBackgroundInto(Bitmap, Rect, VisibleIndex);
}

void TgwPCSlantedPainter::PaintContentBackground(TgwCanvas* Target, const TRect& Place,
                                                 const TPoint& Offset, Integer VisibleIndex) {
  // The tab's background under the content's place in the tab.
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  FillTabBackground(Target,
                    gwShiftRectByPoint(gwPCTabRectAt(Tab->FullRect(), Place, Tab->Side()), Offset),
                    VisibleIndex);
}

bool TgwPCSlantedPainter::ShapeHoldsCaptionBackground(Integer VisibleIndex) {
  // A shaded main tab's gradient runs over its band as well, so it differs
  // from the one PrepareBitmap spreads over the tab alone.
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  return !Tab->IsMain() || !IsShaded(Tab);
}

TColor TgwPCSlantedPainter::GetOutlineColor(Integer) {
  return clBtnShadow;
}

// ---- Shapes ----

void TgwPCSlantedPainter::GetTabSpans(Integer VisibleIndex, std::vector<TPoint>& Spans) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  const Integer H = F.Height(), L = F.Left, R = F.Right - 1;
  const TgwPCViewInfo* Slants = &View();
  const Integer Sides = GetSlantedSides();
  const bool Cut = Slants->TabSlantKind() == skCutCorner && !View().Rotate();
  const bool AnyCutPosition = Slants->TabSlantKind() == skCutCorner && SlantedPositionCount() > 0;
  // How far in the side starts on row D (0: the outer row).
  const auto Inset = [&](bool Slanted, bool CutCorner, Integer D) {
    if (Slanted) return H - 1 - D;
    if (CutCorner) return std::max(6 - D, 0);
    if (AnyCutPosition) return 0; // square
    return std::max(2 - D, 0);
  };
  Spans.assign(size_t(H), TPoint());
  for (Integer D = 0; D < H; ++D) {
    const Integer Start =
        L + Inset((Sides & 1) != 0, Cut && Slants->TabSlantPositions().Contains(spLeft), D);
    const Integer End =
        R - Inset((Sides & 2) != 0, Cut && Slants->TabSlantPositions().Contains(spRight), D);
    Spans[size_t(D)] = TPoint{Start, std::max(Start, End)};
  }
}

TgwPCSlantedPainter::TTabShape& TgwPCSlantedPainter::TabShape(Integer VisibleIndex) {
  if (VisibleIndex == FShapeDrawn) return FTabShapes[size_t(VisibleIndex)];
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCViewInfo* Slants = &View();
  const TSpansKey Key{Tab->FullRect(),        Tab->Side(),
                      Slants->TabSlantKind(), Slants->TabSlantPositions(),
                      View().Rotate(),        GetCutValue()};
  if (FTabShapes.size() <= size_t(VisibleIndex)) FTabShapes.resize(size_t(VisibleIndex) + 1);
  TTabShape& Shape = FTabShapes[size_t(VisibleIndex)];
  if (!Shape.Known || !(Shape.Key == Key)) {
    GetTabSpans(VisibleIndex, Shape.Spans);
    Shape.Key = Key;
    Shape.Known = true;
    Shape.Region.reset();
    Shape.LinesKnown = false;
    Shape.CutLinesKnown = false;
    Shape.HeldKnown = false;
  }
  return Shape;
}

const std::vector<TPoint>& TgwPCSlantedPainter::TabSpans(Integer VisibleIndex) {
  return TabShape(VisibleIndex).Spans;
}

TgwRegion* TgwPCSlantedPainter::TabRegion(Integer VisibleIndex) {
  TTabShape& Made = TabShape(VisibleIndex);
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TRect Visible = Tab->VisibleRect();
  const bool Main = Tab->IsMain();
  if (Made.Region && Made.Visible == Visible && Made.Main == Main) return Made.Region.get();
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  const std::vector<TPoint>& Spans = Made.Spans;
  // Each row's span, cut to the visible part, as rectangles of one row
  // united at once.
  std::vector<RECT> Rects;
  Rects.reserve(Spans.size() + 1);
  TRect Part;
  for (size_t D = 0; D < Spans.size(); ++D) {
    const Integer Y = F.Top + Integer(D);
    if (gwIntersectRects(Part, Shape.MapRect(TRect{Spans[D].X, Y, Spans[D].Y + 1, Y + 1}), Visible))
      Rects.push_back(Part);
  }
  if (Main && !Spans.empty()) // its band towards the page
    Rects.push_back(
        Shape.MapRect(TRect{Spans.back().X, F.Bottom, Spans.back().Y + 1, F.Bottom + 1}));
  RGNDATAHEADER Header;
  Header.nCount = DWORD(Rects.size());
  std::vector<char> Data(sizeof Header + Rects.size() * sizeof(RECT));
  std::memcpy(Data.data(), &Header, sizeof Header);
  std::memcpy(Data.data() + sizeof Header, Rects.data(), Rects.size() * sizeof(RECT));
  Made.Region.reset(TgwRegion::CreateFromHandle(
      ExtCreateRegion(nullptr, DWORD(Data.size()), reinterpret_cast<const RGNDATA*>(Data.data()))));
  Made.Parts.assign(Rects.begin(), Rects.end());
  Made.CutLinesKnown = false;
  Made.HeldKnown = false;
  Made.Visible = Visible;
  Made.Main = Main;
  return Made.Region.get();
}

TgwRegion* TgwPCSlantedPainter::GetTabRegion(Integer VisibleIndex) {
  TgwRegion* Copy = TgwRegion::CreateEmpty();
  Copy->CombineWith(TabRegion(VisibleIndex), roSet, false);
  return Copy;
}

void TgwPCSlantedPainter::ClipToTabShape(Integer VisibleIndex) {
  // Selecting a shape of a band a row as the clip costs more than drawing
  // the tab: its background and outline are cut to the shape instead.
  if (CanDrawUnclipped()) {
    TabRegion(VisibleIndex); // its parts, made with it
    FUnclippedTab = VisibleIndex;
    return;
  }
  FUnclippedTab = -1;
  IntersectSavedClip(TabRegion(VisibleIndex), false);
}

bool TgwPCSlantedPainter::CanDrawUnclipped() const {
  // An owner draws through the clip; the background is filled with the
  // canvas's brush, which must fill (FillArea's fill of a brush of another
  // style is left to the clip).
  return !View().OwnerDrawsTabs() && Canvas()->CurrentBrush()->Style() == bsSolid;
}

void TgwPCSlantedPainter::ClipToShapeNow(Integer VisibleIndex) {
  if (FUnclippedTab != VisibleIndex) return;
  FUnclippedTab = -1;
  IntersectSavedClip(TabRegion(VisibleIndex), false);
}

bool TgwPCSlantedPainter::ShapeHolds(Integer VisibleIndex, const TRect& Rect) {
  TTabShape& Made = TabShape(VisibleIndex);
  if (Made.HeldKnown && Made.Held == Rect) return Made.Holds;
  // The parts never overlap: the rectangle lies inside when they cover all
  // of its area.
  Int64 Covered = 0;
  TRect Part;
  for (const TRect& Each : Made.Parts)
    if (Intersect(Part, Each, Rect)) Covered += Int64(Part.Width()) * Part.Height();
  Made.Held = Rect;
  Made.Holds = Covered == Int64(Rect.Width()) * Rect.Height();
  Made.HeldKnown = true;
  return Made.Holds;
}

bool TgwPCSlantedPainter::IsPointInTab(Integer VisibleIndex, Integer X, Integer Y) {
  const auto Holds = [&](Integer Index) { return TabRegion(Index)->ContainsXY(X, Y); };
  // The main tab wins where it overlaps the tab before it.
  const Integer Next = VisibleIndex + 1;
  if (Next < View().VisibleTabCount() && Next == View().MainTab() && Holds(Next)) return false;
  return Holds(VisibleIndex);
}

std::vector<Integer> TgwPCSlantedPainter::TabsInPaintOrder() {
  std::vector<Integer> Shown = TgwPCStandardPainter::TabsInPaintOrder();
  // The main tab, then the rows from the one next to the page outwards, the
  // near rows before the far ones; within a row by index.
  const auto Key = [&](Integer Index) {
    const TgwPCTabViewInfo* Tab = View().Tab(Index);
    const TRect R = Tab->FullRect();
    Integer FromPage = 0;
    switch (Tab->Side()) {
    case tpTop:
      FromPage = -R.Top;
      break;
    case tpBottom:
      FromPage = R.Top;
      break;
    case tpLeft:
      FromPage = -R.Left;
      break;
    default:
      FromPage = R.Left;
      break;
    }
    return std::tuple(!Tab->IsMain(), IsFarSide(Tab->Side()), FromPage, Index);
  };
  // Each key worked out once (the index makes them all differ).
  std::vector<decltype(Key(0))> Keys;
  Keys.reserve(Shown.size());
  for (Integer Index : Shown)
    Keys.push_back(Key(Index));
  std::sort(Keys.begin(), Keys.end());
  for (size_t K = 0; K < Keys.size(); ++K)
    Shown[K] = std::get<3>(Keys[K]);
  return Shown;
}

// ---- Drawing ----

void TgwPCSlantedPainter::DrawTabShape(Integer VisibleIndex) {
  // Its shape checked once for all that drawing it asks of it.
  TabShape(VisibleIndex);
  FShapeDrawn = VisibleIndex;
  TryFinally([&] { DrawCheckedTabShape(VisibleIndex); }, [&] { FShapeDrawn = -1; });
}

void TgwPCSlantedPainter::DrawCheckedTabShape(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  TRect Background = Tab->FullRect();
  if (Tab->IsMain()) Background = gwGrowRect(Background, 1, 1); // its band too
  if (FUnclippedTab == VisibleIndex) {
    // The background and the outline in one fill of many rectangles.
    FKept.Clear(); // none left by a drawing that raised
    FKeepingFills = true;
    TryFinally(
        [&] {
          FillTabBackgroundIn(TabShape(VisibleIndex).Parts, Background, VisibleIndex);
          DrawTabOutline(VisibleIndex);
        },
        [&] { FKeepingFills = false; });
    FKept.Draw(Canvas());
  } else {
    FillTabBackground(Canvas(), Background, VisibleIndex);
    DrawTabOutline(VisibleIndex);
  }
  // The few hot and main tabs draw the rest through their clip.
  if (Tab->IsHot() || Tab->IsMain()) {
    ClipToShapeNow(VisibleIndex);
    DrawTabStripe(VisibleIndex);
  }
  if (Tab->IsMain()) DrawMainTabJoin(VisibleIndex);
  const TRect& Text = FImageAndTextData.TextRect;
  if (!gwRectHasNoArea(Text))
    DrawTabFocusRect(VisibleIndex,
                     View().IsTabTextVertical() ? gwGrowRect(Text, 3, 4) : gwGrowRect(Text, 4, 3));
  // The caption keeps to its rectangle: inside the shape it needs no clip.
  const TRect& Image = FImageAndTextData.ImageRect;
  if (Tab->ImageIndex() != -1 || (!gwRectHasNoArea(Image) && !ShapeHolds(VisibleIndex, Image)) ||
      (!gwRectHasNoArea(Text) && !ShapeHolds(VisibleIndex, Text)))
    ClipToShapeNow(VisibleIndex);
  FUnclippedTab = -1;
}

void TgwPCSlantedPainter::FillLines(const std::vector<TRect>& Rects, TColor Color) {
  if (FKeepingFills) {
    FKept.Fill(Canvas(), Rects, Color);
    return;
  }
  FKept.Draw(Canvas());
  Canvas()->FillAreas(Rects, Color);
}

const std::vector<std::vector<TRect>>& TgwPCSlantedPainter::OutlineLines(Integer VisibleIndex) {
  const std::vector<std::vector<TRect>>& Lines = TabLines(VisibleIndex);
  if (FUnclippedTab != VisibleIndex) return Lines;
  TTabShape& Made = TabShape(VisibleIndex);
  if (Made.CutLinesKnown) return Made.CutLines;
  Made.CutLines.assign(Lines.size(), {});
  TRect Piece;
  for (size_t L = 0; L < Lines.size(); ++L) {
    std::vector<TRect>& Cut = Made.CutLines[L];
    for (const TRect& Line : Lines[L])
      for (const TRect& Part : Made.Parts) {
        if (!Intersect(Piece, Line, Part)) continue;
        // Pieces of a straight side from row after row join up again.
        TRect* Last = Cut.empty() ? nullptr : &Cut.back();
        if (Last && Last->Left == Piece.Left && Last->Right == Piece.Right &&
            Last->Bottom == Piece.Top)
          Last->Bottom = Piece.Bottom;
        else if (Last && Last->Top == Piece.Top && Last->Bottom == Piece.Bottom &&
                 Last->Right == Piece.Left)
          Last->Right = Piece.Right;
        else
          Cut.push_back(Piece);
      }
  }
  Made.CutLinesKnown = true;
  return Made.CutLines;
}

const std::vector<std::vector<TRect>>& TgwPCSlantedPainter::TabLines(Integer VisibleIndex) {
  TTabShape& Made = TabShape(VisibleIndex);
  const bool Main = View().Tab(VisibleIndex)->IsMain();
  if (!Made.LinesKnown || Made.LinesMain != Main) {
    GetTabLines(VisibleIndex, Made.Lines);
    Made.LinesKnown = true;
    Made.LinesMain = Main;
    Made.CutLinesKnown = false;
  }
  return Made.Lines;
}

void TgwPCSlantedPainter::GetTabLines(Integer VisibleIndex,
                                      std::vector<std::vector<TRect>>& Lines) {
  Lines.clear();
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  const std::vector<TPoint>& Spans = TabSpans(VisibleIndex);
  if (Spans.empty()) return;
  std::vector<TRect>& Outline = Lines.emplace_back();
  Shape.AddHLine(Spans[0].X, Spans[0].Y, F.Top, Outline);
  // Each side as a line from the row before, so that no step is left open.
  const auto AddSide = [&](auto End) {
    Shape.AddRows(
        F.Top + 1, F.Top + Integer(Spans.size()),
        [&](Integer Y) {
          const size_t D = size_t(Y - F.Top);
          const Integer At = End(Spans[D]), Before = End(Spans[D - 1]);
          return TPoint{std::min(At, Before + 1), std::max(At, Before - 1)};
        },
        Outline);
  };
  AddSide([](const TPoint& Span) { return Span.X; });
  AddSide([](const TPoint& Span) { return Span.Y; });
  // The page side of a tab other than the main one, as the page's border.
  if (!Tab->IsMain()) Shape.AddHLine(Spans.back().X, Spans.back().Y, F.Bottom - 1, Outline);
}

void TgwPCSlantedPainter::DrawTabOutline(Integer VisibleIndex) {
  const std::vector<std::vector<TRect>>& Lines = OutlineLines(VisibleIndex);
  if (!Lines.empty()) FillLines(Lines[0], GetOutlineColor(VisibleIndex));
}

void TgwPCSlantedPainter::DrawTabStripe(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  const std::vector<TPoint>& Spans = TabSpans(VisibleIndex);
  const Integer Rows = GetFrameWidth() + 3;
  for (Integer D = 1; D <= Rows && D < Integer(Spans.size()); ++D)
    Shape.HLine(Spans[size_t(D)].X + 1, Spans[size_t(D)].Y - 1, F.Top + D, clHighlight);
}

void TgwPCSlantedPainter::DrawMainTabJoin(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const std::vector<TPoint>& Spans = TabSpans(VisibleIndex);
  if (Spans.empty()) return;
  const TRect Band = PageSideRow(Shape.Frame());
  Shape.HLine(Spans.back().X, Spans.back().Y, Band.Top, GetTabColor(VisibleIndex));
  const Integer Sides = GetSlantedSides();
  const TColor Outline = GetOutlineColor(VisibleIndex);
  if (!(Sides & 1)) Shape.Pixel(Spans.back().X, Band.Top, Outline);
  if (!(Sides & 2)) Shape.Pixel(Spans.back().Y, Band.Top, Outline);
}

// ---- TgwPCOneNotePainter ----

GW_DEFINE_CLASS(TgwPCOneNotePainter) {}

void TgwPCOneNotePainter::PrepareLayout() {
  FCut = CalculateTabNormalHeight() + 2;
}

TgwPCValuePair TgwPCOneNotePainter::GetTabsInterval() {
  return {5 - GetCutValue(), -3};
}

TgwPCValuePair TgwPCOneNotePainter::GetTabContentOffsets(Integer) {
  TgwPCValuePair Result{GetCutValue(), 4};
  if (View().TextOrientation() == 2) std::swap(Result.First, Result.Second);
  return Result;
}

Integer TgwPCOneNotePainter::GetButtonsAcrossOffset() {
  return View().UseControlColor() ? 2 : 0;
}

TColor TgwPCOneNotePainter::GetOutlineColor(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (Tab->IsHot()) return gwPCOneNoteColor(3);
  return gwPCOneNoteColor(Tab->IsMain() ? 0 : 1);
}

void TgwPCOneNotePainter::GetTabSpans(Integer VisibleIndex, std::vector<TPoint>& Spans) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  const Integer H = F.Height(), L = F.Left, R = F.Right - 1;
  Spans.assign(size_t(H), TPoint());
  for (Integer D = 0; D < H; ++D) {
    // The long slant up from the page side, softened into the top.
    static constexpr Integer Soft[3] = {3, 1, -1};
    const Integer Start = D < 3 ? L + H - 1 + Soft[D] : L + 1 + (H - 1 - D);
    const Integer End = D == 0 ? R - 2 : D == 1 ? R - 1 : R;
    Spans[size_t(D)] = TPoint{Start, std::max(Start, End)};
  }
}

void TgwPCOneNotePainter::GetTabLines(Integer VisibleIndex,
                                      std::vector<std::vector<TRect>>& Lines) {
  const std::vector<TPoint>& Spans = TabSpans(VisibleIndex);
  if (Spans.size() < 3) {
    Lines.clear();
    return;
  }
  TgwPCSlantedPainter::GetTabLines(VisibleIndex, Lines);
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const TRect& F = Shape.Frame();
  // The inner light line one pixel inside the outline.
  const Integer Last = Tab->IsMain() ? Integer(Spans.size()) : Integer(Spans.size()) - 1;
  const auto AddInside = [&](Integer Shift, std::vector<TRect>& Into) {
    Shape.AddRows(
        F.Top + 2, F.Top + Last,
        [&](Integer Y) {
          const TPoint& Span = Spans[size_t(Y - F.Top)];
          const Integer X = Shift > 0 ? Span.X + Shift : Span.Y + Shift;
          return TPoint{X, X};
        },
        Into);
  };
  // Softened: the first pixel, then the corners.
  Shape.AddHLine(Spans.back().X, Spans.back().X, F.Bottom - 1, Lines.emplace_back());
  std::vector<TRect>& Corners = Lines.emplace_back();
  Shape.AddHLine(Spans[0].X, Spans[0].X, F.Top, Corners);
  Shape.AddHLine(Spans[0].Y, Spans[0].Y, F.Top, Corners);
  Shape.AddHLine(Spans[1].Y, Spans[1].Y, F.Top + 1, Corners);
  std::vector<TRect>& Light = Lines.emplace_back();
  Shape.AddHLine(Spans[1].X + 1, Spans[1].Y - 1, F.Top + 1, Light);
  AddInside(1, Light);
  AddInside(-1, Lines.emplace_back());
}

void TgwPCOneNotePainter::DrawTabOutline(Integer VisibleIndex) {
  const std::vector<std::vector<TRect>>& Lines = OutlineLines(VisibleIndex);
  if (Lines.size() < 5) return;
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TColor Outline = GetOutlineColor(VisibleIndex);
  const TColor Behind = GetControlBackgroundColor();
  const TColor TabColor = GetTabColor(VisibleIndex);
  FillLines(Lines[0], Outline);
  // Softened: the first pixel and the corners take some of what is behind.
  FillLines(Lines[1], Blend(Outline, Behind, 25));
  FillLines(Lines[2], Blend(Outline, Behind, 60));
  TColor Light, RightLight;
  if (Tab->IsHot()) {
    Light = RightLight = gwPCOneNoteColor(3);
  } else if (Tab->IsMain()) {
    Light = Blend(clWhite, TabColor, 60);
    RightLight = Blend(Light, TabColor, 70);
  } else {
    const TColor Base = gwPCOneNoteColor(5);
    Light = Blend(Blend(clWhite, Base, 50), TabColor, 50);
    RightLight = Blend(Base, TabColor, 50);
  }
  FillLines(Lines[3], Light);
  FillLines(Lines[4], RightLight);
}

void TgwPCOneNotePainter::DrawMainTabJoin(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TgwPCTabShape Shape(Canvas(), Tab->FullRect(), Tab->Side());
  const std::vector<TPoint>& Spans = TabSpans(VisibleIndex);
  if (Spans.empty()) return;
  const Integer Y = Shape.Frame().Bottom;
  const TColor TabColor = GetTabColor(VisibleIndex);
  Shape.HLine(Spans.back().X + 1, Spans.back().Y, Y, TabColor);
  Shape.Pixel(Spans.back().X, Y, Blend(gwPCOneNoteColor(0), TabColor, 50));
}
