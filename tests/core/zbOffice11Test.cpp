#include <gtest/gtest.h>

#include <set>

#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/FakeVisualStyles.h"
#include "zbVisualStyleUnits.h"

namespace {

// The theme units and the colour unit over a fake (or none) at a version.
class Office11Units : public TVisualStyleUnits {
public:
  explicit Office11Units(TFakeVisualStyles* Fake, Integer Major = 6, Integer Minor = 1)
      : TVisualStyleUnits({zbUxThemeUnit(), zbThemeManagerUnit(), zbOffice11Unit()}, Fake, Major,
                          Minor) {}
};

// A 32-bit surface to paint on.
class Surface {
public:
  Surface(Integer Width, Integer Height)
      : DC(CreateCompatibleDC(nullptr)), Bitmap(CreateBitmap(Width, Height, 1, 32, nullptr)) {
    Previous = SelectObject(DC, Bitmap);
    zbFillRectWithColor(DC, Rect(0, 0, Width, Height), clFuchsia);
  }
  ~Surface() {
    SelectObject(DC, Previous);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
  TColor Pixel(Integer X, Integer Y) const { return TColor(GetPixel(DC, X, Y)); }

  HDC DC;

private:
  HBITMAP Bitmap;
  HGDIOBJ Previous = nullptr;
};

void SetSysColor(Integer Index, COLORREF Value) {
  SetSysColors(1, &Index, &Value);
}

TEST(Office11Scheme, FollowsTheThemeFileAndColourName) {
  struct Case {
    const char16_t* File;
    const char16_t* Color;
    Integer Major, Minor;
    TzbOffice11Scheme Scheme;
  };
  const Case Cases[] = {
      {u"C:\\Themes\\Luna\\Luna.msstyles", u"NormalColor", 5, 1, zbOffice11SchemeBlue},
      {u"C:\\Themes\\Luna\\LUNA.MSSTYLES", u"HomeStead", 5, 1, zbOffice11SchemeOlive},
      {u"luna.msstyles", u"homestead", 5, 1, zbOffice11SchemeOlive},
      {u"Luna.msstyles", u"Metallic", 5, 1, zbOffice11SchemeSilver},
      {u"Luna.msstyles", u"Custom", 5, 1, zbOffice11SchemeNone},
      {u"C:\\Themes\\Royale\\ROYALE.MSSTYLES", u"NormalColor", 5, 1, zbOffice11SchemeNone},
      {u"C:\\Themes\\Royale\\ROYALE.MSSTYLES", u"NormalColor", 6, 0, zbOffice11SchemeBlue},
      {u"aero.msstyles", u"Metallic", 6, 1, zbOffice11SchemeSilver},
  };
  for (const Case& C : Cases) {
    TFakeVisualStyles Fake;
    Fake.SetThemeNames(C.File, C.Color, u"NormalSize");
    Office11Units Units(&Fake, C.Major, C.Minor);
    zbAcquireOffice11Colors();
    SCOPED_TRACE(WideToString(C.File) + " " + WideToString(C.Color));
    EXPECT_EQ(zbCurrentOffice11Scheme(), C.Scheme);
    EXPECT_EQ(zbIsOffice11StandardScheme(), C.Scheme != zbOffice11SchemeNone);
    const Integer NavigationPercent[] = {75, 41, 125, 40}; // none, blue, olive, silver
    EXPECT_EQ(zbOffice11NavigationPercent(), NavigationPercent[C.Scheme]);
    zbReleaseOffice11Colors();
  }
}

TEST(Office11Scheme, IsNoneWithoutUsableThemesOrTheirNames) {
  {
    Office11Units Units(nullptr);
    zbRecomputeOffice11Colors();
    EXPECT_EQ(zbCurrentOffice11Scheme(), zbOffice11SchemeNone);
  }
  for (bool Active : {false, true}) {
    TFakeVisualStyles Fake;
    Fake.SetThemeNames(u"Luna.msstyles", u"NormalColor", u"NormalSize");
    Fake.SetThemeActive(Active);
    Fake.SetThemeNameFails(Active);
    Office11Units Units(&Fake);
    zbRecomputeOffice11Colors();
    EXPECT_EQ(zbCurrentOffice11Scheme(), zbOffice11SchemeNone);
  }
}

TEST(Office11Colors, WithoutASchemeMixTheSystemColours) {
  Office11Units Units(nullptr);
  SetSysColor(COLOR_BTNFACE, RGB(200, 100, 50));
  SetSysColor(COLOR_WINDOW, RGB(255, 255, 255));
  SetSysColor(COLOR_BTNSHADOW, RGB(100, 60, 20));
  zbRecomputeOffice11Colors();
  // 22 % of the face and 78 % of the window.
  EXPECT_EQ(zbOffice11Colors[2], TColor(RGB(243, 221, 210)));
  EXPECT_EQ(zbOffice11Colors[0], TColor(RGB(200, 100, 50)));
  EXPECT_EQ(zbOffice11Colors[61], zbOffice11Colors[0]);
  EXPECT_EQ(zbOffice11Colors[64], TColor(RGB(100, 60, 20)));
  // Entry 15 mixes entries 7 and 11 half and half; 55 copies it.
  EXPECT_EQ(zbOffice11Colors[15], TColor(RGB(150, 80, 35)));
  EXPECT_EQ(zbOffice11Colors[55], zbOffice11Colors[15]);
  EXPECT_EQ(zbOffice11Colors[42], zbOffice11Colors[40]);
  EXPECT_EQ(zbOffice11Colors[45], zbOffice11Colors[48]);
}

TEST(Office11Colors, LightMixesClampAndFallBackToTheHighlightOnBlackOrWhiteFaces) {
  Office11Units Units(nullptr);
  SetSysColor(COLOR_BTNFACE, RGB(100, 100, 100));
  SetSysColor(COLOR_HIGHLIGHT, RGB(0, 0, 200));
  SetSysColor(COLOR_WINDOW, RGB(250, 250, 250));
  zbRecomputeOffice11Colors();
  // Entry 47: 41 % face + 11 % highlight + 48 % window.
  EXPECT_EQ(zbOffice11Colors[47], TColor(RGB(161, 161, 183)));
  // Entry 40: -2 % face + 30 % highlight + 72 % window.
  EXPECT_EQ(zbOffice11Colors[40], TColor(RGB(178, 178, 238)));
  SetSysColor(COLOR_BTNFACE, RGB(255, 255, 255));
  zbRecomputeOffice11Colors();
  EXPECT_EQ(zbOffice11Colors[47], TColor(RGB(0, 0, 200)));
}

TEST(Office11Colors, APaletteDoesNotFollowTheSystemColours) {
  TFakeVisualStyles Fake;
  Fake.SetThemeNames(u"Luna.msstyles", u"NormalColor", u"NormalSize");
  Office11Units Units(&Fake);
  zbAcquireOffice11Colors();
  EXPECT_EQ(zbOffice11Colors[0], 0xF5BE9E);
  SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  zbRecomputeOffice11Colors();
  EXPECT_EQ(zbOffice11Colors[0], 0xF5BE9E);
  EXPECT_EQ(zbOffice11Colors[64], 0xE0A47B); // entry 11 of the palette
  EXPECT_EQ(zbOffice11Colors[57], 0x962D00); // entry 38 of the palette
  EXPECT_EQ(zbOffice11Colors[44], 0x8ED3FF);
  EXPECT_EQ(zbOffice11Colors[15], zbBlendColorsPercent(0x913500, 0xE0A47B, 50));
  zbReleaseOffice11Colors();
}

TEST(Office11Colors, OliveAndSilverPalettes) {
  struct Case {
    const char16_t* Color;
    TColor Entry0, Entry60, Entry61;
  };
  const Case Cases[] = {{u"HomeStead", 0xA7D9D9, 0x588060, 0xE4F1F2},
                        {u"Metallic", 0xE5D7D7, 0x947C7C, 0xF7F3F3}};
  for (const Case& C : Cases) {
    TFakeVisualStyles Fake;
    Fake.SetThemeNames(u"Luna.msstyles", C.Color, u"NormalSize");
    Office11Units Units(&Fake);
    zbRecomputeOffice11Colors();
    EXPECT_EQ(zbOffice11Colors[0], C.Entry0);
    EXPECT_EQ(zbOffice11Colors[60], C.Entry60);
    EXPECT_EQ(zbOffice11Colors[61], C.Entry61);
  }
}

TEST(Office11Colors, BrushesAndBitmapsLiveFromFirstAcquisitionToLastRelease) {
  Office11Units Units(nullptr);
  EXPECT_EQ(zbOffice11ExpandButtonBitmap(true), nullptr);
  zbAcquireOffice11Colors();
  zbAcquireOffice11Colors();
  const HBITMAP Minus = zbOffice11ExpandButtonBitmap(true);
  ASSERT_NE(Minus, nullptr);
  zbRecomputeOffice11Colors(); // remade while acquired
  EXPECT_EQ(GetObjectType(Minus), 0u);
  const HBITMAP Remade = zbOffice11ExpandButtonBitmap(true);
  EXPECT_NE(Remade, nullptr);
  zbReleaseOffice11Colors();
  EXPECT_EQ(zbOffice11ExpandButtonBitmap(true), Remade);
  zbReleaseOffice11Colors();
  EXPECT_EQ(zbOffice11ExpandButtonBitmap(true), nullptr);
  EXPECT_EQ(GetObjectType(Remade), 0u);
  zbReleaseOffice11Colors(); // unbalanced: ignored
  zbAcquireOffice11Colors();
  EXPECT_NE(zbOffice11ExpandButtonBitmap(false), nullptr);
  zbReleaseOffice11Colors();
}

TEST(Office11Colors, ExpandButtonsShowTheirSignAndCorners) {
  Office11Units Units(nullptr);
  zbAcquireOffice11Colors();
  for (bool Expanded : {true, false}) {
    const HDC DC = CreateCompatibleDC(nullptr);
    const HGDIOBJ Previous = SelectObject(DC, zbOffice11ExpandButtonBitmap(Expanded));
    EXPECT_EQ(TColor(GetPixel(DC, 0, 0)), zbOffice11ExpandButtonLightCorner);
    EXPECT_EQ(TColor(GetPixel(DC, 10, 10)), zbOffice11ExpandButtonDarkCorner);
    EXPECT_EQ(TColor(GetPixel(DC, 3, 5)), clBlack);
    EXPECT_EQ(TColor(GetPixel(DC, 5, 3)) == clBlack, !Expanded);
    SelectObject(DC, Previous);
    DeleteDC(DC);
  }
  zbReleaseOffice11Colors();
}

TEST(Office11Mixing, BlendAndScale) {
  EXPECT_EQ(zbBlendColorsPercent(clWhite, clBlack, 50), TColor(RGB(128, 128, 128)));
  EXPECT_EQ(zbBlendColorsPercent(TColor(RGB(200, 0, 10)), TColor(RGB(0, 100, 10)), 100),
            TColor(RGB(200, 0, 10)));
  EXPECT_EQ(zbBlendColorsPercent(TColor(RGB(200, 0, 10)), TColor(RGB(0, 100, 10)), 0),
            TColor(RGB(0, 100, 10)));
  struct Case {
    TColor Color;
    Integer Percent;
    TColor Expected;
  };
  const Case Cases[] = {{TColor(RGB(100, 50, 3)), 50, TColor(RGB(50, 25, 2))},
                        {TColor(RGB(100, 50, 5)), 50, TColor(RGB(50, 25, 2))}, // 2.5 to even
                        {TColor(RGB(200, 100, 10)), 150, TColor(RGB(255, 150, 15))},
                        {TColor(RGB(200, 100, 10)), 0, clBlack}};
  for (const Case& C : Cases)
    EXPECT_EQ(zbScaleColorPercent(C.Color, C.Percent), C.Expected) << C.Percent;
}

// --- Gradients ----------------------------------------------------------------------

// Runs of equal colour along row 0 (horizontal) or column 0.
std::vector<TColor> Runs(const Surface& S, Integer Length, bool Horizontal) {
  std::vector<TColor> Result;
  for (Integer I = 0; I < Length; ++I) {
    const TColor C = Horizontal ? S.Pixel(I, 0) : S.Pixel(0, I);
    if (Result.empty() || Result.back() != C) Result.push_back(C);
  }
  return Result;
}

TEST(Office11Gradient, SoftwareBandsWithoutTheGradientFill) {
  SetSystemLibraryLoader([](const String&) { return std::unique_ptr<TSystemLibrary>(); });
  Office11Units Units(nullptr);
  struct Case {
    Integer Length;
    bool Horizontal;
    size_t Bands;
  };
  const Case Cases[] = {{300, true, 256}, {300, false, 256}, {10, true, 10}, {1, true, 1}};
  for (const Case& C : Cases) {
    Surface S(C.Horizontal ? C.Length : 2, C.Horizontal ? 2 : C.Length);
    const TRect Box = C.Horizontal ? Rect(0, 0, C.Length, 2) : Rect(0, 0, 2, C.Length);
    zbPaintGradient(S.DC, Box, clBlack, clWhite, C.Horizontal);
    const auto Seen = Runs(S, C.Length, C.Horizontal);
    SCOPED_TRACE(C.Length);
    EXPECT_EQ(Seen.size(), C.Bands);
    EXPECT_EQ(Seen.front(), clBlack);
    EXPECT_EQ(Seen.back(), C.Bands > 1 ? clWhite : clBlack);
  }
}

TEST(Office11Gradient, EqualColoursAndEmptyRectangles) {
  Office11Units Units(nullptr);
  Surface S(20, 4);
  zbPaintGradient(S.DC, Rect(0, 0, 20, 4), clBtnFace, TColor(ColorToRGB(clBtnFace)), true);
  EXPECT_EQ(Runs(S, 20, true), std::vector<TColor>{TColor(ColorToRGB(clBtnFace))});
  Surface Empty(4, 4);
  zbPaintGradient(Empty.DC, Rect(2, 0, 2, 4), clBlack, clWhite, true);
  EXPECT_EQ(Empty.Pixel(2, 0), clFuchsia);
}

TEST(Office11Gradient, TheBoundGradientFillRunsFromFirstToSecondColour) {
  Office11Units Units(nullptr);
  Surface S(64, 2);
  zbPaintGradient(S.DC, Rect(0, 0, 64, 2), clBlack, TColor(RGB(0, 0, 255)), true);
  EXPECT_EQ(S.Pixel(0, 0), clBlack);
  EXPECT_GT(GetBValue(COLORREF(S.Pixel(63, 0))), 240);
  EXPECT_EQ(Runs(S, 64, true).size(), 64u);
}

// --- Size grip --------------------------------------------------------------------

TEST(Office11SizeGrip, SixDotsInTheBottomRightCorner) {
  Office11Units Units(nullptr);
  Surface S(20, 20);
  zbPaintOffice11SizeGrip(S.DC, Rect(0, 0, 20, 20), clNavy, clWhite);
  std::set<std::pair<Integer, Integer>> DotCorners;
  for (Integer Y = 0; Y < 20; ++Y)
    for (Integer X = 0; X < 20; ++X)
      if (S.Pixel(X, Y) == clNavy && S.Pixel(X + 1, Y + 1) == clNavy &&
          S.Pixel(X + 2, Y + 2) == clWhite)
        DotCorners.insert({X, Y});
  const std::set<std::pair<Integer, Integer>> Expected = {{8, 17},  {12, 17}, {16, 17},
                                                          {12, 13}, {16, 13}, {16, 9}};
  EXPECT_EQ(DotCorners, Expected);
  EXPECT_EQ(S.Pixel(8, 13), clFuchsia);
}

TEST(Office11SizeGrip, DefaultColoursComeFromTheTable) {
  Office11Units Units(nullptr);
  for (bool Acquired : {false, true}) {
    if (Acquired)
      zbAcquireOffice11Colors();
    else
      zbRecomputeOffice11Colors();
    Surface S(12, 12);
    zbPaintOffice11SizeGrip(S.DC, Rect(0, 0, 12, 12), clDefault, clDefault);
    EXPECT_EQ(S.Pixel(0, 9), zbOffice11Colors[18]);
    EXPECT_EQ(S.Pixel(2, 11), zbOffice11Colors[19]);
  }
  zbReleaseOffice11Colors();
}

} // namespace
