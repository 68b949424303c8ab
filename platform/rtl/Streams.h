#pragma once
// The platform's streams: an abstract byte stream with a position, a memory
// stream, a file stream over a POSIX descriptor, and string/bytes streams.
// Positions and sizes are 64-bit; a single Read/Write moves at most an
// Integer's worth of bytes, as the platform's.

#include <type_traits>

#include "platform/rtl/Types.h"

enum TSeekOrigin : Byte { soBeginning, soCurrent, soEnd };

class TStream {
public:
  virtual ~TStream() = default;

  // Move up to Count bytes; return how many moved (0 at the end, or when the
  // position lies outside the stream's data).
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  // Returns the new position.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Value) { Seek(Value, soBeginning); }
  virtual Int64 Size();
  virtual void SetSize(Int64 NewSize);

  // Exactly Count bytes or EReadError("Stream read error") /
  // EWriteError("Stream write error").
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);
  // Copies Count bytes from Source's position; Count <= 0 copies all of
  // Source from its start. Returns the bytes copied; raises when Source runs
  // short or this stream refuses bytes.
  Int64 CopyFrom(TStream* Source, Int64 Count);

  // Fixed-size values in memory layout (little-endian on this platform).
  template <class T> void ReadData(T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    ReadBuffer(&Value, static_cast<Integer>(sizeof(T)));
  }
  template <class T> void WriteData(const T& Value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBuffer(&Value, static_cast<Integer>(sizeof(T)));
  }
  Byte ReadByte();
  void WriteByte(Byte Value);
  // Count bytes into a string (raises like ReadBuffer when fewer are left).
  String ReadString(Integer Count);
  void WriteString(const String& S);
};

// A stream over one block of memory that a descendant provides.
class TCustomMemoryStream : public TStream {
public:
  Integer Read(void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return FSize; }

  Pointer Memory() const { return FMemory; }
  void SaveToStream(TStream* Stream);
  void SaveToFile(const String& FileName);

protected:
  void SetPointer(Pointer Ptr, Int64 Size);
  Int64 DataSize() const { return FSize; }
  Int64 FPosition = 0;

private:
  Byte* FMemory = nullptr;
  Int64 FSize = 0;
};

class TMemoryStream : public TCustomMemoryStream {
public:
  TMemoryStream() = default;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;
  ~TMemoryStream() override;

  Integer Write(const void* Buffer, Integer Count) override;
  void SetSize(Int64 NewSize) override;
  void Clear();
  // Replaces the contents with all of Stream (from its start); position 0.
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const String& FileName);
  Int64 Capacity() const { return FCapacity; }
  void SetCapacity(Int64 NewCapacity);

protected:
  // Returns a block of at least NewCapacity bytes holding the old contents
  // (may round NewCapacity up); null for 0. Raises EStreamError when memory
  // cannot be had.
  virtual Pointer Realloc(Int64& NewCapacity);

private:
  Int64 FCapacity = 0;
};

// A memory stream whose block is a TBytes.
class TBytesStream : public TMemoryStream {
public:
  TBytesStream() = default;
  explicit TBytesStream(const TBytes& Bytes);
  ~TBytesStream() override;
  // The first Size() bytes.
  TBytes Bytes() const;

protected:
  Pointer Realloc(Int64& NewCapacity) override;

private:
  TBytes FBytes;
};

class TStringStream : public TBytesStream {
public:
  TStringStream() = default;
  explicit TStringStream(const String& AString);
  // The whole contents as a string, whatever the position.
  String DataString() const;
};

// File modes: one access mode, optionally or-ed with a share mode. Share
// modes are accepted and ignored (Linux has no mandatory sharing).
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;
constexpr Word fmCreate = 0xFF00;

// A stream on a file. Raises EFCreateError("Cannot create file \"%s\". %s")
// or EFOpenError("Cannot open file \"%s\". %s") with the OS error text.
class TFileStream : public TStream {
public:
  TFileStream(const String& FileName, Word Mode);
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  ~TFileStream() override;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  // A seek before the start leaves the position and answers -1.
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  // Truncates or extends; raises EStreamError with the OS text on failure.
  void SetSize(Int64 NewSize) override;

  const String& FileName() const { return FFileName; }
  Integer Handle() const { return FHandle; }

private:
  String FFileName;
  Integer FHandle = -1;
};

// The OS error text for an errno value (the platform's SysErrorMessage).
String SysErrorMessage(Integer ErrorCode);
