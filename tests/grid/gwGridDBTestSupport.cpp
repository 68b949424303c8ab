#include "tests/grid/gwGridDBTestSupport.h"

#include "memdata/zbmdaset.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"

TgwGridDBTableView* gwGridDBTest::NewDBTableView(const char* Name) {
  auto* View = new TgwGridDBTableView(Form);
  View->SetName(Name);
  View->SetParentComponent(Grid);
  NewLevel(View);
  return View;
}

TzbMemData* gwGridDBTest::NewTable(const char* Name) {
  auto* Table = new TzbMemData(Form);
  Table->SetName(Name);
  return Table;
}

TDataSource* gwGridDBTest::NewSource(TzbMemData* Table) {
  auto* Source = new TDataSource(Form);
  Source->SetDataSet(Table);
  return Source;
}

TzbMemData* gwGridDBTest::NewOrdersTable() {
  TzbMemData* Table = NewTable("mdOrder");
  AddField<TStringField>(Table, "R")->SetSize(50);
  AddField<TIntegerField>(Table, "M")->SetRequired(true);
  for (const char* Name : {"A1", "A2", "A3", "A4", "A5", "A6"})
    AddField<TBooleanField>(Table, Name)->SetRequired(true);
  Table->Open();
  for (const char* Race :
       {"1. Люди", "2. Эльфы", "3. Гномы", "4. Хоббиты", "5. Орки", "6. Гоблины"}) {
    Table->Append();
    Table->FieldByName("R")->SetAsString(Race);
    Table->FieldByName("M")->SetAsInteger(0);
    for (const char* Name : {"A1", "A2", "A3", "A4", "A5", "A6"})
      Table->FieldByName(Name)->SetAsBoolean(false);
    Table->Post();
  }
  Table->First();
  return Table;
}

TgwGridDBColumn* gwGridDBTest::AddDBColumn(TgwGridDBTableView* View, const char* Name,
                                           const char* FieldName) {
  TgwGridDBColumn* Column = View->CreateColumn();
  Column->SetName(Name);
  Column->DataBinding()->SetFieldName(FieldName);
  return Column;
}

std::vector<std::string> gwGridDBTest::ShownRowTexts(TgwGridTableView* View) {
  Process();
  const Integer Rows = View->ViewData()->RecordCount();
  View->ViewInfo()->CalculateAt(TRect(0, 0, 1000, 60 * Rows + 60));
  TgwGridRowsViewInfo* Layout = View->TableViewInfo()->RowsViewInfo();
  std::vector<std::string> Texts;
  for (Integer Position = 0; Position < Layout->PlacedCount(); ++Position) {
    TgwCustomGridRowViewInfo* Row = Layout->Rows(Position);
    String Text;
    for (Integer I = 0; I < Row->CellCount(); ++I)
      Text += (I ? "|" : "") + Row->Cells(I)->Text();
    Texts.push_back(Text);
  }
  return Texts;
}
