#pragma once
// The dataset-bound data controller: items bind to dataset fields by name,
// an optional key finds records again by value, focus moves the dataset and
// the dataset is brought to browse mode before focus leaves a record. Its
// data mode chooses between a full load and the grid-mode buffer.

#include <functional>
#include <vector>

#include "data/gwDBDataProvider.h"
#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataRelations.h"
#include "data/gwDataSelection.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"

class TDataSet;
class TDataSource;
class TField;
class TgwDBDataController;
class TgwDBDataFilterCriteria;

class TgwDBAdapterList;
class TgwDBProviderDetailFilterAdapter;
class TgwDBDataModeController;
struct TgwDBKeyIndex;
class TgwDBDataRelation;
struct TUnit;

using TgwDBDataModeControllerDetailFirstEvent =
    TEvent<void(TgwDBDataModeController*, TDataSet*, const String&, const Variant&, bool&)>;
// (Sender, RecordIndex, RelationIndex, key field names, key values, HasChildren)
using TgwDBDataDetailHasChildrenEvent =
    TEvent<void(TgwDBDataController*, Integer, Integer, const String&, const Variant&, bool&)>;
// Fills the fields a key search compares.
using TgwKeyFieldsCallback = void (*)(void* Data, std::vector<TgwCustomDataField*>& Fields);
using TgwDBDataModeControllerDetailIsCurrentQueryEvent =
    TEvent<bool(TgwDBDataModeController*, TDataSet*, const String&, const Variant&)>;

// The captions of the columns a view binds to dataset fields, for code that
// writes a dataset out under the headers its view shows.
class IgwFieldColumnCaptions : public virtual IInterface {
  GW_INTERFACE("{522CF786-45B2-44E3-B79F-B8BF3D53AC83}")
  // True with the caption of the column bound to FieldName (names compared
  // without case); False when no column is bound to it.
  virtual bool ColumnCaption(const String& FieldName, String& Caption) = 0;
};

class TgwDBDataModeController : public TPersistent {
  GW_CLASS(TgwDBDataModeController, TPersistent)

public:
  explicit TgwDBDataModeController(TgwDBDataController* AController) : FController(AController) {}

  void Assign(TPersistent* Source) override;

  bool DetailSync() const { return FDetailSync; }
  void SetDetailSync(bool Value) { FDetailSync = Value; }
  // The detail re-opens a parameterised query per master key instead of
  // locating its rows in one dataset.
  bool DetailInSQLMode() const { return FDetailInSQLMode; }
  void SetDetailInSQLMode(bool Value) { FDetailInSQLMode = Value; }
  bool GridMode() const { return FGridMode; }
  void SetGridMode(bool Value);
  Integer GridModeBufferCount() const { return FGridModeBufferCount; }
  void SetGridModeBufferCount(Integer Value);
  bool SmartRefresh() const { return FSmartRefresh; }
  void SetSmartRefresh(bool Value);
  bool InsertSync() const { return FInsertSync; }
  void SetInsertSync(bool Value) { FInsertSync = Value; }
  bool SyncMode() const { return FSyncMode; }
  void SetSyncMode(bool Value);

  // Whether the detail dataset already holds the rows of Values, and moving
  // it to the first of them: the events decide when set, else the detail
  // filter adapter of the dataset's class.
  virtual bool IsDetailQueryCurrent(const String& Names, const Variant& Values);
  virtual void MoveDetailToFirst(const String& Names, const Variant& Values, bool& Reopened);

  GW_EVENT_PROPERTY(TgwDBDataModeControllerDetailFirstEvent, OnDetailFirst)
  GW_EVENT_PROPERTY(TgwDBDataModeControllerDetailIsCurrentQueryEvent, OnDetailIsCurrentQuery)

private:
  TgwDBDataController* FController;
  TgwDBDataModeControllerDetailFirstEvent FOnDetailFirst;
  TgwDBDataModeControllerDetailIsCurrentQueryEvent FOnDetailIsCurrentQuery;
  bool FDetailSync = true;
  bool FDetailInSQLMode = false;
  bool FGridMode = false;
  Integer FGridModeBufferCount = 0;
  bool FSmartRefresh = false;
  bool FInsertSync = true;
  bool FSyncMode = true;
};

