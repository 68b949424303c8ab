// Stepping long texts through the mask engines: the time per character must
// stay flat as the text grows (no state-set blow-up, no growing walks).
// Each checks afterwards that the engine took every character of its text.

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "editors/framework/gwRegExpr.h"
#include "editors/framework/gwStandardMask.h"
#include "platform/rtl/Locale.h"

namespace {

// Steps Count characters of the repeated Cycle, which Mask accepts whole,
// through Mask; the engine keeps the history of every step.
void StepThrough(benchmark::State& State, const char* Mask, const String& Cycle) {
  FormatSettings.DateSeparator = '/';
  FormatSettings.TimeSeparator = ':';
  const auto Count = static_cast<size_t>(State.range(0));
  size_t Accepted = 0;
  for (auto _ : State) {
    TgwRegExpr Expr;
    Expr.Compile(String(Mask));
    Accepted = 0;
    for (size_t I = 0; I < Count; ++I) {
      char32_t Ch = static_cast<unsigned char>(Cycle[I % Cycle.size()]);
      if (Expr.StepChar(Ch)) ++Accepted;
    }
    benchmark::DoNotOptimize(Accepted);
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Count));
  if (Accepted != Count) State.SkipWithError("the mask refused characters of its text");
}

// A repeated date: one character class or separator per step (the blank is
// quoted: a bare one in a mask is skipped).
void BM_DateMask(benchmark::State& State) {
  StepThrough(State, "(\\d\\d/\\d\\d/\\d\\d\\d\\d' ')*", "12/05/2024 ");
}
BENCHMARK(BM_DateMask)
    ->Apply(SmokeArgs<1000, 10000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// Alternations under stars that overlap: sets that would double with
// duplicates stay small.
void BM_AlternationsAndStars(benchmark::State& State) {
  StepThrough(State, "((\\d|[0-5])+(a|ab|b)*x?)*", "0123ab45bax9");
}
BENCHMARK(BM_AlternationsAndStars)
    ->Apply(SmokeArgs<1000, 10000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond);

void BM_StandardMaskFormat(benchmark::State& State) {
  TgwStandardMask Mask;
  Mask.Compile("!\\(999\\)000-0000;1;_");
  String Text;
  for (auto _ : State) {
    Text = "5551234567";
    Mask.FormatText(Text, true, false);
    benchmark::DoNotOptimize(Text);
  }
  if (Text != "(555)123-4567") State.SkipWithError(("formatted as " + Text).c_str());
}
BENCHMARK(BM_StandardMaskFormat);

} // namespace
