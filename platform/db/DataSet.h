#pragma once
// TDataSet: navigation, editing, bookmarks, filters, calculated fields and
// the data events, over an abstract record-buffer protocol that each
// concrete dataset implements (the protected virtual members below).
//
// Buffers: the dataset keeps a window of BufferCount record buffers (as
// many as its largest data link shows, at least one) plus one scratch
// buffer. Buffers [0, BufferRecordCount) hold consecutive records; ActiveRecord
// is the current one. The concrete dataset's cursor is its own position,
// which UpdateCursorPos brings back to the active record before every
// operation that relies on it.
//
// Destruction: BeforeDestruction closes the dataset and lets its sources go
// while the concrete dataset is whole. Every concrete dataset begins its
// destructor with BeginDestruction(), so that a member or stack dataset ends
// as a deleted one does.

#include <memory>
#include <vector>

#include "platform/classes/Components.h"
#include "platform/db/DB.h"
#include "platform/rtl/Variants.h"

class TDataSource;
class TFieldDefs;
class TFields;
class TStream;

class TDataSet : public TComponent {
  GW_CLASS(TDataSet, TComponent)

public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;
  void BeforeDestruction() override;

  // --- Opening and state -----------------------------------------------------------
  bool Active() const;
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  // The fields were made by the dataset from its definitions at open.
  bool DefaultFields() const { return FDefaultFields; }
  bool CanModify() const { return GetCanModify(); }
  virtual bool IsSequenced() const { return true; }
  bool IsUniDirectional() const { return FIsUniDirectional; }
  // "Cannot perform this operation on a closed dataset" / "... on an open dataset".
  void CheckActive() const;
  void CheckInactive() const;

  // --- Navigation --------------------------------------------------------------------
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Answers how many records it moved (negative backwards).
  Integer MoveBy(Integer Distance);
  bool Bof() const { return FBOF; }
  bool Eof() const { return FEOF; }
  // 1-based number of the current record as the dataset counts it.
  Integer RecNo() const { return GetRecNo(); }
  // Descendants that number their records move to the record numbered Value.
  virtual void SetRecNo(Integer) {}
  Integer RecordCount() const { return GetRecordCount(); }
  bool IsEmpty() const;
  // Re-reads the records from the dataset (InternalRefresh first).
  void Refresh();
  // Refills the buffers around the cursor; rmExact raises "Record not
  // found" when the current record is gone.
  virtual void Resync(TResyncMode Mode);

  // --- Editing -----------------------------------------------------------------------
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Posts a modified record, cancels an unmodified one.
  void CheckBrowseMode();
  // Asks the data links to write their pending values (deUpdateRecord).
  void UpdateRecord();
  void AppendRecord(std::initializer_list<Variant> Values);
  void InsertRecord(std::initializer_list<Variant> Values);
  // Assigns the values to the first fields in order (Null clears, Empty
  // leaves a field as it is); the record must be in edit or insert state.
  void SetFields(std::initializer_list<Variant> Values);
  // Clears every data field of the record being edited.
  void ClearFields();
  bool Modified() const { return FModified; }
  // Marks the record as changed (fields do so when written).
  void SetModified(bool Value) { FModified = Value; }

  // --- Bookmarks -----------------------------------------------------------------------
  // Empty when there is no current record.
  TBookmark Bookmark() const;
  void SetBookmark(const TBookmark& Value) { GotoBookmark(Value); }
  TBookmark GetBookmark() const { return Bookmark(); }
  void GotoBookmark(const TBookmark& Value);
  void FreeBookmark(TBookmark& Value) { Value.clear(); }
  virtual bool BookmarkValid(const TBookmark& Value);
  // Negative, zero or positive; an empty bookmark orders before any other.
  virtual Integer CompareBookmarks(const TBookmark& A, const TBookmark& B);
  Integer BookmarkSize() const { return FBookmarkSize; }

  // --- Master and nesting ---------------------------------------------------------------
  // The master's data source this dataset follows; nil unless it follows one.
  virtual TDataSource* DataSource() const { return nullptr; }
  // The parent dataset's field that holds this one; nil, no dataset here is nested.
  virtual TField* DataSetField() const { return nullptr; }

