#include "platform/graphics/DeviceContext.h"

#include <algorithm>

#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/PixelBlend.h"
#include "platform/graphics/Regions.h"

namespace {

Integer Saturate(Int64 V) {
  return SaturateCoordinate(V);
}

// Next is taken by value and moved in: a share handed over changes no count.
template <class T> void Reselect(std::shared_ptr<T>& Slot, std::shared_ptr<T> Next) {
  if (Slot == Next) return;
  if (Slot) --Slot->SelectCount;
  if (Next) ++Next->SelectCount;
  Slot = std::move(Next);
}

// Out of line: mostly the object selected is the one let go last.
template <class T> [[gnu::noinline]] void ShareInto(std::shared_ptr<T>& Last, const void* Handle) {
  Last = std::static_pointer_cast<T>(GdiShare(Handle));
}

// Selecting what is already selected takes no share. The object let go is
// kept in Last (not a selection: it stays deletable), so that a canvas
// selecting its object into every paint's DC and the default back out swaps
// the two without a count changing hands.
template <class T>
void Reselect(std::shared_ptr<T>& Slot, std::shared_ptr<T>& Last, const T* Next,
              const void* Handle) {
  if (Slot.get() == Next) return;
  if (Last.get() != Next) ShareInto(Last, Handle);
  // Last holds Next now: a live object, as its handle was just looked up.
  if (Slot) --Slot->SelectCount;
  ++Last->SelectCount;
  Slot.swap(Last);
}

void AttachBitmap(TDCObject& DC, std::shared_ptr<TBitmapObject> Bitmap) {
  if (DC.State.Bitmap && DC.State.Bitmap->SelectedInto == DC.Handle)
    DC.State.Bitmap->SelectedInto = nullptr;
  if (Bitmap && !Bitmap->Stock) Bitmap->SelectedInto = DC.Handle;
  Reselect(DC.State.Bitmap, std::move(Bitmap));
  DC.InvalidateArea();
}

// The surface rectangle in device coordinates, as a region holds it.
TRect DeviceSurfaceRect(TDCObject& DC) {
  const TSurface* S = DC.SurfaceWithoutCompose();
  if (!S) return {};
  return TRegionData::HeldRect({-DC.SurfaceOrigin.X, -DC.SurfaceOrigin.Y,
                                S->Width() - DC.SurfaceOrigin.X, S->Height() - DC.SurfaceOrigin.Y});
}

TRegionData DeviceSurfaceArea(TDCObject& DC) {
  return TRegionData::FromRect(DeviceSurfaceRect(DC));
}

Integer VisibleType(TDCObject& DC) {
  return DC.DrawableArea().Type();
}

TRect Shifted(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

// The overlap of two rectangles, (0, 0, 0, 0) when they do not meet.
TRect Meet(const TRect& A, const TRect& B) {
  const TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom)};
  return R.Left < R.Right && R.Top < R.Bottom ? R : TRect{};
}

// The clip as a region (the surface's rectangle when there is none).
TRegionData ClipOrSurface(TDCObject& DC) {
  switch (DC.State.ClipKind) {
  case TClipKind::Rect:
    return TRegionData::FromRect(DC.State.ClipRect);
  case TClipKind::Region:
    return DC.State.ClipRegion;
  default:
    return DeviceSurfaceArea(DC);
  }
}

void SetClipRect(TDCState& S, const TRect& Rect) {
  if (S.ClipKind == TClipKind::Region) S.ClipRegion = TRegionData();
  S.ClipKind = TClipKind::Rect;
  S.ClipRect = Rect;
}

// A clip that turns out to be one rectangle is kept as one.
void SetClip(TDCState& S, TRegionData&& Clip) {
  if (Clip.IsRect()) return SetClipRect(S, Clip.Bounds());
  S.ClipKind = TClipKind::Region;
  S.ClipRegion = std::move(Clip);
}

// Out of line: a DC given back mostly holds no clip region, and its reset
// then saves no registers for freeing one.
[[gnu::noinline]] void DropClipRegion(TDCState& S) {
  S.ClipRegion = TRegionData();
}

void DropClip(TDCState& S) {
  if (S.ClipKind == TClipKind::Region) [[unlikely]]
    DropClipRegion(S);
  S.ClipKind = TClipKind::None;
}

