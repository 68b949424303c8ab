// The vertical grid's record lists, the checkerboard line brush and the
// rectangle scaler (against vectors written by an independent program).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/rtl/SourceTree.h"
#include "verticalgrid/gwVGridUtils.h"

namespace {

TEST(gwVGridRecordListTest, IndexOutsideTheListRaisesWithClassAndIndex) {
  TgwRectList List;
  for (Integer I = 0; I < 5; ++I)
    List.Add(Rect(I, 0, I + 1, 1));
  for (const Integer Index : {5, -1, 1000}) {
    SCOPED_TRACE(Index);
    try {
      List.Items(Index);
      FAIL() << "no exception";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), "Error TgwRectList: Invalid index " + IntToStr(Index));
    }
    EXPECT_THROW(List.Rects(Index), Exception);
  }
  EXPECT_EQ(List.Count(), 5);
  EXPECT_EQ(List.Items(4), Rect(4, 0, 5, 1));

  TLineInfoList Lines;
  try {
    Lines.Rects(0);
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Error TLineInfoList: Invalid index 0");
  }
}

TEST(gwVGridRecordListTest, GrowsInStepsAndKeepsItsMemoryWhenCleared) {
  TgwRectList List;
  EXPECT_EQ(List.Capacity(), 0);
  for (Integer I = 0; I < 1025; ++I)
    List.Add(Rect(I, I, I + 2, I + 3));
  EXPECT_EQ(List.Count(), 1025);
  EXPECT_EQ(List.Capacity(), 2048);
  // Records survive the move into the grown block.
  EXPECT_EQ(List.Items(0), Rect(0, 0, 2, 3));
  EXPECT_EQ(List.Items(1023), Rect(1023, 1023, 1025, 1026));
  EXPECT_EQ(List.Items(1024), Rect(1024, 1024, 1026, 1027));
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.Capacity(), 2048);
  EXPECT_EQ(List.Add(Rect(7, 7, 8, 8)), 0);
}

TEST(gwVGridRecordListTest, CopyTakesTheOtherListsRecordsAndRoom) {
  TLineInfoList Source;
  TBrush Brush;
  for (Integer I = 0; I < 1500; ++I)
    Source.Add(I, 1, 1, 2, I % 2 ? clRed : clBlue);
  Source.Add(Rect(1, 2, 3, 4), &Brush);
  TLineInfoList Target;
  Target.Add(Rect(9, 9, 9, 9), clGreen);
  Target.CopyFrom(Source);
  EXPECT_EQ(Target.Count(), 1501);
  EXPECT_EQ(Target.Capacity(), 2048);
  EXPECT_EQ(Target.Items(0).Rect, Rect(0, 1, 1, 3));
  EXPECT_EQ(Target.Items(1).Color, clRed);
  EXPECT_FALSE(Target.Items(1).IsBrush);
  EXPECT_TRUE(Target.Items(1500).IsBrush);
  EXPECT_EQ(Target.Items(1500).Brush, &Brush);
  // Copying a shorter list leaves nothing of the longer one behind.
  TLineInfoList Short;
  Short.Add(Rect(0, 0, 1, 1), clWhite);
  Target.CopyFrom(Short);
  EXPECT_EQ(Target.Count(), 1);
  EXPECT_EQ(Target.Capacity(), 2048);
}

TEST(gwVGridRecordListTest, LockedLineListAddsNothing) {
  TLineInfoList Lines;
  EXPECT_EQ(Lines.Add(Rect(0, 0, 5, 1), clRed), 0);
  Lines.SetLocked(true);
  TBrush Brush;
  EXPECT_EQ(Lines.Add(Rect(0, 1, 5, 2), clRed), -1);
  EXPECT_EQ(Lines.Add(0, 2, 5, 1, &Brush), -1);
  EXPECT_EQ(Lines.Count(), 1);
  Lines.SetLocked(false);
  EXPECT_EQ(Lines.Add(0, 2, 5, 1, &Brush), 1);
  EXPECT_EQ(Lines.Rects(1), Rect(0, 2, 5, 3));
  Lines.SetRects(1, Rect(1, 1, 2, 2));
  EXPECT_EQ(Lines.Items(1).Rect, Rect(1, 1, 2, 2));
  EXPECT_EQ(Lines.Items(1).Brush, &Brush);
}

TEST(gwVGridRecordListTest, ViewRectsClearBothLists) {
  TViewRects Rects;
  Rects.BandRects().Add(Rect(0, 0, 10, 10));
  Rects.BlankRects().Add(Rect(0, 10, 10, 20));
  Rects.Clear();
  EXPECT_EQ(Rects.BandRects().Count(), 0);
  EXPECT_EQ(Rects.BlankRects().Count(), 0);
}

