#include "platform/graphics/SurfaceDump.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiInternals.h"

namespace {

struct TFileCloser {
  void operator()(std::FILE* F) const { std::fclose(F); }
};

} // namespace

bool SaveSurfaceToPng(const TSurface& Surface, const String& FileName, bool KeepAlpha) {
  std::unique_ptr<std::FILE, TFileCloser> File(std::fopen(FileName.c_str(), "wb"));
  if (!File) return false;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!Png) return false;
  png_infop Info = png_create_info_struct(Png);
  const Integer Channels = KeepAlpha ? 4 : 3;
  // Rows are prepared before libpng may jump back, so no C++ object is
  // skipped by the jump.
  std::vector<Byte> Rows(std::size_t(Surface.Width()) * std::size_t(Channels) *
                         std::size_t(Surface.Height()));
  std::vector<std::uint32_t> Line(std::size_t(Surface.Width()));
  for (Integer Y = 0; Y < Surface.Height(); ++Y) {
    Surface.ReadSpan(0, Y, Surface.Width(), Line.data());
    Byte* Out = Rows.data() + std::size_t(Y) * std::size_t(Surface.Width()) * std::size_t(Channels);
    for (Integer X = 0; X < Surface.Width(); ++X) {
      const std::uint32_t V = Line[std::size_t(X)];
      std::uint32_t R = (V >> 16) & 0xFF, G = (V >> 8) & 0xFF, B = V & 0xFF;
      const std::uint32_t A = V >> 24;
      if (KeepAlpha && A > 0 && A < 255) {
        R = std::min<std::uint32_t>(255, (R * 255 + A / 2) / A);
        G = std::min<std::uint32_t>(255, (G * 255 + A / 2) / A);
        B = std::min<std::uint32_t>(255, (B * 255 + A / 2) / A);
      }
      Out[X * Channels] = Byte(R);
      Out[X * Channels + 1] = Byte(G);
      Out[X * Channels + 2] = Byte(B);
      if (KeepAlpha) Out[X * Channels + 3] = Byte(A);
    }
  }
  std::vector<png_bytep> Pointers(std::size_t(Surface.Height()));
  for (Integer Y = 0; Y < Surface.Height(); ++Y)
    Pointers[std::size_t(Y)] =
        Rows.data() + std::size_t(Y) * std::size_t(Surface.Width()) * std::size_t(Channels);
  // volatile: it must survive libpng's longjmp back into setjmp.
  volatile bool Ok = false;
  if (Info && setjmp(png_jmpbuf(Png)) == 0) {
    png_init_io(Png, File.get());
    png_set_IHDR(Png, Info, png_uint_32(Surface.Width()), png_uint_32(Surface.Height()), 8,
                 KeepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    png_write_image(Png, Pointers.data());
    png_write_end(Png, nullptr);
    Ok = true;
  }
  png_destroy_write_struct(&Png, Info ? &Info : nullptr);
  return Ok;
}

bool SaveBitmapToPng(HBITMAP Bitmap, const String& FileName, bool KeepAlpha) {
  auto Object = LookupBitmap(Bitmap);
  return Object && SaveSurfaceToPng(*Object->Surface, FileName, KeepAlpha);
}

bool SaveDCToPng(HDC DC, const String& FileName, bool KeepAlpha) {
  const TSurface* Surface = DCSurface(DC);
  return Surface && SaveSurfaceToPng(*Surface, FileName, KeepAlpha);
}
