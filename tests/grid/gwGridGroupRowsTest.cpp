// Group rows on a shown form: the group cell with its text and expand
// button, the group summaries after the text or under their columns, the
// Office 2003 style, a summary whose text raises while it is formatted,
// and columns that go while the view is grouped and summarised.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "core/zbOffice11.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridRows.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridGroupRowsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "City", "String")->SetCaption("City");
    AddColumn(View, "Amount", "Integer")->SetCaption("Amount");
    for (Integer C = 0; C < View->ColumnCount(); ++C)
      View->Columns(C)->SetWidth(120);
    // Chile: 3 rows, amounts 1000 + 2000 + 3000; France: 2 rows, one empty.
    FillRows(View, {{"Chile", "Arica", 1000},
                    {"France", "Lyon", 700},
                    {"Chile", "Talca", 2000},
                    {"France", "Nice", Null()},
                    {"Chile", "Temuco", 3000}});
    Form->SetBounds(0, 0, 700, 500);
    Form->Show();
    Process();
  }
  TgwDataGroupSummaryItems* GroupItems() const {
    return View->DataController()->Summary()->DefaultGroupSummaryItems();
  }
  // A count and a sum of the amounts, both "0,".
  void AddCountAndSum(TObject* CountLink, TObject* SumLink) {
    GroupItems()->AddItem(CountLink, spGroup, skCount, "0,");
    GroupItems()->AddItem(SumLink, spGroup, skSum, "0,");
  }
  void GroupByCountry() {
    View->Columns(0)->SetGroupIndex(0);
    Process();
  }
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  TgwGridGroupRowViewInfo* GroupRow(Integer Position) const {
    return dynamic_cast<TgwGridGroupRowViewInfo*>(Rows()->Rows(Position));
  }
  // What the row shows, its pieces read from left to right.
  static std::string ShownText(TgwGridGroupRowViewInfo* Row) {
    std::vector<std::pair<Integer, String>> Pieces;
    auto Add = [&](TgwCustomGridCellViewInfo* Cell, const String& Text) {
      Pieces.emplace_back(Cell->Bounds().Left, Text);
    };
    if (Row->BeginSpacer()) Add(Row->BeginSpacer(), Row->BeginSpacer()->SpacerText());
    if (Row->EndSpacer()) Add(Row->EndSpacer(), Row->EndSpacer()->SpacerText());
    for (Integer I = 0; I < Row->SummaryCellCount(); ++I) {
      TgwGridGroupSummaryCellViewInfo* Summary = Row->SummaryCells(I);
      Add(Summary, Summary->Text());
      Add(Summary->SeparatorViewInfo(), Summary->SeparatorViewInfo()->SpacerText());
    }
    std::stable_sort(Pieces.begin(), Pieces.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    String Text = Row->GroupCellViewInfo()->Text();
    for (const auto& Piece : Pieces)
      Text += Piece.second;
    return Text;
  }
  // Whether text was drawn in the rectangle: a pixel off the group colour.
  bool HasInk(const TRect& Rect) const {
    const COLORREF Back = ColorToRGB(View->LookAndFeelPainter()->GroupRowColor());
    HWND Site = View->Site()->Handle();
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (Integer X = Rect.Left; X < Rect.Right; ++X)
        if (Headless::ClientPixel(Site, X, Y) != Back) return true;
    return false;
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridGroupRowsTest, StandardLayoutShowsTheSummariesAfterTheTextBetweenItsTexts) {
  GroupItems()->SetBeginText("(");
  GroupItems()->SetSeparator(",");
  GroupItems()->SetEndText(")");
  AddCountAndSum(nullptr, View->Columns(2));
  GroupByCountry();
  TgwGridGroupRowViewInfo* Chile = GroupRow(0);
  TgwGridGroupRowViewInfo* France = GroupRow(1);
  ASSERT_NE(Chile, nullptr);
  ASSERT_NE(France, nullptr);
  EXPECT_EQ(ShownText(Chile), "Country : Chile (3, 6,000)");
  // A sum over an empty value counts the others only.
  EXPECT_EQ(ShownText(France), "Country : France (2, 700)");

  // The pieces stand one after the other from the end of the group text.
  TgwGridGroupCellViewInfo* Cell = Chile->GroupCellViewInfo();
  TRect TextArea;
  Cell->TextBounds(TextArea);
  const Integer TextEnd = TextArea.Left + Cell->TextWidth();
  EXPECT_EQ(Chile->BeginSpacer()->Bounds().Left, TextEnd);
  EXPECT_EQ(Chile->SummaryCells(0)->Bounds().Left, Chile->BeginSpacer()->Bounds().Right);
  EXPECT_EQ(Chile->SummaryCells(1)->Bounds().Left, Chile->SummaryCells(0)->Bounds().Right);
  EXPECT_EQ(Chile->EndSpacer()->Bounds().Left, Chile->SummaryCells(1)->Bounds().Right);
  EXPECT_EQ(Chile->SummaryCells(1)->Width(), Chile->SummaryCells(1)->TextWidth());
  EXPECT_TRUE(Chile->SummaryCells(1)->IsLast());

  // The texts are painted over the group row's colour.
  EXPECT_TRUE(HasInk(Chile->SummaryCells(1)->Bounds()));
  EXPECT_TRUE(HasInk(Chile->EndSpacer()->Bounds()));
  const TRect& Content = Cell->ContentBounds();
  EXPECT_FALSE(
      HasInk({Chile->EndSpacer()->Bounds().Right + 1, Content.Top, Content.Right, Content.Bottom}));

  // A summary is its own hit test, which clicks the row.
  const TRect SumBounds = Chile->SummaryCells(1)->Bounds();
  const TPoint P{SumBounds.Left + 2, (SumBounds.Top + SumBounds.Bottom) / 2};
  auto* Hit = dynamic_cast<TgwGridGroupSummaryHitTest*>(View->TableViewInfo()->HitTestAtPoint(P));
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 215);
  EXPECT_EQ(Hit->SummaryItem(), GroupItems()->ItemAt(1));
  EXPECT_EQ(Hit->Record(), Chile->GridRecord());
  const TPoint Screen = At(View->Site(), P.X, P.Y);
  Headless::Click(Screen.X, Screen.Y);
  Process();
  EXPECT_EQ(View->FocusedRecord(), View->ViewData()->RecordOfRow(0));
}

