#include "core/zbGDIPlusClasses.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/gwClasses.h"
#include "core/gwCoreStrs.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Streams.h"

// --- TzbGPBase --------------------------------------------------------------------------------

namespace {

// Precedes every object block: how to give the block back.
struct alignas(std::max_align_t) TBlockHeader {
  void (*Free)(void*);
};

} // namespace

GW_DEFINE_CLASS(TzbGPBase) {}

void* TzbGPBase::AllocateBlock(std::size_t Size, void* (*Alloc)(std::size_t), void (*Free)(void*)) {
  const std::size_t Total = sizeof(TBlockHeader) + Size;
  void* Block = Alloc && Free ? Alloc(Total) : ::operator new(Total);
  if (!Block) throw std::bad_alloc();
  auto* Header = static_cast<TBlockHeader*>(Block);
  Header->Free = Alloc && Free ? Free : nullptr;
  return Header + 1;
}

void TzbGPBase::ReleaseBlock(void* Memory) {
  if (!Memory) return;
  TBlockHeader* Header = static_cast<TBlockHeader*>(Memory) - 1;
  if (Header->Free)
    Header->Free(Header);
  else
    ::operator delete(Header);
}

void* TzbGPBase::operator new(std::size_t Size) {
  return AllocateBlock(Size, GdipAlloc, GdipFree);
}

void TzbGPBase::operator delete(TzbGPBase* Object, std::destroying_delete_t) {
  Object->BeginDestruction();
  void* Memory = dynamic_cast<void*>(Object);
  Object->~TzbGPBase();
  ReleaseBlock(Memory);
}

void TzbGPBase::operator delete(void* Memory) {
  ReleaseBlock(Memory);
}

// --- TzbGPImage --------------------------------------------------------------------------------

struct TzbGPImage::TSource {
  TMemoryStream Data;
  TStreamAdapter Adapter{&Data, soReference};
};

GW_DEFINE_CLASS(TzbGPImage) {}

TzbGPImageClass zbGPImageClass;

namespace {

TzbGPImageClass ImageClass() {
  return zbGPImageClass ? zbGPImageClass : TzbGPImageClass(TzbGPNullImage::StaticClass());
}

// A fresh image of the current class, initialised by Init (freed if it raises).
template <class F> TzbGPImage* MakeImage(F&& Init) {
  TzbGPImage* Image = ImageClass().Create();
  try {
    Init(Image);
  } catch (...) {
    delete Image;
    throw;
  }
  return Image;
}

// The size the library gives, each dimension truncated toward zero; 0 x 0
// when it gives none.
TSize ImageSize(GpImage* Handle) {
  REAL Width = 0, Height = 0;
  if (!Handle || !GdipGetImageDimension ||
      GdipGetImageDimension(Handle, &Width, &Height) != GpStatus::Ok)
    return TSize{0, 0};
  auto Truncate = [](REAL Value) {
    return std::isfinite(Value) && Value > 0 && Value < REAL(std::numeric_limits<Integer>::max())
               ? Integer(Value)
               : 0;
  };
  return TSize{Truncate(Width), Truncate(Height)};
}

} // namespace

TzbGPImage::~TzbGPImage() {
  if (FHandle && GdipDisposeImage) GdipDisposeImage(FHandle);
}

TzbGPImage* TzbGPImage::CreateFromBitmap(TBitmap* Bitmap) {
  return MakeImage([&](TzbGPImage* Image) { Image->NewFromBitmap(Bitmap); });
}

TzbGPImage* TzbGPImage::CreateFromPixels(Integer Width, Integer Height, const TzbRGBColors& Pixels,
                                         bool HasAlpha) {
  return MakeImage(
      [&](TzbGPImage* Image) { Image->NewFromPixels(Width, Height, Pixels, HasAlpha); });
}

TzbGPImage* TzbGPImage::CreateFromStream(TStream* Stream) {
  return MakeImage([&](TzbGPImage* Image) { Image->NewFromStream(Stream); });
}

