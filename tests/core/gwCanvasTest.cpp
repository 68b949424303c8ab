#include <gtest/gtest.h>

#include <string>

#include "core/gwStyles.h"
#include "gwGraphicsTestSupport.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Regions.h"

namespace {

using TCanvasTest = TgwGraphicsTest;

TEST(gwTextFlags, EachBitTranslatesToItsPlatformFlag) {
  struct TCase {
    TgwTextFlags Flags;
    UINT Expected;
  } Cases[] = {
      {tfLeft | tfTop, DT_NOPREFIX},
      {tfRight, DT_NOPREFIX | DT_RIGHT},
      {tfHCentre, DT_NOPREFIX | DT_CENTER},
      {tfBottom, DT_NOPREFIX | DT_BOTTOM},
      {tfVCentre, DT_NOPREFIX | DT_VCENTER},
      {tfSingleLine, DT_NOPREFIX | DT_SINGLELINE},
      {tfNoClip, DT_NOPREFIX | DT_NOCLIP},
      {tfExpandTabs, DT_NOPREFIX | DT_EXPANDTABS},
      {tfShowPrefix, 0},
      {tfWordBreak, DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL},
      {tfWordBreak | tfPlainWordBreak, DT_NOPREFIX | DT_WORDBREAK},
      {tfPlainWordBreak, DT_NOPREFIX},
      {tfEndEllipsis, DT_NOPREFIX | DT_END_ELLIPSIS},
      {tfMeasureOnly, DT_NOPREFIX | DT_CALCRECT},
      {tfPathEllipsis, DT_NOPREFIX | DT_PATH_ELLIPSIS},
      {tfShowPrefix | tfRight | tfSingleLine, DT_RIGHT | DT_SINGLELINE},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(gwTextFlagsToDrawText(C.Flags), C.Expected) << "flags " << C.Flags;
}

TEST_F(TCanvasTest, FillAreaSkipsNoneAndKeepsTheBrushForDefault) {
  TPaintBox Box(4, 2);
  Box.Canvas.CurrentBrush()->SetColor(clRed);
  Box.Canvas.FillArea({0, 0, 4, 2}, clNone);
  EXPECT_EQ(Box.At(0, 0), clWhite);
  EXPECT_EQ(Box.Canvas.CurrentBrush()->Color(), clRed);
  Box.Canvas.FillArea({0, 0, 2, 2}, clDefault);
  Box.Canvas.FillArea({2, 0, 4, 2}, clBlue);
  EXPECT_EQ(Box.Picture({{clRed, 'r'}, {clBlue, 'b'}}), (std::vector<std::string>{"rrbb", "rrbb"}));
  EXPECT_EQ(Box.Canvas.CurrentBrush()->Color(), clBlue);
}

class TFillWatcher : public TObject {
public:
  void Count(TObject*) { ++Changes; }
  Integer Changes = 0;
};

// The brush-free fills give FillArea's pixels through a moved origin and a
// holed clip and leave the brush alone; a watched canvas (a bitmap's) still
// hears of the change.
TEST_F(TCanvasTest, SolidFillPaintsAsFillAreaAndLeavesTheBrushAlone) {
  const struct TCase {
    TRect Rect;
    TColor Color;
  } Cases[] = {{{0, 0, 12, 8}, clBtnFace}, {{2, 1, 9, 7}, clRed},    {{-3, -3, 4, 4}, clBlue},
               {{5, 5, 5, 9}, clLime},     {{7, 2, 3, 6}, clYellow}, {{1, 1, 11, 7}, clNone},
               {{3, 0, 6, 8}, clDefault}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Rect.Left) + "," + std::to_string(C.Rect.Top) + " " +
                 std::to_string(C.Color));
    TPaintBox Plain(12, 8), Solid(12, 8);
    for (TPaintBox* Box : {&Plain, &Solid}) {
      Box->Canvas.MoveWindowOrigin({-1, -1});
      Box->Canvas.ExcludeFromClip({4, 3, 6, 5});
      Box->Canvas.CurrentBrush()->SetColor(clMaroon);
    }
    Solid.Bitmap.Canvas()->SetOnChange(nullptr);
    Plain.Canvas.FillArea(C.Rect, C.Color);
    Solid.Canvas.FillSolidArea(C.Rect, C.Color);
    for (Integer Y = 0; Y < 8; ++Y)
      for (Integer X = 0; X < 12; ++X)
        ASSERT_EQ(Solid.At(X, Y), Plain.At(X, Y)) << X << "," << Y;
    EXPECT_EQ(Solid.Canvas.CurrentBrush()->Color(), clMaroon);
  }
  TPaintBox Watched(4, 4);
  TFillWatcher Watcher;
  Watched.Bitmap.Canvas()->SetOnChange(TNotifyEvent(&Watcher, &TFillWatcher::Count));
  Watched.Canvas.FillSolidArea({0, 0, 2, 2}, clRed);
  EXPECT_EQ(Watcher.Changes, 1);
  EXPECT_EQ(Watched.At(1, 1), clRed);
  const TRect Spans[] = {{2, 2, 4, 3}, {3, 3, 4, 4}};
  Watched.Canvas.FillAreas(Spans, clBlue);
  EXPECT_EQ(Watcher.Changes, 2);
  EXPECT_EQ(Watched.At(3, 3), clBlue);
}

