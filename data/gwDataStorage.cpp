#include "data/gwDataStorage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "data/gwDataUtils.h"
#include "data/gwStoredText.h"
#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/Streams.h"

namespace {

// Values sit unaligned behind their null-flag bytes: every access copies.
template <class T> T LoadRaw(const void* Address) {
  T Value;
  std::memcpy(&Value, Address, sizeof(T));
  return Value;
}
template <class T> void StoreRaw(void* Address, const T& Value) {
  std::memcpy(Address, &Value, sizeof(T));
}
template <class T> T* HolderAt(const void* Part) {
  return LoadRaw<T*>(Part);
}
template <class T> void SetHolder(void* Part, T* Holder) {
  StoreRaw(Part, Holder);
}

// Texts live in compact holders (gwStoredText); wide texts as their UTF-16
// units' bytes.
void StoreTextHolder(void* Slot, std::string_view Bytes) {
  Byte* const Previous = HolderAt<Byte>(Slot);
  SetHolder(Slot, gwNewStoredText(Bytes));
  gwFreeStoredText(Previous);
}
void ReleaseTextHolder(void* Slot) {
  gwFreeStoredText(HolderAt<Byte>(Slot));
  SetHolder<Byte>(Slot, nullptr);
}
String TextOfHolder(const void* Holder) {
  return Holder ? String(gwStoredTextBytes(Holder)) : String();
}
std::string_view BytesOf(const WideString& Text) {
  return {reinterpret_cast<const char*>(Text.data()), Text.size() * sizeof(WideChar)};
}
WideString WideTextOfHolder(const void* Holder) {
  const std::string_view Bytes = gwStoredTextBytes(Holder);
  WideString Text(Bytes.size() / sizeof(WideChar), u'\0');
  if (!Text.empty()) std::memcpy(Text.data(), Bytes.data(), Text.size() * sizeof(WideChar));
  return Text;
}

// A string value part keeps a short text inline in the form of a holder
// (its length byte, then the bytes), so it is its own holder; a longer text
// goes to a holder that the part refers to behind a mark byte.
constexpr size_t InlineTextLimit = size_t(gwStringPartSize) - 1;
constexpr Byte HeldTextMark = 0xFF;
constexpr size_t HeldTextOffset = size_t(gwStringPartSize) - sizeof(void*);

const void* TextOfPart(const void* Part) {
  const Byte* const At = static_cast<const Byte*>(Part);
  return At[0] == HeldTextMark ? HolderAt<const void>(At + HeldTextOffset) : At;
}
void ReleaseTextPart(Byte* Part) {
  if (Part[0] == HeldTextMark) gwFreeStoredText(HolderAt<Byte>(Part + HeldTextOffset));
  std::memset(Part, 0, size_t(gwStringPartSize));
}
void StoreTextPart(Byte* Part, std::string_view Bytes) {
  Byte* const Held = Bytes.size() > InlineTextLimit ? gwNewStoredText(Bytes) : nullptr;
  ReleaseTextPart(Part);
  if (Held) {
    Part[0] = HeldTextMark;
    SetHolder(Part + HeldTextOffset, Held);
  } else {
    Part[0] = Byte(Bytes.size());
    if (!Bytes.empty()) std::memcpy(Part + 1, Bytes.data(), Bytes.size());
  }
}

} // namespace

std::string_view gwStringPartBytes(const Byte* Part) {
  return gwStoredTextBytes(TextOfPart(Part));
}

namespace {

template <class T> Integer CompareOrdered(const void* A, const void* B) {
  const T X = LoadRaw<T>(A);
  const T Y = LoadRaw<T>(B);
  return X < Y ? -1 : (Y < X ? 1 : 0);
}

Integer CompareFloats(const void* A, const void* B) {
  const Double X = LoadRaw<Double>(A);
  const Double Y = LoadRaw<Double>(B);
  if (X == Y || X != X || Y != Y) return 0;
  return X >= Y ? 1 : -1;
}

// No holder before a holder.
Integer CompareHolders(const void* A, const void* B, bool& Decided) {
  Decided = !A || !B;
  if (!A && !B) return 0;
  return !A ? -1 : 1;
}

[[noreturn]] void RaiseIndexError(Integer Index) {
  throw EListError(&SListIndexError, {Index});
}

constexpr Byte InUseFlag = 1;

// Object values are never streamed, so loading a record must not touch them.
bool CarriesItsValue(TgwValueTypeClass Type) {
  return !Type->InheritsFrom(TgwObjectValueType::StaticClass());
}

} // namespace

// --- Value types ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwValueType) {}

Integer TgwValueType::CompareStored(const Byte* A, const Byte* B) const {
  return CompareRaw(ResolveBuffer(A), ResolveBuffer(B));
}

void TgwValueType::ReleaseValue(Byte*) const {}

void TgwValueType::ReleaseText(Byte* TextSlot) const {
  ReleaseTextHolder(TextSlot);
}

Integer TgwValueType::ValueByteSize() const {
  return 0;
}

Variant TgwValueType::LoadAsVariant(const Byte*) const {
  return Null();
}

String TgwValueType::DefaultText(const Byte* Part) const {
  try {
    return VarToStr(LoadAsVariant(Part));
  } catch (const EVariantError&) {
    return String();
  } catch (const EConvertError&) {
    return String();
  }
}

void TgwValueType::DefaultTexts(std::span<const Byte* const> Parts, std::span<String> Texts) const {
  for (size_t I = 0; I < Parts.size(); ++I)
    Texts[I] = Parts[I] ? DefaultText(Parts[I]) : String();
}

String TgwValueType::LoadText(const Byte* TextSlot) const {
  return TextOfHolder(HolderAt<const void>(TextSlot));
}

void TgwValueType::ReadValueFromStream(Byte* Part, TStream* Stream) const {
  StoreFromVariant(Part, gwReadVariantValue(Stream));
}

void TgwValueType::ReadTextFromStream(Byte* TextSlot, TStream* Stream) const {
  StoreText(TextSlot, gwReadAnsiString(Stream));
}

void TgwValueType::StoreFromVariant(Byte*, const Variant&) const {}

void TgwValueType::StoreText(Byte* TextSlot, const String& Text) const {
  StoreTextHolder(TextSlot, Text);
}

void TgwValueType::WriteValueToStream(const Byte* Part, TStream* Stream) const {
  gwWriteVariantValue(Stream, LoadAsVariant(Part));
}

void TgwValueType::WriteTextToStream(const Byte* TextSlot, TStream* Stream) const {
  gwWriteAnsiString(Stream, LoadText(TextSlot));
}

String TgwValueType::Caption() const {
  String Result = ClassName();
  if (Result.compare(0, 3, "Tgw") == 0) Result.erase(0, 3);
  const size_t At = Result.find("ValueType");
  if (At != String::npos) Result.erase(At, 9);
  return Result;
}

Integer TgwValueType::CompareRaw(const void* A, const void* B) const {
  return gwCompareVariants(PeekValue(A), PeekValue(B));
}

Variant TgwValueType::PeekValue(const void* Resolved) const {
  return LoadAsVariant(static_cast<const Byte*>(Resolved));
}

TVarType TgwValueType::VariantKind() const {
  return varVariant;
}

