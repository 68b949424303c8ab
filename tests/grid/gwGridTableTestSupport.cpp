#include "tests/grid/gwGridTableTestSupport.h"

#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "grid/gwGridCustomTablePainters.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"

GW_DEFINE_CLASS(TTestTableItem) {
  using T = TTestTableItem;
  Class.Property("BestFitMaxWidth", &T::BestFitMaxWidth, &T::SetBestFitMaxWidth).Default(0);
  Class.Property("GroupIndex", &T::GroupIndex, &T::SetGroupIndex).Default(-1);
  Class.Property("MinWidth", &T::MinWidth, &T::SetMinWidth).Default(20);
  Class.Property("Options", &T::Options);
  Class.Property("SortIndex", &T::SortIndex, &T::SetSortIndex).Default(-1);
  Class.Property("Width", &T::Width, &T::SetWidth).Stored(&T::IsWidthAssigned);
}
GW_DEFINE_CLASS(TTestDataRecord) {}
GW_DEFINE_CLASS(TTestGroupRecord) {}
GW_DEFINE_CLASS(TTestTableViewData) {}
GW_DEFINE_CLASS(TTestTableViewInfo) {}
GW_DEFINE_CLASS(TTestTableView) {
  using T = TTestTableView;
  Class.Property("DataController", &T::GridDataController);
  Class.Property("OptionsBehavior", &T::OptionsBehavior);
  Class.Property("OptionsData", &T::OptionsData);
  Class.Property("OptionsSelection", &T::OptionsSelection);
  Class.Property("OptionsView", &T::OptionsView);
  Class.Property("Styles", &T::Styles);
}

bool TTestDataRecord::HasViewInfo() const {
  return static_cast<TTestTableView*>(GridView())->RecordsHaveViewInfo ||
         TgwCustomGridRecord::HasViewInfo();
}

TRect TTestDataRecord::InvalidationBounds(TgwCustomGridTableItem* Item) const {
  if (ViewInfo()) return TgwCustomGridRecord::InvalidationBounds(Item);
  return TRect(0, Index() * 20, 100, Index() * 20 + 20);
}

TClassOf<TgwCustomGridRecordViewInfo> TTestDataRecord::ViewInfoClass() const {
  return ClassOf<TTestRowViewInfo>();
}

GW_DEFINE_CLASS(TTestRowViewInfo) {}
GW_DEFINE_CLASS(TTestRowsViewInfo) {}
GW_DEFINE_CLASS(TTestLaidOutViewInfo) {}
GW_DEFINE_CLASS(TTestLaidOutTableView) {}

TTestRowViewInfo::TTestRowViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                                   TgwCustomGridRecord* ARecord)
    : TgwCustomGridRecordViewInfo(ARecordsViewInfo, ARecord) {
  if (!ARecord->HasDataCells()) return;
  TgwCustomGridTableView* View = TableView();
  for (Integer I = 0; I < View->VisibleItemCount(); ++I)
    FCells.push_back(std::make_unique<TgwGridTableDataCellViewInfo>(this, View->VisibleItems(I)));
}

void TTestRowViewInfo::CalculateExpandButtonBounds(TRect& Rect) {
  const Integer Size = TableView()->LookAndFeelPainter()->ExpandToggleSize();
  Rect = {Bounds().Left + 2, Bounds().Top + 2, Bounds().Left + 2 + Size, Bounds().Top + 2 + Size};
}

Integer TTestRowViewInfo::CalculateRecordHeight() {
  const Integer Fixed = static_cast<TTestLaidOutTableView*>(TableView())->RowHeight;
  if (!RecordsViewInfo()->AutoHeightRecords() || FCells.empty()) return Fixed;
  Integer Height = 0;
  Integer Left = 0;
  for (auto& Cell : FCells) {
    Cell->Calculate(Left, 0, Cell->Item()->Width(), 0);
    Left += Cell->Item()->Width();
    Height = std::max(Height, Cell->MeasureHeight());
  }
  return Height;
}

Integer TTestRowViewInfo::CalculateRecordWidth() {
  return RecordsViewInfo()->Bounds().Width();
}

void TTestRowViewInfo::AfterBoundsSet() {
  TgwCustomGridRecordViewInfo::AfterBoundsSet();
  Integer Left = Bounds().Left;
  for (auto& Cell : FCells) {
    const Integer Width = Cell->Item()->Width();
    Cell->CalculateCell({Left, Bounds().Top, Left + Width, Bounds().Bottom});
    Left += Width;
  }
}

Integer TTestRowsViewInfo::RecordLeft(Integer) const {
  return Bounds().Left;
}

Integer TTestRowsViewInfo::RecordSize() const {
  return static_cast<TTestLaidOutTableView*>(TableView())->RowHeight;
}

Integer TTestRowsViewInfo::RecordTop(Integer Position) const {
  if (Position == 0) return Bounds().Top;
  TgwCustomGridRecordViewInfo* Above = Position - 1 < Count() ? Items(Position - 1) : nullptr;
  if (Above && Above->IsCalculated()) return Above->Bounds().Bottom;
  return Bounds().Top + Position * RecordSize();
}

void TTestRowsViewInfo::OffsetRecordAt(Integer Position, Integer Offset) {
  if (TgwCustomGridRecordViewInfo* Item = Items(Position)) Item->Offset(0, -Offset);
}

