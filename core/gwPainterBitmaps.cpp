#include "core/gwPainterBitmaps.h"

#include <array>

#include "platform/classes/Resources.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr Integer GlyphSize = 11;
using TPixelMap = std::array<const char*, GlyphSize>;

struct TNamedMap {
  const char* Name;
  TPixelMap Rows;
};

// '#' black, '.' white (the transparent colour).
constexpr TNamedMap Maps[] = {
    {"GW_ARROWBITMAP",
     {"...........", "...........", "...#.......", "...##......", "...###.....", "...####....",
      "...###.....", "...##......", "...#.......", "...........", "..........."}},
    {"GW_EDITBITMAP",
     {"...........", "...##.##...", ".....#.....", ".....#.....", ".....#.....", ".....#.....",
      ".....#.....", ".....#.....", ".....#.....", "...##.##...", "..........."}},
    {"GW_INSERTBITMAP",
     {"...........", "...........", ".....#.....", "..#..#..#..", "...#.#.#...", "....###....",
      "...#.#.#...", "..#..#..#..", ".....#.....", "...........", "..........."}},
    {"GW_MULTIDOTBITMAP",
     {"...........", "...........", "...........", "....###....", "...#####...", "...#####...",
      "...#####...", "....###....", "...........", "...........", "..........."}},
    {"GW_MULTIARROWBITMAP",
     {"...........", "...........", ".#.........", ".##........", ".###...##..", ".####.####.",
      ".###..####.", ".##.....##.", ".#.........", "...........", "..........."}},
    {"GW_FILTERBITMAP",
     {"...........", ".#########.", "..#######..", "...#####...", "....###....", "....###....",
      "....###....", "....###....", "....##.....", "...........", "..........."}},
};

} // namespace

TBitmap* gwLoadPainterBitmap(const String& Name) {
  for (const TNamedMap& Each : Maps) {
    if (!AnsiSameText(Each.Name, Name)) continue;
    auto* Bitmap = new TBitmap(GlyphSize, GlyphSize);
    TCanvas* Canvas = Bitmap->Canvas();
    for (Integer Y = 0; Y < GlyphSize; ++Y)
      for (Integer X = 0; X < GlyphSize; ++X)
        Canvas->SetPixels(X, Y, Each.Rows[size_t(Y)][X] == '#' ? clBlack : clWhite);
    return Bitmap;
  }
  throw EResNotFound("Resource " + Name + " not found");
}
