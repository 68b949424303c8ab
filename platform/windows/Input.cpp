#include "platform/windows/Input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/Clock.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Caret.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

HWND LastActive = nullptr; // restored when the application comes back

struct TConverted {
  bool Valid = false;
  bool Mouse = false;
  MSG Msg;
  Integer HitCode = HTCLIENT;
  UINT BaseDown = 0;      // the button-down message a double click is compared with
  HWND Blocked = nullptr; // a disabled window the pointer was over
};

bool InTree(HWND Window, const TWindow* Root) {
  for (TWindow* W = FindWindowRecord(Window); W; W = W->Parent)
    if (W == Root) return true;
  return false;
}

bool Activatable(const TWindow* W) {
  return W && W->Parent == DesktopRecord() && W->Visible() && W->Enabled() &&
         !(W->Style & WS_MINIMIZE) && !(W->Style & WS_CHILD) && !(W->ExStyle & WS_EX_NOACTIVATE) &&
         !W->Destroying;
}

constexpr WORD ButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr WORD ButtonFlags[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};

// The keys held as of the message taken, with the event's own button.
WORD MouseKeyFlags(const Byte* State, const TInputEvent& E) {
  WORD Flags = 0;
  for (int B = 0; B < 3; ++B)
    if (State[ButtonKeys[B]] & 0x80) Flags |= ButtonFlags[B];
  if (State[VK_SHIFT] & 0x80) Flags |= MK_SHIFT;
  if (State[VK_CONTROL] & 0x80) Flags |= MK_CONTROL;
  if (E.Kind == TInputKind::ButtonDown) Flags |= ButtonFlags[E.Button];
  if (E.Kind == TInputKind::ButtonUp) Flags &= WORD(~ButtonFlags[E.Button]);
  return Flags;
}
constexpr UINT ClientDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT NonClientDown[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};

