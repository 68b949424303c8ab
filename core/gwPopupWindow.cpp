#include "core/gwPopupWindow.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/WinApi.h"

GW_DEFINE_CLASS(TgwPopupWindow) {
  Class.Message(WM_ACTIVATEAPP, &TgwPopupWindow::WMActivateApp);
  Class.Message(WM_ACTIVATE, &TgwPopupWindow::WMActivate);
  Class.Message(WM_PAINT, &TgwPopupWindow::WMPaint);
  Class.Message(CM_VISIBLECHANGED, &TgwPopupWindow::CMVisibleChanged);
}

TgwPopupWindow::TgwPopupWindow()
    : TForm(nullptr), FFormCanvas(std::make_unique<TControlCanvas>()),
      FCanvas(std::make_unique<TgwCanvas>(FFormCanvas.get())) {
  FFormCanvas->SetControl(this);
  SetBorderStyle(bsNone);
  SetDefaultMonitor(dmDesktop);
  SetFormStyle(fsStayOnTop);
}

TgwPopupWindow::~TgwPopupWindow() {
  BeginDestruction();
}

Integer TgwPopupWindow::FrameWidth() const {
  switch (FFrameStyle) {
  case 1:
  case 2:
    return 1;
  case 3:
    return 2;
  default:
    return 0;
  }
}

Integer TgwPopupWindow::SideInset(Integer) const {
  return FrameWidth() + ContentMargin;
}

void TgwPopupWindow::ContentAreaRect(TRect& Rect) const {
  Rect = ClientRect();
  Rect = {Rect.Left + SideInset(0), Rect.Top + SideInset(1), Rect.Right - SideInset(2),
          Rect.Bottom - SideInset(3)};
}

void TgwPopupWindow::ShiftChildrenByInsets(Integer Sign) {
  const Integer DX = Sign * SideInset(0);
  const Integer DY = Sign * SideInset(1);
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* Child = Controls(I);
    Child->SetBounds(Child->Left() + DX, Child->Top() + DY, Child->Width(), Child->Height());
  }
}

void TgwPopupWindow::ChangeFrameStyle(Byte Style) {
  ShiftChildrenByInsets(-1);
  FFrameStyle = Style;
}

void TgwPopupWindow::FitToChildren() {
  if (!FitsContent) return;
  Integer MaxRight = 0;
  Integer MaxBottom = 0;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* Child = Controls(I);
    MaxRight = std::max(MaxRight, Child->Left() + Child->Width());
    MaxBottom = std::max(MaxBottom, Child->Top() + Child->Height());
    Child->SetBounds(Child->Left() + SideInset(0), Child->Top() + SideInset(1), Child->Width(),
                     Child->Height());
  }
  if (MaxRight != 0 || ControlCount() > 0) {
    SetWidth(SideInset(0) + MaxRight + SideInset(2));
    SetHeight(SideInset(1) + MaxBottom + SideInset(3));
  }
}

