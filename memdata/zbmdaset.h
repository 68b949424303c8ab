#pragma once
// TzbMemData: a dataset whose rows live in memory. Rows are row blocks of
// typed cells (one per non-blob field), identified by row ids that serve as
// bookmarks; blob values are kept per row beside them. The table can keep
// its rows sorted by one field, carry single-field indexes, filter through
// OnFilterRecord, read rows stored with the component, and write and read a
// tab-separated text file.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/classes/Collections.h"
#include "platform/classes/Sets.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Streams.h"

class TzbMemData;
class TzbMemFields;
class TFiler;
struct TUnit;

// The unit of the memory table: registers TzbMemData for form descriptions.
TUnit zbmdasetUnit();

// --- Row store ------------------------------------------------------------------------

// The row store keeps two forms of a row. The record buffers of the dataset
// protocol hold row blocks: one has-value byte and the value part of every
// cell, strings with room for Size characters of any script. The stored rows
// are compact and kept in row order: the row id, one has-value bit per cell,
// then the values, where a string holds its actual bytes inline (up to a
// short inline part) or in a block of its own.

// One column of the row store: where a field's cell lies in a row block and
// in a stored row.
class TzbMemField {
public:
  explicit TzbMemField(TzbMemFields* Owner);
  virtual ~TzbMemField() = default;

  // Takes the field's type and size, places the cell after the previous
  // column's and grows the owner's row size.
  virtual void Bind(TField* Field);

  TzbMemFields* Owner() const { return FOwner; }
  Integer Index() const { return FIndex; }
  TField* Field() const { return FField; }
  TFieldType DataType() const { return FDataType; }
  Integer DataSize() const { return FDataSize; }
  Integer Offset() const { return FOffset; }
  Integer ValueOffset() const { return FOffset + 1; }
  bool IsRecId() const { return FIsRecId; }
  bool AutoIncrement() const { return FAutoIncrement; }
  Integer HighestValue() const { return FHighestValue; }

  // Row blocks (record buffers): the has-value flag; copies the value into
  // Dest when set and Dest given.
  bool ReadValue(const Byte* Row, void* Dest) const;
  // Writes the value (nullptr: clears the flag and keeps the bytes).
  void WriteValue(Byte* Row, const void* Source) const;

  // Stored rows: the value part (zero-terminated for strings), or nullptr
  // without a value.
  const Byte* ValueAt(const Byte* StoredRow) const {
    if (!(StoredRow[FFlagByte] & FFlagMask)) return nullptr;
    if (FOutMask && (StoredRow[FOutByte] & FOutMask)) return OutOfLine(StoredRow);
    return StoredRow + FRowOffset;
  }
  const Byte* ValueInRow(Integer RowIndex) const;
  // Stores a value in the row-block value form (nullptr: no value).
  void StoreValue(Byte* StoredRow, const void* Source) const;
  // The auto-increment rule for this column's cell in a stored row.
  void ApplyAutoIncrement(Byte* StoredRow, const void* Given);
  // Forgets the values handed out (the rows are gone).
  void ResetHighestValue() { FHighestValue = 0; }

private:
  friend class TzbMemFields;
  bool IsTextCell() const;
  bool IsWideCell() const;
  // Places the stored cell: flag bits and value bytes from the owner's counters.
  void PlaceStoredCell();
  const Byte* OutOfLine(const Byte* StoredRow) const;
  // Frees a string's own block, if it has one.
  void ReleaseValue(Byte* StoredRow) const;
  // The row-block form of the stored value (Dest has DataSize bytes).
  void LoadValue(const Byte* StoredRow, Byte* Dest) const;

  TzbMemFields* FOwner;
  Integer FIndex;
  TField* FField = nullptr;
  TFieldType FDataType = ftUnknown;
  Integer FDataSize = 0;
  Integer FOffset = 0;
  bool FIsRecId = false;
  bool FAutoIncrement = false;
  Integer FHighestValue = 0;
  // Stored form: has-value bit, out-of-line bit (strings: their own block;
  // the row-id column: a value other than the row id), value bytes.
  Integer FFlagByte = 0;
  Byte FFlagMask = 0;
  Integer FOutByte = 0;
  Byte FOutMask = 0;
  Integer FRowRel = 0;
  Integer FRowOffset = 0;
  Integer FRowCapacity = 0;
  // RecId: its value is the row's id unless it was given another one.
  bool FInRowId = false;
};

