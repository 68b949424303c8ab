// The library core's drawing costs: Lanczos resampling, a full-screen alpha
// copy, and a screen full of cell texts cut with an ellipsis. Each checks
// afterwards that its target changed: no resampled or copied pixel left as
// it was, and every cell showing text.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "bench/support/RunBenchmarks.h"
#include "bench/support/SmokeRun.h"
#include "core/gwGraphics.h"

namespace {

std::unique_ptr<TgwBitmap> RandomBitmap(Integer Width, Integer Height) {
  auto Bitmap = std::make_unique<TgwBitmap>(Width, Height);
  std::mt19937 Random(7);
  TgwPixels Pixels(std::size_t(Width) * std::size_t(Height));
  for (TgwPixel& P : Pixels) {
    P.A = Byte(Random() % 256);
    P.B = Byte(Random() % (P.A + 1u));
    P.G = Byte(Random() % (P.A + 1u));
    P.R = Byte(Random() % (P.A + 1u));
  }
  Bitmap->SetPixels(Pixels);
  return Bitmap;
}

void Resample(benchmark::State& State, Integer TargetSize) {
  auto Source = RandomBitmap(256, 256);
  TgwBitmap Target(TargetSize, TargetSize);
  for (auto _ : State)
    gwResample(Source.get(), &Target, true);
  const TgwPixels Pixels = Target.GetPixels();
  const auto Blank = std::count(Pixels.begin(), Pixels.end(), TgwPixel{});
  if (Blank > std::ptrdiff_t(Pixels.size() / 100)) State.SkipWithError("the target stayed blank");
}

void Resample256To64(benchmark::State& State) {
  Resample(State, 64);
}
BENCHMARK(Resample256To64)->Unit(benchmark::kMillisecond);

void Resample256To1024(benchmark::State& State) {
  Resample(State, 1024);
}
BENCHMARK(Resample256To1024)->Unit(benchmark::kMillisecond);

void AlphaCopyFullHD(benchmark::State& State) {
  auto Source = RandomBitmap(1920, 1080);
  TgwBitmap Target(1920, 1080, TgwPixel{200, 150, 100, 255});
  const TRect Whole{0, 0, 1920, 1080};
  for (auto _ : State)
    gwAlphaCopyBitmaps(&Target, Source.get(), Whole, Whole, false, 255);
  // Source pixels of full alpha cover the background wholly.
  const TgwPixels From = Source->GetPixels(), To = Target.GetPixels();
  for (size_t I = 0; I < From.size(); ++I)
    if (From[I].A == 255 && (To[I].R != From[I].R || To[I].G != From[I].G || To[I].B != From[I].B))
      return State.SkipWithError("an opaque pixel was not copied");
}
BENCHMARK(AlphaCopyFullHD)->Unit(benchmark::kMillisecond);

// Whether the cell holds pixels of more than one colour.
bool ShowsText(TBitmap& Screen, const TRect& Cell) {
  TCanvas* Canvas = Screen.Canvas();
  const TColor First = Canvas->Pixels(Cell.Left, Cell.Top);
  for (Integer Y = Cell.Top; Y < Cell.Bottom; ++Y)
    for (Integer X = Cell.Left; X < Cell.Right; ++X)
      if (Canvas->Pixels(X, Y) != First) return true;
  return false;
}

// Every cell of the screen's 24 by 60 at least once; a smoke run stops there.
const Integer CellTextCount = SmokeSized<Integer>(10000, 24 * 60);

// Arg 1: texts longer than their cells, cut with an ellipsis; 0: short texts.
void CellTexts(benchmark::State& State) {
  TBitmap Screen(1920, 1080);
  Screen.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Screen.Canvas());
  Canvas.CurrentFont()->SetName("Tahoma");
  Canvas.CurrentFont()->SetHeight(-11);
  const TgwTextFlags Flags = tfSingleLine | tfVCentre | tfEndEllipsis;
  Canvas.FillArea(TRect{0, 0, 1920, 1080}, clWhite); // the text shows on it
  for (auto _ : State)
    for (Integer I = 0; I < CellTextCount; ++I) {
      const Integer Column = I % 24;
      const Integer Row = (I / 24) % 60;
      const TRect Cell = Bounds(Column * 80, Row * 18, 80, 18);
      const String Text = State.range(0)
                              ? "Cell text " + std::to_string(I) + " longer than its cell"
                              : std::to_string(I);
      Canvas.PaintText(Text, Cell, Flags);
    }
  for (Integer Row = 0; Row < 60; ++Row)
    for (Integer Column = 0; Column < 24; ++Column)
      if (!ShowsText(Screen, Bounds(Column * 80, Row * 18, 80, 18)))
        return State.SkipWithError("a cell shows no text");
}
BENCHMARK(CellTexts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  TUnitList Units{gwGraphicsUnit()};
  Units.Initialize();
  return RunBenchmarks(argc, argv);
}
