#pragma once
// Tabs as polygons: Slanted cuts or slants their sides as TabSlants asks and
// lets neighbours overlap, the main tab on top; OneNote draws notebook tabs
// with one long slant and soft corners in the colours of the Office 2003
// scheme.

#include <memory>
#include <vector>

#include "pagecontrol/gwPCGradientLines.h"
#include "pagecontrol/gwPCKeptFills.h"
#include "pagecontrol/gwPCPainters.h"

class TgwPCSlantedPainter : public TgwPCStandardPainter {
  GW_CLASS(TgwPCSlantedPainter, TgwPCStandardPainter)

public:
  using TgwPCStandardPainter::TgwPCStandardPainter;

  TgwPCStyleID GetStyleID() const override { return 9; }
  String GetStyleName() const override { return "Slanted"; }

  bool UsesPageColorForTabs() override { return true; }
  void PrepareLayout() override;
  Integer CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) override;
  Integer GetMinTabNormalWidth(Integer VisibleIndex) override;
  Integer GetFrameWidth() override { return 1; }
  Integer GetImageTextDistance(Integer) override { return 3; }
  TgwPCValuePair GetTabsInterval() override;
  TRect GetTabImageMargins(Integer VisibleIndex) override;
  TRect GetTabTextMargins(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsetsWhenCut(Integer VisibleIndex) override;
  TRect GetTabsAreaExtension() override;
  Integer GetButtonThickness() override { return 17; }
  Integer GetButtonLength(TgwPCNavigatorButton Button) override;
  Integer GetButtonsDistance(TgwPCNavigatorButton A, TgwPCNavigatorButton B) override;
  Integer GetTabsToButtonsDistance() override { return 1; }
  Integer GetButtonsAcrossOffset() override;
  Integer GetButtonsAlongOffset() override;
  TColor GetButtonBackgroundColor(TgwPCNavigatorButtonState State) override;
  TColor GetButtonGlyphColor(TgwPCNavigatorButtonState State) override;
  TgwPCButtonDrawInfo GetButtonDrawInfo(TgwPCNavigatorButton Button) override;
  void DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) override;
  TColor GetTabColor(Integer VisibleIndex) override;
  TColor GetPageColor() override;
  std::optional<TRect> GetTabShapeRect(Integer) override { return std::nullopt; }
  TgwRegion* GetTabRegion(Integer VisibleIndex) override;
  bool IsPointInTab(Integer VisibleIndex, Integer X, Integer Y) override;
  // Only a gradient needs the caption drawn over its part of it.
  bool PreparesBitmaps() const override;
  void PrepareBitmap(TBitmap* Bitmap, const TRect& Rect, Integer VisibleIndex) override;
  void PaintContentBackground(TgwCanvas* Target, const TRect& Place, const TPoint& Offset,
                              Integer VisibleIndex) override;
  bool ShapeHoldsCaptionBackground(Integer VisibleIndex) override;
  std::vector<Integer> TabsInPaintOrder() override;
  void DrawTabShape(Integer VisibleIndex) override;
  bool PaintsBackToFront() override { return true; }
  void ClipToTabShape(Integer VisibleIndex) override;

  // --- Its own operations -------------------------------------------------------
  virtual bool ShadesHotMainTab() { return false; }
  // Rect (in Canvas's coordinates) filled with the tab's background.
  virtual void FillTabBackground(TgwCanvas* Canvas, const TRect& Rect, Integer VisibleIndex);
  virtual void DrawMainTabJoin(Integer VisibleIndex);
  // From the outer side to the page (before any reversal).
  virtual void GetTabGradientColors(Integer VisibleIndex, TColor& Outer, TColor& Inner);
  virtual Integer GetMinTabExtent();
  virtual TColor GetOutlineColor(Integer VisibleIndex);
  // Bit 1: the start side is slanted; bit 2: the end side.
  virtual Integer GetSlantedSides();
  virtual Integer GetCutValue() { return FCut; }
  // The tab's shape: per row from its outer side, the first and last pixel
  // along (frame coordinates of a top tab).
  virtual void GetTabSpans(Integer VisibleIndex, std::vector<TPoint>& Spans);
  // The same, worked out once while the tab and the slant settings stay.
  const std::vector<TPoint>& TabSpans(Integer VisibleIndex);
  // GetTabRegion's region, kept while the spans and the visible part stay:
  // painting selects it as the clip as it is.
  TgwRegion* TabRegion(Integer VisibleIndex);
  // The rectangles of the lines the outline draws, one list per colour
  // (the outline's first), in drawing order.
  virtual void GetTabLines(Integer VisibleIndex, std::vector<std::vector<TRect>>& Lines);
  // The same, worked out once while the tab's shape and main state stay.
  const std::vector<std::vector<TRect>>& TabLines(Integer VisibleIndex);
  virtual void DrawTabOutline(Integer VisibleIndex);
  virtual void DrawTabStripe(Integer VisibleIndex);

