#include "grid/gwGridCustomTableController.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "data/gwDataController.h"
#include "data/gwDataSearch.h"
#include "data/gwDataTypes.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwInplaceEditList.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridMasterRows.h"
#include "grid/gwGridStrs.h"
#include "grid/gwGridTableCustomization.h"
#include "grid/gwGridTableDragging.h"
#include "grid/gwGridTableEditingController.h"
#include "grid/gwGridTableParts.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageBoxes.h"

namespace {

// Shift limited to Shift, Alt and Ctrl (the mouse buttons and the double
// click left out).
TShiftState KeyModifiers(TShiftState Shift) {
  TShiftState Result;
  for (TShiftStateItem Item : {ssShift, ssAlt, ssCtrl})
    if (Shift.Contains(Item)) Result.Include(Item);
  return Result;
}

bool IsExactlyCtrl(TShiftState Shift) {
  return KeyModifiers(Shift) == TShiftState{ssCtrl};
}

// The item's properties the editor of the focused record edits with.
TgwCustomEditProperties* EditingPropertiesOfItem(TgwCustomGridTableItem* Item) {
  TgwCustomGridRecord* Record = Item->GridView()->FocusedRecord();
  return Record ? Item->PropertiesForRecord(Record) : Item->EffectiveProperties();
}

TgwEditValueSource EditValueSourceOf(TgwCustomGridTableItem* Item) {
  TgwCustomEditProperties* Properties = EditingPropertiesOfItem(Item);
  return Properties ? Properties->IsRawTextEditing(true) : TgwEditValueSource::Value;
}

bool ItemCanEdit(TgwCustomGridTableItem* Item) {
  return Item->GridView()->OptionsData()->Editing() && Item->Options()->Editing();
}

bool ItemCanIncSearch(TgwCustomGridTableItem* Item) {
  TgwCustomEditProperties* Properties = Item->EffectiveProperties();
  return Properties && (Properties->ButtonCapabilityFlags() & 64) != 0 &&
         Item->GridView()->OptionsBehavior()->IncSearch() && Item->Options()->IncSearch();
}

// How much larger the view's area is with the bars the site is deciding on
// than it was at the last layout. The bars' pages follow it: taken from the
// layout alone, a layout made with both bars kept both, each shown only
// because of the other.
TSize AreaGrowthForPendingBars(TgwCustomGridViewInfo* Info) {
  TRect Inner;
  Info->Site()->InnerClientBounds(Inner);
  const TRect& Laid = Info->ClientBounds();
  return {Inner.Width() - Laid.Width(), Inner.Height() - Laid.Height()};
}

// The rows shown whole once the rows' area grows by Growth pixels (shrinks
// when negative), counted in rows as tall as the last one shown whole.
Integer RowsShownAfterGrowth(TgwGridRowsViewInfo* Rows, Integer Growth, Integer RowsLeft) {
  const Integer Shown = Rows->VisibleCount();
  if (Growth == 0 || Shown == 0 || !Rows->CalculatesDown()) return Shown;
  // Rows counted and not yet placed (the bars are decided before the rows
  // are laid out) stand where the count put them.
  TgwCustomGridRowViewInfo* Last = Rows->Rows(Shown - 1);
  const bool Placed = Last && Last->IsCalculated();
  const Integer Height = Placed ? Last->Bounds().Height() : Rows->CountedLastShownHeight();
  if (Height <= 0) return Shown;
  const Integer Bottom = Placed ? Last->Bounds().Bottom : Rows->CountedShownBottom();
  const Integer Space = Rows->ContentBounds().Bottom - Bottom + Growth;
  const Integer Changed =
      Space >= 0 ? Shown + Space / Height : Shown - (Height - 1 - Space) / Height;
  return std::clamp<Integer>(Changed, 1, std::max<Integer>(RowsLeft, 1));
}

} // namespace

// --- The editing controller -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridEditingController) {}

TgwGridEditingController::TgwGridEditingController(TgwCustomGridTableController* AController)
    : FController(AController), FEditList(std::make_unique<TgwInplaceEditList>()) {}

TgwGridEditingController::~TgwGridEditingController() {
  // The editors go with the list: none of their events may reach here.
  if (Editor()) UnhookEditorEvents();
  FEditShowTimer.reset();
  FEditData.reset();
  FEditList.reset();
}

void TgwGridEditingController::FreeEditors() {
  if (Editor()) UnhookEditorEvents();
  FEditor.Reset();
  FEditingItem.Reset();
  StopEditShowTimer();
  FEditData.reset();
  FEditDataItem = nullptr;
  FEditList->Clear();
}

TgwCustomGridTableView* TgwGridEditingController::GridView() const {
  return FController->TableView();
}

TgwCustomEdit* TgwGridEditingController::Editor() const {
  return FEditor.Get();
}

TgwCustomGridTableItem* TgwGridEditingController::EditingItem() const {
  return FEditingItem.Get();
}

TgwGridTableDataCellViewInfo* TgwGridEditingController::EditingCell() const {
  TgwCustomGridTableItem* Item = EditingItem();
  return Item ? Item->FocusedCellViewInfo() : nullptr;
}

// A cell that does not stand wholly inside the rows' area gets no editor.
bool TgwGridEditingController::IsCellClipped(TgwCustomGridTableItem* Item) const {
  TgwGridTableDataCellViewInfo* Cell = Item->FocusedCellViewInfo();
  if (!Cell) return true;
  TRect Area;
  Cell->RecordViewInfo()->TableViewInfo()->GetScrollableArea(Area);
  const TRect& Bounds = Cell->Bounds();
  return Bounds.Top < Area.Top || Bounds.Bottom > Area.Bottom || Bounds.Left >= Area.Right ||
         Bounds.Right <= Area.Left;
}

void TgwGridEditingController::SetEditingItem(TgwCustomGridTableItem* Item) {
  if (Item == EditingItem() || FSettingItem) return;
  TWeakRef<TgwGridEditingController> Self(this);
  TWeakRef<TgwCustomGridTableItem> ItemRef(Item);
  FSettingItem = true;
  TryFinally(
      [&] {
        if (Item) {
          if (!IsFocusedCellEditable(Item) || !GridView()->DoEditing(Item)) return;
          if (!Self || !ItemRef) return;
          Item->MakeFocused();
          if (!Self || !ItemRef) return;
        }
        HideEditor(false);
        if (!Self || (Item && !ItemRef)) return;
        FEditingItem.Reset(Item);
        if (!Item) return;
        try {
          ShowEditorFor(Item);
        } catch (...) {
          if (Self) FEditingItem.Reset();
          throw;
        }
        if (Self && !Editor() && !FPreparing) FEditingItem.Reset();
      },
      [&] {
        if (Self) FSettingItem = false;
      });
}

bool TgwGridEditingController::ShowEditor(TgwCustomGridTableItem* Item, bool Reactivate) {
  FController->ClearEditorUpdatePending();
  if (FPreparing || FHiding || !Item || !FController->FocusedRecord()) return false;
  TgwControl* Site = GridView()->Site();
  if (Item == EditingItem() && !FSettingItem) {
    TgwCustomEdit* E = Editor();
    const bool Ready = E && (Reactivate || !Site->IsFocusedNow() || !E->IsFocusedNow());
    if (Ready) {
      if (TgwGridTableDataCellViewInfo* Cell = EditingCell()) Cell->InvalidateCell(false);
      Site->SetTabStop(false);
    }
    return Ready;
  }
  TWeakRef<TgwGridEditingController> Self(this);
  TWeakRef<TgwCustomGridTableItem> ItemRef(Item);
  FPreparing = true;
  return TryFinally(
      [&]() -> bool {
        if (!Site->IsFocusedNow()) return false;
        SetEditingItem(Item);
        if (!Self || !ItemRef || EditingItem() != Item) return false;
        if (IsCellClipped(Item)) {
          FEditingItem.Reset();
          return false;
        }
        Site->SetTabStop(false);
        if (!TakeEditor(Item)) return false;
        if (TgwGridTableDataCellViewInfo* Cell = EditingCell()) Cell->InvalidateCell(true);
        InitEditor();
        return Self && Editor() != nullptr;
      },
      [&] {
        if (Self) FPreparing = false;
      });
}

bool TgwGridEditingController::TakeEditor(TgwCustomGridTableItem* Item) {
  TWeakRef<TgwGridEditingController> Self(this);
  try {
    TgwCustomEditProperties* Properties = EditingPropertiesOfItem(Item);
    if (!Properties) {
      FEditingItem.Reset();
      return false;
    }
    TgwCustomEdit* E = FEditList->AcquireEditor(Properties);
    FEditor.Reset(E);
    if (FEditDataItem != Item) {
      FEditData.reset();
      FEditDataItem = Item;
    }
    E->SetVisible(false);
    // A hidden editor keeps its parent: no window is made again per edit.
    if (E->Parent() != GridView()->Site()) E->SetParent(GridView()->Site());
    return true;
  } catch (...) {
    if (Self) {
      FEditor.Reset();
      FEditingItem.Reset();
    }
    throw;
  }
}

void TgwGridEditingController::InitEditor() {
  TgwCustomEdit* E = Editor();
  TgwCustomGridTableItem* Item = EditingItem();
  if (!E || !Item) return;
  TgwCustomEditProperties* Properties = E->Properties();
  FSavedPropertiesChange = Properties->OnChange();
  FSavedEditValueChanged = Properties->OnEditValueChanged();
  Properties->SetOnChange({});
  Properties->SetOnEditValueChanged({});
  FHookedProperties.Reset(Properties);
  E->SetInplaceItem(Item);
  if (TgwCustomGridRecord* Record = FController->FocusedRecord())
    E->SetInplaceRecordIndex(Record->RecordIndex());
  PlaceEditor();
  LoadEditValue();
  if (!Editor()) return;
  HookEditorEvents();
}

template <class TActivate>
void TgwGridEditingController::ShowAndActivate(TgwCustomGridTableItem* Item, bool Reactivate,
                                               TActivate&& Activate) {
  if (!Item) Item = FController->FocusedItem();
  TWeakRef<TgwGridEditingController> Self(this);
  if (!ShowEditor(Item, Reactivate) || !Self) return;
  if (TgwCustomEdit* E = Editor()) Activate(E);
}

void TgwGridEditingController::ShowEditorFor(TgwCustomGridTableItem* Item) {
  ShowAndActivate(Item, false, [&](TgwCustomEdit* E) { E->ActivateInplace(FEditData); });
}

void TgwGridEditingController::ShowEditorByKey(TgwCustomGridTableItem* Item, TKeyChar Key) {
  ShowAndActivate(Item, false, [&](TgwCustomEdit* E) { E->ActivateWithKey(Key, FEditData); });
}

void TgwGridEditingController::ShowEditorByMouse(TgwCustomGridTableItem* Item, TShiftState Shift,
                                                 Integer X, Integer Y) {
  ShowAndActivate(Item, true,
                  [&](TgwCustomEdit* E) { E->ActivateWithMouse(Shift, X, Y, FEditData); });
}

void TgwGridEditingController::UpdateEditorForFocus() {
  if (IsEditing() && !EditingCell())
    HideEditor(false);
  else
    ShowEditorFor(nullptr);
}

void TgwGridEditingController::PlaceEditor() {
  TgwGridTableDataCellViewInfo* Cell = EditingCell();
  if (!Editor() || !Cell || gwRectHasNoArea(Cell->Bounds())) return;
  if (FInitiating || !FPreparing)
    FUpdatePending = true;
  else
    UpdateEditorBounds();
  FPlaced = true;
}

void TgwGridEditingController::ApplyPendingEditorUpdate() {
  if (FUpdatePending) UpdateEditorBounds();
}

void TgwGridEditingController::UpdateEditorBounds() {
  FUpdatePending = false;
  TgwCustomEdit* E = Editor();
  TgwCustomGridTableItem* Item = EditingItem();
  TgwGridTableDataCellViewInfo* Cell = EditingCell();
  if (!E || !Cell || gwRectHasNoArea(Cell->Bounds()) || IsCellClipped(Item)) return;
  TRect Bounds;
  Cell->GetVisibleEditBounds(Bounds);
  const TgwViewParams& Params = Cell->Params();
  TgwContainerStyle* Style = E->Style();
  Style->SetColor(Params.Color);
  if (Params.Font) Style->SetFont(Params.Font);
  Style->SetTextColor(Params.TextColor);
  E->SetBoundsRect(Bounds);
  E->SetVisible(true);
  GridView()->DoInitEdit(Item, E);
}

void TgwGridEditingController::CheckEditorVisibility() {
  TgwCustomGridTableItem* Item = EditingItem();
  if (!Item || (FPlaced && !IsCellClipped(Item))) return;
  FUpdatePending = false;
  if (!FPreparing)
    if (TgwCustomEdit* E = Editor()) E->SetLeft(30000);
}

bool TgwGridEditingController::IsEditorInactive() const {
  TgwCustomEdit* E = Editor();
  return !(E && E->IsFocusedNow() && !FHiding);
}

bool TgwGridEditingController::IsFocusedCellEditable(TgwCustomGridTableItem* Item) const {
  TgwCustomGridTableView* View = Item->GridView();
  return Item->CanFocusInRecord(View->FocusedRecord()) && ItemCanEdit(Item) &&
         Item->FocusedCellViewInfo() &&
         (View->DataController()->GetAllowedEditOperations() & 16) != 0;
}

void TgwGridEditingController::FetchEditValue(TgwCustomGridTableItem* Item, Variant& Value) {
  if (FController->FocusedRecord())
    Item->DataController()->EditingValueOf(Item->Index(), EditValueSourceOf(Item), Value);
  else
    Value = Null();
}

void TgwGridEditingController::StoreEditValue(TgwCustomGridTableItem* Item, const Variant& Value) {
  Item->DataController()->PutEditingValue(Item->Index(), Value, EditValueSourceOf(Item));
}

bool TgwGridEditingController::DataAllowsEdit() const {
  TgwCustomGridTableItem* Item = EditingItem();
  return Item && Item->DataController()->CanEditItem(Item->Index());
}

