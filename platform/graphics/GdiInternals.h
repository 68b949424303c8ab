#pragma once
// Shared inside the drawing layer: region bands, the object records behind
// the handles, the handle table and the device-context state.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Surface.h"
#include "platform/rtl/SmallVector.h"

// ---- Regions ----

// The [left, right) pairs of one band; two spans fit inside the value.
using TRegionSpans = TSmallVector<Integer, 4>;

// Bands sorted by Top, non-overlapping; X holds sorted, disjoint, non-touching
// [left, right) pairs; vertically touching bands never have equal X. A
// rectangle, or a shape of up to three bands of up to two spans each (a
// rectangle with a notch or a hole), is held without heap blocks, so region
// values of a paint cost no allocation.
class TRegionData {
public:
  struct TBand {
    Integer Top = 0;
    Integer Bottom = 0;
    TRegionSpans X;
    bool operator==(const TBand&) const = default;
  };
  using TBands = TSmallVector<TBand, 3>;

  static TRegionData FromRect(const TRect& Rect); // normalised; empty when zero-sized
  // Rect as FromRect holds it: normalised, within the coordinate limit,
  // (0, 0, 0, 0) when empty.
  static TRect HeldRect(const TRect& Rect);
  // Becomes FromRect(Rect), reusing its band (no value made and moved).
  void AssignRect(const TRect& Rect);
  // Rows from Top, each a list of [left, right) pairs in any order.
  static TRegionData FromRows(Integer Top, std::vector<std::vector<Integer>>& Rows);
  static TRegionData Combine(const TRegionData& A, const TRegionData& B, Integer Mode);
  // The union of Rects (each normalised), built in one sweep down the bands.
  static TRegionData FromRects(std::vector<TRect> Rects);

  bool IsEmpty() const { return FBands.empty(); }
  Integer Type() const; // NULLREGION, SIMPLEREGION or COMPLEXREGION
  // (0, 0, 0, 0) when empty; a rectangle's without a call (paints ask often).
  TRect Bounds() const {
    if (FBands.size() != 1) return BandsBounds();
    return {FBands[0].X.front(), FBands[0].Top, FBands[0].X.back(), FBands[0].Bottom};
  }
  bool Contains(Integer X, Integer Y) const;
  bool Overlaps(const TRect& Rect) const;
  // Every pixel of Rect (normalised, not empty) is inside.
  bool Covers(const TRect& Rect) const;
  // The part inside Rect: Combine with Rect's region (RGN_AND), visiting only
  // the bands Rect's rows reach.
  TRegionData Clipped(const TRect& Rect) const;
  // A single rectangle (or nothing).
  bool IsRect() const { return FBands.size() <= 1 && (FBands.empty() || FBands[0].X.size() == 2); }
  void Offset(Integer DX, Integer DY);
  std::vector<TRect> Rects() const;
  const TBands& Bands() const { return FBands; }
  // The band holding row Y, or null.
  const TBand* BandAt(Integer Y) const;
  bool operator==(const TRegionData&) const = default;

  // Pixels whose neighbours up to DX columns away in their row and DY rows
  // away in their column are all inside.
  TRegionData Eroded(Integer DX, Integer DY) const;

private:
  TBands FBands;
  TRect BandsBounds() const;
  void Append(Integer Top, Integer Bottom, TRegionSpans&& X);
};

// Sorts and merges [left, right) pairs; touching pairs join, empty ones go.
void NormaliseSpans(std::vector<Integer>& X);
void NormaliseSpans(TRegionSpans& X);

constexpr Integer RegionCoordinateLimit = 1 << 27;
// Shapes built row by row refuse heights beyond this (memory bound).
constexpr Integer RegionRowLimit = 1 << 20;

