#include "platform/rtl/Variants.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/StrUtils.h"

using Int128 = __int128;

namespace {

constexpr TVarType FirstCustomType = 0x010F;

struct StringBlock final : TVariantBlock {
  explicit StringBlock(String V) : Value(std::move(V)) {}
  String Value;
};

struct WideBlock final : TVariantBlock {
  explicit WideBlock(WideString V) : Value(std::move(V)) {}
  WideString Value;
};

struct ArrayBlock final : TVariantBlock {
  Integer Low = 0;
  TVarType ElementType = varVariant;
  std::vector<Variant> Items;
};

struct BcdBlock final : TVariantBlock {
  explicit BcdBlock(const TBcd& V) : Value(V) {}
  TBcd Value;
};

struct StampBlock final : TVariantBlock {
  explicit StampBlock(const TSQLTimeStamp& V) : Value(V) {}
  TSQLTimeStamp Value;
};

bool IsCustomType(TVarType T) {
  return T >= FirstCustomType && (T & varArray) == 0;
}
bool IsStringType(TVarType T) {
  return T == varString || T == varOleStr;
}
bool IsIntegerType(TVarType T) {
  return T == varSmallint || T == varInteger || (T >= varShortInt && T <= varUInt64);
}

[[noreturn]] void CastError(TVarType From, TVarType To) {
  throw EVariantTypeCastError(&SVarTypeCouldNotConvert, {VarTypeAsText(From), VarTypeAsText(To)});
}

[[noreturn]] void OverflowError(TVarType From, TVarType To) {
  throw EVariantOverflowError(&SVarTypeConvertOverflow, {VarTypeAsText(From), VarTypeAsText(To)});
}

[[noreturn]] void InvalidOp() {
  throw EVariantInvalidOpError(&SInvalidVarOp);
}

TVariantRelationship RelationOfSign(auto Difference) {
  return Difference < 0 ? vrLessThan : (Difference > 0 ? vrGreaterThan : vrEqual);
}

// Decimal digits with an optional sign and blanks around; hex through the
// platform's integer parser. Values beyond 30 digits saturate far outside
// every integer range.
bool ParseIntegerText(const String& Text, Int128& Value) {
  const String S = Trim(Text);
  size_t I = 0;
  bool Negative = false;
  if (I < S.size() && (S[I] == '-' || S[I] == '+')) Negative = S[I++] == '-';
  if (I == S.size()) return false;
  Int128 Result = 0;
  for (; I < S.size(); ++I) {
    if (S[I] < '0' || S[I] > '9') {
      Int64 Hex = 0;
      if (!TryStrToInt64(S, Hex)) return false;
      Value = Hex;
      return true;
    }
    if (Result < Int128(1) << 100) Result = Result * 10 + (S[I] - '0');
  }
  Value = Negative ? -Result : Result;
  return true;
}

bool ParseFloatText(const String& Text, Double& Value) {
  return TryStrToFloat(Text, Value, FormatSettings);
}

Int128 RoundHalfEven(Int64 Scaled) {
  Int128 Quotient = Scaled / Currency::Scale;
  const Int64 Rest = Scaled % Currency::Scale;
  const Int64 Half = Currency::Scale / 2;
  if (Rest > Half || (Rest == Half && (Quotient & 1) != 0)) ++Quotient;
  if (Rest < -Half || (Rest == -Half && (Quotient & 1) != 0)) --Quotient;
  return Quotient;
}

// Halves to even, as every other number converts to an integer.
Int128 RoundHalfEven(const TBcd& Bcd) {
  Int128 Whole = BcdToInt64(Bcd, true);
  TBcd Fraction;
  BcdSubtract(Bcd, Int64ToBcd(Int64(Whole)), Fraction);
  static const TBcd Half = StrToBcd("0.5", DefaultFormatSettings());
  const bool Negative = IsBcdNegative(Fraction);
  const Integer AgainstHalf = BcdCompare(Negative ? -Fraction : Fraction, Half);
  if (AgainstHalf > 0 || (AgainstHalf == 0 && (Whole & 1) != 0)) Whole += Negative ? -1 : 1;
  return Whole;
}

bool FitsType(Int128 Value, TVarType T) {
  switch (T) {
  case varShortInt:
    return Value >= -128 && Value <= 127;
  case varByte:
    return Value >= 0 && Value <= 255;
  case varSmallint:
    return Value >= -32768 && Value <= 32767;
  case varWord:
    return Value >= 0 && Value <= 65535;
  case varInteger:
    return Value >= INT32_MIN && Value <= INT32_MAX;
  case varLongWord:
    return Value >= 0 && Value <= UINT32_MAX;
  case varInt64:
    return Value >= INT64_MIN && Value <= INT64_MAX;
  case varUInt64:
    return Value >= 0 && Value <= Int128(UINT64_MAX);
  default:
    return false;
  }
}

} // namespace

// The one place that reads and builds the representation.
struct VariantAccess {
  static Int64 I(const Variant& V) { return V.FData.Int64Value; }
  static UInt64 U(const Variant& V) { return V.FData.UInt64Value; }
  static Double D(const Variant& V) { return V.FData.DoubleValue; }
  static Single S(const Variant& V) { return V.FData.SingleValue; }
  static bool B(const Variant& V) { return V.FData.BoolValue; }
  static TVariantBlock* Block(const Variant& V) { return V.FData.Block; }
  static const String& Str(const Variant& V) {
    return static_cast<const StringBlock*>(V.FData.Block)->Value;
  }
  static const WideString& Wide(const Variant& V) {
    return static_cast<const WideBlock*>(V.FData.Block)->Value;
  }
  static ArrayBlock* Array(const Variant& V) { return static_cast<ArrayBlock*>(V.FData.Block); }
  static Integer RefCount(const Variant& V) { return V.FData.Block->FRefCount; }

