// The table view's styles: each part's default from the look and feel, an
// assigned style over the default and an event's over both, a column's own
// styles over the view's, the sorted group summary's style without
// recursion, a style sheet shared by two views, and a column's content
// style on the screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridTableStyles.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// Style events that record what they saw and answer a chosen style.
struct TStyleEventRecorder {
  TgwCustomStyle* Answer = nullptr;
  TgwGridColumn* AskedColumn = nullptr;
  TgwCustomStyle* Seen = nullptr;
  Integer Calls = 0;
  TgwGridTableViewStyles* Styles = nullptr;
  TColor InnerColor = clDefault;

  void Header(TgwGridTableView*, TgwGridColumn* Column, TgwCustomStyle*& Style) {
    AskedColumn = Column;
    Style = Answer;
  }
  void Footer(TgwCustomGridView*, TgwCustomGridRecord*, TgwCustomGridTableItem*,
              TgwCustomStyle*& Style) {
    Style = Answer;
  }
  void FooterEx(TgwGridTableView*, TgwCustomGridRecord*, TgwGridColumn*, Integer,
                TgwCustomStyle*& Style) {
    Seen = Style;
    Style = Answer;
  }
  void FooterSummary(TgwGridTableView*, TgwCustomGridRecord*, TgwGridColumn*, Integer,
                     TgwDataSummaryItem*, TgwCustomStyle*& Style) {
    ++Calls;
    Seen = Style;
  }
  // Asks for the same group summary cell again, once.
  void GroupSummary(TgwGridTableView*, TgwCustomGridRecord* Row, TgwGridColumn*,
                    TgwDataSummaryItem* Item, TgwCustomStyle*&) {
    if (++Calls > 1) return;
    TgwViewParams Again;
    Styles->GetGroupSummaryCellParams(Row, Item, Again);
    InnerColor = Again.Color;
  }
};

class gwGridTableStylesTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    Race = AddColumn(View, "Race", "String");
    Money = AddColumn(View, "Money", "Integer");
    FillRows(View, {{"Elves", 1200}, {"Dwarves", 30}, {"Elves", 4}});
  }
  TgwGridTableViewStyles* Styles() const { return View->Styles(); }
  TgwLookAndFeelPainterClass Painter() const { return View->LookAndFeelPainter(); }
  // A style of one colour, freed with the test.
  TgwStyle* ColorStyle(TColor Color) {
    auto* Style = new TgwStyle(Form);
    Style->SetColor(Color);
    return Style;
  }

  TgwGridTableView* View = nullptr;
  TgwGridColumn* Race = nullptr;
  TgwGridColumn* Money = nullptr;
};

TEST_F(gwGridTableStylesTest, EachPartDefaultsToTheLookAndFeelsColours) {
  struct TDefaultCase {
    const char* Part;
    std::function<void(TgwViewParams&)> Get;
    TColor Color;
    TColor TextColor;
  };
  auto* S = Styles();
  auto CasesNow = [&] {
    return std::vector<TDefaultCase>{
        {"Footer", [&](TgwViewParams& P) { S->GetFooterParams(nullptr, Money, -1, nullptr, P); },
         Painter()->FooterColor(), Painter()->FooterTextColor()},
        {"Header", [&](TgwViewParams& P) { S->GetHeaderParams(Money, P); },
         Painter()->HeaderColor(), Painter()->HeaderTextColor()},
        {"Indicator",
         [&](TgwViewParams& P) {
           S->ResolveViewParams(gwGridTableStyleIndicator, nullptr, nullptr, P);
         },
         Painter()->HeaderColor(), Painter()->HeaderTextColor()},
        {"GroupByBox",
         [&](TgwViewParams& P) {
           S->ResolveViewParams(gwGridTableStyleGroupByBox, nullptr, nullptr, P);
         },
         Painter()->GroupByBoxColor(), Painter()->GroupByBoxTextColor()},
        {"Group", [&](TgwViewParams& P) { S->GetGroupParams(nullptr, 0, P); },
         Painter()->GroupRowColor(), Painter()->GroupRowTextColor()},
        {"GroupSummary", [&](TgwViewParams& P) { S->GetGroupSummaryParams(nullptr, nullptr, P); },
         Painter()->GroupRowColor(), Painter()->GroupRowTextColor()},
        {"FilterRowInfoText",
         [&](TgwViewParams& P) {
           S->ResolveViewParams(gwGridTableStyleFilterRowInfoText, nullptr, nullptr, P);
         },
         Painter()->ContentColor(), clGrayText},
        {"NewItemRowInfoText",
         [&](TgwViewParams& P) {
           S->ResolveViewParams(gwGridTableStyleNewItemRowInfoText, nullptr, nullptr, P);
         },
         Painter()->ContentColor(), clGrayText},
        {"Preview", [&](TgwViewParams& P) { S->GetPreviewParams(nullptr, Race, P); },
         Painter()->ContentColor(), Painter()->PreviewTextColor()},
    };
  };
  for (TgwLookAndFeelKind Kind : {lfStandard, lfOffice11}) {
    Grid->LookAndFeel()->SetKind(Kind);
    for (const TDefaultCase& Case : CasesNow()) {
      SCOPED_TRACE(std::string(Case.Part) + " " + std::to_string(Integer(Kind)));
      TgwViewParams Params;
      Case.Get(Params);
      EXPECT_EQ(Params.Color, Case.Color);
      EXPECT_EQ(Params.TextColor, Case.TextColor);
      EXPECT_NE(Params.Font, nullptr);
    }
  }
}

