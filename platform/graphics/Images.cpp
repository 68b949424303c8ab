#include "platform/graphics/Images.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/GraphicsConsts.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/Surface.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/RtlConsts.h"

namespace {

// The rest of the stream from its position.
std::vector<Byte> ReadRest(TStream* Stream) {
  const Int64 Left = Stream->Size() - Stream->Position();
  if (Left < 0 || Left > 0x7FFFFFFF) InvalidGraphic(&SReadError);
  std::vector<Byte> Data(static_cast<std::size_t>(Left));
  Stream->ReadBuffer(Data.data(), Integer(Left));
  return Data;
}

// Decodes the rest of the stream; on failure the stream's position is restored.
template <class F> TPixelImage DecodeRest(TStream* Stream, F Decode) {
  const Int64 Start = Stream->Position();
  const std::vector<Byte> Data = ReadRest(Stream);
  try {
    return Decode(Data.data(), Data.size());
  } catch (...) {
    Stream->SetPosition(Start);
    throw;
  }
}

} // namespace

// ---- TAlphaImageGraphic ----

GW_DEFINE_CLASS(TAlphaImageGraphic) {}

TAlphaImageGraphic::TAlphaImageGraphic() : FBitmap(std::make_unique<TBitmap>()) {
  FBitmap->SetPixelFormat(pf32bit);
  FBitmap->SetOnChange(TNotifyEvent(this, &TAlphaImageGraphic::BitmapChanged));
}

void TAlphaImageGraphic::Changed(TObject* Sender) {
  if (!FKeepingSource) FSourceBytes.clear();
  inherited::Changed(Sender);
}

// Pixels drawn on the bitmap are a change of the image.
void TAlphaImageGraphic::BitmapChanged(TObject*) {
  if (!FKeepingSource) FSourceBytes.clear();
}

void TAlphaImageGraphic::LoadKeepingSource(TStream* Stream, TDecoder Decode) {
  const Int64 Start = Stream->Position();
  std::vector<Byte> Data = ReadRest(Stream);
  TPixelImage Decoded;
  try {
    Decoded = Decode(Data.data(), Data.size());
  } catch (...) {
    Stream->SetPosition(Start);
    throw;
  }
  FSourceBytes = std::move(Data);
  FKeepingSource = true;
  TryFinally([&] { SetImage(Decoded); }, [&] { FKeepingSource = false; });
}

bool TAlphaImageGraphic::WriteSource(TStream* Stream) const {
  if (FSourceBytes.empty()) return false;
  Stream->WriteBuffer(FSourceBytes.data(), Integer(FSourceBytes.size()));
  return true;
}

TAlphaImageGraphic::~TAlphaImageGraphic() = default;

void TAlphaImageGraphic::SetSize(Integer AWidth, Integer AHeight) {
  FBitmap->SetSize(AWidth, AHeight);
  Changed(this);
}

void TAlphaImageGraphic::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TAlphaImageGraphic*>(Source)) {
    if (Other == this) return;
    // A copy of the same format keeps what it was read from.
    const bool SameFormat = Other->ClassType() == ClassType();
    FKeepingSource = SameFormat;
    TryFinally(
        [&] {
          FSourceBytes = SameFormat ? Other->FSourceBytes : std::vector<Byte>();
          FBitmap->Assign(Other->FBitmap.get());
          FHasAlpha = Other->FHasAlpha;
          Changed(this);
        },
        [&] { FKeepingSource = false; });
    return;
  }
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Source)) {
    FBitmap->Assign(Bitmap);
    FBitmap->SetPixelFormat(pf32bit);
    // Bitmaps carry no meaningful alpha: make every pixel opaque.
    for (Integer Y = 0; Y < FBitmap->Height(); ++Y) {
      auto* Row = static_cast<std::uint32_t*>(FBitmap->ScanLine(Y));
      for (Integer X = 0; X < FBitmap->Width(); ++X)
        Row[X] |= 0xFF000000u;
    }
    FHasAlpha = false;
    Changed(this);
    return;
  }
  inherited::Assign(Source);
}

void TAlphaImageGraphic::AssignTo(TPersistent* Dest) {
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Dest)) {
    Bitmap->Assign(FBitmap.get());
    return;
  }
  inherited::AssignTo(Dest);
}

void TAlphaImageGraphic::Draw(TCanvas* Canvas, const TRect& Rect) {
  if (Empty()) return;
  HDC Dest = Canvas->Handle();
  HDC Source = FBitmap->Canvas()->Handle();
  if (FHasAlpha) {
    BLENDFUNCTION Blend;
    Blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, Width(),
               Height(), Blend);
    return;
  }
  StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, Width(),
             Height(), DWORD(Canvas->CopyMode()));
}

void TAlphaImageGraphic::SetImage(const TPixelImage& Image) {
  FBitmap->SetSize(0, 0);
  FBitmap->SetPixelFormat(pf32bit);
  FBitmap->SetSize(Image.Width, Image.Height);
  for (Integer Y = 0; Y < Image.Height; ++Y)
    std::memcpy(FBitmap->ScanLine(Y), &Image.Pixels[std::size_t(Y) * std::size_t(Image.Width)],
                std::size_t(Image.Width) * 4);
  FHasAlpha = Image.HasAlpha;
  Changed(this);
}

