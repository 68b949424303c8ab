#include "tests/support/verticalgrid/gwTestRecordsControl.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"

// --- View info ---------------------------------------------------------------------

GW_DEFINE_CLASS(TTestRecordCell) {}
GW_DEFINE_CLASS(TTestRecordsViewInfo) {}

TTestRecordsViewInfo::~TTestRecordsViewInfo() {
  FreeCells();
}

TTestRecordCell* TTestRecordsViewInfo::Cell(Integer ARecord, Integer AItem) const {
  if (ARecord < 0 || ARecord >= Integer(FRows.size())) return nullptr;
  const auto& Row = FRows[std::size_t(ARecord)];
  return AItem >= 0 && AItem < Integer(Row.size()) ? Row[std::size_t(AItem)] : nullptr;
}

void TTestRecordsViewInfo::FreeCells() {
  for (auto& Row : FRows)
    for (TTestRecordCell* Cell : Row)
      RemoveCell(Cell);
  FRows.clear();
}

void TTestRecordsViewInfo::ForgetContainer(TgwCustomInplaceEditContainer* AContainer) {
  // Rebuilt by the next calculation.
  if (AContainer) FreeCells();
}

Integer TTestRecordsViewInfo::CalculateDefaultEditHeight() {
  Integer Height = 0;
  for (Integer I = 0; I < Control()->ContainerCount(); ++I)
    Height = std::max(Height, Control()->Containers(I)->GetDefaultEditHeight(nullptr));
  return std::max(Height, 16) + 2;
}

void TTestRecordsViewInfo::RebuildCells(Integer ARecords, Integer AItems) {
  FreeCells();
  FRows.resize(std::size_t(ARecords));
  for (Integer R = 0; R < ARecords; ++R)
    for (Integer I = 0; I < AItems; ++I) {
      auto* Cell = static_cast<TTestRecordCell*>(
          AddCell(ClassOf<TTestRecordCell>(), Control()->Containers(I)));
      Cell->RecordIndex = R;
      Cell->Alone = CellsCalculateAlone;
      Cell->SetBorders({bLeft, bTop, bRight, bBottom});
      FRows[std::size_t(R)].push_back(Cell);
    }
}

void TTestRecordsViewInfo::CalculateCells() {
  const Integer Records = Control()->DataController()->StoredRecordTotal();
  const Integer Items = Control()->ContainerCount();
  if (Integer(FRows.size()) != Records || (Records > 0 && Integer(FRows[0].size()) != Items))
    RebuildCells(Records, Items);
  const TRect& Client = ClientRect();
  for (Integer R = 0; R < Records; ++R)
    for (Integer I = 0; I < Items; ++I) {
      const TRect Bounds{Client.Left + I * CellWidth, Client.Top + R * RowHeight() - TopOffset,
                         Client.Left + (I + 1) * CellWidth,
                         Client.Top + (R + 1) * RowHeight() - TopOffset};
      Cell(R, I)->SetBounds(Bounds, Client);
    }
  TgwCustomControlViewInfo::CalculateCells();
}

// --- Painter -----------------------------------------------------------------------

GW_DEFINE_CLASS(TTestRecordsPainter) {}

void TTestRecordsPainter::DoPaint() {
  TgwCustomControlPainter::DoPaint();
  TgwCustomControlViewInfo* ViewInfo = Control()->ViewInfo();
  for (Integer I = 0; I < ViewInfo->CellCount(); ++I)
    if (ViewInfo->Cells(I)->Visible()) DrawEditCell(ViewInfo->Cells(I), false);
}

// --- Controller --------------------------------------------------------------------

GW_DEFINE_CLASS(TTestRecordsController) {}

TgwEditCellViewInfo*
TTestRecordsController::FocusedCellViewInfoOf(TgwCustomInplaceEditContainer* AItem) {
  auto* ViewInfo = static_cast<TTestRecordsViewInfo*>(Control()->ViewInfo());
  if (!ViewInfo || !AItem) return nullptr;
  return ViewInfo->Cell(Control()->DataController()->GetFocusedRecordIndex(), AItem->ItemIndex());
}

void TTestRecordsController::FocusedRecordChanged(Integer APrevRecord, Integer ANewRecord) {
  FocusChanges.emplace_back(APrevRecord, ANewRecord);
  TgwCustomControlController::FocusedRecordChanged(APrevRecord, ANewRecord);
}

void TTestRecordsController::KeyDown(Word& Key, TShiftState Shift) {
  DragCancelSeen.push_back(DragCancel());
  KeysSeen.emplace_back(Key, Shift);
  TgwCustomControlController::KeyDown(Key, Shift);
}

bool TTestRecordsController::CanStartDragAndDrop(const TPoint&) const {
  return dynamic_cast<IgwDragSizing*>(DragItem()) != nullptr;
}

TgwDragAndDropObjectClass TTestRecordsController::GetDragAndDropObjectClass() const {
  return CanStartDragAndDrop({}) ? &gwDragAndDropObjectOf<TgwSizingDragAndDropObject> : nullptr;
}

void TTestRecordsController::SupplyScrollBarParams() {
  if (VerticalRange > 0)
    Control()->DefineScrollBarRange(sbVertical, 0, VerticalRange, 1, 10,
                                    Control()->VertScrollBar()->Position(), true, true);
}

void TTestRecordsController::Scroll(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  Scrolls.emplace_back(ACode, APosition);
  ScrollKinds.push_back(AKind);
  if (AKind == sbVertical) Control()->VertScrollBar()->SetPosition(APosition);
}