// A controller field bound to a dataset field by name. A multi-name field
// (the key) owns one internal sub-field per name.
class TgwDBDataField : public TgwCustomDataField {
  GW_CLASS(TgwDBDataField, TgwCustomDataField)

public:
  explicit TgwDBDataField(TgwCustomDataFieldList* AFieldList);
  ~TgwDBDataField() override;

  void TakeOverData(TgwCustomDataField* Source) override;
  void ComponentRemoved(TComponent* Component) override;
  bool CanHoldValues() const override;
  bool EditsWithoutProvider() const override;

  // The referenced field's when this field refers to another.
  TField* DataSetField() const;
  void SetDataSetField(TField* Value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value) { FFieldName = Value; }
  bool IsCurrency() const { return FIsCurrency; }
  void SetIsCurrency(bool Value) { FIsCurrency = Value; }
  Integer SubFieldCount() const;
  TgwDBDataField* SubField(Integer Index) const;
  void AddSubField(TgwDBDataField* Field);
  void FreeSubFields();
  // The dataset fields of the sub-fields, or of the field itself.
  void CollectDataSetFields(std::vector<TField*>& List) const;

private:
  void DropFromParent();

  TField* FDataSetField = nullptr;
  String FFieldName;
  std::vector<TgwDBDataField*> FSubFields;
  bool FIsCurrency = false;
  TgwDBDataField* FParentField = nullptr;
};

// Reads a record from the dataset's current row into the storage.
class TgwValueDefDBReader : public TgwValueDefReader {
  GW_CLASS(TgwValueDefDBReader, TgwValueDefReader)

public:
  TgwValueDefDBReader() = default;
  String TextFor(TgwValueDef* Def) override;
  Variant ValueFor(TgwValueDef* Def) override;
  bool SkipsDef(TgwValueDef* Def) override;
};

// In grid mode the selection is kept as dataset bookmarks, one per entry, in
// ascending dataset order.
class TgwDBDataSelection : public TgwDataSelection {
  GW_CLASS(TgwDBDataSelection, TgwDataSelection)

public:
  explicit TgwDBDataSelection(TgwCustomDataController* AController);

  void ResetAnchor() override;
  void InsertEntry(Integer Index, Integer RowIndex, Integer RecordIndex, Integer Level) override;
  void ClearEntries() override;
  void DeleteEntry(Integer Index) override;
  bool FindRow(Integer RowIndex, Integer& Index) const override;

  TBookmark BookmarkOfRow(Integer RowIndex) const;
  Integer CompareBookmarks(const TBookmark& A, const TBookmark& B) const;
  bool FindBookmark(const TBookmark& Bookmark, Integer& Index) const;
  void SyncEntryCount();
  bool DropInvalidBookmarks();
  void SelectAllRecords();
  void SelectRange(const TBookmark& Bookmark, bool KeepSelection);

  Integer BookmarkCount() const { return Integer(FBookmarks.size()); }
  const TBookmark& BookmarkAt(Integer Index) const { return FBookmarks.at(size_t(Index)); }
  const TBookmark& AnchorBookmark() const { return FAnchorBookmark; }
  void SetAnchorBookmark(const TBookmark& Value) { FAnchorBookmark = Value; }

private:
  TgwDBDataController* DBController() const;
  TgwDBDataProvider* Provider() const;
  bool GridMode() const;
  bool StepRange(const TBookmark& First, const TBookmark& Last, bool Forward);
  void WalkRange(const TBookmark& First, const TBookmark& Last, bool KeepSelection);
  void AppendIfAccepted(const TBookmark& Bookmark);
  void FinishWalk();

  std::vector<TBookmark> FBookmarks;
  TBookmark FAnchorBookmark;
  bool FSynchronizing = false;
};

