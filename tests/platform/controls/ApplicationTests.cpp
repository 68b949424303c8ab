// The application's loop, the screen and the mouse, dialog keys and
// characters broadcast to the controls, the wheel, cursors and sizing to the
// children.

#include <functional>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/SystemMenus.h"
#include "platform/rtl/Locale.h"
#include "tests/support/FormsTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class ApplicationRun : public FormsTest {};

TEST_F(ApplicationRun, RunShowsTheMainFormAndEndsWhenItCloses) {
  TForm* Main = nullptr;
  Application->CreateForm(Main);
  TForm* Second = nullptr;
  Application->CreateForm(Second);
  EXPECT_EQ(Application->MainForm(), Main);
  Headless::WhenIdle([&] {
    EXPECT_TRUE(IsWindowVisible(Main->Handle()));
    EXPECT_FALSE(Second->Visible());
    PostMessage(Main->Handle(), WM_CLOSE, 0, 0);
  });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  delete Main;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationRun, ScreenAndMouseAnswerFromTheWindowSystem) {
  EXPECT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(Screen->Height(), 768);
  EXPECT_EQ(Screen->WorkAreaRect(), (TRect{0, 0, 1024, 738}));
  EXPECT_EQ(Screen->MonitorCount(), 1);
  ASSERT_NE(Screen->Monitors(0), nullptr);
  EXPECT_TRUE(Screen->Monitors(0)->Primary());
  EXPECT_EQ(Screen->MonitorFromPoint({5000, 5000}), Screen->Monitors(0));
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
  EXPECT_EQ(Screen->Cursors(crHandPoint), LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
  Mouse->SetCursorPos({40, 50});
  EXPECT_EQ(Mouse->CursorPos(), (TPoint{40, 50}));
  EXPECT_EQ(Mouse->DragThreshold(), GetSystemMetrics(SM_CXDRAG));
  Mouse->SetDragThreshold(9);
  EXPECT_EQ(Mouse->DragThreshold(), 9);
  EXPECT_EQ(Mouse->WheelScrollLines(), 3);
  TForm* A = NewForm();
  TForm* B = NewForm(300, 300, 100, 100);
  EXPECT_EQ(Screen->FormCount(), 2);
  A->Show();
  Process();
  EXPECT_EQ(Screen->ActiveForm(), A);
  B->Show();
  Process();
  EXPECT_EQ(Screen->ActiveForm(), B);
  delete B;
  EXPECT_EQ(Screen->FormCount(), 1);
  // Another application taking over deactivates this one, once.
  struct TAppEvents {
    std::vector<String> Log;
    void Activate(TObject*) { Log.push_back("activate"); }
    void Deactivate(TObject*) { Log.push_back("deactivate"); }
  } Events;
  Application->SetOnActivate(TNotifyEvent(&Events, &TAppEvents::Activate));
  Application->SetOnDeactivate(TNotifyEvent(&Events, &TAppEvents::Deactivate));
  SetApplicationActive(false);
  EXPECT_FALSE(Application->Active());
  SetApplicationActive(true);
  EXPECT_TRUE(Application->Active());
  EXPECT_EQ(Events.Log, (std::vector<String>{"deactivate", "activate"}));
  // Minimising hides every window of the application; restoring brings them back.
  Application->Minimize();
  EXPECT_TRUE(Application->Minimized());
  EXPECT_FALSE(IsWindowVisible(A->Handle()));
  Application->Restore();
  EXPECT_TRUE(IsWindowVisible(A->Handle()));
  EXPECT_FALSE(Application->Minimized());
}

TEST_F(ApplicationRun, RestoringActivatesTheFormThatWasActiveBeforeMinimising) {
  // A tool window stays shown beside the active form; the order the windows
  // are hidden in must not hand it the activation.
  TForm* Tool = NewForm(300, 300, 100, 100);
  TForm* Main = NewForm();
  Tool->Show();
  Main->Show();
  Process();
  ASSERT_EQ(Screen->ActiveForm(), Main);
  Application->Minimize();
  Application->Restore();
  Process();
  EXPECT_TRUE(IsWindowVisible(Tool->Handle()));
  EXPECT_EQ(Screen->ActiveForm(), Main);
}

// A button-like control: takes Enter as the default one, Esc as the cancel
// one, and its accelerator character.
class TDialogButton : public TTestPanel {
  GW_CLASS(TDialogButton, TTestPanel)

public:
  using TTestPanel::TTestPanel;
  Word Key = 0;
  char Accel = 0;
  int Pressed = 0;
  void CMDialogKey(TMessage& M) {
    if (M.WParam == Key) {
      ++Pressed;
      M.Result = 1;
    }
  }
  void CMDialogChar(TMessage& M) {
    if (M.WParam == WPARAM(Accel)) {
      ++Pressed;
      M.Result = 1;
    }
  }
};

} // namespace

