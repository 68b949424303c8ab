// A value written into the data of a shown table view: the view repaints that
// record's row (and the summaries) and keeps its records, the focus and the
// open editor, unless the write moves, hides or regroups rows, or some row's
// look follows the values of others. Either way the site shows what a full
// refresh would show.

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataFilter.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"
#include "grid/gwGridRows.h"
#include "platform/classes/WeakLinks.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

class gwGridValueWriteTest : public gwGridTableControllerTest {
protected:
  TgwGridRowsViewInfo* Rows() const { return View->TableViewInfo()->RowsViewInfo(); }
  // The text the cell of Column shows for the record, "" when not shown.
  String ShownText(Integer Record, TgwGridColumn* Column) {
    const Integer Row = Data()->RowIndexOfRecord(Record, false);
    for (Integer P = 0; P < Rows()->PlacedCount(); ++P)
      if (Rows()->Rows(P)->GridRecord()->Index() == Row)
        return Rows()->Rows(P)->CellOfItem(Column)->Text();
    return "";
  }
  // Every pixel of the site as painted so far.
  std::vector<COLORREF> SitePixels() const {
    HWND Site = View->Site()->Handle();
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < View->Site()->ClientHeight(); ++Y)
      for (Integer X = 0; X < View->Site()->ClientWidth(); ++X)
        Pixels.push_back(Headless::WindowPixel(Site, X, Y));
    return Pixels;
  }
  // The records the rows on screen show; a reset of the records frees them.
  std::deque<TWeakRef<TgwCustomGridRecord>> ShownRecords() const {
    std::deque<TWeakRef<TgwCustomGridRecord>> Records;
    for (Integer P = 0; P < Rows()->PlacedCount(); ++P)
      Records.emplace_back(Rows()->Rows(P)->GridRecord());
    return Records;
  }
  static bool AllAlive(const std::deque<TWeakRef<TgwCustomGridRecord>>& Records) {
    for (const auto& Each : Records)
      if (!Each) return false;
    return !Records.empty();
  }
  // The site after the whole data is taken as new: its pixels must not differ.
  std::vector<COLORREF> PixelsAfterAFullRefresh() {
    Data()->Refresh();
    Process();
    return SitePixels();
  }
  void NewView() {
    delete View;
    BuildView();
    Process();
  }
  Integer Count() const { return CountColumn->Index(); }
  Integer Name() const { return NameColumn->Index(); }
  Integer Done() const { return DoneColumn->Index(); }
};

