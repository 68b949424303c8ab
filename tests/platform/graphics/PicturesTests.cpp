// Picture formats: BMP, PNG, JPEG and icon fixtures made once by ImageMagick
// (fixtures/make-fixtures.sh) checked pixel by pixel against the formulas
// that made them, round trips through our encoders, cut and corrupted files,
// and the picture's registry of formats.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

// The library codes of refused JPEG data.
#include <jpeglib.h>

#include <jerror.h>

#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Surface.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

String Fixture(const char* Name) {
  return SourceTreePath("tests/platform/graphics/fixtures/") + Name;
}

std::vector<Byte> ReadFile(const String& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::vector<Byte>(std::istreambuf_iterator<char>(In), {});
}

// 0x00RRGGBB of the fixtures' pixels (alpha apart).
using TPixelFormula = std::function<std::uint32_t(Integer X, Integer Y)>;

std::uint32_t Rgb(Integer R, Integer G, Integer B) {
  return std::uint32_t((R << 16) | (G << 8) | B);
}

std::uint32_t SmallPixel(Integer X, Integer Y) {
  static const std::uint32_t Rows[3][5] = {
      {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255), Rgb(0, 0, 0)},
      {Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(128, 128, 128), Rgb(10, 20, 30)},
      {Rgb(200, 100, 50), Rgb(50, 100, 200), Rgb(40, 2, 3), Rgb(180, 253, 150), Rgb(77, 88, 99)}};
  return Rows[Y][X];
}

std::uint32_t WidePixel(Integer X, Integer Y) {
  const Integer I = Y * 17 + X;
  return Rgb(I * 7, 255 - I * 5, (I * 13) % 256);
}

std::uint32_t MonoPixel(Integer X, Integer Y) {
  return (X + 2 * Y) % 3 == 0 ? 0 : 0xFFFFFF;
}

// Straight (not premultiplied) colour and alpha of the alpha fixtures.
std::uint32_t AlphaPixel(Integer X, Integer Y) {
  return Rgb(X * 40, Y * 60, 200);
}
Integer AlphaOf(Integer X, Integer Y) {
  return (X + Y * 6) * 11;
}

std::uint32_t Premultiplied(std::uint32_t Rgb, Integer A) {
  auto Scale = [A](std::uint32_t C) { return (C * std::uint32_t(A) + 127) / 255; };
  return (std::uint32_t(A) << 24) | (Scale((Rgb >> 16) & 0xFF) << 16) |
         (Scale((Rgb >> 8) & 0xFF) << 8) | Scale(Rgb & 0xFF);
}

std::uint32_t SmoothPixel(Integer X, Integer Y) {
  return Rgb(X * 16, Y * 16, 128);
}

void ExpectPixels(TBitmap& Bitmap, Integer W, Integer H, const TPixelFormula& Expected,
                  const String& What) {
  ASSERT_EQ(Bitmap.Width(), W) << What;
  ASSERT_EQ(Bitmap.Height(), H) << What;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X)
      ASSERT_EQ(Bitmap.Surface()->Pixel(X, Y) & 0xFFFFFF, Expected(X, Y))
          << What << " at " << X << "," << Y;
}

struct TBmpCase {
  const char* File;
  TPixelFormat Format;
  Integer Width, Height;
  std::uint32_t (*Pixel)(Integer, Integer);
};

const TBmpCase BmpCases[] = {
    {"rgb24.bmp", pf24bit, 5, 3, SmallPixel},      {"pal4.bmp", pf24bit, 5, 3, SmallPixel},
    {"small-rle8.bmp", pf24bit, 5, 3, SmallPixel}, {"pal8.bmp", pf24bit, 17, 2, WidePixel},
    {"rle8.bmp", pf24bit, 17, 2, WidePixel},       {"mono.bmp", pf1bit, 9, 2, MonoPixel},
    {"alpha32.bmp", pf32bit, 6, 4, AlphaPixel},
};

} // namespace

