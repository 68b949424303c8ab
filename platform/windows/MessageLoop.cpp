#include "platform/windows/MessageLoop.h"

#include <cstdint>
#include <utility>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/Painting.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

DWORD LastMessageTime = 0;
POINT LastMessagePos;

// A hook's number: handles grow with the order hooks are set in.
std::uintptr_t HookNumber(HHOOK Hook) {
  return reinterpret_cast<std::uintptr_t>(Hook);
}

// The newest hook of the kind set before hook number Before and still set.
const THook* HookBefore(const std::vector<THook>& Hooks, Integer Kind, std::uintptr_t Before) {
  for (auto It = Hooks.rbegin(); It != Hooks.rend(); ++It)
    if (It->Kind == Kind && HookNumber(It->Handle) < Before) return &*It;
  return nullptr;
}

// Whether a hook of the kind is set: asked for every message, so nothing is copied.
bool HasHook(Integer Kind) {
  for (const THook& H : WindowState().Hooks)
    if (H.Kind == Kind) return true;
  return false;
}

const THook* FindHook(HHOOK Handle) {
  for (const THook& H : WindowState().Hooks)
    if (H.Handle == Handle) return &H;
  return nullptr;
}

// What a hook call is about: the same kind, code and message make the same call.
struct THookSubject {
  Integer Kind;
  WPARAM Code;
  HWND Window;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  bool operator==(const THookSubject&) const = default;
};

// A walk along one kind's chain in progress: the hooks of the kind set when
// it began, newest first, and the one running now. A hook set meanwhile has
// a larger number than the chain's first and is not in it; one unhooked
// meanwhile is skipped. CallNextHookEx goes on from the running hook,
// whatever handle it is given (the platform ignores it).
struct THookCall {
  const THookSubject* Subject; // the caller's: it outlives the walk
  std::uintptr_t First = 0;
  std::uintptr_t Running = 0;
  THookCall* Outer = nullptr; // the walk this one runs inside
};

// The innermost walk, linked to those it runs inside: a hook may open a loop
// that runs hooks again. Each walk lives on its caller's stack.
THookCall* InnermostHookCall = nullptr;

// Out of line: mostly the chain's last hook hands on and none is left, and
// that way then saves nothing for this call.
[[gnu::noinline]] LRESULT RunHook(THookCall& Call, const THook& Hook, Integer Code, WPARAM WParam,
                                  LPARAM LParam) {
  const HOOKPROC Proc = Hook.Proc;
  const std::uintptr_t Was = std::exchange(Call.Running, HookNumber(Hook.Handle));
  return TryFinally([&] { return Proc(Code, WParam, LParam); }, [&] { Call.Running = Was; });
}

// The walk's next hook after hook number After, if one is left. A walk runs,
// so the state is there: no first start to keep registers for.
LRESULT RunHookAfter(THookCall& Call, std::uintptr_t After, Integer Code, WPARAM WParam,
                     LPARAM LParam) {
  const THook* Hook = HookBefore(StartedState().Hooks, Call.Subject->Kind, After);
  return Hook ? RunHook(Call, *Hook, Code, WParam, LParam) : 0;
}

// Whether a walk inside which this call runs is about the same subject.
// Out of line: mostly no walk runs when a message is taken.
[[gnu::noinline]] bool SubjectRunning(const THookSubject& Subject) {
  for (const THookCall* Running = InnermostHookCall; Running; Running = Running->Outer)
    if (*Running->Subject == Subject) return true;
  return false;
}