TRect DeviceRect(TDCObject& DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  const TPoint A = DC.ToDevice(Left, Top), B = DC.ToDevice(Right, Bottom);
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

struct TScreen {
  std::shared_ptr<TBitmapObject> Bitmap;
  HBITMAP Handle = nullptr;
  TScreen() {
    Bitmap = NewBitmapObject(1024, 768, TSurfaceFormat::Argb32, false);
    Bitmap->Stock = true;
    Handle = static_cast<HBITMAP>(GdiInsert(Bitmap));
  }
};

TScreen& Screen() {
  static TScreen Instance;
  return Instance;
}

TGetDCHook GetDCHook;
TReleaseDCHook ReleaseDCHook;
TScreenDCHook ScreenDCHook = nullptr;

// Out of line: a released DC mostly holds the defaults already (a canvas
// puts them back), and the check runs for every window of a repaint.
template <class T, class H>
[[gnu::noinline]] void ReselectStock(std::shared_ptr<T>& Slot, std::shared_ptr<T>& Last, H& Handle,
                                     H Stock) {
  Handle = Stock;
  Reselect(Slot, Last, static_cast<T*>(GdiLookup(Handle)), Handle);
}

template <class T, class H>
void SelectStock(std::shared_ptr<T>& Slot, std::shared_ptr<T>& Last, H& Handle, H Stock) {
  // A handle names one object while it lives.
  if (Handle != Stock) [[unlikely]]
    ReselectStock(Slot, Last, Handle, Stock);
}

// A new DC's objects. Stock objects live as long as the process: their
// handles are asked for once, not on every DC given back; none is known
// before the first DC.
struct TDefaultObjects {
  HPEN Pen = nullptr;
  HBRUSH Brush = nullptr;
  HFONT Font = nullptr;
};
constinit TDefaultObjects Defaults;

// Out of line: once.
[[gnu::noinline]] void LearnDefaults() {
  Defaults = {static_cast<HPEN>(GetStockObject(BLACK_PEN)),
              static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
              static_cast<HFONT>(GetStockObject(SYSTEM_FONT))};
}

// Inlined: the release of every paint's DC runs it.
[[gnu::always_inline]] inline void SelectDefaults(TDCObject& DC) {
  if (!Defaults.Pen) [[unlikely]]
    LearnDefaults();
  SelectStock(DC.State.Pen, DC.LastPen, DC.State.PenHandle, Defaults.Pen);
  SelectStock(DC.State.Brush, DC.LastBrush, DC.State.BrushHandle, Defaults.Brush);
  SelectStock(DC.State.Font, DC.LastFont, DC.State.FontHandle, Defaults.Font);
}

// Released window and screen DCs wait here for the next one: making and
// freeing one on every paint (its block, its default selections) cost as much
// as a tenth of a small repaint.
constexpr std::size_t SpareDCLimit = 4;

std::vector<std::shared_ptr<TDCObject>>& SpareDCs() {
  static std::vector<std::shared_ptr<TDCObject>> Spares;
  return Spares;
}

// What a window DC is seldom given back with: a bitmap, a path, saved states.
// Out of line, their freeing code stays off the path of every paint's release.
[[gnu::noinline]] void DropLeftovers(TDCObject& DC) {
  DC.State.Bitmap.reset();
  DC.State.Path.clear();
  DC.Saved.clear();
}

// Back to what a new window DC holds. The default objects are mostly back
// already (a canvas puts them back) and stay selected.
void ClearForReuse(TDCObject& DC) {
  SelectDefaults(DC);
  TDCState& S = DC.State;
  DropClip(S);
  // Field by field through a whole new state took several times the code,
  // fetched again for every window of a repaint.
  static_cast<TDCSettings&>(S) = TDCSettings{};
  S.BitmapHandle = nullptr;
  if (S.Bitmap || !S.Path.empty() || !DC.Saved.empty()) [[unlikely]]
    DropLeftovers(DC);
  DC.Handle = nullptr;
  DC.ComposeOwed = false;
  // The surface, visible region and origin stay until the next use brings
  // its own (a deleted bitmap's surface is let go at once).
  DC.AreaIsBase();
}

void KeepSpare(std::shared_ptr<TDCObject> DC) {
  auto& Spares = SpareDCs();
  if (Spares.size() >= SpareDCLimit) return;
  ClearForReuse(*DC);
  Spares.push_back(std::move(DC));
}

std::shared_ptr<TDCObject> FreshDC(bool Memory) {
  auto& Spares = SpareDCs();
  if (!Memory && !Spares.empty()) {
    auto DC = std::move(Spares.back());
    Spares.pop_back();
    return DC;
  }
  auto DC = std::make_shared<TDCObject>();
  SelectDefaults(*DC);
  if (Memory) {
    DC->State.BitmapHandle = DefaultBitmapHandle();
    AttachBitmap(*DC, GdiShareAs<TBitmapObject>(DC->State.BitmapHandle, TGdiKind::Bitmap));
  }
  return DC;
}

// Out of line: the DCs of a repaint draw on one surface after another.
[[gnu::noinline]] void ShareFixed(TDCObject& Context, HBITMAP FixedHandle) {
  Context.Fixed = GdiShareAs<TBitmapObject>(FixedHandle, TGdiKind::Bitmap);
}

// A window or screen DC drawing on Fixed, within Visible (device
// coordinates), with the surface's corner at Origin. A DC given the place it
// drew on last (the same window painting again) keeps its drawable area.
void Place(TDCObject& Context, TBitmapObject* Fixed, HBITMAP FixedHandle, TPoint Origin,
           std::optional<TRegionData>&& Visible) {
  if (Context.Fixed.get() != Fixed) [[unlikely]]
    ShareFixed(Context, FixedHandle);
  if (Context.SurfaceOrigin != Origin || Context.VisibleIsRect || Context.Visible != Visible) {
    Context.SurfaceOrigin = Origin;
    Context.Visible = std::move(Visible);
    Context.VisibleIsRect = false;
    Context.InvalidateVisible();
  }
}

// The same for a kept window DC moved to the next window: the region goes
// straight into the DC's, with no optional made around it on the way.
void Place(TDCObject& Context, TBitmapObject* Fixed, HBITMAP FixedHandle, TPoint Origin,
           TRegionData&& Visible) {
  if (Context.Fixed.get() != Fixed) [[unlikely]]
    ShareFixed(Context, FixedHandle);
  if (Context.SurfaceOrigin == Origin && !Context.VisibleIsRect && Context.Visible &&
      *Context.Visible == Visible)
    return;
  Context.SurfaceOrigin = Origin;
  if (Context.Visible)
    *Context.Visible = std::move(Visible);
  else
    Context.Visible.emplace(std::move(Visible));
  Context.VisibleIsRect = false;
  Context.InvalidateVisible();
}

// The same for a window showing as one rectangle: kept as it is.
void Place(TDCObject& Context, TBitmapObject* Fixed, HBITMAP FixedHandle, TPoint Origin,
           const TRect& Visible) {
  if (Context.Fixed.get() != Fixed) [[unlikely]]
    ShareFixed(Context, FixedHandle);
  const TRect Held = TRegionData::HeldRect(Visible);
  if (Context.SurfaceOrigin == Origin && Context.VisibleIsRect && Context.VisibleRect == Held)
    return;
  Context.SurfaceOrigin = Origin;
  Context.VisibleIsRect = true;
  Context.VisibleRect = Held;
  Context.InvalidateVisible();
}

// Memory DCs start on the default bitmap; the others are placed by the caller.
TDCObject* NewDC(bool Memory) {
  auto DC = FreshDC(Memory);
  TDCObject* Context = DC.get();
  Context->Memory = Memory;
  const auto Handle = static_cast<HDC>(GdiInsert(std::move(DC)));
  if (!Handle) return nullptr;
  Context->Handle = Handle;
  return Context;
}

// Visible is taken by reference: a kept DC given the same region again
// compares it and moves nothing.
template <class TVisible> HDC NewBitmapDC(HBITMAP Bitmap, TPoint Origin, TVisible&& Visible) {
  auto* Object = LookupBitmap(Bitmap);
  if (!Object) return nullptr;
  TDCObject* Context = NewDC(false);
  if (!Context) return nullptr;
  Place(*Context, Object, Bitmap, Origin, std::forward<TVisible>(Visible));
  return Context->Handle;
}

} // namespace

