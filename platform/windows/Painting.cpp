#include "platform/windows/Painting.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/PixelBlend.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

// Window DCs handed out, with the top-level window whose surface they draw on
// and the part of it they may draw on (its coordinates). Only a few are out
// at a time: a list searched from the newest is cheaper than a tree.
struct TWindowDC {
  HDC DC = nullptr;
  HWND Top = nullptr;
  TRect Area;
};

// Set up before any code runs: no first-use check on every DC.
constinit std::vector<TWindowDC> WindowDCsOut;

std::vector<TWindowDC>& WindowDCs() {
  return WindowDCsOut;
}

TRegionData RectRegion(const TRect& R) {
  return TRegionData::FromRect(R);
}

TRegionData Offset(TRegionData R, Integer DX, Integer DY) {
  R.Offset(DX, DY);
  return R;
}

TRegionData WindowShapeIn(const TWindow* W, const TRect& WindowInTop) {
  if (!W->Shape) return RectRegion(WindowInTop);
  return TRegionData::Combine(RectRegion(WindowInTop),
                              Offset(*W->Shape, WindowInTop.Left, WindowInTop.Top), RGN_AND);
}

void Subtract(TRegionData& R, const TRegionData& Cut) {
  R = TRegionData::Combine(R, Cut, RGN_DIFF);
}

void Intersect(TRegionData& R, const TRegionData& With) {
  R = TRegionData::Combine(R, With, RGN_AND);
}