// A Size x Size tile whose pixel (x, y) is RGB(x * 3, y * 3, 7).
std::unique_ptr<TBitmap> MakeTile(Integer Size) {
  auto Tile = std::make_unique<TBitmap>(Size, Size);
  for (Integer Y = 0; Y < Size; ++Y)
    for (Integer X = 0; X < Size; ++X)
      Tile->Canvas()->SetPixels(X, Y, TColor(RGB(BYTE(X * 3), BYTE(Y * 3), 7)));
  return Tile;
}

// Tiles stand at multiples of their size from the logical origin, not from
// the rectangle's corner, left of and above the origin too, within the
// clip: a small tile (one pattern fill) and a large one (copied tile by
// tile) alike.
TEST_F(TCanvasTest, TilesAlignToTheLogicalOriginNotToTheRectangle) {
  struct TCase {
    const char* Name;
    Integer Size;
    TPoint WindowOrigin;
    TRect Area;
    TRect Clip; // logical; empty: none
  } Cases[] = {
      {"small", 16, {0, 0}, {10, 10, 40, 20}, {}},
      {"large", 80, {0, 0}, {10, 10, 110, 40}, {}},
      {"small, before the origin", 16, {-8, -8}, {-8, -8, 8, 8}, {}},
      {"large, before the origin", 80, {-50, -30}, {-50, -30, 60, 10}, {}},
      {"small, moved and clipped", 16, {3, 5}, {0, 0, 100, 40}, {10, 10, 37, 29}},
      {"large, moved and clipped", 80, {-70, 5}, {-70, 0, 40, 40}, {-60, 10, 20, 29}},
      {"small, odd rectangle", 8, {0, 0}, {1, 3, 114, 47}, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Tile = MakeTile(C.Size);
    TPaintBox Box(120, 48);
    Box.Canvas.MoveWindowOrigin(C.WindowOrigin);
    const bool Clipped = C.Clip.Right > C.Clip.Left;
    if (Clipped) Box.Canvas.IntersectClip(C.Clip);
    Box.Canvas.FillOrTileArea(C.Area, Tile.get());
    auto Holds = [](const TRect& R, Integer X, Integer Y) {
      return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
    };
    for (Integer Y = 0; Y < 48; ++Y)
      for (Integer X = 0; X < 120; ++X) {
        const Integer LX = X + C.WindowOrigin.X, LY = Y + C.WindowOrigin.Y;
        const bool Inside = Holds(C.Area, LX, LY) && (!Clipped || Holds(C.Clip, LX, LY));
        const Integer TX = ((LX % C.Size) + C.Size) % C.Size;
        const Integer TY = ((LY % C.Size) + C.Size) % C.Size;
        const TColor Expected = Inside ? TColor(RGB(BYTE(TX * 3), BYTE(TY * 3), 7)) : clWhite;
        ASSERT_EQ(Box.At(X, Y), Expected) << X << "," << Y;
      }
  }
}

TEST_F(TCanvasTest, FrameSidesStayInsideTheirRectangle) {
  struct TCase {
    TRect Rect;
    Integer Width, Sides;
    std::vector<std::string> Expected;
  } Cases[] = {
      {{1, 1, 3, 4}, 3, gwsLeft, {"....", ".##.", ".##.", ".##.", "...."}},
      {{0, 0, 4, 4}, 1, gwsAll, {"####", "#..#", "#..#", "####", "...."}},
      {{0, 0, 4, 5}, 2, gwsTop | gwsRight, {"####", "####", "..##", "..##", "..##"}},
      {{0, 1, 4, 5}, 1, gwsBottom, {"....", "....", "....", "....", "####"}},
      {{2, 2, 2, 4}, 3, gwsAll, {"....", "....", "....", "....", "...."}},
  };
  for (const TCase& C : Cases) {
    TPaintBox Box(4, 5);
    Box.Canvas.PaintFrameSides(C.Rect, clNone, C.Width, C.Sides);
    Box.Canvas.PaintFrameSides(C.Rect, clBlack, C.Width, C.Sides);
    EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clWhite, '.'}}), C.Expected)
        << C.Width << " " << C.Sides;
  }
}

