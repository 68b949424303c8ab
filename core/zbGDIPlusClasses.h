#pragma once
// PNG pictures over the picture library: an image object holding a library
// image, and the picture class TzbPNGImage that the platform's pictures load,
// save, draw and convert to and from 32-bit bitmaps. The class is registered
// as the "PNG" format only when the library is available.

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "core/zbGDIPlusAPI.h"
#include "platform/graphics/Pictures.h"

class TBitmap;
class TMemoryStream;

// 32-bit pixels (bytes B, G, R, A), shared by the images made from them.
using TzbRGBColors = std::shared_ptr<std::vector<std::uint32_t>>;

// The base of the library's wrapper objects: allocated with GdipAlloc and
// returned with GdipFree. Delete these objects through this class or a
// descendant, never through a TObject pointer.
class TzbGPBase : public TObject {
  GW_CLASS(TzbGPBase, TObject)

public:
  TzbGPBase() = default;

  static void* operator new(std::size_t Size);
  void operator delete(TzbGPBase* Object, std::destroying_delete_t);
  // For a constructor that raises.
  void operator delete(void* Memory);

protected:
  // Each block remembers how to give itself back, so an object outlives a
  // change of the bound functions safely. A null Free means the ordinary heap.
  static void* AllocateBlock(std::size_t Size, void* (*Alloc)(std::size_t), void (*Free)(void*));
  static void ReleaseBlock(void* Memory);
};

class TzbGPImage;
using TzbGPImageClass = TClassOf<TzbGPImage>;

// An image held by the library: over a shared pixel array (Bits, for images
// made from pixels; the library draws from that memory), or decoded from a
// stream. Handle is null when no image could be made.
class TzbGPImage : public TzbGPBase {
  GW_CLASS(TzbGPImage, TzbGPBase)

public:
  TzbGPImage() = default;
  ~TzbGPImage() override;

  // Images of zbGPImageClass (the null image class while the library is
  // unavailable) made by the creation operations below.
  static TzbGPImage* CreateFromBitmap(TBitmap* Bitmap);
  static TzbGPImage* CreateFromPixels(Integer Width, Integer Height, const TzbRGBColors& Pixels,
                                      bool HasAlpha);
  static TzbGPImage* CreateFromStream(TStream* Stream);

  // The creation operations, run once on a fresh object.
  virtual void DecodeStream(TStream* Stream);
  virtual void NewFromBitmap(TBitmap* Bitmap);
  // Shares Pixels (Width x Height values, top-down); without alpha every
  // alpha byte becomes 255 first.
  virtual void NewFromPixels(Integer Width, Integer Height, const TzbRGBColors& Pixels,
                             bool HasAlpha);
  // A bitmap file ("BM") goes through TBitmap; anything else is decoded by
  // the library. Shorter than 14 bytes, or undecodable: no handle.
  virtual void NewFromStream(TStream* Stream);

  // A new image of zbGPImageClass equal to this one (sharing Bits).
  TzbGPImage* Duplicate() const;
  // Encoded as PNG; nothing without a handle or a PNG encoder.
  void WritePNG(TMemoryStream* Stream) const;
  // The bitmap's pixels as top-down 32-bit values.
  static void GrabBitmapPixels(TBitmap* Bitmap, TzbRGBColors& Pixels);

  const TzbRGBColors& Bits() const { return FBits; }
  GpImage* Handle() const { return FHandle; }

protected:
  void SetHandle(GpImage* Value) { FHandle = Value; }

private:
  // The data a decoded image came from: the library may read it for as long
  // as the image lives.
  struct TSource;

  TzbRGBColors FBits;
  GpImage* FHandle = nullptr;
  std::shared_ptr<TSource> FSource;
};

// The image of an unavailable library: from the ordinary heap, zero-filled,
// and making no call to the library.
class TzbGPNullImage : public TzbGPImage {
  GW_CLASS(TzbGPNullImage, TzbGPImage)

public:
  TzbGPNullImage() = default;
  static void* operator new(std::size_t Size);

  void DecodeStream(TStream* Stream) override;
  void NewFromPixels(Integer Width, Integer Height, const TzbRGBColors& Pixels,
                     bool HasAlpha) override;
  void NewFromStream(TStream* Stream) override;
};

// The class every image is made of.
extern TzbGPImageClass zbGPImageClass;

class TzbPNGImage : public TGraphic {
  GW_CLASS(TzbPNGImage, TGraphic)

public:
  TzbPNGImage() = default;
  ~TzbPNGImage() override;

  // A TBitmap or a TzbPNGImage; anything else as TGraphic does.
  void Assign(TPersistent* Source) override;
  // To a TzbPNGImage or a TBitmap; anything else raises the platform's
  // conversion error.
  void AssignTo(TPersistent* Dest) override;
  void Draw(TCanvas* Canvas, const TRect& Rect) override;
  bool Empty() const override { return Width() < 1 || Height() < 1; }
  Integer Width() const override;
  Integer Height() const override;
  bool Transparent() const override { return true; }
  // The size follows the image: these do nothing.
  void SetWidth(Integer) override {}
  void SetHeight(Integer) override {}
  void SetSize(Integer, Integer) override {}
  // An empty stream leaves no image. The bytes read are kept: a save writes
  // them unchanged until the image is replaced.
  void LoadFromStream(TStream* Stream) override;
  // The bytes read, else the PNG encoding of the image; nothing without one.
  void SaveToStream(TStream* Stream) override;

  // A new pf32bit bitmap of the image (the caller owns it); an empty one
  // when there is no image.
  virtual TBitmap* MakeBitmap();
  virtual void LoadFromPersistent(TBitmap* Source);
  virtual void PaintWhole(HDC DC, const TRect& DestRect);
  virtual void PaintOnDC(HDC DC, const TRect& DestRect, const TRect& SourceRect);
  virtual void PaintScaled(GpGraphics* Graphics, const TRect& DestRect, const TRect& SourceRect);

  // Takes Image (or none), freeing the one held and the bytes read; no
  // change notification.
  void ReplaceImage(TzbGPImage* Image);
  TzbGPImage* Image() const { return FImage; }

private:
  TzbGPImage* FImage = nullptr;
  String FSourceBytes;
  TRect WholeImage() const { return TRect{0, 0, Width(), Height()}; }
};

// The unit: at start-up, when the library is available, TzbPNGImage is
// registered by class name and as the "PNG" picture format; both are
// withdrawn at shut-down.
TUnit zbGDIPlusClassesUnit();