class TgwDBDataController : public TgwCustomDataController {
  GW_CLASS(TgwDBDataController, TgwCustomDataController)

public:
  explicit TgwDBDataController(TComponent* AOwner);
  ~TgwDBDataController() override;
  void BeforeDestruction() override;

  TgwCustomDataFieldClass DataFieldClass() const override;

  // --- Dataset ---
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  TDataSet* GetDataSet() const;
  TgwDBDataProvider* GetDBProvider() const;
  TgwDBDataModeController* DataModeController() const { return FDataMode.get(); }
  TgwDBDataFilterCriteria* DBFilter() const;
  bool IsDataSetSequenced() const;
  // 0 / -1 without an active dataset.
  Integer DataSetRecordCount() const;
  Integer DataSetRecNo() const;
  void MoveDataSetToRecNo(Integer RecNo);

  // --- Fields and keys ---
  const String& KeyFieldNames() const { return FKeyFieldNames; }
  void SetKeyFieldNames(const String& Value);
  TgwDBDataField* KeyField() const { return FKeyField; }
  void BindItemToField(Integer ItemIndex, const String& FieldName);
  String FieldNameOfItem(Integer ItemIndex) const;
  TField* FieldOfItem(Integer ItemIndex) const;
  TObject* ItemOfFieldName(const String& FieldName) const;
  void SetFieldNames(TgwDBDataField* Field, const String& Names, bool IsKeyList);
  void SetKeyField(const String& Names, TgwDBDataField*& Field);
  void BindDataField(TgwCustomDataField* Field) override;
  bool CanRebuildFields() const override { return true; }
  void GetKeyDataSetFields(std::vector<TField*>& List) const;
  void ReadDataSetKeyValues(Variant& Values) const;
  bool KeyFieldsBound() const;
  // The first stored record whose key equals Values, -1 when none. Loaded
  // records are answered from a key index built on the first search after
  // a change of the stored values or the key fields.
  Integer FindRecordIndexByKey(const Variant& Values);
  bool LocateByKey(const Variant& Values);
  // Every key name is a dataset field, one value each; Null only where allowed.
  bool KeyValuesFitFields(const Variant& Values) const;
  // The stored record that equals the dataset's current row on the fields
  // Callback lists, -1 when none.
  virtual Integer FindRecordByKeys(TgwKeyFieldsCallback Callback, void* Data);
  // The stored record whose key fields equal the dataset's current row, -1.
  Integer FindRecordByDataSetKey();
  virtual bool MoveDataSetToRecord(Integer RecordIndex);

  // --- Loading and re-reading ---
  void RebuildStorage() override;
  // Re-reads the dataset itself.
  void RefreshData();
  void RereadEditingRecord();
  void RereadRecord(Integer RecordIndex);
  virtual Integer AutoBufferCount() const { return 100; }
  virtual void NotifyBufferShifted() { AddChanges(gwccLayout); }
  virtual void NotifySequencedScroll() {}
  virtual void NewRecordPrepared(Integer) {}
  void ApplyBufferCount();
  void ApplyGridModeChange() override;
  // Grouping switches grid mode off: run before a recalculation.
  void CheckGridModeSwitch() override;
  bool CopyingIntoStorage() const { return FCopyingIntoStorage; }
  // Copy runs with the copying flag raised: fields that edit without the
  // dataset take what is copied into the storage.
  void WhileCopyingIntoStorage(const std::function<void()>& Copy);
  void MarkLoaded() { FLoaded = true; }
  // The view focuses the cell of an item the dataset asks to focus.
  virtual void AskViewFlag(Integer, bool&) {}
  bool InUpdatingBufferCount() const { return FInUpdatingBufferCount; }
  void ResetDataSetFields();
  bool DBDestroying() const { return FDestroyingDB; }
  TComponent* FieldNotifier() const { return FFieldNotifier.get(); }
  // Locates run by the controller itself (EnterLocateMode), not by focus moves.
  Integer LocateModeCount() const { return FLocateModeCount; }

