// The solid-brush cache against a small model of its lookup, eviction and
// counts on random runs; the system colours; brushes that a painter still
// holds after an eviction; system colour changes and the unit's start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "editors/framework/gwEditPaintUtils.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Surface.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageLoop.h"

namespace {

class BrushCacheTest : public testing::Test {
protected:
  void SetUp() override { Units.Initialize(); }
  void TearDown() override { Units.Finalize(); }

  Headless::TScreen Screen;
  TUnitList Units{gwEditPaintUtilsUnit()};
};

// The lookup as a sorted table of (colour, count): what the cache must hold.
struct TModel {
  struct TEntry {
    Cardinal Color;
    Cardinal Count;
  };
  std::size_t Limit;
  std::vector<TEntry> Entries;

  // Whether the colour was found (else it was created).
  bool Lookup(Cardinal Color) {
    auto At = std::lower_bound(Entries.begin(), Entries.end(), Color,
                               [](const TEntry& E, Cardinal C) { return E.Color < C; });
    if (At != Entries.end() && At->Color == Color) {
      ++At->Count;
      return true;
    }
    std::size_t P = std::size_t(At - Entries.begin());
    if (Entries.size() == Limit) {
      std::size_t Victim = 0;
      for (std::size_t I = 1; I < Entries.size(); ++I)
        if (Entries[I].Count < Entries[Victim].Count) Victim = I;
      Entries.erase(Entries.begin() + std::ptrdiff_t(Victim));
      if (Victim < P) --P;
    }
    Entries.insert(Entries.begin() + std::ptrdiff_t(P), {Color, 0});
    return false;
  }
};

void ExpectSame(const TgwSolidBrushCache& Cache, const TModel& Model, Integer Step) {
  ASSERT_EQ(Cache.Depth(), Integer(Model.Entries.size())) << Step;
  for (Integer I = 0; I < Cache.Depth(); ++I) {
    EXPECT_EQ(Cardinal(Cache.Colors(I)), Model.Entries[std::size_t(I)].Color) << Step;
    EXPECT_EQ(Cache.UseCounts(I), Model.Entries[std::size_t(I)].Count) << Step;
  }
}

bool IsLiveBrush(HBRUSH Brush) {
  LOGBRUSH Log;
  return GetObject(Brush, sizeof Log, &Log) == sizeof Log;
}

} // namespace

TEST_F(BrushCacheTest, AgreesWithTheModelOnRandomRuns) {
  // Colours compared as unsigned numbers: system-like values sort last.
  const Cardinal Pool[] = {0,          1,          0x00FF00,   0x123456,   0x7FFFFFFF,
                           0x80000000, 0xFF00001F, 0xFF000100, 0xFFFFFFFF, 0x00000A0B,
                           0x00A0B0C0, 0x0000FFFF, 0x00FFFFFF, 0x00010101, 0x00808080};
  for (unsigned Seed : {1u, 2u, 3u}) {
    std::mt19937 Random(Seed);
    TgwSolidBrushCache Cache(6);
    TModel Model{6, {}};
    std::map<Cardinal, HBRUSH> Handed; // the brush last handed out per cached colour
    for (Integer Step = 0; Step < 1500; ++Step) {
      // Some colours far more often than others, so that counts differ.
      const Cardinal Color = Pool[std::min(Random() % 15, Random() % 15)];
      const bool Found = Model.Lookup(Color);
      const HBRUSH Brush = Cache.Lookup(TColor(Color));
      if (Found) {
        EXPECT_EQ(Brush, Handed[Color]) << Step;
      } else {
        EXPECT_TRUE(IsLiveBrush(Brush)) << Step;
        Handed[Color] = Brush;
      }
      ExpectSame(Cache, Model, Step);
      if (HasFailure()) return;
    }
  }
}

