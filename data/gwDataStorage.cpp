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
  throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

constexpr Byte InUseFlag = 1;

// Object values are never streamed, so loading a record must not touch them.
bool CarriesItsValue(TgwValueTypeClass Type) {
  return !Type->InheritsFrom(TgwObjectValueType::StaticClass());
}

} // namespace

// --- Record buffer pool -------------------------------------------------------------
// Every buffer of one record kind has the same size, so buffers are blocks
// carved out of chunks and named by 4-byte handles (block number + 1; 0 is no
// buffer): a record costs its bytes plus its handle in the record list,
// without per-allocation headers, pointers or alignment padding. Chunk k holds
// 16 << k blocks up to 4096, then 4096 each, so a handle finds its chunk by
// arithmetic.

class TgwRecordBufferPool {
public:
  explicit TgwRecordBufferPool(Integer BufferSize)
      : FBlockSize(std::max<size_t>(size_t(BufferSize), sizeof(TgwBufferHandle))) {}

  // A zeroed block.
  TgwBufferHandle Allocate() {
    TgwBufferHandle Handle = FFree;
    if (Handle) {
      FFree = LoadRaw<TgwBufferHandle>(At(Handle));
    } else {
      if (FCount == std::numeric_limits<TgwBufferHandle>::max()) throw std::bad_alloc();
      Handle = ++FCount;
      if (ChunkOf(Handle - 1) == FChunks.size())
        FChunks.push_back(std::make_unique<Byte[]>(BlocksIn(FChunks.size()) * FBlockSize));
    }
    std::memset(At(Handle), 0, FBlockSize);
    return Handle;
  }

  void Release(TgwBufferHandle Handle) {
    StoreRaw(At(Handle), FFree);
    FFree = Handle;
  }

  Byte* At(TgwBufferHandle Handle) const {
    const size_t Block = Handle - 1;
    const size_t Chunk = ChunkOf(Block);
    return FChunks[Chunk].get() + (Block - FirstBlockOf(Chunk)) * FBlockSize;
  }

private:
  static constexpr size_t GrowingChunks = 8; // 16 .. 2048 blocks
  static constexpr size_t GrowingBlocks = 16 * ((size_t(1) << GrowingChunks) - 1);
  static constexpr size_t FullChunk = 4096;

  static size_t BlocksIn(size_t Chunk) {
    return Chunk < GrowingChunks ? size_t(16) << Chunk : FullChunk;
  }
  static size_t FirstBlockOf(size_t Chunk) {
    return Chunk < GrowingChunks ? 16 * ((size_t(1) << Chunk) - 1)
                                 : GrowingBlocks + (Chunk - GrowingChunks) * FullChunk;
  }
  static size_t ChunkOf(size_t Block) {
    if (Block < GrowingBlocks) return size_t(std::bit_width(Block / 16 + 1)) - 1;
    return GrowingChunks + (Block - GrowingBlocks) / FullChunk;
  }

  size_t FBlockSize;
  std::vector<std::unique_ptr<Byte[]>> FChunks;
  TgwBufferHandle FCount = 0;
  TgwBufferHandle FFree = 0;
};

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
  ReleaseTextHolder(Part);
}

Variant TgwStringValueType::LoadAsVariant(const Byte* Part) const {
  return PeekValue(HolderAt<const void>(Part));
}

void TgwStringValueType::ReadValueFromStream(Byte* Part, TStream* Stream) const {
  StoreTextHolder(Part, gwReadAnsiString(Stream));
}

void TgwStringValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  StoreTextHolder(Part, Value.AsString());
}

void TgwStringValueType::WriteValueToStream(const Byte* Part, TStream* Stream) const {
  gwWriteAnsiString(Stream, TextOfHolder(HolderAt<const void>(Part)));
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
  return HolderAt<const void>(Part);
}

// WideString

GW_DEFINE_VALUE_TYPE(TgwWideStringValueType)

