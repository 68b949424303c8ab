#pragma once
// Shared editor settings and the registry of editor kinds. A repository
// item owns one properties object that any number of editors, grid columns
// and vertical-grid rows use instead of their own; they hear its changes as
// listeners. The registry lists the properties classes by name and
// description, so that a stored column can name its editor kind.

#include <memory>
#include <vector>

#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditProperties.h"
#include "platform/classes/Components.h"

class TgwRegisteredClasses;

// Told when an item goes and when its properties change.
class IgwEditRepositoryItemListener : public virtual IInterface {
  GW_INTERFACE("{4E27D642-022B-4CD2-AB96-64C7CF9B3299}")

public:
  virtual void ItemDestroying(TgwEditRepositoryItem* ASender) = 0;
  virtual void ItemPropertiesModified(TgwEditRepositoryItem* ASender) = 0;
};

class TgwEditRepositoryItem : public TComponent {
  GW_CLASS(TgwEditRepositoryItem, TComponent)

public:
  explicit TgwEditRepositoryItem(TComponent* AOwner);
  ~TgwEditRepositoryItem() override;
  // Tells the listeners, last first, then leaves the repository.
  void BeforeDestruction() override;

  bool HasParent() const override { return FRepository != nullptr; }
  TComponent* GetParentComponent() const override;
  // Only a repository is taken; nothing while loading (ReadState links).
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader& Reader) override;

  TgwCustomEditProperties* Properties() const { return FProperties.get(); }
  TgwEditRepository* Repository() const { return FRepository; }
  void SetRepository(TgwEditRepository* Value);
  void AssignProperties(TgwCustomEditProperties* AProperties);
  Integer ListenerCount() const { return Integer(FListeners.size()); }

  // Tells every listener, last first, that the properties changed.
  virtual void NotifyListeners(TObject* Sender);
  virtual void AttachObserver(IgwEditRepositoryItemListener* AListener);
  virtual TgwCustomEditPropertiesClass PropertiesType() const;
  // The repository's name and what follows "TgwEditRepository" in the
  // class name.
  virtual void MakeUniqueName(String& AName) const;
  virtual void DetachObserver(IgwEditRepositoryItemListener* AListener);

  // A design-time anchor for the properties' events.
  GW_EVENT_PROPERTY(TNotifyEvent, PropertiesEvents)

protected:
  // Makes the properties of PropertiesType: the constructor calls it, and a
  // descendant that changes the type calls it again at the end of its own.
  void CreateProperties();

private:
  std::vector<IgwEditRepositoryItemListener*> FListeners;
  std::unique_ptr<TgwCustomEditProperties> FProperties;
  TgwEditRepository* FRepository = nullptr;
  TNotifyEvent FPropertiesEvents;
};

using TgwEditRepositoryItemClass = TClassOf<TgwEditRepositoryItem>;

class TgwEditRepository : public TComponent {
  GW_CLASS(TgwEditRepository, TComponent)

public:
  explicit TgwEditRepository(TComponent* AOwner);
  ~TgwEditRepository() override;
  // Frees the items, last first, whoever owns them.
  void BeforeDestruction() override;
  // The items whose owner is Root: they are written as the repository's
  // children.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  virtual TgwEditRepositoryItem* AddNewItem(TgwEditRepositoryItemClass AItemClass);
  virtual TgwEditRepositoryItem* CreateOwnedItem(TgwEditRepositoryItemClass AItemClass,
                                                 TComponent* AOwner);

  Integer Count() const { return Integer(FItems.size()); }
  TgwEditRepositoryItem* Items(Integer Index) const { return FItems.at(std::size_t(Index)); }

private:
  friend class TgwEditRepositoryItem;
  void AddItem(TgwEditRepositoryItem* AItem);
  void RemoveItem(TgwEditRepositoryItem* AItem);

  std::vector<TgwEditRepositoryItem*> FItems; // not owned
};

// The editor kinds: "Name|Description" and the properties class, sorted by
// name; made on first use.
TgwRegisteredClasses* gwEditorPropertiesRegistry();
// A repository without owner, made on first use.
TgwEditRepository* gwDefaultEditRepository();
// Frees both (the editor unit's shutdown).
void gwFreeEditRegistries();
