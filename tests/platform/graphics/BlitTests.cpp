#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/Regions.h"

namespace {

void SetRaw(TTestCanvas& Canvas, Integer X, Integer Y, std::uint32_t Value) {
  DCSurface(Canvas.DC())->SetPixel(X, Y, Value);
}

} // namespace

TEST(Blit, EveryTernaryCodeFollowsItsIndexByte) {
  // Pattern 0xF0, source 0xCC and destination 0xAA in each colour byte make
  // the result byte equal the operation's index byte; the alpha bytes are all
  // zero, so they take the index's bit 0.
  TTestCanvas Dest(1, 1), Source(1, 1);
  SetRaw(Source, 0, 0, 0x00CCCCCC);
  HBRUSH Brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
  SelectObject(Dest.DC(), Brush);
  for (DWORD Index = 0; Index < 256; ++Index) {
    SetRaw(Dest, 0, 0, 0x00AAAAAA);
    ASSERT_TRUE(BitBlt(Dest.DC(), 0, 0, 1, 1, Source.DC(), 0, 0, Index << 16));
    const std::uint32_t Expected = Index * 0x010101u | ((Index & 1) ? 0xFF000000u : 0u);
    ASSERT_EQ(Dest.Raw(0, 0), Expected) << "index " << Index;
  }
  SelectObject(Dest.DC(), GetStockObject(WHITE_BRUSH));
  DeleteObject(Brush);
}

TEST(Blit, NamedOperationsMatchTheirDefinitions) {
  const std::uint32_t P = 0x00F0F0F0, S = 0x00CCCCCC, D = 0x00AAAAAA;
  const struct {
    const char* Name;
    DWORD Rop;
    std::uint32_t Expected;
  } Cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCAND", SRCAND, S & D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"SRCERASE", SRCERASE, S & ~D},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | D)},
      {"MERGECOPY", MERGECOPY, P & S},
      {"MERGEPAINT", MERGEPAINT, ~S | D},
      {"PATCOPY", PATCOPY, P},
      {"PATPAINT", PATPAINT, P | ~S | D},
      {"PATINVERT", PATINVERT, P ^ D},
      {"DSTINVERT", DSTINVERT, ~D},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFFFF},
      {"destination and not source", 0x00220326, D & ~S},
      {"destination and pattern and not source", 0x00200F09, D & P & ~S},
      {"pattern where the source is 0, destination where 1", 0x00B8074A, (S & D) | (~S & P)},
  };
  TTestCanvas Dest(1, 1), Source(1, 1);
  SetRaw(Source, 0, 0, S);
  HBRUSH Brush = CreateSolidBrush(ColorRefFromPixel(P));
  SelectObject(Dest.DC(), Brush);
  for (const auto& Case : Cases) {
    SetRaw(Dest, 0, 0, D);
    ASSERT_TRUE(BitBlt(Dest.DC(), 0, 0, 1, 1, Source.DC(), 0, 0, Case.Rop));
    EXPECT_EQ(Dest.Raw(0, 0), Case.Expected) << Case.Name;
  }
  SelectObject(Dest.DC(), GetStockObject(WHITE_BRUSH));
  DeleteObject(Brush);
}

TEST(Blit, MonochromeAndColourConvertByTheDCColours) {
  // Mono -> colour: 0 bits take the destination's text colour, 1 bits its
  // background colour.
  TTestCanvas Mono(2, 1, RGB(0, 0, 0), true);
  SetPixel(Mono.DC(), 1, 0, RGB(255, 255, 255));
  TTestCanvas Colour(2, 1);
  SetTextColor(Colour.DC(), RGB(255, 0, 0));
  SetBkColor(Colour.DC(), RGB(0, 0, 255));
  BitBlt(Colour.DC(), 0, 0, 2, 1, Mono.DC(), 0, 0, SRCCOPY);
  EXPECT_EQ(Colour.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Colour.At(1, 0), RGB(0, 0, 255));
  // Colour -> mono: the source's background colour becomes 1, all else 0.
  TTestCanvas Source(3, 1, RGB(10, 20, 30));
  SetPixel(Source.DC(), 1, 0, RGB(255, 255, 255));
  SetBkColor(Source.DC(), RGB(10, 20, 30));
  TTestCanvas Target(3, 1, RGB(0, 0, 0), true);
  BitBlt(Target.DC(), 0, 0, 3, 1, Source.DC(), 0, 0, SRCCOPY);
  EXPECT_EQ(Target.Picture(), (std::vector<std::string>{".#."}));
}

TEST(Blit, OverlappingCopiesWithinOneSurfaceReadTheOriginal) {
  TTestCanvas Canvas(5, 1);
  for (Integer X = 0; X < 5; ++X)
    SetPixel(Canvas.DC(), X, 0, RGB(X * 10, 0, 0));
  BitBlt(Canvas.DC(), 1, 0, 4, 1, Canvas.DC(), 0, 0, SRCCOPY);
  for (Integer X = 1; X < 5; ++X)
    EXPECT_EQ(Canvas.At(X, 0), RGB((X - 1) * 10, 0, 0));
}

