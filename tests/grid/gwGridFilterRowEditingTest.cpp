// Typing conditions into the filter row: a click opens the column's editor
// there, Enter or leaving the cell applies what was typed, Esc gives the
// filter back; the rows left are those SQLite's WHERE keeps of the same rows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataFilter.h"
#include "data/gwFilterOperators.h"
#include "grid/gwGridFiltering.h"
#include "grid/gwGridTableEditingController.h"
#include "grid/gwGridTableParts.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

class gwGridFilterRowEditingTest : public gwGridTableControllerTest {
protected:
  void SetUp() override {
    gwGridTableControllerTest::SetUp();
    // The fixture's rows: "n<R>", R * 10, even R.
    Db.Exec("CREATE TABLE t (id INTEGER, name TEXT, count INTEGER, done INTEGER)");
    for (Integer R = 0; R < 30; ++R)
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(R) + ", 'n" + std::to_string(R) + "', " +
              std::to_string(R * 10) + ", " + std::to_string(R % 2 == 0) + ")");
    View->FilterRow()->SetVisible(true);
    Process();
  }

  // The names of the rows the view shows, in their order.
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> Names;
    for (Integer Row = 0; Row < Data()->VisibleRowTotal(); ++Row) {
      String Text;
      View->ViewData()->RecordOfRow(Row)->GetDisplayText(NameColumn->Index(), Text);
      Names.push_back(Text);
    }
    return Names;
  }
  std::vector<std::string> OracleNames(const std::string& Where) {
    std::vector<std::string> Names;
    for (const auto& Row : Db.Texts("SELECT name FROM t WHERE " + Where + " ORDER BY id"))
      Names.push_back(Row.at(0));
    return Names;
  }
  // A press on the filter row under Column's header: the row takes the
  // focus and the column's editor opens there.
  void ClickFilterCell(TgwGridColumn* Column) {
    TgwGridTableViewInfo* Info = View->TableViewInfo();
    const TRect& Row = Info->RowsViewInfo()->FilterRowViewInfo()->Bounds();
    const TRect& Header = Info->HeaderViewInfo()->Items(Column->VisibleIndex())->Bounds();
    const TPoint P = At(View->Site(), Header.Left + 4, Row.Top + 3);
    Headless::Click(P.X, P.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
  }
  bool FilterRowFocused() const {
    return Controller()->FocusedRecord() == View->ViewData()->FilterRow();
  }
  Integer RememberedFilters() const { return View->Filtering()->MRUItems()->EntryCount(); }

  TGridSqlite Db;
};

// Each case types into one column's filter cell and closes the editor by
// a key; the rows left are those of the WHERE clause.
struct TFilterRowTypingCase {
  const char* Title;
  const char* Column; // "name" or "count"
  const char* Typed;
  WORD Closing; // Enter applies, Down applies and leaves, Esc cancels
  const char* Where;
};

class gwGridFilterRowTypingTest : public gwGridFilterRowEditingTest,
                                  public ::testing::WithParamInterface<TFilterRowTypingCase> {};

TEST_P(gwGridFilterRowTypingTest, TheRowsLeftAreThoseOfTheWhereClause) {
  const TFilterRowTypingCase& Case = GetParam();
  TgwGridColumn* Column = std::string(Case.Column) == "name" ? NameColumn : CountColumn;
  ClickFilterCell(Column);
  ASSERT_TRUE(FilterRowFocused());
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editing()->EditingItem(), Column);
  Type(Case.Typed);
  // Nothing applies while the user types (the row applies on cell exit).
  EXPECT_EQ(Data()->VisibleRowTotal(), 30);
  Press(Case.Closing);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(ShownNames(), OracleNames(Case.Where));
  // Down leaves the filter row for the first row left.
  EXPECT_EQ(FilterRowFocused(), Case.Closing != VK_DOWN);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, gwGridFilterRowTypingTest,
    ::testing::Values(
        TFilterRowTypingCase{"PercentMakesLike", "name", "n1%", VK_RETURN, "name LIKE 'n1%'"},
        TFilterRowTypingCase{"UnderscoreMakesLike", "name", "n_5", VK_RETURN, "name LIKE 'n_5'"},
        TFilterRowTypingCase{"PlainTextIsEqual", "name", "n2", VK_RETURN, "name = 'n2'"},
        TFilterRowTypingCase{"NoMatchLeavesNoRow", "name", "x%", VK_RETURN, "name LIKE 'x%'"},
        TFilterRowTypingCase{"NumberIsEqual", "count", "50", VK_RETURN, "count = 50"},
        TFilterRowTypingCase{"DownAppliesAndLeaves", "name", "n2%", VK_DOWN, "name LIKE 'n2%'"},
        TFilterRowTypingCase{"TabAppliesAndMovesOn", "name", "n1%", VK_TAB, "name LIKE 'n1%'"},
        TFilterRowTypingCase{"EscCancels", "name", "n1%", VK_ESCAPE, "1"}),
    [](const auto& Info) { return std::string(Info.param.Title); });

