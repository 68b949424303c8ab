// Qt 5's QTableView (offscreen) showing the same two columns as the vertical
// grid's cases: a caption and a formatted value per row, 40 rows shown;
// scrolled a row at a time, and, for the record pages, 20 rows of records
// as columns scrolled a page of columns at a time, each step rendered. A
// measuring aid only: built when Qt is installed, run in a process of its
// own (the program starts itself again with --qt-peer), since Qt and this
// library's headless back end cannot share one process.

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/SmokeRun.h"
#include "bench/vertical_grid/qt/QtTablePeer.h"

namespace {

constexpr int ShownRows = 40;
constexpr int RowHeight = 18;

bool StartQt() {
  static int Argc = 1;
  static char Name[] = "vertical_grid_bench";
  static char* Argv[] = {Name, nullptr};
  static QApplication* App = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(Argc, Argv); // lives as long as the process
  }();
  return App != nullptr;
}

class TQtTable {
public:
  explicit TQtTable(int ARows) : FStarted(StartQt()), FModel(ARows, 2) {
    for (int Row = 0; Row < ARows; ++Row) {
      FModel.setItem(Row, 0, new QStandardItem(QString("Row %1").arg(Row)));
      FModel.setItem(Row, 1, new QStandardItem(QLocale(QLocale::English).toString(Row * 1000)));
    }
    FView.setModel(&FModel);
    FView.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FView.horizontalHeader()->hide();
    FView.verticalHeader()->hide();
    FView.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FView.verticalHeader()->setMinimumSectionSize(RowHeight);
    FView.verticalHeader()->setDefaultSectionSize(RowHeight);
    FView.setColumnWidth(0, 160);
    FView.setColumnWidth(1, 80);
    FView.resize(240 + 2 * FView.frameWidth(), ShownRows * RowHeight + 2 * FView.frameWidth());
    // Not a window on the (800 x 600) offscreen screen, which would clamp it.
    FView.setAttribute(Qt::WA_DontShowOnScreen);
    FView.show();
    QApplication::processEvents();
    FImage = QImage(FView.size(), QImage::Format_ARGB32_Premultiplied);
  }

  void Repaint() { FView.render(&FImage); }
  // One row down and a render; back to the top at the end.
  void LineStep() {
    QScrollBar* Bar = FView.verticalScrollBar();
    Bar->setValue(Bar->value() >= Bar->maximum() ? 0 : Bar->value() + 1);
    FView.render(&FImage);
  }
  void LayOut() {
    emit FModel.layoutChanged();
    FView.doItemsLayout();
  }
  // The rows the view shows, as a check that it laid them out.
  int ShownRowCount() const { return FView.rowAt(FView.viewport()->height() - 1) + 1; }

private:
  // The application comes before any widget.
  bool FStarted;
  QStandardItemModel FModel;
  QTableView FView;
  QImage FImage;
};

// ARows rows of caption and ARecords value columns, 60 pixels each, in a
// 600-pixel view: a page of columns per step.
class TQtRecordPages {
public:
  TQtRecordPages(int ARows, int ARecords) : FStarted(StartQt()), FModel(ARows, ARecords + 1) {
    for (int Row = 0; Row < ARows; ++Row) {
      FModel.setItem(Row, 0, new QStandardItem(QString("Row %1").arg(Row)));
      for (int Record = 0; Record < ARecords; ++Record)
        FModel.setItem(Row, Record + 1, new QStandardItem(QString("v%1.%2").arg(Row).arg(Record)));
    }
    FView.setModel(&FModel);
    FView.horizontalHeader()->hide();
    FView.verticalHeader()->hide();
    FView.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FView.horizontalHeader()->setDefaultSectionSize(60);
    FView.setColumnWidth(0, 100);
    FView.setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    FView.resize(600, ARows * RowHeight + 40);
    FView.setAttribute(Qt::WA_DontShowOnScreen);
    FView.show();
    QApplication::processEvents();
    FImage = QImage(FView.size(), QImage::Format_ARGB32_Premultiplied);
  }
  void PageStep() {
    QScrollBar* Bar = FView.horizontalScrollBar();
    Bar->setValue(Bar->value() >= Bar->maximum() ? 0 : Bar->value() + Bar->pageStep());
    FView.render(&FImage);
  }
  int ShownColumns() const { return FView.columnAt(FView.viewport()->width() - 1) + 1; }

private:
  bool FStarted;
  QStandardItemModel FModel;
  QTableView FView;
  QImage FImage;
};

void CheckShown(benchmark::State& State, const TQtTable& Table) {
  if (Table.ShownRowCount() < ShownRows - 1)
    State.SkipWithError(("Qt showed " + std::to_string(Table.ShownRowCount()) + " rows").c_str());
}

void QtTableRepaint(benchmark::State& State) {
  TQtTable Table(int(State.range(0)));
  for (auto _ : State)
    Table.Repaint();
  CheckShown(State, Table);
}

void QtTableLayout(benchmark::State& State) {
  TQtTable Table(int(State.range(0)));
  for (auto _ : State)
    Table.LayOut();
  CheckShown(State, Table);
}

void QtTableLineScroll(benchmark::State& State) {
  TQtTable Table(int(State.range(0)));
  for (auto _ : State)
    Table.LineStep();
  CheckShown(State, Table);
}

void QtTableRecordPage(benchmark::State& State) {
  TQtRecordPages Table(20, int(State.range(0)));
  for (auto _ : State)
    Table.PageStep();
  if (Table.ShownColumns() < 5) State.SkipWithError("Qt showed too few columns");
}

} // namespace

void RegisterQtTablePeer() {
  benchmark::RegisterBenchmark("QtTableRepaint", QtTableRepaint)
      ->Apply(SmokeArgs<50, 1000>)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("QtTableLayout", QtTableLayout)
      ->Apply(SmokeArgs<50, 50, 1000>)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("QtTableLineScroll", QtTableLineScroll)
      ->Apply(SmokeArgs<50, 1000>)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("QtTableRecordPage", QtTableRecordPage)
      ->Apply(SmokeArgs<20, 100, 10000>)
      ->Unit(benchmark::kMicrosecond);
}
