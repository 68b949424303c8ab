// The table view's own navigator: where its buttons sit (left of the
// horizontal scroll bar, which stays while they show, else below the rows),
// what they show, and clicks on them moving the focused record and
// scrolling the rows along.

#include <string>

#include <gtest/gtest.h>

#include "core/gwControls.h"
#include "editors/gwNavigator.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "grid/gwGridRows.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

class gwGridNavigatorSiteTest : public gwGridTableControllerTest {
protected:
  void SetUp() override {
    gwGridTableControllerTest::SetUp();
    View->OptionsView()->SetNavigator(true);
    Data()->FocusRow(0);
    Process();
  }
  TgwGridTableViewInfo* Info() const { return View->TableViewInfo(); }
  TgwNavigatorViewInfo* Navigator() const { return Info()->NavigatorViewInfo(); }
  TRect SiteBounds() const { return Info()->NavigatorSiteViewInfo()->Bounds(); }
  // The laid-out bounds of the button of that default index.
  TRect ButtonBounds(Integer Index) const {
    for (Integer I = 0; I < Navigator()->ButtonCount(); ++I)
      if (Navigator()->ButtonInfo(I).Button->DefaultIndex() == Index)
        return Navigator()->ButtonInfo(I).Bounds;
    ADD_FAILURE() << "no button " << Index;
    return {};
  }
  void ClickButton(Integer Index) {
    const TRect B = ButtonBounds(Index);
    Click(View->Site(), (B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2);
    Process();
  }
  // Pixels of that colour on the button's face, inside its frame (a hot
  // navigator's outline runs along the buttons' edges).
  Integer Ink(Integer Index, TColor Color) {
    TRect B = ButtonBounds(Index);
    B = {B.Left + 3, B.Top + 3, B.Right - 3, B.Bottom - 3};
    Integer N = 0;
    for (Integer Y = B.Top; Y < B.Bottom; ++Y)
      for (Integer X = B.Left; X < B.Right; ++X)
        N += Pixel(View->Site(), X, Y) == ColorToRGB(Color);
    return N;
  }
  TgwGridRowsViewInfo* Rows() const { return Info()->RowsViewInfo(); }
};

TEST_F(gwGridNavigatorSiteTest, BesideTheHorizontalBarTheButtonsSitAtItsLeft) {
  TgwControlScrollBar* Bar = View->Site()->HorzScrollBar();
  // The columns fit, yet the bar stays (disabled) to hold the navigator.
  ASSERT_TRUE(Bar->Visible());
  EXPECT_FALSE(Bar->Enabled());
  const TRect Site = SiteBounds();
  EXPECT_EQ(Site.Right, Bar->Left());
  EXPECT_EQ(Site.Top, Bar->Top());
  EXPECT_EQ(Site.Height(), Bar->Height());
  EXPECT_EQ(Site.Width(), View->OptionsView()->NavigatorOffset() + Info()->NavigatorWidth());
  TRect Client;
  Info()->GetClientBounds(Client);
  EXPECT_EQ(Site.Left, Client.Left);
  EXPECT_EQ(Bar->Left() + Bar->Width(), View->Site()->VertScrollBar()->Left());
  EXPECT_EQ(ButtonBounds(gwnbFirst).Left, Site.Left);
  EXPECT_GT(Ink(gwnbNext, clBlack), 10);
  ClickButton(gwnbLast);
  EXPECT_EQ(Data()->GetFocusedRowIndex(), 29);
  // Without the navigator the bar goes again while the columns fit.
  View->OptionsView()->SetNavigator(false);
  Process();
  EXPECT_FALSE(Bar->Visible());
}

TEST_F(gwGridNavigatorSiteTest, WithoutAHorizontalBarTheButtonsSitBelowTheRows) {
  View->Site()->SetScrollBarsMode(ssVertical);
  Process();
  ASSERT_FALSE(View->Site()->HasVisibleHorzBar());
  TRect Client;
  Info()->GetClientBounds(Client);
  const TRect Site = SiteBounds();
  // One bar high, at the rows' left under their area, as wide as the
  // buttons and their offset, and the vertical bar's width more.
  EXPECT_EQ(Site.Top, Client.Bottom);
  EXPECT_EQ(Site.Left, Client.Left);
  EXPECT_EQ(Site.Height(), View->Site()->HorzScrollBar()->Height());
  ASSERT_TRUE(View->Site()->HasVisibleVertBar());
  EXPECT_EQ(Site.Width(), View->OptionsView()->NavigatorOffset() + Info()->NavigatorWidth() +
                              View->Site()->VertScrollBar()->Width());
  // Fifteen buttons side by side from the site's left edge.
  ASSERT_EQ(Navigator()->ButtonCount(), 15);
  EXPECT_EQ(Navigator()->ButtonInfo(0).Bounds.Left, Site.Left);
  EXPECT_EQ(Navigator()->ButtonInfo(14).Bounds.Right, Site.Left + Info()->NavigatorWidth());
  // The rows end above the site.
  const Integer Shown = Rows()->VisibleCount();
  EXPECT_LE(Rows()->Rows(Shown - 1)->Bounds().Bottom, Site.Top);
  // The glyphs show, Prior greyed at the first row; the offset is the
  // site's face colour.
  EXPECT_GT(Ink(gwnbNext, clBlack), 10);
  EXPECT_EQ(Ink(gwnbPrior, clBlack), 0);
  EXPECT_EQ(Pixel(View->Site(), Site.Left + Info()->NavigatorWidth() + 5, Site.Top + 5),
            ColorToRGB(clBtnFace));
}

TEST_F(gwGridNavigatorSiteTest, ClicksOnTheButtonsMoveTheFocusedRow) {
  const Integer Page = Rows()->VisibleCount();
  ASSERT_EQ(Data()->GetFocusedRowIndex(), 0);
  struct TCase {
    const char* Button;
    Integer Index;
    Integer Focused;
    Integer Top;
  };
  const std::vector<TCase> Cases = {
      {"prior at the first row", gwnbPrior, 0, 0},
      {"next", gwnbNext, 1, 0},
      {"next again", gwnbNext, 2, 0},
      {"prior", gwnbPrior, 1, 0},
      {"next page", gwnbNextPage, Page - 1, 0},
      {"next page again", gwnbNextPage, 2 * (Page - 1), Page - 1},
      {"last", gwnbLast, 29, 30 - Page},
      {"next at the last row", gwnbNext, 29, 30 - Page},
      {"prior page", gwnbPriorPage, 30 - Page, 30 - Page},
      {"first", gwnbFirst, 0, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Button);
    ClickButton(Case.Index);
    EXPECT_EQ(Data()->GetFocusedRowIndex(), Case.Focused);
    EXPECT_EQ(View->TopRecordIndex(), Case.Top);
    EXPECT_EQ(View->Site()->VertScrollBar()->Position(), Case.Top);
    // The buttons follow the row: Prior is enabled away from the first.
    EXPECT_EQ(Ink(gwnbPrior, clBlack) > 10, Case.Focused > 0);
  }
}

TEST_F(gwGridNavigatorSiteTest, OffTheSiteGoesAndTheRowsTakeItsPlace) {
  View->Site()->SetScrollBarsMode(ssVertical);
  Process();
  const Integer Shown = Rows()->VisibleCount();
  TRect Client;
  Info()->GetClientBounds(Client);
  const TPoint InSite{SiteBounds().Left + 3, SiteBounds().Top + 3};
  EXPECT_TRUE(Is<TgwGridNavigatorHitTest>(Info()->HitTestAt(InSite.X, InSite.Y)));
  View->OptionsView()->SetNavigator(false);
  Process();
  TRect Without;
  Info()->GetClientBounds(Without);
  EXPECT_EQ(Without.Bottom, Client.Bottom + View->Site()->HorzScrollBar()->Height());
  EXPECT_GE(Rows()->VisibleCount(), Shown);
  EXPECT_FALSE(Is<TgwGridNavigatorHitTest>(Info()->HitTestAt(InSite.X, InSite.Y)));
}

} // namespace