TRect OffsetRectBy(const TRect& R, Integer DX, Integer DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

bool Overlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// A DC on the surface of the top-level window Top with its origin at Origin
// (a window's or client's corner in Top, which the callers have at hand),
// limited to Visible (coordinates from Origin: a region, or a rectangle that
// the DC keeps as one), whose bounds in Top are Bounds.
template <class TVisible>
[[gnu::always_inline]] inline HDC PlaceWindowDCAt(TWindow* Top, TPoint Origin, const TRect& Bounds,
                                                  TVisible&& Visible) {
  if (!Top || !Top->Backing) return CreateCompatibleDC(nullptr);
  // The windows of a tree paint one after another: each takes the
  // top-level's DC, moved to its place, unless another still holds it.
  HDC DC = nullptr;
  if (Top->PaintDC && !Top->PaintDCOut &&
      PlaceWindowDC(Top->PaintDC, Top->Backing, Origin, std::forward<TVisible>(Visible))) {
    DC = Top->PaintDC;
    Top->PaintDCOut = true;
  } else {
    if (!Top->PaintDCOut) Top->PaintDC = nullptr; // deleted by its last holder
    DC = CreateDCForBitmap(Top->Backing, Origin, std::forward<TVisible>(Visible));
    if (DC && !Top->PaintDC) Top->PaintDC = DC, Top->PaintDCOut = true;
  }
  if (DC) WindowDCs().push_back({DC, Top->Handle, Bounds});
  return DC;
}

// A window DC limited to Visible (top-level coordinates).
HDC MakeWindowDC(TWindow* Top, TPoint Origin, TRegionData&& Visible) {
  const TRect Bounds = Visible.Bounds();
  Visible.Offset(-Origin.X, -Origin.Y);
  return PlaceWindowDCAt(Top, Origin, Bounds, std::move(Visible));
}

// The same for a visible part that is one rectangle (or none): no region.
// Inlined, as the above: on every paint's way, a call's entry and exit cost
// about as much as the work.
[[gnu::always_inline]] inline HDC MakeWindowDCForRect(TWindow* Top, TPoint Origin,
                                                      const TRect& Visible) {
  return PlaceWindowDCAt(Top, Origin, Visible, OffsetRectBy(Visible, -Origin.X, -Origin.Y));
}

// The top-level's DC goes with the surface it draws on; one that is out is
// released as any other window DC.
void DropPaintDC(TWindow* Top) {
  if (!Top->PaintDC) return;
  if (!Top->PaintDCOut) DeleteDC(Top->PaintDC);
  Top->PaintDC = nullptr;
  Top->PaintDCOut = false;
}

TSurface* BackingSurface(TWindow* Top) {
  auto Bitmap = LookupBitmap(Top->Backing);
  return Bitmap ? Bitmap->Surface.get() : nullptr;
}

bool NeedsPaint(const TWindow* W) {
  return !W->Update.IsEmpty() || W->FrameDirty || W->InternalPaint;
}

// How many windows are marked as queued, at least (a window destroyed while
// queued stays counted until the queue empties). None: every entry left in
// the queue is stale, and the queue can go at once.
std::size_t QueuedWindows = 0;

void LeaveQueue(TWindow* W) {
  if (!W->PaintQueued) return;
  W->PaintQueued = false;
  --QueuedWindows;
}

// Paint order is the order of a walk of the tree from the desktop, each
// window before its children and children from the top of their order: a
// window's subtree takes the orders from its own up to its SubtreeEnd.
std::uint64_t NumberPaintOrder(TWindow* W, std::uint64_t Next) {
  W->PaintOrder = Next++;
  for (TWindow* C : W->Children)
    Next = NumberPaintOrder(C, Next);
  W->SubtreeEnd = Next;
  return Next;
}

// The windows to paint, last in paint order first, so that the next one is
// at the back; windows that no longer need painting or are gone leave.
void SortPaintQueue() {
  TWindowState& S = WindowState();
  if (S.PaintOrderStale) {
    NumberPaintOrder(DesktopRecord(), 0);
    S.PaintOrderStale = false;
    S.PaintQueueSorted = false;
  }
  if (S.PaintQueueSorted) return;
  // Each window's order is read once: a sort that looked both records up
  // on every comparison touched hundreds of them again and again.
  static std::vector<std::pair<std::uint64_t, HWND>> Keyed; // kept to spare its allocation
  Keyed.clear();
  for (HWND Window : S.PaintQueue) {
    TWindow* W = FindWindowRecord(Window);
    if (W && NeedsPaint(W))
      Keyed.emplace_back(W->PaintOrder, Window);
    else if (W)
      LeaveQueue(W);
  }
  std::sort(Keyed.begin(), Keyed.end(),
            [](const auto& A, const auto& B) { return A.first > B.first; });
  S.PaintQueue.resize(Keyed.size());
  std::transform(Keyed.begin(), Keyed.end(), S.PaintQueue.begin(),
                 [](const auto& K) { return K.second; });
  S.PaintQueueSorted = true;
}

// A visible region as the tree is now, computed afresh.
TRegionData ComputeVisibleRegion(TWindow* W, bool ClientOnly, bool ClipChildren);

// Whether nothing on W's way to the desktop changed its arrangement since At.
bool LayoutSteadySince(const TWindow* W, std::uint64_t At) {
  for (; W; W = W->Parent)
    if (W->LayoutStamp > At) return false;
  return true;
}

// A tree being painted in one walk: the area its windows draw on, noted as
// drawn by the walk itself. Walks nest when a paint updates another tree.
struct TWalkDamage {
  HWND Top;
  TRect Box; // in Top
  const TWalkDamage* Outer;
};
const TWalkDamage* CurrentWalk = nullptr;

// Out of line: a paint taken from the queue runs in no walk.
[[gnu::noinline]] bool DamageNotedByWalk(HWND Top, const TRect& Area) {
  for (const TWalkDamage* W = CurrentWalk; W; W = W->Outer)
    if (W->Top == Top && IntersectRects(Area, W->Box) == Area) return true;
  return false;
}

// The window a walk is painting, whose children it paints next (null
// between two, and while a window paints outside a walk).
const TWindow* WindowPaintedByWalk = nullptr;

// Whether C will write every pixel of its rectangle when the walk reaches
// it: it paints its whole client and every part of it waits for paint, its
// frame (if any) waits too, and nothing of its own is left out or shows
// through it.
bool PaintsOverItsPlace(const TWindow* C) {
  if (!C->PaintsWhole || !C->Redraw || C->Shaped ||
      (C->ExStyle & (WS_EX_TRANSPARENT | WS_EX_LAYERED)))
    return false;
  const TRect& Client = C->Client; // in its window
  const bool Framed = Client.Left != 0 || Client.Top != 0 || Client.Right != C->Rect.Width() ||
                      Client.Bottom != C->Rect.Height();
  if (Framed && !C->FrameDirty) return false;
  if (Client.Left < Client.Right && Client.Top < Client.Bottom) {
    if (!C->Update.IsRect()) return false;
    const TRect Waits = C->Update.Bounds();
    if (Waits.Left > 0 || Waits.Top > 0 || Waits.Right < Client.Width() ||
        Waits.Bottom < Client.Height())
      return false;
  }
  // Its children's places: left out of its paint unless it paints under them.
  if (!(C->Style & WS_CLIPCHILDREN)) return true;
  return std::none_of(C->Children.begin(), C->Children.end(),
                      [](const TWindow* K) { return K->Visible(); });
}

// Whether W's paint may skip leaving its children's places out: the walk
// paints W now and each child showing over every pixel of its place next.
// A background cut around many children is written in short spans, each
// touching parts of cache lines: one fill under them all costs less.
bool ChildrenPaintOver(const TWindow* W) {
  if (W != WindowPaintedByWalk || W->Children.empty()) return false;
  return std::all_of(W->Children.begin(), W->Children.end(),
                     [](const TWindow* C) { return !C->Visible() || PaintsOverItsPlace(C); });
}

// WM_NCPAINT or WM_PAINT sent to W, or painted by the object of W's
// instance in its place: no hook would see it then, so only while none
// watches sent messages.
[[gnu::always_inline]] inline void SendPaint(TWindow* W, UINT Message, WPARAM WParam) {
  if (!IsObjectInstanceToken(W->Proc) || HasSendHook() || !PaintObjectInstance(W->Proc, Message))
    SendToWindow(W, Message, WParam, 0);
}

// Frame first, then the client: what a window waiting for paint gets.
// Answers the window's record afterwards (null when a paint destroyed it).
[[gnu::always_inline]] inline TWindow* PaintWindowNow(HWND Window, TWindow* W) {
  if (W->FrameDirty && !(W = PaintFrameNow(W))) return nullptr;
  if (W->Update.IsEmpty() && !W->InternalPaint) return W;
  SendPaint(W, WM_PAINT, 0);
  return FindWindowRecord(Window);
}

// What a paint reads of a window's record lies in its first three lines,
// and in the fourth for a window clipping its children (its visible places
// that way); what a control's paint reads of its object, in its first
// sixteen.
constexpr int RecordLinesAhead = 3;
constexpr int ObjectLinesAhead = 16;

// The fourth line, asked for once the style is at hand: most controls do
// not clip children.
void FetchClippingPlacesAhead(const TWindow* W) {
  if (W->Style & WS_CLIPCHILDREN) __builtin_prefetch(reinterpret_cast<const char*>(W) + 3 * 64);
}

// The windows next in a walk's turn, mostly: their records, then their
// handles' slots and their instances' slots, then the objects those call,
// then what those objects name, each asked for once the one before is at
// hand (the look-ahead before asked for it).
void FetchAhead(const std::vector<TWindow*>& Pending) {
  const std::size_t Count = Pending.size();
  if (Count >= 4) FetchRecordAhead(Pending[Count - 4], RecordLinesAhead);
  if (Count >= 3) {
    FetchClippingPlacesAhead(Pending[Count - 3]);
    FetchWindowSlotAhead(Pending[Count - 3]->Handle);
    FetchInstanceAhead(Pending[Count - 3]->Proc);
  }
  if (Count >= 2) FetchInstanceObjectAhead(Pending[Count - 2]->Proc, ObjectLinesAhead);
  if (Count >= 1) RunInstanceLookAhead(Pending[Count - 1]->Proc);
}

// A whole tree brought up to date in one walk in paint order (each window
// before its children, children from the top of their order), each paint
// sent straight to its window instead of taken from the queue one by one.
// A window's children are read after its paint, which may change them; the
// walk holds their records, not their handles, so that it reads nothing of
// a child before its turn (records of windows destroyed meanwhile are kept
// until the walk ends).
void WalkTree(TWindow* Root) {
  TWindowState& S = StartedState(); // a record is at hand
  ++S.PaintWalks;
  TryFinally(
      [&] {
        std::vector<TWindow*> Pending{Root};
        while (!Pending.empty()) {
          TWindow* W = Pending.back();
          Pending.pop_back();
          FetchAhead(Pending);
          if (!IsShowing(W)) continue;
          WindowPaintedByWalk = W;
          W = PaintWindowNow(W->Handle, W);
          WindowPaintedByWalk = nullptr;
          if (!W) continue;
          if (!NeedsPaint(W)) LeaveQueue(W);
          Pending.insert(Pending.end(), W->Children.rbegin(), W->Children.rend());
        }
      },
      [&] {
        WindowPaintedByWalk = nullptr;
        if (--S.PaintWalks > 0) return;
        const auto Gone = std::move(S.DestroyedInWalk);
        S.DestroyedInWalk.clear();
      });
}

void DamageOnceAndWalk(HWND Root) {
  TWindow* R = FindWindowRecord(Root);
  if (!R) return;
  TWindow* Top = TopLevelOf(R);
  if (!Top) return WalkTree(R);
  // What the tree draws lies in the root's rectangle: it is noted as drawn
  // once before the walk (for a screen read during it) and once after,
  // instead of window by window.
  const TWalkDamage Walk{Top->Handle, RectInTopLevel(R, false), CurrentWalk};
  DamageBacking(Top, Walk.Box);
  CurrentWalk = &Walk;
  TryFinally([&] { WalkTree(R); },
             [&] {
               CurrentWalk = Walk.Outer;
               if (TWindow* T = FindWindowRecord(Walk.Top)) DamageBacking(T, Walk.Box);
             });
}

void PaintTreeNow(HWND Root) {
  TryFinally([&] { DamageOnceAndWalk(Root); },
             [] {
               // The walk took every window off the queue: its entries go at
               // once instead of being looked up one by one by the loop.
               if (QueuedWindows == 0) WindowState().PaintQueue.clear();
             });
}

void UpdateNow(HWND Window, TChildPaint Children, bool EraseOnly) {
  if (!EraseOnly && Children != TChildPaint::None) return PaintTreeNow(Window);
  TWindow* W = FindWindowRecord(Window);
  if (!W || !IsShowing(W)) return;
  if (!EraseOnly) {
    PaintWindowNow(Window, W);
    return;
  }
  if (W->FrameDirty && !(W = PaintFrameNow(W))) return;
  if (W->Erase && !W->Update.IsEmpty()) {
    W->Erase = false;
    const TVisiblePlace Place = VisiblePlace(W, true, (W->Style & WS_CLIPCHILDREN) != 0);
    const TPoint C = Place.Origin;
    HDC DC = MakeWindowDC(
        Place.Top, C,
        TRegionData::Combine(Place.Region, Offset(W->Update.Region(), C.X, C.Y), RGN_AND));
    SendToWindow(W, TWMEraseBkgnd::Make(DC));
    ReleaseDC(Window, DC);
  }
  W = FindWindowRecord(Window);
  if (!W) return;
  // Erasing a tree reaches the children too, unless told not to.
  if (Children == TChildPaint::None) return;
  std::vector<HWND> Kids;
  for (TWindow* C : W->Children)
    Kids.push_back(C->Handle);
  for (HWND C : Kids)
    UpdateNow(C, TChildPaint::All, true);
}

void ApplyRedraw(TWindow* W, const TRegionData& Area, UINT Flags, TChildPaint Children) {
  if (Flags & RDW_INVALIDATE) {
    if (Flags & RDW_FRAME) MarkFrameDirty(W);
    if (Flags & RDW_INTERNALPAINT) {
      W->InternalPaint = true;
      QueuePaint(W);
    }
    InvalidateWindowArea(W, Area, (Flags & RDW_ERASE) != 0, Children);
  }
  if (Flags & RDW_VALIDATE) {
    W->Update.Subtract(Area);
    if (W->Update.IsEmpty() || (Flags & RDW_NOERASE)) W->Erase = false;
    if (Flags & RDW_NOFRAME) W->FrameDirty = false;
    if (Flags & RDW_NOINTERNALPAINT) W->InternalPaint = false;
    const bool Down = Children == TChildPaint::All ||
                      (Children == TChildPaint::Auto && !(W->Style & WS_CLIPCHILDREN));
    if (Down)
      for (TWindow* C : W->Children) {
        TRegionData Part = Area;
        Intersect(Part, RectRegion(C->Rect));
        if (!Part.IsEmpty())
          ApplyRedraw(C, Offset(Part, -C->Rect.Left - C->Client.Left, -C->Rect.Top - C->Client.Top),
                      Flags & ~UINT(RDW_INVALIDATE), Children);
      }
  }
}

TRegionData ClientArea(const TWindow* W) {
  return RectRegion({0, 0, W->Client.Width(), W->Client.Height()});
}

void CopySurfaceArea(TSurface& S, const TRegionData& Dest, Integer DX, Integer DY) {
  // Row by row, in the order that reads each source row before it is
  // written over (top down when the pixels move up). A sideways move within
  // the rows goes through a row buffer. A pixel whose source lies off the
  // surface becomes 0.
  const TRect B = Dest.Bounds();
  if (B.Width() <= 0 || B.Height() <= 0) return;
  const Integer Width = S.Width();
  std::vector<std::uint32_t> Line(DY == 0 ? std::size_t(Width) : 0);
  const auto& Rects = Dest.Rects();
  for (Integer I = 0; I < B.Height(); ++I) {
    const Integer Y = DY > 0 ? B.Bottom - 1 - I : B.Top + I;
    if (Y < 0 || Y >= S.Height()) continue;
    const Integer SY = Y - DY;
    const bool SourceRow = SY >= 0 && SY < S.Height();
    const std::uint32_t* Source = SourceRow ? S.Row32(SY) : nullptr;
    if (SourceRow && DY == 0) {
      std::copy(Source, Source + Width, Line.begin());
      Source = Line.data();
    }
    std::uint32_t* Target = S.Row32(Y);
    for (const TRect& R : Rects) {
      if (Y < R.Top || Y >= R.Bottom) continue;
      const Integer Left = std::max(R.Left, Integer(0));
      const Integer Right = std::min(R.Right, Width);
      if (Left >= Right) continue;
      // The part whose source is on the surface; the rest is 0.
      const Integer From = SourceRow ? std::clamp(DX, Left, Right) : Right;
      const Integer To = SourceRow ? std::clamp(Width + DX, From, Right) : Right;
      std::fill(Target + Left, Target + From, 0u);
      if (From < To) std::copy(Source + (From - DX), Source + (To - DX), Target + From);
      std::fill(Target + To, Target + Right, 0u);
    }
  }
}

std::uint32_t Blend(std::uint32_t Src, std::uint32_t Dst, std::uint32_t Alpha) {
  std::uint32_t Out = 0;
  for (int Shift = 0; Shift < 24; Shift += 8) {
    const std::uint32_t S = (Src >> Shift) & 0xFF;
    const std::uint32_t D = (Dst >> Shift) & 0xFF;
    Out |= ((S * Alpha + D * (255 - Alpha) + 127) / 255) << Shift;
  }
  return Out;
}

constexpr Integer ShadowDepth = 4;

// The class's drop shadow: a darkened band along the right and bottom edges,
// as far as it falls in Area.
void DropShadow(TSurface& Out, const TRect& Area, Integer X, Integer Y, Integer Width,
                Integer Height) {
  auto Darken = [&](const TRect& Band) {
    const TRect Part = IntersectRects(Band, Area);
    for (Integer Row = Part.Top; Row < Part.Bottom; ++Row)
      for (Integer Col = Part.Left; Col < Part.Right; ++Col)
        Out.Row32(Row)[Col] = Blend(0, Out.Row32(Row)[Col] & 0xFFFFFF, 0x50);
  };
  Darken({X + Width, Y + ShadowDepth, X + Width + ShadowDepth, Y + Height + ShadowDepth});
  Darken({X + ShadowDepth, Y + Height, X + Width, Y + Height + ShadowDepth});
}

bool OnScreen(const TWindow* Top) {
  return Top->Parent == StartedState().Desktop.get() && Top->Visible() &&
         !(Top->Style & WS_MINIMIZE);
}

// Damage in screen coordinates, of a window at hand.
void DamageScreen(const TRect& Area) {
  TWindowState& S = StartedState();
  S.ScreenDamage.Add({Area.Left - S.ScreenOrigin.X, Area.Top - S.ScreenOrigin.Y,
                      Area.Right - S.ScreenOrigin.X, Area.Bottom - S.ScreenOrigin.Y});
}

struct TComposedWindow {
  TWindow* Window;
  TSurface* In;
  Integer OX, OY; // the window's place on the screen surface
  bool Plain;     // opaque everywhere in its rectangle
};

// The screen surface's Area (its coordinates) from the desktop and the
// top-level windows over it. What lies under a plain window that covers the
// whole area never shows, and is not drawn.
void ComposeArea(TSurface& Out, const TRect& Area) {
  const TWindowState& S = WindowState();
  static std::vector<TComposedWindow> Windows; // back to front; kept to spare its allocation
  Windows.clear();
  const auto& Top = DesktopRecord()->Children;
  for (auto It = Top.rbegin(); It != Top.rend(); ++It) {
    TWindow* W = *It;
    if (!W->Visible() || (W->Style & WS_MINIMIZE) || !W->Backing) continue;
    TSurface* In = BackingSurface(W);
    if (!In) continue;
    const bool Layered =
        (W->ExStyle & WS_EX_LAYERED) && (W->LayeredFlags & (LWA_ALPHA | LWA_COLORKEY));
    Windows.push_back({W, In, W->Rect.Left - S.ScreenOrigin.X, W->Rect.Top - S.ScreenOrigin.Y,
                       !Layered && !W->Shape});
  }
  std::size_t First = 0;
  bool Covered = false;
  for (std::size_t I = Windows.size(); I-- > 0 && !Covered;) {
    const TComposedWindow& C = Windows[I];
    const TRect Box{C.OX, C.OY, C.OX + C.In->Width(), C.OY + C.In->Height()};
    if (C.Plain && IntersectRects(Box, Area) == Area) First = I, Covered = true;
  }
  if (!Covered) {
    const std::uint32_t Desktop = PixelFromColorRef(GetSysColor(COLOR_BACKGROUND));
    for (Integer Y = Area.Top; Y < Area.Bottom; ++Y)
      Out.FillSpan(Area.Left, Y, Area.Width(), Desktop);
  }
  for (std::size_t I = First; I < Windows.size(); ++I) {
    const auto [W, In, OX, OY, Plain] = Windows[I];
    if (W->Class->Style & CS_DROPSHADOW) DropShadow(Out, Area, OX, OY, In->Width(), In->Height());
    const TRect Part = IntersectRects({OX, OY, OX + In->Width(), OY + In->Height()}, Area);
    if (IsEmptyRect(Part)) continue;
    const bool Alpha = (W->ExStyle & WS_EX_LAYERED) && (W->LayeredFlags & LWA_ALPHA);
    const bool Key = (W->ExStyle & WS_EX_LAYERED) && (W->LayeredFlags & LWA_COLORKEY);
    const std::uint32_t KeyPixel = PixelFromColorRef(W->LayeredKey);
    for (Integer Y = Part.Top; Y < Part.Bottom; ++Y) {
      const std::uint32_t* Src = In->Row32(Y - OY);
      std::uint32_t* Dst = Out.Row32(Y);
      if (Plain) {
        CopyOpaqueRow(Dst + Part.Left, Src + (Part.Left - OX), Part.Width());
        continue;
      }
      for (Integer X = Part.Left; X < Part.Right; ++X) {
        if (W->Shape && !W->Shape->Contains(X - OX, Y - OY)) continue;
        const std::uint32_t P = Src[X - OX] & 0xFFFFFF;
        if (Key && P == KeyPixel) continue;
        Dst[X] = Alpha ? Blend(P, Dst[X] & 0xFFFFFF, W->LayeredAlpha) : P;
      }
    }
  }
}

} // namespace

