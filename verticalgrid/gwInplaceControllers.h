#pragma once
// The parts an editing control hands its decisions to: the controller
// (focus, keys, mouse, refreshing the focused record's cells), its editing
// controller (the in-place editor), hit test, hot tracking and cell
// navigation. Here they answer what the control, its containers and its
// view info ask of them; keyboard and mouse navigation and in-place editing
// build on them.

#include <memory>

#include "core/gwControls.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/classes/WeakLinks.h"
#include "verticalgrid/gwVerticalGridFwd.h"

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

  // --- Focus ----------------------------------------------------------------------
  TgwCustomInplaceEditContainer* FocusedItem() const;
  // Answers whether the item is now focused.
  virtual bool SetFocusedItem(TgwCustomInplaceEditContainer* AItem);
  // The cell of AItem in the focused record; nil when it has none.
  virtual TgwEditCellViewInfo* FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) = 0;
  virtual void FocusedRecordChanged(Integer APrevRecord, Integer ANewRecord);
  virtual void UpdateRecord(Integer) {}
  // Recalculates the focused record's cells; a changed height lays the
  // control out again.
  virtual void RefreshFocusedRecordCells();
  virtual void RefreshSelectionParams();
  virtual void UpdateFocusState();
  virtual bool ControlAcceptsFocus() const { return true; }
  virtual void ControlExit() {}
  bool IsEditFocused() const;

  // --- Input the control forwards ------------------------------------------------------
  virtual void BeforePaint() {}
  virtual void AfterPaint() { RunPendingCheckEdit(); }
  virtual void KeyDown(Word&, TShiftState) {}
  virtual void KeyPress(TKeyChar&) {}
  virtual void KeyUp(Word&, TShiftState) {}
  virtual void BeforeMouseDown(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void MouseDown(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void MouseMove(TShiftState, Integer, Integer) {}
  virtual void MouseUp(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void DblClick() {}
  virtual void HandleMouseLeave() {}
  virtual void HandleCancelMode() { UpdateFocusState(); }
  virtual void RefreshHitTest();
  virtual void CancelHint() {}
  virtual void CancelIncSearch() {}
  virtual TCursor GetCursor(Integer, Integer) const { return crDefault; }

  // --- Scrolling and dragging ----------------------------------------------------------
  virtual void SupplyScrollBarParams() {}
  virtual bool AllowsScrollBarCompensation(TScrollBarKind) const { return false; }
  virtual void Scroll(TScrollBarKind, TScrollCode, Integer&) {}
  virtual TgwDragAndDropObjectClass GetDragAndDropObjectClass() const { return nullptr; }
  virtual bool CanBeginAutoDrag(Integer, Integer) const { return false; }
  virtual bool CanStartDragAndDrop(const TPoint&) const { return false; }
  virtual void BeforeStartDrag() {}
  virtual void StartDrag(TDragObject*&) {}
  virtual void DragOver(TObject*, Integer, Integer, TDragState, bool&) {}
  virtual void DragDrop(TObject*, Integer, Integer) {}
  virtual void EndDrag(TObject*, Integer, Integer) {}
  virtual void EnterDragAndDrop() {}
  virtual void TrackDragAndDrop(const TPoint&, bool&) {}
  virtual void FinishDragAndDrop(bool);

  // --- Showing the editor ---------------------------------------------------------------
  // Shows the editor on the focused item while AlwaysShowEditor asks for it.
  virtual void CheckEdit();
  void RequestCheckEdit();
  void RunPendingCheckEdit();
  // After a click: unless an editor is active, a drag runs or the item hit
  // is no edit cell, a CheckEdit once painted.
  void RequestCheckEditAfterMouse();
  // The hit test and hot tracking forget what they held.
  virtual void ClearHitState();

private:
  TgwEditingControl* FControl;
  std::unique_ptr<TgwCustomHitTestController> FHitTestController;
  std::unique_ptr<TgwHotTrackController> FHotTrackController;
  std::unique_ptr<TgwEditingController> FEditingController;
  std::unique_ptr<TgwCustomCellNavigator> FNavigator;
  TWeakRef<TgwCustomInplaceEditContainer> FFocusedItem;
  bool FButtonPressed = false;
  bool FDragCancel = false;
  bool FCheckEditPending = false;
};
using TgwCustomControlControllerClass = TClassOf<TgwCustomControlController>;

// The in-place editor of the control: which container it edits.
class TgwEditingController : public TObject {
  GW_CLASS(TgwEditingController, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwEditingController(TgwCustomControlController* AController);
  ~TgwEditingController() override;

  TgwCustomControlController* Controller() const { return FController; }
  TgwInplaceEditList* EditList() const { return FEditList.get(); }
  TgwCustomEdit* Edit() const { return FEdit; }
  TgwCustomInplaceEditContainer* EditingItem() const;
  virtual void SetEditingItem(TgwCustomInplaceEditContainer* AItem);
  bool IsEditing() const { return FEdit != nullptr; }
  bool IsHiding() const { return FHiding; }
  // Set when a refused value kept the editor on leaving it; presses are
  // then ignored until the next hide.
  bool IsErrorOnLeaving() const { return FErrorOnLeaving; }
  virtual void ShowEdit(TgwCustomInplaceEditContainer*) {}
  // Hides the editor, taking its value when AAccept.
  virtual void HideEdit(bool AAccept);
  virtual void UpdateEditValue() {}
  virtual void PostEditorValue() {}
  // The editor's place is computed again before the next paint.
  void RequestEditUpdate() { FEditUpdateNeeded = true; }
  bool EditUpdateNeeded() const { return FEditUpdateNeeded; }
  // Drops the editor made for AProperties (a repository item went).
  void DropEditorFor(TgwCustomEditProperties* AProperties);

private:
  TgwCustomControlController* FController;
  std::unique_ptr<TgwInplaceEditList> FEditList;
  TgwCustomEdit* FEdit = nullptr;
  TWeakRef<TgwCustomInplaceEditContainer> FEditingItem;
  bool FHiding = false;
  bool FErrorOnLeaving = false;
  bool FEditUpdateNeeded = false;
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
  bool IsMouseEvent() const { return FMouseEvent; }
  TShiftState Shift() const { return FShift; }
  // Finds the item at (X, Y).
  void HitTestAt(Integer X, Integer Y, TShiftState AShift, bool AMouseEvent);
  // Runs again at the last point.
  void Recalculate();
  // A cell going forgets being hit.
  void ForgetHitItem(TgwCustomViewInfoItem* AItem);
  virtual void ClearState();
  virtual bool DesignHitAt(Integer X, Integer Y, TShiftState AShift);
  virtual TCursor DesignCursor() const { return crDefault; }
  bool HitsEditCell() const;

protected:
  // The item at the hit point: the first visible edit cell holding it.
  virtual void DoCalculate();
  void SetHitItem(TgwCustomViewInfoItem* AItem) { FHitItem = AItem; }

private:
  TgwCustomControlController* FController;
  TPoint FHitPoint{-1, -1};
  TgwCustomViewInfoItem* FHitItem = nullptr;
  TShiftState FShift;
  bool FMouseEvent = false;
};
using TgwCustomHitTestControllerClass = TClassOf<TgwCustomHitTestController>;

// Which cell shows its hot parts.
class TgwHotTrackController : public TObject {
  GW_CLASS(TgwHotTrackController, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwHotTrackController(TgwCustomControlController* AController)
      : FController(AController) {}

  TgwCustomControlController* Controller() const { return FController; }
  TObject* HotElement() const { return FHotElement; }
  virtual void Reset() { FHotElement = nullptr; }
  void ElementDestroyed(TObject* AElement);

private:
  TgwCustomControlController* FController;
  TObject* FHotElement = nullptr;
};
using TgwHotTrackControllerClass = TClassOf<TgwHotTrackController>;

// Moves the focus from cell to cell.
class TgwCustomCellNavigator : public TObject {
  GW_CLASS(TgwCustomCellNavigator, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlController*>;

  explicit TgwCustomCellNavigator(TgwCustomControlController* AController)
      : FController(AController) {}

  TgwCustomControlController* Controller() const { return FController; }
  virtual void FocusedCellChanged(Integer, Integer) {}

private:
  TgwCustomControlController* FController;
};
using TgwCustomCellNavigatorClass = TClassOf<TgwCustomCellNavigator>;

// The picture that follows the mouse while a drag shows one.
class TgwDragImageHelper : public TObject {
  GW_CLASS(TgwDragImageHelper, TObject)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*, TPoint>;

  TgwDragImageHelper(TgwEditingControl* AControl, TPoint AStartPoint)
      : FControl(AControl), FStartPoint(AStartPoint) {}

  TgwEditingControl* Control() const { return FControl; }
  const TPoint& StartPoint() const { return FStartPoint; }

private:
  TgwEditingControl* FControl;
  TPoint FStartPoint;
};
using TgwDragImageHelperClass = TClassOf<TgwDragImageHelper>;
