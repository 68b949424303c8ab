// The memory table's dataset protocol: opening, record buffers, navigation,
// bookmarks, posting, deleting, field data and the filtered view.

#include "memdata/zbmdaset.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "memdata/zbMemCells.h"
#include "memdata/zbMemConsts.h"
#include "memdata/zbMemStream.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TzbMemData) {
  Class.Property("Active", &TzbMemData::Active, &TzbMemData::SetActive).Default(false);
  Class.Property("Indexes", &TzbMemData::Indexes, &TzbMemData::SetIndexes);
  Class.Property("Persistent", &TzbMemData::Persistent, &TzbMemData::SetPersistent);
  Class.Property("ReadOnly", &TzbMemData::ReadOnly, &TzbMemData::SetReadOnly).Default(false);
  Class.Property("SortOptions", &TzbMemData::SortOptions, &TzbMemData::SetSortOptions);
  Class.Property("SortedField", &TzbMemData::SortedField, &TzbMemData::SetSortedField);
}

namespace {

constexpr Integer BookmarkBytes = 4;

Integer LoadInteger(const Byte* P) {
  Integer Value;
  std::memcpy(&Value, P, sizeof Value);
  return Value;
}

} // namespace

TUnit zbmdasetUnit() {
  return TUnit{"zbmdaset", [] { RegisterClass(TzbMemData::StaticClass()); },
               [] { UnRegisterClass(TzbMemData::StaticClass()); }};
}

// --- Construction -----------------------------------------------------------------------

TzbMemData::TzbMemData(TComponent* AOwner)
    : TDataSet(AOwner), FStore(std::make_unique<TzbMemFields>(this)),
      FIndexes(std::make_unique<TzbMemIndexes>(this)),
      FPersistent(std::make_unique<TzbMemPersistent>(this)) {
  auto* RecId = new TIntegerField(this);
  RecId->SetFieldName("RecId");
  RecId->SetCalculated(true);
  RecId->SetVisible(false);
  RecId->SetName(Name() + "RecId");
  RecId->SetDataSet(this);
  FRecIdField = RecId;
}

TzbMemData::~TzbMemData() {
  BeginDestruction();
  FIndexes.reset();
  FreeRowBlobs();
  FStore.reset();
  FPersistent.reset();
}

void TzbMemData::Notification(TComponent* AComponent, TOperation Operation) {
  if (FCursorOpen && !Loading() && !ComponentState().Contains(csDestroying) &&
      Is<TField>(AComponent) && static_cast<TField*>(AComponent)->DataSet() == this) {
    auto* Field = static_cast<TField*>(AComponent);
    if (Operation == opRemove) {
      if (Field == FRecIdField) FRecIdField = nullptr;
      if (Field == FSortedField) FSortedField = nullptr;
      FStore->DropField(Field);
      FIndexes->ResetField(Field);
    } else if (!Field->IsBlob()) {
      FStore->EnsureField(Field);
    }
  }
  if (Operation == opRemove && AComponent == FRecIdField) FRecIdField = nullptr;
  TDataSet::Notification(AComponent, Operation);
}

void TzbMemData::Loaded() {
  TDataSet::Loaded();
  FIndexes->ApplyStoredNames();
  if (Active() && FPersistent->Option() == poLoad) FPersistent->LoadIntoTable();
}

void TzbMemData::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Reading creates RecId again: written, it would be a second one.
  TDataSet::GetChildren(
      [&](TComponent* Child) {
        if (Child != FRecIdField) Proc(Child);
      },
      Root);
}

// --- Published properties ---------------------------------------------------------------

void TzbMemData::SetIndexes(TzbMemIndexes* Value) {
  FIndexes->Assign(Value);
}

void TzbMemData::SetPersistent(TzbMemPersistent* Value) {
  FPersistent->Assign(Value);
}

void TzbMemData::SetReadOnly(bool Value) {
  FReadOnly = Value;
}

// --- Opening and closing ----------------------------------------------------------------

bool TzbMemData::IsFieldTypeSupported(TFieldType DataType) const {
  return zbFieldTypeToStreamCode(DataType) > 0;
}

void TzbMemData::InternalInitFieldDefs() {
  FieldDefs()->Clear();
  FStore->CalcFields().clear();
  for (TField* Field : *Fields()) {
    if (Field->FieldKind() == fkCalculated || Field->FieldKind() == fkLookup)
      FStore->CalcFields().push_back(Field);
    else
      FieldDefs()->Add(Field->FieldName(), Field->DataType(), Field->Size(), Field->Required());
  }
}

