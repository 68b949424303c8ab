#include "editors/gwButtons.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/gwLookAndFeels.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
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
  for (Integer X = 6; X < B->Width() - 6; ++X)
    for (Integer Y = 6; Y < B->Height() - 6; ++Y)
      if (GetRValue(Pixel(B, X, Y)) < GetRValue(Face) / 2) ++Ink;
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

// The caption is measured and drawn in the button's own font, not in the
// one the device context held: its ink spans the width that font measures.
TEST_F(gwButtonsTest, TheCaptionTakesTheButtonsFont) {
  struct TCase {
    Integer Height;
    bool Bold;
  };
  for (const TCase Case : {TCase{-11, false}, TCase{-11, true}, TCase{-18, false}}) {
    SCOPED_TRACE(std::to_string(Case.Height) + (Case.Bold ? " bold" : ""));
    TForm* Form = NewForm();
    TgwButton* B = NewButton(Form, "Создать пост");
    B->SetBounds(20, 20, 200, 30);
    B->Font()->SetHeight(Case.Height);
    B->Font()->SetStyle(Case.Bold ? TFontStyles{fsBold} : TFontStyles{});
    Form->Show();
    SetFocus(Form->Handle()); // no focus rectangle among the ink
    Process();
    ASSERT_FALSE(B->Focused());
    TBitmap Measure(1, 1);
    Measure.Canvas()->Font()->Assign(B->Font());
    const Integer Width = Measure.Canvas()->TextWidth(B->Caption());
    const TColorRef Face = Pixel(B, 5, 5);
    Integer Left = B->Width(), Right = -1;
    for (Integer X = 4; X < B->Width() - 4; ++X)
      for (Integer Y = 4; Y < B->Height() - 4; ++Y)
        if (Pixel(B, X, Y) != Face) {
          Left = std::min(Left, X);
          Right = std::max(Right, X);
        }
    EXPECT_NEAR(Right - Left + 1, Width, 3);
    // Centred in the face.
    EXPECT_NEAR(Left, B->Width() - 1 - Right, 3);
    delete Form;
  }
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
  // In the canvas's font, which the layout measures with.
  const TSize Calc = Canvas->TextExtent(Caption);
  const Integer TextW = Calc.cx, TextH = Calc.cy;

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

// --- Drop-down kinds and menus -------------------------------------------------------

// A menu of a few items, whose popups the headless screen answers from a
// script; OnPopup records the alignment it is shown with.
class TDropDownFixture {
public:
  explicit TDropDownFixture(TComponent* Owner) : Menu(new TPopupMenu(Owner)) {
    for (const char* Caption : {"One", "Two", "Three"}) {
      auto* Item = new TMenuItem(Menu);
      Item->SetCaption(Caption);
      Menu->Items()->Add(Item);
    }
    Menu->SetOnPopup(TNotifyEvent(this, &TDropDownFixture::Shown));
    ClearPopupCalls();
  }
  void Shown(TObject*) { Alignments.push_back(Menu->Alignment()); }
  TPopupMenu* Menu;
  std::vector<TPopupAlignment> Alignments;
};

TPopupChoice Dismissed() {
  TPopupChoice Choice;
  Choice.Kind = TPopupChoice::Dismiss;
  return Choice;
}

struct TClickCounter {
  Integer Clicks = 0;
  void Call(TObject*) { ++Clicks; }
};

TEST_F(gwButtonsTest, SplitButtonOpensItsMenuFromTheArrowPartAndAltDown) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "Split");
  B->SetKind(gwbkDropDownButton);
  TDropDownFixture Drop(Form);
  B->SetDropDownMenu(Drop.Menu);
  TClickCounter Counter;
  B->SetOnClick(TNotifyEvent(&Counter, &TClickCounter::Call));
  Form->Show();
  Process();

  // The main part clicks.
  Click(B, 40, 12);
  Process();
  EXPECT_EQ(Counter.Clicks, 1);
  EXPECT_TRUE(PopupCalls().empty());

  // The right 15 pixels open the menu below the button, and do not click.
  ScriptPopupChoice(Dismissed());
  Click(B, B->Width() - 5, 12);
  Process();
  EXPECT_EQ(Counter.Clicks, 1);
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Menu, Drop.Menu);
  EXPECT_EQ(PopupCalls()[0].Point, B->ClientToScreen(TPoint{0, B->Height()}));
  EXPECT_EQ(Drop.Menu->PopupComponent(), B);
  // The close-up cleared the pressed look.
  EXPECT_FALSE(B->MenuShown());
  EXPECT_NE(B->PaintState(), gwbsPressed);

  // Alt+Down opens it from the keyboard.
  ScriptPopupChoice(Dismissed());
  B->SetFocus();
  Headless::WithKey(VK_MENU, [] { Headless::PressKey(VK_DOWN); });
  Process();
  EXPECT_EQ(PopupCalls().size(), 2u);
  EXPECT_EQ(Counter.Clicks, 1);

  // A drop-down button opens it from anywhere, and never clicks; Alt+Down
  // does nothing special there.
  B->SetKind(gwbkDropDown);
  Process();
  ScriptPopupChoice(Dismissed());
  Click(B, 20, 12);
  Process();
  EXPECT_EQ(PopupCalls().size(), 3u);
  Headless::WithKey(VK_MENU, [] { Headless::PressKey(VK_DOWN); });
  Process();
  EXPECT_EQ(PopupCalls().size(), 3u);
  EXPECT_EQ(Counter.Clicks, 1);
  ClearPopupCalls();
  delete Form;
}

