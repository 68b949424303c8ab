#include "verticalgrid/gwInplaceControllers.h"

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwInplaceEditList.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwInplaceViewInfo.h"

// --- Controller ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomControlController) {}

TgwCustomControlController::TgwCustomControlController(TgwEditingControl* AControl)
    : FControl(AControl) {
  FHitTestController.reset(AControl->GetHitTestControllerClass().Create(this));
  FHotTrackController.reset(AControl->GetHotTrackControllerClass().Create(this));
  FEditingController.reset(AControl->GetEditingControllerClass().Create(this));
  FNavigator.reset(AControl->GetNavigatorClass().Create(this));
}

TgwCustomControlController::~TgwCustomControlController() {
  FNavigator.reset();
  FEditingController.reset();
  FHotTrackController.reset();
  FHitTestController.reset();
}

TgwCustomInplaceEditContainer* TgwCustomControlController::FocusedItem() const {
  return FFocusedItem.Get();
}

bool TgwCustomControlController::SetFocusedItem(TgwCustomInplaceEditContainer* AItem) {
  if (AItem && !AItem->CanFocus()) return false;
  if (FocusedItem() == AItem) return true;
  TgwCustomInplaceEditContainer* Previous = FocusedItem();
  FFocusedItem.Reset(AItem);
  const Integer Record = FControl->DataController()->GetFocusedRecordIndex();
  FNavigator->FocusedCellChanged(Record, Record);
  if (Previous) Previous->Changed();
  if (AItem) AItem->Changed();
  CheckEdit();
  return true;
}

void TgwCustomControlController::FocusedRecordChanged(Integer, Integer) {
  CheckEdit();
  FEditingController->UpdateEditValue();
}

void TgwCustomControlController::RefreshFocusedRecordCells() {
  bool HeightChanged = false;
  FControl->WithUpdateLockHeld([&] {
    for (Integer I = 0; I < FControl->ContainerCount() && !HeightChanged; ++I)
      if (TgwEditCellViewInfo* Cell = FocusedCellViewInfoOf(FControl->Containers(I)))
        HeightChanged = Cell->Refresh(true);
  });
  if (HeightChanged && !FControl->IsLocked()) FControl->LayoutChanged();
}

void TgwCustomControlController::RefreshSelectionParams() {
  if (TgwCustomControlViewInfo* ViewInfo = FControl->ViewInfo()) ViewInfo->UpdateSelectionParams();
}

void TgwCustomControlController::UpdateFocusState() {
  RefreshSelectionParams();
  if (FControl->ViewInfo()) FControl->ViewInfo()->Invalidate(false);
}

bool TgwCustomControlController::IsEditFocused() const {
  TgwCustomEdit* Edit = FEditingController->Edit();
  return Edit && Edit->IsFocusedNow();
}

void TgwCustomControlController::RefreshHitTest() {
  FHitTestController->Recalculate();
}

void TgwCustomControlController::FinishDragAndDrop(bool) {
  if (FControl->DragAndDropPhase() == dndIdle) CheckEdit();
}

void TgwCustomControlController::CheckEdit() {
  FCheckEditPending = false;
  IgwEditingControlOptions* Options = FControl->GetOptions();
  if (Options->GetOptionsBehavior()->AlwaysShowEditor() && FocusedItem())
    FEditingController->ShowEdit(FocusedItem());
}

void TgwCustomControlController::RequestCheckEdit() {
  FCheckEditPending = true;
}

void TgwCustomControlController::RunPendingCheckEdit() {
  if (FCheckEditPending) CheckEdit();
}

void TgwCustomControlController::RequestCheckEditAfterMouse() {
  TgwControlOptionsBehavior* Behavior = FControl->GetOptions()->GetOptionsBehavior();
  if (!FEditingController->IsEditing() &&
      (Behavior->ImmediateEditor() || Behavior->AlwaysShowEditor()) &&
      FControl->DragAndDropPhase() == dndIdle && FHitTestController->HitsEditCell())
    RequestCheckEdit();
}

void TgwCustomControlController::ClearHitState() {
  FHitTestController->ClearState();
  FHotTrackController->Reset();
}

// --- Editing controller --------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditingController) {}

TgwEditingController::TgwEditingController(TgwCustomControlController* AController)
    : FController(AController), FEditList(std::make_unique<TgwInplaceEditList>()) {}

TgwEditingController::~TgwEditingController() = default;

TgwCustomInplaceEditContainer* TgwEditingController::EditingItem() const {
  return FEditingItem.Get();
}

void TgwEditingController::SetEditingItem(TgwCustomInplaceEditContainer* AItem) {
  if (EditingItem() == AItem) return;
  if (!AItem) HideEdit(false);
  FEditingItem.Reset(AItem);
}

void TgwEditingController::HideEdit(bool) {
  if (!FEdit) return;
  FHiding = true;
  TryFinally([&] { FEdit = nullptr; }, [&] { FHiding = false; });
  FErrorOnLeaving = false;
}

void TgwEditingController::DropEditorFor(TgwCustomEditProperties* AProperties) {
  if (AProperties) FEditList->DropEditor(AProperties);
}

// --- Hit test ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomHitTestController) {}

void TgwCustomHitTestController::HitTestAt(Integer X, Integer Y, TShiftState AShift,
                                           bool AMouseEvent) {
  FHitPoint = {X, Y};
  FShift = AShift;
  FMouseEvent = AMouseEvent;
  DoCalculate();
}

void TgwCustomHitTestController::Recalculate() {
  FMouseEvent = false;
  DoCalculate();
}

void TgwCustomHitTestController::ForgetHitItem(TgwCustomViewInfoItem* AItem) {
  if (FHitItem != AItem) return;
  ClearState();
  FController->HotTrackController()->ElementDestroyed(AItem);
}

void TgwCustomHitTestController::ClearState() {
  FHitItem = nullptr;
  FMouseEvent = false;
}

bool TgwCustomHitTestController::DesignHitAt(Integer X, Integer Y, TShiftState AShift) {
  HitTestAt(X, Y, AShift, true);
  return false;
}

bool TgwCustomHitTestController::HitsEditCell() const {
  return dynamic_cast<TgwEditCellViewInfo*>(FHitItem) != nullptr;
}

void TgwCustomHitTestController::DoCalculate() {
  FHitItem = nullptr;
  TgwCustomControlViewInfo* ViewInfo = FController->Control()->ViewInfo();
  if (!ViewInfo || ViewInfo->NeedsCalculation()) return;
  for (Integer I = 0; I < ViewInfo->CellCount(); ++I) {
    TgwEditCellViewInfo* Cell = ViewInfo->Cells(I);
    const TRect& R = Cell->ClipRect();
    if (Cell->Visible() && FHitPoint.X >= R.Left && FHitPoint.X < R.Right && FHitPoint.Y >= R.Top &&
        FHitPoint.Y < R.Bottom) {
      FHitItem = Cell;
      return;
    }
  }
}

// --- Hot tracking and navigation --------------------------------------------------------

GW_DEFINE_CLASS(TgwHotTrackController) {}

void TgwHotTrackController::ElementDestroyed(TObject* AElement) {
  if (FHotElement == AElement) FHotElement = nullptr;
}

GW_DEFINE_CLASS(TgwCustomCellNavigator) {}

GW_DEFINE_CLASS(TgwDragImageHelper) {}
