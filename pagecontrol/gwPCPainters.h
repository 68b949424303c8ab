#pragma once
// The standard tab painter geometry shared by every painter (tab sizes from
// small tables by button style kind, the navigator buttons and their glyphs,
// the order a tab is drawn in), and two painters on it: Tabs (classic raised
// tabs, themed under the visual styles) and Flat (outlined tabs).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pagecontrol/gwPCCustomPainter.h"
#include "pagecontrol/gwPCKeptFills.h"
#include "platform/classes/UnitRegistry.h"

// A shown navigator button and where it is.
struct TgwPCNavigatorButtonPosition {
  TgwPCNavigatorButton Button = nbTopLeft;
  TRect Bounds;
};
class TgwPCTabShape;

using TgwPCNavigatorButtonPositions = std::vector<TgwPCNavigatorButtonPosition>;

// How a navigator button is drawn.
struct TgwPCButtonDrawInfo {
  TColor Background = clBtnFace;
  TColor Glyph = clBtnText;        // fill
  TColor GlyphOutline = clBtnText; // outline
  bool Coloured = true;            // else embossed
  bool ThinCross = false;
};

class TgwPCStandardPainter : public TgwPCCustomPainter {
  GW_CLASS(TgwPCStandardPainter, TgwPCCustomPainter)

public:
  using TgwPCCustomPainter::TgwPCCustomPainter;

  // By button style kind: tab-like painters keep the main row next to the
  // page; button painters multi-select and press their tabs.
  bool KeepsMainRowNextToPage() const override { return GetButtonStyleKind() == 0; }
  bool AllowsMultiSelect() const override { return GetButtonStyleKind() != 0; }
  bool HasPushButtonTabs() const override { return GetButtonStyleKind() != 0; }

  Integer CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) override;
  Integer CalculateTabNormalHeight() override;
  TRect GetPageAreaMargins() override;
  TRect GetTabImageMargins(Integer VisibleIndex) override;
  TgwPCValuePair GetTabImageOnlyMargins(Integer VisibleIndex) override;
  TRect GetTabTextMargins(Integer VisibleIndex) override;
  Integer GetFrameWidth() override { return 2; }
  Integer GetImageTextDistance(Integer) override { return 6; }
  Integer GetMinTabNormalWidth(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsetsWhenCut(Integer VisibleIndex) override;
  TgwPCValuePair GetTabsInterval() override;
  TgwPCTabsAreaGeometry CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) override;
  TRect GetGoDialogButtonBounds() override;
  bool GetNavigatorButtonAt(Integer X, Integer Y, TgwPCNavigatorButton& Button) override;
  bool IsTabActiveLook(Integer VisibleIndex) override;
  void Paint() override;
  void PaintNavigatorButtons() override;
  void PaintFrame() override;
  void PaintTabs() override;
  void RepaintNavigatorButton(TgwPCNavigatorButton Button, TgwPCNavigatorButtonState) override;
  void RepaintTab(Integer VisibleIndex, TgwTabChangeKind Kind) override;

  // --- Its own operations -------------------------------------------------------
  virtual void DrawTab(Integer VisibleIndex);
  // Whether tabs are drawn back to front (see PaintBackToFront) instead of
  // front to back with the drawn ones cut from the clip. Only for painters
  // whose tabs fill their whole region and draw no themed parts.
  virtual bool PaintsBackToFront() { return false; }
  // Back to front: intersects the clip saved last with the tab's shape.
  virtual void ClipToTabShape(Integer VisibleIndex);
  virtual TgwPCButtonDrawInfo GetButtonDrawInfo(TgwPCNavigatorButton Button);
  // The block of the shown buttons.
  virtual TRect CalculateButtonsRect(TgwPCNavigatorButtons Buttons);
  virtual void LayoutNavigatorButtons(TgwPCNavigatorButtons Buttons);
  virtual Integer GetButtonsAreaLength(TgwPCNavigatorButtons Buttons);
  virtual TColor GetButtonBackgroundColor(TgwPCNavigatorButtonState) { return clBtnFace; }
  virtual TColor GetButtonGlyphColor(TgwPCNavigatorButtonState State);
  // Where the glyph's box goes within the button (centred in the standard).
  virtual TPoint GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                                      const TSize& Glyph);
  virtual Integer GetButtonThickness() { return 20; }
  virtual Integer GetButtonLength(TgwPCNavigatorButton Button);
  virtual Integer GetMinTabHeight();
  virtual Integer GetMinTabWidthValue() { return 42; }
  virtual TColor GetControlBackgroundColor() { return View().Color(); }
  virtual Integer GetMinPageSize() { return 2 * GetFrameWidth(); }
  // VisibleIndex -1: a tab without an image.
  virtual Integer GetTabContentBaseWidth(Integer VisibleIndex);
  // Start along, outer across, end along, page side (top-tab terms).
  virtual TRect GetTabsAreaExtension() { return TRect(); }
  virtual Integer GetTabContentHeight();
  virtual void DrawTabFocusRect(Integer VisibleIndex, const TRect& Rect);
  virtual void DrawNavigatorButton(TgwPCNavigatorButton Button, const TRect& Bounds);
  virtual void FillNavigatorButton(const TRect& Bounds, TgwPCNavigatorButtonState State);
  // Draws the frame and shrinks Bounds by it.
  virtual void DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State);
  virtual void DrawPageFrame(const TRect& Rect);
  virtual void DrawTabShape(Integer VisibleIndex) = 0;
  virtual void DrawThemedTab(Integer) {}
  virtual std::vector<TgwPCNavigatorButton> GetButtonsOrder(TgwPCNavigatorButtons Buttons);

  const TRect& NavigatorButtonsRect() const { return FNavigatorButtonsRect; }
  const TgwPCNavigatorButtonPositions& NavigatorButtonPositions() const {
    return FNavigatorButtonPositions;
  }
  // The tabs drawn by PaintTabs, in drawing order.
  virtual std::vector<Integer> TabsInPaintOrder();

