#include "verticalgrid/gwInplaceControllers.h"

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "data/gwDataController.h"
#include "data/gwDataSearch.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwInplaceEditList.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowTree.h"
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
  TWeakRef<TgwCustomControlController> Self(this);
  TWeakRef<TgwCustomInplaceEditContainer> Item(AItem);
  if (FEditingController->IsEditing()) FEditingController->HideEdit(true);
  if (!Self || (AItem && !Item)) return false;
  if (AItem && !AItem->CanFocus()) return false;
  TWeakRef<TgwCustomInplaceEditContainer> Previous(FocusedItem());
  if (AItem != Previous.Get()) {
    if (Previous && !FEditingController->IsChangingItem()) {
      FEditingController->HideEdit(true);
      if (!Self || (AItem && !Item)) return false;
    }
    FFocusedItem.Reset(AItem);
    FocusedItemChanged(Previous.Get());
  } else if (AItem)
    MakeFocusedItemVisible();
  if (!Self) return false;
  CheckEdit();
  return Self && AItem == FocusedItem();
}

void TgwCustomControlController::FocusedItemChanged(TgwCustomInplaceEditContainer* APrevItem) {
  if (FControl->ComponentState().Contains(csLoading) || FControl->IsTearingDown()) return;
  TWeakRef<TgwCustomControlController> Self(this);
  CancelIncSearch();
  MakeFocusedItemVisible();
  if (!Self) return;
  if (!FCellsRefreshDisabled) {
    TgwEditCellViewInfo* Previous = APrevItem ? FocusedCellViewInfoOf(APrevItem) : nullptr;
    TgwEditCellViewInfo* Current = FocusedItem() ? FocusedCellViewInfoOf(FocusedItem()) : nullptr;
    if (Previous != Current) {
      if (Previous) Previous->Refresh(false);
      if (Current) Current->Refresh(false);
    }
  }
  const Integer Record = FocusedRecordPos();
  FNavigator->FocusedCellChanged(Record, Record);
}

TgwEditCellViewInfo* TgwCustomControlController::EditingCellViewInfo() {
  TgwCustomInplaceEditContainer* Item = FEditingController->EditingItem();
  return Item ? FocusedCellViewInfoOf(Item) : nullptr;
}

Integer TgwCustomControlController::FocusedRecordPos() const {
  return FControl->DataController()->GetFocusedRecordIndex();
}

bool TgwCustomControlController::FocusRecord(Integer ARecordIndex) {
  TgwCustomDataController* Data = FControl->DataController();
  if (!gwInRange(ARecordIndex, 0, Data->StoredRecordTotal() - 1)) return false;
  if (!CanFocusRecord(ARecordIndex)) return false;
  TWeakRef<TgwCustomControlController> Self(this);
  if (!Data->FocusRecord(ARecordIndex) || !Self) return false;
  const bool Result = FocusedRecordPos() == ARecordIndex;
  if (Result) MakeFocusedRecordVisible();
  return Result;
}

void TgwCustomControlController::SetFocusedRecordItem(Integer ARecordIndex,
                                                      TgwCustomInplaceEditContainer* AItem) {
  TWeakRef<TgwCustomControlController> Self(this);
  TWeakRef<TgwCustomInplaceEditContainer> Item(AItem);
  FEditingController->HideEdit(true);
  if (!Self) return;
  WithCheckEditSuspended([&] {
    FCellsRefreshDisabled = ARecordIndex == FocusedRecordPos();
    TryFinally(
        [&] {
          FocusRecord(ARecordIndex);
          if (!Self || !Item) return;
          FCellsRefreshDisabled = FCellsRefreshDisabled && AItem == FocusedItem();
          SetFocusedItem(AItem);
        },
        [&] {
          if (Self) FCellsRefreshDisabled = false;
        });
  });
  if (Self) CheckEdit();
}

void TgwCustomControlController::FocusedRecordChanged(Integer, Integer) {
  TWeakRef<TgwCustomControlController> Self(this);
  if (FEditingController->HidesEditOnRecordChange()) FEditingController->HideEdit(true);
  if (!Self) return;
  CheckEdit();
  if (!Self) return;
  FEditingController->RequestEditUpdate();
  FEditingController->UpdateEditValue();
}

void TgwCustomControlController::RefreshItemCell(TgwCustomInplaceEditContainer* AItem) {
  if (FCellsRefreshDisabled || !AItem) return;
  if (TgwEditCellViewInfo* Cell = FocusedCellViewInfoOf(AItem))
    if (Cell->Refresh(true)) FControl->LayoutChanged();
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
  TWeakRef<TgwCustomControlController> Self(this);
  const bool Focused = FControl->IsFocusedNow();
  // While the editor is taken, activated or hidden the focus moves between
  // it and the control: the editing controller decides then.
  if (Focused && !FEditingController->IsBusy()) {
    CheckEdit();
    if (!Self) return;
    TgwCustomEdit* Edit = FEditingController->Edit();
    if (Edit && !Edit->IsFocusedNow()) {
      if (AlwaysShowEditorActive()) {
        if (Edit->CanFocus()) Edit->SetFocus();
      } else
        FEditingController->HideEdit(true);
    } else if (!Edit && AlwaysShowEditorActive() && ImmediateEditorActive())
      FEditingController->ShowEdit(nullptr);
    if (!Self) return;
  }
  if (Focused != FFocused) {
    SetFocused(Focused);
    FocusChanged();
  }
}

void TgwCustomControlController::FocusChanged() {
  TWeakRef<TgwCustomControlController> Self(this);
  if (!FFocused && !FEditingController->IsBusy() && FEditingController->HidesEditOnFocusLoss())
    FEditingController->HideEdit(true);
  if (!Self) return;
  RefreshSelectionParams();
  if (FControl->ViewInfo()) FControl->ViewInfo()->Invalidate(false);
}

bool TgwCustomControlController::ControlAcceptsFocus() const {
  TgwCustomEdit* Edit = FEditingController->Edit();
  return !(FControl->IsFocusedNow() && Edit && !AlwaysShowEditorActive() &&
           !Edit->ValidateEdit(false));
}

void TgwCustomControlController::ControlExit() {
  TgwCustomDataController* Data = FControl->DataController();
  if (CancelsOnExit()) return Data->Cancel();
  TWeakRef<TgwCustomControlController> Self(this);
  Data->FlushEditorValues();
  if (Self && PostsImmediately()) Data->Post();
}

