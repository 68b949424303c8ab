// An in-place editor in a host: the three activations, the keys it hands
// back (Tab, arrows, Ctrl+Enter), button accelerators, and the host's list
// of editors (one per properties object, reused after the properties go).

#include "tests/support/editors/gwEditTestFixture.h"

#include <utility>

#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/windows/Input.h"

TEST_F(EditControlTest, ActivationWithAKeyTypesItUnlessTheKindRefusesIt) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  struct Case {
    TKeyChar Key;
    String Shown;
    bool Modified;
  } Cases[] = {{U'q', "q", true}, {U'~', "", false}, {U'ж', "ж", true}};
  for (const Case& C : Cases) {
    Host->SetValue(0, 0, String());
    const TWndMethod Plain =
        static_cast<TTestTextEdit*>(Host->Editors()->AcquireEditor(Host->Column(0)))
            ->Inner()
            ->WindowProc();
    auto* Edit = static_cast<TTestTextEdit*>(Host->EditWithKey(0, 0, C.Key));
    Process();
    EXPECT_TRUE(Edit->Visible());
    EXPECT_TRUE(Edit->Inner()->Focused());
    EXPECT_TRUE(Edit->IsActivated());
    EXPECT_EQ(Edit->ShownText(), C.Shown) << uint32_t(C.Key);
    EXPECT_EQ(Edit->IsModified(), C.Modified) << uint32_t(C.Key);
    EXPECT_EQ(Edit->Inner()->WindowProc(), Plain); // unhooked
    ASSERT_TRUE(Host->HideEditor());
    EXPECT_EQ(VarToStr(Host->Value(0, 0)), C.Shown);
  }
}

TEST_F(EditControlTest, ActivationWithTheMouseLeavesNoCaptureAndCountsASecondClick) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestPlainEditProperties::StaticClass());
  struct Case {
    TShiftState Shift;
    std::vector<String> Events;
  } Cases[] = {
      {TShiftState{ssLeft}, {"down 5,4"}},
      {TShiftState{}, {"up 5,4"}},
  };
  for (const Case& C : Cases) {
    std::vector<String> Events;
    THandler<void(TObject*, TMouseButton, TShiftState, Integer, Integer)> Down{
        [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
          Events.push_back("down " + IntToStr(X) + "," + IntToStr(Y));
        }};
    THandler<void(TObject*, TMouseButton, TShiftState, Integer, Integer)> Up{
        [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
          Events.push_back("up " + IntToStr(X) + "," + IntToStr(Y));
        }};
    THandler<void(TObject*)> Double{[&](TObject*) { Events.push_back("double"); }};
    TgwCustomEdit* Edit = Host->Editors()->AcquireEditor(Host->Column(0));
    Edit->SetOnMouseDown(Down.Event<TMouseEvent>());
    Edit->SetOnMouseUp(Up.Event<TMouseEvent>());
    Edit->SetOnDblClick(Double.Event<TNotifyEvent>());
    // Cell (1, 1) of the second column's width: the editor's point is (5, 4).
    ASSERT_EQ(Host->EditWithMouse(0, 1, C.Shift, 5, 24), Edit);
    Process();
    EXPECT_EQ(Events, C.Events);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Edit->IsDoubleClickPending());
    // A second click within the double-click time is a double click.
    Events.clear();
    Click(Edit, 6, 5);
    EXPECT_EQ(Events, (std::vector<String>{"double", "down 6,5", "up 6,5"}));
    EXPECT_FALSE(Edit->IsDoubleClickPending());
    // After the double-click time a click is a plain click.
    ASSERT_TRUE(Host->HideEditor());
    Host->EditWithMouse(0, 1, C.Shift, 5, 24);
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
    EXPECT_FALSE(Edit->IsDoubleClickPending());
    Events.clear();
    Click(Edit, 6, 5);
    EXPECT_EQ(Events, (std::vector<String>{"down 6,5", "up 6,5"}));
    ASSERT_TRUE(Host->HideEditor());
    Edit->SetOnMouseDown(nullptr);
    Edit->SetOnMouseUp(nullptr);
    Edit->SetOnDblClick(nullptr);
  }
}

