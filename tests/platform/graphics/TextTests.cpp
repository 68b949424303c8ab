// Text: metrics, extents, TextOut / ExtTextOut placement and clipping,
// DrawText layout and DrawState. Expectations come from the font's own
// metrics and extents, never from stored pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "platform/graphics/Blit.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/Text.h"

namespace {

constexpr COLORREF White = 0xFFFFFF;

// A white 32-bit surface with a font selected; text black on white.
class TTextDC {
public:
  TTextDC(Integer Width, Integer Height, const char* Face = "Tahoma", Integer FontHeight = -16,
          BYTE Quality = NONANTIALIASED_QUALITY, Integer Escapement = 0, bool Underline = false)
      : FWidth(Width), FHeight(Height) {
    DC = CreateCompatibleDC(nullptr);
    BITMAPINFO Info{};
    Info.bmiHeader.biWidth = Width;
    Info.bmiHeader.biHeight = -Height;
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    FBitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    FOldBitmap = SelectObject(DC, FBitmap);
    FFont = CreateFont(FontHeight, 0, Escapement, Escapement, FW_NORMAL, 0, Underline, 0,
                       DEFAULT_CHARSET, 0, 0, Quality, 0, Face);
    FOldFont = SelectObject(DC, FFont);
    Clear();
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, 0);
  }
  ~TTextDC() {
    SelectObject(DC, FOldFont);
    SelectObject(DC, FOldBitmap);
    DeleteObject(FFont);
    DeleteObject(FBitmap);
    DeleteDC(DC);
  }
  void Clear(COLORREF Color = White) {
    const RECT All{0, 0, FWidth, FHeight};
    HBRUSH Brush = CreateSolidBrush(Color);
    FillRect(DC, &All, Brush);
    DeleteObject(Brush);
  }
  // From the surface: GetPixel refuses pixels outside the clip.
  COLORREF Pixel(Integer X, Integer Y) const {
    return ColorRefFromPixel(DCSurface(DC)->Pixel(X, Y) & 0xFFFFFF);
  }
  // The box of every pixel that is not Background (empty when none).
  TRect Ink(COLORREF Background = White) const {
    TRect R{FWidth, FHeight, 0, 0};
    for (Integer Y = 0; Y < FHeight; ++Y)
      for (Integer X = 0; X < FWidth; ++X)
        if (Pixel(X, Y) != Background) {
          R.Left = std::min(R.Left, X), R.Top = std::min(R.Top, Y);
          R.Right = std::max(R.Right, X + 1), R.Bottom = std::max(R.Bottom, Y + 1);
        }
    return R.Right > R.Left ? R : TRect{};
  }
  Integer CountColor(COLORREF Color) const {
    Integer N = 0;
    for (Integer Y = 0; Y < FHeight; ++Y)
      for (Integer X = 0; X < FWidth; ++X)
        N += Pixel(X, Y) == Color;
    return N;
  }
  TEXTMETRIC Metrics() const {
    TEXTMETRIC M;
    GetTextMetrics(DC, &M);
    return M;
  }
  bool SamePixels(const TTextDC& Other) const {
    for (Integer Y = 0; Y < FHeight; ++Y)
      for (Integer X = 0; X < FWidth; ++X)
        if (Pixel(X, Y) != Other.Pixel(X, Y)) return false;
    return true;
  }
  SIZE Extent(const String& Text) const {
    SIZE S;
    GetTextExtentPoint32(DC, Text.data(), Integer(Text.size()), &S);
    return S;
  }

  HDC DC;

private:
  Integer FWidth, FHeight;
  HBITMAP FBitmap;
  HGDIOBJ FOldBitmap;
  HFONT FFont;
  HGDIOBJ FOldFont;
};

bool IsEmpty(const TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

} // namespace

TEST(TextMetrics, FollowTheRequestedHeights) {
  for (Integer Height : {-11, -16, -24}) {
    TTextDC T(4, 4, "Tahoma", Height);
    const TEXTMETRIC M = T.Metrics();
    EXPECT_EQ(M.tmHeight, M.tmAscent + M.tmDescent);
    EXPECT_EQ(M.tmHeight - M.tmInternalLeading, -Height) << "character height";
    EXPECT_GT(M.tmAveCharWidth, 0);
    EXPECT_GE(M.tmMaxCharWidth, M.tmAveCharWidth);
  }
  for (Integer Cell : {13, 20, 31}) {
    TTextDC T(4, 4, "Tahoma", Cell);
    EXPECT_NEAR(T.Metrics().tmHeight, Cell, 1) << "cell height";
  }
}

TEST(TextMetrics, FacesMapToInstalledOnes) {
  struct TCase {
    const char* Requested;
    const char* Installed;
    bool Fixed;
  };
  for (const TCase& Case :
       {TCase{"Tahoma", "DejaVu Sans", false}, TCase{"MS Sans Serif", "DejaVu Sans", false},
        TCase{"Arial", "DejaVu Sans", false}, TCase{"Courier New", "DejaVu Sans Mono", true}}) {
    TTextDC T(4, 4, Case.Requested);
    char Face[LF_FACESIZE];
    GetTextFace(T.DC, LF_FACESIZE, Face);
    EXPECT_STREQ(Face, Case.Installed);
    Integer Widths[2];
    GetCharWidth32(T.DC, 'i', 'i', &Widths[0]);
    GetCharWidth32(T.DC, 'W', 'W', &Widths[1]);
    EXPECT_EQ(Widths[0] == Widths[1], Case.Fixed) << Case.Requested;
    // The platform's pitch bit is set for variable pitch.
    EXPECT_EQ((T.Metrics().tmPitchAndFamily & 1) == 0, Case.Fixed) << Case.Requested;
  }
  // The same logical font is realised once, whatever its handles.
  const std::size_t Fonts = RealizedFontCount();
  TTextDC Again(4, 4, "Courier New");
  Again.Metrics();
  EXPECT_EQ(RealizedFontCount(), Fonts);
}

// A program's substitute reaches fonts made before it, leaves other faces
// alone, and goes with the same font when taken back.
TEST(TextMetrics, AProgramsSubstituteDrawsTheFaceItNames) {
  const char Caption[] = "\xD0\xA1\xD0\xBE\xD0\xB7\xD0\xB4\xD0\xB0\xD1\x82\xD1\x8C text";
  TTextDC Tahoma(4, 4, "Tahoma", -11), Arial(4, 4, "Arial", -11);
  const auto FaceOf = [](const TTextDC& T) {
    char Face[LF_FACESIZE];
    GetTextFace(T.DC, LF_FACESIZE, Face);
    return std::string(Face);
  };
  const Integer Wide = Tahoma.Extent(Caption).cx;
  const TEXTMETRIC Before = Tahoma.Metrics();
  SetFontSubstitute("TAHOMA", "DejaVu Sans Condensed");
  EXPECT_EQ(FaceOf(Tahoma), "DejaVu Sans Condensed");
  EXPECT_LT(Tahoma.Extent(Caption).cx, Wide * 95 / 100);
  EXPECT_EQ(Tahoma.Metrics().tmHeight, Before.tmHeight);
  EXPECT_EQ(FaceOf(Arial), "DejaVu Sans");
  EXPECT_EQ(Arial.Extent(Caption).cx, Wide);
  SetFontSubstitute("Tahoma", "");
  EXPECT_EQ(FaceOf(Tahoma), "DejaVu Sans");
  EXPECT_EQ(Tahoma.Extent(Caption).cx, Wide);
}

