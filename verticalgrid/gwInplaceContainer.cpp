#include "verticalgrid/gwInplaceContainer.h"

#include <algorithm>

#include "core/gwBrushCache.h"
#include "core/gwRegion.h"
#include "data/gwDataNotices.h"
#include "data/gwDataUtils.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditStyles.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/windows/MessageBoxes.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinMessages.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwInplaceViewInfo.h"

bool gwClampToRange(Integer& AValue, Integer AMin, Integer AMax) {
  if (AValue < AMin) {
    AValue = AMin;
    return false;
  }
  if (AValue > AMax) {
    AValue = AMax;
    return false;
  }
  return true;
}

bool gwConfirmOkCancel(const String& AText, const String& ACaption) {
  return Application->MessageBox(AText, ACaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// --- The editing control ----------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditingControl) {
  using T = TgwEditingControl;
  Class.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(gwcbsDefault);
  Class.Message(WM_CANCELMODE, &T::WMCancelMode);
  Class.Message(WM_PAINT, &T::WMPaint);
  Class.Message(CM_FONTCHANGED, &T::CMFontChanged);
  Class.Message(WM_IME_STARTCOMPOSITION, &T::WMImeStartComposition);
}

TgwEditingControl::TgwEditingControl(TComponent* AOwner) : TgwControl(AOwner) {
  SetWantedKeys({kgArrows, kgChars});
  SetBorderStyle(gwcbsDefault);
  SetDragCursor(crDefault);
}

TgwEditingControl::~TgwEditingControl() {
  BeginDestruction();
}

void TgwEditingControl::BeforeDestruction() {
  // The drag picture's mouse hook must not reach a control that is going.
  if (gwDragImageMouseHookControl() == this) gwResetDragImageMouseHook();
  gwStopHoverWatch(this);
  // The containers outlive the control only without it: they let go of
  // its edit style and data controller now.
  for (TgwCustomInplaceEditContainer* Item : std::vector(FContainers))
    Item->ForgetEditingControl();
  FContainers.clear();
  DestroySubObjects();
  TgwControl::BeforeDestruction();
}

void TgwEditingControl::CreateSubObjects() {
  FStyles.reset(GetControlStylesClass().Create(this));
  FBrushCache = std::make_unique<TgwBrushCache>();
  FEditStyle.reset(GetEditStyleClass().Create(nullptr, true, nullptr, Integer(gwcsNormal)));
  FEditStyle->LookAndFeel()->AttachMaster(LookAndFeel());
  FController.reset(GetControllerClass().Create(this));
  FDataController.reset(GetDataControllerClass().Create(this));
  RecreateViewInfo();
}

void TgwEditingControl::DestroySubObjects() {
  FViewInfo.reset();
  FBrushCache.reset();
  FController.reset();
  FEditStyle.reset();
  FDataController.reset();
  FStyles.reset();
}

void TgwEditingControl::Loaded() {
  TgwControl::Loaded();
  FDataController->FlushDeferredNotices();
  LayoutChanged();
}

// --- The update protocol ----------------------------------------------------------------

namespace {

// Layout and paint passes under way on this thread, of any control.
Integer PassDepth = 0;

// Runs APass as a layout or paint pass; false when a handler stopped it.
template <class F> bool RunPass(F&& APass) {
  ++PassDepth;
  try {
    APass();
  } catch (const EgwPassAbandoned&) {
    --PassDepth;
    return false;
  } catch (...) {
    --PassDepth;
    throw;
  }
  --PassDepth;
  return true;
}

} // namespace

TgwPassGuard::TgwPassGuard(TgwEditingControl* AControl)
    : FControl(AControl), FStamp(AControl ? AControl->PassStamp() : 0) {}

bool TgwPassGuard::Holds() const {
  return FControl && FControl->PassStamp() == FStamp;
}

void TgwPassGuard::Check() const {
  if (PassDepth > 0 && !Holds()) throw EgwPassAbandoned();
}

void TgwEditingControl::LayoutChanged() {
  if (FViewInfo) FViewInfo->SetNeedsCalculation(true);
  if (IsLocked() || !FController) return;
  TWeakRef<TgwEditingControl> Self(this);
  PassObjectsGone();
  ++FLayoutChangeNesting;
  FController->EditingController()->RequestEditUpdate();
  FController->ClearHitState();
  BeginUpdate();
  bool Abandoned = false;
  TryFinally([&] { Abandoned = !RunPass([&] { CalculateViewInfo(); }); },
             [&] {
               if (!Self) return;
               FViewInfo->SetNeedsCalculation(Abandoned);
               FDataController->UnlockChanges();
               --FLockCount;
               // A stopped pass left its lists half made: the bars wait for
               // the next one.
               if (!Abandoned) {
                 ArrangeScrollBars();
                 RecalculateScrollBars();
               }
               --FLayoutChangeNesting;
             });
  if (!Self || FLayoutChangeNesting > 0) return;
  FController->RefreshHitTest();
  FController->EditingController()->RequestEditUpdate();
  // A scroll step whose pixels moved repaints only what came in.
  const bool Moved = FScrollLayout && !Abandoned && !FLayoutChangedPending && MoveScrolledPixels();
  if (!Moved) FLayoutChangedPending = true;
  AfterLayoutChanged();
  if (!Self) return;
  if (!Moved) Invalidate();
  // Once more over what is left; a second stop leaves the mark for the next.
  if (Abandoned && !FRetryingLayout) {
    TgwFlagGuard Retrying(this, FRetryingLayout);
    LayoutChanged();
  }
}

void TgwEditingControl::ScrollLayoutChanged() {
  TgwFlagGuard Scrolling(this, FScrollLayout);
  LayoutChanged();
}

void TgwEditingControl::StylesChanged() {
  if (FViewInfo) FViewInfo->RequestViewParamsUpdate();
  LayoutChanged();
}

void TgwEditingControl::BeginUpdate() {
  ++FLockCount;
  FDataController->LockChanges();
}

void TgwEditingControl::EndUpdate() {
  FDataController->UnlockChanges();
  if (--FLockCount == 0) AfterUpdate();
  LayoutChanged();
}

void TgwEditingControl::ReleaseUpdateLock() {
  FDataController->UnlockChanges();
  --FLockCount;
}

bool TgwEditingControl::IsLocked() const {
  return FLockCount > 0 || ComponentState().Contains(csLoading) || IsTearingDown() ||
         !HandleAllocated();
}

void TgwEditingControl::UpdateControl(TgwUpdateControlInfo* AInfo) {
  if (Is<TgwDataChangedInfo>(AInfo))
    HandleDataChanged();
  else if (Is<TgwLayoutChangedInfo>(AInfo))
    HandleDataLayoutChanged();
  else if (auto* Focused = dynamic_cast<TgwFocusedRecordChangedInfo*>(AInfo)) {
    FController->FocusedRecordChanged(Focused->PrevFocusedRecordIndex, Focused->FocusedRecordIndex);
    FController->Navigator()->FocusedCellChanged(Focused->PrevFocusedRecordIndex,
                                                 Focused->FocusedRecordIndex);
  } else if (auto* Selection = dynamic_cast<TgwSelectionChangedInfo*>(AInfo))
    SelectionChanged(Selection);
  else if (auto* Record = dynamic_cast<TgwUpdateRecordInfo*>(AInfo))
    FController->UpdateRecord(Record->RecordIndex);
}

void TgwEditingControl::HandleDataChanged() {
  WithUpdateLockHeld([&] {
    for (TgwCustomInplaceEditContainer* Item : std::vector(FContainers))
      Item->DataChanged();
  });
  if (!IsLocked()) FController->RefreshFocusedRecordCells();
}

void TgwEditingControl::HandleDataLayoutChanged() {
  FController->EditingController()->UpdateEditValue();
  FController->RefreshFocusedRecordCells();
}

void TgwEditingControl::CalculateViewInfo() {
  FViewInfo->Calculate();
}

void TgwEditingControl::RecreateViewInfo() {
  PassObjectsGone();
  if (FController) {
    FController->EditingController()->SetEditingItem(nullptr);
    FController->ClearHitState();
  }
  FViewInfo.reset();
  FViewInfo.reset(GetViewInfoClass().Create(this));
}

void TgwEditingControl::PostEditorValue() {
  FController->EditingController()->PostEditorValue();
}

// --- Containers ----------------------------------------------------------------------

void TgwEditingControl::RenumberContainers() {
  for (std::size_t I = 0; I < FContainers.size(); ++I)
    FContainers[I]->SetItemIndex(Integer(I));
}

void TgwEditingControl::AddContainer(TgwCustomInplaceEditContainer* AItem) {
  FContainers.push_back(AItem);
  RenumberContainers();
  try {
    FDataController->LinkItem(AItem);
  } catch (...) {
    // A container the data controller refuses must not stay in the list:
    // every later item would point at another data-controller item.
    FContainers.pop_back();
    if (std::find(FContainers.begin(), FContainers.end(), AItem) == FContainers.end())
      AItem->SetItemIndex(-1);
    RenumberContainers();
    LayoutChanged();
    throw;
  }
  LayoutChanged();
}

void TgwEditingControl::RemoveContainer(TgwCustomInplaceEditContainer* AItem) {
  const auto Found = std::find(FContainers.begin(), FContainers.end(), AItem);
  if (Found == FContainers.end()) return;
  FContainers.erase(Found);
  PassObjectsGone();
  if (FViewInfo) FViewInfo->ForgetContainer(AItem);
  if (FController) {
    // What waits for the container (the delayed editor) stops, and its
    // editor goes without taking the value.
    FController->EditingController()->ForgetItem(AItem);
    if (FController->FocusedItem() == AItem) FController->SetFocusedItem(nullptr);
  }
  TryFinally(
      [&] {
        FDataController->UnlinkItem(AItem);
        RenumberContainers();
      },
      [&] { LayoutChanged(); });
}

// --- Options and factories -----------------------------------------------------------

IgwEditingControlOptions* TgwEditingControl::GetOptions() {
  throw EAbstractError(&SAbstractError);
}

TgwControlOptionsBehavior* TgwEditingControl::OptionsBehaviorOf() {
  return GetOptions()->GetOptionsBehavior();
}

TgwControlOptionsData* TgwEditingControl::OptionsDataOf() {
  return GetOptions()->GetOptionsData();
}

TgwControlOptionsView* TgwEditingControl::OptionsViewOf() {
  return GetOptions()->GetOptionsView();
}

bool TgwEditingControl::ShowsDragImage() {
  return OptionsBehaviorOf()->DragImage();
}

TgwCustomControlControllerClass TgwEditingControl::GetControllerClass() const {
  return TgwCustomControlControllerClass::Of();
}

TClassOf<TgwCustomControlStyles> TgwEditingControl::GetControlStylesClass() const {
  return TClassOf<TgwCustomControlStyles>::Of();
}

TClassOf<TgwCustomDataController> TgwEditingControl::GetDataControllerClass() const {
  return ClassOf<TgwControlDataController>();
}

TgwDragImageHelperClass TgwEditingControl::GetDragImageHelperClass() const {
  return TgwDragImageHelperClass::Of();
}

TClassOf<TgwEditStyle> TgwEditingControl::GetEditStyleClass() const {
  return TClassOf<TgwEditStyle>::Of();
}

TgwEditingControllerClass TgwEditingControl::GetEditingControllerClass() const {
  return TgwEditingControllerClass::Of();
}

TgwCustomHitTestControllerClass TgwEditingControl::GetHitTestControllerClass() const {
  return TgwCustomHitTestControllerClass::Of();
}

TgwHotTrackControllerClass TgwEditingControl::GetHotTrackControllerClass() const {
  return TgwHotTrackControllerClass::Of();
}

TClassOf<TgwCustomControlViewInfo> TgwEditingControl::GetViewInfoClass() const {
  return TClassOf<TgwCustomControlViewInfo>::Of();
}

TClassOf<TgwCustomControlPainter> TgwEditingControl::GetPainterClass() const {
  return TClassOf<TgwCustomControlPainter>::Of();
}

TgwCustomCellNavigatorClass TgwEditingControl::GetNavigatorClass() const {
  return TgwCustomCellNavigatorClass::Of();
}

// --- Events --------------------------------------------------------------------------

void TgwEditingControl::DoEditContentChanged(TgwCustomInplaceEditContainer* AItem) {
  if (FOnEditContentChanged.Assigned()) FOnEditContentChanged(this, AItem);
}

void TgwEditingControl::DoEdited(TgwCustomInplaceEditContainer* AItem) {
  if (FOnEdited.Assigned()) FOnEdited(this, AItem);
}

bool TgwEditingControl::DoEditing(TgwCustomInplaceEditContainer* AItem) {
  bool Allow = true;
  if (FOnEditing.Assigned()) FOnEditing(this, AItem, Allow);
  return Allow;
}

void TgwEditingControl::DoEditValueChanged(TgwCustomInplaceEditContainer* AItem) {
  if (FOnEditValueChanged.Assigned()) FOnEditValueChanged(this, AItem);
}

void TgwEditingControl::DoInitEdit(TgwCustomInplaceEditContainer* AItem, TgwCustomEdit* AEdit) {
  if (FOnInitEdit.Assigned()) FOnInitEdit(this, AItem, AEdit);
}

bool TgwEditingControl::ExecuteAction(TBasicAction* Action) {
  return TgwControl::ExecuteAction(Action) || FDataController->PerformAction(Action);
}

bool TgwEditingControl::UpdateAction(TBasicAction* Action) {
  return TgwControl::UpdateAction(Action) || FDataController->CheckActionState(Action);
}

// --- The base control's hooks --------------------------------------------------------------

void TgwEditingControl::StartPressAction(TMouseButton Button, Integer X, Integer Y) {
  FDragStartPoint = {X, Y};
  TgwControl::StartPressAction(Button, X, Y);
}

TCursor TgwEditingControl::CursorAtPoint(Integer X, Integer Y) const {
  const TCursor Cursor = FController ? FController->GetCursor(X, Y) : crDefault;
  return Cursor == crDefault ? TgwControl::CursorAtPoint(X, Y) : Cursor;
}

bool TgwEditingControl::IsFocusedNow() const {
  return TgwControl::IsFocusedNow() || (FController && FController->IsEditFocused());
}

void TgwEditingControl::InitializeScrollBars() {
  TgwControl::InitializeScrollBars();
  LayoutChanged();
}

void TgwEditingControl::LookAndFeelModified(TgwLookAndFeel* ALookAndFeel,
                                            TgwLookAndFeelValues AValues) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwEditingController* Editing = FController ? FController->EditingController() : nullptr;
  const bool WasEditing = Editing && Editing->IsEditing();
  if (WasEditing) Editing->HideEdit(true);
  if (!Self) return;
  TgwControl::LookAndFeelModified(ALookAndFeel, AValues);
  if (!FController) return;
  BeginUpdate();
  TryFinally(
      [&] {
        for (TgwCustomInplaceEditContainer* Item : std::vector(FContainers))
          Item->RefreshProperties();
      },
      [&] {
        StylesChanged();
        EndUpdate();
      });
  if (WasEditing && FController->FocusedItem())
    FController->EditingController()->ShowEdit(FController->FocusedItem());
}

