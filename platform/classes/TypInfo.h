#pragma once
// Published properties. Each class lists its published properties in its
// GW_DEFINE_CLASS block, one line each, with type-safe getters and setters:
//
//   GW_DEFINE_CLASS(TMyButton) {
//     Class.Property("Caption", &TMyButton::Caption, &TMyButton::SetCaption);
//     Class.Property("Kind", &TMyButton::Kind, &TMyButton::SetKind).Default(bkOK);
//     Class.Property("Font", &TMyButton::Font, &TMyButton::SetFont);  // owned sub-object
//     Class.Property("OnClick", &TMyButton::OnClick, &TMyButton::SetOnClick);
//     Class.Method("ButtonClick", &TMyButton::ButtonClick);  // bindable by name
//     Class.Implements<IMyInterface>();
//   }
//
// A getter is a member function (const or not), a data member pointer or a
// callable taking C*; a setter is a member function, a data member pointer or
// a callable taking (C*, value). The kind follows from the value type:
// integers, enumerations declared with GW_ENUM, TSet<E>, bool, char,
// char16_t, floats and Currency, String, WideString, Variant, pointers to
// TObject descendants (a TComponent descendant is a reference, anything else
// an owned sub-object) and TEvent<...>.

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/classes/Messages.h"
#include "platform/classes/Objects.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variants.h"

// Numbered as the platform numbers them; tkBool is Boolean (an enumeration
// False/True) kept apart because the streams give it tags of its own.
enum TTypeKind {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkString,
  tkSet,
  tkClass,
  tkMethod,
  tkWChar,
  tkLString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkInt64,
  tkDynArray,
  tkUString,
  tkBool
};
using TTypeKinds = TSet<TTypeKind>;

enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong, otSQWord, otUQWord };
enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// What a property's value is. One instance per type, alive for the program.
class TTypeInfo {
public:
  TTypeKind Kind = tkUnknown;
  TOrdType OrdType = otSLong;                // ordinal kinds
  Int64 MinValue = 0;                        // ordinal kinds
  Int64 MaxValue = 0;                        // ordinal kinds
  std::vector<String> EnumNames;             // tkEnumeration, tkBool: name of ordinal MinValue + i
  const TTypeInfo* CompType = nullptr;       // tkSet: the element type
  TFloatType FloatType = ftDouble;           // tkFloat
  TClass (*ClassTypeFn)() = nullptr;         // tkClass (resolved late: classes refer to each other)
  const std::type_info* Signature = nullptr; // tkMethod

  TTypeInfo(TTypeKind AKind, String AName) : Kind(AKind), FName(std::move(AName)) {}
  // The type's name ("Integer", "TAlign", the class name for classes).
  String Name() const;
  TClass ClassType() const { return ClassTypeFn ? ClassTypeFn() : nullptr; }

private:
  String FName;
};

GW_DECLARE_EXCEPTION(EPropertyError, Exception);
GW_DECLARE_EXCEPTION(EPropertyConvertError, Exception);

// Built-in type information, by C++ type.
template <class T> const TTypeInfo* TypeInfoOf();
// Type names the C++ types cannot tell apart: TDateTime, TDate and TTime are
// doubles, but streams tag them as dates.
const TTypeInfo* DateTimeTypeInfo();
const TTypeInfo* DateTypeInfo();
const TTypeInfo* TimeTypeInfo();

