#include "platform/windows/WindowTree.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Regions.h"
#include "platform/rtl/SmallVector.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Positions and sizes stay well inside what regions and sums can hold.
constexpr Integer CoordinateLimit = 1 << 26;

Integer ClampCoordinate(Integer V) {
  return std::clamp(V, -CoordinateLimit, CoordinateLimit);
}

Integer ClampSize(Integer V) {
  return std::clamp(V, 0, CoordinateLimit);
}
HWND InsertWindow(const std::shared_ptr<TWindow>& W) {
  TWindowState& S = WindowState();
  std::size_t Index;
  if (!S.Free.empty()) {
    Index = S.Free.back();
    S.Free.pop_back();
  } else {
    if (S.Slots.size() >= WindowIndexMask - 1) return nullptr;
    Index = S.Slots.size();
    S.Slots.emplace_back();
  }
  auto& Slot = S.Slots[Index];
  Slot.Window = W;
  W->Handle =
      reinterpret_cast<HWND>((std::uintptr_t(Slot.Generation) << WindowIndexBits) | (Index + 1));
  return W->Handle;
}

void RemoveWindow(HWND Handle) {
  TWindowState& S = WindowState();
  const std::size_t Index = (reinterpret_cast<std::uintptr_t>(Handle) & WindowIndexMask) - 1;
  auto& Slot = S.Slots[Index];
  if (S.PaintWalks > 0)
    S.DestroyedInWalk.push_back(std::move(Slot.Window));
  else
    Slot.Window.reset();
  ++Slot.Generation;
  S.Free.push_back(Index);
}

