#include "core/gwGeometry.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"

namespace {

struct IntersectCase {
  TRect A, B, Expected;
  bool Overlaps;
};

TEST(gwGeometry, IntersectRectsTable) {
  const IntersectCase Cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false}, // touching edge
      {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, 0, 0}, false},
      {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, true},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, false},
      {{-5, -5, 5, 5}, {-10, 0, 0, 10}, {-5, 0, 0, 5}, true},
      {{0, 0, 0, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, false}, // empty A
  };
  for (const auto& C : Cases) {
    TRect Res{1, 2, 3, 4};
    EXPECT_EQ(gwIntersectRects(Res, C.A, C.B), C.Overlaps);
    EXPECT_EQ(Res, C.Expected);
    EXPECT_EQ(gwRectsOverlap(C.A, C.B), C.Overlaps);
  }
}

TEST(gwGeometry, UniteRectsTable) {
  const struct {
    TRect A, B, Expected;
  } Cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 20}, {0, 0, 15, 20}},
      {{0, 0, 10, 10}, {5, 5, 5, 20}, {0, 0, 10, 10}},  // B without width
      {{0, 0, 10, 10}, {5, 5, 15, 4}, {0, 0, 10, 10}},  // B inverted
      {{3, 3, 3, 3}, {0, 0, 0, 5}, {3, 3, 3, 3}},       // both empty: A unchanged
      {{3, 3, 3, 3}, {10, 10, 12, 12}, {3, 3, 12, 12}}, // empty A still counts
  };
  for (const auto& C : Cases)
    EXPECT_EQ(gwUniteRects(C.A, C.B), C.Expected);
}

