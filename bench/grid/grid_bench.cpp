// A burst of changes in one update bracket: whole-view repaints, size
// changes and layout changes of 50 views posted over and over, 1,000 and
// 10,000 posts. The merge compares each post with the survivors only, so
// ten times the posts should cost about ten times as much, and the burst
// must end in one change per view (the size change covers the other two).
//
// Mouse moves over a site of 1,000 cells: each move hit-tests through the
// view's controller and feeds the cell under the pointer, against a plain
// scan of the same rectangles. The moves should cost at most twice the scan
// and allocate nothing.
//
// A table view of 10 columns (integer, float, string, date and Boolean,
// twice) over a 1920 x 1080 site: a full repaint with 1,000 and 1,000,000
// rows, and the first paint of a view made on rows already loaded, against
// a plain device-context loop that fills the same cells, draws the same
// grid lines and the same texts. A repaint should cost at most twice the
// loop and the same at both row counts, a first paint at most 1.5 times a
// repaint, also when the two are timed in turn. The same repaint with the
// indicator and a footer of sums shown beside the header and the group-by
// box gives the parts' share.
//
// A dataset-bound table view of the same 10 columns over a memory table of
// 1,000,000 rows: from binding its data source to its first frame, against
// the dataset-bound controller's own open and load of the same fields,
// which no view follows. The view's part should be small: at most 1.2
// times the controller alone.
//
// The same full repaint with the rows grouped on two levels (the Boolean
// column, then the float column, so that nearly every other row on screen
// is a group row) and a count and a sum shown in every group row, all
// groups expanded: at most 1.3 times the ungrouped repaint, and the same at
// 1,000 and 1,000,000 rows (within 1.1 times).
//
// One value written into an unbound table view of 1,000 and 1,000,000
// rows, against the same write on a data controller that no view follows:
// the view drops its records on every data change, which must cost what
// was made, not what exists, so its share stays the same at both sizes (at
// most 1.2 times the controller alone).
//
// Keys through the table controller on the full-screen view: Page Down
// sent to the site as the keyboard sends it, up to the repaint it asks for,
// each press scrolling a whole page through the first 1,000 rows, against a
// full repaint, with 1,000 and 1,000,000 rows (at most 1.2 times the
// repaint, and the same at both sizes; also timed in turn with the repaint,
// press and repaint alternately); and a value typed into the
// in-place editor of a column the footer sums, posted with Enter, against
// the data controller's own write of one value and one full repaint (at
// most 1.5 times).
//
// 100,000 selected rows of 10 columns copied to the clipboard, against the
// same text built by hand from the data controller's display texts: the
// copy should cost at most 1.3 times that loop.
//
// A column's filter popup opened under its header's filter button and
// painted, over 1,000,000 rows holding 1,000 distinct values, against the
// data controller's own filter value list of that column: the popup's lines,
// list and window should cost at most 0.2 times the list on top of it.
//
// A plain click on a column header sorting 1,000,000 rows by it, up to the
// repaint, against the data controller's sort of the column and one full
// repaint: at most 1.1 times.
//
// With Qt installed the program then starts itself again with --qt-peer to
// run Qt's table view over a model of the same rows and columns in the same
// frame (bench/grid/qt): its full render and its Page Down, which our full
// repaint and our Page Down should not exceed.
//
// Grouping 1,000,000 rows by dragging a header onto the group-by box with
// the real mouse, against the data controller's grouping by the same column
// and the repaint that shows it: at most 1.1 times.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PeerProcess.h"
#include "bench/support/SmokeRun.h"
#include "bench/support/TimeInTurn.h"
#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"
#include "editors/framework/gwEdit.h"
#include "editors/gwEditorsUnits.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridDBTableView.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "grid/gwGridTableView.h"
#include "memdata/zbmdaset.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Text.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowTree.h"
#ifdef GW_GRID_QT_PEER
#include "bench/grid/qt/QtGridPeer.h"
#endif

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
  void RunChange(TgwCustomGridChange& Change) override {
    ++Performed;
    TgwGrid::RunChange(Change);
  }
};

class TBenchHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TBenchHitTest, TgwCustomGridViewHitTest)

public:
  TBenchHitTest() = default;
  Integer HitTestCode() const override { return 100; }
};

class TBenchCell : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TBenchCell, TgwCustomGridViewCellViewInfo)

public:
  using TgwCustomGridViewCellViewInfo::TgwCustomGridViewCellViewInfo;
  TgwCustomGridHitTestClass HitTestClass() const override { return TBenchHitTest::StaticClass(); }
  bool HotTrack() const override { return true; }
  // The state alone: no repaint is posted per move.
  bool InvalidateOnStateChange() const override { return false; }
};

// 1,000 cells of 20 x 10 in rows of 25.
class TCellsViewInfo : public TgwCustomGridViewInfo {
  GW_CLASS(TCellsViewInfo, TgwCustomGridViewInfo)

public:
  explicit TCellsViewInfo(TgwCustomGridView* AView) : TgwCustomGridViewInfo(AView) {
    for (Integer I = 0; I < 1000; ++I) {
      Cells.push_back(std::make_unique<TBenchCell>(this));
      Cells.back()->Calculate((I % 25) * 22, (I / 25) * 12, 20, 10);
      Index.Add(Cells.back().get());
    }
  }
  std::vector<std::unique_ptr<TBenchCell>> Cells;
  TgwGridCellHitIndex Index;
  TgwCustomGridHitTest* HitTestAtPoint(const TPoint& P) override {
    if (TgwCustomGridHitTest* HitTest = Index.HitTestAt(P)) return HitTest;
    return TgwCustomGridViewInfo::HitTestAtPoint(P);
  }
};

class TCellsView : public TBenchView {
  GW_CLASS(TCellsView, TBenchView)

public:
  explicit TCellsView(TComponent* AOwner) : TBenchView(AOwner) { PrepareInstance(); }

protected:
  TgwCustomGridViewInfoClass ViewInfoClass() const override {
    return TCellsViewInfo::StaticClass();
  }
};

} // namespace

