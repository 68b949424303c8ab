#include "platform/windows/Timers.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/Clock.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

// The platform's bounds on timer intervals.
constexpr UINT MinimumInterval = 10;
constexpr UINT MaximumInterval = 0x7FFFFFFF;

bool Matches(HWND Window, HWND Filter) {
  if (!Filter) return true;
  return Window == Filter || IsChild(Filter, Window);
}

} // namespace

UINT_PTR SetTimer(HWND Window, UINT_PTR Id, UINT Elapse, TIMERPROC Proc) {
  TWindowState& S = WindowState();
  if (Window && !FindWindowRecord(Window)) return 0;
  const UINT Interval = std::clamp(Elapse, MinimumInterval, MaximumInterval);
  if (!Window) {
    const bool Existing = std::any_of(S.Timers.begin(), S.Timers.end(), [&](const TTimer& T) {
      return !T.Window && !T.System && T.Id == Id;
    });
    if (!Existing) Id = S.NextTimerId++;
  }
  auto Found = std::find_if(S.Timers.begin(), S.Timers.end(), [&](const TTimer& T) {
    return T.Window == Window && T.Id == Id && !T.System && !T.Hover;
  });
  TTimer Timer;
  Timer.Window = Window;
  Timer.Id = Id;
  Timer.Interval = Interval;
  SetTimerDue(Timer, ClockMilliseconds() + Interval);
  Timer.Proc = Proc;
  if (Found != S.Timers.end())
    *Found = Timer;
  else
    S.Timers.push_back(Timer);
  return Window && Id == 0 ? 1 : Id;
}

BOOL KillTimer(HWND Window, UINT_PTR Id) {
  auto& Timers = WindowState().Timers;
  auto Found = std::find_if(Timers.begin(), Timers.end(), [&](const TTimer& T) {
    return T.Window == Window && T.Id == Id && !T.System && !T.Hover;
  });
  if (Found == Timers.end()) return 0;
  Timers.erase(Found);
  return 1;
}

DWORD GetTickCount() {
  return DWORD(ClockMilliseconds());
}

std::uint64_t GetTickCount64() {
  return std::uint64_t(ClockMilliseconds());
}

std::int64_t MillisecondsToNextTimer() {
  const auto& Timers = WindowState().Timers;
  if (Timers.empty()) return -1;
  std::int64_t Next = Timers.front().Due;
  for (const TTimer& T : Timers)
    Next = std::min(Next, T.Due);
  return std::max<std::int64_t>(0, Next - ClockMilliseconds());
}

namespace {

// A timer is due: the caret blinks, the hover's message or the next timer's
// is made. Out of line: the loop asks for timers whenever its queue is empty.
[[gnu::noinline]] bool TakeDueTimerMessage(MSG& Msg, HWND Filter, bool Remove, std::int64_t Now) {
  TWindowState& S = WindowState();
  for (TTimer& T : S.Timers)
    if (T.System && T.Due <= Now) {
      SetTimerDue(T, Now + T.Interval);
      CaretBlink();
      break;
    }
  for (auto It = S.Timers.begin(); It != S.Timers.end(); ++It)
    if (It->Hover && It->Due <= Now && Matches(It->Window, Filter)) {
      // The pointer rested long enough: one WM_MOUSEHOVER, then hover tracking ends.
      const HWND Window = It->Window;
      if (Remove) {
        S.Timers.erase(It);
        S.Tracking.dwFlags &= ~TME_HOVER;
      }
      POINT P = S.CursorPos;
      ScreenToClient(Window, &P);
      Msg = MSG{};
      Msg.hwnd = Window;
      Msg.message = WM_MOUSEHOVER;
      Msg.wParam = 0;
      for (auto [Key, Flag] : {std::pair{VK_LBUTTON, MK_LBUTTON},
                               {VK_RBUTTON, MK_RBUTTON},
                               {VK_MBUTTON, MK_MBUTTON},
                               {VK_SHIFT, MK_SHIFT},
                               {VK_CONTROL, MK_CONTROL}})
        if (S.KeyState[Key] & 0x80) Msg.wParam |= Flag;
      Msg.lParam = MAKELPARAM(P.X, P.Y);
      Msg.time = DWORD(Now);
      return true;
    }
  TTimer* Next = nullptr;
  for (TTimer& T : S.Timers)
    if (!T.System && !T.Hover && T.Due <= Now && Matches(T.Window, Filter) &&
        (!Next || T.Due < Next->Due))
      Next = &T;
  if (!Next) return false;
  Msg = MSG{};
  Msg.hwnd = Next->Window;
  const TMessage Timer = TWMTimer::Make(Next->Id, Next->Proc);
  Msg.message = Timer.Msg;
  Msg.wParam = Timer.WParam;
  Msg.lParam = Timer.LParam;
  Msg.time = DWORD(Now);
  Msg.lPrivate = 1; // made by a timer: dispatch checks that it still exists
  if (Remove) SetTimerDue(*Next, Now + Next->Interval);
  return true;
}

} // namespace

bool TakeTimerMessage(MSG& Msg, HWND Filter, bool Remove, std::int64_t Now) {
  TWindowState& S = WindowState();
  std::int64_t Earliest = INT64_MAX;
  // A plain loop: the library's search, unrolled, ran four times the code.
  for (const TTimer& T : S.Timers) {
    if (T.Due <= Now) return TakeDueTimerMessage(Msg, Filter, Remove, Now);
    Earliest = std::min(Earliest, T.Due);
  }
  S.TimersQuietUntil = Earliest;
  return false;
}

void SetTimerDue(TTimer& Timer, std::int64_t Due) {
  Timer.Due = Due;
  TWindowState& S = WindowState();
  S.TimersQuietUntil = std::min(S.TimersQuietUntil, Due);
}

bool TimerExists(HWND Window, UINT_PTR Id) {
  const auto& Timers = WindowState().Timers;
  return std::any_of(Timers.begin(), Timers.end(), [&](const TTimer& T) {
    return T.Window == Window && T.Id == Id && !T.System;
  });
}

void KillTimersOf(HWND Window) {
  auto& Timers = WindowState().Timers;
  Timers.erase(std::remove_if(Timers.begin(), Timers.end(),
                              [&](const TTimer& T) { return T.Window == Window && !T.System; }),
               Timers.end());
}

void RestartHoverTimer(HWND Window, UINT Milliseconds) {
  StopHoverTimer();
  TTimer Hover;
  Hover.Window = Window;
  Hover.Hover = true;
  Hover.Interval = std::max<UINT>(Milliseconds, 1);
  SetTimerDue(Hover, ClockMilliseconds() + Hover.Interval);
  WindowState().Timers.push_back(Hover);
}

void StopHoverTimer() {
  auto& Timers = WindowState().Timers;
  Timers.erase(
      std::remove_if(Timers.begin(), Timers.end(), [](const TTimer& T) { return T.Hover; }),
      Timers.end());
}