  static Variant Ordinal(TVarType T, Int128 Value) {
    Variant R;
    R.FType = T;
    if (T == varBoolean)
      R.FData.BoolValue = Value != 0;
    else if (T == varUInt64)
      R.FData.UInt64Value = UInt64(Value);
    else
      R.FData.Int64Value = Int64(Value);
    return R;
  }
  static Variant Real(TVarType T, Double Value) {
    Variant R;
    R.FType = T;
    if (T == varSingle)
      R.FData.SingleValue = Single(Value);
    else
      R.FData.DoubleValue = Value;
    return R;
  }
  static void SetHandlerType(TCustomVariantType* Handler, TVarType T) { Handler->FVarType = T; }
};

using VA = VariantAccess;

// --- Custom kinds -------------------------------------------------------------

namespace {

std::vector<std::unique_ptr<TCustomVariantType>>& HandlerList() {
  static std::vector<std::unique_ptr<TCustomVariantType>> List;
  return List;
}

TVarType AddHandler(TCustomVariantType* Handler) {
  auto& List = HandlerList();
  const TVarType Code = TVarType(FirstCustomType + List.size());
  VA::SetHandlerType(Handler, Code);
  List.emplace_back(Handler);
  return Code;
}

class BcdVariantType final : public TCustomVariantType {
public:
  String Name() const override { return "FMTBcdVariantType"; }
  static const TBcd& Value(const Variant& V) {
    return static_cast<const BcdBlock*>(V.Block())->Value;
  }
  Variant CastTo(const Variant& Source, TVarType AType) const override;
  Variant Cast(const Variant& Source) const override;
  TVariantRelationship Compare(const Variant& Left, const Variant& Right) const override {
    return RelationOfSign(BcdCompare(Value(Left), Value(Right)));
  }
  Variant BinaryOp(const Variant& Left, const Variant& Right, TVarOp Op) const override;
  Variant Negate(const Variant& V) const override { return Variant(-Value(V)); }
};

class SQLTimeStampVariantType final : public TCustomVariantType {
public:
  String Name() const override { return "SQLTimeStampVariantType"; }
  static const TSQLTimeStamp& Value(const Variant& V) {
    return static_cast<const StampBlock*>(V.Block())->Value;
  }
  Variant CastTo(const Variant& Source, TVarType AType) const override;
  Variant Cast(const Variant& Source) const override;
  TVariantRelationship Compare(const Variant& Left, const Variant& Right) const override;
  Variant BinaryOp(const Variant& Left, const Variant& Right, TVarOp Op) const override;
};

struct BuiltInKinds {
  TVarType Bcd;
  TVarType Stamp;
};

// Registered on first use, always in this order, so the codes never change.
const BuiltInKinds& BuiltIns() {
  static const BuiltInKinds Kinds{AddHandler(new BcdVariantType),
                                  AddHandler(new SQLTimeStampVariantType)};
  return Kinds;
}

const TCustomVariantType& HandlerOf(TVarType T) {
  const TCustomVariantType* Handler = FindCustomVariantType(T);
  if (!Handler) throw EVariantBadVarTypeError(&SVarBadType);
  return *Handler;
}

} // namespace

Variant TCustomVariantType::BinaryOp(const Variant&, const Variant&, TVarOp) const {
  InvalidOp();
}
Variant TCustomVariantType::Negate(const Variant&) const {
  InvalidOp();
}

TVarType RegisterCustomVariantType(TCustomVariantType* Handler) {
  BuiltIns();
  return AddHandler(Handler);
}

const TCustomVariantType* FindCustomVariantType(TVarType AType) {
  if (!IsCustomType(AType)) return nullptr;
  BuiltIns();
  const auto& List = HandlerList();
  const size_t Index = AType - FirstCustomType;
  return Index < List.size() ? List[Index].get() : nullptr;
}

// --- Conversions ----------------------------------------------------------------

