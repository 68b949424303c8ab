// Rows stored with the component: the Persistent property and reading its
// stream into the table.

#include <algorithm>
#include <cstring>

#include "memdata/zbMemCells.h"
#include "memdata/zbMemConsts.h"
#include "memdata/zbMemStream.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TzbMemPersistent) {
  Class.Property("Option", &TzbMemPersistent::Option, &TzbMemPersistent::SetOption)
      .Default(poActive);
}

// --- TzbMemPersistent ---------------------------------------------------------------------

TzbMemPersistent::TzbMemPersistent(TzbMemData* Table)
    : FTable(Table), FData(std::make_unique<TMemoryStream>()) {}

TzbMemPersistent::~TzbMemPersistent() = default;

TPersistent* TzbMemPersistent::GetOwner() const {
  return FTable;
}

void TzbMemPersistent::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TzbMemPersistent*>(Source)) {
    FOption = Other->FOption;
    FData->Clear();
    if (Other->FData->Size() > 0) FData->LoadFromStream(Other->FData.get());
    return;
  }
  TPersistent::Assign(Source);
}

void TzbMemPersistent::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream& Stream) {
        FData->Clear();
        FData->CopyFrom(&Stream, 0);
      },
      [this](TStream& Stream) {
        FData->SetPosition(0);
        Stream.CopyFrom(FData.get(), 0);
      },
      FData->Size() > 0);
}

void TzbMemPersistent::LoadIntoTable() {
  if (FData->Size() == 0 || FReading) return;
  FReading = true;
  TryFinally(
      [&] {
        FData->SetPosition(0);
        FTable->LoadPersistentStream(*FData);
      },
      [&] { FReading = false; });
}

// --- Reading a stream into the table -----------------------------------------------------

namespace {

bool IsText(TFieldType DataType) {
  return DataType == ftString || DataType == ftFixedChar;
}

bool IsWideText(TFieldType DataType) {
  return DataType == ftWideString || DataType == ftFixedWideChar;
}

// The reader's value in the cell form of Column; a value of another size
// or kind is cut to what fits and zero-filled.
void ReaderValueToCell(const TzbFieldReader& Reader, const TzbMemField& Column, TField* Field,
                       std::vector<Byte>& Cell) {
  Cell.assign(size_t(Column.DataSize()), 0);
  const bool ReaderWide = Reader.DataType() == ftWideString;
  const bool ReaderText = Reader.DataType() == ftString;
  if (IsText(Column.DataType())) {
    const String Text = ReaderWide ? WideToString(Reader.WideText())
                                   : Reader.Text().substr(0, Reader.Text().find('\0'));
    zbStoreText(Cell.data(), Text.data(), Text.size(), Field->Size());
  } else if (IsWideText(Column.DataType())) {
    const WideString Text = ReaderWide ? Reader.WideText() : StringToWide(Reader.Text());
    zbStoreWideText(Cell.data(), reinterpret_cast<const Byte*>(Text.data()), Text.size(),
                    Field->Size());
  } else if (ReaderWide) {
    const size_t Bytes = std::min(Cell.size(), Reader.WideText().size() * 2);
    std::memcpy(Cell.data(), Reader.WideText().data(), Bytes);
  } else {
    const String& Bytes = ReaderText ? Reader.Text() : Reader.Bytes();
    std::memcpy(Cell.data(), Bytes.data(), std::min(Cell.size(), Bytes.size()));
  }
}

} // namespace

void TzbMemData::StoreLoadedRecord(const TzbMemDataStreamReader& Reader) {
  // Every value is converted and checked before the row exists, so a value
  // the table refuses leaves no half-stored row behind.
  struct TValue {
    TzbMemField* Column;
    std::vector<Byte> Cell;
  };
  std::vector<TValue> Values;
  std::vector<String> Blobs(FBlobFields.size());
  for (TField* Field : *Fields()) {
    if (Field->FieldKind() == fkCalculated || Field->FieldKind() == fkLookup) continue;
    const TzbFieldReader* Source = Reader.ReaderFor(Field);
    if (Field->IsBlob()) {
      if (Source) Blobs[size_t(BlobIndex(Field))] = Source->Bytes();
      continue;
    }
    TzbMemField* Column = FStore->FieldOf(Field);
    if (!Column) continue;
    TValue& Value = Values.emplace_back(TValue{Column, {}});
    if (!Source || !Source->HasValue()) continue;
    ReaderValueToCell(*Source, *Column, Field, Value.Cell);
    // A date or time the type cannot hold would never convert or save.
    if (!zbIsValidCell(Column->DataType(), Value.Cell.data()))
      throw EReadError(LoadResString(&SzbDataIncorrect));
  }
  // Its id for now (the ids are numbered again after loading) is its RecId.
  Byte* Row = FStore->AppendEmptyRow(FStore->RowCount() + 1);
  if (!FBlobFields.empty())
    FRowBlobs.push_back(std::make_unique<std::vector<String>>(std::move(Blobs)));
  // Ids come from the row count (never a filtered count), so they stay unique.
  const Integer Id = FStore->RowCount();
  if (TzbMemField* RecId = FRecIdField ? FStore->FieldOf(FRecIdField) : nullptr) {
    RecId->StoreValue(Row, &Id);
    RecId->ApplyAutoIncrement(Row, &Id);
  }
  for (const TValue& Value : Values) {
    const void* Cell = Value.Cell.empty() ? nullptr : Value.Cell.data();
    Value.Column->StoreValue(Row, Cell);
    if (Value.Column->AutoIncrement()) Value.Column->ApplyAutoIncrement(Row, Cell);
  }
}

void TzbMemData::LoadPersistentStream(TStream& Stream) {
  DisableControls();
  TryFinally(
      [&] {
        // The stored rows replace the table's: an edit of those is dropped.
        if (!Active())
          Open();
        else if (dsEditModes.Contains(State()))
          Cancel();
        ++FLoadingCount;
        TryFinally(
            [&] {
              EmptyRows();
              // The buffers hold records of the rows just dropped.
              ClearBuffers();
              TzbMemDataStreamReader Reader(Stream,
                                            [this](const String& Name) { return FindField(Name); });
              if (Reader.ReadFieldTable())
                while (Reader.ReadRecord())
                  StoreLoadedRecord(Reader);
            },
            [&] {
              --FLoadingCount;
              RenumberRowIds();
              ApplySort();
              RebuildFilteredList();
              if (!FFilteredMode) First();
            });
        Refresh();
      },
      [&] { EnableControls(); });
}
