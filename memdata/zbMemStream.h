#pragma once
// Reading the stored-rows stream: an optional "Ver" tag with a double
// version, a table of field descriptions, then records of values up to the
// end. The readers never trust a length: a value that does not fit in what
// is left of the stream ends the reading as a short record does.

#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DB.h"
#include "platform/rtl/Types.h"

class TStream;
class TField;
class TzbMemData;

// Stream type codes 1..24 and back; ftUnknown / -1 outside.
TFieldType zbStreamCodeToFieldType(Integer Code);
Integer zbFieldTypeToStreamCode(TFieldType DataType);
bool zbIsBlobFieldType(TFieldType DataType);

// One stream field, matched to a table field or not.
class TzbFieldStreamer {
public:
  explicit TzbFieldStreamer(TField* Field) : FField(Field) {}
  virtual ~TzbFieldStreamer() = default;
  TField* Field() const { return FField; }

protected:
  void SetField(TField* Value) { FField = Value; }

private:
  TField* FField;
};

class TzbFieldReader : public TzbFieldStreamer {
public:
  TzbFieldReader(const String& Name, Integer TypeCode, Integer Size, TField* Field);

  const String& Name() const { return FName; }
  Integer TypeCode() const { return FTypeCode; }
  TFieldType DataType() const { return FDataType; }
  Integer Size() const { return FSize; }
  // Bytes of one value and characters kept of a string value.
  Integer DataSize() const { return FDataSize; }
  Integer KeptChars() const { return FKeptChars; }

  // Reads one value in this kind's layout; false when the stream ends (or a
  // length is impossible) inside it.
  virtual bool ReadValue(TStream& Stream, double Version) = 0;

  // For a stream field without a table field and of a known type: a new
  // field of the type's class, owned by and attached to the (closed) table
  // and matched to this reader; nullptr otherwise.
  // BytesLeft: what the stream holds after the field table.
  virtual TField* CreateMissingField(TzbMemData* Table, Int64 BytesLeft);

  // The last value read.
  bool HasValue() const { return FHasValue; }
  // Ordinal kinds: the DataSize bytes; blobs: the blob bytes.
  const String& Bytes() const { return FBytes; }
  // String kinds: the kept characters (UTF-8 for strings, UTF-16 for wide).
  const String& Text() const { return FBytes; }
  const WideString& WideText() const { return FWideText; }

  // A reader of the kind the type code and version call for; nullptr when
  // the size cannot describe a value.
  static std::unique_ptr<TzbFieldReader> Create(const String& Name, Integer TypeCode, Integer Size,
                                                double Version, TField* Field);

protected:
  virtual Int64 DataSizeFor(Integer Size) const { return Size; }
  virtual Integer KeptCharsFor(Integer Size) const { return Size; }
  // Derived sizes are virtual: kinds call this once constructed; false
  // when the value bytes of the size do not fit an Integer.
  bool InitSizes();

  String FName;
  Integer FTypeCode;
  TFieldType FDataType;
  Integer FSize;
  Integer FDataSize = 0;
  Integer FKeptChars = 0;
  bool FHasValue;
  String FBytes;
  WideString FWideText;
};

class TzbBlobFieldReader : public TzbFieldReader {
public:
  using TzbFieldReader::TzbFieldReader;
  bool ReadValue(TStream& Stream, double Version) override;
};

// Strings before version 1.85: a count including the terminating zero.
class TzbStringFieldReader : public TzbFieldReader {
public:
  TzbStringFieldReader(const String& Name, Integer TypeCode, Integer Size, TField* Field,
                       double Version);
  bool ReadValue(TStream& Stream, double Version) override;
  // The new field keeps as many characters as the stream's values.
  TField* CreateMissingField(TzbMemData* Table, Int64 BytesLeft) override;

protected:
  Int64 DataSizeFor(Integer Size) const override;
  Integer KeptCharsFor(Integer Size) const override;
  bool IsWide() const { return FDataType == ftWideString; }
  // Reads Count characters and keeps the first KeptChars of them.
  bool ReadChars(TStream& Stream, Integer Count);

private:
  double FVersion;
};

// Strings from version 1.85: a has-value byte, then count and characters.
class TzbStringFieldReaderVer190 : public TzbStringFieldReader {
public:
  using TzbStringFieldReader::TzbStringFieldReader;
  bool ReadValue(TStream& Stream, double Version) override;
};

// From version 1.905 a String's size no longer counts the terminating zero.
class TzbStringFieldReaderVer191 : public TzbStringFieldReaderVer190 {
public:
  using TzbStringFieldReaderVer190::TzbStringFieldReaderVer190;
};

class TzbOrdinalFieldReader : public TzbFieldReader {
public:
  using TzbFieldReader::TzbFieldReader;
  bool ReadValue(TStream& Stream, double Version) override;
};

// Reads the header and field table, then one record at a time.
class TzbMemDataStreamReader {
public:
  // Finds the table field for a stream field name (nullptr: none).
  using TFieldMatcher = std::function<TField*(const String& Name)>;

  TzbMemDataStreamReader(TStream& Stream, TFieldMatcher Matcher);

  // Header and field table; false when they are short or inconsistent, or
  // when no record can follow. Raises EReadError "The data is incorrect"
  // for a name longer than 255 bytes.
  bool ReadFieldTable();
  // One complete record into the readers; false at the end of the stream or
  // when the record is short.
  bool ReadRecord();

  double Version() const { return FVersion; }
  const std::vector<std::unique_ptr<TzbFieldReader>>& Readers() const { return FReaders; }
  // The reader matched to Field, or nullptr.
  TzbFieldReader* ReaderFor(const TField* Field) const;

private:
  bool ReadHeader();

  TStream& FStream;
  TFieldMatcher FMatcher;
  double FVersion = 0;
  std::vector<std::unique_ptr<TzbFieldReader>> FReaders;
};
