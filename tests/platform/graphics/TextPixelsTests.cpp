// Texts give the same bytes as the committed vectors (fixtures/text-pixels.txt,
// a digest of each drawing), which were written before shaped runs and glyph
// masks were cached: Latin, Cyrillic, combining marks, kerning pairs, a
// fallback font and texts cut with an ellipsis, in several faces, drawn
// transparent and opaque by TextOut, clipped, spaced, prefixed and cut by
// DrawText. GW_WRITE_TEXT_VECTORS=1 writes the vectors instead of reading them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "GraphicsTestSupport.h"
#include "platform/graphics/Text.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

constexpr Integer BoxWidth = 320, BoxHeight = 26;

const char* const Strings[] = {
    "Item 1234567",
    "The quick brown fox jumps over the lazy dog",
    // Cyrillic
    "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91 "
    "\xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 \xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85",
    // Cyrillic, digits and the rouble sign
    "\xD0\x98\xD1\x82\xD0\xBE\xD0\xB3\xD0\xBE: 1 234,56 \xE2\x82\xBD",
    // combining marks
    "e\xCC\x81t\xC3\xA9 n\xCC\x83o u\xCC\x88"
    "ber a\xCC\x8A",
    // kerning pairs
    "AVATAR Towel LTA WAVY Yo P. To Te Ty",
    "fi fl ffi office AV AW To",
    "Cell 17 value 91234 that is much too long for its cell",
    // Cyrillic and Latin in one text
    "\xD0\x94\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB9 text, \xD0\xBA\xD0\xBE\xD1\x82\xD0"
    "\xBE\xD1\x80\xD1\x8B\xD0\xB9 \xD0\xBD\xD0\xB5 fits",
    "0123456789 +-*/ (){}[] #@%&",
    // ideographs from a fallback font
    "Total \xE6\xBC\xA2\xE5\xAD\x97 42",
};

struct TFace {
  const char* Name;
  Integer Height;
  Integer Weight;
  bool Italic;
  bool Lines; // underlined and struck out
  Integer Escapement;
  DWORD Quality;
  const char* Face;
};

const TFace Faces[] = {
    {"sans11", -11, FW_NORMAL, false, false, 0, DEFAULT_QUALITY, "Tahoma"},
    {"bold13", -13, FW_BOLD, false, false, 0, DEFAULT_QUALITY, "Tahoma"},
    {"mono12", -12, FW_NORMAL, false, false, 0, DEFAULT_QUALITY, "Courier New"},
    {"serif-italic16", -16, FW_NORMAL, true, false, 0, DEFAULT_QUALITY, "Times New Roman"},
    {"lines12", -12, FW_NORMAL, false, true, 0, DEFAULT_QUALITY, "Arial"},
    {"sharp11", -11, FW_NORMAL, false, false, 0, NONANTIALIASED_QUALITY, "Tahoma"},
    {"turned11", -11, FW_NORMAL, false, false, 30, DEFAULT_QUALITY, "Tahoma"},
};

enum class TWay { TextOut, Opaque, Ellipsis, Clipped, Spaced, Prefixed };
constexpr TWay Ways[] = {TWay::TextOut, TWay::Opaque, TWay::Ellipsis,
                         TWay::Clipped, TWay::Spaced, TWay::Prefixed};

std::uint64_t Digest(const TTestCanvas& Canvas) {
  const TSurface& Surface = *DCSurface(Canvas.DC());
  std::uint64_t H = 1469598103934665603ull;
  for (Integer Y = 0; Y < Canvas.Height(); ++Y) {
    const std::uint32_t* Row = Surface.Row32(Y);
    for (Integer X = 0; X < Canvas.Width(); ++X)
      for (int B = 0; B < 32; B += 8) {
        H ^= (Row[X] >> B) & 0xFF;
        H *= 1099511628211ull;
      }
  }
  return H;
}

std::uint64_t Draw(const TFace& Face, const std::string& Text, TWay Way) {
  TTestCanvas Canvas(BoxWidth, BoxHeight);
  HDC DC = Canvas.DC();
  TSelected Font(DC, CreateFont(Face.Height, 0, Face.Escapement, Face.Escapement, Face.Weight,
                                Face.Italic, Face.Lines, Face.Lines, DEFAULT_CHARSET, 0, 0,
                                Face.Quality, 0, Face.Face));
  SetTextColor(DC, RGB(200, 30, 90));
  SetBkColor(DC, RGB(20, 120, 240));
  SetBkMode(DC, Way == TWay::Opaque ? OPAQUE : TRANSPARENT);
  const Integer Size = Integer(Text.size());
  switch (Way) {
  case TWay::TextOut:
  case TWay::Opaque:
    TextOut(DC, 2, 4, Text.data(), Size);
    break;
  case TWay::Ellipsis: {
    RECT R{3, 0, 150, BoxHeight};
    DrawText(DC, Text.data(), Size, &R, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    break;
  }
  case TWay::Clipped: {
    // The box cuts through the glyphs on every side.
    const RECT R{5, 7, 121, 14};
    ExtTextOut(DC, 1, 3, ETO_CLIPPED | ETO_OPAQUE, &R, Text.data(), UINT(Size), nullptr);
    break;
  }
  case TWay::Spaced:
    SetTextCharacterExtra(DC, 1);
    TextOut(DC, 2, 4, Text.data(), Size);
    break;
  case TWay::Prefixed: {
    // The third character underlined.
    const std::string Marked = Text.substr(0, 2) + "&" + Text.substr(2);
    RECT R{2, 2, BoxWidth, BoxHeight};
    DrawText(DC, Marked.data(), Integer(Marked.size()), &R, DT_SINGLELINE);
    break;
  }
  }
  return Digest(Canvas);
}

std::map<std::string, std::uint64_t> DrawAll() {
  std::map<std::string, std::uint64_t> Out;
  for (const TFace& Face : Faces)
    for (std::size_t I = 0; I < std::size(Strings); ++I)
      for (TWay Way : Ways)
        Out[std::string(Face.Name) + "/" + std::to_string(I) + "/" + std::to_string(int(Way))] =
            Draw(Face, Strings[I], Way);
  return Out;
}

std::string VectorFile() {
  return SourceTreePath("tests/platform/graphics/fixtures/text-pixels.txt");
}

} // namespace