bool TgwGridEditingController::CanUpdateEditValue() const {
  TgwCustomEdit* E = Editor();
  return !GridView()->IsPattern() && EditingItem() && E && !FHiding && !FInitiating &&
         !E->IsPosting();
}

void TgwGridEditingController::LoadEditValue() {
  if (!CanUpdateEditValue()) return;
  TgwCustomEdit* E = Editor();
  TgwCustomGridTableItem* Item = EditingItem();
  TWeakRef<TgwCustomEdit> EditorRef(E);
  Variant Value;
  E->DroppingChangeNotices([&] {
    FetchEditValue(Item, Value);
    GridView()->DoInitEditValue(Item, E, Value);
    if (EditorRef) E->SetEditValue(Value);
  });
  if (EditorRef) E->SelectWholeText();
}

void TgwGridEditingController::WriteEditValue() {
  TgwCustomEdit* E = Editor();
  TgwCustomGridTableItem* Item = EditingItem();
  if (!E || !Item || !E->IsModified()) return;
  TWeakRef<TgwCustomEdit> EditorRef(E);
  TWeakRef<TgwCustomGridTableItem> ItemRef(Item);
  E->ValidateEdit(true);
  if (!EditorRef || !ItemRef) return;
  const Variant Value = E->EditValue();
  E->MarkValueTaken();
  try {
    StoreEditValue(Item, Value);
  } catch (const EVariantError&) {
    RefuseUnstorableValue(EditorRef.Get());
  } catch (const EConvertError&) {
    RefuseUnstorableValue(EditorRef.Get());
  }
}

// A text the item's value type cannot hold (letters in a number column
// edited as plain text) is refused as a validation is: the editor keeps it.
void TgwGridEditingController::RefuseUnstorableValue(TgwCustomEdit* E) {
  if (!E) Abort();
  E->MarkModified();
  E->SelectWholeText();
  const String Caption = E->Properties()->ValidationErrorCaption();
  if (Caption.empty()) Abort();
  throw EgwEditValidationError(Caption);
}

void TgwGridEditingController::FlushEditorToData() {
  GridView()->DataController()->FlushEditorValues();
}

bool TgwGridEditingController::ClosesEditorOnRecordChange() const {
  TgwCustomGridTableView* View = GridView();
  if (!View->OptionsBehavior()->AlwaysShowEditor()) return true;
  TgwCustomGridTableItem* Item = EditingItem();
  if (!Item) return false;
  TgwCustomEditProperties* Properties = EditingPropertiesOfItem(Item);
  return Item->OnGetProperties().Assigned() ||
         View->OptionsView()->ShowEditButtons() == gsebForFocusedRecord ||
         (Properties && (Properties->ButtonCapabilityFlags() & 1) != 0) ||
         View->OnEditing().Assigned() || View->OnInitEdit().Assigned();
}

void TgwGridEditingController::HideEditor(bool Accept) {
  FController->ClearEditorUpdatePending();
  FUpdatePending = false;
  StopEditShowTimer();
  if (FHiding || !IsEditing()) return;
  TgwCustomGridTableView* View = GridView();
  TWeakRef<TgwGridEditingController> Self(this);
  TWeakRef<TgwCustomGridView> ViewRef(View);
  FHiding = true;
  TryFinally(
      [&] {
        TWeakRef<TgwCustomEdit> EditorRef(Editor());
        if (Accept && EditorRef) {
          if (!Editor()->RunValidation()) Abort();
          if (!Self || !EditorRef) return;
          FlushEditorToData();
          if (!Self) return;
          if (TgwCustomEdit* E = Editor())
            if (TgwCustomGridTableItem* Item = EditingItem())
              if (TgwCustomEditProperties* Own = EditingPropertiesOfItem(Item))
                if (Own != E->Properties()) Own->CopyExtraFrom(E->Properties());
        }
        FEditingItem.Reset();
        if (View->IsFocusedView()) View->Site()->SetTabStop(true);
        DropEditor();
      },
      [&] {
        if (Self) FHiding = false;
      });
  if (Self) FErrorOnExit = false;
}

void TgwGridEditingController::DropEditor() {
  TgwCustomEdit* E = Editor();
  if (!E) return;
  TgwCustomGridTableView* View = GridView();
  TWeakRef<TgwGridEditingController> Self(this);
  TWeakRef<TgwCustomEdit> EditorRef(E);
  ReleaseEditor();
  const bool HadFocus = E->IsFocusedNow();
  FEditor.Reset();
  if (HadFocus && View->IsFocusedView()) {
    E->SetVisible(false);
    if (!View->IsDestroying() && View->Site()->CanFocus()) View->Site()->SetFocus();
  } else {
    if (TgwCustomGridRecord* Record = FController->FocusedRecord()) Record->Invalidate(nullptr);
  }
  if (!Self || !EditorRef) return;
  E->SetVisible(false);
  E->SetInplaceItem(nullptr);
  E->MarkUnmodified();
}

void TgwGridEditingController::RemoveEditorOf(TgwCustomEditProperties* Properties) {
  if (!Properties) return;
  TWeakRef<TgwGridEditingController> Self(this);
  if (IsEditing() && Editor() && FEditList->FindEditor(Properties) == Editor()) HideEditor(false);
  if (Self) FEditList->DropEditor(Properties);
}

void TgwGridEditingController::ForgetItem(TgwCustomGridTableItem* Item) {
  if (FEditShowItem.Get() == Item) StopEditShowTimer();
  if (FEditDataItem == Item) {
    FEditData.reset();
    FEditDataItem = nullptr;
  }
  if (EditingItem() == Item) HideEditor(false);
}

// --- The editor's events ---

void TgwGridEditingController::HookEditorEvents() {
  TgwCustomEdit* E = Editor();
  using T = TgwGridEditingController;
  E->SetHostKeyHook(TgwEditHostKeyEvent(this, &T::EditorAfterKeyDown));
  E->SetOnEditing(TgwEditEditingEvent(this, &T::EditorEditing));
  E->SetHostPostHook(TNotifyEvent(this, &T::EditorPostEditValue));
  E->SetOnExit(TNotifyEvent(this, &T::EditorExit));
  E->SetOnFocusChanged(TNotifyEvent(this, &T::EditorFocusChanged));
  E->SetOnKeyDown(TKeyEvent(this, &T::EditorKeyDown));
  E->SetOnKeyPress(TKeyPressEvent(this, &T::EditorKeyPress));
  E->SetOnKeyUp(TKeyEvent(this, &T::EditorKeyUp));
  E->Properties()->SetOnChange(TNotifyEvent(this, &T::EditorChange));
  E->Properties()->SetOnEditValueChanged(TNotifyEvent(this, &T::EditorEditValueChanged));
}

void TgwGridEditingController::UnhookEditorEvents() {
  TgwCustomEdit* E = Editor();
  E->SetHostKeyHook({});
  E->SetOnEditing({});
  E->SetHostPostHook({});
  E->SetOnExit({});
  E->SetOnFocusChanged({});
  E->SetOnKeyDown({});
  E->SetOnKeyPress({});
  E->SetOnKeyUp({});
  if (TgwCustomEditProperties* Properties = FHookedProperties.Get()) {
    Properties->SetOnChange(FSavedPropertiesChange);
    Properties->SetOnEditValueChanged(FSavedEditValueChanged);
  }
  FHookedProperties.Reset();
  FSavedPropertiesChange = {};
  FSavedEditValueChanged = {};
}

void TgwGridEditingController::EditorAfterKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (FController->IsControllerKey(Key, Shift)) FController->KeyDown(Key, Shift);
}

void TgwGridEditingController::EditorChange(TObject* Sender) {
  TWeakRef<TgwGridEditingController> Self(this);
  EditorChanged();
  if (Self && FSavedPropertiesChange) FSavedPropertiesChange(Sender);
  if (Self && EditingItem()) GridView()->DoEditChanged(EditingItem());
}

void TgwGridEditingController::EditorEditing(TObject*, bool& CanEdit) {
  TWeakRef<TgwGridEditingController> Self(this);
  FInitiating = true;
  TryFinally([&] { CanEdit = DataAllowsEdit(); },
             [&] {
               if (Self) FInitiating = false;
             });
}

void TgwGridEditingController::EditorExit(TObject*) {
  if (!HidesEditorOnExit()) return;
  TWeakRef<TgwGridEditingController> Self(this);
  TWeakRef<TgwCustomEdit> EditorRef(Editor());
  try {
    HideEditor(!FController->CancelsEditOnExit());
  } catch (...) {
    if (Self && EditorRef && IsEditing()) {
      if (Editor()->CanFocus()) Editor()->SetFocus();
      FErrorOnExit = true;
    }
    throw;
  }
}

void TgwGridEditingController::EditorFocusChanged(TObject*) {
  GridView()->Site()->FireFocusChanged();
}

void TgwGridEditingController::EditorKeyDown(TObject*, Word& Key, TShiftState Shift) {
  TWeakRef<TgwGridEditingController> Self(this);
  if (Key != VK_SHIFT && Key != VK_CONTROL && Key != VK_MENU) FController->MakeFocusedItemVisible();
  if (Self) HandleEditKeyDown(Key, Shift);
}

void TgwGridEditingController::HandleEditKeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwGridEditingController> Self(this);
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  GridView()->DoEditKeyDown(EditingItem(), Editor(), Key, Shift);
  if (!Self || !ViewRef) return;
  switch (Key) {
  case VK_RETURN:
    HideEditor(true);
    if (!Self) return;
    if (GridView()->OptionsBehavior()->GoToNextCellOnEnter()) {
      Word Enter = VK_RETURN;
      FController->KeyDownFromEditor(Enter, Shift);
      if (Self && ViewRef) ShowEditorFor(nullptr);
    } else {
      FController->UpdateEditorForFocus();
    }
    if (Self) Key = 0;
    return;
  case VK_ESCAPE: {
    const bool Modified = Editor() && Editor()->IsModified();
    HideEditor(false);
    if (!Self) return;
    FController->UpdateEditorForFocus();
    if (Self && Modified) Key = 0;
    return;
  }
  case VK_DELETE:
    if (IsExactlyCtrl(Shift)) FController->KeyDown(Key, Shift);
    return;
  default:
    return;
  }
}

void TgwGridEditingController::EditorKeyPress(TObject*, TKeyChar& Key) {
  if (TgwCustomGridTableItem* Item = EditingItem()) GridView()->DoEditKeyPress(Item, Editor(), Key);
}

void TgwGridEditingController::EditorKeyUp(TObject*, Word& Key, TShiftState Shift) {
  if (TgwCustomGridTableItem* Item = EditingItem())
    GridView()->DoEditKeyUp(Item, Editor(), Key, Shift);
}

void TgwGridEditingController::EditorPostEditValue(TObject*) {
  WriteEditValue();
}

void TgwGridEditingController::EditorEditValueChanged(TObject* Sender) {
  TWeakRef<TgwGridEditingController> Self(this);
  if (FSavedEditValueChanged) FSavedEditValueChanged(Sender);
  if (Self && EditingItem()) GridView()->DoEditValueChanged(EditingItem(), Editor());
}

// --- The edit-show timer: a second click on the focused cell ---

void TgwGridEditingController::StartEditShowTimer(TgwCustomGridTableItem* Item) {
  StopEditShowTimer();
  FEditShowItem.Reset(Item);
  FEditShowTimer = std::make_unique<TgwTimer>(nullptr);
  FEditShowTimer->SetInterval(GetDoubleClickTime());
  FEditShowTimer->SetOnTimer(TNotifyEvent(this, &TgwGridEditingController::EditShowTimerFired));
  FEditShowTimer->SetEnabled(true);
}

void TgwGridEditingController::StopEditShowTimer() {
  FEditShowTimer.reset();
  FEditShowItem.Reset();
}

bool TgwGridEditingController::IsEditShowTimerPending() const {
  return FEditShowTimer && FEditShowTimer->Enabled();
}

void TgwGridEditingController::EditShowTimerFired(TObject*) {
  // The timer is in its own tick: it is stopped here and freed later.
  FEditShowTimer->SetEnabled(false);
  TgwCustomGridTableItem* Item = FEditShowItem.Get();
  FEditShowItem.Reset();
  if (Item && Item == FController->FocusedItem()) SetEditingItem(Item);
}

// --- The controller of table-like views ------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableController) {}
GW_DEFINE_CLASS(TgwGridDragOpenInfoExpand) {}

TgwCustomGridTableController::TgwCustomGridTableController(TgwCustomGridView* AGridView)
    : TgwCustomGridController(AGridView) {}

TgwCustomGridTableController::~TgwCustomGridTableController() = default;

std::unique_ptr<TgwCustomGridDragOpenInfo>
TgwCustomGridTableController::CreateDragOpenInfo(TgwCustomGridHitTest* HitTest) {
  if (!TableView()->OptionsBehavior()->DragOpening()) return nullptr;
  auto* Button = dynamic_cast<TgwGridExpandButtonHitTest*>(HitTest);
  TgwCustomGridRecord* Record = Button ? Button->Record() : nullptr;
  if (!Record) return nullptr;
  return std::make_unique<TgwGridDragOpenInfoExpand>(Record);
}

TgwGridDragOpenInfoExpand::TgwGridDragOpenInfoExpand(TgwCustomGridRecord* ARecord)
    : FView(ARecord->GridView()), FRowIndex(ARecord->Index()),
      FRecordIndex(ARecord->RecordIndex()) {}

bool TgwGridDragOpenInfoExpand::Equals(const TgwCustomGridDragOpenInfo* Other) const {
  if (!TgwCustomGridDragOpenInfo::Equals(Other)) return false;
  auto* Expand = static_cast<const TgwGridDragOpenInfoExpand*>(Other);
  return Expand->FView.Get() == FView.Get() && Expand->FRowIndex == FRowIndex &&
         Expand->FRecordIndex == FRecordIndex;
}

void TgwGridDragOpenInfoExpand::Run() {
  if (!FView) return;
  TgwCustomGridTableViewData* Data = FView->ViewData();
  if (!Data->IsRecordIndexValid(FRowIndex)) return;
  TgwCustomGridRecord* Record = Data->RecordOfRow(FRowIndex);
  if (Record && Record->RecordIndex() == FRecordIndex) Record->ExpandRecord(false);
}

