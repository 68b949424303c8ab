#pragma once
// Input of table-like views: the editing controller that opens one in-place
// editor at a time over the focused cell, the controller that turns the
// site's keys and mouse into focus moves, selection, incremental search,
// editing and record operations, and the table view's controller, which
// adds moves inside a row of cells and between rows.

#include <memory>
#include <vector>

#include "grid/gwGridCustomTableView.h"
#include "platform/classes/WeakLinks.h"

class TgwCustomEdit;
class TgwCustomEditData;
class TgwCustomGridItemsCustomizationPopup;
using TgwCustomGridItemsCustomizationPopupClass = TClassOf<TgwCustomGridItemsCustomizationPopup>;
class TgwCustomGridTableController;
class TgwGridFilterMRUItemsPopup;
class TgwGridFilterPopup;
class TgwGridColumn;
class TgwGridTableView;
class TgwInplaceEditList;
class TgwTimer;

// Which way a timer scrolls the records (pull focusing, drag scrolling).
enum class TgwGridScrollDirection { None, Left, Right, Up, Down };

// --- The editing controller -----------------------------------------------------------------

// One editor at a time, taken from a per-view list by the item's editing
// properties and parented to the view's site. Its value goes to the data
// controller through the item when it is hidden accepting it.
class TgwGridEditingController : public TObject {
  GW_CLASS(TgwGridEditingController, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableController*>;

  explicit TgwGridEditingController(TgwCustomGridTableController* AController);
  ~TgwGridEditingController() override;

  TgwCustomGridTableController* Controller() const { return FController; }
  TgwCustomGridTableView* GridView() const;
  TgwInplaceEditList* EditList() const { return FEditList.get(); }
  TgwCustomEdit* Editor() const;
  TgwCustomGridTableItem* EditingItem() const;
  bool IsEditing() const { return EditingItem() != nullptr; }
  bool IsHiding() const { return FHiding; }
  bool IsSettingItem() const { return FSettingItem; }
  bool IsErrorOnExit() const { return FErrorOnExit; }
  // Opens the editor on Item (it becomes the focused item); nil closes it.
  void SetEditingItem(TgwCustomGridTableItem* Item);

  // Nil item: the controller's focused item.
  void ShowEditorFor(TgwCustomGridTableItem* Item);
  void ShowEditorByKey(TgwCustomGridTableItem* Item, TKeyChar Key);
  void ShowEditorByMouse(TgwCustomGridTableItem* Item, TShiftState Shift, Integer X, Integer Y);
  // A refused value on Accept aborts silently; the editor stays with it.
  virtual void HideEditor(bool Accept);
  // The editor follows the focused cell, or goes when the cell has none.
  void UpdateEditorForFocus();
  void PlaceEditor();
  void ApplyPendingEditorUpdate();
  void LoadEditValue();
  void WriteEditValue();
  void RemoveEditorOf(TgwCustomEditProperties* Properties);

  void StartEditShowTimer(TgwCustomGridTableItem* Item);
  void StopEditShowTimer();
  bool IsEditShowTimerPending() const;

  virtual void CheckEditorVisibility();
  virtual void ResetEditorPlaced() { FPlaced = false; }
  virtual bool IsEditorInactive() const;
  virtual bool ClosesEditorOnRecordChange() const;
  // An item leaving the view stops what waits for it.
  void ForgetItem(TgwCustomGridTableItem* Item);
  // The editors go, unhooked and without taking their values, while the
  // site that parents them still stands.
  void FreeEditors();

protected:
  // Whether Item's cell of the focused record takes an editor now.
  virtual bool IsFocusedCellEditable(TgwCustomGridTableItem* Item) const;
  // The value the editor starts from, and where the value it takes goes.
  virtual void FetchEditValue(TgwCustomGridTableItem* Item, Variant& Value);
  virtual void StoreEditValue(TgwCustomGridTableItem* Item, const Variant& Value);
  virtual bool DataAllowsEdit() const;
  virtual bool CanUpdateEditValue() const;
  virtual void EditorChanged() {}
  virtual void HandleEditKeyDown(Word& Key, TShiftState Shift);
  virtual bool HidesEditorOnExit() const { return true; }
  virtual void InitEditor();
  virtual void ReleaseEditor() { UnhookEditorEvents(); }
  virtual void FlushEditorToData();
  virtual bool ShowEditor(TgwCustomGridTableItem* Item, bool Reactivate);
  virtual void HookEditorEvents();
  virtual void UnhookEditorEvents();

  // --- The editor's events ---
  virtual void EditorAfterKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void EditorChange(TObject* Sender);
  virtual void EditorEditing(TObject* Sender, bool& CanEdit);
  virtual void EditorExit(TObject* Sender);
  virtual void EditorFocusChanged(TObject* Sender);
  virtual void EditorKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void EditorKeyPress(TObject* Sender, TKeyChar& Key);
  virtual void EditorKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void EditorPostEditValue(TObject* Sender);
  virtual void EditorEditValueChanged(TObject* Sender);

private:
  // The editor activated by Activate once it stands over Item's cell.
  template <class TActivate>
  void ShowAndActivate(TgwCustomGridTableItem* Item, bool Reactivate, TActivate&& Activate);
  bool TakeEditor(TgwCustomGridTableItem* Item);
  [[noreturn]] void RefuseUnstorableValue(TgwCustomEdit* E);
  void UpdateEditorBounds();
  void DropEditor();
  void EditShowTimerFired(TObject* Sender);
  TgwGridTableDataCellViewInfo* EditingCell() const;
  bool IsCellClipped(TgwCustomGridTableItem* Item) const;

  TgwCustomGridTableController* FController;
  std::unique_ptr<TgwInplaceEditList> FEditList;
  TWeakRef<TgwCustomGridTableItem> FEditingItem;
  TWeakRef<TgwCustomEdit> FEditor;
  std::unique_ptr<TgwCustomEditData> FEditData;
  TgwCustomGridTableItem* FEditDataItem = nullptr;
  TWeakRef<TgwCustomEditProperties> FHookedProperties;
  TNotifyEvent FSavedPropertiesChange;
  TNotifyEvent FSavedEditValueChanged;
  std::unique_ptr<TgwTimer> FEditShowTimer;
  TWeakRef<TgwCustomGridTableItem> FEditShowItem;
  bool FPreparing = false;
  bool FHiding = false;
  bool FPlaced = false;
  bool FUpdatePending = false;
  bool FInitiating = false;
  bool FSettingItem = false;
  bool FErrorOnExit = false;
};

using TgwGridEditingControllerClass = TClassOf<TgwGridEditingController>;

// Opening an expand button: its record expands, its children stay as they
// are. The record is held by its row and record indexes: a row gone or
// moved by then opens nothing.
class TgwGridDragOpenInfoExpand : public TgwCustomGridDragOpenInfo {
  GW_CLASS(TgwGridDragOpenInfoExpand, TgwCustomGridDragOpenInfo)

public:
  explicit TgwGridDragOpenInfoExpand(TgwCustomGridRecord* ARecord);
  bool Equals(const TgwCustomGridDragOpenInfo* Other) const override;
  void Run() override;

private:
  TWeakRef<TgwCustomGridTableView> FView;
  Integer FRowIndex;
  Integer FRecordIndex;
};

// --- The controller of table-like views ------------------------------------------------------

// Keys, mouse and focus of a table-like view. Records are found by row
// index; the data controller holds the focus, the selection and the record
// being edited.
class TgwCustomGridTableController : public TgwCustomGridController {
  GW_CLASS(TgwCustomGridTableController, TgwCustomGridController)

public:
  explicit TgwCustomGridTableController(TgwCustomGridView* AGridView);
  ~TgwCustomGridTableController() override;
  TgwCustomGridTableView* TableView() const;
  TgwGridEditingController* EditingController() const;
  TgwCustomDataController* DataController() const;
  // The item whose width is being forced (a sizing drag, best fit): under
  // automatic width it keeps the width it is given.
  TgwCustomGridTableItem* ForcingWidthItem() const { return FForcingWidthItem; }
  void SetForcingWidthItem(TgwCustomGridTableItem* Value) { FForcingWidthItem = Value; }
  // An expand button opens its record.
  std::unique_ptr<TgwCustomGridDragOpenInfo>
  CreateDragOpenInfo(TgwCustomGridHitTest* HitTest) override;