// Every hook of a kind, for every message taken or sent; only a hook that
// causes the very call it is running (the same message again) is not called.
// The hooks are read in place: no copy of the chain, no separate look
// whether the kind has a hook.
[[gnu::hot]] LRESULT CallHooks(const THookSubject& Subject, Integer Code, WPARAM WParam,
                               LPARAM LParam) {
  const THook* First = HookBefore(WindowState().Hooks, Subject.Kind, UINTPTR_MAX);
  if (!First || (InnermostHookCall && SubjectRunning(Subject))) return 0;
  // The walk starts running its first hook: nothing to put back after it.
  const std::uintptr_t Number = HookNumber(First->Handle);
  THookCall Call{&Subject, Number, Number, InnermostHookCall};
  const HOOKPROC Proc = First->Proc;
  InnermostHookCall = &Call;
  return TryFinally([&] { return Proc(Code, WParam, LParam); },
                    [&] { InnermostHookCall = Call.Outer; });
}

LRESULT CallMessageHooks(MSG& Msg, bool Remove) {
  const WPARAM Flag = Remove ? PM_REMOVE : PM_NOREMOVE;
  return CallHooks({WH_GETMESSAGE, Flag, Msg.hwnd, Msg.message, Msg.wParam, Msg.lParam}, HC_ACTION,
                   Flag, THookParams::Of(&Msg));
}

bool MatchesFilter(HWND Message, HWND Filter) {
  if (!Filter) return true;
  if (Filter == reinterpret_cast<HWND>(std::intptr_t(-1))) return Message == nullptr;
  return Message == Filter || IsChild(Filter, Message);
}

// Out of line: mostly no range is asked for.
[[gnu::noinline]] bool InAskedRange(UINT Message, UINT First, UINT Last) {
  if (Last < First) return Message >= First || Message <= Last;
  return Message >= First && Message <= Last;
}

bool InRange(UINT Message, UINT First, UINT Last) {
  if (First == 0 && Last == 0) [[likely]]
    return true;
  return InAskedRange(Message, First, Last);
}

bool TakePosted(MSG& Msg, HWND Filter, UINT First, UINT Last, bool Remove) {
  auto& Queue = WindowState().Posted;
  if (!Filter && !First && !Last) {
    // Mostly nothing is filtered: the first message of a window still there.
    while (!Queue.empty() && Queue.front().hwnd && !FindWindowRecord(Queue.front().hwnd))
      Queue.pop_front();
    if (Queue.empty()) return false;
    Msg = Queue.front();
    if (Remove) Queue.pop_front();
    return true;
  }
  for (auto It = Queue.begin(); It != Queue.end();) {
    if (It->hwnd && !FindWindowRecord(It->hwnd)) { // its window is gone
      It = Queue.erase(It);
      continue;
    }
    if (MatchesFilter(It->hwnd, Filter) && InRange(It->message, First, Last)) {
      Msg = *It;
      if (Remove) {
        if (It == Queue.begin())
          Queue.pop_front(); // mostly the first: no general erase
        else
          Queue.erase(It);
      }
      return true;
    }
    ++It;
  }
  return false;
}

// A window's frame painted before its paint message is taken: whether
// something is left to paint. Out of line: a frame is mostly up to date.
[[gnu::noinline]] bool PaintFrameFirst(TWindow* W) {
  W = PaintFrameNow(W);
  return W && (!W->Update.IsEmpty() || W->InternalPaint);
}

// Inlined: every loop's turn asks for a paint.
[[gnu::always_inline]] inline bool TakePaint(MSG& Msg, HWND Filter, UINT First, UINT Last) {
  if (!InRange(WM_PAINT, First, Last)) return false;
  for (;;) {
    const HWND Within = Filter == reinterpret_cast<HWND>(std::intptr_t(-1)) ? nullptr : Filter;
    if (Filter && !Within) return false;
    TWindow* W = NextWindowRecordToPaint(Within);
    if (!W) return false;
    const HWND Window = W->Handle;
    if (W->FrameDirty) [[unlikely]]
      if (!PaintFrameFirst(W)) continue;
    Msg = MSG{};
    Msg.hwnd = Window;
    Msg.message = WM_PAINT;
    return true;
  }
}

// The leave the pointer's move posted when its hit was taken.
bool IsLeaveOf(const MSG& Msg, const TWindowState::TPointerHit& Hit) {
  return Hit.LeftWindow && Msg.hwnd == Hit.LeftWindow &&
         (Msg.message == WM_MOUSELEAVE || Msg.message == WM_NCMOUSELEAVE);
}

