// The tab painters' colour routines against Python colorsys vectors
// (tests/oracles/hsb_colors.py), compared after the rounding of the routines.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pagecontrol/gwPCColors.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

struct TVectors {
  Integer Rgb = 0, Hsb = 0, Light = 0;
};

TEST(gwPCColors, AgreeWithColorsys) {
  std::ifstream In(SourceTreePath("tests/oracles/vectors/hsb_colors.txt"));
  ASSERT_TRUE(In.good());
  TVectors Seen;
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream S(Line);
    std::string Kind;
    S >> Kind;
    if (Kind == "rgb") {
      Integer R, G, B;
      double H, Sat, V;
      S >> R >> G >> B >> H >> Sat >> V;
      const TgwHSB Value = RGBToHSB(TColor(RGB(BYTE(R), BYTE(G), BYTE(B))));
      EXPECT_NEAR(Value.Hue, H, 1e-9) << Line;
      EXPECT_NEAR(Value.Saturation, Sat, 1e-9) << Line;
      EXPECT_NEAR(Value.Brightness, V, 1e-9) << Line;
      // And back to the same colour.
      EXPECT_EQ(HSBToRGB(Value), TColor(RGB(BYTE(R), BYTE(G), BYTE(B)))) << Line;
      ++Seen.Rgb;
    } else if (Kind == "hsb") {
      double H, Sat, V;
      Integer R, G, B;
      S >> H >> Sat >> V >> R >> G >> B;
      EXPECT_EQ(HSBToRGB(TgwHSB{H, Sat, V}), TColor(RGB(BYTE(R), BYTE(G), BYTE(B)))) << Line;
      ++Seen.Hsb;
    } else if (Kind == "light") {
      Integer R, G, B, Percent, R2, G2, B2;
      S >> R >> G >> B >> Percent >> R2 >> G2 >> B2;
      EXPECT_EQ(LightenByPercent(TColor(RGB(BYTE(R), BYTE(G), BYTE(B))), Percent),
                TColor(RGB(BYTE(R2), BYTE(G2), BYTE(B2))))
          << Line;
      ++Seen.Light;
    }
  }
  EXPECT_GT(Seen.Rgb, 400);
  EXPECT_GT(Seen.Hsb, 300);
  EXPECT_GT(Seen.Light, 1400);
}

// A mid-grey face lightened by 85 % is clamped to brightness 100, hue kept.
TEST(gwPCColors, LighteningClampsTheBrightnessAndKeepsTheHue) {
  ResetSysColors();
  const TgwHSB Face = RGBToHSB(clBtnFace);
  const TgwHSB Lit = RGBToHSB(LightenByPercent(clBtnFace, 85));
  EXPECT_LT(Face.Brightness, 100);
  EXPECT_DOUBLE_EQ(Lit.Brightness, 100);
  EXPECT_NEAR(Lit.Hue, Face.Hue, 1.0);
  EXPECT_EQ(LightenByPercent(clBlack, 85), clBlack);
  // System colours go through the current table.
  EXPECT_EQ(LightenByPercent(clBtnFace, 0), TColor(ColorToRGB(clBtnFace)));
}

TEST(gwPCColors, LightBrushRaisesEachChannelOfTheFace) {
  struct TCase {
    COLORREF Face, Light;
  };
  const TCase Cases[] = {{RGB(212, 208, 200), RGB(232, 228, 220)},
                         {RGB(236, 235, 0), RGB(255, 255, 20)},
                         {RGB(255, 215, 216), RGB(255, 235, 236)}};
  for (const TCase& Case : Cases) {
    const Integer Element = COLOR_BTNFACE;
    SetSysColors(1, &Element, &Case.Face);
    EXPECT_EQ(gwPCLightBrushColor(), TColor(Case.Light));
  }
  ResetSysColors();
}

} // namespace