GW_DEFINE_CLASS(TDialogButton) {
  Class.Message(CM_DIALOGKEY, &TDialogButton::CMDialogKey);
  Class.Message(CM_DIALOGCHAR, &TDialogButton::CMDialogChar);
}

namespace {

TEST_F(ApplicationRun, EnterEscAndAcceleratorsReachTheControlsThatTakeThem) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 200, 200});
  auto* Default = NewChild<TDialogButton>(Panel, {0, 0, 20, 20});
  Default->Key = VK_RETURN;
  auto* Cancel = NewChild<TDialogButton>(Form, {100, 0, 120, 20});
  Cancel->Key = VK_ESCAPE;
  Cancel->Accel = 'c';
  auto* Focus = NewChild<TTestPanel>(Form, {0, 250, 20, 270});
  Focus->SetTabStop(true);
  Form->Show();
  Process();
  Focus->SetFocus();
  Headless::PressKey(VK_RETURN);
  Headless::PressKey(VK_ESCAPE);
  EXPECT_EQ(Default->Pressed, 1);
  EXPECT_EQ(Cancel->Pressed, 1);
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('C'); });
  EXPECT_EQ(Cancel->Pressed, 2);
  // A disabled control's window hears no keys.
  Cancel->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(Cancel->Handle()));
}

TEST_F(ApplicationRun, TheWheelGoesToTheHandlerOrUpTheParents) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 100, 100});
  auto* Inner = NewChild<TTestPanel>(Panel, {10, 10, 50, 50});
  struct TWheel {
    std::vector<Integer> Deltas;
    bool Take = true;
    void OnWheel(TObject*, TShiftState, Integer Delta, TPoint, bool& Handled) {
      Deltas.push_back(Delta);
      Handled = Take;
    }
  } PanelWheel, InnerWheel;
  Panel->SetOnMouseWheel(TMouseWheelEvent(&PanelWheel, &TWheel::OnWheel));
  Inner->SetOnMouseWheel(TMouseWheelEvent(&InnerWheel, &TWheel::OnWheel));
  InnerWheel.Take = false;
  Form->Show();
  Process();
  Inner->SetFocus();
  MoveTo(Inner, 5, 5);
  Headless::Wheel(-120);
  EXPECT_EQ(InnerWheel.Deltas, (std::vector<Integer>{-120}));
  EXPECT_EQ(PanelWheel.Deltas, (std::vector<Integer>{-120}));
}

// The cursor tests run on a panel of a class that leaves the pointer's
// questions to the standard handling (its window answers them without its
// procedure while that gives the same answer) and on one that does not.
using TCursorPanelMaker = TWinControl* (*)(TWinControl* Parent, TRect R);

struct TCursorPanelKind {
  const char* Name;
  TCursorPanelMaker Make;
};

class CursorRun : public ApplicationRun {
protected:
  static std::vector<TCursorPanelKind> PanelKinds() {
    return {
        {"TPanel", [](TWinControl* P, TRect R) -> TWinControl* { return NewChild<TPanel>(P, R); }},
        {"TTestPanel",
         [](TWinControl* P, TRect R) -> TWinControl* { return NewChild<TTestPanel>(P, R); }}};
  }
};