TEST_F(gwGridTableStylesTest, Office11GroupRowsTakeTheWindowColourForARecord) {
  View->OptionsView()->SetGroupRowStyle(grsOffice11);
  Race->SetGroupIndex(0);
  TgwCustomGridRecord* GroupRow = View->ViewData()->RecordOfRow(0);
  ASSERT_TRUE(GroupRow->IsGroupRecord());
  TgwViewParams Params;
  Styles()->GetGroupParams(GroupRow, 0, Params);
  EXPECT_EQ(Params.Color, clWindow);
}

TEST_F(gwGridTableStylesTest, AnEventStyleGoesBeforeAnAssignedOneAndThatBeforeTheDefault) {
  TgwViewParams Params;
  Styles()->SetHeader(ColorStyle(clRed));
  Styles()->GetHeaderParams(Money, Params);
  EXPECT_EQ(Params.Color, clRed);
  EXPECT_EQ(Params.TextColor, Painter()->HeaderTextColor());

  TStyleEventRecorder Recorder;
  Recorder.Answer = ColorStyle(clLime);
  Styles()->SetOnGetHeaderStyle(
      TgwGridGetHeaderStyleEvent(&Recorder, &TStyleEventRecorder::Header));
  Styles()->GetHeaderParams(Money, Params);
  EXPECT_EQ(Recorder.AskedColumn, Money);
  EXPECT_EQ(Params.Color, clLime);

  // A column's own header style goes before the view's.
  Money->Styles()->SetHeader(ColorStyle(clBlue));
  Money->Styles()->GetHeaderParams(Params);
  EXPECT_EQ(Params.Color, clBlue);
  Race->Styles()->GetHeaderParams(Params);
  EXPECT_EQ(Params.Color, clLime);
}

TEST_F(gwGridTableStylesTest, TheFooterEventsSeeTheStyleChosenSoFar) {
  TStyleEventRecorder First, Second, Third;
  First.Answer = ColorStyle(clRed);
  Second.Answer = ColorStyle(clLime);
  Styles()->SetOnGetFooterStyle(TgwGridGetCellStyleEvent(&First, &TStyleEventRecorder::Footer));
  Styles()->SetOnGetFooterStyleEx(
      TgwGridGetFooterStyleExEvent(&Second, &TStyleEventRecorder::FooterEx));
  Styles()->SetOnGetFooterSummaryStyle(
      TgwGridGetFooterSummaryStyleEvent(&Third, &TStyleEventRecorder::FooterSummary));
  TgwViewParams Params;
  Styles()->GetFooterCellParams(nullptr, Money, -1, nullptr, Params);
  EXPECT_EQ(Second.Seen, First.Answer);
  EXPECT_EQ(Third.Calls, 0); // no summary item: not asked
  EXPECT_EQ(Params.Color, clLime);

  Money->Summary()->SetFooterKind(skSum);
  TgwDataSummaryItem* Item = View->DataController()->Summary()->FooterSummaryItems()->ItemAt(0);
  Styles()->GetFooterCellParams(nullptr, Money, -1, Item, Params);
  EXPECT_EQ(Third.Calls, 1);
  EXPECT_EQ(Third.Seen, Second.Answer);
}

TEST_F(gwGridTableStylesTest, AGroupFootersSortedSummaryTakesItsOwnStyle) {
  Styles()->SetGroupFooterSortedSummary(ColorStyle(clRed));
  Money->Summary()->SetGroupFooterKind(skSum);
  TgwDataSummaryItem* Item =
      View->DataController()->Summary()->DefaultGroupSummaryItems()->ItemAt(0);
  TgwViewParams Params;
  Styles()->GetFooterCellParams(nullptr, Money, 0, Item, Params);
  EXPECT_EQ(Params.Color, Painter()->FooterColor());
  Item->SetSorted(true);
  Styles()->GetFooterCellParams(nullptr, Money, 0, Item, Params);
  EXPECT_EQ(Params.Color, clRed);
  // The view's own footer (no group level) keeps the footer's style.
  Styles()->GetFooterCellParams(nullptr, Money, -1, Item, Params);
  EXPECT_EQ(Params.Color, Painter()->FooterColor());
}

