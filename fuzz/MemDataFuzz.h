#pragma once
// Shared by the memory-table targets: a table with a field of each kind the
// files carry, and the check that its rows, written as a tab-separated file
// and read into a fresh table, come back the same.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/Components.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DB.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

inline void FuzzInitMemData() {
  // Never finalised: the registries are static too and may go first at exit.
  static TUnitList* const Units = new TUnitList{ClassesUnit(), DBUnit(), zbmdasetUnit()};
  static const bool Done = (Units->Initialize(), true);
  (void)Done;
}

// A table owned by a form-like root.
struct TFuzzTable {
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());

  TFuzzTable() {
    Add<TIntegerField>("Id");
    Add<TStringField>("Name", 20);
    Add<TWideStringField>("Wide", 10);
    Add<TFloatField>("Amount");
    Add<TBooleanField>("Flag");
    Add<TDateTimeField>("Stamp");
    Add<TCurrencyField>("Price");
    Add<TLargeintField>("Big");
    Add<TMemoField>("Note");
  }
  template <class F> void Add(const String& Name, Integer Size = 0) {
    auto* Field = new F(Root.get());
    Field->SetFieldName(Name);
    if (Size > 0) Field->SetSize(Size);
    Field->SetDataSet(Table);
  }
  // Every record's texts of the fields a text file carries. The file has no
  // blobs, and an empty text stands for no value, so a value whose text is
  // empty counts as none.
  std::vector<std::vector<String>> Rows() {
    std::vector<std::vector<String>> Result;
    for (Table->First(); !Table->Eof(); Table->Next()) {
      std::vector<String> Row;
      for (TField* Field : *Table->Fields()) {
        if (Field == Table->RecIdField() || Field->IsBlob()) continue;
        const String Text = Field->IsNull() ? String() : Field->AsString();
        Row.push_back(Text.empty() ? String("<none>") : "=" + Text);
      }
      Result.push_back(std::move(Row));
    }
    return Result;
  }
};

// A file of this process's own, removed at the end.
struct TFuzzFile {
  explicit TFuzzFile(const char* Tag)
      : Name("/tmp/gw_fuzz_" + std::to_string(getpid()) + "_" + Tag + ".txt") {}
  String Name;
  ~TFuzzFile() { std::remove(Name.c_str()); }
};

inline void FuzzCheckTextFileRoundTrip(TFuzzTable& Source) {
  if (!Source.Table->Active()) return; // nothing was read, nothing is written
  TFuzzFile File("written");
  try {
    Source.Table->WriteTextFile(File.Name);
  } catch (const EDatabaseError&) {
    return; // a value that would break the line layout is refused
  }
  TFuzzTable Copy;
  Copy.Table->ReadTextFile(File.Name);
  const auto Written = Source.Rows(), Read = Copy.Rows();
  for (size_t R = 0; R < std::min(Written.size(), Read.size()); ++R)
    for (size_t C = 0; C < Written[R].size(); ++C)
      if (Written[R][C] != Read[R][C])
        std::fprintf(stderr, "row %zu, column %zu: written %s, read %s\n", R, C,
                     Written[R][C].c_str(), Read[R][C].c_str());
  FuzzCheck(Read == Written, "rows written to a file read back the same");
}
