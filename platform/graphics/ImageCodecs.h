#pragma once
// PNG (libpng) and JPEG (libjpeg) codecs over plain 32-bit pixel buffers, so
// that any picture class can reuse them. Pixels are top-down rows of 4 bytes
// B, G, R, A, premultiplied by alpha as the drawing layer keeps them.
// Malformed or truncated data raise EInvalidGraphic (JPEG: EJPEG).

#include <cstdint>
#include <vector>

#include "platform/graphics/Pictures.h"

GW_DECLARE_EXCEPTION(EJPEG, EInvalidGraphic);

struct TPixelImage {
  Integer Width = 0;
  Integer Height = 0;
  std::vector<std::uint32_t> Pixels; // 0xAARRGGBB, premultiplied
  bool HasAlpha = false;             // some pixel is not opaque
};

// "PNG image is not valid" for anything libpng refuses.
TPixelImage DecodePng(const Byte* Data, std::size_t Size);
// 8-bit RGBA, or RGB when KeepAlpha is false (alpha then ignored).
std::vector<Byte> EncodePng(const TPixelImage& Image, bool KeepAlpha = true);
bool IsPngSignature(const Byte* Data, std::size_t Size);

// Grey-scale and colour JPEGs; the result is opaque. "JPEG error #n" with
// libjpeg's message code.
TPixelImage DecodeJpeg(const Byte* Data, std::size_t Size);
// Quality 1..100; Grayscale writes one channel.
std::vector<Byte> EncodeJpeg(const TPixelImage& Image, Integer Quality, bool Grayscale = false);
bool IsJpegSignature(const Byte* Data, std::size_t Size);
