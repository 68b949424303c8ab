#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"

TEST(Colors, EncodingAndConversion) {
  EXPECT_EQ(clBtnFace, TColor(0x8000000F));
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
  EXPECT_EQ(ColorToRGB(clHighlight), RGB(0, 0, 128));
  EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  EXPECT_EQ(ColorToRGB(clNone), 0x1FFFFFFFu) << "non-system values pass through";
  EXPECT_EQ(ColorToRGB(clDefault), 0x20000000u);
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(SystemColorCount), 0u);
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(Colors, SystemColourChangesAreAnnouncedAndFollowedByTheirBrushes) {
  Integer Calls = 0;
  auto Previous = SetSysColorChangeHook([&] { ++Calls; });
  TTestCanvas Canvas(1, 1);
  const RECT R{0, 0, 1, 1};
  const Integer Index[] = {COLOR_BTNFACE};
  const COLORREF Value[] = {RGB(10, 20, 30)};
  ASSERT_TRUE(SetSysColors(1, Index, Value));
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(10, 20, 30));
  FillRect(Canvas.DC(), &R, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(Canvas.At(0, 0), RGB(10, 20, 30));
  const Integer Bad[] = {COLOR_WINDOW, 99};
  const COLORREF Values[] = {0, 0};
  EXPECT_FALSE(SetSysColors(2, Bad, Values));
  EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255)) << "nothing changes on failure";
  EXPECT_EQ(Calls, 1);
  ResetSysColors();
  EXPECT_EQ(Calls, 2);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
  SetSysColorChangeHook(Previous);
}
