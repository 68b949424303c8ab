#include "platform/graphics/Bitmaps.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/GraphicsConsts.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Format.h"

// ---- BMP decoding ----

namespace {

[[noreturn]] void BadBitmap() {
  InvalidGraphic(&SInvalidBitmap);
}

// Little-endian reads that check the bounds.
class TReader {
public:
  TReader(const Byte* Data, std::size_t Size) : FData(Data), FSize(Size) {}
  std::uint32_t U32(std::size_t At) const {
    Need(At, 4);
    return std::uint32_t(FData[At]) | (std::uint32_t(FData[At + 1]) << 8) |
           (std::uint32_t(FData[At + 2]) << 16) | (std::uint32_t(FData[At + 3]) << 24);
  }
  std::int32_t I32(std::size_t At) const { return std::int32_t(U32(At)); }
  std::uint16_t U16(std::size_t At) const {
    Need(At, 2);
    return std::uint16_t(FData[At] | (FData[At + 1] << 8));
  }
  Byte U8(std::size_t At) const {
    Need(At, 1);
    return FData[At];
  }
  void Need(std::size_t At, std::size_t Count) const {
    if (At > FSize || Count > FSize - At) BadBitmap();
  }
  const Byte* At(std::size_t Offset) const { return FData + Offset; }
  std::size_t Size() const { return FSize; }

private:
  const Byte* FData;
  std::size_t FSize;
};

constexpr std::uint64_t MaxBitmapPixels = std::uint64_t(1) << 26;
// A compressed picture may declare no more pixels than its data can account
// for: a two-byte run yields at most 255 and skips leave background, so this
// is generous for real pictures yet stops a tiny file declaring a huge one.
constexpr std::uint64_t RlePixelsPerByte = 1024;
constexpr std::uint64_t RleMinPixelBound = std::uint64_t(1) << 20;

// A channel of a bit-field pixel scaled to 8 bits.
std::uint32_t Channel(std::uint32_t Value, std::uint32_t Mask) {
  if (!Mask) return 0;
  Integer Shift = 0;
  while (!((Mask >> Shift) & 1))
    ++Shift;
  const std::uint32_t Max = Mask >> Shift;
  return ((Value & Mask) >> Shift) * 255 / Max;
}

struct TDibInfo {
  Integer Width = 0;
  Integer Height = 0; // absolute
  bool TopDown = false;
  Integer Bpp = 0;
  DWORD Compression = BI_RGB;
  std::uint32_t Masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
  std::vector<std::uint32_t> Palette;    // 0xAARRGGBB with alpha 0
};

void DecodeRle(const TReader& R, std::size_t Offset, const TDibInfo& Info, TDecodedBitmap& Out) {
  const bool Four = Info.Compression == 2;
  const std::vector<std::uint32_t>& Pal = Info.Palette;
  auto Put = [&](Integer X, Integer Row, Integer Index) {
    if (X < 0 || X >= Info.Width || Row < 0 || Row >= Info.Height) return;
    const std::uint32_t Value = std::size_t(Index) < Pal.size() ? Pal[std::size_t(Index)] : 0;
    Out.Pixels[std::size_t(Info.Height - 1 - Row) * std::size_t(Info.Width) + std::size_t(X)] =
        Value;
  };
  Integer X = 0, Row = 0;
  std::size_t P = Offset;
  for (;;) {
    const Byte Count = R.U8(P), Value = R.U8(P + 1);
    P += 2;
    if (Count > 0) {
      for (Integer I = 0; I < Count; ++I, ++X)
        Put(X, Row, Four ? ((I & 1) ? (Value & 15) : (Value >> 4)) : Value);
      continue;
    }
    if (Value == 0) {
      X = 0, ++Row;
    } else if (Value == 1) {
      Out.DataEnd = P;
      return;
    } else if (Value == 2) {
      X += R.U8(P), Row += R.U8(P + 1);
      P += 2;
    } else {
      const std::size_t Bytes = Four ? (std::size_t(Value) + 1) / 2 : std::size_t(Value);
      R.Need(P, Bytes);
      for (Integer I = 0; I < Value; ++I, ++X) {
        const Byte B = R.U8(P + std::size_t(Four ? I / 2 : I));
        Put(X, Row, Four ? ((I & 1) ? (B & 15) : (B >> 4)) : B);
      }
      P += (Bytes + 1) & ~std::size_t(1);
    }
    if (Row > Info.Height) BadBitmap();
  }
}

void DecodeRows(const TReader& R, std::size_t Offset, const TDibInfo& Info, TDecodedBitmap& Out) {
  const std::size_t RowBytes = std::size_t(DIBRowBytes(Info.Width, Info.Bpp));
  R.Need(Offset, RowBytes * std::size_t(Info.Height));
  const bool Fields = Info.Compression == BI_BITFIELDS;
  for (Integer Y = 0; Y < Info.Height; ++Y) {
    const Byte* Src = R.At(Offset + std::size_t(Info.TopDown ? Y : Info.Height - 1 - Y) * RowBytes);
    std::uint32_t* Dst = &Out.Pixels[std::size_t(Y) * std::size_t(Info.Width)];
    for (Integer X = 0; X < Info.Width; ++X) {
      std::uint32_t V = 0;
      switch (Info.Bpp) {
      case 1:
        V = (Src[X >> 3] >> (7 - (X & 7))) & 1;
        V = Out.Format == pf1bit ? V : Info.Palette[V];
        break;
      case 4: {
        const std::size_t I = (X & 1) ? (Src[X >> 1] & 15) : (Src[X >> 1] >> 4);
        V = I < Info.Palette.size() ? Info.Palette[I] : 0;
        break;
      }
      case 8: {
        const std::size_t I = Src[X];
        V = I < Info.Palette.size() ? Info.Palette[I] : 0;
        break;
      }
      case 16: {
        const std::uint32_t P = Src[2 * X] | (Src[2 * X + 1] << 8);
        V = (Channel(P, Info.Masks[0]) << 16) | (Channel(P, Info.Masks[1]) << 8) |
            Channel(P, Info.Masks[2]);
        break;
      }
      case 24:
        V = Src[3 * X] | (Src[3 * X + 1] << 8) | (std::uint32_t(Src[3 * X + 2]) << 16);
        break;
      default: {
        const std::uint32_t P = Src[4 * X] | (Src[4 * X + 1] << 8) |
                                (std::uint32_t(Src[4 * X + 2]) << 16) |
                                (std::uint32_t(Src[4 * X + 3]) << 24);
        V = Fields ? (Channel(P, Info.Masks[3]) << 24) | (Channel(P, Info.Masks[0]) << 16) |
                         (Channel(P, Info.Masks[1]) << 8) | Channel(P, Info.Masks[2])
                   : P;
        if (V >> 24) Out.HasAlpha = true;
      }
      }
      Dst[X] = V;
    }
  }
  Out.DataEnd = Offset + RowBytes * std::size_t(Info.Height);
}

// PixelOffset: where the pixels start (0: right after the colour table).
TDecodedBitmap Decode(const TReader& R, std::size_t HeaderAt, std::size_t PixelOffset,
                      Integer HeightOverride) {
  const std::uint32_t HeaderSize = R.U32(HeaderAt);
  TDibInfo Info;
  std::size_t Next = HeaderAt + HeaderSize;
  std::size_t PaletteEntry = 4;
  if (HeaderSize == 12) {
    Info.Width = R.U16(HeaderAt + 4);
    Info.Height = R.U16(HeaderAt + 6);
    if (R.U16(HeaderAt + 8) != 1) BadBitmap();
    Info.Bpp = R.U16(HeaderAt + 10);
    PaletteEntry = 3;
  } else if (HeaderSize >= 40 && HeaderSize <= 1024) {
    Info.Width = R.I32(HeaderAt + 4);
    const std::int32_t H = R.I32(HeaderAt + 8);
    if (H == INT32_MIN) BadBitmap();
    Info.TopDown = H < 0;
    Info.Height = H < 0 ? -H : H;
    if (R.U16(HeaderAt + 12) != 1) BadBitmap();
    Info.Bpp = R.U16(HeaderAt + 14);
    Info.Compression = R.U32(HeaderAt + 16);
    const std::uint32_t Used = R.U32(HeaderAt + 32);
    if (Info.Bpp <= 8 && Used > 0) {
      if (Used > (1u << Info.Bpp)) BadBitmap();
      Info.Palette.resize(Used);
    }
    if (Info.Compression == BI_BITFIELDS) {
      const std::size_t MaskAt = HeaderSize >= 52 ? HeaderAt + 40 : Next;
      for (Integer I = 0; I < 3; ++I)
        Info.Masks[I] = R.U32(MaskAt + std::size_t(I) * 4);
      if (HeaderSize >= 56) Info.Masks[3] = R.U32(HeaderAt + 52);
      if (HeaderSize < 52) Next += 12;
    }
  } else {
    BadBitmap();
  }
  R.Need(HeaderAt, HeaderSize);
  if (HeightOverride > 0) Info.Height = std::min(Info.Height, HeightOverride);
  const bool Rle = Info.Compression == 1 || Info.Compression == 2;
  const bool ValidDepth =
      (Info.Compression == BI_RGB && (Info.Bpp == 1 || Info.Bpp == 4 || Info.Bpp == 8 ||
                                      Info.Bpp == 16 || Info.Bpp == 24 || Info.Bpp == 32)) ||
      (Info.Compression == 1 && Info.Bpp == 8) || (Info.Compression == 2 && Info.Bpp == 4) ||
      (Info.Compression == BI_BITFIELDS && (Info.Bpp == 16 || Info.Bpp == 32));
  if (!ValidDepth || Info.Width <= 0 || Info.Height <= 0 || (Rle && Info.TopDown) ||
      std::uint64_t(Info.Width) * std::uint64_t(Info.Height) > MaxBitmapPixels)
    BadBitmap();
  if (Info.Compression == BI_BITFIELDS && !(Info.Masks[0] | Info.Masks[1] | Info.Masks[2]))
    BadBitmap();
  if (Info.Bpp == 16 && Info.Compression == BI_RGB) {
    Info.Masks[0] = 0x7C00, Info.Masks[1] = 0x03E0, Info.Masks[2] = 0x001F;
  }
  if (Info.Bpp <= 8) {
    if (Info.Palette.empty()) Info.Palette.resize(std::size_t(1) << Info.Bpp);
    R.Need(Next, Info.Palette.size() * PaletteEntry);
    for (std::size_t I = 0; I < Info.Palette.size(); ++I) {
      const Byte* E = R.At(Next + I * PaletteEntry);
      Info.Palette[I] = E[0] | (E[1] << 8) | (std::uint32_t(E[2]) << 16);
    }
    Next += Info.Palette.size() * PaletteEntry;
  }

  TDecodedBitmap Out;
  Out.Width = Info.Width;
  Out.Height = Info.Height;
  Out.Format = Info.Bpp == 1 ? pf1bit : Info.Bpp == 32 ? pf32bit : pf24bit;
  if (Info.Bpp == 1) {
    Out.MonoColors[0] = ColorRefFromPixel(Info.Palette[0]);
    Out.MonoColors[1] = ColorRefFromPixel(Info.Palette.size() > 1 ? Info.Palette[1] : 0xFFFFFF);
  }
  const std::size_t Offset = PixelOffset ? PixelOffset : Next;
  if (Rle) {
    R.Need(Offset, 2);
    const std::uint64_t Bound =
        std::max(RleMinPixelBound, std::uint64_t(R.Size() - Offset) * RlePixelsPerByte);
    if (std::uint64_t(Info.Width) * std::uint64_t(Info.Height) > Bound) BadBitmap();
  }
  Out.Pixels.assign(std::size_t(Info.Width) * std::size_t(Info.Height), 0);
  if (Rle)
    DecodeRle(R, Offset, Info, Out);
  else
    DecodeRows(R, Offset, Info, Out);
  return Out;
}

} // namespace

