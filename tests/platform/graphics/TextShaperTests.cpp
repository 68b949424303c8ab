// Texts shaped straight and drawn from glyph images give the bytes and
// extents the font's layout gives them, in every way a text is drawn; texts
// the straight way cannot shape (mixed scripts, tabs, fallback fonts, marks
// first) go through the layout. Straight texts of glyphs the font places
// pairwise are put together from their characters' and pairs' shapes, which
// must place every glyph as the shaper does; ligatures, marks and anything
// else the font may change by context go through the shaper.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/graphics/Text.h"
#include "platform/graphics/TextShaper.h"

namespace {

// Two shapes of one text agree when every measure and every glyph does.
::testing::AssertionResult SameShape(const TShapedText& Got, const TShapedText& Want) {
  if (Got.Direct != Want.Direct || Got.Width != Want.Width || Got.Ink != Want.Ink ||
      Got.Baseline != Want.Baseline)
    return ::testing::AssertionFailure()
           << "direct " << Got.Direct << "/" << Want.Direct << ", width " << Got.Width << "/"
           << Want.Width << ", baseline " << Got.Baseline << "/" << Want.Baseline;
  if (Got.Glyphs.size() != Want.Glyphs.size())
    return ::testing::AssertionFailure()
           << Got.Glyphs.size() << " glyphs against " << Want.Glyphs.size();
  for (std::size_t G = 0; G < Got.Glyphs.size(); ++G)
    if (Got.Glyphs[G].Image != Want.Glyphs[G].Image || Got.Glyphs[G].X != Want.Glyphs[G].X ||
        Got.Glyphs[G].Y != Want.Glyphs[G].Y)
      return ::testing::AssertionFailure() << "glyph " << G << " differs";
  return ::testing::AssertionSuccess();
}

struct TCase {
  const char* Text;
  bool Straight; // shaped without the layout
  bool Pairwise; // and put together from characters and pairs
};

const TCase Cases[] = {
    {"Item 1234567", true, true},
    {"item 42 jij Ij", true, true},
    {"v17.9381 v0.0 Row 42", true, true},
    {"AVATAR Towel LTA WAVY Yo P. To Te Ty", true, true},
    {"F, L\x27 Tr Vo W. \"Ay\" y, r.", true, true},
    {"fi fl ffi office AV AW To", true, false},
    {"  two spaces around  ", true, true},
    {"12345", true, true},
    {"(a) [b] {c} <d> 1.5% $3 #7 @x ~_|", true, true},
    {"e\xCC\x81t\xC3\xA9 n\xCC\x83o a\xCC\x8A\xCC\x81", true, false}, // stacked marks
    {"\xC3\x86r\xC3\xB8 \xC3\xB1 \xC3\x9F \xC5\x93", true, true},
    {"\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C 42", true, true},
    // Cyrillic pairs the font kerns: "ГА Тя УЛ ЬТ".
    {"\xD0\x93\xD0\x90 \xD0\xA2\xD1\x8F \xD0\xA3\xD0\x9B \xD0\xAC\xD0\xA2", true, true},
    {"\xCE\x91\xCE\xB2\xCE\xB3 \xCE\xB4", true, true}, // Greek
    {"\xE2\x80\xA6 \xE2\x82\xAC 12 \xE2\x80\x94 \xE2\x80\x9Cq\xE2\x80\x9D", true, true},
    {"Wa\xCC\xB7\xCC\xB2v\xCC\xB6y", true, false}, // overlapping marks
    {"Mixed \xD0\xB4\xD0\xB0 text", false, false},
    {"tab\there", false, false},
    {"Total \xE6\xBC\xA2\xE5\xAD\x97 42", false, false},
    {"\xCC\x81"
     "after a mark",
     false, false},
};

struct TFont {
  Integer Height;
  Integer Weight;
  bool Italic;
  bool Lines;
  DWORD Quality;
  const char* Face;
};

const TFont Fonts[] = {
    {-11, FW_NORMAL, false, false, DEFAULT_QUALITY, "Tahoma"},
    {-13, FW_BOLD, true, false, DEFAULT_QUALITY, "Tahoma"},
    {-12, FW_NORMAL, false, false, DEFAULT_QUALITY, "Courier New"},
    {-17, FW_NORMAL, true, true, DEFAULT_QUALITY, "Times New Roman"},
    {-11, FW_NORMAL, false, false, NONANTIALIASED_QUALITY, "Tahoma"},
};

struct TDrawn {
  std::vector<std::uint32_t> Pixels;
  std::vector<LONG> Widths;
};

// Every way in one picture. The character set only tells the fonts apart:
// each way of shaping fills a cache of its own, which no other test fills.
TDrawn DrawAllWays(const TFont& Face, const std::string& Text, BYTE CharSet) {
  TTestCanvas Canvas(360, 120);
  HDC DC = Canvas.DC();
  TSelected Font(DC, CreateFont(Face.Height, 0, 0, 0, Face.Weight, Face.Italic, Face.Lines,
                                Face.Lines, CharSet, 0, 0, Face.Quality, 0, Face.Face));
  SetTextColor(DC, RGB(10, 20, 30));
  SetBkColor(DC, RGB(250, 240, 100));
  const Integer Size = Integer(Text.size());
  TDrawn Drawn;
  SIZE Extent{};
  GetTextExtentPoint32(DC, Text.data(), Size, &Extent);
  Drawn.Widths.push_back(Extent.cx);
  SetBkMode(DC, TRANSPARENT);
  TextOut(DC, 1, 0, Text.data(), Size);
  SetBkMode(DC, OPAQUE);
  TextOut(DC, 1, 20, Text.data(), Size);
  SetBkMode(DC, TRANSPARENT);
  // Cut with an ellipsis, clipped through the glyphs, prefixed.
  RECT Cut{2, 40, 90, 60};
  DrawText(DC, Text.data(), Size, &Cut, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  const RECT Clip{4, 64, 70, 72};
  ExtTextOut(DC, 0, 60, ETO_CLIPPED, &Clip, Text.data(), UINT(Size), nullptr);
  const std::string Marked = "&" + Text;
  RECT Line{2, 80, 360, 100};
  DrawText(DC, Marked.data(), Integer(Marked.size()), &Line, DT_SINGLELINE);
  // Drawn off the canvas's left and bottom edges.
  TextOut(DC, -3, 110, Text.data(), Size);
  for (Integer Y = 0; Y < Canvas.Height(); ++Y)
    for (Integer X = 0; X < Canvas.Width(); ++X)
      Drawn.Pixels.push_back(Canvas.Raw(X, Y));
  return Drawn;
}

TEST(TextShaper, StraightShapingDrawsAndMeasuresAsTheLayout) {
  for (const TFont& Face : Fonts)
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(std::string(Face.Face) + " " + std::to_string(Face.Height) + ": " + Case.Text);
      TTextShaper::SetDirectShaping(false);
      const TDrawn Layout = DrawAllWays(Face, Case.Text, BALTIC_CHARSET);
      TTextShaper::SetDirectShaping(true);
      TTextShaper::SetPairwiseShaping(false);
      const std::size_t Before = TTextShaper::DirectlyShapedCount();
      const TDrawn Straight = DrawAllWays(Face, Case.Text, EASTEUROPE_CHARSET);
      EXPECT_EQ(TTextShaper::DirectlyShapedCount() > Before, Case.Straight);
      EXPECT_EQ(Straight.Widths, Layout.Widths);
      EXPECT_TRUE(Straight.Pixels == Layout.Pixels);
      TTextShaper::SetPairwiseShaping(true);
      const std::size_t PairwiseBefore = TTextShaper::PairwiseShapedCount();
      const TDrawn Pairwise = DrawAllWays(Face, Case.Text, TURKISH_CHARSET);
      if (&Face == &Fonts[0]) {
        EXPECT_EQ(TTextShaper::PairwiseShapedCount() > PairwiseBefore, Case.Pairwise);
      }
      EXPECT_EQ(Pairwise.Widths, Layout.Widths);
      EXPECT_TRUE(Pairwise.Pixels == Layout.Pixels);
    }
}

// A shaper of its own over a context set up as the text engine's.
class TOwnShaper {
public:
  TOwnShaper(const char* Font, cairo_antialias_t Antialias, const char* Language = nullptr) {
    PangoContext* Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    if (Language) pango_context_set_language(Context, pango_language_from_string(Language));
    cairo_font_options_t* Options = cairo_font_options_create();
    cairo_font_options_set_antialias(Options, Antialias);
    cairo_font_options_set_hint_metrics(Options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(Options, CAIRO_HINT_STYLE_SLIGHT);
    pango_cairo_context_set_font_options(Context, Options);
    cairo_font_options_destroy(Options);
    pango_cairo_context_set_resolution(Context, 96);
    PangoLayout* Layout = pango_layout_new(Context);
    g_object_unref(Context);
    PangoFontDescription* Desc = pango_font_description_from_string(Font);
    pango_layout_set_font_description(Layout, Desc);
    pango_font_description_free(Desc);
    pango_layout_set_single_paragraph_mode(Layout, TRUE);
    Shaper = std::make_unique<TTextShaper>(Layout);
  }
  std::unique_ptr<TTextShaper> Shaper;
};

TEST(TextShaper, PairwiseShapesPlaceEveryGlyphAsTheShaper) {
  // The table's texts, and ones whose glyphs change by their neighbours: a
  // fraction slash, ligatures of three, a dotless i under a mark.
  std::vector<TCase> Texts(std::begin(Cases), std::end(Cases));
  for (const char* Text : {"1\xE2\x81\x84"
                           "2 3\xE2\x81\x84"
                           "4",
                           "ffi ffl", "i\xCC\x88 j\xCC\x81"})
    Texts.push_back({Text, true, false});
  // Both shapers take their glyph images from the same font's set.
  for (const char* Font : {"DejaVu Sans 11px", "DejaVu Sans Bold Italic 15px", "DejaVu Serif 17px",
                           "Noto Sans Mono 12px"})
    for (const cairo_antialias_t Antialias : {CAIRO_ANTIALIAS_GRAY, CAIRO_ANTIALIAS_NONE}) {
      TOwnShaper Pairwise(Font, Antialias), Shaper(Font, Antialias);
      for (const TCase& Case : Texts) {
        SCOPED_TRACE(std::string(Font) + ": " + Case.Text);
        TTextShaper::SetPairwiseShaping(true);
        const std::size_t Before = TTextShaper::PairwiseShapedCount();
        const TShapedText Put = Pairwise.Shaper->Shape(Case.Text);
        if (std::string(Font) == "DejaVu Sans 11px") {
          EXPECT_EQ(TTextShaper::PairwiseShapedCount() > Before, Case.Pairwise);
        }
        TTextShaper::SetPairwiseShaping(false);
        const TShapedText Shaped = Shaper.Shaper->Shape(Case.Text);
        TTextShaper::SetPairwiseShaping(true);
        EXPECT_TRUE(SameShape(Put, Shaped));
      }
    }
}

// Random texts: mostly one script (ASCII with the pairs fonts kern, Latin-1,
// Cyrillic, Greek), some with marks, ligatures, fraction slashes, tabs,
// right-to-left letters or mixed scripts, which leave the pairwise way or
// the straight way altogether.
std::string RandomScriptMixText(std::mt19937& Random) {
  static const std::vector<std::string> Pools[] = {
      {"A", "V", "W", "T", "Y", "L", "P", "F", "o", "e", "a", "y", ".", ",", "-", "'", "\"", "r",
       "v", "w", " ", "1", "7", "4", "0", "/", ":", "%", "(", ")", "k", "x", "j", "f", "i",  "l"},
      {"\xD0\x93", "\xD0\x90", "\xD0\xA2", "\xD1\x8F", "\xD0\xA3", "\xD0\x9B", "\xD0\xAC",
       "\xD0\xB4", "\xD0\xB0", "\xD1\x8A", "\xD1\x84", " ", "1", ".", ","},
      {"\xC3\xA9", "\xC3\x9F", "\xC3\x86", "\xC3\xB8", "\xC3\xB1", "\xC5\x93", "A", "T", "o"},
      {"\xCE\x91", "\xCE\xB2", "\xCE\xB3", "\xCE\xB4", " ", "2"},
  };
  static const char* const Oddities[] = {"\xCC\x81",
                                         "\xCC\x88",
                                         "\xCC\xB2",
                                         "fi",
                                         "ffl",
                                         "\xE2\x81\x84",
                                         "\t",
                                         "\xD7\x90\xD7\x91",
                                         "\xD8\xA7\xD8\xA8",
                                         "\xE6\xBC\xA2",
                                         "\xD0\xB4",
                                         "V"};
  const auto& Pool = Pools[Random() % 4];
  std::string Text;
  const std::size_t Length = 1 + Random() % 14;
  for (std::size_t I = 0; I < Length; ++I)
    Text +=
        Random() % 9 == 0 ? Oddities[Random() % std::size(Oddities)] : Pool[Random() % Pool.size()];
  return Text;
}

TEST(TextShaper, RandomTextsShapeAsTheShaperAndDrawAsTheLayout) {
  // Every text put together pairwise places every glyph as the shaper does;
  // every eighth is also drawn and measured every way against the layout.
  std::mt19937 Random(2026);
  for (const char* Font : {"DejaVu Sans 11px", "DejaVu Sans Bold 13px", "DejaVu Serif Italic 17px",
                           "Noto Sans Mono 12px"})
    for (const cairo_antialias_t Antialias : {CAIRO_ANTIALIAS_GRAY, CAIRO_ANTIALIAS_NONE}) {
      TOwnShaper Pairwise(Font, Antialias), Shaper(Font, Antialias);
      for (Integer I = 0; I < 300; ++I) {
        const std::string Text = RandomScriptMixText(Random);
        SCOPED_TRACE(std::string(Font) + ": \"" + Text + "\"");
        TTextShaper::SetPairwiseShaping(true);
        const TShapedText Put = Pairwise.Shaper->Shape(Text);
        TTextShaper::SetPairwiseShaping(false);
        const TShapedText Shaped = Shaper.Shaper->Shape(Text);
        TTextShaper::SetPairwiseShaping(true);
        ASSERT_TRUE(SameShape(Put, Shaped));
      }
    }
  for (const TFont& Face : Fonts)
    for (Integer I = 0; I < 40; ++I) {
      const std::string Text = RandomScriptMixText(Random);
      SCOPED_TRACE(std::string(Face.Face) + " " + std::to_string(Face.Height) + ": \"" + Text +
                   "\"");
      TTextShaper::SetDirectShaping(false);
      const TDrawn Layout = DrawAllWays(Face, Text, HEBREW_CHARSET);
      TTextShaper::SetDirectShaping(true);
      const TDrawn Straight = DrawAllWays(Face, Text, ARABIC_CHARSET);
      ASSERT_EQ(Straight.Widths, Layout.Widths);
      ASSERT_TRUE(Straight.Pixels == Layout.Pixels);
    }
}

// Texts around the glyphs a font changes by what follows or precedes them:
// i and j lose their dot before marks above (below ones first or not),
// Catalan's l·l takes its own dot, and everything else stays as it is.
std::string ContextRuleText(std::mt19937& Random) {
  static const char* const Pieces[] = {"i",
                                       "j",
                                       "ij",
                                       "item ",
                                       "Iijj",
                                       "jig",
                                       "fij",
                                       "li",
                                       "ji",
                                       "17",
                                       " ",
                                       "l",
                                       "L",
                                       "\xC2\xB7", // middle dot
                                       "\xC4\xB1",
                                       "\xC8\xB7", // dotless i and j
                                       "\xD1\x96",
                                       "\xD1\x98",
                                       "\xD1\x97", // Cyrillic i, j, yi
                                       "\xCC\x81",
                                       "\xCC\x88",
                                       "\xCC\xA3", // acute, diaeresis, dot below
                                       "\xCC\xA3\xCC\x81",
                                       "\xCD\x85",
                                       "\xCC\xA1", // below then above, marks classed as bases
                                       "\xCD\x83",
                                       "l\xC2\xB7l",
                                       "col\xC2\xB7lecci\xC3\xB3"};
  std::string Text;
  const std::size_t Length = 1 + Random() % 8;
  for (std::size_t I = 0; I < Length; ++I)
    Text += Pieces[Random() % std::size(Pieces)];
  return Text;
}

TEST(TextShaper, ContextRulesThatCannotFireLeaveTextsToThePairwiseWay) {
  // Every text put together pairwise places every glyph as the shaper does,
  // in the languages whose rules differ; i and j in the default font take
  // the pairwise way unless a mark follows; Catalan's l·l never does.
  std::mt19937 Random(93);
  for (const char* Font : {"DejaVu Sans 11px", "DejaVu Sans 16px", "DejaVu Sans Bold 13px",
                           "DejaVu Serif Italic 17px", "Noto Sans Mono 12px"})
    for (const char* Language : {"en", "ca"})
      for (const cairo_antialias_t Antialias : {CAIRO_ANTIALIAS_GRAY, CAIRO_ANTIALIAS_NONE}) {
        TOwnShaper Pairwise(Font, Antialias, Language), Shaper(Font, Antialias, Language);
        std::vector<std::string> Texts = {
            "item 1", "item 42", "jij", "fij", "Ij ij", "l\xC2\xB7l", "col\xC2\xB7lecci\xC3\xB3"};
        for (Integer I = 0; I < 150; ++I)
          Texts.push_back(ContextRuleText(Random));
        for (const std::string& Text : Texts) {
          SCOPED_TRACE(std::string(Font) + " (" + Language + "): \"" + Text + "\"");
          TTextShaper::SetPairwiseShaping(true);
          const std::size_t Before = TTextShaper::PairwiseShapedCount();
          const TShapedText Put = Pairwise.Shaper->Shape(Text);
          const bool TookPairs = TTextShaper::PairwiseShapedCount() > Before;
          // The fixed texts come first, shaped new.
          const bool Fixed = &Text - Texts.data() < 7;
          if (Fixed && std::string(Font).starts_with("DejaVu Sans") &&
              (Text.starts_with("item") || Text == "jij")) {
            EXPECT_TRUE(TookPairs);
          }
          if (std::string(Font).starts_with("Noto") && std::string(Language) == "ca" &&
              Text.find("l\xC2\xB7l") != std::string::npos) {
            EXPECT_FALSE(TookPairs);
          }
          TTextShaper::SetPairwiseShaping(false);
          const TShapedText Shaped = Shaper.Shaper->Shape(Text);
          TTextShaper::SetPairwiseShaping(true);
          ASSERT_TRUE(SameShape(Put, Shaped));
        }
      }
  // Drawn every way in the DC's fonts, against the layout.
  for (const TFont& Face : Fonts)
    for (Integer I = 0; I < 24; ++I) {
      const std::string Text =
          I < 2 ? std::string(I == 0 ? "item 7" : "jij") : ContextRuleText(Random);
      SCOPED_TRACE(std::string(Face.Face) + " " + std::to_string(Face.Height) + ": \"" + Text +
                   "\"");
      TTextShaper::SetDirectShaping(false);
      const TDrawn Layout = DrawAllWays(Face, Text, THAI_CHARSET);
      TTextShaper::SetDirectShaping(true);
      const TDrawn Straight = DrawAllWays(Face, Text, GREEK_CHARSET);
      ASSERT_EQ(Straight.Widths, Layout.Widths);
      ASSERT_TRUE(Straight.Pixels == Layout.Pixels);
    }
}

TEST(TextShaper, TextsShapedLongAgoAreShapedAgainAlike) {
  // More texts than a font keeps, then the first ones again.
  TTestCanvas Canvas(200, 20);
  HDC DC = Canvas.DC();
  TSelected Font(
      DC, CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));
  auto WidthOf = [&](const std::string& Text) {
    SIZE Size{};
    GetTextExtentPoint32(DC, Text.data(), Integer(Text.size()), &Size);
    return Size.cx;
  };
  std::vector<LONG> First;
  for (Integer I = 0; I < 10000; ++I)
    First.push_back(WidthOf("Row " + std::to_string(I * 7919)));
  for (Integer I = 0; I < 10000; I += 97)
    EXPECT_EQ(WidthOf("Row " + std::to_string(I * 7919)), First[std::size_t(I)]);
}

// A canvas and a font on it; each text is measured, then drawn on white.
class TTextSheet {
public:
  explicit TTextSheet(BYTE CharSet)
      : FCanvas(120, 16), FFont(FCanvas.DC(), CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, CharSet,
                                                         0, 0, 0, 0, "Tahoma")) {}
  TDrawn Show(const std::string& Text) {
    HDC DC = FCanvas.DC();
    PatBlt(DC, 0, 0, FCanvas.Width(), FCanvas.Height(), WHITENESS);
    TDrawn Drawn;
    SIZE Extent{};
    GetTextExtentPoint32(DC, Text.data(), Integer(Text.size()), &Extent);
    Drawn.Widths.push_back(Extent.cx);
    TextOut(DC, 1, 1, Text.data(), Integer(Text.size()));
    return Drawn;
  }
  TDrawn ShowAndRead(const std::string& Text) {
    TDrawn Drawn = Show(Text);
    for (Integer Y = 0; Y < FCanvas.Height(); ++Y)
      for (Integer X = 0; X < FCanvas.Width(); ++X)
        Drawn.Pixels.push_back(FCanvas.Raw(X, Y));
    return Drawn;
  }

private:
  TTestCanvas FCanvas;
  TSelected FFont;
};

