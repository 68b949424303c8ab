#include "editors/gwButtons.h"

#include <gtest/gtest.h>

#include "core/gwLookAndFeels.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Text.h"
#include "platform/windows/Input.h"
#include "tests/support/core/gwControlsTestSupport.h"

// The application's post button, as its main form describes it.
class TPostForm : public TForm {
  GW_CLASS(TPostForm, TForm)

public:
  TPostForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TTestPanel* pnBot = nullptr;
  TgwButton* btMakePost = nullptr;
  Integer Clicks = 0;
  void btMakePostClick(TObject* Sender) {
    EXPECT_EQ(Sender, btMakePost);
    ++Clicks;
  }
};

GW_DEFINE_CLASS(TPostForm) {
  Class.Property("pnBot", &TPostForm::pnBot, &TPostForm::pnBot).Stored(false);
  Class.Property("btMakePost", &TPostForm::btMakePost, &TPostForm::btMakePost).Stored(false);
  Class.Method("btMakePostClick", &TPostForm::btMakePostClick);
}

namespace {

const char* const PostDescription = R"(object PostForm: TPostForm
  Left = 100
  Top = 100
  ClientWidth = 830
  ClientHeight = 490
  object pnBot: TTestPanel
    Left = 0
    Top = 450
    Width = 830
    Height = 40
    object btMakePost: TgwButton
      Left = 670
      Top = 5
      Width = 150
      Height = 25
      Caption = 'Создать текст для поста'
      TabOrder = 0
      OnClick = btMakePostClick
    end
  end
end
)";

class gwButtonsTest : public gwControlsTestBase {
protected:
  TUnitList ButtonUnits{gwButtonsUnit()};
  void SetUp() override {
    gwControlsTestBase::SetUp();
    ButtonUnits.Initialize();
    RegisterClasses({TTestPanel::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses({TTestPanel::StaticClass()});
    ButtonUnits.Finalize();
  }

  static TgwButton* NewButton(TForm* Form, const String& Caption) {
    auto* B = NewChild<TgwButton>(Form, TRect{20, 20, 140, 45});
    B->SetCaption(Caption);
    return B;
  }
};

// One click, one Space and one Enter while focused: each fires OnClick once.
TEST_F(gwButtonsTest, PostButtonClicksOncePerMouseClickSpaceAndEnter) {
  auto* Form = new TPostForm(Application, PostDescription);
  ASSERT_NE(Form->btMakePost, nullptr);
  EXPECT_EQ(Form->btMakePost->Caption(), "Создать текст для поста");
  EXPECT_EQ(Form->btMakePost->Parent(), Form->pnBot);
  Form->Show();
  Process();

  Click(Form->btMakePost, 75, 12);
  Process();
  EXPECT_EQ(Form->Clicks, 1);
  ASSERT_TRUE(Form->btMakePost->Focused());

  Headless::PressKey(VK_SPACE);
  Process();
  EXPECT_EQ(Form->Clicks, 2);
  Headless::PressKey(VK_RETURN);
  Process();
  EXPECT_EQ(Form->Clicks, 3);

  // Pressed outside and released there: no click.
  MoveTo(Form->btMakePost, 10, 10);
  Headless::PressMouse();
  MoveTo(Form->btMakePost, 10, 60);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Form->Clicks, 3);

  // A double click is two presses, so two clicks.
  const TPoint P = At(Form->btMakePost, 30, 10);
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(Form->Clicks, 5);
  delete Form;
}

// The button paints its own face: the caption's ink lies inside the face, in
// the painter's face colour elsewhere, and an assigned colour shows.
TEST_F(gwButtonsTest, PaintsFaceAndCaptionThroughThePainter) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "Создать");
  Form->Show();
  Process();
  const TColorRef Face = ColorToRGB(clBtnFace);
  EXPECT_EQ(Pixel(B, 5, 5), Face);
  Integer Ink = 0;
  for (Integer X = 4; X < B->Width() - 4; ++X)
    for (Integer Y = 4; Y < B->Height() - 4; ++Y)
      if (Pixel(B, X, Y) == ColorToRGB(clBtnText)) ++Ink;
  EXPECT_GT(Ink, 10);

  B->Colors()->SetNormal(clRed);
  Process();
  // The focused button paints its default state, which falls back to Normal.
  EXPECT_EQ(B->PaintState(), gwbsDefault);
  EXPECT_EQ(Pixel(B, 5, 5), ColorToRGB(clRed));
  B->Colors()->SetNormal(clNone);
  Process();
  EXPECT_EQ(Pixel(B, 5, 5), Face);
  delete Form;
}