  // --- Focus (the view keeps the focused item; the rules are here) ---
  TgwCustomGridTableItem* FocusedItem() const;
  void SetFocusedItem(TgwCustomGridTableItem* Item);
  virtual TgwCustomGridRecord* FocusedRecord() const;
  virtual void SetFocusedRecord(TgwCustomGridRecord* Record);
  // Answers whether the row got the focus.
  bool FocusRecordByIndex(Integer Row);
  bool GoToRecord(Integer FromRow, bool Forward, bool Cycle = false);
  bool GoToFirst(bool SyncSelection);
  bool GoToLast(bool SyncSelection);
  bool GoToNext(bool SyncSelection);
  bool GoToPrev(bool SyncSelection);
  bool IsStart();
  bool IsEnd();
  void FocusFirstCell();
  // Tab and Enter: the next cell of the record, else of the next record.
  bool FocusNextCell(bool Forward, bool NoRecordMove, bool CycleRecords);
  bool FocusNextItem(Integer From, bool Forward, bool AcrossRecords, bool Wrap);
  virtual void MakeItemVisible(TgwCustomGridTableItem* Item) = 0;
  virtual void MakeRecordVisible(TgwCustomGridRecord* Record);
  void MakeFocusedRecordVisible();
  void MakeFocusedItemVisible();

