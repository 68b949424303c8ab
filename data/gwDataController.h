#pragma once
// The data controller: the data interface of every view. It owns the record
// storage, one data field per item, a provider that reaches the data and the
// recalculation engine that filters, sorts and groups records into rows;
// keeps focus, selection, bookmark and editing; and turns its changes into
// notices for the control that shows it.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "data/gwDataFwd.h"
#include "data/gwDataTypes.h"
#include "platform/classes/Collections.h"
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"

class TComponent;
class TStream;
class TgwTextMatch;

GW_DECLARE_EXCEPTION(EgwInvalidDataControllerOperation, Exception);

enum TgwDataControllerOption : Word {
  dcoAnsiSort = 1,
  dcoCaseInsensitive = 2,
  dcoAssignGroupingValues = 4,
  dcoAssignMasterDetailKeys = 8,
  dcoSaveExpanding = 16,
  dcoSortByDisplayText = 32,
  dcoFocusTopRowAfterSorting = 64,
  dcoGroupsAlwaysExpanded = 128,
  dcoImmediatePost = 256,
  dcoInsertOnNewItemRowFocusing = 512,
};
using TgwDataControllerOptions = Word;
// The options' bit positions, as a published set stores them by name.
enum class TgwDataControllerOptionBit : Byte {
  dcoAnsiSort,
  dcoCaseInsensitive,
  dcoAssignGroupingValues,
  dcoAssignMasterDetailKeys,
  dcoSaveExpanding,
  dcoSortByDisplayText,
  dcoFocusTopRowAfterSorting,
  dcoGroupsAlwaysExpanded,
  dcoImmediatePost,
  dcoInsertOnNewItemRowFocusing,
};
GW_ENUM_INFO(TgwDataControllerOptionBit, dcoAnsiSort, dcoCaseInsensitive, dcoAssignGroupingValues,
             dcoAssignMasterDetailKeys, dcoSaveExpanding, dcoSortByDisplayText,
             dcoFocusTopRowAfterSorting, dcoGroupsAlwaysExpanded, dcoImmediatePost,
             dcoInsertOnNewItemRowFocusing)
using TgwDataControllerOptionSet = TSet<TgwDataControllerOptionBit>;

// Controller change bits.
enum : Word {
  gwccLayout = 1,
  gwccData = 2,
  gwccFocus = 4,
  gwccSelection = 8,
  gwccActiveRelation = 16,
  gwccSummary = 32,
  gwccSearch = 64,
  gwccSorting = 128,
  gwccGrouping = 256,
  gwccDetailFocus = 512,
  gwccBookmark = 1024,
  gwccRecord = 2048,
  // Values written into records in place (a data change that keeps the rows).
  gwccValues = 4096,
};

// Why two records are compared: a descendant may order records one way and
// put them into groups another (a date column grouped by periods).
enum TgwDataCompareKind : Byte { dckSorting, dckGrouping, dckOther };

// Editing state bits.
enum : Integer { gwesInserting = 1, gwesEditing = 2, gwesChanging = 4, gwesModified = 8 };

struct TgwRowInfo {
  Integer Level = 0;
  Integer GroupIndex = -1;
  Integer RecordIndex = -1;
};

using TgwDataControllerNotifyEvent = TEvent<void(TgwCustomDataController*)>;
using TgwDataDetailExpandedEvent = TEvent<void(TgwCustomDataController*, Integer)>;
using TgwDataFilterRecordEvent = TEvent<void(TgwCustomDataController*, Integer, bool&)>;
using TgwDataControllerCompareEvent = TEvent<void(
    TgwCustomDataController*, Integer, Integer, Integer, const Variant&, const Variant&, Integer&)>;
using TgwDataRecordChangedEvent = TEvent<void(TgwCustomDataController*, Integer, Integer)>;
using TgwUpdateControlEvent = TEvent<void(TgwUpdateControlInfo*)>;
using TgwDataDetailExpandingEvent = TEvent<void(TgwCustomDataController*, Integer, bool&)>;
using TgwForEachRowCallback = void (*)(void* Data, Integer RowIndex, const TgwRowInfo& RowInfo);

// The classes of the parts a controller creates while it is constructed (a
// C++ constructor cannot reach a descendant's overrides, so descendants that
// replace a part name its class here).
struct TgwDataControllerParts {
  TClass ProviderClass;
  TClass SelectionClass;
  TClass SearchClass;
  TClass SummaryClass;
  TClass FilterClass;
  TClass SummaryItemClass;
  TClass SummaryGroupClass;
  static TgwDataControllerParts Defaults();
};

class TgwCustomDataController : public TPersistent {
  GW_CLASS(TgwCustomDataController, TPersistent)

public:
  using TCreateArgs = std::tuple<TComponent*>;

  explicit TgwCustomDataController(TComponent* AOwner);
  TgwCustomDataController(TComponent* AOwner, const TgwDataControllerParts& Parts);
  ~TgwCustomDataController() override;
  void BeforeDestruction() override;

