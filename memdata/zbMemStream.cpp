#include "memdata/zbMemStream.h"
#include "memdata/zbMemConsts.h"

#include <cctype>
#include <cstring>
#include <limits>

#include "memdata/zbmdaset.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

constexpr TFieldType CodeTypes[] = {
    ftUnknown,  ftString,    ftSmallint, ftInteger,    ftWord,     ftBoolean,     ftFloat,
    ftCurrency, ftBCD,       ftDate,     ftTime,       ftDateTime, ftAutoInc,     ftBlob,
    ftMemo,     ftGraphic,   ftFmtMemo,  ftParadoxOle, ftDBaseOle, ftTypedBinary, ftWideString,
    ftLargeint, ftTimeStamp, ftFMTBcd,   ftWideMemo};
constexpr Integer MaxCode = Integer(std::size(CodeTypes)) - 1;
constexpr Integer MaxNameLength = 255;

Int64 Remaining(TStream& Stream) {
  return Stream.Size() - Stream.Position();
}

// Exactly Count bytes, or false (the stream is left wherever it stopped).
bool ReadExact(TStream& Stream, void* Buffer, Int64 Count) {
  if (Count < 0 || Count > Remaining(Stream)) return false;
  return Count == 0 || Stream.Read(Buffer, Integer(Count)) == Count;
}

template <class T> bool ReadValue(TStream& Stream, T& Value) {
  return ReadExact(Stream, &Value, sizeof(T));
}

// The table's name and the field's as a component name: characters that
// cannot be in one become "_", and a leading digit gets one in front.
String MissingFieldComponentName(const String& TableName, const String& FieldName) {
  const String Source = TableName + FieldName;
  String Name;
  for (size_t I = 0; I < Source.size(); I += Utf8CharLength(Source, I)) {
    const auto C = static_cast<unsigned char>(Source[I]);
    Name += C < 0x80 && (std::isalnum(C) || C == '_') ? char(C) : '_';
  }
  if (!Name.empty() && std::isdigit(static_cast<unsigned char>(Name[0]))) Name.insert(0, "_");
  return Name;
}

} // namespace

TFieldType zbStreamCodeToFieldType(Integer Code) {
  return Code >= 1 && Code <= MaxCode ? CodeTypes[Code] : ftUnknown;
}

Integer zbFieldTypeToStreamCode(TFieldType DataType) {
  for (Integer Code = 1; Code <= MaxCode; ++Code)
    if (CodeTypes[Code] == DataType) return Code;
  return -1;
}

bool zbIsBlobFieldType(TFieldType DataType) {
  switch (DataType) {
  case ftBlob:
  case ftMemo:
  case ftGraphic:
  case ftFmtMemo:
  case ftParadoxOle:
  case ftDBaseOle:
  case ftTypedBinary:
  case ftWideMemo:
    return true;
  default:
    return false;
  }
}

// --- Readers ----------------------------------------------------------------------------

TzbFieldReader::TzbFieldReader(const String& Name, Integer TypeCode, Integer Size, TField* Field)
    : TzbFieldStreamer(Field), FName(Name), FTypeCode(TypeCode),
      FDataType(zbStreamCodeToFieldType(TypeCode)), FSize(Size), FHasValue(Field != nullptr) {}

bool TzbFieldReader::InitSizes() {
  const Int64 DataSize = DataSizeFor(FSize);
  if (DataSize < 0 || DataSize > std::numeric_limits<Integer>::max()) return false;
  FDataSize = Integer(DataSize);
  FKeptChars = KeptCharsFor(FSize);
  return true;
}

