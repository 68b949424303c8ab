// Sorting, indexes, Locate and Lookup of the memory table.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "memdata/zbMemCells.h"
#include "memdata/zbMemCollation.h"
#include "memdata/zbMemConsts.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TzbMemIndex) {
  Class.Property("FieldName", &TzbMemIndex::FieldName, &TzbMemIndex::SetFieldName);
  Class.Property("SortOptions", &TzbMemIndex::SortOptions, &TzbMemIndex::SetSortOptions);
}
GW_DEFINE_CLASS(TzbMemIndexes) {}

namespace {

bool IsStringType(TFieldType DataType) {
  return DataType == ftString || DataType == ftFixedChar || DataType == ftWideString ||
         DataType == ftFixedWideChar;
}

// Types whose values are equal exactly when their bytes are.
bool IsWholeNumberType(TFieldType DataType) {
  switch (DataType) {
  case ftSmallint:
  case ftWord:
  case ftInteger:
  case ftAutoInc:
  case ftLargeint:
    return true;
  default:
    return false;
  }
}

// A stored row's RecId (0 without one).
Integer RecIdOf(const TzbMemField* RecId, const Byte* Row) {
  Integer Id = 0;
  if (const Byte* Value = RecId->ValueAt(Row)) std::memcpy(&Id, Value, sizeof Id);
  return Id;
}

template <class T> void Permute(std::vector<T>& List, const std::vector<Integer>& Order) {
  std::vector<T> Result;
  Result.reserve(List.size());
  for (Integer From : Order)
    Result.push_back(std::move(List[size_t(From)]));
  List = std::move(Result);
}

} // namespace

// --- Comparison and sorting ----------------------------------------------------------------------

Integer TzbMemData::CompareCells(const Byte* A, const Byte* B, const TzbMemField* Column,
                                 bool CaseInsensitive) const {
  return zbCompareCells(Column->DataType(), A, B, CaseInsensitive);
}

TzbMemField* TzbMemData::SortedColumn() const {
  return FSortedField ? FStore->FieldOf(FSortedField) : nullptr;
}

Integer TzbMemData::CompareRows(const Byte* A, const Byte* B, const TzbMemField* Column,
                                TzbSortOptions Options) const {
  const Byte* ValueA = Column->ValueAt(A);
  const Byte* ValueB = Column->ValueAt(B);
  // Rows without a value come first in either direction.
  if ((ValueA != nullptr) != (ValueB != nullptr)) return ValueA ? 1 : -1;
  const Integer D =
      ValueA ? CompareCells(ValueA, ValueB, Column, Options.Contains(soCaseInsensitive)) : 0;
  if (D != 0) return Options.Contains(soDesc) ? -D : D;
  return CompareRecIds(A, B);
}

Integer TzbMemData::CompareRecIds(const Byte* A, const Byte* B) const {
  // Equal values (and rows without one) keep the order of their RecIds,
  // ascending in both directions, so that every sort gives one order.
  const TzbMemField* RecId = FRecIdField ? FStore->FieldOf(FRecIdField) : nullptr;
  if (!RecId) return 0;
  const Integer IdA = RecIdOf(RecId, A), IdB = RecIdOf(RecId, B);
  return IdA < IdB ? -1 : IdA > IdB ? 1 : 0;
}