String ClassKey(LPCSTR Name) {
  if (IS_INTRESOURCE(Name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(Name));
  return UpperCase(Name);
}

std::shared_ptr<TWindowClassRecord> FindClass(LPCSTR Name) {
  if (!Name) return nullptr;
  TWindowState& S = WindowState();
  if (IS_INTRESOURCE(Name)) {
    const ATOM Atom = ATOM(reinterpret_cast<std::uintptr_t>(Name));
    for (auto& Entry : S.Classes)
      if (Entry.second->Atom == Atom) return Entry.second;
    return nullptr;
  }
  auto Found = S.Classes.find(ClassKey(Name));
  return Found == S.Classes.end() ? nullptr : Found->second;
}

// Top-level windows: top-most ones first, then the others.
std::size_t FirstNonTopmost(const TWindow* Parent) {
  std::size_t I = 0;
  if (!Parent->IsTopLevel() && Parent != DesktopRecord()) return 0;
  while (I < Parent->Children.size() && (Parent->Children[I]->ExStyle & WS_EX_TOPMOST))
    ++I;
  return I;
}

void Unlink(TWindow* W) {
  if (!W->Parent) return;
  LayoutChanged(W, true);
  auto& List = W->Parent->Children;
  List.erase(std::remove(List.begin(), List.end(), W), List.end());
}

void LinkAt(TWindow* W, TWindow* Parent, HWND InsertAfter) {
  auto& List = Parent->Children;
  W->Parent = Parent;
  const bool TopLevel = Parent == DesktopRecord();
  if (InsertAfter == HWND_TOPMOST && TopLevel) W->ExStyle |= WS_EX_TOPMOST;
  if (InsertAfter == HWND_NOTOPMOST && TopLevel) W->ExStyle &= ~WS_EX_TOPMOST;
  std::size_t Position;
  if (InsertAfter == HWND_BOTTOM) {
    Position = List.size();
  } else if (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST ||
             InsertAfter == HWND_NOTOPMOST) {
    Position = TopLevel && !(W->ExStyle & WS_EX_TOPMOST) ? FirstNonTopmost(Parent) : 0;
  } else {
    TWindow* After = FindWindowRecord(InsertAfter);
    auto Found = std::find(List.begin(), List.end(), After);
    Position = Found == List.end() ? 0 : std::size_t(Found - List.begin()) + 1;
  }
  List.insert(List.begin() + std::ptrdiff_t(std::min(Position, List.size())), W);
  LayoutChanged(W, true);
}

bool OwnedBy(const TWindow* T, HWND Owner) {
  int Depth = 0; // owner chains are short; a cycle must not hang
  for (HWND O = T->Owner; O && Depth < 64; ++Depth) {
    if (O == Owner) return true;
    const TWindow* R = FindWindowRecord(O);
    if (!R) break;
    O = R->Owner;
  }
  return false;
}

// Owned windows stay above their owner when it comes forward.
void RaiseOwnedAbove(TWindow* W) {
  auto& List = W->Parent->Children;
  std::vector<TWindow*> Owned;
  for (TWindow* T : List)
    if (T != W && OwnedBy(T, W->Handle)) Owned.push_back(T);
  if (Owned.empty()) return;
  for (TWindow* T : Owned)
    List.erase(std::find(List.begin(), List.end(), T));
  List.insert(std::find(List.begin(), List.end(), W), Owned.begin(), Owned.end());
}

// Moves W among its siblings as a z-order request asks; whether their order
// changed (a request for the place a window already has changes nothing).
bool Restack(TWindow* W, HWND InsertAfter, UINT Flags) {
  const std::vector<TWindow*> Before = W->Parent->Children;
  Unlink(W);
  LinkAt(W, W->Parent, InsertAfter);
  if (W->Parent == DesktopRecord() && !(Flags & SWP_NOOWNERZORDER)) RaiseOwnedAbove(W);
  return W->Parent->Children != Before;
}

TRect ClampedClient(const TRect& Window, TRect Client) {
  Client.Left = std::clamp(Client.Left, Window.Left, Window.Right);
  Client.Right = std::clamp(Client.Right, Client.Left, Window.Right);
  Client.Top = std::clamp(Client.Top, Window.Top, Window.Bottom);
  Client.Bottom = std::clamp(Client.Bottom, Client.Top, Window.Bottom);
  return {Client.Left - Window.Left, Client.Top - Window.Top, Client.Right - Window.Left,
          Client.Bottom - Window.Top};
}

void CalcClient(TWindow* W, WINDOWPOS* Pos, const TRect& OldRect) {
  if (Pos) {
    NCCALCSIZE_PARAMS P;
    P.rgrc[0] = W->Rect;
    P.rgrc[1] = OldRect;
    P.rgrc[2] = {OldRect.Left + W->Client.Left, OldRect.Top + W->Client.Top,
                 OldRect.Left + W->Client.Right, OldRect.Top + W->Client.Bottom};
    P.lppos = Pos;
    SendMessage(W->Handle, TWMNCCalcSize::Make(&P));
    W->Client = ClampedClient(W->Rect, P.rgrc[0]);
    LayoutChanged(W);
  } else {
    RECT R = W->Rect;
    SendMessage(W->Handle, TWMNCCalcSize::Make(&R));
    W->Client = ClampedClient(W->Rect, R);
    LayoutChanged(W);
  }
}

bool ContainsScreenPoint(const TWindow* W, TPoint P) {
  const TPoint O = WindowScreenOrigin(W);
  const TPoint Local{P.X - O.X, P.Y - O.Y};
  if (Local.X < 0 || Local.Y < 0 || Local.X >= W->Rect.Width() || Local.Y >= W->Rect.Height())
    return false;
  return !W->Shape || W->Shape->Contains(Local.X, Local.Y);
}

// Whether P lies in W's client area, which lies at ClientOrigin on the screen.
bool InClientArea(const TWindow* W, TPoint ClientOrigin, TPoint P) {
  return P.X >= ClientOrigin.X && P.Y >= ClientOrigin.Y &&
         P.X < ClientOrigin.X + W->Client.Width() && P.Y < ClientOrigin.Y + W->Client.Height();
}

// W's children indexed by their rectangles as they are now; null when W has
// few children (a walk of them is as quick) or they overlap too much.
const TRectIndex* ChildIndexOf(TWindow* W) {
  if (W->Children.size() < TRectIndex::WorthFrom) return nullptr;
  if (W->ChildIndexAt == 0 || W->LayoutStamp > W->ChildIndexAt) {
    std::vector<TRect> Rects;
    Rects.reserve(W->Children.size());
    for (const TWindow* C : W->Children)
      Rects.push_back(C->Rect);
    W->ChildIndex.Build(Rects);
    W->ChildIndexAt = WindowState().LayoutClock;
  }
  return W->ChildIndex.Usable() ? &W->ChildIndex : nullptr;
}

using TWindowList = TSmallVector<TWindow*, 8>;

// W's children whose rectangles hold Local (W's client coordinates), top
// first, taken before any is asked (a hit test may change the tree). The
// index holds the rectangles: no nearby child's record is read.
TWindowList ChildrenHolding(TWindow* W, TPoint Local) {
  TWindowList Found;
  if (const TRectIndex* Index = ChildIndexOf(W)) {
    Index->ForEachHolding(Local, [&](std::uint32_t I) { Found.push_back(W->Children[I]); });
  } else {
    for (TWindow* C : W->Children)
      if (RectHolds(C->Rect, Local)) Found.push_back(C);
  }
  return Found;
}

TWindow* HitIn(TWindow* W, TPoint ClientOrigin, TPoint P, bool AskHitTest, Integer& Code,
               bool& SeeThrough);

// The deepest window under P among W's children (null when none takes it).
// Out of line, with the list it takes: most windows under the pointer have
// no children and answer at once.
[[gnu::noinline]] TWindow* HitInChildren(TWindow* W, TPoint ClientOrigin, TPoint P, bool AskHitTest,
                                         Integer& Code, bool& SeeThrough) {
  // The point in W's client coordinates, where its children's rectangles are.
  const TPoint Local{P.X - ClientOrigin.X, P.Y - ClientOrigin.Y};
  bool Asked = false; // a child's hit test let the point through: it may have moved windows
  for (TWindow* C : ChildrenHolding(W, Local)) {
    if (!C->Visible() || !C->Enabled()) continue;
    TPoint Origin;
    if (Asked) [[unlikely]] {
      if (!ContainsScreenPoint(C, P)) continue;
      Origin = ClientScreenOrigin(C);
    } else {
      // Its rectangle holds the point: only its shape may leave it out.
      if (C->Shape && !C->Shape->Contains(Local.X - C->Rect.Left, Local.Y - C->Rect.Top))
          [[unlikely]]
        continue;
      Origin = {ClientOrigin.X + C->Rect.Left + C->Client.Left,
                ClientOrigin.Y + C->Rect.Top + C->Client.Top};
    }
    if (TWindow* Found = HitIn(C, Origin, P, AskHitTest, Code, SeeThrough)) return Found;
    Asked = true;
  }
  return nullptr;
}

// The deepest window under P in W's tree, asking WM_NCHITTEST; null when W
// and its children let the point through. ClientOrigin: W's client area on
// the screen. Out of line: one copy serves every level of the search.
[[gnu::noinline]] TWindow* HitIn(TWindow* W, TPoint ClientOrigin, TPoint P, bool AskHitTest,
                                 Integer& Code, bool& SeeThrough) {
  if (!W->Children.empty() && InClientArea(W, ClientOrigin, P))
    if (TWindow* Found = HitInChildren(W, ClientOrigin, P, AskHitTest, Code, SeeThrough))
      return Found;
  if (!AskHitTest) {
    Code = HTCLIENT;
    return W;
  }
  HWND Handle = W->Handle;
  Code = Integer(AskPointerQuestion(Handle, WM_NCHITTEST, 0, MAKELPARAM(P.X, P.Y)));
  if (!FindWindowRecord(Handle) || Code == HTTRANSPARENT) [[unlikely]] {
    SeeThrough = true;
    return nullptr;
  }
  return W;
}

// The deepest window under P in top-level window T's tree (null when T is
// not there or lets the point through).
TWindow* HitInTopLevel(TWindow* T, TPoint P, bool AskHitTest, Integer& Code, bool& SeeThrough) {
  if (!T->Visible() || (T->Style & WS_MINIMIZE) || !ContainsScreenPoint(T, P)) return nullptr;
  return HitIn(T, ClientScreenOrigin(T), P, AskHitTest, Code, SeeThrough);
}

HWND SearchScreen(TPoint Point, Integer& Code, bool AskHitTest, bool& SeeThrough) {
  const auto& Shown = DesktopRecord()->Children;
  TWindow* Found = nullptr;
  if (Shown.size() == 1) {
    // A lone top-level window needs no list: nothing is left to search after it.
    Found = HitInTopLevel(Shown.front(), Point, AskHitTest, Code, SeeThrough);
  } else {
    // Taken before any is asked (a hit test may change the tree); a few
    // top-level windows need no heap block for every move.
    const TWindowList Top(Shown.begin(), Shown.end());
    for (TWindow* T : Top)
      if ((Found = HitInTopLevel(T, Point, AskHitTest, Code, SeeThrough))) break;
  }
  if (Found) return Found->Handle;
  Code = HTNOWHERE;
  return nullptr;
}

void SendParentNotify(TWindow* W, UINT Event) {
  if (!(W->Style & WS_CHILD) || (W->ExStyle & WS_EX_NOPARENTNOTIFY)) return;
  const HWND Child = W->Handle;
  const LONG_PTR Id = W->Id;
  for (TWindow* P = W->Parent; P && !P->IsTopLevel() && P != DesktopRecord(); P = P->Parent) {
    SendMessage(P->Handle, TWMParentNotify::Make(Word(Event), Word(Id), Child));
    if (P->ExStyle & WS_EX_NOPARENTNOTIFY) return;
  }
  for (TWindow* P = W->Parent; P; P = P->Parent)
    if (P->IsTopLevel()) {
      SendMessage(P->Handle, TWMParentNotify::Make(Word(Event), Word(Id), Child));
      break;
    }
}

void SendDestroyDown(HWND Handle) {
  TWindow* W = FindWindowRecord(Handle);
  if (!W) return;
  W->Destroying = true;
  SendMessage(Handle, WM_DESTROY, 0, 0);
  W = FindWindowRecord(Handle);
  if (!W) return;
  std::vector<HWND> Children;
  for (TWindow* C : W->Children)
    Children.push_back(C->Handle);
  for (HWND C : Children)
    SendDestroyDown(C);
}

void FreeUp(HWND Handle) {
  auto Held = HoldWindow(Handle);
  if (!Held) return;
  std::vector<HWND> Children;
  for (TWindow* C : Held->Children)
    Children.push_back(C->Handle);
  for (HWND C : Children)
    FreeUp(C);
  KillTimersOf(Handle);
  const bool TopLevel = Held->IsTopLevel();
  SendMessage(Handle, WM_NCDESTROY, 0, 0);
  // Children made by handlers while the tree went down go with it.
  while (!Held->Children.empty()) {
    const HWND Late = Held->Children.front()->Handle;
    FreeUp(Late);
    if (!Held->Children.empty() && Held->Children.front()->Handle == Late) {
      Held->Children.erase(Held->Children.begin());
      LayoutChanged(Held.get(), true);
    }
  }
  Unlink(Held.get());
  ReleaseBacking(Held.get());
  Held->Destroyed = true;
  RemoveWindow(Handle);
  if (TopLevel) WindowBackEnd().TopLevelDestroyed(Handle);
}

TRect DefaultTopLevelRect(Integer X, Integer Y, Integer Width, Integer Height) {
  static Integer Cascade = 0;
  if (X == CW_USEDEFAULT) {
    X = 26 * (Cascade % 8) + 26;
    Y = X;
    ++Cascade;
  }
  if (Width == CW_USEDEFAULT) {
    Width = 640;
    Height = 480;
  }
  X = ClampCoordinate(X);
  Y = ClampCoordinate(Y);
  return {X, Y, X + ClampSize(Width), Y + ClampSize(Height)};
}

void ApplyWindowPos(TWindow* W, WINDOWPOS& Pos) {
  const HWND Handle = W->Handle;
  UINT Flags = Pos.flags;
  const bool TopLevel = W->IsTopLevel();
  const TRect OldRect = W->Rect;
  const TRect OldClient = W->Client;
  Pos.x = ClampCoordinate(Pos.x);
  Pos.y = ClampCoordinate(Pos.y);
  Pos.cx = ClampSize(Pos.cx);
  Pos.cy = ClampSize(Pos.cy);
  const TRect NewRect{Pos.x, Pos.y, Pos.x + Pos.cx, Pos.y + Pos.cy};
  const bool Moved = NewRect.TopLeft() != OldRect.TopLeft();
  const bool Sized = NewRect.Width() != OldRect.Width() || NewRect.Height() != OldRect.Height();
  const bool Show = (Flags & SWP_SHOWWINDOW) && !W->Visible();
  const bool Hide = (Flags & SWP_HIDEWINDOW) && W->Visible();
  const bool ZChange =
      !(Flags & SWP_NOZORDER) && W->Parent && Restack(W, Pos.hwndInsertAfter, Flags);
  const bool Redraw = !(Flags & SWP_NOREDRAW);
  if (!TopLevel && IsShowing(W) && (Moved || Sized || Hide || ZChange) && Redraw)
    InvalidateParentArea(W);
  W->Rect = NewRect;
  LayoutChanged(W);
  if (Sized || (Flags & SWP_FRAMECHANGED)) {
    CalcClient(W, &Pos, OldRect);
    if (!FindWindowRecord(Handle)) return;
  }
  if (Show) W->Style |= WS_VISIBLE;
  if (Hide) W->Style &= ~WS_VISIBLE;
  LayoutChanged(W);
  if (W->Client.Width() != OldClient.Width() || W->Client.Height() != OldClient.Height())
    Pos.flags &= ~0x0800u;
  else
    Pos.flags |= 0x0800u; // no client size change
  if (Moved || W->Client.TopLeft() != OldClient.TopLeft())
    Pos.flags &= ~0x1000u;
  else
    Pos.flags |= 0x1000u; // no client move
  if (TopLevel) {
    if (Sized || !W->Backing) EnsureBacking(W);
    // A change of order may uncover any window; a move or a resize only
    // what the window covered and covers.
    if (ZChange) {
      MarkScreenStale();
    } else if (Moved || Sized || Show || Hide || (Flags & SWP_FRAMECHANGED)) {
      const TRect NewRect = W->Rect;
      W->Rect = OldRect;
      MarkWindowStale(W);
      W->Rect = NewRect;
      MarkWindowStale(W);
    }
  }
  if (IsShowing(W) && Redraw) {
    if (Show || (!TopLevel && (Moved || Sized || ZChange))) {
      InvalidateWholeWindow(W, true);
    } else if (Sized || (Flags & SWP_FRAMECHANGED)) {
      MarkFrameDirty(W);
      const UINT ClassStyle = W->Class->Style;
      const bool Whole = ((ClassStyle & CS_HREDRAW) && W->Client.Width() != OldClient.Width()) ||
                         ((ClassStyle & CS_VREDRAW) && W->Client.Height() != OldClient.Height()) ||
                         W->Client.TopLeft() != OldClient.TopLeft();
      TRegionData Area = TRegionData::FromRect({0, 0, W->Client.Width(), W->Client.Height()});
      if (!Whole)
        Area = TRegionData::Combine(
            Area, TRegionData::FromRect({0, 0, OldClient.Width(), OldClient.Height()}), RGN_DIFF);
      InvalidateWindowArea(W, Area, true, TChildPaint::All);
    }
  }
  if (TopLevel) WindowBackEnd().TopLevelChanged(Handle);
  const bool Activatable = TopLevel && W->Visible() && !(W->Style & WS_CHILD) &&
                           !(W->ExStyle & WS_EX_NOACTIVATE) && W->Parent == DesktopRecord();
  if (Activatable && !(Flags & SWP_NOACTIVATE) && WindowState().Active != Handle)
    ActivateTopLevel(Handle, WA_ACTIVE);
  if (Hide) WindowGoingAway(W);
  if (!FindWindowRecord(Handle)) return;
  SendMessage(Handle, TWMWindowPosMsg::Make(WM_WINDOWPOSCHANGED, &Pos));
}

} // namespace

