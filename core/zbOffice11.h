#pragma once
// The colours of the Office 2003 look: which of the platform's standard
// colour schemes is active, a table of colours filled from a palette per
// scheme or mixed from the system colours, colour mixing, gradient fills and
// the Office 2003 size grip.

#include <array>

#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"

enum TzbOffice11Scheme : Integer {
  zbOffice11SchemeNone = 0,
  zbOffice11SchemeBlue = 1,
  zbOffice11SchemeOlive = 2,
  zbOffice11SchemeSilver = 3
};

inline constexpr Integer zbOffice11ColorCount = 79;
// The colour table (RGB values); constant between two computations.
extern const std::array<TColor, zbOffice11ColorCount>& zbOffice11Colors;

// The expand button's corner colours (the bitmaps' defaults).
inline constexpr TColor zbOffice11ExpandButtonLightCorner = 0xBFAE9E; // RGB (158, 174, 191)
inline constexpr TColor zbOffice11ExpandButtonDarkCorner = 0x5F462E;  // RGB (46, 70, 95)
inline constexpr Integer zbOffice11ExpandButtonSize = 11;

TzbOffice11Scheme zbCurrentOffice11Scheme();
// The navigation percentage: 41 blue, 125 olive, 40 silver, else 75.
Integer zbOffice11NavigationPercent();
// Visual styles usable and a standard scheme active.
bool zbIsOffice11StandardScheme();

// The first call computes the colours and makes the brushes and bitmaps;
// every call counts.
void zbAcquireOffice11Colors();
// Computes the colours again (scheme included); remakes the brushes and
// bitmaps while acquired.
void zbRecomputeOffice11Colors();
// The call that brings the count to 0 frees the brushes and bitmaps.
void zbReleaseOffice11Colors();
// The expand button of the state (minus when expanded); null while the
// colours are not acquired.
HBITMAP zbOffice11ExpandButtonBitmap(bool Expanded);

// Percent % of A, the rest of B, per channel, as the screen can show it.
TColor zbBlendColorsPercent(TColor A, TColor B, Integer Percent);
// Each channel scaled by Percent / 100, rounded, at most 255.
TColor zbScaleColorPercent(TColor Color, Integer Percent);

// Color1 at the left (Horizontal) or top edge to Color2 at the other.
void zbPaintGradient(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, bool Horizontal);
void zbFillRectWithColor(HDC DC, const TRect& Rect, TColor Color);
// Six dots in the bottom-right corner; clDefault takes entries 18 (dark)
// and 19 (light).
void zbPaintOffice11SizeGrip(HDC DC, const TRect& Rect, TColor DarkColor, TColor LightColor);

// Binds the gradient fill of "msimg32.dll"; finalisation frees it and
// whatever an unbalanced acquisition left.
TUnit zbOffice11Unit();
