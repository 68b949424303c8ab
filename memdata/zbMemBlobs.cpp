// Blob values of the memory table: kept per row beside the row blocks,
// copied into and out of record buffers, read and written through
// TMemBlobStream.

#include <algorithm>
#include <cstring>
#include <limits>

#include "memdata/zbmdaset.h"
#include "platform/db/DBConsts.h"
#include "platform/db/Fields.h"

// --- Table side ---------------------------------------------------------------------------

Integer TzbMemData::BlobIndex(const TField* Field) const {
  const auto It = std::find(FBlobFields.begin(), FBlobFields.end(), Field);
  return It == FBlobFields.end() ? -1 : Integer(It - FBlobFields.begin());
}

void TzbMemData::StoreBlobText(String** BlobArray, Integer BlobIndex, const String& Text) {
  if (!BlobArray || BlobIndex < 0) return;
  String*& Slot = BlobArray[BlobIndex];
  delete Slot;
  Slot = nullptr;
  if (!Text.empty()) Slot = new String(Text);
}

String TzbMemData::BlobText(String* const* BlobArray, Integer BlobIndex) const {
  if (!BlobArray || BlobIndex < 0 || !BlobArray[BlobIndex]) return String();
  return *BlobArray[BlobIndex];
}

void TzbMemData::StoreBlobInBuffer(TRecordBuffer Buffer, TField* Field, const String& Text) {
  if (Buffer != ActiveBuffer() || State() == dsFilter) return;
  StoreBlobText(BufferBlobs(Buffer), BlobIndex(Field), Text);
}

Integer TzbMemData::CurrentBlobRow() const {
  const Integer Count = FStore->RowCount();
  if (Count == 0) return -1;
  return std::clamp(FCursor, 0, Count - 1);
}

String TzbMemData::CurrentRowBlobText(TField* Field) const {
  Integer Row = CurrentBlobRow();
  if (FFilteredMode && FFilteredPosition >= 0 && FFilteredPosition < Integer(FFilteredRows.size()))
    Row = FFilteredRows[size_t(FFilteredPosition)] - 1;
  if (Row < 0 || size_t(Row) >= FRowBlobs.size() || !FRowBlobs[size_t(Row)]) return String();
  const Integer Index = BlobIndex(Field);
  return Index < 0 ? String() : (*FRowBlobs[size_t(Row)])[size_t(Index)];
}

void TzbMemData::CopyBlobsToBuffer(TRecordBuffer Buffer, Integer Row) {
  if (FBlobFields.empty() || Row < 0) return;
  const auto* Values = size_t(Row) < FRowBlobs.size() ? FRowBlobs[size_t(Row)].get() : nullptr;
  for (size_t I = 0; I < FBlobFields.size(); ++I)
    StoreBlobText(BufferBlobs(Buffer), Integer(I), Values ? (*Values)[I] : String());
}

void TzbMemData::CopyBlobsFromBuffer(TRecordBuffer Buffer, Integer Row) {
  if (FBlobFields.empty() || Row < 0 || size_t(Row) >= FRowBlobs.size()) return;
  auto& Values = FRowBlobs[size_t(Row)];
  if (!Values) Values = std::make_unique<std::vector<String>>(FBlobFields.size());
  for (size_t I = 0; I < FBlobFields.size(); ++I)
    (*Values)[I] = BlobText(BufferBlobs(Buffer), Integer(I));
}

void TzbMemData::FreeRowBlobs() {
  FRowBlobs.clear();
}

void TzbMemData::CloseBlob(TField* Field) {
  const TRecordBuffer Buffer = ActiveBuffer();
  if (!Buffer || BlobIndex(Field) < 0) return;
  const bool OnRow = FCursor >= 0 && FCursor < FStore->RowCount();
  const String Stored = OnRow && State() == dsEdit ? CurrentRowBlobText(Field) : String();
  StoreBlobText(BufferBlobs(Buffer), BlobIndex(Field), Stored);
}

std::unique_ptr<TStream> TzbMemData::CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  return std::make_unique<TMemBlobStream>(Field, Mode);
}

// --- TMemBlobStream ------------------------------------------------------------------------

TMemBlobStream::TMemBlobStream(TField* Field, TBlobStreamMode Mode)
    : FField(Field), FTable(As<TzbMemData>(Field->DataSet())),
      FBuffer(FTable ? FTable->StateBuffer() : nullptr), FMode(Mode) {
  if (!FBuffer || FTable->BlobIndex(Field) < 0) return;
  if (Mode != bmRead && !Field->Modified()) {
    if (Field->ReadOnly() || !FTable->CanModify())
      DatabaseErrorFmt(LoadResString(&SFieldReadOnly), {Field->DisplayName()});
    if (!dsEditModes.Contains(FTable->State())) DatabaseError(LoadResString(&SNotEditing), FTable);
    FCached = true;
  } else {
    FCached = FBuffer == FTable->ActiveBuffer();
  }
  FOpened = true;
  if (Mode == bmWrite) Truncate();
}

TMemBlobStream::~TMemBlobStream() {
  if (FOpened && FModified) FField->SetModified(true);
  if (!FModified) return;
  try {
    FTable->DataEvent(deFieldChange, DataEventInfo(FField));
  } catch (...) {
    // A destructor must not throw; the change already reached the buffer.
  }
}

String TMemBlobStream::Value() const {
  if (FCached) return FTable->BlobText(FTable->BufferBlobs(FBuffer), FTable->BlobIndex(FField));
  return FTable->CurrentRowBlobText(FField);
}

Int64 TMemBlobStream::Size() {
  return FOpened ? Int64(Value().size()) : 0;
}

Integer TMemBlobStream::Read(void* Buffer, Integer Count) {
  if (!FOpened || Count <= 0 || FPosition < 0) return 0;
  const String Data = Value();
  if (FPosition >= Int64(Data.size())) return 0;
  const Integer N = Integer(std::min<Int64>(Count, Int64(Data.size()) - FPosition));
  std::memcpy(Buffer, Data.data() + FPosition, size_t(N));
  FPosition += N;
  return N;
}

Integer TMemBlobStream::Write(const void* Buffer, Integer Count) {
  // A position before the start cannot take bytes; one past the end leaves
  // a zero-filled gap.
  if (!FOpened || !FCached || Count <= 0 || FPosition < 0 ||
      FPosition > std::numeric_limits<Integer>::max() - Int64(Count))
    return 0;
  String Data = Value();
  if (Int64(Data.size()) < FPosition + Count) Data.resize(size_t(FPosition + Count), '\0');
  std::memcpy(Data.data() + FPosition, Buffer, size_t(Count));
  FTable->StoreBlobInBuffer(FBuffer, FField, Data);
  FPosition += Count;
  FModified = true;
  return Count;
}

Int64 TMemBlobStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  switch (Origin) {
  case soBeginning:
    FPosition = Offset;
    break;
  case soCurrent:
    FPosition += Offset;
    break;
  case soEnd:
    FPosition = Size() + Offset;
    break;
  }
  return FPosition;
}

void TMemBlobStream::Truncate() {
  if (!FOpened) return;
  FTable->StoreBlobInBuffer(FBuffer, FField, String());
  FModified = true;
}
