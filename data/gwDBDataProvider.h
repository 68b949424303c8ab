#pragma once
// The provider of a dataset-bound data controller and the data link through
// which it follows the dataset: dataset events become controller notices,
// and the controller's editing and navigation become dataset operations.

#include <memory>
#include <vector>

#include "data/gwDataProvider.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"

class TDataSet;
class TField;
class TgwDBDataController;
class TgwDBDataProvider;

// 'no record' for the smart refresh's updating record.
inline constexpr Integer gwNoUpdatingRecord = Integer(0x80000001);

class TgwDBDataLink : public TDataLink {
  GW_CLASS(TgwDBDataLink, TDataLink)

public:
  explicit TgwDBDataLink(TgwDBDataProvider* AProvider);

  TgwDBDataProvider* Provider() const { return FProvider; }
  bool LayoutChangedFlag() const { return FLayoutChanged; }
  void SetPreventLayoutChanged(bool Value) { FPreventLayoutChanged = Value; }
  // The controller's own new record for a dataset insert started elsewhere.
  void NewRecordFromDataSet();

  void ActiveChanged() override;
  void DataEvent(TDataEvent Event, NativeInt Info) override;
  void DataSetChanged() override;
  void DataSetScrolled(Integer Distance) override;
  void EditingChanged() override;
  void FocusControl(TField** Field) override;
  void LayoutChanged() override;
  void RecordChanged(TField* Field) override;
  void UpdateData() override;

private:
  void RereadGridModeBuffer();
  bool InsertsSync() const;

  bool FLayoutChanged = false;
  bool FPreventLayoutChanged = false;
  TgwDBDataProvider* FProvider;
};

// Dataset fields already given values while a new record is initialised.
class TgwDBDataAssignedFields {
public:
  void AddField(TField* Field);
  void AddFields(const std::vector<TField*>& Fields);
  void AddFieldsByNames(TDataSet* DataSet, const String& FieldNames);
  void Clear() { FFields.clear(); }
  bool IsEmpty() const { return FFields.empty(); }
  bool Contains(TField* Field) const;

private:
  std::vector<TField*> FFields;
};

class TgwDBDataProvider : public TgwCustomDataProvider {
  GW_CLASS(TgwDBDataProvider, TgwCustomDataProvider)

public:
  explicit TgwDBDataProvider(TgwCustomDataController* AController);
  ~TgwDBDataProvider() override;

  bool IsStorageBacked() const override { return false; }
  bool IsGridMode() const override;
  bool HasActiveState() const override;
  bool IsOtherInserting() const override;
  bool InOwnInsertStep() const override { return FInInsertStep; }
  bool IsSyncMode() const override;
  bool IsDataAvailable() const override;
  bool HasFieldDefinitions() const override;
  bool IsAtFirst() const override;
  bool IsEditing() const override;
  bool IsAtLast() const override;
  bool IsGridModeUpdating() const override { return IsGridMode() && FInUpdateGridMode; }
  bool IsInserting() const override;
  bool IsModified() const override;
  void MatchSavedPosition(Integer RecordIndex) override;
  void GoFirst() override;
  void GoPrior() override;
  void GoNext() override;
  void GoLast() override;
  void GoBy(Integer Distance) override;
  void ScrollBuffer(Integer Distance) override;
  void SavePosition() override;
  void RestorePosition() override;
  bool CanDelete() const override;
  bool CanModify() const override;
  bool PrepareEditing(Integer RecordIndex) override;
  void Append() override;
  void InsertNewRecord() override;
  void Edit() override;
  void Cancel() override;
  void Post() override;
  void UpdateRecord() override;
  bool PutEditingValue(Integer RecordIndex, TgwCustomDataField* Field, const Variant& Value,
                       TgwEditValueSource Source) override;
  bool ReadEditValue(Integer RecordIndex, TgwCustomDataField* Field, TgwEditValueSource Source,
                     Variant& Value) override;
  void WriteFieldValue(Integer RecordIndex, TgwCustomDataField* Field,
                       const Variant& Value) override;
  void AssignDefaultValues(Integer RecordIndex,
                           const std::vector<Variant>& GroupingValues) override;
  void DeleteFocused() override;
  void DeleteRecords(const std::vector<Integer>& RecordList) override;
  void DeleteSelection() override;
  void ClearNearestRecord() override;
  void EnterLocate() override;
  void LockData() override;
  void UnlockData() override;
  Variant GetBoundValue(Integer RecordIndex, TgwCustomDataField* Field) override;
  String GetBoundDisplayText(Integer RecordIndex, TgwCustomDataField* Field) override;
  Integer GetActiveEditRecord() const override;
  TClassOf<TgwValueDefReader> GetValueDefReaderClass() const override;
  void RefreshBuffer() override;
  void NotifyActiveChanged(bool Active) override;
  void NotifyDataChanged(TgwDataChangeKind Kind, Integer ItemIndex, Integer RecordIndex) override;
  void NotifyDataScrolled(Integer Distance) override;
  void NotifyLayoutChanged(TgwLayoutChangeKind Kind) override;
  bool SourceDetailHasChildren(Integer RecordIndex, Integer RelationIndex) override;

