// The image combo box: which item a value shows (image pixels and text),
// choosing by clicks and keys, where the image sits in the text area and in
// the popup rows, wrapped rows, the numbering of new items, value
// comparison, an image list freed under the editor, the filter helper and
// the registration.

#include "editors/gwImageComboBox.h"

#include "core/gwCanvas.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwListBox.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/StrUtils.h"
#include "tests/editors/gwEditorsTestFixture.h"

namespace {

const TColor ImageColors[] = {clRed,  clLime,   clBlue,  clYellow, clFuchsia,
                              clAqua, clMaroon, clGreen, clNavy,   clPurple};

// AColors solid images of ASize.
TCustomImageList* NewImages(TComponent* AOwner, Integer ASize, Integer ACount,
                            Integer AFirstColor = 0) {
  auto* Images = new TCustomImageList(AOwner);
  Images->SetSize(ASize, ASize);
  for (Integer I = 0; I < ACount; ++I) {
    TBitmap Image(ASize, ASize);
    Image.Canvas()->Brush()->SetColor(ImageColors[(AFirstColor + I) % 10]);
    Image.Canvas()->FillRect({0, 0, ASize, ASize});
    Images->Add(&Image, nullptr);
  }
  return Images;
}

} // namespace

class gwImageComboBoxTest : public EditorsControlTest {
protected:
  // Items One..Three with values 1..3 over three 12-pixel images.
  TgwImageComboBox* NewCombo(TRect R = {10, 10, 170, 34}) {
    auto* Edit = NewEdit<TgwImageComboBox>(R);
    TgwImageComboBoxProperties* P = Edit->Properties();
    P->SetImages(NewImages(Form, 12, 10));
    for (const char* Text : {"One", "Two", "Three"}) {
      TgwImageComboBoxItem* Item = P->Items()->Add();
      Item->SetDescription(Text);
      Item->SetValue(Item->Index() + 1);
    }
    Process();
    return Edit;
  }
  static TgwImageComboBoxViewInfo* Info(TgwImageComboBox* AEdit) {
    return static_cast<TgwImageComboBoxViewInfo*>(AEdit->EditViewInfo());
  }
  // Pixels of AColor inside AControl's client area.
  static Integer Count(TControl* AControl, TColor AColor, TRect AArea = {}) {
    if (AArea.Width() == 0) AArea = AControl->ClientRect();
    Integer N = 0;
    for (Integer Y = AArea.Top; Y < AArea.Bottom; ++Y)
      for (Integer X = AArea.Left; X < AArea.Right; ++X)
        N += Pixel(AControl, X, Y) == ColorToRGB(AColor);
    return N;
  }
  static TgwImageComboBoxListBox* List(TgwImageComboBox* AEdit) {
    return static_cast<TgwImageComboBoxListBox*>(AEdit->ComboLookupData()->List());
  }
};

