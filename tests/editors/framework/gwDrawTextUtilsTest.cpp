// The text output engine with a monospaced face: the row breaker against
// Python's textwrap, the edge cases of breaking and placing, and painting
// (justification, ellipsis, line limits, selection) read back as pixels
// against the same words drawn by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

#include "core/gwCanvas.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwTextRowsCache.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Surface.h"
#include "platform/graphics/Text.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// A white 32-bit bitmap with black unsmoothed "Courier New" text.
class TTextBox {
public:
  TTextBox(Integer Width, Integer Height) : Bitmap(Width, Height), Canvas(Bitmap.Canvas()) {
    Bitmap.SetPixelFormat(pf32bit);
    TFont* Font = Bitmap.Canvas()->Font();
    Font->SetName("Courier New");
    Font->SetHeight(-16);
    Font->SetQuality(fqNonAntialiased);
    Font->SetColor(clBlack);
    Clear();
    Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
  }
  void Clear() {
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect({0, 0, Bitmap.Width(), Bitmap.Height()});
  }
  HDC DC() { return Canvas.DeviceHandle(); }
  TColor At(Integer X, Integer Y) {
    return TColor(ColorRefFromPixel(Bitmap.Surface()->Pixel(X, Y)) & 0xFFFFFF);
  }
  bool SamePixels(TTextBox& Other) {
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y)
      for (Integer X = 0; X < Bitmap.Width(); ++X)
        if (At(X, Y) != Other.At(X, Y)) return false;
    return true;
  }
  Integer Count(TColor Color) {
    Integer N = 0;
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y)
      for (Integer X = 0; X < Bitmap.Width(); ++X)
        N += At(X, Y) == Color;
    return N;
  }
  // Draws Text with its cell's top-left at (X, Y), as the platform does.
  void Put(Integer X, Integer Y, const String& Text) {
    TextOut(DC(), X, Y, Text.data(), Integer(Text.size()));
  }

  TBitmap Bitmap;
  TgwCanvas Canvas;
};

class DrawTextTest : public testing::Test {
protected:
  void SetUp() override {
    Units.Initialize();
    TEXTMETRIC M;
    GetTextMetrics(Box.DC(), &M);
    Line = M.tmHeight;
    SIZE S;
    GetTextExtentPoint32(Box.DC(), "a", 1, &S);
    Char = S.cx;
  }

  // The rows of Text broken in a rectangle Width characters wide.
  std::vector<String> Rows(const String& Text, Integer Width, TgwTextOutputFlags Flags,
                           Integer MaxLines = 0, bool* Whole = nullptr) {
    TgwTextParams Params;
    gwInitTextParams(Box.DC(), Flags, Params);
    TgwTextRows Found;
    Integer Count = 0;
    const bool All = gwBreakTextIntoRows(Box.DC(), Text, {0, 0, Width * Char, 1000}, Params, Found,
                                         Count, MaxLines);
    if (Whole) *Whole = All;
    std::vector<String> Result;
    for (Integer I = 0; I < Count; ++I)
      Result.push_back(Text.substr(std::size_t(Found[std::size_t(I)].Start),
                                   std::size_t(Found[std::size_t(I)].Length)));
    return Result;
  }

  TUnitList Units{gwDrawTextUtilsUnit()};
  TTextBox Box{240, 120};
  TTextBox Expected{240, 120};
  Integer Line = 0;
  Integer Char = 0;
};

String TrimRight(String S) {
  while (!S.empty() && S.back() == ' ')
    S.pop_back();
  return S;
}

} // namespace

TEST_F(DrawTextTest, WordWrapAgreesWithPythonTextwrap) {
  // Vectors made by gwDrawTextVectors.py with textwrap.wrap(break_long_words=False,
  // break_on_hyphens=False).
  std::ifstream File(SourceTreePath("tests/editors/framework/gwDrawTextVectors.txt"));
  ASSERT_TRUE(File.good());
  std::string Line;
  Integer Cases = 0;
  while (std::getline(File, Line)) {
    std::istringstream Fields(Line);
    std::string Width, Text, Joined;
    std::getline(Fields, Width, '\t');
    std::getline(Fields, Text, '\t');
    std::getline(Fields, Joined);
    std::vector<String> Wanted;
    std::istringstream Parts(Joined);
    for (std::string Row; std::getline(Parts, Row, '|');)
      Wanted.push_back(Row);
    std::vector<String> Got;
    for (const String& Row : Rows(Text, std::stoi(Width), gwtoWordBreak))
      Got.push_back(TrimRight(Row));
    EXPECT_EQ(Got, Wanted) << Width << " " << Text;
    ++Cases;
  }
  EXPECT_EQ(Cases, 400);
}

