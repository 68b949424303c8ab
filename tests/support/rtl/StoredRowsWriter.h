#pragma once
// An independent writer of the memory table's stored-rows stream that lays
// the bytes out as the format describes them, and the stored rows of the
// application's three tables; shared by the memory-table and application
// tests. It needs the run-time library's streams alone.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Streams.h"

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
  // The bytes as a form description writes binary data: upper-case hex
  // digits, no separators.
  std::string Hex() const {
    std::string Result;
    char Digits[3];
    for (unsigned char Byte : FBytes) {
      std::snprintf(Digits, sizeof Digits, "%02X", Byte);
      Result += Digits;
    }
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

using TBattleValues = std::vector<std::pair<std::string, int>>;

inline const TBattleValues& BattleValues() {
  static const TBattleValues Values = {{"AA", 100000}, {"AB", 100},   {"DA", 100000},
                                       {"DB", 100},    {"AL", 25000}, {"AR", 75000},
                                       {"DL", 25000},  {"DR", 75000}, {"KK", 4}};
  return Values;
}

// The battle table's one row with the given values, in field order.
inline TStoredRowsWriter BattleStream(const TBattleValues& Values = BattleValues()) {
  TStoredRowsWriter W;
  W.Version(1.91).Int32(int(Values.size()));
  for (const auto& [Name, Value] : Values)
    W.Field(Name, 4, 3);
  for (const auto& [Name, Value] : Values)
    W.Int(Value);
  return W;
}
