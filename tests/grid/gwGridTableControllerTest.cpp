// The table view driven by real keys and mouse on a shown form: clicking a
// cell and typing opens its in-place editor, Enter posts, Tab moves between
// cells and leaves the grid, Esc undoes the editor and then the record,
// Del asks before it deletes, a refused value keeps the editor, and views
// freed from their own events.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwTextEdit.h"
#include "grid/gwGridCustomTableController.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageBoxes.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

// Frees the view it holds from whichever event it is given to.
struct TTableViewFreer {
  TgwGridTableView* View = nullptr;
  Integer Calls = 0;
  void Free() {
    ++Calls;
    delete std::exchange(View, nullptr);
  }
  void EditValueChanged(TgwCustomGridTableView*, TgwCustomGridTableItem*) { Free(); }
  void EditKeyDown(TgwCustomGridTableView*, TgwCustomGridTableItem*, TgwCustomEdit*, Word&,
                   TShiftState) {
    Free();
  }
  void KeyDown(TObject*, Word&, TShiftState) { Free(); }
};

// Refuses every value its editor shows while Refuse is set.
struct TRefusingValidator {
  bool Refuse = true;
  Integer Calls = 0;
  void Validate(TObject*, Variant&, TCaption&, bool& Error) {
    ++Calls;
    Error = Refuse;
  }
};

TEST_F(gwGridTableControllerTest, ClickTypeDigitsAndEnterPostsTheValue) {
  Data()->SetOptions(Data()->Options() | dcoImmediatePost);
  ClickCell(2, CountColumn);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(View->FocusedItem(), CountColumn);
  Type("457");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(View->EditingItem(), CountColumn);
  EXPECT_EQ(EditorText(), "457");
  Press(VK_RETURN);
  EXPECT_EQ(Data()->CellValue(2, CountColumn->Index()), Variant(457));
  EXPECT_FALSE(Data()->IsEditingRecord());
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_TRUE(View->Site()->IsFocusedNow());
  // The other rows keep their values.
  EXPECT_EQ(Data()->CellValue(1, CountColumn->Index()), Variant(10));
  EXPECT_EQ(Data()->CellValue(3, CountColumn->Index()), Variant(30));
}

TEST_F(gwGridTableControllerTest, TypingOpensTheEditorOfTheFocusedColumnWithTheCharacter) {
  ClickCell(4, NameColumn);
  const std::vector<std::pair<TgwGridColumn*, String>> Cases = {
      {CountColumn, "7"}, {NameColumn, "Ж"}, {NameColumn, "z"}};
  for (const auto& [Column, Typed] : Cases) {
    SCOPED_TRACE(Typed);
    View->SetFocusedItem(Column);
    Process();
    ASSERT_EQ(Editor(), nullptr);
    Type(Typed);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(View->EditingItem(), Column);
    EXPECT_EQ(Editor()->Properties()->ClassType(), Column->EffectiveProperties()->ClassType());
    EXPECT_EQ(EditorText(), Typed);
    Press(VK_ESCAPE);
    EXPECT_EQ(Editor(), nullptr);
  }
}

TEST_F(gwGridTableControllerTest, TabMovesBetweenCellsAndLeavesTheGridAfterTheLastOne) {
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  View->OptionsData()->SetAppending(false);
  ClickCell(0, NameColumn);
  Press(VK_TAB);
  EXPECT_EQ(View->FocusedItem(), CountColumn);
  Press(VK_TAB);
  EXPECT_EQ(View->FocusedItem(), DoneColumn);
  // The row's end: the grid goes on in the next row only with FocusCellOnCycle.
  Press(VK_TAB);
  EXPECT_TRUE(After->Focused());
  Grid->SetFocus();
  Process();
  View->OptionsBehavior()->SetFocusCellOnCycle(true);
  View->SetFocusedItem(DoneColumn);
  Press(VK_TAB);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 1);
  EXPECT_EQ(View->FocusedItem(), NameColumn);
  PressWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 0);
  EXPECT_EQ(View->FocusedItem(), DoneColumn);
}

