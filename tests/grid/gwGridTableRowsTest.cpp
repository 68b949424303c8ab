// The table view's rows: what a filter row cell writes into the view's
// filter and what it shows back, group row texts, the expand keys, the
// focus leaving the filter row, which row kind each data-controller row
// gets, and the table's hit tests with their cursors.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataFilter.h"
#include "data/gwDataSummary.h"
#include "data/gwFilterOperators.h"
#include "data/gwVariants.h"
#include "grid/gwGridCommon.h"
#include "platform/classes/FormText.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridTableRowsTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    Country = AddColumn(View, "Country", "String");
    Country->SetCaption("Country");
    City = AddColumn(View, "City", "String");
    Amount = AddColumn(View, "Amount", "Integer");
    FillRows(View, {{"France", "abc", 1},
                    {"France", "abd", 2},
                    {"Germany", "xyz", 3},
                    {"Germany", "a_c", 4},
                    {"Switzerland", "Zürich", 5}});
  }
  TgwGridViewData* Data() const { return View->ViewData(); }
  TgwGridFilterRow* ShowFilterRow() {
    View->FilterRow()->SetVisible(true);
    return Data()->FilterRow();
  }
  TgwFilterCriteriaItem* ConditionOf(TgwGridColumn* Column) const {
    return View->DataController()->Filter()->FindItemOfTarget(Column);
  }
  String FilterCellText(TgwGridColumn* Column) const {
    String Text = "unread";
    Data()->FilterRow()->GetDisplayText(Column->Index(), Text);
    return Text;
  }
  Integer RowCount() const { return View->DataController()->VisibleRowTotal(); }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* Country = nullptr;
  TgwGridColumn* City = nullptr;
  TgwGridColumn* Amount = nullptr;
};

struct TFilterCellCase {
  const char* Column;
  Variant Value;
  Integer Kind; // -1: no condition
  const char* Shown;
  Integer Rows;
};

TEST_F(gwGridTableRowsTest, AFilterCellMakesLikeOrEqualAndABlankOneRemovesTheCondition) {
  const std::vector<TFilterCellCase> Cases = {
      {"City", "a%", fokLike, "a%", 3},
      {"City", "a_c", fokLike, "a_c", 2},
      {"City", "abc", fokEqual, "abc", 1},
      {"City", "Zü%", fokLike, "Zü%", 1},
      {"City", "Zürich", fokEqual, "Zürich", 1},
      {"Amount", 3, fokEqual, "3", 1},
      {"City", "", -1, "", 5},
      {"City", Null(), -1, "", 5},
      {"Amount", Null(), -1, "", 5},
  };
  TgwGridFilterRow* Row = ShowFilterRow();
  ASSERT_NE(Row, nullptr);
  for (const TFilterCellCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Column) + " <- " + VarToStr(Case.Value));
    auto* Column = static_cast<TgwGridColumn*>(View->FindItemByName(Case.Column));
    // One condition, on this column, to replace or remove.
    View->DataController()->Filter()->DeleteAllItems();
    Row->SetValue(Column->Index(), Column == Amount ? Variant(99) : Variant("zzz"));
    ASSERT_NE(ConditionOf(Column), nullptr);
    Row->SetValue(Column->Index(), Case.Value);
    EXPECT_FALSE(View->IsSettingFilterRowValue());
    TgwFilterCriteriaItem* Condition = ConditionOf(Column);
    if (Case.Kind < 0) {
      EXPECT_EQ(Condition, nullptr);
    } else {
      ASSERT_NE(Condition, nullptr);
      EXPECT_EQ(Condition->ConditionKind(), Case.Kind);
      EXPECT_EQ(gwCompareVariants(Condition->Value(), Case.Value), 0);
      EXPECT_TRUE(View->DataController()->Filter()->Active());
    }
    EXPECT_EQ(FilterCellText(Column), Case.Shown);
    Variant Shown;
    Row->GetValue(Column->Index(), Shown);
    EXPECT_EQ(VarIsNull(Shown), Case.Kind < 0);
    EXPECT_EQ(RowCount(), Case.Rows);
  }
}

