#pragma once
// The root of every class that is created or found through a class value.
// Each such class declares its metaclass with GW_CLASS in its body and defines
// it with GW_DEFINE_CLASS in its .cpp (where it also lists its published
// properties and methods; see TypInfo.h). A metaclass knows its name, its
// parent, its published properties and methods, the interfaces it implements
// and its virtual constructor.
//
// Virtual constructors: a class names the arguments of its virtual
// constructor with `using TCreateArgs = std::tuple<...>;` and every
// descendant inherits that signature (TObject: none; TComponent: the owner;
// TCollectionItem: the collection). The metaclass of a concrete class creates
// instances through it; TClassOf<T>::Create(...) returns T*.
//
// Destruction, one rule for every way an object ends (delete, its owner, the
// stack, a member): teardown that needs the object whole (closing a dataset,
// destroying a window, telling listeners) lives in BeforeDestruction, which
// runs exactly once. `delete` runs it before any destructor. A class that
// overrides BeforeDestruction, or whose destructor frees what an ancestor's
// teardown uses (a concrete dataset's rows), begins its destructor with
// BeginDestruction(), so that a member or stack object (no delete) ends the
// same way.
//
// Messages: a class lists its message handlers in its GW_DEFINE_CLASS block,
// `Class.Message(WM_PAINT, &TMyControl::WMPaint)`, a handler taking TMessage&
// or one of the typed records of Messages.h. Dispatch calls the handler of the
// nearest class up the chain, DefaultHandler when none has one; a handler
// reaches its ancestors' handler for the same message with
// `DispatchInherited(StaticClass(), Message)`. The block is the body of the
// class's static member DescribeClass, so handlers can stay protected.

#include <atomic>
#include <memory>
#include <new>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/classes/ObjectPool.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

class TObject;
class TMetaClass;
class TPropInfo;
class TTypeInfo;
struct TMessage;
template <class C> class TClassBuilder;
using TClass = const TMetaClass*;

// An enumeration type from its name and "alNone, alTop, alBottom".
const TTypeInfo* MakeEnumTypeInfo(const char* Name, const char* CommaSeparatedNames);

// Declares an enumeration (values 0, 1, ...) with its type information, for
// use as a published property type: GW_ENUM(TAlign, alNone, alTop, alBottom);
// At namespace scope: the type information is found through the enumeration's
// namespace.
#define GW_ENUM(Name, ...)                                                                         \
  enum Name { __VA_ARGS__ };                                                                       \
  GW_ENUM_INFO(Name, __VA_ARGS__)