void LetGoOfKeptSurface(const TGdiObject* Bitmap) {
  for (auto& DC : SpareDCs())
    if (DC->Fixed.get() == Bitmap) DC->Fixed.reset();
}

// ---- TDCObject ----

TDCObject::~TDCObject() {
  if (State.Bitmap && State.Bitmap->SelectedInto == Handle) State.Bitmap->SelectedInto = nullptr;
  for (TGdiObject* Object :
       {static_cast<TGdiObject*>(State.Bitmap.get()), static_cast<TGdiObject*>(State.Pen.get()),
        static_cast<TGdiObject*>(State.Brush.get()), static_cast<TGdiObject*>(State.Font.get())})
    if (Object) --Object->SelectCount;
}

[[gnu::hot]] TSurface* TDCObject::Surface() const {
  if (ComposeOwed) [[unlikely]] {
    ComposeOwed = false;
    if (ScreenDCHook) ScreenDCHook();
  }
  return SurfaceWithoutCompose();
}

[[gnu::hot]] TSurface* TDCObject::SurfaceWithoutCompose() const {
  if (Fixed) return Fixed->Surface.get();
  return State.Bitmap ? State.Bitmap->Surface.get() : nullptr;
}

void TDCObject::WorkOutBase(const TSurface* S, TSize Size) {
  FBaseAnswer = &FBase;
  if (S && VisibleIsRect) [[likely]] {
    // Moved, then cut: the visible rectangle is held and the origin
    // saturated, so the sum stays in range.
    FBase.AssignRect(
        Meet(Shifted(VisibleRect, SurfaceOrigin.X, SurfaceOrigin.Y), {0, 0, Size.cx, Size.cy}));
    return;
  }
  WorkOutShapedBase(S, Size);
}

void TDCObject::WorkOutShapedBase(const TSurface* S, TSize Size) {
  const TRect Whole{0, 0, Size.cx, Size.cy};
  const TPoint O = SurfaceOrigin;
  if (!S) {
    FBase = TRegionData();
  } else if (Visible) {
    const TRect Box = Visible->Bounds();
    if (O == TPoint{0, 0} && Box.Left >= 0 && Box.Top >= 0 && Box.Right <= Size.cx &&
        Box.Bottom <= Size.cy) {
      // All on the surface, whose coordinates it has (a form around its
      // children): used where it is.
      FBaseAnswer = &*Visible;
    } else {
      // Cut in device coordinates, then moved: the visible region is not copied.
      FBase = Visible->Clipped(Shifted(Whole, -O.X, -O.Y));
      FBase.Offset(O.X, O.Y);
    }
  } else {
    FBase.AssignRect(Whole);
  }
}

const TRegionData& TDCObject::WorkOutDrawableArea() {
  const TSurface* S = SurfaceWithoutCompose();
  // A replaced virtual screen changes the surface under a valid cache.
  const TSize Size = S ? TSize{S->Width(), S->Height()} : TSize{};
  if (!FBaseValid || FAreaSurface != S || FAreaSurfaceSize != Size) {
    WorkOutBase(S, Size);
    FBaseValid = true;
    FAreaSurface = S;
    FAreaSurfaceSize = Size;
  }
  FAreaValid = true;
  if (State.ClipKind == TClipKind::None) [[likely]]
    return *(FAreaAnswer = FBaseAnswer);
  return WorkOutClippedArea();
}

const TRegionData& TDCObject::WorkOutClippedArea() {
  const TRegionData& Base = *FBaseAnswer;
  const TPoint O = SurfaceOrigin;
  // Painting clips often, and mostly to rectangles: the visible part is cut
  // from the base, not combined anew.
  FAreaAnswer = &FArea;
  if (State.ClipKind == TClipKind::Rect) {
    const TRect Clip = Shifted(State.ClipRect, O.X, O.Y);
    const TRect Held = TRegionData::HeldRect(Clip);
    if (Base.IsRect())
      FArea.AssignRect(Meet(Base.Bounds(), Held));
    else if (Held.Left < Held.Right && Base.Covers(Held))
      // A label among its parent's children: inside the shape, so no bands to cut.
      FArea.AssignRect(Held);
    else
      FArea = Base.Clipped(Clip);
    return FArea;
  }
  const TRegionData& Clip = State.ClipRegion;
  if (Base.IsRect()) {
    // A shaped clip on a plain base: as it is when inside, else its bands
    // cut; then moved.
    const TRect Plain = Shifted(Base.Bounds(), -O.X, -O.Y);
    const TRect Box = Clip.Bounds();
    const bool Inside = Box.Left >= Plain.Left && Box.Top >= Plain.Top &&
                        Box.Right <= Plain.Right && Box.Bottom <= Plain.Bottom;
    // A shape selected on every paint (tabs) is not copied again.
    if (Inside && O == TPoint{0, 0}) return *(FAreaAnswer = &Clip);
    FArea = Inside ? Clip : Clip.Clipped(Plain);
    FArea.Offset(O.X, O.Y);
  } else {
    TRegionData Moved = Clip;
    Moved.Offset(O.X, O.Y);
    FArea = TRegionData::Combine(Base, Moved, RGN_AND);
  }
  return FArea;
}

