// Moving the focus of the editing control from cell to cell: Tab, the
// arrows, the incremental search and the mouse; and what waits for a
// container or a control that goes.

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "data/gwDataSearch.h"
#include "gwInplaceEditingFixture.h"
#include "platform/controls/StdCtrls.h"

namespace {

using gwInplaceNavigationTest = gwInplaceEditingTest;

TEST_F(gwInplaceNavigationTest, TabVisitsTabStopsAndCyclesWhenAsked) {
  Control->OptionsBehavior()->SetGoToNextCellOnTab(true);
  City->Options()->SetTabStop(false);
  ClickCell(0, 0);
  Key(VK_TAB);
  EXPECT_EQ(Focus(), "0:2");
  KeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(Focus(), "0:0");
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(Focus(), "0:2");
  Control->OptionsBehavior()->SetFocusCellOnCycle(true);
  Key(VK_TAB);
  EXPECT_EQ(Focus(), "1:0");
  KeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(Focus(), "0:2");
  KeyWith(VK_CONTROL, VK_TAB);
  EXPECT_EQ(Focus(), "0:2");
  EXPECT_FALSE(Editing()->IsEditing());
}

TEST_F(gwInplaceNavigationTest, TabIsTheFormsWithoutTheOption) {
  TEdit* Other = NewChild<TEdit>(Form, {420, 40, 500, 61});
  Process();
  ClickCell(0, 0);
  Key(VK_TAB);
  EXPECT_EQ(Focus(), "0:0");
  EXPECT_TRUE(Other->Focused());
}

TEST_F(gwInplaceNavigationTest, ArrowsMoveByCellsAndRows) {
  ClickCell(1, 1);
  const struct {
    WORD Key;
    const char* Focus;
  } Steps[] = {{VK_RIGHT, "1:2"}, {VK_RIGHT, "1:2"}, {VK_DOWN, "2:2"}, {VK_LEFT, "2:1"},
               {VK_UP, "1:1"},    {VK_UP, "0:1"},    {VK_UP, "0:1"},   {VK_LEFT, "0:0"}};
  for (const auto& Step : Steps) {
    Key(Step.Key);
    EXPECT_EQ(Focus(), Step.Focus) << Step.Key;
  }
  EXPECT_FALSE(Editing()->IsEditing());
}

TEST_F(gwInplaceNavigationTest, EnterOnAReadOnlyItemGoesOnWhenAsked) {
  Name->Options()->SetEditing(false);
  ClickCell(1, 0);
  Key(VK_RETURN);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(Focus(), "1:0");
  Control->OptionsBehavior()->SetGoToNextCellOnEnter(true);
  Key(VK_RETURN);
  EXPECT_EQ(Focus(), "1:1");
  EXPECT_FALSE(Editing()->IsEditing());
}

// Typing searches the focused column while the record is not edited; the
// control and the data controller agree on the text and the record found.
TEST_F(gwInplaceNavigationTest, IncrementalSearch) {
  Name->SetRecordValue(3, "Cleo");
  Control->OptionsBehavior()->SetIncSearch(true);
  TgwDataControllerSearch* Search = Control->DataController()->Search();
  ClickCell(0, 0);
  const struct {
    std::function<void()> Input;
    const char* Text;
    const char* Focus;
  } Steps[] = {
      {[this] { Type("c"); }, "c", "2:0"},
      {[this] { Type("l"); }, "cl", "3:0"},
      {[this] { Key(VK_BACK); }, "c", "3:0"},
      {[this] { KeyWith(VK_CONTROL, VK_UP); }, "c", "2:0"},
      {[this] { KeyWith(VK_CONTROL, VK_DOWN); }, "c", "3:0"},
      {[this] { Key(VK_ESCAPE); }, "", "3:0"},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Text);
    Step.Input();
    EXPECT_EQ(Control->Controller()->GetIncSearchText(), Step.Text);
    EXPECT_EQ(Search->GetSearchText(), Step.Text);
    EXPECT_EQ(Focus(), Step.Focus);
    EXPECT_EQ(Control->DataController()->GetFocusedRecordIndex(),
              Control->Controller()->FocusedRecordPos());
    EXPECT_FALSE(Editing()->IsEditing());
  }
  // A record being edited takes the letter into the editor instead.
  Control->DataController()->Edit();
  Type("z");
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(EditorText(), "z");
  EXPECT_EQ(Search->GetSearchText(), "");
}

TEST_F(gwInplaceNavigationTest, MiddlePressOnlyHitTestsAndRightPressNeverEdits) {
  Control->OptionsBehavior()->SetImmediateEditor(true);
  ClickCell(0, 0);
  Key(VK_ESCAPE);
  ASSERT_FALSE(Editing()->IsEditing());
  const TPoint Mid = At(Control, Middle(2, 1).X, Middle(2, 1).Y);
  Headless::Click(Mid.X, Mid.Y, 2);
  Process();
  EXPECT_EQ(Focus(), "0:0");
  EXPECT_EQ(Control->Controller()->HitTestController()->HitItem(), Cell(2, 1));
  Headless::Click(Mid.X, Mid.Y, 1);
  Process();
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_EQ(Focus(), "2:1");
  EXPECT_FALSE(Editing()->IsEditing());
}