// Near the work area's bottom the menu opens above the button; at its
// left or right edge the menu's alignment turns inwards, and is put back.
TEST_F(gwButtonsTest, DropDownMenuStaysInsideTheWorkArea) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "Menu");
  B->SetKind(gwbkDropDown);
  TDropDownFixture Drop(Form);
  B->SetDropDownMenu(Drop.Menu);
  Form->Show();
  Process();
  const TRect Work = gwWorkAreaAtPoint(B->ClientToScreen(TPoint{0, 0}));
  const Integer MenuHeight = gwPopupMenuHeight(Drop.Menu);
  ASSERT_GT(MenuHeight, 0);

  struct Case {
    const char* Name;
    TPoint ButtonAt; // screen top-left of the button
    TPopupAlignment Asked, Shown;
    bool Above;
  };
  const Case Cases[] = {
      {"middle", {300, 200}, paLeft, paLeft, false},
      {"near the bottom", {300, Work.Bottom - 30}, paLeft, paLeft, true},
      {"left edge, aligned left", {Work.Left, 200}, paLeft, paRight, false},
      {"right edge, aligned right", {Work.Right - 120, 200}, paRight, paLeft, false},
      {"centre", {300, 200}, paCenter, paCenter, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TPoint Now = B->ClientToScreen(TPoint{0, 0});
    Form->SetBounds(Form->Left() + C.ButtonAt.X - Now.X, Form->Top() + C.ButtonAt.Y - Now.Y,
                    Form->Width(), Form->Height());
    Process();
    B->SetPopupAlignment(C.Asked);
    Drop.Menu->SetAlignment(paCenter);
    Drop.Alignments.clear();
    ClearPopupCalls();
    ScriptPopupChoice(Dismissed());
    B->RequestDropDown();
    Process();
    ASSERT_EQ(PopupCalls().size(), 1u);
    const TPoint Top = B->ClientToScreen(TPoint{0, 0});
    const Integer X = C.Asked == paLeft ? 0 : C.Asked == paRight ? B->Width() : B->Width() / 2;
    const Integer Y =
        C.Above ? Top.Y + B->Height() - MenuHeight - B->Height() - 2 : Top.Y + B->Height();
    EXPECT_EQ(PopupCalls()[0].Point, (TPoint{Top.X + X, Y}));
    ASSERT_EQ(Drop.Alignments.size(), 1u);
    EXPECT_EQ(Drop.Alignments[0], C.Shown);
    EXPECT_EQ(Drop.Menu->Alignment(), paCenter);
  }
  ClearPopupCalls();
  delete Form;
}

