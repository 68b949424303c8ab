// The vertical grid's controller driven by real keys and mouse on the
// headless screen: what a point hits, expanding by keys, inserting and
// deleting records, row tracking on its timer, dragging rows with their
// drop cursors, sizing rows, the header and values, and paging.

#include <gtest/gtest.h>

#include <functional>

#include "core/gwControls.h"
#include "core/gwDragImage.h"
#include "core/gwGeometry.h"
#include "gwVGridTestFixture.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/ImageLists.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageBoxes.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridPainter.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

// A grid whose customization form is a form the test shows.
class TVGridWithCustomizing : public TgwVirtualVerticalGrid {
  GW_CLASS(TVGridWithCustomizing, TgwVirtualVerticalGrid)

public:
  using TgwVirtualVerticalGrid::TgwVirtualVerticalGrid;
  TCustomForm* Customizing = nullptr;
  Integer RowsChanged = 0;
  TCustomForm* CustomizationForm() const override { return Customizing; }
  void DoCustomizationRowsChanged() override { ++RowsChanged; }
};
GW_DEFINE_CLASS(TVGridWithCustomizing) {}

class gwVGridControllerTest : public gwControlsTestBase {
protected:
  TUnitList GridUnits;
  TForm* Form = nullptr;
  TVGridWithCustomizing* Grid = nullptr;

  void SetUp() override {
    gwControlsTestBase::SetUp();
    GridUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(GridUnits);
    gwAddVerticalGridUnits(GridUnits);
    GridUnits.Initialize();
    Form = NewForm(100, 100, 600, 400);
    Form->Show();
    Grid = NewChild<TVGridWithCustomizing>(Form, {10, 10, 300, 250});
    Grid->SetName("vg");
    Process();
  }
  void TearDown() override {
    delete Form;
    GridUnits.Finalize();
  }

  TgwvgController* Controller() const { return static_cast<TgwvgController*>(Grid->Controller()); }
  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }
  TgwvgHitTest* Hit() const { return Controller()->HitTest(); }
  TgwCustomRowViewInfo* RowInfo(TgwCustomRow* ARow) const {
    return ViewInfo()->FindRowViewInfo(ARow);
  }
  TgwCategoryRow* AddCategory(const String& ACaption, TgwCustomRow* AParent = nullptr) {
    auto* Row = static_cast<TgwCategoryRow*>(Grid->AddChildRow(AParent, ClassOf<TgwCategoryRow>()));
    Row->Properties()->SetCaption(ACaption);
    return Row;
  }
  TgwEditorRow* AddEditor(const String& ACaption, TgwCustomRow* AParent = nullptr) {
    auto* Row = static_cast<TgwEditorRow*>(Grid->AddChildRow(AParent, ClassOf<TgwEditorRow>()));
    Row->Properties()->SetCaption(ACaption);
    return Row;
  }
  static TPoint Center(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  TPoint CaptionPoint(TgwCustomRow* ARow) const {
    const TRect& R = RowInfo(ARow)->HeaderInfo()->Captions(0)->CaptionRect();
    return {R.Right - 3, (R.Top + R.Bottom) / 2};
  }
  TPoint ValuePoint(TgwCustomRow* ARow) const {
    return Center(RowInfo(ARow)->ValueInfos(0)->DisplayRect());
  }
  void Press(TPoint P) {
    MoveTo(Grid, P.X, P.Y);
    Headless::PressMouse();
    Process();
  }
  void MoveHeld(TPoint P) {
    MoveTo(Grid, P.X, P.Y);
    Process();
  }
  void Release() {
    Headless::ReleaseMouse();
    Process();
    Headless::Advance(1000);
    Process();
  }
  // Presses at AFrom, moves by ADelta in steps and releases.
  void Drag(TPoint AFrom, TPoint ADelta) {
    Press(AFrom);
    for (Integer I = 1; I <= 4; ++I)
      MoveHeld({AFrom.X + ADelta.X * I / 4, AFrom.Y + ADelta.Y * I / 4});
    Release();
  }
  void Key(WORD AKey, WORD AModifier = 0) {
    if (AModifier)
      Headless::WithKey(AModifier, [&] { Headless::PressKey(AKey); });
    else
      Headless::PressKey(AKey);
    Process();
  }
  // One tick of the 5 ms tracking timer: the system runs no timer faster
  // than every 10 ms.
  void TrackingTick() {
    Headless::Advance(10);
    Process();
  }
  Integer Records() const { return Grid->DataController()->VisibleRowTotal(); }
  static String CaptionOf(TgwCustomRow* ARow) {
    return ARow ? static_cast<TgwCaptionRowProperties*>(ARow->Properties())->Caption() : "<none>";
  }
  static String TreeOf(TgwCustomRow* ARow) {
    String Text;
    for (Integer I = 0; I < ARow->Count(); ++I) {
      TgwCustomRow* Child = ARow->Children(I);
      if (!Text.empty()) Text += " ";
      Text += static_cast<TgwCaptionRowProperties*>(Child->Properties())->Caption();
      if (Child->HasChildren()) Text += "(" + TreeOf(Child) + ")";
    }
    return Text;
  }
};

// --- Hit test -----------------------------------------------------------------------

struct THitCase {
  const char* Name;
  Integer Code;
};

