#pragma once
// TgwCanvas: the drawing surface every painter, view info and control of the
// library draws on. It wraps a platform canvas it never owns and adds frames
// on chosen sides, bevels, fills that skip clNone, bitmap tiling aligned to
// the canvas origin, text with the library's own flags (and the embossed
// disabled look), stacks of saved DC states, clip regions and pen/brush/font
// states, and text measuring. TgwScreenCanvas is the same over the screen,
// shared for measuring (gwScreenCanvas).

#include <memory>
#include <span>
#include <vector>

#include "core/gwRegion.h"
#include "platform/graphics/Colors.h"

class TCanvas;
class TBrush;
class TFont;
class TPen;
class TBitmap;
class TGraphic;
class TCustomImageList;
struct TgwViewParams;

// The library's text flags (a 16-bit set); gwTextFlagsToDrawText translates them.
using TgwTextFlags = Integer;
constexpr TgwTextFlags tfLeft = 1;
constexpr TgwTextFlags tfRight = 2;
constexpr TgwTextFlags tfHCentre = 4;
constexpr TgwTextFlags tfTop = 8;
constexpr TgwTextFlags tfBottom = 16;
constexpr TgwTextFlags tfVCentre = 32;
constexpr TgwTextFlags tfSingleLine = 64;
constexpr TgwTextFlags tfNoClip = 128;
constexpr TgwTextFlags tfExpandTabs = 256;
constexpr TgwTextFlags tfShowPrefix = 512;
constexpr TgwTextFlags tfWordBreak = 1024;
constexpr TgwTextFlags tfEndEllipsis = 2048;
constexpr TgwTextFlags tfMeasureOnly = 4096;
constexpr TgwTextFlags tfPathEllipsis = 8192;
constexpr TgwTextFlags tfPlainWordBreak = 16384;

UINT gwTextFlagsToDrawText(TgwTextFlags Flags);

// Frame side masks.
constexpr Integer gwsLeft = 1;
constexpr Integer gwsTop = 2;
constexpr Integer gwsRight = 4;
constexpr Integer gwsBottom = 8;
constexpr Integer gwsAll = 15;

// What a canvas reports as its clip when its DC has none.
constexpr TRect gwNoClipBounds{0, 0, 30000, 30000};

// Owned copies of the font, brush and pen saved by PushState.
struct TgwCanvasState {
  std::unique_ptr<TFont> Font;
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
};
using TgwCanvasStates = std::vector<TgwCanvasState>;

class TgwCanvas {
public:
  // Wraps Canvas (not owned).
  explicit TgwCanvas(TCanvas* Canvas);
  virtual ~TgwCanvas();
  TgwCanvas(const TgwCanvas&) = delete;
  TgwCanvas& operator=(const TgwCanvas&) = delete;

  TCanvas* PlatformCanvas() const { return FCanvas; }
  TBrush* CurrentBrush() const;
  TFont* CurrentFont() const;
  TPen* CurrentPen() const;
  HDC DeviceHandle() const;
  void AssignBrush(TBrush* Value);
  void AssignFont(TFont* Value);

  // State stacks; the pops do nothing on an empty stack.
  void PushDC();
  void PopDC();
  void PushClipRegion();
  void PopClipRegion();
  void PushState();
  void PopState();
  void ReadViewParams(TgwViewParams& Params) const;
  void ApplyViewParams(const TgwViewParams& Params);
  void ChangeBrushColor(TColor Color);

  // Clip. CopyClipRegion's result is the caller's; without a clip region it
  // is gwNoClipBounds. ApplyClipRegion frees Region when asked, otherwise
  // leaves it as it was given.
  TgwRegion* CopyClipRegion(bool Logical = true) const;
  void ApplyClipRegion(TgwRegion* Region, TgwRegionOperation Operation = roSet,
                       bool FreeRegion = true, bool Logical = true);
  void ExcludeFromClip(const TRect& Rect);
  void IntersectClip(const TRect& Rect);
  bool IsAreaVisible(const TRect& Rect) const;
  // Viewport origin minus window origin.
  TPoint DCOrigin() const;
  TPoint ReadWindowOrigin() const;
  TPoint ReadViewportOrigin() const;
  void MoveWindowOrigin(const TPoint& Origin);

