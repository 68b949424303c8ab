// Cell multi-selection: clicks, Shift+clicks, keys and the row indicator
// select rows and columns; the cells of the selected rows in the selected
// columns are drawn selected, and copying them copies only those columns.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/controls/Clipbrd.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

class gwGridColumnSelectionTest : public gwGridTableControllerTest {
protected:
  void SetUp() override {
    gwGridTableControllerTest::SetUp();
    NameColumn->SetCaption("Name");
    CountColumn->SetCaption("Count");
    DoneColumn->SetCaption("Done");
    View->OptionsSelection()->SetCellMultiSelect(true);
    View->OptionsBehavior()->SetImmediateEditor(false);
    Process();
  }
  // The captions of the selected columns, in the controller's list order
  // sorted by position.
  std::vector<std::string> SelectedColumnCaptions() const {
    std::vector<std::string> Captions;
    for (Integer I = 0; I < View->VisibleItemCount(); ++I) {
      auto* Column = static_cast<TgwGridColumn*>(View->VisibleItems(I));
      if (Column->Selected()) Captions.push_back(Column->Caption());
    }
    EXPECT_EQ(Integer(Controller()->SelectedColumns().size()), Integer(Captions.size()));
    return Captions;
  }
  std::string CopiedText() {
    Clipboard()->SetAsText("before");
    PressWith(VK_CONTROL, 'C');
    return Clipboard()->AsText();
  }
  COLORREF CellPixel(Integer Position, TgwGridColumn* Column) {
    TgwGridTableDataCellViewInfo* Cell =
        View->TableViewInfo()->RowsViewInfo()->Rows(Position)->CellOfItem(Column);
    // Beside the text, inside the focus frame.
    return Headless::ClientPixel(View->Site()->Handle(), Cell->Bounds().Left + 1,
                                 Cell->Bounds().Top + 1);
  }
};

TEST_F(gwGridColumnSelectionTest, AShiftClickSelectsTheRowsAndColumnsBetweenTheTwoCells) {
  ClickCell(2, CountColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Count"}));
  ClickCellWith(VK_SHIFT, 4, DoneColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2, 3, 4}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Count", "Done"}));
  // Backwards over the anchor: the range turns round.
  ClickCellWith(VK_SHIFT, 1, NameColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count"}));
  // A plain click starts again from its cell.
  ClickCell(5, DoneColumn);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{5}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Done"}));
}

TEST_F(gwGridColumnSelectionTest, CopyingTheSelectedCellsCopiesOnlyTheirColumns) {
  ClickCell(1, NameColumn);
  ClickCellWith(VK_SHIFT, 2, CountColumn);
  EXPECT_EQ(CopiedText(), "Name\tCount\r\nn1\t10\r\nn2\t20");
  ClickCell(3, CountColumn);
  EXPECT_EQ(CopiedText(), "Count\r\n30");
  // Without cell multi-selection the selected rows copy whole.
  View->OptionsSelection()->SetCellMultiSelect(false);
  View->OptionsSelection()->SetMultiSelect(true);
  ClickCell(4, CountColumn);
  EXPECT_EQ(CopiedText().rfind("Name\tCount\tDone\r\nn4\t40\t", 0), 0u);
}

TEST_F(gwGridColumnSelectionTest, ShiftWithArrowsExtendsTheCellsAndAPlainArrowKeepsOne) {
  ClickCell(2, NameColumn);
  PressWith(VK_SHIFT, VK_RIGHT);
  PressWith(VK_SHIFT, VK_DOWN);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2, 3}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count"}));
  PressWith(VK_SHIFT, VK_RIGHT);
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count", "Done"}));
  Press(VK_LEFT);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{3}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Count"}));
  Press(VK_UP);
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{2}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Count"}));
}

TEST_F(gwGridColumnSelectionTest, TheIndicatorAndCtrlASelectEveryColumn) {
  View->OptionsView()->SetIndicator(true);
  Process();
  ClickCell(1, CountColumn);
  TgwCustomGridRowViewInfo* Row = View->TableViewInfo()->RowsViewInfo()->Rows(4);
  const TRect& Mark = Row->IndicatorItem()->Bounds();
  const TPoint P = At(View->Site(), Mark.Left + 3, Mark.Top + 3);
  Headless::Click(P.X, P.Y);
  Process();
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{4}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count", "Done"}));
  ClickCell(1, CountColumn);
  PressWith(VK_CONTROL, 'A');
  EXPECT_EQ(Data()->GetSelectedCount(), 30);
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count", "Done"}));
}

// Cell multi-selection pulls the focus along a drag: the cells between the
// press and the mouse are selected, rows and columns.
TEST_F(gwGridColumnSelectionTest, DraggingOverTheCellsSelectsTheBlockBetween) {
  ClickCell(0, DoneColumn);
  const TPoint Start = CellPoint(1, NameColumn);
  Headless::MoveMouse(Start.X, Start.Y);
  Headless::PressMouse();
  Process();
  const TPoint End = CellPoint(3, CountColumn);
  Headless::MoveMouse(End.X, End.Y);
  Process();
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count"}));
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(SelectedRows(), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(SelectedColumnCaptions(), (std::vector<std::string>{"Name", "Count"}));
}

// What the user sees: in a selected row only the selected columns' cells
// take the selection colour; the focused cell is drawn focused instead.
TEST_F(gwGridColumnSelectionTest, OnlyTheSelectedColumnsCellsOfASelectedRowLookSelected) {
  ClickCell(2, NameColumn);
  ClickCellWith(VK_SHIFT, 3, CountColumn);
  const COLORREF Plain = CellPixel(5, DoneColumn);
  const COLORREF Selected = CellPixel(2, CountColumn);
  EXPECT_NE(Selected, Plain);
  EXPECT_EQ(CellPixel(2, NameColumn), Selected);
  EXPECT_EQ(CellPixel(2, DoneColumn), Plain);
  EXPECT_EQ(CellPixel(3, DoneColumn), Plain);
  EXPECT_NE(CellPixel(3, CountColumn), Selected);
}

} // namespace