  // --- Reactions the view passes on ---
  virtual void FocusedRecordChanged(Integer PrevRow, Integer Row, bool NewItemRowChanged);
  virtual void FocusedItemChanged(TgwCustomGridTableItem* PrevItem);
  virtual void UpdateEditorForFocus();
  // Put off while the grid's changes are suspended.
  bool IsEditorUpdatePending() const { return FEditorUpdatePending; }
  void ClearEditorUpdatePending() { FEditorUpdatePending = false; }
  // An item leaving the view stops what waits for it.
  void ForgetItem(TgwCustomGridTableItem* Item);

  // --- Top record (kept by the view, which shifts its layout) ---
  Integer TopRecordIndex() const;
  void SetTopRecordIndex(Integer Index);
  virtual void CheckTopRecordIndex(Integer& Index);
  virtual Integer LastTopRecordIndex();
  virtual Integer VisibleRecordCountFrom(Integer RecordIndex, bool Downward);
  virtual void PageDown(bool SyncSelection);
  virtual void PageUp(bool SyncSelection);
  virtual void ScrollPageDown();
  virtual void ScrollPageUp();
  virtual void ScrollRecords(bool Forward, Integer Count);
  // Forward: a page down. In grid mode the data controller may page itself.
  virtual void ScrollPage(bool Forward);
  // While a page key scrolls from the focused row at the page's edge: the
  // scroll keeps that row in sight and the focus leaves it next, so it is
  // painted again whatever pixels the scroll moves.
  bool FocusLeavesKeptRow() const { return FFocusLeavesKeptRow; }

  // --- The vertical scroll bar: one position a record; in grid mode the
  // data controller may count them, else a record before or after its
  // buffer counts one ---
  virtual Integer RecordsBeforeBuffer() const;
  virtual Integer RecordsAfterBuffer() const;
  virtual Integer ScrollBarPosition();
  virtual Integer ScrollBarRecordCount();
  virtual void ScrollToPosition(Integer Position);

  // --- Editing and record operations ---
  virtual bool CanAppend(bool CheckOption) const;
  virtual bool CanDelete(bool CheckOption) const;
  virtual bool CanEditFocused() const;
  virtual bool CanInsert(bool CheckOption) const;
  virtual bool CancelsEditOnExit() const;
  virtual void InsertRecord(bool Append);
  virtual void DeleteSelection();
  bool IsEditorOpen() const;

  bool IsPullFocusing() const { return FPullFocusing; }

  // The horizontal bar may hide: no navigator is shown beside it.
  virtual bool CanHideHorzScrollBar() const;

