#include "grid/gwGridTableEditingController.h"

#include "data/gwDataController.h"
#include "data/gwDataFilter.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwTextEdit.h"
#include "grid/gwGridFilterPopup.h"
#include "grid/gwGridTableView.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Streams.h"
#include "platform/windows/Input.h"

namespace {

// What the editor holds while the user types: a text editor's shown text
// (its value follows only when the text is validated), else its value.
Variant TypedFilterRowValue(TgwCustomEdit* E) {
  if (!dynamic_cast<TgwCustomTextEdit*>(E)) return E->EditValue();
  Variant Shown;
  E->ReadShownText(Shown);
  return Shown;
}

} // namespace

GW_DEFINE_CLASS(TgwGridTableEditingController) {}

TgwGridTableEditingController::TgwGridTableEditingController(
    TgwCustomGridTableController* AController)
    : TgwGridEditingController(AController) {}

TgwGridTableEditingController::~TgwGridTableEditingController() = default;

TgwGridTableView* TgwGridTableEditingController::TableView() const {
  return static_cast<TgwGridTableView*>(GridView());
}

TgwGridFilterRow* TgwGridTableEditingController::FocusedFilterRow() const {
  TgwGridFilterRow* Row = TableView()->ViewData()->FilterRow();
  return Row && Controller()->FocusedRecord() == Row ? Row : nullptr;
}

bool TgwGridTableEditingController::AppliesImmediately() const {
  return TableView()->FilterRow()->ApplyChanges() == fracImmediately;
}

bool TgwGridTableEditingController::IsFocusedCellEditable(TgwCustomGridTableItem* Item) const {
  // The filter row takes conditions whatever the data allows.
  if (TgwGridFilterRow* Row = FocusedFilterRow())
    return Item->CanFocusInRecord(Row) && Item->FocusedCellViewInfo();
  return TgwGridEditingController::IsFocusedCellEditable(Item);
}

void TgwGridTableEditingController::InitEditor() {
  FOnFilterRow = FocusedFilterRow() != nullptr;
  // The editor keeps a copy of the column's properties: a read-only column
  // still takes a condition.
  if (FOnFilterRow && Editor()) Editor()->Properties()->SetReadOnly(false);
  FFilterOnOpen.reset();
  if (FOnFilterRow && AppliesImmediately()) {
    TgwDataFilterCriteria* Filter = TableView()->DataController()->Filter();
    FFilterOnOpen = std::make_unique<TMemoryStream>();
    Filter->StoreToStream(FFilterOnOpen.get());
    FFilterActiveOnOpen = Filter->Active();
  }
  TgwGridEditingController::InitEditor();
  if (FOnFilterRow && Editor() && !AppliesImmediately()) OfferFilterValues();
}

void TgwGridTableEditingController::OfferFilterValues() {
  TgwCustomEdit* E = Editor();
  // The editor holds a copy of the column's properties: the items go with
  // the next editor taken for a data cell.
  auto* Properties = dynamic_cast<TgwTextEditProperties*>(E->Properties());
  TgwCustomGridTableItem* Item = EditingItem();
  if (!Properties || Properties->ClassType() != TgwTextEditProperties::StaticClass() || !Item)
    return;
  std::unique_ptr<TgwGridFilterValueList> Values = TableView()->ViewData()->CreateFilterValueList();
  TgwGridItemDataBinding* Binding = Item->DataBinding();
  Binding->GetFilterValues(Values.get(), true, true, false);
  TStrings* Items = Properties->LookupItems();
  E->DroppingChangeNotices([&] {
    Items->BeginUpdate();
    TryFinally(
        [&] {
          Items->Clear();
          for (Integer I = 0; I < Values->EntryCount(); ++I) {
            const TgwFilterValueItem& Entry = Values->EntryAt(I);
            String Text = Entry.DisplayText;
            Binding->GetFilterDisplayText(Entry.Value, Text);
            Items->Add(Text);
          }
        },
        [&] { Items->EndUpdate(); });
  });
}

