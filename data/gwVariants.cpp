#include "data/gwVariants.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/gwClasses.h"
#include "data/gwDataStrs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/Streams.h"

namespace {

enum TValueCode : Byte {
  vcNull = 0,
  vcList = 1,
  vcInt8 = 2,
  vcInt16 = 3,
  vcInt32 = 4,
  vcExtended = 5,
  vcString = 6,
  vcFalse = 8,
  vcTrue = 9,
  vcLString = 12,
  vcNil = 13,
  vcSingle = 15,
  vcCurrency = 16,
  vcDate = 17,
  vcWString = 18,
  vcInt64 = 19
};

bool IsIntegerType(TVarType AType) {
  switch (AType) {
  case varSmallint:
  case varInteger:
  case varShortInt:
  case varByte:
  case varWord:
  case varLongWord:
  case varInt64:
    return true;
  default:
    return false;
  }
}

// Builds a value's bytes in memory first, so that a value that cannot be
// written leaves the stream untouched.
class TValueEncoder {
public:
  const String& Bytes() const { return FBytes; }

  void Encode(const Variant& Value, Integer Depth) {
    if (VarIsArray(Value)) {
      EncodeArray(Value, Depth);
      return;
    }
    const TVarType AType = VarType(Value) & varTypeMask;
    if (IsIntegerType(AType)) {
      EncodeInteger(Value.AsInt64());
      return;
    }
    switch (AType) {
    case varEmpty:
      Code(vcNil);
      return;
    case varNull:
      Code(vcNull);
      return;
    case varUInt64:
      if (Value.AsUInt64() <= UInt64(std::numeric_limits<Int64>::max())) {
        EncodeInteger(Int64(Value.AsUInt64()));
        return;
      }
      break; // beyond every integer code: kept exactly as text
    case varSingle:
      Code(vcSingle);
      Raw(Value.AsSingle());
      return;
    case varDouble:
      Code(vcExtended);
      Raw(ExtendedToBytes(Extended(Value.AsDouble())));
      return;
    case varCurrency:
      Code(vcCurrency);
      Raw(Value.AsCurrency().Scaled);
      return;
    case varDate:
      Code(vcDate);
      Raw(Value.AsDateTime());
      return;
    case varOleStr: {
      const WideString Text = Value.AsWideString();
      Code(vcWString);
      Raw(Length(Text.size()));
      FBytes.append(reinterpret_cast<const char*>(Text.data()), Text.size() * 2);
      return;
    }
    case varBoolean:
      Code(Value.AsBoolean() ? vcTrue : vcFalse);
      return;
    case varString:
      EncodeString(Value.AsString());
      return;
    default:
      if (AType == VarSQLTimeStamp()) {
        Code(vcDate);
        Raw(Converted([&] { return VarToDateTime(Value); }));
        return;
      }
      break;
    }
    EncodeString(Converted([&] { return Value.AsString(); }));
  }

private:
  void EncodeArray(const Variant& Value, Integer Depth) {
    if (Depth >= gwMaxVariantNesting) gwRaiseWriteError();
    const Integer Low = VarArrayLowBound(Value, 1);
    const Integer High = VarArrayHighBound(Value, 1);
    Code(vcList);
    EncodeInteger(Int64(High) - Low + 1);
    for (Integer I = Low; I <= High; ++I)
      Encode(Value[I], Depth + 1);
  }

  void EncodeInteger(Int64 Value) {
    if (Value >= -128 && Value <= 127) {
      Code(vcInt8);
      Raw(ShortInt(Value));
    } else if (Value >= -32768 && Value <= 32767) {
      Code(vcInt16);
      Raw(SmallInt(Value));
    } else if (Value < std::numeric_limits<Integer>::min() ||
               Value > std::numeric_limits<Integer>::max()) {
      Code(vcInt64);
      Raw(Value);
    } else {
      Code(vcInt32);
      Raw(Integer(Value));
    }
  }

  void EncodeString(const String& Text) {
    if (Text.size() > 255) {
      Code(vcLString);
      Raw(Length(Text.size()));
    } else {
      Code(vcString);
      Raw(Byte(Text.size()));
    }
    FBytes.append(Text);
  }

  template <class F> static std::invoke_result_t<F> Converted(F Convert) {
    try {
      return Convert();
    } catch (const EVariantError&) {
      gwRaiseWriteError();
    } catch (const EConvertError&) {
      gwRaiseWriteError();
    }
  }

