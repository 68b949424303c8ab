#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

namespace {

constexpr Int64 MemoryDelta = 0x2000;
// Beyond this a memory stream refuses to grow: no request of that size is
// meant, and the allocator must not be asked for absurd blocks.
constexpr Int64 MaxMemoryStreamSize = Int64(1) << 40;
constexpr Integer CopyChunk = 0xF000;

[[noreturn]] void MemoryStreamError() {
  throw EStreamError(&SMemoryStreamError);
}

} // namespace

String SysErrorMessage(Integer ErrorCode) {
  char Buffer[256];
  // The GNU strerror_r returns the text, which may or may not be Buffer.
  return strerror_r(ErrorCode, Buffer, sizeof Buffer);
}

// --- TStream ------------------------------------------------------------------

Int64 TStream::Size() {
  const Int64 Pos = Seek(0, soCurrent);
  const Int64 Result = Seek(0, soEnd);
  Seek(Pos, soBeginning);
  return Result;
}

void TStream::SetSize(Int64) {}

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  if (Count < 0 || (Count != 0 && Read(Buffer, Count) != Count)) throw EReadError(&SReadError);
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count < 0 || (Count != 0 && Write(Buffer, Count) != Count)) throw EWriteError(&SWriteError);
}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count) {
  if (Count <= 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  const Int64 Result = Count;
  std::vector<Byte> Buffer(static_cast<size_t>(std::min<Int64>(Count, CopyChunk)));
  while (Count > 0) {
    const auto N = static_cast<Integer>(std::min<Int64>(Count, CopyChunk));
    Source->ReadBuffer(Buffer.data(), N);
    WriteBuffer(Buffer.data(), N);
    Count -= N;
  }
  return Result;
}

Byte TStream::ReadByte() {
  Byte Value = 0;
  ReadBuffer(&Value, 1);
  return Value;
}

void TStream::WriteByte(Byte Value) {
  WriteBuffer(&Value, 1);
}

String TStream::ReadString(Integer Count) {
  if (Count < 0) throw EReadError(&SReadError);
  // Never allocate more than the stream can hold: a corrupt count must fail
  // as a read error, not exhaust memory.
  const Int64 Left = Size() - Position();
  if (Count > Left) throw EReadError(&SReadError);
  String Result(static_cast<size_t>(Count), '\0');
  ReadBuffer(Result.data(), Count);
  return Result;
}

void TStream::WriteString(const String& S) {
  if (S.size() > static_cast<size_t>(std::numeric_limits<Integer>::max()))
    throw EWriteError(&SWriteError);
  WriteBuffer(S.data(), static_cast<Integer>(S.size()));
}

// --- TCustomMemoryStream ----------------------------------------------------

void TCustomMemoryStream::SetPointer(Pointer Ptr, Int64 Size) {
  FMemory = static_cast<Byte*>(Ptr);
  FSize = Size;
}

Integer TCustomMemoryStream::Read(void* Buffer, Integer Count) {
  if (FPosition < 0 || Count <= 0 || FPosition >= FSize) return 0;
  const auto N = static_cast<Integer>(std::min<Int64>(FSize - FPosition, Count));
  std::memcpy(Buffer, FMemory + FPosition, static_cast<size_t>(N));
  FPosition += N;
  return N;
}

Int64 TCustomMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  Int64 Base = 0;
  if (Origin == soCurrent) Base = FPosition;
  if (Origin == soEnd) Base = FSize;
  // Saturate instead of overflowing; such a position reads and writes nothing.
  if (__builtin_add_overflow(Base, Offset, &FPosition))
    FPosition = Offset < 0 ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
  Int64 Offset = 0;
  while (Offset < FSize) {
    const auto N = static_cast<Integer>(std::min<Int64>(FSize - Offset, 0x40000000));
    Stream->WriteBuffer(FMemory + Offset, N);
    Offset += N;
  }
}

void TCustomMemoryStream::SaveToFile(const String& FileName) {
  TFileStream Stream(FileName, fmCreate);
  SaveToStream(&Stream);
}

// --- TMemoryStream ----------------------------------------------------------

TMemoryStream::~TMemoryStream() {
  std::free(Memory());
}

Pointer TMemoryStream::Realloc(Int64& NewCapacity) {
  if (NewCapacity > 0 && NewCapacity != Size())
    NewCapacity = (NewCapacity + (MemoryDelta - 1)) & ~(MemoryDelta - 1);
  if (NewCapacity == FCapacity) return Memory();
  if (NewCapacity == 0) {
    std::free(Memory());
    return nullptr;
  }
  if (NewCapacity > MaxMemoryStreamSize) MemoryStreamError();
  Pointer Result = std::realloc(Memory(), static_cast<size_t>(NewCapacity));
  if (Result == nullptr) MemoryStreamError();
  return Result;
}

