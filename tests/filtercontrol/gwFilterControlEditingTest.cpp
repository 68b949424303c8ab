// Working the filter control by keys and the mouse: the focus moving over
// the words and buttons of the rows, keys that add and remove rows and
// values, the buttons, and the row menu.

#include "filtercontrol/gwFilterControl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editors/framework/gwDropDownEdit.h"
#include "gwFilterControlTestSupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Menus.h"
#include "platform/windows/HeadlessTesting.h"

using namespace gwFilterControl;

class gwFilterControlEditingTest : public gwFilterControlOnFormTest {
protected:
  void SetUp() override {
    gwFilterControlOnFormTest::SetUp();
    Control->SetLinkComponent(Link);
    Control->SetWantTabs(true);
    Process();
    Control->SetFocus();
    Process();
  }
  TgwConditionViewInfo* AddRow(TgwCustomRowViewInfo* AAt, Integer AItem,
                               TgwFilterControlOperator AOperator) {
    Control->AddCondition(AAt);
    auto* Row = As<TgwConditionViewInfo>(Control->FocusedRow());
    Row->SetItemIndex(AItem);
    Row->SetOperator(AOperator);
    return Row;
  }
  // Rows: 0 root, 1 "Name like", 2 "Age in" with two values, 3 a group,
  // 4 "Age between" in it.
  void FillRows() {
    AddRow(nullptr, siName, fcopLike);
    TgwConditionViewInfo* In = AddRow(nullptr, siAge, fcopInList);
    In->AddValue();
    Control->AddGroup();
    As<TgwConditionViewInfo>(Control->Rows(4))->SetItemIndex(siAge);
    As<TgwConditionViewInfo>(Control->Rows(4))->SetOperator(fcopBetween);
    Control->LayoutChanged();
  }
  void Press(WORD Key, TShiftState Shift = {}) {
    const auto Down = [&] { Headless::PressKey(Key); };
    if (Shift.Contains(ssShift) && Shift.Contains(ssCtrl))
      Headless::WithKey(VK_SHIFT, [&] { Headless::WithKey(VK_CONTROL, Down); });
    else if (Shift.Contains(ssShift))
      Headless::WithKey(VK_SHIFT, Down);
    else if (Shift.Contains(ssCtrl))
      Headless::WithKey(VK_CONTROL, Down);
    else
      Down();
    Process();
  }
  void Focus(Integer ARow, TgwFilterControlHitPart APart, Integer AValue = -1) {
    Control->FocusRow(Control->Rows(ARow));
    Control->SetFocusPart(APart, AValue);
  }
  String Where() const {
    const TgwFilterControlHitTestInfo& F = Control->FocusedInfo();
    return "row " + std::to_string(Control->RowIndex(F.Row)) + " part " +
           std::to_string(Integer(F.HitPart)) +
           (F.HitPart == fhpValue ? " value " + std::to_string(F.ValueIndex) : "");
  }
  static String At(Integer ARow, TgwFilterControlHitPart APart, Integer AValue = -1) {
    return "row " + std::to_string(ARow) + " part " + std::to_string(Integer(APart)) +
           (APart == fhpValue ? " value " + std::to_string(AValue) : "");
  }
  void ClickAt(const TRect& R) { Click(Control, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
};

// Where each key takes the focus from each place.
TEST_F(gwFilterControlEditingTest, KeysMoveTheFocusOverTheParts) {
  FillRows();
  struct TCase {
    Integer Row;
    TgwFilterControlHitPart Part;
    Integer Value;
    WORD Key;
    TShiftState Shift;
    String Expected;
  };
  const TCase Cases[] = {
      // Down on the last row, then Right and Up from the add-condition button.
      {4, fhpItem, -1, VK_DOWN, {}, At(4, fhpAddCondition)},
      {4, fhpAddCondition, -1, VK_RIGHT, {}, At(4, fhpItem)},
      {4, fhpAddCondition, -1, VK_UP, {}, At(4, fhpItem)},
      {4, fhpAddCondition, -1, VK_TAB, {}, At(4, fhpAddCondition)},
      // Along a row and back.
      {1, fhpRowButton, -1, VK_RIGHT, {}, At(1, fhpItem)},
      {3, fhpRowButton, -1, VK_RIGHT, {}, At(3, fhpBoolOperator)},
      {1, fhpItem, -1, VK_RIGHT, {}, At(1, fhpOperator)},
      {1, fhpOperator, -1, VK_RIGHT, {}, At(1, fhpValue, 0)},
      {1, fhpValue, 0, VK_RIGHT, {}, At(1, fhpValue, 0)},
      {2, fhpValue, 1, VK_RIGHT, {}, At(2, fhpAddValue)},
      {2, fhpAddValue, -1, VK_LEFT, {}, At(2, fhpValue, 1)},
      {2, fhpValue, 0, VK_LEFT, {}, At(2, fhpOperator)},
      {1, fhpItem, -1, VK_LEFT, {}, At(1, fhpRowButton)},
      {0, fhpRowButton, -1, VK_LEFT, {}, At(0, fhpRowButton)},
      // Tab walks on to the next row's button, Shift+Tab to the last part
      // of the row above.
      {1, fhpValue, 0, VK_TAB, {}, At(2, fhpRowButton)},
      {2, fhpAddValue, -1, VK_TAB, {}, At(3, fhpRowButton)},
      {3, fhpBoolOperator, -1, VK_TAB, {}, At(4, fhpRowButton)},
      {4, fhpOperator, -1, VK_TAB, {}, At(4, fhpValue, 0)},
      {2, fhpOperator, -1, VK_TAB, {ssShift}, At(2, fhpItem)},
      {3, fhpRowButton, -1, VK_TAB, {ssShift}, At(2, fhpAddValue)},
      {2, fhpRowButton, -1, VK_TAB, {ssShift}, At(1, fhpValue, 0)},
      {4, fhpRowButton, -1, VK_TAB, {ssShift}, At(3, fhpBoolOperator)},
      {1, fhpItem, -1, VK_TAB, {ssShift, ssAlt}, At(1, fhpItem)},
      // Up and Down go to a row's first word.
      {2, fhpValue, 1, VK_UP, {}, At(1, fhpItem)},
      {2, fhpValue, 1, VK_DOWN, {}, At(3, fhpBoolOperator)},
      {0, fhpBoolOperator, -1, VK_UP, {}, At(0, fhpBoolOperator)},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(At(Case.Row, Case.Part, Case.Value) + " key " + std::to_string(Case.Key));
    Focus(Case.Row, Case.Part, Case.Value);
    if (Case.Shift.Contains(ssAlt))
      Headless::WithKey(VK_SHIFT,
                        [&] { Headless::WithKey(VK_MENU, [&] { Headless::PressKey(Case.Key); }); });
    else
      Press(Case.Key, Case.Shift);
    Process();
    EXPECT_EQ(Where(), Case.Expected);
    EXPECT_EQ(Screen->ActiveControl(), Control);
  }
}

TEST_F(gwFilterControlEditingTest, InsertAndCtrlDeleteAddAndRemoveRowsAndValues) {
  FillRows();
  Focus(4, fhpOperator);
  Press(VK_INSERT); // into the focused row's group
  EXPECT_EQ(Control->RowCount(), 6);
  EXPECT_EQ(Control->Rows(5)->Parent(), Control->Rows(3));
  EXPECT_EQ(Where(), At(5, fhpItem));

  Focus(2, fhpValue, 1);
  Press(VK_DELETE, {ssCtrl}); // one of two values of an "in" row
  EXPECT_EQ(As<TgwConditionViewInfo>(Control->Rows(2))->ValueCount(), 1);
  EXPECT_EQ(Where(), At(2, fhpValue, 0));
  Press(VK_DELETE, {ssCtrl}); // the only value: the row goes
  EXPECT_EQ(Control->RowCount(), 5);
  EXPECT_EQ(Where(), At(1, fhpItem));
  Press(VK_DELETE); // without Ctrl nothing
  EXPECT_EQ(Control->RowCount(), 5);
}

TEST_F(gwFilterControlEditingTest, ButtonsWorkByKeyAndByMouse) {
  FillRows();
  Focus(4, fhpAddCondition);
  Press(VK_SPACE);
  EXPECT_EQ(Control->RowCount(), 6);
  EXPECT_EQ(Control->Rows(5)->Parent(), Control->Rows(3)); // the last row's group
  Focus(2, fhpAddValue);
  Press(VK_RETURN);
  auto* In = As<TgwConditionViewInfo>(Control->Rows(2));
  EXPECT_EQ(In->ValueCount(), 3);
  EXPECT_EQ(Where(), At(2, fhpValue, 2));

  ClickAt(In->AddValueRect());
  EXPECT_EQ(In->ValueCount(), 4);
  ClickAt(Control->ViewInfo()->AddConditionRect());
  EXPECT_EQ(Control->RowCount(), 7);
  // A click on a word focuses it.
  ClickAt(In->ItemRect());
  EXPECT_EQ(Where(), At(2, fhpItem));
}

// The row menu: add a condition or a group, remove the row; on the root
// "Clear All", offered only when there is something to clear.
TEST_F(gwFilterControlEditingTest, TheRowMenuAddsAndRemoves) {
  FillRows();
  ClearPopupCalls();
  ScriptPopupChoice({TPopupChoice::ByCaption, "Add Group"});
  Focus(1, fhpRowButton);
  Press(VK_RETURN);
  ASSERT_EQ(PopupCalls().size(), 1u);
  const TRect Button = Control->Rows(1)->ButtonRect();
  EXPECT_EQ(PopupCalls()[0].Point, Control->ClientToScreen({Button.Left, Button.Bottom}));
  EXPECT_EQ(Control->EditMode(), femNone);
  EXPECT_EQ(Control->RowCount(), 7); // a group with its condition
  EXPECT_EQ(Control->Rows(5)->Parent(), Control->Root());

  ScriptPopupChoice({TPopupChoice::ByCaption, "Remove Row"});
  ClickAt(Control->Rows(6)->ButtonRect()); // the new group's only condition
  EXPECT_EQ(Control->RowCount(), 5);

  ScriptPopupChoice({TPopupChoice::ByCaption, "Add Condition"});
  ClickAt(Control->Rows(3)->ButtonRect()); // a group: into it
  EXPECT_EQ(Control->Rows(5)->Parent(), Control->Rows(3));

  ScriptPopupChoice({TPopupChoice::ByCaption, "Clear All"});
  ClickAt(Control->Root()->ButtonRect());
  EXPECT_EQ(Control->RowCount(), 1);
  // Nothing to clear: the menu offers only the additions.
  ScriptPopupChoice({TPopupChoice::ByCaption, "Clear All"});
  ClickAt(Control->Root()->ButtonRect());
  EXPECT_EQ(Control->RowCount(), 1);
  EXPECT_FALSE(Control->RowMenu()->Items()->Items(3)->Visible());
}

// The lists of items, operators and junctions: the highlighted entry is
// taken by Enter or Space; items whose editors cannot filter are not
// offered; picking a text item (again) makes the operator "like".
TEST_F(gwFilterControlEditingTest, ListsPickItemsOperatorsAndJunctions) {
  FillRows();
  Focus(1, fhpItem);
  Press(VK_RETURN);
  ASSERT_EQ(Control->EditMode(), femItemList);
  TgwComboBox* List = Control->ListEditor();
  EXPECT_TRUE(List->Visible());
  EXPECT_TRUE(List->PopupOpen());
  EXPECT_EQ(VarToStr(List->EditValue()), "Name");
  std::vector<String> Offered;
  for (Integer I = 0; I < List->Properties()->Items()->Count(); ++I)
    Offered.push_back(List->Properties()->Items()->Strings(I));
  EXPECT_EQ(Offered, (std::vector<String>{"Name", "Age", "Code", ""}));
  Press(VK_DOWN);
  Press(VK_RETURN);
  auto* Row = As<TgwConditionViewInfo>(Control->Rows(1));
  EXPECT_EQ(Row->ItemText(), "Age");
  EXPECT_EQ(Row->Operator(), fcopEqual);
  EXPECT_EQ(Control->EditMode(), femNone);
  EXPECT_FALSE(List->Visible());
  EXPECT_EQ(Where(), At(1, fhpOperator));
  EXPECT_EQ(Screen->ActiveControl(), Control);

  // The operator list, by Space: "is not equal" follows "equals".
  Press(VK_SPACE);
  ASSERT_EQ(Control->EditMode(), femOperatorList);
  Press(VK_DOWN);
  Press(VK_SPACE);
  EXPECT_EQ(Row->Operator(), fcopNotEqual);
  EXPECT_EQ(Where(), At(1, fhpValue, 0));

  // A text item picked again switches its operator back to "like".
  Row->SetItemIndex(siName);
  Row->SetOperator(fcopEqual);
  Focus(1, fhpItem);
  Press(VK_RETURN);
  Press(VK_RETURN);
  EXPECT_EQ(Row->Operator(), fcopLike);

  // Junctions.
  Focus(3, fhpBoolOperator);
  Press(VK_RETURN);
  ASSERT_EQ(Control->EditMode(), femBoolOperatorList);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(As<TgwGroupViewInfo>(Control->Rows(3))->Junction(), fjOr);

  // Closing without a change leaves the row; losing the focus hides the list.
  Focus(4, fhpItem);
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  EXPECT_EQ(As<TgwConditionViewInfo>(Control->Rows(4))->ItemText(), "Age");
  Control->SetFocus();
  Process();
  EXPECT_FALSE(List->Visible());
  EXPECT_EQ(Control->EditMode(), femNone);
}

// Code may move the focus or remove rows while a list is open: the pick
// goes to the row the list opened on, and to no row once that is gone.
TEST_F(gwFilterControlEditingTest, AListPicksForTheRowItOpenedOn) {
  FillRows();
  Focus(3, fhpBoolOperator);
  Press(VK_RETURN);
  ASSERT_EQ(Control->EditMode(), femBoolOperatorList);
  Control->AddCondition(nullptr); // a condition row in the group takes the focus
  Process();
  auto* Added = As<TgwConditionViewInfo>(Control->Rows(5));
  const String AddedItem = Added->ItemText();
  const TgwFilterControlOperator AddedOperator = Added->Operator();
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(As<TgwGroupViewInfo>(Control->Rows(3))->Junction(), fjOr);
  EXPECT_EQ(Added->ItemText(), AddedItem);
  EXPECT_EQ(Added->Operator(), AddedOperator);
  EXPECT_EQ(Where(), At(5, fhpItem));
  EXPECT_EQ(Control->EditMode(), femNone);
  EXPECT_FALSE(Control->ListEditor()->Visible());

  Focus(1, fhpOperator);
  Press(VK_RETURN);
  ASSERT_EQ(Control->EditMode(), femOperatorList);
  Control->ClearRows(); // the root group takes the focus
  Process();
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(Control->RowCount(), 1);
  EXPECT_EQ(Where(), At(0, fhpBoolOperator));
  EXPECT_EQ(As<TgwGroupViewInfo>(Control->Rows(0))->Junction(), fjAnd);
  EXPECT_EQ(Control->EditMode(), femNone);
  EXPECT_FALSE(Control->ListEditor()->Visible());
}

// A list opens wide and tall enough for its entries, the current one
// shown without hiding the entries above it that fit.
TEST_F(gwFilterControlEditingTest, ListsOpenShowingTheirEntries) {
  FillRows();
  const auto Opened = [&](Integer ARow, TgwFilterControlHitPart APart) {
    Focus(ARow, APart);
    Press(VK_RETURN);
    TListBox* Box = Control->ListEditor()->ComboLookupData()->List();
    EXPECT_TRUE(Box && Box->Visible());
    return Box;
  };
  TListBox* Items = Opened(1, fhpItem);
  ASSERT_NE(Items, nullptr);
  Integer Widest = 0;
  for (Integer I = 0; I < Items->Count(); ++I)
    Widest = std::max(Widest, Items->Canvas()->TextWidth(Items->Items()->Strings(I)));
  EXPECT_GE(Items->ClientWidth(), Widest);
  EXPECT_LE(Items->ItemRect(Items->Count() - 1).Bottom, Items->ClientHeight());
  EXPECT_EQ(Items->TopIndex(), 0);
  Press(VK_ESCAPE);
  Control->SetFocus();
  Process();

  // "like" comes after the six comparisons; fourteen entries in twelve rows.
  TListBox* Operators = Opened(1, fhpOperator);
  ASSERT_NE(Operators, nullptr);
  EXPECT_EQ(Operators->Count(), 14);
  EXPECT_LE(Operators->ItemRect(13).Bottom, Operators->ClientHeight());
  EXPECT_EQ(Operators->TopIndex(), 2);
  EXPECT_EQ(Operators->ItemIndex(), 6);
  Press(VK_ESCAPE);
}

// The value editor: typing on a value opens it with the key; Enter, Tab
// and Up or Down take its value, Esc keeps the row's.
TEST_F(gwFilterControlEditingTest, TheValueEditorTakesOrDropsWhatIsTyped) {
  FillRows();
  Focus(1, fhpValue, 0);
  Headless::TypeText("p%");
  Process();
  ASSERT_EQ(Control->EditMode(), femValueEditor);
  TgwCustomEdit* Edit = Control->ValueEditor();
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->Parent(), Control);
  Press(VK_RETURN);
  auto* Name = As<TgwConditionViewInfo>(Control->Rows(1));
  EXPECT_EQ(VarToStr(Name->Values(0).Value), "p%");
  EXPECT_EQ(Name->Values(0).ValueText, "p%");
  EXPECT_EQ(Control->ValueEditor(), nullptr);
  EXPECT_EQ(Screen->ActiveControl(), Control);

  Headless::TypeText("x");
  Process();
  Press(VK_ESCAPE);
  EXPECT_EQ(VarToStr(Name->Values(0).Value), "p%");
  EXPECT_EQ(Control->EditMode(), femNone);

  Headless::TypeText("q");
  Process();
  Press(VK_TAB);
  EXPECT_EQ(VarToStr(Name->Values(0).Value), "q");
  EXPECT_EQ(Where(), At(2, fhpRowButton));

  // A text editor leaves Up and Down to the control (a spin editor steps).
  Focus(1, fhpValue, 0);
  Headless::TypeText("z");
  Process();
  Press(VK_DOWN);
  EXPECT_EQ(VarToStr(Name->Values(0).Value), "z");
  EXPECT_EQ(Where(), At(2, fhpItem));

  // Ctrl+Delete in the editor drops what was typed and removes the value.
  Focus(2, fhpValue, 1);
  Headless::TypeText("8");
  Process();
  Press(VK_DELETE, {ssCtrl});
  EXPECT_EQ(As<TgwConditionViewInfo>(Control->Rows(2))->ValueCount(), 1);
  EXPECT_EQ(Control->ValueEditor(), nullptr);
}

// A value the item's type refuses keeps the editor open, and presses on
// the control do nothing until the editor is closed again.
TEST_F(gwFilterControlEditingTest, AnInvalidValueKeepsTheEditorAndBlocksPresses) {
  FillRows();
  auto* Number = As<TgwConditionViewInfo>(Control->Rows(1));
  Number->SetItemIndex(siMemo); // a text editor over numbers
  Number->SetOperator(fcopEqual);
  Control->LayoutChanged();
  Focus(1, fhpValue, 0);
  Application->ClearReportedExceptions();
  Headless::TypeText("abc");
  Process();
  Press(VK_RETURN);
  ASSERT_FALSE(Application->ReportedExceptions().empty());
  EXPECT_NE(Application->ReportedExceptions().back().find("Invalid value"), String::npos);
  ASSERT_NE(Control->ValueEditor(), nullptr);
  EXPECT_TRUE(Control->ValueEditor()->Focused());
  EXPECT_TRUE(VarIsNull(Number->Values(0).Value));
  const Integer Rows = Control->RowCount();
  ClickAt(Control->ViewInfo()->AddConditionRect());
  EXPECT_EQ(Control->RowCount(), Rows);

  Press(VK_ESCAPE);
  EXPECT_EQ(Control->ValueEditor(), nullptr);
  ClickAt(Control->ViewInfo()->AddConditionRect());
  EXPECT_EQ(Control->RowCount(), Rows + 1);
}

// The control freed while its list or its value editor is open takes
// neither with it twice.
TEST_F(gwFilterControlEditingTest, TheControlGoesWithAnEditorOpen) {
  FillRows();
  Focus(1, fhpItem);
  Press(VK_RETURN);
  ASSERT_EQ(Control->EditMode(), femItemList);
  delete Control;
  Process();

  Control = NewChild<TgwFilterControl>(Form, {10, 10, 510, 310});
  Control->SetLinkComponent(Link);
  Process();
  Control->SetFocus();
  FillRows();
  Focus(1, fhpValue, 0);
  Headless::TypeText("a");
  Process();
  ASSERT_NE(Control->ValueEditor(), nullptr);
  delete Control;
  Process();
}

// Closing the value editor moves the focus, and the control's exit handler
// may free the control or its form: no key that closes the editor touches
// either afterwards, nor frees the editor twice. The control freed by code
// with its editor open hears no exit while it goes.
TEST_F(gwFilterControlEditingTest, TheControlFreedByItsExitHandlerWhileTheValueEditorCloses) {
  struct TCase {
    WORD Key;
    TShiftState Shift;
    bool FreeForm;
  } Cases[] = {{VK_RETURN, {}, true},      {VK_RETURN, {}, false}, {VK_TAB, {}, true},
               {VK_TAB, {ssShift}, false}, {VK_ESCAPE, {}, true},  {VK_DELETE, {ssCtrl}, false},
               {VK_DOWN, {}, true},        {VK_UP, {}, false},     {0, {}, true}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE((Case.Key ? "key " + std::to_string(Case.Key) : "freed by code") +
                 (Case.FreeForm ? ", the form" : ", the control"));
    if (!Form) {
      Form = NewForm(100, 100, 600, 400);
      Form->Show();
      Link = new TStubFilterLink(Form);
    }
    if (!Control) {
      Control = NewChild<TgwFilterControl>(Form, {10, 10, 510, 310});
      Control->SetLinkComponent(Link);
      Control->SetWantTabs(true);
      Process();
      Control->SetFocus();
      Process();
    }
    FillRows();
    Focus(1, fhpValue, 0);
    Headless::TypeText("p");
    Process();
    ASSERT_NE(Control->ValueEditor(), nullptr);
    struct TFreeOnExit {
      TForm*& Form;
      TgwFilterControl*& Control;
      bool FreeForm;
      void Exit(TObject*) {
        if (FreeForm)
          delete std::exchange(Form, nullptr);
        else
          delete Control;
        Control = nullptr;
      }
    } Freer{Form, Control, Case.FreeForm};
    Control->SetOnExit(TNotifyEvent(&Freer, &TFreeOnExit::Exit));
    if (Case.Key) {
      Press(Case.Key, Case.Shift);
    } else {
      delete std::exchange(Control, nullptr);
      Process();
      EXPECT_NE(Form, nullptr);
    }
    EXPECT_EQ(Control, nullptr);
  }
}