// The handler may take the drop-down over, or swap the menu; a context
// menu opens at the click.
TEST_F(gwButtonsTest, DropDownHandlerAndContextMenu) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "Menus");
  B->SetKind(gwbkDropDown);
  TDropDownFixture Drop(Form), Other(Form), Context(Form);
  B->SetDropDownMenu(Drop.Menu);
  B->SetPopupMenu(Context.Menu);
  Form->Show();
  Process();
  struct THandler {
    TPopupMenu* Swap = nullptr;
    bool Handle = false;
    void Call(TObject*, TPopupMenu*& Menu, bool& Handled) {
      if (Swap) Menu = Swap;
      Handled = Handle;
    }
  } Handler;
  B->SetOnDropDownMenuPopup(TgwButtonDropDownMenuPopupEvent(&Handler, &THandler::Call));
  Handler.Handle = true;
  B->RequestDropDown();
  Process();
  EXPECT_TRUE(PopupCalls().empty());
  Handler.Handle = false;
  Handler.Swap = Other.Menu;
  ScriptPopupChoice(Dismissed());
  B->RequestDropDown();
  Process();
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Menu, Other.Menu);

  ClearPopupCalls();
  ScriptPopupChoice(Dismissed());
  const TPoint P = At(B, 30, 10);
  Headless::Click(P.X, P.Y, 1);
  Process();
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Menu, Context.Menu);
  EXPECT_EQ(PopupCalls()[0].Point, P);
  // Any other component is no menu.
  B->SetPopupMenu(Form);
  EXPECT_EQ(B->PopupMenu(), nullptr);
  // A freed menu is forgotten.
  delete Drop.Menu;
  EXPECT_EQ(B->DropDownMenu(), nullptr);
  ClearPopupCalls();
  delete Form;
}

// Under the sanitizers: a button freed in its own OnClick, and a menu freed
// while it shows.
TEST_F(gwButtonsTest, ButtonFreedInOnClickAndMenuFreedWhileShown) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "Free");
  struct TFreer {
    TObject* Victim;
    void Call(TObject*) { delete Victim; }
  } FreeButton{B};
  B->SetOnClick(TNotifyEvent(&FreeButton, &TFreer::Call));
  Form->Show();
  Process();
  Click(B, 30, 10);
  Process();
  EXPECT_EQ(Form->ControlCount(), 0);

  TgwButton* D = NewButton(Form, "Drop");
  D->SetKind(gwbkDropDown);
  auto* Menu = new TPopupMenu(Form);
  Menu->Items()->Add(new TMenuItem(Menu));
  D->SetDropDownMenu(Menu);
  TFreer FreeMenu{Menu};
  Menu->SetOnPopup(TNotifyEvent(&FreeMenu, &TFreer::Call));
  Process();
  ScriptPopupChoice(Dismissed());
  D->RequestDropDown();
  Process();
  EXPECT_EQ(D->DropDownMenu(), nullptr);
  EXPECT_FALSE(D->MenuShown());
  ClearPopupCalls();
  delete Form;
}

