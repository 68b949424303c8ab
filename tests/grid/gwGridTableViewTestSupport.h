#pragma once
// The real table view on a grid of a headless form, with columns of the
// registered value types and rows written straight into its data.

#include <vector>

#include "grid/gwGridTableView.h"
#include "tests/grid/gwGridTableTestSupport.h"

// One row's values, column by column (Null for an empty cell).
using TTableRowValues = std::vector<Variant>;

class gwGridTableViewTest : public gwGridTableTest {
protected:
  // A table view shown by a level of the root.
  TgwGridTableView* NewGridTableView(const char* Name);
  // A column of the value type with that caption ("Integer", "String", ...).
  TgwGridColumn* AddColumn(TgwGridTableView* View, const char* Name, const char* ValueType);
  // Replaces the view's rows.
  void FillRows(TgwGridTableView* View, const std::vector<TTableRowValues>& Rows);
};
