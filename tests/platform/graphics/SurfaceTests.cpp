#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/Surface.h"

// Around the block copies' edges: fewer pixels than a store, the head's
// four-pixel stores (the last over the one before it), each doubling, and a
// last copy shorter than what is filled.
TEST(Surface, FillPixelsSetsTheSpanAndNothingBeyondIt) {
  for (const Integer Count :
       {0, 1, 2, 3, 4, 5, 7, 9, 255, 256, 257, 511, 512, 513, 600, 1000, 4096, 4097}) {
    std::vector<std::uint32_t> Words(std::size_t(Count) + 2, 0xDEADBEEFu);
    FillPixels(Words.data() + 1, Count, 0x00123456u);
    EXPECT_EQ(Words.front(), 0xDEADBEEFu) << Count;
    EXPECT_EQ(Words.back(), 0xDEADBEEFu) << Count;
    for (Integer I = 1; I <= Count; ++I)
      ASSERT_EQ(Words[std::size_t(I)], 0x00123456u) << "pixel " << I - 1 << " of " << Count;
  }
}

TEST(Surface, ANewSurfaceIsZeroAndACopyKeepsItsOwnPixels) {
  for (const TSurfaceFormat Format :
       {TSurfaceFormat::Argb32, TSurfaceFormat::Rgb24, TSurfaceFormat::Mono1}) {
    TSurface Surface(1030, 700, Format, true);
    ASSERT_EQ(Surface.ByteSize(), std::size_t(Surface.Stride()) * 700);
    for (std::size_t I = 0; I < Surface.ByteSize(); ++I)
      ASSERT_EQ(Surface.Bits()[I], 0) << "byte " << I;
    Surface.FillSpan(3, 5, 1000, 0x00FFFFFFu);
    TSurface Copy(Surface);
    Surface.FillSpan(3, 5, 1000, 0);
    EXPECT_EQ(Copy.Pixel(3, 5), 0x00FFFFFFu);
    EXPECT_EQ(Copy.Pixel(1002, 5), 0x00FFFFFFu);
    EXPECT_EQ(Copy.Pixel(1003, 5), 0u);
    EXPECT_EQ(Copy.Pixel(2, 5), 0u);
    EXPECT_EQ(Surface.Pixel(3, 5), 0u);
    EXPECT_EQ(Copy.BottomUp(), true);
  }
  const TSurface Empty(0, 0, TSurfaceFormat::Argb32);
  EXPECT_EQ(TSurface(Empty).ByteSize(), 0u);
}

// Pixels start on a cache line, new or copied, small or large: a full-width
// row of a surface whose stride is whole lines has no ragged ends for the
// vector loops.
TEST(Surface, PixelsStartOnACacheLine) {
  const auto OnLine = [](const void* P) { return reinterpret_cast<std::uintptr_t>(P) % 64 == 0; };
  for (const Integer Width : {1, 7, 16, 1920})
    for (const Integer Height : {1, 3, 1080}) {
      TSurface Surface(Width, Height, TSurfaceFormat::Argb32);
      const TSurface Copy(Surface);
      EXPECT_TRUE(OnLine(Surface.Bits())) << Width << "x" << Height;
      EXPECT_TRUE(OnLine(Copy.Bits())) << Width << "x" << Height << " copied";
      if (Width == 1920) {
        EXPECT_TRUE(OnLine(Surface.Row32(Height - 1))) << Height;
      }
    }
}

// Spread rows: a wide 32-bit row takes an odd number of whole cache lines;
// narrow rows, other formats and packed surfaces keep the plain stride. The
// rows stay apart: each row's pixels read back as written, none running
// into the next row's memory.
TEST(Surface, SpreadRowsOfWideSurfacesTakeAnOddNumberOfCacheLines) {
  const struct {
    Integer Width;
    TSurfaceFormat Format;
    TSurfaceRows Rows;
    Integer Stride;
  } Cases[] = {
      {1920, TSurfaceFormat::Argb32, TSurfaceRows::Spread, 121 * 64},
      {1920, TSurfaceFormat::Argb32, TSurfaceRows::Packed, 1920 * 4},
      {1030, TSurfaceFormat::Argb32, TSurfaceRows::Spread, 65 * 64},
      {300, TSurfaceFormat::Argb32, TSurfaceRows::Spread, 19 * 64},
      {256, TSurfaceFormat::Argb32, TSurfaceRows::Spread, 17 * 64},
      {255, TSurfaceFormat::Argb32, TSurfaceRows::Spread, 255 * 4},
      {1920, TSurfaceFormat::Rgb24, TSurfaceRows::Spread, 1920 * 3},
      {1920, TSurfaceFormat::Mono1, TSurfaceRows::Spread, 1920 / 8},
  };
  for (const auto& Case : Cases) {
    TSurface Surface(Case.Width, 4, Case.Format, false, Case.Rows);
    EXPECT_EQ(Surface.Stride(), Case.Stride) << Case.Width;
    EXPECT_EQ(Surface.ByteSize(), std::size_t(Case.Stride) * 4) << Case.Width;
    if (Case.Format != TSurfaceFormat::Argb32) continue;
    for (Integer Y = 0; Y < 4; ++Y)
      Surface.FillSpan(0, Y, Case.Width, 0x00010101u * std::uint32_t(Y + 1));
    const TSurface Copy(Surface);
    for (Integer Y = 0; Y < 4; ++Y)
      for (const Integer X : {Integer(0), Case.Width - 1}) {
        EXPECT_EQ(Surface.Pixel(X, Y), 0x00010101u * std::uint32_t(Y + 1)) << X << "," << Y;
        EXPECT_EQ(Copy.Pixel(X, Y), 0x00010101u * std::uint32_t(Y + 1)) << X << "," << Y;
      }
  }
}