// Shape builders shared by regions and the raster code.
TRegionData EllipseRegion(const TRect& Box);
TRegionData RoundRectRegion(const TRect& Box, Integer EllipseWidth, Integer EllipseHeight);
// Rows limited to RowRange (top, bottom) when given (painting); every row of
// the polygon otherwise. Empty when the polygon is too tall.
TRegionData PolygonRegion(const TPoint* Points, const Integer* Counts, Integer PolygonCount,
                          Integer FillMode,
                          const std::optional<std::pair<Integer, Integer>>& RowRange);

// ---- Objects ----

enum class TGdiKind { Pen, Brush, Bitmap, Font, Region, DC };

struct TGdiObject {
  explicit TGdiObject(TGdiKind AKind) : Kind(AKind) {}
  virtual ~TGdiObject() = default;
  TGdiKind Kind;
  bool Stock = false;
  Integer SelectCount = 0; // current selections into device contexts
};

struct TPenObject : TGdiObject {
  TPenObject() : TGdiObject(TGdiKind::Pen) {}
  Integer Style = PS_SOLID; // PS_* style bits
  Integer Width = 1;
  COLORREF Color = 0;
  bool Extended = false;
  bool Geometric = false;
  bool UsesDCColor = false; // the DC_PEN stock object
  std::vector<DWORD> UserStyle;
  Integer BaseStyle() const { return Style & PS_STYLE_MASK; }
};

struct TBrushObject : TGdiObject {
  TBrushObject() : TGdiObject(TGdiKind::Brush) {}
  UINT Style = BS_SOLID;
  COLORREF Color = 0;
  Integer Hatch = 0;
  Integer SysColorIndex = -1; // GetSysColorBrush brushes follow the table
  bool UsesDCColor = false;   // the DC_BRUSH stock object
  std::shared_ptr<TSurface> Pattern;
};

struct TBitmapObject : TGdiObject {
  TBitmapObject() : TGdiObject(TGdiKind::Bitmap) {}
  std::shared_ptr<TSurface> Surface;
  bool DIBSection = false;
  HDC SelectedInto = nullptr;
};

struct TFontObject : TGdiObject {
  TFontObject() : TGdiObject(TGdiKind::Font) {}
  LOGFONT Log;
  // The text layer's font realised from Log, kept once found, and the
  // generation of the face substitutes it was found under.
  void* Realized = nullptr;
  unsigned RealizedUnder = 0;
};

struct TRegionObject : TGdiObject {
  TRegionObject() : TGdiObject(TGdiKind::Region) {}
  TRegionData Data;
};

// ---- Device contexts ----

// Device and surface coordinates are kept within this, so that sums of two
// never overflow.
constexpr Int64 DeviceCoordinateLimit = Int64(1) << 30;
inline Integer SaturateCoordinate(Int64 V) {
  return Integer(std::clamp(V, -DeviceCoordinateLimit, DeviceCoordinateLimit));
}

// A figure of the DC's path, in device coordinates.
struct TPathFigure {
  std::vector<TPoint> Points;
  bool Closed = false;
};

enum class TPathState { None, Recording, Ready };

enum class TClipKind : Byte { None, Rect, Region };

// A DC's plain settings: put back to a new DC's in one assignment.
struct TDCSettings {
  TPoint WindowOrg;
  TPoint ViewportOrg;
  TPoint BrushOrg;
  TPoint Position;
  Integer BkMode = OPAQUE;
  COLORREF BkColor = 0xFFFFFF;
  COLORREF TextColor = 0;
  UINT TextAlign = 0;
  Integer Rop2 = R2_COPYPEN;
  Integer PolyFillMode = ALTERNATE;
  Integer StretchMode = BLACKONWHITE;
  Integer CharExtra = 0;
  // SetTextJustification: the extra spread over the break characters, the
  // number of breaks it is spread over and how many have taken their share.
  Integer BreakExtra = 0;
  Integer BreakCount = 0;
  Integer BreaksDone = 0;
  COLORREF DCBrushColor = 0xFFFFFF;
  COLORREF DCPenColor = 0;
  TPathState PathState = TPathState::None;
  // The clip (device coordinates): none, a rectangle kept as one in ClipRect
  // (as TRegionData::HeldRect gives it: a label or a paint clipped to its
  // bounds makes no region), or the region TDCState::ClipRegion.
  TClipKind ClipKind = TClipKind::None;
  TRect ClipRect;
};

