#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/GraphicsConsts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

// libjpeg's header needs the standard types declared first.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

namespace {

constexpr std::uint64_t MaxImagePixels = std::uint64_t(1) << 26;
// A JPEG codes every 8x8 block of every component in a few bits at least, so
// its data bounds the pixels it can declare; this bound is far above any
// real picture's and stops a few hundred bytes from sizing gigabytes.
constexpr std::uint64_t JpegPixelsPerByte = 4096;
constexpr std::uint64_t JpegMinPixelBound = std::uint64_t(1) << 20;

std::uint32_t Premultiply(Byte R, Byte G, Byte B, Byte A) {
  auto Scale = [A](Byte C) { return std::uint32_t((C * A + 127) / 255); };
  return (std::uint32_t(A) << 24) | (Scale(R) << 16) | (Scale(G) << 8) | Scale(B);
}

// ---- PNG ----

struct TPngSource {
  const Byte* Data;
  std::size_t Size;
  std::size_t Offset;
};

[[noreturn]] void PngError(png_structp Png, png_const_charp) {
  png_longjmp(Png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp Png, png_bytep Out, png_size_t Count) {
  auto* Source = static_cast<TPngSource*>(png_get_io_ptr(Png));
  if (Count > Source->Size - Source->Offset) png_error(Png, "truncated");
  std::memcpy(Out, Source->Data + Source->Offset, Count);
  Source->Offset += Count;
}

void PngWrite(png_structp Png, png_bytep In, png_size_t Count) {
  auto* Out = static_cast<std::vector<Byte>*>(png_get_io_ptr(Png));
  Out->insert(Out->end(), In, In + Count);
}

void PngFlush(png_structp) {}

// Runs the libpng calls of Body; false when libpng reported an error. No
// object with a destructor may live in Body's frame across a libpng call.
template <class F> bool PngGuarded(png_structp Png, F&& Body) {
  if (setjmp(png_jmpbuf(Png))) return false;
  Body();
  return true;
}

// ---- JPEG ----

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

[[noreturn]] void JpegExit(j_common_ptr Info) {
  std::longjmp(reinterpret_cast<TJpegError*>(Info->err)->Jump, 1);
}
void JpegMessage(j_common_ptr) {}

[[noreturn]] void JpegFailed(Integer Code) {
  throw EJPEG(&SJPEGError, {Code});
}

} // namespace

bool IsPngSignature(const Byte* Data, std::size_t Size) {
  return Size >= 8 && png_sig_cmp(const_cast<Byte*>(Data), 0, 8) == 0;
}

namespace {

// Whether every chunk up to the end chunk lies within the data: libpng sizes
// a chunk's buffer from its length before reading it, so a damaged length
// would allocate up to two gigabytes.
bool PngChunksFit(const Byte* Data, std::size_t Size) {
  std::size_t At = 8;
  while (Size - At >= 12) {
    const std::size_t Length = (std::size_t(Data[At]) << 24) | (std::size_t(Data[At + 1]) << 16) |
                               (std::size_t(Data[At + 2]) << 8) | std::size_t(Data[At + 3]);
    if (Length > Size - At - 12) return false;
    if (std::memcmp(Data + At + 4, "IEND", 4) == 0) return true;
    At += 12 + Length;
  }
  return false;
}

} // namespace

TPixelImage DecodePng(const Byte* Data, std::size_t Size) {
  if (!IsPngSignature(Data, Size) || !PngChunksFit(Data, Size)) InvalidGraphic(&SInvalidPng);
  png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
  if (!Info) {
    png_destroy_read_struct(&Png, nullptr, nullptr);
    throw EOutOfMemory(&SOutOfMemory);
  }
  TPngSource Source{Data, Size, 0};
  TPixelImage Image;
  std::vector<png_bytep> Rows;
  png_uint_32 Width = 0, Height = 0;
  bool TooLarge = false;
  // The buffers are sized before the guarded part reads into them.
  const bool HeaderRead = PngGuarded(Png, [&] {
    png_set_read_fn(Png, &Source, PngRead);
    png_set_user_limits(Png, 1u << 16, 1u << 16);
    // Ancillary chunks that would decompress to more than the whole file
    // are skipped rather than allocated.
    png_set_chunk_malloc_max(Png, Size);
    png_read_info(Png, Info);
    Width = png_get_image_width(Png, Info);
    Height = png_get_image_height(Png, Info);
    png_set_expand(Png);
    png_set_strip_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(Png);
    png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    TooLarge =
        std::uint64_t(Width) * Height > MaxImagePixels || png_get_rowbytes(Png, Info) != Width * 4;
  });
  if (HeaderRead && !TooLarge) {
    Image.Width = Integer(Width);
    Image.Height = Integer(Height);
    Image.Pixels.resize(std::size_t(Width) * Height);
    Rows.resize(Height);
    for (png_uint_32 Y = 0; Y < Height; ++Y)
      Rows[Y] = reinterpret_cast<png_bytep>(&Image.Pixels[std::size_t(Y) * Width]);
  }
  const bool Done = HeaderRead && !TooLarge && PngGuarded(Png, [&] {
                      png_read_image(Png, Rows.data());
                      png_read_end(Png, nullptr);
                    });
  png_destroy_read_struct(&Png, &Info, nullptr);
  if (!Done) InvalidGraphic(&SInvalidPng);
  for (std::uint32_t& P : Image.Pixels) {
    const Byte A = Byte(P >> 24);
    if (A != 255) {
      Image.HasAlpha = true;
      P = Premultiply(Byte(P >> 16), Byte(P >> 8), Byte(P), A);
    }
  }
  return Image;
}

std::vector<Byte> EncodePng(const TPixelImage& Image, bool KeepAlpha) {
  std::vector<Byte> Out;
  if (Image.Width <= 0 || Image.Height <= 0) throw EInvalidGraphic(&SEmptyImage);
  const Integer Channels = KeepAlpha ? 4 : 3;
  std::vector<Byte> Pixels(std::size_t(Image.Width) * std::size_t(Image.Height) *
                           std::size_t(Channels));
  for (std::size_t I = 0; I < Image.Pixels.size(); ++I) {
    const std::uint32_t P = Image.Pixels[I];
    const Byte A = Byte(P >> 24);
    Byte* D = &Pixels[I * std::size_t(Channels)];
    auto Unscale = [&](Byte C) -> Byte {
      if (!KeepAlpha || A == 255) return C;
      return A == 0 ? 0 : Byte(std::min(255, (C * 255 + A / 2) / A));
    };
    D[0] = Unscale(Byte(P >> 16));
    D[1] = Unscale(Byte(P >> 8));
    D[2] = Unscale(Byte(P));
    if (KeepAlpha) D[3] = A;
  }
  std::vector<png_bytep> Rows(std::size_t(Image.Height));
  for (Integer Y = 0; Y < Image.Height; ++Y)
    Rows[std::size_t(Y)] =
        &Pixels[std::size_t(Y) * std::size_t(Image.Width) * std::size_t(Channels)];
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
  if (!Info) {
    png_destroy_write_struct(&Png, nullptr);
    throw EOutOfMemory(&SOutOfMemory);
  }
  const bool Done = PngGuarded(Png, [&] {
    png_set_write_fn(Png, &Out, PngWrite, PngFlush);
    png_set_IHDR(Png, Info, png_uint_32(Image.Width), png_uint_32(Image.Height), 8,
                 KeepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    png_write_image(Png, Rows.data());
    png_write_end(Png, nullptr);
  });
  png_destroy_write_struct(&Png, &Info);
  if (!Done) throw EInvalidGraphic(&SPngWriteError);
  return Out;
}

bool IsJpegSignature(const Byte* Data, std::size_t Size) {
  return Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF;
}

namespace {

// The decompression with plain buffers only: longjmp may leave it at any point.
Integer DecompressJpeg(const Byte* Data, std::size_t Size, TPixelImage& Image,
                       std::vector<Byte>& Scan) {
  jpeg_decompress_struct Info;
  TJpegError Error;
  Info.err = jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = JpegExit;
  Error.Manager.output_message = JpegMessage;
  if (setjmp(Error.Jump)) {
    const Integer Code = Error.Manager.msg_code;
    jpeg_destroy_decompress(&Info);
    return Code > 0 ? Code : 1;
  }
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, const_cast<Byte*>(Data), static_cast<unsigned long>(Size));
  jpeg_read_header(&Info, TRUE);
  const std::uint64_t Declared = std::uint64_t(Info.image_width) * Info.image_height;
  if (Declared > MaxImagePixels ||
      Declared > std::max<std::uint64_t>(JpegMinPixelBound, Size * JpegPixelsPerByte)) {
    jpeg_destroy_decompress(&Info);
    return JERR_IMAGE_TOO_BIG;
  }
  Info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&Info);
  if (Info.output_components != 3 ||
      std::uint64_t(Info.output_width) * Info.output_height > MaxImagePixels) {
    jpeg_destroy_decompress(&Info);
    return JERR_IMAGE_TOO_BIG;
  }
  Image.Width = Integer(Info.output_width);
  Image.Height = Integer(Info.output_height);
  Image.Pixels.resize(std::size_t(Image.Width) * std::size_t(Image.Height));
  Scan.resize(std::size_t(Image.Width) * 3);
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Row = Scan.data();
    const JDIMENSION Y = Info.output_scanline;
    jpeg_read_scanlines(&Info, &Row, 1);
    // A truncated stream is padded by libjpeg with a warning: refuse it.
    if (Error.Manager.num_warnings > 0) {
      jpeg_destroy_decompress(&Info);
      return Error.Manager.last_jpeg_message > 0 ? Error.Manager.last_jpeg_message : JWRN_JPEG_EOF;
    }
    std::uint32_t* Out = &Image.Pixels[std::size_t(Y) * std::size_t(Image.Width)];
    for (Integer X = 0; X < Image.Width; ++X)
      Out[X] = 0xFF000000u | (std::uint32_t(Scan[std::size_t(X) * 3]) << 16) |
               (std::uint32_t(Scan[std::size_t(X) * 3 + 1]) << 8) | Scan[std::size_t(X) * 3 + 2];
  }
  jpeg_finish_decompress(&Info);
  const bool Warned = Error.Manager.num_warnings > 0;
  const Integer Code = Error.Manager.last_jpeg_message;
  jpeg_destroy_decompress(&Info);
  return Warned ? (Code > 0 ? Code : JWRN_JPEG_EOF) : 0;
}

