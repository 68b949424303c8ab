// The lookup grid bound to a memory table: columns named by field, their
// captions, widths and default editors, painted Boolean and memo cells, and in grid
// mode a scroll bar that follows the record numbers.

#include "editors/gwLookupDBGrid.h"

#include <memory>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeelPainters.h"
#include "editors/gwEditRepositoryItems.h"
#include "editors/gwEditorsUnits.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// Reaches the scroll handling a scroll bar's thumb would call.
class TTestLookupDBGrid : public TgwCustomLookupDBGrid {
public:
  using TgwCustomLookupDBGrid::ScrollContent;
  using TgwCustomLookupDBGrid::TgwCustomLookupDBGrid;
};

class gwLookupDBGridTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    gwAddEditorsUnits(Units);
    Units.Initialize();
    Form = NewForm(100, 100, 500, 400);
    Form->Show();
    Name = AddField<TStringField>("NAME", 8);
    Flag = AddField<TBooleanField>("FLAG");
    Note = AddField<TMemoField>("NOTE");
    Table->Open();
    for (Integer I = 0; I < 30; ++I) {
      Table->Append();
      Name->SetAsString("n" + IntToStr(I));
      Flag->SetAsBoolean(I % 2 == 0);
      Note->SetAsString("memo " + IntToStr(I));
      Table->Post();
    }
    Table->First();
    Source->SetDataSet(Table);
    Process();
  }
  void TearDown() override {
    delete Form;
    Root.reset();
    Units.Finalize();
  }
  template <class T> T* AddField(const char* AName, Integer Size = 0) {
    auto* Field = new T(Root.get());
    Field->SetFieldName(AName);
    if (Size) Field->SetSize(Size);
    Field->SetDataSet(Table);
    return Field;
  }
  TTestLookupDBGrid* NewGrid(const String& AFields) {
    auto* Grid = new TTestLookupDBGrid(Form);
    Grid->SetBounds(10, 10, 300, 200);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    Grid->SetColumnsFromFieldNames(AFields);
    Process();
    return Grid;
  }

  TUnitList Units;
  TForm* Form = nullptr;
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TDataSource* Source = new TDataSource(Root.get());
  TStringField* Name = nullptr;
  TBooleanField* Flag = nullptr;
  TMemoField* Note = nullptr;
};

TEST_F(gwLookupDBGridTest, ColumnsFollowTheirFields) {
  TTestLookupDBGrid* Grid = NewGrid("NAME; FLAG;MISSING");
  ASSERT_EQ(Grid->Columns()->Count(), 3);
  EXPECT_EQ(Grid->Column(0)->FieldName(), "NAME");
  EXPECT_EQ(Grid->Column(1)->FieldName(), "FLAG");
  EXPECT_EQ(Grid->Column(0)->Field(), Name);
  EXPECT_EQ(Grid->DBColumns()->ColumnByFieldName("flag"), Grid->Column(1));
  EXPECT_EQ(Grid->RowCount(), 30);
  // A missing field: its name as caption and the plain width.
  EXPECT_EQ(Grid->Column(2)->Field(), nullptr);
  EXPECT_EQ(Grid->Column(2)->Caption(), "MISSING");
  EXPECT_EQ(Grid->Column(2)->Width(), 64);
  Name->SetDisplayLabel("Name of it");
  EXPECT_EQ(Grid->Column(0)->Caption(), "Name of it");
  // Default editors by field: a check box for the Boolean, the memo editor
  // for the memo, the mask editor for text and for no field at all.
  EXPECT_TRUE(Is<TgwEditRepositoryMaskItem>(Grid->Column(0)->ActiveRepositoryItem()));
  EXPECT_TRUE(Is<TgwEditRepositoryCheckBoxItem>(Grid->Column(1)->ActiveRepositoryItem()));
  EXPECT_TRUE(Is<TgwEditRepositoryMaskItem>(Grid->Column(2)->ActiveRepositoryItem()));
  Grid->SetColumnsFromFieldNames("NOTE");
  ASSERT_EQ(Grid->Columns()->Count(), 1);
  EXPECT_TRUE(Is<TgwEditRepositoryMemoItem>(Grid->Column(0)->ActiveRepositoryItem()));
}

