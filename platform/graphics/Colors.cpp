#include "platform/graphics/Colors.h"

#include <array>

namespace {

// The classic standard scheme.
constexpr std::array<COLORREF, SystemColorCount> ClassicScheme = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(192, 192, 192), // 3-D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
    RGB(0, 0, 0),       // (unused index)
    RGB(0, 0, 128),     // hot light
    RGB(16, 132, 208),  // gradient active caption
    RGB(181, 181, 181), // gradient inactive caption
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

std::array<COLORREF, SystemColorCount> CurrentScheme = ClassicScheme;
TSysColorChangeHook ChangeHook;

void AnnounceChange() {
  if (ChangeHook) ChangeHook();
}

} // namespace

TColorRef ColorToRGB(TColor Color) {
  if (IsSystemColor(Color)) return GetSysColor(Color & 0xFF);
  return TColorRef(Color);
}

[[gnu::hot]] COLORREF GetSysColor(Integer Index) {
  if (Index < 0 || Index >= SystemColorCount) return 0;
  return CurrentScheme[std::size_t(Index)];
}

BOOL SetSysColors(Integer Count, const Integer* Elements, const COLORREF* Values) {
  if (Count < 0 || (Count > 0 && (!Elements || !Values))) return 0;
  for (Integer I = 0; I < Count; ++I)
    if (Elements[I] < 0 || Elements[I] >= SystemColorCount) return 0;
  for (Integer I = 0; I < Count; ++I)
    CurrentScheme[std::size_t(Elements[I])] = Values[I] & 0xFFFFFF;
  AnnounceChange();
  return 1;
}

void ResetSysColors() {
  CurrentScheme = ClassicScheme;
  AnnounceChange();
}

TSysColorChangeHook SetSysColorChangeHook(TSysColorChangeHook Hook) {
  TSysColorChangeHook Previous = std::move(ChangeHook);
  ChangeHook = std::move(Hook);
  return Previous;
}
