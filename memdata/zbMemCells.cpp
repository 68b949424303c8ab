#include "memdata/zbMemCells.h"

#include <cmath>
#include <cstring>
#include <tuple>

#include "memdata/zbMemCollation.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/StrUtils.h"

namespace {

template <class T> T Load(const Byte* P) {
  T Value;
  std::memcpy(&Value, P, sizeof(T));
  return Value;
}

template <class T> void Put(Byte* P, T Value) {
  std::memcpy(P, &Value, sizeof(T));
}

template <class T> Integer Sign3(T A, T B) {
  return A < B ? -1 : B < A ? 1 : 0;
}

// NaN after every number and equal to itself: a total order.
Integer CompareDoubles(double A, double B) {
  const bool NanA = std::isnan(A);
  const bool NanB = std::isnan(B);
  if (NanA || NanB) return NanA == NanB ? 0 : NanA ? 1 : -1;
  return Sign3(A, B);
}

TDateTime CellDateTime(TFieldType DataType, const Byte* P) {
  TTimeStamp Stamp;
  switch (DataType) {
  case ftDate:
    Stamp.Date = Load<Integer>(P);
    break;
  case ftTime:
    Stamp.Date = DateDelta;
    Stamp.Time = Load<Integer>(P);
    break;
  default:
    return TimeStampToDateTime(MSecsToTimeStamp(Int64(Load<double>(P))));
  }
  return TimeStampToDateTime(Stamp);
}

size_t WideLength(const char16_t* S) {
  size_t N = 0;
  while (S[N] != 0)
    ++N;
  return N;
}

} // namespace

Integer zbNativeDataSize(TFieldType DataType) {
  switch (DataType) {
  case ftSmallint:
  case ftWord:
  case ftBoolean:
    return 2;
  case ftInteger:
  case ftAutoInc:
  case ftDate:
  case ftTime:
    return 4;
  case ftFloat:
  case ftCurrency:
  case ftDateTime:
  case ftLargeint:
    return 8;
  case ftBCD:
  case ftFMTBcd:
    return Integer(sizeof(TBcd));
  case ftTimeStamp:
    return Integer(sizeof(TSQLTimeStamp));
  default:
    return 0;
  }
}

Integer zbCellDataSize(TFieldType DataType, Integer Size, Integer NativeSize) {
  switch (DataType) {
  case ftString:
  case ftFixedChar:
    return Size * zbUtf8MaxCharBytes + 1;
  case ftWideString:
  case ftFixedWideChar:
    return (Size + 1) * 2;
  default:
    return NativeSize > 0 ? NativeSize : zbNativeDataSize(DataType);
  }
}

Integer zbCompareText(const char* A, const char* B, bool CaseInsensitive) {
  return zbCollation(CaseInsensitive).Compare(A, std::strlen(A), B, std::strlen(B));
}

Integer zbCompareWideText(const char16_t* A, const char16_t* B, bool CaseInsensitive) {
  return zbCollation(CaseInsensitive).CompareWide(A, WideLength(A), B, WideLength(B));
}

Integer zbCompareCells(TFieldType DataType, const Byte* A, const Byte* B, bool CaseInsensitive) {
  if (A == nullptr || B == nullptr) return A == B ? 0 : A == nullptr ? -1 : 1;
  switch (DataType) {
  case ftString:
  case ftFixedChar:
    return zbCompareText(reinterpret_cast<const char*>(A), reinterpret_cast<const char*>(B),
                         CaseInsensitive);
  case ftWideString:
  case ftFixedWideChar:
    return zbCompareWideText(reinterpret_cast<const char16_t*>(A),
                             reinterpret_cast<const char16_t*>(B), CaseInsensitive);
  case ftSmallint:
    return Sign3(Load<SmallInt>(A), Load<SmallInt>(B));
  case ftWord:
    return Sign3(Load<Word>(A), Load<Word>(B));
  case ftInteger:
  case ftAutoInc:
    return Sign3(Load<Integer>(A), Load<Integer>(B));
  case ftBoolean:
    return Sign3(Load<Word>(A) != 0, Load<Word>(B) != 0);
  case ftFloat:
  case ftCurrency:
    return CompareDoubles(Load<double>(A), Load<double>(B));
  case ftBCD:
  case ftFMTBcd: {
    const Integer D = BcdCompare(Load<TBcd>(A), Load<TBcd>(B));
    return Sign3(D, 0);
  }
  case ftDate:
  case ftTime:
  case ftDateTime:
    return CompareDoubles(CellDateTime(DataType, A), CellDateTime(DataType, B));
  case ftLargeint:
    return Sign3(Load<Int64>(A), Load<Int64>(B));
  case ftTimeStamp: {
    const auto SA = Load<TSQLTimeStamp>(A);
    const auto SB = Load<TSQLTimeStamp>(B);
    auto Key = [](const TSQLTimeStamp& S) {
      return std::tuple(S.Year, S.Month, S.Day, S.Hour, S.Minute, S.Second, S.Fractions);
    };
    return Sign3(Key(SA), Key(SB));
  }
  default:
    return 0;
  }
}