bool TWindow::IsTopLevel() const {
  return Parent && (Parent == DesktopRecord() || Parent == MessageRootRecord());
}

[[gnu::hot]] TWindow* FindWindowRecord(HWND Window) {
  // Only the slot is read: a window is marked destroyed as its slot is
  // emptied, so a caller asking only whether a window lives never touches
  // the record (a cache miss of its own).
  const auto Value = reinterpret_cast<std::uintptr_t>(Window);
  const std::size_t Index = Value & WindowIndexMask;
  // Before the state starts no window exists: nothing to start here.
  if (Index == 0 || !StartedWindowState) return nullptr;
  const auto& Slots = StartedWindowState->Slots;
  const auto* Slot = Slots.data() + (Index - 1);
  if (Slot >= std::to_address(Slots.end()) || Slot->Generation != (Value >> WindowIndexBits))
    return nullptr;
  return Slot->Window.get();
}

std::shared_ptr<TWindow> HoldWindow(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return nullptr;
  const std::size_t Index = (reinterpret_cast<std::uintptr_t>(Window) & WindowIndexMask) - 1;
  return WindowState().Slots[Index].Window;
}

TWindow* TopLevelOf(TWindow* W) {
  while (W && !W->IsTopLevel())
    W = W->Parent;
  return W;
}

TPoint WindowScreenOrigin(const TWindow* W) {
  // One walk up: each parent adds its place and its client area's offset.
  TPoint P = W->Rect.TopLeft();
  for (const TWindow* A = W->Parent; A; A = A->Parent) {
    P.X += A->Rect.Left + A->Client.Left;
    P.Y += A->Rect.Top + A->Client.Top;
  }
  return P;
}

TPoint ClientScreenOrigin(const TWindow* W) {
  const TPoint P = WindowScreenOrigin(W);
  return {P.X + W->Client.Left, P.Y + W->Client.Top};
}

TRect RectInTopLevel(const TWindow* W, bool ClientOnly) {
  // One walk up to the top-level window (or, without one, up to the screen).
  Integer X = ClientOnly ? W->Client.Left : 0, Y = ClientOnly ? W->Client.Top : 0;
  for (const TWindow* A = W; A && !A->IsTopLevel(); A = A->Parent) {
    X += A->Rect.Left;
    Y += A->Rect.Top;
    if (A->Parent) {
      X += A->Parent->Client.Left;
      Y += A->Parent->Client.Top;
    }
  }
  return ClientOnly ? TRect{X, Y, X + W->Client.Width(), Y + W->Client.Height()}
                    : TRect{X, Y, X + W->Rect.Width(), Y + W->Rect.Height()};
}

[[gnu::hot]] bool IsShowing(const TWindow* W) {
  if (!W) return false;
  const TWindowState& S = StartedState(); // a record is at hand
  const TWindow* Desktop = S.Desktop.get();
  const TWindow* Root = S.MessageRoot.get();
  for (const TWindow* P = W; P; P = P->Parent) {
    if (P == Root) return false;
    if (P == Desktop) return true;
    if (!P->Visible() || !P->Redraw || P->Destroyed) return false;
    const bool TopLevel = P->Parent == Desktop || P->Parent == Root;
    if (TopLevel && (P->Style & WS_MINIMIZE)) return false;
  }
  return false;
}