TEST_F(gwImageComboBoxTest, AValueShowsTheFirstItemHoldingIt) {
  TgwImageComboBox* Edit = NewCombo();
  TgwImageComboBoxProperties* P = Edit->Properties();
  P->SetDefaultDescription("none");
  TgwImageComboBoxItem* NullItem = P->Items()->Add();
  NullItem->SetDescription("Nothing");
  NullItem->SetImageIndex(4);
  TgwImageComboBoxItem* Twin = P->Items()->Add();
  Twin->SetDescription("Second two");
  Twin->SetValue(2);
  Twin->SetImageIndex(5);
  struct TCase {
    Variant Value;
    Integer Index;
    String Text;
    Integer Image;
  };
  const TCase Cases[] = {
      {1, 0, "One", 0},    {2, 1, "Two", 1},          {3, 2, "Three", 2},
      {4, -1, "none", -1}, {Null(), 3, "Nothing", 4}, {"x", -1, "none", -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(VarToStr(C.Value));
    Edit->SetEditValue(C.Value);
    Process();
    EXPECT_EQ(Edit->ItemIndex(), C.Index);
    EXPECT_EQ(Edit->Text(), C.Text);
    EXPECT_EQ(Info(Edit)->Text, C.Text);
    for (Integer I = 0; I < 6; ++I)
      EXPECT_EQ(Count(Edit, ImageColors[I]) > 0, I == C.Image) << "image " << I;
    if (C.Image >= 0) {
      EXPECT_EQ(Count(Edit, ImageColors[C.Image]), 144);
    }
  }
  // The default image shows for a value without an item.
  P->SetDefaultImageIndex(6);
  Edit->SetEditValue(99);
  Process();
  EXPECT_EQ(Count(Edit, ImageColors[6]), 144);
  EXPECT_EQ(P->ValueToDisplayText(99), StringToWide("none"));
}

TEST_F(gwImageComboBoxTest, ClicksAndKeysChooseAnItemAndItsValue) {
  TgwImageComboBox* Edit = NewCombo();
  std::vector<String> Changes;
  THandler<void(TObject*)> OnChanged{
      [&](TObject*) { Changes.push_back(VarToStr(Edit->EditValue())); }};
  Edit->Properties()->SetOnEditValueChanged(OnChanged.Event<TNotifyEvent>());
  Edit->SetFocus();
  Process();
  // A click on the text opens the list; a click on a row takes it.
  Click(Edit, 30, 10);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwImageComboBoxListBox* Rows = List(Edit);
  const TRect Third = Rows->ItemRect(2);
  Click(Rows, Third.Left + 40, Third.Top + 3);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->EditValue(), Variant(3));
  EXPECT_EQ(Edit->ItemIndex(), 2);
  EXPECT_EQ(Count(Edit, ImageColors[2]), 144);
  // Up steps to the item before.
  Press(VK_UP);
  EXPECT_EQ(Edit->EditValue(), Variant(2));
  // Typing opens the list on the item it finds; Enter takes it.
  Type("o");
  EXPECT_TRUE(Edit->PopupOpen());
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->EditValue(), Variant(1));
  EXPECT_EQ(Edit->Text(), "One");
  EXPECT_EQ(Changes, (std::vector<String>{"3", "2", "1"}));
}

TEST_F(gwImageComboBoxTest, TheImageSitsBesideTheTextOrAlone) {
  TgwImageComboBox* Edit = NewCombo();
  Edit->SetEditValue(1);
  Process();
  const TRect Client = Info(Edit)->ClientRect;
  const auto Check = [&](const char* ACase, TRect AImage, bool ATextShown) {
    SCOPED_TRACE(ACase);
    Process();
    const TRect Image = Info(Edit)->ImageRect;
    EXPECT_EQ(Image.Left, AImage.Left);
    EXPECT_EQ(Image.Right, AImage.Right);
    EXPECT_EQ(Count(Edit, clRed, Image), Image.Width() * Image.Height());
    EXPECT_EQ(Info(Edit)->Text.empty(), !ATextShown);
  };
  const Integer Middle = Client.Left + 2 + (Client.Width() - 4 - 12) / 2;
  Check("left", {Client.Left + 2, 0, Client.Left + 14, 0}, true);
  EXPECT_GE(Info(Edit)->TextRect.Left, Client.Left + 16);
  Edit->Properties()->SetImageAlign(iaRight);
  Check("right", {Client.Right - 14, 0, Client.Right - 2, 0}, true);
  EXPECT_LE(Info(Edit)->TextRect.Right, Client.Right - 16);
  Edit->Properties()->SetShowDescriptions(false);
  Check("alone", {Middle, 0, Middle + 12, 0}, false);
  // Hidden descriptions still convert and compare, but find no item by text.
  Variant Display;
  Edit->Properties()->ConvertToDisplayValue(2, Display, false);
  EXPECT_EQ(VarToStr(Display), "Two");
  EXPECT_FALSE(Edit->Properties()->IsLookupItemText("Two"));
  Edit->Properties()->SetShowDescriptions(true);
  EXPECT_TRUE(Edit->Properties()->IsLookupItemText("two"));
  // An image wider than the text area leaves no room for text.
  Edit->Properties()->SetImages(NewImages(Form, 400, 1));
  Process();
  EXPECT_EQ(Info(Edit)->TextRect.Width(), 0);
}

