#include "examples/demo-support/DemoScript.h"

#include <cstdio>

#include "platform/controls/Forms.h"
#include "platform/controls/Timer.h"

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

void TDemoScript::Tick(TObject*) {
  if (FAwaited && !FAwaited() && ++FTicksAwaited < 25) return;
  FAwaited = nullptr;
  FTicksAwaited = 0;
  if (Step(FStep++)) return;
  FTimer->SetEnabled(false);
  FForm->Close();
}

bool TDemoStepScript::Step(Integer Index) {
  if (Index >= Integer(Steps.size())) return false;
  Steps[std::size_t(Index)]();
  return true;
}
