#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <random>

#include "core/gwClasses.h"
#include "gwGraphicsTestSupport.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Raster.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

using TResampleTest = TgwGraphicsTest;
using TAlphaCopyTest = TgwGraphicsTest;
using TGlyphTest = TgwGraphicsTest;
using TBrushesTest = TgwGraphicsTest;
using TBitmapsTestHuge = TgwGraphicsTest;

// ---- An independent Lanczos-3, written plainly ----

double PlainSinc(double X) {
  return X == 0 ? 1.0 : std::sin(std::numbers::pi * X) / (std::numbers::pi * X);
}

double PlainKernel(double X) {
  return std::abs(X) < 3 ? PlainSinc(X) * PlainSinc(X / 3) : 0.0;
}

int PlainMirror(long J, int N) {
  while (J < 0 || J >= N)
    J = J < 0 ? -J : 2L * N - 1 - J;
  return int(J);
}

// Resamples Lines lines of N values (Get(line, j)) to M values each.
template <class TGet, class TPut> void PlainPass(int N, int M, int Lines, TGet Get, TPut Put) {
  const double Scale = N == 1 ? M : M == 1 ? 1.0 / N : double(M - 1) / (N - 1);
  const double W = Scale >= 1 ? 1 : 1 / Scale;
  for (int Line = 0; Line < Lines; ++Line)
    for (int I = 0; I < M; ++I) {
      const double F = I / Scale;
      int Sum[4] = {0, 0, 0, 0};
      for (long J = long(std::floor(F - 3 * W)); J <= long(std::ceil(F + 3 * W)); ++J) {
        const int Weight = int(std::nearbyint(PlainKernel((F - J) / W) / W * 256));
        const TgwPixel P = Get(Line, PlainMirror(J, N));
        Sum[0] += Weight * P.B, Sum[1] += Weight * P.G, Sum[2] += Weight * P.R,
            Sum[3] += Weight * P.A;
      }
      Byte Out[4];
      for (int C = 0; C < 4; ++C)
        Out[C] = Sum[C] < 0 ? 0 : Byte(std::min(255, Sum[C] / 256));
      Put(Line, I, TgwPixel{Out[0], Out[1], Out[2], Out[3]});
    }
}

TgwPixels PlainLanczos(const TgwPixels& Source, int SW, int SH, int TW, int TH) {
  TgwPixels Middle(std::size_t(TW * SH)), Target(std::size_t(TW * TH));
  PlainPass(
      SW, TW, SH, [&](int Y, int X) { return Source[std::size_t(Y * SW + X)]; },
      [&](int Y, int X, TgwPixel P) { Middle[std::size_t(Y * TW + X)] = P; });
  PlainPass(
      SH, TH, TW, [&](int X, int Y) { return Middle[std::size_t(Y * TW + X)]; },
      [&](int X, int Y, TgwPixel P) { Target[std::size_t(Y * TW + X)] = P; });
  return Target;
}

TgwPixels RandomPixels(std::size_t Count, unsigned Seed) {
  std::mt19937 Random(Seed);
  TgwPixels Pixels(Count);
  for (TgwPixel& P : Pixels) {
    P.A = Byte(Random() % 256);
    P.B = Byte(Random() % (P.A + 1u));
    P.G = Byte(Random() % (P.A + 1u));
    P.R = Byte(Random() % (P.A + 1u));
  }
  return Pixels;
}

TEST_F(TResampleTest, LanczosMatchesAPlainImplementationWithinOneLevel) {
  struct TCase {
    int SW, SH, TW, TH;
  } Cases[] = {{7, 5, 13, 9},  {20, 16, 6, 4}, {1, 1, 10, 10}, {10, 10, 1, 1},
               {1, 10, 10, 1}, {10, 3, 1, 7},  {5, 5, 5, 5},   {2, 9, 31, 2}};
  unsigned Seed = 1;
  for (const TCase& C : Cases) {
    TgwPixels Pixels = RandomPixels(std::size_t(C.SW * C.SH), Seed++);
    const TgwPixels Expected = PlainLanczos(Pixels, C.SW, C.SH, C.TW, C.TH);
    TgwBitmap Source(C.SW, C.SH), Target(C.TW, C.TH);
    gwWriteBitmapPixels(&Source, Pixels, true);
    gwResample(&Source, &Target, true);
    TgwPixels Actual;
    gwReadBitmapPixels(&Target, true, Actual);
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t I = 0; I < Actual.size(); ++I) {
      const TgwPixel &A = Actual[I], &E = Expected[I];
      ASSERT_LE(std::abs(A.B - E.B), 1) << C.SW << "x" << C.SH << " at " << I;
      ASSERT_LE(std::abs(A.G - E.G), 1) << C.SW << "x" << C.SH << " at " << I;
      ASSERT_LE(std::abs(A.R - E.R), 1) << C.SW << "x" << C.SH << " at " << I;
      ASSERT_LE(std::abs(A.A - E.A), 1) << C.SW << "x" << C.SH << " at " << I;
    }
  }
}

