#include "editors/framework/gwInplaceEditList.h"

#include <algorithm>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

namespace {

std::unique_ptr<std::vector<TgwInplaceEditList*>>& AllLists() {
  static std::unique_ptr<std::vector<TgwInplaceEditList*>> Lists;
  return Lists;
}

// The editor class of a properties class: what a throw-away object of it
// answers.
TgwCustomEditClass EditorTypeOf(TgwCustomEditPropertiesClass APropertiesClass) {
  const std::unique_ptr<TgwCustomEditProperties> Probe(APropertiesClass.Create(nullptr));
  return Probe->EditorType();
}

} // namespace

GW_DEFINE_CLASS(TgwInplaceEditList) {}

TgwInplaceEditList::TgwInplaceEditList() {
  if (!AllLists()) AllLists() = std::make_unique<std::vector<TgwInplaceEditList*>>();
  AllLists()->push_back(this);
}

TgwInplaceEditList::~TgwInplaceEditList() {
  std::erase(*AllLists(), this);
  if (AllLists()->empty()) AllLists().reset();
  Clear();
}

TgwCustomEdit* TgwInplaceEditList::AcquireEditor(TgwCustomEditProperties* AProperties) {
  TgwCustomEdit* Edit = FindEditor(AProperties);
  if (!Edit) Edit = Append(AProperties->EditorType(), AProperties);
  Edit->DroppingChangeNotices([&] { Edit->Properties()->Assign(AProperties); });
  return Edit;
}

TgwCustomEdit* TgwInplaceEditList::FindEditor(TgwCustomEditProperties* AProperties) {
  ForgetFreedEditors();
  if (const Integer Bound = IndexOfProperties(AProperties); Bound >= 0)
    return FItems[std::size_t(Bound)].Edit.Get();
  const Integer Free = IndexOfFree(AProperties->EditorType());
  if (Free < 0) return nullptr;
  FItems[std::size_t(Free)].Properties = AProperties;
  return FItems[std::size_t(Free)].Edit.Get();
}

TgwCustomEdit* TgwInplaceEditList::FindFreeEditor(TgwCustomEditPropertiesClass APropertiesClass) {
  ForgetFreedEditors();
  const Integer Free = IndexOfFree(EditorTypeOf(APropertiesClass));
  return Free >= 0 ? FItems[std::size_t(Free)].Edit.Get() : nullptr;
}

TgwCustomEdit*
TgwInplaceEditList::AcquireFreeEditor(TgwCustomEditPropertiesClass APropertiesClass) {
  return AcquireFreeEditorOfClass(EditorTypeOf(APropertiesClass));
}

TgwCustomEdit* TgwInplaceEditList::AcquireFreeEditorOfClass(TgwCustomEditClass AEditClass) {
  ForgetFreedEditors();
  const Integer Free = IndexOfFree(AEditClass);
  return Free >= 0 ? FItems[std::size_t(Free)].Edit.Get() : Append(AEditClass, nullptr);
}

void TgwInplaceEditList::DropEditor(TgwCustomEditProperties* AProperties) {
  ForgetFreedEditors();
  const Integer Index = IndexOfProperties(AProperties);
  if (Index < 0) return;
  TOwnedRef<TgwCustomEdit> Edit(std::move(FItems[std::size_t(Index)].Edit));
  FItems.erase(FItems.begin() + Index);
  // Leaving its window may move the focus, whose handlers may free it.
  Edit->SetParent(nullptr);
}

void TgwInplaceEditList::UnbindProperties(TgwCustomEditProperties* AProperties) {
  if (const Integer Index = IndexOfProperties(AProperties); Index >= 0)
    FItems[std::size_t(Index)].Properties = nullptr;
}

void TgwInplaceEditList::Clear() {
  // An editor that goes may reach the list (its properties unbinding), so
  // each leaves the list before it is freed.
  while (!FItems.empty()) {
    TOwnedRef<TgwCustomEdit> Edit(std::move(FItems.back().Edit));
    FItems.pop_back();
  }
}

Integer TgwInplaceEditList::Count() const {
  return Integer(std::count_if(FItems.begin(), FItems.end(),
                               [](const TItem& Item) { return bool(Item.Edit); }));
}

TgwCustomEdit* TgwInplaceEditList::Editors(Integer Index) const {
  return LiveItem(Index).Edit.Get();
}

TgwCustomEditProperties* TgwInplaceEditList::PropertiesOf(Integer Index) const {
  return LiveItem(Index).Properties;
}

const TgwInplaceEditList::TItem& TgwInplaceEditList::LiveItem(Integer Index) const {
  Integer Left = Index;
  for (const TItem& Item : FItems)
    if (Item.Edit && Left-- == 0) return Item;
  throw EListError(&SListIndexError, {Index});
}

void TgwInplaceEditList::ForgetFreedEditors() {
  std::erase_if(FItems, [](const TItem& Item) { return !Item.Edit; });
}

Integer TgwInplaceEditList::IndexOfProperties(TgwCustomEditProperties* AProperties) const {
  const auto It = std::find_if(FItems.begin(), FItems.end(),
                               [&](const TItem& Item) { return Item.Properties == AProperties; });
  return AProperties && It != FItems.end() ? Integer(It - FItems.begin()) : -1;
}

Integer TgwInplaceEditList::IndexOfFree(TClass AEditClass) const {
  const auto It = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& Item) {
    return !Item.Properties && Item.Edit && Item.Edit->ClassType() == AEditClass;
  });
  return It != FItems.end() ? Integer(It - FItems.begin()) : -1;
}

TgwCustomEdit* TgwInplaceEditList::Append(TgwCustomEditClass AEditClass,
                                          TgwCustomEditProperties* AProperties) {
  TgwCustomEdit* Edit =
      FItems.emplace_back(AEditClass.Create(nullptr, true), AProperties).Edit.Get();
  Edit->SetVisible(false);
  return Edit;
}

void gwUnbindPropertiesEverywhere(TgwCustomEditProperties* AProperties) {
  if (!AllLists()) return;
  for (TgwInplaceEditList* List : *AllLists())
    List->UnbindProperties(AProperties);
}

bool gwInplaceEditListsExist() {
  return AllLists() != nullptr;
}
