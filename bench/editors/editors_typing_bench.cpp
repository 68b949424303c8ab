// One typed key in a focused editor of the calculators' rows: a digit at the
// end of a number in an integer spin editor with grouped digits and bounds;
// the peer is the same key in a plain text editor on the same form. A time
// editor's digit, corrected by its part input, is measured beside them.
// Each key is taken back (untimed) before the next; allocations are counted
// over the timed keys only.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/gwTimeEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinMessages.h"

namespace {

// A shown form with one focused editor, its caret where the key goes.
class TKeySession {
public:
  explicit TKeySession(TgwCustomTextEdit* AEdit, TForm* AForm) : Edit(AEdit), Form(AForm) {
    Edit->SetBounds(10, 10, 200, 21);
    Edit->SetParent(Form);
    Form->Show();
    Headless::ProcessMessages();
    Edit->SetFocus();
    Headless::ProcessMessages();
  }
  ~TKeySession() { delete Form; }

  TgwCustomTextEdit* Edit;
  TForm* Form;
};

TForm* NewForm() {
  auto* Form = new TForm(Application);
  Form->SetBounds(0, 0, 400, 100);
  return Form;
}

// Types AKey with the caret at ACaret; AUndo puts the text back untimed.
template <class FUndo>
void TypeKey(benchmark::State& State, TKeySession& ASession, const String& AKey, Integer ACaret,
             const String& AShown, FUndo AUndo) {
  const String Before = ASession.Edit->Text();
  bool Right = true;
  long Allocated = 0;
  for (auto _ : State) {
    State.PauseTiming();
    ASession.Edit->SelectRange(ACaret, 0);
    const long Start = Allocations.load();
    State.ResumeTiming();
    Headless::TypeText(AKey);
    State.PauseTiming();
    Allocated += Allocations.load() - Start;
    Right = Right && ASession.Edit->Text() == AShown;
    AUndo();
    Right = Right && ASession.Edit->Text() == Before;
    State.ResumeTiming();
  }
  if (!Right) State.SkipWithError("the key did not give the expected text");
  State.counters["allocs/key"] =
      benchmark::Counter(static_cast<double>(Allocated) / static_cast<double>(State.iterations()));
}

void SpinTypeKey(benchmark::State& State) {
  TForm* Form = NewForm();
  auto* Spin = new TgwSpinEdit(Form);
  Spin->Properties()->SetValueType(vtInt);
  Spin->Properties()->SetDisplayFormat("0,");
  Spin->Properties()->SetMinValue(1);
  Spin->Properties()->SetMaxValue(1000000);
  Spin->SetValue(Variant(Int64(1234)));
  TKeySession Session(Spin, Form);
  TypeKey(State, Session, "5", 4, "12345", [] { Headless::PressKey(VK_BACK); });
}
BENCHMARK(SpinTypeKey)->Unit(benchmark::kMicrosecond);

void TextTypeKey(benchmark::State& State) {
  TForm* Form = NewForm();
  auto* Text = new TgwTextEdit(Form);
  Text->SetEditValue(String("1234"));
  TKeySession Session(Text, Form);
  TypeKey(State, Session, "5", 4, "12345", [] { Headless::PressKey(VK_BACK); });
}
BENCHMARK(TextTypeKey)->Unit(benchmark::kMicrosecond);

// 5 over the hour 12 is corrected to 05 and the caret goes on to the minutes.
void TimeTypeKey(benchmark::State& State) {
  TForm* Form = NewForm();
  auto* Time = new TgwTimeEdit(Form);
  Time->SetTime(12.5 / 24);
  TKeySession Session(Time, Form);
  TypeKey(State, Session, "5", 0, "05:30:00", [Time] {
    Time->SelectRange(0, 0);
    Headless::TypeText("1");
    Time->SelectRange(1, 0);
    Headless::TypeText("2");
  });
}
BENCHMARK(TimeTypeKey)->Unit(benchmark::kMicrosecond);

} // namespace
