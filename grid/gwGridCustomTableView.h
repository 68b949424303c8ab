#pragma once
// The table-like view: its unbound data controller, whose rows travel with
// the form, the changes that carry data events to the layout, its records
// made on demand, its items with their data bindings, and the view itself.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/gwClasses.h"
#include "data/gwDataController.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/gwNavigator.h"
#include "filtercontrol/gwFilterControl.h"
#include "grid/gwGridCustomView.h"
#include "grid/gwGridDateRanges.h"

class TFiler;
class TMemoryStream;
class TReader;
class TWriter;
class TgwFilterCriteriaItem;
class TgwFilterCriteriaItemList;
class TgwFilterValueList;
class TgwGridFilterValueList;
class TgwDataChangedInfo;
class TgwSelectionChangedInfo;
class TgwUpdateControlInfo;

// A table-like view shows the rows of its own data controller by items
// (fields). Records stand for rows and are made only when asked for; items
// carry a field's caption, width and editor; the data controller routes its
// notices to the view as changes and keeps the unbound rows with the form.

class TgwCustomEdit;
class TgwCustomEditViewData;
class TgwCustomGridTableController;
class TgwGridDateRanges;
class TgwCustomGridRecord;
class TgwCustomGridRecordViewInfo;
class TgwCustomGridTableBackgroundBitmaps;
class TgwEditStyle;
class TgwGridTableDataCellViewInfo;
class TgwCustomGridTableItem;
class TgwCustomGridTableOptionsBehavior;
class TgwCustomGridTableOptionsCustomize;
class TgwCustomGridTableOptionsData;
class TgwCustomGridTableOptionsSelection;
class TgwCustomGridTableOptionsView;
class TgwCustomGridTableView;
class TgwCustomGridTableViewStyles;
class TgwCustomGridTableViewData;
class TgwCustomGridTableFiltering;
class TgwGridFilterBox;
class TgwGridDataController;
class TgwGridItemDataBinding;

using TgwGridItemDataBindingClass = TClassOf<TgwGridItemDataBinding>;

// What the view, its items and its controller ask of any grid data
// controller (an unbound one answers "not in grid mode" to most).
class IgwGridDataControllerServices : public virtual IInterface {
  GW_INTERFACE("{FEEE7E69-BD54-4B5D-BA0B-B6116B69C0CC}")

public:
  virtual void RefreshGridModeBuffer() = 0;
  virtual bool GridModeStep(bool Forward) = 0;
  virtual bool GridModePage(bool Forward) = 0;
  virtual TgwGridItemDataBindingClass ItemDataBindingClass() = 0;
  virtual TgwCustomEditDefaultValuesProviderClass DefaultValuesProviderClass() = 0;
  virtual bool IsBof() = 0;
  virtual bool IsEof() = 0;
  virtual Integer GridModeScrollBarPosition() = 0;
  virtual Integer GridModeLastVisibleRecord() = 0;
  virtual bool GridModeScrollTo(Integer RecordIndex) = 0;
};

// The way back from a data controller to its view, and what a designer asks.
class IgwGridDataControllerDesign : public virtual IInterface {
  GW_INTERFACE("{B9ABDC6B-1A4A-4F11-A629-09B6FB9FB4BA}")

public:
  virtual void AssignDataFrom(TgwCustomDataController* Source) = 0;
  virtual void CreateAllItems() = 0;
  virtual void DeleteAllItems() = 0;
  virtual void AddLinkedComponents(std::vector<TComponent*>& List) = 0;
  virtual TgwCustomGridView* OwnerView() = 0;
  virtual bool HasAllItems() = 0;
  virtual bool IsUnbound() = 0;
  virtual bool HasDataSource() = 0;
  virtual bool IsDataSetBound() = 0;
};

// An unbound item's editor defaults: a display format when the field's
// values are kept as text, or when the item makes its own data text.
class TgwGridDefaultValuesProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TgwGridDefaultValuesProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  bool HasDisplayFormat(bool) override;
};

// The unbound data controller of a table-like view: its items are the
// view's, and its rows travel with the form as the binary "Data": a
// little-endian Int32 size, then exactly that many bytes of the unbound
// stream. Those bytes are kept until the view has loaded (its items exist
// only then) and parsed there, all or nothing.
class TgwGridDataController : public TgwDataController,
                              public IgwGridDataControllerServices,
                              public IgwGridDataControllerDesign {
  GW_CLASS(TgwGridDataController, TgwDataController)

public:
  explicit TgwGridDataController(TComponent* AOwner);
  ~TgwGridDataController() override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  TgwCustomGridTableView* GridView() const;
  // The bytes read from a form description and not parsed yet; nil
  // outside a load.
  TMemoryStream* PendingDataStream() const { return FPendingDataStream.get(); }
  // The "Data" property's two directions. Reading raises EReadError for a
  // negative size or one beyond the bytes left, and keeps nothing then.
  void ReadDataProperty(TStream& Stream);
  void WriteDataProperty(TStream& Stream);

  // --- The data controller's questions, answered by the view ---
  void DefineProperties(TFiler* Filer) override;
  TObject* GetItemObject(Integer Index) const override;
  Integer GetItemCount() const override;
  Integer GetItemID(TObject* Item) const override;
  bool AcceptsRecord(Integer RowIndex) override;
  Integer AskViewValue() const override;
  void ApplyFilterChange() override;
  void NotifyValueTypeChange(Integer ItemIndex) override;
  TgwSortingBySummaryEngineClass GetSortingBySummaryEngineClass() const override;
  // The view's summary classes, else the controller's own.
  TCollectionItemClass GetSummaryItemClass() const override;
  TCollectionItemClass GetSummaryGroupItemLinkClass() const override;
  void BeginBulkUpdate() override;
  void EndBulkUpdate() override;
  // Parses the pending "Data" (the view has loaded); the bytes go either way.
  void FlushDeferredNotices() override;
  void ReadCellText(Integer RecordIndex, Integer ItemIndex, String& Text) override;
  // A column whose texts an OnGetDataText changes reads them one by one.
  void ReadColumnTexts(Integer ItemIndex, std::span<const Integer> RecordIndexes,
                       std::span<String> Texts) override;
  // A grouped date column compares by its periods (the view data decides).
  Integer CompareRecordsByField(Integer RecordA, Integer RecordB, TgwCustomDataField* Field,
                                TgwDataCompareKind Kind) override;
  bool NeedsValueCompare(TgwCustomDataField* Field) override;
  // A date column whose filter ignores the time filters and lists dates.
  Variant GetFilterDataValue(Integer RecordIndex, TgwCustomDataField* Field) override;
  String GetFilterDisplayText(Integer RecordIndex, Integer ItemIndex) override;
  bool IsItemEditable(Integer ItemIndex) override;
  bool GetItemSortByDisplayText(Integer ItemIndex, bool Default) const override;
  void PushEditorValues() override;
  String GetFilterItemCaption(TObject* Item) override;
  // A master record's detail: the clone its relation's level makes.
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override;
  TgwCustomDataController* GetDetailDataControllerOf(TObject* LinkObject) override;

  // --- IgwGridDataControllerServices ---
  void RefreshGridModeBuffer() override {}
  bool GridModeStep(bool) override { return false; }
  bool GridModePage(bool) override { return false; }
  TgwGridItemDataBindingClass ItemDataBindingClass() override;
  TgwCustomEditDefaultValuesProviderClass DefaultValuesProviderClass() override;
  bool IsBof() override;
  bool IsEof() override;
  Integer GridModeScrollBarPosition() override { return -1; }
  Integer GridModeLastVisibleRecord() override { return -1; }
  bool GridModeScrollTo(Integer) override { return false; }

  // --- IgwGridDataControllerDesign ---
  // Copies Source's unbound rows through a scratch stream.
  void AssignDataFrom(TgwCustomDataController* Source) override;
  void CreateAllItems() override {}
  void DeleteAllItems() override {}
  void AddLinkedComponents(std::vector<TComponent*>&) override {}
  TgwCustomGridView* OwnerView() override;
  bool HasAllItems() override { return true; }
  bool IsUnbound() override { return true; }
  bool HasDataSource() override { return true; }
  bool IsDataSetBound() override { return false; }

private:
  // The view data that maps dates to periods; nil while the view goes.
  TgwCustomGridTableViewData* DateViewData() const;

  std::unique_ptr<TMemoryStream> FPendingDataStream;
};

// --- Changes that carry data events to the layout ----------------------------------------

// The row set changed: records are dropped and the view measured again.
// Performed at once, never queued.
class TgwGridDataChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridDataChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  void Perform() override;
  bool CanBeQueued() const override { return false; }
};

// Repaint one record, or one of its cells. The record is held by its kind
// and row index, so that a change queued over a reset of the records finds
// no freed object.
class TgwGridRecordChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridRecordChange, TgwCustomGridViewChange)

public:
  TgwGridRecordChange(TgwCustomGridView* AView, TgwCustomGridRecord* ARecord,
                      TgwCustomGridTableItem* AItem);
  // The focus came to or left the record and nothing else of it changed
  // once the view had laid out RecordLayouts records (see
  // TgwCustomGridRecordViewInfo::RefreshFocus).
  TgwGridRecordChange(TgwCustomGridView* AView, TgwCustomGridRecord* ARecord,
                      std::uint64_t ARecordLayouts);
  Integer RecordKind() const { return FRecordKind; }
  Integer RecordIndex() const { return FRecordIndex; }
  TgwCustomGridTableItem* Item() const { return FItem; }
  void Perform() override;
  // A layout, size or data change of the view repaints it anyway.
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  TgwCustomGridTableView* TableView() const;

  Integer FRecordKind;
  Integer FRecordIndex;
  TgwCustomGridTableItem* FItem;
  bool FFocusOnly = false;
  std::uint64_t FRecordLayouts = 0;
};

// The focus moved from one row to another; performed after the grid's lock
// is released.
class TgwGridFocusedRecordChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridFocusedRecordChange, TgwCustomGridViewChange)

public:
  // RecordLayouts: the records the view had laid out when the focus moved.
  TgwGridFocusedRecordChange(TgwCustomGridView* AView, Integer APreviousFocusedRow,
                             Integer AFocusedRecordPos, bool ANewItemRowFocusChanged,
                             std::uint64_t ARecordLayouts)
      : TgwCustomGridViewChange(AView), FPreviousFocusedRow(APreviousFocusedRow),
        FFocusedRecordPos(AFocusedRecordPos), FNewItemRowFocusChanged(ANewItemRowFocusChanged),
        FRecordLayouts(ARecordLayouts) {}
  Integer PreviousFocusedRow() const { return FPreviousFocusedRow; }
  Integer FocusedRecordPos() const { return FFocusedRecordPos; }
  bool NewItemRowFocusChanged() const { return FNewItemRowFocusChanged; }
  bool RunsWhileLocked() const override { return false; }
  void Perform() override;

private:
  // Both records restyled at once where they allow it (see
  // TgwCustomGridRecordViewInfo::TradeFocusWith); their record changes
  // then only repaint them.
  void TradeFocus(TgwCustomGridTableView* V) const;

  Integer FPreviousFocusedRow;
  Integer FFocusedRecordPos;
  bool FNewItemRowFocusChanged;
  std::uint64_t FRecordLayouts;
};

// --- Hit tests of the filter box and of records ----------------------------------------------

class TgwGridFilterHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridFilterHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridFilterHitTest() = default;
  Integer HitTestCode() const override { return 101; }
};

class TgwGridFilterActivateButtonHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridFilterActivateButtonHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridFilterActivateButtonHitTest() = default;
  Integer HitTestCode() const override { return 102; }
};

class TgwGridFilterCloseButtonHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridFilterCloseButtonHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridFilterCloseButtonHitTest() = default;
  Integer HitTestCode() const override { return 103; }
};

class TgwGridFilterDropDownButtonHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridFilterDropDownButtonHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridFilterDropDownButtonHitTest() = default;
  Integer HitTestCode() const override { return 104; }
};

class TgwGridFilterCustomizeButtonHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridFilterCustomizeButtonHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridFilterCustomizeButtonHitTest() = default;
  Integer HitTestCode() const override { return 105; }
};

// A record, held as its view data, kind and row index: reading it back asks
// the view data, so a hit test never keeps a freed record.
class TgwGridRecordHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridRecordHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridRecordHitTest() = default;
  Integer HitTestCode() const override { return 106; }
  // Whether a click here selects the record.
  virtual bool CanClickSelect() const { return true; }
  TgwCustomGridRecord* Record() const;
  void SetRecord(TgwCustomGridRecord* Value);
  Integer RecordKind() const { return FRecordKind; }
  Integer RecordIndex() const { return FRecordIndex; }

private:
  TgwCustomGridTableViewData* FViewData = nullptr;
  Integer FRecordKind = -1;
  Integer FRecordIndex = -1;
};

class TgwGridRecordCellHitTest : public TgwGridRecordHitTest {
  GW_CLASS(TgwGridRecordCellHitTest, TgwGridRecordHitTest)

public:
  TgwGridRecordCellHitTest() = default;
  Integer HitTestCode() const override { return 107; }
  TgwCustomGridTableItem* Item() const { return FItem; }
  void SetItem(TgwCustomGridTableItem* Value) { FItem = Value; }

private:
  TgwCustomGridTableItem* FItem = nullptr;
};

class TgwGridExpandButtonHitTest : public TgwGridRecordHitTest {
  GW_CLASS(TgwGridExpandButtonHitTest, TgwGridRecordHitTest)

public:
  TgwGridExpandButtonHitTest() = default;
  Integer HitTestCode() const override { return 108; }
  bool CanClickSelect() const override { return false; }
};

// --- Records --------------------------------------------------------------------------------

// What the data controller says of a row.
struct TgwGridRecordInfo {
  bool Expanded = false;
  // 0 for an ungrouped or outermost row; data rows of a grouped view stand
  // at the grouping level count.
  Integer Level = 0;
  // The data record the row shows (a group row: its first record).
  Integer RecordIndex = -1;
};

// Kinds of record a view data answers by (hit tests and record changes
// keep a kind and an index, never a record).
constexpr Integer gwGridRecordKindRow = 0;
constexpr Integer gwGridRecordKindNewItem = 1;
constexpr Integer gwGridRecordKindFilter = 2;

// One row of the view, made when asked for and dropped whenever the row set
// changes: hold row indexes, not records, across data changes.
class TgwCustomGridRecord : public TObject {
  GW_CLASS(TgwCustomGridRecord, TObject)
  GW_POOLED

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableViewData*, TgwGridRecordInfo, Integer>;

  TgwCustomGridRecord(TgwCustomGridTableViewData* AViewData, TgwGridRecordInfo ARecordInfo,
                      Integer AIndex);

  virtual void RefreshRecordInfo();
  virtual void ApplyCollapse(bool /*Recursive*/) {}
  virtual void ApplyExpand(bool /*Recursive*/) {}
  virtual bool CanExpand() const { return false; }
  virtual bool IsExpanded() const { return false; }
  void SetExpanded(bool Value);
  void ToggleExpanded() { SetExpanded(!IsExpanded()); }
  void ExpandRecord(bool Recursive);
  void CollapseRecord(bool Recursive);
  virtual bool HasDataCells() const { return false; }
  virtual bool IsDataRecord() const { return true; }
  virtual bool IsFirst() const { return FIndex == 0; }
  virtual bool IsLast() const;
  virtual bool IsGroupRecord() const { return false; }
  // The nearest earlier record of a lower level; none at level 0.
  virtual TgwCustomGridRecord* ParentRecord() const;
  virtual bool IsSelected() const;
  virtual Integer ValueCount() const;
  // A group row reads its level's grouping item instead of ItemIndex.
  virtual void GetDisplayText(Integer ItemIndex, String& Text) const;
  // Whether GetDisplayText gives the data controller's cell text of this
  // record and the item itself, so that the texts of many such records may
  // be read a column at a time; rows with texts of their own answer false.
  virtual bool ShowsCellTexts() const { return false; }
  virtual void GetValue(Integer ItemIndex, Variant& Value) const;
  virtual void SetDisplayText(Integer ItemIndex, const String& Text);
  virtual void SetValue(Integer ItemIndex, const Variant& Value);
  // Keys on the focused record: Enter, F2 and the IME key start editing the
  // focused item; numpad plus and minus expand and collapse. A key taken
  // becomes 0.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual bool CanFocus() const;
  virtual bool CanFocusCells() const { return true; }
  // Posts a repaint of the record (Item nil) or of its cell of Item; nothing
  // while the record has no place in the layout.
  virtual void Invalidate(TgwCustomGridTableItem* Item);
  // Posts a repaint of the record the focus came to or left once the view
  // had laid out RecordLayouts records.
  void InvalidateFocus(std::uint64_t RecordLayouts);
  // The record's place in the current layout; nil while it has none.
  virtual bool HasViewInfo() const { return FViewInfo != nullptr; }
  TgwCustomGridRecordViewInfo* ViewInfo() const { return FViewInfo; }
  // Set and cleared by the record view info that shows it.
  void SetViewInfo(TgwCustomGridRecordViewInfo* Value) { FViewInfo = Value; }
  // The class of the record view info that shows the record.
  virtual TClassOf<TgwCustomGridRecordViewInfo> ViewInfoClass() const;
  // What a record change repaints: the record, or its cell of Item.
  virtual TRect InvalidationBounds(TgwCustomGridTableItem* Item) const;

  TgwCustomGridTableViewData* ViewData() const { return FViewData; }
  TgwCustomGridTableView* GridView() const;
  TgwCustomDataController* DataController() const;
  Integer Index() const { return FIndex; }
  const TgwGridRecordInfo& RecordInfo() const { return FRecordInfo; }
  Integer Level() const { return FRecordInfo.Level; }
  Integer RecordIndex() const { return FRecordInfo.RecordIndex; }
  bool IsNewItemRecord() const;
  bool IsFocused() const;
  bool IsEditing() const;
  bool IsValidRecordIndex() const;
  // The levels, from the innermost, that end with this record.
  Integer ClosedGroupLevels() const;

protected:
  TgwGridRecordInfo& MutableRecordInfo() { return FRecordInfo; }

private:
  // A group row shows its level's grouping item.
  Integer SubstitutedItem(Integer ItemIndex) const;

  TgwCustomGridTableViewData* FViewData;
  TgwGridRecordInfo FRecordInfo;
  Integer FIndex;
  TgwCustomGridRecordViewInfo* FViewInfo = nullptr;
};

using TgwCustomGridRecordClass = TClassOf<TgwCustomGridRecord>;

// The records of a table-like view: one entry per row of the data
// controller, a record only where one was asked for.
class TgwCustomGridTableViewData : public TgwCustomGridViewData {
  GW_CLASS(TgwCustomGridTableViewData, TgwCustomGridViewData)

public:
  explicit TgwCustomGridTableViewData(TgwCustomGridView* AGridView);
  ~TgwCustomGridTableViewData() override;

  TgwCustomGridTableView* TableView() const;
  // Kind 0: the row's record, made when needed (none out of range); kind 1:
  // the new-item record; others none.
  virtual TgwCustomGridRecord* RecordOfKind(Integer Kind, Integer Index);
  // The same, but never makes one.
  TgwCustomGridRecord* MadeRecordOfKind(Integer Kind, Integer Index) const;
  virtual TgwCustomGridRecordClass RecordClassFor(const TgwGridRecordInfo& RecordInfo) const = 0;
  virtual Integer KindOfRecord(const TgwCustomGridRecord* Record) const;
  virtual TgwCustomGridRecordClass NewItemRecordClass() const { return nullptr; }
  virtual bool HasNewItemRecord() const { return false; }
  void CollapseAllRecords(bool Recursive);
  virtual void ExpandAllRecords(bool Recursive);
  // Drops every record and sizes the list to Count; posts a size change.
  virtual void ResetRecords(Integer Count);

  TgwCustomGridRecord* RecordOfRow(Integer Index);
  TgwCustomGridRecord* RecordByIndex(Integer Index);
  bool IsRecordIndexValid(Integer Index) const { return Index >= 0 && Index < RecordCount(); }
  Integer RecordCount() const { return Integer(FRecords.size()); }
  // How many records exist now.
  Integer MadeRecordCount() const { return FMadeCount; }
  TgwCustomGridRecord* NewItemRecord() const { return FNewItemRecord.get(); }
  TgwCustomGridRecord* EditingRecord() const { return FEditingRecord; }
  // The record showing a data record; inside an update lock or a
  // recalculation only records already made are searched.
  TgwCustomGridRecord* RecordOfDataRecord(Integer RecordIndex);
  // The same, but never makes one.
  TgwCustomGridRecord* MadeRecordOfDataRecord(Integer RecordIndex) const;
  void FreeRecords();
  void RefreshRecordInfos();
  void UpdateNewItemRecord();
  void RefreshEditingRecord();

  // --- Item filters the filter popup sets ---
  // A condition of Item on Value in List (the root for nil), its text from
  // the value and the item's OnGetFilterDisplayText; ReplaceExisting drops
  // the item's conditions first.
  void AddItemFilter(TgwFilterCriteriaItemList* List, TgwCustomGridTableItem* Item,
                     bool ReplaceExisting, const String& DisplayText, const Variant& Value,
                     Byte ConditionKind);
  // A value list of FilterValueListClass over the data controller's filter.
  std::unique_ptr<TgwGridFilterValueList> CreateFilterValueList();
  virtual TClassOf<TgwGridFilterValueList> FilterValueListClass() const;

  // --- Date items grouped and filtered by periods ---
  // dckGrouping: the item groups through its grouping ranges; dckOther: its
  // filter ignores the time; sorting alone never maps.
  virtual bool UsesDateRanges(TgwCustomGridTableItem* Item, TgwDataCompareKind Kind) const;
  // Grouping always; sorting only while the item is grouped, so that the
  // rows of one period come together.
  virtual bool ComparesThroughDateRanges(TgwCustomDataField* Field, TgwDataCompareKind Kind) const;
  // dckOther: the date without its time; else the group (dckGrouping) or
  // sort value of the first grouping range holding the date, the date
  // itself outside every range. Null stays Null.
  virtual void ConvertDateValue(TgwCustomGridTableItem* Item, const Variant& Value, Variant& Result,
                                TgwDataCompareKind Kind) const;
  virtual Integer CompareDateValues(TgwCustomDataField* Field, const Variant& Value1,
                                    TgwDataCompareKind Kind, const Variant& Value2) const;
  // A grouped date's period caption, else the cell's value (as mapped for
  // Kind) in the item's editor.
  virtual void GetDateDisplayText(Integer RecordIndex, Integer ItemIndex, String& Text,
                                  TgwDataCompareKind Kind);
  // The cell's value through the item's editor; false (and no text) for an
  // editor of raw text unless the value goes through the date ranges.
  virtual bool GetCellDisplayText(Integer RecordIndex, Integer ItemIndex, TgwDataCompareKind Kind,
                                  bool ThroughDateRanges, String& Text);
  bool ItemUsesDateRanges(TgwCustomDataField* Field, TgwDataCompareKind Kind) const;
  // What the grid's data controllers ask. True (with Result) when Field
  // compares through its periods and they decide; false leaves the
  // comparison to the controller (also for rows of one period in the
  // innermost grouping level: their dates decide).
  bool ComparePeriodsOfRecords(Integer RecordA, Integer RecordB, TgwCustomDataField* Field,
                               TgwDataCompareKind Kind, Integer& Result);
  // A date whose filter ignores the time loses it; other values stay.
  void MapFilterValue(TgwCustomDataField* Field, Variant& Value) const;
  // The date text of a filter that ignores the time; false otherwise.
  bool GetFilterDateText(Integer RecordIndex, Integer ItemIndex, String& Text);
  void ConvertFieldDateValue(TgwCustomDataField* Field, const Variant& Value, Variant& Result,
                             TgwDataCompareKind Kind) const;

private:
  TgwCustomGridTableItem* ItemOfField(TgwCustomDataField* Field) const;
  void RecreateNewItemRecord();
  TgwGridRecordInfo ReadRecordInfo(Integer RowIndex) const;