namespace {

String ToText(const Variant& V);

// The value of an ordinal variant; True is -1 (all bits set).
Int128 OrdinalOf(const Variant& V) {
  switch (V.VType()) {
  case varBoolean:
    return VA::B(V) ? -1 : 0;
  case varUInt64:
    return VA::U(V);
  default:
    return VA::I(V);
  }
}

Int128 ToIntegerValue(const Variant& V, TVarType Target) {
  const TVarType T = V.VType();
  switch (T) {
  case varEmpty:
    return 0;
  case varBoolean:
    // True sets every bit of the target: -1, or the unsigned maximum.
    if (!VA::B(V)) return 0;
    switch (Target) {
    case varByte:
      return UINT8_MAX;
    case varWord:
      return UINT16_MAX;
    case varLongWord:
      return UINT32_MAX;
    case varUInt64:
      return UINT64_MAX;
    default:
      return -1;
    }
  case varSingle:
  case varDouble:
  case varDate: {
    const Double X = T == varSingle ? VA::S(V) : VA::D(V);
    if (!std::isfinite(X) || std::fabs(X) > 1e30) OverflowError(T, Target);
    return Int128(std::nearbyint(X)); // the default rounding: halves to even
  }
  case varCurrency:
    return RoundHalfEven(VA::I(V));
  case varString:
  case varOleStr: {
    const String S = ToText(V);
    Int128 Value = 0;
    if (ParseIntegerText(S, Value)) return Value;
    Double X = 0;
    if (!ParseFloatText(S, X)) CastError(T, Target);
    if (!std::isfinite(X) || std::fabs(X) > 1e30) OverflowError(T, Target);
    return Int128(std::trunc(X));
  }
  default:
    if (IsIntegerType(T)) return OrdinalOf(V);
    CastError(T, Target);
  }
}

Variant ToIntegerType(const Variant& V, TVarType Target) {
  const Int128 Value = ToIntegerValue(V, Target);
  if (!FitsType(Value, Target)) OverflowError(V.VType(), Target);
  return VA::Ordinal(Target, Value);
}

// The variant conversion reads the short date order with the locale's
// separator or with blanks between the parts of the date.
bool TextToDateValue(const String& S, Double& X) {
  if (TryStrToDateTime(S, X, FormatSettings)) return true;
  if (FormatSettings.DateSeparator == ' ') return false;
  TFormatSettings Blank = FormatSettings;
  Blank.DateSeparator = ' ';
  return TryStrToDateTime(S, X, Blank);
}

Double ToDoubleValue(const Variant& V, TVarType Target) {
  const TVarType T = V.VType();
  switch (T) {
  case varEmpty:
    return 0;
  case varSingle:
    return VA::S(V);
  case varDouble:
  case varDate:
    return VA::D(V);
  case varCurrency:
    return CurrToDouble(Currency::FromScaled(VA::I(V)));
  case varString:
  case varOleStr: {
    const String S = ToText(V);
    Double X = 0;
    if (Target == varDate) {
      if (!TextToDateValue(S, X)) CastError(T, Target);
    } else if (!ParseFloatText(S, X)) {
      CastError(T, Target);
    }
    return X;
  }
  default:
    if (IsIntegerType(T) || T == varBoolean) return Double(OrdinalOf(V));
    CastError(T, Target);
  }
}

Variant ToRealType(const Variant& V, TVarType Target) {
  const Double X = ToDoubleValue(V, Target);
  if (Target == varSingle && std::isfinite(X) && std::fabs(X) > FLT_MAX)
    OverflowError(V.VType(), Target);
  // A date must name a day of the years 100 to 9999.
  if (Target == varDate && !(X >= MinDateTime && X < std::floor(MaxDateTime) + 1))
    CastError(V.VType(), Target);
  return VA::Real(Target, X);
}

Currency ToCurrencyValue(const Variant& V) {
  const TVarType T = V.VType();
  Currency Result;
  switch (T) {
  case varEmpty:
    return Result;
  case varCurrency:
    return Currency::FromScaled(VA::I(V));
  case varSingle:
  case varDouble:
  case varDate:
    if (!TryDoubleToCurr(ToDoubleValue(V, varCurrency), Result)) OverflowError(T, varCurrency);
    return Result;
  case varString:
  case varOleStr:
    if (!TryStrToCurr(ToText(V), Result, FormatSettings)) CastError(T, varCurrency);
    return Result;
  default:
    if (IsIntegerType(T) || T == varBoolean) {
      const Int128 Scaled = OrdinalOf(V) * Currency::Scale;
      if (!FitsType(Scaled, varInt64)) OverflowError(T, varCurrency);
      return Currency::FromScaled(Int64(Scaled));
    }
    CastError(T, varCurrency);
  }
}

bool ToBooleanValue(const Variant& V) {
  const TVarType T = V.VType();
  switch (T) {
  case varEmpty:
    return false;
  case varBoolean:
    return VA::B(V);
  case varSingle:
  case varDouble:
  case varDate:
    return ToDoubleValue(V, varBoolean) != 0;
  case varCurrency:
    return VA::I(V) != 0;
  case varString:
  case varOleStr: {
    bool Result = false;
    if (!TryStrToBool(ToText(V), Result)) CastError(T, varBoolean);
    return Result;
  }
  default:
    if (IsIntegerType(T)) return OrdinalOf(V) != 0;
    CastError(T, varBoolean);
  }
}

// The text of a base-type variant (Null and arrays refused).
String ToText(const Variant& V) {
  const TVarType T = V.VType();
  switch (T) {
  case varEmpty:
    return String();
  case varString:
    return VA::Str(V);
  case varOleStr:
    return WideToString(VA::Wide(V));
  case varBoolean:
    return BoolToStr(VA::B(V), true);
  case varSingle:
    // A single holds seven significant digits; more would show binary noise.
    return FloatToStrF(VA::S(V), ffGeneral, 7, 0);
  case varDouble:
    return FloatToStr(VA::D(V));
  case varCurrency:
    return CurrToStr(Currency::FromScaled(VA::I(V)));
  case varDate:
    return DateTimeToStr(VA::D(V));
  case varUInt64:
    return UIntToStr(VA::U(V));
  default:
    if (IsIntegerType(T)) return IntToStr(VA::I(V));
    if (IsCustomType(T)) return HandlerOf(T).CastTo(V, varString).AsString();
    CastError(T, varString);
  }
}

Variant ConvertBase(const Variant& V, TVarType Target) {
  switch (Target) {
  case varSingle:
  case varDouble:
  case varDate:
    return ToRealType(V, Target);
  case varCurrency:
    return Variant(ToCurrencyValue(V));
  case varBoolean:
    return Variant(ToBooleanValue(V));
  case varString:
    return Variant(ToText(V));
  case varOleStr:
    return Variant(StringToWide(ToText(V)));
  default:
    if (IsIntegerType(Target)) return ToIntegerType(V, Target);
    CastError(V.VType(), Target);
  }
}

bool IsKnownBaseType(TVarType T) {
  return T <= varUnknown || (T >= varShortInt && T <= varUInt64) || T == varString;
}

} // namespace

Variant VarAsType(const Variant& V, TVarType AType) {
  const TVarType Source = V.VType();
  if (AType == Source || AType == varVariant) return V;
  if (AType == varEmpty) return Variant();
  if (AType == varNull) return Null();
  if ((Source & varArray) != 0 || (AType & varArray) != 0) CastError(Source, AType);
  if (IsCustomType(AType)) {
    if (Source == varNull) CastError(Source, AType);
    return HandlerOf(AType).Cast(V);
  }
  if (!IsKnownBaseType(AType)) throw EVariantBadVarTypeError(&SVarBadType);
  if (Source == varNull) CastError(Source, AType);
  if (IsCustomType(Source)) return HandlerOf(Source).CastTo(V, AType);
  return ConvertBase(V, AType);
}

// --- Built-in custom kinds ---------------------------------------------------------

namespace {

[[noreturn]] void ArithmeticOverflow() {
  throw EVariantOverflowError(&SVarOverflow);
}

} // namespace