// ---- Memory DCs and selection ----

HDC CreateCompatibleDC(HDC DC) {
  if (DC && !LookupDC(DC)) return nullptr;
  TDCObject* Context = NewDC(true);
  return Context ? Context->Handle : nullptr;
}

BOOL DeleteDC(HDC DC) {
  if (!LookupDC(DC)) return 0;
  return GdiRemove(DC) ? 1 : 0;
}

namespace {

// A bitmap or a region selected: out of line, since a paint selects fonts,
// brushes and pens.
[[gnu::noinline]] HGDIOBJ SelectSurfaceOrClip(TDCObject& Context, HDC DC, TGdiObject* Found,
                                              HGDIOBJ Object) {
  if (Found->Kind == TGdiKind::Region)
    return reinterpret_cast<HGDIOBJ>(std::intptr_t(SelectClipRgn(DC, static_cast<HRGN>(Object))));
  if (Found->Kind != TGdiKind::Bitmap) return nullptr;
  auto* Bitmap = static_cast<TBitmapObject*>(Found);
  if (!Context.Memory || Context.Fixed) return nullptr;
  if (Bitmap->SelectedInto && Bitmap->SelectedInto != DC) return nullptr;
  HGDIOBJ Old = Context.State.BitmapHandle;
  AttachBitmap(Context, std::static_pointer_cast<TBitmapObject>(GdiShare(Object)));
  Context.State.BitmapHandle = static_cast<HBITMAP>(Object);
  return Old;
}

} // namespace

[[gnu::hot]] HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
  auto Context = LookupDC(DC);
  auto Found = GdiLookup(Object);
  if (!Context || !Found) return nullptr;
  TDCState& S = Context->State;
  // The kinds a paint selects are asked in turn: a switch over all of them
  // jumped through a table, an indirect branch on every select.
  if (Found->Kind == TGdiKind::Font) {
    HGDIOBJ Old = S.FontHandle;
    Reselect(S.Font, Context->LastFont, static_cast<TFontObject*>(Found), Object);
    S.FontHandle = static_cast<HFONT>(Object);
    return Old;
  }
  if (Found->Kind == TGdiKind::Brush) {
    HGDIOBJ Old = S.BrushHandle;
    Reselect(S.Brush, Context->LastBrush, static_cast<TBrushObject*>(Found), Object);
    S.BrushHandle = static_cast<HBRUSH>(Object);
    return Old;
  }
  if (Found->Kind == TGdiKind::Pen) {
    HGDIOBJ Old = S.PenHandle;
    Reselect(S.Pen, Context->LastPen, static_cast<TPenObject*>(Found), Object);
    S.PenHandle = static_cast<HPEN>(Object);
    return Old;
  }
  return SelectSurfaceOrClip(*Context, DC, Found, Object);
}

HGDIOBJ GetCurrentObject(HDC DC, UINT ObjectType) {
  auto Context = LookupDC(DC);
  if (!Context) return nullptr;
  switch (ObjectType) {
  case OBJ_PEN:
  case OBJ_EXTPEN:
    return Context->State.PenHandle;
  case OBJ_BRUSH:
    return Context->State.BrushHandle;
  case OBJ_FONT:
    return Context->State.FontHandle;
  case OBJ_BITMAP:
    return Context->Fixed ? nullptr : Context->State.BitmapHandle;
  default:
    return nullptr;
  }
}

// ---- Screen and window DCs ----

HDC GetDC(HWND Window) {
  if (Window) {
    return GetDCHook ? GetDCHook(Window) : nullptr;
  }
  TDCObject* Context = NewDC(false);
  if (!Context) return nullptr;
  Place(*Context, Screen().Bitmap.get(), Screen().Handle, {}, std::nullopt);
  Context->ComposeOwed = ScreenDCHook != nullptr;
  return Context->Handle;
}

Integer ReleaseDC(HWND Window, HDC DC) {
  if (Window) return ReleaseDCHook ? ReleaseDCHook(Window, DC) : 0;
  auto Context = LookupDC(DC);
  if (!Context || Context->Memory) return 0;
  KeepSpare(std::static_pointer_cast<TDCObject>(GdiTake(DC)));
  return 1;
}

void SetVirtualScreenSize(Integer Width, Integer Height) {
  if (Width <= 0 || Height <= 0) return;
  auto Replacement = NewBitmapObject(Width, Height, TSurfaceFormat::Argb32, false);
  if (Replacement) Screen().Bitmap->Surface = Replacement->Surface;
}

HBITMAP GetVirtualScreenBitmap() {
  return Screen().Handle;
}

void SetWindowDCHooks(TGetDCHook GetHook, TReleaseDCHook ReleaseHook) {
  GetDCHook = std::move(GetHook);
  ReleaseDCHook = std::move(ReleaseHook);
}

void SetScreenDCHook(TScreenDCHook Hook) {
  ScreenDCHook = Hook;
}

HDC CreateDCForBitmap(HBITMAP Bitmap, TPoint Origin, HRGN Visible) {
  if (!Visible) return NewBitmapDC(Bitmap, Origin, std::optional<TRegionData>());
  auto Region = LookupRegion(Visible);
  return Region ? NewBitmapDC(Bitmap, Origin, std::optional<TRegionData>(Region->Data)) : nullptr;
}

HDC CreateDCForBitmap(HBITMAP Bitmap, TPoint Origin, TRegionData&& Visible) {
  return NewBitmapDC(Bitmap, Origin, std::move(Visible));
}

HDC CreateDCForBitmap(HBITMAP Bitmap, TPoint Origin, const TRect& Visible) {
  return NewBitmapDC(Bitmap, Origin, Visible);
}

