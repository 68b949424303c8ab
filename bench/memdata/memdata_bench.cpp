// The memory table against an in-memory SQLite database doing the same
// work: appending 1,000,000 rows of (integer, string, float, Boolean),
// memory per row, sorting by the integer and by the string (each order
// checked against a reference sort), scans (group and sum, a two-condition
// filter) before and after a sort, indexed and unindexed lookups, and (the
// table only) writing and reading a 100,000-row text file. Outside the
// timed region each checks its result: row counts, the table's sums, counts
// and lookups against SQLite's, and the text file read back.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/support/SmokeRun.h"
#include "memdata/zbMemCollation.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/Components.h"
#include "platform/db/Fields.h"

namespace {

const int BigRows = SmokeSized(1000000, 2000);
const int TextRows = SmokeSized(100000, 500);

struct TRowValues {
  int I;
  std::string S;
  double F;
  bool B;
};

TRowValues RowValues(std::mt19937& Random) {
  static const char* const Words[] = {"Люди", "elves", "Dwarves", "hobbits", "Орки", "goblins"};
  const unsigned N = Random();
  return {int(N % 1000000), std::string(Words[N % 6]) + " " + std::to_string(Random() % 100000),
          double(Random() % 100000) / 7.0, N % 2 == 0};
}

struct TMemTable {
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TField *I, *I2, *S, *F, *B;

  // Wide: the benchmark table (I, I2, S(30), F, B); else (I, S(20), F, B).
  explicit TMemTable(bool Wide = true) {
    I = Add<TIntegerField>("I");
    I2 = Wide ? Add<TIntegerField>("I2") : nullptr;
    S = Add<TStringField>("S", Wide ? 30 : 20);
    F = Add<TFloatField>("F");
    B = Add<TBooleanField>("B");
    Table->Open();
  }
  template <class T> TField* Add(const char* Name, int Size = 0) {
    auto* Field = new T(Root.get());
    Field->SetFieldName(Name);
    if (Size) Field->SetSize(Size);
    Field->SetDataSet(Table);
    return Field;
  }
  void Fill(int Count, unsigned Seed = 1) {
    std::mt19937 Random(Seed);
    Table->DisableControls();
    for (int N = 0; N < Count; ++N) {
      const TRowValues V = RowValues(Random);
      Table->Append();
      I->SetAsInteger(V.I);
      I2->SetAsInteger(V.I);
      S->SetAsString(V.S);
      F->SetAsFloat(V.F);
      B->SetAsBoolean(V.B);
      Table->Post();
    }
    Table->EnableControls();
  }
};

struct TSqlite {
  sqlite3* Db = nullptr;
  TSqlite() {
    sqlite3_open(":memory:", &Db);
    Exec("CREATE TABLE t(i INTEGER, i2 INTEGER, s TEXT, f REAL, b INTEGER)");
  }
  ~TSqlite() { sqlite3_close(Db); }
  void Exec(const char* Sql) { sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr); }
  // The first column of the first row of Sql's answer.
  double Number(const std::string& Sql) {
    sqlite3_stmt* Select = nullptr;
    sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Select, nullptr);
    const double Result =
        sqlite3_step(Select) == SQLITE_ROW ? sqlite3_column_double(Select, 0) : -1;
    sqlite3_finalize(Select);
    return Result;
  }
  void Fill(int Count, unsigned Seed = 1) {
    std::mt19937 Random(Seed);
    sqlite3_stmt* Insert = nullptr;
    sqlite3_prepare_v2(Db, "INSERT INTO t VALUES(?,?,?,?,?)", -1, &Insert, nullptr);
    Exec("BEGIN");
    for (int N = 0; N < Count; ++N) {
      const TRowValues V = RowValues(Random);
      sqlite3_bind_int(Insert, 1, V.I);
      sqlite3_bind_int(Insert, 2, V.I);
      sqlite3_bind_text(Insert, 3, V.S.c_str(), int(V.S.size()), SQLITE_STATIC);
      sqlite3_bind_double(Insert, 4, V.F);
      sqlite3_bind_int(Insert, 5, V.B);
      sqlite3_step(Insert);
      sqlite3_reset(Insert);
    }
    Exec("COMMIT");
    sqlite3_finalize(Insert);
  }
};

// One filled table and database shared by the benchmarks that only read.
TMemTable& SharedTable() {
  static TMemTable* Table = [] {
    auto* T = new TMemTable;
    T->Fill(BigRows);
    return T;
  }();
  return *Table;
}

TSqlite& SharedSqlite() {
  static TSqlite* Db = [] {
    auto* D = new TSqlite;
    D->Fill(BigRows);
    D->Exec("CREATE INDEX ti ON t(i)");
    return D;
  }();
  return *Db;
}

