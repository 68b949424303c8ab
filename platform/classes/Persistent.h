#pragma once
// Persistent objects (assignable, with an owner and a name path, storing
// extra data through DefineProperties) and interfaces.
//
// Interfaces are abstract classes deriving virtually from IInterface, each
// with its identifier (GW_INTERFACE). A class lists what it implements in its
// GW_DEFINE_CLASS block (Class.Implements<IFoo>()); Supports is the checked
// cast. Reference counting happens only in TInterfacedObject (and through
// TInterfacePtr); persistent objects and components do not count.

#include <type_traits>
#include <utility>

#include "platform/classes/Objects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

class TFiler;

using HRESULT = Integer;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);

// In the body of an interface: GW_INTERFACE("{...}").
#define GW_INTERFACE(GuidText)                                                                     \
public:                                                                                            \
  static constexpr TGUID IID = StringToGUID(GuidText);

class IInterface {
  GW_INTERFACE("{00000000-0000-0000-C000-000000000046}")
  virtual HRESULT QueryInterface(const TGUID& IID, void** Obj) = 0;
  // Counts, or -1 when the object does not count references.
  virtual Integer _AddRef() = 0;
  virtual Integer _Release() = 0;

protected:
  virtual ~IInterface() = default;
};

class TPersistent : public TObject {
  GW_CLASS(TPersistent, TObject)

public:
  TPersistent() = default;

  // Copies Source into this object. The base asks Source->AssignTo(this);
  // when nobody knows how, EConvertError "Cannot assign a <source> to a
  // <dest>" (source "nil" for nullptr).
  virtual void Assign(TPersistent* Source);
  // Copies this object into Dest; the base raises the assign error.
  virtual void AssignTo(TPersistent* Dest);
  // Data the class stores itself, beyond its published properties.
  virtual void DefineProperties(TFiler* Filer);
  // The object this one belongs to (names paths, streaming of sub-objects).
  virtual TPersistent* GetOwner() const { return nullptr; }
  // "Owner.Path.ClassName" — components give their name, collections their
  // property name, items "Collection[i]".
  virtual String GetNamePath() const;

protected:
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

using TPersistentClass = TClassOf<TPersistent>;

// Whether Instance implements IID; the interface pointer goes to Obj. No
// reference is added: hold the result in a TInterfacePtr to count.
bool Supports(TObject* Instance, const TGUID& IID, void** Obj = nullptr);
template <class I, class T>
requires std::is_base_of_v<TObject, T>
bool Supports(T* Instance, I*& Intf) {
  void* Found = nullptr;
  const bool Result = Supports(Instance, I::IID, &Found);
  Intf = static_cast<I*>(Found);
  return Result;
}
template <class I> bool Supports(TObject* Instance) {
  return Supports(Instance, I::IID);
}
// From one interface to another of the same object.
template <class I, class J>
requires(std::is_base_of_v<IInterface, J> &&
         !std::is_base_of_v<TObject, J>) bool Supports(J* Source, I*& Intf) {
  void* Found = nullptr;
  const bool Result = Source && Source->QueryInterface(I::IID, &Found) == S_OK;
  Intf = Result ? static_cast<I*>(Found) : nullptr;
  return Result;
}

// A counted reference to an interface: adds a reference when it takes one and
// releases it when it lets go.
template <class I> class TInterfacePtr {
public:
  TInterfacePtr() = default;
  TInterfacePtr(I* Intf) : FIntf(Intf) {
    if (FIntf) FIntf->_AddRef();
  }
  TInterfacePtr(const TInterfacePtr& Other) : TInterfacePtr(Other.FIntf) {}
  TInterfacePtr(TInterfacePtr&& Other) noexcept : FIntf(std::exchange(Other.FIntf, nullptr)) {}
  TInterfacePtr& operator=(TInterfacePtr Other) noexcept {
    std::swap(FIntf, Other.FIntf);
    return *this;
  }
  ~TInterfacePtr() {
    if (FIntf) FIntf->_Release();
  }

  I* Get() const { return FIntf; }
  I* operator->() const { return FIntf; }
  explicit operator bool() const { return FIntf != nullptr; }
  friend bool operator==(const TInterfacePtr& A, const TInterfacePtr& B) = default;

private:
  I* FIntf = nullptr;
};

// Counts references: freed when the last reference is released. Created
// with a count of 0; hold it through TInterfacePtr.
class TInterfacedObject : public TObject, public virtual IInterface {
  GW_CLASS(TInterfacedObject, TObject)

public:
  TInterfacedObject() = default;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return ++FRefCount; }
  Integer _Release() override;
  Integer RefCount() const { return FRefCount; }

private:
  Integer FRefCount = 0;
};

// Persistent with an interface; its references count through its owner's
// interface when the owner has one, else not at all.
class TInterfacedPersistent : public TPersistent, public virtual IInterface {
  GW_CLASS(TInterfacedPersistent, TPersistent)

public:
  TInterfacedPersistent() = default;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override;
  Integer _Release() override;

private:
  IInterface* OwnerInterface() const;
};