  // --- Searching and filtering ----------------------------------------------------------
  // KeyFields: names separated by ';'; KeyValues: one value or an array.
  // The base finds nothing; datasets that can search override.
  virtual bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options);
  // The ResultFields' values (an array for several names) of the first
  // record matching; Null when none. The base answers Null.
  virtual Variant Lookup(const String& KeyFields, const Variant& KeyValues,
                         const String& ResultFields);
  const String& Filter() const { return FFilterText; }
  void SetFilter(const String& Value) { SetFilterText(Value); }
  bool Filtered() const { return FFiltered; }
  // Descendants that keep a filtered list rebuild it.
  virtual void SetFiltered(bool Value);
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  virtual void SetFilterOptions(TFilterOptions Value);
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  // Descendants that keep a filtered list rebuild it.
  virtual void SetOnFilterRecord(const TFilterRecordEvent& Value);

  // --- Controls ---------------------------------------------------------------------------
  // While disabled no data events reach the data sources; state changes
  // arrive as deDisabledStateChange and the re-enabling sends one
  // deDataSetChange (deLayoutChange when the state changed meanwhile).
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount != 0; }

  // --- Fields --------------------------------------------------------------------------------
  TFields* Fields() const { return FFields.get(); }
  TFieldDefs* FieldDefs() const { return FFieldDefs.get(); }
  Integer FieldCount() const;
  // Case-insensitive: nullptr / "Field '%s' not found".
  TField* FindField(const String& FieldName) const;
  TField* FieldByName(const String& FieldName) const;
  TField* FieldByNumber(Integer FieldNo) const;
  // The fields named in a ';'-separated list, in list order (each must exist).
  void GetFieldList(std::vector<TField*>& List, const String& FieldNames) const;
  void GetFieldNames(std::vector<String>& List) const;
  // The field values by name list (one value or an array) and writing them.
  Variant FieldValues(const String& FieldNames) const;
  void SetFieldValues(const String& FieldNames, const Variant& Value);
  // Reads the field definitions without opening (InternalInitFieldDefs).
  void InitFieldDefs();

  // A stream on a blob field's value in the current record (the caller
  // owns it); the base has none.
  virtual std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode);
  // Drops the changes a blob stream made to the current record's value.
  virtual void CloseBlob(TField*) {}

  // --- Field data (the concrete dataset's side) -------------------------------------------------
  // Reads Field's value of the record the state designates into Buffer
  // (native form, see Fields.h); false when it has none. Buffer may be
  // nullptr to ask only whether there is a value.
  virtual bool GetFieldData(TField* Field, void* Buffer);
  // NativeFormat false converts dates and times to TDateTime and BCD to Currency.
  virtual bool GetFieldData(TField* Field, void* Buffer, bool NativeFormat);
  // Writes Field's value of the record the state designates; nullptr clears.
  virtual void SetFieldData(TField* Field, const void* Buffer);
  virtual void SetFieldData(TField* Field, const void* Buffer, bool NativeFormat);
  // Copies the current record's buffer (GetRecordSize bytes); false without one.
  virtual bool GetCurrentRecord(TRecordBuffer Buffer);

  // --- Buffers
  // --------------------------------------------------------------------------------------
  Integer BufferCount() const { return FBufferCount; }
  // Number of buffers holding records (not the dataset's RecordCount).
  Integer BufferRecordCount() const { return FRecordCount; }
  Integer ActiveRecord() const { return FActiveRecord; }
  // The current record's buffer (nullptr while closed).
  TRecordBuffer ActiveBuffer() const;
  // The buffer OnCalcFields works on.
  TRecordBuffer CalcBuffer() const { return FCalcBuffer; }
  TRecordBuffer Buffers(Integer Index) const;
  // Bytes the calculated and lookup fields need (1 + DataSize each).
  Integer CalcFieldsSize() const { return FCalcFieldsSize; }
  Integer BlobFieldCount() const { return FBlobFieldCount; }

  // --- The data events
  // ---------------------------------------------------------------------------------- Handles the
  // event (modified flag, calculated fields, ...) and passes it to the data sources unless controls
  // are disabled.
  virtual void DataEvent(TDataEvent Event, NativeInt Info);

  // --- Events
  // -----------------------------------------------------------------------------------------------
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeOpen)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterOpen)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeClose)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterClose)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeInsert)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterInsert)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeEdit)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterEdit)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforePost)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterPost)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeCancel)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterCancel)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeDelete)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterDelete)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeScroll)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterScroll)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, BeforeRefresh)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, AfterRefresh)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, OnCalcFields)
  GW_EVENT_PROPERTY(TDataSetNotifyEvent, OnNewRecord)
  GW_EVENT_PROPERTY(TDataSetErrorEvent, OnPostError)
  GW_EVENT_PROPERTY(TDataSetErrorEvent, OnEditError)
  GW_EVENT_PROPERTY(TDataSetErrorEvent, OnDeleteError)

  // --- Components
  // ----------------------------------------------------------------------------------------------
  void Loaded() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