void TzbMemData::InternalOpen() {
  for (TField* Field : *Fields())
    if (!IsFieldTypeSupported(Field->DataType()))
      DatabaseErrorFmt(LoadResString(&SzbUnsupportedFieldType), {Field->FieldName()}, this);
  RenumberRowIds();
  FCursor = FFilteredPosition = -1;
  SetBookmarkSize(BookmarkBytes);
  InternalInitFieldDefs();
  if (DefaultFields()) CreateFields();
  FBlobFields.clear();
  for (TField* Field : *Fields()) {
    if (Field->IsBlob())
      FBlobFields.push_back(Field);
    else
      FStore->AddField(Field);
  }
  FRowSize = FStore->RowSize();
  // The blob pointers follow the bookmark and its flag, aligned for pointers.
  const Integer Align = Integer(alignof(String*));
  FBlobArrayOffset = (FRowSize + BookmarkBytes + 1 + Align - 1) / Align * Align;
  FStore->CreateRows();
  BindFields(true);
  FCursorOpen = true;
  ApplySort();
  FIndexes->ResolveFields();
}

void TzbMemData::InternalClose() {
  FStore->Clear();
  FFilteredRows.clear();
  FreeRowBlobs();
  FBlobFields.clear();
  FSortedField = nullptr;
  // The indexes' value lists point into the freed rows.
  FIndexes->MarkAllDirty();
  BindFields(false);
  if (DefaultFields()) DestroyFields();
  FRowIdCounter = 0;
  IdsInRowOrder();
  FCursor = FFilteredPosition = -1;
  FFilteredMode = false;
  FCursorOpen = false;
}

void TzbMemData::EmptyRows() {
  FreeRowBlobs();
  FStore->ClearRows();
  for (Integer I = 0; I < FStore->ColumnCount(); ++I)
    FStore->Columns(I)->ResetHighestValue();
  FFilteredRows.clear();
  FRowIdCounter = 0;
  IdsInRowOrder();
  FIndexes->MarkAllDirty();
  FCursor = FFilteredPosition = -1;
}

void TzbMemData::RenumberRowIds() {
  const Integer Count = FStore->RowCount();
  for (Integer I = 0; I < Count; ++I)
    FStore->SetRowId(I, I + 1);
  FRowIdCounter = Count;
  IdsInRowOrder();
}

// --- Record buffers ---------------------------------------------------------------------

TRecordBuffer TzbMemData::AllocRecordBuffer() {
  const size_t Size = size_t(FBlobArrayOffset) + sizeof(String*) * FBlobFields.size();
  auto* Buffer = static_cast<Byte*>(std::calloc(std::max<size_t>(Size, 1), 1));
  if (!Buffer) throw std::bad_alloc();
  return Buffer;
}

String** TzbMemData::BufferBlobs(TRecordBuffer Buffer) const {
  return reinterpret_cast<String**>(Buffer + FBlobArrayOffset);
}

void TzbMemData::FreeRecordBuffer(TRecordBuffer& Buffer) {
  if (!Buffer) return;
  String** Blobs = BufferBlobs(Buffer);
  for (size_t I = 0; I < FBlobFields.size(); ++I)
    delete Blobs[I];
  std::free(Buffer);
  Buffer = nullptr;
}

void TzbMemData::InternalInitRecord(TRecordBuffer Buffer) {
  std::memset(Buffer, 0, size_t(FRowSize));
  String** Blobs = BufferBlobs(Buffer);
  for (size_t I = 0; I < FBlobFields.size(); ++I) {
    delete Blobs[I];
    Blobs[I] = nullptr;
  }
}

Integer TzbMemData::GetRecordSize() const {
  return FRowSize;
}