void TgwWideStringValueType::ReleaseValue(Byte* Part) const {
  ReleaseTextHolder(Part);
}

Variant TgwWideStringValueType::LoadAsVariant(const Byte* Part) const {
  return PeekValue(HolderAt<const void>(Part));
}

void TgwWideStringValueType::ReadValueFromStream(Byte* Part, TStream* Stream) const {
  StoreTextHolder(Part, BytesOf(gwReadWideString(Stream)));
}

void TgwWideStringValueType::StoreFromVariant(Byte* Part, const Variant& Value) const {
  StoreTextHolder(Part, BytesOf(Value.AsWideString()));
}

void TgwWideStringValueType::WriteValueToStream(const Byte* Part, TStream* Stream) const {
  const void* Holder = HolderAt<const void>(Part);
  gwWriteWideString(Stream, Holder ? WideTextOfHolder(Holder) : WideString());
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
  try {
    return VarToStr(LoadAsVariant(Part));
  } catch (const Exception&) {
  }
  try {
    return DateTimeToStr(LoadRaw<Double>(Part));
  } catch (const Exception&) {
    return String();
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
  std::vector<TgwDataStorage::TPartLayout> Old;
  Old.reserve(FDefs.size());
  for (const TgwValueDef* Def : FDefs)
    Old.push_back(TgwDataStorage::LayoutOf(Def));
  const Integer OldStart = FStartOffset;
  Integer Offset = StartOffset;
  for (TgwValueDef* Def : FDefs)
    Def->LayOut(Offset);
  FStartOffset = StartOffset;
  FRecordSize = Offset;
  FStorage->MigrateBuffers(this, Old, OldStart);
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
  FDefs.push_back(Def.release());
  FStorage->LayOutDefs(this);
  return FDefs.back();
}

void TgwValueDefs::FreeAll() {
  while (!FDefs.empty())
    delete FDefs.back();
}

TgwValueDef* TgwValueDefs::DefAt(Integer Index) const {
  const auto* Order = IsInternal() ? nullptr : FStorage->FStreamOrder.get();
  const auto& Defs = Order ? *Order : FDefs;
  if (Index < 0 || size_t(Index) >= Defs.size()) RaiseIndexError(Index);
  return Defs[size_t(Index)];
}

Integer TgwValueDefs::IndexOf(const TgwValueDef* Def) const {
  const auto It = std::find(FDefs.begin(), FDefs.end(), Def);
  return It == FDefs.end() ? -1 : Integer(It - FDefs.begin());
}

Integer TgwValueDefs::KeptCount() const {
  return Integer(std::count_if(FDefs.begin(), FDefs.end(),
                               [](const TgwValueDef* Def) { return Def->KeepsValue(); }));
}

void TgwValueDefs::Detach(TgwValueDef* Def) {
  const auto It = std::find(FDefs.begin(), FDefs.end(), Def);
  if (It == FDefs.end()) return;
  if (FStorage->FStreamOrder) {
    auto& Order = *FStorage->FStreamOrder;
    Order.erase(std::remove(Order.begin(), Order.end(), Def), Order.end());
  }
  std::vector<TgwDataStorage::TPartLayout> Old;
  for (const TgwValueDef* Each : FDefs)
    Old.push_back(TgwDataStorage::LayoutOf(Each));
  FDefs.erase(It);
  Def->FOwner = nullptr;
  Integer Offset = FStartOffset;
  for (TgwValueDef* Each : FDefs)
    Each->LayOut(Offset);
  FRecordSize = Offset;
  FStorage->MigrateBuffers(this, Old, FStartOffset);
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

// --- Data storage -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwDataStorage) {}

TgwDataStorage::TgwDataStorage()
    : FValueDefs(std::make_unique<TgwValueDefs>(this)),
      FInternalDefs(std::make_unique<TgwInternalValueDefs>(this)),
      FPool(std::make_unique<TgwRecordBufferPool>(1)),
      FInternalPool(std::make_unique<TgwRecordBufferPool>(1)) {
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
  Defs->LayOutAll(HeaderSize());
}

void TgwDataStorage::DefsChanged(TgwValueDef*, bool) {}

TgwValueDefs* TgwDataStorage::DefsForRecord(Integer RecordIndex) const {
  if (RecordIndex < 0) return FInternalDefs.get();
  return FValueDefs.get();
}

TgwDataStorage::TPartLayout TgwDataStorage::LayoutOf(const TgwValueDef* Def) {
  return {Def,
          Def->ValueTypeClass(),
          Def->Offset(),
          Def->PartSize(),
          Def->ValueSize(),
          Def->HasTextSlot()};
}

void TgwDataStorage::ReleasePart(Byte* Buffer, const TPartLayout& Part) {
  if (Part.PartSize == 0) return;
  Byte* const At = Buffer + Part.Offset;
  if (*At) Part.Type->ReleaseValue(At + 1);
  if (Part.HasTextSlot) Part.Type->ReleaseText(At + 1 + Part.ValueSize);
}

void TgwDataStorage::ReleaseParts(Byte* Buffer, const TgwValueDefs* Defs) {
  for (const TgwValueDef* Def : Defs->FDefs)
    ReleasePart(Buffer, LayoutOf(Def));
}

void TgwDataStorage::MigrateBuffers(TgwValueDefs* Defs, const std::vector<TPartLayout>& OldLayout,
                                    Integer OldStartOffset) {
  if (FDestroying) return;
  const bool Internal = Defs->IsInternal();
  auto& Pool = Internal ? FInternalPool : FPool;
  std::vector<TPartLayout> NewLayout;
  for (Integer I = 0; I < Defs->DefCount(); ++I)
    NewLayout.push_back(LayoutOf(Defs->FDefs[size_t(I)]));
  auto SameLayout = [&] {
    if (OldStartOffset != Defs->StartOffset() || OldLayout.size() != NewLayout.size()) return false;
    for (size_t I = 0; I < OldLayout.size(); ++I)
      if (OldLayout[I].Def != NewLayout[I].Def || OldLayout[I].Offset != NewLayout[I].Offset ||
          OldLayout[I].PartSize != NewLayout[I].PartSize ||
          OldLayout[I].HasTextSlot != NewLayout[I].HasTextSlot)
        return false;
    return true;
  };
  if (SameLayout()) return;

  // Where each old part goes (nullptr: it leaves the buffers).
  std::vector<const TPartLayout*> Target(OldLayout.size(), nullptr);
  for (size_t I = 0; I < OldLayout.size(); ++I)
    for (const TPartLayout& New : NewLayout)
      if (New.Def == OldLayout[I].Def && New.PartSize > 0) Target[I] = &New;

  auto NewPool = std::make_unique<TgwRecordBufferPool>(Defs->RecordSize());
  const bool IdsBefore = OldStartOffset >= 5;
  const bool IdsAfter = Defs->StartOffset() >= 5;
  for (TgwBufferHandle& Handle : RecordList(Internal)) {
    if (!Handle) continue;
    Byte* const Buffer = Pool->At(Handle);
    const TgwBufferHandle FreshHandle = NewPool->Allocate();
    Byte* const Fresh = NewPool->At(FreshHandle);
    Fresh[0] = Buffer[0];
    if (IdsBefore && IdsAfter) std::memcpy(Fresh + 1, Buffer + 1, 4);
    for (size_t I = 0; I < OldLayout.size(); ++I) {
      const TPartLayout& Old = OldLayout[I];
      if (Old.PartSize == 0) continue;
      Byte* const From = Buffer + Old.Offset;
      const TPartLayout* New = Target[I];
      if (!New) {
        ReleasePart(Buffer, Old);
        continue;
      }
      Byte* const To = Fresh + New->Offset;
      std::memcpy(To, From, size_t(1 + Old.ValueSize));
      if (Old.HasTextSlot && New->HasTextSlot)
        std::memcpy(To + 1 + New->ValueSize, From + 1 + Old.ValueSize, gwBufferRefSize);
      else if (Old.HasTextSlot)
        Old.Type->ReleaseText(From + 1 + Old.ValueSize);
    }
    Pool->Release(Handle);
    Handle = FreshHandle;
  }
  Pool = std::move(NewPool);
}

TgwBufferHandle& TgwDataStorage::Slot(Integer RecordIndex) {
  auto& List = RecordList(RecordIndex < 0);
  const size_t At = RecordIndex < 0 ? size_t(-(Int64(RecordIndex) + 1)) : size_t(RecordIndex);
  if (At >= List.size()) RaiseIndexError(RecordIndex);
  return List[At];
}

Byte* TgwDataStorage::BufferOf(Integer RecordIndex) const {
  const TgwBufferHandle Handle = const_cast<TgwDataStorage*>(this)->Slot(RecordIndex);
  if (!Handle) return nullptr;
  return (RecordIndex < 0 ? FInternalPool : FPool)->At(Handle);
}

bool TgwDataStorage::HasBuffer(Integer RecordIndex) const {
  return BufferOf(RecordIndex) != nullptr;
}

Byte* TgwDataStorage::MakeBuffer(Integer RecordIndex) {
  TgwBufferHandle& Handle = Slot(RecordIndex);
  TgwRecordBufferPool& Pool = PoolFor(RecordIndex < 0);
  if (!Handle) Handle = Pool.Allocate();
  return Pool.At(Handle);
}

void TgwDataStorage::ReleaseBuffer(Integer RecordIndex) {
  TgwBufferHandle& Handle = Slot(RecordIndex);
  if (!Handle) return;
  const bool Internal = RecordIndex < 0;
  TgwRecordBufferPool& Pool = PoolFor(Internal);
  ReleaseParts(Pool.At(Handle), Internal ? FInternalDefs.get() : FValueDefs.get());
  Pool.Release(Handle);
  Handle = 0;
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

// --- Records --------------------------------------------------------------------------

void TgwDataStorage::AssignNewId(Integer RecordIndex) {
  if (!FKeepsRecordIds) return;
  Byte* const Buffer = MakeBuffer(RecordIndex);
  if (LoadRaw<Integer>(Buffer + 1) == 0) StoreRaw(Buffer + 1, FRecordIdCounter++);
}

void TgwDataStorage::GiveIdsAgain() {
  if (FRecords.empty()) FRecordIdCounter = 1;
  if (!FKeepsRecordIds) return;
  for (Integer I = 0; I < CountOfRecords(); ++I)
    AssignNewId(I);
}

void TgwDataStorage::ResizeRecords(Integer Count) {
  if (Count < 0) Count = 0;
  while (CountOfRecords() < Count)
    AddRecordSlot();
  while (CountOfRecords() > Count) {
    ReleaseBuffer(CountOfRecords() - 1);
    FRecords.pop_back();
  }
  if (FRecords.empty()) FRecordIdCounter = 1;
}

Integer TgwDataStorage::AddRecordSlot() {
  FRecords.push_back(0);
  const Integer Index = CountOfRecords() - 1;
  AssignNewId(Index);
  return Index;
}

void TgwDataStorage::InsertRecordSlot(Integer Index) {
  if (Index < 0 || Index > CountOfRecords()) RaiseIndexError(Index);
  FRecords.insert(FRecords.begin() + Index, 0);
  AssignNewId(Index);
}

void TgwDataStorage::RemoveRecord(Integer Index) {
  if (Index < 0) {
    FreeInternalRecord(Index);
    return;
  }
  ReleaseBuffer(Index);
  FRecords.erase(FRecords.begin() + Index);
  if (FRecords.empty()) FRecordIdCounter = 1;
}

Integer TgwDataStorage::NewInternalRecord() {
  Integer Index = -1;
  for (; - Index <= CountOfInternalRecords(); --Index) {
    const Byte* Buffer = BufferOf(Index);
    if (!Buffer || !(Buffer[0] & InUseFlag)) break;
  }
  if (-Index > CountOfInternalRecords()) FInternalRecords.push_back(0);
  ReleaseBuffer(Index);
  MakeBuffer(Index)[0] |= InUseFlag;
  return Index;
}

void TgwDataStorage::FreeInternalRecord(Integer Index) {
  if (Index >= 0) RaiseIndexError(Index);
  ReleaseBuffer(Index);
}

void TgwDataStorage::DropInternalRecords() {
  for (Integer I = 1; I <= CountOfInternalRecords(); ++I)
    ReleaseBuffer(-I);
  FInternalRecords.clear();
  FInternalPool = std::make_unique<TgwRecordBufferPool>(FInternalDefs->RecordSize());
  if (FOnInternalRecordsDropped) FOnInternalRecordsDropped(this);
}

void TgwDataStorage::DropRecordBuffers(bool EmptyList) {
  for (Integer I = 0; I < CountOfRecords(); ++I)
    ReleaseBuffer(I);
  FPool = std::make_unique<TgwRecordBufferPool>(FValueDefs->RecordSize());
  if (EmptyList) FRecords.clear();
  GiveIdsAgain();
}

void TgwDataStorage::Reset(bool KeepInternal) {
  if (!KeepInternal) DropInternalRecords();
  DropRecordBuffers(true);
}

void TgwDataStorage::SetKeepsRecordIds(bool Value) {
  if (FKeepsRecordIds == Value) return;
  for (Integer I = 0; I < CountOfRecords(); ++I)
    ReleaseBuffer(I);
  FKeepsRecordIds = Value;
  LayOutDefs(FValueDefs.get());
  // Internal buffers share the header: their parts move with it.
  LayOutDefs(FInternalDefs.get());
  GiveIdsAgain();
}

void TgwDataStorage::SetValuesKeptOnly(bool Value) {
  if (FValuesKeptOnly == Value) return;
  for (Integer I = 0; I < CountOfRecords(); ++I)
    ReleaseBuffer(I);
  FValuesKeptOnly = Value;
  LayOutDefs(FValueDefs.get());
}

// --- Values ---------------------------------------------------------------------------

Variant TgwDataStorage::ReadValue(Integer RecordIndex, TgwValueDef* Def) const {
  const Byte* const Buffer = BufferOf(RecordIndex);
  const TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Buffer || !Target || !Buffer[Target->Offset()]) return Null();
  return Target->ValueTypeClass()->LoadAsVariant(Buffer + Target->Offset() + 1);
}

void TgwDataStorage::WriteValue(Integer RecordIndex, TgwValueDef* Def, const Variant& Value) {
  Slot(RecordIndex);
  TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Target) return;
  Byte* const Part = MakeBuffer(RecordIndex) + Target->Offset();
  TgwValueTypeClass Type = Target->ValueTypeClass();
  if (VarIsNull(Value)) {
    if (*Part) {
      Type->ReleaseValue(Part + 1);
      std::memset(Part + 1, 0, size_t(Target->ValueSize()));
      *Part = 0;
    }
    return;
  }
  Type->StoreFromVariant(Part + 1, Value);
  *Part = 1;
}

String TgwDataStorage::ReadText(Integer RecordIndex, TgwValueDef* Def) const {
  const Byte* const Buffer = BufferOf(RecordIndex);
  const TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Buffer || !Target) return String();
  const Byte* const Part = Buffer + Target->Offset();
  TgwValueTypeClass Type = Target->ValueTypeClass();
  if (Target->HasTextSlot()) return Type->LoadText(Part + 1 + Target->ValueSize());
  if (!*Part) return String();
  return Type->DefaultText(Part + 1);
}

