#include "grid/gwGridFiltering.h"

#include <algorithm>
#include <cstring>

#include "data/gwDataController.h"
#include "data/gwDataFilter.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "filtercontrol/gwFilterDialog.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomTableView.h"
#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Streams.h"

// --- Item filter popups -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridItemFilterPopupOptions) {
  using T = TgwGridItemFilterPopupOptions;
  Class
      .Property("ApplyMultiSelectChanges", &T::ApplyMultiSelectChanges,
                &T::SetApplyMultiSelectChanges)
      .Default(fpacImmediately);
  Class.Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth).Default(0);
  Class.Property("MaxDropDownItemCount", &T::MaxDropDownItemCount, &T::SetMaxDropDownItemCount)
      .Default(15);
  Class.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Default(true);
}

void TgwGridItemFilterPopupOptions::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridItemFilterPopupOptions*>(Source)) {
    SetApplyMultiSelectChanges(Other->FApplyMultiSelectChanges);
    SetDropDownWidth(Other->FDropDownWidth);
    SetMaxDropDownItemCount(Other->FMaxDropDownItemCount);
    SetMultiSelect(Other->FMultiSelect);
    return;
  }
  TgwCustomGridOptions::Assign(Source);
}

namespace {
template <class T>
void SetFilteringOption(TgwCustomGridOptions* Options, T& Field, T Value, TgwGridChangeKind Kind) {
  if (Field == Value) return;
  Field = Value;
  Options->Changed(Kind);
}
} // namespace

void TgwGridItemFilterPopupOptions::SetApplyMultiSelectChanges(
    TgwGridItemFilterPopupApplyChangesMode Value) {
  SetFilteringOption(this, FApplyMultiSelectChanges, Value, gckProperty);
}

void TgwGridItemFilterPopupOptions::SetDropDownWidth(Integer Value) {
  SetFilteringOption(this, FDropDownWidth, std::max(Value, 0), gckProperty);
}

void TgwGridItemFilterPopupOptions::SetMaxDropDownItemCount(Integer Value) {
  SetFilteringOption(this, FMaxDropDownItemCount, std::max(Value, 0), gckProperty);
}

void TgwGridItemFilterPopupOptions::SetMultiSelect(bool Value) {
  SetFilteringOption(this, FMultiSelect, Value, gckProperty);
}

// --- Filter box options -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridFilterBox) {
  using T = TgwGridFilterBox;
  Class.Property("CustomizeDialog", &T::CustomizeDialog, &T::SetCustomizeDialog).Default(true);
  Class
      .Property("MRUItemsListDropDownCount", &T::MRUItemsListDropDownCount,
                &T::SetMRUItemsListDropDownCount)
      .Default(0);
  Class.Property("Position", &T::Position, &T::SetPosition).Default(fpBottom);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Default(fvNonEmpty);
}

void TgwGridFilterBox::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwGridFilterBox*>(Source)) {
    SetCustomizeDialog(Other->FCustomizeDialog);
    SetMRUItemsListDropDownCount(Other->FMRUItemsListDropDownCount);
    SetPosition(Other->FPosition);
    SetVisible(Other->FVisible);
    return;
  }
  TgwCustomGridOptions::Assign(Source);
}

void TgwGridFilterBox::SetCustomizeDialog(bool Value) {
  SetFilteringOption(this, FCustomizeDialog, Value, gckLayout);
}

void TgwGridFilterBox::SetMRUItemsListDropDownCount(Integer Value) {
  SetFilteringOption(this, FMRUItemsListDropDownCount, std::max(Value, 0), gckProperty);
}

void TgwGridFilterBox::SetPosition(TgwGridFilterPosition Value) {
  SetFilteringOption(this, FPosition, Value, gckLayout);
}

void TgwGridFilterBox::SetVisible(TgwGridFilterVisible Value) {
  SetFilteringOption(this, FVisible, Value, gckSize);
}

// --- Filters used lately ------------------------------------------------------------------

namespace {
// The criteria stream at the criteria's own version.
void StoreCriteriaBytes(TgwFilterCriteria* Criteria, TMemoryStream& Stream) {
  Criteria->StoreToStream(&Stream);
}

bool SameCriteriaBytes(TgwFilterCriteria* A, TgwFilterCriteria* B) {
  TMemoryStream StreamA;
  TMemoryStream StreamB;
  StoreCriteriaBytes(A, StreamA);
  StoreCriteriaBytes(B, StreamB);
  return StreamA.Size() == StreamB.Size() &&
         std::memcmp(StreamA.Memory(), StreamB.Memory(), size_t(StreamA.Size())) == 0;
}
} // namespace

