#include "grid/gwGridCustomTablePainters.h"

#include <cstdint>
#include <utility>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwNavigator.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/SmallVector.h"

// --- Data cell ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableDataCellPainter) {}

TgwGridTableDataCellViewInfo* TgwGridTableDataCellPainter::CellViewInfo() const {
  return static_cast<TgwGridTableDataCellViewInfo*>(ViewInfo());
}

void TgwGridTableDataCellPainter::MainPaint() {
  TgwCustomGridCellPainter::MainPaint();
  DrawCellFocusRect();
}

void TgwGridTableDataCellPainter::DrawContent() {
  TgwGridTableDataCellViewInfo* Cell = CellViewInfo();
  if (Cell->HasBackground() && Cell->HasBackgroundBitmap()) DrawBackground();
  if (TgwCustomEditViewInfo* Edit = Cell->EditViewInfo()) Edit->PaintOn(Canvas());
}

void TgwGridTableDataCellPainter::DrawCellFocusRect() {
  TgwGridTableDataCellViewInfo* Cell = CellViewInfo();
  if (!Cell->IsFocusedCell() || !Cell->HasCellFocusRect()) return;
  Cell->TableView()->Painter()->DrawFocusRect(
      Cell->Bounds(), Cell->TableView()->OptionsSelection()->HideFocusRectOnExit());
}

// --- A part's cells -------------------------------------------------------------------------

void TgwPartCellsPainting::Finish() {
  if (const auto Gathered = FRun.Take()) FCanvas->ExcludeFromClip(*Gathered);
}

bool TgwPartCellsPainting::PaintsInsideBounds(TgwCustomGridCellViewInfo* Cell) {
  return !Cell->HasCustomDraw() && !Cell->HasCustomDrawBackground();
}

// --- Record ---------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRecordPainter) {}

TgwCustomGridRecordViewInfo* TgwCustomGridRecordPainter::RecordViewInfo() const {
  return static_cast<TgwCustomGridRecordViewInfo*>(ViewInfo());
}

void TgwCustomGridRecordPainter::BeforePaint() {
  TgwCustomGridRecordViewInfo* Record = RecordViewInfo();
  if (Record->GridRecord()->CanExpand() && !ExpandButtonAfterContent()) DrawExpandButton();
  Record->TableView()->Painter()->ExcludeFromBackground(Record->Bounds());
}

void TgwCustomGridRecordPainter::Paint() {
  DrawCells();
  if (RecordViewInfo()->GridRecord()->CanExpand() && ExpandButtonAfterContent()) DrawExpandButton();
  TgwCustomGridCellPainter::Paint();
  // Over the cells, which would cover it.
  DrawRecordFocusRect();
}

void TgwCustomGridRecordPainter::DrawCells() {
  TgwCustomGridRecordViewInfo* Record = RecordViewInfo();
  const Integer Count = Record->CellCount();
  // The new texts of records scrolled in were last seen long ago: what
  // measuring and drawing each reads is asked for two and one cells ahead.
  const TTextFetchAhead Ahead(Canvas()->PlatformCanvas()->HandleWithBrushPending());
  // Each cell's new text's key, 0 for none and for the two places past the
  // last cell (a text whose key is 0 is only not asked for).
  TSmallVector<std::size_t, 16> Keys;
  Keys.resize(std::size_t(Count) + 2);
  for (Integer I = 0; I < Count; ++I)
    if (TgwGridTableDataCellViewInfo* Cell = Record->Cells(I))
      if (const TgwCustomTextEditViewInfo* Text = TgwNewCellTextMeasurer::NewTextOf(Cell))
        Keys[std::size_t(I)] = TTextFetchAhead::KeyOf(Text->Text);
  if (Keys[0]) Ahead.FetchEntry(Keys[0]);
  if (Keys[1]) Ahead.FetchBucket(Keys[1]);
  for (Integer I = 0; I < Count; ++I) {
    if (const std::size_t Key = Keys[std::size_t(I) + 2]) Ahead.FetchBucket(Key);
    if (const std::size_t Key = Keys[std::size_t(I) + 1]) Ahead.FetchEntry(Key);
    gwPaintCellWith<TgwGridTableDataCellPainter>(Canvas(), Record->Cells(I));
  }
}

void TgwCustomGridRecordPainter::DrawBackground() {
  // The cells cover the record; only an area they leave shows the background.
  if (RecordViewInfo()->CellCount() > 0) return;
  TRect Rect;
  RecordViewInfo()->GetBackgroundBounds(Rect);
  DrawBackgroundRect(Rect);
}