void TzbGPImage::GrabBitmapPixels(TBitmap* Bitmap, TzbRGBColors& Pixels) {
  const Integer Width = Bitmap->Width();
  const Integer Height = Bitmap->Height();
  Pixels = std::make_shared<std::vector<std::uint32_t>>(std::size_t(Width) * std::size_t(Height));
  if (Pixels->empty()) return;
  BITMAPINFO Info;
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height; // top-down rows
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  HDC Screen = GetDC(nullptr);
  GetDIBits(Screen, Bitmap->Handle(), 0, UINT(Height), Pixels->data(), &Info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, Screen);
}

void TzbGPImage::NewFromBitmap(TBitmap* Bitmap) {
  zbEnsurePNGEncoder();
  TzbRGBColors Pixels;
  GrabBitmapPixels(Bitmap, Pixels);
  NewFromPixels(Bitmap->Width(), Bitmap->Height(), Pixels, Bitmap->PixelFormat() == pf32bit);
}

void TzbGPImage::NewFromPixels(Integer Width, Integer Height, const TzbRGBColors& Pixels,
                               bool HasAlpha) {
  FBits = Pixels;
  if (!FBits) return;
  if (!HasAlpha)
    for (std::uint32_t& Pixel : *FBits)
      Pixel |= 0xFF000000u;
  // The library reads Width x Height values from the array: a shorter one
  // gets no image rather than a read past its end.
  if (Width <= 0 || Height <= 0 || FBits->size() / std::size_t(Width) < std::size_t(Height)) return;
  GpBitmap* Bitmap = nullptr;
  if (GdipCreateBitmapFromScan0 &&
      GdipCreateBitmapFromScan0(Width, Height, Width * 4, PixelFormat32bppPARGB,
                                reinterpret_cast<Byte*>(FBits->data()), &Bitmap) == GpStatus::Ok)
    FHandle = Bitmap;
}

void TzbGPImage::NewFromStream(TStream* Stream) {
  if (!zbGDIPlusAvailable() || Stream->Size() - Stream->Position() < 14) return;
  Byte Header[14];
  Stream->ReadBuffer(Header, sizeof Header);
  Stream->Seek(-Int64(sizeof Header), soCurrent);
  if (Header[0] == 'B' && Header[1] == 'M') {
    std::unique_ptr<TBitmap> Bitmap(new TBitmap);
    Bitmap->LoadFromStream(Stream);
    NewFromBitmap(Bitmap.get());
  } else {
    DecodeStream(Stream);
  }
}

void TzbGPImage::DecodeStream(TStream* Stream) {
  const Int64 Left = Stream->Size() - Stream->Position();
  if (Left <= 0 || !GdipCreateBitmapFromStream) return;
  auto Source = std::make_shared<TSource>();
  Source->Data.CopyFrom(Stream, Left);
  Source->Data.SetPosition(0);
  GpBitmap* Bitmap = nullptr;
  if (GdipCreateBitmapFromStream(&Source->Adapter, &Bitmap) != GpStatus::Ok || !Bitmap) return;
  FHandle = Bitmap;
  FSource = std::move(Source);
}

TzbGPImage* TzbGPImage::Duplicate() const {
  if (FBits) {
    const TSize Size = ImageSize(FHandle);
    return CreateFromPixels(Size.cx, Size.cy, FBits, true);
  }
  return MakeImage([&](TzbGPImage* Image) {
    GpImage* Clone = nullptr;
    if (FHandle && GdipCloneImage && GdipCloneImage(FHandle, &Clone) == GpStatus::Ok) {
      Image->FHandle = Clone;
      Image->FSource = FSource;
    }
  });
}

void TzbGPImage::WritePNG(TMemoryStream* Stream) const {
  if (!FHandle || !GdipSaveImageToStream) return;
  zbEnsurePNGEncoder();
  TStreamAdapter Adapter(Stream, soReference);
  GdipSaveImageToStream(FHandle, &Adapter, &zbPNGEncoderClsid, nullptr);
}

