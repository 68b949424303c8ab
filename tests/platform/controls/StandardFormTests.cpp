// Labels, panels and bevels, and a whole form of standard controls read
// from its description and worked by keyboard and mouse.

#include <algorithm>
#include <utility>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Text.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class StaticsTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  void SetUp() override {
    Form = NewForm();
    Form->Show();
  }
};

TEST_F(StaticsTest, LabelSizesToItsTextAndItsAcceleratorFocusesItsControl) {
  auto* Label = new TLabel(Form);
  Label->SetParent(Form);
  Label->SetBounds(10, 10, 10, 10);
  Label->SetCaption("&Имя");
  const Integer Short = Label->Width();
  EXPECT_GT(Short, 10);
  Label->SetCaption("&Имя и фамилия");
  EXPECT_GT(Label->Width(), Short);
  auto* Edit = NewChild<TEdit>(Form, {100, 10, 200, 31});
  auto* Other = NewChild<TEdit>(Form, {100, 40, 200, 61});
  Label->SetFocusControl(Edit);
  Other->SetFocus();
  Headless::WithKey(VK_MENU, [] { Headless::TypeText("и"); });
  EXPECT_TRUE(Edit->Focused());
  delete Edit;
  EXPECT_EQ(Label->FocusControl(), nullptr);
  // A right-aligned label keeps its right edge as it grows.
  Label->SetAlignment(taRightJustify);
  const Integer Right = Label->Left() + Label->Width();
  Label->SetCaption("длиннее, чем было прежде");
  EXPECT_EQ(Label->Left() + Label->Width(), Right);
}

TEST_F(StaticsTest, LabelPaintsItsColourUnlessTransparentAndGreysWhenDisabled) {
  Form->SetColor(clTeal);
  auto* Label = new TLabel(Form);
  Label->SetParent(Form);
  Label->SetBounds(10, 10, 10, 10);
  Label->SetCaption("ЖЖЖЖ");
  Label->SetParentColor(false);
  Label->SetColor(clYellow);
  auto Has = [&](TColor Color) {
    Process();
    for (Integer X = 0; X < Label->Width(); ++X)
      for (Integer Y = 0; Y < Label->Height(); ++Y)
        if (Pixel(Form, Label->Left() + X, Label->Top() + Y) == ColorToRGB(Color)) return true;
    return false;
  };
  EXPECT_TRUE(Has(clYellow));
  EXPECT_TRUE(Has(clWindowText));
  Label->SetTransparent(true);
  EXPECT_FALSE(Has(clYellow));
  EXPECT_TRUE(Has(clTeal));
  Label->SetEnabled(false);
  EXPECT_TRUE(Has(clBtnShadow));
  EXPECT_FALSE(Has(clWindowText));
}

TEST_F(StaticsTest, LabelLayoutPutsItsTextAtTheTopMiddleOrBottom) {
  auto* Label = new TLabel(Form);
  Label->SetParent(Form);
  Label->SetAutoSize(false);
  Label->SetBounds(10, 10, 80, 60);
  Label->SetCaption("ЖЖ");
  // The first and last rows showing the text's ink.
  auto InkRows = [&] {
    Process();
    std::pair<Integer, Integer> Rows{-1, -1};
    for (Integer Y = 0; Y < Label->Height(); ++Y)
      for (Integer X = 0; X < Label->Width(); ++X)
        if (Pixel(Form, Label->Left() + X, Label->Top() + Y) == ColorToRGB(clWindowText)) {
          if (Rows.first < 0) Rows.first = Y;
          Rows.second = Y;
          break;
        }
    return Rows;
  };
  const auto Top = InkRows();
  Label->SetLayout(tlCenter);
  const auto Middle = InkRows();
  Label->SetLayout(tlBottom);
  const auto Bottom = InkRows();
  ASSERT_GE(Top.first, 0);
  // The same text moved down by half the free height, then by all of it.
  const Integer Free = Bottom.first - Top.first;
  EXPECT_GT(Free, 30);
  EXPECT_EQ(Bottom.second - Bottom.first, Top.second - Top.first);
  EXPECT_EQ(Middle.second - Middle.first, Top.second - Top.first);
  EXPECT_NEAR(Middle.first - Top.first, Free / 2, 1);
}