  virtual bool IsDataSetModified() const;
  virtual bool IsBookmarkValid(const TBookmark& Bookmark) const;
  virtual Integer CompareBookmarks(const TBookmark& A, const TBookmark& B) const;
  virtual void CancelDataSet();
  virtual void HandleRecordChanged(TField* Field);

  TDataSet* GetDataSet() const;
  TDataSource* GetDataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  TgwDBDataController* GetController() const;
  TgwDBDataLink* DataLink() const { return FDataLink.get(); }
  bool IsDataSetBusy() const;
  bool DeferToBusyProvider();
  bool IsUnidirectional() const;
  bool UsesSmartRefresh() const;
  bool SyncsInserts() const;
  void SmartRefresh();
  void RereadBuffer();
  Integer GetBufferCount() const;
  // Finds, through the dataset, a record whose display text of the item
  // begins with Text; FindNext steps on first and does not wrap.
  bool LocateByText(Integer ItemIndex, const String& Text, bool Forward, bool FindNext);
  // Replays the dataset changes deferred by the providers of the dataset
  // while this one held a data lock.
  void ReplayListeners();
  // Whether the shared detail dataset stands on this detail's master key.
  // Taking the mark takes it from the other clones of the relation.
  bool IsDataSetCurrent() const;
  void SetDataSetCurrent(bool Current);
  // A detail that re-opens its query per master must not read a dataset
  // that holds another master's rows: it re-queries when focused instead.
  bool MustRequeryFirst() const;
  // A detail whose clone does not hold the dataset now.
  bool IsDetailAwayFromDataSet() const;
  bool InFirst() const { return FInFirst; }

  // The stored record the dataset's current row stands for.
  Integer RecordIndex() const { return FRecordIndex; }
  // The controller found the dataset's current row as RecordIndex (a wrong
  // guess only costs a scan).
  void MatchDataSetRow(Integer RecordIndex) { FRecordIndex = RecordIndex; }
  bool InInsertStep() const { return FInInsertStep; }
  bool InsertOperation() const { return FInsertOperation; }
  bool InCanInitEditing() const { return FInCanInitEditing; }
  // A reload took the dataset's changes: a locate's ended edit is no reason
  // to reload again.
  void ClearPostLocate() { FPostLocate = false; }
  // Grid mode needs every record while the controller is grouped: the
  // load-all flag follows the controller's grouping.
  void FollowGrouping();
  // Smart refresh: the controller re-reads RecordIndex after an edit.
  void MarkUpdatingRecord(Integer RecordIndex);

  // The providers whose link shows DataSet (all when nullptr).
  static std::vector<TgwDBDataProvider*> ProvidersOf(TDataSet* DataSet);

private:
  // The link is the provider's part that follows the dataset: it keeps the
  // provider's state as the dataset's events arrive.
  friend class TgwDBDataLink;

  bool InEditModes() const;
  void ResetUpdatingState();
  // The detail dataset's current values of the detail key fields.
  Variant CurrentDetailKeyValues() const;
  void RunInsertStep(bool AInsert);
  // With a key each record is found by its key; else the dataset holds the
  // stored records in their order.
  void DeleteRecordsByKey(const std::vector<Integer>& RecordList);
  void DeleteRecordsInOrder(const std::vector<Integer>& RecordList);
  void AddListener(TgwDBDataProvider* Provider);
  void RemoveListener(TgwDBDataProvider* Provider);

  TgwDBDataAssignedFields FAssignedFields;
  std::unique_ptr<TgwDBDataLink> FDataLink;
  bool FDataSetCurrent = false;
  bool FInCanInitEditing = false;
  bool FInSetDataSource = false;
  bool FInFirst = false;
  bool FInInsert = false;
  bool FInInsertStep = false;
  bool FInInsertingRecord = false;
  bool FInsertOperation = false;
  bool FInUpdateGridMode = false;
  bool FInNotify = false;
  bool FLoadAllNeeded = false;
  std::vector<TgwDBDataProvider*> FListeners;
  bool FPostLocate = false;
  Integer FRecordIndex = 0;
  TBookmark FSavedBookmark;
  bool FSavedBof = false;
  bool FSavedEof = false;
  Integer FSavedActiveRecord = 0;
  Integer FUpdatingPrevFocusedRecord = -1;
  Integer FUpdatingRecord = gwNoUpdatingRecord;
  bool FUpdatingRecordIsInserting = false;
  Integer FUpdatingNewRecord = -1;
};