// Codes 4 to 13, one point each, in the multi-record layout (its record
// column has a sizing zone) with row sizing on.
TEST_F(gwVGridControllerTest, EachHitCodeAtItsPoint) {
  TCustomImageList Images(16, 16);
  TBitmap Picture(16, 16);
  Images.Add(&Picture, nullptr);
  Grid->SetImages(&Images);
  Grid->SetLayoutStyle(lsMultiRecordView);
  Grid->OptionsBehavior()->SetRowSizing(true);
  Grid->DataController()->SetStoredRecordCount(2);
  TgwCategoryRow* Category = AddCategory("Category");
  TgwEditorRow* Child = AddEditor("Child", Category);
  TgwEditorRow* Name = AddEditor("Name with image");
  Name->Properties()->SetImageIndex(0);
  Process();
  auto* Multi = static_cast<TgwMultiRecordViewInfo*>(ViewInfo());
  const TgwCustomRowHeaderInfo* ChildHeader = RowInfo(Child)->HeaderInfo();
  const TRect NameRow = RowInfo(Name)->RowRect();
  const Integer Divider =
      ViewInfo()->ViewRects().BandRects().Items(0).Left + ViewInfo()->ViewHeaderWidth() + 1;
  // The customization form lies over the grid's lower right corner.
  auto* Customizing = new TForm(nullptr);
  const TPoint Corner = Grid->ClientToScreen(
      {ViewInfo()->ClientRect().Right - 20, ViewInfo()->ClientRect().Bottom - 20});
  Customizing->SetBounds(Corner.X, Corner.Y, 100, 100);
  Customizing->Show();
  Grid->Customizing = Customizing;
  struct TPointCase {
    THitCase Case;
    TPoint Point;
    TgwCustomRow* Row;
  };
  const TPointCase Cases[] = {
      {{"record sizing zone", vghcBandSizing},
       {Multi->RecordSizingZone().Left + 1, NameRow.Top + 3},
       Name},
      {{"expand button", vghcButton},
       Center(RowInfo(Category)->HeaderInfo()->ButtonRect()),
       Category},
      {{"caption", vghcCaption}, CaptionPoint(Name), Name},
      {{"divider", vghcDivider}, {Divider, NameRow.Top + 3}, Name},
      {{"no row", vghcNone}, {40, NameRow.Bottom + 20}, nullptr},
      {{"caption image", vghcCaptionImage},
       Center(RowInfo(Name)->HeaderInfo()->Captions(0)->ImageRect()),
       Name},
      {{"indent", vghcIndent}, {ChildHeader->HeaderRect().Left + 2, NameRow.Top - 8}, Child},
      {{"row sizing zone", vghcRowSizing}, {60, NameRow.Bottom}, Name},
      {{"value", vghcValue}, ValuePoint(Name), Name},
      {{"customization form", vghcCustomizationForm},
       {ViewInfo()->ClientRect().Right - 10, ViewInfo()->ClientRect().Bottom - 10},
       nullptr},
  };
  for (const TPointCase& C : Cases) {
    Hit()->HitTestAt(C.Point);
    EXPECT_TRUE(Hit()->HitAt(C.Case.Code)) << C.Case.Name;
    EXPECT_EQ(Hit()->HitRow(), C.Row) << C.Case.Name;
  }
  // A value hit names its cell; a caption image its caption's cell.
  Hit()->HitTestAt(ValuePoint(Name));
  EXPECT_EQ(Hit()->HitEditCell(), RowInfo(Name)->ValueInfos(0));
  EXPECT_EQ(Hit()->HitCellIndex(), 0);
  // The customization form hides what lies under it.
  Hit()->HitTestAt({ViewInfo()->ClientRect().Right - 10, ViewInfo()->ClientRect().Bottom - 10});
  EXPECT_EQ(Hit()->HitFlags(), 1 << vghcCustomizationForm);
  // A row that may not be resized has no sizing zone.
  Name->Options()->SetCanResized(false);
  Hit()->HitTestAt({60, NameRow.Bottom});
  EXPECT_FALSE(Hit()->HitAt(vghcRowSizing));
  Grid->Customizing = nullptr;
  delete Customizing;
  Grid->SetImages(nullptr);
}

// --- Keys ---------------------------------------------------------------------------

TEST_F(gwVGridControllerTest, ArrowsExpandOnlyWhenRecordsDoNotChange) {
  TgwCategoryRow* Category = AddCategory("Category");
  AddEditor("Child", Category);
  Category->SetExpanded(false);
  Grid->SetFocus();
  Grid->FocusRow(Category);
  Process();
  ASSERT_EQ(Grid->FocusedRow(), Category);
  Key(VK_RIGHT);
  EXPECT_FALSE(Category->Expanded());
  Grid->OptionsBehavior()->SetAllowChangeRecord(false);
  Key(VK_RIGHT);
  EXPECT_TRUE(Category->Expanded());
  Key(VK_LEFT);
  EXPECT_FALSE(Category->Expanded());
}

TEST_F(gwVGridControllerTest, NumpadKeysExpandRowsWithChildrenAndPassOtherwise) {
  TgwCategoryRow* Category = AddCategory("Category");
  TgwCategoryRow* Inner = AddCategory("Inner", Category);
  AddEditor("Leaf", Inner);
  TgwEditorRow* Alone = AddEditor("Alone");
  Category->SetExpanded(false);
  Inner->SetExpanded(false);
  Grid->SetFocus();
  Grid->FocusRow(Category);
  Process();
  Key(VK_ADD);
  EXPECT_TRUE(Category->Expanded());
  EXPECT_FALSE(Inner->Expanded());
  Key(VK_SUBTRACT);
  EXPECT_FALSE(Category->Expanded());
  Key(VK_MULTIPLY);
  EXPECT_TRUE(Category->Expanded());
  EXPECT_TRUE(Inner->Expanded());
  // A row without children leaves the key to whoever is next.
  Grid->FocusRow(Alone);
  Word Add = VK_ADD;
  Controller()->KeyDown(Add, {});
  EXPECT_EQ(Add, VK_ADD);
}