// Made on first use: the class is the descendant's choice, which its
// constructor cannot ask.
TgwGridEditingController* TgwCustomGridTableController::EditingController() const {
  if (!FEditingController)
    FEditingController.reset(
        EditingControllerClass().Create(const_cast<TgwCustomGridTableController*>(this)));
  return FEditingController.get();
}

TgwGridEditingControllerClass TgwCustomGridTableController::EditingControllerClass() const {
  return ClassOf<TgwGridEditingController>();
}

TgwGridFilterPopup* TgwCustomGridTableController::FilterPopup() {
  if (!FFilterPopup) FFilterPopup.Reset(FilterPopupClass().Create(GridView()));
  return FFilterPopup.Get();
}

TgwGridFilterMRUItemsPopup* TgwCustomGridTableController::FilterMRUItemsPopup() {
  if (!FFilterMRUItemsPopup)
    FFilterMRUItemsPopup.Reset(FilterMRUItemsPopupClass().Create(GridView()));
  return FFilterMRUItemsPopup.Get();
}

TClassOf<TgwGridFilterPopup> TgwCustomGridTableController::FilterPopupClass() const {
  return ClassOf<TgwGridFilterPopup>();
}

TClassOf<TgwGridFilterMRUItemsPopup>
TgwCustomGridTableController::FilterMRUItemsPopupClass() const {
  return ClassOf<TgwGridFilterMRUItemsPopup>();
}

TgwCustomGridTableView* TgwCustomGridTableController::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

TgwCustomDataController* TgwCustomGridTableController::DataController() const {
  return GridView()->DataController();
}

bool TgwCustomGridTableController::IsEditorOpen() const {
  return EditingController()->Editor() != nullptr;
}

// --- Focus ---

TgwCustomGridTableItem* TgwCustomGridTableController::FocusedItem() const {
  return TableView()->FocusedItem();
}

void TgwCustomGridTableController::SetFocusedItem(TgwCustomGridTableItem* Item) {
  TgwCustomGridTableView* View = TableView();
  if (Item && !Item->CanFocusInRecord(FocusedRecord())) return;
  TgwCustomGridTableItem* Prev = FocusedItem();
  if (Item == Prev) {
    MakeItemVisible(Item);
    return;
  }
  TWeakRef<TgwCustomGridTableController> Self(this);
  if (Prev && !EditingController()->IsSettingItem()) EditingController()->HideEditor(true);
  if (!Self) return;
  View->ChangeFocusedItem(Item);
  if (!Self) return;
  FocusedItemChanged(Prev);
  if (Self) UpdateEditorForFocus();
}

void TgwCustomGridTableController::FocusedItemChanged(TgwCustomGridTableItem* PrevItem) {
  TgwCustomGridTableView* View = TableView();
  if (View->IsDestroying() || View->IsBeingLoaded()) return;
  View->TakeEditingOnMouseUp();
  CancelIncSearch();
  MakeItemVisible(FocusedItem());
  if (TgwCustomGridRecord* Record = FocusedRecord()) {
    if (PrevItem) Record->Invalidate(PrevItem);
    if (FocusedItem()) Record->Invalidate(FocusedItem());
  }
  if (!PrevItem || !FocusedItem()) View->RefreshNavigators();
}

TgwCustomGridRecord* TgwCustomGridTableController::FocusedRecord() const {
  return TableView()->FocusedRecord();
}

void TgwCustomGridTableController::SetFocusedRecord(TgwCustomGridRecord* Record) {
  FocusRecordByIndex(Record ? Record->Index() : -1);
}

bool TgwCustomGridTableController::FocusRecordByIndex(Integer Row) {
  TgwCustomGridTableViewData* Data = TableView()->ViewData();
  if (Data->IsRecordIndexValid(Row) && !Data->RecordOfRow(Row)->CanFocus()) return false;
  const Integer Before = DataController()->GetFocusedRowIndex();
  TWeakRef<TgwCustomGridTableController> Self(this);
  if (!DataController()->FocusRow(Row) || !Self) return false;
  if (!FFocusMovesView) return true;
  if (Before == Row) MakeFocusedRecordVisible();
  if (Self && FocusedRecord()) GridView()->SetFocused(true);
  return true;
}

Integer TgwCustomGridTableController::NextFocusableRecordIndex(Integer From, bool Forward,
                                                               bool Cycle, bool& Cycled) {
  TgwCustomGridTableViewData* Data = TableView()->ViewData();
  const Integer Count = Data->RecordCount();
  Cycled = false;
  if (Count == 0) return -1;
  Integer Index;
  if (From != -1)
    Index = Forward ? From + 1 : From - 1;
  else if (Forward)
    Index = 0;
  else
    Index = Cycle ? Count - 1 : -1;
  const Integer Start = Index;
  for (;;) {
    if (Index >= Count || Index < 0) {
      if (!Cycle || Cycled) return -1;
      Index = Forward ? 0 : Count - 1;
      Cycled = true;
    }
    if (Cycled && (Index == From || From == -1) && Index != Start) return -1;
    if (Data->RecordOfRow(Index)->CanFocus()) return Index;
    Index += Forward ? 1 : -1;
    if (Index == Start) return -1;
  }
}

Integer TgwCustomGridTableController::NextFocusableItemIndex(Integer From, bool Forward, bool Cycle,
                                                             bool& Cycled,
                                                             TgwCustomGridRecord* Record) const {
  TgwCustomGridTableView* View = TableView();
  const Integer Count = View->VisibleItemCount();
  Cycled = false;
  if (Count == 0) return -1;
  Integer Index;
  if (From != -1)
    Index = Forward ? From + 1 : From - 1;
  else if (Forward)
    Index = 0;
  else
    Index = Count - 1;
  for (Integer Steps = 0; Steps < Count; ++Steps) {
    if (Index >= Count || Index < 0) {
      if (!Cycle) return -1;
      Index = Forward ? 0 : Count - 1;
      Cycled = true;
    }
    if (Cycled && Index == From) return -1;
    if (View->VisibleItems(Index)->CanFocusInRecord(Record)) return Index;
    Index += Forward ? 1 : -1;
  }
  return -1;
}

bool TgwCustomGridTableController::GoToRecord(Integer FromRow, bool Forward, bool Cycle) {
  // In grid mode the records held are a window: the first and the last
  // record are the dataset's.
  if (FromRow == -1 && DataController()->IsGridMode()) {
    TWeakRef<TgwCustomGridView> ViewRef(GridView());
    if (Forward)
      DataController()->FocusFirstRow();
    else if (Cycle)
      DataController()->FocusLastRow();
    if (!ViewRef) return false;
  }
  bool Cycled = false;
  const Integer Row = NextFocusableRecordIndex(FromRow, Forward, Cycle, Cycled);
  if (Row == -1) {
    if (Forward && CanAppend(true) && DataController()->GetEditingState() != gwesInserting) {
      InsertRecord(true);
      return true;
    }
    return false;
  }
  return FocusRecordByIndex(Row);
}

bool TgwCustomGridTableController::GoToFirst(bool SyncSelection) {
  const bool Done = GoToRecord(-1, true);
  if (Done && SyncSelection) SyncSelectionToFocus();
  return Done;
}

bool TgwCustomGridTableController::GoToLast(bool SyncSelection) {
  const bool Done = GoToRecord(-1, false, true);
  if (Done && SyncSelection) SyncSelectionToFocus();
  return Done;
}

bool TgwCustomGridTableController::GoToNext(bool SyncSelection) {
  bool Cycled = false;
  const Integer Row =
      NextFocusableRecordIndex(DataController()->GetFocusedRowIndex(), true, false, Cycled);
  const bool Done = Row != -1 && FocusRecordByIndex(Row);
  if (Done && SyncSelection) SyncSelectionToFocus();
  return Done;
}

bool TgwCustomGridTableController::GoToPrev(bool SyncSelection) {
  const Integer From = DataController()->GetFocusedRowIndex();
  bool Cycled = false;
  const Integer Row = From == -1 ? -1 : NextFocusableRecordIndex(From, false, false, Cycled);
  const bool Done = Row != -1 && FocusRecordByIndex(Row);
  if (Done && SyncSelection) SyncSelectionToFocus();
  return Done;
}

bool TgwCustomGridTableController::IsStart() {
  bool Cycled = false;
  return NextFocusableRecordIndex(DataController()->GetFocusedRowIndex(), false, false, Cycled) ==
         -1;
}

bool TgwCustomGridTableController::IsEnd() {
  bool Cycled = false;
  return NextFocusableRecordIndex(DataController()->GetFocusedRowIndex(), true, false, Cycled) ==
         -1;
}

void TgwCustomGridTableController::FocusFirstCell() {
  FocusNextItem(-1, true, false, false);
}

bool TgwCustomGridTableController::FocusNextCell(bool Forward, bool NoRecordMove,
                                                 bool CycleRecords) {
  TgwCustomGridRecord* Record = FocusedRecord();
  const bool OnCycle = TableView()->OptionsBehavior()->FocusCellOnCycle();
  if (Record && Record->HasDataCells() && Record->CanFocusCells()) {
    const Integer From = FocusedItem() ? FocusedItem()->VisibleIndex() : -1;
    return FocusNextItem(From, Forward, CycleRecords && OnCycle, false);
  }
  if (NoRecordMove || !OnCycle) return false;
  TWeakRef<TgwCustomGridTableController> Self(this);
  if (!GoToRecord(DataController()->GetFocusedRowIndex(), Forward) || !Self) return false;
  TgwCustomGridRecord* Now = FocusedRecord();
  if (Now && Now->HasDataCells() && Now->CanFocusCells()) FocusNextItem(-1, Forward, false, true);
  return true;
}

bool TgwCustomGridTableController::FocusNextItem(Integer From, bool Forward, bool AcrossRecords,
                                                 bool Wrap) {
  TWeakRef<TgwCustomGridTableController> Self(this);
  bool Cycled = false;
  Integer Index =
      NextFocusableItemIndex(From, Forward, AcrossRecords || Wrap, Cycled, FocusedRecord());
  if (!AcceptsNextItem(From, Index)) return false;
  if (Cycled && AcrossRecords) {
    TgwCustomGridRecord* Record = FocusedRecord();
    if (Record && Record->IsNewItemRecord()) {
      DataController()->Post();
      if (!Self) return false;
    } else {
      if (!GoToRecord(DataController()->GetFocusedRowIndex(), Forward) || !Self) return false;
      TgwCustomGridRecord* Now = FocusedRecord();
      if (!Now || !Now->HasDataCells() || !Now->CanFocusCells()) return false;
      Index = NextFocusableItemIndex(-1, Forward, false, Cycled, Now);
      if (Index == -1) return false;
    }
  }
  SetFocusedItem(TableView()->VisibleItems(Index));
  return true;
}

void TgwCustomGridTableController::MakeFocusedRecordVisible() {
  MakeRecordVisible(FocusedRecord());
}

void TgwCustomGridTableController::MakeFocusedItemVisible() {
  MakeItemVisible(FocusedItem());
}

void TgwCustomGridTableController::MakeRecordVisible(TgwCustomGridRecord* Record) {
  if (!Record || !GridView()->Control()) return;
  const Integer R = Record->Index();
  if (R == -1 || !TableView()->ViewData()->IsRecordIndexValid(R)) return;
  if (R < TopRecordIndex()) {
    SetTopRecordIndex(R);
    return;
  }
  // A layout still to come counts no rows: the top set above stands.
  const Integer Visible = VisibleRecordCountFrom(TopRecordIndex(), true);
  if (Visible == 0) return;
  if (TopRecordIndex() + Visible <= R) SetTopRecordIndex(R - VisibleRecordCountFrom(R, false) + 1);
}

// --- Reactions ---

void TgwCustomGridTableController::FocusedRecordChanged(Integer PrevRow, Integer Row,
                                                        bool /*NewItemRowChanged*/) {
  TableView()->TakeEditingOnMouseUp();
  if (PrevRow != Row && IsEditorOpen()) {
    if (EditingController()->ClosesEditorOnRecordChange()) {
      EditingController()->HideEditor(true);
    } else {
      // The editor stays: it shows the new record's value in its cell.
      EditingController()->LoadEditValue();
      EditingController()->PlaceEditor();
    }
  }
  // The editor's post above may have changed the rows the notice named.
  if (!DataController()->HasSelectionAnchor() && Row >= 0 &&
      Row < DataController()->VisibleRowTotal())
    DataController()->SetSelectionAnchor(Row);
}

void TgwCustomGridTableController::UpdateEditorForFocus() {
  FEditorUpdatePending = false;
  if (!FEditorFollowsFocus || !TableView()->OptionsBehavior()->AlwaysShowEditor()) return;
  TgwCustomGrid* Grid = GridView()->Control();
  if (Grid && Grid->ChangesSuspended())
    FEditorUpdatePending = true;
  else
    EditingController()->UpdateEditorForFocus();
}

void TgwCustomGridTableController::ForgetItem(TgwCustomGridTableItem* Item) {
  EditingController()->ForgetItem(Item);
}

// --- Top record ---

Integer TgwCustomGridTableController::TopRecordIndex() const {
  return TableView()->TopRecordIndex();
}

void TgwCustomGridTableController::SetTopRecordIndex(Integer Index) {
  CheckTopRecordIndex(Index);
  if (Index == TopRecordIndex()) return;
  TableView()->SetTopRecordIndex(Index);
  // Shifted records keep no layout run: the editor and the bars follow here.
  RepositionEditor();
  UpdateScrollBars(false);
}