TEST(gwGeometry, RectBuildersTable) {
  const TRect R{10, 20, 30, 60};
  const TPoint Offsets[] = {{1, 2}, {3, 4}, {-10, 0}};
  const struct {
    const char* Name;
    TRect Actual, Expected;
  } Cases[] = {
      {"MakeRect", gwMakeRect(1, 2, 3, 4), {1, 2, 3, 4}},
      {"FromExtent", gwMakeRectFromExtent(1, 2, 3, 4), {1, 2, 4, 6}},
      {"Grow", gwGrowRect(R, 2, -3), {8, 23, 32, 57}},
      {"GrowSides", gwGrowRectSides(R, 1, 2, 3, 4), {9, 18, 33, 64}},
      {"Shift", gwShiftRect(R, -10, 5), {0, 25, 20, 65}},
      {"ShiftByPoint", gwShiftRectByPoint(R, {1, -1}), {11, 19, 31, 59}},
      {"ShiftByPointSum", gwShiftRectByPointSum(R, Offsets), {4, 26, 24, 66}},
      {"ShiftByNoPoints", gwShiftRectByPointSum(R, {}), R},
      {"PlaceHorz", gwPlaceRectHorz(R, 100, 7), {100, 20, 107, 60}},
      {"PlaceVert", gwPlaceRectVert(R, -4, 2), {10, -4, 30, -2}},
      {"CenterBox", gwCenterBoxInRect({0, 0, 5, 5}, 2, 2), {1, 1, 3, 3}},
      // (0 + 2 - 5) / 2 truncates to -1, not -2.
      {"CenterWiderBox", gwCenterBoxInRect({0, 0, 2, 2}, 5, 5), {-1, -1, 4, 4}},
      {"CenterExtent", gwCenterExtentInRect({10, 10, 20, 30}, {4, 6}), {13, 17, 17, 23}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(C.Actual, C.Expected) << C.Name;
}

TEST(gwGeometry, MeasuresAndHitTests) {
  const TRect R{10, 20, 30, 60};
  EXPECT_EQ(gwWidthOfRect(R), 20);
  EXPECT_EQ(gwHeightOfRect(R), 40);
  EXPECT_EQ(gwExtentOfRect(R), (TSize{20, 40}));
  EXPECT_FALSE(gwRectHasNoArea(R));
  EXPECT_TRUE(gwRectHasNoArea({5, 0, 5, 10}));
  EXPECT_TRUE(gwRectHasNoArea({0, 10, 5, 9}));
  EXPECT_TRUE(gwRectsEqual(R, gwMakeRect(10, 20, 30, 60)));
  EXPECT_FALSE(gwRectsEqual(R, gwMakeRect(10, 20, 30, 61)));

  const struct {
    Integer X, Y;
    bool Inside;
  } Points[] = {{10, 20, true}, {29, 59, true}, {30, 30, false}, {15, 60, false}, {9, 30, false}};
  for (const auto& P : Points) {
    EXPECT_EQ(gwRectHoldsXY(R, P.X, P.Y), P.Inside) << P.X << "," << P.Y;
    EXPECT_EQ(gwRectHoldsPoint(R, gwPointOf(P.X, P.Y)), P.Inside);
  }

  // Edges count as inside: a rectangle holds itself; one pixel past any side does not.
  const struct {
    TRect Inner;
    bool Held;
  } Rects[] = {{R, true},
               {{15, 25, 20, 30}, true},
               {{12, 30, 12, 30}, true},
               {{9, 20, 30, 60}, false},
               {{10, 19, 30, 60}, false},
               {{10, 20, 31, 60}, false},
               {{10, 20, 30, 61}, false}};
  for (const auto& C : Rects)
    EXPECT_EQ(gwRectHoldsRect(R, C.Inner), C.Held)
        << C.Inner.Left << "," << C.Inner.Top << "," << C.Inner.Right << "," << C.Inner.Bottom;
}

TEST(gwGeometry, PointHelpers) {
  EXPECT_EQ(gwMakePoint(3, -4), (TPoint{3, -4}));
  EXPECT_EQ(gwNegatePoint({3, -4}), (TPoint{-3, 4}));
  EXPECT_EQ(gwPointSum({1, 2}, {10, 20}), (TPoint{11, 22}));
  EXPECT_EQ(gwMakeExtent(5, 6), (TSize{5, 6}));
  const TPoint Many[] = {{1, 1}, {2, 2}, {-3, 7}};
  EXPECT_EQ(gwSumOfPoints(Many), (TPoint{0, 10}));
  EXPECT_EQ(gwSumOfPoints({}), (TPoint{0, 0}));
}

TEST(gwGeometry, IntegerHelpersTable) {
  const struct {
    Integer A, B, Midpoint;
  } Midpoints[] = {{-3, 0, -2},
                   {3, 0, 1},
                   {-1, 0, -1},
                   {0, 0, 0},
                   {4, 6, 5},
                   {-4, -6, -5},
                   {INT_MAX, INT_MAX, INT_MAX},
                   {INT_MIN, INT_MIN, INT_MIN}};
  for (const auto& C : Midpoints)
    EXPECT_EQ(gwMidpointOf(C.A, C.B), C.Midpoint) << C.A << "," << C.B;

  const struct {
    Integer A, B, Result;
  } Divisions[] = {{7, 2, 4}, {-7, 2, -2}, {8, 2, 4}, {0, 5, 0}, {1, 5, 1}, {7, -2, -2}};
  for (const auto& C : Divisions)
    EXPECT_EQ(gwDivRoundUp(C.A, C.B), C.Result) << C.A << "/" << C.B;
  EXPECT_THROW(gwDivRoundUp(1, 0), EDivByZero);

  EXPECT_EQ(gwSignOf(0.0), 1);
  EXPECT_EQ(gwSignOf(2.5), 1);
  EXPECT_EQ(gwSignOf(-0.1), -1);
}

} // namespace

namespace {

TEST(gwRect, ChangesAreAnnouncedOnce) {
  struct TCounter {
    Integer Calls = 0;
    TObject* LastSender = nullptr;
    void Changed(TObject* Sender) {
      ++Calls;
      LastSender = Sender;
    }
  } Counter;
  TComponent Owner(nullptr);
  TgwRect R(&Owner);
  EXPECT_EQ(R.GetOwner(), &Owner);
  R.SetOnChange(TNotifyEvent(&Counter, &TCounter::Changed));

  R.SetLeft(0); // current value: nothing
  EXPECT_EQ(Counter.Calls, 0);
  R.SetRight(10);
  R.SetBottom(20);
  EXPECT_EQ(Counter.Calls, 2);
  EXPECT_EQ(Counter.LastSender, &R);
  EXPECT_TRUE(R.IsEqual({0, 0, 10, 20}));
  R.SetRect({0, 0, 10, 20});
  EXPECT_EQ(Counter.Calls, 2);

  SetOrdProp(&R, "Top", 5);
  EXPECT_EQ(R.Top(), 5);
  EXPECT_EQ(GetOrdProp(&R, "Bottom"), 20);
  EXPECT_EQ(Counter.Calls, 3);

  TgwRect Source;
  Source.SetRect({1, 2, 3, 4});
  R.Assign(&Source);
  EXPECT_EQ(R.Rect(), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(Counter.Calls, 4);
  TPersistent Other;
  R.Assign(&Other); // ignored, no error
  R.Assign(nullptr);
  EXPECT_EQ(R.Rect(), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(Counter.Calls, 4);
}

TEST(gwRect, UnitRegistersTheClass) {
  ResetClassRegistry();
  TUnitList Units{gwGeometryUnit()};
  Units.Initialize();
  EXPECT_EQ(GetClass("TgwRect"), TgwRect::StaticClass());
  Units.Finalize();
  EXPECT_EQ(GetClass("TgwRect"), nullptr);
  ResetClassRegistry();
}

} // namespace
