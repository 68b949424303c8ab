// The editors' drawing routines read back pixel by pixel: arrows row by
// row, button frames, fills around an inner rectangle, polyline ends,
// glyphs enabled and disabled; and the metrics, colours and painters they
// choose.

#include <gtest/gtest.h>

#include "editors/framework/gwEditUtils.h"
#include "gwEditTestSupport.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/windows/SystemInfo.h"

namespace {

class EditUtilsTest : public testing::Test {
protected:
  TEditPaintUnits Units;
};

const std::map<TColor, char> Legend{{clFuchsia, '.'}, {clBlack, '#'}, {clRed, 'r'}};

using TRows = std::vector<std::string>;

} // namespace

TEST(gwArrowSizeFor, TakesTheSmallerSideMadeOdd) {
  struct Case {
    TSize Area;
    TgwArrowPointing Direction;
    TSize Arrow;
  } Cases[] = {
      {{15, 9}, apDown, {5, 3}},  {{15, 9}, apUp, {5, 3}},    {{15, 9}, apLeft, {3, 5}},
      {{9, 15}, apRight, {3, 5}}, {{10, 10}, apDown, {5, 3}}, {{6, 6}, apDown, {3, 2}},
      {{4, 4}, apDown, {1, 1}},   {{1, 1}, apUp, {1, 1}},     {{17, 30}, apDown, {9, 5}},
  };
  for (const Case& C : Cases) {
    const TSize Size = gwArrowSizeFor(C.Area, C.Direction);
    EXPECT_EQ(Size.cx, C.Arrow.cx) << C.Area.cx << "x" << C.Area.cy << " " << C.Direction;
    EXPECT_EQ(Size.cy, C.Arrow.cy) << C.Area.cx << "x" << C.Area.cy << " " << C.Direction;
  }
}

TEST_F(EditUtilsTest, ArrowsAreDrawnRowByRowCentredInTheirArea) {
  struct Case {
    TgwArrowPointing Direction;
    bool Double, Offset;
    TRows Expected;
  } Cases[] = {
      {apDown, false, false, {".......", ".#####.", "..###..", "...#...", "......."}},
      {apUp, false, false, {".......", "...#...", "..###..", ".#####.", "......."}},
      {apDown, false, true, {".......", ".......", "..#####", "...###.", "....#.."}},
      {apUp, true, false, {"...#...", "..###..", ".#####.", "...#...", "..###..", ".#####."}},
  };
  for (const Case& C : Cases) {
    const Integer Height = Integer(C.Expected.size());
    TCellBox Box(7, Height);
    // The arrow of a 15 x 9 area is 5 wide and 3 long.
    const TSize Arrow = gwArrowSizeFor({15, 9}, C.Direction);
    gwPaintEditArrow(&Box.Canvas, Arrow, {0, 0, 7, Height}, C.Direction, C.Double, C.Offset,
                     clBlack);
    EXPECT_EQ(Box.Picture(Legend), C.Expected) << C.Direction << C.Double << C.Offset;
  }
  // Left and right arrows stand on columns.
  TCellBox Left(5, 7), Right(5, 7);
  gwPaintEditArrow(&Left.Canvas, {3, 5}, {0, 0, 5, 7}, apLeft, false, false, clBlack);
  gwPaintEditArrow(&Right.Canvas, {3, 5}, {0, 0, 5, 7}, apRight, false, false, clBlack);
  EXPECT_EQ(Left.Picture(Legend),
            (TRows{".....", "...#.", "..##.", ".###.", "..##.", "...#.", "....."}));
  EXPECT_EQ(Right.Picture(Legend),
            (TRows{".....", ".#...", ".##..", ".###.", ".##..", ".#...", "....."}));
}

TEST_F(EditUtilsTest, ButtonFrameDrawsAndShrinksTheChosenSides) {
  struct Case {
    Integer Sides;
    TRect After;
    TRows Expected;
  } Cases[] = {
      {5, {1, 0, 3, 4}, {"#..#", "#..#", "#..#", "#..#"}},
      {15, {1, 1, 3, 3}, {"####", "#..#", "#..#", "####"}},
      {2 | 8, {0, 1, 4, 3}, {"####", "....", "....", "####"}},
      {0, {0, 0, 4, 4}, {"....", "....", "....", "...."}},
  };
  for (const Case& C : Cases) {
    TCellBox Box(4, 4);
    TRect R{0, 0, 4, 4};
    gwPaint3DButtonFrame(&Box.Canvas, R, C.Sides, clBlack);
    EXPECT_EQ(R, C.After) << C.Sides;
    EXPECT_EQ(Box.Picture(Legend), C.Expected) << C.Sides;
  }
}