TEST_F(TResampleTest, ScaleFactorsOfOneToTenAndTenToOne) {
  // One pixel to ten: scale 10, every tap reads the single pixel. The
  // weights are not normalised, so a level or two may be lost.
  TgwBitmap One(1, 1), Ten(10, 1);
  One.SetPixels({TgwPixel{100, 100, 100, 255}});
  gwResample(&One, &Ten, true);
  for (const TgwPixel& P : Ten.GetPixels()) {
    EXPECT_NEAR(P.B, 100, 2);
    EXPECT_NEAR(P.A, 255, 3);
  }
  // Ten to one: scale 1/10, a radius of 30 source pixels around pixel 0,
  // reflected back into the ten.
  TgwBitmap Flat(10, 1, pf32bit), Single(1, 1);
  Flat.SetPixels(TgwPixels(10, TgwPixel{80, 80, 80, 255}));
  gwResample(&Flat, &Single, true);
  EXPECT_NEAR(Single.GetPixels().front().G, 80, 1);
}

TEST_F(TResampleTest, ZeroOneAndHugeSizesStayInsideTheirBitmaps) {
  TgwBitmap Empty(0, 5), One(1, 1), Wide(3000, 1), Tall(1, 2000);
  One.SetPixels({TgwPixel{1, 2, 3, 255}});
  gwResample(&Empty, &One, true);
  gwResample(&One, &Empty, true);
  EXPECT_EQ(One.GetPixels().front(), (TgwPixel{1, 2, 3, 255}));
  gwResample(&One, &Wide, true);
  gwResample(&Wide, &One, true);
  gwResample(&Tall, &Wide, true);
  gwResample(&Wide, &Tall, true);
  gwResample(&One, &One, true);
  gwResample(&Wide, &Tall, false);
  SUCCEED();
}

TEST_F(TResampleTest, WithoutForceTheHalftoneStretchRuns) {
  TgwBitmap Source(2, 2), Target(4, 4);
  Source.SetPixels(TgwPixels(4, TgwPixel{50, 60, 70, 255}));
  gwResample(&Source, &Target, false);
  EXPECT_EQ(Target.GetPixels(), TgwPixels(16, (TgwPixel{50, 60, 70, 255})));
  EXPECT_EQ(Target.Canvas()->LockCount(), 0);
}

// ---- Alpha copy ----

class TAlphaBlendOff {
public:
  TAlphaBlendOff() : FSaved(gwAlphaBlendFunc) { gwAlphaBlendFunc = nullptr; }
  ~TAlphaBlendOff() { gwAlphaBlendFunc = FSaved; }

private:
  TgwAlphaBlendFunc FSaved;
};

TgwPixels AlphaCopied(const TgwPixels& Over, const TgwPixels& Under, Integer W, Integer H,
                      Byte Alpha) {
  TgwBitmap Source(W, H), Target(W, H);
  Source.SetPixels(Over);
  Target.SetPixels(Under);
  gwAlphaCopyBitmaps(&Target, &Source, {0, 0, W, H}, {0, 0, W, H}, false, Alpha);
  return Target.GetPixels();
}

TEST_F(TAlphaCopyTest, SoftwarePathAgreesWithAlphaBlend) {
  const TgwPixels Over = RandomPixels(64, 11);
  const TgwPixels Under = RandomPixels(64, 12);
  for (Byte Alpha : {Byte(255), Byte(200), Byte(0)}) {
    const TgwPixels Blended = AlphaCopied(Over, Under, 8, 8, Alpha);
    TAlphaBlendOff Off;
    const TgwPixels Software = AlphaCopied(Over, Under, 8, 8, Alpha);
    for (std::size_t I = 0; I < Blended.size(); ++I) {
      EXPECT_NEAR(Software[I].R, Blended[I].R, 1) << int(Alpha) << " " << I;
      EXPECT_NEAR(Software[I].A, Blended[I].A, 1) << int(Alpha) << " " << I;
    }
  }
}