Variant BcdVariantType::CastTo(const Variant& Source, TVarType AType) const {
  const TBcd& Bcd = Value(Source);
  switch (AType) {
  case varString:
    return Variant(BcdToStr(Bcd));
  case varOleStr:
    return Variant(StringToWide(BcdToStr(Bcd)));
  case varSingle:
  case varDouble:
  case varDate:
    return ToRealType(Variant(BcdToDouble(Bcd)), AType);
  case varCurrency: {
    Currency Result;
    if (!BCDToCurr(Bcd, Result)) OverflowError(VarType(), AType);
    return Variant(Result);
  }
  case varBoolean:
    return Variant(!IsBcdZero(Bcd));
  default:
    if (!IsIntegerType(AType)) CastError(VarType(), AType);
    Int128 Whole = 0;
    try {
      Whole = RoundHalfEven(Bcd);
    } catch (const EBcdException&) {
      OverflowError(VarType(), AType);
    }
    if (!FitsType(Whole, AType)) OverflowError(VarType(), AType);
    return VA::Ordinal(AType, Whole);
  }
}

Variant BcdVariantType::Cast(const Variant& Source) const {
  const TVarType T = Source.VType();
  switch (T) {
  case varEmpty:
    return Variant(NullBcd());
  case varSingle:
  case varDouble:
  case varDate: {
    const Double X = ToDoubleValue(Source, VarType());
    if (!std::isfinite(X)) CastError(T, VarType());
    return Variant(DoubleToBcd(X));
  }
  case varCurrency:
    return Variant(CurrencyToBcd(Currency::FromScaled(VA::I(Source))));
  case varUInt64:
    return Variant(StrToBcd(UIntToStr(VA::U(Source))));
  default:
    if (IsIntegerType(T) || T == varBoolean) return Variant(Int64ToBcd(Int64(OrdinalOf(Source))));
    if (IsStringType(T) || IsCustomType(T)) {
      TBcd Bcd;
      if (!TryStrToBcd(ToText(Source), Bcd)) CastError(T, VarType());
      return Variant(Bcd);
    }
    CastError(T, VarType());
  }
}

Variant BcdVariantType::BinaryOp(const Variant& Left, const Variant& Right, TVarOp Op) const {
  TBcd Result;
  try {
    switch (Op) {
    case opAdd:
      BcdAdd(Value(Left), Value(Right), Result);
      break;
    case opSubtract:
      BcdSubtract(Value(Left), Value(Right), Result);
      break;
    case opMultiply:
      BcdMultiply(Value(Left), Value(Right), Result);
      break;
    case opDivide:
      if (IsBcdZero(Value(Right))) throw EZeroDivide(&SZeroDivide);
      BcdDivide(Value(Left), Value(Right), Result);
      break;
    }
  } catch (const EBcdOverflowException&) {
    ArithmeticOverflow();
  }
  return Variant(Result);
}

Variant SQLTimeStampVariantType::CastTo(const Variant& Source, TVarType AType) const {
  const TSQLTimeStamp& Stamp = Value(Source);
  if (AType == varString) return Variant(SQLTimeStampToStr(String(), Stamp));
  if (AType == varOleStr) return Variant(StringToWide(SQLTimeStampToStr(String(), Stamp)));
  TDateTime Moment = 0;
  try {
    Moment = SQLTimeStampToDateTime(Stamp);
  } catch (const EConvertError&) {
    CastError(VarType(), AType);
  }
  return VarAsType(Variant::FromDate(Moment), AType);
}

Variant SQLTimeStampVariantType::Cast(const Variant& Source) const {
  const TVarType T = Source.VType();
  if (T == varEmpty) return Variant(NullSQLTimeStamp);
  if (IsStringType(T)) {
    TSQLTimeStamp Stamp;
    if (!TryStrToSQLTimeStamp(ToText(Source), Stamp)) CastError(T, VarType());
    return Variant(Stamp);
  }
  if (IsCustomType(T)) return Cast(HandlerOf(T).CastTo(Source, varDate));
  const Double Moment = ToDoubleValue(Source, varDate);
  if (!std::isfinite(Moment)) CastError(T, VarType());
  return Variant(DateTimeToSQLTimeStamp(Moment));
}

TVariantRelationship SQLTimeStampVariantType::Compare(const Variant& Left,
                                                      const Variant& Right) const {
  const TSQLTimeStamp& A = Value(Left);
  const TSQLTimeStamp& B = Value(Right);
  const Int64 Parts[][2] = {{A.Year, B.Year},          {A.Month, B.Month},   {A.Day, B.Day},
                            {A.Hour, B.Hour},          {A.Minute, B.Minute}, {A.Second, B.Second},
                            {A.Fractions, B.Fractions}};
  for (const auto& Part : Parts)
    if (Part[0] != Part[1]) return RelationOfSign(Part[0] - Part[1]);
  return vrEqual;
}

Variant SQLTimeStampVariantType::BinaryOp(const Variant& Left, const Variant& Right,
                                          TVarOp Op) const {
  const Variant A = CastTo(Left, varDate);
  const Variant B = CastTo(Right, varDate);
  Variant Result;
  switch (Op) {
  case opAdd:
    Result = A + B;
    break;
  case opSubtract:
    Result = A - B;
    break;
  case opMultiply:
    Result = A * B;
    break;
  case opDivide:
    Result = A / B;
    break;
  }
  return Result.VType() == varDate ? Cast(Result) : Result;
}

// --- Variant members ------------------------------------------------------------------

Variant::Variant(const char* Value) : Variant(String(Value ? Value : "")) {}
Variant::Variant(const String& Value) : FType(varString) {
  FData.Block = new StringBlock(Value);
}
Variant::Variant(const char16_t* Value) : Variant(WideString(Value ? Value : u"")) {}
Variant::Variant(const WideString& Value) : FType(varOleStr) {
  FData.Block = new WideBlock(Value);
}
Variant::Variant(const TBcd& Value) : FType(VarFMTBcd()) {
  FData.Block = new BcdBlock(Value);
}
Variant::Variant(const TSQLTimeStamp& Value) : FType(VarSQLTimeStamp()) {
  FData.Block = new StampBlock(Value);
}

Variant Variant::FromDate(TDateTime Value) noexcept {
  return VA::Real(varDate, Value);
}

Variant Variant::FromBlock(TVarType AType, TVariantBlock* Block) noexcept {
  Variant R;
  R.FType = AType;
  R.FData.Block = Block;
  return R;
}