TEST_F(gwGridTableControllerTest, EnterWithGoToNextCellOnEnterPostsMovesAndReopens) {
  View->OptionsBehavior()->SetGoToNextCellOnEnter(true);
  ClickCell(1, NameColumn);
  Type("abc");
  Press(VK_RETURN);
  EXPECT_EQ(Data()->CellValue(1, NameColumn->Index()), Variant("abc"));
  EXPECT_EQ(View->FocusedItem(), CountColumn);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 1);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(View->EditingItem(), CountColumn);
  EXPECT_EQ(EditorText(), "10");
  Type("5");
  Press(VK_RETURN);
  EXPECT_EQ(Data()->CellValue(1, CountColumn->Index()), Variant(5));
  EXPECT_EQ(View->EditingItem(), DoneColumn);
}

TEST_F(gwGridTableControllerTest, EscUndoesAModifiedEditorFirstAndTheInsertedRecordSecond) {
  ClickCell(3, NameColumn);
  const Integer Rows = Data()->VisibleRowTotal();
  // An unmodified editor closes, and the Esc reaches the grid, which has
  // no record to cancel.
  Press(VK_F2);
  ASSERT_EQ(View->EditingItem(), NameColumn);
  Press(VK_ESCAPE);
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_EQ(Data()->CellValue(3, NameColumn->Index()), Variant("n3"));
  Press(VK_INSERT);
  ASSERT_TRUE(Data()->IsEditingRecord());
  EXPECT_EQ(Data()->VisibleRowTotal(), Rows + 1);
  Type("new");
  ASSERT_EQ(EditorText(), "new");
  Press(VK_ESCAPE);
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_TRUE(Data()->IsEditingRecord());
  Press(VK_ESCAPE);
  EXPECT_FALSE(Data()->IsEditingRecord());
  EXPECT_EQ(Data()->VisibleRowTotal(), Rows);
  EXPECT_EQ(Data()->CellValue(3, NameColumn->Index()), Variant("n3"));
}

TEST_F(gwGridTableControllerTest, ARefusedValueOnEnterKeepsTheEditorOpenWithIt) {
  TRefusingValidator Validator;
  CountColumn->Properties()->SetOnValidate(
      TgwEditValidateEvent(&Validator, &TRefusingValidator::Validate));
  ClickCell(2, CountColumn);
  Type("99");
  Press(VK_RETURN);
  EXPECT_GE(Validator.Calls, 1);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(View->EditingItem(), CountColumn);
  EXPECT_EQ(EditorText(), "99");
  EXPECT_TRUE(Editor()->IsFocusedNow());
  EXPECT_EQ(Data()->CellValue(2, CountColumn->Index()), Variant(20));
  Validator.Refuse = false;
  Press(VK_RETURN);
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_EQ(Data()->CellValue(2, CountColumn->Index()), Variant(99));
}

TEST_F(gwGridTableControllerTest, DelAsksBeforeItDeletesAndCancelKeepsEverything) {
  struct TDeleteCase {
    bool MultiSelect;
    Integer Answer;
    const char* Question;
    Integer RowsLeft;
    const char* NameAtRow5;
  };
  const std::vector<TDeleteCase> Cases = {
      {false, IDCANCEL, "Delete record?", 30, "n5"},
      {false, IDOK, "Delete record?", 29, "n6"},
      {true, IDCANCEL, "Delete all selected records?", 30, "n5"},
      {true, IDOK, "Delete all selected records?", 29, "n6"},
  };
  for (const TDeleteCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Question) + (Case.Answer == IDOK ? " OK" : " Cancel"));
    FillRows(View, [] {
      std::vector<TTableRowValues> Rows;
      for (Integer R = 0; R < 30; ++R)
        Rows.push_back({"n" + std::to_string(R), R * 10, false});
      return Rows;
    }());
    View->OptionsSelection()->SetMultiSelect(Case.MultiSelect);
    Process();
    // Multi-selection: the focus stays on row 3 and row 5 alone is selected.
    ClickCell(Case.MultiSelect ? 3 : 5, NameColumn);
    // The click opened the editor, where Del would edit text.
    Press(VK_ESCAPE);
    ASSERT_EQ(View->EditingItem(), nullptr);
    if (Case.MultiSelect) {
      Data()->ClearSelection();
      Data()->SetRowSelected(5, true);
    }
    const std::size_t Shown = Headless::MessageBoxesShown().size();
    Headless::AnswerMessageBox(Case.Answer);
    Press(VK_DELETE);
    const auto Boxes = Headless::MessageBoxesShown();
    ASSERT_EQ(Boxes.size(), Shown + 1);
    EXPECT_EQ(Boxes.back().Text, Case.Question);
    EXPECT_EQ(Boxes.back().Caption, "Confirm");
    EXPECT_EQ(Boxes.back().Type, 33u);
    EXPECT_EQ(Data()->VisibleRowTotal(), Case.RowsLeft);
    EXPECT_EQ(Data()->CellValue(5, NameColumn->Index()), Variant(Case.NameAtRow5));
    EXPECT_EQ(Data()->CellValue(3, NameColumn->Index()), Variant("n3"));
  }
}