std::unique_ptr<TzbFieldReader> TzbFieldReader::Create(const String& Name, Integer TypeCode,
                                                       Integer Size, double Version,
                                                       TField* Field) {
  const TFieldType DataType = zbStreamCodeToFieldType(TypeCode);
  std::unique_ptr<TzbFieldReader> Result;
  if (zbIsBlobFieldType(DataType))
    Result = std::make_unique<TzbBlobFieldReader>(Name, TypeCode, Size, Field);
  else if (DataType == ftString || DataType == ftWideString) {
    if (Version < 1.85)
      Result = std::make_unique<TzbStringFieldReader>(Name, TypeCode, Size, Field, Version);
    else if (Version < 1.905)
      Result = std::make_unique<TzbStringFieldReaderVer190>(Name, TypeCode, Size, Field, Version);
    else
      Result = std::make_unique<TzbStringFieldReaderVer191>(Name, TypeCode, Size, Field, Version);
  } else
    Result = std::make_unique<TzbOrdinalFieldReader>(Name, TypeCode, Size, Field);
  // A size whose value bytes cannot be counted describes no field.
  if (!Result->InitSizes()) return nullptr;
  return Result;
}

TField* TzbFieldReader::CreateMissingField(TzbMemData* Table, Int64) {
  const TFieldClass FieldClass = DefaultFieldClass(FDataType);
  if (Field() || !Table || !FieldClass) return nullptr;
  auto Taken = [Table](const String& Name) {
    return Table->FindComponent(Name) || (Table->Owner() && Table->Owner()->FindComponent(Name));
  };
  const String Base = MissingFieldComponentName(Table->Name(), FName);
  String Name = Base;
  for (Integer Counter = 0; Taken(Name); ++Counter)
    Name = Base + std::to_string(Counter);
  std::unique_ptr<TField> Created(FieldClass.Create(static_cast<TComponent*>(Table)));
  Created->SetFieldName(FName);
  Created->SetCalculated(false);
  Created->SetName(Name);
  Created->SetDataSet(Table);
  SetField(Created.release());
  FHasValue = true;
  return Field();
}

TField* TzbStringFieldReader::CreateMissingField(TzbMemData* Table, Int64 BytesLeft) {
  const bool Missing = !Field();
  TField* Created = TzbFieldReader::CreateMissingField(Table, BytesLeft);
  // No value can hold more characters than the stream has bytes left: a
  // damaged size must not make the table reserve room for more.
  if (Created && Missing)
    Created->SetSize(Integer(std::min<Int64>(FKeptChars, std::max<Int64>(BytesLeft, 1))));
  return Created;
}

bool TzbBlobFieldReader::ReadValue(TStream& Stream, double) {
  Integer Length = 0;
  if (!::ReadValue(Stream, Length) || Length < 0 || Length > Remaining(Stream)) return false;
  FBytes.resize(size_t(Length));
  if (!ReadExact(Stream, FBytes.data(), Length)) return false;
  FHasValue = Length > 0;
  return true;
}

TzbStringFieldReader::TzbStringFieldReader(const String& Name, Integer TypeCode, Integer Size,
                                           TField* Field, double Version)
    : TzbFieldReader(Name, TypeCode, Size, Field), FVersion(Version) {}

Integer TzbStringFieldReader::KeptCharsFor(Integer Size) const {
  // Before 1.905 a String's size counted its terminating zero.
  const Integer Kept = !IsWide() && FVersion < 1.905 ? Size - 1 : Size;
  return std::max(Kept, 0);
}

Int64 TzbStringFieldReader::DataSizeFor(Integer Size) const {
  return (Int64(KeptCharsFor(Size)) + 1) * (IsWide() ? 2 : 1);
}

bool TzbStringFieldReader::ReadChars(TStream& Stream, Integer Count) {
  const Integer CharSize = IsWide() ? 2 : 1;
  if (Count < 0 || Int64(Count) * CharSize > Remaining(Stream)) return false;
  if (IsWide()) {
    FWideText.resize(size_t(Count));
    if (!ReadExact(Stream, FWideText.data(), Int64(Count) * 2)) return false;
    // Cut at a zero unit or the kept count, never growing the value.
    const size_t End = std::min(FWideText.find(u'\0'), FWideText.size());
    FWideText.resize(std::min(End, size_t(FKeptChars)));
  } else {
    FBytes.resize(size_t(Count));
    if (!ReadExact(Stream, FBytes.data(), Count)) return false;
    FBytes.resize(std::min(FBytes.find('\0'), FBytes.size()));
    FBytes.resize(Utf8ByteOffset(FBytes, size_t(FKeptChars)));
  }
  return true;
}

