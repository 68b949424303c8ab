// Columns of a shown table view rearranged and sized by real mouse drags:
// along the header, into and out of the group-by box, out of the view, the
// right edge of a header and the bottom edge of a row. Group rows after a
// drop read as SQLite's GROUP BY over the same rows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwDragImage.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableCustomization.h"
#include "grid/gwGridTableDragging.h"
#include "grid/gwGridTableParts.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridSqlite.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

struct TColumnDragEventLog {
  std::vector<std::string> Calls;
  void PosChanged(TgwGridTableView*, TgwGridColumn* Column) {
    Calls.push_back("pos " + Column->Caption());
  }
  void SizeChanged(TgwGridTableView*, TgwGridColumn* Column) {
    Calls.push_back("size " + Column->Caption());
  }
};

class gwGridColumnMovingTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    Db.Exec("CREATE TABLE t (country TEXT, city TEXT, shop TEXT, amount INTEGER)");
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "City", "Shop", "Amount"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'A' ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(110);
    }
    std::vector<TTableRowValues> Rows;
    Db.Exec("BEGIN");
    for (Integer R = 0; R < 24; ++R) {
      const char* Country = R % 2 ? "France" : "Chile";
      const char* City = R % 3 ? "Lyon" : (R % 5 ? "Lille" : "Arica");
      const char* Shop = R % 4 ? "A" : "B";
      Rows.push_back({Country, City, Shop, R});
      Db.Exec(std::string("INSERT INTO t VALUES ('") + Country + "', '" + City + "', '" + Shop +
              "', " + std::to_string(R) + ")");
    }
    Db.Exec("COMMIT");
    FillRows(View, Rows);
    View->SetOnColumnPosChanged(TgwGridColumnEvent(&Log, &TColumnDragEventLog::PosChanged));
    View->SetOnColumnSizeChanged(TgwGridColumnEvent(&Log, &TColumnDragEventLog::SizeChanged));
    Form->SetBounds(0, 0, 600, 420);
    Grid->SetBounds(10, 10, 560, 380);
    Form->Show();
    Process();
  }

  TgwGridTableViewInfo* Info() const { return View->TableViewInfo(); }
  TgwGridSite* Site() const { return View->ViewInfo()->Site(); }
  TgwGridColumn* Column(const char* Caption) const {
    for (Integer I = 0; I < View->ColumnCount(); ++I)
      if (View->Columns(I)->Caption() == Caption) return View->Columns(I);
    return nullptr;
  }
  TRect HeaderOf(const char* Caption) const {
    return Info()->HeaderViewInfo()->ItemOfColumn(Column(Caption))->Bounds();
  }
  TRect BoxItemOf(const char* Caption) const {
    return Info()->GroupByBoxViewInfo()->ItemOfColumn(Column(Caption))->Bounds();
  }
  static TPoint Middle(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  // The captions of the shown columns, left to right.
  std::string HeaderOrder() const {
    std::string Order;
    for (Integer I = 0; I < View->VisibleItemCount(); ++I)
      Order += (I ? " " : "") + View->VisibleItems(I)->Caption();
    return Order;
  }

  void MoveTo(const TPoint& P) {
    const TPoint S = Site()->ClientToScreen(P);
    Headless::MoveMouse(S.X, S.Y);
    Process();
  }
  // Presses at From, moves past the drag threshold and on to To, where the
  // drag stays until Drop.
  void DragTo(const TPoint& From, const TPoint& To) {
    MoveTo(From);
    Headless::PressMouse();
    Process();
    MoveTo({From.X + 6, From.Y + 6});
    MoveTo(To);
  }
  void Drop() {
    Headless::ReleaseMouse();
    Headless::Advance(1000);
    Process();
  }
  void Drag(const TPoint& From, const TPoint& To) {
    DragTo(From, To);
    Drop();
  }
  TgwGridColumnHeaderMovingObject* Moving() const {
    return Site()->DragAndDropPhase() == dndActive
               ? dynamic_cast<TgwGridColumnHeaderMovingObject*>(Site()->DragAndDropAgent())
               : nullptr;
  }
  bool ArrowsShown() const {
    return Moving() && Moving()->Arrows(0)->IsShownOnScreen() &&
           Moving()->Arrows(1)->IsShownOnScreen();
  }
  // Where the first arrow points (site coordinates): its box's middle.
  TPoint FirstArrowTip() const {
    const TRect Box = Moving()->Arrows(0)->BoundsRect();
    return Site()->ScreenToClient({(Box.Left + Box.Right) / 2, Box.Bottom});
  }

  TgwGridTableCustomizationForm* CustomForm() const {
    return dynamic_cast<TgwGridTableCustomizationForm*>(View->Controller()->CustomizationForm());
  }
  // A client point of C in the site's coordinates.
  TPoint InSite(TControl* C, const TPoint& P) const {
    return Site()->ScreenToClient(C->ClientToScreen(P));
  }
  // Presses on the form list's entry of Caption and moves past the drag
  // threshold within it.
  void StartDragFromTheForm(const char* Caption) {
    TgwCustomGridItemsListBox* List = CustomForm()->ItemsListBox();
    TgwInnerListBox* Inner = List->InnerListBox();
    const TRect Entry = Inner->ItemRect(List->IndexOfItem(Column(Caption)));
    const TPoint P = Inner->ClientToScreen(Middle(Entry));
    Headless::MoveMouse(P.X, P.Y);
    Headless::PressMouse();
    Process();
    Headless::MoveMouse(P.X + 8, P.Y);
    Process();
  }

  // The group rows as they read, "Caption : value (COUNT=n)", all expanded.
  std::vector<std::string> ShownGroupRows() {
    View->DataController()->ExpandAllGroups();
    Process();
    TgwGridViewData* Data = View->ViewData();
    View->ViewInfo()->CalculateAt(TRect(0, 0, 800, Data->RecordCount() * 60 + 200));
    TgwGridRowsViewInfo* Rows = Info()->RowsViewInfo();
    std::vector<std::string> Texts;
    for (Integer Position = 0; Position < Rows->PlacedCount(); ++Position)
      if (dynamic_cast<TgwGridGroupRowViewInfo*>(Rows->Rows(Position)))
        Texts.push_back(Rows->Rows(Position)->Text());
    return Texts;
  }
  std::vector<std::string> ExpectedGroupRows(const char* Caption, const char* Field) {
    std::vector<std::string> Texts;
    for (const auto& Group : Db.Texts(std::string("SELECT ") + Field +
                                      ", COUNT(*) FROM t GROUP BY " + Field + " ORDER BY " + Field))
      Texts.push_back(std::string(Caption) + " : " + Group[0] + " (COUNT=" + Group[1] + ")");
    return Texts;
  }

  TGridSqlite Db;
  TgwGridTableView* View = nullptr;
  TColumnDragEventLog Log;
};

