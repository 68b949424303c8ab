#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/zbGDIPlusClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Streams.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

String Fixture(const String& Name) {
  return SourceTreePath("tests/core/fixtures/") + Name;
}

std::vector<Byte> ReadFixture(const String& Name) {
  std::ifstream File(Fixture(Name), std::ios::binary);
  EXPECT_TRUE(File.good()) << Name;
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// Straight R, G, B, A bytes as the drawing layer keeps pixels: 0xAARRGGBB,
// colour premultiplied by alpha.
std::vector<std::uint32_t> Premultiplied(const std::vector<Byte>& Rgba) {
  std::vector<std::uint32_t> Result;
  for (std::size_t I = 0; I + 3 < Rgba.size(); I += 4) {
    const std::uint32_t A = Rgba[I + 3];
    auto Scale = [&](std::uint32_t C) { return (C * A + 127) / 255; };
    Result.push_back(A << 24 | Scale(Rgba[I]) << 16 | Scale(Rgba[I + 1]) << 8 | Scale(Rgba[I + 2]));
  }
  return Result;
}

std::vector<std::uint32_t> PixelsOf(TBitmap* Bitmap) {
  EXPECT_EQ(Bitmap->PixelFormat(), pf32bit);
  std::vector<std::uint32_t> Result;
  for (Integer Y = 0; Y < Bitmap->Height(); ++Y) {
    const auto* Row = static_cast<const std::uint32_t*>(Bitmap->ScanLine(Y));
    Result.insert(Result.end(), Row, Row + Bitmap->Width());
  }
  return Result;
}

std::vector<std::uint32_t> PixelsOf(TzbPNGImage& Picture) {
  std::unique_ptr<TBitmap> Bitmap(Picture.MakeBitmap());
  return PixelsOf(Bitmap.get());
}

// Every channel within Tolerance, alpha exact.
void ExpectPixelsNear(const std::vector<std::uint32_t>& Actual,
                      const std::vector<std::uint32_t>& Expected, Integer Tolerance) {
  ASSERT_EQ(Actual.size(), Expected.size());
  for (std::size_t I = 0; I < Actual.size(); ++I) {
    EXPECT_EQ(Actual[I] >> 24, Expected[I] >> 24) << "pixel " << I;
    for (int Shift = 0; Shift < 24; Shift += 8)
      EXPECT_LE(
          std::abs(Integer((Actual[I] >> Shift) & 0xFF) - Integer((Expected[I] >> Shift) & 0xFF)),
          Tolerance)
          << "pixel " << I << std::hex << " actual " << Actual[I] << " expected " << Expected[I];
  }
}

// libpng's own reading, independent of the code under test: straight RGBA.
std::vector<Byte> DecodeWithLibpng(const std::vector<Byte>& Data, Integer& Width, Integer& Height) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Image, Data.data(), Data.size())) return {};
  Image.format = PNG_FORMAT_RGBA;
  std::vector<Byte> Pixels(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr)) return {};
  Width = Integer(Image.width);
  Height = Integer(Image.height);
  return Pixels;
}

std::vector<Byte> SavedBytes(TzbPNGImage& Picture) {
  TBytesStream Stream;
  Picture.SaveToStream(&Stream);
  return Stream.Bytes();
}

void LoadBytes(TzbPNGImage& Picture, const std::vector<Byte>& Data) {
  TBytesStream Stream(TBytes(Data.begin(), Data.end()));
  Picture.LoadFromStream(&Stream);
}

// A bitmap whose pixel (x, y) is Pixel(x, y), in Format.
template <class F>
std::unique_ptr<TBitmap> MakeTestBitmap(Integer Width, Integer Height, TPixelFormat Format,
                                        F Pixel) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetPixelFormat(Format);
  Bitmap->SetSize(Width, Height);
  for (Integer Y = 0; Y < Height; ++Y) {
    auto* Row = static_cast<Byte*>(Bitmap->ScanLine(Y));
    for (Integer X = 0; X < Width; ++X) {
      const std::uint32_t P = Pixel(X, Y);
      if (Format == pf24bit)
        std::memcpy(Row + X * 3, &P, 3);
      else
        std::memcpy(Row + X * 4, &P, 4);
    }
  }
  return Bitmap;
}

class PNGPictures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    zbSetGdipLibraryLoader(nullptr);
    Units = new TUnitList{zbGDIPlusAPIUnit(), zbGDIPlusClassesUnit()};
    Units->Initialize();
  }
  static void TearDownTestSuite() {
    Units->Finalize();
    delete Units;
    Units = nullptr;
  }
  static TUnitList* Units;
};
TUnitList* PNGPictures::Units = nullptr;