void TgwDataStorage::WriteText(Integer RecordIndex, TgwValueDef* Def, const String& Text) {
  Slot(RecordIndex);
  TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Target) return;
  Byte* const Part = MakeBuffer(RecordIndex) + Target->Offset();
  if (Target->HasTextSlot())
    Target->ValueTypeClass()->StoreText(Part + 1 + Target->ValueSize(), Text);
}

bool TgwDataStorage::ValueForCompare(Integer RecordIndex, TgwValueDef* Def,
                                     const void*& Value) const {
  const Byte* const Buffer = BufferOf(RecordIndex);
  const TgwValueDef* const Target = DefFor(RecordIndex, Def);
  if (!Buffer || !Target || !Buffer[Target->Offset()]) return true;
  Value = Target->ValueTypeClass()->ResolveBuffer(Buffer + Target->Offset() + 1);
  return false;
}

Integer TgwDataStorage::CompareRecordValues(Integer RecordA, Integer RecordB,
                                            TgwValueDef* Def) const {
  const Byte* const BufferA = BufferOf(RecordA);
  const Byte* const BufferB = BufferOf(RecordB);
  const TgwValueDef* const DefA = DefFor(RecordA, Def);
  const TgwValueDef* const DefB = DefFor(RecordB, Def);
  const bool ANull = !BufferA || !DefA || !BufferA[DefA->Offset()];
  const bool BNull = !BufferB || !DefB || !BufferB[DefB->Offset()];
  if (ANull || BNull) return ANull == BNull ? 0 : (ANull ? -1 : 1);
  return DefA->ValueTypeClass()->CompareStored(BufferA + DefA->Offset() + 1,
                                               BufferB + DefB->Offset() + 1);
}