// ---- Classes ----

ATOM RegisterClassEx(const WNDCLASSEX* Class) {
  if (!Class || !Class->lpszClassName || IS_INTRESOURCE(Class->lpszClassName)) return 0;
  TWindowState& S = WindowState();
  const String Key = ClassKey(Class->lpszClassName);
  if (S.Classes.count(Key) || Class->cbClsExtra < 0 || Class->cbWndExtra < 0 ||
      Class->cbClsExtra > 40000 || Class->cbWndExtra > 40000)
    return 0;
  auto Record = std::make_shared<TWindowClassRecord>();
  Record->Name = Class->lpszClassName;
  Record->Atom = S.NextAtom++;
  Record->Style = Class->style;
  Record->Proc = Class->lpfnWndProc ? Class->lpfnWndProc : DefWindowProc;
  Record->Instance = Class->hInstance;
  Record->Icon = Class->hIcon;
  Record->SmallIcon = Class->hIconSm;
  Record->Cursor = Class->hCursor;
  Record->Background = Class->hbrBackground;
  if (Class->lpszMenuName && !IS_INTRESOURCE(Class->lpszMenuName))
    Record->MenuName = Class->lpszMenuName;
  Record->Extra.assign(std::size_t(Class->cbClsExtra), 0);
  Record->WindowExtra = Class->cbWndExtra;
  S.Classes[Key] = Record;
  return Record->Atom;
}

ATOM RegisterClass(const WNDCLASS* Class) {
  if (!Class) return 0;
  WNDCLASSEX Ex;
  Ex.style = Class->style;
  Ex.lpfnWndProc = Class->lpfnWndProc;
  Ex.cbClsExtra = Class->cbClsExtra;
  Ex.cbWndExtra = Class->cbWndExtra;
  Ex.hInstance = Class->hInstance;
  Ex.hIcon = Class->hIcon;
  Ex.hCursor = Class->hCursor;
  Ex.hbrBackground = Class->hbrBackground;
  Ex.lpszMenuName = Class->lpszMenuName;
  Ex.lpszClassName = Class->lpszClassName;
  return RegisterClassEx(&Ex);
}

BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE) {
  auto Record = FindClass(ClassName);
  if (!Record) return 0;
  // Refused while windows of the class exist, as the platform's.
  for (auto& Slot : WindowState().Slots)
    if (Slot.Window && !Slot.Window->Destroyed && Slot.Window->Class == Record) return 0;
  WindowState().Classes.erase(ClassKey(Record->Name.c_str()));
  return 1;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR ClassName, WNDCLASSEX* Class) {
  auto Record = FindClass(ClassName);
  if (!Record || !Class) return 0;
  Class->style = Record->Style;
  Class->lpfnWndProc = Record->Proc;
  Class->cbClsExtra = Integer(Record->Extra.size());
  Class->cbWndExtra = Record->WindowExtra;
  Class->hInstance = Record->Instance;
  Class->hIcon = Record->Icon;
  Class->hCursor = Record->Cursor;
  Class->hbrBackground = Record->Background;
  Class->lpszMenuName = nullptr;
  Class->lpszClassName = Record->Name.c_str();
  Class->hIconSm = Record->SmallIcon;
  return Record->Atom;
}

BOOL GetClassInfo(HINSTANCE Instance, LPCSTR ClassName, WNDCLASS* Class) {
  WNDCLASSEX Ex;
  if (!Class || !GetClassInfoEx(Instance, ClassName, &Ex)) return 0;
  Class->style = Ex.style;
  Class->lpfnWndProc = Ex.lpfnWndProc;
  Class->cbClsExtra = Ex.cbClsExtra;
  Class->cbWndExtra = Ex.cbWndExtra;
  Class->hInstance = Ex.hInstance;
  Class->hIcon = Ex.hIcon;
  Class->hCursor = Ex.hCursor;
  Class->hbrBackground = Ex.hbrBackground;
  Class->lpszMenuName = nullptr;
  Class->lpszClassName = Ex.lpszClassName;
  return 1;
}

Integer GetClassName(HWND Window, char* Buffer, Integer MaxCount) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !Buffer || MaxCount <= 0) return 0;
  const Integer N = std::min(Integer(W->Class->Name.size()), MaxCount - 1);
  std::memcpy(Buffer, W->Class->Name.data(), std::size_t(N));
  Buffer[N] = 0;
  return N;
}

ULONG_PTR GetClassLongPtr(HWND Window, Integer Index) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  TWindowClassRecord& C = *W->Class;
  switch (Index) {
  case GCL_STYLE:
    return C.Style;
  case GCLP_WNDPROC:
    return reinterpret_cast<ULONG_PTR>(C.Proc);
  case GCLP_HCURSOR:
    return reinterpret_cast<ULONG_PTR>(C.Cursor);
  case GCLP_HICON:
    return reinterpret_cast<ULONG_PTR>(C.Icon);
  case GCLP_HICONSM:
    return reinterpret_cast<ULONG_PTR>(C.SmallIcon);
  case GCLP_HBRBACKGROUND:
    return reinterpret_cast<ULONG_PTR>(C.Background);
  case GCLP_HMODULE:
    return reinterpret_cast<ULONG_PTR>(C.Instance);
  case GCL_CBWNDEXTRA:
    return ULONG_PTR(C.WindowExtra);
  case GCL_CBCLSEXTRA:
    return C.Extra.size();
  case GCW_ATOM:
    return C.Atom;
  default:
    if (Index >= 0 && std::size_t(Index) + sizeof(LONG_PTR) <= C.Extra.size()) {
      LONG_PTR V;
      std::memcpy(&V, C.Extra.data() + Index, sizeof V);
      return ULONG_PTR(V);
    }
    return 0;
  }
}

ULONG_PTR SetClassLongPtr(HWND Window, Integer Index, LONG_PTR Value) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  const ULONG_PTR Old = GetClassLongPtr(Window, Index);
  TWindowClassRecord& C = *W->Class;
  switch (Index) {
  case GCL_STYLE:
    C.Style = UINT(Value);
    break;
  case GCLP_WNDPROC:
    C.Proc = reinterpret_cast<WNDPROC>(Value);
    break;
  case GCLP_HCURSOR:
    C.Cursor = reinterpret_cast<HCURSOR>(Value);
    break;
  case GCLP_HICON:
    C.Icon = reinterpret_cast<HICON>(Value);
    break;
  case GCLP_HICONSM:
    C.SmallIcon = reinterpret_cast<HICON>(Value);
    break;
  case GCLP_HBRBACKGROUND:
    C.Background = reinterpret_cast<HBRUSH>(Value);
    break;
  default:
    if (Index >= 0 && std::size_t(Index) + sizeof(LONG_PTR) <= C.Extra.size()) {
      std::memcpy(C.Extra.data() + Index, &Value, sizeof Value);
      break;
    }
    return 0;
  }
  return Old;
}

// ---- Creation and destruction ----

HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X,
                    Integer Y, Integer Width, Integer Height, HWND Parent, HMENU Menu,
                    HINSTANCE Instance, void* Param) {
  auto Class = FindClass(ClassName);
  if (!Class) return nullptr;
  TWindow* ParentRecord = DesktopRecord();
  HWND Owner = nullptr;
  if (Parent == HWND_MESSAGE) {
    ParentRecord = MessageRootRecord();
    Style &= ~WS_VISIBLE;
  } else if (Style & WS_CHILD) {
    ParentRecord = FindWindowRecord(Parent);
    if (!ParentRecord || ParentRecord == MessageRootRecord()) return nullptr;
  } else if (Parent) {
    TWindow* OwnerRecord = FindWindowRecord(Parent);
    if (!OwnerRecord) return nullptr;
    OwnerRecord = TopLevelOf(OwnerRecord);
    Owner = OwnerRecord ? OwnerRecord->Handle : nullptr;
  }
  auto W = std::make_shared<TWindow>();
  W->Class = Class;
  W->Proc = Class->Proc;
  W->Style = Style & ~WS_VISIBLE;
  W->ExStyle = ExStyle;
  W->Owner = Owner;
  W->Instance = Instance;
  W->Extra.assign(std::size_t(Class->WindowExtra), 0);
  W->Creating = true;
  if (Style & WS_CHILD) {
    W->Id = reinterpret_cast<LONG_PTR>(Menu);
    W->Rect = {X == CW_USEDEFAULT ? 0 : ClampCoordinate(X),
               Y == CW_USEDEFAULT ? 0 : ClampCoordinate(Y), 0, 0};
    W->Rect.Right = W->Rect.Left + (Width == CW_USEDEFAULT ? 0 : ClampSize(Width));
    W->Rect.Bottom = W->Rect.Top + (Height == CW_USEDEFAULT ? 0 : ClampSize(Height));
  } else {
    W->Style |= WS_CLIPSIBLINGS;
    if (!(Style & WS_POPUP)) W->Style |= WS_CAPTION;
    W->Rect = DefaultTopLevelRect(X, Y, Width, Height);
  }
  const HWND Handle = InsertWindow(W);
  if (!Handle) return nullptr;
  LinkAt(W.get(), ParentRecord,
         ParentRecord == DesktopRecord() || ParentRecord == MessageRootRecord() ? HWND_TOP
                                                                                : HWND_BOTTOM);
  W->Client = {0, 0, W->Rect.Width(), W->Rect.Height()};

  CREATESTRUCT Create;
  Create.lpCreateParams = Param;
  Create.hInstance = Instance;
  Create.hMenu = Menu;
  Create.hwndParent = Parent == HWND_MESSAGE ? nullptr : Parent;
  Create.x = W->Rect.Left;
  Create.y = W->Rect.Top;
  Create.cx = W->Rect.Width();
  Create.cy = W->Rect.Height();
  Create.style = LONG(Style);
  Create.lpszName = WindowName;
  Create.lpszClass = ClassName;
  Create.dwExStyle = ExStyle;

  if (W->IsTopLevel() && ParentRecord == DesktopRecord()) {
    MINMAXINFO Info;
    Info.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    Info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    Info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessage(Handle, TWMGetMinMaxInfo::Make(&Info));
    if (!FindWindowRecord(Handle)) return nullptr;
    EnsureBacking(W.get());
  }
  if (!SendMessage(Handle, TWMCreate::Make(WM_NCCREATE, &Create))) {
    if (FindWindowRecord(Handle)) FreeUp(Handle);
    return nullptr;
  }
  if (!FindWindowRecord(Handle)) return nullptr;
  CalcClient(W.get(), nullptr, W->Rect);
  if (!FindWindowRecord(Handle)) return nullptr;
  if (SendMessage(Handle, TWMCreate::Make(WM_CREATE, &Create)) == -1) {
    DestroyWindow(Handle);
    return nullptr;
  }
  if (!FindWindowRecord(Handle) || W->Destroying) return nullptr;
  W->Creating = false;
  SendMessage(Handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(W->Client.Width(), W->Client.Height()));
  SendMessage(Handle, WM_MOVE, 0,
              MAKELPARAM(W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top));
  if (!FindWindowRecord(Handle)) return nullptr;
  SendParentNotify(W.get(), WM_CREATE);
  if (!FindWindowRecord(Handle)) return nullptr;
  if (Style & WS_VISIBLE) ShowWindow(Handle, (Style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return FindWindowRecord(Handle) ? Handle : nullptr;
}

HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, Integer X, Integer Y,
                  Integer Width, Integer Height, HWND Parent, HMENU Menu, HINSTANCE Instance,
                  void* Param) {
  return CreateWindowEx(0, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Menu,
                        Instance, Param);
}

BOOL DestroyWindow(HWND Window) {
  auto Held = HoldWindow(Window);
  if (!Held || Held->Destroying || Held.get() == DesktopRecord()) return 0;
  Held->Destroying = true;
  std::vector<HWND> Owned;
  for (TWindow* T : DesktopRecord()->Children)
    if (T->Owner == Window) Owned.push_back(T->Handle);
  for (HWND O : Owned)
    DestroyWindow(O);
  if (Held->Visible())
    SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!FindWindowRecord(Window)) return 1;
  WindowGoingAway(Held.get());
  SendParentNotify(Held.get(), WM_DESTROY);
  SendDestroyDown(Window);
  FreeUp(Window);
  return 1;
}

// ---- Queries ----

BOOL IsWindow(HWND Window) {
  return FindWindowRecord(Window) ? 1 : 0;
}

BOOL IsChild(HWND Parent, HWND Window) {
  TWindow* P = FindWindowRecord(Parent);
  TWindow* W = FindWindowRecord(Window);
  if (!P || !W) return 0;
  while (W && (W->Style & WS_CHILD) && W->Parent) {
    W = W->Parent;
    if (W == P) return 1;
  }
  return 0;
}

BOOL IsWindowVisible(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  for (; W && W != DesktopRecord(); W = W->Parent)
    if (!W->Visible()) return 0;
  return W ? 1 : 0;
}

BOOL IsWindowEnabled(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  return W && W->Enabled() ? 1 : 0;
}

BOOL IsIconic(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  return W && (W->Style & WS_MINIMIZE) ? 1 : 0;
}

BOOL IsZoomed(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  return W && (W->Style & WS_MAXIMIZE) ? 1 : 0;
}

BOOL EnableWindow(HWND Window, BOOL Enable) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  const BOOL WasDisabled = W->Enabled() ? 0 : 1;
  if (bool(Enable) == !WasDisabled) return WasDisabled;
  ++WindowState().EnablingClock; // hit tests pass over disabled windows
  if (!Enable) {
    W->Style |= WS_DISABLED;
    CancelModesFor(W);
    if (!FindWindowRecord(Window)) return WasDisabled;
    TWindowState& S = WindowState();
    for (TWindow* F = FindWindowRecord(S.Focus); F; F = F->Parent)
      if (F == W) {
        SetFocus(nullptr);
        break;
      }
  } else {
    W->Style &= ~WS_DISABLED;
  }
  SendMessage(Window, WM_ENABLE, Enable ? 1 : 0, 0);
  return WasDisabled;
}

HWND GetParent(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return nullptr;
  if (W->Style & WS_CHILD)
    return W->Parent && W->Parent != DesktopRecord() && W->Parent != MessageRootRecord()
               ? W->Parent->Handle
               : nullptr;
  return W->Owner;
}

HWND SetParent(HWND Window, HWND NewParent) {
  auto Held = HoldWindow(Window);
  if (!Held || Held.get() == DesktopRecord()) return nullptr;
  TWindow* Target = NewParent ? FindWindowRecord(NewParent) : DesktopRecord();
  if (NewParent == HWND_MESSAGE) Target = MessageRootRecord();
  if (!Target) return nullptr;
  for (TWindow* P = Target; P; P = P->Parent)
    if (P == Held.get()) return nullptr; // no cycles
  TWindow* Old = Held->Parent;
  const HWND OldHandle = Old ? Old->Handle : nullptr;
  if (Old == Target) return OldHandle;
  const bool WasTopLevel = Held->IsTopLevel();
  if (IsShowing(Held.get()) && !WasTopLevel) InvalidateParentArea(Held.get());
  if (WasTopLevel) MarkScreenStale();
  Unlink(Held.get());
  LinkAt(Held.get(), Target, HWND_TOP);
  if (Held->IsTopLevel()) {
    EnsureBacking(Held.get());
    MarkScreenStale();
    WindowBackEnd().TopLevelChanged(Window);
  } else if (WasTopLevel) {
    ReleaseBacking(Held.get());
    WindowBackEnd().TopLevelDestroyed(Window);
  }
  if (IsShowing(Held.get())) InvalidateWholeWindow(Held.get(), true);
  return OldHandle;
}