  // --- Scrolling a step at a time in one direction (drag auto-scrolling) ---
  // Non-const: asking about the next record may move a grid-mode buffer.
  virtual bool CanScrollInDirection(TgwGridScrollDirection /*Direction*/) { return false; }
  virtual void ScrollInDirection(TgwGridScrollDirection /*Direction*/) {}
  TgwGridScrollDirection ScrollDirection() const { return FScrollDirection; }
  // Every 35 ms a step that way while one can be taken; None stops.
  void SetScrollDirection(TgwGridScrollDirection Value);
  // The pointer of an item being moved, at every move.
  virtual void ScrollingHook(const TPoint& /*P*/) {}
  // Where a drag over the site scrolls the view, None where it does not.
  virtual TgwGridScrollDirection DragScrollDirectionAt(Integer X, Integer Y) const = 0;
  // With OptionsBehavior.DragScrolling, a platform drag resting where
  // DragScrollDirectionAt answers scrolls a step that way every 20 ms; with
  // DragFocusing dfDragOver the record under it takes the focus.
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  // With DragFocusing dfDragDrop the record dropped on takes the focus.
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  TgwGridScrollDirection DragScrollDirection() const { return FDragScrollDirection; }
  // The record a platform drag rests on (OptionsBehavior.DragHighlighting):
  // drawn as selected and active; nil when none.
  TgwCustomGridRecord* DragHighlightedRecord() const { return FDragHighlightedRecord.Get(); }
  // The old and the new record repaint.
  void SetDragHighlightedRecord(TgwCustomGridRecord* Record);

  // --- A platform drag of the records (the site's DragMode) ---
  // Only a press on a record's part that selects begins one.
  bool CanBeginDrag(Integer X, Integer Y) override;
  // The record being edited is posted (cancelled when unchanged); the drag
  // cursor tells one record from several; the drag text is taken.
  void BeforeStartDrag() override;
  // The highlight, the drag opening and the drag scrolling stop.
  void EndDrag(TObject* Target, Integer X, Integer Y) override;
  // With OptionsBehavior.DragDropText: the focused item's text in the
  // focused record, as the view's OnGetDragDropText leaves it.
  virtual void GetDragDropText(String& Text);
  virtual void GetDragDropTextStyle(TgwViewParams& Params);
  // The text the running drag shows in its picture.
  const String& DragText() const { return FDragText; }
  // A label of the drag text: the style's colour, three frames from 25
  // pixels in, the text 5 pixels inside; no picture without text.
  bool HasDragImages() const override { return true; }
  void DragImageSize(TPoint& Size) const override;
  void DrawDragImage(TgwCanvas* Canvas, const TRect& Rect) override;

  // --- Selection ---
  virtual bool IsMultiSelecting(bool RequireFocusedView) const;
  virtual void SelectAll();
  virtual void ClearSelection();
  virtual void SelectOnlyFocused();
  virtual void SelectToFocused(bool ReplaceSelection);
  void SyncSelectionToFocus();

  // --- Incremental search ---
  virtual TgwCustomGridTableItem* IncSearchItem() const;
  void SetIncSearchText(const String& Text);
  String IncSearchText() const;
  bool IsIncSearching() const;
  void CancelIncSearch();

  // --- Quick customization ---
  // The drop-down of the indicator's header, made on first use; it goes
  // with the controller, or earlier with the site that owns it.
  TgwCustomGridItemsCustomizationPopup* ItemsCustomizationPopup();
  virtual TgwCustomGridItemsCustomizationPopupClass ItemsCustomizationPopupClass() const;

  // --- Keys an open editor hands on ---
  virtual bool IsControllerKey(Word Key, TShiftState Shift) const;
  // Set while the editing controller passes Enter on.
  void KeyDownFromEditor(Word& Key, TShiftState Shift);

  // --- The site's events ---
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoKeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // Pull focusing and drag scrolling stop.
  void CancelMode() override;
  void AfterDragAndDrop(bool Accepted) override;
  void DoEnter() override;
  void DoExit() override;
  bool CanAcceptFocus() const override;
  bool CanFocusOnClick(Integer X, Integer Y) override;
  void MouseLeft() override;
  bool HasFocusedChild() const override;
  void FocusView(bool NotifyMaster = true) override;
  void UnfocusView() override;
  void ControlFocusChanged() override;
  void BeforePaint() override;
  // After every layout: the editor follows its cell, or leaves sight
  // while the cell is cut or gone.
  void CheckCoordinates() override;
  virtual void RepositionEditor();

