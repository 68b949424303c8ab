#pragma once
// What ties a table-like view to a dataset: the data controller that reads
// the dataset and answers the view's questions, the binding that names an
// item's field, the field's editor defaults and the summary item of a
// dataset-bound view.

#include "data/gwDBDataController.h"
#include "editors/gwDBEdit.h"
#include "grid/gwGridCustomTableView.h"

class TgwGridColumn;

// The dataset-bound data controller of a table-like view: every question
// the unbound grid controller sends its view goes to the view here too,
// and in grid mode it scrolls the dataset by record number.
class TgwGridDBDataController : public TgwDBDataController,
                                public IgwGridDataControllerServices,
                                public IgwGridDataControllerDesign {
  GW_CLASS(TgwGridDBDataController, TgwDBDataController)

public:
  explicit TgwGridDBDataController(TComponent* AOwner);

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  // Copies the published settings.
  void Assign(TPersistent* Source) override;
  // The view.
  TPersistent* GetOwner() const override;
  TgwCustomGridTableView* GridView() const;

  // Grid mode, a sequenced dataset and records of one height: the scroll
  // bar stands for the dataset's record numbers.
  virtual bool CanScrollByRecNo() const;

  // --- The data controller's questions, answered by the view ---
  TObject* GetItemObject(Integer Index) const override;
  Integer GetItemID(TObject* Item) const override;
  bool AcceptsRecord(Integer RowIndex) override;
  Integer AskViewValue() const override;
  // A field the dataset asks to focus (a required one left empty): the view
  // edits its item's cell.
  void AskViewFlag(Integer ItemIndex, bool& Handled) override;
  void ApplyFilterChange() override;
  // The view hears of it, and a bound item takes its field's editor.
  void NotifyValueTypeChange(Integer ItemIndex) override;
  TgwSortingBySummaryEngineClass GetSortingBySummaryEngineClass() const override;
  void BeginBulkUpdate() override;
  void EndBulkUpdate() override;
  void ReadCellText(Integer RecordIndex, Integer ItemIndex, String& Text) override;
  // A column whose texts an OnGetDataText changes reads them one by one.
  void ReadColumnTexts(Integer ItemIndex, std::span<const Integer> RecordIndexes,
                       std::span<String> Texts) override;
  // Dates grouped and filtered by periods, as the unbound controller does.
  Integer CompareRecordsByField(Integer RecordA, Integer RecordB, TgwCustomDataField* Field,
                                TgwDataCompareKind Kind) override;
  bool NeedsValueCompare(TgwCustomDataField* Field) override;
  Variant GetFilterDataValue(Integer RecordIndex, TgwCustomDataField* Field) override;
  String GetFilterDisplayText(Integer RecordIndex, Integer ItemIndex) override;
  bool IsItemEditable(Integer ItemIndex) override;
  bool GetItemSortByDisplayText(Integer ItemIndex, bool Default) const override;
  void PushEditorValues() override;
  String GetFilterItemCaption(TObject* Item) override;
  // A master record's detail: the clone its relation's level makes.
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override;
  TgwCustomDataController* GetDetailDataControllerOf(TObject* LinkObject) override;
  bool SyncsDetailFocus() const override;
  void DataSetCurrentToggled(bool Current) override;
  // The records the view shows at once, else the base's count.
  Integer AutoBufferCount() const override;
  void NotifySequencedScroll() override;

  // --- IgwGridDataControllerServices ---
  void RefreshGridModeBuffer() override { ApplyBufferCount(); }
  bool GridModeStep(bool Forward) override;
  bool GridModePage(bool Forward) override;
  TgwGridItemDataBindingClass ItemDataBindingClass() override;
  TgwCustomEditDefaultValuesProviderClass DefaultValuesProviderClass() override;
  bool IsBof() override;
  bool IsEof() override;
  // The record number less one (the last answer again while a record is
  // being inserted); -1 unless CanScrollByRecNo.
  Integer GridModeScrollBarPosition() override;
  Integer GridModeLastVisibleRecord() override;
  // Moves the dataset to record number Position + 1.
  bool GridModeScrollTo(Integer Position) override;

  // --- IgwGridDataControllerDesign ---
  void AssignDataFrom(TgwCustomDataController*) override {}
  // One column per dataset field (only for fields no item names yet).
  void CreateAllItems() override;
  void DeleteAllItems() override;
  void AddLinkedComponents(std::vector<TComponent*>& List) override;
  TgwCustomGridView* OwnerView() override;
  bool HasAllItems() override;
  bool IsUnbound() override { return false; }
  bool HasDataSource() override;
  bool IsDataSetBound() override { return true; }

private:
  // The focused row becomes the selection's anchor.
  void AnchorAtFocusedRow();
  // The view data that maps dates to periods; nil while the view goes.
  TgwCustomGridTableViewData* DateViewData() const;

  Integer FLastScrollBarPosition = -1;
};