GW_DEFINE_CLASS(TBenchDataController) {}
GW_DEFINE_CLASS(TBenchView) {}
GW_DEFINE_CLASS(TCountingGrid) {}
GW_DEFINE_CLASS(TBenchHitTest) {}
GW_DEFINE_CLASS(TBenchCell) {}
GW_DEFINE_CLASS(TCellsViewInfo) {}
GW_DEFINE_CLASS(TCellsView) {}

namespace {

// The peer: the same unbound data with one integer item and no view.
class TBenchValueController : public TgwDataController {
  GW_CLASS(TBenchValueController, TgwDataController)

public:
  TBenchValueController() : TgwDataController(nullptr) {
    LinkItem(&FItem);
    SetItemValueTypeClass(0, TgwIntegerValueType::Class());
  }
  TObject* GetItemObject(Integer) const override { return const_cast<TObject*>(&FItem); }

private:
  TObject FItem;
};

} // namespace

GW_DEFINE_CLASS(TBenchValueController) {}

namespace {

// A headless form with a grid of 50 top levels, one view each.
struct TWorld {
  Headless::TScreen Screen{1920, 1200};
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
    gwAddEditorsUnits(Units);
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

// The points the moves visit: spread over the cells and the gaps between.
std::vector<TPoint> MovePoints(Integer Count) {
  std::vector<TPoint> Points;
  for (Integer I = 0; I < Count; ++I)
    Points.push_back({(I * 37) % 550, (I * 53) % 480});
  return Points;
}

void BM_MouseMovesOverCells(benchmark::State& State) {
  TWorld& W = World();
  static TCellsView* View = [&] {
    auto* V = new TCellsView(W.Form);
    V->SetParentComponent(W.Grid);
    return V;
  }();
  const std::vector<TPoint> Points = MovePoints(Integer(State.range(0)));
  TgwCustomGridController* Controller = View->Controller();
  for (auto _ : State)
    for (const TPoint& P : Points)
      Controller->MouseMove({}, P.X, P.Y);
}
BENCHMARK(BM_MouseMovesOverCells)->Apply(SmokeArgs<1000, 10000>)->Unit(benchmark::kMicrosecond);

// The peer: the first of the same rectangles that holds each point.
void BM_PlainScanOfTheCells(benchmark::State& State) {
  std::vector<TRect> Rects;
  for (Integer I = 0; I < 1000; ++I)
    Rects.push_back(Bounds((I % 25) * 22, (I / 25) * 12, 20, 10));
  const std::vector<TPoint> Points = MovePoints(Integer(State.range(0)));
  Integer Hits = 0;
  for (auto _ : State)
    for (const TPoint& P : Points)
      for (const TRect& R : Rects)
        if (P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom) {
          ++Hits;
          break;
        }
  benchmark::DoNotOptimize(Hits);
}
BENCHMARK(BM_PlainScanOfTheCells)->Apply(SmokeArgs<1000, 10000>)->Unit(benchmark::kMicrosecond);

// Rows 0 .. N-1 hold their index; each write changes one of them.
void FillRows(TgwCustomDataController* Data, Integer Rows) {
  Data->BeginBulkUpdate();
  Data->SetStoredRecordCount(Rows);
  for (Integer R = 0; R < Rows; ++R)
    Data->WriteCellValue(R, 0, R);
  Data->EndBulkUpdate();
}

// A table view on the grid with one integer column holding Rows values.
TgwGridTableView* NewIntegerView(Integer Rows) {
  TWorld& W = World();
  auto* View = new TgwGridTableView(W.Form);
  View->SetParentComponent(W.Grid);
  View->CreateColumn()->DataBinding()->SetValueType("Integer");
  FillRows(View->DataController(), Rows);
  return View;
}

void BM_ValueIntoUnboundView(benchmark::State& State) {
  const auto Rows = Integer(State.range(0));
  auto* View = NewIntegerView(Rows);
  TgwCustomDataController* Data = View->DataController();
  Integer Step = 0;
  for (auto _ : State) {
    Data->WriteCellValue(Step % Rows, 0, Step);
    ++Step;
  }
  if (View->ViewData()->RecordCount() != Rows) State.SkipWithError("the records lost their rows");
  delete View;
}
BENCHMARK(BM_ValueIntoUnboundView)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->Unit(benchmark::kMicrosecond);

void BM_ValueIntoDataControllerAlone(benchmark::State& State) {
  World();
  const auto Rows = Integer(State.range(0));
  TBenchValueController Data;
  FillRows(&Data, Rows);
  Integer Step = 0;
  for (auto _ : State) {
    Data.WriteCellValue(Step % Rows, 0, Step);
    ++Step;
  }
}
BENCHMARK(BM_ValueIntoDataControllerAlone)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->Unit(benchmark::kMicrosecond);

// The two cases above in alternate blocks of writes: the shared machine
// changes speed from one second to the next, so their ratio run apart swings
// more than the view costs. The time shown is a block of the view's writes;
// "ratio" is the view's time over the controller's, "view_ns" and
// "controller_ns" each side's nanoseconds a write.
void BM_ValueIntoUnboundViewInTurn(benchmark::State& State) {
  const auto Rows = Integer(State.range(0));
  auto* View = NewIntegerView(Rows);
  TgwCustomDataController* Data = View->DataController();
  TBenchValueController Alone;
  FillRows(&Alone, Rows);
  constexpr Integer Block = 2000;
  Integer Step = 0;
  const auto TimeBlock = [&](TgwCustomDataController* Target) {
    const auto Start = std::chrono::steady_clock::now();
    for (Integer I = 0; I < Block; ++I, ++Step)
      Target->WriteCellValue(Step % Rows, 0, Step);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  };
  double ViewSeconds = 0, AloneSeconds = 0;
  for (auto _ : State) {
    const double Part = TimeBlock(Data);
    ViewSeconds += Part;
    AloneSeconds += TimeBlock(&Alone);
    State.SetIterationTime(Part);
  }
  if (View->ViewData()->RecordCount() != Rows) State.SkipWithError("the records lost their rows");
  const double Writes = double(State.iterations()) * double(Block);
  State.counters["ratio"] = AloneSeconds > 0 ? ViewSeconds / AloneSeconds : 0;
  State.counters["view_ns"] = 1e9 * ViewSeconds / Writes;
  State.counters["controller_ns"] = 1e9 * AloneSeconds / Writes;
  delete View;
}
BENCHMARK(BM_ValueIntoUnboundViewInTurn)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- Painting a full-screen table view -----------------------------------------------------

constexpr Integer SiteWidth = 1920;
constexpr Integer SiteHeight = 1080;

// A form whose grid's site is 1920 x 1080, and a view of 10 columns holding
// Rows rows, made but not yet shown by a level.
// Ten columns, the five value types twice over, and Rows rows of values.
const char* const TenColumnTypes[5] = {"Integer", "Float", "String", "DateTime", "Boolean"};

void FillTenColumnRows(TgwCustomDataController* Data, Integer Rows) {
  Data->BeginBulkUpdate();
  Data->SetStoredRecordCount(Rows);
  for (Integer R = 0; R < Rows; ++R)
    for (Integer Half = 0; Half < 10; Half += 5) {
      Data->WriteCellValue(R, Half, R);
      Data->WriteCellValue(R, Half + 1, R / 4.0);
      Data->WriteCellValue(R, Half + 2, "text " + std::to_string(R));
      Data->WriteCellValue(R, Half + 3, VarFromDateTime(45000.0 + R % 1000));
      Data->WriteCellValue(R, Half + 4, R % 2 == 0);
    }
  Data->EndBulkUpdate();
}

struct TPaintedTable {
  TForm* Form = nullptr;
  TgwGrid* Grid = nullptr;
  TgwGridLevel* Level = nullptr;
  TgwGridTableView* View = nullptr;