TEST(TextShaper, TextsShownOnceTwiceOrAgainLaterDrawAlike) {
  // First uses, a use right after the first, uses after others came between,
  // and more new texts than a font keeps in between.
  std::vector<std::string> Order = {"Alpha", "Beta",  "Alpha", "Gamma", "Gamma",
                                    "Beta",  "Delta", "Alpha", "Beta"};
  for (Integer I = 0; I < 5000; ++I)
    Order.push_back("Row " + std::to_string(I));
  for (const char* Again : {"Alpha", "Row 17", "Delta", "Row 4999", "Gamma"})
    Order.push_back(Again);
  TTextSheet Straight(GREEK_CHARSET), Layout(RUSSIAN_CHARSET);
  for (std::size_t I = 0; I < Order.size(); ++I) {
    if (I >= 9 && I + 5 < Order.size() && I % 499 != 0) {
      Straight.Show(Order[I]);
      continue;
    }
    SCOPED_TRACE(Order[I]);
    const TDrawn Shown = Straight.ShowAndRead(Order[I]);
    TTextShaper::SetDirectShaping(false);
    const TDrawn Expected = Layout.ShowAndRead(Order[I]);
    TTextShaper::SetDirectShaping(true);
    EXPECT_EQ(Shown.Widths, Expected.Widths);
    EXPECT_TRUE(Shown.Pixels == Expected.Pixels);
  }
}