const char* const PngFixtures[] = {"gdip_rgba", "gdip_palette", "gdip_rgb_interlaced",
                                   "gdip_gray16"};

TEST_F(PNGPictures, DecodesPngFilesToWhatImageMagickDecodes) {
  for (const char* Name : PngFixtures) {
    SCOPED_TRACE(Name);
    TzbPNGImage Picture;
    Picture.LoadFromFile(Fixture(String(Name) + ".png"));
    EXPECT_EQ(Picture.Width(), 8);
    EXPECT_EQ(Picture.Height(), 6);
    EXPECT_FALSE(Picture.Empty());
    EXPECT_FALSE(Picture.Image()->Bits()); // decoded by the library, not made from pixels
    // 16-bit samples may round either way when cut to 8 bits.
    ExpectPixelsNear(PixelsOf(Picture), Premultiplied(ReadFixture(String(Name) + ".rgba")), 1);
  }
}

TEST_F(PNGPictures, BitmapFilesGoThroughTBitmapAndComeOutOpaque) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgb24.bmp"));
  ASSERT_TRUE(Picture.Image()->Bits());
  EXPECT_EQ(Picture.Width(), 7);
  EXPECT_EQ(Picture.Height(), 5);
  ExpectPixelsNear(PixelsOf(Picture), Premultiplied(ReadFixture("gdip_rgb24.rgba")), 0);
}

TEST_F(PNGPictures, JpegStreamsAreDecodedToo) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_solid.jpg"));
  ASSERT_EQ(Picture.Width(), 16);
  const std::vector<std::uint32_t> Expected(16 * 16, 0xFFC8285A); // rgb(200, 40, 90)
  ExpectPixelsNear(PixelsOf(Picture), Expected, 4);
}

TEST_F(PNGPictures, SavesPngThatLibpngDecodesToTheSamePixels) {
  const std::vector<std::pair<String, String>> Sources = {
      {"gdip_rgba.png", "gdip_rgba.rgba"},
      {"gdip_palette.png", "gdip_palette.rgba"},
      {"gdip_rgb_interlaced.png", "gdip_rgb_interlaced.rgba"},
      {"gdip_gray16.png", "gdip_gray16.rgba"},
      {"gdip_rgb24.bmp", "gdip_rgb24.rgba"},
  };
  for (const auto& [Source, Oracle] : Sources) {
    SCOPED_TRACE(Source);
    TzbPNGImage Picture;
    LoadBytes(Picture, ReadFixture(Source));
    const std::vector<Byte> Saved = SavedBytes(Picture);
    ASSERT_GE(Saved.size(), 8u);
    Integer Width = 0, Height = 0;
    const std::vector<Byte> Decoded = DecodeWithLibpng(Saved, Width, Height);
    EXPECT_EQ(Width, Picture.Width());
    EXPECT_EQ(Height, Picture.Height());
    // Compared premultiplied: colour under low alpha is not kept exactly.
    ExpectPixelsNear(Premultiplied(Decoded), Premultiplied(ReadFixture(Oracle)), 1);
  }
}

TEST_F(PNGPictures, CorruptOrTruncatedStreamsGiveAnImageWithoutHandle) {
  const std::vector<Byte> Png = ReadFixture("gdip_rgba.png");
  std::vector<Byte> Flipped = Png;
  Flipped[Png.size() / 2 + 20] ^= 0x5A; // inside the image data: its check fails
  const std::vector<std::pair<const char*, std::vector<Byte>>> Cases = {
      {"shorter than 14 bytes", {Png.begin(), Png.begin() + 13}},
      {"header only", {Png.begin(), Png.begin() + 33}},
      {"cut in the middle", {Png.begin(), Png.begin() + std::ptrdiff_t(Png.size() / 2)}},
      {"flipped byte", Flipped},
      {"signature then noise",
       [&] {
         std::vector<Byte> Noise(Png.begin(), Png.begin() + 8);
         for (int I = 0; I < 60; ++I)
           Noise.push_back(Byte(I * 37));
         return Noise;
       }()},
      {"unknown format", std::vector<Byte>(40, 'x')},
  };
  for (const auto& [Name, Data] : Cases) {
    SCOPED_TRACE(Name);
    TzbPNGImage Picture;
    LoadBytes(Picture, Png);
    ASSERT_FALSE(Picture.Empty());
    LoadBytes(Picture, Data);
    ASSERT_NE(Picture.Image(), nullptr);
    EXPECT_EQ(Picture.Image()->Handle(), nullptr);
    EXPECT_TRUE(Picture.Empty());
    EXPECT_EQ(Picture.Width(), 0);
    EXPECT_EQ(Picture.Height(), 0);
    EXPECT_TRUE(SavedBytes(Picture).empty());
    TBitmap Target(4, 4);
    Target.SetPixelFormat(pf32bit);
    const std::vector<std::uint32_t> Before = PixelsOf(&Target);
    Target.Canvas()->StretchDraw(Rect(0, 0, 4, 4), &Picture);
    EXPECT_EQ(PixelsOf(&Target), Before);
  }
}

