// How a value travels through an editor: assignments and their notices,
// typing refused by OnEditing, validation with its three outcomes, posting
// stand-alone and in place, Escape, the clear key, and the order of focus
// entry and exit.

#include "tests/support/editors/gwEditTestFixture.h"

#include "editors/framework/gwEditErrors.h"
#include "platform/controls/Menus.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"

namespace {

struct TNoticeLog {
  Integer Changes = 0, ValueChanges = 0;
  void Change(TObject*) { ++Changes; }
  void ValueChanged(TObject*) { ++ValueChanges; }
};

} // namespace

TEST_F(EditControlTest, AssignmentsNotifyOnlyRealChanges) {
  struct Case {
    const char* Name;
    bool Comparer;
    Variant First, Second;
    Integer Expected; // value-changed notices of the second assignment
  } Cases[] = {
      {"same value twice", true, Variant(1.5), Variant(1.5), 0},
      {"1 after 1.0", true, Variant(1.0), Variant(Integer(1)), 1},
      {"another value", true, Variant(String("a")), Variant(String("b")), 1},
      {"no comparer", false, Variant(String("a")), Variant(String("b")), 0},
  };
  for (const Case& C : Cases) {
    TTestTextEdit* Edit = NewEdit();
    auto* Properties = static_cast<TTestTextEditProperties*>(Edit->Properties());
    Properties->Comparer = C.Comparer;
    TNoticeLog Log;
    Properties->SetOnEditValueChanged(TNotifyEvent(&Log, &TNoticeLog::ValueChanged));
    Properties->SetOnChange(TNotifyEvent(&Log, &TNoticeLog::Change));
    Edit->SetEditValue(C.First);
    Log = {};
    Edit->SetEditValue(C.Second);
    EXPECT_EQ(Log.ValueChanges, C.Expected) << C.Name;
    EXPECT_EQ(Log.Changes, 0) << C.Name; // typing, not assignments, fires OnChange
    EXPECT_EQ(Edit->ShownText(), VarToStr(C.Second)) << C.Name;
    EXPECT_FALSE(Edit->IsModified()) << C.Name;
    delete Edit;
  }
}

TEST_F(EditControlTest, HeldBackNoticesFireOnceWhenReplayed) {
  TTestTextEdit* Edit = NewEdit();
  TNoticeLog Log;
  Edit->Properties()->SetOnEditValueChanged(TNotifyEvent(&Log, &TNoticeLog::ValueChanged));
  Edit->HoldingChangeNotices([&] {
    Edit->HoldingChangeNotices([&] {
      Edit->SetEditValue(String("a"));
      Edit->SetEditValue(String("b"));
    });
    EXPECT_EQ(Log.ValueChanges, 0); // still held once
  });
  EXPECT_EQ(Log.ValueChanges, 1);
  Edit->DroppingChangeNotices([&] { Edit->SetEditValue(String("c")); }); // no replay
  EXPECT_EQ(Log.ValueChanges, 1);
}

namespace {

struct TValidator {
  enum TMode { Accept, KeepText, EmptyText, ChangeValue } Mode = Accept;
  Integer Calls = 0;
  void Validate(TObject*, Variant& AValue, TCaption& AText, bool& AError) {
    ++Calls;
    switch (Mode) {
    case Accept:
      break;
    case KeepText:
      AError = true;
      break;
    case EmptyText:
      AError = true;
      AText = "";
      break;
    case ChangeValue:
      AError = true;
      AValue = String("fixed");
      break;
    }
  }
};

} // namespace

