#include "examples/demo-support/DemoScript.h"

#include <cstdio>

#include "platform/controls/Forms.h"
#include "platform/controls/Timer.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/MessageLoop.h"

TDemoScript::TDemoScript(TForm* AForm, String ADir)
    : FForm(AForm), FDir(std::move(ADir)), FTimer(std::make_unique<TTimer>(nullptr)) {
  FTimer->SetInterval(400);
  FTimer->SetOnTimer(TNotifyEvent(this, &TDemoScript::Tick));
}

TDemoScript::~TDemoScript() = default;

void TDemoScript::Shot(const char* Name) {
  const String File = FDir + "/" + Name;
  if (!FX.SavePng(File)) {
    std::fprintf(stderr, "could not write %s\n", File.c_str());
    FFailed = true;
  } else {
    std::printf("wrote %s\n", File.c_str());
  }
}

void TDemoScript::Check(bool Condition, const char* What) {
  std::printf("%s: %s\n", What, Condition ? "yes" : "NO");
  if (!Condition) FFailed = true;
}

TPoint TDemoScript::Center(TControl* C) {
  return C->ClientToScreen({C->Width() / 2, C->Height() / 2});
}

void TDemoScript::ClickAt(TControl* C, const TRect& R) {
  Click(C->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

void TDemoScript::Await(std::function<bool()> Condition) {
  FAwaited = std::move(Condition);
  FIdleTicks = 0;
}

// True while the awaited condition does not hold and the form has not yet
// idled through the whole budget.
bool TDemoScript::Waiting() {
  if (!FAwaited || FAwaited()) return false;
  if (++FIdleTicks < 50) return true;
  std::printf("step %d: gave up waiting for what the last input does\n", int(FStep));
  return false;
}

// The loop hands out a due timer before it reads the window system again, so
// input the server has already delivered may still wait there after a long
// step (a screenshot under a sanitizer): it is read now, and the step waits
// until the form has taken it.
bool TDemoScript::InputPending() {
  WindowBackEnd().WaitForInput(0);
  return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0;
}

void TDemoScript::Tick(TObject*) {
  if (!FX.Connected()) {
    std::fprintf(stderr, "no X server to drive the form through (run it under xvfb-run)\n");
    FFailed = true;
    Finish();
    return;
  }
  if (InputPending() || Waiting()) return;
  FAwaited = nullptr;
  if (!Step(FStep++)) Finish();
}

void TDemoScript::Finish() {
  FTimer->SetEnabled(false);
  FForm->Close();
}

bool TDemoStepScript::Step(Integer Index) {
  if (Index >= Integer(Steps.size())) return false;
  Steps[std::size_t(Index)]();
  return true;
}
