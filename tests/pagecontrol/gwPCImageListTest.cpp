// The tab control's image list wrapper: following the base list, the turned
// copies kept per image and enabled state and remade on a new colour, the
// errors of Draw, and the base list going away.

#include "pagecontrol/gwPCImageList.h"
#include "core/gwCanvas.h"
#include "gwPCTestSupport.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageLists.h"

namespace {

// Two 4 x 2 images: red with a blue top-left pixel, and green.
std::unique_ptr<TImageList> SampleImages() {
  auto Images = std::make_unique<TImageList>(nullptr);
  Images->SetSize(4, 2);
  TBitmap Strip(8, 2);
  for (Integer Y = 0; Y < 2; ++Y)
    for (Integer X = 0; X < 8; ++X)
      Strip.Canvas()->SetPixels(X, Y, X < 4 ? (X == 0 && Y == 0 ? clBlue : clRed) : clLime);
  Images->Add(&Strip, nullptr);
  return Images;
}

class gwPCImageListTest : public gwPCTest {
protected:
  std::unique_ptr<TImageList> Images = SampleImages();
  TBitmap Target{10, 10};
  TgwCanvas Canvas{Target.Canvas()};

  TgwTabControl* NewWithImages() {
    TgwTabControl* Tabs = NewTabControl({"One", "Two"});
    Tabs->SetImages(Images.get());
    return Tabs;
  }
  TColor At(Integer X, Integer Y) { return Target.Canvas()->Pixels(X, Y); }
};

TEST_F(gwPCImageListTest, DrawErrorsNameTheMethod) {
  TgwTabControl* Tabs = NewTabControl({"One"});
  TgwPCImageList* List = Tabs->ImageList();
  const auto Text = [&](Integer Index) {
    try {
      List->Draw(&Canvas, 0, 0, Index, clWhite, true);
    } catch (const Exception& E) {
      return E.Message();
    }
    return String();
  };
  EXPECT_EQ(Text(0), "TgwPCImageList.Draw: BaseImages is not assigned");
  TImageList Empty(nullptr);
  Tabs->SetImages(&Empty);
  EXPECT_EQ(Text(0), "TgwPCImageList.Draw: BaseImages is not assigned") << "no images";
  Tabs->SetImages(Images.get());
  EXPECT_EQ(Text(2), "TgwPCImageList.Draw: Index (2) must be between 0 and 1");
  EXPECT_EQ(Text(-1), "TgwPCImageList.Draw: Index (-1) must be between 0 and 1");
  EXPECT_EQ(Text(1), "");
  EXPECT_EQ(At(0, 0), clLime);
}

// Sizes, and the control's view of images: without a base list, or with an
// empty one, tabs have none.
TEST_F(gwPCImageListTest, SizesAndTheTabsImageIndexes) {
  TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three"});
  TgwPCImageList* List = Tabs->ImageList();
  EXPECT_EQ(List->ImageSize(), (TSize{0, 0}));
  EXPECT_FALSE(List->HasImages());
  EXPECT_EQ(Tabs->Tabs()->GetTab(0)->ImageIndex(), -1);
  TImageList Empty(nullptr);
  Tabs->SetImages(&Empty);
  EXPECT_EQ(List->ImageSize(), (TSize{16, 16}));
  EXPECT_FALSE(List->HasImages());
  EXPECT_EQ(Tabs->Tabs()->GetTab(0)->ImageIndex(), -1) << "beyond the count";

  Tabs->SetImages(Images.get());
  EXPECT_EQ(Tabs->Tabs()->GetTab(1)->ImageIndex(), 1);
  EXPECT_EQ(Tabs->Tabs()->GetTab(2)->ImageIndex(), -1) << "only two images";
  EXPECT_EQ(List->RotatedImageSize(), (TSize{4, 2}));
  Tabs->SetRotate(true); // vertical captions: the images turn with them
  EXPECT_EQ(List->ImageRotationAngle(), 1);
  EXPECT_EQ(List->RotatedImageSize(), (TSize{2, 4}));
  Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoTopToBottomText});
  EXPECT_EQ(List->ImageRotationAngle(), 2);

  // OnGetImageIndex may choose another image; negative ones become -1.
  struct TChooser {
    Integer Choice = 0;
    void Choose(TObject*, Integer, Integer& ImageIndex) { ImageIndex = Choice; }
  } Chooser;
  Tabs->SetOnGetImageIndex(TgwGetTabImageEvent(&Chooser, &TChooser::Choose));
  EXPECT_EQ(Tabs->Tabs()->GetTab(2)->ImageIndex(), 0);
  Chooser.Choice = -7;
  EXPECT_EQ(Tabs->Tabs()->GetTab(0)->ImageIndex(), -1);
}

