#pragma once
// The tab painter interface: every size, shape, colour, hit test and
// drawing of a tab control goes through one painter object made for the
// control by the painters factory. A painter reads the control's view info
// (pagecontrol/gwPCViewInfo.h), a value the control keeps, and asks its host
// only for what the control alone can do.
//
// A painter class is a prototype instance made without a host
// (gwPCPainterClass<T>()): the class's answers (style ID and name, whether
// it rotates, multi-selects, ...) are virtual functions asked of it, and
// CreateForHost makes a painter of the same class.

#include <memory>
#include <optional>
#include <vector>

#include "core/gwRegion.h"
#include "pagecontrol/gwPCViewInfo.h"
#include "platform/classes/Objects.h"

class TBitmap;
class TFont;
class TgwLookAndFeel;

class TgwPCCustomPainter : public TObject {
  GW_CLASS(TgwPCCustomPainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwPCPainterHost*>;

  explicit TgwPCCustomPainter(TgwPCPainterHost* AHost);
  ~TgwPCCustomPainter() override;

  // A painter of this painter's class for AHost.
  TgwPCCustomPainter* CreateForHost(TgwPCPainterHost* AHost) const;

  // --- Class answers (asked of the prototype) -------------------------------------
  virtual bool AllowRotate() const { return true; }
  // 0 tab-like, 1 Buttons, 2 FlatButtons.
  virtual Integer GetButtonStyleKind() const { return 0; }
  virtual TgwPCStyleID GetStyleID() const { return -1; }
  virtual String GetStyleName() const { return String(); }
  virtual bool IsDefaultForLookAndFeel(TgwLookAndFeel*) const { return false; }
  virtual bool IsNativeForLookAndFeel(TgwLookAndFeel*) const { return false; }
  virtual bool KeepsMainRowNextToPage() const { return true; }
  virtual bool AllowsMultiSelect() const { return false; }
  virtual bool HasPushButtonTabs() const { return false; }

  // --- Sizes and geometry ---------------------------------------------------------
  virtual Integer CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) = 0;
  virtual Integer CalculateTabNormalHeight() = 0;
  // Added to the tab's rectangle side by side.
  virtual TRect GetTabCorrection(Integer VisibleIndex);
  virtual Integer GetButtonsDistance(TgwPCNavigatorButton, TgwPCNavigatorButton) { return 0; }
  virtual Integer GetTabsToButtonsDistance() { return 0; }
  virtual Integer GetButtonsAcrossOffset() { return 0; }
  virtual Integer GetButtonsAlongOffset() { return 0; }
  virtual TRect GetPageAreaMargins();
  virtual TRect GetTabsAreaMargins();
  virtual TRect GetTabImageMargins(Integer VisibleIndex) = 0;
  virtual TgwPCValuePair GetTabImageOnlyMargins(Integer VisibleIndex) = 0;
  virtual TRect GetTabTextMargins(Integer VisibleIndex) = 0;
  virtual Integer GetFrameWidth() { return 0; }
  virtual Integer GetImageTextDistance(Integer VisibleIndex) = 0;
  // VisibleIndex -1: for a tab without an image.
  virtual Integer GetMinTabNormalWidth(Integer VisibleIndex) = 0;
  virtual TRect GetThemedTabContentMargins();
  virtual TgwPCValuePair GetTabContentOffsets(Integer VisibleIndex) = 0;
  virtual TgwPCValuePair GetTabContentOffsetsWhenCut(Integer VisibleIndex) = 0;
  virtual TRect GetControlColorMargins() { return TRect(); }
  // Between tabs, between rows.
  virtual TgwPCValuePair GetTabsInterval() { return TgwPCValuePair(); }
  virtual TgwPCTabsAreaGeometry CalculateTabsAreaGeometry(TgwPCNavigatorButtons Buttons) = 0;
  virtual void PrepareLayout() {}
  virtual TRect GetGoDialogButtonBounds() = 0;

  // --- Colours ---------------------------------------------------------------------
  virtual TColor GetPageColor();
  virtual bool UsesPageColorForTabs() { return false; }
  // Behind image and caption.
  virtual TColor GetTabColor(Integer VisibleIndex) = 0;
  virtual TColor GetTabBaseColor(Integer VisibleIndex);
  virtual TColor GetTabTextColor(Integer VisibleIndex);

