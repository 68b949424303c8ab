#pragma once
// The colour routines the tab painters share: RGB to hue, saturation and
// brightness (percentages, hue in degrees) and back, lightening a colour, and
// the light brush colour the flat painters lay their rows on, and the six
// OneNote colours of the current Office 2003 scheme.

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

// OneNote colour Index (0 .. 5) of the current scheme: 0 the main tab's
// outline, 1 other tabs' outline, 3 the hot tab's outline, 5 the inner
// light's base. Computed by gwPCComputeOneNoteColors.
TColor gwPCOneNoteColor(Integer Index);
void gwPCComputeOneNoteColors();
