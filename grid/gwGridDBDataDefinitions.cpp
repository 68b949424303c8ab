#include "grid/gwGridDBDataDefinitions.h"

#include <algorithm>

#include "core/gwClasses.h"
#include "core/gwGraphics.h"
#include "core/gwStyles.h"
#include "data/gwDataFilter.h"
#include "data/gwDataRelations.h"
#include "data/gwDataSelection.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Screen.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"

// --- The data controller --------------------------------------------------------------------

namespace {

// The summary is made while the controller is built: the view, already
// whole, names its items' class.
TClass DBSummaryItemClassOf(TComponent* Owner) {
  auto* View = dynamic_cast<TgwCustomGridTableView*>(Owner);
  TCollectionItemClass Class = View ? View->SummaryItemClass() : nullptr;
  return Class ? TClass(Class) : TgwDBDataSummaryItem::StaticClass();
}

TClass DBSummaryGroupClassOf(TComponent* Owner) {
  auto* View = dynamic_cast<TgwCustomGridTableView*>(Owner);
  TCollectionItemClass Class = View ? View->SummaryGroupClass() : nullptr;
  return Class ? TClass(Class) : TgwDataSummaryGroup::StaticClass();
}

// The records the view shows at once; 0 before its first layout.
Integer ShownRecordCount(TgwCustomGridTableView* View) {
  auto* Layout = View ? dynamic_cast<TgwCustomGridTableViewInfo*>(View->ViewInfo()) : nullptr;
  return Layout && Layout->RecordsViewInfo() ? Layout->RecordsViewInfo()->VisibleCount() : 0;
}

} // namespace

GW_DEFINE_CLASS(TgwGridDBDataController) {
  using T = TgwGridDBDataController;
  Class.Implements<IgwGridDataControllerServices>();
  Class.Implements<IgwGridDataControllerDesign>();
  Class.Property("DataModeController", &T::DataModeController);
  Class.Property("DataSource", &T::DataSource, &T::SetDataSource);
  Class.Property("DetailKeyFieldNames", &T::DetailKeyFieldNames, &T::SetDetailKeyFieldNames)
      .Default(String());
  Class.Property("Filter", &T::Filter);
  Class.Property("KeyFieldNames", &T::KeyFieldNames, &T::SetKeyFieldNames).Default(String());
  Class.Property("MasterKeyFieldNames", &T::MasterKeyFieldNames, &T::SetMasterKeyFieldNames)
      .Default(String());
  Class.Property("Options", &T::OptionSet, &T::SetOptionSet)
      .Default(TgwDataControllerOptionSet{TgwDataControllerOptionBit::dcoAssignGroupingValues,
                                          TgwDataControllerOptionBit::dcoAssignMasterDetailKeys,
                                          TgwDataControllerOptionBit::dcoSaveExpanding});
  Class.Property("Summary", &T::Summary);
#define GW_PUBLISH_EVENT(Name) Class.Property(#Name, &T::Name, &T::Set##Name)
  GW_PUBLISH_EVENT(OnCompare);
  GW_PUBLISH_EVENT(OnDataChanged);
  GW_PUBLISH_EVENT(OnDetailCollapsing);
  GW_PUBLISH_EVENT(OnDetailCollapsed);
  GW_PUBLISH_EVENT(OnDetailExpanding);
  GW_PUBLISH_EVENT(OnDetailExpanded);
  GW_PUBLISH_EVENT(OnDetailHasChildren);
  GW_PUBLISH_EVENT(OnFilterRecord);
  GW_PUBLISH_EVENT(OnGroupingChanged);
  GW_PUBLISH_EVENT(OnSortingChanged);
#undef GW_PUBLISH_EVENT
}

TgwGridDBDataController::TgwGridDBDataController(TComponent* AOwner)
    : TgwDBDataController(AOwner, DBSummaryItemClassOf(AOwner), DBSummaryGroupClassOf(AOwner)) {
  SetOptions(dcoAssignGroupingValues | dcoAssignMasterDetailKeys | dcoSaveExpanding);
}