TEST_F(gwGridTableRowsTest, OnlyEqualAndTextLikeConditionsShowInTheFilterRow) {
  struct TShownCase {
    TgwGridColumn* Column;
    Byte Kind;
    Variant Value;
    const char* Caption;
    const char* Shown;
  };
  const std::vector<TShownCase> Cases = {
      {Amount, fokGreater, 2, "2", ""},    {Amount, fokNotEqual, 2, "2", ""},
      {Amount, fokEqual, 2, "two", "two"}, {City, fokLike, "x%", "x%", "x%"},
      {City, fokNotLike, "x%", "x%", ""},  {Amount, fokLike, 2, "2", ""},
      {City, fokLessEqual, "m", "m", ""},
  };
  ShowFilterRow();
  TgwDataFilterCriteria* Filter = View->DataController()->Filter();
  for (const TShownCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Column->Name()) + " kind " + std::to_string(Case.Kind));
    Filter->RemoveItemsOfTarget(Case.Column);
    Filter->AppendCondition(nullptr, Case.Column, Case.Kind, Case.Value, Case.Caption);
    EXPECT_EQ(FilterCellText(Case.Column), Case.Shown);
  }
}

TEST_F(gwGridTableRowsTest, GroupRowsReadColumnColonValueAndTheirSummaryText) {
  Country->SetGroupIndex(0);
  auto* Group = dynamic_cast<TgwGridGroupRow*>(Data()->RecordOfRow(0));
  ASSERT_NE(Group, nullptr);
  EXPECT_TRUE(Group->IsGroupRecord());
  EXPECT_FALSE(Group->IsDataRecord());
  EXPECT_EQ(Group->GroupingColumn(), Country);
  String Text;
  Group->GroupText(Text);
  EXPECT_EQ(Text, "Country : France");
  // No summary: nothing appended, not even the blank.
  Group->DisplayTextWithSummaries(Text);
  EXPECT_EQ(Text, "Country : France");
  Variant Value;
  Group->GroupValue(Value);
  EXPECT_EQ(VarToStr(Value), "France");

  View->DataController()->Summary()->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
  Country->SetAlternateCaption("Land");
  Group = static_cast<TgwGridGroupRow*>(Data()->RecordOfRow(1));
  Group->DisplayTextWithSummaries(Text);
  EXPECT_EQ(Text, "Land : Germany (COUNT=2)");
  // Writing through a group row changes nothing.
  Group->SetValue(Country->Index(), "Italy");
  Group->SetDisplayText(Country->Index(), "Italy");
  EXPECT_EQ(View->DataController()->CellText(2, Country->Index()), "Germany");
}

struct TExpandKeyCase {
  Word Key;
  bool ExpandedBefore;
  bool ExpandedAfter;
  bool Taken;
};

TEST_F(gwGridTableRowsTest, ExpandKeysActOnGroupRowsUnlessGroupsStayExpanded) {
  const std::vector<TExpandKeyCase> Cases = {
      {VK_RIGHT, false, true, true},    {VK_RIGHT, true, true, false},
      {VK_LEFT, true, false, true},     {VK_LEFT, false, false, false},
      {VK_ADD, false, true, true},      {VK_SUBTRACT, true, false, true},
      {VK_MULTIPLY, false, true, true}, {VK_UP, false, false, false},
  };
  Country->SetGroupIndex(0);
  City->SetGroupIndex(1);
  TgwCustomDataController* Controller = View->DataController();
  for (const bool AlwaysExpanded : {false, true})
    for (const TExpandKeyCase& Case : Cases) {
      SCOPED_TRACE("key " + std::to_string(Case.Key) + (AlwaysExpanded ? " always" : ""));
      Controller->SetOptions(Controller->Options() & ~dcoGroupsAlwaysExpanded);
      Controller->CollapseAllGroups();
      if (Case.ExpandedBefore) Controller->ChangeRowExpanded(0, true);
      if (AlwaysExpanded) Controller->SetOptions(Controller->Options() | dcoGroupsAlwaysExpanded);
      const bool Before = Data()->RecordOfRow(0)->IsExpanded();
      Word Key = Case.Key;
      Data()->RecordOfRow(0)->KeyDown(Key, {});
      auto* Row = static_cast<TgwGridGroupRow*>(Data()->RecordOfRow(0));
      if (AlwaysExpanded) {
        EXPECT_FALSE(Row->CanExpand());
        EXPECT_EQ(Key, Case.Key);
        EXPECT_EQ(Row->IsExpanded(), Before);
        continue;
      }
      EXPECT_EQ(Row->IsExpanded(), Case.ExpandedAfter);
      EXPECT_EQ(Key == 0, Case.Taken);
      // Multiply opens the groups under the row too.
      if (Case.Key == VK_MULTIPLY) {
        EXPECT_TRUE(Data()->RecordOfRow(1)->IsExpanded());
      }
    }
}