TEST_F(gwGridGroupRowsTest, AlignedSummariesStandUnderTheirColumnsWithoutBeginOrEndText) {
  AddCountAndSum(View->Columns(1), View->Columns(2));
  View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
  GroupByCountry();
  TgwGridGroupRowViewInfo* Chile = GroupRow(0);
  ASSERT_NE(Chile, nullptr);
  EXPECT_EQ(Chile->BeginSpacer(), nullptr);
  EXPECT_EQ(Chile->EndSpacer(), nullptr);
  EXPECT_EQ(ShownText(Chile), "Country : Chile36,000");
  for (Integer I = 0; I < 2; ++I) {
    TgwGridGroupSummaryCellViewInfo* Summary = Chile->SummaryCells(I);
    SCOPED_TRACE(I);
    Integer Left, Right;
    Chile->GetColumnCellsBounds(Summary->Column(), Left, Right);
    EXPECT_EQ(Summary->Bounds().Left, Left + 2);
    EXPECT_LE(Summary->Bounds().Right, Right - 2);
    EXPECT_TRUE(Summary->IsLast());
  }
  // A summary without a column brings the in-row summaries back for itself.
  GroupItems()->AddItem(nullptr, spGroup, skCount, "0 rows");
  Process();
  Chile = GroupRow(0);
  ASSERT_NE(Chile->BeginSpacer(), nullptr);
  EXPECT_EQ(ShownText(Chile), "Country : Chile (3 rows)36,000");
}

