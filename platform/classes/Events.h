#pragma once
// Delegates: an object with one of its member functions, or a free function.
// Unlike std::function they can be compared and bound by name, which the form
// reader needs ("OnClick = Button1Click" on the root's published methods) and
// which code that hooks and unhooks handlers relies on.

#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

class TObject;

// The code half of a delegate: the function pointer's bytes (member-function
// pointers are two words in our ABI) and the stub that knows how to call them.
struct TMethodCode {
  using TStub = void (*)();
  static constexpr size_t TargetSize = 2 * sizeof(void*);

  TStub Stub = nullptr;
  alignas(void*) unsigned char Target[TargetSize]{};

  explicit operator bool() const { return Stub != nullptr; }
  friend bool operator==(const TMethodCode& A, const TMethodCode& B) {
    return A.Stub == B.Stub && std::memcmp(A.Target, B.Target, TargetSize) == 0;
  }
};

// A delegate with its type erased: what property tables pass around.
// Signature identifies the call signature (typeid of R(A...)).
struct TMethod {
  void* Data = nullptr;
  TMethodCode Code;
  const std::type_info* Signature = nullptr;

  bool Assigned() const { return bool(Code); }
  // Equal when they would call the same function on the same object.
  friend bool operator==(const TMethod& A, const TMethod& B) {
    return A.Data == B.Data && A.Code == B.Code;
  }
};

GW_DECLARE_EXCEPTION(EEventError, Exception);
// Raise EEventError: a call of an unassigned event; a method of another
// signature bound to an event.
[[noreturn]] void EventNotAssignedError();
[[noreturn]] void EventSignatureError();

template <class Sig> class TEvent;

template <class R, class... A> class TEvent<R(A...)> {
  using TCall = R (*)(void* Data, const unsigned char* Target, A... Args);

public:
  using Signature = R(A...);

  TEvent() = default;
  TEvent(std::nullptr_t) {}

  // An object and one of its member functions (of the object's class or a base).
  template <class C, class M>
  requires std::is_base_of_v<M, C> TEvent(C* Object, R (M::*Function)(A...)) {
    Bind<M>(static_cast<M*>(Object), Function);
  }
  template <class C, class M>
  requires std::is_base_of_v<M, C> TEvent(const C* Object, R (M::*Function)(A...) const) {
    Bind<const M>(static_cast<const M*>(Object), Function);
  }
  // A free function (or a lambda without captures).
  TEvent(R (*Function)(A...)) {
    if (!Function) return;
    StoreTarget(Function);
    FCode.Stub = reinterpret_cast<TMethodCode::TStub>(
        static_cast<TCall>([](void*, const unsigned char* Target, A... Args) -> R {
          R (*Fn)(A...);
          std::memcpy(&Fn, Target, sizeof Fn);
          return Fn(std::forward<A>(Args)...);
        }));
  }

  bool Assigned() const { return bool(FCode); }
  explicit operator bool() const { return Assigned(); }
  void Clear() { *this = TEvent(); }

  // Calling an unassigned event is a programming error, not a silent no-op.
  R operator()(A... Args) const {
    if (!Assigned()) EventNotAssignedError();
    return reinterpret_cast<TCall>(FCode.Stub)(FData, FCode.Target, std::forward<A>(Args)...);
  }

  friend bool operator==(const TEvent& X, const TEvent& Y) {
    return X.FData == Y.FData && X.FCode == Y.FCode;
  }
  friend bool operator==(const TEvent& X, std::nullptr_t) { return !X.Assigned(); }

  TMethod Method() const { return TMethod{FData, FCode, &typeid(Signature)}; }
  // An unassigned method gives an empty event; another signature raises EEventError.
  static TEvent FromMethod(const TMethod& Method) {
    TEvent Result;
    if (!Method.Assigned()) return Result;
    if (!Method.Signature || *Method.Signature != typeid(Signature)) EventSignatureError();
    Result.FData = Method.Data;
    Result.FCode = Method.Code;
    return Result;
  }

  // The code of Function in a class M, with no object: the entries of the
  // published-method tables.
  template <class M> static TMethodCode CodeOf(R (M::*Function)(A...)) {
    TEvent Prototype;
    Prototype.Bind<M>(nullptr, Function);
    return Prototype.FCode;
  }

private:
  template <class F> void StoreTarget(F Function) {
    static_assert(sizeof(F) <= TMethodCode::TargetSize);
    std::memcpy(FCode.Target, &Function, sizeof(F));
  }

  template <class M, class F> void Bind(M* Object, F Function) {
    if (!Function) return;
    FData = const_cast<void*>(static_cast<const void*>(Object));
    StoreTarget(Function);
    FCode.Stub = reinterpret_cast<TMethodCode::TStub>(
        static_cast<TCall>([](void* Data, const unsigned char* Target, A... Args) -> R {
          F Fn;
          std::memcpy(&Fn, Target, sizeof Fn);
          return (static_cast<M*>(Data)->*Fn)(std::forward<A>(Args)...);
        }));
  }

  void* FData = nullptr;
  TMethodCode FCode;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

// In a class body: the accessor pair of the event Name over its private field
// F##Name (declared by the class), `Name()` and `SetName(Value)`, which the
// class table publishes: Class.Property("OnChange", &T::OnChange, &T::SetOnChange).
#define GW_EVENT_PROPERTY(Type, Name)                                                              \
  const Type& Name() const {                                                                       \
    return F##Name;                                                                                \
  }                                                                                                \
  void Set##Name(const Type& Value) {                                                              \
    F##Name = Value;                                                                               \
  }

template <class T> struct IsEventType : std::false_type {};
template <class Sig> struct IsEventType<TEvent<Sig>> : std::true_type {};

// One entry of a class's published-method table: a member function by name,
// bindable to any instance of the class.
struct TMethodEntry {
  String Name;
  const std::type_info* Signature = nullptr;
  TMethodCode Code;
  // The instance as the pointer the member function expects.
  void* (*Adjust)(TObject* Instance) = nullptr;

  TMethod Bind(TObject* Instance) const { return TMethod{Adjust(Instance), Code, Signature}; }
};
