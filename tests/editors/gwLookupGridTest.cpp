// The lookup grid over an unbound controller, driven through real keys,
// clicks and timer ticks on the headless back end: layout, top rows, grid
// lines, header sorting, widths, paging, auto-scrolling, closing up, the
// pixels of the focused row and whole painted grids.

#include "editors/gwLookupGrid.h"

#include <algorithm>

#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// Paints what the rows leave uncovered in one marker colour.
class TMarkingPainter : public TgwLookupGridPainter {
  GW_CLASS(TMarkingPainter, TgwLookupGridPainter)

public:
  using TgwLookupGridPainter::TgwLookupGridPainter;

protected:
  void PaintBackground(TgwCanvas* ACanvas) override {
    const TRect& Client = Grid()->ViewInfo()->ClientArea();
    ACanvas->FillArea(
        {Grid()->ViewInfo()->HeaderArea().Right, Client.Top, Client.Right, Client.Bottom},
        clFuchsia);
  }
};

GW_DEFINE_CLASS(TMarkingPainter) {}

class TMarkingLookupGrid : public TgwCustomLookupGrid {
public:
  using TgwCustomLookupGrid::TgwCustomLookupGrid;
  TgwLookupGridPainterClass PainterClass() const override { return TMarkingPainter::StaticClass(); }
};

class gwLookupGridTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    gwAddEditorsUnits(Units);
    Units.Initialize();
    Form = NewForm(100, 100, 500, 400);
    Form->Show();
    Process();
  }
  void TearDown() override {
    delete Form;
    Units.Finalize();
  }

  // A grid with two text columns and ARows records "r<i>" / "<ARows - i>".
  template <class TGrid = TgwCustomLookupGrid>
  TGrid* NewGrid(Integer ARows, Integer AVisibleRows = 4) {
    auto* Grid = new TGrid(Form);
    Grid->SetIsPopupControl(true);
    Grid->SetBounds(10, 10, 240, 100);
    Grid->SetParent(Form);
    Grid->BeginGridUpdate();
    for (Integer I = 0; I < 2; ++I) {
      TgwLookupGridColumn* Column = Grid->Columns()->Add();
      Column->SetCaption(I == 0 ? "Name" : "Rank");
      Column->SetValueTypeClass(I == 0 ? TgwStringValueType::Class()
                                       : TgwIntegerValueType::Class());
    }
    TgwCustomDataController* Data = Grid->DataController();
    Data->SetStoredRecordCount(ARows);
    for (Integer R = 0; R < ARows; ++R) {
      Data->WriteCellValue(R, 0, Variant("r" + IntToStr(R)));
      Data->WriteCellValue(R, 1, Variant(ARows - R));
    }
    Grid->EndGridUpdate();
    Process();
    Grid->SetHeight(Grid->HeightForRows(AVisibleRows));
    Process();
    return Grid;
  }
  void ClickAt(TControl* AControl, const TPoint& P) {
    const TPoint S = AControl->ClientToScreen(P);
    Headless::Click(S.X, S.Y);
    Process();
  }
  void Press(WORD Key) {
    Headless::PressKey(Key);
    Process();
  }
  static TPoint CentreOf(const TRect& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  static TPoint RowPoint(TgwCustomLookupGrid* Grid, Integer ARow) {
    const TgwLookupGridRowLayout* Row = Grid->ViewInfo()->RowOf(ARow);
    return Row ? CentreOf(Row->Bounds) : TPoint{-1, -1};
  }
  static std::vector<Integer> ShownRows(TgwCustomLookupGrid* Grid) {
    std::vector<Integer> Rows;
    for (const TgwLookupGridRowLayout& Row : Grid->ViewInfo()->Rows())
      Rows.push_back(Row.RowIndex);
    return Rows;
  }
  static String RowText(TgwCustomLookupGrid* Grid, Integer ARow, Integer AColumn = 0) {
    TgwCustomDataController* Data = Grid->DataController();
    return Data->CellText(Data->RowInfoAt(ARow).RecordIndex, AColumn);
  }

  TUnitList Units;
  TForm* Form = nullptr;
};

TEST_F(gwLookupGridTest, TopRowsNeverLeaveAGapBelowTheLastRow) {
  TgwCustomLookupGrid* Grid = NewGrid(5);
  EXPECT_EQ(Grid->ViewInfo()->FullyVisibleCount(), 4);
  EXPECT_EQ(ShownRows(Grid), (std::vector<Integer>{0, 1, 2, 3}));
  Grid->SetTopRow(3);
  EXPECT_EQ(Grid->TopRowIndex(), 1);
  EXPECT_EQ(ShownRows(Grid), (std::vector<Integer>{1, 2, 3, 4}));
  Grid->SetTopRow(-7);
  EXPECT_EQ(Grid->TopRowIndex(), 0);
  // An empty grid still fits the header and one row.
  TgwCustomLookupGrid* Empty = NewGrid(0);
  const TgwLookupGridViewInfo* Info = Empty->ViewInfo();
  EXPECT_TRUE(Info->Rows().empty());
  EXPECT_EQ(Empty->FitHeight(1000), Info->HeaderArea().Height() + Info->RowHeight());
  EXPECT_EQ(Grid->FitHeight(Grid->HeightForRows(3) + 5), Grid->HeightForRows(3));
  EXPECT_EQ(Grid->FitHeight(1000), Grid->HeightForRows(5));
}