TEST_F(EditControlTest, TabGoesToTheHostFirst) {
  TTestInplaceHost* Host = NewHost();
  TEdit* Other = NewOther();
  Host->SetTabOrder(0);
  Other->SetTabOrder(1);
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  for (bool TakeTab : {true, false}) {
    Host->TakeTab = TakeTab;
    Host->LeftKeys.clear();
    auto* Edit = static_cast<TTestTextEdit*>(Host->Edit(0, 0));
    Process();
    ASSERT_TRUE(Edit->Inner()->Focused());
    Press(VK_TAB);
    EXPECT_EQ(Host->LeftKeys, std::vector<Word>{VK_TAB}) << TakeTab;
    EXPECT_EQ(Edit->Inner()->Focused(), TakeTab) << TakeTab;
    EXPECT_EQ(Other->Focused(), !TakeTab) << TakeTab;
    Host->HideEditor();
  }
}

TEST_F(EditControlTest, ArrowsGoToTheHostWithoutAnInnerTextEditor) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestPlainEditProperties::StaticClass());
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  Host->SetValue(0, 0, String("a"));
  Host->SetValue(0, 1, String("b"));
  Host->Edit(0, 0);
  Process();
  for (WORD Key : {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) {
    Host->LeftKeys.clear();
    Press(Key);
    EXPECT_EQ(Host->LeftKeys, std::vector<Word>{Key}) << Key;
  }
  Press(VK_DOWN);
  EXPECT_EQ(Host->ActiveRow(), 1);
  EXPECT_EQ(VarToStr(Host->ActiveEditor()->EditValue()), "b");
  // A text kind keeps them.
  Host->SetValue(1, 0, String("text"));
  auto* Text = static_cast<TTestTextEdit*>(Host->Edit(1, 0));
  Process();
  Host->LeftKeys.clear();
  Text->Inner()->SetSelStart(4);
  Press(VK_LEFT);
  Press(VK_LEFT);
  EXPECT_TRUE(Host->LeftKeys.empty());
  EXPECT_EQ(Text->Inner()->SelStart(), 2);
}

namespace {

struct TButtonClicks {
  std::vector<Integer> Clicked;
  void ButtonClick(TObject*, Integer AIndex) { Clicked.push_back(AIndex); }
};

} // namespace

TEST_F(EditControlTest, CtrlEnterAndAcceleratorsClickButtons) {
  TTestTextEdit* Edit = NewEdit();
  TButtonClicks Clicks;
  TgwCustomEditProperties* Properties = Edit->Properties();
  Properties->SetOnButtonClick(TgwEditButtonClickEvent(&Clicks, &TButtonClicks::ButtonClick));
  TgwEditButton* Plain = Properties->Buttons()->AddButton();
  Plain->SetCaption("&Go");
  TgwEditButton* Disabled = Properties->Buttons()->AddButton();
  Disabled->SetCaption("&Run");
  Disabled->SetEnabled(false);
  TgwEditButton* Hidden = Properties->Buttons()->AddButton();
  Hidden->SetCaption("&Hide");
  Hidden->SetVisible(false);
  Edit->SetFocus();
  Process();
  // Without a default button Ctrl+Enter is an ordinary key.
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_TRUE(Clicks.Clicked.empty());
  Properties->Buttons()->ButtonAt(2)->SetDefault(true); // hidden: no default
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_TRUE(Clicks.Clicked.empty());
  Properties->Buttons()->ButtonAt(1)->SetDefault(true);
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_EQ(Clicks.Clicked, std::vector<Integer>{1});
  // Accelerators: an enabled, visible button whose caption marks the key.
  Clicks.Clicked.clear();
  for (WORD Key : {WORD('G'), WORD('R'), WORD('H')})
    PressWith(VK_MENU, Key);
  EXPECT_EQ(Clicks.Clicked, std::vector<Integer>{0});
  EXPECT_EQ(Edit->Perform(CM_DIALOGCHAR, U'g', 0), 1);
  EXPECT_EQ(Edit->Perform(CM_DIALOGCHAR, U'r', 0), 0);
}