TEST_F(gwVGridControllerTest, InsertAndDeleteKeysWithTheirShiftStates) {
  TgwEditorRow* Row = AddEditor("Name");
  Grid->DataController()->SetStoredRecordCount(3);
  Grid->OptionsData()->SetDeletingConfirmation(false);
  Grid->SetFocus();
  Grid->FocusRow(Row);
  Grid->DataController()->FocusRow(1);
  Process();
  struct TKeyCase {
    WORD Key;
    WORD Modifier;
    Integer Change;
  };
  const TKeyCase Cases[] = {{VK_INSERT, VK_SHIFT, 0},    {VK_INSERT, VK_CONTROL, 0},
                            {VK_DELETE, VK_SHIFT, 0},    {VK_DELETE, 0, -1},
                            {VK_DELETE, VK_CONTROL, -1}, {VK_INSERT, 0, 1}};
  for (const TKeyCase& C : Cases) {
    const Integer Before = Records();
    Key(C.Key, C.Modifier);
    EXPECT_EQ(Records() - Before, C.Change) << C.Key << " " << C.Modifier;
    Grid->DataController()->Cancel();
    Process();
  }
  // Refused by the options: nothing happens.
  Grid->OptionsData()->SetInserting(false);
  Grid->OptionsData()->SetDeleting(false);
  const Integer Before = Records();
  Key(VK_INSERT);
  Key(VK_DELETE);
  EXPECT_EQ(Records(), Before);
}

TEST_F(gwVGridControllerTest, DeleteAsksFirstAndCancelKeepsTheRecord) {
  TgwEditorRow* Row = AddEditor("Name");
  Grid->DataController()->SetStoredRecordCount(2);
  Grid->SetFocus();
  Grid->FocusRow(Row);
  Grid->DataController()->FocusRow(0);
  Process();
  Headless::AnswerMessageBox(IDCANCEL);
  Key(VK_DELETE);
  EXPECT_EQ(Records(), 2);
  ASSERT_FALSE(Headless::MessageBoxesShown().empty());
  const Headless::TMessageBoxShown Box = Headless::MessageBoxesShown().back();
  EXPECT_EQ(Box.Text, "Delete record?");
  EXPECT_EQ(Box.Caption, "Confirm");
  EXPECT_EQ(Box.Type, UINT(MB_ICONQUESTION | MB_OKCANCEL));
  Headless::AnswerMessageBox(IDOK);
  Key(VK_DELETE);
  EXPECT_EQ(Records(), 1);
}

TEST_F(gwVGridControllerTest, PageKeysMoveTheFocusByThePage) {
  std::vector<TgwEditorRow*> Rows;
  for (Integer I = 0; I < 30; ++I)
    Rows.push_back(AddEditor("Row " + std::to_string(I)));
  Grid->SetFocus();
  Grid->FocusRow(Rows[0]);
  Process();
  const Integer Page = ViewInfo()->ScrollStrategy()->RowsFitForward(0);
  Key(VK_NEXT);
  EXPECT_EQ(Grid->FocusedRow(), Rows[std::size_t(Page)]);
  EXPECT_NE(RowInfo(Rows[std::size_t(Page)]), nullptr);
  Key(VK_NEXT, VK_CONTROL);
  EXPECT_EQ(Grid->FocusedRow(), Rows[29]);
  EXPECT_NE(RowInfo(Rows[29]), nullptr);
  Key(VK_PRIOR);
  EXPECT_EQ(Grid->FocusedRow(),
            Rows[std::size_t(29 - ViewInfo()->ScrollStrategy()->RowsFitForward(
                                      ViewInfo()->ScrollStrategy()->TopVisibleRowIndex()))]);
  Key(VK_PRIOR, VK_CONTROL);
  EXPECT_EQ(Grid->FocusedRow(), Rows[0]);
  EXPECT_EQ(ViewInfo()->TopVisibleRowIndex(), 0);
}

