#include "platform/classes/Persistent.h"

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Format.h"

GW_DEFINE_CLASS(TPersistent) {}

void TPersistent::Assign(TPersistent* Source) {
  if (!Source) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  Dest->AssignError(this);
}

void TPersistent::DefineProperties(TFiler*) {}

String TPersistent::GetNamePath() const {
  String Result = ClassName();
  if (const TPersistent* Owner = GetOwner()) {
    const String OwnerPath = Owner->GetNamePath();
    if (!OwnerPath.empty()) Result = OwnerPath + "." + Result;
  }
  return Result;
}

void TPersistent::AssignError(const TPersistent* Source) const {
  const String SourceName = Source ? Source->ClassName() : String("nil");
  throw EConvertError(&SAssignError, {SourceName, ClassName()});
}

bool Supports(TObject* Instance, const TGUID& IID, void** Obj) {
  void* Found = nullptr;
  const bool Result = Instance && Instance->GetInterface(IID, &Found);
  if (Obj) *Obj = Result ? Found : nullptr;
  return Result;
}

GW_DEFINE_CLASS(TInterfacedObject) {
  Class.Implements<IInterface>();
}

HRESULT TInterfacedObject::QueryInterface(const TGUID& IID, void** Obj) {
  if (!GetInterface(IID, Obj)) return E_NOINTERFACE;
  _AddRef();
  return S_OK;
}

Integer TInterfacedObject::_Release() {
  const Integer Result = --FRefCount;
  if (Result == 0) delete this;
  return Result;
}

GW_DEFINE_CLASS(TInterfacedPersistent) {
  Class.Implements<IInterface>();
}

IInterface* TInterfacedPersistent::OwnerInterface() const {
  IInterface* Result = nullptr;
  TPersistent* Owner = GetOwner();
  if (Owner && Supports(Owner, Result) && Result != static_cast<const IInterface*>(this))
    return Result;
  return nullptr;
}

HRESULT TInterfacedPersistent::QueryInterface(const TGUID& IID, void** Obj) {
  if (!GetInterface(IID, Obj)) return E_NOINTERFACE;
  _AddRef();
  return S_OK;
}

Integer TInterfacedPersistent::_AddRef() {
  IInterface* Owner = OwnerInterface();
  return Owner ? Owner->_AddRef() : -1;
}

Integer TInterfacedPersistent::_Release() {
  IInterface* Owner = OwnerInterface();
  return Owner ? Owner->_Release() : -1;
}