namespace gw_typinfo {
const TTypeInfo* MakeOrdinal(TTypeKind Kind, const char* Name, TOrdType OrdType, Int64 Min,
                             Int64 Max);
const TTypeInfo* MakeFloat(const char* Name, TFloatType FloatType);
const TTypeInfo* MakeSimple(TTypeKind Kind, const char* Name);
const TTypeInfo* MakeSet(const TTypeInfo* CompType);
const TTypeInfo* MakeClass(TClass (*ClassTypeFn)());
const TTypeInfo* MakeMethod(const std::type_info& Signature);
[[noreturn]] void RaisePropertyType(const String& TypeName);

template <class T> constexpr TOrdType OrdTypeOf() {
  if constexpr (sizeof(T) == 1)
    return std::is_signed_v<T> ? otSByte : otUByte;
  else if constexpr (sizeof(T) == 2)
    return std::is_signed_v<T> ? otSWord : otUWord;
  else if constexpr (sizeof(T) == 4)
    return std::is_signed_v<T> ? otSLong : otULong;
  else
    return std::is_signed_v<T> ? otSQWord : otUQWord;
}
template <class T> constexpr const char* IntegerName() {
  if constexpr (std::is_same_v<T, ShortInt>)
    return "ShortInt";
  else if constexpr (std::is_same_v<T, Byte>)
    return "Byte";
  else if constexpr (std::is_same_v<T, SmallInt>)
    return "SmallInt";
  else if constexpr (std::is_same_v<T, Word>)
    return "Word";
  else if constexpr (std::is_same_v<T, Integer>)
    return "Integer";
  else if constexpr (std::is_same_v<T, Cardinal>)
    return "Cardinal";
  else if constexpr (std::is_signed_v<T>)
    return "Int64";
  else
    return "UInt64";
}
} // namespace gw_typinfo

template <class T> const TTypeInfo* TypeInfoOf() {
  using namespace gw_typinfo;
  static const TTypeInfo* const Info = [] {
    if constexpr (std::is_same_v<T, bool>)
      return MakeOrdinal(tkBool, "Boolean", otUByte, 0, 1);
    else if constexpr (std::is_same_v<T, char>)
      return MakeOrdinal(tkChar, "Char", otUByte, 0, 255);
    else if constexpr (std::is_same_v<T, char16_t>)
      return MakeOrdinal(tkWChar, "WideChar", otUWord, 0, 65535);
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4)
      return MakeOrdinal(tkInteger, IntegerName<T>(), OrdTypeOf<T>(),
                         Int64(std::numeric_limits<T>::min()),
                         Int64(std::numeric_limits<T>::max()));
    else if constexpr (std::is_integral_v<T>)
      return MakeOrdinal(tkInt64, IntegerName<T>(), OrdTypeOf<T>(),
                         std::is_signed_v<T> ? std::numeric_limits<Int64>::min() : 0,
                         std::numeric_limits<Int64>::max());
    else if constexpr (std::is_enum_v<T>)
      return GwTypeInfo(static_cast<T*>(nullptr));
    else if constexpr (std::is_same_v<T, Single>)
      return MakeFloat("Single", ftSingle);
    else if constexpr (std::is_same_v<T, Double>)
      return MakeFloat("Double", ftDouble);
    else if constexpr (std::is_same_v<T, Extended>)
      return MakeFloat("Extended", ftExtended);
    else if constexpr (std::is_same_v<T, Currency>)
      return MakeFloat("Currency", ftCurr);
    else if constexpr (std::is_same_v<T, String>)
      return MakeSimple(tkString, "String");
    else if constexpr (std::is_same_v<T, WideString>)
      return MakeSimple(tkWString, "WideString");
    else if constexpr (std::is_same_v<T, Variant>)
      return MakeSimple(tkVariant, "Variant");
    else if constexpr (IsSetType<T>::value)
      return MakeSet(TypeInfoOf<typename T::Element>());
    else if constexpr (IsEventType<T>::value)
      return MakeMethod(typeid(typename T::Signature));
    else if constexpr (std::is_pointer_v<T> &&
                       std::is_class_v<std::remove_cv_t<std::remove_pointer_t<T>>>)
      return MakeClass(&std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass);
    else
      static_assert(sizeof(T) == 0, "no type information for this property type");
  }();
  return Info;
}

// One published property. The accessors of the kinds that do not fit the
// property raise EPropertyConvertError "Invalid property type: <name>".
class TPropInfo {
public:
  // What the platform calls "no default": ordinal properties without a
  // default are always stored.
  static constexpr Int64 NoDefault = Int64(0x80000000);

  virtual ~TPropInfo() = default;

  const String& Name() const { return FName; }
  const TTypeInfo* PropType() const { return FPropType; }
  TTypeKind Kind() const { return FPropType->Kind; }
  bool IsWritable() const { return FWritable; }
  // Ordinal default (NoDefault when none was given).
  Int64 Default() const { return FDefault; }
  bool HasDefault() const { return FDefault != NoDefault; }
  // A tkClass property whose value is a component: a reference, not owned.
  bool IsComponentReference() const;

