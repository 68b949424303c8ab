#pragma once
// The vertical grid's controller: mouse and keys turned into focus moves,
// expanding and collapsing, row, header and band sizing, row tracking,
// dragging rows (inside the grid and to the customization form), record
// insertion and deletion, and scrolling through the scroller it owns. The
// hit test names what lies under a point; the cell navigator walks rows
// and (record, editor) cells.

#include <memory>

#include "core/gwControls.h"
#include "platform/controls/DragManager.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwInplaceDragObjects.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TCustomForm;
class TTimer;
class TgwCustomRowHeaderInfo;
class TgwCustomRowViewInfo;
class TgwRowCaptionInfo;
class TgwvgCustomViewInfo;
class TgwvgHitTest;
class TgwvgScroller;

// The drop cursors, drawn by the grid's unit at start-up.
constexpr TCursor crgwvgInsert = -1228;
constexpr TCursor crgwvgAddChild = -1229;
constexpr TCursor crgwvgAdd = -1230;
constexpr TCursor crgwvgHide = -1241;
constexpr TCursor crgwvgNoDrag = -1242;
// Draws the five cursors and installs them on the screen.
void gwvgInstallCursors();

// Hit codes: bit numbers of the hit test's flags.
enum : Integer {
  vghcBandSizing = 4,
  vghcButton = 5,
  vghcCaption = 6,
  vghcDivider = 7,
  vghcNone = 8,
  vghcCaptionImage = 9,
  vghcIndent = 10,
  vghcRowSizing = 11,
  vghcValue = 12,
  vghcCustomizationForm = 13
};

// What a sizing drag resizes.
enum TgwvgResizeKind : Integer { vgrkNone, vgrkRowHeight, vgrkHeaderWidth, vgrkValueWidth };

class TgwvgController : public TgwCustomControlController, public IgwDragSizing {
  GW_CLASS(TgwvgController, TgwCustomControlController)

public:
  explicit TgwvgController(TgwEditingControl* AControl);
  ~TgwvgController() override;

  TgwCustomVerticalGrid* Grid() const;
  TgwvgCustomViewInfo* ViewInfo() const;
  TgwvgScroller* Scroller() const { return FScroller.get(); }
  TgwvgHitTest* HitTest() const;

  // --- Focus ------------------------------------------------------------------------
  TgwCustomRow* FocusedRow() const;
  // The focused editor inside the focused row; -1 without one.
  Integer FocusedCellIndex() const { return FocusedRow() ? FCellIndex : -1; }
  // The row's first focusable cell; nil: no row.
  void FocusRow(TgwCustomRow* ARow);
  virtual void SetFocusedRowAndCell(TgwCustomRow* ARow, Integer ACellIndex);
  // Set while Tab or Enter walks the editors of the focused multi-editor
  // row first.
  bool ProcessMultiEditorRow() const { return FProcessMultiEditorRow; }
  void MakeRowVisible(TgwCustomRow* ARow);
  bool MakeRecordVisible(Integer ARecord);
  // A layout style change: the top row, left record and band go back to
  // the start and the focused row is brought into sight.
  virtual void ResetScrolling();

  // --- Records ------------------------------------------------------------------------
  virtual bool CanAppend(bool) const { return false; }
  virtual bool CanChangeRecord() const { return false; }
  virtual bool CanDelete(bool) const { return false; }
  virtual bool CanInsert(bool) const { return false; }
  virtual void AppendRecord() {}
  virtual void DeleteRecord() {}
  virtual void InsertRecord() {}

  // --- Sizing and dragging --------------------------------------------------------------
  TgwvgResizeKind ResizeKind() const { return FResizeKind; }
  TgwCustomRow* DragRow() const;
  bool IsRowTrackingTimerRunning() const { return FTrackingTimer != nullptr; }
  // The cursor while a row is dragged, the mouse at a screen point.
  TCursor GetDragCursor(const TPoint& AScreenPoint) const;
  // A row pressed in a list of the customization form: the editor closes
  // unaccepted and the row's drag starts at once from APoint (client
  // coordinates of the grid).
  void BeginCustomizationRowDrag(TgwCustomRow* ARow, const TPoint& APoint);
  TRect GetSizingBoundsRect(Integer ADirection) override;
  Integer GetSizingIncrement(Integer) override { return 1; }
  bool SizesImmediately() override { return true; }
  void ApplySizingDelta(Integer ADirection, Integer ADelta) override;