  static Integer Length(size_t Size) {
    if (Size > size_t(std::numeric_limits<Integer>::max())) gwRaiseWriteError();
    return Integer(Size);
  }

  void Code(TValueCode Value) { FBytes.push_back(char(Value)); }
  template <class T> void Raw(const T& Value) {
    FBytes.append(reinterpret_cast<const char*>(&Value), sizeof(T));
  }

  String FBytes;
};

// Reads one value; Depth counts the arrays around it.
Variant DecodeValue(TStream* Stream, Integer Depth);

Variant DecodeArray(TStream* Stream, Integer Depth) {
  if (Depth >= gwMaxVariantNesting) gwRaiseReadError();
  Int64 Count = 0;
  switch (gwReadByte(Stream)) {
  case vcInt8:
    Count = ShortInt(gwReadByte(Stream));
    break;
  case vcInt16:
    Count = gwReadInt16(Stream);
    break;
  case vcInt32:
    Count = gwReadInt32(Stream);
    break;
  case vcInt64:
    Count = gwReadInt64(Stream);
    break;
  default:
    gwRaiseReadError();
  }
  // Every element takes at least its code byte.
  if (Count < 0 || Count > gwBytesLeft(Stream) || Count > std::numeric_limits<Integer>::max())
    gwRaiseReadError();
  Variant Result = VarArrayCreate({0, Integer(Count - 1)}, varVariant);
  for (Integer I = 0; I < Integer(Count); ++I)
    VarArrayPut(Result, DecodeValue(Stream, Depth + 1), I);
  return Result;
}

template <class T> T ReadChecked(TStream* Stream) {
  T Value;
  if (Stream->Read(&Value, Integer(sizeof(T))) != Integer(sizeof(T))) gwRaiseReadError();
  return Value;
}

template <class T> void WriteChecked(TStream* Stream, const T& Value) {
  if (Stream->Write(&Value, Integer(sizeof(T))) != Integer(sizeof(T))) gwRaiseWriteError();
}

String ReadBytes(TStream* Stream, Int64 Length) {
  if (Length < 0 || Length > gwBytesLeft(Stream)) gwRaiseReadError();
  return Stream->ReadString(Integer(Length));
}

Variant DecodeValue(TStream* Stream, Integer Depth) {
  switch (gwReadByte(Stream)) {
  case vcNull:
    return Null();
  case vcList:
    return DecodeArray(Stream, Depth);
  case vcInt8:
    return Variant(ShortInt(gwReadByte(Stream)));
  case vcInt16:
    return Variant(gwReadInt16(Stream));
  case vcInt32:
    return Variant(gwReadInt32(Stream));
  case vcExtended:
    return Variant(gwReadExtendedAsDouble(Stream));
  case vcString:
    return Variant(ReadBytes(Stream, gwReadByte(Stream)));
  case vcFalse:
    return Variant(false);
  case vcTrue:
    return Variant(true);
  case vcLString:
    return Variant(ReadBytes(Stream, gwReadInt32(Stream)));
  case vcNil:
    return Variant();
  case vcSingle:
    return Variant(ReadChecked<Single>(Stream));
  case vcCurrency:
    return Variant(gwReadCurrency(Stream));
  case vcDate:
    return Variant::FromDate(gwReadDateTime(Stream));
  case vcWString:
    return Variant(gwReadWideString(Stream));
  case vcInt64:
    return Variant(gwReadInt64(Stream));
  default:
    gwRaiseReadError();
  }
}

} // namespace

// --- Errors and primitives ------------------------------------------------------

void gwRaiseReadError() {
  throw EReadError(gwLoadLocalizedString(&sgwDataStreamReadError));
}

void gwRaiseWriteError() {
  throw EWriteError(gwLoadLocalizedString(&sgwDataStreamWriteError));
}

Int64 gwBytesLeft(TStream* Stream) {
  const Int64 Left = Stream->Size() - Stream->Position();
  return Left > 0 ? Left : 0;
}

String gwReadAnsiString(TStream* Stream) {
  return ReadBytes(Stream, gwReadInt32(Stream));
}

void gwWriteAnsiString(TStream* Stream, const String& Value) {
  if (Value.size() > size_t(std::numeric_limits<Integer>::max())) gwRaiseWriteError();
  String Bytes;
  Bytes.reserve(4 + Value.size());
  const Integer Length = Integer(Value.size());
  Bytes.append(reinterpret_cast<const char*>(&Length), 4);
  Bytes.append(Value);
  if (Stream->Write(Bytes.data(), Integer(Bytes.size())) != Integer(Bytes.size()))
    gwRaiseWriteError();
}

