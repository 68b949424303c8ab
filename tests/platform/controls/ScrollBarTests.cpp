// The scroll bar control: arrows, track and thumb by mouse, keys, the
// reflected scroll messages with OnScroll and OnChange, range checks and
// the classic look.

#include <vector>

#include "platform/controls/ScrollBarControl.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class ScrollBarTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  TScrollBar* Bar = nullptr;
  std::vector<TScrollCode> Codes;
  Integer Changes = 0;
  void SetUp() override {
    Form = NewForm();
    Bar = NewChild<TScrollBar>(Form, {10, 10, 210, 27});
    Bar->SetLargeChange(10);
    Bar->SetOnScroll(TScrollEvent(this, &ScrollBarTest::Scrolled));
    Bar->SetOnChange(TNotifyEvent(this, &ScrollBarTest::Changed));
    Form->Show();
    Process();
  }
  void Scrolled(TObject*, TScrollCode Code, Integer&) { Codes.push_back(Code); }
  void Changed(TObject*) { ++Changes; }
};

TEST_F(ScrollBarTest, ArrowsTrackAndThumbByMouse) {
  Click(Bar, 5, 8); // left arrow at the minimum: stays
  EXPECT_EQ(Bar->Position(), 0);
  Click(Bar, 195, 8);
  EXPECT_EQ(Bar->Position(), 1);
  Click(Bar, 150, 8); // the track after the thumb: a page
  EXPECT_EQ(Bar->Position(), 11);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Codes[0], scLineUp);
  EXPECT_EQ(Codes[2], scLineDown);
  // Dragging the thumb tracks, then sets the position on release.
  const TRect Thumb = Bar->ThumbRect();
  MoveTo(Bar, Thumb.Left + 2, 8);
  Headless::PressMouse();
  MoveTo(Bar, Thumb.Left + 82, 8);
  EXPECT_GT(Bar->Position(), 40);
  Headless::ReleaseMouse();
  EXPECT_EQ(Codes.back(), scEndScroll);
  EXPECT_NE(std::find(Codes.begin(), Codes.end(), scTrack), Codes.end());
  EXPECT_NE(std::find(Codes.begin(), Codes.end(), scPosition), Codes.end());
}

TEST_F(ScrollBarTest, KeysAndRangeChecks) {
  Bar->SetFocus();
  Headless::PressKey(VK_END);
  EXPECT_EQ(Bar->Position(), 100);
  Headless::PressKey(VK_RIGHT);
  EXPECT_EQ(Bar->Position(), 100);
  Headless::PressKey(VK_PRIOR);
  EXPECT_EQ(Bar->Position(), 90);
  Headless::PressKey(VK_HOME);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_THROW(Bar->SetParams(5, 10, 0), EInvalidOperation);
  EXPECT_EQ(Bar->Max(), 100);
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 100);
}

TEST_F(ScrollBarTest, ClassicLookArrowButtonsAndThumb) {
  // Raised arrow buttons at both ends, the thumb a raised button too.
  EXPECT_EQ(Pixel(Bar, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(Bar, 199 - 1, 16 - 1), ColorToRGB(clBtnShadow));
  const TRect Thumb = Bar->ThumbRect();
  EXPECT_EQ(Pixel(Bar, Thumb.Left, 0), ColorToRGB(clBtnHighlight));
  // The track: a checker of face and highlight.
  const Integer X = (Thumb.Right + 183) / 2;
  const COLORREF Face = ColorToRGB(clBtnFace), Light = ColorToRGB(clBtnHighlight);
  const COLORREF Here = Pixel(Bar, X, 8);
  EXPECT_TRUE(Here == Face || Here == Light);
  EXPECT_EQ(Pixel(Bar, X + 1, 8), Here == Face ? Light : Face);
  EXPECT_EQ(Pixel(Bar, X, 9), Here == Face ? Light : Face);
  EXPECT_EQ(Pixel(Bar, X + 1, 9), Here);
}

} // namespace
