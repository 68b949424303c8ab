#pragma once
// The vertical grid bound to a dataset through a data source: every editor
// cell names a dataset field, takes the editor registered for the field's
// type unless it chooses one, and shows the field's display name until it
// is given a caption. Its data controller also serves the layouts' scrolling
// when the dataset is read a buffer at a time (grid mode).

#include "data/gwDBDataController.h"
#include "editors/gwDBEdit.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridScroller.h"

class TgwDBVerticalGrid;

// Items are the grid's edit containers; the layouts scroll a grid-mode
// buffer through it.
class TgwDBVerticalGridDataController : public TgwDBDataController, public IgwvgGridModeBuffer {
  GW_CLASS(TgwDBVerticalGridDataController, TgwDBDataController)

public:
  explicit TgwDBVerticalGridDataController(TComponent* AOwner) : TgwDBDataController(AOwner) {}
  void Assign(TPersistent* Source) override;
  TgwCustomVerticalGrid* Grid() const;

  // The data-mode controller's settings.
  bool GridMode() const;
  void SetGridMode(bool Value);
  Integer GridModeBufferCount() const;
  void SetGridModeBufferCount(Integer Value);

  TObject* GetItemObject(Integer Index) const override;
  // A bound cell's item index; -1 for anything else.
  Integer GetItemID(TObject* Item) const override;
  // Every cell is; whether its text is stored follows its field's formats.
  bool IsItemEditable(Integer ItemIndex) override;
  // The cell starts editing; AResult says whether it did.
  void AskViewFlag(Integer ItemIndex, bool& AResult) override;
  void UpdateItemIndexes() override;
  void NotifyControl(TgwUpdateControlInfo* Info) override;
  void PushEditorValues() override;
  void NotifySequencedScroll() override;
  // The records the layout shows at once (1 outside the multi-record
  // layout); the base's count while it has none.
  Integer AutoBufferCount() const override;

  // --- What the layouts ask while scrolling ------------------------------------------
  // Re-reads the buffer when the automatic count changed since last asked.
  void UpdateBufferCount() override;
  // In sequenced grid mode: the focus moves one record; else False.
  bool ScrollByOne(bool AForward) override;
  // The dataset's count in grid mode, else the loaded records'.
  Integer GetRecordCount() const override;
  // The record number less one in sequenced grid mode (the last answer
  // again while a record is being inserted); -1 otherwise.
  Integer GetPosition() override;
  // The record count plus the shown records less one in sequenced grid
  // mode; -1 otherwise.
  Integer GetScrollRange() const override;
  // In sequenced grid mode the dataset moves to record number AIndex + 1.
  bool SetPosition(Integer AIndex) override;
  // The buffer holds the dataset's first (last) record.
  bool IsBufferAtBeginning() const override;
  bool IsBufferAtEnd() const override;

private:
  bool IsSequencedGridMode() const;

  Integer FLastBufferCount = 0;
  Integer FLastPosition = -1;
};

// Gives a dataset field's defaults to a bound cell's editor.
class TgwDBVerticalGridDefaultValuesProvider : public TgwCustomDBEditDefaultValuesProvider {
  GW_CLASS(TgwDBVerticalGridDefaultValuesProvider, TgwCustomDBEditDefaultValuesProvider)

public:
  using TgwCustomDBEditDefaultValuesProvider::TgwCustomDBEditDefaultValuesProvider;
  // gwItemHasDisplayFormat of its binding.
  bool HasDisplayFormat(bool ACurrencyCounts) override;
};

