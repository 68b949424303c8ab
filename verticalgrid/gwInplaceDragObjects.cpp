#include "verticalgrid/gwInplaceDragObjects.h"

#include <algorithm>
#include <cmath>

#include "core/gwCanvas.h"
#include "core/gwDragImage.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/CustomControls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinTypes.h"
#include "verticalgrid/gwInplaceContainer.h"

namespace {

// Rounds half away from zero, as the steps of a sizing drag do.
Integer RoundedSteps(Integer ADistance, Integer AIncrement) {
  return Integer(std::lround(double(ADistance) / AIncrement));
}

} // namespace

// --- Sizing --------------------------------------------------------------------------

TgwSizingDragAndDropObject::TgwSizingDragAndDropObject(TgwControl* AControl)
    : TgwDragAndDropObject(AControl) {}

TgwEditingControl* TgwSizingDragAndDropObject::EditingControl() const {
  return static_cast<TgwEditingControl*>(Control());
}

IgwDragSizing* TgwSizingDragAndDropObject::Sizing() const {
  return dynamic_cast<IgwDragSizing*>(EditingControl()->Controller()->DragItem());
}

void TgwSizingDragAndDropObject::BeginDragging() {
  IgwDragSizing* Item = Sizing();
  if (!Item) Abort();
  FDirection = EditingControl()->Controller()->GetResizeDirection();
  FDragBounds = Item->GetSizingBoundsRect(FDirection);
  FIncrement = Item->GetSizingIncrement(FDirection);
  if (FIncrement <= 0) Abort();
  FStartPoint = CurrentPoint();
  FDragPos = SnappedPoint(CurrentPoint());
  FDynamic = Item->SizesImmediately();
  FDelta = 0;
  TgwDragAndDropObject::BeginDragging();
}

TPoint TgwSizingDragAndDropObject::SnappedPoint(const TPoint& P) const {
  TPoint Result = FStartPoint;
  const Integer Moved =
      RoundedSteps(Coordinate(P) - Coordinate(FStartPoint), FIncrement) * FIncrement;
  (FDirection == 0 ? Result.X : Result.Y) += Moved;
  return Result;
}

void TgwSizingDragAndDropObject::MoveDragging(const TPoint& P, bool& Accepted) {
  const Integer Low = FDirection == 0 ? FDragBounds.Left : FDragBounds.Top;
  const Integer High = FDirection == 0 ? FDragBounds.Right : FDragBounds.Bottom;
  if (Coordinate(P) < Low || Coordinate(P) > High) return;
  const Integer Distance = Coordinate(P) - Coordinate(FStartPoint);
  const Integer Delta = FDynamic ? Distance / FIncrement : RoundedSteps(Distance, FIncrement);
  const TPoint Snapped = SnappedPoint(P);
  if (Delta == 0 && Coordinate(Snapped) == Coordinate(FDragPos)) return;
  MarkDirty(true);
  FDragPos = Snapped;
  FDelta = Delta;
  // Each whole step at once; the rest waits for the next move.
  if (FDynamic && Delta != 0) {
    Sizing()->ApplySizingDelta(FDirection, Delta);
    FStartPoint = P;
  }
  TgwDragAndDropObject::MoveDragging(P, Accepted);
}

void TgwSizingDragAndDropObject::EndDragging(bool Accepted) {
  TgwDragAndDropObject::EndDragging(Accepted);
  if (FDynamic || FDelta == 0 || EditingControl()->Controller()->DragCancel()) return;
  if (IgwDragSizing* Item = Sizing()) Item->ApplySizingDelta(FDirection, FDelta);
}

void TgwSizingDragAndDropObject::RedrawFeedback() {
  if (FDynamic) return;
  TRect Inner;
  EditingControl()->InnerClientBounds(Inner);
  TRect Mark = SizingMarkBounds();
  Mark = {std::max(Mark.Left, Inner.Left), std::max(Mark.Top, Inner.Top),
          std::min(Mark.Right, Inner.Right), std::min(Mark.Bottom, Inner.Bottom)};
  if (Mark.Left >= Mark.Right || Mark.Top >= Mark.Bottom) return;
  // Outside a paint the control's own canvas has no device: a window one.
  TControlCanvas Window;
  Window.SetControl(EditingControl());
  TgwCanvas(&Window).InvertArea(Mark);
}