// Down and Up walk the rows past those that are no tab stops; Up enters a
// multi-editor row at its last editor; Left and Right walk its editors and
// then the records.
TEST_F(gwVGridControllerTest, ArrowKeysWalkRowsEditorsAndRecords) {
  TgwEditorRow* A = AddEditor("A");
  auto* Multi = static_cast<TgwMultiEditorRow*>(Grid->AddRow(ClassOf<TgwMultiEditorRow>()));
  for (const char* Caption : {"Min", "Avg", "Max"})
    Multi->Properties()->Editors()->AddEditor()->SetCaption(Caption);
  TgwEditorRow* Skip = AddEditor("Skip");
  Skip->Options()->SetTabStop(false);
  TgwEditorRow* B = AddEditor("B");
  TgwCategoryRow* Category = AddCategory("Category");
  Grid->DataController()->SetStoredRecordCount(2);
  Grid->SetFocus();
  Grid->FocusRow(A);
  Grid->DataController()->FocusRow(0);
  Process();
  struct TStep {
    WORD Key;
    TgwCustomRow* Row;
    Integer Cell;
    Integer Record;
  };
  const TStep Steps[] = {
      {VK_DOWN, Multi, 0, 0},    {VK_DOWN, B, 0, 0},      {VK_DOWN, Category, 0, 0},
      {VK_DOWN, Category, 0, 0}, {VK_UP, B, 0, 0},        {VK_UP, Multi, 2, 0},
      {VK_LEFT, Multi, 1, 0},    {VK_RIGHT, Multi, 2, 0}, {VK_RIGHT, Multi, 0, 1},
      {VK_RIGHT, Multi, 1, 1},   {VK_LEFT, Multi, 0, 1},  {VK_LEFT, Multi, 2, 0},
      {VK_UP, A, 0, 0},          {VK_RIGHT, A, 0, 1},
  };
  Integer N = 0;
  for (const TStep& Step : Steps) {
    Key(Step.Key);
    EXPECT_EQ(Grid->FocusedRow(), Step.Row)
        << "step " << N << ": " << CaptionOf(Grid->FocusedRow());
    EXPECT_EQ(Controller()->FocusedCellIndex(), Step.Cell) << "step " << N;
    EXPECT_EQ(Grid->DataController()->GetFocusedRowIndex(), Step.Record) << "step " << N;
    ++N;
  }
  // The single-record layout shows the record the focus moved to.
  EXPECT_EQ(RowInfo(A)->ValueInfos(0)->RecordIndex(), 1);
}

// --- Mouse ---------------------------------------------------------------------------

TEST_F(gwVGridControllerTest, RowTrackingFollowsTheMouseAndItsTimerAboveTheGrid) {
  std::vector<TgwEditorRow*> Rows;
  for (Integer I = 0; I < 6; ++I)
    Rows.push_back(AddEditor("Row " + std::to_string(I)));
  Process();
  Press(CaptionPoint(Rows[2]));
  EXPECT_EQ(Grid->FocusedRow(), Rows[2]);
  MoveHeld(CaptionPoint(Rows[4]));
  EXPECT_EQ(Grid->FocusedRow(), Rows[4]);
  EXPECT_FALSE(Controller()->IsRowTrackingTimerRunning());
  // Above the client the timer moves the focus up a row each tick.
  MoveHeld({40, -15});
  ASSERT_TRUE(Controller()->IsRowTrackingTimerRunning());
  TrackingTick();
  EXPECT_EQ(Grid->FocusedRow(), Rows[3]) << CaptionOf(Grid->FocusedRow());
  TrackingTick();
  EXPECT_EQ(Grid->FocusedRow(), Rows[2]) << CaptionOf(Grid->FocusedRow());
  Release();
  EXPECT_FALSE(Controller()->IsRowTrackingTimerRunning());
  // Off: the focus stays where the press put it.
  Grid->OptionsBehavior()->SetRowTracking(false);
  Press(CaptionPoint(Rows[1]));
  MoveHeld(CaptionPoint(Rows[5]));
  Release();
  EXPECT_EQ(Grid->FocusedRow(), Rows[1]);
}

TEST_F(gwVGridControllerTest, AClickOnTheButtonTogglesAndACollapseMovesTheFocusUp) {
  TgwCategoryRow* Category = AddCategory("Category");
  TgwEditorRow* Child = AddEditor("Child", Category);
  Process();
  Grid->SetFocus();
  Grid->FocusRow(Child);
  Process();
  const TPoint Button = Center(RowInfo(Category)->HeaderInfo()->ButtonRect());
  Click(Grid, Button.X, Button.Y);
  Process();
  EXPECT_FALSE(Category->Expanded());
  EXPECT_EQ(Grid->FocusedRow(), Category);
  Click(Grid, Button.X, Button.Y);
  Process();
  EXPECT_TRUE(Category->Expanded());
  // A double click on a caption of a row with children toggles too.
  const TPoint Caption = CaptionPoint(Category);
  Headless::DoubleClick(At(Grid, Caption.X, Caption.Y).X, At(Grid, Caption.X, Caption.Y).Y);
  Process();
  EXPECT_FALSE(Category->Expanded());
}

// --- Sizing ----------------------------------------------------------------------------

TEST_F(gwVGridControllerTest, DraggingZonesSizesRowsTheHeaderAndValues) {
  TgwEditorRow* Row = AddEditor("Name");
  AddEditor("Other");
  Grid->OptionsBehavior()->SetRowSizing(true);
  Process();
  const Integer Height = RowInfo(Row)->RowRect().Height();
  const TPoint Edge{60, RowInfo(Row)->RowRect().Bottom};
  MoveHeld(Edge);
  EXPECT_EQ(Grid->Cursor(), crVSplit);
  Drag(Edge, {0, 12});
  EXPECT_EQ(Row->Height(), Height + 12);
  EXPECT_EQ(RowInfo(Row)->RowRect().Height(), Height + 12);
  // The divider sizes the header.
  const Integer Header = Grid->OptionsView()->RowHeaderWidth();
  const TPoint Divider{ViewInfo()->ViewRects().BandRects().Items(0).Left + Header + 1,
                       RowInfo(Row)->RowRect().Top + 3};
  MoveHeld(Divider);
  EXPECT_EQ(Grid->Cursor(), crHSplit);
  Drag(Divider, {20, 0});
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Header + 20);
  // The first record column's edge sizes the values in the multi-record layout.
  Grid->SetLayoutStyle(lsMultiRecordView);
  Grid->DataController()->SetStoredRecordCount(3);
  Process();
  const Integer Value = Grid->OptionsView()->ValueWidth();
  const TRect Zone = static_cast<TgwMultiRecordViewInfo*>(ViewInfo())->RecordSizingZone();
  Drag({Zone.Left + 1, 10}, {15, 0});
  EXPECT_EQ(Grid->OptionsView()->ValueWidth(), Value + 15);
  EXPECT_EQ(Controller()->ResizeKind(), vgrkNone);
}