bool TgwCustomControlController::IsEditFocused() const {
  TgwCustomEdit* Edit = FEditingController->Edit();
  return Edit && Edit->IsFocusedNow();
}

void TgwCustomControlController::AfterEditRemoved() {
  if (FEditingController->IsEditIdle() && FFocused && FControl->CanFocus()) FControl->SetFocus();
  RequestCheckEdit();
}

// --- Options as they act now ------------------------------------------------------

bool TgwCustomControlController::AlwaysShowEditorActive() const {
  return FControl->GetOptions()->GetOptionsBehavior()->AlwaysShowEditor();
}

bool TgwCustomControlController::ImmediateEditorActive() const {
  TgwControlOptionsBehavior* Behavior = FControl->GetOptions()->GetOptionsBehavior();
  return (Behavior->ImmediateEditor() || Behavior->AlwaysShowEditor()) &&
         FControl->DragMode() == dmManual;
}

bool TgwCustomControlController::GoToNextCellOnEnterActive() const {
  return FControl->GetOptions()->GetOptionsBehavior()->GoToNextCellOnEnter();
}

bool TgwCustomControlController::GoToNextCellOnTabActive() const {
  return FControl->GetOptions()->GetOptionsBehavior()->GoToNextCellOnTab();
}

bool TgwCustomControlController::FocusCellOnCycleActive() const {
  return FControl->GetOptions()->GetOptionsBehavior()->FocusCellOnCycle();
}

bool TgwCustomControlController::CancelsOnExit() const {
  const Integer State = FControl->DataController()->GetEditingState();
  return FControl->GetOptions()->GetOptionsData()->CancelOnExit() &&
         (State & (gwesInserting | gwesModified | gwesChanging)) == gwesInserting;
}

// --- Keys -------------------------------------------------------------------------

namespace {

bool IsPlainOrShifted(TShiftState AShift) {
  return AShift == TShiftState{} || AShift == TShiftState{ssShift};
}

} // namespace

void TgwCustomControlController::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomControlController> Self(this);
  if (!FRecordKeysBlocked) {
    if (IsIncSearching()) Key = IncSearchKeyDown(Key, Shift);
    if (!Self) return;
    FNavigator->KeyDown(Key, Shift);
    if (!Self) return;
  }
  switch (Key) {
  case VK_TAB:
    if (GoToNextCellOnTabActive() && IsPlainOrShifted(Shift)) {
      FNavigator->FocusNextCell(!Shift.Contains(ssShift), FNavigator->TabMovesByRows(), Shift);
      Key = 0;
    }
    break;
  case VK_RETURN:
    if (GoToNextCellOnEnterActive() && IsPlainOrShifted(Shift))
      FNavigator->FocusNextCell(!Shift.Contains(ssShift), FNavigator->EnterMovesByRows(), Shift);
    break;
  case VK_ESCAPE:
    FControl->DataController()->Cancel();
    break;
  case VK_PRIOR:
  case VK_NEXT:
    PageScroll(Key == VK_NEXT, Shift);
    break;
  default:
    break;
  }
}

void TgwCustomControlController::KeyPress(TKeyChar& Key) {
  if (FEatKeyPress) {
    FEatKeyPress = false;
    Key = 0;
    return;
  }
  TWeakRef<TgwCustomControlController> Self(this);
  TgwCustomInplaceEditContainer* Item = SearchItem();
  const Integer State = FControl->DataController()->GetEditingState();
  if ((Key == 8 || Byte(Key) > 31) && Item && Item->CanIncSearch() &&
      (State & (gwesInserting | gwesEditing)) == 0) {
    if (Key != 8) SetIncSearchText(GetIncSearchText() + String(1, char(Key)));
    Key = 0;
  }
  if (Self) FNavigator->KeyPress(Key);
}

bool TgwCustomControlController::IsControllerKey(Word AKey, TShiftState) const {
  switch (AKey) {
  case VK_TAB:
    return GoToNextCellOnTabActive();
  case VK_ESCAPE:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_LEFT:
  case VK_UP:
  case VK_RIGHT:
  case VK_DOWN:
  case VK_INSERT:
    return true;
  default:
    return false;
  }
}

void TgwCustomControlController::ImeStartComposition() {
  FEditingController->ShowEdit(FocusedItem());
}

// --- Incremental search ---------------------------------------------------------

TgwCustomInplaceEditContainer* TgwCustomControlController::SearchItem() const {
  TgwControlOptionsBehavior* Behavior = FControl->GetOptions()->GetOptionsBehavior();
  if (Behavior->IncSearch() && Behavior->IncSearchItem()) return Behavior->IncSearchItem();
  return FocusedItem();
}

TgwCustomInplaceEditContainer* TgwCustomControlController::IncSearchingItem() const {
  if (!IsIncSearching()) return nullptr;
  const Integer Index = FControl->DataController()->Search()->SearchItemIndex();
  return gwInRange(Index, 0, FControl->ContainerCount() - 1) ? FControl->Containers(Index)
                                                             : nullptr;
}

bool TgwCustomControlController::IsIncSearching() const {
  return FControl->DataController()->Search()->IsSearching();
}

String TgwCustomControlController::GetIncSearchText() const {
  return FControl->DataController()->Search()->GetSearchText();
}

void TgwCustomControlController::SetIncSearchText(const String& AText) {
  if (AText == GetIncSearchText()) return;
  TgwCustomInplaceEditContainer* Item = IncSearchingItem();
  if (!Item) Item = SearchItem();
  if (!Item) return;
  TWeakRef<TgwCustomInplaceEditContainer> ItemRef(Item);
  if (AText.empty())
    CancelIncSearch();
  else
    SearchLocate(Item, AText);
  if (ItemRef)
    if (TgwEditCellViewInfo* Cell = FocusedCellViewInfoOf(Item)) Cell->Refresh(true);
}

void TgwCustomControlController::CancelIncSearch() {
  TgwCustomInplaceEditContainer* Item = IncSearchingItem();
  if (!Item) return;
  FControl->DataController()->Search()->CancelSearch();
  if (TgwEditCellViewInfo* Cell = FocusedCellViewInfoOf(Item)) Cell->Refresh(true);
}