TEST_F(gwGridTableStylesTest, TheSortedGroupSummaryNeverRecurses) {
  Money->Summary()->SetGroupKind(skSum);
  Money->Summary()->SetSortByGroupSummary(true);
  Race->SetGroupIndex(0);
  TgwCustomGridRecord* GroupRow = View->ViewData()->RecordOfRow(0);
  ASSERT_TRUE(GroupRow->IsGroupRecord());
  TgwDataSummaryItem* Sorted =
      View->DataController()->Summary()->GroupItemsOfLevel(0)->SortingSummaryItem();
  ASSERT_NE(Sorted, nullptr);
  Styles()->SetGroupSortedSummary(ColorStyle(clRed));
  Styles()->SetGroupSummary(ColorStyle(clLime));

  // A handler that asks for the same cell again is answered by the plain
  // group summary lookup, once.
  TStyleEventRecorder Recorder;
  Recorder.Styles = Styles();
  Styles()->SetOnGetGroupSummaryStyle(
      TgwGridGetGroupSummaryStyleEvent(&Recorder, &TStyleEventRecorder::GroupSummary));
  TgwViewParams Params;
  Styles()->GetGroupSummaryCellParams(GroupRow, Sorted, Params);
  EXPECT_EQ(Params.Color, clRed);
  EXPECT_EQ(Recorder.Calls, 2);
  EXPECT_EQ(Recorder.InnerColor, clLime);
}

TEST_F(gwGridTableStylesTest, TwoViewsShareASheetsStylesUnlessTheirOwnAreAssigned) {
  auto* Repository = new TgwStyleRepository(Form);
  auto* Sheet = static_cast<TgwGridTableViewStyleSheet*>(
      Repository->AddNewStyleSheet(TgwGridTableViewStyleSheet::StaticClass()));
  Sheet->Styles()->SetFooter(ColorStyle(clRed));
  TgwGridTableView* Other = NewGridTableView("Other");
  TgwGridColumn* OtherMoney = AddColumn(Other, "OtherMoney", "Integer");
  Styles()->SetStyleSheet(Sheet);
  Other->Styles()->SetStyleSheet(Sheet);
  Other->Styles()->SetFooter(ColorStyle(clBlue));
  TgwViewParams Params;
  Styles()->GetFooterParams(nullptr, Money, -1, nullptr, Params);
  EXPECT_EQ(Params.Color, clRed);
  Other->Styles()->GetFooterParams(nullptr, OtherMoney, -1, nullptr, Params);
  EXPECT_EQ(Params.Color, clBlue);
  delete Sheet;
  Styles()->GetFooterParams(nullptr, Money, -1, nullptr, Params);
  EXPECT_EQ(Params.Color, Painter()->FooterColor());
}

TEST_F(gwGridTableStylesTest, AssignCopiesTheStylesAndTheEvents) {
  TgwGridTableView* Other = NewGridTableView("Other");
  TgwStyle* Footer = ColorStyle(clRed);
  TgwStyle* Preview = ColorStyle(clLime);
  Styles()->SetFooter(Footer);
  Styles()->SetPreview(Preview);
  TStyleEventRecorder Recorder;
  const TgwGridGetHeaderStyleEvent Handler(&Recorder, &TStyleEventRecorder::Header);
  Styles()->SetOnGetHeaderStyle(Handler);
  Other->Styles()->Assign(Styles());
  EXPECT_EQ(Other->Styles()->Footer(), Footer);
  EXPECT_EQ(Other->Styles()->Preview(), Preview);
  EXPECT_EQ(Other->Styles()->OnGetHeaderStyle(), Handler);
}

TEST_F(gwGridTableStylesTest, AColumnsContentStyleColoursItsCells) {
  Race->Styles()->SetContent(ColorStyle(clRed));
  Form->SetBounds(0, 0, 500, 300);
  Form->Show();
  Process();
  TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
  ASSERT_GT(Rows->PlacedCount(), 1);
  for (Integer Position = 0; Position < 2; ++Position) {
    SCOPED_TRACE(Position);
    TgwCustomGridRowViewInfo* Row = Rows->Rows(Position);
    for (Integer I = 0; I < Row->CellCount(); ++I) {
      const TRect Cell = Row->Cells(I)->Bounds();
      const COLORREF Pixel = Headless::ClientPixel(View->Site()->Handle(), Cell.Right - 4,
                                                   Cell.Top + Cell.Height() / 2);
      if (Row->Cells(I)->Item() == Race)
        EXPECT_EQ(Pixel, ColorToRGB(clRed));
      else
        EXPECT_NE(Pixel, ColorToRGB(clRed));
    }
  }
}

} // namespace