TRect TgwSizingDragAndDropObject::SizingMarkBounds() const {
  if (FDirection == 0) return {FDragPos.X - 1, FDragBounds.Top, FDragPos.X, FDragBounds.Bottom};
  return {FDragBounds.Left, FDragPos.Y - 1, FDragBounds.Right, FDragPos.Y};
}

TCursor TgwSizingDragAndDropObject::FeedbackCursor(bool) const {
  return FDirection == 0 ? crHSplit : crVSplit;
}

// --- Auto scrolling --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwAutoScrollingObject) {}

TgwAutoScrollingObject::TgwAutoScrollingObject(TObject* AOwner)
    : FOwner(AOwner), FTimer(std::make_unique<TgwTimer>(nullptr)) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(50);
  FTimer->SetOnTimer(TNotifyEvent(this, &TgwAutoScrollingObject::DoTimer));
}

TgwAutoScrollingObject::~TgwAutoScrollingObject() {
  FTimer->SetEnabled(false);
}

void TgwAutoScrollingObject::SetParams(TScrollBarKind AKind, TScrollCode ACode,
                                       Integer AIncrement) {
  FKind = AKind;
  FCode = ACode;
  FIncrement = AIncrement;
}

bool TgwAutoScrollingObject::Enabled() const {
  return FTimer->Enabled();
}

void TgwAutoScrollingObject::SetEnabled(bool Value) {
  FTimer->SetEnabled(Value);
}

void TgwAutoScrollingObject::DoTimer(TObject*) {
  Scroll();
}

void TgwAutoScrollingObject::Scroll() {
  ScrollBy(FKind, FCode, FIncrement);
}

bool TgwAutoScrollingObject::ScrollBy(TScrollBarKind AKind, TScrollCode ACode, Integer ADelta) {
  TgwEditingControl* Control = GetControl();
  if (!Control) return false;
  TgwScrollBar* Bar = AKind == sbHorizontal ? static_cast<TgwScrollBar*>(Control->HorzScrollBar())
                                            : static_cast<TgwScrollBar*>(Control->VertScrollBar());
  if (!Bar || !Bar->Visible()) return false;
  Integer Position = std::clamp(Bar->Position() + ADelta, Bar->Min(),
                                std::max(Bar->Min(), Bar->Max() - Bar->PageSize() + 1));
  if (Position == Bar->Position()) return false;
  Control->Controller()->Scroll(AKind, ACode, Position);
  return true;
}

GW_DEFINE_CLASS(TgwControllerAutoScrollingObject) {}

TgwControllerAutoScrollingObject::TgwControllerAutoScrollingObject(
    TgwCustomControlController* AController)
    : TgwAutoScrollingObject(AController) {}

TgwEditingControl* TgwControllerAutoScrollingObject::GetControl() const {
  return static_cast<TgwCustomControlController*>(Owner())->Control();
}

void TgwControllerAutoScrollingObject::SetBoundsParams(const TRect& AClientArea, bool ACheckHorz,
                                                       Integer AIncrement, bool ACheckVert) {
  FBoundsMode = true;
  FClientArea = AClientArea;
  FCheckHorz = ACheckHorz;
  FCheckVert = ACheckVert;
  SetParams(sbVertical, scLineDown, AIncrement);
}