Word TgwCustomControlController::IncSearchKeyDown(Word AKey, TShiftState AShift) {
  TgwCustomInplaceEditContainer* Item = SearchItem();
  if (!Item) return AKey;
  switch (AKey) {
  case VK_BACK: {
    String Text = GetIncSearchText();
    if (!Text.empty()) Text.pop_back();
    SetIncSearchText(Text);
    return 0;
  }
  case VK_ESCAPE:
    Item->CancelIncSearch();
    return 0;
  case VK_UP:
  case VK_DOWN:
    if (AShift != TShiftState{ssCtrl}) return AKey;
    SearchLocateNext(Item, AKey == VK_DOWN);
    return 0;
  default:
    return AKey;
  }
}

void TgwCustomControlController::SearchLocate(TgwCustomInplaceEditContainer* AItem,
                                              const String& AText) {
  FControl->DataController()->Search()->StartSearch(AItem->ItemIndex(), AText);
}

void TgwCustomControlController::SearchLocateNext(TgwCustomInplaceEditContainer*, bool AForward) {
  FControl->DataController()->Search()->ContinueSearch(AForward);
}

// --- Mouse and painting -----------------------------------------------------------

void TgwCustomControlController::BeforePaint() {
  FEditingController->UpdateEditIfNeeded();
  if (FControl->DragAndDropPhase() == dndActive) FControl->DragAndDropAgent()->MarkDirty(true);
}

void TgwCustomControlController::AfterPaint() {
  if (FControl->DragAndDropPhase() == dndActive) FControl->DragAndDropAgent()->MarkDirty(false);
  RunPendingCheckEdit();
}

void TgwCustomControlController::BeforeMouseDown(TMouseButton, TShiftState, Integer, Integer) {
  FEditingBeforeDrag = FEditingController->IsEditing();
}

void TgwCustomControlController::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                           Integer Y) {
  TWeakRef<TgwCustomControlController> Self(this);
  const Integer PrevRecord = FocusedRecordPos();
  const TgwCustomInplaceEditContainer* PrevItem = FocusedItem();
  FDoubleClick = Shift.Contains(ssDouble);
  FWasFocusedBeforeClick = false;
  FEditingController->StopShowEditTimer();
  TgwEditCellViewInfo* Cell = FHitTestController->HitEditCell();
  const bool ButtonPart =
      Cell && Cell->EditViewInfo() && Cell->EditViewInfo()->ClickReachesEditor({X, Y});
  HandleMouseDown(Button, Shift, X, Y);
  if (!Self) return;
  FHitTestController->HitTestMouseAt(X, Y, Shift);
  Cell = FHitTestController->HitEditCell();
  if (Button == mbMiddle || !Cell) return;
  TgwCustomInplaceEditContainer* Item = Cell->EditContainer();
  const Integer Record = Cell->GetRecordIndex();
  SetFocusedRecordItem(Record, Item);
  if (!Self) return;
  FHitTestController->HitTestMouseAt(X, Y, Shift);
  Cell = FHitTestController->HitEditCell();
  if (!Cell) return;
  const bool SameCell = Cell->EditContainer() == Item && Cell->GetRecordIndex() == Record;
  if (ImmediateEditorActive() || (ButtonPart && SameCell)) {
    if (Button != mbLeft) return;
    if (ButtonPart)
      FEditingController->ShowEditByMouse(Cell->EditContainer(), Shift, X, Y);
    else
      FEditingController->ShowEditByMouse(Cell->EditContainer(), {}, -1, -1);
    return;
  }
  FWasFocusedBeforeClick =
      FocusedRecordPos() == PrevRecord && FocusedItem() == PrevItem && FocusedItem();
  if (!FWasFocusedBeforeClick && FocusedItem()) FocusedItem()->CancelIncSearch();
}

void TgwCustomControlController::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomControlController> Self(this);
  HandleMouseMove(Shift, X, Y);
  if (Self) FHitTestController->HitTestMouseAt(X, Y, Shift);
}

void TgwCustomControlController::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
  TWeakRef<TgwCustomControlController> Self(this);
  HandleMouseUp(Button, Shift, X, Y);
  if (!Self) return;
  TgwEditCellViewInfo* Cell = FHitTestController->HitEditCell();
  if (FWasFocusedBeforeClick && !FEditingController->IsEditing() && !FDoubleClick && Cell &&
      Button == mbLeft)
    FEditingController->StartShowEditTimer(Cell->EditContainer());
  FWasFocusedBeforeClick = false;
  FHitTestController->HitTestMouseAt(X, Y, Shift);
  Cell = FHitTestController->HitEditCell();
  if (FEditingController->IsEditing() || FDoubleClick || !Cell || !ImmediateEditorActive()) return;
  FEditingController->StopShowEditTimer();
  if (Button == mbLeft) FEditingController->ShowEdit(Cell->EditContainer());
}

void TgwCustomControlController::EditDblClick() {
  FControl->DblClick();
}

void TgwCustomControlController::HandleMouseLeave() {
  TWeakRef<TgwCustomControlController> Self(this);
  CancelHint();
  if (Self) FHitTestController->HitTestMouseAt(-1, -1, {});
}

void TgwCustomControlController::RefreshHitTest() {
  FHitTestController->Recalculate();
}

void TgwCustomControlController::CancelHint() {
  FHotTrackController->CancelHint();
}

// --- Dragging ------------------------------------------------------------------------

void TgwCustomControlController::DragOver(TObject*, Integer, Integer, TDragState, bool&) {
  FEditingController->HideEdit(true);
}

void TgwCustomControlController::EndDrag(TObject*, Integer X, Integer Y) {
  FHitTestController->HitTestAt({X, Y});
  if (FEditingBeforeDrag || AlwaysShowEditorActive()) FEditingController->ShowEdit(nullptr);
}

void TgwCustomControlController::EnterDragAndDrop() {
  FEditingController->HideEdit(true);
}

void TgwCustomControlController::FinishDragAndDrop(bool) {
  if (FControl->DragAndDropPhase() == dndIdle) CheckEdit();
}

// --- Showing the editor ---------------------------------------------------------------

void TgwCustomControlController::CheckEdit() {
  FCheckEditPending = false;
  if (FAllowCheckEdit && AlwaysShowEditorActive()) FEditingController->ShowEdit(FocusedItem());
}