  // --- Grid-mode selection and bookmark ---
  TgwDBDataSelection* DBSelection() const;
  void GetSelectedBookmark(Integer Index, TBookmark& Bookmark) const;
  void GetAnchorBookmark(TBookmark& Bookmark) const;
  void SelectAllRecords();
  void SelectRangeToRow(Integer RowIndex, bool KeepSelection);
  void SetAnchorRow(Integer RowIndex);

  // --- Pattern and detail mode ---
  // "DetailFilterController not found" when no adapter fits the dataset.
  virtual TgwDBProviderDetailFilterAdapter* FindDetailFilterAdapter() const;
  // A detail bound by key values alone (no relation) counts as a clone.
  Integer GetDetailMode() const override;
  const String& MasterKeyFieldNames() const { return FMasterKeyFieldNames; }
  void SetMasterKeyFieldNames(const String& Value);
  const String& DetailKeyFieldNames() const { return FDetailKeyFieldNames; }
  void SetDetailKeyFieldNames(const String& Value);
  TgwCustomDataRelationClass GetRelationClass() const override;
  // A clone of a dataset relation takes its master record's key values.
  void SetMasterRelation(TgwCustomDataRelation* Relation, Integer MasterRecordIndex) override;
  void NotifyMasterOfDetail() override;
  // The detail controller of one master record: shows only the detail
  // dataset's rows whose DetailKeyFieldNames hold Values.
  void SetMasterDetailKeyValues(const Variant& Values);
  const Variant& MasterDetailKeyValues() const { return FMasterDetailKeyValues; }
  // DetailKeyFieldNames when MasterKeyFieldNames is set, else empty.
  String MasterDetailKeyFieldNames() const;
  // Asked by the master (this controller) whether a record's detail has rows.
  GW_EVENT_PROPERTY(TgwDBDataDetailHasChildrenEvent, OnDetailHasChildren)
  bool IsDetailOfKey() const;
  // In SQL mode, re-opens the detail query when it no longer holds the
  // master's key and stands the detail on its first row.
  void RefreshDetailQuery();
  bool IsCheckingCurrentQuery() const { return FInCheckCurrentQuery; }
  // Told when this clone takes or loses the shared detail dataset.
  virtual void DataSetCurrentToggled(bool) {}
  // The other clones of this clone's relation, at every level.
  void ForEachOtherClone(const std::function<void(TgwDBDataController*)>& Action);
  // Another clone took the dataset: this one lets go of its focus.
  void ReleaseDataSet();

  // --- Overrides ---
  void HandleActiveChange(bool Active) override;
  void FlushDeferredNotices() override;
  void CollectKeyFields(std::vector<TgwCustomDataField*>& Fields) override;
  void FetchRecordKey(Integer RecordIndex, Variant& Value) override;
  bool IsLinkedField(TgwCustomDataField* Field) const override;
  String GetFilterItemName(TObject* Item) override;
  bool UsesKeyNavigation() const override;
  bool UsesSmartRefresh() const override;
  void SetItemValueTypeClass(Integer ItemIndex, TgwValueTypeClass AClass) override;
  bool PostBeforeFocusChange(Integer RecordIndex) override;
  void EnsureBrowseMode() override;
  bool CanChangeFocus() override;
  void ResetProviderCurrent() override;
  void RefreshDetailSync() override;
  void RequestFocusCheck() override;
  bool IsDataChangeLocked() const override;
  bool IsGridModeStructureChanged() const override;

protected:
  // The summary is made by the base constructor: a descendant whose view
  // chooses the classes of the summary items and groups passes them here.
  TgwDBDataController(TComponent* AOwner, TClass SummaryItemClass, TClass SummaryGroupClass);

private:
  void FollowDataSet();
  void FollowDataSetByKey();
  // A detail moved from outside: its masters move to the master record of
  // the detail dataset's current row and show that detail.
  void FollowMasterChain();
  bool CanMasterChainFollow() const;
  void ShowDetailOfDataSet(TgwDBDataRelation* Relation, TDataSet* DetailSet,
                           const Variant& DetailValues);
  bool ActiveCloneShows(Integer RecordIndex, TDataSet* DataSet, const Variant& Values);
  void FocusRecordOfDataSet(Integer RecordIndex);
  void BindToDataSetField(TgwDBDataField* Field);
  TgwDBDataField* DBFieldOfItem(Integer ItemIndex) const;

