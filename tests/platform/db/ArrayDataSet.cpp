#include "ArrayDataSet.h"

#include <cstring>

#include "platform/classes/TypInfo.h"
#include "platform/db/DBConsts.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

GW_DEFINE_CLASS(TArrayDataSet) {}

TArrayDataSet::TArrayDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TArrayDataSet::~TArrayDataSet() {
  BeginDestruction();
}

void TArrayDataSet::ComputeLayout() {
  FCellOffsets.clear();
  FCellSizes.clear();
  FRowSize = 0;
  for (Integer I = 0; I < FieldDefs()->Count(); ++I) {
    const TFieldDef* Def = FieldDefs()->Items(I);
    std::unique_ptr<TField> Probe(TFieldClass(Def->FieldClass()).Create(nullptr));
    if (Def->Size() != 0) Probe->SetSize(Def->Size());
    FCellOffsets.push_back(FRowSize);
    FCellSizes.push_back(Probe->DataSize());
    FRowSize += 1 + Probe->DataSize();
  }
}

void TArrayDataSet::InternalOpen() {
  InternalInitFieldDefs();
  if (DefaultFields()) CreateFields();
  BindFields(true);
  if (FCellOffsets.empty()) ComputeLayout();
  SetBookmarkSize(sizeof(Integer));
  FCursor = -1;
  FOpen = true;
}

void TArrayDataSet::InternalClose() {
  FOpen = false;
  FCursor = -1;
}

TRecordBuffer TArrayDataSet::AllocRecordBuffer() {
  const TRecordBuffer Buffer = new Byte[size_t(FRowSize + CalcFieldsSize() + 5)]();
  FBufferBlobs[Buffer].resize(size_t(BlobFieldCount()));
  return Buffer;
}

void TArrayDataSet::FreeRecordBuffer(TRecordBuffer& Buffer) {
  FBufferBlobs.erase(Buffer);
  delete[] Buffer;
  Buffer = nullptr;
}

void TArrayDataSet::InternalInitRecord(TRecordBuffer Buffer) {
  std::memset(Buffer, 0, size_t(FRowSize + CalcFieldsSize()));
  for (String& Blob : FBufferBlobs[Buffer])
    Blob.clear();
}

// Reads and writes a copy of the active buffer's blob; a write stream puts
// it back when it goes, and tells the field's controls.
class TArrayBlobStream : public TStream {
public:
  TArrayBlobStream(TArrayDataSet& Table, TField* Field, TBlobStreamMode Mode)
      : FTable(Table), FField(Field), FWriting(Mode != bmRead) {
    if (FWriting && !dsEditModes.Contains(Table.State()))
      DatabaseError(LoadResString(&SNotEditing), &Table);
    if (const TRecordBuffer Buffer = Table.GetActiveRecBuf())
      FData = Table.FBufferBlobs[Buffer][size_t(Field->Offset())];
    if (Mode == bmWrite) FData.clear();
  }
  ~TArrayBlobStream() override {
    if (!FWriting) return;
    FTable.FBufferBlobs[FTable.GetActiveRecBuf()][size_t(FField->Offset())] = FData;
    FField->SetModified(true);
    FTable.DataEvent(deFieldChange, DataEventInfo(FField));
  }
  Integer Read(void* Buffer, Integer Count) override {
    const Integer Got = std::clamp(Integer(FData.size()) - FPosition, 0, Count);
    std::memcpy(Buffer, FData.data() + FPosition, size_t(Got));
    FPosition += Got;
    return Got;
  }
  Integer Write(const void* Buffer, Integer Count) override {
    if (!FWriting) return 0;
    if (Integer(FData.size()) < FPosition + Count) FData.resize(size_t(FPosition + Count));
    std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
    FPosition += Count;
    return Count;
  }
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    const Int64 Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FData.size();
    FPosition = Integer(Base + Offset);
    return FPosition;
  }

private:
  TArrayDataSet& FTable;
  TField* FField;
  bool FWriting;
  String FData;
  Integer FPosition = 0;
};

std::unique_ptr<TStream> TArrayDataSet::CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  return std::make_unique<TArrayBlobStream>(*this, Field, Mode);
}

Byte* TArrayDataSet::CellOf(TField* Field, TRecordBuffer Buffer) const {
  if (Field->FieldKind() == fkCalculated || Field->FieldKind() == fkLookup)
    return Buffer + FRowSize + Field->Offset();
  return Buffer + FCellOffsets[size_t(Field->FieldNo() - 1)];
}

bool TArrayDataSet::GetFieldData(TField* Field, void* Buffer) {
  TRecordBuffer RecBuf = State() == dsFilter ? FFilterBuffer : GetActiveRecBuf();
  if (!RecBuf) return false;
  if (Field->IsBlob()) {
    const auto Found = FBufferBlobs.find(RecBuf);
    return Found != FBufferBlobs.end() && !Found->second[size_t(Field->Offset())].empty();
  }
  const Byte* Cell = CellOf(Field, RecBuf);
  if (Cell[0] == 0) return false;
  if (Buffer) std::memcpy(Buffer, Cell + 1, size_t(Field->DataSize()));
  return true;
}

