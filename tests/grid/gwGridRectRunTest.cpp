// A run of rectangles taken out of a region together: which rectangles
// extend it (those making up one rectangle with it, without overlapping),
// the run handed back when one does not, and what is left at the end.

#include <algorithm>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "grid/gwGridRectRun.h"

namespace {

TEST(gwGridRectRunTest, RectanglesSharingAWholeSideExtendTheRun) {
  const TRect Run{10, 10, 30, 20};
  const struct {
    const char* Case;
    TRect Rect;
    bool Extends;
  } Cases[] = {
      {"right, same rows", {30, 10, 45, 20}, true},
      {"left, same rows", {0, 10, 10, 20}, true},
      {"below, same columns", {10, 20, 30, 21}, true},
      {"above, same columns", {10, 0, 30, 10}, true},
      {"empty, anywhere", {100, 100, 100, 140}, true},
      {"right, one row lower", {30, 11, 45, 21}, false},
      {"right, taller", {30, 10, 45, 21}, false},
      {"right, a gap between", {31, 10, 45, 20}, false},
      {"right, overlapping a column", {29, 10, 45, 20}, false},
      {"below, narrower", {10, 20, 29, 30}, false},
      {"below, overlapping a row", {10, 19, 30, 30}, false},
      {"the same rectangle", {10, 10, 30, 20}, false},
      {"inside it", {12, 12, 20, 18}, false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Case);
    TgwRectRun R;
    EXPECT_TRUE(R.Extends(C.Rect)) << "an empty run takes anything";
    EXPECT_EQ(R.Join(Run), std::nullopt);
    EXPECT_EQ(R.Extends(C.Rect), C.Extends);
    const std::optional<TRect> HandedBack = R.Join(C.Rect);
    if (C.Extends) {
      EXPECT_EQ(HandedBack, std::nullopt);
      const bool Empty = C.Rect.Right <= C.Rect.Left || C.Rect.Bottom <= C.Rect.Top;
      const TRect Whole =
          Empty ? Run
                : TRect{std::min(Run.Left, C.Rect.Left), std::min(Run.Top, C.Rect.Top),
                        std::max(Run.Right, C.Rect.Right), std::max(Run.Bottom, C.Rect.Bottom)};
      EXPECT_EQ(R.Take(), Whole);
    } else {
      EXPECT_EQ(HandedBack, Run);
      EXPECT_EQ(R.Take(), C.Rect) << "the rectangle that did not fit starts the next run";
    }
    EXPECT_EQ(R.Take(), std::nullopt) << "taken, the run is empty";
  }
}

// Rows under one another gather into one rectangle across several joins;
// a row of another width hands the rows so far back, and a row under that
// one starts from it.
TEST(gwGridRectRunTest, AColumnOfRowsIsOneRectangleUntilARowOfAnotherWidth) {
  TgwRectRun R;
  std::vector<TRect> HandedBack;
  const auto Join = [&](const TRect& Rect) {
    if (const auto Done = R.Join(Rect)) HandedBack.push_back(*Done);
  };
  for (Integer Top = 0; Top < 100; Top += 20)
    Join({0, Top, 50, Top + 20});
  EXPECT_TRUE(HandedBack.empty());
  Join({8, 100, 50, 120});
  Join({8, 120, 50, 130});
  Join({8, 130, 50, 130});
  ASSERT_EQ(HandedBack.size(), 1u);
  EXPECT_EQ(HandedBack[0], (TRect{0, 0, 50, 100}));
  EXPECT_EQ(R.Take(), (TRect{8, 100, 50, 130}));
}

} // namespace