TDecodedBitmap DecodeDib(const Byte* Data, std::size_t Size, Integer HeightOverride) {
  return Decode(TReader(Data, Size), 0, 0, HeightOverride);
}

TDecodedBitmap DecodeBmp(const Byte* Data, std::size_t Size) {
  const TReader R(Data, Size);
  if (R.U16(0) != 0x4D42) BadBitmap();
  const std::uint32_t OffBits = R.U32(10);
  if (OffBits != 0 && (OffBits < 14 + 12 || OffBits >= Size)) BadBitmap();
  return Decode(R, 14, OffBits, 0);
}

// ---- The bitmap's canvas ----

class TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap* Owner) : FBitmap(Owner) {}
  ~TBitmapCanvas() override { FreeContext(); }

  void FreeContext() {
    if (!HandleAllocated()) return;
    HDC DC = Handle();
    SetHandle(nullptr);
    if (FOldBitmap) SelectObject(DC, FOldBitmap);
    FOldBitmap = nullptr;
    DeleteDC(DC);
  }

protected:
  void CreateHandle() override {
    HDC DC = CreateCompatibleDC(nullptr);
    if (!DC) return;
    if (HBITMAP Bitmap = FBitmap->Handle()) FOldBitmap = SelectObject(DC, Bitmap);
    SetHandle(DC);
  }