void TgwCustomGridTableController::CheckTopRecordIndex(Integer& Index) {
  if (FCheckingTopRecordIndex) return;
  FCheckingTopRecordIndex = true;
  TryFinally(
      [&] {
        // In grid mode the records are a window on the dataset: a top
        // beyond either end moves the window that far instead.
        TgwCustomDataController* Data = DataController();
        const bool GridMode = Data->IsGridMode();
        const Integer Count = TableView()->ViewData()->RecordCount();
        if (Index > Count - 1) {
          if (GridMode && Count > 0 && !Data->IsLastRowFocused())
            Data->ScrollGridModeBuffer(Index - Count + 1);
          Index = Count - 1;
        }
        if (Index < 0) {
          if (GridMode && !Data->IsFirstRowFocused() && !IsCheckingCoordinates())
            Data->ScrollGridModeBuffer(Index);
          Index = 0;
        }
        if (Index == 0) return;
        // Rows of their own heights: a top from which the rest does not fit
        // stays.
        if (!GridMode && Index == TopRecordIndex() &&
            VisibleRecordCountFrom(Index, true) < Count - Index)
          return;
        Integer Last = LastTopRecordIndex();
        if (Last >= Index) return;
        if (GridMode) {
          Data->ScrollGridModeBuffer(Index - Last);
          Last = LastTopRecordIndex();
        }
        Index = std::max<Integer>(Last, 0);
      },
      [&] { FCheckingTopRecordIndex = false; });
}

Integer TgwCustomGridTableController::LastTopRecordIndex() {
  const Integer Count = TableView()->ViewData()->RecordCount();
  return Count - VisibleRecordCountFrom(Count - 1, false);
}

// Rows of one height: the view info's page, limited to the rows left that
// way. Rows of their own heights are counted by a view info made for it,
// from the record that way over the same area.
Integer TgwCustomGridTableController::VisibleRecordCountFrom(Integer RecordIndex, bool Downward) {
  auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo());
  if (!Info || !Info->RecordsViewInfo() || gwRectHasNoArea(Info->Bounds())) return 0;
  const Integer Count = TableView()->ViewData()->RecordCount();
  const Integer Left = Downward ? Count - RecordIndex : RecordIndex + 1;
  if (Left <= 0) return 0;
  if (TableView()->AreRecordHeightsEqual())
    return std::max<Integer>(std::min(Info->RecordsViewInfo()->VisibleCount(), Left), 0);
  std::unique_ptr<TgwCustomGridViewInfo> Made = TableView()->MakeInternalViewInfo();
  auto* Counting = static_cast<TgwCustomGridTableViewInfo*>(Made.get());
  Counting->SetCalculateDown(Downward);
  Counting->SetFirstRecordIndex(RecordIndex);
  Counting->CalculateAt(Info->ClientBounds());
  return std::min(Counting->RecordsViewInfo()->VisibleCount(), Left);
}

void TgwCustomGridTableController::PageDown(bool SyncSelection) {
  MakeFocusedRecordVisible();
  const Integer Visible = VisibleRecordCountFrom(TopRecordIndex(), true);
  if (DataController()->GetFocusedRowIndex() == TopRecordIndex() + Visible - 1)
    ScrollPageFromFocusedEdge(true);
  const Integer Last = TopRecordIndex() + VisibleRecordCountFrom(TopRecordIndex(), true) - 1;
  if (FocusRecordByIndex(Last) && SyncSelection) SyncSelectionToFocus();
}

void TgwCustomGridTableController::PageUp(bool SyncSelection) {
  MakeFocusedRecordVisible();
  if (DataController()->GetFocusedRowIndex() == TopRecordIndex()) ScrollPageFromFocusedEdge(false);
  if (FocusRecordByIndex(TopRecordIndex()) && SyncSelection) SyncSelectionToFocus();
}

void TgwCustomGridTableController::ScrollPageFromFocusedEdge(bool Forward) {
  TWeakRef<TgwCustomGridTableController> Self(this);
  FFocusLeavesKeptRow = true;
  TryFinally(
      [&] {
        if (Forward)
          ScrollPageDown();
        else
          ScrollPageUp();
      },
      [&] {
        if (Self) FFocusLeavesKeptRow = false;
      });
}

void TgwCustomGridTableController::ScrollPageDown() {
  const Integer Visible = VisibleRecordCountFrom(TopRecordIndex(), true);
  SetTopRecordIndex(TopRecordIndex() + std::max<Integer>(1, Visible - 1));
}

void TgwCustomGridTableController::ScrollPageUp() {
  const Integer Visible = VisibleRecordCountFrom(TopRecordIndex(), false);
  SetTopRecordIndex(TopRecordIndex() - std::max<Integer>(1, Visible - 1));
}

void TgwCustomGridTableController::ScrollRecords(bool Forward, Integer Count) {
  if (IgwGridDataControllerServices* Services = DataServices();
      Services && Services->GridModeStep(Forward))
    return;
  SetTopRecordIndex(TopRecordIndex() + (Forward ? Count : -Count));
}

void TgwCustomGridTableController::ScrollPage(bool Forward) {
  if (IgwGridDataControllerServices* Services = DataServices();
      Services && Services->GridModePage(Forward))
    return;
  if (Forward)
    ScrollPageDown();
  else
    ScrollPageUp();
}

// --- The vertical scroll bar ---

IgwGridDataControllerServices* TgwCustomGridTableController::DataServices() const {
  IgwGridDataControllerServices* Services = nullptr;
  return Supports(DataController(), Services) ? Services : nullptr;
}

Integer TgwCustomGridTableController::RecordsBeforeBuffer() const {
  return DataController()->IsGridMode() && !DataController()->IsFirstRowFocused() ? 1 : 0;
}

Integer TgwCustomGridTableController::RecordsAfterBuffer() const {
  return DataController()->IsGridMode() && !DataController()->IsLastRowFocused() ? 1 : 0;
}

Integer TgwCustomGridTableController::ScrollBarPosition() {
  if (IgwGridDataControllerServices* Services = DataServices())
    if (const Integer Position = Services->GridModeScrollBarPosition(); Position != -1)
      return Position;
  return RecordsBeforeBuffer() + TopRecordIndex();
}

Integer TgwCustomGridTableController::ScrollBarRecordCount() {
  if (IgwGridDataControllerServices* Services = DataServices())
    if (const Integer Last = Services->GridModeLastVisibleRecord(); Last != -1) return Last;
  return RecordsBeforeBuffer() + TableView()->ViewData()->RecordCount() + RecordsAfterBuffer();
}

void TgwCustomGridTableController::ScrollToPosition(Integer Position) {
  if (IgwGridDataControllerServices* Services = DataServices();
      Services && Services->GridModeScrollTo(Position))
    return;
  SetTopRecordIndex(DataController()->IsGridMode() ? Position - RecordsBeforeBuffer() : Position);
}

// --- Editing and record operations ---

bool TgwCustomGridTableController::CanAppend(bool CheckOption) const {
  return (DataController()->GetAllowedEditOperations() & 1) != 0 && !FPullFocusing &&
         (!CheckOption || TableView()->OptionsData()->Appending());
}

bool TgwCustomGridTableController::CanDelete(bool CheckOption) const {
  return (DataController()->GetAllowedEditOperations() & 2) != 0 &&
         (!CheckOption || TableView()->OptionsData()->Deleting());
}

bool TgwCustomGridTableController::CanEditFocused() const {
  const Integer Allowed = DataController()->GetAllowedEditOperations();
  return FocusedItem() && TableView()->OptionsData()->Editing() && (Allowed & 4) != 0 &&
         (Allowed & 16) != 0;
}

bool TgwCustomGridTableController::CanInsert(bool CheckOption) const {
  return (DataController()->GetAllowedEditOperations() & 8) != 0 &&
         (!CheckOption || TableView()->OptionsData()->Inserting());
}

bool TgwCustomGridTableController::CancelsEditOnExit() const {
  return TableView()->OptionsData()->CancelOnExit() &&
         DataController()->GetEditingState() == gwesInserting;
}

void TgwCustomGridTableController::InsertRecord(bool Append) {
  TWeakRef<TgwCustomGridTableController> Self(this);
  GridView()->SetFocused(true);
  if (!Self) return;
  const bool EditorWasOpen = IsEditorOpen();
  if (Append) {
    if (!CanAppend(true)) return;
    DataController()->Append();
  } else {
    if (!CanInsert(true)) return;
    DataController()->InsertNewRecord();
    if (Self && DataController()->IsMultiSelect()) DataController()->SetFocusedSelected(true);
  }
  if (!Self) return;
  if ((DataController()->GetEditingState() & gwesInserting) != 0 &&
      TableView()->OptionsBehavior()->FocusFirstCellOnNewRecord()) {
    FocusFirstCell();
    if (Self && EditorWasOpen) EditingController()->ShowEditorFor(nullptr);
  }
}

void TgwCustomGridTableController::DeleteSelection() {
  if (!CanDelete(false)) return;
  TgwCustomDataController* Data = DataController();
  const Integer Selected = Data->GetSelectedCount();
  const bool Many = Data->IsMultiSelect() && Selected > 0 &&
                    (Selected > 1 || Data->GetSelectedRowIndex(0) != Data->GetFocusedRowIndex());
  if (TableView()->OptionsData()->DeletingConfirmation()) {
    TWeakRef<TgwCustomGridView> ViewRef(GridView());
    const String Text =
        gwLoadLocalizedString(Many ? &sgwGridDeleteSelectedRecords : &sgwGridDeleteRecord);
    const Integer Answer = Application->MessageBox(Text, gwLoadLocalizedString(&sgwGridConfirm),
                                                   MB_OKCANCEL | MB_ICONQUESTION);
    if (Answer != IDOK || !ViewRef) return;
  }
  if (Many)
    Data->DeleteSelection();
  else
    Data->DeleteFocused();
}

// --- Selection ---

bool TgwCustomGridTableController::IsMultiSelecting(bool RequireFocusedView) const {
  return TableView()->OptionsSelection()->MultiSelect() &&
         (!RequireFocusedView || GridView()->IsFocusedView());
}

void TgwCustomGridTableController::SelectAll() {
  DataController()->SelectAll();
}

void TgwCustomGridTableController::ClearSelection() {
  DataController()->ClearSelection();
}

void TgwCustomGridTableController::SelectOnlyFocused() {
  TgwCustomDataController* Data = DataController();
  const Integer Focused = Data->GetFocusedRowIndex();
  if (Data->GetSelectedCount() == 1 && Data->GetSelectedRowIndex(0) == Focused) return;
  GridView()->LockUpdate();
  TryFinally(
      [&] {
        ClearSelection();
        if (Focused != -1) Data->SetRowSelected(Focused, true);
      },
      [&] { GridView()->UnlockUpdate(); });
}

void TgwCustomGridTableController::SelectToFocused(bool ReplaceSelection) {
  const Integer Focused = DataController()->GetFocusedRowIndex();
  if (Focused != -1) DataController()->SelectFromAnchor(Focused, !ReplaceSelection);
}

void TgwCustomGridTableController::SyncSelectionToFocus() {
  if (!IsMultiSelecting(true)) return;
  DataController()->SetSelectionAnchor(DataController()->GetFocusedRowIndex());
  SelectOnlyFocused();
}

void TgwCustomGridTableController::InvalidateFocusedRecord() {
  if (TgwCustomGridRecord* Record = FocusedRecord()) Record->Invalidate(nullptr);
}

void TgwCustomGridTableController::InvalidateSelection() {
  TgwCustomDataController* Data = DataController();
  TgwCustomGridTableViewData* Records = TableView()->ViewData();
  for (Integer I = 0; I < Data->GetSelectedCount(); ++I) {
    const Integer Row = Data->GetSelectedRowIndex(I);
    if (Records->IsRecordIndexValid(Row)) Records->RecordOfRow(Row)->Invalidate(nullptr);
  }
  InvalidateFocusedRecord();
}

bool TgwCustomGridTableController::IsSelectionKey(Word Key, TShiftState Shift,
                                                  bool FocusMoved) const {
  if (Key == VK_SPACE || Key == VK_PRIOR || Key == VK_NEXT) return true;
  if ((Key == VK_INSERT || Key == 'C') && IsExactlyCtrl(Shift)) return false;
  return FocusMoved;
}

bool TgwCustomGridTableController::KeySelects(Word Key, TShiftState Shift, bool FocusMoved) const {
  return IsMultiSelecting(true) && IsSelectionKey(Key, Shift, FocusMoved);
}

void TgwCustomGridTableController::SelectByKey(Word& Key, TShiftState Shift) {
  const TShiftState Modifiers = KeyModifiers(Shift);
  if (Key == VK_SPACE && Modifiers == TShiftState{ssCtrl}) {
    const Integer Focused = DataController()->GetFocusedRowIndex();
    if (Focused != -1)
      DataController()->SetRowSelected(Focused, !DataController()->IsRowSelected(Focused));
    FSwallowKeyPress = true;
    return;
  }
  if (Modifiers.Contains(ssShift) && Key != 0) {
    SelectToFocused(true);
    return;
  }
  DataController()->SetSelectionAnchor(DataController()->GetFocusedRowIndex());
  if (Modifiers != TShiftState{ssCtrl}) SelectOnlyFocused();
}

bool TgwCustomGridTableController::IsRecordHit(TgwCustomGridHitTest* HitTest) const {
  auto* RecordHit = dynamic_cast<TgwGridRecordHitTest*>(HitTest);
  return RecordHit && !dynamic_cast<TgwGridExpandButtonHitTest*>(HitTest) &&
         RecordHit->GridView() == GridView();
}

bool TgwCustomGridTableController::ClickSelects(TgwCustomGridHitTest* HitTest) const {
  if (!IsMultiSelecting(false) || !IsRecordHit(HitTest)) return false;
  auto* RecordHit = static_cast<TgwGridRecordHitTest*>(HitTest);
  TgwCustomGridRecord* Record = RecordHit->Record();
  return Record && Record == FocusedRecord();
}

bool TgwCustomGridTableController::DefersUnselectOnClick() const {
  return !IsEditorOpen();
}