// ---- Regions of windows ----

namespace {

// Out of line: mostly the place is still the one kept, and the look at it
// saves no registers for working out a new one. The top-level window and
// the corner are written again with the same values while another way's
// entry still holds: both follow from the arrangement that entry saw.
[[gnu::noinline]] void RenewVisiblePlace(TWindow* W, std::size_t Index, bool ClientOnly,
                                         bool ClipChildren) {
  TRegionData& Region = W->PlaceRegions[Index];
  Region = ComputeVisibleRegion(W, ClientOnly, ClipChildren);
  TVisiblePlaces& Places = W->Places;
  Places.Top = TopLevelOf(W);
  Places.Origin = RectInTopLevel(W, false).TopLeft();
  Places.Entries[Index] = {WindowState().LayoutClock,
                           Region.IsRect() ? Region.Bounds() : TRect{1, 0, 0, 0}};
}

} // namespace

TVisiblePlace VisiblePlace(TWindow* W, bool ClientOnly, bool ClipChildren) {
  const std::size_t Index = TVisiblePlaces::IndexOf(ClientOnly, ClipChildren);
  const TVisiblePlaces::TEntry& Entry = W->Places.Entries[Index];
  if (Entry.At == 0 || !LayoutSteadySince(W, Entry.At))
    RenewVisiblePlace(W, Index, ClientOnly, ClipChildren);
  TPoint Origin = W->Places.Origin;
  if (ClientOnly) Origin = {Origin.X + W->Client.Left, Origin.Y + W->Client.Top};
  return {W->Places.Top, Origin, Entry.IsRect(), Entry.Bounds, W->PlaceRegions[Index]};
}

