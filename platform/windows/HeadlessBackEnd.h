#pragma once
// The headless back end: nothing shown, input only from tests, time only
// when a test advances it. When a loop would wait, the next scripted action
// runs (the test's answer to a modal loop); with none left it raises.

#include <deque>
#include <functional>
#include <vector>

#include "platform/windows/BackEnd.h"

class THeadlessBackEnd : public TWindowBackEnd {
public:
  const char* Name() const override { return "headless"; }
  bool TextFromEvents() const override { return false; }
  void WaitForInput(std::int64_t Milliseconds) override;
  // Nothing is shown: the screen is composed where windows changed only
  // when something reads it (pixels, a dump, a screen DC).
  void Present() override {}
  void WhenIdle(std::function<void()> Action) { FIdle.push_back(std::move(Action)); }
  std::size_t PendingIdleActions() const { return FIdle.size(); }

  struct TMessageBoxCall {
    HWND Owner;
    String Text;
    String Caption;
    UINT Type;
  };
  // The next message box is answered with Answer (a button id). With no
  // answer scripted a message box raises.
  void AnswerMessageBox(Integer Answer) { FAnswers.push_back(Answer); }
  Integer ShowMessageBox(HWND Owner, const String& Text, const String& Caption, UINT Type) override;
  const std::vector<TMessageBoxCall>& MessageBoxCalls() const { return FCalls; }

private:
  std::deque<std::function<void()>> FIdle;
  std::deque<Integer> FAnswers;
  std::vector<TMessageBoxCall> FCalls;
};