TEST(BmpFormat, FixturesDecodeToTheirPixels) {
  for (const TBmpCase& Case : BmpCases) {
    TBitmap Bitmap;
    Bitmap.LoadFromFile(Fixture(Case.File));
    EXPECT_EQ(Bitmap.PixelFormat(), Case.Format) << Case.File;
    ExpectPixels(Bitmap, Case.Width, Case.Height, Case.Pixel, Case.File);
  }
  // 32-bit bitmaps keep their alpha bytes as stored.
  TBitmap Alpha;
  Alpha.LoadFromFile(Fixture("alpha32.bmp"));
  for (Integer Y = 0; Y < 4; ++Y)
    for (Integer X = 0; X < 6; ++X)
      EXPECT_EQ(Integer(Alpha.Surface()->Pixel(X, Y) >> 24), AlphaOf(X, Y));
}

TEST(BmpFormat, SavedBitmapsReadBackIdentical) {
  for (const TBmpCase& Case : BmpCases) {
    TBitmap Original;
    Original.LoadFromFile(Fixture(Case.File));
    TMemoryStream Stream;
    Original.SaveToStream(&Stream);
    Stream.SetPosition(0);
    TBitmap Copy;
    Copy.LoadFromStream(&Stream);
    EXPECT_EQ(Copy.PixelFormat(), Case.Format) << Case.File;
    EXPECT_EQ(Stream.Position(), Stream.Size()) << Case.File;
    for (Integer Y = 0; Y < Case.Height; ++Y)
      for (Integer X = 0; X < Case.Width; ++X)
        ASSERT_EQ(Copy.Surface()->Pixel(X, Y), Original.Surface()->Pixel(X, Y)) << Case.File;
  }
}

TEST(BmpFormat, ScanLinesFollowThePixelFormat) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(Fixture("rgb24.bmp"));
  const Byte* Row = static_cast<const Byte*>(Bitmap.ScanLine(1));
  EXPECT_EQ(Row[3 * 2 + 0], 255); // magenta at (2, 1): B, G, R
  EXPECT_EQ(Row[3 * 2 + 1], 0);
  EXPECT_EQ(Row[3 * 2 + 2], 255);
  Bitmap.SetPixelFormat(pf32bit);
  EXPECT_EQ(static_cast<const std::uint32_t*>(Bitmap.ScanLine(2))[4] & 0xFFFFFF, Rgb(77, 88, 99));
  TBitmap Mono;
  Mono.LoadFromFile(Fixture("mono.bmp"));
  EXPECT_EQ(static_cast<const Byte*>(Mono.ScanLine(0))[0],
            0x6D); // 0 1 1 0 1 1 0 1: black where x mod 3 = 0
  EXPECT_THROW(Bitmap.ScanLine(3), EInvalidGraphic);
  EXPECT_THROW(Bitmap.ScanLine(-1), EInvalidGraphic);
}

TEST(BmpFormat, CutFilesRaiseAndKeepThePreviousImage) {
  for (const TBmpCase& Case : BmpCases) {
    const std::vector<Byte> Data = ReadFile(Fixture(Case.File));
    TBitmap Whole;
    {
      TMemoryStream Stream;
      Stream.WriteBuffer(Data.data(), Integer(Data.size()));
      Stream.SetPosition(0);
      Whole.LoadFromStream(&Stream);
    }
    for (std::size_t Cut = 0; Cut < Data.size(); ++Cut) {
      TBitmap Bitmap(3, 2);
      TMemoryStream Stream;
      Stream.WriteBuffer(Data.data(), Integer(Cut));
      Stream.SetPosition(0);
      try {
        Bitmap.LoadFromStream(&Stream);
      } catch (const EInvalidGraphic& E) {
        EXPECT_EQ(E.Message(), "Bitmap image is not valid");
        EXPECT_EQ(Bitmap.Width(), 3);
        EXPECT_EQ(Bitmap.Height(), 2);
        EXPECT_EQ(Stream.Position(), 0);
        continue;
      }
      // Only bytes the image does not need may be cut (trailing padding).
      ASSERT_EQ(Bitmap.Width(), Whole.Width()) << Case.File << " cut at " << Cut;
      for (Integer Y = 0; Y < Whole.Height(); ++Y)
        for (Integer X = 0; X < Whole.Width(); ++X)
          ASSERT_EQ(Bitmap.Surface()->Pixel(X, Y), Whole.Surface()->Pixel(X, Y))
              << Case.File << " cut at " << Cut;
    }
  }
}

