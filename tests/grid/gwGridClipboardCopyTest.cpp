// Copying a table view's rows to the clipboard: the caption line, TAB
// between values, CR LF between rows counted (never after the last),
// group rows as their group text, values kept as they are.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls/Clipbrd.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridClipboardCopyTest : public gwGridTableViewTest {
protected:
  // Columns captioned A, B, ... over the rows; the rows listed are selected.
  TgwGridTableView* ViewOf(const std::vector<const char*>& Captions,
                           const std::vector<TTableRowValues>& Rows) {
    TgwGridTableView* View = NewGridTableView("TV");
    for (const char* Caption : Captions) {
      const std::string Name = "TVColumn" + std::to_string(View->ColumnCount());
      AddColumn(View, Name.c_str(), "String")->SetCaption(Caption);
    }
    FillRows(View, Rows);
    View->OptionsSelection()->SetMultiSelect(true);
    return View;
  }

  std::string Copied(TgwGridTableView* View, bool Captions, const std::vector<Integer>& Selected,
                     bool CopyAll = false) {
    View->OptionsBehavior()->SetCopyCaptionsToClipboard(Captions);
    View->DataController()->ClearSelection();
    for (Integer Row : Selected)
      View->DataController()->SetRowSelected(Row, true);
    Clipboard()->SetAsText("before");
    View->CopyToClipboard(CopyAll);
    return Clipboard()->AsText();
  }
};

TEST_F(gwGridClipboardCopyTest, RowsAreLinesOfTabbedValuesAfterTheCaptionLine) {
  TgwGridTableView* View = ViewOf({"A", "B"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}});
  struct TCase {
    bool Captions;
    std::vector<Integer> Selected;
    bool CopyAll;
    const char* Text;
  };
  const TCase Cases[] = {
      {true, {0}, false, "A\tB\r\n1\t2"},
      {false, {0}, false, "1\t2"},
      {true, {2, 0}, false, "A\tB\r\n1\t2\r\n5\t6"}, // in the selection's order
      {false, {1}, true, "1\t2\r\n3\t4\r\n5\t6"},    // every row
      {true, {}, false, "A\tB\r\n"},
      {false, {}, false, ""},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Copied(View, Case.Captions, Case.Selected, Case.CopyAll), Case.Text)
        << Case.Captions << " " << Case.Selected.size() << " " << Case.CopyAll;
}

TEST_F(gwGridClipboardCopyTest, EmptyRowsAreLinesOfTheirOwnAndNoBreakFollowsTheLast) {
  TgwGridTableView* View = ViewOf({"A"}, {{Null()}, {Null()}, {"x"}});
  EXPECT_EQ(Copied(View, true, {0, 1, 2}), "A\r\n\r\n\r\nx");
  EXPECT_EQ(Copied(View, false, {0, 1}), "\r\n");
  EXPECT_EQ(Copied(View, false, {1, 2}), "\r\nx");
}

TEST_F(gwGridClipboardCopyTest, ValuesAreKeptWithTheirTabsLineBreaksAndLetters) {
  TgwGridTableView* View = ViewOf({"Имя", "B"}, {{"a\tb", "c\r\nd"}, {"Привет, мир", "日本"}});
  EXPECT_EQ(Copied(View, true, {0, 1}), "Имя\tB\r\na\tb\tc\r\nd\r\nПривет, мир\t日本");
}

TEST_F(gwGridClipboardCopyTest, WithoutVisibleItemsOnlyTheCaptionLineIsLeft) {
  TgwGridTableView* View = ViewOf({"A", "B"}, {{"1", "2"}});
  View->Columns(0)->SetVisible(false);
  EXPECT_EQ(Copied(View, true, {0}), "B\r\n2");
  View->Columns(1)->SetVisible(false);
  EXPECT_EQ(Copied(View, true, {0}), "\r\n");
  EXPECT_EQ(Copied(View, false, {0}), "");
}

TEST_F(gwGridClipboardCopyTest, AGroupRowGivesItsGroupTextAlone) {
  TgwGridTableView* View = ViewOf({"A", "B"}, {{"g1", "1"}, {"g1", "2"}, {"g2", "3"}});
  View->Columns(0)->SetGroupIndex(0);
  View->DataController()->ExpandAllGroups();
  // Rows: g1, 1, 2, g2, 3 (the grouped column stays listed).
  EXPECT_EQ(Copied(View, true, {0, 1}), "A\tB\r\ng1\r\ng1\t1");
  EXPECT_EQ(Copied(View, false, {3}), "g2");
}

} // namespace