  // --- Filter popups (made on first use, freed with the controller) ---
  TgwGridFilterPopup* FilterPopup();
  TgwGridFilterMRUItemsPopup* FilterMRUItemsPopup();

protected:
  virtual TgwGridEditingControllerClass EditingControllerClass() const;
  virtual TClassOf<TgwGridFilterPopup> FilterPopupClass() const;
  virtual TClassOf<TgwGridFilterMRUItemsPopup> FilterMRUItemsPopupClass() const;
  virtual bool IsHorizontal() const = 0;
  virtual bool AcceptsNextItem(Integer /*FromIndex*/, Integer Index) const { return Index != -1; }
  virtual Integer NextFocusableItemIndex(Integer From, bool Forward, bool Cycle, bool& Cycled,
                                         TgwCustomGridRecord* Record) const;
  Integer NextFocusableRecordIndex(Integer From, bool Forward, bool Cycle, bool& Cycled);
  virtual bool IsSelectionKey(Word Key, TShiftState Shift, bool FocusMoved) const;
  virtual bool KeySelects(Word Key, TShiftState Shift, bool FocusMoved) const;
  virtual void SelectByKey(Word& Key, TShiftState Shift);
  virtual bool ClickSelects(TgwCustomGridHitTest* HitTest) const;
  virtual void SelectByMouseDown(TgwCustomGridHitTest* HitTest, TShiftState Shift);
  virtual void SelectByMouseUp(TgwCustomGridHitTest* HitTest, TShiftState Shift);
  virtual bool DefersUnselectOnClick() const;
  virtual bool CtrlShiftExtends() const { return true; }
  virtual bool CtrlToggles() const { return true; }
  virtual void IncSearchKeyDown(Word& Key, TShiftState Shift);
  // The selected records as text, captions as the view's option says.
  virtual void CopyToClipboard();
  // Pull focusing: the pressed left button drags the focus along.
  virtual bool PullFocusingEnabled() const;
  virtual bool PullScrollDirectionAt(Integer X, Integer Y, TgwGridScrollDirection& Direction) const;
  virtual void PullFocusTo(TgwCustomGridHitTest* HitTest);
  virtual void PullFocusScroll(TgwGridScrollDirection Direction);
  void EndPullFocusing();
  bool IsRecordHit(TgwCustomGridHitTest* HitTest) const;
  bool FromEditor() const { return FFromEditor; }

private:
  TOwnedRef<TgwCustomGridItemsCustomizationPopup> FItemsCustomizationPopup;
  void InvalidateFocusedRecord();
  void InvalidateSelection();
  void LeaveGrid(bool Forward);
  void UnselectFocusedRecordOnExit();
  void ScrollPageFromFocusedEdge(bool Forward);
  void BeginPullFocusing(const TPoint& P);
  void PullScrollTimerFired(TObject* Sender);
  void RememberPulledFocus();
  void ScrollTimerFired(TObject* Sender);
  void SetDragScrollDirection(TgwGridScrollDirection Value);
  // The record at the point, else the view, takes the focus.
  void FocusAtDragPoint(Integer X, Integer Y);
  TgwCustomGridRecord* RecordAtDragPoint(Integer X, Integer Y);
  void DragScrollTimerFired(TObject* Sender);
  IgwGridDataControllerServices* DataServices() const;

  mutable std::unique_ptr<TgwGridEditingController> FEditingController;
  bool FPendingUnselect = false;
  Integer FPendingUnselectRow = -1;
  bool FSwallowKeyPress = false;
  bool FFromEditor = false;
  bool FFocusLeavesKeptRow = false;
  bool FEditorFollowsFocus = true;
  bool FEditorUpdatePending = false;
  bool FFocusMovesView = true;
  bool FCheckingTopRecordIndex = false;
  bool FPullFocusing = false;
  TPoint FPullPoint{};
  TgwGridScrollDirection FPullDirection = TgwGridScrollDirection::None;
  std::unique_ptr<TgwTimer> FPullScrollTimer;
  Integer FPulledRow = -1;
  TgwCustomGridTableItem* FPulledItem = nullptr;
  TgwGridScrollDirection FScrollDirection = TgwGridScrollDirection::None;
  std::unique_ptr<TgwTimer> FScrollTimer;
  TgwGridScrollDirection FDragScrollDirection = TgwGridScrollDirection::None;
  std::unique_ptr<TgwTimer> FDragScrollTimer;
  TWeakRef<TgwCustomGridRecord> FDragHighlightedRecord;
  String FDragText;
  TgwCustomGridTableItem* FForcingWidthItem = nullptr;
  TOwnedRef<TgwGridFilterPopup> FFilterPopup;
  TOwnedRef<TgwGridFilterMRUItemsPopup> FFilterMRUItemsPopup;
};

// --- The table view's controller --------------------------------------------------------------

// Records run top to bottom; Left and Right move between the cells of a
// row (at a row's end they scroll it sideways), Up and Down between rows,
// Home and End to the row's ends (with Ctrl to the first and last row).
class TgwGridTableController : public TgwCustomGridTableController {
  GW_CLASS(TgwGridTableController, TgwCustomGridTableController)

public:
  using TgwCustomGridTableController::TgwCustomGridTableController;
  TgwGridTableView* GridTableView() const;