private:
  TBitmap* FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
};

// ---- TBitmap ----

namespace {

Integer FormatBits(TPixelFormat Format) {
  switch (Format) {
  case pf1bit:
    return 1;
  case pf4bit:
  case pf8bit:
  case pf15bit:
  case pf16bit:
  case pf24bit:
    return 24;
  default:
    return 32;
  }
}

HBITMAP NewDib(Integer Width, Integer Height, Integer Bits) {
  HBITMAP Bitmap = CreateTopDownDib(Width, Height, Bits);
  if (!Bitmap) throw EOutOfMemory(&SOutOfResources);
  return Bitmap;
}

TSurface* SurfaceOf(HBITMAP Bitmap) {
  auto Object = LookupBitmap(Bitmap);
  return Object ? Object->Surface.get() : nullptr;
}

} // namespace

GW_DEFINE_CLASS(TBitmap) {
  Class.Property("PixelFormat", &TBitmap::PixelFormat, &TBitmap::SetPixelFormat).Stored(false);
  Class.Property("TransparentMode", &TBitmap::TransparentMode, &TBitmap::SetTransparentMode)
      .Default(tmAuto);
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer AWidth, Integer AHeight) {
  SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap() {
  FCanvas.reset(); // it holds the handle selected
  if (FHandle) DeleteObject(FHandle);
}

TSurface* TBitmap::Surface() const {
  return FHandle ? SurfaceOf(FHandle) : nullptr;
}

void TBitmap::FreeCanvasHandle() {
  if (FCanvas) static_cast<TBitmapCanvas*>(FCanvas.get())->FreeContext();
}

void TBitmap::ReplaceHandle(HBITMAP NewHandle, Integer AWidth, Integer AHeight,
                            TPixelFormat Format) {
  FreeCanvasHandle();
  if (FHandle) DeleteObject(FHandle);
  FHandle = NewHandle;
  FWidth = NewHandle ? AWidth : 0;
  FHeight = NewHandle ? AHeight : 0;
  FPixelFormat = Format;
}

void TBitmap::Recreate(Integer AWidth, Integer AHeight, TPixelFormat Format, bool KeepPixels) {
  if (AWidth < 0 || AHeight < 0) throw EInvalidGraphic(&SInvalidBitmapSize, {AWidth, AHeight});
  HBITMAP NewHandle =
      AWidth > 0 && AHeight > 0 ? NewDib(AWidth, AHeight, FormatBits(Format)) : nullptr;
  if (NewHandle && KeepPixels && FHandle) {
    HDC To = CreateCompatibleDC(nullptr);
    HDC From = CreateCompatibleDC(nullptr);
    FreeCanvasHandle();
    HGDIOBJ OldTo = SelectObject(To, NewHandle);
    HGDIOBJ OldFrom = SelectObject(From, FHandle);
    BitBlt(To, 0, 0, std::min(AWidth, FWidth), std::min(AHeight, FHeight), From, 0, 0, SRCCOPY);
    SelectObject(To, OldTo);
    SelectObject(From, OldFrom);
    DeleteDC(To);
    DeleteDC(From);
  }
  ReplaceHandle(NewHandle, AWidth, AHeight, Format);
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    ReplaceHandle(nullptr, 0, 0, FPixelFormat);
    Changed(this);
    return;
  }
  auto* Other = dynamic_cast<TBitmap*>(Source);
  if (!Other) {
    inherited::Assign(Source);
    return;
  }
  if (Other == this) return;
  HBITMAP Copy = nullptr;
  if (Other->FHandle) {
    Copy = NewDib(Other->FWidth, Other->FHeight, FormatBits(Other->FPixelFormat));
    const TSurface* From = Other->Surface();
    TSurface* To = SurfaceOf(Copy);
    To->SetMonoColors(From->MonoColor(0), From->MonoColor(1));
    for (Integer Y = 0; Y < From->Height(); ++Y)
      std::memcpy(To->Row(Y), From->Row(Y), std::size_t(std::min(From->Stride(), To->Stride())));
  }
  ReplaceHandle(Copy, Other->FWidth, Other->FHeight, Other->FPixelFormat);
  FTransparentColor = Other->FTransparentColor;
  FTransparentMode = Other->FTransparentMode;
  SetTransparent(Other->Transparent());
  Changed(this);
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth == FWidth && AHeight == FHeight) return;
  Recreate(AWidth, AHeight, FPixelFormat, true);
  Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pfCustom) throw EInvalidGraphic(&SInvalidPixelFormat);
  if (Value == FPixelFormat) return;
  if (FHandle) Recreate(FWidth, FHeight, Value, true);
  FPixelFormat = Value;
  Changed(this);
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value != Monochrome()) SetPixelFormat(Value ? pf1bit : pfDevice);
}