// --- TzbGPNullImage -----------------------------------------------------------------------

GW_DEFINE_CLASS(TzbGPNullImage) {}

void* TzbGPNullImage::operator new(std::size_t Size) {
  void* Memory = AllocateBlock(Size, nullptr, nullptr);
  std::memset(Memory, 0, Size);
  return Memory;
}

void TzbGPNullImage::DecodeStream(TStream*) {}

void TzbGPNullImage::NewFromPixels(Integer, Integer, const TzbRGBColors& Pixels, bool HasAlpha) {
  TzbRGBColors Shared = Pixels;
  if (Shared && !HasAlpha)
    for (std::uint32_t& Pixel : *Shared)
      Pixel |= 0xFF000000u;
  // Keeps the pixels without asking the library for an image.
  TzbGPImage::NewFromPixels(0, 0, Shared, true);
}

void TzbGPNullImage::NewFromStream(TStream*) {}

// --- TzbPNGImage -----------------------------------------------------------------------------

GW_DEFINE_CLASS(TzbPNGImage) {}

TzbPNGImage::~TzbPNGImage() {
  ReplaceImage(nullptr);
}

void TzbPNGImage::ReplaceImage(TzbGPImage* Image) {
  FSourceBytes.clear();
  if (Image == FImage) return;
  TzbGPImage* Old = FImage;
  FImage = Image;
  delete Old;
}

Integer TzbPNGImage::Width() const {
  return FImage ? ImageSize(FImage->Handle()).cx : 0;
}

Integer TzbPNGImage::Height() const {
  return FImage ? ImageSize(FImage->Handle()).cy : 0;
}

void TzbPNGImage::Assign(TPersistent* Source) {
  if (auto* Bitmap = dynamic_cast<TBitmap*>(Source)) {
    LoadFromPersistent(Bitmap);
  } else if (auto* Other = dynamic_cast<TzbPNGImage*>(Source)) {
    if (Other != this) {
      ReplaceImage(Other->FImage ? Other->FImage->Duplicate() : nullptr);
      FSourceBytes = Other->FSourceBytes;
    }
  } else {
    inherited::Assign(Source);
  }
}

void TzbPNGImage::AssignTo(TPersistent* Dest) {
  if (auto* Picture = dynamic_cast<TzbPNGImage*>(Dest)) {
    Picture->Assign(this);
  } else if (auto* Bitmap = dynamic_cast<TBitmap*>(Dest)) {
    std::unique_ptr<TBitmap> Made(MakeBitmap());
    Bitmap->Assign(Made.get());
  } else {
    inherited::AssignTo(Dest);
  }
}

void TzbPNGImage::Draw(TCanvas* Canvas, const TRect& Rect) {
  PaintOnDC(Canvas->Handle(), Rect, WholeImage());
}

namespace {

const char PngSignature[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};

} // namespace

void TzbPNGImage::LoadFromStream(TStream* Stream) {
  const Int64 Start = Stream->Position();
  if (Stream->Size() - Start <= 0) return ReplaceImage(nullptr);
  ReplaceImage(TzbGPImage::CreateFromStream(Stream));
  const Int64 Read = Stream->Position() - Start;
  if (Empty() || Read < Int64(sizeof PngSignature)) return;
  String Bytes(std::size_t(Read), '\0');
  Stream->SetPosition(Start);
  Stream->ReadBuffer(Bytes.data(), Integer(Read));
  // Only PNG bytes are kept: a bitmap or JPEG read here saves as PNG.
  if (std::memcmp(Bytes.data(), PngSignature, sizeof PngSignature) == 0)
    FSourceBytes = std::move(Bytes);
}

void TzbPNGImage::SaveToStream(TStream* Stream) {
  if (!FImage) return;
  if (!FSourceBytes.empty()) {
    Stream->WriteBuffer(FSourceBytes.data(), Integer(FSourceBytes.size()));
    return;
  }
  TMemoryStream Encoded;
  FImage->WritePNG(&Encoded);
  if (Encoded.Size() > 0) Stream->CopyFrom(&Encoded, 0);
}

