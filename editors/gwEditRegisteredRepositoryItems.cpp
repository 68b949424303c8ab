#include "editors/gwEditRegisteredRepositoryItems.h"

#include <algorithm>

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TgwEditRegisteredRepositoryItems) {
  Class.Implements<IgwEditRepositoryItemListener>();
}

namespace {

bool EntryBefore(const TgwRegisteredItemEntry& A, const TgwRegisteredItemEntry& B) {
  return A.Key != B.Key ? A.Key < B.Key : A.Version < B.Version;
}

} // namespace

TgwEditRegisteredRepositoryItems::TgwEditRegisteredRepositoryItems()
    : TgwInterfacedPersistent(nullptr) {}

TgwEditRegisteredRepositoryItems::~TgwEditRegisteredRepositoryItems() {
  BeginDestruction();
}

void TgwEditRegisteredRepositoryItems::BeforeDestruction() {
  ClearEntries();
  TgwInterfacedPersistent::BeforeDestruction();
}

void TgwEditRegisteredRepositoryItems::ItemDestroying(TgwEditRepositoryItem* ASender) {
  ForgetItem(FFallbacks, ASender);
  ForgetItem(FItems, ASender);
}

void TgwEditRegisteredRepositoryItems::ItemPropertiesModified(TgwEditRepositoryItem*) {
  EntriesModified();
}

TgwEditRepositoryItem* TgwEditRegisteredRepositoryItems::FallbackItem() const {
  return FFallbacks.empty() ? nullptr : FFallbacks.front().Item;
}

TgwEditRepositoryItem*
TgwEditRegisteredRepositoryItems::NewestItemFor(TgwRegisteredItemKey AKey) const {
  const Integer Index = SearchNewest(FItems, AKey);
  return Index >= 0 ? FItems[size_t(Index)].Item : FallbackItem();
}

void TgwEditRegisteredRepositoryItems::SetFallbackItem(Integer AVersion,
                                                       TgwEditRepositoryItem* AItem) {
  StoreEntry(FFallbacks, 0, AItem, AVersion);
}

void TgwEditRegisteredRepositoryItems::PutItem(TgwRegisteredItemKey AKey, Integer AVersion,
                                               TgwEditRepositoryItem* AItem) {
  StoreEntry(FItems, AKey, AItem, AVersion);
}

void TgwEditRegisteredRepositoryItems::DropFallbackItem(Integer AVersion) {
  bool Found = false;
  const Integer Index = SearchEntry(FFallbacks, 0, AVersion, Found);
  if (Found) RemoveEntry(FFallbacks, Index);
}

void TgwEditRegisteredRepositoryItems::DropItem(TgwRegisteredItemKey AKey, Integer AVersion) {
  bool Found = false;
  const Integer Index = SearchEntry(FItems, AKey, AVersion, Found);
  if (Found) RemoveEntry(FItems, Index);
}

Integer TgwEditRegisteredRepositoryItems::StoreEntry(TgwRegisteredItemEntries& AList,
                                                     TgwRegisteredItemKey AKey,
                                                     TgwEditRepositoryItem* AItem,
                                                     Integer AVersion) {
  bool Found = false;
  const Integer Index = SearchEntry(AList, AKey, AVersion, Found);
  if (Found) return Index;
  AList.insert(AList.begin() + Index, {AKey, AVersion, AItem});
  AItem->AttachObserver(this);
  EntriesModified();
  return Index;
}

bool TgwEditRegisteredRepositoryItems::HoldsItem(const TgwEditRepositoryItem* AItem) const {
  return ListHolds(FFallbacks, AItem) || ListHolds(FItems, AItem);
}

bool TgwEditRegisteredRepositoryItems::ListHolds(const TgwRegisteredItemEntries& AList,
                                                 const TgwEditRepositoryItem* AItem) {
  return std::any_of(AList.begin(), AList.end(),
                     [AItem](const TgwRegisteredItemEntry& Each) { return Each.Item == AItem; });
}

void TgwEditRegisteredRepositoryItems::ForgetItem(TgwRegisteredItemEntries& AList,
                                                  const TgwEditRepositoryItem* AItem) {
  for (Integer I = Integer(AList.size()) - 1; I >= 0; --I)
    if (AList[size_t(I)].Item == AItem) RemoveEntry(AList, I);
}

void TgwEditRegisteredRepositoryItems::RemoveEntry(TgwRegisteredItemEntries& AList,
                                                   Integer AIndex) {
  TgwEditRepositoryItem* Item = AList[size_t(AIndex)].Item;
  AList.erase(AList.begin() + AIndex);
  // Another entry may hold the same item: it must still hear it go.
  if (!HoldsItem(Item)) Item->DetachObserver(this);
  EntriesModified();
}

void TgwEditRegisteredRepositoryItems::ClearList(TgwRegisteredItemEntries& AList) {
  while (!AList.empty())
    RemoveEntry(AList, Integer(AList.size()) - 1);
}

void TgwEditRegisteredRepositoryItems::ClearEntries() {
  ClearList(FFallbacks);
  ClearList(FItems);
}

TgwEditRepositoryItem*
TgwEditRegisteredRepositoryItems::FirstItemOr(const TgwRegisteredItemEntries& AList) const {
  return AList.empty() ? FallbackItem() : AList.front().Item;
}

Integer TgwEditRegisteredRepositoryItems::SearchEntry(const TgwRegisteredItemEntries& AList,
                                                      TgwRegisteredItemKey AKey, Integer AVersion,
                                                      bool& Found) {
  const TgwRegisteredItemEntry Probe{AKey, AVersion, nullptr};
  const auto At = std::lower_bound(AList.begin(), AList.end(), Probe, EntryBefore);
  Found = At != AList.end() && At->Key == AKey && At->Version == AVersion;
  return Integer(At - AList.begin());
}

Integer TgwEditRegisteredRepositoryItems::SearchNewest(const TgwRegisteredItemEntries& AList,
                                                       TgwRegisteredItemKey AKey) {
  const auto After = std::upper_bound(
      AList.begin(), AList.end(), AKey,
      [](TgwRegisteredItemKey Key, const TgwRegisteredItemEntry& Each) { return Key < Each.Key; });
  if (After == AList.begin() || std::prev(After)->Key != AKey) return -1;
  return Integer(After - AList.begin()) - 1;
}

TgwEditRepositoryItem* TgwDefaultItemsMade::Add(TClass AItemClass) {
  TgwEditRepositoryItem* Item =
      gwDefaultEditRepository()->AddNewItem(TgwEditRepositoryItemClass(AItemClass));
  FItems.emplace_back(Item);
  return Item;
}

void TgwDefaultItemsMade::FreeAll() {
  for (const TWeakRef<TgwEditRepositoryItem>& Each : std::exchange(FItems, {}))
    delete Each.Get();
}