Integer TgwDataStorage::RecordIdOf(Integer RecordIndex) {
  const Byte* const Buffer = MakeBuffer(RecordIndex);
  return FKeepsRecordIds ? LoadRaw<Integer>(Buffer + 1) : 0;
}

void TgwDataStorage::SetRecordIdOf(Integer RecordIndex, Integer Id) {
  if (!FKeepsRecordIds) return;
  StoreRaw(MakeBuffer(RecordIndex) + 1, Id);
}

void TgwDataStorage::FillRecord(Integer RecordIndex, TgwValueDefReader* Reader) {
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
    Callback(Controller, Defs->FDefs[size_t(I)], RecordIndex, Reader, Extra);
}

// --- Record stream --------------------------------------------------------------------

void TgwDataStorage::OpenStreamOrder(TgwValueDefCompare Compare) {
  auto Order = std::make_unique<std::vector<TgwValueDef*>>(FValueDefs->FDefs);
  if (Order->size() > 1)
    ListQuickSort(Order->data(), 0, Integer(Order->size()) - 1,
                  [Compare](TgwValueDef* A, TgwValueDef* B) { return Compare(A, B); });
  FStreamOrder = std::move(Order);
}

void TgwDataStorage::CloseStreamOrder() {
  FStreamOrder.reset();
}

