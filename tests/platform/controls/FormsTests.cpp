// Forms: focus and tab order through real keys, dialog keys, key preview,
// descriptions with nested controls and bound events, scaling, modal runs
// with scripted answers, exceptions reaching the application.

#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ListBoxes.h"
#include "platform/controls/ScrollBarControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class Forms : public FormsTest {
protected:
  std::vector<String> Log;
  void Note(const String& S) { Log.push_back(S); }
};

// A focusable control that logs its focus and key events by name.
class TLogged : public TTestPanel {
  GW_CLASS(TLogged, TTestPanel)

public:
  using TTestPanel::TTestPanel;
  std::vector<String>* Log = nullptr;
  LRESULT DlgCode = 0;
  void DoEnter() override {
    Log->push_back("enter " + Name());
    TTestPanel::DoEnter();
  }
  void DoExit() override {
    Log->push_back("exit " + Name());
    TTestPanel::DoExit();
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    Log->push_back("key " + Name() + " " + std::to_string(Key));
    TTestPanel::KeyDown(Key, Shift);
  }
  void KeyPress(TKeyChar& Key) override {
    Log->push_back("char " + Name() + " " + std::to_string(Integer(Key)));
    TTestPanel::KeyPress(Key);
  }
  void WMGetDlgCode(TMessage& M) { M.Result = DlgCode; }
};

} // namespace

GW_DEFINE_CLASS(TLogged) {
  Class.Message(WM_GETDLGCODE, &TLogged::WMGetDlgCode);
}

namespace {

TEST_F(Forms, TabAndArrowsMoveFocusInTabOrderWithExitBeforeEnter) {
  TForm* Form = NewForm();
  std::vector<TLogged*> C;
  for (const char* N : {"A", "B", "C"}) {
    auto* L = NewChild<TLogged>(Form, {0, 0, 20, 20});
    L->SetName(N);
    L->SetTabStop(true);
    L->Log = &Log;
    C.push_back(L);
  }
  C[2]->SetTabOrder(0); // C, A, B
  auto* Skipped = NewChild<TLogged>(Form, {0, 0, 20, 20});
  Skipped->SetName("D");
  Skipped->Log = &Log;
  Form->Show();
  Process();
  EXPECT_TRUE(C[2]->Focused()); // the first in tab order
  EXPECT_EQ(Form->ActiveControl(), C[2]);
  Log.clear();
  Headless::PressKey(VK_TAB);
  EXPECT_TRUE(C[0]->Focused());
  Headless::PressKey(VK_TAB);
  EXPECT_TRUE(C[1]->Focused());
  Headless::PressKey(VK_TAB); // wraps, skipping the control without a tab stop
  EXPECT_TRUE(C[2]->Focused());
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_TAB); });
  EXPECT_TRUE(C[1]->Focused());
  const std::vector<String> Expected = {"exit C",  "enter A",  "exit A", "enter B", "exit B",
                                        "enter C", "key C 16", "exit C", "enter B"};
  EXPECT_EQ(Log, Expected);
  // Arrows go to the next control whether it stops tabs or not.
  Headless::PressKey(VK_RIGHT);
  EXPECT_TRUE(Skipped->Focused());
  // A control that wants the arrows keeps them.
  Skipped->DlgCode = DLGC_WANTARROWS;
  Log.clear();
  Headless::PressKey(VK_RIGHT);
  EXPECT_TRUE(Skipped->Focused());
  EXPECT_EQ(Log, (std::vector<String>{"key D 39"}));
}

TEST_F(Forms, FocusEnterAndExitRunAlongTheParentChain) {
  TForm* Form = NewForm();
  auto* Outer = NewChild<TLogged>(Form, {0, 0, 100, 100});
  Outer->SetName("Outer");
  Outer->Log = &Log;
  auto* Inner = NewChild<TLogged>(Outer, {0, 0, 20, 20});
  Inner->SetName("Inner");
  Inner->Log = &Log;
  auto* Other = NewChild<TLogged>(Form, {150, 0, 170, 20});
  Other->SetName("Other");
  Other->Log = &Log;
  Form->Show();
  Process();
  Log.clear();
  Inner->SetFocus();
  Other->SetFocus();
  const std::vector<String> Expected = {"enter Outer", "enter Inner", "exit Inner", "exit Outer",
                                        "enter Other"};
  EXPECT_EQ(Log, Expected);
  EXPECT_EQ(Screen->ActiveControl(), Other);
  EXPECT_EQ(Screen->ActiveForm(), Form);
  // Hiding the focused control moves focus on; a hidden one cannot take it.
  Other->Hide();
  EXPECT_FALSE(Other->Focused());
  EXPECT_NE(Form->ActiveControl(), Other);
  EXPECT_THROW(Other->SetFocus(), EInvalidOperation);
}