void TgwCustomControlController::RequestCheckEdit() {
  if (FAllowCheckEdit) FCheckEditPending = true;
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

TgwEditingController::~TgwEditingController() {
  // The editors go with the list: none of their events may reach here.
  if (Edit()) UnassignEditEvents();
  FShowEditTimer.reset();
  FEditList.reset();
}

TgwEditingControl* TgwEditingController::Control() const {
  return FController->Control();
}

bool TgwEditingController::IsControlDestroying() const {
  return Control()->IsTearingDown();
}

TgwCustomEdit* TgwEditingController::Edit() const {
  return FEdit.Get();
}

TgwCustomInplaceEditContainer* TgwEditingController::EditingItem() const {
  return FEditingItem.Get();
}

void TgwEditingController::SetEditingItem(TgwCustomInplaceEditContainer* AItem) {
  if (AItem == EditingItem() || FChangingItem) return;
  TWeakRef<TgwEditingController> Self(this);
  TWeakRef<TgwCustomInplaceEditContainer> Item(AItem);
  FChangingItem = true;
  TryFinally(
      [&] {
        if (AItem) {
          if (!AItem->CanEdit() || !Control()->DoEditing(AItem)) return;
          if (!Self || !Item) return;
          FController->SetFocusedItem(AItem);
          if (!Self || !Item) return;
        }
        HideEdit(false);
        if (!Self || (AItem && !Item)) return;
        FEditingItem.Reset(AItem);
        if (!AItem) return;
        try {
          ShowEdit(AItem);
        } catch (...) {
          if (Self) FEditingItem.Reset();
          throw;
        }
        if (Self && !Edit() && !FPreparing) FEditingItem.Reset();
      },
      [&] {
        if (Self) FChangingItem = false;
      });
}

TgwCustomEditProperties* TgwEditingController::GetCurrentEditProperties() const {
  TgwCustomInplaceEditContainer* Item = EditingItem();
  if (!Item || IsControlDestroying()) return nullptr;
  const Integer Record = FController->FocusedRecordPos();
  TWeakRef<TgwCustomInplaceEditContainer> ItemRef(Item);
  TgwCustomEditProperties* Properties = Item->DoGetEditProperties(Record);
  if (!ItemRef) return nullptr;
  Item->DoGetEditingProperties(Record, Properties);
  return ItemRef ? Properties : nullptr;
}

bool TgwEditingController::PrepareEdit(TgwCustomInplaceEditContainer* AItem, bool AIsMouseEvent) {
  FController->ClearCheckEditRequest();
  TgwEditingControl* Ctrl = Control();
  if (FPreparing || FHiding || !AItem || Ctrl->Dragging() || Ctrl->DragAndDropPhase() != dndIdle)
    return false;
  if (AItem == EditingItem() && !FChangingItem)
    return Edit() && ((Ctrl->Focused() && !Edit()->IsFocusedNow()) || AIsMouseEvent);
  TWeakRef<TgwEditingController> Self(this);
  TWeakRef<TgwCustomInplaceEditContainer> Item(AItem);
  FPreparing = true;
  return TryFinally(
      [&]() -> bool {
        if (Ctrl->Focused()) FController->BeforeEditPlacement();
        AItem->SetEditing(FController->FocusedCellViewInfoOf(AItem) != nullptr);
        if (!Self || !Item || !AItem->IsEditing()) return false;
        TgwCustomEditProperties* Properties = GetCurrentEditProperties();
        if (!Properties) return false;
        try {
          AItem->SetEditValueSource(Properties->IsRawTextEditing(true));
          TgwCustomEdit* Editor = FEditList->AcquireEditor(Properties);
          FEdit.Reset(Editor);
          Editor->SetVisible(false);
          // A hidden editor keeps its parent: no window is made again per edit.
          if (Editor->Parent() != Ctrl) {
            Editor->SetParent(nullptr);
            Editor->SetParent(Ctrl);
          }
        } catch (...) {
          if (Self) {
            FEdit.Reset();
            if (Item) AItem->SetEditing(false);
          }
          throw;
        }
        if (TgwEditCellViewInfo* Cell = FController->FocusedCellViewInfoOf(AItem))
          Cell->InvalidateCell(false);
        InitEdit();
        return Self && Edit() != nullptr;
      },
      [&] {
        if (Self) FPreparing = false;
      });
}

template <class A>
void TgwEditingController::Show(TgwCustomInplaceEditContainer* AItem, bool AIsMouseEvent,
                                A&& AActivate) {
  TWeakRef<TgwEditingController> Self(this);
  TWeakRef<TgwCustomInplaceEditContainer> Item(AItem);
  if (!PrepareEdit(AItem, AIsMouseEvent) || !Self || !Item) return;
  TgwCustomEdit* Editor = Edit();
  if (!Editor) return;
  FActivating = true;
  TryFinally([&] { AActivate(Editor, AItem->EditData()); },
             [&] {
               if (Self) FActivating = false;
             });
}

void TgwEditingController::ShowEdit(TgwCustomInplaceEditContainer* AItem) {
  if (!AItem) AItem = FController->FocusedItem();
  Show(AItem, false, [](TgwCustomEdit* E, auto& Data) { E->ActivateInplace(Data); });
}

void TgwEditingController::ShowEditByKey(TgwCustomInplaceEditContainer* AItem, TKeyChar AKey) {
  Show(AItem, false, [&](TgwCustomEdit* E, auto& Data) { E->ActivateWithKey(AKey, Data); });
}

void TgwEditingController::ShowEditByMouse(TgwCustomInplaceEditContainer* AItem, TShiftState AShift,
                                           Integer X, Integer Y) {
  Show(AItem, true,
       [&](TgwCustomEdit* E, auto& Data) { E->ActivateWithMouse(AShift, X, Y, Data); });
}

void TgwEditingController::InitEdit() {
  TgwCustomEdit* Editor = Edit();
  TgwCustomInplaceEditContainer* Item = EditingItem();
  if (!Editor || !Item) return;
  TgwCustomEditProperties* Properties = Editor->Properties();
  FSavedPropertiesChange = Properties->OnChange();
  FSavedEditValueChanged = Properties->OnEditValueChanged();
  Properties->SetOnChange({});
  Properties->SetOnEditValueChanged({});
  FHookedProperties.Reset(Properties);
  Editor->SetInplaceItem(Item);
  Editor->SetInplaceRecordIndex(FController->FocusedRecordPos());
  PlaceEdit();
  UpdateEditValue();
  if (!Edit()) return;
  AssignEditEvents();
  Control()->DoInitEdit(Item, Editor);
}

void TgwEditingController::PlaceEdit() {
  TgwCustomInplaceEditContainer* Item = EditingItem();
  if (!Edit() || !Item || !FController->FocusedCellViewInfoOf(Item)) return;
  if (FPreparing)
    UpdateEdit();
  else
    RequestEditUpdate();
  FEditPlaced = true;
}

void TgwEditingController::UpdateEditIfNeeded() {
  if (FEditUpdateNeeded) UpdateEdit();
}

void TgwEditingController::UpdateEdit() {
  FEditUpdateNeeded = false;
  TgwCustomInplaceEditContainer* Item = EditingItem();
  TgwCustomEdit* Editor = Edit();
  if (!Item || !Editor) return;
  FController->BeforeEditPlacement();
  TgwCustomInplaceEditContainer* Focused = FController->FocusedItem();
  TgwEditCellViewInfo* Cell = Focused ? FController->FocusedCellViewInfoOf(Focused) : nullptr;
  if (!Cell || !Cell->Visible() || gwRectHasNoArea(Cell->EditRect())) {
    Editor->SetLeft(30000);
    return;
  }
  if (FPreparing) {
    Cell->GetViewParams(Cell->ViewParams());
    Item->ApplyCellAppearance(Cell);
    Editor->Style()->Assign(Control()->EditStyle());
  }
  Editor->SetBoundsRect(Cell->EditRect());
  Editor->SetVisible(true);
}

void TgwEditingController::ParkEdit() {
  TgwCustomEdit* Editor = Edit();
  if (!Editor) return;
  TgwCustomInplaceEditContainer* Item = EditingItem();
  TgwEditCellViewInfo* Cell = Item ? FController->FocusedCellViewInfoOf(Item) : nullptr;
  if (FEditPlaced && !(Cell && Cell->Visible())) return;
  FEditUpdateNeeded = false;
  Editor->SetLeft(30000);
}

bool TgwEditingController::IsEditIdle() const {
  TgwCustomEdit* Editor = Edit();
  return !(Editor && Editor->IsFocusedNow() && !FHiding);
}

bool TgwEditingController::HidesEditOnFocusLoss() const {
  return !(FController->AlwaysShowEditorActive() && !FController->IsFocused());
}

bool TgwEditingController::HidesEditOnRecordChange() const {
  if (!FController->AlwaysShowEditorActive()) return true;
  TgwCustomInplaceEditContainer* Item = EditingItem();
  return (Item && Item->OnGetEditProperties().Assigned()) || Control()->OnEditing().Assigned() ||
         Control()->OnInitEdit().Assigned();
}

void TgwEditingController::UpdateEditValue() {
  TgwCustomEdit* Editor = Edit();
  TgwCustomInplaceEditContainer* Item = EditingItem();
  if (!Editor || !Item || FHiding || FInitiating || Editor->IsEditing() || Editor->IsPosting())
    return;
  Variant Value;
  Item->GetEditValue(Value);
  TWeakRef<TgwCustomEdit> Self(Editor);
  Editor->SetEditValue(Value);
  if (Self) Editor->SelectWholeText();
}

void TgwEditingController::PostEditorValue() {
  TgwCustomEdit* Editor = Edit();
  TgwCustomInplaceEditContainer* Item = EditingItem();
  if (!Editor || !Item || !Editor->IsModified()) return;
  TWeakRef<TgwCustomEdit> Self(Editor);
  TWeakRef<TgwCustomInplaceEditContainer> ItemRef(Item);
  Editor->ValidateEdit(true);
  if (!Self || !ItemRef) return;
  Item->SetEditValue(Editor->EditValue());
  if (Self) Editor->MarkValueTaken();
}

void TgwEditingController::HideEdit(bool AAccept) {
  FController->ClearCheckEditRequest();
  FEditUpdateNeeded = false;
  StopShowEditTimer();
  if (FHiding || !Edit() || IsControlDestroying()) return;
  TWeakRef<TgwEditingController> Self(this);
  TWeakRef<TgwCustomEdit> Editor(Edit());
  TWeakRef<TgwCustomInplaceEditContainer> Item(EditingItem());
  FHiding = true;
  TryFinally(
      [&] {
        if (AAccept) {
          if (!Editor->RunValidation()) Abort();
          if (!Self || !Editor) return;
          Control()->DataController()->FlushEditorValues();
          if (!Self) return;
          if (FController->PostsImmediately()) Control()->DataController()->Post();
          if (!Self) return;
        }
        if (!IsControlDestroying()) Control()->DoEdited(Item.Get());
        if (!Self) return;
        SetEditingItem(nullptr);
        FEditingItem.Reset();
        if (Item) FController->RefreshItemCell(Item.Get());
        if (Self) RemoveEdit();
      },
      [&] {
        if (Self) FHiding = false;
      });
  if (!Self) return;
  FErrorOnLeaving = false;
  FLeaving = false;
}

void TgwEditingController::RemoveEdit() {
  TgwCustomEdit* Editor = Edit();
  if (!Editor) return;
  TWeakRef<TgwEditingController> Self(this);
  TWeakRef<TgwCustomEdit> EditorRef(Editor);
  UnassignEditEvents();
  Editor->MarkUnmodified();
  FController->WithCheckEditSuspended([&] { FController->AfterEditRemoved(); });
  if (!Self) return;
  FEdit.Reset();
  // It stays in the list for the next edit.
  if (EditorRef) Editor->SetVisible(false);
}

void TgwEditingController::RemoveEditorFor(TgwCustomEditProperties* AProperties) {
  if (!AProperties) return;
  TWeakRef<TgwEditingController> Self(this);
  if (AProperties == GetCurrentEditProperties() ||
      (Edit() && FEditList->FindEditor(AProperties) == Edit()))
    SetEditingItem(nullptr);
  if (Self) FEditList->DropEditor(AProperties);
}

void TgwEditingController::ForgetItem(TgwCustomInplaceEditContainer* AItem) {
  if (FShowEditItem.Get() == AItem) StopShowEditTimer();
  if (EditingItem() != AItem) return;
  TWeakRef<TgwEditingController> Self(this);
  HideEdit(false);
  if (Self) FEditingItem.Reset();
}

// --- The editor's events -----------------------------------------------------------

void TgwEditingController::AssignEditEvents() {
  TgwCustomEdit* Editor = Edit();
  using T = TgwEditingController;
  Editor->SetHostKeyHook(TgwEditHostKeyEvent(this, &T::EditAfterKeyDown));
  Editor->SetOnEditing(TgwEditEditingEvent(this, &T::EditEditing));
  Editor->SetHostPostHook(TNotifyEvent(this, &T::EditPostValue));
  Editor->SetOnExit(TNotifyEvent(this, &T::EditExit));
  Editor->SetOnDblClick(TNotifyEvent(this, &T::EditDblClick));
  Editor->SetOnFocusChanged(TNotifyEvent(this, &T::EditFocusChanged));
  Editor->SetOnKeyDown(TKeyEvent(this, &T::EditKeyDown));
  Editor->SetOnKeyPress(TKeyPressEvent(this, &T::EditKeyPress));
  Editor->SetOnKeyUp(TKeyEvent(this, &T::EditKeyUp));
  Editor->Properties()->SetOnChange(TNotifyEvent(this, &T::EditContentChanged));
  Editor->Properties()->SetOnEditValueChanged(TNotifyEvent(this, &T::EditValueChanged));
}

void TgwEditingController::UnassignEditEvents() {
  TgwCustomEdit* Editor = Edit();
  Editor->SetHostKeyHook({});
  Editor->SetOnEditing({});
  Editor->SetHostPostHook({});
  Editor->SetOnExit({});
  Editor->SetOnDblClick({});
  Editor->SetOnFocusChanged({});
  Editor->SetOnKeyDown({});
  Editor->SetOnKeyPress({});
  Editor->SetOnKeyUp({});
  if (TgwCustomEditProperties* Properties = FHookedProperties.Get()) {
    Properties->SetOnChange(FSavedPropertiesChange);
    Properties->SetOnEditValueChanged(FSavedEditValueChanged);
  }
  FHookedProperties.Reset();
  FSavedPropertiesChange = {};
  FSavedEditValueChanged = {};
}

void TgwEditingController::EditContentChanged(TObject* Sender) {
  TWeakRef<TgwEditingController> Self(this);
  if (FSavedPropertiesChange) FSavedPropertiesChange(Sender);
  if (Self && EditingItem()) Control()->DoEditContentChanged(EditingItem());
}

void TgwEditingController::EditValueChanged(TObject* Sender) {
  TWeakRef<TgwEditingController> Self(this);
  if (FSavedEditValueChanged) FSavedEditValueChanged(Sender);
  if (Self && EditingItem()) Control()->DoEditValueChanged(EditingItem());
}

void TgwEditingController::EditEditing(TObject*, bool& CanEdit) {
  TWeakRef<TgwEditingController> Self(this);
  FInitiating = true;
  TryFinally(
      [&] {
        TgwCustomInplaceEditContainer* Item = EditingItem();
        CanEdit = Item && Item->CanInitEditing();
      },
      [&] {
        if (Self) FInitiating = false;
      });
}

void TgwEditingController::EditAfterKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (FController->IsControllerKey(Key, Shift)) FController->KeyDown(Key, Shift);
}