// How a drawing surface and the text on it are set up.
struct TSurfaceCase {
  const char* Name;
  bool Mono;
  bool Alpha;   // every pixel's alpha set, which the text must keep
  bool Opaque;  // the cell filled with the background colour
  bool Clipped; // cut through the glyphs
  Integer Escapement;
  COLORREF Color;
};

const TSurfaceCase SurfaceCases[] = {
    {"plain", false, false, false, false, 0, RGB(10, 20, 30)},
    {"opaque, coloured", false, false, true, false, 0, RGB(200, 30, 90)},
    {"clipped", false, false, false, true, 0, RGB(0, 90, 200)},
    {"alpha", false, true, false, false, 0, RGB(120, 250, 0)},
    {"mono", true, false, false, false, 0, RGB(0, 0, 0)},
    {"turned", false, false, true, false, 900, RGB(60, 60, 60)},
};

// Draws each text on its own cleared surface and answers every pixel.
class TSurfaceSheet {
public:
  TSurfaceSheet(const TSurfaceCase& Case, const TFont& Face, BYTE CharSet)
      : FCase(Case), FCanvas(380, 70, RGB(255, 255, 255), Case.Mono),
        FFont(FCanvas.DC(),
              CreateFont(Face.Height, 0, Case.Escapement, Case.Escapement, Face.Weight, Face.Italic,
                         Face.Lines, Face.Lines, CharSet, 0, 0, Face.Quality, 0, Face.Face)) {}
  // Drawn without clearing the surface first, nothing read.
  void DrawOver(const std::string& Text) {
    ExtTextOut(FCanvas.DC(), 3, FCase.Escapement ? 66 : 2, 0, nullptr, Text.data(),
               UINT(Text.size()), nullptr);
  }
  std::vector<std::uint32_t> Draw(const std::string& Text) {
    HDC DC = FCanvas.DC();
    FCanvas.Clear(RGB(255, 255, 255));
    TSurface* Surface = DCSurface(DC);
    const Integer Width = FCanvas.Width();
    std::vector<std::uint32_t> Pixels(std::size_t(Width * FCanvas.Height()));
    if (FCase.Alpha) {
      for (Integer Y = 0; Y < FCanvas.Height(); ++Y)
        for (Integer X = 0; X < Width; ++X)
          Pixels[std::size_t(Y * Width + X)] =
              std::uint32_t((X * 7 + Y * 13) & 0xFF) << 24 | 0xEEDDCC;
      for (Integer Y = 0; Y < FCanvas.Height(); ++Y)
        Surface->WriteSpan(0, Y, Width, &Pixels[std::size_t(Y * Width)]);
    }
    SetTextColor(DC, FCase.Color);
    SetBkColor(DC, RGB(250, 240, 100));
    SetBkMode(DC, FCase.Opaque ? OPAQUE : TRANSPARENT);
    const Integer Y = FCase.Escapement ? 66 : 2;
    const RECT Clip{6, 0, 70, 9};
    ExtTextOut(DC, 3, Y, FCase.Clipped ? ETO_CLIPPED : 0, FCase.Clipped ? &Clip : nullptr,
               Text.data(), UINT(Text.size()), nullptr);
    for (Integer Row = 0; Row < FCanvas.Height(); ++Row)
      Surface->ReadSpan(0, Row, Width, &Pixels[std::size_t(Row * Width)]);
    return Pixels;
  }

private:
  const TSurfaceCase& FCase;
  TTestCanvas FCanvas;
  TSelected FFont;
};