TEST_F(TCanvasTest, ExcludedFrameStripsAreLeftOutOfLaterPainting) {
  TPaintBox Box(4, 4);
  Box.Canvas.PaintFrameSides({0, 0, 4, 4}, clBlack, 1, gwsLeft | gwsTop, true);
  Box.Canvas.FillArea({0, 0, 4, 4}, clRed);
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clRed, 'r'}}),
            (std::vector<std::string>{"####", "#rrr", "#rrr", "#rrr"}));
}

TEST_F(TCanvasTest, BevelEdgesTakeTheirSystemColourPairs) {
  const std::map<TColor, char> Legend{{TColor(RGB(192, 192, 192)), 'l'},
                                      {TColor(RGB(0, 0, 0)), 'd'},
                                      {TColor(RGB(255, 255, 255)), 'h'},
                                      {TColor(RGB(128, 128, 128)), 's'},
                                      {clRed, '.'}};
  struct TCase {
    bool Sunken, Outer;
    std::vector<std::string> Expected;
  } Cases[] = {
      // Left, top, right, bottom: the later sides take the corners.
      {false, true, {"lld.", "l.d.", "ddd.", "...."}},
      {false, false, {"hhs.", "h.s.", "sss.", "...."}},
      {true, true, {"ssh.", "s.h.", "hhh.", "...."}},
      {true, false, {"ddl.", "d.l.", "lll.", "...."}},
  };
  for (const TCase& C : Cases) {
    TPaintBox Box(4, 4, clRed);
    Box.Canvas.PaintBevelEdge({0, 0, 3, 3}, C.Sunken, C.Outer);
    EXPECT_EQ(Box.Picture(Legend), C.Expected) << C.Sunken << C.Outer;
  }
}

TEST_F(TCanvasTest, TwoToneFrameOfOnePixelIsInsideIt) {
  TPaintBox Box(3, 3);
  Box.Canvas.PaintTwoToneFrame({1, 1, 2, 2}, clBlack, clRed, gwsAll, 4);
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clWhite, '.'}, {clRed, 'r'}}),
            (std::vector<std::string>{"...", ".r.", "..."}));
}

TEST_F(TCanvasTest, FramedAreaFillsInsideWithTheParamsColour) {
  TPaintBox Box(4, 4);
  TgwViewParams Params;
  Params.Color = clBlue;
  Box.Canvas.PaintFramedArea({0, 0, 4, 4}, Params, gwsLeft | gwsBottom, clBlack, 1);
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clBlue, 'b'}}),
            (std::vector<std::string>{"#bbb", "#bbb", "#bbb", "####"}));
}