void TTestRowsViewInfo::CalculateBounds() {
  TgwCustomGridRecordsViewInfo::CalculateBounds();
  ForgetAll();
  Integer Position = 0;
  while (RecordTop(Position) < Bounds().Bottom) {
    TgwCustomGridRecordViewInfo* Item = ItemAt(Position);
    if (!Item) break;
    Item->CalculateAt(RecordLeft(Position), RecordTop(Position));
    ++Position;
  }
  SetVisibleCount(Position);
}

TgwCustomGridRecordsViewInfoClass TTestLaidOutViewInfo::RecordsViewInfoClass() const {
  return ClassOf<TTestRowsViewInfo>();
}

TTestLaidOutTableView::TTestLaidOutTableView(TComponent* AOwner) : TTestTableView(AOwner) {
  PrepareInstance();
}

TTestLaidOutViewInfo* TTestLaidOutTableView::LaidOutViewInfo() const {
  return static_cast<TTestLaidOutViewInfo*>(ViewInfo());
}

TgwCustomGridPainterClass TTestLaidOutTableView::PainterClass() const {
  return ClassOf<TgwCustomGridTablePainter>();
}

TgwCustomGridViewInfoClass TTestLaidOutTableView::ViewInfoClass() const {
  return ClassOf<TTestLaidOutViewInfo>();
}

void TTestGroupRecord::ApplyExpand(bool Recursive) {
  DataController()->ChangeRowExpanded(Index(), true, Recursive);
}

void TTestGroupRecord::ApplyCollapse(bool Recursive) {
  DataController()->ChangeRowExpanded(Index(), false, Recursive);
}

TgwCustomGridRecordClass TTestTableViewData::RecordClassFor(const TgwGridRecordInfo& Info) const {
  if (Info.Level < DataController()->GroupingLevelCount()) return ClassOf<TTestGroupRecord>();
  return ClassOf<TTestDataRecord>();
}

TgwCustomGridRecordClass TTestTableViewData::NewItemRecordClass() const {
  return ClassOf<TTestDataRecord>();
}

TTestTableView::TTestTableView(TComponent* AOwner) : TgwCustomGridTableView(AOwner) {
  PrepareInstance();
}

TgwGridDataController* TTestTableView::GridDataController() const {
  return static_cast<TgwGridDataController*>(DataController());
}

void TTestTableView::PostEditorValue() {
  TgwCustomDataController* Controller = DataController();
  if (!EditingItem() || !Controller->IsEditingRecord()) return;
  PostedEditorValues.push_back(Controller->GetEditingRecordIndex());
  Controller->PutEditingValue(EditingItem()->Index(), EditorValue);
}

TgwCustomGridControllerClass TTestTableView::ControllerClass() const {
  return TgwCustomGridController::StaticClass();
}

TgwCustomDataControllerClass TTestTableView::DataControllerClass() const {
  return TgwGridDataController::StaticClass();
}

TgwCustomGridPainterClass TTestTableView::PainterClass() const {
  return TgwCustomGridPainter::StaticClass();
}

TgwCustomGridViewDataClass TTestTableView::ViewDataClass() const {
  return TTestTableViewData::StaticClass();
}

TgwCustomGridViewInfoClass TTestTableView::ViewInfoClass() const {
  return TTestTableViewInfo::StaticClass();
}

TgwCustomGridTableItemClass TTestTableView::ItemClass() const {
  return ClassOf<TTestTableItem>();
}

gwGridTableTest::gwGridTableTest() {
  gwAddEditorsUnits(Units);
}

void gwGridTableTest::SetUp() {
  gwGridTest::SetUp();
  RegisterClasses({TTestTableView::StaticClass(), TTestTableItem::StaticClass()});
}

void gwGridTableTest::TearDown() {
  gwGridTest::TearDown();
  UnRegisterClasses({TTestTableItem::StaticClass(), TTestTableView::StaticClass()});
}

TTestTableView* gwGridTableTest::NewTableView(const char* Name) {
  auto* View = new TTestTableView(Form);
  View->SetName(Name);
  View->SetParentComponent(Grid);
  NewLevel(View);
  return View;
}

TTestLaidOutTableView* gwGridTableTest::NewLaidOutView(const char* Name) {
  auto* View = new TTestLaidOutTableView(Form);
  View->SetName(Name);
  View->SetParentComponent(Grid);
  NewLevel(View);
  return View;
}

TTestTableItem* gwGridTableTest::AddItem(TTestTableView* View, const char* Name,
                                         const char* ValueType) {
  auto* Item = static_cast<TTestTableItem*>(View->CreateItem());
  Item->SetName(Name);
  Item->DataBinding()->SetValueType(ValueType);
  return Item;
}

void gwGridTableTest::Fill(TTestTableView* View, Integer Rows) {
  const std::string Prefix = View->Name();
  AddItem(View, (Prefix + "I").c_str(), "Integer");
  AddItem(View, (Prefix + "S").c_str(), "String");
  AddItem(View, (Prefix + "F").c_str(), "Float");
  TgwCustomDataController* Data = View->DataController();
  Data->BeginBulkUpdate();
  Data->SetStoredRecordCount(Rows);
  for (Integer R = 0; R < Rows; ++R) {
    Data->WriteCellValue(R, 0, R * 7);
    Data->WriteCellValue(R, 1, "s" + std::to_string(R));
    Data->WriteCellValue(R, 2, R / 4.0);
  }
  Data->EndBulkUpdate();
}