void TgwPopupWindow::OwnerScreenBounds(TRect& Rect) const {
  if (!AnchorControl) {
    Rect = AnchorBounds;
    return;
  }
  const TPoint TopLeft = AnchorControl->ClientToScreen(AnchorBounds.TopLeft());
  const TPoint BottomRight = AnchorControl->ClientToScreen(AnchorBounds.BottomRight());
  Rect = {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}

void TgwPopupWindow::AdoptOwnerFont() {
  if (AnchorControl) Font()->Assign(AnchorControl->Font());
}

namespace {

// One axis of the placement: Near and Far are the anchor's edges, Size the
// popup's; Side 0 opens before the anchor, 2 after it, 1 centres.
struct TAxisPlacement {
  Integer Near, Far, Size;
  bool Along; // the opening direction
  Integer Position(Integer Side) const {
    if (Side == 1) return (Near + Far - Size) / 2;
    if (Along) return Side == 0 ? Near - Size : Far;
    return Side == 0 ? Near : Far - Size;
  }
  Integer AnchorPoint(Integer Side) const {
    if (Side == 1) return (Near + Far - Size) / 2;
    return Side == 0 ? Near : Far;
  }
};

Integer FlipAlong(const TAxisPlacement& Axis, Integer Side, Integer AreaLow, Integer AreaHigh) {
  const Integer Position = Axis.Position(Side);
  const bool MoreRoomBefore = Axis.Near - AreaLow > AreaHigh - Axis.Far;
  if (Side == 2 && Position + Axis.Size > AreaHigh && MoreRoomBefore) return 0;
  if (Side == 0 && Position < AreaLow && !MoreRoomBefore) return 2;
  return Side;
}

Integer ClampIntoArea(Integer Position, Integer Size, Integer AreaLow, Integer AreaHigh) {
  if (Position + Size > AreaHigh) Position = AreaHigh - Size;
  if (Position < AreaLow) Position = AreaLow;
  return Position;
}

} // namespace

void TgwPopupWindow::ComputePlacement(TPoint& Point) {
  TRect R;
  OwnerScreenBounds(R);
  const TAxisPlacement Horz{R.Left, R.Right, Width(), !OpensVertically};
  const TAxisPlacement Vert{R.Top, R.Bottom, Height(), OpensVertically};
  Integer HSide = Integer(HorzPlacement);
  Integer VSide = Integer(VertPlacement);
  const TRect Area = gwWorkAreaAtPoint({Horz.AnchorPoint(HSide), Vert.AnchorPoint(VSide)});
  if (OpensVertically)
    VSide = FlipAlong(Vert, VSide, Area.Top, Area.Bottom);
  else
    HSide = FlipAlong(Horz, HSide, Area.Left, Area.Right);
  Point = {Horz.Position(HSide), Vert.Position(VSide)};
  // Across the opening direction (and a centred side along it) the popup stays on the area.
  if (OpensVertically || HSide == 1)
    Point.X = ClampIntoArea(Point.X, Width(), Area.Left, Area.Right);
  if (!OpensVertically || VSide == 1)
    Point.Y = ClampIntoArea(Point.Y, Height(), Area.Top, Area.Bottom);
}

void TgwPopupWindow::ClosePopup() {
  Hide();
}

void TgwPopupWindow::ShowPopup() {
  AdoptOwnerFont();
  FitToChildren();
  TPoint Point;
  ComputePlacement(Point);
  SetBounds(Point.X, Point.Y, Width(), Height());
  Show();
}

void TgwPopupWindow::PaintFrame() {
  const TRect R{0, 0, Width(), Height()};
  switch (FFrameStyle) {
  case 1:
    FCanvas->PaintFrameSides(R, EdgeColor);
    break;
  case 2:
    FCanvas->PaintBevelEdge(R, false, false);
    break;
  case 3:
    FCanvas->PaintBevelEdge(R, false, true);
    FCanvas->PaintBevelEdge({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, false, false);
    break;
  default:
    break;
  }
}

void TgwPopupWindow::Deactivate() {
  TWeakRef<TgwPopupWindow> Self(this);
  TForm::Deactivate();
  if (Self) ClosePopup();
}

void TgwPopupWindow::WMActivateApp(TWMActivateApp& Message) {
  // The application's activation is the popup's own business, not the form's.
  TWeakRef<TgwPopupWindow> Self(this);
  DefaultHandler(Message);
  if (!Self || Message.Active()) return;
  if (FPreviouslyActive) SendMessage(FPreviouslyActive, WM_NCACTIVATE, 0, 0);
  if (Self) ClosePopup();
}

void TgwPopupWindow::WMActivate(TWMActivate& Message) {
  TWeakRef<TgwPopupWindow> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || Message.Active() == WA_INACTIVE) return;
  // The window it took the activation from keeps its active caption.
  FPreviouslyActive = Message.ActiveWindow();
  if (FPreviouslyActive) SendMessage(FPreviouslyActive, WM_NCACTIVATE, 1, 0);
}

// The frame canvas holds a window DC only while it paints: a DC kept from
// an earlier paint still draws on the surface the window had before it was
// sized again, so a popup shown larger kept its old frame and unpainted
// strips.
void TgwPopupWindow::WMPaint(TWMPaint& Message) {
  TWeakRef<TgwPopupWindow> Self(this);
  FFormCanvas->FreeHandle();
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  TryFinally([&] { PaintFrame(); },
             [&] {
               if (Self) FFormCanvas->FreeHandle();
             });
}

void TgwPopupWindow::CMVisibleChanged(TMessage& Message) {
  TWeakRef<TgwPopupWindow> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) HandleVisibilityChange();
}
