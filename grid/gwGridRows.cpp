#include "grid/gwGridRows.h"

#include <algorithm>
#include <array>

#include "core/gwCanvas.h"
#include "core/gwClasses.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/zbOffice11.h"
#include "data/gwDataFilter.h"
#include "data/gwDataSummary.h"
#include "editors/framework/gwEditProperties.h"
#include "grid/gwGridTableParts.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Finally.h"

GW_DEFINE_CLASS(TgwGridDataCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridDataRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridPreviewCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridDataRowPainter) {}
GW_DEFINE_CLASS(TgwGridSpecialRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridFilterRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridNewItemRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridGroupRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridGroupCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridGroupRowSpacerViewInfo) {}
GW_DEFINE_CLASS(TgwGridGroupSummaryCellViewInfo) {}
GW_DEFINE_CLASS(TgwGridRowsPainter) {}
GW_DEFINE_CLASS(TgwCustomGridRowPainter) {}
GW_DEFINE_CLASS(TgwGridGroupRowPainter) {}
GW_DEFINE_CLASS(TgwGridGroupCellPainter) {}
GW_DEFINE_CLASS(TgwGridNewItemRowPainter) {}
GW_DEFINE_CLASS(TgwGridGroupSummaryCellPainter) {}

TgwGridDataRowViewInfo::TgwGridDataRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                                               TgwCustomGridRecord* ARecord)
    : TgwCustomGridRowViewInfo(ARecordsViewInfo, ARecord) {
  TgwGridTableView* View = GridTableView();
  if (!View->IsPreviewShown()) return;
  // A preview is measured to count the row; its item's cells keep their
  // order, the row's before the preview's.
  MakeCells();
  FPreview = std::make_unique<TgwGridPreviewCellViewInfo>(this, View->Preview()->Column());
}

void TgwGridDataRowViewInfo::MakeCellsNow() const {
  FCellsMade = true;
  auto* Self = const_cast<TgwGridDataRowViewInfo*>(this);
  TgwGridTableView* View = GridTableView();
  FCells.reserve(size_t(View->VisibleItemCount()));
  for (Integer I = 0; I < View->VisibleItemCount(); ++I)
    FCells.push_back(std::make_unique<TgwGridDataCellViewInfo>(Self, View->VisibleItems(I)));
}

Integer TgwGridDataRowViewInfo::PreviewHeight() const {
  return FPreview ? FPreview->PreviewHeight() : 0;
}

Integer TgwGridDataRowViewInfo::CellsTop() const {
  const bool PreviewAbove = FPreview && GridTableView()->Preview()->Place() == ppTop;
  return Bounds().Top + (PreviewAbove ? PreviewHeight() : 0);
}

void TgwGridDataRowViewInfo::AddPreviewGridLines(std::vector<TRect>& Lines) {
  AddCellGridLinesIn(Lines, CellsTop(), CellsTop() + CellsHeight());
  const Integer Height = PreviewHeight();
  if (Height == 0) return;
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  const Integer Line = ViewInfo->GridLineWidth();
  const TRect& Preview = FPreview->Bounds();
  const Integer Top = Preview.Top, Bottom = Top + Height;
  const TgwGridLines Mode = GridTableView()->OptionsView()->GridLines();
  if (gwGridCellBorders(Mode, true).Contains(bRight))
    Lines.push_back({Preview.Right, Top, Preview.Right + Line, Bottom});
  if (ViewInfo->DrawsHorizontalLines())
    Lines.push_back({CellsLeft(), Bottom - Line, CellsLeft() + CellsWidth(), Bottom});
}

void TgwGridDataRowViewInfo::PlacePreview() {
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  const Integer Height = PreviewHeight();
  const Integer Top =
      GridTableView()->Preview()->Place() == ppTop ? Bounds().Top : CellsTop() + CellsHeight();
  const TgwGridLines Lines = GridTableView()->OptionsView()->GridLines();
  const bool LineRight = gwGridCellBorders(Lines, true).Contains(bRight);
  const bool LineBelow = Height > 0 && ViewInfo->DrawsHorizontalLines();
  const Integer Line = ViewInfo->GridLineWidth();
  FPreview->CalculateCell({CellsLeft(), Top, CellsLeft() + CellsWidth() - (LineRight ? Line : 0),
                           Top + Height - (LineBelow ? Line : 0)});
}

TgwCustomGridHitTest* TgwGridDataRowViewInfo::GetHitTest(const TPoint& P) {
  if (FPreview && gwRectHoldsPoint(FPreview->Bounds(), P)) return FPreview->GetHitTest(P);
  return TgwCustomGridRowViewInfo::GetHitTest(P);
}

void TgwGridDataRowViewInfo::Offset(Integer DX, Integer DY) {
  TgwCustomGridRowViewInfo::Offset(DX, DY);
  if (FPreview) FPreview->Offset(DX, DY);
}

// --- Preview ----------------------------------------------------------------------------------

TgwGridPreview* TgwGridPreviewCellViewInfo::Preview() const {
  return DataRowViewInfo()->GridTableView()->Preview();
}

Integer TgwGridPreviewCellViewInfo::PreviewHeight() {
  if (FHeight != -1) return FHeight;
  TgwGridPreview* Options = Preview();
  TgwGridDataRowViewInfo* Row = DataRowViewInfo();
  Integer Height = 0;
  if (Options->AutoHeight()) {
    // Measured before the row has its bounds, at the width its text keeps
    // between the indents.
    const Integer CellsWidth = Row->GridViewInfo()->DataAreaWidth() - Row->OwnIndent();
    Calculate(0, 0, CellsWidth - Options->LeftIndent() - Options->RightIndent() + 4, 0);
    Height = MeasureHeight();
  } else if (Options->MaxLineCount() > 0) {
    EnsureParams();
    Height = Options->MaxLineCount() * gwFontTextHeight(Params().Font) + 4;
  }
  TgwGridTableViewInfo* ViewInfo = Row->GridViewInfo();
  if (Height > 0 && ViewInfo->DrawsHorizontalLines()) Height += ViewInfo->GridLineWidth();
  FHeight = Height;
  return FHeight;
}

Integer TgwGridPreviewCellViewInfo::MaxLineCount() const {
  return Preview()->AutoHeight() ? 0 : Preview()->MaxLineCount();
}

void TgwGridPreviewCellViewInfo::GetContentOffsets(TRect& Rect) const {
  Rect = {std::max<Integer>(Preview()->LeftIndent() - 1, 0), 1,
          std::max<Integer>(Preview()->RightIndent() - 1, 0), 1};
}

TBitmap* TgwGridPreviewCellViewInfo::BackgroundBitmap() const {
  TBitmap* Bitmap = DataRowViewInfo()->GridTableView()->BackgroundBitmaps()->EffectiveBitmap(8);
  return Bitmap && !Bitmap->Empty() ? Bitmap : nullptr;
}

TgwCustomGridHitTestClass TgwGridPreviewCellViewInfo::HitTestClass() const {
  return ClassOf<TgwGridPreviewHitTest>();
}

void TgwGridDataRowPainter::DrawCells() {
  TgwCustomGridRowPainter::DrawCells();
  auto* Row = static_cast<TgwGridDataRowViewInfo*>(RowViewInfo());
  if (Row->PreviewViewInfo() && Row->PreviewHeight() > 0)
    gwPaintCellWith<TgwGridTableDataCellPainter>(Canvas(), Row->PreviewViewInfo());
}

TgwGridDataRowViewInfo::~TgwGridDataRowViewInfo() = default;