TEST(TextShaper, TextsDrawnOnceGiveThePixelsOfTheirKeptMasks) {
  // A text drawn the first time goes through a reused mask, which held a
  // longer or shorter text before; from its second drawing on its mask is
  // kept, made anew as every drawing made it once. Each drawing must give
  // the kept mask's pixels, also once the text was shaped anew after more
  // new texts than a font holds as first uses.
  const TFont Faces[] = {Fonts[0], Fonts[3], Fonts[4]};
  BYTE CharSet = 100;
  for (const TSurfaceCase& Surface : SurfaceCases)
    for (const TFont& Face : Faces) {
      TSurfaceSheet Sheet(Surface, Face, CharSet++);
      std::vector<std::vector<std::vector<std::uint32_t>>> Drawn(std::size(Cases));
      for (Integer Round = 0; Round < 5; ++Round) {
        if (Round == 3)
          for (Integer I = 0; I < 600; ++I)
            Sheet.DrawOver("Between " + std::to_string(I));
        for (std::size_t C = 0; C < std::size(Cases); ++C)
          Drawn[C].push_back(Sheet.Draw(Cases[C].Text));
      }
      for (std::size_t C = 0; C < std::size(Cases); ++C)
        for (std::size_t Round = 0; Round + 1 < Drawn[C].size(); ++Round)
          EXPECT_TRUE(Drawn[C][Round] == Drawn[C][2])
              << Surface.Name << ", " << Face.Face << " " << Face.Height << ": " << Cases[C].Text
              << ", drawing " << Round + 1;
    }
}

