#include "pagecontrol/gwPCColors.h"

#include <algorithm>
#include <array>

#include "core/zbOffice11.h"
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

namespace {

std::array<TColor, 6> OneNoteColors{};

} // namespace

TColor gwPCOneNoteColor(Integer Index) {
  return OneNoteColors.at(size_t(Index));
}

void gwPCComputeOneNoteColors() {
  // Per scheme: none, blue, olive, silver; system colours stand as they are
  // now.
  const TColor Shadow = TColor(ColorToRGB(clBtnShadow)), Face = TColor(ColorToRGB(clBtnFace));
  static constexpr std::array<std::array<TColor, 6>, 3> Schemes{{
      {TColor(RGB(59, 97, 156)), TColor(RGB(0, 53, 154)), TColor(RGB(255, 255, 255)),
       TColor(RGB(0, 0, 128)), TColor(RGB(255, 255, 255)), TColor(RGB(117, 166, 241))},
      {TColor(RGB(96, 128, 88)), TColor(RGB(96, 119, 107)), TColor(RGB(255, 255, 255)),
       TColor(RGB(63, 93, 56)), TColor(RGB(255, 255, 255)), TColor(RGB(176, 194, 140))},
      {TColor(RGB(124, 124, 148)), TColor(RGB(118, 116, 146)), TColor(RGB(255, 255, 255)),
       TColor(RGB(75, 75, 111)), TColor(RGB(255, 255, 255)), TColor(RGB(186, 185, 206))},
  }};
  const Integer Scheme = zbCurrentOffice11Scheme();
  if (Scheme >= 1 && Scheme <= 3) {
    OneNoteColors = Schemes[size_t(Scheme - 1)];
    return;
  }
  OneNoteColors = {Shadow, Shadow, TColor(RGB(255, 255, 255)), TColor(RGB(10, 36, 106)),
                   Face,   Face};
}