TEST_F(gwGridTableRowsTest, EscapeTakesTheFocusOffTheFilterRowOnly) {
  TgwGridFilterRow* Row = ShowFilterRow();
  View->SetFocusedRecord(Row);
  EXPECT_EQ(View->FocusedRecord(), Row);
  EXPECT_TRUE(Row->IsFocused());
  Word Key = VK_ESCAPE;
  Row->KeyDown(Key, {});
  EXPECT_EQ(Key, 0);
  EXPECT_EQ(View->FocusedRecord(), nullptr);
  EXPECT_EQ(View->DataController()->GetFocusedRowIndex(), -1);

  // On a data row Escape is not the row's to handle.
  TgwCustomGridRecord* DataRow = Data()->RecordOfRow(2);
  View->SetFocusedRecord(DataRow);
  EXPECT_EQ(View->FocusedRecord(), DataRow);
  Key = VK_ESCAPE;
  DataRow->KeyDown(Key, {});
  EXPECT_EQ(Key, VK_ESCAPE);
  EXPECT_EQ(View->FocusedRecord(), DataRow);
  // Escape on a filter row without the focus leaves the key too.
  Key = VK_ESCAPE;
  Row->KeyDown(Key, {});
  EXPECT_EQ(Key, VK_ESCAPE);
}

TEST_F(gwGridTableRowsTest, EachRowGetsTheClassOfItsKind) {
  EXPECT_EQ(Data()->RecordOfRow(0)->ClassType(), TgwGridDataRow::StaticClass());
  EXPECT_TRUE(static_cast<TgwCustomGridRow*>(Data()->RecordOfRow(0))->SupportsCellMerging());
  EXPECT_EQ(Data()->RecordOfKind(gwGridRecordKindFilter, 0), nullptr);

  TgwGridFilterRow* Filter = ShowFilterRow();
  ASSERT_NE(Filter, nullptr);
  EXPECT_EQ(Data()->RecordOfKind(gwGridRecordKindFilter, 0), Filter);
  EXPECT_EQ(Data()->KindOfRecord(Filter), gwGridRecordKindFilter);
  EXPECT_EQ(Filter->RecordIndex(), -1);
  EXPECT_EQ(Filter->Level(), 0);
  EXPECT_FALSE(Filter->IsNewItemRecord());
  EXPECT_FALSE(Filter->SupportsCellMerging());
  Filter->SetSelected(true);
  EXPECT_TRUE(Filter->IsSelected());
  TWeakRef<TgwGridFilterRow> Gone(Filter);
  View->FilterRow()->SetVisible(false);
  EXPECT_FALSE(Gone);
  EXPECT_EQ(Data()->FilterRow(), nullptr);

  View->NewItemRow()->SetVisible(true);
  ASSERT_NE(Data()->NewItemRecord(), nullptr);
  EXPECT_EQ(Data()->NewItemRecord()->ClassType(), TgwGridNewItemRow::StaticClass());
  EXPECT_EQ(Data()->KindOfRecord(Data()->NewItemRecord()), gwGridRecordKindNewItem);

  Country->SetGroupIndex(0);
  EXPECT_EQ(Data()->RecordOfRow(0)->ClassType(), TgwGridGroupRow::StaticClass());
  View->DataController()->ChangeRowExpanded(0, true);
  EXPECT_EQ(Data()->RecordOfRow(1)->ClassType(), TgwGridDataRow::StaticClass());
  EXPECT_EQ(Data()->RecordOfRow(1)->Level(), 1);

  // A view with a level under its own shows master rows.
  Country->SetGroupIndex(-1);
  NewLevel(NewGridTableView("Detail"), View->Level());
  View->DataController()->SetStoredRecordCount(2);
  auto* Master = dynamic_cast<TgwGridMasterDataRow*>(Data()->RecordOfRow(0));
  ASSERT_NE(Master, nullptr);
  EXPECT_TRUE(Master->CanExpand());
  View->OptionsView()->SetExpandButtonsForEmptyDetails(false);
  EXPECT_FALSE(Master->HasDetailChildren());
  EXPECT_FALSE(Master->CanExpand());
  EXPECT_FALSE(Master->ExpandsOnDblClick());
}