TEST_F(CursorRun, CursorsFollowTheControlUnderThePointerAndTheScreensOverride) {
  for (const TCursorPanelKind& Kind : PanelKinds()) {
    SCOPED_TRACE(Kind.Name);
    TForm* Form = NewForm();
    auto* Panel = Kind.Make(Form, {0, 0, 100, 100});
    Panel->SetCursor(crHandPoint);
    auto* Shape = NewChild<TTestShape>(Panel, {50, 50, 70, 70});
    Shape->SetCursor(crIBeam);
    Form->Show();
    Process();
    MoveTo(Panel, 5, 5);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_HAND);
    MoveTo(Panel, 55, 55);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_IBEAM);
    Screen->SetCursor(crHourGlass);
    MoveTo(Panel, 6, 6);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_WAIT);
    Screen->SetCursor(crDefault);
    MoveTo(Panel, 7, 7);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_HAND);
    // Without cursors of its own the panel shows the class's.
    Panel->SetCursor(crDefault);
    MoveTo(Panel, 8, 8);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
    delete Form;
  }
}

// The parent skips the search for a graphic child under the pointer while
// neither it nor any of them has a cursor of its own: a cursor set later,
// after the pointer passed, must still show.
TEST_F(CursorRun, AGraphicChildsCursorSetLaterShowsOverIt) {
  for (const TCursorPanelKind& Kind : PanelKinds()) {
    SCOPED_TRACE(Kind.Name);
    TForm* Form = NewForm();
    auto* Panel = Kind.Make(Form, {0, 0, 100, 100});
    auto* Shape = NewChild<TTestShape>(Panel, {50, 50, 70, 70});
    Form->Show();
    Process();
    MoveTo(Panel, 55, 55);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
    Shape->SetCursor(crIBeam);
    MoveTo(Panel, 56, 56);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_IBEAM);
    MoveTo(Panel, 5, 5);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
    Shape->SetCursor(crDefault);
    MoveTo(Panel, 57, 57);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
    // The parent's own cursor: over the child, the child's default answers.
    Panel->SetCursor(crHandPoint);
    MoveTo(Panel, 58, 58);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
    MoveTo(Panel, 6, 6);
    EXPECT_EQ(StandardCursorId(GetCursor()), IDC_HAND);
    delete Form;
  }
}

TEST_F(ApplicationRun, AutoSizeFitsAParentToItsChildren) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 10, 10});
  Panel->SetBorderWidth(2);
  NewChild<TTestPanel>(Panel, {0, 0, 40, 30});
  NewChild<TTestPanel>(Panel, {20, 20, 90, 60});
  Panel->SetAutoSize(true);
  EXPECT_EQ(Panel->Width(), 92);
  EXPECT_EQ(Panel->Height(), 62);
}

TEST_F(ApplicationRun, ShiftF10OpensTheFocusedControlsMenuAtItsCorner) {
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {30, 40, 100, 100});
  Panel->SetTabStop(true);
  auto* Menu = new TPopupMenu(Form);
  Panel->SetPopupMenu(Menu);
  Form->Show();
  Process();
  Panel->SetFocus();
  ClearPopupCalls();
  ScriptPopupChoice({});
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_F10); });
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Point, Panel->ClientToScreen({0, 0}));
}

} // namespace

namespace {

TEST_F(ApplicationRun, AnIntlChangeReloadsTheFormatsAndReachesEveryControl) {
  const TSavedLocale Saved;
  TForm* Form = NewForm();
  auto* Panel = NewChild<TTestPanel>(Form, {0, 0, 50, 50});
  auto* Shape = NewChild<TTestShape>(Panel, {0, 0, 10, 10});
  std::vector<LPARAM> Seen;
  struct TSpy {
    TControl* Control;
    TWndMethod Old;
    std::vector<LPARAM>* Seen;
    void Proc(TMessage& M) {
      if (M.Msg == CM_WININICHANGE) Seen->push_back(M.LParam);
      Old(M);
    }
  } Spy{Shape, Shape->WindowProc(), &Seen};
  Shape->SetWindowProc(TWndMethod(&Spy, &TSpy::Proc));
  Form->Show();
  Process();
  FormatSettings.DecimalSeparator = '#';
  BroadcastSettingChange(0, "intl");
  Process();
  EXPECT_NE(FormatSettings.DecimalSeparator, '#');
  EXPECT_EQ(Seen.size(), 1u);
  Application->SetUpdateFormatSettings(false);
  FormatSettings.DecimalSeparator = '#';
  BroadcastSettingChange(0, "intl");
  Process();
  EXPECT_EQ(FormatSettings.DecimalSeparator, '#');
  delete Form;
}

} // namespace