TGetResult TzbMemData::GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  if (!FStore->RowsCreated()) return grError;
  if (FStore->RowCount() == 0) return grEOF;
  TGetResult Result = grOK;
  auto Move = [&](Integer& Position, Integer Count) {
    switch (GetMode) {
    case gmCurrent:
      if (Position < 0 || Position >= Count) Result = grError;
      break;
    case gmNext:
      if (Position < Count - 1)
        ++Position;
      else
        Result = grEOF;
      break;
    case gmPrior:
      if (Position > 0)
        --Position;
      else
        Result = grBOF;
      break;
    }
  };
  if (FFilteredMode) {
    Move(FFilteredPosition, Integer(FFilteredRows.size()));
    const bool Valid = FFilteredPosition >= 0 && FFilteredPosition < Integer(FFilteredRows.size());
    FCursor = Valid ? FFilteredRows[size_t(FFilteredPosition)] - 1 : -1;
    if (Result == grOK && !Valid) Result = grError;
  } else {
    Move(FCursor, FStore->RowCount());
  }
  if (Result == grOK) {
    FStore->CopyRowTo(Buffer, FCursor);
    Buffer[FRowSize + BookmarkBytes] = Byte(bfCurrent);
    const Integer Id = FStore->RowId(FCursor);
    std::memcpy(Buffer + FRowSize, &Id, BookmarkBytes);
    CopyBlobsToBuffer(Buffer, FCursor);
  } else if (Result == grError && DoCheck) {
    DatabaseError(LoadResString(&SzbNoRecords), this);
  }
  return Result;
}

bool TzbMemData::GetCurrentRecord(TRecordBuffer Buffer) {
  const TRecordBuffer Active = ActiveBuffer();
  if (!Active) return false;
  std::memcpy(Buffer, Active, size_t(FRowSize));
  return true;
}

// --- Navigation --------------------------------------------------------------------------

Integer TzbMemData::GetRecordCount() const {
  return FFilteredMode ? Integer(FFilteredRows.size()) : FStore->RowCount();
}

Integer TzbMemData::GetRecNo() const {
  auto* Self = const_cast<TzbMemData*>(this);
  if (State() != dsInactive && GetRecordCount() > 0 && ActiveBuffer()) Self->UpdateCursorPos();
  if (FCursor == -1 && GetRecordCount() > 0) return 1;
  return FFilteredMode ? FFilteredPosition + 1 : FCursor + 1;
}

void TzbMemData::SetRecNo(Integer Value) {
  if (!Active()) return;
  CheckBrowseMode();
  if (Value < 1 || Value > GetRecordCount()) return;
  if (ActiveBuffer()) UpdateCursorPos();
  Integer Target = Value - 1;
  if (FFilteredMode) Target = FFilteredRows[size_t(Value - 1)] - 1;
  if (Target == FCursor) return;
  DoBeforeScroll();
  if (FFilteredMode) FFilteredPosition = Value - 1;
  FCursor = Target;
  Resync({rmCenter});
  DoAfterScroll();
}

void TzbMemData::InternalFirst() {
  FCursor = FFilteredPosition = -1;
}

void TzbMemData::InternalLast() {
  if (FFilteredMode) FFilteredPosition = Integer(FFilteredRows.size());
  FCursor = FStore->RowCount();
}

// --- Bookmarks ---------------------------------------------------------------------------

Integer TzbMemData::RowIndexOfId(Integer Id) const {
  const Integer Count = FStore->RowCount();
  if (FCursor >= 0 && FCursor < Count && FStore->RowId(FCursor) == Id) return FCursor;
  if (FIdsAscending) {
    Integer Low = 0, High = Count;
    while (Low < High) {
      const Integer Middle = Low + (High - Low) / 2;
      if (FStore->RowId(Middle) < Id)
        Low = Middle + 1;
      else
        High = Middle;
    }
    return Low < Count && FStore->RowId(Low) == Id ? Low : -1;
  }
  if (!FIdMapValid) {
    Integer MaxId = 0;
    for (Integer I = 0; I < Count; ++I)
      MaxId = std::max(MaxId, FStore->RowId(I));
    FIdMap.assign(size_t(MaxId) + 1, -1);
    for (Integer I = 0; I < Count; ++I)
      if (const Integer Each = FStore->RowId(I); Each >= 0) FIdMap[size_t(Each)] = I;
    FIdMapValid = true;
  }
  return Id >= 0 && size_t(Id) < FIdMap.size() ? FIdMap[size_t(Id)] : -1;
}

Integer TzbMemData::FilteredIndexOfRow(Integer RowNumber) const {
  const auto It = std::find(FFilteredRows.begin(), FFilteredRows.end(), RowNumber);
  return It == FFilteredRows.end() ? -1 : Integer(It - FFilteredRows.begin());
}