TEST_F(gwGridGroupRowsTest, DistributedSummariesShareTheirColumnsWidth) {
  GroupItems()->AddItem(View->Columns(2), spGroup, skCount, "0");
  GroupItems()->AddItem(View->Columns(2), spGroup, skSum, "0,");
  View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumnsAndDistribute);
  GroupByCountry();
  TgwGridGroupRowViewInfo* Chile = GroupRow(0);
  ASSERT_NE(Chile, nullptr);
  ASSERT_EQ(Chile->SummaryCellCount(), 2);
  Integer Left, Right;
  Chile->GetColumnCellsBounds(View->Columns(2), Left, Right);
  TgwGridGroupSummaryCellViewInfo* Count = Chile->SummaryCells(0);
  TgwGridGroupSummaryCellViewInfo* Sum = Chile->SummaryCells(1);
  // Side by side over the whole column (the last one ends inside the
  // group cell's text area), each in proportion to its text.
  TRect TextArea;
  Chile->GroupCellViewInfo()->TextBounds(TextArea);
  EXPECT_EQ(Count->Bounds().Left, Left + 2);
  EXPECT_EQ(Sum->Bounds().Left, Count->Bounds().Right);
  EXPECT_EQ(Sum->Bounds().Right, std::min(Right - 2, TextArea.Right));
  EXPECT_GT(Sum->Width(), Count->Width());
  EXPECT_GT(Count->Width(), Count->NeededWidth());
  EXPECT_EQ(ShownText(Chile), "Country : Chile3, 6,000");
  // Without distribution the two keep their own widths from the left.
  View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
  Process();
  Chile = GroupRow(0);
  EXPECT_EQ(Chile->SummaryCells(0)->Width(), Chile->SummaryCells(0)->NeededWidth());
  EXPECT_EQ(Chile->SummaryCells(1)->Bounds().Left, Chile->SummaryCells(0)->Bounds().Right);
}

TEST_F(gwGridGroupRowsTest, ASummaryUnderAColumnLeftOfTheTextIsPushedRightAndCutAtTheColumn) {
  GroupItems()->AddItem(View->Columns(0), spGroup, skCount, "0,");
  View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
  GroupByCountry();
  TgwGridGroupRowViewInfo* Chile = GroupRow(0);
  ASSERT_NE(Chile, nullptr);
  ASSERT_EQ(Chile->SummaryCellCount(), 1);
  TgwGridGroupCellViewInfo* Cell = Chile->GroupCellViewInfo();
  TRect TextArea;
  Cell->TextBounds(TextArea);
  const Integer TextEnd = TextArea.Left + Cell->TextWidth();
  Integer Left, Right;
  Chile->GetColumnCellsBounds(View->Columns(0), Left, Right);
  // The first column's cells start left of the text's end: the summary
  // starts 4 pixels after the text and ends 2 pixels inside the column.
  const Integer Needed = Chile->SummaryCells(0)->NeededWidth();
  View->Columns(0)->SetWidth(TextEnd + 4 + Needed / 2 + 2 - Left);
  Process();
  Chile = GroupRow(0);
  Chile->GetColumnCellsBounds(View->Columns(0), Left, Right);
  ASSERT_LT(Left + 2, TextEnd + 4);
  EXPECT_EQ(Chile->SummaryCells(0)->Bounds().Left, TextEnd + 4);
  EXPECT_EQ(Chile->SummaryCells(0)->Bounds().Right, Right - 2);
}

TEST_F(gwGridGroupRowsTest, Office11StyleKeepsTheButtonLowAndDrawsAThickLineInsteadOfASeparator) {
  View->OptionsView()->SetRowSeparatorWidth(3);
  GroupByCountry();
  TgwGridGroupRowViewInfo* Standard = GroupRow(0);
  ASSERT_NE(Standard, nullptr);
  EXPECT_EQ(Standard->SeparatorWidth(), 3);
  View->OptionsView()->SetGroupRowStyle(grsOffice11);
  Process();
  TgwGridGroupRowViewInfo* Chile = GroupRow(0);
  ASSERT_NE(Chile, nullptr);
  EXPECT_EQ(Chile->SeparatorWidth(), 0);
  EXPECT_EQ(Chile->Height(), Rows()->GroupRowHeight());
  const TRect& Bounds = Chile->Bounds();
  const TRect Button = Chile->ExpandButtonBounds();
  EXPECT_GE(Button.Top, Bounds.Top + Chile->ContentHeight() / 2);
  EXPECT_EQ(Chile->GroupCellViewInfo()->AlignmentVert(), vaBottom);
  // The bottom two pixel rows are the scheme's group line, right of the indent.
  const COLORREF Line = ColorToRGB(zbOffice11Colors[63]);
  HWND Site = View->Site()->Handle();
  const Integer X = Chile->CellsLeft() + 40;
  EXPECT_EQ(Headless::ClientPixel(Site, X, Bounds.Bottom - 1), Line);
  EXPECT_EQ(Headless::ClientPixel(Site, X, Bounds.Bottom - 2), Line);
  EXPECT_NE(Headless::ClientPixel(Site, X, Bounds.Bottom - 3), Line);
}