bool TgwValueType::AcceptsValue(Variant& Value) const {
  const TVarType Kind = VariantKind();
  if (VarIsNull(Value) || Kind == varVariant) return true;
  try {
    Variant Converted = VarAsType(Value, Kind);
    Value.Swap(Converted);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool TgwValueType::HoldsText() const {
  return false;
}

const void* TgwValueType::ResolveBuffer(const void* Part) const {
  return Part;
}

#define GW_DEFINE_VALUE_TYPE(Class_)                                                               \
  TgwValueTypeClass Class_::Class() {                                                              \
    static const Class_ Instance;                                                                  \
    return &Instance;                                                                              \
  }                                                                                                \
  GW_DEFINE_CLASS(Class_) {}

// String

GW_DEFINE_VALUE_TYPE(TgwStringValueType)

void TgwStringValueType::ReleaseValue(Byte* Part) const {
  ReleaseTextPart(Part);
}

Variant TgwStringValueType::LoadAsVariant(const Byte* Part) const {
  return PeekValue(TextOfPart(Part));
}

String TgwStringValueType::DefaultText(const Byte* Part) const {
  return TextOfHolder(TextOfPart(Part));
}

void TgwStringValueType::ReadValueFromStream(Byte* Part, TStream* Stream) const {
  StoreTextPart(Part, gwReadAnsiString(Stream));
}

void TgwStringValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  StoreTextPart(Part, Value.AsString());
}

void TgwStringValueType::WriteValueToStream(const Byte* Part, TStream* Stream) const {
  gwWriteAnsiString(Stream, TextOfHolder(TextOfPart(Part)));
}

Integer TgwStringValueType::CompareRaw(const void* A, const void* B) const {
  bool Decided;
  const Integer Result = CompareHolders(A, B, Decided);
  if (Decided) return Result;
  const Integer Order = gwStoredTextBytes(A).compare(gwStoredTextBytes(B));
  return Order < 0 ? -1 : (Order > 0 ? 1 : 0);
}

Variant TgwStringValueType::PeekValue(const void* Resolved) const {
  return Resolved ? Variant(TextOfHolder(Resolved)) : Null();
}

const void* TgwStringValueType::ResolveBuffer(const void* Part) const {
  return TextOfPart(Part);
}

// WideString

GW_DEFINE_VALUE_TYPE(TgwWideStringValueType)

void TgwWideStringValueType::ReleaseValue(Byte* Part) const {
  ReleaseTextPart(Part);
}

Variant TgwWideStringValueType::LoadAsVariant(const Byte* Part) const {
  return PeekValue(TextOfPart(Part));
}

String TgwWideStringValueType::DefaultText(const Byte* Part) const {
  return TgwValueType::DefaultText(Part);
}

void TgwWideStringValueType::ReadValueFromStream(Byte* Part, TStream* Stream) const {
  StoreTextPart(Part, BytesOf(gwReadWideString(Stream)));
}

void TgwWideStringValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  StoreTextPart(Part, BytesOf(Value.AsWideString()));
}

void TgwWideStringValueType::WriteValueToStream(const Byte* Part, TStream* Stream) const {
  gwWriteWideString(Stream, WideTextOfHolder(TextOfPart(Part)));
}

// By UTF-16 units, not by their bytes.
Integer TgwWideStringValueType::CompareRaw(const void* A, const void* B) const {
  bool Decided;
  const Integer Result = CompareHolders(A, B, Decided);
  if (Decided) return Result;
  const std::string_view X = gwStoredTextBytes(A), Y = gwStoredTextBytes(B);
  const size_t Common = std::min(X.size(), Y.size()) / sizeof(WideChar);
  for (size_t I = 0; I < Common; ++I) {
    const WideChar U = LoadRaw<WideChar>(X.data() + I * sizeof(WideChar));
    const WideChar V = LoadRaw<WideChar>(Y.data() + I * sizeof(WideChar));
    if (U != V) return U < V ? -1 : 1;
  }
  return X.size() < Y.size() ? -1 : (X.size() > Y.size() ? 1 : 0);
}

Variant TgwWideStringValueType::PeekValue(const void* Resolved) const {
  return Resolved ? Variant(WideTextOfHolder(Resolved)) : Null();
}

// Fixed-size types: the rules of each kind.

namespace {

template <TVarType K> struct TFixedRules;

template <> struct TFixedRules<varSmallint> {
  static Variant ToVariant(SmallInt V) { return Variant(V); }
  static SmallInt FromVariant(const Variant& V) { return SmallInt(V.AsInteger()); } // low 16 bits
  static SmallInt Read(TStream* Stream) { return gwReadInt16(Stream); }
  static void Write(TStream* Stream, SmallInt V) { gwWriteInt16(Stream, V); }
  static Integer Compare(const void* A, const void* B) {
    return Integer(LoadRaw<SmallInt>(A)) - LoadRaw<SmallInt>(B);
  }
};

template <> struct TFixedRules<varInteger> {
  static Variant ToVariant(Integer V) { return Variant(V); }
  static Integer FromVariant(const Variant& V) { return V.AsInteger(); }
  static Integer Read(TStream* Stream) { return gwReadInt32(Stream); }
  static void Write(TStream* Stream, Integer V) { gwWriteInt32(Stream, V); }
  static Integer Compare(const void* A, const void* B) { return CompareOrdered<Integer>(A, B); }
};

template <> struct TFixedRules<varWord> {
  static Variant ToVariant(Word V) { return Variant(V); }
  static Word FromVariant(const Variant& V) { return Word(V.AsInteger()); } // low 16 bits
  static Word Read(TStream* Stream) { return gwReadWord(Stream); }
  static void Write(TStream* Stream, Word V) { gwWriteWord(Stream, V); }
  static Integer Compare(const void* A, const void* B) {
    return Integer(LoadRaw<Word>(A)) - LoadRaw<Word>(B);
  }
};

template <> struct TFixedRules<varBoolean> {
  static Variant ToVariant(Byte V) { return Variant(V != 0); }
  static Byte FromVariant(const Variant& V) { return V.AsBoolean() ? 1 : 0; }
  static Byte Read(TStream* Stream) {
    const Byte Value = gwReadByte(Stream);
    if (Value > 1) gwRaiseReadError();
    return Value;
  }
  static void Write(TStream* Stream, Byte V) { gwWriteByte(Stream, V != 0 ? 1 : 0); }
  static Integer Compare(const void* A, const void* B) {
    return Integer(LoadRaw<Byte>(A)) - LoadRaw<Byte>(B);
  }
};

template <> struct TFixedRules<varDouble> {
  static Variant ToVariant(Double V) { return Variant(V); }
  static Double FromVariant(const Variant& V) { return V.AsDouble(); }
  static Double Read(TStream* Stream) { return gwReadExtendedAsDouble(Stream); }
  static void Write(TStream* Stream, Double V) { gwWriteExtended(Stream, Extended(V)); }
  static Integer Compare(const void* A, const void* B) { return CompareFloats(A, B); }
};

template <> struct TFixedRules<varCurrency> {
  static Variant ToVariant(Int64 V) { return Variant(Currency::FromScaled(V)); }
  static Int64 FromVariant(const Variant& V) { return V.AsCurrency().Scaled; }
  static Int64 Read(TStream* Stream) { return gwReadInt64(Stream); }
  static void Write(TStream* Stream, Int64 V) { gwWriteInt64(Stream, V); }
  static Integer Compare(const void* A, const void* B) { return CompareOrdered<Int64>(A, B); }
};

template <> struct TFixedRules<varDate> {
  static Variant ToVariant(Double V) { return Variant::FromDate(V); }
  static Double FromVariant(const Variant& V) { return V.AsDateTime(); }
  static Double Read(TStream* Stream) { return gwReadDateTime(Stream); }
  static void Write(TStream* Stream, Double V) { gwWriteDateTime(Stream, V); }
  static Integer Compare(const void* A, const void* B) { return CompareFloats(A, B); }
};

template <> struct TFixedRules<varInt64> {
  static Variant ToVariant(Int64 V) { return Variant(V); }
  static Int64 FromVariant(const Variant& V) { return V.AsInt64(); }
  static Int64 Read(TStream* Stream) { return gwReadInt64(Stream); }
  static void Write(TStream* Stream, Int64 V) { gwWriteInt64(Stream, V); }
  static Integer Compare(const void* A, const void* B) { return CompareOrdered<Int64>(A, B); }
};

} // namespace