void TgwEditingControl::SupplyScrollBarParams() {
  if (FController) FController->SupplyScrollBarParams();
}

bool TgwEditingControl::AllowsScrollBarCompensation(TScrollBarKind Kind) const {
  return FController && FController->AllowsScrollBarCompensation(Kind);
}

Integer TgwEditingControl::WheelScrollTarget() const {
  const Integer Target = TgwControl::WheelScrollTarget();
  return Target != 0 || !FController ? Target : FController->WheelScrollTarget();
}

void TgwEditingControl::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  FController->EditingController()->RequestEditUpdate();
  FController->Scroll(Kind, Code, Position);
}

TgwDragAndDropObjectClass TgwEditingControl::DragObjectClassToUse() const {
  return FController ? FController->GetDragAndDropObjectClass() : nullptr;
}

bool TgwEditingControl::WantsDesignTimeMouse(Integer X, Integer Y, TShiftState Shift) const {
  return FController && FController->HitTestController()->DesignHitAt(X, Y, Shift);
}

bool TgwEditingControl::AcceptsFocus() const {
  return TgwControl::AcceptsFocus() && (!FController || FController->ControlAcceptsFocus());
}

void TgwEditingControl::HandleCancelMode() {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::HandleCancelMode();
  if (Self && FController) FController->HandleCancelMode();
}