  explicit TPaintedTable(Integer Rows) {
    World();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, SiteWidth + 40, SiteHeight + 80);
    Grid = new TgwGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBorderStyle(gwcbsNone);
    Grid->SetBounds(0, 0, SiteWidth, SiteHeight);
    Level = Grid->RootLevel()->AddNewChild();
    Form->Show();
    Headless::ProcessMessages();
    View = NewView(Rows);
  }
  ~TPaintedTable() { delete Form; }

  // The shown view let go and deleted, and a new one made, not yet shown.
  void Replace(Integer Rows) {
    TgwGridTableView* Old = View;
    Level->SetGridView(nullptr);
    delete Old;
    View = NewView(Rows);
  }

  TgwGridTableView* NewView(Integer Rows) const {
    auto* Made = new TgwGridTableView(Form);
    Made->SetParentComponent(Grid);
    for (Integer C = 0; C < 10; ++C) {
      TgwGridColumn* Column = Made->CreateColumn();
      Column->DataBinding()->SetValueType(TenColumnTypes[C % 5]);
      Column->SetWidth(SiteWidth / 10);
    }
    FillTenColumnRows(Made->DataController(), Rows);
    return Made;
  }
  // Not inlined: a profiler collects exactly what the timed loops time.
  [[gnu::noinline]] void Show(TgwGridTableView* Shown) const {
    Level->SetGridView(Shown);
    Headless::ProcessMessages();
  }
  HWND SiteHandle() const { return View->Site()->Handle(); }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  // The whole rows area (below the group-by box and the header) painted
  // with every row's cells, the first one showing the row at Top.
  bool Painted(Integer Top = 0) const {
    TgwGridRowsViewInfo* Rows = this->Rows();
    if (Rows->PlacedCount() * Rows->DataRowHeight() <
        Rows->ContentBounds().Height() - Rows->DataRowHeight())
      return false;
    TgwCustomGridRowViewInfo* Last = Rows->Rows(Rows->PlacedCount() - 1);
    return Last && Last->CellCount() == 10 &&
           Rows->Rows(0)->Cells(2)->Text() == "text " + std::to_string(Top);
  }
  [[gnu::noinline]] void Repaint() const {
    InvalidateRect(SiteHandle(), nullptr, false);
    UpdateWindow(SiteHandle());
  }
  std::vector<COLORREF> SitePixels() const {
    RECT Site;
    GetWindowRect(SiteHandle(), &Site);
    std::vector<COLORREF> Pixels;
    for (Integer Y = Site.Top; Y < Site.Bottom; ++Y)
      for (Integer X = Site.Left; X < Site.Right; ++X)
        Pixels.push_back(Headless::ScreenPixel(X, Y));
    return Pixels;
  }
  // Whether a full repaint covers the whole site: it is filled with magenta
  // first, which no cell, line or text of the view uses.
  bool RepaintCoversTheSite() const {
    constexpr COLORREF Magenta = RGB(255, 0, 255);
    RECT Site;
    GetWindowRect(SiteHandle(), &Site);
    const RECT Whole{0, 0, Site.Right - Site.Left, Site.Bottom - Site.Top};
    HDC DC = GetWindowDC(SiteHandle());
    HBRUSH Brush = CreateSolidBrush(Magenta);
    FillRect(DC, &Whole, Brush);
    DeleteObject(Brush);
    ReleaseDC(SiteHandle(), DC);
    Repaint();
    const std::vector<COLORREF> Pixels = SitePixels();
    return std::find(Pixels.begin(), Pixels.end(), Magenta) == Pixels.end();
  }
};

void BM_TableRepaint(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  Table.Show(Table.View);
  for (auto _ : State)
    Table.Repaint();
  if (!Table.Painted()) State.SkipWithError("the site was not painted with every row");
  State.counters["rows"] = double(Table.Rows()->PlacedCount());
}
BENCHMARK(BM_TableRepaint)->Apply(SmokeArgs<1000, 1000, 1000000>)->Unit(benchmark::kMillisecond);

// Grouped on two levels, every group open, a count and a sum in each
// group row.
void BM_GroupedTableRepaint(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  TgwDataGroupSummaryItems* Items =
      Table.View->DataController()->Summary()->DefaultGroupSummaryItems();
  Items->AddItem(nullptr, spGroup, skCount, "0,");
  Items->AddItem(Table.View->Columns(0), spGroup, skSum, "0,");
  Table.View->Columns(4)->SetGroupIndex(0);
  Table.View->Columns(1)->SetGroupIndex(1);
  Table.View->DataController()->ExpandAllGroups();
  Table.Show(Table.View);
  for (auto _ : State)
    Table.Repaint();
  TgwGridRowsViewInfo* Rows = Table.Rows();
  Integer Groups = 0;
  for (Integer P = 0; P < Rows->PlacedCount(); ++P)
    if (auto* Group = dynamic_cast<TgwGridGroupRowViewInfo*>(Rows->Rows(P)))
      Groups += Group->SummaryCellCount() == 2 ? 1 : 0;
  if (Groups < Rows->PlacedCount() / 3)
    State.SkipWithError("fewer group rows with their summaries than a third of the screen");
  State.counters["rows"] = double(Rows->PlacedCount());
  State.counters["group_rows"] = double(Groups);
}
BENCHMARK(BM_GroupedTableRepaint)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// The same frame with every part around the rows shown: the group-by box
// and the header above, the indicator beside the rows, and a footer of
// four sums under them.
void BM_TableRepaintWithParts(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  TgwGridTableView* View = Table.View;
  View->OptionsView()->SetIndicator(true);
  View->OptionsView()->SetFooter(true);
  TgwDataSummaryItems* Sums = View->DataController()->Summary()->FooterSummaryItems();
  for (Integer C : {0, 1, 5, 6})
    Sums->AddItem(View->Columns(C), spFooter, skSum);
  Table.Show(View);
  for (auto _ : State)
    Table.Repaint();
  TgwGridTableViewInfo* Info = View->TableViewInfo();
  TgwGridFooterViewInfo* Footer = Info->FooterViewInfo();
  if (Info->HeaderViewInfo()->Count() != 10 || Footer->CellCount() != 4 ||
      Footer->Cells(0)->Text().empty() || Info->IndicatorViewInfo()->Bounds().Width() == 0 ||
      Table.Rows()->PlacedCount() == 0)
    State.SkipWithError("the parts around the rows were not all laid out");
  State.counters["rows"] = double(Table.Rows()->PlacedCount());
}
BENCHMARK(BM_TableRepaintWithParts)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// A view made on loaded rows, laid out and painted up to its first frame.
void BM_TableFirstPaint(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  for (auto _ : State) {
    State.PauseTiming();
    Table.Replace(Integer(State.range(0)));
    State.ResumeTiming();
    Table.Show(Table.View);
  }
  if (!Table.Painted()) State.SkipWithError("the first frame did not show every row");
}
BENCHMARK(BM_TableFirstPaint)->Apply(SmokeArgs<1000, 1000>)->Unit(benchmark::kMillisecond);

// A first paint of a new view and a repaint of it, timed in turn: the two
// separate cases above run seconds apart, and the machine's speed swings
// between them more than the gap this case watches. "ratio" is the first
// paints' time over the repaints'. After the runs, a new view's first
// frame over a site filled with a colour no cell has must cover it all and
// match its repaint pixel for pixel.
void BM_TableFirstPaintInTurn(benchmark::State& State) {
  const auto Rows = Integer(State.range(0));
  TPaintedTable Table(Rows);
  Integer Unpainted = 0;
  TimeInTurn(
      State, 1,
      [&] {
        Table.Replace(Rows);
        const double First = SecondsOf([&] { Table.Show(Table.View); });
        Unpainted += Table.Painted() ? 0 : 1;
        return First;
      },
      [&] {
        const double Repaint = SecondsOf([&] { Table.Repaint(); });
        Unpainted += Table.Painted() ? 0 : 1;
        return Repaint;
      });
  if (Unpainted) State.SkipWithError("a frame did not show every row");

  Table.Replace(Rows);
  Headless::ProcessMessages();
  const COLORREF Marker = RGB(1, 2, 3);
  HDC DC = GetDC(Table.Grid->Handle());
  HBRUSH Fill = CreateSolidBrush(Marker);
  const RECT Whole{0, 0, SiteWidth, SiteHeight};
  FillRect(DC, &Whole, Fill);
  DeleteObject(Fill);
  ReleaseDC(Table.Grid->Handle(), DC);
  Table.Show(Table.View);
  const std::vector<COLORREF> FirstFrame = Table.SitePixels();
  Table.Repaint();
  if (std::find(FirstFrame.begin(), FirstFrame.end(), Marker) != FirstFrame.end())
    State.SkipWithError("the first frame left part of the site unpainted");
  else if (Table.SitePixels() != FirstFrame)
    State.SkipWithError("the repaint drew other pixels than the first frame");
}
BENCHMARK(BM_TableFirstPaintInTurn)
    ->Apply(SmokeArgs<1000, 1000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first frame of a view whose level lets it go and takes it back, at
// 1,000 and 1,000,000 rows: filling a million rows takes seconds, so they
// are filled once. Taken back, the view lays out its parts, bars, rows and
// cells anew and paints them for the first time, as a new view does; its
// site window stays made, which the case above also times.
void BM_TableFirstPaintShownAgain(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  for (auto _ : State) {
    State.PauseTiming();
    Table.Level->SetGridView(nullptr);
    Headless::ProcessMessages();
    State.ResumeTiming();
    Table.Show(Table.View);
  }
  if (!Table.Painted()) State.SkipWithError("the first frame did not show every row");
}
BENCHMARK(BM_TableFirstPaintShownAgain)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// The floor: the same cells' fills, grid lines and texts straight on the
// site's device context.
void BM_TableRepaintFloorPlainLoop(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  Table.Show(Table.View);
  struct TCell {
    RECT Bounds;
    std::string Text;
  };
  std::vector<TCell> Cells;
  std::vector<RECT> Lines;
  TgwGridRowsViewInfo* Rows = Table.Rows();
  for (Integer P = 0; P < Rows->PlacedCount(); ++P) {
    TgwCustomGridRowViewInfo* Row = Rows->Rows(P);
    const Integer Bottom = Row->Bounds().Top + Row->ContentHeight();
    for (Integer C = 0; C < Row->CellCount(); ++C) {
      const TRect& B = Row->Cells(C)->Bounds();
      Cells.push_back({{B.Left, B.Top, B.Right, B.Bottom}, Row->Cells(C)->Text()});
      Lines.push_back({B.Right, B.Top, B.Right + 1, Bottom});
    }
    Lines.push_back({Row->CellsLeft(), Bottom - 1, Row->CellsLeft() + Row->CellsWidth(), Bottom});
  }
  HDC DC = GetDC(Table.SiteHandle());
  HBRUSH Even = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH Odd = CreateSolidBrush(RGB(240, 240, 240));
  HBRUSH Line = CreateSolidBrush(RGB(192, 192, 192));
  SetBkMode(DC, TRANSPARENT);
  for (auto _ : State) {
    for (std::size_t I = 0; I < Cells.size(); ++I) {
      TCell& Cell = Cells[I];
      FillRect(DC, &Cell.Bounds, (I / 10) % 2 ? Odd : Even);
      RECT Text{Cell.Bounds.Left + 2, Cell.Bounds.Top, Cell.Bounds.Right - 2, Cell.Bounds.Bottom};
      DrawText(DC, Cell.Text.data(), Integer(Cell.Text.size()), &Text,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    for (const RECT& R : Lines)
      FillRect(DC, &R, Line);
  }
  DeleteObject(Line);
  DeleteObject(Odd);
  DeleteObject(Even);
  ReleaseDC(Table.SiteHandle(), DC);
  if (Cells.size() < 10 * size_t(Rows->ContentBounds().Height() / Rows->DataRowHeight()))
    State.SkipWithError("the floor drew fewer cells than the screen holds");
}
BENCHMARK(BM_TableRepaintFloorPlainLoop)
    ->Apply(SmokeArgs<1000, 1000>)
    ->Unit(benchmark::kMillisecond);

// --- Sorting by a header click -------------------------------------------------------------

// A plain click on the integer column's header, up to the repaint it asks
// for: ascending, descending, ascending again, clicks apart by more than the
// double-click time; against the data controller's sort of that column in
// the same order and one full repaint.
constexpr Integer SortedColumn = 0;

// The first row shown holds the smallest value, or the largest.
bool ShowsSortedTop(const TPaintedTable& Table, TgwDataSortOrder Order, Integer Rows) {
  const Integer Top = Order == soAscending ? 0 : Rows - 1;
  return Table.Rows()->Rows(0)->Cells(2)->Text() == "text " + std::to_string(Top);
}

void BM_SortByHeaderClick(benchmark::State& State) {
  const auto Rows = Integer(State.range(0));
  TPaintedTable Table(Rows);
  Table.Show(Table.View);
  TgwGridColumn* Column = Table.View->Columns(SortedColumn);
  const TRect Header =
      Table.View->TableViewInfo()->HeaderViewInfo()->ItemOfColumn(Column)->Bounds();
  const TPoint At =
      Table.View->Site()->ClientToScreen({Header.Left + 8, (Header.Top + Header.Bottom) / 2});
  for (auto _ : State) {
    Headless::Click(At.X, At.Y);
    Headless::ProcessMessages();
    UpdateWindow(Table.SiteHandle());
    State.PauseTiming();
    Headless::Advance(1000);
    State.ResumeTiming();
  }
  if (Column->SortOrder() == soNone || !ShowsSortedTop(Table, Column->SortOrder(), Rows))
    State.SkipWithError("the click did not show the rows sorted by the column");
  State.counters["rows"] = double(Rows);
}
BENCHMARK(BM_SortByHeaderClick)->Apply(SmokeArgs<1000, 1000000>)->Unit(benchmark::kMillisecond);

void BM_SortByDataControllerAndRepaint(benchmark::State& State) {
  const auto Rows = Integer(State.range(0));
  TPaintedTable Table(Rows);
  Table.Show(Table.View);
  TgwCustomDataController* Data = Table.View->DataController();
  TgwDataSortOrder Order = soNone;
  for (auto _ : State) {
    Order = Order == soAscending ? soDescending : soAscending;
    Data->ChangeSortOrder(SortedColumn, Order);
    Headless::ProcessMessages();
    Table.Repaint();
  }
  if (!ShowsSortedTop(Table, Order, Rows))
    State.SkipWithError("the repaint did not show the rows sorted by the column");
  State.counters["rows"] = double(Rows);
}
BENCHMARK(BM_SortByDataControllerAndRepaint)
    ->Apply(SmokeArgs<1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// --- A dataset-bound view over a million rows ----------------------------------------------

// A memory table of 10 fields (integer, float, string, date and Boolean,
// twice) filled once per size, with its data source.
struct TDBBenchTable {
  TzbMemData* Table = new TzbMemData(nullptr);
  TDataSource* Source = new TDataSource(nullptr);

  explicit TDBBenchTable(Integer Rows) {
    static const char* const Kinds[5] = {"I", "F", "S", "D", "B"};
    for (Integer C = 0; C < 10; ++C) {
      const std::string Name = Kinds[C % 5] + std::to_string(C / 5);
      TField* Field = nullptr;
      switch (C % 5) {
      case 0:
        Field = new TIntegerField(Table);
        break;
      case 1:
        Field = new TFloatField(Table);
        break;
      case 2:
        Field = new TStringField(Table);
        Field->SetSize(20);
        break;
      case 3:
        Field = new TDateTimeField(Table);
        break;
      default:
        Field = new TBooleanField(Table);
        break;
      }
      Field->SetFieldName(Name);
      Field->SetDataSet(Table);
    }
    Source->SetDataSet(Table);
    Table->Open();
    std::vector<TField*> Fields;
    for (const String& Name : FieldNames())
      Fields.push_back(Table->FieldByName(Name));
    Table->DisableControls();
    for (Integer R = 0; R < Rows; ++R) {
      Table->Append();
      for (Integer Half = 0; Half < 10; Half += 5) {
        Fields[size_t(Half)]->SetAsInteger(R);
        Fields[size_t(Half) + 1]->SetAsFloat(R / 4.0);
        Fields[size_t(Half) + 2]->SetAsString("text " + std::to_string(R));
        Fields[size_t(Half) + 3]->SetAsDateTime(45000.0 + R % 1000);
        Fields[size_t(Half) + 4]->SetAsBoolean(R % 2 == 0);
      }
      Table->Post();
    }
    Table->First();
    Table->EnableControls();
  }
  ~TDBBenchTable() {
    delete Source;
    delete Table;
  }
  // The data fields, without the table's own RecId.
  std::vector<String> FieldNames() const {
    std::vector<String> Names;
    for (Integer I = 0; I < Table->FieldCount(); ++I)
      if (Table->Fields()->Fields(I) != Table->RecIdField())
        Names.push_back(Table->Fields()->Fields(I)->FieldName());
    return Names;
  }
};

TDBBenchTable& DBBenchTableOf(Integer Rows) {
  static std::map<Integer, std::unique_ptr<TDBBenchTable>> Tables;
  auto& Slot = Tables[Rows];
  if (!Slot) Slot = std::make_unique<TDBBenchTable>(Rows);
  return *Slot;
}

// The dataset-bound controller alone, its items plain objects.
class TDBBenchController : public TgwDBDataController {
public:
  explicit TDBBenchController(const std::vector<String>& Names) : TgwDBDataController(nullptr) {
    for (const String& Name : Names) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      BindItemToField(Integer(FItems.size()) - 1, Name);
    }
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

void BM_DBControllerOpenAndLoad(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  TDBBenchTable& Table = DBBenchTableOf(Rows);
  for (auto _ : State) {
    auto Controller = std::make_unique<TDBBenchController>(Table.FieldNames());
    Controller->SetDataSource(Table.Source);
    if (Controller->StoredRecordTotal() != Rows) State.SkipWithError("rows missing");
    State.PauseTiming();
    Controller.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_DBControllerOpenAndLoad)
    ->Apply(SmokeArgs<1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// A view with its columns bound by name, then its data source set and the
// view shown up to its first frame.
void BM_DBTableViewOpenToFirstFrame(benchmark::State& State) {
  const Integer Rows = Integer(State.range(0));
  TDBBenchTable& Table = DBBenchTableOf(Rows);
  TPaintedTable Site(0);
  Site.Level->SetGridView(nullptr);
  TgwGridDBTableView* View = nullptr;
  for (auto _ : State) {
    State.PauseTiming();
    View = new TgwGridDBTableView(Site.Form);
    View->SetParentComponent(Site.Grid);
    for (const String& Name : Table.FieldNames()) {
      TgwGridDBColumn* Column = View->CreateColumn();
      Column->DataBinding()->SetFieldName(Name);
      Column->SetWidth(SiteWidth / 10);
    }
    State.ResumeTiming();
    View->DataController()->SetDataSource(Table.Source);
    Site.Level->SetGridView(View);
    Headless::ProcessMessages();
    State.PauseTiming();
    TgwGridRowsViewInfo* Shown = View->TableViewInfo()->RowsViewInfo();
    if (View->DataController()->StoredRecordTotal() != Rows || Shown->PlacedCount() < 10 ||
        Shown->Rows(0)->Cells(2)->Text() != "text 0")
      State.SkipWithError("the first frame did not show the rows");
    Site.Level->SetGridView(nullptr);
    delete View;
    State.ResumeTiming();
  }
}
BENCHMARK(BM_DBTableViewOpenToFirstFrame)
    ->Apply(SmokeArgs<1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// --- Keys and editing through the table controller ----------------------------------------

void SendKey(HWND Window, WORD Key) {
  SendMessage(Window, WM_KEYDOWN, Key, 0);
  SendMessage(Window, WM_KEYUP, Key, 0);
}

// A painted table whose every Page Down press scrolls a whole page: the
// focus starts on the first page's last row, and goes back there (untimed)
// before the presses would reach the last pages. Both sizes page through the
// same first 1,000 rows.
struct TPagedTable : TPaintedTable {
  Integer Page = 0;
  Integer Span = 0;
  Integer Presses = 0;
  Integer Moved = 0;

  explicit TPagedTable(Integer Rows) : TPaintedTable(Rows), Span(std::min<Integer>(Rows, 1000)) {
    Show(View);
    View->Site()->SetFocus();
    ToFirstPageEnd();
    Page = this->Rows()->VisibleCount();
  }
  void ToFirstPageEnd() const {
    View->DataController()->FocusRow(0);
    Headless::ProcessMessages();
    SendKey(SiteHandle(), VK_NEXT);
    UpdateWindow(SiteHandle());
  }
  bool NearSpanEnd() const { return View->TopRecordIndex() + 2 * Page >= Span; }
  // Not inlined: a profiler collects exactly what the timed loops time.
  [[gnu::noinline]] void PressPageDown() {
    const Integer Top = View->TopRecordIndex();
    SendKey(SiteHandle(), VK_NEXT);
    UpdateWindow(SiteHandle());
    Moved += View->TopRecordIndex() - Top;
    ++Presses;
  }
  void Check(benchmark::State& State) const {
    if (Presses == 0 || Moved != Presses * (Page - 1))
      State.SkipWithError("a press did not scroll a whole page");
    if (View->DataController()->GetFocusedRowIndex() != View->TopRecordIndex() + Page - 1)
      State.SkipWithError("the focus is not on the page's last row");
    if (!Painted(View->TopRecordIndex()))
      State.SkipWithError("the site was not painted with every row");
  }
};

void BM_TablePageDownByKey(benchmark::State& State) {
  TPagedTable Table(Integer(State.range(0)));
  for (auto _ : State) {
    if (Table.NearSpanEnd()) {
      State.PauseTiming();
      Table.ToFirstPageEnd();
      State.ResumeTiming();
    }
    Table.PressPageDown();
  }
  Table.Check(State);
  State.counters["rows"] = double(Table.Page);
}
BENCHMARK(BM_TablePageDownByKey)
    ->Apply(SmokeArgs<1000, 1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

// The press and a full repaint of the same table alternately, so that the
// machine's changes of speed fall on both: "ratio" is the press's time over
// the repaint's.
void BM_TablePageDownInTurn(benchmark::State& State) {
  TPagedTable Table(Integer(State.range(0)));
  TimeInTurn(
      State, 1,
      [&] {
        if (Table.NearSpanEnd()) Table.ToFirstPageEnd();
        return SecondsOf([&] { Table.PressPageDown(); });
      },
      [&] { return SecondsOf([&] { Table.Repaint(); }); });
  if (!Table.RepaintCoversTheSite())
    State.SkipWithError("the repaint left part of the site unpainted");
  if (Table.NearSpanEnd()) Table.ToFirstPageEnd();
  Table.PressPageDown();
  const std::vector<COLORREF> Pressed = Table.SitePixels();
  Table.Repaint();
  if (Table.SitePixels() != Pressed)
    State.SkipWithError("the press showed other pixels than a full repaint of its page");
  Table.Check(State);
}
BENCHMARK(BM_TablePageDownInTurn)
    ->Apply(SmokeArgs<1000, 1000000>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first column summed in the footer; the focus on its cell.
struct TSummedTable : TPaintedTable {
  TSummedTable() : TPaintedTable(1000) {
    View->DataController()->Summary()->FooterSummaryItems()->AddItem(View->Columns(0), spFooter,
                                                                     skSum);
    View->DataController()->SetOptions(View->DataController()->Options() | dcoImmediatePost);
    Show(View);
    View->Site()->SetFocus();
    View->DataController()->FocusRow(3);
    View->SetFocusedItem(View->Columns(0));
    Headless::ProcessMessages();
  }
};

void BM_TableTypeValueAndEnter(benchmark::State& State) {
  TSummedTable Table;
  auto* Controller = static_cast<TgwCustomGridTableController*>(Table.View->Controller());
  TgwCustomDataController* Data = Table.View->DataController();
  Integer Step = 0;
  for (auto _ : State) {
    SendMessage(Table.SiteHandle(), WM_CHAR, '1' + Step % 9, 0);
    TgwCustomEdit* Editor = Controller->EditingController()->Editor();
    if (!Editor) {
      State.SkipWithError("typing opened no editor");
      break;
    }
    SendKey(Editor->Handle(), VK_RETURN);
    UpdateWindow(Table.SiteHandle());
    ++Step;
  }
  if (Data->CellValue(3, 0) != Variant(1 + (Step - 1) % 9))
    State.SkipWithError("the typed value was not posted");
}
BENCHMARK(BM_TableTypeValueAndEnter)->Unit(benchmark::kMillisecond);

// The peer: the controller writes the value, and the site repaints whole.
void BM_TableOneValueAndRepaint(benchmark::State& State) {
  TSummedTable Table;
  TgwCustomDataController* Data = Table.View->DataController();
  Integer Step = 0;
  for (auto _ : State) {
    Data->WriteCellValue(3, 0, 1 + Step % 9);
    Table.Repaint();
    ++Step;
  }
}
BENCHMARK(BM_TableOneValueAndRepaint)->Unit(benchmark::kMillisecond);

// --- Copying selected rows to the clipboard ------------------------------------------------

// 10 columns of the five value types over Rows rows, every row selected.
TgwGridTableView* NewSelectedTable(TForm* Form, Integer Rows) {
  auto* View = new TgwGridTableView(Form);
  for (Integer C = 0; C < 10; ++C)
    View->CreateColumn()->DataBinding()->SetValueType(TenColumnTypes[C % 5]);
  TgwCustomDataController* Data = View->DataController();
  FillTenColumnRows(Data, Rows);
  View->OptionsSelection()->SetMultiSelect(true);
  Data->SelectAll();
  return View;
}

// The same text built by hand: each selected row's display texts, TAB
// between them, CR LF between rows, after the caption line.
String DisplayTextLoop(TgwGridTableView* View) {
  TgwCustomDataController* Data = View->DataController();
  String Text;
  for (Integer I = 0; I < View->VisibleItemCount(); ++I) {
    if (I > 0) Text += '\t';
    Text += View->VisibleItems(I)->EffectiveAlternateCaption();
  }
  Text += "\r\n";
  String Value;
  for (Integer S = 0; S < Data->GetSelectedCount(); ++S) {
    if (S > 0) Text += "\r\n";
    const TgwRowInfo Row = Data->RowInfoAt(Data->GetSelectedRowIndex(S));
    for (Integer I = 0; I < 10; ++I) {
      if (I > 0) Text += '\t';
      Integer Item = I;
      Data->GetRowDisplayText(Row, Item, Value);
      Text += Value;
    }
  }
  return Text;
}

void BM_CopySelectedRowsToClipboard(benchmark::State& State) {
  TWorld& W = World();
  TgwGridTableView* View = NewSelectedTable(W.Form, Integer(State.range(0)));
  for (auto _ : State)
    View->CopyToClipboard(false);
  if (Clipboard()->AsText() != DisplayTextLoop(View))
    State.SkipWithError("the clipboard text is not the rows' display texts");
  delete View;
}
BENCHMARK(BM_CopySelectedRowsToClipboard)
    ->Apply(SmokeArgs<1000, 100000>)
    ->Unit(benchmark::kMillisecond);

void BM_DisplayTextLoopOverSelectedRows(benchmark::State& State) {
  TWorld& W = World();
  TgwGridTableView* View = NewSelectedTable(W.Form, Integer(State.range(0)));
  size_t Length = 0;
  for (auto _ : State)
    Length = DisplayTextLoop(View).size();
  if (Length == 0) State.SkipWithError("no text");
  delete View;
}
BENCHMARK(BM_DisplayTextLoopOverSelectedRows)
    ->Apply(SmokeArgs<1000, 100000>)
    ->Unit(benchmark::kMillisecond);

// One integer column whose rows hold R mod 1,000, shown on a form.
struct TFilterPopupTable {
  TForm* Form = nullptr;
  TgwGrid* Grid = nullptr;
  TgwGridTableView* View = nullptr;

  explicit TFilterPopupTable(Integer Rows) {
    World();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 800, 600);
    Grid = new TgwGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(0, 0, 700, 500);
    View = new TgwGridTableView(Form);
    View->SetParentComponent(Grid);
    TgwGridColumn* Column = View->CreateColumn();
    Column->DataBinding()->SetValueType("Integer");
    Column->SetWidth(200);
    TgwCustomDataController* Data = View->DataController();
    Data->BeginBulkUpdate();
    Data->SetStoredRecordCount(Rows);
    for (Integer R = 0; R < Rows; ++R)
      Data->WriteCellValue(R, 0, R % 1000);
    Data->EndBulkUpdate();
    Grid->RootLevel()->AddNewChild()->SetGridView(View);
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TFilterPopupTable() { delete Form; }
  TgwCustomGridCellViewInfo* FilterButton() const {
    return View->TableViewInfo()->HeaderViewInfo()->Items(0)->AreaOfClass(
        ClassOf<TgwGridColumnHeaderFilterButtonViewInfo>());
  }
};

void BM_FilterPopupOpen(benchmark::State& State) {
  TFilterPopupTable Table(Integer(State.range(0)));
  TgwGridFilterPopup* Popup = Table.View->TableController()->FilterPopup();
  TgwCustomGridCellViewInfo* Button = Table.FilterButton();
  if (!Button) return State.SkipWithError("no filter button");
  for (auto _ : State) {
    Popup->SetOwner(Button);
    Popup->Popup();
    Headless::ProcessMessages();
    State.PauseTiming();
    Popup->ClosePopup();
    Headless::ProcessMessages();
    State.ResumeTiming();
  }
  // 1,000 values and (All) and (Custom...).
  if (Popup->ListBox()->Items()->Count() != 1002) State.SkipWithError("not every value listed");
}
BENCHMARK(BM_FilterPopupOpen)->Apply(SmokeArgs<1000, 1000000>)->Unit(benchmark::kMillisecond);

void BM_FilterValueListAlone(benchmark::State& State) {
  TFilterPopupTable Table(Integer(State.range(0)));
  TgwDataFilterValueList List(Table.View->DataController()->Filter());
  for (auto _ : State)
    List.FillValues(0, true, false);
  if (List.EntryCount() != 1002) State.SkipWithError("not every value listed");
}
BENCHMARK(BM_FilterValueListAlone)->Apply(SmokeArgs<1000, 1000000>)->Unit(benchmark::kMillisecond);

} // namespace

// Grouping by a header dragged onto the group-by box with the real mouse
// (press, a move past the drag threshold, the move onto the box, release,
// up to the repaint that follows), against the data controller's grouping
// by the same column and one full repaint: at most 1.1 times, at
// 1,000,000 rows. The date column holds 1,000 distinct days.
namespace {

constexpr Integer GroupedByDragColumn = 3;

void UngroupBetweenRuns(benchmark::State& State, TPaintedTable& Table) {
  State.PauseTiming();
  Table.View->Columns(GroupedByDragColumn)->SetGroupIndex(-1);
  Table.View->Columns(GroupedByDragColumn)->SetVisible(true);
  Headless::ProcessMessages();
  State.ResumeTiming();
}

void MoveMouseInSite(const TPaintedTable& Table, const TPoint& P) {
  const TPoint S = Table.View->Site()->ClientToScreen(P);
  Headless::MoveMouse(S.X, S.Y);
}

void BM_GroupByHeaderDraggedOntoTheBox(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  Table.Show(Table.View);
  TgwGridTableViewInfo* Info = Table.View->TableViewInfo();
  for (auto _ : State) {
    const TRect Header =
        Info->HeaderViewInfo()->ItemOfColumn(Table.View->Columns(GroupedByDragColumn))->Bounds();
    const TRect Box = Info->GroupByBoxViewInfo()->Bounds();
    const TPoint From{(Header.Left + Header.Right) / 2, (Header.Top + Header.Bottom) / 2};
    MoveMouseInSite(Table, From);
    Headless::PressMouse();
    MoveMouseInSite(Table, {From.X + 8, From.Y + 8});
    MoveMouseInSite(Table, {(Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2});
    Headless::ReleaseMouse();
    UpdateWindow(Table.SiteHandle());
    if (Table.View->Columns(GroupedByDragColumn)->GroupIndex() != 0 ||
        !Table.Rows()->Rows(0)->GridRecord()->IsGroupRecord()) {
      State.SkipWithError("the drop did not group by the column");
      break;
    }
    UngroupBetweenRuns(State, Table);
    State.PauseTiming();
    Headless::Advance(1000);
    State.ResumeTiming();
  }
  State.counters["rows"] = double(State.range(0));
}
BENCHMARK(BM_GroupByHeaderDraggedOntoTheBox)
    ->Apply(SmokeArgs<1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

void BM_GroupByDataControllerAndRepaint(benchmark::State& State) {
  TPaintedTable Table(Integer(State.range(0)));
  Table.Show(Table.View);
  for (auto _ : State) {
    // The view follows the data controller through its posted changes, and
    // paints once they are done.
    Table.View->DataController()->SetItemGroupIndex(GroupedByDragColumn, 0);
    Headless::ProcessMessages();
    Table.Repaint();
    if (!Table.Rows()->Rows(0)->GridRecord()->IsGroupRecord()) {
      State.SkipWithError("the repaint showed no group row");
      break;
    }
    UngroupBetweenRuns(State, Table);
  }
  State.counters["rows"] = double(State.range(0));
}
BENCHMARK(BM_GroupByDataControllerAndRepaint)
    ->Apply(SmokeArgs<1000, 1000000>)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
#ifdef GW_GRID_QT_PEER
  return RunBenchmarksBesidePeer(argc, argv, RegisterQtGridPeer);
#else
  return RunBenchmarksBesidePeer(argc, argv, nullptr);
#endif
}