struct TColorCase {
  const char* Name;
  std::vector<std::pair<TgwButtonState, TColor>> Assigned;
  TgwButtonState Asked;
  TColor Expected;
};

TEST_F(gwButtonsTest, StateColorFallsBackToDefaultOrNormal) {
  const TColorCase Cases[] = {
      {"nothing assigned", {}, gwbsHot, clDefault},
      {"own colour", {{gwbsHot, clLime}}, gwbsHot, clLime},
      {"hot falls back to normal", {{gwbsNormal, clRed}}, gwbsHot, clRed},
      {"pressed falls back to normal", {{gwbsNormal, clRed}}, gwbsPressed, clRed},
      {"normal falls back to default", {{gwbsDefault, clBlue}}, gwbsNormal, clBlue},
      {"normal not to itself unassigned", {{gwbsDefault, clBlue}}, gwbsHot, clDefault},
      {"clNone unassigns", {{gwbsHot, clLime}, {gwbsHot, clNone}}, gwbsHot, clDefault},
      {"clDefault unassigns",
       {{gwbsNormal, clRed}, {gwbsNormal, clDefault}},
       gwbsNormal,
       clDefault},
  };
  for (const TColorCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TgwButtonColors Colors(nullptr);
    for (auto [State, Color] : Case.Assigned)
      Colors.SetColor(State, Color);
    EXPECT_EQ(Colors.ColorForState(Case.Asked), Case.Expected);
    EXPECT_EQ(Colors.AssignedColors().Contains(Case.Asked),
              Case.Expected != clDefault && Colors.Color(Case.Asked) == Case.Expected);
  }
}

// At run time AssignedColors is read-only; colours themselves assign.
TEST_F(gwButtonsTest, AssignedColorsIgnoredAtRunTime) {
  TgwButton B(nullptr);
  B.Colors()->SetHot(clLime);
  B.Colors()->SetAssignedColors({});
  EXPECT_TRUE(B.Colors()->AssignedColors().Contains(gwbsHot));
  TgwButton Other(nullptr);
  Other.SetColors(B.Colors());
  EXPECT_EQ(Other.Colors()->ColorForState(gwbsHot), clLime);
}

TEST_F(gwButtonsTest, NumGlyphsFromGlyphShape) {
  const struct {
    Integer Width, Height, NumGlyphs;
  } Cases[] = {{64, 16, 4}, {80, 16, 1}, {30, 16, 1}, {32, 16, 2}, {16, 16, 1}, {48, 16, 3}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Width) + "x" + std::to_string(Case.Height));
    TgwButton B(nullptr);
    TBitmap Strip;
    Strip.SetSize(Case.Width, Case.Height);
    B.SetGlyph(&Strip);
    EXPECT_EQ(B.NumGlyphs(), Case.NumGlyphs);
    EXPECT_EQ(B.ButtonGlyph()->GlyphSize(), (TPoint{Case.Width / Case.NumGlyphs, Case.Height}));
  }
  TgwButton B(nullptr);
  for (auto [Asked, Kept] : {std::pair{0, 1}, {9, 4}, {3, 3}}) {
    B.SetNumGlyphs(Asked);
    EXPECT_EQ(B.NumGlyphs(), Kept);
  }
}

