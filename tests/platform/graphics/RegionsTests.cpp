#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Regions.h"

namespace {

constexpr Integer Field = 40;

// A region as a brute-force pixel set over the test field.
using TPixels = std::vector<bool>;

TPixels Sample(HRGN Region) {
  TPixels Out(Field * Field);
  for (Integer Y = 0; Y < Field; ++Y)
    for (Integer X = 0; X < Field; ++X)
      Out[std::size_t(Y * Field + X)] = PtInRegion(Region, X, Y) != 0;
  return Out;
}

bool Combine(Integer Mode, bool A, bool B) {
  switch (Mode) {
  case RGN_AND:
    return A && B;
  case RGN_OR:
    return A || B;
  case RGN_XOR:
    return A != B;
  default:
    return A && !B;
  }
}

// Even-odd / non-zero test of the point (X, Y) against a polygon: the
// platform's fill samples pixels at their integer points with the top and
// left edges inside.
bool InPolygon(const std::vector<POINT>& P, Integer X, Integer Y, Integer Mode) {
  Integer Winding = 0, Crossings = 0;
  for (std::size_t I = 0; I < P.size(); ++I) {
    const POINT A = P[I], B = P[(I + 1) % P.size()];
    if (A.Y == B.Y) continue;
    const bool Down = A.Y < B.Y;
    const POINT Lo = Down ? A : B, Hi = Down ? B : A;
    if (Y < Lo.Y || Y >= Hi.Y) continue;
    // Crossing x = Lo.X + (Y - Lo.Y) * (Hi.X - Lo.X) / (Hi.Y - Lo.Y); the
    // point is right of it (or on it) when X >= crossing.
    const Int64 Lhs = Int64(X - Lo.X) * (Hi.Y - Lo.Y);
    const Int64 Rhs = Int64(Y - Lo.Y) * (Hi.X - Lo.X);
    if (Lhs >= Rhs) {
      ++Crossings;
      Winding += Down ? 1 : -1;
    }
  }
  return Mode == WINDING ? Winding != 0 : (Crossings % 2) == 1;
}

HRGN RandomShape(std::mt19937& Random, std::vector<POINT>* Polygon, Integer* Mode) {
  std::uniform_int_distribution<Integer> Coordinate(-5, Field + 5);
  const Integer L = Coordinate(Random), T = Coordinate(Random), R = Coordinate(Random),
                B = Coordinate(Random);
  switch (Random() % 4) {
  case 0:
    return CreateRectRgn(L, T, R, B);
  case 1:
    return CreateEllipticRgn(L, T, R, B);
  case 2:
    return CreateRoundRectRgn(L, T, R, B, Integer(Random() % 12), Integer(Random() % 12));
  default: {
    Polygon->clear();
    const Integer N = 3 + Integer(Random() % 5);
    for (Integer I = 0; I < N; ++I)
      Polygon->push_back({Coordinate(Random), Coordinate(Random)});
    *Mode = Random() % 2 ? WINDING : ALTERNATE;
    return CreatePolygonRgn(Polygon->data(), N, *Mode);
  }
  }
}

} // namespace

