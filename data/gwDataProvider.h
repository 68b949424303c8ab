#pragma once
// The provider through which a data controller reaches its data and edit
// state. The base answers for an unbound controller whose records live only
// in its storage.

#include <vector>

#include "data/gwDataTypes.h"
#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

class TgwCustomDataController;
class TgwCustomDataField;
class TgwCustomDataSource;
class TgwValueDefReader;

// 'no record': the editing record index when nothing is edited.
inline constexpr Integer gwNoRecord = -2147483647;

class TgwCustomDataProvider : public TObject {
  GW_CLASS(TgwCustomDataProvider, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwCustomDataProvider(TgwCustomDataController* AController);
  ~TgwCustomDataProvider() override;

  virtual bool IsStorageBacked() const { return true; }
  virtual bool IsGridMode() const { return false; }
  virtual bool HasActiveState() const { return false; }
  virtual bool IsOtherInserting() const { return false; }
  // Inside its own insert, the new record takes the focus unasked.
  virtual bool InOwnInsertStep() const { return false; }
  virtual bool IsSyncMode() const { return false; }
  virtual bool IsDataAvailable() const { return FCustomDataSource != nullptr; }
  virtual bool HasFieldDefinitions() const { return false; }
  virtual bool IsAtFirst() const { return true; }
  virtual bool IsChanging() const { return FChanging; }
  virtual bool IsEditing() const { return FEditingRecordIndex != gwNoRecord; }
  virtual bool IsAtLast() const { return true; }
  virtual bool IsGridModeUpdating() const { return false; }
  virtual bool IsInserting() const { return IsEditing() && FInserting; }
  virtual bool IsModified() const { return FModified; }
  virtual bool IsReadOnly() const { return !CanModify(); }
  virtual void MatchSavedPosition(Integer) {}
  virtual void GoFirst() { FFieldsRecreated = false; }
  virtual void GoPrior() {}
  virtual void GoNext() {}
  virtual void GoLast() {}
  virtual void GoBy(Integer) {}
  virtual void ScrollBuffer(Integer) {}
  virtual void SavePosition() {}
  virtual void RestorePosition() {}
  virtual bool CanAppend() const { return CanModify(); }
  virtual bool CanDelete() const;
  virtual bool PrepareEditing(Integer RecordIndex);
  virtual bool CanInsert() const { return CanModify(); }
  virtual bool CanModify() const { return true; }
  virtual void Append() { CreateNewRecord(true); }
  virtual void Cancel();
  virtual void FlushEditorData();
  virtual void DeleteFocused();
  virtual void DeleteRecords(const std::vector<Integer>& RecordList);
  virtual void DeleteSelection();
  virtual void Edit() { EditCurrentRecord(); }
  virtual bool ReadEditValue(Integer RecordIndex, TgwCustomDataField* Field,
                             TgwEditValueSource Source, Variant& Value);
  virtual void InsertNewRecord() { CreateNewRecord(false); }
  virtual void Post();
  virtual void UpdateRecord();
  virtual bool PutEditingValue(Integer RecordIndex, TgwCustomDataField* Field, const Variant& Value,
                               TgwEditValueSource Source);
  virtual void ResolveActiveRecord();
  virtual void ClearNearestRecord();
  virtual void WriteFieldValue(Integer RecordIndex, TgwCustomDataField* Field,
                               const Variant& Value);
  virtual void AssignDefaultValues(Integer RecordIndex, const std::vector<Variant>& GroupingValues);
  virtual void BeginRecordEditing();
  virtual void CreateNewRecord(bool AAppend);
  virtual void EndChanging() { FChanging = false; }
  virtual void ResetEditing();
  virtual void ClearModified() { FModified = false; }
  virtual void BeginChanging() { FChanging = true; }
  virtual void EditCurrentRecord() { BeginRecordEditing(); }
  virtual void MarkModified() { FModified = true; }
  virtual void EnterLocate() { ++FLocateCount; }
  virtual void LeaveLocate() { --FLocateCount; }
  virtual void LockData() { ++FLockCount; }
  virtual void UnlockData() { --FLockCount; }
  virtual Variant GetBoundValue(Integer, TgwCustomDataField*) { return Null(); }
  virtual String GetBoundDisplayText(Integer, TgwCustomDataField*) { return String(); }
  virtual Integer GetActiveEditRecord() const { return -1; }
  virtual TClassOf<TgwValueDefReader> GetValueDefReaderClass() const;
  virtual void RefreshBuffer() {}
  virtual void NotifyActiveChanged(bool Active);
  virtual void NotifyDataChanged(TgwDataChangeKind Kind, Integer ItemIndex, Integer RecordIndex);
  virtual void NotifyDataScrolled(Integer Distance);
  virtual void NotifyLayoutChanged(TgwLayoutChangeKind Kind);

  void SaveEditingRecord(Integer RecordIndex);
  void FreeSavedRecord();

  // --- The custom data source (provider mode) ---
  virtual void SortInSource();
  virtual bool SourceSortsItself();
  virtual bool SourceUsesKeys();
  virtual Integer AddSourceRecord();
  virtual void RemoveSourceRecord(Integer RecordIndex);
  virtual bool SourceDetailHasChildren(Integer RecordIndex, Integer RelationIndex);
  virtual String GetSourceDisplayText(Integer RecordIndex, TgwCustomDataField* Field);
  virtual Variant GetSourceRecordId(Integer RecordIndex);
  virtual Variant GetSourceValue(Integer RecordIndex, TgwCustomDataField* Field);
  virtual void SetSourceValue(Integer RecordIndex, TgwCustomDataField* Field, const Variant& Value);
  virtual Integer CompareSourceRecords(Integer RecordIndex1, Integer RecordIndex2,
                                       TgwCustomDataField* Field);
  virtual bool SourceComparesNatively();
  virtual void PassToSource(Integer Arg);
  // Only a storage-backed provider takes a source.
  void SetCustomDataSource(TgwCustomDataSource* Source);
  TgwCustomDataSource* CustomDataSource() const { return FCustomDataSource; }
  Integer StoreRecordHandle(Integer Handle);
  void LoadSourceRecords();
  Integer RecordHandleOf(Integer RecordIndex) const;
  Integer RecordOfHandle(Integer Handle) const;

  TgwCustomDataController* DataController() const { return FDataController; }
  Integer EditingRecordIndex() const { return FEditingRecordIndex; }
  // A record went: when it was the one edited, nothing is edited any more.
  void ForgetDeletedRecord(Integer RecordIndex);
  Integer RecordBefore() const { return FRecordBefore; }
  Integer RecordAfter() const { return FRecordAfter; }
  Integer InsertedRecordIndex() const { return FInsertedRecordIndex; }
  // The controller's post is over: no record counts as the one it appended.
  void ForgetInsertedRecord() { FInsertedRecordIndex = -1; }
  Integer SavedRecordIndex() const { return FSavedRecordIndex; }
  // The storage dropped its internal records: the saved copy went with them.
  void ForgetSavedRecord() { FSavedRecordIndex = 0; }
  bool Inserting() const { return FInserting; }
  Integer LockCount() const { return FLockCount; }
  Integer LocateCount() const { return FLocateCount; }
  bool IsLocating() const { return FLocateCount > 0; }
  bool ActiveChanging() const { return FActiveChanging; }
  bool FieldsRecreated() const { return FFieldsRecreated; }
  void MarkFieldsRecreated() { FFieldsRecreated = true; }
  bool DataChangedLocked() const { return FDataChangedLocked; }

protected:
  // The data side became active or inactive: told with the active-changing
  // flag raised, so that a load meanwhile counts as the storage's first.
  void ReportActivation(bool Active);

private:
  void DeleteAndRefocus(const std::vector<Integer>& Records);
  // Cancel: a new record goes, an edited one gets its saved values back.
  void DropEditedRecord();

  // The source, made current before every call.
  TgwCustomDataSource* Source() const;

  TgwCustomDataSource* FCustomDataSource = nullptr;
  bool FActiveChanging = false;
  bool FChanging = false;
  bool FDataChangedLocked = false;
  TgwCustomDataController* FDataController;
  Integer FEditingRecordIndex = gwNoRecord;
  Integer FRecordBefore = gwNoRecord;
  Integer FRecordAfter = gwNoRecord;
  Integer FInsertedRecordIndex = -1;
  bool FInFlush = false;
  Integer FLocateCount = 0;
  Integer FLockCount = 0;
  bool FModified = false;
  bool FFieldsRecreated = false;
  Integer FSavedRecordIndex = 0;
  bool FInserting = false;
};

using TgwCustomDataProviderClass = TClassOf<TgwCustomDataProvider>;