// --- Data cells -------------------------------------------------------------------------------

TgwGridDataCellViewInfo::~TgwGridDataCellViewInfo() {
  Unlink();
}

TgwGridDataRowViewInfo* TgwGridDataCellViewInfo::DataRowViewInfo() const {
  return static_cast<TgwGridDataRowViewInfo*>(RecordViewInfo());
}

bool TgwGridDataCellViewInfo::ContinuesBelow() const {
  if (IsMerging()) return true;
  return FMergedInto && FMergedInto->FMergedCells.back() != this;
}

void TgwGridDataCellViewInfo::Unlink() {
  for (TgwGridDataCellViewInfo* Cell : FMergedCells)
    Cell->FMergedInto = nullptr;
  FMergedCells.clear();
  if (FMergedInto) std::erase(FMergedInto->FMergedCells, this);
  FMergedInto = nullptr;
}

void TgwGridDataCellViewInfo::RecordChanged() {
  Unlink();
  TgwGridTableDataCellViewInfo::RecordChanged();
}

bool TgwGridDataCellViewInfo::FollowsAt(TgwGridTableDataCellViewInfo& Template, const TRect& Rect,
                                        bool ReadsTexts) {
  if (!TgwGridTableDataCellViewInfo::FollowsAt(Template, Rect, ReadsTexts)) return false;
  FOwnBounds = Bounds();
  return true;
}

void TgwGridDataCellViewInfo::ClearMerging() {
  const bool WasMerging = IsMerging();
  Unlink();
  if (WasMerging) {
    FApplyingMerge = true;
    TryFinally([&] { CalculateCell(FOwnBounds); }, [&] { FApplyingMerge = false; });
  }
}

bool TgwGridDataCellViewInfo::MayExtendBelow() const {
  return !GridRecord()->IsExpanded();
}

bool TgwGridDataCellViewInfo::CanMerge() const {
  return MayExtendBelow() && ColumnMergesCells();
}

bool TgwGridDataCellViewInfo::ColumnMergesCells() const {
  // The column's option and the view's permission (no preview, no row
  // separator).
  return static_cast<TgwGridColumn*>(Item())->CanCellMerging();
}

bool TgwGridDataCellViewInfo::ValuesMerge(TgwGridDataCellViewInfo* Other) {
  Variant Mine, Theirs;
  GetRecordValue(Mine);
  Other->GetRecordValue(Theirs);
  const bool AreEqual = Properties() && Other->Properties() == Properties() &&
                        Properties()->AreValuesEqual(Mine, Theirs);
  return static_cast<TgwGridColumn*>(Item())->CompareValuesForCellMerging(
      GridRecord(), Properties(), Mine, Other->GridRecord(), Other->Properties(), Theirs, AreEqual);
}

void TgwGridDataCellViewInfo::ComputeMerging() {
  if (IsMerged() || !CanMerge()) return;
  TgwGridRowsViewInfo* Rows = DataRowViewInfo()->RowsViewInfo();
  const Integer Position = Rows->PositionOf(GridRecord()->Index());
  for (Integer Below = Position + 1; Below < Rows->PlacedCount(); ++Below) {
    auto* Row = dynamic_cast<TgwGridDataRowViewInfo*>(Rows->Rows(Below));
    if (!Row || !static_cast<TgwCustomGridRow*>(Row->GridRecord())->SupportsCellMerging()) break;
    auto* Other = static_cast<TgwGridDataCellViewInfo*>(Row->CellOfItem(Item()));
    if (!Other || !ValuesMerge(Other)) break;
    Join(Other);
    if (!Other->MayExtendBelow()) break;
  }
  if (!IsMerging()) return;
  Rows->NoteCellsMerged();
  TRect Merged = FOwnBounds;
  Merged.Bottom = FMergedCells.back()->Bounds().Bottom;
  FApplyingMerge = true;
  TryFinally([&] { CalculateCell(Merged); }, [&] { FApplyingMerge = false; });
}

void TgwGridDataCellViewInfo::Join(TgwGridDataCellViewInfo* Other) {
  FMergedCells.push_back(Other);
  Other->FMergedInto = this;
}

bool TgwGridDataCellViewInfo::CanPaint() const {
  return !IsMerged() && TgwGridTableDataCellViewInfo::CanPaint();
}

bool TgwGridDataCellViewInfo::HasPoint(const TPoint& P) const {
  return gwRectHoldsPoint(FOwnBounds, P) && TgwGridTableDataCellViewInfo::HasPoint(P);
}

bool TgwGridDataCellViewInfo::MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                        TShiftState Shift) {
  if (FMergedInto) return FMergedInto->MouseDown(HitTest, Button, Shift);
  return TgwGridTableDataCellViewInfo::MouseDown(HitTest, Button, Shift);
}

bool TgwGridDataCellViewInfo::MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button,
                                      TShiftState Shift) {
  if (FMergedInto) return FMergedInto->MouseUp(HitTest, Button, Shift);
  return TgwGridTableDataCellViewInfo::MouseUp(HitTest, Button, Shift);
}

void TgwGridDataCellViewInfo::Offset(Integer DX, Integer DY) {
  TgwGridTableDataCellViewInfo::Offset(DX, DY);
  FOwnBounds = gwShiftRect(FOwnBounds, DX, DY);
}

void TgwGridDataCellViewInfo::AfterBoundsSet() {
  if (!FApplyingMerge) FOwnBounds = Bounds();
  TgwGridTableDataCellViewInfo::AfterBoundsSet();
}

bool TgwGridDataCellViewInfo::ComputeSelected() {
  if (TgwGridTableDataCellViewInfo::ComputeSelected()) return true;
  // Most cells merge none: the options are not asked for them.
  if (FMergedCells.empty()) return false;
  TgwCustomGridTableOptionsSelection* Selection = TableView()->OptionsSelection();
  if (!Selection->MultiSelect() || Selection->InvertSelect()) return false;
  return std::any_of(FMergedCells.begin(), FMergedCells.end(),
                     [](TgwGridDataCellViewInfo* Cell) { return Cell->Selected(); });
}

// --- Data rows --------------------------------------------------------------------------------

void TgwGridDataRowViewInfo::ClearCellMerging() {
  for (Integer I = 0; I < CellCount(); ++I)
    DataCells(I)->ClearMerging();
}

void TgwGridDataRowViewInfo::ComputeCellMerging() {
  for (Integer I = 0; I < CellCount(); ++I)
    DataCells(I)->ComputeMerging();
}

void TgwGridDataRowViewInfo::AddCellGridLines(std::vector<TRect>& Lines) {
  MakeCells();
  const bool Continues = std::any_of(FCells.begin(), FCells.end(), [](const auto& Cell) {
    return static_cast<TgwGridDataCellViewInfo*>(Cell.get())->ContinuesBelow();
  });
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  if (FPreview) {
    AddPreviewGridLines(Lines);
    return;
  }
  if (!Continues || !ViewInfo->DrawsHorizontalLines()) {
    TgwCustomGridRowViewInfo::AddCellGridLines(Lines);
    return;
  }
  // The line under the row, column by column, left out under merged cells.
  TgwCustomGridRowViewInfo::AddCellGridLines(Lines);
  Lines.pop_back();
  const Integer Line = ViewInfo->GridLineWidth();
  const Integer Bottom = Bounds().Top + ContentHeight();
  Integer Left = CellsLeft();
  for (Integer I = 0; I < CellCount(); ++I) {
    const Integer Right =
        I + 1 < CellCount() ? DataCells(I + 1)->Bounds().Left : CellsLeft() + CellsWidth();
    if (!DataCells(I)->ContinuesBelow()) Lines.push_back({Left, Bottom - Line, Right, Bottom});
    Left = Right;
  }
}