TEST_F(gwGridTableControllerTest, CtrlDelInAnEditorDeletesTheRecordAndDelEditsTheText) {
  ClickCell(4, NameColumn);
  Type("xyz");
  Press(VK_LEFT);
  Press(VK_DELETE);
  EXPECT_EQ(EditorText(), "xy");
  EXPECT_EQ(Data()->VisibleRowTotal(), 30);
  Headless::AnswerMessageBox(IDOK);
  PressWith(VK_CONTROL, VK_DELETE);
  EXPECT_EQ(Data()->VisibleRowTotal(), 29);
  EXPECT_EQ(Data()->CellValue(4, NameColumn->Index()), Variant("n5"));
}

TEST_F(gwGridTableControllerTest, TheViewMayBeFreedFromTheEventsOfItsKeysAndEditor) {
  enum class TFreeingEvent { SiteKeyDown, EditKeyDown, EditValueChanged };
  for (TFreeingEvent Event :
       {TFreeingEvent::SiteKeyDown, TFreeingEvent::EditKeyDown, TFreeingEvent::EditValueChanged}) {
    SCOPED_TRACE(Integer(Event));
    if (!View) BuildView();
    Process();
    TTableViewFreer Freer;
    Freer.View = View;
    TWeakRef<TgwGridTableView> Alive(View);
    ClickCell(2, DoneColumn);
    switch (Event) {
    case TFreeingEvent::SiteKeyDown:
      Press(VK_ESCAPE);
      View->Site()->SetOnKeyDown(TKeyEvent(&Freer, &TTableViewFreer::KeyDown));
      Press(VK_DOWN);
      break;
    case TFreeingEvent::EditKeyDown:
      View->SetOnEditKeyDown(TgwGridEditKeyEvent(&Freer, &TTableViewFreer::EditKeyDown));
      Press(VK_RETURN);
      break;
    case TFreeingEvent::EditValueChanged:
      View->SetOnEditValueChanged(
          TgwGridEditChangedEvent(&Freer, &TTableViewFreer::EditValueChanged));
      Press(VK_SPACE);
      break;
    }
    EXPECT_EQ(Freer.Calls, 1);
    EXPECT_FALSE(Alive.Alive());
    View = Alive.Get();
  }
}

TEST_F(gwGridTableControllerTest, TabWithModifiersLeavesTheGridOrIsIgnored) {
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  auto* Before = NewChild<TEdit>(Form, {220, 320, 400, 340});
  Before->SetTabOrder(0);
  struct TTabCase {
    std::vector<WORD> Modifiers;
    TWinControl* Focused;
  };
  const std::vector<TTabCase> Cases = {
      {{VK_CONTROL}, After}, {{VK_CONTROL, VK_SHIFT}, Before}, {{VK_MENU}, nullptr}};
  for (const TTabCase& Case : Cases) {
    SCOPED_TRACE(Case.Modifiers.size());
    ClickCell(0, NameColumn);
    Press(VK_ESCAPE);
    std::function<void()> Tab = [] { Headless::PressKey(VK_TAB); };
    for (WORD Modifier : Case.Modifiers)
      Tab = [Tab, Modifier] { Headless::WithKey(Modifier, Tab); };
    Tab();
    Process();
    if (Case.Focused) {
      EXPECT_TRUE(Case.Focused->Focused());
    } else {
      EXPECT_TRUE(View->Site()->IsFocusedNow());
      EXPECT_EQ(View->FocusedItem(), NameColumn);
    }
  }
}

