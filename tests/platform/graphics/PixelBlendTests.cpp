#include "platform/graphics/PixelBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// The plain definitions, in floating point: x / 255 rounded to nearest.
std::uint32_t Rounded(double X) {
  return std::uint32_t(std::floor(X / 255.0 + 0.5));
}

std::uint32_t Channel(std::uint32_t P, int C) {
  return (P >> (8 * C)) & 0xFF;
}

std::uint32_t PlainBlend(std::uint32_t S, std::uint32_t D, std::uint32_t K, bool PerPixel) {
  std::uint32_t Out = 0;
  const std::uint32_t SA = Rounded(double(Channel(S, 3)) * K);
  for (int C = 0; C < 4; ++C) {
    const std::uint32_t V =
        PerPixel ? Rounded(double(Channel(S, C)) * K) + Rounded(double(Channel(D, C)) * (255 - SA))
                 : Rounded(double(Channel(S, C)) * K + double(Channel(D, C)) * (255 - K));
    Out |= std::min<std::uint32_t>(V, 255) << (8 * C);
  }
  return Out;
}

// Rows mixing runs of transparent and opaque pixels (the fast paths) with
// arbitrary ones, premultiplied or not; odd lengths leave a tail.
std::vector<std::uint32_t> SampleRow(std::mt19937& Random, int Length) {
  std::vector<std::uint32_t> Row(static_cast<std::size_t>(Length));
  for (int I = 0; I < Length; ++I) {
    const int Kind = (I / 4) % 4;
    const std::uint32_t V = Random();
    Row[std::size_t(I)] = Kind == 0 ? 0u : Kind == 1 ? (V | 0xFF000000u) : V;
  }
  return Row;
}