TEST_F(TAlphaCopyTest, SmoothStretchResamplesWithLanczos) {
  TgwPixels Pixels = RandomPixels(16, 21);
  for (TgwPixel& P : Pixels)
    P.A = 255;
  TgwBitmap Source(4, 4), Expected(8, 8);
  Source.SetPixels(Pixels);
  gwResample(&Source, &Expected, true);
  for (bool BlendOn : {true, false}) {
    const TgwAlphaBlendFunc Saved = gwAlphaBlendFunc;
    if (!BlendOn) gwAlphaBlendFunc = nullptr;
    TgwBitmap Target(10, 10);
    gwAlphaCopyBitmaps(&Target, &Source, {1, 1, 9, 9}, {0, 0, 4, 4}, true, 255);
    gwAlphaBlendFunc = Saved;
    TgwBitmap Inner(8, 8);
    Inner.CopyRectFrom(&Target, {0, 0, 8, 8}, {1, 1});
    EXPECT_EQ(Inner.GetPixels(), Expected.GetPixels()) << BlendOn;
  }
}

TEST_F(TAlphaCopyTest, EmptyRectanglesCopyNothing) {
  TgwBitmap Source(4, 4, TgwPixel{1, 1, 1, 255}), Target(4, 4);
  Source.Clear();
  for (const TRect& R : {TRect{0, 0, 0, 4}, TRect{2, 2, 1, 1}, TRect{0, 0, 4, -3}}) {
    gwAlphaCopyBitmaps(&Target, &Source, R, {0, 0, 4, 4}, true, 255);
    gwAlphaCopyBitmaps(&Target, &Source, {0, 0, 4, 4}, R, true, 255);
    TAlphaBlendOff Off;
    gwAlphaCopyBitmaps(&Target, &Source, R, {0, 0, 4, 4}, false, 255);
  }
  EXPECT_EQ(Target.GetPixels(), TgwPixels(16, TgwPixel{}));
}

// ---- Glyph pipeline ----

// A W x H magenta glyph with a black square Square (glyph coordinates).
std::unique_ptr<TBitmap> MagentaGlyph(Integer W, Integer H, const TRect& Square) {
  auto Glyph = std::make_unique<TBitmap>(W, H);
  Glyph->SetPixelFormat(pf24bit);
  Glyph->Canvas()->Brush()->SetColor(clFuchsia);
  Glyph->Canvas()->FillRect({0, 0, W, H});
  Glyph->Canvas()->Brush()->SetColor(clBlack);
  Glyph->Canvas()->FillRect(Square);
  return Glyph;
}

const std::map<TColor, char> GlyphLegend{{clBlue, '.'},
                                         {clBlack, '#'},
                                         {clWhite, 'w'},
                                         {TColor(RGB(128, 128, 128)), 's'},
                                         {TColor(RGB(119, 119, 119)), 'g'}};

TEST_F(TGlyphTest, NothingToDrawLeavesTheContextUntouched) {
  TPaintBox Box(4, 4, clBlue);
  TBitmap Empty;
  TgwImageList Images(2, 2);
  gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {0, 0, 4, 4}, {0, 0, 4, 4}, &Empty, &Images, -1,
                      gdsNormal);
  gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {0, 0, 4, 4}, {0, 0, 4, 4}, nullptr, nullptr, 0,
                      gdsDisabled);
  EXPECT_EQ(Box.Picture(GlyphLegend), (std::vector<std::string>(4, "....")));
}

