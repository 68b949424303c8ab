#pragma once
// The platform's Variant: a tagged value of one of the base types, a
// one-dimensional variant array, or a custom kind (FMTBcd, SQL time stamp).
//
// Layout: a 16-bit type code and an 8-byte payload (16 bytes in all). Scalars
// live in the payload and never allocate; strings, arrays and custom kinds hold
// one pointer to a reference-counted, immutable-when-shared block, so copies
// only bump a counter and arrays copy their elements on the first write.
//
// Style of conversion: construction from the C++ types is implicit
// (`Variant V = 5;`, `V = String("abc");`); extraction is explicit with the
// `AsXxx()` members (`V.AsInteger()`), which convert under the platform's rules
// and raise EVariantTypeCastError / EVariantOverflowError. There are no
// conversion operators, so overloads never become ambiguous.

#include <initializer_list>
#include <type_traits>
#include <utility>

#include "platform/rtl/Types.h"

struct TBcd;
struct TSQLTimeStamp;

using TVarType = Word;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

// The answer of VarCompareValue.
enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

// The binary operations a custom kind implements.
enum TVarOp { opAdd, opSubtract, opMultiply, opDivide };

// Bounds of one array dimension, as VarArrayCreate takes them: {Low, High}.
struct TVarArrayBounds {
  Integer Low = 0;
  Integer High = -1;
};

class Variant;

// What a string, array or custom variant points to: a reference-counted block.
// A block with one owner may be changed in place; a shared one is copied first.
class TVariantBlock {
public:
  TVariantBlock() = default;
  // A copy starts with one owner of its own.
  TVariantBlock(const TVariantBlock&) noexcept {}
  TVariantBlock& operator=(const TVariantBlock&) = delete;
  virtual ~TVariantBlock() = default;

private:
  friend class Variant;
  friend struct VariantAccess;
  mutable Integer FRefCount = 1; // the UI thread owns every variant: no atomics needed
};

// A custom kind: registered once, it receives its type code and answers the
// conversions, comparisons and arithmetic of its values.
class TCustomVariantType {
public:
  virtual ~TCustomVariantType() = default;
  TVarType VarType() const { return FVarType; }
  // The name VarTypeAsText and the cast errors show.
  virtual String Name() const = 0;
  // Source holds this kind; answers it as the base type AType (never varVariant).
  virtual Variant CastTo(const Variant& Source, TVarType AType) const = 0;
  // Source holds a base type; answers it as this kind.
  virtual Variant Cast(const Variant& Source) const = 0;
  // Both hold this kind.
  virtual TVariantRelationship Compare(const Variant& Left, const Variant& Right) const = 0;
  virtual Variant BinaryOp(const Variant& Left, const Variant& Right, TVarOp Op) const;
  virtual Variant Negate(const Variant& Value) const;

private:
  friend struct VariantAccess;
  TVarType FVarType = 0;
};

// Takes ownership; answers the new kind's type code (the first is 0x010F).
TVarType RegisterCustomVariantType(TCustomVariantType* Handler);
// The handler of a custom type code, or nullptr for the base types.
const TCustomVariantType* FindCustomVariantType(TVarType AType);

class Variant {
public:
  Variant() noexcept { FData.Int64Value = 0; }
  Variant(bool Value) noexcept : FType(varBoolean) {
    FData.Int64Value = 0;
    FData.BoolValue = Value;
  }
  Variant(ShortInt Value) noexcept : FType(varShortInt) { FData.Int64Value = Value; }
  Variant(Byte Value) noexcept : FType(varByte) { FData.Int64Value = Value; }
  Variant(SmallInt Value) noexcept : FType(varSmallint) { FData.Int64Value = Value; }
  Variant(Word Value) noexcept : FType(varWord) { FData.Int64Value = Value; }
  Variant(Integer Value) noexcept : FType(varInteger) { FData.Int64Value = Value; }
  Variant(LongWord Value) noexcept : FType(varLongWord) { FData.Int64Value = Value; }
  Variant(long Value) noexcept : FType(varInt64) { FData.Int64Value = Value; }
  Variant(long long Value) noexcept : FType(varInt64) { FData.Int64Value = Value; }
  Variant(unsigned long Value) noexcept : FType(varUInt64) { FData.UInt64Value = Value; }
  Variant(unsigned long long Value) noexcept : FType(varUInt64) { FData.UInt64Value = Value; }
  Variant(Single Value) noexcept : FType(varSingle) {
    FData.Int64Value = 0;
    FData.SingleValue = Value;
  }
  Variant(Double Value) noexcept : FType(varDouble) { FData.DoubleValue = Value; }
  Variant(Extended Value) noexcept : FType(varDouble) { FData.DoubleValue = Double(Value); }
  Variant(Currency Value) noexcept : FType(varCurrency) { FData.Int64Value = Value.Scaled; }
  Variant(const char* Value);
  Variant(const String& Value);
  Variant(const char16_t* Value);
  Variant(const WideString& Value);
  Variant(const TBcd& Value);
  Variant(const TSQLTimeStamp& Value);
  // A char is neither a number nor a string here; other pointers would turn
  // into Boolean.
  Variant(char) = delete;
  template <class T>
  requires(!std::is_same_v<std::remove_cv_t<T>, char> &&
           !std::is_same_v<std::remove_cv_t<T>, char16_t>) Variant(T*)
  = delete;