// Each kernel of AlphaBlendRow in turn (those the processor lacks fall back
// to the next narrower), the widest again at the end.
class EveryBlendKernel : public ::testing::TestWithParam<Integer> {
protected:
  void SetUp() override { FWas = SetWidestBlendVectors(GetParam()); }
  void TearDown() override { SetWidestBlendVectors(FWas); }

private:
  Integer FWas = 0;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(PixelBlend, EveryBlendKernel, ::testing::Values(512, 256, 128, 0),
                         [](const auto& Info) { return "Bits" + std::to_string(Info.param); });

TEST_P(EveryBlendKernel, AlphaBlendRowMatchesThePlainFormula) {
  std::mt19937 Random(7);
  for (const std::uint32_t K : {0u, 1u, 51u, 127u, 128u, 254u, 255u})
    for (const bool PerPixel : {false, true})
      for (int Round = 0; Round < 20; ++Round) {
        const int Length = 1 + Round * 3;
        const std::vector<std::uint32_t> Src = SampleRow(Random, Length);
        // Pixels past the row stay as they were.
        const std::vector<std::uint32_t> Before = SampleRow(Random, Length + 8);
        std::vector<std::uint32_t> Dst = Before;
        AlphaBlendRow(Src.data(), Dst.data(), Length, K, PerPixel);
        for (int I = 0; I < Length + 8; ++I)
          ASSERT_EQ(Dst[std::size_t(I)],
                    I < Length
                        ? PlainBlend(Src[std::size_t(I)], Before[std::size_t(I)], K, PerPixel)
                        : Before[std::size_t(I)])
              << "K " << K << " per pixel " << PerPixel << " at " << I << " of " << Length;
      }
}

// Random premultiplied sources (and plain ones), random constant alphas,
// rows starting at every offset of a cache line and running past several
// vectors: every pixel as the one-pixel blend has it, nothing written past
// the row.
TEST_P(EveryBlendKernel, RandomRowsAtEveryOffsetBlendAsOnePixelDoes) {
  std::mt19937 Random(61);
  std::vector<std::uint32_t> Src(200), Before(200);
  for (int Round = 0; Round < 400; ++Round) {
    const bool Premultiplied = Round % 4 != 3;
    for (std::size_t I = 0; I < Src.size(); ++I) {
      const std::uint32_t A = Random() % 4 == 0 ? (Random() % 2) * 255 : Random() % 256;
      std::uint32_t P = A << 24;
      for (int C = 0; C < 24; C += 8)
        P |= (Premultiplied ? Random() % (A + 1) : Random() % 256) << C;
      Src[I] = P;
      Before[I] = Random();
    }
    const int Offset = Round % 17, Length = int(Random() % 120);
    const std::uint32_t K = Round % 3 == 0 ? 255u : Random() % 256;
    const bool PerPixel = Round % 5 != 4;
    std::vector<std::uint32_t> Dst = Before;
    AlphaBlendRow(Src.data() + Offset, Dst.data() + Offset, Length, K, PerPixel);
    for (int I = 0; I < int(Dst.size()); ++I) {
      const bool In = I >= Offset && I < Offset + Length;
      ASSERT_EQ(Dst[std::size_t(I)],
                In ? AlphaBlendPixel(Src[std::size_t(I)], Before[std::size_t(I)], K, PerPixel)
                   : Before[std::size_t(I)])
          << "round " << Round << " at " << I;
    }
  }
}

TEST(PixelBlend, CoverageRowMovesColourAndKeepsAlpha) {
  std::mt19937 Random(11);
  const std::uint32_t Pixel = 0x00C01040;
  for (int Length : {1, 3, 7, 8, 13, 64}) {
    // Runs of eight empty and eight full coverages, then mixed ones; pixels
    // past the row stay as they were.
    std::vector<Byte> Cover(static_cast<std::size_t>(Length) + 8, 255);
    std::vector<std::uint32_t> Before(static_cast<std::size_t>(Length) + 8);
    for (int I = 0; I < Length + 8; ++I) {
      const int Run = (I / 8) % 3, Kind = I % 3;
      Cover[std::size_t(I)] = Byte(Run == 0    ? 0
                                   : Run == 1  ? 255
                                   : Kind == 0 ? 0
                                   : Kind == 1 ? 255
                                               : Random() % 256);
      Before[std::size_t(I)] = Random();
    }
    std::vector<std::uint32_t> Dst = Before;
    BlendCoverageRow(Dst.data(), Cover.data(), Length, Pixel);
    for (int I = Length; I < Length + 8; ++I)
      ASSERT_EQ(Dst[std::size_t(I)], Before[std::size_t(I)]) << "past the row at " << I;
    for (int I = 0; I < Length; ++I) {
      const std::uint32_t A = Cover[std::size_t(I)], D = Before[std::size_t(I)];
      std::uint32_t Expected = D & 0xFF000000u;
      for (int C = 0; C < 3; ++C)
        Expected |= Rounded(double(Channel(Pixel, C)) * A + double(Channel(D, C)) * (255 - A))
                    << (8 * C);
      ASSERT_EQ(Dst[std::size_t(I)], Expected) << "coverage " << A << " at " << I;
    }
  }
}

// Every source channel against every destination channel, under a range of
// constant alphas, and every coverage against every channel: the vector
// kernels' division by 255 is exact over its whole input range.
TEST_P(EveryBlendKernel, EveryChannelPairGivesThePlainFormula) {
  std::vector<std::uint32_t> Src, Before;
  for (std::uint32_t A = 0; A < 256; ++A)
    for (std::uint32_t D = 0; D < 256; ++D) {
      Src.push_back(A << 24 | A << 16 | (A / 2) << 8 | (A / 3)); // premultiplied
      Before.push_back(D << 24 | D << 16 | (255 - D) << 8 | (D * 7 % 256));
    }
  const int Length = int(Src.size());
  for (const std::uint32_t K : {0u, 1u, 3u, 128u, 254u, 255u})
    for (const bool PerPixel : {false, true}) {
      std::vector<std::uint32_t> Dst = Before;
      AlphaBlendRow(Src.data(), Dst.data(), Length, K, PerPixel);
      for (int I = 0; I < Length; ++I)
        ASSERT_EQ(Dst[std::size_t(I)],
                  PlainBlend(Src[std::size_t(I)], Before[std::size_t(I)], K, PerPixel))
            << "K " << K << " per pixel " << PerPixel << " at " << I;
    }
  std::vector<Byte> Cover;
  for (std::uint32_t A = 0; A < 256; ++A)
    for (std::uint32_t D = 0; D < 256; ++D)
      Cover.push_back(Byte(A));
  for (const std::uint32_t Pixel : {0x00FFFFFFu, 0x00000000u, 0x00C01040u}) {
    std::vector<std::uint32_t> Dst = Before;
    BlendCoverageRow(Dst.data(), Cover.data(), Length, Pixel);
    for (int I = 0; I < Length; ++I) {
      const std::uint32_t A = Cover[std::size_t(I)], D = Before[std::size_t(I)];
      std::uint32_t Expected = D & 0xFF000000u;
      for (int C = 0; C < 3; ++C)
        Expected |= Rounded(double(Channel(Pixel, C)) * A + double(Channel(D, C)) * (255 - A))
                    << (8 * C);
      ASSERT_EQ(Dst[std::size_t(I)], Expected) << "coverage " << A << " at " << I;
    }
  }
}

// Every length through the wide, narrow and single-pixel steps, from every
// alignment: alpha cleared, colour kept, nothing past the row touched.
TEST(PixelBlend, OpaqueCopyClearsAlphaAndStopsAtTheRowEnd) {
  std::mt19937 Random(7);
  for (int Length = 0; Length <= 40; ++Length)
    for (int Shift = 0; Shift < 8; ++Shift) {
      std::vector<std::uint32_t> Src(64), Dst(64);
      for (auto& P : Src)
        P = Random();
      for (auto& P : Dst)
        P = Random();
      const std::vector<std::uint32_t> Before = Dst;
      CopyOpaqueRow(Dst.data() + Shift, Src.data() + 7 - Shift % 3, Length);
      for (int I = 0; I < 64; ++I) {
        const bool Inside = I >= Shift && I < Shift + Length;
        const std::uint32_t Want = Inside
                                       ? Src[std::size_t(I - Shift + 7 - Shift % 3)] & 0x00FFFFFFu
                                       : Before[std::size_t(I)];
        ASSERT_EQ(Dst[std::size_t(I)], Want)
            << "length " << Length << ", shift " << Shift << ", at " << I;
      }
    }
}

// Spans of every width through the block, half-block and single-pixel steps,
// from every alignment, more than are sorted at once, in rows going down and
// up memory: each span's pixels filled in every row, nothing else touched
// (the gaps between spans, the rows around them).
TEST_P(EveryBlendKernel, RowSpansFillTheirPixelsOnly) {
  constexpr int Width = 1920, Rows = 5;
  constexpr std::uint32_t Pixel = 0x00123456u;
  std::vector<Integer> From, Widths;
  for (Integer Left = 1, N = 0; N < 82; Left += N % 41 + 1 + N % 3, ++N) {
    From.push_back(Left);
    Widths.push_back(N % 41);
  }
  for (const bool Up : {false, true}) {
    std::vector<std::uint32_t> Pixels(std::size_t(Width * (Rows + 2)), 0xAAAAAAAAu);
    std::uint32_t* First = Pixels.data() + (Up ? Width * Rows : Width);
    FillRowSpans(First, Up ? -Width : Width, Rows - 1, From.data(), Widths.data(), From.size(),
                 Pixel);
    for (int Row = 0; Row < Rows + 2; ++Row) {
      const bool Filled = Up ? Row >= 2 && Row <= Rows : Row >= 1 && Row < Rows;
      for (int X = 0; X < Width; ++X) {
        bool InSpan = false;
        for (std::size_t N = 0; N < From.size(); ++N)
          InSpan = InSpan || (X >= From[N] && X < From[N] + Widths[N]);
        ASSERT_EQ(Pixels[std::size_t(Row * Width + X)], Filled && InSpan ? Pixel : 0xAAAAAAAAu)
            << (Up ? "up" : "down") << ", row " << Row << ", at " << X;
      }
    }
  }
}