// Bands of a fixed width: the first band's right edge sizes the values, and
// every band takes the new width; scaled bands have no such edge.
TEST_F(gwVGridControllerTest, TheEdgeOfFixedBandsSizesTheValues) {
  for (Integer I = 0; I < 30; ++I)
    AddEditor("Row " + std::to_string(I));
  Grid->SetLayoutStyle(lsBandsView);
  Grid->OptionsView()->SetAutoScaleBands(false);
  Grid->OptionsView()->SetValueWidth(60);
  Process();
  const auto Band = [&](Integer AIndex) {
    return ViewInfo()->ViewRects().BandRects().Items(AIndex);
  };
  ASSERT_GE(ViewInfo()->ViewRects().BandRects().Count(), 2);
  const Integer Width = Band(0).Width();
  EXPECT_EQ(Width, ViewInfo()->ViewHeaderWidth() + ViewInfo()->DividerWidth() + 60 + 2);
  const TPoint Edge{Band(0).Right, Band(0).Top + 30};
  MoveHeld(Edge);
  EXPECT_EQ(Grid->Cursor(), crHSplit);
  Drag(Edge, {16, 0});
  EXPECT_EQ(Grid->OptionsView()->ValueWidth(), 76);
  EXPECT_EQ(Band(0).Width(), Width + 16);
  EXPECT_EQ(Band(1).Left, Band(0).Right + Grid->OptionsView()->BandsInterval());
  EXPECT_EQ(Band(1).Width(), Width + 16);
  // The divider widens fixed bands: their values keep their width.
  const Integer Header = Grid->OptionsView()->RowHeaderWidth();
  const TPoint Divider{Band(0).Left + Header + 1, Edge.Y};
  Drag(Divider, {120, 0});
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), Header + 120);
  EXPECT_EQ(Grid->OptionsView()->ValueWidth(), 76);
  EXPECT_EQ(Band(0).Width(), Width + 16 + 120);
  // Scaled bands: the same edge is no sizing zone.
  Grid->OptionsView()->SetAutoScaleBands(true);
  Process();
  Hit()->HitTestAt({Band(0).Right, Edge.Y});
  EXPECT_FALSE(Hit()->HitAt(vghcBandSizing));
  EXPECT_FALSE(Grid->CanBandSizing());
}

// Records side by side: typing finds a record of the search row, Ctrl+Left
// and Ctrl+Right the previous and next match; Down passes on to the next
// row, and Left without Ctrl ends the search and moves a record back.
TEST_F(gwVGridControllerTest, IncrementalSearchAcrossTheShownRecords) {
  Grid->SetLayoutStyle(lsMultiRecordView);
  Grid->OptionsView()->SetValueWidth(50);
  Grid->OptionsBehavior()->SetImmediateEditor(false);
  Grid->OptionsBehavior()->SetIncSearch(true);
  TgwEditorRow* Name = AddEditor("Name");
  TgwEditorRow* Other = AddEditor("Other");
  const char* Names[] = {"apple", "banana", "cherry", "blue", "berry"};
  Grid->DataController()->SetStoredRecordCount(5);
  for (Integer R = 0; R < 5; ++R)
    Name->Properties()->EditContainer()->SetRecordValue(R, Names[R]);
  Process();
  const TPoint First = ValuePoint(Name);
  Click(Grid, First.X, First.Y);
  Process();
  const auto Focus = [&] {
    return CaptionOf(Grid->FocusedRow()) + ":" +
           std::to_string(Grid->DataController()->GetFocusedRowIndex());
  };
  ASSERT_EQ(Focus(), "Name:0");
  struct TSearchStep {
    const char* Name;
    std::function<void()> Input;
    const char* Text;
    const char* Focus;
  };
  const TSearchStep Steps[] = {
      {"typed b", [] { Headless::TypeText("b"); }, "b", "Name:1"},
      {"Ctrl+Right", [&] { Key(VK_RIGHT, VK_CONTROL); }, "b", "Name:3"},
      {"Ctrl+Right again", [&] { Key(VK_RIGHT, VK_CONTROL); }, "b", "Name:4"},
      {"Ctrl+Left", [&] { Key(VK_LEFT, VK_CONTROL); }, "b", "Name:3"},
      {"typed l", [] { Headless::TypeText("l"); }, "bl", "Name:3"},
      {"Left", [&] { Key(VK_LEFT); }, "", "Name:2"},
  };
  for (const TSearchStep& Step : Steps) {
    SCOPED_TRACE(Step.Name);
    Step.Input();
    Process();
    EXPECT_EQ(Grid->Controller()->GetIncSearchText(), Step.Text);
    EXPECT_EQ(Focus(), Step.Focus);
    EXPECT_FALSE(Grid->Controller()->EditingController()->IsEditing());
  }
  // The found record is shown; Down goes on to the next row.
  EXPECT_NE(RowInfo(Name), nullptr);
  Headless::TypeText("c");
  Key(VK_DOWN);
  EXPECT_EQ(Grid->FocusedRow(), Other);
  EXPECT_EQ(Grid->DataController()->GetFocusedRowIndex(), 2);
}

