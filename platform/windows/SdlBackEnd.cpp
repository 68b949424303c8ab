#include "platform/windows/SdlBackEnd.h"

#if GW_HAVE_SDL2

#include <SDL.h>

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageBoxes.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SdlWindowManager.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowTree.h"
#include "platform/windows/WindowsConsts.h"

namespace {

WORD KeyFromSdl(SDL_Keycode Key) {
  if (Key >= SDLK_a && Key <= SDLK_z) return WORD('A' + (Key - SDLK_a));
  if (Key >= SDLK_0 && Key <= SDLK_9) return WORD('0' + (Key - SDLK_0));
  if (Key >= SDLK_F1 && Key <= SDLK_F12) return WORD(VK_F1 + (Key - SDLK_F1));
  if (Key >= SDLK_KP_1 && Key <= SDLK_KP_9) return WORD(VK_NUMPAD1 + (Key - SDLK_KP_1));
  switch (Key) {
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return VK_RETURN;
  case SDLK_ESCAPE:
    return VK_ESCAPE;
  case SDLK_BACKSPACE:
    return VK_BACK;
  case SDLK_TAB:
    return VK_TAB;
  case SDLK_SPACE:
    return VK_SPACE;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT:
    return VK_SHIFT;
  case SDLK_LCTRL:
  case SDLK_RCTRL:
    return VK_CONTROL;
  case SDLK_LALT:
  case SDLK_RALT:
    return VK_MENU;
  case SDLK_LEFT:
    return VK_LEFT;
  case SDLK_RIGHT:
    return VK_RIGHT;
  case SDLK_UP:
    return VK_UP;
  case SDLK_DOWN:
    return VK_DOWN;
  case SDLK_HOME:
    return VK_HOME;
  case SDLK_END:
    return VK_END;
  case SDLK_PAGEUP:
    return VK_PRIOR;
  case SDLK_PAGEDOWN:
    return VK_NEXT;
  case SDLK_INSERT:
    return VK_INSERT;
  case SDLK_DELETE:
    return VK_DELETE;
  case SDLK_KP_0:
    return VK_NUMPAD0;
  case SDLK_KP_MULTIPLY:
    return VK_MULTIPLY;
  case SDLK_KP_PLUS:
    return VK_ADD;
  case SDLK_KP_MINUS:
    return VK_SUBTRACT;
  case SDLK_KP_DIVIDE:
    return VK_DIVIDE;
  case SDLK_KP_PERIOD:
    return VK_DECIMAL;
  case SDLK_SEMICOLON:
    return VK_OEM_1;
  case SDLK_EQUALS:
    return VK_OEM_PLUS;
  case SDLK_COMMA:
    return VK_OEM_COMMA;
  case SDLK_MINUS:
    return VK_OEM_MINUS;
  case SDLK_PERIOD:
    return VK_OEM_PERIOD;
  case SDLK_SLASH:
    return VK_OEM_2;
  case SDLK_BACKQUOTE:
    return VK_OEM_3;
  case SDLK_LEFTBRACKET:
    return VK_OEM_4;
  case SDLK_BACKSLASH:
    return VK_OEM_5;
  case SDLK_RIGHTBRACKET:
    return VK_OEM_6;
  case SDLK_QUOTE:
    return VK_OEM_7;
  case SDLK_CAPSLOCK:
    return VK_CAPITAL;
  case SDLK_APPLICATION:
    return VK_APPS;
  default:
    return 0;
  }
}

SDL_SystemCursor SdlCursorFor(DWORD Id) {
  switch (Id) {
  case IDC_IBEAM:
    return SDL_SYSTEM_CURSOR_IBEAM;
  case IDC_WAIT:
    return SDL_SYSTEM_CURSOR_WAIT;
  case IDC_APPSTARTING:
    return SDL_SYSTEM_CURSOR_WAITARROW;
  case IDC_CROSS:
    return SDL_SYSTEM_CURSOR_CROSSHAIR;
  case IDC_SIZENWSE:
    return SDL_SYSTEM_CURSOR_SIZENWSE;
  case IDC_SIZENESW:
    return SDL_SYSTEM_CURSOR_SIZENESW;
  case IDC_SIZEWE:
    return SDL_SYSTEM_CURSOR_SIZEWE;
  case IDC_SIZENS:
    return SDL_SYSTEM_CURSOR_SIZENS;
  case IDC_SIZEALL:
  case IDC_SIZE:
    return SDL_SYSTEM_CURSOR_SIZEALL;
  case IDC_NO:
    return SDL_SYSTEM_CURSOR_NO;
  case IDC_HAND:
    return SDL_SYSTEM_CURSOR_HAND;
  default:
    return SDL_SYSTEM_CURSOR_ARROW;
  }
}

class TSdlBackEnd : public TWindowBackEnd {
public:
  TSdlBackEnd() { SDL_StartTextInput(); }
  ~TSdlBackEnd() override {
    if (SdlServerGone()) return;
    for (auto& Entry : FWindows)
      SDL_DestroyWindow(Entry.second);
    for (auto& Entry : FCursors)
      SDL_FreeCursor(Entry.second);
    SDL_Quit(); // also closes its bus connection
  }
  const char* Name() const override { return "sdl2"; }
  // Only top-level windows are shown.
  bool ShowsScreenDrawing() const override { return false; }
  bool TextFromEvents() const override { return true; }

