// The screen is composed again only where windows changed: the result is
// always the one a composition of the whole screen gives, and what nothing
// changed is left as it is.

#include <functional>
#include <random>

#include "WindowsTestSupport.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/Text.h"
#include "platform/windows/Damage.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowInternals.h"

namespace {

using CompositionTest = WindowTest;

std::vector<std::uint32_t> ScreenBytes() {
  ComposeScreen(); // as every reader of the screen does
  const TSurface& S = *LookupBitmap(GetVirtualScreenBitmap())->Surface;
  std::vector<std::uint32_t> Out;
  Out.reserve(std::size_t(S.Width()) * std::size_t(S.Height()));
  for (Integer Y = 0; Y < S.Height(); ++Y)
    Out.insert(Out.end(), S.Row32(Y), S.Row32(Y) + S.Width());
  return Out;
}

TEST(DamageTest, KeepsAFewRectanglesThatCoverWhatWasAdded) {
  TDamage D;
  D.Add({10, 10, 20, 20});
  D.Add({12, 12, 18, 18}); // inside: nothing new
  D.Add({0, 0, 0, 5});     // empty
  EXPECT_EQ(D.Rects(), (std::vector<TRect>{{10, 10, 20, 20}}));
  D.Add({5, 5, 25, 25}); // covers the first
  EXPECT_EQ(D.Rects(), (std::vector<TRect>{{5, 5, 25, 25}}));
  for (Integer I = 0; I < Integer(TDamage::Limit); ++I)
    D.Add({100 + 10 * I, 50, 105 + 10 * I, 60});
  EXPECT_EQ(D.Rects(), (std::vector<TRect>{{5, 5, 255, 60}})); // their bounds
  D.Clear();
  EXPECT_TRUE(D.IsEmpty());
}

// Random work on layered, keyed, shaped and shadowed windows: after each
// step the screen composed where damaged equals the whole screen composed.
TEST_F(CompositionTest, ComposingWhatChangedGivesTheWholeComposition) {
  Register("Shadowed", CS_DROPSHADOW, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1)));
  std::mt19937 Random(31);
  auto Pick = [&](int N) { return int(Random() % unsigned(N)); };
  auto Colour = [&] { return RGB(Pick(256), Pick(256), Pick(256)); };
  std::vector<HWND> Tops, Kids;
  for (int I = 0; I < 5; ++I) {
    const DWORD Ex = I == 1 || I == 2 ? WS_EX_LAYERED : 0;
    HWND T = TopLevel({40 + 90 * I, 30 + 60 * I, 300 + 90 * I, 260 + 60 * I},
                      WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Painter(Colour()), Ex,
                      I == 3 ? "Shadowed" : "Recorder");
    if (I == 1) SetLayeredWindowAttributes(T, 0, 140, LWA_ALPHA);
    if (I == 4) SetWindowRgn(T, CreateEllipticRgn(0, 0, 260, 230), 1);
    Tops.push_back(T);
    for (int K = 0; K < 3; ++K)
      Kids.push_back(Child(T, {20 + 60 * K, 20 + 50 * K, 90 + 60 * K, 80 + 50 * K}, WS_VISIBLE,
                           Painter(Colour())));
  }
  SetLayeredWindowAttributes(Tops[2], GetSysColor(COLOR_WINDOW), 255, LWA_COLORKEY);
  Headless::ProcessMessages();
  for (int Step = 0; Step < 120; ++Step) {
    const HWND T = Tops[std::size_t(Pick(int(Tops.size())))];
    const HWND K = Kids[std::size_t(Pick(int(Kids.size())))];
    switch (Pick(8)) {
    case 0:
      SetWindowPos(T, nullptr, Pick(600) - 100, Pick(400) - 100, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case 1:
      SetWindowPos(T, nullptr, 0, 0, 100 + Pick(300), 100 + Pick(300),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case 2:
      ShowWindow(T, Pick(2) ? SW_HIDE : SW_SHOWNA);
      break;
    case 3:
      SetWindowPos(T, Pick(2) ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case 4:
      Handlers()[K] = Painter(Colour());
      InvalidateRect(K, nullptr, 1);
      break;
    case 5:
      SetWindowPos(K, nullptr, Pick(200) - 20, Pick(200) - 20, 20 + Pick(100), 20 + Pick(100),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case 6:
      ScrollWindowEx(T, Pick(21) - 10, Pick(21) - 10, nullptr, nullptr, nullptr, nullptr,
                     SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
      break;
    case 7:
      if (T == Tops[1]) SetLayeredWindowAttributes(T, 0, BYTE(Pick(256)), LWA_ALPHA);
      break;
    }
    Headless::ProcessMessages();
    const std::vector<std::uint32_t> ByDamage = ScreenBytes();
    MarkScreenStale();
    ComposeScreen();
    ASSERT_EQ(ByDamage, ScreenBytes()) << "step " << Step;
  }
}

// Marks drawn straight on the screen stay until a window changes over them.
TEST_F(CompositionTest, OnlyWhatChangedIsComposedAgain) {
  HWND Left = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, Painter(RGB(0, 0, 255)));
  HWND Right = TopLevel({200, 0, 300, 100}, WS_POPUP | WS_VISIBLE, Painter(RGB(0, 255, 0)));
  Headless::ProcessMessages();
  auto Mark = [](Integer X, Integer Y) {
    HDC Screen = GetDC(nullptr);
    SetPixel(Screen, X, Y, RGB(255, 0, 0));
    ReleaseDC(nullptr, Screen);
  };
  Mark(50, 50);
  Mark(250, 50);
  Mark(150, 50);               // the desktop
  Headless::ProcessMessages(); // nothing changed
  EXPECT_EQ(Headless::ScreenPixel(50, 50), RGB(255, 0, 0));
  InvalidateRect(Right, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(250, 50), RGB(0, 255, 0));
  EXPECT_EQ(Headless::ScreenPixel(50, 50), RGB(255, 0, 0));
  EXPECT_EQ(Headless::ScreenPixel(150, 50), RGB(255, 0, 0));
  SetWindowPos(Left, nullptr, 10, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(50, 50), RGB(0, 0, 255));
  EXPECT_EQ(Headless::ScreenPixel(5, 50), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(Headless::ScreenPixel(150, 50), RGB(255, 0, 0));
}

// A screen DC reads what the windows show, though nothing composed the
// screen since they painted.
TEST_F(CompositionTest, ScreenDCsReadTheComposedPicture) {
  HWND Window = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, Painter(RGB(0, 0, 255)));
  auto ScreenPixels = [] {
    HDC Screen = GetDC(nullptr);
    HDC Memory = CreateCompatibleDC(Screen);
    HBITMAP Copy = CreateCompatibleBitmap(Screen, 1, 1);
    HGDIOBJ Old = SelectObject(Memory, Copy);
    BitBlt(Memory, 0, 0, 1, 1, Screen, 60, 60, SRCCOPY);
    const std::pair<COLORREF, COLORREF> Read{GetPixel(Screen, 50, 50), GetPixel(Memory, 0, 0)};
    SelectObject(Memory, Old);
    DeleteObject(Copy);
    DeleteDC(Memory);
    ReleaseDC(nullptr, Screen);
    return Read;
  };
  Headless::ProcessMessages();
  EXPECT_EQ(ScreenPixels(), std::make_pair(RGB(0, 0, 255), RGB(0, 0, 255)));
  Handlers()[Window] = Painter(RGB(0, 128, 0));
  InvalidateRect(Window, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_EQ(ScreenPixels(), std::make_pair(RGB(0, 128, 0), RGB(0, 128, 0)));
}

// A screen DC brings the screen up to date when its pixels are first drawn
// or read; one that only measures or asks for sizes leaves the composition
// for later.
TEST_F(CompositionTest, ScreenDCsComposeAtTheirFirstPixelOnly) {
  struct TCase {
    const char* Name;
    std::function<void(HDC)> Use;
    bool Composes;
  };
  const std::vector<TCase> Cases = {
      {"GetPixel", [](HDC S) { GetPixel(S, 150, 150); }, true},
      {"SetPixel", [](HDC S) { SetPixel(S, 150, 150, RGB(1, 2, 3)); }, true},
      {"FillRect",
       [](HDC S) {
         RECT R{140, 140, 150, 150};
         FillRect(S, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       true},
      {"TextOut", [](HDC S) { TextOut(S, 140, 140, "Qq", 2); }, true},
      {"BitBlt from it",
       [](HDC S) {
         HDC Memory = CreateCompatibleDC(S);
         HBITMAP Copy = CreateCompatibleBitmap(S, 1, 1);
         HGDIOBJ Old = SelectObject(Memory, Copy);
         BitBlt(Memory, 0, 0, 1, 1, S, 150, 150, SRCCOPY);
         SelectObject(Memory, Old);
         DeleteObject(Copy);
         DeleteDC(Memory);
       },
       true},
      {"text measured",
       [](HDC S) {
         SIZE Size;
         GetTextExtentPoint32(S, "Qq", 2, &Size);
         RECT R{0, 0, 200, 0};
         DrawText(S, "Qq Qq", 5, &R, DT_CALCRECT | DT_WORDBREAK);
         TEXTMETRIC Metrics;
         GetTextMetrics(S, &Metrics);
       },
       false},
      {"sizes and clip",
       [](HDC S) {
         GetDeviceCaps(S, HORZRES);
         RECT Box;
         GetClipBox(S, &Box);
         IntersectClipRect(S, 0, 0, 10, 10);
         DeleteObject(CreateCompatibleBitmap(S, 2, 2));
       },
       false},
  };
  HWND Window = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, Painter(RGB(0, 0, 255)));
  Headless::ProcessMessages();
  const TSurface& Screen = *LookupBitmap(GetVirtualScreenBitmap())->Surface;
  COLORREF Colour = RGB(0, 0, 255);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ComposeScreen();
    const std::uint32_t Before = Screen.Pixel(50, 50);
    Colour = Colour == RGB(0, 0, 255) ? RGB(0, 128, 0) : RGB(0, 0, 255);
    Handlers()[Window] = Painter(Colour);
    InvalidateRect(Window, nullptr, 1);
    Headless::ProcessMessages();
    HDC S = GetDC(nullptr);
    EXPECT_EQ(Screen.Pixel(50, 50), Before); // not composed by being made
    Case.Use(S);
    if (Case.Composes)
      EXPECT_NE(Screen.Pixel(50, 50), Before);
    else
      EXPECT_EQ(Screen.Pixel(50, 50), Before);
    ReleaseDC(nullptr, S);
    EXPECT_EQ(Headless::ScreenPixel(50, 50), Colour);
  }
}

} // namespace
