// The group box: the main form's three boxes, the caption places of all
// thirteen alignments, vertical captions, and focus.

#include "editors/gwGroupBox.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/editors/gwEditorFormTest.h"
#include "tests/support/core/gwControlsTestSupport.h"

// The main form's group boxes, panels standing in for the grids and the text.
class TGroupsForm : public TForm {
  GW_CLASS(TGroupsForm, TForm)

public:
  TGroupsForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TgwGroupBox* gbCalcBattle = nullptr;
  TTestPanel* vgCalcBattle = nullptr;
  TgwGroupBox* gbCalcInf = nullptr;
  TTestPanel* vgCalcInf = nullptr;
  TgwGroupBox* gbPost = nullptr;
  TTestPanel* mmPost = nullptr;
};

GW_DEFINE_CLASS(TGroupsForm) {
  using T = TGroupsForm;
  Class.Property("gbCalcBattle", &T::gbCalcBattle, &T::gbCalcBattle).Stored(false);
  Class.Property("vgCalcBattle", &T::vgCalcBattle, &T::vgCalcBattle).Stored(false);
  Class.Property("gbCalcInf", &T::gbCalcInf, &T::gbCalcInf).Stored(false);
  Class.Property("vgCalcInf", &T::vgCalcInf, &T::vgCalcInf).Stored(false);
  Class.Property("gbPost", &T::gbPost, &T::gbPost).Stored(false);
  Class.Property("mmPost", &T::mmPost, &T::mmPost).Stored(false);
}

namespace {

const char* const GroupsDescription = R"(object GroupsForm: TGroupsForm
  Left = 100
  Top = 100
  ClientWidth = 830
  ClientHeight = 490
  object gbCalcBattle: TgwGroupBox
    Left = 0
    Top = 165
    Width = 250
    Height = 170
    Caption = ' Калькулятор битв '
    TabOrder = 1
    object vgCalcBattle: TTestPanel
      Left = 5
      Top = 16
      Width = 240
      Height = 150
      TabOrder = 0
    end
  end
  object gbCalcInf: TgwGroupBox
    Left = 0
    Top = 335
    Width = 250
    Height = 115
    Caption = ' Калькулятор влияния '
    TabOrder = 3
    object vgCalcInf: TTestPanel
      Left = 5
      Top = 16
      Width = 240
      Height = 95
      TabOrder = 0
    end
  end
  object gbPost: TgwGroupBox
    Left = 256
    Top = 165
    Width = 568
    Height = 285
    Caption = ' Текст для вставки в пост '
    TabOrder = 4
    object mmPost: TTestPanel
      Left = 5
      Top = 16
      Width = 555
      Height = 265
      TabOrder = 0
    end
  end
end
)";

