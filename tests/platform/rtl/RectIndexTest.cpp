#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "platform/rtl/RectIndex.h"

namespace {

// The positions of the rectangles holding P, as a walk of the whole list finds them.
std::vector<std::uint32_t> Walk(const std::vector<TRect>& Rects, TPoint P) {
  std::vector<std::uint32_t> Found;
  for (std::size_t I = 0; I < Rects.size(); ++I)
    if (RectHolds(Rects[I], P)) Found.push_back(std::uint32_t(I));
  return Found;
}

// The same through the index, which tests the rectangles it keeps.
std::vector<std::uint32_t> Indexed(const TRectIndex& Index, TPoint P) {
  std::vector<std::uint32_t> Found;
  Index.ForEachHolding(P, [&](std::uint32_t I) {
    EXPECT_TRUE(Found.empty() || I > Found.back()) << "positions out of list order";
    Found.push_back(I);
  });
  return Found;
}

TEST(RectIndex, FindsEveryRectangleHoldingAPointInListOrder) {
  std::mt19937 Random(31);
  const auto Pick = [&](int N) { return int(Random() % unsigned(N)); };
  for (int Round = 0; Round < 40; ++Round) {
    SCOPED_TRACE(Round);
    std::vector<TRect> Rects;
    const int Count = 1 + Pick(120);
    for (int I = 0; I < Count; ++I) {
      const int L = Pick(300) - 20, T = Pick(200) - 20;
      switch (Pick(8)) {
      case 0:
        Rects.push_back({L, T, L, T + 10}); // empty: holds nothing
        break;
      case 1:
        Rects.push_back({L, T, L - 5, T - 5}); // upside down
        break;
      case 2:
        if (I < 2) Rects.push_back({-10, -10, 300, 220}); // covers everything
        break;
      case 3:
        Rects.push_back({L, T, L + 1, T + 1}); // one pixel
        break;
      default:
        Rects.push_back({L, T, L + 1 + Pick(60), T + 1 + Pick(40)});
      }
    }
    TRectIndex Index;
    ASSERT_TRUE(Index.Build(Rects));
    for (int Y = -25; Y < 230; Y += 3)
      for (int X = -25; X < 330; X += 3)
        ASSERT_EQ(Indexed(Index, {X, Y}), Walk(Rects, {X, Y})) << X << "," << Y;
  }
}

TEST(RectIndex, CoordinatesAtTheLimitsAndListsWithNothingToFind) {
  constexpr Integer Min = std::numeric_limits<Integer>::min(),
                    Max = std::numeric_limits<Integer>::max();
  const std::vector<TRect> Rects = {{Min, Min, Min + 2, Min + 2},
                                    {Max - 2, Max - 2, Max, Max},
                                    {-5, -5, 5, 5},
                                    {Min, 0, Max, 1},
                                    {0, Min, 1, Max},
                                    {3, 3, 3, 3}};
  TRectIndex Index;
  ASSERT_TRUE(Index.Build(Rects));
  for (TPoint P :
       {TPoint{Min, Min}, TPoint{Min + 1, Min + 1}, TPoint{Min + 2, Min}, TPoint{Max - 1, Max - 1},
        TPoint{Max - 3, Max - 1}, TPoint{0, 0}, TPoint{4, 0}, TPoint{0, 4}, TPoint{5, 5},
        TPoint{Max - 1, 0}, TPoint{0, Max - 1}, TPoint{Max, Max}, TPoint{3, 3}})
    EXPECT_EQ(Indexed(Index, P), Walk(Rects, P)) << P.X << "," << P.Y;
  // Nothing that holds a point, and nothing at all.
  ASSERT_TRUE(Index.Build(std::vector<TRect>{{1, 1, 1, 9}, {4, 4, 2, 2}}));
  EXPECT_TRUE(Indexed(Index, {1, 1}).empty());
  ASSERT_TRUE(Index.Build({}));
  EXPECT_TRUE(Indexed(Index, {0, 0}).empty());
}

TEST(RectIndex, RefusesRectanglesThatAllCoverOneAnother) {
  // Forty windows stacked over the whole area: every cell would hold all of
  // them, more than a walk of the list costs.
  std::vector<TRect> Rects(40, TRect{0, 0, 400, 300});
  TRectIndex Index;
  EXPECT_FALSE(Index.Build(Rects));
  EXPECT_FALSE(Index.Usable());
  EXPECT_TRUE(Indexed(Index, {10, 10}).empty());
  // A few large ones over many small ones are still indexed.
  for (int I = 0; I < 200; ++I)
    Rects.push_back({(I % 20) * 20, (I / 20) * 30, (I % 20) * 20 + 15, (I / 20) * 30 + 25});
  Rects.erase(Rects.begin() + 3, Rects.begin() + 40);
  ASSERT_TRUE(Index.Build(Rects));
  EXPECT_TRUE(Index.Usable());
  EXPECT_EQ(Indexed(Index, {25, 35}), Walk(Rects, {25, 35}));
}

} // namespace