// Hiding or disabling the focused control takes the focus away, and its
// exit handler may free it: nothing is read of it afterwards.
TEST_F(Forms, AControlFreedByItsExitHandlerMayBeHiddenOrDisabled) {
  struct TFreer {
    void Free(TObject* Sender) { delete Sender; }
  } Freer;
  for (bool Hide : {true, false}) {
    SCOPED_TRACE(Hide);
    TForm* Form = NewForm();
    auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 50, 50});
    NewChild<TTestPanel>(Form, {60, 0, 110, 50});
    TWeakRef<TTestPanel> Watch(Panel);
    Panel->SetOnExit(TNotifyEvent(&Freer, &TFreer::Free));
    Form->Show();
    Process();
    Panel->SetFocus();
    if (Hide)
      Panel->SetVisible(false);
    else
      Panel->SetEnabled(false);
    EXPECT_FALSE(Watch);
    delete Form;
  }
}

// A press focuses a standard control whose enter handler frees it: the
// press ends there.
TEST_F(Forms, AControlFreedByItsEnterHandlerWhenAPressFocusesIt) {
  struct TFreer {
    void Free(TObject* Sender) { delete Sender; }
  } Freer;
  const struct {
    const char* Name;
    TWinControl* (*Make)(TForm*);
  } Kinds[] = {
      {"edit",
       [](TForm* F) -> TWinControl* {
         return NewChild<TEdit>(F, {0, 0, 80, 20});
       }},
      {"button",
       [](TForm* F) -> TWinControl* {
         return NewChild<TButton>(F, {0, 0, 80, 20});
       }},
      {"list box",
       [](TForm* F) -> TWinControl* {
         return NewChild<TListBox>(F, {0, 0, 80, 60});
       }},
      {"scroll bar",
       [](TForm* F) -> TWinControl* {
         return NewChild<TScrollBar>(F, {0, 0, 80, 20});
       }},
  };
  for (const auto& Kind : Kinds) {
    SCOPED_TRACE(Kind.Name);
    TForm* Form = NewForm();
    auto* Other = NewChild<TTestPanel>(Form, {0, 100, 50, 150});
    TWinControl* Control = Kind.Make(Form);
    TWeakRef<TWinControl> Watch(Control);
    Form->Show();
    Process();
    Other->SetFocus();
    Process();
    Control->SetOnEnter(TNotifyEvent(&Freer, &TFreer::Free));
    Click(Control, 5, 5);
    Process();
    EXPECT_FALSE(Watch);
    delete Form;
  }
}

// A form not shown yet stores its active control and focuses it when shown;
// a hidden or disabled control is still refused.
TEST_F(Forms, ActiveControlOfAFormNotShownYetTakesFocusOnShow) {
  TForm* Form = NewForm();
  auto* First = NewChild<TLogged>(Form, {0, 0, 20, 20});
  First->SetName("First");
  First->Log = &Log;
  auto* Second = NewChild<TLogged>(Form, {30, 0, 50, 20});
  Second->SetName("Second");
  Second->Log = &Log;
  auto* Hidden = NewChild<TLogged>(Form, {60, 0, 80, 20});
  Hidden->Hide();
  auto* Disabled = NewChild<TLogged>(Form, {90, 0, 110, 20});
  Disabled->SetEnabled(false);
  EXPECT_NO_THROW(Form->SetActiveControl(Second));
  EXPECT_EQ(Form->ActiveControl(), Second);
  EXPECT_TRUE(Log.empty());
  EXPECT_THROW(Form->SetActiveControl(Hidden), EInvalidOperation);
  EXPECT_THROW(Form->SetActiveControl(Disabled), EInvalidOperation);
  // Focusing a control asks the hidden form for focus, which it cannot take.
  EXPECT_THROW(First->SetFocus(), EInvalidOperation);
  Form->SetActiveControl(Second);
  Form->Show();
  Process();
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(Log, (std::vector<String>{"enter Second"}));
}