class gwGroupBoxTest : public gwControlsTestBase {
protected:
  TUnitList EditorUnits{gwDWMApiUnit(),    gwEditPaintUtilsUnit(), gwEditUtilsUnit(),
                        gwContainerUnit(), gwEditUnit(),           gwGroupBoxUnit()};
  void SetUp() override {
    gwControlsTestBase::SetUp();
    EditorUnits.Initialize();
    RegisterClasses({TTestPanel::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses({TTestPanel::StaticClass()});
    EditorUnits.Finalize();
  }

  // The caption's size measured in a font, on the screen.
  static TSize TextSize(TFont* Font, String Text) {
    TgwCanvas* Screen = gwScreenCanvas();
    Screen->AssignFont(Font);
    RECT R{8, 0, 8, 0};
    Screen->PlatformCanvas()->RequiredState({csHandleValid, csFontValid});
    DrawText(Screen->DeviceHandle(), Text, &R, DT_CALCRECT | DT_SINGLELINE);
    return {R.Width(), R.Height()};
  }
  // The area an aligned child takes.
  static TRect ChildArea(TgwGroupBox* Box) {
    auto* Filler = NewChild<TTestPanel>(Box, {0, 0, 10, 10});
    Filler->SetAlign(alClient);
    const TRect Area = Filler->BoundsRect();
    delete Filler;
    return Area;
  }
};

} // namespace

TEST_F(gwGroupBoxTest, MainFormBoxesKeepTheirCaptionsAboveTheChildren) {
  auto* Form = new TGroupsForm(Application, GroupsDescription);
  Form->Show();
  Process();
  const std::pair<TgwGroupBox*, TControl*> Boxes[] = {{Form->gbCalcBattle, Form->vgCalcBattle},
                                                      {Form->gbCalcInf, Form->vgCalcInf},
                                                      {Form->gbPost, Form->mmPost}};
  for (auto [Box, Child] : Boxes) {
    SCOPED_TRACE(Box->Name());
    EXPECT_EQ(Child->Parent(), Box);
    EXPECT_EQ(Child->Left(), 5);
    EXPECT_EQ(Child->Top(), 16);
    EXPECT_EQ(Box->Caption().front(), ' ');
    EXPECT_EQ(Box->Caption().back(), ' ');
    const TSize Size = TextSize(Box->CaptionFont(), Box->Caption());
    const TRect Caption = Box->GroupViewInfo()->CaptionRect;
    EXPECT_EQ(Caption, (TRect{8, 0, 8 + Size.cx, Size.cy}));
    EXPECT_LE(Caption.Bottom, Child->Top());
    // The caption's ink is there, and none of it reaches the child.
    EXPECT_GT(EditorFormTest::CountPixelsNear(Box, Caption, clWindowText), 20);
    EXPECT_EQ(EditorFormTest::CountPixelsNear(Box, {0, Child->Top(), Box->Width(), Box->Height()},
                                              clWindowText),
              0);
    // The children area starts T + 3 from the top.
    EXPECT_EQ(ChildArea(Box).Top, Box->CaptionTextHeight() + 3);
    // The frame runs at T div 2 from the top on both sides of the caption,
    // which breaks it.
    const Integer FrameY = Box->CaptionTextHeight() / 2;
    const COLORREF Frame = Pixel(Box, 3, FrameY);
    EXPECT_NE(Frame, ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(Box, Box->Width() - 4, FrameY), Frame);
    Integer Broken = 0;
    for (Integer X = Caption.Left; X < Caption.Right; ++X)
      Broken += Pixel(Box, X, FrameY) != Frame;
    EXPECT_GT(Broken, Caption.Width() / 2);
  }
  // A click does not focus a box; its accelerator focuses the first child.
  Click(Form->gbPost, 100, 100);
  Process();
  EXPECT_FALSE(Form->gbPost->Focused());
  delete Form;
}

TEST_F(gwGroupBoxTest, CaptionRectangleOfEveryAlignment) {
  TForm* Form = NewForm(100, 100, 500, 400);
  auto* Box = NewChild<TgwGroupBox>(Form, {10, 10, 210, 130});
  Box->SetCaption("Group");
  Form->Show();
  Process();
  const Integer W = 200, H = 120;
  // Measured along the text in the caption font.
  const TSize S = TextSize(Box->CaptionFont(), "Group");
  for (bool Shadow : {false, true}) {
    Box->Style()->SetShadow(Shadow);
    const Integer b = Shadow ? 3 : 0;
    struct Case {
      TgwCaptionAlignment Alignment;
      std::function<TRect(Integer w, Integer h)> Expected;
    };
    const Case Cases[] = {
        {alTopLeft,
         [&](Integer w, Integer h) {
           return TRect{8, 0, 8 + w, h};
         }},
        {alTopCenter,
         [&](Integer w, Integer h) {
           const Integer L = (W - b - w) / 2;
           return TRect{L, 0, L + w, h};
         }},
        {alTopRight,
         [&](Integer w, Integer h) {
           return TRect{W - 8 - b - w, 0, W - 8 - b, h};
         }},
        {alBottomLeft,
         [&](Integer w, Integer h) {
           return TRect{8, H - h - 2, 8 + w, H - 2};
         }},
        {alBottomCenter,
         [&](Integer w, Integer h) {
           const Integer L = (W - b - w) / 2;
           return TRect{L, H - h - 2, L + w, H - 2};
         }},
        {alBottomRight,
         [&](Integer w, Integer h) {
           return TRect{W - 8 - b - w, H - h - 2, W - 8 - b, H - 2};
         }},
        {alCenterCenter,
         [&](Integer w, Integer h) {
           const Integer L = (W - b - w) / 2, T = (H - b - h) / 2;
           return TRect{L, T, L + w, T + h};
         }},
        {alLeftTop,
         [&](Integer w, Integer h) {
           return TRect{-1, 8, h - 1, 8 + w};
         }},
        {alLeftCenter,
         [&](Integer w, Integer h) {
           const Integer d = H - b - (H - b - w) / 2;
           return TRect{-1, d - w, h - 1, d};
         }},
        {alLeftBottom,
         [&](Integer w, Integer h) {
           const Integer d = H - b - 8;
           return TRect{-1, d - w, h - 1, d};
         }},
        {alRightTop,
         [&](Integer w, Integer h) {
           return TRect{W - h + 1, 8, W + 1, 8 + w};
         }},
        {alRightCenter,
         [&](Integer w, Integer h) {
           const Integer t = (H - w) / 2;
           return TRect{W - h + 1, t, W + 1, t + w};
         }},
        {alRightBottom,
         [&](Integer w, Integer h) {
           return TRect{W - h + 1, H - 8 - w, W + 1, H - 8};
         }},
    };
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(Shadow ? "shadow " : "") + std::to_string(C.Alignment));
      Box->SetAlignment(C.Alignment);
      Process();
      EXPECT_EQ(Box->GroupViewInfo()->CaptionRect, C.Expected(S.cx, S.cy));
      EXPECT_EQ(Box->GroupViewInfo()->TextRect, Box->GroupViewInfo()->CaptionRect);
      // The children keep out of the caption's band, except when centred.
      const TRect Client = ChildArea(Box);
      const Integer Band = Box->CaptionTextHeight() + 3;
      switch (gwGroupBoxCaptionPosition(C.Alignment)) {
      case cpTop:
        EXPECT_EQ(Client.Top, Band);
        break;
      case cpBottom:
        EXPECT_EQ(Client.Bottom, H - Band);
        break;
      case cpLeft:
        EXPECT_EQ(Client.Left, Band);
        break;
      case cpRight:
        EXPECT_EQ(Client.Right, W - Band);
        break;
      case cpCenter:
        EXPECT_LT(Client.Top, Band);
        break;
      }
    }
  }
  delete Form;
}

