// Image lists: adding, replacing and removing images, and the draw styles on
// small surfaces, through the handle API and the component.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Surface.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255),
                   Back = RGB(10, 20, 30), Magenta = RGB(255, 0, 255);

// A 4 x 4 image: red, with magenta at its left column.
void PaintSample(TBitmap& Bitmap, Integer Left = 0, COLORREF Fill = Red) {
  for (Integer Y = 0; Y < 4; ++Y)
    for (Integer X = 0; X < 4; ++X)
      Bitmap.Canvas()->SetPixels(Left + X, Y, TColor(X == 0 ? Magenta : Fill));
}

COLORREF BitmapPixel(TBitmap& Bitmap, Integer X, Integer Y) {
  return ColorRefFromPixel(Bitmap.Surface()->Pixel(X, Y) & 0xFFFFFF);
}

struct TTarget {
  TBitmap Bitmap;
  TTarget() {
    Bitmap.SetPixelFormat(pf32bit);
    Bitmap.SetSize(6, 6);
    Bitmap.Canvas()->Brush()->SetColor(TColor(Back));
    Bitmap.Canvas()->FillRect(Rect(0, 0, 6, 6));
  }
  HDC DC() { return Bitmap.Canvas()->Handle(); }
};

COLORREF Mix(COLORREF A, COLORREF B, Integer Percent) {
  auto Channel = [&](BYTE X, BYTE Y) {
    return BYTE((X * (100 - Percent) + Y * Percent + 50) / 100);
  };
  return RGB(Channel(GetRValue(A), GetRValue(B)), Channel(GetGValue(A), GetGValue(B)),
             Channel(GetBValue(A), GetBValue(B)));
}

} // namespace

TEST(ImageListApi, AddsReplacesAndRemovesImages) {
  const std::size_t Lists = ImageListCount();
  HIMAGELIST List = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
  ASSERT_NE(List, nullptr);
  TBitmap Strip(12, 4);
  PaintSample(Strip, 0, Red);
  PaintSample(Strip, 4, Green);
  PaintSample(Strip, 8, Blue);
  EXPECT_EQ(ImageList_Add(List, Strip.Handle(), nullptr), 0);
  EXPECT_EQ(ImageList_GetImageCount(List), 3);
  EXPECT_EQ(ImageList_AddMasked(List, Strip.Handle(), Magenta), 3);
  EXPECT_EQ(ImageList_GetImageCount(List), 6);

  IMAGEINFO Info;
  ASSERT_TRUE(ImageList_GetImageInfo(List, 5, &Info));
  EXPECT_EQ(Info.rcImage, Rect(4, 4, 8, 8)); // four images to a row
  ASSERT_NE(Info.hbmMask, nullptr);
  BITMAP Mask;
  GetObject(Info.hbmMask, sizeof Mask, &Mask);
  EXPECT_EQ(Mask.bmBitsPixel, 1);
  EXPECT_FALSE(ImageList_GetImageInfo(List, 6, &Info));
  EXPECT_FALSE(ImageList_GetImageInfo(List, -1, &Info));

  // Remove shifts the later images down.
  ASSERT_TRUE(ImageList_Remove(List, 0));
  EXPECT_EQ(ImageList_GetImageCount(List), 5);
  TTarget Target;
  ImageList_Draw(List, 0, Target.DC(), 0, 0, ILD_NORMAL);
  EXPECT_EQ(BitmapPixel(Target.Bitmap, 2, 2), Green);
  TBitmap One(4, 4);
  PaintSample(One, 0, Blue);
  ASSERT_TRUE(ImageList_Replace(List, 0, One.Handle(), nullptr));
  ImageList_Draw(List, 0, Target.DC(), 0, 0, ILD_NORMAL);
  EXPECT_EQ(BitmapPixel(Target.Bitmap, 2, 2), Blue);
  EXPECT_FALSE(ImageList_Replace(List, 9, One.Handle(), nullptr));
  EXPECT_FALSE(ImageList_Draw(List, 9, Target.DC(), 0, 0, ILD_NORMAL));
  ASSERT_TRUE(ImageList_Remove(List, -1));
  EXPECT_EQ(ImageList_GetImageCount(List), 0);
  EXPECT_TRUE(ImageList_Destroy(List));
  EXPECT_FALSE(ImageList_Destroy(List));
  EXPECT_EQ(ImageListCount(), Lists);
  EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR32, 1, 1), nullptr);
  EXPECT_EQ(ImageList_Add(nullptr, One.Handle(), nullptr), -1);
}