TEST_F(gwPCImageListTest, TurnedImagesAreCachedByColourAndEnabledState) {
  TgwTabControl* Tabs = NewWithImages();
  Tabs->SetTabPosition(tpLeft); // bottom-to-top captions: a quarter turn anticlockwise
  TgwPCImageList* List = Tabs->ImageList();
  ASSERT_EQ(List->ImageRotationAngle(), 1);
  const Integer Made = List->RotatedImagesMade();

  List->Draw(&Canvas, 0, 0, 0, clWhite, true);
  EXPECT_EQ(List->RotatedImagesMade(), Made + 1);
  EXPECT_EQ(At(0, 3), clBlue) << "the top-left pixel turned to the bottom-left";
  EXPECT_EQ(At(1, 0), clRed);
  List->Draw(&Canvas, 0, 0, 0, clWhite, true);
  EXPECT_EQ(List->RotatedImagesMade(), Made + 1) << "the same colour: the cached copy";
  List->Draw(&Canvas, 0, 0, 0, clYellow, true);
  EXPECT_EQ(List->RotatedImagesMade(), Made + 2) << "a new colour remakes that image only";
  List->Draw(&Canvas, 0, 0, 1, clYellow, true);
  EXPECT_EQ(List->RotatedImagesMade(), Made + 3);

  // Two tabs sharing the image, one disabled: each look is kept apart.
  List->Draw(&Canvas, 0, 0, 0, clYellow, false);
  EXPECT_EQ(List->RotatedImagesMade(), Made + 4);
  const TColor Disabled = At(1, 0);
  EXPECT_NE(Disabled, clRed) << "drawn disabled";
  List->Draw(&Canvas, 0, 0, 0, clYellow, true);
  EXPECT_EQ(At(1, 0), clRed) << "the enabled tab keeps the enabled look";
  List->Draw(&Canvas, 0, 0, 0, clYellow, false);
  EXPECT_EQ(At(1, 0), Disabled);
  EXPECT_EQ(List->RotatedImagesMade(), Made + 4) << "no remaking back and forth";

  // Without an angle, a new bitmap on the tab colour each time.
  Tabs->SetTabPosition(tpTop);
  EXPECT_EQ(List->ImageRotationAngle(), 0);
  List->Draw(&Canvas, 0, 0, 0, clYellow, true);
  EXPECT_EQ(At(0, 0), clBlue);
  EXPECT_EQ(At(3, 1), clRed);
}

TEST_F(gwPCImageListTest, FollowsTheBaseListUntilItGoes) {
  auto* Tabs = NewChild<TCountingTabControl>(Form, {10, 10, 310, 210});
  Tabs->Tabs()->Add("One");
  Tabs->SetImages(Images.get());
  Tabs->Relayouts = 0;
  Images->Clear();
  EXPECT_GT(Tabs->Relayouts, 0) << "a change of the list relayouts";
  Images.reset();
  EXPECT_EQ(Tabs->Images(), nullptr) << "a freed list is dropped";
  EXPECT_FALSE(Tabs->ImageList()->HasImages());
  Headless::ProcessMessages();
}

} // namespace
