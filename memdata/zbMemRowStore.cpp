// The row store of a memory table: columns that place typed cells in row
// blocks and in compact stored rows, and the stored rows in row order.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "memdata/zbMemCells.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DBConsts.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr size_t FirstChunkRows = 16;
constexpr Integer RowIdBytes = 4;
// Strings keep up to this many bytes (with their terminating zero) inline;
// the inline part always has room for the pointer to a longer value's block.
constexpr Int64 MaxInlineTextBytes = 33;
constexpr Int64 MinInlineTextBytes = Int64(sizeof(Byte*));

bool IsTextColumn(TFieldType DataType) {
  return DataType == ftString || DataType == ftFixedChar;
}

bool IsWideTextColumn(TFieldType DataType) {
  return DataType == ftWideString || DataType == ftFixedWideChar;
}

Byte* LoadPointer(const Byte* P) {
  Byte* Value;
  std::memcpy(&Value, P, sizeof Value);
  return Value;
}

} // namespace

// --- TzbMemField ------------------------------------------------------------------------

TzbMemField::TzbMemField(TzbMemFields* Owner) : FOwner(Owner), FIndex(Owner->ColumnCount()) {}

bool TzbMemField::IsTextCell() const {
  return IsTextColumn(FDataType);
}

bool TzbMemField::IsWideCell() const {
  return IsWideTextColumn(FDataType);
}

void TzbMemField::Bind(TField* Field) {
  FField = Field;
  FDataType = Field->DataType();
  FDataSize = zbCellDataSize(FDataType, Field->Size(), Field->DataSize());
  FIsRecId = AnsiUpperCase(Field->FieldName()) == "RECID";
  // The counter is a 32-bit integer: only such cells can take it.
  const bool IntegerCell = (FDataType == ftInteger || FDataType == ftAutoInc) && FDataSize == 4;
  FAutoIncrement = IntegerCell && (FIsRecId || FDataType == ftAutoInc);
  if (FAutoIncrement) FOwner->FAutoIncColumns.push_back(this);
  const auto& Columns = FOwner->FColumns;
  const auto Self = std::find_if(Columns.begin(), Columns.end(),
                                 [this](const auto& Column) { return Column.get() == this; });
  if (Self == Columns.begin() || Self == Columns.end()) {
    FOffset = 0;
    FOwner->FRowSize = 0;
  } else {
    const TzbMemField* Previous = std::prev(Self)->get();
    FOffset = Previous->FOffset + Previous->FDataSize + 1;
  }
  if (Int64(FOffset) + 1 + FDataSize > zbMaxRowBytes)
    DatabaseError(LoadResString(&SInvalidFieldSize));
  FOwner->FRowSize = FOffset + 1 + FDataSize;
  FHighestValue = 0;
  PlaceStoredCell();
}

void TzbMemField::PlaceStoredCell() {
  // RecId holds the row id in the common case: the id is kept once.
  FInRowId = FAutoIncrement && FIsRecId && !FOwner->FRowIdColumn;
  if (FInRowId) FOwner->FRowIdColumn = this;
  Int64 Capacity = FInRowId ? 0 : FDataSize;
  if (IsTextCell())
    Capacity = std::clamp<Int64>(Int64(FField->Size()) + 1, MinInlineTextBytes, MaxInlineTextBytes);
  else if (IsWideCell())
    Capacity = std::clamp<Int64>((Int64(FField->Size()) + 1) * 2, MinInlineTextBytes,
                                 2 * MaxInlineTextBytes);
  FRowCapacity = Integer(Capacity);
  const Integer Bit = FOwner->FFlagBits++;
  FFlagByte = RowIdBytes + Bit / 8;
  FFlagMask = Byte(1u << (Bit % 8));
  if (IsTextCell() || IsWideCell() || FInRowId) {
    const Integer OutBit = FOwner->FFlagBits++;
    FOutByte = RowIdBytes + OutBit / 8;
    FOutMask = Byte(1u << (OutBit % 8));
  }
  FRowRel = FOwner->FValueBytes;
  FOwner->FValueBytes += FRowCapacity;
}