// The settings and what is selected (a member added here is put back by the
// window DCs' reset too: ClearForReuse in DeviceContext.cpp).
struct TDCState : TDCSettings {
  HBITMAP BitmapHandle = nullptr;
  std::shared_ptr<TBitmapObject> Bitmap;
  HPEN PenHandle = nullptr;
  std::shared_ptr<TPenObject> Pen;
  HBRUSH BrushHandle = nullptr;
  std::shared_ptr<TBrushObject> Brush;
  HFONT FontHandle = nullptr;
  std::shared_ptr<TFontObject> Font;
  TRegionData ClipRegion; // the clip when ClipKind is Region
  std::vector<TPathFigure> Path;
};

struct TDCObject : TGdiObject {
  TDCObject() : TGdiObject(TGdiKind::DC) {}
  ~TDCObject() override;
  HDC Handle = nullptr;
  bool Memory = true;
  HWND Window = nullptr; // GetDC DCs
  TDCState State;
  std::vector<TDCState> Saved;
  // Window and screen DCs draw on a fixed surface instead of a selected bitmap.
  std::shared_ptr<TBitmapObject> Fixed;
  TPoint SurfaceOrigin;
  // Where the DC shows, device coordinates: VisibleRect when VisibleIsRect (a
  // window showing as one rectangle: no region made or moved per paint),
  // else Visible, or the whole surface when Visible holds none.
  std::optional<TRegionData> Visible;
  bool VisibleIsRect = false;
  TRect VisibleRect; // as TRegionData::HeldRect gives it
  // What each selection last let go of (not selected, so deletable): taken
  // back without a count changing hands when it is selected again.
  std::shared_ptr<TPenObject> LastPen;
  std::shared_ptr<TBrushObject> LastBrush;
  std::shared_ptr<TFontObject> LastFont;

  // A screen DC owes the screen's composition until its pixels are first
  // drawn or read: measuring text on it composes nothing.
  mutable bool ComposeOwed = false;

  // The surface whose pixels are drawn or read next (a screen DC pays what
  // it owes first).
  TSurface* Surface() const;
  // The same surface for its size and format only.
  TSurface* SurfaceWithoutCompose() const;
  // Logical -> surface coordinates, saturated so that sums never overflow
  // (inline: fills of many small rectangles convert every corner).
  TPoint ToSurface(Integer X, Integer Y) const {
    const TPoint D = ToDevice(X, Y);
    return {SaturateCoordinate(Int64(D.X) + SurfaceOrigin.X),
            SaturateCoordinate(Int64(D.Y) + SurfaceOrigin.Y)};
  }
  TPoint ToDevice(Integer X, Integer Y) const {
    return {SaturateCoordinate(Int64(X) - State.WindowOrg.X + State.ViewportOrg.X),
            SaturateCoordinate(Int64(Y) - State.WindowOrg.Y + State.ViewportOrg.Y)};
  }
  // Where drawing may happen, in surface coordinates (cached: every drawing
  // call asks, so the kept answer is found inline and worked out elsewhere).
  const TRegionData& DrawableArea() {
    const TSurface* S = SurfaceWithoutCompose();
    if (FAreaValid && FAreaSurface == S &&
        (!S || (FAreaSurfaceSize.cx == S->Width() && FAreaSurfaceSize.cy == S->Height())))
        [[likely]]
      return *FAreaAnswer;
    return WorkOutDrawableArea();
  }
  // The clip changed.
  void InvalidateArea() { FAreaValid = false; }
  // The clip is gone: the area is the base again, known without a work-out
  // when the base is (a kept window DC painting the same window again).
  void AreaIsBase() { FAreaValid = FBaseValid, FAreaAnswer = FBaseAnswer; }
  // The visible region changed.
  void InvalidateVisible() { FBaseValid = false, FAreaValid = false; }

private:
  TRegionData FBase; // the surface within the visible region
  // FBase, or the visible region itself when that lies on the surface as it is.
  const TRegionData* FBaseAnswer = &FBase;
  bool FBaseValid = false;
  TRegionData FArea; // FBase within the clip
  bool FAreaValid = false;
  const TRegionData* FAreaAnswer = &FBase; // the base, FArea or the clip region itself
  const TSurface* FAreaSurface = nullptr;
  TSize FAreaSurfaceSize;
  // The common ways inline, the rare ones out of line: every window of a
  // repaint works its area out.
  const TRegionData& WorkOutDrawableArea();
  [[gnu::noinline]] const TRegionData& WorkOutClippedArea();
  void WorkOutBase(const TSurface* S, TSize Size);
  [[gnu::noinline]] void WorkOutShapedBase(const TSurface* S, TSize Size);
};

