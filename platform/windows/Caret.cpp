#include "platform/windows/Caret.h"

#include <algorithm>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Clock.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"

namespace {

void Invert() {
  TCaret& C = WindowState().Caret;
  HDC DC = GetDCEx(C.Window, nullptr, DCX_CACHE);
  if (!DC) return;
  PatBlt(DC, C.Box.Left, C.Box.Top, C.Box.Width(), C.Box.Height(), DSTINVERT);
  ReleaseDC(C.Window, DC);
  C.Shown = !C.Shown;
}

void Erase() {
  if (WindowState().Caret.Shown) Invert();
}

void RestartBlink() {
  for (TTimer& T : WindowState().Timers)
    if (T.System) SetTimerDue(T, ClockMilliseconds() + T.Interval);
}

void RemoveBlinkTimer() {
  auto& Timers = WindowState().Timers;
  Timers.erase(
      std::remove_if(Timers.begin(), Timers.end(), [](const TTimer& T) { return T.System; }),
      Timers.end());
}

} // namespace

BOOL CreateCaret(HWND Window, HBITMAP, Integer Width, Integer Height) {
  if (!FindWindowRecord(Window)) return 0;
  DestroyCaret();
  TCaret& C = WindowState().Caret;
  C.Window = Window;
  C.Box = {0, 0, Width > 0 ? Width : GetSystemMetrics(SM_CXBORDER),
           Height > 0 ? Height : GetSystemMetrics(SM_CYBORDER)};
  C.HideLevel = 1;
  C.Shown = false;
  TTimer Blink;
  Blink.System = true;
  Blink.Interval = WindowState().CaretBlinkTime;
  SetTimerDue(Blink, ClockMilliseconds() + Blink.Interval);
  WindowState().Timers.push_back(Blink);
  return 1;
}

BOOL DestroyCaret() {
  TCaret& C = WindowState().Caret;
  if (!C.Window) return 0;
  if (FindWindowRecord(C.Window)) Erase();
  C = TCaret{};
  RemoveBlinkTimer();
  return 1;
}

BOOL SetCaretPos(Integer X, Integer Y) {
  TCaret& C = WindowState().Caret;
  if (!C.Window) return 0;
  const bool WasShown = C.Shown;
  Erase();
  C.Box = {X, Y, X + C.Box.Width(), Y + C.Box.Height()};
  if (WasShown || C.HideLevel == 0) {
    Invert();
    RestartBlink();
  }
  return 1;
}

BOOL GetCaretPos(POINT* Point) {
  const TCaret& C = WindowState().Caret;
  if (!Point || !C.Window) return 0;
  *Point = C.Box.TopLeft();
  return 1;
}

BOOL ShowCaret(HWND Window) {
  TCaret& C = WindowState().Caret;
  if (!C.Window || (Window && Window != C.Window)) return 0;
  if (C.HideLevel > 0 && --C.HideLevel == 0) {
    if (!C.Shown) Invert();
    RestartBlink();
  }
  return 1;
}

BOOL HideCaret(HWND Window) {
  TCaret& C = WindowState().Caret;
  if (!C.Window || (Window && Window != C.Window)) return 0;
  ++C.HideLevel;
  Erase();
  return 1;
}

UINT GetCaretBlinkTime() {
  return WindowState().CaretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT Milliseconds) {
  WindowState().CaretBlinkTime = std::max<UINT>(Milliseconds, 1);
  for (TTimer& T : WindowState().Timers)
    if (T.System) T.Interval = WindowState().CaretBlinkTime;
  return 1;
}

HWND CaretWindow() {
  return WindowState().Caret.Window;
}

bool CaretDrawn() {
  return WindowState().Caret.Shown;
}

void CaretBlink() {
  TCaret& C = WindowState().Caret;
  if (C.Window && C.HideLevel == 0 && FindWindowRecord(C.Window)) Invert();
}
