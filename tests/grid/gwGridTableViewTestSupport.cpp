#include "tests/grid/gwGridTableViewTestSupport.h"

TgwGridTableView* gwGridTableViewTest::NewGridTableView(const char* Name) {
  auto* View = new TgwGridTableView(Form);
  View->SetName(Name);
  View->SetParentComponent(Grid);
  NewLevel(View);
  return View;
}

TgwGridColumn* gwGridTableViewTest::AddColumn(TgwGridTableView* View, const char* Name,
                                              const char* ValueType) {
  TgwGridColumn* Column = View->CreateColumn();
  Column->SetName(Name);
  Column->DataBinding()->SetValueType(ValueType);
  return Column;
}

void gwGridTableViewTest::FillRows(TgwGridTableView* View,
                                   const std::vector<TTableRowValues>& Rows) {
  TgwCustomDataController* Data = View->DataController();
  Data->BeginBulkUpdate();
  Data->SetStoredRecordCount(Integer(Rows.size()));
  for (Integer R = 0; R < Integer(Rows.size()); ++R)
    for (Integer C = 0; C < Integer(Rows[size_t(R)].size()); ++C)
      Data->WriteCellValue(R, C, Rows[size_t(R)][size_t(C)]);
  Data->EndBulkUpdate();
}