TEST_F(EditControlTest, ValidationOnEnterKeepsOrReplacesTheShownText) {
  const String Preset = "Invalid input value. Use escape key to abandon changes";
  struct Case {
    TValidator::TMode Mode;
    std::vector<String> Reported;
    String Shown;
    bool Selected, Modified;
    Variant Value;
  } Cases[] = {
      {TValidator::Accept, {}, "abc", false, true, Variant(String("abc"))},
      {TValidator::KeepText, {Preset}, "abc", true, true, Null()},
      {TValidator::EmptyText, {}, "abc", true, true, Null()},
      {TValidator::ChangeValue, {Preset}, "fixed", true, true, Null()},
  };
  for (const Case& C : Cases) {
    TTestTextEdit* Edit = NewEdit();
    Edit->Properties()->SetValidateOnEnter(true);
    TValidator Validator;
    Validator.Mode = C.Mode;
    Edit->Properties()->SetOnValidate(TgwEditValidateEvent(&Validator, &TValidator::Validate));
    Edit->SetFocus();
    Process();
    Type("abc");
    Application->ClearReportedExceptions();
    Press(VK_RETURN);
    EXPECT_EQ(Validator.Calls, 1) << Integer(C.Mode);
    EXPECT_EQ(Reported(), C.Reported) << Integer(C.Mode);
    EXPECT_EQ(Edit->ShownText(), C.Shown) << Integer(C.Mode);
    EXPECT_EQ(Edit->Inner()->SelLength() == Integer(C.Shown.size()), C.Selected) << Integer(C.Mode);
    EXPECT_TRUE(Edit->Inner()->Focused()) << Integer(C.Mode);
    EXPECT_EQ(Edit->IsModified(), C.Modified) << Integer(C.Mode);
    EXPECT_EQ(VarToStr(Edit->EditValue()), VarToStr(C.Value)) << Integer(C.Mode);
    // An unmodified editor validates without the handler.
    Validator.Calls = 0;
    Edit->MarkValueTaken();
    EXPECT_TRUE(Edit->ValidateEdit(true));
    EXPECT_EQ(Validator.Calls, 0);
    delete Edit;
  }
}

TEST_F(EditControlTest, AFailedValueOfAnUnfocusableEditorCountsAsValidated) {
  TTestTextEdit* Edit = NewEdit();
  TValidator Validator;
  Validator.Mode = TValidator::KeepText;
  Edit->Properties()->SetOnValidate(TgwEditValidateEvent(&Validator, &TValidator::Validate));
  Edit->SetEnabled(false);
  Edit->MarkModified();
  EXPECT_THROW(Edit->ValidateEdit(true), EgwEditValidationError);
  EXPECT_TRUE(Edit->IsValidatedSinceChange());
  EXPECT_TRUE(Edit->ValidateEdit(true));
  EXPECT_EQ(Validator.Calls, 1);
}

TEST_F(EditControlTest, AStandAlonePostErrorRefocusesBeepsAndRaises) {
  auto* Edit = NewEdit<TTestBoundEdit>();
  TEdit* Other = NewOther();
  Edit->Properties()->SetBeepOnError(true);
  Edit->Properties()->SetValidateOnEnter(true);
  Edit->Field()->Field = String("stored");
  Edit->SetFocus();
  Process();
  EXPECT_EQ(Edit->ShownText(), "stored");
  Edit->Inner()->SetSelStart(6);
  Type("x");
  Edit->Field()->PostError = "field refused";
  const std::size_t Beeps = Headless::Beeps().size();
  Press(VK_RETURN);
  EXPECT_EQ(Reported(), std::vector<String>{"field refused"});
  EXPECT_EQ(Headless::Beeps().size(), Beeps + 1);
  EXPECT_TRUE(Edit->IsModified());
  EXPECT_EQ(Edit->Inner()->SelLength(), Integer(Edit->ShownText().size()));
  // Leaving posts again and fails again: the focus comes back.
  Application->ClearReportedExceptions();
  Other->SetFocus();
  Process();
  EXPECT_EQ(Reported(), std::vector<String>{"field refused"});
  EXPECT_TRUE(Edit->Inner()->Focused());
  EXPECT_EQ(Edit->ShownText(), "storedx");
  Edit->Field()->PostError = "";
  Press(VK_RETURN);
  ASSERT_EQ(Edit->Field()->Writes.size(), 1u);
  EXPECT_EQ(VarToStr(Edit->Field()->Field), "storedx");
}

TEST_F(EditControlTest, AnInplacePostErrorIsTheHostsToReport) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass())->SetValidateOnEnter(true);
  Host->SetValue(0, 0, String("old"));
  auto* Edit = static_cast<TTestTextEdit*>(Host->Edit(0, 0));
  Process();
  Edit->Inner()->SetSelStart(3);
  Type("!");
  Host->PostError = "row locked";
  Press(VK_RETURN);
  EXPECT_TRUE(Reported().empty());
  EXPECT_EQ(Host->Posts, 1);
  EXPECT_TRUE(Edit->IsModified());
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "old");
  // The host's next write meets the error again and keeps the editor.
  EXPECT_FALSE(Host->HideEditor());
  EXPECT_EQ(Host->Posts, 2);
  EXPECT_TRUE(Edit->Visible());
  Host->PostError = "";
  EXPECT_TRUE(Host->HideEditor());
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "old!");
  EXPECT_FALSE(Edit->Visible());
}