  // --- Parts and their classes (the ones given at construction) ---
  virtual TClassOf<TgwCustomDataProvider> GetProviderClass() const;
  virtual TClassOf<TgwDataSelection> GetSelectionClass() const;
  virtual TClassOf<TgwCustomDataField> DataFieldClass() const;
  virtual TClassOf<TgwDataControllerSearch> GetSearchClass() const;
  virtual TClassOf<TgwDataSummary> GetSummaryClass() const;
  // The class of every summary item collection's items.
  virtual TCollectionItemClass GetSummaryItemClass() const;
  // The class of a summary group's links to grouping items.
  virtual TCollectionItemClass GetSummaryGroupItemLinkClass() const;
  // The class of the summary groups (the one given at construction).
  TCollectionItemClass SummaryGroupClass() const;

  TgwDataStorage* DataStorage() const { return FStorage.get(); }
  TgwCustomDataFieldList* Fields() const { return FFields.get(); }
  TgwCustomDataProvider* Provider() const { return FProvider.get(); }
  TgwCustomDataControllerInfo* Info() const { return FInfo.get(); }
  TgwDataSummary* Summary() const { return FSummary.get(); }
  TgwDataControllerNotifier* Notifier() const { return FNotifier.get(); }
  TgwDataControllerSearch* Search() const { return FSearch.get(); }
  TComponent* Owner() const { return FOwner; }

  // --- Items and fields ---
  virtual TgwCustomDataField* AddInternalField();
  virtual TgwCustomDataField* AddPlainField();
  virtual TgwCustomDataField* LinkItem(TObject* Item);
  virtual void UnlinkItem(TObject* Item);
  virtual void UpdateItemIndexes();
  virtual TObject* GetItemObject(Integer Index) const = 0;
  virtual Integer GetItemCount() const;
  virtual Integer GetItemID(TObject*) const { return -1; }
  virtual String GetItemName(TObject* Item) const;
  virtual TObject* FindItemByID(Integer ID) const;
  virtual TObject* FindItemByName(const String& Name) const;
  // The item of this controller that stands for an item of Source: by
  // identifier (FindItemByID), or by position when items have none.
  virtual TObject* FindSameItem(TObject* Item, TgwCustomDataController* Source) const;
  // From another controller: options, filter, summary and event handlers.
  void Assign(TPersistent* Source) override;
  virtual void SetItemValueTypeClass(Integer ItemIndex, TgwValueTypeClass AClass);
  virtual void SetItemTextStored(Integer ItemIndex, bool Value);
  virtual void SetItemValueFlag(Integer ItemIndex, bool Value);
  virtual bool GetItemValueFlag(Integer ItemIndex) const;
  virtual bool IsItemTextStored(Integer ItemIndex) const;
  virtual void NotifyValueTypeChange(Integer) {}
  virtual void RemoveFieldReferences(TgwCustomDataField* Field);
  virtual bool IsLinkedField(TgwCustomDataField* Field) const;
  TgwValueTypeClass GetItemValueTypeClass(Integer ItemIndex) const;
  TgwCustomDataField* FieldOfItemIndex(Integer ItemIndex) const;
  void CheckItemIndex(Integer ItemIndex) const;
  void CheckRecordIndex(Integer RecordIndex);

  // --- Values and records ---
  virtual Variant ReadFieldValue(Integer RecordIndex, TgwCustomDataField* Field);
  virtual String FetchProviderText(Integer RecordIndex, TgwCustomDataField* Field);
  virtual void ReadCellValue(Integer RecordIndex, Integer ItemIndex, Variant& Value);
  virtual void ReadCellText(Integer RecordIndex, Integer ItemIndex, String& Text);
  // The texts CellText gives for one item of many records (Texts as long as
  // RecordIndexes), read down the item's stored values at once where they
  // come from the storage. A class whose ReadCellText or FetchProviderText
  // changes a text overrides this too.
  virtual void ReadColumnTexts(Integer ItemIndex, std::span<const Integer> RecordIndexes,
                               std::span<String> Texts);
  // The same texts, each through ReadCellText.
  void ReadCellTexts(Integer ItemIndex, std::span<const Integer> RecordIndexes,
                     std::span<String> Texts);
  virtual void WriteCellValue(Integer RecordIndex, Integer ItemIndex, const Variant& Value);
  virtual void WriteCellText(Integer RecordIndex, Integer ItemIndex, const String& Text);
  virtual Integer StoredRecordTotal() const;
  virtual void SetStoredRecordCount(Integer Count);
  virtual void LoadRecordValues(Integer SourceRecord, Integer RecordIndex);
  virtual void FetchRecordKey(Integer RecordIndex, Variant& Value);
  virtual void Refresh();
  Variant CellValue(Integer RecordIndex, Integer ItemIndex);
  String CellText(Integer RecordIndex, Integer ItemIndex);
  Integer AppendSourceRecord();
  Integer InsertRecord(Integer RecordIndex);
  void DeleteRecord(Integer RecordIndex);
  void ValidateAfterDelete(Integer RecordIndex);
  virtual void ResetEditingAfterDelete(Integer RecordIndex);
  virtual void ResetNewItemRecord();
  Integer GetNewItemRecordIndex();
  Integer NewItemRecordIndex() const { return FNewItemRecordIndex; }

