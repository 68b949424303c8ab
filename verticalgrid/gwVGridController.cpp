#include "verticalgrid/gwVGridController.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridViewInfo.h"

GW_DEFINE_CLASS(TgwvgController) {}

TgwCustomVerticalGrid* TgwvgController::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(Control());
}

TgwCustomRow* TgwvgController::FocusedRow() const {
  auto* Cell = dynamic_cast<TgwCellEdit*>(FocusedItem());
  return Cell ? Cell->Row() : nullptr;
}

void TgwvgController::FocusRow(TgwCustomRow* ARow) {
  TgwCustomInplaceEditContainer* Target = nullptr;
  for (Integer I = 0; ARow && !Target && I < ARow->GetEditContainerCount(); ++I)
    if (ARow->GetEditContainer(I)->CanFocus()) Target = ARow->GetEditContainer(I);
  SetFocusedItem(Target);
}

// The value cell of the focused record in the item's row, when shown.
TgwEditCellViewInfo* TgwvgController::FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) {
  auto* Cell = dynamic_cast<TgwCellEdit*>(AItem);
  auto* ViewInfo = dynamic_cast<TgwvgCustomViewInfo*>(Control()->ViewInfo());
  if (!Cell || !ViewInfo) return nullptr;
  TgwCustomRowViewInfo* Row = ViewInfo->FindRowViewInfo(Cell->Row());
  const Integer Record = Control()->DataController()->GetFocusedRecordIndex();
  for (Integer I = 0; Row && I < Row->ValueInfoCount(); ++I) {
    TgwRowValueInfo* Value = Row->ValueInfos(I);
    if (Value->EditContainer() == AItem && Value->RecordIndex() == Record) return Value;
  }
  return nullptr;
}

// A new focused row changes the headers' params and the focus lines: the
// rows are laid out again.
void TgwvgController::FocusedItemChanged(TgwCustomInplaceEditContainer* APrevItem) {
  auto* Previous = dynamic_cast<TgwCellEdit*>(APrevItem);
  TgwCustomRow* PreviousRow = Previous ? Previous->Row() : nullptr;
  TWeakRef<TgwvgController> Self(this);
  TgwCustomControlController::FocusedItemChanged(APrevItem);
  if (Self && FocusedRow() != PreviousRow && !Control()->IsTearingDown())
    Control()->LayoutChanged();
}

GW_DEFINE_CLASS(TgwvgCellNavigator) {}

TgwCustomVerticalGrid* TgwvgCellNavigator::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(Controller()->Control());
}

TgwCustomRow* TgwvgCellNavigator::ShownRow(Integer ARow) const {
  TgwCustomRow* Row = Grid()->FirstVisibleRow();
  for (Integer I = 0; Row && I < ARow; ++I)
    Row = Grid()->NextVisibleRow(Row);
  return ARow >= 0 ? Row : nullptr;
}

void TgwvgCellNavigator::CalcNextRow(bool AForward, Integer& ARow, Integer&) {
  ARow = std::clamp(ARow + (AForward ? 1 : -1), 0, std::max(RowCount() - 1, 0));
}

TgwCustomInplaceEditContainer* TgwvgCellNavigator::GetCellContainer(Integer ARow, Integer ACell) {
  TgwCustomRow* Row = ShownRow(ARow);
  return Row ? Row->GetEditContainer(ACell) : nullptr;
}

Integer TgwvgCellNavigator::GetCount(Integer ARow) {
  TgwCustomRow* Row = ShownRow(ARow);
  return Row ? Row->GetEditContainerCount() : 0;
}

void TgwvgCellNavigator::Init(Integer& ARow, Integer& ACell, Integer& ARowCount) {
  auto* Focused = dynamic_cast<TgwCellEdit*>(Controller()->FocusedItem());
  ARow = -1;
  ACell = Focused ? Focused->CellNumber() : 0;
  ARowCount = 0;
  for (TgwCustomRow* Row = Grid()->FirstVisibleRow(); Row; Row = Grid()->NextVisibleRow(Row)) {
    if (Focused && Row == Focused->Row()) ARow = ARowCount;
    ++ARowCount;
  }
}

void TgwvgCellNavigator::SetFocusCell(Integer ARow, Integer ACell, TShiftState) {
  Controller()->SetFocusedItem(GetCellContainer(ARow, ACell));
}
