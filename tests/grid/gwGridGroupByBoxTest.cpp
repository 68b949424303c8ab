// The table view's group-by box on a shown form: its height from the item
// height and the number of grouped columns, the stepped headers, the hint
// text while nothing is grouped, the painted connectors and its hit tests.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridGroupByBoxTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    for (const char* Name : {"Country", "City", "Shop", "Amount"}) {
      TgwGridColumn* Column = AddColumn(View, Name, Name[0] == 'A' ? "Integer" : "String");
      Column->SetCaption(Name);
      Column->SetWidth(110);
    }
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < 24; ++R)
      Rows.push_back({R % 2 ? "France" : "Chile", R % 3 ? "Lyon" : "Lille", R % 4 ? "A" : "B", R});
    FillRows(View, Rows);
    Form->SetBounds(0, 0, 600, 420);
    Grid->SetBounds(10, 10, 560, 380);
    Form->Show();
    Process();
  }
  TgwGridTableViewInfo* ViewInfo() const { return View->TableViewInfo(); }
  TgwGridGroupByBoxViewInfo* Box() const { return ViewInfo()->GroupByBoxViewInfo(); }
  void GroupBy(Integer Count) {
    for (Integer I = 0; I < 3; ++I)
      View->Columns(I)->SetGroupIndex(I < Count ? I : -1);
    Process();
  }
  COLORREF SitePixel(Integer X, Integer Y) const {
    return Headless::ClientPixel(View->Site()->Handle(), X, Y);
  }
  bool AllPixelsAre(const TRect& R, COLORREF Color) const {
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (SitePixel(X, Y) != Color) return false;
    return true;
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridGroupByBoxTest, TheBoxStepsItsHeadersDownByHalfAnItem) {
  for (Integer Grouped : {1, 2, 3}) {
    SCOPED_TRACE(Grouped);
    GroupBy(Grouped);
    ASSERT_EQ(Box()->Count(), Grouped);
    const Integer H = Box()->ItemHeight();
    EXPECT_EQ(Box()->PartHeight(), H / 2 * (Grouped + 1) + H % 2 + 16);
    EXPECT_EQ(Box()->Bounds().Top, ViewInfo()->ClientBounds().Top);
    EXPECT_EQ(Box()->Bounds().Width(), ViewInfo()->ClientBounds().Width());
    // The header stands right under the box.
    EXPECT_EQ(ViewInfo()->HeaderViewInfo()->Bounds().Top, Box()->Bounds().Bottom);
    Integer Left = Box()->Bounds().Left + 6;
    Integer Top = Box()->Bounds().Top + 8;
    for (Integer I = 0; I < Grouped; ++I) {
      TgwGridColumnHeaderViewInfo* Item = Box()->Items(I);
      EXPECT_EQ(Item->Column(), View->Columns(I));
      EXPECT_EQ(Item->Bounds().Left, Left) << I;
      EXPECT_EQ(Item->Bounds().Top, Top) << I;
      EXPECT_EQ(Item->Height(), H);
      // Wide enough for its text and sorting mark.
      EXPECT_GE(Item->HeaderTextArea().Width(), Item->TextWidth()) << I;
      Left = Item->Bounds().Right + 4;
      Top += H / 2;
    }
  }
}

TEST_F(gwGridGroupByBoxTest, ThreeGroupsWithItemHeightNineteenMakeABox53High) {
  // A font whose headers are 19 pixels high.
  GroupBy(3);
  for (Integer Pixels = 5; Pixels <= 30 && Box()->ItemHeight() != 19; ++Pixels) {
    Grid->Font()->SetHeight(-Pixels);
    Process();
  }
  ASSERT_EQ(Box()->ItemHeight(), 19);
  EXPECT_EQ(Box()->PartHeight(), 53);
  EXPECT_EQ(Box()->Items(2)->Bounds().Top - Box()->Items(0)->Bounds().Top, 18);
}

