#include "grid/gwGridTableStyles.h"

#include "data/gwDataController.h"
#include "grid/gwGridCustomTableView.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variants.h"

namespace {
const char* const SummaryColumnKey = "Column";
} // namespace

TgwCustomGridView* gwGridSummaryOwnerView(TgwCustomDataController* Controller) {
  IgwGridDataControllerDesign* Design = nullptr;
  if (!Controller || !Supports(Controller, Design)) return nullptr;
  return Design->OwnerView();
}

String gwGridSummaryColumnStoredName(TObject* Column) {
  if (!Column) return String();
  IgwStoredObject* Stored = nullptr;
  if (Supports(Column, Stored)) {
    String Name;
    Stored->StoredObjectName(Name);
    return Name;
  }
  // An item names itself by its ID under a view that has a storage name.
  auto* Item = dynamic_cast<TgwCustomGridTableItem*>(Column);
  if (!Item) return String();
  const bool ByID = Item->GridView() && !Item->GridView()->StorageName().empty();
  return ByID ? IntToStr(Item->ID()) : Item->Name();
}

TgwCustomGridTableItem* gwGridItemOfStoredName(TgwCustomGridView* View, const String& Name) {
  auto* TableView = dynamic_cast<TgwCustomGridTableView*>(View);
  if (!TableView || Name.empty()) return nullptr;
  for (Integer I = 0; I < TableView->ItemCount(); ++I)
    if (gwGridSummaryColumnStoredName(TableView->Items(I)) == Name) return TableView->Items(I);
  return nullptr;
}

// --- Summary items ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableSummaryItem) {
  using T = TgwGridTableSummaryItem;
  Class.Implements<IgwGridSummaryItem>();
  Class.Implements<IgwStoredObject>();
  Class.Property("Column", &T::Column, &T::SetColumn);
  Class.Property("DisplayText", &T::DisplayText, &T::SetDisplayText);
  Class.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
  Class
      .Property("VisibleForCustomization", &T::VisibleForCustomization,
                &T::SetVisibleForCustomization)
      .Default(true);
}

HRESULT TgwGridTableSummaryItem::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

void TgwGridTableSummaryItem::Assign(TPersistent* Source) {
  TgwDataSummaryItem::Assign(Source);
  if (auto* Other = dynamic_cast<TgwGridTableSummaryItem*>(Source)) {
    SetDisplayText(Other->FDisplayText);
    SetVisibleForCustomization(Other->FVisibleForCustomization);
  }
}

TgwGridColumn* TgwGridTableSummaryItem::Column() const {
  return dynamic_cast<TgwGridColumn*>(GetLinkedItem());
}

void TgwGridTableSummaryItem::SetColumn(TgwGridColumn* Value) {
  SetLinkedItem(Value);
}

void TgwGridTableSummaryItem::SetDisplayText(const String& Value) {
  if (FDisplayText == Value) return;
  FDisplayText = Value;
  ReportPropertyChange();
}

void TgwGridTableSummaryItem::SetVisibleForCustomization(bool Value) {
  if (FVisibleForCustomization == Value) return;
  FVisibleForCustomization = Value;
  ReportPropertyChange();
}

void TgwGridTableSummaryItem::ReportPropertyChange() {
  if (TgwCustomGridView* View = gwGridSummaryOwnerView(DataController()))
    View->NotifyChanged(gckProperty);
}

bool TgwGridTableSummaryItem::ListStoredProperties(TStrings* AList) {
  AList->Add(SummaryColumnKey);
  return false;
}

void TgwGridTableSummaryItem::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (AName == SummaryColumnKey) AValue = gwGridSummaryColumnStoredName(GetLinkedItem());
}

void TgwGridTableSummaryItem::ApplyStoredProperty(const String& AName, const Variant& AValue) {
  if (AName != SummaryColumnKey) return;
  SetLinkedItem(gwGridItemOfStoredName(gwGridSummaryOwnerView(DataController()), VarToStr(AValue)));
}

// --- Summary group links ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableSummaryGroupItemLink) {
  using T = TgwGridTableSummaryGroupItemLink;
  Class.Implements<IgwStoredObject>();
  Class.Property("Column", &T::Column, &T::SetColumn);
}

HRESULT TgwGridTableSummaryGroupItemLink::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

TgwCustomDataController* TgwGridTableSummaryGroupItemLink::DataController() const {
  auto* Links = dynamic_cast<TgwDataSummaryGroupItemLinks*>(Collection());
  return Links ? Links->Group()->Groups()->Summary()->DataController() : nullptr;
}

TgwGridColumn* TgwGridTableSummaryGroupItemLink::Column() const {
  return dynamic_cast<TgwGridColumn*>(GetLinkedItem());
}

void TgwGridTableSummaryGroupItemLink::SetColumn(TgwGridColumn* Value) {
  SetLinkedItem(Value);
}

bool TgwGridTableSummaryGroupItemLink::ListStoredProperties(TStrings* AList) {
  AList->Add(SummaryColumnKey);
  return true;
}

void TgwGridTableSummaryGroupItemLink::ReadStoredProperty(const String& AName, Variant& AValue) {
  if (AName == SummaryColumnKey) AValue = gwGridSummaryColumnStoredName(GetLinkedItem());
}

void TgwGridTableSummaryGroupItemLink::ApplyStoredProperty(const String& AName,
                                                           const Variant& AValue) {
  if (AName != SummaryColumnKey) return;
  SetLinkedItem(gwGridItemOfStoredName(gwGridSummaryOwnerView(DataController()), VarToStr(AValue)));
}