// A posted message, the quit or input, as the queues give them; the pointer's
// hit holds while its own message is handled, and the leave it posted: the
// pointer has not moved since. Posted and input messages keep the time and
// point of their moment. Out of line: a paint or a timer mostly finds these
// queues empty.
[[gnu::noinline]] bool TakeQueued(MSG& Msg, HWND Filter, UINT First, UINT Last, TTake Take) {
  TWindowState& S = WindowState();
  const bool Remove = Take == TTake::Remove;
  // Kept in place, not copied out and back: the copy stalled on its own
  // narrow stores. Taking a posted message runs no code that reads it.
  const bool HadHit = Remove && S.PointerHit;
  bool Found = !S.Posted.empty() && TakePosted(Msg, Filter, First, Last, Remove);
  if (HadHit) {
    if (Found && IsLeaveOf(Msg, *S.PointerHit))
      S.PointerHit->LeftWindow = nullptr;
    else
      S.PointerHit.reset();
  }
  if (!Found && S.QuitPosted) {
    Msg = MSG{};
    Msg.message = WM_QUIT;
    Msg.wParam = static_cast<WPARAM>(S.QuitCode);
    if (Remove) S.QuitPosted = false;
    Found = true;
  }
  Found = Found || (!S.Input.empty() && TakeInputMessage(Msg, Filter, First, Last, Take));
  if (Found) {
    if (!Msg.time) Msg.time = DWORD(ClockMilliseconds());
    if (Msg.message == WM_QUIT) Msg.pt = S.CursorPos;
  }
  return Found;
}

// Any: the look is for any message (no window, no range), the loop's way;
// the filter's checks then fold away.
template <bool Any>
[[gnu::always_inline]] inline bool TakeMessageOf(MSG& Msg, HWND Filter, UINT First, UINT Last,
                                                 TTake Take) {
  if constexpr (Any) Filter = nullptr, First = Last = 0;
  TWindowState& S = WindowState();
  const bool Queued = (S.PointerHit && Take == TTake::Remove) || !S.Posted.empty() ||
                      S.QuitPosted || !S.Input.empty();
  // The rare ways are laid out after the common one, a paint or nothing.
  bool Timed = false;
  if (Queued) [[unlikely]]
    Timed = TakeQueued(Msg, Filter, First, Last, Take);
  bool Found = Timed || TakePaint(Msg, Filter, First, Last);
  // Mostly no timer can be due yet: no walk over them.
  if (!Found && InRange(WM_TIMER, First, Last) && !S.Timers.empty())
    if (const std::int64_t Now = ClockMilliseconds(); Now >= S.TimersQuietUntil) [[unlikely]]
      Found = TakeTimerMessage(Msg, Filter, Take == TTake::Remove, Now);
  if (!Found) return false;
  if (!Timed) {
    if (!Msg.time) Msg.time = DWORD(ClockMilliseconds());
    Msg.pt = S.CursorPos;
  }
  LastMessageTime = Msg.time;
  LastMessagePos = Msg.pt;
  if (Take != TTake::Look) CallMessageHooks(Msg, Take == TTake::Remove);
  return true;
}

// Out of line: a filtered look is the rare one.
[[gnu::noinline]] bool TakeFilteredMessage(MSG& Msg, HWND Filter, UINT First, UINT Last,
                                           TTake Take) {
  return TakeMessageOf<false>(Msg, Filter, First, Last, Take);
}

bool TakeMessage(MSG& Msg, HWND Filter, UINT First, UINT Last, TTake Take) {
  if (Filter || First || Last) [[unlikely]]
    return TakeFilteredMessage(Msg, Filter, First, Last, Take);
  return TakeMessageOf<true>(Msg, nullptr, 0, 0, Take);
}

// After a look at the queues, which started the state.
void Idle() {
  // The back end is made on first use: mostly it is there.
  const auto& BackEnd = StartedState().BackEnd;
  (BackEnd ? *BackEnd : WindowBackEnd()).Present();
}