class TzbMemFields {
public:
  explicit TzbMemFields(TzbMemData* Table);
  ~TzbMemFields();
  TzbMemFields(const TzbMemFields&) = delete;
  TzbMemFields& operator=(const TzbMemFields&) = delete;

  TzbMemData* Table() const { return FTable; }
  // Bytes of a row block (record buffer).
  Integer RowSize() const { return FRowSize; }
  // Bytes of a stored row.
  Integer StoredRowSize() const { return FStoredRowSize; }
  Integer ColumnCount() const { return Integer(FColumns.size()); }
  TzbMemField* Columns(Integer Index) const { return FColumns[size_t(Index)].get(); }
  std::vector<TField*>& CalcFields() { return FCalcFields; }

  TzbMemField* AddField(TField* Field);
  TzbMemField* FieldOf(const TField* Field) const;
  void EnsureField(TField* Field);
  void DropField(TField* Field);

  // Stored rows, in row order (they exist only while the table is open).
  void CreateRows();
  bool RowsCreated() const { return FRowsCreated; }
  Integer RowCount() const { return Integer(FRowCount); }
  // The row id is the stored row's first 4 bytes.
  Byte* Row(Integer Index) const {
    return FChunks[size_t(Index) >> ChunkShift].get() +
           (size_t(Index) & (ChunkRows - 1)) * size_t(FStoredRowSize);
  }
  Integer RowId(Integer Index) const;
  void SetRowId(Integer Index, Integer Id);
  // Row block <-> stored row; a row index of -1 does nothing.
  void CopyRowTo(Byte* Buffer, Integer RowIndex) const;
  void CopyRowFrom(const Byte* Buffer, Integer RowIndex);
  // Appends (Append) or inserts at RowIndex the buffer's row with that id,
  // then applies the auto-increment rule to every auto-increment column.
  void InsertRow(const Byte* Buffer, Integer RowIndex, bool Append, Integer Id);
  void DeleteRow(Integer RowIndex);
  // A new row without values at the end.
  Byte* AppendEmptyRow(Integer Id);
  // Moves one row to another position; the rows between close up.
  void MoveRow(Integer From, Integer To);
  // Puts the rows in the order given (Order[i]: the row that becomes row i).
  void PermuteRows(const std::vector<Integer>& Order);
  // Frees every stored row.
  void ClearRows();
  // The first row whose cell of Column holds exactly the bytes of Value (a
  // value of DataSize bytes), or -1.
  Integer FindBytes(const TzbMemField* Column, const Byte* Value) const;

  bool GetValue(const Byte* Buffer, void* Dest, const TField* Field) const;
  void SetValue(Byte* Buffer, const void* Source, const TField* Field);
  void Clear();

private:
  friend class TzbMemField;
  static constexpr size_t ChunkShift = 12;
  static constexpr size_t ChunkRows = size_t(1) << ChunkShift;
  // Room for Count rows (the first chunk grows until it is whole).
  void Reserve(size_t Count);
  // Moves rows [First, Last) by Delta (+1 or -1) positions.
  void ShiftRows(size_t First, size_t Last, Integer Delta);
  void ReleaseRow(Byte* StoredRow) const;
  // Places the values after the flag bytes; a column added while rows
  // exist makes every row take the new layout.
  void Layout();

  TzbMemData* FTable;
  std::vector<std::unique_ptr<TzbMemField>> FColumns;
  // Dropped columns still free the string blocks of their cells.
  std::vector<std::unique_ptr<TzbMemField>> FDropped;
  // What copying a stored row into a row block does per column, in one
  // compact list (filled by Layout).
  struct TCopyStep {
    const TzbMemField* Column;
    Integer BufferOffset, RowOffset, Size, FlagByte, OutByte;
    // Bytes of an inline value copied whole (0: copied by its length).
    Integer InlineBytes;
    Byte FlagMask, OutMask;
    // A number or other value of fixed size (RecId's own is in the row id).
    bool Fixed;
  };
  std::vector<TCopyStep> FCopyPlan;
  void PlanCopies();
  // Columns by field: open addressing on the field's address.
  std::vector<std::pair<const TField*, TzbMemField*>> FColumnOfField;
  void IndexColumns();
  std::vector<TField*> FCalcFields;
  std::vector<TzbMemField*> FAutoIncColumns;
  // The RecId column and, by row id, the RecIds that differ from it.
  TzbMemField* FRowIdColumn = nullptr;
  std::unordered_map<Integer, Integer> FOwnRecIds;
  std::vector<std::unique_ptr<Byte[]>> FChunks;
  size_t FFirstChunkRows = 0;
  size_t FRowCount = 0;
  bool FRowsCreated = false;
  Integer FRowSize = 0;
  // Stored layout: the id, then the flag bits, then the values.
  Integer FFlagBits = 0;
  Integer FValueBytes = 0;
  Integer FCellStart = 0;
  Integer FStoredRowSize = 0;
};