WideString gwReadWideString(TStream* Stream) {
  const Int64 Count = gwReadInt32(Stream);
  if (Count < 0 || Count * 2 > gwBytesLeft(Stream)) gwRaiseReadError();
  WideString Result(size_t(Count), u'\0');
  Stream->ReadBuffer(Result.data(), Integer(Count * 2));
  return Result;
}

void gwWriteWideString(TStream* Stream, const WideString& Value) {
  if (Value.size() > size_t(std::numeric_limits<Integer>::max() / 2)) gwRaiseWriteError();
  gwWriteInt32(Stream, Integer(Value.size()));
  const Integer Bytes = Integer(Value.size() * 2);
  if (Stream->Write(Value.data(), Bytes) != Bytes) gwRaiseWriteError();
}

Byte gwReadByte(TStream* Stream) {
  return ReadChecked<Byte>(Stream);
}
void gwWriteByte(TStream* Stream, Byte Value) {
  WriteChecked(Stream, Value);
}
SmallInt gwReadInt16(TStream* Stream) {
  return ReadChecked<SmallInt>(Stream);
}
void gwWriteInt16(TStream* Stream, SmallInt Value) {
  WriteChecked(Stream, Value);
}
Word gwReadWord(TStream* Stream) {
  return ReadChecked<Word>(Stream);
}
void gwWriteWord(TStream* Stream, Word Value) {
  WriteChecked(Stream, Value);
}
Integer gwReadInt32(TStream* Stream) {
  return ReadChecked<Integer>(Stream);
}
void gwWriteInt32(TStream* Stream, Integer Value) {
  WriteChecked(Stream, Value);
}
Int64 gwReadInt64(TStream* Stream) {
  return ReadChecked<Int64>(Stream);
}
void gwWriteInt64(TStream* Stream, Int64 Value) {
  WriteChecked(Stream, Value);
}
Currency gwReadCurrency(TStream* Stream) {
  return Currency::FromScaled(ReadChecked<Int64>(Stream));
}
void gwWriteCurrency(TStream* Stream, Currency Value) {
  WriteChecked(Stream, Value.Scaled);
}
TDateTime gwReadDateTime(TStream* Stream) {
  return ReadChecked<Double>(Stream);
}
void gwWriteDateTime(TStream* Stream, TDateTime Value) {
  WriteChecked(Stream, Value);
}
Extended gwReadExtended(TStream* Stream) {
  return BytesToExtended(ReadChecked<TExtended80Rec>(Stream));
}
void gwWriteExtended(TStream* Stream, Extended Value) {
  WriteChecked(Stream, ExtendedToBytes(Value));
}

Double gwReadExtendedAsDouble(TStream* Stream) {
  const Extended Value = gwReadExtended(Stream);
  if (std::isfinite(Value) && std::fabs(Value) > std::numeric_limits<Double>::max())
    gwRaiseReadError();
  return Double(Value);
}

// --- Value stream -----------------------------------------------------------------

void gwWriteVariantValue(TStream* Stream, const Variant& Value) {
  TValueEncoder Encoder;
  Encoder.Encode(Value, 0);
  const String& Bytes = Encoder.Bytes();
  if (Stream->Write(Bytes.data(), Integer(Bytes.size())) != Integer(Bytes.size()))
    gwRaiseWriteError();
}

void gwReadVariantValue(TStream* Stream, Variant& Value) {
  Variant Result = DecodeValue(Stream, 0);
  Value.Swap(Result);
}

Variant gwReadVariantValue(TStream* Stream) {
  return DecodeValue(Stream, 0);
}

// --- Comparison -------------------------------------------------------------------

Integer gwCompareVariants(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) return gwCompareVariantArrays(A, B);
  return gwCompareScalarVariants(A, B);
}