TEST_F(EditUtilsTest, FillExcludingLeavesTheInnerRectangle) {
  struct Case {
    TRect Outer, Inner;
    TRows Expected;
  } Cases[] = {
      {{0, 0, 5, 4}, {0, 0, 5, 4}, {".....", ".....", ".....", "....."}},
      {{0, 0, 5, 4}, {}, {"#####", "#####", "#####", "#####"}},
      {{0, 0, 5, 4}, {1, 1, 3, 3}, {"#####", "#..##", "#..##", "#####"}},
      {{2, 2, 2, 4}, {}, {".....", ".....", ".....", "....."}},
      {{1, 0, 5, 3}, {2, 1, 5, 2}, {".####", ".#...", ".####", "....."}},
  };
  for (const Case& C : Cases) {
    TCellBox Box(5, 4);
    gwFillRectExcluding(&Box.Canvas, C.Outer, C.Inner, gwGetSolidBrush(clBlack));
    EXPECT_EQ(Box.Picture(Legend), C.Expected);
  }
}

TEST_F(EditUtilsTest, PolylineIncludesItsEndPoint) {
  const TPoint Points[] = {{1, 1}, {5, 1}, {5, 3}, {2, 3}};
  const TRows Expected{"......", ".#####", ".....#", "..####"};
  for (bool UseBrushes : {false, true}) {
    TCellBox Box(6, 4);
    gwDrawPolyline(&Box.Canvas, Points, 3, clBlack, UseBrushes);
    EXPECT_EQ(Box.Picture(Legend), Expected) << UseBrushes;
  }
  // Fewer segments than points: the polyline stops at its last counted point.
  TCellBox Short(6, 4);
  gwDrawPolyline(&Short.Canvas, Points, 1, clBlack, true);
  EXPECT_EQ(Short.Picture(Legend), (TRows{"......", ".#####", "......", "......"}));
}

namespace {

// A 4 x 4 glyph: a black 2 x 2 square on a lime (transparent) ground.
std::unique_ptr<TBitmap> SquareGlyph() {
  auto Glyph = std::make_unique<TBitmap>(4, 4);
  Glyph->SetPixelFormat(pf32bit);
  Glyph->Canvas()->Brush()->SetColor(clLime);
  Glyph->Canvas()->FillRect({0, 0, 4, 4});
  Glyph->Canvas()->Brush()->SetColor(clBlack);
  Glyph->Canvas()->FillRect({1, 1, 3, 3});
  Glyph->SetTransparentColor(clLime);
  return Glyph;
}

} // namespace

TEST_F(EditUtilsTest, GlyphsShowTheirBackgroundOrTheCanvas) {
  auto Glyph = SquareGlyph();
  TCellBox OnCanvas(6, 6), OnRed(6, 6);
  gwDrawBitmapGlyphOnCanvas(&OnCanvas.Canvas, 1, 1, Glyph.get(), true, clNone, nullptr);
  gwDrawBitmapGlyphOnCanvas(&OnRed.Canvas, 1, 1, Glyph.get(), true, clRed, nullptr);
  EXPECT_EQ(OnCanvas.Picture(Legend),
            (TRows{"......", "......", "..##..", "..##..", "......", "......"}));
  EXPECT_EQ(OnRed.Picture(Legend),
            (TRows{"......", ".rrrr.", ".r##r.", ".r##r.", ".rrrr.", "......"}));
  // Disabled on clNone without a bitmap: the image list draws straight on
  // the canvas, which shows through the transparent part; the square takes
  // the disabled look.
  TCellBox Disabled(6, 6);
  gwDrawBitmapGlyphOnCanvas(&Disabled.Canvas, 1, 1, Glyph.get(), false, clNone, nullptr);
  EXPECT_EQ(Disabled.At(1, 1), clFuchsia);
  EXPECT_EQ(Disabled.At(5, 5), clFuchsia);
  EXPECT_NE(Disabled.At(2, 2), clFuchsia);
  EXPECT_NE(Disabled.At(2, 2), clBlack);
  // Disabled on a background: the glyph's box takes the background.
  TCellBox DisabledOnRed(6, 6);
  gwDrawBitmapGlyphOnCanvas(&DisabledOnRed.Canvas, 1, 1, Glyph.get(), false, clRed, nullptr);
  EXPECT_EQ(DisabledOnRed.At(1, 1), clRed);
  EXPECT_EQ(DisabledOnRed.At(0, 0), clFuchsia);
  EXPECT_EQ(DisabledOnRed.At(2, 2), Disabled.At(2, 2));
  // Through a destination bitmap the glyph lands on what the bitmap holds.
  TBitmap Dest(4, 4);
  Dest.SetPixelFormat(pf32bit);
  Dest.Canvas()->Brush()->SetColor(clRed);
  Dest.Canvas()->FillRect({0, 0, 4, 4});
  TCellBox Through(6, 6);
  gwDrawBitmapGlyphOnCanvas(&Through.Canvas, 2, 2, Glyph.get(), true, clWhite, &Dest);
  EXPECT_EQ(Through.Picture(Legend),
            (TRows{"......", "......", "..rrrr", "..r##r", "..r##r", "..rrrr"}));
  // Nothing for an empty glyph.
  TBitmap Empty;
  EXPECT_TRUE(gwIsGlyphEmpty(&Empty));
  EXPECT_TRUE(gwIsGlyphEmpty(nullptr));
  EXPECT_FALSE(gwIsGlyphEmpty(Glyph.get()));
}