TEST(BmpFormat, CorruptHeadersRaise) {
  const std::vector<Byte> Good = ReadFile(Fixture("pal4.bmp"));
  struct TCorruption {
    const char* What;
    std::size_t Offset;
    std::vector<Byte> Bytes;
  };
  const TCorruption Cases[] = {
      {"signature", 0, {'X', 'M'}},
      {"header size", 14, {20, 0, 0, 0}},
      {"zero width", 18, {0, 0, 0, 0}},
      {"negative width", 18, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"zero height", 22, {0, 0, 0, 0}},
      {"huge image", 18, {0xFF, 0xFF, 0xFF, 0x0F}},
      {"planes", 26, {2, 0}},
      {"bit count", 28, {7, 0}},
      {"compression", 30, {9, 0, 0, 0}},
      {"RLE8 on 4 bits", 30, {1, 0, 0, 0}},
      {"colours used", 46, {0x2C, 1, 0, 0}},
      {"pixel offset", 10, {0xFF, 0xFF, 0, 0}},
  };
  for (const TCorruption& Case : Cases) {
    std::vector<Byte> Data = Good;
    std::copy(Case.Bytes.begin(), Case.Bytes.end(), Data.begin() + std::ptrdiff_t(Case.Offset));
    TMemoryStream Stream;
    Stream.WriteBuffer(Data.data(), Integer(Data.size()));
    Stream.SetPosition(0);
    TBitmap Bitmap;
    EXPECT_THROW(Bitmap.LoadFromStream(&Stream), EInvalidGraphic) << Case.What;
  }
}

TEST(BmpFormat, Rle4RunsDeltasAndAbsoluteRuns) {
  // 6 x 3, palette 0 black, 1 red, 2 green: hand-made RLE4 data.
  std::vector<Byte> Dib = {40, 0, 0, 0, 6, 0, 0, 0, 3, 0, 0,   0, 1, 0,   4, 0, 2, 0,
                           0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0, 0,   3, 0, 0, 0,
                           0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
  const std::vector<Byte> Rle = {6, 0x12,          // bottom row: 1 2 1 2 1 2
                                 0, 0,             // end of line
                                 0, 2,    2,    0, // delta: two to the right on the middle row
                                 0, 3,    0x21, 0x20,
                                 0, 0,  // absolute run: 2 1 2 (padded to a word)
                                 0, 1}; // end of bitmap
  Dib.insert(Dib.end(), Rle.begin(), Rle.end());
  const TDecodedBitmap Decoded = DecodeDib(Dib.data(), Dib.size());
  const std::uint32_t Red = 0xFF0000, Green = 0x00FF00;
  const std::uint32_t Expected[3][6] = {
      {0, 0, 0, 0, 0, 0}, {0, 0, Green, Red, Green, 0}, {Red, Green, Red, Green, Red, Green}};
  for (Integer Y = 0; Y < 3; ++Y)
    for (Integer X = 0; X < 6; ++X)
      EXPECT_EQ(Decoded.Pixels[std::size_t(Y * 6 + X)], Expected[Y][X]) << X << "," << Y;
  // Without its end: a cut stream.
  EXPECT_THROW(DecodeDib(Dib.data(), Dib.size() - 2), EInvalidGraphic);
}

// An RLE8 DIB of Width x Height with a grey palette whose data is Data.
std::vector<Byte> Rle8Dib(std::int32_t Width, std::int32_t Height, const std::vector<Byte>& Data) {
  std::vector<Byte> Dib(40 + 256 * 4, 0);
  auto Put32 = [&](std::size_t At, std::uint32_t V) {
    for (int I = 0; I < 4; ++I)
      Dib[At + std::size_t(I)] = Byte(V >> (8 * I));
  };
  Put32(0, 40), Put32(4, std::uint32_t(Width)), Put32(8, std::uint32_t(Height));
  Dib[12] = 1, Dib[14] = 8, Dib[16] = 1;
  for (std::size_t I = 0; I < 256; ++I)
    Dib[40 + 4 * I] = Dib[41 + 4 * I] = Dib[42 + 4 * I] = Byte(I);
  Dib.insert(Dib.end(), Data.begin(), Data.end());
  return Dib;
}

TEST(BmpFormat, CompressedPicturesDeclareNoMorePixelsThanTheirDataAccountsFor) {
  // A full-screen picture ending each row explicitly is accepted and drawn.
  std::vector<Byte> Rows;
  for (int Y = 0; Y < 1080; ++Y)
    Rows.insert(Rows.end(), {2, 7, 0, 0});
  Rows.insert(Rows.end(), {0, 1});
  const TDecodedBitmap Screen =
      DecodeDib(Rle8Dib(1920, 1080, Rows).data(), 40 + 1024 + Rows.size());
  EXPECT_EQ(Screen.Pixels[0], 0x070707u);
  EXPECT_EQ(Screen.Pixels[2], 0u);
  // A kilobyte declaring 64 million pixels is refused before any allocation.
  std::vector<Byte> Kilobyte(1022, 0);
  Kilobyte.insert(Kilobyte.end(), {0, 1});
  for (const auto& [Width, Height] : {std::pair{8192, 8192}, std::pair{65536, 1024}}) {
    const std::vector<Byte> Dib = Rle8Dib(Width, Height, Kilobyte);
    EXPECT_THROW(DecodeDib(Dib.data(), Dib.size()), EInvalidGraphic) << Width << "x" << Height;
  }
}

TEST(BmpFormat, SizeAndFormatChangesKeepPixels) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(Fixture("rgb24.bmp"));
  Bitmap.SetSize(7, 2);
  EXPECT_EQ(Bitmap.Surface()->Pixel(2, 1) & 0xFFFFFF, SmallPixel(2, 1));
  EXPECT_EQ(Bitmap.Surface()->Pixel(6, 1) & 0xFFFFFF, 0u); // new pixels are black
  Bitmap.SetPixelFormat(pf1bit);
  EXPECT_TRUE(Bitmap.Monochrome());
  EXPECT_EQ(Bitmap.Surface()->Pixel(3, 0), 0xFFFFFFu); // white stays white
  EXPECT_EQ(Bitmap.Surface()->Pixel(0, 0), 0u);
  EXPECT_THROW(Bitmap.SetSize(-1, 3), EInvalidGraphic);
  EXPECT_EQ(Bitmap.Width(), 7);
}

