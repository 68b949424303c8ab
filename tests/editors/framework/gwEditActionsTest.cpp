// Actions reach what an editor edits: an action the focused editor does not
// take goes to its data binding, whether the editor or its inner edit holds
// the focus, and so does the action's update in the idle loop.

#include "tests/support/editors/gwEditTestFixture.h"

#include <functional>

#include "editors/framework/gwTextEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Menus.h"

namespace {

// Posts the field an editor is bound to; enabled while the field is being
// edited.
class TPostFieldAction : public TCustomAction {
  GW_CLASS(TPostFieldAction, TCustomAction)

public:
  using TCustomAction::TCustomAction;
  bool HandlesTarget(TObject* Target) override {
    return dynamic_cast<TTestFieldBinding*>(Target) != nullptr;
  }
  void ExecuteTarget(TObject* Target) override {
    ++Runs;
    static_cast<TTestFieldBinding*>(Target)->Edit()->PostValue(true);
  }
  void UpdateTarget(TObject* Target) override {
    SetEnabled(static_cast<TTestFieldBinding*>(Target)->IsModifiedNow());
  }

  Integer Runs = 0;
};

// The plain kind bound to the fake field: the editor itself has the focus.
class TBoundPlainEdit : public TTestPlainEdit {
  GW_CLASS(TBoundPlainEdit, TTestPlainEdit)

public:
  explicit TBoundPlainEdit(TComponent* AOwner) : TTestPlainEdit(AOwner, false) { SetUpEditor(); }
  TgwEditDataBindingClass DataBindingType() const override {
    return TTestFieldBinding::StaticClass();
  }
};

// The text editor bound to the fake field: its own inner edit has the focus.
class TBoundTextEdit : public TgwCustomTextEdit {
  GW_CLASS(TBoundTextEdit, TgwCustomTextEdit)

public:
  explicit TBoundTextEdit(TComponent* AOwner) : TgwCustomTextEdit(AOwner, false) { SetUpEditor(); }
  TgwEditDataBindingClass DataBindingType() const override {
    return TTestFieldBinding::StaticClass();
  }
};

void RunIdle() {
  Headless::WhenIdle([] {});
  Application->HandleMessage();
}

} // namespace

GW_DEFINE_CLASS(TPostFieldAction) {}
GW_DEFINE_CLASS(TBoundPlainEdit) {}
GW_DEFINE_CLASS(TBoundTextEdit) {}

TEST_F(EditControlTest, ActionsTheEditorLeavesReachItsBinding) {
  const struct {
    const char* Name;
    std::function<TgwCustomEdit*()> Make;
  } Kinds[] = {
      {"plain kind", [&] { return NewEdit<TBoundPlainEdit>(); }},
      {"kind with an inner edit", [&] { return NewEdit<TTestBoundEdit>(); }},
      {"text editor", [&] { return NewEdit<TBoundTextEdit>(); }},
  };
  for (const auto& Kind : Kinds) {
    SCOPED_TRACE(Kind.Name);
    TgwCustomEdit* Edit = Kind.Make();
    auto* Binding = static_cast<TTestFieldBinding*>(Edit->DataBinding());
    TEdit* Other = NewOther();
    auto* Action = new TPostFieldAction(Form);
    // A button follows the action's state as the idle loop updates it.
    auto* Button = NewChild<TButton>(Form, {300, 250, 380, 275});
    Button->SetAction(Action);
    THandler<void(TWMKey&, bool&)> ShortCuts{[&](TWMKey& Key, bool& Handled) {
      if (Key.CharCode() != VK_F5) return;
      Action->Execute();
      Handled = true;
    }};
    Form->SetOnShortCut(ShortCuts.Event<TShortCutEvent>());
    Binding->Field = String("old");
    Binding->RefreshEditDisplay();
    Edit->Properties()->SetClearKey(ShortCut(VK_DELETE, TShiftState{ssCtrl}));
    Edit->SetFocus();
    Process();
    RunIdle();
    EXPECT_FALSE(Button->Enabled());
    PressWith(VK_CONTROL, VK_DELETE); // the field goes into edit state
    RunIdle();
    EXPECT_TRUE(Button->Enabled());
    Press(VK_F5);
    EXPECT_EQ(Action->Runs, 1);
    ASSERT_EQ(Binding->Writes.size(), 1u);
    EXPECT_TRUE(VarIsNull(Binding->Writes[0]));
    RunIdle();
    EXPECT_FALSE(Button->Enabled());
    Press(VK_F5); // disabled now: it does not run
    EXPECT_EQ(Action->Runs, 1);
    // Another control has the focus: nobody takes the action.
    PressWith(VK_CONTROL, VK_DELETE);
    Other->SetFocus();
    Process();
    Binding->Writes.clear();
    Action->SetEnabled(true);
    EXPECT_FALSE(Action->Execute());
    EXPECT_EQ(Action->Runs, 1);
    Form->SetOnShortCut(TShortCutEvent());
    delete Button;
    delete Action;
    delete Other;
    delete Edit;
  }
}
