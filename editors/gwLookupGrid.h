#pragma once
// The lookup grid: the small grid a lookup editor drops down. Columns show
// the values of a data controller's items through each column's editor
// properties; one row is focused; headers sort; keys, the mouse, the
// scroll bar and a timer while a row is dragged past the edge move through
// the rows.

#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "data/gwDataController.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/Collections.h"

GW_ENUM(TgwGridLines, glBoth, glNone, glVertical, glHorizontal);
// Which way a press held above or below the rows scrolls the grid.
enum class TgwLookupGridScrollMode : Byte { None, Up, Down };

using TgwLookupGridCloseUpEvent = TEvent<void(TObject* Sender, bool AAccept)>;

// --- Columns -----------------------------------------------------------------------------

// A column's defaults: whether the controller stores the item's display text.
class TgwLookupGridDefaultValuesProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TgwLookupGridDefaultValuesProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  bool HasDisplayFormat(bool ACurrencyCounts) override;
};

class TgwLookupGridColumn : public TCollectionItem, public IgwEditRepositoryItemListener {
  GW_CLASS(TgwLookupGridColumn, TCollectionItem)

public:
  explicit TgwLookupGridColumn(TCollection* ACollection);
  ~TgwLookupGridColumn() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;
  // The grid's data controller moves the column's item along.
  void SetIndex(Integer Value) override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void ItemDestroying(TgwEditRepositoryItem* ASender) override;
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override;

  // Unassigned: DefaultCaption.
  String Caption() const;
  void SetCaption(const String& Value);
  bool IsCaptionStored() const { return FCaptionAssigned; }
  bool Fixed() const { return FFixed; }
  void SetFixed(bool Value);
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void SetHeaderAlignment(TAlignment Value);
  Integer MinWidth() const { return FMinWidth; }
  // Negatives are stored as 0; a width below the new minimum is raised.
  void SetMinWidth(Integer Value);
  bool Sorting() const { return FSorting; }
  void SetSorting(bool Value);
  // Kept by the grid's data controller for the column's item.
  TgwDataSortOrder SortOrder() const;
  void SetSortOrder(TgwDataSortOrder Value);
  TgwEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TgwEditRepositoryItem* Value);
  // Unassigned: DefaultWidth.
  Integer Width() const;
  void SetWidth(Integer Value);
  bool IsWidthStored() const { return FWidthAssigned; }

  TgwCustomLookupGrid* Grid() const;
  // The properties the column's cells are painted with.
  TgwCustomEditProperties* Properties();
  TgwCustomEditDefaultValuesProvider* ValuesProvider();

  virtual void CheckWidth(Integer& AWidth) const;
  virtual TgwCustomEditDefaultValuesProviderClass DefaultValuesProviderClass() const;
  virtual TgwValueTypeClass ValueTypeClass() const;
  virtual void SetValueTypeClass(TgwValueTypeClass Value);
  virtual String DefaultCaption() const { return {}; }
  // The value types' fallback item.
  virtual TgwEditRepositoryItem* DefaultRepositoryItem() const;
  virtual Integer DefaultWidth() const { return 64; }
  virtual TFont* HeaderFont() const;
  virtual TgwEditRepositoryItem* EffectiveDefaultItem();
  virtual TgwEditRepositoryItem* ActiveRepositoryItem();
  virtual bool IsFirst() const { return Index() == 0; }
  virtual bool IsLast() const;
  virtual void RestoreDefaults();

private:
  void ColumnChanged() { Changed(false); }

  String FCaption;
  bool FCaptionAssigned = false;
  Integer FWidth = 0;
  bool FWidthAssigned = false;
  TAlignment FHeaderAlignment = taLeftJustify;
  Integer FMinWidth = 20;
  bool FFixed = false;
  bool FSorting = true;
  TgwEditRepositoryItem* FRepositoryItem = nullptr;
  std::unique_ptr<TgwEditRepositoryItem> FOwnDefaultItem;
  std::unique_ptr<TgwCustomEditDefaultValuesProvider> FValuesProvider;
};

class TgwLookupGridColumns : public TCollection {
  GW_CLASS(TgwLookupGridColumns, TCollection)

public:
  using TCreateArgs = std::tuple<TgwCustomLookupGrid*, TCollectionItemClass>;