bool TgwGridDataRowViewInfo::CanShowRecord(TgwCustomGridRecord*) const {
  if (FPreview || !CanBeReused()) return false;
  if (IndicatorItem() && !IndicatorItem()->CanBeReused()) return false;
  // What CanBeReused asks of each cell, the site's capture asked once.
  TgwControl* Site = Control();
  const TObject* Capture = Site ? Site->CaptureTarget() : nullptr;
  return std::all_of(FCells.begin(), FCells.end(), [Capture](const auto& Cell) {
    return Cell->State() == gcsNormal && Cell.get() != Capture;
  });
}

void TgwGridDataRowViewInfo::ShowRecord(TgwCustomGridRecord* Record) {
  TgwCustomGridRowViewInfo::ShowRecord(Record);
  // What each cell would ask the view, asked once for the row.
  const auto IsCell = [this](const TgwCustomGridCellViewInfo* Cell) {
    return Cell && std::any_of(FCells.begin(), FCells.end(),
                               [Cell](const auto& Own) { return Own.get() == Cell; });
  };
  if (TgwCustomGridController* C = Controller(); C && IsCell(C->HintCell())) C->CancelHint();
  TgwCustomGridTableView* View = TableView();
  if (IsCell(View->ClickedCell())) View->ForgetClickedCell(View->ClickedCell());
  if (!FCells.empty()) OwningViewInfo()->RememberMousePos();
  for (auto& Cell : FCells)
    static_cast<TgwGridDataCellViewInfo*>(Cell.get())->RecordChangedInRow();
}

TgwCustomGridCellPainterClass TgwGridDataRowViewInfo::PainterClass() const {
  return ClassOf<TgwGridDataRowPainter>();
}

bool TgwGridDataRowViewInfo::IsSizable() const {
  return RowsViewInfo()->RowSizingAllowed();
}

// The separator and what else lies under the cells stay as they are.
void TgwGridDataRowViewInfo::ApplyUserHeight(Integer Value) {
  GridTableView()->OptionsView()->SetDataRowHeight(AdjustHeight(Value - NonCellHeight()));
}

Integer TgwGridDataRowViewInfo::CalculateCellsHeight() {
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  if (!Rows->RowHeightsVary() || CellCount() == 0) return Rows->DataRowHeight();
  TgwGridTableView* View = GridTableView();
  const bool AutoHeight = View->OptionsView()->CellAutoHeight();
  const Integer GridLine = GridViewInfo()->DrawsHorizontalLines() ? 1 : 0;
  Integer Height = AutoHeight ? 0 : Rows->DataRowHeight();
  Integer Left = 0;
  for (auto& Cell : FCells) {
    Integer CellHeight = Rows->DataRowHeight();
    if (AutoHeight && Cell->Item()->CanAutoHeight()) {
      Cell->Calculate(Left, 0, GridViewInfo()->ItemCellsWidth(Cell->Item()), 0);
      CellHeight = Cell->MeasureHeight() + GridLine;
    }
    View->DoGetCellHeight(GridRecord(), Cell->Item(), CellHeight);
    Height = std::max(Height, CellHeight);
    Left += GridViewInfo()->ItemCellsWidth(Cell->Item());
  }
  return Height;
}

Integer TgwGridDataRowViewInfo::CalculateRecordHeight() {
  return AdjustHeight(CalculateCellsHeight()) + PreviewHeight() + BottomPartHeight();
}

bool TgwGridDataRowViewInfo::ShowsPlainRecord() const {
  TgwCustomGridRecord* Record = GridRecord();
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  return ClassType() == StaticClass() && (Rows->ShiftsRecords() || Rows->DefersEditLayouts()) &&
         !Record->IsFocused() && !Record->IsEditing() &&
         !GridTableView()->DrawsRecordSelected(Record) &&
         !gwRectHoldsPoint(Bounds(), OwningViewInfo()->MousePos());
}

// While records shift or rows are placed, the row of this one's class and
// parity whose cells its column templates were laid out in, when it has as
// many cells.
const TgwCustomGridRecordViewInfo* TgwGridDataRowViewInfo::PlainRowTemplate() const {
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  if (!LaysOutPlainCells() || FCells.empty()) return nullptr;
  const TgwGridTableDataCellViewInfo* First =
      Rows->PlainLayoutTemplate(FCells.front()->Item(), GridRecord());
  if (!First || First->RecordViewInfo() == this ||
      First->RecordViewInfo()->CellCount() != CellCount())
    return nullptr;
  return First->RecordViewInfo();
}

bool TgwGridDataRowViewInfo::RestylesCellsAlone() const {
  if (ClassType() != StaticClass() || FPreview || !FCellsMade) return false;
  return std::ranges::none_of(FCells, [](const auto& Cell) {
    const auto* DataCell = static_cast<const TgwGridDataCellViewInfo*>(Cell.get());
    return DataCell->IsMerged() || DataCell->IsMerging();
  });
}

size_t
TgwGridDataRowViewInfo::RowsAround(std::array<const TgwGridDataRowViewInfo*, 4>& Around) const {
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  const Integer Position = Rows->PositionOf(GridRecord()->Index());
  size_t Found = 0;
  for (const Integer Step : {1, -1, 2, -2}) {
    const Integer At = Position + Step;
    if (Position < 0 || At < 0 || At >= Rows->PlacedCount()) continue;
    const TgwCustomGridRowViewInfo* Row = Rows->Rows(At);
    if (Row && Row->ClassType() == StaticClass() && Row->CellCount() == CellCount())
      Around[Found++] = static_cast<const TgwGridDataRowViewInfo*>(Row);
  }
  return Found;
}

void TgwGridDataRowViewInfo::RestyleCell(size_t I,
                                         std::span<const TgwGridDataRowViewInfo* const> Around) {
  std::array<TgwGridTableDataCellViewInfo*, 4> Neighbours{};
  for (size_t N = 0; N < Around.size(); ++N)
    Neighbours[N] = Around[N]->FCells[I].get();
  FCells[I]->Restyle(std::span(Neighbours.data(), Around.size()));
}

bool TgwGridDataRowViewInfo::RestyleCells() {
  if (!RestylesCellsAlone()) return false;
  std::array<const TgwGridDataRowViewInfo*, 4> Around{};
  const size_t Found = RowsAround(Around);
  for (size_t I = 0; I < FCells.size(); ++I)
    RestyleCell(I, std::span(Around.data(), Found));
  return true;
}

bool TgwGridDataRowViewInfo::TradeCellLooksWith(TgwCustomGridRecordViewInfo& Focused) {
  if (Focused.ClassType() != StaticClass() || Focused.CellCount() != CellCount()) return false;
  auto& Other = static_cast<TgwGridDataRowViewInfo&>(Focused);
  if (!RestylesCellsAlone() || !Other.RestylesCellsAlone()) return false;
  std::array<const TgwGridDataRowViewInfo*, 4> Around{}, OtherAround{};
  const size_t Found = RowsAround(Around);
  const size_t OtherFound = Other.RowsAround(OtherAround);
  // As RestyleCells for each in turn: a column's cell here is done before
  // the other record's, which may be its neighbour.
  for (size_t I = 0; I < FCells.size(); ++I) {
    if (FCells[I]->TradesLooksWith(*Other.FCells[I])) continue;
    RestyleCell(I, std::span(Around.data(), Found));
    Other.RestyleCell(I, std::span(OtherAround.data(), OtherFound));
  }
  return true;
}

