#pragma once
// Timers on the settable clock: window timers (WM_TIMER with the id) and
// callback timers. A due timer yields one WM_TIMER when nothing else waits;
// a timer killed after its message was taken never fires.

#include "platform/windows/WinMessages.h"

// With a window: its id (Id; 0 on failure). Without: a new id.
UINT_PTR SetTimer(HWND Window, UINT_PTR Id, UINT Elapse, TIMERPROC Proc);
BOOL KillTimer(HWND Window, UINT_PTR Id);
DWORD GetTickCount();
std::uint64_t GetTickCount64();
// Milliseconds until the next timer is due (-1: none).
std::int64_t MillisecondsToNextTimer();