TEST_F(PNGPictures, ACorruptBitmapFileRaisesAndKeepsTheImage) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgba.png"));
  TzbGPImage* Held = Picture.Image();
  std::vector<Byte> Bad = ReadFixture("gdip_rgb24.bmp");
  Bad.resize(40);
  EXPECT_THROW(LoadBytes(Picture, Bad), EInvalidGraphic);
  EXPECT_EQ(Picture.Image(), Held);
  EXPECT_EQ(Picture.Width(), 8);
}

TEST_F(PNGPictures, AnEmptyStreamLeavesNoImageAndSavingWritesNothing) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgba.png"));
  LoadBytes(Picture, {});
  EXPECT_EQ(Picture.Image(), nullptr);
  EXPECT_TRUE(Picture.Empty());
  EXPECT_TRUE(SavedBytes(Picture).empty());
  std::unique_ptr<TBitmap> Made(Picture.MakeBitmap());
  EXPECT_TRUE(Made->Empty());
  EXPECT_EQ(Made->PixelFormat(), pf32bit);
}

TEST_F(PNGPictures, BitmapsBecomeImagesWithAlphaOnlyFrom32BitOnes) {
  // Valid premultiplied values: no channel above the alpha 0x80.
  auto Colour = [](Integer X, Integer Y) {
    return std::uint32_t(0x80000000 | X * 0x30 << 16 | Y * 0x20 << 8 | 0x10);
  };
  struct TCase {
    TPixelFormat Format;
    std::uint32_t ExpectedAlphaMask;
  };
  for (const TCase& Case :
       {TCase{pf24bit, 0xFF000000}, TCase{pfDevice, 0xFF000000}, TCase{pf32bit, 0x00000000}}) {
    SCOPED_TRACE(Case.Format);
    auto Bitmap = MakeTestBitmap(3, 2, Case.Format, Colour);
    TzbPNGImage Picture;
    Picture.Assign(Bitmap.get());
    ASSERT_EQ(Picture.Width(), 3);
    std::vector<std::uint32_t> Expected;
    for (Integer Y = 0; Y < 2; ++Y)
      for (Integer X = 0; X < 3; ++X)
        Expected.push_back(Colour(X, Y) | Case.ExpectedAlphaMask);
    EXPECT_EQ(PixelsOf(Picture), Expected);
    EXPECT_TRUE(Picture.Transparent()); // whatever the alpha
  }
}

TEST_F(PNGPictures, AssignsToBitmapsAndPicturesOnly) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgba.png"));
  TBitmap Bitmap;
  Bitmap.Assign(&Picture);
  EXPECT_EQ(Bitmap.PixelFormat(), pf32bit);
  EXPECT_EQ(PixelsOf(&Bitmap), PixelsOf(Picture));
  TzbPNGImage Other;
  Picture.AssignTo(&Other);
  EXPECT_EQ(PixelsOf(Other), PixelsOf(Picture));
  TJPEGImage Jpeg;
  try {
    Picture.AssignTo(&Jpeg);
    FAIL() << "no conversion error";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a TzbPNGImage to a TJPEGImage");
  }
  TzbPNGImage Empty;
  Picture.Assign(&Empty);
  EXPECT_EQ(Picture.Image(), nullptr);
}

