// Typing into a masked editor: every key of a repeating extended
// regular-expression mask goes through the mode, which types the forced
// separators by itself; against typing the same keys into a plain text
// editor on the same form. Per key over a 1,000-key entry, and one key at
// the end of a short and of a long entry (the mode must not slow down as
// the text grows).

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "editors/framework/gwMaskEdit.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinMessages.h"

namespace {

// Three digits, then a hyphen the user never types.
constexpr char RepeatingMask[] = "(\\d\\d\\d-)*";
const Integer EntryKeys = SmokeSized<Integer>(1000, 100);

String Digits(Integer ACount) {
  String Result;
  for (Integer I = 0; I < ACount; ++I)
    Result += char('0' + I % 10);
  return Result;
}

// The digits as the mask shows them.
String Masked(const String& ADigits) {
  String Result;
  for (size_t I = 0; I < ADigits.size(); ++I) {
    Result += ADigits[I];
    if (I % 3 == 2) Result += '-';
  }
  return Result;
}

// A shown form with one focused editor: the masked kind or the plain text one.
class TTypingSession {
public:
  explicit TTypingSession(bool AMasked) : FMasked(AMasked) {
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 600, 100);
    if (AMasked) {
      auto* Mask = new TgwMaskEdit(Form);
      Mask->Properties()->SetMaskKind(emkRegExprEx);
      Mask->Properties()->SetEditMask(RepeatingMask);
      Edit = Mask;
    } else
      Edit = new TgwTextEdit(Form);
    Edit->SetBounds(10, 10, 500, 21);
    Edit->SetParent(Form);
    Form->Show();
    Headless::ProcessMessages();
    Edit->SetFocus();
    Headless::ProcessMessages();
  }
  ~TTypingSession() { delete Form; }

  void Clear() {
    Edit->SetEditValue(String());
    Headless::ProcessMessages();
    Headless::PressKey(VK_END);
  }
  void Type(const String& ADigits) {
    for (char Ch : ADigits)
      Headless::TypeText(String(1, Ch));
  }
  bool Shows(const String& ADigits) const {
    return Edit->InnerTextEdit()->Text() == (FMasked ? Masked(ADigits) : ADigits);
  }

  TForm* Form;
  TgwCustomTextEdit* Edit;

private:
  bool FMasked;
};

void TypeEntry(benchmark::State& State, bool AMasked) {
  TTypingSession Session(AMasked);
  const String Keys = Digits(EntryKeys);
  bool Right = true;
  for (auto _ : State) {
    State.PauseTiming();
    Session.Clear();
    State.ResumeTiming();
    Session.Type(Keys);
    State.PauseTiming();
    Right = Right && Session.Shows(Keys);
    State.ResumeTiming();
  }
  if (!Right) State.SkipWithError("the editor did not show the typed entry");
  State.SetItemsProcessed(State.iterations() * EntryKeys);
}

void MaskTypeEntry(benchmark::State& State) {
  TypeEntry(State, true);
}
BENCHMARK(MaskTypeEntry)->Unit(benchmark::kMillisecond);

void PlainTypeEntry(benchmark::State& State) {
  TypeEntry(State, false);
}
BENCHMARK(PlainTypeEntry)->Unit(benchmark::kMillisecond);

// The key typed after Length - 1 others, taken back (untimed) each time.
void TypeKeyAt(benchmark::State& State, bool AMasked) {
  TTypingSession Session(AMasked);
  const auto Length = static_cast<Integer>(State.range(0));
  const String Keys = Digits(Length);
  const String Head = Keys.substr(0, Keys.size() - 1);
  Session.Clear();
  Session.Type(Head);
  bool Right = Session.Shows(Head);
  for (auto _ : State) {
    Session.Type(Keys.substr(Keys.size() - 1));
    State.PauseTiming();
    Right = Right && Session.Shows(Keys);
    Headless::PressKey(VK_BACK);
    Right = Right && Session.Shows(Head);
    State.ResumeTiming();
  }
  if (!Right) State.SkipWithError("the key did not land at the end");
}

void MaskTypeKeyAt(benchmark::State& State) {
  TypeKeyAt(State, true);
}
BENCHMARK(MaskTypeKeyAt)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void PlainTypeKeyAt(benchmark::State& State) {
  TypeKeyAt(State, false);
}
BENCHMARK(PlainTypeKeyAt)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