namespace {

// Sort entries carry what decides the order: a key, the RecId and the
// position, so every row has one place.
struct TNumberEntry {
  uint64_t Key;
  Integer RecId, Index;
};

// A string's collation key: its first 8 bytes (big-endian, zero-padded: the
// keys hold no zero byte, so padding orders like the key's end) and the rest
// in the key blocks.
struct TTextEntry {
  uint64_t Prefix;
  const Byte* Key;
  uint32_t Length;
  Integer RecId, Index;
};
static_assert(sizeof(TTextEntry) == 32);

template <class T> bool ByRecIdThenIndex(const T& A, const T& B) {
  return A.RecId != B.RecId ? A.RecId < B.RecId : A.Index < B.Index;
}

// Numbers as unsigned keys in their order: signed integers with the sign
// bit flipped, floats by their bits (negative ones inverted); -0 equals 0,
// and every NaN sorts after every number.
uint64_t WholeKey(Int64 Value) {
  return uint64_t(Value) ^ (uint64_t(1) << 63);
}

uint64_t FloatKey(double Value) {
  if (std::isnan(Value)) return ~uint64_t(0);
  if (Value == 0) Value = 0;
  uint64_t Bits;
  std::memcpy(&Bits, &Value, sizeof Bits);
  return Bits >> 63 ? ~Bits : Bits | (uint64_t(1) << 63);
}

template <class T> T LoadCell(const Byte* Cell) {
  T Value;
  std::memcpy(&Value, Cell, sizeof Value);
  return Value;
}

// Collation keys packed into blocks of a fixed size.
class TKeyBlocks {
public:
  const Byte* Add(const String& Key) {
    if (FBlocks.empty() || FUsed + Key.size() > FSize) {
      FSize = std::max(BlockBytes, Key.size());
      FBlocks.push_back(std::make_unique_for_overwrite<Byte[]>(FSize));
      FUsed = 0;
    }
    Byte* Target = FBlocks.back().get() + FUsed;
    std::memcpy(Target, Key.data(), Key.size());
    FUsed += Key.size();
    return Target;
  }

private:
  static constexpr size_t BlockBytes = size_t(1) << 20;
  std::vector<std::unique_ptr<Byte[]>> FBlocks;
  size_t FUsed = 0, FSize = 0;
};

uint64_t KeyPrefix(const String& Key) {
  uint64_t Prefix = 0;
  for (size_t I = 0; I < 8; ++I)
    Prefix = Prefix << 8 | (I < Key.size() ? static_cast<unsigned char>(Key[I]) : 0);
  return Prefix;
}

Integer CompareTextKeys(const TTextEntry& A, const TTextEntry& B) {
  if (A.Prefix != B.Prefix) return A.Prefix < B.Prefix ? -1 : 1;
  const uint32_t Common = std::min(A.Length, B.Length);
  if (Common > 8)
    if (const int D = std::memcmp(A.Key + 8, B.Key + 8, Common - 8); D != 0) return D;
  return A.Length < B.Length ? -1 : A.Length > B.Length ? 1 : 0;
}

} // namespace