TEST_F(TGlyphTest, DrawStatesOfAGlyphWithoutAlpha) {
  struct TCase {
    TgwGlyphDrawState State;
    std::vector<std::string> Expected;
  } Cases[] = {
      {gdsNormal, {"......", "......", "..##..", "..##..", "......", "......"}},
      // Grey tinted towards the shadow colour, a white copy one pixel down-right.
      {gdsDisabled, {"......", "......", "..gg..", "..ggw.", "...ww.", "......"}},
      // One pixel up-left, its shadow two pixels down-right of that.
      {gdsShadowed, {"......", ".##...", ".##...", "...ss.", "...ss.", "......"}},
  };
  auto Glyph = MagentaGlyph(4, 4, {1, 1, 3, 3});
  for (const TCase& C : Cases) {
    TPaintBox Box(6, 6, clBlue);
    gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {1, 1, 5, 5}, {0, 0, 6, 6}, Glyph.get(), nullptr,
                        -1, C.State);
    EXPECT_EQ(Box.Picture(GlyphLegend), C.Expected) << C.State;
  }
}

// A program's glyph-draw hook paints into the composed area instead of the
// library when it answers true; answering false leaves the glyph to it.
struct THookCall {
  TgwGlyphDrawState State;
  TRect Place;
  bool Glyph;
};
std::vector<THookCall> HookCalls;
bool HookAnswer = false;

bool WhiteSquareHook(TCanvas* Canvas, TCustomImageList*, Integer, TgwGlyphDrawState State,
                     const TRect& Place, TBitmap* Glyph) {
  HookCalls.push_back({State, Place, Glyph != nullptr});
  if (!HookAnswer) return false;
  Canvas->Brush()->SetColor(clWhite);
  Canvas->FillRect({Place.Left, Place.Top, Place.Left + 1, Place.Top + 1});
  return true;
}

TEST_F(TGlyphTest, AGlyphDrawHookReplacesTheGlyphWhenItAnswersTrue) {
  auto Glyph = MagentaGlyph(4, 4, {1, 1, 3, 3});
  gwGlyphDrawHook = WhiteSquareHook;
  for (const bool Answer : {true, false}) {
    HookAnswer = Answer;
    HookCalls.clear();
    TPaintBox Box(6, 6, clBlue);
    gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {1, 1, 5, 5}, {0, 0, 6, 6}, Glyph.get(), nullptr,
                        -1, gdsDisabled);
    ASSERT_EQ(HookCalls.size(), 1u);
    EXPECT_EQ(HookCalls[0].State, gdsDisabled);
    EXPECT_EQ(HookCalls[0].Place, (TRect{1, 1, 5, 5}));
    EXPECT_TRUE(HookCalls[0].Glyph);
    EXPECT_EQ(Box.Picture(GlyphLegend),
              Answer ? (std::vector<std::string>{"......", ".w....", "......", "......", "......",
                                                 "......"})
                     : (std::vector<std::string>{"......", "......", "..gg..", "..ggw.", "...ww.",
                                                 "......"}));
  }
  gwGlyphDrawHook = nullptr;
}

TEST_F(TGlyphTest, ExtraTransparentColourAndBackgroundBrush) {
  auto Glyph = MagentaGlyph(2, 1, {1, 0, 2, 1});
  Glyph->SetTransparentMode(tmFixed);
  Glyph->SetTransparentColor(clBlack);
  TPaintBox Box(2, 1, clBlue);
  HBRUSH White = CreateSolidBrush(RGB(255, 255, 255));
  gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {0, 0, 2, 1}, {0, 0, 2, 1}, Glyph.get(), nullptr,
                      -1, gdsNormal, false, White, clFuchsia, true);
  DeleteObject(White);
  EXPECT_EQ(Box.Picture(GlyphLegend), (std::vector<std::string>{"ww"}));
}

TEST_F(TGlyphTest, AlphaGlyphsBlendAtTheStatesAlpha) {
  TgwBitmap Glyph(2, 1);
  Glyph.SetPixels({TgwPixel{0, 0, 255, 255}, TgwPixel{0, 0, 0, 0}});
  struct TCase {
    TgwGlyphDrawState State;
    TColor First;
  } Cases[] = {
      {gdsNormal, TColor(RGB(255, 0, 0))},
      {gdsFaint, TColor(RGB(210, 210, 210))},
      {gdsGrey, TColor(RGB(85, 85, 85))},
      {gdsLight, TColor(RGB(255, 77, 77))},
  };
  for (const TCase& C : Cases) {
    TPaintBox Box(2, 1, clWhite);
    gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {0, 0, 2, 1}, {0, 0, 2, 1}, &Glyph, nullptr, -1,
                        C.State);
    EXPECT_EQ(Box.At(0, 0), C.First) << C.State;
    EXPECT_EQ(Box.At(1, 0), clWhite) << C.State;
  }
}