HWND GetAncestor(HWND Window, UINT Flags) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || W == DesktopRecord()) return nullptr;
  switch (Flags) {
  case GA_PARENT:
    return W->Parent ? W->Parent->Handle : nullptr;
  case GA_ROOT:
    return TopLevelOf(W) ? TopLevelOf(W)->Handle : nullptr;
  case GA_ROOTOWNER: {
    TWindow* R = TopLevelOf(W);
    while (R && R->Owner) {
      TWindow* O = FindWindowRecord(R->Owner);
      if (!O) break;
      R = O;
    }
    return R ? R->Handle : nullptr;
  }
  default:
    return nullptr;
  }
}

HWND GetWindow(HWND Window, UINT Command) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return nullptr;
  if (Command == GW_CHILD) return W->Children.empty() ? nullptr : W->Children.front()->Handle;
  if (Command == GW_OWNER) return W->Owner;
  if (Command == GW_ENABLEDPOPUP) return nullptr;
  if (!W->Parent) return nullptr;
  const auto& List = W->Parent->Children;
  const auto It = std::find(List.begin(), List.end(), W);
  switch (Command) {
  case GW_HWNDFIRST:
    return List.front()->Handle;
  case GW_HWNDLAST:
    return List.back()->Handle;
  case GW_HWNDNEXT:
    return It + 1 < List.end() ? (*(It + 1))->Handle : nullptr;
  case GW_HWNDPREV:
    return It != List.begin() ? (*(It - 1))->Handle : nullptr;
  default:
    return nullptr;
  }
}

HWND GetTopWindow(HWND Window) {
  TWindow* W = Window ? FindWindowRecord(Window) : DesktopRecord();
  return W && !W->Children.empty() ? W->Children.front()->Handle : nullptr;
}

HWND GetDesktopWindow() {
  return DesktopRecord()->Handle;
}

namespace {
bool EnumTree(TWindow* W, WNDENUMPROC Proc, LPARAM Param) {
  std::vector<HWND> Children;
  for (TWindow* C : W->Children)
    Children.push_back(C->Handle);
  for (HWND C : Children) {
    if (!FindWindowRecord(C)) continue;
    if (!Proc(C, Param)) return false;
    if (TWindow* R = FindWindowRecord(C))
      if (!EnumTree(R, Proc, Param)) return false;
  }
  return true;
}
} // namespace

BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Proc, LPARAM Param) {
  TWindow* W = Parent ? FindWindowRecord(Parent) : DesktopRecord();
  if (!W || !Proc) return 0;
  EnumTree(W, Proc, Param);
  return 1;
}

BOOL EnumWindows(WNDENUMPROC Proc, LPARAM Param) {
  if (!Proc) return 0;
  return EnumWindows([&](HWND Window) { return Proc(Window, Param) != 0; });
}

BOOL EnumWindows(const std::function<bool(HWND)>& Each) {
  std::vector<HWND> Top;
  for (TWindow* C : DesktopRecord()->Children)
    Top.push_back(C->Handle);
  for (HWND H : Top)
    if (FindWindowRecord(H) && !Each(H)) break;
  return 1;
}

HWND FindWindow(LPCSTR ClassName, LPCSTR WindowName) {
  auto Class = ClassName ? FindClass(ClassName) : nullptr;
  if (ClassName && !Class) return nullptr;
  for (TWindow* T : DesktopRecord()->Children) {
    if (Class && T->Class != Class) continue;
    if (WindowName && T->Text != WindowName) continue;
    return T->Handle;
  }
  return nullptr;
}

// ---- Longs and text ----

LONG_PTR GetWindowLongPtr(HWND Window, Integer Index) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  switch (Index) {
  case GWLP_WNDPROC:
    return reinterpret_cast<LONG_PTR>(W->Proc);
  case GWLP_HINSTANCE:
    return reinterpret_cast<LONG_PTR>(W->Instance);
  case GWLP_HWNDPARENT:
    return reinterpret_cast<LONG_PTR>(GetParent(Window));
  case GWLP_ID:
    return W->Id;
  case GWL_STYLE:
    return LONG_PTR(W->Style);
  case GWL_EXSTYLE:
    return LONG_PTR(W->ExStyle);
  case GWLP_USERDATA:
    return W->UserData;
  default:
    if (Index >= 0 && std::size_t(Index) + sizeof(LONG_PTR) <= W->Extra.size()) {
      LONG_PTR V;
      std::memcpy(&V, W->Extra.data() + Index, sizeof V);
      return V;
    }
    return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND Window, Integer Index, LONG_PTR Value) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  const LONG_PTR Old = GetWindowLongPtr(Window, Index);
  switch (Index) {
  case GWLP_WNDPROC:
    if (!Value) return 0;
    W->Proc = reinterpret_cast<WNDPROC>(Value);
    break;
  case GWLP_HINSTANCE:
    W->Instance = reinterpret_cast<HINSTANCE>(Value);
    break;
  case GWLP_HWNDPARENT:
    if (W->Style & WS_CHILD) return 0;
    W->Owner = Value ? reinterpret_cast<HWND>(Value) : nullptr;
    break;
  case GWLP_ID:
    W->Id = Value;
    break;
  case GWL_STYLE:
  case GWL_EXSTYLE: {
    STYLESTRUCT Change{DWORD(Old), DWORD(Value)};
    SendMessage(Window, TWMStyleChange::Make(WM_STYLECHANGING, Index, &Change));
    W = FindWindowRecord(Window);
    if (!W) return 0;
    if (Index == GWL_STYLE) {
      const bool WasVisible = W->Visible();
      W->Style = Change.styleNew;
      if (WasVisible != W->Visible()) MarkWindowStale(W);
    } else {
      W->ExStyle = Change.styleNew;
      if (W->IsTopLevel()) MarkWindowStale(W);
    }
    LayoutChanged(W);
    SendMessage(Window, TWMStyleChange::Make(WM_STYLECHANGED, Index, &Change));
    break;
  }
  case GWLP_USERDATA:
    W->UserData = Value;
    break;
  default:
    if (Index >= 0 && std::size_t(Index) + sizeof(LONG_PTR) <= W->Extra.size()) {
      std::memcpy(W->Extra.data() + Index, &Value, sizeof Value);
      break;
    }
    return 0;
  }
  return Old;
}

LONG GetWindowLong(HWND Window, Integer Index) {
  return LONG(GetWindowLongPtr(Window, Index));
}

LONG SetWindowLong(HWND Window, Integer Index, LONG Value) {
  if (Index == GWL_STYLE || Index == GWL_EXSTYLE)
    return LONG(SetWindowLongPtr(Window, Index, LONG_PTR(DWORD(Value))));
  return LONG(SetWindowLongPtr(Window, Index, Value));
}

Integer GetWindowText(HWND Window, char* Buffer, Integer MaxCount) {
  if (!Buffer || MaxCount <= 0 || !FindWindowRecord(Window)) return 0;
  return Integer(SendMessage(Window, TWMGetText::Make(Buffer, std::size_t(MaxCount))));
}

Integer GetWindowTextLength(HWND Window) {
  if (!FindWindowRecord(Window)) return 0;
  return Integer(SendMessage(Window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND Window, LPCSTR Text) {
  if (!FindWindowRecord(Window)) return 0;
  return BOOL(SendMessage(Window, TWMSetText::Make(Text)));
}

// ---- Position and visibility ----

BOOL GetWindowRect(HWND Window, RECT* Rect) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !Rect) return 0;
  const TPoint O = WindowScreenOrigin(W);
  *Rect = {O.X, O.Y, O.X + W->Rect.Width(), O.Y + W->Rect.Height()};
  return 1;
}