void TgwCustomGridTableController::SelectByMouseDown(TgwCustomGridHitTest* HitTest,
                                                     TShiftState Shift) {
  TgwCustomGridRecord* Record = static_cast<TgwGridRecordHitTest*>(HitTest)->Record();
  TgwCustomDataController* Data = DataController();
  const TShiftState M = KeyModifiers(Shift);
  const Integer Row = Record->Index();
  if (M.Empty() || M == TShiftState{ssCtrl}) Data->SetSelectionAnchor(Row);
  const bool Double = Shift.Contains(ssDouble);
  if (M == TShiftState{ssCtrl} && CtrlToggles()) {
    if (DefersUnselectOnClick() && Record->IsSelected() && !Double) {
      FPendingUnselect = true;
      FPendingUnselectRow = Row;
    } else {
      Data->SetRowSelected(Row, !Data->IsRowSelected(Row));
    }
    return;
  }
  if (M.Contains(ssShift)) {
    SelectToFocused(!(M.Contains(ssCtrl) && CtrlShiftExtends()));
    return;
  }
  if (DefersUnselectOnClick() && Record->IsSelected() && !Double) {
    FPendingUnselect = true;
    FPendingUnselectRow = Row;
    return;
  }
  SelectOnlyFocused();
}

void TgwCustomGridTableController::SelectByMouseUp(TgwCustomGridHitTest* HitTest,
                                                   TShiftState Shift) {
  if (!FPendingUnselect) return;
  auto* RecordHit = dynamic_cast<TgwGridRecordHitTest*>(HitTest);
  TgwCustomGridRecord* Record = RecordHit ? RecordHit->Record() : nullptr;
  if (Record && Record->Index() == FPendingUnselectRow) {
    if (IsExactlyCtrl(Shift) && CtrlToggles()) {
      const Integer Row = FPendingUnselectRow;
      DataController()->SetRowSelected(Row, !DataController()->IsRowSelected(Row));
    } else {
      SelectOnlyFocused();
    }
  }
  FPendingUnselect = false;
}

// --- Incremental search ---

TgwCustomGridTableItem* TgwCustomGridTableController::IncSearchItem() const {
  TgwCustomGridTableView* View = TableView();
  if (View->OptionsSelection()->CellSelect()) return FocusedItem();
  if (TgwCustomGridTableItem* Item = View->OptionsBehavior()->IncSearchItem()) return Item;
  return View->VisibleItemCount() > 0 ? View->VisibleItems(0) : nullptr;
}

void TgwCustomGridTableController::SetIncSearchText(const String& Text) {
  TgwDataControllerSearch* Search = DataController()->Search();
  if (Text == IncSearchText()) return;
  Integer ItemIndex = Search->IsSearching() ? Search->SearchItemIndex() : -1;
  if (ItemIndex == -1)
    if (TgwCustomGridTableItem* Item = IncSearchItem()) ItemIndex = Item->Index();
  if (ItemIndex == -1) return;
  if (Text.empty())
    Search->CancelSearch();
  else
    Search->StartSearch(ItemIndex, Text);
  InvalidateFocusedRecord();
}

String TgwCustomGridTableController::IncSearchText() const {
  TgwDataControllerSearch* Search = DataController()->Search();
  return Search->IsSearching() ? Search->GetSearchText() : String();
}

bool TgwCustomGridTableController::IsIncSearching() const {
  return DataController()->Search()->IsSearching();
}

void TgwCustomGridTableController::CancelIncSearch() {
  if (!IsIncSearching()) return;
  DataController()->Search()->CancelSearch();
  InvalidateFocusedRecord();
}

void TgwCustomGridTableController::IncSearchKeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
  case VK_BACK: {
    String Text = IncSearchText();
    Text.resize(Utf8PrevChar(Text, Text.size()));
    SetIncSearchText(Text);
    Key = 0;
    return;
  }
  case VK_ESCAPE:
    CancelIncSearch();
    Key = 0;
    return;
  case VK_UP:
  case VK_DOWN:
    if (!IsExactlyCtrl(Shift)) return;
    DataController()->Search()->ContinueSearch(Key == VK_DOWN);
    Key = 0;
    return;
  default:
    return;
  }
}

// --- Keys ---

bool TgwCustomGridTableController::IsControllerKey(Word Key, TShiftState) const {
  switch (Key) {
  case VK_TAB:
  case VK_ESCAPE:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_UP:
  case VK_DOWN:
  case VK_INSERT:
    return true;
  case VK_LEFT:
  case VK_RIGHT:
    return TableView()->OptionsBehavior()->AlwaysShowEditor();
  default:
    return false;
  }
}

void TgwCustomGridTableController::CopyToClipboard() {
  TableView()->CopyToClipboard(false);
}

void TgwCustomGridTableController::KeyDownFromEditor(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomGridTableController> Self(this);
  FFromEditor = true;
  TryFinally([&] { KeyDown(Key, Shift); },
             [&] {
               if (Self) FFromEditor = false;
             });
}

void TgwCustomGridTableController::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  const Integer Top = TopRecordIndex();
  TryFinally(
      [&] {
        if (IsIncSearching()) {
          IncSearchKeyDown(Key, Shift);
          if (!ViewRef || Key == 0) return;
        }
        const Integer Focused = DataController()->GetFocusedRowIndex();
        TgwCustomGridController::KeyDown(Key, Shift);
        if (!ViewRef) return;
        const bool FocusMoved = DataController()->GetFocusedRowIndex() != Focused;
        if (KeySelects(Key, Shift, FocusMoved)) SelectByKey(Key, Shift);
      },
      [&] {
        if (!ViewRef)
          Key = 0;
        else if (TopRecordIndex() != Top)
          if (TgwControl* Site = GridView()->Site()) Site->Update();
      });
}

// Backward, the form's step from the site would land on the grid, which
// hands the focus back to its site: the control before the grid is asked.
void TgwCustomGridTableController::LeaveGrid(bool Forward) {
  TgwCustomGrid* Grid = GridView()->Control();
  if (!Grid) return;
  TCustomForm* Form = GetParentForm(Grid);
  if (Forward || !Form) {
    Grid->FocusNextControl(Forward);
    return;
  }
  if (TWinControl* Previous = Form->FindNextControl(Grid, false, true, false))
    if (Previous != Grid && !Grid->ContainsControl(Previous)) Previous->SetFocus();
}

void TgwCustomGridTableController::DoKeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TgwCustomGridTableView* View = TableView();
  const TShiftState M = KeyModifiers(Shift);
  if (!FFromEditor)
    if (TgwCustomGridRecord* Record = FocusedRecord()) {
      const Word Pressed = Key;
      Record->KeyDown(Key, Shift);
      if (!ViewRef) return;
      // The character of a key that expanded or collapsed goes nowhere.
      if (Key == 0 && (Pressed == VK_ADD || Pressed == VK_SUBTRACT)) FSwallowKeyPress = true;
      if (Key == 0) return;
    }
  const bool TabMoves = Key == VK_TAB && View->OptionsBehavior()->FocusCellOnTab();
  const bool EnterMoves = Key == VK_RETURN && View->OptionsBehavior()->GoToNextCellOnEnter();
  if (TabMoves || EnterMoves) {
    if (!(M - TShiftState{ssShift}).Empty()) {
      if (Key == VK_TAB && (M - TShiftState{ssShift, ssCtrl}).Empty()) {
        LeaveGrid(!M.Contains(ssShift));
        Key = 0;
      }
      return;
    }
    const bool Forward = !M.Contains(ssShift);
    const bool Moved = FocusNextCell(Forward, false, true);
    if (!ViewRef) return;
    if (Moved || Key == VK_RETURN) {
      Key = 0;
    } else if (!IsEditorOpen()) {
      LeaveGrid(Forward);
      Key = 0;
    }
    return;
  }
  switch (Key) {
  case VK_ESCAPE:
    if (!DataController()->IsEditingRecord()) return;
    DataController()->Cancel();
    if (!ViewRef) return;
    if (!DataController()->IsEditingRecord() && IsMultiSelecting(false) && FocusedRecord())
      DataController()->SetFocusedSelected(true);
    Key = 0;
    return;
  case VK_PRIOR:
    PageUp(false);
    return;
  case VK_NEXT:
    PageDown(false);
    return;
  case VK_INSERT:
    if (M.Empty() && CanInsert(true))
      InsertRecord(false);
    else if (M == TShiftState{ssCtrl} && !IsEditorOpen())
      CopyToClipboard();
    return;
  case VK_DELETE:
    if ((M.Empty() || M == TShiftState{ssCtrl}) && CanDelete(true)) {
      DeleteSelection();
      Key = 0;
    }
    return;
  case 'A':
    if (M == TShiftState{ssCtrl}) SelectAll();
    return;
  case 'C':
    if (M == TShiftState{ssCtrl} && !IsEditorOpen()) CopyToClipboard();
    return;
  default:
    return;
  }
}

void TgwCustomGridTableController::KeyPress(TKeyChar& Key) {
  if (std::exchange(FSwallowKeyPress, false)) {
    Key = 0;
    return;
  }
  TgwCustomGridTableItem* Search = IncSearchItem();
  const bool Typed = Key == VK_BACK || Key >= 32;
  if (Typed && Search && ItemCanIncSearch(Search) && !DataController()->IsEditingRecord()) {
    if (Key != VK_BACK) SetIncSearchText(IncSearchText() + Utf8EncodeChar(Key));
    Key = 0;
    return;
  }
  if (Typed || Key == 22 || Key == 24) {
    TgwCustomGridRecord* Record = FocusedRecord();
    if (Record && Record->HasDataCells() && FocusedItem()) {
      const TKeyChar Typed = Key;
      Key = 0;
      EditingController()->ShowEditorByKey(FocusedItem(), Typed);
    }
  }
}

// --- Mouse ---

void TgwCustomGridTableController::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                             Integer Y) {
  EditingController()->StopEditShowTimer();
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TryFinally([&] { TgwCustomGridController::MouseDown(Button, Shift, X, Y); },
             [&] {
               if (!ViewRef) return;
               // Hit tests are shared instances: the point is asked after the press.
               TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAt(X, Y);
               if (!IsHitTestOfView(Hit)) return;
               if (ClickSelects(Hit)) SelectByMouseDown(Hit, Shift);
               if (ViewRef && Shift == TShiftState{ssLeft} && IsRecordHit(Hit) &&
                   PullFocusingEnabled() && Site()->MouseCapture() &&
                   Site()->DragMode() == dmManual)
                 BeginPullFocusing({X, Y});
             });
}

void TgwCustomGridTableController::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TgwCustomGridController::MouseMove(Shift, X, Y);
  if (!FPullFocusing) return;
  const TPoint P{X, Y};
  TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAt(X, Y);
  TgwGridScrollDirection Direction;
  if (IsRecordHit(Hit)) {
    if (P != FPullPoint) {
      FPullScrollTimer.reset();
      TWeakRef<TgwCustomGridView> ViewRef(GridView());
      PullFocusTo(Hit);
      if (!ViewRef) return;
      RememberPulledFocus();
      Site()->Update();
    }
  } else if (PullScrollDirectionAt(X, Y, Direction)) {
    FPullDirection = Direction;
    if (!FPullScrollTimer) {
      FPullScrollTimer = std::make_unique<TgwTimer>(nullptr);
      FPullScrollTimer->SetInterval(50);
      FPullScrollTimer->SetOnTimer(
          TNotifyEvent(this, &TgwCustomGridTableController::PullScrollTimerFired));
      FPullScrollTimer->SetEnabled(true);
    }
  }
  FPullPoint = P;
}

bool TgwCustomGridTableController::PullFocusingEnabled() const {
  return TableView()->OptionsBehavior()->PullFocusing();
}

void TgwCustomGridTableController::BeginPullFocusing(const TPoint& P) {
  FPullFocusing = true;
  FPullPoint = P;
  FPulledRow = -1;
  FPulledItem = nullptr;
}

void TgwCustomGridTableController::EndPullFocusing() {
  FPullFocusing = false;
  FPullScrollTimer.reset();
  FPullDirection = TgwGridScrollDirection::None;
  FPulledRow = -1;
  FPulledItem = nullptr;
}

void TgwCustomGridTableController::RememberPulledFocus() {
  FPulledRow = DataController()->GetFocusedRowIndex();
  FPulledItem = FocusedItem();
}

bool TgwCustomGridTableController::PullScrollDirectionAt(Integer X, Integer Y,
                                                         TgwGridScrollDirection& Direction) const {
  auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo());
  if (!Info || !Info->RecordsViewInfo()) return false;
  const TRect& Area = Info->RecordsViewInfo()->ContentBounds();
  const Integer At = IsHorizontal() ? X : Y;
  const Integer Before = IsHorizontal() ? Area.Left : Area.Top;
  const Integer After = IsHorizontal() ? Area.Right : Area.Bottom;
  if (At < Before)
    Direction = IsHorizontal() ? TgwGridScrollDirection::Left : TgwGridScrollDirection::Up;
  else if (At >= After)
    Direction = IsHorizontal() ? TgwGridScrollDirection::Right : TgwGridScrollDirection::Down;
  else
    return false;
  return true;
}

void TgwCustomGridTableController::PullFocusTo(TgwCustomGridHitTest* HitTest) {
  auto* RecordHit = static_cast<TgwGridRecordHitTest*>(HitTest);
  TgwCustomGridRecord* Record = RecordHit->Record();
  if (!Record) return;
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  FocusRecordByIndex(Record->Index());
  if (!ViewRef) return;
  if (auto* CellHit = dynamic_cast<TgwGridRecordCellHitTest*>(HitTest))
    if (CellHit->Item()) SetFocusedItem(CellHit->Item());
  if (!ViewRef) return;
  if (IsMultiSelecting(false) &&
      (DataController()->GetFocusedRowIndex() != FPulledRow || FocusedItem() != FPulledItem))
    SelectToFocused(true);
}

void TgwCustomGridTableController::PullFocusScroll(TgwGridScrollDirection Direction) {
  const bool Forward =
      Direction == TgwGridScrollDirection::Down || Direction == TgwGridScrollDirection::Right;
  const Integer Top = TopRecordIndex();
  const Integer Edge = Forward ? Top + VisibleRecordCountFrom(Top, true) - 1 : Top;
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  FocusRecordByIndex(Edge);
  if (!ViewRef) return;
  GoToRecord(DataController()->GetFocusedRowIndex(), Forward);
  if (!ViewRef) return;
  MakeFocusedRecordVisible();
  if (IsMultiSelecting(false) && DataController()->GetFocusedRowIndex() != FPulledRow)
    SelectToFocused(true);
}

void TgwCustomGridTableController::PullScrollTimerFired(TObject*) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  PullFocusScroll(FPullDirection);
  if (!ViewRef) return;
  Site()->Update();
  RememberPulledFocus();
}