TEST_F(PNGPictures, DuplicatesShareBitsAndOutliveTheirSource) {
  auto Bitmap = MakeTestBitmap(
      4, 3, pf24bit, [](Integer X, Integer Y) { return std::uint32_t(X * 40 + Y * 0x1100); });
  auto First = std::make_unique<TzbPNGImage>();
  First->Assign(Bitmap.get());
  const std::vector<std::uint32_t> Pixels = PixelsOf(*First);
  TzbPNGImage Second;
  Second.Assign(First.get());
  ASSERT_NE(Second.Image(), First->Image());
  EXPECT_EQ(Second.Image()->Bits().get(), First->Image()->Bits().get());
  EXPECT_NE(Second.Image()->Handle(), First->Image()->Handle());
  First.reset();
  EXPECT_EQ(PixelsOf(Second), Pixels);

  // A decoded image is cloned by the library.
  auto Decoded = std::make_unique<TzbPNGImage>();
  LoadBytes(*Decoded, ReadFixture("gdip_rgba.png"));
  const std::vector<std::uint32_t> DecodedPixels = PixelsOf(*Decoded);
  TzbPNGImage Copy;
  Copy.Assign(Decoded.get());
  EXPECT_FALSE(Copy.Image()->Bits());
  Decoded.reset();
  EXPECT_EQ(PixelsOf(Copy), DecodedPixels);
  EXPECT_EQ(SavedBytes(Copy).empty(), false);
}

TEST_F(PNGPictures, SizeFollowsTheImageOnly) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgb_interlaced.png"));
  Picture.SetWidth(100);
  Picture.SetHeight(1);
  Picture.SetSize(3, 3);
  EXPECT_EQ(Picture.Width(), 8);
  EXPECT_EQ(Picture.Height(), 6);
  EXPECT_TRUE(Picture.Transparent());
}

TEST_F(PNGPictures, DrawsTheSourceScaledLeavingOutTheLastColumnAndRowWhenEnlarging) {
  auto Pattern = [](Integer X, Integer Y) {
    return std::uint32_t(0xFF000000 | X * 25 << 16 | Y * 25 << 8 | 0x80);
  };
  struct TCase {
    const char* Name;
    Integer ImageWidth, ImageHeight;
    TRect Dest, Source; // Source: what PaintOnDC is given
    TRect Expected;     // the source rectangle actually drawn
  };
  const std::vector<TCase> Cases = {
      {"enlarged", 10, 10, Rect(0, 0, 20, 20), Rect(0, 0, 10, 10), Rect(0, 0, 9, 9)},
      {"same size", 10, 10, Rect(3, 2, 13, 12), Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)},
      {"reduced", 10, 10, Rect(1, 1, 6, 6), Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)},
      {"one pixel", 1, 1, Rect(0, 0, 20, 20), Rect(0, 0, 1, 1), Rect(0, 0, 1, 1)},
      {"wider only", 10, 4, Rect(0, 0, 20, 4), Rect(0, 0, 10, 4), Rect(0, 0, 9, 4)},
      {"part", 10, 10, Rect(2, 2, 6, 6), Rect(2, 1, 6, 5), Rect(2, 1, 6, 5)},
      {"nothing", 10, 10, Rect(0, 0, 0, 20), Rect(0, 0, 10, 10), Rect(0, 0, 0, 0)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Source = MakeTestBitmap(Case.ImageWidth, Case.ImageHeight, pf32bit, Pattern);
    TzbPNGImage Picture;
    Picture.Assign(Source.get());
    TBitmap Drawn(24, 24), Expected(24, 24);
    Drawn.SetPixelFormat(pf32bit);
    Expected.SetPixelFormat(pf32bit);
    Picture.PaintOnDC(Drawn.Canvas()->Handle(), Case.Dest, Case.Source);
    if (Case.Expected.Width() > 0)
      AlphaBlend(Expected.Canvas()->Handle(), Case.Dest.Left, Case.Dest.Top, Case.Dest.Width(),
                 Case.Dest.Height(), Source->Canvas()->Handle(), Case.Expected.Left,
                 Case.Expected.Top, Case.Expected.Width(), Case.Expected.Height(),
                 BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    EXPECT_EQ(PixelsOf(&Drawn), PixelsOf(&Expected));
  }
}

TEST_F(PNGPictures, DrawingBlendsPerPixelAlphaOverTheCanvas) {
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgba.png"));
  TBitmap Canvas(8, 6);
  Canvas.SetPixelFormat(pf32bit);
  Canvas.Canvas()->Brush()->SetColor(clWhite);
  Canvas.Canvas()->FillRect(Rect(0, 0, 8, 6));
  Canvas.Canvas()->Draw(0, 0, &Picture);
  const std::vector<Byte> Rgba = ReadFixture("gdip_rgba.rgba");
  const std::vector<std::uint32_t> Result = PixelsOf(&Canvas);
  for (std::size_t I = 0; I < Result.size(); ++I) {
    const Integer A = Rgba[I * 4 + 3];
    for (int C = 0; C < 3; ++C) {
      // Straight colour over white.
      const Integer Expected = (Rgba[I * 4 + C] * A + 255 * (255 - A) + 127) / 255;
      const Integer Actual = Integer(Result[I] >> (16 - 8 * C) & 0xFF);
      EXPECT_NEAR(Actual, Expected, 2) << "pixel " << I << " channel " << C;
    }
  }
}

