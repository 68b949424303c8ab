#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/graphics/Regions.h"

namespace {

struct TPrimitiveCase {
  const char* Name;
  Integer Width, Height;
  std::function<void(HDC)> Draw;
  std::vector<std::string> Expected;
};

void WithWhiteBrush(HDC DC, const std::function<void()>& Draw) {
  HGDIOBJ Old = SelectObject(DC, GetStockObject(WHITE_BRUSH));
  Draw();
  SelectObject(DC, Old);
}

void WithBlackBrush(HDC DC, const std::function<void()>& Draw) {
  HGDIOBJ Old = SelectObject(DC, GetStockObject(BLACK_BRUSH));
  Draw();
  SelectObject(DC, Old);
}

} // namespace

// Black pen, black or white brush, on white: the platform's pixel rules.
TEST(Raster, PrimitivesDrawTheExpectedPixels) {
  const std::vector<TPrimitiveCase> Cases = {
      {"FillRect excludes the right and bottom edges",
       6,
       4,
       [](HDC DC) {
         const RECT R{1, 1, 4, 3};
         FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {"......", ".###..", ".###..", "......"}},
      {"FillRect with an inverted rectangle draws nothing",
       4,
       3,
       [](HDC DC) {
         const RECT R{3, 2, 1, 1};
         FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {"....", "....", "...."}},
      {"FrameRect draws the one-pixel border inside the rectangle",
       7,
       6,
       [](HDC DC) {
         const RECT R{1, 1, 6, 5};
         FrameRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}},
      {"LineTo leaves out the last pixel",
       6,
       2,
       [](HDC DC) {
         MoveToEx(DC, 1, 1, nullptr);
         LineTo(DC, 5, 1);
       },
       {"......", ".####."}},
      {"a shallow line keeps to its start row at the half-way tie",
       5,
       2,
       [](HDC DC) {
         MoveToEx(DC, 0, 0, nullptr);
         LineTo(DC, 4, 1);
       },
       {"###..", "...#."}},
      {"a diagonal line",
       5,
       5,
       [](HDC DC) {
         MoveToEx(DC, 0, 0, nullptr);
         LineTo(DC, 4, 4);
       },
       {"#....", ".#...", "..#..", "...#.", "....."}},
      {"Rectangle outlines inside its bounds and fills the inside",
       7,
       6,
       [](HDC DC) { WithWhiteBrush(DC, [&] { Rectangle(DC, 1, 1, 6, 5); }); },
       {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}},
      {"Rectangle with a null pen fills one pixel less each way",
       7,
       6,
       [](HDC DC) {
         HGDIOBJ Old = SelectObject(DC, GetStockObject(NULL_PEN));
         WithBlackBrush(DC, [&] { Rectangle(DC, 1, 1, 6, 5); });
         SelectObject(DC, Old);
       },
       {".......", ".####..", ".####..", ".####..", ".......", "......."}},
      {"Rectangle normalises swapped corners",
       4,
       3,
       [](HDC DC) { WithBlackBrush(DC, [&] { Rectangle(DC, 3, 2, 0, 0); }); },
       {"###.", "###.", "...."}},
      {"an inside-frame pen of width 2 stays inside the rectangle",
       6,
       5,
       [](HDC DC) {
         TSelected Pen(DC, CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 0)));
         WithWhiteBrush(DC, [&] { Rectangle(DC, 0, 0, 6, 5); });
       },
       {"######", "######", "##..##", "######", "######"}},
      {"Ellipse",
       6,
       6,
       [](HDC DC) { WithWhiteBrush(DC, [&] { Ellipse(DC, 0, 0, 6, 6); }); },
       {".####.", "#....#", "#....#", "#....#", "#....#", ".####."}},
      {"RoundRect",
       8,
       6,
       [](HDC DC) { WithWhiteBrush(DC, [&] { RoundRect(DC, 0, 0, 8, 6, 4, 4); }); },
       {".######.", "#......#", "#......#", "#......#", "#......#", ".######."}},
      {"Polygon fills to its outline and outlines every vertex",
       8,
       7,
       [](HDC DC) {
         const POINT P[] = {{0, 0}, {6, 0}, {0, 6}};
         WithBlackBrush(DC, [&] { Polygon(DC, P, 3); });
       },
       {"#######.", "######..", "#####...", "####....", "###.....", "##......", "#......."}},
      {"a pen of width 3 stamps round-capped strokes including both ends",
       8,
       5,
       [](HDC DC) {
         TSelected Pen(DC, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
         MoveToEx(DC, 1, 2, nullptr);
         LineTo(DC, 5, 2);
       },
       {"........", "#######.", "#######.", "#######.", "........"}},
      {"a dotted pen with a transparent background",
       20,
       1,
       [](HDC DC) {
         TSelected Pen(DC, CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
         SetBkMode(DC, TRANSPARENT);
         MoveToEx(DC, 0, 0, nullptr);
         LineTo(DC, 20, 0);
       },
       {"###...###...###...##"}},
      {"a dashed pen continues its pattern across the segments of a polyline",
       12,
       2,
       [](HDC DC) {
         const DWORD Style[] = {2, 1};
         LOGBRUSH Brush;
         TSelected Pen(DC, ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &Brush, 2, Style));
         SetBkMode(DC, TRANSPARENT);
         const POINT P[] = {{0, 0}, {4, 0}, {4, 1}, {12, 1}};
         Polyline(DC, P, 4);
       },
       {"##.##.......", ".....##.##.#"}},
      {"DrawFocusRect inverts every other frame pixel",
       5,
       4,
       [](HDC DC) {
         const RECT R{0, 0, 5, 4};
         DrawFocusRect(DC, &R);
       },
       {"#.#.#", ".....", "#...#", ".#.#."}},
      {"DrawFocusRect twice leaves nothing",
       5,
       4,
       [](HDC DC) {
         const RECT R{0, 0, 5, 4};
         DrawFocusRect(DC, &R);
         DrawFocusRect(DC, &R);
       },
       {".....", ".....", ".....", "....."}},
      {"PatBlt with negative extents",
       5,
       2,
       [](HDC DC) { WithBlackBrush(DC, [&] { PatBlt(DC, 4, 2, -3, -1, PATCOPY); }); },
       {".....", ".###."}},
      {"InvertRect",
       4,
       2,
       [](HDC DC) {
         const RECT R{1, 0, 3, 2};
         InvertRect(DC, &R);
       },
       {".##.", ".##."}},
      {"the window origin moves logical coordinates",
       4,
       3,
       [](HDC DC) {
         SetWindowOrgEx(DC, 2, 1, nullptr);
         SetViewportOrgEx(DC, 1, 0, nullptr);
         const RECT R{2, 1, 4, 3};
         FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {".##.", ".##.", "...."}},
      {"IntersectClipRect and ExcludeClipRect limit drawing",
       6,
       4,
       [](HDC DC) {
         IntersectClipRect(DC, 1, 0, 5, 4);
         ExcludeClipRect(DC, 2, 1, 4, 3);
         const RECT R{0, 0, 6, 4};
         FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {".####.", ".#..#.", ".#..#.", ".####."}},
      {"a fill cut by a clip of several spans a row keeps to the spans and the rectangle",
       9,
       5,
       [](HDC DC) {
         IntersectClipRect(DC, 0, 0, 9, 4);
         ExcludeClipRect(DC, 1, 1, 3, 3);
         ExcludeClipRect(DC, 5, 0, 6, 3);
         const RECT R{2, 0, 8, 5};
         FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       {"..###.##.", "...##.##.", "...##.##.", "..######.", "........."}},
      {"FillRgn and FrameRgn in logical coordinates",
       7,
       5,
       [](HDC DC) {
         SetWindowOrgEx(DC, -1, 0, nullptr);
         HRGN Region = CreateRectRgn(0, 0, 5, 5);
         FrameRgn(DC, Region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
         DeleteObject(Region);
       },
       {".#####.", ".##.##.", ".##.##.", ".##.##.", ".#####."}},
  };
  for (const auto& Case : Cases) {
    TTestCanvas Canvas(Case.Width, Case.Height);
    Case.Draw(Canvas.DC());
    EXPECT_EQ(Canvas.Picture(), Case.Expected) << Case.Name;
  }
}

TEST(Raster, PolygonFillModes) {
  const POINT Points[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
  const Integer Counts[] = {4, 4};
  struct {
    Integer Mode;
    std::vector<std::string> Expected;
  } Cases[] = {
      {ALTERNATE, {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
      {WINDING, {"####..", "####..", "######", "######", "..####", "..####"}},
  };
  for (const auto& Case : Cases) {
    TTestCanvas Canvas(6, 6);
    SelectObject(Canvas.DC(), GetStockObject(NULL_PEN));
    SelectObject(Canvas.DC(), GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(Canvas.DC(), Case.Mode);
    PolyPolygon(Canvas.DC(), Points, Counts, 2);
    EXPECT_EQ(Canvas.Picture(), Case.Expected) << Case.Mode;
    // The region built from the same points holds the same pixels.
    HRGN Region = CreatePolyPolygonRgn(Points, Counts, 2, Case.Mode);
    for (Integer Y = 0; Y < 6; ++Y)
      for (Integer X = 0; X < 6; ++X)
        EXPECT_EQ(PtInRegion(Region, X, Y) != 0, Canvas.At(X, Y) == 0) << X << "," << Y;
    DeleteObject(Region);
  }
}

TEST(Raster, Rop2TruthTable) {
  // Pen bits 1100 and destination bits 1010 in each colour byte cover all four
  // combinations; the expressions are the modes' definitions.
  const std::uint32_t P = 0x00F0F0F0, D = 0x00AAAAAA;
  const struct {
    Integer Mode;
    std::uint32_t Expected;
  } Cases[] = {
      {R2_BLACK, 0},
      {R2_NOTMERGEPEN, ~(P | D)},
      {R2_MASKNOTPEN, ~P & D},
      {R2_NOTCOPYPEN, ~P},
      {R2_MASKPENNOT, P & ~D},
      {R2_NOT, ~D},
      {R2_XORPEN, P ^ D},
      {R2_NOTMASKPEN, ~(P & D)},
      {R2_MASKPEN, P & D},
      {R2_NOTXORPEN, ~(P ^ D)},
      {R2_NOP, D},
      {R2_MERGENOTPEN, ~P | D},
      {R2_COPYPEN, P},
      {R2_MERGEPENNOT, P | ~D},
      {R2_MERGEPEN, P | D},
      {R2_WHITE, 0xFFFFFFFF},
  };
  for (const auto& Case : Cases) {
    TTestCanvas Canvas(2, 1, ColorRefFromPixel(D));
    TSelected Pen(Canvas.DC(), CreatePen(PS_SOLID, 1, ColorRefFromPixel(P)));
    SetROP2(Canvas.DC(), Case.Mode);
    MoveToEx(Canvas.DC(), 0, 0, nullptr);
    LineTo(Canvas.DC(), 1, 0);
    EXPECT_EQ(Canvas.Raw(0, 0), Case.Expected) << "mode " << Case.Mode;
    EXPECT_EQ(Canvas.Raw(1, 0), D) << "the last pixel is left out";
  }
}

// Thin solid lines along a row or a column take the pixels from the start up
// to the end left out, inside the clip, each changed once by the mode: checked
// pixel by pixel against those rules, both ways along, past the edges too.
TEST(Raster, UprightLinesTakeTheirPixelsInsideTheClip) {
  constexpr Integer W = 24, H = 20;
  const std::uint32_t PenPixel = 0x00F0C030;
  const struct {
    Integer X0, Y0, X1, Y1;
  } Lines[] = {{2, 3, 20, 3},  {20, 5, 2, 5},   {4, 1, 4, 18},   {6, 18, 6, 1},  {-9, 7, 40, 7},
               {40, 9, 30, 9}, {11, -5, 11, 4}, {13, 30, 13, 8}, {5, 12, 5, 12}, {0, 19, 24, 19}};
  for (const Integer Mode : {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_MASKPEN})
    for (const auto& L : Lines) {
      TTestCanvas Canvas(W, H);
      for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X)
          SetPixelV(Canvas.DC(), X, Y, RGB(X * 10, Y * 12, 200));
      std::vector<std::uint32_t> Expected;
      for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X)
          Expected.push_back(Canvas.Raw(X, Y));
      // A clip with a hole through the lines.
      HRGN Clip = CreateRectRgn(1, 0, 22, 19);
      HRGN Hole = CreateRectRgn(8, 4, 12, 10);
      CombineRgn(Clip, Clip, Hole, RGN_DIFF);
      SelectClipRgn(Canvas.DC(), Clip);
      TSelected Pen(Canvas.DC(), CreatePen(PS_SOLID, 1, ColorRefFromPixel(PenPixel)));
      SetROP2(Canvas.DC(), Mode);
      MoveToEx(Canvas.DC(), L.X0, L.Y0, nullptr);
      LineTo(Canvas.DC(), L.X1, L.Y1);
      const Integer Steps = std::max(std::abs(L.X1 - L.X0), std::abs(L.Y1 - L.Y0));
      for (Integer K = 0; K < Steps; ++K) {
        const Integer X = L.X0 + K * ((L.X1 > L.X0) - (L.X1 < L.X0));
        const Integer Y = L.Y0 + K * ((L.Y1 > L.Y0) - (L.Y1 < L.Y0));
        if (X < 1 || X >= 22 || Y < 0 || Y >= 19 || (X >= 8 && X < 12 && Y >= 4 && Y < 10))
          continue;
        std::uint32_t& D = Expected[std::size_t(Y * W + X)];
        D = Mode == R2_COPYPEN  ? PenPixel
            : Mode == R2_XORPEN ? D ^ PenPixel
            : Mode == R2_NOT    ? ~D
                                : D & PenPixel;
      }
      for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X)
          ASSERT_EQ(Canvas.Raw(X, Y) & 0xFFFFFF, Expected[std::size_t(Y * W + X)] & 0xFFFFFF)
              << "mode " << Mode << " line " << L.X0 << "," << L.Y0 << " - " << L.X1 << "," << L.Y1
              << " at " << X << "," << Y;
      DeleteObject(Clip);
      DeleteObject(Hole);
    }
}

// A background around many children: solid fills through clips of many
// spans a row, narrow and wide, more of them than a row is cut into at once,
// take exactly the pixels inside both the clip and the rectangle.
TEST(Raster, SolidFillsThroughClipsOfManySpansTakeExactlyTheClippedPixels) {
  constexpr Integer W = 640, H = 40;
  const auto Comb = [](Integer Teeth, Integer Step, Integer Width) {
    HRGN Clip = CreateRectRgn(0, 0, 0, 0);
    for (Integer T = 0; T < Teeth; ++T) {
      // Teeth of two heights, so that the clip has several bands.
      HRGN Tooth = CreateRectRgn(T * Step, 2 + T % 3, T * Step + Width, 30 + T % 2 * 6);
      CombineRgn(Clip, Clip, Tooth, RGN_OR);
      DeleteObject(Tooth);
    }
    return Clip;
  };
  const struct {
    const char* Name;
    Integer Teeth, Step, Width;
  } Clips[] = {{"one pixel wide", 200, 3, 1},         {"gaps of one pixel", 150, 4, 3},
               {"a block of four", 100, 5, 4},        {"narrow teeth", 90, 7, 6},
               {"the narrow limit", 60, 10, 8},       {"just wider", 60, 10, 9},
               {"mixed with wide spans", 20, 31, 27}, {"one span", 1, 1, 600}};
  const RECT Fills[] = {{0, 0, W, H}, {13, 5, 377, 33}, {-20, -3, 5, 50}, {300, 20, 301, 21}};
  for (const auto& C : Clips)
    for (const RECT& F : Fills) {
      SCOPED_TRACE(C.Name);
      TTestCanvas Canvas(W, H);
      HRGN Clip = Comb(C.Teeth, C.Step, C.Width);
      SelectClipRgn(Canvas.DC(), Clip);
      HBRUSH Brush = CreateSolidBrush(RGB(10, 20, 30));
      FillRect(Canvas.DC(), &F, Brush);
      DeleteObject(Brush);
      Integer Wrong = 0;
      for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X) {
          const bool In =
              PtInRegion(Clip, X, Y) && X >= F.Left && X < F.Right && Y >= F.Top && Y < F.Bottom;
          Wrong += Canvas.At(X, Y) != (In ? RGB(10, 20, 30) : RGB(255, 255, 255));
        }
      EXPECT_EQ(Wrong, 0) << "fill " << F.Left << "," << F.Top << " - " << F.Right << ","
                          << F.Bottom;
      DeleteObject(Clip);
    }
}

// A pattern brush repeats its rows: a fill taller than the pattern shows
// each pixel of the pattern at its place from the brush origin, through any
// clip, however the fill and the origin fall on the pattern's rows.
TEST(Raster, PatternFillsShowThePatternAtEveryPixelThroughClips) {
  constexpr Integer W = 96, H = 70;
  const struct {
    const char* Name;
    Integer PatternWidth, PatternHeight;
  } Patterns[] = {{"8 x 8", 8, 8}, {"3 x 5", 3, 5}, {"one row", 6, 1}, {"one pixel", 1, 1}};
  const TPoint Origins[] = {{0, 0}, {3, 2}, {-5, 7}};
  const RECT Fills[] = {{0, 0, W, H}, {5, 3, 22, 66}, {10, 40, 90, 43}, {-4, 61, 50, 62}};
  for (const auto& P : Patterns)
    for (const TPoint& Origin : Origins)
      for (const bool Clipped : {false, true})
        for (const RECT& F : Fills) {
          SCOPED_TRACE(std::string(P.Name) + (Clipped ? ", clipped" : "") + ", origin " +
                       std::to_string(Origin.X) + "," + std::to_string(Origin.Y) + ", fill " +
                       std::to_string(F.Left) + "," + std::to_string(F.Top));
          std::vector<std::uint32_t> Bits(std::size_t(P.PatternWidth * P.PatternHeight));
          for (Integer Y = 0; Y < P.PatternHeight; ++Y)
            for (Integer X = 0; X < P.PatternWidth; ++X)
              Bits[std::size_t(Y * P.PatternWidth + X)] =
                  std::uint32_t(X * 30 << 16 | Y * 30 << 8 | 9);
          HBITMAP Pattern = CreateBitmap(P.PatternWidth, P.PatternHeight, 1, 32, Bits.data());
          HBRUSH Brush = CreatePatternBrush(Pattern);
          DeleteObject(Pattern);
          TTestCanvas Canvas(W, H);
          // Two holes and a notch: bands of one, two and three spans.
          HRGN Clip = CreateRectRgn(2, 1, W - 3, H - 2);
          for (const RECT& Hole :
               {RECT{20, 10, 30, 50}, RECT{50, 20, 60, 30}, RECT{80, 0, 96, 5}}) {
            HRGN Cut = CreateRectRgn(Hole.Left, Hole.Top, Hole.Right, Hole.Bottom);
            CombineRgn(Clip, Clip, Cut, RGN_DIFF);
            DeleteObject(Cut);
          }
          if (Clipped) SelectClipRgn(Canvas.DC(), Clip);
          SetBrushOrgEx(Canvas.DC(), Origin.X, Origin.Y, nullptr);
          FillRect(Canvas.DC(), &F, Brush);
          DeleteObject(Brush);
          const auto Mod = [](Integer V, Integer N) { return ((V % N) + N) % N; };
          Integer Wrong = 0;
          for (Integer Y = 0; Y < H; ++Y)
            for (Integer X = 0; X < W; ++X) {
              const bool In = (!Clipped || PtInRegion(Clip, X, Y)) && X >= F.Left && X < F.Right &&
                              Y >= F.Top && Y < F.Bottom;
              const Integer PX = Mod(X - Origin.X, P.PatternWidth);
              const Integer PY = Mod(Y - Origin.Y, P.PatternHeight);
              Wrong += Canvas.At(X, Y) != (In ? RGB(PX * 30, PY * 30, 9) : RGB(255, 255, 255));
            }
          EXPECT_EQ(Wrong, 0);
          DeleteObject(Clip);
        }
}

// The rows after the pattern's first ones are copied from the rows a
// pattern height above, which a bottom-up surface holds below them in memory.
TEST(Raster, PatternFillsRepeatTheirRowsOnBottomUpSurfaces) {
  constexpr Integer W = 12, H = 40;
  for (const LONG Height : {H, -H}) {
    SCOPED_TRACE(Height > 0 ? "bottom-up" : "top-down");
    BITMAPINFO Info;
    Info.bmiHeader.biWidth = W;
    Info.bmiHeader.biHeight = Height;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Surface = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    ASSERT_TRUE(Surface && Bits);
    HDC DC = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Surface);
    std::vector<std::uint32_t> Rows(2 * 3);
    for (Integer Y = 0; Y < 3; ++Y)
      for (Integer X = 0; X < 2; ++X)
        Rows[std::size_t(Y * 2 + X)] = std::uint32_t(X * 90 << 16 | Y * 60 << 8 | 7);
    HBITMAP Pattern = CreateBitmap(2, 3, 1, 32, Rows.data());
    HBRUSH Brush = CreatePatternBrush(Pattern);
    DeleteObject(Pattern);
    const RECT Track{3, 2, 9, 37};
    FillRect(DC, &Track, Brush);
    DeleteObject(Brush);
    Integer Wrong = 0;
    for (Integer Y = Track.Top; Y < Track.Bottom; ++Y)
      for (Integer X = Track.Left; X < Track.Right; ++X)
        Wrong += GetPixel(DC, X, Y) != RGB(X % 2 * 90, Y % 3 * 60, 7);
    EXPECT_EQ(Wrong, 0);
    SelectObject(DC, Old);
    DeleteDC(DC);
    DeleteObject(Surface);
  }
}

TEST(Raster, XorModeTouchesOverlapsOfOneStrokeOnce) {
  TTestCanvas Canvas(8, 5);
  TSelected Pen(Canvas.DC(), CreatePen(PS_SOLID, 3, RGB(255, 255, 255)));
  SetROP2(Canvas.DC(), R2_XORPEN);
  const POINT P[] = {{1, 2}, {5, 2}, {5, 3}};
  Polyline(Canvas.DC(), P, 3);
  // The joint is stamped by both segments but inverted only once.
  EXPECT_EQ(Canvas.At(5, 2), RGB(0, 0, 0));
  Polyline(Canvas.DC(), P, 3);
  EXPECT_EQ(Canvas.Picture(), TTestCanvas(8, 5).Picture());
}

TEST(Raster, BrushesFollowTheirOriginAndTheDCColours) {
  // The halftone: rows alternating 0xAA and 0x55, word-aligned.
  const WORD Bits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP Pattern = CreateBitmap(8, 8, 1, 1, Bits);
  HBRUSH Brush = CreatePatternBrush(Pattern);
  ASSERT_TRUE(DeleteObject(Pattern)) << "the brush keeps its own copy";
  TTestCanvas Canvas(4, 2);
  SetTextColor(Canvas.DC(), RGB(255, 0, 0));
  SetBkColor(Canvas.DC(), RGB(0, 0, 255));
  RECT R{0, 0, 4, 1};
  FillRect(Canvas.DC(), &R, Brush);
  SetBrushOrgEx(Canvas.DC(), 1, 0, nullptr);
  R = {0, 1, 4, 2};
  FillRect(Canvas.DC(), &R, Brush);
  const std::map<COLORREF, char> Legend{{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}};
  // 1 bits take the background colour, 0 bits the text colour; row 1 of the
  // pattern (0x55) shifted by the origin reads as row 0.
  EXPECT_EQ(Canvas.Picture(Legend), (std::vector<std::string>{"brbr", "brbr"}));
  DeleteObject(Brush);
}

TEST(Raster, HatchBrushesPaintTheirBackgroundOnlyWhenOpaque) {
  HBRUSH Hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
  for (Integer Mode : {OPAQUE, TRANSPARENT}) {
    TTestCanvas Canvas(8, 8, RGB(0, 255, 0));
    SetBkColor(Canvas.DC(), RGB(255, 255, 255));
    SetBkMode(Canvas.DC(), Mode);
    SelectObject(Canvas.DC(), Hatch);
    SelectObject(Canvas.DC(), GetStockObject(NULL_PEN));
    Rectangle(Canvas.DC(), 0, 0, 9, 9);
    SelectObject(Canvas.DC(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(Canvas.At(7, 3), RGB(0, 0, 0));
    EXPECT_EQ(Canvas.At(3, 3), Mode == OPAQUE ? RGB(255, 255, 255) : RGB(0, 255, 0));
  }
  DeleteObject(Hatch);
}

TEST(Raster, SystemColourIndexesServeAsBrushes) {
  TTestCanvas Canvas(2, 1);
  const RECT R{0, 0, 2, 1};
  EXPECT_TRUE(
      FillRect(Canvas.DC(), &R, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1))));
  EXPECT_EQ(Canvas.At(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(Raster, PixelsOutsideTheSurfaceOrClipAreInvalid) {
  TTestCanvas Canvas(4, 4);
  EXPECT_EQ(SetPixel(Canvas.DC(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(Canvas.DC(), 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(Canvas.DC(), 4, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(Canvas.DC(), -1, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(Canvas.DC(), 0, 4, 0), CLR_INVALID);
  ExcludeClipRect(Canvas.DC(), 0, 0, 2, 2);
  EXPECT_EQ(GetPixel(Canvas.DC(), 1, 1), CLR_INVALID);
  EXPECT_FALSE(SetPixelV(Canvas.DC(), 1, 1, 0));
  EXPECT_TRUE(SetPixelV(Canvas.DC(), 3, 3, 0));
}

TEST(Raster, MonochromeSurfacesTakeTheNearerOfBlackAndWhite) {
  TTestCanvas Canvas(3, 1, RGB(255, 255, 255), true);
  EXPECT_EQ(SetPixel(Canvas.DC(), 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(Canvas.DC(), 1, 0, RGB(100, 100, 100)), RGB(0, 0, 0));
  EXPECT_EQ(GetNearestColor(Canvas.DC(), RGB(127, 128, 127)), RGB(0, 0, 0));
  EXPECT_EQ(GetNearestColor(Canvas.DC(), RGB(128, 128, 127)), RGB(255, 255, 255));
}

TEST(Raster, BadArgumentsFailWithoutDrawing) {
  TTestCanvas Canvas(4, 4);
  const RECT R{0, 0, 4, 4};
  const POINT P[] = {{0, 0}, {3, 3}};
  HDC Bogus = reinterpret_cast<HDC>(std::intptr_t(0x7654321));
  EXPECT_FALSE(FillRect(nullptr, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_FALSE(FillRect(Bogus, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_FALSE(FillRect(Canvas.DC(), &R, nullptr));
  EXPECT_FALSE(FillRect(Canvas.DC(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_FALSE(FrameRect(Canvas.DC(), &R, reinterpret_cast<HBRUSH>(Bogus)));
  EXPECT_FALSE(Polyline(Canvas.DC(), P, 1));
  EXPECT_FALSE(Polygon(Canvas.DC(), nullptr, 3));
  EXPECT_FALSE(LineTo(nullptr, 1, 1));
  EXPECT_FALSE(PatBlt(Canvas.DC(), 0, 0, 4, 4, SRCCOPY)) << "needs a source";
  EXPECT_FALSE(FillRgn(Canvas.DC(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(Canvas.Picture(), TTestCanvas(4, 4).Picture());
}

TEST(Raster, HugeCoordinatesAreClippedNotWalked) {
  TTestCanvas Canvas(4, 4);
  EXPECT_TRUE(Ellipse(Canvas.DC(), -2000000000, -2000000000, 2000000000, 2000000000));
  EXPECT_TRUE(Rectangle(Canvas.DC(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  const POINT P[] = {{-2000000000, -2000000000}, {2000000000, 0}, {0, 2000000000}};
  EXPECT_TRUE(Polygon(Canvas.DC(), P, 3));
  EXPECT_TRUE(PatBlt(Canvas.DC(), INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, BLACKNESS));
  {
    TSelected Huge(Canvas.DC(), CreatePen(PS_SOLID, 1000000, RGB(0, 0, 255)));
    MoveToEx(Canvas.DC(), 0, 0, nullptr);
    EXPECT_TRUE(LineTo(Canvas.DC(), 1, 0));
    EXPECT_EQ(Canvas.At(3, 3), RGB(0, 0, 255)) << "a huge pen covers the surface";
  }
  {
    TSelected Wide(Canvas.DC(), CreatePen(PS_SOLID, 5, RGB(0, 0, 0)));
    MoveToEx(Canvas.DC(), -2000000000, -1999999999, nullptr);
    EXPECT_TRUE(LineTo(Canvas.DC(), 2000000000, 2000000000));
  }
  MoveToEx(Canvas.DC(), -2000000000, 1, nullptr);
  EXPECT_TRUE(LineTo(Canvas.DC(), 2000000000, 1));
  EXPECT_EQ(Canvas.At(0, 1), RGB(0, 0, 0));
}

// Shapes recorded in a path and then used draw what the shapes themselves
// (or their regions) draw.
TEST(Raster, PathsDrawTheirFigures) {
  const POINT Triangle[3] = {{2, 1}, {10, 3}, {4, 7}};
  const struct {
    const char* Name;
    std::function<void(HDC)> Shapes; // drawn inside the path, then directly
    std::function<BOOL(HDC)> Use;
    std::function<void(HDC)> Direct; // null: Shapes
  } Cases[] = {
      {"stroked lines",
       [](HDC DC) {
         MoveToEx(DC, 1, 1, nullptr);
         LineTo(DC, 9, 1);
         LineTo(DC, 9, 6);
         MoveToEx(DC, 2, 7, nullptr);
         LineTo(DC, 6, 3);
       },
       StrokePath, nullptr},
      {"stroked and filled polygon", [&](HDC DC) { Polygon(DC, Triangle, 3); }, StrokeAndFillPath,
       nullptr},
      {"filled polygon", [&](HDC DC) { Polygon(DC, Triangle, 3); }, FillPath,
       [&](HDC DC) {
         HRGN Region = CreatePolygonRgn(Triangle, 3, ALTERNATE);
         PaintRgn(DC, Region);
         DeleteObject(Region);
       }},
      {"figure closed by CloseFigure",
       [&](HDC DC) {
         MoveToEx(DC, 2, 1, nullptr);
         PolylineTo(DC, Triangle + 1, 2);
         CloseFigure(DC);
       },
       StrokePath,
       [&](HDC DC) {
         const POINT Ring[4] = {Triangle[0], Triangle[1], Triangle[2], Triangle[0]};
         Polyline(DC, Ring, 4);
       }},
      {"rectangle outline",
       [](HDC DC) {
         SelectObject(DC, GetStockObject(NULL_BRUSH));
         Rectangle(DC, 1, 2, 9, 7);
       },
       StrokePath, nullptr},
  };
  for (const auto& Case : Cases) {
    TTestCanvas Path(12, 9), Direct(12, 9);
    for (HDC DC : {Path.DC(), Direct.DC()})
      SelectObject(DC, GetStockObject(GRAY_BRUSH));
    ASSERT_TRUE(BeginPath(Path.DC()));
    Case.Shapes(Path.DC());
    ASSERT_TRUE(EndPath(Path.DC()));
    EXPECT_EQ(Path.Picture(), TTestCanvas(12, 9).Picture()) << Case.Name << ": nothing drawn yet";
    ASSERT_TRUE(Case.Use(Path.DC())) << Case.Name;
    (Case.Direct ? Case.Direct : Case.Shapes)(Direct.DC());
    const std::map<COLORREF, char> Legend{
        {RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}, {RGB(128, 128, 128), 'g'}};
    EXPECT_EQ(Path.Picture(Legend), Direct.Picture(Legend)) << Case.Name;
    EXPECT_FALSE(Case.Use(Path.DC())) << Case.Name << ": the path is used up";
  }
}

TEST(Raster, PathStatesAndRegions) {
  TTestCanvas Canvas(40, 40);
  HDC DC = Canvas.DC();
  EXPECT_FALSE(EndPath(DC));
  EXPECT_FALSE(FillPath(DC));
  EXPECT_FALSE(CloseFigure(DC)) << "no open figure";
  // Unfinished or aborted paths cannot be used.
  BeginPath(DC);
  Rectangle(DC, 0, 0, 10, 10);
  EXPECT_FALSE(StrokePath(DC));
  EXPECT_TRUE(AbortPath(DC));
  EXPECT_FALSE(EndPath(DC));
  EXPECT_FALSE(BeginPath(nullptr));
  // PathToRegion gives device coordinates.
  SetViewportOrgEx(DC, 10, 5, nullptr);
  const POINT Points[4] = {{0, 0}, {8, 0}, {8, 6}, {0, 6}};
  BeginPath(DC);
  Polygon(DC, Points, 4);
  EndPath(DC);
  HRGN Region = PathToRegion(DC);
  ASSERT_TRUE(Region);
  RECT Box;
  GetRgnBox(Region, &Box);
  EXPECT_EQ(Box, (RECT{10, 5, 18, 11}));
  DeleteObject(Region);
  EXPECT_EQ(PathToRegion(DC), nullptr);
  // Figures stay where they were added when the origin moves afterwards.
  BeginPath(DC);
  Polygon(DC, Points, 4);
  EndPath(DC);
  SetViewportOrgEx(DC, 0, 0, nullptr);
  Region = PathToRegion(DC);
  GetRgnBox(Region, &Box);
  EXPECT_EQ(Box, (RECT{10, 5, 18, 11}));
  DeleteObject(Region);
  // Curves become short lines that keep to the shape's box.
  SelectObject(DC, GetStockObject(BLACK_BRUSH));
  BeginPath(DC);
  Ellipse(DC, 2, 2, 22, 16);
  RoundRect(DC, 24, 2, 38, 16, 6, 6);
  EndPath(DC);
  ASSERT_TRUE(FillPath(DC));
  for (const POINT Inside : {POINT{12, 9}, POINT{3, 9}, POINT{12, 3}, POINT{31, 9}, POINT{25, 9}})
    EXPECT_EQ(Canvas.At(Inside.X, Inside.Y), RGB(0, 0, 0)) << Inside.X << "," << Inside.Y;
  for (const POINT Outside :
       {POINT{2, 2}, POINT{21, 15}, POINT{24, 2}, POINT{37, 15}, POINT{22, 9}, POINT{12, 16}})
    EXPECT_EQ(Canvas.At(Outside.X, Outside.Y), RGB(255, 255, 255)) << Outside.X << "," << Outside.Y;
}