namespace {

TRegionData ComputeVisibleRegion(TWindow* W, bool ClientOnly, bool ClipChildren) {
  TWindow* Top = TopLevelOf(W);
  if (!Top || !IsShowing(W)) return {};
  const TRect Box = RectInTopLevel(W, ClientOnly);
  TRegionData R = RectRegion(Box);
  if (W->Shape) Intersect(R, WindowShapeIn(W, RectInTopLevel(W, false)));
  for (TWindow* A = W; A != Top && A->Parent; A = A->Parent) {
    TWindow* P = A->Parent;
    Intersect(R, RectRegion(RectInTopLevel(P, true)));
    if (P->Shape) Intersect(R, WindowShapeIn(P, RectInTopLevel(P, false)));
    if (A->Style & WS_CLIPSIBLINGS) {
      const TRect Bounds = R.Bounds();
      for (TWindow* S : P->Children) {
        if (S == A) break;
        if (!S->Visible()) continue;
        const TRect SR = RectInTopLevel(S, false);
        if (Overlap(SR, Bounds)) Subtract(R, WindowShapeIn(S, SR));
      }
    }
    if (R.IsEmpty()) return R;
  }
  Intersect(R, RectRegion({0, 0, Top->Rect.Width(), Top->Rect.Height()}));
  if (ClipChildren) {
    const TRect Bounds = R.Bounds();
    for (TWindow* C : W->Children) {
      if (!C->Visible()) continue;
      const TRect CR = RectInTopLevel(C, false);
      if (Overlap(CR, Bounds)) Subtract(R, WindowShapeIn(C, CR));
    }
  }
  return R;
}

} // namespace

namespace {

// Corners given in either order, as a region made from the rectangle takes them.
TRect NormalisedRect(const TRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
}

bool RectWithin(const TRect& R, const TRect& Box) {
  return R.Left >= Box.Left && R.Top >= Box.Top && R.Right <= Box.Right && R.Bottom <= Box.Bottom;
}

bool GoesDown(const TWindow* W, TChildPaint Children) {
  return (Children == TChildPaint::All ||
          (Children == TChildPaint::Auto && !(W->Style & WS_CLIPCHILDREN))) &&
         !W->Children.empty();
}

// A sibling's invalidation is short beside a read from memory: the records
// of siblings this far on are asked for, so that several reads overlap.
constexpr std::size_t SiblingsAhead = 6;

// InvalidateWindowArea for a rectangle: a tree invalidated over one (a
// whole client, mostly) cuts rectangles all the way down, no region bands.
void InvalidateWindowRect(TWindow* W, const TRect& Area, bool Erase, TChildPaint Children) {
  if (!IsShowing(W)) return;
  const TRect Part = IntersectRects(Area, {0, 0, W->Client.Width(), W->Client.Height()});
  if (IsEmptyRect(Part)) return;
  W->Update.AddRect(Part);
  QueuePaint(W);
  if (Erase) W->Erase = true;
  if (!GoesDown(W, Children)) return;
  const auto& Kids = W->Children;
  for (std::size_t I = 0; I < Kids.size(); ++I) {
    if (I + SiblingsAhead < Kids.size()) FetchRecordAhead(Kids[I + SiblingsAhead], 2);
    TWindow* C = Kids[I];
    if (!C->Visible()) continue;
    const TRect ChildPart = IntersectRects(Part, C->Rect);
    if (IsEmptyRect(ChildPart)) continue;
    const TRect ClientInParent{C->Rect.Left + C->Client.Left, C->Rect.Top + C->Client.Top,
                               C->Rect.Left + C->Client.Right, C->Rect.Top + C->Client.Bottom};
    if (!RectWithin(ChildPart, ClientInParent)) MarkFrameDirty(C);
    InvalidateWindowRect(C, OffsetRectBy(ChildPart, -ClientInParent.Left, -ClientInParent.Top),
                         Erase,
                         Children == TChildPaint::All ? TChildPaint::All : TChildPaint::Auto);
  }
}

} // namespace

