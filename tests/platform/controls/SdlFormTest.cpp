// A form from its description on the SDL2 back end under a real X server:
// the test runs itself again under xvfb-run, shows the form, clicks and
// types through the X test extension, reads the pixels from the server and
// closes the form.

#include <gtest/gtest.h>

#include "tests/support/rtl/XvfbChild.h"

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/windows/BackEnd.h"
#include "tests/support/FormsTestSupport.h"

#include "XTestClient.h"

namespace {

constexpr char ChildVariable[] = "GW_XVFB_FORM_CHILD";

class TXForm : public TForm {
  GW_CLASS(TXForm, TForm)

public:
  TXForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TTestPanel* Header = nullptr;
  TTestPanel* Body = nullptr;
  bool Clicked = false;
  String Typed;
  void BodyClick(TObject*) { Clicked = true; }
  void BodyKey(TObject*, TKeyChar& Key) { Typed += char(Key); }
};

} // namespace

GW_DEFINE_CLASS(TXForm) {
  Class.Property("Header", &TXForm::Header, &TXForm::Header).Stored(false);
  Class.Property("Body", &TXForm::Body, &TXForm::Body).Stored(false);
  Class.Method("BodyClick", &TXForm::BodyClick);
  Class.Method("BodyKey", &TXForm::BodyKey);
}

namespace {

#if GW_HAVE_XTEST

const char* const XDescription = R"(object XForm: TXForm
  Left = 40
  Top = 40
  BorderStyle = bsNone
  ClientWidth = 300
  ClientHeight = 200
  object Header: TTestPanel
    Height = 50
    Align = alTop
    Color = clRed
  end
  object Body: TTestPanel
    Align = alClient
    Color = clBlue
    TabStop = True
    OnClick = BodyClick
    OnKeyPress = BodyKey
  end
end
)";

void RunOnServer() {
  ChooseWindowBackEnd();
  ASSERT_STREQ(WindowBackEnd().Name(), "sdl2");
  TXTestClient X;
  ASSERT_TRUE(X.Connected());
  InitControls();
  RegisterClasses({TTestPanel::StaticClass()});
  auto* Form = new TXForm(Application, XDescription);
  Application->SetMainForm(Form);
  Form->Show();
  EXPECT_TRUE(PumpUntil([&] { return X.Pixel(60, 60) == 0xFF0000; }))
      << std::hex << X.Pixel(60, 60);
  EXPECT_TRUE(PumpUntil([&] { return X.Pixel(100, 150) == 0x0000FF; }))
      << std::hex << X.Pixel(100, 150);
  X.Click(120, 150);
  EXPECT_TRUE(PumpUntil([&] { return Form->Clicked; }));
  Form->Body->SetFocus();
  X.TypeLetter('k');
  EXPECT_TRUE(PumpUntil([&] { return Form->Typed == "k"; })) << Form->Typed;
  Form->Close(); // the main form: the application ends
  EXPECT_TRUE(PumpUntil([&] { return Application->Terminated(); }));
  delete Form;
  UnRegisterClasses({TTestPanel::StaticClass()});
  DoneControls();
  ResetWindowSystem();
}

#endif

TEST(FormOnX, ADescribedFormShowsTakesInputAndClosesOnTheServer) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(ChildVariable, "FormOnX", RunOnServer);
#endif
}

} // namespace