void TgwDataStorage::SaveToStream(Integer RecordIndex, TStream* Stream) {
  const Byte* const Buffer = BufferOf(RecordIndex);
  if (!Buffer) {
    gwWriteByte(Stream, 1);
    return;
  }
  gwWriteByte(Stream, 0);
  if (FKeepsRecordIds) gwWriteInt32(Stream, LoadRaw<Integer>(Buffer + 1));
  for (Integer I = 0; I < FValueDefs->DefCount(); ++I) {
    TgwValueDef* const Def = FValueDefs->DefAt(I);
    if (!Def->StreamStored()) continue;
    const TgwValueDef* const Target = DefFor(RecordIndex, Def);
    const Byte* const Part = Target ? Buffer + Target->Offset() : nullptr;
    if (!Part || !*Part) {
      gwWriteByte(Stream, 1);
    } else {
      gwWriteByte(Stream, 0);
      Target->ValueTypeClass()->WriteValueToStream(Part + 1, Stream);
    }
    if (Part && Target->HasTextSlot())
      Target->ValueTypeClass()->WriteTextToStream(Part + 1 + Target->ValueSize(), Stream);
  }
}

void TgwDataStorage::ReadRecordInto(Byte* Scratch, Integer& Id, TStream* Stream, bool Internal) {
  const Integer RecordKind = Internal ? -1 : 0;
  if (FKeepsRecordIds) {
    Id = gwReadInt32(Stream);
    // Ids come from a counter that starts at 1 and must still have a successor.
    if (Id < 0 || Id == std::numeric_limits<Integer>::max()) gwRaiseReadError();
  }
  for (Integer I = 0; I < FValueDefs->DefCount(); ++I) {
    TgwValueDef* const Def = FValueDefs->DefAt(I);
    if (!Def->StreamStored()) continue;
    const TgwValueDef* const Target = DefFor(RecordKind, Def);
    const Byte NullFlag = gwReadByte(Stream);
    if (NullFlag > 1) gwRaiseReadError();
    if (NullFlag == 0) {
      TgwValueTypeClass Type = Def->ValueTypeClass();
      if (Target) {
        Byte* const Part = Scratch + Target->Offset();
        Type->ReadValueFromStream(Part + 1, Stream);
        *Part = 1;
      } else {
        // Not kept here: read past the value.
        std::vector<Byte> Discard(size_t(Type->ValueByteSize()) + 1, 0);
        Type->ReadValueFromStream(Discard.data(), Stream);
        Type->ReleaseValue(Discard.data());
      }
    }
    if (Target && Target->HasTextSlot())
      Target->ValueTypeClass()->ReadTextFromStream(
          Scratch + Target->Offset() + 1 + Target->ValueSize(), Stream);
  }
}