protected:
  // The standard tables, by button style kind and active look.
  Integer Kind() const { return GetButtonStyleKind(); }
  // Margins given in top-tab terms turned to the control's sides.
  TRect TurnMargins(const TRect& TopTabMargins) const;
  // The button's state, hot or pressed ones included.
  virtual TgwPCNavigatorButtonState ButtonState(TgwPCNavigatorButton Button) const;
  // The glyph of a navigator button drawn into Bounds (a button rectangle).
  void DrawButtonGlyph(TgwPCNavigatorButton Button, const TRect& Bounds,
                       const TgwPCButtonDrawInfo& Info, bool Pressed);

  // What a drawn tab keeps out of the clip: at once, or, while drawn parts
  // are collected, kept out once at the end of the collecting.
  void ExcludeDrawnPart(std::unique_ptr<TgwRegion> Region);
  // The same for a rectangle, with no region made for it.
  void ExcludeDrawnRect(const TRect& Rect);
  // Runs Draw collecting the drawn parts (each tab draws under a clip of its
  // own shape instead of one that grows), then keeps them all out at once
  // unless told that nothing drawn after may reach them.
  void CollectingDrawnParts(const std::function<void()>& Draw, bool KeepOut = true);
  // Runs Draw, which stays inside Bounds, never over a part drawn before.
  void DrawClearOfDrawnParts(const TRect& Bounds, const std::function<void()>& Draw);
  // The control's colour (or the parent's backdrop) over the whole client.
  void PaintControlBackground();

  TRect FNavigatorButtonsRect;
  TgwPCNavigatorButtonPositions FNavigatorButtonPositions;
  // A tab's shape drawn in one fill of many rectangles.
  TgwPCKeptFills FShapeFills;