void InvalidateWindowArea(TWindow* W, const TRegionData& Area, bool Erase, TChildPaint Children) {
  if (Area.IsRect()) return InvalidateWindowRect(W, Area.Bounds(), Erase, Children);
  if (!IsShowing(W)) return;
  // Cut band by band: a full repaint cuts a part for every window of a form.
  TRegionData Part = Area.Clipped({0, 0, W->Client.Width(), W->Client.Height()});
  if (Part.IsEmpty()) return;
  const bool Down = GoesDown(W, Children);
  W->Update.Add(Part);
  QueuePaint(W);
  if (Erase) W->Erase = true;
  if (!Down) return;
  const TRect Bounds = Part.Bounds();
  for (TWindow* C : W->Children) {
    if (!C->Visible() || !Overlap(C->Rect, Bounds)) continue;
    TRegionData ChildPart = Part.Clipped(C->Rect);
    if (ChildPart.IsEmpty()) continue;
    const TRect ClientInParent{C->Rect.Left + C->Client.Left, C->Rect.Top + C->Client.Top,
                               C->Rect.Left + C->Client.Right, C->Rect.Top + C->Client.Bottom};
    if (!RectWithin(ChildPart.Bounds(), ClientInParent)) MarkFrameDirty(C);
    ChildPart.Offset(-ClientInParent.Left, -ClientInParent.Top);
    InvalidateWindowArea(C, ChildPart, Erase,
                         Children == TChildPaint::All ? TChildPaint::All : TChildPaint::Auto);
  }
}

void InvalidateWholeWindow(TWindow* W, bool Erase) {
  if (!IsShowing(W)) return;
  if (W->Client != TRect{0, 0, W->Rect.Width(), W->Rect.Height()}) MarkFrameDirty(W);
  InvalidateWindowArea(W, ClientArea(W), Erase, TChildPaint::All);
  for (TWindow* C : W->Children)
    if (C->Visible()) InvalidateWholeWindow(C, Erase);
}

void InvalidateParentArea(TWindow* W) {
  TWindow* P = W->Parent;
  if (!P || P == DesktopRecord() || P == MessageRootRecord()) {
    MarkWindowStale(W);
    return;
  }
  TRegionData Area = W->Shape ? Offset(*W->Shape, W->Rect.Left, W->Rect.Top) : RectRegion(W->Rect);
  // The parent's frame when the child covers it is redrawn with the frame.
  if (!(W->Rect.Left >= 0 && W->Rect.Top >= 0 && W->Rect.Right <= P->Client.Width() &&
        W->Rect.Bottom <= P->Client.Height()))
    MarkFrameDirty(P);
  InvalidateWindowArea(P, Area, true, TChildPaint::All);
}

void EnsureBacking(TWindow* W) {
  const Integer Width = std::max(W->Rect.Width(), 1);
  const Integer Height = std::max(W->Rect.Height(), 1);
  if (W->Backing) {
    auto Old = LookupBitmap(W->Backing);
    if (Old && Old->Surface->Width() == Width && Old->Surface->Height() == Height) return;
  }
  HBITMAP Fresh = CreateBitmap(Width, Height, 1, 32, nullptr);
  if (!Fresh) return;
  DropPaintDC(W);
  if (W->Backing) {
    auto Old = LookupBitmap(W->Backing);
    auto New = LookupBitmap(Fresh);
    if (Old && New) {
      const Integer CW = std::min(Width, Old->Surface->Width());
      for (Integer Y = 0; Y < std::min(Height, Old->Surface->Height()); ++Y)
        std::memcpy(New->Surface->Row32(Y), Old->Surface->Row32(Y), std::size_t(CW) * 4);
    }
    DeleteObject(W->Backing);
  }
  W->Backing = Fresh;
  DamageBacking(W, {0, 0, Width, Height});
}

void ReleaseBacking(TWindow* W) {
  if (!W->Backing) return;
  DropPaintDC(W);
  DeleteObject(W->Backing);
  W->Backing = nullptr;
  W->BackingDamage.Clear();
  MarkWindowStale(W);
}

void MarkScreenStale() {
  WindowState().ScreenDamage.Add({-RegionCoordinateLimit, -RegionCoordinateLimit,
                                  RegionCoordinateLimit, RegionCoordinateLimit});
}

void MarkWindowStale(const TWindow* W) {
  const TPoint At = WindowScreenOrigin(W);
  const Integer Shadow = W->Class && (W->Class->Style & CS_DROPSHADOW) ? ShadowDepth : 0;
  DamageScreen({At.X, At.Y, At.X + W->Rect.Width() + Shadow, At.Y + W->Rect.Height() + Shadow});
}

namespace {

// Inlined into the release of a DC, which ends every paint.
[[gnu::always_inline]] inline void DamageTopLevel(TWindow* Top, const TRect& Area) {
  // An empty part adds nothing to either list: no check of its own.
  const TRect Part = IntersectRects(Area, {0, 0, Top->Rect.Width(), Top->Rect.Height()});
  Top->BackingDamage.Add(Part);
  if (OnScreen(Top))
    DamageScreen({Part.Left + Top->Rect.Left, Part.Top + Top->Rect.Top, Part.Right + Top->Rect.Left,
                  Part.Bottom + Top->Rect.Top});
}

} // namespace

void DamageBacking(TWindow* Top, const TRect& Area) {
  DamageTopLevel(Top, Area);
}

void LayoutChanged(TWindow* W, bool TreeChanged) {
  TWindowState& S = WindowState();
  const std::uint64_t Now = ++S.LayoutClock;
  W->LayoutStamp = Now;
  if (W->Parent) W->Parent->LayoutStamp = Now;
  if (TreeChanged) S.PaintOrderStale = true;
}

namespace {

// Out of line: the queue's storage is kept, so it mostly has room.
[[gnu::noinline]] void QueueGrowing(std::vector<HWND>& Queue, HWND Window) {
  Queue.push_back(Window);
}

// Inlined where a control invalidates itself, between every two paints.
[[gnu::always_inline]] inline void JoinPaintQueue(TWindow* W) {
  if (W->PaintQueued) return;
  W->PaintQueued = true;
  ++QueuedWindows;
  TWindowState& S = StartedState(); // a record is at hand
  auto& Queue = S.PaintQueue;
  if (Queue.size() == Queue.capacity()) [[unlikely]]
    QueueGrowing(Queue, W->Handle);
  else
    Queue.push_back(W->Handle);
  // One window alone is in order: a lone repaint sorts nothing.
  S.PaintQueueSorted = Queue.size() == 1;
}

} // namespace

void QueuePaint(TWindow* W) {
  JoinPaintQueue(W);
}

void MarkFrameDirty(TWindow* W) {
  W->FrameDirty = true;
  QueuePaint(W);
}

namespace {

// Out of line: mostly one window waits or none.
[[gnu::noinline]] TWindow* NextWindowRecordInOrder(HWND Within) {
  TWindowState& S = WindowState();
  std::uint64_t From = 0, To = UINT64_MAX;
  if (Within) {
    TWindow* W = FindWindowRecord(Within);
    if (!W || !IsShowing(W)) return nullptr;
    SortPaintQueue();
    From = W->PaintOrder;
    To = W->SubtreeEnd;
  } else {
    SortPaintQueue();
  }
  auto& Queue = S.PaintQueue;
  // Those painted since the last call leave from the back.
  while (!Queue.empty()) {
    TWindow* W = FindWindowRecord(Queue.back());
    if (W && NeedsPaint(W)) break;
    if (W) LeaveQueue(W);
    Queue.pop_back();
  }
  if (Queue.empty()) QueuedWindows = 0; // nothing is queued: the count is exact again
  for (auto It = Queue.rbegin(); It != Queue.rend(); ++It) {
    TWindow* W = FindWindowRecord(*It);
    if (W && NeedsPaint(W) && W->PaintOrder >= From && W->PaintOrder < To && IsShowing(W)) return W;
  }
  return nullptr;
}

} // namespace