TEST(Regions, CombineMatchesBruteForceOnRandomShapes) {
  std::mt19937 Random(12345);
  for (Integer Round = 0; Round < 300; ++Round) {
    std::vector<POINT> PolyA, PolyB;
    Integer ModeA = 0, ModeB = 0;
    HRGN A = RandomShape(Random, &PolyA, &ModeA);
    HRGN B = RandomShape(Random, &PolyB, &ModeB);
    ASSERT_TRUE(A && B);
    const TPixels PA = Sample(A), PB = Sample(B);
    if (!PolyA.empty()) {
      for (Integer Y = 0; Y < Field; ++Y)
        for (Integer X = 0; X < Field; ++X)
          ASSERT_EQ(PA[std::size_t(Y * Field + X)], InPolygon(PolyA, X, Y, ModeA))
              << "round " << Round << " at " << X << "," << Y;
    }
    const Integer Mode = RGN_AND + Integer(Random() % 4);
    HRGN Result = CreateRectRgn(0, 0, 0, 0);
    const Integer Type = CombineRgn(Result, A, B, Mode);
    const TPixels PR = Sample(Result);
    bool Any = false;
    for (std::size_t I = 0; I < PR.size(); ++I) {
      ASSERT_EQ(PR[I], Combine(Mode, PA[I], PB[I])) << "round " << Round << " mode " << Mode;
      Any |= PR[I];
    }
    if (Any) {
      EXPECT_NE(Type, NULLREGION);
    }
    // The rectangles of the region data rebuild the same region.
    const DWORD Size = GetRegionData(Result, 0, nullptr);
    std::vector<char> Buffer(Size);
    ASSERT_EQ(GetRegionData(Result, Size, reinterpret_cast<RGNDATA*>(Buffer.data())), Size);
    HRGN Rebuilt = ExtCreateRegion(nullptr, Size, reinterpret_cast<RGNDATA*>(Buffer.data()));
    EXPECT_TRUE(EqualRgn(Result, Rebuilt));
    for (HRGN R : {A, B, Result, Rebuilt})
      DeleteObject(R);
  }
}

// Painting cuts a DC's visible region to rectangles band by band: the same
// region, band for band, as the general combination, on shapes made of many
// bands and rectangles inverted, empty, inside and reaching past them.
TEST(Regions, CuttingToARectangleIsCombiningWithIt) {
  std::mt19937 Random(777);
  std::uniform_int_distribution<Integer> Coordinate(-8, Field + 8);
  for (Integer Round = 0; Round < 300; ++Round) {
    std::vector<POINT> Polygon;
    Integer Mode = 0;
    HRGN A = RandomShape(Random, &Polygon, &Mode);
    HRGN B = RandomShape(Random, &Polygon, &Mode);
    CombineRgn(A, A, B, RGN_XOR); // holes and many bands
    const TRegionData& Shape = LookupRegion(A)->Data;
    for (Integer Cut = 0; Cut < 20; ++Cut) {
      const TRect R{Coordinate(Random), Coordinate(Random), Coordinate(Random), Coordinate(Random)};
      const TRegionData Combined = TRegionData::Combine(Shape, TRegionData::FromRect(R), RGN_AND);
      ASSERT_EQ(Shape.Clipped(R), Combined) << "round " << Round;
      ASSERT_EQ(Shape.Overlaps(R), !Combined.IsEmpty()) << "round " << Round;
    }
    DeleteObject(A);
    DeleteObject(B);
  }
}