TEST_F(TCanvasTest, ClipWithoutRegionIsTheWholeCoordinateSpace) {
  TPaintBox Box(10, 10);
  std::unique_ptr<TgwRegion> Clip(Box.Canvas.CopyClipRegion());
  std::unique_ptr<TgwRegion> Expected(TgwRegion::CreateFromRect(gwNoClipBounds));
  EXPECT_TRUE(Clip->SameAs(Expected.get()));
  // Logical coordinates follow the window origin.
  Box.Canvas.MoveWindowOrigin({5, 0});
  Box.Canvas.IntersectClip({5, 0, 7, 2});
  Clip.reset(Box.Canvas.CopyClipRegion(true));
  Expected.reset(TgwRegion::CreateFromBounds(5, 0, 7, 2));
  EXPECT_TRUE(Clip->SameAs(Expected.get()));
  Clip.reset(Box.Canvas.CopyClipRegion(false));
  Expected.reset(TgwRegion::CreateFromBounds(0, 0, 2, 2));
  EXPECT_TRUE(Clip->SameAs(Expected.get()));
}

TEST_F(TCanvasTest, ClipOperationsCombineWithTheCurrentClip) {
  struct TCase {
    TgwRegionOperation Operation;
    bool Visible[3]; // (0..2), (4..6), (8..10) on the first row
  } Cases[] = {
      {roSet, {false, true, false}},
      {roAdd, {true, true, false}},
      {roSubtract, {true, false, false}},
      {roIntersect, {false, false, false}},
  };
  for (const TCase& C : Cases) {
    TPaintBox Box(10, 2);
    Box.Canvas.IntersectClip({0, 0, 2, 2});
    Box.Canvas.ApplyClipRegion(TgwRegion::CreateFromBounds(4, 0, 6, 2), C.Operation);
    for (Integer I = 0; I < 3; ++I)
      EXPECT_EQ(Box.Canvas.IsAreaVisible({I * 4, 0, I * 4 + 2, 2}), C.Visible[I])
          << C.Operation << " " << I;
  }
}

TEST_F(TCanvasTest, AppliedRegionKeptByTheCallerIsLeftAsGiven) {
  TPaintBox Box(10, 10);
  Box.Canvas.MoveWindowOrigin({3, 3});
  std::unique_ptr<TgwRegion> Region(TgwRegion::CreateFromBounds(4, 4, 6, 6));
  Box.Canvas.ApplyClipRegion(Region.get(), roSet, false);
  std::unique_ptr<TgwRegion> Same(TgwRegion::CreateFromBounds(4, 4, 6, 6));
  EXPECT_TRUE(Region->SameAs(Same.get()));
  EXPECT_TRUE(Box.Canvas.IsAreaVisible({4, 4, 5, 5}));
  EXPECT_FALSE(Box.Canvas.IsAreaVisible({6, 6, 7, 7}));
  Box.Canvas.ApplyClipRegion(nullptr, roAdd);
  EXPECT_FALSE(Box.Canvas.IsAreaVisible({6, 6, 7, 7}));
}

TEST_F(TCanvasTest, StacksRestoreWhatWasPushedAndIgnoreEmptyPops) {
  TPaintBox Box(10, 10);
  Box.Canvas.PopClipRegion();
  Box.Canvas.PopDC();
  Box.Canvas.PopState();

  Box.Canvas.PushClipRegion();
  Box.Canvas.IntersectClip({0, 0, 2, 2});
  EXPECT_FALSE(Box.Canvas.IsAreaVisible({5, 5, 6, 6}));
  Box.Canvas.PopClipRegion();
  EXPECT_TRUE(Box.Canvas.IsAreaVisible({5, 5, 6, 6}));

  Box.Canvas.CurrentBrush()->SetColor(clRed);
  Box.Canvas.CurrentFont()->SetHeight(-20);
  Box.Canvas.CurrentPen()->SetWidth(3);
  Box.Canvas.PushState();
  Box.Canvas.CurrentBrush()->SetColor(clBlue);
  Box.Canvas.CurrentFont()->SetHeight(-9);
  Box.Canvas.CurrentPen()->SetWidth(1);
  Box.Canvas.IntersectClip({0, 0, 1, 1});
  Box.Canvas.PopState();
  EXPECT_EQ(Box.Canvas.CurrentBrush()->Color(), clRed);
  EXPECT_EQ(Box.Canvas.CurrentFont()->Height(), -20);
  EXPECT_EQ(Box.Canvas.CurrentPen()->Width(), 3);
  EXPECT_TRUE(Box.Canvas.IsAreaVisible({5, 5, 6, 6}));
  EXPECT_EQ(Box.Canvas.SavedDCCount(), 0u);
  EXPECT_EQ(Box.Canvas.SavedRegionCount(), 0u);
  EXPECT_EQ(Box.Canvas.SavedStateCount(), 0u);
}

