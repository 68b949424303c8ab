#include "platform/windows/BackEnd.h"

#include <cstdlib>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/windows/Caret.h"
#include "platform/windows/HeadlessBackEnd.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SdlBackEnd.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"

namespace {

std::shared_ptr<TWindowClassRecord> SystemClass(const char* Name, UINT Style) {
  auto Class = std::make_shared<TWindowClassRecord>();
  Class->Name = Name;
  Class->Style = Style;
  Class->Proc = DefWindowProc;
  return Class;
}

std::shared_ptr<TWindow> RootWindow(const char* ClassName, bool Visible) {
  auto Root = std::make_shared<TWindow>();
  Root->Class = SystemClass(ClassName, 0);
  Root->Proc = DefWindowProc;
  Root->Style = (Visible ? WS_VISIBLE : 0) | WS_CLIPCHILDREN;
  return Root;
}

void RegisterSystemClasses() {
  WNDCLASSEX Static;
  Static.lpfnWndProc = DefWindowProc;
  Static.lpszClassName = "STATIC";
  RegisterClassEx(&Static);
}

void InitialiseState(TWindowState& S) {
  S.Desktop = RootWindow("#32769", true);
  S.MessageRoot = RootWindow("Message", false);
  // Root windows take the first slots, so that their handles are checked
  // like any other.
  for (auto* Root : {&S.Desktop, &S.MessageRoot}) {
    S.Slots.push_back({*Root, 1});
    (*Root)->Handle =
        reinterpret_cast<HWND>((std::uintptr_t(1) << 20) | std::uintptr_t(S.Slots.size()));
  }
  S.Monitors.push_back({{0, 0, 1024, 768}, {0, 0, 1024, 738}, true});
  S.Desktop->Rect = S.Desktop->Client = {0, 0, 1024, 768};
  SetVirtualScreenSize(1024, 768);
  S.ScreenDamage.Add({0, 0, 1024, 768});
  SetWindowDCHooks(GetWindowDCHook, ReleaseWindowDCHook);
  SetScreenDCHook(ComposeScreen); // screen drawing goes over the current picture
  static TSysColorChangeHook Previous = SetSysColorChangeHook([] {
    BroadcastSysColorChange();
    if (Previous) Previous();
  });
  RegisterSystemClasses();
}

} // namespace

// Set before the start-up, which asks for the state again.
TWindowState* StartedWindowState = nullptr;

[[gnu::noinline, gnu::cold]] TWindowState& StartWindowState() {
  static TWindowState Instance;
  StartedWindowState = &Instance;
  InitialiseState(Instance);
  return Instance;
}

void SetWindowBackEnd(std::unique_ptr<TWindowBackEnd> BackEnd) {
  WindowState().BackEnd = std::move(BackEnd);
}

TWindowBackEnd& WindowBackEnd() {
  auto& BackEnd = WindowState().BackEnd;
  if (!BackEnd) BackEnd = std::make_unique<THeadlessBackEnd>();
  return *BackEnd;
}

void ChooseWindowBackEnd() {
  const char* Display = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  if ((Display && *Display) || (Wayland && *Wayland))
    if (auto Sdl = CreateSdlBackEnd()) {
      SetWindowBackEnd(std::move(Sdl));
      return;
    }
  SetWindowBackEnd(std::make_unique<THeadlessBackEnd>());
}

void ResetWindowSystem() {
  TWindowState& S = WindowState();
  DestroyCaret();
  for (TWindow* Root : {S.Desktop.get(), S.MessageRoot.get()}) {
    std::vector<HWND> Top;
    for (TWindow* W : Root->Children)
      Top.push_back(W->Handle);
    for (HWND W : Top)
      DestroyWindow(W);
  }
  S.Posted.clear();
  S.PaintQueue.clear();
  S.Input.clear();
  S.QuitPosted = false;
  S.Hooks.clear();
  S.Timers.clear();
  S.Focus = S.Active = S.Capture = S.MouseWindow = nullptr;
  S.AppActive = false;
  S.Tracking = TRACKMOUSEEVENT{};
  S.LastClick = TClickRecord{};
  std::fill(std::begin(S.KeyState), std::end(S.KeyState), Byte(0));
  std::fill(std::begin(S.AsyncKeyState), std::end(S.AsyncKeyState), Byte(0));
  S.Cursor = nullptr;
  S.CursorPos = {};
  S.DoubleClickTime = 500;
  S.CaretBlinkTime = 530;
  S.Beeps.clear();
  // Classes registered by the program go; the system's stay.
  for (auto It = S.Classes.begin(); It != S.Classes.end();)
    It = It->first == "STATIC" ? std::next(It) : S.Classes.erase(It);
  ResetSystemMetrics();
  SetMonitors({MONITORINFO{sizeof(MONITORINFO), {0, 0, 1024, 768}, {0, 0, 1024, 738}, 0}});
  S.BackEnd.reset();
}