// A cell whose validation fails keeps the editor and what the user typed.
TEST_F(EditControlTest, ARefusedInplaceValidationKeepsTheTypedText) {
  TTestInplaceHost* Host = NewHost();
  TgwCustomEditProperties* Column = Host->AddColumn(TTestTextEditProperties::StaticClass());
  TValidator Validator;
  Validator.Mode = TValidator::KeepText;
  Column->SetOnValidate(TgwEditValidateEvent(&Validator, &TValidator::Validate));
  Host->SetValue(0, 0, String("abc"));
  auto* Edit = static_cast<TTestTextEdit*>(Host->Edit(0, 0));
  Process();
  Edit->Inner()->SelectAll();
  Type("q");
  EXPECT_EQ(Edit->ShownText(), "q");
  EXPECT_THROW(Host->HideEditor(), EgwEditValidationError);
  Process();
  EXPECT_EQ(Validator.Calls, 1);
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->ShownText(), "q");
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "abc");
  Validator.Mode = TValidator::Accept;
  EXPECT_TRUE(Host->HideEditor());
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "q");
}

TEST_F(EditControlTest, EscapeRestoresTheBoundValueOrTheValueOnEntry) {
  struct Case {
    bool Bound;
    String Expected;
  } Cases[] = {{false, "on entry"}, {true, "in field"}};
  for (const Case& C : Cases) {
    TTestTextEdit* Edit = C.Bound ? NewEdit<TTestBoundEdit>() : NewEdit();
    if (C.Bound) static_cast<TTestBoundEdit*>(Edit)->Field()->Field = String("in field");
    Edit->SetEditValue(String("on entry"));
    Integer EscapeChars = 0;
    THandler<void(TObject*, TKeyChar&)> OnKeyPress{
        [&](TObject*, TKeyChar& Key) { EscapeChars += Key == 27; }};
    Edit->SetOnKeyPress(OnKeyPress.Event<TKeyPressEvent>());
    Edit->SetFocus();
    Process();
    Type("zz");
    ASSERT_TRUE(Edit->IsModified());
    Press(VK_ESCAPE);
    EXPECT_EQ(Edit->ShownText(), C.Expected) << C.Bound;
    EXPECT_EQ(VarToStr(Edit->EditValue()), C.Expected) << C.Bound;
    EXPECT_EQ(Edit->Inner()->SelLength(), Integer(C.Expected.size())) << C.Bound;
    EXPECT_FALSE(Edit->IsModified()) << C.Bound;
    EXPECT_EQ(EscapeChars, 0) << C.Bound; // the key was consumed
    // Not modified: Escape does nothing and the key goes on.
    Word Key = VK_ESCAPE;
    Edit->ProcessNavigationKey(Key, {});
    EXPECT_EQ(Key, VK_ESCAPE);
    delete Edit;
  }
}

TEST_F(EditControlTest, TheClearKeyEmptiesTheValue) {
  TTestTextEdit* Edit = NewEdit();
  Edit->Properties()->SetClearKey(ShortCut(VK_DELETE, TShiftState{ssCtrl}));
  TNoticeLog Log;
  Edit->Properties()->SetOnEditValueChanged(TNotifyEvent(&Log, &TNoticeLog::ValueChanged));
  Edit->SetEditValue(String("full"));
  Edit->SetFocus();
  Process();
  Log = {};
  PressWith(VK_CONTROL, VK_DELETE);
  EXPECT_TRUE(VarIsNull(Edit->EditValue()));
  EXPECT_EQ(Edit->ShownText(), "");
  EXPECT_TRUE(Edit->IsValidatedSinceChange());
  EXPECT_EQ(Log.ValueChanges, 1);
}

TEST_F(EditControlTest, OnEditingRefusesTypingAndIgnoresAssignmentsInside) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  Host->SetValue(0, 0, String("keep"));
  auto* Edit = static_cast<TTestTextEdit*>(Host->Edit(0, 0));
  Integer Asked = 0;
  THandler<void(TObject*, bool&)> OnEditing{[&](TObject*, bool& CanEdit) {
    ++Asked;
    Edit->SetEditValue(String("sneaky"));
    CanEdit = false;
  }};
  Edit->SetOnEditing(OnEditing.Event<TgwEditEditingEvent>());
  Process();
  Type("ab");
  EXPECT_EQ(Asked, 2);
  EXPECT_EQ(Edit->ShownText(), "keep");
  EXPECT_EQ(VarToStr(Edit->EditValue()), "keep");
  EXPECT_FALSE(Edit->IsModified());
  // Allowed, the same typing goes in.
  Edit->SetOnEditing(nullptr);
  Edit->Inner()->SetSelStart(4);
  Type("ab");
  EXPECT_EQ(Edit->ShownText(), "keepab");
  EXPECT_TRUE(Edit->IsModified());
}