void TgwGridTableEditingController::FetchEditValue(TgwCustomGridTableItem* Item, Variant& Value) {
  auto* Column = dynamic_cast<TgwGridColumn*>(Item);
  if (FOnFilterRow && Column)
    Column->FilterRowEditValue(Value);
  else
    TgwGridEditingController::FetchEditValue(Item, Value);
}

void TgwGridTableEditingController::StoreEditValue(TgwCustomGridTableItem* Item,
                                                   const Variant& Value) {
  auto* Column = dynamic_cast<TgwGridColumn*>(Item);
  if (FOnFilterRow && Column)
    Column->StoreFilterRowEditValue(Value);
  else
    TgwGridEditingController::StoreEditValue(Item, Value);
}

bool TgwGridTableEditingController::DataAllowsEdit() const {
  return IsEditingFilterRow() || TgwGridEditingController::DataAllowsEdit();
}

bool TgwGridTableEditingController::CanUpdateEditValue() const {
  return TgwGridEditingController::CanUpdateEditValue() && !FApplyingImmediately;
}

void TgwGridTableEditingController::EditorChanged() {
  if (IsEditingFilterRow() && AppliesImmediately()) ApplyTypedValue();
}

void TgwGridTableEditingController::ApplyTypedValue() {
  TgwCustomEdit* E = Editor();
  TgwCustomGridTableItem* Item = EditingItem();
  if (!E || !Item) return;
  const Variant Value = TypedFilterRowValue(E);
  TWeakRef<TgwGridEditingController> Self(this);
  FApplyingImmediately = true;
  TryFinally([&] { StoreEditValue(Item, Value); },
             [&] {
               if (Self) FApplyingImmediately = false;
             });
}

void TgwGridTableEditingController::HandleEditKeyDown(Word& Key, TShiftState Shift) {
  if (Key != VK_ESCAPE || !IsEditingFilterRow() || !FFilterOnOpen)
    return TgwGridEditingController::HandleEditKeyDown(Key, Shift);
  // The filter followed the typing: Esc closes the editor, taking nothing,
  // and gives back the whole filter it opened over (a condition the row
  // cannot show included).
  GridView()->DoEditKeyDown(EditingItem(), Editor(), Key, Shift);
  if (Key != VK_ESCAPE) return;
  std::unique_ptr<TMemoryStream> Conditions = std::move(FFilterOnOpen);
  const bool Active = FFilterActiveOnOpen;
  TWeakRef<TgwGridEditingController> Self(this);
  HideEditor(false);
  if (!Self) return;
  RestoreFilter(Conditions.get(), Active);
  Key = 0;
}

void TgwGridTableEditingController::RestoreFilter(TMemoryStream* Conditions, bool Active) {
  TgwDataFilterCriteria* Filter = TableView()->DataController()->Filter();
  Conditions->SetPosition(0);
  Filter->HoldChanges();
  TryFinally(
      [&] {
        Filter->ReadCriteria(Conditions);
        Filter->SetActive(Active);
      },
      [&] { Filter->ReleaseChanges(); });
}

void TgwGridTableEditingController::FlushEditorToData() {
  if (FOnFilterRow)
    WriteEditValue();
  else
    TgwGridEditingController::FlushEditorToData();
}

void TgwGridTableEditingController::HideEditor(bool Accept) {
  TWeakRef<TgwGridEditingController> Self(this);
  TgwGridEditingController::HideEditor(Accept);
  if (!Self || IsEditing()) return;
  FOnFilterRow = false;
  FFilterOnOpen.reset();
}

bool TgwGridTableEditingController::ClosesEditorOnRecordChange() const {
  return TgwGridEditingController::ClosesEditorOnRecordChange() ||
         TableView()->ViewData()->FilterRow() != nullptr;
}