void TgwEditingController::EditKeyDown(TObject*, Word& Key, TShiftState Shift) {
  TWeakRef<TgwEditingController> Self(this);
  TgwEditingControl* Ctrl = Control();
  if (Ctrl->OnKeyDown()) Ctrl->OnKeyDown()(Ctrl, Key, Shift);
  if (!Self) return;
  FController->BeforeEditKeyDown(Key, Shift);
  if (!Self) return;
  if (FController->IsControllerKey(Key, Shift)) FController->MakeFocusedItemVisible();
  if (!Self) return;
  switch (Key) {
  case VK_RETURN:
    Key = 0;
    HideEdit(true);
    if (!Self) return;
    if (FController->GoToNextCellOnEnterActive()) {
      Word Enter = VK_RETURN;
      FController->SetRecordKeysBlocked(true);
      TryFinally([&] { FController->KeyDown(Enter, Shift); },
                 [&] {
                   if (Self) FController->SetRecordKeysBlocked(false);
                 });
      if (Self) ShowEdit(FController->FocusedItem());
    } else
      FController->CheckEdit();
    break;
  case VK_ESCAPE: {
    TgwCustomEdit* Editor = Edit();
    const bool Modified = Editor && Editor->IsModified();
    HideEdit(false);
    if (!Self) return;
    FController->CheckEdit();
    if (!Self) return;
    // An unmodified editor leaves Esc to the form (its cancel button).
    if (Modified)
      Key = 0;
    else if (TCustomForm* Form = GetParentForm(Ctrl))
      if (Form->Perform(TCMDialogKey::Make(CM_DIALOGKEY, Key, 0)) != 0) Key = 0;
    break;
  }
  case VK_DELETE:
    if (Shift != TShiftState{ssCtrl}) break;
    FController->KeyDown(Key, Shift);
    Key = 0;
    break;
  default:
    break;
  }
}