// --- Sorting and indexes ----------------------------------------------------------------

GW_ENUM(TzbSortOption, soDesc, soCaseInsensitive);
using TzbSortOptions = TSet<TzbSortOption>;

class TzbMemIndexes;

class TzbMemIndex : public TCollectionItem {
  GW_CLASS(TzbMemIndex, TCollectionItem)

public:
  explicit TzbMemIndex(TCollection* Collection);

  const String& FieldName() const { return FFieldName; }
  // Outside loading: the table's field of that name (FieldByName raises when
  // there is none); while loading the name waits for Loaded.
  void SetFieldName(const String& Value);
  TzbSortOptions SortOptions() const { return FSortOptions; }
  void SetSortOptions(TzbSortOptions Value);
  void Assign(TPersistent* Source) override;

  TField* Field() const { return FField; }
  bool Dirty() const { return FDirty; }
  // Clearing is refused while the index has no field.
  void SetDirty(bool Value);
  // Sorts the rows by the field unless the index is clean.
  void Prepare();
  // The row whose value equals the value part (nullptr: no value); false
  // when there is none or the index cannot be prepared.
  bool Find(const Byte* Value, Integer& Row);
  // Keeps the index clean only when the edited row is still in order.
  void CheckRowOrder(Integer Row);

private:
  friend class TzbMemIndexes;
  TzbMemData* Table() const;
  void ResolveField();
  void ApplyStoredName();

  String FFieldName;
  String FStoredName;
  TzbSortOptions FSortOptions;
  TField* FField = nullptr;
  bool FDirty = true;
  // The rows in the index's order.
  std::vector<Integer> FPositions;
};

class TzbMemIndexes : public TOwnedCollection {
  GW_CLASS(TzbMemIndexes, TOwnedCollection)

public:
  explicit TzbMemIndexes(TzbMemData* Table);
  TzbMemData* Table() const { return FTable; }
  TzbMemIndex* Items(Integer Index) const;
  TzbMemIndex* Add();

  void MarkAllDirty();
  void CheckRowOrder(Integer Row);
  void ResetField(const TField* Field);
  void ResolveFields();
  void ApplyStoredNames();
  TzbMemIndex* IndexOfField(const TField* Field) const;

private:
  TzbMemData* FTable;
};

// --- Stored rows ---------------------------------------------------------------------

GW_ENUM(TzbMemPersistentOption, poNone, poActive, poLoad);

class TzbMemPersistent : public TPersistent {
  GW_CLASS(TzbMemPersistent, TPersistent)

public:
  explicit TzbMemPersistent(TzbMemData* Table);
  ~TzbMemPersistent() override;

  TzbMemPersistentOption Option() const { return FOption; }
  void SetOption(TzbMemPersistentOption Value) { FOption = Value; }
  TMemoryStream* Data() const { return FData.get(); }
  bool Reading() const { return FReading; }

  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;
  // The binary property "Data", stored when there are bytes.
  void DefineProperties(TFiler* Filer) override;
  // Reads the stored bytes into the table (nothing when empty or already
  // reading).
  void LoadIntoTable();

private:
  TzbMemData* FTable;
  TzbMemPersistentOption FOption = poActive;
  std::unique_ptr<TMemoryStream> FData;
  bool FReading = false;
};

// --- The table -------------------------------------------------------------------------

class TzbMemData : public TDataSet {
  GW_CLASS(TzbMemData, TDataSet)

public:
  explicit TzbMemData(TComponent* AOwner);
  ~TzbMemData() override;