TEST_F(TGlyphTest, DisabledImageListImagesAreEmbossed) {
  TgwImageList Images(4, 4);
  auto Glyph = MagentaGlyph(4, 4, {1, 1, 3, 3});
  Images.AddMasked(Glyph.get(), clFuchsia);
  TPaintBox Box(4, 4, clBlue);
  Images.Draw(Box.Bitmap.Canvas(), 0, 0, 0, false);
  EXPECT_EQ(Box.Picture(GlyphLegend), (std::vector<std::string>{"....", ".gg.", ".ggw", "..ww"}));
}

TEST_F(TGlyphTest, SilhouetteGrowsWhenAsked) {
  TgwBitmap Glyph(2, 2), Mask(2, 2);
  Glyph.SetPixels(TgwPixels(4, TgwPixel{9, 9, 9, 255}));
  Mask.SetPixels(TgwPixels(4, TgwPixel{}));
  gwAddSilhouette(&Glyph, &Mask, 1, clRed, true);
  ASSERT_EQ(Glyph.Width(), 3);
  TgwPixels Top;
  gwReadBitmapPixels(&Glyph, true, Top);
  const TgwPixel G{9, 9, 9, 255}, R{0, 0, 255, 255}, Z{};
  EXPECT_EQ(Top, (TgwPixels{G, G, Z, G, G, R, Z, R, R}));
}

TEST_F(TGlyphTest, BitmapMaskIsWhiteWhereTransparent) {
  auto Glyph = MagentaGlyph(2, 1, {1, 0, 2, 1});
  Glyph->SetTransparentMode(tmFixed);
  Glyph->SetTransparentColor(clFuchsia);
  TBitmap Mask;
  gwBuildBitmapMask(Glyph.get(), &Mask);
  ASSERT_EQ(Mask.Width(), 2);
  EXPECT_EQ(Mask.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_EQ(Mask.Canvas()->Pixels(1, 0), clBlack);
}

// ---- Brushes and colours ----

TEST(gwBrushCache, DeferredDeletesFreeOnlyUnusedEntriesAtTheOuterUnlock) {
  TgwBrushCache Cache;
  TBrush* Red = Cache.AddRef(clRed);
  EXPECT_EQ(Cache.AddRef(clRed), Red);
  Cache.AddRef(clBlue);
  Cache.AddRef(clGreen);
  EXPECT_EQ(Cache.Count(), 3);
  Cache.LockUpdates();
  Cache.LockUpdates();
  Cache.Release(clRed); // still used once
  Cache.Release(clRed); // now unused: deferred
  Cache.Release(clGreen);
  EXPECT_EQ(Cache.Count(), 3);
  EXPECT_EQ(Cache.DeletedCount(), 2);
  Cache.UnlockUpdates();
  EXPECT_EQ(Cache.Count(), 3);
  Cache.UnlockUpdates();
  EXPECT_EQ(Cache.Count(), 1);
  EXPECT_EQ(Cache.DeletedCount(), 0);
  EXPECT_EQ(Cache.Entries(0).Color, clBlue);
  EXPECT_EQ(Cache.Entries(0).Brush->Color(), clBlue);
  Cache.UnlockUpdates();
  EXPECT_EQ(Cache.LockCount(), 0);
}

TEST(gwBrushCache, AnEntryUsedAgainBeforeThePackStays) {
  TgwBrushCache Cache;
  Cache.AddRef(clRed);
  Cache.LockUpdates();
  Cache.Release(clRed);
  Cache.AddRef(clRed);
  Cache.UnlockUpdates();
  ASSERT_EQ(Cache.Count(), 1);
  EXPECT_EQ(Cache.Entries(0).RefCount, 1);
}

TEST(gwBrushCache, UnlockedDeletesMoveLaterEntriesDown) {
  TgwBrushCache Cache;
  for (TColor C : {clRed, clBlue, clGreen})
    Cache.AddRef(C);
  Cache.Delete(2);
  EXPECT_EQ(Cache.Count(), 2);
  Cache.Delete(0);
  ASSERT_EQ(Cache.Count(), 1);
  EXPECT_EQ(Cache.Entries(0).Color, clBlue);
  Cache.Delete(5);
  Cache.Delete(-1);
  EXPECT_EQ(Cache.Count(), 1);
}

TEST_F(TBrushesTest, PredefinedBrushesAreTheSystemOnesAndAHalftone) {
  for (Integer I = 0; I < gwSystemBrushCount; ++I)
    EXPECT_EQ(gwSystemBrushes(I)->Handle(), GetSysColorBrush(I)) << I;
  EXPECT_EQ(gwSystemBrushes(31), nullptr);
  TPaintBox Box(4, 2);
  HBRUSH Halftone = gwHalftoneBrush()->Handle();
  const RECT R{0, 0, 4, 2};
  FillRect(Box.Canvas.DeviceHandle(), &R, Halftone);
  EXPECT_EQ(Box.Picture({{clBlack, '#'}, {clWhite, '.'}}),
            (std::vector<std::string>{".#.#", "#.#."}));
}

TEST_F(TBrushesTest, ColourMixesAndHelpers) {
  // Classic scheme: face (192,192,192), highlight (0,0,128), window white.
  EXPECT_EQ(gwMixSystemColors(100, 0, 0), TColor(RGB(192, 192, 192)));
  EXPECT_EQ(gwMixSystemColors(14, 44, 40), TColor(RGB(129, 129, 185)));
  EXPECT_EQ(gwMixSystemColors(-2, 30, 72), TColor(RGB(180, 180, 218)));
  EXPECT_EQ(gwMixSystemColors(100, 100, 100), TColor(RGB(255, 255, 255)));
  EXPECT_EQ(gwMixSystemColors(-100, 0, 0), TColor(RGB(0, 0, 0)));
  EXPECT_EQ(gwHighlightMixStrong(), TColor(RGB(129, 129, 185)));
  TRect R{0, 0, 10, 10};
  gwShrinkRectBySides(R, {1, 2, 3, 4});
  EXPECT_EQ(R, (TRect{1, 2, 7, 6}));
  EXPECT_TRUE(gwSameSize({0, 0, 2, 3}, {5, 5, 7, 8}));
  EXPECT_FALSE(gwHasBitmapImage(nullptr));
  EXPECT_TRUE(gwIsWideScriptText(134, "\xe4\xb8\xad"));
  EXPECT_FALSE(gwIsWideScriptText(134, "abc"));
  EXPECT_FALSE(gwIsWideScriptText(DEFAULT_CHARSET, "\xe4\xb8\xad"));
  std::unique_ptr<TBitmap> Made(gwCreateBitmapForRect({3, 3, 8, 5}, pf32bit));
  EXPECT_EQ(Made->Width(), 5);
  EXPECT_EQ(Made->PixelFormat(), pf32bit);
  std::unique_ptr<TgwBitmap> Area(gwCopyDCArea(Made->Canvas()->Handle(), {1, 1, 4, 3}));
  EXPECT_EQ(Area->Width(), 3);
  EXPECT_EQ(Area->Height(), 2);
}

} // namespace

