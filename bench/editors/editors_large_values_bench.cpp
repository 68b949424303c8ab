// Large values in cells. A screen of 20 image cells holding 1 MB JPEG
// values, laid out and painted again as a grid does at every repaint; the
// peer only decodes the same 20 values once. A repaint should cost no more
// than one 60 Hz frame (16.7 ms).

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "core/gwCanvas.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/gwImage.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Streams.h"

namespace {

const Integer ImageCells = SmokeSized<Integer>(20, 4);
constexpr Integer ImageCellWidth = 192;
constexpr Integer ImageCellHeight = 144;
const std::size_t JpegBytes = SmokeSized<std::size_t>(1 << 20, 1 << 16);

// A photograph-like picture: smooth shading under fine noise, so JPEG finds
// little to drop. Seed makes each cell's picture its own.
std::unique_ptr<TBitmap> NoisyBitmap(Integer W, Integer H, UInt64 Seed) {
  auto Bitmap = std::make_unique<TBitmap>(W, H);
  Bitmap->SetPixelFormat(pf32bit);
  for (Integer Y = 0; Y < H; ++Y) {
    auto* Row = static_cast<std::uint32_t*>(Bitmap->ScanLine(Y));
    for (Integer X = 0; X < W; ++X) {
      Seed ^= Seed << 13;
      Seed ^= Seed >> 7;
      Seed ^= Seed << 17;
      const auto Noise = std::uint32_t(Seed & 0x3F3F3F);
      Row[X] = (std::uint32_t(X * 255 / W) << 16 | std::uint32_t(Y * 255 / H) << 8) + Noise;
    }
  }
  return Bitmap;
}

String JpegValue(UInt64 Seed) {
  // Grown until the encoded picture reaches 1 MB.
  for (Integer Side = 512;; Side += Side / 8) {
    auto Bitmap = NoisyBitmap(Side, Side * 3 / 4, Seed);
    TJPEGImage Jpeg;
    Jpeg.Assign(Bitmap.get());
    Jpeg.SetCompressionQuality(92);
    TMemoryStream Stream;
    Jpeg.SaveToStream(&Stream);
    if (std::size_t(Stream.Size()) >= JpegBytes)
      return String(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
  }
}

const std::vector<Variant>& JpegValues() {
  static const std::vector<Variant> Values = [] {
    std::vector<Variant> Made;
    for (Integer I = 0; I < ImageCells; ++I)
      Made.push_back(JpegValue(88172645463325252ull + UInt64(I)));
    return Made;
  }();
  return Values;
}

struct TImageScreen {
  TImageScreen()
      : Bitmap(5 * ImageCellWidth, 4 * ImageCellHeight), Canvas(Bitmap.Canvas()),
        Properties(nullptr), Style(nullptr, false, nullptr, gwcsNormal) {
    Bitmap.SetPixelFormat(pf32bit);
    Properties.SetGraphicClassName("TJPEGImage");
    Properties.SetStretch(true);
    Info.reset(Properties.ViewInfoType().Create());
  }
  static TRect CellOf(Integer I) {
    return Bounds((I % 5) * ImageCellWidth, (I / 5) * ImageCellHeight, ImageCellWidth,
                  ImageCellHeight);
  }
  void Paint(Integer I, const Variant& Value) {
    const std::unique_ptr<TgwCustomEditViewData> Data(Properties.BuildViewData(&Style, true));
    gwPlaceViewInfoAt(Data.get(), &Canvas, CellOf(I), {-1, -1}, gwmbNone, {}, Info.get(), false);
    Data->AfterLayOut(&Canvas, Value, Info.get());
    Info->PaintOn(&Canvas);
  }
  // The middle of each cell shows its picture, not the window colour.
  bool ShowsEveryPicture() {
    for (Integer I = 0; I < ImageCells; ++I) {
      const TRect R = CellOf(I);
      const TPoint Mid{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
      if (ColorToRGB(Bitmap.Canvas()->Pixels(Mid.X, Mid.Y)) == ColorToRGB(clWindow)) return false;
    }
    return true;
  }
  TBitmap Bitmap;
  TgwCanvas Canvas;
  TgwImageProperties Properties;
  TgwCustomEditStyle Style;
  std::unique_ptr<TgwCustomEditViewInfo> Info;
};

void ImageCellsScreen(benchmark::State& State) {
  const std::vector<Variant>& Values = JpegValues();
  TImageScreen Screen;
  // The first screen reads every value, as the peer does; the timed ones are
  // the repaints that follow (scrolling, hot tracking, focus).
  for (Integer I = 0; I < ImageCells; ++I)
    Screen.Paint(I, Values[std::size_t(I)]);
  for (auto _ : State)
    for (Integer I = 0; I < ImageCells; ++I)
      Screen.Paint(I, Values[std::size_t(I)]);
  if (!Screen.ShowsEveryPicture()) State.SkipWithError("a cell shows no picture");
  State.SetItemsProcessed(State.iterations() * ImageCells);
}
BENCHMARK(ImageCellsScreen)->Unit(benchmark::kMillisecond);

// The peer: only decoding the 20 values.
void JpegDecodeScreen(benchmark::State& State) {
  const std::vector<Variant>& Values = JpegValues();
  Integer Decoded = 0;
  for (auto _ : State) {
    Decoded = 0;
    for (const Variant& Value : Values) {
      const String Bytes = VarToStr(Value);
      TMemoryStream Stream;
      Stream.WriteBuffer(Bytes.data(), Integer(Bytes.size()));
      Stream.SetPosition(0);
      TJPEGImage Jpeg;
      Jpeg.LoadFromStream(&Stream);
      // The pictures are at least 512 px wide (JpegValue).
      if (Jpeg.Width() >= 512 && Jpeg.Height() > 0) ++Decoded;
    }
  }
  if (Decoded != ImageCells) State.SkipWithError("a value was not decoded");
  State.SetItemsProcessed(State.iterations() * ImageCells);
}
BENCHMARK(JpegDecodeScreen)->Unit(benchmark::kMillisecond);

} // namespace