TEST(TextExtents, MeasureCharactersNotBytes) {
  TTextDC T(4, 4);
  const TEXTMETRIC M = T.Metrics();
  EXPECT_EQ(T.Extent("").cx, 0);
  EXPECT_EQ(T.Extent("Hello").cy, M.tmHeight);
  EXPECT_GT(T.Extent("Hello").cx, T.Extent("Hell").cx);

  const String Text = "Привет"; // six characters, twelve bytes
  Integer Fit = 0;
  Integer Extents[6];
  SIZE Size;
  ASSERT_TRUE(
      GetTextExtentExPoint(T.DC, Text.data(), Integer(Text.size()), 0, nullptr, Extents, &Size));
  EXPECT_EQ(Extents[5], Size.cx);
  for (Integer I = 1; I < 6; ++I)
    EXPECT_GT(Extents[I], Extents[I - 1]);
  EXPECT_EQ(Extents[1], T.Extent("Пр").cx);
  GetTextExtentExPoint(T.DC, Text.data(), Integer(Text.size()), Extents[2], &Fit, nullptr, nullptr);
  EXPECT_EQ(Fit, 3);
  GetTextExtentExPoint(T.DC, Text.data(), Integer(Text.size()), Extents[2] - 1, &Fit, nullptr,
                       nullptr);
  EXPECT_EQ(Fit, 2);
  // A count that ends inside a character drops that character.
  SIZE Cut;
  GetTextExtentPoint32(T.DC, Text.data(), 3, &Cut);
  EXPECT_EQ(Cut.cx, T.Extent("П").cx);
  // Character spacing adds to every character.
  const Integer Plain = T.Extent("abc").cx;
  SetTextCharacterExtra(T.DC, 3);
  EXPECT_EQ(T.Extent("abc").cx, Plain + 9);
  SetTextCharacterExtra(T.DC, 0);
  // Bad arguments fail without crashing.
  EXPECT_FALSE(GetTextExtentPoint32(nullptr, "a", 1, &Size));
  EXPECT_FALSE(GetTextExtentPoint32(T.DC, nullptr, 4, &Size));
  const char Broken[] = {'a', char(0xFF), 'b', 0};
  EXPECT_TRUE(GetTextExtentPoint32(T.DC, Broken, 3, &Size));
}

// A NUL shows as a space, a malformed byte as U+FFFD and a character cut
// at the end not at all, through every way of drawing a text; plain ASCII
// shows as it is.
TEST(TextOut, DrawsMalformedTextAsItsCleanForm) {
  const struct {
    std::string Raw, Clean;
  } Cases[] = {{std::string("a\0b", 3), "a b"},
               {"a\xFF"
                "b",
                "a\xEF\xBF\xBD"
                "b"},
               {"ab\xD0", "ab"},
               {"\x7F"
                "plain",
                "\x7F"
                "plain"},
               {"\xD0\x9F\x80", "\xD0\x9F\xEF\xBF\xBD"},
               // Longer texts are looked at eight bytes at a time, then byte
               // by byte: the odd byte in either part.
               {std::string("abcdefg\0hijk", 12), "abcdefg hijk"},
               {"abc\xFF"
                "defghijk",
                "abc\xEF\xBF\xBD"
                "defghijk"},
               {"abcdefghij\xFF"
                "k",
                "abcdefghij\xEF\xBF\xBD"
                "k"},
               {"\x7F"
                "plain and long",
                "\x7F"
                "plain and long"}};
  const std::function<void(HDC, const std::string&)> Ways[] = {
      [](HDC DC, const std::string& S) { TextOut(DC, 4, 4, S.data(), Integer(S.size())); },
      [](HDC DC, const std::string& S) {
        RECT R{4, 4, 150, 40};
        DrawText(DC, S.data(), Integer(S.size()), &R, DT_SINGLELINE | DT_NOPREFIX);
      }};
  for (const auto& Case : Cases)
    for (const auto& Draw : Ways) {
      TTextDC Raw(160, 40), Clean(160, 40);
      Draw(Raw.DC, Case.Raw);
      Draw(Clean.DC, Case.Clean);
      EXPECT_TRUE(Raw.SamePixels(Clean)) << Case.Clean;
      EXPECT_FALSE(IsEmpty(Raw.Ink())) << Case.Clean;
    }
}

// Text blended on 24-bit pixels matches 32-bit ones exactly, and on a
// monochrome bitmap inks only pixels the 32-bit text darkens, through a clip
// with a hole across the text (bands above, beside and below it).
TEST(TextOut, BlendsTheSameThroughAClipOnEveryPixelFormat) {
  constexpr Integer W = 120, H = 30;
  const auto Draw = [&](Integer Bits) {
    HDC DC = CreateCompatibleDC(nullptr);
    HBITMAP Bitmap = CreateBitmap(W, H, 1, UINT(Bits), nullptr);
    const HGDIOBJ OldBitmap = SelectObject(DC, Bitmap);
    const RECT All{0, 0, W, H};
    FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT Font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                            ANTIALIASED_QUALITY, 0, "Tahoma");
    const HGDIOBJ OldFont = SelectObject(DC, Font);
    HRGN Clip = CreateRectRgn(0, 0, W, H);
    HRGN Hole = CreateRectRgn(30, 8, 60, 16);
    CombineRgn(Clip, Clip, Hole, RGN_DIFF);
    SelectClipRgn(DC, Clip);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, 0);
    TextOut(DC, 4, 3, "Wgjy ABC", 8);
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < H; ++Y)
      for (Integer X = 0; X < W; ++X)
        Pixels.push_back(ColorRefFromPixel(DCSurface(DC)->Pixel(X, Y)) & 0xFFFFFF);
    DeleteObject(Clip);
    DeleteObject(Hole);
    SelectObject(DC, OldFont);
    DeleteObject(Font);
    SelectObject(DC, OldBitmap);
    DeleteObject(Bitmap);
    DeleteDC(DC);
    return Pixels;
  };
  const std::vector<COLORREF> Full = Draw(32), Rgb = Draw(24), Mono = Draw(1);
  EXPECT_TRUE(Rgb == Full);
  Integer Inked = 0, Stray = 0;
  for (std::size_t I = 0; I < Full.size(); ++I) {
    Inked += Mono[I] == 0;
    Stray += Mono[I] == 0 && Full[I] == White;
  }
  EXPECT_GT(Inked, 20);
  EXPECT_EQ(Stray, 0);
  for (Integer Y = 8; Y < 16; ++Y)
    for (Integer X = 30; X < 60; ++X)
      ASSERT_EQ(Full[std::size_t(Y * W + X)], White) << X << "," << Y;
}