  // A date-time (the Double constructor gives a varDouble).
  static Variant FromDate(TDateTime Value) noexcept;

  Variant(const Variant& Other) noexcept : FType(Other.FType), FData(Other.FData) {
    if (HoldsBlock()) ++FData.Block->FRefCount;
  }
  Variant(Variant&& Other) noexcept : FType(Other.FType), FData(Other.FData) {
    Other.FType = varEmpty;
  }
  Variant& operator=(const Variant& Other) noexcept {
    Variant(Other).Swap(*this);
    return *this;
  }
  Variant& operator=(Variant&& Other) noexcept {
    Variant(std::move(Other)).Swap(*this);
    return *this;
  }
  ~Variant() {
    if (HoldsBlock()) Release();
  }
  void Swap(Variant& Other) noexcept {
    std::swap(FType, Other.FType);
    std::swap(FData, Other.FData);
  }
  // Back to Empty.
  void Clear() noexcept { Variant().Swap(*this); }

  TVarType VType() const noexcept { return FType; }

  // Explicit conversions under the platform's rules (see VarAsType).
  bool AsBoolean() const;
  ShortInt AsShortInt() const;
  Byte AsByte() const;
  SmallInt AsSmallInt() const;
  Word AsWord() const;
  Integer AsInteger() const {
    return FType == varInteger ? Integer(FData.Int64Value) : SlowAsInteger();
  }
  LongWord AsLongWord() const;
  Int64 AsInt64() const { return FType == varInt64 ? FData.Int64Value : SlowAsInt64(); }
  UInt64 AsUInt64() const;
  Single AsSingle() const;
  Double AsDouble() const { return FType == varDouble ? FData.DoubleValue : SlowAsDouble(); }
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;
  String AsString() const;
  WideString AsWideString() const;
  TBcd AsBcd() const;
  TSQLTimeStamp AsSQLTimeStamp() const;

  // Array elements. An index out of bounds raises EVariantBadIndexError;
  // indexing a variant that is not an array raises EVariantNotAnArrayError.
  class ElementRef;
  const Variant& operator[](Integer Index) const&;
  ElementRef operator[](Integer Index) &;
  // An element of a temporary array is copied out: a reference into the
  // temporary would dangle once the expression ends.
  Variant operator[](Integer Index) &&;

  // Comparison under the platform's rules. Empty equals only Empty and is
  // less than anything else; Null equals only Null and is less than any
  // value. Two texts compare ordinally (bytes of UTF-8, or UTF-16 units when
  // both are wide), never through the locale; a text against a number or date
  // is read as one (a text that is none raises EVariantTypeCastError); a text
  // against a Boolean compares texts ("True"). Booleans order False before
  // True but meet numbers as -1 and 0. Arrays raise EVariantInvalidOpError.
  friend bool operator==(const Variant& A, const Variant& B) {
    if (A.FType == varInteger && B.FType == varInteger)
      return A.FData.Int64Value == B.FData.Int64Value;
    return Relation(A, B) == vrEqual;
  }
  friend bool operator!=(const Variant& A, const Variant& B) { return !(A == B); }
  friend bool operator<(const Variant& A, const Variant& B) {
    if (A.FType == varInteger && B.FType == varInteger)
      return A.FData.Int64Value < B.FData.Int64Value;
    return Relation(A, B) == vrLessThan;
  }
  friend bool operator>(const Variant& A, const Variant& B) { return B < A; }
  friend bool operator<=(const Variant& A, const Variant& B) {
    if (A.FType == varInteger && B.FType == varInteger)
      return A.FData.Int64Value <= B.FData.Int64Value;
    const TVariantRelationship R = Relation(A, B);
    return R == vrLessThan || R == vrEqual;
  }
  friend bool operator>=(const Variant& A, const Variant& B) { return B <= A; }

  // Arithmetic with the platform's type promotion: an Empty operand gives
  // Empty, else a Null one gives Null; integers give at least Integer (Int64
  // when an operand is 64-bit), widening to Int64, UInt64, then Double when
  // the result needs it; '/' of numbers gives Double; text + text joins, other
  // texts read as Double; a currency stays currency unless it divides
  // something else; a date moved by + or - stays a date, date - date is a
  // Double. Booleans count as -1 and 0.
  friend Variant operator+(const Variant& A, const Variant& B);
  friend Variant operator-(const Variant& A, const Variant& B);
  friend Variant operator*(const Variant& A, const Variant& B);
  friend Variant operator/(const Variant& A, const Variant& B);
  Variant operator-() const;
  Variant& operator+=(const Variant& B) { return *this = *this + B; }
  Variant& operator-=(const Variant& B) { return *this = *this - B; }
  Variant& operator*=(const Variant& B) { return *this = *this * B; }
  Variant& operator/=(const Variant& B) { return *this = *this / B; }