void TgwCustomGridTableController::MouseLeft() {
  TgwCustomGridController::MouseLeft();
  if (!Site()->MouseCapture()) EndPullFocusing();
}

void TgwCustomGridTableController::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                           Integer Y) {
  EndPullFocusing();
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TgwCustomGridController::MouseUp(Button, Shift, X, Y);
  if (!ViewRef) return;
  SelectByMouseUp(ViewInfo()->HitTestAt(X, Y), Shift);
}

void TgwCustomGridTableController::CancelMode() {
  TgwCustomGridController::CancelMode();
  EndPullFocusing();
  SetScrollDirection(TgwGridScrollDirection::None);
  SetDragScrollDirection(TgwGridScrollDirection::None);
  FPendingUnselect = false;
}

void TgwCustomGridTableController::AfterDragAndDrop(bool Accepted) {
  SetScrollDirection(TgwGridScrollDirection::None);
  TgwCustomGridController::AfterDragAndDrop(Accepted);
}

bool TgwCustomGridTableController::CanHideHorzScrollBar() const {
  auto* Info = dynamic_cast<TgwCustomGridTableViewInfo*>(ViewInfo());
  TgwNavigatorSiteViewInfo* Navigator = Info ? Info->NavigatorSiteViewInfo() : nullptr;
  return !(Navigator && Navigator->IsSiteVisible());
}

// --- Scrolling in a direction ---

void TgwCustomGridTableController::SetScrollDirection(TgwGridScrollDirection Value) {
  if (Value == FScrollDirection) return;
  FScrollTimer.reset();
  FScrollDirection = Value;
  if (Value == TgwGridScrollDirection::None) return;
  FScrollTimer = std::make_unique<TgwTimer>(nullptr);
  FScrollTimer->SetInterval(35);
  FScrollTimer->SetOnTimer(TNotifyEvent(this, &TgwCustomGridTableController::ScrollTimerFired));
  FScrollTimer->SetEnabled(true);
}

// During a drag the picture under the pointer changed: the drop place is
// found again where the pointer stands.
void TgwCustomGridTableController::ScrollTimerFired(TObject*) {
  if (!CanScrollInDirection(FScrollDirection)) return;
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  ScrollInDirection(FScrollDirection);
  if (!ViewRef || !IsDragging()) return;
  Site()->Update();
  TgwDragAndDropObject* Agent = Site()->DragAndDropAgent();
  bool Accepted = false;
  Agent->Advance(Agent->CurrentPoint(), Accepted);
}

// --- Scrolling under a platform drag ---

void TgwCustomGridTableController::DragOver(TObject*, Integer X, Integer Y, TDragState State,
                                            bool&) {
  TgwCustomGridTableOptionsBehavior* Options = TableView()->OptionsBehavior();
  const bool Left = State == dsDragLeave;
  SetDragScrollDirection(Options->DragScrolling() && !Left ? DragScrollDirectionAt(X, Y)
                                                           : TgwGridScrollDirection::None);
  if (Options->DragHighlighting())
    SetDragHighlightedRecord(Left ? nullptr : RecordAtDragPoint(X, Y));
  if (!Left && Options->DragFocusing() == dfDragOver) FocusAtDragPoint(X, Y);
}

void TgwCustomGridTableController::DragDrop(TObject*, Integer X, Integer Y) {
  if (TableView()->OptionsBehavior()->DragFocusing() == dfDragDrop) FocusAtDragPoint(X, Y);
}

TgwCustomGridRecord* TgwCustomGridTableController::RecordAtDragPoint(Integer X, Integer Y) {
  TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAt(X, Y);
  if (!IsHitTestOfView(Hit)) return nullptr;
  auto* RecordHit = dynamic_cast<TgwGridRecordHitTest*>(Hit);
  return RecordHit ? RecordHit->Record() : nullptr;
}

void TgwCustomGridTableController::FocusAtDragPoint(Integer X, Integer Y) {
  if (!IsHitTestOfView(ViewInfo()->HitTestAt(X, Y))) return;
  if (TgwCustomGridRecord* Record = RecordAtDragPoint(X, Y))
    FocusRecordByIndex(Record->Index());
  else
    GridView()->SetFocused(true);
}

// --- A platform drag of the records ---

bool TgwCustomGridTableController::CanBeginDrag(Integer X, Integer Y) {
  return IsRecordHit(ViewInfo()->HitTestAt(X, Y));
}

void TgwCustomGridTableController::BeforeStartDrag() {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TgwCustomDataController* Data = DataController();
  const Integer State = Data->GetEditingState();
  if (State & (gwesInserting | gwesEditing)) {
    if (State & gwesModified)
      Data->Post();
    else
      Data->Cancel();
    if (!ViewRef) return;
  }
  Site()->SetDragCursor(Data->GetSelectedCount() >= 2 ? TCursor(crgwGridMultiDrag)
                                                      : TCursor(crgwGridDrag));
  GetDragDropText(FDragText);
}

void TgwCustomGridTableController::EndDrag(TObject*, Integer, Integer) {
  FDragText.clear();
  SetDragHighlightedRecord(nullptr);
  if (TgwCustomGrid* Grid = GridView()->Control()) Grid->Controller()->StopDragOpening();
  SetDragScrollDirection(TgwGridScrollDirection::None);
}

void TgwCustomGridTableController::GetDragDropText(String& Text) {
  Text.clear();
  if (!TableView()->OptionsBehavior()->DragDropText()) return;
  TableView()->DoGetDragDropText(FocusedRecord(), FocusedItem(), Text);
}

// No style of its own: the label looks like the selection.
void TgwCustomGridTableController::GetDragDropTextStyle(TgwViewParams& Params) {
  TableView()->Styles()->ResolveViewParams(gwGridTableStyleSelection, nullptr, nullptr, Params);
}

void TgwCustomGridTableController::DragImageSize(TPoint& Size) const {
  Size = {0, 0};
  if (FDragText.empty()) return;
  TgwViewParams Params;
  const_cast<TgwCustomGridTableController*>(this)->GetDragDropTextStyle(Params);
  TgwCanvas* Canvas = ViewInfo()->Canvas();
  Canvas->AssignFont(Params.Font);
  const TSize Text = Canvas->MeasureText(FDragText);
  Size = {Text.cx + 35, Text.cy + 10};
}

void TgwCustomGridTableController::DrawDragImage(TgwCanvas* Canvas, const TRect& Rect) {
  if (FDragText.empty()) return;
  TgwViewParams Params;
  GetDragDropTextStyle(Params);
  Canvas->FillArea(Rect, Params.Color);
  TRect R = Rect;
  R.Left += 25;
  for (Integer Frame = 0; Frame < 3; ++Frame) {
    Canvas->PaintFrameSides(R, Params.TextColor);
    R = gwGrowRect(R, -1, -1);
  }
  R = gwGrowRect(Rect, -5, -5);
  R.Left += 25;
  Canvas->AssignFont(Params.Font);
  Canvas->CurrentFont()->SetColor(Params.TextColor);
  Canvas->CurrentBrush()->SetStyle(bsClear);
  Canvas->PaintText(FDragText, R, tfLeft | tfVCentre | tfSingleLine);
  Canvas->CurrentBrush()->SetStyle(bsSolid);
}

void TgwCustomGridTableController::SetDragHighlightedRecord(TgwCustomGridRecord* Record) {
  TgwCustomGridRecord* Old = FDragHighlightedRecord.Get();
  if (Record == Old) return;
  FDragHighlightedRecord.Reset(Record);
  if (TgwCustomGridTableView* View = TableView()) View->ForgetDragHighlightAnswer();
  if (Old) Old->Invalidate(nullptr);
  if (Record) Record->Invalidate(nullptr);
}

void TgwCustomGridTableController::SetDragScrollDirection(TgwGridScrollDirection Value) {
  if (Value == FDragScrollDirection) return;
  FDragScrollTimer.reset();
  FDragScrollDirection = Value;
  if (Value == TgwGridScrollDirection::None) return;
  FDragScrollTimer = std::make_unique<TgwTimer>(nullptr);
  FDragScrollTimer->SetInterval(20);
  FDragScrollTimer->SetOnTimer(
      TNotifyEvent(this, &TgwCustomGridTableController::DragScrollTimerFired));
  FDragScrollTimer->SetEnabled(true);
}

// A line step of the bars, as the wheel takes it: the directions are
// numbered as its step codes (left 1, right 2, up 3, down 4).
void TgwCustomGridTableController::DragScrollTimerFired(TObject*) {
  Site()->ScrollByWheelStep(Integer(FDragScrollDirection));
}

// --- Focus of the site ---

void TgwCustomGridTableController::DoEnter() {
  TgwCustomGridController::DoEnter();
  FEditorUpdatePending = true;
}

void TgwCustomGridTableController::DoExit() {
  TgwCustomGridController::DoExit();
  if (IsEditorOpen()) return;
  if (CancelsEditOnExit())
    DataController()->Cancel();
  else
    DataController()->FlushEditorValues();
}

bool TgwCustomGridTableController::CanAcceptFocus() const {
  if (!IsEditorOpen()) return true;
  if (TableView()->OptionsBehavior()->AlwaysShowEditor()) return false;
  return EditingController()->Editor()->ValidateEdit(false);
}

bool TgwCustomGridTableController::CanFocusOnClick(Integer X, Integer Y) {
  if (!IsEditorOpen()) return true;
  return ViewInfo()->HitTestAt(X, Y)->HitTestCode() != 1;
}

bool TgwCustomGridTableController::HasFocusedChild() const {
  TgwCustomEdit* E = FEditingController ? EditingController()->Editor() : nullptr;
  return E && E->IsFocusedNow();
}

void TgwCustomGridTableController::FocusView(bool NotifyMaster) {
  if (!EditingController()->IsEditorInactive()) return;
  TgwCustomGridController::FocusView(NotifyMaster);
  InvalidateFocusedRecord();
  FEditorUpdatePending = true;
}

void TgwCustomGridTableController::UnfocusView() {
  TgwCustomGridController::UnfocusView();
  UnselectFocusedRecordOnExit();
  InvalidateFocusedRecord();
}

void TgwCustomGridTableController::UnselectFocusedRecordOnExit() {
  TgwCustomDataController* Data = DataController();
  if (!TableView()->OptionsSelection()->UnselectFocusedRecordOnExit() || !IsMultiSelecting(false))
    return;
  const Integer Focused = Data->GetFocusedRowIndex();
  if (Data->GetSelectedCount() == 1 && Data->GetSelectedRowIndex(0) == Focused && Focused != -1)
    Data->SetRowSelected(Focused, false);
}

void TgwCustomGridTableController::ControlFocusChanged() {
  TgwCustomGridController::ControlFocusChanged();
  InvalidateSelection();
}

void TgwCustomGridTableController::CheckCoordinates() {
  TgwCustomGridController::CheckCoordinates();
  RepositionEditor();
}

void TgwCustomGridTableController::RepositionEditor() {
  TgwGridEditingController* Editing = EditingController();
  if (!Editing->Editor()) return;
  Editing->ResetEditorPlaced();
  Editing->PlaceEditor();
  Editing->CheckEditorVisibility();
}

// A pending editor update is applied once the layout it waited for is
// painted.
void TgwCustomGridTableController::BeforePaint() {
  TgwCustomGridController::BeforePaint();
  EditingController()->ApplyPendingEditorUpdate();
  if (FEditorUpdatePending) UpdateEditorForFocus();
}

TgwCustomGridItemsCustomizationPopup* TgwCustomGridTableController::ItemsCustomizationPopup() {
  if (!FItemsCustomizationPopup)
    FItemsCustomizationPopup.Reset(ItemsCustomizationPopupClass().Create(GridView()));
  return FItemsCustomizationPopup.Get();
}

TgwCustomGridItemsCustomizationPopupClass
TgwCustomGridTableController::ItemsCustomizationPopupClass() const {
  return ClassOf<TgwCustomGridItemsCustomizationPopup>();
}

// --- The table view's controller --------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableController) {}

TgwGridTableView* TgwGridTableController::GridTableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

// --- Header clicks ---

TgwGridColumn* TgwGridTableController::PressedColumn() const {
  return FPressedColumn.Get();
}

void TgwGridTableController::SetPressedColumn(TgwGridColumn* Column) {
  TgwGridColumn* Previous = PressedColumn();
  if (Column == Previous) return;
  FPressedColumn.Reset(Column);
  if (ViewInfo()->IsCalculating()) return;
  InvalidateColumnCells(Previous);
  InvalidateColumnCells(Column);
}

void TgwGridTableController::InvalidateColumnCells(TgwGridColumn* Column) {
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  if (!Column || !Info) return;
  TgwGridHeaderViewInfo* Header = Info->HeaderViewInfo();
  if (Header && Column->VisibleIndex() != -1 && Column->VisibleIndex() < Header->Count())
    Header->Items(Column->VisibleIndex())->Invalidate();
  TgwGridGroupByBoxViewInfo* Box = Info->GroupByBoxViewInfo();
  if (Box && Column->GroupIndex() != -1 && Column->GroupIndex() < Box->Count())
    Box->Items(Column->GroupIndex())->Invalidate();
}

void TgwGridTableController::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TWeakRef<TgwGridColumn> Pressed(PressedColumn());
  TryFinally(
      [&] {
        TgwCustomGridTableController::MouseUp(Button, Shift, X, Y);
        if (ViewRef && Pressed && Site()->StillAtMouseDownPoint(X, Y))
          SortByHeaderClick(Pressed.Get(), Shift);
      },
      [&] {
        if (ViewRef) SetPressedColumn(nullptr);
      });
}

void TgwGridTableController::CancelMode() {
  TgwCustomGridTableController::CancelMode();
  SetPressedColumn(nullptr);
}

void TgwGridTableController::AfterDragAndDrop(bool Accepted) {
  TgwCustomGridTableController::AfterDragAndDrop(Accepted);
  SetPressedColumn(nullptr);
}