void TgwEditingController::EditKeyPress(TObject*, TKeyChar& Key) {
  TWeakRef<TgwEditingController> Self(this);
  TgwEditingControl* Ctrl = Control();
  if (Ctrl->OnKeyPress()) Ctrl->OnKeyPress()(Ctrl, Key);
  if (!Self) return;
  if (Key == 27) Key = 0;
  FController->MakeFocusedItemVisible();
}

void TgwEditingController::EditKeyUp(TObject*, Word& Key, TShiftState Shift) {
  TgwEditingControl* Ctrl = Control();
  if (Ctrl->OnKeyUp()) Ctrl->OnKeyUp()(Ctrl, Key, Shift);
}

void TgwEditingController::EditDblClick(TObject*) {
  FController->EditDblClick();
}

void TgwEditingController::EditFocusChanged(TObject*) {
  // The editor checks its value on leaving before any exit notice: a
  // refused value keeps the focus in it, with no notice at all.
  if (TgwCustomEdit* Editor = Edit()) {
    if (!Editor->IsFocusedNow())
      FLeaving = true;
    else if (Editor->IsRefocusing())
      FErrorOnLeaving = true;
    else
      FLeaving = false;
  }
  FController->UpdateFocusState();
}

void TgwEditingController::EditExit(TObject*) {
  TWeakRef<TgwEditingController> Self(this);
  if (HidesEditOnFocusLoss()) {
    TWeakRef<TgwCustomEdit> Editor(Edit());
    try {
      HideEdit(!FController->CancelsOnExit());
    } catch (...) {
      if (Self && Editor) {
        if (Editor->CanFocus()) Editor->SetFocus();
        FErrorOnLeaving = true;
      }
      throw;
    }
  }
  if (Self) Control()->FireFocusChanged();
}

void TgwEditingController::EditPostValue(TObject*) {
  PostEditorValue();
}

// --- The delayed editor ----------------------------------------------------------------