std::vector<Integer> TzbMemData::SortOrder(const TzbMemField* Column,
                                           TzbSortOptions Options) const {
  const TFieldType DataType = Column->DataType();
  const TzbMemField* RecId = FRecIdField ? FStore->FieldOf(FRecIdField) : nullptr;
  const bool Desc = Options.Contains(soDesc);
  const Integer Count = FStore->RowCount();
  // Rows without a value lead in both directions, by RecId.
  std::vector<TNumberEntry> Empty;
  std::vector<Integer> Order;
  Order.reserve(size_t(Count));
  auto EmptyFirst = [&] {
    std::sort(Empty.begin(), Empty.end(), ByRecIdThenIndex<TNumberEntry>);
    for (const TNumberEntry& E : Empty)
      Order.push_back(E.Index);
  };
  auto IdOf = [&](const Byte* Row) { return RecId ? RecIdOf(RecId, Row) : 0; };
  // Entries of the rows with a value, by Compare (negative: A first), then
  // RecId; the empty rows before them.
  auto Ordered = [&](auto MakeEntry, auto Compare) {
    using TEntry = decltype(MakeEntry(nullptr, nullptr, 0));
    std::vector<TEntry> Entries;
    Entries.reserve(size_t(Count));
    for (Integer I = 0; I < Count; ++I) {
      const Byte* Row = FStore->Row(I);
      const Byte* Cell = Column->ValueAt(Row);
      if (Cell)
        Entries.push_back(MakeEntry(Cell, Row, I));
      else
        Empty.push_back({0, IdOf(Row), I});
    }
    std::sort(Entries.begin(), Entries.end(), [&](const TEntry& A, const TEntry& B) {
      const Integer D = Compare(A, B);
      return D != 0 ? D < 0 : ByRecIdThenIndex(A, B);
    });
    EmptyFirst();
    for (const TEntry& E : Entries)
      Order.push_back(E.Index);
    return std::move(Order);
  };
  auto Directed = [Desc](Integer D) { return Desc ? Integer(D < 0) - Integer(D > 0) : D; };

  std::optional<uint64_t (*)(const Byte*)> NumberKey;
  switch (DataType) {
  case ftSmallint:
    NumberKey = [](const Byte* C) { return WholeKey(LoadCell<SmallInt>(C)); };
    break;
  case ftWord:
    NumberKey = [](const Byte* C) { return WholeKey(LoadCell<Word>(C)); };
    break;
  case ftInteger:
  case ftAutoInc:
    NumberKey = [](const Byte* C) { return WholeKey(LoadCell<Integer>(C)); };
    break;
  case ftLargeint:
    NumberKey = [](const Byte* C) { return WholeKey(LoadCell<Int64>(C)); };
    break;
  case ftBoolean:
    NumberKey = [](const Byte* C) { return uint64_t(LoadCell<Word>(C) != 0); };
    break;
  case ftFloat:
  case ftCurrency:
    NumberKey = [](const Byte* C) { return FloatKey(LoadCell<double>(C)); };
    break;
  default:
    break;
  }

  if (NumberKey) {
    // Descending keys are inverted, so they compare as ascending ones.
    return Ordered(
        [&](const Byte* Cell, const Byte* Row, Integer I) {
          const uint64_t Key = (*NumberKey)(Cell);
          return TNumberEntry{Desc ? ~Key : Key, IdOf(Row), I};
        },
        [](const TNumberEntry& A, const TNumberEntry& B) {
          return A.Key < B.Key ? -1 : A.Key > B.Key ? 1 : 0;
        });
  }

  if (DataType == ftString || DataType == ftFixedChar) {
    const TzbCollation& Collation = zbCollation(Options.Contains(soCaseInsensitive));
    TKeyBlocks Blocks;
    String Key;
    return Ordered(
        [&](const Byte* Cell, const Byte* Row, Integer I) {
          const auto* Text = reinterpret_cast<const char*>(Cell);
          Collation.SortKey(Text, std::strlen(Text), Key);
          return TTextEntry{KeyPrefix(Key), Blocks.Add(Key), uint32_t(Key.size()), IdOf(Row), I};
        },
        [&](const TTextEntry& A, const TTextEntry& B) { return Directed(CompareTextKeys(A, B)); });
  }

  // Other types compare their cells.
  const bool CaseInsensitive = Options.Contains(soCaseInsensitive);
  return Ordered(
      [&](const Byte*, const Byte* Row, Integer I) {
        return TNumberEntry{0, IdOf(Row), I};
      },
      [&](const TNumberEntry& A, const TNumberEntry& B) {
        return Directed(CompareCells(Column->ValueInRow(A.Index), Column->ValueInRow(B.Index),
                                     Column, CaseInsensitive));
      });
}

void TzbMemData::SortRows() {
  const TzbMemField* Column = SortedColumn();
  if (!Column || FStore->RowCount() == 0) return;
  const std::vector<Integer> Order = SortOrder(Column, FSortOptions);
  FStore->PermuteRows(Order);
  if (!FRowBlobs.empty()) Permute(FRowBlobs, Order);
  IdsOutOfRowOrder();
  FIndexes->MarkAllDirty();
}

void TzbMemData::ApplySort() {
  FSortedField = nullptr;
  if (Loading() || !FCursorOpen) return;
  FSortedField = FSortedFieldName.empty() ? nullptr : FindField(FSortedFieldName);
  if (!SortedColumn()) return;
  if (Active() && GetRecordCount() > 0 && ActiveBuffer()) UpdateCursorPos();
  // Rebuilding the list goes to the first record and leaves the cursor
  // wherever the buffers were filled up to: keep the position from here.
  const Integer Position = FCursor;
  SortRows();
  RebuildFilteredList();
  if (!FFilteredMode) SetRecNo(Position + 1);
  if (!Active()) return;
  // Filling the buffers moved the cursor past the current record.
  if (GetRecordCount() > 0 && ActiveBuffer()) UpdateCursorPos();
  Resync({});
}

