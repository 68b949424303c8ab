#include "grid/gwGridRows.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwGridDataRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridSpecialRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridFilterRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridNewItemRowViewInfo) {}
GW_DEFINE_CLASS(TgwGridGroupRowViewInfo) {}

TgwGridDataRowViewInfo::TgwGridDataRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                                               TgwCustomGridRecord* ARecord)
    : TgwCustomGridRowViewInfo(ARecordsViewInfo, ARecord) {
  TgwGridTableView* View = GridTableView();
  FCells.reserve(size_t(View->VisibleItemCount()));
  for (Integer I = 0; I < View->VisibleItemCount(); ++I)
    FCells.push_back(std::make_unique<TgwGridTableDataCellViewInfo>(this, View->VisibleItems(I)));
}

TgwGridDataRowViewInfo::~TgwGridDataRowViewInfo() = default;

bool TgwGridDataRowViewInfo::IsSizable() const {
  return RowsViewInfo()->RowSizingAllowed();
}

void TgwGridDataRowViewInfo::ApplyUserHeight(Integer Value) {
  GridTableView()->OptionsView()->SetDataRowHeight(AdjustHeight(Value));
}

Integer TgwGridDataRowViewInfo::CalculateCellsHeight() {
  TgwGridRowsViewInfo* Rows = RowsViewInfo();
  if (!Rows->RowHeightsVary() || FCells.empty()) return Rows->DataRowHeight();
  TgwGridTableView* View = GridTableView();
  const bool AutoHeight = View->OptionsView()->CellAutoHeight();
  const Integer GridLine = GridViewInfo()->DrawsHorizontalLines() ? 1 : 0;
  Integer Height = AutoHeight ? 0 : Rows->DataRowHeight();
  Integer Left = 0;
  for (auto& Cell : FCells) {
    Integer CellHeight = Rows->DataRowHeight();
    if (AutoHeight && Cell->Item()->CanAutoHeight()) {
      Cell->Calculate(Left, 0, Cell->Item()->Width(), 0);
      CellHeight = Cell->MeasureHeight() + GridLine;
    }
    View->DoGetCellHeight(GridRecord(), Cell->Item(), CellHeight);
    Height = std::max(Height, CellHeight);
    Left += Cell->Item()->Width();
  }
  return Height;
}

Integer TgwGridDataRowViewInfo::CalculateRecordHeight() {
  return AdjustHeight(CalculateCellsHeight()) + BottomPartHeight();
}

void TgwGridDataRowViewInfo::AfterBoundsSet() {
  TgwCustomGridRowViewInfo::AfterBoundsSet();
  TgwGridTableViewInfo* ViewInfo = GridViewInfo();
  const Integer LineRight = ViewInfo->DrawsVerticalLines() ? ViewInfo->GridLineWidth() : 0;
  const Integer LineBelow = ViewInfo->DrawsHorizontalLines() ? ViewInfo->GridLineWidth() : 0;
  const Integer Top = Bounds().Top;
  const Integer Bottom = Top + ContentHeight() - LineBelow;
  Integer Left = CellsLeft();
  for (auto& Cell : FCells) {
    const Integer Width = Cell->Item()->Width();
    Cell->CalculateCell({Left, Top, Left + Width - LineRight, Bottom});
    Left += Width;
  }
}

Integer TgwGridSpecialRowViewInfo::SeparatorWidth() const {
  return Options()->SeparatorWidth();
}

TColor TgwGridSpecialRowViewInfo::SeparatorColor() const {
  return Options()->EffectiveSeparatorColor();
}

TgwGridSpecialRowOptions* TgwGridFilterRowViewInfo::Options() const {
  return GridTableView()->FilterRow();
}

TgwGridSpecialRowOptions* TgwGridNewItemRowViewInfo::Options() const {
  return GridTableView()->NewItemRow();
}

void TgwGridGroupRowViewInfo::ApplyUserHeight(Integer Value) {
  GridTableView()->OptionsView()->SetGroupRowHeight(AdjustHeight(Value));
}

void TgwGridGroupRowViewInfo::CalculateExpandButtonBounds(TRect& Rect) {
  const TRect Area{CellsLeft(), Bounds().Top, CellsLeft() + GridViewInfo()->IndentStep(),
                   Bounds().Top + ContentHeight()};
  GetExpandButtonBoundsIn(Area, Rect);
}

Integer TgwGridGroupRowViewInfo::CalculateRecordHeight() {
  return AdjustHeight(RowsViewInfo()->GroupRowHeight()) + BottomPartHeight();
}

void TgwGridGroupRowViewInfo::GetText(String& S) {
  static_cast<TgwGridGroupRow*>(GridRecord())->DisplayTextWithSummaries(S);
}