TEST_F(EditControlTest, EnterAndExitRunInOrder) {
  auto* Edit = NewEdit<TTestBoundEdit>();
  TEdit* Other = NewOther();
  std::vector<String> Log;
  Edit->Field()->Field = String("v");
  THandler<void(TObject*)> OnEnter{
      [&](TObject*) { Log.push_back("enter shown=" + Edit->ShownText()); }};
  THandler<void(TObject*)> OnExit{[&](TObject*) {
    Log.push_back("exit field=" + VarToStr(Edit->Field()->Field) +
                  (Edit->IsModified() ? " modified" : ""));
  }};
  THandler<void(TObject*, Variant&, TCaption&, bool&)> OnValidate{
      [&](TObject*, Variant& V, TCaption&, bool&) { Log.push_back("validate " + VarToStr(V)); }};
  Edit->SetOnEnter(OnEnter.Event<TNotifyEvent>());
  Edit->SetOnExit(OnExit.Event<TNotifyEvent>());
  Edit->Properties()->SetOnValidate(OnValidate.Event<TgwEditValidateEvent>());
  Edit->SetFocus();
  Process();
  Log.push_back("after enter shown=" + Edit->ShownText());
  Edit->Inner()->SetSelStart(1);
  Type("w");
  Other->SetFocus();
  Process();
  EXPECT_EQ(Log, (std::vector<String>{"enter shown=", "after enter shown=v", "validate vw",
                                      "exit field=vw modified"}));
  EXPECT_FALSE(Edit->IsModified());
  EXPECT_EQ(Edit->ShownText(), "vw");
}

TEST_F(EditControlTest, AnEditorFreedFromInsideItsHandlers) {
  enum TWhere { InOnChange, InOnValidate, InOnExit, InOnEditing, InEditValueChanged };
  for (TWhere Where : {InOnChange, InOnValidate, InOnExit, InOnEditing, InEditValueChanged}) {
    auto* Edit = NewEdit<TTestBoundEdit>();
    TEdit* Other = NewOther();
    TWeakRef<TgwCustomEdit> Alive(Edit);
    TgwCustomEditProperties* Properties = Edit->Properties();
    Properties->SetValidateOnEnter(true);
    THandler<void(TObject*)> Free{[&](TObject*) { delete Alive.Get(); }};
    THandler<void(TObject*, Variant&, TCaption&, bool&)> FreeValidating{
        [&](TObject*, Variant&, TCaption&, bool&) { delete Alive.Get(); }};
    THandler<void(TObject*, bool&)> FreeEditing{[&](TObject*, bool&) { delete Alive.Get(); }};
    switch (Where) {
    case InOnChange:
      Properties->SetOnChange(Free.Event<TNotifyEvent>());
      break;
    case InOnValidate:
      Properties->SetOnValidate(FreeValidating.Event<TgwEditValidateEvent>());
      break;
    case InOnExit:
      Edit->SetOnExit(Free.Event<TNotifyEvent>());
      break;
    case InOnEditing:
      Edit->SetOnEditing(FreeEditing.Event<TgwEditEditingEvent>());
      break;
    case InEditValueChanged:
      Properties->SetOnEditValueChanged(Free.Event<TNotifyEvent>());
      break;
    }
    Edit->SetFocus();
    Process();
    Type("a");
    if (Alive) Press(VK_RETURN);
    if (Alive) Other->SetFocus();
    Process();
    EXPECT_FALSE(Alive) << Where;
    delete Other;
  }
}

TEST_F(EditControlTest, AHostFreedFromInsideItsHooks) {
  for (bool InPost : {false, true}) {
    TTestInplaceHost* Host = NewHost();
    TWeakRef<TTestInplaceHost> Alive(Host);
    Host->AddColumn(TTestPlainEditProperties::StaticClass())->SetValidateOnEnter(true);
    THandler<void(TObject*, Word&, TShiftState)> FreeOnKey{
        [&](TObject*, Word&, TShiftState) { delete Alive.Get(); }};
    THandler<void(TObject*)> FreeOnPost{[&](TObject*) { delete Alive.Get(); }};
    TgwCustomEdit* Edit = Host->Edit(0, 0);
    Process();
    if (InPost) {
      Edit->SetHostPostHook(FreeOnPost.Event<TNotifyEvent>());
      Edit->MarkModified();
      Press(VK_RETURN);
    } else {
      Edit->SetHostKeyHook(FreeOnKey.Event<TgwEditHostKeyEvent>());
      Press(VK_DOWN);
    }
    EXPECT_FALSE(Alive) << InPost;
  }
}