TEST(BmpFormat, TransparentColourIsTheBottomLeftPixelUnlessFixed) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(Fixture("rgb24.bmp"));
  EXPECT_EQ(Bitmap.TransparentMode(), tmAuto);
  EXPECT_EQ(Bitmap.TransparentColor(), TColor(RGB(200, 100, 50)));
  Bitmap.SetTransparentColor(clFuchsia);
  EXPECT_EQ(Bitmap.TransparentMode(), tmFixed);
  EXPECT_EQ(Bitmap.TransparentColor(), clFuchsia);
  Bitmap.SetTransparentMode(tmAuto);
  EXPECT_EQ(Bitmap.TransparentColor(), TColor(RGB(200, 100, 50)));
}

TEST(BmpFormat, MasksAndHandOverHandles) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(Fixture("rgb24.bmp"));
  Bitmap.Mask(TColor(RGB(200, 100, 50)));
  EXPECT_EQ(Bitmap.PixelFormat(), pf1bit);
  for (Integer Y = 0; Y < 3; ++Y)
    for (Integer X = 0; X < 5; ++X)
      EXPECT_EQ(Bitmap.Surface()->Pixel(X, Y), X == 0 && Y == 2 ? 0xFFFFFFu : 0u) << X << "," << Y;
  HBITMAP Handle = Bitmap.ReleaseHandle();
  EXPECT_TRUE(Bitmap.Empty());
  TBitmap Other;
  Other.SetHandle(Handle); // owned from here on
  EXPECT_EQ(Other.Width(), 5);
  EXPECT_EQ(Other.PixelFormat(), pf1bit);
}

// ---- PNG ----