void TgwGridDataRowViewInfo::AfterBoundsSet() {
  TgwCustomGridRowViewInfo::AfterBoundsSet();
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  const TgwGridLines Lines = GridTableView()->OptionsView()->GridLines();
  const Integer LineBelow = ViewInfo->DrawsHorizontalLines() ? ViewInfo->GridLineWidth() : 0;
  const Integer Top = CellsTop();
  const Integer Bottom = Top + CellsHeight() - LineBelow;
  Integer Left = CellsLeft();
  MakeCells();
  // One decision for the row's cells (see LaysOutPlainCells).
  SetPlainCells(ShowsPlainRecord());
  TryFinally(
      [&] {
        const TgwCustomGridRecordViewInfo* Template = PlainRowTemplate();
        const bool ReadsTexts = Template && GridRecord()->ShowsCellTexts();
        // Laid out in the same pass from the same left, the template's cells
        // stand where this row's do across, up to the first other column.
        bool Across = Template && Template->Cells(0)->Bounds().Left == Left;
        size_t First = 0;
        if (Across && ReadsTexts && Template->ClassType() == StaticClass() &&
            RowsViewInfo()->ShiftsRecords() && RowsViewInfo()->DefersEditLayouts())
          First =
              FollowTemplateRow(*static_cast<const TgwGridDataRowViewInfo*>(Template), Top, Bottom);
        for (size_t I = First; I < FCells.size(); ++I) {
          TgwGridTableDataCellViewInfo* Cell = FCells[I].get();
          TgwGridTableDataCellViewInfo* Beside = Template ? Template->Cells(Integer(I)) : nullptr;
          TRect Rect;
          if (Across && Beside->Item() == Cell->Item()) {
            Rect = {Beside->Bounds().Left, Top, Beside->Bounds().Right, Bottom};
          } else {
            if (Across) Left = Beside->Bounds().Left;
            Across = false;
            const Integer Width = ViewInfo->ItemCellsWidth(Cell->Item());
            const bool LineRight =
                gwGridCellBorders(Lines, I + 1 == FCells.size()).Contains(bRight);
            Rect = {Left, Top, Left + Width - (LineRight ? ViewInfo->GridLineWidth() : 0), Bottom};
            Left += Width;
          }
          if (Beside ? Cell->FollowsAt(*Beside, Rect, ReadsTexts) : FollowsKeptTemplate(I, Rect))
            continue;
          Cell->CalculateCell(Rect);
        }
      },
      [&] { SetPlainCells(false); });
  if (FPreview) PlacePreview();
}

bool TgwGridDataRowViewInfo::FollowsKeptTemplate(size_t I, const TRect& Rect) {
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  if (!Rows->ShiftsRecords() || !LaysOutPlainCells() || !GridRecord()->ShowsCellTexts())
    return false;
  return static_cast<TgwGridDataCellViewInfo*>(FCells[I].get())->FollowsKeptTemplateAt(Rect);
}

size_t TgwGridDataRowViewInfo::FollowTemplateRow(const TgwGridDataRowViewInfo& Template,
                                                 Integer Top, Integer Bottom) {
  const size_t Followed = TgwGridTableDataCellViewInfo::FollowTemplatesWhole(
      std::span(FCells.data(), FCells.size()),
      std::span(Template.FCells.data(), Template.FCells.size()), Top, Bottom,
      GridRecord()->RecordIndex());
  for (size_t I = 0; I < Followed; ++I)
    static_cast<TgwGridDataCellViewInfo*>(FCells[I].get())->KeepOwnBounds();
  return Followed;
}

TgwGridSpecialRowViewInfo::TgwGridSpecialRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                     TgwCustomGridRecord* ARecord)
    : TgwGridDataRowViewInfo(ARecordsViewInfo, ARecord) {
  DropPreview();
}

Integer TgwGridSpecialRowViewInfo::SeparatorWidth() const {
  return Options()->SeparatorWidth();
}

TColor TgwGridSpecialRowViewInfo::SeparatorColor() const {
  return Options()->EffectiveSeparatorColor();
}

TgwCustomGridCellPainterClass TgwGridSpecialRowViewInfo::PainterClass() const {
  return ClassOf<TgwGridNewItemRowPainter>();
}

bool TgwGridSpecialRowViewInfo::ShowsInfoText() const {
  TgwGridTableView* View = GridTableView();
  return !(View->FocusedRecord() == GridRecord() && View->IsFocusedView());
}

void TgwGridSpecialRowViewInfo::GetInfoTextBounds(TRect& Rect) const {
  Rect = Bounds();
  Rect.Bottom = Rect.Top + ContentHeight();
  TRect Visible;
  GridViewInfo()->GetClientBounds(Visible);
  Rect.Left = std::max(Rect.Left, Visible.Left);
  Rect.Right = std::max(std::min(Rect.Right, Visible.Right), Rect.Left);
}

void TgwGridSpecialRowViewInfo::GetInfoTextParams(TgwViewParams& Params) const {
  GridTableView()->Styles()->GetContentParams(GridRecord(), nullptr, Params);
}

Integer TgwGridSpecialRowViewInfo::CalculateCellsHeight() {
  return RowsViewInfo()->DataRowHeight();
}

bool TgwGridFilterRowViewInfo::ShowsInfoText() const {
  return TgwGridSpecialRowViewInfo::ShowsInfoText() &&
         GridTableView()->DataController()->Filter()->HasNoConditions();
}

TgwGridSpecialRowOptions* TgwGridFilterRowViewInfo::Options() const {
  return GridTableView()->FilterRow();
}

TgwGridSpecialRowOptions* TgwGridNewItemRowViewInfo::Options() const {
  return GridTableView()->NewItemRow();
}

// --- Cells of a row ----------------------------------------------------------------------------

namespace {

// The Office 2003 scheme's group row line.
constexpr Integer Office11GroupLineEntry = 63;

TgwGridColumn* ColumnOfSummaryItem(const TgwDataSummaryItem* Item) {
  return dynamic_cast<TgwGridColumn*>(Item->GetLinkedItem());
}

// The Group style's colour of a group level, as its OnGetGroupStyle sees it.
TColor GroupLevelColor(TgwGridTableView* View, Integer Level) {
  TgwViewParams Params;
  View->Styles()->GetGroupParams(nullptr, Level, Params);
  return Params.Color;
}

} // namespace

TgwBorders gwGridCellBorders(TgwGridLines Lines, bool LastColumn) {
  switch (Lines) {
  case glBoth:
    return {bRight, bBottom};
  case glVertical:
    return {bRight};
  case glHorizontal:
    return LastColumn ? TgwBorders{bRight, bBottom} : TgwBorders{bBottom};
  default:
    return {};
  }
}

TgwCustomGridRowViewInfo* TgwGridCellViewInfo::RowViewInfo() const {
  return static_cast<TgwCustomGridRowViewInfo*>(RecordViewInfo());
}

TColor TgwGridCellViewInfo::BorderColor(TgwBorder) const {
  return RowViewInfo()->GridViewInfo()->GridLineColor();
}

Integer TgwGridCellViewInfo::BorderWidth(TgwBorder) const {
  return RowViewInfo()->GridViewInfo()->GridLineWidth();
}

TgwBorders TgwGridCellViewInfo::CalculateBorders() const {
  return gwGridCellBorders(RowViewInfo()->GridTableView()->OptionsView()->GridLines(), true);
}

void TgwGridCellViewInfo::GetViewParams(TgwViewParams& Params) {
  TableView()->Styles()->GetContentParams(GridRecord(), nullptr, Params);
}

