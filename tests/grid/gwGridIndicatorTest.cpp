// The table view's indicator column on a shown form: its place beside the
// header and the rows, the image of each row as one table of cases, the
// focused row's glyph where the painter puts it, the quick customization
// that shows the indicator by itself, the cursors of its row edges and
// multi-select rows under the real mouse, and the double click that gives
// the rows their automatic height again.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeelPainters.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridIndicatorTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "Amount"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'A' ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(120);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 20; ++R)
      Rows.push_back({R % 2 ? "France" : "Chile", R});
    FillRows(View, Rows);
    View->OptionsView()->SetIndicator(true);
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 500, 400);
    Grid->SetBounds(10, 10, 400, 300);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridIndicatorViewInfo* Indicator() const { return ViewInfo()->IndicatorViewInfo(); }
  TgwGridRowsViewInfo* Rows() const { return ViewInfo()->RowsViewInfo(); }
  TgwGridIndicatorRowItemViewInfo* ItemOfRow(Integer Position) const {
    return Rows()->Rows(Position)->IndicatorItem();
  }
  TgwGridIndicatorRowItemViewInfo* ItemOf(TgwCustomGridRecord* Record) const {
    auto* Row = static_cast<TgwCustomGridRowViewInfo*>(Record->ViewInfo());
    return Row ? Row->IndicatorItem() : nullptr;
  }
  COLORREF SitePixel(Integer X, Integer Y) const {
    return Headless::ClientPixel(View->Site()->Handle(), X, Y);
  }
  TPoint ScreenAt(Integer X, Integer Y) const { return At(View->Site(), X, Y); }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridIndicatorTest, TheIndicatorStandsLeftOfTheHeaderAndTheRows) {
  TgwGridHeaderViewInfo* Header = ViewInfo()->HeaderViewInfo();
  const TRect& Bounds = Indicator()->Bounds();
  EXPECT_EQ(Bounds.Left, ViewInfo()->ClientBounds().Left);
  EXPECT_EQ(Bounds.Width(), 12);
  EXPECT_EQ(Bounds.Top, Header->Bounds().Top);
  EXPECT_EQ(Header->Bounds().Left, Bounds.Right);
  TRect Client;
  ViewInfo()->GetClientBounds(Client);
  EXPECT_EQ(Client.Left, Bounds.Right);
  EXPECT_EQ(Bounds.Bottom, Client.Bottom);
  ASSERT_NE(Indicator()->HeaderItem(), nullptr);
  EXPECT_EQ(Indicator()->HeaderItem()->Bounds(),
            (TRect{Bounds.Left, Header->Bounds().Top, Bounds.Right, Header->Bounds().Bottom}));
  for (Integer P = 0; P < Rows()->PlacedCount(); ++P) {
    const TRect& Row = Rows()->Rows(P)->Bounds();
    EXPECT_EQ(ItemOfRow(P)->Bounds(), (TRect{Bounds.Left, Row.Top, Bounds.Right, Row.Bottom})) << P;
  }
  View->OptionsView()->SetIndicatorWidth(20);
  Process();
  EXPECT_EQ(Indicator()->Bounds().Width(), 20);
  EXPECT_EQ(ItemOfRow(0)->Bounds().Width(), 20);
  View->OptionsView()->SetIndicator(false);
  Process();
  EXPECT_EQ(Indicator()->Bounds().Width(), 0);
  EXPECT_EQ(ViewInfo()->HeaderViewInfo()->Bounds().Left, ViewInfo()->ClientBounds().Left);
}

TEST_F(gwGridIndicatorTest, EachRowShowsTheImageOfItsState) {
  TgwCustomDataController* Data = View->DataController();
  auto Row = [&](Integer Index) { return View->ViewData()->RecordOfRow(Index); };
  struct TKindCase {
    const char* Name;
    bool MultiSelect;
    std::function<TgwCustomGridRecord*()> Arrange;
    TgwIndicatorGlyph Kind;
    bool SpecialRows = false;
  };
  const std::vector<TKindCase> Cases = {
      {"filter row", false, [&] { return View->ViewData()->FilterRow(); }, igFilter, true},
      {"new row", false, [&] { return View->ViewData()->NewItemRecord(); }, igInsert, true},
      {"inserting", false,
       [&] {
         View->SetFocusedRecord(Row(2));
         Data->InsertNewRecord();
         Process();
         return View->ViewData()->EditingRecord();
       },
       igInsert},
      {"editing", false,
       [&] {
         View->SetFocusedRecord(Row(2));
         Data->Edit();
         return Row(2);
       },
       igEdit},
      {"focused and selected under MultiSelect", true,
       [&] {
         View->SetFocusedRecord(Row(3));
         Data->SetRowSelected(3, true);
         return Row(3);
       },
       igMultiArrow},
      {"focused", false,
       [&] {
         View->SetFocusedRecord(Row(4));
         return Row(4);
       },
       igArrow},
      {"selected", true,
       [&] {
         View->SetFocusedRecord(Row(1));
         Data->SetRowSelected(5, true);
         return Row(5);
       },
       igMultiDot},
      {"neither", true,
       [&] {
         View->SetFocusedRecord(Row(1));
         return Row(6);
       },
       igNone},
  };
  for (const TKindCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Data->Cancel();
    View->FilterRow()->SetVisible(Case.SpecialRows);
    View->NewItemRow()->SetVisible(Case.SpecialRows);
    Process();
    View->OptionsSelection()->SetMultiSelect(Case.MultiSelect);
    Data->ClearSelection();
    TgwCustomGridRecord* Record = Case.Arrange();
    Process();
    ASSERT_NE(Record, nullptr);
    TgwGridIndicatorRowItemViewInfo* Item = ItemOf(Record);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->IndicatorKind(), Case.Kind);
  }
  Data->Cancel();
}

