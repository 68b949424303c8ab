// The row store of a memory table: columns that place typed cells in row
// blocks, and the list of row blocks.

#include <cstring>

#include "memdata/zbMemCells.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DBConsts.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Blocks of row memory grow from FirstChunkRows rows to RowsPerChunk.
constexpr size_t FirstChunkRows = 16;
constexpr size_t RowsPerChunk = 4096;

bool IsText(TFieldType DataType) {
  return DataType == ftString || DataType == ftFixedChar;
}

bool IsWideText(TFieldType DataType) {
  return DataType == ftWideString || DataType == ftFixedWideChar;
}

} // namespace

// --- TzbMemField ------------------------------------------------------------------------

TzbMemField::TzbMemField(TzbMemFields* Owner) : FOwner(Owner), FIndex(Owner->ColumnCount()) {}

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
}

bool TzbMemField::ReadValue(const Byte* Row, void* Dest) const {
  const bool Has = Row[FOffset] != 0;
  if (!Has || Dest == nullptr) return Has;
  const Byte* Value = Row + ValueOffset();
  if (IsText(FDataType)) {
    const size_t Length = strnlen(reinterpret_cast<const char*>(Value), size_t(FDataSize - 1));
    std::memcpy(Dest, Value, Length);
    static_cast<Byte*>(Dest)[Length] = 0;
  } else if (IsWideText(FDataType)) {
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
  if (IsText(FDataType)) {
    const auto* Text = static_cast<const char*>(Source);
    zbStoreText(Value, Text, strnlen(Text, size_t(FDataSize - 1)), FField->Size());
  } else if (IsWideText(FDataType)) {
    const auto* Text = static_cast<const Byte*>(Source);
    zbStoreWideText(Value, Text, zbWideLength(Text, size_t(FDataSize / 2 - 1)), FField->Size());
  } else {
    std::memcpy(Value, Source, size_t(FDataSize));
  }
}

const Byte* TzbMemField::ValueInRow(Integer RowIndex) const {
  const Byte* Row = FOwner->Row(RowIndex);
  return Row[FOffset] != 0 ? Row + ValueOffset() : nullptr;
}

void TzbMemField::ApplyAutoIncrement(Byte* Row, const void* Given) {
  if (Given) {
    Integer Value;
    std::memcpy(&Value, Given, sizeof Value);
    if (Value > FHighestValue) {
      FHighestValue = Value;
      WriteValue(Row, &Value);
      return;
    }
    if (FOwner->Table()->Loading()) {
      WriteValue(Row, &Value);
      return;
    }
  }
  ++FHighestValue;
  WriteValue(Row, &FHighestValue);
}

// --- TzbMemFields -----------------------------------------------------------------------

TzbMemFields::TzbMemFields(TzbMemData* Table) : FTable(Table) {}

TzbMemFields::~TzbMemFields() {
  Clear();
}

TzbMemField* TzbMemFields::AddField(TField* Field) {
  FColumns.push_back(std::make_unique<TzbMemField>(this));
  TzbMemField* Column = FColumns.back().get();
  Column->Bind(Field);
  return Column;
}

TzbMemField* TzbMemFields::FieldOf(const TField* Field) const {
  for (const auto& Column : FColumns)
    if (Column->Field() == Field) return Column.get();
  return nullptr;
}

void TzbMemFields::EnsureField(TField* Field) {
  if (!FieldOf(Field)) AddField(Field);
}

void TzbMemFields::DropField(TField* Field) {
  TzbMemField* Column = FieldOf(Field);
  if (!Column) return;
  std::erase(FAutoIncColumns, Column);
  std::erase_if(FColumns, [Column](const auto& Each) { return Each.get() == Column; });
}

Byte* TzbMemFields::NewRow() {
  const size_t Size = size_t(std::max(FRowSize, 1));
  if (FChunks.empty() || FChunkUsed == FChunkRows) {
    FChunkRows = std::clamp(FChunkRows * 2, FirstChunkRows, RowsPerChunk);
    FChunks.push_back(std::make_unique_for_overwrite<Byte[]>(FChunkRows * Size));
    FChunkUsed = 0;
  }
  Byte* Row = FChunks.back().get() + FChunkUsed++ * Size;
  std::memset(Row, 0, Size);
  return Row;
}

void TzbMemFields::CompactRows() {
  const size_t Size = size_t(std::max(FRowSize, 1));
  const size_t Count = std::max<size_t>(FRows.size(), 1);
  auto Block = std::make_unique_for_overwrite<Byte[]>(Count * Size);
  for (size_t I = 0; I < FRows.size(); ++I) {
    std::memcpy(Block.get() + I * Size, FRows[I], Size);
    FRows[I] = Block.get() + I * Size;
  }
  FChunks.clear();
  FChunks.push_back(std::move(Block));
  FChunkRows = FChunkUsed = Count;
  FDeadRows = 0;
}

void TzbMemFields::ClearRows() {
  FRows.clear();
  FChunks.clear();
  FChunkRows = FChunkUsed = 0;
  FDeadRows = 0;
}

Byte* TzbMemFields::AppendEmptyRow() {
  Byte* Row = NewRow();
  FRows.push_back(Row);
  return Row;
}

void TzbMemFields::CopyRowTo(Byte* Buffer, Integer RowIndex) const {
  if (RowIndex < 0) return;
  std::memcpy(Buffer, Row(RowIndex), size_t(FRowSize));
}

void TzbMemFields::CopyRowFrom(const Byte* Buffer, Integer RowIndex) {
  if (RowIndex < 0) return;
  std::memcpy(Row(RowIndex), Buffer, size_t(FRowSize));
}

void TzbMemFields::InsertRow(const Byte* Buffer, Integer RowIndex, bool Append) {
  Byte* Row = NewRow();
  std::memcpy(Row, Buffer, size_t(FRowSize));
  if (Append)
    FRows.push_back(Row);
  else
    FRows.insert(FRows.begin() + RowIndex, Row);
  for (TzbMemField* Column : FAutoIncColumns) {
    Integer Given = 0;
    const bool Has = Column->ReadValue(Buffer, &Given);
    Column->ApplyAutoIncrement(Row, Has ? &Given : nullptr);
  }
}

void TzbMemFields::DeleteRow(Integer RowIndex) {
  FRows.erase(FRows.begin() + RowIndex);
  // The block's memory returns at the next compaction; compact once the
  // dead rows outnumber the live ones.
  if (++FDeadRows > std::max<size_t>(FRows.size(), RowsPerChunk)) CompactRows();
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
  FCalcFields.clear();
  FAutoIncColumns.clear();
}