private:
  // Behind everything first, the tabs last (the first in paint order on top).
  void PaintBackToFront();
  void DrawTabOverOthers(Integer VisibleIndex);
  // The shape, then the image and caption over it.
  void DrawShapeUnderContent(Integer VisibleIndex);
  // Draws a transparent tab's caption with no clip of the tab's own where
  // that gives the same pixels (Box: the tab's rectangular region); false:
  // not drawn.
  bool DrawCaptionWithoutTabClip(Integer VisibleIndex, const TRect& Box);

  struct TDrawnPart {
    TRect Box;
    bool Rectangular;
    std::unique_ptr<TgwRegion> Region;
  };
  std::vector<TDrawnPart> FDrawnParts;
  // Indexes into FDrawnParts by the 32-pixel bands of rows their boxes reach.
  std::vector<std::vector<std::uint32_t>> FDrawnPartBands;
  bool FCollectingDrawnParts = false;

  void ClearDrawnParts();
  void CollectDrawnPart(TDrawnPart Part);
  Integer DrawnPartBand(Integer Y) const;
  // Each(Part) once for every drawn part whose box meets Bounds.
  template <class TEach> void ForDrawnPartsMeeting(const TRect& Bounds, const TEach& Each) const;
  bool MeetsDrawnParts(const TRect& Bounds) const;
  void ExcludeDrawnPartsFromClip(const TRect& Bounds);
  // Shape less the drawn parts that meet Bounds.
  void CutDrawnParts(TgwRegion* Shape, const TRect& Bounds);
  void ExcludeCollectedParts();
};

class TgwPCTabsPainter : public TgwPCStandardPainter {
  GW_CLASS(TgwPCTabsPainter, TgwPCStandardPainter)

public:
  using TgwPCStandardPainter::TgwPCStandardPainter;

  TgwPCStyleID GetStyleID() const override { return 1; }
  String GetStyleName() const override { return "Tabs"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const override;
  bool IsNativeForLookAndFeel(TgwLookAndFeel* LookAndFeel) const override;

  bool IsNative() override;
  bool IsFrameVisible() override { return true; }
  TRect GetTabCorrection(Integer VisibleIndex) override;
  std::optional<TRect> GetTabShapeRect(Integer VisibleIndex) override;
  TgwRegionOperation GetTabClipOperation(Integer VisibleIndex) override;
  TColor GetTabColor(Integer VisibleIndex) override;
  TRect GetTabPlainArea(Integer VisibleIndex) override;
  TRect GetTabImageMargins(Integer VisibleIndex) override;
  TRect GetTabTextMargins(Integer VisibleIndex) override;
  TgwPCValuePair GetTabImageOnlyMargins(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsetsWhenCut(Integer VisibleIndex) override;
  Integer GetTabContentHeight() override;
  Integer GetButtonsAcrossOffset() override;
  Integer GetButtonsAlongOffset() override;
  TRect GetControlColorMargins() override;
  Integer GetMinPageSize() override;
  TgwPCTabsAreaGeometry CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) override;
  TRect GetTabsAreaMargins() override;
  TRect GetPageAreaMargins() override;
  Integer GetButtonThickness() override;
  Integer GetButtonLength(TgwPCNavigatorButton Button) override;
  TPoint GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                              const TSize& Glyph) override;
  void GetTabThemePartAndState(Integer VisibleIndex, Integer& Part, Integer& State) override;
  void DrawNavigatorButton(TgwPCNavigatorButton Button, const TRect& Bounds) override;
  void DrawTabShape(Integer VisibleIndex) override;
  void DrawThemedTab(Integer VisibleIndex) override;
  void DrawSheetBackground(HDC DC, TWinControl* Sheet) override;
  void PaintPageArea() override;
  std::vector<Integer> TabsInPaintOrder() override;

  // --- Its own operations -------------------------------------------------------
  virtual void DrawThemedTabPart(HDC DC, Integer VisibleIndex, const TRect& Rect);
  // The two-pixel page-border pieces at the tab's start and end.
  virtual void GetTabJoinColors(Integer VisibleIndex, TColor& StartColor, TColor& EndColor);
  virtual void DrawTabJoins(Integer VisibleIndex, const TgwPCTabShape& Shape);
  virtual void DrawTabBorder(Integer VisibleIndex, const TgwPCTabShape& Shape);
  virtual void DrawThemedPage(TgwCanvas* Canvas);
};

class TgwPCFlatPainter : public TgwPCTabsPainter {
  GW_CLASS(TgwPCFlatPainter, TgwPCTabsPainter)

public:
  using TgwPCTabsPainter::TgwPCTabsPainter;