TEST_F(DrawTextTest, BreakingEdgeCases) {
  struct TCase {
    const char* Name;
    String Text;
    Integer Width; // characters
    TgwTextOutputFlags Flags;
    std::vector<String> Rows;
  };
  const TCase Cases[] = {
      {"the space between two words starts no row", "abc def", 3, gwtoWordBreak, {"abc", "def"}},
      {"a word wider than the row stays whole",
       "abcdefgh ij",
       3,
       gwtoWordBreak,
       {"abcdefgh", "ij"}},
      {"breaking between characters when asked",
       "abcdefgh",
       3,
       gwtoWordBreak | gwtoCharBreak,
       {"abc", "def", "gh"}},
      {"a single line keeps its line breaks", "ab\r\ncd", 9, gwtoSingleLine, {"ab\r\ncd"}},
      {"a single line stops at the character that overflows", "abcd", 2, gwtoSingleLine, {"abc"}},
      {"line breaks end rows", "ab\r\ncd\nef", 9, gwtoWordBreak, {"ab", "cd", "ef"}},
      {"a line too wide before its break still wraps",
       "abc def\r\ngh",
       3,
       gwtoWordBreak,
       {"abc", "def", "gh"}},
      {"a line that fits ends at its break, the next one wraps",
       "ab\r\ncde fgh",
       3,
       gwtoWordBreak,
       {"ab", "cde", "fgh"}},
      {"an empty line is a row", "ab\r\n\r\ncd", 3, gwtoWordBreak, {"ab", "", "cd"}},
      {"character breaks stop at the line break",
       "abcdefgh\nab",
       3,
       gwtoWordBreak | gwtoCharBreak,
       {"abc", "def", "gh", "ab"}},
      {"without word breaks rows end only at line breaks", "abc def\rgh", 3, 0, {"abc def", "gh"}},
      {"the next row starts after the spaces", "ab  cd", 3, gwtoWordBreak, {"ab ", "cd"}},
      {"a tab breaks and is skipped once",
       "ab\t\tcd",
       3,
       gwtoWordBreak | gwtoExpandTabs,
       {"ab", "\tcd"}},
      {"justification drops trailing breaks", "ab  \ncd", 9, gwtoJustify, {"ab", "cd"}},
      {"characters of several bytes stay whole",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       3,
       gwtoWordBreak | gwtoCharBreak,
       {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"a width below 1 counts as 1", "ab cd", 0, gwtoWordBreak, {"ab", "cd"}},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Rows(Case.Text, Case.Width, Case.Flags), Case.Rows) << Case.Name;
}

TEST_F(DrawTextTest, FittingEstimateNeverOvershoots) {
  const String Text = "abcdefghij";
  for (Integer Width : {-7, 0, 1, Char - 1, Char, 3 * Char + 1, 10 * Char, 100 * Char}) {
    const Integer Fit = gwEstimateFittingChars(Box.DC(), Text.data(), 10, Width);
    EXPECT_GE(Fit, 1) << Width;
    EXPECT_LE(Fit, 10) << Width;
    // Widths below 1 answer as 1 does; a fit is never wider than the width.
    if (Width <= 1) {
      EXPECT_EQ(Fit, gwEstimateFittingChars(Box.DC(), Text.data(), 10, 1));
    }
    if (Fit > 1) {
      EXPECT_LE(Fit * Char, Width) << Width;
    }
  }
  // Far too wide a text gives up at once.
  EXPECT_EQ(gwEstimateFittingChars(Box.DC(), Text.data(), 10, Char), 1);
  EXPECT_EQ(gwEstimateFittingChars(Box.DC(), Text.data(), 0, Char), 0);
}

// Malformed UTF-8: each byte that starts no well-formed sequence is one
// character (drawn as U+FFFD) to the breaker as to the measuring, and a
// sequence cut at the end is none.
TEST_F(DrawTextTest, InvalidUtf8IsCountedAsTheMeasuringCountsIt) {
  struct TCase {
    const char* Name;
    String Text;
    Integer Chars; // as the measuring sees them
  };
  const TCase Cases[] = {
      {"stray continuation bytes", "\x80\x80\x80", 3},
      {"a lead byte without its continuation", "a\xE2z\xC3", 3},
      {"an overlong sequence",
       "\xC0\xAF"
       "b",
       3},
      {"a surrogate", "\xED\xA0\x80", 3},
      {"past the last code point", "\xF4\x90\x80\x80", 4},
      {"bytes that lead nothing",
       "\xFE\xFF"
       "c",
       3},
      {"a sequence cut at the end", "ab\xE2\x82", 2},
      {"well-formed characters", "\xC3\xA9\xE2\x82\xAC", 2},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const Integer Length = Integer(Case.Text.size());
    Integer Measured = 0;
    GetTextExtentExPoint(Box.DC(), Case.Text.data(), Length, 100000, &Measured, nullptr, nullptr);
    EXPECT_EQ(Measured, Case.Chars);
    EXPECT_EQ(gwEstimateFittingChars(Box.DC(), Case.Text.data(), Length, 100000), Case.Chars);
    EXPECT_EQ(gwEstimateFittingChars(Box.DC(), Case.Text.data(), Length, Char), 1);
    // Broken between characters into rows a character wide, the rows follow
    // each other through the text and none is wider.
    const std::vector<String> Broken = Rows(Case.Text, 1, gwtoWordBreak | gwtoCharBreak);
    String Joined;
    for (const String& Row : Broken)
      Joined += Row;
    EXPECT_EQ(Joined, Case.Text.substr(0, Joined.size()));
    for (const String& Row : Broken) {
      SIZE Size;
      GetTextExtentPoint32(Box.DC(), Row.data(), Integer(Row.size()), &Size);
      EXPECT_LE(Size.cx, Char) << Row.size();
    }
  }
}

TEST_F(DrawTextTest, LineLimitCutsTheTextAndForcesTheEllipsis) {
  bool Whole = true;
  EXPECT_EQ(Rows("aa bb cc dd ee", 2, gwtoWordBreak, 2, &Whole), (std::vector<String>{"aa", "bb"}));
  EXPECT_FALSE(Whole);
  Rows("aa bb", 2, gwtoWordBreak, 2, &Whole);
  EXPECT_TRUE(Whole);

  // Five rows, two allowed: the second row ends with "...".
  TRect R{10, 10, 10 + 6 * Char, 10 + 10 * Line};
  const Integer Height = gwDrawTextInRect(&Box.Canvas, "aaa bbb ccc ddd eee", R,
                                          gwtoWordBreak | gwtoEndEllipsis | gwtoFullRowsOnly, 2);
  EXPECT_EQ(Height, 2 * Line);
  Expected.Put(10, 10, "aaa");
  Expected.Put(10, 10 + Line, "bbb...");
  EXPECT_TRUE(Box.SamePixels(Expected));
}

TEST_F(DrawTextTest, JustifyStretchesEveryRowButAParagraphsLast) {
  const String Text = "aa bb cc dd ee ff";
  const Integer Width = 8 * Char; // "aa bb" (5) fits, "aa bb cc" (8) does not quite
  for (TgwTextOutputFlags Alignment : {gwtoJustify, gwtoJustifyAll}) {
    Box.Clear();
    Expected.Clear();
    TRect R{4, 4, 4 + Width - 1, 4 + 5 * Line};
    gwDrawTextInRect(&Box.Canvas, Text, R, gwtoWordBreak | Alignment);
    for (Integer Row = 0; Row < 3; ++Row) {
      const Integer Y = 4 + Row * Line;
      const char* Left = Text.data() + 6 * Row;
      Expected.Put(4, Y, String(Left, 2));
      // The second word ends at the right edge of a stretched row.
      const bool Stretched = Row < 2 || Alignment == gwtoJustifyAll;
      Expected.Put(Stretched ? R.Right - 2 * Char : 4 + 3 * Char, Y, String(Left + 3, 2));
    }
    EXPECT_TRUE(Box.SamePixels(Expected)) << Alignment;
  }
}

TEST_F(DrawTextTest, PlacingRows) {
  TgwTextParams Params;
  const TRect Small{0, 50, 100, 50 + Line};
  for (bool KeepTop : {false, true}) {
    gwInitTextParams(Box.DC(), gwtoBottom | (KeepTop ? gwtoNoTopOverflow : 0), Params);
    TgwTextRows Found;
    Integer Count = 0;
    gwBreakTextIntoRows(Box.DC(), "a\nb\nc", Small, Params, Found, Count, 0);
    ASSERT_EQ(Count, 3);
    gwPlaceTextRows(Box.DC(), Small, Params, Found, Count);
    // Bottom alignment in a rectangle lower than the text starts above it.
    EXPECT_EQ(Found[0].Y, KeepTop ? 50 : 50 + Line - 3 * Line);
  }
  // Distribution spreads the spare pixels one per row from the top.
  gwInitTextParams(Box.DC(), gwtoDistribute, Params);
  TgwTextRows Found;
  Integer Count = 0;
  const TRect Tall{0, 0, 100, Line + 2 * (Line + 5) + 1};
  gwBreakTextIntoRows(Box.DC(), "a\nb\nc", Tall, Params, Found, Count, 0);
  gwPlaceTextRows(Box.DC(), Tall, Params, Found, Count);
  EXPECT_EQ(Found[0].Y, 0);
  EXPECT_EQ(Found[1].Y, Line + 5 + 1);
  EXPECT_EQ(Found[2].Y, 2 * (Line + 5) + 1);
  // Centred and right rows, never left of the rectangle when asked.
  gwInitTextParams(Box.DC(), gwtoRight | gwtoNoLeftOverflow, Params);
  gwBreakTextIntoRows(Box.DC(), "abcdef\nab", {0, 0, 4 * Char, 100}, Params, Found, Count, 0);
  gwPlaceTextRows(Box.DC(), {0, 0, 4 * Char, 100}, Params, Found, Count);
  EXPECT_EQ(Found[0].X, 0);
  EXPECT_EQ(Found[1].X, 2 * Char);
  EXPECT_EQ(gwWidestTextRow(Found, Count), 6 * Char);
  EXPECT_EQ(gwWidestTextRow(Found, 0), 0);
}

// One rows object broken again and again, as a view info's text cache is,
// by texts of one row and of several in turn: each break gives what a new
// object gets, and a copy holds the same rows.
TEST_F(DrawTextTest, RowsReusedAcrossRowCounts) {
  TgwTextParams Params;
  gwInitTextParams(Box.DC(), gwtoWordBreak, Params);
  const TRect Rect{0, 0, 4 * Char, 1000};
  const auto Same = [](const TgwTextRows& A, const TgwTextRows& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](const TgwTextRow& X, const TgwTextRow& Y) {
                        return X.Start == Y.Start && X.Length == Y.Length && X.Width == Y.Width;
                      });
  };
  TgwTextRows Reused;
  for (const String Text : {"ab", "aa bb cc", "abc", "a\nb", "", "ab cd", "a"}) {
    SCOPED_TRACE(Text);
    gwForgetBrokenTexts();
    Integer Count = 0;
    gwBreakTextIntoRows(Box.DC(), Text, Rect, Params, Reused, Count, 0);
    TgwTextRows Fresh;
    Integer FreshCount = 0;
    gwForgetBrokenTexts();
    gwBreakTextIntoRows(Box.DC(), Text, Rect, Params, Fresh, FreshCount, 0);
    EXPECT_EQ(Count, FreshCount);
    EXPECT_EQ(Reused.size(), std::size_t(Count));
    EXPECT_TRUE(Same(Reused, Fresh));
    const TgwTextRows Copy = Reused;
    EXPECT_TRUE(Same(Copy, Reused));
  }
}