TEST(TextOut, PlacesTheCellByTheAlignment) {
  TTextDC T(160, 60);
  const TEXTMETRIC M = T.Metrics();
  const Integer W = T.Extent("H").cx;
  struct TCase {
    UINT Align;
    Integer CellLeft, CellTop; // where the cell must land for the point (80, 30)
  };
  const TCase Cases[] = {
      {TA_LEFT | TA_TOP, 80, 30},
      {TA_RIGHT | TA_TOP, 80 - W, 30},
      {TA_CENTER | TA_TOP, 80 - W / 2, 30},
      {TA_LEFT | TA_BASELINE, 80, 30 - M.tmAscent},
      {TA_LEFT | TA_BOTTOM, 80, 30 - M.tmHeight},
  };
  for (const TCase& Case : Cases) {
    T.Clear();
    SetTextAlign(T.DC, Case.Align);
    ASSERT_TRUE(TextOut(T.DC, 80, 30, "H", 1));
    const TRect Ink = T.Ink();
    ASSERT_FALSE(IsEmpty(Ink));
    // "H" stands on the baseline and stays inside its cell.
    EXPECT_EQ(Ink.Bottom, Case.CellTop + M.tmAscent) << Case.Align;
    EXPECT_GE(Ink.Top, Case.CellTop) << Case.Align;
    EXPECT_GE(Ink.Left, Case.CellLeft) << Case.Align;
    EXPECT_LE(Ink.Right, Case.CellLeft + W) << Case.Align;
  }
}

TEST(TextOut, OpaqueBackgroundFillsExactlyTheCell) {
  TTextDC T(120, 40);
  const SIZE S = T.Extent("Wig");
  SetBkMode(T.DC, OPAQUE);
  SetBkColor(T.DC, RGB(255, 0, 0));
  TextOut(T.DC, 10, 7, "Wig", 3);
  EXPECT_EQ(T.Ink(), Bounds(10, 7, S.cx, S.cy));
  EXPECT_GT(T.CountColor(RGB(255, 0, 0)), S.cx * S.cy / 2);
  EXPECT_GT(T.CountColor(0), 0);
}

// A plain line measured and then drawn off its one look-up gives
// GetTextExtentPoint32's size and TextOut's pixels at the top-left
// alignment over a transparent background, whatever alignment, background
// mode and colour the DC holds (which it keeps). Any other text, or a DC
// that spaces its text, is refused without a look-up or a drawing.
TEST(PlainTextLine, MeasuresAndDrawsAsTheExtentAndTextOut) {
  for (const BYTE Quality : {BYTE(NONANTIALIASED_QUALITY), BYTE(ANTIALIASED_QUALITY)}) {
    TTextDC Drawn(200, 40, "Tahoma", -16, Quality), Expected(200, 40, "Tahoma", -16, Quality);
    for (const char* Text : {"AVAV To.", "12,345.67", "x", "  two  spaces "}) {
      SCOPED_TRACE(testing::Message() << '\'' << Text << "' quality " << Integer(Quality));
      const auto Length = Integer(std::strlen(Text));
      for (TTextDC* T : {&Drawn, &Expected}) {
        T->Clear();
        SetTextColor(T->DC, RGB(0, 0, 255));
      }
      SetTextAlign(Drawn.DC, TA_RIGHT | TA_BOTTOM);
      SetBkMode(Drawn.DC, OPAQUE);
      SetBkColor(Drawn.DC, RGB(255, 0, 0));
      TPlainTextLine Line;
      ASSERT_TRUE(MeasurePlainTextLine(Drawn.DC, Text, Length, Line));
      const SIZE Size = Expected.Extent(Text);
      EXPECT_EQ(Line.Size.cx, Size.cx);
      EXPECT_EQ(Line.Size.cy, Size.cy);
      DrawPlainTextLine(Drawn.DC, 7, 5, Line);
      SetTextAlign(Expected.DC, TA_LEFT | TA_TOP);
      SetBkMode(Expected.DC, TRANSPARENT);
      TextOut(Expected.DC, 7, 5, Text, Length);
      EXPECT_GT(Drawn.CountColor(RGB(0, 0, 255)), 0);
      EXPECT_TRUE(Drawn.SamePixels(Expected));
      EXPECT_EQ(GetTextAlign(Drawn.DC), UINT(TA_RIGHT | TA_BOTTOM));
      EXPECT_EQ(GetBkMode(Drawn.DC), OPAQUE);
      SetTextAlign(Drawn.DC, TA_LEFT | TA_TOP);
      SetBkMode(Drawn.DC, TRANSPARENT);
    }
  }
  TTextDC T(100, 30);
  TPlainTextLine Line;
  const char Nul[] = {'a', '\0', 'b'};
  for (const String& Text : {String("Жёлтый"), String("caf\xC3\xA9"), String("a\x80")})
    EXPECT_FALSE(MeasurePlainTextLine(T.DC, Text.data(), Integer(Text.size()), Line)) << Text;
  EXPECT_FALSE(MeasurePlainTextLine(T.DC, Nul, 3, Line));
  EXPECT_FALSE(MeasurePlainTextLine(T.DC, "ab", 0, Line));
  EXPECT_FALSE(MeasurePlainTextLine(T.DC, "ab", -1, Line));
  SetTextCharacterExtra(T.DC, 2);
  EXPECT_FALSE(MeasurePlainTextLine(T.DC, "ab", 2, Line));
  SetTextCharacterExtra(T.DC, 0);
  SetTextJustification(T.DC, 10, 1);
  EXPECT_FALSE(MeasurePlainTextLine(T.DC, "a b", 3, Line));
  SetTextJustification(T.DC, 0, 0);
  EXPECT_TRUE(MeasurePlainTextLine(T.DC, "a b", 3, Line));
  EXPECT_FALSE(MeasurePlainTextLine(nullptr, "ab", 2, Line));
}

TEST(TextOut, UpdatesTheCurrentPosition) {
  TTextDC T(120, 40);
  SetTextAlign(T.DC, TA_UPDATECP);
  MoveToEx(T.DC, 5, 5, nullptr);
  TextOut(T.DC, 0, 0, "ab", 2);
  TextOut(T.DC, 0, 0, "cd", 2);
  POINT P;
  GetCurrentPositionEx(T.DC, &P);
  EXPECT_EQ(P.X, 5 + T.Extent("ab").cx + T.Extent("cd").cx);
  EXPECT_EQ(P.Y, 5);
}