TEST_F(gwLookupGridTest, GridLinesAddOnePixelBetweenRows) {
  TgwCustomLookupGrid* Grid = NewGrid(3);
  const Integer MinHeight = Grid->ViewInfo()->MinRowHeight();
  const struct {
    TgwGridLines Lines;
    Integer Step;
  } Cases[] = {{glNone, 0}, {glBoth, 1}, {glHorizontal, 1}, {glVertical, 0}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Integer(Case.Lines));
    Grid->Options()->SetGridLines(Case.Lines);
    const auto& Rows = Grid->ViewInfo()->Rows();
    ASSERT_GE(Rows.size(), 2u);
    EXPECT_EQ(Rows[1].Bounds.Top - Rows[0].Bounds.Top, MinHeight + Case.Step);
  }
}

TEST_F(gwLookupGridTest, HeaderClicksSortAsTheControllerDoes) {
  TgwCustomLookupGrid* Grid = NewGrid(6, 6);
  TgwLookupGridColumn* Name = Grid->Columns()->Items(0);
  TgwLookupGridColumn* Rank = Grid->Columns()->Items(1);
  const auto Header = [&](Integer I) {
    return CentreOf(Grid->ViewInfo()->ColumnBounds()[size_t(I)]);
  };
  ClickAt(Grid, Header(1));
  EXPECT_EQ(Rank->SortOrder(), soAscending);
  EXPECT_EQ(RowText(Grid, 0, 1), "1");
  ClickAt(Grid, Header(1));
  EXPECT_EQ(Rank->SortOrder(), soDescending);
  EXPECT_EQ(RowText(Grid, 0, 1), "6");
  // Shift keeps the other column's sorting; a plain click clears it.
  Headless::WithKey(VK_SHIFT, [&] { ClickAt(Grid, Header(0)); });
  EXPECT_EQ(Rank->SortOrder(), soDescending);
  EXPECT_EQ(Name->SortOrder(), soAscending);
  ClickAt(Grid, Header(0));
  EXPECT_EQ(Rank->SortOrder(), soNone);
  EXPECT_EQ(Name->SortOrder(), soDescending);
  // Ctrl clears only the clicked column.
  Headless::WithKey(VK_SHIFT, [&] { ClickAt(Grid, Header(1)); });
  Headless::WithKey(VK_CONTROL, [&] { ClickAt(Grid, Header(0)); });
  EXPECT_EQ(Name->SortOrder(), soNone);
  EXPECT_EQ(Rank->SortOrder(), soAscending);
  // The grid's rows are the controller's own sorted rows.
  for (Integer I = 1; I < Grid->RowCount(); ++I)
    EXPECT_LT(StrToInt(RowText(Grid, I - 1, 1)), StrToInt(RowText(Grid, I, 1)));
  // A column without sorting, or a grid without column sorting, ignores clicks.
  Name->SetSorting(false);
  ClickAt(Grid, Header(0));
  EXPECT_EQ(Name->SortOrder(), soNone);
  Grid->Options()->SetColumnSorting(false);
  ClickAt(Grid, Header(1));
  EXPECT_EQ(Rank->SortOrder(), soAscending);
}

TEST_F(gwLookupGridTest, WidthsKeepToTheMinimum) {
  TgwCustomLookupGrid* Grid = NewGrid(1);
  TgwLookupGridColumn* Column = Grid->Columns()->Items(0);
  EXPECT_EQ(Column->Width(), 64);
  EXPECT_FALSE(Column->IsWidthStored());
  Column->SetWidth(5);
  EXPECT_EQ(Column->Width(), 20);
  Column->SetMinWidth(-5);
  EXPECT_EQ(Column->MinWidth(), 0);
  Column->SetWidth(5);
  EXPECT_EQ(Column->Width(), 5);
  Column->SetMinWidth(30);
  EXPECT_EQ(Column->Width(), 30);
}

