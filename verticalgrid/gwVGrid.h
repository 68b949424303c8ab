#pragma once
// The vertical grid: an in-place editing control that shows fields as rows
// and records as columns. It owns the rows tree and its hidden root, picks
// the classes of its parts, keeps the bold category font, and answers the
// stored-object questions a layout store asks. The unbound grid adds the
// layout style and the multi-record options.

#include <memory>

#include "editors/gwNavigator.h"
#include "filtercontrol/gwFilterControl.h"
#include "platform/graphics/GraphicsFwd.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwVGridRows.h"

class TChangeLink;
class TCustomForm;
class TgwvgCustomScrollStrategy;
class TgwVerticalGridCustomizing;
class TgwNavigatorControlNotifier;
class TCustomImageList;
class TStringList;

GW_ENUM(TgwvgLayoutStyle, lsBandsView, lsSingleRecordView, lsMultiRecordView);

using TgwVerticalGridDrawBackgroundEvent =
    TEvent<void(TObject* Sender, TgwCanvas* ACanvas, const TRect& R,
                const TgwViewParams& AViewParams, bool& ADone)>;
using TgwVerticalGridDrawHeaderEvent =
    TEvent<void(TObject* Sender, TgwCanvas* ACanvas, TgwvgPainter* APainter,
                TgwCustomRowHeaderInfo* AHeaderViewInfo, bool& ADone)>;
using TgwVerticalGridDrawValueEvent =
    TEvent<void(TObject* Sender, TgwCanvas* ACanvas, TgwvgPainter* APainter,
                TgwRowValueInfo* AValueInfo, bool& ADone)>;
using TgwVerticalGridChangedEvent =
    TEvent<void(TObject* Sender, TgwCustomEditorRowProperties* ARowProperties)>;
using TgwVerticalGridEditingEvent =
    TEvent<void(TObject* Sender, TgwCustomEditorRowProperties* ARowProperties, bool& AAllow)>;
using TgwVerticalGridItemChangedEvent =
    TEvent<void(TObject* Sender, TgwCustomRow* AOldRow, Integer AOldCellIndex)>;
using TgwVerticalGridFocusedRecordChangedEvent =
    TEvent<void(TObject* Sender, Integer APrevFocusedRecord, Integer AFocusedRecord)>;

class TgwCustomVerticalGrid : public TgwExtEditingControl {
  GW_CLASS(TgwCustomVerticalGrid, TgwExtEditingControl)

public:
  // 200 x 150; a descendant calls CreateSubObjects at the end of its own
  // constructor.
  explicit TgwCustomVerticalGrid(TComponent* AOwner);
  ~TgwCustomVerticalGrid() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetName(const String& NewName) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // --- Rows ----------------------------------------------------------------------
  TgwVerticalGridRows* Rows() const { return FRows.get(); }
  // The hidden root (ID -1): every top-level row is its child.
  TgwCustomRow* Root() const { return FRoot.get(); }
  // The class is checked first ("Can't create row"); the row is owned by
  // the grid's owner.
  TgwCustomRow* AddRow(TgwCustomRowClass ARowClass);
  // Nil AParent: AddRow.
  TgwCustomRow* AddChildRow(TgwCustomRow* AParent, TgwCustomRowClass ARowClass);
  // Called by a row that goes.
  void RemoveRow(TgwCustomRow* ARow);
  void ClearRows() { FRows->Clear(); }
  TgwCustomRow* FirstRow() const;
  bool HasRows() const { return FRoot && FRoot->HasChildren(); }
  // The row and each ancestor below the root are visible, the ancestors
  // expanded too.
  bool IsRowVisible(const TgwCustomRow* ARow) const;
  TgwCustomRow* FirstVisibleRow() const;
  TgwCustomRow* LastVisibleRow() const;
  TgwCustomRow* NextVisibleRow(TgwCustomRow* ARow) const;
  TgwCustomRow* PrevVisibleRow(TgwCustomRow* ARow) const;
  // The row of the focused editor cell; nil when none.
  TgwCustomRow* FocusedRow() const;
  // Focuses the row's first cell; nil: no row.
  void FocusRow(TgwCustomRow* ARow);
  // Hides the editor, accepting its value.
  void HideEditor();
  virtual void CheckRowClass(TgwCustomRowClass ARowClass) const;
  virtual TgwCustomRowClass GetEditorRowClass() const;
  virtual TgwCustomRowClass GetMultiEditorRowClass() const;
  // A change of the rows: a layout update, or while locked only the
  // shown rows again.
  virtual void RowChanged();
  virtual void AssignRows(TgwCustomVerticalGrid* ASource);
  // Options and rows to their defaults, in one update.
  virtual void RestoreDefaults();

