// Qt 5's QTableView (offscreen) over a QAbstractTableModel of 1,000 or
// 1,000,000 rows and the grid's ten columns (integer, float, string, date
// and Boolean as a check box, twice), 192 pixels each, in a 1920 x 1080
// frame with its column header: a full render, and Page Down sent as a key
// press and the frame rendered. A measuring aid only: built when Qt is
// installed, run in a process of its own (the program starts itself again
// with --qt-peer), since Qt and this library's headless back end cannot
// share one process.

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/grid/qt/QtGridPeer.h"
#include "bench/support/SmokeRun.h"

namespace {

constexpr int FrameWidth = 1920;
constexpr int FrameHeight = 1080;
constexpr int ColumnCount = 10;
// The grid's default data row with its grid line, under the same font size.
constexpr int RowHeight = 18;

bool StartQt() {
  static int Argc = 1;
  static char Name[] = "grid_bench";
  static char* Argv[] = {Name, nullptr};
  static QApplication* App = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(Argc, Argv); // lives as long as the process
  }();
  return App != nullptr;
}

// The values of the grid's cases, worked out per row as they are asked for.
class TTenColumnModel : public QAbstractTableModel {
public:
  explicit TTenColumnModel(int ARows) : FRows(ARows) {}
  int rowCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : FRows; }
  int columnCount(const QModelIndex& Parent) const override {
    return Parent.isValid() ? 0 : ColumnCount;
  }
  QVariant data(const QModelIndex& Index, int Role) const override {
    const int Row = Index.row();
    const int Kind = Index.column() % 5;
    if (Kind == 4)
      return Role == Qt::CheckStateRole ? QVariant(Row % 2 == 0 ? Qt::Checked : Qt::Unchecked)
                                        : QVariant();
    if (Role != Qt::DisplayRole) return {};
    switch (Kind) {
    case 0:
      return QString::number(Row);
    case 1:
      return QString::number(Row / 4.0);
    case 2:
      return QString("text %1").arg(Row);
    default:
      return QDate(1899, 12, 30).addDays(45000 + Row % 1000).toString("M/d/yyyy");
    }
  }
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
    return QString("Column %1").arg(Section + 1);
  }

private:
  int FRows;
};

class TQtGrid {
public:
  explicit TQtGrid(int ARows) : FStarted(StartQt()), FModel(ARows) {
    FView.setModel(&FModel);
    FView.verticalHeader()->hide();
    FView.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FView.verticalHeader()->setMinimumSectionSize(RowHeight);
    FView.verticalHeader()->setDefaultSectionSize(RowHeight);
    FView.horizontalHeader()->setDefaultSectionSize(FrameWidth / ColumnCount);
    FView.resize(FrameWidth, FrameHeight);
    // Not a window on the (800 x 600) offscreen screen, which would clamp it.
    FView.setAttribute(Qt::WA_DontShowOnScreen);
    FView.show();
    QApplication::processEvents();
    FView.setCurrentIndex(FModel.index(0, 0));
    FImage = QImage(FView.size(), QImage::Format_ARGB32_Premultiplied);
  }

  void Render() { FView.render(&FImage); }
  void PageDown() {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&FView, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&FView, &Release);
    Render();
  }
  void FocusFirstRow() {
    FView.setCurrentIndex(FModel.index(0, 0));
    FView.scrollToTop();
    QApplication::processEvents();
  }
  int TopRow() const { return FView.rowAt(0); }
  int FocusedRow() const { return FView.currentIndex().row(); }
  // Rows with a pixel in the frame, a cut last one included.
  int ShownRows() const {
    const int Bottom = FView.rowAt(FView.viewport()->height() - 1);
    return (Bottom < 0 ? FModel.rowCount({}) - 1 : Bottom) - TopRow() + 1;
  }
  QString TopText() const { return FModel.index(TopRow(), 2).data().toString(); }

private:
  // The application comes before any widget.
  bool FStarted;
  TTenColumnModel FModel;
  QTableView FView;
  QImage FImage;
};

void QtGridRepaint(benchmark::State& State) {
  TQtGrid Grid(int(State.range(0)));
  for (auto _ : State)
    Grid.Render();
  if (Grid.ShownRows() < FrameHeight / RowHeight - 3) State.SkipWithError("Qt showed too few rows");
  State.counters["rows"] = Grid.ShownRows();
}

// As the grid's case: every timed press scrolls a whole page, over the same
// first 1,000 rows at both sizes.
void QtGridPageDown(benchmark::State& State) {
  const int Rows = int(State.range(0));
  TQtGrid Grid(Rows);
  const int Span = std::min(Rows, 1000);
  Grid.PageDown(); // to the page's last row
  const int Page = Grid.ShownRows();
  long Presses = 0, Moved = 0;
  for (auto _ : State) {
    if (Grid.TopRow() + 2 * Page >= Span) {
      State.PauseTiming();
      Grid.FocusFirstRow();
      Grid.PageDown();
      State.ResumeTiming();
    }
    const int Top = Grid.TopRow();
    Grid.PageDown();
    Moved += Grid.TopRow() - Top;
    ++Presses;
  }
  if (Moved < Presses * (Page - 3) || Grid.FocusedRow() <= 0 ||
      Grid.TopText() != QString("text %1").arg(Grid.TopRow()))
    State.SkipWithError("Page Down did not scroll whole pages");
  State.counters["rows"] = Page;
  State.counters["moved"] = double(Moved) / double(std::max(Presses, 1L));
}

} // namespace

void RegisterQtGridPeer() {
  benchmark::RegisterBenchmark("QtGridRepaint", QtGridRepaint)
      ->Apply(SmokeArgs<1000, 1000, 1000000>)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("QtGridPageDown", QtGridPageDown)
      ->Apply(SmokeArgs<1000, 1000, 1000000>)
      ->Unit(benchmark::kMillisecond);
}
