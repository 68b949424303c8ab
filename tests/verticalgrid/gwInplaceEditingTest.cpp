// The in-place editor of the editing control: when it opens (keys, a click,
// a delayed click, the options), how its value is written and how it is
// hidden.

#include <gtest/gtest.h>

#include "editors/framework/gwTextEdit.h"
#include "gwInplaceEditingFixture.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/WinMessages.h"

namespace {

TEST_F(gwInplaceEditingTest, DelayedClickOpensTheEditorOnTheFocusedCell) {
  ClickCell(1, 0);
  EXPECT_EQ(Focus(), "1:0");
  EXPECT_FALSE(Editing()->IsEditing());
  Press(1, 0);
  EXPECT_FALSE(Editing()->IsEditing());
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Name);
  EXPECT_EQ(EditorText(), "Bert");
  EXPECT_TRUE(Editor()->Visible());
  EXPECT_EQ(Editor()->BoundsRect(), Cell(1, 0)->EditRect());
}

TEST_F(gwInplaceEditingTest, DoubleClickPreventsTheDelayedEditor) {
  ClickCell(1, 0);
  const TPoint P = At(Control, Middle(1, 0).X, Middle(1, 0).Y);
  Headless::DoubleClick(P.X, P.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_FALSE(Editing()->IsShowEditTimerPending());
}

TEST_F(gwInplaceEditingTest, KeysThatOpenTheEditor) {
  struct TCase {
    const char* Name;
    std::function<void()> Input;
    const char* Shown;
  };
  const TCase Cases[] = {
      {"letter", [this] { Type("X"); }, "X"},
      {"backspace", [this] { Key(VK_BACK); }, ""},
      {"enter", [this] { Key(VK_RETURN); }, "City2"},
      {"F2", [this] { Key(VK_F2); }, "City2"},
      {"ctrl+x", [this] { KeyWith(VK_CONTROL, 'X'); }, ""},
      {"ctrl+v", [this] { KeyWith(VK_CONTROL, 'V'); }, nullptr},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ClickCell(0, 0);
    ClickCell(2, 1);
    ASSERT_FALSE(Editing()->IsEditing());
    Case.Input();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(Editing()->EditingItem(), City);
    if (Case.Shown) {
      EXPECT_EQ(EditorText(), Case.Shown);
    }
    EXPECT_TRUE(Editor()->IsFocusedNow());
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(ValueOf(City, 2), "City2");
  }
}

TEST_F(gwInplaceEditingTest, ImeCompositionOpensTheEditor) {
  ClickCell(0, 0);
  SendMessage(Control->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
  Process();
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Name);
}

TEST_F(gwInplaceEditingTest, ImmediateEditorAlwaysShowEditorAndDragMode) {
  Control->OptionsBehavior()->SetImmediateEditor(true);
  ClickCell(3, 1);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(EditorText(), "City3");
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing()->IsEditing());

  Control->SetDragMode(dmAutomatic);
  ClickCell(2, 1);
  EXPECT_FALSE(Editing()->IsEditing());
  Control->SetDragMode(dmManual);
  Control->OptionsBehavior()->SetImmediateEditor(false);

  Control->OptionsBehavior()->SetAlwaysShowEditor(true);
  ClickCell(1, 0);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(EditorText(), "Bert");
  // The editor follows the focus from cell to cell.
  Control->OptionsBehavior()->SetGoToNextCellOnTab(true);
  Key(VK_TAB);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), City);
  EXPECT_EQ(EditorText(), "City1");
  Key(VK_DOWN);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Focus(), "2:1");
  EXPECT_EQ(EditorText(), "City2");
  EXPECT_EQ(Editor()->BoundsRect(), Cell(2, 1)->EditRect());
}

TEST_F(gwInplaceEditingTest, OnEditingRefusingShowsNoEditor) {
  Integer Asked = 0;
  THandler<void(TObject*, TgwCustomInplaceEditContainer*, bool&)> Refuse{
      [&](TObject*, TgwCustomInplaceEditContainer* AItem, bool& Allow) {
        ++Asked;
        Allow = AItem != City;
      }};
  Control->SetOnEditing(Refuse.Event<TgwecEditingEvent>());
  ClickCell(1, 1);
  Key(VK_F2);
  Type("Q");
  EXPECT_EQ(Asked, 2);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), nullptr);
  EXPECT_EQ(Focus(), "1:1");
  ClickCell(1, 0);
  Key(VK_F2);
  EXPECT_TRUE(Editing()->IsEditing());
}