TgwGridGroupCellViewInfo::TgwGridGroupCellViewInfo(TgwGridGroupRowViewInfo* ARowViewInfo)
    : TgwGridCellViewInfo(ARowViewInfo) {}

TgwGridGroupRowViewInfo* TgwGridGroupCellViewInfo::GroupRowViewInfo() const {
  return static_cast<TgwGridGroupRowViewInfo*>(RecordViewInfo());
}

TColor TgwGridGroupCellViewInfo::BorderColor(TgwBorder Side) const {
  if (Side == bBottom && GroupRowViewInfo()->IsOffice11Style())
    return zbOffice11Colors[size_t(Office11GroupLineEntry)];
  return TgwGridCellViewInfo::BorderColor(Side);
}

Integer TgwGridGroupCellViewInfo::BorderWidth(TgwBorder Side) const {
  if (Side == bBottom && GroupRowViewInfo()->IsOffice11Style())
    return TgwGridRowsViewInfo::Office11GroupSeparator;
  return TgwGridCellViewInfo::BorderWidth(Side);
}

TgwBorders TgwGridGroupCellViewInfo::CalculateBorders() const {
  TgwBorders Borders = TgwGridCellViewInfo::CalculateBorders();
  if (GroupRowViewInfo()->IsOffice11Style()) Borders.Include(bBottom);
  return Borders;
}

void TgwGridGroupCellViewInfo::GetOpenBorderBounds(TRect& Rect) {
  Rect = {};
  TgwGridGroupRowViewInfo* Row = GroupRowViewInfo();
  if (Row->IsOffice11Style() || !Row->Expanded() || !Borders().Contains(bBottom)) return;
  TgwGridTableViewInfo* ViewInfo = Row->GridViewInfo();
  TgwCustomGridCellViewInfo::BorderBounds(bBottom, Rect);
  Integer Open = ContentBounds().Left + ViewInfo->IndentStep();
  if (Borders().Contains(bRight)) Open -= BorderWidth(bRight);
  Rect.Right = std::min(Open, Rect.Right);
}

void TgwGridGroupCellViewInfo::BorderBounds(TgwBorder Side, TRect& Rect) {
  TgwCustomGridCellViewInfo::BorderBounds(Side, Rect);
  if (Side != bBottom) return;
  TRect Open;
  GetOpenBorderBounds(Open);
  if (!gwRectHasNoArea(Open)) Rect.Left = Open.Right;
}

TgwCustomGridCellPainterClass TgwGridGroupCellViewInfo::PainterClass() const {
  return ClassOf<TgwGridGroupCellPainter>();
}

TgwCustomGridHitTestClass TgwGridGroupCellViewInfo::HitTestClass() const {
  return ClassOf<TgwGridRecordHitTest>();
}

TgwAlignmentVert TgwGridGroupCellViewInfo::CalculateAlignmentVert() const {
  return GroupRowViewInfo()->IsOffice11Style() ? vaBottom : vaCenter;
}

void TgwGridGroupCellViewInfo::CalculateTextAreaBounds(TRect& Rect) {
  Rect = ContentBounds();
  if (GridRecord()->CanExpand())
    Rect.Left = std::min(Rect.Left + GroupRowViewInfo()->GridViewInfo()->IndentStep(), Rect.Right);
}

void TgwGridGroupCellViewInfo::GetText(String& S) {
  TgwGridGroupRow* Row = GroupRowViewInfo()->GroupRow();
  Row->GroupText(S);
  if (TgwGridColumn* Column = Row->GroupingColumn())
    if (Column->OnGetDisplayText().Assigned()) Column->OnGetDisplayText()(Column, Row, S);
}

bool TgwGridGroupCellViewInfo::HasCustomDrawBackground() const {
  return GroupRowViewInfo()->GridTableView()->HasCustomDrawGroupCell();
}

bool TgwGridGroupCellViewInfo::CustomDrawBackground(TgwCanvas* ACanvas) {
  bool Done = false;
  GroupRowViewInfo()->GridTableView()->DoCustomDrawGroupCell(ACanvas, this, Done);
  return Done;
}

void TgwGridGroupCellViewInfo::GetViewParams(TgwViewParams& Params) {
  GroupRowViewInfo()->GetGroupParams(Params);
}

TgwGridGroupRowSpacerViewInfo::TgwGridGroupRowSpacerViewInfo(TgwGridGroupRowViewInfo* ARowViewInfo,
                                                             const String& AText)
    : TgwCustomGridViewCellViewInfo(ARowViewInfo->TableViewInfo()), FRowViewInfo(ARowViewInfo),
      FSpacerText(AText) {}

void TgwGridGroupRowSpacerViewInfo::SetSpacerText(const String& Value) {
  if (FSpacerText == Value) return;
  FSpacerText = Value;
  ResetParams();
}

Integer TgwGridGroupRowSpacerViewInfo::SpacerWidth() {
  return FSpacerText.empty() ? 0 : TextWidth();
}

TgwCanvas* TgwGridGroupRowSpacerViewInfo::Canvas() const {
  return FRowViewInfo->Canvas();
}

TgwAlignmentVert TgwGridGroupRowSpacerViewInfo::CalculateAlignmentVert() const {
  return FRowViewInfo->IsOffice11Style() ? vaBottom : vaCenter;
}

void TgwGridGroupRowSpacerViewInfo::GetViewParams(TgwViewParams& Params) {
  FRowViewInfo->GetGroupParams(Params);
}

TgwGridGroupSummaryCellViewInfo::TgwGridGroupSummaryCellViewInfo(
    TgwGridGroupRowViewInfo* ARowViewInfo, TgwDataSummaryItem* ASummaryItem, const Variant& AValue)
    : TgwCustomGridViewCellViewInfo(ARowViewInfo->TableViewInfo()), FRowViewInfo(ARowViewInfo),
      FSummaryItem(ASummaryItem), FValue(AValue) {
  try {
    FSummaryItem->FormatValue(FValue, false, FFormattedText);
  } catch (...) {
    FFormattedText.clear();
    FFormatError = std::current_exception();
  }
  auto* Items = dynamic_cast<TgwDataGroupSummaryItems*>(FSummaryItem->Items());
  FSeparator = std::make_unique<TgwGridGroupRowSpacerViewInfo>(
      ARowViewInfo, Items ? Items->Separator() + " " : String(", "));
}

TgwGridGroupSummaryCellViewInfo::~TgwGridGroupSummaryCellViewInfo() = default;

TgwGridColumn* TgwGridGroupSummaryCellViewInfo::Column() const {
  return ColumnOfSummaryItem(FSummaryItem);
}

void TgwGridGroupSummaryCellViewInfo::SetIsLast(bool Value) {
  FIsLast = Value;
  if (Value) FSeparator->SetSpacerText(String());
}

Integer TgwGridGroupSummaryCellViewInfo::NeededWidth() {
  return TextWidth() + FSeparator->SpacerWidth();
}

void TgwGridGroupSummaryCellViewInfo::ReportFormatError() {
  if (!FFormatError) return;
  try {
    std::rethrow_exception(FFormatError);
  } catch (...) {
    Application->HandleException(this);
  }
}

TgwCanvas* TgwGridGroupSummaryCellViewInfo::Canvas() const {
  return FRowViewInfo->Canvas();
}

TgwCustomGridHitTestClass TgwGridGroupSummaryCellViewInfo::HitTestClass() const {
  return ClassOf<TgwGridGroupSummaryHitTest>();
}