// A cell's field, kept in the data controller's field list at the cell's
// item index.
class TgwDBVerticalGridItemDataBinding : public TgwCustomItemDataBinding {
  GW_CLASS(TgwDBVerticalGridItemDataBinding, TgwCustomItemDataBinding)

public:
  explicit TgwDBVerticalGridItemDataBinding(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  String FieldName() const;
  // Binds the item, then the defaults and the cell follow the new field.
  void SetFieldName(const String& Value);
  // Nil while the name finds no field of an open dataset.
  TField* Field() const;
  // The field's display name; the field name while there is no such field.
  String GetFieldDisplayName() const;

  // The registry's editor for the field's type.
  TgwEditRepositoryItem* GetDefaultRepositoryItem() const override;
  TgwCustomEditDefaultValuesProviderClass GetDefaultValuesProviderClass() const override;
  // The field's value type; none without a field.
  TgwValueTypeClass GetValueTypeClass() const override;
  // The provider takes the data source and the field.
  void DataChanged() override;
  // The data controller reads its types from the fields: only the cell's
  // properties are refreshed.
  void ValueTypeClassChanged() override;

private:
  TgwDBVerticalGridDataController* DataController() const;
};

// A cell bound to a field.
class TgwDBCellEdit : public TgwCellEdit {
  GW_CLASS(TgwDBCellEdit, TgwCellEdit)

public:
  TgwDBCellEdit(TComponent* AOwner, TgwCustomEditorRowProperties* ARowProperties);
  TgwDBVerticalGridItemDataBinding* DBDataBinding() const;

protected:
  TgwCustomItemDataBindingClass GetDataBindingClass() const override;
};

class TgwDBEditorRowProperties : public TgwCustomEditorRowProperties {
  GW_CLASS(TgwDBEditorRowProperties, TgwCustomEditorRowProperties)

public:
  explicit TgwDBEditorRowProperties(TgwCustomRow* ARow);
  TgwDBVerticalGridItemDataBinding* DataBinding() const;
  void SetDataBinding(TgwDBVerticalGridItemDataBinding* Value);

protected:
  TgwCellEditClass GetEditContainerClass() const override;
  // The field's display name.
  String GetDefaultCaption() const override;
};

class TgwDBEditorRow : public TgwCustomEditorRow {
  GW_CLASS(TgwDBEditorRow, TgwCustomEditorRow)

public:
  explicit TgwDBEditorRow(TComponent* AOwner);
  TgwDBEditorRowProperties* Properties() const;
  void SetProperties(TgwDBEditorRowProperties* Value) { TgwCustomRow::SetProperties(Value); }

protected:
  TgwCustomRowPropertiesClass GetPropertiesClass() const override;
};

// One bound cell of a multi-editor row.
class TgwDBEditorRowItemProperties : public TgwCollectionItemEditorRowProperties {
  GW_CLASS(TgwDBEditorRowItemProperties, TgwCollectionItemEditorRowProperties)

public:
  explicit TgwDBEditorRowItemProperties(TCollection* ACollection);
  TgwDBVerticalGridItemDataBinding* DataBinding() const;
  void SetDataBinding(TgwDBVerticalGridItemDataBinding* Value);
  // "Caption [FIELD]" once a field is named, else the caption.
  String DisplayName() const override;

protected:
  TgwCellEditClass GetEditContainerClass() const override;
  String GetDefaultCaption() const override;
};

class TgwDBEditorPropertiesCollection : public TgwEditorPropertiesCollection {
  GW_CLASS(TgwDBEditorPropertiesCollection, TgwEditorPropertiesCollection)

public:
  explicit TgwDBEditorPropertiesCollection(TgwCustomRow* ARow);
  TgwDBEditorRowItemProperties* Editor(Integer AIndex) const;
};

class TgwDBMultiEditorRowProperties : public TgwMultiEditorRowProperties {
  GW_CLASS(TgwDBMultiEditorRowProperties, TgwMultiEditorRowProperties)

public:
  explicit TgwDBMultiEditorRowProperties(TgwCustomRow* ARow);
  TgwDBEditorPropertiesCollection* Editors() const;
  void SetEditors(TgwDBEditorPropertiesCollection* Value) {
    TgwMultiEditorRowProperties::SetEditors(Value);
  }
};

class TgwDBMultiEditorRow : public TgwCustomMultiEditorRow {
  GW_CLASS(TgwDBMultiEditorRow, TgwCustomMultiEditorRow)

public:
  explicit TgwDBMultiEditorRow(TComponent* AOwner);
  TgwDBMultiEditorRowProperties* Properties() const;
  void SetProperties(TgwDBMultiEditorRowProperties* Value) { TgwCustomRow::SetProperties(Value); }

protected:
  TgwCustomRowPropertiesClass GetPropertiesClass() const override;
};

class TgwDBVerticalGrid : public TgwVirtualVerticalGrid {
  GW_CLASS(TgwDBVerticalGrid, TgwVirtualVerticalGrid)

public:
  explicit TgwDBVerticalGrid(TComponent* AOwner);
  ~TgwDBVerticalGrid() override;

  TgwDBVerticalGridDataController* DataController() const;
  // Copies Value into the grid's own controller.
  void SetDataController(TgwDBVerticalGridDataController* Value);

  TClassOf<TgwCustomDataController> GetDataControllerClass() const override;
  TgwCustomItemDataBindingClass GetItemDataBindingClass() const override;
  TgwCustomRowClass GetEditorRowClass() const override;
  TgwCustomRowClass GetMultiEditorRowClass() const override;
};