  // --- The base's decisions -------------------------------------------------------------
  TgwEditCellViewInfo* FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) override;
  void MakeFocusedItemVisible() override;
  void MakeFocusedRecordVisible() override;
  bool PostsImmediately() const override { return true; }
  bool CancelsOnExit() const override;
  bool ImmediateEditorActive() const override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool IsControllerKey(Word AKey, TShiftState AShift) const override;
  void PageScroll(bool ADown, TShiftState AShift) override;
  void BeforeMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void HandleMouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void HandleCancelMode() override;
  TCursor GetCursor(Integer X, Integer Y) const override;
  void SupplyScrollBarParams() override;
  void Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) override;
  Integer GetResizeDirection() const override;
  TgwDragAndDropObjectClass GetDragAndDropObjectClass() const override;
  bool CanStartDragAndDrop(const TPoint& P) const override;
  void EnterDragAndDrop() override;
  void FinishDragAndDrop(bool AAccepted) override;
  bool CanBeginAutoDrag(Integer X, Integer Y) const override;
  void StartDrag(TDragObject*& ADragObject) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  void EndDrag(TObject* Target, Integer X, Integer Y) override;
  void UpdateRecord(Integer ARecordIndex) override;
  void RefreshSelectionParams() override;

protected:
  void FocusedItemChanged(TgwCustomInplaceEditContainer* APrevItem) override;
  // Focus and expansion of a press on a row.
  void HandleRowPress(TShiftState Shift);
  // Right expands, Left collapses a focused row that can expand; answers
  // whether the key was the grid's.
  bool ExpandByArrow(Word Key);
  bool CanExpand(TgwCustomRow* ARow) const;
  // After a collapse the focus leaves a row that went out of sight.
  void FocusVisibleAncestor();
  // The rows that lost and took the focus are painted again, or the grid
  // is laid out when that cannot show the change.
  void RefreshFocusedRows(TgwCustomRow* ARow, TgwCustomRow* APrevious);

private:
  struct TPendingSizing {
    TgwvgResizeKind Kind = vgrkNone;
    TgwCustomRow* Row = nullptr;
  };
  void StartTracking(Integer ADirection);
  void StopTracking();
  void TrackingTick(TObject* Sender);
  void DropOnRow(TgwCustomRow* ATarget, bool AOnCaption);
  void HideInCustomization(TgwCustomRow* ARow);
  bool IsOverCustomizationForm(const TPoint& AScreenPoint) const;
  bool AcceptsDropAt(Integer X, Integer Y);

  std::unique_ptr<TgwvgScroller> FScroller;
  TWeakRef<TgwCustomRow> FFocusedRow;
  Integer FCellIndex = -1;
  TWeakRef<TgwCustomRow> FDragRow;
  bool FDragFromCustomization = false;
  // The drag row came from the customization form, not from the hit test.
  bool FDragRowGiven = false;
  TgwvgResizeKind FResizeKind = vgrkNone;
  TWeakRef<TgwCustomRow> FSizingRow;
  Integer FSizingValue = 0;
  mutable TPendingSizing FPendingSizing;
  std::unique_ptr<TgwControllerAutoScrollingObject> FAutoScroll;
  std::unique_ptr<TTimer> FTrackingTimer;
  Integer FTrackingDirection = 0;
  bool FInTrackingTick = false;
  // Inside SetFocusedRowAndCell: a row without cells keeps the focus.
  bool FSettingRow = false;
  bool FForceShowEditor = false;
  bool FProcessMultiEditorRow = false;
  bool FTrackingEnabled = false;
  bool FWasScroll = false;
};

// Records are inserted, appended and deleted through it, and Left and
// Right move between records.
class TgwvgMultiRecordsController : public TgwvgController {
  GW_CLASS(TgwvgMultiRecordsController, TgwvgController)

public:
  using TgwvgController::TgwvgController;

  TgwVirtualVerticalGrid* VirtualGrid() const;
  bool CanAppend(bool ACheckOptions) const override;
  bool CanChangeRecord() const override;
  bool CanDelete(bool ACheckOptions) const override;
  bool CanInsert(bool ACheckOptions) const override;
  void AppendRecord() override;
  void DeleteRecord() override;
  void InsertRecord() override;
  bool PostsImmediately() const override { return false; }
  bool CancelsOnExit() const override;
  Integer FocusedRecordPos() const override;
  bool FocusRecord(Integer ARecordIndex) override;
  void FocusedRecordChanged(Integer APrevRecord, Integer ANewRecord) override;
  Word IncSearchKeyDown(Word AKey, TShiftState AShift) override;
  void SearchLocate(TgwCustomInplaceEditContainer* AItem, const String& AText) override;
  void SearchLocateNext(TgwCustomInplaceEditContainer* AItem, bool AForward) override;

private:
  // Focuses the found record's cell of the search item.
  void IncSearchFound(TgwCustomInplaceEditContainer* AItem);
  bool FIncSearchLocked = false;
};

