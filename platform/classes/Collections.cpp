#include "platform/classes/Collections.h"

#include <algorithm>

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

GW_DEFINE_CLASS(TCollectionItem) {}
GW_DEFINE_CLASS(TCollection) {}
GW_DEFINE_CLASS(TOwnedCollection) {}

// --- Items ------------------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) {
  // Not yet an instance of the item class while the base constructs: no
  // class check here (Add creates through the item class anyway).
  if (Collection) Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  BeginDestruction();
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::BeforeDestruction() {
  if (FCollection && !FExtractionAnnounced) {
    FExtractionAnnounced = true;
    FCollection->Notify(this, cnExtracting);
  }
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  if (Value && !InheritsFrom(Value->ItemClass())) throw EListError(&SInvalidPropertyValue);
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

Integer TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& Items = FCollection->FItems;
  return Integer(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

void TCollectionItem::SetIndex(Integer Value) {
  const Integer Current = Index();
  if (Current < 0 || Current == Value) return;
  auto& Items = FCollection->FItems;
  if (Value < 0 || Value >= Integer(Items.size())) TCollection::IndexError(Value);
  Items.erase(Items.begin() + Current);
  Items.insert(Items.begin() + Value, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const {
  return FCollection;
}

String TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return Format("%s[%d]", {FCollection->GetNamePath(), Index()});
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// --- Collections ------------------------------------------------------------------------

TCollection::TCollection(TCollectionItemClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection() {
  // No Update calls while going away.
  FUpdateCount = 1;
  Clear();
}

void TCollection::IndexError(Integer Index) {
  throw EListError(&SListIndexError, {Index});
}

TCollectionItem* TCollection::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FItems[size_t(Index)];
}

void TCollection::SetItems(Integer Index, TCollectionItem* Value) {
  Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::Add() {
  FAdding = true;
  TCollectionItem* Item;
  TryFinally([&] { Item = FItemClass.Create(this); }, [&] { FAdding = false; });
  AnnounceInsertion(Item);
  return Item;
}

TCollectionItem* TCollection::Insert(Integer Index) {
  // Checked first, so that a bad index adds nothing.
  if (Index < 0 || Index > Count()) IndexError(Index);
  TCollectionItem* Item = Add();
  Item->SetIndex(Index);
  return Item;
}

void TCollection::Delete(Integer Index) {
  TCollectionItem* Item = Items(Index);
  Notify(Item, cnDeleting);
  delete Item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  TryFinally(
      [&] {
        while (!FItems.empty())
          delete FItems.back();
      },
      [&] { EndUpdate(); });
}

void TCollection::Sort(const std::function<bool(TCollectionItem*, TCollectionItem*)>& Less) {
  std::stable_sort(FItems.begin(), FItems.end(), Less);
  Changed();
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  for (TCollectionItem* Item : FItems)
    if (Item->FID == ID) return Item;
  return nullptr;
}

void TCollection::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TCollection*>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  if (Other == this) return;
  BeginUpdate();
  TryFinally(
      [&] {
        Clear();
        for (TCollectionItem* Item : Other->FItems)
          Add()->Assign(Item);
      },
      [&] { EndUpdate(); });
}

String TCollection::PropName() const {
  if (!FPropName.empty()) return FPropName;
  TPersistent* Owner = GetOwner();
  if (!Owner) return String();
  for (const TPropInfo* Prop : GetPropList(Owner, {tkClass}))
    if (Prop->GetObject(Owner) == this) return Prop->Name();
  return String();
}

String TCollection::GetNamePath() const {
  const TPersistent* Owner = GetOwner();
  if (!Owner) return ClassName();
  const String OwnerPath = Owner->GetNamePath();
  const String Property = PropName();
  if (OwnerPath.empty() || Property.empty()) return ClassName();
  return OwnerPath + "." + Property;
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  if (!FAdding) AnnounceInsertion(Item);
}

void TCollection::AnnounceInsertion(TCollectionItem* Item) {
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  if (!Item->FExtractionAnnounced) Notify(Item, cnExtracting);
  Item->FExtractionAnnounced = false;
  // From the back: Clear deletes the last item first, so it stays linear.
  const auto Found = std::find(FItems.rbegin(), FItems.rend(), Item);
  if (Found != FItems.rend()) FItems.erase(std::next(Found).base());
  Item->FCollection = nullptr;
  Changed();
}