HRESULT TgwGridDBDataController::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

void TgwGridDBDataController::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridDBDataController*>(Source)) {
    DataModeController()->Assign(Other->DataModeController());
    SetDataSource(Other->DataSource());
    SetDetailKeyFieldNames(Other->DetailKeyFieldNames());
    SetKeyFieldNames(Other->KeyFieldNames());
    SetMasterKeyFieldNames(Other->MasterKeyFieldNames());
  }
  // Options, filter, summary and events.
  TgwDBDataController::Assign(Source);
}

TPersistent* TgwGridDBDataController::GetOwner() const {
  return Owner();
}

TgwCustomGridTableView* TgwGridDBDataController::GridView() const {
  return dynamic_cast<TgwCustomGridTableView*>(Owner());
}

TgwCustomGridView* TgwGridDBDataController::OwnerView() {
  return GridView();
}

bool TgwGridDBDataController::CanScrollByRecNo() const {
  TgwCustomGridTableView* View = GridView();
  return IsGridMode() && IsDataSetSequenced() && View && View->AreRecordHeightsEqual();
}

TObject* TgwGridDBDataController::GetItemObject(Integer Index) const {
  TgwCustomGridTableView* View = GridView();
  return View && Index >= 0 && Index < View->ItemCount() ? View->Items(Index) : nullptr;
}

Integer TgwGridDBDataController::GetItemID(TObject* Item) const {
  auto* TableItem = dynamic_cast<TgwCustomGridTableItem*>(Item);
  return TableItem ? TableItem->ID() : -1;
}

bool TgwGridDBDataController::AcceptsRecord(Integer RowIndex) {
  TgwCustomGridTableView* View = GridView();
  return !View || View->DoCanSelectRecord(RowIndex);
}

Integer TgwGridDBDataController::AskViewValue() const {
  TgwCustomGridTableView* View = GridView();
  return View ? View->FirstDetailLevelIndex() : -1;
}

void TgwGridDBDataController::AskViewFlag(Integer ItemIndex, bool& Handled) {
  TgwDBDataController::AskViewFlag(ItemIndex, Handled);
  if (TgwCustomGridTableView* View = GridView()) Handled = View->EditItemAt(ItemIndex);
}

void TgwGridDBDataController::ApplyFilterChange() {
  TgwDBDataController::ApplyFilterChange();
  if (TgwCustomGridTableView* View = GridView()) View->FilterChanged();
}

void TgwGridDBDataController::NotifyValueTypeChange(Integer ItemIndex) {
  TgwDBDataController::NotifyValueTypeChange(ItemIndex);
  TgwCustomGridTableView* View = GridView();
  if (!View || ItemIndex < 0 || ItemIndex >= View->ItemCount()) return;
  if (TgwGridItemDataBinding* Binding = View->Items(ItemIndex)->DataBinding()) Binding->Refresh();
  View->ItemPropertiesChanged(ItemIndex);
}

TgwSortingBySummaryEngineClass TgwGridDBDataController::GetSortingBySummaryEngineClass() const {
  TgwCustomGridTableView* View = GridView();
  return View ? View->ViewData()->SortingBySummaryEngineClass() : nullptr;
}

void TgwGridDBDataController::BeginBulkUpdate() {
  if (TgwCustomGridTableView* View = GridView()) View->LockUpdate();
  TgwDBDataController::BeginBulkUpdate();
}

void TgwGridDBDataController::EndBulkUpdate() {
  TgwDBDataController::EndBulkUpdate();
  if (TgwCustomGridTableView* View = GridView()) View->UnlockUpdate();
}

void TgwGridDBDataController::ReadCellText(Integer RecordIndex, Integer ItemIndex, String& Text) {
  Text.clear();
  TgwDBDataController::ReadCellText(RecordIndex, ItemIndex, Text);
  if (auto* Item = dynamic_cast<TgwCustomGridTableItem*>(GetItemObject(ItemIndex)))
    Item->DoGetDataText(RecordIndex, Text);
}

