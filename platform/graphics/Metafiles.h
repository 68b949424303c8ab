#pragma once
// Metafiles (WMF, placeable WMF and EMF) kept as the bytes they were read
// from and written back unchanged. There is no metafile renderer: drawing
// shows an empty frame. The size comes from the header where there is one.

#include <vector>

#include "platform/graphics/Pictures.h"

class TMetafile : public TGraphic {
  GW_CLASS(TMetafile, TGraphic)

public:
  TMetafile() = default;
  void Assign(TPersistent* Source) override;
  bool Empty() const override { return FBytes.empty(); }
  Integer Width() const override { return FWidth; }
  Integer Height() const override { return FHeight; }
  // Reads one metafile from the stream's position: its length comes from
  // its header and must fit in what is left (EInvalidGraphic "Metafile is
  // not valid" otherwise, the stream and the image as they were).
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  void Draw(TCanvas* Canvas, const TRect& Rect) override;
  bool Enhanced() const { return FEnhanced; }
  const std::vector<Byte>& Bytes() const { return FBytes; }

private:
  std::vector<Byte> FBytes;
  Integer FWidth = 0;
  Integer FHeight = 0;
  bool FEnhanced = false;
};

// Whether the data starts as a metafile does (placeable WMF, plain WMF or
// EMF); an EMF needs its first 44 bytes.
bool IsMetafileSignature(const Byte* Data, std::size_t Size);