TEST_F(gwGridValueWriteTest, AValueShowsAsAFullRefreshWouldShowItAndKeepsTheRowsWhereItCan) {
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    std::function<void()> Write;
    bool RecordsKept;
    std::function<void()> Check;
  };
  const TCase Cases[] = {
      {"a plain value", [] {}, [&] { Data()->WriteCellValue(1, Count(), 777); }, true,
       [&] { EXPECT_EQ(ShownText(1, CountColumn), "777"); }},
      {"a check box", [] {}, [&] { Data()->WriteCellValue(3, Done(), true); }, true,
       [&] { EXPECT_EQ(Data()->CellValue(3, Done()), Variant(true)); }},
      {"a column the rows are not sorted by", [&] { NameColumn->SetSortOrder(soDescending); },
       [&] { Data()->WriteCellValue(9, Count(), 5); }, true,
       [&] {
         EXPECT_EQ(Data()->RowIndexOfRecord(9, false), 0);
         EXPECT_EQ(ShownText(9, CountColumn), "5");
       }},
      {"the sorted column: the record moves", [&] { CountColumn->SetSortOrder(soAscending); },
       [&] { Data()->WriteCellValue(1, Count(), 1000); }, false,
       [&] {
         EXPECT_EQ(Data()->RowIndexOfRecord(1, false), 29);
         EXPECT_EQ(Rows()->Rows(1)->CellOfItem(NameColumn)->Text(), "n2");
       }},
      {"a column the rows are not grouped by",
       [&] {
         DoneColumn->SetGroupIndex(0);
         Data()->ExpandAllGroups();
       },
       [&] { Data()->WriteCellValue(3, Name(), "g"); }, true,
       [&] { EXPECT_EQ(ShownText(3, NameColumn), "g"); }},
      {"the grouped column: the record changes groups",
       [&] {
         DoneColumn->SetGroupIndex(0);
         Data()->ExpandAllGroups();
       },
       [&] { Data()->WriteCellValue(2, Done(), false); }, false,
       [&] { EXPECT_EQ(Data()->RowIndexOfRecord(2, false), 2); }},
      {"a filtered list: the record is hidden",
       [&] {
         Data()->Filter()->AppendCondition(nullptr, CountColumn, fokGreater, 5, "");
         Data()->Filter()->SetActive(true);
       },
       [&] { Data()->WriteCellValue(1, Count(), 0); }, false,
       [&] {
         EXPECT_EQ(Data()->VisibleRowTotal(), 28);
         EXPECT_EQ(Data()->RowIndexOfRecord(1, false), -1);
       }},
      {"a summed column: the footer follows",
       [&] {
         View->OptionsView()->SetFooter(true);
         Data()->Summary()->FooterSummaryItems()->AddItem(CountColumn, spFooter, skSum, "0");
       },
       [&] { Data()->WriteCellValue(1, Count(), 1010); }, true,
       [&] {
         EXPECT_EQ(ShownText(1, CountColumn), "1010");
         EXPECT_EQ(Data()->Summary()->FooterSummaryText(0), "5350");
       }},
      {"a summed column of a sorted, grouped list: the footer and group rows follow",
       [&] {
         View->OptionsView()->SetFooter(true);
         Data()->Summary()->FooterSummaryItems()->AddItem(CountColumn, spFooter, skSum, "0");
         Data()->Summary()->DefaultGroupSummaryItems()->AddItem(CountColumn, spGroup, skSum, "0");
         NameColumn->SetSortOrder(soDescending);
         DoneColumn->SetGroupIndex(0);
         Data()->ExpandAllGroups();
       },
       [&] { Data()->WriteCellValue(3, Count(), 1010); }, true,
       [&] {
         EXPECT_EQ(ShownText(3, CountColumn), "1010");
         EXPECT_EQ(Data()->Summary()->FooterSummaryText(0), "5330");
         // The odd records' group.
         EXPECT_EQ(Data()->Summary()->GroupRowSummaryText(Data()->RowIndexOfRecord(3, false)),
                   "(3230)");
       }},
      {"a value typed into a summed column and Enter: the row, its indicator, the navigator and "
       "the footer follow",
       [&] {
         View->OptionsView()->SetIndicator(true);
         View->OptionsView()->SetNavigator(true);
         View->OptionsView()->SetFooter(true);
         Data()->Summary()->FooterSummaryItems()->AddItem(CountColumn, spFooter, skSum, "0");
         Data()->SetOptions(Data()->Options() | dcoImmediatePost);
       },
       [&] {
         ClickCell(1, CountColumn);
         Type("1010");
         Press(VK_RETURN);
       },
       true,
       [&] {
         EXPECT_FALSE(Data()->IsEditingRecord());
         EXPECT_EQ(ShownText(1, CountColumn), "1010");
         EXPECT_EQ(Data()->Summary()->FooterSummaryText(0), "5350");
       }},
      {"a value typed into a sorted column and Enter: the record takes its place",
       [&] {
         CountColumn->SetSortOrder(soAscending);
         Data()->SetOptions(Data()->Options() | dcoImmediatePost);
       },
       [&] {
         ClickCell(1, CountColumn);
         Type("1000");
         Press(VK_RETURN);
       },
       false, [&] { EXPECT_EQ(Data()->RowIndexOfRecord(1, false), 29); }},
      {"merged cells: the neighbours follow", [&] { CountColumn->Options()->SetCellMerging(true); },
       [&] { Data()->WriteCellValue(3, Count(), 20); }, false,
       [&] { EXPECT_EQ(ShownText(3, CountColumn), "20"); }},
      {"heights follow the texts", [&] { View->OptionsView()->SetCellAutoHeight(true); },
       [&] { Data()->WriteCellValue(3, Name(), "a text too long for one line of its cell"); },
       false,
       [&] { EXPECT_GT(Rows()->Rows(3)->Bounds().Height(), Rows()->Rows(4)->Bounds().Height()); }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    NewView();
    Case.Arrange();
    Process();
    const auto Before = ShownRecords();
    Case.Write();
    Process();
    EXPECT_EQ(AllAlive(Before), Case.RecordsKept);
    Case.Check();
    const std::vector<COLORREF> Written = SitePixels();
    EXPECT_TRUE(Written == PixelsAfterAFullRefresh());
  }
}