template <class R, TVarType K>
Variant TgwFixedValueType<R, K>::LoadAsVariant(const Byte* Part) const {
  return TFixedRules<K>::ToVariant(LoadRaw<R>(Part));
}
template <class R, TVarType K> String TgwFixedValueType<R, K>::DefaultText(const Byte* Part) const {
  if constexpr (K == varDouble)
    return FloatToStr(LoadRaw<Double>(Part));
  else if constexpr (K == varSmallint || K == varInteger || K == varWord || K == varInt64)
    return IntToStr(Int64(LoadRaw<R>(Part)));
  else
    return TgwValueType::DefaultText(Part);
}
template <class R, TVarType K>
void TgwFixedValueType<R, K>::ReadValueFromStream(Byte* Part, TStream* Stream) const {
  StoreRaw(Part, TFixedRules<K>::Read(Stream));
}
template <class R, TVarType K>
void TgwFixedValueType<R, K>::StoreFromVariant(Byte* Part, const Variant& Value) const {
  StoreRaw(Part, TFixedRules<K>::FromVariant(Value));
}
template <class R, TVarType K>
void TgwFixedValueType<R, K>::WriteValueToStream(const Byte* Part, TStream* Stream) const {
  TFixedRules<K>::Write(Stream, LoadRaw<R>(Part));
}
template <class R, TVarType K>
Integer TgwFixedValueType<R, K>::CompareRaw(const void* A, const void* B) const {
  return TFixedRules<K>::Compare(A, B);
}

template class TgwFixedValueType<SmallInt, varSmallint>;
template class TgwFixedValueType<Integer, varInteger>;
template class TgwFixedValueType<Word, varWord>;
template class TgwFixedValueType<Byte, varBoolean>;
template class TgwFixedValueType<Double, varDouble>;
template class TgwFixedValueType<Int64, varCurrency>;
template class TgwFixedValueType<Double, varDate>;
template class TgwFixedValueType<Int64, varInt64>;

GW_DEFINE_VALUE_TYPE(TgwSmallintValueType)
GW_DEFINE_VALUE_TYPE(TgwIntegerValueType)
GW_DEFINE_VALUE_TYPE(TgwWordValueType)
GW_DEFINE_VALUE_TYPE(TgwBooleanValueType)
GW_DEFINE_VALUE_TYPE(TgwFloatValueType)
GW_DEFINE_VALUE_TYPE(TgwCurrencyValueType)
GW_DEFINE_VALUE_TYPE(TgwDateTimeValueType)
GW_DEFINE_VALUE_TYPE(TgwLargeIntValueType)

String TgwBooleanValueType::DefaultText(const Byte* Part) const {
  return BoolToStr(*Part != 0, true);
}

String TgwDateTimeValueType::DefaultText(const Byte* Part) const {
  // The text a date variant gives, without the variant.
  try {
    return DateTimeToStr(LoadRaw<Double>(Part));
  } catch (const Exception&) {
    return String();
  }
}

void TgwDateTimeValueType::DefaultTexts(std::span<const Byte* const> Parts,
                                        std::span<String> Texts) const {
  // A subclass's own texts are asked one by one.
  if (ClassType() != StaticClass()) return TgwValueType::DefaultTexts(Parts, Texts);
  // The settings' formats are looked up once for the run.
  const TDateTimeTexts Dates(FormatSettings);
  for (size_t I = 0; I < Parts.size(); ++I) {
    Texts[I].clear();
    if (!Parts[I]) continue;
    try {
      Texts[I] = Dates.Of(LoadRaw<Double>(Parts[I]));
    } catch (const Exception&) {
    }
  }
}

// FMTBcd

GW_DEFINE_VALUE_TYPE(TgwFMTBcdValueType)

Integer TgwFMTBcdValueType::ValueByteSize() const {
  return Integer(sizeof(TBcd));
}
Variant TgwFMTBcdValueType::LoadAsVariant(const Byte* Part) const {
  return VarFMTBcdCreate(LoadRaw<TBcd>(Part));
}
String TgwFMTBcdValueType::DefaultText(const Byte* Part) const {
  return BcdToStrF(LoadRaw<TBcd>(Part), ffGeneral, 18, 0);
}
// One byte form per value: the stream writes a value as its text, and a text
// reads back without the fraction's trailing zeros.
void TgwFMTBcdValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  static const TFormatSettings Dot = [] {
    TFormatSettings Settings = DefaultFormatSettings();
    Settings.DecimalSeparator = '.';
    return Settings;
  }();
  StoreRaw(Part, StrToBcd(BcdToStr(VarToBcd(Value), Dot), Dot));
}
Integer TgwFMTBcdValueType::CompareRaw(const void* A, const void* B) const {
  return BcdCompare(LoadRaw<TBcd>(A), LoadRaw<TBcd>(B));
}
TVarType TgwFMTBcdValueType::VariantKind() const {
  return VarFMTBcd();
}

// SQLTimeStamp

GW_DEFINE_VALUE_TYPE(TgwSQLTimeStampValueType)

Integer TgwSQLTimeStampValueType::ValueByteSize() const {
  return Integer(sizeof(TSQLTimeStamp));
}
Variant TgwSQLTimeStampValueType::LoadAsVariant(const Byte* Part) const {
  return Variant::FromDate(SQLTimeStampToDateTime(LoadRaw<TSQLTimeStamp>(Part)));
}
void TgwSQLTimeStampValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  // A stamp the type cannot read back (a year past 9999) is refused here.
  const TSQLTimeStamp Stamp = VarToSQLTimeStamp(Value);
  CheckSqlTimeStamp(Stamp);
  StoreRaw(Part, Stamp);
}
Integer TgwSQLTimeStampValueType::CompareRaw(const void* A, const void* B) const {
  const auto X = LoadRaw<TSQLTimeStamp>(A);
  const auto Y = LoadRaw<TSQLTimeStamp>(B);
  const Int64 Differences[] = {Int64(X.Year) - Y.Year,
                               Int64(X.Month) - Y.Month,
                               Int64(X.Day) - Y.Day,
                               Int64(X.Hour) - Y.Hour,
                               Int64(X.Minute) - Y.Minute,
                               Int64(X.Second) - Y.Second,
                               Int64(X.Fractions) - Int64(Y.Fractions)};
  for (const Int64 Difference : Differences)
    if (Difference != 0) return Difference < 0 ? -1 : 1;
  return 0;
}
TVarType TgwSQLTimeStampValueType::VariantKind() const {
  return VarSQLTimeStamp();
}

// Variant

GW_DEFINE_VALUE_TYPE(TgwVariantValueType)

void TgwVariantValueType::ReleaseValue(Byte* Part) const {
  delete HolderAt<Variant>(Part);
  SetHolder<Variant>(Part, nullptr);
}
Variant TgwVariantValueType::LoadAsVariant(const Byte* Part) const {
  return PeekValue(HolderAt<Variant>(Part));
}
void TgwVariantValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  if (Variant* Holder = HolderAt<Variant>(Part))
    *Holder = Value;
  else
    SetHolder(Part, new Variant(Value));
}
Integer TgwVariantValueType::CompareRaw(const void* A, const void* B) const {
  bool Decided;
  const Integer Result = CompareHolders(A, B, Decided);
  if (Decided) return Result;
  return gwCompareVariants(*static_cast<const Variant*>(A), *static_cast<const Variant*>(B));
}
Variant TgwVariantValueType::PeekValue(const void* Resolved) const {
  return Resolved ? *static_cast<const Variant*>(Resolved) : Null();
}
const void* TgwVariantValueType::ResolveBuffer(const void* Part) const {
  return HolderAt<const void>(Part);
}

// Object

GW_DEFINE_VALUE_TYPE(TgwObjectValueType)

TObject* gwObjectFromValue(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) return nullptr;
  return reinterpret_cast<TObject*>(static_cast<NativeInt>(Value.AsInt64()));
}

Variant gwObjectToValue(TObject* Object) {
  return Variant(Int64(reinterpret_cast<NativeInt>(Object)));
}

void TgwObjectValueType::ReleaseValue(Byte* Part) const {
  delete HolderAt<TObject>(Part);
  SetHolder<TObject>(Part, nullptr);
}
Variant TgwObjectValueType::LoadAsVariant(const Byte* Part) const {
  return gwObjectToValue(HolderAt<TObject>(Part));
}
void TgwObjectValueType::ReadValueFromStream(Byte*, TStream*) const {}
void TgwObjectValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  TObject* const Object = gwObjectFromValue(Value);
  TObject* const Previous = HolderAt<TObject>(Part);
  SetHolder(Part, Object);
  if (Previous != Object) delete Previous;
}
void TgwObjectValueType::WriteValueToStream(const Byte*, TStream*) const {}
Integer TgwObjectValueType::CompareRaw(const void* A, const void* B) const {
  return CompareOrdered<NativeInt>(A, B);
}