  std::vector<std::unique_ptr<TgwCustomGridRecord>> FRecords;
  // The entries that hold a record, so that a reset touches only those.
  std::vector<Integer> FMadeRows;
  Integer FMadeCount = 0;
  std::unique_ptr<TgwCustomGridRecord> FNewItemRecord;
  TgwCustomGridRecord* FEditingRecord = nullptr;
};

// --- Item data binding ----------------------------------------------------------------------

// A value a filter took lately, newest first; equal values are one entry.
class TgwGridFilterMRUValueItem : public TgwMRUItem {
  GW_CLASS(TgwGridFilterMRUValueItem, TgwMRUItem)

public:
  TgwGridFilterMRUValueItem(const Variant& AValue, const String& ADisplayText)
      : Value(AValue), DisplayText(ADisplayText) {}
  bool IsEqual(const TgwMRUItem* Item) const override;
  Variant Value;
  String DisplayText;
};

class TgwGridFilterMRUValueItems : public TgwMRUItems {
  GW_CLASS(TgwGridFilterMRUValueItems, TgwMRUItems)

public:
  TgwGridFilterMRUValueItems() = default;
  // An equal value moves to the front with its old text.
  void AddValue(const Variant& Value, const String& DisplayText);
  TgwGridFilterMRUValueItem* Entry(Integer Index) const;
};

using TgwGridFilterMRUValueItemsClass = TClassOf<TgwGridFilterMRUValueItems>;

// Ties an item to its field of the view's data controller: the field's
// value type (published as its caption), the editor defaults and the
// values a filter took lately.
class TgwGridItemDataBinding : public TPersistent {
  GW_CLASS(TgwGridItemDataBinding, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableItem*>;

  explicit TgwGridItemDataBinding(TgwCustomGridTableItem* AItem);
  ~TgwGridItemDataBinding() override;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  virtual TgwValueTypeClass DefaultValueTypeClass() const;
  virtual void GetDefaultCaption(String& Text) const { Text.clear(); }
  virtual TgwGridFilterMRUValueItemsClass FilterMRUValueItemsClass() const;
  virtual void Refresh() {}
  virtual bool IsValueTypeStored() const;
  virtual void GetFilterFieldName(String& Text) const { Text.clear(); }
  // The editor registered for the field's value type.
  virtual TgwEditRepositoryItem* DefaultRepositoryItem() const;
  virtual Integer DefaultWidth() const { return 64; }

  TgwCustomGridTableItem* Item() const { return FItem; }
  TgwCustomDataController* DataController() const;
  TObject* Data() const { return FData; }
  void SetData(TObject* Value);
  TgwValueTypeClass ValueTypeClass() const;
  void SetValueTypeClass(TgwValueTypeClass Value);
  // The value type's caption; setting a caption no type has does nothing.
  String ValueType() const;
  void SetValueType(const String& Value);
  IgwEditDefaultValuesProvider* DefaultValuesProvider() const;
  TgwGridFilterMRUValueItems* FilterMRUValueItems() const { return FFilterMRUValueItems.get(); }

  // --- The item's conditions in the view's filter ---
  TgwFilterCriteriaItem* FilterCriteriaItem() const;
  bool IsFiltered() const { return FilterCriteriaItem() != nullptr; }
  // Only False acts: the item's conditions go.
  void SetFiltered(bool Value);
  void AddToFilter(TgwFilterCriteriaItemList* List, Byte ConditionKind, bool ReplaceExisting,
                   const String& DisplayText, const Variant& Value);
  void GetFilterDisplayText(const Variant& Value, String& Text);
  // The item's values and special entries; ValuesOnly keeps the values
  // alone, otherwise the values used lately come first.
  void GetFilterValues(TgwGridFilterValueList* List, bool ValuesOnly, bool FilteredOnly,
                       bool CompareAsText);
  // The entries as lines, each with its entry's index as its object.
  void GetFilterStrings(TStrings* Strings, TgwGridFilterValueList* List);
  // The entries the item's conditions stand for (never "(Custom...)").
  void GetFilterActiveValueIndexes(TgwGridFilterValueList* List, std::vector<Integer>& Indexes);
  // The item's conditions become the entries of Indexes (ORed when more
  // than one), in one change of the filter.
  void ApplyFilterValueIndexes(TgwGridFilterValueList* List, const std::vector<Integer>& Indexes);

private:
  TgwCustomGridTableItem* FItem;
  TObject* FData = nullptr;
  std::unique_ptr<TgwCustomEditDefaultValuesProvider> FDefaultValuesProvider;
  std::unique_ptr<TgwGridFilterMRUValueItems> FFilterMRUValueItems;
};

// --- Table items ----------------------------------------------------------------------------

GW_ENUM(TgwGridItemShowEditButtons, isebDefault, isebNever, isebAlways);
GW_ENUM(TgwGridItemSortByDisplayText, isbtDefault, isbtOn, isbtOff);

// Item options. Every change reports one of the item's change kinds.
class TgwCustomGridTableItemOptions : public TPersistent {
  GW_CLASS(TgwCustomGridTableItemOptions, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableItem*>;

  explicit TgwCustomGridTableItemOptions(TgwCustomGridTableItem* AItem) : FItem(AItem) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;
  TgwCustomGridTableItem* Item() const { return FItem; }

  bool Editing() const { return FEditing; }
  // Off ends editing of this item.
  void SetEditing(bool Value);
  bool Filtering() const { return FFiltering; }
  void SetFiltering(bool Value);
  bool FilteringFilteredItemsList() const { return FFilteringFilteredItemsList; }
  void SetFilteringFilteredItemsList(bool Value);
  bool FilteringMRUItemsList() const { return FFilteringMRUItemsList; }
  void SetFilteringMRUItemsList(bool Value);
  bool FilteringPopup() const { return FFilteringPopup; }
  void SetFilteringPopup(bool Value);
  bool FilteringPopupMultiSelect() const { return FFilteringPopupMultiSelect; }
  void SetFilteringPopupMultiSelect(bool Value);
  bool Focusing() const { return FFocusing; }
  // Off moves the focus from this item to the next focusable one.
  void SetFocusing(bool Value);
  bool Grouping() const { return FGrouping; }
  void SetGrouping(bool Value);
  bool IgnoreTimeForFiltering() const { return FIgnoreTimeForFiltering; }
  void SetIgnoreTimeForFiltering(bool Value);
  bool IncSearch() const { return FIncSearch; }
  void SetIncSearch(bool Value);
  bool Moving() const { return FMoving; }
  void SetMoving(bool Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  TgwGridItemShowEditButtons ShowEditButtons() const { return FShowEditButtons; }
  void SetShowEditButtons(TgwGridItemShowEditButtons Value);
  TgwGridItemSortByDisplayText SortByDisplayText() const { return FSortByDisplayText; }
  void SetSortByDisplayText(TgwGridItemSortByDisplayText Value);
  bool Sorting() const { return FSorting; }
  void SetSorting(bool Value);

private:
  void SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind);

  TgwCustomGridTableItem* FItem;
  bool FEditing = true;
  bool FFiltering = true;
  bool FFilteringFilteredItemsList = true;
  bool FFilteringMRUItemsList = true;
  bool FFilteringPopup = true;
  bool FFilteringPopupMultiSelect = true;
  bool FFocusing = true;
  bool FGrouping = true;
  bool FIgnoreTimeForFiltering = true;
  bool FIncSearch = true;
  bool FMoving = true;
  bool FShowCaption = true;
  TgwGridItemShowEditButtons FShowEditButtons = isebDefault;
  TgwGridItemSortByDisplayText FSortByDisplayText = isbtDefault;
  bool FSorting = true;
};

using TgwCustomGridTableItemOptionsClass = TClassOf<TgwCustomGridTableItemOptions>;

using TgwGridGetDataTextEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, Integer ARecordIndex, String& AText)>;
using TgwGridGetDisplayTextEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, TgwCustomGridRecord* ARecord, String& AText)>;
using TgwGridGetFilterDisplayTextEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, const Variant& AValue, String& ADisplayText)>;
using TgwGridGetFilterValuesEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, TgwFilterValueList* AValueList)>;
using TgwGridUserFilteringEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, const Variant& AValue, const String& ADisplayText)>;
using TgwGridInitDateRangesEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, TgwGridDateRanges* ADateRanges)>;
using TgwGridGetPropertiesEvent =
    TEvent<void(TgwCustomGridTableItem* Sender, TgwCustomGridRecord* ARecord,
                TgwCustomEditProperties*& AProperties)>;