void TgwEditingControl::FireFocusChanged() {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::FireFocusChanged();
  if (Self && FController && !IsTearingDown()) FController->UpdateFocusState();
}

void TgwEditingControl::FirePointerEnter(TControl* Control) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::FirePointerEnter(Control);
  if (!Self || Control != this || !FController) return;
  TRect Bounds;
  LayoutBounds(Bounds);
  gwStartHoverWatch(this, Bounds, this);
  FController->RefreshHitTest();
}

void TgwEditingControl::FirePointerLeave(TControl* Control) {
  if (Control == this) {
    gwStopHoverWatch(this);
    TWeakRef<TgwEditingControl> Self(this);
    if (FController) FController->HandleMouseLeave();
    if (!Self) return;
  }
  TgwControl::FirePointerLeave(Control);
}

void TgwEditingControl::MouseLeft() {
  if (FController) FController->HandleMouseLeave();
}

void TgwEditingControl::ReactToResize() {
  TWeakRef<TgwEditingControl> Self(this);
  LayoutChanged();
  if (Self) TgwControl::ReactToResize();
}

bool TgwEditingControl::CanBeginAutoDrag(Integer X, Integer Y) const {
  return FController && FController->CanBeginAutoDrag(X, Y);
}

bool TgwEditingControl::CanStartDragAndDrop(const TPoint& P) const {
  if (!FController || !FController->CanStartDragAndDrop(P)) return false;
  FController->CancelHint();
  return true;
}