TEST_F(gwImageComboBoxTest, PopupRowsUseTheLargeImagesAtTheImageSide) {
  TgwImageComboBox* Edit = NewCombo();
  Edit->Properties()->SetLargeImages(NewImages(Form, 20, 3, 5));
  Edit->SetFocus();
  Process();
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwImageComboBoxListBox* Rows = List(Edit);
  for (Integer I = 0; I < 3; ++I) {
    const TRect Row = Rows->ItemRect(I);
    EXPECT_EQ(Row.Height(), 22);
    EXPECT_EQ(Count(Rows, ImageColors[5 + I], Row), 400) << I;
    EXPECT_EQ(Count(Rows, ImageColors[5 + I], {Row.Left, Row.Top, Row.Left + 22, Row.Bottom}), 400);
  }
  // The text area keeps the small images.
  EXPECT_EQ(Count(Edit, ImageColors[5]), 0);
  // Wide enough for the image cell and the widest description.
  EXPECT_GE(Rows->Width(), Rows->WidestRowWidth());
  Press(VK_ESCAPE);
  Edit->Properties()->SetImageAlign(iaRight);
  Press(VK_F4);
  Rows = List(Edit);
  const TRect Row = Rows->ItemRect(0);
  EXPECT_EQ(Count(Rows, ImageColors[5], {Row.Right - 23, Row.Top, Row.Right, Row.Bottom}), 400);
  Press(VK_ESCAPE);
  // A description made longer widens the next opening: the widths measured
  // once are measured again after a change of the items.
  const String Long = "a description far longer than any of the others";
  Edit->Properties()->Items()->Item(1)->SetDescription(Long);
  Press(VK_F4);
  Rows = List(Edit);
  Rows->Canvas()->Font()->Assign(Rows->Font());
  EXPECT_GE(Rows->ClientWidth(), Rows->Canvas()->TextWidth(Long) + 24); // past the image cell
  Press(VK_ESCAPE);
}

TEST_F(gwImageComboBoxTest, MultiLineRowsWrapAtTheEditorsWidth) {
  TgwImageComboBox* Edit = NewCombo({10, 10, 130, 34});
  TgwImageComboBoxProperties* P = Edit->Properties();
  P->SetMultiLineText(true);
  P->Items()->Item(0)->SetDescription("a long description that wraps over several rows");
  Edit->SetFocus();
  Process();
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwImageComboBoxListBox* Rows = List(Edit);
  EXPECT_EQ(Edit->PopupWindow()->Width(), Edit->PopupAnchorRect().Width());
  const Integer Single = Rows->ItemRect(1).Height();
  EXPECT_GT(Rows->ItemRect(0).Height(), 2 * Single);
  const Integer Wide = Rows->MeasuringWidth();
  Press(VK_ESCAPE);
  // More items than rows: the wrapping width leaves room for the scroll bar.
  P->SetDropDownRows(2);
  Press(VK_F4);
  EXPECT_EQ(List(Edit)->MeasuringWidth(), Wide - gwScrollBarThickness().cx);
  Press(VK_ESCAPE);
}

TEST_F(gwImageComboBoxTest, AnEmptyListDoesNotOpen) {
  auto* Edit = NewEdit<TgwImageComboBox>({10, 10, 170, 34});
  Edit->SetFocus();
  Process();
  Press(VK_F4);
  Click(Edit, 30, 10);
  EXPECT_FALSE(Edit->PopupOpen());
}

