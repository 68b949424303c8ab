// The SDL2 back end on a real X server: the test runs itself again under
// xvfb-run, shows a window, moves the pointer, clicks and types through the
// X test extension and reads the window back from the server.

#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "tests/support/rtl/XvfbChild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/WinApi.h"

#if GW_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace {

constexpr char ChildVariable[] = "GW_XVFB_CHILD";

#if GW_HAVE_XTEST

COLORREF Painted = RGB(255, 0, 0);
bool Clicked = false;
WPARAM Typed = 0;
bool Minimised = false;

LRESULT Proc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  switch (M) {
  case WM_PAINT:
    PaintClient(W, Painted);
    return 0;
  case WM_LBUTTONDOWN:
    Clicked = GET_X_LPARAM(LP) == 70 && GET_Y_LPARAM(LP) == 60;
    Painted = RGB(0, 0, 255);
    InvalidateRect(W, nullptr, 1);
    return 0;
  case WM_CHAR:
    Typed = WP;
    return 0;
  case WM_SIZE:
    Minimised = Minimised || WP == SIZE_MINIMIZED;
    return DefWindowProc(W, M, WP, LP);
  case WM_GETMINMAXINFO: {
    auto* Limits = reinterpret_cast<MINMAXINFO*>(LP);
    Limits->ptMinTrackSize = {100, 100};
    Limits->ptMaxTrackSize = {400, 300};
    return 0;
  }
  default:
    return DefWindowProc(W, M, WP, LP);
  }
}

unsigned long ServerPixel(Display* X, int XPos, int YPos) {
  XImage* Image = XGetImage(X, DefaultRootWindow(X), XPos, YPos, 1, 1, AllPlanes, ZPixmap);
  if (!Image) return 0;
  const unsigned long Pixel = XGetPixel(Image, 0, 0) & 0xFFFFFF;
  XDestroyImage(Image);
  return Pixel;
}

// Runs the loop until Done or the time is up (every wait is bounded).
template <class F> bool PumpUntil(F Done) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < Limit) {
    MSG Msg;
    while (PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
    }
    if (Done()) return true;
    WindowBackEnd().WaitForInput(20);
  }
  return false;
}

// Runs the loop for a while, whatever comes.
void PumpFor(std::chrono::milliseconds Time) {
  const auto Until = std::chrono::steady_clock::now() + Time;
  PumpUntil([&] { return std::chrono::steady_clock::now() > Until; });
}

// The server side of a test: the SDL back end, and a connection of the
// test's own that reads the screen and sends input as the X test extension.
Display* OnServer() {
  ChooseWindowBackEnd();
  if (std::string(WindowBackEnd().Name()) != "sdl2") return nullptr;
  return XOpenDisplay(nullptr);
}

bool RegisterTestClass(const char* Name, WNDPROC Procedure = Proc) {
  WNDCLASSEX Class;
  Class.lpfnWndProc = Procedure;
  Class.lpszClassName = Name;
  return RegisterClassEx(&Class);
}

void ClickAt(Display* X, int XPos, int YPos) {
  XTestFakeMotionEvent(X, -1, XPos, YPos, 0);
  XTestFakeButtonEvent(X, 1, True, 0);
  XTestFakeButtonEvent(X, 1, False, 0);
  XFlush(X);
}

void RunOnServer() {
  Display* X = OnServer();
  ASSERT_NE(X, nullptr) << "no SDL back end on the server";
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800); // the server's screen
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  ASSERT_TRUE(RegisterTestClass("XvfbWindow"));
  HWND W = CreateWindowEx(0, "XvfbWindow", "On X", WS_POPUP | WS_VISIBLE, 50, 50, 200, 150, nullptr,
                          nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(W));
  EXPECT_TRUE(PumpUntil([&] { return ServerPixel(X, 100, 100) == 0xFF0000; }))
      << std::hex << ServerPixel(X, 100, 100);
  XTestFakeMotionEvent(X, -1, 120, 110, 0);
  XTestFakeButtonEvent(X, 1, True, 0);
  XTestFakeButtonEvent(X, 1, False, 0);
  const KeyCode A = XKeysymToKeycode(X, XK_a);
  XTestFakeKeyEvent(X, A, True, 0);
  XTestFakeKeyEvent(X, A, False, 0);
  XFlush(X);
  EXPECT_TRUE(PumpUntil([&] { return Clicked && Typed == 'a'; }))
      << "clicked " << Clicked << " typed " << Typed;
  EXPECT_TRUE(PumpUntil([&] { return ServerPixel(X, 100, 100) == 0x0000FF; }))
      << std::hex << ServerPixel(X, 100, 100);
  ResetWindowSystem();
  XCloseDisplay(X);
}