  void DoKeyDown(Word& Key, TShiftState Shift) override;
  // The focused record first; then the column's header is brought into the
  // horizontal scroll area, its left edge first when it is wider.
  void MakeItemVisible(TgwCustomGridTableItem* Item) override;

  // --- Horizontal position: the pixels of the data scrolled off at the left ---
  Integer LeftPos() const { return FLeftPos; }
  // Kept within 0 .. data width - client width. The view moves its painted
  // content when it can, else lays itself out again; then OnLeftPosChanged.
  void SetLeftPos(Integer Value);
  // The position is clamped again after every layout.
  void CheckCoordinates() override;
  void InitScrollBarsParameters() override {
    InitHorzScrollBar();
    InitVertScrollBar();
  }
  void Scroll(TScrollBarKind Kind, TScrollCode Code, Integer& Pos) override {
    if (Kind == sbHorizontal)
      ScrollHorizontally(Code, Pos);
    else
      ScrollVertically(Code, Pos);
  }
  // As many rows as fit above the top; in grid mode a page of the dataset
  // also from the first row of the records it holds.
  void ScrollPageUp() override;
  // Left and right by 10 pixels, up and down by a record.
  bool CanScrollInDirection(TgwGridScrollDirection Direction) override;
  void ScrollInDirection(TgwGridScrollDirection Direction) override;
  // Within 15 pixels of the rows' top or bottom: up or down; else within 15
  // pixels of the horizontal scroll area's left or right edge: that way.
  TgwGridScrollDirection DragScrollDirectionAt(Integer X, Integer Y) const override;
  // A column dragged within 15 pixels of the horizontal scroll area's left
  // or right edge scrolls the view that way.
  void ScrollingHook(const TPoint& P) override;
  // The wheel scrolls the rows.
  Integer WheelScrollTarget() const override { return 2; }
  // The form with the "Columns" page and the columns' quick customization.
  TgwCustomGridCustomizationFormClass CustomizationFormClass() const override;
  TgwCustomGridItemsCustomizationPopupClass ItemsCustomizationPopupClass() const override;
  // What a column header dragged along the header, to the group-by box or
  // out of the view is.
  virtual TgwDragAndDropObjectClass ColumnMovingObjectClass() const;
  // An expand button as the base; a master row's detail tab opens its
  // level in that row.
  std::unique_ptr<TgwCustomGridDragOpenInfo>
  CreateDragOpenInfo(TgwCustomGridHitTest* HitTest) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CancelMode() override;
  void AfterDragAndDrop(bool Accepted) override;

  // The column whose header is held down; its header cells repaint.
  TgwGridColumn* PressedColumn() const;
  void SetPressedColumn(TgwGridColumn* Column);

  // --- The filter row and the new item row above the data rows ---
  TgwCustomGridRecord* FocusedRecord() const override;
  void SetFocusedRecord(TgwCustomGridRecord* Record) override;
  void FocusedRecordChanged(Integer PrevRow, Integer Row, bool NewItemRowChanged) override;
  virtual bool IsSpecialRowFocused() const;
  // Up from the first row: the new item row, then the filter row.
  virtual bool EnterSpecialRowsUp();
  // Down from a special row: the next one, then the top data row.
  virtual bool LeaveSpecialRowsDown();
  bool CanAppend(bool CheckOption) const override;
  bool CanDelete(bool CheckOption) const override;
  bool CanEditFocused() const override;
  bool CanInsert(bool CheckOption) const override;
  // Alt plus a letter in a shown detail: the tabs of its master row take it.
  bool ProcessDetailSysChar(TgwCustomGridView* Detail, Word CharCode) override;

