// The application drawing the parts' cells itself: a handler that finishes
// a column header, a footer cell, an indicator cell, a group cell or a group
// summary leaves nothing of the grid's own drawing there; the column's
// handler comes before the view's and a finished one keeps the view's
// away; a handler that only changes the canvas's colour gets the cell
// painted in it; handlers that draw nothing leave the parts as none do.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/gwCanvas.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridRows.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// Handlers that fill the cell in one colour and say whether they finished.
struct TPartDrawer {
  TColor Fill = clRed;
  bool Finish = true;
  // Only the canvas's brush colour is changed, the grid draws.
  bool RecolourOnly = false;
  Integer Calls = 0;

  void Draw(TgwCanvas* Canvas, TgwCustomGridCellViewInfo* Cell, bool& Done) {
    ++Calls;
    if (RecolourOnly) {
      Canvas->CurrentBrush()->SetColor(Fill);
      return;
    }
    Canvas->FillSolidArea(Cell->Bounds(), Fill);
    Done = Finish;
  }
  void Header(TgwGridTableView*, TgwCanvas* Canvas, TgwCustomGridCellViewInfo* Cell, bool& Done) {
    Draw(Canvas, Cell, Done);
  }
  void Summary(TObject*, TgwCanvas* Canvas, TgwCustomGridRecord*, TgwGridColumn*,
               TgwDataSummaryItem*, TgwCustomGridCellViewInfo* Cell, bool& Done) {
    Draw(Canvas, Cell, Done);
  }
};

class gwGridPartCustomDrawTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "Amount", "Integer")->SetCaption("Amount");
    AddColumn(View, "City", "String")->SetCaption("City");
    for (Integer C = 0; C < View->ColumnCount(); ++C)
      View->Columns(C)->SetWidth(150);
    FillRows(View, {{"Chile", 1, "Arica"}, {"France", 2, "Lyon"}, {"Chile", 3, "Talca"}});
    TgwDataSummary* Summary = View->DataController()->Summary();
    Summary->FooterSummaryItems()->AddItem(View->Columns(1), spFooter, skSum);
    Summary->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
    View->OptionsView()->SetFooter(true);
    View->OptionsView()->SetIndicator(true);
    View->Columns(0)->SetGroupIndex(0);
    Form->SetBounds(0, 0, 560, 420);
    Grid->SetBounds(0, 0, 520, 380);
    Form->Show();
    Process();
  }
  void Repaint() {
    View->Site()->Invalidate();
    Process();
  }
  COLORREF Pixel(const TPoint& P) const {
    return Headless::ClientPixel(View->Site()->Handle(), P.X, P.Y);
  }
  static TPoint InsideRight(const TRect& R) { return {R.Right - 5, R.Bottom - 4}; }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridGroupRowViewInfo* Chile() const {
    return dynamic_cast<TgwGridGroupRowViewInfo*>(ViewInfo()->RowsViewInfo()->Rows(0));
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridPartCustomDrawTest, FinishedHandlersLeaveNothingOfTheGridsOwnDrawing) {
  TPartDrawer Drawer;
  using THeader = TgwGridColumnCustomDrawHeaderEvent;
  View->SetOnCustomDrawColumnHeader(THeader(&Drawer, &TPartDrawer::Header));
  View->SetOnCustomDrawFooterCell(THeader(&Drawer, &TPartDrawer::Header));
  View->SetOnCustomDrawIndicatorCell(
      TgwGridIndicatorCellCustomDrawEvent(&Drawer, &TPartDrawer::Header));
  View->SetOnCustomDrawGroupCell(TgwGridTableCellCustomDrawEvent(&Drawer, &TPartDrawer::Header));
  View->SetOnCustomDrawGroupSummaryCell(
      TgwGridGroupSummaryCellCustomDrawEvent(&Drawer, &TPartDrawer::Summary));
  Repaint();
  ASSERT_NE(Chile(), nullptr);
  ASSERT_EQ(Chile()->SummaryCellCount(), 1);
  const TRect Cells[] = {ViewInfo()->HeaderViewInfo()->Items(0)->Bounds(),
                         ViewInfo()->FooterViewInfo()->Cells(0)->Bounds(),
                         Chile()->IndicatorItem()->Bounds(), Chile()->GroupCellViewInfo()->Bounds(),
                         Chile()->SummaryCells(0)->Bounds()};
  for (const TRect& Cell : Cells) {
    SCOPED_TRACE(testing::Message() << Cell.Left << "," << Cell.Top);
    // The whole cell: its middle and a corner.
    EXPECT_EQ(Pixel({(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2}),
              ColorToRGB(clRed));
    EXPECT_EQ(Pixel({Cell.Left + 1, Cell.Top + 1}), ColorToRGB(clRed));
  }
  EXPECT_GE(Drawer.Calls, 5);
}

TEST_F(gwGridPartCustomDrawTest, TheColumnsHandlerComesFirstAndAFinishedOneKeepsTheViewsAway) {
  View->OptionsView()->SetGroupByBox(false);
  TPartDrawer ColumnDrawer, ViewDrawer;
  ColumnDrawer.Fill = clBlue;
  ViewDrawer.Fill = clRed;
  using THeader = TgwGridColumnCustomDrawHeaderEvent;
  View->Columns(1)->SetOnCustomDrawHeader(THeader(&ColumnDrawer, &TPartDrawer::Header));
  View->SetOnCustomDrawColumnHeader(THeader(&ViewDrawer, &TPartDrawer::Header));
  Repaint();
  TgwGridHeaderViewInfo* Header = ViewInfo()->HeaderViewInfo();
  // The column's own handler for Amount, the view's for Country and City.
  EXPECT_EQ(Pixel(InsideRight(Header->Items(1)->Bounds())), ColorToRGB(clBlue));
  EXPECT_EQ(Pixel(InsideRight(Header->Items(2)->Bounds())), ColorToRGB(clRed));
  ViewDrawer.Calls = 0;
  ColumnDrawer.Finish = false;
  Repaint();
  // Unfinished, the view's handler runs too and finishes it.
  EXPECT_EQ(Pixel(InsideRight(Header->Items(1)->Bounds())), ColorToRGB(clRed));
  EXPECT_EQ(ViewDrawer.Calls, 3);
}

TEST_F(gwGridPartCustomDrawTest, AHandlerThatOnlyRecoloursGetsTheCellPaintedInItsColour) {
  TPartDrawer Drawer;
  Drawer.RecolourOnly = true;
  Drawer.Fill = clLime;
  View->SetOnCustomDrawFooterCell(
      TgwGridColumnCustomDrawHeaderEvent(&Drawer, &TPartDrawer::Header));
  View->SetOnCustomDrawColumnHeader(
      TgwGridColumnCustomDrawHeaderEvent(&Drawer, &TPartDrawer::Header));
  Repaint();
  EXPECT_EQ(Pixel(InsideRight(ViewInfo()->FooterViewInfo()->Cells(0)->Bounds())),
            ColorToRGB(clLime));
  EXPECT_EQ(Pixel(InsideRight(ViewInfo()->HeaderViewInfo()->Items(1)->Bounds())),
            ColorToRGB(clLime));
  // The texts are still the grid's.
  EXPECT_EQ(ViewInfo()->FooterViewInfo()->Cells(0)->Text(), "6.00");
}

// A handler that draws nothing and leaves the cell to the grid.
struct TQuietDrawer {
  Integer Calls = 0;
  void Header(TgwGridTableView*, TgwCanvas*, TgwCustomGridCellViewInfo*, bool&) { ++Calls; }
};

// Column headers, footer cells and indicator cells side by side are taken
// out of the clip region together; with a handler for each kind they are
// taken out one by one. Handlers that draw nothing leave the same picture
// as none, in each look and feel, grouped or not, with a sort mark, and
// scrolled sideways under the indicator.
TEST_F(gwGridPartCustomDrawTest, PartsLookTheSameWithTheirCellsTakenOutOfTheClipOneByOne) {
  const auto SitePixels = [&] {
    Repaint();
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < View->Site()->ClientHeight(); ++Y)
      for (Integer X = 0; X < View->Site()->ClientWidth(); ++X)
        Pixels.push_back(Pixel({X, Y}));
    return Pixels;
  };
  const struct {
    const char* Case;
    std::function<void()> Make;
  } Cases[] = {
      {"grouped", [] {}},
      {"a sorted column", [&] { View->Columns(2)->SetSortOrder(soAscending); }},
      {"ungrouped", [&] { View->Columns(0)->SetGroupIndex(-1); }},
      {"scrolled sideways",
       [&] {
         for (Integer C = 0; C < View->ColumnCount(); ++C)
           View->Columns(C)->SetWidth(260);
         Process();
         static_cast<TgwGridTableController*>(View->Controller())->SetLeftPos(130);
       }},
  };
  for (const auto& Case : Cases) {
    Case.Make();
    for (TgwLookAndFeelKind Kind : {lfStandard, lfFlat, lfUltraFlat, lfOffice11}) {
      SCOPED_TRACE(testing::Message() << Case.Case << ", look and feel " << Integer(Kind));
      Grid->LookAndFeel()->SetKind(Kind);
      Process();
      const std::vector<COLORREF> Together = SitePixels();
      TQuietDrawer Quiet;
      using THeader = TgwGridColumnCustomDrawHeaderEvent;
      View->SetOnCustomDrawColumnHeader(THeader(&Quiet, &TQuietDrawer::Header));
      View->SetOnCustomDrawFooterCell(THeader(&Quiet, &TQuietDrawer::Header));
      View->SetOnCustomDrawIndicatorCell(
          TgwGridIndicatorCellCustomDrawEvent(&Quiet, &TQuietDrawer::Header));
      const std::vector<COLORREF> OneByOne = SitePixels();
      View->SetOnCustomDrawColumnHeader({});
      View->SetOnCustomDrawFooterCell({});
      View->SetOnCustomDrawIndicatorCell({});
      EXPECT_GE(Quiet.Calls, 3 + 1 + 3);
      ASSERT_EQ(Together.size(), OneByOne.size());
      std::size_t Differing = 0;
      for (std::size_t I = 0; I < Together.size(); ++I)
        Differing += Together[I] != OneByOne[I] ? 1 : 0;
      EXPECT_EQ(Differing, 0u);
    }
  }
}

} // namespace
