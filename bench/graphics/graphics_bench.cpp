// The drawing layer's costs: many small rectangles and texts, full-screen
// blits and blends, and a screen full of grid cells (which must paint well
// within a 16 ms frame).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/graphics/LibraryWork.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"

namespace {

using namespace GraphicsWork;

void FillAndFrameSmallRects(benchmark::State& State) {
  TScreen Screen;
  HBRUSH Fill = CreateSolidBrush(RGB(200, 220, 240));
  HBRUSH Frame = CreateSolidBrush(RGB(20, 40, 60));
  for (auto _ : State)
    for (Integer I = 0; I < 10000; ++I) {
      const RECT R = Bounds((I * 37) % (ScreenWidth - 20), (I * 53) % (ScreenHeight - 20), 18, 14);
      FillRect(Screen.DC, &R, Fill);
      FrameRect(Screen.DC, &R, Frame);
    }
  State.SetItemsProcessed(State.iterations() * 10000);
  DeleteObject(Fill);
  DeleteObject(Frame);
}
BENCHMARK(FillAndFrameSmallRects)->Unit(benchmark::kMillisecond);

// With NewTexts every text is one not drawn before (nothing cached).
void DrawShortTexts(benchmark::State& State) {
  const bool NewTexts = State.range(0) != 0;
  TScreen Screen;
  std::vector<std::string> Texts(ShortTextCount);
  Integer Round = 0;
  for (auto _ : State) {
    State.PauseTiming();
    if (NewTexts || Round == 0)
      for (int I = 0; I < ShortTextCount; ++I)
        Texts[std::size_t(I)] = ShortText(NewTexts, Round, I);
    ++Round;
    State.ResumeTiming();
    DrawShortTextsOn(Screen.DC, Texts);
  }
  State.SetItemsProcessed(State.iterations() * ShortTextCount);
}
BENCHMARK(DrawShortTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BlitFullScreen(benchmark::State& State) {
  TScreen Source, Dest;
  const DWORD Rop = State.range(0) ? NOTSRCCOPY : SRCCOPY;
  for (auto _ : State)
    BitBlt(Dest.DC, 0, 0, ScreenWidth, ScreenHeight, Source.DC, 0, 0, Rop);
}
BENCHMARK(BlitFullScreen)->ArgName("inverted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor of a full-screen copy: one memcpy per row between two buffers.
void BlitFloorMemcpy(benchmark::State& State) {
  std::vector<std::uint32_t> Source(std::size_t(ScreenWidth) * ScreenHeight, 0x00FFFFFFu);
  std::vector<std::uint32_t> Dest(Source.size());
  for (auto _ : State) {
    for (Integer Y = 0; Y < ScreenHeight; ++Y)
      std::memcpy(Dest.data() + std::size_t(Y) * ScreenWidth,
                  Source.data() + std::size_t(Y) * ScreenWidth, std::size_t(ScreenWidth) * 4);
    benchmark::DoNotOptimize(Dest.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BlitFloorMemcpy)->Unit(benchmark::kMillisecond);

// Source pixels by kind: 0 half transparent, 1 opaque, 2 fully transparent,
// 3 half transparent under a constant alpha of 128 as well.
std::uint32_t BlendSample(Integer Kind) {
  return Kind == 1 ? 0xFF804020u : Kind == 2 ? 0u : HalfTransparentPixel; // premultiplied
}

void AlphaBlendFullScreen(benchmark::State& State) {
  TScreen Source, Dest;
  BITMAP Info;
  GetObject(Source.Bitmap, sizeof Info, &Info);
  auto* Pixels = static_cast<std::uint32_t*>(Info.bmBits);
  for (Integer I = 0; I < ScreenWidth * ScreenHeight; ++I)
    Pixels[I] = BlendSample(Integer(State.range(0)));
  BLENDFUNCTION Blend;
  Blend.AlphaFormat = AC_SRC_ALPHA;
  Blend.SourceConstantAlpha = State.range(0) == 3 ? 128 : 255;
  for (auto _ : State)
    AlphaBlend(Dest.DC, 0, 0, ScreenWidth, ScreenHeight, Source.DC, 0, 0, ScreenWidth, ScreenHeight,
               Blend);
}
BENCHMARK(AlphaBlendFullScreen)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The floor of the per-pixel blend: the same premultiplied integer formula
// as a plain loop over two buffers, left to the compiler.
void AlphaBlendFloorPlainLoop(benchmark::State& State) {
  std::vector<std::uint32_t> Source(std::size_t(ScreenWidth) * ScreenHeight, BlendSample(0));
  std::vector<std::uint32_t> Dest(Source.size(), 0x00FFFFFFu);
  for (auto _ : State) {
    for (std::size_t I = 0; I < Dest.size(); ++I) {
      const std::uint32_t S = Source[I], D = Dest[I], Keep = 255 - (S >> 24);
      std::uint32_t Out = 0;
      for (int C = 0; C < 32; C += 8) {
        const std::uint32_t V = ((S >> C) & 0xFF) + (((D >> C) & 0xFF) * Keep + 127) / 255;
        Out |= (V > 255 ? 255 : V) << C;
      }
      Dest[I] = Out;
    }
    benchmark::DoNotOptimize(Dest.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(AlphaBlendFloorPlainLoop)->Unit(benchmark::kMillisecond);

// 40 rows x 10 columns over the screen: fill, grid lines, a text per cell.
// With NewTexts every frame shows texts not drawn before (nothing cached).
void PaintGridScreen(benchmark::State& State) {
  const bool NewTexts = State.range(0) != 0;
  int Frame = 0;
  TScreen Screen;
  TGridPainter Grid(Screen.DC);
  std::vector<std::string> Texts(GridRows * GridColumns);
  for (int I = 0; I < GridRows * GridColumns; ++I)
    Texts[std::size_t(I)] = GridText(false, 0, I);
  for (auto _ : State) {
    if (NewTexts) {
      State.PauseTiming();
      ++Frame;
      for (int I = 0; I < GridRows * GridColumns; ++I)
        Texts[std::size_t(I)] = GridText(true, Frame, I);
      State.ResumeTiming();
    }
    Grid.Paint(Texts);
  }
}
BENCHMARK(PaintGridScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