protected:
  // TabLines, or while the tab is drawn without its clip, the same lines cut
  // to its shape.
  const std::vector<std::vector<TRect>>& OutlineLines(Integer VisibleIndex);
  // Canvas()->FillAreas, or while a tab is drawn without its clip, kept to
  // be filled with the rest of its shape in one go.
  void FillLines(const std::vector<TRect>& Rects, TColor Color);
  bool Slants() const;
  Integer SlantedPositionCount() const;
  // zbBlendColorsPercent, remembered: an outline asks for the same few
  // blends on every tab, and each costs a look at the screen's colours.
  TColor Blend(TColor A, TColor B, Integer Percent);
  Integer FCut = 0;

private:
  bool IsShaded(const TgwPCTabViewInfo* Tab);
  // A tab's background and outline need no clip: they are cut to its shape
  // as they are drawn (rows of rectangles, filled through the plain clip).
  // What else it draws selects the shape's clip first, as before.
  bool CanDrawUnclipped() const;
  void ClipToShapeNow(Integer VisibleIndex);
  bool ShapeHolds(Integer VisibleIndex, const TRect& Rect);
  void FillTabBackgroundIn(const std::vector<TRect>& Parts, const TRect& Rect,
                           Integer VisibleIndex);
  Integer FUnclippedTab = -1;
  bool FKeepingFills = false;
  TgwPCKeptFills FKept;
  TgwPCGradientLines FGradientLines;

  // The gradient colours last worked out, by tab colour and hot state: the
  // colour arithmetic costs more than the fill.
  struct TGradientColors {
    TColorRef Color;
    bool Hot;
    TColor Outer, Inner;
  };
  std::vector<TGradientColors> FGradientColors;
  struct TBlend {
    TColorRef A, B;
    Integer Percent;
    TColor Result;
  };
  std::vector<TBlend> FBlends;

  // What a tab's spans depend on: its region, outline, stripe and join all
  // walk them.
  struct TSpansKey {
    TRect Rect;
    TgwTabPosition Side = tpTop;
    TgwTabSlantKind Kind = skSlant;
    TgwTabSlantPositions Positions;
    bool Rotate = false;
    Integer Cut = 0;
    bool operator==(const TSpansKey&) const = default;
  };
  // A tab's shape as last worked out; the region also depends on the
  // visible part and the band a main tab has towards the page, the lines on
  // whether the tab is the main one.
  struct TTabShape {
    TSpansKey Key;
    bool Known = false;
    std::vector<TPoint> Spans;
    TRect Visible;
    bool Main = false;
    std::unique_ptr<TgwRegion> Region;
    // The region's rectangles (a row of the shape each, then the band).
    std::vector<TRect> Parts;
    bool LinesKnown = false;
    bool LinesMain = false;
    std::vector<std::vector<TRect>> Lines;
    // Lines cut to Parts; dropped with either.
    bool CutLinesKnown = false;
    std::vector<std::vector<TRect>> CutLines;
    // ShapeHolds' last answer (a tab asks about its caption every paint);
    // dropped with Parts.
    bool HeldKnown = false;
    TRect Held;
    bool Holds = false;
  };
  TTabShape& TabShape(Integer VisibleIndex);
  // DrawTabShape's drawing, the tab's shape checked.
  void DrawCheckedTabShape(Integer VisibleIndex);
  // The tab DrawTabShape draws: its shape stays as checked meanwhile.
  Integer FShapeDrawn = -1;
  std::vector<TTabShape> FTabShapes; // by visible index
};

class TgwPCOneNotePainter : public TgwPCSlantedPainter {
  GW_CLASS(TgwPCOneNotePainter, TgwPCSlantedPainter)

public:
  using TgwPCSlantedPainter::TgwPCSlantedPainter;

  TgwPCStyleID GetStyleID() const override { return 10; }
  String GetStyleName() const override { return "OneNote"; }
  bool AllowRotate() const override { return false; }

  void PrepareLayout() override;
  TgwPCValuePair GetTabsInterval() override;
  TRect GetTabImageMargins(Integer) override { return TRect{0, 3, 0, 1}; }
  TRect GetTabTextMargins(Integer) override { return TRect{0, 4, 0, 1}; }
  TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) override;
  TRect GetTabsAreaExtension() override { return TRect{4, 0, 4, 0}; }
  Integer GetButtonsAcrossOffset() override;
  bool ShadesHotMainTab() override { return true; }
  Integer GetMinTabExtent() override { return GetCutValue() + 4; }
  TColor GetOutlineColor(Integer VisibleIndex) override;
  Integer GetSlantedSides() override { return 1; }
  void GetTabSpans(Integer VisibleIndex, std::vector<TPoint>& Spans) override;
  // The outline, its softened first pixel and corners, then the inner light
  // line along the outer edge and the start side, then the one along the end
  // side.
  void GetTabLines(Integer VisibleIndex, std::vector<std::vector<TRect>>& Lines) override;
  void DrawTabOutline(Integer VisibleIndex) override;
  void DrawTabStripe(Integer) override {}
  void DrawMainTabJoin(Integer VisibleIndex) override;
};
