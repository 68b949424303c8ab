#pragma once
// A registry of repository items by key and version: it answers with the
// newest item stored for a key, else with its fallback item. It never owns
// an item; it listens to every item it holds and forgets the item's entries
// when the item goes.

#include <list>
#include <vector>

#include "core/gwClasses.h"
#include "editors/framework/gwEditRepository.h"
#include "platform/classes/WeakLinks.h"

// Keys are pointer-sized, so that a class identity is never cut.
using TgwRegisteredItemKey = NativeInt;

struct TgwRegisteredItemEntry {
  TgwRegisteredItemKey Key;
  Integer Version;
  TgwEditRepositoryItem* Item;
};

using TgwRegisteredItemEntries = std::vector<TgwRegisteredItemEntry>;

class TgwEditRegisteredRepositoryItems : public TgwInterfacedPersistent,
                                         public IgwEditRepositoryItemListener {
  GW_CLASS(TgwEditRegisteredRepositoryItems, TgwInterfacedPersistent)

public:
  TgwEditRegisteredRepositoryItems();
  ~TgwEditRegisteredRepositoryItems() override;
  void BeforeDestruction() override;

  void ItemDestroying(TgwEditRepositoryItem* ASender) override;
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override;

  // The lowest version's fallback item; nil when there is none.
  virtual TgwEditRepositoryItem* FallbackItem() const;
  // The highest version's item of AKey, else FallbackItem.
  virtual TgwEditRepositoryItem* NewestItemFor(TgwRegisteredItemKey AKey) const;
  virtual void SetFallbackItem(Integer AVersion, TgwEditRepositoryItem* AItem);
  virtual void PutItem(TgwRegisteredItemKey AKey, Integer AVersion, TgwEditRepositoryItem* AItem);
  virtual void DropFallbackItem(Integer AVersion);
  virtual void DropItem(TgwRegisteredItemKey AKey, Integer AVersion);

  Integer FallbackCount() const { return Integer(FFallbacks.size()); }
  Integer ItemCount() const { return Integer(FItems.size()); }

protected:
  // Adds (AKey, AVersion) unless present, and answers the entry's index: a
  // pair already stored keeps its first item.
  virtual Integer StoreEntry(TgwRegisteredItemEntries& AList, TgwRegisteredItemKey AKey,
                             TgwEditRepositoryItem* AItem, Integer AVersion);
  // A change hook: after every store and removal, and when an item's
  // properties change.
  virtual void EntriesModified() {}
  // Whether some entry of the registry, in any list, holds AItem.
  virtual bool HoldsItem(const TgwEditRepositoryItem* AItem) const;
  // Removes every entry of AList that holds AItem, last first.
  void ForgetItem(TgwRegisteredItemEntries& AList, const TgwEditRepositoryItem* AItem);
  void RemoveEntry(TgwRegisteredItemEntries& AList, Integer AIndex);
  // Empties AList, last entry first.
  void ClearList(TgwRegisteredItemEntries& AList);
  void ClearEntries();
  static bool ListHolds(const TgwRegisteredItemEntries& AList, const TgwEditRepositoryItem* AItem);
  // The first entry's item of AList, else FallbackItem.
  TgwEditRepositoryItem* FirstItemOr(const TgwRegisteredItemEntries& AList) const;

private:
  // The entry of the exact pair, or where it would go (Found false).
  static Integer SearchEntry(const TgwRegisteredItemEntries& AList, TgwRegisteredItemKey AKey,
                             Integer AVersion, bool& Found);
  // The entry of AKey's highest version, -1 when AKey has none.
  static Integer SearchNewest(const TgwRegisteredItemEntries& AList, TgwRegisteredItemKey AKey);

  TgwRegisteredItemEntries FFallbacks;
  TgwRegisteredItemEntries FItems;
};

// The default items a registry unit's start-up makes in the default edit
// repository; its shutdown frees those still alive, so that starting the
// unit again does not leave a second set there.
class TgwDefaultItemsMade {
public:
  // AItemClass: a repository item class.
  TgwEditRepositoryItem* Add(TClass AItemClass);
  void FreeAll();

private:
  std::list<TWeakRef<TgwEditRepositoryItem>> FItems;
};