bool TzbMemField::ReadValue(const Byte* Row, void* Dest) const {
  const bool Has = Row[FOffset] != 0;
  if (!Has || Dest == nullptr) return Has;
  const Byte* Value = Row + ValueOffset();
  if (IsTextColumn(FDataType)) {
    const size_t Length = strnlen(reinterpret_cast<const char*>(Value), size_t(FDataSize - 1));
    std::memcpy(Dest, Value, Length);
    static_cast<Byte*>(Dest)[Length] = 0;
  } else if (IsWideTextColumn(FDataType)) {
    const size_t Units = zbWideLength(Value, size_t(FDataSize / 2 - 1));
    std::memcpy(Dest, Value, Units * 2);
    std::memset(static_cast<Byte*>(Dest) + Units * 2, 0, 2);
  } else {
    std::memcpy(Dest, Value, size_t(FDataSize));
  }
  return true;
}

void TzbMemField::WriteValue(Byte* Row, const void* Source) const {
  if (Source == nullptr) {
    Row[FOffset] = 0;
    return;
  }
  Row[FOffset] = 1;
  Byte* Value = Row + ValueOffset();
  if (IsTextColumn(FDataType)) {
    const auto* Text = static_cast<const char*>(Source);
    zbStoreText(Value, Text, strnlen(Text, size_t(FDataSize - 1)), FField->Size());
  } else if (IsWideTextColumn(FDataType)) {
    const auto* Text = static_cast<const Byte*>(Source);
    zbStoreWideText(Value, Text, zbWideLength(Text, size_t(FDataSize / 2 - 1)), FField->Size());
  } else {
    std::memcpy(Value, Source, size_t(FDataSize));
  }
}

const Byte* TzbMemField::OutOfLine(const Byte* StoredRow) const {
  if (FInRowId) {
    Integer Id;
    std::memcpy(&Id, StoredRow, sizeof Id);
    return reinterpret_cast<const Byte*>(&FOwner->FOwnRecIds.find(Id)->second);
  }
  return LoadPointer(StoredRow + FRowOffset);
}

const Byte* TzbMemField::ValueInRow(Integer RowIndex) const {
  return ValueAt(FOwner->Row(RowIndex));
}

void TzbMemField::ReleaseValue(Byte* StoredRow) const {
  if (!FOutMask || !(StoredRow[FOutByte] & FOutMask)) return;
  if (FInRowId) {
    Integer Id;
    std::memcpy(&Id, StoredRow, sizeof Id);
    FOwner->FOwnRecIds.erase(Id);
  } else {
    std::free(LoadPointer(StoredRow + FRowOffset));
  }
  StoredRow[FOutByte] &= Byte(~FOutMask);
}

void TzbMemField::StoreValue(Byte* StoredRow, const void* Source) const {
  ReleaseValue(StoredRow);
  if (Source == nullptr) {
    StoredRow[FFlagByte] &= Byte(~FFlagMask);
    return;
  }
  StoredRow[FFlagByte] |= FFlagMask;
  Byte* Cell = StoredRow + FRowOffset;
  if (FInRowId) {
    Integer Value, Id;
    std::memcpy(&Value, Source, sizeof Value);
    std::memcpy(&Id, StoredRow, sizeof Id);
    if (Value != Id) {
      FOwner->FOwnRecIds[Id] = Value;
      StoredRow[FOutByte] |= FOutMask;
    }
    return;
  }
  if (!IsTextCell() && !IsWideCell()) {
    std::memcpy(Cell, Source, size_t(FDataSize));
    return;
  }
  const auto* Text = static_cast<const Byte*>(Source);
  // The value's bytes with the terminating zero (a unit for wide strings).
  const size_t Bytes = IsTextCell()
                           ? strnlen(reinterpret_cast<const char*>(Text), size_t(FDataSize - 1)) + 1
                           : (zbWideLength(Text, size_t(FDataSize / 2 - 1)) + 1) * 2;
  Byte* Target = Cell;
  if (Bytes > size_t(FRowCapacity)) {
    Target = static_cast<Byte*>(std::malloc(Bytes));
    if (!Target) throw std::bad_alloc();
    std::memcpy(Cell, &Target, sizeof Target);
    StoredRow[FOutByte] |= FOutMask;
  }
  std::memcpy(Target, Text, Bytes - (IsTextCell() ? 1 : 2));
  std::memset(Target + Bytes - (IsTextCell() ? 1 : 2), 0, IsTextCell() ? 1 : 2);
}