Integer CompressJpeg(const TPixelImage& Image, Integer Quality, bool Grayscale,
                     const std::vector<Byte>& Samples, unsigned char** Buffer,
                     unsigned long* Size) {
  jpeg_compress_struct Info;
  TJpegError Error;
  Info.err = jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = JpegExit;
  Error.Manager.output_message = JpegMessage;
  if (setjmp(Error.Jump)) {
    const Integer Code = Error.Manager.msg_code;
    jpeg_destroy_compress(&Info);
    return Code > 0 ? Code : 1;
  }
  jpeg_create_compress(&Info);
  jpeg_mem_dest(&Info, Buffer, Size);
  Info.image_width = JDIMENSION(Image.Width);
  Info.image_height = JDIMENSION(Image.Height);
  Info.input_components = Grayscale ? 1 : 3;
  Info.in_color_space = Grayscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, Quality, TRUE);
  jpeg_start_compress(&Info, TRUE);
  const std::size_t RowBytes = std::size_t(Image.Width) * std::size_t(Info.input_components);
  while (Info.next_scanline < Info.image_height) {
    JSAMPROW Row = const_cast<JSAMPROW>(&Samples[std::size_t(Info.next_scanline) * RowBytes]);
    jpeg_write_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  return 0;
}

} // namespace