// --- Memory: 1M rows of (integer, String(20) of 20 ASCII characters, float,
// Boolean), against the raw value bytes 4 + 20 + 8 + 1.
constexpr double RawRowBytes = 33;

std::string Ascii20(unsigned N) {
  std::string S(20, 'a');
  for (char& C : S) {
    C = char('a' + N % 26);
    N = N / 26 + 7;
  }
  return S;
}

void ExpectRows(benchmark::State& State, double Rows, double Expected) {
  if (Rows != Expected)
    State.SkipWithError(
        (std::to_string(Rows) + " rows instead of " + std::to_string(Expected)).c_str());
}

size_t HeapInUse() {
  const struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd; // blocks on the heap and mapped ones
}

void BM_Table_Memory1M(benchmark::State& State) {
  for (auto _ : State) {
    const size_t Before = HeapInUse();
    TMemTable T(false);
    T.Table->DisableControls();
    for (int N = 0; N < BigRows; ++N) {
      T.Table->Append();
      T.I->SetAsInteger(N);
      T.S->SetAsString(Ascii20(unsigned(N)));
      T.F->SetAsFloat(N / 7.0);
      T.B->SetAsBoolean(N % 2 == 0);
      T.Table->Post();
    }
    T.Table->EnableControls();
    const double PerRow = double(HeapInUse() - Before) / BigRows;
    State.counters["bytes_per_row"] = PerRow;
    State.counters["x_raw"] = PerRow / RawRowBytes;
    ExpectRows(State, T.Table->RecordCount(), BigRows);
  }
}