void TzbMemData::SetSortedField(const String& Value) {
  if (Value == FSortedFieldName) {
    FSortedField = FSortedFieldName.empty() || !FCursorOpen ? nullptr : FindField(Value);
    return;
  }
  FSortedFieldName = Value;
  ApplySort();
}

void TzbMemData::SetSortOptions(TzbSortOptions Value) {
  if (Value == FSortOptions) return;
  FSortOptions = Value;
  ApplySort();
}

bool TzbMemData::SearchSorted(const std::vector<Integer>* Order, const Byte* Value,
                              const TzbMemField* Column, TzbSortOptions Options,
                              Integer& Position) const {
  Position = -1;
  const Integer Size = Order ? Integer(Order->size()) : FStore->RowCount();
  if (Size == 0 || !Column) return false;
  Integer Low = FSearchLow < 0 ? 0 : FSearchLow;
  Integer High = FSearchHigh < 0 ? Size - 1 : FSearchHigh;
  const bool CaseInsensitive = Options.Contains(soCaseInsensitive);
  const bool Desc = Options.Contains(soDesc);
  // Where Value stands against the cell at K in the list's order: rows
  // without a value lead in both directions.
  auto Against = [&](Integer K) {
    const Byte* Cell = Column->ValueInRow(Order ? (*Order)[size_t(K)] : K);
    if (!Cell || !Value) return CompareCells(Value, Cell, Column, CaseInsensitive);
    const Integer D = CompareCells(Value, Cell, Column, CaseInsensitive);
    return Desc ? -D : D;
  };
  // The first position whose cell does not precede Value.
  Integer First = Low, Count = High - Low + 1;
  while (Count > 0) {
    const Integer Step = Count / 2;
    if (Against(First + Step) > 0) {
      First += Step + 1;
      Count -= Step + 1;
    } else {
      Count = Step;
    }
  }
  if (First <= High && Against(First) == 0) {
    Position = First;
    return true;
  }
  Position = std::min(First, High);
  return false;
}

void TzbMemData::RepositionCurrentRow() {
  const TzbMemField* Column = SortedColumn();
  const Integer Count = FStore->RowCount();
  if (Loading() || !FCursorOpen || Count < 2 || !Column || FCursor < 0 || FCursor >= Count) return;
  const Byte* Current = FStore->Row(FCursor);
  // The other rows are in order: count those that sort before the current one.
  auto OtherRow = [&](Integer I) { return FStore->Row(I < FCursor ? I : I + 1); };
  Integer First = 0, Remaining = Count - 1;
  while (Remaining > 0) {
    const Integer Step = Remaining / 2;
    if (CompareRows(OtherRow(First + Step), Current, Column, FSortOptions) < 0) {
      First += Step + 1;
      Remaining -= Step + 1;
    } else {
      Remaining = Step;
    }
  }
  if (First != FCursor) MoveRow(FCursor, First);
}

void TzbMemData::MoveRow(Integer From, Integer To) {
  const Integer OldNumber = From + 1, NewNumber = To + 1;
  if (FFilteredMode) {
    const Integer Entry = FilteredIndexOfRow(OldNumber);
    for (Integer& Each : FFilteredRows) {
      if (From < To && Each > OldNumber && Each <= NewNumber) --Each;
      if (From > To && Each >= NewNumber && Each < OldNumber) ++Each;
    }
    if (Entry >= 0) {
      FFilteredRows.erase(FFilteredRows.begin() + Entry);
      const auto Place = std::lower_bound(FFilteredRows.begin(), FFilteredRows.end(), NewNumber);
      FFilteredPosition = Integer(Place - FFilteredRows.begin());
      FFilteredRows.insert(Place, NewNumber);
    }
  }
  auto Move = [&](auto& List) {
    if (List.empty()) return;
    if (From < To)
      std::rotate(List.begin() + From, List.begin() + From + 1, List.begin() + To + 1);
    else
      std::rotate(List.begin() + To, List.begin() + From, List.begin() + From + 1);
  };
  FStore->MoveRow(From, To);
  Move(FRowBlobs);
  FCursor = To;
  IdsOutOfRowOrder();
  FIndexes->MarkAllDirty();
}