// The server runs no window manager: nobody iconifies a window, so the
// minimise button leaves it as it was, on screen and taking input.
void MinimiseWithoutWindowManager() {
  Display* X = OnServer();
  ASSERT_NE(X, nullptr) << "no SDL back end on the server";
  ASSERT_TRUE(RegisterTestClass("XvfbFramed"));
  Painted = RGB(255, 0, 0);
  Clicked = false;
  Minimised = false;
  HWND W = CreateWindowEx(0, "XvfbFramed", "Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                          200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(W));
  POINT Inside{70, 60};
  ClientToScreen(W, &Inside);
  EXPECT_TRUE(PumpUntil([&] { return ServerPixel(X, Inside.X, Inside.Y) == 0xFF0000; }));
  RECT Frame;
  GetWindowRect(W, &Frame);
  POINT Button{-1, -1};
  for (Integer Y = Frame.Top; Y < Inside.Y && Button.X < 0; ++Y)
    for (Integer XPos = Frame.Left; XPos < Frame.Right && Button.X < 0; ++XPos)
      if (SendMessage(W, WM_NCHITTEST, 0, MAKELPARAM(XPos, Y)) == HTMINBUTTON)
        Button = {XPos + 2, Y + 2};
  ASSERT_GE(Button.X, 0) << "no minimise button";
  ClickAt(X, Button.X, Button.Y);
  EXPECT_TRUE(PumpUntil([&] { return Minimised && !IsIconic(W); })) << "still minimised";
  ClickAt(X, Inside.X, Inside.Y);
  EXPECT_TRUE(PumpUntil([&] { return Clicked; })) << "the window took no click";
  EXPECT_FALSE(IsIconic(W));
  EXPECT_TRUE(IsWindowVisible(W));
  EXPECT_TRUE(PumpUntil([&] { return ServerPixel(X, Inside.X, Inside.Y) == 0x0000FF; }))
      << std::hex << ServerPixel(X, Inside.X, Inside.Y);
  ResetWindowSystem();
  XCloseDisplay(X);
}

// The X window the back end made for a window of ours, found by its title.
Window ServerWindowTitled(Display* X, const char* Title) {
  ::Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  ::Window Found = 0;
  if (!XQueryTree(X, DefaultRootWindow(X), &Root, &Parent, &Children, &Count)) return 0;
  for (unsigned I = 0; I < Count && !Found; ++I) {
    char* Name = nullptr;
    if (XFetchName(X, Children[I], &Name) && Name) {
      if (std::string(Name) == Title) Found = Children[I];
      XFree(Name);
    }
  }
  if (Children) XFree(Children);
  return Found;
}

TRect ServerBounds(Display* X, ::Window Native) {
  XWindowAttributes A;
  ::Window Child;
  int Left = 0, Top = 0;
  if (!XGetWindowAttributes(X, Native, &A) ||
      !XTranslateCoordinates(X, Native, DefaultRootWindow(X), 0, 0, &Left, &Top, &Child))
    return {};
  return {Left, Top, Left + A.width, Top + A.height};
}

TRect OurBounds(HWND W) {
  RECT R;
  GetWindowRect(W, &R);
  return {R.Left, R.Top, R.Right, R.Bottom};
}

// A window manager moves and sizes windows as it likes: ours follows the
// server, so that clicks land where the window shows; and a run of moves of
// our own (a drag) is not pulled back by the server's late answers.
void FollowTheServer() {
  Display* X = OnServer();
  ASSERT_NE(X, nullptr) << "no SDL back end on the server";
  ASSERT_TRUE(RegisterTestClass("XvfbMoved"));
  Painted = RGB(255, 0, 0);
  Clicked = false;
  HWND W = CreateWindowEx(0, "XvfbMoved", "Moved", WS_POPUP | WS_VISIBLE, 50, 50, 200, 150, nullptr,
                          nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(W));
  EXPECT_TRUE(PumpUntil([&] { return ServerPixel(X, 100, 100) == 0xFF0000; }));
  const ::Window Native = ServerWindowTitled(X, "Moved");
  ASSERT_NE(Native, 0u);

  XMoveResizeWindow(X, Native, 300, 200, 260, 180);
  XFlush(X);
  const TRect Placed{300, 200, 560, 380};
  EXPECT_TRUE(PumpUntil([&] { return OurBounds(W) == Placed; }))
      << OurBounds(W).Left << "," << OurBounds(W).Top << " " << OurBounds(W).Width() << "x"
      << OurBounds(W).Height();
  EXPECT_EQ(ServerBounds(X, Native), Placed);
  // The grown part is painted too.
  EXPECT_TRUE(PumpUntil([&] { return ServerPixel(X, 550, 370) == 0xFF0000; }))
      << std::hex << ServerPixel(X, 550, 370);
  // A size outside the window's track sizes goes back to the server within them.
  XResizeWindow(X, Native, 500, 50);
  XFlush(X);
  const TRect Clamped{300, 200, 700, 300};
  EXPECT_TRUE(PumpUntil([&] { return ServerBounds(X, Native) == Clamped; }))
      << ServerBounds(X, Native).Width() << "x" << ServerBounds(X, Native).Height();
  EXPECT_EQ(OurBounds(W), Clamped);
  XResizeWindow(X, Native, 260, 180);
  XFlush(X);
  EXPECT_TRUE(
      PumpUntil([&] { return OurBounds(W) == Placed && ServerBounds(X, Native) == Placed; }));

  ClickAt(X, 370, 260);
  EXPECT_TRUE(PumpUntil([&] { return Clicked; })) << "the click missed the moved window";

  for (Integer Step = 1; Step <= 12; ++Step)
    SetWindowPos(W, nullptr, 300 - 10 * Step, 200 + 5 * Step, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const TRect Dragged{180, 260, 440, 440};
  const auto Settled = [&] {
    return OurBounds(W) == Dragged && ServerBounds(X, Native) == Dragged;
  };
  EXPECT_TRUE(PumpUntil(Settled));
  // The server's answers to the earlier steps have all come by now.
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(Settled()) << OurBounds(W).Left << "," << OurBounds(W).Top;
  ResetWindowSystem();
  XCloseDisplay(X);
}

// A window dragged by its caption stays where the button is released: the
// release comes after the window moved under the pointer.
void DragByTheCaption() {
  Display* X = OnServer();
  ASSERT_NE(X, nullptr) << "no SDL back end on the server";
  ASSERT_TRUE(RegisterTestClass("XvfbDragged", DefWindowProc));
  HWND W = CreateWindowEx(0, "XvfbDragged", "Dragged", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                          300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(W));
  PumpFor(std::chrono::milliseconds(300));
  const TRect Start = OurBounds(W);
  POINT Caption{-1, -1};
  for (Integer Y = Start.Top; Y < Start.Bottom && Caption.X < 0; ++Y)
    if (SendMessage(W, WM_NCHITTEST, 0, MAKELPARAM(Start.Left + 60, Y)) == HTCAPTION)
      Caption = {Start.Left + 60, Y + 2};
  ASSERT_GE(Caption.X, 0) << "no caption";
  XTestFakeMotionEvent(X, -1, Caption.X, Caption.Y, 0);
  XTestFakeButtonEvent(X, 1, True, 0);
  XTestFakeMotionEvent(X, -1, Caption.X + 40, Caption.Y + 30, 0);
  XFlush(X);
  // The drag's loop runs inside the dispatch: the release comes from aside,
  // once the window has followed the pointer.
  std::thread Releaser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Display* Own = XOpenDisplay(nullptr);
    XTestFakeButtonEvent(Own, 1, False, 0);
    XCloseDisplay(Own);
  });
  const TRect Moved{Start.Left + 40, Start.Top + 30, Start.Right + 40, Start.Bottom + 30};
  PumpFor(std::chrono::milliseconds(800));
  Releaser.join();
  EXPECT_EQ(OurBounds(W), Moved) << OurBounds(W).Left << "," << OurBounds(W).Top;
  EXPECT_EQ(GetCapture(), nullptr) << "still dragging";
  ResetWindowSystem();
  XCloseDisplay(X);
}