void TzbMemField::LoadValue(const Byte* StoredRow, Byte* Dest) const {
  const Byte* Value = ValueAt(StoredRow);
  if (IsTextCell()) {
    const size_t Length = std::strlen(reinterpret_cast<const char*>(Value));
    std::memcpy(Dest, Value, Length + 1);
  } else if (IsWideCell()) {
    std::memcpy(Dest, Value, (zbWideLength(Value, size_t(FDataSize / 2 - 1)) + 1) * 2);
  } else {
    std::memcpy(Dest, Value, size_t(FDataSize));
  }
}

void TzbMemField::ApplyAutoIncrement(Byte* StoredRow, const void* Given) {
  if (Given) {
    Integer Value;
    std::memcpy(&Value, Given, sizeof Value);
    if (Value > FHighestValue) {
      FHighestValue = Value;
      StoreValue(StoredRow, &Value);
      return;
    }
    if (FOwner->Table()->Loading()) {
      StoreValue(StoredRow, &Value);
      return;
    }
  }
  ++FHighestValue;
  StoreValue(StoredRow, &FHighestValue);
}

// --- TzbMemFields -----------------------------------------------------------------------

TzbMemFields::TzbMemFields(TzbMemData* Table) : FTable(Table) {}

TzbMemFields::~TzbMemFields() {
  Clear();
}

TzbMemField* TzbMemFields::AddField(TField* Field) {
  FColumns.push_back(std::make_unique<TzbMemField>(this));
  TzbMemField* Column = FColumns.back().get();
  try {
    Column->Bind(Field);
  } catch (...) {
    std::erase(FAutoIncColumns, Column);
    FColumns.pop_back();
    throw;
  }
  IndexColumns();
  if (FRowsCreated) Layout();
  return Column;
}