  // The block of a string, array or custom kind (nullptr for scalars); custom
  // handlers read their values here and make their variants with FromBlock.
  const TVariantBlock* Block() const noexcept { return HoldsBlock() ? FData.Block : nullptr; }
  static Variant FromBlock(TVarType AType, TVariantBlock* Block) noexcept;

private:
  friend struct VariantAccess;

  union Payload {
    bool BoolValue;
    Int64 Int64Value; // every integer type and the scaled Currency
    UInt64 UInt64Value;
    Single SingleValue;
    Double DoubleValue; // varDouble and varDate
    TVariantBlock* Block;
  };

  // Strings, arrays and the custom kinds (every code from varString up).
  bool HoldsBlock() const noexcept { return FType >= varString || FType == varOleStr; }
  void Release() noexcept;
  // Equal, less, greater, or not equal when unordered (a NaN); raises when a
  // conversion fails or an array takes part.
  static TVariantRelationship Relation(const Variant& A, const Variant& B);
  Integer SlowAsInteger() const;
  Int64 SlowAsInt64() const;
  Double SlowAsDouble() const;

  TVarType FType = varEmpty;
  Payload FData;
};

static_assert(sizeof(Variant) <= 24);

// V[i] on a non-const array: reads like a const Variant&; assigning converts
// to the array's element type and copies a shared array first.
class Variant::ElementRef {
public:
  ElementRef(Variant& Array, Integer Index) : FArray(Array), FIndex(Index) {}
  ElementRef& operator=(const Variant& Value);
  ElementRef& operator=(const ElementRef& Other) { return *this = Other.Get(); }
  const Variant& Get() const;
  operator const Variant&() const { return Get(); }
  TVarType VType() const { return Get().VType(); }

private:
  Variant& FArray;
  Integer FIndex;
};

Variant Null();
Variant Unassigned();

inline TVarType VarType(const Variant& V) noexcept {
  return V.VType();
}
bool VarIsType(const Variant& V, TVarType AType);
bool VarIsType(const Variant& V, std::initializer_list<TVarType> Types);
inline bool VarIsEmpty(const Variant& V) noexcept {
  return V.VType() == varEmpty;
}
inline bool VarIsNull(const Variant& V) noexcept {
  return V.VType() == varNull;
}
inline bool VarIsClear(const Variant& V) noexcept {
  return V.VType() == varEmpty;
}
inline bool VarIsArray(const Variant& V) noexcept {
  return (V.VType() & varArray) != 0;
}
// Smallint, Integer, Boolean, ShortInt, Byte, Word, LongWord, Int64, UInt64.
bool VarIsOrdinal(const Variant& V);
// Single, Double, Currency.
bool VarIsFloat(const Variant& V);
bool VarIsNumeric(const Variant& V);
bool VarIsStr(const Variant& V);
bool VarTypeIsOrdinal(TVarType AType);
bool VarTypeIsFloat(TVarType AType);
bool VarTypeIsNumeric(TVarType AType);

// The platform's type names: "Integer", "String", "Null", "Array Variant"...
String VarTypeAsText(TVarType AType);

// Null gives the empty string (VarToStrDef: Default); other values convert.
String VarToStr(const Variant& V);
String VarToStrDef(const Variant& V, const String& Default);
WideString VarToWideStr(const Variant& V);
WideString VarToWideStrDef(const Variant& V, const WideString& Default);
Variant VarAsType(const Variant& V, TVarType AType);
TDateTime VarToDateTime(const Variant& V);
Variant VarFromDateTime(TDateTime Value);

// Equality where Null and Empty equal only themselves; never raises for them.
bool VarSameValue(const Variant& A, const Variant& B);
TVariantRelationship VarCompareValue(const Variant& A, const Variant& B);

// One-dimensional arrays. Elements of a typed array convert on assignment;
// a varVariant array starts with Empty elements.
Variant VarArrayCreate(TVarArrayBounds Bounds, TVarType ElementType);
Variant VarArrayOf(std::initializer_list<Variant> Values);
Integer VarArrayDimCount(const Variant& V);
Integer VarArrayLowBound(const Variant& V, Integer Dim);
Integer VarArrayHighBound(const Variant& V, Integer Dim);
Variant VarArrayGet(const Variant& A, Integer Index);
void VarArrayPut(Variant& A, const Variant& Value, Integer Index);

// The FMTBcd and SQL time-stamp kinds.
TVarType VarFMTBcd();
Variant VarFMTBcdCreate(const TBcd& Value);
Variant VarFMTBcdCreate(const String& Value);
bool VarIsFMTBcd(const Variant& V);
TBcd VarToBcd(const Variant& V);

TVarType VarSQLTimeStamp();
Variant VarSQLTimeStampCreate(const TSQLTimeStamp& Value);
Variant VarSQLTimeStampCreate(TDateTime Value);
Variant VarSQLTimeStampCreate(const String& Value);
bool VarIsSQLTimeStamp(const Variant& V);
TSQLTimeStamp VarToSQLTimeStamp(const Variant& V);