class TgwvgHitTest : public TgwCustomHitTestController {
  GW_CLASS(TgwvgHitTest, TgwCustomHitTestController)

public:
  using TgwCustomHitTestController::TgwCustomHitTestController;

  bool HitAt(Integer ACode) const { return (FHitFlags >> ACode) & 1; }
  Integer HitFlags() const { return FHitFlags; }
  TgwCustomRow* HitRow() const { return FHitRow; }
  Integer HitBandIndex() const { return FHitBandIndex; }
  Integer HitCellIndex() const { return FHitCellIndex; }
  TgwRowCaptionInfo* HitCaption() const { return FHitCaption; }
  bool HitInControl() const { return FHitInControl; }
  bool HitAtSizingZone() const;
  // Caption, indent area, caption image or expand button.
  bool HitAtRowHeader() const;
  virtual bool CanDragRow() const;
  // The kind of the sizing zone hit; AVertical for the row-sizing zone.
  virtual TgwvgResizeKind GetSizingKind(bool& AVertical) const;
  void ClearState() override;
  bool DesignHitAt(Integer X, Integer Y, TShiftState AShift) override;
  TCursor DesignCursor() const override;

protected:
  void DoCalculate() override;
  virtual void HitTestBandsAndRows(TgwvgCustomViewInfo* AViewInfo);
  virtual bool HitTestCustomizationForm();
  virtual void HitTestHeader(TgwCustomRowHeaderInfo* AHeader);
  virtual void HitTestValues(TgwCustomRowViewInfo* ARowViewInfo);

private:
  TgwvgController* VgController() const;
  void SetHit(Integer ACode) { FHitFlags |= Integer(1) << ACode; }

  Integer FHitFlags = 0;
  TgwCustomRow* FHitRow = nullptr;
  Integer FHitBandIndex = -1;
  Integer FHitCellIndex = -1;
  TgwRowCaptionInfo* FHitCaption = nullptr;
  TgwCustomViewInfoItem* FHitValue = nullptr;
  bool FHitInControl = false;
};

// Rows are the grid's visible rows; a row's cells are (record, editor)
// pairs: cell = record x the row's editors + editor.
class TgwvgCellNavigator : public TgwCustomCellNavigator {
  GW_CLASS(TgwvgCellNavigator, TgwCustomCellNavigator)

public:
  explicit TgwvgCellNavigator(TgwCustomControlController* AController);

protected:
  void CalcNextRow(bool AForward, Integer& ARow, Integer& ACell) override;
  TgwCustomInplaceEditContainer* GetCellContainer(Integer ARow, Integer ACell) override;
  Integer GetCount(Integer ARow) override;
  void Init(Integer& ARow, Integer& ACell, Integer& ARowCount) override;
  bool MayFocusedEmptyRow(Integer) override { return true; }
  void SetFocusCell(Integer ARow, Integer ACell, TShiftState AShift) override;

private:
  TgwvgController* VgController() const;
  TgwCustomRow* ShownRow(Integer ARow) const;
  Integer RecordCount() const;
};

// The row being dragged: its cursor tells where a drop would put it.
class TgwvgDragImageHelper : public TgwDragImageHelper {
  GW_CLASS(TgwvgDragImageHelper, TgwDragImageHelper)

public:
  using TgwDragImageHelper::TgwDragImageHelper;
  // Over the customization form crDrag; over a caption add-child, over no
  // row add, elsewhere inside insert, outside no-drag.
  static TCursor DragCursorOf(TgwvgController* AController, const TPoint& AScreenPoint);
  TCursor GetDragCursor(const TPoint& AScreenPoint) const;
};

// The platform drag from the grid: a row's drag shows the drop cursors.
class TgwvgRowDragObject : public TgwDragControlObject {
  GW_CLASS(TgwvgRowDragObject, TgwDragControlObject)

public:
  using TgwDragControlObject::TgwDragControlObject;
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
};