TEST_F(TCanvasTest, ViewParamsRoundTrip) {
  TPaintBox Box(2, 2);
  TFont Font;
  Font.SetHeight(-17);
  TgwViewParams Params;
  Params.Color = clYellow;
  Params.Font = &Font;
  Params.TextColor = clMaroon;
  Box.Canvas.ApplyViewParams(Params);
  TgwViewParams Read;
  Box.Canvas.ReadViewParams(Read);
  EXPECT_EQ(Read.Color, clYellow);
  EXPECT_EQ(Read.TextColor, clMaroon);
  EXPECT_EQ(Read.Font->Height(), -17);
}

// Columns holding a pixel of Color.
std::vector<Integer> ColumnsOf(TPaintBox& Box, TColor Color) {
  std::vector<Integer> Columns;
  for (Integer X = 0; X < Box.Bitmap.Width(); ++X)
    for (Integer Y = 0; Y < Box.Bitmap.Height(); ++Y)
      if (Box.At(X, Y) == Color) {
        Columns.push_back(X);
        break;
      }
  return Columns;
}

std::vector<Integer> RowsOf(TPaintBox& Box, TColor Color) {
  std::vector<Integer> Rows;
  for (Integer Y = 0; Y < Box.Bitmap.Height(); ++Y)
    for (Integer X = 0; X < Box.Bitmap.Width(); ++X)
      if (Box.At(X, Y) == Color) {
        Rows.push_back(Y);
        break;
      }
  return Rows;
}

void UseCrispFont(TgwCanvas& Canvas, TColor Color) {
  Canvas.CurrentFont()->SetQuality(fqNonAntialiased);
  Canvas.CurrentFont()->SetHeight(-12);
  Canvas.CurrentFont()->SetColor(Color);
}

TEST_F(TCanvasTest, DisabledTextIsEmbossedOnePixelLeftOfEnabledText) {
  const TgwTextFlags Flags = tfRight | tfSingleLine | tfVCentre;
  TPaintBox Enabled(100, 20);
  UseCrispFont(Enabled.Canvas, clBlack);
  Enabled.Canvas.PaintText("Wg", {0, 0, 100, 20}, Flags, true);
  TPaintBox Disabled(100, 20);
  UseCrispFont(Disabled.Canvas, clBlack);
  Disabled.Canvas.PaintText("Wg", {0, 0, 100, 20}, Flags, false);

  const auto Text = ColumnsOf(Enabled, clBlack);
  const auto Shadow = ColumnsOf(Disabled, TColor(RGB(128, 128, 128)));
  ASSERT_FALSE(Text.empty());
  ASSERT_FALSE(Shadow.empty());
  EXPECT_EQ(Shadow.front(), Text.front() - 1);
  EXPECT_EQ(Shadow.back(), Text.back() - 1);
  // The highlight copy sits one pixel right and down of the shadow; it is
  // white on white, so draw the disabled text on black to see it.
  TPaintBox OnBlack(100, 20, clBlack);
  UseCrispFont(OnBlack.Canvas, clRed);
  OnBlack.Canvas.PaintText("Wg", {0, 0, 100, 20}, Flags, false);
  const auto Highlight = ColumnsOf(OnBlack, clWhite);
  ASSERT_FALSE(Highlight.empty());
  EXPECT_EQ(Highlight.back(), Shadow.back() + 1);
  EXPECT_EQ(RowsOf(OnBlack, clWhite).back(),
            RowsOf(Disabled, TColor(RGB(128, 128, 128))).back() + 1);
  // The brush style and the font colour come back.
  EXPECT_EQ(OnBlack.Canvas.CurrentFont()->Color(), clRed);
  EXPECT_EQ(OnBlack.Canvas.CurrentBrush()->Style(), bsSolid);
}