// --- Indexes
// ---------------------------------------------------------------------------------------

TzbMemIndex::TzbMemIndex(TCollection* Collection) : TCollectionItem(Collection) {}

TzbMemData* TzbMemIndex::Table() const {
  auto* Indexes = static_cast<TzbMemIndexes*>(Collection());
  return Indexes ? Indexes->Table() : nullptr;
}

void TzbMemIndex::SetFieldName(const String& Value) {
  TzbMemData* Owner = Table();
  if (Owner && (Owner->ComponentState().Contains(csLoading) || Owner->Loading())) {
    FStoredName = Value;
    FFieldName = Value;
    return;
  }
  if (AnsiSameText(Value, FFieldName) && (FField || Value.empty())) return;
  if (Value.empty() || !Owner) {
    FFieldName = Value;
    FField = nullptr;
  } else {
    TField* Field = Owner->FieldByName(Value);
    FFieldName = Field->FieldName();
    FField = Field;
  }
  SetDirty(true);
}

void TzbMemIndex::SetSortOptions(TzbSortOptions Value) {
  if (Value == FSortOptions) return;
  FSortOptions = Value;
  SetDirty(true);
}

void TzbMemIndex::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TzbMemIndex*>(Source)) {
    SetFieldName(Other->FieldName());
    SetSortOptions(Other->SortOptions());
    return;
  }
  TCollectionItem::Assign(Source);
}

void TzbMemIndex::SetDirty(bool Value) {
  if (!Value && !FField) return;
  if (Value == FDirty) return;
  FDirty = Value;
  if (FDirty) FPositions.clear();
}

void TzbMemIndex::Prepare() {
  TzbMemData* Owner = Table();
  if (!FDirty || !FField || !Owner) return;
  const TzbMemField* Column = Owner->Store()->FieldOf(FField);
  if (!Column) return;
  FPositions = Owner->SortOrder(Column, FSortOptions);
  FDirty = false;
}

bool TzbMemIndex::Find(const Byte* Value, Integer& Row) {
  Row = -1;
  Prepare();
  TzbMemData* Owner = Table();
  if (FDirty || !Owner) return false;
  Integer Position = -1;
  const TzbMemField* Column = Owner->Store()->FieldOf(FField);
  if (!Owner->SearchSorted(&FPositions, Value, Column, FSortOptions, Position)) return false;
  Row = FPositions[size_t(Position)];
  return true;
}

void TzbMemIndex::CheckRowOrder(Integer Row) {
  TzbMemData* Owner = Table();
  if (FDirty || !Owner) return;
  const TzbMemField* Column = Owner->Store()->FieldOf(FField);
  const auto It = std::find(FPositions.begin(), FPositions.end(), Row);
  if (!Column || It == FPositions.end()) {
    SetDirty(true);
    return;
  }
  // Judged by the index's own order: the row must still sit between its
  // neighbours in the index.
  const size_t P = size_t(It - FPositions.begin());
  auto RowAt = [&](size_t Q) { return Owner->Store()->Row(FPositions[Q]); };
  const Byte* Edited = Owner->Store()->Row(Row);
  const bool AfterPrevious =
      P == 0 || Owner->CompareRows(RowAt(P - 1), Edited, Column, FSortOptions) < 0;
  const bool BeforeNext = P + 1 == FPositions.size() ||
                          Owner->CompareRows(Edited, RowAt(P + 1), Column, FSortOptions) < 0;
  if (!AfterPrevious || !BeforeNext) SetDirty(true);
}

void TzbMemIndex::ResolveField() {
  TzbMemData* Owner = Table();
  FField = Owner && !FFieldName.empty() ? Owner->FindField(FFieldName) : nullptr;
  SetDirty(true);
}

void TzbMemIndex::ApplyStoredName() {
  const String Name = FStoredName;
  FStoredName.clear();
  FFieldName.clear();
  FField = nullptr;
  SetFieldName(Name);
}

TzbMemIndexes::TzbMemIndexes(TzbMemData* Table)
    : TOwnedCollection(Table, TzbMemIndex::StaticClass()), FTable(Table) {}