// A copy of rows, made or assigned over rows of any count, holds rows of
// its own: rows changed or added in the copy leave the original as it was,
// whether its rows stand in place (one), went to the heap (several), or are
// back in place after a clear that kept the heap's room.
TEST(TextRows, ACopyHoldsRowsOfItsOwn) {
  const auto Rows = [](Integer Count, Integer First) {
    TgwTextRows Made;
    for (Integer I = 0; I < Count; ++I)
      Made.push_back(TgwTextRow{.Start = First + I, .Length = 1, .X = 2, .Y = 3});
    return Made;
  };
  const auto Starts = [](const TgwTextRows& Of) {
    std::vector<Integer> Result;
    for (const TgwTextRow& Row : Of)
      Result.push_back(Row.Start);
    return Result;
  };
  for (const Integer Count : {0, 1, 2, 3})
    for (const bool Reused : {false, true})
      for (const Integer Over : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message()
                     << Count << " rows, reused " << Reused << ", over " << Over);
        TgwTextRows Original;
        if (Reused) {
          Original = Rows(3, 50);
          Original.clear();
          EXPECT_EQ(Original.size(), 0u);
        }
        for (Integer I = 0; I < Count; ++I)
          Original.push_back(TgwTextRow{.Start = 10 + I});
        const std::vector<Integer> Expected = Starts(Rows(Count, 10));
        ASSERT_EQ(Starts(Original), Expected);
        TgwTextRows Made(Original);
        TgwTextRows Assigned = Rows(Over, 90);
        Assigned = Original;
        for (TgwTextRows* Copy : {&Made, &Assigned}) {
          EXPECT_EQ(Starts(*Copy), Expected);
          for (TgwTextRow& Row : *Copy)
            Row.Start += 100;
          Copy->push_back(TgwTextRow{.Start = 7});
          EXPECT_EQ(Copy->size(), std::size_t(Count + 1));
          EXPECT_EQ((*Copy)[std::size_t(Count)].Start, 7);
        }
        EXPECT_EQ(Starts(Original), Expected);
        // Moved, the rows go along whole.
        const TgwTextRows Moved = std::move(Original);
        EXPECT_EQ(Starts(Moved), Expected);
      }
}