TEST_F(TCanvasTest, TextPathsPlaceTextByTheirAlignment) {
  struct TCase {
    TgwTextFlags Flags;
    bool AtRight, AtBottom;
  } Cases[] = {
      {tfSingleLine, false, false},
      {tfSingleLine | tfRight | tfBottom, true, true},
      {tfSingleLine | tfRight | tfBottom | tfEndEllipsis, true, true},
      {tfWordBreak | tfRight | tfBottom, true, true},
  };
  for (const TCase& C : Cases) {
    TPaintBox Box(80, 40);
    UseCrispFont(Box.Canvas, clBlack);
    const TSize Extent = Box.Canvas.MeasureText("Wg");
    Box.Canvas.PaintText("Wg", {0, 0, 80, 40}, C.Flags);
    const auto Columns = ColumnsOf(Box, clBlack);
    const auto Rows = RowsOf(Box, clBlack);
    ASSERT_FALSE(Columns.empty()) << C.Flags;
    EXPECT_EQ(Columns.front() >= 80 - Extent.cx, C.AtRight) << C.Flags;
    EXPECT_EQ(Rows.front() >= 40 - Extent.cy, C.AtBottom) << C.Flags;
  }
}

TEST_F(TCanvasTest, LongSingleLineTextIsClippedToItsRectangle) {
  TPaintBox Box(60, 20);
  UseCrispFont(Box.Canvas, clBlack);
  Box.Canvas.PaintText("WWWWWWWWWWWW", {10, 5, 30, 15}, tfSingleLine);
  const auto Columns = ColumnsOf(Box, clBlack);
  ASSERT_FALSE(Columns.empty());
  EXPECT_GE(Columns.front(), 10);
  EXPECT_LT(Columns.back(), 30);
}

TEST_F(TCanvasTest, FitTextRectMeasuresWithAZeroWidthRectangle) {
  TPaintBox Box(10, 10);
  const TSize Extent = Box.Canvas.MeasureText("Hello");
  TRect R{5, 5, 5, 5};
  Box.Canvas.FitTextRect("Hello", R, tfSingleLine);
  EXPECT_EQ(R.Right - R.Left, Extent.cx);
  EXPECT_EQ(R.Bottom - R.Top, Extent.cy);
  // Right and vertical centring move it inside the rectangle's size.
  R = {0, 0, 200, 41};
  Box.Canvas.FitTextRect("Hello", R, tfSingleLine | tfRight | tfVCentre);
  EXPECT_EQ(R.Right, 200);
  EXPECT_EQ(R.Top, (41 - Extent.cy) / 2);
}

TEST_F(TCanvasTest, PlaceTextVerticallyMovesTheTop) {
  TPaintBox Box(10, 10);
  const Integer H = Box.Canvas.MeasureTextHeight("Ab");
  TRect R{0, 0, 200, 100};
  Box.Canvas.PlaceTextVertically(R, "Ab", 1, true, false, false, false);
  EXPECT_EQ(R.Top, 100 - H - 1);
  R = {0, 0, 200, 100};
  Box.Canvas.PlaceTextVertically(R, "Ab", 2, true, false, true, false);
  EXPECT_EQ(R.Top, (100 - H) / 2);
  R = {0, 0, 200, 100};
  Box.Canvas.PlaceTextVertically(R, "Ab", 0, true, false, true, false);
  EXPECT_EQ(R.Top, 0);
}

TEST_F(TCanvasTest, TiltFontSetsTheEscapement) {
  TPaintBox Box(2, 2);
  Box.Canvas.TiltFont(90);
  EXPECT_EQ(Box.Canvas.CurrentFont()->Orientation(), 900);
  LOGFONT Record;
  gwReadFontRecord(Box.Canvas.CurrentFont()->Handle(), Record);
  EXPECT_EQ(Record.lfEscapement, 900);
}