  void WaitForInput(std::int64_t Milliseconds) override {
    RestoreNotIconified();
    SDL_Event Event;
    const int Timeout = Milliseconds < 0 ? 100 : int(std::min<std::int64_t>(Milliseconds, 100));
    if (!SDL_WaitEventTimeout(&Event, Timeout)) return;
    Handle(Event);
    while (SDL_PollEvent(&Event))
      Handle(Event);
  }

  void TopLevelChanged(HWND Window) override {
    TWindow* W = FindWindowRecord(Window);
    if (!W || W->Parent != DesktopRecord()) return;
    SDL_Window* Native = FWindows.count(Window) ? FWindows[Window] : nullptr;
    if (!W->Visible()) {
      if (!Native) return;
      // SDL learns late that a window shown took the keyboard: any of ours counts.
      const bool HadKeyboard = SDL_GetKeyboardFocus() != nullptr;
      SDL_HideWindow(Native);
      if (HadKeyboard) KeyboardHolderGone();
      return;
    }
    // Minimised: iconified by the window manager, which can give it back
    // (SDL_WINDOWEVENT_RESTORED restores it). Without one the window stays
    // on the screen, so it is restored as soon as the loop asks for input.
    if (W->Style & WS_MINIMIZE) {
      if (!Native) return;
      if (SdlWindowManagerRuns(Native))
        SDL_MinimizeWindow(Native);
      else
        FNotIconified.push_back(Window);
      return;
    }
    const int Width = std::max(W->Rect.Width(), 1), Height = std::max(W->Rect.Height(), 1);
    if (!Native) {
      Uint32 Flags = SDL_WINDOW_BORDERLESS;
      if ((W->Style & WS_POPUP) || (W->ExStyle & WS_EX_TOOLWINDOW))
        Flags |= SDL_WINDOW_SKIP_TASKBAR;
      Native = SDL_CreateWindow(W->Text.c_str(), W->Rect.Left, W->Rect.Top, Width, Height, Flags);
      if (!Native) return;
      FWindows[Window] = Native;
      FHandles[SDL_GetWindowID(Native)] = Window;
      FKnown[Window] = Bounds(W->Rect.Left, W->Rect.Top, Width, Height);
    } else {
      SDL_SetWindowTitle(Native, W->Text.c_str());
      // Only what changed here is sent: what followed the server is there already.
      TRect& Known = FKnown[Window];
      if (W->Rect.TopLeft() != Known.TopLeft())
        SDL_SetWindowPosition(Native, W->Rect.Left, W->Rect.Top);
      if (Width != Known.Width() || Height != Known.Height())
        SDL_SetWindowSize(Native, Width, Height);
      Known = Bounds(W->Rect.Left, W->Rect.Top, Width, Height);
      if (SDL_GetWindowFlags(Native) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(Native);
      SDL_ShowWindow(Native);
    }
    W->BackingDamage.Add({0, 0, W->Rect.Width(), W->Rect.Height()});
  }

  void TopLevelDestroyed(HWND Window) override {
    auto Found = FWindows.find(Window);
    if (Found == FWindows.end()) return;
    const bool HadKeyboard = SDL_GetKeyboardFocus() != nullptr;
    FHandles.erase(SDL_GetWindowID(Found->second));
    FKnown.erase(Window);
    SDL_DestroyWindow(Found->second);
    FWindows.erase(Found);
    if (HadKeyboard) KeyboardHolderGone();
  }

  // Each window shows the parts of its own surface drawn since the last
  // time; the screen of the window system is never composed for it.
  void Present() override {
    for (auto& [Window, Native] : FWindows) {
      TWindow* W = FindWindowRecord(Window);
      if (!W || W->BackingDamage.IsEmpty() || !W->Backing) continue;
      auto Bitmap = LookupBitmap(W->Backing);
      SDL_Surface* Target = SDL_GetWindowSurface(Native);
      if (!Bitmap || !Target) continue;
      const TSurface& Source = *Bitmap->Surface;
      SDL_Surface* View = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<Byte*>(Source.Bits()), Source.Width(), Source.Height(), 32, Source.Stride(),
          SDL_PIXELFORMAT_ARGB8888);
      if (!View) continue;
      SDL_SetSurfaceBlendMode(View, SDL_BLENDMODE_NONE);
      std::vector<SDL_Rect> Changed;
      for (const TRect& R : W->BackingDamage.Rects()) {
        SDL_Rect Area{R.Left, R.Top, R.Width(), R.Height()};
        SDL_Rect To = Area;
        SDL_BlitSurface(View, &Area, Target, &To);
        Changed.push_back(To);
      }
      SDL_FreeSurface(View);
      SDL_UpdateWindowSurfaceRects(Native, Changed.data(), int(Changed.size()));
      W->BackingDamage.Clear();
    }
  }