TEST_F(PNGPictures, PicturesFindTheRegisteredPngClass) {
  EXPECT_EQ(GetClass("TzbPNGImage"), TzbPNGImage::StaticClass());
  EXPECT_EQ(TPicture::FindGraphicClass("png").Class(), TzbPNGImage::StaticClass());
  EXPECT_EQ(TPicture::GraphicFilter(TGraphicClass(TzbPNGImage::StaticClass())),
            "PNG graphics from Quorvantis (*.png)|*.png");
  EXPECT_EQ(zbGPImageClass.Class(), TzbGPImage::StaticClass());
  TPicture Picture;
  Picture.LoadFromFile(Fixture("gdip_palette.png"));
  ASSERT_TRUE(Is<TzbPNGImage>(Picture.Graphic()));
  EXPECT_EQ(Picture.Width(), 8);
  // A picture holds a copy made through the class.
  TzbPNGImage Png;
  LoadBytes(Png, ReadFixture("gdip_rgb24.bmp"));
  TPicture Holder;
  Holder.SetGraphic(&Png);
  ASSERT_TRUE(Is<TzbPNGImage>(Holder.Graphic()));
  EXPECT_NE(Holder.Graphic(), &Png);
  EXPECT_EQ(PixelsOf(*static_cast<TzbPNGImage*>(Holder.Graphic())), PixelsOf(Png));
}

// --- With other libraries -----------------------------------------------------------------

Integer Allocations = 0;
Integer Releases = 0;
void* CountingAlloc(std::size_t Size) {
  ++Allocations;
  return std::malloc(Size);
}
void CountingFree(void* Memory) {
  ++Releases;
  std::free(Memory);
}
GpStatus NoEncoders(UINT* Count, UINT* Size) {
  *Count = 0;
  *Size = 0;
  return GpStatus::Ok;
}

// Ours, with some functions replaced (or none at all for a null Replaced).
class TPatchedLibrary : public TzbGdipLibrary {
public:
  explicit TPatchedLibrary(std::map<String, void*> Replaced)
      : FInner(zbLoadBuiltInGdipLibrary("gdiplus.dll")), FReplaced(std::move(Replaced)) {}
  void* ProcAddress(const String& Name) const override {
    auto It = FReplaced.find(Name);
    return It != FReplaced.end() ? It->second : FInner->ProcAddress(Name);
  }

private:
  std::unique_ptr<TzbGdipLibrary> FInner;
  std::map<String, void*> FReplaced;
};

class PNGPictureLibraries : public ::testing::Test {
protected:
  void SetUp() override { FSavedClass = zbGPImageClass; }
  void TearDown() override {
    zbUnloadGDIPlus();
    zbSetGdipLibraryLoader(nullptr);
    zbGPImageClass = FSavedClass;
  }
  static void Use(std::map<String, void*> Replaced) {
    zbUnloadGDIPlus();
    zbSetGdipLibraryLoader(
        [=](const String&) { return std::make_unique<TPatchedLibrary>(Replaced); });
    zbGPImageClass = TzbGPImage::StaticClass();
  }

private:
  TzbGPImageClass FSavedClass;
};

TEST_F(PNGPictureLibraries, WithoutTheLibraryNothingIsRegisteredAndImagesAreNull) {
  zbSetGdipLibraryLoader([](const String&) { return std::unique_ptr<TzbGdipLibrary>(); });
  TUnitList Units{zbGDIPlusAPIUnit(), zbGDIPlusClassesUnit()};
  Units.Initialize();
  EXPECT_EQ(GetClass("TzbPNGImage"), nullptr);
  EXPECT_NE(TPicture::FindGraphicClass("png").Class(), TzbPNGImage::StaticClass());
  EXPECT_EQ(zbGPImageClass.Class(), TzbGPNullImage::StaticClass());
  TzbPNGImage Picture;
  LoadBytes(Picture, ReadFixture("gdip_rgba.png"));
  ASSERT_TRUE(Is<TzbGPNullImage>(Picture.Image()));
  EXPECT_EQ(Picture.Image()->Handle(), nullptr);
  EXPECT_TRUE(Picture.Empty());
  EXPECT_TRUE(SavedBytes(Picture).empty());
  auto Bitmap = MakeTestBitmap(2, 2, pf24bit, [](Integer, Integer) { return 0x123456u; });
  Picture.Assign(Bitmap.get());
  ASSERT_TRUE(Picture.Image()->Bits());
  EXPECT_EQ((*Picture.Image()->Bits())[0], 0xFF123456u); // kept, made opaque
  EXPECT_TRUE(Picture.Empty());
  TzbPNGImage Copy;
  Copy.Assign(&Picture);
  EXPECT_TRUE(Is<TzbGPNullImage>(Copy.Image()));
  Units.Finalize();
}

