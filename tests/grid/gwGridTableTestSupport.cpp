#include "tests/grid/gwGridTableTestSupport.h"

#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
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
  return static_cast<TTestTableView*>(GridView())->RecordsHaveViewInfo;
}

TRect TTestDataRecord::InvalidationBounds(TgwCustomGridTableItem*) const {
  return TRect(0, Index() * 20, 100, Index() * 20 + 20);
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