std::vector<HWND> BroadcastTargets() {
  std::vector<HWND> Targets;
  for (TWindow* W : DesktopRecord()->Children)
    Targets.push_back(W->Handle);
  for (TWindow* W : MessageRootRecord()->Children)
    Targets.push_back(W->Handle);
  return Targets;
}

} // namespace

bool CallMouseHooks(UINT Message, const MOUSEHOOKSTRUCT& Info, bool Remove) {
  MOUSEHOOKSTRUCT Copy = Info;
  const Integer Code = Remove ? HC_ACTION : HC_NOREMOVE;
  const THookSubject Subject{WH_MOUSE,
                             static_cast<WPARAM>(Code),
                             Info.hwnd,
                             Message,
                             static_cast<WPARAM>(Info.wHitTestCode),
                             MAKELPARAM(Info.pt.X, Info.pt.Y)};
  return CallHooks(Subject, Code, Message, THookParams::Of(&Copy)) != 0;
}

bool HasMouseHook() {
  return HasHook(WH_MOUSE);
}

bool HasSendHook() {
  return HasHook(WH_CALLWNDPROC);
}

LRESULT CallWindowProc(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (!Proc) return 0;
  // Every control's default handling ends here: no object's instance to look up.
  if (Proc == DefWindowProc) return DefWindowProc(Window, Message, WParam, LParam);
  // The call ends the caller's way: a tail call, no frame kept for it.
  if (IsObjectInstanceToken(Proc)) return CallObjectInstance(Proc, Window, Message, WParam, LParam);
  return Proc(Window, Message, WParam, LParam);
}

LRESULT SendMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Window == HWND_BROADCAST) {
    for (HWND Target : BroadcastTargets())
      if (FindWindowRecord(Target)) SendMessage(Target, Message, WParam, LParam);
    return 0;
  }
  const TWindow* W = FindWindowRecord(Window);
  return W ? SendToWindow(W, Message, WParam, LParam) : 0;
}

LRESULT SendToWindow(const TWindow* W, UINT Message, WPARAM WParam, LPARAM LParam) {
  // The record is not held through the call: nothing reads it afterwards.
  const HWND Window = W->Handle;
  if (HasHook(WH_CALLWNDPROC)) [[unlikely]] {
    CWPSTRUCT Info{LParam, WParam, Message, Window};
    CallHooks({WH_CALLWNDPROC, 1, Window, Message, WParam, LParam}, HC_ACTION, 1,
              THookParams::Of(&Info));
    W = FindWindowRecord(Window);
    if (!W) return 0;
  }
  return CallWindowProc(W->Proc, Window, Message, WParam, LParam);
}

BOOL SendNotifyMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Window != HWND_BROADCAST && !FindWindowRecord(Window)) return 0;
  SendMessage(Window, Message, WParam, LParam);
  return 1;
}

BOOL PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Window == HWND_BROADCAST) {
    for (HWND Target : BroadcastTargets())
      PostMessage(Target, Message, WParam, LParam);
    return 1;
  }
  if (Window && !FindWindowRecord(Window)) return 0;
  TWindowState& S = WindowState();
  const DWORD Time = DWORD(ClockMilliseconds());
  // Filled in where it is kept: built aside and copied in, its fields' stores
  // stalled the copy's wider loads (a leave is posted for every crossing).
  MSG& Msg = S.Posted.emplace_back();
  Msg.hwnd = Window;
  Msg.message = Message;
  Msg.wParam = WParam;
  Msg.lParam = LParam;
  Msg.time = Time;
  Msg.pt = S.CursorPos;
  return 1;
}

BOOL PostThreadMessage(DWORD, UINT Message, WPARAM WParam, LPARAM LParam) {
  return PostMessage(nullptr, Message, WParam, LParam);
}

void PostQuitMessage(Integer ExitCode) {
  WindowState().QuitPosted = true;
  WindowState().QuitCode = ExitCode;
}