// One field of a table-like view with everything the view needs to show,
// edit, sort, group, size and store it. Owned by the form, parented by its
// view, which gives it its ID and index.
class TgwCustomGridTableItem : public TgwComponent,
                               public IgwEditRepositoryItemListener,
                               public IgwStoredObject {
  GW_CLASS(TgwCustomGridTableItem, TgwComponent)

public:
  explicit TgwCustomGridTableItem(TComponent* AOwner);
  ~TgwCustomGridTableItem() override;
  // Leaves its view while still whole.
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  // Always: the reader gives an item its view before its properties.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    return TComponent::QueryInterface(IID, Obj);
  }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void ItemDestroying(TgwEditRepositoryItem* ASender) override;
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override;

  // --- Stored layout ---
  // The ID as text when the view has a storage name, else the Name.
  void StoredObjectName(String& AName) override;
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;
  GW_EVENT_PROPERTY(TgwGridViewGetStoredPropertiesEvent, OnGetStoredProperties)
  GW_EVENT_PROPERTY(TgwGridViewGetStoredPropertyValueEvent, OnGetStoredPropertyValue)
  GW_EVENT_PROPERTY(TgwGridViewSetStoredPropertyValueEvent, OnSetStoredPropertyValue)

  TgwCustomGridTableView* GridView() const { return FGridView; }
  TgwCustomDataController* DataController() const;
  Integer Index() const { return FIndex; }
  Integer ID() const { return FID; }
  Integer VisibleIndex() const { return FVisibleIndex; }
  TgwGridItemDataBinding* DataBinding() const { return FDataBinding.get(); }
  void SetDataBinding(TgwGridItemDataBinding* Value);
  TgwCustomGridTableItemOptions* Options() const { return FOptions.get(); }
  TgwGridFilteringDateRanges* FilteringDateRanges() const { return FFilteringDateRanges.get(); }
  TgwGridGroupingDateRanges* GroupingDateRanges() const { return FGroupingDateRanges.get(); }

  // --- Caption ---
  // The assigned caption, else the binding's default.
  String Caption() const;
  // A text equal to the current caption leaves it unassigned.
  void SetCaption(const String& Value);
  bool IsCaptionAssigned() const { return FIsCaptionAssigned; }
  const String& AlternateCaption() const { return FAlternateCaption; }
  void SetAlternateCaption(const String& Value);
  // Read by group rows and lists: the alternate caption or its fallback.
  String EffectiveAlternateCaption() const;
  virtual String PlainCaption() const { return Caption(); }
  virtual String DefaultCaption() const;
  virtual String AlternateCaptionFallback() const { return Caption(); }

  // --- Width ---
  // The assigned width, else the binding's default.
  Integer Width() const;
  // Raised to the effective minimum first.
  void SetWidth(Integer Value);
  // The width the user gave (a sizing drag, best fit), set while the
  // controller holds the item as the one whose width is forced.
  virtual void ForceWidth(Integer Value);
  // Whether automatic width leaves the item its width.
  virtual bool HasFixedWidth() const;
  virtual bool CanHorzSize() const { return !IsSizingDisabled(); }
  // The best fit width forced under the busy cursor; by the user, only
  // when the item may be sized.
  void ApplyBestFit(bool ByUser);
  bool IsWidthAssigned() const { return FIsWidthAssigned; }
  // The width itself while sizing is disabled.
  Integer MinWidth() const;
  void SetMinWidth(Integer Value);
  Integer BestFitMaxWidth() const { return FBestFitMaxWidth; }
  void SetBestFitMaxWidth(Integer Value);
  virtual Integer DefaultWidth() const;
  virtual bool IsSizingDisabled() const { return false; }
  // The widest content, lowered to BestFitMaxWidth when that is not 0.
  virtual Integer BestFitWidth();
  // Every data record's content measured in the grid's font, plus the
  // editor's frame and buttons and 2; 0 stays 0.
  virtual Integer MeasureBestFitWidth();
  // One line of text in AFont as the item's editor shows it in a cell, plus
  // 2; 0 when the editor measures nothing.
  virtual Integer CalculateDefaultCellHeight(TgwCanvas* ACanvas, TFont* AFont);
  // After a forced width; ByUser when the user sized or fitted the item.
  virtual void NotifyWidthChanged(bool /*ByUser*/) {}

  // --- Visibility ---
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool VisibleForCustomization() const { return FVisibleForCustomization; }
  void SetVisibleForCustomization(bool Value);
  bool WasVisibleBeforeGrouping() const { return FWasVisibleBeforeGrouping; }
  virtual bool IsShown() const { return FVisible; }
  virtual bool CanHide() const;
  // The view's item moving option and the item's own.
  virtual bool CanMove() const;
  // Listed in the quick customization popup.
  virtual bool ListedInCustomizationPopup() const { return VisibleForCustomization(); }
  // The view's item grouping option and the item's own.
  virtual bool CanGroup() const;
  virtual bool CanFocusInRecord(TgwCustomGridRecord* Record) const;
  // Whether a cell draws its editor's buttons: by the item's
  // ShowEditButtons, else by the view's, whose "for the focused record"
  // asks FocusedRecord.
  virtual bool ShowsEditButtons(bool FocusedRecord) const;

  // --- Sorting and grouping (through the data controller) ---
  // The header click sorts by it.
  virtual bool CanSort() const;
  Integer GroupIndex() const;
  // While the view assigns its items, a level is only noted; it applies
  // when the assignment ends.
  void SetGroupIndex(Integer Value);
  Integer SortIndex() const;
  void SetSortIndex(Integer Value);
  TgwDataSortOrder SortOrder() const;
  void SetSortOrder(TgwDataSortOrder Value);
  TgwGridDateTimeGrouping DateTimeGrouping() const { return FDateTimeGrouping; }
  void SetDateTimeGrouping(TgwGridDateTimeGrouping Value);
  // Fills the grouping ranges for the effective grouping, then lets the
  // handlers change them.
  virtual void InitGroupingDateRanges();
  // The view's OnInitGroupingDateRanges, then the item's.
  virtual void DoInitGroupingDateRanges();
  // A date-time item with grouping ranges (Events: or a handler that may
  // make some).
  virtual bool SupportsGroupingDateRanges(bool Events) const;
  GW_EVENT_PROPERTY(TgwGridInitDateRangesEvent, OnInitGroupingDateRanges)

  // --- Editor properties ---
  // The class name of the own properties; empty without them.
  String PropertiesClassName() const;
  // An unregistered name leaves the item without own properties.
  void SetPropertiesClassName(const String& Value);
  TgwCustomEditProperties* Properties() const { return FProperties.get(); }
  // Copies Value into the own properties.
  void SetProperties(TgwCustomEditProperties* Value);
  TgwEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TgwEditRepositoryItem* Value);
  // The properties in use: the own ones (without a repository item), the
  // repository item's, or the binding's default editor's.
  TgwCustomEditProperties* EffectiveProperties() const { return FEffectiveProperties; }
  // Properties for one record: OnGetProperties may replace them. They are
  // given this item's values provider (properties shared with other items
  // hold the provider given last).
  TgwCustomEditProperties* PropertiesForRecord(TgwCustomGridRecord* Record);
  // The same without giving the provider, which a cell gives them only
  // when it lays its editor out (UseValuesProviderIn).
  TgwCustomEditProperties* PropertiesOfRecord(TgwCustomGridRecord* Record);
  // Gives AProperties this item's values provider unless they hold it.
  void UseValuesProviderIn(TgwCustomEditProperties* AProperties);
  virtual void ReactToPropertiesChange();
  virtual void InitDefaultValuesProvider();
  // The binding's default editor may be another now (a field was bound):
  // the properties in use are chosen again.
  void RefreshDefaultProperties();
  // Sorting by display text as the data controller asks it.
  bool SortsByDisplayText(bool ForSorting) const;

  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

  // --- Events ---
  const TgwGridGetDataTextEvent& OnGetDataText() const { return FOnGetDataText; }
  void SetOnGetDataText(const TgwGridGetDataTextEvent& Value);
  const TgwGridGetDisplayTextEvent& OnGetDisplayText() const { return FOnGetDisplayText; }
  void SetOnGetDisplayText(const TgwGridGetDisplayTextEvent& Value);
  const TgwGridGetFilterDisplayTextEvent& OnGetFilterDisplayText() const {
    return FOnGetFilterDisplayText;
  }
  void SetOnGetFilterDisplayText(const TgwGridGetFilterDisplayTextEvent& Value);
  const TgwGridGetPropertiesEvent& OnGetProperties() const { return FOnGetProperties; }
  void SetOnGetProperties(const TgwGridGetPropertiesEvent& Value);
  virtual void DoGetDataText(Integer RecordIndex, String& Text);
  virtual void DoGetFilterDisplayText(const Variant& Value, String& Text);

  // --- Cells ---
  // The data cells showing this item now.
  Integer CellCount() const { return Integer(FCells.size()); }
  // A page's rows add their cells one by one: grown from one, the list was
  // copied six times a column on a new view's first layout.
  void AddCell(TgwGridTableDataCellViewInfo* Cell) {
    if (FCells.capacity() == 0) FCells.reserve(64);
    FCells.push_back(Cell);
  }
  void RemoveCell(TgwGridTableDataCellViewInfo* Cell);
  // The item's cell of the focused record; nil when that has none.
  TgwGridTableDataCellViewInfo* FocusedCellViewInfo() const;
  // Whether the item's cells may grow with their content.
  virtual bool CanAutoHeight() const { return true; }
  // The editor style the item's cells are laid out with.
  TgwEditStyle* CellStyle();
  // While the view is calculated every cell of the item shares one view data.
  void HoldViewData();
  void ReleaseViewData();
  TgwCustomEditViewData* HeldViewData() const { return FHeldViewData.get(); }
  // A view data of Properties in the item's cell style, in place.
  std::unique_ptr<TgwCustomEditViewData> CreateEditViewData(TgwCustomEditProperties* AProperties);
  // The record whose display text the item's view data asks for next.
  void SetDisplayTextRecord(TgwCustomGridRecord* Record) { FDisplayTextRecord = Record; }

  // --- Filter popup ---
  virtual bool CanFilterMultiSelect() const;
  virtual bool CanShowFilterMRUItems() const;
  virtual bool CanShowFilteredItemsList() const;
  // A date-time item whose view and own options ignore the time.
  virtual bool IgnoresTimeForFiltering() const;
  virtual TgwGridDateTimeFilters DateTimeFilterKinds() const;
  // A date-time item with relative kinds (Relative) or with months or years.
  virtual bool SupportsFilteringDateRanges(bool Relative) const;
  // Fills the filtering ranges, then lets the handlers change them.
  virtual void InitFilteringDateRanges();
  // The view's OnInitFilteringDateRanges, then the item's.
  virtual void DoInitFilteringDateRanges();
  virtual void DoGetFilterValues(TgwFilterValueList* ValueList);
  virtual void DoUserFiltering(const Variant& Value, const String& DisplayText);
  GW_EVENT_PROPERTY(TgwGridGetFilterValuesEvent, OnGetFilterValues)
  GW_EVENT_PROPERTY(TgwGridUserFilteringEvent, OnUserFiltering)
  GW_EVENT_PROPERTY(TgwGridInitDateRangesEvent, OnInitFilteringDateRanges)

  // 0 property, 1 layout, 2 size change of the view; nothing while detached.
  virtual void ReportChange(TgwGridChangeKind Kind);
  void ResetAssignedFlags();
  // Makes this the focused item of its view.
  void MakeFocused();

protected:
  virtual TgwCustomGridTableItemOptionsClass OptionsClass() const;
  virtual TgwGridFilteringDateRangesClass FilteringDateRangesClass() const;
  virtual TgwGridGroupingDateRangesClass GroupingDateRangesClass() const;
  // Builds the options and date ranges of their classes: the constructor
  // calls it, and a descendant that answers other classes calls it again.
  void CreateSubObjects();
  virtual void CaptionChanged();
  virtual void VisibilityChanged() {}