TEST(ExtTextOut, ClipsOpaquesAndSpaces) {
  TTextDC T(160, 40);
  // ETO_OPAQUE without text fills the rectangle only.
  SetBkColor(T.DC, RGB(0, 0, 255));
  const RECT Box{20, 5, 60, 25};
  ExtTextOut(T.DC, 0, 0, ETO_OPAQUE, &Box, nullptr, 0, nullptr);
  EXPECT_EQ(T.Ink(), TRect(Box));
  // ETO_CLIPPED: nothing outside the rectangle.
  T.Clear();
  ExtTextOut(T.DC, 0, 2, ETO_CLIPPED, &Box, "WWWWWWWWWW", 10, nullptr);
  const TRect Ink = T.Ink();
  EXPECT_FALSE(IsEmpty(Ink));
  EXPECT_GE(Ink.Left, Box.Left);
  EXPECT_LE(Ink.Right, Box.Right);
  // A spacing array places each character.
  T.Clear();
  const Integer Dx[] = {40, 40, 40};
  ExtTextOut(T.DC, 10, 5, 0, nullptr, "lll", 3, Dx);
  std::vector<Integer> Starts;
  for (Integer X = 0; X < 160; ++X) {
    bool Column = false;
    for (Integer Y = 0; Y < 40; ++Y)
      Column = Column || T.Pixel(X, Y) != White;
    const bool Before = X > 0 && [&] {
      for (Integer Y = 0; Y < 40; ++Y)
        if (T.Pixel(X - 1, Y) != White) return true;
      return false;
    }();
    if (Column && !Before) Starts.push_back(X);
  }
  ASSERT_EQ(Starts.size(), 3u);
  EXPECT_EQ(Starts[1] - Starts[0], 40);
  EXPECT_EQ(Starts[2] - Starts[1], 40);
}

TEST(TextOut, HonoursClipRegionsAndOrigins) {
  TTextDC T(120, 40);
  HRGN Clip = CreateRectRgn(0, 0, 30, 40);
  SelectClipRgn(T.DC, Clip);
  DeleteObject(Clip);
  TextOut(T.DC, 5, 5, "WWWWWWWW", 8);
  EXPECT_LE(T.Ink().Right, 30);
  SelectClipRgn(T.DC, nullptr);
  T.Clear();
  SetViewportOrgEx(T.DC, 20, 10, nullptr);
  TextOut(T.DC, 0, 0, "H", 1);
  const TRect Ink = T.Ink();
  EXPECT_GE(Ink.Left, 20);
  EXPECT_EQ(Ink.Bottom, 10 + T.Metrics().tmAscent);
}

TEST(TextOut, RotatedTextRunsUpwards) {
  TTextDC T(60, 120, "Tahoma", -16, NONANTIALIASED_QUALITY, 900);
  const TEXTMETRIC M = T.Metrics();
  const Integer W = T.Extent("Rotated").cx;
  TextOut(T.DC, 20, 100, "Rotated", 7);
  const TRect Ink = T.Ink();
  ASSERT_FALSE(IsEmpty(Ink));
  // The cell turns about (20, 100): it spans x 20 .. 20 + height, y 100 - width .. 100.
  EXPECT_GE(Ink.Left, 20 - 1);
  EXPECT_LE(Ink.Right, 20 + M.tmHeight + 1);
  EXPECT_GE(Ink.Top, 100 - W - 1);
  EXPECT_LE(Ink.Bottom, 100 + 1);
  EXPECT_GT(Ink.Height(), Ink.Width());
}

TEST(TextOut, UnderlinedFontsDrawALineUnderTheText) {
  TTextDC T(120, 40, "Tahoma", -16, NONANTIALIASED_QUALITY, 0, true);
  const Integer W = T.Extent("a b").cx;
  TextOut(T.DC, 10, 5, "a b", 3);
  // Some row below the baseline is black across the whole text.
  const Integer Baseline = 5 + T.Metrics().tmAscent;
  bool Found = false;
  for (Integer Y = Baseline; Y < 5 + T.Metrics().tmHeight && !Found; ++Y) {
    bool Full = true;
    for (Integer X = 10; X < 10 + W; ++X)
      Full = Full && T.Pixel(X, Y) == 0;
    Found = Full;
  }
  EXPECT_TRUE(Found);
}

// ---- DrawText ----

TEST(DrawText, CalcRectLayouts) {
  TTextDC T(4, 4);
  const TEXTMETRIC M = T.Metrics();
  const Integer H = M.tmHeight;
  auto W = [&](const String& S) { return T.Extent(S).cx; };
  const Integer Tab = 8 * M.tmAveCharWidth;
  struct TCase {
    const char* What;
    String Text;
    Integer Width; // of the rectangle given
    UINT Format;
    Integer ExpectedWidth, ExpectedHeight;
  };
  const String Long = "Supercalifragilistic";
  const TCase Cases[] = {
      {"single line", "Hello", 0, DT_SINGLELINE, W("Hello"), H},
      {"lines", "a\nbb\r\nccc", 0, 0, W("ccc"), 3 * H},
      {"final break adds no line", "ab\n", 0, 0, W("ab"), H},
      {"single line ignores breaks", "ab\ncd", 0, DT_SINGLELINE, W("abcd"), H},
      {"word break", "one two three", W("one two") + 2, DT_WORDBREAK, W("one two"), 2 * H},
      {"word break keeps long words", Long, W(Long) / 3, DT_WORDBREAK, W(Long), H},
      {"word break keeps empty and indented paragraphs", "one two\n\n  x", W("one") + 2,
       DT_WORDBREAK, W("  x") > W("one") ? W("  x") : W("one"), 4 * H},
      {"edit control breaks long words", Long, W(Long) / 3 + 2, DT_WORDBREAK | DT_EDITCONTROL, -1,
       3 * H},
      {"prefix", "&File", 0, DT_SINGLELINE, W("File"), H},
      {"double ampersand", "a&&b", 0, DT_SINGLELINE, W("a&b"), H},
      {"no prefix", "&File", 0, DT_SINGLELINE | DT_NOPREFIX, W("&File"), H},
      {"tabs", "a\tb", 0, DT_SINGLELINE | DT_EXPANDTABS, Tab + W("b"), H},
      {"empty", "", 0, 0, 0, H},
  };
  for (const TCase& Case : Cases) {
    RECT R{10, 20, 10 + Case.Width, 20};
    const Integer Height =
        DrawText(T.DC, Case.Text.data(), Integer(Case.Text.size()), &R, Case.Format | DT_CALCRECT);
    EXPECT_EQ(Height, Case.ExpectedHeight) << Case.What;
    EXPECT_EQ(R.Bottom - R.Top, Case.ExpectedHeight) << Case.What;
    EXPECT_EQ(R.Left, 10) << Case.What;
    if (Case.ExpectedWidth >= 0)
      EXPECT_EQ(R.Right - R.Left, Case.ExpectedWidth) << Case.What;
    else
      EXPECT_LE(R.Right - R.Left, Case.Width) << Case.What;
  }
}

