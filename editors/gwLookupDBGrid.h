#pragma once
// The lookup grid bound to a dataset: its columns are named by field, each
// column's editor and defaults come from its field, and in the dataset's
// grid mode the scroll bar follows the record numbers.

#include "data/gwDBDataController.h"
#include "editors/gwDBEdit.h"
#include "editors/gwEditorsFwd.h"
#include "editors/gwLookupGrid.h"

// Item i is DB column i.
class TgwLookupGridDBDataController : public TgwDBDataController {
  GW_CLASS(TgwLookupGridDBDataController, TgwDBDataController)

public:
  explicit TgwLookupGridDBDataController(TComponent* AOwner);
  TObject* GetItemObject(Integer Index) const override;
  void NotifySequencedScroll() override;
};

class TgwLookupDBGridColumn : public TgwLookupGridColumn {
  GW_CLASS(TgwLookupDBGridColumn, TgwLookupGridColumn)

public:
  using TgwLookupGridColumn::TgwLookupGridColumn;
  void Assign(TPersistent* Source) override;

  // The data controller's field name of the column's item.
  String FieldName() const;
  void SetFieldName(const String& Value);
  TField* Field() const;

  String DefaultCaption() const override;
  // The field's default editor: a check box for a Boolean field.
  TgwEditRepositoryItem* DefaultRepositoryItem() const override;
  // "0" times the field's display width plus 4, at least the header's.
  Integer DefaultWidth() const override;
  TgwCustomEditDefaultValuesProviderClass DefaultValuesProviderClass() const override;

private:
  TgwCustomLookupDBGrid* DBGrid() const;
};

// Adding gives a DB column.
class TgwLookupDBGridColumns : public TgwLookupGridColumns {
  GW_CLASS(TgwLookupDBGridColumns, TgwLookupGridColumns)

public:
  using TgwLookupGridColumns::TgwLookupGridColumns;
  TgwLookupDBGridColumn* Items(Integer Index) const;
  TgwLookupDBGridColumn* Add();
  // The first column of AFieldName, ignoring case; nil when none.
  TgwLookupDBGridColumn* ColumnByFieldName(const String& AFieldName) const;
};

// Adds the data-mode controller's SyncMode.
class TgwLookupDBGridOptions : public TgwLookupGridOptions {
  GW_CLASS(TgwLookupDBGridOptions, TgwLookupGridOptions)

public:
  using TgwLookupGridOptions::TgwLookupGridOptions;
  void Assign(TPersistent* Source) override;
  // False and written nowhere without a grid.
  bool SyncMode() const;
  void SetSyncMode(bool Value);
};

// A DB column's defaults: its field's, and whether its text is stored.
class TgwLookupDBGridDefaultValuesProvider : public TgwCustomDBEditDefaultValuesProvider {
  GW_CLASS(TgwLookupDBGridDefaultValuesProvider, TgwCustomDBEditDefaultValuesProvider)

public:
  using TgwCustomDBEditDefaultValuesProvider::TgwCustomDBEditDefaultValuesProvider;
  bool HasDisplayFormat(bool ACurrencyCounts) override;
};

class TgwCustomLookupDBGrid : public TgwCustomLookupGrid {
  GW_CLASS(TgwCustomLookupDBGrid, TgwCustomLookupGrid)

public:
  explicit TgwCustomLookupDBGrid(TComponent* AOwner);

  TgwDBDataController* DBDataController() const;
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  String KeyFieldNames() const;
  void SetKeyFieldNames(const String& Value);
  TgwLookupDBGridColumns* DBColumns() const;
  TgwLookupDBGridColumn* Column(Integer Index) const;
  TgwLookupDBGridOptions* DBOptions() const;

  // One column per ";"-separated name, in order.
  void SetColumnsFromFieldNames(const String& ANames);
  virtual void AddColumnsForFields(const std::vector<String>& ANames);

protected:
  void HandleDataChanged() override;
  void SupplyScrollBarParams() override;
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;

private:
  // Grid mode over a dataset with record numbers.
  bool ScrollsByRecNo() const;
};