// State images of one size share a glyph list: each build takes the lowest
// free slot, a changed glyph frees its slots, and the last glyph gone takes
// the lists and the cache with it.
TEST_F(gwButtonsTest, GlyphsOfOneSizeShareACachedList) {
  TForm* Form = NewForm();
  auto Square = [](Integer ASize, TColor AColor) {
    auto Bitmap = std::make_unique<TBitmap>(ASize, ASize);
    Bitmap->Canvas()->Brush()->SetColor(clFuchsia);
    Bitmap->Canvas()->FillRect({0, 0, ASize, ASize});
    Bitmap->Canvas()->Brush()->SetColor(AColor);
    Bitmap->Canvas()->FillRect({2, 2, ASize - 2, ASize - 2});
    return Bitmap;
  };
  const auto Red = Square(16, clRed), Green = Square(16, clGreen), Big = Square(24, clBlue);
  TgwButton* A = NewButton(Form, "");
  TgwButton* B = NewChild<TgwButton>(Form, TRect{20, 60, 140, 85});
  TgwButton* C = NewChild<TgwButton>(Form, TRect{20, 100, 140, 125});
  A->SetGlyph(Red.get());
  B->SetGlyph(Green.get());
  C->SetGlyph(Big.get());
  Form->Show();
  Process();
  ASSERT_NE(gwGlyphCache(), nullptr);
  EXPECT_EQ(gwGlyphCache()->ListCount(), 2);
  ASSERT_NE(A->ButtonGlyph()->GlyphList(), nullptr);
  EXPECT_EQ(A->ButtonGlyph()->GlyphList(), B->ButtonGlyph()->GlyphList());
  EXPECT_NE(A->ButtonGlyph()->GlyphList(), C->ButtonGlyph()->GlyphList());
  const Integer SlotA = A->ButtonGlyph()->StateImageIndex(gwbsNormal);
  const Integer SlotB = B->ButtonGlyph()->StateImageIndex(gwbsNormal);
  EXPECT_EQ(std::min(SlotA, SlotB), 0);
  EXPECT_EQ(std::max(SlotA, SlotB), 1);
  // Each button shows its own image from the shared list.
  EXPECT_EQ(Pixel(A, A->Width() / 2, A->Height() / 2), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(B, B->Width() / 2, B->Height() / 2), ColorToRGB(clGreen));
  EXPECT_EQ(Pixel(C, C->Width() / 2, C->Height() / 2), ColorToRGB(clBlue));
  // A disabled state image is one more slot; a changed glyph frees A's.
  B->SetEnabled(false);
  Process();
  EXPECT_EQ(B->ButtonGlyph()->StateImageIndex(gwbsDisabled), 2);
  EXPECT_NE(Pixel(B, B->Width() / 2, B->Height() / 2), ColorToRGB(clGreen));
  A->SetGlyph(nullptr);
  Process();
  EXPECT_EQ(A->ButtonGlyph()->GlyphList(), nullptr);
  TgwButton* D = NewChild<TgwButton>(Form, TRect{200, 20, 320, 45});
  D->SetGlyph(Red.get());
  Process();
  EXPECT_EQ(D->ButtonGlyph()->StateImageIndex(gwbsNormal), SlotA);
  EXPECT_EQ(Pixel(D, D->Width() / 2, D->Height() / 2), ColorToRGB(clRed));
  // The 24-pixel list goes with its only glyph; the cache with the last.
  delete C;
  EXPECT_EQ(gwGlyphCache()->ListCount(), 1);
  delete Form;
  EXPECT_EQ(gwGlyphCache(), nullptr);
}