TEST(DrawText, EllipsesShortenTheShownText) {
  TTextDC T(4, 4);
  auto W = [&](const String& S) { return T.Extent(S).cx; };
  struct TCase {
    const char* What;
    String Text;
    Integer Width;
    UINT Format;
    String Expected;
  };
  const TCase Cases[] = {
      {"end", "Hello wonderful world", W("Hello wo..."), DT_END_ELLIPSIS, "Hello wo..."},
      {"word", "Hello wonderful world", W("Hello wo..."), DT_WORD_ELLIPSIS, "Hello..."},
      {"path", "C:\\dir\\subdir\\file.txt", W("C:\\d...\\file.txt"), DT_PATH_ELLIPSIS,
       "C:\\d...\\file.txt"},
      {"fits", "Short", 200, DT_END_ELLIPSIS, "Short"},
      {"Cyrillic never split", "Привет мир", W("При..."), DT_END_ELLIPSIS, "При..."},
  };
  for (const TCase& Case : Cases) {
    String Text = Case.Text;
    RECT R{0, 0, Case.Width, 30};
    DrawText(T.DC, Text, &R, Case.Format | DT_SINGLELINE | DT_MODIFYSTRING);
    EXPECT_EQ(Text, Case.Expected) << Case.What;
    EXPECT_LE(W(Text), std::max(Case.Width, W(Case.Text))) << Case.What;
  }
  // Measuring with the shortened text written back measures it shortened.
  String Measured = "Hello wonderful world";
  RECT Calc{0, 0, W("Hello wo..."), 30};
  DrawText(T.DC, Measured, &Calc, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(Measured, "Hello wo...");
  EXPECT_EQ(Calc.Right, W("Hello wo..."));
  String Unchanged = "Hello wonderful world";
  Calc = {0, 0, W("Hello wo..."), 30};
  DrawText(T.DC, Unchanged, &Calc, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(Calc.Right, W("Hello wonderful world")) << "without writing back: the whole text";
  // The buffer form writes back in place.
  char Buffer[64] = "Hello wonderful world";
  RECT R{0, 0, W("Hello wo..."), 30};
  DrawTextEx(T.DC, Buffer, -1, &R, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, nullptr);
  EXPECT_STREQ(Buffer, "Hello wo...");
}

namespace {

// The cut found by measuring every shorter candidate whole, longest first:
// slow, and the reference the ellipsis must match.
String MeasuredCut(const TTextDC& T, const String& S, Integer MaxWidth, UINT Format) {
  auto W = [&](const String& Text) { return T.Extent(Text).cx; };
  if (W(S) <= MaxWidth) return S;
  std::vector<std::size_t> Starts;
  for (std::size_t I = 0; I < S.size(); ++I)
    if ((static_cast<unsigned char>(S[I]) & 0xC0) != 0x80) Starts.push_back(I);
  auto Trimmed = [&](std::size_t Cut) {
    while (Cut > 0 && S[Cut - 1] == ' ')
      --Cut;
    return Cut;
  };
  const std::size_t Sep = S.find_last_of("\\/");
  if ((Format & DT_PATH_ELLIPSIS) && Sep != String::npos && Sep > 0) {
    for (std::size_t N = Starts.size(); N-- > 0;) {
      if (Starts[N] >= Sep) continue;
      const String Candidate = S.substr(0, Starts[N]) + "..." + S.substr(Sep);
      if (W(Candidate) <= MaxWidth || N == 0) return Candidate;
    }
  }
  const bool WordsOnly = (Format & DT_WORD_ELLIPSIS) && !(Format & DT_END_ELLIPSIS);
  for (std::size_t N = Starts.size(); N-- > 0;) {
    const std::size_t Cut = Starts[N];
    if (WordsOnly && Cut > 0 && S[Cut] != ' ' && S[Cut - 1] != ' ') continue;
    const String Candidate = S.substr(0, Trimmed(Cut)) + "...";
    if (W(Candidate) <= MaxWidth) return Candidate;
  }
  return "...";
}

// Words of Latin, Cyrillic (with combining accents), kerning pairs,
// full-width characters and path separators.
String RandomText(std::mt19937& Random) {
  static const char* const Pieces[] = {"a",  "W", "AV", "To",        "i",         "f",  "fi",
                                       "м",  "Ж", "й",  "е\xCC\x81", "o\xCC\x88", "漢", ".",
                                       "\\", "/", " ",  "  ",        "0",         "Ы",  "LT"};
  const std::size_t Count = 1 + Random() % 24;
  String S;
  for (std::size_t I = 0; I < Count; ++I)
    S += Pieces[Random() % std::size(Pieces)];
  return S;
}

} // namespace

TEST(DrawText, EllipsisCutsWhereMeasuringEveryCandidateWould) {
  struct TFont {
    const char* Face;
    Integer Height;
    BYTE Quality;
  };
  const TFont Fonts[] = {{"Tahoma", -11, NONANTIALIASED_QUALITY},
                         {"Tahoma", -16, ANTIALIASED_QUALITY},
                         {"Times New Roman", -23, ANTIALIASED_QUALITY}};
  const UINT Formats[] = {DT_END_ELLIPSIS, DT_WORD_ELLIPSIS, DT_PATH_ELLIPSIS,
                          DT_PATH_ELLIPSIS | DT_END_ELLIPSIS};
  std::mt19937 Random(2024);
  for (const TFont& Font : Fonts) {
    TTextDC T(4, 4, Font.Face, Font.Height, Font.Quality);
    TTextDC Cut(160, 40, Font.Face, Font.Height, Font.Quality);
    TTextDC Expected(160, 40, Font.Face, Font.Height, Font.Quality);
    for (Integer Trial = 0; Trial < 300; ++Trial) {
      const String Text = RandomText(Random);
      const UINT Format = Formats[Random() % std::size(Formats)];
      const Integer Full = T.Extent(Text).cx;
      const Integer Width = Integer(Random() % std::uint32_t(Full + 2));
      const String Reference = MeasuredCut(T, Text, Width, Format);
      String Shown = Text;
      RECT R{0, 0, Width, 40};
      DrawText(T.DC, Shown, &R, Format | DT_SINGLELINE | DT_NOPREFIX | DT_MODIFYSTRING);
      ASSERT_EQ(Shown, Reference) << Font.Face << " " << Font.Height << ": \"" << Text << "\" in "
                                  << Width << ", format " << Format;
      // Every tenth: the pixels are those of the reference drawn as it is.
      if (Trial % 10) continue;
      Cut.Clear();
      Expected.Clear();
      R = {0, 0, Width, 40};
      DrawText(Cut.DC, Text.data(), -1, &R, Format | DT_SINGLELINE | DT_NOPREFIX);
      DrawText(Expected.DC, Reference.data(), -1, &R, DT_SINGLELINE | DT_NOPREFIX);
      bool Same = true;
      for (Integer Y = 0; Y < 40 && Same; ++Y)
        for (Integer X = 0; X < 160 && Same; ++X)
          Same = Cut.Pixel(X, Y) == Expected.Pixel(X, Y);
      EXPECT_TRUE(Same) << "\"" << Text << "\" in " << Width;
    }
  }
}

TEST(DrawText, AlignsAndClipsInTheRectangle) {
  TTextDC T(200, 60);
  const TEXTMETRIC M = T.Metrics();
  const RECT Box{20, 10, 180, 50};
  const Integer W = T.Extent("Mid").cx;
  struct TCase {
    UINT Format;
    Integer Left, Top, Result; // expected cell
  };
  const Integer VTop = 10 + (40 - M.tmHeight) / 2;
  const TCase Cases[] = {
      {DT_SINGLELINE, 20, 10, M.tmHeight},
      {DT_SINGLELINE | DT_RIGHT, 180 - W, 10, M.tmHeight},
      {DT_SINGLELINE | DT_CENTER, 20 + (160 - W) / 2, 10, M.tmHeight},
      {DT_SINGLELINE | DT_VCENTER, 20, VTop, VTop - 10 + M.tmHeight},
      {DT_SINGLELINE | DT_BOTTOM, 20, 50 - M.tmHeight, 40},
  };
  SetBkMode(T.DC, OPAQUE);
  SetBkColor(T.DC, RGB(0, 255, 0));
  for (const TCase& Case : Cases) {
    T.Clear();
    RECT R = Box;
    EXPECT_EQ(DrawText(T.DC, "Mid", 3, &R, Case.Format), Case.Result) << Case.Format;
    EXPECT_EQ(T.Ink(), Bounds(Case.Left, Case.Top, W, M.tmHeight)) << Case.Format;
  }
  // Clipped to the rectangle unless DT_NOCLIP.
  SetBkMode(T.DC, TRANSPARENT);
  const String Wide = "WWWWWWWWWWWWWWWWWWWW";
  for (UINT Extra : {0u, DT_NOCLIP}) {
    T.Clear();
    RECT R{20, 10, 60, 50};
    DrawText(T.DC, Wide.data(), Integer(Wide.size()), &R, DT_SINGLELINE | Extra);
    EXPECT_EQ(T.Ink().Right <= 60, Extra == 0) << Extra;
  }
}

TEST(DrawText, PrefixUnderlinesUnlessHidden) {
  TTextDC T(100, 40);
  RECT R{5, 5, 95, 35};
  DrawText(T.DC, "W", 1, &R, DT_SINGLELINE);
  const Integer Plain = T.CountColor(0);
  T.Clear();
  DrawText(T.DC, "&W", 2, &R, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(T.CountColor(0), Plain);
  T.Clear();
  DrawText(T.DC, "&W", 2, &R, DT_SINGLELINE);
  EXPECT_GE(T.CountColor(0), Plain + T.Extent("W").cx);
  // Only the line under the character is black below the baseline.
  const Integer Baseline = 5 + T.Metrics().tmAscent;
  Integer Below = 0;
  for (Integer Y = Baseline; Y < 40; ++Y)
    for (Integer X = 0; X < 100; ++X)
      Below += T.Pixel(X, Y) == 0;
  EXPECT_GE(Below, T.Extent("W").cx);
}

TEST(DrawText, EditControlLeavesOutAPartialLastLine) {
  TTextDC T(100, 100);
  const Integer H = T.Metrics().tmHeight;
  RECT R{0, 0, 100, H + H / 2};
  DrawText(T.DC, "one\ntwo", -1, &R, DT_EDITCONTROL);
  EXPECT_LE(T.Ink().Bottom, H);
  T.Clear();
  DrawText(T.DC, "one\ntwo", -1, &R, DT_NOCLIP);
  EXPECT_GT(T.Ink().Bottom, H);
}

TEST(DrawText, EllipsisEndsTheLastLineThatShows) {
  // Three lines of two words at this width; the rectangle shows two (edit
  // controls: the last whole line; otherwise the partly shown one too).
  const String Text = "aaaa bbbb cccc dddd eeee ffff";
  TTextDC Drawn(200, 80), Expected(200, 80);
  const Integer H = Drawn.Metrics().tmHeight;
  const Integer Width = Drawn.Extent("aaaa bbbb").cx;
  for (const bool Edit : {true, false}) {
    Drawn.Clear();
    Expected.Clear();
    RECT R{0, 0, Width, Edit ? 2 * H + H / 2 : 2 * H - 1};
    DrawText(Drawn.DC, Text.data(), -1, &R,
             DT_WORDBREAK | DT_END_ELLIPSIS | (Edit ? DT_EDITCONTROL : 0));
    RECT First{0, 0, Width, H}, Second{0, H, Width, R.Bottom};
    DrawText(Expected.DC, "aaaa bbbb", -1, &First, DT_SINGLELINE);
    DrawText(Expected.DC, "cccc dddd eeee ffff", -1, &Second, DT_SINGLELINE | DT_END_ELLIPSIS);
    bool Same = true;
    for (Integer Y = 0; Y < 80 && Same; ++Y)
      for (Integer X = 0; X < 200 && Same; ++X)
        Same = Drawn.Pixel(X, Y) == Expected.Pixel(X, Y);
    EXPECT_TRUE(Same) << (Edit ? "edit control" : "plain");
  }
  // Lines that all show keep their breaks; measuring ignores the ellipsis.
  TTextDC Roomy(200, 80), Plain(200, 80);
  RECT R{0, 0, Width, 3 * H};
  DrawText(Roomy.DC, Text.data(), -1, &R, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  DrawText(Plain.DC, Text.data(), -1, &R, DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(Roomy.Ink(), Plain.Ink());
  R = {0, 0, Width, H};
  EXPECT_EQ(DrawText(Roomy.DC, Text.data(), -1, &R,
                     DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS),
            3 * H);
}

TEST(DrawText, FullWidthCharactersBreakUnlessAsked) {
  TTextDC T(4, 4);
  const String Text = "漢字漢字漢字";
  const Integer Width = T.Extent("漢字").cx + 1;
  RECT R{0, 0, Width, 0};
  DrawText(T.DC, Text.data(), -1, &R, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(R.Bottom, 3 * T.Metrics().tmHeight);
  R = RECT{0, 0, Width, 0};
  DrawText(T.DC, Text.data(), -1, &R, DT_WORDBREAK | DT_CALCRECT | DT_NOFULLWIDTHCHARBREAK);
  EXPECT_EQ(R.Bottom, T.Metrics().tmHeight);
}

TEST(DrawState, DisabledTextIsEmbossed) {
  TTextDC T(100, 40);
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  const COLORREF Shadow = GetSysColor(COLOR_BTNSHADOW), Light = GetSysColor(COLOR_BTNHIGHLIGHT);
  T.Clear(Face);
  const char* Text = "Off";
  ASSERT_TRUE(DrawState(T.DC, nullptr, nullptr, reinterpret_cast<std::intptr_t>(Text), 0, 10, 8, 0,
                        0, DST_TEXT | DSS_DISABLED));
  Integer Lights = 0, Shadows = 0;
  for (Integer Y = 1; Y < 40; ++Y)
    for (Integer X = 1; X < 100; ++X) {
      const COLORREF P = T.Pixel(X, Y);
      Shadows += P == Shadow;
      if (P == Light) {
        ++Lights;
        // Highlight shows only where the shape, moved right and down, is not covered.
        EXPECT_EQ(T.Pixel(X - 1, Y - 1), Shadow) << X << "," << Y;
      }
      EXPECT_TRUE(P == Face || P == Shadow || P == Light) << X << "," << Y;
    }
  EXPECT_GT(Lights, 0);
  EXPECT_GT(Shadows, 0);
  // Normal text draws in the text colour.
  T.Clear(Face);
  DrawState(T.DC, nullptr, nullptr, reinterpret_cast<std::intptr_t>(Text), 0, 10, 8, 0, 0,
            DST_TEXT);
  EXPECT_EQ(T.CountColor(Shadow), 0);
  EXPECT_GT(T.CountColor(0), 0);
}

TEST(TextOut, BadArgumentsAndHugeTextsFailSafely) {
  TTextDC T(200, 40);
  EXPECT_FALSE(TextOut(nullptr, 0, 0, "a", 1));
  EXPECT_FALSE(TextOut(T.DC, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(T.DC, 0, 0, "a", -1));
  EXPECT_EQ(DrawText(T.DC, "a", 1, nullptr, 0), 0);
  EXPECT_EQ(DrawText(reinterpret_cast<HDC>(0x1234), "a", 1, nullptr, 0), 0);
  TEXTMETRIC M;
  EXPECT_FALSE(GetTextMetrics(nullptr, &M));
  // A text far wider than any surface draws the part that shows.
  const String Huge(20000, 'W');
  ASSERT_TRUE(TextOut(T.DC, -5000, 5, Huge.data(), Integer(Huge.size())));
  EXPECT_EQ(T.Ink().Left, 0);
  EXPECT_EQ(T.Ink().Right, 200);
  T.Clear();
  EXPECT_TRUE(TextOut(T.DC, 1 << 30, 1 << 30, "far away", 8));
  EXPECT_TRUE(IsEmpty(T.Ink()));
  RECT Box{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  EXPECT_GT(DrawText(T.DC, "big", 3, &Box, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
}

TEST(DrawState, BitmapStates) {
  // A 4 x 2 bitmap: black at its left half, white at its right half.
  HBITMAP Shape = CreateBitmap(4, 2, 1, 32, nullptr);
  {
    HDC Work = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Work, Shape);
    PatBlt(Work, 0, 0, 4, 2, WHITENESS);
    PatBlt(Work, 0, 0, 2, 2, BLACKNESS);
    SelectObject(Work, Old);
    DeleteDC(Work);
  }
  const COLORREF Base = RGB(10, 200, 10);
  HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
  struct TCase {
    const char* What;
    UINT Flags;
    COLORREF Left[2][2]; // the shape's pixels
    COLORREF Right;      // where the bitmap is white
  };
  const COLORREF K = 0, R = RGB(255, 0, 0), W = White;
  const TCase Cases[] = {
      {"normal copies", DST_BITMAP, {{K, K}, {K, K}}, W},
      {"mono paints the shape with the brush", DST_BITMAP | DSS_MONO, {{R, R}, {R, R}}, Base},
      {"union dithers it", DST_BITMAP | DSS_UNION, {{R, Base}, {Base, R}}, Base},
  };
  for (const TCase& Case : Cases) {
    TTextDC T(8, 4);
    T.Clear(Base);
    ASSERT_TRUE(DrawState(T.DC, Red, nullptr, reinterpret_cast<std::intptr_t>(Shape), 0, 1, 1, 0, 0,
                          Case.Flags))
        << Case.What;
    for (Integer Y = 0; Y < 2; ++Y)
      for (Integer X = 0; X < 2; ++X)
        EXPECT_EQ(T.Pixel(1 + X, 1 + Y), Case.Left[Y][X]) << Case.What << " " << X << "," << Y;
    EXPECT_EQ(T.Pixel(4, 1), Case.Right) << Case.What;
    EXPECT_EQ(T.Pixel(0, 0), Base) << Case.What;
  }
  DeleteObject(Red);
  DeleteObject(Shape);
}

// ---- Justification ----

TEST(SetTextJustification, SpreadsTheExtraOverTheBreaksOfOneOrSeveralRuns) {
  TTextDC T(200, 30, "Courier New");
  const Integer Plain = T.Extent("a b c").cx;
  const Integer Space = T.Extent(" ").cx;
  const Integer Letter = T.Extent("c").cx;
  ASSERT_TRUE(SetTextJustification(T.DC, 10, 2));
  // Extents count the breaks to come without using them up.
  EXPECT_EQ(T.Extent("a b c").cx, Plain + 10);
  EXPECT_EQ(T.Extent("a b c").cx, Plain + 10);
  EXPECT_EQ(T.Extent("abc").cx, 3 * Letter);

  // Three breaks share 10 as 3, 3 and 4, whatever the runs.
  SetTextJustification(T.DC, 10, 3);
  TextOut(T.DC, 0, 0, "a b", 3);
  EXPECT_EQ(T.Extent("c d e").cx, 3 * Letter + 2 * Space + 7);
  Integer Extents[5];
  Integer Fit = 0;
  GetTextExtentExPoint(T.DC, "c d e", 5, 1000, &Fit, Extents, nullptr);
  EXPECT_EQ(Extents[1], Letter + Space + 3); // "c " with the second break
  EXPECT_EQ(Extents[4], 3 * Letter + 2 * Space + 7);

  // A negative extra narrows; zero ends it; SaveDC keeps it.
  SetTextJustification(T.DC, -4, 2);
  EXPECT_EQ(T.Extent("a b c").cx, Plain - 4);
  const Integer Saved = SaveDC(T.DC);
  SetTextJustification(T.DC, 0, 5);
  EXPECT_EQ(T.Extent("a b c").cx, Plain);
  RestoreDC(T.DC, Saved);
  EXPECT_EQ(T.Extent("a b c").cx, Plain - 4);
  EXPECT_FALSE(SetTextJustification(nullptr, 1, 1));
}

TEST(SetTextJustification, MovesTheWordsAfterEachBreak) {
  TTextDC Justified(200, 30, "Courier New");
  TTextDC Placed(200, 30, "Courier New");
  const Integer Space = Justified.Extent(" ").cx;
  const Integer Letter = Justified.Extent("a").cx;
  SetTextJustification(Justified.DC, 9, 2); // 4 then 5
  TextOut(Justified.DC, 3, 2, "a b c", 5);
  TextOut(Placed.DC, 3, 2, "a", 1);
  TextOut(Placed.DC, 3 + Letter + Space + 4, 2, "b", 1);
  TextOut(Placed.DC, 3 + 2 * (Letter + Space) + 9, 2, "c", 1);
  EXPECT_TRUE(Justified.SamePixels(Placed));
  // Explicit advances leave the justification alone.
  Justified.Clear();
  Placed.Clear();
  SetTextJustification(Justified.DC, 9, 2);
  const Integer Dx[3] = {Letter, Letter, Letter};
  ExtTextOut(Justified.DC, 3, 2, 0, nullptr, "a b", 3, Dx);
  ExtTextOut(Placed.DC, 3, 2, 0, nullptr, "a b", 3, Dx);
  EXPECT_TRUE(Justified.SamePixels(Placed));
}

// ---- Tabbed text ----

TEST(TabbedTextOut, PutsEachPieceAtItsTabStop) {
  const auto Tabbed = [](TTextDC& T, Integer X, const char* Text, Integer TabCount,
                         const Integer* Stops, Integer Origin) {
    return TabbedTextOut(T.DC, X, 2, Text, Integer(std::strlen(Text)), TabCount, Stops, Origin);
  };
  TTextDC T(400, 30, "Courier New");
  TTextDC Expected(400, 30, "Courier New");
  const TEXTMETRIC M = T.Metrics();
  const Integer Default = 8 * M.tmAveCharWidth;
  const Integer Letter = T.Extent("a").cx;
  const Integer Two[] = {30, 70};
  const Integer One[] = {25};
  const Integer Negative[] = {-25};
  struct TCase {
    const char* Text;
    Integer X, TabCount;
    const Integer* Stops;
    Integer Origin;
    std::vector<Integer> PieceX; // where each piece lands
  };
  const TCase Cases[] = {
      {"a\tb", 0, 0, nullptr, 0, {0, Default}},
      {"a\tb\tc", 0, 2, Two, 0, {0, 30, 70}},
      // Past the last stop, the default interval.
      {"a\tb\tc\td", 0, 2, Two, 0, {0, 30, 70, (70 + Letter) / Default * Default + Default}},
      {"a\tb\tc", 0, 1, One, 0, {0, 25, 50}},
      {"a\tb", 0, 1, Negative, 0, {0, 25}},
      // Stops count from the origin, not from X.
      {"a\tb", 10, 1, One, 0, {10, 25}},
      {"a\tb", 10, 1, One, 10, {10, 35}},
      // A tab right on a stop goes on to the next.
      {"\tb", 25, 1, One, 0, {25, 50}},
  };
  for (const TCase& Case : Cases) {
    T.Clear();
    Expected.Clear();
    const LONG Answer = Tabbed(T, Case.X, Case.Text, Case.TabCount, Case.Stops, Case.Origin);
    String Pieces(Case.Text);
    std::size_t From = 0;
    for (Integer PieceX : Case.PieceX) {
      const std::size_t Tab = Pieces.find('\t', From);
      const String Piece = Pieces.substr(From, Tab == String::npos ? String::npos : Tab - From);
      TextOut(Expected.DC, PieceX, 2, Piece.data(), Integer(Piece.size()));
      From = Tab + 1;
    }
    EXPECT_TRUE(T.SamePixels(Expected)) << Case.Text << " " << Case.X;
    const Integer LastPiece = Integer(std::strlen(std::strrchr(Case.Text, '\t') + 1));
    EXPECT_EQ(Answer & 0xFFFF, Case.PieceX.back() + LastPiece * Letter - Case.X) << Case.Text;
    EXPECT_EQ(Answer >> 16, M.tmHeight);
    if (Case.X == 0 && Case.Origin == 0) {
      EXPECT_EQ(LONG(GetTabbedTextExtent(T.DC, Case.Text, Integer(std::strlen(Case.Text)),
                                         Case.TabCount, Case.Stops)),
                Answer);
    }
  }
}

TEST(TabbedTextOut, FillsTheGapsWhenOpaqueAndMovesTheCurrentPosition) {
  TTextDC T(300, 40, "Courier New");
  const TEXTMETRIC M = T.Metrics();
  SetBkMode(T.DC, OPAQUE);
  SetBkColor(T.DC, RGB(255, 0, 0));
  SetTextAlign(T.DC, TA_UPDATECP | TA_BASELINE);
  MoveToEx(T.DC, 5, 30, nullptr);
  const LONG Answer = TabbedTextOut(T.DC, 0, 0, "a\tb", 3, 0, nullptr, 0);
  const Integer Width = Answer & 0xFFFF;
  EXPECT_EQ(T.Ink(), Bounds(5, 30 - M.tmAscent, Width, M.tmHeight));
  EXPECT_EQ(T.Pixel(5 + Width / 2, 30 - M.tmAscent + 1), RGB(255, 0, 0)); // the tab gap
  POINT P;
  GetCurrentPositionEx(T.DC, &P);
  EXPECT_EQ(P.X, 5 + Width);
  EXPECT_EQ(P.Y, 30);
  EXPECT_EQ(GetTextAlign(T.DC), UINT(TA_UPDATECP | TA_BASELINE));
  EXPECT_EQ(GetBkMode(T.DC), OPAQUE);
}

TEST(TabbedTextOut, CountsBytesAndNeverSplitsACharacter) {
  TTextDC T(300, 40, "Courier New");
  const Integer Default = 8 * T.Metrics().tmAveCharWidth;
  const String Text = "\xC3\xA9\tb"; // e acute, a tab, b
  // Cutting the two-byte character leaves nothing of it.
  EXPECT_EQ(LONG(GetTabbedTextExtent(T.DC, Text.data(), 1, 0, nullptr)) & 0xFFFF, 0);
  EXPECT_EQ(LONG(GetTabbedTextExtent(T.DC, Text.data(), 2, 0, nullptr)) & 0xFFFF,
            T.Extent("\xC3\xA9").cx);
  EXPECT_EQ(LONG(GetTabbedTextExtent(T.DC, Text.data(), 4, 0, nullptr)) & 0xFFFF,
            Default + T.Extent("b").cx);
  EXPECT_EQ(LONG(GetTabbedTextExtent(T.DC, Text.data(), -1, 0, nullptr)) & 0xFFFF,
            Default + T.Extent("b").cx);
  EXPECT_EQ(GetTabbedTextExtent(nullptr, "a", 1, 0, nullptr), 0u);
  EXPECT_EQ(TabbedTextOut(T.DC, 0, 0, nullptr, 3, 0, nullptr, 0), 0);
}