TEST_F(Forms, KeysReachTheFocusedControlAfterThePreviewingForm) {
  TForm* Form = NewForm();
  auto* Box = NewChild<TLogged>(Form, {0, 0, 20, 20});
  Box->SetName("Box");
  Box->Log = &Log;
  Box->DlgCode = DLGC_WANTCHARS;
  struct THandlers {
    std::vector<String>* Log;
    void FormKey(TObject*, Word& Key, TShiftState) {
      Log->push_back("form key " + std::to_string(Key));
      if (Key == 'X') Key = 0; // taken
    }
    void FormChar(TObject*, TKeyChar& Key) { Log->push_back("form char " + std::to_string(Key)); }
  } H{&Log};
  Form->SetOnKeyDown(TKeyEvent(&H, &THandlers::FormKey));
  Form->SetOnKeyPress(TKeyPressEvent(&H, &THandlers::FormChar));
  Form->Show();
  Process();
  Box->SetFocus();
  Log.clear();
  Headless::TypeText("я"); // one whole code point
  Headless::PressKey('Q');
  EXPECT_EQ(Log,
            (std::vector<String>{"key Box 231", "char Box 1103", "key Box 81", "char Box 113"}));
  Log.clear();
  Form->SetKeyPreview(true);
  Headless::PressKey('Q');
  Headless::PressKey('X');
  // A key taken in OnKeyDown still gives its character, as the platform's does.
  EXPECT_EQ(Log, (std::vector<String>{"form key 81", "key Box 81", "form char 113", "char Box 113",
                                      "form key 88", "form char 120", "char Box 120"}));
}

// A form with a description, its fields and handlers published.
class TDescribedForm : public TForm {
  GW_CLASS(TDescribedForm, TForm)

public:
  explicit TDescribedForm(TComponent* AOwner, const String& Text) : TForm(AOwner) {
    ReadDescription(Text);
  }
  TTestPanel* TopPanel = nullptr;
  TTestPanel* Body = nullptr;
  TLogged* Field = nullptr;
  TTestShape* Mark = nullptr;
  std::vector<String> Events;
  void FormCreate(TObject*) { Events.push_back("create " + std::to_string(ControlCount())); }
  void BodyClick(TObject* Sender) {
    Events.push_back("click " + static_cast<TComponent*>(Sender)->Name());
  }
  void FieldEnter(TObject*) { Events.push_back("enter"); }
};

} // namespace

GW_DEFINE_CLASS(TDescribedForm) {
  Class.Property("TopPanel", &TDescribedForm::TopPanel, &TDescribedForm::TopPanel).Stored(false);
  Class.Property("Body", &TDescribedForm::Body, &TDescribedForm::Body).Stored(false);
  Class.Property("Field", &TDescribedForm::Field, &TDescribedForm::Field).Stored(false);
  Class.Property("Mark", &TDescribedForm::Mark, &TDescribedForm::Mark).Stored(false);
  Class.Method("FormCreate", &TDescribedForm::FormCreate);
  Class.Method("BodyClick", &TDescribedForm::BodyClick);
  Class.Method("FieldEnter", &TDescribedForm::FieldEnter);
}

namespace {

const char* const Description = R"(object DescribedForm: TDescribedForm
  Left = 120
  Top = 80
  Caption = 'Описание'
  ClientWidth = 320
  ClientHeight = 240
  Color = clBtnFace
  PixelsPerInch = 96
  Position = poDesigned
  ActiveControl = Field
  OnCreate = FormCreate
  object TopPanel: TTestPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 40
    Align = alTop
    Color = clRed
    object Field: TLogged
      Left = 10
      Top = 8
      Width = 100
      Height = 24
      TabStop = True
      OnEnter = FieldEnter
    end
  end
  object Body: TTestPanel
    Left = 0
    Top = 40
    Width = 320
    Height = 200
    Align = alClient
    Color = clBlue
    OnClick = BodyClick
    object Mark: TTestShape
      Left = 200
      Top = 100
      Width = 30
      Height = 30
      Color = clLime
    end
  end
end
)";