TEST(ImageListApi, DrawStyles) {
  HIMAGELIST List = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1);
  TBitmap Image(4, 4);
  PaintSample(Image);
  ImageList_AddMasked(List, Image.Handle(), Magenta);
  const COLORREF Highlight = GetSysColor(COLOR_HIGHLIGHT);
  struct TCase {
    const char* What;
    UINT Style;
    DWORD State;
    COLORREF ListBack;
    COLORREF Masked, Inside; // the pixels at (1, 1) (masked) and (3, 3)
  };
  const COLORREF Grey = RGB(76, 76, 76); // red's grey: 255 * 77 / 256
  const TCase Cases[] = {
      {"normal, no background", ILD_NORMAL, 0, CLR_NONE, Back, Red},
      {"normal on the list's colour", ILD_NORMAL, 0, Green, Green, Red},
      {"transparent ignores the colour", ILD_TRANSPARENT, 0, Green, Back, Red},
      {"mask", ILD_MASK, 0, CLR_NONE, RGB(255, 255, 255), 0},
      {"image ignores the mask", ILD_IMAGE, 0, CLR_NONE, 0, Red},
      {"blend 50", ILD_BLEND50, 0, CLR_NONE, Back, Mix(Red, Highlight, 50)},
      {"blend 25", ILD_BLEND25, 0, CLR_NONE, Back, Mix(Red, Highlight, 25)},
      {"saturate", ILD_NORMAL, ILS_SATURATE, CLR_NONE, Back, Grey},
  };
  for (const TCase& Case : Cases) {
    ImageList_SetBkColor(List, Case.ListBack);
    TTarget Target;
    IMAGELISTDRAWPARAMS Params;
    Params.himl = List;
    Params.hdcDst = Target.DC();
    Params.x = 1;
    Params.y = 0;
    Params.fStyle = Case.Style;
    Params.fState = Case.State;
    ASSERT_TRUE(ImageList_DrawIndirect(&Params)) << Case.What;
    EXPECT_EQ(BitmapPixel(Target.Bitmap, 1, 1), Case.Masked) << Case.What;
    EXPECT_EQ(BitmapPixel(Target.Bitmap, 3, 3), Case.Inside) << Case.What;
    EXPECT_EQ(BitmapPixel(Target.Bitmap, 0, 0), Back) << Case.What; // outside the image
    EXPECT_EQ(BitmapPixel(Target.Bitmap, 5, 5), Back) << Case.What;
  }
  ImageList_Destroy(List);
}

TEST(ImageListApi, AlphaImagesBlendByTheirAlpha) {
  HIMAGELIST List = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1);
  TBitmap Image;
  Image.SetPixelFormat(pf32bit);
  Image.SetSize(2, 2);
  for (Integer Y = 0; Y < 2; ++Y) {
    auto* Row = static_cast<std::uint32_t*>(Image.ScanLine(Y));
    Row[0] = 0x80800000u; // red at half alpha, premultiplied
    Row[1] = 0xFF0000FFu; // opaque blue
  }
  ImageList_Add(List, Image.Handle(), nullptr);
  TTarget Target;
  ImageList_Draw(List, 0, Target.DC(), 0, 0, ILD_NORMAL);
  const COLORREF Half = BitmapPixel(Target.Bitmap, 0, 0);
  EXPECT_NEAR(GetRValue(Half), 0x80 + GetRValue(Back) * 127 / 255, 1);
  EXPECT_NEAR(GetBValue(Half), GetBValue(Back) * 127 / 255, 1);
  EXPECT_EQ(BitmapPixel(Target.Bitmap, 1, 0), Blue);
  ImageList_Destroy(List);
}

TEST(ImageListComponent, DrawsDisabledEmbossed) {
  TImageList List(nullptr);
  List.SetSize(4, 4);
  TBitmap Image(4, 4);
  PaintSample(Image);
  List.AddMasked(&Image, TColor(Magenta));
  TBitmap Target(8, 8);
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  Target.Canvas()->Brush()->SetColor(clBtnFace);
  Target.Canvas()->FillRect(Rect(0, 0, 8, 8));
  List.Draw(Target.Canvas(), 1, 1, 0, false);
  const COLORREF Shadow = GetSysColor(COLOR_BTNSHADOW), Light = GetSysColor(COLOR_BTNHIGHLIGHT);
  // The shape (columns 1 .. 3 of the image) in shadow, its copy one pixel
  // right and down in the highlight where the shape does not cover it.
  for (Integer Y = 1; Y < 5; ++Y) {
    EXPECT_EQ(BitmapPixel(Target, 1, Y), Face) << Y; // the masked column
    for (Integer X = 2; X < 5; ++X)
      EXPECT_EQ(BitmapPixel(Target, X, Y), Shadow) << X << "," << Y;
    EXPECT_EQ(BitmapPixel(Target, 5, Y), Y == 1 ? Face : Light) << Y;
  }
  EXPECT_EQ(BitmapPixel(Target, 3, 5), Light);
  EXPECT_EQ(BitmapPixel(Target, 2, 5), Face); // the highlight starts one column right
}

