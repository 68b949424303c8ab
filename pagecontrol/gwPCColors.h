#pragma once
// The colour routines the tab painters share: RGB to hue, saturation and
// brightness (percentages, hue in degrees) and back, lightening a colour, and
// the light brush colour the flat painters lay their rows on.

#include "platform/graphics/Colors.h"

struct TgwHSB {
  double Hue = 0;        // 0 <= Hue < 360
  double Saturation = 0; // 0 .. 100
  double Brightness = 0; // 0 .. 100
};

// Of ColorToRGB(Color).
TgwHSB RGBToHSB(TColor Color);
// Each channel rounded to the nearest integer (halves to even).
TColor HSBToRGB(const TgwHSB& Value);
// Brightness times (100 + Percent) / 100, at most 100; hue and saturation kept.
TColor LightenByPercent(TColor Color, Integer Percent);
// clBtnFace with each channel below 236 raised by 20, the others 255.
TColor gwPCLightBrushColor();