[[gnu::hot]] TWindow* NextWindowRecordToPaint(HWND Within) {
  auto& Queue = WindowState().PaintQueue;
  if (Queue.empty()) return nullptr;
  if (Within || Queue.size() != 1) return NextWindowRecordInOrder(Within);
  // Mostly one window waits (a control changed its look): there is no order
  // to work out, and the paint order is numbered when next needed.
  TWindow* W = FindWindowRecord(Queue.back());
  if (W && NeedsPaint(W)) return IsShowing(W) ? W : nullptr;
  if (W) LeaveQueue(W);
  Queue.pop_back();
  QueuedWindows = 0;
  return nullptr;
}

void SetWindowPaintsWhole(HWND Window, bool Whole) {
  if (TWindow* W = FindWindowRecord(Window)) W->PaintsWhole = Whole;
}

TWindow* PaintFrameNow(TWindow* W) {
  W->FrameDirty = false;
  if (W->Client == TRect{0, 0, W->Rect.Width(), W->Rect.Height()}) return W;
  const HWND Window = W->Handle;
  SendPaint(W, WM_NCPAINT, 1);
  return FindWindowRecord(Window);
}

HDC GetWindowDCHook(HWND Window) {
  return GetDCEx(Window, nullptr, DCX_CACHE);
}

namespace {

// A window DC taken off the list: the damage it leaves is noted, and a
// top-level window's paint DC is kept for the next one.
[[gnu::always_inline]] inline Integer ReleaseTakenWindowDC(const TWindowDC& Released) {
  const HDC DC = Released.DC;
  TWindow* Top = FindWindowRecord(Released.Top);
  if (Top && !(CurrentWalk && DamageNotedByWalk(Released.Top, Released.Area)))
    DamageTopLevel(Top, Released.Area);
  if (!Top || Top->PaintDC != DC) return ReleaseDC(nullptr, DC);
  // Kept for the next window; what this one selected and set goes.
  ResetWindowDC(DC);
  Top->PaintDCOut = false;
  return 1;
}

// A window DC given back out of the order it was got in, found among the
// others, or one that is not out.
[[gnu::noinline]] Integer ReleaseWindowDCOutOfOrder(HDC DC) {
  auto& Out = WindowDCs();
  auto Found =
      std::find_if(Out.rbegin(), Out.rend(), [DC](const TWindowDC& D) { return D.DC == DC; });
  if (Found == Out.rend()) return DeleteDC(DC) ? 1 : 0;
  const TWindowDC Released = *Found;
  Out.erase(std::next(Found).base());
  return ReleaseTakenWindowDC(Released);
}

// Inlined into EndPaint, which every paint ends with.
[[gnu::always_inline]] inline Integer ReleaseWindowDCNow(HDC DC) {
  auto& Out = WindowDCs();
  // Mostly the DC got last goes first (a paint's).
  if (Out.empty() || Out.back().DC != DC) [[unlikely]]
    return ReleaseWindowDCOutOfOrder(DC);
  const TWindowDC Released = Out.back();
  Out.pop_back();
  return ReleaseTakenWindowDC(Released);
}

} // namespace

Integer ReleaseWindowDCHook(HWND, HDC DC) {
  return ReleaseWindowDCNow(DC);
}

// ---- Public painting calls ----