  // --- Column selection (OptionsSelection.CellMultiSelect) ---
  // The selected cells are those of the selected rows in the selected
  // columns; a range of columns runs from the anchor to the focused one.
  bool IsCellMultiSelect() const;
  const std::vector<TgwGridColumn*>& SelectedColumns() const { return FSelectedColumns; }
  TgwGridColumn* CellSelectionAnchor() const;
  void SetCellSelectionAnchor(TgwGridColumn* Column);
  // The visible columns from From to To become the selected ones (nil or
  // hidden: the first, the last).
  void SelectColumnRange(TgwGridColumn* From, TgwGridColumn* To);
  void ClearColumnSelection();
  // A column's Selected flag changed: the list and the cells follow.
  void ColumnSelectionChanged(TgwGridColumn* Column);
  void KeyDown(Word& Key, TShiftState Shift) override;
  void FocusedItemChanged(TgwCustomGridTableItem* PrevItem) override;
  void SelectAll() override;
  void ClearSelection() override;
  void SelectOnlyFocused() override;
  void SelectToFocused(bool ReplaceSelection) override;

protected:
  // It edits the filter row too.
  TgwGridEditingControllerClass EditingControllerClass() const override;
  bool IsHorizontal() const override { return false; }
  // The view lays itself out again at the new position.
  virtual void LeftPosChangedFully();
  // The bar spans the data width, a page is the client width, a line 10
  // pixels; it hides while the data fits unless a navigator is shown.
  virtual void InitHorzScrollBar();
  // Range: a position per record; page: the records shown whole.
  virtual void InitVertScrollBar();
  // Lines of 10 pixels, pages of the client width, the thumb while it is
  // dragged; Pos reports the position taken.
  virtual void ScrollHorizontally(TScrollCode Code, Integer& Pos);
  // Arrows scroll a record, the track a page; the thumb applies while it is
  // dragged, in grid mode only where it is let go.
  virtual void ScrollVertically(TScrollCode Code, Integer& Pos);
  bool IsSelectionKey(Word Key, TShiftState Shift, bool FocusMoved) const override;
  bool ClickSelects(TgwCustomGridHitTest* HitTest) const override;
  // A row indicator selects every column; a right press on a selected cell
  // keeps the selection.
  void SelectByMouseDown(TgwCustomGridHitTest* HitTest, TShiftState Shift) override;
  bool DefersUnselectOnClick() const override;
  bool CtrlShiftExtends() const override;
  bool CtrlToggles() const override;
  void SelectByKey(Word& Key, TShiftState Shift) override;
  bool PullFocusingEnabled() const override;
  // Beside the rows too: left of the horizontal scroll area left, at or
  // beyond its right edge right.
  bool PullScrollDirectionAt(Integer X, Integer Y,
                             TgwGridScrollDirection& Direction) const override;
  // Sideways the focus moves a column at a time, the view following it.
  void PullFocusScroll(TgwGridScrollDirection Direction) override;
  // The focus moved to another column while cells are multi-selected.
  virtual bool IsCellSelectionMove(TgwCustomGridTableItem* PrevFocused) const;
  // Shift extends the columns from the anchor, otherwise only the focused
  // cell stays selected.
  virtual void UpdateColumnSelection(TShiftState Shift);
  // A plain click sorts by the column alone (toggling its direction),
  // Shift adds it to the sort, Ctrl takes it out; grouped columns keep
  // their sorting.
  virtual void SortByHeaderClick(TgwGridColumn* Column, TShiftState Shift);

private:
  bool FocusRowBy(bool Forward, TShiftState Shift);
  void InvalidateColumnCells(TgwGridColumn* Column);
  bool IsFilterRowFocused() const;
  bool IsNewItemRowFocused() const;
  bool FocusTopRow();
  Integer MaxLeftPos() const;
  // Where the column at Index stands: its header, or where the header
  // would be while the view shows none.
  TRect ColumnBounds(Integer Index) const;

  TWeakRef<TgwGridColumn> FPressedColumn;
  Integer FLeftPos = 0;
  // Columns unselect themselves before they go.
  std::vector<TgwGridColumn*> FSelectedColumns;
  TWeakRef<TgwGridColumn> FCellSelectionAnchor;
};