  // --- Rows ---
  Integer VisibleRowTotal() const;
  void GetRowInfo(Integer RowIndex, TgwRowInfo& RowInfo) const;
  TgwRowInfo RowInfoAt(Integer RowIndex) const;
  Integer RowIndexOfRecord(Integer RecordIndex, bool MakeVisible);
  Integer FindRowOfRecord(Integer RecordIndex) { return RowIndexOfRecord(RecordIndex, false); }
  void GetRowDisplayText(const TgwRowInfo& RowInfo, Integer& ItemIndex, String& Text);
  void GetRowValue(const TgwRowInfo& RowInfo, Integer ItemIndex, Variant& Value);
  Integer GetVisibleRecordCount() const;
  Integer GetVisibleRecordIndex(Integer Position) const;
  Integer GroupingLevelCount() const;

  // --- Locks, change bits and notices ---
  void LockChanges();
  void UnlockChanges();
  virtual void BeginBulkUpdate() { LockChanges(); }
  virtual void EndBulkUpdate() { UnlockChanges(); }
  void LockDataChanged() { ++FDataChangedLockCount; }
  void UnlockDataChanged() { --FDataChangedLockCount; }
  virtual bool IsDataChangeLocked() const { return FDataChangedLockCount > 0; }
  void EnterLocateMode();
  void LeaveLocateMode();
  bool IsProviderLocked() const;
  Integer GetInfoLockCount() const;
  bool IsInfoIdle() const;
  void AddChanges(Word Bits);
  Word ChangeBits() const { return FChanges; }
  void SendPendingChanges();
  virtual void NotifyControl(TgwUpdateControlInfo* Info);
  void NotifyControlWith(std::unique_ptr<TgwUpdateControlInfo> Info);
  void NotifyControlOf(TgwUpdateControlInfo& Info);
  virtual void HandleDataChange(TgwDataChangeKind Kind, Integer ItemIndex, Integer RecordIndex);
  // An edited record of the storage posted (not a new one): where its
  // written values left nothing to refresh the notice keeps the rows.
  void HandlePostedRecord(Integer RecordIndex);
  virtual void HandleActiveChange(bool Active);
  virtual void HandleLayoutChange();
  virtual void HandleDataScroll(Integer Distance);
  virtual void HandleSummaryChange(bool RedrawOnly);
  virtual void FireDataChanged();
  // --- Fields and loading ---
  virtual bool CanRebuildFields() const { return IsProviderMode(); }
  virtual void BindDataField(TgwCustomDataField*) {}
  virtual void ResolveFieldReferences();
  virtual void RebuildStorage();
  virtual Integer AppendRecordFromReader(TgwValueDefReader* Reader);
  virtual void HandleRecordLoaded(Integer RecordIndex);
  void UpdateFields(bool Force);
  void LockFieldUpdates();
  void UnlockFieldUpdates();
  virtual void FlushDeferredNotices();
  void AddDataChangedListener(const TNotifyEvent& Listener, TObject* Sender);
  void RemoveDataChangedListener(const TNotifyEvent& Listener);
  // The live weak links to this controller.
  Integer ListenerLinkCount() const { return ObjectLinkCount(this); }

  // --- Owner state ---
  virtual bool IsOwnerDestroying() const;
  virtual bool IsOwnerLoading() const;
  virtual bool IsOwnerReading() const;
  bool Destroying() const { return FDestroying; }

  // --- Modes ---
  virtual bool IsProviderMode() const;
  // The internal field that holds the source's record handles in provider mode.
  TgwCustomDataField* RecordHandleField() const { return FRecordHandleField; }
  // A custom data source came or went: the record-handle field follows and
  // the records load again.
  virtual void ApplyGridModeChange();
  // Before every recalculation: a grouped controller leaves grid mode.
  virtual void CheckGridModeSwitch() {}
  virtual bool IsUnboundMode() const;
  bool IsGridMode() const;
  virtual bool IsGridModeStructureChanged() const { return IsGridMode() && FStructureChanged; }
  virtual bool UsesKeyNavigation() const;
  virtual bool UsesSmartRefresh() const { return false; }
  virtual bool QueryDetailMode() const { return false; }
  // Whether comparisons and summaries may read the storage directly: true
  // unless OnCompare is set; a descendant that changes ReadFieldValue or the
  // comparisons answers false.
  virtual bool CanSortByStoredKeys() const { return !FOnCompare.Assigned(); }
  virtual bool ReadsStoredValues() const { return !IsGridMode(); }
  // Whether the filter criteria may test the stored values themselves: a
  // descendant whose GetFilterDataValue answers other values answers false.
  virtual bool FiltersStoredValues() const { return ReadsStoredValues() && !IsProviderMode(); }