  TgwLookupGridColumns(TgwCustomLookupGrid* AGrid, TCollectionItemClass AColumnClass);
  TgwCustomLookupGrid* Grid() const { return FGrid; }
  TgwLookupGridColumn* Items(Integer Index) const;
  TgwLookupGridColumn* Add();
  TPersistent* GetOwner() const override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void RestoreDefaults();

protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
  TgwCustomLookupGrid* FGrid;
};

// --- Options -----------------------------------------------------------------------------

class TgwLookupGridOptions : public TPersistent {
  GW_CLASS(TgwLookupGridOptions, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomLookupGrid*>;

  explicit TgwLookupGridOptions(TgwCustomLookupGrid* AGrid) : FGrid(AGrid) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  // The data controller's dcoAnsiSort and dcoCaseInsensitive.
  bool AnsiSort() const;
  void SetAnsiSort(bool Value);
  bool CaseInsensitive() const;
  void SetCaseInsensitive(bool Value);
  bool ColumnSorting() const { return FColumnSorting; }
  void SetColumnSorting(bool Value) { FColumnSorting = Value; }
  bool FocusRowOnMouseMove() const { return FFocusRowOnMouseMove; }
  void SetFocusRowOnMouseMove(bool Value) { FFocusRowOnMouseMove = Value; }
  TgwGridLines GridLines() const { return FGridLines; }
  void SetGridLines(TgwGridLines Value);
  bool RowSelect() const { return FRowSelect; }
  // On: no column keeps the focus.
  void SetRowSelect(bool Value);
  bool ShowHeader() const { return FShowHeader; }
  void SetShowHeader(bool Value);

  GW_EVENT_PROPERTY(TNotifyEvent, OnChanged)

protected:
  TgwCustomLookupGrid* Grid() const { return FGrid; }
  virtual void Changed();
  void SetControllerOption(TgwDataControllerOptions AOption, bool Value);

private:
  TgwCustomLookupGrid* FGrid;
  bool FColumnSorting = true;
  bool FFocusRowOnMouseMove = true;
  TgwGridLines FGridLines = glBoth;
  bool FRowSelect = true;
  bool FShowHeader = true;
  TNotifyEvent FOnChanged;
};

// --- Data controller ---------------------------------------------------------------------

// Item i is column i.
class TgwLookupGridDataController : public TgwDataController {
  GW_CLASS(TgwLookupGridDataController, TgwDataController)

public:
  explicit TgwLookupGridDataController(TComponent* AOwner);
  TObject* GetItemObject(Integer Index) const override;
};

// --- Layout ------------------------------------------------------------------------------

struct TgwLookupGridRowLayout {
  Integer RowIndex = -1;
  TRect Bounds;
  // One per column, each the column's horizontal extent.
  std::vector<TRect> Cells;
  bool FullyVisible = false;
};

class TgwLookupGridViewInfo {
public:
  explicit TgwLookupGridViewInfo(TgwCustomLookupGrid* AGrid) : FGrid(AGrid) {}

  void Calculate();
  // The top row that leaves no empty space below the last row while
  // earlier rows could fill it; the rows are laid out from it.
  Integer NearestTopRow(Integer AIndex);

  Integer HeaderHeight() const;
  // The minimum row height plus the horizontal grid line.
  Integer RowHeight() const;
  Integer MinRowHeight() const { return FMinRowHeight; }
  const TRect& HeaderArea() const { return FHeaderArea; }
  const TRect& ClientArea() const { return FClientArea; }
  const std::vector<TRect>& ColumnBounds() const { return FColumns; }
  const std::vector<TgwLookupGridRowLayout>& Rows() const { return FRows; }
  Integer FullyVisibleCount() const { return FFullyVisible; }
  // The laid-out row of ARowIndex, nil when it is not laid out.
  const TgwLookupGridRowLayout* RowOf(Integer ARowIndex) const;
  bool HasVerticalLines() const;
  bool HasHorizontalLines() const;

private:
  void CalculateHeaders();
  void CalculateMinRowHeight();
  // Lays rows out down from ATop (or up from it, Backward).
  void CalculateRows(Integer ATop, bool ABackward);

