#include <gtest/gtest.h>

#include "gwGraphicsTestSupport.h"

namespace {

using TBitmapsTest = TgwGraphicsTest;

TgwPixel Px(Byte B, Byte G, Byte R, Byte A) {
  return {B, G, R, A};
}

// A 1 x 1 TgwBitmap holding Pixel.
std::unique_ptr<TgwBitmap> OnePixel(TgwPixel Pixel) {
  auto Bitmap = std::make_unique<TgwBitmap>(1, 1);
  Bitmap->SetPixels({Pixel});
  return Bitmap;
}

TEST_F(TBitmapsTest, FiltersChangeKnownPixels) {
  struct TCase {
    TgwPixelFilter Mode;
    TgwPixel In, Out;
  } Cases[] = {
      {pxfLighten, Px(0, 0, 0, 255), Px(77, 77, 77, 255)},
      {pxfLighten, Px(100, 150, 200, 10), Px(147, 182, 217, 84)},
      {pxfDisabled, Px(255, 255, 255, 255), Px(195, 195, 195, 255)},
      {pxfDisabled, Px(0, 0, 255, 255), Px(142, 142, 142, 255)},
      {pxfDisabled, Px(40, 80, 120, 255), Px(145, 145, 145, 255)},
      {pxfGreyAverage, Px(10, 20, 40, 255), Px(23, 23, 23, 255)},
      {pxfOpaque, Px(1, 2, 3, 0), Px(1, 2, 3, 255)},
      {pxfOpaque, Px(0, 0, 0, 0), Px(0, 0, 0, 255)},
      {pxfMask, Px(0, 0, 0, 0), Px(255, 255, 255, 255)},
      {pxfMask, Px(9, 9, 9, 9), Px(0, 0, 0, 0)},
      {pxfGreyLuma, Px(0, 0, 255, 255), Px(76, 76, 76, 255)},
      {pxfGreyLuma, Px(0, 255, 0, 255), Px(150, 150, 150, 255)},
      {pxfGreyLuma, Px(255, 0, 0, 7), Px(29, 29, 29, 7)},
      {pxfGreyDisabled, Px(0, 0, 255, 255), Px(19, 19, 19, 255)},
      {pxfGreyDisabled, Px(0, 255, 0, 255), Px(182, 182, 182, 255)},
      {pxfGreyDisabled, Px(255, 0, 0, 255), Px(54, 54, 54, 255)},
      {pxfOpaqueExceptKey, Px(5, 6, 7, 0), Px(5, 6, 7, 255)},
      {pxfOpaqueExceptKey, Px(5, 6, 7, 8), Px(5, 6, 7, 8)},
      {pxfFill, Px(5, 6, 7, 8), Px(0, 0, 0, 0)},
  };
  for (const TCase& C : Cases) {
    auto Bitmap = OnePixel(C.In);
    Bitmap->ApplyFilter(C.Mode);
    EXPECT_EQ(Bitmap->GetPixels().front(), C.Out) << "mode " << C.Mode;
  }
}

TEST_F(TBitmapsTest, TransparentPixelsAreLeftAloneByTheColourFilters) {
  for (TgwPixelFilter Mode : {pxfLighten, pxfDisabled, pxfGreyAverage, pxfGreyLuma, pxfGreyDisabled,
                              pxfOpaqueExceptKey}) {
    auto Key = OnePixel(Px(0, 0, 0, 0));
    Key->ApplyFilter(Mode);
    EXPECT_EQ(Key->GetPixels().front(), Px(0, 0, 0, 0)) << Mode;
    auto Listed = OnePixel(Px(255, 0, 255, 0));
    Listed->TransparentColors().push_back(RGB(255, 0, 255));
    Listed->ApplyFilter(Mode);
    EXPECT_EQ(Listed->GetPixels().front(), Px(255, 0, 255, 0)) << Mode;
  }
}

TEST_F(TBitmapsTest, UnknownFilterModesDoNothing) {
  auto Bitmap = OnePixel(Px(1, 2, 3, 4));
  Bitmap->ApplyFilter(-1);
  Bitmap->ApplyFilter(10);
  EXPECT_EQ(Bitmap->GetPixels().front(), Px(1, 2, 3, 4));
}

// The checker pattern as characters: 'a' colour 1, 'b' colour 2 (rows from
// the bottom, as the filter counts them).
std::vector<std::string> CheckerRows(Integer Size, Integer W, Integer H) {
  TgwBitmap Bitmap(W, H);
  Bitmap.SetChecker(clWhite, 255, clRed, 255, Size);
  Bitmap.ApplyFilter(pxfChecker);
  const TgwPixels Pixels = Bitmap.GetPixels();
  std::vector<std::string> Rows;
  for (Integer Y = 0; Y < H; ++Y) {
    std::string Row;
    for (Integer X = 0; X < W; ++X) {
      const TgwPixel& P = Pixels[std::size_t(Y * W + X)];
      Row += P == Px(255, 255, 255, 255) ? 'a' : P == Px(0, 0, 255, 255) ? 'b' : '?';
    }
    Rows.push_back(Row);
  }
  return Rows;
}

TEST_F(TBitmapsTest, CheckerCellsAlternateAndSmallCellsCountAsOnePixel) {
  EXPECT_EQ(CheckerRows(2, 4, 3), (std::vector<std::string>{"aabb", "aabb", "bbaa"}));
  for (Integer Size : {0, -3, 1})
    EXPECT_EQ(CheckerRows(Size, 3, 2), (std::vector<std::string>{"aba", "bab"})) << Size;
}

TEST_F(TBitmapsTest, CheckerBlendsAtTheCellsAlpha) {
  TgwBitmap Bitmap(1, 1);
  Bitmap.SetChecker(clWhite, 128, clRed, 255, 1);
  Bitmap.ApplyFilter(pxfChecker);
  EXPECT_EQ(Bitmap.GetPixels().front(), Px(128, 128, 128, 128));
}

TEST(gwBlendPixel, SourceOverDestinationWithPremultipliedAlpha) {
  struct TCase {
    TgwPixel Dest, Source;
    Byte Alpha;
    TgwPixel Out;
  } Cases[] = {
      {Px(10, 20, 30, 255), Px(200, 100, 50, 128), 255, Px(205, 110, 65, 255)},
      {Px(0, 0, 0, 0), Px(255, 255, 255, 255), 128, Px(128, 128, 128, 128)},
      {Px(100, 100, 100, 255), Px(0, 0, 0, 0), 128, Px(100, 100, 100, 255)},
      {Px(200, 200, 200, 200), Px(255, 255, 255, 255), 255, Px(255, 255, 255, 255)},
      {Px(200, 200, 200, 200), Px(255, 255, 255, 255), 0, Px(200, 200, 200, 200)},
  };
  for (const TCase& C : Cases) {
    TgwPixel D = C.Dest;
    gwBlendPixel(D, C.Source, C.Alpha);
    EXPECT_EQ(D, C.Out);
  }
}

TEST_F(TBitmapsTest, MagentaKeyMaskAndApplyMask) {
  TgwBitmap Image(2, 1);
  Image.SetPixels({Px(255, 0, 255, 255), Px(10, 20, 30, 255)});
  TgwBitmap Mask(2, 1);
  Mask.CopyFrom(&Image);
  Mask.TransparentColors().push_back(RGB(255, 0, 255));
  Mask.ApplyFilter(pxfMask);
  EXPECT_EQ(Mask.GetPixels(), (TgwPixels{Px(255, 255, 255, 255), Px(0, 0, 0, 0)}));
  Image.ApplyMask(&Mask);
  EXPECT_EQ(Image.GetPixels(), (TgwPixels{Px(0, 0, 0, 0), Px(10, 20, 30, 255)}));
}

TEST_F(TBitmapsTest, SetTransparentColourMakesOtherUnalphaedPixelsOpaque) {
  TgwBitmap Bitmap(3, 1);
  Bitmap.SetPixels({Px(255, 0, 255, 0), Px(1, 2, 3, 0), Px(1, 2, 3, 40)});
  Bitmap.SetTransparentColor(clFuchsia);
  EXPECT_EQ(Bitmap.GetPixels(), (TgwPixels{Px(255, 0, 255, 0), Px(1, 2, 3, 255), Px(1, 2, 3, 40)}));
  EXPECT_EQ(Bitmap.KeyPixel(), Px(255, 0, 255, 0));
  EXPECT_TRUE(Bitmap.IsTransparentPixel(Px(255, 0, 255, 200)));
  EXPECT_FALSE(Bitmap.IsTransparentPixel(Px(254, 0, 255, 0)));
}

TEST_F(TBitmapsTest, NewBitmapsStartWithTheKeyPixelOrBlack) {
  std::unique_ptr<TgwBitmap> Keyed(TgwBitmap::CreateKeyed(2, 2, Px(1, 2, 3, 255)));
  EXPECT_EQ(Keyed->GetPixels(), TgwPixels(4, Px(1, 2, 3, 255)));
  EXPECT_EQ(Keyed->PixelFormat(), pf32bit);
  std::unique_ptr<TgwBitmap> Plain(TgwBitmap::CreateKeyed(2, 2, Px(1, 2, 3, 0)));
  EXPECT_EQ(Plain->GetPixels(), TgwPixels(4, Px(0, 0, 0, 0)));
  EXPECT_FALSE(Plain->HasAlpha());
  Keyed->SetSize(3, 1);
  EXPECT_EQ(Keyed->GetPixels(), TgwPixels(3, Px(1, 2, 3, 255)));
  EXPECT_TRUE(Keyed->HasAlpha());
  // A 24-bit request still gives a 32-bit bitmap.
  TgwBitmap Asked(1, 1, pf24bit);
  EXPECT_EQ(Asked.PixelFormat(), pf32bit);
}

TEST_F(TBitmapsTest, WrongPixelCountsAndEmptyBitmapsAreRefused) {
  TgwBitmap Bitmap(2, 2);
  Bitmap.SetPixels(TgwPixels(3, Px(1, 1, 1, 1)));
  Bitmap.SetPixels(TgwPixels(5, Px(1, 1, 1, 1)));
  EXPECT_EQ(Bitmap.GetPixels(), TgwPixels(4, Px(0, 0, 0, 0)));
  TgwBitmap Empty(0, 0);
  EXPECT_TRUE(Empty.GetPixels().empty());
  for (Integer Mode = 0; Mode <= 9; ++Mode)
    Empty.ApplyFilter(Mode);
  Empty.CopyFrom(&Bitmap);
  EXPECT_FALSE(Empty.HasAlpha());
  TgwPixels Pixels(3);
  gwWriteBitmapPixels(&Bitmap, Pixels, true);
  EXPECT_TRUE(Pixels.empty());
  EXPECT_EQ(Bitmap.GetPixels(), TgwPixels(4, Px(0, 0, 0, 0)));
}

// Turning a 3 x 2 bitmap "abc" / "def": each case as the rows afterwards.
TEST_F(TBitmapsTest, TurnsAndMirrors) {
  struct TCase {
    Integer Mode;
    bool Mirror;
    std::vector<std::string> Expected;
  } Cases[] = {
      {0, false, {"abc", "def"}},    {0, true, {"def", "abc"}},      {1, false, {"cf", "be", "ad"}},
      {1, true, {"ad", "be", "cf"}}, {2, false, {"da", "eb", "fc"}}, {2, true, {"fc", "eb", "da"}},
      {3, false, {"fed", "cba"}},    {3, true, {"cba", "fed"}},
  };
  for (const TCase& C : Cases) {
    TgwBitmap Bitmap(3, 2);
    TgwPixels Top{Px('a', 0, 0, 1), Px('b', 0, 0, 1), Px('c', 0, 0, 1),
                  Px('d', 0, 0, 1), Px('e', 0, 0, 1), Px('f', 0, 0, 1)};
    gwWriteBitmapPixels(&Bitmap, Top, true);
    Bitmap.TurnPixels(C.Mode, C.Mirror);
    TgwPixels After;
    gwReadBitmapPixels(&Bitmap, true, After);
    std::vector<std::string> Rows;
    for (Integer Y = 0; Y < Bitmap.Height(); ++Y) {
      std::string Row;
      for (Integer X = 0; X < Bitmap.Width(); ++X)
        Row += char(After[std::size_t(Y * Bitmap.Width() + X)].B);
      Rows.push_back(Row);
    }
    EXPECT_EQ(Rows, C.Expected) << C.Mode << " " << C.Mirror;
  }
}

TEST_F(TBitmapsTest, TurningAnEmptyBitmapDoesNothing) {
  TgwBitmap Bitmap(0, 3);
  Bitmap.TurnPixels(1, false);
  EXPECT_TRUE(Bitmap.Empty());
}

class TNoticeCounter : public TObject {
public:
  void Count(TObject*) { ++Notices; }
  Integer Notices = 0;
};

TEST_F(TBitmapsTest, ChangeNoticesWaitForTheOutermostUnlock) {
  TgwBitmap Bitmap(4, 4);
  TNoticeCounter Counter;
  Bitmap.SetOnChange(TNotifyEvent(&Counter, &TNoticeCounter::Count));
  Bitmap.LockChanges();
  Bitmap.LockChanges();
  Bitmap.ApplyFilter(pxfOpaque);
  Bitmap.ApplyFilter(pxfLighten);
  Bitmap.UnlockChanges();
  EXPECT_EQ(Counter.Notices, 0);
  EXPECT_TRUE(Bitmap.IsLocked());
  Bitmap.UnlockChanges();
  EXPECT_EQ(Counter.Notices, 1);
  Bitmap.UnlockChanges();
  EXPECT_EQ(Counter.Notices, 1);
  // Forced: a notice even without a change.
  Bitmap.LockChanges();
  Bitmap.UnlockChanges(true);
  EXPECT_EQ(Counter.Notices, 2);
  Bitmap.LockChanges();
  Bitmap.UnlockChanges();
  EXPECT_EQ(Counter.Notices, 2);
}

TEST_F(TBitmapsTest, CustomBitmapsKeepTheirFormatAndWrapTheirCanvas) {
  std::unique_ptr<TgwCustomBitmap> Bitmap(TgwCustomBitmap::CreateFromRect({2, 3, 12, 8}));
  EXPECT_EQ(Bitmap->PixelFormat(), pf24bit);
  EXPECT_EQ(Bitmap->ClientBounds(), (TRect{0, 0, 10, 5}));
  ASSERT_NE(Bitmap->CanvasWrapper(), nullptr);
  Bitmap->CanvasWrapper()->FillArea(Bitmap->ClientBounds(), clRed);
  EXPECT_EQ(Bitmap->Canvas()->Pixels(9, 4), clRed);
  EXPECT_EQ(TgwCustomBitmap::StaticClass()->ClassParent(), TBitmap::StaticClass());
}

// ---- Image list ----

std::unique_ptr<TgwBitmap> SolidImage(Integer W, Integer H, TgwPixel Pixel) {
  auto Image = std::make_unique<TgwBitmap>(W, H);
  Image->SetPixels(TgwPixels(std::size_t(W * H), Pixel));
  return Image;
}

TEST_F(TBitmapsTest, AssigningAListCopiesItsImagesWithOneNotice) {
  TgwImageList Source(4, 4);
  for (Integer I = 0; I < 10; ++I) {
    auto Image = SolidImage(4, 4, Px(Byte(I * 20), 0, 0, 255));
    Source.AddImageAndMask(Image.get(), nullptr);
  }
  TgwImageList Target(nullptr);
  TNoticeCounter Counter;
  Target.SetOnChange(TNotifyEvent(&Counter, &TNoticeCounter::Count));
  Target.Assign(&Source);
  EXPECT_EQ(Counter.Notices, 1);
  ASSERT_EQ(Target.Count(), 10);
  EXPECT_EQ(Target.Width(), 4);
  TgwBitmap Image(4, 4);
  TgwImageList::ExtractImageAndMask(Target.Handle(), 7, &Image, nullptr);
  EXPECT_EQ(Image.GetPixels().front(), Px(140, 0, 0, 255));
  EXPECT_EQ(TgwImageList::ListPixelDepth(Target.Handle()), 32);
}

TEST_F(TBitmapsTest, CopiedImagesOfAnotherSizeStayOneImageEach) {
  TgwImageList Source(4, 4);
  for (Integer I = 0; I < 3; ++I) {
    auto Image = SolidImage(4, 4, Px(Byte(I * 50), 0, 0, 255));
    Source.AddImageAndMask(Image.get(), nullptr);
  }
  TgwImageList Target(2, 2);
  Target.CopyImages(&Source, 1, 7);
  ASSERT_EQ(Target.Count(), 2);
  TgwBitmap Image(2, 2);
  TgwImageList::ExtractImageAndMask(Target.Handle(), 1, &Image, nullptr);
  EXPECT_EQ(Image.GetPixels(), TgwPixels(4, Px(100, 0, 0, 255)));
}

TEST_F(TBitmapsTest, ExtractingFromABadIndexLeavesTheTargetsAlone) {
  TgwImageList List(2, 2);
  auto Image = SolidImage(2, 2, Px(1, 2, 3, 255));
  List.AddImageAndMask(Image.get(), nullptr);
  TgwBitmap Target(3, 3);
  TgwImageList::ExtractImageAndMask(List.Handle(), 5, &Target, &Target);
  EXPECT_EQ(Target.Width(), 3);
  EXPECT_EQ(Target.GetPixels(), TgwPixels(9, Px(0, 0, 0, 0)));
  // Index -1: the whole strip.
  TgwBitmap Strip;
  TgwImageList::ExtractImageAndMask(List.Handle(), -1, &Strip, nullptr);
  EXPECT_GE(Strip.Width(), 2);
  TgwImageList Empty(2, 2);
  EXPECT_EQ(TgwImageList::ListPixelDepth(Empty.Handle()), 0);
}

TEST_F(TBitmapsTest, MasksMakeListImagesTransparentWhenDrawn) {
  TgwImageList List(2, 1);
  auto Image = SolidImage(2, 1, Px(0, 0, 0, 0));
  Image->SetPixels({Px(0, 0, 200, 0), Px(0, 200, 0, 0)});
  TBitmap Mask(2, 1);
  Mask.SetMonochrome(true);
  Mask.Canvas()->SetPixels(0, 0, clWhite);
  Mask.Canvas()->SetPixels(1, 0, clBlack);
  List.AddImageAndMask(Image.get(), &Mask);
  TPaintBox Box(2, 1, clBlue);
  List.Draw(Box.Bitmap.Canvas(), 0, 0, 0);
  EXPECT_EQ(Box.At(0, 0), clBlue);
  EXPECT_EQ(Box.At(1, 0), TColor(RGB(0, 200, 0)));
  TNoticeCounter Counter;
  List.SetOnChange(TNotifyEvent(&Counter, &TNoticeCounter::Count));
  auto Other = SolidImage(2, 1, Px(0, 0, 9, 255));
  EXPECT_TRUE(gwReplaceListImage(&List, 0, Other.get(), nullptr));
  EXPECT_EQ(Counter.Notices, 1);
  List.Draw(Box.Bitmap.Canvas(), 0, 0, 0);
  EXPECT_EQ(Box.At(0, 0), TColor(RGB(9, 0, 0)));
}

TEST_F(TBitmapsTest, DuplicatedHandlesAreIndependentCopies) {
  auto Image = SolidImage(2, 2, Px(1, 2, 3, 4));
  HBITMAP Copy = gwDuplicateBitmapHandle(Image->Handle());
  ASSERT_NE(Copy, nullptr);
  EXPECT_NE(Copy, Image->Handle());
  BITMAP Record{};
  gwReadBitmapRecord(Copy, Record);
  EXPECT_EQ(Record.bmWidth, 2);
  EXPECT_EQ(Record.bmBitsPixel, 32);
  DeleteObject(Copy);
}

} // namespace