// --- Navigator ---------------------------------------------------------------------

GW_DEFINE_CLASS(TTestRecordsNavigator) {}

void TTestRecordsNavigator::CalcNextRow(bool AForward, Integer& ARow, Integer&) {
  ARow = std::clamp(ARow + (AForward ? 1 : -1), 0, std::max(RowCount() - 1, 0));
}

TgwCustomInplaceEditContainer* TTestRecordsNavigator::GetCellContainer(Integer ARow,
                                                                       Integer ACell) {
  TgwEditingControl* Control = Controller()->Control();
  if (!gwInRange(ARow, 0, RowCount() - 1) || !gwInRange(ACell, 0, Control->ContainerCount() - 1))
    return nullptr;
  return Control->Containers(ACell);
}

Integer TTestRecordsNavigator::GetCount(Integer) {
  return Controller()->Control()->ContainerCount();
}

void TTestRecordsNavigator::Init(Integer& ARow, Integer& ACell, Integer& ARowCount) {
  ARow = Controller()->FocusedRecordPos();
  TgwCustomInplaceEditContainer* Item = Controller()->FocusedItem();
  ACell = Item ? Item->ItemIndex() : 0;
  ARowCount = Controller()->Control()->DataController()->StoredRecordTotal();
}

void TTestRecordsNavigator::SetFocusCell(Integer ARow, Integer ACell, TShiftState) {
  Controller()->SetFocusedRecordItem(ARow, Controller()->Control()->Containers(ACell));
}

// --- Control -----------------------------------------------------------------------

GW_DEFINE_CLASS(TTestRecordsDataController) {}

bool TTestRecordsDataController::PerformAction(TObject* Action) {
  Performed.push_back(Action);
  return true;
}

bool TTestRecordsDataController::CheckActionState(TObject* Action) {
  Checked.push_back(Action);
  return true;
}

GW_DEFINE_CLASS(TTestRecordsControl) {
  using T = TTestRecordsControl;
  Class.Property("OptionsBehavior", &T::OptionsBehavior, &T::SetOptionsBehavior);
  Class.Property("OptionsData", &T::OptionsData, &T::SetOptionsData);
  Class.Property("OptionsView", &T::OptionsView, &T::SetOptionsView);
}

TTestRecordsControl::TTestRecordsControl(TComponent* AOwner) : TTestRecordsControl(AOwner, true) {}

TTestRecordsControl::TTestRecordsControl(TComponent* AOwner, bool AMakeParts)
    : TgwExtEditingControl(AOwner) {
  if (AMakeParts) CreateSubObjects();
}

TTestRecordsControl::~TTestRecordsControl() {
  BeginDestruction();
}

TTestRecordsViewInfo* TTestRecordsControl::RecordsViewInfo() const {
  return static_cast<TTestRecordsViewInfo*>(ViewInfo());
}

TTestRecordsController* TTestRecordsControl::RecordsController() const {
  return static_cast<TTestRecordsController*>(Controller());
}

TgwCustomInplaceEditContainer* TTestRecordsControl::AddItem(TgwCustomEditPropertiesClass AClass,
                                                            TComponent* AOwner) {
  auto* Item = new TgwCustomInplaceEditContainer(AOwner ? AOwner : this);
  Item->SetPropertiesClass(AClass);
  Item->SetEditingControl(this);
  return Item;
}

void TTestRecordsControl::SetRecordCount(Integer ACount) {
  DataController()->SetStoredRecordCount(ACount);
}

TClassOf<TgwCustomDataController> TTestRecordsControl::GetDataControllerClass() const {
  return ClassOf<TTestRecordsDataController>();
}

TTestRecordsDataController* TTestRecordsControl::RecordsData() const {
  return static_cast<TTestRecordsDataController*>(DataController());
}

TgwCustomControlControllerClass TTestRecordsControl::GetControllerClass() const {
  return ClassOf<TTestRecordsController>();
}

TClassOf<TgwCustomControlViewInfo> TTestRecordsControl::GetViewInfoClass() const {
  return ClassOf<TTestRecordsViewInfo>();
}

TClassOf<TgwCustomControlPainter> TTestRecordsControl::GetPainterClass() const {
  return ClassOf<TTestRecordsPainter>();
}

TgwCustomCellNavigatorClass TTestRecordsControl::GetNavigatorClass() const {
  return ClassOf<TTestRecordsNavigator>();
}

void TTestRecordsControl::HandleDataChanged() {
  TgwExtEditingControl::HandleDataChanged();
  if (RecordsViewInfo()->RowCount() != DataController()->StoredRecordTotal()) LayoutChanged();
}

void TTestRecordsControl::CalculateViewInfo() {
  ++Calculations;
  TgwExtEditingControl::CalculateViewInfo();
}

// --- With the vertical grid's options --------------------------------------------------

GW_DEFINE_CLASS(TTestGridOptionsControl) {}

TTestGridOptionsControl::TTestGridOptionsControl(TComponent* AOwner)
    : TTestRecordsControl(AOwner, false) {
  CreateSubObjects();
}

TgwControlOptionsBehaviorClass TTestGridOptionsControl::GetOptionsBehaviorClass() const {
  return ClassOf<TgwvgMultiRecordsOptionsBehavior>();
}

TgwControlOptionsDataClass TTestGridOptionsControl::GetOptionsDataClass() const {
  return ClassOf<TgwvgMultiRecordsOptionsData>();
}

TgwControlOptionsViewClass TTestGridOptionsControl::GetOptionsViewClass() const {
  return ClassOf<TgwvgMultiRecordsOptionsView>();
}