TEST_F(gwLookupGridTest, KeysPageAndJumpWithRowSelect) {
  TgwCustomLookupGrid* Grid = NewGrid(10);
  Grid->SetFocus();
  Process();
  const struct {
    WORD Key;
    Integer Focused, Top;
  } Steps[] = {
      {VK_DOWN, 0, 0},  {VK_DOWN, 1, 0}, {VK_NEXT, 3, 0}, {VK_NEXT, 6, 3}, {VK_PRIOR, 3, 3},
      {VK_PRIOR, 0, 0}, {VK_END, 9, 6},  {VK_UP, 8, 6},   {VK_HOME, 0, 0}, {VK_UP, 0, 0},
  };
  Grid->SetFocusedRowIndex(-1);
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Key);
    Press(Step.Key);
    EXPECT_EQ(Grid->FocusedRowIndex(), Step.Focused);
    EXPECT_EQ(Grid->TopRowIndex(), Step.Top);
  }
  // With row selection no column takes the focus.
  Press(VK_RIGHT);
  EXPECT_EQ(Grid->FocusedColumn(), nullptr);
  Grid->Options()->SetRowSelect(false);
  Press(VK_RIGHT);
  EXPECT_EQ(Grid->FocusedColumn(), Grid->Columns()->Items(1));
  Press(VK_HOME);
  EXPECT_EQ(Grid->FocusedColumn(), Grid->Columns()->Items(0));
}

TEST_F(gwLookupGridTest, ClosingUpTellsWhetherARowWasChosen) {
  TgwCustomLookupGrid* Grid = NewGrid(3);
  std::vector<bool> Accepts;
  struct TRecorder {
    std::vector<bool>* Accepts;
    void CloseUp(TObject*, bool AAccept) { Accepts->push_back(AAccept); }
  } Recorder{&Accepts};
  Grid->SetOnCloseUp(TgwLookupGridCloseUpEvent(&Recorder, &TRecorder::CloseUp));
  Grid->SetFocus();
  Process();
  Grid->SetFocusedRowIndex(-1);
  Press(VK_RETURN);
  ClickAt(Grid, RowPoint(Grid, 1));
  EXPECT_EQ(Grid->FocusedRowIndex(), 1);
  Press(VK_RETURN);
  // Pressed on a row, released outside every row.
  const TPoint On = Grid->ClientToScreen(RowPoint(Grid, 2));
  Headless::MoveMouse(On.X, On.Y);
  Headless::PressMouse();
  const TPoint Off = Grid->ClientToScreen({Grid->ClientWidth() + 30, 5});
  Headless::MoveMouse(Off.X, Off.Y);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Accepts, (std::vector<bool>{false, true, true, false}));
}

TEST_F(gwLookupGridTest, DraggingPastTheEdgesScrollsOnEachTick) {
  TgwCustomLookupGrid* Grid = NewGrid(20);
  const TPoint On = Grid->ClientToScreen(RowPoint(Grid, 1));
  Headless::MoveMouse(On.X, On.Y);
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Grid->FocusedRowIndex(), 1);
  const TPoint Below = Grid->ClientToScreen({20, Grid->ClientHeight() + 10});
  Headless::MoveMouse(Below.X, Below.Y);
  Process();
  EXPECT_EQ(Grid->ScrollMode(), TgwLookupGridScrollMode::Down);
  // Each tick focuses the row two past the last visible one.
  for (Integer Tick = 1; Tick <= 3; ++Tick) {
    Headless::Advance(50);
    Process();
    EXPECT_EQ(Grid->FocusedRowIndex(), 3 + 2 * Tick) << Tick;
    EXPECT_EQ(Grid->TopRowIndex(), 2 * Tick) << Tick;
  }
  const TPoint Above = Grid->ClientToScreen({20, -10});
  Headless::MoveMouse(Above.X, Above.Y);
  Process();
  EXPECT_EQ(Grid->ScrollMode(), TgwLookupGridScrollMode::Up);
  Headless::Advance(50);
  Process();
  EXPECT_EQ(Grid->TopRowIndex(), 5);
  EXPECT_EQ(Grid->FocusedRowIndex(), 5);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Grid->ScrollMode(), TgwLookupGridScrollMode::None);
  Headless::Advance(200);
  Process();
  EXPECT_EQ(Grid->TopRowIndex(), 5);
}

TEST_F(gwLookupGridTest, AStillCursorDoesNotMoveTheFocus) {
  TgwCustomLookupGrid* Grid = NewGrid(4);
  Grid->SetFocusedRowIndex(0);
  const TPoint Over = Grid->ClientToScreen(RowPoint(Grid, 2));
  Headless::MoveMouse(Over.X, Over.Y);
  Process();
  EXPECT_EQ(Grid->FocusedRowIndex(), 2);
  // The list opens under a still mouse: the focus stays where it was put.
  Grid->SetFocusedRowIndex(0);
  gwLookupGridRememberCursor();
  const TPoint Client = RowPoint(Grid, 2);
  SendMessage(Grid->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(Client.X, Client.Y));
  Process();
  EXPECT_EQ(Grid->FocusedRowIndex(), 0);
  const TPoint Next = Grid->ClientToScreen(RowPoint(Grid, 3));
  Headless::MoveMouse(Next.X, Next.Y);
  Process();
  EXPECT_EQ(Grid->FocusedRowIndex(), 3);
}

