#pragma once
// Shared pieces of the memory-table tests: building tables with fields; the
// stored-rows writer is shared with the application's tests.

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "memdata/zbmdaset.h"
#include "platform/classes/Components.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Streams.h"
#include "tests/support/rtl/StoredRowsWriter.h"

// A form-like owner with one table; fields are added before opening.
struct TTableFixture {
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());

  template <class F> F* Add(const String& Name, Integer Size = 0, bool Required = false) {
    auto* Field = new F(Root.get());
    Field->SetFieldName(Name);
    if (Size > 0) Field->SetSize(Size);
    Field->SetRequired(Required);
    Field->SetDataSet(Table);
    return Field;
  }
  TField* operator[](const String& Name) const { return Table->FieldByName(Name); }
};

// The orders table's fields as the application declares them.
inline void AddOrderFields(TTableFixture& T) {
  T.Add<TStringField>("R", 50);
  T.Add<TIntegerField>("M", 0, true);
  for (int I = 1; I <= 6; ++I)
    T.Add<TBooleanField>("A" + std::to_string(I), 0, true);
}

inline std::vector<std::string> Strings(std::initializer_list<const char*> Items) {
  return {Items.begin(), Items.end()};
}

// Column values of every record in order (as the fields' AsString).
inline std::vector<std::string> ColumnValues(TzbMemData* Table, const String& Field) {
  std::vector<std::string> Result;
  Table->First();
  while (!Table->Eof()) {
    TField* F = Table->FieldByName(Field);
    Result.push_back(F->IsNull() ? "<null>" : F->AsString());
    Table->Next();
  }
  return Result;
}
