// An unbound data controller with 10,000, 100,000 and 1,000,000 records of
// (integer, integer group key with 1,000 values, float, string) against the
// same work in an in-memory SQLite database: load, sorts, grouping with
// footer and group sums, a filter of two conditions and single value
// changes: of a summed value, and of a grouped one (its record moves to
// another group), beside the same change regrouping every record.
//
// SQLite does the controller's work in one statement where one suffices.
// Every controller sort starts from the unsorted order. Each benchmark
// compares the controller's result with SQLite's once, outside the timed
// region; a mismatch marks the benchmark as failed and the program exits
// with 1. At the end a table gives SQLite's time over the controller's for
// every pair (above 1: the controller is faster), by wall clock and by CPU
// time, the medians where the benchmarks repeat.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchRows.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SmokeRun.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataFilter.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"
#include "platform/classes/TypInfo.h"

namespace {

// Counts the full summary calculations: a change that follows its record
// makes none.
class TCountingSummary : public TgwDataSummary {
  GW_CLASS(TCountingSummary, TgwDataSummary)

public:
  using TgwDataSummary::TgwDataSummary;
  void RunFooterCalculation() override {
    ++FullCalculations;
    TgwDataSummary::RunFooterCalculation();
  }
  Integer FullCalculations = 0;
};

} // namespace

GW_DEFINE_CLASS(TCountingSummary) {}

