#include "tests/support/core/gwControlsTestSupport.h"

#include "core/gwPopupWindow.h"

namespace {

class gwPopupWindowTest : public gwControlsTestBase {
protected:
  TgwPopupWindow* Popup = nullptr;
  void SetUp() override {
    gwControlsTestBase::SetUp();
    SetMonitors({{sizeof(MONITORINFO), {0, 0, 800, 600}, {0, 0, 800, 570}, 1},
                 {sizeof(MONITORINFO), {800, 0, 1440, 480}, {800, 0, 1440, 480}, 0}});
    Popup = new TgwPopupWindow;
  }
  void TearDown() override { delete Popup; }
};

TEST_F(gwPopupWindowTest, PlacementFlipsAndClampsOnTwoMonitors) {
  struct TCase {
    const char* Name;
    TRect Anchor;
    Integer Width;
    bool Vertically;
    TgwPopupHorzPlacement Horz;
    TgwPopupVertPlacement Vert;
    TPoint Expected;
  };
  const TCase Cases[] = {
      {"more room above: opens above",
       {100, 500, 180, 520},
       200,
       true,
       phpLeft,
       pvpBottom,
       {100, 400}},
      {"less room above: stays below",
       {100, 30, 180, 500},
       200,
       true,
       phpLeft,
       pvpBottom,
       {100, 500}},
      {"wider than the area: left edges",
       {100, 100, 180, 120},
       900,
       true,
       phpLeft,
       pvpBottom,
       {0, 120}},
      {"right edges in line", {300, 100, 380, 120}, 200, true, phpRight, pvpBottom, {180, 120}},
      {"to the right, flips left", {700, 100, 780, 120}, 200, false, phpRight, pvpTop, {500, 100}},
      {"centred across, clamped",
       {750, 100, 790, 120},
       200,
       true,
       phpCentre,
       pvpBottom,
       {600, 120}},
      {"second monitor", {1300, 400, 1400, 420}, 200, true, phpLeft, pvpBottom, {1240, 300}},
      {"above, room only below: flips down",
       {100, 50, 180, 60},
       200,
       true,
       phpLeft,
       pvpTop,
       {100, 60}},
  };
  for (const auto& C : Cases) {
    Popup->SetBounds(0, 0, C.Width, 100);
    Popup->AnchorBounds = C.Anchor;
    Popup->OpensVertically = C.Vertically;
    Popup->HorzPlacement = C.Horz;
    Popup->VertPlacement = C.Vert;
    TPoint P;
    Popup->ComputePlacement(P);
    EXPECT_EQ(P, C.Expected) << C.Name;
    EXPECT_EQ(Popup->VertPlacement, C.Vert) << "the stored placement does not change";
  }
}

TEST_F(gwPopupWindowTest, AnchorInControlCoordinates) {
  TForm* Form = NewForm(100, 100, 300, 200);
  Form->Show();
  Popup->SetBounds(0, 0, 50, 40);
  Popup->AnchorControl = Form;
  Popup->AnchorBounds = {10, 20, 60, 40};
  TPoint P;
  Popup->ComputePlacement(P);
  EXPECT_EQ(P, Form->ClientToScreen({10, 40}));
}

TEST_F(gwPopupWindowTest, FrameInsetsAndFittingToChildren) {
  auto* Child = new TgwControl(Popup);
  Child->SetBounds(0, 0, 50, 20);
  Child->SetParent(Popup);
  Popup->ChangeFrameStyle(3);
  Popup->ContentMargin = 2;
  EXPECT_EQ(Popup->FrameWidth(), 2);
  EXPECT_EQ(Popup->HorzInsetTotal(), 8);
  Popup->FitToChildren();
  EXPECT_EQ(Child->BoundsRect(), (TRect{4, 4, 54, 24}));
  EXPECT_EQ(Popup->Width(), 58);
  EXPECT_EQ(Popup->Height(), 28);
  Popup->ChangeFrameStyle(1);
  EXPECT_EQ(Child->BoundsRect(), (TRect{0, 0, 50, 20}));
  Popup->FitToChildren();
  EXPECT_EQ(Child->BoundsRect(), (TRect{3, 3, 53, 23}));
  EXPECT_EQ(Popup->Width(), 56);
}

TEST_F(gwPopupWindowTest, ShowsBesideItsAnchorAndClosesWhenDeactivated) {
  TForm* Form = NewForm(100, 100, 300, 200);
  Form->Show();
  Headless::ProcessMessages();
  Popup->SetBounds(0, 0, 80, 60);
  Popup->AnchorControl = Form;
  Popup->AnchorBounds = {0, 0, 100, 20};
  Popup->ChangeFrameStyle(1);
  Popup->ShowPopup();
  Headless::ProcessMessages();
  EXPECT_TRUE(Popup->Visible());
  EXPECT_EQ(Popup->BoundsRect().TopLeft(), Form->ClientToScreen({0, 20}));
  EXPECT_EQ(Headless::ScreenPixel(Popup->Left(), Popup->Top() + 30), ColorToRGB(clWindowText));
  // Clicking the form takes the activation from the popup.
  const TPoint P = Form->ClientToScreen({150, 150});
  Headless::Click(P.X, P.Y);
  EXPECT_FALSE(Popup->Visible());
}

class TCaptionLog : public TForm {
public:
  explicit TCaptionLog(TComponent* AOwner) : TForm(AOwner) {}
  std::vector<WPARAM> NcActivations;

protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_NCACTIVATE) NcActivations.push_back(Message.WParam);
    TForm::WndProc(Message);
  }
};

TEST_F(gwPopupWindowTest, LosingTheApplicationClosesAndDimsThePreviousCaption) {
  auto* Form = new TCaptionLog(Application);
  Form->SetBounds(100, 100, 300, 200);
  Form->Show();
  Headless::ProcessMessages();
  Popup->SetBounds(0, 0, 80, 60);
  Popup->AnchorControl = Form;
  Popup->ShowPopup();
  // The popup took the activation, and the form's caption stayed active.
  EXPECT_TRUE(Headless::CaptionActive(Form->Handle()));
  Form->NcActivations.clear();
  SendMessage(Popup->Handle(), TWMActivateApp::Make(true, 0));
  EXPECT_TRUE(Form->NcActivations.empty());
  EXPECT_TRUE(Popup->Visible());
  SendMessage(Popup->Handle(), TWMActivateApp::Make(false, 0));
  ASSERT_FALSE(Form->NcActivations.empty());
  EXPECT_EQ(Form->NcActivations.front(), 0u);
  EXPECT_FALSE(Popup->Visible());
}

} // namespace