private:
  friend class TgwCustomGridTableView;

  void AttachToView(TgwCustomGridTableView* View);
  bool IsBeingDestroyed() const { return ComponentState().Contains(csDestroying); }
  void CreateDataBinding();
  void RecomputeEffectiveProperties();
  void ReleaseDefaultRepositoryItem();
  void AttachDefaultValuesProvider(TgwCustomEditProperties* AProperties);
  void OwnPropertiesChanged(TObject* Sender);
  void ViewDataGetDisplayText(TObject* Sender, String& AText);
  bool IsLoading() const;
  bool IsCaptionStored() const;
  bool IsWidthStored() const { return FIsWidthAssigned; }
  // The effective editor alignment a stored layout gives; own properties
  // are made first when the item has none to change.
  void ApplyStoredAlignmentHorz(TAlignment Value);
  void ReadHidden(TReader& Reader);
  void ReadIsCaptionAssigned(TReader& Reader);
  void WriteIsCaptionAssigned(TWriter& Writer);

  TgwCustomGridTableView* FGridView = nullptr;
  Integer FIndex = -1;
  Integer FID = -1;
  Integer FVisibleIndex = -1;
  String FCaption;
  bool FIsCaptionAssigned = false;
  String FAlternateCaption;
  Integer FMinWidth = 20;
  Integer FWidth = 0;
  bool FIsWidthAssigned = false;
  Integer FBestFitMaxWidth = 0;
  TgwGridDateTimeGrouping FDateTimeGrouping = dtgDefault;
  bool FVisible = false;
  bool FVisibleForCustomization = true;
  bool FWasVisibleBeforeGrouping = false;
  Integer FTag = 0;
  std::unique_ptr<TgwGridItemDataBinding> FDataBinding;
  std::unique_ptr<TgwCustomGridTableItemOptions> FOptions;
  std::unique_ptr<TgwGridFilteringDateRanges> FFilteringDateRanges;
  std::unique_ptr<TgwGridGroupingDateRanges> FGroupingDateRanges;
  std::unique_ptr<TgwCustomEditProperties> FProperties;
  TgwEditRepositoryItem* FRepositoryItem = nullptr;
  TgwEditRepositoryItem* FDefaultRepositoryItem = nullptr;
  TgwCustomEditProperties* FEffectiveProperties = nullptr;
  TgwGridGetDataTextEvent FOnGetDataText;
  TgwGridGetDisplayTextEvent FOnGetDisplayText;
  TgwGridGetFilterDisplayTextEvent FOnGetFilterDisplayText;
  TgwGridGetPropertiesEvent FOnGetProperties;
  TgwGridGetFilterValuesEvent FOnGetFilterValues;
  TgwGridUserFilteringEvent FOnUserFiltering;
  TgwGridInitDateRangesEvent FOnInitFilteringDateRanges;
  TgwGridInitDateRangesEvent FOnInitGroupingDateRanges;
  TgwGridViewGetStoredPropertiesEvent FOnGetStoredProperties;
  TgwGridViewGetStoredPropertyValueEvent FOnGetStoredPropertyValue;
  TgwGridViewSetStoredPropertyValueEvent FOnSetStoredPropertyValue;
  std::vector<TgwGridTableDataCellViewInfo*> FCells;
  std::unique_ptr<TgwEditStyle> FCellStyle;
  std::unique_ptr<TgwCustomEditViewData> FHeldViewData;
  Integer FViewDataHolds = 0;
  TgwCustomGridRecord* FDisplayTextRecord = nullptr;
};

using TgwCustomGridTableItemClass = TClassOf<TgwCustomGridTableItem>;

// --- The table-like view --------------------------------------------------------------------

// The owner of a filter popup (a column header's filter button) names the
// item to filter.
class IgwFilterPopupSource : public virtual IInterface {
  GW_INTERFACE("{1FC070B2-36E5-4388-B22D-1FF5D240E95F}")

public:
  virtual TgwCustomGridTableItem* FilterPopupItem() = 0;
};

// A list that grows to the position it is given (gaps are nil).
class TgwGridOpenTableItemList {
public:
  void Put(Integer Position, TgwCustomGridTableItem* Item);
  Integer Count() const { return Integer(FItems.size()); }
  TgwCustomGridTableItem* At(Integer Position) const { return FItems.at(size_t(Position)); }
  void Remove(TgwCustomGridTableItem* Item);

private:
  std::vector<TgwCustomGridTableItem*> FItems;
};

// A record and an item handed to a style lookup together.
class TgwGridCellPos : public TObject {
  GW_CLASS(TgwGridCellPos, TObject)

public:
  TgwGridCellPos(TgwCustomGridRecord* ARecord, TgwCustomGridTableItem* AItem)
      : Record(ARecord), Item(AItem) {}
  TgwCustomGridRecord* Record;
  TgwCustomGridTableItem* Item;
};

class TgwGridDataCellPos : public TObject {
  GW_CLASS(TgwGridDataCellPos, TObject)

public:
  TgwGridDataCellPos(TgwCustomGridRecord* ARecord, TgwCustomGridTableItem* AItem)
      : Record(ARecord), Item(AItem) {}
  TgwCustomGridRecord* Record;
  TgwCustomGridTableItem* Item;
};

using TgwGridAllowRecordOperationEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridRecord* ARecord, bool& AAllow)>;
using TgwGridFocusedRecordChangedEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridRecord* APrevFocusedRecord,
                TgwCustomGridRecord* AFocusedRecord, bool ANewItemRecordFocusingChanged)>;
using TgwGridCellClickEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwGridTableDataCellViewInfo* ACellViewInfo,
                TMouseButton AButton, TShiftState AShift, bool& AHandled)>;
using TgwGridGetCellHeightEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridRecord* ARecord,
                TgwCustomGridTableItem* AItem, Integer& AHeight)>;
using TgwGridGetDragDropTextEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridRecord* ARecord,
                TgwCustomGridTableItem* AItem, String& AText)>;
using TgwGridFocusedItemChangedEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* APrevFocusedItem,
                TgwCustomGridTableItem* AFocusedItem)>;
using TgwGridEditingEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* AItem, bool& AAllow)>;
using TgwGridInitEditEvent = TEvent<void(TgwCustomGridTableView* Sender,
                                         TgwCustomGridTableItem* AItem, TgwCustomEdit* AEdit)>;
using TgwGridInitEditValueEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* AItem, TgwCustomEdit* AEdit,
                Variant& AValue)>;
using TgwGridEditKeyEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* AItem, TgwCustomEdit* AEdit,
                Word& Key, TShiftState Shift)>;
using TgwGridEditKeyPressEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* AItem, TgwCustomEdit* AEdit,
                TKeyChar& Key)>;
using TgwGridEditChangedEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* AItem)>;

// The base of every view that shows records by items: it owns the items
// and their IDs, keeps the visible and filterable ones, and turns the data
// controller's notices into changes. Its data controller class is the
// concrete view's choice (TgwGridDataController when unbound).
GW_ENUM(TgwGridStorageOption, gsoFilter, gsoSummary);
using TgwGridStorageOptions = TSet<TgwGridStorageOption>;

using TgwGridFilterDialogShowEvent =
    TEvent<void(TgwCustomGridTableView* Sender, TgwCustomGridTableItem* AItem, bool& ADone)>;
using TgwGridFilterCustomizationEvent = TEvent<void(TgwCustomGridTableView* Sender, bool& ADone)>;