// A bitmap glyph's transparent colour shows the face; an image list's image
// stands in without a bitmap; a disabled button draws either greyed.
TEST_F(gwButtonsTest, GlyphsFromABitmapOrAnImageList) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "");
  // 16 x 16: a fuchsia background (the bottom-left pixel) around a red square.
  TBitmap Strip(16, 16);
  Strip.Canvas()->Brush()->SetColor(clFuchsia);
  Strip.Canvas()->FillRect({0, 0, 16, 16});
  Strip.Canvas()->Brush()->SetColor(clRed);
  Strip.Canvas()->FillRect({4, 4, 12, 12});
  Form->Show();
  Process();
  const auto Count = [&](TColor Color) {
    Integer N = 0;
    for (Integer X = 0; X < B->Width(); ++X)
      for (Integer Y = 0; Y < B->Height(); ++Y)
        N += Pixel(B, X, Y) == ColorToRGB(Color);
    return N;
  };
  B->SetGlyph(&Strip);
  Process();
  EXPECT_EQ(Count(clRed), 64);
  EXPECT_EQ(Count(clFuchsia), 0);

  auto* Images = new TCustomImageList(Form);
  Images->SetSize(16, 16);
  TBitmap Blue(16, 16);
  Blue.Canvas()->Brush()->SetColor(clBlue);
  Blue.Canvas()->FillRect({0, 0, 16, 16});
  Images->Add(&Blue, nullptr);
  B->SetGlyph(nullptr);
  B->ButtonGlyph()->SetImages(Images);
  B->ButtonGlyph()->SetImageIndex(0);
  Process();
  EXPECT_TRUE(B->ButtonGlyph()->HasImage());
  EXPECT_EQ(B->ButtonGlyph()->GlyphSize(), (TPoint{16, 16}));
  EXPECT_EQ(Count(clBlue), 256);
  B->SetEnabled(false);
  Process();
  EXPECT_EQ(Count(clBlue), 0);
  // An index past the list's end is no image.
  B->ButtonGlyph()->SetImageIndex(3);
  EXPECT_FALSE(B->ButtonGlyph()->HasImage());
  // A linked action's image index goes to the glyph.
  auto* Action = new TAction(Form);
  Action->SetImageIndex(0);
  B->SetAction(Action);
  EXPECT_EQ(B->ButtonGlyph()->ImageIndex(), 0);
  Process();
  EXPECT_EQ(Count(clBlue), 256);
  delete Form;
}

// Under active visual styles: the Office11 look and the native look paint
// through the themed push button, and a face that lets the parent through
// gets the parent's backdrop first.
class gwButtonsThemedTest : public TOverFakeVisualStyles<gwButtonsTest> {};

TEST_F(gwButtonsThemedTest, ThemedFacesAndTheParentBackdrop) {
  TForm* Form = NewForm();
  TgwButton* B = NewButton(Form, "OK");
  Form->Show();
  Process();
  struct TCase {
    TgwLookAndFeelKind Kind;
    bool Native;
    bool Themed;
  };
  const TCase Cases[] = {{lfOffice11, false, true}, {lfFlat, true, true}, {lfFlat, false, false}};
  for (const TCase& C : Cases) {
    B->LookAndFeel()->SetKind(C.Kind);
    B->LookAndFeel()->SetNativeStyle(C.Native);
    Themes.ClearCalls();
    B->Invalidate();
    Process();
    const std::vector<std::string> Faces = Backgrounds("BUTTON");
    EXPECT_EQ(!Faces.empty(), C.Themed) << C.Kind << " " << C.Native;
    if (C.Themed) {
      EXPECT_EQ(Faces.front().substr(0, 2), "1 ") << Faces.front();
    }
    EXPECT_EQ(B->GetPainter() == gwPainterClass<TgwWinXPLookAndFeelPainter>(), C.Themed);
  }
  B->LookAndFeel()->SetNativeStyle(true);
  for (Integer State = 1; State <= 5; ++State)
    Themes.SetPartiallyTransparent("BUTTON", 1, State, true);
  Themes.ClearCalls();
  B->Invalidate();
  Process();
  const auto& Calls = Themes.Calls();
  const auto Backdrop = std::find_if(Calls.begin(), Calls.end(), [&](const TFakeThemeCall& Call) {
    return Call.Function == "DrawThemeParentBackground" && Call.Window == B->Handle();
  });
  const auto Face = std::find_if(Calls.begin(), Calls.end(), [](const TFakeThemeCall& Call) {
    return Call.Function == "DrawThemeBackground" && Call.Part == 1;
  });
  ASSERT_NE(Backdrop, Calls.end());
  ASSERT_NE(Face, Calls.end());
  EXPECT_LT(Backdrop - Calls.begin(), Face - Calls.begin());
  delete Form;
}

} // namespace
