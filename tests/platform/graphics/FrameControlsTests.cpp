#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GraphicsTestSupport.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/SurfaceDump.h"

namespace {

// Distinct system colours, one letter each, so that pictures show which
// colour every pixel took.
class FrameControls : public ::testing::Test {
protected:
  void SetUp() override {
    const Integer Indexes[] = {COLOR_BTNFACE,     COLOR_BTNSHADOW,  COLOR_BTNHIGHLIGHT,
                               COLOR_3DDKSHADOW,  COLOR_3DLIGHT,    COLOR_WINDOW,
                               COLOR_WINDOWFRAME, COLOR_WINDOWTEXT, COLOR_BTNTEXT};
    const COLORREF Values[] = {RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 255, 255),
                               RGB(0, 0, 0),       RGB(224, 224, 224), RGB(250, 250, 240),
                               RGB(0, 0, 64),      RGB(0, 64, 0),      RGB(64, 0, 0)};
    SetSysColors(9, Indexes, Values);
  }
  void TearDown() override { ResetSysColors(); }

  static std::map<COLORREF, char> Legend() {
    return {{RGB(192, 192, 192), 'f'}, {RGB(128, 128, 128), 's'}, {RGB(255, 255, 255), 'h'},
            {RGB(0, 0, 0), 'd'},       {RGB(224, 224, 224), 'l'}, {RGB(250, 250, 240), 'w'},
            {RGB(0, 0, 64), 'F'},      {RGB(0, 64, 0), 't'},      {RGB(64, 0, 0), 'T'},
            {RGB(0, 255, 0), '.'}};
  }

  static std::vector<std::string> Draw(Integer Width, Integer Height,
                                       const std::function<void(HDC, RECT&)>& Paint) {
    TTestCanvas Canvas(Width, Height, RGB(0, 255, 0));
    RECT R{0, 0, Width, Height};
    Paint(Canvas.DC(), R);
    return Canvas.Picture(Legend());
  }
};

} // namespace

TEST_F(FrameControls, EdgesInTheClassicColours) {
  const struct {
    UINT Edge, Flags;
    std::vector<std::string> Expected;
  } Cases[] = {
      {EDGE_RAISED, BF_RECT | BF_MIDDLE, {"llllld", "lhhhsd", "lhffsd", "lssssd", "dddddd"}},
      {EDGE_SUNKEN, BF_RECT | BF_MIDDLE, {"sssssh", "sdddlh", "sdfflh", "sllllh", "hhhhhh"}},
      {EDGE_RAISED, BF_RECT | BF_SOFT, {"hhhhhd", "hlllsd", "hl..sd", "hssssd", "dddddd"}},
      {EDGE_ETCHED, BF_RECT, {"sssssh", "shhhsh", "sh..sh", "sssssh", "hhhhhh"}},
      {EDGE_SUNKEN,
       BF_RECT | BF_FLAT | BF_MIDDLE,
       {"ssssss", "sffffs", "sffffs", "sffffs", "ssssss"}},
      {EDGE_SUNKEN,
       BF_RECT | BF_MONO | BF_MIDDLE,
       {"FFFFFF", "FwwwwF", "FwwwwF", "FwwwwF", "FFFFFF"}},
      {EDGE_RAISED, BF_TOP | BF_LEFT, {"llllll", "lhhhhh", "lh....", "lh....", "lh...."}},
      {BDR_SUNKENINNER, BF_BOTTOM | BF_RIGHT, {".....l", ".....l", ".....l", ".....l", "llllll"}},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Draw(6, 5, [&](HDC DC, RECT& R) { DrawEdge(DC, &R, Case.Edge, Case.Flags); }),
              Case.Expected)
        << std::hex << Case.Edge << " " << Case.Flags;
}