TEST_F(EditControlTest, EditDataAreTheCellsAndStartAfreshWhenCleared) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  auto* Edit = static_cast<TTestTextEdit*>(Host->Edit(0, 0));
  auto* First = static_cast<TTestEditData*>(Host->CellData(0, 0));
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(First->Initialised, 1);
  Host->Edit(0, 1);
  Host->Edit(0, 0);
  EXPECT_EQ(Host->CellData(0, 0), First);
  EXPECT_EQ(First->Initialised, 1);
  EXPECT_EQ(Edit->CurrentData(), First);
  Host->ClearCellData(0, 0); // the current cell's: set up again at once
  EXPECT_EQ(First->Initialised, 2);
  Host->HideEditor();
  delete Host; // edit data outlive the editors they were made by
}

TEST_F(EditControlTest, OneEditorPerPropertiesReusedAfterTheyGo) {
  TTestInplaceHost* Host = NewHost();
  TgwCustomEditProperties* A = Host->AddColumn(TTestTextEditProperties::StaticClass());
  TgwCustomEditProperties* B = Host->AddColumn(TTestTextEditProperties::StaticClass());
  Host->AddColumn(TTestPlainEditProperties::StaticClass());
  TgwInplaceEditList* List = Host->Editors();
  TgwCustomEdit* EditA = List->AcquireEditor(A);
  TgwCustomEdit* EditB = List->AcquireEditor(B);
  EXPECT_NE(EditA, EditB);
  EXPECT_FALSE(EditA->Visible());
  EXPECT_TRUE(EditA->IsInplace());
  // Properties changed since are copied again.
  A->SetMaxValue(9);
  EXPECT_EQ(List->AcquireEditor(A), EditA);
  EXPECT_EQ(EditA->Properties()->MaxValue(), 9);
  // A's properties go: a later column of that kind takes its editor; a
  // descendant kind does not.
  Host->DeleteColumn(0);
  EXPECT_EQ(List->PropertiesOf(0), nullptr);
  EXPECT_EQ(List->FindEditor(Host->Column(1)), nullptr); // plain: exact class only
  TgwCustomEditProperties* C = Host->AddColumn(TTestTextEditProperties::StaticClass());
  EXPECT_EQ(List->AcquireEditor(C), EditA);
  EXPECT_EQ(List->Count(), 2);
  TgwCustomEdit* Plain = List->AcquireEditor(Host->Column(1));
  EXPECT_EQ(List->Count(), 3);
  // Dropping keeps the order; unknown properties are no-ops.
  TTestTextEditProperties Never(nullptr);
  List->DropEditor(&Never);
  EXPECT_EQ(List->Count(), 3);
  List->DropEditor(B);
  ASSERT_EQ(List->Count(), 2);
  EXPECT_EQ(List->Editors(0), EditA);
  EXPECT_EQ(List->Editors(1), Plain);
  // A free editor of a class, made when none is free.
  TgwCustomEdit* Free = List->AcquireFreeEditor(TTestTextEditProperties::StaticClass());
  EXPECT_EQ(List->Count(), 3);
  EXPECT_EQ(List->FindFreeEditor(TTestTextEditProperties::StaticClass()), Free);
  EXPECT_EQ(List->AcquireFreeEditor(TTestTextEditProperties::StaticClass()), Free);
}

// An editor is a window of the host it edits in, and goes with any window
// it was put on: the list then forgets it, hands it out no more and does
// not free it again.
TEST_F(EditControlTest, AnEditorFreedWithItsWindowLeavesTheList) {
  TTestInplaceHost* Host = NewHost();
  TgwCustomEditProperties* A = Host->AddColumn(TTestTextEditProperties::StaticClass());
  TgwCustomEditProperties* B = Host->AddColumn(TTestTextEditProperties::StaticClass());
  TgwInplaceEditList* List = Host->Editors();
  TgwCustomEdit* EditA = List->AcquireEditor(A);
  TgwCustomEdit* EditB = List->AcquireEditor(B);
  TTestInplaceHost* Other = NewHost();
  EditA->SetParent(Other);
  delete Other;
  ASSERT_EQ(List->Count(), 1);
  EXPECT_EQ(List->Editors(0), EditB);
  EXPECT_EQ(List->PropertiesOf(0), B);
  EXPECT_THROW(List->Editors(1), EListError);
  EXPECT_EQ(List->FindEditor(A), nullptr);
  TgwCustomEdit* Again = List->AcquireEditor(A);
  ASSERT_NE(Again, nullptr);
  EXPECT_EQ(List->Count(), 2);
  EXPECT_EQ(List->Editors(1), Again);
  delete Host; // frees the two that are left, once each
}