void TgwCustomGridRecordPainter::DrawExpandButton() {
  TgwCustomGridRecordViewInfo* Record = RecordViewInfo();
  if (gwRectHasNoArea(Record->ExpandButtonBounds())) return;
  Canvas()->PushClipRegion();
  TryFinally(
      [&] {
        Record->TableView()->LookAndFeelPainter()->PaintExpandToggle(
            Canvas(), Record->ExpandButtonBounds(), Record->Expanded(), clDefault);
      },
      [&] { Canvas()->PopClipRegion(); });
}

void TgwCustomGridRecordPainter::DrawRecordFocusRect() {
  TgwCustomGridRecordViewInfo* Record = RecordViewInfo();
  if (!Record->TableView()->DrawsRecordFocused(Record->GridRecord()) ||
      !Record->ShowsRecordFocusRect())
    return;
  TRect Rect;
  Record->GetFocusRectBounds(Rect);
  Record->TableView()->Painter()->DrawFocusRect(Rect, Record->HideFocusRectOnExit());
}

// --- Records --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridRecordsPainter) {}

namespace {

bool NewTextsMeasuredFirst = true;

} // namespace

bool gwSetNewTextsMeasuredFirst(bool Value) {
  return std::exchange(NewTextsMeasuredFirst, Value);
}

void TgwCustomGridRecordsPainter::Paint() {
  if (NewTextsMeasuredFirst && FViewInfo->MayHoldNewTexts()) BreakNewTexts();
  for (Integer Position = 0; Position < FViewInfo->Count(); ++Position) {
    TgwCustomGridRecordViewInfo* Record = FViewInfo->Items(Position);
    if (Record && Record->IsCalculated())
      gwPaintCellWith<TgwCustomGridRecordPainter>(FCanvas, Record);
  }
}

// The texts new to their cells (a page scrolled in) are measured before
// any cell is drawn, a column at a time: measuring and drawing each text in
// turn run through more code than the code cache holds, so both would be
// fetched again for every cell.
void TgwCustomGridRecordsPainter::BreakNewTexts() {
  TgwNewCellTextMeasurer Measurer(FCanvas);
  // A cell the clip's box meets and the clip itself misses is measured for
  // nothing: cheaper than asking the clip for every cell.
  const TRect Clip = FCanvas->PlatformCanvas()->ClipRect();
  bool Left = false;
  Integer Column = 0;
  for (bool More = true; More; ++Column) {
    More = false;
    Measurer.NextColumn();
    for (Integer Position = 0; Position < FViewInfo->Count(); ++Position) {
      TgwCustomGridRecordViewInfo* Record = FViewInfo->Items(Position);
      if (!Record || !Record->IsCalculated() || Column >= Record->CellCount()) continue;
      More = true;
      TgwGridTableDataCellViewInfo* Cell = Record->Cells(Column);
      if (TgwCustomTextEditViewInfo* Text = TgwNewCellTextMeasurer::NewTextOf(Cell))
        if (!gwRectsOverlap(Clip, Cell->Bounds()) || !Measurer.Measure(Cell, Text)) Left = true;
    }
  }
  // Until a cell is laid out again, the next paints find no new text.
  if (!Left) FViewInfo->NewTextsMeasured();
}

// --- Measuring new texts ----------------------------------------------------------------------

namespace {

// Room for a page's texts, so that the columns after the first ones mostly
// find what they show.
constexpr std::size_t MeasuredLineSlots = 1024;

// FNV-1a: a cell's text is a few bytes long.
std::size_t MeasuredLineSlot(const String& Text) {
  std::uint32_t Hash = 2166136261u;
  for (const char C : Text)
    Hash = (Hash ^ std::uint8_t(C)) * 16777619u;
  return Hash % MeasuredLineSlots;
}

} // namespace

TgwNewCellTextMeasurer::TgwNewCellTextMeasurer(TgwCanvas* ACanvas) : FCanvas(ACanvas) {}

// What measures or paints next finds the canvas as it was.
TgwNewCellTextMeasurer::~TgwNewCellTextMeasurer() {
  if (FSaved) FCanvas->AssignFont(FSaved.get());
}

bool TgwNewCellTextMeasurer::Enabled() {
  return NewTextsMeasuredFirst;
}