TEST_F(StaticsTest, PanelBevelsInsetItsChildrenAndDrawInTheClassicLook) {
  auto* Panel = new TPanel(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(10, 10, 200, 100);
  Panel->SetBevelInner(bvLowered);
  auto* Child = NewChild<TTestPanel>(Panel, {0, 0, 10, 10});
  Child->SetAlign(alClient);
  Child->SetColor(clRed);
  EXPECT_EQ(Child->BoundsRect(), (TRect{2, 2, 198, 98}));
  Panel->SetBevelOuter(bvNone);
  EXPECT_EQ(Child->BoundsRect(), (TRect{1, 1, 199, 99}));
  Panel->SetBevelOuter(bvRaised);
  Child->SetAlign(alNone);
  Child->SetBounds(50, 50, 10, 10);
  Process();
  EXPECT_EQ(Pixel(Panel, 0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(Panel, 199, 99), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(Panel, 1, 1), ColorToRGB(clBtnShadow)); // the lowered inner bevel
  EXPECT_EQ(Pixel(Panel, 198, 98), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(Panel, 20, 20), ColorToRGB(clBtnFace));
}

// The classic frame as one-pixel lines that leave out their last pixel:
// top and left from the bottom-left corner, then right and bottom back to it.
std::vector<std::vector<TColor>> ClassicBevels(Integer W, Integer H, TPanelBevel Outer,
                                               TPanelBevel Inner, Integer Width, TColor Face) {
  std::vector<std::vector<TColor>> P(std::size_t(H), std::vector<TColor>(std::size_t(W), clNone));
  auto Line = [&](Integer X, Integer Y, Integer X1, Integer Y1, TColor C) {
    for (; X != X1 || Y != Y1; X += (X1 > X) - (X1 < X), Y += (Y1 > Y) - (Y1 < Y))
      if (X >= 0 && X < W && Y >= 0 && Y < H) P[std::size_t(Y)][std::size_t(X)] = C;
  };
  TRect R{0, 0, W, H};
  for (const TPanelBevel Bevel : {Outer, Inner}) {
    if (Bevel == bvNone) continue;
    const TColor Light = Bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor Dark = Bevel == bvLowered ? clBtnHighlight : clBtnShadow;
    for (Integer I = 0; I < Width; ++I) {
      if (Bevel == bvSpace) {
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        continue;
      }
      Line(R.Left, R.Bottom - 1, R.Left, R.Top, Light);
      Line(R.Left, R.Top, R.Right - 1, R.Top, Light);
      Line(R.Right - 1, R.Top, R.Right - 1, R.Bottom - 1, Dark);
      Line(R.Right - 1, R.Bottom - 1, R.Left - 1, R.Bottom - 1, Dark);
      R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    }
  }
  for (Integer Y = std::max(R.Top, 0); Y < std::min(R.Bottom, H); ++Y)
    for (Integer X = std::max(R.Left, 0); X < std::min(R.Right, W); ++X)
      P[std::size_t(Y)][std::size_t(X)] = Face;
  return P;
}

// Every pixel of a panel's bevels, from roomy panels to ones their bevels
// overfill, against the classic lines.
TEST_F(StaticsTest, PanelBevelsDrawTheClassicLinesAtEverySize) {
  const struct {
    TPanelBevel Outer, Inner;
    Integer Width;
  } Bevels[] = {{bvRaised, bvNone, 1},
                {bvRaised, bvLowered, 1},
                {bvLowered, bvRaised, 2},
                {bvRaised, bvLowered, 3},
                {bvNone, bvSpace, 1}};
  const TPoint Sizes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 7}, {2, 30}, {30, 2}, {5, 6}, {60, 40}};
  for (const auto& B : Bevels)
    for (const TPoint Size : Sizes) {
      auto* Panel = new TPanel(Form);
      Panel->SetBevelOuter(B.Outer);
      Panel->SetBevelInner(B.Inner);
      Panel->SetBevelWidth(B.Width);
      Panel->SetColor(clYellow);
      Panel->SetCaption("");
      Panel->SetParent(Form);
      Panel->SetBounds(10, 10, Size.X, Size.Y);
      Process();
      const auto Expected = ClassicBevels(Size.X, Size.Y, B.Outer, B.Inner, B.Width, clYellow);
      for (Integer Y = 0; Y < Size.Y; ++Y)
        for (Integer X = 0; X < Size.X; ++X) {
          const TColor Want = Expected[std::size_t(Y)][std::size_t(X)];
          if (Want == clNone) continue; // nothing drawn there: left as it was
          ASSERT_EQ(Pixel(Panel, X, Y), ColorToRGB(Want))
              << Size.X << "x" << Size.Y << " bevels " << B.Outer << "/" << B.Inner << " width "
              << B.Width << " at " << X << "," << Y;
        }
      delete Panel;
    }
}