Integer gwCompareVariantArrays(const Variant& A, const Variant& B) {
  const bool AIsArray = VarIsArray(A);
  const bool BIsArray = VarIsArray(B);
  if (AIsArray != BIsArray) return AIsArray ? 1 : -1;
  const Integer HighA = VarArrayHighBound(A, 1);
  const Integer HighB = VarArrayHighBound(B, 1);
  if (HighA != HighB) {
    const Int64 Difference = Int64(HighA) - HighB;
    if (Difference > std::numeric_limits<Integer>::max())
      return std::numeric_limits<Integer>::max();
    if (Difference < -std::numeric_limits<Integer>::max())
      return -std::numeric_limits<Integer>::max();
    return Integer(Difference);
  }
  const Integer LowA = VarArrayLowBound(A, 1);
  const Integer LowB = VarArrayLowBound(B, 1);
  const Int64 CountA = Int64(HighA) - LowA + 1;
  const Int64 CountB = Int64(HighB) - LowB + 1;
  const Int64 Common = CountA < CountB ? CountA : CountB;
  for (Int64 I = 0; I < Common; ++I) {
    const Integer Result = gwCompareVariants(A[Integer(LowA + I)], B[Integer(LowB + I)]);
    if (Result != 0) return Result;
  }
  // Same high bound but different low bounds: the shorter array goes first.
  return Sign(CountA - CountB);
}

Integer gwCompareScalarVariants(const Variant& A, const Variant& B) {
  // Sorting compares mostly values of one type: answer those directly, as the
  // platform's equality and ordering would.
  if (VarType(A) == VarType(B)) {
    switch (VarType(A)) {
    case varInteger: {
      const Integer X = A.AsInteger();
      const Integer Y = B.AsInteger();
      return X == Y ? 0 : (X < Y ? -1 : 1);
    }
    case varDouble: {
      const Double X = A.AsDouble();
      const Double Y = B.AsDouble();
      return X == Y ? 0 : (X < Y ? -1 : 1); // unordered (NaN) answers 1
    }
    default:
      break;
    }
  }
  const bool AEmpty = VarIsEmpty(A);
  const bool BEmpty = VarIsEmpty(B);
  if (AEmpty || BEmpty) return AEmpty == BEmpty ? 0 : (AEmpty ? -1 : 1);
  try {
    if (A == B) return 0;
    if (VarIsNull(A)) return -1;
    if (VarIsNull(B)) return 1;
    return A < B ? -1 : 1;
  } catch (const EVariantError&) {
    return -1;
  }
}

bool gwVariantsEqual(const Variant& A, const Variant& B) {
  return gwCompareVariants(A, B) == 0;
}

bool gwVariantsIdentical(const Variant& A, const Variant& B) {
  const bool AnyBoolean = VarType(A) == varBoolean || VarType(B) == varBoolean;
  if (VarIsNull(A) || VarIsNull(B) || !AnyBoolean) return gwVariantsEqual(A, B);
  try {
    return A.AsString() == B.AsString();
  } catch (const EVariantError&) {
    return false;
  }
}

// --- Type tests -------------------------------------------------------------------

bool gwIsDateVariantType(TVarType AType) {
  return AType == varDate || AType == VarSQLTimeStamp();
}

bool gwIsDateVariant(const Variant& Value) {
  return gwIsDateVariantType(VarType(Value) & varTypeMask);
}

bool gwIsNumberVariant(const Variant& Value) {
  return VarIsNumeric(Value) || VarIsFMTBcd(Value);
}

bool gwIsBlankVariant(const Variant& Value) {
  if (VarIsNull(Value)) return true;
  if (VarType(Value) == varString) return Value.AsString().empty();
  if (VarType(Value) == varOleStr) return Value.AsWideString().empty();
  return false;
}

bool gwIsMoneyVariantType(TVarType AType) {
  return AType == varCurrency || AType == VarFMTBcd();
}

// --- Array builders ---------------------------------------------------------------

Variant gwMakeVariantPair(const Variant& A, const Variant& B) {
  Variant Result = VarArrayCreate({0, 1}, varVariant);
  VarArrayPut(Result, A, 0);
  VarArrayPut(Result, B, 1);
  return Result;
}

Variant gwWrapInVariantArray(const Variant& A) {
  Variant Result = VarArrayCreate({0, 0}, varVariant);
  VarArrayPut(Result, A, 0);
  return Result;
}

void gwAppendToVariantArray(Variant& Array, const Variant& Value) {
  Integer Count = 0;
  Integer Low = 0;
  if (VarIsArray(Array)) {
    Low = VarArrayLowBound(Array, 1);
    Count = VarArrayHighBound(Array, 1) - Low + 1;
  }
  Variant Result = VarArrayCreate({0, Count}, varVariant);
  for (Integer I = 0; I < Count; ++I)
    VarArrayPut(Result, Array[Low + I], I);
  VarArrayPut(Result, Value, Count);
  Array.Swap(Result);
}