TPixelImage DecodeJpeg(const Byte* Data, std::size_t Size) {
  if (!IsJpegSignature(Data, Size)) JpegFailed(JERR_NO_SOI);
  TPixelImage Image;
  std::vector<Byte> Scan;
  if (const Integer Code = DecompressJpeg(Data, Size, Image, Scan)) JpegFailed(Code);
  return Image;
}

std::vector<Byte> EncodeJpeg(const TPixelImage& Image, Integer Quality, bool Grayscale) {
  if (Image.Width <= 0 || Image.Height <= 0) throw EInvalidGraphic(&SEmptyImage);
  const std::size_t Channels = Grayscale ? 1 : 3;
  std::vector<Byte> Samples(std::size_t(Image.Width) * std::size_t(Image.Height) * Channels);
  for (std::size_t I = 0; I < Image.Pixels.size(); ++I) {
    const std::uint32_t P = Image.Pixels[I];
    const Byte R = Byte(P >> 16), G = Byte(P >> 8), B = Byte(P);
    if (Grayscale) {
      Samples[I] = Byte((R * 299 + G * 587 + B * 114 + 500) / 1000);
    } else {
      Samples[I * 3] = R;
      Samples[I * 3 + 1] = G;
      Samples[I * 3 + 2] = B;
    }
  }
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  const Integer Code =
      CompressJpeg(Image, std::clamp<Integer>(Quality, 1, 100), Grayscale, Samples, &Buffer, &Size);
  std::vector<Byte> Out;
  if (Buffer) {
    if (Code == 0) Out.assign(Buffer, Buffer + Size);
    std::free(Buffer);
  }
  if (Code) JpegFailed(Code);
  return Out;
}