TEST(PngFormat, FixturesDecodeToTheirPixels) {
  TPngImage Small;
  Small.LoadFromFile(Fixture("small.png"));
  EXPECT_FALSE(Small.HasAlpha());
  ExpectPixels(*Small.Bitmap(), 5, 3, SmallPixel, "small.png");
  TPngImage Palette;
  Palette.LoadFromFile(Fixture("palette.png"));
  ExpectPixels(*Palette.Bitmap(), 17, 2, WidePixel, "palette.png");
  TPngImage Alpha;
  Alpha.LoadFromFile(Fixture("alpha.png"));
  EXPECT_TRUE(Alpha.HasAlpha());
  for (Integer Y = 0; Y < 4; ++Y)
    for (Integer X = 0; X < 6; ++X)
      EXPECT_EQ(Alpha.Bitmap()->Surface()->Pixel(X, Y),
                Premultiplied(AlphaPixel(X, Y), AlphaOf(X, Y)));
  TPngImage Gray;
  Gray.LoadFromFile(Fixture("gray.png"));
  for (Integer X = 1; X < 16; ++X) {
    const std::uint32_t P = Gray.Bitmap()->Surface()->Pixel(X, 3),
                        Q = Gray.Bitmap()->Surface()->Pixel(X - 1, 3);
    EXPECT_EQ((P >> 16) & 0xFF, P & 0xFF);
    EXPECT_EQ((P >> 8) & 0xFF, P & 0xFF);
    EXPECT_GT(P & 0xFF, Q & 0xFF); // the red ramp brightens the grey
  }
}

TEST(PngFormat, EncodedImagesDecodeIdentical) {
  for (const char* File : {"small.png", "alpha.png", "palette.png"}) {
    const std::vector<Byte> Data = ReadFile(Fixture(File));
    const TPixelImage Original = DecodePng(Data.data(), Data.size());
    const std::vector<Byte> Encoded = EncodePng(Original, Original.HasAlpha);
    const TPixelImage Copy = DecodePng(Encoded.data(), Encoded.size());
    EXPECT_EQ(Copy.Width, Original.Width);
    EXPECT_EQ(Copy.HasAlpha, Original.HasAlpha);
    EXPECT_EQ(Copy.Pixels, Original.Pixels) << File;
  }
}

TEST(PngFormat, AChunkLongerThanTheDataSizesNoBuffer) {
  // The signature and header of a real file, then a text chunk claiming
  // two gigabytes: refused as damaged without allocating them.
  const std::vector<Byte> Good = ReadFile(Fixture("alpha.png"));
  std::vector<Byte> Data(Good.begin(), Good.begin() + 33);
  const Byte Chunk[] = {0x7F, 0xFF, 0xFF, 0x00, 't', 'E', 'X', 't', 'a'};
  Data.insert(Data.end(), std::begin(Chunk), std::end(Chunk));
  EXPECT_THROW(DecodePng(Data.data(), Data.size()), EInvalidGraphic);
}

TEST(PngFormat, CutAndCorruptDataRaise) {
  const std::vector<Byte> Data = ReadFile(Fixture("alpha.png"));
  for (std::size_t Cut = 0; Cut < Data.size(); ++Cut)
    EXPECT_THROW(DecodePng(Data.data(), Cut), EInvalidGraphic) << "cut at " << Cut;
  std::vector<Byte> Corrupt = Data;
  Corrupt[40] ^= 0x55; // inside the image data: the checksum fails
  EXPECT_THROW(DecodePng(Corrupt.data(), Corrupt.size()), EInvalidGraphic);
  try {
    DecodePng(Data.data(), 20);
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "PNG image is not valid");
  }
}

// ---- JPEG ----