  void CursorChanged(HCURSOR Cursor) override {
    const SDL_SystemCursor Shape = SdlCursorFor(StandardCursorId(Cursor));
    if (!FCursors.count(Shape)) FCursors[Shape] = SDL_CreateSystemCursor(Shape);
    if (FCursors[Shape]) SDL_SetCursor(FCursors[Shape]);
  }

  void ClipboardChanged(const String& Text) override { SDL_SetClipboardText(Text.c_str()); }

  std::optional<String> ClipboardText() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* Text = SDL_GetClipboardText();
    if (!Text) return std::nullopt;
    String Result = Text;
    SDL_free(Text);
    return Result;
  }

  Integer ShowMessageBox(HWND Owner, const String& Text, const String& Caption,
                         UINT Type) override {
    static constexpr const TResStringRec* Labels[] = {nullptr,       &SMsgBoxOK,    &SMsgBoxCancel,
                                                      &SMsgBoxAbort, &SMsgBoxRetry, &SMsgBoxIgnore,
                                                      &SMsgBoxYes,   &SMsgBoxNo};
    const auto Ids = MessageBoxButtons(Type);
    const std::size_t Default = std::min<std::size_t>((Type & MB_DEFMASK) >> 8, Ids.size() - 1);
    std::vector<String> Texts;
    for (Integer Id : Ids)
      Texts.push_back(LoadResString(Labels[Id]));
    std::vector<SDL_MessageBoxButtonData> Buttons;
    for (std::size_t I = 0; I < Ids.size(); ++I) {
      Uint32 Flags = 0;
      if (I == Default) Flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      if (Ids[I] == IDCANCEL || Ids[I] == IDNO) Flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      Buttons.push_back({Flags, int(Ids[I]), Texts[I].c_str()});
    }
    const UINT Icon = Type & MB_ICONMASK;
    SDL_MessageBoxData Data{};
    Data.flags = Icon == MB_ICONHAND          ? SDL_MESSAGEBOX_ERROR
                 : Icon == MB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                              : SDL_MESSAGEBOX_INFORMATION;
    TWindow* Top = TopLevelOf(FindWindowRecord(Owner));
    Data.window = Top && FWindows.count(Top->Handle) ? FWindows[Top->Handle] : nullptr;
    Data.title = Caption.c_str();
    Data.message = Text.c_str();
    Data.numbuttons = int(Buttons.size());
    Data.buttons = Buttons.data();
    int Chosen = 0;
    if (SDL_ShowMessageBox(&Data, &Chosen) != 0) return 0;
    return Chosen < 0 ? (Ids.size() > 1 ? IDCANCEL : IDOK) : Chosen;
  }

private:
  std::map<HWND, SDL_Window*> FWindows;
  std::map<Uint32, HWND> FHandles;
  std::map<SDL_SystemCursor, SDL_Cursor*> FCursors;
  bool FKeyboardDropped = false;
  // Minimised where no window manager could iconify them.
  std::vector<HWND> FNotIconified;
  // The pointer's place on the screen at the last motion.
  std::optional<TPoint> FPointer;
  // Where the server has each window, as far as we know.
  std::map<HWND, TRect> FKnown;