void* TBitmap::ScanLine(Integer Row) {
  TSurface* S = Surface();
  if (!S || Row < 0 || Row >= FHeight) throw EInvalidGraphic(&SScanLine);
  return S->Row(Row);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TBitmapCanvas>(this);
    FCanvas->SetOnChange(TNotifyEvent(this, &TBitmap::Changed));
  }
  return FCanvas.get();
}

HBITMAP TBitmap::Handle() {
  return FHandle;
}

void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == FHandle) return;
  BITMAP Info;
  if (Value && GetObject(Value, sizeof Info, &Info) == 0) throw EInvalidGraphic(&SInvalidBitmap);
  const TPixelFormat Format = !Value                   ? FPixelFormat
                              : Info.bmBitsPixel == 1  ? pf1bit
                              : Info.bmBitsPixel == 24 ? pf24bit
                                                       : pf32bit;
  ReplaceHandle(Value, Value ? Info.bmWidth : 0, Value ? Info.bmHeight : 0, Format);
  Changed(this);
}

HBITMAP TBitmap::ReleaseHandle() {
  FreeCanvasHandle();
  HBITMAP Result = FHandle;
  FHandle = nullptr;
  FWidth = FHeight = 0;
  Changed(this);
  return Result;
}

TColor TBitmap::TransparentColor() {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Monochrome()) return clWhite;
  if (Empty()) return clDefault;
  return TColor(ColorRefFromPixel(Surface()->Pixel(0, FHeight - 1)));
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  FTransparentColor = Value;
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  if (Value == tmAuto)
    SetTransparentColor(clDefault);
  else
    SetTransparentColor(TransparentColor());
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  HDC Dest = ACanvas->Handle();
  HDC Source = Canvas()->Handle();
  // Monochrome bitmaps draw black and white whatever the canvas colours.
  const COLORREF OldText = SetTextColor(Dest, 0x000000);
  const COLORREF OldBk = SetBkColor(Dest, 0xFFFFFF);
  if (Transparent())
    TransparentBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, FWidth,
                   FHeight, ColorToRGB(TransparentColor()));
  else
    StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, FWidth,
               FHeight, DWORD(ACanvas->CopyMode()));
  SetTextColor(Dest, OldText);
  SetBkColor(Dest, OldBk);
}