TPixelImage TAlphaImageGraphic::Image() const {
  TPixelImage Image;
  Image.Width = FBitmap->Width();
  Image.Height = FBitmap->Height();
  Image.HasAlpha = FHasAlpha;
  Image.Pixels.resize(std::size_t(Image.Width) * std::size_t(Image.Height));
  for (Integer Y = 0; Y < Image.Height; ++Y) {
    const auto* Row = static_cast<const std::uint32_t*>(FBitmap->ScanLine(Y));
    for (Integer X = 0; X < Image.Width; ++X)
      Image.Pixels[std::size_t(Y) * std::size_t(Image.Width) + std::size_t(X)] =
          FHasAlpha ? Row[X] : Row[X] | 0xFF000000u;
  }
  return Image;
}

// ---- TPngImage ----

GW_DEFINE_CLASS(TPngImage) {}

void TPngImage::LoadFromStream(TStream* Stream) {
  LoadKeepingSource(Stream, DecodePng);
}

void TPngImage::SaveToStream(TStream* Stream) {
  if (WriteSource(Stream)) return;
  const std::vector<Byte> Data = EncodePng(Image(), HasAlpha());
  Stream->WriteBuffer(Data.data(), Integer(Data.size()));
}

// ---- TJPEGImage ----

GW_DEFINE_CLASS(TJPEGImage) {
  Class
      .Property("CompressionQuality", &TJPEGImage::CompressionQuality,
                &TJPEGImage::SetCompressionQuality)
      .Default(90);
  Class.Property("Grayscale", &TJPEGImage::Grayscale, &TJPEGImage::SetGrayscale).Default(false);
  Class.Property("Performance", &TJPEGImage::Performance, &TJPEGImage::SetPerformance)
      .Default(jpBestQuality);
}

void TJPEGImage::LoadFromStream(TStream* Stream) {
  LoadKeepingSource(Stream, DecodeJpeg);
}

void TJPEGImage::SetCompressionQuality(Integer Value) {
  const Integer Quality = Value < 1 ? 1 : Value > 100 ? 100 : Value;
  if (Quality == FQuality) return;
  FQuality = Quality;
  ForgetSource();
}

void TJPEGImage::SetGrayscale(bool Value) {
  if (Value == FGrayscale) return;
  FGrayscale = Value;
  ForgetSource();
}

void TJPEGImage::SaveToStream(TStream* Stream) {
  if (WriteSource(Stream)) return;
  const std::vector<Byte> Data = EncodeJpeg(Image(), FQuality, FGrayscale);
  Stream->WriteBuffer(Data.data(), Integer(Data.size()));
}

// ---- TIcon ----

namespace {

struct TIconEntry {
  Integer Width, Height, Bits;
  std::uint32_t Size, Offset;
};

std::uint32_t Read32(const Byte* P) {
  return P[0] | (P[1] << 8) | (P[2] << 16) | (std::uint32_t(P[3]) << 24);
}

// A DIB entry: the colour image and its AND mask (1 = transparent).
TPixelImage DecodeIconDib(const Byte* Data, std::size_t Size) {
  if (Size < 40) InvalidGraphic(&SInvalidIcon);
  const std::int32_t StoredHeight = std::int32_t(Read32(Data + 8));
  if (StoredHeight < 2) InvalidGraphic(&SInvalidIcon);
  const TDecodedBitmap Xor = DecodeDib(Data, Size, StoredHeight / 2);
  const std::size_t MaskRow = std::size_t(DIBRowBytes(Xor.Width, 1));
  if (Xor.DataEnd > Size || MaskRow * std::size_t(Xor.Height) > Size - Xor.DataEnd)
    InvalidGraphic(&SInvalidIcon);
  TPixelImage Image;
  Image.Width = Xor.Width;
  Image.Height = Xor.Height;
  Image.Pixels.resize(Xor.Pixels.size());
  const bool UseAlpha = Xor.Format == pf32bit && Xor.HasAlpha;
  for (Integer Y = 0; Y < Xor.Height; ++Y) {
    const Byte* Mask = Data + Xor.DataEnd + std::size_t(Xor.Height - 1 - Y) * MaskRow;
    for (Integer X = 0; X < Xor.Width; ++X) {
      const std::size_t I = std::size_t(Y) * std::size_t(Xor.Width) + std::size_t(X);
      std::uint32_t P = Xor.Pixels[I];
      if (Xor.Format == pf1bit) P = PixelFromColorRef(Xor.MonoColors[P & 1]);
      const bool Transparent = (Mask[X >> 3] >> (7 - (X & 7))) & 1;
      Byte A = UseAlpha ? Byte(P >> 24) : Transparent ? 0 : 255;
      // Icons store straight alpha; the drawing layer keeps it premultiplied.
      auto Scale = [A](std::uint32_t C) { return (C * A + 127) / 255; };
      Image.Pixels[I] = (std::uint32_t(A) << 24) | (Scale((P >> 16) & 0xFF) << 16) |
                        (Scale((P >> 8) & 0xFF) << 8) | Scale(P & 0xFF);
      if (A != 255) Image.HasAlpha = true;
    }
  }
  return Image;
}

} // namespace