TEST_F(StaticsTest, BevelLinesAreShadowThenHighlight) {
  auto* Bevel = new TBevel(Form);
  Bevel->SetParent(Form);
  Bevel->SetBounds(10, 150, 100, 20);
  Bevel->SetShape(bsTopLine);
  Process();
  EXPECT_EQ(Pixel(Form, 50, 150), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(Form, 50, 151), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(Form, 50, 152), ColorToRGB(clBtnFace));
  Bevel->SetStyle(bsRaised);
  Process();
  EXPECT_EQ(Pixel(Form, 50, 150), ColorToRGB(clBtnHighlight));
}

const char* const StandardFormText = R"(object StandardForm: TStandardForm
  Left = 100
  Top = 100
  Width = 420
  Height = 320
  Caption = 'Стандартные'
  object Header: TPanel
    Left = 0
    Top = 0
    Width = 412
    Height = 41
    Align = alTop
    BevelOuter = bvNone
    Caption = 'Заголовок'
    object NameLabel: TLabel
      Left = 8
      Top = 12
      Caption = '&Имя'
      FocusControl = NameEdit
    end
    object NameEdit: TEdit
      Left = 80
      Top = 8
      Width = 200
      Height = 21
      TabOrder = 0
      Text = 'старое'
      MaxLength = 10
    end
  end
  object Notes: TMemo
    Left = 8
    Top = 48
    Width = 200
    Height = 100
    Lines.Strings = (
      'первая'
      'вторая')
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object Choices: TListBox
    Left = 216
    Top = 48
    Width = 180
    Height = 100
    Items.Strings = (
      'красный'
      'зелёный'
      'синий')
    TabOrder = 2
  end
  object Agree: TCheckBox
    Left = 8
    Top = 160
    Width = 150
    Height = 17
    Caption = '&Согласен'
    TabOrder = 3
  end
  object Line: TBevel
    Left = 8
    Top = 190
    Width = 390
    Height = 2
    Shape = bsTopLine
  end
  object OkButton: TButton
    Left = 240
    Top = 200
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
end
)";

class TStandardForm : public TForm {
  GW_CLASS(TStandardForm, TForm)

public:
  TStandardForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TEdit* NameEdit = nullptr;
  TMemo* Notes = nullptr;
  TListBox* Choices = nullptr;
  TCheckBox* Agree = nullptr;
  TButton* OkButton = nullptr;
};

} // namespace

GW_DEFINE_CLASS(TStandardForm) {
  Class.Property("NameEdit", &TStandardForm::NameEdit, &TStandardForm::NameEdit).Stored(false);
  Class.Property("Notes", &TStandardForm::Notes, &TStandardForm::Notes).Stored(false);
  Class.Property("Choices", &TStandardForm::Choices, &TStandardForm::Choices).Stored(false);
  Class.Property("Agree", &TStandardForm::Agree, &TStandardForm::Agree).Stored(false);
  Class.Property("OkButton", &TStandardForm::OkButton, &TStandardForm::OkButton).Stored(false);
}