void TgwGridTableController::SortByHeaderClick(TgwGridColumn* Column, TShiftState Shift) {
  if (!Column->CanSort()) return;
  TgwGridTableView* View = GridTableView();
  TgwCustomDataController* Data = DataController();
  const bool GroupBySorting = View->OptionsCustomize()->GroupBySorting();
  const TShiftState M = KeyModifiers(Shift);
  const TCursor Previous = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  View->LockUpdate();
  TryFinally(
      [&] {
        if (M.Contains(ssCtrl)) {
          if (GroupBySorting && Column->GroupIndex() == 0 && Column->CanGroup()) {
            Column->SetGroupIndex(-1);
            Column->SetVisible(true);
          }
          Column->SetSortOrder(soNone);
          if (GroupBySorting)
            for (Integer I = 0; I < Data->GetSortingItemCount(); ++I) {
              TgwCustomGridTableItem* Sorted = View->Items(Data->GetSortingItemIndex(I));
              if (!Sorted->CanGroup()) continue;
              Sorted->SetGroupIndex(0);
              break;
            }
          return;
        }
        const TgwDataSortOrder Was = Column->SortOrder();
        if (!M.Contains(ssShift) && Column->GroupIndex() == -1) {
          if (GroupBySorting && Column->CanGroup()) {
            for (Integer I = 0; I < View->ItemCount(); ++I)
              if (View->Items(I)->GroupIndex() != -1) View->Items(I)->SetVisible(true);
            Data->ClearGrouping();
          }
          Data->ClearSorting(true);
        }
        Column->SetSortOrder(Was == soAscending ? soDescending : soAscending);
        // The grouped rows are counted at the bracket's end: the columns say it now.
        bool AnyGrouped = false;
        for (Integer I = 0; I < View->ItemCount() && !AnyGrouped; ++I)
          AnyGrouped = View->Items(I)->GroupIndex() != -1;
        if (GroupBySorting && Column->SortIndex() == 0 && !AnyGrouped && Column->CanGroup())
          Column->SetGroupIndex(0);
      },
      [&] {
        View->UnlockUpdate();
        Screen->SetCursor(Previous);
      });
  MakeFocusedRecordVisible();
}

// --- The filter row and the new item row ---

bool TgwGridTableController::IsFilterRowFocused() const {
  TgwGridFilterRow* Filter = GridTableView()->ViewData()->FilterRow();
  return Filter && GridTableView()->FocusedRecord() == Filter;
}

bool TgwGridTableController::IsNewItemRowFocused() const {
  return GridTableView()->ViewData()->NewItemRecord() && DataController()->NewItemRowFocused();
}

bool TgwGridTableController::IsSpecialRowFocused() const {
  return IsFilterRowFocused() || IsNewItemRowFocused();
}

TgwCustomGridRecord* TgwGridTableController::FocusedRecord() const {
  if (IsFilterRowFocused()) return GridTableView()->ViewData()->FilterRow();
  if (TgwCustomGridRecord* Record = TgwCustomGridTableController::FocusedRecord()) return Record;
  return IsNewItemRowFocused() ? GridTableView()->ViewData()->NewItemRecord() : nullptr;
}

void TgwGridTableController::SetFocusedRecord(TgwCustomGridRecord* Record) {
  TgwGridTableView* View = GridTableView();
  TWeakRef<TgwCustomGridView> ViewRef(View);
  TgwCustomGridRecord* NewItem = View->ViewData()->NewItemRecord();
  TgwGridFilterRow* Filter = View->ViewData()->FilterRow();
  if (NewItem && (Record == NewItem) != IsNewItemRowFocused()) {
    DataController()->SetNewItemRowFocused(Record == NewItem);
    if (!ViewRef) return;
  }
  if (Filter && Record == Filter) {
    View->SetFocusedRecord(Filter);
    return;
  }
  if (IsFilterRowFocused()) View->UnfocusFilterRow();
  if (Record != NewItem) TgwCustomGridTableController::SetFocusedRecord(Record);
}

void TgwGridTableController::FocusedRecordChanged(Integer PrevRow, Integer Row,
                                                  bool NewItemRowChanged) {
  TgwGridTableView* View = GridTableView();
  if (View->IsSettingFilterRowValue()) return;
  TgwCustomGridTableController::FocusedRecordChanged(PrevRow, Row, NewItemRowChanged);
  if (View->ViewData()->FilterRow() && (PrevRow != Row || NewItemRowChanged) && Row != -1)
    View->UnfocusFilterRow();
}

bool TgwGridTableController::FocusTopRow() {
  const Integer Top = TopRecordIndex();
  TgwCustomGridTableViewData* Records = TableView()->ViewData();
  if (!Records->IsRecordIndexValid(Top) || !Records->RecordOfRow(Top)->CanFocus()) return false;
  SetFocusedRecord(Records->RecordOfRow(Top));
  return DataController()->GetFocusedRowIndex() == Top;
}

bool TgwGridTableController::EnterSpecialRowsUp() {
  TgwGridTableView* View = GridTableView();
  TgwCustomGridRecord* NewItem = View->ViewData()->NewItemRecord();
  TgwGridFilterRow* Filter = View->ViewData()->FilterRow();
  const bool AtFirst = DataController()->GetFocusedRowIndex() != -1 && IsStart();
  if (NewItem && !IsNewItemRowFocused() && !IsFilterRowFocused() && AtFirst) {
    SetFocusedRecord(NewItem);
    return true;
  }
  // The filter row above the new item row, or above the first data row.
  if (Filter && !IsFilterRowFocused() && (IsNewItemRowFocused() || (!NewItem && AtFirst))) {
    SetFocusedRecord(Filter);
    return true;
  }
  return false;
}

bool TgwGridTableController::LeaveSpecialRowsDown() {
  if (!IsFilterRowFocused()) return IsNewItemRowFocused() && FocusTopRow();
  if (TgwCustomGridRecord* NewItem = GridTableView()->ViewData()->NewItemRecord()) {
    SetFocusedRecord(NewItem);
    return IsNewItemRowFocused();
  }
  return FocusTopRow();
}

bool TgwGridTableController::CanAppend(bool CheckOption) const {
  return TgwCustomGridTableController::CanAppend(CheckOption) &&
         !GridTableView()->ViewData()->NewItemRecord();
}

bool TgwGridTableController::CanDelete(bool CheckOption) const {
  return TgwCustomGridTableController::CanDelete(CheckOption) && !IsSpecialRowFocused();
}

bool TgwGridTableController::CanEditFocused() const {
  return TgwCustomGridTableController::CanEditFocused() && !IsFilterRowFocused();
}

bool TgwGridTableController::CanInsert(bool CheckOption) const {
  return TgwCustomGridTableController::CanInsert(CheckOption) && !IsFilterRowFocused();
}

bool TgwGridTableController::ProcessDetailSysChar(TgwCustomGridView* Detail, Word CharCode) {
  TgwGridDetailsSiteViewInfo* Site =
      gwGridDetailsSiteShowing(static_cast<TgwGridTableView*>(GridView()), Detail);
  return Site && Site->ProcessAccelerator(CharCode);
}

void TgwGridTableController::InitVertScrollBar() {
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  const Integer RowsLeft = TableView()->ViewData()->RecordCount() - TopRecordIndex();
  const Integer Page =
      Info->RowsViewInfo()
          ? RowsShownAfterGrowth(Info->RowsViewInfo(), AreaGrowthForPendingBars(Info).cy, RowsLeft)
          : 0;
  Site()->DefineScrollBarRange(sbVertical, 0, ScrollBarRecordCount() - 1, 1, Page,
                               ScrollBarPosition(), true, true);
}

void TgwGridTableController::ScrollVertically(TScrollCode Code, Integer& Pos) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  const bool GridMode = DataController()->IsGridMode();
  switch (Code) {
  case scLineUp:
  case scLineDown:
    ScrollRecords(Code == scLineDown, 1);
    break;
  case scPageUp:
  case scPageDown:
    ScrollPage(Code == scPageDown);
    break;
  case scTrack:
    if (GridMode) return; // the thumb stays where it is dragged
    ScrollToPosition(Pos);
    break;
  case scPosition:
    if (GridMode) ScrollToPosition(Pos);
    break;
  default:
    break;
  }
  if (ViewRef) Pos = ScrollBarPosition();
}

void TgwGridTableController::ScrollPageUp() {
  if (TableView()->ViewData()->RecordCount() == 0) return;
  const Integer Top = TopRecordIndex();
  const Integer Shown = GridTableView()->TableViewInfo()->RowsViewInfo()->VisibleCount();
  Integer Fit = Top > 0 ? VisibleRecordCountFrom(Top, false) : 0;
  // The records before the first one held are the dataset's: a page of them.
  if (DataController()->IsGridMode() && (Top == 0 || (Fit == 1 && Shown > 1))) Fit = Shown;
  if (Fit <= 0) return;
  SetTopRecordIndex(Top - std::max<Integer>(Fit - 1, 1));
}

void TgwGridTableController::MakeItemVisible(TgwCustomGridTableItem* Item) {
  if (!Item || Item->VisibleIndex() == -1) return;
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  const Integer Index = Item->VisibleIndex();
  if (!Info || !Info->HeaderViewInfo() || Index >= Info->HeaderViewInfo()->Count()) return;
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  MakeFocusedRecordVisible();
  if (!ViewRef) return;
  TRect Area;
  Info->GetHorzScrollArea(Area);
  TRect Column = ColumnBounds(Index);
  if (Column.Width() >= Area.Width()) {
    SetLeftPos(FLeftPos + Column.Left - Area.Left);
    return;
  }
  if (Column.Right > Area.Right) {
    const Integer Before = FLeftPos;
    SetLeftPos(FLeftPos + Column.Right - Area.Right);
    Column = gwShiftRect(Column, Before - FLeftPos, 0);
  }
  if (Column.Left < Area.Left) SetLeftPos(FLeftPos - (Area.Left - Column.Left));
}

TRect TgwGridTableController::ColumnBounds(Integer Index) const {
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  TgwGridHeaderViewInfo* Header = Info->HeaderViewInfo();
  if (Header->IsVisibleHook()) return Header->Items(Index)->Bounds();
  Integer Left = Info->RowsViewInfo()->Bounds().Left;
  for (Integer I = 0; I < Index; ++I)
    Left += Header->Items(I)->HeaderWidth();
  const TRect& Rows = Info->RowsViewInfo()->Bounds();
  return {Left, Rows.Top, Left + Header->Items(Index)->HeaderWidth(), Rows.Bottom};
}

// --- Horizontal position ---

Integer TgwGridTableController::MaxLeftPos() const {
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  if (!Info) return 0;
  TRect Area;
  Info->GetHorzScrollArea(Area);
  return std::max<Integer>(Info->DataAreaWidth() - Area.Width(), 0);
}

void TgwGridTableController::SetLeftPos(Integer Value) {
  Value = std::clamp<Integer>(Value, 0, MaxLeftPos());
  if (Value == FLeftPos) return;
  const Integer Distance = FLeftPos - Value;
  FLeftPos = Value;
  TgwGridTableView* View = GridTableView();
  TWeakRef<TgwCustomGridView> ViewRef(View);
  if (View->CanScrollContentHorizontally() && View->TableViewInfo()->IsCalculated()) {
    View->OffsetRecords(0, Distance, 0);
    if (!ViewRef) return;
    UpdateScrollBars(false);
    RepositionEditor();
  } else {
    LeftPosChangedFully();
  }
  if (ViewRef) View->DoLeftPosChanged();
}

void TgwGridTableController::LeftPosChangedFully() {
  GridView()->PostLayoutChange(true);
}

void TgwGridTableController::CheckCoordinates() {
  TgwCustomGridTableController::CheckCoordinates();
  SetLeftPos(FLeftPos);
}

void TgwGridTableController::InitHorzScrollBar() {
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  TRect Area;
  Info->GetHorzScrollArea(Area);
  const Integer Page = Area.Width() + AreaGrowthForPendingBars(Info).cx;
  ViewInfo()->Site()->DefineScrollBarRange(sbHorizontal, 0, Info->DataAreaWidth() - 1, 10, Page,
                                           FLeftPos, true, CanHideHorzScrollBar());
}

void TgwGridTableController::ScrollHorizontally(TScrollCode Code, Integer& Pos) {
  TRect Area;
  GridTableView()->TableViewInfo()->GetHorzScrollArea(Area);
  switch (Code) {
  case scLineUp:
    SetLeftPos(FLeftPos - 10);
    break;
  case scLineDown:
    SetLeftPos(FLeftPos + 10);
    break;
  case scPageUp:
    SetLeftPos(FLeftPos - Area.Width());
    break;
  case scPageDown:
    SetLeftPos(FLeftPos + Area.Width());
    break;
  case scTrack:
    SetLeftPos(Pos);
    break;
  default:
    break;
  }
  Pos = FLeftPos;
}

bool TgwGridTableController::CanScrollInDirection(TgwGridScrollDirection Direction) {
  switch (Direction) {
  case TgwGridScrollDirection::Left:
    return FLeftPos > 0;
  case TgwGridScrollDirection::Right:
    return std::min(FLeftPos + 10, MaxLeftPos()) != FLeftPos;
  case TgwGridScrollDirection::Up:
    return TopRecordIndex() != 0;
  case TgwGridScrollDirection::Down: {
    Integer Index = TopRecordIndex() + 1;
    CheckTopRecordIndex(Index);
    return Index != TopRecordIndex();
  }
  default:
    return false;
  }
}

void TgwGridTableController::ScrollInDirection(TgwGridScrollDirection Direction) {
  switch (Direction) {
  case TgwGridScrollDirection::Left:
    SetLeftPos(FLeftPos - 10);
    break;
  case TgwGridScrollDirection::Right:
    SetLeftPos(FLeftPos + 10);
    break;
  case TgwGridScrollDirection::Up:
  case TgwGridScrollDirection::Down:
    ScrollRecords(Direction == TgwGridScrollDirection::Down, 1);
    break;
  default:
    break;
  }
}

