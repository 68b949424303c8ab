// The drawing layer's costs: many small rectangles and texts, full-screen
// blits and blends, and a screen full of grid cells (which must paint well
// within a 16 ms frame). Outside the timed region each checks the pixels it
// drew against what its name says.

#include <benchmark/benchmark.h>

#include <algorithm>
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

constexpr std::uint32_t White = 0xFFFFFF;

std::uint32_t RgbAt(const TScreen& Screen, Integer X, Integer Y) {
  return Screen.Pixels()[std::size_t(Y) * ScreenWidth + std::size_t(X)] & 0xFFFFFF;
}

// Whether the rectangle holds a pixel of none of the colours given.
bool HoldsOtherThan(const TScreen& Screen, const RECT& R, std::vector<std::uint32_t> Colours) {
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X)
      if (std::find(Colours.begin(), Colours.end(), RgbAt(Screen, X, Y)) == Colours.end())
        return true;
  return false;
}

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
  const RECT Last =
      Bounds((9999 * 37) % (ScreenWidth - 20), (9999 * 53) % (ScreenHeight - 20), 18, 14);
  if (RgbAt(Screen, Last.Left + 9, Last.Top + 7) != 0xC8DCF0 ||
      RgbAt(Screen, Last.Left, Last.Top) != 0x14283C)
    State.SkipWithError("the last rectangle is not filled and framed");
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
  for (int I = 0; I < ShortTextCount; I += 97)
    if (!HoldsOtherThan(Screen, Bounds(ShortTextX(I), ShortTextY(I), 30, 14), {White}))
      return State.SkipWithError("a text left no pixels");
}
BENCHMARK(DrawShortTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BlitFullScreen(benchmark::State& State) {
  TScreen Source, Dest;
  const DWORD Rop = State.range(0) ? NOTSRCCOPY : SRCCOPY;
  std::uint32_t* From = Source.Pixels();
  for (Integer I = 0; I < ScreenWidth * ScreenHeight; ++I)
    From[I] = std::uint32_t(I) * 2654435761u & 0xFFFFFF;
  for (auto _ : State)
    BitBlt(Dest.DC, 0, 0, ScreenWidth, ScreenHeight, Source.DC, 0, 0, Rop);
  const std::uint32_t Flip = State.range(0) ? 0xFFFFFF : 0;
  const std::uint32_t* To = Dest.Pixels();
  for (Integer I = 0; I < ScreenWidth * ScreenHeight; ++I)
    if ((To[I] & 0xFFFFFF) != (From[I] ^ Flip))
      return State.SkipWithError("a pixel was not copied");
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
  if (Dest != Source) State.SkipWithError("a pixel was not copied");
}
BENCHMARK(BlitFloorMemcpy)->Unit(benchmark::kMillisecond);

// One premultiplied source pixel over a destination pixel, its alpha and
// colours scaled by Constant first; each channel to the nearest.
std::uint32_t Blended(std::uint32_t S, std::uint32_t D, std::uint32_t Constant) {
  std::uint32_t Scaled = 0;
  for (int C = 0; C < 32; C += 8)
    Scaled |= ((((S >> C) & 0xFF) * Constant + 127) / 255) << C;
  const std::uint32_t Keep = 255 - (Scaled >> 24);
  std::uint32_t Out = 0;
  for (int C = 0; C < 32; C += 8) {
    const std::uint32_t V = ((Scaled >> C) & 0xFF) + (((D >> C) & 0xFF) * Keep + 127) / 255;
    Out |= (V > 255 ? 255 : V) << C;
  }
  return Out;
}

// Whether two pixels' colours differ by at most one in each channel.
bool Near(std::uint32_t A, std::uint32_t B) {
  for (int C = 0; C < 24; C += 8) {
    const int Difference = int((A >> C) & 0xFF) - int((B >> C) & 0xFF);
    if (Difference > 1 || Difference < -1) return false;
  }
  return true;
}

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
  auto BlendOnce = [&] {
    AlphaBlend(Dest.DC, 0, 0, ScreenWidth, ScreenHeight, Source.DC, 0, 0, ScreenWidth, ScreenHeight,
               Blend);
  };
  for (auto _ : State)
    BlendOnce();
  // Once more over white: every pixel as the formula has it.
  PatBlt(Dest.DC, 0, 0, ScreenWidth, ScreenHeight, WHITENESS);
  const std::uint32_t Before = Dest.Pixels()[0];
  BlendOnce();
  const std::uint32_t Expected = Blended(Pixels[0], Before, Blend.SourceConstantAlpha);
  const std::uint32_t* To = Dest.Pixels();
  for (Integer I = 0; I < ScreenWidth * ScreenHeight; ++I)
    if (!Near(To[I], Expected)) return State.SkipWithError("a pixel was not blended");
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
  if (Dest[0] == 0x00FFFFFFu) State.SkipWithError("the pixels were not blended");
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
  for (Integer Row = 0; Row < GridRows; ++Row)
    for (Integer Column = 0; Column < GridColumns; ++Column) {
      const RECT Cell = Bounds(Column * CellWidth, Row * CellHeight, CellWidth, CellHeight);
      if (RgbAt(Screen, Cell.Left, Cell.Top) != ((Row & 1) ? GridOddRgb : GridEvenRgb) ||
          RgbAt(Screen, Cell.Right - 1, Cell.Top) != GridLineRgb ||
          !HoldsOtherThan(Screen, Cell, {GridEvenRgb, GridOddRgb, GridLineRgb}))
        return State.SkipWithError("a cell is not filled, lined and lettered");
    }
}
BENCHMARK(PaintGridScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