  TgwPCStyleID GetStyleID() const override { return 7; }
  String GetStyleName() const override { return "Flat"; }
  bool IsDefaultForLookAndFeel(TgwLookAndFeel* LookAndFeel) const override;
  bool IsNativeForLookAndFeel(TgwLookAndFeel*) const override { return false; }

  bool IsNative() override { return false; }
  Integer GetFrameWidth() override { return 1; }
  std::optional<TRect> GetTabShapeRect(Integer VisibleIndex) override;
  TgwRegionOperation GetTabClipOperation(Integer) override { return roIntersect; }
  Integer GetButtonThickness() override { return 18; }
  Integer GetButtonLength(TgwPCNavigatorButton Button) override;
  TPoint GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                              const TSize& Glyph) override;
  void DrawNavigatorButtonFrame(TRect& Bounds, TgwPCNavigatorButtonState State) override;
  void DrawPageFrame(const TRect& Rect) override;
  void DrawTabShape(Integer VisibleIndex) override;

private:
  // The inner line's colour, 85 % lighter than the tab's (the last one kept).
  TColor InnerLineColor(TColor TabColor);
  TColor FInnerLineOf = clNone; // the tab colour as RGB
  TColor FInnerLine = clNone;
};

// What the two button styles share: each tab a push button, down while
// pressed, selected or the main tab.
class TgwPCButtonedPainter : public TgwPCStandardPainter {
  GW_CLASS(TgwPCButtonedPainter, TgwPCStandardPainter)

public:
  using TgwPCStandardPainter::TgwPCStandardPainter;

  Integer GetButtonStyleKind() const override { return 1; }
  TgwPCStyleID GetStyleID() const override { return 2; }
  String GetStyleName() const override { return "Buttons"; }

  TColor GetTabColor(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) override;
  TgwPCValuePair GetTabContentOffsetsWhenCut(Integer VisibleIndex) override;
  Integer GetButtonsAcrossOffset() override;
  Integer GetButtonsAlongOffset() override;
  TRect GetControlColorMargins() override { return TRect{2, 2, 2, 0}; }
  TRect GetTabsAreaMargins() override;
  TPoint GetButtonGlyphOffset(TgwPCNavigatorButton Button, const TRect& Bounds,
                              const TSize& Glyph) override;

  // --- Its own operations -------------------------------------------------------
  virtual bool IsTabDown(Integer VisibleIndex);
};

class TgwPCButtonsPainter : public TgwPCButtonedPainter {
  GW_CLASS(TgwPCButtonsPainter, TgwPCButtonedPainter)

public:
  using TgwPCButtonedPainter::TgwPCButtonedPainter;

  bool IsTabDown(Integer VisibleIndex) override;
  TRect GetTabPlainArea(Integer VisibleIndex) override;
  void DrawTabShape(Integer VisibleIndex) override;
};

// Flat buttons: a frame only when hot, focused or down, and separators
// between neighbours of a row.
class TgwPCFlatButtonsPainter : public TgwPCButtonedPainter {
  GW_CLASS(TgwPCFlatButtonsPainter, TgwPCButtonedPainter)

public:
  using TgwPCButtonedPainter::TgwPCButtonedPainter;

  Integer GetButtonStyleKind() const override { return 2; }
  TgwPCStyleID GetStyleID() const override { return 3; }
  String GetStyleName() const override { return "FlatButtons"; }

  void DrawTab(Integer VisibleIndex) override;
  TRect GetTabPlainArea(Integer VisibleIndex) override;
  void DrawTabShape(Integer VisibleIndex) override;

private:
  // What the frame leaves inside the tab (all of it without a frame).
  TRect TabInside(Integer VisibleIndex);
  // Whether the next visible tab continues VisibleIndex's row.
  bool ContinuesRow(Integer VisibleIndex);
  void DrawSeparatorAfter(Integer VisibleIndex);
};

// Prepares the OneNote colours and their palette notifier and registers the
// nine painters in the factory's order (Tabs, Buttons, FlatButtons,
// ExtraFlat, UltraFlat, Flat, Office11, Slanted, OneNote); shutdown undoes it
// in reverse.
TUnit gwPCPaintersUnit();
