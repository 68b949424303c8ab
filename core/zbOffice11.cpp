#include "core/zbOffice11.h"

#include <algorithm>
#include <memory>

#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/PlatformVersion.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/SystemLibraries.h"

namespace {

using TGradientFill = BOOL (*)(HDC DC, const TRIVERTEX* Vertices, ULONG VertexCount,
                               const void* Mesh, ULONG MeshCount, ULONG Mode);

std::array<TColor, zbOffice11ColorCount> GColors{};
TzbOffice11Scheme GScheme = zbOffice11SchemeNone;
bool GStandardScheme = false;
Integer GNavigationPercent = 75;
Integer GAcquired = 0;
HBRUSH GSizeGripDarkBrush = nullptr;  // entry 18
HBRUSH GSizeGripLightBrush = nullptr; // entry 19
HBITMAP GExpandButtonMinus = nullptr;
HBITMAP GExpandButtonPlus = nullptr;
std::unique_ptr<TSystemLibrary> GMsImg32;
TGradientFill PGradientFill = nullptr;

struct TChannels {
  Integer R, G, B;
};

TChannels Channels(TColor Color) {
  const COLORREF C = ColorToRGB(Color);
  return {GetRValue(C), GetGValue(C), GetBValue(C)};
}

TColor Nearest(TColor Color) {
  const HDC Screen = GetDC(nullptr);
  const COLORREF Result = GetNearestColor(Screen, ColorToRGB(Color));
  ReleaseDC(nullptr, Screen);
  return TColor(Result);
}

BYTE ClampChannel(Integer Value) {
  return BYTE(std::clamp(Value, 0, 255));
}

// Parts of the system's button face, highlight and window colours.
TColor Light(Integer FacePercent, Integer HighlightPercent, Integer WindowPercent) {
  const COLORREF FaceColor = ColorToRGB(clBtnFace);
  if (FaceColor == 0 || FaceColor == 0xFFFFFF) return TColor(ColorToRGB(clHighlight));
  const TChannels Face = Channels(clBtnFace), High = Channels(clHighlight),
                  Window = Channels(clWindow);
  auto Mix = [&](Integer TChannels::*Channel) {
    return ClampChannel(MulDiv(Face.*Channel, FacePercent, 100) +
                        MulDiv(High.*Channel, HighlightPercent, 100) +
                        MulDiv(Window.*Channel, WindowPercent, 100));
  };
  return TColor(RGB(Mix(&TChannels::R), Mix(&TChannels::G), Mix(&TChannels::B)));
}

TColor AsRGB(TColor Color) {
  return TColor(ColorToRGB(Color));
}

TzbOffice11Scheme DetectScheme() {
  if (!zbThemesUsable()) return zbOffice11SchemeNone;
  WideString FileName, ColorName, SizeName;
  if (!zbGetCurrentThemeNames(FileName, ColorName, SizeName)) return zbOffice11SchemeNone;
  if (WideUpperCase(zbThemeFileNamePart(FileName)) != u"LUNA.MSSTYLES" && Win32MajorVersion <= 5)
    return zbOffice11SchemeNone;
  const WideString Color = WideUpperCase(ColorName);
  if (Color == u"NORMALCOLOR") return zbOffice11SchemeBlue;
  if (Color == u"HOMESTEAD") return zbOffice11SchemeOlive;
  if (Color == u"METALLIC") return zbOffice11SchemeSilver;
  return zbOffice11SchemeNone;
}

// One entry: mixed from the system colours, or a palette value per scheme
// (blue, olive, silver).
struct TPaletteEntry {
  Integer Index;
  TColor (*SystemRule)();
  TColor Blue, Olive, Silver;
};

const TPaletteEntry Palette[] = {
    {0, [] { return AsRGB(clBtnFace); }, 0xF5BE9E, 0xA7D9D9, 0xE5D7D7},
    {1, [] { return zbBlendColorsPercent(clBtnFace, clWindow, 20); }, 0xF9DAC3, 0xE4F0F2, 0xF7F3F3},
    {2, [] { return zbBlendColorsPercent(clBtnFace, clWindow, 22); }, 0xFEECDD, 0xDEF7F4, 0xFAF4F3},
    {3, [] { return zbBlendColorsPercent(clBtnFace, clWindow, 96); }, 0xE2A981, 0x91C6B7, 0xB59799},
    {7, [] { return AsRGB(clBtnShadow); }, 0x913500, 0x6B7760, 0x927476},
    {11, [] { return AsRGB(clBtnFace); }, 0xE0A47B, 0x8FC4B5, 0xB09193},
    {18, [] { return zbBlendColorsPercent(clBtnShadow, clWindow, 76); }, 0x764127, 0x335E51,
     0x755454},
    {19, [] { return AsRGB(clWindow); }, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {20, [] { return zbBlendColorsPercent(clBtnShadow, clWindow, 70); }, 0xCB8C6A, 0x588060,
     0x8F6D6E},
    {21, [] { return AsRGB(clWhite); }, 0xFFF9F1, 0xDEF7F4, 0xFFFFFF},
    {24, [] { return AsRGB(clBtnShadow); }, 0xC9662A, 0x5E8674, 0x99797A},
    {28, [] { return AsRGB(clBtnHighlight); }, clWhite, clWhite, clWhite},
    {38, [] { return AsRGB(clBtnShadow); }, 0x962D00, 0x5E8D75, 0x947C7C},
    {40, [] { return Nearest(Light(-2, 30, 72)); }, 0xC2EEFF, 0xC2EEFF, 0xC2EEFF},
    {41, [] { return AsRGB(clHighlight); }, 0x800000, 0x385D3F, 0x6F4B4B},
    {47, [] { return Light(41, 11, 48); }, 0x6FC0FF, 0x6FC0FF, 0x6FC0FF},
    {48, [] { return Nearest(Light(14, 44, 40)); }, 0x3E80FE, 0x3E80FE, 0x3E80FE},
    {51, [] { return AsRGB(clBtnText); }, 0x000000, 0x000000, 0x000000},
    {52, [] { return AsRGB(clGrayText); }, 0x8D8D8D, 0x8D8D8D, 0x8D8D8D},
    {58, [] { return AsRGB(clBtnFace); }, 0xFBDABE, 0x91BAAF, 0xEBE5E5},
    {62, [] { return AsRGB(clBtnFace); }, 0xC9EEFD, 0xC9EEFD, 0xC9EEFD},
    {63, [] { return AsRGB(clBtnShadow); }, 0xB96837, 0x548973, 0x916F70},
};

// Entries that copy another one: with a standard scheme only where the
// palette has no value of its own.
struct TCopiedEntry {
  Integer Index, Source;
  bool SchemeHasOwn; // the palette values below apply with a scheme
  TColor Blue, Olive, Silver;
};

const TCopiedEntry Copies[] = {
    {42, 40, true, 0xCCF4FF, 0xCCF4FF, 0xCCF4FF},
    {43, 40, true, 0x91D0FF, 0x91D0FF, 0x91D0FF},
    {44, 48, true, 0x8ED3FF, 0x8ED3FF, 0x8ED3FF},
    {45, 48, true, 0x4E91FE, 0x4E91FE, 0x4E91FE},
    {57, 38, false, 0, 0, 0},
    {59, 47, true, 0x94E6FB, 0x94E6FB, 0x94E6FB},
    {60, 38, true, 0x962D00, 0x588060, 0x947C7C},
    {61, 0, true, 0xFADAC4, 0xE4F1F2, 0xF7F3F3},
};

TColor ByScheme(TColor Blue, TColor Olive, TColor Silver) {
  switch (GScheme) {
  case zbOffice11SchemeBlue:
    return Blue;
  case zbOffice11SchemeOlive:
    return Olive;
  default:
    return Silver;
  }
}

void ComputeColors() {
  GScheme = DetectScheme();
  GStandardScheme = zbThemesUsable() && GScheme != zbOffice11SchemeNone;
  GNavigationPercent = !GStandardScheme                   ? 75
                       : GScheme == zbOffice11SchemeBlue  ? 41
                       : GScheme == zbOffice11SchemeOlive ? 125
                                                          : 40;
  GColors.fill(0);
  for (const TPaletteEntry& Each : Palette)
    GColors[size_t(Each.Index)] =
        GStandardScheme ? ByScheme(Each.Blue, Each.Olive, Each.Silver) : Each.SystemRule();
  for (const TCopiedEntry& Each : Copies)
    GColors[size_t(Each.Index)] = GStandardScheme && Each.SchemeHasOwn
                                      ? ByScheme(Each.Blue, Each.Olive, Each.Silver)
                                      : GColors[size_t(Each.Source)];
  // Entry 64 copies 11 only with a scheme.
  GColors[64] = GStandardScheme ? GColors[11] : AsRGB(clBtnShadow);
  GColors[15] = zbBlendColorsPercent(GColors[7], GColors[11], 50);
  GColors[55] = GColors[15];
}

HBITMAP MakeExpandButton(bool Expanded) {
  constexpr Integer Size = zbOffice11ExpandButtonSize;
  const HBITMAP Bitmap = CreateBitmap(Size, Size, 1, 32, nullptr);
  const HDC DC = CreateCompatibleDC(nullptr);
  const HGDIOBJ Previous = SelectObject(DC, Bitmap);
  zbPaintGradient(DC, Rect(0, 0, Size, Size), clWhite, TColor(RGB(198, 212, 223)), false);
  const HBRUSH Frame = CreateSolidBrush(ColorToRGB(zbOffice11ExpandButtonDarkCorner));
  const TRect Box = Rect(0, 0, Size, Size);
  FrameRect(DC, &Box, Frame);
  DeleteObject(Frame);
  zbFillRectWithColor(DC, Rect(3, 5, 8, 6), clBlack);
  if (!Expanded) zbFillRectWithColor(DC, Rect(5, 3, 6, 8), clBlack);
  SetPixel(DC, 0, 0, ColorToRGB(zbOffice11ExpandButtonLightCorner));
  for (const TPoint Corner : {Point(Size - 1, Size - 1), Point(0, Size - 1), Point(Size - 1, 0)})
    SetPixel(DC, Corner.X, Corner.Y, ColorToRGB(zbOffice11ExpandButtonDarkCorner));
  SelectObject(DC, Previous);
  DeleteDC(DC);
  return Bitmap;
}

void CreateResources() {
  GSizeGripDarkBrush = CreateSolidBrush(ColorToRGB(GColors[18]));
  GSizeGripLightBrush = CreateSolidBrush(ColorToRGB(GColors[19]));
  GExpandButtonMinus = MakeExpandButton(true);
  GExpandButtonPlus = MakeExpandButton(false);
}

void FreeResources() {
  for (HGDIOBJ* Each : {reinterpret_cast<HGDIOBJ*>(&GSizeGripDarkBrush),
                        reinterpret_cast<HGDIOBJ*>(&GSizeGripLightBrush),
                        reinterpret_cast<HGDIOBJ*>(&GExpandButtonMinus),
                        reinterpret_cast<HGDIOBJ*>(&GExpandButtonPlus)}) {
    if (*Each) DeleteObject(*Each);
    *Each = nullptr;
  }
}

void PaintSoftwareGradient(HDC DC, const TRect& Rect, TChannels From, TChannels To,
                           bool Horizontal) {
  const Integer Start = Horizontal ? Rect.Left : Rect.Top;
  const Integer Width = Horizontal ? Rect.Width() : Rect.Height();
  if (Width <= 0) return;
  const Integer Bands = std::min(Width, 256);
  auto Step = [&](Integer From, Integer To, Integer Band) {
    return Bands == 1 ? From : From + MulDiv(Band, To - From, Bands - 1);
  };
  for (Integer Band = 0; Band < Bands; ++Band) {
    const Integer BandStart = Start + MulDiv(Band, Width, Bands);
    const Integer BandEnd = Start + MulDiv(Band + 1, Width, Bands);
    if (BandEnd > BandStart) {
      const TColor Color =
          TColor(RGB(ClampChannel(Step(From.R, To.R, Band)), ClampChannel(Step(From.G, To.G, Band)),
                     ClampChannel(Step(From.B, To.B, Band))));
      const TRect Strip = Horizontal ? ::Rect(BandStart, Rect.Top, BandEnd, Rect.Bottom)
                                     : ::Rect(Rect.Left, BandStart, Rect.Right, BandEnd);
      zbFillRectWithColor(DC, Strip, Color);
    }
    if (BandEnd >= Start + Width) break;
  }
}

TRIVERTEX Vertex(Integer X, Integer Y, TChannels Color) {
  TRIVERTEX Result;
  Result.x = X;
  Result.y = Y;
  Result.Red = COLOR16(Color.R << 8);
  Result.Green = COLOR16(Color.G << 8);
  Result.Blue = COLOR16(Color.B << 8);
  return Result;
}

void FillCell(HDC DC, Integer X, Integer Y, HBRUSH Brush) {
  const TRect Square = Rect(X, Y, X + 2, Y + 2);
  FillRect(DC, &Square, Brush);
}

void InitializeOffice11() {
  GMsImg32 = LoadSystemLibrary(MsImg32LibraryName);
  if (GMsImg32)
    PGradientFill = reinterpret_cast<TGradientFill>(GMsImg32->ProcAddress("GradientFill"));
}

void FinalizeOffice11() {
  FreeResources();
  GAcquired = 0;
  PGradientFill = nullptr;
  GMsImg32.reset();
}

} // namespace

const std::array<TColor, zbOffice11ColorCount>& zbOffice11Colors = GColors;

TzbOffice11Scheme zbCurrentOffice11Scheme() {
  return GScheme;
}

Integer zbOffice11NavigationPercent() {
  return GNavigationPercent;
}

bool zbIsOffice11StandardScheme() {
  return GStandardScheme;
}

void zbAcquireOffice11Colors() {
  if (GAcquired++ > 0) return;
  ComputeColors();
  CreateResources();
}

void zbRecomputeOffice11Colors() {
  ComputeColors();
  if (GAcquired == 0) return;
  FreeResources();
  CreateResources();
}

void zbReleaseOffice11Colors() {
  if (GAcquired == 0) return;
  if (--GAcquired == 0) FreeResources();
}

HBITMAP zbOffice11ExpandButtonBitmap(bool Expanded) {
  return Expanded ? GExpandButtonMinus : GExpandButtonPlus;
}

TColor zbBlendColorsPercent(TColor A, TColor B, Integer Percent) {
  const TChannels CA = Channels(A), CB = Channels(B);
  auto Mix = [&](Integer TChannels::*Channel) {
    return BYTE(
        std::min(255, MulDiv(CB.*Channel, 100 - Percent, 100) + MulDiv(CA.*Channel, Percent, 100)));
  };
  return Nearest(TColor(RGB(Mix(&TChannels::R), Mix(&TChannels::G), Mix(&TChannels::B))));
}

TColor zbScaleColorPercent(TColor Color, Integer Percent) {
  const TChannels C = Channels(Color);
  auto Scale = [&](Integer Channel) {
    return ClampChannel(Integer(Round(Extended(Channel) * Percent / 100)));
  };
  return TColor(RGB(Scale(C.R), Scale(C.G), Scale(C.B)));
}

void zbPaintGradient(HDC DC, const TRect& Rect, TColor Color1, TColor Color2, bool Horizontal) {
  const TChannels From = Channels(Color1), To = Channels(Color2);
  if (ColorToRGB(Color1) == ColorToRGB(Color2)) {
    zbFillRectWithColor(DC, Rect, Color1);
    return;
  }
  if (!PGradientFill) {
    PaintSoftwareGradient(DC, Rect, From, To, Horizontal);
    return;
  }
  const TRIVERTEX Vertices[2] = {Vertex(Rect.Left, Rect.Top, From),
                                 Vertex(Rect.Right, Rect.Bottom, To)};
  const GRADIENT_RECT Mesh{0, 1};
  PGradientFill(DC, Vertices, 2, &Mesh, 1,
                Horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void zbFillRectWithColor(HDC DC, const TRect& Rect, TColor Color) {
  const HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
  FillRect(DC, &Rect, Brush);
  DeleteObject(Brush);
}

void zbPaintOffice11SizeGrip(HDC DC, const TRect& Rect, TColor DarkColor, TColor LightColor) {
  // Without the shared brushes (colours not acquired) the table's entries
  // serve through temporary ones.
  auto BrushFor = [](TColor Color, HBRUSH Shared, Integer Entry, bool& Owned) {
    Owned = Color != clDefault || !Shared;
    if (!Owned) return Shared;
    return CreateSolidBrush(ColorToRGB(Color == clDefault ? GColors[size_t(Entry)] : Color));
  };
  bool DarkOwned = false, LightOwned = false;
  const HBRUSH Dark = BrushFor(DarkColor, GSizeGripDarkBrush, 18, DarkOwned);
  const HBRUSH Light = BrushFor(LightColor, GSizeGripLightBrush, 19, LightOwned);
  TRect Strip = ::Rect(Rect.Right - 12, Rect.Bottom - 3, Rect.Right, Rect.Bottom);
  for (Integer Row = 0; Row < 3; ++Row) {
    const Integer Remainder = Strip.Width() % 4;
    Integer X = Strip.Left + (Remainder < 2 ? Remainder : Remainder / 2);
    do {
      FillCell(DC, X + 1, Strip.Top + 1, Light);
      FillCell(DC, X, Strip.Top, Dark);
      X += 4;
    } while (X + 4 <= Strip.Right);
    Strip.Left += 4;
    Strip.Top -= 4;
    Strip.Bottom -= 4;
  }
  if (DarkOwned) DeleteObject(Dark);
  if (LightOwned) DeleteObject(Light);
}

TUnit zbOffice11Unit() {
  return {"zbOffice11", InitializeOffice11, FinalizeOffice11};
}