namespace {

TEST_F(ApplicationRun, ControlsFollowTheirActionAndClicksRunIt) {
  TForm* Form = NewForm();
  auto* Action = new TAction(Form);
  Action->SetCaption("Run");
  Action->SetHint("Runs it");
  struct TRuns {
    int Count = 0;
    void Execute(TObject*) { ++Count; }
  } Runs;
  Action->SetOnExecute(TNotifyEvent(&Runs, &TRuns::Execute));
  auto* A = NewChild<TTestPanel>(Form, {0, 0, 40, 40});
  auto* B = NewChild<TTestShape>(Form, {50, 0, 90, 40});
  A->SetAction(Action);
  B->SetAction(Action);
  EXPECT_EQ(A->Caption(), "Run");
  EXPECT_EQ(B->Hint(), "Runs it");
  Action->SetCaption("Go");
  EXPECT_EQ(B->Caption(), "Go");
  Form->Show();
  Process();
  Click(A, 5, 5);
  Click(B, 5, 5);
  EXPECT_EQ(Runs.Count, 2);
  Action->SetEnabled(false);
  EXPECT_FALSE(A->Enabled());
  Click(A, 5, 5);
  EXPECT_EQ(Runs.Count, 2);
  // The idle loop asks the actions of visible controls to update.
  struct TUpdates {
    int Count = 0;
    void Update(TObject*) { ++Count; }
  } Updates;
  Action->SetOnUpdate(TNotifyEvent(&Updates, &TUpdates::Update));
  Process();
  Headless::WhenIdle([] {});
  Application->HandleMessage();
  EXPECT_EQ(Updates.Count, 1);
  delete B; // a client going leaves the action whole
  Action->SetEnabled(true);
  delete Action; // and an action going leaves its clients unlinked
  EXPECT_EQ(A->Action(), nullptr);
  EXPECT_TRUE(A->Enabled());
  EXPECT_FALSE(A->ExecuteAction(nullptr));
}

// However an action ends (delete, its owner, the stack), its clients are
// unlinked.
TEST_F(ApplicationRun, AnActionEndingAnyWayLeavesItsClientsUnlinked) {
  TForm* Form = NewForm();
  auto* Client = NewChild<TTestPanel>(Form, {0, 0, 10, 10});
  auto* Other = NewChild<TTestPanel>(Form, {10, 0, 20, 10});
  auto Link = [&](TBasicAction* Action) {
    Client->SetAction(Action);
    Other->SetAction(Action);
  };
  {
    auto* Action = new TAction(nullptr);
    Link(Action);
    delete Action;
    EXPECT_EQ(Client->Action(), nullptr);
    EXPECT_EQ(Other->Action(), nullptr);
  }
  {
    auto* Owner = new TComponent(nullptr);
    Link(new TAction(Owner));
    delete Owner;
    EXPECT_EQ(Client->Action(), nullptr);
    EXPECT_EQ(Other->Action(), nullptr);
  }
  {
    TAction Action(nullptr);
    Link(&Action);
  }
  EXPECT_EQ(Client->Action(), nullptr);
  EXPECT_EQ(Other->Action(), nullptr);
  Client->SetCaption("still here");
  EXPECT_EQ(Client->Caption(), "still here");
}

// A client that runs an action when its action changes.
class TActingPanel : public TTestPanel {
public:
  using TTestPanel::TTestPanel;
  std::function<void()> Reaction;
  Integer Changes = 0;
  void ActionChange(TBasicAction* Sender, bool CheckDefaults) override {
    TTestPanel::ActionChange(Sender, CheckDefaults);
    ++Changes;
    if (Reaction) Reaction();
  }
};

// A client freed by another while the action tells them is not told; one
// that frees the action ends the walk.
TEST_F(ApplicationRun, ClientsMayFreeEachOtherAndTheActionWhileItChanges) {
  TForm* Form = NewForm();
  auto* Action = new TAction(Form);
  auto* First = NewChild<TActingPanel>(Form, {0, 0, 10, 10});
  auto* Victim = NewChild<TActingPanel>(Form, {10, 0, 20, 10});
  auto* Last = NewChild<TActingPanel>(Form, {20, 0, 30, 10});
  for (TActingPanel* Each : {First, Victim, Last})
    Each->SetAction(Action);
  First->Reaction = [&] { FreeAndNil(Victim); };
  Action->SetCaption("Go");
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(Last->Caption(), "Go");
  First->Reaction = [&] { FreeAndNil(Action); };
  const Integer LastChanges = Last->Changes;
  Action->SetCaption("Stop");
  EXPECT_EQ(Action, nullptr);
  EXPECT_EQ(Last->Changes, LastChanges);
  EXPECT_EQ(Last->Action(), nullptr);
}

} // namespace