void TgwEditingControl::EnterDragAndDrop() {
  TWeakRef<TgwEditingControl> Self(this);
  FController->EnterDragAndDrop();
  if (Self) TgwControl::EnterDragAndDrop();
}

void TgwEditingControl::TrackDragAndDrop(const TPoint& Point, bool& Accepted) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::TrackDragAndDrop(Point, Accepted);
  if (Self) FController->TrackDragAndDrop(Point, Accepted);
}

void TgwEditingControl::FinishDragAndDrop(bool Accepted) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::FinishDragAndDrop(Accepted);
  if (!Self) return;
  FController->FinishDragAndDrop(Accepted);
  if (Self) FDragStartPoint = {0, 0};
}

// --- Input, painting and drags --------------------------------------------------------

void TgwEditingControl::CreateParams(TCreateParams& Params) {
  TgwControl::CreateParams(Params);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TgwEditingControl::AlignControls(TControl* AControl, TRect& Rect) {
  // An in-place editor places itself.
  if (!Is<TgwCustomEdit>(AControl)) TgwControl::AlignControls(AControl, Rect);
}

void TgwEditingControl::Paint() {
  TWeakRef<TgwEditingControl> Self(this);
  FController->BeforePaint();
  if (!Self) return;
  bool Abandoned = false;
  TryFinally(
      [&] {
        TgwControl::Paint();
        if (Self && FViewInfo && !IsTearingDown())
          Abandoned = !RunPass([&] { FViewInfo->Painter()->Paint(); });
      },
      [&] {
        if (Self) FController->AfterPaint();
      });
  if (Abandoned && Self) Invalidate();
}

void TgwEditingControl::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwEditingControl> Self(this);
  FController->SetDragCancel(Key == VK_ESCAPE);
  TryFinally(
      [&] {
        TgwControl::KeyDown(Key, Shift);
        if (Self) FController->KeyDown(Key, Shift);
      },
      [&] {
        if (Self) FController->SetDragCancel(false);
      });
}