void TzbMemData::InternalGotoBookmark(const Byte* Bookmark) {
  const Integer Row = RowIndexOfId(LoadInteger(Bookmark));
  if (Row < 0) DatabaseError(LoadResString(&SzbBookmarkNotFound), this);
  if (FFilteredMode) {
    const Integer Entry = FilteredIndexOfRow(Row + 1);
    if (Entry < 0) return;
    FFilteredPosition = Entry;
  }
  FCursor = Row;
}

void TzbMemData::InternalSetToRecord(TRecordBuffer Buffer) {
  switch (GetBookmarkFlag(Buffer)) {
  case bfEOF:
    InternalLast();
    break;
  case bfBOF:
    InternalFirst();
    break;
  case bfInserted:
    // A record being inserted carries the bookmark of the row it goes
    // before, when there is one.
    if (RowIndexOfId(LoadInteger(Buffer + FRowSize)) >= 0) InternalGotoBookmark(Buffer + FRowSize);
    break;
  case bfCurrent:
    InternalGotoBookmark(Buffer + FRowSize);
    break;
  }
}

void TzbMemData::GetBookmarkData(TRecordBuffer Buffer, Byte* Data) const {
  std::memcpy(Data, Buffer + FRowSize, BookmarkBytes);
}

void TzbMemData::SetBookmarkData(TRecordBuffer Buffer, const Byte* Data) {
  std::memcpy(Buffer + FRowSize, Data, BookmarkBytes);
}

TBookmarkFlag TzbMemData::GetBookmarkFlag(TRecordBuffer Buffer) const {
  return TBookmarkFlag(Buffer[FRowSize + BookmarkBytes]);
}

void TzbMemData::SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) {
  Buffer[FRowSize + BookmarkBytes] = Byte(Value);
}

bool TzbMemData::BookmarkValid(const TBookmark& Value) {
  if (Value.size() < size_t(BookmarkBytes) || !FCursorOpen) return false;
  const Integer Row = RowIndexOfId(LoadInteger(Value.data()));
  if (Row < 0 || Row >= FStore->RowCount()) return false;
  return !FFilteredMode || FilteredIndexOfRow(Row + 1) >= 0;
}

Integer TzbMemData::CompareBookmarks(const TBookmark& A, const TBookmark& B) {
  const bool HasA = A.size() >= size_t(BookmarkBytes);
  const bool HasB = B.size() >= size_t(BookmarkBytes);
  if (!HasA || !HasB) return HasA == HasB ? 0 : HasA ? -1 : 1;
  const Integer IdA = LoadInteger(A.data());
  const Integer IdB = LoadInteger(B.data());
  if (IdA == IdB) return 0;
  // Row ids stop following row order once a row is inserted in the middle:
  // compare where the rows are.
  const Integer RowA = RowIndexOfId(IdA);
  const Integer RowB = RowIndexOfId(IdB);
  if (RowA >= 0 && RowB >= 0) return RowB < RowA ? 1 : -1;
  return IdB < IdA ? 1 : -1;
}

// --- Field data ------------------------------------------------------------------------------

TRecordBuffer TzbMemData::StateBuffer() const {
  switch (State()) {
  case dsBrowse:
    return GetRecordCount() == 0 ? nullptr : ActiveBuffer();
  case dsEdit:
  case dsInsert:
  case dsSetKey:
  case dsFilter:
  case dsNewValue:
    return ActiveBuffer();
  case dsCalcFields:
  case dsInternalCalc:
    return CalcBuffer();
  default:
    return nullptr;
  }
}

bool TzbMemData::GetFieldData(TField* Field, void* Buffer) {
  const TRecordBuffer Record = StateBuffer();
  if (!Record) return false;
  if (Field->IsBlob()) return !BlobText(BufferBlobs(Record), BlobIndex(Field)).empty();
  return FStore->GetValue(Record, Buffer, Field);
}

bool TzbMemData::GetFieldData(TField* Field, void* Buffer, bool NativeFormat) {
  if (Field->DataType() == ftWideString) return GetFieldData(Field, Buffer);
  return TDataSet::GetFieldData(Field, Buffer, NativeFormat);
}

void TzbMemData::SetFieldData(TField* Field, const void* Buffer) {
  const TDataSetState Current = State();
  if (!dsWriteModes.Contains(Current)) DatabaseError(LoadResString(&SNotEditing), this);
  Field->Validate(Buffer);
  const TRecordBuffer Record = StateBuffer();
  if (!Record) return;
  FStore->SetValue(Record, Buffer, Field);
  if (Current != dsCalcFields && Current != dsFilter && Current != dsNewValue)
    DataEvent(deFieldChange, DataEventInfo(Field));
}

