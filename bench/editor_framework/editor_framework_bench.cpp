// The editor framework's hot paths: cell texts through the text engine
// against the platform's DrawText (TgwCanvas::PaintText) on the same cells,
// wrapping long texts (the time must grow with the text, not faster), and
// the solid-brush cache (a hit must allocate nothing), and cells with a
// drop-down button laid out and painted through view data and a view info
// against painting the same cells directly.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench/support/AllocationCount.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SmokeRun.h"
#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/Text.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/SystemInfo.h"

namespace {

constexpr Integer Columns = 24;
constexpr Integer Rows = 60;
// Every cell of the screen at least once; a smoke run stops there.
const Integer CellCount = SmokeSized<Integer>(10000, Columns* Rows);

// A full-HD bitmap with the grid's cell font.
struct TScreen {
  TScreen() : Bitmap(1920, 1080), Canvas(Bitmap.Canvas()) {
    Bitmap.SetPixelFormat(pf32bit);
    Canvas.CurrentFont()->SetName("Tahoma");
    Canvas.CurrentFont()->SetHeight(-11);
  }
  void Clear() {
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect({0, 0, 1920, 1080});
  }
  TBitmap Bitmap;
  TgwCanvas Canvas;
};

TRect CellOf(Integer I) {
  return Bounds((I % Columns) * 80, ((I / Columns) % Rows) * 18, 80, 18);
}

// Texts longer than their cells; no blanks, so that both cut them alike.
const std::vector<String>& CellTexts() {
  static const std::vector<String> Texts = [] {
    std::vector<String> Result;
    for (Integer I = 0; I < CellCount; ++I)
      Result.push_back("Cell#" + std::to_string(I) + "-longer-than-its-cell");
    return Result;
  }();
  return Texts;
}

constexpr TgwTextFlags CanvasFlags = tfSingleLine | tfVCentre | tfEndEllipsis;
constexpr TgwTextOutputFlags EngineFlags = gwtoSingleLine | gwtoVCentre | gwtoEndEllipsis;

void PaintWithEngine(TScreen& Screen, Integer I) {
  TRect Cell = CellOf(I);
  gwDrawTextInRect(&Screen.Canvas, CellTexts()[std::size_t(I)], Cell, EngineFlags);
}

void PaintWithCanvas(TScreen& Screen, Integer I) {
  Screen.Canvas.PaintText(CellTexts()[std::size_t(I)], CellOf(I), CanvasFlags);
}

// How many of the first screenful of cells both paint to the same pixels.
Integer SameCells() {
  TScreen Engine, Canvas;
  Engine.Clear();
  Canvas.Clear();
  Integer Same = 0;
  for (Integer I = 0; I < Columns * Rows; ++I) {
    PaintWithEngine(Engine, I);
    PaintWithCanvas(Canvas, I);
    const TRect Cell = CellOf(I);
    bool Equal = true;
    for (Integer Y = Cell.Top; Y < Cell.Bottom && Equal; ++Y)
      for (Integer X = Cell.Left; X < Cell.Right && Equal; ++X)
        Equal = Engine.Bitmap.Surface()->Pixel(X, Y) == Canvas.Bitmap.Surface()->Pixel(X, Y);
    Same += Equal;
  }
  return Same;
}

void CellTextsThroughEngine(benchmark::State& State) {
  TScreen Screen;
  for (auto _ : State)
    for (Integer I = 0; I < CellCount; ++I)
      PaintWithEngine(Screen, I);
  State.counters["same_cells_of_1440"] = double(SameCells());
}
BENCHMARK(CellTextsThroughEngine)->Unit(benchmark::kMillisecond);

void CellTextsThroughDrawText(benchmark::State& State) {
  TScreen Screen;
  for (auto _ : State)
    for (Integer I = 0; I < CellCount; ++I)
      PaintWithCanvas(Screen, I);
}
BENCHMARK(CellTextsThroughDrawText)->Unit(benchmark::kMillisecond);

String RandomWords(Integer Bytes) {
  std::mt19937 Random(20261212);
  String Text;
  Text.reserve(std::size_t(Bytes) + 16);
  while (Integer(Text.size()) < Bytes) {
    const Integer Length = 1 + Integer(Random() % 10);
    for (Integer I = 0; I < Length; ++I)
      Text += char('a' + Random() % 26);
    Text += Random() % 12 == 0 ? '\n' : ' ';
  }
  Text.resize(std::size_t(Bytes));
  return Text;
}

// Arg: bytes of text, wrapped at 400 pixels; the rectangle only measured.
// Timed: the text wrapped again, as a memo repaints it (warm): with the
// version its owner keeps for it, or (Unversioned) with none, so the text
// is compared with the one kept. Its first wrap (nothing kept of its rows,
// though its lines may have been shaped by an earlier run) is untimed,
// shows as first_wrap_ms and must give the same rows.
void WrapLongText(benchmark::State& State, bool Versioned) {
  TScreen Screen;
  const String Text = RandomWords(Integer(State.range(0)));
  const TgwTextVersion Version = Versioned ? gwNewTextVersion() : 0;
  auto Wrap = [&] {
    TRect R{0, 0, 400, 0};
    return gwDrawTextInRect(&Screen.Canvas, Text, R, gwtoWordBreak | gwtoCalcRect, 0, 0, 0,
                            Version);
  };
  gwForgetBrokenTexts();
  const auto Start = std::chrono::steady_clock::now();
  const Integer FirstHeight = Wrap();
  State.counters["first_wrap_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  Integer Height = 0;
  for (auto _ : State) {
    Height = Wrap();
    benchmark::DoNotOptimize(Height);
  }
  if (Height != FirstHeight) State.SkipWithError("wrapped again, the text took other rows");
  TEXTMETRIC M;
  GetTextMetrics(Screen.Canvas.DeviceHandle(), &M);
  const Integer RowCount = Height / std::max<Integer>(1, M.tmHeight);
  State.counters["rows"] = double(RowCount);
  // Every paragraph takes a row at least, and no row holds more than 400 px.
  const auto Paragraphs = std::count(Text.begin(), Text.end(), '\n') + 1;
  SIZE Whole;
  GetTextExtentPoint32(Screen.Canvas.DeviceHandle(), Text.data(), Integer(Text.size()), &Whole);
  if (RowCount < Paragraphs || RowCount * 400 < Whole.cx)
    State.SkipWithError("the text was not wrapped whole");
  State.SetBytesProcessed(State.iterations() * State.range(0));
}
void WrapLongText(benchmark::State& State) {
  WrapLongText(State, true);
}
BENCHMARK(WrapLongText)->Apply(SmokeArgs<10000, 100000, 1000000>)->Unit(benchmark::kMillisecond);
void WrapLongTextUnversioned(benchmark::State& State) {
  WrapLongText(State, false);
}
BENCHMARK(WrapLongTextUnversioned)
    ->Apply(SmokeArgs<10000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// Lookups of colours already cached, as a painter asks for them.
void BrushCacheHits(benchmark::State& State) {
  std::vector<TColor> Colors;
  for (Integer I = 0; I < 100; ++I)
    Colors.push_back(TColor(0x010203 * I));
  Colors.push_back(clBtnFace);
  for (TColor Color : Colors)
    gwGetSolidBrush(Color);
  const long Before = Allocations;
  std::size_t Lookups = 0;
  for (auto _ : State)
    for (TColor Color : Colors) {
      benchmark::DoNotOptimize(gwGetSolidBrush(Color));
      ++Lookups;
    }
  const long Allocated = Allocations - Before;
  State.counters["allocations"] = double(Allocated);
  State.SetItemsProcessed(Integer(Lookups));
  if (Allocated != 0) State.SkipWithError("a cache hit allocated");
}
BENCHMARK(BrushCacheHits);

// --- Cells with a drop-down button ----------------------------------------------------

constexpr Integer ButtonCells = 2000;

// A kind without anything of its own: the base properties with buttons.
class TCellProperties : public TgwCustomEditProperties {
  GW_CLASS(TCellProperties, TgwCustomEditProperties)

public:
  using TgwCustomEditProperties::TgwCustomEditProperties;
};
GW_DEFINE_CLASS(TCellProperties) {}

TRect ButtonCellOf(Integer I) {
  return Bounds((I % Columns) * 80, ((I / Columns) % Rows) * 18, 80, 18);
}

struct TButtonCells {
  TButtonCells() : Properties(nullptr), Style(nullptr, false, nullptr, gwcsNormal) {
    Properties.Buttons()->AddButton()->SetKind(bkDown);
    Style.LookAndFeel()->SetNativeStyle(false);
    Style.LookAndFeel()->SetKind(lfStandard);
    Style.SetColor(clWindow);
  }
  void PaintThroughViewData(TScreen& Screen, Integer I) {
    const std::unique_ptr<TgwCustomEditViewData> Data(Properties.BuildViewData(&Style, true));
    const TRect Cell = ButtonCellOf(I);
    Data->LayOut(&Screen.Canvas, Cell, {-1, -1}, gwmbNone, {}, &Info, false);
    Info.PaintOn(&Screen.Canvas);
    PaintText(Screen, I, Info.ClientRect);
  }
  // The floor: what the view info paints, without laying anything out.
  void PaintDirectly(TScreen& Screen, Integer I) {
    const TRect Cell = ButtonCellOf(I);
    const TRect Button{Cell.Right - 17, Cell.Top, Cell.Right, Cell.Bottom};
    const TRect Content{Cell.Left, Cell.Top, Button.Left, Cell.Bottom};
    gwFillRectCached(&Screen.Canvas, Content, clWindow);
    Screen.Canvas.PaintFrameSides(Button, clBtnShadow);
    gwPainterClass<TgwStandardLookAndFeelPainter>()->PaintArrowButton(
        &Screen.Canvas, gwGrowRect(Button, -1, -1), gwbsNormal, apDown, true);
    PaintText(Screen, I, Content);
  }
  static void PaintText(TScreen& Screen, Integer I, const TRect& R) {
    const String& Text = CellTexts()[std::size_t(I)];
    const RECT Clip = R;
    ExtTextOut(Screen.Canvas.DeviceHandle(), R.Left + 2, R.Top + 2, ETO_CLIPPED, &Clip,
               Text.c_str(), UINT(Text.size()), nullptr);
  }

  TCellProperties Properties;
  TgwCustomEditStyle Style;
  TgwCustomEditViewInfo Info;
};

// Both ways paint the button in the same place and leave the same content area.
bool SameButtonPlace() {
  TScreen Screen;
  TButtonCells Cells;
  Screen.Clear();
  Cells.PaintThroughViewData(Screen, 0);
  return Cells.Info.ButtonCount() == 1 && Cells.Info.Button(0)->Bounds == TRect{63, 0, 80, 18} &&
         Cells.Info.ClientRect == TRect{0, 0, 63, 18};
}

void ButtonCellsThroughViewData(benchmark::State& State) {
  TScreen Screen;
  TButtonCells Cells;
  const long Before = Allocations;
  long Paints = 0;
  for (auto _ : State) {
    for (Integer I = 0; I < ButtonCells; ++I)
      Cells.PaintThroughViewData(Screen, I);
    Paints += ButtonCells;
  }
  State.counters["allocations_per_cell"] = double(Allocations - Before) / double(Paints);
  if (!SameButtonPlace()) State.SkipWithError("the button is not where the floor paints it");
}
BENCHMARK(ButtonCellsThroughViewData)->Unit(benchmark::kMillisecond);

void ButtonCellsDirectly(benchmark::State& State) {
  TScreen Screen;
  TButtonCells Cells;
  const long Before = Allocations;
  long Paints = 0;
  for (auto _ : State) {
    for (Integer I = 0; I < ButtonCells; ++I)
      Cells.PaintDirectly(Screen, I);
    Paints += ButtonCells;
  }
  State.counters["allocations_per_cell"] = double(Allocations - Before) / double(Paints);
}
BENCHMARK(ButtonCellsDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  Headless::TScreen Screen;
  SetSystemMetric(SM_CYHSCROLL, 17);
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit(),
                  gwDWMApiUnit(),
                  gwDrawTextUtilsUnit(),
                  gwEditPaintUtilsUnit(),
                  gwEditUtilsUnit(),
                  gwContainerUnit(),
                  gwEditUnit(),
                  gwTextEditUnit()};
  Units.Initialize();
  const int Exit = RunBenchmarks(argc, argv);
  Units.Finalize();
  return Exit;
}