TEST_F(gwGroupBoxTest, VerticalCaptionsTurnTheFontAndDropThePrefix) {
  TForm* Form = NewForm(100, 100, 500, 400);
  auto* Box = NewChild<TgwGroupBox>(Form, {10, 10, 210, 170});
  Box->SetCaption("&Vertical");
  Form->Show();
  Process();
  const struct {
    TgwCaptionAlignment Alignment;
    Integer Escapement;
  } Cases[] = {{alLeftTop, 900}, {alRightCenter, 2700}, {alTopLeft, 0}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Alignment);
    Box->SetAlignment(Case.Alignment);
    Process();
    LOGFONT Record;
    GetObject(Box->CaptionFont()->Handle(), sizeof(Record), &Record);
    EXPECT_EQ(Record.lfEscapement, Case.Escapement);
    EXPECT_EQ(Box->CaptionText(), Case.Escapement ? "Vertical" : "&Vertical");
    const TRect R = Box->GroupViewInfo()->CaptionRect;
    // Turned text is taller than wide, and has ink.
    if (Case.Escapement) {
      EXPECT_GT(R.Height(), R.Width());
    }
    TRect Visible;
    gwIntersectRects(Visible, R, {0, 0, Box->Width(), Box->Height()});
    EXPECT_GT(EditorFormTest::CountPixelsNear(Box, Visible, clWindowText), 10);
  }
  delete Form;
}