TEST_F(TCanvasTest, InvertAreaInvertsOnlyTheRectangle) {
  TPaintBox Box(3, 1);
  Box.Canvas.InvertArea({1, 0, 2, 1});
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clWhite, '.'}}), (std::vector<std::string>{".#."}));
}

TEST_F(TCanvasTest, FocusFramesNestOnePixelApart) {
  TPaintBox Box(5, 5);
  Box.Canvas.PaintFocusFrames({0, 0, 5, 5}, 2);
  // Dotted frames: the corners of both frames are touched.
  EXPECT_NE(Box.At(0, 0), clWhite);
  EXPECT_NE(Box.At(1, 1), clWhite);
  EXPECT_EQ(Box.At(2, 2), clWhite);
}

TEST_F(TCanvasTest, GlyphTransparentColourShowsTheBackColour) {
  TBitmap Glyph(2, 1);
  Glyph.Canvas()->SetPixels(0, 0, clFuchsia);
  Glyph.Canvas()->SetPixels(1, 0, clBlack);
  Glyph.SetTransparentColor(clFuchsia);
  Glyph.SetTransparentMode(tmFixed);
  TPaintBox Box(3, 1);
  Box.Canvas.PaintGlyph(1, 0, &Glyph, true, clNone);
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clWhite, '.'}}), (std::vector<std::string>{"..#"}));
  Box.Canvas.PaintGlyph(0, 0, &Glyph, true, clBlue);
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clWhite, '.'}, {clBlue, 'b'}}),
            (std::vector<std::string>{"b##"}));
}

TEST_F(TCanvasTest, ImageListItemOutsideTheListDrawsNothing) {
  TCustomImageList Images(2, 2);
  TBitmap Image(2, 2);
  Image.Canvas()->Brush()->SetColor(clBlack);
  Image.Canvas()->FillRect({0, 0, 2, 2});
  Images.Add(&Image, nullptr);
  TPaintBox Box(2, 2);
  Box.Canvas.PaintImageListItem(&Images, 0, 0, 1);
  Box.Canvas.PaintImageListItem(&Images, 0, 0, -1);
  EXPECT_EQ(Box.At(0, 0), clWhite);
  Box.Canvas.PaintImageListItem(&Images, 0, 0, 0);
  EXPECT_EQ(Box.At(1, 1), clBlack);
  EXPECT_EQ(Box.Canvas.SavedDCCount(), 0u);
}

TEST_F(TCanvasTest, ScreenCanvasMeasuresWithTheFontsHelpers) {
  TFont Font;
  Font.SetHeight(-15);
  EXPECT_EQ(gwFontTextWidth(&Font, "Measure"), [&] {
    gwScreenCanvas()->AssignFont(&Font);
    return gwScreenCanvas()->MeasureTextWidth("Measure");
  }());
  EXPECT_EQ(gwFontTextHeight(&Font), gwScreenCanvas()->FontLineHeight(&Font));
  EXPECT_GT(gwFontTextHeight(&Font, "Qq", 20), gwFontTextHeight(&Font, "Qq", 8));
  EXPECT_EQ(gwScreenDeviceCaps(0), 96);
  EXPECT_EQ(gwScreenDeviceCaps(1), 96);
}

TEST_F(TCanvasTest, FitTextToRowsFindsTheNarrowestWidth) {
  TPaintBox Box(10, 10);
  HDC DC = Box.Canvas.DeviceHandle();
  Box.Canvas.MeasureText("x"); // selects the font
  EXPECT_EQ(gwFitTextToRows(DC, "Short", 2, false).Right, gwTextSize(DC, "Short").cx);
  const String Sentence = "the quick brown fox jumps over the lazy dog";
  const TRect Two = gwFitTextToRows(DC, Sentence, 2, false);
  const Integer Line = gwTextSize(DC, "Wg").cy;
  EXPECT_LE(Two.Bottom, 2 * Line);
  EXPECT_LT(Two.Right, gwTextSize(DC, Sentence).cx);
  // One pixel narrower needs a third line.
  TRect Narrower{0, 0, Two.Right - 1, 0};
  DrawText(DC, Sentence.data(), Integer(Sentence.size()), &Narrower,
           DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK);
  EXPECT_GT(Narrower.Bottom, 2 * Line);
  EXPECT_EQ(gwFitTextToRows(DC, Sentence, 2, true).Bottom, 2 * Line);
  EXPECT_EQ(gwFitTextToRows(DC, Sentence, 0, true), (TRect{0, 0, 0, 0}));
}