void TgwDataStorage::LoadFromStream(Integer RecordIndex, TStream* Stream) {
  Slot(RecordIndex);
  const Byte Empty = gwReadByte(Stream);
  if (Empty > 1) gwRaiseReadError();
  if (Empty == 1) {
    ReleaseBuffer(RecordIndex);
    return;
  }
  const bool Internal = RecordIndex < 0;
  TgwValueDefs* const Defs = DefsForRecord(RecordIndex);
  // The record is read into scratch memory first (on the stack when small).
  Byte Small[256];
  std::vector<Byte> Large;
  Byte* Scratch = Small;
  if (size_t(Defs->RecordSize()) > sizeof(Small)) {
    Large.resize(size_t(Defs->RecordSize()));
    Scratch = Large.data();
  }
  std::memset(Scratch, 0, size_t(Defs->RecordSize()));
  Integer Id = 0;
  try {
    ReadRecordInto(Scratch, Id, Stream, Internal);
  } catch (const EReadError&) {
    ReleaseParts(Scratch, Defs);
    throw;
  } catch (const Exception&) {
    // A value the stream holds that its type cannot take.
    ReleaseParts(Scratch, Defs);
    gwRaiseReadError();
  }

  // Everything was read: move the values in, releasing those they replace.
  Byte* const Buffer = MakeBuffer(RecordIndex);
  for (Integer I = 0; I < FValueDefs->DefCount(); ++I) {
    TgwValueDef* const Def = FValueDefs->DefAt(I);
    const TgwValueDef* const Target = Def->StreamStored() ? DefFor(RecordIndex, Def) : nullptr;
    if (!Target) continue;
    Byte* const To = Buffer + Target->Offset();
    const Byte* const From = Scratch + Target->Offset();
    if (*From && !CarriesItsValue(Target->ValueTypeClass())) {
      // Nothing of the value was in the stream: the one held stays.
      if (Target->HasTextSlot()) {
        Byte* const TextSlot = To + 1 + Target->ValueSize();
        Target->ValueTypeClass()->ReleaseText(TextSlot);
        std::memcpy(TextSlot, From + 1 + Target->ValueSize(), gwBufferRefSize);
      }
      *To = 1;
      continue;
    }
    ReleasePart(Buffer, LayoutOf(Target));
    std::memcpy(To, From, size_t(Target->PartSize()));
  }
  if (FKeepsRecordIds) {
    StoreRaw(Buffer + 1, Id);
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
