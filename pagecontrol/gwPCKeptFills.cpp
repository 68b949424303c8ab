#include "pagecontrol/gwPCKeptFills.h"

#include "core/gwCanvas.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

void TgwPCKeptFills::Fill(TgwCanvas* Canvas, std::span<const TRect> Rects, TColor Color) {
  if (Color == clNone) return;
  if (Color == clDefault) {
    Draw(Canvas);
    Canvas->FillAreas(Rects, Color);
    return;
  }
  FRects.insert(FRects.end(), Rects.begin(), Rects.end());
  FColors.insert(FColors.end(), Rects.size(), ColorToRGB(Color));
}

void TgwPCKeptFills::Draw(TgwCanvas* Canvas) {
  if (FRects.empty()) return;
  // As TgwCanvas::FillAreas: a watched canvas hears of the change.
  TCanvas* Platform = Canvas->PlatformCanvas();
  if (Platform->OnChanging()) Platform->OnChanging()(Platform);
  DCFillSolidRectsEach(Canvas->DeviceHandle(), FRects.data(), FColors.data(),
                       Integer(FRects.size()));
  if (Platform->OnChange()) Platform->OnChange()(Platform);
  Clear();
}

void TgwPCKeptFills::Clear() {
  FRects.clear();
  FColors.clear();
}
