#pragma once
// Further constructors of a class beside the one its TCreateArgs name. An
// editor control is made with (owner, in-place flag) by the in-place
// editor lists; registering its owner-only constructor lets form
// descriptions make it too. CreateWith finds these when the class's own
// constructor does not fit.

#include <typeinfo>

#include "platform/classes/ClassesFwd.h"
#include "platform/classes/Objects.h"

using TClassFactory = void (*)();

void RegisterClassFactory(TClass AClass, const std::type_info& ASignature, TClassFactory AFactory);
void UnregisterClassFactory(TClass AClass, const std::type_info& ASignature);
// Nil when none is registered for exactly that class and signature.
TClassFactory FindClassFactory(TClass AClass, const std::type_info& ASignature);

using TOwnerFactory = TObject* (*)(TComponent*);

template <class C> void RegisterOwnerConstructor() {
  TOwnerFactory Factory = [](TComponent* AOwner) -> TObject* { return new C(AOwner); };
  RegisterClassFactory(C::StaticClass(), typeid(TOwnerFactory),
                       reinterpret_cast<TClassFactory>(Factory));
}

template <class C> void UnregisterOwnerConstructor() {
  UnregisterClassFactory(C::StaticClass(), typeid(TOwnerFactory));
}