// Whether a write keeps the rows is worked out once from the settings and
// kept: every change of them between two writes must reach the second one.
TEST_F(gwGridValueWriteTest, EverySettingAWriteDependsOnIsHeardByTheNextWrite) {
  const auto TallRows = +[](TgwCustomGridTableView*, TgwCustomGridRecord*, TgwCustomGridTableItem*,
                            Integer& Height) { Height = 30; };
  const auto SameProperties =
      +[](TgwCustomGridTableItem*, TgwCustomGridRecord*, TgwCustomEditProperties*&) {};
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    std::function<void()> Change;
    bool SecondWriteKeepsRecords;
  };
  const auto Merge = [&] { CountColumn->Options()->SetCellMerging(true); };
  const auto ShowPreview = [&](bool AutoHeight) {
    View->Preview()->SetAutoHeight(AutoHeight);
    View->Preview()->SetColumn(AddColumn(View, "", "String"));
    View->Preview()->SetVisible(true);
  };
  const TCase Cases[] = {
      {"a height event", [] {}, [&] { View->SetOnGetCellHeight(TallRows); }, false},
      {"the height event gone", [&] { View->SetOnGetCellHeight(TallRows); },
       [&] { View->SetOnGetCellHeight({}); }, true},
      {"cell auto height", [] {}, [&] { View->OptionsView()->SetCellAutoHeight(true); }, false},
      {"per-record properties of an item", [] {},
       [&] { DoneColumn->SetOnGetProperties(SameProperties); }, false},
      {"a column merging its cells", [] {}, Merge, false},
      {"merging switched off", Merge, [&] { CountColumn->Options()->SetCellMerging(false); }, true},
      {"the merging column deleted", Merge, [&] { delete CountColumn; }, true},
      {"a hidden merging column deleted",
       [&] {
         Merge();
         CountColumn->SetVisible(false);
       },
       [&] {
         delete CountColumn;
         // Nothing shown changed: lay the rows out for the test's look at them.
         View->PostSizeChange(false, false);
       },
       true},
      {"a merging column moved in, visible already", [] {},
       [&] {
         auto* Column = new TgwGridColumn(Form);
         Column->Options()->SetCellMerging(true);
         Column->SetVisible(true);
         Column->SetParentComponent(View);
       },
       false},
      {"a preview sized by its text", [] {}, [&] { ShowPreview(true); }, false},
      {"the preview that kept cells from merging hidden",
       [&] {
         Merge();
         ShowPreview(false);
       },
       [&] { View->Preview()->SetVisible(false); }, false},
      {"the row separator that kept cells from merging removed",
       [&] {
         Merge();
         View->OptionsView()->SetRowSeparatorWidth(2);
       },
       [&] { View->OptionsView()->SetRowSeparatorWidth(0); }, false},
      {"a detail level", [] {}, [&] { View->Level()->AddNewChild(); }, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    NewView();
    Case.Arrange();
    Process();
    Data()->WriteCellValue(1, Name(), "first");
    Process();
    Case.Change();
    Process();
    const auto Before = ShownRecords();
    Data()->WriteCellValue(2, Name(), "second");
    Process();
    EXPECT_EQ(AllAlive(Before), Case.SecondWriteKeepsRecords);
    EXPECT_EQ(ShownText(2, NameColumn), "second");
    const std::vector<COLORREF> Written = SitePixels();
    EXPECT_TRUE(Written == PixelsAfterAFullRefresh());
  }
}

TEST_F(gwGridValueWriteTest, AWriteKeepsTheOpenEditorTheFocusAndTheOtherValuesOfItsRecord) {
  ClickCell(2, NameColumn);
  Type("xyz");
  ASSERT_TRUE(Controller()->IsEditorOpen());
  const auto Before = ShownRecords();
  Data()->WriteCellValue(6, Count(), 606); // another record
  Data()->WriteCellValue(2, Count(), 222); // another column of the edited record
  Process();
  EXPECT_TRUE(AllAlive(Before));
  EXPECT_TRUE(Controller()->IsEditorOpen());
  EXPECT_EQ(EditorText(), "xyz");
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 2);
  EXPECT_EQ(View->FocusedItem(), NameColumn);
  EXPECT_EQ(ShownText(6, CountColumn), "606");
  EXPECT_EQ(ShownText(2, CountColumn), "222");
  Press(VK_RETURN);
  EXPECT_FALSE(Controller()->IsEditorOpen());
  EXPECT_EQ(Data()->CellText(2, Name()), "xyz");
  EXPECT_EQ(Data()->CellText(2, Count()), "222");
  EXPECT_EQ(Data()->CellText(6, Count()), "606");
}

} // namespace