class TgwCustomGridTableView : public TgwCustomGridView,
                               public IgwNavigator,
                               public IgwNavigatorOwner,
                               public IgwFilterControl {
  GW_CLASS(TgwCustomGridTableView, TgwCustomGridView)

public:
  explicit TgwCustomGridTableView(TComponent* AOwner);
  ~TgwCustomGridTableView() override;
  void BeforeDestruction() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;
  void ReadState(TReader& Reader) override;
  void SetName(const String& NewName) override;
  void Loaded() override;

  TgwCustomGridTableViewData* ViewData() const;
  TgwCustomGridTableDateTimeHandling* DateTimeHandling() const { return FDateTimeHandling.get(); }

  // --- Items ---
  Integer ItemCount() const { return Integer(FItems.size()); }
  TgwCustomGridTableItem* Items(Integer Index) const { return FItems.at(size_t(Index)); }
  // Every item's view data made once and shared by the records laid out
  // until it is released (holds nest).
  void HoldItemsViewData();
  void ReleaseItemsViewData();
  // How many times a record was laid out: a change posted before a record's
  // layout finds the state it was posted for read already.
  std::uint64_t RecordLayouts() const { return FRecordLayouts; }
  // The number of the record layout under way.
  std::uint64_t CountRecordLayout() { return ++FRecordLayouts; }
  Integer VisibleItemCount() const { return Integer(FVisibleItems.size()); }
  TgwCustomGridTableItem* VisibleItems(Integer Index) const {
    return FVisibleItems.at(size_t(Index));
  }
  Integer FilterableItemCount() const { return Integer(FFilterableItems.size()); }
  TgwCustomGridTableItem* FilterableItems(Integer Index) const {
    return FFilterableItems.at(size_t(Index));
  }
  TgwCustomGridTableItem* FindItemByID(Integer ID) const;
  TgwCustomGridTableItem* FindItemByName(const String& Name) const;
  bool HasItem(const TgwCustomGridTableItem* Item) const;
  Integer NextID() const { return FNextID; }
  // An item of ItemClass owned by the view's owner.
  TgwCustomGridTableItem* CreateItem();
  virtual void ChangeItemIndex(TgwCustomGridTableItem* Item, Integer NewIndex);
  void RefreshVisibleItems();
  void RefreshFilterableItems();
  Integer GroupedItemCount() const;
  TgwCustomGridTableItem* GroupedItems(Integer Level) const;
  bool IsAssigningItems() const { return FPendingGroupedItems != nullptr; }
  bool IsAfterAssigningItems() const { return FAfterAssigningItems; }
  void BeforeAssignItems();
  void AfterAssignItems();
  // Frees every item, the last first; IDs start again at 0.
  void FreeItems();

  // --- Focus and editing: with a table controller its rules and its
  // editing controller's editor; a view of another controller keeps a bare
  // editing item ---
  TgwCustomGridTableController* TableController() const;
  TgwCustomGridTableItem* FocusedItem() const { return FFocusedItem; }
  void SetFocusedItem(TgwCustomGridTableItem* Value);
  // Stores the focused item and fires OnFocusedItemChanged (the
  // controller's step once its rules allowed the change).
  void ChangeFocusedItem(TgwCustomGridTableItem* Value);
  TgwCustomGridTableItem* EditingItem() const;
  // Makes the item at ItemIndex the editing item; answers whether it is now.
  virtual bool EditItemAt(Integer ItemIndex);
  // As EditItemAt, started by a click: the editor takes the press (Shift
  // holds ssLeft) or the release at P, in the site's coordinates, so a
  // click on a check box's check ticks it.
  bool EditItemAtMouse(TgwCustomGridTableItem* Item, TShiftState Shift, const TPoint& P);
  void StopEditing(TgwCustomGridTableItem* Item);
  virtual TgwCustomGridRecord* FocusedRecord() const;
  // The item an incremental search runs in; cleared when it leaves.
  TgwCustomGridTableItem* IncSearchItem() const { return FIncSearchItem; }
  void SetIncSearchItem(TgwCustomGridTableItem* Value);
  // The next item after From that may take the focus (From nil: the first).
  TgwCustomGridTableItem* NextFocusableItem(TgwCustomGridTableItem* From) const;
  // Ends a running incremental search.
  void CancelIncSearch();
  // The text typed so far in a running incremental search.
  String IncSearchText() const;
  void SetIncSearchText(const String& Value);

  // --- Clicks on cells (the controller's state until it comes) ---
  // The cell pressed last that is not the editing cell.
  TgwGridTableDataCellViewInfo* ClickedCell() const { return FClickedCell; }
  void RememberClickedCell(TgwGridTableDataCellViewInfo* Cell) { FClickedCell = Cell; }
  void ForgetClickedCell(const TgwGridTableDataCellViewInfo* Cell);
  void NoteEditingOnMouseUp(bool Value) { FEditingOnMouseUp = Value; }
  // Whether a press asked for the editor on release; the note is cleared.
  bool TakeEditingOnMouseUp() { return std::exchange(FEditingOnMouseUp, false); }
  bool LastClickWasDouble() const;
  // Makes Item the editing item after the double-click time, unless the
  // focus left it meanwhile.
  void EditItemAfterDoubleClickTime(TgwCustomGridTableItem* Item);
  bool IsEditorStartPending() const;
  void CancelPendingEditorStart();
  // A plain click on a record: it becomes the focused record.
  virtual void RecordClicked(TgwCustomGridRecord* Record, TShiftState Shift);
  virtual bool DoCellClick(TgwGridTableDataCellViewInfo* Cell, TMouseButton Button,
                           TShiftState Shift);
  virtual bool DoCellDblClick(TgwGridTableDataCellViewInfo* Cell, TMouseButton Button,
                              TShiftState Shift);
  virtual void DoGetCellHeight(TgwCustomGridRecord* Record, TgwCustomGridTableItem* Item,
                               Integer& Height);
  // The text a drag of the record carries: the item's display text in it
  // (empty without either), as OnGetDragDropText leaves it.
  virtual void DoGetDragDropText(TgwCustomGridRecord* Record, TgwCustomGridTableItem* Item,
                                 String& Text);

  // --- Scrolling by whole records or pixels ---
  // The first record shown (the controller's state until it comes); a
  // change shifts the painted records when it can, else lays out again.
  Integer TopRecordIndex() const { return FTopRecordIndex; }
  void SetTopRecordIndex(Integer Value);
  virtual bool CanOffsetRecords(Integer Distance) const;
  // The view info shifts its records, then the painter moves the painted
  // area or repaints.
  virtual void OffsetRecords(Integer Distance, Integer DX, Integer DY);

  // --- Options of a table-like view ---
  TgwCustomGridTableBackgroundBitmaps* BackgroundBitmaps() const;
  TgwCustomGridTableOptionsBehavior* OptionsBehavior() const;
  TgwCustomGridTableOptionsCustomize* OptionsCustomize() const { return FOptionsCustomize.get(); }
  TgwCustomGridTableOptionsData* OptionsData() const;
  TgwCustomGridTableOptionsSelection* OptionsSelection() const;
  TgwCustomGridTableOptionsView* OptionsView() const;
  TgwCustomGridTableViewStyles* Styles() const;

  // --- How records and cells are drawn ---
  // The grid's focus is on this view's control, or the record is the one
  // a drag highlights.
  virtual bool DrawsRecordActive(TgwCustomGridRecord* Record) const;
  virtual bool DrawsRecordFocused(TgwCustomGridRecord* Record) const;
  virtual bool DrawsRecordSelected(TgwCustomGridRecord* Record) const;
  // The record a drag from elsewhere rests on.
  bool IsDragHighlighted(TgwCustomGridRecord* Record) const;
  virtual bool ShowsSelection() const;
  // Cell nil: the record's cell of Item as a whole.
  virtual bool CellUsesSelectionInRecord(TgwCustomGridRecord* Record, TgwCustomGridTableItem* Item,
                                         TgwCustomGridCellViewInfo* Cell) const;
  virtual bool DrawsCellSelected(TgwCustomGridRecord* Record, TgwCustomGridTableItem* Item,
                                 TgwCustomGridCellViewInfo* Cell) const;
  // Whether Item's data cells in records A and B (of one class) draw with
  // the same parameters whenever they are drawn selected alike: no content
  // style event (the view's or the item's), no style or colour by parity,
  // neither record drag-highlighted.
  bool DrawsCellsAlike(TgwCustomGridRecord* A, TgwCustomGridRecord* B,
                       TgwCustomGridTableItem* Item);
  // While held (a layout asks it of every cell), whether a drag highlights
  // a record is asked once; a change of the highlight drops the answer.
  void HoldDragHighlightAnswer() { ++FDragHighlightAnswerHolds; }
  void ReleaseDragHighlightAnswer();
  void ForgetDragHighlightAnswer() const { FDragHighlightAnswer.Taken = false; }

  // --- Reactions, in the order of the notices that cause them ---
  virtual bool DoCanSelectRecord(Integer RowIndex);
  virtual bool DoCanFocusRecord(TgwCustomGridRecord* Record);
  virtual Integer FirstDetailLevelIndex() const;
  virtual bool RecordHeightDependsOnData() const;
  virtual bool RecordHeightDependsOnFocus() const { return false; }
  // Every record has one height: the records do not grow with their cells.
  virtual bool AreRecordHeightsEqual() const;
  virtual void PostEditorValue();
  virtual void RecordCountChanged();
  virtual void FocusedRecordChanged(Integer PreviousRow, Integer FocusedRow,
                                    bool NewItemRowFocusChanged);
  virtual void DoFocusedRecordChanged(Integer PreviousRow, Integer FocusedRow,
                                      bool NewItemRowFocusChanged);
  // Scrolls the focused record into view (the controller's part).
  virtual void MakeFocusedRecordVisible();
  virtual void RecordChanged(Integer RecordIndex);
  // The filtering options follow: the drop-down never offers the filter
  // applied now.
  virtual void FilterChanged();
  virtual void ItemPropertiesChanged(Integer ItemIndex);
  virtual void ItemCaptionChanged(TgwCustomGridTableItem* Item);
  virtual TgwGridItemDataBindingClass ItemDataBindingClass() const;
  virtual TCollectionItemClass SummaryItemClass() const { return nullptr; }
  virtual TCollectionItemClass SummaryGroupItemLinkClass() const { return nullptr; }
  virtual TCollectionItemClass SummaryGroupClass() const { return nullptr; }

  // --- Filtering ---
  TgwCustomGridTableFiltering* Filtering() const { return FFiltering.get(); }
  void SetFiltering(TgwCustomGridTableFiltering* Value);
  TgwGridFilterBox* FilterBox() const { return FFilterBox.get(); }
  void SetFilterBox(TgwGridFilterBox* Value);
  // True when a handler of OnFilterDialogShow or OnFilterCustomization
  // did the work.
  virtual bool DoFilterDialogShow(TgwCustomGridTableItem* Item);
  virtual bool DoFilterCustomization();
  GW_EVENT_PROPERTY(TgwGridFilterDialogShowEvent, OnFilterDialogShow)
  GW_EVENT_PROPERTY(TgwGridInitDateRangesEvent, OnInitFilteringDateRanges)
  // The view's handler with the item and its filtering ranges.
  virtual void DoInitFilteringDateRanges(TgwCustomGridTableItem* Item);
  GW_EVENT_PROPERTY(TgwGridInitDateRangesEvent, OnInitGroupingDateRanges)
  // The view's handler with the item and its grouping ranges.
  virtual void DoInitGroupingDateRanges(TgwCustomGridTableItem* Item);
  GW_EVENT_PROPERTY(TgwGridFilterCustomizationEvent, OnFilterCustomization)
  GW_EVENT_PROPERTY(TNotifyEvent, OnFilterControlDialogShow)

  // --- IgwFilterControl: the filterable items, by their filter captions ---
  void GetCaption(Integer AIndex, String& ACaption) override;
  Integer GetCount() override;
  TgwFilterCriteria* GetCriteria() override;
  TObject* GetItemLink(Integer AIndex) override;
  Integer GetItemLinkID(Integer AIndex) override;
  void GetItemLinkName(Integer AIndex, String& AName) override;
  void GetFieldName(Integer AIndex, String& AName) override;
  TgwCustomEditProperties* GetProperties(Integer AIndex) override;
  TgwValueTypeClass GetValueType(Integer AIndex) override;

  // --- Stored layout ---
  // What a stored layout carries besides the items: the filter, the
  // filters used lately, the summaries.
  TgwGridStorageOptions StorageOptions() const { return FStorageOptions; }
  void SetStorageOptions(TgwGridStorageOptions Value) { FStorageOptions = Value; }
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;
  // Items by the item class; with gsoSummary also the summaries by their
  // names.
  TObject* CreateStoredChild(const String& AObjectName, const String& AClassName) override;
  void ListStoredChildren(TList* AList) override;
  // Item indexes given meanwhile are recorded and applied at the end,
  // grouping and sorting positions likewise.
  void BeginRestoring() override;
  void EndRestoring() override;
  bool IsRestoring() const { return FRestoringItems != nullptr; }

  // --- Clipboard ---
  // Rows as text: captions first (when the options say so), TAB between
  // values, CR LF between lines; the selected rows, or all with CopyAll.
  void CopyToClipboard(bool CopyAll);
  // The items a copy takes, in order: the visible ones here.
  virtual void ListClipboardItems(std::vector<TgwCustomGridTableItem*>& List, bool CopyAll);

  // --- IgwNavigator ---
  bool CanAppend() override;
  bool CanDelete() override;
  bool CanEdit() override;
  bool CanInsert() override;
  bool IsActive() override { return true; }
  bool IsBof() override;
  bool IsBookmarkAvailable() override;
  bool IsEditing() override;
  bool IsEof() override;
  void ClearBookmark() override;
  void DoAction(Integer AButtonIndex) override;
  TgwNavigatorControlNotifier* GetNotifier() override { return FNavigatorNotifier.get(); }
  bool IsActionSupported(Integer AButtonIndex) override;

  // The buttons of the view's own navigator, acting on the view; made with
  // ConfirmDelete off (the view's delete asks by OptionsData's rules).
  TgwNavigatorControlButtons* NavigatorButtons() const { return FNavigatorButtons.get(); }
  void SetNavigatorButtons(TgwNavigatorControlButtons* Value);

  // --- IgwNavigatorOwner: the view's navigator, drawn in its site ---
  void NavigatorChanged(TgwNavigatorChangeType AChangeType) override;
  TRect GetNavigatorBounds() override;
  TgwCustomNavigatorButtons* GetNavigatorButtons() override { return FNavigatorButtons.get(); }
  TCanvas* GetNavigatorCanvas() override;
  TWinControl* GetNavigatorControl() override;
  bool GetNavigatorFocused() override { return IsControlFocused(); }
  TgwLookAndFeel* GetNavigatorLookAndFeel() override;
  TComponent* GetNavigatorOwner() override { return this; }
  bool GetNavigatorShowHint() override;
  bool GetNavigatorTabStop() override { return false; }
  void RefreshNavigator() override;
  void NavigatorStateChanged() override { NotifyChanged(gckLayout); }

  // --- Events ---
  GW_EVENT_PROPERTY(TgwGridAllowRecordOperationEvent, OnCanFocusRecord)
  GW_EVENT_PROPERTY(TgwGridAllowRecordOperationEvent, OnCanSelectRecord)
  GW_EVENT_PROPERTY(TgwGridFocusedRecordChangedEvent, OnFocusedRecordChanged)
  GW_EVENT_PROPERTY(TgwGridFocusedItemChangedEvent, OnFocusedItemChanged)
  GW_EVENT_PROPERTY(TgwGridCellClickEvent, OnCellClick)
  GW_EVENT_PROPERTY(TgwGridCellClickEvent, OnCellDblClick)
  const TgwGridGetCellHeightEvent& OnGetCellHeight() const { return FOnGetCellHeight; }
  void SetOnGetCellHeight(const TgwGridGetCellHeightEvent& Value);
  GW_EVENT_PROPERTY(TgwGridGetDragDropTextEvent, OnGetDragDropText)
  GW_EVENT_PROPERTY(TgwGridEditingEvent, OnEditing)
  GW_EVENT_PROPERTY(TgwGridInitEditEvent, OnInitEdit)
  GW_EVENT_PROPERTY(TgwGridInitEditValueEvent, OnInitEditValue)
  GW_EVENT_PROPERTY(TgwGridEditKeyEvent, OnEditKeyDown)
  GW_EVENT_PROPERTY(TgwGridEditKeyEvent, OnEditKeyUp)
  GW_EVENT_PROPERTY(TgwGridEditKeyPressEvent, OnEditKeyPress)
  GW_EVENT_PROPERTY(TgwGridEditChangedEvent, OnEditChanged)
  GW_EVENT_PROPERTY(TgwGridEditChangedEvent, OnEditValueChanged)

  // --- The editing controller's events ---
  virtual bool DoEditing(TgwCustomGridTableItem* Item);
  virtual void DoInitEdit(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit);
  virtual void DoInitEditValue(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit, Variant& Value);
  virtual void DoEditKeyDown(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit, Word& Key,
                             TShiftState Shift);
  virtual void DoEditKeyUp(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit, Word& Key,
                           TShiftState Shift);
  virtual void DoEditKeyPress(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit, TKeyChar& Key);
  virtual void DoEditChanged(TgwCustomGridTableItem* Item);
  virtual void DoEditValueChanged(TgwCustomGridTableItem* Item, TgwCustomEdit* Edit);

  // The navigators showing this view update their buttons.
  void RefreshNavigators();
  // The layout's record view infos go before records or items do.
  virtual void ForgetRecordViewInfos();

protected:
  virtual TgwCustomGridTableItemClass ItemClass() const = 0;
  TgwCustomGridViewDataClass ViewDataClass() const override = 0;
  virtual void AddItem(TgwCustomGridTableItem* Item);
  virtual void RemoveItem(TgwCustomGridTableItem* Item);
  void RefreshItemIndexes();
  virtual void ItemVisibilityChanged(TgwCustomGridTableItem* Item, bool Shown);
  // The data controller's notices.
  void DataChanged(TgwUpdateControlInfo* Info) override;
  // The row set changed.
  virtual void DataSetChanged();
  // Values were written into one record and every row stayed where it was.
  virtual void RecordValuesChanged(const TgwDataChangedInfo& Info);
  // A value written into a record shows in that record's row alone: no row
  // height, merged cell or detail follows the values. Asked on every written
  // value, so the settings' part of the answer is kept until they change.
  virtual bool WrittenValuesStayInTheirRow() const;
  // The settings' part: no row height or merged cell follows the values.
  virtual bool SettingsKeepWrittenValuesInTheirRow() const;
  virtual void LayoutChanged();
  virtual void SelectionChanged(TgwSelectionChangedInfo* Info);
  virtual void GroupingChanging();
  void CreateHandlers() override;
  // The in-place editors and the filters used lately go before the parts
  // they stand on.
  void DestroyHandlers() override;
  void CreateOptions() override;
  void DestroyOptions() override;
  virtual TgwCustomGridTableDateTimeHandlingClass DateTimeHandlingClass() const;
  virtual TClassOf<TgwGridFilterBox> FilterBoxClass() const;
  virtual TClassOf<TgwCustomGridTableFiltering> FilteringClass() const;
  TgwCustomGridBackgroundBitmapsClass BackgroundBitmapsClass() const override;
  TgwCustomGridOptionsBehaviorClass OptionsBehaviorClass() const override;
  virtual TClassOf<TgwCustomGridTableOptionsCustomize> OptionsCustomizeClass() const;
  TgwCustomGridOptionsDataClass OptionsDataClass() const override;
  TgwCustomGridOptionsSelectionClass OptionsSelectionClass() const override;
  TgwCustomGridOptionsViewClass OptionsViewClass() const override;
  TgwCustomGridViewStylesClass StylesClass() const override;
  TgwCustomGridPainterClass PainterClass() const override;
  TgwCustomGridViewInfoCacheClass ViewInfoCacheClass() const override;
  // The items first (unless pattern and clones are being synchronised),
  // then the settings.
  void AssignViewSettings(TgwCustomGridView* Source) override;
  // Source's items by ID: taken or made, placed and assigned; extra ones go.
  void AssignItemsOf(TgwCustomGridTableView* Source);

private:
  friend class TgwCustomGridTableItem;

  void EditorStartTimerFired(TObject* Sender);
  IgwNavigator* NavigatorTarget() { return this; }
  TgwCustomGridTableItem* FilterableItemAt(Integer AIndex) const;
  bool IsFilterKey(const String& AName) const;
  void ApplyStoredFilterKey(const String& AName, const Variant& AValue);
  void MoveRestoredItems();
  TObject* CreateStoredSummary(const String& AObjectName);
  void ListStoredSummaries(TList* AList);

  // The item's Visible setter brackets this.
  void ChangeItemVisibility(TgwCustomGridTableItem* Item, bool Value);

  struct TDragHighlightAnswer {
    bool Taken = false;
    bool DragHighlights = false;
  };
  bool MayDragHighlight() const;
  TgwCustomGridRecord* RecordOfRowIndex(Integer RowIndex) const;

  std::vector<TgwCustomGridTableItem*> FItems;
  std::vector<TgwCustomGridTableItem*> FVisibleItems;
  std::vector<TgwCustomGridTableItem*> FFilterableItems;
  Integer FNextID = 0;
  std::unique_ptr<TgwNavigatorControlNotifier> FNavigatorNotifier;
  std::unique_ptr<TgwCustomGridTableDateTimeHandling> FDateTimeHandling;
  std::unique_ptr<TgwCustomGridTableOptionsCustomize> FOptionsCustomize;
  std::unique_ptr<TgwGridFilterBox> FFilterBox;
  std::unique_ptr<TgwCustomGridTableFiltering> FFiltering;
  std::unique_ptr<TgwNavigatorControlButtons> FNavigatorButtons;
  TgwGridStorageOptions FStorageOptions;
  std::unique_ptr<TgwGridOpenTableItemList> FRestoringItems;
  std::unique_ptr<TgwGridOpenTableItemList> FPendingGroupedItems;
  std::unique_ptr<TgwGridOpenTableItemList> FPendingSortedItems;
  bool FAfterAssigningItems = false;
  TgwCustomGridTableItem* FFocusedItem = nullptr;
  TgwCustomGridTableItem* FEditingItem = nullptr;
  TgwCustomGridTableItem* FIncSearchItem = nullptr;
  String FIncSearchText;
  Integer FTopRecordIndex = 0;
  TgwGridTableDataCellViewInfo* FClickedCell = nullptr;
  bool FEditingOnMouseUp = false;
  TgwCustomGridTableItem* FPendingEditItem = nullptr;
  std::unique_ptr<TgwTimer> FEditorStartTimer;
  TgwGridCellClickEvent FOnCellClick;
  TgwGridCellClickEvent FOnCellDblClick;
  TgwGridGetCellHeightEvent FOnGetCellHeight;
  Integer FDragHighlightAnswerHolds = 0;
  std::uint64_t FRecordLayouts = 0;
  mutable TDragHighlightAnswer FDragHighlightAnswer;
  mutable UInt64 FWriteAnswerVersion = 0;
  mutable bool FWrittenValuesStay = false;
  TgwGridGetDragDropTextEvent FOnGetDragDropText;
  TgwGridAllowRecordOperationEvent FOnCanFocusRecord;
  TgwGridAllowRecordOperationEvent FOnCanSelectRecord;
  TgwGridFocusedRecordChangedEvent FOnFocusedRecordChanged;
  TgwGridFocusedItemChangedEvent FOnFocusedItemChanged;
  TgwGridEditingEvent FOnEditing;
  TgwGridInitEditEvent FOnInitEdit;
  TgwGridInitEditValueEvent FOnInitEditValue;
  TgwGridEditKeyEvent FOnEditKeyDown;
  TgwGridEditKeyEvent FOnEditKeyUp;
  TgwGridEditKeyPressEvent FOnEditKeyPress;
  TgwGridEditChangedEvent FOnEditChanged;
  TgwGridEditChangedEvent FOnEditValueChanged;
  TgwGridFilterDialogShowEvent FOnFilterDialogShow;
  TgwGridInitDateRangesEvent FOnInitFilteringDateRanges;
  TgwGridInitDateRangesEvent FOnInitGroupingDateRanges;
  TgwGridFilterCustomizationEvent FOnFilterCustomization;
  TNotifyEvent FOnFilterControlDialogShow;
};