TEST_F(EditUtilsTest, ImageListGlyphGoesToTheTopLeftCorner) {
  auto Glyph = SquareGlyph();
  TCustomImageList Images(4, 4);
  Images.AddMasked(Glyph.get(), clLime);
  EXPECT_TRUE(gwHasImageSize(&Images));
  EXPECT_FALSE(gwHasImageSize(nullptr));
  TCellBox Box(6, 6);
  gwDrawImageListGlyph(&Box.Canvas, &Images, 0, {2, 1, 6, 5}, clRed, true, nullptr);
  EXPECT_EQ(Box.Picture(Legend),
            (TRows{"......", "..rrrr", "..r##r", "..r##r", "..rrrr", "......"}));
}

TEST_F(EditUtilsTest, ContentOffsetByStyleAndNativeTheme) {
  const Integer Expected[] = {0, 4, 2, 2, 2, 2, 2};
  TCellBox Box(1, 1);
  for (Integer Style = btsDefault; Style <= btsOffice11; ++Style)
    EXPECT_EQ(gwButtonContentVerticalOffset(&Box.Canvas, TgwEditButtonStyle(Style), false),
              Expected[Style]);
  // Native without a theme library: the table still answers.
  EXPECT_EQ(gwButtonContentVerticalOffset(&Box.Canvas, bts3D, true), 4);
}

TEST(gwEditUtilsThemes, NativeOffsetAndPainterComeFromTheTheme) {
  TFakeVisualStyles Fake;
  Fake.SetContentMargins("BUTTON", 1, 1, {3, 3, 4, 2});
  TEditPaintUnits Units(&Fake);
  TCellBox Box(1, 1);
  EXPECT_EQ(gwButtonContentVerticalOffset(&Box.Canvas, btsFlat, true), 5);
  EXPECT_EQ(gwButtonContentVerticalOffset(&Box.Canvas, btsFlat, false), 2);
  EXPECT_EQ(gwPainterClassFor(true, lfFlat), gwPainterClass<TgwWinXPLookAndFeelPainter>());
  EXPECT_EQ(gwPainterClassFor(false, lfFlat), gwPainterClass<TgwFlatLookAndFeelPainter>());
}

TEST_F(EditUtilsTest, PaintersAndColoursByLook) {
  // Without themes the native flag falls back to the look's painter.
  EXPECT_EQ(gwPainterClassFor(true, lfStandard), gwPainterClass<TgwStandardLookAndFeelPainter>());
  EXPECT_EQ(gwPainterClassFor(false, lfFlat), gwPainterClass<TgwFlatLookAndFeelPainter>());
  EXPECT_EQ(gwPainterClassFor(false, lfUltraFlat),
            gwPainterClass<TgwUltraFlatLookAndFeelPainter>());
  EXPECT_EQ(gwPainterClassFor(false, lfOffice11), gwPainterClass<TgwOffice11LookAndFeelPainter>());
  EXPECT_EQ(gwHotTrackColor(false), clHighlight);
  EXPECT_EQ(gwHotTrackColor(true), zbOffice11Colors[41]);
  const auto* Office = gwPainterClass<TgwOffice11LookAndFeelPainter>();
  const auto* UltraFlat = gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
  EXPECT_EQ(gwOfficeButtonColor(true, true), Office->ButtonFaceColor(gwbsPressed));
  EXPECT_EQ(gwOfficeButtonColor(false, true), Office->ButtonFaceColor(gwbsHot));
  EXPECT_EQ(gwOfficeButtonColor(true, false), UltraFlat->ButtonFaceColor(gwbsPressed));
  EXPECT_EQ(gwOfficeButtonColor(false, false), UltraFlat->ButtonFaceColor(gwbsHot));
}

TEST(gwHotLightColor, FollowsThePlatformVersion) {
  struct Case {
    TPlatformVersion Version;
    bool System;
  } Cases[] = {
      {{6, 1, 7601, 2}, false}, // the default: pure blue
      {{5, 1, 2600, 2}, true},  // XP
      {{5, 0, 2195, 2}, true},  // 2000
      {{4, 10, 2222, 1}, true}, // 98
      {{4, 0, 950, 1}, false},  // 95
      {{4, 0, 1381, 2}, false}, // NT 4
  };
  for (const Case& C : Cases) {
    SetPlatformVersion(C.Version);
    TUnitList Units{gwEditUtilsUnit()};
    Units.Initialize();
    EXPECT_EQ(gwHotLightColor(), C.System ? TColor(GetSysColor(COLOR_HOTLIGHT)) : TColor(0xFF0000))
        << C.Version.Major << "." << C.Version.Minor;
    Units.Finalize();
  }
  SetPlatformVersion({});
}