TEST_F(DrawTextTest, SingleLineEllipsisCutsWholeCharacters) {
  TRect R{5, 5, 5 + 8 * Char, 5 + Line};
  gwDrawTextInRect(&Box.Canvas, "abcdefghijkl", R, gwtoSingleLine | gwtoEndEllipsis);
  Expected.Put(5, 5, "abcde");
  Expected.Put(5 + 5 * Char, 5, "...");
  EXPECT_TRUE(Box.SamePixels(Expected));
  // A text that fits gets none; nothing spills outside the rectangle.
  Box.Clear();
  Expected.Clear();
  R = {5, 5, 5 + 8 * Char, 5 + Line};
  gwDrawTextInRect(&Box.Canvas, "abcdefgh", R, gwtoSingleLine | gwtoEndEllipsis);
  Expected.Put(5, 5, "abcdefgh");
  EXPECT_TRUE(Box.SamePixels(Expected));
}

// A single line is one row whether it fits whole (measured once, never
// kept) or not (broken by the row breaker): the row is the one the row
// breaker makes, for a monospaced and a proportional face.
TEST_F(DrawTextTest, SingleLineRowIsTheRowBreakersRow) {
  const String Texts[] = {"abc",      "a b\tc", "  lead and trail  ", "Жёлтый цвет", "x\r\ny",
                          "AVAV To.", "a\tb\tc"};
  const TgwTextOutputFlags Flags[] = {gwtoSingleLine, gwtoSingleLine | gwtoRight | gwtoVCentre,
                                      gwtoSingleLine | gwtoCentre | gwtoEndEllipsis,
                                      gwtoSingleLine | gwtoExpandTabs | gwtoNoClip,
                                      gwtoSingleLine | gwtoJustify};
  for (const char* Face : {"Courier New", "Tahoma"}) {
    Box.Bitmap.Canvas()->Font()->SetName(Face);
    Box.Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
    for (const String& Text : Texts)
      for (const TgwTextOutputFlags Flag : Flags) {
        TgwTextParams Params;
        gwInitTextParams(Box.DC(), Flag, Params);
        TSize Whole{0, 0};
        gwMeasureTextSpan(Box.DC(), Text.data(), Integer(Text.size()), Params.ExpandTabs, Whole);
        // Roomy, exactly fitting, one pixel short, far too narrow, none.
        for (const Integer Width : {Whole.cx + 40, Whole.cx, Whole.cx - 1, Whole.cx / 3, 0}) {
          SCOPED_TRACE(testing::Message()
                       << Face << " '" << Text << "' flags " << Flag << " width " << Width);
          gwForgetBrokenTexts();
          TgwTextRows Found;
          Integer Count = 0;
          EXPECT_TRUE(
              gwBreakTextIntoRows(Box.DC(), Text, {0, 0, Width, 100}, Params, Found, Count, 0));
          Integer Position = 0;
          TgwTextRow Expected;
          gwBreakTextRow(Box.DC(), Text, Position, Width, true, Params, Expected);
          ASSERT_EQ(Count, 1);
          EXPECT_EQ(Found[0].Start, Expected.Start);
          EXPECT_EQ(Found[0].Length, Expected.Length);
          EXPECT_EQ(Found[0].Width, Expected.Width);
          EXPECT_EQ(Found[0].Height, Expected.Height);
          EXPECT_EQ(Found[0].BreakCount, Expected.BreakCount);
        }
      }
  }
  Box.Bitmap.Canvas()->Font()->SetName("Courier New");
}