TEST_F(gwGridTableRowsTest, RowsAndTheFilterRowGoWhileFocusedAndWithTheirView) {
  TgwGridFilterRow* Filter = ShowFilterRow();
  View->SetFocusedRecord(Filter);
  Country->SetGroupIndex(0);
  View->DataController()->ChangeRowExpanded(0, true);
  View->SetFocusedRecord(Data()->RecordOfRow(1));
  ASSERT_NE(View->FocusedRecord(), nullptr);
  // The row set changes under the focused row (values of two records
  // written at once count as new data): its record goes, the focus stays on
  // the row.
  TWeakRef<TgwCustomGridRecord> Focused(View->FocusedRecord());
  TgwCustomDataController* C = View->DataController();
  C->LockChanges();
  C->WriteCellValue(0, Amount->Index(), 42);
  C->WriteCellValue(1, Amount->Index(), 43);
  C->UnlockChanges();
  EXPECT_FALSE(Focused);
  ASSERT_NE(View->FocusedRecord(), nullptr);
  EXPECT_EQ(View->FocusedRecord()->Index(), 1);
  View->SetFocusedRecord(Filter);
  delete View;
  View = nullptr;
}

struct THitTestCase {
  TgwCustomGridHitTestClass Class;
  Integer Code;
  TCursor Cursor;
};

TEST_F(gwGridTableRowsTest, HitTestsAnswerTheirCodesAndCursors) {
  const std::vector<THitTestCase> Cases = {
      {TgwGridGroupByBoxHitTest::StaticClass(), 201, crDefault},
      {TgwGridColumnHeaderHitTest::StaticClass(), 202, crDefault},
      {TgwGridColumnHeaderHorzSizingEdgeHitTest::StaticClass(), 203, 2110},
      {TgwGridColumnHeaderFilterButtonHitTest::StaticClass(), 204, crDefault},
      {TgwGridFooterHitTest::StaticClass(), 205, crDefault},
      {TgwGridFooterCellHitTest::StaticClass(), 206, crDefault},
      {TgwGridGroupFooterHitTest::StaticClass(), 207, crDefault},
      {TgwGridGroupFooterCellHitTest::StaticClass(), 208, crDefault},
      {TgwGridRowIndicatorHitTest::StaticClass(), 209, crDefault},
      {TgwGridRowSizingEdgeHitTest::StaticClass(), 210, 2109},
      {TgwGridIndicatorHitTest::StaticClass(), 211, crDefault},
      {TgwGridIndicatorHeaderHitTest::StaticClass(), 212, crDefault},
      {TgwGridRowLevelIndentHitTest::StaticClass(), 213, crDefault},
      {TgwGridHeaderHitTest::StaticClass(), 214, crDefault},
      {TgwGridGroupSummaryHitTest::StaticClass(), 215, crDefault},
      {TgwGridPreviewHitTest::StaticClass(), 231, crDefault},
  };
  for (const THitTestCase& Case : Cases) {
    TgwCustomGridHitTest* HitTest = gwGridHitTestAt(Case.Class, TPoint(3, 4));
    SCOPED_TRACE(HitTest->ClassName());
    EXPECT_EQ(HitTest->HitTestCode(), Case.Code);
    EXPECT_EQ(HitTest->Cursor(), Case.Cursor);
    // The edges size by dragging; a header without its column moves nothing.
    const bool Drags = Case.Code == 203 || Case.Code == 210;
    EXPECT_EQ(HitTest->DragObjectClassForHit() != nullptr, Drags);
  }
  auto* Indent = static_cast<TgwGridRowLevelIndentHitTest*>(
      gwGridHitTestAt(TgwGridRowLevelIndentHitTest::StaticClass(), TPoint()));
  EXPECT_FALSE(Indent->CanClickSelect());
  auto* Indicator = static_cast<TgwGridRowIndicatorHitTest*>(
      gwGridHitTestAt(TgwGridRowIndicatorHitTest::StaticClass(), TPoint()));
  EXPECT_TRUE(Indicator->CanClickSelect());
  Indicator->SetMultiSelect(true);
  EXPECT_EQ(Indicator->Cursor(), crgwGridSelectRow);
  Indicator->SetMultiSelect(false);
  // A record hit test reads its record back through the view data.
  Indicator->SetRecord(ShowFilterRow());
  EXPECT_EQ(Indicator->Record(), Data()->FilterRow());
  View->FilterRow()->SetVisible(false);
  EXPECT_EQ(Indicator->Record(), nullptr);
  Indicator->SetRecord(nullptr);
}

