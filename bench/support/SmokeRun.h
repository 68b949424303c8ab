#pragma once
// What a case asks to run small in a smoke run ("--smoke", see RunBenchmarks.h):
// there every case runs once at a size that still exercises its work and its
// check, so that a sanitizer build runs them all in seconds.

#include <benchmark/benchmark.h>

#include <cstdint>

// Whether the program was started with "--smoke". Read from the program's
// own command line, so that sizes fixed before main (constants at namespace
// scope, case registrations) know it too.
bool SmokeRun();

// Full in a measured run; Smoke in a smoke run.
template <class T> T SmokeSized(T Full, T Smoke) {
  return SmokeRun() ? Smoke : Full;
}

// A case's arguments for Apply: each of Full in a measured run, Smoke alone
// in a smoke run.
template <std::int64_t Smoke, std::int64_t... Full>
void SmokeArgs(benchmark::internal::Benchmark* Case) {
  if (SmokeRun())
    Case->Arg(Smoke);
  else
    (Case->Arg(Full), ...);
}

// For Apply: a case's own minimum time, kept out of a smoke run.
template <int Seconds> void MinTimeUnlessSmoke(benchmark::internal::Benchmark* Case) {
  if (!SmokeRun()) Case->MinTime(Seconds);
}