void TBitmap::Mask(TColor TransparentColor) {
  if (Empty()) return;
  HBITMAP MaskBitmap = NewDib(FWidth, FHeight, 1);
  HDC To = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(To, MaskBitmap);
  HDC From = Canvas()->Handle();
  const COLORREF OldBk = SetBkColor(From, ColorToRGB(TransparentColor));
  BitBlt(To, 0, 0, FWidth, FHeight, From, 0, 0, SRCCOPY);
  SetBkColor(From, OldBk);
  SelectObject(To, Old);
  DeleteDC(To);
  ReplaceHandle(MaskBitmap, FWidth, FHeight, pf1bit);
  Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  const Int64 Start = Stream->Position();
  const Int64 Available = Stream->Size() - Start;
  Byte Header[14];
  if (Available < 14 || Stream->Read(Header, 14) != 14) {
    Stream->SetPosition(Start);
    BadBitmap();
  }
  const std::uint32_t FileSize =
      Header[2] | (Header[3] << 8) | (Header[4] << 16) | (std::uint32_t(Header[5]) << 24);
  // The file header's size tells where the bitmap ends; a zero size (or one
  // past the end, which the decoder then reports) means the rest.
  const Int64 Length = FileSize >= 14 && FileSize <= Available ? FileSize : Available;
  if (Length > 0x7FFFFFFF) {
    Stream->SetPosition(Start);
    BadBitmap();
  }
  std::vector<Byte> Data(static_cast<std::size_t>(Length));
  std::memcpy(Data.data(), Header, 14);
  Stream->ReadBuffer(Data.data() + 14, Integer(Length - 14));
  TDecodedBitmap Decoded;
  try {
    Decoded = DecodeBmp(Data.data(), Data.size());
  } catch (...) {
    Stream->SetPosition(Start);
    throw;
  }
  HBITMAP NewHandle = NewDib(Decoded.Width, Decoded.Height, FormatBits(Decoded.Format));
  TSurface* S = SurfaceOf(NewHandle);
  S->SetMonoColors(Decoded.MonoColors[0], Decoded.MonoColors[1]);
  std::vector<std::uint32_t> Row(std::size_t(Decoded.Width));
  for (Integer Y = 0; Y < Decoded.Height; ++Y) {
    const std::uint32_t* Src = &Decoded.Pixels[std::size_t(Y) * std::size_t(Decoded.Width)];
    if (Decoded.Format == pf1bit)
      for (Integer X = 0; X < Decoded.Width; ++X)
        Row[std::size_t(X)] = Src[X] ? 0x00FFFFFFu : 0u;
    else
      std::copy(Src, Src + Decoded.Width, Row.begin());
    S->WriteSpan(0, Y, Decoded.Width, Row.data());
  }
  ReplaceHandle(NewHandle, Decoded.Width, Decoded.Height, Decoded.Format);
  Changed(this);
}

