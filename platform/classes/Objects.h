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
// Destruction: `delete` on any TObject first calls the virtual
// BeforeDestruction while the object is still whole, then the destructors.

#include <memory>
#include <new>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

class TObject;
class TMetaClass;
class TPropInfo;
class TTypeInfo;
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

  TMetaClass(const char* Name, TClass Parent);
  TMetaClass(TMetaClass&&) noexcept;
  ~TMetaClass();

  const String& ClassName() const { return FName; }
  // Case-insensitive, as the platform compares class names.
  bool ClassNameIs(const String& Name) const;
  TClass ClassParent() const { return FParent; }
  // True for the class itself and its descendants; false for nullptr.
  bool InheritsFrom(TClass AClass) const;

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

private:
  template <class C> friend class TClassBuilder;

  // Factories of every signature are kept as one function pointer type:
  // casts between function pointer types are portable, to and from void*
  // are not.
  using TAnyFactory = void (*)();
  TAnyFactory CheckFactory(const std::type_info& Signature) const;
  void AddProperty(std::unique_ptr<TPropInfo> Prop);

  String FName;
  TClass FParent = nullptr;
  const std::type_info* FFactorySignature = nullptr;
  TAnyFactory FFactory = nullptr;
  std::vector<std::unique_ptr<TPropInfo>> FOwnProperties;
  std::vector<const TPropInfo*> FProperties;
  std::vector<TMethodEntry> FMethods;
  std::vector<TInterfaceEntry> FInterfaces;
};

// In the body of every class with a metaclass: GW_CLASS(TMyThing, TParent).
#define GW_CLASS(Class, Parent)                                                                    \
public:                                                                                            \
  using inherited = Parent;                                                                        \
  using TThisClass = Class;                                                                        \
  static TClass StaticClass();                                                                     \
  TClass ClassType() const override {                                                              \
    return StaticClass();                                                                          \
  }                                                                                                \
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
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const String& ClassName() const;
  bool ClassNameIs(const String& Name) const;
  TClass ClassParent() const;
  bool InheritsFrom(TClass AClass) const;

  // Runs before any destructor when the object is deleted.
  virtual void BeforeDestruction() {}

  // The published method Name bound to this object (unassigned when the
  // class has none), and back from a bound method to its name ("" if none).
  TMethod MethodAddress(const String& Name);
  String MethodName(const TMethod& Method) const;

  // Checked interface cast: true and the interface in Obj when the class
  // implements IID.
  virtual bool GetInterface(const TGUID& IID, void** Obj);

  // Deletion always goes through BeforeDestruction (see the top of the file).
  void operator delete(TObject* Object, std::destroying_delete_t);
  // Plain allocation, and the matching deallocation used when a constructor
  // throws.
  static void* operator new(size_t Size) { return ::operator new(Size); }
  void operator delete(void* Memory) { ::operator delete(Memory); }
};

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