TEST(JpegFormat, FixturesDecodeWithinTolerance) {
  struct TCase {
    const char* File;
    bool Gray;
  };
  TPngImage GrayReference;
  GrayReference.LoadFromFile(Fixture("gray.png"));
  for (const TCase& Case : {TCase{"smooth.jpg", false}, TCase{"smooth-progressive.jpg", false},
                            TCase{"smooth-gray.jpg", true}}) {
    TJPEGImage Image;
    Image.LoadFromFile(Fixture(Case.File));
    ASSERT_EQ(Image.Width(), 16);
    ASSERT_EQ(Image.Height(), 16);
    for (Integer Y = 0; Y < 16; ++Y)
      for (Integer X = 0; X < 16; ++X) {
        const std::uint32_t P = Image.Bitmap()->Surface()->Pixel(X, Y), E = SmoothPixel(X, Y);
        if (Case.Gray) {
          // The same grey as the lossless grey fixture.
          EXPECT_NEAR(Integer(P & 0xFF),
                      Integer(GrayReference.Bitmap()->Surface()->Pixel(X, Y) & 0xFF), 8)
              << Case.File;
          continue;
        }
        for (Integer Shift : {0, 8, 16})
          EXPECT_NEAR(Integer((P >> Shift) & 0xFF), Integer((E >> Shift) & 0xFF), 8)
              << Case.File << " at " << X << "," << Y;
      }
  }
}

TEST(JpegFormat, SavedImagesReadBackWithinTolerance) {
  TJPEGImage Image;
  Image.LoadFromFile(Fixture("smooth.jpg"));
  Image.SetCompressionQuality(95);
  TMemoryStream Stream;
  Image.SaveToStream(&Stream);
  Stream.SetPosition(0);
  TJPEGImage Copy;
  Copy.LoadFromStream(&Stream);
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 16; ++X)
      for (Integer Shift : {0, 8, 16})
        EXPECT_NEAR(Integer((Copy.Bitmap()->Surface()->Pixel(X, Y) >> Shift) & 0xFF),
                    Integer((SmoothPixel(X, Y) >> Shift) & 0xFF), 10);
}

TEST(JpegFormat, CutDataRaisesTheLibraryCode) {
  const std::vector<Byte> Data = ReadFile(Fixture("smooth.jpg"));
  for (std::size_t Cut = 0; Cut < Data.size(); ++Cut)
    EXPECT_THROW(DecodeJpeg(Data.data(), Cut), EJPEG) << "cut at " << Cut;
  try {
    const Byte NotJpeg[] = {'B', 'M', 0, 0};
    DecodeJpeg(NotJpeg, sizeof NotJpeg);
    FAIL();
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message().rfind("JPEG error #", 0), 0u) << E.Message();
  }
}

TEST(JpegFormat, ASizeTheDataCannotAccountForIsRefusedBeforeDecoding) {
  std::vector<Byte> Data = ReadFile(Fixture("smooth.jpg"));
  std::size_t Frame = 0;
  while (Frame + 1 < Data.size() && !(Data[Frame] == 0xFF && Data[Frame + 1] == 0xC0))
    ++Frame;
  ASSERT_LT(Frame + 9, Data.size());
  // 8000 x 8000 from a few hundred bytes (within the absolute pixel limit).
  for (std::size_t At : {Frame + 5, Frame + 7})
    Data[At] = 0x1F, Data[At + 1] = 0x40;
  try {
    DecodeJpeg(Data.data(), Data.size());
    FAIL();
  } catch (const EJPEG& E) {
    EXPECT_EQ(E.Message(), "JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG));
  }
}

// ---- Icons ----

TEST(IconFormat, ReadsTheImageWithItsMaskAndWritesItBack) {
  TIcon Icon;
  Icon.LoadFromFile(Fixture("alpha.ico"));
  ASSERT_EQ(Icon.Width(), 6);
  ASSERT_EQ(Icon.Height(), 4);
  EXPECT_EQ(Icon.ImageCount(), 1);
  for (Integer Y = 0; Y < 4; ++Y)
    for (Integer X = 0; X < 6; ++X)
      EXPECT_EQ(Icon.Bitmap()->Surface()->Pixel(X, Y),
                Premultiplied(AlphaPixel(X, Y), AlphaOf(X, Y)));
  TMemoryStream Stream;
  Icon.SaveToStream(&Stream);
  Stream.SetPosition(0);
  TIcon Copy;
  Copy.LoadFromStream(&Stream);
  for (Integer Y = 0; Y < 4; ++Y)
    for (Integer X = 0; X < 6; ++X) {
      const std::uint32_t A = Icon.Bitmap()->Surface()->Pixel(X, Y),
                          B = Copy.Bitmap()->Surface()->Pixel(X, Y);
      EXPECT_EQ(A >> 24, B >> 24);
      for (Integer Shift : {0, 8, 16})
        EXPECT_NEAR(Integer((A >> Shift) & 0xFF), Integer((B >> Shift) & 0xFF), 1);
    }
  EXPECT_THROW(Icon.SetSize(3, 3), EInvalidGraphicOperation);
}

TEST(IconFormat, CutFilesRaise) {
  const std::vector<Byte> Data = ReadFile(Fixture("alpha.ico"));
  for (std::size_t Cut = 0; Cut < Data.size(); ++Cut) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Data.data(), Integer(Cut));
    Stream.SetPosition(0);
    TIcon Icon;
    try {
      Icon.LoadFromStream(&Stream);
      ADD_FAILURE() << "cut at " << Cut;
    } catch (const EInvalidGraphic& E) {
      EXPECT_EQ(E.Message(), "Icon image is not valid");
      EXPECT_TRUE(Icon.Empty());
    }
  }
}

