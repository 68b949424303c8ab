// Random sequences of window operations over live, stale and invented
// handles, with handlers that destroy windows in the middle of messages:
// nothing may crash or leak (the sanitizers watch).

#include <random>

#include "WindowsTestSupport.h"

namespace {

using RandomOperationsTest = WindowTest;

TEST_F(RandomOperationsTest, NoSequenceOfOperationsCrashes) {
  std::mt19937 Random(12345);
  auto Pick = [&](int N) { return int(Random() % unsigned(N)); };
  std::vector<HWND> Pool{reinterpret_cast<HWND>(std::intptr_t(0x5555555)), nullptr};
  auto Any = [&] { return Pool[std::size_t(Pick(int(Pool.size())))]; };
  const THandler Chaotic = [&](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_PAINT && Pick(4) == 0) return std::nullopt; // default painting
    if ((M == WM_LBUTTONDOWN || M == WM_USER || M == WM_SETFOCUS || M == WM_TIMER) && Pick(5) == 0)
      DestroyWindow(Pick(2) ? W : GetParent(W));
    if (M == WM_USER + 1 && Pick(3) == 0) SetParent(W, Any());
    return std::nullopt;
  };
  for (int Step = 0; Step < 3000; ++Step) {
    const HWND A = Any();
    const HWND B = Any();
    switch (Pick(16)) {
    case 0:
      Pool.push_back(TopLevel({Pick(600), Pick(400), Pick(600) + 20, Pick(400) + 20},
                              WS_POPUP | WS_VISIBLE | (Pick(2) ? WS_CLIPCHILDREN : 0), Chaotic));
      break;
    case 1:
    case 2:
      Pool.push_back(Child(A, {Pick(100), Pick(100), Pick(100) + 30, Pick(100) + 30},
                           WS_VISIBLE | (Pick(2) ? WS_CLIPSIBLINGS : 0) | (Pick(3) ? 0 : WS_BORDER),
                           Chaotic));
      break;
    case 3:
      DestroyWindow(A);
      break;
    case 4:
      SetWindowPos(A, Pick(2) ? B : HWND_TOP, Pick(300) - 50, Pick(300) - 50, Pick(200), Pick(200),
                   UINT(Pick(0x800)));
      break;
    case 5:
      ShowWindow(A, Pick(11));
      break;
    case 6:
      SetParent(A, B);
      break;
    case 7:
      SendMessage(A, WM_USER + Pick(2), 0, 0);
      break;
    case 8:
      PostMessage(A, WM_USER, 0, 0);
      break;
    case 9: {
      RECT R{Pick(100), Pick(100), Pick(200), Pick(200)};
      RedrawWindow(A, &R, nullptr, UINT(Pick(0x1000)));
      break;
    }
    case 10:
      Headless::Click(Pick(800), Pick(600), Pick(3));
      break;
    case 11:
      SetFocus(A);
      Headless::PressKey(WORD('A' + Pick(26)));
      break;
    case 12:
      SetCapture(A);
      Headless::MoveMouse(Pick(800), Pick(600));
      if (Pick(2)) ReleaseCapture();
      break;
    case 13:
      ScrollWindowEx(A, Pick(40) - 20, Pick(40) - 20, nullptr, nullptr, nullptr, nullptr,
                     UINT(Pick(8)));
      break;
    case 14:
      SetTimer(A, UINT_PTR(Pick(3) + 1), UINT(Pick(50)), nullptr);
      Headless::Advance(Pick(60));
      break;
    default:
      EnableWindow(A, Pick(2));
      SetWindowRgn(A, Pick(2) ? CreateEllipticRgn(0, 0, Pick(100), Pick(100)) : nullptr, 1);
      break;
    }
    Headless::ProcessMessages();
  }
  for (HWND W : Pool)
    if (IsWindow(W)) {
      RECT R;
      EXPECT_TRUE(GetWindowRect(W, &R));
    }
}

} // namespace