// --- Along the header ---

TEST_F(gwGridColumnMovingTest, AHeaderDraggedAlongTheHeaderLandsWhereTheArrowsPoint) {
  struct TCase {
    const char* Dragged;
    const char* Before; // nullptr: after the last column
    const char* Order;
  };
  // One after the other, each from the order the one before left.
  for (const TCase& Case : {TCase{"Country", "Shop", "City Country Shop Amount"},
                            TCase{"Amount", "City", "Amount City Country Shop"},
                            TCase{"City", nullptr, "Amount Country Shop City"}}) {
    SCOPED_TRACE(Case.Dragged);
    Log.Calls.clear();
    const TRect Target = Case.Before ? HeaderOf(Case.Before) : HeaderOf("Shop");
    const TPoint To = Case.Before
                          ? TPoint{Target.Left + 4, Middle(Target).Y}
                          : TPoint{Info()->HeaderViewInfo()->Bounds().Right - 4, Middle(Target).Y};
    DragTo(Middle(HeaderOf(Case.Dragged)), To);
    ASSERT_NE(Moving(), nullptr);
    EXPECT_TRUE(ArrowsShown());
    EXPECT_EQ(Screen->Cursor(), crArrow);
    // The arrows point at the left edge of the header the column goes before
    // (after the last: the right edge of the last header).
    const Integer Edge = Case.Before ? Target.Left : HeaderOf("Shop").Right;
    EXPECT_EQ(FirstArrowTip().X, Edge);
    EXPECT_TRUE(Moving()->DragImage()->IsShownOnScreen());
    Drop();
    EXPECT_EQ(HeaderOrder(), Case.Order);
    EXPECT_EQ(Log.Calls, std::vector<std::string>{std::string("pos ") + Case.Dragged});
  }
}

