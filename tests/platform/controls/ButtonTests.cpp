// Push buttons, check boxes and radio buttons: clicks by mouse, Space and
// Enter, default and cancel buttons of a modal dialog, the BM_ messages,
// owner drawing, and their classic look.

#include <functional>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class ButtonTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  std::vector<String> Clicks;

  void SetUp() override {
    Form = NewForm();
    Form->Show();
  }
  void Clicked(TObject* Sender) { Clicks.push_back(static_cast<TComponent*>(Sender)->Name()); }

public:
  TForm* DialogToOpen = nullptr;
  std::vector<TModalResult> Results;
  void OpenDialog(TObject*) { Results.push_back(DialogToOpen->ShowModal()); }

protected:
  template <class T> T* Add(const char* Name, TRect R) {
    auto* C = NewChild<T>(Form, R);
    C->SetName(Name);
    C->SetCaption(Name);
    C->SetOnClick(TNotifyEvent(this, &ButtonTest::Clicked));
    return C;
  }
};

TEST_F(ButtonTest, PushButtonClicksOnReleaseInsideAndBySpaceAndEnter) {
  auto* B = Add<TButton>("B", {10, 10, 85, 35});
  Process();
  MoveTo(B, 10, 10);
  Headless::PressMouse();
  EXPECT_EQ(SendMessage(B->Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  MoveTo(B, 200, 10); // dragged off: released outside, no click
  EXPECT_FALSE(B->Pressed());
  Headless::ReleaseMouse();
  EXPECT_TRUE(Clicks.empty());
  Click(B, 10, 10);
  EXPECT_EQ(Clicks.size(), 1u);
  EXPECT_TRUE(B->Focused());
  Headless::KeyDown(VK_SPACE);
  EXPECT_TRUE(B->Pressed());
  EXPECT_EQ(Clicks.size(), 1u); // on release only
  Headless::KeyUp(VK_SPACE);
  EXPECT_EQ(Clicks.size(), 2u);
  Headless::PressKey(VK_RETURN);
  EXPECT_EQ(Clicks.size(), 3u);
  SendMessage(B->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Clicks.size(), 4u);
  B->SetEnabled(false);
  Click(B, 10, 10);
  EXPECT_EQ(Clicks.size(), 4u);
}

TEST_F(ButtonTest, AcceleratorsMatchTheWholeTypedCharacter) {
  // U+10041 cut to 16 bits would read as 'A' and press "&A".
  auto* Focus = Add<TButton>("Focus", {10, 10, 85, 35});
  auto* Accel = Add<TButton>("Accel", {10, 50, 85, 75});
  Accel->SetCaption("&A");
  Process();
  struct TCase {
    const char* Typed;
    bool Alt;
    bool Presses;
  };
  for (const TCase& C : {TCase{"\U00010041", false, false}, TCase{"\U00010041", true, false},
                         TCase{"a", false, true}, TCase{"a", true, true}}) {
    Focus->SetFocus();
    Clicks.clear();
    auto Type = [&] { Headless::TypeText(C.Typed); };
    if (C.Alt)
      Headless::WithKey(VK_MENU, Type);
    else
      Type();
    EXPECT_EQ(Clicks, C.Presses ? std::vector<String>{"Accel"} : std::vector<String>{})
        << C.Typed << (C.Alt ? " with Alt" : "");
  }
}

TEST_F(ButtonTest, DefaultAndCancelButtonsAnswerAModalDialog) {
  auto* Dialog = new TForm(Application);
  Dialog->SetBounds(200, 200, 300, 150);
  auto* Edit = NewChild<TEdit>(Dialog, {10, 10, 200, 31});
  auto* Ok = NewChild<TButton>(Dialog, {10, 80, 85, 105});
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  auto* Cancel = NewChild<TButton>(Dialog, {100, 80, 175, 105});
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  Headless::WhenIdle([&] {
    Edit->SetFocus();
    Headless::TypeText("да");
    Headless::PressKey(VK_RETURN);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_EQ(Edit->Text(), "да");

  Headless::WhenIdle([] { Headless::PressKey(VK_ESCAPE); });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);

  // Focus on the cancel button makes it the one Enter presses.
  Headless::WhenIdle([&] {
    Cancel->SetFocus();
    EXPECT_FALSE(Ok->Active());
    EXPECT_TRUE(Cancel->Active());
    Headless::PressKey(VK_RETURN);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);

  Headless::WhenIdle([&] { Click(Ok, 5, 5); });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  delete Dialog;
}

// The application's key handling runs inside its message hook: a dialog
// opened from there by a key gets its keys handled all the same.
TEST_F(ButtonTest, KeysWorkInADialogOpenedByEnterOnTheDefaultButton) {
  auto* Dialog = new TForm(Application);
  Dialog->SetBounds(200, 200, 300, 150);
  auto* Ok = NewChild<TButton>(Dialog, {10, 80, 85, 105});
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  auto* Cancel = NewChild<TButton>(Dialog, {100, 80, 175, 105});
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  auto* Open = Add<TButton>("Open", {10, 10, 85, 35});
  Open->SetDefault(true);
  DialogToOpen = Dialog;
  Open->SetOnClick(TNotifyEvent(this, &ButtonTest::OpenDialog));
  NewChild<TEdit>(Form, {10, 50, 100, 71})->SetFocus();
  Headless::WhenIdle([] { Headless::PressKey(VK_ESCAPE); });
  Headless::PressKey(VK_RETURN);
  Headless::WhenIdle([] { Headless::PressKey(VK_RETURN); });
  Headless::PressKey(VK_RETURN);
  EXPECT_EQ(Results, (std::vector<TModalResult>{mrCancel, mrOk}));
  EXPECT_EQ(Headless::PendingIdleActions(), 0u);
  delete Dialog;
}

// Only a focused push button takes the default from the default button: with
// a check box or radio button focused it keeps its frame and Enter presses it.
TEST_F(ButtonTest, AFocusedCheckBoxOrRadioButtonLeavesEnterToTheDefaultButton) {
  auto* Ok = Add<TButton>("Ok", {10, 10, 85, 35});
  Ok->SetDefault(true);
  auto* Check = Add<TCheckBox>("Check", {10, 50, 150, 67});
  auto* Radio = Add<TRadioButton>("Radio", {10, 80, 150, 97});
  for (TButtonControl* Focused : std::initializer_list<TButtonControl*>{Check, Radio}) {
    SCOPED_TRACE(Focused->Name());
    Focused->SetFocus();
    Process();
    EXPECT_TRUE(Ok->Active());
    EXPECT_EQ(Pixel(Ok, 0, 0), ColorToRGB(clWindowFrame));
    Clicks.clear();
    Headless::PressKey(VK_RETURN);
    EXPECT_EQ(Clicks, std::vector<String>{"Ok"});
  }
  EXPECT_FALSE(Check->Checked());
}

// The default role follows the focus: a focused push button takes the frame,
// the window style and Enter; the default button gets them back when the focus
// leaves push buttons. Buttons on a panel hear it as well as the form's own.
TEST_F(ButtonTest, TheFocusedPushButtonTakesTheDefaultRoleAndGivesItBack) {
  auto* Ok = Add<TButton>("Ok", {10, 10, 85, 35});
  Ok->SetDefault(true);
  auto* Panel = NewChild<TPanel>(Form, {100, 0, 300, 60});
  auto* Other = NewChild<TButton>(Panel, {10, 10, 85, 35});
  Other->SetName("Other");
  Other->SetOnClick(Ok->OnClick());
  auto* Edit = NewChild<TEdit>(Form, {10, 100, 100, 121});
  Edit->SetName("Edit");
  const auto IsDefault = [](TButton* B) {
    return (GetWindowLong(B->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
  };
  struct TStep {
    TWinControl* Focus;
    TButton* Default;
    TButton* Plain;
  };
  for (const TStep& S : {TStep{Edit, Ok, Other}, TStep{Other, Other, Ok}, TStep{Edit, Ok, Other},
                         TStep{Ok, Ok, Other}, TStep{Other, Other, Ok}}) {
    SCOPED_TRACE(S.Focus->Name() + " focused");
    S.Focus->SetFocus();
    Process();
    EXPECT_TRUE(IsDefault(S.Default));
    EXPECT_FALSE(IsDefault(S.Plain));
    EXPECT_EQ(Pixel(S.Default, 0, 0), ColorToRGB(clWindowFrame));
    EXPECT_NE(Pixel(S.Plain, 0, 0), ColorToRGB(clWindowFrame));
    Clicks.clear();
    Headless::PressKey(VK_RETURN);
    EXPECT_EQ(Clicks, std::vector<String>{S.Default->Name()});
  }
}

TEST_F(ButtonTest, CheckBoxCyclesItsStatesByClickSpaceAndMessages) {
  auto* C = Add<TCheckBox>("C", {10, 10, 150, 27});
  Process();
  Click(C, 5, 8);
  EXPECT_EQ(C->State(), cbChecked);
  Headless::PressKey(VK_SPACE);
  EXPECT_EQ(C->State(), cbUnchecked);
  C->SetAllowGrayed(true);
  Click(C, 5, 8);
  EXPECT_EQ(C->State(), cbGrayed);
  EXPECT_EQ(SendMessage(C->Handle(), BM_GETCHECK, 0, 0), LRESULT(BST_INDETERMINATE));
  Click(C, 5, 8);
  EXPECT_EQ(C->State(), cbChecked);
  EXPECT_EQ(Clicks.size(), 4u);
  // The window's own state changes without a click.
  SendMessage(C->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(C->Checked());
  EXPECT_EQ(Clicks.size(), 4u);
  C->SetChecked(true); // by code: the platform's click event
  EXPECT_EQ(Clicks.size(), 5u);
}

TEST_F(ButtonTest, RadioButtonsOfOneParentExcludeEachOtherSilently) {
  auto* A = Add<TRadioButton>("A", {10, 10, 120, 27});
  auto* B = Add<TRadioButton>("B", {10, 30, 120, 47});
  auto* Panel = NewChild<TTestPanel>(Form, {200, 10, 350, 60});
  auto* Other = NewChild<TRadioButton>(Panel, {5, 5, 100, 22});
  Other->SetChecked(true);
  A->SetChecked(true);
  Clicks.clear();
  Click(B, 5, 8);
  EXPECT_TRUE(B->Checked());
  EXPECT_FALSE(A->Checked());
  EXPECT_TRUE(Other->Checked()); // another group
  EXPECT_EQ(Clicks, (std::vector<String>{"B"}));
  Click(B, 5, 8); // a checked radio button stays checked
  EXPECT_TRUE(B->Checked());
  Headless::Advance(GetDoubleClickTime() + 1);
  Integer DoubleClicks = 0;
  struct TCounter {
    Integer* N;
    void Count(TObject*) { ++*N; }
  } Counter{&DoubleClicks};
  A->SetOnDblClick(TNotifyEvent(&Counter, &TCounter::Count));
  const TPoint P = At(A, 5, 8);
  Headless::DoubleClick(P.X, P.Y);
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_TRUE(A->Checked());
}

// An owner-drawn button: the parent's WM_DRAWITEM comes back to it.
class TDrawnButton : public TButton {
  GW_CLASS(TDrawnButton, TButton)

public:
  using TButton::TButton;
  std::vector<UINT> States;
  void CNDrawItem(TMessage& Message) {
    const auto* Item = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
    EXPECT_EQ(Item->CtlType, ODT_BUTTON);
    EXPECT_EQ(Item->hwndItem, Handle());
    States.push_back(Item->itemState);
    Message.Result = 1;
  }

protected:
  void CreateParams(TCreateParams& Params) override {
    TButton::CreateParams(Params);
    Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
};

// An owner-drawn radio button, measured by its owner when its window is made.
class TDrawnRadio : public TRadioButton {
  GW_CLASS(TDrawnRadio, TRadioButton)

public:
  using TRadioButton::TRadioButton;
  std::vector<MEASUREITEMSTRUCT> Measured;
  void CNMeasureItem(TMessage& Message) {
    auto* Item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    Measured.push_back(*Item);
    Item->itemWidth = UINT(Width());
    Item->itemHeight = UINT(Height());
  }

protected:
  void CreateParams(TCreateParams& Params) override {
    TRadioButton::CreateParams(Params);
    Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
};
} // namespace

GW_DEFINE_CLASS(TDrawnButton) {
  Class.Message(CN_DRAWITEM, &TDrawnButton::CNDrawItem);
}

GW_DEFINE_CLASS(TDrawnRadio) {
  Class.Message(CN_MEASUREITEM, &TDrawnRadio::CNMeasureItem);
}

namespace {

TEST_F(ButtonTest, OwnerDrawnRadioButtonIsMeasuredWhenItsWindowIsMade) {
  auto* R = NewChild<TDrawnRadio>(Form, {10, 10, 110, 27});
  Process();
  ASSERT_TRUE(R->HandleAllocated());
  ASSERT_EQ(R->Measured.size(), 1u);
  EXPECT_EQ(R->Measured[0].CtlType, ODT_BUTTON);
  EXPECT_EQ(R->Measured[0].CtlID, UINT(GetWindowLong(R->Handle(), GWL_ID)));
  EXPECT_EQ(R->Measured[0].itemWidth, 100u);
  EXPECT_EQ(R->Measured[0].itemHeight, 17u);
  R->SetWidth(120);
  R->RecreateWnd();
  Process();
  ASSERT_EQ(R->Measured.size(), 2u);
  EXPECT_EQ(R->Measured[1].itemWidth, 120u);
}

TEST_F(ButtonTest, OwnerDrawnButtonIsDrawnThroughItsParentWithItsState) {
  auto* B = NewChild<TDrawnButton>(Form, {10, 10, 85, 35});
  Process();
  ASSERT_FALSE(B->States.empty());
  MoveTo(B, 10, 10);
  Headless::PressMouse();
  Process();
  EXPECT_EQ(B->States.back() & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(B->States.back() & ODS_SELECTED, 0u);
  B->SetDefault(true);
  auto* E = NewChild<TEdit>(Form, {10, 50, 100, 71});
  E->SetFocus();
  B->Invalidate();
  Process();
  EXPECT_EQ(B->States.back() & (ODS_DEFAULT | ODS_FOCUS), ODS_DEFAULT);
}

TEST_F(ButtonTest, ClassicLookOfButtonsAndBoxes) {
  auto* B = Add<TButton>("Ok", {10, 10, 85, 35});
  B->SetDefault(true);
  auto* E = NewChild<TEdit>(Form, {10, 100, 100, 121});
  E->SetFocus();
  auto* C = Add<TCheckBox>("Check", {10, 50, 150, 67});
  C->SetChecked(true);
  Process();
  // The default button's dark frame, then its raised face.
  EXPECT_EQ(Pixel(B, 0, 0), ColorToRGB(clWindowFrame));
  EXPECT_EQ(Pixel(B, 1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Pixel(B, 74 - 2, 24 - 2), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(B, 10, 12), ColorToRGB(clBtnFace));
  // The box: white inside with a dark check mark.
  const Integer BoxTop = (17 - 13) / 2;
  EXPECT_EQ(Pixel(C, 3, BoxTop + 3), ColorToRGB(clWindow));
  bool Mark = false;
  for (Integer X = 3; X < 10; ++X)
    for (Integer Y = BoxTop + 3; Y < BoxTop + 10; ++Y)
      Mark |= Pixel(C, X, Y) == ColorToRGB(clWindowText);
  EXPECT_TRUE(Mark);
  // Disabled captions are engraved: a highlight copy shows.
  B->SetEnabled(false);
  bool Engraved = false;
  for (Integer X = 20; X < 60; ++X)
    for (Integer Y = 5; Y < 20; ++Y)
      Engraved |= Pixel(B, X, Y) == ColorToRGB(clBtnHighlight);
  EXPECT_TRUE(Engraved);
  // A focused button takes the default frame and shows the dotted focus
  // rectangle inside it.
  auto* F = Add<TButton>("F", {100, 10, 175, 35});
  F->SetFocus();
  Process();
  bool Dotted = false;
  EXPECT_TRUE(F->Focused());
  EXPECT_EQ(Pixel(F, 0, 0), ColorToRGB(clWindowFrame));
  for (Integer X = 4; X < 70; ++X)
    Dotted |= Pixel(F, X, 4) == ColorToRGB(clBlack);
  EXPECT_TRUE(Dotted);
}

// A push button is not erased before it paints: in each look, a repaint over
// a stray colour leaves none of it and gives the same pixels as before.
TEST_F(ButtonTest, PushButtonRepaintCoversItsWholeFaceWithoutAnErase) {
  auto* B = Add<TButton>("Ok", {10, 10, 85, 35});
  auto* Other = Add<TButton>("Other", {100, 10, 175, 35});
  const auto Snapshot = [&] {
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < B->Height(); ++Y)
      for (Integer X = 0; X < B->Width(); ++X)
        Pixels.push_back(Pixel(B, X, Y));
    return Pixels;
  };
  const std::pair<const char*, std::function<void()>> Looks[] = {
      {"plain", [] {}},
      {"default", [&] { B->SetDefault(true); }},
      {"focused", [&] { B->SetFocus(); }},
      {"pressed", [&] { B->Perform(BM_SETSTATE, 1, 0); }},
      {"disabled",
       [&] {
         Other->SetFocus();
         B->Perform(BM_SETSTATE, 0, 0);
         B->SetEnabled(false);
       }},
  };
  for (const auto& [Name, Apply] : Looks) {
    SCOPED_TRACE(Name);
    Apply();
    Process();
    const std::vector<COLORREF> Painted = Snapshot();
    HDC DC = GetDC(B->Handle());
    const RECT All{0, 0, B->Width(), B->Height()};
    const COLORREF Old = SetDCBrushColor(DC, RGB(255, 0, 255));
    FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(DC, Old);
    ReleaseDC(B->Handle(), DC);
    ASSERT_EQ(Pixel(B, 5, 5), RGB(255, 0, 255));
    B->Invalidate();
    Process();
    EXPECT_EQ(Snapshot(), Painted);
  }
}

// Controls repaint through a DC that comes back from the kept ones with the
// objects the last paint let go of. After each change of the button's font
// or the panel's colour, the changed control looks different from before and
// as a new one made in that state looks.
TEST_F(ButtonTest, RepaintsFollowFontAndColourChangesBetweenPaints) {
  auto* B = Add<TButton>("Ok", {10, 10, 85, 35});
  auto* P = NewChild<TPanel>(Form, {10, 50, 110, 80});
  P->SetCaption("Panel");
  Process();
  const auto Snapshot = [](TControl* C) {
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < C->Height(); ++Y)
      for (Integer X = 0; X < C->Width(); ++X)
        Pixels.push_back(Pixel(C, X, Y));
    return Pixels;
  };
  const auto Panel = [](TControl* C) { return static_cast<TPanel*>(C); };
  struct TChange {
    const char* Name;
    bool OfPanel;
    std::function<void(TControl*)> Apply;
  };
  const TChange Changes[] = {
      {"font colour", false, [](TControl* C) { C->Font()->SetColor(clRed); }},
      {"font size", false, [](TControl* C) { C->Font()->SetSize(14); }},
      {"bold", false, [](TControl* C) { C->Font()->SetStyle({fsBold}); }},
      {"smaller and plain again", false,
       [](TControl* C) {
         C->Font()->SetStyle({});
         C->Font()->SetSize(8);
       }},
      {"panel colour", true, [&](TControl* C) { Panel(C)->SetColor(clHighlight); }},
      {"panel colour back", true, [&](TControl* C) { Panel(C)->SetColor(clBtnFace); }},
  };
  for (std::size_t Done = 0; Done < std::size(Changes); ++Done) {
    const TChange& Change = Changes[Done];
    SCOPED_TRACE(Change.Name);
    TControl* Changed = Change.OfPanel ? static_cast<TControl*>(P) : B;
    const std::vector<COLORREF> Before = Snapshot(Changed);
    Change.Apply(Changed);
    // Both repaint, one after the other through the same kept DC.
    B->Invalidate();
    P->Invalidate();
    Process();
    EXPECT_NE(Snapshot(Changed), Before);
    auto* FreshButton = NewChild<TButton>(Form, {200, 10, 275, 35});
    FreshButton->SetCaption("Ok");
    auto* FreshPanel = NewChild<TPanel>(Form, {200, 50, 300, 80});
    FreshPanel->SetCaption("Panel");
    for (std::size_t I = 0; I <= Done; ++I)
      Changes[I].Apply(Changes[I].OfPanel ? static_cast<TControl*>(FreshPanel) : FreshButton);
    Process();
    EXPECT_EQ(Snapshot(B), Snapshot(FreshButton));
    EXPECT_EQ(Snapshot(P), Snapshot(FreshPanel));
    delete FreshButton;
    delete FreshPanel;
  }
}

} // namespace