// --- Dragging rows -------------------------------------------------------------------

class gwVGridRowDragTest : public gwVGridControllerTest {
protected:
  TgwCategoryRow* Parent = nullptr;
  TgwEditorRow* Child = nullptr;
  TgwEditorRow* Other = nullptr;
  TgwEditorRow* Last = nullptr;

  void SetUp() override {
    gwVGridControllerTest::SetUp();
    Grid->SetDragMode(dmAutomatic);
    Parent = AddCategory("Parent");
    Child = AddEditor("Child", Parent);
    Other = AddEditor("Other");
    Last = AddEditor("Last");
    Process();
  }
  // Presses on a caption and moves past the drag threshold.
  void StartRowDrag(TgwCustomRow* ARow) {
    const TPoint S = At(Grid, CaptionPoint(ARow).X, CaptionPoint(ARow).Y);
    Headless::MoveMouse(S.X, S.Y);
    Headless::WhenIdle([S] { InjectMouseMove({S.X, S.Y + 10}); });
    Headless::PressMouse();
    Process();
  }
  HCURSOR CursorAt(TPoint P) {
    MoveHeld(P);
    return GetCursor();
  }
};

TEST_F(gwVGridRowDragTest, DropCursorsTellWhereTheRowWouldGo) {
  StartRowDrag(Other);
  ASSERT_EQ(Controller()->DragRow(), Other);
  struct TCursorCase {
    const char* Name;
    TPoint Point;
    TCursor Cursor;
  };
  const TCursorCase Cases[] = {
      {"caption", CaptionPoint(Last), crgwvgAddChild},
      {"no row", {40, RowInfo(Last)->RowRect().Bottom + 20}, crgwvgAdd},
      {"value", ValuePoint(Last), crgwvgInsert},
      {"outside", {Grid->Width() + 40, 20}, crgwvgNoDrag},
  };
  for (const TCursorCase& C : Cases)
    EXPECT_EQ(CursorAt(C.Point), Screen->Cursors(C.Cursor)) << C.Name;
  Release();
  // The five cursors are ours and differ from each other.
  const TCursor Ids[] = {crgwvgInsert, crgwvgAddChild, crgwvgAdd, crgwvgHide, crgwvgNoDrag};
  for (TCursor A : Ids) {
    EXPECT_NE(Screen->Cursors(A), Screen->Cursors(crDefault)) << A;
    for (TCursor B : Ids)
      EXPECT_TRUE(A == B || Screen->Cursors(A) != Screen->Cursors(B)) << A << " " << B;
  }
}

// The dragged row's header goes along as a picture: the header as the grid
// shows it, its corner keeping its distance to the press point; it goes at
// the release.
TEST_F(gwVGridRowDragTest, TheDraggedRowsHeaderGoesAlongAsItsPicture) {
  for (TgwvgPaintStyle Style : {psdotNet, psClassic}) {
    SCOPED_TRACE(Integer(Style));
    Grid->OptionsView()->SetPaintStyle(Style);
    Process();
    const TRect Header = RowInfo(Other)->HeaderInfo()->HeaderRect();
    const TPoint Press = CaptionPoint(Other);
    StartRowDrag(Other);
    ASSERT_EQ(Controller()->DragRow(), Other);
    TgwDragImageHelper* Helper = Grid->DragImageHelper();
    ASSERT_NE(Helper, nullptr);
    TgwDragImage* Image = Helper->DragImage();
    ASSERT_EQ(Image->Width(), Header.Width());
    ASSERT_EQ(Image->Height(), Header.Height());
    // The classic style's focus lines lie over the focused row on screen;
    // they are no part of its header.
    const auto UnderFocusLines = [&](Integer X, Integer Y) {
      TLineInfoList& Lines = ViewInfo()->FocusLinesInfo();
      for (Integer I = 0; I < Lines.Count(); ++I)
        if (gwRectHoldsPoint(Lines.Items(I).Rect, TPoint{X, Y})) return true;
      return false;
    };
    Integer Differing = 0;
    for (Integer Y = 0; Y < Header.Height(); ++Y)
      for (Integer X = 0; X < Header.Width(); ++X)
        if (!UnderFocusLines(Header.Left + X, Header.Top + Y) &&
            ColorToRGB(Image->Image()->Canvas()->Pixels(X, Y)) !=
                Pixel(Grid, Header.Left + X, Header.Top + Y))
          ++Differing;
    EXPECT_EQ(Differing, 0);
    MoveHeld({Press.X + 30, Press.Y + 40});
    const TPoint Screen = At(Grid, Press.X + 30, Press.Y + 40);
    EXPECT_TRUE(Image->IsShownOnScreen());
    EXPECT_EQ(Image->Left(), Screen.X - (Press.X - Header.Left));
    EXPECT_EQ(Image->Top(), Screen.Y - (Press.Y - Header.Top));
    Release();
    EXPECT_EQ(Grid->DragImageHelper(), nullptr);
    EXPECT_EQ(gwDragImageMouseHookControl(), nullptr);
  }
}

