#pragma once
// Shared pieces of the memory-table tests: building tables with fields, and
// an independent writer of the stored-rows stream that lays bytes out as the
// format describes them.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "memdata/zbmdaset.h"
#include "platform/classes/Components.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Streams.h"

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

// Byte-by-byte writer of the stored-rows layout.
class TStoredRowsWriter {
public:
  TStoredRowsWriter& Bytes(const void* Data, size_t Count) {
    const auto* P = static_cast<const unsigned char*>(Data);
    FBytes.insert(FBytes.end(), P, P + Count);
    return *this;
  }
  TStoredRowsWriter& Int8(unsigned char V) { return Bytes(&V, 1); }
  TStoredRowsWriter& Int16(short V) { return Bytes(&V, 2); }
  TStoredRowsWriter& Int32(int V) { return Bytes(&V, 4); }
  TStoredRowsWriter& Double(double V) { return Bytes(&V, 8); }
  TStoredRowsWriter& Text(const std::string& S) { return Bytes(S.data(), S.size()); }

  TStoredRowsWriter& Version(double V) { return Text("Ver").Double(V); }
  // One description: size, type code, name with its terminating zero.
  TStoredRowsWriter& Field(const std::string& Name, int Size, short Code) {
    Int32(Size).Int16(Code).Int16(short(Name.size() + 1)).Text(Name);
    return Int8(0);
  }
  // Values of the 1.85+ layouts. Null is a string without a value (an
  // ordinal without one still carries its bytes).
  TStoredRowsWriter& Null() { return Int8(0); }
  TStoredRowsWriter& Str(const std::string& S) { return Int8(1).Int32(int(S.size())).Text(S); }
  TStoredRowsWriter& Int(int V) { return Int8(1).Int32(V); }
  TStoredRowsWriter& Bool(bool V) { return Int8(1).Int16(V ? 1 : 0); }
  TStoredRowsWriter& Blob(const std::string& S) { return Int32(int(S.size())).Text(S); }

  const std::vector<unsigned char>& Data() const { return FBytes; }
  size_t Size() const { return FBytes.size(); }
  // The first Count bytes in a memory stream.
  std::unique_ptr<TMemoryStream> Stream(size_t Count = size_t(-1)) const {
    auto Result = std::make_unique<TMemoryStream>();
    Count = std::min(Count, FBytes.size());
    if (Count > 0) Result->Write(FBytes.data(), int(Count));
    Result->SetPosition(0);
    return Result;
  }

private:
  std::vector<unsigned char> FBytes;
};

// The application's three tables and their stored rows.
inline const std::vector<std::string>& RaceNames() {
  static const std::vector<std::string> Names = {"1. Люди",    "2. Эльфы", "3. Гномы",
                                                 "4. Хоббиты", "5. Орки",  "6. Гоблины"};
  return Names;
}

inline TStoredRowsWriter OrdersStream() {
  TStoredRowsWriter W;
  W.Version(1.91).Int32(8).Field("R", 50, 1).Field("M", 4, 3);
  for (int I = 1; I <= 6; ++I)
    W.Field("A" + std::to_string(I), 2, 5);
  for (const std::string& Name : RaceNames()) {
    W.Str(Name).Int(0);
    for (int I = 0; I < 6; ++I)
      W.Bool(false);
  }
  return W;
}

inline TStoredRowsWriter InfluenceStream() {
  TStoredRowsWriter W;
  W.Version(1.91).Int32(5).Field("IS_NEUTRAL", 2, 5);
  for (const char* Name : {"OLD_INF", "MONEY_1", "MONEY_2", "NEW_INF"})
    W.Field(Name, 4, 3);
  W.Bool(false).Int(0).Int(0).Int(0).Int(0);
  return W;
}

inline const std::vector<std::pair<std::string, int>>& BattleValues() {
  static const std::vector<std::pair<std::string, int>> Values = {
      {"AA", 100000}, {"AB", 100},   {"DA", 100000}, {"DB", 100}, {"AL", 25000},
      {"AR", 75000},  {"DL", 25000}, {"DR", 75000},  {"KK", 4}};
  return Values;
}

inline TStoredRowsWriter BattleStream() {
  TStoredRowsWriter W;
  W.Version(1.91).Int32(int(BattleValues().size()));
  for (const auto& [Name, Value] : BattleValues())
    W.Field(Name, 4, 3);
  for (const auto& [Name, Value] : BattleValues())
    W.Int(Value);
  return W;
}

// The orders table's fields as the application declares them.
inline void AddOrderFields(TTableFixture& T) {
  T.Add<TStringField>("R", 50);
  T.Add<TIntegerField>("M", 0, true);
  for (int I = 1; I <= 6; ++I)
    T.Add<TBooleanField>("A" + std::to_string(I), 0, true);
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
