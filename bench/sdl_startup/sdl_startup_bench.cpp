// Start-up to the first frame on the SDL2 back end: a process is started and
// timed until its first frame is on the X server. The library's form and the
// post generator's main form are compared with a minimal SDL2 program showing
// one window of the same size the same way (a window surface the CPU fills,
// no OpenGL framebuffer), and with that program on SDL's accelerated window
// framebuffer for reference. Each child reports its threads and resident
// memory at that moment. Then, in this process, a key typed into a
// calculator cell of the main form until the results are repainted on the
// server. Without a display the program runs itself again under xvfb-run.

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

#include "app/VornUnits.h"
#include "app/uVornMain.h"
#include "bench/support/RunBenchmarks.h"
#include "memdata/zbmdaset.h"
#include "bench/support/SmokeRun.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Input.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwVGridViewInfo.h"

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

// The post generator as its program starts: every unit, the main form made
// from its description, shown, its first frame presented.
int RunVornChild(int Fd) {
  ChooseWindowBackEnd();
  if (std::strcmp(WindowBackEnd().Name(), "sdl2") != 0) return 3;
  InitControls();
  TUnitList Units;
  AddVornUnits(Units);
  Units.Initialize();
  TfVornMain* Form = nullptr;
  Application->CreateForm(Form);
  Form->Show();
  Application->ProcessMessages();
  Report(Fd);
  std::_Exit(0);
}

// The main form's outer size on the SDL2 back end: its 824 x 492 client
// area in the frame of a captioned, sizeable window.
constexpr int VornWidth = 832;
constexpr int VornHeight = 519;

// The peer: one window, its surface filled and shown.
int RunPlainChild(int Fd, bool Accelerated, int Width, int Height) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, Accelerated ? "1" : "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
  SDL_Window* Window = SDL_CreateWindow("Start-up", 40, 40, Width, Height, SDL_WINDOW_BORDERLESS);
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
BENCHMARK_CAPTURE(StartToFirstFrame, VornMainForm, "--vorn")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeSized(10, 1));
BENCHMARK_CAPTURE(StartToFirstFrame, PlainSdlWindowOfVornSize, "--plain-vorn")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeSized(10, 1));

// The screen point of the value of a calculator row.
TPoint CalculatorValuePoint(TgwDBVerticalGrid* Grid, Integer Row) {
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  const TRect R = ViewInfo->FindRowViewInfo(Grid->Rows()->Items(Row))->ValuesAreaRect();
  return Grid->ClientToScreen({R.Left + 5, (R.Top + R.Bottom) / 2});
}

// Enter typed into the defenders' head count, timed until the results are
// repainted and presented: a number is typed into the cell before each
// press, untimed, and each number gives other results.
void TypedKeyToRepaintedResults(benchmark::State& State) {
  ChooseWindowBackEnd();
  if (std::strcmp(WindowBackEnd().Name(), "sdl2") != 0) {
    State.SkipWithError("no SDL2 display");
    return;
  }
  InitControls();
  {
    TUnitList Units;
    AddVornUnits(Units);
    Units.Initialize();
    TfVornMain* Form = nullptr;
    Application->CreateForm(Form);
    Form->Show();
    Application->ProcessMessages();
    TgwDBVerticalGrid* Grid = Form->vgCalcBattle;
    TField* Remaining = Form->mdCalcBattle->FieldByName("DR");
    Integer Defenders = 50000;
    for (auto _ : State) {
      InjectMouseMove(CalculatorValuePoint(Grid, 2));
      InjectMouseButton(0, true);
      InjectMouseButton(0, false);
      for (const char C : IntToStr(Defenders))
        InjectText(DWORD(C));
      Application->ProcessMessages();
      const Integer Before = Remaining->AsInteger();
      const auto Start = std::chrono::steady_clock::now();
      InjectKey(VK_RETURN, true);
      InjectKey(VK_RETURN, false);
      Application->ProcessMessages();
      const auto End = std::chrono::steady_clock::now();
      State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
      if (Remaining->AsInteger() == Before) {
        State.SkipWithError("the results did not change");
        break;
      }
      Defenders = Defenders == 50000 ? 60000 : 50000;
    }
    delete Form;
    Units.Finalize();
  }
  DoneControls();
  ResetWindowSystem();
}
BENCHMARK(TypedKeyToRepaintedResults)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(SmokeSized(50, 2));

} // namespace

int main(int argc, char** argv) {
  const ssize_t N = readlink("/proc/self/exe", Self, sizeof Self - 1);
  if (N <= 0) return 1;
  Self[N] = 0;
  if (argc == 3 && std::strcmp(argv[1], "--library") == 0)
    return RunLibraryChild(std::atoi(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "--vorn") == 0) return RunVornChild(std::atoi(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "--plain") == 0)
    return RunPlainChild(std::atoi(argv[2]), false, 400, 300);
  if (argc == 3 && std::strcmp(argv[1], "--plain-accelerated") == 0)
    return RunPlainChild(std::atoi(argv[2]), true, 400, 300);
  if (argc == 3 && std::strcmp(argv[1], "--plain-vorn") == 0)
    return RunPlainChild(std::atoi(argv[2]), false, VornWidth, VornHeight);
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