TEST_F(gwGridGroupByBoxTest, AnEmptyBoxShowsItsHintCentredInTheFontsHeight) {
  ASSERT_EQ(Box()->Count(), 0);
  TgwViewParams Params;
  View->Styles()->GetContentParams(nullptr, nullptr, Params);
  EXPECT_EQ(Box()->PartHeight(), gwFontTextHeight(Params.Font) + 4 + 2 + 16);
  EXPECT_EQ(Box()->Text(), "Drag a column header here to group by that column");
  // The hint's letters in the box's text colour, from 6 pixels in.
  const TRect R = Box()->Bounds();
  auto InkIn = [&](const TRect& Area) { return !AllPixelsAre(Area, SitePixel(R.Left, R.Top)); };
  EXPECT_TRUE(InkIn({R.Left + 6, R.Top, R.Left + 200, R.Bottom}));
  EXPECT_FALSE(InkIn({R.Left, R.Top, R.Left + 6, R.Bottom}));
  EXPECT_EQ(SitePixel(R.Left, R.Top),
            COLORREF(ColorToRGB(View->LookAndFeelPainter()->GroupByBoxColor())));
  // Grouped, the hint goes.
  GroupBy(1);
  EXPECT_TRUE(Box()->Text().empty());
}

TEST_F(gwGridGroupByBoxTest, ConnectorsLinkEachHeaderToTheNext) {
  GroupBy(3);
  const COLORREF Line = ColorToRGB(clBtnText);
  for (Integer I = 0; I < 2; ++I) {
    SCOPED_TRACE(I);
    const TRect Item = Box()->Items(I)->Bounds();
    TRect Vertical, Horizontal;
    Box()->GetConnectorBounds(I, Vertical, Horizontal);
    EXPECT_EQ(Vertical, (TRect{Item.Right - 8, Item.Bottom, Item.Right - 7, Item.Bottom + 4}));
    EXPECT_EQ(Horizontal,
              (TRect{Item.Right - 8, Item.Bottom + 3, Item.Right + 4, Item.Bottom + 4}));
    // The line reaches the next header.
    EXPECT_EQ(Horizontal.Right, Box()->Items(I + 1)->Bounds().Left);
    EXPECT_TRUE(AllPixelsAre(Vertical, Line));
    EXPECT_TRUE(AllPixelsAre(Horizontal, Line));
    // Beside the line the box's own colour shows.
    EXPECT_NE(SitePixel(Vertical.Left - 1, Vertical.Top + 1), Line);
  }
  // The last header has none.
  const TRect Last = Box()->Items(2)->Bounds();
  EXPECT_FALSE(AllPixelsAre({Last.Right - 8, Last.Bottom, Last.Right - 7, Last.Bottom + 3}, Line));
}

TEST_F(gwGridGroupByBoxTest, ItemsAnswerTheirColumnAndTheBoxItsOwnHitTest) {
  GroupBy(2);
  View->Columns(1)->SetAlternateCaption("Town");
  Process();
  EXPECT_EQ(Box()->Items(1)->Text(), "Town");
  const TRect Item = Box()->Items(1)->Bounds();
  TgwCustomGridHitTest* Hit = ViewInfo()->HitTestAtPoint({Item.Left + 5, Item.Top + 3});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 202);
  auto* ColumnHit = static_cast<TgwCustomGridColumnHitTest*>(Hit);
  EXPECT_EQ(ColumnHit->Column(), View->Columns(1));
  EXPECT_EQ(ColumnHit->ColumnContainerKind(), ccGroupByBox);
  // No sizing edge in the box.
  EXPECT_EQ(ViewInfo()->HitTestAtPoint({Item.Right - 1, Item.Top + 3})->HitTestCode(), 202);
  Hit = ViewInfo()->HitTestAtPoint({Box()->Bounds().Right - 5, Box()->Bounds().Top + 2});
  ASSERT_NE(Hit, nullptr);
  EXPECT_EQ(Hit->HitTestCode(), 201);
  View->OptionsView()->SetGroupByBox(false);
  Process();
  EXPECT_EQ(Box()->PartHeight(), 0);
  EXPECT_EQ(ViewInfo()->HeaderViewInfo()->Bounds().Top, ViewInfo()->ClientBounds().Top);
}

} // namespace