// A dataset-bound item's editor defaults: a field without a name is
// modifiable; whether a display format is defined, its item says.
class TgwGridDBDefaultValuesProvider : public TgwCustomDBEditDefaultValuesProvider {
  GW_CLASS(TgwGridDBDefaultValuesProvider, TgwCustomDBEditDefaultValuesProvider)

public:
  using TgwCustomDBEditDefaultValuesProvider::TgwCustomDBEditDefaultValuesProvider;
  bool IsFieldModifiable() override;
  bool HasDisplayFormat(bool ACurrencyCounts) override;
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value) { FFieldName = Value; }

private:
  String FFieldName;
};

// Names an item's dataset field. The name is kept by the data controller
// (a name with ";" binds several fields); the field's type, display name,
// width and registered editor are the item's defaults.
class TgwGridItemDBDataBinding : public TgwGridItemDataBinding {
  GW_CLASS(TgwGridItemDBDataBinding, TgwGridItemDataBinding)

public:
  explicit TgwGridItemDBDataBinding(TgwCustomGridTableItem* AItem);
  void Assign(TPersistent* Source) override;

  String FieldName() const;
  // A new name forgets the filter values used lately and binds the item.
  void SetFieldName(const String& Value);
  // Nil while the name finds no field of an open dataset.
  TField* Field() const;
  TgwGridDBDataController* DBDataController() const;

  // None: the field decides.
  TgwValueTypeClass DefaultValueTypeClass() const override { return nullptr; }
  // The field's display name, else the name.
  void GetDefaultCaption(String& Text) const override;
  // The provider follows the field again, and so does the item's editor.
  void Refresh() override;
  // Only while no field is named.
  bool IsValueTypeStored() const override;
  void GetFilterFieldName(String& Text) const override;
  // The editor registered for the field's type.
  TgwEditRepositoryItem* DefaultRepositoryItem() const override;
  // The field's DisplayWidth times the width of "0" in the content font,
  // plus 4 (64 without a field); never below the item's minimum width.
  Integer DefaultWidth() const override;
};

// A summary of a dataset-bound view: a column (the item it sums) or a
// field name, and the texts the view shows for it.
class TgwGridDBTableSummaryItem : public TgwDBDataSummaryItem {
  GW_CLASS(TgwGridDBTableSummaryItem, TgwDBDataSummaryItem)

public:
  using TgwDBDataSummaryItem::TgwDBDataSummaryItem;
  void Assign(TPersistent* Source) override;

  TgwGridColumn* Column() const;
  void SetColumn(TgwGridColumn* Value);
  const String& DisplayText() const { return FDisplayText; }
  void SetDisplayText(const String& Value);
  bool VisibleForCustomization() const { return FVisibleForCustomization; }
  void SetVisibleForCustomization(bool Value);

private:
  void ReportViewChange();

  String FDisplayText;
  bool FVisibleForCustomization = true;
};

// Registers the binding class for streaming.
TUnit gwGridDBDataDefinitionsUnit();
