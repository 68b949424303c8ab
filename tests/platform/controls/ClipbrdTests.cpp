#include "platform/controls/Clipbrd.h"

#include <gtest/gtest.h>

#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafiles.h"
#include "platform/graphics/Pictures.h"
#include "platform/rtl/Streams.h"

namespace {

// A 3x2 bitmap with a different colour in every pixel, so a flip or shift shows.
std::unique_ptr<TBitmap> PatternBitmap() {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetPixelFormat(pf32bit);
  Bitmap->SetSize(3, 2);
  for (Integer Y = 0; Y < 2; ++Y)
    for (Integer X = 0; X < 3; ++X)
      Bitmap->Canvas()->SetPixels(X, Y, static_cast<TColor>(0x102030 * (X + 1) + 0x40 * Y));
  return Bitmap;
}

void ExpectSamePixels(TBitmap* Expected, TBitmap* Actual) {
  ASSERT_EQ(Actual->Width(), Expected->Width());
  ASSERT_EQ(Actual->Height(), Expected->Height());
  for (Integer Y = 0; Y < Expected->Height(); ++Y)
    for (Integer X = 0; X < Expected->Width(); ++X)
      EXPECT_EQ(Actual->Canvas()->Pixels(X, Y), Expected->Canvas()->Pixels(X, Y)) << X << "," << Y;
}

} // namespace

TEST(ClipboardPicture, BitmapRoundTripsIntoPictureAndBitmapAndAnswersItsFormats) {
  auto Source = PatternBitmap();
  TPicture SourcePicture;
  SourcePicture.SetGraphic(Source.get());
  Clipboard()->Assign(&SourcePicture);

  for (UINT Format : {CF_BITMAP, CF_PICTURE})
    EXPECT_TRUE(Clipboard()->HasFormat(Format));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_METAFILEPICT));

  TPicture Picture;
  Picture.Assign(Clipboard());
  ASSERT_NE(dynamic_cast<TBitmap*>(Picture.Graphic()), nullptr);
  ExpectSamePixels(Source.get(), Picture.Bitmap());

  TBitmap Bitmap;
  Bitmap.Assign(Clipboard());
  ExpectSamePixels(Source.get(), &Bitmap);
}

TEST(ClipboardPicture, TextOnlyOrCorruptContentIsNoPictureAndKeepsTheTarget) {
  Clipboard()->SetAsText("just text");
  for (UINT Format : {CF_BITMAP, CF_METAFILEPICT, CF_PICTURE})
    EXPECT_FALSE(Clipboard()->HasFormat(Format));
  TBitmap Bitmap(2, 2);
  EXPECT_THROW(Bitmap.Assign(Clipboard()), EConvertError);

  Clipboard()->SetAsBytes(CF_BITMAP, {'B', 'M', 0xFF, 0xFF, 0xFF, 0x7F, 1});
  EXPECT_THROW(Bitmap.Assign(Clipboard()), EInvalidGraphic);
  EXPECT_EQ(Bitmap.Width(), 2);
  EXPECT_EQ(Bitmap.Height(), 2);
}

TEST(ClipboardPicture, AMetafileTravelsAsItsOwnBytes) {
  RegisterStandardGraphicFormats();
  // A plain WMF header declaring its own 9 words.
  const std::vector<Byte> Wmf = {1, 0, 9, 0, 0, 3, 9, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
  TMemoryStream Stream;
  Stream.WriteBuffer(Wmf.data(), Integer(Wmf.size()));
  Stream.SetPosition(0);
  TMetafile Metafile;
  Metafile.LoadFromStream(&Stream);
  TPicture Source;
  Source.SetGraphic(&Metafile);
  Clipboard()->Assign(&Source);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_METAFILEPICT));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_PICTURE));
  EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
  TPicture Picture;
  Picture.Assign(Clipboard());
  auto* Pasted = dynamic_cast<TMetafile*>(Picture.Graphic());
  ASSERT_NE(Pasted, nullptr);
  EXPECT_EQ(Pasted->Bytes(), Wmf);
}