TEST_F(gwGridTableControllerTest, ShiftTabOnTheFirstCellLeavesTheGridBackward) {
  auto* Before = NewChild<TEdit>(Form, {220, 320, 400, 340});
  Before->SetTabOrder(0);
  for (bool CellTab : {true, false})
    for (bool EditorOpen : {false, true}) {
      SCOPED_TRACE(std::string(CellTab ? "cell tab" : "form tab") +
                   (EditorOpen ? ", editor open" : ""));
      View->OptionsBehavior()->SetFocusCellOnTab(CellTab);
      ClickCell(0, NameColumn);
      if (!EditorOpen) Press(VK_ESCAPE);
      ASSERT_EQ(View->EditingItem() != nullptr, EditorOpen);
      PressWith(VK_SHIFT, VK_TAB);
      EXPECT_TRUE(Before->Focused());
      EXPECT_EQ(View->EditingItem(), nullptr);
      // Tab from there comes back to the grid.
      Press(VK_TAB);
      EXPECT_TRUE(Grid->ContainsControl(Form->ActiveControl()));
    }
}

TEST_F(gwGridTableControllerTest, TabOnTheLastCellAppendsARecordWhenAppendingIsAllowed) {
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  View->OptionsBehavior()->SetFocusCellOnCycle(true);
  View->OptionsData()->SetAppending(true);
  Data()->FocusRow(29);
  Process();
  ClickCell(29 - View->TopRecordIndex(), NameColumn);
  ASSERT_EQ(Data()->GetFocusedRowIndex(), 29);
  Press(VK_ESCAPE);
  Press(VK_END);
  ASSERT_EQ(View->FocusedItem(), DoneColumn);
  Press(VK_TAB);
  EXPECT_TRUE(Data()->IsEditingRecord());
  EXPECT_EQ(Data()->VisibleRowTotal(), 31);
  EXPECT_EQ(View->FocusedItem(), NameColumn);
  EXPECT_TRUE(View->Site()->IsFocusedNow());
}

TEST_F(gwGridTableControllerTest, CtrlASelectsAllAndMouseModifiersShapeTheSelection) {
  View->OptionsSelection()->SetMultiSelect(true);
  View->OptionsBehavior()->SetImmediateEditor(false);
  ClickCell(2, NameColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2}));
  ClickCellWith(VK_SHIFT, 4, NameColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2, 3, 4}));
  ClickCellWith(VK_CONTROL, 7, NameColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2, 3, 4, 7}));
  Headless::WithKey(VK_CONTROL, [&] {
    const TPoint P = CellPoint(9, NameColumn);
    Headless::WithKey(VK_SHIFT, [&] { Headless::Click(P.X, P.Y); });
  });
  Process();
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2, 3, 4, 7, 8, 9}));
  ClickCellWith(VK_SHIFT, 8, NameColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{7, 8}));
  // A Ctrl+click on a selected record unselects it only on release.
  const TPoint P = CellPoint(8, NameColumn);
  Headless::WithKey(VK_CONTROL, [&] {
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    EXPECT_EQ(SelectedRows(), (std::vector<Integer>{7, 8}));
    Headless::ReleaseMouse();
  });
  Process();
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{7}));
  PressWith(VK_CONTROL, 'A');
  EXPECT_EQ(Data()->GetSelectedCount(), 30);
}