// Type information for an enumeration declared elsewhere (names in order).
#define GW_ENUM_INFO(Name, ...)                                                                    \
  inline const TTypeInfo* GwTypeInfo(Name*) {                                                      \
    static const TTypeInfo* const Info = MakeEnumTypeInfo(#Name, #__VA_ARGS__);                    \
    return Info;                                                                                   \
  }

struct TGUID {
  Cardinal D1 = 0;
  Word D2 = 0;
  Word D3 = 0;
  Byte D4[8]{};
  friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
};

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" at compile time.
constexpr TGUID StringToGUID(const char* Text) {
  auto Hex = [&](int Pos, int Digits) {
    UInt64 Value = 0;
    for (int I = 0; I < Digits; ++I) {
      const char C = Text[Pos + I];
      const int Digit = C >= '0' && C <= '9'   ? C - '0'
                        : C >= 'a' && C <= 'f' ? C - 'a' + 10
                        : C >= 'A' && C <= 'F' ? C - 'A' + 10
                                               : throw "invalid GUID text";
      Value = Value * 16 + UInt64(Digit);
    }
    return Value;
  };
  TGUID Result;
  Result.D1 = Cardinal(Hex(1, 8));
  Result.D2 = Word(Hex(10, 4));
  Result.D3 = Word(Hex(15, 4));
  Result.D4[0] = Byte(Hex(20, 2));
  Result.D4[1] = Byte(Hex(22, 2));
  for (int I = 0; I < 6; ++I)
    Result.D4[2 + I] = Byte(Hex(25 + 2 * I, 2));
  return Result;
}
String GUIDToString(const TGUID& Guid);

class TMetaClass {
public:
  struct TInterfaceEntry {
    TGUID IID;
    void* (*Cast)(TObject* Instance);
  };
  // A message handler: the member function's bytes and the stub that calls it.
  struct TMessageEntry {
    Cardinal Msg = 0;
    void (*Stub)(TObject* Instance, TMessage& Message, const unsigned char* Target) = nullptr;
    alignas(void*) unsigned char Target[TMethodCode::TargetSize]{};
  };

  TMetaClass(const char* Name, TClass Parent);
  TMetaClass(TMetaClass&&) noexcept;
  ~TMetaClass();

  const String& ClassName() const { return FName; }
  // Case-insensitive, as the platform compares class names.
  bool ClassNameIs(const String& Name) const;
  TClass ClassParent() const { return FParent; }
  // True for the class itself and its descendants; false for nullptr.
  bool InheritsFrom(TClass AClass) const {
    if (AClass == this) return true;
    if (!AClass) return false;
    const std::size_t Depth = AClass->FAncestors.size();
    return Depth < FAncestors.size() && FAncestors[Depth] == AClass;
  }

  // --- Virtual constructor --------------------------------------------------
  // False for abstract classes and classes without the constructor their
  // TCreateArgs names.
  bool CanCreate() const { return FFactory != nullptr; }
  // Creates an instance through the constructor with exactly these argument
  // types; raises EInvalidOperation when the class has no such constructor.
  template <class... A> TObject* CreateWith(A... Args) const {
    using TFactory = TObject* (*)(A...);
    return reinterpret_cast<TFactory>(CheckFactory(typeid(TFactory)))(Args...);
  }

  // --- Published properties -------------------------------------------------
  // Inherited ones first, in declaration order; a redeclared property keeps
  // its ancestor's place.
  const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
  // Case-insensitive; nullptr when the class has no such published property.
  const TPropInfo* FindProperty(const String& Name) const;

  // --- Published methods ----------------------------------------------------
  // Case-insensitive, searching the ancestors too; nullptr when missing.
  const TMethodEntry* FindMethod(const String& Name) const;
  // The entry whose code is Code (searching the ancestors too).
  const TMethodEntry* FindMethodByCode(const TMethodCode& Code) const;
  const std::vector<TMethodEntry>& OwnMethods() const { return FMethods; }

  // --- Interfaces -----------------------------------------------------------
  // The interface pointer of Instance (an instance of this class) for IID, or
  // nullptr.
  void* FindInterface(TObject* Instance, const TGUID& IID) const;

  // --- Message handlers -----------------------------------------------------
  // The handler of Msg that this class itself declares (ancestors not
  // searched); nullptr when it declares none.
  const TMessageEntry* FindOwnMessageHandler(Cardinal Msg) const;
  // The nearest handler of Msg up from this class (itself first); nullptr
  // when no class of the chain declares one.
  const TMessageEntry* FindMessageHandler(Cardinal Msg) const;

private:
  template <class C> friend class TClassBuilder;

  // Factories of every signature are kept as one function pointer type:
  // casts between function pointer types are portable, to and from void*
  // are not.
  using TAnyFactory = void (*)();
  TAnyFactory CheckFactory(const std::type_info& Signature) const;
  void AddProperty(std::unique_ptr<TPropInfo> Prop);
  // Once the class's own handlers are listed: its handlers and its
  // ancestors' in one table, so a message is looked up once, not per class.
  void FoldMessageHandlers();

  struct THandlerRef {
    Cardinal Msg;
    const TMessageEntry* Entry;
  };
  void HashChainHandlers();

  String FName;
  TClass FParent = nullptr;
  // The root first, the parent last: a class at depth D stands at D in the
  // ancestors of every class below it, so a class test is one look, not a
  // walk up the chain. The class itself is not listed: it may be moved.
  std::vector<TClass> FAncestors;
  const std::type_info* FFactorySignature = nullptr;
  TAnyFactory FFactory = nullptr;
  std::vector<std::unique_ptr<TPropInfo>> FOwnProperties;
  std::vector<const TPropInfo*> FProperties;
  std::vector<TMethodEntry> FMethods;
  std::vector<TInterfaceEntry> FInterfaces;
  std::vector<TMessageEntry> FMessageHandlers; // sorted by Msg
  // The nearest handler of every message the chain handles, sorted by Msg;
  // the entries live in the classes' own lists, which never change after.
  std::vector<THandlerRef> FChainHandlers;
  // The same handlers hashed by Msg, at most half the slots taken (an empty
  // slot has no entry): a dispatch reads one slot, or a few neighbours,
  // instead of halving the table step by dependent step. A class that
  // declares no handler reads its parent's slots.
  std::vector<THandlerRef> FHandlerSlots;
  const THandlerRef* FSlots = nullptr;
  std::size_t FSlotMask = 0;
};

// In the body of every class with a metaclass: GW_CLASS(TMyThing, TParent).
#define GW_CLASS(Class, Parent)                                                                    \
public:                                                                                            \
  using inherited = Parent;                                                                        \
  using TThisClass = Class;                                                                        \
  /* Once built, the metaclass is one load away: no guard to pass on every call. */                \
  static TClass StaticClass() {                                                                    \
    const TClass Built = FBuiltClass.load(std::memory_order_acquire);                              \
    return Built ? Built : BuildClass();                                                           \
  }                                                                                                \
  TClass ClassType() const override {                                                              \
    return StaticClass();                                                                          \
  }                                                                                                \
                                                                                                   \
private:                                                                                           \
  /* The class table (GW_DEFINE_CLASS's block): a member, so it names protected handlers. */       \
  static void DescribeClass(TClassBuilder<Class>&);                                                \
  /* Builds the metaclass on first use and keeps it in FBuiltClass (GW_DEFINE_CLASS). */           \
  [[gnu::cold]] static TClass BuildClass();                                                        \
  static constinit inline std::atomic<TClass> FBuiltClass{nullptr};                                \
                                                                                                   \
private:

class TObject {
public:
  using TThisClass = TObject;
  // The arguments of the virtual constructor (see the top of this file).
  using TCreateArgs = std::tuple<>;

  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  static TClass StaticClass() {
    const TClass Built = FBuiltClass.load(std::memory_order_acquire);
    return Built ? Built : BuildClass();
  }
  virtual TClass ClassType() const { return StaticClass(); }
  const String& ClassName() const;
  bool ClassNameIs(const String& Name) const;
  TClass ClassParent() const;
  bool InheritsFrom(TClass AClass) const;

  // Runs once, before the destructors free anything (see the top of the file).
  virtual void BeforeDestruction() {}

  // The published method Name bound to this object (unassigned when the
  // class has none), and back from a bound method to its name ("" if none).
  TMethod MethodAddress(const String& Name);
  String MethodName(const TMethod& Method) const;

  // Checked interface cast: true and the interface in Obj when the class
  // implements IID.
  virtual bool GetInterface(const TGUID& IID, void** Obj);

  // Calls the nearest handler of Message.Msg up the class chain, else
  // DefaultHandler. A handler may destroy the object: nothing touches it after.
  virtual void Dispatch(TMessage& Message);
  // Where messages without a handler end (nothing in the base).
  virtual void DefaultHandler(TMessage& Message);

  // Deletion always goes through BeforeDestruction (see the top of the file).
  void operator delete(TObject* Object, std::destroying_delete_t);
  // Plain allocation, and the matching deallocation used when a constructor
  // throws.
  static void* operator new(size_t Size) { return ::operator new(Size); }
  void operator delete(void* Memory) { ::operator delete(Memory); }

protected:
  // Whether this object's memory came from the pool (GW_POOLED), read by
  // delete before the destructors run.
  virtual bool AllocatedFromPool() const { return false; }
  // Runs BeforeDestruction unless it ran already: the first line of the
  // destructor of a class whose destructor frees what the teardown needs.
  void BeginDestruction();

  // For a handler declared by HandlerClass: the handler of the same message
  // in HandlerClass's nearest ancestor that has one, else DefaultHandler.
  void DispatchInherited(TClass HandlerClass, TMessage& Message);

private:
  static void DescribeClass(TClassBuilder<TObject>&);
  [[gnu::cold]] static TClass BuildClass();
  static constinit inline std::atomic<TClass> FBuiltClass{nullptr};
  void DispatchFrom(TClass First, TMessage& Message);

  bool FDestructionBegun = false;
};

// In the body of a class, after GW_CLASS: the class and its descendants take
// their memory from the object pool (ObjectPool.h).
#define GW_POOLED                                                                                  \
public:                                                                                            \
  static void* operator new(size_t Size) {                                                         \
    return PoolAllocate(Size);                                                                     \
  }                                                                                                \
  void operator delete(void* Memory) {                                                             \
    PoolRelease(Memory);                                                                           \
  }                                                                                                \
  using TObject::operator delete;                                                                  \
                                                                                                   \
protected:                                                                                         \
  bool AllocatedFromPool() const override {                                                        \
    return true;                                                                                   \
  }                                                                                                \
                                                                                                   \
private:

inline void FreeAndNil(auto*& Object) {
  auto* Doomed = Object;
  Object = nullptr;
  delete Doomed;
}

// Is / As on objects: As raises EInvalidCast "Invalid class typecast".
template <class T> bool Is(const TObject* Object) {
  return Object && Object->InheritsFrom(T::StaticClass());
}
[[noreturn]] void RaiseInvalidCast();
template <class T> T* As(TObject* Object) {
  if (Object && !Is<T>(Object)) RaiseInvalidCast();
  return static_cast<T*>(Object);
}

// A class value restricted to T and its descendants, creating T* through
// T's virtual constructor.
template <class T> class TClassOf {
  static_assert(std::is_same_v<typename T::TThisClass, T>, "T must declare GW_CLASS");

public:
  TClassOf() = default;
  TClassOf(std::nullptr_t) {}
  // Raises EInvalidCast when AClass does not descend from T.
  TClassOf(TClass AClass) : FClass(AClass) {
    if (AClass && !AClass->InheritsFrom(T::StaticClass())) RaiseInvalidCast();
  }
  static TClassOf Of() { return TClassOf(T::StaticClass()); }

  TClass Class() const { return FClass; }
  operator TClass() const { return FClass; }
  const TMetaClass* operator->() const { return FClass; }
  explicit operator bool() const { return FClass != nullptr; }
  friend bool operator==(const TClassOf&, const TClassOf&) = default;

  template <class... A> T* Create(A&&... Args) const {
    return CreateThrough(typename T::TCreateArgs{}, std::forward<A>(Args)...);
  }

private:
  template <class... P, class... A> T* CreateThrough(std::tuple<P...>, A&&... Args) const {
    if (!FClass) RaiseInvalidCast();
    return static_cast<T*>(FClass->template CreateWith<P...>(P(std::forward<A>(Args))...));
  }

  TClass FClass = nullptr;
};

template <class T> TClass ClassOf() {
  return T::StaticClass();
}
