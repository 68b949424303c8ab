#pragma once
// Two pieces of work timed in alternate blocks in one case. The shared
// machine changes speed by up to 1.6x from one second to the next, so a
// ratio of two cases run apart swings with it; blocks long enough to warm
// their own caches and short against the machine's changes give a ratio
// that holds. The time shown is a block of the work's; the counters give
// each side's microseconds per run ("work_us", "floor_us") and the ratio of
// the sums ("ratio").

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

// The seconds Work took.
double SecondsOf(const std::function<void()>& Work);

// Work and Floor give the seconds of one run each; Block runs of each per
// iteration.
void TimeInTurn(benchmark::State& State, std::int64_t Block, const std::function<double()>& Work,
                const std::function<double()>& Floor);