protected:
  // --- The record-buffer protocol
  // ----------------------------------------------------------------------------------
  virtual TRecordBuffer AllocRecordBuffer() = 0;
  virtual void FreeRecordBuffer(TRecordBuffer& Buffer) = 0;
  virtual void InternalInitRecord(TRecordBuffer Buffer) = 0;
  // Fills Buffer with the record at, after or before the cursor and moves
  // the cursor there; raises when DoCheck and the answer is grError.
  virtual TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) = 0;
  virtual Integer GetRecordSize() const = 0;
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual void InternalInitFieldDefs() = 0;
  virtual void InternalFirst() = 0;
  virtual void InternalLast() = 0;
  virtual void InternalGotoBookmark(const Byte* Bookmark) = 0;
  virtual void InternalSetToRecord(TRecordBuffer Buffer) = 0;
  virtual void GetBookmarkData(TRecordBuffer Buffer, Byte* Data) const = 0;
  virtual void SetBookmarkData(TRecordBuffer Buffer, const Byte* Data) = 0;
  virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) const = 0;
  virtual void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) = 0;
  virtual void InternalAddRecord(TRecordBuffer Buffer, bool Append) = 0;
  // The base checks the required fields.
  virtual void InternalPost();
  virtual void InternalDelete() = 0;
  virtual void InternalInsert() {}
  virtual void InternalEdit() {}
  virtual void InternalCancel() {}
  virtual void InternalRefresh() {}
  // The base re-raises; datasets may report instead.
  virtual void InternalHandleException();
  virtual bool GetCanModify() const { return true; }
  virtual Integer GetRecordCount() const { return -1; }
  virtual Integer GetRecNo() const { return -1; }
  virtual void SetFilterText(const String& Value);
  // Clears the calculated area of Buffer (the base: the bytes past GetRecordSize).
  virtual void ClearCalcFields(TRecordBuffer Buffer);
  // OnCalcFields and the lookup fields' values for CalcBuffer.
  virtual void CalculateFields(TRecordBuffer Buffer);
  // The old, current or new value of Field (dsOldValue, dsCurValue, dsNewValue).
  virtual Variant GetStateFieldValue(TDataSetState AState, TField* Field);
  virtual void SetStateFieldValue(TDataSetState AState, TField* Field, const Variant& Value);
  virtual void DoOnNewRecord();
  virtual void OpenCursor(bool InfoQuery);
  virtual void CloseCursor();
  virtual void CreateFields();
  virtual void DestroyFields();
  virtual void BindFields(bool Binding);
  virtual void DoBeforeOpen();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoAfterClose();
  virtual void DoBeforeInsert();
  virtual void DoAfterInsert();
  virtual void DoBeforeEdit();
  virtual void DoAfterEdit();
  virtual void DoBeforePost();
  virtual void DoAfterPost();
  virtual void DoBeforeCancel();
  virtual void DoAfterCancel();
  virtual void DoBeforeDelete();
  virtual void DoAfterDelete();
  virtual void DoBeforeScroll();
  virtual void DoAfterScroll();
  virtual void DoBeforeRefresh();
  virtual void DoAfterRefresh();

  // --- Helpers for concrete datasets
  // -----------------------------------------------------------------------
  void SetState(TDataSetState Value);
  // Empties a new record: InternalInitRecord, ClearCalcFields, flag bfInserted.
  void InitRecord(TRecordBuffer Buffer);
  // Enters a temporary state (calc-fields, filter, old value ...), answering the previous one.
  TDataSetState SetTempState(TDataSetState Value);
  void RestoreState(TDataSetState Value);
  // Refills the buffers from the cursor (first record in buffer 0).
  void ClearBuffers();
  void ActivateBuffers();
  bool GetNextRecord();
  bool GetPriorRecord();
  Integer GetNextRecords();
  Integer GetPriorRecords();
  // The cursor is no longer known to match the active record.
  void CursorPosChanged() { FCurrentRecord = -1; }
  // Puts the cursor on the active record (InternalSetToRecord) when needed.
  void UpdateCursorPos();
  // Resizes the buffer window to the data links' needs.
  void UpdateBufferCount();
  void SetBufListSize(Integer Value);
  // OnCalcFields and lookups for Buffer when there are calculated fields.
  void GetCalcFields(TRecordBuffer Buffer);
  void SetBookmarkSize(Integer Value) { FBookmarkSize = Value; }
  void SetUniDirectional(bool Value) { FIsUniDirectional = Value; }
  // The buffer the current state reads and writes (nullptr when none).
  TRecordBuffer GetActiveRecBuf() const;
  // Runs Operation; on EDatabaseError asks ErrorEvent whether to retry,
  // fail (re-raise) or abort.
  void CheckOperation(void (TDataSet::*Operation)(), const TDataSetErrorEvent& ErrorEvent);
  // Raises "Field '%s' must have a value" for the first required empty field.
  void CheckRequiredFields();
  void CheckCanModify() const;
  void SetDefaultFields(bool Value) { FDefaultFields = Value; }
  // Whether records need OnCalcFields and lookup values.
  bool CalcFieldsEnabled() const { return FCalcFieldsSize > 0 || FHasLookupFields; }

