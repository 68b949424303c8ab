// Sorting by clicks on column headers: a plain click sorts by the column
// alone, Shift+click adds it or turns it round, Ctrl+click takes it out,
// grouped columns keep their sorting, GroupBySorting groups by the first
// sorted column; a press that leaves the drag threshold sorts nothing. The
// rows the view lays out after a series of clicks equal SQLite's ORDER BY.

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridTableParts.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridHeaderSortingTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    Db.Exec("CREATE TABLE t (id INTEGER, grp TEXT, a INTEGER, b INTEGER)");
    View = NewGridTableView("TV");
    Grp = AddColumn(View, "Grp", "String");
    A = AddColumn(View, "A", "Integer");
    B = AddColumn(View, "B", "Integer");
    for (TgwGridColumn* Column : {Grp, A, B})
      Column->SetWidth(90);
    // No filter buttons: a click on a narrow group-by box cell hits its caption.
    View->OptionsCustomize()->SetItemFiltering(false);
    Seed();
    Form->SetBounds(0, 0, 600, 500);
    Grid->SetBounds(10, 10, 420, 400);
    Form->Show();
    Process();
  }

  // Small value sets, so that keys tie and ties fall to the record index.
  void Seed() {
    std::mt19937 Random(1214);
    std::vector<TTableRowValues> Rows;
    Db.Exec("BEGIN");
    for (Integer R = 0; R < 40; ++R) {
      const std::string Group(1, char('x' + Random() % 3));
      const Integer AValue = Integer(Random() % 4), BValue = Integer(Random() % 6);
      Rows.push_back({Group, AValue, BValue});
      Db.Exec("INSERT INTO t VALUES (" + std::to_string(R) + ", '" + Group + "', " +
              std::to_string(AValue) + ", " + std::to_string(BValue) + ")");
    }
    Db.Exec("COMMIT");
    FillRows(View, Rows);
  }
  std::vector<Integer> QueryIds(const std::string& OrderBy) {
    return Db.FirstIntegers("SELECT id FROM t ORDER BY " + OrderBy + (OrderBy.empty() ? "" : ", ") +
                            "id");
  }

  // The point inside the column's cell of the header or the group-by box.
  TPoint HeaderPoint(TgwGridColumn* Column) {
    TgwGridTableViewInfo* Info = View->TableViewInfo();
    TgwGridColumnContainerViewInfo* Container =
        Column->GroupIndex() == -1
            ? static_cast<TgwGridColumnContainerViewInfo*>(Info->HeaderViewInfo())
            : Info->GroupByBoxViewInfo();
    const Integer Index =
        Column->GroupIndex() == -1 ? Column->VisibleIndex() : Column->GroupIndex();
    const TRect& Bounds = Container->Items(Index)->Bounds();
    return At(View->Site(), Bounds.Left + 8, (Bounds.Top + Bounds.Bottom) / 2);
  }
  void ClickHeader(TgwGridColumn* Column, WORD Modifier = 0) {
    const TPoint P = HeaderPoint(Column);
    if (Modifier)
      Headless::WithKey(Modifier, [&] { Headless::Click(P.X, P.Y); });
    else
      Headless::Click(P.X, P.Y);
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
  }
  // The data rows in the order the view lays them out, every group open.
  std::vector<Integer> ShownRecords() {
    View->DataController()->ExpandAllGroups();
    Process();
    std::vector<Integer> Records;
    TgwCustomGridTableViewData* Data = View->ViewData();
    for (Integer Row = 0; Row < Data->RecordCount(); ++Row)
      if (Data->RecordOfRow(Row)->IsDataRecord())
        Records.push_back(Data->RecordOfRow(Row)->RecordIndex());
    return Records;
  }
  std::vector<std::pair<TgwGridColumn*, TgwDataSortOrder>> SortKeys() const {
    std::vector<std::pair<TgwGridColumn*, TgwDataSortOrder>> Keys;
    TgwCustomDataController* Data = View->DataController();
    for (Integer I = 0; I < Data->GetSortingItemCount(); ++I) {
      auto* Column = static_cast<TgwGridColumn*>(View->Items(Data->GetSortingItemIndex(I)));
      Keys.emplace_back(Column, Column->SortOrder());
    }
    return Keys;
  }

  TGridSqlite Db;
  TgwGridTableView* View = nullptr;
  TgwGridColumn* Grp = nullptr;
  TgwGridColumn* A = nullptr;
  TgwGridColumn* B = nullptr;
};

using TSortKeys = std::vector<std::pair<TgwGridColumn*, TgwDataSortOrder>>;

