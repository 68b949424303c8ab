#pragma once
// The platform's picture library: the flat interface (status codes, opaque
// images and graphics, start-up records, codec descriptions, byte streams)
// and our own implementation of it, decoding and encoding over the platform's
// codecs and drawing through the drawing layer. Callers bind its functions by
// name through PictureLibraryExport, as they would from a loaded library.

#include <cstddef>
#include <cstdint>

#include "platform/classes/Objects.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/GdiTypes.h"

class TStream;

// --- Vocabulary of the flat interface ------------------------------------------

enum class GpStatus : Integer {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18
};

// Every image of the library is a bitmap: one opaque type serves both names.
struct GpImage;
using GpBitmap = GpImage;
struct GpGraphics;
struct GpImageAttributes;
struct EncoderParameters;

using REAL = Single;
using ARGB = DWORD;
using CLSID = TGUID;
using GpPixelFormat = Integer;
using GpUnit = Integer;

// 32-bit pixels, bytes B, G, R, A, colour premultiplied by alpha.
constexpr GpPixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr GpUnit UnitPixel = 2;

using DebugEventProc = void (*)(Integer Level, char* Message);
// With the background thread suppressed the caller hooks the library's
// notifications itself, right after start-up, and unhooks before shut-down.
using NotificationHookProc = GpStatus (*)(std::uintptr_t* Token);
using NotificationUnhookProc = void (*)(std::uintptr_t Token);
using DrawImageAbort = BOOL (*)(void* Data);

struct GdiplusStartupInput {
  UINT GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = 0;
  BOOL SuppressExternalCodecs = 0;
};

struct GdiplusStartupOutput {
  NotificationHookProc NotificationHook = nullptr;
  NotificationUnhookProc NotificationUnhook = nullptr;
};

// One installed codec; the strings point into the buffer that holds the
// records (GdipGetImageEncoders fills both).
struct ImageCodecInfo {
  CLSID Clsid;
  TGUID FormatID;
  const WideChar* CodecName = nullptr;
  const WideChar* DllName = nullptr;
  const WideChar* FormatDescription = nullptr;
  const WideChar* FilenameExtension = nullptr;
  const WideChar* MimeType = nullptr;
  DWORD Flags = 0;
  DWORD Version = 0;
  DWORD SigCount = 0;
  DWORD SigSize = 0;
  const Byte* SigPattern = nullptr;
  const Byte* SigMask = nullptr;
};

// --- Byte streams handed to the library ------------------------------------------

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT STG_E_INVALIDFUNCTION = HRESULT(0x80030001u);
constexpr HRESULT STG_E_CANTSAVE = HRESULT(0x80030103u);

// The byte-stream interface the library reads images from and writes them to.
class IStream {
public:
  virtual HRESULT Read(void* Buffer, ULONG Count, ULONG* Done) = 0;
  virtual HRESULT Write(const void* Buffer, ULONG Count, ULONG* Done) = 0;
  virtual HRESULT Seek(Int64 Move, DWORD Origin, UInt64* NewPosition) = 0;

protected:
  ~IStream() = default;
};

enum TStreamOwnership : Byte { soReference, soOwned };

// An IStream over a platform stream; soOwned frees the stream with the adapter.
class TStreamAdapter : public IStream {
public:
  explicit TStreamAdapter(TStream* Stream, TStreamOwnership Ownership = soReference);
  TStreamAdapter(const TStreamAdapter&) = delete;
  TStreamAdapter& operator=(const TStreamAdapter&) = delete;
  virtual ~TStreamAdapter();

  HRESULT Read(void* Buffer, ULONG Count, ULONG* Done) override;
  HRESULT Write(const void* Buffer, ULONG Count, ULONG* Done) override;
  HRESULT Seek(Int64 Move, DWORD Origin, UInt64* NewPosition) override;
  TStream* Stream() const { return FStream; }

private:
  TStream* FStream;
  TStreamOwnership FOwnership;
};

// --- Exports ----------------------------------------------------------------------

// The implementation of the exported function Name ("GdipCreateFromHDC"...),
// null when the library has none of that name.
void* PictureLibraryExport(const String& Name);