// Every group of every level opens, not only the first one the rows reach.
TEST_F(gwGridGroupRowsTest, ExpandingAllRecordsRecursivelyOpensEveryGroup) {
  View->Columns(1)->SetGroupIndex(1);
  GroupByCountry();
  TgwGridViewData* Data = View->ViewData();
  ASSERT_EQ(Data->RecordCount(), 2);
  Data->ExpandAllRecords(true);
  Process();
  // Two countries, five cities, five rows.
  EXPECT_EQ(Data->RecordCount(), 2 + 5 + 5);
  for (Integer Row = 0; Row < Data->RecordCount(); ++Row) {
    SCOPED_TRACE(Row);
    TgwCustomGridRecord* Record = Data->RecordOfRow(Row);
    if (Record->IsGroupRecord()) {
      EXPECT_TRUE(Record->IsExpanded());
    }
  }
}

TEST_F(gwGridGroupRowsTest, AnExpandedRowLeavesItsButtonColumnOpenUnderIt) {
  View->OptionsView()->SetGridLineColor(clRed);
  GroupByCountry();
  View->DataController()->ExpandAllGroups();
  Process();
  TgwGridGroupRowViewInfo* Chile = GroupRow(0);
  ASSERT_NE(Chile, nullptr);
  ASSERT_TRUE(Chile->Expanded());
  HWND Site = View->Site()->Handle();
  const Integer Bottom = Chile->Bounds().Top + Chile->ContentHeight() - 1;
  const Integer Step = View->TableViewInfo()->IndentStep();
  const COLORREF Group = ColorToRGB(View->LookAndFeelPainter()->GroupRowColor());
  EXPECT_EQ(Headless::ClientPixel(Site, Chile->CellsLeft() + 2, Bottom), Group);
  EXPECT_EQ(Headless::ClientPixel(Site, Chile->CellsLeft() + Step + 4, Bottom), RGB(255, 0, 0));
  // Collapsed, the line runs under the button too.
  View->DataController()->CollapseAllGroups();
  Process();
  Chile = GroupRow(0);
  EXPECT_EQ(Headless::ClientPixel(Site, Chile->CellsLeft() + 2, Bottom), RGB(255, 0, 0));
}