TEST(Blit, SourceOutsideItsSurfaceLeavesTheDestination) {
  TTestCanvas Source(2, 2, RGB(0, 0, 0)), Dest(4, 1);
  EXPECT_TRUE(BitBlt(Dest.DC(), 0, 0, 4, 1, Source.DC(), -1, 0, SRCCOPY));
  EXPECT_EQ(Dest.Picture(), (std::vector<std::string>{".##."}));
}

TEST(Blit, StretchModes) {
  // A 4 x 1 source: black, white, white, black.
  TTestCanvas Source(4, 1);
  SetPixel(Source.DC(), 0, 0, 0);
  SetPixel(Source.DC(), 3, 0, 0);
  const struct {
    Integer Mode;
    Integer Width;
    std::string Expected;
  } Cases[] = {
      {BLACKONWHITE, 2, "##"}, // AND keeps black
      {WHITEONBLACK, 2, ".."}, // OR keeps white
      {COLORONCOLOR, 2, ".#"}, // one sample per destination pixel (the middle one)
      {COLORONCOLOR, 8, "##....##"}, {COLORONCOLOR, -4, "#..#"}, // mirrored
  };
  for (const auto& Case : Cases) {
    TTestCanvas Dest(std::abs(Case.Width), 1, RGB(0, 255, 0));
    SetStretchBltMode(Dest.DC(), Case.Mode);
    const Integer X = Case.Width < 0 ? -Case.Width : 0;
    ASSERT_TRUE(StretchBlt(Dest.DC(), X, 0, Case.Width, 1, Source.DC(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(Dest.Picture()[0], Case.Expected) << Case.Mode << " " << Case.Width;
  }
  // Halftone averages.
  TTestCanvas Dest(2, 1);
  SetStretchBltMode(Dest.DC(), HALFTONE);
  StretchBlt(Dest.DC(), 0, 0, 2, 1, Source.DC(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(Dest.At(0, 0), RGB(128, 128, 128));
  // A mirrored copy of an asymmetric source.
  TTestCanvas Ramp(3, 1);
  for (Integer I = 0; I < 3; ++I)
    SetPixel(Ramp.DC(), I, 0, RGB(I * 100, 0, 0));
  TTestCanvas Mirror(3, 1);
  StretchBlt(Mirror.DC(), 3, 0, -3, 1, Ramp.DC(), 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(Mirror.At(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(Mirror.At(2, 0), RGB(0, 0, 0));
}

TEST(Blit, MaskBltChoosesTheOperationByTheMask) {
  TTestCanvas Source(3, 1, RGB(255, 0, 0)), Dest(3, 1, RGB(0, 0, 255));
  const WORD MaskBits[1] = {0xA0}; // 1 0 1
  HBITMAP Mask = CreateBitmap(3, 1, 1, 1, MaskBits);
  ASSERT_TRUE(
      MaskBlt(Dest.DC(), 0, 0, 3, 1, Source.DC(), 0, 0, Mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
  EXPECT_EQ(Dest.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Dest.At(1, 0), RGB(0, 0, 255));
  EXPECT_EQ(Dest.At(2, 0), RGB(255, 0, 0));
  HBITMAP Colour = CreateBitmap(3, 1, 1, 32, nullptr);
  EXPECT_FALSE(MaskBlt(Dest.DC(), 0, 0, 3, 1, Source.DC(), 0, 0, Colour, 0, 0, SRCCOPY))
      << "the mask must be monochrome";
  EXPECT_FALSE(MaskBlt(Dest.DC(), 0, 0, 3, 1, Source.DC(), 0, 0, Mask, 1, 0, SRCCOPY))
      << "the mask must cover the area";
  DeleteObject(Mask);
  DeleteObject(Colour);
}

TEST(Blit, TransparentBltSkipsTheKeyColour) {
  TTestCanvas Source(2, 1, RGB(255, 0, 255)), Dest(4, 1);
  SetPixel(Source.DC(), 1, 0, RGB(0, 0, 0));
  ASSERT_TRUE(TransparentBlt(Dest.DC(), 0, 0, 4, 1, Source.DC(), 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(Dest.Picture(), (std::vector<std::string>{"..##"}));
  EXPECT_FALSE(TransparentBlt(Dest.DC(), 0, 0, -4, 1, Source.DC(), 0, 0, 2, 1, 0));
}

TEST(Blit, AlphaBlendConstantAndPerPixel) {
  TTestCanvas Source(1, 1), Dest(1, 1);
  BLENDFUNCTION Blend;
  // Constant alpha only: every channel (alpha too) mixes.
  SetRaw(Source, 0, 0, 0x00FF0000);
  SetRaw(Dest, 0, 0, 0x000000FF);
  Blend.SourceConstantAlpha = 128;
  ASSERT_TRUE(AlphaBlend(Dest.DC(), 0, 0, 1, 1, Source.DC(), 0, 0, 1, 1, Blend));
  EXPECT_EQ(Dest.Raw(0, 0), 0x0080007Fu);
  // Per-pixel: the premultiplied source plus the destination weighted by
  // what the source leaves.
  SetRaw(Source, 0, 0, 0x80800000); // red at half coverage
  SetRaw(Dest, 0, 0, 0xFFFFFFFF);
  Blend.SourceConstantAlpha = 255;
  Blend.AlphaFormat = AC_SRC_ALPHA;
  ASSERT_TRUE(AlphaBlend(Dest.DC(), 0, 0, 1, 1, Source.DC(), 0, 0, 1, 1, Blend));
  EXPECT_EQ(Dest.Raw(0, 0), 0xFFFF7F7Fu);
  // Both: the constant scales the source first.
  SetRaw(Source, 0, 0, 0xFFFF0000);
  SetRaw(Dest, 0, 0, 0xFF0000FF);
  Blend.SourceConstantAlpha = 51;
  ASSERT_TRUE(AlphaBlend(Dest.DC(), 0, 0, 1, 1, Source.DC(), 0, 0, 1, 1, Blend));
  EXPECT_EQ(Dest.Raw(0, 0), 0xFF3300CCu);
}

TEST(Blit, AlphaBlendRefusesBadRectangles) {
  TTestCanvas Source(2, 2), Dest(4, 4);
  BLENDFUNCTION Blend;
  EXPECT_FALSE(AlphaBlend(Dest.DC(), 0, 0, 2, 2, Source.DC(), 1, 1, 2, 2, Blend))
      << "the source rectangle leaves the source";
  EXPECT_FALSE(AlphaBlend(Dest.DC(), 0, 0, -2, 2, Source.DC(), 0, 0, 2, 2, Blend));
  EXPECT_FALSE(AlphaBlend(Dest.DC(), 1, 1, 2, 2, Dest.DC(), 0, 0, 2, 2, Blend))
      << "overlapping areas of one surface";
  Blend.BlendOp = 1;
  EXPECT_FALSE(AlphaBlend(Dest.DC(), 0, 0, 2, 2, Source.DC(), 0, 0, 2, 2, Blend));
}

TEST(Blit, GradientFillRectangles) {
  TRIVERTEX V[2];
  V[0].x = 0, V[0].y = 0, V[0].Red = 0xFF00, V[0].Alpha = 0xFF00;
  V[1].x = 4, V[1].y = 2, V[1].Blue = 0xFF00;
  const GRADIENT_RECT Mesh{0, 1};
  TTestCanvas H(4, 2);
  ASSERT_TRUE(GradientFill(H.DC(), V, 2, &Mesh, 1, GRADIENT_FILL_RECT_H));
  const std::uint32_t Expected[4] = {0xFFFF0000, 0xBFBF003F, 0x7F7F007F, 0x3F3F00BF};
  for (Integer X = 0; X < 4; ++X) {
    EXPECT_EQ(H.Raw(X, 0), Expected[X]) << X;
    EXPECT_EQ(H.Raw(X, 1), Expected[X]) << X;
  }
  TTestCanvas Vt(1, 2);
  V[1].x = 1;
  ASSERT_TRUE(GradientFill(Vt.DC(), V, 2, &Mesh, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(Vt.Raw(0, 0), 0xFFFF0000u);
  EXPECT_EQ(Vt.Raw(0, 1), 0x7F7F007Fu);
  const GRADIENT_RECT Bad{0, 5};
  EXPECT_FALSE(GradientFill(H.DC(), V, 2, &Bad, 1, GRADIENT_FILL_RECT_H));
}

// The gradient's colour at a pixel, worked out on its own for that pixel:
// the straightforward per-pixel rule that the span filling must reproduce.
std::uint32_t GradientPixelOracle(const TRIVERTEX& A, const TRIVERTEX& B, bool Vertical, Integer X,
                                  Integer Y, bool Mono) {
  const bool AFirst = Vertical ? A.y <= B.y : A.x <= B.x;
  const TRIVERTEX& From = AFirst ? A : B;
  const TRIVERTEX& To = AFirst ? B : A;
  const Int64 Span = Vertical ? std::abs(B.y - A.y) : std::abs(B.x - A.x);
  const Int64 Pos = Vertical ? Y - std::min(A.y, B.y) : X - std::min(A.x, B.x);
  const double T = Span > 0 ? double(Pos) / double(Span) : 0.0;
  auto Channel = [&](COLOR16 C0, COLOR16 C1) {
    return std::uint32_t(std::clamp(C0 + (double(C1) - C0) * T, 0.0, 65535.0)) >> 8;
  };
  const std::uint32_t V = (Channel(From.Alpha, To.Alpha) << 24) |
                          (Channel(From.Red, To.Red) << 16) | (Channel(From.Green, To.Green) << 8) |
                          Channel(From.Blue, To.Blue);
  return Mono ? MonoPixelFromColorRef(ColorRefFromPixel(V)) : V;
}

TEST(Blit, GradientRectanglesMatchThePerPixelRuleUnderClipping) {
  auto Vertex = [](Integer X, Integer Y, COLOR16 R, COLOR16 G, COLOR16 B, COLOR16 A) {
    TRIVERTEX V;
    V.x = X, V.y = Y, V.Red = R, V.Green = G, V.Blue = B, V.Alpha = A;
    return V;
  };
  const struct {
    const char* Name;
    TRIVERTEX A, B;
  } Shapes[] = {
      {"one pixel", Vertex(3, 4, 0xFF00, 0, 0, 0), Vertex(4, 5, 0, 0, 0xFF00, 0xFF00)},
      {"wide", Vertex(1, 2, 0x1234, 0xFFFF, 0x0100, 0), Vertex(29, 9, 0xFEDC, 0, 0x8000, 0x4000)},
      {"tall", Vertex(5, 0, 0, 0x8000, 0xFFFF, 0xFF00), Vertex(9, 23, 0xFFFF, 0x7FFF, 0, 0)},
      {"corners swapped", Vertex(27, 20, 0xF000, 0x0F00, 0x00F0, 0x000F),
       Vertex(2, 1, 0x0F00, 0xF000, 0x000F, 0x00F0)},
      {"leaving the surface", Vertex(-6, -3, 0xFFFF, 0xFFFF, 0xFFFF, 0),
       Vertex(40, 30, 0, 0x3300, 0x9900, 0)},
      {"grey levels around the mono threshold", Vertex(0, 0, 0x7000, 0x7000, 0x7000, 0),
       Vertex(32, 24, 0x9000, 0x9000, 0x9000, 0)},
      {"empty", Vertex(8, 8, 0xFF00, 0, 0, 0), Vertex(8, 15, 0, 0, 0xFF00, 0)},
  };
  const GRADIENT_RECT Mesh{0, 1};
  for (const auto& Shape : Shapes)
    for (bool Vertical : {false, true})
      for (bool Mono : {false, true})
        for (bool Holed : {false, true}) {
          SCOPED_TRACE(std::string(Shape.Name) + (Vertical ? " vertical" : " horizontal") +
                       (Mono ? " mono" : "") + (Holed ? " holed clip" : ""));
          TTestCanvas Canvas(32, 24, RGB(10, 200, 30), Mono);
          const std::uint32_t Background = Canvas.Raw(0, 0);
          auto Inside = [&](Integer X, Integer Y) {
            const bool InHole = X >= 6 && X < 20 && Y >= 3 && Y < 8;
            return !(Holed && (InHole || X >= 30)) && X >= std::min(Shape.A.x, Shape.B.x) &&
                   X < std::max(Shape.A.x, Shape.B.x) && Y >= std::min(Shape.A.y, Shape.B.y) &&
                   Y < std::max(Shape.A.y, Shape.B.y);
          };
          if (Holed) {
            ExcludeClipRect(Canvas.DC(), 6, 3, 20, 8);
            ExcludeClipRect(Canvas.DC(), 30, 0, 32, 24);
          }
          const TRIVERTEX V[2] = {Shape.A, Shape.B};
          ASSERT_TRUE(GradientFill(Canvas.DC(), V, 2, &Mesh, 1,
                                   Vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H));
          for (Integer Y = 0; Y < Canvas.Height(); ++Y)
            for (Integer X = 0; X < Canvas.Width(); ++X)
              ASSERT_EQ(Canvas.Raw(X, Y),
                        Inside(X, Y) ? GradientPixelOracle(Shape.A, Shape.B, Vertical, X, Y, Mono)
                                     : Background)
                  << X << "," << Y;
        }
}

// Gradients drawn one after another, alike but for one thing each time (the
// clip's start, the colours, the place, the surface), each still gives the
// per-pixel rule's pixels: nothing of the one before carries over.
TEST(Blit, GradientsDrawnInTurnEachKeepToTheirOwnColours) {
  auto Vertex = [](Integer X, Integer Y, COLOR16 R, COLOR16 B) {
    TRIVERTEX V;
    V.x = X, V.y = Y, V.Red = R, V.Blue = B;
    return V;
  };
  struct TDraw {
    TRIVERTEX A, B;
    Integer ClipLeft, ClipFrom; // columns (rows) cut before and from these
    bool Mono;
  };
  const TDraw Draws[] = {
      {Vertex(0, 0, 0xFF00, 0), Vertex(24, 6, 0, 0xFF00), 0, 32, false},
      {Vertex(0, 0, 0xFF00, 0), Vertex(24, 6, 0, 0xFF00), 5, 32, false},
      {Vertex(0, 0, 0xFF00, 0), Vertex(24, 6, 0, 0xFF00), 0, 32, false},
      {Vertex(0, 0, 0xFE00, 0), Vertex(24, 6, 0, 0xFF00), 0, 32, false},
      {Vertex(3, 1, 0xFF00, 0), Vertex(27, 7, 0, 0xFF00), 0, 32, false},
      {Vertex(3, 1, 0xFF00, 0), Vertex(27, 7, 0, 0xFF00), 0, 32, true},
      {Vertex(0, 0, 0xFF00, 0), Vertex(24, 6, 0, 0xFF00), 2, 32, false},
      // As many pixels as the one before, starting elsewhere.
      {Vertex(0, 0, 0xFF00, 0), Vertex(24, 6, 0, 0xFF00), 0, 22, false},
  };
  const GRADIENT_RECT Mesh{0, 1};
  for (bool Vertical : {false, true})
    for (const TDraw& Draw : Draws) {
      SCOPED_TRACE(std::to_string(Draw.A.x) + " " + std::to_string(Draw.ClipLeft) +
                   (Vertical ? " vertical" : "") + (Draw.Mono ? " mono" : ""));
      TTestCanvas Canvas(32, 24, RGB(10, 200, 30), Draw.Mono);
      const std::uint32_t Background = Canvas.Raw(31, 23);
      // The clip cuts the first columns, or rows for a vertical gradient.
      if (Draw.ClipLeft > 0)
        ExcludeClipRect(Canvas.DC(), 0, 0, Vertical ? 32 : Draw.ClipLeft,
                        Vertical ? Draw.ClipLeft : 24);
      ExcludeClipRect(Canvas.DC(), Vertical ? 0 : Draw.ClipFrom, Vertical ? Draw.ClipFrom : 0, 32,
                      24);
      const TRIVERTEX V[2] = {Draw.A, Draw.B};
      const TRIVERTEX Tall[2] = {Draw.A,
                                 Vertex(Draw.B.x - 18, Draw.B.y + 14, Draw.B.Red, Draw.B.Blue)};
      const TRIVERTEX* Used = Vertical ? Tall : V;
      ASSERT_TRUE(GradientFill(Canvas.DC(), Used, 2, &Mesh, 1,
                               Vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H));
      for (Integer Y = 0; Y < Canvas.Height(); ++Y)
        for (Integer X = 0; X < Canvas.Width(); ++X) {
          const Integer At = Vertical ? Y : X;
          const bool Cut = At < Draw.ClipLeft || At >= Draw.ClipFrom;
          const bool In =
              !Cut && X >= Used[0].x && X < Used[1].x && Y >= Used[0].y && Y < Used[1].y;
          ASSERT_EQ(Canvas.Raw(X, Y),
                    In ? GradientPixelOracle(Used[0], Used[1], Vertical, X, Y, Draw.Mono)
                       : Background)
              << X << "," << Y;
        }
    }
}

TEST(Blit, DIBSectionsExposeTheirRowsInHeaderOrder) {
  for (LONG Height : {2, -2}) {
    BITMAPINFO Info;
    Info.bmiHeader.biWidth = 3;
    Info.bmiHeader.biHeight = Height;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    HBITMAP Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    ASSERT_TRUE(Bitmap && Bits);
    // The first row in memory: the bottom one for bottom-up, else the top one.
    auto* Pixels = static_cast<std::uint32_t*>(Bits);
    Pixels[0] = 0x00112233;
    HDC DC = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(DC, Bitmap);
    EXPECT_EQ(GetPixel(DC, 0, Height > 0 ? 1 : 0), RGB(0x11, 0x22, 0x33));
    DIBSECTION Section;
    ASSERT_EQ(GetObject(Bitmap, sizeof Section, &Section), Integer(sizeof Section));
    EXPECT_EQ(Section.dsBm.bmBits, Bits);
    EXPECT_EQ(Section.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(Section.dsBmih.biHeight, Height);
    SelectObject(DC, Old);
    DeleteDC(DC);
    DeleteObject(Bitmap);
  }
}

// A device-dependent bitmap wide enough for spread rows (its stride is not
// its width's) gives and takes its pixels row by row: the bitmap bits, the
// device-independent bits and a copy onto a DIB section, whose rows are
// packed, all see the pixels written.
TEST(Blit, WideBitmapsKeepTheirRowsThroughEveryTransfer) {
  constexpr Integer Width = 300, Height = 3;
  std::vector<std::uint32_t> Pixels(std::size_t(Width * Height));
  for (std::size_t I = 0; I < Pixels.size(); ++I)
    Pixels[I] = std::uint32_t(I * 2654435761u) & 0x00FFFFFFu;
  const std::size_t Bytes = Pixels.size() * 4;
  HBITMAP Made = CreateBitmap(Width, Height, 1, 32, Pixels.data());
  HDC Screen = GetDC(nullptr);
  HBITMAP Set = CreateCompatibleBitmap(Screen, Width, Height);
  ReleaseDC(nullptr, Screen);
  ASSERT_EQ(SetBitmapBits(Set, DWORD(Bytes), Pixels.data()), LONG(Bytes));
  for (HBITMAP Bitmap : {Made, Set}) {
    std::vector<std::uint32_t> Back(Pixels.size());
    ASSERT_EQ(GetBitmapBits(Bitmap, LONG(Bytes), Back.data()), LONG(Bytes));
    EXPECT_EQ(Back, Pixels);
    BITMAPINFO Info;
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biBitCount = 32;
    std::fill(Back.begin(), Back.end(), 0u);
    HDC Reader = CreateCompatibleDC(nullptr);
    ASSERT_EQ(GetDIBits(Reader, Bitmap, 0, Height, Back.data(), &Info, DIB_RGB_COLORS), Height);
    EXPECT_EQ(Back, Pixels);
    void* SectionBits = nullptr;
    HBITMAP Section = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &SectionBits, nullptr, 0);
    ASSERT_TRUE(Section && SectionBits);
    HDC Source = CreateCompatibleDC(nullptr);
    HGDIOBJ OldSource = SelectObject(Source, Bitmap);
    HGDIOBJ OldReader = SelectObject(Reader, Section);
    BitBlt(Reader, 0, 0, Width, Height, Source, 0, 0, SRCCOPY);
    const auto* Copied = static_cast<const std::uint32_t*>(SectionBits);
    EXPECT_TRUE(std::equal(Pixels.begin(), Pixels.end(), Copied));
    SelectObject(Reader, OldReader);
    SelectObject(Source, OldSource);
    DeleteDC(Source);
    DeleteDC(Reader);
    DeleteObject(Section);
  }
  EXPECT_NE(LookupBitmap(Made)->Surface->Stride(), Width * 4) << "the rows are spread";
  DeleteObject(Set);
  DeleteObject(Made);
}

TEST(Blit, CopyImageDuplicatesBitmaps) {
  // A bitmap still selected into a DC: copies read it without disturbing it.
  TTestCanvas Canvas(2, 2, RGB(0, 0, 255));
  SetRaw(Canvas, 1, 0, 0x80112233);
  const Integer ObjectsBefore = Integer(GdiObjectCount());
  const struct {
    UINT Flags;
    Integer Width, Height;
    bool Section;
    WORD Bits;
  } Cases[] = {
      {LR_CREATEDIBSECTION, 0, 0, true, 32},
      {LR_DEFAULTCOLOR, 0, 0, false, 32},
      {LR_DEFAULTCOLOR, 4, 2, false, 32},
      {LR_MONOCHROME, 0, 0, false, 1},
  };
  for (const auto& Case : Cases) {
    HBITMAP Copy = static_cast<HBITMAP>(
        CopyImage(Canvas.Bitmap(), IMAGE_BITMAP, Case.Width, Case.Height, Case.Flags));
    ASSERT_TRUE(Copy) << Case.Flags;
    ASSERT_NE(Copy, Canvas.Bitmap());
    DIBSECTION Info;
    GetObject(Copy, sizeof Info, &Info);
    EXPECT_EQ(Info.dsBm.bmWidth, Case.Width ? Case.Width : 2);
    EXPECT_EQ(Info.dsBm.bmBitsPixel, Case.Bits);
    EXPECT_EQ(Info.dsBm.bmBits != nullptr, Case.Section);
    TTestCanvas Reader(1, 1);
    HGDIOBJ Old = SelectObject(Reader.DC(), Copy);
    if (Case.Bits == 32) {
      const Integer Right = Case.Width ? Case.Width - 1 : 1;
      EXPECT_EQ(DCSurface(Reader.DC())->Pixel(Right, 0), 0x80112233u) << "alpha kept";
      EXPECT_EQ(GetPixel(Reader.DC(), 0, 1), RGB(0, 0, 255));
    } else {
      EXPECT_EQ(GetPixel(Reader.DC(), 0, 1), RGB(0, 0, 0)) << "blue is nearer black";
    }
    SelectObject(Reader.DC(), Old);
    DeleteObject(Copy);
  }
  EXPECT_EQ(Integer(GdiObjectCount()), ObjectsBefore);
  EXPECT_EQ(GetPixel(Canvas.DC(), 0, 0), RGB(0, 0, 255));
  // Returning the original when nothing changes; deleting it when asked.
  HBITMAP Plain = CreateBitmap(3, 3, 1, 32, nullptr);
  EXPECT_EQ(CopyImage(Plain, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG), Plain);
  HGDIOBJ Moved = CopyImage(Plain, IMAGE_BITMAP, 0, 0, LR_COPYDELETEORG);
  ASSERT_TRUE(Moved);
  EXPECT_EQ(GetObjectType(Plain), 0u);
  DeleteObject(Moved);
  EXPECT_EQ(CopyImage(nullptr, IMAGE_BITMAP, 0, 0, 0), nullptr);
  EXPECT_EQ(CopyImage(Canvas.Bitmap(), 1, 0, 0, 0), nullptr);
  EXPECT_EQ(CopyImage(Canvas.Bitmap(), IMAGE_BITMAP, -1, 0, 0), nullptr);
}

TEST(Blit, DIBitsRoundTripThroughEveryDepth) {
  TTestCanvas Canvas(3, 2);
  SetPixel(Canvas.DC(), 0, 0, RGB(1, 2, 3));
  SetPixel(Canvas.DC(), 2, 1, RGB(0, 0, 0));
  BITMAPINFO Query;
  ASSERT_EQ(GetDIBits(Canvas.DC(), Canvas.Bitmap(), 0, 0, nullptr, &Query, DIB_RGB_COLORS), 2);
  EXPECT_EQ(Query.bmiHeader.biWidth, 3);
  EXPECT_EQ(Query.bmiHeader.biHeight, 2);
  EXPECT_EQ(Query.bmiHeader.biBitCount, 32);
  EXPECT_EQ(Query.bmiHeader.biSizeImage, 24u);
  for (WORD Depth : {WORD(32), WORD(24), WORD(1)})
    for (LONG Height : {2, -2}) {
      BITMAPINFO Info;
      Info.bmiHeader.biWidth = 3;
      Info.bmiHeader.biHeight = Height;
      Info.bmiHeader.biBitCount = Depth;
      std::vector<Byte> Bits(std::size_t(DIBRowBytes(3, Depth)) * 2);
      ASSERT_EQ(GetDIBits(Canvas.DC(), Canvas.Bitmap(), 0, 2, Bits.data(), &Info, DIB_RGB_COLORS),
                2);
      const std::size_t TopRow = Height > 0 ? std::size_t(DIBRowBytes(3, Depth)) : 0;
      if (Depth == 24) {
        EXPECT_EQ(Bits[TopRow], 3); // blue first
        EXPECT_EQ(Bits[TopRow + 2], 1);
      }
      if (Depth == 1) {
        EXPECT_EQ(Info.bmiColors[1].rgbRed, 255);
        EXPECT_EQ(Bits[TopRow] & 0xE0, 0x60) << "dark, white, white";
      }
      TTestCanvas Copy(3, 2, RGB(9, 9, 9));
      SelectObject(Copy.DC(), GetStockObject(BLACK_BRUSH));
      ASSERT_EQ(SetDIBits(Copy.DC(), Copy.Bitmap(), 0, 2, Bits.data(), &Info, DIB_RGB_COLORS), 2);
      const COLORREF Corner = Depth == 1 ? RGB(0, 0, 0) : RGB(1, 2, 3);
      EXPECT_EQ(Copy.At(0, 0), Corner) << Depth << " " << Height;
      EXPECT_EQ(Copy.At(2, 1), RGB(0, 0, 0)) << Depth << " " << Height;
      EXPECT_EQ(Copy.At(1, 1), RGB(255, 255, 255)) << Depth << " " << Height;
    }
}

TEST(Blit, PackedPixelsDrawLikeABitmap) {
  // Bottom-up 2 x 2: the first row in memory is the bottom one.
  const std::uint32_t Pixels[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00000000};
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = 2;
  Info.bmiHeader.biHeight = 2;
  Info.bmiHeader.biBitCount = 32;
  TTestCanvas Canvas(4, 4);
  EXPECT_EQ(
      StretchDIBits(Canvas.DC(), 0, 0, 4, 4, 0, 0, 2, 2, Pixels, &Info, DIB_RGB_COLORS, SRCCOPY),
      2);
  EXPECT_EQ(Canvas.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Canvas.At(3, 3), RGB(0, 255, 0));
  // Source rows of bottom-up images count from the bottom: row 0 is the bottom one.
  TTestCanvas Row(2, 1);
  EXPECT_EQ(StretchDIBits(Row.DC(), 0, 0, 2, 1, 0, 0, 2, 1, Pixels, &Info, DIB_RGB_COLORS, SRCCOPY),
            1);
  EXPECT_EQ(Row.At(0, 0), RGB(0, 0, 255));
  TTestCanvas Whole(2, 2);
  EXPECT_EQ(SetDIBitsToDevice(Whole.DC(), 0, 0, 2, 2, 0, 0, 0, 2, Pixels, &Info, DIB_RGB_COLORS),
            2);
  EXPECT_EQ(Whole.At(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(Whole.At(1, 1), RGB(0, 255, 0));
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 2, 2, 0, 0, 2, 2, Pixels, &Info, DIB_RGB_COLORS, SRCCOPY),
            0);
}

TEST(Blit, BadArgumentsFail) {
  TTestCanvas Canvas(2, 2);
  EXPECT_FALSE(BitBlt(Canvas.DC(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(Canvas.DC(), 0, 0, 2, 2, nullptr, 0, 0, PATCOPY)) << "no source needed";
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, Canvas.DC(), 0, 0, SRCCOPY));
  EXPECT_FALSE(StretchBlt(Canvas.DC(), 0, 0, 2, 2, Canvas.DC(), 0, 0, 0, 2, SRCCOPY));
  // Huge extents are clipped to what is visible: no allocation, no long walk.
  TTestCanvas Small(2, 2, RGB(0, 0, 0));
  EXPECT_TRUE(
      StretchBlt(Canvas.DC(), 0, 0, 2000000000, 2000000000, Small.DC(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(Canvas.At(1, 1), RGB(0, 0, 0));
  BLENDFUNCTION Blend;
  EXPECT_TRUE(AlphaBlend(Canvas.DC(), 0, 0, 2000000000, 2000000000, Small.DC(), 0, 0, 2, 2, Blend));
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = 3;
  Info.bmiHeader.biHeight = 2;
  Info.bmiHeader.biBitCount = 8;
  void* Bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr);
  EXPECT_EQ(Bits, nullptr);
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biWidth = 100000;
  Info.bmiHeader.biHeight = 100000;
  EXPECT_EQ(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr)
      << "oversized";
  Info.bmiHeader.biWidth = 5;
  std::vector<Byte> Buffer(1000);
  EXPECT_EQ(GetDIBits(Canvas.DC(), Canvas.Bitmap(), 0, 2, Buffer.data(), &Info, DIB_RGB_COLORS), 0)
      << "the width must match the bitmap";
  EXPECT_EQ(GetDIBits(Canvas.DC(), nullptr, 0, 2, Buffer.data(), &Info, DIB_RGB_COLORS), 0);
}

namespace {

// A memory DC over a 24-bit section.
struct TRgb24Canvas {
  HDC DC = CreateCompatibleDC(nullptr);
  HBITMAP Bitmap;
  HGDIOBJ Old;
  TRgb24Canvas(Integer Width, Integer Height) {
    BITMAPINFO Info{};
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biBitCount = 24;
    void* Bits = nullptr;
    Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    Old = SelectObject(DC, Bitmap);
  }
  ~TRgb24Canvas() {
    SelectObject(DC, Old);
    DeleteObject(Bitmap);
    DeleteDC(DC);
  }
};

void FillNoise(HDC DC, Integer Width, Integer Height, std::uint32_t Seed) {
  for (Integer Y = 0; Y < Height; ++Y)
    for (Integer X = 0; X < Width; ++X)
      DCSurface(DC)->SetPixel(
          X, Y, (std::uint32_t(X * 73 + Y * 151) + Seed * 31) * 2654435761u & 0xFFFFFFu);
}

} // namespace

TEST(Blit, DirectRowsAgreeWithTheGeneralPathForEveryOperation) {
  // Between 32-bit surfaces rows go straight through the operation; 24-bit
  // ones take the general path. With a hatch brush, a clip of two
  // rectangles and a source reaching outside its surface, both must give
  // the same colours.
  constexpr Integer W = 9, H = 6;
  TTestCanvas Source32(W, H), Dest32(W, H);
  TRgb24Canvas Source24(W, H), Dest24(W, H);
  ASSERT_EQ(DCSurface(Dest24.DC)->Format(), TSurfaceFormat::Rgb24);
  FillNoise(Source32.DC(), W, H, 1);
  FillNoise(Source24.DC, W, H, 1);
  HBRUSH Brush = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 30, 90));
  HRGN Clip = CreateRectRgn(1, 1, 4, 5);
  HRGN Second = CreateRectRgn(5, 0, 8, 3);
  CombineRgn(Clip, Clip, Second, RGN_OR);
  for (HDC DC : {Dest32.DC(), Dest24.DC}) {
    SelectObject(DC, Brush);
    SelectClipRgn(DC, Clip);
  }
  for (DWORD Index = 0; Index < 256; ++Index) {
    FillNoise(Dest32.DC(), W, H, 2);
    FillNoise(Dest24.DC, W, H, 2);
    ASSERT_TRUE(BitBlt(Dest32.DC(), 1, 0, 7, 6, Source32.DC(), 3, -1, Index << 16));
    ASSERT_TRUE(BitBlt(Dest24.DC, 1, 0, 7, 6, Source24.DC, 3, -1, Index << 16));
    for (Integer Y = 0; Y < H; ++Y)
      for (Integer X = 0; X < W; ++X)
        ASSERT_EQ(Dest32.Raw(X, Y) & 0xFFFFFF, DCSurface(Dest24.DC)->Pixel(X, Y) & 0xFFFFFF)
            << "operation " << Index << " at " << X << "," << Y;
  }
  for (HDC DC : {Dest32.DC(), Dest24.DC}) {
    SelectObject(DC, GetStockObject(WHITE_BRUSH));
    SelectClipRgn(DC, nullptr);
  }
  DeleteObject(Brush);
  DeleteObject(Clip);
  DeleteObject(Second);
}