TzbMemIndex* TzbMemIndexes::Items(Integer Index) const {
  return static_cast<TzbMemIndex*>(TCollection::Items(Index));
}

TzbMemIndex* TzbMemIndexes::Add() {
  return static_cast<TzbMemIndex*>(TCollection::Add());
}

void TzbMemIndexes::MarkAllDirty() {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->SetDirty(true);
}

void TzbMemIndexes::CheckRowOrder(Integer Row) {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->CheckRowOrder(Row);
}

void TzbMemIndexes::ResetField(const TField* Field) {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->FField == Field) {
      Items(I)->FField = nullptr;
      Items(I)->SetDirty(true);
    }
}

void TzbMemIndexes::ResolveFields() {
  for (Integer I = 0; I < Count(); ++I)
    Items(I)->ResolveField();
}

void TzbMemIndexes::ApplyStoredNames() {
  for (Integer I = 0; I < Count(); ++I)
    if (!Items(I)->FStoredName.empty()) Items(I)->ApplyStoredName();
}

TzbMemIndex* TzbMemIndexes::IndexOfField(const TField* Field) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Field() == Field) return Items(I);
  return nullptr;
}

// --- Locate and Lookup ---------------------------------------------------------------------------

Integer TzbMemData::RowOfRecordPosition(Integer Position) const {
  return FFilteredMode ? FFilteredRows[size_t(Position)] - 1 : Position;
}

Integer TzbMemData::LocateCore(const String& KeyFields, const Variant& KeyValues,
                               TLocateOptions Options) {
  CheckBrowseMode();
  if (GetRecordCount() > 0 && ActiveBuffer()) UpdateCursorPos();
  std::vector<TField*> Keys;
  GetFieldList(Keys, KeyFields);
  if (Keys.empty()) DatabaseErrorFmt(LoadResString(&SzbFieldNotFound), {KeyFields}, this);
  std::vector<const TzbMemField*> Columns;
  for (TField* Key : Keys) {
    const TzbMemField* Column = FStore->FieldOf(Key);
    if (!Column) DatabaseErrorFmt(LoadResString(&SzbUnsupportedKeyField), {Key->FieldName()}, this);
    Columns.push_back(Column);
  }
  if (GetRecordCount() == 0) return -1;
  const bool CaseInsensitive = Options.Contains(loCaseInsensitive);
  const bool Partial = Options.Contains(loPartialKey);
  TField* Single = FindField(KeyFields);
  if (!Single && !VarIsArray(KeyValues)) return -1;
  auto KeyValue = [&](size_t I) {
    return VarIsArray(KeyValues)
               ? VarArrayGet(KeyValues, VarArrayLowBound(KeyValues, 1) + Integer(I))
               : KeyValues;
  };
  // A key value in a cell's form (false: Null, matching only empty cells).
  auto MakeKey = [](const Variant& Value, const TzbMemField* Column, TField* Field,
                    std::vector<Byte>& Buffer) {
    Buffer.assign(size_t(Column->DataSize()), 0);
    return zbVariantToCell(Value, Column->DataType(), Field->Size(), Buffer.data());
  };
  // Whether a key matches a cell (Key nullptr: Null).
  auto Matches = [&](const Byte* Key, const Byte* Cell, const TzbMemField* Column) {
    if (!Key) return Cell == nullptr;
    if (IsWholeNumberType(Column->DataType()))
      return Cell && std::memcmp(Key, Cell, size_t(Column->DataSize())) == 0;
    if (!Cell && !IsStringType(Column->DataType())) return false;
    if (IsStringType(Column->DataType()) && (CaseInsensitive || Partial)) {
      const size_t N = zbTextLength(Column->DataType(), Key);
      const size_t M = zbTextLength(Column->DataType(), Cell);
      if (N == M) return Cell && CompareCells(Key, Cell, Column, CaseInsensitive) == 0;
      return Partial && N > 0 && N < M &&
             zbCompareTextPrefix(Column->DataType(), Key, Cell, N, CaseInsensitive) == 0;
    }
    return Cell && CompareCells(Key, Cell, Column, CaseInsensitive) == 0;
  };

  if (Single && !FFilteredMode) {
    const TzbMemField* Column = FStore->FieldOf(Single);
    TzbMemIndex* Index = Single == FSortedField ? nullptr : FIndexes->IndexOfField(Single);
    const TzbSortOptions IndexOptions = Index ? Index->SortOptions() : FSortOptions;
    if ((Single == FSortedField || Index) &&
        CaseInsensitive == IndexOptions.Contains(soCaseInsensitive)) {
      std::vector<Byte> Buffer;
      const Byte* Key = MakeKey(KeyValue(0), Column, Single, Buffer) ? Buffer.data() : nullptr;
      Integer Row = -1;
      const bool Exact =
          Index ? Index->Find(Key, Row) : SearchSorted(nullptr, Key, Column, FSortOptions, Row);
      if (Row >= 0 && (Exact || Partial) && Matches(Key, Column->ValueInRow(Row), Column))
        return Row;
      // Rows that a partial key matches need not stand at the search's
      // insertion point (descending order, an index's exact search): scan.
      if (!Partial) return -1;
    }
  }

  std::vector<std::vector<Byte>> Buffers(Keys.size());
  std::vector<const Byte*> KeyCells(Keys.size());
  for (size_t I = 0; I < Keys.size(); ++I)
    KeyCells[I] =
        MakeKey(KeyValue(I), Columns[I], Keys[I], Buffers[I]) ? Buffers[I].data() : nullptr;
  // One whole-number key over all rows: a tight scan of the cells.
  if (Keys.size() == 1 && KeyCells[0] && !FFilteredMode &&
      IsWholeNumberType(Columns[0]->DataType()))
    return FStore->FindBytes(Columns[0], KeyCells[0]);
  const Integer Count = GetRecordCount();
  for (Integer Position = 0; Position < Count; ++Position) {
    const Integer Row = RowOfRecordPosition(Position);
    bool All = true;
    for (size_t I = 0; I < Keys.size() && All; ++I)
      All = Matches(KeyCells[I], Columns[I]->ValueInRow(Row), Columns[I]);
    if (All) return Position;
  }
  return -1;
}