  TgwCustomLookupGrid* FGrid;
  TRect FClientArea;
  TRect FHeaderArea;
  std::vector<TRect> FColumns;
  std::vector<TgwLookupGridRowLayout> FRows;
  Integer FMinRowHeight = 0;
  Integer FFullyVisible = 0;
};

// --- Painting ----------------------------------------------------------------------------

// Draws the grid from its layout: headers, cells through each column's
// editor, grid lines, the focus rectangle and what the rows leave uncovered.
class TgwLookupGridPainter : public TObject {
  GW_CLASS(TgwLookupGridPainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomLookupGrid*>;

  explicit TgwLookupGridPainter(TgwCustomLookupGrid* AGrid);
  TgwCustomLookupGrid* Grid() const { return FGrid; }
  // Taken from the grid's look and feel when it changes.
  TgwLookAndFeelPainterClass LookAndFeelPainter() const { return FLookAndFeelPainter; }
  void SetLookAndFeelPainter(TgwLookAndFeelPainterClass Value) { FLookAndFeelPainter = Value; }
  // The grid's own canvas; the screen's while the grid has no window (a
  // list not dropped down yet measures there without making one).
  TgwCanvas* Canvas() const;
  virtual void Paint(TgwCanvas* ACanvas);

protected:
  // What a column's cells are painted with, made once per paint.
  struct TColumnPainter;
  virtual void PaintBackground(TgwCanvas* ACanvas);
  virtual void PaintHeaders(TgwCanvas* ACanvas);
  virtual void PaintRows(TgwCanvas* ACanvas);
  virtual void PaintGridLines(TgwCanvas* ACanvas);
  void PaintCell(TgwCanvas* ACanvas, const TgwLookupGridRowLayout& ARow, TColumnPainter& APainter);
  bool DrawsRowLine(const TgwLookupGridRowLayout& ARow) const;

private:
  TgwCustomLookupGrid* FGrid;
  TgwLookAndFeelPainterClass FLookAndFeelPainter;
};

using TgwLookupGridPainterClass = TClassOf<TgwLookupGridPainter>;

// --- The grid ----------------------------------------------------------------------------

// The classes a kind of grid is made of; its constructor passes them on.
struct TgwLookupGridClasses {
  TCollectionItemClass Column;
  TClass Columns;
  TClass DataController;
  TClass Options;
};

class TgwCustomLookupGrid : public TgwControl {
  GW_CLASS(TgwCustomLookupGrid, TgwControl)

public:
  explicit TgwCustomLookupGrid(TComponent* AOwner);
  ~TgwCustomLookupGrid() override;
  void BeforeDestruction() override;

  TgwLookupGridColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TgwLookupGridColumns* Value);
  void AssignColumns(TgwLookupGridColumns* Value) { SetColumns(Value); }
  TgwLookupGridOptions* Options() const { return FOptions.get(); }
  void SetOptions(TgwLookupGridOptions* Value);
  TgwCustomDataController* DataController() const { return FDataController.get(); }
  TgwLookupGridViewInfo* ViewInfo() const { return FViewInfo.get(); }
  // Made on first need from PainterClass.
  TgwLookupGridPainter* Painter() const;

  void BeginGridUpdate();
  void EndGridUpdate();
  bool IsUpdateLocked() const { return FLockCount > 0; }
  virtual void LayoutChanged(Word AChanges = 1);

  Integer RowCount() const;
  Integer FocusedRowIndex() const;
  void SetFocusedRowIndex(Integer Value);
  TgwLookupGridColumn* FocusedColumn() const { return FFocusedColumn; }
  void SetFocusedColumn(TgwLookupGridColumn* Value);
  Integer TopRowIndex() const { return FTopRow; }
  void SetTopRow(Integer AIndex);
  void MakeFocusedRowVisible();
  Integer HeightForRows(Integer ACount) const;
  // Whole rows that fit into AHeight below the header (at least one).
  Integer FitHeight(Integer AHeight) const;
  bool IsPointOnRow(const TPoint& APoint) const;
  bool IsPopupControl() const { return FIsPopupControl; }
  void SetIsPopupControl(bool Value);
  TgwLookupGridScrollMode ScrollMode() const { return FScrollMode; }