GW_DEFINE_CLASS(TgwGridFilterMRUItem) {}

TgwGridFilterMRUItem::TgwGridFilterMRUItem(TgwCustomDataController* AController,
                                           TgwFilterCriteria* ACriteria)
    : FCriteria(AController->AddFilterCriteria()) {
  FCriteria->AssignCriteria(ACriteria, false);
}

TgwGridFilterMRUItem::~TgwGridFilterMRUItem() = default;

bool TgwGridFilterMRUItem::IsEqual(const TgwMRUItem* Item) const {
  const auto* Other = dynamic_cast<const TgwGridFilterMRUItem*>(Item);
  return Other && IsEqualToCriteria(Other->FCriteria.get());
}

bool TgwGridFilterMRUItem::IsEqualToCriteria(TgwFilterCriteria* ACriteria) const {
  return SameCriteriaBytes(FCriteria.get(), ACriteria);
}

String TgwGridFilterMRUItem::Caption() const {
  return FCriteria->ComposeCaptionText();
}

GW_DEFINE_CLASS(TgwGridFilterMRUItems) {}

TgwGridFilterMRUItems::TgwGridFilterMRUItems(TgwCustomGridTableFiltering* AFiltering)
    : FFiltering(AFiltering) {}

TgwGridFilterMRUItem* TgwGridFilterMRUItems::Entry(Integer Index) const {
  return static_cast<TgwGridFilterMRUItem*>(EntryAt(Index));
}

void TgwGridFilterMRUItems::RefreshVisibleItems() {
  const Integer OldCount = VisibleCount();
  FVisibleItems.clear();
  TgwCustomGridTableView* View = FFiltering->TableView();
  TgwFilterCriteria* Current = View ? View->DataController()->Filter() : nullptr;
  for (Integer I = 0; I < EntryCount(); ++I)
    if (!Current || !Entry(I)->IsEqualToCriteria(Current)) FVisibleItems.push_back(Entry(I));
  if (VisibleCount() != OldCount) FFiltering->VisibleMRUCountChanged(OldCount, VisibleCount());
}

void TgwGridFilterMRUItems::DeleteEmptyItems() {
  bool Deleted = false;
  for (Integer I = EntryCount() - 1; I >= 0; --I)
    if (Entry(I)->Criteria()->HasNoConditions()) {
      DeleteEntry(I);
      Deleted = true;
    }
  if (Deleted) RefreshVisibleItems();
}

// --- Filtering options --------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridTableFiltering) {
  using T = TgwCustomGridTableFiltering;
  Class.Property("MRUItemsList", &T::MRUItemsList, &T::SetMRUItemsList).Default(true);
  Class.Property("MRUItemsListCount", &T::MRUItemsListCount, &T::SetMRUItemsListCount).Default(10);
}

TgwCustomGridTableFiltering::TgwCustomGridTableFiltering(TgwCustomGridView* AGridView)
    : TgwCustomGridOptions(AGridView) {
  FItemPopup.reset(ItemPopupOptionsClass().Create(AGridView));
  FMRUItems.reset(MRUItemsClass().Create(this));
  ApplyMRUMaxCount();
}

TgwCustomGridTableFiltering::~TgwCustomGridTableFiltering() = default;

TgwCustomGridTableView* TgwCustomGridTableFiltering::TableView() const {
  return dynamic_cast<TgwCustomGridTableView*>(GridView());
}

void TgwCustomGridTableFiltering::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomGridTableFiltering*>(Source)) {
    SetItemFilteredItemsList(Other->FItemFilteredItemsList);
    SetItemMRUItemsList(Other->FItemMRUItemsList);
    SetItemMRUItemsListCount(Other->FItemMRUItemsListCount);
    FItemPopup->Assign(Other->FItemPopup.get());
    SetMRUItemsList(Other->FMRUItemsList);
    SetMRUItemsListCount(Other->FMRUItemsListCount);
    return;
  }
  TgwCustomGridOptions::Assign(Source);
}