BOOL GetMessage(MSG* Msg, HWND Window, UINT First, UINT Last) {
  if (!Msg) return -1;
  for (;;) {
    if (Window && Window != reinterpret_cast<HWND>(std::intptr_t(-1)) && !FindWindowRecord(Window))
      return -1;
    if (TakeMessage(*Msg, Window, First, Last, TTake::Remove))
      return Msg->message == WM_QUIT ? 0 : 1;
    Idle();
    if (TakeMessage(*Msg, Window, First, Last, TTake::Remove))
      return Msg->message == WM_QUIT ? 0 : 1;
    WindowBackEnd().WaitForInput(MillisecondsToNextTimer());
  }
}

[[gnu::hot]] BOOL PeekMessage(MSG* Msg, HWND Window, UINT First, UINT Last, UINT Flags) {
  if (!Msg) return 0;
  if (TakeMessage(*Msg, Window, First, Last, (Flags & PM_REMOVE) ? TTake::Remove : TTake::Peek))
    return 1;
  Idle();
  return 0;
}

BOOL WaitMessage() {
  MSG Msg;
  while (!TakeMessage(Msg, nullptr, 0, 0, TTake::Look)) {
    Idle();
    WindowBackEnd().WaitForInput(MillisecondsToNextTimer());
  }
  return 1;
}

BOOL TranslateKeyDown(const MSG& Msg) {
  const WORD Key = WORD(Msg.wParam);
  DWORD Char;
  if (Key == VK_PACKET) {
    Char = Msg.lPrivate;
  } else {
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    const bool Control = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
    Char = CharFromKey(Key, Shift, Control);
    // Back ends with their own text events give printable characters there;
    // system characters (Alt held) come from the keys everywhere.
    if (Msg.message == WM_KEYDOWN && WindowBackEnd().TextFromEvents() && Char >= 32 && Char != 127)
      Char = 0;
  }
  if (!Char) return 0;
  MSG CharMsg = Msg;
  CharMsg.message = Msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  CharMsg.wParam = Char;
  CharMsg.lPrivate = 0;
  // Next in the queue, before anything posted meanwhile.
  WindowState().Posted.push_front(CharMsg);
  return 1;
}

namespace {

// A timer's message answered here: a timer killed after its message was taken
// never fires, and one with a procedure calls it instead of its window's.
[[gnu::noinline]] bool TimerAnsweredApart(const MSG& Msg) {
  if (!TimerExists(Msg.hwnd, Msg.wParam)) return true;
  TMessage Timer = MessageOf(Msg);
  const TIMERPROC Proc = TWMTimer(Timer).TimerProc();
  if (!Proc) return false;
  Proc(Msg.hwnd, WM_TIMER, TWMTimer(Timer).TimerID(), Msg.time);
  return true;
}

} // namespace

[[gnu::hot]] LRESULT DispatchMessage(const MSG* Msg) {
  if (!Msg) return 0;
  if (Msg->message == WM_TIMER && Msg->lPrivate == 1 && TimerAnsweredApart(*Msg)) return 0;
  const TWindow* W = FindWindowRecord(Msg->hwnd);
  return W ? CallWindowProc(W->Proc, Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam) : 0;
}

UINT RegisterWindowMessage(LPCSTR Name) {
  if (!Name || !*Name) return 0;
  TWindowState& S = WindowState();
  const String Key = UpperCase(Name);
  auto Found = S.RegisteredMessages.find(Key);
  if (Found != S.RegisteredMessages.end()) return Found->second;
  if (S.NextRegisteredMessage > 0xFFFF) return 0;
  const UINT Id = S.NextRegisteredMessage++;
  S.RegisteredMessages[Key] = Id;
  return Id;
}

DWORD GetMessageTime() {
  return LastMessageTime;
}

DWORD GetMessagePos() {
  return MAKELONG(WORD(LastMessagePos.X), WORD(LastMessagePos.Y));
}