class Described : public Forms {
protected:
  void SetUp() override {
    RegisterClasses({TTestPanel::StaticClass(), TLogged::StaticClass(), TTestShape::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses(
        {TTestPanel::StaticClass(), TLogged::StaticClass(), TTestShape::StaticClass()});
  }
};

TEST_F(Described, AFormLoadsFromItsDescriptionShowsTakesFocusAndInputAndPaints) {
  auto* Form = new TDescribedForm(Application, Description);
  ASSERT_NE(Form->TopPanel, nullptr);
  ASSERT_NE(Form->Field, nullptr);
  EXPECT_EQ(Form->Field->Parent(), Form->TopPanel);
  EXPECT_EQ(Form->Mark->Parent(), Form->Body);
  EXPECT_EQ(Form->Events, (std::vector<String>{"create 2"}));
  EXPECT_EQ(Form->Caption(), "Описание");
  EXPECT_EQ(Form->ActiveControl(), Form->Field);
  std::vector<String> Log;
  Form->Field->Log = &Log;
  Form->Show();
  Process();
  EXPECT_TRUE(Form->Field->Focused());
  EXPECT_EQ(Form->ClientWidth(), 320);
  EXPECT_EQ(Form->Body->BoundsRect(), (TRect{0, 40, 320, 240}));
  EXPECT_EQ(Pixel(Form->TopPanel, 300, 5), ColorToRGB(clRed));
  EXPECT_EQ(Pixel(Form->Body, 5, 5), ColorToRGB(clBlue));
  EXPECT_EQ(Pixel(Form->Body, 210, 110), ColorToRGB(clLime));
  Click(Form->Body, 50, 50);
  Headless::PressKey('K');
  EXPECT_EQ(Form->Events, (std::vector<String>{"create 2", "enter", "click Body"}));
  EXPECT_EQ(Log, (std::vector<String>{"enter Field", "key Field 75", "char Field 107"}));
  // Closing the main form ends the application; a freed control leaves its field nil.
  delete Form->Mark;
  EXPECT_EQ(Form->Mark, nullptr);
  Application->SetMainForm(Form);
  Form->Close();
  MSG Msg;
  EXPECT_TRUE(PeekMessage(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Described, ADescriptionAt96PixelsPerInchIsScaledTo120) {
  Screen->SetPixelsPerInch(120);
  auto* Form = new TDescribedForm(Application, Description);
  EXPECT_EQ(Form->PixelsPerInch(), 120);
  EXPECT_EQ(Form->ClientWidth(), 400);
  EXPECT_EQ(Form->ClientHeight(), 300);
  EXPECT_EQ(Form->TopPanel->Height(), 50);
  EXPECT_EQ(Form->Field->BoundsRect(), (TRect{13, 10, 138, 40}));
  EXPECT_EQ(Form->Mark->BoundsRect(), (TRect{250, 125, 288, 163}));
  EXPECT_EQ(Form->Body->BoundsRect(), (TRect{0, 50, 400, 300}));
  EXPECT_EQ(Form->Font()->Height(), MulDiv(-11, 120, 96));
  EXPECT_EQ(Form->Field->Font()->Height(), Form->Font()->Height());
  EXPECT_EQ(Form->Left(), 120); // the position stays
}

TEST_F(Forms, ShowModalRunsANestedLoopUntilAScriptedAnswerSetsTheResult) {
  TForm* Dialog = NewForm(200, 200, 200, 150);
  auto* Ok = NewChild<TTestPanel>(Dialog, {10, 10, 60, 40});
  struct THandlers {
    TForm* Dialog;
    std::vector<String>* Log;
    void OkClick(TObject*) { Dialog->SetModalResult(mrOk); }
    void CloseQuery(TObject*, bool& CanClose) {
      Log->push_back("query");
      CanClose = Log->size() > 2; // refused once
    }
    void Shown(TObject*) { Log->push_back("show"); }
  } H{Dialog, &Log};
  Ok->SetOnClick(TNotifyEvent(&H, &THandlers::OkClick));
  Dialog->SetOnCloseQuery(TCloseQueryEvent(&H, &THandlers::CloseQuery));
  Dialog->SetOnShow(TNotifyEvent(&H, &THandlers::Shown));
  TForm* Main = NewForm();
  Main->Show();
  Process();
  bool MainDisabled = false;
  Headless::WhenIdle([&] {
    MainDisabled = !IsWindowEnabled(Main->Handle());
    EXPECT_TRUE(Dialog->FormState().Contains(fsModal));
    Click(Ok, 5, 5);
  });
  Headless::WhenIdle([&] { Click(Ok, 5, 5); });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_TRUE(MainDisabled);
  EXPECT_EQ(Log, (std::vector<String>{"show", "query", "query"}));
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_FALSE(Dialog->FormState().Contains(fsModal));
  EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
  EXPECT_EQ(Headless::PendingIdleActions(), 0u);
  // Esc-less close from the keyboard ends the loop with mrCancel.
  Headless::WhenIdle([] { Headless::WithKey(VK_MENU, [] { Headless::PressKey(VK_F4); }); });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  Dialog->Show();
  EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
}

TEST_F(Forms, AFormFreedInsideItsOwnModalLoopEndsTheLoop) {
  TForm* Dialog = NewForm(200, 200, 200, 150);
  auto* Button = NewChild<TTestPanel>(Dialog, {10, 10, 60, 40});
  struct THandlers {
    TForm* Dialog;
    void Free(TObject*) { delete Dialog; }
  } H{Dialog};
  Button->SetOnClick(TNotifyEvent(&H, &THandlers::Free));
  Headless::WhenIdle([&] { Click(Button, 5, 5); });
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(Forms, ExceptionsInHandlersReachTheApplicationAndTheLoopGoesOn) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 50, 50});
  struct THandlers {
    int Clicks = 0;
    void Raise(TObject*) {
      if (++Clicks == 2) Abort();
      throw EConvertError("Bad value");
    }
  } H;
  Panel->SetOnClick(TNotifyEvent(&H, &THandlers::Raise));
  Form->Show();
  Process();
  for (int I = 0; I < 3; ++I) // the second raises EAbort, which is silent
    Click(Panel, 5, 5);
  EXPECT_EQ(H.Clicks, 3);
  EXPECT_EQ(Application->ReportedExceptions(), (std::vector<String>{"Bad value", "Bad value"}));
  struct TCatcher {
    std::vector<String> Seen;
    void OnException(TObject* Sender, const Exception& E) {
      Seen.push_back(E.Message() + (Sender ? " from " + Sender->ClassName() : ""));
    }
  } Catcher;
  Application->SetOnException(TExceptionEvent(&Catcher, &TCatcher::OnException));
  Click(Panel, 5, 5);
  EXPECT_EQ(Catcher.Seen, (std::vector<String>{"Bad value from TTestPanel"}));
}

TEST_F(Forms, CloseAsksCloseQueryThenOnCloseDecidesWhatHappens) {
  TForm* Form = NewForm();
  struct THandlers {
    TCloseAction Action = caHide;
    bool Allow = true;
    void Query(TObject*, bool& CanClose) { CanClose = Allow; }
    void Close(TObject*, TCloseAction& A) { A = Action; }
  } H;
  Form->SetOnCloseQuery(TCloseQueryEvent(&H, &THandlers::Query));
  Form->SetOnClose(TCloseEvent(&H, &THandlers::Close));
  Form->Show();
  Process();
  H.Allow = false;
  Form->Close();
  EXPECT_TRUE(Form->Visible());
  H.Allow = true;
  H.Action = caNone;
  Form->Close();
  EXPECT_TRUE(Form->Visible());
  H.Action = caHide;
  Form->Close();
  EXPECT_FALSE(Form->Visible());
  Form->Show();
  H.Action = caFree;
  Form->Close(); // released once the queue is handled
  EXPECT_EQ(Screen->FormCount(), 1);
  Process();
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(Forms, PositionCentresAndStayOnTopAndAlphaReachTheWindow) {
  TForm* Form = NewForm(0, 0, 200, 100);
  Form->SetPosition(poDesktopCenter);
  Form->SetFormStyle(fsStayOnTop);
  Form->SetAlphaBlend(true);
  Form->SetAlphaBlendValue(180);
  Form->Show();
  Process();
  EXPECT_EQ(Form->BoundsRect(), (TRect{412, 334, 612, 434}));
  EXPECT_TRUE(GetWindowLong(Form->Handle(), GWL_EXSTYLE) & LONG(WS_EX_TOPMOST));
  BYTE Alpha = 0;
  DWORD Flags = 0;
  EXPECT_TRUE(GetLayeredWindowAttributes(Form->Handle(), nullptr, &Alpha, &Flags));
  EXPECT_EQ(Alpha, 180);
  EXPECT_TRUE(Flags & LWA_ALPHA);
}

} // namespace
