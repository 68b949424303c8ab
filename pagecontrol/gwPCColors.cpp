#include "pagecontrol/gwPCColors.h"

#include <algorithm>

#include "platform/rtl/Numbers.h"

namespace {

BYTE Channel(double Value) {
  return BYTE(std::clamp<Int64>(Round(Value), 0, 255));
}

} // namespace

TgwHSB RGBToHSB(TColor Color) {
  const TColorRef RGBValue = ColorToRGB(Color);
  const double Red = GetRValue(RGBValue), Green = GetGValue(RGBValue), Blue = GetBValue(RGBValue);
  const double Max = std::max({Red, Green, Blue});
  const double Min = std::min({Red, Green, Blue});
  TgwHSB Result;
  Result.Brightness = Max * 100 / 255;
  Result.Saturation = Max == 0 ? 0 : 100 - Min * 100 / Max;
  if (Result.Saturation == 0) return Result;
  const double Delta = Max - Min;
  if (Max == Red)
    Result.Hue = (Green - Blue) * 60 / Delta;
  else if (Max == Green)
    Result.Hue = (Blue - Red) * 60 / Delta + 120;
  else
    Result.Hue = (Red - Green) * 60 / Delta + 240;
  if (Result.Hue < 0) Result.Hue += 360;
  return Result;
}

TColor HSBToRGB(const TgwHSB& Value) {
  if (Value.Brightness == 0) return clBlack;
  const double A = Value.Brightness * 255 / 100;
  const double M = A * (100 - Value.Saturation) / 100;
  const double D = A - M;
  const double H = Value.Hue;
  double Red, Green, Blue;
  if (H <= 60) {
    Red = A, Green = M + D * H / 60, Blue = M;
  } else if (H <= 120) {
    Red = A + D * (60 - H) / 60, Green = A, Blue = M;
  } else if (H <= 180) {
    Red = M, Green = A, Blue = M + D * (H - 120) / 60;
  } else if (H <= 240) {
    Red = M, Green = A + D * (180 - H) / 60, Blue = A;
  } else if (H <= 300) {
    Red = M + D * (H - 240) / 60, Green = M, Blue = A;
  } else {
    Red = A, Green = M, Blue = A + D * (300 - H) / 60;
  }
  return TColor(RGB(Channel(Red), Channel(Green), Channel(Blue)));
}

TColor LightenByPercent(TColor Color, Integer Percent) {
  TgwHSB Value = RGBToHSB(Color);
  Value.Brightness = std::min(100.0, Value.Brightness * (100 + Percent) / 100);
  return HSBToRGB(Value);
}

TColor gwPCLightBrushColor() {
  const TColorRef Face = ColorToRGB(clBtnFace);
  const auto Raise = [](BYTE Value) { return BYTE(Value < 236 ? Value + 20 : 255); };
  return TColor(RGB(Raise(GetRValue(Face)), Raise(GetGValue(Face)), Raise(GetBValue(Face))));
}