// Frames double-click whatever the class; client areas only with CS_DBLCLKS.
bool IsDoubleClick(const TWindow* W, UINT BaseDown, TPoint Point, DWORD Time) {
  const TWindowState& S = WindowState();
  const bool NonClient = BaseDown >= WM_NCMOUSEMOVE && BaseDown <= WM_NCMBUTTONDBLCLK;
  if (!NonClient && !(W->Class->Style & CS_DBLCLKS)) return false;
  const TClickRecord& Last = S.LastClick;
  return Last.Window == W->Handle && Last.Message == BaseDown &&
         std::int64_t(Time) - Last.Time <= std::int64_t(S.DoubleClickTime) &&
         std::abs(Point.X - Last.Point.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(Point.Y - Last.Point.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// A move the short path hit-tested and left to the general one: its answer,
// so that no window is asked twice for one move (a hit test may change them).
struct TLeftHit {
  TPoint Point;
  HWND Window;
  Integer Code;
};
std::optional<TLeftHit> LeftByPlainMove;

HWND HitTestMove(TPoint Point, Integer& Code) {
  const auto Left = std::exchange(LeftByPlainMove, std::nullopt);
  if (!Left || Left->Point != Point) return HitTestPointer(Point, Code);
  Code = Left->Code;
  return Left->Window;
}

// Whether the pointer's input reaches a window: it and its top-level window enabled.
bool TakesPointerInput(TWindow* W) {
  return W->Enabled() && TopLevelOf(W)->Enabled();
}

TConverted ConvertMouse(const TInputEvent& E) {
  TWindowState& S = WindowState();
  TConverted C;
  C.Mouse = true;
  const WORD Keys = MouseKeyFlags(S.KeyState, E);
  MSG& M = C.Msg;
  M.time = E.Time;
  M.pt = E.Point;
  if (E.Kind == TInputKind::Wheel || E.Kind == TInputKind::HWheel) {
    HWND Target = FindWindowRecord(S.Focus) ? S.Focus : S.Active;
    if (!FindWindowRecord(Target)) return C;
    M.hwnd = Target;
    M.message = E.Kind == TInputKind::Wheel ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
    M.wParam = MAKEWPARAM(Keys, E.Delta);
    M.lParam = MAKELPARAM(E.Point.X, E.Point.Y);
    C.Valid = true;
    return C;
  }
  TWindow* Target = FindWindowRecord(S.Capture);
  if (Target) {
    C.HitCode = HTCLIENT;
  } else {
    Target = FindWindowRecord(HitTestMove(E.Point, C.HitCode));
    if (!Target) return C;
    if (!TakesPointerInput(Target)) {
      C.Blocked = Target->Handle;
      C.Msg.message = E.Kind == TInputKind::ButtonDown ? ClientDown[E.Button] : WM_MOUSEMOVE;
      return C;
    }
  }
  M.hwnd = Target->Handle;
  const bool Client = C.HitCode == HTCLIENT;
  if (Client) {
    const TPoint O = ClientScreenOrigin(Target);
    M.lParam = MAKELPARAM(E.Point.X - O.X, E.Point.Y - O.Y);
    M.wParam = Keys;
  } else {
    M.lParam = MAKELPARAM(E.Point.X, E.Point.Y);
    M.wParam = static_cast<WPARAM>(C.HitCode);
  }
  switch (E.Kind) {
  case TInputKind::MouseMove:
    M.message = Client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    break;
  case TInputKind::ButtonDown:
    C.BaseDown = Client ? ClientDown[E.Button] : NonClientDown[E.Button];
    M.message = IsDoubleClick(Target, C.BaseDown, E.Point, E.Time) ? C.BaseDown + 2 : C.BaseDown;
    break;
  default:
    M.message = (Client ? ClientDown[E.Button] : NonClientDown[E.Button]) + 1;
    break;
  }
  C.Valid = true;
  return C;
}

// Out of line: the pointer's messages pass through the same loop far more often.
[[gnu::noinline, gnu::cold]] TConverted ConvertKey(const TInputEvent& E) {
  TWindowState& S = WindowState();
  TConverted C;
  HWND Target = FindWindowRecord(S.Focus) ? S.Focus : nullptr;
  const bool NoFocus = !Target;
  if (!Target && FindWindowRecord(S.Active)) Target = S.Active;
  if (!Target) return C;
  MSG& M = C.Msg;
  M.hwnd = Target;
  M.time = E.Time;
  M.pt = S.CursorPos;
  if (E.Kind == TInputKind::Text) {
    // Text typed with Alt held is a system character (an accelerator of any script).
    const bool AltText = (S.KeyState[VK_MENU] & 0x80) && !(S.KeyState[VK_CONTROL] & 0x80);
    M.message = AltText ? WM_SYSKEYDOWN : WM_KEYDOWN;
    M.wParam = VK_PACKET;
    M.lParam = AltText ? static_cast<LPARAM>(1 | (1 << 29)) : 1;
    M.lPrivate = E.CodePoint;
    C.Valid = true;
    return C;
  }
  const bool Down = E.Kind == TInputKind::KeyDown;
  const bool Alt = (S.KeyState[VK_MENU] & 0x80) || (Down && E.Key == VK_MENU);
  const bool Control = (S.KeyState[VK_CONTROL] & 0x80) != 0;
  const bool System = (Alt && !Control) || E.Key == VK_F10 || NoFocus;
  M.message = Down ? (System ? WM_SYSKEYDOWN : WM_KEYDOWN) : (System ? WM_SYSKEYUP : WM_KEYUP);
  M.wParam = E.Key;
  DWORD Bits = 1;
  if (Alt && !Control) Bits |= 1u << 29;
  if (!Down || E.Repeat) Bits |= 1u << 30;
  if (!Down) Bits |= 1u << 31;
  M.lParam = static_cast<LPARAM>(std::int32_t(Bits));
  C.Valid = true;
  return C;
}

// The left-hand key moves with the generic one (back ends report sides as one).
WORD LeftVariant(WORD Key) {
  return Key == VK_SHIFT     ? VK_LSHIFT
         : Key == VK_CONTROL ? VK_LCONTROL
         : Key == VK_MENU    ? VK_LMENU
                             : 0;
}

void SetKeyBits(Byte* State, WORD Key, bool Down, bool Repeat) {
  for (WORD K : {Key, LeftVariant(Key)}) {
    if (!K) continue;
    if (Down) {
      if (!Repeat) State[K] ^= 1;
      State[K] |= 0x80;
    } else {
      State[K] &= Byte(~0x80);
    }
  }
}

void ApplyKeyState(const TInputEvent& E) {
  if (E.Kind == TInputKind::MouseMove) return;
  Byte* State = WindowState().KeyState;
  WORD Key = 0;
  bool Down = false;
  switch (E.Kind) {
  case TInputKind::ButtonDown:
  case TInputKind::ButtonUp:
    Key = ButtonKeys[E.Button];
    Down = E.Kind == TInputKind::ButtonDown;
    break;
  case TInputKind::KeyDown:
  case TInputKind::KeyUp:
    Key = E.Key;
    Down = E.Kind == TInputKind::KeyDown;
    break;
  default:
    return;
  }
  SetKeyBits(State, Key, Down, E.Repeat);
}

bool MatchesWindowFilter(HWND Message, HWND Filter) {
  if (!Filter) return true;
  return Message == Filter || IsChild(Filter, Message);
}

bool InMessageRange(UINT Message, UINT First, UINT Last) {
  if (First == 0 && Last == 0) return true;
  return Message >= First && Message <= Last;
}

// Tracking ends; the hover timer runs only while hover is tracked.
void EndTracking(TWindowState& S) {
  const bool Hover = (S.Tracking.dwFlags & TME_HOVER) != 0;
  S.Tracking = TRACKMOUSEEVENT{};
  if (Hover) StopHoverTimer();
}

void CheckMouseLeave(TPoint Point) {
  TWindowState& S = WindowState();
  if (!S.Tracking.hwndTrack) return;
  Integer Code = HTNOWHERE;
  const HWND Under = HitTestScreen(Point, Code, false);
  const bool NonClient = (S.Tracking.dwFlags & TME_NONCLIENT) != 0;
  TWindow* Track = FindWindowRecord(S.Tracking.hwndTrack);
  bool Inside = Under == S.Tracking.hwndTrack;
  if (Inside && Track) {
    const TPoint O = ClientScreenOrigin(Track);
    const bool InClient = Point.X >= O.X && Point.Y >= O.Y &&
                          Point.X < O.X + Track->Client.Width() &&
                          Point.Y < O.Y + Track->Client.Height();
    Inside = NonClient ? !InClient : InClient;
  }
  if (Inside) {
    // Hover restarts when the pointer leaves the small rectangle it rests in.
    if ((S.Tracking.dwFlags & TME_HOVER) &&
        (std::abs(Point.X - S.HoverOrigin.X) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
         std::abs(Point.Y - S.HoverOrigin.Y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)) {
      S.HoverOrigin = Point;
      RestartHoverTimer(S.Tracking.hwndTrack, S.Tracking.dwHoverTime);
    }
    return;
  }
  const HWND Window = S.Tracking.hwndTrack;
  const bool Leave = (S.Tracking.dwFlags & TME_LEAVE) != 0;
  EndTracking(S);
  if (!Leave) return;
  if (!Track) return;
  PostMessage(Window, NonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
  if (S.PointerHit && S.PointerHit->Point == Point) S.PointerHit->LeftWindow = Window;
}

MOUSEHOOKSTRUCT MouseHookInfo(const TConverted& C, const TInputEvent& E) {
  MOUSEHOOKSTRUCT Info;
  Info.pt = E.Point;
  Info.hwnd = C.Msg.hwnd;
  Info.wHitTestCode = UINT(C.HitCode);
  return Info;
}

// Side effects of taking a mouse message: the mouse hook first (a swallowed
// message changes nothing else), then the cursor shape, activation by click
// and double-click bookkeeping. False: swallowed.
bool DeliverMouse(TConverted& C, const TInputEvent& E) {
  TWindowState& S = WindowState();
  MSG& M = C.Msg;
  const HWND Target = M.hwnd;
  if (M.message == WM_MOUSEWHEEL || M.message == WM_MOUSEHWHEEL) return true;
  if (E.Kind == TInputKind::MouseMove) {
    CheckMouseLeave(E.Point);
    S.MouseWindow = Target;
  }
  if (CallMouseHooks(M.message, MouseHookInfo(C, E), true) || !FindWindowRecord(Target))
    return false;
  const bool Captured = S.Capture && FindWindowRecord(S.Capture);
  if (!Captured && E.Kind != TInputKind::ButtonUp) {
    SendMessage(Target, TWMSetCursor::Make(Target, C.HitCode, M.message));
    if (!FindWindowRecord(Target)) return false;
  }
  if (E.Kind == TInputKind::ButtonDown) {
    TWindow* Top = TopLevelOf(FindWindowRecord(Target));
    if (!Captured && Top && Top->Handle != S.Active && Activatable(Top)) {
      const LRESULT How =
          SendMessage(Target, TWMMouseActivate::Make(Top->Handle, C.HitCode, M.message));
      if (How == MA_ACTIVATE || How == MA_ACTIVATEANDEAT)
        ActivateTopLevel(Top->Handle, WA_CLICKACTIVE);
      if (How == MA_ACTIVATEANDEAT || How == MA_NOACTIVATEANDEAT) return false;
      if (!FindWindowRecord(Target)) return false;
    }
    if (M.message == C.BaseDown) {
      S.LastClick = {Target, C.BaseDown, E.Point, std::int64_t(E.Time)};
    } else {
      S.LastClick = TClickRecord{}; // a third click starts again
    }
  }
  return true;
}

// A mouse message peeked at: the hook sees it with HC_NOREMOVE and may still
// swallow it, which takes it from the queue.
bool SwallowedWhenPeeked(const TConverted& C, const TInputEvent& E) {
  if (C.Msg.message == WM_MOUSEWHEEL || C.Msg.message == WM_MOUSEHWHEEL) return false;
  return CallMouseHooks(C.Msg.message, MouseHookInfo(C, E), false);
}

void PushInput(TInputEvent E) {
  TWindowState& S = WindowState();
  E.Time = DWORD(ClockMilliseconds());
  if (E.Kind == TInputKind::MouseMove && !S.Input.empty() &&
      S.Input.back().Kind == TInputKind::MouseMove) {
    S.Input.back() = E; // moves coalesce
    return;
  }
  S.Input.push_back(E);
}

HWND NextToActivate(TWindow* Leaving) {
  TWindow* Top = TopLevelOf(Leaving);
  if (Top && Top->Owner) {
    TWindow* Owner = FindWindowRecord(Top->Owner);
    if (Activatable(Owner) && !InTree(Owner->Handle, Leaving)) return Owner->Handle;
  }
  for (TWindow* T : DesktopRecord()->Children)
    if (T != Top && Activatable(T) && !InTree(T->Handle, Leaving)) return T->Handle;
  return nullptr;
}

void SendActivateApp(bool Active) {
  std::vector<HWND> Top;
  for (TWindow* T : DesktopRecord()->Children)
    Top.push_back(T->Handle);
  for (HWND T : Top)
    if (FindWindowRecord(T)) SendMessage(T, TWMActivateApp::Make(Active, 0));
}

enum class TPlainMove { No, Taken, Dropped };

// The pointer moved within the client area of an enabled window, with no
// capture, no mouse hook and no filter on the message: taken in the general
// path's steps and order (hit test, leave check, WM_SETCURSOR), without its
// conversion of every kind of input. Anything else: No, nothing taken.
TPlainMove TakePlainMove(MSG& Msg) {
  TWindowState& S = WindowState();
  const TInputEvent& E = S.Input.front();
  if (E.Kind != TInputKind::MouseMove || S.Capture || HasMouseHook()) return TPlainMove::No;
  Integer Code = HTCLIENT;
  const HWND Hit = HitTestPointer(E.Point, Code);
  TWindow* Target = FindWindowRecord(Hit);
  if (!Target || Code != HTCLIENT || !TakesPointerInput(Target)) {
    LeftByPlainMove = TLeftHit{E.Point, Hit, Code};
    return TPlainMove::No;
  }
  const TPoint Point = E.Point, Origin = ClientScreenOrigin(Target);
  const HWND Window = Target->Handle;
  Msg = MSG{};
  Msg.hwnd = Window;
  Msg.message = WM_MOUSEMOVE;
  Msg.wParam = MouseKeyFlags(S.KeyState, E);
  Msg.lParam = MAKELPARAM(Point.X - Origin.X, Point.Y - Origin.Y);
  Msg.time = E.Time;
  Msg.pt = Point;
  S.Input.pop_front();
  // The leave check runs no window's code: the target is still there.
  CheckMouseLeave(Point);
  S.MouseWindow = Window;
  const TMessage Cursor = TWMSetCursor::Make(Window, HTCLIENT, WM_MOUSEMOVE);
  AskPointerQuestion(Window, Cursor.Msg, Cursor.WParam, Cursor.LParam);
  return FindWindowRecord(Window) ? TPlainMove::Taken : TPlainMove::Dropped;
}

// Every kind of input converted, filtered and delivered in turn. Out of line:
// a plain move, the most frequent input, needs none of its frame.
[[gnu::noinline]] bool TakeConvertedInput(MSG& Msg, HWND Filter, UINT First, UINT Last,
                                          TTake Take) {
  TWindowState& S = WindowState();
  for (std::size_t I = 0; I < S.Input.size();) {
    const TInputEvent E = S.Input[I];
    TConverted C =
        E.Kind == TInputKind::KeyDown || E.Kind == TInputKind::KeyUp || E.Kind == TInputKind::Text
            ? ConvertKey(E)
            : ConvertMouse(E);
    if (C.Valid &&
        (!MatchesWindowFilter(C.Msg.hwnd, Filter) || !InMessageRange(C.Msg.message, First, Last))) {
      ++I;
      continue;
    }
    const bool Swallowed = C.Valid && C.Mouse && Take == TTake::Peek && SwallowedWhenPeeked(C, E);
    if (C.Valid && Take != TTake::Remove && !Swallowed) {
      Msg = C.Msg;
      return true;
    }
    if (I >= S.Input.size()) continue; // the hook took the queue meanwhile
    if (I == 0)
      S.Input.pop_front();
    else
      S.Input.erase(S.Input.begin() + std::ptrdiff_t(I));
    ApplyKeyState(E);
    if (!C.Valid && C.Blocked && E.Kind != TInputKind::ButtonUp) {
      // A window locked by a modal one answers with the error cursor (and a
      // beep on a press, from the default procedure).
      SendMessage(C.Blocked, TWMSetCursor::Make(C.Blocked, HTERROR, C.Msg.message));
    }
    if (!C.Valid || Swallowed) continue;
    if (C.Mouse && !DeliverMouse(C, E)) continue;
    Msg = C.Msg;
    return true;
  }
  return false;
}

} // namespace

bool TakeInputMessage(MSG& Msg, HWND Filter, UINT First, UINT Last, TTake Take) {
  TWindowState& S = WindowState();
  if (Take == TTake::Remove && !Filter && !First && !Last)
    for (TPlainMove Move; !S.Input.empty() && (Move = TakePlainMove(Msg)) != TPlainMove::No;)
      if (Move == TPlainMove::Taken) return true;
  return TakeConvertedInput(Msg, Filter, First, Last, Take);
}

void WindowGoingAway(TWindow* W) {
  TWindowState& S = WindowState();
  const HWND Handle = W->Handle;
  if (W->Destroying) {
    if (InTree(S.Capture, W)) {
      const HWND Old = S.Capture;
      S.Capture = nullptr;
      SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
    }
    if (InTree(S.Focus, W)) S.Focus = nullptr;
    if (InTree(S.MouseWindow, W)) S.MouseWindow = nullptr;
    if (InTree(S.Tracking.hwndTrack, W)) EndTracking(S);
    if (InTree(S.Caret.Window, W)) DestroyCaret();
    if (LastActive && InTree(LastActive, W)) LastActive = nullptr;
  }
  if (!FindWindowRecord(Handle) || !InTree(S.Active, W)) return;
  if (HWND Next = NextToActivate(W)) {
    ActivateTopLevel(Next, WA_ACTIVE);
    return;
  }
  const HWND Old = S.Active;
  SendMessage(Old, WM_NCACTIVATE, 0, 0);
  SendMessage(Old, WM_ACTIVATE, WA_INACTIVE, 0);
  S.Active = nullptr;
  if (InTree(S.Focus, W)) {
    const HWND Focus = S.Focus;
    S.Focus = nullptr;
    SendMessage(Focus, WM_KILLFOCUS, 0, 0);
  }
}

void ActivateTopLevel(HWND Window, Integer How) {
  TWindowState& S = WindowState();
  TWindow* W = FindWindowRecord(Window);
  if (!W || S.Active == Window) return;
  if (!S.AppActive) {
    S.AppActive = true;
    SendActivateApp(true);
    if (!FindWindowRecord(Window)) return;
  }
  const HWND Old = FindWindowRecord(S.Active) ? S.Active : nullptr;
  if (Old) {
    SendMessage(Old, WM_NCACTIVATE, 0, 0);
    SendMessage(Old, TWMActivate::Make(WA_INACTIVE, IsIconic(Old) != 0, Window));
  }
  W = FindWindowRecord(Window);
  if (!W) return;
  S.Active = Window;
  WindowBackEnd().TopLevelActivated(Window);
  SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (TWindow* Capture = FindWindowRecord(S.Capture); Capture && TopLevelOf(Capture) != W)
    SendMessage(S.Capture, WM_CANCELMODE, 0, 0);
  if (!FindWindowRecord(Window) || S.Active != Window) return;
  SendMessage(Window, WM_NCACTIVATE, 1, 0);
  SendMessage(Window, TWMActivate::Make(Word(How), IsIconic(Window) != 0, Old));
}

void CancelModesFor(TWindow* W) {
  TWindowState& S = WindowState();
  if (S.Capture && InTree(S.Capture, W)) SendMessage(S.Capture, WM_CANCELMODE, 0, 0);
}

HWND SetCapture(HWND Window) {
  TWindowState& S = WindowState();
  if (!FindWindowRecord(Window)) return nullptr;
  const HWND Old = FindWindowRecord(S.Capture) ? S.Capture : nullptr;
  S.Capture = Window;
  if (Old && Old != Window) SendMessage(Old, TWMCaptureChanged::Make(Window));
  return Old;
}

BOOL ReleaseCapture() {
  TWindowState& S = WindowState();
  const HWND Old = S.Capture;
  S.Capture = nullptr;
  if (FindWindowRecord(Old)) SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return 1;
}

HWND GetCapture() {
  return FindWindowRecord(WindowState().Capture) ? WindowState().Capture : nullptr;
}

HWND SetFocus(HWND Window) {
  TWindowState& S = WindowState();
  HWND Old = FindWindowRecord(S.Focus) ? S.Focus : nullptr;
  if (!Window) {
    S.Focus = nullptr;
    if (Old) SendMessage(Old, WM_KILLFOCUS, 0, 0);
    return Old;
  }
  TWindow* W = FindWindowRecord(Window);
  if (!W || W->Destroying || InTree(Window, MessageRootRecord())) return nullptr;
  // A disabled window, or one inside a disabled window, cannot take it.
  for (TWindow* P = W; P && P != DesktopRecord(); P = P->Parent) {
    if (!P->Enabled()) return nullptr;
    if (!(P->Style & WS_CHILD)) break;
  }
  if (Old == Window) return Old;
  TWindow* Top = TopLevelOf(W);
  if (Top && Top->Parent == DesktopRecord() && S.Active != Top->Handle) {
    const BOOL WasShown = IsWindowVisible(Window);
    SetFocusInProgress(true);
    ActivateTopLevel(Top->Handle, WA_ACTIVE);
    SetFocusInProgress(false);
    if (!FindWindowRecord(Window)) return nullptr;
    // The activation's handlers may hide the window (a popup that closes
    // when its owner loses the focus): the focus stays where they left it.
    if (WasShown && !IsWindowVisible(Window)) return nullptr;
    Old = FindWindowRecord(S.Focus) ? S.Focus : nullptr;
    if (Old == Window) return Old;
  }
  // The focus moves before the old window hears of it, as on every other
  // path: its WM_KILLFOCUS sees the new focus.
  S.Focus = Window;
  if (Old) SendMessage(Old, TWMKillFocus::Make(WM_KILLFOCUS, Window));
  // The old window's handler may have moved the focus on (or freed this one).
  if (!FindWindowRecord(Window) || S.Focus != Window) return Old;
  SendMessage(Window, TWMSetFocus::Make(WM_SETFOCUS, FindWindowRecord(Old) ? Old : nullptr));
  return Old;
}

HWND GetFocus() {
  return FindWindowRecord(WindowState().Focus) ? WindowState().Focus : nullptr;
}

HWND SetActiveWindow(HWND Window) {
  TWindowState& S = WindowState();
  const HWND Old = FindWindowRecord(S.Active) ? S.Active : nullptr;
  TWindow* W = FindWindowRecord(Window);
  if (!W) return nullptr;
  TWindow* Top = TopLevelOf(W);
  if (Top && Top->Parent == DesktopRecord()) ActivateTopLevel(Top->Handle, WA_ACTIVE);
  return Old;
}

HWND GetActiveWindow() {
  return FindWindowRecord(WindowState().Active) ? WindowState().Active : nullptr;
}

BOOL SetForegroundWindow(HWND Window) {
  if (!FindWindowRecord(Window)) return 0;
  SetActiveWindow(Window);
  return 1;
}

HWND GetForegroundWindow() {
  return WindowState().AppActive ? GetActiveWindow() : nullptr;
}

SHORT GetKeyState(Integer Key) {
  if (Key < 0 || Key > 255) return 0;
  const Byte State = WindowState().KeyState[Key];
  return SHORT(((State & 0x80) ? 0xFF80 : 0) | (State & 1));
}

SHORT GetAsyncKeyState(Integer Key) {
  if (Key < 0 || Key > 255) return 0;
  return (WindowState().AsyncKeyState[Key] & 0x80) ? SHORT(0x8000) : SHORT(0);
}

BOOL GetKeyboardState(BYTE* State) {
  if (!State) return 0;
  std::copy(std::begin(WindowState().KeyState), std::end(WindowState().KeyState), State);
  return 1;
}

BOOL SetKeyboardState(const BYTE* State) {
  if (!State) return 0;
  std::copy(State, State + 256, WindowState().KeyState);
  return 1;
}

BOOL GetCursorPos(POINT* Point) {
  if (!Point) return 0;
  *Point = WindowState().CursorPos;
  return 1;
}

BOOL SetCursorPos(Integer X, Integer Y) {
  InjectMouseMove({X, Y});
  return 1;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* Track) {
  TWindowState& S = WindowState();
  if (!Track || Track->cbSize != sizeof(TRACKMOUSEEVENT)) return 0;
  if (Track->dwFlags & TME_QUERY) {
    *Track = S.Tracking;
    Track->cbSize = sizeof(TRACKMOUSEEVENT);
    return 1;
  }
  if (Track->dwFlags & TME_CANCEL) {
    if (S.Tracking.hwndTrack == Track->hwndTrack) {
      S.Tracking.dwFlags &= ~(Track->dwFlags & (TME_LEAVE | TME_HOVER));
      if (Track->dwFlags & TME_HOVER) StopHoverTimer();
      if (!(S.Tracking.dwFlags & (TME_LEAVE | TME_HOVER))) S.Tracking = TRACKMOUSEEVENT{};
    }
    return 1;
  }
  if (!FindWindowRecord(Track->hwndTrack)) return 0;
  if (!(Track->dwFlags & (TME_LEAVE | TME_HOVER))) return 1;
  if (S.Tracking.hwndTrack != Track->hwndTrack) EndTracking(S);
  S.Tracking.cbSize = sizeof(TRACKMOUSEEVENT);
  S.Tracking.hwndTrack = Track->hwndTrack;
  S.Tracking.dwFlags |= Track->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT);
  if (Track->dwFlags & TME_HOVER) {
    UINT Time = Track->dwHoverTime;
    if (Time == HOVER_DEFAULT) SystemParametersInfo(SPI_GETMOUSEHOVERTIME, 0, &Time, 0);
    S.Tracking.dwHoverTime = Time;
    S.HoverOrigin = S.CursorPos;
    RestartHoverTimer(Track->hwndTrack, Time);
  }
  CheckMouseLeave(S.CursorPos); // already outside: the leave comes at once
  return 1;
}

BOOL DragDetect(HWND Window, POINT Point) {
  if (!FindWindowRecord(Window)) return 0;
  ClientToScreen(Window, &Point);
  const Integer DX = GetSystemMetrics(SM_CXDRAG);
  const Integer DY = GetSystemMetrics(SM_CYDRAG);
  SetCapture(Window);
  for (;;) {
    MSG Msg;
    if (PeekMessage(&Msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      if (Msg.message == WM_LBUTTONUP) break;
      if (Msg.message == WM_MOUSEMOVE &&
          (std::abs(Msg.pt.X - Point.X) > DX || std::abs(Msg.pt.Y - Point.Y) > DY)) {
        ReleaseCapture();
        return 1;
      }
      continue;
    }
    if (PeekMessage(&Msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE) && Msg.wParam == VK_ESCAPE)
      break;
    if (!FindWindowRecord(Window) || GetCapture() != Window) return 0;
    WindowBackEnd().WaitForInput(-1);
  }
  ReleaseCapture();
  return 0;
}

UINT GetDoubleClickTime() {
  return WindowState().DoubleClickTime;
}

BOOL SetDoubleClickTime(UINT Milliseconds) {
  WindowState().DoubleClickTime = Milliseconds ? Milliseconds : 500;
  return 1;
}

DWORD CharFromKey(WORD Key, bool Shift, bool Control) {
  const bool Caps = (WindowState().KeyState[VK_CAPITAL] & 1) != 0;
  if (Key >= 'A' && Key <= 'Z') {
    if (Control) return DWORD(Key - 'A' + 1);
    return (Shift != Caps) ? Key : DWORD(Key - 'A' + 'a');
  }
  switch (Key) {
  case VK_RETURN:
    return Control ? 10 : 13;
  case VK_BACK:
    return Control ? 127 : 8;
  case VK_TAB:
    return Control ? 0 : 9;
  case VK_ESCAPE:
    return 27;
  case VK_SPACE:
    return ' ';
  default:
    break;
  }
  if (Control) return 0;
  if (Key >= '0' && Key <= '9') return Shift ? DWORD(")!@#$%^&*("[Key - '0']) : DWORD(Key);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return DWORD('0' + (Key - VK_NUMPAD0));
  struct TOem {
    WORD Key;
    char Plain;
    char Shifted;
  };
  static constexpr TOem Oem[] = {
      {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
      {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
      {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
      {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_MULTIPLY, '*', '*'},
      {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'},   {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'}};
  for (const TOem& O : Oem)
    if (O.Key == Key) return DWORD(Byte(Shift ? O.Shifted : O.Plain));
  return 0;
}

void InjectMouseMove(TPoint Screen) {
  WindowState().CursorPos = Screen;
  TInputEvent E;
  E.Kind = TInputKind::MouseMove;
  E.Point = Screen;
  PushInput(E);
}

void InjectMouseButton(Integer Button, bool Down) {
  if (Button < 0 || Button > 2) return;
  TWindowState& S = WindowState();
  Byte& State = S.AsyncKeyState[ButtonKeys[Button]];
  State = Down ? Byte(State | 0x80) : Byte(State & ~0x80);
  TInputEvent E;
  E.Kind = Down ? TInputKind::ButtonDown : TInputKind::ButtonUp;
  E.Button = Button;
  E.Point = S.CursorPos;
  PushInput(E);
}

void InjectMouseWheel(Integer Delta, bool Horizontal) {
  TInputEvent E;
  E.Kind = Horizontal ? TInputKind::HWheel : TInputKind::Wheel;
  E.Delta = Delta;
  E.Point = WindowState().CursorPos;
  PushInput(E);
}

void InjectKey(WORD Key, bool Down, bool Repeat) {
  if (Key == 0 || Key > 255) return;
  SetKeyBits(WindowState().AsyncKeyState, Key, Down, Repeat);
  TInputEvent E;
  E.Kind = Down ? TInputKind::KeyDown : TInputKind::KeyUp;
  E.Key = Key;
  E.Repeat = Down && Repeat;
  PushInput(E);
}

void InjectText(DWORD CodePoint) {
  if (CodePoint == 0 || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
    return;
  TInputEvent E;
  E.Kind = TInputKind::Text;
  E.CodePoint = CodePoint;
  PushInput(E);
}

std::vector<DWORD> CodePointsOf(const String& Text) {
  std::vector<DWORD> Out;
  char16_t High = 0; // surrogate pairs join into one code point
  for (char16_t Unit : UTF8Decode(Text)) {
    if (Unit >= 0xD800 && Unit <= 0xDBFF) {
      High = Unit;
      continue;
    }
    DWORD CodePoint = Unit;
    if (Unit >= 0xDC00 && Unit <= 0xDFFF && High)
      CodePoint = 0x10000 + ((DWORD(High) - 0xD800) << 10) + (Unit - 0xDC00);
    High = 0;
    Out.push_back(CodePoint);
  }
  return Out;
}

void InjectImeText(const std::vector<DWORD>& CodePoints) {
  const HWND Target = GetFocus() ? GetFocus() : GetActiveWindow();
  if (!Target || CodePoints.empty()) return;
  PostMessage(Target, WM_IME_STARTCOMPOSITION, 0, 0);
  PostMessage(Target, WM_IME_COMPOSITION, CodePoints.back(), GCS_RESULTSTR);
  PostMessage(Target, WM_IME_ENDCOMPOSITION, 0, 0);
  for (DWORD C : CodePoints)
    PostMessage(Target, WM_IME_CHAR, C, 1);
}

void SetApplicationActive(bool Active) {
  TWindowState& S = WindowState();
  if (Active == S.AppActive) return;
  if (!Active) {
    const HWND Old = GetActiveWindow();
    LastActive = Old;
    if (Old) {
      SendMessage(Old, WM_NCACTIVATE, 0, 0);
      SendMessage(Old, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    S.Active = nullptr;
    S.AppActive = false;
    SendActivateApp(false);
    if (const HWND Focus = GetFocus()) {
      S.Focus = nullptr;
      SendMessage(Focus, WM_KILLFOCUS, 0, 0);
    }
    if (const HWND Capture = GetCapture()) SendMessage(Capture, WM_CANCELMODE, 0, 0);
    return;
  }
  S.AppActive = true;
  SendActivateApp(true);
  HWND Next = FindWindowRecord(LastActive) ? LastActive : nullptr;
  if (!Next || !Activatable(FindWindowRecord(Next)))
    for (TWindow* T : DesktopRecord()->Children)
      if (Activatable(T)) {
        Next = T->Handle;
        break;
      }
  if (Next) ActivateTopLevel(Next, WA_ACTIVE);
}

bool ApplicationActive() {
  return WindowState().AppActive;
}