namespace {

TEST_F(TGlyphTest, GlyphRectanglesBeyondTheDestinationAreClipped) {
  auto Glyph = MagentaGlyph(4, 4, {1, 1, 3, 3});
  const TRect GlyphRects[] = {{-10, -10, 20, 20}, {2, 2, 3, 3}, {3, 3, 9, 9}, {0, 0, 4, 4}};
  for (bool Smooth : {false, true})
    for (TgwGlyphDrawState State : {gdsNormal, gdsDisabled, gdsShadowed})
      for (const TRect& R : GlyphRects) {
        TPaintBox Box(4, 4, clBlue);
        gwPaintGlyphInState(Box.Canvas.DeviceHandle(), R, {0, 0, 4, 4}, Glyph.get(), nullptr, -1,
                            State, Smooth);
        gwPaintGlyphInState(Box.Canvas.DeviceHandle(), R, {3, 3, 4, 4}, Glyph.get(), nullptr, -1,
                            State, Smooth);
      }
  // A one-pixel glyph stretched smoothly over the whole box.
  auto Dot = MagentaGlyph(1, 1, {0, 0, 1, 1});
  TPaintBox Box(4, 4, clBlue);
  gwPaintGlyphInState(Box.Canvas.DeviceHandle(), {0, 0, 4, 4}, {0, 0, 4, 4}, Dot.get(), nullptr, -1,
                      gdsNormal, true, nullptr, clNone, false);
  // Unnormalised weights let a trace of the background through.
  EXPECT_EQ(Box.At(2, 2) & 0xFFFF, 0);
  EXPECT_LE(GetBValue(COLORREF(Box.At(2, 2))), 8);
}

TEST_F(TBitmapsTestHuge, LongThinBitmapsTurnAndFilter) {
  TgwBitmap Bitmap(1, 5000, TgwPixel{1, 2, 3, 255});
  Bitmap.TurnPixels(1, false);
  EXPECT_EQ(Bitmap.Width(), 5000);
  EXPECT_EQ(Bitmap.Height(), 1);
  Bitmap.SetChecker(clWhite, 255, clBlack, 255, 7);
  Bitmap.ApplyFilter(pxfChecker);
  Bitmap.TurnPixels(2, true);
  EXPECT_EQ(Bitmap.Height(), 5000);
}

} // namespace