  // --- Published --------------------------------------------------------------------
  TzbMemIndexes* Indexes() const { return FIndexes.get(); }
  void SetIndexes(TzbMemIndexes* Value);
  TzbMemPersistent* Persistent() const { return FPersistent.get(); }
  void SetPersistent(TzbMemPersistent* Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TzbSortOptions SortOptions() const { return FSortOptions; }
  void SetSortOptions(TzbSortOptions Value);
  const String& SortedField() const { return FSortedFieldName; }
  void SetSortedField(const String& Value);

  // --- Operations -------------------------------------------------------------------
  TField* RecIdField() const { return FRecIdField; }
  TzbMemFields* Store() const { return FStore.get(); }
  TField* SortedFieldObject() const { return FSortedField; }
  bool Loading() const { return FLoadingCount > 0; }
  bool FilteredMode() const { return FFilteredMode; }
  char Delimiter() const { return FDelimiter; }

  virtual bool IsFieldTypeSupported(TFieldType DataType) const;
  virtual void RebuildFilteredList();
  virtual void RecheckFilterForRecord();
  // p + 1 of the first match of the locate core without options, or -1.
  virtual Integer LocateRecordNumber(const String& KeyFields, const Variant& KeyValues);
  void ApplySort();
  Integer CompareCells(const Byte* A, const Byte* B, const TzbMemField* Column,
                       bool CaseInsensitive) const;

  bool Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) override;
  Variant Lookup(const String& KeyFields, const Variant& KeyValues,
                 const String& ResultFields) override;
  bool BookmarkValid(const TBookmark& Value) override;
  Integer CompareBookmarks(const TBookmark& A, const TBookmark& B) override;
  bool GetFieldData(TField* Field, void* Buffer) override;
  bool GetFieldData(TField* Field, void* Buffer, bool NativeFormat) override;
  void SetFieldData(TField* Field, const void* Buffer) override;
  void SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) override;
  bool GetCurrentRecord(TRecordBuffer Buffer) override;
  std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode) override;
  void CloseBlob(TField* Field) override;
  void SetOnFilterRecord(const TFilterRecordEvent& Value) override;

  // Stored rows: replaces the rows by the stream's.
  void LoadPersistentStream(TStream& Stream);

  // Blob values (Part of the record buffers and rows).
  virtual void StoreBlobText(String** BlobArray, Integer BlobIndex, const String& Text);
  String BlobText(String* const* BlobArray, Integer BlobIndex) const;
  void StoreBlobInBuffer(TRecordBuffer Buffer, TField* Field, const String& Text);
  String CurrentRowBlobText(TField* Field) const;
  // The blob pointer array of a record buffer.
  String** BufferBlobs(TRecordBuffer Buffer) const;
  // The record buffer for the current state (nullptr: none).
  TRecordBuffer StateBuffer() const;

  // Tab-separated text: the written fields' names, then one line per record.
  virtual void WriteTextFile(const String& FileName);
  virtual void ReadTextFile(const String& FileName);

  void Loaded() override;
  // The fields to write with the table, without the RecId field it creates itself.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  void SetRecNo(Integer Value) override;
  void SetFiltered(bool Value) override;

