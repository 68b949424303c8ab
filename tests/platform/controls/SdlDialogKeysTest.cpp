// A described form with a title bar on the SDL2 back end under a real X
// server, driven by the X test extension as a user would: the title bar
// shows its three buttons, Enter with a check box focused presses the default
// button, Esc closes the dialog that Enter opened, and the keys reach the
// form again once the dialog, or a window shown above the form, has gone.

#include <gtest/gtest.h>

#include "tests/support/rtl/XvfbChild.h"

#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/SystemInfo.h"
#include "tests/support/FormsTestSupport.h"

#include "XTestClient.h"

namespace {

constexpr char DialogKeysChildVariable[] = "GW_XVFB_DIALOG_KEYS_CHILD";

class TKeysForm : public TForm {
  GW_CLASS(TKeysForm, TForm)

public:
  TKeysForm(TComponent* AOwner, const String& Text) : TForm(AOwner) { ReadDescription(Text); }
  TCheckBox* Check = nullptr;
  TButton* Open = nullptr;
  TForm* Dialog = nullptr;
  std::vector<TModalResult> Results;
  String Typed;
  void OpenClick(TObject*) { Results.push_back(Dialog->ShowModal()); }
  void FormKey(TObject*, TKeyChar& Key) { Typed += char(Key); }
};

} // namespace

GW_DEFINE_CLASS(TKeysForm) {
  Class.Property("Check", &TKeysForm::Check, &TKeysForm::Check).Stored(false);
  Class.Property("Open", &TKeysForm::Open, &TKeysForm::Open).Stored(false);
  Class.Method("OpenClick", &TKeysForm::OpenClick);
}

namespace {

#if GW_HAVE_XTEST

const char* const KeysFormText = R"(object KeysForm: TKeysForm
  Left = 40
  Top = 40
  Caption = 'Keys'
  ClientWidth = 300
  ClientHeight = 120
  object Check: TCheckBox
    Left = 10
    Top = 20
    Width = 120
    Height = 17
    Caption = 'Check'
  end
  object Open: TButton
    Left = 200
    Top = 80
    Width = 75
    Height = 25
    Caption = 'Open'
    Default = True
    OnClick = OpenClick
  end
end
)";

void RunDialogKeysOnServer() {
  ChooseWindowBackEnd();
  ASSERT_STREQ(WindowBackEnd().Name(), "sdl2");
  TXTestClient X;
  ASSERT_TRUE(X.Connected());
  InitControls();
  RegisterClasses({TCheckBox::StaticClass(), TButton::StaticClass()});
  auto* Form = new TKeysForm(Application, KeysFormText);
  Form->Dialog = new TForm(Application);
  Form->Dialog->SetBounds(100, 100, 240, 120);
  auto* Cancel = new TButton(Form->Dialog);
  Cancel->SetParent(Form->Dialog);
  Cancel->SetBounds(80, 40, 75, 25);
  Cancel->SetCaption("Cancel");
  Cancel->SetCancel(true);
  Cancel->SetModalResult(mrCancel);
  Application->SetMainForm(Form);
  Form->Show();
  // Three raised buttons on the right of the title bar, the caption beside.
  const int F = GetSystemMetrics(SM_CXFRAME), Size = GetSystemMetrics(SM_CXSIZE);
  const int Right = Form->Left() + Form->Width() - F, Y = Form->Top() + F + 4;
  const unsigned long Face = ColorToRGB(clBtnFace);
  const unsigned long FaceOnX = (Face & 0xFF) << 16 | (Face & 0xFF00) | (Face >> 16 & 0xFF);
  for (const int X0 : {Right - Size + 2, Right - 2 * Size + 2, Right - 3 * Size + 4})
    EXPECT_TRUE(PumpUntil([&] { return X.Pixel(X0, Y) == FaceOnX; }))
        << X0 << ": " << std::hex << X.Pixel(X0, Y);
  // The check box focused by a click; Enter opens the dialog, Esc closes it.
  X.Click(Form->Left() + F + 15, Form->Top() + Form->Height() - Form->ClientHeight() - F + 28);
  EXPECT_TRUE(PumpUntil([&] { return Form->Check->Focused(); }));
  X.TypeKey("Return");
  X.TypeKey("Escape");
  EXPECT_TRUE(PumpUntil([&] { return Form->Results.size() == 1; }));
  EXPECT_EQ(Form->Results, std::vector<TModalResult>{mrCancel});
  // The keyboard comes back with the form: Space checks the focused box,
  // also once a window shown above it has gone again.
  EXPECT_TRUE(PumpUntil([&] { return Form->Check->Focused(); }));
  X.TypeKey("space");
  EXPECT_TRUE(PumpUntil([&] { return Form->Check->Checked(); }));
  auto* Tip = new TForm(Application);
  Tip->SetBorderStyle(bsNone);
  Tip->SetBounds(60, 200, 100, 60);
  Tip->Show();
  EXPECT_TRUE(PumpUntil([&] { return X.Pixel(70, 210) == FaceOnX; }));
  Tip->Hide();
  Form->Check->SetFocus();
  Form->SetKeyPreview(true);
  Form->SetOnKeyPress(TKeyPressEvent(Form, &TKeysForm::FormKey));
  X.TypeLetter('a');
  EXPECT_TRUE(PumpUntil([&] { return Form->Typed.find('a') != String::npos; }));
  delete Tip;
  Form->Close();
  EXPECT_TRUE(PumpUntil([&] { return Application->Terminated(); }));
  delete Form;
  UnRegisterClasses({TCheckBox::StaticClass(), TButton::StaticClass()});
  DoneControls();
  ResetWindowSystem();
}

#endif

TEST(DialogKeysOnX, TitleBarButtonsEnterAndEscTakeRealInput) {
#if !GW_HAVE_XTEST
  GTEST_SKIP() << "built without the X test extension";
#else
  RunSelfUnderXvfb(DialogKeysChildVariable, "DialogKeysOnX", RunDialogKeysOnServer);
#endif
}

} // namespace