void TzbMemData::SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) {
  if (Field->DataType() == ftWideString) return SetFieldData(Field, Buffer);
  TDataSet::SetFieldData(Field, Buffer, NativeFormat);
}

Variant TzbMemData::GetStateFieldValue(TDataSetState AState, TField* Field) {
  if (AState == dsOldValue && State() == dsEdit && Modified() && FCursor >= 0 &&
      FCursor < FStore->RowCount()) {
    if (Field->IsBlob()) {
      const String Text = CurrentRowBlobText(Field);
      return Text.empty() ? Null() : Variant(Text);
    }
    if (const TzbMemField* Column = FStore->FieldOf(Field))
      return zbCellToVariant(Column->DataType(), Column->ValueInRow(FCursor));
    return Null();
  }
  return TDataSet::GetStateFieldValue(AState, Field);
}

void TzbMemData::ClearCalcFields(TRecordBuffer Buffer) {
  if (FStore->ColumnCount() < 2 || State() == dsCalcFields) return;
  for (TField* Field : FStore->CalcFields()) {
    if (Field == FRecIdField) continue;
    if (const TzbMemField* Column = FStore->FieldOf(Field)) Column->WriteValue(Buffer, nullptr);
  }
}

void TzbMemData::CalculateFields(TRecordBuffer Buffer) {
  // The hidden RecId counts as calculated but is never cleared or computed.
  const auto& Calculated = FStore->CalcFields();
  if (!OnCalcFields() && std::all_of(Calculated.begin(), Calculated.end(),
                                     [this](TField* Field) { return Field == FRecIdField; }))
    return;
  TDataSet::CalculateFields(Buffer);
}

bool TzbMemData::GetCanModify() const {
  return !FReadOnly || Loading();
}

// --- Posting and deleting ------------------------------------------------------------------------

void TzbMemData::InternalInsert() {
  const TRecordBuffer Buffer = ActiveBuffer();
  const TzbMemField* Column = FRecIdField ? FStore->FieldOf(FRecIdField) : nullptr;
  if (!Buffer || !Column) return;
  const Integer Next = Column->HighestValue() + 1;
  Column->WriteValue(Buffer, &Next);
}

void TzbMemData::StoreBufferRow(TRecordBuffer Buffer, Integer Row, bool Append) {
  ++FRowIdCounter;
  if (!FBlobFields.empty())
    FRowBlobs.insert(Append ? FRowBlobs.end() : FRowBlobs.begin() + Row, nullptr);
  FStore->InsertRow(Buffer, Row, Append, FRowIdCounter);
  if (!Append) {
    IdsOutOfRowOrder();
  } else if (FIdMapValid) {
    if (size_t(FRowIdCounter) >= FIdMap.size()) FIdMap.resize(size_t(FRowIdCounter) + 1, -1);
    FIdMap[size_t(FRowIdCounter)] = Row;
  }
  FCursor = Row;
  UpdateFilteredAfterInsert();
  if (!FBlobFields.empty()) CopyBlobsFromBuffer(Buffer, Row);
}

void TzbMemData::InternalPost() {
  TDataSet::InternalPost();
  const TRecordBuffer Buffer = ActiveBuffer();
  const TzbMemField* Sorted = SortedColumn();
  bool Resort = Sorted != nullptr;
  if (State() == dsEdit) {
    UpdateCursorPos();
    if (Sorted) {
      const Byte* Old = Sorted->ValueInRow(FCursor);
      const Byte* New = Buffer[Sorted->Offset()] ? Buffer + Sorted->ValueOffset() : nullptr;
      Resort = CompareCells(New, Old, Sorted, FSortOptions.Contains(soCaseInsensitive)) != 0;
    }
    FStore->CopyRowFrom(Buffer, FCursor);
    if (!FBlobFields.empty()) CopyBlobsFromBuffer(Buffer, FCursor);
  } else {
    const Integer Count = FStore->RowCount();
    Integer Row = std::max(FCursor, 0);
    switch (GetBookmarkFlag(Buffer)) {
    case bfEOF:
      Row = Count;
      if (FFilteredMode) FFilteredPosition = Integer(FFilteredRows.size());
      break;
    case bfBOF:
      Row = 0;
      if (FFilteredMode) FFilteredPosition = 0;
      break;
    default:
      if (const Integer Before = RowIndexOfId(LoadInteger(Buffer + FRowSize)); Before >= 0) {
        Row = Before;
        if (FFilteredMode) FFilteredPosition = std::max(FilteredIndexOfRow(Before + 1), 0);
      }
      break;
    }
    Row = std::min(Row, Count);
    StoreBufferRow(Buffer, Row, Row == Count);
  }
  AfterPostMaintenance(Resort);
}