namespace {

TEST_F(TGlyphTest, DisabledGlyphOnTheCanvasHasThePlatformsEmbossedLook) {
  auto Glyph = MagentaGlyph(4, 4, {1, 1, 3, 3});
  Glyph->SetTransparentMode(tmFixed);
  Glyph->SetTransparentColor(clFuchsia);
  TPaintBox Box(5, 5, clBlue);
  Box.Canvas.PaintGlyph(0, 0, Glyph.get(), false, clNone);
  EXPECT_EQ(Box.Picture(GlyphLegend),
            (std::vector<std::string>{".....", ".ss..", ".ssw.", "..ww.", "....."}));
  TPaintBox OnColour(5, 5, clBlue);
  OnColour.Canvas.PaintGlyph(1, 1, Glyph.get(), false, clRed);
  EXPECT_EQ(OnColour.At(1, 1), clRed);
  EXPECT_EQ(OnColour.At(2, 2), TColor(RGB(128, 128, 128)));
  EXPECT_EQ(OnColour.At(0, 0), clBlue);
}

TEST_F(TGlyphTest, ImageListsDrawStretchedOrThroughThePlatform) {
  TgwImageList Images(2, 2);
  auto Glyph = MagentaGlyph(2, 2, {0, 0, 1, 1});
  Images.AddMasked(Glyph.get(), clFuchsia);
  TPaintBox Stretched(4, 4, clBlue);
  Images.DrawImage(0, Stretched.Bitmap.Canvas(), {0, 0, 4, 4}, ILD_NORMAL, true, false, true);
  EXPECT_EQ(Stretched.Picture(GlyphLegend),
            (std::vector<std::string>{"##..", "##..", "....", "...."}));
  TPaintBox Centred(4, 4, clBlue);
  Images.DrawImage(0, Centred.Bitmap.Canvas(), {0, 0, 4, 4}, ILD_NORMAL, false, false, true);
  EXPECT_EQ(Centred.Picture(GlyphLegend),
            (std::vector<std::string>{"....", ".#..", "....", "...."}));
  Images.SetAlphaBlending(false);
  for (bool Stretch : {false, true}) {
    TPaintBox Plain(4, 4, clBlue);
    Images.DrawImage(0, Plain.Bitmap.Canvas(), {1, 1, 3, 3}, ILD_NORMAL, Stretch, false, true);
    EXPECT_EQ(Plain.Picture(GlyphLegend),
              (std::vector<std::string>{"....", ".#..", "....", "...."}))
        << Stretch;
  }
}

// An image-list field between two lists, with a change link and a free
// notifier that record what reaches them.
struct TImageListFieldProbe {
  std::vector<TObject*> Changes;
  std::vector<TComponent*> Freed;
  TChangeLink Link;
  TgwFreeNotificator Notifier;
  std::unique_ptr<TImageList> First = std::make_unique<TImageList>(nullptr);
  std::unique_ptr<TImageList> Second = std::make_unique<TImageList>(nullptr);
  TCustomImageList* Field = nullptr;