TgwCustomTextEditViewInfo* TgwNewCellTextMeasurer::NewTextOf(TgwGridTableDataCellViewInfo* Cell) {
  TgwCustomEditViewInfo* Edit = Cell->EditViewInfo();
  if (!Edit || Edit->ClassType() != TgwCustomTextEditViewInfo::StaticClass()) return nullptr;
  auto* Text = static_cast<TgwCustomTextEditViewInfo*>(Edit);
  return Text->HasNewTextToBreak() ? Text : nullptr;
}

namespace {

// Whether the text's own paint draws the cell: no event may draw it in its
// own way or change it before drawing.
bool PaintsPlainly(TgwGridTableDataCellViewInfo* Cell, TgwCustomTextEditViewInfo* Text) {
  return Text->Font && Cell->CanPaint() && !Text->OnPaint().Assigned() &&
         !Cell->HasCustomDrawBackground() && !Cell->HasCustomDraw();
}

} // namespace

bool TgwNewCellTextMeasurer::Measure(TgwGridTableDataCellViewInfo* Cell,
                                     TgwCustomTextEditViewInfo* Text) {
  if (!PaintsPlainly(Cell, Text)) return false;
  const std::size_t Slot = MeasuredLineSlot(Text->Text);
  if (!TakeMeasuredLine(Text, Slot)) {
    if (!FSaved) {
      FSaved = std::make_unique<TFont>();
      FSaved->Assign(FCanvas->CurrentFont());
    }
    if (Text->Font != FAssigned) FCanvas->AssignFont(FAssigned = Text->Font);
    LendMeasuredParams(Text);
    Text->BreakNewTextBeforePaint(FCanvas);
    KeepMeasuredLine(Text, Slot);
  }
  FMeasured = Text;
  return true;
}

bool TgwNewCellTextMeasurer::LeaveToDraw(TgwGridTableDataCellViewInfo* Cell,
                                         TgwCustomTextEditViewInfo* Text) {
  if (!PaintsPlainly(Cell, Text) || !LendMeasuredParams(Text)) return Measure(Cell, Text);
  return true;
}

bool TgwNewCellTextMeasurer::LendMeasuredParams(TgwCustomTextEditViewInfo* Text) const {
  if (!FMeasured || FMeasured->Font != Text->Font || FMeasured->DrawFlags != Text->DrawFlags)
    return false;
  Text->TextCache.Params = FMeasured->TextCache.Params;
  Text->TextCache.ParamsKept = true;
  return true;
}

// What measuring would write: the kept text's row moved to this text's
// rectangle (the alignment places it by the size alone), its text
// parameters, and no selection.
bool TgwNewCellTextMeasurer::TakeMeasuredLine(TgwCustomTextEditViewInfo* Text,
                                              std::size_t Slot) const {
  const TgwCustomTextEditViewInfo* Kept = FLines.empty() ? nullptr : FLines[Slot];
  const TRect& Rect = Text->TextRect;
  if (!Kept || Text->SelLength > 0 || Kept->Font != Text->Font ||
      Kept->DrawFlags != Text->DrawFlags || Kept->MaxLineCount != Text->MaxLineCount ||
      Kept->TextRect.Width() != Rect.Width() || Kept->TextRect.Height() != Rect.Height() ||
      Kept->Text != Text->Text)
    return false;
  const TgwCustomTextEditViewInfo::TTextOutputCache& From = Kept->TextCache;
  // Laid out again since: measured anew or not yet.
  if (!From.Initialized || From.RowCount != 1 || From.Rows.size() != 1) return false;
  TgwCustomTextEditViewInfo::TTextOutputCache& C = Text->TextCache;
  C.Params = From.Params;
  C.ParamsKept = true;
  TgwTextRow Row = From.Rows[0];
  Row.X += Rect.Left - From.Rect.Left;
  Row.Y += Rect.Top - From.Rect.Top;
  C.KeepOneRow(Rect, Row, Text->SelTextColor, Text->SelBackgroundColor);
  return true;
}

// Only a text measured into one row, not cut, without a selection; the view
// infos measured live as long as the measurer (a layout pass, a paint).
void TgwNewCellTextMeasurer::KeepMeasuredLine(const TgwCustomTextEditViewInfo* Text,
                                              std::size_t Slot) {
  const TgwCustomTextEditViewInfo::TTextOutputCache& C = Text->TextCache;
  if (C.RowCount != 1 || C.Rows.size() != 1 || C.ForcedEllipsis || Text->SelLength > 0) return;
  if (FLines.empty()) FLines.resize(MeasuredLineSlots);
  FLines[Slot] = Text;
}