void TzbMemData::InternalAddRecord(TRecordBuffer Buffer, bool Append) {
  if (Append) InternalLast();
  const Integer Count = FStore->RowCount();
  const Integer Row = Append ? Count : std::min(std::max(FCursor, 0), Count);
  StoreBufferRow(Buffer, Row, Row == Count);
  AfterPostMaintenance(true);
}

void TzbMemData::AfterPostMaintenance(bool Resort) {
  if (Resort && SortedColumn()) RepositionCurrentRow();
  RecheckFilterForRecord();
  if (State() == dsEdit && FCursor >= 0)
    FIndexes->CheckRowOrder(FCursor);
  else
    FIndexes->MarkAllDirty();
}

void TzbMemData::InternalDelete() {
  // The framework's Delete does not ask whether the table can be modified.
  if (!GetCanModify()) DatabaseError(LoadResString(&SDataSetReadOnly), this);
  FIndexes->MarkAllDirty();
  const Integer Row = FCursor;
  if (Row < 0 || Row >= FStore->RowCount()) return;
  FStore->DeleteRow(Row);
  if (size_t(Row) < FRowBlobs.size()) FRowBlobs.erase(FRowBlobs.begin() + Row);
  InvalidateIdMap();
  if (!FFilteredMode) {
    if (FCursor >= FStore->RowCount()) --FCursor;
    return;
  }
  if (FFilteredPosition >= 0 && FFilteredPosition < Integer(FFilteredRows.size()))
    FFilteredRows.erase(FFilteredRows.begin() + FFilteredPosition);
  for (Integer& Entry : FFilteredRows)
    if (Entry > Row + 1) --Entry;
  if (FFilteredPosition >= Integer(FFilteredRows.size())) --FFilteredPosition;
  FCursor = FFilteredPosition >= 0 ? FFilteredRows[size_t(FFilteredPosition)] - 1 : -1;
}

// --- Refresh: calculated and lookup values live in the rows
// ----------------------------------------

void TzbMemData::InternalRefresh() {
  std::vector<TField*> LookupFields;
  for (TField* Field : *Fields())
    if (Field->Lookup() && Field->LookupDataSet() && Field->LookupDataSet()->Active())
      LookupFields.push_back(Field);
  const Integer Count = GetRecordCount();
  if (Count == 0 || (!OnCalcFields() && LookupFields.empty())) return;
  ++FLoadingCount;
  const Integer Current = RecNo();
  // Posting a record may take it out of the filtered view: visit the
  // records in view now by their row ids.
  std::vector<Integer> Ids(static_cast<size_t>(Count));
  for (Integer Position = 0; Position < Count; ++Position)
    Ids[size_t(Position)] = FStore->RowId(RowOfRecordPosition(Position));
  DisableControls();
  TryFinally(
      [&] {
        for (Integer Id : Ids) {
          if (!MoveToRowId(Id)) continue;
          Resync({});
          Edit();
          if (OnCalcFields()) OnCalcFields()(this);
          for (TField* Field : LookupFields) {
            std::vector<TField*> Keys;
            GetFieldList(Keys, Field->KeyFields());
            Variant KeyValues;
            if (Keys.size() == 1) {
              KeyValues = Keys[0]->Value();
            } else {
              KeyValues = VarArrayCreate({0, Integer(Keys.size()) - 1}, varVariant);
              for (size_t I = 0; I < Keys.size(); ++I)
                VarArrayPut(KeyValues, Keys[I]->Value(), Integer(I));
            }
            Field->SetValue(Field->LookupDataSet()->Lookup(Field->LookupKeyFields(), KeyValues,
                                                           Field->LookupResultField()));
          }
          Post();
        }
        if (Current >= 1 && Current <= GetRecordCount()) {
          if (FFilteredMode) FFilteredPosition = Current - 1;
          FCursor = RowOfRecordPosition(Current - 1);
        }
      },
      [&] {
        EnableControls();
        --FLoadingCount;
      });
}

