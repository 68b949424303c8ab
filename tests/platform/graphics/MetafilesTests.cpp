// Metafiles kept as their bytes: the size from each header kind, the length
// the header declares checked against the bytes there are, the stream left
// where the metafile ends, bytes written back unchanged, and the picture
// registry finding metafiles by signature and extension.

#include "platform/graphics/Metafiles.h"

#include <gtest/gtest.h>

#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Streams.h"

namespace {

void Put16(String& S, Integer V) {
  S += char(V & 0xFF);
  S += char(V >> 8 & 0xFF);
}

void Put32(String& S, Int64 V) {
  Put16(S, Integer(V & 0xFFFF));
  Put16(S, Integer(V >> 16 & 0xFFFF));
}

// A plain WMF header declaring AWords 16-bit words in all, then the
// padding that makes up the declared length.
String Wmf(Integer AWords, Integer AActualWords) {
  String S;
  Put16(S, 1);
  Put16(S, 9);
  Put16(S, 0x300);
  Put32(S, AWords);
  Put16(S, 0);
  Put32(S, 3);
  Put16(S, 0);
  S.resize(std::size_t(AActualWords) * 2, '\0');
  return S;
}

// The placeable header: the bounds in units of AInch per inch.
String Placeable(Integer ARight, Integer ABottom, Integer AInch, const String& AWmf) {
  String S;
  Put32(S, 0x9AC6CDD7);
  Put16(S, 0);
  Put16(S, 0);
  Put16(S, 0);
  Put16(S, ARight);
  Put16(S, ABottom);
  Put16(S, AInch);
  Put32(S, 0);
  Put16(S, 0);
  return S + AWmf;
}

// An EMF header record whose frame is AFrameW x AFrameH hundredths of a
// millimetre and which declares ABytes bytes in all.
String Emf(Integer AFrameW, Integer AFrameH, Int64 ABytes, std::size_t AActualBytes) {
  String S;
  Put32(S, 1);
  Put32(S, 88);
  for (Integer I = 0; I < 4; ++I)
    Put32(S, 0);
  Put32(S, 0);
  Put32(S, 0);
  Put32(S, AFrameW);
  Put32(S, AFrameH);
  Put32(S, 0x464D4520);
  Put32(S, 0x10000);
  Put32(S, ABytes);
  S.resize(AActualBytes, '\0');
  return S;
}

std::unique_ptr<TMemoryStream> StreamOf(const String& Bytes) {
  auto Stream = std::make_unique<TMemoryStream>();
  Stream->WriteBuffer(Bytes.data(), Integer(Bytes.size()));
  Stream->SetPosition(0);
  return Stream;
}

String Saved(TGraphic& Graphic) {
  TMemoryStream Stream;
  Graphic.SaveToStream(&Stream);
  return String(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

} // namespace

TEST(Metafile, TakesItsSizeFromTheHeaderAndWritesItsBytesBack) {
  const struct {
    const char* What;
    String Bytes;
    Integer Width, Height;
    bool Enhanced;
  } Cases[] = {
      {"emf", Emf(2540, 1270, 108, 108), 96, 48, true},
      {"placeable", Placeable(2880, 1440, 1440, Wmf(12, 12)), 192, 96, false},
      {"plain wmf", Wmf(9, 9), 0, 0, false},
  };
  for (const auto& C : Cases) {
    TMetafile Metafile;
    // Bytes after the metafile are not its own: the stream stops there.
    auto Stream = StreamOf(C.Bytes + "tail");
    Metafile.LoadFromStream(Stream.get());
    EXPECT_EQ(Stream->Position(), Int64(C.Bytes.size())) << C.What;
    EXPECT_EQ(Metafile.Width(), C.Width) << C.What;
    EXPECT_EQ(Metafile.Height(), C.Height) << C.What;
    EXPECT_EQ(Metafile.Enhanced(), C.Enhanced) << C.What;
    EXPECT_EQ(Saved(Metafile), C.Bytes) << C.What;
    TMetafile Copy;
    Copy.Assign(&Metafile);
    EXPECT_EQ(Saved(Copy), C.Bytes) << C.What;
  }
}

TEST(Metafile, ALengthTheDataCannotHoldRaisesAndKeepsThePicture) {
  const struct {
    const char* What;
    String Bytes;
  } Cases[] = {
      {"emf longer than the data", Emf(2540, 1270, 5000, 108)},
      {"emf shorter than its header", Emf(2540, 1270, 40, 108)},
      {"wmf longer than the data", Wmf(100, 12)},
      {"wmf shorter than its header", Wmf(4, 12)},
      {"placeable without a wmf", Placeable(10, 10, 1440, "nothing")},
      {"not a metafile", String(120, 'x')},
      {"empty", ""},
  };
  for (const auto& C : Cases) {
    TMetafile Metafile;
    auto Good = StreamOf(Emf(2540, 1270, 108, 108));
    Metafile.LoadFromStream(Good.get());
    auto Stream = StreamOf(C.Bytes);
    try {
      Metafile.LoadFromStream(Stream.get());
      ADD_FAILURE() << C.What;
    } catch (const EInvalidGraphic& E) {
      EXPECT_EQ(E.Message(), "Metafile is not valid") << C.What;
    }
    EXPECT_EQ(Stream->Position(), 0) << C.What;
    EXPECT_EQ(Metafile.Width(), 96) << C.What;
    EXPECT_EQ(Saved(Metafile).size(), 108u) << C.What;
  }
}

TEST(Metafile, PicturesFindItBySignatureAndExtension) {
  RegisterStandardGraphicFormats();
  const String Bytes = Emf(2540, 1270, 108, 108);
  TPicture Picture;
  auto Stream = StreamOf(Bytes);
  Picture.LoadFromStream(Stream.get());
  ASSERT_NE(dynamic_cast<TMetafile*>(Picture.Graphic()), nullptr);
  EXPECT_EQ(Picture.Width(), 96);
  EXPECT_EQ(TPicture::FindGraphicClass("EMF").Class(), TMetafile::StaticClass());
  EXPECT_EQ(TPicture::FindGraphicClass("wmf").Class(), TMetafile::StaticClass());
  const struct {
    TClass Class;
    const char* Extension;
  } Extensions[] = {{TMetafile::StaticClass(), "wmf"},
                    {TBitmap::StaticClass(), "bmp"},
                    {TJPEGImage::StaticClass(), "jpg"},
                    {TPngImage::StaticClass(), "png"},
                    // No format of its own: the first of a descendant's.
                    {TGraphic::StaticClass(), "bmp"}};
  for (const auto& E : Extensions)
    EXPECT_EQ(TPicture::GraphicExtension(TGraphicClass(E.Class)), E.Extension)
        << E.Class->ClassName();
  EXPECT_EQ(TPicture::GraphicExtension(nullptr), "");
  EXPECT_NE(TPicture::GraphicFilter(TGraphicClass(TMetafile::StaticClass())).find("*.emf"),
            String::npos);
  // Drawing shows the frame only.
  TBitmap Target(20, 10);
  Target.Canvas()->Brush()->SetColor(clWhite);
  Target.Canvas()->FillRect({0, 0, 20, 10});
  Target.Canvas()->StretchDraw({0, 0, 20, 10}, Picture.Graphic());
  EXPECT_EQ(ColorToRGB(Target.Canvas()->Pixels(0, 0)), 0);
  EXPECT_EQ(ColorToRGB(Target.Canvas()->Pixels(19, 9)), 0);
  EXPECT_EQ(ColorToRGB(Target.Canvas()->Pixels(10, 5)), 0xFFFFFF);
}
