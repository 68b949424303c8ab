#include "bench/support/RunBenchmarks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows the runs through another reporter and keeps every case that failed.
class TCheckingReporter : public benchmark::BenchmarkReporter {
public:
  explicit TCheckingReporter(benchmark::BenchmarkReporter& AShown) : FShown(AShown) {}
  bool ReportContext(const Context& C) override { return FShown.ReportContext(C); }
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.error_occurred) FFailed.push_back(R.benchmark_name() + ": " + R.error_message);
    FShown.ReportRuns(Runs);
  }
  void Finalize() override { FShown.Finalize(); }
  const std::vector<std::string>& Failed() const { return FFailed; }

private:
  benchmark::BenchmarkReporter& FShown;
  std::vector<std::string> FFailed;
};

// The command line with "--smoke" turned into the library's flags for one
// short run of every case.
std::vector<char*> SmokeArguments(int argc, char** argv, bool& Smoke) {
  static char OneIteration[] = "--benchmark_min_time=0";
  static char OneRepetition[] = "--benchmark_repetitions=1";
  std::vector<char*> Arguments;
  for (int I = 0; I < argc; ++I) {
    if (I > 0 && std::strcmp(argv[I], "--smoke") == 0) {
      Smoke = true;
      continue;
    }
    Arguments.push_back(argv[I]);
  }
  if (Smoke) {
    Arguments.push_back(OneIteration);
    Arguments.push_back(OneRepetition);
  }
  Arguments.push_back(nullptr);
  return Arguments;
}

} // namespace

int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* Display) {
  bool Smoke = false;
  std::vector<char*> Arguments = SmokeArguments(argc, argv, Smoke);
  int Count = int(Arguments.size()) - 1;
  benchmark::Initialize(&Count, Arguments.data());
  if (benchmark::ReportUnrecognizedArguments(Count, Arguments.data())) return 1;
  std::unique_ptr<benchmark::BenchmarkReporter> Console;
  if (!Display) {
    Console.reset(benchmark::CreateDefaultDisplayReporter());
    Display = Console.get();
  }
  TCheckingReporter Checking(*Display);
  const std::size_t Ran = benchmark::RunSpecifiedBenchmarks(&Checking);
  benchmark::Shutdown();
  for (const std::string& Case : Checking.Failed())
    std::fprintf(stderr, "%s: a check failed in %s\n", argv[0], Case.c_str());
  if (Smoke && Ran == 0) {
    std::fprintf(stderr, "%s: no case ran\n", argv[0]);
    return 1;
  }
  return Checking.Failed().empty() ? 0 : 1;
}