void Variant::Release() noexcept {
  if (--FData.Block->FRefCount == 0) delete FData.Block;
}

bool Variant::AsBoolean() const {
  return FType == varBoolean ? FData.BoolValue : ToBooleanValue(*this);
}
ShortInt Variant::AsShortInt() const {
  return ShortInt(VA::I(VarAsType(*this, varShortInt)));
}
Byte Variant::AsByte() const {
  return Byte(VA::I(VarAsType(*this, varByte)));
}
SmallInt Variant::AsSmallInt() const {
  return SmallInt(VA::I(VarAsType(*this, varSmallint)));
}
Word Variant::AsWord() const {
  return Word(VA::I(VarAsType(*this, varWord)));
}
Integer Variant::SlowAsInteger() const {
  return Integer(VA::I(VarAsType(*this, varInteger)));
}
LongWord Variant::AsLongWord() const {
  return LongWord(VA::I(VarAsType(*this, varLongWord)));
}
Int64 Variant::SlowAsInt64() const {
  return VA::I(VarAsType(*this, varInt64));
}
UInt64 Variant::AsUInt64() const {
  return VA::U(VarAsType(*this, varUInt64));
}
Single Variant::AsSingle() const {
  return VA::S(VarAsType(*this, varSingle));
}
Double Variant::SlowAsDouble() const {
  return VA::D(VarAsType(*this, varDouble));
}
Currency Variant::AsCurrency() const {
  return Currency::FromScaled(VA::I(VarAsType(*this, varCurrency)));
}
TDateTime Variant::AsDateTime() const {
  return VA::D(VarAsType(*this, varDate));
}
String Variant::AsString() const {
  return FType == varString ? VA::Str(*this) : VA::Str(VarAsType(*this, varString));
}
WideString Variant::AsWideString() const {
  return FType == varOleStr ? VA::Wide(*this) : VA::Wide(VarAsType(*this, varOleStr));
}
TBcd Variant::AsBcd() const {
  return BcdVariantType::Value(VarAsType(*this, VarFMTBcd()));
}
TSQLTimeStamp Variant::AsSQLTimeStamp() const {
  return SQLTimeStampVariantType::Value(VarAsType(*this, VarSQLTimeStamp()));
}

// --- Comparison -------------------------------------------------------------------------

namespace {

// A number as the comparison sees it: an exact integer, an exact currency,
// or a double.
struct Number {
  enum { Ordinal, Money, Real } Kind;
  Int128 Whole = 0; // Ordinal: the value; Money: the scaled value
  Double Float = 0;
};

Number NumberOf(const Variant& V) {
  const TVarType T = V.VType();
  if (IsIntegerType(T) || T == varBoolean) return {Number::Ordinal, OrdinalOf(V), 0};
  if (T == varCurrency) return {Number::Money, VA::I(V), 0};
  if (IsStringType(T)) {
    const String S = ToText(V);
    Int128 Whole = 0;
    if (ParseIntegerText(S, Whole)) return {Number::Ordinal, Whole, 0};
    Double X = 0;
    if (!ParseFloatText(S, X)) CastError(T, varDouble);
    return {Number::Real, 0, X};
  }
  if (T == varSingle || T == varDouble || T == varDate)
    return {Number::Real, 0, ToDoubleValue(V, varDouble)};
  InvalidOp();
}

Double AsReal(const Number& N) {
  switch (N.Kind) {
  case Number::Ordinal:
    return Double(N.Whole);
  case Number::Money:
    return Double(N.Whole) / Currency::Scale;
  default:
    return N.Float;
  }
}

TVariantRelationship CompareNumbers(const Number& A, const Number& B) {
  if (A.Kind != Number::Real && B.Kind != Number::Real) {
    // Exact: an integer against a currency compares in ten-thousandths.
    Int128 X = A.Whole;
    Int128 Y = B.Whole;
    if (A.Kind == Number::Ordinal && B.Kind == Number::Money) X *= Currency::Scale;
    if (A.Kind == Number::Money && B.Kind == Number::Ordinal) Y *= Currency::Scale;
    return RelationOfSign(X - Y);
  }
  const Double X = AsReal(A);
  const Double Y = AsReal(B);
  if (X < Y) return vrLessThan;
  if (X > Y) return vrGreaterThan;
  return X == Y ? vrEqual : vrNotEqual;
}

TVariantRelationship CompareTexts(const Variant& A, const Variant& B) {
  if (A.VType() == varString && B.VType() == varString)
    return RelationOfSign(VA::Str(A).compare(VA::Str(B)));
  if (A.VType() == varOleStr && B.VType() == varOleStr)
    return RelationOfSign(VA::Wide(A).compare(VA::Wide(B)));
  return RelationOfSign(ToText(A).compare(ToText(B)));
}

// Both operands in the custom kind of one of them.
const TCustomVariantType& UnifyCustom(const Variant& A, const Variant& B, Variant& OutA,
                                      Variant& OutB) {
  const TCustomVariantType& Handler = HandlerOf(IsCustomType(A.VType()) ? A.VType() : B.VType());
  OutA = A.VType() == Handler.VarType() ? A : Handler.Cast(A);
  OutB = B.VType() == Handler.VarType() ? B : Handler.Cast(B);
  return Handler;
}

} // namespace