TEST(TextShaper, KeptShapesAnswerTheirOwnTextsThroughEvictions) {
  // More texts than a font keeps, used in a scattered order, each twice in a
  // row (kept from the second use on): every answer is its own text's shape.
  TOwnShaper Kept("DejaVu Sans 11px", CAIRO_ANTIALIAS_GRAY);
  TOwnShaper Reference("DejaVu Sans 11px", CAIRO_ANTIALIAS_GRAY);
  constexpr Integer Texts = 6000;
  auto TextOf = [](Integer I) {
    return "v" + std::to_string(I * 7) + "." + std::to_string(I % 13);
  };
  std::vector<TShapedText> Expected;
  for (Integer I = 0; I < Texts; ++I)
    Expected.push_back(Reference.Shaper->Shape(TextOf(I)));
  std::uint32_t Seed = 12345;
  for (Integer Step = 0; Step < 30000; ++Step) {
    Seed = Seed * 1103515245u + 12345u;
    // Mostly a recent window, sometimes anywhere.
    const Integer I = Step % 5 ? Integer((Seed >> 8) % 700) + (Step / 10) % (Texts - 700)
                               : Integer((Seed >> 8) % Texts);
    const std::string Text = TextOf(I);
    for (Integer Use = 0; Use < 2; ++Use) {
      const TShapedText& Got = Kept.Shaper->Shape(Text);
      const TShapedText& Want = Expected[std::size_t(I)];
      ASSERT_EQ(Got.Width, Want.Width) << Text;
      ASSERT_EQ(Got.Glyphs.size(), Want.Glyphs.size()) << Text;
      for (std::size_t G = 0; G < Got.Glyphs.size(); ++G) {
        ASSERT_EQ(Got.Glyphs[G].Image, Want.Glyphs[G].Image) << Text;
        ASSERT_EQ(Got.Glyphs[G].X, Want.Glyphs[G].X) << Text;
      }
    }
  }
}