  virtual void ItemAdded(TgwLookupGridColumn* AColumn);
  virtual void ItemRemoved(TgwLookupGridColumn* AColumn);
  virtual void ItemMoved();
  virtual void RowClicked(Integer ARow, TgwLookupGridColumn* AColumn, TShiftState AShift);
  virtual void HeaderClicked(TgwLookupGridColumn* AColumn, TShiftState AShift);
  virtual bool FocusFollowsMouse() const;
  virtual Integer ExtraRowAbove() const;
  virtual Integer ExtraRowBelow() const;
  virtual void SelectFocusedRow(bool ASelected);
  virtual void RefreshLayout();
  virtual TgwLookupGridPainterClass PainterClass() const;
  // Destroying or the columns' owner is being destroyed.
  bool IsGridDestroying() const { return FDestroying; }

  GW_EVENT_PROPERTY(TgwLookupGridCloseUpEvent, OnCloseUp)
  GW_EVENT_PROPERTY(TNotifyEvent, OnDataChanged)
  GW_EVENT_PROPERTY(TNotifyEvent, OnFocusedRowChanged)

protected:
  // Descendants give the classes of their parts.
  TgwCustomLookupGrid(TComponent* AOwner, const TgwLookupGridClasses& AClasses);

  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool AllowsMouseWithoutFocus() const override { return true; }
  // A dropped-down list leaves the focus with its editor.
  bool ShouldFocusOnClickAt(Integer X, Integer Y) const override;
  bool TakesFocusFromScrollBar(TgwControlScrollBar* Bar) const override;
  void HandleCancelMode() override;
  void FireFocusChanged() override;
  void ReactToResize() override;
  void BroadcastFontChange() override;
  void HandleColorChange() override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;
  Integer BorderThickness() const override;
  void SupplyScrollBarParams() override;
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;
  void Loaded() override;
  void CreateWnd() override;

  virtual void HandleUpdateInfo(TgwUpdateControlInfo* AInfo);
  virtual void HandleDataChanged();
  virtual void HandleFocusedRowChanged(Integer APrevious, Integer ANew);
  virtual void FireCloseUp(bool AAccept);
  virtual void SetScrollMode(TgwLookupGridScrollMode AMode);
  void RepaintRow(Integer ARow);
  // Page Up / Page Down: the top row a page away.
  Integer PageTopRow(bool ADown) const;
  // Up / Down by one row, scrolling a grid-mode buffer at its edges.
  void MoveFocusedRow(Integer ADelta);
  // Page Down / Page Up: to the last or first fully visible row, paging
  // when the focus is there already.
  void PageFocusedRow(bool ADown);

private:
  struct THit {
    Integer Row = -1;
    TgwLookupGridColumn* Column = nullptr;
    bool Header = false;
  };
  THit HitAt(const TPoint& APoint) const;
  void ScrollTimerTick(TObject* Sender);
  void DataControllerNotice(TgwUpdateControlInfo* AInfo) { HandleUpdateInfo(AInfo); }

  std::unique_ptr<TgwLookupGridColumns> FColumns;
  std::unique_ptr<TgwLookupGridOptions> FOptions;
  std::unique_ptr<TgwCustomDataController> FDataController;
  std::unique_ptr<TgwLookupGridViewInfo> FViewInfo;
  mutable std::unique_ptr<TgwLookupGridPainter> FPainter;
  TgwLookupGridColumn* FFocusedColumn = nullptr;
  Integer FTopRow = 0;
  Integer FLockCount = 0;
  Word FPendingChanges = 0;
  bool FRowPressed = false;
  TgwLookupGridScrollMode FScrollMode = TgwLookupGridScrollMode::None;
  std::unique_ptr<TgwTimer> FScrollTimer;
  bool FIsPopupControl = false;
  bool FDestroying = false;
  TgwLookupGridCloseUpEvent FOnCloseUp;
  TNotifyEvent FOnDataChanged;
  TNotifyEvent FOnFocusedRowChanged;
};

// The screen cursor position a mouse move must differ from to count.
void gwLookupGridRememberCursor();
