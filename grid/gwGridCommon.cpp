#include "grid/gwGridCommon.h"

#include <array>

#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Screen.h"
#include "platform/windows/Cursors.h"

GW_DEFINE_CLASS(TgwCustomGridChange) {}
GW_DEFINE_CLASS(TgwCustomGridDragOpenInfo) {}

namespace {

// A black arrow pointing right with a white outline, its tip the hot spot:
// the pointer over a row indicator that selects whole rows.
bool InSelectRowArrow(Integer X, Integer Y) {
  const Integer Distance = Y < 7 ? 7 - Y : Y - 7;
  const bool Head = Distance <= 6 && X >= 7 && X <= 13 - Distance;
  const bool Shaft = Distance <= 1 && X >= 1 && X < 7;
  return Head || Shaft;
}

HCURSOR DrawSelectRowCursor() {
  constexpr Integer Size = 16;
  std::array<Byte, 2 * Size> AndPlane;
  std::array<Byte, 2 * Size> XorPlane{};
  AndPlane.fill(0xFF);
  for (Integer Y = 0; Y < Size; ++Y)
    for (Integer X = 0; X < Size; ++X) {
      if (!InSelectRowArrow(X, Y)) continue;
      const std::size_t Index = std::size_t(Y * 2 + X / 8);
      const auto Bit = Byte(0x80 >> (X % 8));
      AndPlane[Index] = Byte(AndPlane[Index] & ~Bit);
      const bool Edge = !InSelectRowArrow(X - 1, Y) || !InSelectRowArrow(X + 1, Y) ||
                        !InSelectRowArrow(X, Y - 1) || !InSelectRowArrow(X, Y + 1);
      if (Edge) XorPlane[Index] |= Bit;
    }
  HCURSOR Cursor = CreateCursor(nullptr, 13, 7, Size, Size, AndPlane.data(), XorPlane.data());
  RegisterCursorName("GW_GRIDSELECTROWCURSOR", Cursor);
  return Cursor;
}

} // namespace

TUnit gwGridCommonUnit() {
  return {"gwGridCommon",
          [] {
            if (!Screen) return;
            HCURSOR Cursor = LoadCursor(nullptr, "GW_GRIDSELECTROWCURSOR");
            Screen->SetCursors(crgwGridSelectRow, Cursor ? Cursor : DrawSelectRowCursor());
          },
          [] {}};
}