void TgwEditingControl::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::KeyPress(Key);
  if (Self) FController->KeyPress(Key);
}

void TgwEditingControl::KeyUp(Word& Key, TShiftState Shift) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::KeyUp(Key, Shift);
  if (Self) FController->KeyUp(Key, Shift);
}

void TgwEditingControl::HitTestAt(Integer X, Integer Y, TShiftState Shift, bool AMouseEvent) {
  if (AMouseEvent)
    FController->HitTestController()->HitTestMouseAt(X, Y, Shift);
  else
    FController->HitTestController()->HitTestAt({X, Y});
}

void TgwEditingControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwEditingControl> Self(this);
  FController->CancelHint();
  FController->SetButtonPressed(true);
  FController->BeforeMouseDown(Button, Shift, X, Y);
  if (!Self) return;
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (!Self) return;
  HitTestAt(X, Y, Shift, true);
  if (!FController->EditingController()->IsErrorOnLeaving())
    FController->MouseDown(Button, Shift, X, Y);
}

void TgwEditingControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::MouseMove(Shift, X, Y);
  if (!Self) return;
  HitTestAt(X, Y, Shift, true);
  if (!IsInControlDragRunning()) FController->MouseMove(Shift, X, Y);
}

void TgwEditingControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwEditingControl> Self(this);
  FController->SetButtonPressed(false);
  HitTestAt(X, Y, Shift, true);
  if (IsInControlDragRunning()) {
    TgwControl::MouseUp(Button, Shift, X, Y);
    if (Self) FController->MouseUp(Button, Shift, X, Y);
  } else {
    FController->MouseUp(Button, Shift, X, Y);
    if (Self) TgwControl::MouseUp(Button, Shift, X, Y);
  }
  if (Self) FController->RequestCheckEditAfterMouse();
}

void TgwEditingControl::DblClick() {
  TWeakRef<TgwEditingControl> Self(this);
  FController->DblClick();
  if (Self) TgwControl::DblClick();
}