TEST(TextShaper, TextsUsedAgainAfterOthersAnswerTheirOwnShapes) {
  // A text used, then again after so many new texts that its first-use slot
  // went round to another (and round again), or its seen mark went too.
  TOwnShaper Shaper("DejaVu Sans 11px", CAIRO_ANTIALIAS_GRAY);
  TOwnShaper Reference("DejaVu Sans 11px", CAIRO_ANTIALIAS_GRAY);
  Integer Fresh = 0;
  for (const Integer Between :
       {0, 1, 510, 511, 512, 513, 1022, 1023, 1024, 1025, 4095, 4096, 9000}) {
    const std::string Text = "Again " + std::to_string(Between);
    const TShapedText Want = Reference.Shaper->Shape(Text);
    for (Integer Use = 0; Use < 3; ++Use) {
      const TShapedText& Got = Shaper.Shaper->Shape(Text);
      ASSERT_EQ(Got.Width, Want.Width) << Text << ", use " << Use;
      ASSERT_EQ(Got.Glyphs.size(), Want.Glyphs.size()) << Text << ", use " << Use;
      for (std::size_t G = 0; G < Got.Glyphs.size(); ++G) {
        ASSERT_EQ(Got.Glyphs[G].Image, Want.Glyphs[G].Image) << Text << ", use " << Use;
        ASSERT_EQ(Got.Glyphs[G].X, Want.Glyphs[G].X) << Text << ", use " << Use;
      }
      for (Integer I = 0; I < Between; ++I)
        Shaper.Shaper->Shape("w" + std::to_string(Fresh++));
    }
  }
}

} // namespace
