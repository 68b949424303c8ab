#pragma once
// Collections: an ordered list of items of one item class, owned by the
// collection; items know their collection, index and a unique ID.

#include <functional>
#include <vector>

#include "platform/classes/Persistent.h"

class TCollection;

GW_ENUM(TCollectionNotification, cnAdded, cnExtracting, cnDeleting);

class TCollectionItem : public TPersistent {
  GW_CLASS(TCollectionItem, TPersistent)

public:
  using TCreateArgs = std::tuple<TCollection*>;

  // Joins Collection (when given) at the end. Items made by Add/Insert are
  // announced (cnAdded, Update) once fully constructed.
  explicit TCollectionItem(TCollection* Collection);
  // Leaves its collection: cnExtracting while still whole, then Update.
  ~TCollectionItem() override;
  void BeforeDestruction() override;

  TCollection* Collection() const { return FCollection; }
  // Moves the item to another collection (nullptr: no collection).
  virtual void SetCollection(TCollection* Value);
  // Unique within the collection for the collection's lifetime.
  Integer ID() const { return FID; }
  // -1 without a collection.
  Integer Index() const;
  // Moves the item; out of range raises EListError "List index out of bounds (%d)".
  virtual void SetIndex(Integer Value);
  // The class name unless a descendant has something better.
  virtual String DisplayName() const { return ClassName(); }
  virtual void SetDisplayName(const String&) { Changed(false); }

  TPersistent* GetOwner() const override;
  // "<collection path>[<index>]".
  String GetNamePath() const override;

protected:
  // Tells the collection that this item (AllItems: every item) changed.
  void Changed(bool AllItems);

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  Integer FID = 0;
  bool FExtractionAnnounced = false;
};

using TCollectionItemClass = TClassOf<TCollectionItem>;

class TCollection : public TPersistent {
  GW_CLASS(TCollection, TPersistent)

public:
  using TCreateArgs = std::tuple<TCollectionItemClass>;

  explicit TCollection(TCollectionItemClass ItemClass);
  ~TCollection() override;

  TCollectionItemClass ItemClass() const { return FItemClass; }
  Integer Count() const { return Integer(FItems.size()); }
  // Out of range: EListError "List index out of bounds (%d)".
  TCollectionItem* Items(Integer Index) const;
  // Assigns Value to the item at Index.
  void SetItems(Integer Index, TCollectionItem* Value);

  // A new item of ItemClass at the end / at Index.
  TCollectionItem* Add();
  TCollectionItem* Insert(Integer Index);
  void Delete(Integer Index);
  void Clear();
  TCollectionItem* FindItemID(Integer ID) const;
  // Puts the items in the order Less gives (equal ones keep theirs) at once,
  // with one change report.
  void Sort(const std::function<bool(TCollectionItem*, TCollectionItem*)>& Less);

  // Changes between BeginUpdate and EndUpdate are reported once, at the end.
  virtual void BeginUpdate() { ++FUpdateCount; }
  virtual void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  // Items of another collection: cleared, then one copy of each (Assign).
  void Assign(TPersistent* Source) override;
  // "<owner path>.<property name>" when the owner publishes the collection.
  String GetNamePath() const override;
  // The name of the owner's published property that holds this collection.
  String PropName() const;
  void SetPropName(const String& Value) { FPropName = Value; }

protected:
  // Reports a change outside updates (Update(nullptr)).
  void Changed();
  // Item changed (nullptr: the whole collection); the base does nothing.
  virtual void Update(TCollectionItem*) {}
  // Items arrive, leave or are deleted; the base does nothing.
  virtual void Notify(TCollectionItem*, TCollectionNotification) {}

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void AnnounceInsertion(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  [[noreturn]] static void IndexError(Integer Index);

  TCollectionItemClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  Integer FUpdateCount = 0;
  Integer FNextID = 0;
  // Set while Add constructs an item: its announcement waits for the end.
  bool FAdding = false;
  String FPropName;
};

using TCollectionClass = TClassOf<TCollection>;

// A collection whose owner is given at creation (GetOwner answers it).
class TOwnedCollection : public TCollection {
  GW_CLASS(TOwnedCollection, TCollection)

public:
  using TCreateArgs = std::tuple<TPersistent*, TCollectionItemClass>;

  TOwnedCollection(TPersistent* AOwner, TCollectionItemClass ItemClass)
      : TCollection(ItemClass), FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

private:
  TPersistent* FOwner;
};
