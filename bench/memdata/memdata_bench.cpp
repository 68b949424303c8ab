// The memory table against an in-memory SQLite database doing the same
// work: appending 1,000,000 rows of (integer, string, float, Boolean),
// sorting by the integer and by the string, indexed and unindexed lookups,
// and (the table only) writing and reading a 100,000-row text file.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "memdata/zbmdaset.h"
#include "platform/classes/Components.h"
#include "platform/db/Fields.h"

namespace {

constexpr int BigRows = 1000000;
constexpr int TextRows = 100000;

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

  TMemTable() {
    I = Add<TIntegerField>("I");
    I2 = Add<TIntegerField>("I2");
    S = Add<TStringField>("S", 30);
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

void BM_Table_Append1M(benchmark::State& State) {
  for (auto _ : State) {
    TMemTable T;
    T.Fill(BigRows);
    benchmark::DoNotOptimize(T.Table->RecordCount());
  }
}

void BM_Sqlite_Insert1M(benchmark::State& State) {
  for (auto _ : State) {
    TSqlite D;
    D.Fill(BigRows);
  }
}

void TableSort(benchmark::State& State, const char* Field) {
  TMemTable& T = SharedTable();
  for (auto _ : State) {
    State.PauseTiming();
    T.Table->SetSortedField("F"); // another order to start from
    State.ResumeTiming();
    T.Table->SetSortedField(Field);
  }
}

void SqliteSort(benchmark::State& State, const char* Column) {
  TSqlite& D = SharedSqlite();
  const std::string Sql = std::string("CREATE TABLE sorted AS SELECT * FROM t ORDER BY ") + Column;
  for (auto _ : State) {
    D.Exec(Sql.c_str());
    State.PauseTiming();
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

void BM_Table_LocateIndexed(benchmark::State& State) {
  TMemTable& T = SharedTable();
  if (T.Table->Indexes()->Count() == 0) T.Table->Indexes()->Add()->SetFieldName("I");
  const std::vector<int> K = Keys();
  T.Table->Locate("I", K[0], {}); // builds the index once
  size_t N = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(T.Table->Locate("I", K[N++ % K.size()], {}));
}

void SqliteLookup(benchmark::State& State, const char* Sql) {
  TSqlite& D = SharedSqlite();
  sqlite3_stmt* Select = nullptr;
  sqlite3_prepare_v2(D.Db, Sql, -1, &Select, nullptr);
  const std::vector<int> K = Keys();
  size_t N = 0;
  for (auto _ : State) {
    sqlite3_bind_int(Select, 1, K[N++ % K.size()]);
    benchmark::DoNotOptimize(sqlite3_step(Select));
    sqlite3_reset(Select);
  }
  sqlite3_finalize(Select);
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
}

} // namespace

BENCHMARK(BM_Table_Append1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sqlite_Insert1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Table_SortByInteger)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sqlite_OrderByInteger)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_SortByString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sqlite_OrderByString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_LocateIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sqlite_LookupIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Table_LocateUnindexed)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_Sqlite_LookupUnindexed)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_Table_WriteText100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Table_ReadText100k)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
