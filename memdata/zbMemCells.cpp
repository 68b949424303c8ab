#include "memdata/zbMemCells.h"

#include <cmath>
#include <cstring>
#include <tuple>

#include "memdata/zbMemCollation.h"
#include "platform/db/DBConsts.h"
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

// Time-stamp days of 0001-01-01 and 9999-12-31.
constexpr Integer FirstDay = 1;
constexpr Integer LastDay = 3652059;

TDateTime CellDateTime(TFieldType DataType, const Byte* P) {
  // A cell that cannot be a date compares by its raw number: converting it
  // would overflow.
  if (!zbIsValidCell(DataType, P))
    return DataType == ftDateTime ? Load<double>(P) : double(Load<Integer>(P));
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

// Wide cells sit at any offset of a packed row: their units are read with
// memcpy, never through a char16_t pointer.
char16_t WideUnit(const Byte* P, size_t Index) {
  return Load<char16_t>(P + Index * 2);
}

WideString LoadWide(const Byte* P) {
  WideString Text;
  for (char16_t Unit; (Unit = WideUnit(P, Text.size())) != 0;)
    Text.push_back(Unit);
  return Text;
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
  Int64 Bytes = 0;
  switch (DataType) {
  case ftString:
  case ftFixedChar:
    Bytes = Int64(Size) * zbUtf8MaxCharBytes + 1;
    break;
  case ftWideString:
  case ftFixedWideChar:
    Bytes = (Int64(Size) + 1) * 2;
    break;
  default:
    return NativeSize > 0 ? NativeSize : zbNativeDataSize(DataType);
  }
  // A row block holds a few cells: a size whose bytes do not fit one is refused.
  if (Size < 0 || Bytes > zbMaxRowBytes) DatabaseError(LoadResString(&SInvalidFieldSize));
  return Integer(Bytes);
}

Integer zbCompareText(const char* A, const char* B, bool CaseInsensitive) {
  return zbCollation(CaseInsensitive).Compare(A, std::strlen(A), B, std::strlen(B));
}

Integer zbCompareWideText(const Byte* A, const Byte* B, bool CaseInsensitive) {
  const WideString TextA = LoadWide(A), TextB = LoadWide(B);
  return zbCollation(CaseInsensitive)
      .CompareWide(TextA.data(), TextA.size(), TextB.data(), TextB.size());
}

bool zbIsValidCell(TFieldType DataType, const Byte* Value) {
  switch (DataType) {
  case ftDate: {
    const Integer Day = Load<Integer>(Value);
    return Day >= FirstDay && Day <= LastDay;
  }
  case ftTime: {
    const Integer MSecs = Load<Integer>(Value);
    return MSecs >= 0 && MSecs < MSecsPerDay;
  }
  case ftDateTime: {
    // Written this way a NaN fails too.
    const double MSecs = Load<double>(Value);
    return MSecs >= double(FirstDay) * MSecsPerDay && MSecs < (double(LastDay) + 1) * MSecsPerDay;
  }
  case ftTimeStamp:
    return IsValidSqlTimeStamp(Load<TSQLTimeStamp>(Value));
  case ftBCD:
  case ftFMTBcd: {
    // Digits 0-9 within the precision, places within the digits; a BCD
    // field's value must also fit its currency form.
    const TBcd Bcd = Load<TBcd>(Value);
    const Integer Places = Bcd.SignSpecialPlaces & 0x3F;
    if (Bcd.Precision > MaxFMTBcdFractionSize || Places > Bcd.Precision) return false;
    for (Integer I = 0; I < Bcd.Precision; ++I)
      if ((I % 2 == 0 ? Bcd.Fraction[I / 2] >> 4 : Bcd.Fraction[I / 2] & 0x0F) > 9) return false;
    Currency Money;
    return DataType == ftFMTBcd || BCDToCurr(Bcd, Money);
  }
  default:
    return true;
  }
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
    return zbCompareWideText(A, B, CaseInsensitive);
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
  const size_t Chars = size_t(std::max(MaxChars, 0));
  // ASCII up to the limit needs no character walk (and no copy).
  size_t Bytes = 0;
  const size_t Ascii = std::min(SourceBytes, Chars);
  while (Bytes < Ascii && static_cast<unsigned char>(Source[Bytes]) < 0x80)
    ++Bytes;
  if (Bytes < Ascii) Bytes = Utf8ByteOffset(String(Source, SourceBytes), Chars);
  // A stray byte counts as a character of its own, so Bytes <= 4 * MaxChars.
  std::memcpy(Dest, Source, Bytes);
  Dest[Bytes] = 0;
}

void zbStoreWideText(Byte* Dest, const Byte* Source, size_t SourceUnits, Integer MaxUnits) {
  size_t Units = std::min(SourceUnits, size_t(std::max(MaxUnits, 0)));
  // Keep a surrogate pair whole: drop a lead unit whose trail was cut off.
  if (Units > 0 && Units < SourceUnits) {
    const char16_t Last = WideUnit(Source, Units - 1);
    if (Last >= 0xD800 && Last <= 0xDBFF) --Units;
  }
  std::memmove(Dest, Source, Units * 2);
  Put<char16_t>(Dest + Units * 2, 0);
}

size_t zbWideLength(const Byte* Value, size_t MaxUnits) {
  size_t N = 0;
  while (N < MaxUnits && WideUnit(Value, N) != 0)
    ++N;
  return N;
}

size_t zbTextLength(TFieldType DataType, const Byte* Value) {
  if (Value == nullptr) return 0;
  if (DataType == ftWideString || DataType == ftFixedWideChar) return LoadWide(Value).size();
  return Utf8Length(String(reinterpret_cast<const char*>(Value)));
}

Integer zbCompareTextPrefix(TFieldType DataType, const Byte* Key, const Byte* Value, size_t Count,
                            bool CaseInsensitive) {
  const auto& Collation = zbCollation(CaseInsensitive);
  if (DataType == ftWideString || DataType == ftFixedWideChar) {
    const WideString K = LoadWide(Key), V = LoadWide(Value);
    return Collation.CompareWide(K.data(), K.size(), V.data(), std::min(Count, V.size()));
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
    zbStoreWideText(Dest, reinterpret_cast<const Byte*>(S.data()), S.size(), Size);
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
    return Variant(LoadWide(Value));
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