  // The stored specifier: a constant or a predicate on the instance.
  bool IsStored(TObject* Instance) const { return FStored ? FStored(Instance) : FStoredConst; }
  // The value the platform's writers leave out: the ordinal default, 0 for
  // floats and Int64 without a default, "", an unassigned event, an empty
  // Variant, a nil object.
  virtual bool IsDefaultValue(TObject* Instance) const = 0;

  virtual Int64 GetOrd(TObject* Instance) const;
  virtual void SetOrd(TObject* Instance, Int64 Value) const;
  virtual Extended GetFloat(TObject* Instance) const;
  virtual void SetFloat(TObject* Instance, Extended Value) const;
  // Currency exactly (no round trip through a float).
  virtual Currency GetCurrency(TObject* Instance) const;
  virtual void SetCurrency(TObject* Instance, Currency Value) const;
  virtual String GetStr(TObject* Instance) const;
  virtual void SetStr(TObject* Instance, const String& Value) const;
  virtual WideString GetWideStr(TObject* Instance) const;
  virtual void SetWideStr(TObject* Instance, const WideString& Value) const;
  virtual Variant GetVariant(TObject* Instance) const;
  virtual void SetVariant(TObject* Instance, const Variant& Value) const;
  virtual TObject* GetObject(TObject* Instance) const;
  virtual void SetObject(TObject* Instance, TObject* Value) const;
  virtual TMethod GetMethod(TObject* Instance) const;
  virtual void SetMethod(TObject* Instance, const TMethod& Value) const;

protected:
  TPropInfo(String Name, const TTypeInfo* PropType, bool Writable)
      : FName(std::move(Name)), FPropType(PropType), FWritable(Writable) {}
  [[noreturn]] void WrongKind() const;
  [[noreturn]] void ReadOnly() const;

private:
  template <class C> friend class TClassBuilder;
  template <class C, class V> friend class TPropBuilder;

  String FName;
  const TTypeInfo* FPropType;
  bool FWritable;
  Int64 FDefault = NoDefault;
  bool FStoredConst = true;
  std::function<bool(TObject*)> FStored;
};

using TPropList = std::vector<const TPropInfo*>;

namespace gw_typinfo {
[[noreturn]] void RaiseRange(const String& PropName);

template <class V>
constexpr bool IsOrdinal = std::is_integral_v<V> || std::is_enum_v<V> || IsSetType<V>::value;

template <class V> Int64 ToOrd(const V& Value) {
  if constexpr (IsSetType<V>::value)
    return Int64(Value.Bits());
  else
    return Int64(Value);
}
template <class V> V FromOrd(Int64 Value) {
  if constexpr (IsSetType<V>::value)
    return V::FromBits(UInt64(Value));
  else if constexpr (std::is_same_v<V, bool>)
    return Value != 0;
  else
    return static_cast<V>(Value);
}
template <class V> bool OrdInRange(const TTypeInfo* Info, Int64 Value) {
  if constexpr (IsSetType<V>::value) {
    const Int64 Count = Info->CompType->MaxValue + 1;
    return Count >= 64 || (UInt64(Value) >> Count) == 0;
  } else if constexpr (std::is_same_v<V, UInt64>) {
    return true;
  } else {
    return Value >= Info->MinValue && Value <= Info->MaxValue;
  }
}

// A typed property of class C with value type V.
template <class C, class V, class G, class S> class TTypedPropInfo final : public TPropInfo {
public:
  TTypedPropInfo(String Name, const TTypeInfo* PropType, G Getter, S Setter)
      : TPropInfo(std::move(Name), PropType, !std::is_same_v<S, std::nullptr_t>),
        FGetter(std::move(Getter)), FSetter(std::move(Setter)) {}

  std::optional<V> TypedDefault;

  V Get(TObject* Instance) const {
    return static_cast<V>(std::invoke(FGetter, static_cast<C*>(Instance)));
  }
  void Set(TObject* Instance, V Value) const {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      (void)Instance, (void)Value;
      ReadOnly();
    } else if constexpr (std::is_member_object_pointer_v<S>) {
      static_cast<C*>(Instance)->*FSetter = std::move(Value);
    } else {
      std::invoke(FSetter, static_cast<C*>(Instance), std::move(Value));
    }
  }