namespace {

TgwDataControllerParts CountingParts() {
  TgwDataControllerParts Parts = TgwDataControllerParts::Defaults();
  Parts.SummaryClass = TCountingSummary::StaticClass();
  return Parts;
}

Integer FullCalculationsOf(const TgwCustomDataController& C) {
  return static_cast<const TCountingSummary*>(C.Summary())->FullCalculations;
}

bool Failed = false;

void Fail(benchmark::State& State, const std::string& What) {
  Failed = true;
  State.SkipWithError(What.c_str());
}

// Blocks in use, including the large ones the allocator maps on their own.
size_t HeapInUse() {
  const struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

// --- The data, once per size -------------------------------------------------------------

sqlite3* OpenDatabase(const std::vector<TBenchRow>& Rows) {
  sqlite3* D = nullptr;
  sqlite3_open(":memory:", &D);
  sqlite3_exec(D, "CREATE TABLE t (i INTEGER, k INTEGER, f REAL, s TEXT)", nullptr, nullptr,
               nullptr);
  sqlite3_exec(D, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* Insert = nullptr;
  sqlite3_prepare_v2(D, "INSERT INTO t VALUES (?, ?, ?, ?)", -1, &Insert, nullptr);
  for (const TBenchRow& Row : Rows) {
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
}

// Rows, the loaded controller (with the heap it took) and the database of one
// size, made at its first use. Strings of up to 15 bytes (all of these) are
// kept in the controller's columns, so no load reuses text memory another
// one freed and the heap measured is the controller's own.
struct TBenchSet {
  std::vector<TBenchRow> Rows;
  std::unique_ptr<TBenchController> Controller;
  size_t ControllerBytes = 0;
  sqlite3* Db = nullptr;
};

std::map<Integer, TBenchSet>& Sets() {
  static std::map<Integer, TBenchSet> Instance;
  return Instance;
}

TBenchSet& SetOf(benchmark::State& State) {
  const Integer Size = Integer(State.range(0));
  TBenchSet& Set = Sets()[Size];
  if (!Set.Controller) {
    Set.Rows = MakeBenchRows(Size, 42);
    const size_t Before = HeapInUse();
    Set.Controller = std::make_unique<TBenchController>(CountingParts());
    Set.Controller->Load(Set.Rows);
    Set.ControllerBytes = HeapInUse() - Before;
    Set.Db = OpenDatabase(Set.Rows);
  }
  return Set;
}

// --- SQLite helpers -------------------------------------------------------------------------

class TStatement {
public:
  TStatement(sqlite3* Db, const char* Sql) {
    sqlite3_prepare_v2(Db, Sql, -1, &FStatement, nullptr);
  }
  ~TStatement() { sqlite3_finalize(FStatement); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  bool Step() { return sqlite3_step(FStatement) == SQLITE_ROW; }
  void Reset() { sqlite3_reset(FStatement); }
  void Bind(int Index, Int64 Value) { sqlite3_bind_int64(FStatement, Index, Value); }
  Int64 Integer64(int Column) const { return sqlite3_column_int64(FStatement, Column); }
  Double Float(int Column) const { return sqlite3_column_double(FStatement, Column); }

private:
  sqlite3_stmt* FStatement = nullptr;
};

// Record indexes (rowid - 1) in the statement's order.
std::vector<Integer> RecordsOf(sqlite3* Db, const char* Sql) {
  TStatement Statement(Db, Sql);
  std::vector<Integer> Result;
  while (Statement.Step())
    Result.push_back(Integer(Statement.Integer64(0) - 1));
  return Result;
}

void Exec(sqlite3* Db, const char* Sql) {
  sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr);
}

// --- Controller results ---------------------------------------------------------------------

std::vector<Integer> VisibleRecords(const TBenchController& C) {
  std::vector<Integer> Result(size_t(C.GetVisibleRecordCount()));
  for (Integer P = 0; P < Integer(Result.size()); ++P)
    Result[size_t(P)] = C.GetVisibleRecordIndex(P);
  return Result;
}

bool SameSum(Double A, Double B) {
  return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::max(std::fabs(A), std::fabs(B)));
}

// One group of the (single) grouping level: its key, first and last
// record-list positions, and its summary values.
struct TGroupResult {
  Int64 Key;
  Integer First, Last;
  Double Sum;
  Int64 Count;
};

std::vector<TGroupResult> GroupsOf(TBenchController& C, Integer KeyItem) {
  const TgwDataGroups* Groups = C.Info()->DataGroups();
  std::vector<TGroupResult> Result;
  for (Integer G = 0; G < Groups->GetGroupCount(); ++G) {
    const TgwDataGroupInfo* Info = Groups->GetGroupInfo(G);
    const Variant& Values = Info->SummaryValues;
    Result.push_back({C.CellValue(C.GetVisibleRecordIndex(Info->First), KeyItem).AsInt64(),
                      Info->First, Info->Last, VarArrayGet(Values, 0).AsDouble(),
                      VarArrayGet(Values, 1).AsInt64()});
  }
  return Result;
}

const char* const OrderByFloat = "SELECT rowid FROM t ORDER BY f, rowid";
const char* const OrderByString = "SELECT rowid FROM t ORDER BY s, rowid";
const char* const WhereTwoConditions = "SELECT rowid FROM t WHERE i < 500000 AND f > 5000.0";

Int64 SumOfIntegers(sqlite3* Db) {
  TStatement Sum(Db, "SELECT SUM(i) FROM t");
  Sum.Step();
  return Sum.Integer64(0);
}

// A footer sum of the integer item, and its sum and the count per group.
void AddIntegerSums(TBenchController& C) {
  C.Summary()->FooterSummaryItems()->AddItem(C.Item(0), spFooter, skSum);
  C.Summary()->DefaultGroupSummaryItems()->AddItem(C.Item(0), spGroup, skSum);
  C.Summary()->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
}

void AddTwoConditions(TBenchController& C) {
  C.Filter()->AppendCondition(nullptr, C.Item(0), fokLess, 500000, "");
  C.Filter()->AppendCondition(nullptr, C.Item(2), fokGreater, 5000.0, "");
}

// The rows' values as bytes: two integers, a float and the string's.
double RawBytes(const std::vector<TBenchRow>& Rows) {
  double Raw = 0;
  for (const TBenchRow& Row : Rows)
    Raw += 4 + 4 + 8 + double(Row.S.size());
  return Raw;
}

// --- Load and memory ------------------------------------------------------------------------

void BM_Controller_Load(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  for (auto _ : State) {
    auto C = std::make_unique<TBenchController>();
    C->Load(Set.Rows);
    State.PauseTiming();
    if (C->StoredRecordTotal() != Integer(Set.Rows.size())) Fail(State, "records missing");
    C.reset();
    State.ResumeTiming();
  }
  const double Raw = RawBytes(Set.Rows);
  const double Records = double(Set.Rows.size());
  State.counters["bytes_per_record"] = double(Set.ControllerBytes) / Records;
  State.counters["raw_bytes_per_record"] = Raw / Records;
  State.counters["memory_ratio"] = double(Set.ControllerBytes) / Raw;
}

// A fresh controller of the set's rows walked through the states a user
// reaches: loaded, sorted by the float, sorted by the string, sorted and
// grouped with sums, the same after its first change, and filtered. After
// each, the heap the controller holds over the raw bytes of the rows.
void BM_Controller_MemoryByState(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  const double Raw = RawBytes(Set.Rows);
  for (auto _ : State) {
    const size_t Before = HeapInUse();
    auto C = std::make_unique<TBenchController>();
    auto Note = [&](const char* Name) {
      State.counters[Name] = double(HeapInUse() - Before) / Raw;
    };
    C->Load(Set.Rows);
    Note("loaded");
    C->ChangeSortOrder(2, soAscending);
    Note("sorted_float");
    C->ClearSorting(false);
    C->ChangeSortOrder(3, soAscending);
    Note("sorted_string");
    if (VisibleRecords(*C) != RecordsOf(Set.Db, OrderByString))
      Fail(State, "order differs from SQLite");
    C->LockChanges();
    C->ClearSorting(false);
    AddIntegerSums(*C);
    C->SetItemGroupIndex(1, 0);
    C->ChangeSortOrder(2, soAscending);
    C->UnlockChanges();
    Note("grouped");
    C->WriteCellValue(0, 0, Set.Rows[0].I + 1);
    Note("grouped_changed");
    if (C->Summary()->FooterSummaryValue(0).AsInt64() != SumOfIntegers(Set.Db) + 1)
      Fail(State, "footer sum after the change differs from SQLite");
    C->WriteCellValue(0, 0, Set.Rows[0].I);
    C->LockChanges();
    C->ClearGrouping();
    C->ClearSorting(false);
    C->UnlockChanges();
    AddTwoConditions(*C);
    C->Filter()->SetActive(true);
    Note("filtered");
    if (VisibleRecords(*C) != RecordsOf(Set.Db, WhereTwoConditions))
      Fail(State, "filtered records differ from SQLite");
  }
}

void BM_Sqlite_Load(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  for (auto _ : State) {
    sqlite3* Db = OpenDatabase(Set.Rows);
    State.PauseTiming();
    sqlite3_close(Db);
    State.ResumeTiming();
  }
}

// --- Sorting --------------------------------------------------------------------------------

void ControllerSortBy(benchmark::State& State, Integer Item, const char* PeerSql) {
  TBenchSet& Set = SetOf(State);
  TBenchController& C = *Set.Controller;
  for (auto _ : State) {
    C.ChangeSortOrder(Item, soAscending);
    State.PauseTiming();
    C.ClearSorting(false);
    State.ResumeTiming();
  }
  C.ChangeSortOrder(Item, soAscending);
  if (VisibleRecords(C) != RecordsOf(Set.Db, PeerSql)) Fail(State, "order differs from SQLite");
  C.ClearSorting(false);
}

void SqliteSortBy(benchmark::State& State, const char* Sql) {
  TBenchSet& Set = SetOf(State);
  for (auto _ : State)
    benchmark::DoNotOptimize(RecordsOf(Set.Db, Sql).size());
}

void BM_Controller_SortByFloat(benchmark::State& State) {
  ControllerSortBy(State, 2, OrderByFloat);
}
void BM_Sqlite_SortByFloat(benchmark::State& State) {
  SqliteSortBy(State, OrderByFloat);
}
void BM_Controller_SortByString(benchmark::State& State) {
  ControllerSortBy(State, 3, OrderByString);
}
void BM_Sqlite_SortByString(benchmark::State& State) {
  SqliteSortBy(State, OrderByString);
}

// --- Sort, group and sums -------------------------------------------------------------------

// Record order, group rows and sums of SQLite's one ORDER BY, summed while
// stepped: what the controller builds.
struct TGroupedResult {
  std::vector<Integer> Records;
  std::vector<TGroupResult> Groups;
  Double Footer = 0;
};

TGroupedResult SqliteSortGroupAndSum(sqlite3* Db) {
  TStatement Statement(Db, "SELECT rowid, k, f FROM t ORDER BY k, f, rowid");
  TGroupedResult Result;
  Integer Position = 0;
  while (Statement.Step()) {
    const Int64 Key = Statement.Integer64(1);
    const Double F = Statement.Float(2);
    Result.Records.push_back(Integer(Statement.Integer64(0) - 1));
    if (Result.Groups.empty() || Result.Groups.back().Key != Key)
      Result.Groups.push_back({Key, Position, Position, 0, 0});
    TGroupResult& Group = Result.Groups.back();
    Group.Last = Position++;
    Group.Sum += F;
    ++Group.Count;
    Result.Footer += F;
  }
  return Result;
}

bool SameGroups(const std::vector<TGroupResult>& A, const std::vector<TGroupResult>& B) {
  if (A.size() != B.size()) return false;
  for (size_t G = 0; G < A.size(); ++G)
    if (A[G].Key != B[G].Key || A[G].First != B[G].First || A[G].Last != B[G].Last ||
        A[G].Count != B[G].Count || !SameSum(A[G].Sum, B[G].Sum))
      return false;
  return true;
}

// Grouped by the key, sorted by the float: footer sum and group sums of the
// float, and a count per group.
void BM_Controller_SortGroupAndSum(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  TBenchController& C = *Set.Controller;
  AddFloatSums(C, C.Item(2));
  auto Apply = [&] {
    C.LockChanges();
    C.SetItemGroupIndex(1, 0);
    C.ChangeSortOrder(2, soAscending);
    C.UnlockChanges();
  };
  auto Clear = [&] {
    C.LockChanges();
    C.ClearGrouping();
    C.ClearSorting(false);
    C.UnlockChanges();
  };
  for (auto _ : State) {
    Apply();
    State.PauseTiming();
    Clear();
    State.ResumeTiming();
  }
  Apply();
  const TGroupedResult Peer = SqliteSortGroupAndSum(Set.Db);
  if (VisibleRecords(C) != Peer.Records) Fail(State, "order differs from SQLite");
  if (!SameGroups(GroupsOf(C, 1), Peer.Groups)) Fail(State, "groups differ from SQLite");
  if (!SameSum(C.Summary()->FooterSummaryValue(0).AsDouble(), Peer.Footer))
    Fail(State, "footer sum differs from SQLite");
  Clear();
  C.Summary()->FooterSummaryItems()->Clear();
  C.Summary()->DefaultGroupSummaryItems()->Clear();
}

void BM_Sqlite_SortGroupAndSum(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  for (auto _ : State)
    benchmark::DoNotOptimize(SqliteSortGroupAndSum(Set.Db).Footer);
}

// --- Filter ---------------------------------------------------------------------------------

void BM_Controller_FilterTwoConditions(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  TBenchController& C = *Set.Controller;
  TgwDataFilterCriteria* Filter = C.Filter();
  AddTwoConditions(C);
  for (auto _ : State) {
    Filter->SetActive(true);
    State.PauseTiming();
    Filter->SetActive(false);
    State.ResumeTiming();
  }
  Filter->SetActive(true);
  if (VisibleRecords(C) != RecordsOf(Set.Db, WhereTwoConditions))
    Fail(State, "filtered records differ from SQLite");
  Filter->SetActive(false);
  Filter->DeleteAllItems();
}

void BM_Sqlite_FilterTwoConditions(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  for (auto _ : State)
    benchmark::DoNotOptimize(RecordsOf(Set.Db, WhereTwoConditions).size());
}

// --- One value change -----------------------------------------------------------------------

// The n-th change writes this value to this record of the integer item.
Integer ChangedRecord(Integer N, Integer Records) {
  return Integer((UInt64(N) * 2654435761u + 12345) % UInt64(Records));
}
Integer ChangedValue(Integer N) {
  return N % 1000000;
}

// The controller's footer sum, and its group sums and counts when grouped,
// against SQLite's.
bool SameIntegerSums(TBenchController& C, sqlite3* Db) {
  if (C.Summary()->FooterSummaryValue(0).AsInt64() != SumOfIntegers(Db)) return false;
  const TgwDataGroups* Infos = C.Info()->DataGroups();
  if (Infos->GetLevelCount() == 0) return true;
  TStatement Groups(Db, "SELECT k, SUM(i), COUNT(*) FROM t GROUP BY k ORDER BY k");
  Integer G = 0;
  for (; Groups.Step(); ++G) {
    if (G >= Infos->GetGroupCount()) return false;
    const TgwDataGroupInfo* Info = Infos->GetGroupInfo(G);
    if (C.CellValue(C.GetVisibleRecordIndex(Info->First), 1).AsInt64() != Groups.Integer64(0) ||
        VarArrayGet(Info->SummaryValues, 0).AsInt64() != Groups.Integer64(1) ||
        VarArrayGet(Info->SummaryValues, 1).AsInt64() != Groups.Integer64(2))
      return false;
  }
  return G == Infos->GetGroupCount();
}

// Sorted by the float item and grouped by the key, in one change.
void SortByFloatGroupByKey(TBenchController& C) {
  C.LockChanges();
  C.ClearGrouping();
  C.ClearSorting(false);
  C.SetItemGroupIndex(1, 0);
  C.ChangeSortOrder(2, soAscending);
  C.UnlockChanges();
}

enum class TChangeCase { Unsorted, SortedGrouped, FirstAfterSortGroup };

// Sorted by the float and grouped by the key (or neither) with sums of the
// integer item: each iteration changes one integer value; in the first-change
// case the sort and grouping are made again, untimed, before each change,
// and the change alone is timed: resuming the timer reads the process's CPU
// clock through a system call, which right after a sort that evicted every
// cache takes longer than the change itself.
// A row is focused, as in a grid: the change keeps the focus in its place.
// Afterwards SQLite takes the same changes and the sums are compared; then
// both go back.
void ChangeSummedValue(benchmark::State& State, TChangeCase Case) {
  TBenchSet& Set = SetOf(State);
  TBenchController& C = *Set.Controller;
  const Integer Records = Integer(Set.Rows.size());
  AddIntegerSums(C);
  auto SortAndGroup = [&] {
    SortByFloatGroupByKey(C);
    C.FocusRow(1);
  };
  if (Case == TChangeCase::SortedGrouped) SortAndGroup();
  Integer N = 0, Full = 0, Unsorted = 0, FocusMoved = 0;
  for (auto _ : State) {
    if (Case == TChangeCase::FirstAfterSortGroup) {
      State.PauseTiming();
      FocusMoved += N > 0 && C.GetFocusedRowIndex() != 1;
      const Integer BeforeSort = FullCalculationsOf(C);
      SortAndGroup();
      Unsorted += FullCalculationsOf(C) == BeforeSort;
      State.ResumeTiming();
    }
    const Integer Before = FullCalculationsOf(C);
    const Variant Value = ChangedValue(N);
    const auto Start = std::chrono::steady_clock::now();
    C.WriteCellValue(ChangedRecord(N, Records), 0, Value);
    const auto End = std::chrono::steady_clock::now();
    if (Case == TChangeCase::FirstAfterSortGroup)
      State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
    Full += FullCalculationsOf(C) != Before;
    ++N;
  }
  if (Case != TChangeCase::Unsorted) FocusMoved += C.GetFocusedRowIndex() != 1;
  if (Full > 0) Fail(State, "a change calculated the summaries in full");
  if (Unsorted > 0) Fail(State, "a change did not follow a fresh sort and grouping");
  if (FocusMoved > 0) Fail(State, "a change moved the focus");
  TStatement Update(Set.Db, "UPDATE t SET i = ? WHERE rowid = ?");
  auto ApplyToSqlite = [&](auto&& ValueOf) {
    Exec(Set.Db, "BEGIN");
    for (Integer K = 0; K < N; ++K) {
      Update.Bind(1, ValueOf(K));
      Update.Bind(2, ChangedRecord(K, Records) + 1);
      Update.Step();
      Update.Reset();
    }
    Exec(Set.Db, "COMMIT");
  };
  ApplyToSqlite(ChangedValue);
  if (!SameIntegerSums(C, Set.Db)) Fail(State, "sums after the changes differ from SQLite");
  // Back to the original values.
  C.LockChanges();
  for (Integer K = N - 1; K >= 0; --K) {
    const Integer R = ChangedRecord(K, Records);
    C.WriteCellValue(R, 0, Set.Rows[size_t(R)].I);
  }
  C.ClearGrouping();
  C.ClearSorting(false);
  C.UnlockChanges();
  ApplyToSqlite([&](Integer K) { return Set.Rows[size_t(ChangedRecord(K, Records))].I; });
  C.Summary()->FooterSummaryItems()->Clear();
  C.Summary()->DefaultGroupSummaryItems()->Clear();
}

void BM_Controller_ChangeSummedValueSortedGrouped(benchmark::State& State) {
  ChangeSummedValue(State, TChangeCase::SortedGrouped);
}

void BM_Controller_ChangeSummedValueFirstAfterSortGroup(benchmark::State& State) {
  ChangeSummedValue(State, TChangeCase::FirstAfterSortGroup);
}

void BM_Controller_ChangeSummedValueUnsorted(benchmark::State& State) {
  ChangeSummedValue(State, TChangeCase::Unsorted);
}

// The peer of both: the change, then the footer sum and the changed group's
// sum and count in one statement.
void BM_Sqlite_ChangeSummedValue(benchmark::State& State) {
  TBenchSet& Set = SetOf(State);
  const Integer Records = Integer(Set.Rows.size());
  TStatement Update(Set.Db, "UPDATE t SET i = ? WHERE rowid = ?");
  TStatement Sums(Set.Db, "SELECT SUM(i), SUM(CASE WHEN k = ?1 THEN i END), "
                          "COUNT(CASE WHEN k = ?1 THEN 1 END) FROM t");
  Integer N = 0;
  for (auto _ : State) {
    const Integer R = ChangedRecord(N, Records);
    Update.Bind(1, ChangedValue(N));
    Update.Bind(2, R + 1);
    Update.Step();
    Update.Reset();
    Sums.Bind(1, Set.Rows[size_t(R)].Key);
    Sums.Step();
    benchmark::DoNotOptimize(Sums.Integer64(0));
    Sums.Reset();
    ++N;
  }
  Exec(Set.Db, "BEGIN");
  for (Integer K = N - 1; K >= 0; --K) {
    const Integer R = ChangedRecord(K, Records);
    Update.Bind(1, Set.Rows[size_t(R)].I);
    Update.Bind(2, R + 1);
    Update.Step();
    Update.Reset();
  }
  Exec(Set.Db, "COMMIT");
}

// --- One grouped value change ---------------------------------------------------------------

// The n-th change gives this record of the integer item this key.
Integer ChangedKey(Integer N) {
  return Integer((UInt64(N) * 40503u + 7) % 1000);
}

enum class TRegroupCase { Moved, FirstAfterSortGroup, RegroupAll };

// Sorted by the float and grouped by the key with sums of the integer item:
// each iteration gives one record another key. Moved: the record moves to
// its new group; first-change case: the sort and grouping are made again,
// untimed, before each change; RegroupAll: the same change regroups every
// record (a refresh in the same update). Afterwards SQLite takes the same
// changes and the order, the groups and the sums are compared; then both
// go back.
void ChangeGroupedValue(benchmark::State& State, TRegroupCase Case) {
  TBenchSet& Set = SetOf(State);
  TBenchController& C = *Set.Controller;
  const Integer Records = Integer(Set.Rows.size());
  AddIntegerSums(C);
  auto SortAndGroup = [&] { SortByFloatGroupByKey(C); };
  SortAndGroup();
  Integer N = 0, Full = 0, Unsorted = 0;
  for (auto _ : State) {
    if (Case == TRegroupCase::FirstAfterSortGroup) {
      State.PauseTiming();
      const Integer BeforeSort = FullCalculationsOf(C);
      SortAndGroup();
      Unsorted += FullCalculationsOf(C) == BeforeSort;
      State.ResumeTiming();
    }
    const Integer Before = FullCalculationsOf(C);
    if (Case == TRegroupCase::RegroupAll) C.LockChanges();
    C.WriteCellValue(ChangedRecord(N, Records), 1, ChangedKey(N));
    if (Case == TRegroupCase::RegroupAll) {
      C.Refresh();
      C.UnlockChanges();
    }
    Full += FullCalculationsOf(C) != Before;
    ++N;
  }
  if (Case == TRegroupCase::RegroupAll ? Full != N : Full > 0)
    Fail(State, Case == TRegroupCase::RegroupAll ? "a change did not regroup every record"
                                                 : "a change calculated the summaries in full");
  if (Unsorted > 0) Fail(State, "a change did not follow a fresh sort and grouping");
  TStatement Update(Set.Db, "UPDATE t SET k = ? WHERE rowid = ?");
  auto ApplyToSqlite = [&](auto&& KeyOf) {
    Exec(Set.Db, "BEGIN");
    for (Integer K = 0; K < N; ++K) {
      Update.Bind(1, KeyOf(K));
      Update.Bind(2, ChangedRecord(K, Records) + 1);
      Update.Step();
      Update.Reset();
    }
    Exec(Set.Db, "COMMIT");
  };
  ApplyToSqlite(ChangedKey);
  if (VisibleRecords(C) != RecordsOf(Set.Db, "SELECT rowid FROM t ORDER BY k, f, rowid"))
    Fail(State, "order after the changes differs from SQLite");
  if (!SameIntegerSums(C, Set.Db))
    Fail(State, "groups or sums after the changes differ from SQLite");
  C.LockChanges();
  for (Integer K = N - 1; K >= 0; --K) {
    const Integer R = ChangedRecord(K, Records);
    C.WriteCellValue(R, 1, Set.Rows[size_t(R)].Key);
  }
  C.ClearGrouping();
  C.ClearSorting(false);
  C.UnlockChanges();
  // Backwards, so a record changed twice gets its first value back.
  Exec(Set.Db, "BEGIN");
  for (Integer K = N - 1; K >= 0; --K) {
    const Integer R = ChangedRecord(K, Records);
    Update.Bind(1, Set.Rows[size_t(R)].Key);
    Update.Bind(2, R + 1);
    Update.Step();
    Update.Reset();
  }
  Exec(Set.Db, "COMMIT");
  C.Summary()->FooterSummaryItems()->Clear();
  C.Summary()->DefaultGroupSummaryItems()->Clear();
}

void BM_Controller_ChangeGroupedValueMoved(benchmark::State& State) {
  ChangeGroupedValue(State, TRegroupCase::Moved);
}

void BM_Controller_ChangeGroupedValueFirstAfterSortGroup(benchmark::State& State) {
  ChangeGroupedValue(State, TRegroupCase::FirstAfterSortGroup);
}

void BM_Controller_ChangeGroupedValueRegroupAll(benchmark::State& State) {
  ChangeGroupedValue(State, TRegroupCase::RegroupAll);
}

// --- The ratio table ------------------------------------------------------------------------

// Prints the usual table, then SQLite's time over the controller's for every
// benchmark pair BM_Controller_<work>... / BM_Sqlite_<work'>... of one size
// (the peer of a change is BM_Sqlite_ChangeSummedValue), by wall-clock and by
// CPU time: on a shared machine the CPU times show the work where waiting for
// a core swells the wall clock. With repetitions, the median of each.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (!R.error_occurred && R.run_type == Run::RT_Iteration && R.iterations > 0) {
        TTimes& Times = FTimes[R.run_name.str()];
        Times.Real.push_back(R.real_accumulated_time / double(R.iterations));
        Times.Cpu.push_back(R.cpu_accumulated_time / double(R.iterations));
      }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nSQLite time / controller time (above 1: the controller is faster)\n");
    std::printf("  %-44s %8s %8s   %s\n", "work", "wall", "CPU", "(controller against SQLite)");
    for (const auto& [Name, Times] : FTimes) {
      const std::string Prefix = "BM_Controller_";
      if (Name.rfind(Prefix, 0) != 0) continue;
      const std::string Work = Name.substr(Prefix.size());
      std::string PeerWork = Work;
      if (Work.rfind("ChangeSummedValue", 0) == 0)
        PeerWork = "ChangeSummedValue" + Work.substr(Work.find('/'));
      const auto Peer = FTimes.find("BM_Sqlite_" + PeerWork);
      if (Peer == FTimes.end()) continue;
      const double Real = Median(Times.Real), PeerReal = Median(Peer->second.Real);
      const double Cpu = Median(Times.Cpu), PeerCpu = Median(Peer->second.Cpu);
      std::printf(
          "  %-44s %8.2f %8.2f   (wall %.4g ms against %.4g ms, CPU %.4g ms against %.4g ms)\n",
          Work.c_str(), PeerReal / Real, PeerCpu / Cpu, Real * 1e3, PeerReal * 1e3, Cpu * 1e3,
          PeerCpu * 1e3);
    }
  }

private:
  struct TTimes {
    std::vector<double> Real, Cpu; // seconds per iteration, one per repetition
  };
  static double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    const size_t Half = Values.size() / 2;
    return Values.size() % 2 ? Values[Half] : (Values[Half - 1] + Values[Half]) / 2;
  }
  std::map<std::string, TTimes> FTimes;
};

} // namespace