TEST(Regions, TypesBoxesAndNormalisation) {
  HRGN R = CreateRectRgn(10, 8, 2, 4); // swapped corners
  RECT Box;
  EXPECT_EQ(GetRgnBox(R, &Box), SIMPLEREGION);
  EXPECT_EQ(Box, (RECT{2, 4, 10, 8}));
  EXPECT_TRUE(PtInRegion(R, 2, 4));
  EXPECT_FALSE(PtInRegion(R, 10, 4)) << "the right edge is outside";
  EXPECT_FALSE(PtInRegion(R, 2, 8)) << "the bottom edge is outside";
  HRGN Other = CreateRectRgn(4, 0, 6, 20);
  EXPECT_EQ(CombineRgn(R, R, Other, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(R, R, R, RGN_DIFF), NULLREGION) << "a region less itself is empty";
  EXPECT_EQ(GetRgnBox(R, &Box), NULLREGION);
  EXPECT_EQ(Box, (RECT{0, 0, 0, 0}));
  HRGN Empty = CreateRectRgn(5, 5, 5, 9);
  EXPECT_TRUE(EqualRgn(R, Empty)) << "two empty regions are equal";
  EXPECT_EQ(OffsetRgn(Other, 3, -1), SIMPLEREGION);
  EXPECT_EQ(GetRgnBox(Other, &Box), SIMPLEREGION);
  EXPECT_EQ(Box, (RECT{7, -1, 9, 19}));
  const RECT Probe{0, 0, 8, 1};
  EXPECT_TRUE(RectInRegion(Other, &Probe));
  const RECT Miss{0, 0, 7, 100};
  EXPECT_FALSE(RectInRegion(Other, &Miss));
  EXPECT_TRUE(SetRectRgn(R, 0, 0, 1, 1));
  EXPECT_EQ(CombineRgn(R, Other, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(R, Other));
  for (HRGN H : {R, Other, Empty})
    DeleteObject(H);
}

TEST(Regions, BandsCoalesceSoEqualShapesCompareEqual) {
  // The same L shape built in two ways.
  HRGN A = CreateRectRgn(0, 0, 4, 2);
  HRGN Part = CreateRectRgn(0, 2, 2, 4);
  CombineRgn(A, A, Part, RGN_OR);
  HRGN B = CreateRectRgn(0, 0, 2, 4);
  HRGN Part2 = CreateRectRgn(2, 0, 4, 2);
  CombineRgn(B, B, Part2, RGN_OR);
  EXPECT_TRUE(EqualRgn(A, B));
  EXPECT_EQ(GetRegionData(A, 0, nullptr), sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
  for (HRGN H : {A, Part, B, Part2})
    DeleteObject(H);
}

TEST(Regions, RegionDataOfOverlappingRectanglesMakesTheirUnion) {
  // Overlapping, touching, reversed and empty rectangles: the region is every
  // pixel of some rectangle, in the same bands as unions made one at a time.
  std::mt19937 Random(777);
  for (Integer Round = 0; Round < 200; ++Round) {
    const Integer Count = Integer(Random() % 12);
    std::vector<char> Buffer(sizeof(RGNDATAHEADER) + std::size_t(Count) * sizeof(RECT));
    RGNDATAHEADER Header;
    Header.nCount = DWORD(Count);
    std::memcpy(Buffer.data(), &Header, sizeof Header);
    TPixels Expected(Field * Field);
    HRGN OneAtATime = CreateRectRgn(0, 0, 0, 0);
    for (Integer I = 0; I < Count; ++I) {
      const auto Coordinate = [&] { return Integer(Random() % (Field + 1)); };
      const RECT Rect{Coordinate(), Coordinate(), Coordinate(), Coordinate()};
      std::memcpy(Buffer.data() + sizeof Header + std::size_t(I) * sizeof(RECT), &Rect,
                  sizeof Rect);
      for (Integer Y = std::min(Rect.Top, Rect.Bottom); Y < std::max(Rect.Top, Rect.Bottom); ++Y)
        for (Integer X = std::min(Rect.Left, Rect.Right); X < std::max(Rect.Left, Rect.Right); ++X)
          Expected[std::size_t(Y * Field + X)] = true;
      HRGN Part = CreateRectRgnIndirect(&Rect);
      CombineRgn(OneAtATime, OneAtATime, Part, RGN_OR);
      DeleteObject(Part);
    }
    HRGN Made = ExtCreateRegion(nullptr, DWORD(Buffer.size()),
                                reinterpret_cast<const RGNDATA*>(Buffer.data()));
    ASSERT_TRUE(Made);
    ASSERT_EQ(Sample(Made), Expected) << "round " << Round;
    EXPECT_TRUE(EqualRgn(Made, OneAtATime)) << "round " << Round;
    DeleteObject(Made);
    DeleteObject(OneAtATime);
  }
}

TEST(Regions, BadArgumentsFail) {
  HRGN R = CreateRectRgn(0, 0, 4, 4);
  HRGN Stale = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(Stale);
  RECT Box;
  EXPECT_EQ(CombineRgn(R, Stale, R, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(R, R, nullptr, RGN_AND), ERROR);
  EXPECT_EQ(CombineRgn(R, R, R, 99), ERROR);
  EXPECT_EQ(GetRgnBox(R, &Box), SIMPLEREGION) << "a failed combination leaves the region";
  EXPECT_EQ(OffsetRgn(Stale, 1, 1), ERROR);
  EXPECT_EQ(OffsetRgn(R, 0x7FFFFFFF, 0), ERROR) << "coordinates stay within range";
  EXPECT_FALSE(PtInRegion(nullptr, 0, 0));
  EXPECT_EQ(GetRgnBox(Stale, &Box), ERROR);
  EXPECT_EQ(CreatePolygonRgn(nullptr, 3, ALTERNATE), nullptr);
  const POINT One[] = {{0, 0}};
  EXPECT_EQ(CreatePolygonRgn(One, 1, ALTERNATE), nullptr);
  const POINT Tri[] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_EQ(CreatePolygonRgn(Tri, 3, 7), nullptr);
  // Truncated or inconsistent region data.
  RGNDATAHEADER Header;
  Header.nCount = 1000;
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof Header, reinterpret_cast<RGNDATA*>(&Header)), nullptr);
  EXPECT_EQ(GetRegionData(R, 4, reinterpret_cast<RGNDATA*>(&Header)), 0u);
  // Huge shapes: coordinates are clamped and tall row-built shapes refused
  // (empty), never a crash.
  HRGN Huge = CreateEllipticRgn(-2000000000, -2000000000, 2000000000, 2000000000);
  ASSERT_NE(Huge, nullptr);
  HRGN HugeRect = CreateRectRgn(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_TRUE(PtInRegion(HugeRect, 0, 0));
  for (HRGN H : {R, Huge, HugeRect})
    DeleteObject(H);
}

// Shapes of one to five bands of one to three spans, sizes a region holds
// inside itself and past them, combined in every mode into a fresh region and
// into their own first operand: the pixels are the pixel sets combined, and
// both results are the region their own rectangles rebuild.
TEST(Regions, ShapesAroundTheInlineSizesCombineAsPixelSets) {
  const std::vector<std::vector<RECT>> Shapes = {
      {},
      {{2, 2, 30, 30}},
      {{2, 2, 8, 30}, {12, 2, 18, 30}},
      {{2, 2, 8, 30}, {12, 2, 18, 30}, {22, 2, 28, 30}},
      {{0, 0, 20, 10}, {0, 10, 10, 20}, {0, 20, 20, 30}},
      {{0, 0, 30, 5}, {0, 5, 5, 25}, {25, 5, 30, 25}, {0, 25, 30, 30}},
      {{0, 0, 4, 4}, {5, 5, 9, 9}, {10, 10, 14, 14}, {15, 15, 19, 19}, {20, 20, 24, 24}},
  };
  // Built one rectangle at a time, so each shape grows through the sizes.
  const auto Make = [](const std::vector<RECT>& Rects) {
    HRGN Result = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& R : Rects) {
      HRGN Part = CreateRectRgnIndirect(&R);
      CombineRgn(Result, Result, Part, RGN_OR);
      DeleteObject(Part);
    }
    return Result;
  };
  const auto Rebuilt = [](HRGN Region) {
    std::vector<char> Buffer(GetRegionData(Region, 0, nullptr));
    auto* Data = reinterpret_cast<RGNDATA*>(Buffer.data());
    GetRegionData(Region, DWORD(Buffer.size()), Data);
    return ExtCreateRegion(nullptr, DWORD(Buffer.size()), Data);
  };
  for (std::size_t I = 0; I < Shapes.size(); ++I)
    for (std::size_t J = 0; J < Shapes.size(); ++J)
      for (Integer Mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
        SCOPED_TRACE(testing::Message() << "shapes " << I << ", " << J << " mode " << Mode);
        HRGN A = Make(Shapes[I]), B = Make(Shapes[J]);
        const TPixels PA = Sample(A), PB = Sample(B);
        TPixels Expected(PA.size());
        for (std::size_t K = 0; K < PA.size(); ++K)
          Expected[K] = Combine(Mode, PA[K], PB[K]);
        HRGN Fresh = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(Fresh, A, B, Mode);
        CombineRgn(A, A, B, Mode);
        EXPECT_EQ(Sample(Fresh), Expected);
        EXPECT_TRUE(EqualRgn(A, Fresh));
        HRGN Again = Rebuilt(A);
        EXPECT_TRUE(EqualRgn(A, Again));
        for (HRGN H : {A, B, Fresh, Again})
          DeleteObject(H);
      }
}