TVariantRelationship Variant::Relation(const Variant& A, const Variant& B) {
  const TVarType TA = A.FType;
  const TVarType TB = B.FType;
  if (((TA | TB) & varArray) != 0) InvalidOp();
  if (TA == varEmpty || TB == varEmpty)
    return TA == TB ? vrEqual : (TA == varEmpty ? vrLessThan : vrGreaterThan);
  if (TA == varNull || TB == varNull)
    return TA == TB ? vrEqual : (TA == varNull ? vrLessThan : vrGreaterThan);
  if (IsCustomType(TA) || IsCustomType(TB)) {
    Variant X, Y;
    return UnifyCustom(A, B, X, Y).Compare(X, Y);
  }
  const bool TextA = IsStringType(TA);
  const bool TextB = IsStringType(TB);
  // A Boolean against a text compares as texts: True matches "True".
  if ((TextA && TextB) || (TextA && TB == varBoolean) || (TextB && TA == varBoolean))
    return CompareTexts(A, B);
  if (TA == varBoolean && TB == varBoolean)
    return RelationOfSign(int(A.FData.BoolValue) - int(B.FData.BoolValue));
  // A text against a date reads as a date.
  if ((TextA && TB == varDate) || (TextB && TA == varDate)) {
    const Double X = ToDoubleValue(A, varDate);
    const Double Y = ToDoubleValue(B, varDate);
    return X < Y ? vrLessThan : (X > Y ? vrGreaterThan : (X == Y ? vrEqual : vrNotEqual));
  }
  return CompareNumbers(NumberOf(A), NumberOf(B));
}

bool VarSameValue(const Variant& A, const Variant& B) {
  if (A.VType() == varEmpty || B.VType() == varEmpty) return A.VType() == B.VType();
  if (A.VType() == varNull || B.VType() == varNull) return A.VType() == B.VType();
  return A == B;
}

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B) {
  if (A.VType() == varEmpty || B.VType() == varEmpty || A.VType() == varNull ||
      B.VType() == varNull)
    return A.VType() == B.VType() ? vrEqual : vrNotEqual;
  if (A < B) return vrLessThan;
  if (A == B) return vrEqual;
  return B < A ? vrGreaterThan : vrNotEqual;
}

// --- Arithmetic ----------------------------------------------------------------------------

namespace {

enum class Operand { Ordinal, Real, Money, Date };

// Booleans count as the integers -1 and 0.
Operand OperandOf(TVarType T) {
  if (IsIntegerType(T) || T == varBoolean) return Operand::Ordinal;
  if (T == varCurrency) return Operand::Money;
  if (T == varDate) return Operand::Date;
  if (T == varSingle || T == varDouble || IsStringType(T)) return Operand::Real;
  InvalidOp();
}

Double Divide(Double X, Double Y) {
  if (Y == 0) {
    if (X == 0 || std::isnan(X)) throw EInvalidOp(&SInvalidFloatOp);
    throw EZeroDivide(&SZeroDivide);
  }
  return X / Y;
}

// The four operations on one numeric type; DivideOp is that type's division.
template <class T, class TDivide> T Apply(T X, T Y, TVarOp Op, TDivide DivideOp) {
  switch (Op) {
  case opAdd:
    return X + Y;
  case opSubtract:
    return X - Y;
  case opMultiply:
    return X * Y;
  case opDivide:
    return DivideOp(X, Y);
  }
  return T{};
}

Double RealOp(Double X, Double Y, TVarOp Op) {
  const Double R = Apply(X, Y, Op, [](Double A, Double B) { return Divide(A, B); });
  if (std::isinf(R) && std::isfinite(X) && std::isfinite(Y)) throw EOverflow(&SFloatOverflow);
  return R;
}

// Results take at least 32 bits, and 64 when an operand had 64.
Variant OrdinalResult(Int128 R, bool Wide, bool Unsigned) {
  if (!Wide && FitsType(R, varInteger)) return VA::Ordinal(varInteger, R);
  if (FitsType(R, varInt64)) return VA::Ordinal(varInt64, R);
  if (Unsigned && FitsType(R, varUInt64)) return VA::Ordinal(varUInt64, R);
  // Past 64 bits the result widens to a double, as the platform's run time does.
  return Variant(Double(R));
}

Variant OrdinalOp(const Variant& A, const Variant& B, TVarOp Op) {
  const Int128 X = OrdinalOf(A);
  const Int128 Y = OrdinalOf(B);
  const bool Unsigned = A.VType() == varUInt64 || B.VType() == varUInt64;
  const bool Wide = Unsigned || A.VType() == varInt64 || B.VType() == varInt64;
  Int128 R = 0;
  switch (Op) {
  case opAdd:
    return OrdinalResult(X + Y, Wide, Unsigned);
  case opSubtract:
    return OrdinalResult(X - Y, Wide, Unsigned);
  case opMultiply:
    if (__builtin_mul_overflow(X, Y, &R)) return Variant(Double(X) * Double(Y));
    return OrdinalResult(R, Wide, Unsigned);
  case opDivide:
    return Variant(Divide(Double(X), Double(Y)));
  }
  return Variant();
}

Variant MoneyOp(const Variant& A, const Variant& B, TVarOp Op) {
  // Dividing something else by a currency gives a plain number.
  if (Op == opDivide && A.VType() != varCurrency)
    return Variant(RealOp(ToDoubleValue(A, varDouble), ToDoubleValue(B, varDouble), Op));
  const bool ExactA = A.VType() == varCurrency || OperandOf(A.VType()) == Operand::Ordinal;
  const bool ExactB = B.VType() == varCurrency || OperandOf(B.VType()) == Operand::Ordinal;
  try {
    if (ExactA && ExactB) {
      return Variant(Apply(ToCurrencyValue(A), ToCurrencyValue(B), Op,
                           [](Currency X, Currency Y) { return X / Y; }));
    }
    // A currency against a float: computed wide, then rounded to currency.
    const Extended X = A.VType() == varCurrency ? CurrToExtended(ToCurrencyValue(A))
                                                : Extended(ToDoubleValue(A, varDouble));
    const Extended Y = B.VType() == varCurrency ? CurrToExtended(ToCurrencyValue(B))
                                                : Extended(ToDoubleValue(B, varDouble));
    const Extended R = Apply(X, Y, Op, [](Extended N, Extended D) {
      if (D == 0) Divide(Double(N), 0); // raises the platform's zero-divide error
      return N / D;
    });
    Currency Result;
    if (!TryDoubleToCurr(R, Result)) ArithmeticOverflow();
    return Variant(Result);
  } catch (const EOverflow&) {
    ArithmeticOverflow();
  } catch (const EVariantOverflowError&) {
    ArithmeticOverflow();
  }
}

Variant Arithmetic(const Variant& A, const Variant& B, TVarOp Op) {
  const TVarType TA = A.VType();
  const TVarType TB = B.VType();
  if (((TA | TB) & varArray) != 0) InvalidOp();
  if (TA == varEmpty || TB == varEmpty) return Variant();
  if (TA == varNull || TB == varNull) return Null();
  if (IsCustomType(TA) || IsCustomType(TB)) {
    Variant X, Y;
    const TCustomVariantType& Handler = UnifyCustom(A, B, X, Y);
    return Handler.BinaryOp(X, Y, Op);
  }
  if (Op == opAdd && IsStringType(TA) && IsStringType(TB)) {
    if (TA == varString && TB == varString) return Variant(VA::Str(A) + VA::Str(B));
    return Variant(StringToWide(ToText(A)) + StringToWide(ToText(B)));
  }
  const Operand OA = OperandOf(TA);
  const Operand OB = OperandOf(TB);
  if (OA == Operand::Date || OB == Operand::Date) {
    const Double R = RealOp(ToDoubleValue(A, varDouble), ToDoubleValue(B, varDouble), Op);
    // Moving a date by days gives a date; the distance of two dates is a number.
    const bool IsDate = (Op == opAdd || Op == opSubtract) && !(Op == opSubtract && OA == OB);
    return IsDate ? ToRealType(Variant(R), varDate) : Variant(R);
  }
  if (OA == Operand::Money || OB == Operand::Money) return MoneyOp(A, B, Op);
  if (OA == Operand::Real || OB == Operand::Real)
    return Variant(RealOp(ToDoubleValue(A, varDouble), ToDoubleValue(B, varDouble), Op));
  return OrdinalOp(A, B, Op);
}

} // namespace