  bool IsDefaultValue(TObject* Instance) const override {
    const V Value = Get(Instance);
    if (TypedDefault) return Value == *TypedDefault;
    if constexpr (IsOrdinal<V> && !(std::is_integral_v<V> && sizeof(V) == 8))
      return false;
    else if constexpr (std::is_same_v<V, Variant>)
      return Value.VType() == varEmpty;
    else if constexpr (IsEventType<V>::value)
      return !Value.Assigned();
    else if constexpr (std::is_pointer_v<V>)
      return Value == nullptr;
    else
      return Value == V{};
  }

  Int64 GetOrd(TObject* Instance) const override {
    if constexpr (IsOrdinal<V>)
      return ToOrd(Get(Instance));
    else
      return TPropInfo::GetOrd(Instance);
  }
  void SetOrd(TObject* Instance, Int64 Value) const override {
    if constexpr (IsOrdinal<V>) {
      if (!OrdInRange<V>(PropType(), Value)) RaiseRange(Name());
      Set(Instance, FromOrd<V>(Value));
    } else {
      TPropInfo::SetOrd(Instance, Value);
    }
  }
  Extended GetFloat(TObject* Instance) const override {
    if constexpr (std::is_same_v<V, Currency>)
      return Extended(Get(Instance).Scaled) / 10000;
    else if constexpr (std::is_floating_point_v<V>)
      return Get(Instance);
    else
      return TPropInfo::GetFloat(Instance);
  }
  void SetFloat(TObject* Instance, Extended Value) const override {
    if constexpr (std::is_same_v<V, Currency>)
      Set(Instance, FloatToCurrency(Value));
    else if constexpr (std::is_floating_point_v<V>)
      Set(Instance, V(Value));
    else
      TPropInfo::SetFloat(Instance, Value);
  }
  Currency GetCurrency(TObject* Instance) const override {
    if constexpr (std::is_same_v<V, Currency>)
      return Get(Instance);
    else
      return TPropInfo::GetCurrency(Instance);
  }
  void SetCurrency(TObject* Instance, Currency Value) const override {
    if constexpr (std::is_same_v<V, Currency>)
      Set(Instance, Value);
    else
      TPropInfo::SetCurrency(Instance, Value);
  }
  String GetStr(TObject* Instance) const override {
    if constexpr (std::is_same_v<V, String>)
      return Get(Instance);
    else
      return TPropInfo::GetStr(Instance);
  }
  void SetStr(TObject* Instance, const String& Value) const override {
    if constexpr (std::is_same_v<V, String>)
      Set(Instance, Value);
    else
      TPropInfo::SetStr(Instance, Value);
  }
  WideString GetWideStr(TObject* Instance) const override {
    if constexpr (std::is_same_v<V, WideString>)
      return Get(Instance);
    else
      return TPropInfo::GetWideStr(Instance);
  }
  void SetWideStr(TObject* Instance, const WideString& Value) const override {
    if constexpr (std::is_same_v<V, WideString>)
      Set(Instance, Value);
    else
      TPropInfo::SetWideStr(Instance, Value);
  }
  Variant GetVariant(TObject* Instance) const override {
    if constexpr (std::is_same_v<V, Variant>)
      return Get(Instance);
    else
      return TPropInfo::GetVariant(Instance);
  }
  void SetVariant(TObject* Instance, const Variant& Value) const override {
    if constexpr (std::is_same_v<V, Variant>)
      Set(Instance, Value);
    else
      TPropInfo::SetVariant(Instance, Value);
  }
  TObject* GetObject(TObject* Instance) const override {
    if constexpr (std::is_pointer_v<V>)
      return const_cast<TObject*>(static_cast<const TObject*>(Get(Instance)));
    else
      return TPropInfo::GetObject(Instance);
  }
  void SetObject(TObject* Instance, TObject* Value) const override {
    if constexpr (std::is_pointer_v<V>) {
      using T = std::remove_cv_t<std::remove_pointer_t<V>>;
      if (Value && !Value->InheritsFrom(T::StaticClass())) RaiseInvalidCast();
      Set(Instance, static_cast<T*>(Value));
    } else {
      TPropInfo::SetObject(Instance, Value);
    }
  }
  TMethod GetMethod(TObject* Instance) const override {
    if constexpr (IsEventType<V>::value)
      return Get(Instance).Method();
    else
      return TPropInfo::GetMethod(Instance);
  }
  void SetMethod(TObject* Instance, const TMethod& Value) const override {
    if constexpr (IsEventType<V>::value) {
      V Event;
      try {
        Event = V::FromMethod(Value);
      } catch (const EEventError&) {
        RaisePropertyType(PropType()->Name());
      }
      Set(Instance, Event);
    } else {
      TPropInfo::SetMethod(Instance, Value);
    }
  }

private:
  static Currency FloatToCurrency(Extended Value);