BOOL GetClientRect(HWND Window, RECT* Rect) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !Rect) return 0;
  *Rect = {0, 0, W->Client.Width(), W->Client.Height()};
  return 1;
}

BOOL SetWindowPos(HWND Window, HWND InsertAfter, Integer X, Integer Y, Integer Width,
                  Integer Height, UINT Flags) {
  auto Held = HoldWindow(Window);
  if (!Held || Held.get() == DesktopRecord()) return 0;
  if (InsertAfter && InsertAfter != HWND_BOTTOM && InsertAfter != HWND_TOPMOST &&
      InsertAfter != HWND_NOTOPMOST) {
    TWindow* After = FindWindowRecord(InsertAfter);
    if (!After || After->Parent != Held->Parent) Flags |= SWP_NOZORDER;
    if (After == Held.get()) Flags |= SWP_NOZORDER;
  }
  WINDOWPOS Pos{Window, InsertAfter, X, Y, Width, Height, Flags};
  if (Flags & SWP_NOMOVE) Pos.x = Held->Rect.Left, Pos.y = Held->Rect.Top;
  if (Flags & SWP_NOSIZE) Pos.cx = Held->Rect.Width(), Pos.cy = Held->Rect.Height();
  if (!(Flags & SWP_NOSENDCHANGING)) {
    SendMessage(Window, TWMWindowPosMsg::Make(WM_WINDOWPOSCHANGING, &Pos));
    if (!FindWindowRecord(Window)) return 0;
  }
  ApplyWindowPos(Held.get(), Pos);
  return 1;
}

BOOL MoveWindow(HWND Window, Integer X, Integer Y, Integer Width, Integer Height, BOOL Repaint) {
  return SetWindowPos(Window, nullptr, X, Y, Width, Height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND Window) {
  return SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND Window, Integer Command) {
  auto Held = HoldWindow(Window);
  if (!Held || Held.get() == DesktopRecord()) return 0;
  TWindow* W = Held.get();
  const BOOL Was = W->Visible() ? 1 : 0;
  const WORD PreviousState = W->ShowState;
  const TRect PreviousClient = W->Client;
  const bool Child = !W->IsTopLevel();
  UINT Flags = SWP_NOSIZE | SWP_NOMOVE;
  TRect Target = W->Rect;
  switch (Command) {
  case SW_HIDE:
    if (!Was) return 0;
    SendMessage(Window, WM_SHOWWINDOW, 0, 0);
    if (!FindWindowRecord(Window)) return Was;
    SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return Was;
  case SW_SHOWNA:
  case SW_SHOWNOACTIVATE:
    Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    break;
  case SW_MAXIMIZE: {
    // The largest size the window takes bounds the maximised one.
    MINMAXINFO Limits;
    Limits.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    Limits.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    Limits.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    if (!Child) SendMessage(Window, TWMGetMinMaxInfo::Make(&Limits));
    if (!FindWindowRecord(Window)) return Was;
    if (!(W->Style & (WS_MAXIMIZE | WS_MINIMIZE))) W->RestoreRect = W->Rect;
    W->Style = (W->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    LayoutChanged(W);
    MONITORINFO Info;
    GetMonitorInfo(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &Info);
    // The frame goes off the work area; the caption stays on it.
    const Integer Frame = ClientFromWindowRect(W->Style, W->ExStyle, {0, 0, 100, 100}).Left;
    Target = {Info.rcWork.Left - Frame, Info.rcWork.Top - Frame, Info.rcWork.Right + Frame,
              Info.rcWork.Bottom + Frame};
    Target.Right = Target.Left + std::min(Target.Width(), Limits.ptMaxTrackSize.X);
    Target.Bottom = Target.Top + std::min(Target.Height(), Limits.ptMaxTrackSize.Y);
    Flags = SWP_FRAMECHANGED;
    W->ShowState = SIZE_MAXIMIZED;
    break;
  }
  case SW_MINIMIZE:
  case SW_SHOWMINIMIZED:
  case SW_SHOWMINNOACTIVE:
  case SW_FORCEMINIMIZE:
    if (!(W->Style & (WS_MAXIMIZE | WS_MINIMIZE))) W->RestoreRect = W->Rect;
    W->Style |= WS_MINIMIZE;
    LayoutChanged(W);
    W->ShowState = SIZE_MINIMIZED;
    Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    MarkScreenStale();
    if (WindowState().Active == Window) WindowGoingAway(W);
    break;
  case SW_RESTORE:
  case SW_SHOWNORMAL:
  case SW_SHOWDEFAULT:
    if (W->Style & (WS_MAXIMIZE | WS_MINIMIZE)) {
      W->Style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
      LayoutChanged(W);
      Target = W->RestoreRect;
      Flags = SWP_FRAMECHANGED;
      W->ShowState = SIZE_RESTORED;
      MarkScreenStale();
    }
    break;
  default:
    break;
  }
  if (Child) Flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  if (!Was) {
    SendMessage(Window, WM_SHOWWINDOW, 1, 0);
    if (!FindWindowRecord(Window)) return Was;
  }
  SetWindowPos(Window, HWND_TOP, Target.Left, Target.Top, Target.Width(), Target.Height(),
               Flags | SWP_SHOWWINDOW);
  // Minimising changes no size, so WM_SIZE tells it (and the way back) itself.
  if (FindWindowRecord(Window) && W->ShowState != PreviousState &&
      (W->ShowState == SIZE_MINIMIZED || PreviousState == SIZE_MINIMIZED) &&
      W->Client.Width() == PreviousClient.Width() && W->Client.Height() == PreviousClient.Height())
    SendMessage(Window, WM_SIZE, W->ShowState, MAKELPARAM(W->Client.Width(), W->Client.Height()));
  return Was;
}

BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL, DWORD ExStyle) {
  if (!Rect) return 0;
  const TRect Client = ClientFromWindowRect(Style, ExStyle, {0, 0, 1000, 1000});
  Rect->Left -= Client.Left;
  Rect->Top -= Client.Top;
  Rect->Right += 1000 - Client.Right;
  Rect->Bottom += 1000 - Client.Bottom;
  return 1;
}

// ---- Coordinates and hit testing ----

BOOL ClientToScreen(HWND Window, POINT* Point) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !Point) return 0;
  const TPoint O = ClientScreenOrigin(W);
  Point->X += O.X;
  Point->Y += O.Y;
  return 1;
}

BOOL ScreenToClient(HWND Window, POINT* Point) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !Point) return 0;
  const TPoint O = ClientScreenOrigin(W);
  Point->X -= O.X;
  Point->Y -= O.Y;
  return 1;
}

Integer MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count) {
  TWindow* F = From ? FindWindowRecord(From) : DesktopRecord();
  TWindow* T = To ? FindWindowRecord(To) : DesktopRecord();
  if (!F || !T) return 0;
  const TPoint FO = F == DesktopRecord() ? TPoint{} : ClientScreenOrigin(F);
  const TPoint TO = T == DesktopRecord() ? TPoint{} : ClientScreenOrigin(T);
  const Integer DX = FO.X - TO.X;
  const Integer DY = FO.Y - TO.Y;
  for (UINT I = 0; Points && I < Count; ++I) {
    Points[I].X += DX;
    Points[I].Y += DY;
  }
  return Integer(MAKELONG(WORD(DX), WORD(DY)));
}