// ---- Handle table ----

// A handle's low bits name its slot.
constexpr std::uintptr_t GdiSlotBits = 24;
constexpr std::uintptr_t GdiSlotMask = (std::uintptr_t(1) << GdiSlotBits) - 1;

// What a look-up reads: per slot, its live handle (0 when free) and its
// object. A look-up is a dozen or so times for every control painted: one
// comparison answers it, inline, from 16 bytes a slot.
struct TGdiLive {
  std::uintptr_t Handle = 0;
  TGdiObject* Object = nullptr;
};
// Set up before any code runs and never torn down: a look-up checks no
// guard, and objects freed at exit still find their slots.
union TGdiLiveTable {
  std::vector<TGdiLive> Slots;
  constexpr TGdiLiveTable() : Slots() {}
  ~TGdiLiveTable() {}
};
extern constinit TGdiLiveTable GdiLive;

void* GdiInsert(std::shared_ptr<TGdiObject> Object);
// Lookups borrow the object: the pointer stays good until its handle is
// removed, and no count changes hands on the many calls a paint makes.
// Holders that outlive the call (selections, saved states) take a share.
inline TGdiObject* GdiLookup(const void* Handle) {
  const std::vector<TGdiLive>& Live = GdiLive.Slots;
  const std::uintptr_t Value = reinterpret_cast<std::uintptr_t>(Handle);
  const std::size_t Index = Value & GdiSlotMask;
  if (Index >= Live.size()) return nullptr;
  return Live[Index].Handle == Value ? Live[Index].Object : nullptr;
}
std::shared_ptr<TGdiObject> GdiShare(const void* Handle);
bool GdiRemove(const void* Handle);
// Frees the handle and hands its object over (null for a bad handle).
std::shared_ptr<TGdiObject> GdiTake(const void* Handle);

template <class T> T* GdiLookupAs(const void* Handle, TGdiKind Kind) {
  TGdiObject* Object = GdiLookup(Handle);
  return Object && Object->Kind == Kind ? static_cast<T*>(Object) : nullptr;
}
template <class T> std::shared_ptr<T> GdiShareAs(const void* Handle, TGdiKind Kind) {
  auto Object = GdiShare(Handle);
  if (!Object || Object->Kind != Kind) return nullptr;
  return std::static_pointer_cast<T>(std::move(Object)); // no second count
}
inline TDCObject* LookupDC(HDC DC) {
  return GdiLookupAs<TDCObject>(DC, TGdiKind::DC);
}
inline TRegionObject* LookupRegion(HRGN Region) {
  return GdiLookupAs<TRegionObject>(Region, TGdiKind::Region);
}
inline TBrushObject* LookupBrush(HBRUSH Brush) {
  return GdiLookupAs<TBrushObject>(Brush, TGdiKind::Brush);
}
inline TBitmapObject* LookupBitmap(HBITMAP Bitmap) {
  return GdiLookupAs<TBitmapObject>(Bitmap, TGdiKind::Bitmap);
}
inline TPenObject* LookupPen(HPEN Pen) {
  return GdiLookupAs<TPenObject>(Pen, TGdiKind::Pen);
}

