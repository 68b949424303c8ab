// The window system's costs: sending, posting and dispatching, repainting a
// tree of 1,000 child windows on a 1920 x 1080 screen, and hit testing mouse
// moves across it. Outside the timed region each checks its work: the
// answers summed, the messages dispatched, the paints and pointer moves the
// windows took, and no pixel left of a magenta fill before a repaint.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/SmokeRun.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

namespace {

// What the windows took: WM_USER, WM_PAINT and pointer moves (over a
// border, WM_NCMOUSEMOVE).
struct TTaken {
  long User = 0, Paints = 0, Moves = 0;
};
TTaken Taken;

LRESULT CountingProc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  if (M == WM_USER) {
    ++Taken.User;
    return LRESULT(WP) + 1;
  }
  return DefWindowProc(W, M, WP, LP);
}

LRESULT PaintingProc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  if (M == WM_MOUSEMOVE || M == WM_NCMOUSEMOVE) ++Taken.Moves;
  if (M != WM_PAINT) return DefWindowProc(W, M, WP, LP);
  ++Taken.Paints;
  PAINTSTRUCT Paint;
  HDC DC = BeginPaint(W, &Paint);
  FillRect(DC, &Paint.rcPaint, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1)));
  EndPaint(W, &Paint);
  return 0;
}

void RegisterClasses() {
  WNDCLASSEX Class;
  Class.lpfnWndProc = CountingProc;
  Class.lpszClassName = "Counting";
  RegisterClassEx(&Class);
  Class.lpfnWndProc = PaintingProc;
  Class.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1));
  Class.lpszClassName = "Painting";
  RegisterClassEx(&Class);
}

// A full-screen window with 1,000 children in a 40 x 25 grid.
HWND MakeTree() {
  HWND Top = CreateWindowEx(0, "Painting", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1920,
                            1080, nullptr, nullptr, nullptr, nullptr);
  for (int I = 0; I < 1000; ++I)
    CreateWindowEx(0, "Painting", "", WS_CHILD | WS_VISIBLE | WS_BORDER, (I % 40) * 48,
                   (I / 40) * 43, 46, 41, Top, nullptr, nullptr, nullptr);
  Headless::ProcessMessages();
  return Top;
}

void Expect(benchmark::State& State, long Got, long Expected, const char* What) {
  if (Got != Expected)
    State.SkipWithError(
        (std::to_string(Got) + " " + What + " instead of " + std::to_string(Expected)).c_str());
}

constexpr COLORREF Magenta = RGB(255, 0, 255);

// The pixels of the screen still magenta after Repaint, with every window
// (frames included) filled magenta before.
long MagentaLeftAfter(HWND Top, void (*Repaint)(HWND)) {
  std::vector<HWND> Windows{Top};
  for (HWND W = GetWindow(Top, GW_CHILD); W; W = GetWindow(W, GW_HWNDNEXT))
    Windows.push_back(W);
  HBRUSH Brush = CreateSolidBrush(Magenta);
  for (HWND W : Windows) {
    RECT R;
    GetWindowRect(W, &R);
    const RECT Whole{0, 0, R.Right - R.Left, R.Bottom - R.Top};
    HDC DC = GetWindowDC(W);
    FillRect(DC, &Whole, Brush);
    ReleaseDC(W, DC);
  }
  DeleteObject(Brush);
  Repaint(Top);
  long Left = 0;
  for (Integer Y = 0; Y < 1080; ++Y)
    for (Integer X = 0; X < 1920; ++X)
      Left += Headless::ScreenPixel(X, Y) == Magenta;
  return Left;
}

// A million messages a run; a smoke run sends fewer.
const int MessageCount = SmokeSized(1000000, 10000);
const int PointerMoves = SmokeSized(10000, 500);

void SendOneMillion(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  HWND W =
      CreateWindowEx(0, "Counting", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  LRESULT Sum = 0;
  for (auto _ : State) {
    Sum = 0;
    for (int I = 0; I < MessageCount; ++I)
      Sum += SendMessage(W, WM_USER, WPARAM(I & 1), 0);
    benchmark::DoNotOptimize(Sum);
  }
  Expect(State, long(Sum), MessageCount / 2 * 3, "summed answers");
}
BENCHMARK(SendOneMillion)->Unit(benchmark::kMillisecond);

void PostAndDispatchOneMillion(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  HWND W =
      CreateWindowEx(0, "Counting", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Taken = {};
  for (auto _ : State) {
    for (int I = 0; I < MessageCount; ++I)
      PostMessage(W, WM_USER, WPARAM(I), 0);
    MSG Msg;
    while (PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(&Msg);
  }
  Expect(State, Taken.User, long(State.iterations()) * MessageCount, "messages dispatched");
}
BENCHMARK(PostAndDispatchOneMillion)->Unit(benchmark::kMillisecond);

void RepaintThousandChildren(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  HWND Top = MakeTree();
  auto Repaint = [](HWND Window) {
    RedrawWindow(Window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    Headless::ProcessMessages();
  };
  Taken = {};
  for (auto _ : State)
    Repaint(Top);
  Expect(State, Taken.Paints, long(State.iterations()) * 1001, "paints");
  Expect(State, MagentaLeftAfter(Top, Repaint), 0, "magenta pixels left");
}
BENCHMARK(RepaintThousandChildren)->Unit(benchmark::kMillisecond);

void HitTestTenThousandMoves(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  MakeTree();
  Taken = {};
  for (auto _ : State) {
    for (int I = 0; I < PointerMoves; ++I) {
      InjectMouseMove({(I * 37) % 1920, (I * 53) % 1080});
      Headless::ProcessMessages();
    }
  }
  Expect(State, Taken.Moves, long(State.iterations()) * PointerMoves, "pointer moves taken");
}
BENCHMARK(HitTestTenThousandMoves)->Unit(benchmark::kMillisecond);

} // namespace