GW_DEFINE_CLASS(TgwNavigatorSitePainter) {}

// --- The view -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTablePainter) {}

TgwCustomGridTableView* TgwCustomGridTablePainter::TableView() const {
  return static_cast<TgwCustomGridTableView*>(GridView());
}

TgwCustomGridTableViewInfo* TgwCustomGridTablePainter::TableViewInfo() const {
  return static_cast<TgwCustomGridTableViewInfo*>(PaintedViewInfo());
}

void TgwCustomGridTablePainter::DrawFocusRect(const TRect& Rect, bool HideFocusRect) {
  if (TableView()->OptionsView()->FocusRect())
    TgwCustomGridPainter::DrawFocusRect(Rect, HideFocusRect);
}

void TgwCustomGridTablePainter::BeforePaint() {
  TgwCustomGridPainter::BeforePaint();
  DrawNavigator();
}

void TgwCustomGridTablePainter::PaintContent() {
  TgwCustomGridPainter::PaintContent();
  DrawParts();
  DrawRecords();
}

void TgwCustomGridTablePainter::DrawParts() {
  TgwCustomGridTableViewInfo* Info = TableViewInfo();
  for (Integer I = 0; I < Info->PartCount(); ++I)
    if (TgwCustomGridPartViewInfo* Part = Info->Parts(I); Part->InParts() && Part->IsVisibleHook())
      Part->Paint(Canvas());
}

void TgwCustomGridTablePainter::DrawBackground() {
  TgwCustomGridPainter::DrawBackground();
  if (TableViewInfo()->ShowsNoDataInfoText()) DrawNoDataInfoText();
}

void TgwCustomGridTablePainter::DrawNavigator() {
  TgwNavigatorSiteViewInfo* Site = TableViewInfo()->NavigatorSiteViewInfo();
  if (!Site || !Site->IsSiteVisible()) return;
  // The buttons leave the clip region; the site fills the offset after them.
  TableViewInfo()->NavigatorViewInfo()->Paint();
  gwPaintCellWith<TgwNavigatorSitePainter>(Canvas(), Site);
}

void TgwCustomGridTablePainter::DrawRecords() {
  TgwCustomGridRecordsViewInfo* Records = TableViewInfo()->RecordsViewInfo();
  if (!Records) return;
  if (Records->PainterClass().Class() == TgwCustomGridRecordsPainter::StaticClass()) {
    TgwCustomGridRecordsPainter Painter(Canvas(), Records);
    Painter.Paint();
  } else {
    std::unique_ptr<TgwCustomGridRecordsPainter> Painter(
        Records->PainterClass().Create(Canvas(), Records));
    Painter->Paint();
  }
  Records->NotifyRecordsPainted();
}

void TgwCustomGridTablePainter::DrawNoDataInfoText() {
  TgwCustomGridTableViewInfo* Info = TableViewInfo();
  TgwViewParams Params;
  Info->GetNoDataInfoTextParams(Params);
  String Text;
  Info->GetNoDataInfoText(Text);
  TRect Rect;
  Info->GetNoDataInfoTextBounds(Rect);
  TgwCanvas* C = Canvas();
  C->AssignFont(Params.Font);
  C->CurrentFont()->SetColor(Params.TextColor);
  C->CurrentBrush()->SetStyle(bsClear);
  C->PaintText(Text, Rect, tfHCentre | tfVCentre | tfWordBreak);
  C->CurrentBrush()->SetStyle(bsSolid);
}

bool TgwCustomGridTablePainter::CanScroll() const {
  TgwCustomGridTableViewInfo* Info = TableViewInfo();
  return !TableView()->ComponentState().Contains(csDesigning) && !Info->BackgroundBitmap() &&
         !(Info->RecordsViewInfo() && Info->RecordsViewInfo()->BackgroundBitmap()) &&
         !Info->ShowsNoDataInfoText();
}

void TgwCustomGridTablePainter::ScrollRecordsOrRepaint(Integer Distance, Integer DX, Integer DY) {
  if (!Site() || !Site()->HandleAllocated()) return;
  if (!CanScroll()) {
    TableView()->PostRepaint();
    return;
  }
  if (Distance != 0)
    ScrollRecords(Distance);
  else
    ScrollBy(DX, DY);
}

void TgwCustomGridTablePainter::ScrollRecords(Integer) {
  TableView()->PostRepaint();
}

void TgwCustomGridTablePainter::ScrollBy(Integer, Integer) {
  TableView()->PostRepaint();
}
