#include "platform/windows/HeadlessTesting.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/SurfaceDump.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/HeadlessBackEnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"
#include "platform/windows/WindowsConsts.h"

namespace Headless {

namespace {

THeadlessBackEnd* BackEnd() {
  return dynamic_cast<THeadlessBackEnd*>(&WindowBackEnd());
}

} // namespace

TScreen::TScreen(Integer Width, Integer Height) {
  ResetWindowSystem();
  SetWindowBackEnd(std::make_unique<THeadlessBackEnd>());
  SetMonitors(
      {MONITORINFO{sizeof(MONITORINFO), {0, 0, Width, Height}, {0, 0, Width, Height - 30}, 0}});
  SetClock(EncodeDateTime(2026, 1, 5, 9, 0, 0, 0));
}

TScreen::~TScreen() {
  ResetWindowSystem();
  UseSystemClock();
}

[[gnu::hot]] void ProcessMessages() {
  // A window that never validates its update region would spin forever.
  constexpr int Limit = 1000000;
  MSG Msg;
  for (int I = 0; I < Limit; ++I) {
    if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return;
    if (Msg.message == WM_QUIT) {
      PostQuitMessage(Integer(Msg.wParam));
      return;
    }
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  }
  throw Exception(&SQueueNeverEmpties);
}

void Advance(std::int64_t Milliseconds) {
  const std::int64_t Target = ClockMilliseconds() + Milliseconds;
  for (;;) {
    const std::int64_t Next = MillisecondsToNextTimer();
    if (Next < 0 || ClockMilliseconds() + Next > Target) break;
    AdvanceClockMilliseconds(Next);
    ProcessMessages();
  }
  AdvanceClockMilliseconds(Target - ClockMilliseconds());
  ProcessMessages();
}

void MoveMouse(Integer X, Integer Y) {
  InjectMouseMove({X, Y});
  ProcessMessages();
}

void PressMouse(Integer Button) {
  InjectMouseButton(Button, true);
  ProcessMessages();
}

void ReleaseMouse(Integer Button) {
  InjectMouseButton(Button, false);
  ProcessMessages();
}

void Click(Integer X, Integer Y, Integer Button) {
  MoveMouse(X, Y);
  PressMouse(Button);
  ReleaseMouse(Button);
}

void DoubleClick(Integer X, Integer Y) {
  Click(X, Y);
  Click(X, Y);
}

void Wheel(Integer Delta) {
  InjectMouseWheel(Delta);
  ProcessMessages();
}

void KeyDown(WORD Key, bool Repeat) {
  InjectKey(Key, true, Repeat);
  ProcessMessages();
}

void KeyUp(WORD Key) {
  InjectKey(Key, false);
  ProcessMessages();
}

void PressKey(WORD Key) {
  KeyDown(Key);
  KeyUp(Key);
}

void TypeText(const String& Text) {
  for (DWORD C : CodePointsOf(Text))
    InjectText(C);
  ProcessMessages();
}

void TypeImeText(const String& Text) {
  InjectImeText(CodePointsOf(Text));
  ProcessMessages();
}

void WithKey(WORD Modifier, const std::function<void()>& Action) {
  KeyDown(Modifier);
  Action();
  KeyUp(Modifier);
}

void WhenIdle(std::function<void()> Action) {
  if (auto* B = BackEnd()) B->WhenIdle(std::move(Action));
}

std::size_t PendingIdleActions() {
  auto* B = BackEnd();
  return B ? B->PendingIdleActions() : 0;
}

void AnswerMessageBox(Integer Answer) {
  if (auto* B = BackEnd()) B->AnswerMessageBox(Answer);
}

std::vector<TMessageBoxShown> MessageBoxesShown() {
  std::vector<TMessageBoxShown> Out;
  if (auto* B = BackEnd())
    for (const auto& Call : B->MessageBoxCalls())
      Out.push_back({Call.Text, Call.Caption, Call.Type});
  return Out;
}

COLORREF ScreenPixel(Integer X, Integer Y) {
  ComposeScreen();
  auto Screen = LookupBitmap(GetVirtualScreenBitmap());
  const TPoint Origin = WindowState().ScreenOrigin;
  X -= Origin.X;
  Y -= Origin.Y;
  if (!Screen || !Screen->Surface->Contains(X, Y)) return CLR_INVALID;
  return ColorRefFromPixel(Screen->Surface->Pixel(X, Y));
}

COLORREF ClientPixel(HWND Window, Integer X, Integer Y) {
  POINT P{X, Y};
  if (!ClientToScreen(Window, &P)) return CLR_INVALID;
  return ScreenPixel(P.X, P.Y);
}

COLORREF WindowPixel(HWND Window, Integer X, Integer Y) {
  TWindow* W = FindWindowRecord(Window);
  TWindow* Top = W ? TopLevelOf(W) : nullptr;
  auto Bitmap = Top ? LookupBitmap(Top->Backing) : nullptr;
  if (!Bitmap) return CLR_INVALID;
  const TRect Client = RectInTopLevel(W, true);
  X += Client.Left;
  Y += Client.Top;
  if (!Bitmap->Surface->Contains(X, Y)) return CLR_INVALID;
  return ColorRefFromPixel(Bitmap->Surface->Pixel(X, Y));
}

bool DumpScreen(const String& FileName) {
  ComposeScreen();
  return SaveBitmapToPng(GetVirtualScreenBitmap(), FileName);
}

bool CaptionActive(HWND Window) {
  TWindow* W = FindWindowRecord(Window);
  return W && W->NcActive;
}

const std::vector<UINT>& Beeps() {
  return WindowState().Beeps;
}

} // namespace Headless