bool TgwControllerAutoScrollingObject::CheckBounds(const TPoint& P) {
  FLeft = FUp = FRight = FDown = false;
  const bool Inside = P.X > FClientArea.Left && P.X < FClientArea.Right && P.Y > FClientArea.Top &&
                      P.Y < FClientArea.Bottom;
  if (!Inside) {
    if (FCheckHorz) {
      FLeft = P.X <= FClientArea.Left;
      FRight = P.X >= FClientArea.Right;
    }
    if (FCheckVert) {
      FUp = P.Y <= FClientArea.Top;
      FDown = P.Y >= FClientArea.Bottom;
    }
  }
  const bool Scrolling = FLeft || FUp || FRight || FDown;
  SetEnabled(Scrolling);
  return Scrolling;
}

void TgwControllerAutoScrollingObject::Scroll() {
  if (!FBoundsMode) return TgwAutoScrollingObject::Scroll();
  if (FLeft) ScrollBy(sbHorizontal, scLineUp, -Increment());
  if (FUp) ScrollBy(sbVertical, scLineUp, -Increment());
  if (FRight) ScrollBy(sbHorizontal, scLineDown, Increment());
  if (FDown) ScrollBy(sbVertical, scLineDown, Increment());
}

// --- Drag image ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDragImageHelper) {}

TgwDragImageHelper::TgwDragImageHelper(TgwEditingControl* AControl, TPoint AStartPoint)
    : FControl(AControl), FStartPoint(AStartPoint) {
  TRect R;
  AControl->GetDragImageBounds(R);
  FHotSpot = R.TopLeft();
  FImageBounds = {0, 0, R.Width(), R.Height()};
  FHotSpot = {FHotSpot.X - FStartPoint.X, FHotSpot.Y - FStartPoint.Y};
  FDragImage = std::make_unique<TgwDragImage>();
  FDragImage->SetBounds(0, 0, FImageBounds.Width(), FImageBounds.Height());
  AControl->DrawDragImage(FDragImage->Image(), FDragImage->ImageCanvas());
}

TgwDragImageHelper::~TgwDragImageHelper() {
  if (FVisible) Hide();
}

void TgwDragImageHelper::DragAndDrop(const TPoint& AScreenPoint) {
  FMousePos = {FImageBounds.Left + FHotSpot.X + AScreenPoint.X,
               FImageBounds.Top + FHotSpot.Y + AScreenPoint.Y};
  ShowAt(FMousePos);
}

void TgwDragImageHelper::ShowAt(const TPoint& P) {
  FDragImage->MoveToPoint(P);
  if (!FDragImage->IsShownOnScreen()) FDragImage->ShowNoActivate();
}

void TgwDragImageHelper::Show() {
  FVisible = true;
  ShowAt(FMousePos);
}

void TgwDragImageHelper::Hide() {
  FVisible = false;
  FDragImage->HideWindow();
}

// --- The mouse hook --------------------------------------------------------------------

namespace {

TgwEditingControl* HookControl = nullptr;
HHOOK DragImageHook = nullptr;

LRESULT DragImageMouseHook(Integer Code, WPARAM WParam, LPARAM LParam) {
  const LRESULT Result = CallNextHookEx(DragImageHook, Code, WParam, LParam);
  TgwEditingControl* Control = HookControl;
  if (!Control || Code < 0) return Result;
  switch (WParam) {
  case WM_MOUSEMOVE:
    if (Control->Dragging() && Control->DragImageHelper())
      Control->DragImageHelper()->DragAndDrop(THookParams::Mouse(LParam)->pt);
    break;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
    Control->FreeDragImageHelper();
    gwResetDragImageMouseHook();
    break;
  default:
    break;
  }
  return Result;
}

} // namespace

void gwSetDragImageMouseHook(TgwEditingControl* AControl) {
  gwResetDragImageMouseHook();
  HookControl = AControl;
  DragImageHook = SetWindowsHookEx(WH_MOUSE, &DragImageMouseHook, nullptr, GetCurrentThreadId());
}

void gwResetDragImageMouseHook() {
  if (DragImageHook) UnhookWindowsHookEx(DragImageHook);
  DragImageHook = nullptr;
  HookControl = nullptr;
}

TgwEditingControl* gwDragImageMouseHookControl() {
  return HookControl;
}
