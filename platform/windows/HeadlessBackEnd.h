#pragma once
// The headless back end: nothing shown, input only from tests, time only
// when a test advances it. When a loop would wait, the next scripted action
// runs (the test's answer to a modal loop); with none left it raises.

#include <deque>
#include <functional>

#include "platform/windows/BackEnd.h"

class THeadlessBackEnd : public TWindowBackEnd {
public:
  const char* Name() const override { return "headless"; }
  bool TextFromEvents() const override { return false; }
  void WaitForInput(std::int64_t Milliseconds) override;
  void WhenIdle(std::function<void()> Action) { FIdle.push_back(std::move(Action)); }
  std::size_t PendingIdleActions() const { return FIdle.size(); }

private:
  std::deque<std::function<void()>> FIdle;
};