void TgwGridGroupSummaryCellViewInfo::InitHitTest(TgwCustomGridHitTest* HitTest) {
  // A click acts on the row: the hit test points at the row's view info.
  FRowViewInfo->InitHitTest(HitTest);
  if (auto* SummaryHit = dynamic_cast<TgwGridGroupSummaryHitTest*>(HitTest))
    SummaryHit->SetSummaryItem(FSummaryItem);
}

TgwCustomGridCellPainterClass TgwGridGroupSummaryCellViewInfo::PainterClass() const {
  return ClassOf<TgwGridGroupSummaryCellPainter>();
}

void TgwGridGroupSummaryCellViewInfo::Offset(Integer DX, Integer DY) {
  TgwCustomGridViewCellViewInfo::Offset(DX, DY);
  FSeparator->Offset(DX, DY);
}

TAlignment TgwGridGroupSummaryCellViewInfo::CalculateAlignmentHorz() const {
  TgwGridColumn* Summarised = Column();
  if (!Summarised || FRowViewInfo->SummaryLayout() != gslAlignWithColumnsAndDistribute)
    return taLeftJustify;
  return FRowViewInfo->ColumnSummaryAlignment(Summarised);
}

TgwAlignmentVert TgwGridGroupSummaryCellViewInfo::CalculateAlignmentVert() const {
  return FRowViewInfo->IsOffice11Style() ? vaBottom : vaCenter;
}

void TgwGridGroupSummaryCellViewInfo::CalculateTextAreaBounds(TRect& Rect) {
  Rect = ContentBounds();
  Rect.Top += 2;
  Rect.Bottom -= 2;
  Rect.Right = std::max(Rect.Right - FSeparator->SpacerWidth(), Rect.Left);
}

bool TgwGridGroupSummaryCellViewInfo::HasCustomDrawBackground() const {
  TgwGridColumn* Summarised = Column();
  return (Summarised && Summarised->OnCustomDrawGroupSummaryCell().Assigned()) ||
         FRowViewInfo->GridTableView()->HasCustomDrawGroupSummaryCell();
}

bool TgwGridGroupSummaryCellViewInfo::CustomDrawBackground(TgwCanvas* ACanvas) {
  TgwGridColumn* Summarised = Column();
  if (Summarised)
    return Summarised->DoCustomDrawGroupSummaryCell(ACanvas, FRowViewInfo->GridRecord(),
                                                    FSummaryItem, this);
  bool Done = false;
  FRowViewInfo->GridTableView()->DoCustomDrawGroupSummaryCell(ACanvas, FRowViewInfo->GridRecord(),
                                                              nullptr, FSummaryItem, this, Done);
  return Done;
}

void TgwGridGroupSummaryCellViewInfo::GetViewParams(TgwViewParams& Params) {
  FRowViewInfo->GridTableView()->Styles()->GetRecordGroupSummaryParams(FRowViewInfo->GridRecord(),
                                                                       FSummaryItem, Params);
}

void TgwGridGroupSummaryCellViewInfo::AfterBoundsSet() {
  TgwCustomGridViewCellViewInfo::AfterBoundsSet();
  const TRect& Area = TextAreaBounds();
  const Integer TextEnd = std::min(Area.Left + TextWidth(), Area.Right);
  FSeparator->CalculateFromRect({TextEnd, Area.Top, Bounds().Right, Area.Bottom});
}

// --- Group rows -------------------------------------------------------------------------------

TgwGridGroupRowViewInfo::TgwGridGroupRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                                                 TgwCustomGridRecord* ARecord)
    : TgwCustomGridRowViewInfo(ARecordsViewInfo, ARecord),
      FGroupCell(std::make_unique<TgwGridGroupCellViewInfo>(this)) {}

TgwGridGroupRowViewInfo::~TgwGridGroupRowViewInfo() = default;

TgwGridGroupRow* TgwGridGroupRowViewInfo::GroupRow() const {
  return static_cast<TgwGridGroupRow*>(GridRecord());
}

bool TgwGridGroupRowViewInfo::IsOffice11Style() const {
  return GridTableView()->OptionsView()->GroupRowStyle() == grsOffice11;
}

TgwGridGroupSummaryLayout TgwGridGroupRowViewInfo::SummaryLayout() const {
  return GridTableView()->OptionsView()->GroupSummaryLayout();
}

Integer TgwGridGroupRowViewInfo::BestFitWidthOf(TgwGridColumn* Column) {
  if (SummaryLayout() == gslStandard) return 0;
  Integer Width = 0;
  for (const auto& Cell : FSummaryCells)
    if (Cell->Column() == Column) Width += Cell->NeededWidth();
  if (Width == 0) return 0;
  // Side by side, 2 pixels in from the column's edges and never past the
  // group cell's text (the last column's right edge lies beyond it).
  Integer Left, Right;
  GetColumnCellsBounds(Column, Left, Right);
  TRect TextArea;
  FGroupCell->TextBounds(TextArea);
  return Width + 2 + std::max<Integer>(2, Right - TextArea.Right);
}

TAlignment TgwGridGroupRowViewInfo::ColumnSummaryAlignment(TgwGridColumn* Column) const {
  return Column ? Column->GroupSummaryAlignment() : taLeftJustify;
}

bool TgwGridGroupRowViewInfo::ShowsInRowSummaries() const {
  if (SummaryLayout() == gslStandard) return true;
  return std::any_of(FSummaryCells.begin(), FSummaryCells.end(),
                     [](const auto& Cell) { return Cell->Column() == nullptr; });
}

void TgwGridGroupRowViewInfo::GetGroupParams(TgwViewParams& Params) {
  TgwGridTableView* View = GridTableView();
  if (Selected()) {
    View->Styles()->GetDataCellParams(GridRecord(), nullptr, Params, false, nullptr);
    return;
  }
  View->Styles()->GetGroupParams(GridRecord(), -1, Params);
}

void TgwGridGroupRowViewInfo::GetColumnCellsBounds(TgwCustomGridTableItem* Column, Integer& Left,
                                                   Integer& Right) const {
  TgwGridTableView* View = GridTableView();
  Right = Bounds().Left + GridViewInfo()->TotalLevelIndent();
  Left = Right;
  for (Integer I = 0; I < View->VisibleItemCount(); ++I) {
    TgwCustomGridTableItem* Item = View->VisibleItems(I);
    Left = Right;
    Right += GridViewInfo()->ItemCellsWidth(Item);
    if (Item == Column) return;
  }
  Left = Right;
}

void TgwGridGroupRowViewInfo::ApplyUserHeight(Integer Value) {
  GridTableView()->OptionsView()->SetGroupRowHeight(AdjustHeight(Value - NonCellHeight()));
}

void TgwGridGroupRowViewInfo::GetSeparatorBounds(TRect& Rect) const {
  TgwCustomGridRowViewInfo::GetSeparatorBounds(Rect);
  // The children's indent stays open under an expanded row.
  if (Expanded()) Rect.Left = std::min(Rect.Left + GridViewInfo()->IndentStep(), Rect.Right);
}

TgwCustomGridHitTest* TgwGridGroupRowViewInfo::GetHitTest(const TPoint& P) {
  TgwCustomGridHitTest* Hit = TgwCustomGridRowViewInfo::GetHitTest(P);
  if (!Hit || Hit->HitTestCode() != 106) return Hit;
  for (auto& Cell : FSummaryCells)
    if (Cell->Visible() && gwRectHoldsPoint(Cell->Bounds(), P)) return Cell->GetHitTest(P);
  return Hit;
}