void TArrayDataSet::SetFieldData(TField* Field, const void* Buffer) {
  if (!dsWriteModes.Contains(State())) DatabaseError(LoadResString(&SNotEditing), this);
  TRecordBuffer RecBuf = GetActiveRecBuf();
  if (!RecBuf) return;
  Field->Validate(Buffer);
  Byte* Cell = CellOf(Field, RecBuf);
  Cell[0] = Buffer ? 1 : 0;
  if (Buffer) std::memcpy(Cell + 1, Buffer, size_t(Field->DataSize()));
  if (State() != dsCalcFields && State() != dsFilter && State() != dsNewValue)
    DataEvent(deFieldChange, DataEventInfo(Field));
}

template <class F> auto TArrayDataSet::WithRow(Integer Row, F Read) {
  std::vector<Byte> Buffer(size_t(FRowSize + CalcFieldsSize() + 5));
  std::memcpy(Buffer.data(), FRows[size_t(Row)].Block.data(), size_t(FRowSize));
  const TRecordBuffer SavedBuffer = FFilterBuffer;
  FFilterBuffer = Buffer.data();
  const TDataSetState Saved = SetTempState(dsFilter);
  try {
    auto Result = Read();
    RestoreState(Saved);
    FFilterBuffer = SavedBuffer;
    return Result;
  } catch (...) {
    RestoreState(Saved);
    FFilterBuffer = SavedBuffer;
    throw;
  }
}

bool TArrayDataSet::Accepts(Integer Row) {
  if (!Filtered() || !OnFilterRecord()) return true;
  return WithRow(Row, [this] {
    bool Accept = true;
    OnFilterRecord()(this, Accept);
    return Accept;
  });
}

TGetResult TArrayDataSet::GetRecord(TRecordBuffer Buffer, TGetMode GetMode, bool DoCheck) {
  TGetResult Result = grOK;
  for (;;) {
    switch (GetMode) {
    case gmNext:
      if (FCursor >= RowCount() - 1) {
        FCursor = RowCount();
        Result = grEOF;
      } else {
        ++FCursor;
      }
      break;
    case gmPrior:
      if (FCursor <= 0) {
        FCursor = -1;
        Result = grBOF;
      } else {
        --FCursor;
      }
      break;
    case gmCurrent:
      if (FCursor < 0 || FCursor >= RowCount()) Result = grError;
      break;
    }
    if (Result != grOK || Accepts(FCursor)) break;
    if (GetMode == gmCurrent) {
      Result = grError;
      break;
    }
  }
  if (Result == grOK) {
    const TRow& Row = FRows[size_t(FCursor)];
    std::memcpy(Buffer, Row.Block.data(), size_t(FRowSize));
    std::memcpy(Buffer + FRowSize + CalcFieldsSize(), &Row.Id, sizeof Row.Id);
    FBufferBlobs[Buffer] = Row.Blobs;
    SetBookmarkFlag(Buffer, bfCurrent);
    GetCalcFields(Buffer);
  } else if (Result == grError && DoCheck) {
    DatabaseError("No records", this);
  }
  return Result;
}

Integer TArrayDataSet::IndexOfId(Integer Id) const {
  for (size_t I = 0; I < FRows.size(); ++I)
    if (FRows[I].Id == Id) return Integer(I);
  return -1;
}

void TArrayDataSet::InternalGotoBookmark(const Byte* Bookmark) {
  Integer Id;
  std::memcpy(&Id, Bookmark, sizeof Id);
  const Integer Row = IndexOfId(Id);
  if (Row < 0) DatabaseError("Bookmark not found", this);
  FCursor = Row;
}

void TArrayDataSet::InternalSetToRecord(TRecordBuffer Buffer) {
  InternalGotoBookmark(Buffer + FRowSize + CalcFieldsSize());
}

void TArrayDataSet::GetBookmarkData(TRecordBuffer Buffer, Byte* Data) const {
  std::memcpy(Data, Buffer + FRowSize + CalcFieldsSize(), sizeof(Integer));
}

void TArrayDataSet::SetBookmarkData(TRecordBuffer Buffer, const Byte* Data) {
  std::memcpy(Buffer + FRowSize + CalcFieldsSize(), Data, sizeof(Integer));
}

TBookmarkFlag TArrayDataSet::GetBookmarkFlag(TRecordBuffer Buffer) const {
  return TBookmarkFlag(Buffer[FRowSize + CalcFieldsSize() + 4]);
}

void TArrayDataSet::SetBookmarkFlag(TRecordBuffer Buffer, TBookmarkFlag Value) {
  Buffer[FRowSize + CalcFieldsSize() + 4] = Byte(Value);
}

bool TArrayDataSet::BookmarkValid(const TBookmark& Value) {
  if (Value.size() != sizeof(Integer)) return false;
  Integer Id;
  std::memcpy(&Id, Value.data(), sizeof Id);
  return IndexOfId(Id) >= 0;
}