void TgwEditingControl::DoExit() {
  TWeakRef<TgwEditingControl> Self(this);
  if (FController) FController->ControlExit();
  if (Self) TgwControl::DoExit();
}

void TgwEditingControl::FreeDragImageHelper() {
  FDragImageHelper.reset();
  if (gwDragImageMouseHookControl() == this) gwResetDragImageMouseHook();
}

void TgwEditingControl::DoStartDrag(TDragObject*& DragObject) {
  TWeakRef<TgwEditingControl> Self(this);
  HitTestAt(FDragStartPoint.X, FDragStartPoint.Y, {}, false);
  FController->BeforeStartDrag();
  if (!Self) return;
  TgwControl::DoStartDrag(DragObject);
  if (!Self) return;
  FController->StartDrag(DragObject);
  if (!Self) return;
  FreeDragImageHelper();
  if (!ShowsDragImage()) return;
  FDragImageHelper.reset(GetDragImageHelperClass().Create(this, FDragStartPoint));
  gwSetDragImageMouseHook(this);
}

void TgwEditingControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  TWeakRef<TgwEditingControl> Self(this);
  FController->EndDrag(Target, X, Y);
  if (!Self) return;
  TgwControl::DoEndDrag(Target, X, Y);
  if (!Self) return;
  FController->SetButtonPressed(false);
  FController->RequestCheckEditAfterMouse();
  FreeDragImageHelper();
  FDragStartPoint = {0, 0};
}

void TgwEditingControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State,
                                 bool& Accept) {
  TWeakRef<TgwEditingControl> Self(this);
  TgwControl::DragOver(Source, X, Y, State, Accept);
  if (Self) FController->DragOver(Source, X, Y, State, Accept);
}

void TgwEditingControl::DragDrop(TObject* Source, Integer X, Integer Y) {
  TWeakRef<TgwEditingControl> Self(this);
  FController->DragDrop(Source, X, Y);
  if (Self) TgwControl::DragDrop(Source, X, Y);
}

void TgwEditingControl::WMCancelMode(TMessage& Message) {
  TWeakRef<TgwEditingControl> Self(this);
  if (FController) FController->SetDragCancel(true);
  TryFinally([&] { DispatchInherited(StaticClass(), Message); },
             [&] {
               if (Self && FController) FController->SetDragCancel(false);
             });
}

void TgwEditingControl::WMPaint(TWMPaint& Message) {
  // Painting begins by validating the window: the region it repaints is
  // taken first, for the painter's buffer.
  TWeakRef<TgwEditingControl> Self(this);
  FPaintUpdateRegion.reset(TgwRegion::CreateEmpty());
  if (GetUpdateRgn(Handle(), FPaintUpdateRegion->Handle(), false) == NULLREGION)
    FPaintUpdateRegion.reset();
  TryFinally([&] { DispatchInherited(StaticClass(), Message); },
             [&] {
               if (Self) FPaintUpdateRegion.reset();
             });
}

void TgwEditingControl::WMImeStartComposition(TMessage& Message) {
  TWeakRef<TgwEditingControl> Self(this);
  if (FController) FController->ImeStartComposition();
  if (Self) DispatchInherited(StaticClass(), Message);
}

void TgwEditingControl::CMFontChanged(TMessage& Message) {
  TWeakRef<TgwEditingControl> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self && FController) StylesChanged();
}

// --- With options --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwExtEditingControl) {}

TgwExtEditingControl::~TgwExtEditingControl() {
  BeginDestruction();
}

TgwControlOptionsBehaviorClass TgwExtEditingControl::GetOptionsBehaviorClass() const {
  return TgwControlOptionsBehaviorClass::Of();
}

TgwControlOptionsDataClass TgwExtEditingControl::GetOptionsDataClass() const {
  return TgwControlOptionsDataClass::Of();
}

TgwControlOptionsViewClass TgwExtEditingControl::GetOptionsViewClass() const {
  return TgwControlOptionsViewClass::Of();
}

void TgwExtEditingControl::CreateSubObjects() {
  FOptionsBehavior.reset(GetOptionsBehaviorClass().Create(this));
  FOptionsData.reset(GetOptionsDataClass().Create(this));
  FOptionsView.reset(GetOptionsViewClass().Create(this));
  TgwEditingControl::CreateSubObjects();
}

void TgwExtEditingControl::DestroySubObjects() {
  TgwEditingControl::DestroySubObjects();
  FOptionsBehavior.reset();
  FOptionsData.reset();
  FOptionsView.reset();
}