BOOL InSendMessage() {
  return 0;
}

DWORD GetQueueStatus(UINT Flags) {
  TWindowState& S = WindowState();
  UINT Status = 0;
  if (!S.Posted.empty() || S.QuitPosted) Status |= QS_POSTMESSAGE;
  for (const TInputEvent& E : S.Input)
    Status |= E.Kind == TInputKind::MouseMove ? QS_MOUSEMOVE
              : E.Kind == TInputKind::ButtonDown || E.Kind == TInputKind::ButtonUp ||
                      E.Kind == TInputKind::Wheel || E.Kind == TInputKind::HWheel
                  ? QS_MOUSEBUTTON
                  : QS_KEY;
  if (NextWindowToPaint()) Status |= QS_PAINT;
  if (MillisecondsToNextTimer() == 0) Status |= QS_TIMER;
  Status &= Flags;
  return MAKELONG(WORD(Status), WORD(Status));
}

HHOOK SetWindowsHookEx(Integer Kind, HOOKPROC Proc, HINSTANCE, DWORD) {
  if (!Proc || (Kind != WH_CALLWNDPROC && Kind != WH_GETMESSAGE && Kind != WH_MOUSE))
    return nullptr;
  static std::uintptr_t NextHook = 0x4000;
  THook Hook;
  Hook.Handle = reinterpret_cast<HHOOK>(++NextHook);
  Hook.Kind = Kind;
  Hook.Proc = Proc;
  WindowState().Hooks.push_back(Hook);
  return Hook.Handle;
}

BOOL UnhookWindowsHookEx(HHOOK Hook) {
  auto& Hooks = WindowState().Hooks;
  for (auto It = Hooks.begin(); It != Hooks.end(); ++It)
    if (It->Handle == Hook) {
      Hooks.erase(It);
      return 1;
    }
  return 0;
}

namespace {

// The innermost walk goes on from the hook running now.
LRESULT CallNextOfRunning(Integer Code, WPARAM WParam, LPARAM LParam) {
  THookCall& Call = *InnermostHookCall;
  return RunHookAfter(Call, Call.Running, Code, WParam, LParam);
}

// A hook handing on by its own handle: from its place in the innermost walk
// of its kind (a walk of another kind may run inside that one); an unhooked
// handle hands on as a null one does.
[[gnu::noinline]] LRESULT CallNextOfHandle(HHOOK Hook, Integer Code, WPARAM WParam, LPARAM LParam) {
  const THook* Known = FindHook(Hook);
  if (!Known) return CallNextOfRunning(Code, WParam, LParam);
  THookCall* Walk = InnermostHookCall;
  while (Walk && Walk->Subject->Kind != Known->Kind)
    Walk = Walk->Outer;
  if (!Walk) return 0;
  THookCall& Call = *Walk;
  // A hook set after the walk began is not in its chain: on from the running one.
  const std::uintptr_t Number = HookNumber(Known->Handle);
  return RunHookAfter(Call, Number <= Call.First ? Number : Call.Running, Code, WParam, LParam);
}

} // namespace

[[gnu::hot]] LRESULT CallNextHookEx(HHOOK Hook, Integer Code, WPARAM WParam, LPARAM LParam) {
  if (!InnermostHookCall) return 0;
  if (Hook) [[unlikely]]
    return CallNextOfHandle(Hook, Code, WParam, LParam);
  // Mostly the running hook is the chain's last and nothing is left to run.
  return CallNextOfRunning(Code, WParam, LParam);
}

DWORD GetCurrentThreadId() {
  return 1;
}

void BroadcastSettingChange(UINT Action, LPCSTR Section) {
  SendMessage(HWND_BROADCAST, TWMSettingChange::Make(Action, Section));
}

void BroadcastSysColorChange() {
  SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
}

void BroadcastThemeChanged() {
  SendMessage(HWND_BROADCAST, WM_THEMECHANGED, 0, 0);
}

void BroadcastTimeChange() {
  SendMessage(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
}