  // Builds the key index when stale; whether it answers for Values (a key
  // whose part types differ from the stored keys' is left to the scan).
  bool KeyIndexFits(const Variant& Values);
  // The key's fields, one per part, without building a list.
  Integer KeyPartFieldCount() const;
  TgwDBDataField* KeyPartField(Integer Index) const;
  bool AreKeyFields(const std::vector<TgwCustomDataField*>& List) const;

  std::unique_ptr<TgwDBDataModeController> FDataMode;
  std::unique_ptr<TgwDBKeyIndex> FKeyIndex;
  bool FDestroyingDB = false;
  // Told when a bound dataset field is freed.
  std::unique_ptr<TComponent> FFieldNotifier;
  Integer FLocateModeCount = 0;
  bool FInCheckBrowseMode = false;
  bool FCopyingIntoStorage = false;
  bool FInUpdatingBufferCount = false;
  TgwDBDataField* FKeyField = nullptr;
  String FKeyFieldNames;
  bool FLoaded = false;
  bool FResettingDataSetFields = false;
  bool FInRebuild = false;
  bool FInBinding = false;
  bool FInFollow = false;
  // A detail moves this master's dataset to its master record.
  bool FUpdatingDataSetPosition = false;
  bool FInCheckCurrentQuery = false;
  bool FInResetDataSetCurrent = false;
  String FMasterKeyFieldNames;
  String FDetailKeyFieldNames;
  Variant FMasterDetailKeyValues;
  TgwDBDataDetailHasChildrenEvent FOnDetailHasChildren;
};

// A summary item that names its dataset field instead of a view item.
class TgwDBDataSummaryItem : public TgwDataSummaryItem {
  GW_CLASS(TgwDBDataSummaryItem, TgwDataSummaryItem)

public:
  using TgwDataSummaryItem::TgwDataSummaryItem;
  ~TgwDBDataSummaryItem() override;
  void Assign(TPersistent* Source) override;
  bool IsCurrencyType(TVarType AType) const override;
  TgwCustomDataField* GetSourceField() const override;
  bool ForgetField(TgwCustomDataField* Field) override;

  const String& FieldName() const { return FFieldName; }
  // Creates, renames or (for an empty name) frees the item's own data field.
  void SetFieldName(const String& Value);

private:
  TgwDBDataController* DBController() const;

  String FFieldName;
  TgwDBDataField* FDataField = nullptr;
};

// A relation whose detail follows the master's key: the master key field is
// bound to the detail pattern's MasterKeyFieldNames in the master's dataset.
class TgwDBDataRelation : public TgwCustomDataRelation {
  GW_CLASS(TgwDBDataRelation, TgwCustomDataRelation)

public:
  using TgwCustomDataRelation::TgwCustomDataRelation;
  ~TgwDBDataRelation() override;

  void ForgetField(TgwCustomDataField* Field) override;
  TgwDBDataField* MasterKeyField() const { return FMasterKeyField; }
  // Rebinds the master key field to the detail pattern's MasterKeyFieldNames.
  void RebuildMasterKeyField();
  bool IsLinked() const;
  // Unassigned when the relation is not linked.
  void GetMasterKeyValues(Integer RecordIndex, Variant& Values) const;

private:
  TgwDBDataController* MasterDB() const;
  TgwDBDataController* DetailDB() const;

  TgwDBDataField* FMasterKeyField = nullptr;
};

// The detail filter adapters by dataset class; TDataSet's is registered by
// the unit's initialisation.
TgwDBAdapterList* gwDetailFilterAdapters();
TUnit gwDBDataUnit();