TEST_F(gwGridHeaderSortingTest, PlainShiftAndCtrlClicksShapeTheSortAndGroupedColumnsKeepTheirs) {
  Grp->SetGroupIndex(0);
  Grp->SetSortOrder(soDescending);
  A->SetSortOrder(soDescending);
  B->SetSortOrder(soAscending);
  Process();
  ASSERT_EQ(SortKeys(), (TSortKeys{{Grp, soDescending}, {A, soDescending}, {B, soAscending}}));
  // A plain click on the descending column sorts it ascending alone.
  ClickHeader(A);
  EXPECT_EQ(SortKeys(), (TSortKeys{{Grp, soDescending}, {A, soAscending}}));
  EXPECT_EQ(Grp->GroupIndex(), 0);
  ClickHeader(B, VK_SHIFT);
  EXPECT_EQ(SortKeys(), (TSortKeys{{Grp, soDescending}, {A, soAscending}, {B, soAscending}}));
  ClickHeader(B, VK_SHIFT);
  EXPECT_EQ(SortKeys(), (TSortKeys{{Grp, soDescending}, {A, soAscending}, {B, soDescending}}));
  ClickHeader(A, VK_CONTROL);
  EXPECT_EQ(SortKeys(), (TSortKeys{{Grp, soDescending}, {B, soDescending}}));
  // A click on the grouped column's cell in the group-by box turns it round.
  ClickHeader(Grp);
  EXPECT_EQ(SortKeys(), (TSortKeys{{Grp, soAscending}, {B, soDescending}}));
  EXPECT_EQ(Grp->GroupIndex(), 0);
}

TEST_F(gwGridHeaderSortingTest, GroupBySortingGroupsByTheSortAndCtrlClickUngroups) {
  View->OptionsCustomize()->SetGroupBySorting(true);
  ClickHeader(A);
  EXPECT_EQ(A->GroupIndex(), 0);
  EXPECT_EQ(SortKeys(), (TSortKeys{{A, soAscending}}));
  ClickHeader(B, VK_SHIFT);
  EXPECT_EQ(SortKeys(), (TSortKeys{{A, soAscending}, {B, soAscending}}));
  EXPECT_EQ(B->GroupIndex(), -1);
  // Ctrl on the group: A leaves the grouping and shows in the header
  // again; B, the next sorted column, becomes the group.
  ClickHeader(A, VK_CONTROL);
  EXPECT_EQ(A->GroupIndex(), -1);
  EXPECT_TRUE(A->Visible());
  EXPECT_EQ(A->SortOrder(), soNone);
  EXPECT_EQ(B->GroupIndex(), 0);
  // A plain click on an ungrouped column drops every group and sort first.
  ClickHeader(Grp);
  EXPECT_EQ(B->GroupIndex(), -1);
  EXPECT_TRUE(B->Visible());
  EXPECT_EQ(Grp->GroupIndex(), 0);
  EXPECT_EQ(SortKeys(), (TSortKeys{{Grp, soAscending}}));
}

TEST_F(gwGridHeaderSortingTest, APressReleasedBeyondTheDragThresholdDoesNotSort) {
  for (Integer Distance : {30, 2}) {
    SCOPED_TRACE(Distance);
    const TPoint P = HeaderPoint(B);
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Headless::MoveMouse(P.X, P.Y + Distance);
    Headless::ReleaseMouse();
    Headless::Advance(GetDoubleClickTime() + 1);
    Process();
    EXPECT_EQ(B->SortOrder(), Distance == 2 ? soAscending : soNone);
    auto* Controller = static_cast<TgwGridTableController*>(View->Controller());
    EXPECT_EQ(Controller->PressedColumn(), nullptr);
  }
}

TEST_F(gwGridHeaderSortingTest, RowsAfterASeriesOfClicksEqualOrderByWithTiesByRecordIndex) {
  // The clicks, and the key list they should leave (the test's own model).
  std::vector<std::pair<TgwGridColumn*, bool>> Model;
  auto Sql = [&] {
    std::string OrderBy;
    for (const auto& [Column, Ascending] : Model)
      OrderBy += std::string(OrderBy.empty() ? "" : ", ") +
                 (Column == Grp ? "grp"
                  : Column == A ? "a"
                                : "b") +
                 (Ascending ? "" : " DESC");
    return OrderBy;
  };
  std::mt19937 Random(7);
  const std::vector<TgwGridColumn*> Columns = {Grp, A, B};
  for (Integer Click = 0; Click < 14; ++Click) {
    TgwGridColumn* Column = Columns[Random() % 3];
    const WORD Modifier = std::vector<WORD>{0, VK_SHIFT, VK_CONTROL}[Random() % 3];
    SCOPED_TRACE(std::to_string(Click) + ": " + Column->Name() + " " + std::to_string(Modifier));
    auto Found = std::find_if(Model.begin(), Model.end(),
                              [&](const auto& Key) { return Key.first == Column; });
    if (Modifier == VK_CONTROL) {
      if (Found != Model.end()) Model.erase(Found);
    } else if (Modifier == VK_SHIFT && Found != Model.end()) {
      Found->second = !Found->second;
    } else if (Modifier == VK_SHIFT) {
      Model.emplace_back(Column, true);
    } else {
      const bool Ascending = Found == Model.end() || !Found->second;
      Model = {{Column, Ascending}};
    }
    ClickHeader(Column, Modifier);
    EXPECT_EQ(ShownRecords(), QueryIds(Sql())) << Sql();
  }
}

} // namespace