void TgwEditingController::StartShowEditTimer(TgwCustomInplaceEditContainer* AItem) {
  StopShowEditTimer();
  FShowEditItem.Reset(AItem);
  FShowEditTimer = std::make_unique<TgwTimer>(nullptr);
  FShowEditTimer->SetInterval(GetDoubleClickTime());
  FShowEditTimer->SetOnTimer(TNotifyEvent(this, &TgwEditingController::ShowEditOnTimer));
  FShowEditTimer->SetEnabled(true);
}

void TgwEditingController::StopShowEditTimer() {
  FShowEditTimer.reset();
  FShowEditItem.Reset();
}

bool TgwEditingController::IsErrorOnLeaving() const {
  return FErrorOnLeaving || (FLeaving && Edit() && Edit()->IsFocusedNow());
}

bool TgwEditingController::IsShowEditTimerPending() const {
  return FShowEditTimer && FShowEditTimer->Enabled();
}

void TgwEditingController::ShowEditOnTimer(TObject*) {
  // The timer is in its own tick: it is stopped here and freed later.
  FShowEditTimer->SetEnabled(false);
  TgwCustomInplaceEditContainer* Item = FShowEditItem.Get();
  FShowEditItem.Reset();
  if (Item) Item->SetEditing(true);
}

// --- Hit test ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomHitTestController) {}

void TgwCustomHitTestController::HitTestAt(const TPoint& P) {
  TgwEditingControl* Control = FController->Control();
  if (Control->IsLocked()) return;
  FHitPoint = P;
  if (Control->ViewInfo() && Control->ViewInfo()->NeedsCalculation()) {
    TWeakRef<TgwCustomHitTestController> Self(this);
    Control->LayoutChanged();
    if (!Self) return;
  }
  DoCalculate();
}

void TgwCustomHitTestController::HitTestMouseAt(Integer X, Integer Y, TShiftState AShift) {
  TWeakRef<TgwCustomHitTestController> Self(this);
  FShift = AShift;
  FMouseEvent = true;
  TryFinally(
      [&] {
        HitTestAt({X, Y});
      },
      [&] {
        if (Self) FMouseEvent = false;
      });
}

void TgwCustomHitTestController::SetHitItem(TgwCustomViewInfoItem* AItem) {
  TgwCustomViewInfoItem* Previous = FHitItem;
  FHitItem = AItem;
  if (FMouseEvent) {
    TgwHotTrackController* HotTrack = FController->HotTrackController();
    HotTrack->SetShowHintFlag(
        FController->Control()->GetOptions()->GetOptionsBehavior()->CellHints());
    HotTrack->SetHotElement(AItem, FHitPoint);
  }
  if (AItem != Previous) HitItemChanged(Previous);
}

void TgwCustomHitTestController::ForgetHitItem(TgwCustomViewInfoItem* AItem) {
  if (FHitItem != AItem) return;
  ClearState();
  FController->HotTrackController()->ElementDestroyed(AItem);
}

void TgwCustomHitTestController::ClearState() {
  FHitItem = nullptr;
}

bool TgwCustomHitTestController::DesignHitAt(Integer X, Integer Y, TShiftState AShift) {
  HitTestMouseAt(X, Y, AShift);
  return false;
}

bool TgwCustomHitTestController::HitsEditCell() const {
  return HitEditCell() != nullptr;
}

TgwEditCellViewInfo* TgwCustomHitTestController::HitEditCell() const {
  return dynamic_cast<TgwEditCellViewInfo*>(FHitItem);
}

void TgwCustomHitTestController::DoCalculate() {
  TgwCustomControlViewInfo* ViewInfo = FController->Control()->ViewInfo();
  TgwCustomViewInfoItem* Found = nullptr;
  if (ViewInfo && !ViewInfo->NeedsCalculation())
    for (Integer I = 0; I < ViewInfo->CellCount() && !Found; ++I) {
      TgwEditCellViewInfo* Cell = ViewInfo->Cells(I);
      const TRect& R = Cell->ClipRect();
      if (Cell->Visible() && FHitPoint.X >= R.Left && FHitPoint.X < R.Right &&
          FHitPoint.Y >= R.Top && FHitPoint.Y < R.Bottom)
        Found = Cell;
    }
  SetHitItem(Found);
}

// --- Hot tracking and hints --------------------------------------------------------------

GW_DEFINE_CLASS(TgwHotTrackController) {}

TgwHotTrackController::TgwHotTrackController(TgwCustomControlController* AController)
    : FController(AController) {}

TgwHotTrackController::~TgwHotTrackController() = default;

void TgwHotTrackController::SetHotElement(TgwCustomViewInfoItem* AElement, const TPoint& P) {
  if (FController->Control()->IsLocked()) return Reset();
  auto* Previous = dynamic_cast<IgwHotTrackElement*>(FHotElement);
  auto* Element = dynamic_cast<IgwHotTrackElement*>(AElement);
  if (AElement != FHotElement) {
    if (Previous) Previous->UpdateHotTrackState({-1, -1});
    if (Element) Element->UpdateHotTrackState(P);
  } else if (Element && P != FHotPoint)
    Element->UpdateHotTrackState(P);
  FHotPoint = P;
  FHotElement = AElement;
  if (AElement != FHintElement) {
    HideHint();
    FHintElement = nullptr;
  }
  // A hint waits for the pause, then shows at the point the mouse rests at.
  if (!FHintVisible && AElement != FHintElement)
    ArmTimer(Application->HintPause(), &TgwHotTrackController::ShowHintOnTimer);
}

void TgwHotTrackController::Reset() {
  HideHint();
  FTimer.reset();
  FHotPoint = {-1, -1};
  FHotElement = nullptr;
  FHintElement = nullptr;
}

void TgwHotTrackController::ElementDestroyed(TgwCustomViewInfoItem* AElement) {
  if (FHotElement == AElement) FHotElement = nullptr;
  if (FHintElement == AElement) {
    HideHint();
    FHintElement = nullptr;
  }
  SetHotElement(nullptr, {-1, -1});
}

bool TgwHotTrackController::HintsAllowed() const {
  TgwEditingControl* Control = FController->Control();
  if (!FShowHint || FController->ButtonPressed() || Control->InDesignMode()) return false;
  TCustomForm* Form = GetParentForm(Control);
  if (!Form || !Form->Active()) return false;
  if (Control->Dragging() || Control->DragAndDropPhase() != dndIdle) return false;
  TgwEditingController* Editing = FController->EditingController();
  return !(Editing->IsEditing() && FHotElement == FController->EditingCellViewInfo());
}