void TgwGridDBDataController::ReadColumnTexts(Integer ItemIndex,
                                              std::span<const Integer> RecordIndexes,
                                              std::span<String> Texts) {
  if (ItemIndex >= 0 && ItemIndex < GetItemCount())
    if (auto* Item = dynamic_cast<TgwCustomGridTableItem*>(GetItemObject(ItemIndex)))
      if (Item->OnGetDataText().Assigned()) return ReadCellTexts(ItemIndex, RecordIndexes, Texts);
  TgwDBDataController::ReadColumnTexts(ItemIndex, RecordIndexes, Texts);
}

TgwCustomGridTableViewData* TgwGridDBDataController::DateViewData() const {
  TgwCustomGridTableView* View = GridView();
  return View && !View->ComponentState().Contains(csDestroying) ? View->ViewData() : nullptr;
}

Integer TgwGridDBDataController::CompareRecordsByField(Integer RecordA, Integer RecordB,
                                                       TgwCustomDataField* Field,
                                                       TgwDataCompareKind Kind) {
  Integer Result = 0;
  TgwCustomGridTableViewData* Data = DateViewData();
  if (Data && Data->ComparePeriodsOfRecords(RecordA, RecordB, Field, Kind, Result)) return Result;
  return TgwDBDataController::CompareRecordsByField(RecordA, RecordB, Field, Kind);
}

bool TgwGridDBDataController::NeedsValueCompare(TgwCustomDataField* Field) {
  if (TgwDBDataController::NeedsValueCompare(Field)) return true;
  TgwCustomGridTableViewData* Data = DateViewData();
  return Data && Data->ComparesThroughDateRanges(Field, dckSorting);
}

Variant TgwGridDBDataController::GetFilterDataValue(Integer RecordIndex,
                                                    TgwCustomDataField* Field) {
  Variant Value = TgwDBDataController::GetFilterDataValue(RecordIndex, Field);
  if (TgwCustomGridTableViewData* Data = DateViewData()) Data->MapFilterValue(Field, Value);
  return Value;
}

String TgwGridDBDataController::GetFilterDisplayText(Integer RecordIndex, Integer ItemIndex) {
  String Text;
  TgwCustomGridTableViewData* Data = DateViewData();
  if (Data && Data->GetFilterDateText(RecordIndex, ItemIndex, Text)) return Text;
  return TgwDBDataController::GetFilterDisplayText(RecordIndex, ItemIndex);
}

bool TgwGridDBDataController::IsItemEditable(Integer ItemIndex) {
  auto* Item = dynamic_cast<TgwCustomGridTableItem*>(GetItemObject(ItemIndex));
  return !Item || Item->Options()->Editing();
}

bool TgwGridDBDataController::GetItemSortByDisplayText(Integer ItemIndex, bool Default) const {
  auto* Item = dynamic_cast<TgwCustomGridTableItem*>(GetItemObject(ItemIndex));
  return Item ? Item->SortsByDisplayText(Default) : Default;
}

void TgwGridDBDataController::PushEditorValues() {
  TgwDBDataController::PushEditorValues();
  if (TgwCustomGridTableView* View = GridView()) View->PostEditorValue();
}

String TgwGridDBDataController::GetFilterItemCaption(TObject* Item) {
  auto* TableItem = dynamic_cast<TgwCustomGridTableItem*>(Item);
  return TableItem ? TableItem->Caption() : String();
}

TObject* TgwGridDBDataController::GetDetailLinkObject(TgwCustomDataRelation* Relation,
                                                      Integer RecordIndex) {
  auto* Level = dynamic_cast<TgwGridLevel*>(Relation->Item());
  return Level ? Level->CreateDetailView(Relation, RecordIndex) : nullptr;
}