Variant operator+(const Variant& A, const Variant& B) {
  if (A.FType == varInteger && B.FType == varInteger) {
    const Int64 Sum = A.FData.Int64Value + B.FData.Int64Value;
    return FitsType(Sum, varInteger) ? Variant(Integer(Sum)) : Variant(Sum);
  }
  return Arithmetic(A, B, opAdd);
}
Variant operator-(const Variant& A, const Variant& B) {
  return Arithmetic(A, B, opSubtract);
}
Variant operator*(const Variant& A, const Variant& B) {
  return Arithmetic(A, B, opMultiply);
}
Variant operator/(const Variant& A, const Variant& B) {
  return Arithmetic(A, B, opDivide);
}

Variant Variant::operator-() const {
  const TVarType T = FType;
  if ((T & varArray) != 0) InvalidOp();
  if (T == varEmpty || T == varNull) return *this;
  if (IsCustomType(T)) return HandlerOf(T).Negate(*this);
  switch (T) {
  case varSingle:
    return Variant(-FData.SingleValue);
  case varDouble:
    return Variant(-FData.DoubleValue);
  case varDate:
    return FromDate(-FData.DoubleValue);
  case varCurrency:
    if (FData.Int64Value == INT64_MIN) ArithmeticOverflow();
    return Variant(Currency::FromScaled(-FData.Int64Value));
  case varString:
  case varOleStr:
    return Variant(-ToDoubleValue(*this, varDouble));
  default:
    break;
  }
  if (!IsIntegerType(T) && T != varBoolean) InvalidOp();
  // A signed type keeps its type while the result fits; an unsigned one
  // becomes the signed type that holds its negation.
  const Int128 R = -OrdinalOf(*this);
  static constexpr TVarType Widening[] = {varShortInt, varSmallint, varInteger, varInt64};
  const TVarType Start = T == varByte || T == varBoolean      ? varSmallint
                         : T == varWord                       ? varInteger
                         : T == varLongWord || T == varUInt64 ? varInt64
                                                              : T;
  bool Started = false;
  for (const TVarType Candidate : Widening) {
    Started = Started || Candidate == Start;
    if (Started && FitsType(R, Candidate)) return VA::Ordinal(Candidate, R);
  }
  return Variant(Double(R));
}

// --- Arrays -------------------------------------------------------------------------------------

namespace {

ArrayBlock& ArrayOf(const Variant& V) {
  if (!VarIsArray(V)) throw EVariantNotAnArrayError(&SVarNotArray);
  return *VA::Array(V);
}

size_t CheckedIndex(const ArrayBlock& Array, Integer Index) {
  const Int64 Offset = Int64(Index) - Array.Low;
  if (Offset < 0 || Offset >= Int64(Array.Items.size()))
    throw EVariantBadIndexError(&SVarArrayBounds);
  return size_t(Offset);
}

bool IsArrayElementType(TVarType T) {
  return (T >= varSmallint && T <= varVariant && T != varDispatch && T != varError) ||
         (T >= varShortInt && T <= varUInt64) || T == varString;
}

Variant ZeroOf(TVarType T) {
  switch (T) {
  case varVariant:
    return Variant();
  case varString:
    return Variant(String());
  case varOleStr:
    return Variant(WideString());
  case varSingle:
  case varDouble:
  case varDate:
    return VA::Real(T, 0);
  case varCurrency:
    return Variant(Currency());
  default:
    return VA::Ordinal(T, 0);
  }
}

} // namespace

Variant VarArrayCreate(TVarArrayBounds Bounds, TVarType ElementType) {
  if (!IsArrayElementType(ElementType) || Int64(Bounds.High) < Int64(Bounds.Low) - 1)
    throw EVariantArrayCreateError(&SVarArrayCreate);
  auto* Block = new ArrayBlock;
  Block->Low = Bounds.Low;
  Block->ElementType = ElementType;
  Block->Items.assign(size_t(Int64(Bounds.High) - Bounds.Low + 1), ZeroOf(ElementType));
  return Variant::FromBlock(varArray | ElementType, Block);
}

Variant VarArrayOf(std::initializer_list<Variant> Values) {
  auto* Block = new ArrayBlock;
  Block->Items.assign(Values.begin(), Values.end());
  return Variant::FromBlock(varArray | varVariant, Block);
}

Integer VarArrayDimCount(const Variant& V) {
  return VarIsArray(V) ? 1 : 0;
}