TEST(ImageListComponent, ManagesImagesAndNotifies) {
  TImageList List(nullptr);
  struct TCounter {
    Integer Count = 0;
    void Changed(TObject*) { ++Count; }
  } Counter;
  List.SetOnChange(TNotifyEvent(&Counter, &TCounter::Changed));
  EXPECT_EQ(List.Width(), 16);
  List.SetSize(4, 4);
  TBitmap Image(8, 4);
  PaintSample(Image, 0, Red);
  PaintSample(Image, 4, Green);
  EXPECT_EQ(List.Add(&Image, nullptr), 0);
  EXPECT_EQ(List.Count(), 2);
  EXPECT_EQ(Counter.Count, 2);
  try {
    List.Delete(5);
    FAIL();
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Invalid image list index");
  }
  TBitmap Out;
  ASSERT_TRUE(List.GetBitmap(1, &Out));
  EXPECT_EQ(Out.Width(), 4);
  EXPECT_EQ(BitmapPixel(Out, 2, 2), Green);

  TImageList Copy(nullptr);
  TCounter CopyCounter;
  Copy.SetOnChange(TNotifyEvent(&CopyCounter, &TCounter::Changed));
  Copy.Assign(&List);
  EXPECT_EQ(CopyCounter.Count, 1);
  EXPECT_EQ(Copy.Count(), 2);
  EXPECT_EQ(Copy.Width(), 4);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Copy.Count(), 2); // a copy, not shared
  Copy.ReplaceMasked(0, &Image, TColor(Magenta));
  Copy.SetSize(8, 8);
  EXPECT_EQ(Copy.Count(), 0); // a new size empties the list
}

TEST(ImageListComponent, ChangeLinksHearEveryChangeUntilEitherSideGoes) {
  struct TRecorder {
    std::vector<TObject*> Senders;
    void Changed(TObject* Sender) { Senders.push_back(Sender); }
  } First, Second;
  auto List = std::make_unique<TImageList>(nullptr);
  TChangeLink A, B;
  A.SetOnChange(TNotifyEvent(&First, &TRecorder::Changed));
  B.SetOnChange(TNotifyEvent(&Second, &TRecorder::Changed));
  List->RegisterChanges(&A);
  List->RegisterChanges(&A); // once only
  EXPECT_EQ(A.Sender(), List.get());
  {
    TChangeLink Gone;
    List->RegisterChanges(&Gone); // unregisters itself when freed first
  }
  List->RegisterChanges(&B);
  List->SetSize(4, 4);
  EXPECT_EQ(First.Senders, std::vector<TObject*>{List.get()});
  EXPECT_EQ(Second.Senders, std::vector<TObject*>{List.get()});

  List->UnRegisterChanges(&A);
  EXPECT_EQ(A.Sender(), nullptr);
  List->UnRegisterChanges(&A); // not registered: nothing
  List->Clear();
  EXPECT_EQ(First.Senders.size(), 1u);
  EXPECT_EQ(Second.Senders.size(), 2u);

  List.reset(); // the list freed first: its links forget it
  EXPECT_EQ(B.Sender(), nullptr);
}

namespace {

class TProbeList : public TImageList {
public:
  using TImageList::TImageList;
  Integer Initialized = 0;

protected:
  void Initialize() override {
    ++Initialized;
    TImageList::Initialize();
  }
};

} // namespace

TEST(ImageListComponent, DescendantsInitializeTheHandle) {
  TProbeList List(nullptr);
  EXPECT_FALSE(List.HandleAllocated());
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.Initialized, 1);
  List.SetMasked(false); // a new handle, made again through the override
  List.Count();
  EXPECT_EQ(List.Initialized, 2);
  EXPECT_THROW(TImageList(0, 16), EInvalidOperation);
}

TEST(ImageListComponent, DrawingLeavesNoObjectsBehind) {
  const std::size_t Objects = GdiObjectCount(), Lists = ImageListCount();
  {
    TImageList List(nullptr);
    List.SetSize(4, 4);
    TBitmap Image(4, 4);
    PaintSample(Image);
    List.AddMasked(&Image, TColor(Magenta));
    TBitmap Target(16, 16);
    for (bool Enabled : {true, false})
      for (TDrawingStyle Style : {dsFocus, dsSelected, dsNormal, dsTransparent})
        for (TImageType Type : {itImage, itMask})
          List.Draw(Target.Canvas(), 2, 2, 0, Style, Type, Enabled);
    Target.Canvas()->Font()->SetStyle({fsUnderline});
    Target.Canvas()->TextOut(0, 0, "x");
    TBitmap Copy;
    List.GetBitmap(0, &Copy);
  }
  EXPECT_EQ(GdiObjectCount(), Objects);
  EXPECT_EQ(ImageListCount(), Lists);
}