  G FGetter;
  S FSetter;
};

template <class C, class V, class G, class S>
Currency TTypedPropInfo<C, V, G, S>::FloatToCurrency(Extended Value) {
  const Extended Scaled = Value * 10000;
  if (!(Scaled >= -9223372036854775807.0L && Scaled <= 9223372036854775807.0L))
    RaiseRange(String());
  // Halves to even, as the platform rounds.
  Extended Whole = static_cast<Extended>(static_cast<Int64>(Scaled));
  const Extended Fraction = Scaled - Whole;
  if (Fraction > 0.5L || (Fraction == 0.5L && Int64(Whole) % 2 != 0))
    Whole += 1;
  else if (Fraction < -0.5L || (Fraction == -0.5L && Int64(Whole) % 2 != 0))
    Whole -= 1;
  return Currency::FromScaled(Int64(Whole));
}

template <class C, class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<const G&, C*>>;
} // namespace gw_typinfo

// Refines the property just declared: .Default(v), .Stored(false),
// .Stored(&C::IsXxxStored), .Type(DateTimeTypeInfo()).
template <class C, class V> class TPropBuilder {
public:
  TPropBuilder(TPropInfo& Prop, std::optional<V>& TypedDefault)
      : FProp(Prop), FTypedDefault(TypedDefault) {}

  TPropBuilder& Default(const V& Value) {
    FTypedDefault = Value;
    if constexpr (gw_typinfo::IsOrdinal<V>) FProp.FDefault = gw_typinfo::ToOrd(Value);
    return *this;
  }
  TPropBuilder& Stored(bool Value) {
    FProp.FStoredConst = Value;
    FProp.FStored = nullptr;
    return *this;
  }
  template <class P>
  requires std::is_invocable_r_v<bool, const P&, C*> TPropBuilder& Stored(P Predicate) {
    FProp.FStored = [Predicate](TObject* Instance) {
      return bool(std::invoke(Predicate, static_cast<C*>(Instance)));
    };
    return *this;
  }
  // Another type information of the same kind (a date for a double).
  TPropBuilder& Type(const TTypeInfo* Info) {
    if (Info->Kind != FProp.FPropType->Kind) gw_typinfo::RaisePropertyType(Info->Name());
    FProp.FPropType = Info;
    return *this;
  }

private:
  TPropInfo& FProp;
  std::optional<V>& FTypedDefault;
};