TEST_F(gwGridTableRowsTest, TheSelectRowCursorIsAnArrowWithItsTipAsHotSpot) {
  HCURSOR Cursor = Screen->Cursors(crgwGridSelectRow);
  ASSERT_NE(Cursor, nullptr);
  EXPECT_NE(Cursor, Screen->Cursors(crDefault));
  EXPECT_EQ(LoadCursor(nullptr, "GW_GRIDSELECTROWCURSOR"), Cursor);
  ICONINFO Info{};
  ASSERT_TRUE(GetIconInfo(Cursor, &Info));
  if (Info.hbmColor) DeleteObject(Info.hbmColor);
  EXPECT_EQ(Info.xHotspot, 13u);
  EXPECT_EQ(Info.yHotspot, 7u);
  // The AND mask is clear (drawn) on the shaft and the tip, set (screen
  // shows through) above the shaft and right of the tip.
  HDC DC = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Info.hbmMask);
  EXPECT_EQ(GetPixel(DC, 2, 7), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(DC, 13, 7), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(DC, 2, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(DC, 14, 7), RGB(255, 255, 255));
  SelectObject(DC, Old);
  DeleteDC(DC);
  DeleteObject(Info.hbmMask);
}

TEST_F(gwGridTableRowsTest, OptionSettersClampAndInfoTextsAreStoredOnlyWhenChanged) {
  struct TClampCase {
    const char* Name;
    void (*Set)(TgwGridTableView*, Integer);
    Integer (*Get)(TgwGridTableView*);
    Integer Given;
    Integer Stored;
  };
  const std::vector<TClampCase> Cases = {
      {"NewItemRow.SeparatorWidth",
       [](auto* V, Integer I) { V->NewItemRow()->SetSeparatorWidth(I); },
       [](auto* V) { return V->NewItemRow()->SeparatorWidth(); }, 1, 2},
      {"FilterRow.SeparatorWidth", [](auto* V, Integer I) { V->FilterRow()->SetSeparatorWidth(I); },
       [](auto* V) { return V->FilterRow()->SeparatorWidth(); }, 0, 2},
      {"FilterRow.SeparatorWidth", [](auto* V, Integer I) { V->FilterRow()->SetSeparatorWidth(I); },
       [](auto* V) { return V->FilterRow()->SeparatorWidth(); }, 9, 9},
      {"DataRowHeight", [](auto* V, Integer I) { V->OptionsView()->SetDataRowHeight(I); },
       [](auto* V) { return V->OptionsView()->DataRowHeight(); }, -5, 0},
      {"GroupRowHeight", [](auto* V, Integer I) { V->OptionsView()->SetGroupRowHeight(I); },
       [](auto* V) { return V->OptionsView()->GroupRowHeight(); }, -1, 0},
      {"HeaderHeight", [](auto* V, Integer I) { V->OptionsView()->SetHeaderHeight(I); },
       [](auto* V) { return V->OptionsView()->HeaderHeight(); }, -1, 0},
      {"IndicatorWidth", [](auto* V, Integer I) { V->OptionsView()->SetIndicatorWidth(I); },
       [](auto* V) { return V->OptionsView()->IndicatorWidth(); }, -3, 0},
      {"RowSeparatorWidth", [](auto* V, Integer I) { V->OptionsView()->SetRowSeparatorWidth(I); },
       [](auto* V) { return V->OptionsView()->RowSeparatorWidth(); }, -2, 0},
  };
  for (const TClampCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Set(View, Case.Given);
    EXPECT_EQ(Case.Get(View), Case.Stored);
  }
  EXPECT_EQ(View->FilterRow()->InfoText(), "Click here to define a filter");
  EXPECT_EQ(View->NewItemRow()->InfoText(), "Click here to add a new row");
  EXPECT_FALSE(View->FilterRow()->IsInfoTextStored());
  View->NewItemRow()->SetInfoText("Type here");
  EXPECT_TRUE(View->NewItemRow()->IsInfoTextStored());
  View->NewItemRow()->SetInfoText("Click here to add a new row");
  EXPECT_FALSE(View->NewItemRow()->IsInfoTextStored());
}