// A moved column takes its field, values and sort order along: its cells
// paint as those of a grid made in the new order.
TEST_F(gwLookupDBGridTest, AMovedColumnKeepsItsField) {
  TTestLookupDBGrid* Grid = NewGrid("NAME;NOTE");
  Grid->Column(1)->SetSortOrder(soDescending);
  Grid->Column(1)->SetIndex(0);
  EXPECT_EQ(Grid->Column(0)->FieldName(), "NOTE");
  EXPECT_EQ(Grid->Column(0)->Field(), Note);
  EXPECT_EQ(Grid->Column(1)->Field(), Name);
  EXPECT_EQ(Grid->Column(0)->SortOrder(), soDescending);
  EXPECT_EQ(Grid->Column(1)->SortOrder(), soNone);
  Grid->Column(0)->SetSortOrder(soNone);
  TTestLookupDBGrid* Fresh = NewGrid("NOTE;NAME");
  Fresh->SetBounds(10, 215, 300, 120);
  Grid->Repaint();
  Fresh->Repaint();
  Process();
  const auto RowPixels = [](TTestLookupDBGrid* AGrid, Integer ARow) {
    const TRect Row = AGrid->ViewInfo()->RowOf(ARow)->Bounds;
    std::vector<COLORREF> Pixels;
    for (Integer X = Row.Left; X < Row.Right; ++X)
      for (Integer Y = Row.Top; Y < Row.Bottom; ++Y)
        Pixels.push_back(Headless::ClientPixel(AGrid->Handle(), X, Y));
    return Pixels;
  };
  EXPECT_EQ(RowPixels(Grid, 2), RowPixels(Fresh, 2));
}

TEST_F(gwLookupDBGridTest, WidthsComeFromTheDisplayWidthAndTheHeader) {
  TTestLookupDBGrid* Grid = NewGrid("NAME;FLAG");
  TgwCanvas* Canvas = Grid->GwCanvas();
  Canvas->AssignFont(Grid->Font());
  const Integer Zero = Canvas->MeasureText("0").cx;
  Name->SetDisplayWidth(12);
  EXPECT_EQ(Grid->Column(0)->Width(), Zero * 12 + 4);
  // A narrow field is raised to its caption's header width.
  Flag->SetDisplayWidth(1);
  Flag->SetDisplayLabel("A long caption");
  const Integer Header = Grid->CurrentPainter()->HeaderWidthForText(
      Canvas, {bLeft, bTop, bRight, bBottom}, "A long caption", Grid->Font());
  EXPECT_EQ(Grid->Column(1)->Width(), std::max(Header, Zero + 4));
  Grid->Options()->SetShowHeader(false);
  EXPECT_EQ(Grid->Column(1)->Width(), std::max(Zero + 4, 20));
}

// A date column's kind refuses the sample text the row height is measured
// with: its empty value is measured instead, and the rows are those of a
// text column.
TEST_F(gwLookupDBGridTest, ADateColumnLaysOutItsRowsAsATextColumnDoes) {
  Table->Close();
  auto* When = AddField<TDateTimeField>("WHEN");
  Table->Open();
  for (Integer Day = 1; Day <= 3; ++Day) {
    Table->Append();
    When->SetAsDateTime(EncodeDate(2026, 12, Word(Day)));
    Table->Post();
  }
  const Integer TextRowHeight = NewGrid("NAME")->ViewInfo()->MinRowHeight();
  TTestLookupDBGrid* Grid = NewGrid("WHEN");
  EXPECT_EQ(Grid->ViewInfo()->MinRowHeight(), TextRowHeight);
  EXPECT_EQ(Grid->RowCount(), 3);
  EXPECT_TRUE(Application->ReportedExceptions().empty());
}

TEST_F(gwLookupDBGridTest, BooleanCellsPaintTheirCheckState) {
  TTestLookupDBGrid* Grid = NewGrid("FLAG");
  Grid->Repaint();
  Process();
  // Even rows hold True, odd rows False: their cells differ where the mark
  // is. Row 0 is the focused one, so rows 1, 2 and 4 are compared.
  const auto CellPixels = [&](Integer ARow) {
    const TRect Cell = Grid->ViewInfo()->RowOf(ARow)->Cells[0];
    std::vector<COLORREF> Pixels;
    for (Integer X = Cell.Left + 2; X < Cell.Right - 2; ++X)
      for (Integer Y = Cell.Top + 2; Y < Cell.Bottom - 2; ++Y)
        Pixels.push_back(Headless::ClientPixel(Grid->Handle(), X, Y));
    return Pixels;
  };
  EXPECT_NE(CellPixels(2), CellPixels(1));
  EXPECT_EQ(CellPixels(2), CellPixels(4));
}