bool TzbStringFieldReader::ReadValue(TStream& Stream, double) {
  Integer Count = 0;
  if (!::ReadValue(Stream, Count)) return false;
  FHasValue = Count > 1;
  if (IsWide() && FHasValue) {
    Byte Filler;
    if (!::ReadValue(Stream, Filler)) return false;
  }
  return ReadChars(Stream, Count);
}

bool TzbStringFieldReaderVer190::ReadValue(TStream& Stream, double) {
  Byte Flag = 0;
  if (!::ReadValue(Stream, Flag)) return false;
  FHasValue = Flag == 1;
  FBytes.clear();
  FWideText.clear();
  if (!FHasValue) return true;
  Integer Count = 0;
  return ::ReadValue(Stream, Count) && ReadChars(Stream, Count);
}

bool TzbOrdinalFieldReader::ReadValue(TStream& Stream, double Version) {
  Byte Flag = 1;
  if (Version > 0 && !::ReadValue(Stream, Flag)) return false;
  FHasValue = Flag == 1;
  // A size from a damaged description may be huge: check it against the
  // stream before making room for it.
  if (FDataSize < 0 || FDataSize > Remaining(Stream)) return false;
  FBytes.resize(size_t(FDataSize));
  return ReadExact(Stream, FBytes.data(), FDataSize);
}

// --- Stream reader ----------------------------------------------------------------------

TzbMemDataStreamReader::TzbMemDataStreamReader(TStream& Stream, TFieldMatcher Matcher)
    : FStream(Stream), FMatcher(std::move(Matcher)) {}

bool TzbMemDataStreamReader::ReadHeader() {
  const Int64 Start = FStream.Position();
  char Tag[3];
  if (!ReadExact(FStream, Tag, 3)) return false;
  if (std::memcmp(Tag, "Ver", 3) != 0) {
    FStream.SetPosition(Start);
    FVersion = 0;
    return true;
  }
  if (!ReadValue(FStream, FVersion)) return false;
  if (!(FVersion >= 1)) FVersion = 1.0;
  return true;
}

bool TzbMemDataStreamReader::ReadFieldTable() {
  FReaders.clear();
  if (!ReadHeader()) return false;
  Integer Count = 0;
  if (!ReadValue(FStream, Count)) return false;
  for (Integer I = 0; I < Count; ++I) {
    Integer Size = 0;
    SmallInt TypeCode = 0, NameLength = 0;
    if (!ReadValue(FStream, Size) || !ReadValue(FStream, TypeCode) ||
        !ReadValue(FStream, NameLength))
      return false;
    if (NameLength > MaxNameLength) throw EReadError(LoadResString(&SzbDataIncorrect));
    // A negative size or name length cannot describe a field.
    if (Size < 0 || NameLength < 0) return false;
    String Name(size_t(NameLength), '\0');
    if (!ReadExact(FStream, Name.data(), NameLength)) return false;
    Name.resize(std::min(Name.find('\0'), Name.size()));
    auto Reader =
        TzbFieldReader::Create(Name, TypeCode, Size, FVersion, FMatcher ? FMatcher(Name) : nullptr);
    if (!Reader) return false;
    FReaders.push_back(std::move(Reader));
  }
  return !FReaders.empty() && Remaining(FStream) > 0;
}

bool TzbMemDataStreamReader::ReadRecord() {
  const Int64 Start = FStream.Position();
  if (Remaining(FStream) <= 0) return false;
  for (const auto& Reader : FReaders)
    if (!Reader->ReadValue(FStream, FVersion)) return false;
  // A record that takes no bytes would repeat for ever: it ends the rows.
  return FStream.Position() > Start;
}

TzbFieldReader* TzbMemDataStreamReader::ReaderFor(const TField* Field) const {
  for (const auto& Reader : FReaders)
    if (Reader->Field() == Field) return Reader.get();
  return nullptr;
}