TEST_F(gwGroupBoxTest, EmptyCaptionKeepsItsBandAndAcceleratorFocusesFirstChild) {
  TForm* Form = NewForm(100, 100, 500, 400);
  auto* Box = NewChild<TgwGroupBox>(Form, {10, 10, 210, 170});
  auto* First = NewChild<TEdit>(Box, {5, 20, 105, 41});
  NewChild<TEdit>(Box, {5, 50, 105, 71});
  auto* Outside = NewChild<TEdit>(Form, {250, 10, 350, 31});
  Form->Show();
  Process();
  EXPECT_TRUE(gwRectHasNoArea(Box->GroupViewInfo()->CaptionRect));
  EXPECT_EQ(ChildArea(Box).Top, Box->CaptionTextHeight() + 3);
  Box->SetCaption("&Options");
  Outside->SetFocus();
  Process();
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('O'); });
  Process();
  EXPECT_TRUE(First->Focused());
  EXPECT_FALSE(Box->Focused());
  delete Form;
}

// A cell of the group box's properties (no control): no frame and no
// caption, only the background.
TEST_F(gwGroupBoxTest, CellWithoutControlPaintsOnlyItsBackground) {
  TgwCustomGroupBoxProperties P(nullptr);
  TgwEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.SetColor(clYellow);
  TBitmap Cell(60, 20);
  Cell.Canvas()->Brush()->SetColor(clBlue);
  Cell.Canvas()->FillRect({0, 0, 60, 20});
  TgwCanvas Canvas(Cell.Canvas());
  std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
  std::unique_ptr<TgwCustomEditViewInfo> Info(P.ViewInfoType().Create());
  EXPECT_TRUE(Is<TgwCustomTextEditViewInfo>(Info.get()));
  Data->LayOut(&Canvas, {0, 0, 60, 20}, {-1, -1}, gwmbNone, {}, Info.get(), false);
  Data->AfterLayOut(&Canvas, Variant(String("x")), Info.get());
  Info->PaintOn(&Canvas);
  for (Integer X = 0; X < 60; X += 7)
    for (Integer Y = 0; Y < 20; Y += 3)
      EXPECT_EQ(ColorToRGB(Cell.Canvas()->Pixels(X, Y)), ColorToRGB(clYellow)) << X << "," << Y;
}

// Under active visual styles a native box draws its frame as the themed
// group-box part, half the caption's height down, and its caption in the
// theme's text colour; disabled, the disabled state; a flat box its own.
class gwGroupBoxThemedTest : public TOverFakeVisualStyles<gwGroupBoxTest> {};

TEST_F(gwGroupBoxThemedTest, NativeFrameAndCaptionColourFromTheTheme) {
  const TColor Green = TColor(RGB(0, 160, 0));
  Themes.SetColor("BUTTON", 4, 1, TMT_TEXTCOLOR, ColorToRGB(Green));
  TForm* Form = NewForm();
  auto* Box = NewChild<TgwGroupBox>(Form, TRect{10, 10, 210, 110});
  Box->SetCaption("Native");
  Box->Style()->LookAndFeel()->SetNativeStyle(true);
  Form->Show();
  Process();
  auto Frames = [&] {
    Themes.ClearCalls();
    Box->Invalidate();
    Process();
    std::vector<TFakeThemeCall> Result;
    for (const TFakeThemeCall& Call : Themes.Calls())
      if (Call.Function == "DrawThemeBackground" && Call.Part == 4) Result.push_back(Call);
    return Result;
  };
  std::vector<TFakeThemeCall> Drawn = Frames();
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].State, 1);
  EXPECT_EQ(Drawn[0].Rect, (TRect{0, Box->CaptionTextHeight() / 2, Box->Width(), Box->Height()}));
  EXPECT_GT(EditorFormTest::CountPixelsNear(Box, Box->GroupViewInfo()->CaptionRect, Green), 10);
  Box->SetEnabled(false);
  Drawn = Frames();
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].State, 2);
  Box->SetEnabled(true);
  Box->Style()->LookAndFeel()->SetNativeStyle(false);
  Box->Style()->LookAndFeel()->SetKind(lfFlat);
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(EditorFormTest::CountPixelsNear(Box, Box->GroupViewInfo()->CaptionRect, Green), 0);
  delete Form;
}
