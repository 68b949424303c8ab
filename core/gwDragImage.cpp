#include "core/gwDragImage.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Regions.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TgwDragImageList) {}

GW_DEFINE_CLASS(TgwCustomDragImage) {
  Class.Message(WM_ERASEBKGND, &TgwCustomDragImage::WMEraseBkgnd);
  Class.Message(WM_NCHITTEST, &TgwCustomDragImage::WMNCHitTest);
}

TgwCustomDragImage::TgwCustomDragImage() {
  SetBounds(0, 0, 0, 0);
  SetAlphaBlend(true);
  SetAlphaBlendValue(180);
}

void TgwCustomDragImage::CreateParams(TCreateParams& Params) {
  TgwPopupWindow::CreateParams(Params);
  if (Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated())
    Params.WndParent = Screen->ActiveForm()->Handle();
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TgwCustomDragImage::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  Message.SetResult(1);
}

void TgwCustomDragImage::WMNCHitTest(TWMNCHitTest& Message) {
  Message.SetResult(HTTRANSPARENT);
}

void TgwCustomDragImage::FitToImageRect(const TRect& Rect, const TPoint& HotSpot) {
  SetBounds(Left(), Top(), Rect.Width(), Rect.Height());
  FOffset = {HotSpot.X - Rect.Left, HotSpot.Y - Rect.Top};
}

void TgwCustomDragImage::MoveToPoint(const TPoint& Point) {
  HandleNeeded();
  SetBounds(Point.X - FOffset.X, Point.Y - FOffset.Y, Width(), Height());
}

void TgwCustomDragImage::ToggleShown(bool Shown) {
  if (Shown == IsShownOnScreen()) return;
  if (Shown)
    ShowNoActivate();
  else
    HideWindow();
}

void TgwCustomDragImage::ShowNoActivate() {
  ShowWindow(Handle(), SW_SHOWNA);
  Update();
}

void TgwCustomDragImage::HideWindow() {
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

bool TgwCustomDragImage::IsShownOnScreen() {
  return HandleAllocated() && IsWindowVisible(Handle());
}

GW_DEFINE_CLASS(TgwDragImage) {
  Class.Message(WM_PAINT, &TgwDragImage::WMPaint);
}

TgwDragImage::TgwDragImage()
    : FImage(std::make_unique<TBitmap>()),
      FImageCanvas(std::make_unique<TgwCanvas>(FImage->Canvas())) {}

TgwDragImage::~TgwDragImage() {
  BeginDestruction();
}

void TgwDragImage::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TgwCustomDragImage::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Called by the base constructor before the bitmap exists.
  if (FImage) FImage->SetSize(Width(), Height());
}

void TgwDragImage::WMPaint(TWMPaint& Message) {
  TWeakRef<TgwDragImage> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) FrameCanvas()->DrawGraphicAt(0, 0, FImage.get());
}

TRect gwDragArrowBounds(const TRect& Rect, const TRect& Clip, Integer Side) {
  constexpr Integer Depth = 9;
  constexpr Integer Before = 5;
  constexpr Integer After = 6;
  TRect R = Rect;
  if (Clip.Right > Clip.Left && Clip.Bottom > Clip.Top) {
    R.Left = std::clamp(R.Left, Clip.Left, Clip.Right - 1);
    R.Right = std::clamp(R.Right, Clip.Left, Clip.Right - 1);
    R.Top = std::clamp(R.Top, Clip.Top, Clip.Bottom - 1);
    R.Bottom = std::clamp(R.Bottom, Clip.Top, Clip.Bottom - 1);
  }
  switch (Side) {
  case 0:
    return {R.Left - Depth, R.Top - Before, R.Left, R.Top + After};
  case 2:
    return {R.Right, R.Top - Before, R.Right + Depth, R.Top + After};
  case 1:
    return {R.Left - Before, R.Top - Depth, R.Left + After, R.Top};
  default:
    return {R.Left - Before, R.Bottom, R.Left + After, R.Bottom + Depth};
  }
}

std::array<TPoint, 7> gwArrowPolygon(const TRect& Box, Integer Side, Integer Enlarge) {
  const Integer L = Box.Left, T = Box.Top, R = Box.Right, B = Box.Bottom, V = Enlarge;
  switch (Side) {
  case 0:
    return {{{L + 3, T - V},
             {L + 3, T + 3},
             {L, T + 3},
             {L, B + V - 4},
             {L + 3, B + V - 4},
             {L + 3, B + V - 1},
             {R + V - 1, T + 5}}};
  case 1:
    return {{{L + 3, T},
             {R + V - 4, T},
             {R + V - 4, T + 3},
             {R + V - 1, T + 3},
             {L + 5, B + V - 1},
             {L, T + 3},
             {L + 3, T + 3}}};
  case 2:
    return {{{R + V - 4, T - V},
             {R + V - 4, T + 3},
             {R + V - 1, T + 3},
             {R + V - 1, B + V - 4},
             {R + V - 4, B + V - 4},
             {R + V - 4, B + V - 1},
             {L, T + 5}}};
  default:
    return {{{L + 3, B + V - 1},
             {R + V - 4, B + V - 1},
             {R + V - 4, B + V - 4},
             {R + V - 1, B + V - 4},
             {L + 5, T - V},
             {L - V, B + V - 4},
             {L + 3, B - 4}}};
  }
}

void gwPaintDragArrow(TgwCanvas* Canvas, const TRect& Box, Integer Side) {
  TCanvas* Target = Canvas->PlatformCanvas();
  Target->Brush()->SetColor(clLime);
  Target->Pen()->SetColor(clBlack);
  const auto Points = gwArrowPolygon(Box, Side, 0);
  Target->Polygon(Points.data(), Integer(Points.size()));
}

GW_DEFINE_CLASS(TgwDragAndDropArrow) {}

TgwDragAndDropArrow::TgwDragAndDropArrow(bool ATransparent) : FTransparent(ATransparent) {
  SetAlphaBlend(false);
  if (FTransparent) {
    SetTransparentColorValue(TransparentKeyColor());
    SetTransparentColor(true);
  }
}

void TgwDragAndDropArrow::PositionArrow(TControl* Site, const TRect& Rect, const TRect& Clip,
                                        Integer Side) {
  TRect Box = gwDragArrowBounds(Rect, Clip, Side);
  if (Site) {
    const TPoint Origin = Site->ClientToScreen({0, 0});
    Box = {Box.Left + Origin.X, Box.Top + Origin.Y, Box.Right + Origin.X, Box.Bottom + Origin.Y};
  }
  HandleNeeded();
  SetBounds(Box.Left, Box.Top, Box.Width(), Box.Height());
  const TRect Local{0, 0, Box.Width(), Box.Height()};
  ImageCanvas()->FillArea(Local, TransparentKeyColor());
  gwPaintDragArrow(ImageCanvas(), Local, Side);
  if (FTransparent) return;
  const auto Outline = gwArrowPolygon(Local, Side, 1);
  std::array<POINT, 7> Points;
  std::copy(Outline.begin(), Outline.end(), Points.begin());
  SetWindowRgn(Handle(), CreatePolygonRgn(Points.data(), Integer(Points.size()), WINDING), true);
}