// The delayed editor waits for the container released over, which need not
// be the focused one: when it leaves the control within the double-click
// time, nothing opens anywhere.
TEST_F(gwInplaceNavigationTest, DelayedEditorStopsWhenItsContainerLeaves) {
  auto* Second = NewChild<TTestRecordsControl>(Form, {10, 320, 410, 390});
  Second->SetRecordCount(2);
  Process();
  ClickCell(1, 1);
  const TPoint From = At(Control, Middle(1, 1).X, Middle(1, 1).Y);
  const TPoint To = At(Control, Middle(1, 0).X, Middle(1, 0).Y);
  Headless::MoveMouse(From.X, From.Y);
  Headless::PressMouse();
  Headless::MoveMouse(To.X, To.Y);
  Headless::ReleaseMouse();
  Process();
  ASSERT_TRUE(Editing()->IsShowEditTimerPending());
  EXPECT_EQ(Focus(), "1:1");
  Name->SetEditingControl(Second);
  EXPECT_FALSE(Editing()->IsShowEditTimerPending());
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_FALSE(Second->Controller()->EditingController()->IsEditing());

  // City is the first column now.
  ClickCell(2, 1);
  ClickCell(1, 0);
  Press(1, 0);
  ASSERT_TRUE(Editing()->IsShowEditTimerPending());
  delete City;
  City = nullptr;
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_FALSE(Editing()->IsEditing());
}

// Every handler may free the control; the input that ran it stops there.
TEST_F(gwInplaceNavigationTest, ControlFreedFromItsHandlers) {
  struct TCase {
    const char* Name;
    std::function<void(std::function<void()>)> Arm;
    std::function<void()> Input;
  };
  using TFree = std::function<void()>;
  THandler<void(TObject*, TgwCustomInplaceEditContainer*, bool&)> OnEditing;
  THandler<void(TObject*, TgwCustomInplaceEditContainer*, TgwCustomEdit*)> OnInitEdit;
  THandler<void(TObject*, TgwCustomInplaceEditContainer*)> OnEdited;
  THandler<void(TObject*, Word&, TShiftState)> OnKeyDown;
  THandler<void(TObject*, Integer, TgwCustomEditProperties*&)> OnGetProperties;
  const TCase Cases[] = {
      {"OnEditing",
       [&](TFree Free) {
         OnEditing.Fn = [Free](TObject*, TgwCustomInplaceEditContainer*, bool&) { Free(); };
         Control->SetOnEditing(OnEditing.Event<TgwecEditingEvent>());
       },
       [this] { Key(VK_F2); }},
      {"OnInitEdit",
       [&](TFree Free) {
         OnInitEdit.Fn = [Free](TObject*, TgwCustomInplaceEditContainer*, TgwCustomEdit*) {
           Free();
         };
         Control->SetOnInitEdit(OnInitEdit.Event<TgwecInitEditEvent>());
       },
       [this] { Type("q"); }},
      {"OnEdited",
       [&](TFree Free) {
         OnEdited.Fn = [Free](TObject*, TgwCustomInplaceEditContainer*) { Free(); };
         Control->SetOnEdited(OnEdited.Event<TgwecItemEvent>());
       },
       [this] {
         Type("q");
         Key(VK_RETURN);
       }},
      {"OnKeyDown in the editor",
       [&](TFree Free) {
         OnKeyDown.Fn = [Free](TObject*, Word& AKey, TShiftState) {
           if (AKey == VK_RETURN) Free();
         };
         Control->SetOnKeyDown(OnKeyDown.Event<TKeyEvent>());
       },
       [this] {
         Type("q");
         Key(VK_RETURN);
       }},
      {"OnGetEditingProperties",
       [&](TFree Free) {
         OnGetProperties.Fn = [Free](TObject*, Integer, TgwCustomEditProperties*&) { Free(); };
         City->SetOnGetEditingProperties(OnGetProperties.Event<TgwGetEditPropertiesEvent>());
       },
       [this] { Key(VK_F2); }},
      {"the delayed editor's tick",
       [&](TFree Free) {
         OnEditing.Fn = [Free](TObject*, TgwCustomInplaceEditContainer*, bool&) { Free(); };
         Control->SetOnEditing(OnEditing.Event<TgwecEditingEvent>());
       },
       [this] {
         Press(1, 1);
         Headless::Advance(GetDoubleClickTime() + 1);
         Process();
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Control = NewChild<TTestRecordsControl>(Form, {10, 10, 410, 310});
    Name = Control->AddItem();
    City = Control->AddItem();
    Control->SetRecordCount(3);
    Control->OptionsBehavior()->SetImmediateEditor(false);
    Process();
    ClickCell(1, 1);
    bool Freed = false;
    Case.Arm([&] {
      if (Freed) return;
      Freed = true;
      delete Control;
    });
    Case.Input();
    Process();
    EXPECT_TRUE(Freed);
  }
  Control = nullptr;
}

} // namespace
