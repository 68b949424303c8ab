#include "WindowsTestSupport.h"
#include "platform/rtl/Clock.h"

namespace {

using TimersTest = WindowTest;

std::vector<std::pair<UINT_PTR, DWORD>> CallbackTicks;

void Callback(HWND, UINT, UINT_PTR Id, DWORD Time) {
  CallbackTicks.push_back({Id, Time});
}

TEST_F(TimersTest, TimersFireInOrderOnTheVirtualClock) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  std::vector<std::pair<WPARAM, DWORD>> Ticks;
  Handlers()[W] = [&](HWND, UINT M, WPARAM WP, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_TIMER) Ticks.push_back({WP, GetTickCount()});
    return std::nullopt;
  };
  const DWORD Start = GetTickCount();
  EXPECT_EQ(SetTimer(W, 1, 100, nullptr), 1u);
  EXPECT_EQ(SetTimer(W, 2, 30, nullptr), 2u);
  EXPECT_EQ(SetTimer(W, 3, 1, nullptr), 3u); // the platform's minimum is 10 ms
  Headless::ProcessMessages();
  EXPECT_TRUE(Ticks.empty()); // time stands still until told
  Headless::Advance(100);
  std::vector<std::pair<WPARAM, DWORD>> Expected;
  // Timers due at the same moment come in the order they were set.
  for (DWORD T = 10; T <= 100; T += 10) {
    if (T == 100) Expected.push_back({1, Start + T});
    if (T % 30 == 0) Expected.push_back({2, Start + T});
    Expected.push_back({3, Start + T});
  }
  EXPECT_EQ(Ticks, Expected);
  KillTimer(W, 3);
  KillTimer(W, 2);
  Ticks.clear();
  // Several periods pass unserved: one WM_TIMER, then the period restarts.
  AdvanceClockMilliseconds(450);
  Headless::ProcessMessages();
  EXPECT_EQ(Ticks.size(), 1u);
  EXPECT_TRUE(KillTimer(W, 1));
  EXPECT_FALSE(KillTimer(W, 1));
}

// The loop keeps the time before which no timer is due: a timer set or
// re-set later, due sooner, must still fire on time.
TEST_F(TimersTest, ATimerDueSoonerThanTheLoopLastSawFiresOnTime) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  std::vector<WPARAM> Ticks;
  Handlers()[W] = [&](HWND, UINT M, WPARAM WP, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_TIMER) Ticks.push_back(WP);
    return std::nullopt;
  };
  SetTimer(W, 1, 1000, nullptr);
  Headless::ProcessMessages(); // the loop has seen nothing due for a second
  // The clock moved by hand, not by Advance: Advance would spin on a timer
  // the loop wrongly holds back.
  SetTimer(W, 2, 20, nullptr);
  AdvanceClockMilliseconds(20);
  Headless::ProcessMessages();
  EXPECT_EQ(Ticks, std::vector<WPARAM>{2});
  Ticks.clear();
  KillTimer(W, 2);
  SetTimer(W, 1, 10, nullptr); // re-set by its id, due sooner
  AdvanceClockMilliseconds(10);
  Headless::ProcessMessages();
  EXPECT_EQ(Ticks, std::vector<WPARAM>{1});
  KillTimer(W, 1);
}

TEST_F(TimersTest, ATimerKilledAfterItsMessageWasTakenNeverFires) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  int Fired = 0;
  Handlers()[W] = [&](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_TIMER) ++Fired;
    return std::nullopt;
  };
  SetTimer(W, 7, 50, nullptr);
  AdvanceClockMilliseconds(60);
  MSG Msg;
  ASSERT_TRUE(PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(Msg.message, UINT(WM_TIMER));
  KillTimer(W, 7);
  DispatchMessage(&Msg);
  EXPECT_EQ(Fired, 0);
  // A timer of a destroyed window goes with it.
  SetTimer(W, 8, 10, nullptr);
  DestroyWindow(W);
  EXPECT_EQ(MillisecondsToNextTimer(), -1);
}

TEST_F(TimersTest, CallbackTimersWithoutAWindow) {
  CallbackTicks.clear();
  const UINT_PTR A = SetTimer(nullptr, 0, 20, Callback);
  const UINT_PTR B = SetTimer(nullptr, 0, 50, Callback);
  EXPECT_NE(A, B);
  EXPECT_EQ(SetTimer(nullptr, A, 25, Callback), A); // re-set by its id
  Headless::Advance(50);
  ASSERT_EQ(CallbackTicks.size(), 3u);
  EXPECT_EQ(CallbackTicks[0].first, A);
  EXPECT_EQ(CallbackTicks[1].first, A);
  EXPECT_EQ(CallbackTicks[2].first, B);
  // A thread timer read in a GetMessage loop of its own.
  KillTimer(nullptr, A);
  AdvanceClockMilliseconds(50);
  MSG Msg;
  ASSERT_EQ(GetMessage(&Msg, nullptr, 0, 0), 1);
  EXPECT_EQ(Msg.message, UINT(WM_TIMER));
  EXPECT_EQ(Msg.hwnd, nullptr);
  EXPECT_EQ(Msg.wParam, B);
  KillTimer(nullptr, B);
}

} // namespace
