#pragma once
// A benchmark program whose peer cases (another toolkit's, which cannot share
// a process with this library's headless back end) run in a process of their
// own: the program runs its own cases, then starts itself again with
// "--qt-peer" to run only the peer's.

// RegisterPeer registers the peer's cases (names starting "Qt"); nil when the
// program was built without the peer, which then refuses "--qt-peer". The
// exit code is the first failing run's, as RunBenchmarks answers it.
int RunBenchmarksBesidePeer(int argc, char** argv, void (*RegisterPeer)());
