#include "bench/graphics/LibraryWork.h"

#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"

using namespace GraphicsWork;

namespace {

COLORREF FromRgb(std::uint32_t Rgb) {
  return RGB((Rgb >> 16) & 0xFF, (Rgb >> 8) & 0xFF, Rgb & 0xFF);
}

} // namespace

TScreen::TScreen(Integer Width, Integer Height) {
  DC = CreateCompatibleDC(nullptr);
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  FOld = SelectObject(DC, Bitmap);
  FFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  FOldFont = SelectObject(DC, FFont);
  PatBlt(DC, 0, 0, Width, Height, WHITENESS);
}

TScreen::~TScreen() {
  SelectObject(DC, FOldFont);
  SelectObject(DC, FOld);
  DeleteObject(FFont);
  DeleteObject(Bitmap);
  DeleteDC(DC);
}

std::uint32_t* TScreen::Pixels() const {
  BITMAP Info;
  GetObject(Bitmap, sizeof Info, &Info);
  return static_cast<std::uint32_t*>(Info.bmBits);
}

void DrawShortTextsOn(HDC DC, const std::vector<std::string>& Texts) {
  SetBkMode(DC, TRANSPARENT);
  for (int I = 0; I < int(Texts.size()); ++I) {
    const std::string& Text = Texts[std::size_t(I)];
    TextOut(DC, ShortTextX(I), ShortTextY(I), Text.data(), Integer(Text.size()));
  }
}

TGridPainter::TGridPainter(HDC DC)
    : FDC(DC), FEven(CreateSolidBrush(FromRgb(GridEvenRgb))),
      FOdd(CreateSolidBrush(FromRgb(GridOddRgb))),
      FLine(CreatePen(PS_SOLID, 1, FromRgb(GridLineRgb))), FOldPen(SelectObject(DC, FLine)) {
  SetBkMode(DC, TRANSPARENT);
}

TGridPainter::~TGridPainter() {
  SelectObject(FDC, FOldPen);
  DeleteObject(FLine);
  DeleteObject(FEven);
  DeleteObject(FOdd);
}

void TGridPainter::Paint(const std::vector<std::string>& Texts) {
  for (Integer Row = 0; Row < GridRows; ++Row)
    for (Integer Column = 0; Column < GridColumns; ++Column) {
      RECT Cell = Bounds(Column * CellWidth, Row * CellHeight, CellWidth, CellHeight);
      FillRect(FDC, &Cell, (Row & 1) ? FOdd : FEven);
      MoveToEx(FDC, Cell.Right - 1, Cell.Top, nullptr);
      LineTo(FDC, Cell.Right - 1, Cell.Bottom);
      MoveToEx(FDC, Cell.Left, Cell.Bottom - 1, nullptr);
      LineTo(FDC, Cell.Right, Cell.Bottom - 1);
      RECT Text{Cell.Left + 2, Cell.Top, Cell.Right - 3, Cell.Bottom - 1};
      const std::string& S = Texts[std::size_t(Row * GridColumns + Column)];
      DrawText(FDC, S.data(), Integer(S.size()), &Text,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}