// A single line measured as it is drawn gives the row gwPlaceFittingLine
// places and the pixels gwPaintTextRows paints from it, whatever the DC's
// own alignment and background mode; a text it does not take (one that
// needs the row breaker, clipping, an ellipsis or a measure of its own
// kind) is left alone: nothing drawn, the row untouched.
TEST_F(DrawTextTest, AFittingLineIsDrawnAsItIsPlacedAndPainted) {
  const String Texts[] = {"abc", "a b c", "AVAV To.", "Жёлтый", "a\tb"};
  const TgwTextOutputFlags Flags[] = {
      gwtoSingleLine,
      gwtoSingleLine | gwtoRight | gwtoVCentre | gwtoEndEllipsis,
      gwtoSingleLine | gwtoCentre | gwtoBottom,
      gwtoSingleLine | gwtoCentre | gwtoVCentre | gwtoNoClip,
      gwtoSingleLine | gwtoExpandTabs,
      gwtoSingleLine | gwtoJustify,
      gwtoWordBreak,
  };
  const auto UseFont = [&](const char* Face, TFontQuality Quality, TColor Color) {
    for (TTextBox* B : {&Box, &Expected}) {
      B->Bitmap.Canvas()->Font()->SetName(Face);
      B->Bitmap.Canvas()->Font()->SetQuality(Quality);
      B->Bitmap.Canvas()->Font()->SetColor(Color);
      B->Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
    }
  };
  Integer Drawn = 0;
  for (const char* Face : {"Courier New", "Tahoma"}) {
    UseFont(Face, fqDefault, clBlue);
    for (const String& Text : Texts)
      for (const TgwTextOutputFlags Flag : Flags) {
        TgwTextParams Params;
        gwInitTextParams(Box.DC(), Flag, Params);
        TSize Whole{0, 0};
        gwMeasureTextSpan(Box.DC(), Text.data(), Integer(Text.size()), false, Whole);
        // Roomy, exact, one pixel short; rows as high as a line, taller, shorter.
        for (const Integer Width : {Whole.cx + 31, Whole.cx, Whole.cx - 1})
          for (const Integer Height : {Line, Line + 9, Line - 3}) {
            SCOPED_TRACE(testing::Message() << '\'' << Text << "' flags " << Flag << " width "
                                            << Width << " height " << Height);
            const TRect R{6, 4, 6 + Width, 4 + Height};
            Box.Clear();
            Expected.Clear();
            SetTextAlign(Box.DC(), TA_RIGHT | TA_BASELINE);
            SetBkMode(Box.DC(), OPAQUE);
            TgwTextRow Row;
            Row.X = -77;
            const bool Drew = gwDrawFittingLine(Box.DC(), Text, R, Params, Row);
            EXPECT_EQ(GetTextAlign(Box.DC()), UINT(TA_RIGHT | TA_BASELINE));
            EXPECT_EQ(GetBkMode(Box.DC()), OPAQUE);
            SetTextAlign(Box.DC(), TA_LEFT | TA_TOP);
            SetBkMode(Box.DC(), TRANSPARENT);
            if (!Drew) {
              EXPECT_EQ(Row.X, -77);
              EXPECT_EQ(Box.Count(clWhite), 240 * 120);
              continue;
            }
            ++Drawn;
            TgwTextRows Rows;
            Rows.push_back({});
            ASSERT_TRUE(gwPlaceFittingLine(Expected.DC(), Text, R, Params, Rows[0]));
            const TgwTextRow& Placed = Rows[0];
            EXPECT_EQ(std::tie(Row.Start, Row.Length, Row.Width, Row.Height, Row.BreakCount, Row.X,
                               Row.Y),
                      std::tie(Placed.Start, Placed.Length, Placed.Width, Placed.Height,
                               Placed.BreakCount, Placed.X, Placed.Y));
            gwPaintTextRows(Expected.DC(), Text, R, Params, Rows, 1, 0, 0, clNone, clNone, false);
            EXPECT_GT(Box.Count(clBlue), 0);
            EXPECT_TRUE(Box.SamePixels(Expected));
          }
      }
  }
  // Both faces, the four ASCII texts (a tab not expanded is measured and
  // drawn as any character) with one of the first four flags, in both widths
  // they fit: in both heights that hold the line, and with NoClip in the
  // short one too.
  EXPECT_EQ(Drawn, 2 * 4 * 2 * (2 + 2 + 2 + 3));
  UseFont("Courier New", fqNonAntialiased, clBlack);
}