HDC GetDCEx(HWND Window, HRGN Clip, DWORD Flags) {
  if (!Window || Window == GetDesktopWindow()) return GetDC(nullptr); // composes first
  TWindow* W = FindWindowRecord(Window);
  if (!W) return nullptr;
  const bool Whole = (Flags & DCX_WINDOW) != 0;
  const bool ClipChildren = (Flags & DCX_CLIPCHILDREN) || (W->Style & WS_CLIPCHILDREN);
  const TVisiblePlace Place = VisiblePlace(W, !Whole, ClipChildren);
  const TRegionData& Shown = Place.Region;
  const TPoint Origin = Place.Origin;
  const bool Cut =
      (Clip && (Flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) || (Flags & DCX_INTERSECTUPDATE);
  // A frame's DC: mostly the window shows as one rectangle.
  if (!Cut && Place.IsRect) return MakeWindowDCForRect(Place.Top, Origin, Place.Bounds);
  TRegionData Visible = Shown;
  if (Clip && (Flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    if (auto R = LookupRegion(Clip)) {
      const TRegionData Part = Offset(R->Data, Origin.X, Origin.Y);
      if (Flags & DCX_INTERSECTRGN)
        Intersect(Visible, Part);
      else
        Subtract(Visible, Part);
    }
  }
  if (Flags & DCX_INTERSECTUPDATE) {
    const TPoint C = Whole ? TPoint{Origin.X + W->Client.Left, Origin.Y + W->Client.Top} : Origin;
    Intersect(Visible, Offset(W->Update.Region(), C.X, C.Y));
  }
  return MakeWindowDC(Place.Top, Origin, std::move(Visible));
}

HDC GetWindowDC(HWND Window) {
  return Window ? GetDCEx(Window, nullptr, DCX_WINDOW | DCX_CACHE) : GetDCEx(nullptr, nullptr, 0);
}

namespace {

// BeginPaint's DC for an update or a visible part of more than one
// rectangle: the update cut to the client (its bounds are the paint's
// rectangle) and to what shows.
[[gnu::noinline]] HDC RegionPaintDC(TWindow* Top, TRegionData&& Update, const TRect& Client,
                                    TPoint C, const TRegionData& Shown, TRect& UpdateBox) {
  UpdateBox = Update.Bounds();
  if (IntersectRects(UpdateBox, Client) != UpdateBox) {
    Update = Update.Clipped(Client);
    UpdateBox = Update.Bounds();
  }
  if (Update.IsRect() && Shown.IsRect())
    return MakeWindowDCForRect(Top, C,
                               IntersectRects(Shown.Bounds(), OffsetRectBy(UpdateBox, C.X, C.Y)));
  return MakeWindowDC(Top, C,
                      Update.IsRect()
                          ? Shown.Clipped(OffsetRectBy(UpdateBox, C.X, C.Y))
                          : TRegionData::Combine(Shown, Offset(Update, C.X, C.Y), RGN_AND));
}

// Set only when an erase was asked for and WM_ERASEBKGND left it undone.
[[gnu::noinline]] BOOL EraseForPaint(const TWindow* W, HDC DC) {
  return SendToWindow(W, TWMEraseBkgnd::Make(DC)) ? 0 : 1;
}

// The end of BeginPaint, its DC made. An erase that the window's procedure
// (an object's instance) would answer as done without drawing is taken as
// answered, unless a hook watches sent messages: a full repaint would send
// one to every opaque control, for nothing.
HDC EraseIfAsked(const TWindow* W, bool Erase, PAINTSTRUCT& Paint) {
  if (Erase &&
      !(IsObjectInstanceToken(W->Proc) && !HasSendHook() && InstanceErasesNothing(W->Proc)))
    Paint.fErase = EraseForPaint(W, Paint.hdc);
  return Paint.hdc;
}

// BeginPaint's way for an update or a visible part of more than one
// rectangle: out of line, after the common one.
[[gnu::noinline]] HDC RegionPaint(TWindow* W, const TVisiblePlace& Place, const TRect& Client,
                                  bool Erase, PAINTSTRUCT& Paint) {
  Paint.hdc =
      RegionPaintDC(Place.Top, W->Update.Take(), Client, Place.Origin, Place.Region, Paint.rcPaint);
  return EraseIfAsked(W, Erase, Paint);
}

} // namespace

[[gnu::hot]] HDC BeginPaint(HWND Window, PAINTSTRUCT* Paint) {
  TWindow* W = FindWindowRecord(Window);
  // The rare ways are laid out after the common one, which keeps its code
  // together.
  if (!W || !Paint) [[unlikely]]
    return nullptr;
  HideCaretForPaint(Window);
  if (W->FrameDirty) [[unlikely]]
    if (!(W = PaintFrameNow(W))) return nullptr; // destroyed while painting it
  const TRect Client{0, 0, W->Client.Width(), W->Client.Height()};
  W->InternalPaint = false;
  const bool Erase = std::exchange(W->Erase, false);
  const bool ClipChildren = (W->Style & WS_CLIPCHILDREN) && !ChildrenPaintOver(W);
  const TVisiblePlace Place = VisiblePlace(W, true, ClipChildren);
  const TPoint C = Place.Origin;
  *Paint = PAINTSTRUCT{};
  if (!W->Update.IsRect() || !Place.IsRect) [[unlikely]]
    return RegionPaint(W, Place, Client, Erase, *Paint);
  // Mostly one rectangle waits and the window shows as one rectangle: the
  // DC's part is their overlap, with no region to move or cut.
  Paint->rcPaint = IntersectRects(W->Update.Bounds(), Client);
  W->Update.Clear();
  Paint->hdc = MakeWindowDCForRect(
      Place.Top, C, IntersectRects(Place.Bounds, OffsetRectBy(Paint->rcPaint, C.X, C.Y)));
  return EraseIfAsked(W, Erase, *Paint);
}

[[gnu::hot]] BOOL EndPaint(HWND Window, const PAINTSTRUCT* Paint) {
  if (!Paint) return 0;
  ReleaseWindowDCNow(Paint->hdc);
  ShowCaretAfterPaint(Window);
  return 1;
}

namespace {

// A window without children invalidated whole (a control showing a change):
// no part to cut from the client and nothing to pass down.
void InvalidateChildlessClient(TWindow* W, bool Erase) {
  const Integer Width = W->Client.Width(), Height = W->Client.Height();
  if (Width <= 0 || Height <= 0 || !IsShowing(W)) return;
  W->Update.AddRect({0, 0, Width, Height});
  JoinPaintQueue(W);
  if (Erase) W->Erase = true;
}

// A part, a window with children or none: out of line, so that a control
// invalidating itself whole runs through a few lines of code.
[[gnu::noinline]] BOOL InvalidateWindowPart(HWND Window, TWindow* W, const RECT* Rect, BOOL Erase) {
  if (!W) return RedrawWindow(Window, Rect, nullptr, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0));
  // A rectangle goes down as one, without a region made on the way.
  const TRect Client{0, 0, W->Client.Width(), W->Client.Height()};
  InvalidateWindowRect(W, Rect ? NormalisedRect(*Rect) : Client, Erase != 0, TChildPaint::Auto);
  return 1;
}

} // namespace

[[gnu::hot]] BOOL InvalidateRect(HWND Window, const RECT* Rect, BOOL Erase) {
  // What RedrawWindow does with RDW_INVALIDATE alone, without its other
  // flags' code: controls invalidate themselves between every two paints.
  TWindow* W = Window ? FindWindowRecord(Window) : nullptr;
  if (!W || Rect || !W->Children.empty()) [[unlikely]]
    return InvalidateWindowPart(Window, W, Rect, Erase);
  InvalidateChildlessClient(W, Erase != 0);
  return 1;
}

BOOL InvalidateRgn(HWND Window, HRGN Region, BOOL Erase) {
  if (!Region) return InvalidateRect(Window, nullptr, Erase);
  return RedrawWindow(Window, nullptr, Region, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND Window, const RECT* Rect) {
  return RedrawWindow(Window, Rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND Window, HRGN Region) {
  return RedrawWindow(Window, nullptr, Region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL GetUpdateRect(HWND Window, RECT* Rect, BOOL Erase) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  if (Erase) UpdateNow(Window, TChildPaint::None, true);
  W = FindWindowRecord(Window);
  if (!W) return 0;
  if (Rect) *Rect = W->Update.Bounds();
  return W->Update.IsEmpty() ? 0 : 1;
}

Integer GetUpdateRgn(HWND Window, HRGN Region, BOOL Erase) {
  TWindow* W = FindWindowRecord(Window);
  auto R = LookupRegion(Region);
  if (!W || !R) return ERROR;
  if (Erase) UpdateNow(Window, TChildPaint::None, true);
  W = FindWindowRecord(Window);
  if (!W) return ERROR;
  R->Data = W->Update.Region();
  return R->Data.Type();
}

BOOL UpdateWindow(HWND Window) {
  if (!FindWindowRecord(Window)) return 0;
  UpdateNow(Window, TChildPaint::All, false);
  return 1;
}

BOOL RedrawWindow(HWND Window, const RECT* Update, HRGN Region, UINT Flags) {
  if (!Window) {
    std::vector<HWND> Top;
    for (TWindow* T : DesktopRecord()->Children)
      Top.push_back(T->Handle);
    for (HWND T : Top)
      RedrawWindow(T, nullptr, nullptr, Flags | RDW_ALLCHILDREN);
    return 1;
  }
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  TRegionData Area;
  if (Region) {
    auto R = LookupRegion(Region);
    if (!R) return 0;
    Area = R->Data;
  } else if (Update) {
    Area = RectRegion(*Update);
  } else {
    Area = ClientArea(W);
  }
  const TChildPaint Children = (Flags & RDW_ALLCHILDREN)  ? TChildPaint::All
                               : (Flags & RDW_NOCHILDREN) ? TChildPaint::None
                                                          : TChildPaint::Auto;
  ApplyRedraw(W, Area, Flags, Children);
  if (Flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateNow(Window, Children, !(Flags & RDW_UPDATENOW));
  return 1;
}

Integer ScrollWindowEx(HWND Window, Integer DX, Integer DY, const RECT* Scroll, const RECT* Clip,
                       HRGN Update, RECT* UpdateRect, UINT Flags) {
  auto Held = HoldWindow(Window);
  if (!Held || !TopLevelOf(Held.get())) return ERROR; // the desktop does not scroll
  TWindow* W = Held.get();
  TRegionData Area = ClientArea(W);
  if (Scroll) Intersect(Area, RectRegion(*Scroll));
  const TRegionData ScrollArea = Area;
  if (Clip) Intersect(Area, RectRegion(*Clip));
  const TRect C = RectInTopLevel(W, true);
  TRegionData Source =
      Offset(VisibleRegion(W, true, (W->Style & WS_CLIPCHILDREN) != 0), -C.Left, -C.Top);
  Intersect(Source, Area);
  TRegionData Moved = Offset(Source, DX, DY);
  Intersect(Moved, Area);
  HideCaretForPaint(Window); // an inverted caret must not travel with the pixels
  if (TWindow* Top = TopLevelOf(W); Top && Top->Backing && !Moved.IsEmpty())
    if (TSurface* S = BackingSurface(Top)) {
      const TRegionData Target = Offset(Moved, C.Left, C.Top);
      CopySurfaceArea(*S, Target, DX, DY);
      DamageBacking(Top, Target.Bounds());
    }
  ShowCaretAfterPaint(Window);
  TRegionData Invalid = Area;
  Subtract(Invalid, Moved);
  // What was waiting to be painted moves with the contents.
  TRegionData Pending = W->Update.Region();
  Intersect(Pending, ScrollArea);
  W->Update.Subtract(ScrollArea);
  Pending.Offset(DX, DY);
  Intersect(Pending, ScrollArea);
  W->Update.Add(Pending);
  if (!W->Update.IsEmpty()) QueuePaint(W);
  if (Flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> Kids;
    for (TWindow* K : W->Children)
      if (!Scroll || Overlap(K->Rect, *Scroll)) Kids.push_back(K->Handle);
    for (HWND K : Kids)
      if (TWindow* KW = FindWindowRecord(K))
        SetWindowPos(K, nullptr, KW->Rect.Left + DX, KW->Rect.Top + DY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!FindWindowRecord(Window)) return ERROR;
  if (Flags & SW_INVALIDATE)
    InvalidateWindowArea(W, Invalid, (Flags & SW_ERASE) != 0, TChildPaint::Auto);
  if (Update)
    if (auto R = LookupRegion(Update)) R->Data = Invalid;
  if (UpdateRect) *UpdateRect = Invalid.Bounds();
  return Invalid.Type();
}

BOOL ScrollWindow(HWND Window, Integer DX, Integer DY, const RECT* Scroll, const RECT* Clip) {
  return ScrollWindowEx(Window, DX, DY, Scroll, Clip, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | (Scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

BOOL LockWindowUpdate(HWND Window) {
  return !Window || FindWindowRecord(Window) ? 1 : 0;
}

void DrawWindowFrame(HWND Window, HDC DC) {
  if (TWindow* W = FindWindowRecord(Window)) DrawFrameOf(W, DC);
}

void PaintDefaultFrame(TWindow* W) {
  // What GetWindowDC, DrawWindowFrame and ReleaseDC do, with the record at
  // hand: a sunken control's frame is painted on every repaint of a form.
  const TVisiblePlace Place = VisiblePlace(W, false, (W->Style & WS_CLIPCHILDREN) != 0);
  HDC DC = Place.IsRect ? MakeWindowDCForRect(Place.Top, Place.Origin, Place.Bounds)
                        : MakeWindowDC(Place.Top, Place.Origin, TRegionData(Place.Region));
  DrawFrameOf(W, DC);
  ReleaseWindowDCHook(W->Handle, DC);
}

namespace {

// The border and caption of a top-level window: drawn once a frame, not on
// every repaint of a form's controls, so out of their common path.
[[gnu::cold]] [[gnu::noinline]] void DrawOuterFrame(TWindow* W, HDC DC, RECT& R) {
  const DWORD Style = W->Style;
  const DWORD Ex = W->ExStyle;
  if (Style & WS_THICKFRAME) {
    DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    for (Integer I = 2; I < GetSystemMetrics(SM_CXFRAME); ++I) {
      FrameRect(DC, &R, GetSysColorBrush(W->NcActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
      InflateRect(&R, -1, -1);
    }
  } else if ((Style & WS_DLGFRAME) || (Ex & WS_EX_DLGMODALFRAME)) {
    DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
    for (Integer I = 2; I < GetSystemMetrics(SM_CXDLGFRAME); ++I) {
      FrameRect(DC, &R, GetSysColorBrush(COLOR_BTNFACE));
      InflateRect(&R, -1, -1);
    }
  } else if (Style & WS_BORDER) {
    FrameRect(DC, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&R, -1, -1);
  }
  if ((Style & WS_CAPTION) == WS_CAPTION) {
    const Integer Height =
        GetSystemMetrics((Ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    RECT Caption{R.Left, R.Top, R.Right, R.Top + Height - 1};
    const bool Active = W->NcActive;
    FillRect(DC, &Caption, GetSysColorBrush(Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT Line{R.Left, Caption.Bottom, R.Right, Caption.Bottom + 1};
    FillRect(DC, &Line, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, GetSysColor(Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT Text = Caption;
    Text.Left += 4;
    if (Style & WS_SYSMENU) {
      const TCaptionButtons B = CaptionButtons(W);
      auto Button = [&](TRect R, UINT Glyph, Integer Code, bool Enabled) {
        if (R.Width() <= 0) return;
        DrawFrameControl(DC, &R, DFC_CAPTION,
                         Glyph | (W->PressedCaptionButton == Code ? DFCS_PUSHED : 0) |
                             (Enabled ? 0 : DFCS_INACTIVE));
        Text.Right = std::min(Text.Right, R.Left);
      };
      Button(B.Close, DFCS_CAPTIONCLOSE, HTCLOSE, true);
      Button(B.Max, (Style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, HTMAXBUTTON,
             (Style & WS_MAXIMIZEBOX) != 0);
      Button(B.Min, (Style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, HTMINBUTTON,
             (Style & WS_MINIMIZEBOX) != 0);
    }
    DrawText(DC, W->Text.c_str(), Integer(W->Text.size()), &Text,
             DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    R.Top += Height;
  }
}

[[gnu::cold]] [[gnu::noinline]] void DrawScrollBarsOf(TWindow* W, HDC DC, const RECT& R) {
  const DWORD Style = W->Style;
  if (Style & WS_VSCROLL) DrawScrollBar(W, DC, 1);
  if (Style & WS_HSCROLL) DrawScrollBar(W, DC, 0);
  if ((Style & WS_VSCROLL) && (Style & WS_HSCROLL)) {
    RECT Corner{R.Right - GetSystemMetrics(SM_CXVSCROLL), R.Bottom - GetSystemMetrics(SM_CYHSCROLL),
                R.Right, R.Bottom};
    FillRect(DC, &Corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

} // namespace

void DrawFrameOf(TWindow* W, HDC DC) {
  if (!DC) return;
  RECT R{0, 0, W->Rect.Width(), W->Rect.Height()};
  const DWORD Style = W->Style;
  const DWORD Ex = W->ExStyle;
  // A caption is a border and a dialog frame.
  if ((Style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) || (Ex & WS_EX_DLGMODALFRAME))
      [[unlikely]]
    DrawOuterFrame(W, DC, R);
  if (Ex & WS_EX_CLIENTEDGE) DrawEdge(DC, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (Ex & WS_EX_STATICEDGE) [[unlikely]]
    DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (Style & (WS_VSCROLL | WS_HSCROLL)) [[unlikely]]
    DrawScrollBarsOf(W, DC, R);
}

void ComposeScreen() {
  TWindowState& S = WindowState();
  if (S.ScreenDamage.IsEmpty()) return;
  static std::vector<TRect> Areas; // kept to spare its allocation
  Areas = S.ScreenDamage.Rects();
  S.ScreenDamage.Clear();
  auto Screen = LookupBitmap(GetVirtualScreenBitmap());
  if (!Screen) return;
  TSurface& Out = *Screen->Surface;
  for (const TRect& Area : Areas) {
    const TRect Part = IntersectRects(Area, {0, 0, Out.Width(), Out.Height()});
    if (!IsEmptyRect(Part)) ComposeArea(Out, Part);
  }
}