void zbStoreText(Byte* Dest, const char* Source, size_t SourceBytes, Integer MaxChars) {
  const String Text(Source, SourceBytes);
  const size_t Bytes = Utf8ByteOffset(Text, size_t(std::max(MaxChars, 0)));
  // A stray byte counts as a character of its own, so Bytes <= 4 * MaxChars.
  std::memcpy(Dest, Source, Bytes);
  Dest[Bytes] = 0;
}

void zbStoreWideText(Byte* Dest, const char16_t* Source, size_t SourceUnits, Integer MaxUnits) {
  size_t Units = std::min(SourceUnits, size_t(std::max(MaxUnits, 0)));
  // Keep a surrogate pair whole: drop a lead unit whose trail was cut off.
  if (Units > 0 && Units < SourceUnits && Source[Units - 1] >= 0xD800 &&
      Source[Units - 1] <= 0xDBFF)
    --Units;
  std::memcpy(Dest, Source, Units * 2);
  Put<char16_t>(Dest + Units * 2, 0);
}

size_t zbTextLength(TFieldType DataType, const Byte* Value) {
  if (Value == nullptr) return 0;
  if (DataType == ftWideString || DataType == ftFixedWideChar)
    return WideLength(reinterpret_cast<const char16_t*>(Value));
  return Utf8Length(String(reinterpret_cast<const char*>(Value)));
}

Integer zbCompareTextPrefix(TFieldType DataType, const Byte* Key, const Byte* Value, size_t Count,
                            bool CaseInsensitive) {
  const auto& Collation = zbCollation(CaseInsensitive);
  if (DataType == ftWideString || DataType == ftFixedWideChar) {
    const auto* K = reinterpret_cast<const char16_t*>(Key);
    return Collation.CompareWide(K, WideLength(K), reinterpret_cast<const char16_t*>(Value), Count);
  }
  const auto* K = reinterpret_cast<const char*>(Key);
  const String V(reinterpret_cast<const char*>(Value));
  return Collation.Compare(K, std::strlen(K), V.data(), Utf8ByteOffset(V, Count));
}

bool zbVariantToCell(const Variant& Value, TFieldType DataType, Integer Size, Byte* Dest) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) return false;
  switch (DataType) {
  case ftString:
  case ftFixedChar: {
    const String S = VarToStr(Value);
    zbStoreText(Dest, S.data(), S.size(), Size);
    break;
  }
  case ftWideString:
  case ftFixedWideChar: {
    const WideString S = VarToWideStr(Value);
    zbStoreWideText(Dest, S.data(), S.size(), Size);
    break;
  }
  case ftSmallint:
    Put(Dest, Value.AsSmallInt());
    break;
  case ftWord:
    Put(Dest, Value.AsWord());
    break;
  case ftInteger:
  case ftAutoInc:
    Put(Dest, Value.AsInteger());
    break;
  case ftBoolean:
    Put<Word>(Dest, Value.AsBoolean() ? 1 : 0);
    break;
  case ftFloat:
  case ftCurrency:
    Put(Dest, Value.AsDouble());
    break;
  case ftBCD:
  case ftFMTBcd:
    Put(Dest, VarToBcd(Value));
    break;
  case ftDate:
    Put(Dest, DateTimeToTimeStamp(VarToDateTime(Value)).Date);
    break;
  case ftTime:
    Put(Dest, DateTimeToTimeStamp(VarToDateTime(Value)).Time);
    break;
  case ftDateTime:
    Put(Dest, double(TimeStampToMSecs(DateTimeToTimeStamp(VarToDateTime(Value)))));
    break;
  case ftLargeint:
    Put(Dest, Value.AsInt64());
    break;
  case ftTimeStamp:
    Put(Dest, VarToSQLTimeStamp(Value));
    break;
  default:
    break;
  }
  return true;
}

Variant zbCellToVariant(TFieldType DataType, const Byte* Value) {
  if (Value == nullptr) return Null();
  switch (DataType) {
  case ftString:
  case ftFixedChar:
    return Variant(String(reinterpret_cast<const char*>(Value)));
  case ftWideString:
  case ftFixedWideChar:
    return Variant(WideString(reinterpret_cast<const char16_t*>(Value)));
  case ftSmallint:
    return Variant(Load<SmallInt>(Value));
  case ftWord:
    return Variant(Integer(Load<Word>(Value)));
  case ftInteger:
  case ftAutoInc:
    return Variant(Load<Integer>(Value));
  case ftBoolean:
    return Variant(Load<Word>(Value) != 0);
  case ftFloat:
  case ftCurrency:
    return Variant(Load<double>(Value));
  case ftBCD:
    return Variant(BcdToCurrency(Load<TBcd>(Value)));
  case ftFMTBcd:
    return VarFMTBcdCreate(Load<TBcd>(Value));
  case ftDate:
  case ftTime:
  case ftDateTime:
    return Variant::FromDate(CellDateTime(DataType, Value));
  case ftLargeint:
    return Variant(Load<Int64>(Value));
  case ftTimeStamp:
    return VarSQLTimeStampCreate(Load<TSQLTimeStamp>(Value));
  default:
    return Null();
  }
}