TEST_F(gwInplaceEditingTest, EnterWritesTheValueAndGoesOnWhenAsked) {
  ClickCell(2, 1);
  Type("Xyz");
  Key(VK_RETURN);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(ValueOf(City, 2), "Xyz");
  EXPECT_EQ(Focus(), "2:1");

  Control->OptionsBehavior()->SetGoToNextCellOnEnter(true);
  ClickCell(0, 0);
  Type("Ada");
  Key(VK_RETURN);
  EXPECT_EQ(ValueOf(Name, 0), "Ada");
  EXPECT_EQ(Focus(), "0:1");
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(EditorText(), "City0");
  EXPECT_EQ(Editor()->BoundsRect(), Cell(0, 1)->EditRect());
}

TEST_F(gwInplaceEditingTest, EscapeDiscardsAModifiedValueAndLeavesAnUnmodifiedOneToTheForm) {
  Integer Cancelled = 0;
  THandler<void(TObject*)> CountCancel{[&](TObject*) { ++Cancelled; }};
  auto* CancelButton = NewChild<TButton>(Form, {420, 10, 500, 35});
  CancelButton->SetCancel(true);
  CancelButton->SetOnClick(CountCancel.Event<TNotifyEvent>());
  Process();
  ClickCell(1, 1);
  Type("Zed");
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(ValueOf(City, 1), "City1");
  EXPECT_EQ(Cancelled, 0);
  EXPECT_TRUE(Control->Focused());

  Key(VK_F2);
  ASSERT_TRUE(Editing()->IsEditing());
  Key(VK_ESCAPE);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(Cancelled, 1);
}

TEST_F(gwInplaceEditingTest, CtrlDeleteGoesToTheController) {
  ClickCell(1, 1);
  Key(VK_F2);
  Control->RecordsController()->KeysSeen.clear();
  KeyWith(VK_CONTROL, VK_DELETE);
  ASSERT_EQ(Control->RecordsController()->KeysSeen.size(), 1u);
  EXPECT_EQ(Control->RecordsController()->KeysSeen[0].first, VK_DELETE);
  EXPECT_EQ(Control->RecordsController()->KeysSeen[0].second, TShiftState{ssCtrl});
  EXPECT_EQ(EditorText(), "City1");
}

// A value the properties refuse keeps the editor, focused, when the user
// leaves it; presses on the control are ignored until it is hidden.
TEST_F(gwInplaceEditingTest, RefusedValueOnLeavingKeepsTheEditorFocused) {
  TgwCustomInplaceEditContainer* Code = Control->AddItem(ClassOf<TgwTextEditProperties>());
  THandler<void(TObject*, Variant&, TCaption&, bool&)> RefuseBad{
      [](TObject*, Variant& AValue, TCaption& AText, bool& AError) {
        AError = VarToStr(AValue) == "bad";
        AText = "Not a code";
      }};
  Code->Properties()->SetOnValidate(RefuseBad.Event<TgwEditValidateEvent>());
  TEdit* Other = NewChild<TEdit>(Form, {420, 40, 500, 61});
  Control->LayoutChanged();
  Process();
  ClickCell(1, 3);
  Type("bad");
  Application->ClearReportedExceptions();
  Other->SetFocus();
  Process();
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_TRUE(Editor()->IsFocusedNow());
  EXPECT_TRUE(Editing()->IsErrorOnLeaving());
  ASSERT_EQ(Application->ReportedExceptions().size(), 1u);
  EXPECT_EQ(Application->ReportedExceptions()[0], "Not a code");
  EXPECT_EQ(ValueOf(Code, 1), "");
  // The mark ignores presses on other cells.
  Press(2, 0);
  EXPECT_EQ(Focus(), "1:3");
  Type("\b\b\bok");
  Key(VK_RETURN);
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_FALSE(Editing()->IsErrorOnLeaving());
  EXPECT_EQ(ValueOf(Code, 1), "ok");
}

TEST_F(gwInplaceEditingTest, EditingPropertiesServeTheEditorOnly) {
  TgwSpinEditProperties SpinForEditing(nullptr);
  THandler<void(TObject*, Integer, TgwCustomEditProperties*&)> Swap{
      [&](TObject*, Integer, TgwCustomEditProperties*& AProperties) {
        AProperties = &SpinForEditing;
      }};
  City->SetOnGetEditingProperties(Swap.Event<TgwGetEditPropertiesEvent>());
  ClickCell(1, 1);
  Key(VK_F2);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_TRUE(Is<TgwSpinEditProperties>(Editor()->Properties()));
  EXPECT_EQ(Editing()->GetCurrentEditProperties(), &SpinForEditing);
  EXPECT_FALSE(Is<TgwSpinEditProperties>(Cell(1, 1)->Properties()));
  EXPECT_EQ(Cell(1, 1)->Properties(), City->CurrentProperties());
  Key(VK_ESCAPE);
  City->SetOnGetEditingProperties({});
}