#undef GW_DEFINE_VALUE_TYPE

bool gwIsDateTimeValueType(TgwValueTypeClass AClass) {
  return AClass == TgwDateTimeValueType::Class() || AClass == TgwSQLTimeStampValueType::Class();
}

// --- Registry ---------------------------------------------------------------------------

void TgwValueTypeClassList::RegisterClass(TgwValueTypeClass AClass) {
  if (std::find(FItems.begin(), FItems.end(), AClass) == FItems.end()) FItems.push_back(AClass);
}

void TgwValueTypeClassList::UnregisterClass(TgwValueTypeClass AClass) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), AClass), FItems.end());
}

TgwValueTypeClass TgwValueTypeClassList::FindByCaption(const String& Caption) const {
  for (TgwValueTypeClass Item : FItems)
    if (Item->Caption() == Caption) return Item;
  return nullptr;
}

namespace {
std::unique_ptr<TgwValueTypeClassList>& RegistryHolder() {
  static std::unique_ptr<TgwValueTypeClassList> Registry;
  return Registry;
}

const std::vector<TgwValueTypeClass>& RegisteredTypes() {
  static const std::vector<TgwValueTypeClass> Types = {
      TgwStringValueType::Class(),   TgwWideStringValueType::Class(),
      TgwSmallintValueType::Class(), TgwIntegerValueType::Class(),
      TgwWordValueType::Class(),     TgwBooleanValueType::Class(),
      TgwFloatValueType::Class(),    TgwCurrencyValueType::Class(),
      TgwDateTimeValueType::Class(), TgwLargeIntValueType::Class(),
      TgwFMTBcdValueType::Class(),   TgwSQLTimeStampValueType::Class(),
      TgwVariantValueType::Class(),  TgwObjectValueType::Class()};
  return Types;
}
} // namespace

TgwValueTypeClassList* gwValueTypeRegistry() {
  auto& Registry = RegistryHolder();
  if (!Registry) Registry = std::make_unique<TgwValueTypeClassList>();
  return Registry.get();
}

TUnit gwDataStorageUnit() {
  return {"gwDataStorage",
          [] {
            for (TgwValueTypeClass Type : RegisteredTypes())
              gwValueTypeRegistry()->RegisterClass(Type);
          },
          [] {
            const auto& Types = RegisteredTypes();
            for (auto It = Types.rbegin(); It != Types.rend(); ++It)
              gwValueTypeRegistry()->UnregisterClass(*It);
            RegistryHolder().reset();
          }};
}

// --- Value definitions -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwValueDef) {}

TgwValueDef::TgwValueDef(TgwValueDefs* AOwner, TgwValueTypeClass AValueTypeClass)
    : FOwner(AOwner), FValueTypeClass(AValueTypeClass) {}

TgwValueDef::~TgwValueDef() {
  if (!FOwner) return;
  if (FOwner->IsInternal()) {
    if (FTwin && FTwin->FTwin == this) FTwin->FTwin = nullptr;
  } else {
    delete FTwin;
  }
  FOwner->Detach(this);
}

TgwDataStorage* TgwValueDef::Storage() const {
  return FOwner->Storage();
}

Integer TgwValueDef::Index() const {
  return FOwner->IndexOf(this);
}

bool TgwValueDef::KeepsValue() const {
  return FStored || !Storage()->ValuesKeptOnly();
}

void TgwValueDef::CopySettings(const TgwValueDef* Source) {
  SetKeepsValue(Source->Stored());
  SetKeepsText(Source->TextStored());
}

void TgwValueDef::SetKeepsValue(bool Value) {
  if (FStored == Value) return;
  FStored = Value;
  FOwner->DefChanged(this, false);
}

void TgwValueDef::SetKeepsText(bool Value) {
  if (FTextStored == Value) return;
  FTextStored = Value;
  FOwner->DefChanged(this, true);
}

void TgwValueDef::LayOut(Integer& Offset) {
  FValueSize = FValueTypeClass->ValueByteSize();
  FOffset = Offset;
  if (KeepsValue()) {
    FHasTextSlot = FTextStored;
    FPartSize = 1 + FValueSize + (FHasTextSlot ? gwBufferRefSize : 0);
  } else {
    FHasTextSlot = false;
    FPartSize = 0;
  }
  Offset += FPartSize;
}

Integer TgwValueDef::CompareWithFlags(bool AIsNull, bool BIsNull, const void* A,
                                      const void* B) const {
  if (AIsNull || BIsNull) return AIsNull == BIsNull ? 0 : (AIsNull ? -1 : 1);
  return FValueTypeClass->CompareRaw(A, B);
}

GW_DEFINE_CLASS(TgwInternalValueDef) {}

TgwValueDef* TgwInternalValueDef::MainDef() const {
  return static_cast<TgwValueDef*>(TgwValueDef::LinkedObject());
}

TObject* TgwInternalValueDef::LinkedObject() const {
  const TgwValueDef* Main = MainDef();
  return Main ? Main->LinkedObject() : nullptr;
}

GW_DEFINE_CLASS(TgwValueDefs) {}

TgwValueDefs::~TgwValueDefs() {
  FreeAll();
}

void TgwValueDefs::DefChanged(TgwValueDef* Def, bool NeedsRelayout) {
  FStorage->DefsChanged(Def, NeedsRelayout);
}

TClassOf<TgwValueDef> TgwValueDefs::DefClass() const {
  return TClassOf<TgwValueDef>::Of();
}

void TgwValueDefs::LayOutAll(Integer StartOffset) {
  Integer Offset = StartOffset;
  for (TgwValueDef* Def : FDefs)
    Def->LayOut(Offset);
  FStartOffset = StartOffset;
  FRecordSize = Offset;
  FStorage->MatchColumns(this);
}

TgwValueDef* TgwValueDefs::AddDef(TgwValueTypeClass AValueTypeClass, bool AStored, bool ATextStored,
                                  TObject* ALink) {
  std::unique_ptr<TgwValueDef> Def(DefClass().Create(this, AValueTypeClass));
  Def->LinkTo(ALink);
  Def->FStored = AStored;
  Def->FTextStored = ATextStored;
  if (!IsInternal()) {
    Def->FTwin =
        FStorage->InternalValueDefs()->AddDef(AValueTypeClass, true, ATextStored, Def.get());
    Def->FTwin->FTwin = Def.get();
  }
  TgwValueDef* Added = Def.release();
  FDefs.Add(Added);
  FStorage->LayOutDefs(this);
  return Added;
}

void TgwValueDefs::FreeAll() {
  FDefs.Clear();
}

TgwValueDef* TgwValueDefs::DefAt(Integer Index) const {
  const auto* Order = IsInternal() ? nullptr : FStorage->FStreamOrder.get();
  const Integer Count = Order ? Integer(Order->size()) : DefCount();
  if (Index < 0 || Index >= Count) RaiseIndexError(Index);
  return Order ? (*Order)[size_t(Index)] : FDefs[Index];
}

Integer TgwValueDefs::IndexOf(const TgwValueDef* Def) const {
  return FDefs.IndexOf(Def);
}

Integer TgwValueDefs::KeptCount() const {
  return Integer(std::count_if(FDefs.begin(), FDefs.end(),
                               [](const TgwValueDef* Def) { return Def->KeepsValue(); }));
}

void TgwValueDefs::Detach(TgwValueDef* Def) {
  if (FDefs.IndexOf(Def) < 0) return;
  if (FStorage->FStreamOrder) {
    auto& Order = *FStorage->FStreamOrder;
    Order.erase(std::remove(Order.begin(), Order.end(), Def), Order.end());
  }
  FStorage->DropColumn(Def);
  FDefs.Extract(Def);
  Def->FOwner = nullptr;
  Integer Offset = FStartOffset;
  for (TgwValueDef* Each : FDefs)
    Each->LayOut(Offset);
  FRecordSize = Offset;
}

GW_DEFINE_CLASS(TgwInternalValueDefs) {}

TClassOf<TgwValueDef> TgwInternalValueDefs::DefClass() const {
  return TClassOf<TgwValueDef>(TgwInternalValueDef::StaticClass());
}

