#pragma once
// What every benchmark program's main does once its own set-up is done.

namespace benchmark {
class BenchmarkReporter;
}

// Runs the registered benchmarks as the command line asks and shows them
// through Display (the console's when none). "--smoke" runs each case once
// (one iteration unless the case fixes its own count) at the small sizes the
// case asks for through SmokeRun.h, and times nothing that matters: a run
// that shows every case still works and still checks its result. Answers the program's exit code: 1
// when a case reported an error (a failed check), naming each such case on stderr, or when the
// command line has a flag nobody knows.
int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* Display = nullptr);
