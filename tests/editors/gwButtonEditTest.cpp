// The button editor: its one default ellipsis button, the buttons a form
// description stores, the click key and the style values it offers.

#include "editors/gwButtonEdit.h"

#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/FormText.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/editors/gwEditorsTestFixture.h"

class gwButtonEditTest : public EditorsControlTest {
protected:
  TgwButtonEdit* NewButtonEdit() {
    auto* Edit = NewEdit<TgwButtonEdit>({10, 10, 160, 31});
    Process();
    return Edit;
  }
};

TEST_F(gwButtonEditTest, ANewEditorHasOneDefaultEllipsisButton) {
  TgwButtonEdit* Edit = NewButtonEdit();
  TgwEditButtons* Buttons = Edit->Properties()->Buttons();
  ASSERT_EQ(Buttons->Count(), 1);
  EXPECT_EQ(Buttons->ButtonAt(0)->Kind(), bkEllipsis);
  EXPECT_TRUE(Buttons->ButtonAt(0)->Default());
  // Laid out as one button at the right end of the editor.
  TgwCustomEditViewInfo* V = Edit->EditViewInfo();
  ASSERT_EQ(V->ButtonCount(), 1);
  EXPECT_EQ(V->Button(0)->Kind, bkEllipsis);
  EXPECT_GT(V->Button(0)->Bounds.Left, Edit->Width() / 2);
}

TEST_F(gwButtonEditTest, AFormDescriptionsButtonsReplaceTheDefaultOne) {
  struct TCase {
    const char* Buttons;
    std::vector<TgwEditButtonKind> Kinds;
  };
  const TCase Cases[] = {
      {"  Properties.Buttons = <\n"
       "    item\n      Kind = bkGlyph\n    end\n"
       "    item\n      Default = True\n      Kind = bkText\n    end>\n",
       {bkGlyph, bkText}},
      {"  Properties.Buttons = <>\n", {}},
  };
  for (const TCase& C : Cases) {
    const String Text = String("object Edit1: TgwButtonEdit\n") + C.Buttons + "end\n";
    auto* Edit = static_cast<TgwButtonEdit*>(ReadComponentFromText(Text, nullptr));
    ASSERT_NE(Edit, nullptr) << Text;
    TgwEditButtons* Buttons = Edit->Properties()->Buttons();
    ASSERT_EQ(Buttons->Count(), Integer(C.Kinds.size())) << Text;
    for (Integer I = 0; I < Buttons->Count(); ++I)
      EXPECT_EQ(Buttons->ButtonAt(I)->Kind(), C.Kinds[std::size_t(I)]) << Text;
    delete Edit;
  }
  // Written out, the default button is stored, so it reads back alone.
  TgwButtonEdit* Edit = NewButtonEdit();
  Edit->SetName("Edit2");
  const String Written = WriteComponentToText(Edit);
  EXPECT_NE(Written.find("Properties.Buttons = <\n    item\n      Default = True\n      Kind = "
                         "bkEllipsis\n    end>"),
            String::npos)
      << Written;
}

TEST_F(gwButtonEditTest, CtrlEnterPressesTheDefaultButton) {
  TgwButtonEdit* Edit = NewButtonEdit();
  TgwEditButton* Second = Edit->Properties()->Buttons()->AddButton();
  Second->SetKind(bkText);
  std::vector<Integer> Clicks;
  THandler<void(TObject*, Integer)> OnClick{[&](TObject* Sender, Integer Index) {
    EXPECT_EQ(Sender, Edit);
    Clicks.push_back(Index);
  }};
  Edit->Properties()->SetOnButtonClick(OnClick.Event<TgwEditButtonClickEvent>());
  Edit->SetFocus();
  Process();
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_EQ(Clicks, (std::vector<Integer>{0}));
  // The default moves to the second button; the mouse presses either.
  Second->SetDefault(true);
  Process();
  PressWith(VK_CONTROL, VK_RETURN);
  const TRect First = Edit->EditViewInfo()->Button(0)->Bounds;
  Click(Edit, First.Left + 3, First.Top + 3);
  EXPECT_EQ(Clicks, (std::vector<Integer>{0, 1, 0}));
  // Enter alone presses nothing.
  Press(VK_RETURN);
  EXPECT_EQ(Clicks.size(), 3u);
}

TEST_F(gwButtonEditTest, CtrlEnterPressesTheButtonInAHostCell) {
  TTestInplaceHost* Host = NewHost();
  TgwCustomEditProperties* Column = Host->AddColumn(TgwButtonEditProperties::StaticClass());
  Integer Clicks = 0;
  THandler<void(TObject*, Integer)> OnClick{[&](TObject*, Integer Index) {
    EXPECT_EQ(Index, 0);
    ++Clicks;
  }};
  Column->SetOnButtonClick(OnClick.Event<TgwEditButtonClickEvent>());
  TgwCustomEdit* Editor = Host->Edit(0, 0);
  ASSERT_TRUE(Is<TgwButtonEdit>(Editor));
  Process();
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(gwButtonEditTest, TheButtonStyleValuesAreOffered) {
  TgwButtonEdit* Edit = NewButtonEdit();
  auto* Mask = NewEdit<TgwMaskEdit>({10, 40, 160, 61});
  const TgwContainerStyleValues Own = Edit->StyleValueMask();
  const TgwContainerStyleValues Masked = Mask->StyleValueMask();
  for (TgwContainerStyleValue V : {csvButtonStyle, csvButtonTransparency, csvGradientButtons}) {
    EXPECT_TRUE(Masked.Contains(V)) << V;
    EXPECT_FALSE(Own.Contains(V)) << V;
  }
  for (TgwContainerStyleValue V : {csvPopupBorderStyle, csvGradient, csvGradientDirection})
    EXPECT_TRUE(Own.Contains(V)) << V;
  for (TgwContainerStyleValue V = csvBorderColor; V <= csvTransparentBorder; ++V)
    EXPECT_FALSE(Own.Contains(V)) << V;
}

TEST_F(gwButtonEditTest, TheUnitRegistersTheKind) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwButtonEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "ButtonEdit|Represents an edit control with embedded buttons");
}