TEST_F(BrushCacheTest, SystemColoursAreThePlatformsBrushes) {
  TgwSolidBrushCache* Cache = gwSolidBrushCache();
  ASSERT_NE(Cache, nullptr);
  for (Integer I = 0; I <= 30; ++I)
    EXPECT_EQ(gwGetSolidBrush(SystemColor(I)), GetSysColorBrush(I)) << I;
  EXPECT_EQ(gwGetSolidBrush(clBtnFace), GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(Cache->Depth(), 0);
  // Past index 30 the system-colour mark is just part of a colour.
  const HBRUSH Beyond = gwGetSolidBrush(SystemColor(31));
  EXPECT_EQ(Cache->Depth(), 1);
  EXPECT_NE(Beyond, nullptr);
  EXPECT_EQ(gwGetSolidBrushForCanvas(nullptr, clRed), gwGetCanvasSolidBrush(nullptr, clRed));
}

TEST_F(BrushCacheTest, TheHundredTwentyNinthColourEvictsTheLeastUsedSmallest) {
  TgwSolidBrushCache* Cache = gwSolidBrushCache();
  for (Integer I = 0; I < 128; ++I)
    gwGetSolidBrush(TColor(1000 - I)); // asked for in falling order
  ASSERT_EQ(Cache->Depth(), 128);
  const HBRUSH Twice = gwGetSolidBrush(900);
  EXPECT_EQ(gwGetSolidBrush(900), Twice);
  EXPECT_EQ(Cache->UseCounts(900 - 873), 2u);
  gwGetSolidBrush(873); // the smallest, now used once
  gwGetSolidBrush(5);   // the 129th
  EXPECT_EQ(Cache->Depth(), 128);
  EXPECT_EQ(Cache->Colors(0), 5);
  EXPECT_EQ(Cache->Colors(1), 873);
  EXPECT_EQ(Cache->Colors(2), 875); // 874 went: count 0, smallest colour
  for (Integer I = 1; I < 128; ++I)
    EXPECT_LT(Cardinal(Cache->Colors(I - 1)), Cardinal(Cache->Colors(I)));
}

TEST_F(BrushCacheTest, AnEvictedBrushStillPaintsUntilTheMessageReturns) {
  TgwSolidBrushCache* Cache = gwSolidBrushCache();
  // A painter asks for two new colours in a row while the cache is full:
  // the second evicts the first, whose count is still 0.
  for (Integer I = 0; I < 127; ++I)
    gwGetSolidBrush(TColor(0x10000 + I));
  for (Integer I = 0; I < 127; ++I)
    gwGetSolidBrush(TColor(0x10000 + I));
  const HBRUSH First = gwGetSolidBrush(clRed);
  const HBRUSH Second = gwGetSolidBrush(clBlue);
  ASSERT_EQ(Cache->RetiredCount(), 1);
  EXPECT_TRUE(IsLiveBrush(First));

  TBitmap Target(4, 2);
  Target.SetPixelFormat(pf32bit);
  HDC DC = Target.Canvas()->Handle();
  const RECT Left{0, 0, 2, 2};
  const RECT Right{2, 0, 4, 2};
  FillRect(DC, &Left, First);
  FillRect(DC, &Right, Second);
  EXPECT_EQ(ColorRefFromPixel(Target.Surface()->Pixel(0, 0)) & 0xFFFFFF, COLORREF(clRed));
  EXPECT_EQ(ColorRefFromPixel(Target.Surface()->Pixel(3, 1)) & 0xFFFFFF, COLORREF(clBlue));

  // The cache's own message deletes it afterwards; lookups go on as before.
  Headless::ProcessMessages();
  EXPECT_EQ(Cache->RetiredCount(), 0);
  EXPECT_FALSE(IsLiveBrush(First));
  EXPECT_TRUE(IsLiveBrush(Second));
  EXPECT_NE(gwGetSolidBrush(clRed), nullptr);
}

TEST_F(BrushCacheTest, ClearAndSystemColourChangesDeleteEveryCachedBrush) {
  TgwSolidBrushCache* Cache = gwSolidBrushCache();
  const HBRUSH Red = gwGetSolidBrush(clRed);
  const HBRUSH Face = gwGetSolidBrush(clBtnFace);
  BroadcastSysColorChange();
  EXPECT_EQ(Cache->Depth(), 0);
  EXPECT_FALSE(IsLiveBrush(Red));
  EXPECT_TRUE(IsLiveBrush(Face)); // the platform's, never deleted
  const HBRUSH Again = gwGetSolidBrush(clRed);
  EXPECT_TRUE(IsLiveBrush(Again));
  EXPECT_EQ(Cache->Depth(), 1);

  // A retired brush goes with Clear, before its message comes.
  TgwSolidBrushCache Small(1);
  const HBRUSH A = Small.Lookup(clRed);
  Small.Lookup(clBlue);
  EXPECT_TRUE(IsLiveBrush(A));
  Small.Clear();
  EXPECT_FALSE(IsLiveBrush(A));
  EXPECT_EQ(Small.RetiredCount(), 0);
  Headless::ProcessMessages(); // the posted message finds nothing to do
}

TEST(BrushCacheUnit, StartsAndEndsOnceHoweverOftenCalled) {
  Headless::TScreen Screen;
  TUnit Unit = gwEditPaintUtilsUnit();
  Unit.Initialization();
  TgwSolidBrushCache* Cache = gwSolidBrushCache();
  Unit.Initialization();
  EXPECT_EQ(gwSolidBrushCache(), Cache);
  EXPECT_EQ(Cache->SizeLimit(), 128);
  const HBRUSH Red = gwGetSolidBrush(clRed);
  Unit.Finalization();
  EXPECT_EQ(gwSolidBrushCache(), Cache);
  EXPECT_TRUE(IsLiveBrush(Red));
  Unit.Finalization();
  EXPECT_EQ(gwSolidBrushCache(), nullptr);
  EXPECT_FALSE(IsLiveBrush(Red));
  Unit.Finalization(); // unbalanced: nothing
  EXPECT_EQ(gwGetSolidBrush(clRed), nullptr);
  EXPECT_EQ(gwGetSolidBrush(clBtnFace), nullptr);
}