TEST_F(gwGridTableControllerTest, IncrementalSearchFindsGoesOnAndIsTakenBackByKeys) {
  View->OptionsBehavior()->SetIncSearch(true);
  // With cell selection the search runs in the focused column.
  ClickCell(0, NameColumn);
  Press(VK_ESCAPE);
  Type("n2");
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(View->IncSearchText(), "n2");
  EXPECT_EQ(View->EditingItem(), nullptr);
  PressWith(VK_CONTROL, VK_DOWN);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 20);
  PressWith(VK_CONTROL, VK_UP);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 2);
  Press(VK_BACK);
  EXPECT_EQ(View->IncSearchText(), "n");
  Press(VK_ESCAPE);
  EXPECT_EQ(View->IncSearchText(), "");
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 2);
  // Without a running search Backspace opens no editor either.
  Press(VK_BACK);
  EXPECT_EQ(View->EditingItem(), nullptr);
}

TEST_F(gwGridTableControllerTest, ANumpadPlusThatExpandsAGroupNeitherSearchesNorEdits) {
  View->OptionsBehavior()->SetIncSearch(true);
  DoneColumn->SetGroupIndex(0);
  Process();
  TgwCustomGridRowViewInfo* Row = View->TableViewInfo()->RowsViewInfo()->Rows(0);
  const TPoint P = At(View->Site(), Row->Bounds().Left + 60, Row->Bounds().Top + 3);
  Headless::Click(P.X, P.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  ASSERT_TRUE(View->FocusedRecord()->IsGroupRecord());
  ASSERT_FALSE(View->FocusedRecord()->IsExpanded());
  Headless::PressKey(VK_ADD);
  Process();
  EXPECT_TRUE(View->ViewData()->RecordOfRow(0)->IsExpanded());
  EXPECT_EQ(View->IncSearchText(), "");
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 0);
}

TEST_F(gwGridTableControllerTest,
       ASecondClickOpensTheEditorAfterTheDoubleClickTimeADoubleClickNever) {
  View->OptionsBehavior()->SetImmediateEditor(false);
  ClickCell(3, NameColumn);
  EXPECT_EQ(View->EditingItem(), nullptr);
  const TPoint P = CellPoint(3, NameColumn);
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_EQ(View->EditingItem(), nullptr);
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_EQ(View->EditingItem(), NameColumn);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "n3");
  Press(VK_ESCAPE);
  ASSERT_EQ(View->EditingItem(), nullptr);
  Headless::DoubleClick(P.X, P.Y);
  Headless::Advance(GetDoubleClickTime() + 1);
  Process();
  EXPECT_EQ(View->EditingItem(), nullptr);
}

TEST_F(gwGridTableControllerTest, AlwaysShowEditorKeepsTheEditorAcrossRecords) {
  View->OptionsBehavior()->SetAlwaysShowEditor(true);
  ClickCell(3, NameColumn);
  ASSERT_NE(Editor(), nullptr);
  TgwCustomEdit* First = Editor();
  Press(VK_DOWN);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 4);
  ASSERT_EQ(Editor(), First);
  EXPECT_EQ(EditorText(), "n4");
  EXPECT_TRUE(Editor()->IsFocusedNow());
  Press(VK_UP);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 3);
  EXPECT_EQ(EditorText(), "n3");
}

TEST_F(gwGridTableControllerTest, ACutCellGetsNoEditorAndAnEditorWhoseCellGoesLeavesSight) {
  TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
  const Integer H = Rows->DataRowHeight();
  const Integer Frame = Grid->Height() - Rows->ContentBounds().Height();
  Grid->SetBounds(Grid->Left(), Grid->Top(), Grid->Width(), 6 * H + H / 2 + Frame);
  Process();
  Rows = View->TableViewInfo()->RowsViewInfo();
  ASSERT_EQ(Rows->VisibleCount(), 6);
  ASSERT_EQ(Rows->PlacedCount(), 7);
  View->Site()->SetFocus();
  Process();
  ClickCell(6, NameColumn);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 6);
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(View->TopRecordIndex(), 1);
  // The editor of a cell scrolled away stays open out of sight.
  ClickCell(0, NameColumn);
  ASSERT_EQ(Data()->GetFocusedRowIndex(), 1);
  ASSERT_NE(Editor(), nullptr);
  const Integer Left = Editor()->Left();
  EXPECT_LT(Left, 1000);
  Controller()->SetTopRecordIndex(3);
  Process();
  EXPECT_EQ(View->EditingItem(), NameColumn);
  EXPECT_EQ(Editor()->Left(), 30000);
  Controller()->SetTopRecordIndex(1);
  Process();
  EXPECT_EQ(Editor()->Left(), Left);
}