TEST_F(gwLookupGridTest, TheFocusedRowShowsTheSelectionColours) {
  TgwCustomLookupGrid* Grid = NewGrid(3);
  Grid->SetFocusedRowIndex(1);
  Grid->SelectFocusedRow(true);
  Grid->Repaint();
  Process();
  const TColor Selection = Grid->CurrentPainter()->SelectionColor();
  const auto PixelAt = [&](const TPoint& P) {
    return Headless::ClientPixel(Grid->Handle(), P.X, P.Y);
  };
  const TRect Focused = Grid->ViewInfo()->RowOf(1)->Cells[0];
  const TRect Other = Grid->ViewInfo()->RowOf(2)->Cells[0];
  EXPECT_EQ(PixelAt({Focused.Right - 4, Focused.Top + 3}), ColorToRGB(Selection));
  EXPECT_EQ(PixelAt({Other.Right - 4, Other.Top + 3}), ColorToRGB(clWindow));
}

TEST_F(gwLookupGridTest, PaintedGridsKeepTheirKnownPixels) {
  struct TCase {
    const char* What;
    TgwLookAndFeelKind Kind;
    bool Native;
    TgwGridLines Lines;
    bool Header;
    bool RowSelect;
    bool Popup;
    std::uint32_t Expected;
  };
  const TCase Cases[] = {
      {"standard, both lines", lfStandard, false, glBoth, true, true, true, 3887594328u},
      {"flat, no lines", lfFlat, false, glNone, true, true, true, 609208996u},
      {"ultra flat, horizontal, cell focus", lfUltraFlat, false, glHorizontal, true, false, true,
       3922649971u},
      {"office, vertical, no header", lfOffice11, false, glVertical, false, true, true,
       2582115410u},
      {"native, both lines, framed", lfStandard, true, glBoth, true, false, false, 825224807u},
  };
  for (const TCase& Case : Cases) {
    TgwCustomLookupGrid* Grid = NewGrid(12, 5);
    Grid->BeginGridUpdate();
    TgwLookupGridColumn* Done = Grid->Columns()->Add();
    Done->SetCaption("Done");
    Done->SetValueTypeClass(TgwBooleanValueType::Class());
    for (Integer R = 0; R < 12; ++R)
      Grid->DataController()->WriteCellValue(R, 2, Variant(R % 3 == 0));
    Grid->EndGridUpdate();
    Grid->SetIsPopupControl(Case.Popup);
    Grid->LookAndFeel()->SetKind(Case.Kind);
    Grid->LookAndFeel()->SetNativeStyle(Case.Native);
    Grid->Options()->SetGridLines(Case.Lines);
    Grid->Options()->SetShowHeader(Case.Header);
    Grid->Options()->SetRowSelect(Case.RowSelect);
    Grid->Columns()->Items(1)->SetSortOrder(soDescending);
    Grid->SetTopRow(2);
    Grid->SetFocusedRowIndex(3);
    Grid->SelectFocusedRow(true);
    Grid->SetFocusedColumn(Grid->Columns()->Items(1));
    if (!Case.Popup) Grid->SetFocus();
    Grid->Repaint();
    Process();
    EXPECT_EQ(gwWindowPixelChecksum(Grid), Case.Expected) << Case.What;
    delete Grid;
    Process();
  }
}

// A kind of grid answers its own painter class; the grid makes it when it
// first paints, after its constructor, so the descendant's answer counts.
TEST_F(gwLookupGridTest, AKindOfGridPaintsThroughItsPainterClass) {
  TMarkingLookupGrid* Grid = NewGrid<TMarkingLookupGrid>(3);
  for (Integer I = 0; I < 2; ++I) {
    Grid->Columns()->Items(I)->SetFixed(true);
    Grid->Columns()->Items(I)->SetWidth(50);
  }
  Grid->Repaint();
  Process();
  EXPECT_TRUE(Is<TMarkingPainter>(Grid->Painter()));
  const TRect& Header = Grid->ViewInfo()->HeaderArea();
  ASSERT_LT(Header.Right + 4, Grid->ClientWidth());
  EXPECT_EQ(Headless::ClientPixel(Grid->Handle(), Header.Right + 4, Header.Top + 2),
            ColorToRGB(clFuchsia));
  // The cells are still the standard painter's.
  const TRect Cell = Grid->ViewInfo()->RowOf(1)->Cells[0];
  EXPECT_EQ(Headless::ClientPixel(Grid->Handle(), Cell.Right - 4, Cell.Top + 3),
            ColorToRGB(clWindow));
}

} // namespace