TEST_F(gwGridColumnMovingTest, ADropOnItsOwnPlaceOrRightAfterChangesNothing) {
  for (const bool After : {false, true}) {
    SCOPED_TRACE(After ? "right after" : "own place");
    const TRect City = HeaderOf("City");
    // Own place: left half of City; right after: left half of Shop.
    const TPoint To = After ? TPoint{HeaderOf("Shop").Left + 4, Middle(City).Y}
                            : TPoint{City.Left + 4, Middle(City).Y};
    DragTo({City.Right - 20, Middle(City).Y}, To);
    ASSERT_NE(Moving(), nullptr);
    EXPECT_FALSE(ArrowsShown());
    Drop();
    EXPECT_EQ(HeaderOrder(), "Country City Shop Amount");
    EXPECT_TRUE(Log.Calls.empty());
    // The header the drag started on is not left pressed.
    EXPECT_EQ(Info()->HeaderViewInfo()->ItemOfColumn(Column("City"))->State(), gcsNormal);
  }
}

// --- The group-by box ---

TEST_F(gwGridColumnMovingTest, AHeaderDroppedOnTheGroupByBoxGroupsAsSQLiteDoes) {
  View->DataController()->Summary()->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
  const TRect Box = Info()->GroupByBoxViewInfo()->Bounds();
  DragTo(Middle(HeaderOf("City")), Middle(Box));
  EXPECT_TRUE(ArrowsShown());
  Drop();
  EXPECT_EQ(Column("City")->GroupIndex(), 0);
  // Hidden on grouping, as the view's option says.
  EXPECT_EQ(HeaderOrder(), "Country Shop Amount");
  EXPECT_EQ(Log.Calls, std::vector<std::string>{"pos City"});
  const std::vector<std::string> Expected = ExpectedGroupRows("City", "city");
  ASSERT_EQ(Expected.size(), size_t(3));
  EXPECT_EQ(ShownGroupRows(), Expected);
}

TEST_F(gwGridColumnMovingTest, AColumnFromTheGroupByBoxGoesBackIntoTheHeaderShown) {
  View->Columns(1)->SetGroupIndex(0);
  View->Columns(1)->SetVisible(false);
  Process();
  ASSERT_EQ(HeaderOrder(), "Country Shop Amount");
  DragTo(Middle(BoxItemOf("City")), {HeaderOf("Country").Left + 4, Middle(HeaderOf("Country")).Y});
  EXPECT_TRUE(ArrowsShown());
  Drop();
  EXPECT_EQ(Column("City")->GroupIndex(), -1);
  EXPECT_EQ(HeaderOrder(), "City Country Shop Amount");
  EXPECT_EQ(View->GroupedItemCount(), 0);
  EXPECT_EQ(Log.Calls, std::vector<std::string>{"pos City"});
}