TEST_F(TCanvasTest, TextHelpersNeverReadPastTheText) {
  TPaintBox Box(10, 10);
  HDC DC = Box.Canvas.DeviceHandle();
  Box.Canvas.MeasureText("x");
  TSize Whole, TooLong;
  gwTextExtentOnDC(DC, "abc", Whole);
  gwTextExtentOnDC(DC, "abc", TooLong, 1000);
  EXPECT_EQ(Whole.cx, TooLong.cx);
}

TEST(gwRegion, Algebra) {
  std::unique_ptr<TgwRegion> A(TgwRegion::CreateFromBounds(0, 0, 10, 10));
  std::unique_ptr<TgwRegion> B(TgwRegion::CreateEmpty());
  std::unique_ptr<TgwRegion> C(TgwRegion::CreateFromBounds(5, 5, 5, 9));
  EXPECT_TRUE(B->SameAs(C.get()));
  EXPECT_FALSE(B->SameAs(nullptr));
  EXPECT_FALSE(A->SameAs(B.get()));

  B->CombineWith(TgwRegion::CreateFromBounds(0, 0, 10, 10), roSet, true);
  EXPECT_TRUE(B->SameAs(A.get()));
  B->CombineWith(A.get(), roSubtract, false);
  EXPECT_TRUE(B->IsEmpty());

  A->CombineWith(TgwRegion::CreateFromBounds(20, 0, 30, 10), roAdd);
  EXPECT_TRUE(A->ContainsXY(25, 5));
  EXPECT_FALSE(A->ContainsXY(15, 5));
  A->CombineWith(TgwRegion::CreateFromBounds(5, 0, 25, 10), roIntersect);
  EXPECT_TRUE(A->ContainsPoint({5, 0}));
  EXPECT_FALSE(A->ContainsPoint({4, 0}));
  EXPECT_FALSE(A->ContainsPoint({15, 0}));
  A->Shift(100, 0);
  EXPECT_TRUE(A->ContainsXY(105, 0));
  std::unique_ptr<TgwRegion> Expected(TgwRegion::CreateFromBounds(105, 0, 110, 10));
  Expected->CombineWith(TgwRegion::CreateFromBounds(120, 0, 125, 10), roAdd);
  EXPECT_TRUE(A->SameAsHandle(Expected->Handle()));
}

} // namespace

namespace {

TEST_F(TCanvasTest, ObjectsChangedInsideAStateAreSelectedAfterThePop) {
  TPaintBox Box(200, 40);
  UseCrispFont(Box.Canvas, clBlack);
  Box.Canvas.CurrentFont()->SetHeight(-30);
  const Integer Big = Box.Canvas.MeasureTextHeight("Qq");
  Box.Canvas.PushState();
  Box.Canvas.CurrentFont()->SetHeight(-8);
  EXPECT_LT(Box.Canvas.MeasureTextHeight("Qq"), Big);
  Box.Canvas.PopState();
  EXPECT_EQ(Box.Canvas.MeasureTextHeight("Qq"), Big);
  TEXTMETRIC Metrics;
  GetTextMetrics(Box.Canvas.DeviceHandle(), &Metrics);
  EXPECT_EQ(Metrics.tmHeight, Big);
  // The same through the DC stack alone.
  Box.Canvas.PushDC();
  Box.Canvas.CurrentFont()->SetHeight(-8);
  Box.Canvas.MeasureText("x");
  Box.Canvas.PopDC();
  const Integer Small = Box.Canvas.MeasureTextHeight("Qq");
  GetTextMetrics(Box.Canvas.DeviceHandle(), &Metrics);
  EXPECT_EQ(Metrics.tmHeight, Small);
}

} // namespace
