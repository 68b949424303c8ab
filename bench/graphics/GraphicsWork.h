#pragma once
// The work the graphics benchmarks time, described once so that this
// library's runs and the peer's draw the same texts in the same places.

#include <cstdint>
#include <string>

#include "bench/support/SmokeRun.h"

namespace GraphicsWork {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

// 10,000 short texts spread over the screen (1,000 in a smoke run); New:
// none drawn before.
inline const int ShortTextCount = SmokeSized(10000, 1000);
inline int ShortTextX(int I) {
  return (I * 37) % (ScreenWidth - 80);
}
inline int ShortTextY(int I) {
  return (I * 53) % (ScreenHeight - 20);
}
inline std::string ShortText(bool New, int Round, int I) {
  return New ? "Item " + std::to_string(Round * ShortTextCount + I)
             : "Item " + std::to_string(I % 100 * 7919 % 10000);
}

// A grid screen: 40 rows x 10 columns, each cell filled (rows alternating),
// its right and bottom lines drawn and a text left aligned, centred
// vertically and cut with an ellipsis; New: every frame shows new texts.
constexpr int GridRows = 40;
constexpr int GridColumns = 10;
constexpr int CellWidth = ScreenWidth / GridColumns;
constexpr int CellHeight = ScreenHeight / GridRows;
constexpr std::uint32_t GridEvenRgb = 0xFFFFFF;
constexpr std::uint32_t GridOddRgb = 0xF0F4FA;
constexpr std::uint32_t GridLineRgb = 0xD0D7E5;
inline std::string GridText(bool New, int Frame, int Cell) {
  return New ? "Cell " + std::to_string(Cell) + " frame " + std::to_string(Frame)
             : "Cell " + std::to_string(Cell) + " value " + std::to_string(Cell * 7919 % 100000);
}

// The half transparent premultiplied pixel blended over a whole screen.
constexpr std::uint32_t HalfTransparentPixel = 0x80402010u;

} // namespace GraphicsWork