// A brush argument of the platform's drawing calls: a brush handle or a
// system colour index + 1.
TBrushObject* ResolveBrushArgument(HBRUSH Brush);
// Kept DCs hold on to the surface they drew on last; a bitmap being deleted
// takes its own back from them.
void LetGoOfKeptSurface(const TGdiObject* Bitmap);
// The stock 1 x 1 monochrome bitmap every memory DC starts with.
HBITMAP DefaultBitmapHandle();
// A new bitmap object over a new surface; null for bad or oversized dimensions.
// A device-dependent bitmap's memory is read only through its rows: Spread.
std::shared_ptr<TBitmapObject> NewBitmapObject(Integer Width, Integer Height, TSurfaceFormat Format,
                                               bool BottomUp,
                                               TSurfaceRows Rows = TSurfaceRows::Packed);

// ---- Painting (Raster.cpp) ----

// The ternary operation index of a ROP2 mode (pen as pattern, no source).
Byte RopIndexFromRop2(Integer Rop2);
// D := op(P, S, D) over N pixels; P and S may be null when the operation
// does not read them (PSolid then stands for P).
void RopSpan(Byte Index, std::uint32_t* D, const std::uint32_t* S, const std::uint32_t* P,
             std::uint32_t PSolid, Integer N);
bool RopUsesSource(Byte Index);
bool RopUsesPattern(Byte Index);
bool RopUsesDestination(Byte Index);

// A brush resolved for one drawing call on one DC.
struct TBrushPaint {
  bool Empty = false; // the null brush paints nothing
  std::uint32_t Solid = 0;
  std::vector<std::uint32_t> Pattern; // W x H values; empty for a solid brush
  std::vector<Byte> Mask;             // hatches on a transparent background: 0 = skip
  Integer W = 1;
  Integer H = 1;
  TPoint Origin; // surface coordinates of the pattern's (0, 0)
  // The pattern values for surface row Y starting at column X.
  void Row(Integer X, Integer Y, Integer N, std::uint32_t* Out, Byte* MaskOut) const;
};
TBrushPaint MakeBrushPaint(TDCObject& DC, const TBrushObject& Brush);
TBrushPaint MakeSolidPaint(TDCObject& DC, COLORREF Color);
// A COLORREF as the DC's surface stores it (nearest black/white on mono).
std::uint32_t DevicePixel(TDCObject& DC, COLORREF Color);

// Paints Area (surface coordinates) through the DC's drawable area.
void PaintArea(TDCObject& DC, const TRegionData& Area, const TBrushPaint& Paint, Byte RopIndex);
// The rectangle comes by value, in registers: its callers have just worked it
// out, and a read of it from their stack (four parts stored one by one, read
// as one) could not be forwarded and waited for every pixel store before it.
void PaintRect(TDCObject& DC, TRect SurfaceRect, const TBrushPaint& Paint, Byte RopIndex);
// PaintRect for Count logical rectangles: the surface and the drawable area
// are looked up once, and rectangles in row order find their bands without
// a search.
void PaintLogicalRects(TDCObject& DC, const RECT* Rects, Integer Count, const TBrushPaint& Paint,
                       Byte RopIndex);
// PaintLogicalRects of solid colours, rectangle I in Colors[I], all in one
// pass: a list of short runs of colours (a gradient, an outline) costs no
// set-up per run.
void PaintLogicalRectsEach(TDCObject& DC, const RECT* Rects, const COLORREF* Colors, Integer Count);

// A top-down DIB section of Bits (1 or 32) per pixel, black and white
// palette for 1 bit; nullptr when it cannot be made.
HBITMAP CreateTopDownDib(Integer Width, Integer Height, Integer Bits);
