#include "tests/support/core/gwControlsTestSupport.h"

#include "core/gwCanvas.h"
#include "core/gwDragImage.h"
#include "platform/graphics/Bitmaps.h"

namespace {

TEST(gwDragArrowGeometry, BoxesBySideAndClamp) {
  const TRect Over{100, 40, 180, 60};
  struct TCase {
    TRect Clip;
    Integer Side;
    TRect Box;
  };
  const TCase Cases[] = {
      {{}, 0, {91, 35, 100, 46}},
      {{}, 1, {95, 31, 106, 40}},
      {{}, 2, {180, 35, 189, 46}},
      {{}, 3, {95, 60, 106, 69}},
      {{120, 0, 150, 50}, 2, {149, 35, 158, 46}},
      {{120, 0, 150, 50}, 3, {115, 49, 126, 58}},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(gwDragArrowBounds(Over, C.Clip, C.Side), C.Box) << C.Side;
  const auto Down = gwArrowPolygon({95, 31, 106, 40}, 1, 0);
  EXPECT_EQ(Down[4], TPoint(100, 39));
  EXPECT_EQ(gwArrowPolygon({95, 31, 106, 40}, 1, 1)[4], TPoint(100, 40));
  EXPECT_EQ(gwArrowPolygon({91, 35, 100, 46}, 0, 0)[6], TPoint(99, 40));
  EXPECT_EQ(gwArrowPolygon({180, 35, 189, 46}, 2, 0)[6], TPoint(180, 40));
  EXPECT_EQ(gwArrowPolygon({95, 60, 106, 69}, 3, 0)[4], TPoint(100, 60));
}

class gwDragImageTest : public gwControlsTestBase {};

TEST_F(gwDragImageTest, FollowsItsHotSpotAndIsInvisibleToTheMouse) {
  TgwDragImage Image;
  Image.FitToImageRect({10, 20, 50, 40}, {15, 30});
  EXPECT_EQ(Image.Width(), 40);
  EXPECT_EQ(Image.Image()->Width(), 40);
  EXPECT_EQ(Image.PositionOffset(), TPoint(5, 10));
  Image.ImageCanvas()->FillArea({0, 0, 40, 20}, clBlue);
  Image.MoveToPoint({300, 200});
  EXPECT_EQ(Image.BoundsRect(), TRect(295, 190, 335, 210));
  EXPECT_FALSE(Image.IsShownOnScreen());
  Image.ToggleShown(true);
  EXPECT_TRUE(Image.IsShownOnScreen());
  EXPECT_TRUE(Image.UsesLayeredAlpha());
  EXPECT_EQ(SendMessage(Image.Handle(), WM_NCHITTEST, 0, MAKELPARAM(300, 200)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(Image.Handle(), WM_ERASEBKGND, 0, 0), 1);
  Image.ToggleShown(false);
  EXPECT_FALSE(Image.IsShownOnScreen());
}

TEST_F(gwDragImageTest, ArrowWithoutColourKeyIsCutToItsOutline) {
  TForm* Form = NewForm();
  Form->Show();
  Headless::ProcessMessages();
  std::unique_ptr<TgwDragAndDropArrow> Arrow(TgwDragAndDropArrow::CreateWithTransparency(false));
  Arrow->PositionArrow(Form, {100, 40, 180, 60}, {}, 1);
  const TPoint Box = Form->ClientToScreen({95, 31});
  EXPECT_EQ(Arrow->BoundsRect(), TRect(Box.X, Box.Y, Box.X + 11, Box.Y + 9));
  Arrow->ShowNoActivate();
  Headless::ProcessMessages();
  const TPoint Tip = Form->ClientToScreen({100, 39});
  EXPECT_EQ(Headless::ScreenPixel(Tip.X, Tip.Y - 3), ColorToRGB(clLime));
  // The corner lies outside the outline: the form shows through.
  EXPECT_NE(Headless::ScreenPixel(Box.X, Box.Y + 8), ColorToRGB(clFuchsia));
  EXPECT_FALSE(Arrow->AlphaBlend());
  std::unique_ptr<TgwDragAndDropArrow> Keyed(TgwDragAndDropArrow::CreateWithTransparency(true));
  EXPECT_TRUE(Keyed->TransparentColor());
  EXPECT_EQ(Keyed->TransparentColorValue(), clFuchsia);
}

} // namespace