TgwGridScrollDirection TgwGridTableController::DragScrollDirectionAt(Integer X, Integer Y) const {
  constexpr Integer Band = 15;
  TgwGridTableViewInfo* Info = GridTableView()->TableViewInfo();
  const TPoint P{X, Y};
  TRect Rows;
  Info->GetClientBounds(Rows);
  Rows.Left = Info->ClientBounds().Left;
  Rows.Top = Info->RowsViewInfo()->ContentBounds().Top;
  if (gwRectHoldsPoint(Rows, P)) {
    if (Y < Rows.Top + Band) return TgwGridScrollDirection::Up;
    if (Y >= Rows.Bottom - Band) return TgwGridScrollDirection::Down;
  }
  TRect Area;
  Info->GetHorzScrollArea(Area);
  if (gwRectHoldsPoint(Area, P)) {
    if (X < Area.Left + Band) return TgwGridScrollDirection::Left;
    if (X >= Area.Right - Band) return TgwGridScrollDirection::Right;
  }
  return TgwGridScrollDirection::None;
}

void TgwGridTableController::ScrollingHook(const TPoint& P) {
  constexpr Integer Band = 15;
  TRect Area;
  GridTableView()->TableViewInfo()->GetHorzScrollArea(Area);
  TgwGridScrollDirection Direction = TgwGridScrollDirection::None;
  if (gwRectHoldsPoint(Area, P)) {
    if (P.X < Area.Left + Band)
      Direction = TgwGridScrollDirection::Left;
    else if (P.X >= Area.Right - Band)
      Direction = TgwGridScrollDirection::Right;
  }
  SetScrollDirection(Direction);
}

TgwDragAndDropObjectClass TgwGridTableController::ColumnMovingObjectClass() const {
  return &gwDragAndDropObjectOf<TgwGridColumnHeaderMovingObject>;
}

std::unique_ptr<TgwCustomGridDragOpenInfo>
TgwGridTableController::CreateDragOpenInfo(TgwCustomGridHitTest* HitTest) {
  if (auto Info = TgwCustomGridTableController::CreateDragOpenInfo(HitTest)) return Info;
  if (!GridTableView()->OptionsBehavior()->DragOpening()) return nullptr;
  auto* Tab = dynamic_cast<TgwGridDetailsSiteTabHitTest*>(HitTest);
  auto* Site = Tab ? dynamic_cast<TgwGridDetailsSiteViewInfo*>(Tab->Site()) : nullptr;
  if (!Site || !Tab->Level() || !Site->MasterRow()) return nullptr;
  return std::make_unique<TgwGridDragOpenInfoMasterDataRowTab>(Tab->Level(), Site->MasterRow());
}

bool TgwGridTableController::IsSelectionKey(Word Key, TShiftState Shift, bool FocusMoved) const {
  if (TgwCustomGridTableController::IsSelectionKey(Key, Shift, FocusMoved)) return true;
  if (Key == VK_UP || Key == VK_DOWN) return true;
  if (Key == VK_HOME || Key == VK_END) {
    TgwCustomGridRecord* Record = FocusedRecord();
    return !(Record && Record->CanFocusCells() && TableView()->OptionsSelection()->CellSelect());
  }
  return false;
}

bool TgwGridTableController::FocusRowBy(bool Forward, TShiftState Shift) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  const bool Moved = Forward ? GoToNext(false) : GoToPrev(false);
  if (!ViewRef) return Moved;
  if (Moved && !KeyModifiers(Shift).Contains(ssShift) && !IsMultiSelecting(true))
    SelectOnlyFocused();
  return Moved;
}

// --- Column selection ---

bool TgwGridTableController::IsCellMultiSelect() const {
  return GridTableView()->OptionsSelection()->CellMultiSelect();
}

TgwGridColumn* TgwGridTableController::CellSelectionAnchor() const {
  return FCellSelectionAnchor.Get();
}

void TgwGridTableController::SetCellSelectionAnchor(TgwGridColumn* Column) {
  FCellSelectionAnchor.Reset(Column);
}

void TgwGridTableController::ColumnSelectionChanged(TgwGridColumn* Column) {
  std::erase(FSelectedColumns, Column);
  if (Column->Selected()) FSelectedColumns.push_back(Column);
  // The cells take their selected look when they are laid out.
  GridView()->PostLayoutChange(true);
}

void TgwGridTableController::SelectColumnRange(TgwGridColumn* From, TgwGridColumn* To) {
  TgwGridTableView* View = GridTableView();
  const Integer Count = View->VisibleItemCount();
  if (Count == 0) return;
  Integer First = From && From->IsShown() ? From->VisibleIndex() : 0;
  Integer Last = To && To->IsShown() ? To->VisibleIndex() : Count - 1;
  if (First > Last) std::swap(First, Last);
  std::vector<TgwGridColumn*> Range;
  for (Integer I = First; I <= Last; ++I)
    Range.push_back(static_cast<TgwGridColumn*>(View->VisibleItems(I)));
  std::vector<TgwGridColumn*> Selected = FSelectedColumns;
  std::sort(Selected.begin(), Selected.end());
  std::vector<TgwGridColumn*> Wanted = Range;
  std::sort(Wanted.begin(), Wanted.end());
  if (Selected == Wanted) return;
  View->LockUpdate();
  TryFinally(
      [&] {
        while (!FSelectedColumns.empty())
          FSelectedColumns.back()->SetSelected(false);
        for (TgwGridColumn* Column : Range)
          Column->SetSelected(true);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwGridTableController::ClearColumnSelection() {
  if (FSelectedColumns.empty()) return;
  TgwGridTableView* View = GridTableView();
  View->LockUpdate();
  TryFinally(
      [&] {
        while (!FSelectedColumns.empty())
          FSelectedColumns.back()->SetSelected(false);
      },
      [&] { View->UnlockUpdate(); });
}

bool TgwGridTableController::IsCellSelectionMove(TgwCustomGridTableItem* PrevFocused) const {
  return IsCellMultiSelect() && FocusedItem() != PrevFocused;
}

void TgwGridTableController::UpdateColumnSelection(TShiftState Shift) {
  if (KeyModifiers(Shift).Contains(ssShift))
    SelectColumnRange(CellSelectionAnchor(), dynamic_cast<TgwGridColumn*>(FocusedItem()));
  else
    SelectOnlyFocused();
}

void TgwGridTableController::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TWeakRef<TgwCustomGridTableItem> Previous(FocusedItem());
  TgwCustomGridTableItem* PreviousItem = Previous.Get();
  TgwCustomGridTableController::KeyDown(Key, Shift);
  if (ViewRef && IsCellSelectionMove(PreviousItem)) UpdateColumnSelection(Shift);
}

void TgwGridTableController::FocusedItemChanged(TgwCustomGridTableItem* PrevItem) {
  if (!CellSelectionAnchor()) SetCellSelectionAnchor(dynamic_cast<TgwGridColumn*>(FocusedItem()));
  TgwCustomGridTableController::FocusedItemChanged(PrevItem);
}

void TgwGridTableController::SelectAll() {
  TgwGridTableView* View = GridTableView();
  View->LockUpdate();
  TryFinally(
      [&] {
        TgwCustomGridTableController::SelectAll();
        if (IsCellMultiSelect()) SelectColumnRange(nullptr, nullptr);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwGridTableController::ClearSelection() {
  ClearColumnSelection();
  TgwCustomGridTableController::ClearSelection();
}

void TgwGridTableController::SelectOnlyFocused() {
  TgwGridTableView* View = GridTableView();
  auto* Focused = dynamic_cast<TgwGridColumn*>(FocusedItem());
  View->LockUpdate();
  TryFinally(
      [&] {
        TgwCustomGridTableController::SelectOnlyFocused();
        if (!IsCellMultiSelect()) return;
        if (FSelectedColumns.size() == 1 && FSelectedColumns.front() == Focused) return;
        ClearColumnSelection();
        if (Focused) Focused->SetSelected(true);
        SetCellSelectionAnchor(Focused);
      },
      [&] { View->UnlockUpdate(); });
}

void TgwGridTableController::SelectToFocused(bool ReplaceSelection) {
  TgwCustomGridTableController::SelectToFocused(ReplaceSelection);
  if (IsCellMultiSelect())
    SelectColumnRange(CellSelectionAnchor(), dynamic_cast<TgwGridColumn*>(FocusedItem()));
}

bool TgwGridTableController::ClickSelects(TgwCustomGridHitTest* HitTest) const {
  if (!TgwCustomGridTableController::ClickSelects(HitTest)) return false;
  // A press beside the filter row's cells selects nothing.
  auto* RecordHit = static_cast<TgwGridRecordHitTest*>(HitTest);
  return !(RecordHit->Record() == GridTableView()->ViewData()->FilterRow() &&
           !dynamic_cast<TgwGridRecordCellHitTest*>(HitTest));
}

void TgwGridTableController::SelectByMouseDown(TgwCustomGridHitTest* HitTest, TShiftState Shift) {
  if (!IsCellMultiSelect()) return TgwCustomGridTableController::SelectByMouseDown(HitTest, Shift);
  auto* CellHit = dynamic_cast<TgwGridRecordCellHitTest*>(HitTest);
  auto* Column = CellHit ? dynamic_cast<TgwGridColumn*>(CellHit->Item()) : nullptr;
  if (Column && Column->Selected() && CellHit->Record()->IsSelected() && !Shift.Contains(ssLeft))
    return;
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  TgwCustomGridTableController::SelectByMouseDown(HitTest, Shift);
  if (ViewRef && dynamic_cast<TgwGridRowIndicatorHitTest*>(HitTest))
    SelectColumnRange(nullptr, nullptr);
}

bool TgwGridTableController::DefersUnselectOnClick() const {
  return TgwCustomGridTableController::DefersUnselectOnClick() && !IsCellMultiSelect();
}

bool TgwGridTableController::CtrlShiftExtends() const {
  return !IsCellMultiSelect();
}

bool TgwGridTableController::CtrlToggles() const {
  return !IsCellMultiSelect();
}

void TgwGridTableController::SelectByKey(Word& Key, TShiftState Shift) {
  if (!IsCellMultiSelect()) return TgwCustomGridTableController::SelectByKey(Key, Shift);
  if (KeyModifiers(Shift).Contains(ssShift)) {
    SelectToFocused(true);
    return;
  }
  DataController()->SetSelectionAnchor(DataController()->GetFocusedRowIndex());
  SelectOnlyFocused();
}

bool TgwGridTableController::PullFocusingEnabled() const {
  return TgwCustomGridTableController::PullFocusingEnabled() || IsCellMultiSelect();
}

bool TgwGridTableController::PullScrollDirectionAt(Integer X, Integer Y,
                                                   TgwGridScrollDirection& Direction) const {
  if (TgwCustomGridTableController::PullScrollDirectionAt(X, Y, Direction)) return true;
  TRect Area;
  GridTableView()->TableViewInfo()->GetHorzScrollArea(Area);
  if (X < Area.Left)
    Direction = TgwGridScrollDirection::Left;
  else if (X >= Area.Right)
    Direction = TgwGridScrollDirection::Right;
  else
    return false;
  return true;
}

void TgwGridTableController::PullFocusScroll(TgwGridScrollDirection Direction) {
  const bool Right = Direction == TgwGridScrollDirection::Right;
  if (!Right && Direction != TgwGridScrollDirection::Left)
    return TgwCustomGridTableController::PullFocusScroll(Direction);
  TgwCustomGridRecord* Record = FocusedRecord();
  if (!Record || !Record->CanFocusCells() || !Record->HasDataCells()) return;
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  const Integer From = FocusedItem() ? FocusedItem()->VisibleIndex() : -1;
  if (!FocusNextItem(From, Right, false, false) || !ViewRef) return;
  if (IsMultiSelecting(false)) SelectToFocused(true);
}

TgwGridEditingControllerClass TgwGridTableController::EditingControllerClass() const {
  return ClassOf<TgwGridTableEditingController>();
}

TgwCustomGridCustomizationFormClass TgwGridTableController::CustomizationFormClass() const {
  return ClassOf<TgwGridTableCustomizationForm>();
}

TgwCustomGridItemsCustomizationPopupClass
TgwGridTableController::ItemsCustomizationPopupClass() const {
  return ClassOf<TgwGridColumnsCustomizationPopup>();
}

void TgwGridTableController::DoKeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomGridView> ViewRef(GridView());
  if (Key == VK_PRIOR && (EnterSpecialRowsUp() || (ViewRef && IsSpecialRowFocused()))) {
    Key = 0;
    return;
  }
  if (!ViewRef) return;
  if (Key == VK_NEXT && LeaveSpecialRowsDown()) {
    Key = 0;
    return;
  }
  if (!ViewRef) return;
  if (Key == VK_LEFT || Key == VK_RIGHT) {
    const Integer From = FocusedItem() ? FocusedItem()->VisibleIndex() : -1;
    TgwCustomGridRecord* Record = FocusedRecord();
    if (Record && Record->HasDataCells() && TableView()->OptionsSelection()->CellSelect() &&
        FocusNextItem(From, Key == VK_RIGHT, false, false)) {
      Key = 0;
      return;
    }
    if (!ViewRef) return;
  }
  TgwCustomGridTableController::DoKeyDown(Key, Shift);
  if (!ViewRef || Key == 0) return;
  const bool Ctrl = KeyModifiers(Shift).Contains(ssCtrl);
  switch (Key) {
  case VK_HOME:
  case VK_END: {
    TgwCustomGridRecord* Record = FocusedRecord();
    const bool First = Key == VK_HOME;
    if (Ctrl || !Record || !Record->CanFocusCells() || !Record->HasDataCells()) {
      if (First)
        GoToFirst(false);
      else
        GoToLast(false);
    } else {
      FocusNextItem(-1, First, false, false);
    }
    return;
  }
  case VK_LEFT:
  case VK_RIGHT:
    SetLeftPos(FLeftPos + (Key == VK_RIGHT ? 10 : -10));
    return;
  case VK_UP:
  case VK_DOWN: {
    const bool Down = Key == VK_DOWN;
    if (Down ? LeaveSpecialRowsDown() : EnterSpecialRowsUp()) return;
    if (!ViewRef) return;
    const bool FromSpecialRow = IsSpecialRowFocused();
    if (!FocusRowBy(Down, Shift) && ViewRef && FromSpecialRow) Key = 0;
    return;
  }
  default:
    return;
  }
}
