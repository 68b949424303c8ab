// A burst of changes in one update bracket: whole-view repaints, size
// changes and layout changes of 50 views posted over and over, 1,000 and
// 10,000 posts. The merge compares each post with the survivors only, so
// ten times the posts should cost about ten times as much, and the burst
// must end in one change per view (the size change covers the other two).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/SmokeRun.h"
#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwDataController.h"
#include "data/gwDataStorage.h"
#include "grid/gwGrid.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

constexpr Integer ViewCount = 50;

class TBenchDataController : public TgwDataController {
  GW_CLASS(TBenchDataController, TgwDataController)

public:
  explicit TBenchDataController(TComponent* AOwner) : TgwDataController(AOwner) {}
  TObject* GetItemObject(Integer) const override { return nullptr; }
  Integer GetItemCount() const override { return 0; }
};

class TBenchView : public TgwCustomGridView {
  GW_CLASS(TBenchView, TgwCustomGridView)

public:
  explicit TBenchView(TComponent* AOwner) : TgwCustomGridView(AOwner) { PrepareInstance(); }

protected:
  TgwCustomGridControllerClass ControllerClass() const override {
    return TgwCustomGridController::StaticClass();
  }
  TgwCustomDataControllerClass DataControllerClass() const override {
    return TBenchDataController::StaticClass();
  }
  TgwCustomGridPainterClass PainterClass() const override {
    return TgwCustomGridPainter::StaticClass();
  }
  TgwCustomGridViewDataClass ViewDataClass() const override {
    return TgwCustomGridViewData::StaticClass();
  }
  TgwCustomGridViewInfoClass ViewInfoClass() const override {
    return TgwCustomGridViewInfo::StaticClass();
  }
};

// Counts the changes it performs.
class TCountingGrid : public TgwGrid {
  GW_CLASS(TCountingGrid, TgwGrid)

public:
  using TgwGrid::TgwGrid;
  Integer Performed = 0;
  void RunChange(TgwGridChangePtr Change) override {
    ++Performed;
    TgwGrid::RunChange(std::move(Change));
  }
};

} // namespace

GW_DEFINE_CLASS(TBenchDataController) {}
GW_DEFINE_CLASS(TBenchView) {}
GW_DEFINE_CLASS(TCountingGrid) {}

namespace {

// A headless form with a grid of 50 top levels, one view each.
struct TWorld {
  Headless::TScreen Screen{1280, 1024};
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit(),
                  gwDataStorageUnit(),
                  gwPCUnit()};
  TForm* Form = nullptr;
  TCountingGrid* Grid = nullptr;
  std::vector<TgwCustomGridView*> Views;

  TWorld() {
    InitControls();
    gwAddGridUnits(Units);
    Units.Initialize();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 800, 600);
    Grid = new TCountingGrid(Form);
    Grid->SetBounds(0, 0, 700, 500);
    Grid->SetParent(Form);
    for (Integer I = 0; I < ViewCount; ++I) {
      auto* View = new TBenchView(Form);
      View->SetParentComponent(Grid);
      Grid->RootLevel()->AddNewChild()->SetGridView(View);
      Views.push_back(View);
    }
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TWorld() {
    delete Form;
    Units.Finalize();
    DoneControls();
  }
};

TWorld& World() {
  static TWorld Instance;
  return Instance;
}

void BM_ChangeBurst(benchmark::State& State) {
  TWorld& W = World();
  const auto Posts = Integer(State.range(0));
  TgwCustomGridView* Bracket = W.Views.front();
  for (auto _ : State) {
    W.Grid->Performed = 0;
    Bracket->LockUpdate();
    for (Integer I = 0; I < Posts; ++I) {
      TgwCustomGridView* View = W.Views[size_t(I % ViewCount)];
      switch ((I / ViewCount) % 3) {
      case 0:
        View->PostRepaint();
        break;
      case 1:
        View->PostSizeChange(false, false);
        break;
      default:
        View->PostLayoutChange(true);
        break;
      }
    }
    Bracket->UnlockUpdate();
  }
  // One size change per view survives; the active view's asks for one
  // grid layout change, which repaints that view.
  if (W.Grid->Performed > ViewCount + 2) State.SkipWithError("the burst was not merged");
  State.counters["performed"] = double(W.Grid->Performed);
}
BENCHMARK(BM_ChangeBurst)->Apply(SmokeArgs<1000, 1000, 10000>)->Unit(benchmark::kMicrosecond);

} // namespace