TgwInternalValueDef* TgwInternalValueDefs::FindForLink(const TObject* AObject) const {
  for (Integer I = DefCount() - 1; I >= 0; --I) {
    auto* Def = static_cast<TgwInternalValueDef*>(DefAt(I));
    if (Def->MainDef() == AObject) return Def;
  }
  return nullptr;
}

void TgwInternalValueDefs::DropForLink(const TObject* AObject) {
  delete FindForLink(AObject);
}

// --- Value-definition readers ------------------------------------------------------------

GW_DEFINE_CLASS(TgwValueDefReader) {}

String TgwValueDefReader::TextFor(TgwValueDef*) {
  return String();
}
Variant TgwValueDefReader::ValueFor(TgwValueDef*) {
  return Null();
}
bool TgwValueDefReader::SkipsDef(TgwValueDef*) {
  return false;
}

// --- Columns ------------------------------------------------------------------------------

void TgwRecordBits::Resize(Integer Count) {
  FWords.resize((size_t(Count) + 63) / 64, 0);
  if (Count & 63) FWords.back() &= (UInt64(1) << (Count & 63)) - 1;
}

void TgwRecordBits::Insert(Integer Index, Integer Count) {
  Resize(Count + 1);
  const size_t At = size_t(Index) >> 6;
  const UInt64 Low = (UInt64(1) << (Index & 63)) - 1;
  for (size_t K = FWords.size() - 1; K > At; --K)
    FWords[K] = (FWords[K] << 1) | (FWords[K - 1] >> 63);
  FWords[At] = (FWords[At] & Low) | ((FWords[At] & ~Low) << 1);
}

void TgwRecordBits::Erase(Integer Index, Integer Count) {
  const size_t At = size_t(Index) >> 6;
  const UInt64 Low = (UInt64(1) << (Index & 63)) - 1;
  FWords[At] = (FWords[At] & Low) | ((FWords[At] >> 1) & ~Low);
  for (size_t K = At; K + 1 < FWords.size(); ++K) {
    FWords[K] |= FWords[K + 1] << 63;
    FWords[K + 1] >>= 1;
  }
  Resize(Count - 1);
}

TgwValueColumn::TgwValueColumn(Integer PartSize, bool KeepsTexts, Integer Count)
    : FPartSize(PartSize), FKeepsTexts(KeepsTexts), FParts(size_t(Count) * size_t(PartSize), 0),
      FTexts(KeepsTexts ? size_t(Count) * size_t(gwBufferRefSize) : 0, 0) {
  FPresent.Resize(Count);
}

namespace {

// Whether values of the type own memory that releasing them frees.
bool HoldsValues(TgwValueTypeClass Type) {
  return Type->InheritsFrom(TgwStringValueType::StaticClass()) ||
         Type->InheritsFrom(TgwVariantValueType::StaticClass()) ||
         Type->InheritsFrom(TgwObjectValueType::StaticClass());
}

} // namespace

// --- Data storage -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataStorage) {}

TgwDataStorage::TgwDataStorage()
    : FValueDefs(std::make_unique<TgwValueDefs>(this)),
      FInternalDefs(std::make_unique<TgwInternalValueDefs>(this)) {
  FValueDefs->LayOutAll(HeaderSize());
  FInternalDefs->LayOutAll(HeaderSize());
}

TgwDataStorage::~TgwDataStorage() {
  Reset(false);
  FDestroying = true;
  FValueDefs.reset();
  FInternalDefs.reset();
}

void TgwDataStorage::LayOutDefs(TgwValueDefs* Defs) {
  ++FChangeCount;
  Defs->LayOutAll(HeaderSize());
}

void TgwDataStorage::DefsChanged(TgwValueDef*, bool) {
  ++FChangeCount;
}

TgwValueDefs* TgwDataStorage::DefsForRecord(Integer RecordIndex) const {
  if (RecordIndex < 0) return FInternalDefs.get();
  return FValueDefs.get();
}

void TgwDataStorage::MatchColumns(TgwValueDefs* Defs) {
  if (FDestroying) return;
  const Integer Count = SlotsOf(Defs->IsInternal()).Count;
  for (TgwValueDef* Def : Defs->FDefs) {
    if (!Def->HasPart()) {
      DropColumn(Def);
      continue;
    }
    if (!Def->FColumn) {
      Def->FColumn = std::make_unique<TgwValueColumn>(Def->ValueSize(), Def->HasTextSlot(), Count);
      continue;
    }
    TgwValueColumn& Column = *Def->FColumn;
    if (Column.FKeepsTexts == Def->HasTextSlot()) continue;
    if (Column.FKeepsTexts)
      for (Integer Slot = 0; Slot < Count; ++Slot)
        Def->ValueTypeClass()->ReleaseText(Column.TextSlot(Slot));
    Column.FTexts.assign(Def->HasTextSlot() ? size_t(Count) * size_t(gwBufferRefSize) : 0, 0);
    Column.FKeepsTexts = Def->HasTextSlot();
  }
}

void TgwDataStorage::DropColumn(TgwValueDef* Def) {
  if (!Def->FColumn) return;
  TgwValueColumn& Column = *Def->FColumn;
  const TgwValueTypeClass Type = Def->ValueTypeClass();
  const Integer Count = SlotsOf(Def->Owner()->IsInternal()).Count;
  for (Integer Slot = 0; Slot < Count; ++Slot) {
    if (Column.HasValue(Slot)) Type->ReleaseValue(Column.Part(Slot));
    if (Column.FKeepsTexts) Type->ReleaseText(Column.TextSlot(Slot));
  }
  Def->FColumn.reset();
}

Integer TgwDataStorage::SlotOf(Integer RecordIndex) const {
  const bool Internal = RecordIndex < 0;
  const Int64 Slot = Internal ? -(Int64(RecordIndex) + 1) : Int64(RecordIndex);
  if (Slot >= SlotsOf(Internal).Count) RaiseIndexError(RecordIndex);
  return Integer(Slot);
}

void TgwDataStorage::InsertSlots(bool Internal, Integer At, Integer Count) {
  TRecordSlots& Slots = SlotsOf(Internal);
  const Integer Old = Slots.Count;
  if (At == Old) {
    const Integer New = Old + Count;
    Slots.Buffers.Resize(New);
    if (FKeepsRecordIds) Slots.Ids.resize(size_t(New), 0);
    if (Internal) Slots.Flags.resize(size_t(New), 0);
    for (TgwValueDef* Def : (Internal ? FInternalDefs.get() : FValueDefs.get())->FDefs)
      if (TgwValueColumn* Column = Def->FColumn.get()) {
        Column->FParts.resize(size_t(New) * size_t(Column->FPartSize), 0);
        Column->FPresent.Resize(New);
        if (Column->FKeepsTexts) Column->FTexts.resize(size_t(New) * size_t(gwBufferRefSize), 0);
      }
    Slots.Count = New;
    return;
  }
  for (Integer K = 0; K < Count; ++K) {
    Slots.Buffers.Insert(At, Slots.Count);
    if (FKeepsRecordIds) Slots.Ids.insert(Slots.Ids.begin() + At, 0);
    if (Internal) Slots.Flags.insert(Slots.Flags.begin() + At, 0);
    for (TgwValueDef* Def : (Internal ? FInternalDefs.get() : FValueDefs.get())->FDefs)
      if (TgwValueColumn* Column = Def->FColumn.get()) {
        const size_t Size = size_t(Column->FPartSize);
        Column->FParts.insert(Column->FParts.begin() + ptrdiff_t(size_t(At) * Size), Size, 0);
        Column->FPresent.Insert(At, Slots.Count);
        if (Column->FKeepsTexts)
          Column->FTexts.insert(Column->FTexts.begin() + ptrdiff_t(size_t(At) * gwBufferRefSize),
                                size_t(gwBufferRefSize), 0);
      }
    ++Slots.Count;
  }
}