TEST_F(gwImageComboBoxTest, NewItemsTakeTheirPositionWhileTheImagesLast) {
  TgwImageComboBoxProperties P(nullptr);
  std::unique_ptr<TCustomImageList> Images(NewImages(nullptr, 8, 2));
  P.SetImages(Images.get());
  std::vector<Integer> Indexes;
  for (Integer I = 0; I < 3; ++I)
    Indexes.push_back(P.Items()->Add()->ImageIndex());
  EXPECT_EQ(Indexes, (std::vector<Integer>{0, 1, -1}));
  TgwImageComboBoxProperties Bare(nullptr);
  EXPECT_EQ(Bare.Items()->Add()->ImageIndex(), -1);
  // Copies carry the items, images and settings.
  P.SetImageAlign(iaRight);
  P.SetDefaultDescription("?");
  Bare.Assign(&P);
  EXPECT_EQ(Bare.Items()->Count(), 3);
  EXPECT_EQ(Bare.Images(), Images.get());
  EXPECT_EQ(Bare.ImageAlign(), iaRight);
  EXPECT_EQ(Bare.DefaultDescription(), "?");
  EXPECT_EQ(Bare.DropDownListStyle(), lsFixedList);
}

TEST_F(gwImageComboBoxTest, ValuesCompareByTextAndByImageWhenThereAreImages) {
  TgwImageComboBoxProperties P(nullptr);
  for (Integer I = 0; I < 2; ++I) {
    TgwImageComboBoxItem* Item = P.Items()->Add();
    Item->SetDescription("Same");
    Item->SetValue(I);
    Item->SetImageIndex(I);
  }
  EXPECT_TRUE(P.AreValuesEqual(0, 1));
  std::unique_ptr<TCustomImageList> Images(NewImages(nullptr, 8, 2));
  P.SetImages(Images.get());
  EXPECT_FALSE(P.AreValuesEqual(0, 1));
  EXPECT_TRUE(P.AreValuesEqual(1, 1));
  EXPECT_EQ(P.ButtonCapabilityFlags(), 0x33Cu | 0x40u);
  P.SetShowDescriptions(false);
  EXPECT_EQ(P.ButtonCapabilityFlags(), 0x33Cu);
}

TEST_F(gwImageComboBoxTest, AFreedImageListIsForgotten) {
  TgwImageComboBox* Edit = NewCombo();
  Edit->SetEditValue(2);
  Process();
  delete Edit->Properties()->Images();
  EXPECT_EQ(Edit->Properties()->Images(), nullptr);
  Edit->Invalidate();
  Process();
  EXPECT_EQ(Count(Edit, ImageColors[1]), 0);
  EXPECT_EQ(Edit->Text(), "Two");
}

TEST_F(gwImageComboBoxTest, TheFilterPicksFromTheItemsWithAFixedList) {
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwImageComboBoxProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  EXPECT_EQ(Helper->ClassType(), TgwFilterImageComboBoxHelper::StaticClass());
  TgwFilterControlOperators Plain, Lists;
  Helper->CollectAllowedOperators(nullptr, nullptr, false, Plain);
  Helper->CollectAllowedOperators(nullptr, nullptr, true, Lists);
  EXPECT_EQ(Plain, (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank}));
  EXPECT_EQ(Lists, (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank,
                                              fcopInList, fcopNotInList}));
  EXPECT_EQ(static_cast<const TgwFilterImageComboBoxHelper*>(Helper)->GetValueEditClass(),
            TClassOf<TgwCustomEdit>(TgwImageComboBox::StaticClass()));
  TgwImageComboBoxProperties Column(nullptr), Value(nullptr);
  Column.Items()->Add()->SetDescription("One");
  Column.SetShowDescriptions(false);
  Column.SetImmediateDropDown(false);
  Value.Assign(&Column);
  Helper->AdjustValueEditProperties(&Value, &Column, false);
  EXPECT_EQ(Value.DropDownListStyle(), lsFixedList);
  EXPECT_TRUE(Value.ImmediateDropDown());
  EXPECT_TRUE(Value.ShowDescriptions());
  EXPECT_EQ(Value.Items()->Count(), 1);

  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwImageComboBoxProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "ImageComboBox|Represents an editor displaying the list of "
                                  "images and text strings within the dropdown window");
}