private:
  friend class TDataLink;
  friend class TDataSource;
  friend class TField;
  friend class TFields;

  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  void DoInternalOpen();
  void OpenCursorComplete();
  void FreeFieldBuffers();
  void BeginInsertAppend();
  void EndInsertAppend();
  void MoveBuffer(Integer CurIndex, Integer NewIndex);
  void SetBufferCountImpl(Integer Value);
  void InternalEditWrapper() { InternalEdit(); }
  void InternalPostWrapper() { InternalPost(); }
  void InternalDeleteWrapper() { InternalDelete(); }
  void SetFieldValuesFrom(std::initializer_list<Variant> Values);
  void CalculateLookupFields();
  void AddRecord(std::initializer_list<Variant> Values, bool Append);
  void SetCurrentRecord(Integer Index);
  void SetCurrentRecordFrom(TRecordBuffer Buffer);
  // Copies a value in native form into the field form (TField validating).
  static void ConvertNativeToField(TFieldType Type, const void* Native, void* Out, Integer Size);

  TDataSetState FState = dsInactive;
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;
  Integer FDisableCount = 0;
  bool FBOF = true;
  bool FEOF = true;
  bool FModified = false;
  bool FDefaultFields = false;
  bool FInternalOpenComplete = false;
  bool FStreamedActive = false;
  bool FIsUniDirectional = false;
  bool FHasLookupFields = false;
  bool FFiltered = false;
  TFilterOptions FFilterOptions;
  String FFilterText;
  std::vector<TRecordBuffer> FBuffers;
  Integer FBufferCount = 0;
  Integer FRecordCount = 0;
  Integer FActiveRecord = 0;
  Integer FCurrentRecord = -1;
  TRecordBuffer FCalcBuffer = nullptr;
  Integer FCalcFieldsSize = 0;
  Integer FBlobFieldCount = 0;
  Integer FBookmarkSize = 0;
  std::unique_ptr<TFields> FFields;
  std::unique_ptr<TFieldDefs> FFieldDefs;
  std::vector<TDataSource*> FDataSources;
  TDataSetNotifyEvent FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose, FBeforeInsert,
      FAfterInsert, FBeforeEdit, FAfterEdit, FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel,
      FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll, FBeforeRefresh, FAfterRefresh,
      FOnCalcFields, FOnNewRecord;
  TDataSetErrorEvent FOnPostError, FOnEditError, FOnDeleteError;
  TFilterRecordEvent FOnFilterRecord;
};
