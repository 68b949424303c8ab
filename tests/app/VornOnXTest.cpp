// The real program under a private X server, driven as its user drives it:
// the test runs itself again under xvfb-run on a 1280 x 1024 screen, starts
// the built Vorn there (its path in GW_VORN), types into the battle
// calculator and the orders grid through the X test extension, presses
// the button, copies the post out of the text box and reads it back from
// the clipboard, compares what the server shows with the headless
// rendering of the same input, and closes the window. Without a display
// the program says so and ends with 1.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "VornXClient.h"
#include "editors/gwButtons.h"
#include "grid/gwGridDBTableView.h"
#include "grid/gwGridRows.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/ImageCodecs.h"
#include "tests/support/rtl/XvfbChild.h"
#include "uVornMainTestSupport.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

constexpr char VornChildVariable[] = "GW_XVFB_VORN_CHILD";
constexpr char VornTitle[] = "Генератор табличного поста";

// The program's path, as the build hands it to the test.
std::string VornPath() {
  const char* Path = std::getenv("GW_VORN");
  return Path ? Path : "";
}

// A started program: its id, and its output kept in a file.
struct TVornRun {
  pid_t Pid = -1;
  std::string Output;
};

// Starts the program with an English UTF-8 locale; without a display when
// asked.
TVornRun StartVorn(bool WithDisplay) {
  TVornRun Run;
  Run.Output = ::testing::TempDir() + "vorn_" + std::to_string(getpid()) + ".out";
  Run.Pid = fork();
  if (Run.Pid == 0) {
    if (!WithDisplay) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    }
    setenv("LC_ALL", "en_US.UTF-8", 1);
    if (!freopen(Run.Output.c_str(), "w", stderr)) _exit(126);
    const std::string Path = VornPath();
    execl(Path.c_str(), Path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return Run;
}

// The program's exit code, waiting up to Seconds; -1 when it did not end
// (it is then killed).
int ExitOf(const TVornRun& Run, int Seconds) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  int Status = 0;
  while (std::chrono::steady_clock::now() < Limit) {
    if (waitpid(Run.Pid, &Status, WNOHANG) == Run.Pid)
      return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(Run.Pid, SIGKILL);
  waitpid(Run.Pid, &Status, 0);
  return -1;
}

// Pixels (0xRRGGBB, row by row) into a PNG in the test's temporary folder,
// to look at when the two renderings differ.
void SaveVornPicture(const std::vector<std::uint32_t>& Pixels, Integer Width, const char* Name) {
  TPixelImage Image;
  Image.Width = Width;
  Image.Height = Integer(Pixels.size()) / Width;
  for (const std::uint32_t P : Pixels)
    Image.Pixels.push_back(0xFF000000u | P);
  const std::vector<Byte> Png = EncodePng(Image, false);
  std::ofstream(::testing::TempDir() + Name, std::ios::binary)
      .write(reinterpret_cast<const char*>(Png.data()), std::streamsize(Png.size()));
}

std::string OutputOf(const TVornRun& Run) {
  std::ifstream File(Run.Output);
  std::stringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// The same form on the headless screen stands beside the program: it gives
// the places to click and the pixels the server must show.
class VornOnXTest : public VornMainTest {
protected:
  static VornOnXTest* Running;

  void SetUp() override {
    VornMainTest::SetUp();
    Form->Show();
    Process();
    Running = this;
  }
  void TearDown() override {
    Running = nullptr;
    VornMainTest::TearDown();
  }

  // The client point of the value of a calculator row, for a click.
  static TPoint ValuePoint(TgwDBVerticalGrid* AGrid, Integer ARow) {
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(AGrid->ViewInfo());
    const TRect R = ViewInfo->FindRowViewInfo(AGrid->Rows()->Items(ARow))->ValuesAreaRect();
    return AGrid->ClientToScreen({R.Left + 5, (R.Top + R.Bottom) / 2});
  }
  // The screen point of the middle of an orders cell.
  static TPoint OrderCellPoint(TfVornMain* AForm, Integer ARow, Integer AColumn) {
    TgwGridDBTableView* View = AForm->grOrderT;
    const TRect R = View->TableViewInfo()->RowsViewInfo()->Rows(ARow)->Cells(AColumn)->Bounds();
    return View->Site()->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  static TPoint MiddleOf(TControl* C) {
    return C->ClientToScreen({C->Width() / 2, C->Height() / 2});
  }
  // Where a point of the headless screen is on the server, for a window
  // whose top-left corner is there at X, Y.
  TPoint OnServer(TPoint HeadlessPoint, int X, int Y) const {
    RECT Outer;
    GetWindowRect(Form->Handle(), &Outer);
    return {HeadlessPoint.X - Outer.Left + X, HeadlessPoint.Y - Outer.Top + Y};
  }
  // The pixels of the left Width x Height of a control as the headless
  // screen shows them, row by row.
  static std::vector<std::uint32_t> HeadlessPixels(TControl* C, Integer Width, Integer Height) {
    std::vector<std::uint32_t> Result;
    for (Integer Y = 0; Y < Height; ++Y)
      for (Integer X = 0; X < Width; ++X) {
        const COLORREF Shown = Pixel(C, X, Y);
        Result.push_back(std::uint32_t(GetRValue(Shown)) << 16 |
                         std::uint32_t(GetGValue(Shown)) << 8 | GetBValue(Shown));
      }
    return Result;
  }

  static void DriveTheProgram();
};

VornOnXTest* VornOnXTest::Running = nullptr;

void VornOnXTest::DriveTheProgram() {
  VornOnXTest& T = *Running;
  TfVornMain* Form = T.Form.get();
  TVornXClient X;
  ASSERT_TRUE(X.Connected());
  const TVornRun Run = StartVorn(true);
  ASSERT_TRUE(X.FindWindow(VornTitle, 60)) << OutputOf(Run);
  int Left = 0, Top = 0, OuterWidth = 0, OuterHeight = 0;
  X.WindowOrigin(Left, Top);
  // The same outer size as headless: the same client area in the same frame.
  X.WindowSize(OuterWidth, OuterHeight);
  EXPECT_EQ(OuterWidth, Form->Width());
  EXPECT_EQ(OuterHeight, Form->Height());

  // 1. 50000 and Enter into the defenders' head count, here and there.
  const TPoint Defenders = T.OnServer(ValuePoint(Form->vgCalcBattle, 2), Left, Top);
  X.Click(Defenders.X, Defenders.Y);
  X.Type("50000");
  X.PressKey("Return");
  const TPoint Here = ValuePoint(Form->vgCalcBattle, 2);
  Headless::Click(Here.X, Here.Y);
  Headless::TypeText("50000");
  Headless::PressKey(VK_RETURN);
  Process();

  // 2. 1234567 and Enter into the money cell of the first race.
  const TPoint Money = OrderCellPoint(Form, 0, 1);
  const TPoint MoneyThere = T.OnServer(Money, Left, Top);
  X.Click(MoneyThere.X, MoneyThere.Y);
  X.Type("1234567");
  X.PressKey("Return");
  Headless::Advance(GetDoubleClickTime() + 1);
  Headless::Click(Money.X, Money.Y);
  Headless::TypeText("1234567");
  Headless::PressKey(VK_RETURN);
  Process();

  // 3. The button, then 4. into the text box, Ctrl+A and Ctrl+C.
  for (TControl* Target : std::initializer_list<TControl*>{Form->btMakePost, Form->mmPost}) {
    const TPoint Here = MiddleOf(Target);
    const TPoint There = T.OnServer(Here, Left, Top);
    X.Click(There.X, There.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
    Headless::Click(Here.X, Here.Y);
    Process();
  }
  X.PressKey("a", true);
  X.PressKey("c", true);
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('A'); });
  Process();

  // 5. The clipboard holds the nine lines of the post, as UTF-8.
  std::array<TRaceOrderShown, 6> Orders{};
  Orders[0].Money = "1,234,567";
  std::string Post;
  for (const String& Line : ExpectedOrdersPost(Orders))
    Post += Line + "\r\n";
  std::string Copied;
  const auto CopyLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Copied != Post && std::chrono::steady_clock::now() < CopyLimit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Copied = X.Clipboard();
  }
  EXPECT_EQ(Copied, Post);

  // 6. The battle calculator, its scroll bar included, as the server shows
  // it is the headless rendering of the same input.
  TControl* Area = Form->vgCalcBattle;
  const Integer Width = Area->Width();
  const Integer Height = Area->Height();
  const std::vector<std::uint32_t> Expected = HeadlessPixels(Area, Width, Height);
  const TPoint AreaAt = T.OnServer(Area->ClientToScreen({0, 0}), Left, Top);
  std::vector<std::uint32_t> Shown;
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Shown != Expected && std::chrono::steady_clock::now() < Limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Shown = X.Pixels(AreaAt.X, AreaAt.Y, Width, Height);
  }
  std::size_t Differing = 0;
  TRect Where{Width, Height, -1, -1};
  for (std::size_t I = 0; I < Expected.size() && I < Shown.size(); ++I) {
    if (Expected[I] == Shown[I]) continue;
    ++Differing;
    const Integer PX = Integer(I) % Width, PY = Integer(I) / Width;
    Where = {std::min(Where.Left, PX), std::min(Where.Top, PY), std::max(Where.Right, PX + 1),
             std::max(Where.Bottom, PY + 1)};
  }
  if (Shown != Expected && Shown.size() == Expected.size()) {
    SaveVornPicture(Expected, Width, "vorn_headless.png");
    SaveVornPicture(Shown, Width, "vorn_server.png");
  }
  EXPECT_TRUE(Shown == Expected) << Differing << " of " << Expected.size()
                                 << " pixels differ, within " << Where.Left << "," << Where.Top
                                 << " - " << Where.Right << "," << Where.Bottom
                                 << " (or nothing was read)";

  // 7. The window manager's close ends the program with 0.
  X.AskToClose();
  EXPECT_EQ(ExitOf(Run, 60), 0) << OutputOf(Run);
}

TEST_F(VornOnXTest, TheProgramTakesInputShowsItAndEnds) {
  ASSERT_FALSE(VornPath().empty()) << "GW_VORN names no program";
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  // A second sanitized program starts and takes eight steps of input: under
  // a loaded machine that outlasts the usual two minutes without hanging.
  RunSelfUnderXvfb(VornChildVariable, "VornOnXTest", DriveTheProgram, "1280x1024x24", 420);
#endif
}

// 8. Without a display the program says why and ends with 1.
TEST(VornWithoutDisplay, SaysWhyAndEndsWithOne) {
  ASSERT_FALSE(VornPath().empty()) << "GW_VORN names no program";
  const TVornRun Run = StartVorn(false);
  EXPECT_EQ(ExitOf(Run, 60), 1);
  EXPECT_NE(OutputOf(Run).find("no display"), std::string::npos) << OutputOf(Run);
}

} // namespace