[[gnu::hot]] BOOL ResetWindowDC(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context || Context->Memory) return 0;
  const HDC Handle = Context->Handle;
  ClearForReuse(*Context);
  Context->Handle = Handle;
  return 1;
}

[[gnu::hot]] BOOL PlaceWindowDC(HDC DC, HBITMAP Bitmap, TPoint Origin, TRegionData&& Visible) {
  auto Context = LookupDC(DC);
  auto* Object = LookupBitmap(Bitmap);
  if (!Context || Context->Memory || !Object) return 0;
  Place(*Context, Object, Bitmap, Origin, std::move(Visible));
  return 1;
}

[[gnu::hot]] BOOL PlaceWindowDC(HDC DC, HBITMAP Bitmap, TPoint Origin, const TRect& Visible) {
  auto Context = LookupDC(DC);
  auto* Object = LookupBitmap(Bitmap);
  if (!Context || Context->Memory || !Object) return 0;
  Place(*Context, Object, Bitmap, Origin, Visible);
  return 1;
}

BOOL SetDCVisibleRegion(HDC DC, HRGN Visible) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  if (Visible) {
    auto Region = LookupRegion(Visible);
    if (!Region) return 0;
    Context->Visible = Region->Data;
  } else {
    Context->Visible.reset();
  }
  Context->VisibleIsRect = false;
  Context->InvalidateVisible();
  return 1;
}

// ---- Saved states ----

namespace {

// A clip region or a path is rare in a saved state: copied and moved out of
// the common path, which a graphic control's paint takes on every repaint.
[[gnu::noinline]] void CopyShapes(TDCState& To, const TDCState& From) {
  To.ClipRegion = From.ClipRegion;
  To.Path = From.Path;
}

[[gnu::noinline]] void MoveShapes(TDCState& To, TDCState& From) {
  To.ClipRegion = std::move(From.ClipRegion);
  To.Path = std::move(From.Path);
}

bool HasShapes(const TDCState& S) {
  return S.ClipKind == TClipKind::Region || !S.Path.empty();
}

} // namespace

Integer SaveDC(HDC DC) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  const TDCState& S = Context->State;
  TDCState& Kept = Context->Saved.emplace_back();
  static_cast<TDCSettings&>(Kept) = S;
  Kept.BitmapHandle = S.BitmapHandle, Kept.Bitmap = S.Bitmap;
  Kept.PenHandle = S.PenHandle, Kept.Pen = S.Pen;
  Kept.BrushHandle = S.BrushHandle, Kept.Brush = S.Brush;
  Kept.FontHandle = S.FontHandle, Kept.Font = S.Font;
  if (HasShapes(S)) [[unlikely]]
    CopyShapes(Kept, S);
  return Integer(Context->Saved.size());
}

BOOL RestoreDC(HDC DC, Integer SavedDC) {
  auto Context = LookupDC(DC);
  if (!Context || SavedDC == 0) return 0;
  const Int64 Depth = Int64(Context->Saved.size());
  const Int64 Level = SavedDC > 0 ? SavedDC : Depth + SavedDC + 1;
  if (Level < 1 || Level > Depth) return 0;
  if (Level < Depth) [[unlikely]]
    Context->Saved.resize(std::size_t(Level)); // the newer states go unused
  TDCState& Next = Context->Saved.back();
  TDCState& S = Context->State;
  Reselect(S.Pen, std::move(Next.Pen));
  Reselect(S.Brush, std::move(Next.Brush));
  Reselect(S.Font, std::move(Next.Font));
  if (!Context->Fixed) AttachBitmap(*Context, std::move(Next.Bitmap));
  // The objects are in place with their counts; the rest is plain data.
  if (HasShapes(S) || HasShapes(Next)) [[unlikely]]
    MoveShapes(S, Next);
  static_cast<TDCSettings&>(S) = Next;
  S.BitmapHandle = Next.BitmapHandle, S.PenHandle = Next.PenHandle;
  S.BrushHandle = Next.BrushHandle, S.FontHandle = Next.FontHandle;
  Context->Saved.pop_back();
  Context->InvalidateArea();
  return 1;
}

// ---- Origins ----

namespace {

BOOL SetPoint(HDC DC, TPoint TDCState::*Field, Int64 X, Int64 Y, bool Relative, POINT* Old) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  TPoint& P = Context->State.*Field;
  if (Old) *Old = P;
  if (Relative) {
    X += P.X;
    Y += P.Y;
  }
  P = {Saturate(X), Saturate(Y)};
  return 1;
}

BOOL GetPoint(HDC DC, TPoint TDCState::*Field, POINT* Out) {
  auto Context = LookupDC(DC);
  if (!Context || !Out) return 0;
  *Out = Context->State.*Field;
  return 1;
}

} // namespace

BOOL SetWindowOrgEx(HDC DC, Integer X, Integer Y, POINT* Old) {
  return SetPoint(DC, &TDCState::WindowOrg, X, Y, false, Old);
}
BOOL GetWindowOrgEx(HDC DC, POINT* Origin) {
  return GetPoint(DC, &TDCState::WindowOrg, Origin);
}
BOOL OffsetWindowOrgEx(HDC DC, Integer DX, Integer DY, POINT* Old) {
  return SetPoint(DC, &TDCState::WindowOrg, DX, DY, true, Old);
}
[[gnu::hot]] BOOL SetViewportOrgEx(HDC DC, Integer X, Integer Y, POINT* Old) {
  return SetPoint(DC, &TDCState::ViewportOrg, X, Y, false, Old);
}
BOOL GetViewportOrgEx(HDC DC, POINT* Origin) {
  return GetPoint(DC, &TDCState::ViewportOrg, Origin);
}
BOOL OffsetViewportOrgEx(HDC DC, Integer DX, Integer DY, POINT* Old) {
  return SetPoint(DC, &TDCState::ViewportOrg, DX, DY, true, Old);
}
BOOL SetBrushOrgEx(HDC DC, Integer X, Integer Y, POINT* Old) {
  return SetPoint(DC, &TDCState::BrushOrg, X, Y, false, Old);
}
BOOL GetBrushOrgEx(HDC DC, POINT* Origin) {
  return GetPoint(DC, &TDCState::BrushOrg, Origin);
}
BOOL MoveToEx(HDC DC, Integer X, Integer Y, POINT* Old) {
  return SetPoint(DC, &TDCState::Position, X, Y, false, Old);
}
BOOL GetCurrentPositionEx(HDC DC, POINT* Position) {
  return GetPoint(DC, &TDCState::Position, Position);
}