TEST_F(gwGridTableControllerTest, ARefusedValueKeepsTheFocusWhenTheEditorIsLeft) {
  TRefusingValidator Validator;
  NameColumn->Properties()->SetOnValidate(
      TgwEditValidateEvent(&Validator, &TRefusingValidator::Validate));
  ClickCell(5, NameColumn);
  Type("kept");
  const TPoint P = At(After, 5, 5);
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_GE(Validator.Calls, 1);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->IsFocusedNow());
  EXPECT_FALSE(After->Focused());
  EXPECT_EQ(EditorText(), "kept");
  EXPECT_EQ(Data()->CellValue(5, NameColumn->Index()), Variant("n5"));
  Validator.Refuse = false;
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_TRUE(After->Focused());
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_EQ(Data()->CellValue(5, NameColumn->Index()), Variant("kept"));
}

TEST_F(gwGridTableControllerTest, PullFocusingAboveTheRecordsScrollsUpEveryFiftyMilliseconds) {
  View->OptionsBehavior()->SetPullFocusing(true);
  View->OptionsBehavior()->SetImmediateEditor(false);
  View->OptionsSelection()->SetMultiSelect(true);
  Controller()->SetTopRecordIndex(10);
  View->PostLayoutChange(true);
  Process();
  ASSERT_EQ(View->TopRecordIndex(), 10);
  View->Site()->SetFocus();
  Process();
  const TPoint Start = CellPoint(1, CountColumn);
  Headless::MoveMouse(Start.X, Start.Y);
  Headless::PressMouse();
  Process();
  ASSERT_EQ(Data()->GetFocusedRowIndex(), 11);
  ASSERT_TRUE(Controller()->IsPullFocusing());
  // Down one row inside the records: the focus follows at once.
  const TPoint Next = CellPoint(2, CountColumn);
  Headless::MoveMouse(Next.X, Next.Y);
  Process();
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 12);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{11, 12}));
  // Above the records: one row up per tick, the top row with it.
  const TPoint Above = At(View->Site(), Next.X - At(View->Site(), 0, 0).X, -5);
  Headless::MoveMouse(Above.X, Above.Y);
  Process();
  const std::vector<Integer> Expected = {9, 8, 7};
  for (Integer Focused : Expected) {
    Headless::Advance(50);
    Process();
    EXPECT_EQ(Data()->GetFocusedRowIndex(), Focused);
    EXPECT_EQ(View->TopRecordIndex(), Focused);
  }
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{7, 8, 9, 10, 11}));
  Headless::ReleaseMouse();
  Process();
  EXPECT_FALSE(Controller()->IsPullFocusing());
  Headless::Advance(200);
  Process();
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 7);
}

TEST_F(gwGridTableControllerTest, TypedDigitsThenTabPostAndMoveToTheNextCell) {
  Data()->SetOptions(Data()->Options() | dcoImmediatePost);
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  ClickCell(6, CountColumn);
  Type("31");
  Press(VK_TAB);
  EXPECT_EQ(Data()->CellValue(6, CountColumn->Index()), Variant(31));
  EXPECT_FALSE(Data()->IsEditingRecord());
  EXPECT_EQ(View->FocusedItem(), DoneColumn);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 6);
}

TEST_F(gwGridTableControllerTest, CtrlCAndCtrlInsCopyTheRowsButNotFromAnOpenEditor) {
  View->OptionsBehavior()->SetCopyCaptionsToClipboard(false);
  ClickCell(2, NameColumn);
  // The click opened the editor, whose Ctrl+C copies its selected text.
  Clipboard()->SetAsText("before");
  PressWith(VK_CONTROL, 'C');
  EXPECT_EQ(Clipboard()->AsText(), "n2");
  Press(VK_ESCAPE);
  ASSERT_EQ(View->EditingItem(), nullptr);
  for (WORD Key : {WORD('C'), WORD(VK_INSERT)}) {
    SCOPED_TRACE(Key);
    Clipboard()->SetAsText("before");
    PressWith(VK_CONTROL, Key);
    EXPECT_EQ(Clipboard()->AsText().rfind("n2\t20\t", 0), 0u) << Clipboard()->AsText();
    EXPECT_EQ(Data()->VisibleRowTotal(), 30);
  }
}

} // namespace