void TgwDataStorage::EraseSlot(bool Internal, Integer At) {
  ReleaseSlot(Internal, At);
  TRecordSlots& Slots = SlotsOf(Internal);
  Slots.Buffers.Erase(At, Slots.Count);
  if (FKeepsRecordIds) Slots.Ids.erase(Slots.Ids.begin() + At);
  if (Internal) Slots.Flags.erase(Slots.Flags.begin() + At);
  for (TgwValueDef* Def : (Internal ? FInternalDefs.get() : FValueDefs.get())->FDefs)
    if (TgwValueColumn* Column = Def->FColumn.get()) {
      const size_t Size = size_t(Column->FPartSize);
      const auto From = Column->FParts.begin() + ptrdiff_t(size_t(At) * Size);
      Column->FParts.erase(From, From + ptrdiff_t(Size));
      Column->FPresent.Erase(At, Slots.Count);
      if (Column->FKeepsTexts) {
        const auto Text = Column->FTexts.begin() + ptrdiff_t(size_t(At) * gwBufferRefSize);
        Column->FTexts.erase(Text, Text + gwBufferRefSize);
      }
    }
  --Slots.Count;
}

void TgwDataStorage::TruncateSlots(bool Internal, Integer Count) {
  TRecordSlots& Slots = SlotsOf(Internal);
  for (Integer Slot = Count; Slot < Slots.Count; ++Slot)
    ReleaseSlot(Internal, Slot);
  Slots.Buffers.Resize(Count);
  if (FKeepsRecordIds) Slots.Ids.resize(size_t(Count));
  if (Internal) Slots.Flags.resize(size_t(Count));
  for (TgwValueDef* Def : (Internal ? FInternalDefs.get() : FValueDefs.get())->FDefs)
    if (TgwValueColumn* Column = Def->FColumn.get()) {
      Column->FParts.resize(size_t(Count) * size_t(Column->FPartSize));
      Column->FPresent.Resize(Count);
      if (Column->FKeepsTexts) Column->FTexts.resize(size_t(Count) * size_t(gwBufferRefSize));
    }
  Slots.Count = Count;
}

void TgwDataStorage::ReleaseSlot(bool Internal, Integer Slot) {
  TRecordSlots& Slots = SlotsOf(Internal);
  if (!Slots.Buffers.Get(Slot)) return; // a record without a buffer holds nothing
  for (TgwValueDef* Def : (Internal ? FInternalDefs.get() : FValueDefs.get())->FDefs) {
    TgwValueColumn* Column = Def->FColumn.get();
    if (!Column) continue;
    Byte* const Part = Column->Part(Slot);
    if (Column->HasValue(Slot)) {
      Def->ValueTypeClass()->ReleaseValue(Part);
      std::memset(Part, 0, size_t(Column->FPartSize));
      Column->FPresent.Reset(Slot);
    }
    if (Column->FKeepsTexts) Def->ValueTypeClass()->ReleaseText(Column->TextSlot(Slot));
  }
  Slots.Buffers.Reset(Slot);
  if (FKeepsRecordIds) Slots.Ids[size_t(Slot)] = 0;
  if (Internal) Slots.Flags[size_t(Slot)] = 0;
}

void TgwDataStorage::ReleaseAll(bool Internal) {
  TRecordSlots& Slots = SlotsOf(Internal);
  for (TgwValueDef* Def : (Internal ? FInternalDefs.get() : FValueDefs.get())->FDefs) {
    TgwValueColumn* Column = Def->FColumn.get();
    if (!Column) continue;
    const TgwValueTypeClass Type = Def->ValueTypeClass();
    const bool Held = HoldsValues(Type);
    for (Integer Slot = 0; Slot < Slots.Count; ++Slot) {
      if (Held && Column->HasValue(Slot)) Type->ReleaseValue(Column->Part(Slot));
      if (Column->FKeepsTexts) Type->ReleaseText(Column->TextSlot(Slot));
    }
    std::fill(Column->FParts.begin(), Column->FParts.end(), 0);
    Column->FPresent.ClearAll();
  }
  Slots.Buffers.ClearAll();
  std::fill(Slots.Ids.begin(), Slots.Ids.end(), 0);
  std::fill(Slots.Flags.begin(), Slots.Flags.end(), 0);
}

void TgwDataStorage::ResizeIds() {
  for (const bool Internal : {false, true}) {
    TRecordSlots& Slots = SlotsOf(Internal);
    if (FKeepsRecordIds)
      Slots.Ids.assign(size_t(Slots.Count), 0);
    else
      std::vector<Integer>().swap(Slots.Ids);
  }
}

bool TgwDataStorage::HasBuffer(Integer RecordIndex) const {
  return HasBufferAt(RecordIndex < 0, SlotOf(RecordIndex));
}

void TgwDataStorage::MakeBuffer(Integer RecordIndex) {
  SlotsOf(RecordIndex < 0).Buffers.Set(SlotOf(RecordIndex));
}

void TgwDataStorage::ReleaseBuffer(Integer RecordIndex) {
  ReleaseSlot(RecordIndex < 0, SlotOf(RecordIndex));
}

TgwValueDef* TgwDataStorage::DefFor(Integer RecordIndex, TgwValueDef* Def) const {
  if (!Def || !Def->Owner()) return nullptr;
  const bool InternalDef = Def->Owner()->IsInternal();
  TgwValueDef* Result = Def;
  if (RecordIndex < 0 && !InternalDef)
    Result = Def->FTwin;
  else if (RecordIndex >= 0 && InternalDef)
    Result = nullptr;
  return Result && Result->HasPart() ? Result : nullptr;
}

const TgwValueColumn* TgwDataStorage::ColumnOf(const TgwValueDef* Def) const {
  if (!Def || !Def->Owner() || Def->Owner()->IsInternal() || !Def->HasPart()) return nullptr;
  return Def->FColumn.get();
}

// --- Records --------------------------------------------------------------------------

void TgwDataStorage::AssignNewId(Integer RecordIndex) {
  if (!FKeepsRecordIds) return;
  MakeBuffer(RecordIndex);
  Integer& Id = SlotsOf(RecordIndex < 0).Ids[size_t(SlotOf(RecordIndex))];
  if (Id == 0) Id = FRecordIdCounter++;
}

void TgwDataStorage::GiveIdsAgain() {
  if (FRecords.Count == 0) FRecordIdCounter = 1;
  if (!FKeepsRecordIds) return;
  for (Integer I = 0; I < CountOfRecords(); ++I)
    AssignNewId(I);
}

void TgwDataStorage::ResizeRecords(Integer Count) {
  ++FChangeCount;
  if (Count < 0) Count = 0;
  const Integer Old = CountOfRecords();
  if (Count > Old) {
    InsertSlots(false, Old, Count - Old);
    for (Integer I = Old; I < Count; ++I)
      AssignNewId(I);
    return;
  }
  TruncateSlots(false, Count);
  if (FRecords.Count == 0) FRecordIdCounter = 1;
}

Integer TgwDataStorage::AddRecordSlot() {
  ++FChangeCount;
  InsertSlots(false, CountOfRecords(), 1);
  const Integer Index = CountOfRecords() - 1;
  AssignNewId(Index);
  return Index;
}

void TgwDataStorage::InsertRecordSlot(Integer Index) {
  ++FChangeCount;
  if (Index < 0 || Index > CountOfRecords()) RaiseIndexError(Index);
  InsertSlots(false, Index, 1);
  AssignNewId(Index);
}

void TgwDataStorage::RemoveRecord(Integer Index) {
  ++FChangeCount;
  if (Index < 0) {
    FreeInternalRecord(Index);
    return;
  }
  EraseSlot(false, SlotOf(Index));
  if (FRecords.Count == 0) FRecordIdCounter = 1;
}

Integer TgwDataStorage::NewInternalRecord() {
  Integer Index = -1;
  for (; - Index <= CountOfInternalRecords(); --Index) {
    const Integer Slot = -Index - 1;
    if (!FInternalRecords.Buffers.Get(Slot) || !(FInternalRecords.Flags[size_t(Slot)] & InUseFlag))
      break;
  }
  if (-Index > CountOfInternalRecords()) InsertSlots(true, CountOfInternalRecords(), 1);
  ReleaseBuffer(Index);
  MakeBuffer(Index);
  FInternalRecords.Flags[size_t(-Index - 1)] |= InUseFlag;
  return Index;
}

