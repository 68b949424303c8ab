#pragma once
// Components: named persistent objects that own other components and tell
// each other when they go away.
//
// Ownership: an owner frees what it owns. Destruction order is safe in any
// direction: a component being deleted first tells every component that
// asked for a free notification and its owner (which tells its other owned
// components) while it is still whole, then frees what it owns, one by one,
// each announcing itself the same way.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/Exceptions.h"

GW_DECLARE_EXCEPTION(EComponentError, Exception);

GW_ENUM(TOperation, opInsert, opRemove);
GW_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
        csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance);
using TComponentState = TSet<TComponentStateItem>;
GW_ENUM(TComponentStyleItem, csInheritable, csCheckPropAvail, csSubComponent, csTransient);
using TComponentStyle = TSet<TComponentStyleItem>;

class TComponent;
class TReader;
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent, public virtual IInterface {
  GW_CLASS(TComponent, TPersistent)

public:
  using TCreateArgs = std::tuple<TComponent*>;

  // Joins AOwner, which hears opInsert before this object's own class has
  // constructed: handlers can rely on nothing but the pointer then.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  void BeforeDestruction() override;

  // --- Ownership --------------------------------------------------------------
  TComponent* Owner() const { return FOwner; }
  Integer ComponentCount() const { return FCold ? Integer(FCold->FComponents.size()) : 0; }
  // Out of range: EListError "List index out of bounds (%d)".
  TComponent* Components(Integer Index) const;
  // Position in the owner's list; -1 without owner.
  Integer ComponentIndex() const;
  // Moves within the owner's list (clamped to its bounds).
  void SetComponentIndex(Integer Value);
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, last first.
  void DestroyComponents();
  // Case-insensitive; nullptr when no owned component has that name.
  TComponent* FindComponent(const String& AName) const;

  // --- Name and tag -----------------------------------------------------------
  const String& Name() const { return FCold ? FCold->FName : NoName(); }
  // A valid identifier (or empty), unique among the owner's components
  // (case-insensitive): "'%s' is not a valid component name",
  // "A component named %s already exists" (EComponentError).
  virtual void SetName(const String& NewName);
  NativeInt Tag() const { return FCold ? FCold->FTag : 0; }
  void SetTag(NativeInt Value) { Cold().FTag = Value; }
  // Where a non-visual component sits on its form (low word left, high word top).
  Integer DesignInfo() const { return FCold ? FCold->FDesignInfo : 0; }
  void SetDesignInfo(Integer Value) { Cold().FDesignInfo = Value; }

  // --- State ------------------------------------------------------------------
  TComponentState ComponentState() const { return FComponentState; }
  TComponentStyle ComponentStyle() const { return FComponentStyle; }
  // For the readers, writers and designers that drive the component's state.
  void IncludeState(TComponentStateItem Item) { FComponentState.Include(Item); }
  void ExcludeState(TComponentStateItem Item) { FComponentState.Exclude(Item); }
  // Marks this component and what it owns as being destroyed.
  void Destroying();
  void SetDesigning(bool Value, bool SetChildren = true);
  void SetAncestor(bool Value);
  void SetInline(bool Value);
  void SetSubComponent(bool Value);
  virtual void Updating() { FComponentState.Include(csUpdating); }
  virtual void Updated() { FComponentState.Exclude(csUpdating); }
  // After reading: clears csLoading. Overrides call the inherited one first.
  virtual void Loaded();

  // --- Notifications ----------------------------------------------------------
  // AComponent is inserted into, or is leaving, this component's world. The
  // base forgets AComponent's free notification on opRemove (a component
  // being destroyed drops its links itself, last) and passes the
  // notification on to every owned component.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Asks AComponent to call this->Notification(AComponent, opRemove) when it
  // goes away (and the other way round).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // --- Parents and children (for streaming) -------------------------------------
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  // The components to write as this one's children; the base lists none
  // (forms and data modules list what they own).
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  virtual void SetChildOrder(TComponent*, Integer) {}
  // Reads this component from Reader: the base joins the reader's parent
  // first (controls need their parent while their properties are read), then
  // reads the properties and children. A component that can join its parent
  // only once its properties are known overrides it.
  virtual void ReadState(TReader& Reader);

  // --- TPersistent ------------------------------------------------------------
  TPersistent* GetOwner() const override { return FOwner; }
  String GetNamePath() const override { return Name(); }
  // "Left" and "Top" of a non-visual component (its DesignInfo).
  void DefineProperties(TFiler* Filer) override;

  // --- IInterface (components do not count references) -------------------------
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

protected:
  // Raises when NewName is taken among this component's owned components.
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
  virtual void ValidateContainer(TComponent* AComponent);
  virtual void ValidateInsert(TComponent*) {}
  virtual void ChangeName(const String& NewName) { Cold().FName = NewName; }

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void AddFreeNotify(TComponent* AComponent);
  void RemoveFreeNotify(TComponent* AComponent);
  // Tells the free-notification holders and the owner that this component
  // goes away (from BeforeDestruction, which runs once).
  void AnnounceRemoval();

  TComponent* FOwner = nullptr;
  TComponentState FComponentState;
  TComponentStyle FComponentStyle{csInheritable};
  // What a paint never reads and most components never set (a control has
  // no name, components or free notifications of its own mostly), kept
  // apart and made on first need: a descendant's fields then follow the
  // object's first line closely (a big form's repaint is bound by memory).
  struct TColdState {
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
    NativeInt FTag = 0;
    Integer FDesignInfo = 0;
  };
  std::unique_ptr<TColdState> FCold;
  TColdState& Cold();
  // The name of a component without a cold part.
  static const String& NoName();
};

using TComponentClass = TClassOf<TComponent>;