TgwCustomGridCellPainterClass TgwGridGroupRowViewInfo::PainterClass() const {
  return ClassOf<TgwGridGroupRowPainter>();
}

void TgwGridGroupRowViewInfo::Offset(Integer DX, Integer DY) {
  TgwCustomGridRowViewInfo::Offset(DX, DY);
  FGroupCell->Offset(DX, DY);
  for (auto& Cell : FSummaryCells)
    Cell->Offset(DX, DY);
  for (TgwGridGroupRowSpacerViewInfo* Spacer : {FBeginSpacer.get(), FEndSpacer.get()})
    if (Spacer) Spacer->Offset(DX, DY);
}

void TgwGridGroupRowViewInfo::CalculateExpandButtonBounds(TRect& Rect) {
  TRect Area = FGroupCell->ContentBounds();
  Area.Right = std::min(Area.Left + GridViewInfo()->IndentStep(), Area.Right);
  // The Office 2003 style keeps the button beside the text, on its last line.
  if (IsOffice11Style())
    Area.Top = std::max(Area.Bottom - RowsViewInfo()->ComputedGroupRowHeight(true) +
                            TgwGridRowsViewInfo::Office11GroupSeparator,
                        Area.Top);
  GetExpandButtonBoundsIn(Area, Rect);
}

Integer TgwGridGroupRowViewInfo::CalculateRecordHeight() {
  return AdjustHeight(RowsViewInfo()->GroupRowHeight()) + BottomPartHeight();
}

void TgwGridGroupRowViewInfo::GetText(String& S) {
  try {
    GroupRow()->DisplayTextWithSummaries(S);
  } catch (...) {
    // The summary cells hand the error to the application when painted.
    GroupRow()->GroupText(S);
  }
}

void TgwGridGroupRowViewInfo::AfterBoundsSet() {
  TgwCustomGridRowViewInfo::AfterBoundsSet();
  FGroupCell->ResetParams();
  FGroupCell->Calculate(CellsLeft(), Bounds().Top, CellsWidth(), ContentHeight());
  MakeSummaryCells();
  LayoutSummaries();
}

void TgwGridGroupRowViewInfo::MakeSummaryCells() {
  FSummaryCells.clear();
  FBeginSpacer.reset();
  FEndSpacer.reset();
  TgwDataSummaryItems* Items = nullptr;
  Variant Values;
  if (!DataControllerSummary()->FindGroupRowSummary(GridRecord()->Index(), Items, Values)) return;
  for (Integer I = 0; I < Items->Count(); ++I) {
    TgwDataSummaryItem* Item = Items->ItemAt(I);
    if (Item->Position() != spGroup) continue;
    const Variant Value =
        VarIsArray(Values) && I <= VarArrayHighBound(Values, 1) ? VarArrayGet(Values, I) : Null();
    FSummaryCells.push_back(std::make_unique<TgwGridGroupSummaryCellViewInfo>(this, Item, Value));
  }
  if (FSummaryCells.empty() || !ShowsInRowSummaries()) return;
  auto* GroupItems = dynamic_cast<TgwDataGroupSummaryItems*>(Items);
  FBeginSpacer = std::make_unique<TgwGridGroupRowSpacerViewInfo>(
      this, " " + (GroupItems ? GroupItems->BeginText() : String()));
  FEndSpacer = std::make_unique<TgwGridGroupRowSpacerViewInfo>(
      this, GroupItems ? GroupItems->EndText() : String());
}

TgwDataSummary* TgwGridGroupRowViewInfo::DataControllerSummary() const {
  return GridTableView()->DataController()->Summary();
}

void TgwGridGroupRowViewInfo::LayoutSummaries() {
  if (FSummaryCells.empty()) return;
  TRect TextArea;
  FGroupCell->TextBounds(TextArea);
  const Integer TextEnd = std::min(TextArea.Left + FGroupCell->TextWidth(), TextArea.Right);
  const Integer AreaRight = TextArea.Right;
  const TRect Content = FGroupCell->ContentBounds();
  Integer AlignedLeft = TextEnd;
  if (FBeginSpacer) {
    std::vector<TgwGridGroupSummaryCellViewInfo*> InRow;
    for (auto& Cell : FSummaryCells)
      if (SummaryLayout() == gslStandard || !Cell->Column()) InRow.push_back(Cell.get());
    const Integer BeginWidth = FBeginSpacer->SpacerWidth();
    const Integer Left = std::min(TextEnd + BeginWidth, AreaRight);
    const Integer Right = std::max(AreaRight - FEndSpacer->SpacerWidth(), Left);
    FBeginSpacer->CalculateFromRect(
        {Left - BeginWidth, Content.Top, std::min(Left, AreaRight), Content.Bottom});
    InRow.back()->SetIsLast(true);
    PlaceCells(InRow, {Left, Content.Top, Right, Content.Bottom}, false, taLeftJustify);
    const Integer EndLeft = InRow.back()->Bounds().Right;
    FEndSpacer->CalculateFromRect({EndLeft, Content.Top,
                                   std::min(EndLeft + FEndSpacer->SpacerWidth(), AreaRight),
                                   Content.Bottom});
    AlignedLeft = FEndSpacer->Bounds().Right;
  }
  if (SummaryLayout() == gslStandard) return;
  AlignedLeft += 4;
  TgwGridTableView* View = GridTableView();
  for (Integer I = 0; I < View->VisibleItemCount(); ++I) {
    TgwCustomGridTableItem* Item = View->VisibleItems(I);
    std::vector<TgwGridGroupSummaryCellViewInfo*> Cells;
    for (auto& Cell : FSummaryCells)
      if (Cell->Column() == Item) Cells.push_back(Cell.get());
    if (Cells.empty()) continue;
    Cells.back()->SetIsLast(true);
    Integer Left, Right;
    GetColumnCellsBounds(Item, Left, Right);
    const TRect Area{std::max(Left + 2, AlignedLeft), Content.Top, std::min(Right - 2, AreaRight),
                     Content.Bottom};
    PlaceCells(Cells, Area, SummaryLayout() == gslAlignWithColumnsAndDistribute,
               ColumnSummaryAlignment(static_cast<TgwGridColumn*>(Item)));
  }
}

void TgwGridGroupRowViewInfo::PlaceCells(const std::vector<TgwGridGroupSummaryCellViewInfo*>& Cells,
                                         const TRect& Area, bool Distribute, TAlignment Alignment) {
  const Integer Available = std::max<Integer>(Area.Width(), 0);
  TgwAutoWidthObject Widths(Integer(Cells.size()));
  Widths.SetAvailableWidth(Available);
  Integer Total = 0;
  for (TgwGridGroupSummaryCellViewInfo* Cell : Cells) {
    TgwAutoWidthItem* Entry = Widths.AppendEntry();
    Entry->Width = Entry->MinWidth = Cell->NeededWidth();
    Total += Entry->Width;
  }
  if (Distribute) Widths.Distribute();
  Integer Left = Area.Left;
  if (!Distribute && Total < Available) {
    if (Alignment == taRightJustify)
      Left = Area.Right - Total;
    else if (Alignment == taCenter)
      Left = (Area.Left + Area.Right - Total) / 2;
  }
  for (Integer I = 0; I < Integer(Cells.size()); ++I) {
    TgwAutoWidthItem* Entry = Widths.EntryAt(I);
    const Integer Width = Distribute ? Entry->AutoWidth : Entry->Width;
    const Integer Right = std::max(std::min(Left + Width, Area.Right), Left);
    Cells[size_t(I)]->CalculateFromRect({Left, Area.Top, Right, Area.Bottom});
    Left = Right;
  }
}