// ---- The picture and its registry ----

TEST(Picture, LoadsByExtensionAndBySignature) {
  RegisterStandardGraphicFormats();
  struct TCase {
    const char* File;
    TClass Class;
  };
  for (const TCase& Case :
       {TCase{"rgb24.bmp", TBitmap::StaticClass()}, TCase{"small.png", TPngImage::StaticClass()},
        TCase{"smooth.jpg", TJPEGImage::StaticClass()}, TCase{"alpha.ico", TIcon::StaticClass()}}) {
    TPicture Picture;
    Picture.LoadFromFile(Fixture(Case.File));
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Graphic()->ClassType(), Case.Class) << Case.File;
    const std::vector<Byte> Data = ReadFile(Fixture(Case.File));
    TMemoryStream Stream;
    Stream.WriteBuffer(Data.data(), Integer(Data.size()));
    Stream.SetPosition(0);
    TPicture FromStream;
    FromStream.LoadFromStream(&Stream);
    EXPECT_EQ(FromStream.Graphic()->ClassType(), Case.Class) << Case.File;
    EXPECT_EQ(FromStream.Width(), Picture.Width());
  }
}

TEST(Picture, UnknownExtensionsAndUnregisteredClasses) {
  RegisterStandardGraphicFormats();
  TPicture Picture;
  try {
    Picture.LoadFromFile("/tmp/picture.xyz");
    FAIL();
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "Unknown picture file extension (.xyz)");
  }
  TPicture::UnregisterGraphicClass(TGraphicClass(TJPEGImage::StaticClass()));
  EXPECT_FALSE(TPicture::FindGraphicClass("jpg"));
  EXPECT_FALSE(TPicture::FindGraphicClass("JPEG"));
  EXPECT_THROW(Picture.LoadFromFile(Fixture("smooth.jpg")), EInvalidGraphic);
  RegisterStandardGraphicFormats();
  EXPECT_EQ(TPicture::FindGraphicClass("JPG").Class(), TJPEGImage::StaticClass());
  EXPECT_NE(TPicture::GraphicFilter(TGraphicClass(TBitmap::StaticClass())).find("*.bmp"),
            String::npos);
  const Byte Junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  TMemoryStream Stream;
  Stream.WriteBuffer(Junk, sizeof Junk);
  Stream.SetPosition(0);
  EXPECT_THROW(Picture.LoadFromStream(&Stream), EInvalidGraphic);
}

