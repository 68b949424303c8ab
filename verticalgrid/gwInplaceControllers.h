#pragma once
// The parts an editing control hands its decisions to: the controller
// (focus, keys, mouse, incremental search, refreshing the focused record's
// cells), its editing controller (the in-place editor's life: taken from
// the editor list, placed over the focused cell, its value written back),
// the hit test, hot tracking and the cell navigator.

#include <memory>

#include "core/gwControls.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwTimer;
class THintWindow;

class TgwCustomControlController : public TObject {
  GW_CLASS(TgwCustomControlController, TObject)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;

  // Makes the editing controller, hit test, hot track controller and
  // navigator of the control's classes.
  explicit TgwCustomControlController(TgwEditingControl* AControl);
  // Frees the navigator, editing controller, hot track controller and hit
  // test, in that order.
  ~TgwCustomControlController() override;

  TgwEditingControl* Control() const { return FControl; }
  TgwEditingController* EditingController() const { return FEditingController.get(); }
  TgwCustomHitTestController* HitTestController() const { return FHitTestController.get(); }
  TgwHotTrackController* HotTrackController() const { return FHotTrackController.get(); }
  TgwCustomCellNavigator* Navigator() const { return FNavigator.get(); }

  // --- Flags the control sets around input ------------------------------------------
  bool ButtonPressed() const { return FButtonPressed; }
  void SetButtonPressed(bool Value) { FButtonPressed = Value; }
  // Set only while Esc or WM_CANCELMODE is being handled.
  bool DragCancel() const { return FDragCancel; }
  void SetDragCancel(bool Value) { FDragCancel = Value; }
  // The object under a drag (a sizing drag resizes it); set by descendants.
  TObject* DragItem() const { return FDragItem; }
  void SetDragItem(TObject* Value) { FDragItem = Value; }