TEST(gwVGridPatternBrushTest, FillsACheckerboardOfItsTwoColours) {
  TgwPatternBrush Brush(clRed, clBlue);
  TBitmap* Pattern = Brush.PatternBitmap();
  ASSERT_EQ(Pattern->Width(), 8);
  ASSERT_EQ(Pattern->Height(), 8);
  // Column 0's word is 0xAA: bit 0 clear, bit 1 set; column 1's is 0x55.
  EXPECT_EQ(Pattern->Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(Pattern->Canvas()->Pixels(0, 1), clRed);
  EXPECT_EQ(Pattern->Canvas()->Pixels(1, 0), clRed);
  EXPECT_EQ(Pattern->Canvas()->Pixels(1, 1), clBlue);

  TBitmap Target(12, 3);
  Target.Canvas()->SetBrush(&Brush);
  Target.Canvas()->FillRect(Rect(0, 0, 12, 3));
  for (Integer Y = 0; Y < 3; ++Y)
    for (Integer X = 0; X < 12; ++X) {
      SCOPED_TRACE(IntToStr(X) + "," + IntToStr(Y));
      EXPECT_EQ(Target.Canvas()->Pixels(X, Y), (X + Y) % 2 ? clRed : clBlue);
    }
}

// --- Scaler ----------------------------------------------------------------------------

std::vector<std::pair<Integer, Integer>> ScaledSpans(const TRectScaler& Scaler, const TRect& R) {
  std::vector<std::pair<Integer, Integer>> Result;
  for (Integer I = 0; I < Scaler.ScaledRects().Count(); ++I) {
    const TRect Item = Scaler.ScaledRects().Items(I);
    EXPECT_EQ(Item.Top, R.Top);
    EXPECT_EQ(Item.Bottom, R.Bottom);
    Result.emplace_back(Item.Left, Item.Right);
  }
  return Result;
}

using TScalerSpans = std::vector<std::pair<Integer, Integer>>;

TEST(gwRectScalerTest, FixedAndProportionalSplitsOfTwoParts) {
  TRectScaler Scaler;
  Scaler.Add(50, 0, 5);
  Scaler.Add(50, 0, 0);
  Scaler.CalcFixed(Rect(0, 0, 120, 20));
  EXPECT_EQ(ScaledSpans(Scaler, Rect(0, 0, 120, 20)), (TScalerSpans{{0, 50}, {55, 120}}));

  Scaler.Clear();
  Scaler.Add(50, 0, 5);
  Scaler.Add(150, 0, 0);
  Scaler.CalcProportional(Rect(0, 4, 205, 24));
  EXPECT_EQ(ScaledSpans(Scaler, Rect(0, 4, 205, 24)), (TScalerSpans{{0, 50}, {55, 205}}));
}

TEST(gwRectScalerTest, ProportionalWidthsRoundHalvesToEven) {
  // Two equal parts of 3, 5, 7 and 9 pixels: 1.5, 2.5, 3.5, 4.5.
  const std::pair<Integer, Integer> Cases[] = {{3, 2}, {5, 2}, {7, 4}, {9, 4}};
  for (const auto& [Width, First] : Cases) {
    SCOPED_TRACE(Width);
    TRectScaler Scaler;
    Scaler.Add(1, 0, 0);
    Scaler.Add(1, 0, 0);
    Scaler.CalcProportional(Rect(0, 0, Width, 10));
    EXPECT_EQ(ScaledSpans(Scaler, Rect(0, 0, Width, 10)),
              (TScalerSpans{{0, First}, {First, Width}}));
  }
}

TEST(gwRectScalerTest, NothingToShareGivesNoRectangles) {
  TRectScaler Scaler;
  Scaler.Add(0, 10, 0);
  Scaler.Add(0, 10, 0);
  Scaler.CalcProportional(Rect(0, 0, 100, 10));
  EXPECT_EQ(Scaler.ScaledRects().Count(), 0);
  Scaler.CalcFixed(Rect(0, 0, 100, 10));
  EXPECT_EQ(ScaledSpans(Scaler, Rect(0, 0, 100, 10)), (TScalerSpans{{0, 10}, {10, 100}}));
}

// Each vector line: kind, rectangle, items (width, minimum, interval), "=",
// then the rectangles' lefts and rights.
TEST(gwRectScalerTest, SplitsAsTheIndependentVectors) {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/rect_scaler.txt"));
  ASSERT_TRUE(File.is_open());
  std::string Line;
  Integer Checked = 0;
  while (std::getline(File, Line)) {
    SCOPED_TRACE(Line);
    std::istringstream Words(Line);
    std::string Kind, Equals;
    TRect R;
    Integer ItemCount = 0;
    Words >> Kind >> R.Left >> R.Top >> R.Right >> R.Bottom >> ItemCount;
    TRectScaler Scaler;
    for (Integer I = 0; I < ItemCount; ++I) {
      Integer Width = 0, MinWidth = 0, Interval = 0;
      Words >> Width >> MinWidth >> Interval;
      Scaler.Add(Width, MinWidth, Interval);
    }
    Integer RectCount = 0;
    Words >> Equals >> RectCount;
    ASSERT_EQ(Equals, "=");
    TScalerSpans Expected(std::size_t(RectCount), {0, 0});
    for (auto& [Left, Right] : Expected)
      Words >> Left >> Right;
    ASSERT_TRUE(Kind == "fixed" || Kind == "prop");
    if (Kind == "fixed")
      Scaler.CalcFixed(R);
    else
      Scaler.CalcProportional(R);
    EXPECT_EQ(ScaledSpans(Scaler, R), Expected);
    ++Checked;
  }
  EXPECT_EQ(Checked, 836);
}

} // namespace