  TgwDataControllerOptions Options() const { return FOptions; }
  void SetOptions(TgwDataControllerOptions Value);
  // The options as the published set: the same bits.
  TgwDataControllerOptionSet OptionSet() const {
    return TgwDataControllerOptionSet::FromBits(FOptions);
  }
  void SetOptionSet(TgwDataControllerOptionSet Value) {
    SetOptions(TgwDataControllerOptions(Value.Bits()));
  }

  // --- Focus and navigation ---
  Integer GetFocusedRowIndex() const;
  Integer GetFocusedRecordIndex() const;
  bool FocusRow(Integer RowIndex);
  bool FocusRecord(Integer RecordIndex);
  void FocusFirstRow();
  void FocusLastRow();
  void FocusNextRow();
  void GoToPrior();
  void MoveFocusBy(Integer Distance);
  bool IsFirstRowFocused() const;
  void ScrollGridModeBuffer(Integer Distance);
  virtual bool PerformAction(TObject*) { return false; }
  virtual bool CheckActionState(TObject*) { return false; }
  bool IsLastRowFocused() const;
  virtual bool PostBeforeFocusChange(Integer RecordIndex);
  virtual bool AcceptsRecord(Integer) { return true; }
  virtual bool CanChangeFocus() { return true; }
  virtual void AfterStructureHook(Integer) {}
  virtual void ResetProviderCurrent() {}
  virtual Integer GetCurrentEditRecord() const;
  virtual Integer GetFocusedRecordForEdit();
  virtual void RequestFocusCheck();
  void RestoreNearestRecord();
  Integer NearestRecordIndex() const { return FNearestRecordIndex; }
  void SetNearestRecordIndex(Integer Value) { FNearestRecordIndex = Value; }

  // --- Bookmark ---
  bool HasBookmark() const { return FBookmarkRecordIndex != -1; }
  bool IsBookmarkedRecord(Integer RecordIndex);
  bool IsBookmarkedRow(Integer RowIndex);
  void DropBookmark() { FBookmarkRecordIndex = -1; }
  void DropBookmarkOfRecord(Integer RecordIndex);
  void GoToBookmark();
  bool BookmarkFocusedRecord();
  void ValidateBookmark();
  void GoToBookmarkIfSet();
  void BookmarkFocused();
  Integer BookmarkRecordIndex() const { return FBookmarkRecordIndex; }

  // --- Selection ---
  void SwitchMultiSelection(bool MultiSelect);
  bool IsMultiSelect() const { return FMultiSelect; }
  bool IsSingleSelection() const { return !FMultiSelect; }
  Integer GetSelectedCount() const;
  Integer GetSelectedRowIndex(Integer Index) const;
  bool IsRowSelected(Integer RowIndex) const;
  void SetRowSelected(Integer RowIndex, bool Selected);
  void SelectRows(Integer FromRow, Integer ToRow);
  void SelectAll();
  void SelectFromAnchor(Integer RowIndex, bool KeepSelection);
  void SetSelectionAnchor(Integer RowIndex);
  void ResetSelectionAnchor();
  Integer GetSelectionAnchorRowIndex() const;
  bool HasSelectionAnchor() const { return GetSelectionAnchorRowIndex() != -1; }
  void SyncSelectionWithFocus();
  void SetFocusedSelected(bool Selected);
  void ClearSelection();
  void SelectFocusedOnly();
  void ForEachRow(bool SelectedOnly, TgwForEachRowCallback Callback, void* Data);
  bool FocusSelectedRow(Integer Index);
  void GetRecordKey(Integer RecordIndex, Variant& Value) { Value = RecordIndex; }

  // --- Editing ---
  void Edit();
  void InsertNewRecord();
  void Append();
  void Post();
  void Cancel();
  void DeleteFocused();
  void DeleteSelection();
  bool CanEditItem(Integer ItemIndex);
  virtual bool IsItemEditable(Integer) { return true; }
  bool PutEditingValue(Integer ItemIndex, const Variant& Value,
                       TgwEditValueSource Source = TgwEditValueSource::Value);
  void EditingValueOf(Integer ItemIndex, TgwEditValueSource Source, Variant& Value);
  void FlushEditorValues();
  virtual void PushEditorValues() {}
  Integer GetEditingRecordIndex();
  Integer GetEditingState() const;
  Integer GetAllowedEditOperations() const;
  bool IsEditingRecord() const;
  void PostIfEditing();
  virtual void EnsureBrowseMode() {}
  virtual bool NeedsImmediatePost() const;
  void SetNewItemRowFocused(bool Focused);
  bool NewItemRowFocused() const { return FNewItemRowFocused; }
  void SetUseNewItemRowForEditing(bool Use);
  bool UseNewItemRowForEditing() const { return FUseNewItemRowForEditing; }
  bool IsNewItemRowEditing() const;
  void DeleteRecordList(std::vector<Integer> Records);
  bool InDeleteSelection() const { return FInDeleteSelection; }
  bool InCancel() const { return FInCancel; }
  void GetGroupingValues(Integer RecordIndex, std::vector<Variant>& Values);
  virtual Variant GetGroupingValue(Integer RecordIndex, TgwCustomDataField* Field);