TEST_F(PNGPictureLibraries, TheUnitsRegisterAndWithdrawTheFormat) {
  {
    TUnitList Units{zbGDIPlusAPIUnit(), zbGDIPlusClassesUnit()};
    Units.Initialize();
    EXPECT_EQ(GetClass("TzbPNGImage"), TzbPNGImage::StaticClass());
    const CLSID None{};
    EXPECT_NE(zbPNGEncoderClsid, None);
    Units.Finalize();
  }
  EXPECT_EQ(GetClass("TzbPNGImage"), nullptr);
  EXPECT_NE(TPicture::FindGraphicClass("png").Class(), TzbPNGImage::StaticClass());
}

TEST_F(PNGPictureLibraries, ImagesComeFromTheLibraryHeapAndNullImagesFromOurs) {
  Use({{"GdipAlloc", reinterpret_cast<void*>(CountingAlloc)},
       {"GdipFree", reinterpret_cast<void*>(CountingFree)}});
  ASSERT_TRUE(zbGDIPlusAvailable());
  Allocations = Releases = 0;
  auto Pixels = std::make_shared<std::vector<std::uint32_t>>(4, 0xFF102030);
  TzbGPImage* Image = TClassOf<TzbGPImage>::Of().Create();
  Image->NewFromPixels(2, 2, Pixels, true);
  EXPECT_NE(Image->Handle(), nullptr);
  EXPECT_EQ(Allocations, 1);
  delete Image;
  EXPECT_EQ(Releases, 1);
  TzbGPImage* Null = TClassOf<TzbGPImage>(TzbGPNullImage::StaticClass()).Create();
  Null->NewFromPixels(2, 2, Pixels, true);
  EXPECT_EQ(Null->Handle(), nullptr);
  delete Null;
  EXPECT_EQ(Allocations, 1);
  EXPECT_EQ(Releases, 1);
}

TEST_F(PNGPictureLibraries, WithoutAPngEncoderSavingWritesNothing) {
  Use({{"GdipGetImageEncodersSize", reinterpret_cast<void*>(NoEncoders)}});
  const CLSID Saved = zbPNGEncoderClsid;
  zbPNGEncoderClsid = CLSID{};
  ASSERT_TRUE(zbGDIPlusAvailable());
  auto Bitmap = MakeTestBitmap(2, 2, pf24bit, [](Integer, Integer) { return 0x123456u; });
  TzbPNGImage Picture;
  Picture.Assign(Bitmap.get());
  ASSERT_FALSE(Picture.Empty());
  EXPECT_TRUE(SavedBytes(Picture).empty());
  zbPNGEncoderClsid = Saved;
}

} // namespace

TEST_F(PNGPictures, SavesThePngBytesItReadUntilTheImageIsReplaced) {
  const std::vector<Byte> Png = ReadFixture("gdip_palette.png");
  TzbPNGImage Picture;
  LoadBytes(Picture, Png);
  EXPECT_EQ(SavedBytes(Picture), Png);
  TzbPNGImage Copy;
  Copy.Assign(&Picture);
  EXPECT_EQ(SavedBytes(Copy), Png);
  // Read from a bitmap or JPEG, the picture saves as PNG.
  for (const char* Other : {"gdip_rgb24.bmp", "gdip_solid.jpg"}) {
    LoadBytes(Picture, ReadFixture(Other));
    const std::vector<Byte> Saved = SavedBytes(Picture);
    ASSERT_GE(Saved.size(), 8u) << Other;
    EXPECT_EQ(Saved[1], 'P') << Other;
  }
  std::unique_ptr<TBitmap> Bitmap(Copy.MakeBitmap());
  Copy.Assign(Bitmap.get());
  EXPECT_NE(SavedBytes(Copy), Png);
}