void BM_Sqlite_Memory1M(benchmark::State& State) {
  for (auto _ : State) {
    const sqlite3_int64 Before = sqlite3_memory_used();
    sqlite3* Db = nullptr;
    sqlite3_open(":memory:", &Db);
    sqlite3_exec(Db, "CREATE TABLE m(i INTEGER, s TEXT, f REAL, b INTEGER)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* Insert = nullptr;
    sqlite3_prepare_v2(Db, "INSERT INTO m VALUES(?,?,?,?)", -1, &Insert, nullptr);
    sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
    for (int N = 0; N < BigRows; ++N) {
      const std::string S = Ascii20(unsigned(N));
      sqlite3_bind_int(Insert, 1, N);
      sqlite3_bind_text(Insert, 2, S.c_str(), int(S.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(Insert, 3, N / 7.0);
      sqlite3_bind_int(Insert, 4, N % 2 == 0);
      sqlite3_step(Insert);
      sqlite3_reset(Insert);
    }
    sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(Insert);
    const double PerRow = double(sqlite3_memory_used() - Before) / BigRows;
    State.counters["bytes_per_row"] = PerRow;
    State.counters["x_raw"] = PerRow / RawRowBytes;
    sqlite3_stmt* Count = nullptr;
    sqlite3_prepare_v2(Db, "SELECT count(*) FROM m", -1, &Count, nullptr);
    sqlite3_step(Count);
    ExpectRows(State, sqlite3_column_int(Count, 0), BigRows);
    sqlite3_finalize(Count);
    sqlite3_close(Db);
  }
}

void BM_Table_Append1M(benchmark::State& State) {
  for (auto _ : State) {
    TMemTable T;
    T.Fill(BigRows);
    State.PauseTiming();
    ExpectRows(State, T.Table->RecordCount(), BigRows);
    State.ResumeTiming();
  }
}

void BM_Sqlite_Insert1M(benchmark::State& State) {
  for (auto _ : State) {
    TSqlite D;
    D.Fill(BigRows);
    State.PauseTiming();
    ExpectRows(State, D.Number("SELECT count(*) FROM t"), BigRows);
    State.ResumeTiming();
  }
}

// The table's order against a reference: the rows' (value, RecId) pairs
// sorted by std::stable_sort with the collation's own comparison.
bool OrderMatchesReference(TMemTable& T, const char* Field) {
  TField* Sorted = T.Table->FieldByName(Field);
  TField* RecId = T.Table->RecIdField();
  struct TItem {
    std::string Text;
    int Number, Id;
  };
  std::vector<TItem> Rows;
  Rows.reserve(BigRows);
  T.Table->DisableControls();
  for (T.Table->First(); !T.Table->Eof(); T.Table->Next())
    Rows.push_back({Sorted->DataType() == ftString ? Sorted->AsString() : std::string(),
                    Sorted->DataType() == ftString ? 0 : Sorted->AsInteger(), RecId->AsInteger()});
  T.Table->EnableControls();
  std::vector<TItem> Reference = Rows;
  const TzbCollation& Collation = zbCollation(false);
  std::sort(Reference.begin(), Reference.end(), [&](const TItem& A, const TItem& B) {
    const int D = Sorted->DataType() == ftString ? Collation.Compare(A.Text.data(), A.Text.size(),
                                                                     B.Text.data(), B.Text.size())
                                                 : (A.Number > B.Number) - (A.Number < B.Number);
    return D != 0 ? D < 0 : A.Id < B.Id;
  });
  for (size_t N = 0; N < Rows.size(); ++N)
    if (Rows[N].Id != Reference[N].Id) return false;
  return Rows.size() == size_t(BigRows);
}

void TableSort(benchmark::State& State, const char* Field) {
  TMemTable& T = SharedTable();
  for (auto _ : State) {
    State.PauseTiming();
    T.Table->SetSortedField("F"); // another order to start from
    State.ResumeTiming();
    T.Table->SetSortedField(Field);
  }
  if (!OrderMatchesReference(T, Field)) State.SkipWithError("order differs from the reference");
}

void SqliteSort(benchmark::State& State, const char* Column) {
  TSqlite& D = SharedSqlite();
  const std::string Sql = std::string("CREATE TABLE sorted AS SELECT * FROM t ORDER BY ") + Column;
  for (auto _ : State) {
    D.Exec(Sql.c_str());
    State.PauseTiming();
    ExpectRows(State, D.Number("SELECT count(*) FROM sorted"), BigRows);
    D.Exec("DROP TABLE sorted");
    State.ResumeTiming();
  }
}

void BM_Table_SortByInteger(benchmark::State& State) {
  TableSort(State, "I");
}
void BM_Sqlite_OrderByInteger(benchmark::State& State) {
  SqliteSort(State, "i");
}
void BM_Table_SortByString(benchmark::State& State) {
  TableSort(State, "S");
}
void BM_Sqlite_OrderByString(benchmark::State& State) {
  SqliteSort(State, "s");
}

// --- Scans through the dataset: group and sum, and a two-condition filter,
// on a table never sorted and on one sorted by the string.
TMemTable& ScanTable(bool Sorted) {
  static TMemTable* Tables[2] = {};
  TMemTable*& T = Tables[Sorted];
  if (!T) {
    T = new TMemTable;
    T->Fill(BigRows);
    if (Sorted) T->Table->SetSortedField("S");
  }
  return *T;
}

void TableGroupSum(benchmark::State& State, bool Sorted) {
  TMemTable& T = ScanTable(Sorted);
  double Sums[2] = {0, 0};
  for (auto _ : State) {
    Sums[0] = Sums[1] = 0;
    T.Table->DisableControls();
    for (T.Table->First(); !T.Table->Eof(); T.Table->Next())
      Sums[T.B->AsBoolean()] += T.F->AsFloat();
    T.Table->EnableControls();
    benchmark::DoNotOptimize(Sums);
  }
  for (int B = 0; B < 2; ++B) {
    const double Peer =
        SharedSqlite().Number("SELECT sum(f) FROM t WHERE b = " + std::to_string(B));
    if (std::fabs(Sums[B] - Peer) > 1e-9 * Peer) State.SkipWithError("sums differ from SQLite");
  }
}

struct TTwoConditions {
  TMemTable* T;
  void Accept(TDataSet*, bool& Accept) { Accept = T->I->AsInteger() < 500000 && T->B->AsBoolean(); }
};

void TableFilter(benchmark::State& State, bool Sorted) {
  TMemTable& T = ScanTable(Sorted);
  TTwoConditions Filter{&T};
  T.Table->SetOnFilterRecord(TFilterRecordEvent(&Filter, &TTwoConditions::Accept));
  const double Peer = SharedSqlite().Number("SELECT count(*) FROM t WHERE i < 500000 AND b = 1");
  for (auto _ : State) {
    T.Table->SetFiltered(true);
    State.PauseTiming();
    ExpectRows(State, T.Table->RecordCount(), Peer);
    T.Table->SetFiltered(false);
    State.ResumeTiming();
  }
  T.Table->SetOnFilterRecord({});
}

void BM_Table_GroupSum(benchmark::State& State) {
  TableGroupSum(State, false);
}
void BM_Table_GroupSumAfterSort(benchmark::State& State) {
  TableGroupSum(State, true);
}
void BM_Table_Filter2(benchmark::State& State) {
  TableFilter(State, false);
}
void BM_Table_Filter2AfterSort(benchmark::State& State) {
  TableFilter(State, true);
}

void SqliteScan(benchmark::State& State, const char* Sql) {
  TSqlite& D = SharedSqlite();
  sqlite3_stmt* Select = nullptr;
  sqlite3_prepare_v2(D.Db, Sql, -1, &Select, nullptr);
  Integer Rows = 0;
  for (auto _ : State) {
    Rows = 0;
    while (sqlite3_step(Select) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_double(Select, 0));
      ++Rows;
    }
    sqlite3_reset(Select);
  }
  sqlite3_finalize(Select);
  if (Rows == 0) State.SkipWithError("no answer");
}

void BM_Sqlite_GroupSum(benchmark::State& State) {
  SqliteScan(State, "SELECT sum(f) FROM t GROUP BY b");
}
void BM_Sqlite_Filter2(benchmark::State& State) {
  SqliteScan(State, "SELECT count(*) FROM t WHERE i < 500000 AND b = 1");
}

// Keys every lookup answers: the values of some rows.
std::vector<int> Keys() {
  std::mt19937 Random(1);
  std::vector<int> Result;
  for (int N = 0; N < BigRows; ++N) {
    const TRowValues V = RowValues(Random);
    if (N % 9973 == 0) Result.push_back(V.I);
  }
  return Result;
}

// Whether every key is found, on a row holding it.
void CheckLocated(benchmark::State& State, TMemTable& T, const char* Field,
                  const std::vector<int>& K) {
  for (int Key : K)
    if (!T.Table->Locate(Field, Key, {}) || T.Table->FieldByName(Field)->AsInteger() != Key)
      return State.SkipWithError("a key was not found");
}

void BM_Table_LocateIndexed(benchmark::State& State) {
  TMemTable& T = SharedTable();
  if (T.Table->Indexes()->Count() == 0) T.Table->Indexes()->Add()->SetFieldName("I");
  const std::vector<int> K = Keys();
  T.Table->Locate("I", K[0], {}); // builds the index once
  size_t N = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(T.Table->Locate("I", K[N++ % K.size()], {}));
  CheckLocated(State, T, "I", K);
}

void SqliteLookup(benchmark::State& State, const char* Sql) {
  TSqlite& D = SharedSqlite();
  sqlite3_stmt* Select = nullptr;
  sqlite3_prepare_v2(D.Db, Sql, -1, &Select, nullptr);
  const std::vector<int> K = Keys();
  size_t N = 0, Found = 0;
  for (auto _ : State) {
    sqlite3_bind_int(Select, 1, K[N++ % K.size()]);
    Found += sqlite3_step(Select) == SQLITE_ROW;
    sqlite3_reset(Select);
  }
  sqlite3_finalize(Select);
  if (Found != N) State.SkipWithError("a key was not found");
}

void BM_Sqlite_LookupIndexed(benchmark::State& State) {
  SqliteLookup(State, "SELECT rowid FROM t WHERE i = ? LIMIT 1");
}

void BM_Table_LocateUnindexed(benchmark::State& State) {
  TMemTable& T = SharedTable();
  const std::vector<int> K = Keys();
  size_t N = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(T.Table->Locate("I2", K[N++ % K.size()], {}));
  CheckLocated(State, T, "I2", K);
}

void BM_Sqlite_LookupUnindexed(benchmark::State& State) {
  SqliteLookup(State, "SELECT rowid FROM t WHERE i2 = ? LIMIT 1");
}

const std::string& TextFileName() {
  static const std::string Name = "/tmp/memdata_bench_" + std::to_string(getpid()) + ".txt";
  return Name;
}

void BM_Table_WriteText100k(benchmark::State& State) {
  TMemTable T;
  T.Fill(TextRows);
  for (auto _ : State)
    T.Table->WriteTextFile(TextFileName());
  TMemTable Back;
  Back.Table->ReadTextFile(TextFileName());
  ExpectRows(State, Back.Table->RecordCount(), TextRows);
  std::remove(TextFileName().c_str());
}

void BM_Table_ReadText100k(benchmark::State& State) {
  {
    TMemTable Source;
    Source.Fill(TextRows);
    Source.Table->WriteTextFile(TextFileName());
  }
  TMemTable T;
  for (auto _ : State)
    T.Table->ReadTextFile(TextFileName());
  std::remove(TextFileName().c_str());
  ExpectRows(State, T.Table->RecordCount(), TextRows);
}

} // namespace

BENCHMARK(BM_Table_Memory1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sqlite_Memory1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Table_Append1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sqlite_Insert1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Table_SortByInteger)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sqlite_OrderByInteger)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_SortByString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sqlite_OrderByString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_GroupSum)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_GroupSumAfterSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sqlite_GroupSum)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_Filter2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_Filter2AfterSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sqlite_Filter2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_LocateIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sqlite_LookupIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Table_LocateUnindexed)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_Sqlite_LookupUnindexed)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_Table_WriteText100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_ReadText100k)->Unit(benchmark::kMillisecond)->Iterations(3);
