// Start-up to the first frame on the SDL2 back end: a process is started and
// timed until its first frame is on the X server. The library's form is
// compared with a minimal SDL2 program showing one window the same way (a
// window surface the CPU fills, no OpenGL framebuffer), and with that program
// on SDL's accelerated window framebuffer for reference. Each child reports
// its threads and resident memory at that moment. Without a display the
// program runs itself again under xvfb-run.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/RunBenchmarks.h"
#include "bench/support/SmokeRun.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/BackEnd.h"

namespace {

constexpr char UnderXvfb[] = "GW_STARTUP_BENCH_UNDER_XVFB";
char Self[4096];

// "threads resident-kB" of this process.
std::string ProcessFigures() {
  std::ifstream Status("/proc/self/status");
  std::string Line, Threads = "0", Resident = "0";
  while (std::getline(Status, Line)) {
    if (Line.rfind("Threads:", 0) == 0) Threads = Line.substr(8);
    if (Line.rfind("VmRSS:", 0) == 0) Resident = Line.substr(6, Line.size() - 6 - 3);
  }
  return Threads + " " + Resident + "\n";
}

void Report(int Fd) {
  const std::string Figures = ProcessFigures();
  if (write(Fd, Figures.data(), Figures.size()) < 0) std::_Exit(2);
  close(Fd);
}

// The library: a form shown, its first frame presented when the loop idles.
int RunLibraryChild(int Fd) {
  ChooseWindowBackEnd();
  if (std::strcmp(WindowBackEnd().Name(), "sdl2") != 0) return 3;
  InitControls();
  auto* Form = new TForm(Application);
  Form->SetBounds(40, 40, 400, 300);
  Form->SetCaption("Start-up");
  Application->SetMainForm(Form);
  Form->Show();
  Application->ProcessMessages(); // paints, then presents when the queue is empty
  Report(Fd);
  std::_Exit(0); // only the start is timed
}

// The peer: one window, its surface filled and shown.
int RunPlainChild(int Fd, bool Accelerated) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, Accelerated ? "1" : "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
  SDL_Window* Window = SDL_CreateWindow("Start-up", 40, 40, 400, 300, SDL_WINDOW_BORDERLESS);
  SDL_Surface* Surface = Window ? SDL_GetWindowSurface(Window) : nullptr;
  if (!Surface) return 4;
  SDL_FillRect(Surface, nullptr, SDL_MapRGB(Surface->format, 212, 208, 200));
  SDL_UpdateWindowSurface(Window);
  Report(Fd);
  std::_Exit(0);
}

// One child started and timed to its report; the report's figures go to
// the counters.
void StartToFirstFrame(benchmark::State& State, const char* Mode) {
  double Threads = 0, ResidentMB = 0;
  for (auto _ : State) {
    int Pipe[2];
    if (pipe(Pipe) != 0) {
      State.SkipWithError("pipe");
      return;
    }
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
      close(Pipe[0]);
      const std::string Fd = std::to_string(Pipe[1]);
      execl(Self, Self, Mode, Fd.c_str(), static_cast<char*>(nullptr));
      std::_Exit(5);
    }
    close(Pipe[1]);
    char Text[64] = {};
    const ssize_t Got = read(Pipe[0], Text, sizeof Text - 1);
    const auto End = std::chrono::steady_clock::now();
    close(Pipe[0]);
    int Exit = 0;
    waitpid(Child, &Exit, 0);
    if (Got <= 0 || !WIFEXITED(Exit) || WEXITSTATUS(Exit) != 0) {
      State.SkipWithError("the child showed no frame");
      return;
    }
    State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
    long T = 0, Kb = 0;
    std::sscanf(Text, "%ld %ld", &T, &Kb);
    Threads = double(T);
    ResidentMB = double(Kb) / 1024;
  }
  State.counters["threads"] = Threads;
  State.counters["MB"] = ResidentMB;
}

BENCHMARK_CAPTURE(StartToFirstFrame, LibraryForm, "--library")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeSized(10, 1));
BENCHMARK_CAPTURE(StartToFirstFrame, PlainSdlWindowSurface, "--plain")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeSized(10, 1));
BENCHMARK_CAPTURE(StartToFirstFrame, PlainSdlAcceleratedFramebuffer, "--plain-accelerated")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeSized(10, 1));

} // namespace

int main(int argc, char** argv) {
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  if (N <= 0) return 1;
  Self[N] = 0;
  if (argc == 3 && std::strcmp(argv[1], "--library") == 0)
    return RunLibraryChild(std::atoi(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "--plain") == 0)
    return RunPlainChild(std::atoi(argv[2]), false);
  if (argc == 3 && std::strcmp(argv[1], "--plain-accelerated") == 0)
    return RunPlainChild(std::atoi(argv[2]), true);
  if (!std::getenv("DISPLAY") && !std::getenv(UnderXvfb)) {
    std::string Command =
        std::string(UnderXvfb) + "=1 xvfb-run -a -s '-screen 0 1024x768x24' '" + Self + "'";
    for (int I = 1; I < argc; ++I)
      Command += std::string(" '") + argv[I] + "'";
    const int Exit = std::system(Command.c_str());
    return WIFEXITED(Exit) ? WEXITSTATUS(Exit) : 1;
  }
  return RunBenchmarks(argc, argv);
}