BOOL GetDCOrgEx(HDC DC, POINT* Origin) {
  auto Context = LookupDC(DC);
  if (!Context || !Origin) return 0;
  *Origin = Context->SurfaceOrigin;
  return 1;
}

BOOL LPtoDP(HDC DC, POINT* Points, Integer Count) {
  auto Context = LookupDC(DC);
  if (!Context || (Count > 0 && !Points)) return 0;
  for (Integer I = 0; I < Count; ++I)
    Points[I] = Context->ToDevice(Points[I].X, Points[I].Y);
  return 1;
}

BOOL DPtoLP(HDC DC, POINT* Points, Integer Count) {
  auto Context = LookupDC(DC);
  if (!Context || (Count > 0 && !Points)) return 0;
  const TDCState& S = Context->State;
  for (Integer I = 0; I < Count; ++I)
    Points[I] = {Saturate(Int64(Points[I].X) - S.ViewportOrg.X + S.WindowOrg.X),
                 Saturate(Int64(Points[I].Y) - S.ViewportOrg.Y + S.WindowOrg.Y)};
  return 1;
}

Integer GetMapMode(HDC DC) {
  return LookupDC(DC) ? MM_TEXT : 0;
}
Integer SetMapMode(HDC DC, Integer Mode) {
  return LookupDC(DC) && Mode == MM_TEXT ? MM_TEXT : 0;
}

// ---- Clipping ----

Integer SelectClipRgn(HDC DC, HRGN Region) {
  return ExtSelectClipRgn(DC, Region, RGN_COPY);
}

Integer ExtSelectClipRgn(HDC DC, HRGN Region, Integer Mode) {
  auto Context = LookupDC(DC);
  if (!Context || Mode < RGN_AND || Mode > RGN_COPY) return ERROR;
  TDCState& S = Context->State;
  if (!Region) {
    if (Mode != RGN_COPY) return ERROR;
    DropClip(S);
  } else {
    auto R = LookupRegion(Region);
    if (!R) return ERROR;
    if (Mode == RGN_COPY)
      SetClip(S, TRegionData(R->Data));
    else
      SetClip(S, TRegionData::Combine(ClipOrSurface(*Context), R->Data, Mode));
  }
  Context->InvalidateArea();
  return VisibleType(*Context);
}

namespace {

Integer CombineClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom,
                        Integer Mode) {
  auto Context = LookupDC(DC);
  if (!Context) return ERROR;
  TDCState& S = Context->State;
  const TRect Device = DeviceRect(*Context, Left, Top, Right, Bottom);
  if (Mode == RGN_AND && S.ClipKind != TClipKind::Region) {
    // A rectangle cut to a rectangle stays one: no region made.
    const TRect Within = S.ClipKind == TClipKind::Rect ? S.ClipRect : DeviceSurfaceRect(*Context);
    SetClipRect(S, Meet(Within, TRegionData::HeldRect(Device)));
  } else if (Mode == RGN_AND) {
    // Cutting to a rectangle is a walk over the bands it reaches.
    SetClip(S, S.ClipRegion.Clipped(Device));
  } else {
    SetClip(S, TRegionData::Combine(ClipOrSurface(*Context), TRegionData::FromRect(Device), Mode));
  }
  Context->InvalidateArea();
  return VisibleType(*Context);
}

} // namespace

Integer IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return CombineClipRect(DC, Left, Top, Right, Bottom, RGN_AND);
}

Integer ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return CombineClipRect(DC, Left, Top, Right, Bottom, RGN_DIFF);
}

Integer OffsetClipRgn(HDC DC, Integer DX, Integer DY) {
  auto Context = LookupDC(DC);
  if (!Context) return ERROR;
  TDCState& S = Context->State;
  if (S.ClipKind == TClipKind::Region) S.ClipRegion.Offset(DX, DY);
  // An empty rectangle stays (0, 0, 0, 0), as an empty region has no place.
  if (S.ClipKind == TClipKind::Rect && S.ClipRect.Left < S.ClipRect.Right)
    S.ClipRect = Shifted(S.ClipRect, DX, DY);
  Context->InvalidateArea();
  return VisibleType(*Context);
}

Integer GetClipBox(HDC DC, RECT* Rect) {
  auto Context = LookupDC(DC);
  if (!Context || !Rect) return ERROR;
  const TRegionData& Area = Context->DrawableArea();
  if (Area.IsEmpty()) {
    *Rect = {};
    return NULLREGION;
  }
  const TRect B = Area.Bounds();
  const TDCState& S = Context->State;
  const Int64 DX = Int64(S.WindowOrg.X) - S.ViewportOrg.X - Context->SurfaceOrigin.X;
  const Int64 DY = Int64(S.WindowOrg.Y) - S.ViewportOrg.Y - Context->SurfaceOrigin.Y;
  *Rect = {Saturate(B.Left + DX), Saturate(B.Top + DY), Saturate(B.Right + DX),
           Saturate(B.Bottom + DY)};
  return Area.Type();
}

Integer GetClipRgn(HDC DC, HRGN Region) {
  auto Context = LookupDC(DC);
  auto R = LookupRegion(Region);
  if (!Context || !R) return -1;
  const TDCState& S = Context->State;
  if (S.ClipKind == TClipKind::None) return 0;
  if (S.ClipKind == TClipKind::Rect)
    R->Data.AssignRect(S.ClipRect);
  else
    R->Data = S.ClipRegion;
  return 1;
}

