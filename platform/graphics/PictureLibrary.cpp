#include "platform/graphics/PictureLibrary.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

// --- TStreamAdapter -------------------------------------------------------------------

TStreamAdapter::TStreamAdapter(TStream* Stream, TStreamOwnership Ownership)
    : FStream(Stream), FOwnership(Ownership) {}

TStreamAdapter::~TStreamAdapter() {
  if (FOwnership == soOwned) delete FStream;
}

namespace {

// A single Read/Write of a platform stream moves at most an Integer's worth.
constexpr ULONG MaxTransfer = ULONG(std::numeric_limits<Integer>::max());

} // namespace

HRESULT TStreamAdapter::Read(void* Buffer, ULONG Count, ULONG* Done) {
  if (!Buffer) return STG_E_INVALIDFUNCTION;
  const Integer Moved = FStream->Read(Buffer, Integer(std::min(Count, MaxTransfer)));
  if (Done) *Done = ULONG(Moved);
  return ULONG(Moved) == Count ? S_OK : S_FALSE;
}

HRESULT TStreamAdapter::Write(const void* Buffer, ULONG Count, ULONG* Done) {
  if (!Buffer) return STG_E_INVALIDFUNCTION;
  const Integer Moved = FStream->Write(Buffer, Integer(std::min(Count, MaxTransfer)));
  if (Done) *Done = ULONG(Moved);
  return ULONG(Moved) == Count ? S_OK : STG_E_CANTSAVE;
}