  // Events fired by the provider's operations.
  void FireBeforeInsert() { Fire(FOnBeforeInsert); }
  void FireAfterInsert() { Fire(FOnAfterInsert); }
  void FireBeforePost() { Fire(FOnBeforePost); }
  void FireAfterPost() { Fire(FOnAfterPost); }
  void FireBeforeCancel() { Fire(FOnBeforeCancel); }
  void FireAfterCancel() { Fire(FOnAfterCancel); }
  void FireBeforeDelete(Integer RecordIndex);
  void FireAfterDelete() { Fire(FOnAfterDelete); }
  void FireNewRecord(Integer RecordIndex);

  // --- Sorting, comparing and searching ---
  TgwDataSortOrder GetItemSortOrder(Integer ItemIndex) const;
  TgwDataSortOrder ItemSortOrder(Integer ItemIndex) const { return GetItemSortOrder(ItemIndex); }
  Integer GetSortingIndex(Integer ItemIndex) const;
  Integer GetSortingItemCount() const;
  Integer GetSortingItemIndex(Integer Index) const;
  void ChangeSortOrder(Integer ItemIndex, TgwDataSortOrder SortOrder);
  void SetItemSortOrder(Integer ItemIndex, Integer SortIndex);
  void ClearSorting(bool KeepGroupedItems);
  bool RefreshIfItemSorted(Integer ItemIndex);
  void SetItemGroupIndex(Integer ItemIndex, Integer Level);
  Integer GetItemGroupIndex(Integer ItemIndex) const;
  void ClearGrouping();
  void ChangeRowExpanded(Integer RowIndex, bool Expanded, bool Recursive = false);
  void ExpandAllGroups();
  void CollapseAllGroups();
  void CollectGroupRecords(std::vector<Integer>& List, Integer GroupIndex) const;
  virtual Integer CompareRecordsByField(Integer RecordA, Integer RecordB, TgwCustomDataField* Field,
                                        TgwDataCompareKind Kind);
  virtual Integer CompareRecordOrder(Integer RecordA, Integer RecordB) { return RecordA - RecordB; }
  virtual Integer CompareBySortEntry(Integer RecordA, Integer RecordB,
                                     const TgwSortingFieldEntry& Entry, TgwDataCompareKind Kind);
  virtual Variant GetComparedValue(Integer RecordIndex, TgwCustomDataField* Field);
  virtual bool NeedsValueCompare(TgwCustomDataField* Field);
  virtual bool NeedsStringConversion(TgwCustomDataField* Field) const;
  virtual bool IsSortByDisplayText(TgwCustomDataField* Field) const;
  virtual bool GetItemSortByDisplayText(Integer, bool Default) const { return Default; }
  virtual bool IsStringCompare(Integer ItemIndex) const;
  Integer CompareStoredValues(Integer RecordA, Integer RecordB, TgwCustomDataField* Field);
  Integer FindRecordByText(Integer StartPosition, Integer ItemIndex, const String& Text,
                           bool Partial, bool Wrap, bool Forward);
  Integer FindRecordByValues(Integer SourceRecord, const std::vector<TgwCustomDataField*>& Fields);
  // Whether RecordIndex equals SourceRecord on every field.
  bool RecordHasValues(Integer RecordIndex, Integer SourceRecord,
                       const std::vector<TgwCustomDataField*>& Fields);
  Integer FindRecordByGroupValues(Integer SourceRecord, Integer LevelCount);
  Integer SetIncrementalFilter(Integer ItemIndex, const String& Text);
  void ClearIncrementalFilter();
  String GetIncrementalFilterText() const { return FIncrementalFilterText; }
  bool HasIncrementalFilter() const;
  bool ApplyIncrementalFilterText(const String& Text);
  // Match is the filter text's (TgwTextMatch(GetIncrementalFilterText(), true)),
  // made once for a pass over the records.
  virtual bool MatchesIncrementalFilter(Integer RecordIndex, const TgwTextMatch& Match);
  virtual bool FireFilterRecord(Integer RecordIndex);
  virtual bool HasFilterRecordHandler() const { return FOnFilterRecord.Assigned(); }
  virtual String GetIncrementalSearchText(Integer RecordIndex, Integer ItemIndex);
  virtual Variant GetFilterDataValue(Integer RecordIndex, TgwCustomDataField* Field);
  bool InternalFind() const { return FInternalFind; }
  void SetInternalFind(bool Value) { FInternalFind = Value; }
  bool FilterChanged() const { return FFilterChanged; }
  void SetFilterChanged(bool Value) { FFilterChanged = Value; }
  bool CheckFocusAfterFilter() const { return FCheckFocusAfterPost; }
  void SetCheckFocusAfterFilter(bool Value) { FCheckFocusAfterPost = Value; }
  virtual TClassOf<TgwSortingBySummaryEngine> GetSortingBySummaryEngineClass() const;
  void SetSortingBySummaryItem(Integer ItemIndex);
  Integer GetSortingBySummaryItemIndex() const;
  TgwCustomDataField* SortingBySummaryField() const { return FSortingBySummaryField; }
  bool SortingBySummaryChanged() const { return FSortingBySummaryChanged; }
  void MarkSortingBySummaryChanged();
  bool GroupingChanged() const { return FGroupingChanged; }
  bool SortingChanged() const { return FSortingChanged; }
  bool StorageLoaded() const { return FStorageLoaded; }
  void ClearEngineFlags();
  void ClearStorageLoaded() { FStorageLoaded = false; }
  bool InNotify() const { return FInNotify; }
  void LeaveNewItemRow() { FNewItemRowFocused = false; }
  // The main filter's part in the engine's filtering pass.
  bool IsCriteriaFiltering() const;
  bool CriteriaAcceptsRecord(Integer RecordIndex);