namespace {

void Put16(std::vector<Byte>& Out, std::uint32_t V) {
  Out.push_back(Byte(V));
  Out.push_back(Byte(V >> 8));
}
void Put32(std::vector<Byte>& Out, std::uint32_t V) {
  Put16(Out, V & 0xFFFF);
  Put16(Out, V >> 16);
}

} // namespace

void TBitmap::SaveToStream(TStream* Stream) {
  const Integer Bits = Empty() ? 24 : Surface()->BitsPerPixel();
  const Integer W = FWidth, H = FHeight;
  const std::uint32_t RowBytes = std::uint32_t(DIBRowBytes(W, Bits));
  const std::uint32_t PaletteBytes = Bits == 1 ? 8 : 0;
  const std::uint32_t OffBits = 14 + 40 + PaletteBytes;
  const std::uint32_t ImageBytes = RowBytes * std::uint32_t(H);
  std::vector<Byte> Out;
  Out.reserve(OffBits + ImageBytes);
  Out.push_back('B');
  Out.push_back('M');
  Put32(Out, OffBits + ImageBytes);
  Put32(Out, 0);
  Put32(Out, OffBits);
  Put32(Out, 40);
  Put32(Out, std::uint32_t(W));
  Put32(Out, std::uint32_t(H));
  Put16(Out, 1);
  Put16(Out, std::uint32_t(Bits));
  Put32(Out, BI_RGB);
  Put32(Out, ImageBytes);
  Put32(Out, 3780); // 96 pixels per inch
  Put32(Out, 3780);
  Put32(Out, Bits == 1 ? 2 : 0);
  Put32(Out, 0);
  if (Bits == 1)
    for (Integer I = 0; I < 2; ++I)
      Put32(Out, PixelFromColorRef(Surface()->MonoColor(I)));
  const TSurface* S = Surface();
  for (Integer Y = H - 1; Y >= 0; --Y) {
    const Byte* Row = S->Row(Y);
    Out.insert(Out.end(), Row, Row + std::min<std::uint32_t>(RowBytes, std::uint32_t(S->Stride())));
    Out.resize(
        Out.size() + (RowBytes - std::min<std::uint32_t>(RowBytes, std::uint32_t(S->Stride()))), 0);
  }
  Stream->WriteBuffer(Out.data(), Integer(Out.size()));
}
