#pragma once
// A dataset-bound table view on a grid of a headless form over a memory
// table of the form: the orders table the application shows (R, M and the
// attack flags A1-A6, six rows) and a helper that adds fields to a table.

#include "grid/gwGridDBTableView.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

class TDataSource;
class TField;
class TzbMemData;

class gwGridDBTest : public gwGridTableViewTest {
protected:
  // A dataset-bound view shown by a level of the root.
  TgwGridDBTableView* NewDBTableView(const char* Name);
  // A closed memory table of the form and a data source on it.
  TzbMemData* NewTable(const char* Name);
  TDataSource* NewSource(TzbMemData* Table);
  template <class TFieldKind> TFieldKind* AddField(TzbMemData* Table, const char* Name) {
    auto* Field = new TFieldKind(Form);
    Field->SetFieldName(Name);
    Field->SetDataSet(Table);
    return Field;
  }
  // The orders table, open on its first of six rows.
  TzbMemData* NewOrdersTable();
  // A column bound to FieldName.
  TgwGridDBColumn* AddDBColumn(TgwGridDBTableView* View, const char* Name, const char* FieldName);
  // The texts of the placed rows' cells, a row's cells joined by '|', laid
  // out in a site tall enough for every row.
  std::vector<std::string> ShownRowTexts(TgwGridTableView* View);
};