  // --- Hit tests and states -------------------------------------------------------
  virtual bool GetNavigatorButtonAt(Integer X, Integer Y, TgwPCNavigatorButton& Button) = 0;
  virtual bool IsPointInTab(Integer, Integer, Integer) { return true; }
  virtual bool IsTabActiveLook(Integer VisibleIndex) = 0;
  virtual bool IsTabBackgroundTransparent(Integer) { return false; }
  virtual bool AlwaysHotTrack() { return IsNative(); }
  // Draws through the visual-styles theme.
  virtual bool IsNative() { return false; }
  virtual bool EmbossDisabledText() { return true; }
  virtual bool NeedsRedrawOnResize() { return IsNative(); }
  virtual bool IsFrameVisible();
  virtual void GetTabThemePartAndState(Integer VisibleIndex, Integer& Part, Integer& State);

  // --- Drawing ---------------------------------------------------------------------
  virtual void DrawSheetBackground(HDC, TWinControl*) {}
  virtual void DrawTabImageAndText(Integer VisibleIndex);
  virtual void FillPageArea();
  virtual void PaintSheetBackground() { FillPageArea(); }
  virtual void DrawTabExtras(Integer VisibleIndex);
  // The tab's shape when it is a rectangle, so that no region need be made
  // for it (the tab's visible rectangle); none for other shapes.
  virtual std::optional<TRect> GetTabShapeRect(Integer VisibleIndex);
  // The region of the tab's shape (the caller's); the shape's rectangle's
  // unless a painter of other shapes gives its own.
  virtual TgwRegion* GetTabRegion(Integer VisibleIndex);
  virtual TgwRegionOperation GetTabClipOperation(Integer) { return roIntersect; }
  virtual void DrawTabText(TgwCanvas* Canvas, const String& Text, Integer VisibleIndex,
                           const TRect& Rect);
  virtual void Paint();
  virtual void SetTabImageAndTextRects(Integer VisibleIndex, const TRect& ImageRect,
                                       const TRect& TextRect);
  virtual void InvalidateTab(Integer VisibleIndex);
  virtual void PaintControl() { Paint(); }
  virtual void PaintNavigatorButtons() = 0;
  virtual void PaintPageArea();
  virtual void PaintFrame() = 0;
  virtual void PaintTabs() = 0;
  // Before images or captions go into an off-screen bitmap.
  virtual void PrepareBitmap(TBitmap*, const TRect&, Integer) {}
  // What PrepareBitmap paints for content at Place (control coordinates),
  // onto Target shifted by Offset: all of Place that lies in the tab.
  virtual void PaintContentBackground(TgwCanvas*, const TRect&, const TPoint&, Integer) {}
  // Whether PrepareBitmap paints: only then do horizontal captions go
  // through a bitmap (a painter that overrides it answers True).
  virtual bool PreparesBitmaps() const { return false; }
  // PaintContentBackground's pixels inside Place only (control
  // coordinates), with no clip to cut them there; false, with nothing
  // painted, where the painter does not do it.
  virtual bool PaintContentBackgroundWithin(TgwCanvas*, const TRect&, Integer) { return false; }
  // Whether the tab's shape, once drawn, holds under the caption the very
  // pixels PrepareBitmap paints: a caption drawn over it then needs no bitmap.
  virtual bool ShapeHoldsCaptionBackground(Integer) { return false; }
  // Where the tab's shape, once drawn, holds GetTabColor with nothing drawn
  // over it (no focus mark): a caption drawn there after the shape needs no
  // fill of its own. Empty where the painter does not say.
  virtual TRect GetTabPlainArea(Integer) { return TRect(); }
  virtual void RepaintNavigatorButton(TgwPCNavigatorButton, TgwPCNavigatorButtonState) {}
  virtual void RepaintTab(Integer, TgwTabChangeKind) {}

