#include "fuzz/monkey/MonkeyTally.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

struct TSubjectCounts {
  std::uint64_t Programs = 0;
  std::uint64_t Steps = 0;
};

using TTally = std::map<std::string, TSubjectCounts>;

struct TProcessTally {
  TTally Counts;
  TSubjectCounts* Current = nullptr;
};

// Never freed: it is written from an exit handler, after other statics go.
TProcessTally& Tally() {
  static TProcessTally* const Shared = [] {
    std::atexit(MonkeyWriteTally);
    return new TProcessTally();
  }();
  return *Shared;
}

// One line a subject: steps, programs, name (tab-separated).
std::string Lines(const TTally& Counts) {
  std::ostringstream Out;
  for (const auto& [Subject, Count] : Counts)
    Out << Count.Steps << '\t' << Count.Programs << '\t' << Subject << '\n';
  return Out.str();
}

TTally Parse(const std::string& Text) {
  TTally Counts;
  std::istringstream In(Text);
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream Fields(Line);
    TSubjectCounts Count;
    std::string Subject;
    if (Fields >> Count.Steps >> Count.Programs && std::getline(Fields >> std::ws, Subject))
      Counts[Subject] = Count;
  }
  return Counts;
}

// Adds the counts to the file's under a lock, as other processes may too.
void AddToFile(const char* Path, const TTally& Counts) {
  const int Fd = open(Path, O_RDWR | O_CREAT, 0644);
  if (Fd < 0) return;
  flock(Fd, LOCK_EX);
  std::string Text;
  char Buffer[4096];
  for (ssize_t Read; (Read = read(Fd, Buffer, sizeof Buffer)) > 0;)
    Text.append(Buffer, std::size_t(Read));
  TTally Totals = Parse(Text);
  for (const auto& [Subject, Count] : Counts) {
    Totals[Subject].Programs += Count.Programs;
    Totals[Subject].Steps += Count.Steps;
  }
  const std::string Out = Lines(Totals);
  if (ftruncate(Fd, 0) == 0 && lseek(Fd, 0, SEEK_SET) == 0) {
    [[maybe_unused]] const ssize_t Written = write(Fd, Out.data(), Out.size());
  }
  close(Fd);
}

} // namespace

void MonkeyTallyProgram(const std::string& Subject) {
  TProcessTally& T = Tally();
  T.Current = &T.Counts[Subject];
  ++T.Current->Programs;
}

void MonkeyTallyStep() {
  if (TSubjectCounts* Current = Tally().Current) ++Current->Steps;
}

void MonkeyWriteTally() {
  TProcessTally& T = Tally();
  if (T.Counts.empty()) return;
  if (const char* Path = std::getenv("GW_MONKEY_TALLY"))
    AddToFile(Path, T.Counts);
  else
    std::fprintf(stderr, "monkey tally (steps, programs, subject):\n%s", Lines(T.Counts).c_str());
  T.Counts.clear();
  T.Current = nullptr;
}