// With AlwaysShowEditor the editor stays from record to record, unless a
// handler may answer differently per record: then it is hidden and shown.
TEST_F(gwInplaceEditingTest, AlwaysShowEditorKeepsTheEditorAcrossRecords) {
  Control->OptionsBehavior()->SetAlwaysShowEditor(true);
  Integer Inits = 0;
  THandler<void(TObject*, TgwCustomInplaceEditContainer*, TgwCustomEdit*)> CountInit{
      [&](TObject*, TgwCustomInplaceEditContainer*, TgwCustomEdit*) { ++Inits; }};
  ClickCell(0, 1);
  ASSERT_TRUE(Editing()->IsEditing());
  TgwCustomEdit* First = Editor();
  Key(VK_DOWN);
  EXPECT_EQ(Focus(), "1:1");
  EXPECT_EQ(Editor(), First);
  EXPECT_EQ(EditorText(), "City1");
  EXPECT_EQ(Editor()->BoundsRect(), Cell(1, 1)->EditRect());

  Control->SetOnInitEdit(CountInit.Event<TgwecInitEditEvent>());
  Key(VK_DOWN);
  EXPECT_EQ(Focus(), "2:1");
  EXPECT_EQ(Inits, 1);
  EXPECT_EQ(EditorText(), "City2");
  Control->SetOnInitEdit({});
}

// Moving cell by cell with AlwaysShowEditor hides, writes and shows again:
// each cell left is repainted at the height it was laid out with, never
// taken for a taller one that lays the control out again.
TEST_F(gwInplaceEditingTest, MovingTheEditorAlongRepaintsCellsWithoutALayoutPass) {
  Control->OptionsBehavior()->SetAlwaysShowEditor(true);
  ClickCell(0, 0);
  ASSERT_TRUE(Editing()->IsEditing());
  const Integer Layouts = Control->LayoutChanges;
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Focus(), "3:0");
  EXPECT_EQ(EditorText(), "Dora");
  EXPECT_EQ(Editor()->BoundsRect(), Cell(3, 0)->EditRect());
  EXPECT_EQ(Control->LayoutChanges, Layouts);
}

// One click on another record and item with AlwaysShowEditor: the editor
// is initialised once, for the cell finally focused.
TEST_F(gwInplaceEditingTest, OneClickFocusesRecordAndItemThenChecksTheEditorOnce) {
  Control->OptionsBehavior()->SetAlwaysShowEditor(true);
  ClickCell(0, 0);
  std::vector<String> Inits;
  THandler<void(TObject*, TgwCustomInplaceEditContainer*, TgwCustomEdit*)> CountInit{
      [&](TObject*, TgwCustomInplaceEditContainer* AItem, TgwCustomEdit*) {
        Inits.push_back(Focus() + " " + IntToStr(AItem->ItemIndex()));
      }};
  Control->SetOnInitEdit(CountInit.Event<TgwecInitEditEvent>());
  ClickCell(3, 1);
  EXPECT_EQ(Inits, (std::vector<String>{"3:1 1"}));
  EXPECT_EQ(EditorText(), "City3");
  Control->SetOnInitEdit({});
}

TEST_F(gwInplaceEditingTest, LookAndFeelChangeHidesAcceptingAndShowsAgain) {
  ClickCell(2, 0);
  Type("Cleo");
  Control->LookAndFeel()->SetKind(lfFlat);
  Process();
  EXPECT_EQ(ValueOf(Name, 2), "Cleo");
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Name);
  EXPECT_EQ(EditorText(), "Cleo");
}

TEST_F(gwInplaceEditingTest, EditingSwitchedOffDiscardsTheEditor) {
  ClickCell(2, 0);
  Type("Cleo");
  Control->OptionsData()->SetEditing(false);
  Process();
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(ValueOf(Name, 2), "Carl");
  Key(VK_F2);
  EXPECT_FALSE(Editing()->IsEditing());
}

TEST_F(gwInplaceEditingTest, PressOnASpinButtonIsReplayedIntoTheEditor) {
  Control->OptionsView()->SetShowEditButtons(ecsbAlways);
  Control->LayoutChanged();
  Process();
  TTestRecordCell* Spin = Cell(2, 2);
  ASSERT_NE(Spin->EditViewInfo(), nullptr);
  TPoint Button{-1, -1};
  for (Integer X = Spin->ContentRect().Right - 1; X > Spin->ContentRect().Left && Button.X < 0; --X)
    if (Spin->EditViewInfo()->IsPointOnButtons({X, Spin->ContentRect().Top + 3}))
      Button = {X - 1, Spin->ContentRect().Top + 3};
  ASSERT_GE(Button.X, 0);
  const TPoint P = At(Control, Button.X, Button.Y);
  Headless::MoveMouse(P.X, P.Y);
  Headless::PressMouse();
  Process();
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Count);
  EXPECT_GE(Editor()->PressedButtonIndex(), 0);
  Headless::ReleaseMouse();
  Process();
}

} // namespace