TEST(Picture, SavesThroughTheFileAndNotifiesChanges) {
  RegisterStandardGraphicFormats();
  TPicture Picture;
  struct TCounter {
    Integer Count = 0;
    void Changed(TObject*) { ++Count; }
  } Counter;
  Picture.SetOnChange(TNotifyEvent(&Counter, &TCounter::Changed));
  Picture.LoadFromFile(Fixture("small.png"));
  EXPECT_EQ(Counter.Count, 1);
  const String Path = "/tmp/gw-pictures-test.png";
  Picture.SaveToFile(Path);
  TPicture Copy;
  Copy.LoadFromFile(Path);
  std::remove(Path.c_str());
  ExpectPixels(*static_cast<TPngImage*>(Copy.Graphic())->Bitmap(), 5, 3, SmallPixel, "saved png");
  // Asking for the bitmap replaces the graphic by an empty bitmap.
  TBitmap* Bitmap = Picture.Bitmap();
  EXPECT_TRUE(Bitmap->Empty());
  EXPECT_EQ(Counter.Count, 2);
  Bitmap->SetSize(4, 4);
  EXPECT_EQ(Counter.Count, 3);
  TBitmap Source;
  Source.LoadFromFile(Fixture("rgb24.bmp"));
  Picture.SetGraphic(&Source);
  EXPECT_NE(Picture.Graphic(), &Source);
  EXPECT_EQ(Picture.Width(), 5);
  TPngImage Png;
  Png.Assign(&Source);
  ExpectPixels(*Png.Bitmap(), 5, 3, SmallPixel, "png from bitmap");
  TBitmap Back;
  Back.Assign(&Png);
  ExpectPixels(Back, 5, 3, SmallPixel, "bitmap from png");
}

// ---- Bytes kept from loading ----

TEST(KeptSource, JpegAndPngSaveTheBytesTheyWereReadFromUntilTheImageChanges) {
  const auto SavedOf = [](TGraphic& Graphic) {
    TMemoryStream Stream;
    Graphic.SaveToStream(&Stream);
    const auto* P = static_cast<const Byte*>(Stream.Memory());
    return std::vector<Byte>(P, P + Stream.Size());
  };
  const auto Load = [](TGraphic& Graphic, const std::vector<Byte>& Data) {
    TMemoryStream Stream;
    Stream.WriteBuffer(Data.data(), Integer(Data.size()));
    Stream.SetPosition(0);
    Graphic.LoadFromStream(&Stream);
  };
  using TChange = std::function<void(TAlphaImageGraphic&)>;
  const struct {
    const char* What;
    TChange Change;
    bool Kept;
  } Changes[] = {
      {"unchanged", [](TAlphaImageGraphic&) {}, true},
      {"a pixel drawn", [](TAlphaImageGraphic& G) { G.Bitmap()->Canvas()->SetPixels(0, 0, clRed); },
       false},
      {"resized", [](TAlphaImageGraphic& G) { G.SetSize(3, 3); }, false},
      {"a bitmap assigned",
       [](TAlphaImageGraphic& G) {
         TBitmap Bitmap(2, 2);
         G.Assign(&Bitmap);
       },
       false},
  };
  for (const char* File : {"smooth.jpg", "smooth-gray.jpg", "palette.png", "alpha.png"}) {
    const std::vector<Byte> Data = ReadFile(Fixture(File));
    const bool IsJpeg = String(File).ends_with(".jpg");
    for (const auto& C : Changes) {
      std::unique_ptr<TAlphaImageGraphic> Graphic;
      if (IsJpeg)
        Graphic = std::make_unique<TJPEGImage>();
      else
        Graphic = std::make_unique<TPngImage>();
      Load(*Graphic, Data);
      C.Change(*Graphic);
      EXPECT_EQ(SavedOf(*Graphic) == Data, C.Kept) << File << ": " << C.What;
    }
  }
  // A copy of the same format keeps them; the encoding settings of a JPEG
  // picture make the next save encode again.
  const std::vector<Byte> Jpeg = ReadFile(Fixture("smooth.jpg"));
  TJPEGImage Image;
  Load(Image, Jpeg);
  TJPEGImage Copy;
  Copy.Assign(&Image);
  EXPECT_EQ(SavedOf(Copy), Jpeg);
  Copy.SetCompressionQuality(Copy.CompressionQuality());
  EXPECT_EQ(SavedOf(Copy), Jpeg);
  Copy.SetCompressionQuality(20);
  EXPECT_NE(SavedOf(Copy), Jpeg);
  Image.SetGrayscale(true);
  EXPECT_NE(SavedOf(Image), Jpeg);
  // A stream that does not decode leaves the picture and its bytes.
  TJPEGImage Kept;
  Load(Kept, Jpeg);
  EXPECT_THROW(Load(Kept, std::vector<Byte>(Jpeg.begin(), Jpeg.begin() + 40)), EInvalidGraphic);
  EXPECT_EQ(SavedOf(Kept), Jpeg);
}