// --- Options, styles and background bitmaps of table-like views -----------------------------

GW_ENUM(TgwGridDragFocusing, dfNone, dfDragOver, dfDragDrop);
GW_ENUM(TgwGridQuickCustomizationReordering, qcrDefault, qcrEnabled, qcrDisabled);
GW_ENUM(TgwGridShowEditButtons, gsebNever, gsebForFocusedRecord, gsebAlways);
GW_ENUM(TgwGridShowItemFilterButtons, sfbAlways, sfbWhenSelected);

// Every setter below stores and reports its change kind only when the value
// differs; sizes clamp negative values to 0 and never raise.
class TgwCustomGridTableOptionsBehavior : public TgwCustomGridOptionsBehavior {
  GW_CLASS(TgwCustomGridTableOptionsBehavior, TgwCustomGridOptionsBehavior)

public:
  using TgwCustomGridOptionsBehavior::TgwCustomGridOptionsBehavior;
  void Assign(TPersistent* Source) override;
  void ComponentRemoved(TComponent* AComponent, TOperation Operation) override;
  TgwCustomGridTableView* TableView() const;

  bool AlwaysShowEditor() const { return FAlwaysShowEditor; }
  void SetAlwaysShowEditor(bool Value);
  Integer BestFitMaxRecordCount() const { return FBestFitMaxRecordCount; }
  void SetBestFitMaxRecordCount(Integer Value);
  bool CellHints() const { return FCellHints; }
  void SetCellHints(bool Value);
  bool CopyCaptionsToClipboard() const { return FCopyCaptionsToClipboard; }
  void SetCopyCaptionsToClipboard(bool Value);
  bool DragDropText() const { return FDragDropText; }
  void SetDragDropText(bool Value);
  TgwGridDragFocusing DragFocusing() const { return FDragFocusing; }
  void SetDragFocusing(TgwGridDragFocusing Value);
  bool DragHighlighting() const { return FDragHighlighting; }
  void SetDragHighlighting(bool Value);
  bool DragOpening() const { return FDragOpening; }
  void SetDragOpening(bool Value);
  bool DragScrolling() const { return FDragScrolling; }
  void SetDragScrolling(bool Value);
  bool FocusCellOnCycle() const { return FFocusCellOnCycle; }
  void SetFocusCellOnCycle(bool Value);
  bool FocusCellOnTab() const { return FFocusCellOnTab; }
  // The site asks for the Tab key while this is on.
  void SetFocusCellOnTab(bool Value);
  bool FocusFirstCellOnNewRecord() const { return FFocusFirstCellOnNewRecord; }
  void SetFocusFirstCellOnNewRecord(bool Value);
  bool GoToNextCellOnEnter() const { return FGoToNextCellOnEnter; }
  void SetGoToNextCellOnEnter(bool Value);
  bool ImmediateEditor() const { return FImmediateEditor; }
  void SetImmediateEditor(bool Value);
  bool IncSearch() const { return FIncSearch; }
  // Off cancels a running incremental search.
  void SetIncSearch(bool Value);
  TgwCustomGridTableItem* IncSearchItem() const { return FIncSearchItem; }
  void SetIncSearchItem(TgwCustomGridTableItem* Value);
  bool NavigatorHints() const { return FNavigatorHints; }
  void SetNavigatorHints(bool Value);
  bool PullFocusing() const { return FPullFocusing; }
  void SetPullFocusing(bool Value);

private:
  void SetFlag(bool& Field, bool Value);

  bool FAlwaysShowEditor = false;
  Integer FBestFitMaxRecordCount = 0;
  bool FCellHints = false;
  bool FCopyCaptionsToClipboard = true;
  bool FDragDropText = false;
  TgwGridDragFocusing FDragFocusing = dfNone;
  bool FDragHighlighting = true;
  bool FDragOpening = true;
  bool FDragScrolling = true;
  bool FFocusCellOnCycle = false;
  bool FFocusCellOnTab = false;
  bool FFocusFirstCellOnNewRecord = false;
  bool FGoToNextCellOnEnter = false;
  bool FImmediateEditor = true;
  bool FIncSearch = false;
  TgwCustomGridTableItem* FIncSearchItem = nullptr;
  bool FNavigatorHints = false;
  bool FPullFocusing = false;
};