namespace {

class StandardForm : public FormsTest {
protected:
  TUnitList Units{StdCtrlsUnit(), ButtonsUnit(), ListBoxesUnit(), LabelsUnit(), ExtCtrlsUnit()};
  void SetUp() override { Units.Initialize(); }
  void TearDown() override { Units.Finalize(); }
};

TEST_F(StandardForm, ReadFromItsDescriptionAndWorkedByKeyboardAndMouse) {
  auto* Form = new TStandardForm(Application, StandardFormText);
  ASSERT_NE(Form->NameEdit, nullptr);
  EXPECT_EQ(Form->NameEdit->Text(), "старое");
  EXPECT_EQ(Form->NameEdit->MaxLength(), 10);
  EXPECT_EQ(Form->Notes->Lines()->Count(), 2);
  EXPECT_EQ(Form->Choices->Items()->Strings(1), "зелёный");
  Headless::WhenIdle([&] {
    // The label's accelerator; auto-select replaces the old text.
    Headless::WithKey(VK_MENU, [] { Headless::TypeText("и"); });
    EXPECT_TRUE(Form->NameEdit->Focused());
    Headless::TypeText("Пётр Первый и ещё");
    Headless::PressKey(VK_TAB);
    EXPECT_TRUE(Form->Notes->Focused());
    Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_END); });
    Headless::TypeText("третья");
    Headless::PressKey(VK_RETURN); // a new line: the memo wants Enter
    Headless::TypeText("четвёртая");
    Headless::PressKey(VK_TAB);
    Headless::PressKey(VK_DOWN);
    Headless::WithKey(VK_MENU, [] { Headless::TypeText("с"); });
    Click(Form->Choices, 5, Form->Choices->ItemRect(2).Top + 2);
    Headless::PressKey(VK_RETURN); // the list box leaves Enter to the default button
  });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_EQ(Form->NameEdit->Text(), "Пётр Первы"); // ten characters at most
  EXPECT_EQ(Form->Notes->Lines()->Count(), 4);
  EXPECT_EQ(Form->Notes->Lines()->Strings(2), "третья");
  EXPECT_EQ(Form->Notes->Lines()->Strings(3), "четвёртая");
  EXPECT_TRUE(Form->Agree->Checked());
  EXPECT_EQ(Form->Choices->ItemIndex(), 2);
  delete Form;
}

} // namespace

namespace {

// A panel that can draw a caption as panels drew theirs before (the canvas's
// brush switched to clear for the text and back to solid) over an empty one
// of its own, and then a line of text in the corner with what the canvas is
// left with (an opaque box over the bevel).
class TCaptionProbePanel : public TPanel {
  GW_CLASS(TCaptionProbePanel, TPanel)

public:
  explicit TCaptionProbePanel(TComponent* AOwner) : TPanel(AOwner) {}
  String OldCaption;

protected:
  void Paint() override {
    TPanel::Paint();
    TCanvas* C = Canvas();
    if (!OldCaption.empty()) {
      static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
      TRect R = ClientRect();
      AdjustClientRect(R);
      C->Brush()->SetStyle(bsClear);
      C->Font()->Assign(Font());
      C->RequiredState({csHandleValid, csFontValid, csBrushValid});
      String Text = OldCaption;
      RECT Box = R;
      DrawText(C->Handle(), Text, &Box, DT_SINGLELINE | DT_VCENTER | Alignments[Alignment()]);
      C->Brush()->SetStyle(bsSolid);
    }
    C->TextOut(0, 0, "Жw");
  }
};

} // namespace

GW_DEFINE_CLASS(TCaptionProbePanel) {}