  // --- Filters ---
  virtual TClassOf<TgwDataFilterCriteria> GetFilterCriteriaClass() const;
  TgwDataFilterCriteria* Filter() const { return FFilter.get(); }
  TgwDataFilterList* Filters() const { return FFilters.get(); }
  TgwDataFilterCriteria* AddFilterCriteria();
  virtual void ApplyFilterChange();
  virtual String GetFilterItemCaption(TObject*) { return String(); }
  virtual String GetFilterItemName(TObject* Item) { return GetItemName(Item); }
  virtual String GetFilterDisplayText(Integer RecordIndex, Integer ItemIndex);

  // --- Detail relations ---
  virtual TClassOf<TgwCustomDataRelation> GetRelationClass() const;
  virtual Integer AskViewValue() const { return 0; }
  // Created on first use.
  TgwCustomDataRelationList* GetRelations();
  bool IsDetailExpanded(Integer RecordIndex);
  // True when the record ends in the requested state.
  bool ChangeDetailExpanding(Integer RecordIndex, bool Expanded);
  bool IsDetailExpanding() const { return FDetailExpanding; }
  // Asks OnDetailExpanding / OnDetailCollapsing; a view may ask more.
  virtual bool FireDetailExpandChange(Integer RecordIndex, bool Expanded);
  virtual void FireDetailExpanded(Integer RecordIndex);
  virtual void FireDetailCollapsed(Integer RecordIndex);
  Integer GetActiveRelationIndex(Integer RecordIndex);
  void ChangeActiveRelationIndex(Integer RecordIndex, Integer RelationIndex);
  // The record's link object of a relation, made on first use by
  // GetDetailLinkObject; nil when the record has no detail object.
  TObject* GetDetailLinkObjectOf(Integer RecordIndex, Integer RelationIndex);
  // The view makes the link object (a clone view) of a master record; none here.
  virtual TObject* GetDetailLinkObject(TgwCustomDataRelation*, Integer) { return nullptr; }
  // The clone controller of a master record's relation, made on first use.
  TgwCustomDataController* GetDetailDataController(Integer RecordIndex, Integer RelationIndex);
  bool HasDetailObject(Integer RecordIndex, Integer RelationIndex);
  // A made clone answers from its rows; else the provider, cached per record.
  bool DetailHasChildren(Integer RecordIndex, Integer RelationIndex);
  void CollapseAllDetails();
  // The record's made clone of its active relation focuses its first row,
  // unless a row (or the new-item row) already has the focus.
  void FocusFirstDetailRow(Integer RecordIndex);
  void ResetActiveRelations(Integer RecordIndex, Integer RelationIndex);
  void RefreshDetailsOfItem(TObject* Item);
  // Frees every record's link object of the relation (and so its clone).
  void DetachDetailsOfRelation(TgwCustomDataRelation* Relation);
  void ShiftDetailsAfterInsert(Integer RecordIndex);
  void ShiftDetailsAfterDelete(Integer RecordIndex);
  // Every existing clone ends its editing.
  void ResetDetailControllers();
  // A view is making a clone for one of this controller's records.
  bool IsCreatingLinkObject() const { return FCreatingLinkObject; }
  // Whether focusing a master record focuses its active detail's first row.
  virtual bool SyncsDetailFocus() const { return false; }
  // Calls Callback for every existing clone of Relation under this root.
  void ForEachDetailController(TgwCustomDataRelation* Relation,
                               const std::function<void(TgwCustomDataController*)>& Callback);