// Published by the table view under column names.
class TgwCustomGridTableOptionsCustomize : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridTableOptionsCustomize, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;

  bool ItemFiltering() const { return FItemFiltering; }
  void SetItemFiltering(bool Value);
  bool ItemGrouping() const { return FItemGrouping; }
  void SetItemGrouping(bool Value);
  bool ItemHiding() const { return FItemHiding; }
  void SetItemHiding(bool Value);
  bool ItemMoving() const { return FItemMoving; }
  void SetItemMoving(bool Value);
  bool ItemSorting() const { return FItemSorting; }
  void SetItemSorting(bool Value);
  bool ItemsQuickCustomization() const { return FItemsQuickCustomization; }
  void SetItemsQuickCustomization(bool Value);
  Integer ItemsQuickCustomizationMaxDropDownCount() const { return FQuickCustomizationMaxCount; }
  void SetItemsQuickCustomizationMaxDropDownCount(Integer Value);
  TgwGridQuickCustomizationReordering ItemsQuickCustomizationReordering() const {
    return FQuickCustomizationReordering;
  }
  void SetItemsQuickCustomizationReordering(TgwGridQuickCustomizationReordering Value);
  // At design time, when enabled, or by default while items may move.
  virtual bool AllowsQuickCustomizationReordering() const;

private:
  void SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind);

  bool FItemFiltering = true;
  bool FItemGrouping = true;
  bool FItemHiding = false;
  bool FItemMoving = true;
  bool FItemSorting = true;
  bool FItemsQuickCustomization = false;
  Integer FQuickCustomizationMaxCount = 0;
  TgwGridQuickCustomizationReordering FQuickCustomizationReordering = qcrDefault;
};

class TgwCustomGridTableOptionsData : public TgwCustomGridOptionsData {
  GW_CLASS(TgwCustomGridTableOptionsData, TgwCustomGridOptionsData)

public:
  using TgwCustomGridOptionsData::TgwCustomGridOptionsData;
  void Assign(TPersistent* Source) override;
  TgwCustomGridTableView* TableView() const;

  bool Appending() const { return FAppending; }
  void SetAppending(bool Value);
  bool CancelOnExit() const { return FCancelOnExit; }
  void SetCancelOnExit(bool Value);
  bool Deleting() const { return FDeleting; }
  void SetDeleting(bool Value);
  bool DeletingConfirmation() const { return FDeletingConfirmation; }
  void SetDeletingConfirmation(bool Value);
  bool Editing() const { return FEditing; }
  // Off stops any editing.
  void SetEditing(bool Value);
  bool Inserting() const { return FInserting; }
  void SetInserting(bool Value);

private:
  void RefreshNavigators() const;

  bool FAppending = false;
  bool FCancelOnExit = true;
  bool FDeleting = true;
  bool FDeletingConfirmation = true;
  bool FEditing = true;
  bool FInserting = true;
};

class TgwCustomGridTableOptionsSelection : public TgwCustomGridOptionsSelection {
  GW_CLASS(TgwCustomGridTableOptionsSelection, TgwCustomGridOptionsSelection)

public:
  using TgwCustomGridOptionsSelection::TgwCustomGridOptionsSelection;
  void Assign(TPersistent* Source) override;
  TgwCustomGridTableView* TableView() const;

  bool CellSelect() const { return FCellSelect; }
  // On focuses the first focusable item; off leaves no item focused.
  virtual void SetCellSelect(bool Value);
  bool HideFocusRectOnExit() const { return FHideFocusRectOnExit; }
  void SetHideFocusRectOnExit(bool Value);
  // Another name of HideFocusRectOnExit, never stored.
  bool HideFocusRect() const { return FHideFocusRectOnExit; }
  void SetHideFocusRect(bool Value) { SetHideFocusRectOnExit(Value); }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool InvertSelect() const { return FInvertSelect; }
  virtual void SetInvertSelect(bool Value);
  // The data controller's selection mode.
  bool MultiSelect() const;
  virtual void SetMultiSelect(bool Value);
  bool UnselectFocusedRecordOnExit() const { return FUnselectFocusedRecordOnExit; }
  void SetUnselectFocusedRecordOnExit(bool Value);

private:
  bool FCellSelect = true;
  bool FHideFocusRectOnExit = true;
  bool FHideSelection = false;
  bool FInvertSelect = true;
  bool FUnselectFocusedRecordOnExit = true;
};

class TgwCustomGridTableOptionsView : public TgwCustomGridOptionsView {
  GW_CLASS(TgwCustomGridTableOptionsView, TgwCustomGridOptionsView)

public:
  explicit TgwCustomGridTableOptionsView(TgwCustomGridView* AGridView);
  void Assign(TPersistent* Source) override;

  bool CellAutoHeight() const { return FCellAutoHeight; }
  void SetCellAutoHeight(bool Value);
  bool CellEndEllipsis() const { return FCellEndEllipsis; }
  void SetCellEndEllipsis(bool Value);
  Integer CellTextMaxLineCount() const { return FCellTextMaxLineCount; }
  void SetCellTextMaxLineCount(Integer Value);
  bool FocusRect() const { return FFocusRect; }
  void SetFocusRect(bool Value);
  bool ItemCaptionAutoHeight() const { return FItemCaptionAutoHeight; }
  void SetItemCaptionAutoHeight(bool Value);
  bool ItemCaptionEndEllipsis() const { return FItemCaptionEndEllipsis; }
  void SetItemCaptionEndEllipsis(bool Value);
  bool Navigator() const { return FNavigator; }
  void SetNavigator(bool Value);
  Integer NavigatorOffset() const { return FNavigatorOffset; }
  void SetNavigatorOffset(Integer Value);
  const String& NoDataToDisplayInfoText() const { return FNoDataToDisplayInfoText; }
  void SetNoDataToDisplayInfoText(const String& Value);
  // Stored only when it differs from the library's text.
  bool IsNoDataToDisplayInfoTextStored() const;
  // The text shown: the property when changed, else the library's text as
  // it reads now (a replaced string table shows).
  String EffectiveNoDataToDisplayInfoText() const;
  TgwGridShowEditButtons ShowEditButtons() const { return FShowEditButtons; }
  void SetShowEditButtons(TgwGridShowEditButtons Value);
  TgwGridShowItemFilterButtons ShowItemFilterButtons() const { return FShowItemFilterButtons; }
  void SetShowItemFilterButtons(TgwGridShowItemFilterButtons Value);

protected:
  // The item captions' height depends on the option.
  virtual void ItemCaptionAutoHeightChanged() { Changed(gckSize); }

private:
  void SetFlag(bool& Field, bool Value, TgwGridChangeKind Kind);

  bool FCellAutoHeight = false;
  bool FCellEndEllipsis = false;
  Integer FCellTextMaxLineCount = 0;
  bool FFocusRect = true;
  bool FItemCaptionAutoHeight = false;
  bool FItemCaptionEndEllipsis = false;
  bool FNavigator = false;
  Integer FNavigatorOffset = 50;
  String FNoDataToDisplayInfoText;
  TgwGridShowEditButtons FShowEditButtons = gsebNever;
  TgwGridShowItemFilterButtons FShowItemFilterButtons = sfbWhenSelected;
};

// Style indexes of a table-like view (0 is the framework's Background).
constexpr Integer gwGridTableStyleContent = 1;
constexpr Integer gwGridTableStyleContentEven = 2;
constexpr Integer gwGridTableStyleContentOdd = 3;
constexpr Integer gwGridTableStyleFilterBox = 4;
constexpr Integer gwGridTableStyleInactive = 5;
constexpr Integer gwGridTableStyleIncSearch = 6;
constexpr Integer gwGridTableStyleSelection = 7;

using TgwGridGetCellStyleEvent =
    TEvent<void(TgwCustomGridView* Sender, TgwCustomGridRecord* ARecord,
                TgwCustomGridTableItem* AItem, TgwCustomStyle*& AStyle)>;

class TgwCustomGridTableViewStyles : public TgwCustomGridViewStyles {
  GW_CLASS(TgwCustomGridTableViewStyles, TgwCustomGridViewStyles)

public:
  using TgwCustomGridViewStyles::TgwCustomGridViewStyles;
  void Assign(TPersistent* Source) override;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  TgwCustomGridTableView* TableView() const;

  // Content of (record, item): OnGetContentStyle's style over the record's
  // parity style when that is assigned, else over Content. Only table items
  // are accepted (another object leaves AParams as it is).
  virtual void GetContentParams(TgwCustomGridRecord* ARecord, TObject* AItem,
                                TgwViewParams& AParams);
  // A data cell: Selection or Inactive when drawn selected, else the item's
  // content parameters. UseCellState reads ACell's cached selected state.
  virtual void GetDataCellParams(TgwCustomGridRecord* ARecord, TObject* AItem,
                                 TgwViewParams& AParams, bool UseCellState,
                                 TgwCustomGridCellViewInfo* ACell);

  TgwCustomStyle* Content() const { return GetStyleAt(gwGridTableStyleContent); }
  void SetContent(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleContent, Value); }
  TgwCustomStyle* ContentEven() const { return GetStyleAt(gwGridTableStyleContentEven); }
  void SetContentEven(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleContentEven, Value); }
  TgwCustomStyle* ContentOdd() const { return GetStyleAt(gwGridTableStyleContentOdd); }
  void SetContentOdd(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleContentOdd, Value); }
  TgwCustomStyle* FilterBox() const { return GetStyleAt(gwGridTableStyleFilterBox); }
  void SetFilterBox(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleFilterBox, Value); }
  TgwCustomStyle* Inactive() const { return GetStyleAt(gwGridTableStyleInactive); }
  void SetInactive(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleInactive, Value); }
  TgwCustomStyle* IncSearch() const { return GetStyleAt(gwGridTableStyleIncSearch); }
  void SetIncSearch(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleIncSearch, Value); }
  TgwCustomStyle* Selection() const { return GetStyleAt(gwGridTableStyleSelection); }
  void SetSelection(TgwCustomStyle* Value) { SetStyleAt(gwGridTableStyleSelection, Value); }

  const TgwGridGetCellStyleEvent& OnGetContentStyle() const { return FOnGetContentStyle; }
  void SetOnGetContentStyle(const TgwGridGetCellStyleEvent& Value);
  // An event may give the item's cells other content parameters in each
  // record; otherwise the record's parity alone decides them.
  virtual bool ContentVariesByRecord(TgwCustomGridTableItem* AItem) const;
  // Whether even and odd records' content differs at all: a style of either
  // parity, or the painter's colours for them.
  bool ContentVariesByParity() const;

private:
  TgwCustomStyle* ContentStyleFromEvent(TgwCustomGridRecord* ARecord,
                                        TgwCustomGridTableItem* AItem);

  TgwGridGetCellStyleEvent FOnGetContentStyle;
};

// Content (index 1, style Content) and FilterBox (index 2, style FilterBox).
class TgwCustomGridTableBackgroundBitmaps : public TgwCustomGridBackgroundBitmaps {
  GW_CLASS(TgwCustomGridTableBackgroundBitmaps, TgwCustomGridBackgroundBitmaps)

public:
  using TgwCustomGridBackgroundBitmaps::TgwCustomGridBackgroundBitmaps;
  void Assign(TPersistent* Source) override;
  Integer StyleIndexOf(Integer Index) const override;

  TBitmap* Content() { return Bitmap(1); }
  void SetContent(TBitmap* Value) { SetBitmap(1, Value); }
  TBitmap* FilterBox() { return Bitmap(2); }
  void SetFilterBox(TBitmap* Value) { SetBitmap(2, Value); }
};

TUnit gwGridCustomTableViewUnit();