void TgwDataStorage::FreeInternalRecord(Integer Index) {
  if (Index >= 0) RaiseIndexError(Index);
  ReleaseBuffer(Index);
}

void TgwDataStorage::DropInternalRecords() {
  TruncateSlots(true, 0);
  if (FOnInternalRecordsDropped) FOnInternalRecordsDropped(this);
}

void TgwDataStorage::DropRecordBuffers(bool EmptyList) {
  ++FChangeCount;
  ReleaseAll(false);
  if (EmptyList) {
    FRecords = TRecordSlots();
    for (TgwValueDef* Def : FValueDefs->FDefs)
      if (Def->FColumn)
        Def->FColumn =
            std::make_unique<TgwValueColumn>(Def->ValueSize(), Def->HasTextSlot(), Integer(0));
  }
  GiveIdsAgain();
}

void TgwDataStorage::Reset(bool KeepInternal) {
  ++FChangeCount;
  if (!KeepInternal) DropInternalRecords();
  DropRecordBuffers(true);
}

void TgwDataStorage::FinishLoad() {
  FRecords.Buffers.ShrinkToFit();
  FRecords.Ids.shrink_to_fit();
  for (TgwValueDef* Def : FValueDefs->FDefs)
    if (TgwValueColumn* Column = Def->FColumn.get()) {
      Column->FParts.shrink_to_fit();
      Column->FPresent.ShrinkToFit();
      Column->FTexts.shrink_to_fit();
    }
}

void TgwDataStorage::SetKeepsRecordIds(bool Value) {
  if (FKeepsRecordIds == Value) return;
  ReleaseAll(false);
  FKeepsRecordIds = Value;
  ResizeIds();
  LayOutDefs(FValueDefs.get());
  LayOutDefs(FInternalDefs.get());
  GiveIdsAgain();
}

void TgwDataStorage::SetValuesKeptOnly(bool Value) {
  if (FValuesKeptOnly == Value) return;
  ReleaseAll(false);
  FValuesKeptOnly = Value;
  LayOutDefs(FValueDefs.get());
}

// --- Values ---------------------------------------------------------------------------

Variant TgwDataStorage::ReadValue(Integer RecordIndex, TgwValueDef* Def) const {
  const Integer Slot = SlotOf(RecordIndex);
  const TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Target || !Target->FColumn->HasValue(Slot)) return Null();
  return Target->ValueTypeClass()->LoadAsVariant(Target->FColumn->Part(Slot));
}

void TgwDataStorage::WriteValue(Integer RecordIndex, TgwValueDef* Def, const Variant& Value) {
  ++FChangeCount;
  const Integer Slot = SlotOf(RecordIndex);
  TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Target) return;
  SlotsOf(RecordIndex < 0).Buffers.Set(Slot);
  TgwValueColumn& Column = *Target->FColumn;
  Byte* const Part = Column.Part(Slot);
  TgwValueTypeClass Type = Target->ValueTypeClass();
  if (VarIsNull(Value)) {
    if (Column.HasValue(Slot)) {
      Type->ReleaseValue(Part);
      std::memset(Part, 0, size_t(Column.FPartSize));
      Column.FPresent.Reset(Slot);
    }
    return;
  }
  Type->StoreFromVariant(Part, Value);
  Column.FPresent.Set(Slot);
}

String TgwDataStorage::ReadText(Integer RecordIndex, TgwValueDef* Def) const {
  const Integer Slot = SlotOf(RecordIndex);
  return TextAt(DefFor(RecordIndex, Def), RecordIndex < 0, Slot);
}

// The data records' definition and column are looked up once; their
// values are read down the column.
void TgwDataStorage::ReadTexts(TgwValueDef* Def, std::span<const Integer> RecordIndexes,
                               std::span<String> Texts) const {
  const TgwValueDef* const Target = DefFor(0, Def);
  if (!Target || Target->FColumn->FKeepsTexts) {
    for (size_t I = 0; I < RecordIndexes.size(); ++I) {
      const Integer RecordIndex = RecordIndexes[I];
      Texts[I] =
          RecordIndex < 0 ? ReadText(RecordIndex, Def) : TextAt(Target, false, SlotOf(RecordIndex));
    }
    return;
  }
  // The data records' values go to their type in one run; an internal
  // record's text is read alone.
  const TgwValueColumn& Column = *Target->FColumn;
  std::vector<const Byte*> Parts(RecordIndexes.size(), nullptr);
  for (size_t I = 0; I < RecordIndexes.size(); ++I) {
    const Integer RecordIndex = RecordIndexes[I];
    if (RecordIndex < 0) continue;
    const Integer Slot = SlotOf(RecordIndex);
    if (HasBufferAt(false, Slot) && Column.HasValue(Slot)) Parts[I] = Column.Part(Slot);
  }
  Target->ValueTypeClass()->DefaultTexts(Parts, Texts);
  for (size_t I = 0; I < RecordIndexes.size(); ++I)
    if (RecordIndexes[I] < 0) Texts[I] = ReadText(RecordIndexes[I], Def);
}

String TgwDataStorage::TextAt(const TgwValueDef* Target, bool Internal, Integer Slot) const {
  if (!Target || !HasBufferAt(Internal, Slot)) return String();
  const TgwValueColumn& Column = *Target->FColumn;
  TgwValueTypeClass Type = Target->ValueTypeClass();
  if (Column.FKeepsTexts) return Type->LoadText(Column.TextSlot(Slot));
  if (!Column.HasValue(Slot)) return String();
  return Type->DefaultText(Column.Part(Slot));
}

void TgwDataStorage::WriteText(Integer RecordIndex, TgwValueDef* Def, const String& Text) {
  ++FChangeCount;
  const Integer Slot = SlotOf(RecordIndex);
  TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Target) return;
  SlotsOf(RecordIndex < 0).Buffers.Set(Slot);
  if (Target->FColumn->FKeepsTexts)
    Target->ValueTypeClass()->StoreText(Target->FColumn->TextSlot(Slot), Text);
}

bool TgwDataStorage::ValueForCompare(Integer RecordIndex, TgwValueDef* Def,
                                     const void*& Value) const {
  const Integer Slot = SlotOf(RecordIndex);
  const TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Target || !Target->FColumn->HasValue(Slot)) return true;
  Value = Target->ValueTypeClass()->ResolveBuffer(Target->FColumn->Part(Slot));
  return false;
}

Integer TgwDataStorage::CompareRecordValues(Integer RecordA, Integer RecordB,
                                            TgwValueDef* Def) const {
  const Integer SlotA = SlotOf(RecordA);
  const Integer SlotB = SlotOf(RecordB);
  const TgwValueDef* const DefA = DefFor(RecordA, Def);
  const TgwValueDef* const DefB = DefFor(RecordB, Def);
  const bool ANull = !DefA || !DefA->FColumn->HasValue(SlotA);
  const bool BNull = !DefB || !DefB->FColumn->HasValue(SlotB);
  if (ANull || BNull) return ANull == BNull ? 0 : (ANull ? -1 : 1);
  return DefA->ValueTypeClass()->CompareStored(DefA->FColumn->Part(SlotA),
                                               DefB->FColumn->Part(SlotB));
}

Integer TgwDataStorage::RecordIdOf(Integer RecordIndex) {
  MakeBuffer(RecordIndex);
  return FKeepsRecordIds ? SlotsOf(RecordIndex < 0).Ids[size_t(SlotOf(RecordIndex))] : 0;
}

void TgwDataStorage::SetRecordIdOf(Integer RecordIndex, Integer Id) {
  if (!FKeepsRecordIds) return;
  MakeBuffer(RecordIndex);
  SlotsOf(RecordIndex < 0).Ids[size_t(SlotOf(RecordIndex))] = Id;
}

void TgwDataStorage::FillRecord(Integer RecordIndex, TgwValueDefReader* Reader) {
  ++FChangeCount;
  MakeBuffer(RecordIndex);
  TgwValueDefs* const Defs = DefsForRecord(RecordIndex);
  for (TgwValueDef* Def : Defs->FDefs) {
    if (Reader->SkipsDef(Def)) continue;
    WriteValue(RecordIndex, Def, Reader->ValueFor(Def));
    if (Def->KeepsText()) WriteText(RecordIndex, Def, Reader->TextFor(Def));
  }
}

