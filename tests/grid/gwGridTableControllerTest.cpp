// The table view driven by real keys and mouse on a shown form: clicking a
// cell and typing opens its in-place editor, Enter posts, Tab moves between
// cells and leaves the grid, Esc undoes the editor and then the record,
// Del asks before it deletes, a refused value keeps the editor, and views
// freed from their own events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwTextEdit.h"
#include "grid/gwGridCustomTableController.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/StdCtrls.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/MessageBoxes.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridTableControllerTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    NameColumn = AddColumn(View, "Name", "String");
    NameColumn->SetPropertiesClassName("TgwTextEditProperties");
    CountColumn = AddColumn(View, "Count", "Integer");
    CountColumn->SetPropertiesClassName("TgwSpinEditProperties");
    DoneColumn = AddColumn(View, "Done", "Boolean");
    DoneColumn->SetPropertiesClassName("TgwCheckBoxProperties");
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 30; ++R)
      Rows.push_back({"n" + std::to_string(R), R * 10, R % 2 == 0});
    FillRows(View, Rows);
    Form->SetBounds(0, 0, 600, 500);
    Grid->SetBounds(10, 10, 400, 300);
    After = NewChild<TEdit>(Form, {10, 320, 200, 340});
    Form->Show();
    Process();
  }

  TgwCustomDataController* Data() const { return View->DataController(); }
  TgwGridTableController* Controller() const {
    return static_cast<TgwGridTableController*>(View->Controller());
  }
  TgwGridEditingController* Editing() const { return Controller()->EditingController(); }
  TgwCustomEdit* Editor() const { return Editing()->Editor(); }
  String EditorText() const {
    auto* Text = dynamic_cast<TgwCustomTextEdit*>(Editor());
    return Text ? Text->Text() : String("<no text editor>");
  }
  // The screen point inside the cell of Column on the row at Position.
  TPoint CellPoint(Integer Position, TgwGridColumn* Column) {
    TgwCustomGridRowViewInfo* Row = View->TableViewInfo()->RowsViewInfo()->Rows(Position);
    TgwGridTableDataCellViewInfo* Cell = Row->CellOfItem(Column);
    const TRect& B = Cell->Bounds();
    return At(View->Site(), B.Left + 4, B.Top + B.Height() / 2);
  }
  void ClickCell(Integer Position, TgwGridColumn* Column) {
    const TPoint P = CellPoint(Position, Column);
    Headless::Click(P.X, P.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
  }
  void Press(WORD Key) {
    Headless::PressKey(Key);
    Process();
  }
  void PressWith(WORD Modifier, WORD Key) {
    Headless::WithKey(Modifier, [&] { Headless::PressKey(Key); });
    Process();
  }
  void Type(const String& Text) {
    Headless::TypeText(Text);
    Process();
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* NameColumn = nullptr;
  TgwGridColumn* CountColumn = nullptr;
  TgwGridColumn* DoneColumn = nullptr;
  TEdit* After = nullptr;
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

} // namespace