bool TgwHotTrackController::PrepareHint() {
  auto* Element = dynamic_cast<IgwHotTrackElement*>(FHotElement);
  if (!Element || !HintsAllowed()) return false;
  TgwEditingControl* Control = FController->Control();
  if (!FHintWindow || FHintWindow->ClassType() != HintWindowClass.Class()) {
    FHintWindow.reset(HintWindowClass.Create(nullptr));
    FHintWindow->SetColor(Application->HintColor());
  }
  FHintText.clear();
  bool BelowCursor = false;
  TRect Bounds;
  if (!Element->GetHint(gwScreenCanvas(), FHotPoint, BelowCursor, Bounds, FHintText)) return false;
  TPoint P = Control->ClientToScreen(Element->GetHintPoint(FHotPoint));
  if (BelowCursor) P.Y += gwCursorHeightBelowHotSpot(GetCursor());
  FHintWindow->Canvas()->Font()->Assign(gwScreenCanvas()->CurrentFont());
  if (dynamic_cast<TgwEditCellViewInfo*>(FHotElement)) {
    --P.X;
    --P.Y;
  }
  FHintRect = FHintWindow->CalcHintRect(Screen->Width(), FHintText, nullptr);
  FHintRect = {P.X, P.Y, P.X + FHintRect.Width(), P.Y + FHintRect.Height()};
  return true;
}

void TgwHotTrackController::ShowHint() {
  if (FHintVisible || FHintElement == FHotElement) return;
  if (!PrepareHint()) return;
  BeforeShowHint();
  FHintElement = FHotElement;
  FHintWindow->ActivateHint(FHintRect, FHintText);
  FHintVisible = true;
  ArmTimer(Application->HintHidePause(), &TgwHotTrackController::HideHintOnTimer);
}

void TgwHotTrackController::HideHint() {
  if (!FHintVisible) return;
  BeforeHideHint();
  FHintVisible = false;
  if (FHintWindow) ShowWindow(FHintWindow->Handle(), SW_HIDE);
  FTimer.reset();
}

void TgwHotTrackController::ShowHintOnTimer(TObject*) {
  FTimer->SetEnabled(false);
  ShowHint();
}

void TgwHotTrackController::HideHintOnTimer(TObject*) {
  FTimer->SetEnabled(false);
  HideHint();
}

void TgwHotTrackController::ArmTimer(Integer AInterval,
                                     void (TgwHotTrackController::*AHandler)(TObject*)) {
  if (!FTimer) FTimer = std::make_unique<TgwTimer>(nullptr);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(Cardinal(std::max<Integer>(AInterval, 0)));
  FTimer->SetOnTimer(TNotifyEvent(this, AHandler));
  FTimer->SetEnabled(AInterval > 0);
}

// --- Navigation ------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCellNavigator) {}

void TgwCustomCellNavigator::KeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
  case VK_TAB:
    // Ctrl+Tab is the form's.
    if (!IsPlainOrShifted(Shift)) return;
    FocusNextCell(!Shift.Contains(ssShift), FTabMovesByRows, Shift);
    Key = 0;
    break;
  case VK_RETURN:
  case VK_F2: {
    TgwCustomInplaceEditContainer* Item = FController->FocusedItem();
    if (Shift != TShiftState{} || !Item) return;
    TWeakRef<TgwCustomInplaceEditContainer> ItemRef(Item);
    Item->SetEditing(true);
    if (ItemRef && Item->IsEditing()) Key = 0;
    break;
  }
  case VK_LEFT:
  case VK_RIGHT:
    FocusNextCell(Key == VK_RIGHT, false, Shift);
    Key = 0;
    break;
  case VK_UP:
  case VK_DOWN:
    FocusNextCell(Key == VK_DOWN, true, Shift);
    Key = 0;
    break;
  default:
    break;
  }
}

void TgwCustomCellNavigator::KeyPress(TKeyChar& Key) {
  if (FEatKeyPress) {
    FEatKeyPress = false;
    Key = 0;
    return;
  }
  StartEditByKey(Key);
}

void TgwCustomCellNavigator::StartEditByKey(TKeyChar& Key) {
  const Byte Code = Byte(Key);
  if (Code != 8 && Code != 22 && Code != 24 && Code < 32) return;
  TgwCustomInplaceEditContainer* Item = FController->FocusedItem();
  if (!Item) return;
  FController->EditingController()->ShowEditByKey(Item, Key);
  Key = 0;
}

void TgwCustomCellNavigator::FocusNextCell(bool AForward, bool AByRows, TShiftState AShift) {
  Integer Row = 0;
  Integer Cell = 0;
  Init(Row, Cell, FRowCount);
  const Integer StartRow = Row;
  const Integer StartCell = Cell;
  if (AByRows)
    CalcNextRow(AForward, Row, Cell);
  else
    Cell += AForward ? 1 : -1;
  SelectCell(AForward, AByRows, Cell, Row);
  if (!gwInRange(Cell, 0, GetCount(Row) - 1) && !(GetCount(Row) == 0 && MayFocusedEmptyRow(Row))) {
    Row = StartRow;
    Cell = StartCell;
  }
  if (Row != StartRow || Cell != StartCell) SetFocusCell(Row, Cell, AShift);
}

TgwCustomInplaceEditContainer* TgwCustomCellNavigator::SelectCell(bool AForward, bool AByRows,
                                                                  Integer& ACell, Integer& ARow) {
  const Integer Step = AForward ? 1 : -1;
  const Integer StartCell = ACell;
  // Each row is visited once at the most.
  for (Integer Rows = 0; Rows <= FRowCount; ++Rows) {
    for (Integer C = ACell; gwInRange(C, 0, GetCount(ARow) - 1); C += Step) {
      TgwCustomInplaceEditContainer* Item = GetCellContainer(ARow, C);
      if (Item && Item->CanFocus() && Item->CanTabStop()) {
        ACell = C;
        return Item;
      }
    }
    ACell = StartCell;
    if (!FController->FocusCellOnCycleActive() || AByRows) return nullptr;
    const Integer PrevRow = ARow;
    CalcNextRow(AForward, ARow, ACell);
    if (ARow == PrevRow || (GetCount(ARow) == 0 && MayFocusedEmptyRow(ARow))) return nullptr;
    ACell = AForward ? 0 : GetCount(ARow) - 1;
  }
  return nullptr;
}