TEST_F(gwLookupDBGridTest, MemoCellsPaintTheMemosFirstLine) {
  const auto SetNote = [&](Integer ARecNo, const char* AText) {
    Table->SetRecNo(ARecNo);
    Table->Edit();
    Note->SetAsString(AText);
    Table->Post();
  };
  SetNote(3, "Alpha\r\nBeta");
  SetNote(4, "Alpha");
  SetNote(5, "Gamma");
  Table->First();
  TTestLookupDBGrid* Grid = NewGrid("NOTE");
  Grid->Repaint();
  Process();
  const TRect Cell = Grid->ViewInfo()->RowOf(2)->Cells[0];
  const auto CellPixels = [&](Integer ARow) {
    std::vector<COLORREF> Pixels;
    for (Integer X = Cell.Left; X < Cell.Right; ++X)
      for (Integer Y = 0; Y < Cell.Height(); ++Y)
        Pixels.push_back(Headless::ClientPixel(Grid->Handle(), X,
                                               Grid->ViewInfo()->RowOf(ARow)->Bounds.Top + Y));
    return Pixels;
  };
  // The first line only, and the memo's own text rather than a label.
  EXPECT_EQ(CellPixels(2), CellPixels(3));
  EXPECT_NE(CellPixels(3), CellPixels(4));
  // The ink spans the width of "Alpha".
  Integer First = Cell.Right, Last = Cell.Left - 1;
  for (Integer X = Cell.Left; X < Cell.Right - 1; ++X)
    for (Integer Y = Cell.Top + 1; Y < Cell.Bottom - 1; ++Y)
      if (Headless::ClientPixel(Grid->Handle(), X, Y) != ColorToRGB(Grid->Color())) {
        First = std::min(First, X);
        Last = std::max(Last, X);
      }
  TgwCanvas* Canvas = Grid->GwCanvas();
  Canvas->AssignFont(Grid->Font());
  EXPECT_NEAR(Last - First + 1, Canvas->MeasureText("Alpha").cx, 2);
}

TEST_F(gwLookupDBGridTest, GridModeScrollsByRecordNumber) {
  TTestLookupDBGrid* Grid = NewGrid("NAME");
  Grid->DBDataController()->DataModeController()->SetGridMode(true);
  Grid->DBDataController()->DataModeController()->SetGridModeBufferCount(10);
  Process();
  ASSERT_TRUE(Grid->DBDataController()->IsDataSetSequenced());
  const Integer Visible = Grid->ViewInfo()->FullyVisibleCount();
  ASSERT_GT(Visible, 2);
  Grid->RecalculateScrollBars();
  TgwControlScrollBar* Bar = Grid->VertScrollBar();
  EXPECT_EQ(Bar->Pending.Max, 30 + Visible - 2);
  EXPECT_EQ(Bar->Pending.PageSize, Visible);
  EXPECT_EQ(Bar->Pending.Position, Table->RecNo() - 1);
  // The thumb moves the dataset.
  Integer Position = 20;
  Grid->ScrollContent(sbVertical, scPosition, Position);
  EXPECT_EQ(Table->RecNo(), 21);
  EXPECT_EQ(Position, 20);
  Grid->RecalculateScrollBars();
  EXPECT_EQ(Bar->Pending.Position, 20);
  // A line down moves the focus, and the dataset with it.
  Grid->ScrollContent(sbVertical, scLineDown, Position);
  EXPECT_EQ(Table->RecNo(), 22);
  EXPECT_EQ(Position, 21);
}

TEST_F(gwLookupDBGridTest, FreedTableOrItemLeavesTheGridWorking) {
  TTestLookupDBGrid* Grid = NewGrid("NAME;FLAG");
  TgwEditRepositoryCheckBoxItem Item(nullptr);
  auto Own = std::make_unique<TgwEditRepositoryTextItem>(nullptr);
  Grid->Column(0)->SetRepositoryItem(Own.get());
  Own.reset();
  EXPECT_EQ(Grid->Column(0)->RepositoryItem(), nullptr);
  Grid->Repaint();
  Process();
  delete Table;
  Table = nullptr;
  Grid->Repaint();
  Process();
  EXPECT_EQ(Grid->RowCount(), 0);
  delete Source;
  Source = nullptr;
  Grid->Repaint();
  Process();
  EXPECT_EQ(Grid->DataSource(), nullptr);
}

} // namespace