// The host freed while its editor has the focus: the editors go with the
// host's window once the focus has left the host as a whole, so that no
// exit reaches the host while it goes (its exit handler would free the
// form, and the host with it, a second time).
TEST_F(EditControlTest, TheHostFreedWhileItsExitHandlerFreesTheForm) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  TgwCustomEdit* Edit = Host->Edit(0, 0);
  Process();
  ASSERT_TRUE(Edit->Focused());
  THandler<void(TObject*)> FreeForm{[&](TObject*) {
    TForm* Going = std::exchange(Form, nullptr);
    delete Going;
  }};
  Host->SetOnExit(FreeForm.Event<TNotifyEvent>());
  delete Host;
  Process();
  EXPECT_NE(Form, nullptr);
}

TEST_F(EditControlTest, TheGlobalListGoesWithTheLastList) {
  EXPECT_FALSE(gwInplaceEditListsExist());
  {
    TgwInplaceEditList First, Second;
    TTestTextEditProperties Shared(nullptr);
    First.AcquireEditor(&Shared);
    Second.AcquireEditor(&Shared);
    EXPECT_TRUE(gwInplaceEditListsExist());
  } // the properties go before the lists: both unbind
  EXPECT_FALSE(gwInplaceEditListsExist());
  TgwInplaceEditList Again;
  EXPECT_TRUE(gwInplaceEditListsExist());
}

TEST_F(EditControlTest, TheWheelReachesAnInplaceEditorOnlyWhenItsPropertiesAllowIt) {
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass())->SetUseMouseWheel(false);
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  struct Case {
    Integer Col;
    bool Ctrl, Expected;
  } Cases[] = {{0, false, false}, {0, true, true}, {1, false, true}};
  for (const Case& C : Cases) {
    TgwCustomEdit* Edit = Host->Edit(C.Col, 0);
    Process();
    Integer Wheels = 0;
    THandler<void(TObject*, TShiftState, Integer, TPoint, bool&)> OnWheel{
        [&](TObject*, TShiftState, Integer, TPoint, bool& Handled) {
          ++Wheels;
          Handled = true;
        }};
    Edit->SetOnMouseWheel(OnWheel.Event<TMouseWheelEvent>());
    MoveTo(Edit, 5, 5);
    if (C.Ctrl)
      Headless::WithKey(VK_CONTROL, [] { Headless::Wheel(-120); });
    else
      Headless::Wheel(-120);
    Process();
    EXPECT_EQ(Wheels > 0, C.Expected) << C.Col << C.Ctrl;
    Edit->SetOnMouseWheel(nullptr);
    Host->HideEditor();
  }
}

TEST_F(EditControlTest, AButtonPressedAndReleasedOverItClicks) {
  TTestPlainEdit* Edit = NewEdit<TTestPlainEdit>();
  TButtonClicks Clicks;
  Edit->Properties()->SetOnButtonClick(
      TgwEditButtonClickEvent(&Clicks, &TButtonClicks::ButtonClick));
  Edit->Properties()->Buttons()->AddButton()->SetWidth(15);
  Edit->Properties()->Buttons()->AddButton()->SetWidth(15);
  Process();
  ASSERT_EQ(Edit->EditViewInfo()->ButtonCount(), 2);
  const TRect Second = Edit->EditViewInfo()->Button(1)->Bounds;
  ASSERT_GT(Second.Width(), 0);
  const TPoint Middle{(Second.Left + Second.Right) / 2, (Second.Top + Second.Bottom) / 2};
  Click(Edit, Middle.X, Middle.Y);
  EXPECT_EQ(Clicks.Clicked, std::vector<Integer>{1});
  // Pressed over it and released elsewhere: no click.
  MoveTo(Edit, Middle.X, Middle.Y);
  Headless::PressMouse();
  Process();
  MoveTo(Edit, 2, 2);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Clicks.Clicked, std::vector<Integer>{1});
  // The second click of an in-place activation on a button presses it.
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestPlainEditProperties::StaticClass())->Buttons()->AddButton()->SetWidth(15);
  Host->Column(0)->SetOnButtonClick(TgwEditButtonClickEvent(&Clicks, &TButtonClicks::ButtonClick));
  Integer Doubles = 0;
  THandler<void(TObject*)> Double{[&](TObject*) { ++Doubles; }};
  TgwCustomEdit* Inplace = Host->EditWithMouse(0, 0, TShiftState{ssLeft}, 5, 5);
  Inplace->SetOnDblClick(Double.Event<TNotifyEvent>());
  Process();
  const TRect Button = Inplace->EditViewInfo()->Button(0)->Bounds;
  Clicks.Clicked.clear();
  Click(Inplace, (Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2);
  EXPECT_EQ(Doubles, 0);
  EXPECT_EQ(Clicks.Clicked, std::vector<Integer>{0});
  Inplace->SetOnDblClick(nullptr);
}

