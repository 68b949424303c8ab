// A window's update area kept as a plain rectangle while it is one: it must
// hold exactly what the region of the same additions and cuts holds, and be
// a rectangle exactly when that region is one.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "platform/graphics/GdiInternals.h"
#include "platform/windows/UpdateArea.h"

namespace {

std::string Describe(const TRegionData& R) {
  std::ostringstream Out;
  for (const TRect& Box : R.Rects())
    Out << "(" << Box.Left << "," << Box.Top << "," << Box.Right << "," << Box.Bottom << ")";
  return Out.str();
}

// The area against the region it stands for.
void ExpectHolds(const TUpdateArea& Area, const TRegionData& Region, const std::string& Where) {
  ASSERT_TRUE(Area.Region() == Region)
      << Where << ": " << Describe(Area.Region()) << " against " << Describe(Region);
  EXPECT_EQ(Area.IsEmpty(), Region.IsEmpty()) << Where;
  EXPECT_EQ(Area.IsRect(), Region.IsRect()) << Where;
  EXPECT_EQ(Area.Bounds(), Region.Bounds()) << Where;
}

TEST(UpdateArea, TwoRectanglesStayOneExactlyWhenTheirUnionIsOne) {
  struct TCase {
    const char* Name;
    TRect A, B;
    bool OneRect;
  };
  const TCase Cases[] = {
      {"the same", {10, 10, 50, 40}, {10, 10, 50, 40}, true},
      {"inside", {10, 10, 50, 40}, {20, 15, 30, 20}, true},
      {"around", {20, 15, 30, 20}, {10, 10, 50, 40}, true},
      {"side by side, touching", {10, 10, 50, 40}, {50, 10, 90, 40}, true},
      {"side by side, overlapping", {10, 10, 50, 40}, {30, 10, 90, 40}, true},
      {"stacked, touching", {10, 10, 50, 40}, {10, 40, 50, 70}, true},
      {"stacked, overlapping", {10, 40, 50, 70}, {10, 10, 50, 45}, true},
      {"a pixel apart sideways", {10, 10, 50, 40}, {51, 10, 90, 40}, false},
      {"a pixel apart downwards", {10, 10, 50, 40}, {10, 41, 50, 70}, false},
      {"rows of another height", {10, 10, 50, 40}, {50, 10, 90, 41}, false},
      {"an L", {10, 10, 50, 40}, {10, 40, 30, 70}, false},
      {"a cross", {30, 0, 40, 100}, {0, 30, 100, 40}, false},
      {"corners touching", {10, 10, 50, 40}, {50, 40, 90, 70}, false},
      {"apart", {0, 0, 5, 5}, {100, 100, 105, 105}, false},
      {"nothing added", {10, 10, 50, 40}, {60, 60, 60, 90}, true},
  };
  for (const TCase& C : Cases) {
    TUpdateArea Area;
    Area.AddRect(C.A);
    Area.AddRect(C.B);
    const TRegionData Region =
        TRegionData::Combine(TRegionData::FromRect(C.A), TRegionData::FromRect(C.B), RGN_OR);
    ExpectHolds(Area, Region, C.Name);
    EXPECT_EQ(Area.IsRect(), C.OneRect) << C.Name;
  }
}

// Random additions of rectangles (often sharing edges with the area, so that
// exact unions come up), of regions, cuts, and the area taken or cleared.
TEST(UpdateArea, HoldsWhatTheRegionOfTheSameStepsHolds) {
  std::mt19937 Random(61);
  auto Pick = [&](int N) { return int(Random() % unsigned(N)); };
  TUpdateArea Area;
  TRegionData Region;
  auto SomeRect = [&]() -> TRect {
    const TRect B = Region.Bounds();
    const bool Near = !Region.IsEmpty() && Pick(3) != 0;
    switch (Near ? Pick(4) : 4) {
    case 0: // the same rows (or a row more or less), to one side
      return {B.Right - Pick(10), B.Top, B.Right + 1 + Pick(30),
              B.Bottom + (Pick(4) == 0 ? Pick(3) - 1 : 0)};
    case 1: // the same columns, below
      return {B.Left, B.Bottom - Pick(10), B.Right, B.Bottom + 1 + Pick(30)};
    case 2: // inside the bounds
      return {B.Left + Pick(5), B.Top + Pick(5), B.Right - Pick(5), B.Bottom - Pick(5)};
    case 3: // around
      return {B.Left - Pick(5), B.Top - Pick(5), B.Right + Pick(5), B.Bottom + Pick(5)};
    default:
      const int X = Pick(200), Y = Pick(200);
      return {X, Y, X + Pick(80), Y + Pick(80)};
    }
  };
  for (int Step = 0; Step < 4000; ++Step) {
    const std::string Where = "step " + std::to_string(Step);
    switch (Pick(10)) {
    case 0: { // a region of two rectangles or an ellipse
      const TRect A = SomeRect(), B = SomeRect();
      const TRegionData Shape =
          Pick(2) ? TRegionData::Combine(TRegionData::FromRect(A), TRegionData::FromRect(B), RGN_OR)
                  : EllipseRegion(A);
      Area.Add(Shape);
      Region = TRegionData::Combine(Region, Shape, RGN_OR);
      break;
    }
    case 1:
    case 2: { // a cut: a rectangle, or a band through the bounds
      const TRect B = Region.Bounds();
      const TRect Cut = Pick(2) ? SomeRect() : TRect{B.Left, B.Top + Pick(20), B.Right, B.Bottom};
      Area.Subtract(TRegionData::FromRect(Cut));
      Region = TRegionData::Combine(Region, TRegionData::FromRect(Cut), RGN_DIFF);
      break;
    }
    case 3:
      if (Pick(4) == 0) {
        Area.Clear();
        Region = {};
      } else if (Pick(2) == 0) {
        ASSERT_TRUE(Area.Take() == Region) << Where;
        ASSERT_TRUE(Area.IsEmpty()) << Where;
        Region = {};
      }
      break;
    default: {
      const TRect R = SomeRect();
      if (R.Left >= R.Right || R.Top >= R.Bottom) break; // callers give normalised rectangles
      Area.AddRect(R);
      Region = TRegionData::Combine(Region, TRegionData::FromRect(R), RGN_OR);
    }
    }
    ExpectHolds(Area, Region, Where);
    if (HasFatalFailure()) return;
  }
}

} // namespace
