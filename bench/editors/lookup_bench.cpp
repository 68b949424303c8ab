// The lookup combo box over a list of 100,000 names. One typed character
// with incremental filtering, the list's resize and repaint included, beside
// the data controller's own incremental filter; the texts of a screen of 40
// key cells beside reading the texts of known records; and in grid mode the
// dataset searches a screen of 40 cells with 20 keys costs, painted twice.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/support/AllocationCount.h"
#include "bench/support/SmokeRun.h"
#include "data/gwDataController.h"
#include "editors/gwDBLookupComboBox.h"
#include "memdata/zbmdaset.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinMessages.h"

namespace {

const Integer ListRows = SmokeSized<Integer>(100000, 1000);

class TCountingTable : public TzbMemData {
public:
  using TzbMemData::TzbMemData;
  bool Locate(const String& AKeys, const Variant& AValues, TLocateOptions AOptions) override {
    ++Locates;
    return TzbMemData::Locate(AKeys, AValues, AOptions);
  }
  Integer Locates = 0;
};

// The list table, a shown form and a lookup combo box over the list.
class TLookupSession {
public:
  TLookupSession() {
    auto* Id = new TIntegerField(Root.get());
    Id->SetFieldName("ID");
    Id->SetDataSet(List);
    auto* Name = new TStringField(Root.get());
    Name->SetFieldName("NAME");
    Name->SetSize(40);
    Name->SetDataSet(List);
    List->Open();
    List->DisableControls();
    for (Integer I = 1; I <= ListRows; ++I) {
      List->Append();
      Id->SetAsInteger(I);
      Name->SetAsString((I % 2 ? "Name " : "Имя ") + IntToStr(I));
      List->Post();
    }
    List->First();
    List->EnableControls();
    Source->SetDataSet(List);
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 500, 400);
    Edit = new TgwLookupComboBox(Form);
    Edit->SetBounds(10, 10, 200, 21);
    Edit->SetParent(Form);
    TgwLookupComboBoxProperties* P = Edit->Properties();
    P->SetListSource(Source);
    P->SetKeyFieldNames("ID");
    P->SetListFieldNames("NAME");
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TLookupSession() { delete Form; }
  TgwLookupComboBoxProperties* Properties() const { return Edit->Properties(); }

  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TCountingTable* List = new TCountingTable(Root.get());
  TDataSource* Source = new TDataSource(Root.get());
  TForm* Form = nullptr;
  TgwLookupComboBox* Edit = nullptr;
};

// Made once and kept to the program's end, past the units it needs.
TLookupSession& Session() {
  static TLookupSession* Instance = new TLookupSession;
  return *Instance;
}

// The typed "N" keeps the 50,000 odd rows, re-laid out and painted.
void LookupTypeFilteredKey(benchmark::State& State) {
  TLookupSession& S = Session();
  S.Properties()->SetGridMode(false);
  S.Edit->SetFocus();
  Headless::PressKey(VK_F4);
  Headless::ProcessMessages();
  TgwCustomDataController* C = S.Properties()->ListDataController();
  bool Right = S.Edit->PopupOpen();
  for (auto _ : State) {
    Headless::TypeText("N");
    Headless::ProcessMessages();
    State.PauseTiming();
    Right = Right && C->VisibleRowTotal() == ListRows / 2;
    S.Edit->SetText("");
    Headless::ProcessMessages();
    Right = Right && C->VisibleRowTotal() == ListRows;
    State.ResumeTiming();
  }
  Headless::PressKey(VK_ESCAPE);
  Headless::ProcessMessages();
  if (!Right) State.SkipWithError("the typed key did not filter the list");
}
BENCHMARK(LookupTypeFilteredKey)->Unit(benchmark::kMillisecond);

// The peer: the data controller's incremental filter alone.
void ControllerIncrementalFilter(benchmark::State& State) {
  TLookupSession& S = Session();
  TgwCustomDataController* C = S.Properties()->ListDataController();
  bool Right = true;
  for (auto _ : State) {
    C->SetIncrementalFilter(0, "N");
    State.PauseTiming();
    Right = Right && C->VisibleRowTotal() == ListRows / 2;
    C->ClearIncrementalFilter();
    State.ResumeTiming();
  }
  if (!Right) State.SkipWithError("the filter kept other rows");
}
BENCHMARK(ControllerIncrementalFilter)->Unit(benchmark::kMillisecond);

// Forty keys spread over the list, and their records.
std::vector<Integer> ScreenKeys() {
  std::mt19937 Random(45);
  std::uniform_int_distribution<Integer> Pick(1, ListRows);
  std::vector<Integer> Keys;
  for (Integer I = 0; I < 40; ++I)
    Keys.push_back(Pick(Random));
  return Keys;
}

void LookupKeyCellTexts(benchmark::State& State) {
  TLookupSession& S = Session();
  S.Properties()->SetGridMode(false);
  const std::vector<Integer> Keys = ScreenKeys();
  bool Right = true;
  for (auto _ : State)
    for (Integer Key : Keys) {
      String Text;
      S.Properties()->DisplayTextOfKey(Key, Text);
      benchmark::DoNotOptimize(Text);
      Right = Right && Text.size() > 4;
    }
  if (!Right) State.SkipWithError("a key showed no text");
}
BENCHMARK(LookupKeyCellTexts)->Unit(benchmark::kMicrosecond);

// The peer: the texts of the same records, their indexes known.
void ControllerCellTexts(benchmark::State& State) {
  TLookupSession& S = Session();
  S.Properties()->SetGridMode(false);
  TgwCustomDataController* C = S.Properties()->ListDataController();
  std::vector<Integer> Records;
  for (Integer Key : ScreenKeys())
    Records.push_back(Key - 1);
  for (auto _ : State)
    for (Integer Record : Records) {
      String Text;
      C->ReadCellText(Record, 0, Text);
      benchmark::DoNotOptimize(Text);
    }
}
BENCHMARK(ControllerCellTexts)->Unit(benchmark::kMicrosecond);

// Grid mode: forty cells of twenty keys, painted twice from a fresh cache.
void LookupGridModeCellTexts(benchmark::State& State) {
  TLookupSession& S = Session();
  TgwLookupComboBoxProperties* P = S.Properties();
  P->SetGridMode(true);
  const std::vector<Integer> Keys = ScreenKeys();
  Integer First = 0, Second = 0;
  for (auto _ : State) {
    State.PauseTiming();
    P->ResetListCache();
    S.List->Locates = 0;
    State.ResumeTiming();
    for (Integer Paint = 0; Paint < 2; ++Paint) {
      for (Integer Cell = 0; Cell < 40; ++Cell) {
        String Text;
        P->DisplayTextOfKey(Keys[Cell % 20], Text);
        benchmark::DoNotOptimize(Text);
      }
      (Paint == 0 ? First : Second) = S.List->Locates;
    }
  }
  State.counters["locates"] = First;
  State.counters["locates2"] = Second - First;
  P->SetGridMode(false);
  if (First != 20 || Second != First) State.SkipWithError("not one search per key");
}
BENCHMARK(LookupGridModeCellTexts)->Unit(benchmark::kMicrosecond);

// The texts of the same 40 key cells the way a cell shows them: through the
// properties' display text of a value, as the editors' view data asks.
void LookupKeyCellDisplayTexts(benchmark::State& State) {
  TLookupSession& S = Session();
  S.Properties()->SetGridMode(false);
  TgwCustomTextEditProperties* P = S.Properties();
  std::vector<Variant> Keys;
  for (Integer Key : ScreenKeys())
    Keys.emplace_back(Key);
  // The peer's own allocations per cell, for the figure beside ours.
  TgwCustomDataController* C = S.Properties()->ListDataController();
  long Before = Allocations;
  for (Integer Key : ScreenKeys()) {
    String Text;
    C->ReadCellText(Key - 1, 0, Text);
  }
  State.counters["peer allocations/cell"] = double(Allocations - Before) / double(Keys.size());
  bool Right = true;
  Before = Allocations;
  for (auto _ : State)
    for (const Variant& Key : Keys) {
      String Text;
      P->ValueToDisplayText(Key, Text, true);
      benchmark::DoNotOptimize(Text);
      Right = Right && Text.size() > 4;
    }
  State.counters["allocations/cell"] =
      double(Allocations - Before) / double(State.iterations() * Keys.size());
  if (!Right) State.SkipWithError("a key showed no text");
}
BENCHMARK(LookupKeyCellDisplayTexts)->Unit(benchmark::kMicrosecond);

} // namespace
