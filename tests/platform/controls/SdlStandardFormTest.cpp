// A form of standard controls on the SDL2 back end under a real X server:
// the test runs itself again under xvfb-run, clicks into the edit and types,
// ticks the check box, picks a list item and presses the button, all through
// the X test extension.

#include <gtest/gtest.h>

#include "tests/support/rtl/XvfbChild.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/BackEnd.h"
#include "tests/support/FormsTestSupport.h"

#include "XTestClient.h"

namespace {

constexpr char StandardFormChildVariable[] = "GW_XVFB_STANDARD_FORM_CHILD";

#if GW_HAVE_XTEST

struct TPressed {
  bool Done = false;
  void Click(TObject*) { Done = true; }
};

void RunStandardFormOnServer() {
  ChooseWindowBackEnd();
  ASSERT_STREQ(WindowBackEnd().Name(), "sdl2");
  TXTestClient X;
  ASSERT_TRUE(X.Connected());
  InitControls();
  {
    auto* Form = new TForm(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(40, 40, 400, 300);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 400, 40);
    Panel->SetCaption("Panel");
    auto* Label = new TLabel(Form);
    Label->SetParent(Panel);
    Label->SetBounds(8, 12, 0, 0);
    Label->SetCaption("&Name");
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 50, 200, 21);
    auto* Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(10, 80, 200, 100);
    auto* List = new TListBox(Form);
    List->SetParent(Form);
    List->SetBounds(220, 50, 170, 130);
    List->Items()->Add("one");
    List->Items()->Add("two");
    auto* Check = new TCheckBox(Form);
    Check->SetParent(Form);
    Check->SetBounds(10, 190, 150, 17);
    Check->SetCaption("Check");
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(220, 190, 75, 25);
    Button->SetCaption("OK");
    TPressed Pressed;
    Button->SetOnClick(TNotifyEvent(&Pressed, &TPressed::Click));
    Application->SetMainForm(Form);
    Form->Show();
    // The edit's white inside shows on the server.
    EXPECT_TRUE(PumpUntil([&] { return X.Pixel(40 + 100, 40 + 60) == 0xFFFFFF; }))
        << std::hex << X.Pixel(140, 100);
    X.Click(40 + 20, 40 + 60);
    EXPECT_TRUE(PumpUntil([&] { return Edit->Focused(); }));
    X.TypeLetter('h');
    X.TypeLetter('i');
    EXPECT_TRUE(PumpUntil([&] { return Edit->Text() == "hi"; })) << Edit->Text();
    X.Click(40 + 15, 40 + 198);
    EXPECT_TRUE(PumpUntil([&] { return Check->Checked(); }));
    const TRect Item = List->ItemRect(1);
    X.Click(40 + 230, 40 + 50 + Item.Top + 4);
    EXPECT_TRUE(PumpUntil([&] { return List->ItemIndex() == 1; }));
    X.Click(40 + 250, 40 + 200);
    EXPECT_TRUE(PumpUntil([&] { return Pressed.Done; }));
    Form->Close();
    EXPECT_TRUE(PumpUntil([&] { return Application->Terminated(); }));
    delete Form;
  }
  DoneControls();
  ResetWindowSystem();
}

#endif

TEST(StandardFormOnX, EditCheckBoxListAndButtonTakeRealInput) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(StandardFormChildVariable, "StandardFormOnX", RunStandardFormOnServer);
#endif
}

} // namespace