TEST_F(gwGridIndicatorTest, TheFocusedRowsGlyphIsWhereThePainterPutsItAndFollowsTheFocus) {
  auto CheckGlyph = [&](Integer Position, TgwIndicatorGlyph Glyph) {
    const TRect R = ItemOfRow(Position)->Bounds();
    TBitmap Reference;
    Reference.SetSize(R.Width(), R.Height());
    TgwCanvas Canvas(Reference.Canvas());
    View->LookAndFeelPainter()->PaintIndicatorCell(&Canvas, {0, 0, R.Width(), R.Height()}, Glyph,
                                                   ItemOfRow(Position)->Params().Color);
    Integer Differences = 0;
    for (Integer Y = 0; Y < R.Height(); ++Y)
      for (Integer X = 0; X < R.Width(); ++X)
        if (SitePixel(R.Left + X, R.Top + Y) !=
            COLORREF(ColorToRGB(Reference.Canvas()->Pixels(X, Y))))
          ++Differences;
    return Differences;
  };
  View->SetFocusedRecord(View->ViewData()->RecordOfRow(2));
  Process();
  EXPECT_EQ(CheckGlyph(2, igArrow), 0);
  EXPECT_EQ(CheckGlyph(3, igNone), 0);
  // The arrow is more than the empty cell's frame.
  EXPECT_GT(CheckGlyph(2, igNone), 4);
  View->SetFocusedRecord(View->ViewData()->RecordOfRow(3));
  Process();
  EXPECT_EQ(CheckGlyph(3, igArrow), 0);
  EXPECT_EQ(CheckGlyph(2, igNone), 0);
}

TEST_F(gwGridIndicatorTest, QuickCustomizationShowsTheIndicatorWithItsHeaderItem) {
  View->OptionsView()->SetIndicator(false);
  View->OptionsCustomize()->SetItemsQuickCustomization(true);
  Process();
  EXPECT_EQ(Indicator()->Bounds().Width(), 12);
  ASSERT_NE(Indicator()->HeaderItem(), nullptr);
  EXPECT_TRUE(Indicator()->HeaderItem()->ShowsCustomizeMark());
  const TRect Item = Indicator()->HeaderItem()->Bounds();
  TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAtPoint({Item.Left + 5, Item.Top + 5});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 212);
  // The mark's lines in the header's text colour.
  Integer Ink = 0;
  for (Integer Y = Item.Top; Y < Item.Bottom; ++Y)
    for (Integer X = Item.Left; X < Item.Right; ++X)
      if (SitePixel(X, Y) == COLORREF(ColorToRGB(clBtnText))) ++Ink;
  EXPECT_GE(Ink, 5);
  View->OptionsCustomize()->SetItemsQuickCustomization(false);
  Process();
  EXPECT_EQ(Indicator()->Bounds().Width(), 0);
}

TEST_F(gwGridIndicatorTest, TheMouseOverTheIndicatorShowsTheRowCursors) {
  View->OptionsCustomize()->SetDataRowSizing(true);
  Process();
  const TRect Item = ItemOfRow(1)->Bounds();
  struct TCursorCase {
    const char* Name;
    bool MultiSelect;
    Integer Y;
    Integer Code;
    TCursor Cursor;
  };
  const std::vector<TCursorCase> Cases = {
      {"bottom edge", false, Item.Bottom - 2, 210, crgwGridRowSizing},
      {"below the edge", false, Item.Bottom + 3, 210, crgwGridRowSizing},
      {"middle", false, Item.Top + Item.Height() / 2 - 1, 209, crDefault},
      {"middle, multi-select", true, Item.Top + Item.Height() / 2 - 1, 209, crgwGridSelectRow},
  };
  for (const TCursorCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    View->OptionsSelection()->SetMultiSelect(Case.MultiSelect);
    Process();
    TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAtPoint({Item.Left + 5, Case.Y});
    ASSERT_NE(Hit, nullptr);
    EXPECT_EQ(Hit->HitTestCode(), Case.Code);
    const TPoint P = ScreenAt(Item.Left + 5, Case.Y);
    Headless::MoveMouse(P.X, P.Y);
    Process();
    EXPECT_EQ(GetCursor(), Screen->Cursors(Case.Cursor));
  }
  // Without row sizing the edge is the row's indicator.
  View->OptionsCustomize()->SetDataRowSizing(false);
  Process();
  EXPECT_EQ(ViewInfo()->HitTestAtPoint({Item.Left + 5, Item.Bottom - 2})->HitTestCode(), 209);
}

TEST_F(gwGridIndicatorTest, ADoubleClickOnARowsEdgeGivesBackTheAutomaticHeight) {
  const Integer Automatic = Rows()->DataRowHeight();
  View->OptionsCustomize()->SetDataRowSizing(true);
  View->OptionsView()->SetDataRowHeight(Automatic + 15);
  Process();
  ASSERT_EQ(Rows()->DataRowHeight(), Automatic + 15);
  const TRect Item = ItemOfRow(1)->Bounds();
  const TPoint P = ScreenAt(Item.Left + 5, Item.Bottom - 1);
  Headless::DoubleClick(P.X, P.Y);
  Process();
  EXPECT_EQ(View->OptionsView()->DataRowHeight(), 0);
  EXPECT_EQ(Rows()->DataRowHeight(), Automatic);
}

} // namespace