Integer TArrayDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) {
  if (A.empty() || B.empty()) return TDataSet::CompareBookmarks(A, B);
  Integer IdA, IdB;
  std::memcpy(&IdA, A.data(), sizeof IdA);
  std::memcpy(&IdB, B.data(), sizeof IdB);
  const Integer RowA = IndexOfId(IdA), RowB = IndexOfId(IdB);
  return RowA < RowB ? -1 : RowA > RowB ? 1 : 0;
}

void TArrayDataSet::InternalAddRecord(TRecordBuffer Buffer, bool Append) {
  if (Append) InternalLast();
  const Integer Row = std::clamp(FCursor, 0, RowCount());
  FRows.insert(FRows.begin() + Row,
               TRow{FNextId++, std::vector<Byte>(Buffer, Buffer + FRowSize), FBufferBlobs[Buffer]});
  FCursor = Row;
}

void TArrayDataSet::InternalPost() {
  TDataSet::InternalPost();
  const TRecordBuffer Buffer = ActiveBuffer();
  if (State() == dsEdit) {
    std::memcpy(FRows[size_t(FCursor)].Block.data(), Buffer, size_t(FRowSize));
    FRows[size_t(FCursor)].Blobs = FBufferBlobs[Buffer];
    return;
  }
  InternalAddRecord(Buffer, GetBookmarkFlag(Buffer) == bfEOF);
}

void TArrayDataSet::InternalDelete() {
  FRows.erase(FRows.begin() + FCursor);
  if (FCursor >= RowCount()) FCursor = RowCount() - 1;
}

Integer TArrayDataSet::GetRecordCount() const {
  auto* Self = const_cast<TArrayDataSet*>(this);
  Integer Count = 0;
  for (Integer Row = 0; Row < RowCount(); ++Row)
    if (Self->Accepts(Row)) ++Count;
  return Count;
}

Integer TArrayDataSet::GetRecNo() const {
  auto* Self = const_cast<TArrayDataSet*>(this);
  Self->UpdateCursorPos();
  if (State() == dsInsert || IsEmpty() || FCursor < 0 || FCursor >= RowCount()) return 0;
  Integer Number = 0;
  for (Integer Row = 0; Row <= FCursor; ++Row)
    if (Self->Accepts(Row)) ++Number;
  return Number;
}

void TArrayDataSet::SetRecNo(Integer Value) {
  CheckBrowseMode();
  Integer Target = -1;
  for (Integer Row = 0, Number = 0; Row < RowCount() && Target < 0; ++Row)
    if (Accepts(Row) && ++Number == Value) Target = Row;
  if (Target < 0) return;
  DoBeforeScroll();
  FCursor = Target;
  Resync({});
  DoAfterScroll();
}

void TArrayDataSet::SetFiltered(bool Value) {
  TDataSet::SetFiltered(Value);
  if (Active()) First();
}

bool TArrayDataSet::RowMatches(Integer Row, const std::vector<TField*>& Keys, const Variant& Values,
                               TLocateOptions Options) {
  return WithRow(Row, [&] {
    for (size_t I = 0; I < Keys.size(); ++I) {
      const Variant Wanted = VarIsArray(Values) ? Variant(Values[Integer(I)]) : Values;
      const Variant Have = Keys[I]->Value();
      if (VarIsNull(Wanted) || VarIsNull(Have)) {
        if (VarIsNull(Wanted) != VarIsNull(Have)) return false;
        continue;
      }
      if (VarIsStr(Wanted)) {
        String A = Have.AsString(), B = Wanted.AsString();
        if (Options.Contains(loCaseInsensitive)) {
          A = AnsiUpperCase(A);
          B = AnsiUpperCase(B);
        }
        if (Options.Contains(loPartialKey) ? A.compare(0, B.size(), B) != 0 : A != B) return false;
      } else if (!VarSameValue(Have, Wanted)) {
        return false;
      }
    }
    return true;
  });
}

Integer TArrayDataSet::FindRow(const String& KeyFields, const Variant& KeyValues,
                               TLocateOptions Options) {
  std::vector<TField*> Keys;
  GetFieldList(Keys, KeyFields);
  for (Integer Row = 0; Row < RowCount(); ++Row)
    if (Accepts(Row) && RowMatches(Row, Keys, KeyValues, Options)) return Row;
  return -1;
}

bool TArrayDataSet::Locate(const String& KeyFields, const Variant& KeyValues,
                           TLocateOptions Options) {
  CheckBrowseMode();
  const Integer Row = FindRow(KeyFields, KeyValues, Options);
  if (Row < 0) return false;
  DoBeforeScroll();
  FCursor = Row;
  Resync({rmExact});
  DoAfterScroll();
  return true;
}

Variant TArrayDataSet::Lookup(const String& KeyFields, const Variant& KeyValues,
                              const String& ResultFields) {
  const Integer Row = FindRow(KeyFields, KeyValues, {});
  if (Row < 0) return Null();
  return WithRow(Row, [&] { return FieldValues(ResultFields); });
}
