// The dataset-bound controller over a memory table of 100,000 and 1,000,000
// rows of (integer, integer group key with 1,000 values, float, string):
// opening and the full load, sorting from the unsorted order, grouping with
// sums, and scrolling the grid-mode buffer through the whole table; beside it
// the unbound controller's load of the same rows, for the cost per row of the
// dataset. Outside the timed region each checks its result: the rows
// loaded, the sorted order, the groups and their sums, the rows read.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchRows.h"
#include "bench/support/SmokeRun.h"
#include "data/gwDBDataController.h"
#include "data/gwDataControllerInfo.h"
#include "data/gwDataProvider.h"
#include "data/gwDataSummary.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"

namespace {

// A memory table with its data source, filled once per size.
struct TBenchTable {
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TDataSource* Source = new TDataSource(Root.get());

  explicit TBenchTable(Integer Count) {
    Add<TIntegerField>("I");
    Add<TIntegerField>("Key");
    Add<TFloatField>("F");
    Add<TStringField>("S", 30);
    Source->SetDataSet(Table);
    Table->Open();
    TField* Fields[] = {Table->FieldByName("I"), Table->FieldByName("Key"), Table->FieldByName("F"),
                        Table->FieldByName("S")};
    Table->DisableControls();
    for (const TBenchRow& Row : MakeBenchRows(Count, 7)) {
      Table->Append();
      Fields[0]->SetAsInteger(Row.I);
      Fields[1]->SetAsInteger(Row.Key);
      Fields[2]->SetAsFloat(Row.F);
      Fields[3]->SetAsString(Row.S);
      Table->Post();
    }
    Table->First();
    Table->EnableControls();
  }
  template <class F> void Add(const char* Name, Integer Size = 0) {
    auto* Field = new F(Root.get());
    Field->SetFieldName(Name);
    if (Size > 0) Field->SetSize(Size);
    Field->SetDataSet(Table);
  }
};

TBenchTable& TableOf(Integer Count) {
  static std::map<Integer, std::unique_ptr<TBenchTable>> Tables;
  auto& Slot = Tables[Count];
  if (!Slot) Slot = std::make_unique<TBenchTable>(Count);
  return *Slot;
}

class TBenchDBController : public TgwDBDataController {
public:
  TBenchDBController() : TgwDBDataController(nullptr) {
    for (const char* Name : {"I", "Key", "F", "S"}) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      BindItemToField(Integer(FItems.size()) - 1, Name);
    }
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }
  TObject* Item(Integer Index) const { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

// Shown as seconds per row (e.g. "95n" is 95 ns a row).
void PerRow(benchmark::State& State, Integer Rows) {
  State.counters["per_row"] = benchmark::Counter(
      double(Rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DBController_OpenAndLoad(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  TBenchTable& T = TableOf(Rows);
  for (auto _ : State) {
    auto C = std::make_unique<TBenchDBController>();
    C->SetDataSource(T.Source);
    if (C->StoredRecordTotal() != Rows) State.SkipWithError("rows missing");
    State.PauseTiming();
    C.reset();
    State.ResumeTiming();
  }
  PerRow(State, Rows);
}

void BM_UnboundController_Load(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  const std::vector<TBenchRow> Values = MakeBenchRows(Rows, 7);
  for (auto _ : State) {
    auto C = std::make_unique<TBenchController>();
    C->Load(Values);
    State.PauseTiming();
    C.reset();
    State.ResumeTiming();
  }
  PerRow(State, Rows);
}

TBenchDBController& LoadedOver(Integer Rows) {
  static std::map<Integer, std::unique_ptr<TBenchDBController>> Controllers;
  auto& Slot = Controllers[Rows];
  if (!Slot) {
    Slot = std::make_unique<TBenchDBController>();
    Slot->SetDataSource(TableOf(Rows).Source);
  }
  return *Slot;
}

void BM_DBController_SortByFloat(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  TBenchDBController& C = LoadedOver(Rows);
  for (auto _ : State) {
    C.ChangeSortOrder(2, soAscending);
    State.PauseTiming();
    C.ClearSorting(false);
    State.ResumeTiming();
  }
  PerRow(State, Rows);
  C.ChangeSortOrder(2, soAscending);
  for (Integer P = 1; P < C.GetVisibleRecordCount(); ++P)
    if (C.CellValue(C.GetVisibleRecordIndex(P - 1), 2).AsDouble() >
        C.CellValue(C.GetVisibleRecordIndex(P), 2).AsDouble())
      State.SkipWithError("the records are not in the float's order");
  if (C.GetVisibleRecordCount() != Rows) State.SkipWithError("records missing");
  C.ClearSorting(false);
}

void BM_DBController_GroupWithSums(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  TBenchDBController& C = LoadedOver(Rows);
  AddFloatSums(C, C.Item(2));
  for (auto _ : State) {
    C.LockChanges();
    C.SetItemGroupIndex(1, 0);
    C.UnlockChanges();
    State.PauseTiming();
    C.ClearGrouping();
    State.ResumeTiming();
  }
  C.LockChanges();
  C.SetItemGroupIndex(1, 0);
  C.UnlockChanges();
  double Sum = 0;
  std::set<Integer> Keys;
  for (Integer R = 0; R < C.StoredRecordTotal(); ++R) {
    Sum += C.CellValue(R, 2).AsDouble();
    Keys.insert(C.CellValue(R, 1).AsInteger());
  }
  if (C.Info()->DataGroups()->GetGroupCount() != Integer(Keys.size()) ||
      std::fabs(C.Summary()->FooterSummaryValue(0).AsDouble() - Sum) > 1e-9 * Sum)
    State.SkipWithError("groups or sums differ from the rows'");
  C.ClearGrouping();
  C.Summary()->FooterSummaryItems()->Clear();
  C.Summary()->DefaultGroupSummaryItems()->Clear();
  PerRow(State, Rows);
}

// Page by page from the first record to the last, reading every buffered
// value once, as a grid showing 100 rows would.
void BM_DBController_ScrollGridModeBuffer(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  TBenchTable& T = TableOf(Rows);
  auto C = std::make_unique<TBenchDBController>();
  C->DataModeController()->SetGridMode(true);
  C->SetDataSource(T.Source);
  TgwCustomDataProvider* P = C->Provider();
  Integer Read = 0;
  for (auto _ : State) {
    C->FocusFirstRow();
    Read = 0;
    while (true) {
      for (Integer R = 0; R < C->StoredRecordTotal(); ++R)
        for (Integer Item = 0; Item < 4; ++Item)
          benchmark::DoNotOptimize(C->CellValue(R, Item));
      Read += C->StoredRecordTotal();
      if (T.Table->Eof() || P->IsAtLast() || Read > 2 * Rows) break;
      // A page on: a distance of one moves the buffer by one row.
      P->ScrollBuffer(C->StoredRecordTotal());
    }
    benchmark::DoNotOptimize(Read);
  }
  PerRow(State, Rows);
  if (Read < Rows || Read > 2 * Rows) State.SkipWithError("the table was not read through once");
}

} // namespace

BENCHMARK(BM_UnboundController_Load)
    ->Apply(SmokeArgs<2000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_DBController_OpenAndLoad)
    ->Apply(SmokeArgs<2000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_DBController_SortByFloat)
    ->Apply(SmokeArgs<2000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_DBController_GroupWithSums)
    ->Apply(SmokeArgs<2000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_DBController_ScrollGridModeBuffer)
    ->Apply(SmokeArgs<2000, 100000, 1000000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