TEST_F(EditControlTest, AStandAloneEditorSizesItselfUnlessAligned) {
  TTestTextEdit* Edit = NewEdit();
  Edit->SetAutoSize(true);
  Process();
  const Integer Natural = Edit->Height();
  Edit->SetHeight(100);
  EXPECT_EQ(Edit->Height(), Natural);
  Edit->SetHeight(Natural + 7);
  EXPECT_EQ(Edit->Height(), Natural);
  Edit->SetAutoSize(false);
  Edit->SetHeight(100);
  EXPECT_EQ(Edit->Height(), 100);
  TRect Border;
  Edit->GetBorderExtent(Border);
  EXPECT_EQ(Border, Edit->EditViewInfo()->BorderExtent);
  Edit->SetAutoSize(true);
  Edit->SetAlign(alClient);
  Process();
  EXPECT_EQ(Edit->Height(), Form->ClientHeight());
  // In place the host's bounds stand.
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TTestTextEditProperties::StaticClass());
  TgwCustomEdit* Inplace = Host->Edit(0, 0);
  Inplace->SetHeight(50);
  EXPECT_EQ(Inplace->Height(), 50);
  Host->HideEditor();
}

namespace {

// A kind with a vertical bar over a range of its own.
class TScrolledEdit : public TTestPlainEdit {
  GW_CLASS(TScrolledEdit, TTestPlainEdit)

public:
  using TTestPlainEdit::TTestPlainEdit;
  void SupplyScrollBarParams() override {
    DefineScrollBarRange(sbVertical, 0, Range, 1, 10, 0, true, true);
  }
  Integer Range = 100;
};

} // namespace

GW_DEFINE_CLASS(TScrolledEdit) {}

// The view data an editor makes carry its paint state: enabled, focused,
// the inner edit, and a scroll bar only while it is shown.
TEST_F(EditControlTest, TheViewDataCarryTheEditorsPaintState) {
  TTestTextEdit* Text = NewEdit();
  TScrolledEdit* Plain = NewEdit<TScrolledEdit>({10, 40, 130, 100});
  Text->SetFocus();
  Process();
  Plain->SetEnabled(false);
  Plain->RecalculateScrollBars();
  Process();
  ASSERT_TRUE(Plain->HasVisibleVertBar());
  struct Case {
    TgwCustomEdit* Edit;
    bool Enabled, Focused;
    IgwCustomInnerEdit* Inner;
    TgwScrollBar *Horz, *Vert;
  } Cases[] = {
      {Text, true, true, Text->InnerEdit(), nullptr, nullptr},
      {Plain, false, false, nullptr, nullptr, Plain->VertScrollBar()},
  };
  ASSERT_NE(Text->InnerEdit(), nullptr);
  for (const Case& C : Cases) {
    const std::unique_ptr<TgwCustomEditViewData> Data = C.Edit->MakeViewData();
    EXPECT_EQ(Data->Enabled(), C.Enabled) << C.Edit->ClassName();
    EXPECT_EQ(Data->Focused(), C.Focused) << C.Edit->ClassName();
    EXPECT_EQ(Data->InnerEdit(), C.Inner) << C.Edit->ClassName();
    EXPECT_EQ(Data->HorzScrollBar(), C.Horz) << C.Edit->ClassName();
    EXPECT_EQ(Data->VertScrollBar(), C.Vert) << C.Edit->ClassName();
  }
  Plain->Range = 5;
  Plain->RecalculateScrollBars();
  Process();
  EXPECT_EQ(Plain->MakeViewData()->VertScrollBar(), nullptr);
}