TEST_F(DrawTextTest, SelectionPaintsItsOwnColours) {
  const TColor SelBack = clRed;
  const TColor SelText = clYellow;
  auto Paint = [&](Integer Start, Integer Length) {
    Box.Clear();
    TRect R{2, 2, 2 + 20 * Char, 2 + Line};
    gwPaintTextBlockOnCanvas(&Box.Canvas, "abcdef", R, gwtoSingleLine, Start, Length, SelBack,
                             SelText, 0, 0, 0);
  };
  Paint(1, 2);
  // The band of "bc": red behind yellow letters, nothing of it elsewhere.
  Integer Red = 0, Yellow = 0;
  for (Integer Y = 2; Y < 2 + Line; ++Y)
    for (Integer X = 0; X < 240; ++X) {
      const TColor C = Box.At(X, Y);
      const bool Inside = X >= 2 + Char && X < 2 + 3 * Char;
      if (C == SelBack || C == SelText) {
        EXPECT_TRUE(Inside) << X << "," << Y;
      }
      Red += C == SelBack;
      Yellow += C == SelText;
    }
  EXPECT_GT(Yellow, 0);
  EXPECT_EQ(Red + Yellow, 2 * Char * Line);
  // A selection past the end is cut there; one starting beyond it is none.
  Paint(4, 100);
  EXPECT_EQ(Box.Count(SelBack) + Box.Count(SelText), 2 * Char * Line);
  for (Integer Start : {6, 100, -3}) {
    Paint(Start, 2);
    EXPECT_EQ(Box.Count(SelBack) + Box.Count(SelText), 0) << Start;
  }
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  TRect R{10, 20, 10 + 5 * Char, 20};
  const Integer Height =
      gwDrawTextInRect(&Box.Canvas, "ab cd efg", R, gwtoWordBreak | gwtoCalcRect, 0, 2, 3);
  EXPECT_EQ(Height, 3 * Line);
  EXPECT_EQ(R, (TRect{10, 20, 10 + 2 + 3 * Char + 3, 20 + 3 * Line}));
  EXPECT_EQ(Box.Count(clBlack), 0);
  R = {10, 20, 10 + 5 * Char, 20};
  EXPECT_EQ(gwDrawTextInRect(&Box.Canvas, "ab cd efg", R,
                             gwtoWordBreak | gwtoCalcRect | gwtoRowCountResult),
            2); // "ab cd" fits without the indents
  // No text, or no room, measure nothing.
  R = {0, 0, 50, 50};
  EXPECT_EQ(gwDrawTextInRect(&Box.Canvas, "", R, 0), 0);
  R = {0, 0, 0, 50};
  EXPECT_EQ(gwDrawTextInRect(&Box.Canvas, "ab", R, gwtoCalcRect), 0);
}

TEST_F(DrawTextTest, TabsExpandWhenAsked) {
  TRect R{0, 0, 200, Line};
  gwDrawTextInRect(&Box.Canvas, "a\tb", R, gwtoSingleLine | gwtoExpandTabs);
  TabbedTextOut(Expected.DC(), 0, 0, "a\tb", 3, 0, nullptr, 0);
  EXPECT_TRUE(Box.SamePixels(Expected));
  TSize Size{0, 0};
  gwMeasureTextSpan(Box.DC(), "a\tb", 3, true, Size);
  EXPECT_EQ(Size.cx, Integer(GetTabbedTextExtent(Box.DC(), "a\tb", 3, 0, nullptr) & 0xFFFF));
  gwMeasureTextSpan(Box.DC(), "a\tb", 3, false, Size);
  EXPECT_EQ(Size.cy, Line);
  // Long texts are measured by the platform's calculation, with the same tab stops.
  const String Long = String(5000, 'a') + "\tb";
  gwMeasureTextSpan(Box.DC(), Long.data(), Integer(Long.size()), true, Size);
  const Integer Tab = 8 * [&] {
    TEXTMETRIC M;
    GetTextMetrics(Box.DC(), &M);
    return M.tmAveCharWidth;
  }();
  EXPECT_EQ(Size.cx, (5000 * Char / Tab + 1) * Tab + Char);
}

