#pragma once
// The painters of a table-like view: a data cell through its editor, a
// record's focus rectangle and expand button, all records, the navigator's
// site, and the whole view with the "no data" text and record scrolling.
// Cell and record painters live on the stack for one paint.

#include <cstddef>
#include <memory>
#include <vector>

#include "grid/gwGridCustomView.h"

class TFont;
class TgwCustomGridRecordsViewInfo;
class TgwCustomGridRecordViewInfo;
class TgwCustomGridTableView;
class TgwCustomGridTableViewInfo;
class TgwCustomTextEditViewInfo;
class TgwGridTableDataCellViewInfo;

class TgwGridTableDataCellPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridTableDataCellPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;
  TgwGridTableDataCellViewInfo* CellViewInfo() const;
  void MainPaint() override;

protected:
  virtual void DrawCellFocusRect();
  void DrawContent() override;
};

class TgwCustomGridRecordPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwCustomGridRecordPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;
  TgwCustomGridRecordViewInfo* RecordViewInfo() const;

protected:
  virtual void DrawExpandButton();
  virtual bool ExpandButtonAfterContent() const { return false; }
  virtual void DrawRecordFocusRect();
  // The record's cells, each through a painter of its class.
  virtual void DrawCells();
  void BeforePaint() override;
  void Paint() override;
  void DrawBackground() override;
};

// Paints every calculated record view info in list order.
class TgwCustomGridRecordsPainter : public TObject {
  GW_CLASS(TgwCustomGridRecordsPainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwCanvas*, TgwCustomGridRecordsViewInfo*>;

  TgwCustomGridRecordsPainter(TgwCanvas* ACanvas, TgwCustomGridRecordsViewInfo* AViewInfo)
      : FCanvas(ACanvas), FViewInfo(AViewInfo) {}
  virtual void Paint();
  TgwCanvas* Canvas() const { return FCanvas; }
  TgwCustomGridRecordsViewInfo* ViewInfo() const { return FViewInfo; }

protected:
  void BreakNewTexts();

private:
  TgwCanvas* FCanvas;
  TgwCustomGridRecordsViewInfo* FViewInfo;
};

// Whether records painters measure the new texts of their cells before
// drawing any (the default) or each as it is drawn; answers the setting it
// replaces. Tests compare the two.
bool gwSetNewTextsMeasuredFirst(bool Value);

// Measures the new texts of data cells before any is drawn, on one canvas
// whose font it gives back when it goes. A text measured just before in the
// same font and flags lends the next one its text parameters; a new column
// starts afresh. A text measured into one row is kept for the measurer's
// life: an equal text in a text rectangle of the same size, font, flags
// and line limit takes that row, moved to its rectangle, without being
// measured (a column of few values, columns showing the same values).
class TgwNewCellTextMeasurer {
public:
  explicit TgwNewCellTextMeasurer(TgwCanvas* ACanvas);
  ~TgwNewCellTextMeasurer();
  TgwNewCellTextMeasurer(const TgwNewCellTextMeasurer&) = delete;
  TgwNewCellTextMeasurer& operator=(const TgwNewCellTextMeasurer&) = delete;

  // Whether new texts are measured ahead of their drawing (the setting above).
  static bool Enabled();
  // The cell's plain text view info while its text was never measured; nil
  // otherwise.
  static TgwCustomTextEditViewInfo* NewTextOf(TgwGridTableDataCellViewInfo* Cell);
  // Measures Text, the new text of Cell, unless an event may draw the cell
  // in its own way (or change it before drawing); answers whether it did.
  bool Measure(TgwGridTableDataCellViewInfo* Cell, TgwCustomTextEditViewInfo* Text);
  // Gives Text the text parameters of the text measured just before it in
  // the same font and flags and leaves it to its draw, which measures a
  // fitting line as it draws it (DrawNewFittingLine); measures it as
  // Measure does when there is none or an event may draw the cell.
  bool LeaveToDraw(TgwGridTableDataCellViewInfo* Cell, TgwCustomTextEditViewInfo* Text);
  void NextColumn() { FMeasured = nullptr; }

private:
  // Gives Text the text parameters of the text measured last when its font
  // and flags are the same; answers whether it did.
  bool LendMeasuredParams(TgwCustomTextEditViewInfo* Text) const;
  bool TakeMeasuredLine(TgwCustomTextEditViewInfo* Text, std::size_t Slot) const;
  void KeepMeasuredLine(const TgwCustomTextEditViewInfo* Text, std::size_t Slot);