TEST_F(gwVGridRowDragTest, ARowDropsIntoCaptionsAndBelowTheLastRowButNotIntoItsOwnSubtree) {
  StartRowDrag(Parent);
  MoveHeld(CaptionPoint(Child));
  Release();
  EXPECT_EQ(TreeOf(Grid->Root()), "Parent(Child) Other Last");
  StartRowDrag(Other);
  MoveHeld(CaptionPoint(Parent));
  Release();
  EXPECT_EQ(TreeOf(Grid->Root()), "Parent(Other Child) Last");
  StartRowDrag(Child);
  MoveHeld({40, RowInfo(Last)->RowRect().Bottom + 20});
  Release();
  EXPECT_EQ(TreeOf(Grid->Root()), "Parent(Other) Last Child");
  // Onto a value: refused.
  StartRowDrag(Child);
  MoveHeld(ValuePoint(Other));
  Release();
  EXPECT_EQ(TreeOf(Grid->Root()), "Parent(Other) Last Child");
  // Onto the indent of a header: the target's parent, at the target's index.
  StartRowDrag(Child);
  MoveHeld({RowInfo(Other)->HeaderInfo()->HeaderRect().Left + 2, CaptionPoint(Other).Y});
  Release();
  EXPECT_EQ(TreeOf(Grid->Root()), "Parent(Child Other) Last");
}

TEST_F(gwVGridRowDragTest, ARowDroppedOnTheCustomizationFormLeavesTheGrid) {
  auto* Customizing = new TForm(nullptr);
  Customizing->SetBounds(450, 120, 150, 150);
  Customizing->Show();
  Grid->Customizing = Customizing;
  Child->Options()->SetCanMovedToCustomizationForm(false);
  StartRowDrag(Parent);
  const TPoint Over = Grid->ScreenToClient({500, 170});
  EXPECT_EQ(CursorAt(Over), Screen->Cursors(crDrag));
  Release();
  // The child that may not go stays in the grid, under the root.
  EXPECT_FALSE(Parent->Visible());
  EXPECT_EQ(Child->Parent(), nullptr) << CaptionOf(Child->Parent());
  EXPECT_TRUE(Grid->IsRowVisible(Child));
  EXPECT_EQ(Grid->RowsChanged, 1);
  Grid->Customizing = nullptr;
  delete Customizing;
}

// --- Lifetime ----------------------------------------------------------------------

// An open editor used to make the dying grid take the focus.
TEST_F(gwVGridControllerTest, FreeingTheFormWithAnOpenEditor) {
  TgwEditorRow* Row = AddEditor("Name");
  Grid->DataController()->SetStoredRecordCount(1);
  Grid->SetFocus();
  Grid->FocusRow(Row);
  Grid->DataController()->FocusRow(0);
  Process();
  Key(VK_F2);
  ASSERT_TRUE(Controller()->EditingController()->IsEditing());
  EXPECT_NO_THROW(delete Form);
  Form = nullptr;
}

class TVGridFreer : public TObject {
public:
  TObject* Victim = nullptr;
  Integer Calls = 0;
  void Free(TObject*) {
    ++Calls;
    delete Victim;
    Victim = nullptr;
  }
  void FreeOnItemChanged(TObject* Sender, TgwCustomRow*, Integer) { Free(Sender); }
  // The row that just got the focus goes.
  void FreeFocusedRow(TObject* Sender, TgwCustomRow*, Integer) {
    ++Calls;
    delete static_cast<TgwCustomVerticalGrid*>(Sender)->FocusedRow();
  }
};

// The grid goes inside its own events: a tracking tick, a scroll and a
// click's focus change.
TEST_F(gwVGridControllerTest, TheGridFreedInsideItsEvents) {
  TVGridFreer Freer;
  auto Build = [&] {
    Grid = NewChild<TVGridWithCustomizing>(Form, {10, 10, 300, 250});
    for (Integer I = 0; I < 30; ++I)
      AddEditor("Row " + std::to_string(I));
    Process();
    Freer.Victim = Grid;
  };
  delete Grid;
  Build();
  Grid->SetOnTopRowIndexChanged(TNotifyEvent(&Freer, &TVGridFreer::Free));
  Integer Position = 0;
  Grid->Controller()->Scroll(sbVertical, scLineDown, Position);
  EXPECT_EQ(Freer.Calls, 1);
  Build();
  Grid->SetOnItemChanged(TgwVerticalGridItemChangedEvent(&Freer, &TVGridFreer::FreeOnItemChanged));
  Press(CaptionPoint(Grid->Rows()->Items(3)));
  EXPECT_EQ(Freer.Calls, 2);
  Release();
  Build();
  Press(CaptionPoint(Grid->Rows()->Items(3)));
  MoveHeld({40, -15});
  Grid->SetOnItemChanged(TgwVerticalGridItemChangedEvent(&Freer, &TVGridFreer::FreeOnItemChanged));
  TrackingTick();
  EXPECT_EQ(Freer.Calls, 3);
  Release();
  // A row goes inside a tick's focus change: the grid keeps no focus and
  // the next tick does nothing.
  Build();
  Press(CaptionPoint(Grid->Rows()->Items(3)));
  MoveHeld({40, -15});
  Grid->SetOnItemChanged(TgwVerticalGridItemChangedEvent(&Freer, &TVGridFreer::FreeFocusedRow));
  TrackingTick();
  EXPECT_EQ(Freer.Calls, 4);
  EXPECT_EQ(Grid->Rows()->Count(), 29);
  Grid->SetOnItemChanged({});
  TrackingTick();
  Release();
  EXPECT_EQ(Grid->FocusedRow(), nullptr);
}