TEST(DrawTextFlags, ConvertToAndFromTheCanvasFlags) {
  struct TCase {
    TgwTextOutputFlags Engine;
    Integer Canvas;
  };
  const TCase Cases[] = {
      {gwtoCentre, tfHCentre},        {gwtoRight, tfRight},
      {gwtoVCentre, tfVCentre},       {gwtoBottom, tfBottom},
      {gwtoSingleLine, tfSingleLine}, {gwtoWordBreak, tfWordBreak},
      {gwtoLeft | gwtoTop, 0},        {gwtoEndEllipsis | gwtoExpandTabs, 0},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(gwTextFlagsToDrawTextFlags(Case.Engine), Case.Canvas) << Case.Engine;
    if (Case.Canvas) {
      EXPECT_EQ(gwDrawTextFlagsToTextFlags(Case.Canvas), Case.Engine);
    }
  }
  // Left and top canvas bits carry nothing.
  EXPECT_EQ(gwDrawTextFlagsToTextFlags(tfLeft | tfTop), 0);
}

namespace {

// What a break gives, row by row, beside the answer; and what measuring the
// same text in the same rectangle gives (the narrowest rectangle that holds
// it, and the height or row count answered).
struct TBreak {
  std::vector<std::tuple<Integer, Integer, Integer, Integer>> Rows; // start, length, width, breaks
  bool Whole = true;
  TRect Measured;
  Integer MeasuredAnswer = 0;
  bool operator==(const TBreak&) const = default;
};

// One way of asking for rows, and what a case changes in it.
struct TAsk {
  // Its last word is wider than the rectangle.
  String Text =
      "the quick brown fox jumps over the lazy dog, then sleeps in the afternoon-sunshine";
  Integer Width = 100;
  Integer Height = 200;
  Integer MaxLines = 0;
  TgwTextOutputFlags Flags = gwtoWordBreak;
  TPoint Origin{5, 7}; // of the measured rectangle
  // Taken once from the DC, as a painter takes them per layout: a change of
  // font alone must tell the rows apart. Measuring takes them anew.
  TgwTextParams Params;
};

TBreak BreakAsked(HDC DC, const TAsk& Ask) {
  TgwTextRows Found;
  Integer Count = 0;
  TBreak Result;
  Result.Whole = gwBreakTextIntoRows(DC, Ask.Text, {0, 0, Ask.Width, Ask.Height}, Ask.Params, Found,
                                     Count, Ask.MaxLines);
  for (Integer I = 0; I < Count; ++I) {
    const TgwTextRow& Row = Found[std::size_t(I)];
    Result.Rows.emplace_back(Row.Start, Row.Length, Row.Width, Row.BreakCount);
  }
  const TPoint O = Ask.Origin;
  Result.Measured = {O.X, O.Y, O.X + Ask.Width, O.Y + Ask.Height};
  Result.MeasuredAnswer = gwPaintTextBlock(DC, Ask.Text, Result.Measured, Ask.Flags | gwtoCalcRect,
                                           0, 0, clNone, clNone, Ask.MaxLines, 0, 0);
  return Result;
}

} // namespace

