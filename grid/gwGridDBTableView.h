#pragma once
// The table view bound to a dataset through a data source: its columns name
// dataset fields, and code that writes the dataset out finds the captions
// of its columns by field name.

#include "grid/gwGridDBDataDefinitions.h"
#include "grid/gwGridTableView.h"

class TgwGridDBColumn : public TgwGridColumn {
  GW_CLASS(TgwGridDBColumn, TgwGridColumn)

public:
  using TgwGridColumn::TgwGridColumn;
  TgwGridItemDBDataBinding* DataBinding() const;
  // Copies Value into the column's binding.
  void SetDataBinding(TgwGridItemDBDataBinding* Value);
};

// Registered as the view kind "DB Table".
class TgwGridDBTableView : public TgwGridTableView, public IgwFieldColumnCaptions {
  GW_CLASS(TgwGridDBTableView, TgwGridTableView)

public:
  explicit TgwGridDBTableView(TComponent* AOwner);

  TgwGridDBDataController* DataController() const;
  // Copies Value into the view's own controller.
  void SetDataController(TgwGridDBDataController* Value);
  TgwGridDBColumn* Columns(Integer Index) const;
  TgwGridDBColumn* CreateColumn();
  // The first column in creation order bound to FieldName (compared without
  // case, as the locale does); nil when none is.
  TgwGridDBColumn* FindColumnByFieldName(const String& FieldName) const;

  // --- IgwFieldColumnCaptions ---
  bool ColumnCaption(const String& FieldName, String& Caption) override;

  TCollectionItemClass SummaryItemClass() const override;

protected:
  TgwCustomDataControllerClass DataControllerClass() const override;
  TgwCustomGridTableItemClass ItemClass() const override;
};

// Registers the view kind "DB Table" and the column class.
TUnit gwGridDBTableViewUnit();