// Each level's indent column shows that level's group colour: the Group
// style's for every level, or the style OnGetGroupStyle picks for it; the
// open strip under an expanded row's button is its level's too.
TEST_F(gwGridGroupRowsTest, EachLevelsIndentColumnShowsItsGroupColour) {
  struct TLevelStyles {
    void Pick(TgwGridTableView*, TgwCustomGridRecord*, Integer Level, TgwCustomStyle*& Style) {
      if (Level < Integer(Styles.size())) Style = Styles[size_t(Level)];
    }
    std::vector<TgwStyle*> Styles;
  } Levels;
  auto NewStyle = [&](TColor Color) {
    auto* Style = new TgwStyle(Form);
    Style->SetColor(Color);
    return Style;
  };
  View->Columns(1)->SetGroupIndex(1);
  GroupByCountry();
  View->DataController()->ExpandAllGroups();
  Process();
  HWND Site = View->Site()->Handle();
  const Integer Step = View->TableViewInfo()->IndentStep();
  // The middle of a level's column beside a row's content.
  auto IndentPixel = [&](TgwCustomGridRowViewInfo* Row, Integer Level) {
    const TRect& Bounds = Row->Bounds();
    return Headless::ClientPixel(Site, Bounds.Left + Level * Step + Step / 2,
                                 Bounds.Top + Row->ContentHeight() / 2);
  };
  struct TCase {
    const char* Name;
    bool ByEvent;
    TColor Level0, Level1;
  };
  const TCase Cases[] = {{"the Group style", false, clTeal, clTeal},
                         {"a style per level", true, clMaroon, clNavy}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    if (Case.ByEvent) {
      Levels.Styles = {NewStyle(Case.Level0), NewStyle(Case.Level1)};
      View->Styles()->SetOnGetGroupStyle(TgwGridGetGroupStyleEvent(&Levels, &TLevelStyles::Pick));
    } else {
      View->Styles()->SetGroup(NewStyle(Case.Level0));
    }
    View->Site()->Invalidate();
    Process();
    // Chile, Chile/Arica, then Arica's data row under both levels.
    ASSERT_GE(Rows()->Count(), 3);
    TgwCustomGridRowViewInfo* City = Rows()->Rows(1);
    TgwCustomGridRowViewInfo* Data = Rows()->Rows(2);
    ASSERT_EQ(City->GridRecord()->Level(), 1);
    ASSERT_FALSE(Data->GridRecord()->IsGroupRecord());
    EXPECT_EQ(IndentPixel(City, 0), ColorToRGB(Case.Level0));
    EXPECT_EQ(IndentPixel(Data, 0), ColorToRGB(Case.Level0));
    EXPECT_EQ(IndentPixel(Data, 1), ColorToRGB(Case.Level1));
    // Under the expanded city row's button, its bottom line stays open in
    // the colour of the column below it.
    const Integer Bottom = City->Bounds().Top + City->ContentHeight() - 1;
    EXPECT_EQ(Headless::ClientPixel(Site, City->CellsLeft() + 2, Bottom), ColorToRGB(Case.Level1));
  }
}