template <class C> class TClassBuilder {
public:
  explicit TClassBuilder(TMetaClass& Meta) : FMeta(Meta) {}

  static TMetaClass Build(const char* Name, void (*Describe)(TClassBuilder&)) {
    TMetaClass Meta(Name, ParentClass());
    SetFactory(Meta, typename C::TCreateArgs{});
    TClassBuilder Builder(Meta);
    Describe(Builder);
    Meta.FoldMessageHandlers();
    return Meta;
  }

  template <class G, class S> auto Property(const char* Name, G Getter, S Setter) {
    using V = gw_typinfo::GetterValue<C, G>;
    using TProp = gw_typinfo::TTypedPropInfo<C, V, G, S>;
    auto Prop =
        std::make_unique<TProp>(Name, TypeInfoOf<V>(), std::move(Getter), std::move(Setter));
    TProp& Result = *Prop;
    FMeta.AddProperty(std::move(Prop));
    return TPropBuilder<C, V>(Result, Result.TypedDefault);
  }
  // A read-only property (owned sub-objects the reader fills in place).
  template <class G> auto Property(const char* Name, G Getter) {
    return Property(Name, std::move(Getter), nullptr);
  }

  // A published method, bindable by name to the events of the components the
  // class's instances own.
  template <class M, class R, class... A> void Method(const char* Name, R (M::*Function)(A...)) {
    static_assert(std::is_base_of_v<M, C>);
    TMethodEntry Entry;
    Entry.Name = Name;
    Entry.Signature = &typeid(R(A...));
    Entry.Code = TEvent<R(A...)>::CodeOf(Function);
    Entry.Adjust = [](TObject* Instance) -> void* {
      return static_cast<M*>(static_cast<C*>(Instance));
    };
    FMeta.FMethods.push_back(std::move(Entry));
  }

  // The handler of message Msg: a member function taking TMessage& or a
  // typed record (made from the message for each call). One per message and
  // class; a later one replaces an earlier one.
  template <class M, class R> void Message(Cardinal Msg, void (M::*Function)(R&)) {
    static_assert(std::is_base_of_v<M, C>);
    static_assert(std::is_same_v<R, TMessage> || std::is_constructible_v<R, TMessage&>,
                  "a handler takes TMessage& or a record made from it");
    using F = void (M::*)(R&);
    static_assert(sizeof(F) <= TMethodCode::TargetSize);
    TMetaClass::TMessageEntry Entry;
    Entry.Msg = Msg;
    std::memcpy(Entry.Target, &Function, sizeof(F));
    Entry.Stub = [](TObject* Instance, TMessage& Message, const unsigned char* Target) {
      F Fn;
      std::memcpy(&Fn, Target, sizeof Fn);
      M* Receiver = static_cast<C*>(Instance);
      if constexpr (std::is_same_v<R, TMessage>) {
        (Receiver->*Fn)(Message);
      } else {
        R Record(Message);
        (Receiver->*Fn)(Record);
      }
    };
    auto& Handlers = FMeta.FMessageHandlers;
    auto It = std::lower_bound(Handlers.begin(), Handlers.end(), Msg,
                               [](const auto& Each, Cardinal Id) { return Each.Msg < Id; });
    if (It != Handlers.end() && It->Msg == Msg)
      *It = Entry;
    else
      Handlers.insert(It, Entry);
  }

  // The class implements interface I (found by Supports and GetInterface).
  template <class I> void Implements() {
    static_assert(std::is_base_of_v<I, C>);
    FMeta.FInterfaces.push_back(TMetaClass::TInterfaceEntry{I::IID, [](TObject* Instance) -> void* {
                                                              return static_cast<I*>(
                                                                  static_cast<C*>(Instance));
                                                            }});
  }

private:
  static TClass ParentClass() {
    if constexpr (std::is_same_v<C, TObject>)
      return nullptr;
    else
      return C::inherited::StaticClass();
  }
  template <class... P> static void SetFactory(TMetaClass& Meta, std::tuple<P...>) {
    if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, P...>) {
      using TFactory = TObject* (*)(P...);
      TFactory Factory = [](P... Args) -> TObject* { return new C(Args...); };
      Meta.FFactorySignature = &typeid(TFactory);
      Meta.FFactory = reinterpret_cast<TMetaClass::TAnyFactory>(Factory);
    }
  }

  TMetaClass& FMeta;
};