namespace {

TEST_F(ApplicationRun, AFormsSystemMenuLosesCommandsByPositionAndByCommand) {
  TForm* Form = NewForm();
  HMENU Menu = GetSystemMenu(Form->Handle(), 0);
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(Menu), 6);
  EXPECT_TRUE(DeleteMenu(Menu, SC_MAXIMIZE, MF_BYCOMMAND));
  EXPECT_TRUE(DeleteMenu(Menu, 0, MF_BYPOSITION)); // restore
  EXPECT_FALSE(DeleteMenu(Menu, SC_MAXIMIZE, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(Menu, 9, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(Menu), 4);
  EXPECT_EQ(GetMenuItemID(Menu, 0), SC_MOVE);
  EXPECT_EQ(GetSystemMenu(Form->Handle(), 0), Menu);
  EXPECT_EQ(GetSystemMenu(Form->Handle(), 1), nullptr);
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(Form->Handle(), 0)), 6);
  EXPECT_EQ(GetSystemMenu(nullptr, 0), nullptr);
}

} // namespace

namespace {

// Clears the text of the edit it runs on; the form, when it takes forms,
// counts. Its update tells whether there is text to clear.
class TClearAction : public TCustomAction {
  GW_CLASS(TClearAction, TCustomAction)

public:
  using TCustomAction::TCustomAction;
  bool HandlesTarget(TObject* Target) override {
    return dynamic_cast<TEdit*>(Target) || (TakesForms && dynamic_cast<TCustomForm*>(Target));
  }
  void ExecuteTarget(TObject* Target) override {
    if (auto* Edit = dynamic_cast<TEdit*>(Target))
      Edit->SetText("");
    else
      ++FormRuns;
  }
  void UpdateTarget(TObject* Target) override {
    auto* Edit = dynamic_cast<TEdit*>(Target);
    SetEnabled(!Edit || !Edit->Text().empty());
  }

  bool TakesForms = false;
  Integer FormRuns = 0;
};

} // namespace

GW_DEFINE_CLASS(TClearAction) {}

// An action without its own handler runs on the focused control when it
// takes it, else on the form; with a handler it never goes to them.
TEST_F(ApplicationRun, AnActionWithoutHandlerRunsOnTheFocusedControlOrItsForm) {
  TForm* Form = NewForm();
  auto* Edit = NewChild<TEdit>(Form, {10, 10, 110, 31});
  auto* Other = NewChild<TButton>(Form, {10, 50, 110, 75});
  auto* Action = new TClearAction(Form);
  Form->Show();
  Edit->SetText("text");
  Edit->SetFocus();
  Process();
  EXPECT_TRUE(Action->Update());
  EXPECT_TRUE(Action->Enabled());
  EXPECT_TRUE(Action->Execute());
  EXPECT_EQ(Edit->Text(), "");
  // Nothing left to clear: the update disables it and it does not run.
  Action->TakesForms = true;
  EXPECT_FALSE(Action->Execute());
  EXPECT_EQ(Action->FormRuns, 0);
  // A focused control it does not take: the form.
  Other->SetFocus();
  Process();
  EXPECT_TRUE(Action->Execute());
  EXPECT_EQ(Action->FormRuns, 1);
  Action->TakesForms = false;
  EXPECT_FALSE(Action->Execute());
  // Its own handler: nothing else is asked.
  struct TRuns {
    Integer Count = 0;
    void Run(TObject*) { ++Count; }
  } Runs;
  Action->SetOnExecute(TNotifyEvent(&Runs, &TRuns::Run));
  Edit->SetText("kept");
  Edit->SetFocus();
  Process();
  EXPECT_TRUE(Action->Execute());
  EXPECT_EQ(Runs.Count, 1);
  EXPECT_EQ(Edit->Text(), "kept");
}