// Settings of older descriptions: read into their new homes, never written.
void TgwCustomGridTableFiltering::DefineProperties(TFiler* Filer) {
  TgwCustomGridOptions::DefineProperties(Filer);
  Filer->DefineProperty(
      "CustomizeDialog", [this](TReader& Reader) { ReadLegacyCustomizeDialog(Reader); }, nullptr,
      false);
  Filer->DefineProperty(
      "DropDownWidth", [this](TReader& Reader) { ReadLegacyDropDownWidth(Reader); }, nullptr,
      false);
  Filer->DefineProperty(
      "MaxDropDownCount", [this](TReader& Reader) { ReadLegacyMaxDropDownCount(Reader); }, nullptr,
      false);
  Filer->DefineProperty(
      "MRUItemsListDropDownCount",
      [this](TReader& Reader) { ReadLegacyMRUItemsListDropDownCount(Reader); }, nullptr, false);
  Filer->DefineProperty(
      "Position", [this](TReader& Reader) { ReadLegacyPosition(Reader); }, nullptr, false);
  Filer->DefineProperty(
      "Visible", [this](TReader& Reader) { ReadLegacyVisible(Reader); }, nullptr, false);
}

namespace {
// An identifier of Enum's names; any other raises the reader's error.
template <class Enum> Enum ReadLegacyIdent(TReader& Reader) {
  const Integer Value = GetEnumValue(TypeInfoOf<Enum>(), Reader.ReadIdent());
  if (Value < 0) throw EReadError(&SInvalidPropertyValue);
  return Enum(Value);
}
} // namespace

void TgwCustomGridTableFiltering::ReadLegacyCustomizeDialog(TReader& Reader) {
  TableView()->FilterBox()->SetCustomizeDialog(Reader.ReadBoolean());
}

void TgwCustomGridTableFiltering::ReadLegacyDropDownWidth(TReader& Reader) {
  FItemPopup->SetDropDownWidth(Reader.ReadInteger());
}

void TgwCustomGridTableFiltering::ReadLegacyMaxDropDownCount(TReader& Reader) {
  FItemPopup->SetMaxDropDownItemCount(Reader.ReadInteger());
}

void TgwCustomGridTableFiltering::ReadLegacyMRUItemsListDropDownCount(TReader& Reader) {
  TableView()->FilterBox()->SetMRUItemsListDropDownCount(Reader.ReadInteger());
}

void TgwCustomGridTableFiltering::ReadLegacyPosition(TReader& Reader) {
  TableView()->FilterBox()->SetPosition(ReadLegacyIdent<TgwGridFilterPosition>(Reader));
}

void TgwCustomGridTableFiltering::ReadLegacyVisible(TReader& Reader) {
  TableView()->FilterBox()->SetVisible(ReadLegacyIdent<TgwGridFilterVisible>(Reader));
}

void TgwCustomGridTableFiltering::SetItemFilteredItemsList(bool Value) {
  SetFilteringOption(this, FItemFilteredItemsList, Value, gckProperty);
}

void TgwCustomGridTableFiltering::SetItemMRUItemsList(bool Value) {
  SetFilteringOption(this, FItemMRUItemsList, Value, gckProperty);
}

void TgwCustomGridTableFiltering::SetItemMRUItemsListCount(Integer Value) {
  Value = std::max(Value, 0);
  if (FItemMRUItemsListCount == Value) return;
  FItemMRUItemsListCount = Value;
  if (TgwCustomGridTableView* View = TableView())
    for (Integer I = 0; I < View->ItemCount(); ++I)
      if (TgwGridItemDataBinding* Binding = View->Items(I)->DataBinding())
        Binding->FilterMRUValueItems()->SetMaxCount(Value);
  Changed(gckProperty);
}

void TgwCustomGridTableFiltering::SetItemPopup(TgwGridItemFilterPopupOptions* Value) {
  FItemPopup->Assign(Value);
}

void TgwCustomGridTableFiltering::SetMRUItemsList(bool Value) {
  SetFilteringOption(this, FMRUItemsList, Value, gckSize);
}

void TgwCustomGridTableFiltering::SetMRUItemsListCount(Integer Value) {
  Value = std::max(Value, 0);
  if (FMRUItemsListCount == Value) return;
  FMRUItemsListCount = Value;
  ApplyMRUMaxCount();
  FMRUItems->RefreshVisibleItems();
  Changed(gckProperty);
}