TEST_F(FrameControls, EdgeAdjustShrinksByWhatWasDrawn) {
  RECT R{0, 0, 10, 10};
  TTestCanvas Canvas(10, 10);
  DrawEdge(Canvas.DC(), &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(R, (RECT{2, 2, 8, 8}));
  R = {0, 0, 10, 10};
  DrawEdge(Canvas.DC(), &R, BDR_RAISEDINNER, BF_LEFT | BF_BOTTOM | BF_ADJUST);
  EXPECT_EQ(R, (RECT{1, 0, 10, 9}));
  R = {0, 0, 10, 10};
  DrawEdge(Canvas.DC(), &R, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(R, (RECT{0, 0, 10, 10})) << "unchanged without BF_ADJUST";
}

TEST_F(FrameControls, EveryEdgeCombinationStaysInsideItsRectangle) {
  const UINT Looks[] = {0, BF_SOFT, BF_FLAT, BF_MONO, BF_FLAT | BF_MONO};
  for (UINT Edge = 0; Edge < 16; ++Edge)
    for (UINT Sides = 0; Sides < 32; ++Sides)
      for (UINT Look : Looks)
        for (UINT Extra : {0u, BF_MIDDLE | BF_ADJUST}) {
          TTestCanvas Canvas(12, 10, RGB(0, 255, 0));
          RECT R{2, 2, 9, 8};
          ASSERT_TRUE(DrawEdge(Canvas.DC(), &R, Edge, Sides | Look | Extra));
          EXPECT_GE(R.Left, 2);
          EXPECT_GE(R.Top, 2);
          EXPECT_LE(R.Right, 9);
          EXPECT_LE(R.Bottom, 8);
          for (Integer Y = 0; Y < 10; ++Y)
            for (Integer X = 0; X < 12; ++X)
              if (X < 2 || X >= 9 || Y < 2 || Y >= 8) {
                ASSERT_EQ(Canvas.At(X, Y), RGB(0, 255, 0))
                    << "edge " << Edge << " flags " << (Sides | Look | Extra) << " at " << X << ","
                    << Y;
              }
        }
  TTestCanvas Canvas(4, 4);
  EXPECT_FALSE(DrawEdge(Canvas.DC(), nullptr, EDGE_RAISED, BF_RECT));
  RECT R{0, 0, 4, 4};
  EXPECT_FALSE(DrawEdge(nullptr, &R, EDGE_RAISED, BF_RECT));
}

TEST_F(FrameControls, DiagonalEdges) {
  // From the bottom-left to the top-right corner: the outer line, the inner
  // one beside it, the middle below-right.
  EXPECT_EQ(Draw(4, 4,
                 [](HDC DC, RECT& R) {
                   DrawEdge(DC, &R, EDGE_RAISED, BF_DIAGONAL_ENDTOPRIGHT | BF_MIDDLE);
                 }),
            (std::vector<std::string>{"...l", "..lh", ".lhf", "lhff"}));
  EXPECT_EQ(
      Draw(4, 4,
           [](HDC DC, RECT& R) { DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_DIAGONAL_ENDBOTTOMRIGHT); }),
      (std::vector<std::string>{"h...", ".h..", "..h.", "...h"}));
}

TEST_F(FrameControls, CheckBoxes) {
  const auto Box =
      Draw(13, 13, [](HDC DC, RECT& R) { DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONCHECK); });
  EXPECT_EQ(Box, (std::vector<std::string>{"ssssssssssssh", "sddddddddddlh", "sdwwwwwwwwwlh",
                                           "sdwwwwwwwwwlh", "sdwwwwwwwwwlh", "sdwwwwwwwwwlh",
                                           "sdwwwwwwwwwlh", "sdwwwwwwwwwlh", "sdwwwwwwwwwlh",
                                           "sdwwwwwwwwwlh", "sdwwwwwwwwwlh", "slllllllllllh",
                                           "hhhhhhhhhhhhh"}));
  const auto Checked = Draw(13, 13, [](HDC DC, RECT& R) {
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  });
  EXPECT_EQ(Checked, (std::vector<std::string>{"ssssssssssssh", "sddddddddddlh", "sdwwwwwwwwwlh",
                                               "sdwwwwwwwtwlh", "sdwwwwwwttwlh", "sdwtwwwtttwlh",
                                               "sdwttwtttwwlh", "sdwtttttwwwlh", "sdwwtttwwwwlh",
                                               "sdwwwtwwwwwlh", "sdwwwwwwwwwlh", "slllllllllllh",
                                               "hhhhhhhhhhhhh"}));
  const auto Inactive = Draw(13, 13, [](HDC DC, RECT& R) {
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
  });
  EXPECT_EQ(Inactive[2], "sdfffffffffl"
                         "h")
      << "grey face";
  EXPECT_EQ(Inactive[5], "sdfsfffsssfl"
                         "h")
      << "grey mark";
  const auto Flat = Draw(13, 13, [](HDC DC, RECT& R) {
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
  });
  EXPECT_EQ(Flat[0], "sssssssssssss");
  EXPECT_EQ(Flat[1], "swwwwwwwwwwws");
}

