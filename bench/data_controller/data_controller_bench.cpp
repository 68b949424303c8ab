// An unbound data controller with 1,000,000 records of (integer, integer
// group key with 1,000 values, float, string) against the same work in an
// in-memory SQLite database, and against a plain std::stable_sort of record
// indexes: load, sorts, grouping with footer and group sums, a filter of two
// conditions, and a single value change.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchRows.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"

namespace {

constexpr Integer Rows = 1000000;

const std::vector<TBenchRow>& Data() {
  static const std::vector<TBenchRow> Rows_ = MakeBenchRows(Rows, 42);
  return Rows_;
}

TBenchController& Loaded() {
  static TBenchController* Controller = [] {
    auto* C = new TBenchController;
    C->Load(Data());
    return C;
  }();
  return *Controller;
}

sqlite3* Database() {
  static sqlite3* Db = [] {
    sqlite3* D = nullptr;
    sqlite3_open(":memory:", &D);
    sqlite3_exec(D, "CREATE TABLE t (i INTEGER, k INTEGER, f REAL, s TEXT)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(D, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* Insert = nullptr;
    sqlite3_prepare_v2(D, "INSERT INTO t VALUES (?, ?, ?, ?)", -1, &Insert, nullptr);
    for (const TBenchRow& Row : Data()) {
      sqlite3_bind_int(Insert, 1, Row.I);
      sqlite3_bind_int(Insert, 2, Row.Key);
      sqlite3_bind_double(Insert, 3, Row.F);
      sqlite3_bind_text(Insert, 4, Row.S.c_str(), -1, SQLITE_STATIC);
      sqlite3_step(Insert);
      sqlite3_reset(Insert);
    }
    sqlite3_finalize(Insert);
    sqlite3_exec(D, "COMMIT", nullptr, nullptr, nullptr);
    return D;
  }();
  return Db;
}

Integer StepAll(const char* Sql) {
  sqlite3_stmt* Statement = nullptr;
  sqlite3_prepare_v2(Database(), Sql, -1, &Statement, nullptr);
  Integer Count = 0;
  while (sqlite3_step(Statement) == SQLITE_ROW)
    ++Count;
  sqlite3_finalize(Statement);
  return Count;
}

// Blocks in use, including the large ones the allocator maps on their own.
size_t HeapInUse() {
  const struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

void BM_Controller_Load(benchmark::State& State) {
  Data();
  for (auto _ : State) {
    const size_t Before = HeapInUse();
    auto C = std::make_unique<TBenchController>();
    C->Load(Data());
    const size_t After = HeapInUse();
    State.PauseTiming();
    double Raw = 0;
    for (const TBenchRow& Row : Data())
      Raw += 4 + 4 + 8 + double(Row.S.size());
    State.counters["bytes_per_record"] = double(After - Before) / Rows;
    State.counters["raw_bytes_per_record"] = Raw / Rows;
    State.counters["ratio"] = double(After - Before) / Raw;
    C.reset();
    State.ResumeTiming();
  }
}

void BM_Sqlite_Load(benchmark::State& State) {
  Data();
  for (auto _ : State)
    Database();
}

// Each iteration sorts afresh (ascending and descending alternate).
void SortBy(benchmark::State& State, Integer Item) {
  TBenchController& C = Loaded();
  bool Ascending = true;
  for (auto _ : State) {
    C.ChangeSortOrder(Item, Ascending ? soAscending : soDescending);
    Ascending = !Ascending;
  }
  C.ClearSorting(false);
}

void BM_Controller_SortByFloat(benchmark::State& State) {
  SortBy(State, 2);
}

void BM_Controller_SortByString(benchmark::State& State) {
  SortBy(State, 3);
}

void BM_Sqlite_OrderByFloat(benchmark::State& State) {
  Database();
  for (auto _ : State)
    benchmark::DoNotOptimize(StepAll("SELECT rowid FROM t ORDER BY f, rowid"));
}

void BM_Sqlite_OrderByString(benchmark::State& State) {
  Database();
  for (auto _ : State)
    benchmark::DoNotOptimize(StepAll("SELECT rowid FROM t ORDER BY s, rowid"));
}

void BM_StableSortOfIndexesByFloat(benchmark::State& State) {
  std::vector<Double> Keys;
  for (const TBenchRow& Row : Data())
    Keys.push_back(Row.F);
  std::vector<Integer> Indexes(static_cast<size_t>(Rows));
  for (auto _ : State) {
    std::iota(Indexes.begin(), Indexes.end(), 0);
    std::stable_sort(Indexes.begin(), Indexes.end(),
                     [&](Integer A, Integer B) { return Keys[size_t(A)] < Keys[size_t(B)]; });
    benchmark::DoNotOptimize(Indexes.data());
  }
}

// Group by the key, sort by the float, footer sum and group sums: one pass.
void BM_Controller_SortGroupAndSum(benchmark::State& State) {
  TBenchController& C = Loaded();
  AddFloatSums(C, C.Item(2));
  for (auto _ : State) {
    C.LockChanges();
    C.SetItemGroupIndex(1, 0);
    C.ChangeSortOrder(2, soAscending);
    C.UnlockChanges();
    State.PauseTiming();
    C.LockChanges();
    C.ClearGrouping();
    C.ClearSorting(false);
    C.UnlockChanges();
    State.ResumeTiming();
  }
  C.Summary()->FooterSummaryItems()->Clear();
  C.Summary()->DefaultGroupSummaryItems()->Clear();
}

void BM_Sqlite_SortGroupAndSum(benchmark::State& State) {
  Database();
  for (auto _ : State) {
    benchmark::DoNotOptimize(StepAll("SELECT k, SUM(f), COUNT(*) FROM t GROUP BY k ORDER BY k"));
    benchmark::DoNotOptimize(StepAll("SELECT rowid FROM t ORDER BY k, f, rowid"));
    benchmark::DoNotOptimize(StepAll("SELECT SUM(f) FROM t"));
  }
}

void BM_Controller_FilterTwoConditions(benchmark::State& State) {
  TBenchController& C = Loaded();
  TgwDataFilterCriteria* Filter = C.Filter();
  Filter->AppendCondition(nullptr, C.Item(0), fokLess, 500000, "");
  Filter->AppendCondition(nullptr, C.Item(2), fokGreater, 5000.0, "");
  for (auto _ : State) {
    Filter->SetActive(true);
    benchmark::DoNotOptimize(C.GetVisibleRecordCount());
    State.PauseTiming();
    Filter->SetActive(false);
    State.ResumeTiming();
  }
  Filter->DeleteAllItems();
}

void BM_Sqlite_WhereTwoConditions(benchmark::State& State) {
  Database();
  for (auto _ : State)
    benchmark::DoNotOptimize(StepAll("SELECT rowid FROM t WHERE i < 500000 AND f > 5000.0"));
}

// Sorted by the float and grouped by the key with a footer sum of the
// float: a change of the integer column re-sorts and re-sums nothing; a
// change of a summed value re-sums (no re-sort either). SummedItem -1: no sum.
void ChangeOneValue(benchmark::State& State, Integer SummedItem) {
  TBenchController& C = Loaded();
  if (SummedItem >= 0)
    C.Summary()->FooterSummaryItems()->AddItem(C.Item(SummedItem), spFooter, skSum);
  C.LockChanges();
  C.SetItemGroupIndex(1, 0);
  C.ChangeSortOrder(2, soAscending);
  C.UnlockChanges();
  Integer Value = 0;
  for (auto _ : State)
    C.WriteCellValue(12345, 0, ++Value);
  C.LockChanges();
  C.ClearGrouping();
  C.ClearSorting(false);
  C.UnlockChanges();
  C.Summary()->FooterSummaryItems()->Clear();
}

void BM_Controller_ChangeOneValue(benchmark::State& State) {
  ChangeOneValue(State, 2);
}

void BM_Controller_ChangeOneSummedValue(benchmark::State& State) {
  ChangeOneValue(State, 0);
}

void BM_Controller_ChangeOneValueNoSummary(benchmark::State& State) {
  ChangeOneValue(State, -1);
}

} // namespace

BENCHMARK(BM_Controller_Load)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sqlite_Load)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Controller_SortByFloat)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Sqlite_OrderByFloat)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_StableSortOfIndexesByFloat)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Controller_SortByString)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Sqlite_OrderByString)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Controller_SortGroupAndSum)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Sqlite_SortGroupAndSum)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Controller_FilterTwoConditions)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Sqlite_WhereTwoConditions)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Controller_ChangeOneValue)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Controller_ChangeOneSummedValue)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_Controller_ChangeOneValueNoSummary)->Unit(benchmark::kMicrosecond)->Iterations(200);

BENCHMARK_MAIN();