HRESULT TStreamAdapter::Seek(Int64 Move, DWORD Origin, UInt64* NewPosition) {
  if (Origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
  const Int64 Position = FStream->Seek(Move, TSeekOrigin(Origin));
  if (Position < 0) return STG_E_INVALIDFUNCTION;
  if (NewPosition) *NewPosition = UInt64(Position);
  return S_OK;
}

// --- Our implementation of the library ------------------------------------------------
// Images are 32-bit premultiplied pixels; decoding and encoding go through
// the platform's codecs, drawing through the drawing layer's AlphaBlend.

struct GpImage {
  Integer Width = 0;
  Integer Height = 0;
  Integer Stride = 0;               // bytes from one row to the next (may be negative)
  std::vector<std::uint32_t> Owned; // decoded or cloned pixels
  const Byte* Scan0 = nullptr;      // the top row: in Owned or the caller's memory

  const std::uint32_t* Row(Integer Y) const {
    return reinterpret_cast<const std::uint32_t*>(Scan0 + std::ptrdiff_t(Y) * Stride);
  }
  void Adopt(std::vector<std::uint32_t> Pixels, Integer AWidth, Integer AHeight) {
    Owned = std::move(Pixels);
    Width = AWidth;
    Height = AHeight;
    Stride = AWidth * 4;
    Scan0 = reinterpret_cast<const Byte*>(Owned.data());
  }
};

struct GpGraphics {
  HDC DC = nullptr;
};

namespace {

Integer StartedCount = 0;
std::uintptr_t LastToken = 0;

// The library's functions never raise: failures become statuses.
template <class F> GpStatus Guarded(F&& Body) {
  try {
    return Body();
  } catch (const std::bad_alloc&) {
    return GpStatus::OutOfMemory;
  } catch (...) {
    return GpStatus::GenericError;
  }
}

void* LibAlloc(std::size_t Size) {
  return std::malloc(Size);
}

void LibFree(void* Memory) {
  std::free(Memory);
}

GpStatus LibNotificationHook(std::uintptr_t* Token) {
  if (!Token) return GpStatus::InvalidParameter;
  *Token = ++LastToken;
  return GpStatus::Ok;
}

void LibNotificationUnhook(std::uintptr_t) {}

GpStatus LibStartup(std::uintptr_t* Token, const GdiplusStartupInput* Input,
                    GdiplusStartupOutput* Output) {
  if (!Token || !Input) return GpStatus::InvalidParameter;
  if (Input->GdiplusVersion != 1) return GpStatus::UnsupportedGdiplusVersion;
  if (Input->SuppressBackgroundThread) {
    if (!Output) return GpStatus::InvalidParameter;
    Output->NotificationHook = LibNotificationHook;
    Output->NotificationUnhook = LibNotificationUnhook;
  }
  ++StartedCount;
  *Token = ++LastToken;
  return GpStatus::Ok;
}

void LibShutdown(std::uintptr_t) {
  if (StartedCount > 0) --StartedCount;
}

GpStatus LibCreateFromHDC(HDC DC, GpGraphics** Graphics) {
  if (!Graphics) return GpStatus::InvalidParameter;
  if (StartedCount == 0) return GpStatus::GdiplusNotInitialized;
  const DWORD Type = GetObjectType(DC);
  if (Type != OBJ_DC && Type != OBJ_MEMDC) return GpStatus::InvalidParameter;
  return Guarded([&] {
    *Graphics = new GpGraphics{DC};
    return GpStatus::Ok;
  });
}

GpStatus LibDeleteGraphics(GpGraphics* Graphics) {
  if (!Graphics) return GpStatus::InvalidParameter;
  delete Graphics;
  return GpStatus::Ok;
}

// All that is left in the stream from its position.
std::vector<Byte> ReadRestOfStream(IStream* Stream) {
  std::vector<Byte> Data;
  Byte Chunk[65536];
  ULONG Done = 0;
  do {
    Done = 0;
    if (Stream->Read(Chunk, sizeof Chunk, &Done) < 0) break;
    Data.insert(Data.end(), Chunk, Chunk + Done);
  } while (Done == sizeof Chunk);
  return Data;
}

GpStatus LibCreateBitmapFromStream(IStream* Stream, GpBitmap** Bitmap) {
  if (!Stream || !Bitmap) return GpStatus::InvalidParameter;
  if (StartedCount == 0) return GpStatus::GdiplusNotInitialized;
  return Guarded([&] {
    const std::vector<Byte> Data = ReadRestOfStream(Stream);
    TPixelImage Decoded;
    try {
      if (IsPngSignature(Data.data(), Data.size()))
        Decoded = DecodePng(Data.data(), Data.size());
      else if (IsJpegSignature(Data.data(), Data.size()))
        Decoded = DecodeJpeg(Data.data(), Data.size());
      else
        return GpStatus::UnknownImageFormat;
    } catch (const EInvalidGraphic&) {
      return GpStatus::InvalidParameter;
    }
    auto Image = std::make_unique<GpImage>();
    Image->Adopt(std::move(Decoded.Pixels), Decoded.Width, Decoded.Height);
    *Bitmap = Image.release();
    return GpStatus::Ok;
  });
}

GpStatus LibCreateBitmapFromScan0(Integer Width, Integer Height, Integer Stride,
                                  GpPixelFormat Format, Byte* Scan0, GpBitmap** Bitmap) {
  if (!Bitmap || Width <= 0 || Height <= 0 || Format != PixelFormat32bppPARGB ||
      Width > std::numeric_limits<Integer>::max() / 4)
    return GpStatus::InvalidParameter;
  if (Scan0 && (Stride % 4 != 0 || (Stride < Width * 4 && Stride > -Width * 4)))
    return GpStatus::InvalidParameter;
  if (StartedCount == 0) return GpStatus::GdiplusNotInitialized;
  return Guarded([&] {
    auto Image = std::make_unique<GpImage>();
    if (Scan0) {
      Image->Width = Width;
      Image->Height = Height;
      Image->Stride = Stride;
      Image->Scan0 = Scan0;
    } else {
      Image->Adopt(std::vector<std::uint32_t>(std::size_t(Width) * std::size_t(Height)), Width,
                   Height);
    }
    *Bitmap = Image.release();
    return GpStatus::Ok;
  });
}

// Pixel P (premultiplied) over the straight colour Background.
std::uint32_t OverBackground(std::uint32_t P, ARGB Background) {
  const std::uint32_t Transparency = 255 - (P >> 24);
  if (Transparency == 0 || Background == 0) return P;
  const std::uint32_t BackAlpha = Background >> 24;
  std::uint32_t Result = 0;
  for (int Shift = 0; Shift < 24; Shift += 8) {
    const std::uint32_t Back = ((Background >> Shift) & 0xFF) * BackAlpha / 255;
    Result |= std::min<std::uint32_t>(255, ((P >> Shift) & 0xFF) + Back * Transparency / 255)
              << Shift;
  }
  const std::uint32_t Alpha = (P >> 24) + BackAlpha * Transparency / 255;
  return Result | (std::min<std::uint32_t>(255, Alpha) << 24);
}

// A top-down 32-bit DIB section with the image's pixels, or null.
HBITMAP MakeDib(const GpImage& Image, ARGB Background) {
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = Image.Width;
  Info.bmiHeader.biHeight = -Image.Height;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  HBITMAP Dib = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (!Dib) return nullptr;
  auto* Out = static_cast<std::uint32_t*>(Bits);
  for (Integer Y = 0; Y < Image.Height; ++Y) {
    const std::uint32_t* In = Image.Row(Y);
    for (Integer X = 0; X < Image.Width; ++X)
      *Out++ = OverBackground(In[X], Background);
  }
  return Dib;
}

GpStatus LibCreateHBITMAPFromBitmap(GpBitmap* Bitmap, HBITMAP* Result, ARGB Background) {
  if (!Bitmap || !Result) return GpStatus::InvalidParameter;
  return Guarded([&] {
    HBITMAP Dib = MakeDib(*Bitmap, Background);
    if (!Dib) return GpStatus::OutOfMemory;
    *Result = Dib;
    return GpStatus::Ok;
  });
}

GpStatus LibGetImageDimension(GpImage* Image, REAL* Width, REAL* Height) {
  if (!Image || !Width || !Height) return GpStatus::InvalidParameter;
  *Width = REAL(Image->Width);
  *Height = REAL(Image->Height);
  return GpStatus::Ok;
}

GpStatus LibDisposeImage(GpImage* Image) {
  if (!Image) return GpStatus::InvalidParameter;
  delete Image;
  return GpStatus::Ok;
}

GpStatus LibCloneImage(GpImage* Image, GpImage** Clone) {
  if (!Image || !Clone) return GpStatus::InvalidParameter;
  return Guarded([&] {
    std::vector<std::uint32_t> Pixels(std::size_t(Image->Width) * std::size_t(Image->Height));
    for (Integer Y = 0; Y < Image->Height; ++Y)
      std::memcpy(&Pixels[std::size_t(Y) * std::size_t(Image->Width)], Image->Row(Y),
                  std::size_t(Image->Width) * 4);
    auto Copy = std::make_unique<GpImage>();
    Copy->Adopt(std::move(Pixels), Image->Width, Image->Height);
    *Clone = Copy.release();
    return GpStatus::Ok;
  });
}

// The encoders the library has.
struct TCodec {
  CLSID Clsid;
  TGUID FormatID;
  const char16_t* Name;
  const char16_t* Description;
  const char16_t* Extensions;
  const char16_t* MimeType;
  std::vector<Byte> (*Encode)(const TPixelImage& Image);
};

constexpr DWORD CodecFlags = 0x00010001 | 0x4; // built in, encoder, supports bitmaps

const TCodec Encoders[] = {
    {StringToGUID("{6F0B2C40-3D57-4E1A-9C2B-5A7E81D4F302}"),
     StringToGUID("{6F0B2C50-3D57-4E1A-9C2B-5A7E81D4F302}"), u"Built-in JPEG Codec", u"JPEG",
     u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg",
     [](const TPixelImage& Image) { return EncodeJpeg(Image, 90); }},
    {StringToGUID("{6F0B2C41-3D57-4E1A-9C2B-5A7E81D4F302}"),
     StringToGUID("{6F0B2C51-3D57-4E1A-9C2B-5A7E81D4F302}"), u"Built-in PNG Codec", u"PNG",
     u"*.PNG", u"image/png", [](const TPixelImage& Image) { return EncodePng(Image, true); }},
};
constexpr UINT EncoderCount = sizeof Encoders / sizeof Encoders[0];

std::size_t WideBytes(const char16_t* Text) {
  return (std::char_traits<char16_t>::length(Text) + 1) * sizeof(char16_t);
}

UINT EncodersSize() {
  std::size_t Size = EncoderCount * sizeof(ImageCodecInfo);
  for (const TCodec& Codec : Encoders)
    Size += WideBytes(Codec.Name) + WideBytes(u"") + WideBytes(Codec.Description) +
            WideBytes(Codec.Extensions) + WideBytes(Codec.MimeType);
  return UINT(Size);
}

GpStatus LibGetImageEncodersSize(UINT* NumEncoders, UINT* Size) {
  if (!NumEncoders || !Size) return GpStatus::InvalidParameter;
  *NumEncoders = EncoderCount;
  *Size = EncodersSize();
  return GpStatus::Ok;
}

GpStatus LibGetImageEncoders(UINT NumEncoders, UINT Size, ImageCodecInfo* Out) {
  if (!Out || NumEncoders != EncoderCount || Size != EncodersSize())
    return GpStatus::InvalidParameter;
  // The records first, their strings after them in the same buffer.
  auto* Strings = reinterpret_cast<Byte*>(Out + EncoderCount);
  auto Place = [&](const char16_t* Text) {
    const std::size_t Bytes = WideBytes(Text);
    std::memcpy(Strings, Text, Bytes);
    const auto* Placed = reinterpret_cast<const WideChar*>(Strings);
    Strings += Bytes;
    return Placed;
  };
  for (UINT I = 0; I < EncoderCount; ++I) {
    const TCodec& Codec = Encoders[I];
    ImageCodecInfo Info;
    Info.Clsid = Codec.Clsid;
    Info.FormatID = Codec.FormatID;
    Info.CodecName = Place(Codec.Name);
    Info.DllName = Place(u"");
    Info.FormatDescription = Place(Codec.Description);
    Info.FilenameExtension = Place(Codec.Extensions);
    Info.MimeType = Place(Codec.MimeType);
    Info.Flags = CodecFlags;
    Info.Version = 1;
    Out[I] = Info;
  }
  return GpStatus::Ok;
}

GpStatus LibSaveImageToStream(GpImage* Image, IStream* Stream, const CLSID* Encoder,
                              const EncoderParameters*) {
  if (!Image || !Stream || !Encoder) return GpStatus::InvalidParameter;
  const TCodec* Codec = nullptr;
  for (const TCodec& Candidate : Encoders)
    if (Candidate.Clsid == *Encoder) Codec = &Candidate;
  if (!Codec) return GpStatus::FileNotFound;
  return Guarded([&] {
    TPixelImage Pixels;
    Pixels.Width = Image->Width;
    Pixels.Height = Image->Height;
    Pixels.Pixels.reserve(std::size_t(Image->Width) * std::size_t(Image->Height));
    for (Integer Y = 0; Y < Image->Height; ++Y) {
      const std::uint32_t* Row = Image->Row(Y);
      Pixels.Pixels.insert(Pixels.Pixels.end(), Row, Row + Image->Width);
    }
    for (std::uint32_t P : Pixels.Pixels)
      if ((P >> 24) != 255) Pixels.HasAlpha = true;
    const std::vector<Byte> Encoded = Codec->Encode(Pixels);
    ULONG Done = 0;
    if (Stream->Write(Encoded.data(), ULONG(Encoded.size()), &Done) != S_OK ||
        Done != Encoded.size())
      return GpStatus::Win32Error;
    return GpStatus::Ok;
  });
}

Integer RoundToPixel(REAL Value) {
  return Integer(std::nearbyint(Value));
}

GpStatus LibDrawImageRectRect(GpGraphics* Graphics, GpImage* Image, REAL DestX, REAL DestY,
                              REAL DestWidth, REAL DestHeight, REAL SourceX, REAL SourceY,
                              REAL SourceWidth, REAL SourceHeight, GpUnit SourceUnit,
                              const GpImageAttributes*, DrawImageAbort, void*) {
  if (!Graphics || !Image) return GpStatus::InvalidParameter;
  if (SourceUnit != UnitPixel) return GpStatus::NotImplemented;
  const REAL Values[] = {DestX,   DestY,   DestWidth,   DestHeight,
                         SourceX, SourceY, SourceWidth, SourceHeight};
  for (REAL Value : Values)
    if (!std::isfinite(Value) || std::fabs(Value) > 1e9f) return GpStatus::InvalidParameter;
  const Integer X = RoundToPixel(DestX), Y = RoundToPixel(DestY);
  const Integer Width = RoundToPixel(DestX + DestWidth) - X;
  const Integer Height = RoundToPixel(DestY + DestHeight) - Y;
  const Integer SX = RoundToPixel(SourceX), SY = RoundToPixel(SourceY);
  const Integer SW = RoundToPixel(SourceX + SourceWidth) - SX;
  const Integer SH = RoundToPixel(SourceY + SourceHeight) - SY;
  if (SX < 0 || SY < 0 || SW < 0 || SH < 0 || SX + SW > Image->Width || SY + SH > Image->Height)
    return GpStatus::InvalidParameter;
  if (Width <= 0 || Height <= 0 || SW == 0 || SH == 0) return GpStatus::Ok;
  return Guarded([&] {
    HBITMAP Dib = MakeDib(*Image, 0);
    if (!Dib) return GpStatus::OutOfMemory;
    HDC Source = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Source, Dib);
    BLENDFUNCTION Blend;
    Blend.AlphaFormat = AC_SRC_ALPHA;
    const BOOL Drawn = AlphaBlend(Graphics->DC, X, Y, Width, Height, Source, SX, SY, SW, SH, Blend);
    SelectObject(Source, Old);
    DeleteDC(Source);
    DeleteObject(Dib);
    return Drawn ? GpStatus::Ok : GpStatus::GenericError;
  });
}

} // namespace