  // --- Detail side ---
  // 0 none, 1 pattern of a relation, 2 clone of one master record.
  virtual Integer GetDetailMode() const;
  bool IsDetailMode() const { return FMasterRelation != nullptr; }
  bool IsPatternController() const { return GetDetailMode() == 1; }
  TgwCustomDataRelation* GetMasterRelation() const { return FMasterRelation; }
  TgwCustomDataController* GetMasterDataController() const;
  Integer GetMasterRecordIndex() const { return FMasterRecordIndex; }
  virtual void SetMasterRelation(TgwCustomDataRelation* Relation, Integer MasterRecordIndex);
  void AttachAsPattern(TgwCustomDataRelation* Relation, bool IsPattern);
  void SetIsPattern(bool Flag);
  // Counted by a view that makes clones from this pattern.
  Integer CloneUseCount() const { return FCloneUseCount; }
  void SetCloneUseCount(Integer Value) { FCloneUseCount = Value; }
  TgwCustomDataController* FindRootController();
  TgwCustomDataController* FindPatternController();
  virtual void NotifyMasterOfDetail();
  void NotifyMasterDetailLayout();
  void NotifyMasterOfDataChange();
  // A detail re-checks that its data still belongs to its master; nothing here.
  virtual void RefreshDetailSync() {}
  // Every record forgets whether its details have rows.
  void RefreshDetailObjects();
  // Empty here; the dataset controller replays notices other providers deferred.
  virtual void PropagateLayoutChange() {}

  // --- Keys ---
  virtual void CollectKeyFields(std::vector<TgwCustomDataField*>&) {}
  virtual void ReadKeyValues(Integer RecordIndex, const std::vector<TgwCustomDataField*>& KeyFields,
                             Variant& Value);
  // The detail controller behind a view's link object; none in the base.
  virtual TgwCustomDataController* GetDetailDataControllerOf(TObject*) { return nullptr; }
  void LockStateByKeys();
  void UnlockStateByKeys();

  // --- Unbound data stream ---
  void WriteUnboundData(TStream* Stream);
  void ReadUnboundData(TStream* Stream);

  // --- Events ---
  // The owning control's handler: receives every notice (not published).
  GW_EVENT_PROPERTY(TgwUpdateControlEvent, OnUpdateControl)
  // The application's events; the views' controllers publish them.
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnAfterCancel)
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnAfterDelete)
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnAfterInsert)
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnAfterPost)
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnBeforeCancel)
  GW_EVENT_PROPERTY(TgwDataDetailExpandedEvent, OnBeforeDelete)
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnBeforeInsert)
  GW_EVENT_PROPERTY(TgwDataControllerNotifyEvent, OnBeforePost)
  GW_EVENT_PROPERTY(TgwDataDetailExpandedEvent, OnNewRecord)
  GW_EVENT_PROPERTY(TgwDataControllerCompareEvent, OnCompare)
  GW_EVENT_PROPERTY(TNotifyEvent, OnDataChanged)
  GW_EVENT_PROPERTY(TgwDataDetailExpandingEvent, OnDetailCollapsing)
  GW_EVENT_PROPERTY(TgwDataDetailExpandedEvent, OnDetailCollapsed)
  GW_EVENT_PROPERTY(TgwDataDetailExpandingEvent, OnDetailExpanding)
  GW_EVENT_PROPERTY(TgwDataDetailExpandedEvent, OnDetailExpanded)
  GW_EVENT_PROPERTY(TNotifyEvent, OnGroupingChanged)
  GW_EVENT_PROPERTY(TgwDataRecordChangedEvent, OnRecordChanged)
  GW_EVENT_PROPERTY(TNotifyEvent, OnSortingChanged)
  const TgwDataFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  // A new handler refilters.
  void SetOnFilterRecord(const TgwDataFilterRecordEvent& Value);