  TgwCanvas* FCanvas;
  TFont* FAssigned = nullptr;
  std::unique_ptr<TFont> FSaved;
  const TgwCustomTextEditViewInfo* FMeasured = nullptr;
  // The texts measured into one row, one a slot by their hash; the slots
  // are made at the first one kept.
  std::vector<const TgwCustomTextEditViewInfo*> FLines;
};

// The site itself draws nothing: the table painter draws the navigator.
class TgwNavigatorSitePainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwNavigatorSitePainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  bool ExcludeFromClipRect() const override { return true; }
};

// A cell painted through a painter of its own class: on the stack when
// that is Painter itself, else made for the one paint.
template <class TPainter> void gwPaintCellWith(TgwCanvas* Canvas, TgwCustomGridCellViewInfo* Cell) {
  if (!Cell->CanPaint()) return;
  if (Cell->PainterClass().Class() == TPainter::StaticClass()) {
    TPainter Painter(Canvas, Cell);
    Painter.MainPaint();
  } else
    Cell->Paint(Canvas);
}

// A part's cells (the indicator's rows, a header's columns, the footer's
// cells) painted one after another, each taken out of the clip region once
// painted. Cells side by side that paint only inside their bounds (no
// handler draws them) are taken out together, one region combination
// instead of one each, before a cell that does not adjoin them paints.
class TgwPartCellsPainting {
public:
  explicit TgwPartCellsPainting(TgwCanvas* Canvas) : FCanvas(Canvas) {}
  template <class TPainter> void Paint(TgwCustomGridCellViewInfo* Cell);
  // What is gathered taken out: before the part paints around its cells.
  void Finish();

private:
  static bool PaintsInsideBounds(TgwCustomGridCellViewInfo* Cell);

  TgwCanvas* FCanvas;
  TgwRectRun FRun;
};

template <class TPainter> void TgwPartCellsPainting::Paint(TgwCustomGridCellViewInfo* Cell) {
  if (!Cell->CanPaint()) return;
  const bool Gathered =
      Cell->PainterClass().Class() == TPainter::StaticClass() && PaintsInsideBounds(Cell);
  if (!Gathered || !FRun.Extends(Cell->Bounds())) Finish();
  if (!Gathered) {
    Cell->Paint(FCanvas);
    return;
  }
  TPainter Painter(FCanvas, Cell);
  Painter.SetClipRun(&FRun);
  Painter.MainPaint();
}

class TgwCustomGridTablePainter : public TgwCustomGridPainter {
  GW_CLASS(TgwCustomGridTablePainter, TgwCustomGridPainter)

public:
  using TgwCustomGridPainter::TgwCustomGridPainter;
  TgwCustomGridTableView* TableView() const;
  TgwCustomGridTableViewInfo* TableViewInfo() const;
  // Only while the view's FocusRect option is on.
  void DrawFocusRect(const TRect& Rect, bool HideFocusRect) override;

  // Not at design time, without a background bitmap and without the "no
  // data" text: the painted records may move; otherwise the view repaints.
  virtual bool CanScroll() const;
  // Asked by the view after its view info shifted the records.
  void ScrollRecordsOrRepaint(Integer Distance, Integer DX, Integer DY);
  // Every visible part, each through its own painter.
  virtual void DrawParts();
  virtual void DrawNoDataInfoText();
  virtual void DrawNavigator();
  virtual void DrawRecords();
  virtual void ScrollRecords(Integer Distance);
  virtual void ScrollBy(Integer DX, Integer DY);

protected:
  void BeforePaint() override;
  void PaintContent() override;
  void DrawBackground() override;
};