void* PictureLibraryExport(const String& Name) {
  static const std::unordered_map<String, void*> Exports = {
      {"GdipAlloc", reinterpret_cast<void*>(LibAlloc)},
      {"GdipFree", reinterpret_cast<void*>(LibFree)},
      {"GdiplusStartup", reinterpret_cast<void*>(LibStartup)},
      {"GdiplusShutdown", reinterpret_cast<void*>(LibShutdown)},
      {"GdipCreateFromHDC", reinterpret_cast<void*>(LibCreateFromHDC)},
      {"GdipDeleteGraphics", reinterpret_cast<void*>(LibDeleteGraphics)},
      {"GdipCreateBitmapFromStream", reinterpret_cast<void*>(LibCreateBitmapFromStream)},
      {"GdipCreateHBITMAPFromBitmap", reinterpret_cast<void*>(LibCreateHBITMAPFromBitmap)},
      {"GdipGetImageDimension", reinterpret_cast<void*>(LibGetImageDimension)},
      {"GdipDisposeImage", reinterpret_cast<void*>(LibDisposeImage)},
      {"GdipGetImageEncodersSize", reinterpret_cast<void*>(LibGetImageEncodersSize)},
      {"GdipGetImageEncoders", reinterpret_cast<void*>(LibGetImageEncoders)},
      {"GdipSaveImageToStream", reinterpret_cast<void*>(LibSaveImageToStream)},
      {"GdipCreateBitmapFromScan0", reinterpret_cast<void*>(LibCreateBitmapFromScan0)},
      {"GdipDrawImageRectRect", reinterpret_cast<void*>(LibDrawImageRectRect)},
      {"GdipCloneImage", reinterpret_cast<void*>(LibCloneImage)},
  };
  const auto Found = Exports.find(Name);
  return Found == Exports.end() ? nullptr : Found->second;
}