namespace {

size_t FieldSlot(const TField* Field, size_t Mask) {
  return size_t((reinterpret_cast<uintptr_t>(Field) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & Mask;
}

} // namespace

void TzbMemFields::IndexColumns() {
  size_t Slots = 8;
  while (Slots < FColumns.size() * 2)
    Slots *= 2;
  FColumnOfField.assign(Slots, {nullptr, nullptr});
  for (const auto& Column : FColumns) {
    size_t Slot = FieldSlot(Column->Field(), Slots - 1);
    while (FColumnOfField[Slot].first)
      Slot = (Slot + 1) & (Slots - 1);
    FColumnOfField[Slot] = {Column->Field(), Column.get()};
  }
}

TzbMemField* TzbMemFields::FieldOf(const TField* Field) const {
  if (FColumnOfField.empty()) return nullptr;
  const size_t Mask = FColumnOfField.size() - 1;
  for (size_t Slot = FieldSlot(Field, Mask);; Slot = (Slot + 1) & Mask) {
    const auto& [Key, Column] = FColumnOfField[Slot];
    if (Key == Field) return Column;
    if (!Key) return nullptr;
  }
}

void TzbMemFields::EnsureField(TField* Field) {
  if (!FieldOf(Field)) AddField(Field);
}

void TzbMemFields::DropField(TField* Field) {
  TzbMemField* Column = FieldOf(Field);
  if (!Column) return;
  std::erase(FAutoIncColumns, Column);
  const auto It = std::find_if(FColumns.begin(), FColumns.end(),
                               [Column](const auto& Each) { return Each.get() == Column; });
  FDropped.push_back(std::move(*It));
  FColumns.erase(It);
  IndexColumns();
  PlanCopies();
}

void TzbMemFields::CreateRows() {
  FRowsCreated = true;
  Layout();
}

void TzbMemFields::Layout() {
  const Integer OldSize = FStoredRowSize;
  const Integer OldCellStart = FCellStart;
  const Integer CellStart = RowIdBytes + (FFlagBits + 7) / 8;
  FCellStart = CellStart;
  FStoredRowSize = std::max(CellStart + FValueBytes, 1);
  for (const auto* List : {&FColumns, &FDropped})
    for (const auto& Column : *List)
      Column->FRowOffset = Column->FInRowId ? 0 : CellStart + Column->FRowRel;
  PlanCopies();
  if (OldSize == FStoredRowSize) return;
  if (FRowCount == 0) {
    // Chunks made for the old size would hold fewer rows than they claim.
    FChunks.clear();
    FFirstChunkRows = 0;
    return;
  }
  // Rows made before: the id and flag bytes, then the values moved along.
  std::vector<std::unique_ptr<Byte[]>> Old;
  Old.swap(FChunks);
  const size_t Count = FRowCount;
  FRowCount = 0;
  FFirstChunkRows = 0;
  Reserve(Count);
  FRowCount = Count;
  for (size_t I = 0; I < Count; ++I) {
    const Byte* From = Old[I >> ChunkShift].get() + (I & (ChunkRows - 1)) * size_t(OldSize);
    Byte* To = Row(Integer(I));
    std::memset(To, 0, size_t(FStoredRowSize));
    std::memcpy(To, From, size_t(OldCellStart));
    std::memcpy(To + CellStart, From + OldCellStart, size_t(OldSize - OldCellStart));
  }
}

void TzbMemFields::Reserve(size_t Count) {
  const size_t Size = size_t(FStoredRowSize);
  if (Count <= ChunkRows && (FChunks.empty() || FFirstChunkRows < Count)) {
    // The first chunk grows by doubling, so a small table stays small.
    const size_t Rows = std::min(std::max({Count, FirstChunkRows, FFirstChunkRows * 2}), ChunkRows);
    auto Chunk = std::make_unique_for_overwrite<Byte[]>(Rows * Size);
    if (!FChunks.empty()) std::memcpy(Chunk.get(), FChunks[0].get(), FRowCount * Size);
    if (FChunks.empty())
      FChunks.push_back(std::move(Chunk));
    else
      FChunks[0] = std::move(Chunk);
    FFirstChunkRows = Rows;
    return;
  }
  if (Count > ChunkRows && FFirstChunkRows < ChunkRows) Reserve(ChunkRows);
  while (FChunks.size() * ChunkRows < Count)
    FChunks.push_back(std::make_unique_for_overwrite<Byte[]>(ChunkRows * Size));
}

void TzbMemFields::ShiftRows(size_t First, size_t Last, Integer Delta) {
  const size_t Size = size_t(FStoredRowSize);
  if (Delta > 0)
    for (size_t I = Last; I-- > First;)
      std::memcpy(Row(Integer(I + 1)), Row(Integer(I)), Size);
  else
    for (size_t I = First; I < Last; ++I)
      std::memcpy(Row(Integer(I - 1)), Row(Integer(I)), Size);
}

void TzbMemFields::ReleaseRow(Byte* StoredRow) const {
  for (const auto* List : {&FColumns, &FDropped})
    for (const auto& Column : *List)
      Column->ReleaseValue(StoredRow);
}

Integer TzbMemFields::RowId(Integer Index) const {
  Integer Id;
  std::memcpy(&Id, Row(Index), sizeof Id);
  return Id;
}

void TzbMemFields::SetRowId(Integer Index, Integer Id) {
  Byte* Target = Row(Index);
  // RecId keeps its value whatever the new id.
  const Byte* RecId = FRowIdColumn ? FRowIdColumn->ValueAt(Target) : nullptr;
  Integer Value = 0;
  if (RecId) {
    std::memcpy(&Value, RecId, sizeof Value);
    FRowIdColumn->ReleaseValue(Target);
  }
  std::memcpy(Target, &Id, sizeof Id);
  if (RecId) FRowIdColumn->StoreValue(Target, &Value);
}

Byte* TzbMemFields::AppendEmptyRow(Integer Id) {
  Reserve(FRowCount + 1);
  Byte* Target = Row(Integer(FRowCount++));
  std::memset(Target, 0, size_t(FStoredRowSize));
  std::memcpy(Target, &Id, sizeof Id);
  return Target;
}

void TzbMemFields::ClearRows() {
  for (size_t I = 0; I < FRowCount; ++I)
    ReleaseRow(Row(Integer(I)));
  FChunks.clear();
  FFirstChunkRows = 0;
  FRowCount = 0;
  FOwnRecIds.clear();
}

void TzbMemFields::PlanCopies() {
  FCopyPlan.clear();
  for (const auto& Column : FColumns) {
    // An inline string is copied in whole 16-byte steps where both the row
    // and the row block have the room.
    Integer InlineBytes = 0;
    if ((Column->IsTextCell() || Column->IsWideCell()) &&
        Column->FRowCapacity <= Column->FDataSize) {
      InlineBytes = Column->FRowCapacity;
      const Integer Rounded = (InlineBytes + 15) / 16 * 16;
      if (Rounded <= 64 && Rounded <= Column->FDataSize &&
          Column->FRowOffset + Rounded <= FStoredRowSize)
        InlineBytes = Rounded;
    }
    const bool Fixed = !Column->IsTextCell() && !Column->IsWideCell();
    FCopyPlan.push_back({Column.get(), Column->FOffset, Column->FRowOffset, Column->FDataSize,
                         Column->FFlagByte, Column->FOutByte, InlineBytes, Column->FFlagMask,
                         Column->FOutMask, Fixed});
  }
}

void TzbMemFields::CopyRowTo(Byte* Buffer, Integer RowIndex) const {
  if (RowIndex < 0) return;
  const Byte* Stored = Row(RowIndex);
  for (const TCopyStep& Step : FCopyPlan) {
    Byte* Value = Buffer + Step.BufferOffset + 1;
    const bool Has = (Stored[Step.FlagByte] & Step.FlagMask) != 0;
    Buffer[Step.BufferOffset] = Has;
    const Byte* Cell = Stored + Step.RowOffset;
    const bool Elsewhere = Step.OutMask && (Stored[Step.OutByte] & Step.OutMask);
    if (Step.Fixed && !Elsewhere) {
      // Numbers and other fixed values: their bytes, kept also without a value.
      switch (Step.Size) {
      case 2:
        std::memcpy(Value, Cell, 2);
        break;
      case 4:
        std::memcpy(Value, Cell, 4);
        break;
      case 8:
        std::memcpy(Value, Cell, 8);
        break;
      default:
        std::memcpy(Value, Cell, size_t(Step.Size));
      }
    } else if (!Has) {
      std::memset(Value, 0, Step.Column->IsWideCell() ? 2 : 1);
    } else if (Step.InlineBytes > 0 && !Elsewhere) {
      // An inline string is terminated inside its part: copy the whole part.
      switch (Step.InlineBytes) {
      case 16:
        std::memcpy(Value, Cell, 16);
        break;
      case 32:
        std::memcpy(Value, Cell, 32);
        break;
      case 48:
        std::memcpy(Value, Cell, 48);
        break;
      case 64:
        std::memcpy(Value, Cell, 64);
        break;
      default:
        std::memcpy(Value, Cell, size_t(Step.InlineBytes));
      }
    } else {
      Step.Column->LoadValue(Stored, Value);
    }
  }
}

void TzbMemFields::CopyRowFrom(const Byte* Buffer, Integer RowIndex) {
  if (RowIndex < 0) return;
  Byte* Stored = Row(RowIndex);
  for (const auto& Column : FColumns) {
    const bool Has = Buffer[Column->FOffset] != 0;
    Column->StoreValue(Stored, Has ? Buffer + Column->ValueOffset() : nullptr);
  }
}

void TzbMemFields::InsertRow(const Byte* Buffer, Integer RowIndex, bool Append, Integer Id) {
  const size_t At = Append ? FRowCount : size_t(RowIndex);
  Reserve(FRowCount + 1);
  ++FRowCount;
  ShiftRows(At, FRowCount - 1, 1);
  Byte* Target = Row(Integer(At));
  std::memset(Target, 0, size_t(FStoredRowSize));
  std::memcpy(Target, &Id, sizeof Id);
  CopyRowFrom(Buffer, Integer(At));
  for (TzbMemField* Column : FAutoIncColumns) {
    Integer Given = 0;
    const bool Has = Column->ReadValue(Buffer, &Given);
    Column->ApplyAutoIncrement(Target, Has ? &Given : nullptr);
  }
}

void TzbMemFields::DeleteRow(Integer RowIndex) {
  ReleaseRow(Row(RowIndex));
  ShiftRows(size_t(RowIndex) + 1, FRowCount, -1);
  --FRowCount;
  // Whole chunks past the rows go back.
  const size_t Needed = (FRowCount + ChunkRows - 1) / ChunkRows;
  if (FChunks.size() > std::max<size_t>(Needed, 1) + 1) FChunks.resize(Needed + 1);
}

void TzbMemFields::MoveRow(Integer From, Integer To) {
  if (From == To) return;
  std::vector<Byte> Moving(Row(From), Row(From) + FStoredRowSize);
  if (From < To)
    ShiftRows(size_t(From) + 1, size_t(To) + 1, -1);
  else
    ShiftRows(size_t(To), size_t(From), 1);
  std::memcpy(Row(To), Moving.data(), Moving.size());
}

void TzbMemFields::PermuteRows(const std::vector<Integer>& Order) {
  std::vector<std::unique_ptr<Byte[]>> Old;
  Old.swap(FChunks);
  const size_t Size = size_t(FStoredRowSize);
  auto OldRow = [&](size_t I) { return Old[I >> ChunkShift].get() + (I & (ChunkRows - 1)) * Size; };
  const size_t Count = FRowCount;
  FRowCount = 0;
  FFirstChunkRows = 0;
  Reserve(Count);
  FRowCount = Count;
  // Rows are read where they lie (in any order) and written in order.
  constexpr size_t Ahead = 8;
  for (size_t I = 0; I < Count; ++I) {
    if (I + Ahead < Count) __builtin_prefetch(OldRow(size_t(Order[I + Ahead])));
    std::memcpy(Row(Integer(I)), OldRow(size_t(Order[I])), Size);
  }
}

namespace {

// One pass over the rows of each chunk: the flag test and a typed compare.
template <class T>
Integer ScanEqual(const std::vector<std::unique_ptr<Byte[]>>& Chunks, size_t ChunkRows,
                  size_t RowCount, size_t RowSize, Integer FlagByte, Byte FlagMask,
                  Integer ValueOffset, const Byte* Value) {
  T Key;
  std::memcpy(&Key, Value, sizeof Key);
  constexpr size_t Ahead = 16;
  for (size_t First = 0, Chunk = 0; First < RowCount; First += ChunkRows, ++Chunk) {
    const Byte* Base = Chunks[Chunk].get();
    const size_t Rows = std::min(ChunkRows, RowCount - First);
    for (size_t I = 0; I < Rows; ++I) {
      const Byte* Row = Base + I * RowSize;
      if (I + Ahead < Rows) __builtin_prefetch(Row + Ahead * RowSize);
      T Cell;
      std::memcpy(&Cell, Row + ValueOffset, sizeof Cell);
      if (Cell == Key && (Row[FlagByte] & FlagMask)) return Integer(First + I);
    }
  }
  return -1;
}

} // namespace

Integer TzbMemFields::FindBytes(const TzbMemField* Column, const Byte* Value) const {
  auto Scan = [&](auto Type) {
    return ScanEqual<decltype(Type)>(FChunks, ChunkRows, FRowCount, size_t(FStoredRowSize),
                                     Column->FFlagByte, Column->FFlagMask, Column->FRowOffset,
                                     Value);
  };
  // A RecId given another value than its row's id is not in the row.
  switch (Column->FInRowId && !FOwnRecIds.empty() ? 0 : Column->FDataSize) {
  case 1:
    return Scan(uint8_t());
  case 2:
    return Scan(uint16_t());
  case 4:
    return Scan(uint32_t());
  case 8:
    return Scan(uint64_t());
  default:
    for (Integer I = 0; I < Integer(FRowCount); ++I)
      if (const Byte* Cell = Column->ValueInRow(I);
          Cell && std::memcmp(Cell, Value, size_t(Column->FDataSize)) == 0)
        return I;
    return -1;
  }
}

bool TzbMemFields::GetValue(const Byte* Buffer, void* Dest, const TField* Field) const {
  const TzbMemField* Column = FieldOf(Field);
  return Column && Column->ReadValue(Buffer, Dest);
}

void TzbMemFields::SetValue(Byte* Buffer, const void* Source, const TField* Field) {
  const TzbMemField* Column = FieldOf(Field);
  if (!Column) return;
  if (Field->Calculated() && FTable->State() == dsCalcFields) return;
  Column->WriteValue(Buffer, Source);
}

void TzbMemFields::Clear() {
  ClearRows();
  FRowsCreated = false;
  FColumns.clear();
  FDropped.clear();
  FColumnOfField.clear();
  FCopyPlan.clear();
  FCalcFields.clear();
  FAutoIncColumns.clear();
  FRowIdColumn = nullptr;
  FFlagBits = FValueBytes = FCellStart = FStoredRowSize = 0;
}