  // --- Customization form ----------------------------------------------------------
  // Made with the grid's parts, freed before its rows.
  TgwVerticalGridCustomizing* Customizing() const { return FCustomizing.get(); }
  virtual TClassOf<TgwVerticalGridCustomizing> GetCustomizingClass() const;

  // --- Options and looks ---------------------------------------------------------
  TgwvgOptionsBehavior* OptionsBehavior() const;
  void SetOptionsBehavior(TgwvgOptionsBehavior* Value) {
    TgwExtEditingControl::SetOptionsBehavior(Value);
  }
  TgwvgOptionsView* OptionsView() const;
  void SetOptionsView(TgwvgOptionsView* Value) { TgwExtEditingControl::SetOptionsView(Value); }
  // The control's font with bold added.
  TFont* CategoryFont() const { return FCategoryFont.get(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  virtual bool CanBandSizing() const;
  virtual bool IsCellAutoHeight() const;
  // A row header width as the layout takes it: room for every visible
  // level and, unless loading, room for the values.
  void CheckRowHeaderWidth(Integer& AWidth) const;
  virtual TgwCustomItemDataBindingClass GetItemDataBindingClass() const;

  // --- Stored layout -------------------------------------------------------------
  virtual String GetStoredObjectName() const { return Name(); }
  virtual bool GetStoredProperties(TStrings* AList) const;
  virtual void GetStoredPropertyValue(const String& AName, Variant& AValue) const;
  virtual void SetStoredPropertyValue(const String& AName, const Variant& AValue);
  // Only "TgwCategoryRow" (any case): a category row with a unique name.
  virtual TObject* CreateStoredChild(const String& AObjectName, const String& AClassName);
  virtual void DeleteStoredChild(const String&, TObject*) {}
  // (name, row) of every row; names only after a restore said NewLoad.
  virtual void GetStoredChildren(TStringList* AList);
  bool IsNewLoad() const { return FNewLoad; }

  // --- Parts ---------------------------------------------------------------------
  TgwCustomControlControllerClass GetControllerClass() const override;
  TgwCustomCellNavigatorClass GetNavigatorClass() const override;
  TClassOf<TgwCustomControlPainter> GetPainterClass() const override;
  // The paint style's helper the view info asks for lines and colours.
  virtual TClassOf<TgwvgCustomPaintStyleCalcHelper> GetCalcHelperClass() const;
  // The scroll strategy of the layout style.
  virtual TClassOf<TgwvgCustomScrollStrategy> GetScrollStrategyClass() const;
  TgwDragImageHelperClass GetDragImageHelperClass() const override;
  TgwCustomHitTestControllerClass GetHitTestControllerClass() const override;
  // The customization form while shown; nil when none.
  virtual TCustomForm* CustomizationForm() const;
  // Rows were dropped onto the customization form: its lists follow.
  virtual void DoCustomizationRowsChanged();
  TClassOf<TgwCustomControlStyles> GetControlStylesClass() const override;
  TgwControlOptionsBehaviorClass GetOptionsBehaviorClass() const override;
  TgwControlOptionsViewClass GetOptionsViewClass() const override;

  // --- Events --------------------------------------------------------------------
  GW_EVENT_PROPERTY(TNotifyEvent, OnCustomizationFormVisibleChanged)
  GW_EVENT_PROPERTY(TgwVerticalGridDrawBackgroundEvent, OnDrawBackground)
  GW_EVENT_PROPERTY(TgwVerticalGridDrawHeaderEvent, OnDrawRowHeader)
  GW_EVENT_PROPERTY(TgwVerticalGridDrawValueEvent, OnDrawValue)
  GW_EVENT_PROPERTY(TgwVerticalGridChangedEvent, OnEdited)
  GW_EVENT_PROPERTY(TgwVerticalGridEditingEvent, OnEditing)
  GW_EVENT_PROPERTY(TgwVerticalGridChangedEvent, OnEditValueChanged)
  GW_EVENT_PROPERTY(TgwVerticalGridItemChangedEvent, OnItemChanged)
  GW_EVENT_PROPERTY(TNotifyEvent, OnLayoutChanged)
  GW_EVENT_PROPERTY(TNotifyEvent, OnLeftVisibleBandIndexChanged)
  GW_EVENT_PROPERTY(TNotifyEvent, OnLeftVisibleRecordIndexChanged)
  GW_EVENT_PROPERTY(TNotifyEvent, OnTopRowIndexChanged)

  // A change of one record's values (seen before the base dispatch) is
  // refreshed without a layout.
  void UpdateControl(TgwUpdateControlInfo* AInfo) override;

  // Fire the events of those names when assigned; Done is False without a
  // handler.
  virtual bool DoDrawBackground(TgwCanvas* ACanvas, const TRect& R,
                                const TgwViewParams& AViewParams);
  virtual bool DoDrawRowHeader(TgwCanvas* ACanvas, TgwvgPainter* APainter,
                               TgwCustomRowHeaderInfo* AHeader);
  virtual bool DoDrawValue(TgwCanvas* ACanvas, TgwvgPainter* APainter, TgwRowValueInfo* AValue);
  virtual void DoItemChanged(TgwCustomRow* AOldRow, Integer AOldCellIndex);
  virtual void DoCustomizationFormVisibleChanged();
  virtual void DoLeftVisibleBandIndexChanged();
  virtual void DoLeftVisibleRecordIndexChanged();
  virtual void DoTopRowIndexChanged();

protected:
  void CreateSubObjects() override;
  void DestroySubObjects() override;
  // Tells the data controller its items changed and unfocuses the item.
  virtual void DataLayoutChanged();
  void CalculateViewInfo() override;
  // Rows that only moved keep their pixels: a line step paints the row
  // that came in. Not with a handler drawing any part.
  bool MoveScrolledPixels() override;
  void HandleDataChanged() override;
  void RemoveContainer(TgwCustomInplaceEditContainer* AItem) override;
  void DoEdited(TgwCustomInplaceEditContainer* AItem) override;
  bool DoEditing(TgwCustomInplaceEditContainer* AItem) override;
  void DoEditValueChanged(TgwCustomInplaceEditContainer* AItem) override;
  void CMFontChanged(TMessage& Message);
  // A skin changes the paint style's helper: the view info is made again.
  void LookAndFeelModified(TgwLookAndFeel* ALookAndFeel, TgwLookAndFeelValues AValues) override;
  // A row's drag shows the grid's drop cursors.
  TgwDragControlObjectClass DragControlObjectClass() const override;
  // A dragged row on screen takes the picture of its header along.
  bool ShowsDragImage() override;
  void GetDragImageBounds(TRect& ARect) const override;
  void DrawDragImage(TBitmap* ABitmap, TgwCanvas* ACanvas) override;

private:
  // The header of the row being dragged while it is laid out; nil otherwise.
  TgwCustomRowHeaderInfo* DragRowHeaderInfo() const;
  // Only the record's values changed and nothing filters or sorts by them.
  bool CanRefreshRecordOnly(Integer ARecordIndex) const;
  void CategoryFontChanged(TObject* Sender);
  void ImagesChanged(TObject* Sender);

  std::unique_ptr<TgwVerticalGridRows> FRows;
  std::unique_ptr<TgwCategoryRow> FRoot;
  std::unique_ptr<TgwVerticalGridCustomizing> FCustomizing;
  std::unique_ptr<TFont> FCategoryFont;
  std::unique_ptr<TChangeLink> FImagesLink;
  TCustomImageList* FImages = nullptr;
  bool FNewLoad = false;
  bool FFreeingRows = false;
  // The record whose values the data notice being handled changed; -1 for
  // any wider change.
  Integer FChangedRecord = -1;
  TNotifyEvent FOnCustomizationFormVisibleChanged;
  TgwVerticalGridDrawBackgroundEvent FOnDrawBackground;
  TgwVerticalGridDrawHeaderEvent FOnDrawRowHeader;
  TgwVerticalGridDrawValueEvent FOnDrawValue;
  TgwVerticalGridChangedEvent FOnEdited;
  TgwVerticalGridEditingEvent FOnEditing;
  TgwVerticalGridChangedEvent FOnEditValueChanged;
  TgwVerticalGridItemChangedEvent FOnItemChanged;
  TNotifyEvent FOnLayoutChanged;
  TNotifyEvent FOnLeftVisibleBandIndexChanged;
  TNotifyEvent FOnLeftVisibleRecordIndexChanged;
  TNotifyEvent FOnTopRowIndexChanged;
};

// The grid without a dataset: layout style, multi-record options, and the
// published properties. Navigators move through its records, and the
// filter builder filters its cells.
class TgwVirtualVerticalGrid : public TgwCustomVerticalGrid,
                               public IgwNavigator,
                               public IgwFilterControl {
  GW_CLASS(TgwVirtualVerticalGrid, TgwCustomVerticalGrid)

public:
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    return TComponent::QueryInterface(IID, Obj);
  }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  explicit TgwVirtualVerticalGrid(TComponent* AOwner);
  ~TgwVirtualVerticalGrid() override;
  // From another unbound grid: the layout style, the options and the rows,
  // inside one update; anything else is refused as by any persistent.
  void Assign(TPersistent* Source) override;

  TgwvgLayoutStyle LayoutStyle() const { return FLayoutStyle; }
  // Rebuilds the view info for the new style.
  void SetLayoutStyle(TgwvgLayoutStyle Value);
  TgwvgMultiRecordsOptionsBehavior* OptionsBehavior() const;
  void SetOptionsBehavior(TgwvgMultiRecordsOptionsBehavior* Value) {
    TgwExtEditingControl::SetOptionsBehavior(Value);
  }
  TgwvgMultiRecordsOptionsData* OptionsData() const;
  void SetOptionsData(TgwvgMultiRecordsOptionsData* Value) {
    TgwExtEditingControl::SetOptionsData(Value);
  }
  TgwvgMultiRecordsOptionsView* OptionsView() const;
  void SetOptionsView(TgwvgMultiRecordsOptionsView* Value) {
    TgwExtEditingControl::SetOptionsView(Value);
  }

  bool CanBandSizing() const override;
  bool IsCellAutoHeight() const override;
  TClassOf<TgwCustomControlViewInfo> GetViewInfoClass() const override;
  TClassOf<TgwvgCustomScrollStrategy> GetScrollStrategyClass() const override;
  TgwCustomControlControllerClass GetControllerClass() const override;
  TgwControlOptionsBehaviorClass GetOptionsBehaviorClass() const override;
  TgwControlOptionsDataClass GetOptionsDataClass() const override;
  TgwControlOptionsViewClass GetOptionsViewClass() const override;

  GW_EVENT_PROPERTY(TgwVerticalGridFocusedRecordChangedEvent, OnFocusedRecordChanged)
  virtual void DoFocusedRecordChanged(Integer APrevFocusedRecord, Integer AFocusedRecord);

  // --- What a navigator asks ------------------------------------------------------------
  // Appending, deleting and inserting as the controller allows them, the
  // options included.
  bool CanAppend() override;
  bool CanDelete() override;
  bool CanEdit() override;
  bool CanInsert() override;
  bool IsActive() override;
  bool IsBof() override;
  bool IsBookmarkAvailable() override;
  bool IsEditing() override;
  bool IsEof() override;
  void ClearBookmark() override;
  // Buttons 0..15: first, previous page, previous, next, next page, last,
  // insert, append, delete, edit, post, cancel, refresh, set bookmark, go
  // to bookmark, filter; a page is the shown records in the multi-record
  // layout, else one record. Any other index does nothing.
  void DoAction(Integer AButtonIndex) override;
  TgwNavigatorControlNotifier* GetNotifier() override { return FNavigatorNotifier.get(); }
  bool IsActionSupported(Integer AButtonIndex) override;

  // --- The filter builder's items -----------------------------------------------------
  // The cells whose Filtering option is on and whose editor can filter,
  // numbered from 0 over the rows in their flat order and each row's cells;
  // an index that finds none answers empty, nil or -1.
  void GetCaption(Integer AIndex, String& ACaption) override;
  Integer GetCount() override;
  // The data controller's filter.
  TgwFilterCriteria* GetCriteria() override;
  // The cell itself.
  TObject* GetItemLink(Integer AIndex) override;
  // The cell's data-controller item: unique, so a filter file finds it again.
  Integer GetItemLinkID(Integer AIndex) override;
  // Always empty: a name shared by cells would send a reloaded condition to
  // the first of them.
  void GetItemLinkName(Integer AIndex, String& AName) override;
  // "Item" and the cell properties' collection ID.
  void GetFieldName(Integer AIndex, String& AName) override;
  TgwCustomEditProperties* GetProperties(Integer AIndex) override;
  TgwValueTypeClass GetValueType(Integer AIndex) override;
  // The filter builder over the grid; a filter applied there becomes active.
  virtual void ShowFilterBuilder();
  GW_EVENT_PROPERTY(TNotifyEvent, OnFilterControlDialogShow)

  // The navigators that show this grid's state.
  TgwNavigatorControlNotifier* NavigatorNotifier() const { return FNavigatorNotifier.get(); }
  // The base dispatch, then the navigators show the new state.
  void UpdateControl(TgwUpdateControlInfo* AInfo) override;

protected:
  struct TLeaveSubObjects {};
  // For a descendant that makes the parts itself, at the end of its own
  // constructor, with its own classes.
  TgwVirtualVerticalGrid(TComponent* AOwner, TLeaveSubObjects);
  void CreateSubObjects() override;
  void DestroySubObjects() override;
  void DataLayoutChanged() override {}

private:
  // The filterable cell at AIndex; nil when none.
  TgwCellEdit* FilterItem(Integer AIndex) const;
  void FilterApplied(TObject* Sender);

  std::unique_ptr<TgwNavigatorControlNotifier> FNavigatorNotifier;
  TgwvgLayoutStyle FLayoutStyle = lsSingleRecordView;
  TNotifyEvent FOnFilterControlDialogShow;
  TgwVerticalGridFocusedRecordChangedEvent FOnFocusedRecordChanged;
};