  // The server moved or sized a window (a window manager placing it, or the
  // user through one): ours follows, so that the pointer hits where it shows.
  // A size is the user's, kept within the window's track sizes: one outside
  // them goes back to the server.
  void FollowServer(HWND Window, TPoint Value, bool Size) {
    TWindow* W = FindWindowRecord(Window);
    if (!W) return;
    TRect& Known = FKnown[Window];
    Known = Size ? Bounds(Known.Left, Known.Top, Value.X, Value.Y)
                 : Bounds(Value.X, Value.Y, Known.Width(), Known.Height());
    const TPoint Now = Size ? TPoint{W->Rect.Width(), W->Rect.Height()} : W->Rect.TopLeft();
    if (Value == Now) return;
    if (Size) {
      const TSize Allowed = ClampToTrackSize(Window, {Value.X, Value.Y});
      SetWindowPos(Window, nullptr, 0, 0, Allowed.cx, Allowed.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else
      SetWindowPos(Window, nullptr, Value.X, Value.Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The server still shows them and gives them input: so are they.
  void RestoreNotIconified() {
    std::vector<HWND> Windows;
    std::swap(Windows, FNotIconified);
    for (HWND Window : Windows)
      if (IsWindow(Window) && IsIconic(Window)) ShowWindow(Window, SW_RESTORE);
  }

  // SDL gives every window it shows the server's keyboard when no window
  // manager does, and the server drops it when that window goes: once one of
  // ours has gone, the window holding our focus takes the keys again, or else
  // the next one activated.
  void KeyboardHolderGone() {
    FKeyboardDropped = true;
    for (HWND Candidate : {GetFocus(), GetActiveWindow()})
      if (TWindow* Top = TopLevelOf(FindWindowRecord(Candidate))) TopLevelActivated(Top->Handle);
  }

  void TopLevelActivated(HWND Window) override {
    TWindow* W = FindWindowRecord(Window);
    auto Found = W && W->Visible() ? FWindows.find(Window) : FWindows.end();
    if (Found == FWindows.end()) return;
    SDL_Window* Holder = SDL_GetKeyboardFocus();
    // Only while our windows hold the keyboard: never taken from another program.
    if (!FKeyboardDropped && (!Holder || Holder == Found->second)) return;
    SDL_SetWindowInputFocus(Found->second);
    FKeyboardDropped = false;
  }

  // Event points are relative to the native window where the server has it
  // (while a window is dragged ours may already be elsewhere).
  TPoint ScreenPoint(Uint32 WindowId, int X, int Y) {
    SDL_Window* Native = SDL_GetWindowFromID(WindowId);
    if (!Native) return {X, Y};
    int Left = 0, Top = 0;
    SDL_GetWindowPosition(Native, &Left, &Top);
    return {Left + X, Top + Y};
  }

  void Handle(const SDL_Event& E) {
    switch (E.type) {
    case SDL_MOUSEMOTION:
      FPointer = ScreenPoint(E.motion.windowID, E.motion.x, E.motion.y);
      InjectMouseMove(*FPointer);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int Button = E.button.button == SDL_BUTTON_LEFT     ? 0
                         : E.button.button == SDL_BUTTON_RIGHT  ? 1
                         : E.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      if (Button < 0) break;
      // SDL gives a button the last motion's point in the window: once the
      // window moved (dragged by its caption) that point is stale, the
      // pointer's place on the screen is not.
      if (!FPointer) FPointer = ScreenPoint(E.button.windowID, E.button.x, E.button.y);
      InjectMouseMove(*FPointer);
      InjectMouseButton(Button, E.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (E.wheel.y) InjectMouseWheel(E.wheel.y * WHEEL_DELTA);
      if (E.wheel.x) InjectMouseWheel(E.wheel.x * WHEEL_DELTA, true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (WORD Key = KeyFromSdl(E.key.keysym.sym))
        InjectKey(Key, E.type == SDL_KEYDOWN, E.key.repeat != 0);
      break;
    case SDL_TEXTINPUT:
      // With the left Alt held the keys make system characters instead.
      if ((SDL_GetModState() & KMOD_LALT) && !(SDL_GetModState() & KMOD_CTRL)) break;
      for (DWORD C : CodePointsOf(E.text.text))
        InjectText(C);
      break;
    case SDL_WINDOWEVENT: {
      auto Found = FHandles.find(E.window.windowID);
      if (Found == FHandles.end()) break;
      if (E.window.event == SDL_WINDOWEVENT_CLOSE) PostMessage(Found->second, WM_CLOSE, 0, 0);
      if (E.window.event == SDL_WINDOWEVENT_EXPOSED)
        if (TWindow* W = FindWindowRecord(Found->second))
          W->BackingDamage.Add({0, 0, W->Rect.Width(), W->Rect.Height()});
      if (E.window.event == SDL_WINDOWEVENT_MOVED)
        FollowServer(Found->second, {E.window.data1, E.window.data2}, false);
      if (E.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        FollowServer(Found->second, {E.window.data1, E.window.data2}, true);
      if (E.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetApplicationActive(true);
      if (E.window.event == SDL_WINDOWEVENT_RESTORED && IsIconic(Found->second))
        ShowWindow(Found->second, SW_RESTORE);
      break;
    }
    case SDL_QUIT:
      PostQuitMessage(0);
      break;
    default:
      break;
    }
  }
};

} // namespace

std::unique_ptr<TWindowBackEnd> CreateSdlBackEnd() {
  // A click that activates a window is still a click: WM_MOUSEACTIVATE decides.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Every frame is drawn by the CPU: the window surface goes straight to the
  // server. SDL's accelerated framebuffer would first start OpenGL (on a
  // software renderer: a dozen threads, ~90 MB, the larger part of start-up).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  WatchSdlServer();
  // The monitors are the displays, the first one primary.
  std::vector<MONITORINFO> Monitors;
  for (int I = 0; I < SDL_GetNumVideoDisplays(); ++I) {
    SDL_Rect Bounds, Usable;
    if (SDL_GetDisplayBounds(I, &Bounds) != 0) continue;
    if (SDL_GetDisplayUsableBounds(I, &Usable) != 0) Usable = Bounds;
    MONITORINFO Info;
    Info.rcMonitor = {Bounds.x, Bounds.y, Bounds.x + Bounds.w, Bounds.y + Bounds.h};
    Info.rcWork = {Usable.x, Usable.y, Usable.x + Usable.w, Usable.y + Usable.h};
    Monitors.push_back(Info);
  }
  if (!Monitors.empty()) SetMonitors(Monitors);
  return std::make_unique<TSdlBackEnd>();
}

#else

std::unique_ptr<TWindowBackEnd> CreateSdlBackEnd() {
  return nullptr;
}

#endif