TEST(TextPixels, TextsDrawTheBytesOfTheCommittedVectors) {
  // Twice: the second round draws from whatever the first one cached.
  const auto First = DrawAll();
  const auto Second = DrawAll();
  EXPECT_EQ(First, Second);
  if (const char* Write = std::getenv("GW_WRITE_TEXT_VECTORS"); Write && *Write == '1') {
    std::ofstream Out(VectorFile());
    for (const auto& [Name, Hash] : First)
      Out << Name << ' ' << std::hex << Hash << '\n';
    GTEST_SKIP() << "vectors written";
  }
  std::ifstream In(VectorFile());
  std::map<std::string, std::uint64_t> Expected;
  std::string Name;
  std::uint64_t Hash;
  while (In >> Name >> std::hex >> Hash)
    Expected[Name] = Hash;
  ASSERT_EQ(Expected.size(), First.size());
  for (const auto& [Case, Want] : Expected)
    EXPECT_EQ(First.at(Case), Want) << Case;
}

namespace {

// A line drawn by DrawText, or through the general layout (DrawTextEx with
// no margins lays out every line), into a fresh canvas: its digest and the
// height DrawText answered.
std::pair<std::uint64_t, Integer> DrawLine(const TFace& Face, const std::string& Text, RECT R,
                                           UINT Format, bool Opaque, bool General) {
  TTestCanvas Canvas(BoxWidth, BoxHeight);
  HDC DC = Canvas.DC();
  TSelected Font(DC, CreateFont(Face.Height, 0, Face.Escapement, Face.Escapement, Face.Weight,
                                Face.Italic, Face.Lines, Face.Lines, DEFAULT_CHARSET, 0, 0,
                                Face.Quality, 0, Face.Face));
  SetTextColor(DC, RGB(200, 30, 90));
  SetBkColor(DC, RGB(20, 120, 240));
  SetBkMode(DC, Opaque ? OPAQUE : TRANSPARENT);
  SetTextAlign(DC, TA_RIGHT | TA_BASELINE); // the layout places lines whatever the DC's alignment
  std::string Copy = Text;
  DRAWTEXTPARAMS NoMargins{sizeof(DRAWTEXTPARAMS), 0, 0, 0, 0};
  const Integer Height =
      General ? DrawTextEx(DC, Copy.data(), Integer(Copy.size()), &R, Format, &NoMargins)
              : DrawText(DC, Text.data(), Integer(Text.size()), &R, Format);
  return {Digest(Canvas), Height};
}

} // namespace

// A plain line (one line, nothing to strip, break, expand or cut; an end
// ellipsis only where the line fits its box) is shaped once and placed
// without the line layout: every pixel and the answered height equal the
// general layout's, in every alignment, clipped or not, a line too long for
// an end ellipsis's box cut as the layout cuts it.
TEST(TextPixels, APlainLineDrawsAsTheGeneralLayoutDrawsIt) {
  std::vector<std::string> Texts(std::begin(Strings), std::end(Strings));
  Texts.push_back("");
  Texts.push_back("tab\there"); // a plain character unless tabs expand
  const RECT Boxes[] = {{3, 2, BoxWidth - 3, BoxHeight - 2},
                        {40, 6, 90, 17}, // narrower and lower than the text: cut on every side
                        {-2000000000, -3, 2000000000, BoxHeight + 40}};
  const UINT Horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  const UINT Vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
  const UINT Extra[] = {DT_NOPREFIX,        0,
                        DT_NOCLIP,          DT_RTLREADING | DT_NOPREFIX,
                        DT_EXTERNALLEADING, DT_EXPANDTABS,
                        DT_END_ELLIPSIS,    DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP};
  Integer Case = 0;
  for (const TFace& Face : Faces)
    for (const std::string& Text : Texts)
      for (UINT H : Horizontal)
        for (UINT V : Vertical) {
          ++Case;
          const UINT Format = DT_SINGLELINE | H | V | Extra[Case % std::size(Extra)];
          const RECT Box = Boxes[Case % std::size(Boxes)];
          const bool Opaque = Case % 2 == 0;
          SCOPED_TRACE(std::string(Face.Name) + " '" + Text + "' format " + std::to_string(Format) +
                       " box " + std::to_string(Case % std::size(Boxes)));
          EXPECT_EQ(DrawLine(Face, Text, Box, Format, Opaque, false),
                    DrawLine(Face, Text, Box, Format, Opaque, true));
        }
}