void TgwDataStorage::ForEachValueDef(Integer RecordIndex, Pointer Extra, TgwValueDefReader* Reader,
                                     TObject* Controller, TgwValueDefProc Callback) {
  TgwValueDefs* const Defs = DefsForRecord(RecordIndex);
  for (Integer I = 0; I < Defs->DefCount(); ++I)
    Callback(Controller, Defs->FDefs[I], RecordIndex, Reader, Extra);
}

// --- Record stream --------------------------------------------------------------------

void TgwDataStorage::OpenStreamOrder(TgwValueDefCompare Compare) {
  auto Order = std::make_unique<std::vector<TgwValueDef*>>(FValueDefs->FDefs.begin(),
                                                           FValueDefs->FDefs.end());
  if (Order->size() > 1)
    ListQuickSort(Order->data(), 0, Integer(Order->size()) - 1,
                  [Compare](TgwValueDef* A, TgwValueDef* B) { return Compare(A, B); });
  FStreamOrder = std::move(Order);
}

void TgwDataStorage::CloseStreamOrder() {
  FStreamOrder.reset();
}

void TgwDataStorage::SaveToStream(Integer RecordIndex, TStream* Stream) {
  const Integer Slot = SlotOf(RecordIndex);
  const bool Internal = RecordIndex < 0;
  if (!HasBufferAt(Internal, Slot)) {
    gwWriteByte(Stream, 1);
    return;
  }
  gwWriteByte(Stream, 0);
  if (FKeepsRecordIds) gwWriteInt32(Stream, SlotsOf(Internal).Ids[size_t(Slot)]);
  for (Integer I = 0; I < FValueDefs->DefCount(); ++I) {
    TgwValueDef* const Def = FValueDefs->DefAt(I);
    if (!Def->StreamStored()) continue;
    const TgwValueDef* const Target = DefFor(RecordIndex, Def);
    const TgwValueColumn* const Column = Target ? Target->FColumn.get() : nullptr;
    if (!Column || !Column->HasValue(Slot)) {
      gwWriteByte(Stream, 1);
    } else {
      gwWriteByte(Stream, 0);
      Target->ValueTypeClass()->WriteValueToStream(Column->Part(Slot), Stream);
    }
    if (Column && Column->FKeepsTexts)
      Target->ValueTypeClass()->WriteTextToStream(Column->TextSlot(Slot), Stream);
  }
}

namespace {

// One stream definition's part of a record read from a stream, before it
// goes in.
struct TReadPart {
  const TgwValueDef* Target = nullptr;
  bool Present = false;
  size_t At = 0; // the value part, then the text slot, in the scratch bytes
};

void ReleaseReadParts(const std::vector<TReadPart>& Parts, std::vector<Byte>& Scratch) {
  for (const TReadPart& Read : Parts) {
    if (!Read.Target) continue;
    TgwValueTypeClass Type = Read.Target->ValueTypeClass();
    if (Read.Present) Type->ReleaseValue(Scratch.data() + Read.At);
    if (Read.Target->HasTextSlot())
      Type->ReleaseText(Scratch.data() + Read.At + Read.Target->ValueSize());
  }
}

} // namespace

void TgwDataStorage::LoadFromStream(Integer RecordIndex, TStream* Stream) {
  const Integer Slot = SlotOf(RecordIndex);
  const Byte Empty = gwReadByte(Stream);
  if (Empty > 1) gwRaiseReadError();
  if (Empty == 1) {
    ReleaseBuffer(RecordIndex);
    return;
  }
  const Integer RecordKind = RecordIndex < 0 ? -1 : 0;
  // The record is read whole into scratch parts first.
  std::vector<TReadPart> Parts(size_t(FValueDefs->DefCount()));
  size_t Size = 0;
  for (Integer I = 0; I < FValueDefs->DefCount(); ++I) {
    TgwValueDef* const Def = FValueDefs->DefAt(I);
    TReadPart& Read = Parts[size_t(I)];
    Read.Target = Def->StreamStored() ? DefFor(RecordKind, Def) : nullptr;
    if (!Read.Target) continue;
    Read.At = Size;
    Size += size_t(Read.Target->ValueSize()) + (Read.Target->HasTextSlot() ? gwBufferRefSize : 0);
  }
  std::vector<Byte> Scratch(Size, 0);
  Integer Id = 0;
  try {
    if (FKeepsRecordIds) {
      Id = gwReadInt32(Stream);
      // Ids come from a counter that starts at 1 and must still have a successor.
      if (Id < 0 || Id == std::numeric_limits<Integer>::max()) gwRaiseReadError();
    }
    for (Integer I = 0; I < FValueDefs->DefCount(); ++I) {
      TgwValueDef* const Def = FValueDefs->DefAt(I);
      if (!Def->StreamStored()) continue;
      TReadPart& Read = Parts[size_t(I)];
      const Byte NullFlag = gwReadByte(Stream);
      if (NullFlag > 1) gwRaiseReadError();
      if (NullFlag == 0) {
        TgwValueTypeClass Type = Def->ValueTypeClass();
        if (Read.Target) {
          Type->ReadValueFromStream(Scratch.data() + Read.At, Stream);
          Read.Present = true;
        } else {
          // Not kept here: read past the value.
          std::vector<Byte> Discard(size_t(Type->ValueByteSize()) + 1, 0);
          Type->ReadValueFromStream(Discard.data(), Stream);
          Type->ReleaseValue(Discard.data());
        }
      }
      if (Read.Target && Read.Target->HasTextSlot())
        Read.Target->ValueTypeClass()->ReadTextFromStream(
            Scratch.data() + Read.At + Read.Target->ValueSize(), Stream);
    }
  } catch (const EReadError&) {
    ReleaseReadParts(Parts, Scratch);
    throw;
  } catch (const Exception&) {
    // A value the stream holds that its type cannot take.
    ReleaseReadParts(Parts, Scratch);
    gwRaiseReadError();
  }

  // Everything was read: move the values in, releasing those they replace.
  MakeBuffer(RecordIndex);
  for (const TReadPart& Read : Parts) {
    if (!Read.Target) continue;
    TgwValueColumn& Column = *Read.Target->FColumn;
    TgwValueTypeClass Type = Read.Target->ValueTypeClass();
    Byte* const To = Column.Part(Slot);
    const Byte* const From = Scratch.data() + Read.At;
    if (Column.FKeepsTexts) {
      Type->ReleaseText(Column.TextSlot(Slot));
      std::memcpy(Column.TextSlot(Slot), From + Read.Target->ValueSize(), gwBufferRefSize);
    }
    if (Read.Present && !CarriesItsValue(Type)) {
      // Nothing of the value was in the stream: the one held stays.
      Column.FPresent.Set(Slot);
      continue;
    }
    if (Column.HasValue(Slot)) Type->ReleaseValue(To);
    std::memcpy(To, From, size_t(Column.FPartSize));
    if (Read.Present)
      Column.FPresent.Set(Slot);
    else
      Column.FPresent.Reset(Slot);
  }
  if (FKeepsRecordIds) {
    SlotsOf(RecordIndex < 0).Ids[size_t(Slot)] = Id;
    if (FRecordIdCounter <= Id) FRecordIdCounter = Id + 1;
  }
}

// --- Lookup list ----------------------------------------------------------------------

bool TgwLookupList::LocateValue(const Variant& Value, Integer& Index) const {
  return gwBinarySearch(
      Count(), [&](Integer I) { return gwCompareVariants(FEntries[size_t(I)]->Value, Value); },
      Index);
}

void TgwLookupList::InsertEntry(Integer Index, const Variant& Value, const String& Text) {
  if (Index < 0 || Index > Count()) RaiseIndexError(Index);
  FEntries.insert(FEntries.begin() + Index,
                  std::make_unique<TgwLookupListItem>(TgwLookupListItem{Value, Text}));
}

TgwLookupListItem* TgwLookupList::EntryAt(Integer Index) const {
  if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
  return FEntries[size_t(Index)].get();
}