bool TzbMemData::MoveToRowId(Integer Id) {
  const Integer Row = RowIndexOfId(Id);
  if (Row < 0) return false;
  if (FFilteredMode) {
    // The filtered rows are row numbers in row order.
    const auto It = std::lower_bound(FFilteredRows.begin(), FFilteredRows.end(), Row + 1);
    if (It == FFilteredRows.end() || *It != Row + 1) return false;
    FFilteredPosition = Integer(It - FFilteredRows.begin());
  }
  FCursor = Row;
  return true;
}

// --- Filtered view -------------------------------------------------------------------------------

bool TzbMemData::FilteringActive() const {
  return Filtered() && bool(OnFilterRecord());
}

void TzbMemData::SetFiltered(bool Value) {
  const bool Old = Filtered();
  TDataSet::SetFiltered(Value);
  if (Filtered() != Old) RebuildFilteredList();
}

void TzbMemData::SetOnFilterRecord(const TFilterRecordEvent& Value) {
  TDataSet::SetOnFilterRecord(Value);
  RebuildFilteredList();
}

void TzbMemData::RebuildFilteredList() {
  if (!FCursorOpen || !Active()) return;
  const bool Disabled = !ControlsDisabled();
  if (Disabled) DisableControls();
  TryFinally(
      [&] {
        FFilteredRows.clear();
        const bool Filtering = FilteringActive();
        if (Filtering) {
          FFilteredMode = false;
          First();
          for (Integer Number = 1; !Eof(); ++Number) {
            bool Accept = true;
            OnFilterRecord()(this, Accept);
            if (Accept) FFilteredRows.push_back(Number);
            Next();
          }
        }
        ClearBuffers();
        FFilteredMode = Filtering;
        if (FFilteredMode && !FFilteredRows.empty()) {
          FCursor = -1;
          SetRecNo(1);
          // Filling the buffers moved the cursor past the first record.
          UpdateCursorPos();
          FFilteredPosition = std::min(FFilteredPosition, Integer(FFilteredRows.size()) - 1);
          Resync({});
        } else {
          First();
        }
      },
      [&] {
        if (Disabled) EnableControls();
      });
}

void TzbMemData::RecheckFilterForRecord() {
  if (!FilteringActive()) return;
  bool Accept = true;
  OnFilterRecord()(this, Accept);
  if (!Accept && FFilteredPosition >= 0 && FFilteredPosition < Integer(FFilteredRows.size())) {
    FFilteredRows.erase(FFilteredRows.begin() + FFilteredPosition);
    FFilteredMode = true;
  }
}

void TzbMemData::UpdateFilteredAfterInsert() {
  if (!FilteringActive()) return;
  const Integer Number = FCursor + 1;
  for (Integer& Entry : FFilteredRows)
    if (Entry >= Number) ++Entry;
  const Integer Position = std::max(FFilteredPosition, 0);
  if (Position < Integer(FFilteredRows.size())) {
    FFilteredRows.insert(FFilteredRows.begin() + Position, Number);
    FFilteredPosition = Position;
  } else {
    FFilteredRows.push_back(std::max(Number, 1));
    FFilteredPosition = Integer(FFilteredRows.size()) - 1;
  }
}

// --- Events that loading keeps quiet -------------------------------------------------------------

void TzbMemData::DoAfterOpen() {
  if (FPersistent->Option() == poActive) FPersistent->LoadIntoTable();
  if (!FPersistent->Reading()) RebuildFilteredList();
  if (!Loading()) TDataSet::DoAfterOpen();
}

#define GW_QUIET_WHILE_LOADING(Name)                                                               \
  void TzbMemData::Name() {                                                                        \
    if (!Loading()) TDataSet::Name();                                                              \
  }
GW_QUIET_WHILE_LOADING(DoAfterCancel)
GW_QUIET_WHILE_LOADING(DoAfterClose)
GW_QUIET_WHILE_LOADING(DoAfterInsert)
GW_QUIET_WHILE_LOADING(DoAfterPost)
GW_QUIET_WHILE_LOADING(DoBeforeClose)
GW_QUIET_WHILE_LOADING(DoBeforeInsert)
GW_QUIET_WHILE_LOADING(DoBeforeOpen)
GW_QUIET_WHILE_LOADING(DoBeforePost)
GW_QUIET_WHILE_LOADING(DoOnNewRecord)
#undef GW_QUIET_WHILE_LOADING