BOOL RectVisible(HDC DC, const RECT* Rect) {
  auto Context = LookupDC(DC);
  if (!Context || !Rect) return 0;
  const TPoint A = Context->ToSurface(Rect->Left, Rect->Top);
  const TPoint B = Context->ToSurface(Rect->Right, Rect->Bottom);
  const TRect R{std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
  if (R.Left == R.Right || R.Top == R.Bottom) return 0;
  return Context->DrawableArea().Overlaps(R) ? 1 : 0;
}

BOOL PtVisible(HDC DC, Integer X, Integer Y) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  const TPoint P = Context->ToSurface(X, Y);
  return Context->DrawableArea().Contains(P.X, P.Y) ? 1 : 0;
}

// ---- Attributes ----

namespace {

template <class T, class V> V Exchange(HDC DC, T TDCSettings::*Field, V Value, V Failure) {
  auto Context = LookupDC(DC);
  if (!Context) return Failure;
  const V Old = V(Context->State.*Field);
  Context->State.*Field = T(Value);
  return Old;
}

template <class T, class V> V Read(HDC DC, T TDCSettings::*Field, V Failure) {
  auto Context = LookupDC(DC);
  return Context ? V(Context->State.*Field) : Failure;
}

} // namespace

[[gnu::hot]] Integer SetBkMode(HDC DC, Integer Mode) {
  if (Mode != TRANSPARENT && Mode != OPAQUE) return 0;
  return Exchange(DC, &TDCState::BkMode, Mode, 0);
}
Integer GetBkMode(HDC DC) {
  return Read(DC, &TDCState::BkMode, 0);
}
COLORREF SetBkColor(HDC DC, COLORREF Color) {
  return Exchange(DC, &TDCState::BkColor, Color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC DC) {
  return Read(DC, &TDCState::BkColor, CLR_INVALID);
}
COLORREF SetTextColor(HDC DC, COLORREF Color) {
  return Exchange(DC, &TDCState::TextColor, Color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC DC) {
  return Read(DC, &TDCState::TextColor, CLR_INVALID);
}
UINT SetTextAlign(HDC DC, UINT Align) {
  return Exchange(DC, &TDCState::TextAlign, Align, GDI_ALIGN_ERROR);
}
UINT GetTextAlign(HDC DC) {
  return Read(DC, &TDCState::TextAlign, GDI_ALIGN_ERROR);
}
Integer SetTextCharacterExtra(HDC DC, Integer Extra) {
  return Exchange(DC, &TDCState::CharExtra, Extra, Integer(0x80000000));
}
Integer GetTextCharacterExtra(HDC DC) {
  return Read(DC, &TDCState::CharExtra, Integer(0x80000000));
}
Integer SetROP2(HDC DC, Integer Mode) {
  if (Mode < R2_BLACK || Mode > R2_WHITE) return 0;
  return Exchange(DC, &TDCState::Rop2, Mode, 0);
}
Integer GetROP2(HDC DC) {
  return Read(DC, &TDCState::Rop2, 0);
}
Integer SetPolyFillMode(HDC DC, Integer Mode) {
  if (Mode != ALTERNATE && Mode != WINDING) return 0;
  return Exchange(DC, &TDCState::PolyFillMode, Mode, 0);
}
Integer GetPolyFillMode(HDC DC) {
  return Read(DC, &TDCState::PolyFillMode, 0);
}
Integer SetStretchBltMode(HDC DC, Integer Mode) {
  if (Mode < BLACKONWHITE || Mode > HALFTONE) return 0;
  return Exchange(DC, &TDCState::StretchMode, Mode, 0);
}
Integer GetStretchBltMode(HDC DC) {
  return Read(DC, &TDCState::StretchMode, 0);
}
COLORREF SetDCBrushColor(HDC DC, COLORREF Color) {
  return Exchange(DC, &TDCState::DCBrushColor, Color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetDCBrushColor(HDC DC) {
  return Read(DC, &TDCState::DCBrushColor, CLR_INVALID);
}
COLORREF SetDCPenColor(HDC DC, COLORREF Color) {
  return Exchange(DC, &TDCState::DCPenColor, Color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetDCPenColor(HDC DC) {
  return Read(DC, &TDCState::DCPenColor, CLR_INVALID);
}

Integer GetDeviceCaps(HDC DC, Integer Index) {
  auto Context = LookupDC(DC);
  if (!Context) return 0;
  const TSurface* S = Context->SurfaceWithoutCompose();
  switch (Index) {
  case TECHNOLOGY:
    return DT_RASDISPLAY;
  case HORZRES:
    return S ? S->Width() : 0;
  case VERTRES:
    return S ? S->Height() : 0;
  case HORZSIZE:
    return S ? S->Width() * 254 / 960 : 0;
  case VERTSIZE:
    return S ? S->Height() * 254 / 960 : 0;
  case BITSPIXEL:
    return 32;
  case PLANES:
    return 1;
  case NUMCOLORS:
    return -1;
  case LOGPIXELSX:
  case LOGPIXELSY:
    return 96;
  case COLORRES:
    return 24;
  case RASTERCAPS:
    return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  case SHADEBLENDCAPS:
    return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
  default:
    return 0;
  }
}

COLORREF GetNearestColor(HDC DC, COLORREF Color) {
  auto Context = LookupDC(DC);
  if (!Context) return CLR_INVALID;
  const TSurface* S = Context->SurfaceWithoutCompose();
  if (S && S->IsMono()) return MonoPixelFromColorRef(Color) ? 0xFFFFFF : 0;
  return Color & 0xFFFFFF;
}

// ---- Access for the units built on this layer ----

TSurface* DCSurface(HDC DC) {
  auto Context = LookupDC(DC);
  return Context ? Context->Surface() : nullptr;
}

TPoint DCSurfaceOrigin(HDC DC) {
  auto Context = LookupDC(DC);
  return Context ? Context->SurfaceOrigin : TPoint{};
}

std::vector<TRect> DCVisibleSurfaceRects(HDC DC) {
  auto Context = LookupDC(DC);
  return Context ? Context->DrawableArea().Rects() : std::vector<TRect>{};
}

TPoint DCLogicalToSurface(HDC DC, TPoint Point) {
  auto Context = LookupDC(DC);
  return Context ? Context->ToSurface(Point.X, Point.Y) : Point;
}

namespace {

// A span of coverage blended on a surface not held as 32-bit pixels.
[[gnu::noinline]] void BlendConvertedSpan(TSurface& S, Integer Y, Integer Left, Integer N,
                                          const Byte* Cover, std::uint32_t Pixel) {
  std::vector<std::uint32_t> Row(static_cast<std::size_t>(N));
  S.ReadSpan(Left, Y, N, Row.data());
  if (S.IsMono()) {
    for (Integer X = 0; X < N; ++X)
      if (Cover[X] >= 128) Row[std::size_t(X)] = Pixel;
  } else {
    BlendCoverageRow(Row.data(), Cover, N, Pixel);
  }
  S.WriteSpan(Left, Y, N, Row.data());
}

} // namespace

namespace {

// Coverage blended through a drawable area of several rectangles (a window
// among its children, a shaped clip, which has a band per row): only the
// bands the text's rows reach are walked, with no region made.
[[gnu::noinline]] void BlendCoverageThroughBands(TSurface& S, const TRegionData::TBands& Bands,
                                                 TPoint At, const TRect& Target,
                                                 const Byte* Coverage, Integer Stride,
                                                 std::uint32_t Pixel) {
  const bool InPlace = S.Format() == TSurfaceFormat::Argb32;
  auto Band = std::upper_bound(Bands.begin(), Bands.end(), Target.Top,
                               [](Integer Y, const auto& B) { return Y < B.Bottom; });
  for (; Band != Bands.end() && Band->Top < Target.Bottom; ++Band) {
    const Integer Top = std::max(Band->Top, Target.Top);
    const Integer Bottom = std::min(Band->Bottom, Target.Bottom);
    for (std::size_t I = 0; I + 1 < Band->X.size() && Band->X[I] < Target.Right; I += 2) {
      const Integer Left = std::max(Band->X[I], Target.Left);
      const Integer Right = std::min(Band->X[I + 1], Target.Right);
      if (Left >= Right) continue;
      const Byte* Cover =
          Coverage + std::size_t(Top - At.Y) * std::size_t(Stride) + std::size_t(Left - At.X);
      for (Integer Y = Top; Y < Bottom; ++Y, Cover += Stride)
        if (InPlace)
          BlendCoverageRow(S.Row32(Y) + Left, Cover, Right - Left, Pixel);
        else
          BlendConvertedSpan(S, Y, Left, Right - Left, Cover, Pixel);
    }
  }
}

} // namespace

[[gnu::hot]] void DCBlendCoverage(HDC DC, TPoint Origin, const Byte* Coverage, Integer Width,
                                  Integer Height, Integer Stride, COLORREF Color) {
  auto Context = LookupDC(DC);
  if (!Context || !Coverage || Width <= 0 || Height <= 0) return;
  TSurface* S = Context->Surface();
  if (!S) return;
  const TPoint At = Context->ToSurface(Origin.X, Origin.Y);
  const TRect Target{At.X, At.Y, Saturate(Int64(At.X) + Width), Saturate(Int64(At.Y) + Height)};
  const std::uint32_t Pixel = DevicePixel(*Context, Color);
  const auto& Bands = Context->DrawableArea().Bands();
  // Texts are many and small, mostly on 32-bit pixels in a window showing as
  // one rectangle: that way is a short loop of its own.
  if (Bands.size() == 1 && Bands[0].X.size() == 2 && S->Format() == TSurfaceFormat::Argb32)
      [[likely]] {
    const auto& Only = Bands[0];
    const Integer Left = std::max(Only.X[0], Target.Left);
    const Integer Right = std::min(Only.X[1], Target.Right);
    const Integer Top = std::max(Only.Top, Target.Top);
    const Integer Bottom = std::min(Only.Bottom, Target.Bottom);
    if (Left >= Right) return;
    const Byte* Cover =
        Coverage + std::size_t(Top - At.Y) * std::size_t(Stride) + std::size_t(Left - At.X);
    for (Integer Y = Top; Y < Bottom; ++Y, Cover += Stride)
      BlendCoverageRow(S->Row32(Y) + Left, Cover, Right - Left, Pixel);
    return;
  }
  BlendCoverageThroughBands(*S, Bands, At, Target, Coverage, Stride, Pixel);
}

void DCFillSolidRect(HDC DC, const RECT& Rect, COLORREF Color) {
  auto Context = LookupDC(DC);
  if (!Context) return;
  const TPoint A = Context->ToSurface(Rect.Left, Rect.Top);
  const TPoint B = Context->ToSurface(Rect.Right, Rect.Bottom);
  PaintRect(*Context, {A.X, A.Y, B.X, B.Y}, MakeSolidPaint(*Context, Color), 0xF0);
}

void DCFillSolidRects(HDC DC, const RECT* Rects, Integer Count, COLORREF Color) {
  auto Context = LookupDC(DC);
  if (!Context || !Rects) return;
  PaintLogicalRects(*Context, Rects, Count, MakeSolidPaint(*Context, Color), 0xF0);
}

void DCFillSolidRectsEach(HDC DC, const RECT* Rects, const COLORREF* Colors, Integer Count) {
  auto Context = LookupDC(DC);
  if (!Context || !Rects || !Colors) return;
  PaintLogicalRectsEach(*Context, Rects, Colors, Count);
}