  // --- Focus ----------------------------------------------------------------------
  TgwCustomInplaceEditContainer* FocusedItem() const;
  // Answers whether the item is now focused.
  virtual bool SetFocusedItem(TgwCustomInplaceEditContainer* AItem);
  // The cell of AItem in the focused record; nil when it has none.
  virtual TgwEditCellViewInfo* FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) = 0;
  TgwEditCellViewInfo* EditingCellViewInfo();
  virtual Integer FocusedRecordPos() const;
  virtual bool CanFocusRecord(Integer) { return true; }
  // Answers whether ARecordIndex is now the focused record.
  virtual bool FocusRecord(Integer ARecordIndex);
  // Moves the focus to a record and an item; CheckEdit runs once, after both.
  virtual void SetFocusedRecordItem(Integer ARecordIndex, TgwCustomInplaceEditContainer* AItem);
  virtual void FocusedRecordChanged(Integer APrevRecord, Integer ANewRecord);
  virtual void UpdateRecord(Integer) {}
  virtual void MakeFocusedItemVisible() = 0;
  virtual void MakeFocusedRecordVisible() = 0;
  // Recalculates the item's focused cell; a changed height lays out again.
  virtual void RefreshItemCell(TgwCustomInplaceEditContainer* AItem);
  // Recalculates the focused record's cells; a changed height lays the
  // control out again.
  virtual void RefreshFocusedRecordCells();
  virtual void RefreshSelectionParams();
  // Whether the control or its editor has the focus, as last seen.
  bool IsFocused() const { return FFocused; }
  virtual void SetFocused(bool Value) { FFocused = Value; }
  virtual void UpdateFocusState();
  virtual void FocusChanged();
  // False only while a focused control's shown value would be refused.
  virtual bool ControlAcceptsFocus() const;
  virtual void ControlExit();
  bool IsEditFocused() const;
  // After the editor went: the control takes the focus it had.
  virtual void AfterEditRemoved();

  // --- Options as they act now ------------------------------------------------------
  virtual bool AlwaysShowEditorActive() const;
  virtual bool ImmediateEditorActive() const;
  virtual bool GoToNextCellOnEnterActive() const;
  virtual bool GoToNextCellOnTabActive() const;
  virtual bool FocusCellOnCycleActive() const;
  // A new record nobody touched is cancelled on leaving it.
  virtual bool CancelsOnExit() const;
  virtual bool PostsImmediately() const { return false; }

  // --- Keys -------------------------------------------------------------------------
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(TKeyChar& Key);
  virtual void KeyUp(Word&, TShiftState) {}
  // The keys an editor hands back to the controller.
  virtual bool IsControllerKey(Word AKey, TShiftState AShift) const;
  virtual void BeforeEditKeyDown(Word&, TShiftState) {}
  virtual void PageScroll(bool, TShiftState) {}
  // While set, KeyDown leaves the search and the navigator out.
  bool RecordKeysBlocked() const { return FRecordKeysBlocked; }
  void SetRecordKeysBlocked(bool Value) { FRecordKeysBlocked = Value; }
  // The control's WM_IME_STARTCOMPOSITION.
  virtual void ImeStartComposition();

  // --- Incremental search ---------------------------------------------------------
  // The options' search item when set, else the focused item.
  TgwCustomInplaceEditContainer* SearchItem() const;
  virtual TgwCustomInplaceEditContainer* IncSearchingItem() const;
  virtual bool IsIncSearching() const;
  virtual String GetIncSearchText() const;
  void SetIncSearchText(const String& AText);
  virtual void CancelIncSearch();
  // Answers the key left over.
  virtual Word IncSearchKeyDown(Word AKey, TShiftState AShift);
  virtual void SearchLocate(TgwCustomInplaceEditContainer* AItem, const String& AText);
  virtual void SearchLocateNext(TgwCustomInplaceEditContainer* AItem, bool AForward);

  // --- Mouse and painting -----------------------------------------------------------
  // The running drag's feedback is taken off before a paint and drawn
  // again after it.
  virtual void BeforePaint();
  virtual void AfterPaint();
  virtual void BeforeMouseDown(TMouseButton, TShiftState, Integer, Integer);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void DblClick() {}
  virtual void EditDblClick();
  virtual void HandleMouseDown(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void HandleMouseMove(TShiftState, Integer, Integer) {}
  virtual void HandleMouseUp(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void HandleMouseLeave();
  virtual void HandleCancelMode() { UpdateFocusState(); }
  virtual void RefreshHitTest();
  virtual void CancelHint();
  virtual TCursor GetCursor(Integer, Integer) const { return crDefault; }
  virtual void BeforeEditPlacement() {}

  // --- Scrolling and dragging ----------------------------------------------------------
  virtual void SupplyScrollBarParams() {}
  virtual bool AllowsScrollBarCompensation(TScrollBarKind) const { return false; }
  virtual void Scroll(TScrollBarKind, TScrollCode, Integer&) {}
  // The bar the wheel scrolls when the control's own rule finds none: 0 none,
  // 1 horizontal, 2 vertical.
  virtual Integer WheelScrollTarget() const { return 0; }
  // 0: horizontal, 1: vertical.
  virtual Integer GetResizeDirection() const { return 0; }
  virtual TgwDragAndDropObjectClass GetDragAndDropObjectClass() const { return nullptr; }
  virtual bool CanBeginAutoDrag(Integer, Integer) const { return false; }
  virtual bool CanStartDragAndDrop(const TPoint&) const { return false; }
  virtual void BeforeStartDrag() {}
  virtual void StartDrag(TDragObject*&) {}
  virtual void DragOver(TObject*, Integer, Integer, TDragState, bool&);
  virtual void DragDrop(TObject*, Integer, Integer) {}
  virtual void EndDrag(TObject*, Integer X, Integer Y);
  virtual void EnterDragAndDrop();
  virtual void TrackDragAndDrop(const TPoint&, bool&) {}
  virtual void FinishDragAndDrop(bool);

  // --- Showing the editor ---------------------------------------------------------------
  // Shows the editor on the focused item while AlwaysShowEditor asks for it.
  virtual void CheckEdit();
  void RequestCheckEdit();
  void ClearCheckEditRequest() { FCheckEditPending = false; }
  void RunPendingCheckEdit();
  // After a click: unless an editor is active, a drag runs or the item hit
  // is no edit cell, a CheckEdit once painted.
  void RequestCheckEditAfterMouse();
  // Runs ABody with CheckEdit suspended.
  template <class B> void WithCheckEditSuspended(B&& ABody);
  // The hit test and hot tracking forget what they held.
  virtual void ClearHitState();
  // Whether an editor was shown when the current press began.
  bool EditingBeforeDrag() const { return FEditingBeforeDrag; }

protected:
  virtual void FocusedItemChanged(TgwCustomInplaceEditContainer* APrevItem);

private:
  TgwEditingControl* FControl;
  std::unique_ptr<TgwCustomHitTestController> FHitTestController;
  std::unique_ptr<TgwHotTrackController> FHotTrackController;
  std::unique_ptr<TgwEditingController> FEditingController;
  std::unique_ptr<TgwCustomCellNavigator> FNavigator;
  TWeakRef<TgwCustomInplaceEditContainer> FFocusedItem;
  TObject* FDragItem = nullptr;
  bool FFocused = false;
  bool FButtonPressed = false;
  bool FDragCancel = false;
  bool FAllowCheckEdit = true;
  bool FCheckEditPending = false;
  bool FEditingBeforeDrag = false;
  bool FWasFocusedBeforeClick = false;
  bool FDoubleClick = false;
  bool FCellsRefreshDisabled = false;
  bool FRecordKeysBlocked = false;
  bool FEatKeyPress = false;
};
using TgwCustomControlControllerClass = TClassOf<TgwCustomControlController>;

template <class B> void TgwCustomControlController::WithCheckEditSuspended(B&& ABody) {
  const bool Allowed = FAllowCheckEdit;
  FAllowCheckEdit = false;
  TWeakRef<TgwCustomControlController> Self(this);
  TryFinally(std::forward<B>(ABody), [&] {
    if (Self) FAllowCheckEdit = Allowed;
  });
}

// The in-place editor of the control: which container it edits, and the
// editor taken from its list for that container's properties.
class TgwEditingController : public TObject {
  GW_CLASS(TgwEditingController, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwEditingController(TgwCustomControlController* AController);
  // The show-editor timer, then the editor list (with the editors).
  ~TgwEditingController() override;

  TgwCustomControlController* Controller() const { return FController; }
  TgwInplaceEditList* EditList() const { return FEditList.get(); }
  TgwCustomEdit* Edit() const;
  TgwCustomInplaceEditContainer* EditingItem() const;
  // Refused when the item cannot edit or OnEditing says no.
  virtual void SetEditingItem(TgwCustomInplaceEditContainer* AItem);
  // Whether an editor is shown.
  bool IsEditing() const { return Edit() != nullptr; }
  bool IsHiding() const { return FHiding; }
  // Inside SetEditingItem.
  bool IsChangingItem() const { return FChangingItem; }
  // While the editor is taken, activated or hidden.
  bool IsBusy() const { return FPreparing || FActivating || FHiding; }
  // Set when a refused value kept the editor on leaving it; presses are
  // then ignored until the next hide.
  bool IsErrorOnLeaving() const;
  // Nil item: the focused item.
  virtual void ShowEdit(TgwCustomInplaceEditContainer* AItem);
  virtual void ShowEditByKey(TgwCustomInplaceEditContainer* AItem, TKeyChar AKey);
  virtual void ShowEditByMouse(TgwCustomInplaceEditContainer* AItem, TShiftState AShift, Integer X,
                               Integer Y);
  // Hides the editor, taking its value when AAccept; a refused value
  // aborts silently and the editor stays.
  virtual void HideEdit(bool AAccept);
  virtual void UpdateEditValue();
  virtual void PostEditorValue();
  // The editor's place is computed again before the next paint.
  void RequestEditUpdate() { FEditUpdateNeeded = true; }
  bool EditUpdateNeeded() const { return FEditUpdateNeeded; }
  void UpdateEditIfNeeded();
  // The editor moves out of sight, still alive.
  virtual void ParkEdit();
  virtual void MarkEditUnplaced() { FEditPlaced = false; }
  virtual bool IsEditIdle() const;
  virtual bool HidesEditOnFocusLoss() const;
  virtual bool HidesEditOnRecordChange() const;
  // The editing item's properties for the focused record, as the editor
  // uses them.
  TgwCustomEditProperties* GetCurrentEditProperties() const;
  // Drops the editor made for AProperties (a repository item went).
  void RemoveEditorFor(TgwCustomEditProperties* AProperties);
  void DropEditorFor(TgwCustomEditProperties* AProperties) { RemoveEditorFor(AProperties); }

  // --- The delayed editor of a click on the focused cell --------------------------------
  void StartShowEditTimer(TgwCustomInplaceEditContainer* AItem);
  void StopShowEditTimer();
  bool IsShowEditTimerPending() const;
  // A container leaving the control stops what waits for it.
  void ForgetItem(TgwCustomInplaceEditContainer* AItem);

protected:
  virtual bool PrepareEdit(TgwCustomInplaceEditContainer* AItem, bool AIsMouseEvent);
  virtual void InitEdit();
  virtual void AssignEditEvents();
  virtual void UnassignEditEvents();
  void PlaceEdit();
  void UpdateEdit();
  void RemoveEdit();

  // --- The editor's events -----------------------------------------------------------
  virtual void EditAfterKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void EditContentChanged(TObject* Sender);
  virtual void EditDblClick(TObject* Sender);
  virtual void EditEditing(TObject* Sender, bool& CanEdit);
  virtual void EditFocusChanged(TObject* Sender);
  virtual void EditExit(TObject* Sender);
  virtual void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void EditKeyPress(TObject* Sender, TKeyChar& Key);
  virtual void EditKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void EditPostValue(TObject* Sender);
  virtual void EditValueChanged(TObject* Sender);

private:
  TgwEditingControl* Control() const;
  bool IsControlDestroying() const;
  // The editor's answers after its activation.
  template <class A>
  void Show(TgwCustomInplaceEditContainer* AItem, bool AIsMouseEvent, A&& AActivate);
  void ShowEditOnTimer(TObject* Sender);

  TgwCustomControlController* FController;
  std::unique_ptr<TgwInplaceEditList> FEditList;
  TWeakRef<TgwCustomEdit> FEdit;
  TWeakRef<TgwCustomInplaceEditContainer> FEditingItem;
  TNotifyEvent FSavedPropertiesChange;
  TNotifyEvent FSavedEditValueChanged;
  TWeakRef<TgwCustomEditProperties> FHookedProperties;
  std::unique_ptr<TgwTimer> FShowEditTimer;
  TWeakRef<TgwCustomInplaceEditContainer> FShowEditItem;
  bool FChangingItem = false;
  bool FPreparing = false;
  bool FActivating = false;
  bool FHiding = false;
  bool FInitiating = false;
  bool FEditUpdateNeeded = false;
  bool FEditPlaced = false;
  bool FErrorOnLeaving = false;
  // The editor lost the focus and no exit has hidden it yet.
  bool FLeaving = false;
};
using TgwEditingControllerClass = TClassOf<TgwEditingController>;

// What is under a point of the control.
class TgwCustomHitTestController : public TObject {
  GW_CLASS(TgwCustomHitTestController, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwCustomHitTestController(TgwCustomControlController* AController)
      : FController(AController) {}

  TgwCustomControlController* Controller() const { return FController; }
  const TPoint& HitPoint() const { return FHitPoint; }
  TgwCustomViewInfoItem* HitItem() const { return FHitItem; }
  // Whether the current hit test runs for a mouse event.
  bool IsMouseEvent() const { return FMouseEvent; }
  TShiftState Shift() const { return FShift; }
  void HitTestAt(const TPoint& P);
  // For a mouse event: hot tracking and hints follow.
  void HitTestMouseAt(Integer X, Integer Y, TShiftState AShift);
  // Runs again at the last point.
  void Recalculate() { HitTestAt(FHitPoint); }
  // A cell going forgets being hit.
  void ForgetHitItem(TgwCustomViewInfoItem* AItem);
  virtual void ClearState();
  virtual bool DesignHitAt(Integer X, Integer Y, TShiftState AShift);
  virtual TCursor DesignCursor() const { return crDefault; }
  bool HitsEditCell() const;
  // The hit item as an edit cell; nil when it is none.
  TgwEditCellViewInfo* HitEditCell() const;

protected:
  // The item at the hit point: the first visible edit cell holding it.
  virtual void DoCalculate();
  virtual void HitItemChanged(TgwCustomViewInfoItem*) {}
  void SetHitItem(TgwCustomViewInfoItem* AItem);

private:
  TgwCustomControlController* FController;
  TPoint FHitPoint{-1, -1};
  TgwCustomViewInfoItem* FHitItem = nullptr;
  TShiftState FShift;
  bool FMouseEvent = false;
};
using TgwCustomHitTestControllerClass = TClassOf<TgwCustomHitTestController>;

// The view info item under the mouse: it is told when the mouse enters,
// moves over and leaves it, and shows its hint.
class TgwHotTrackController : public TObject {
  GW_CLASS(TgwHotTrackController, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwHotTrackController(TgwCustomControlController* AController);
  ~TgwHotTrackController() override;

  TgwCustomControlController* Controller() const { return FController; }
  TgwCustomViewInfoItem* HotElement() const { return FHotElement; }
  bool ShowHintFlag() const { return FShowHint; }
  void SetShowHintFlag(bool Value) { FShowHint = Value; }
  void SetHotElement(TgwCustomViewInfoItem* AElement, const TPoint& P);
  virtual void Reset();
  void ElementDestroyed(TgwCustomViewInfoItem* AElement);
  void CancelHint() { HideHint(); }
  bool IsHintVisible() const { return FHintVisible; }
  const String& HintText() const { return FHintText; }
  // Screen coordinates.
  const TRect& HintRect() const { return FHintRect; }

protected:
  virtual void BeforeHideHint() {}
  virtual void BeforeShowHint() {}

private:
  bool HintsAllowed() const;
  bool PrepareHint();
  void ShowHint();
  void HideHint();
  void ShowHintOnTimer(TObject* Sender);
  void HideHintOnTimer(TObject* Sender);
  void ArmTimer(Integer AInterval, void (TgwHotTrackController::*AHandler)(TObject*));

  TgwCustomControlController* FController;
  TgwCustomViewInfoItem* FHotElement = nullptr;
  TPoint FHotPoint{-1, -1};
  TgwCustomViewInfoItem* FHintElement = nullptr;
  bool FShowHint = false;
  bool FHintVisible = false;
  String FHintText;
  TRect FHintRect;
  std::unique_ptr<TgwTimer> FTimer;
  std::unique_ptr<THintWindow> FHintWindow;
};
using TgwHotTrackControllerClass = TClassOf<TgwHotTrackController>;

// Moves the focus from cell to cell. A descendant knows the layout: rows
// of cells, the focused position and how to focus a cell.
class TgwCustomCellNavigator : public TObject {
  GW_CLASS(TgwCustomCellNavigator, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwCustomCellNavigator(TgwCustomControlController* AController)
      : FController(AController) {}

  TgwCustomControlController* Controller() const { return FController; }
  bool TabMovesByRows() const { return FTabMovesByRows; }
  bool EnterMovesByRows() const { return FEnterMovesByRows; }
  void SetEatKeyPress(bool Value) { FEatKeyPress = Value; }

  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(TKeyChar& Key);
  virtual void FocusNextCell(bool AForward, bool AByRows, TShiftState AShift);
  virtual void FocusedCellChanged(Integer, Integer) {}

protected:
  // From (ARow, ACell) on, in AForward's direction: the first cell that
  // takes the focus and is a tab stop (nil when none).
  virtual TgwCustomInplaceEditContainer* SelectCell(bool AForward, bool AByRows, Integer& ACell,
                                                    Integer& ARow);
  virtual void CalcNextRow(bool AForward, Integer& ARow, Integer& ACell) = 0;
  // Nil outside the row.
  virtual TgwCustomInplaceEditContainer* GetCellContainer(Integer ARow, Integer ACell) = 0;
  virtual Integer GetCount(Integer ARow) = 0;
  // The focused position.
  virtual void Init(Integer& ARow, Integer& ACell, Integer& ARowCount) = 0;
  virtual bool MayFocusedEmptyRow(Integer) { return false; }
  virtual void SetFocusCell(Integer ARow, Integer ACell, TShiftState AShift) = 0;
  virtual void StartEditByKey(TKeyChar& Key);
  Integer RowCount() const { return FRowCount; }
  void SetMovesByRows(bool ATab, bool AEnter) {
    FTabMovesByRows = ATab;
    FEnterMovesByRows = AEnter;
  }

private:
  TgwCustomControlController* FController;
  Integer FRowCount = 0;
  bool FTabMovesByRows = false;
  bool FEnterMovesByRows = false;
  bool FEatKeyPress = false;
};
using TgwCustomCellNavigatorClass = TClassOf<TgwCustomCellNavigator>;