TEST_F(gwGridFilterRowEditingTest, ClearingTheCellRemovesTheCondition) {
  ClickFilterCell(NameColumn);
  Type("n1%");
  Press(VK_RETURN);
  ASSERT_EQ(ShownNames(), OracleNames("name LIKE 'n1%'"));
  EXPECT_EQ(RememberedFilters(), 1);
  // The editor opens on the condition's text, which it shows whole.
  ClickFilterCell(NameColumn);
  EXPECT_EQ(EditorText(), "n1%");
  Press(VK_DELETE);
  Press(VK_RETURN);
  EXPECT_EQ(ShownNames(), OracleNames("1"));
  EXPECT_EQ(Data()->Filter()->FindItemOfTarget(NameColumn), nullptr);
}

TEST_F(gwGridFilterRowEditingTest, AViewWhoseDataIsReadOnlyStillTakesConditions) {
  View->OptionsData()->SetEditing(false);
  NameColumn->Options()->SetEditing(false);
  ClickFilterCell(NameColumn);
  ASSERT_NE(Editor(), nullptr);
  Type("n2%");
  Press(VK_RETURN);
  EXPECT_EQ(ShownNames(), OracleNames("name LIKE 'n2%'"));
  // The data rows themselves stay closed to typing.
  ClickCell(0, NameColumn);
  Type("zz");
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(gwGridFilterRowEditingTest, LeavingTheRowWritesTheConditionNeverTheDataRow) {
  ClickFilterCell(NameColumn);
  Type("n2%");
  // A click on a data row: the condition applies, the data keeps its text.
  ClickCell(0, CountColumn);
  EXPECT_EQ(ShownNames(), OracleNames("name LIKE 'n2%'"));
  EXPECT_FALSE(FilterRowFocused());
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 0);
  EXPECT_EQ(VarToStr(Data()->CellValue(2, NameColumn->Index())), "n2");
  EXPECT_EQ(VarToStr(Data()->CellValue(0, NameColumn->Index())), "n0");
}

// Applied at every change, the rows follow the typing; the passing filters
// are not remembered, and Esc gives back the filter the editor opened over,
// a condition the row cannot show included.
TEST_F(gwGridFilterRowEditingTest,
       AppliedImmediatelyTheRowsFollowTheTypingAndEscGivesTheFilterBack) {
  View->FilterRow()->SetApplyChanges(fracImmediately);
  TgwDataFilterCriteria* Filter = Data()->Filter();
  Filter->AppendCondition(nullptr, NameColumn, fokGreater, Variant(String("n5")), "n5");
  Filter->SetActive(true);
  Process();
  const std::vector<std::string> Greater = OracleNames("name > 'n5'");
  ASSERT_EQ(ShownNames(), Greater);
  ClickFilterCell(NameColumn);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "");
  Type("n");
  EXPECT_EQ(ShownNames(), OracleNames("name LIKE 'n%'"));
  Type("2");
  EXPECT_EQ(ShownNames(), OracleNames("name LIKE 'n2%'"));
  EXPECT_EQ(RememberedFilters(), 0);
  Press(VK_ESCAPE);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(ShownNames(), Greater);
  TgwFilterCriteriaItem* Kept = Filter->FindItemOfTarget(NameColumn);
  ASSERT_NE(Kept, nullptr);
  EXPECT_EQ(Kept->ConditionKind(), fokGreater);
  // Enter keeps what was typed, the trailing wildcard added, and remembers it.
  ClickFilterCell(NameColumn);
  Type("n1");
  Press(VK_RETURN);
  EXPECT_EQ(ShownNames(), OracleNames("name LIKE 'n1%'"));
  EXPECT_EQ(RememberedFilters(), 1);
  ClickFilterCell(NameColumn);
  EXPECT_EQ(EditorText(), "n1");
}

// Applied on leaving the cell, the text editor completes what is typed from
// the column's values (the completed tail is selected, so typing goes on
// over it); the data cells' editor of the same column does not.
// A program focuses a data row while a condition is typed in the filter row:
// the focus notice closes the editor, whose condition hides the row it named.
TEST_F(gwGridFilterRowEditingTest, AFocusNoticeForARowTheTypedConditionHidesIsTakenQuietly) {
  ClickFilterCell(NameColumn);
  Type("/");
  ASSERT_TRUE(Controller()->IsEditorOpen());
  ASSERT_TRUE(FilterRowFocused());
  EXPECT_NO_THROW(Data()->FocusRow(0));
  Process();
  EXPECT_FALSE(Controller()->IsEditorOpen());
  EXPECT_EQ(Data()->VisibleRowTotal(), 0);
  EXPECT_FALSE(Data()->HasSelectionAnchor());
}

TEST_F(gwGridFilterRowEditingTest, TypedTextCompletesFromTheColumnsValues) {
  struct TCase {
    const char* Typed;
    const char* Shown;
    const char* Where;
  };
  const TCase Cases[] = {{"n", "n0", "name = 'n0'"},
                         {"n25", "n25", "name = 'n25'"},
                         {"n3%", "n3%", "name LIKE 'n3%'"},
                         {"q", "q", "name = 'q'"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    ClickFilterCell(NameColumn);
    Type(Case.Typed);
    EXPECT_EQ(EditorText(), Case.Shown);
    Press(VK_RETURN);
    EXPECT_EQ(ShownNames(), OracleNames(Case.Where));
    ClickFilterCell(NameColumn);
    Press(VK_DELETE);
    Press(VK_RETURN);
  }
  ASSERT_EQ(ShownNames(), OracleNames("1"));
  ClickCell(3, NameColumn);
  Type("n");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(EditorText(), "n");
}

} // namespace