TgwCustomDataController* TgwGridDBDataController::GetDetailDataControllerOf(TObject* LinkObject) {
  auto* View = dynamic_cast<TgwCustomGridView*>(LinkObject);
  return View ? View->DataController() : nullptr;
}

bool TgwGridDBDataController::SyncsDetailFocus() const {
  TgwCustomGridTableView* View = GridView();
  return View && View->SynchronizationActive();
}

void TgwGridDBDataController::DataSetCurrentToggled(bool Current) {
  TgwDBDataController::DataSetCurrentToggled(Current);
  if (TgwCustomGridTableView* View = GridView()) View->RefreshNavigators();
}

Integer TgwGridDBDataController::AutoBufferCount() const {
  const Integer Count = ShownRecordCount(GridView());
  return Count > 0 ? Count : TgwDBDataController::AutoBufferCount();
}

void TgwGridDBDataController::NotifySequencedScroll() {
  TgwDBDataController::NotifySequencedScroll();
  if (TgwCustomGridTableView* View = GridView(); View && View->Controller())
    View->Controller()->UpdateScrollBars(false);
}

// --- Grid-mode scrolling ---

void TgwGridDBDataController::AnchorAtFocusedRow() {
  SetSelectionAnchor(GetFocusedRowIndex());
}

bool TgwGridDBDataController::GridModeStep(bool Forward) {
  if (!CanScrollByRecNo()) return false;
  const Integer Before = DataSetRecNo();
  if (Forward)
    FocusNextRow();
  else
    GoToPrior();
  if (DataSetRecNo() != Before) AnchorAtFocusedRow();
  return true;
}

bool TgwGridDBDataController::GridModePage(bool Forward) {
  if (!CanScrollByRecNo()) return false;
  const Integer Before = DataSetRecNo();
  const Integer Page = std::max<Integer>(ShownRecordCount(GridView()), 1);
  MoveFocusBy(Forward ? Page : -Page);
  if (DataSetRecNo() != Before) AnchorAtFocusedRow();
  return true;
}

TgwGridItemDataBindingClass TgwGridDBDataController::ItemDataBindingClass() {
  return ClassOf<TgwGridItemDBDataBinding>();
}

TgwCustomEditDefaultValuesProviderClass TgwGridDBDataController::DefaultValuesProviderClass() {
  return ClassOf<TgwGridDBDefaultValuesProvider>();
}

bool TgwGridDBDataController::IsBof() {
  return IsGridMode() ? DataSetRecNo() <= 1 : GetFocusedRowIndex() <= 0;
}

bool TgwGridDBDataController::IsEof() {
  return IsGridMode() ? DataSetRecNo() >= DataSetRecordCount()
                      : GetFocusedRowIndex() >= VisibleRowTotal() - 1;
}

Integer TgwGridDBDataController::GridModeScrollBarPosition() {
  if (!CanScrollByRecNo()) return -1;
  // While a record is typed in, the bar stays where it was.
  if ((GetEditingState() & gwesInserting) == 0) FLastScrollBarPosition = DataSetRecNo() - 1;
  return FLastScrollBarPosition;
}

Integer TgwGridDBDataController::GridModeLastVisibleRecord() {
  if (!CanScrollByRecNo()) return -1;
  return DataSetRecordCount() + ShownRecordCount(GridView()) - 1;
}

bool TgwGridDBDataController::GridModeScrollTo(Integer Position) {
  if (!CanScrollByRecNo()) return false;
  if (DataSetRecNo() != Position + 1) {
    MoveDataSetToRecNo(Position + 1);
    if (DataSetRecNo() == Position + 1) AnchorAtFocusedRow();
  }
  return true;
}

// --- Design ---