// In the .cpp of a class declared with GW_CLASS, followed by the block that
// lists its published properties, methods, interfaces and message handlers
// (the builder is named Class). The block is the body of the class's static
// DescribeClass, so it reaches the class's protected and private members.
#define GW_DEFINE_CLASS(T_)                                                                        \
  TClass T_::BuildClass() {                                                                        \
    static const TMetaClass Meta = TClassBuilder<T_>::Build(#T_, &T_::DescribeClass);              \
    FBuiltClass.store(&Meta, std::memory_order_release);                                           \
    return &Meta;                                                                                  \
  }                                                                                                \
  void T_::DescribeClass([[maybe_unused]] TClassBuilder<T_>& Class)

// --- The platform's property functions ----------------------------------------
// Property names compare case-insensitively. Missing properties raise
// EPropertyError "Property <name> does not exist" where a name is given;
// GetPropInfo answers nullptr.

const TPropInfo* GetPropInfo(TClass AClass, const String& PropName);
const TPropInfo* GetPropInfo(const TObject* Instance, const String& PropName);
// Properties of the kinds in Kinds (all kinds when empty), in table order.
TPropList GetPropList(TClass AClass, TTypeKinds Kinds = {});
TPropList GetPropList(const TObject* Instance, TTypeKinds Kinds = {});
bool IsPublishedProp(const TObject* Instance, const String& PropName);
TTypeKind PropType(const TObject* Instance, const String& PropName);

Int64 GetOrdProp(TObject* Instance, const TPropInfo* PropInfo);
Int64 GetOrdProp(TObject* Instance, const String& PropName);
void SetOrdProp(TObject* Instance, const TPropInfo* PropInfo, Int64 Value);
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value);
String GetEnumProp(TObject* Instance, const String& PropName);
// Unknown names raise EPropertyConvertError "Invalid property element: <name>".
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value);
String GetSetProp(TObject* Instance, const String& PropName, bool Brackets = false);
void SetSetProp(TObject* Instance, const String& PropName, const String& Value);
String GetStrProp(TObject* Instance, const TPropInfo* PropInfo);
String GetStrProp(TObject* Instance, const String& PropName);
void SetStrProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value);
void SetStrProp(TObject* Instance, const String& PropName, const String& Value);
WideString GetWideStrProp(TObject* Instance, const String& PropName);
void SetWideStrProp(TObject* Instance, const String& PropName, const WideString& Value);
Extended GetFloatProp(TObject* Instance, const TPropInfo* PropInfo);
Extended GetFloatProp(TObject* Instance, const String& PropName);
void SetFloatProp(TObject* Instance, const TPropInfo* PropInfo, Extended Value);
void SetFloatProp(TObject* Instance, const String& PropName, Extended Value);
Int64 GetInt64Prop(TObject* Instance, const String& PropName);
void SetInt64Prop(TObject* Instance, const String& PropName, Int64 Value);
Variant GetVariantProp(TObject* Instance, const String& PropName);
void SetVariantProp(TObject* Instance, const String& PropName, const Variant& Value);
// MinClass: nullptr, or the class the value must descend from (else nullptr).
TObject* GetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TClass MinClass = nullptr);
TObject* GetObjectProp(TObject* Instance, const String& PropName, TClass MinClass = nullptr);
void SetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TObject* Value);
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value);
TMethod GetMethodProp(TObject* Instance, const TPropInfo* PropInfo);
TMethod GetMethodProp(TObject* Instance, const String& PropName);
void SetMethodProp(TObject* Instance, const TPropInfo* PropInfo, const TMethod& Value);
void SetMethodProp(TObject* Instance, const String& PropName, const TMethod& Value);

// Any property as a Variant: enumerations and sets as their names when
// PreferStrings, Booleans as Booleans, objects as their address (Int64).
Variant GetPropValue(TObject* Instance, const String& PropName, bool PreferStrings = true);
// Converts Value to the property's kind (names for enumerations and sets);
// values that do not convert raise EPropertyConvertError or the Variant's error.
void SetPropValue(TObject* Instance, const String& PropName, const Variant& Value);

// Enumeration names: Value out of range gives ""; an unknown name gives -1.
// GetEnumValue compares case-insensitively.
String GetEnumName(const TTypeInfo* TypeInfo, Integer Value);
Integer GetEnumValue(const TTypeInfo* TypeInfo, const String& Name);

// "a,b" (Brackets: "[a,b]"), element names in ordinal order.
String SetToString(const TTypeInfo* SetType, Int64 Value, bool Brackets = false);
String SetToString(const TPropInfo* PropInfo, Int64 Value, bool Brackets = false);
// Accepts "[a, b]" or "a,b" (spaces and brackets optional); an unknown name
// raises EPropertyConvertError "Invalid property element: <name>".
Int64 StringToSet(const TTypeInfo* SetType, const String& Value);
Int64 StringToSet(const TPropInfo* PropInfo, const String& Value);

bool IsStoredProp(TObject* Instance, const TPropInfo* PropInfo);
bool IsStoredProp(TObject* Instance, const String& PropName);
bool IsDefaultPropValue(TObject* Instance, const TPropInfo* PropInfo);