bool TzbMemData::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  const Integer Position = LocateCore(KeyFields, KeyValues, Options);
  if (Position < 0) return false;
  if (Position + 1 == RecNo())
    Resync({});
  else
    SetRecNo(Position + 1);
  return true;
}

Integer TzbMemData::LocateRecordNumber(const String& KeyFields, const Variant& KeyValues) {
  const Integer Position = LocateCore(KeyFields, KeyValues, {});
  return Position < 0 ? -1 : Position + 1;
}

Variant TzbMemData::Lookup(const String& KeyFields, const Variant& KeyValues,
                           const String& ResultFields) {
  const Integer Position = LocateCore(KeyFields, KeyValues, {});
  if (Position < 0) return Null();
  const Integer Row = RowOfRecordPosition(Position);
  auto ValueOf = [&](const String& Name) -> Variant {
    TField* Field = FindField(Name);
    if (!Field) return Null();
    if (Field->IsBlob()) {
      const auto* Blobs = size_t(Row) < FRowBlobs.size() ? FRowBlobs[size_t(Row)].get() : nullptr;
      return Blobs ? Variant((*Blobs)[size_t(BlobIndex(Field))]) : Variant(String());
    }
    const TzbMemField* Column = FStore->FieldOf(Field);
    return Column ? zbCellToVariant(Column->DataType(), Column->ValueInRow(Row)) : Null();
  };
  if (ResultFields.find(';') == String::npos) return ValueOf(ResultFields);
  std::vector<String> Names;
  for (Integer Pos = 0; size_t(Pos) < ResultFields.size();)
    Names.push_back(ExtractFieldName(ResultFields, Pos));
  Variant Result = VarArrayCreate({0, Integer(Names.size()) - 1}, varVariant);
  for (size_t I = 0; I < Names.size(); ++I)
    VarArrayPut(Result, ValueOf(Names[I]), Integer(I));
  return Result;
}