GW_DEFINE_CLASS(TIcon) {}

void TIcon::SetSize(Integer, Integer) {
  throw EInvalidGraphicOperation(&SChangeIconSize);
}

void TIcon::LoadFromStream(TStream* Stream) {
  const Int64 Start = Stream->Position();
  const std::vector<Byte> Data = ReadRest(Stream);
  try {
    if (Data.size() < 6 || Data[0] != 0 || Data[1] != 0 || Data[2] != 1 || Data[3] != 0)
      InvalidGraphic(&SInvalidIcon);
    const Integer Count = Data[4] | (Data[5] << 8);
    if (Count == 0 || Data.size() < 6 + std::size_t(Count) * 16) InvalidGraphic(&SInvalidIcon);
    const TIconEntry* Best = nullptr;
    std::vector<TIconEntry> Entries;
    for (Integer I = 0; I < Count; ++I) {
      const Byte* E = &Data[6 + std::size_t(I) * 16];
      TIconEntry Entry{E[0] ? E[0] : 256, E[1] ? E[1] : 256, E[6] | (E[7] << 8), Read32(E + 8),
                       Read32(E + 12)};
      if (Entry.Offset > Data.size() || Entry.Size > Data.size() - Entry.Offset || Entry.Size == 0)
        InvalidGraphic(&SInvalidIcon);
      Entries.push_back(Entry);
    }
    for (const TIconEntry& Entry : Entries)
      if (!Best || Entry.Bits > Best->Bits ||
          (Entry.Bits == Best->Bits && Entry.Width * Entry.Height > Best->Width * Best->Height))
        Best = &Entry;
    const Byte* Image = &Data[Best->Offset];
    SetImage(IsPngSignature(Image, Best->Size) ? DecodePng(Image, Best->Size)
                                               : DecodeIconDib(Image, Best->Size));
    FImageCount = Count;
  } catch (const EInvalidGraphic&) {
    Stream->SetPosition(Start);
    // A bad image inside an icon is a bad icon.
    InvalidGraphic(&SInvalidIcon);
  }
}

void TIcon::SaveToStream(TStream* Stream) {
  if (Empty()) throw EInvalidGraphic(&SEmptyImage);
  const TPixelImage Pixels = Image();
  const Integer W = Pixels.Width, H = Pixels.Height;
  const std::uint32_t MaskRow = std::uint32_t(DIBRowBytes(W, 1));
  const std::uint32_t DataSize = 40 + std::uint32_t(W * H * 4) + MaskRow * std::uint32_t(H);
  std::vector<Byte> Out;
  auto Put16 = [&](std::uint32_t V) {
    Out.push_back(Byte(V));
    Out.push_back(Byte(V >> 8));
  };
  auto Put32 = [&](std::uint32_t V) {
    Put16(V & 0xFFFF);
    Put16(V >> 16);
  };
  Put16(0);
  Put16(1);
  Put16(1);
  Out.push_back(Byte(W >= 256 ? 0 : W));
  Out.push_back(Byte(H >= 256 ? 0 : H));
  Out.push_back(0);
  Out.push_back(0);
  Put16(1);
  Put16(32);
  Put32(DataSize);
  Put32(22);
  Put32(40);
  Put32(std::uint32_t(W));
  Put32(std::uint32_t(H * 2));
  Put16(1);
  Put16(32);
  for (Integer I = 0; I < 6; ++I)
    Put32(0);
  for (Integer Y = H - 1; Y >= 0; --Y)
    for (Integer X = 0; X < W; ++X) {
      const std::uint32_t P = Pixels.Pixels[std::size_t(Y) * std::size_t(W) + std::size_t(X)];
      const Byte A = Byte(P >> 24);
      auto Unscale = [A](std::uint32_t C) -> Byte {
        return A == 0     ? 0
               : A == 255 ? Byte(C)
                          : Byte(std::min<std::uint32_t>(255, (C * 255 + A / 2) / A));
      };
      Out.push_back(Unscale(P & 0xFF));
      Out.push_back(Unscale((P >> 8) & 0xFF));
      Out.push_back(Unscale((P >> 16) & 0xFF));
      Out.push_back(A);
    }
  for (Integer Y = H - 1; Y >= 0; --Y) {
    std::vector<Byte> Row(MaskRow, 0);
    for (Integer X = 0; X < W; ++X)
      if ((Pixels.Pixels[std::size_t(Y) * std::size_t(W) + std::size_t(X)] >> 24) == 0)
        Row[std::size_t(X >> 3)] |= Byte(0x80 >> (X & 7));
    Out.insert(Out.end(), Row.begin(), Row.end());
  }
  Stream->WriteBuffer(Out.data(), Integer(Out.size()));
}