// Rows kept from a break come back only while nothing they depend on has
// changed: after each change the rows equal a break with nothing kept, and
// each change does change them.
TEST_F(DrawTextTest, KeptRowsFollowEveryChangeTheyDependOn) {
  TFont* Font = Box.Bitmap.Canvas()->Font();
  struct TCase {
    const char* Name;
    std::function<void(TAsk&)> Change;
    std::function<void()> Undo;
  };
  const TCase Cases[] = {
      {"narrower", [](TAsk& A) { A.Width = 60; }, {}},
      {"measured elsewhere",
       [](TAsk& A) {
         A.Origin = {40, 3};
       },
       {}},
      {"a blank turned into a letter", [](TAsk& A) { A.Text[3] = 'x'; }, {}},
      {"fewer lines", [](TAsk& A) { A.MaxLines = 2; }, {}},
      {"lower, whole rows with an ellipsis",
       [&](TAsk& A) {
         A.Flags = gwtoWordBreak | gwtoEndEllipsis | gwtoFullRowsOnly;
         gwInitTextParams(Box.DC(), A.Flags, A.Params);
         A.Height = 2 * Line;
       },
       {}},
      {"breaking inside words",
       [&](TAsk& A) {
         A.Flags = gwtoWordBreak | gwtoCharBreak;
         gwInitTextParams(Box.DC(), A.Flags, A.Params);
       },
       {}},
      {"rows counted",
       [&](TAsk& A) {
         A.Flags = gwtoWordBreak | gwtoRowCountResult;
         gwInitTextParams(Box.DC(), A.Flags, A.Params);
       },
       {}},
      {"a larger font",
       [&](TAsk&) {
         Font->SetHeight(-20);
         Box.Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
       },
       [&] { Font->SetHeight(-16); }},
      {"a bold font",
       [&](TAsk&) {
         Font->SetName("Arial");
         Font->SetStyle(TFontStyles{fsBold});
         Box.Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
       },
       [&] {
         Font->SetName("Courier New");
         Font->SetStyle(TFontStyles{});
       }},
      {"the face drawn for the font's name",
       [](TAsk&) { SetFontSubstitute("Courier New", "DejaVu Sans"); },
       [] { SetFontSubstitute("Courier New", ""); }},
      {"character extra", [&](TAsk&) { SetTextCharacterExtra(Box.DC(), 3); },
       [&] { SetTextCharacterExtra(Box.DC(), 0); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    gwForgetBrokenTexts();
    TAsk Ask;
    gwInitTextParams(Box.DC(), gwtoWordBreak, Ask.Params);
    const TBreak First = BreakAsked(Box.DC(), Ask);
    EXPECT_EQ(BreakAsked(Box.DC(), Ask), First) << "the same text asked again";
    Case.Change(Ask);
    const TBreak Again = BreakAsked(Box.DC(), Ask);
    gwForgetBrokenTexts();
    const TBreak Fresh = BreakAsked(Box.DC(), Ask);
    EXPECT_EQ(Again, Fresh);
    EXPECT_NE(Fresh, First) << "the change should give other rows";
    if (Case.Undo) Case.Undo();
    Box.Bitmap.Canvas()->RequiredState({csHandleValid, csFontValid});
  }
}

// The kept rows stay within their bounds: the oldest go first, a text over
// the byte limit is not kept, and what was used last stays.
TEST(TextRowsCache, KeepsWithinItsBoundsOldestOut) {
  TgwTextRowsCache Cache(3, 4096);
  TgwTextRowsKey Key;
  TgwBrokenText Broken;
  Broken.Rows.push_back({});
  Broken.Rows.push_back({});
  Broken.RowCount = 2;
  for (const char* Text : {"a", "b", "c"})
    Cache.Keep(Key, Text, Broken);
  ASSERT_NE(Cache.Find(Key, "a"), nullptr); // now the most recent
  Cache.Keep(Key, "d", Broken);
  EXPECT_EQ(Cache.Count(), 3u);
  EXPECT_EQ(Cache.Find(Key, "b"), nullptr);
  for (const char* Text : {"a", "c", "d"})
    EXPECT_NE(Cache.Find(Key, Text), nullptr) << Text;

  TgwTextRowsKey Wider = Key;
  Wider.Width = 10;
  EXPECT_EQ(Cache.Find(Wider, "a"), nullptr);

  // Long texts equal but for one byte are told apart.
  String Long(3000, 'z'), Other = Long;
  Other[1001] = 'q';
  Cache.Keep(Key, Long, Broken);
  EXPECT_EQ(Cache.Find(Key, Other), nullptr);
  EXPECT_NE(Cache.Find(Key, Long), nullptr);

  Cache.Keep(Key, String(5000, 'x'), Broken);
  EXPECT_EQ(Cache.Find(Key, String(5000, 'x')), nullptr);
  Cache.Keep(Key, String(3000, 'y'), Broken);
  EXPECT_NE(Cache.Find(Key, String(3000, 'y')), nullptr);
  EXPECT_EQ(Cache.Find(Key, Long), nullptr) << "two long texts are over the bytes";
  EXPECT_LE(Cache.Bytes(), 4096u);
}

// A text asked with its owner's version is told by the version and its
// length (the owner takes a new version for every change); without one, or
// with another, by its bytes, after which the entry answers to the version
// it was last asked with.
TEST(TextRowsCache, AVersionStandsForTheTextItCameWith) {
  TgwTextRowsCache Cache(8, 1 << 20);
  TgwTextRowsKey Key;
  TgwBrokenText Broken;
  Broken.RowCount = 1;
  // Equal but for one byte that the hash does not sample.
  const String Long(3000, 'z');
  String Other = Long;
  Other[1001] = 'q';
  const String Shorter = Long.substr(1);
  const TgwTextVersion Kept = gwNewTextVersion(), Later = gwNewTextVersion();
  ASSERT_NE(Kept, Later);
  ASSERT_NE(Kept, 0u);
  Cache.Keep(Key, Long, Broken, Kept);
  struct {
    const char* Name;
    const String& Text;
    TgwTextVersion Version;
    bool Found;
  } Cases[] = {
      {"the kept text with its version", Long, Kept, true},
      {"the kept text without a version", Long, 0, true},
      {"another text without a version", Other, 0, false},
      {"another text with an unknown version", Other, gwNewTextVersion(), false},
      {"a shorter text with the version", Shorter, Kept, false},
      // The owner's word is taken: the bytes are not read.
      {"another text of the same length with the version", Other, Kept, true},
      {"the kept text with a later version", Long, Later, true},
      {"another text with the version the entry had before", Other, Kept, false},
      {"another text with the version it answers to now", Other, Later, true},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(Cache.Find(Key, C.Text, C.Version) != nullptr, C.Found) << C.Name;
}