void TMemoryStream::SetCapacity(Int64 NewCapacity) {
  if (NewCapacity < 0) MemoryStreamError();
  const Int64 OldSize = Size();
  Pointer Block = Realloc(NewCapacity);
  FCapacity = NewCapacity;
  SetPointer(Block, std::min(OldSize, NewCapacity));
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) MemoryStreamError();
  const Int64 OldPosition = FPosition;
  const Int64 OldSize = Size();
  if (NewSize > FCapacity) SetCapacity(NewSize);
  if (NewSize > OldSize) std::memset(static_cast<Byte*>(Memory()) + OldSize, 0, NewSize - OldSize);
  SetPointer(Memory(), NewSize);
  FPosition = std::min(OldPosition, NewSize);
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (FPosition < 0 || Count <= 0) return 0;
  if (FPosition > MaxMemoryStreamSize - Count) MemoryStreamError();
  const Int64 End = FPosition + Count;
  if (End > Size()) {
    // Grow by at least a quarter so that a run of small writes stays linear.
    if (End > FCapacity) SetCapacity(std::max(End, FCapacity + FCapacity / 4));
    if (FPosition > Size())
      std::memset(static_cast<Byte*>(Memory()) + Size(), 0, FPosition - Size());
    SetPointer(Memory(), End);
  }
  std::memcpy(static_cast<Byte*>(Memory()) + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = End;
  return Count;
}

void TMemoryStream::Clear() {
  SetCapacity(0);
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  const Int64 Count = Stream->Size();
  SetSize(Count);
  Int64 Offset = 0;
  while (Offset < Count) {
    const auto N = static_cast<Integer>(std::min<Int64>(Count - Offset, 0x40000000));
    Stream->ReadBuffer(static_cast<Byte*>(Memory()) + Offset, N);
    Offset += N;
  }
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

// --- TBytesStream / TStringStream ---------------------------------------------

TBytesStream::TBytesStream(const TBytes& Bytes) {
  FBytes = Bytes;
  SetPointer(FBytes.empty() ? nullptr : FBytes.data(), static_cast<Int64>(FBytes.size()));
  // The inherited capacity follows the vector's length.
  SetCapacity(static_cast<Int64>(FBytes.size()));
}

TBytesStream::~TBytesStream() {
  // The block belongs to FBytes: keep TMemoryStream from freeing it.
  SetPointer(nullptr, 0);
}

Pointer TBytesStream::Realloc(Int64& NewCapacity) {
  if (NewCapacity > 0 && NewCapacity != Size())
    NewCapacity = (NewCapacity + (MemoryDelta - 1)) & ~(MemoryDelta - 1);
  if (NewCapacity > MaxMemoryStreamSize) MemoryStreamError();
  try {
    FBytes.resize(static_cast<size_t>(NewCapacity));
  } catch (const std::bad_alloc&) {
    MemoryStreamError();
  }
  return FBytes.empty() ? nullptr : FBytes.data();
}

TBytes TBytesStream::Bytes() const {
  const auto* First = static_cast<const Byte*>(Memory());
  return First == nullptr ? TBytes() : TBytes(First, First + DataSize());
}

TStringStream::TStringStream(const String& AString)
    : TBytesStream(TBytes(AString.begin(), AString.end())) {}

String TStringStream::DataString() const {
  const auto* First = static_cast<const char*>(Memory());
  return First == nullptr ? String() : String(First, First + DataSize());
}

// --- TFileStream ----------------------------------------------------------------

TFileStream::TFileStream(const String& FileName, Word Mode) : FFileName(FileName) {
  if ((Mode & fmCreate) == fmCreate) {
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0) throw EFCreateError(&SFCreateError, {FileName, SysErrorMessage(errno)});
    return;
  }
  int Flags = O_RDONLY;
  if ((Mode & 3) == fmOpenWrite) Flags = O_WRONLY;
  if ((Mode & 3) == fmOpenReadWrite) Flags = O_RDWR;
  FHandle = ::open(FileName.c_str(), Flags | O_CLOEXEC);
  if (FHandle < 0) throw EFOpenError(&SFOpenError, {FileName, SysErrorMessage(errno)});
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

Integer TFileStream::Read(void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  Integer Done = 0;
  while (Done < Count) {
    const ssize_t N = ::read(FHandle, static_cast<Byte*>(Buffer) + Done, Count - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += static_cast<Integer>(N);
  }
  return Done;
}

Integer TFileStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  Integer Done = 0;
  while (Done < Count) {
    const ssize_t N = ::write(FHandle, static_cast<const Byte*>(Buffer) + Done, Count - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += static_cast<Integer>(N);
  }
  return Done;
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  return ::lseek(FHandle, Offset, Whence);
}

void TFileStream::SetSize(Int64 NewSize) {
  if (NewSize < 0 || ::ftruncate(FHandle, NewSize) != 0) {
    const int Code = NewSize < 0 ? EINVAL : errno;
    throw EStreamError(&SFSetSizeError, {FFileName, SysErrorMessage(Code)});
  }
  if (Position() > NewSize) Seek(NewSize, soBeginning);
}