void TgwCustomGridTableFiltering::ApplyMRUMaxCount() {
  if (FMRUItemsListCount == 0)
    FMRUItems->ClearEntries();
  else
    FMRUItems->SetMaxCount(FMRUItemsListCount + 1);
}

void TgwCustomGridTableFiltering::AddFilterToMRU(TgwFilterCriteria* Criteria) {
  TgwCustomGridTableView* View = TableView();
  if (!View || FMRUItemsListCount == 0) return;
  if (!Criteria) Criteria = View->DataController()->Filter();
  if (Criteria->HasNoConditions()) return;
  FMRUItems->AddOrPromote(new TgwGridFilterMRUItem(View->DataController(), Criteria));
  FMRUItems->RefreshVisibleItems();
}

void TgwCustomGridTableFiltering::ApplyFilterBuilderResult(TObject*) {
  TgwDataFilterCriteria* Filter = TableView()->DataController()->Filter();
  if (!Filter->HasNoConditions()) Filter->SetActive(true);
  AddFilterToMRU();
}

void TgwCustomGridTableFiltering::CustomizeFilter(TgwCustomGridTableItem* Item) {
  TgwCustomGridTableView* View = TableView();
  if (View->DoFilterDialogShow(Item)) return;
  TgwDataFilterCriteria* Filter = View->DataController()->Filter();
  TFont* Font = View->Control() ? View->Control()->Font() : nullptr;
  TgwLookAndFeel* LookAndFeel = View->Control() ? View->Control()->LookAndFeel() : nullptr;
  if (!Item || gwNeedsFilterBuilder(Filter)) {
    if (View->DoFilterCustomization()) return;
    gwRunFilterBuilderDialog(
        View, LookAndFeel,
        TNotifyEvent(this, &TgwCustomGridTableFiltering::ApplyFilterBuilderResult),
        View->OnFilterControlDialogShow(), clDefault, String(), Font);
    return;
  }
  if (gwRunCustomFilterDialog(Filter, Item, Item->EffectiveProperties(),
                              View->DataController()->GetFilterItemCaption(Item),
                              Item->DataBinding()->ValueTypeClass(), LookAndFeel, Font)) {
    Filter->SetActive(true);
    AddFilterToMRU();
  }
}

void TgwCustomGridTableFiltering::FilterChanged() {
  FMRUItems->RefreshVisibleItems();
}

bool TgwCustomGridTableFiltering::HasVisibleMRUItems() const {
  return FMRUItemsList && FMRUItems->VisibleCount() > 0;
}

void TgwCustomGridTableFiltering::VisibleMRUCountChanged(Integer OldCount, Integer NewCount) {
  if (FMRUItemsList && (OldCount == 0 || NewCount == 0)) Changed(gckSize);
}

TgwGridItemFilterPopupOptionsClass TgwCustomGridTableFiltering::ItemPopupOptionsClass() const {
  return ClassOf<TgwGridItemFilterPopupOptions>();
}

TgwGridFilterMRUItemsClass TgwCustomGridTableFiltering::MRUItemsClass() const {
  return ClassOf<TgwGridFilterMRUItems>();
}

// --- The table view's filtering -----------------------------------------------------------

GW_DEFINE_CLASS(TgwGridTableFiltering) {
  using T = TgwGridTableFiltering;
  Class.Property("ColumnFilteredItemsList", &T::ItemFilteredItemsList, &T::SetItemFilteredItemsList)
      .Default(false);
  Class.Property("ColumnMRUItemsList", &T::ItemMRUItemsList, &T::SetItemMRUItemsList).Default(true);
  Class.Property("ColumnMRUItemsListCount", &T::ItemMRUItemsListCount, &T::SetItemMRUItemsListCount)
      .Default(5);
  Class.Property("ColumnPopup", &T::ItemPopup, &T::SetItemPopup);
}

void TgwGridTableFiltering::DefineProperties(TFiler* Filer) {
  TgwCustomGridTableFiltering::DefineProperties(Filer);
  Filer->DefineProperty(
      "ColumnPopupDropDownWidth",
      [this](TReader& Reader) { ItemPopup()->SetDropDownWidth(Reader.ReadInteger()); }, nullptr,
      false);
  Filer->DefineProperty(
      "ColumnPopupMaxDropDownItemCount",
      [this](TReader& Reader) { ItemPopup()->SetMaxDropDownItemCount(Reader.ReadInteger()); },
      nullptr, false);
}