// Zones of the box: before the first item, between the two, after the last.
TEST_F(gwGridColumnMovingTest, TheGroupByBoxReordersItsColumns) {
  struct TCase {
    const char* Dragged;
    Integer Zone;
    Integer CountryLevel;
    Integer CityLevel;
    bool Changed;
  };
  for (const TCase& Case : {TCase{"City", 0, 1, 0, true}, TCase{"Country", 2, 1, 0, true},
                            TCase{"Country", 1, 0, 1, false}, TCase{"City", 1, 0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << Case.Dragged << " to " << Case.Zone);
    Column("Country")->SetGroupIndex(0);
    Column("City")->SetGroupIndex(1);
    Process();
    Log.Calls.clear();
    const TRect First = BoxItemOf("Country"), Second = BoxItemOf("City");
    const TPoint To = Case.Zone == 0   ? TPoint{First.Left + 2, Middle(First).Y}
                      : Case.Zone == 1 ? TPoint{Second.Left + 2, Middle(Second).Y}
                                       : TPoint{Second.Right + 20, Middle(Second).Y};
    const TRect Source = BoxItemOf(Case.Dragged);
    DragTo({Middle(Source).X + 3, Middle(Source).Y}, To);
    EXPECT_EQ(ArrowsShown(), Case.Changed);
    Drop();
    EXPECT_EQ(Column("Country")->GroupIndex(), Case.CountryLevel);
    EXPECT_EQ(Column("City")->GroupIndex(), Case.CityLevel);
    EXPECT_EQ(Log.Calls.size(), size_t(Case.Changed ? 1 : 0));
  }
}

// --- Out of the containers ---

// Dragged onto the rows: the column goes only where hiding is allowed; the
// cursor tells beforehand.
TEST_F(gwGridColumnMovingTest, AHeaderDroppedOutsideTheContainersHidesOnlyWhenHidingIsOn) {
  for (const bool Hiding : {false, true}) {
    SCOPED_TRACE(Hiding ? "hiding" : "no hiding");
    View->OptionsCustomize()->SetColumnHiding(Hiding);
    Log.Calls.clear();
    const TRect Shop = HeaderOf("Shop");
    DragTo(Middle(Shop), {Middle(Shop).X, Shop.Bottom + 120});
    ASSERT_NE(Moving(), nullptr);
    EXPECT_FALSE(ArrowsShown());
    EXPECT_EQ(Screen->Cursor(), Hiding ? crgwGridRemove : crgwGridNoDrop);
    Drop();
    EXPECT_EQ(HeaderOrder(), Hiding ? "Country City Amount" : "Country City Shop Amount");
    EXPECT_EQ(Log.Calls,
              Hiding ? std::vector<std::string>{"pos Shop"} : std::vector<std::string>{});
  }
}

// --- The customization form ---

TEST_F(gwGridColumnMovingTest, AGroupedColumnDroppedOnTheFormIsUngroupedAndListedHidden) {
  View->Columns(1)->SetGroupIndex(0);
  View->Columns(1)->SetVisible(false);
  View->Controller()->SetCustomization(true);
  Process();
  ASSERT_NE(CustomForm(), nullptr);
  TgwCustomGridItemsListBox* List = CustomForm()->ItemsListBox();
  DragTo(Middle(BoxItemOf("City")), InSite(List, {20, 20}));
  ASSERT_NE(Moving(), nullptr);
  EXPECT_EQ(Moving()->DestinationKind(), ickCustomizationForm);
  EXPECT_EQ(Screen->Cursor(), crArrow);
  EXPECT_FALSE(ArrowsShown());
  Drop();
  EXPECT_EQ(Column("City")->GroupIndex(), -1);
  EXPECT_FALSE(Column("City")->Visible());
  EXPECT_EQ(View->GroupedItemCount(), 0);
  EXPECT_NE(List->IndexOfItem(Column("City")), -1);
  EXPECT_EQ(Log.Calls, std::vector<std::string>{"pos City"});
}

// With hiding off, the open form still takes a header; its entry dragged
// back into the header shows the column where the arrows point, the
// entry's picture under the pointer on the way.
TEST_F(gwGridColumnMovingTest, TheOpenFormTakesAHeaderAndGivesItBack) {
  View->Controller()->SetCustomization(true);
  Process();
  TgwCustomGridItemsListBox* List = CustomForm()->ItemsListBox();
  DragTo(Middle(HeaderOf("Shop")), InSite(List, {20, 20}));
  EXPECT_EQ(Screen->Cursor(), crArrow);
  Drop();
  EXPECT_EQ(HeaderOrder(), "Country City Amount");
  ASSERT_NE(List->IndexOfItem(Column("Shop")), -1);

  StartDragFromTheForm("Shop");
  ASSERT_NE(Moving(), nullptr);
  EXPECT_TRUE(Moving()->SourceIsInListBox());
  const TRect Entry = List->ItemRect(List->IndexOfItem(Column("Shop")));
  EXPECT_EQ(Moving()->DragImage()->Width(), Entry.Width());
  EXPECT_EQ(Moving()->DragImage()->Height(), Entry.Height());
  MoveTo({HeaderOf("Country").Left + 4, Middle(HeaderOf("Country")).Y});
  EXPECT_TRUE(ArrowsShown());
  EXPECT_TRUE(Moving()->DragImage()->IsShownOnScreen());
  Drop();
  EXPECT_EQ(HeaderOrder(), "Shop Country City Amount");
  EXPECT_EQ(List->IndexOfItem(Column("Shop")), -1);
  EXPECT_EQ(Log.Calls, (std::vector<std::string>{"pos Shop", "pos Shop"}));
}

// The form closed while its entry is dragged: the drag goes on without it.
TEST_F(gwGridColumnMovingTest, TheFormClosedDuringADragFromItsListLeavesNothingBehind) {
  View->Columns(2)->SetVisible(false);
  View->Controller()->SetCustomization(true);
  Process();
  StartDragFromTheForm("Shop");
  ASSERT_NE(Moving(), nullptr);
  View->Controller()->SetCustomization(false);
  Process();
  EXPECT_EQ(View->Controller()->CustomizationForm(), nullptr);
  MoveTo({HeaderOf("Country").Left + 4, Middle(HeaderOf("Country")).Y});
  Drop();
  EXPECT_EQ(HeaderOrder(), "Shop Country City Amount");
}

// --- Cancelling and freeing ---

TEST_F(gwGridColumnMovingTest, EscCancelsAColumnDragWithNothingMoved) {
  DragTo(Middle(HeaderOf("Country")), {HeaderOf("Amount").Left + 4, Middle(HeaderOf("Amount")).Y});
  ASSERT_TRUE(ArrowsShown());
  TWeakRef<TgwDragImage> Image(Moving()->DragImage());
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_EQ(Site()->DragAndDropPhase(), dndIdle);
  EXPECT_FALSE(Image.Alive());
  Drop();
  EXPECT_EQ(HeaderOrder(), "Country City Shop Amount");
  EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(gwGridColumnMovingTest, TheFormFreedDuringAColumnDragTakesTheDragWithIt) {
  DragTo(Middle(HeaderOf("Country")), Middle(Info()->GroupByBoxViewInfo()->Bounds()));
  ASSERT_TRUE(ArrowsShown());
  TWeakRef<TgwDragAndDropArrow> Arrow(Moving()->Arrows(0));
  delete std::exchange(Form, nullptr);
  EXPECT_FALSE(Arrow.Alive());
  Drop();
  Headless::MoveMouse(5, 5);
  Process();
}

// --- Sizing ---

TEST_F(gwGridColumnMovingTest, SizingAColumnInvertsALineAndTellsTheNewWidthOnceAtTheEnd) {
  const TRect Country = HeaderOf("Country");
  const Integer Width = Country.Width();
  const Integer LineX = Country.Right + 15 - 1;
  const Integer Y = Country.Bottom + 10;
  Process();
  const COLORREF Under = Headless::ClientPixel(Site()->Handle(), LineX, Y);
  DragTo({Country.Right - 1, Middle(Country).Y}, {Country.Right + 14, Middle(Country).Y});
  EXPECT_EQ(Screen->Cursor(), crgwGridColumnSizing);
  EXPECT_EQ(Headless::ClientPixel(Site()->Handle(), LineX, Y), Under ^ 0xFFFFFF);
  EXPECT_TRUE(Log.Calls.empty());
  Drop();
  EXPECT_EQ(Column("Country")->Width(), Width + 15);
  EXPECT_EQ(HeaderOf("Country").Width(), Width + 15);
  EXPECT_EQ(Log.Calls, std::vector<std::string>{"size Country"});
  // No line is left: a full repaint shows the same pixels.
  const COLORREF AfterDrop = Headless::ClientPixel(Site()->Handle(), LineX, Y);
  Site()->Invalidate();
  Process();
  EXPECT_EQ(Headless::ClientPixel(Site()->Handle(), LineX, Y), AfterDrop);
}

// The row grows by what the edge moved, whatever lies under its cells.
TEST_F(gwGridColumnMovingTest, ARowsBottomEdgeSizesTheRows) {
  View->OptionsView()->SetIndicator(true);
  View->OptionsCustomize()->SetDataRowSizing(true);
  for (const Integer Separator : {0, 4}) {
    SCOPED_TRACE(Separator);
    View->OptionsView()->SetRowSeparatorWidth(Separator);
    Process();
    TgwGridRowsViewInfo* Rows = Info()->RowsViewInfo();
    const Integer Height = Rows->Rows(0)->Height();
    const TRect Indicator = Rows->Rows(0)->IndicatorItem()->Bounds();
    const TPoint Edge{Middle(Indicator).X, Indicator.Bottom - 1};
    DragTo(Edge, {Edge.X, Edge.Y + 10});
    MoveTo({Edge.X, Edge.Y + 12});
    EXPECT_EQ(Screen->Cursor(), crgwGridRowSizing);
    Drop();
    ASSERT_GT(Info()->RowsViewInfo()->PlacedCount(), 2);
    for (Integer Position = 0; Position < 3; ++Position)
      EXPECT_EQ(Info()->RowsViewInfo()->Rows(Position)->Height(), Height + 12) << Position;
  }
}

} // namespace