namespace {

// Every pixel of a panel's caption, and of text drawn after it, against the
// caption drawn through the canvas's brush switched to clear and back.
TEST_F(StaticsTest, PanelCaptionsShowAsDrawnThroughAClearBrush) {
  const struct {
    const char* Caption;
    TAlignment Alignment;
    TColor Face;
    Integer FontSize;
    TColor FontColor;
    TPanelBevel Outer, Inner;
    Integer BevelWidth, BorderWidth;
  } Cases[] = {
      {"Panel 5", taCenter, clBtnFace, 8, clWindowText, bvRaised, bvNone, 1, 0},
      {"Слева", taLeftJustify, clYellow, 12, clRed, bvRaised, bvLowered, 2, 3},
      {"Right &amp", taRightJustify, clHighlight, 9, clHighlightText, bvLowered, bvNone, 1, 1},
      {"Подпись длиннее самой панели, обрезанная", taCenter, clWindow, 10, clBlue, bvNone, bvSpace,
       1, 0},
      {"Ж", taCenter, clBtnShadow, 20, clWhite, bvRaised, bvRaised, 3, 2},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Caption);
    TCaptionProbePanel* Panels[2];
    for (Integer I = 0; I < 2; ++I) {
      auto* P = new TCaptionProbePanel(Form);
      P->SetAlignment(Case.Alignment);
      P->SetColor(Case.Face);
      P->Font()->SetSize(Case.FontSize);
      P->Font()->SetColor(Case.FontColor);
      P->SetBevelOuter(Case.Outer);
      P->SetBevelInner(Case.Inner);
      P->SetBevelWidth(Case.BevelWidth);
      P->SetBorderWidth(Case.BorderWidth);
      P->SetCaption(I == 0 ? Case.Caption : "");
      P->OldCaption = I == 0 ? "" : Case.Caption;
      P->SetParent(Form);
      P->SetBounds(10, 10 + I * 70, 150, 60);
      Panels[I] = P;
    }
    Process();
    for (Integer Y = 0; Y < 60; ++Y)
      for (Integer X = 0; X < 150; ++X)
        ASSERT_EQ(Headless::WindowPixel(Panels[0]->Handle(), X, Y),
                  Headless::WindowPixel(Panels[1]->Handle(), X, Y))
            << "at " << X << "," << Y;
    delete Panels[0];
    delete Panels[1];
  }
}

// A panel is opaque: the border between its bevels shows its face, whatever
// was on the screen there before (here the face of another colour).
TEST_F(StaticsTest, PanelBorderBetweenItsBevelsShowsItsFace) {
  const struct {
    TPanelBevel Outer, Inner;
    Integer BevelWidth, BorderWidth, Size;
  } Cases[] = {
      {bvRaised, bvNone, 1, 3, 60},
      {bvRaised, bvLowered, 2, 1, 60},
      {bvNone, bvNone, 1, 2, 60},
      {bvLowered, bvRaised, 1, 4, 60},
      {bvNone, bvSpace, 2, 5, 60},
      // A border wider than half the panel leaves only face inside the outer bevel.
      {bvRaised, bvNone, 1, 9, 12},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(::testing::Message() << Case.Outer << "/" << Case.Inner << " bevel "
                                      << Case.BevelWidth << " border " << Case.BorderWidth);
    auto* P = new TPanel(Form);
    P->SetColor(clLime);
    P->SetBevelOuter(Case.Outer);
    P->SetBevelInner(Case.Inner);
    P->SetBevelWidth(Case.BevelWidth);
    P->SetBorderWidth(Case.BorderWidth);
    P->SetParent(Form);
    P->SetBounds(10, 10, Case.Size, Case.Size);
    Process();
    P->SetColor(clYellow);
    Process();
    const Integer From = Case.Outer == bvNone ? 0 : Case.BevelWidth;
    const Integer To = std::min(From + Case.BorderWidth, Case.Size - From);
    for (Integer Y = From; Y < Case.Size - From; ++Y)
      for (Integer X = From; X < Case.Size - From; ++X) {
        const bool InRing = X < To || Y < To || X >= Case.Size - To || Y >= Case.Size - To;
        if (!InRing) continue;
        ASSERT_EQ(Headless::WindowPixel(P->Handle(), X, Y), ColorToRGB(clYellow))
            << "at " << X << "," << Y;
      }
    delete P;
  }
}

} // namespace