protected:
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& Buffer) override;
  void InternalInitRecord(TRecordBuffer Buffer) override;
  TGetResult GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) override;
  Integer GetRecordSize() const override;
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return FCursorOpen; }
  void InternalInitFieldDefs() override;
  void InternalFirst() override;
  void InternalLast() override;
  void InternalGotoBookmark(const Byte* Bookmark) override;
  void InternalSetToRecord(TRecordBuffer Buffer) override;
  void GetBookmarkData(TRecordBuffer Buffer, Byte* Data) const override;
  void SetBookmarkData(TRecordBuffer Buffer, const Byte* Data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer Buffer) const override;
  void SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) override;
  void InternalAddRecord(TRecordBuffer Buffer, bool Append) override;
  void InternalPost() override;
  void InternalDelete() override;
  void InternalInsert() override;
  void InternalRefresh() override;
  bool GetCanModify() const override;
  Integer GetRecordCount() const override;
  Integer GetRecNo() const override;
  void ClearCalcFields(TRecordBuffer Buffer) override;
  // Nothing to work out when RecId is the only calculated field and no
  // OnCalcFields handler is set.
  void CalculateFields(TRecordBuffer Buffer) override;
  Variant GetStateFieldValue(TDataSetState AState, TField* Field) override;
  void DoAfterOpen() override;
  void DoAfterCancel() override;
  void DoAfterClose() override;
  void DoAfterInsert() override;
  void DoAfterPost() override;
  void DoBeforeClose() override;
  void DoBeforeInsert() override;
  void DoBeforeOpen() override;
  void DoBeforePost() override;
  void DoOnNewRecord() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TzbMemIndex;
  friend class TzbMemPersistent;
  friend class TMemBlobStream;

  Integer RowIndexOfId(Integer Id) const;
  void InvalidateIdMap() { FIdMapValid = false; }
  // Ids ascend in row order (rows only appended or deleted since they were
  // numbered): a binary search finds them and the map is not kept.
  void IdsInRowOrder() {
    FIdsAscending = true;
    FIdMapValid = false;
    std::vector<Integer>().swap(FIdMap);
  }
  void IdsOutOfRowOrder() {
    FIdsAscending = false;
    FIdMapValid = false;
  }
  Integer FilteredIndexOfRow(Integer RowNumber) const;
  // Puts the cursor on the row with that id when it is in view.
  bool MoveToRowId(Integer Id);
  bool FilteringActive() const;
  void UpdateFilteredAfterInsert();
  void AfterPostMaintenance(bool Resort);
  void RepositionCurrentRow();
  void MoveRow(Integer From, Integer To);
  void RenumberRowIds();
  void FreeRowBlobs();
  // The record's blob values were stored or dropped: no field is modified.
  // Empties the rows of the open table (what a close and reopen would do).
  void EmptyRows();
  Integer BlobIndex(const TField* Field) const;
  void CopyBlobsToBuffer(TRecordBuffer Buffer, Integer Row);
  void CopyBlobsFromBuffer(TRecordBuffer Buffer, Integer Row);
  void StoreBufferRow(TRecordBuffer Buffer, Integer Row, bool Append);
  Integer CurrentBlobRow() const;
  void StoreLoadedRecord(const class TzbMemDataStreamReader& Reader);
  TzbMemField* SortedColumn() const;

  // Sorting: two stored rows by Column, then by RecId.
  Integer CompareRows(const Byte* A, const Byte* B, const TzbMemField* Column,
                      TzbSortOptions Options) const;
  Integer CompareRecIds(const Byte* A, const Byte* B) const;
  // The permutation that sorts the rows by Column with Options.
  std::vector<Integer> SortOrder(const TzbMemField* Column, TzbSortOptions Options) const;
  void SortRows();
  // Binary search for Value in the rows taken in Order (nullptr: row order),
  // sorted by Column with Options; the position of the first equal entry,
  // or an insertion point with false.
  bool SearchSorted(const std::vector<Integer>* Order, const Byte* Value, const TzbMemField* Column,
                    TzbSortOptions Options, Integer& Position) const;
  // The locate core: a record position (0-based, in the filtered view when
  // filtered) or -1.
  Integer LocateCore(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options);
  Integer RowOfRecordPosition(Integer Position) const;

  std::unique_ptr<TzbMemFields> FStore;
  std::unique_ptr<TzbMemIndexes> FIndexes;
  std::unique_ptr<TzbMemPersistent> FPersistent;
  Integer FRowSize = 0;
  Integer FBlobArrayOffset = 0;
  Integer FCursor = -1;
  Integer FFilteredPosition = -1;
  Integer FRowIdCounter = 0;
  std::vector<std::unique_ptr<std::vector<String>>> FRowBlobs;
  std::vector<TField*> FBlobFields;
  std::vector<Integer> FFilteredRows;
  bool FFilteredMode = false;
  bool FCursorOpen = false;
  Integer FLoadingCount = 0;
  TField* FRecIdField = nullptr;
  String FSortedFieldName;
  TField* FSortedField = nullptr;
  TzbSortOptions FSortOptions;
  bool FReadOnly = false;
  Integer FSearchLow = -1;
  Integer FSearchHigh = -1;
  char FDelimiter = '\t';
  bool FSortedValueChanged = false;
  // Row of each id (index by id), rebuilt after rows move.
  mutable std::vector<Integer> FIdMap;
  mutable bool FIdMapValid = false;
  bool FIdsAscending = true;
};

// Reads and writes a blob field's value of the table's current record.
class TMemBlobStream : public TStream {
public:
  TMemBlobStream(TField* Field, TBlobStreamMode Mode);
  ~TMemBlobStream() override;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  void Truncate();

private:
  String Value() const;

  TField* FField;
  TzbMemData* FTable;
  TRecordBuffer FBuffer;
  TBlobStreamMode FMode;
  bool FOpened = false;
  bool FCached = false;
  bool FModified = false;
  Int64 FPosition = 0;
};