TBitmap* TzbPNGImage::MakeBitmap() {
  std::unique_ptr<TBitmap> Bitmap(new TBitmap);
  Bitmap->SetPixelFormat(pf32bit);
  HBITMAP Handle = nullptr;
  if (FImage && FImage->Handle() && GdipCreateHBITMAPFromBitmap &&
      GdipCreateHBITMAPFromBitmap(FImage->Handle(), &Handle, 0) == GpStatus::Ok && Handle)
    Bitmap->SetHandle(Handle);
  return Bitmap.release();
}

void TzbPNGImage::LoadFromPersistent(TBitmap* Source) {
  zbGDIPlusAvailable();
  ReplaceImage(Source ? TzbGPImage::CreateFromBitmap(Source) : nullptr);
}

void TzbPNGImage::PaintWhole(HDC DC, const TRect& DestRect) {
  PaintOnDC(DC, DestRect, WholeImage());
}

void TzbPNGImage::PaintOnDC(HDC DC, const TRect& DestRect, const TRect& SourceRect) {
  if (!FImage || !FImage->Handle()) return;
  GpGraphics* Graphics = nullptr;
  if (!GdipCreateFromHDC || !GdipDeleteGraphics ||
      GdipCreateFromHDC(DC, &Graphics) != GpStatus::Ok || !Graphics)
    return;
  TryFinally([&] { PaintScaled(Graphics, DestRect, SourceRect); },
             [&] { GdipDeleteGraphics(Graphics); });
}

void TzbPNGImage::PaintScaled(GpGraphics* Graphics, const TRect& DestRect,
                              const TRect& SourceRect) {
  if (!FImage || !FImage->Handle() || !GdipDrawImageRectRect) return;
  REAL SourceWidth = REAL(SourceRect.Width());
  REAL SourceHeight = REAL(SourceRect.Height());
  const REAL DestWidth = REAL(DestRect.Width());
  const REAL DestHeight = REAL(DestRect.Height());
  if (SourceWidth < 1 || SourceHeight < 1 || DestWidth < 1 || DestHeight < 1) return;
  // An enlarged drawing leaves out the source's last column and row.
  if (DestWidth > SourceWidth && SourceWidth > 1) SourceWidth -= 1;
  if (DestHeight > SourceHeight && SourceHeight > 1) SourceHeight -= 1;
  GdipDrawImageRectRect(Graphics, FImage->Handle(), REAL(DestRect.Left), REAL(DestRect.Top),
                        DestWidth, DestHeight, REAL(SourceRect.Left), REAL(SourceRect.Top),
                        SourceWidth, SourceHeight, UnitPixel, nullptr, nullptr, nullptr);
}

// --- Unit --------------------------------------------------------------------------------------

namespace {

void InitializeClasses() {
  zbGPImageClass = TzbGPNullImage::StaticClass();
  if (!zbGDIPlusAvailable()) return;
  zbEnsurePNGEncoder();
  zbGPImageClass = TzbGPImage::StaticClass();
  RegisterClasses({TzbPNGImage::StaticClass()});
  TPicture::RegisterFileFormat("PNG", gwLoadLocalizedString(&sgwPNGGraphicsDescription),
                               TGraphicClass(TzbPNGImage::StaticClass()));
}

void FinalizeClasses() {
  TPicture::UnregisterGraphicClass(TGraphicClass(TzbPNGImage::StaticClass()));
  UnRegisterClasses({TzbPNGImage::StaticClass()});
}

} // namespace

TUnit zbGDIPlusClassesUnit() {
  return TUnit{"zbGDIPlusClasses",
               [] { zbGetUnitsLoader()->RegisterUnit(InitializeClasses, FinalizeClasses); },
               [] { zbGetUnitsLoader()->UnregisterUnit(FinalizeClasses); }};
}
