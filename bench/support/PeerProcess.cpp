#include "bench/support/PeerProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/RunBenchmarks.h"

namespace {

constexpr char PeerFlag[] = "--qt-peer";

bool IsPeerFlag(const char* Argument) {
  return std::strcmp(Argument, PeerFlag) == 0;
}

// A results file asked for goes beside the caller's ("-qt" after its name),
// which the peer would otherwise overwrite.
void MovePeerResultsFile(std::vector<char*>& Args) {
  static constexpr std::string_view Out = "--benchmark_out=";
  static std::string Moved;
  for (char*& Argument : Args)
    if (std::string_view(Argument).starts_with(Out)) {
      Moved = std::string(Argument) + "-qt";
      Argument = Moved.data();
    }
}

// Only the peer's cases (the flag taken off; a filter of the caller's goes
// first and this one wins).
int RunPeer(std::vector<char*> Args, void (*RegisterPeer)()) {
  std::erase_if(Args, IsPeerFlag);
  MovePeerResultsFile(Args);
  static char OnlyPeer[] = "--benchmark_filter=^Qt";
  Args.push_back(OnlyPeer);
  RegisterPeer();
  return RunBenchmarks(int(Args.size()), Args.data());
}

// The same program with the same flags and the peer's flag, waited for.
int RunPeerProcess(std::vector<char*> Args) {
  static char Flag[sizeof PeerFlag];
  std::memcpy(Flag, PeerFlag, sizeof PeerFlag);
  Args.push_back(Flag);
  Args.push_back(nullptr);
  const pid_t Child = fork();
  if (Child == 0) {
    execv("/proc/self/exe", Args.data());
    _exit(127);
  }
  int Status = 0;
  if (Child < 0 || waitpid(Child, &Status, 0) != Child) return 1;
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : 1;
}

} // namespace

int RunBenchmarksBesidePeer(int argc, char** argv, void (*RegisterPeer)()) {
  std::vector<char*> Args(argv, argv + argc);
  const bool Peer = std::any_of(Args.begin(), Args.end(), IsPeerFlag);
  if (!RegisterPeer) {
    if (!Peer) return RunBenchmarks(argc, argv);
    std::fprintf(stderr, "%s: built without Qt 5\n", argv[0]);
    return 1;
  }
  if (Peer) return RunPeer(Args, RegisterPeer);
  const int Ours = RunBenchmarks(argc, argv);
  const int Theirs = RunPeerProcess(Args);
  return Ours != 0 ? Ours : Theirs;
}
