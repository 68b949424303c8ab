#pragma once
// Picture formats beyond BMP: PNG, JPEG and icons, each keeping its pixels in
// a TBitmap and drawing through it (with per-pixel alpha where it has any).

#include <memory>
#include <vector>

#include "platform/graphics/Bitmaps.h"

struct TPixelImage;

// Shared by the formats that hold a 32-bit image with alpha.
class TAlphaImageGraphic : public TGraphic {
  GW_CLASS(TAlphaImageGraphic, TGraphic)

public:
  TAlphaImageGraphic();
  ~TAlphaImageGraphic() override;

  void Assign(TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) override;
  bool Empty() const override { return FBitmap->Empty(); }
  Integer Width() const override { return FBitmap->Width(); }
  Integer Height() const override { return FBitmap->Height(); }
  void SetSize(Integer AWidth, Integer AHeight) override;
  void Draw(TCanvas* Canvas, const TRect& Rect) override;

  // The pixels (pf32bit, premultiplied); changes through it are the caller's.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  bool HasAlpha() const { return FHasAlpha; }
  // The bytes the image was read from: a save writes them unchanged until
  // the image changes (a stored value read and written back stays the
  // same, and a lossy format is not compressed again).
  const std::vector<Byte>& SourceBytes() const { return FSourceBytes; }

protected:
  using TDecoder = TPixelImage (*)(const Byte* Data, std::size_t Size);
  void SetImage(const TPixelImage& Image);
  TPixelImage Image() const;
  // Decodes the rest of the stream and keeps it as the source bytes; on
  // failure the stream's position and the image stay.
  void LoadKeepingSource(TStream* Stream, TDecoder Decode);
  // Writes the source bytes when there are any.
  bool WriteSource(TStream* Stream) const;
  void ForgetSource() { FSourceBytes.clear(); }
  void Changed(TObject* Sender) override;

private:
  void BitmapChanged(TObject* Sender);
  std::unique_ptr<TBitmap> FBitmap;
  bool FHasAlpha = false;
  std::vector<Byte> FSourceBytes;
  bool FKeepingSource = false;
};

class TPngImage : public TAlphaImageGraphic {
  GW_CLASS(TPngImage, TAlphaImageGraphic)

public:
  TPngImage() = default;
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
};

GW_ENUM(TJPEGPerformance, jpBestQuality, jpBestSpeed);

class TJPEGImage : public TAlphaImageGraphic {
  GW_CLASS(TJPEGImage, TAlphaImageGraphic)

public:
  TJPEGImage() = default;
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

  Integer CompressionQuality() const { return FQuality; }
  // A change of the encoding settings makes the next save encode again.
  void SetCompressionQuality(Integer Value);
  bool Grayscale() const { return FGrayscale; }
  void SetGrayscale(bool Value);
  TJPEGPerformance Performance() const { return FPerformance; }
  void SetPerformance(TJPEGPerformance Value) { FPerformance = Value; }

private:
  Integer FQuality = 90;
  bool FGrayscale = false;
  TJPEGPerformance FPerformance = jpBestQuality;
};

// Icons: the ICO file's images (BMP with an AND mask, or PNG); the one shown
// is the largest of the highest colour depth. Saved as one 32-bit image.
class TIcon : public TAlphaImageGraphic {
  GW_CLASS(TIcon, TAlphaImageGraphic)

public:
  TIcon() = default;
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // Icons keep their size: EInvalidGraphicOperation "Cannot change the size
  // of an icon".
  void SetSize(Integer AWidth, Integer AHeight) override;
  bool Transparent() const override { return true; }
  // How many images the file held.
  Integer ImageCount() const { return FImageCount; }

private:
  Integer FImageCount = 0;
};