namespace {

// What the message loop caught, class and message.
struct TLoopExceptionLog {
  std::vector<std::string> Caught;
  void Handle(TObject*, const Exception& E) {
    Caught.push_back(std::string(dynamic_cast<const EgwEditValidationError*>(&E)
                                     ? "EgwEditValidationError"
                                     : typeid(E).name()) +
                     ": " + E.Message());
  }
};

// Columns edited as plain text (no editor kind of their own): letters in
// the number column, reached after the text column before it was freed.
TEST_F(gwGridTableControllerTest, ATextTheColumnCannotHoldIsRefusedAndTheEditorKeepsIt) {
  TLoopExceptionLog Log;
  Application->SetOnException(TExceptionEvent(&Log, &TLoopExceptionLog::Handle));
  Data()->SetOptions(Data()->Options() | dcoImmediatePost);
  View->OptionsBehavior()->SetFocusCellOnTab(true);
  for (TgwGridColumn* Column : {NameColumn, CountColumn, DoneColumn})
    Column->SetPropertiesClassName("");
  delete std::exchange(NameColumn, nullptr);
  Process();
  ClickCell(2, CountColumn);
  Press(VK_ESCAPE);
  Type("a");
  Press(VK_TAB);
  EXPECT_EQ(Log.Caught, std::vector<std::string>{
                            "EgwEditValidationError: Invalid input value. Use escape key to "
                            "abandon changes"});
  ASSERT_EQ(View->EditingItem(), CountColumn);
  EXPECT_EQ(EditorText(), "a");
  EXPECT_TRUE(Editor()->IsFocusedNow());
  EXPECT_EQ(Data()->CellValue(2, CountColumn->Index()), Variant(20));
  // A number goes through; Esc after a refused text gives the old value back.
  Type("7");
  Press(VK_TAB);
  EXPECT_EQ(Data()->CellValue(2, CountColumn->Index()), Variant(7));
  EXPECT_EQ(View->FocusedItem(), DoneColumn);
  View->SetFocusedItem(CountColumn);
  Type("b");
  Press(VK_TAB);
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  EXPECT_EQ(View->EditingItem(), nullptr);
  EXPECT_FALSE(Data()->IsEditingRecord());
  EXPECT_EQ(Data()->CellValue(2, CountColumn->Index()), Variant(7));
  EXPECT_EQ(Log.Caught.size(), 2u);
  Application->SetOnException(TExceptionEvent());
}

// --- Found by random input ---

// Frees the form from the editor's value-changed event.
struct TFormFreer {
  TForm** Form = nullptr;
  Integer Calls = 0;
  void EditValueChanged(TgwCustomGridTableView*, TgwCustomGridTableItem*) {
    ++Calls;
    delete std::exchange(*Form, nullptr);
  }
};

TEST_F(gwGridTableControllerTest, AMiddlePressWhoseFocusCheckFreesTheFormGoesNoFurther) {
  ClickCell(2, NameColumn);
  Type("xyz");
  ASSERT_TRUE(Controller()->IsEditorOpen());
  // Whether the grid takes the focus asks the editor to validate its value.
  TFormFreer Freer{&Form};
  View->SetOnEditValueChanged(TgwGridEditChangedEvent(&Freer, &TFormFreer::EditValueChanged));
  const TPoint P = CellPoint(5, CountColumn);
  Headless::MoveMouse(P.X, P.Y);
  Headless::PressMouse(2);
  Headless::ReleaseMouse(2);
  Process();
  EXPECT_EQ(Freer.Calls, 1);
  EXPECT_EQ(Form, nullptr);
}

} // namespace