// A group's indent column is closed by a grid line under its last row, as
// the cells are; a column the next row carries on stays open, and without
// horizontal lines no column is closed.
TEST_F(gwGridGroupRowsTest, AnIndentColumnIsClosedByAGridLineUnderItsGroupsLastRow) {
  Grid->SetBounds(10, 10, 640, 440);
  auto* Teal = new TgwStyle(Form);
  Teal->SetColor(clTeal);
  View->Styles()->SetGroup(Teal);
  View->Columns(1)->SetGroupIndex(1);
  GroupByCountry();
  View->DataController()->ExpandAllGroups();
  Process();
  HWND Site = View->Site()->Handle();
  const Integer Step = View->TableViewInfo()->IndentStep();
  const COLORREF Line = ColorToRGB(View->TableViewInfo()->GridLineColor());
  const COLORREF Group = ColorToRGB(clTeal);
  ASSERT_NE(Line, Group);
  // Rows: Chile, Arica, its data, Talca, its data, Temuco, its data, France...
  auto Row = [&](Integer Position) {
    TgwCustomGridRowViewInfo* Result = Rows()->Rows(Position);
    EXPECT_NE(Result, nullptr);
    return Result;
  };
  // The column's last pixel beside the row's content, and the one above.
  auto BottomOfColumn = [&](TgwCustomGridRowViewInfo* Shown, Integer Level) {
    const Integer X = Shown->Bounds().Left + Level * Step + Step / 2;
    const Integer Bottom = Shown->Bounds().Top + Shown->ContentHeight();
    return std::pair{Headless::ClientPixel(Site, X, Bottom - 1),
                     Headless::ClientPixel(Site, X, Bottom - 2)};
  };
  ASSERT_TRUE(Row(1)->GridRecord()->IsGroupRecord());
  ASSERT_FALSE(Row(2)->GridRecord()->IsGroupRecord());
  ASSERT_FALSE(Row(6)->GridRecord()->IsGroupRecord());
  struct TCase {
    const char* Name;
    Integer Position, Level;
    TgwGridLines Lines;
    bool Closed;
  };
  const TCase Cases[] = {
      {"an expanded city row: its country goes on", 1, 0, glBoth, false},
      {"Arica's only row: the city ends", 2, 1, glBoth, true},
      {"Arica's only row: Chile goes on", 2, 0, glBoth, false},
      {"Temuco's row, Chile's last: both end", 6, 0, glBoth, true},
      {"Temuco's row, its city", 6, 1, glBoth, true},
      {"horizontal lines only", 6, 0, glHorizontal, true},
      {"vertical lines only draw none", 6, 0, glVertical, false},
      {"no lines draw none", 2, 1, glNone, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    View->OptionsView()->SetGridLines(Case.Lines);
    Process();
    const auto [Last, Above] = BottomOfColumn(Row(Case.Position), Case.Level);
    EXPECT_EQ(Last, Case.Closed ? Line : Group);
    EXPECT_EQ(Above, Group);
  }
}

TEST_F(gwGridGroupRowsTest, TheGroupingColumnMayChangeTheGroupText) {
  struct TTexts {
    void Shout(TgwCustomGridTableItem*, TgwCustomGridRecord* Record, String& Text) {
      Text = UpperCase(Text);
      Records.push_back(Record);
    }
    std::vector<TgwCustomGridRecord*> Records;
  } Texts;
  View->Columns(0)->SetOnGetDisplayText(TgwGridGetDisplayTextEvent(&Texts, &TTexts::Shout));
  GroupByCountry();
  ASSERT_NE(GroupRow(0), nullptr);
  EXPECT_EQ(GroupRow(0)->GroupCellViewInfo()->Text(), "COUNTRY : CHILE");
  ASSERT_FALSE(Texts.Records.empty());
  EXPECT_EQ(Texts.Records.back()->IsGroupRecord(), true);
}

TEST_F(gwGridGroupRowsTest, ASummaryTextThatRaisesGoesToTheApplicationOncePerPaint) {
  struct TRaiser {
    void Text(TgwDataSummaryItem*, const Variant& Value, bool, String& Text) {
      if (!VarIsNull(Value) && Value.AsInteger() == 6000) throw Exception("summary text failed");
      Text = "ok";
    }
  } Raiser;
  TgwDataSummaryItem* Sum = GroupItems()->AddItem(View->Columns(2), spGroup, skSum);
  Sum->SetOnGetText(TgwDataSummaryItemGetTextEvent(&Raiser, &TRaiser::Text));
  Application->ClearReportedExceptions();
  GroupByCountry();
  ASSERT_NE(GroupRow(1), nullptr);
  // The frame is painted: France's summary and Chile's group text show.
  EXPECT_EQ(GroupRow(1)->SummaryCells(0)->Text(), "ok");
  EXPECT_TRUE(HasInk(GroupRow(1)->SummaryCells(0)->Bounds()));
  EXPECT_TRUE(HasInk(GroupRow(0)->GroupCellViewInfo()->TextAreaBounds()));
  EXPECT_EQ(GroupRow(0)->SummaryCells(0)->Text(), "");
  EXPECT_EQ(Application->ReportedExceptions(), std::vector<String>{"summary text failed"});
  // A repaint reports it again, once.
  View->Site()->Invalidate();
  Process();
  EXPECT_EQ(Application->ReportedExceptions().size(), 2u);
  Application->ClearReportedExceptions();
}

TEST_F(gwGridGroupRowsTest, ColumnsGoWhileGroupedAndSummarised) {
  AddCountAndSum(View->Columns(1), View->Columns(2));
  View->OptionsView()->SetGroupSummaryLayout(gslAlignWithColumns);
  View->Columns(1)->SetGroupIndex(1);
  GroupByCountry();
  View->DataController()->ExpandAllGroups();
  Process();
  ASSERT_NE(GroupRow(0), nullptr);
  delete View->Columns(2);
  Process();
  delete View->Columns(0);
  Process();
  ASSERT_EQ(View->ColumnCount(), 1);
  View->Site()->Invalidate();
  Process();
  TWeakRef<TgwGridTableView> Alive(View);
  delete View;
  Process();
  EXPECT_FALSE(Alive);
}

} // namespace