  TImageListFieldProbe() {
    Link.SetOnChange(TNotifyEvent(this, &TImageListFieldProbe::Changed));
    Notifier.OnFreeNotification =
        TgwFreeNotificationEvent(this, &TImageListFieldProbe::FreeNotified);
  }
  void Changed(TObject* Sender) { Changes.push_back(Sender); }
  void FreeNotified(TComponent* Component) { Freed.push_back(Component); }
};

TEST(gwAssignImageListField, MovesTheLinkAndTheFreeNotificationToTheNewList) {
  TImageListFieldProbe P;

  gwAssignImageListField(P.First.get(), P.Field, &P.Link, &P.Notifier);
  EXPECT_EQ(P.Field, P.First.get());
  gwAssignImageListField(P.First.get(), P.Field, &P.Link, &P.Notifier); // the same list: nothing
  EXPECT_EQ(P.Changes, std::vector<TObject*>(1, P.First.get()));
  P.Changes.clear();

  gwAssignImageListField(P.Second.get(), P.Field, &P.Link, &P.Notifier);
  P.First->SetSize(4, 4); // no longer followed
  P.First.reset();
  EXPECT_TRUE(P.Freed.empty());
  P.Second->SetSize(4, 4);
  EXPECT_EQ(P.Changes, (std::vector<TObject*>(2, P.Field)));

  gwAssignImageListField(nullptr, P.Field, &P.Link, &P.Notifier); // nil fires too
  EXPECT_EQ(P.Changes.back(), nullptr);
  EXPECT_EQ(P.Changes.size(), 3u);
  gwAssignImageListField(P.Second.get(), P.Field, &P.Link, &P.Notifier);
  TComponent* Gone = P.Second.get();
  P.Second.reset();
  EXPECT_EQ(P.Freed, std::vector<TComponent*>(1, Gone));
}

// The quiet form leaves it to its caller to follow the change.
TEST(gwRelinkImageListField, MovesTheLinksWithoutFiringAndSaysWhetherTheListChanged) {
  TImageListFieldProbe P;

  EXPECT_TRUE(gwRelinkImageListField(P.First.get(), P.Field, &P.Link, &P.Notifier));
  EXPECT_FALSE(gwRelinkImageListField(P.First.get(), P.Field, &P.Link, &P.Notifier));
  EXPECT_TRUE(gwRelinkImageListField(P.Second.get(), P.Field, &P.Link, &P.Notifier));
  EXPECT_EQ(P.Field, P.Second.get());
  EXPECT_TRUE(P.Changes.empty());

  P.First->SetSize(4, 4); // no longer followed
  P.First.reset();
  P.Second->SetSize(4, 4);
  EXPECT_EQ(P.Changes, std::vector<TObject*>(1, P.Second.get()));
  EXPECT_TRUE(P.Freed.empty());
  TComponent* Gone = P.Second.get();
  P.Second.reset();
  EXPECT_EQ(P.Freed, std::vector<TComponent*>(1, Gone));
}

} // namespace

// The CSS names and values against the list the webcolors package gives
// (gwNamedColorVectors.py), the system names against the platform's colours.
TEST(gwNamedColors, CssNamesThenSystemNamesWithTheirColours) {
  std::ifstream Vectors(SourceTreePath("tests/core/gwNamedColorVectors.txt"));
  ASSERT_TRUE(Vectors) << "missing vectors";
  std::string Name;
  int R = 0, G = 0, B = 0;
  Integer Index = 0;
  while (Vectors >> Name >> R >> G >> B) {
    ASSERT_LT(Index, gwNamedColorCount);
    EXPECT_EQ(Name, gwNamedColors[Index].Name);
    EXPECT_EQ(TColor(RGB(R, G, B)), gwNamedColors[Index].Color) << Name;
    ++Index;
  }
  EXPECT_EQ(141, Index);
  const std::pair<const char*, TColor> System[] = {
      {"activeborder", clActiveBorder}, {"buttonface", clBtnFace},
      {"infobackground", clInfoBk},     {"threeddarkshadow", cl3DDkShadow},
      {"threedface", clBtnFace},        {"threedlightshadow", cl3DLight},
      {"windowtext", clWindowText}};
  for (const auto& [SystemName, Color] : System) {
    const auto* Entry = std::find_if(
        gwNamedColors + 141, gwNamedColors + gwNamedColorCount,
        [&](const TgwColorInfo& Info) { return std::string(Info.Name) == SystemName; });
    ASSERT_NE(gwNamedColors + gwNamedColorCount, Entry) << SystemName;
    EXPECT_EQ(Color, Entry->Color) << SystemName;
  }
  for (Integer I = 142; I < gwNamedColorCount; ++I)
    EXPECT_LT(std::string(gwNamedColors[I - 1].Name), gwNamedColors[I].Name);
}