Integer VarArrayLowBound(const Variant& V, Integer Dim) {
  const ArrayBlock& Array = ArrayOf(V);
  if (Dim != 1) throw EVariantBadIndexError(&SVarArrayBounds);
  return Array.Low;
}

Integer VarArrayHighBound(const Variant& V, Integer Dim) {
  const ArrayBlock& Array = ArrayOf(V);
  if (Dim != 1) throw EVariantBadIndexError(&SVarArrayBounds);
  return Integer(Array.Low + Int64(Array.Items.size()) - 1);
}

Variant VarArrayGet(const Variant& A, Integer Index) {
  return A[Index];
}

void VarArrayPut(Variant& A, const Variant& Value, Integer Index) {
  ArrayBlock* Array = &ArrayOf(A);
  const size_t Offset = CheckedIndex(*Array, Index);
  Variant Element = Array->ElementType == varVariant ? Value : VarAsType(Value, Array->ElementType);
  if (VA::RefCount(A) > 1) {
    auto* Copy = new ArrayBlock(*Array);
    A = Variant::FromBlock(A.VType(), Copy);
    Array = Copy;
  }
  Array->Items[Offset] = std::move(Element);
}

const Variant& Variant::operator[](Integer Index) const& {
  const ArrayBlock& Array = ArrayOf(*this);
  return Array.Items[CheckedIndex(Array, Index)];
}

Variant::ElementRef Variant::operator[](Integer Index) & {
  return ElementRef(*this, Index);
}

Variant Variant::operator[](Integer Index) && {
  return std::as_const(*this)[Index];
}

const Variant& Variant::ElementRef::Get() const {
  return static_cast<const Variant&>(FArray)[FIndex];
}

Variant::ElementRef& Variant::ElementRef::operator=(const Variant& Value) {
  VarArrayPut(FArray, Value, FIndex);
  return *this;
}

// --- Tests and texts ---------------------------------------------------------------------------

Variant Null() {
  return VA::Ordinal(varNull, 0);
}
Variant Unassigned() {
  return Variant();
}

bool VarIsType(const Variant& V, TVarType AType) {
  return V.VType() == AType;
}
bool VarIsType(const Variant& V, std::initializer_list<TVarType> Types) {
  for (const TVarType T : Types)
    if (V.VType() == T) return true;
  return false;
}

bool VarTypeIsOrdinal(TVarType AType) {
  return IsIntegerType(AType) || AType == varBoolean;
}
bool VarTypeIsFloat(TVarType AType) {
  return AType == varSingle || AType == varDouble || AType == varCurrency;
}
bool VarTypeIsNumeric(TVarType AType) {
  return VarTypeIsOrdinal(AType) || VarTypeIsFloat(AType);
}
bool VarIsOrdinal(const Variant& V) {
  return VarTypeIsOrdinal(V.VType());
}
bool VarIsFloat(const Variant& V) {
  return VarTypeIsFloat(V.VType());
}
bool VarIsNumeric(const Variant& V) {
  return VarTypeIsNumeric(V.VType());
}
bool VarIsStr(const Variant& V) {
  return IsStringType(V.VType());
}

String VarTypeAsText(TVarType AType) {
  static const char* const Names[] = {
      "Empty",    "Null",     "Smallint", "Integer",  "Single",  "Double",  "Currency", "Date",
      "OleStr",   "Dispatch", "Error",    "Boolean",  "Variant", "Unknown", "Decimal",  "$000F",
      "ShortInt", "Byte",     "Word",     "LongWord", "Int64",   "UInt64"};
  const TVarType Base = AType & varTypeMask;
  String Result;
  if (Base <= varUInt64)
    Result = Names[Base];
  else if (Base == varString)
    Result = "String";
  else if (const TCustomVariantType* Handler = FindCustomVariantType(Base))
    Result = Handler->Name();
  else
    Result = "$" + IntToHex(Integer(Base), 4);
  if ((AType & varArray) != 0) Result = "Array " + Result;
  if ((AType & varByRef) != 0) Result = "ByRef " + Result;
  return Result;
}

String VarToStr(const Variant& V) {
  return VarIsNull(V) ? String() : V.AsString();
}
String VarToStrDef(const Variant& V, const String& Default) {
  return VarIsNull(V) ? Default : V.AsString();
}
WideString VarToWideStr(const Variant& V) {
  return VarIsNull(V) ? WideString() : V.AsWideString();
}
WideString VarToWideStrDef(const Variant& V, const WideString& Default) {
  return VarIsNull(V) ? Default : V.AsWideString();
}
TDateTime VarToDateTime(const Variant& V) {
  return V.AsDateTime();
}
Variant VarFromDateTime(TDateTime Value) {
  return Variant::FromDate(Value);
}

// --- The FMTBcd and SQL time-stamp kinds ------------------------------------------------------

TVarType VarFMTBcd() {
  return BuiltIns().Bcd;
}
Variant VarFMTBcdCreate(const TBcd& Value) {
  return Variant(Value);
}
Variant VarFMTBcdCreate(const String& Value) {
  return VarAsType(Variant(Value), VarFMTBcd());
}
bool VarIsFMTBcd(const Variant& V) {
  return V.VType() == VarFMTBcd();
}
TBcd VarToBcd(const Variant& V) {
  return V.AsBcd();
}

TVarType VarSQLTimeStamp() {
  return BuiltIns().Stamp;
}
Variant VarSQLTimeStampCreate(const TSQLTimeStamp& Value) {
  return Variant(Value);
}
Variant VarSQLTimeStampCreate(TDateTime Value) {
  return VarAsType(Variant::FromDate(Value), VarSQLTimeStamp());
}
Variant VarSQLTimeStampCreate(const String& Value) {
  return VarAsType(Variant(Value), VarSQLTimeStamp());
}
bool VarIsSQLTimeStamp(const Variant& V) {
  return V.VType() == VarSQLTimeStamp();
}
TSQLTimeStamp VarToSQLTimeStamp(const Variant& V) {
  return V.AsSQLTimeStamp();
}