// --- Painters ---------------------------------------------------------------------------------

void TgwGridRowsPainter::Paint() {
  auto* Rows = static_cast<TgwGridRowsViewInfo*>(ViewInfo());
  for (TgwCustomGridRowViewInfo* Row : {Rows->FilterRowViewInfo(), Rows->NewItemRowViewInfo()})
    if (Row && Row->IsCalculated()) gwPaintCellWith<TgwCustomGridRecordPainter>(Canvas(), Row);
  TgwCustomGridRecordsPainter::Paint();
}

TgwCustomGridRowViewInfo* TgwCustomGridRowPainter::RowViewInfo() const {
  return static_cast<TgwCustomGridRowViewInfo*>(ViewInfo());
}

void TgwCustomGridRowPainter::DrawIndent() {
  TgwCustomGridRowViewInfo* Row = RowViewInfo();
  TRect Indent;
  Row->GetLevelIndentBounds(-1, Indent);
  Indent.Bottom = Indent.Top + Row->ContentHeight();
  if (gwRectHasNoArea(Indent)) return;
  // Each level's column in its group colour; beside the group footers a
  // column ends at its level's footer.
  const Integer Bottom = Indent.Bottom + Row->FootersHeight();
  const Integer Step = Row->GridViewInfo()->IndentStep();
  // The columns the next row's indent does not carry on end with this row.
  TgwCustomGridRecord* Record = Row->GridRecord();
  const Integer FirstClosed =
      Record->IsLast() ? 0
                       : Row->GridViewInfo()->IndentLevelOf(
                             Record->ViewData()->RecordOfRow(Record->Index() + 1)->Level());
  for (Integer Level = 0; Level * Step < Indent.Width(); ++Level) {
    TRect Column;
    Row->GetLevelIndentBounds(Level, Column);
    Column.Right = std::min(Column.Right, Indent.Right);
    Column.Bottom = std::min(Column.Bottom, Bottom);
    if (gwRectHasNoArea(Column)) continue;
    // A group ending here without a footer of its own is closed by a line
    // under its column, as the cells' line closes the row.
    const bool Closes = Level >= FirstClosed && Column.Bottom == Bottom;
    DrawIndentPart(Column, Level, Closes);
  }
}

void TgwCustomGridRowPainter::DrawIndentPart(const TRect& Rect, Integer Level, bool Closes) {
  TgwGridTableViewInfo* ViewInfo = RowViewInfo()->GridViewInfo();
  TRect Inner = Rect;
  if (Closes && ViewInfo->DrawsHorizontalLines())
    Inner.Bottom = std::max(Inner.Top, Rect.Bottom - ViewInfo->GridLineWidth());
  if (!DrawBitmapBackground(Inner))
    Canvas()->FillSolidArea(Inner, GroupLevelColor(RowViewInfo()->GridTableView(), Level));
  if (Inner.Bottom < Rect.Bottom)
    Canvas()->FillSolidArea({Rect.Left, Inner.Bottom, Rect.Right, Rect.Bottom},
                            ViewInfo->GridLineColor());
}

void TgwCustomGridRowPainter::DrawFooters() {
  TgwGridRowFootersViewInfo* Footers = RowViewInfo()->FootersViewInfo();
  for (Integer I = 0; Footers && I < Footers->Count(); ++I)
    Footers->Items(I)->Paint(Canvas());
}

void TgwCustomGridRowPainter::Paint() {
  DrawFooters();
  TgwCustomGridRecordPainter::Paint();
}

void TgwCustomGridRowPainter::DrawBackground() {
  DrawIndent();
  TgwCustomGridRecordPainter::DrawBackground();
}

void TgwGridGroupRowPainter::DrawCells() {
  auto* Row = static_cast<TgwGridGroupRowViewInfo*>(RowViewInfo());
  gwPaintCellWith<TgwGridGroupCellPainter>(Canvas(), Row->GroupCellViewInfo());
  if (Row->BeginSpacer()) Row->BeginSpacer()->Paint(Canvas());
  for (Integer I = 0; I < Row->SummaryCellCount(); ++I) {
    TgwGridGroupSummaryCellViewInfo* Cell = Row->SummaryCells(I);
    // Even a cell left without width (its text failed) reports each paint.
    if (Cell->FormatFailed()) Cell->ReportFormatError();
    gwPaintCellWith<TgwGridGroupSummaryCellPainter>(Canvas(), Cell);
  }
  if (Row->EndSpacer()) Row->EndSpacer()->Paint(Canvas());
}

void TgwGridNewItemRowPainter::DrawCells() {
  if (!static_cast<TgwGridSpecialRowViewInfo*>(RowViewInfo())->ShowsInfoText())
    TgwCustomGridRowPainter::DrawCells();
}

void TgwGridNewItemRowPainter::DrawContent() {
  TgwCustomGridRowPainter::DrawContent();
  DrawSeparator();
  if (static_cast<TgwGridSpecialRowViewInfo*>(RowViewInfo())->ShowsInfoText()) DrawInfoText();
}

void TgwGridNewItemRowPainter::DrawSeparator() {
  TgwCustomGridRowViewInfo* Row = RowViewInfo();
  if (Row->SeparatorWidth() <= 0) return;
  TRect Separator;
  Row->GetSeparatorBounds(Separator);
  TgwViewParams Params;
  Row->GridTableView()->Styles()->GetContentParams(nullptr, nullptr, Params);
  Row->GridTableView()->LookAndFeelPainter()->PaintHeader(
      Canvas(), Separator, Separator, {}, {bLeft, bTop, bRight, bBottom}, gwbsNormal, taLeftJustify,
      vaCenter, false, false, String(), Params.Font, Params.TextColor, Row->SeparatorColor());
}

void TgwGridNewItemRowPainter::DrawInfoText() {
  auto* Row = static_cast<TgwGridSpecialRowViewInfo*>(RowViewInfo());
  TgwViewParams Params;
  Row->GetInfoTextParams(Params);
  TRect Content = Row->Bounds();
  Content.Left = Row->CellsLeft();
  Content.Bottom = Content.Top + Row->ContentHeight();
  if (!DrawBitmapBackground(Content)) Canvas()->FillSolidArea(Content, Params.Color);
  TRect Text;
  Row->GetInfoTextBounds(Text);
  Canvas()->AssignFont(Params.Font);
  Canvas()->CurrentFont()->SetColor(Params.TextColor);
  Canvas()->CurrentBrush()->SetStyle(bsClear);
  Canvas()->PaintText(Row->InfoText(), Text, tfHCentre | tfVCentre | tfSingleLine | tfEndEllipsis);
  Canvas()->CurrentBrush()->SetStyle(bsSolid);
}

void TgwGridGroupCellPainter::DrawBorders() {
  TgwCustomGridCellPainter::DrawBorders();
  auto* Cell = static_cast<TgwGridGroupCellViewInfo*>(ViewInfo());
  TRect Open;
  Cell->GetOpenBorderBounds(Open);
  if (gwRectHasNoArea(Open) || DrawBitmapBackground(Open)) return;
  // The children's indent column of this level starts here.
  TgwGridGroupRowViewInfo* Row = Cell->GroupRowViewInfo();
  Canvas()->FillSolidArea(Open, GroupLevelColor(Row->GridTableView(), Row->GridRecord()->Level()));
}

void TgwGridGroupSummaryCellPainter::DrawContent() {
  TgwCustomGridCellPainter::DrawContent();
  static_cast<TgwGridGroupSummaryCellViewInfo*>(ViewInfo())->SeparatorViewInfo()->Paint(Canvas());
}
