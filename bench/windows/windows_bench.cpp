// The window system's costs: sending, posting and dispatching, repainting a
// tree of 1,000 child windows on a 1920 x 1080 screen, and hit testing mouse
// moves across it.

#include <benchmark/benchmark.h>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

namespace {

LRESULT CountingProc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  if (M == WM_USER) return LRESULT(WP) + 1;
  return DefWindowProc(W, M, WP, LP);
}

LRESULT PaintingProc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  if (M != WM_PAINT) return DefWindowProc(W, M, WP, LP);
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

void SendOneMillion(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  HWND W =
      CreateWindowEx(0, "Counting", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (auto _ : State) {
    LRESULT Sum = 0;
    for (int I = 0; I < 1000000; ++I)
      Sum += SendMessage(W, WM_USER, WPARAM(I & 1), 0);
    benchmark::DoNotOptimize(Sum);
  }
}
BENCHMARK(SendOneMillion)->Unit(benchmark::kMillisecond);

void PostAndDispatchOneMillion(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  HWND W =
      CreateWindowEx(0, "Counting", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  for (auto _ : State) {
    for (int I = 0; I < 1000000; ++I)
      PostMessage(W, WM_USER, WPARAM(I), 0);
    MSG Msg;
    while (PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(&Msg);
  }
}
BENCHMARK(PostAndDispatchOneMillion)->Unit(benchmark::kMillisecond);

void RepaintThousandChildren(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  HWND Top = MakeTree();
  for (auto _ : State) {
    RedrawWindow(Top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    Headless::ProcessMessages();
  }
}
BENCHMARK(RepaintThousandChildren)->Unit(benchmark::kMillisecond);

void HitTestTenThousandMoves(benchmark::State& State) {
  Headless::TScreen Screen(1920, 1080);
  RegisterClasses();
  MakeTree();
  for (auto _ : State) {
    for (int I = 0; I < 10000; ++I) {
      InjectMouseMove({(I * 37) % 1920, (I * 53) % 1080});
      Headless::ProcessMessages();
    }
  }
}
BENCHMARK(HitTestTenThousandMoves)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