void TgwGridDBDataController::CreateAllItems() {
  TgwCustomGridTableView* View = GridView();
  TDataSet* DataSet = GetDataSet();
  if (!View || !DataSet) return;
  const TCursor Previous = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  View->LockUpdate();
  BeginBulkUpdate();
  TryFinally(
      [&] {
        for (Integer I = 0; I < DataSet->FieldCount(); ++I) {
          TField* Field = DataSet->Fields()->Fields(I);
          if (ItemOfFieldName(Field->FieldName())) continue;
          TgwCustomGridTableItem* Item = View->CreateItem();
          static_cast<TgwGridItemDBDataBinding*>(Item->DataBinding())
              ->SetFieldName(Field->FieldName());
          String Name;
          gwMakeUniqueComponentName(View->Owner(), View, Item, "TgwGrid", Field->FieldName(), Name);
          Item->SetName(Name);
          Item->SetVisible(Field->Visible());
        }
      },
      [&] {
        EndBulkUpdate();
        View->UnlockUpdate();
        Screen->SetCursor(Previous);
      });
}

void TgwGridDBDataController::DeleteAllItems() {
  if (TgwCustomGridTableView* View = GridView()) View->FreeItems();
}

void TgwGridDBDataController::AddLinkedComponents(std::vector<TComponent*>& List) {
  TDataSource* Source = DataSource();
  TgwCustomGridTableView* View = GridView();
  if (!Source || !View || Source->Owner() == View->Owner()) return;
  if (std::find(List.begin(), List.end(), Source->Owner()) == List.end())
    List.push_back(Source->Owner());
}

bool TgwGridDBDataController::HasAllItems() {
  TDataSet* DataSet = GetDataSet();
  if (!DataSet) return true;
  for (Integer I = 0; I < DataSet->FieldCount(); ++I)
    if (!ItemOfFieldName(DataSet->Fields()->Fields(I)->FieldName())) return false;
  return true;
}

bool TgwGridDBDataController::HasDataSource() {
  return GetDataSet() != nullptr;
}

// --- Default values -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDBDefaultValuesProvider) {}

bool TgwGridDBDefaultValuesProvider::IsFieldModifiable() {
  return FFieldName.empty() || TgwCustomDBEditDefaultValuesProvider::IsFieldModifiable();
}

bool TgwGridDBDefaultValuesProvider::HasDisplayFormat(bool) {
  auto* Binding = dynamic_cast<TgwGridItemDataBinding*>(Owner());
  TgwCustomGridTableItem* Item = Binding ? Binding->Item() : nullptr;
  TgwCustomDataController* Controller = Item ? Item->DataController() : nullptr;
  if (!Controller || Item->Index() < 0) return false;
  return Controller->IsItemTextStored(Item->Index()) || Item->OnGetDataText().Assigned();
}

// --- Data binding ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridItemDBDataBinding) {
  using T = TgwGridItemDBDataBinding;
  Class.Property("FieldName", &T::FieldName, &T::SetFieldName).Default(String());
}

TgwGridItemDBDataBinding::TgwGridItemDBDataBinding(TgwCustomGridTableItem* AItem)
    : TgwGridItemDataBinding(AItem) {}

void TgwGridItemDBDataBinding::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridItemDBDataBinding*>(Source))
    SetFieldName(Other->FieldName());
  TgwGridItemDataBinding::Assign(Source);
}

TgwGridDBDataController* TgwGridItemDBDataBinding::DBDataController() const {
  if (Item()->Index() < 0) return nullptr;
  return dynamic_cast<TgwGridDBDataController*>(DataController());
}

String TgwGridItemDBDataBinding::FieldName() const {
  TgwGridDBDataController* Data = DBDataController();
  return Data ? Data->FieldNameOfItem(Item()->Index()) : String();
}

void TgwGridItemDBDataBinding::SetFieldName(const String& Value) {
  TgwGridDBDataController* Data = DBDataController();
  if (!Data || Value == FieldName()) return;
  FilterMRUValueItems()->ClearEntries();
  Data->BindItemToField(Item()->Index(), Value);
  Refresh();
}

TField* TgwGridItemDBDataBinding::Field() const {
  TgwGridDBDataController* Data = DBDataController();
  return Data ? Data->FieldOfItem(Item()->Index()) : nullptr;
}