// Frees its victim at the first call of whichever event it stands for.
struct TDrawEventFreer {
  std::function<void()> Free;
  Integer Calls = 0;
  void Once() {
    if (Calls++ == 0) Free();
  }
  void Background(TObject*, TgwCanvas*, const TRect&, const TgwViewParams&, bool&) { Once(); }
  void Header(TObject*, TgwCanvas*, TgwvgPainter*, TgwCustomRowHeaderInfo*, bool&) { Once(); }
  void Value(TObject*, TgwCanvas*, TgwvgPainter*, TgwRowValueInfo*, bool&) { Once(); }
  void Cell(TObject*, TgwCanvas*, bool&, TgwEditCellViewInfo*) { Once(); }
  void ItemStyle(TObject*, TgwCustomRow*, TgwStyle*&) { Once(); }
  void ContentStyle(TObject*, TgwCustomEditorRowProperties*, bool, Integer, TgwStyle*&) { Once(); }
};

// The grid, a row or a style freed from inside a draw or style event: the
// paint or layout under way stops there, and a grid that lives on paints
// what is left.
TEST_F(gwVGridControllerTest, GridRowsAndStylesFreedFromDrawAndStyleEvents) {
  using TArm = std::function<void(TgwCustomVerticalGrid*, TDrawEventFreer&)>;
  struct TEventCase {
    const char* Name;
    TArm Arm;
  };
  const TEventCase Events[] = {
      {"OnDrawBackground",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         G->SetOnDrawBackground(
             TgwVerticalGridDrawBackgroundEvent(&F, &TDrawEventFreer::Background));
       }},
      {"OnDrawRowHeader",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         G->SetOnDrawRowHeader(TgwVerticalGridDrawHeaderEvent(&F, &TDrawEventFreer::Header));
       }},
      {"OnDrawValue",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         G->SetOnDrawValue(TgwVerticalGridDrawValueEvent(&F, &TDrawEventFreer::Value));
       }},
      {"OnCustomDrawEditCell",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         G->SetOnCustomDrawEditCell(TgwecDrawEditCellEvent(&F, &TDrawEventFreer::Cell));
       }},
      {"OnGetHeaderStyle",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         static_cast<TgwVerticalGridStyles*>(G->Styles())
             ->SetOnGetHeaderStyle(TgwvgOnGetItemStyleEvent(&F, &TDrawEventFreer::ItemStyle));
       }},
      {"OnGetCategoryStyle",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         static_cast<TgwVerticalGridStyles*>(G->Styles())
             ->SetOnGetCategoryStyle(TgwvgOnGetItemStyleEvent(&F, &TDrawEventFreer::ItemStyle));
       }},
      {"OnGetContentStyle",
       [](TgwCustomVerticalGrid* G, TDrawEventFreer& F) {
         static_cast<TgwVerticalGridStyles*>(G->Styles())
             ->SetOnGetContentStyle(
                 TgwvgOnGetContentStyleEvent(&F, &TDrawEventFreer::ContentStyle));
       }},
  };
  enum class TVictim { Grid, Row, Style };
  const std::pair<TVictim, const char*> Victims[] = {
      {TVictim::Grid, "the grid"}, {TVictim::Row, "a row"}, {TVictim::Style, "a style"}};
  for (const TEventCase& Event : Events)
    for (const auto& [Victim, VictimName] : Victims) {
      SCOPED_TRACE(testing::Message() << Event.Name << " frees " << VictimName);
      delete Grid;
      Grid = NewChild<TVGridWithCustomizing>(Form, {10, 10, 300, 250});
      TgwCategoryRow* Category = AddCategory("Category");
      AddEditor("First", Category);
      TgwEditorRow* Second = AddEditor("Second", Category);
      AddEditor("Third");
      auto* Style = new TgwStyle(Form);
      Style->SetColor(clYellow);
      auto* Styles = static_cast<TgwVerticalGridStyles*>(Grid->Styles());
      Styles->SetContent(Style);
      Styles->SetHeader(Style);
      Styles->SetCategory(Style);
      Process();
      TWeakRef<TgwCustomVerticalGrid> Alive(Grid);
      TDrawEventFreer Freer;
      Freer.Free = [&, Victim = Victim] {
        if (Victim == TVictim::Grid) {
          delete Grid;
        } else if (Victim == TVictim::Row) {
          delete Second;
        } else {
          delete Style;
        }
      };
      Event.Arm(Grid, Freer);
      Grid->LayoutChanged();
      if (Alive) Grid->Invalidate();
      Process();
      EXPECT_GE(Freer.Calls, 1);
      EXPECT_TRUE(Application->ReportedExceptions().empty());
      if (Victim == TVictim::Grid) {
        EXPECT_FALSE(Alive);
        Grid = nullptr;
        continue;
      }
      ASSERT_TRUE(Alive);
      // What is left lays out and paints in full by itself: what shows is
      // what a full repaint shows.
      const auto Shown = [&] {
        std::vector<COLORREF> Pixels;
        for (Integer Y = 0; Y < Grid->ClientHeight(); Y += 3)
          for (Integer X = 0; X < Grid->ClientWidth(); X += 3)
            Pixels.push_back(Pixel(Grid, X, Y));
        return Pixels;
      };
      const std::vector<COLORREF> AfterTheStop = Shown();
      Grid->Invalidate();
      Process();
      EXPECT_TRUE(AfterTheStop == Shown());
      EXPECT_EQ(Grid->Rows()->Count(), Victim == TVictim::Row ? 3 : 4);
      EXPECT_EQ(ViewInfo()->RowViewInfoCount(), Grid->Rows()->Count());
      if (Victim == TVictim::Style) {
        EXPECT_EQ(Styles->Content(), nullptr);
      }
    }
}

} // namespace