  // Filling and frames. clNone draws nothing, clDefault keeps the brush.
  void FillArea(const TRect& Rect, TColor Color);
  // The same pixels as FillArea with the brush left as it was, so many
  // small fills of changing colours make and select no brushes.
  void FillSolidArea(const TRect& Rect, TColor Color);
  // Many rectangles of one colour in one call (a shape as one-row spans),
  // each filled as FillSolidArea fills it.
  void FillAreas(std::span<const TRect> Rects, TColor Color);
  // Tiles Bitmap (when not empty) on the grid of its size from the logical
  // origin, else fills with the brush; Exclude then removes Rect from the clip.
  void FillOrTileArea(const TRect& Rect, TBitmap* Bitmap = nullptr, bool Exclude = false);
  void PaintFrameSides(const TRect& Rect, TColor Color, Integer Width = 1, Integer Sides = gwsAll,
                       bool Exclude = false);
  void PaintTwoToneFrame(const TRect& Rect, TColor LeftTopColor, TColor RightBottomColor,
                         Integer Sides = gwsAll, Integer Width = 1);
  void PaintBevelEdge(const TRect& Rect, bool Sunken, bool Outer, Integer Sides = gwsAll);
  void PaintFramedArea(const TRect& Rect, const TgwViewParams& Params, Integer Sides,
                       TColor FrameColor, Integer Width = 1, bool Exclude = false);
  void PaintRegionFramed(TgwRegion* Region, TColor FillColor, TColor FrameColor,
                         Integer FrameWidth = 1, Integer FrameHeight = 1);
  void PaintFocusRect(const TRect& Rect);
  void PaintFocusFrames(const TRect& Rect, Integer Count);
  void InvertArea(const TRect& Rect);

  void MovePenTo(Integer X, Integer Y);
  void DrawLineTo(Integer X, Integer Y);
  void FillPolygon(std::span<const TPoint> Points);
  void DrawPolyline(std::span<const TPoint> Points);
  void PutPixel(Integer X, Integer Y, TColor Color);
  void OpenPath();
  void ClosePath();

  // Images.
  void CopyArea(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  void DrawGraphicAt(Integer X, Integer Y, TGraphic* Graphic);
  // Bitmap's transparent colour becomes BackColor (clNone: the canvas shows
  // through); disabled glyphs take the platform's embossed look.
  void PaintGlyph(Integer X, Integer Y, TBitmap* Bitmap, bool Enabled = true,
                  TColor BackColor = clNone);
  void PaintImageListItem(TCustomImageList* Images, Integer X, Integer Y, Integer Index,
                          bool Enabled = true);

  // Text.
  void PaintText(const String& Text, const TRect& Rect, TgwTextFlags Flags, bool Enabled = true);
  void FitTextRect(const String& Text, TRect& Rect, TgwTextFlags Flags);
  TSize MeasureText(const String& Text);
  Integer MeasureTextWidth(const String& Text) { return MeasureText(Text).cx; }
  Integer MeasureTextHeight(const String& Text) { return MeasureText(Text).cy; }
  Integer FontLineHeight(TFont* Font);
  void TiltFont(Integer Angle);
  // Placement 1 bottom, 2 centre, 0 nothing.
  void PlaceTextVertically(TRect& Rect, const String& Text, Integer Placement, bool WordBreak,
                           bool ShowPrefix, bool Enabled, bool PlainWordBreak);

  // Read-only views of the stacks (diagnostics and tests).
  std::size_t SavedDCCount() const { return FSavedDCs.size(); }
  std::size_t SavedRegionCount() const { return FSavedRegions.size(); }
  std::size_t SavedStateCount() const { return FSavedStates.size(); }

private:
  TCanvas* FCanvas;
  std::vector<Integer> FSavedDCs;
  std::vector<std::unique_ptr<TgwRegion>> FSavedRegions;
  TgwCanvasStates FSavedStates;

  void TileArea(const TRect& Rect, TBitmap* Bitmap);
  void DrawTextOnce(const String& Text, TRect Rect, TgwTextFlags Flags, bool UseDrawText,
                    const TSize& Extent, bool Enabled);
};

// The wrapper over a canvas on the screen's device context; owns that canvas.
class TgwScreenCanvas : public TgwCanvas {
public:
  TgwScreenCanvas();
  ~TgwScreenCanvas() override;
  static TgwScreenCanvas* CreateForScreen() { return new TgwScreenCanvas(); }
};

// The shared screen canvas, created on first use; freed by gwFreeScreenCanvas.
TgwScreenCanvas* gwScreenCanvas();
void gwFreeScreenCanvas();