// A private X server: its display number comes back through a pipe once it
// takes clients, the number and its line end in two writes: the pipe stays
// open for both, since a write to a closed one ends the server.
pid_t StartServer(std::string& Display) {
  int Ready[2];
  if (pipe(Ready) != 0) return -1;
  const pid_t Server = fork();
  if (Server == 0) {
    close(Ready[0]);
    const std::string Fd = std::to_string(Ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "320x240x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(Ready[1]);
  std::string Number;
  char C;
  ssize_t N;
  while ((N = read(Ready[0], &C, 1)) == 1 || (N < 0 && errno == EINTR))
    if (N == 1) {
      if (C == '\n') break;
      Number += C;
    }
  close(Ready[0]);
  if (Number.empty()) return -1;
  Display = ":" + Number;
  return Server;
}

// Waits up to Seconds for the process; kills it when it is still there.
bool EndedWithin(pid_t Process, int Seconds, int& Code) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  while (std::chrono::steady_clock::now() < Limit) {
    if (waitpid(Process, &Code, WNOHANG) == Process) return true;
    usleep(20000);
  }
  kill(Process, SIGKILL);
  waitpid(Process, &Code, 0);
  return false;
}

// The server goes away (it stopped, or the session ended) while a window is
// up: the program ends, as any X program does, instead of spinning in its
// clean-up on the dead connection.
void LoseTheServer() {
  std::string Display;
  const pid_t Server = StartServer(Display);
  ASSERT_GT(Server, 0) << "Xvfb did not start";
  int Shown[2];
  ASSERT_EQ(pipe(Shown), 0);
  const pid_t Program = fork();
  if (Program == 0) {
    close(Shown[0]);
    setenv("DISPLAY", Display.c_str(), 1);
    ChooseWindowBackEnd();
    if (std::string(WindowBackEnd().Name()) != "sdl2") _exit(4);
    WNDCLASSEX Class;
    Class.lpfnWndProc = Proc;
    Class.lpszClassName = "XvfbLost";
    RegisterClassEx(&Class);
    CreateWindowEx(0, "XvfbLost", "Lost", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, nullptr, nullptr,
                   nullptr, nullptr);
    PumpFor(std::chrono::milliseconds(300));
    if (write(Shown[1], "s", 1) != 1) _exit(5);
    PumpUntil([] { return false; });
    _exit(3); // the loop went on without the server
  }
  close(Shown[1]);
  char Byte = 0;
  const bool WasShown = read(Shown[0], &Byte, 1) == 1;
  close(Shown[0]);
  kill(Server, SIGTERM);
  int Code = 0;
  EndedWithin(Server, 10, Code);
  ASSERT_TRUE(WasShown) << "the program did not show its window";
  ASSERT_TRUE(EndedWithin(Program, 30, Code)) << "the program outlived its server";
  ASSERT_TRUE(WIFEXITED(Code));
  EXPECT_EQ(WEXITSTATUS(Code), 1);
}

#endif

TEST(SdlOnXDragging, TheWindowStaysWhereTheButtonIsReleased) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(ChildVariable, "SdlOnXDragging", DragByTheCaption);
#endif
}

TEST(SdlServerGone, TheProgramEnds) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(ChildVariable, "SdlServerGone", LoseTheServer);
#endif
}

TEST(SdlOnXWithoutWindowManager, MinimisingLeavesTheWindowAsItWas) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(ChildVariable, "SdlOnXWithoutWindowManager", MinimiseWithoutWindowManager);
#endif
}

TEST(SdlOnXFollowingTheServer, WindowTakesItsMovesAndSizes) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(ChildVariable, "SdlOnXFollowingTheServer", FollowTheServer);
#endif
}

TEST(SdlOnX, WindowTakesRealInputAndShowsOnTheServer) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(ChildVariable, "SdlOnX", RunOnServer);
#endif
}

} // namespace