TEST_F(EditControlTest, ReadOnlyPropertiesReachTheInnerEditAndEndTheChange) {
  TTestTextEdit* Edit = NewEdit();
  Edit->SetEditValue(String("fixed"));
  Edit->SetFocus();
  Process();
  Edit->Inner()->SetSelStart(5);
  Type("1");
  ASSERT_TRUE(Edit->IsModified());
  Edit->Properties()->SetReadOnly(true);
  EXPECT_TRUE(Edit->Inner()->ReadOnly());
  EXPECT_FALSE(Edit->IsModified());
  Type("2");
  EXPECT_EQ(Edit->ShownText(), "fixed1");
  Edit->Properties()->SetReadOnly(false);
  EXPECT_FALSE(Edit->Inner()->ReadOnly());
}

TEST_F(EditControlTest, TheFirstParentShowsTheBoundValue) {
  auto* Edit = new TTestBoundEdit(Form);
  Edit->Field()->Field = String("from field");
  EXPECT_EQ(Edit->ShownText(), "");
  Edit->SetParent(Form);
  EXPECT_EQ(Edit->ShownText(), "from field");
  Edit->Field()->Field = String("changed");
  Edit->SetParent(nullptr);
  Edit->SetParent(Form); // only the first parent
  EXPECT_EQ(Edit->ShownText(), "from field");
}

namespace {

// A child window the form knows nothing of (a hosted native control): a
// press focuses it.
LRESULT ForeignWndProc(HWND W, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_LBUTTONDOWN) SetFocus(W);
  return DefWindowProc(W, Msg, WParam, LParam);
}

HWND NewForeignChild(TWinControl* Parent, TRect R) {
  static const bool Registered = [] {
    WNDCLASS Class;
    Class.lpfnWndProc = ForeignWndProc;
    Class.lpszClassName = "gwTestForeignChild";
    return RegisterClass(&Class) != 0;
  }();
  EXPECT_TRUE(Registered);
  return CreateWindowEx(0, "gwTestForeignChild", "", WS_CHILD | WS_VISIBLE, R.Left, R.Top,
                        R.Width(), R.Height(), Parent->Handle(), nullptr, nullptr, nullptr);
}

} // namespace

// The form's exit notice never comes when the focus goes to a window the
// form does not manage, or when a modal form closes: the editor validates
// then without raising (a refused value is written back), but only when
// alone on its form or when the modal form closes with a result that is
// kept.
TEST_F(EditControlTest, EditorsValidateWhereTheFormSendsNoExit) {
  struct Case {
    const char* Name;
    bool Alone;
    TModalResult Modal; // mrNone: the focus goes to a foreign window
    Integer Calls;
    const char* Shown;
  } Cases[] = {
      {"alone, foreign focus", true, mrNone, 1, "fixed"},
      {"beside another control", false, mrNone, 0, "abc"},
      {"modal closed with OK", false, mrOk, 1, "fixed"},
      {"modal cancelled", false, mrCancel, 0, "abc"},
  };
  for (const Case& C : Cases) {
    TForm* Owner = NewForm(150, 150, 300, 200);
    auto* Edit = new TTestTextEdit(Owner);
    Edit->SetAutoSize(false);
    Edit->SetBounds(10, 10, 120, 21);
    Edit->SetParent(Owner);
    if (!C.Alone) NewChild<TEdit>(Owner, {10, 100, 110, 121});
    TValidator Validator;
    Validator.Mode = TValidator::ChangeValue;
    Edit->Properties()->SetOnValidate(TgwEditValidateEvent(&Validator, &TValidator::Validate));
    Application->ClearReportedExceptions();
    if (C.Modal == mrNone) {
      Owner->Show();
      HWND Foreign = NewForeignChild(Owner, {150, 10, 250, 60});
      Edit->SetFocus();
      Process();
      Type("abc");
      Click(Owner, 200, 30);
      Process();
      EXPECT_EQ(GetFocus(), Foreign) << C.Name;
    } else {
      Headless::WhenIdle([&] {
        Edit->SetFocus();
        Headless::TypeText("abc");
        Headless::WhenIdle([&] { Owner->SetModalResult(C.Modal); });
      });
      EXPECT_EQ(Owner->ShowModal(), C.Modal) << C.Name;
      Process();
    }
    EXPECT_EQ(Validator.Calls, C.Calls) << C.Name;
    EXPECT_EQ(Edit->ShownText(), C.Shown) << C.Name;
    EXPECT_TRUE(Reported().empty()) << C.Name;
    delete Owner;
  }
}