  // --- Shared by the painters ------------------------------------------------------
  // The control as a value; an empty one for a prototype. Inline: a tab's
  // paint asks for it hundreds of times.
  const TgwPCViewInfo& View() const { return FView ? *FView : NoView(); }
  TgwPCPainterHost* Host() const { return FHost; }
  const TgwPCImageAndTextData& ImageAndTextData() const { return FImageAndTextData; }
  TgwCanvas* Canvas() const;
  // The image and caption rectangles of a tab (on its full rectangle, or at
  // 0, 0 of its size for native painters, which draw into a bitmap of the
  // tab) and the caption as shown (shortened when it is cut).
  void CalculateTabImageAndTextRects(Integer VisibleIndex, TRect& ImageRect, TRect& TextRect,
                                     String& Caption);
  // DrawTabImageAndText's drawing without its clip changes, in two steps
  // for a painter that draws them over the tab's shape: the font and the
  // rectangles (ImageAndTextData) first, the image and caption after.
  void PlaceTabImageAndText(Integer VisibleIndex, String& Caption);
  void DrawPlacedTabImageAndText(Integer VisibleIndex, const String& Caption);
  // The page's frame and fill, leaving the clip as it was.
  void DrawPageAndFrame();
  // The caption, shortened with an ellipsis when it does not fit Width.
  String FitCaption(const String& Caption, Integer Width);
  // Where content of Width goes in Free: centred, or for rotated tabs by
  // the caption alignment within the widest caption's block.
  Integer AlignmentOffset(Integer Free, Integer Width) const;
  // PrepareBitmap through PaintContentBackground: Bitmap's (0, 0) at
  // Place's top left corner.
  void PaintContentBackgroundInto(TBitmap* Bitmap, const TRect& Place, Integer VisibleIndex);
  // Clip stack: save pushes the canvas's clip region, restore pops it.
  void SaveClipRegion();
  void RestoreClipRegion();
  // Saves, then intersects with (skipped for an empty or invisible
  // rectangle) or replaces the clip.
  void ClipToRect(const TRect& Rect, bool Intersect = true);
  // Intersects the clip saved last with Region (taken unless FreeRegion is
  // off); where there was no clip, Region simply becomes it, with no combining.
  void IntersectSavedClip(TgwRegion* Region, bool FreeRegion = true);
  std::size_t SavedClipCount() const { return FSavedClips.size(); }
  // A point of a shape described for a top tab, turned to the tab position
  // within Bounds.
  TPoint RotatePoint(const TPoint& Point, const TRect& Bounds) const;
  // The hot-track colour: COLOR_HOTLIGHT when the platform has it, else blue.
  static TColor HotTrackColor();
  // The width DrawText gives a caption on Canvas ("&" marks an accelerator).
  static Integer CaptionWidth(TgwCanvas* Canvas, const String& Caption);
  // Canvas's device context with its font and brush selected, for DrawText.
  static HDC TextDC(TgwCanvas* Canvas);
  // The height of "Zg" in Canvas's font, the height captions are placed by.
  Integer CaptionHeight(TgwCanvas* Canvas);

protected:
  TgwPCImageAndTextData FImageAndTextData;
  // Where images and captions go: the control's canvas unless a painter
  // draws a tab into a bitmap of its own.
  TgwCanvas* FTabContentCanvas = nullptr;
  // Set while a tab draws under a clip that lies inside its own shape: what
  // it draws is then cut from the clip as drawn, with no shape to meet.
  bool FClipInsideTabShape = false;
  // Set while a caption is drawn over its tab's finished shape: nothing is
  // drawn after it to cover what strays out of its rectangle.
  bool FCaptionOverShape = false;

private:
  static const TgwPCViewInfo& NoView();
  void DrawCaption(TgwCanvas* Target, const TgwPCTabViewInfo* Tab, const String& Caption,
                   const TRect& TextRect, TColor Background);

  TgwPCPainterHost* FHost;
  const TgwPCViewInfo* FView;
  std::vector<std::unique_ptr<TgwRegion>> FSavedClips; // a null entry: no clip
  std::vector<std::unique_ptr<TgwRegion>> FSpareClips; // restored, kept for reuse
  std::unique_ptr<TFont> FCaptionHeightFont;
  Integer FCaptionHeight = 0;
};

template <class TPainter> TgwPCPainterClass gwPCPainterClass() {
  static const TPainter Prototype(nullptr);
  return &Prototype;
}