private:
  void Fire(const TgwDataControllerNotifyEvent& Event) {
    if (Event.Assigned()) Event(this);
  }
  void DispatchChanges();
  void FocusActiveDetail();
  void ForEachOwnClone(const std::function<void(TgwCustomDataController*)>& Callback);
  bool EqualOnFields(Integer RecordA, Integer RecordB,
                     const std::vector<TgwCustomDataField*>& Fields);
  void InternalRecordsDropped(TObject* Sender);
  void SendDataChangedNotice(bool RowsKept, bool SummariesChanged);
  void SendSelectionNotice();
  void ResetPendingDataChange();
  // HandleDataChange's work; Refresh false leaves the list as it is (a
  // record kind then tells values written in place).
  void TakeDataChange(TgwDataChangeKind Kind, Integer ItemIndex, Integer RecordIndex, bool Refresh);
  // Writes a summed value the summaries follow alone (see the info's
  // WriteSummedValueAlone) and sends its notices without a recalculation
  // pass; false (nothing written) where it cannot.
  bool WriteSummedValueAlone(Integer RecordIndex, Integer ItemIndex, TgwCustomDataField* Field,
                             TgwValueDef* Def, const Variant& Value);
  void DeleteFocusedThroughProvider();
  Integer RowRecord(Integer RowIndex) const;
  void CheckRowIndex(Integer RowIndex) const;
  void UpdateItems();
  void LoadAllRecords();
  void ReadStreamHeader(TStream* Stream);
  void MarkStreamStored(Integer& Count);

  TComponent* FOwner;
  TgwDataControllerParts FParts;
  TgwUpdateControlEvent FOnUpdateControl;
  TgwDataControllerNotifyEvent FOnAfterCancel, FOnAfterDelete, FOnAfterInsert, FOnAfterPost,
      FOnBeforeCancel, FOnBeforeInsert, FOnBeforePost;
  TgwDataDetailExpandedEvent FOnBeforeDelete, FOnNewRecord, FOnDetailCollapsed, FOnDetailExpanded;
  TgwDataControllerCompareEvent FOnCompare;
  TNotifyEvent FOnDataChanged, FOnGroupingChanged, FOnSortingChanged;
  TgwDataDetailExpandingEvent FOnDetailCollapsing, FOnDetailExpanding;
  TgwDataFilterRecordEvent FOnFilterRecord;
  TgwDataRecordChangedEvent FOnRecordChanged;
  TgwCustomDataField* FRecordHandleField = nullptr;
  Integer FBookmarkRecordIndex = -1;
  bool FDataChangedPending = false;
  Cardinal FDataChangedLockCount = 0;
  Word FChanges = 0;
  bool FCheckFocusAfterPost = false;
  struct TListener {
    TNotifyEvent Event;
    TObject* Sender;
    friend bool operator==(const TListener&, const TListener&) = default;
  };
  std::vector<TListener> FDataChangedListeners;
  std::unique_ptr<TgwCustomDataControllerInfo> FInfo;
  std::unique_ptr<TgwDataStorage> FStorage;
  bool FDestroying = false;
  bool FGroupingChanged = false;
  bool FStorageLoaded = false;
  std::unique_ptr<TgwCustomDataFieldList> FFields;
  std::unique_ptr<TgwDataFilterList> FFilters;
  std::unique_ptr<TgwDataFilterCriteria> FFilter;
  bool FFilterChanged = false;
  bool FFocusedSelected = true;
  TgwCustomDataField* FIncrementalFilterField = nullptr;
  String FIncrementalFilterText;
  bool FInCancel = false;
  bool FInNotify = false;
  bool FInSortingChangedEvent = false;
  bool FInternalFind = false;
  Cardinal FLocateCount = 0;
  Integer FNewItemRecordIndex = 0;
  bool FNewItemRowFocused = false;
  bool FMultiSelect = false;
  TgwDataControllerOptions FOptions =
      dcoAssignGroupingValues | dcoAssignMasterDetailKeys | dcoSaveExpanding;
  Integer FPrevSelectedCount = 0;
  Integer FPrevSelectedRow = -1;
  std::unique_ptr<TgwCustomDataProvider> FProvider;
  std::unique_ptr<TgwDataControllerSearch> FSearch;
  bool FSortingChanged = false;
  bool FSortingBySummaryChanged = false;
  TgwCustomDataField* FSortingBySummaryField = nullptr;
  bool FStructureChanged = false;
  std::unique_ptr<TgwDataSummary> FSummary;
  bool FUpdatingItems = false;
  Integer FFieldUpdateLockCount = 0;
  bool FFieldUpdatePending = false;
  bool FUseNewItemRowForEditing = false;
  struct TPendingDataChange {
    TgwDataChangeKind Kind = dckAll;
    Integer ItemIndex = -1;
    Integer RecordIndex = -1;
    bool Merged = false; // a change arrived since the last notice
  } FPendingDataChange;
  bool FInDeleteSelection = false;
  Integer FNearestRecordIndex = -1;
  std::unique_ptr<TgwDataControllerNotifier> FNotifier;
  std::unique_ptr<TgwCustomDataRelationList> FRelations;
  TgwCustomDataRelation* FMasterRelation = nullptr;
  Integer FMasterRecordIndex = -1;
  bool FIsPattern = false;
  bool FRequestedPattern = false;
  Integer FCloneUseCount = 0;
  TgwCustomDataController* FCreatingController = nullptr;
  bool FCreatingLinkObject = false;
  bool FDetailExpanding = false;
  bool FInFocusDetails = false;
  std::unique_ptr<TgwSaveObject> FSaveObject;
  Integer FSaveObjectLockCount = 0;
};

// The unbound data controller: records live in the controller's own storage.
class TgwDataController : public TgwCustomDataController {
  GW_CLASS(TgwDataController, TgwCustomDataController)

public:
  explicit TgwDataController(TComponent* AOwner);
  TgwDataController(TComponent* AOwner, const TgwDataControllerParts& Parts);
};

// The platform's weak links under the library's names: a link reads nil once
// the controller's destruction begins. Code that runs events (which may free
// the controller) holds one across them: `TWeakRef<...> Self(this)`.
using TgwDataListenerLink = TObjectLink;

inline TgwDataListenerLink* gwAttachListenerLink(TgwCustomDataController* Controller) {
  return LinkObject(Controller);
}
// Frees the link, whether or not its controller is gone.
inline void gwDetachListenerLink(TgwDataListenerLink* Link) {
  UnlinkObject(Link);
}