#define GW_SIZES(Benchmark) BENCHMARK(Benchmark)->Apply(SmokeArgs<2000, 10000, 100000, 1000000>)
GW_SIZES(BM_Controller_Load)->Unit(benchmark::kMillisecond)->Iterations(2);
GW_SIZES(BM_Sqlite_Load)->Unit(benchmark::kMillisecond)->Iterations(2);
GW_SIZES(BM_Controller_MemoryByState)->Unit(benchmark::kMillisecond)->Iterations(1);
GW_SIZES(BM_Controller_SortByFloat)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Sqlite_SortByFloat)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Controller_SortByString)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Sqlite_SortByString)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Controller_SortGroupAndSum)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Sqlite_SortGroupAndSum)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Controller_FilterTwoConditions)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Sqlite_FilterTwoConditions)->Unit(benchmark::kMillisecond);
GW_SIZES(BM_Controller_ChangeSummedValueSortedGrouped)->Unit(benchmark::kMicrosecond);
GW_SIZES(BM_Controller_ChangeSummedValueFirstAfterSortGroup)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(8);
GW_SIZES(BM_Controller_ChangeSummedValueUnsorted)->Unit(benchmark::kMicrosecond);
GW_SIZES(BM_Controller_ChangeGroupedValueMoved)->Unit(benchmark::kMicrosecond);
GW_SIZES(BM_Controller_ChangeGroupedValueFirstAfterSortGroup)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(8);
GW_SIZES(BM_Controller_ChangeGroupedValueRegroupAll)->Unit(benchmark::kMicrosecond);
GW_SIZES(BM_Sqlite_ChangeSummedValue)->Unit(benchmark::kMicrosecond);
#undef GW_SIZES

int main(int argc, char** argv) {
  TRatioReporter Reporter;
  const int Exit = RunBenchmarks(argc, argv, &Reporter);
  for (auto& [Size, Set] : Sets())
    sqlite3_close(Set.Db);
  Sets().clear();
  if (Failed) std::fprintf(stderr, "data_controller_bench: a result differs from SQLite\n");
  return Failed ? 1 : Exit;
}