TEST_F(gwGridTableRowsTest, ATableViewGoesThroughAFormDescriptionAsTheKindTable) {
  EXPECT_EQ(gwGridRegisteredViews()->FindByClassName("TgwGridTableView"),
            TgwGridTableView::StaticClass());
  const Integer Index = gwGridRegisteredViews()->IndexOfClass(TgwGridTableView::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(gwGridRegisteredViews()->DescriptionAt(Index), "Table");

  std::unique_ptr<TRecordingGrid> Owner(new TRecordingGrid(nullptr));
  Owner->SetName("Owner");
  auto* Stored = new TgwGridTableView(Owner.get());
  Stored->SetName("TV");
  Stored->SetParentComponent(Owner.get());
  for (const char* Name : {"Country", "City", "Amount"})
    AddColumn(Stored, Name, Name[0] == 'A' ? "Integer" : "String");
  Stored->FilterRow()->SetVisible(true);
  Stored->FilterRow()->SetInfoText("Filter by");
  Stored->OptionsView()->SetGridLines(glVertical);
  Stored->OptionsView()->SetGroupRowStyle(grsOffice11);
  Stored->OptionsBehavior()->SetExpandMasterRowOnDblClick(false);
  Stored->Columns(0)->SetGroupIndex(0);
  const String Text = WriteComponentToText(Owner.get());
  EXPECT_EQ(Text.find("NewItemRow"), String::npos);
  EXPECT_EQ(Text.find("SeparatorWidth"), String::npos);

  std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
  auto* Copy = dynamic_cast<TgwGridTableView*>(Read->FindComponent("TV"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_TRUE(Copy->FilterRow()->Visible());
  ASSERT_NE(Copy->ViewData()->FilterRow(), nullptr);
  EXPECT_EQ(Copy->FilterRow()->InfoText(), "Filter by");
  EXPECT_EQ(Copy->OptionsView()->GridLines(), glVertical);
  EXPECT_EQ(Copy->OptionsView()->GroupRowStyle(), grsOffice11);
  EXPECT_FALSE(Copy->OptionsBehavior()->ExpandMasterRowOnDblClick());
  ASSERT_EQ(Copy->ColumnCount(), 3);
  EXPECT_EQ(Copy->Columns(0)->GroupIndex(), 0);
  EXPECT_EQ(Copy->Columns(0)->ClassType(), TgwGridColumn::StaticClass());
}

} // namespace