TEST_F(gwButtonsTest, StateImageCells) {
  TgwButtonGlyph Glyph;
  const struct {
    Integer NumGlyphs;
    TgwButtonState State;
    TgwButtonImageKind Kind;
  } Cases[] = {{2, gwbsPressed, bikUp},        {3, gwbsPressed, bikDown}, {4, gwbsPressed, bikDown},
               {1, gwbsDisabled, bikDisabled}, {4, gwbsHot, bikUp},       {4, gwbsDefault, bikUp},
               {4, gwbsNormal, bikUp}};
  for (const auto& Case : Cases) {
    Glyph.SetNumGlyphs(Case.NumGlyphs);
    EXPECT_EQ(Glyph.ImageKindForState(Case.State), Case.Kind)
        << Case.NumGlyphs << " glyphs, state " << Integer(Case.State);
  }
}

// Margin and spacing -1 share the free room in thirds; hand-computed from
// the caption's measured size.
TEST_F(gwButtonsTest, CalcLayoutPlacesGlyphAndCaption) {
  TBitmap Measure;
  Measure.SetSize(10, 10);
  TCanvas* Canvas = Measure.Canvas();
  const String Caption = "Пост";
  RECT Calc{0, 0, 0, 0};
  DrawText(Canvas->Handle(), Caption.c_str(), Integer(Caption.size()), &Calc, DT_CALCRECT);
  const Integer TextW = Calc.Width(), TextH = Calc.Height();

  TgwButtonGlyph Glyph;
  TBitmap Strip;
  Strip.SetSize(32, 16); // two cells of 16 x 16
  Glyph.SetGlyph(&Strip);
  const TRect Client{3, 3, 123, 33}; // 120 x 30
  const Integer W = 120, H = 30, G = 16;

  const struct {
    const char* Name;
    TButtonLayout Layout;
    Integer Margin, Spacing;
    TPoint Glyph, Text;
  } Cases[] = {
      {"left thirds",
       blGlyphLeft,
       -1,
       -1,
       {(W - G - TextW) / 3, (H - G) / 2},
       {2 * ((W - G - TextW) / 3) + G, (H - TextH - 1) / 2}},
      {"left centred",
       blGlyphLeft,
       -1,
       4,
       {(W - G - 4 - TextW) / 2, (H - G) / 2},
       {(W - G - 4 - TextW) / 2 + G + 4, (H - TextH - 1) / 2}},
      {"right margin 5",
       blGlyphRight,
       5,
       -1,
       {W - 5 - G, (H - G) / 2},
       {W - 5 - G - (W - 5 - G - TextW) / 2 - TextW, (H - TextH - 1) / 2}},
      {"top thirds",
       blGlyphTop,
       -1,
       -1,
       {(W - G) / 2, (H - G - TextH) / 3},
       {(W - TextW) / 2, 2 * ((H - G - TextH) / 3) + G}},
      {"bottom given",
       blGlyphBottom,
       2,
       1,
       {(W - G) / 2, H - 2 - G},
       {(W - TextW) / 2, H - 2 - G - 1 - TextH}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TgwButtonLayoutResult R = Glyph.CalcLayout(
        Canvas, Client, TPoint{1, 1}, Caption, Case.Layout, Case.Margin, Case.Spacing, 0, false);
    EXPECT_EQ(R.GlyphPos, (TPoint{Client.Left + 1 + Case.Glyph.X, Client.Top + 1 + Case.Glyph.Y}));
    EXPECT_EQ(R.TextBounds.TopLeft(),
              (TPoint{Client.Left + 1 + Case.Text.X, Client.Top + 1 + Case.Text.Y}));
    EXPECT_EQ(R.TextBounds.Width(), TextW);
  }

  // Without a glyph the caption keeps its margins (1 left, 2 right) and
  // centres as a whole.
  TgwButtonGlyph Plain;
  const TgwButtonLayoutResult R =
      Plain.CalcLayout(Canvas, Client, TPoint{0, 0}, Caption, blGlyphLeft, -1, 4, 0, false);
  EXPECT_EQ(R.TextBounds.Left, Client.Left + (W - (TextW + 3)) / 2 + 1);
}

} // namespace