// Glyphs set single pixels: through a moved origin they land where the plain
// drawing put them, and under a clip (a plain rectangle, or one with a hole)
// exactly the pixels inside it change.
TEST_F(FrameControls, PixelGlyphsFollowTheOriginAndTheClip) {
  const struct {
    const char* Name;
    UINT Kind;
    UINT State;
  } Glyphs[] = {
      {"grayed check", DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED},
      {"flat check", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT},
      {"arrow", DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE},
      {"size grip", DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
      {"close", DFC_CAPTION, DFCS_CAPTIONCLOSE},
  };
  const struct {
    const char* Name;
    std::function<void(HDC)> Clip;
    std::function<bool(Integer, Integer)> Inside;
  } Clips[] = {
      {"rectangle", [](HDC DC) { IntersectClipRect(DC, 1, 2, 11, 7); },
       [](Integer X, Integer Y) { return X >= 1 && X < 11 && Y >= 2 && Y < 7; }},
      {"hole", [](HDC DC) { ExcludeClipRect(DC, 3, 3, 9, 8); },
       [](Integer X, Integer Y) { return !(X >= 3 && X < 9 && Y >= 3 && Y < 8); }},
  };
  for (const auto& Glyph : Glyphs) {
    SCOPED_TRACE(Glyph.Name);
    auto Paint = [&](HDC DC, RECT& R) { DrawFrameControl(DC, &R, Glyph.Kind, Glyph.State); };
    const auto Plain = Draw(13, 13, Paint);
    EXPECT_EQ(Draw(13, 13,
                   [&](HDC DC, RECT&) {
                     SetWindowOrgEx(DC, 5, 3, nullptr);
                     RECT Moved{5, 3, 18, 16};
                     Paint(DC, Moved);
                   }),
              Plain);
    for (const auto& Clip : Clips) {
      SCOPED_TRACE(Clip.Name);
      std::vector<std::string> Want = Plain;
      for (Integer Y = 0; Y < 13; ++Y)
        for (Integer X = 0; X < 13; ++X)
          if (!Clip.Inside(X, Y)) Want[std::size_t(Y)][std::size_t(X)] = '.';
      EXPECT_EQ(Draw(13, 13,
                     [&](HDC DC, RECT& R) {
                       Clip.Clip(DC);
                       Paint(DC, R);
                     }),
                Want);
    }
  }
}

TEST_F(FrameControls, RadioButtonShapes) {
  // The mask: the 12 x 12 circle black on white in the 13 x 13 cell.
  TTestCanvas Mask(13, 13, RGB(0, 0, 0));
  RECT R{0, 0, 13, 13};
  DrawFrameControl(Mask.DC(), &R, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  EXPECT_EQ(Mask.Picture(),
            (std::vector<std::string>{
                "....####.....", "..########...", ".##########..", ".##########..", "############.",
                "############.", "############.", "############.", ".##########..", ".##########..",
                "..########...", "....####.....", "............."}));
  const auto Radio = Draw(13, 13, [](HDC DC, RECT& R) {
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  });
  // Rings split along the diagonal from the top-right to the bottom-left:
  // shadow and dark shadow above it, highlight and light below; the dot in the
  // window text colour.
  EXPECT_EQ(Radio, (std::vector<std::string>{"....ssss.....", "..ssddddss...", ".sddwwwwddh..",
                                             ".sdwwwwwwlh..", "sdwwwttwwwlh.", "sdwwttttwwlh.",
                                             "sdwwttttwwlh.", "sdwwwttwwwlh.", ".sdwwwwwwlh..",
                                             ".sdlwwwwllh..", "..hhllllhh...", "....hhhh.....",
                                             "............."}));
  // The image variant blacks out the corners; the plain one leaves them.
  TTestCanvas Image(13, 13, RGB(0, 255, 0));
  DrawFrameControl(Image.DC(), &R, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE);
  EXPECT_EQ(Image.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Image.At(12, 12), RGB(0, 0, 0));
  EXPECT_EQ(Image.At(5, 5), RGB(250, 250, 240));
}

TEST_F(FrameControls, CheckBoxBitmap) {
  HBITMAP Boxes = CreateSystemBitmap(OBM_CHECKBOXES);
  BITMAP Info;
  ASSERT_EQ(GetObject(Boxes, sizeof Info, &Info), Integer(sizeof Info));
  EXPECT_EQ(Info.bmWidth / 4, 13);
  EXPECT_EQ(Info.bmHeight / 3, 13);
  TTestCanvas Canvas(52, 39);
  HDC Source = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Source, Boxes);
  BitBlt(Canvas.DC(), 0, 0, 52, 39, Source, 0, 0, SRCCOPY);
  SelectObject(Source, Old);
  DeleteDC(Source);
  DeleteObject(Boxes);
  // Where the checked box differs from the unchecked one: the 7 x 7 mark.
  Integer Differ = 0;
  for (Integer Y = 0; Y < 13; ++Y)
    for (Integer X = 0; X < 13; ++X)
      if (Canvas.At(X, Y) != Canvas.At(13 + X, Y)) {
        ++Differ;
        EXPECT_TRUE(X >= 3 && X <= 9 && Y >= 3 && Y <= 9) << X << "," << Y;
      }
  EXPECT_EQ(Differ, 21);
  // The radio row differs by the dot; the pushed cells have a grey face.
  Integer DotPixels = 0;
  for (Integer Y = 13; Y < 26; ++Y)
    for (Integer X = 0; X < 13; ++X)
      DotPixels += Canvas.At(X, Y) != Canvas.At(13 + X, Y);
  EXPECT_EQ(DotPixels, 12);
  EXPECT_EQ(Canvas.At(26 + 5, 5), RGB(192, 192, 192));
  EXPECT_EQ(CreateSystemBitmap(12345), nullptr);
}

TEST_F(FrameControls, ScrollArrowsAndSizeGrip) {
  const auto Up =
      Draw(16, 16, [](HDC DC, RECT& R) { DrawFrameControl(DC, &R, DFC_SCROLL, DFCS_SCROLLUP); });
  // A raised button with a 7 x 4 triangle, its apex on column 7.
  EXPECT_EQ(std::vector<std::string>(Up.begin() + 5, Up.begin() + 11),
            (std::vector<std::string>{"lhffffffffffffsd", "lhfffffTffffffsd", "lhffffTTTfffffsd",
                                      "lhfffTTTTTffffsd", "lhffTTTTTTTfffsd", "lhffffffffffffsd"}));
  const auto Inactive = Draw(16, 16, [](HDC DC, RECT& R) {
    DrawFrameControl(DC, &R, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
  });
  EXPECT_EQ(Inactive[6][7], 's') << "the arrow in shadow";
  EXPECT_EQ(Inactive[10][11], 'h') << "and its highlight one pixel down-right";
  const auto Pushed = Draw(16, 16, [](HDC DC, RECT& R) {
    DrawFrameControl(DC, &R, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
  });
  EXPECT_EQ(Pushed[0], "ssssssssssssssss") << "a flat border";
  EXPECT_EQ(Pushed[7], "sffffTTTTTTTfffs") << "the arrow moved by one pixel";
  const auto Grip = Draw(
      16, 16, [](HDC DC, RECT& R) { DrawFrameControl(DC, &R, DFC_SCROLL, DFCS_SCROLLSIZEGRIP); });
  EXPECT_EQ(Grip[15], "ffffhssfhssfhssf");
  EXPECT_EQ(Grip[4], "fffffffffffffffh");
  EXPECT_EQ(Grip[0], "ffffffffffffffff");
}

TEST_F(FrameControls, PushButtonsAndBadArguments) {
  RECT R{0, 0, 6, 5};
  TTestCanvas Canvas(6, 5);
  ASSERT_TRUE(DrawFrameControl(Canvas.DC(), &R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
  EXPECT_EQ(R, (RECT{2, 2, 4, 3}));
  EXPECT_EQ(Canvas.Picture(Legend()),
            (std::vector<std::string>{"hhhhhd", "hlllsd", "hlffsd", "hssssd", "dddddd"}));
  EXPECT_FALSE(DrawFrameControl(Canvas.DC(), &R, DFC_MENU, 0));
  EXPECT_FALSE(DrawFrameControl(Canvas.DC(), &R, 99, 0));
  EXPECT_FALSE(DrawFrameControl(Canvas.DC(), nullptr, DFC_BUTTON, 0));
  EXPECT_FALSE(DrawFrameControl(nullptr, &R, DFC_BUTTON, 0));
  RECT Empty{5, 5, 0, 0};
  EXPECT_TRUE(DrawFrameControl(Canvas.DC(), &Empty, DFC_BUTTON, DFCS_BUTTONRADIO));
}

TEST_F(FrameControls, Gallery) {
  // Everything once, enlarged, as a picture for people (and a check that the
  // dump writes a PNG).
  TTestCanvas Canvas(8 * 20, 4 * 20, RGB(0, 128, 128));
  const UINT Buttons[] = {DFCS_BUTTONCHECK,
                          DFCS_BUTTONCHECK | DFCS_CHECKED,
                          DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE,
                          DFCS_BUTTON3STATE | DFCS_CHECKED,
                          DFCS_BUTTONRADIO,
                          DFCS_BUTTONRADIO | DFCS_CHECKED,
                          DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_FLAT,
                          DFCS_BUTTONPUSH};
  for (Integer I = 0; I < 8; ++I) {
    RECT R{I * 20 + 2, 2, I * 20 + 15, 15};
    DrawFrameControl(Canvas.DC(), &R, DFC_BUTTON, Buttons[I]);
  }
  const UINT Scrolls[] = {DFCS_SCROLLUP,
                          DFCS_SCROLLDOWN,
                          DFCS_SCROLLLEFT,
                          DFCS_SCROLLRIGHT | DFCS_PUSHED,
                          DFCS_SCROLLUP | DFCS_INACTIVE,
                          DFCS_SCROLLCOMBOBOX,
                          DFCS_SCROLLSIZEGRIP};
  for (Integer I = 0; I < 7; ++I) {
    RECT R{I * 20 + 2, 22, I * 20 + 18, 38};
    DrawFrameControl(Canvas.DC(), &R, DFC_SCROLL, Scrolls[I]);
  }
  const UINT Captions[] = {DFCS_CAPTIONCLOSE,
                           DFCS_CAPTIONMIN,
                           DFCS_CAPTIONMAX,
                           DFCS_CAPTIONRESTORE,
                           DFCS_CAPTIONCLOSE | DFCS_PUSHED,
                           DFCS_CAPTIONCLOSE | DFCS_INACTIVE};
  for (Integer I = 0; I < 6; ++I) {
    RECT R{I * 20 + 2, 42, I * 20 + 18, 56};
    DrawFrameControl(Canvas.DC(), &R, DFC_CAPTION, Captions[I]);
  }
  HBITMAP Boxes = CreateSystemBitmap(OBM_CHECKBOXES);
  HDC Source = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Source, Boxes);
  BitBlt(Canvas.DC(), 2, 60, 52, 39, Source, 0, 0, SRCCOPY);
  SelectObject(Source, Old);
  DeleteDC(Source);
  DeleteObject(Boxes);
  TTestCanvas Large(8 * 20 * 4, 4 * 20 * 4);
  SetStretchBltMode(Large.DC(), COLORONCOLOR);
  StretchBlt(Large.DC(), 0, 0, 640, 320, Canvas.DC(), 0, 0, 160, 80, SRCCOPY);
  const std::string File = ::testing::TempDir() + "frame-controls.png";
  ASSERT_TRUE(SaveDCToPng(Large.DC(), File));
  std::ifstream In(File, std::ios::binary);
  char Signature[8] = {};
  In.read(Signature, 8);
  EXPECT_EQ(std::string(Signature + 1, 3), "PNG");
  EXPECT_FALSE(SaveDCToPng(Large.DC(), "/nonexistent-dir/x.png"));
}