// The window under a screen point as mouse input sees it (null: none);
// Code gets the hit-test answer.
HWND HitTestScreen(TPoint Point, Integer& Code, bool AskHitTest) {
  const TWindowState& S = WindowState();
  // Without a window that lets the point through, the deepest window is the
  // one that answers: the search without asking finds it too.
  if (const auto& Hit = S.PointerHit; Hit && Hit->Point == Point && Hit->Layout == S.LayoutClock &&
                                      Hit->Enabling == S.EnablingClock &&
                                      (AskHitTest || !Hit->SeeThrough)) {
    Code = AskHitTest ? Hit->Code : Hit->Window ? HTCLIENT : HTNOWHERE;
    return Hit->Window;
  }
  bool SeeThrough = false;
  return SearchScreen(Point, Code, AskHitTest, SeeThrough);
}

HWND HitTestPointer(TPoint Point, Integer& Code) {
  TWindowState& S = WindowState();
  const std::uint64_t Layout = S.LayoutClock, Enabling = S.EnablingClock;
  if (const auto& Hit = S.PointerHit;
      Hit && Hit->Point == Point && Hit->Layout == Layout && Hit->Enabling == Enabling) {
    Code = Hit->Code;
    return Hit->Window;
  }
  bool SeeThrough = false;
  const HWND Found = SearchScreen(Point, Code, true, SeeThrough);
  // Taken with the clocks as they were before the search: a hit test that
  // changed the windows leaves a hit that never matches.
  S.PointerHit = TWindowState::TPointerHit{Point, Found, Code, SeeThrough, Layout, Enabling};
  return Found;
}

HWND WindowFromPoint(POINT Point) {
  Integer Code;
  return HitTestScreen(Point, Code, true);
}

HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags) {
  TWindow* P = FindWindowRecord(Parent);
  if (!P) return nullptr;
  if (Point.X < 0 || Point.Y < 0 || Point.X >= P->Client.Width() || Point.Y >= P->Client.Height())
    return nullptr;
  const TPoint O = ClientScreenOrigin(P);
  const TPoint Screen{Point.X + O.X, Point.Y + O.Y};
  for (TWindow* C : P->Children) {
    if ((Flags & CWP_SKIPINVISIBLE) && !C->Visible()) continue;
    if ((Flags & CWP_SKIPDISABLED) && !C->Enabled()) continue;
    if ((Flags & CWP_SKIPTRANSPARENT) && (C->ExStyle & WS_EX_TRANSPARENT)) continue;
    if (ContainsScreenPoint(C, Screen)) return C->Handle;
  }
  return Parent;
}

HWND ChildWindowFromPoint(HWND Parent, POINT Point) {
  return ChildWindowFromPointEx(Parent, Point, CWP_ALL);
}

// ---- Regions and layered windows ----

Integer SetWindowRgn(HWND Window, HRGN Region, BOOL Redraw) {
  TWindow* W = FindWindowRecord(Window);
  if (!W) return 0;
  if (Region) {
    auto R = LookupRegion(Region);
    if (!R) return 0;
    if (Redraw && IsShowing(W) && !W->IsTopLevel()) InvalidateParentArea(W);
    W->Shape = R->Data;
    DeleteObject(Region);
  } else {
    if (Redraw && IsShowing(W) && !W->IsTopLevel()) InvalidateParentArea(W);
    W->Shape.reset();
  }
  W->Shaped = W->Shape.has_value();
  LayoutChanged(W);
  MarkScreenStale();
  if (Redraw && IsShowing(W)) InvalidateWholeWindow(W, true);
  return 1;
}

Integer GetWindowRgn(HWND Window, HRGN Region) {
  TWindow* W = FindWindowRecord(Window);
  auto R = LookupRegion(Region);
  if (!W || !R || !W->Shape) return ERROR;
  R->Data = *W->Shape;
  return R->Data.Type();
}

BOOL SetLayeredWindowAttributes(HWND Window, COLORREF Key, BYTE Alpha, DWORD Flags) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !(W->ExStyle & WS_EX_LAYERED)) return 0;
  W->LayeredKey = Key & 0xFFFFFF;
  W->LayeredAlpha = Alpha;
  W->LayeredFlags = Flags & (LWA_ALPHA | LWA_COLORKEY);
  MarkWindowStale(W);
  return 1;
}

BOOL GetLayeredWindowAttributes(HWND Window, COLORREF* Key, BYTE* Alpha, DWORD* Flags) {
  TWindow* W = FindWindowRecord(Window);
  if (!W || !(W->ExStyle & WS_EX_LAYERED)) return 0;
  if (Key) *Key = W->LayeredKey;
  if (Alpha) *Alpha = W->LayeredAlpha;
  if (Flags) *Flags = W->LayeredFlags;
  return 1;
}

// ---- Rectangles ----

BOOL SetRect(RECT* Rect, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (!Rect) return 0;
  *Rect = {Left, Top, Right, Bottom};
  return 1;
}

BOOL SetRectEmpty(RECT* Rect) {
  return SetRect(Rect, 0, 0, 0, 0);
}

BOOL IsRectEmpty(const RECT* Rect) {
  return !Rect || Rect->Right <= Rect->Left || Rect->Bottom <= Rect->Top ? 1 : 0;
}

BOOL PtInRect(const RECT* Rect, POINT Point) {
  return Rect && RectHolds(*Rect, Point) ? 1 : 0;
}

BOOL OffsetRect(RECT* Rect, Integer DX, Integer DY) {
  if (!Rect) return 0;
  *Rect = {Rect->Left + DX, Rect->Top + DY, Rect->Right + DX, Rect->Bottom + DY};
  return 1;
}

BOOL InflateRect(RECT* Rect, Integer DX, Integer DY) {
  if (!Rect) return 0;
  *Rect = {Rect->Left - DX, Rect->Top - DY, Rect->Right + DX, Rect->Bottom + DY};
  return 1;
}

BOOL IntersectRect(RECT* Dest, const RECT* A, const RECT* B) {
  if (!Dest || !A || !B) return 0;
  const RECT R{std::max(A->Left, B->Left), std::max(A->Top, B->Top), std::min(A->Right, B->Right),
               std::min(A->Bottom, B->Bottom)};
  if (IsRectEmpty(&R) || IsRectEmpty(A) || IsRectEmpty(B)) {
    *Dest = {};
    return 0;
  }
  *Dest = R;
  return 1;
}

BOOL UnionRect(RECT* Dest, const RECT* A, const RECT* B) {
  if (!Dest || !A || !B) return 0;
  if (IsRectEmpty(A)) {
    *Dest = IsRectEmpty(B) ? RECT{} : *B;
  } else if (IsRectEmpty(B)) {
    *Dest = *A;
  } else {
    *Dest = {std::min(A->Left, B->Left), std::min(A->Top, B->Top), std::max(A->Right, B->Right),
             std::max(A->Bottom, B->Bottom)};
  }
  return IsRectEmpty(Dest) ? 0 : 1;
}

BOOL SubtractRect(RECT* Dest, const RECT* A, const RECT* B) {
  if (!Dest || !A || !B) return 0;
  RECT R = *A;
  RECT I;
  if (IntersectRect(&I, A, B)) {
    if (I.Top <= R.Top && I.Bottom >= R.Bottom) {
      if (I.Left <= R.Left)
        R.Left = std::max(R.Left, I.Right);
      else if (I.Right >= R.Right)
        R.Right = std::min(R.Right, I.Left);
    } else if (I.Left <= R.Left && I.Right >= R.Right) {
      if (I.Top <= R.Top)
        R.Top = std::max(R.Top, I.Bottom);
      else if (I.Bottom >= R.Bottom)
        R.Bottom = std::min(R.Bottom, I.Top);
    }
  }
  *Dest = IsRectEmpty(&R) ? RECT{} : R;
  return IsRectEmpty(Dest) ? 0 : 1;
}

BOOL EqualRect(const RECT* A, const RECT* B) {
  return A && B && *A == *B ? 1 : 0;
}

BOOL CopyRect(RECT* Dest, const RECT* Source) {
  if (!Dest || !Source) return 0;
  *Dest = *Source;
  return 1;
}
