#include "bench/support/TimeInTurn.h"

#include <chrono>

double SecondsOf(const std::function<void()>& Work) {
  const auto Start = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

void TimeInTurn(benchmark::State& State, std::int64_t Block, const std::function<double()>& Work,
                const std::function<double()>& Floor) {
  double WorkSeconds = 0, FloorSeconds = 0;
  for (auto _ : State) {
    double Part = 0;
    for (std::int64_t I = 0; I < Block; ++I)
      Part += Work();
    WorkSeconds += Part;
    for (std::int64_t I = 0; I < Block; ++I)
      FloorSeconds += Floor();
    State.SetIterationTime(Part);
  }
  const double Runs = double(State.iterations()) * double(Block);
  State.counters["ratio"] = FloorSeconds > 0 ? WorkSeconds / FloorSeconds : 0;
  State.counters["work_us"] = 1e6 * WorkSeconds / Runs;
  State.counters["floor_us"] = 1e6 * FloorSeconds / Runs;
}