void TgwGridItemDBDataBinding::GetDefaultCaption(String& Text) const {
  TField* Bound = Field();
  Text = Bound ? Bound->DisplayName() : FieldName();
}

void TgwGridItemDBDataBinding::Refresh() {
  if (auto* Provider = dynamic_cast<TgwGridDBDefaultValuesProvider*>(DefaultValuesProvider())) {
    TgwGridDBDataController* Data = DBDataController();
    Provider->BindDataSource(Data ? Data->DataSource() : nullptr);
    Provider->SetField(Field());
    Provider->SetFieldName(FieldName());
  }
  Item()->RefreshDefaultProperties();
}

bool TgwGridItemDBDataBinding::IsValueTypeStored() const {
  return FieldName().empty() && TgwGridItemDataBinding::IsValueTypeStored();
}

void TgwGridItemDBDataBinding::GetFilterFieldName(String& Text) const {
  TField* Bound = Field();
  Text = Bound ? Bound->FieldName() : String();
}

TgwEditRepositoryItem* TgwGridItemDBDataBinding::DefaultRepositoryItem() const {
  return gwEditDBRepositoryItemsInstance()->FindItemForField(Field());
}

Integer TgwGridItemDBDataBinding::DefaultWidth() const {
  TField* Bound = Field();
  Integer Width = TgwGridItemDataBinding::DefaultWidth();
  if (Bound && Item()->GridView()) {
    TgwViewParams Params;
    Item()->GridView()->Styles()->GetContentParams(nullptr, Item(), Params);
    Width = gwFontTextWidth(Params.Font, "0") * Bound->DisplayWidth() + 4;
  }
  return std::max(Width, Item()->MinWidth());
}

// --- Summary items --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridDBTableSummaryItem) {
  using T = TgwGridDBTableSummaryItem;
  Class.Property("Column", &T::Column, &T::SetColumn);
  Class.Property("DisplayText", &T::DisplayText, &T::SetDisplayText).Default(String());
  Class
      .Property("VisibleForCustomization", &T::VisibleForCustomization,
                &T::SetVisibleForCustomization)
      .Default(true);
}

void TgwGridDBTableSummaryItem::Assign(TPersistent* Source) {
  TgwDBDataSummaryItem::Assign(Source);
  if (auto* Other = dynamic_cast<TgwGridDBTableSummaryItem*>(Source)) {
    SetDisplayText(Other->DisplayText());
    SetVisibleForCustomization(Other->VisibleForCustomization());
  }
}

TgwGridColumn* TgwGridDBTableSummaryItem::Column() const {
  return dynamic_cast<TgwGridColumn*>(GetLinkedItem());
}

void TgwGridDBTableSummaryItem::SetColumn(TgwGridColumn* Value) {
  SetLinkedItem(Value);
}

void TgwGridDBTableSummaryItem::SetDisplayText(const String& Value) {
  if (FDisplayText == Value) return;
  FDisplayText = Value;
  ReportViewChange();
}

void TgwGridDBTableSummaryItem::SetVisibleForCustomization(bool Value) {
  if (FVisibleForCustomization == Value) return;
  FVisibleForCustomization = Value;
  ReportViewChange();
}

void TgwGridDBTableSummaryItem::ReportViewChange() {
  IgwGridDataControllerDesign* Design = nullptr;
  if (!Supports(DataController(), Design)) return;
  if (TgwCustomGridView* View = Design->OwnerView()) View->NotifyChanged(gckProperty);
}

// --- Registration ---------------------------------------------------------------------------

TUnit gwGridDBDataDefinitionsUnit() {
  return TUnit{"gwGridDBDataDefinitions",
               [] { RegisterClass(TgwGridItemDBDataBinding::StaticClass()); },
               [] { UnRegisterClass(TgwGridItemDBDataBinding::StaticClass()); }};
}
