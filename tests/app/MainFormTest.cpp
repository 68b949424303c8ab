// The whole main form on the headless screen as a user meets it: the
// window's size and place, the components around the calculators, and the
// keyboard's way through them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/gwControls.h"
#include "core/gwScrollBar.h"
#include "editors/gwButtons.h"
#include "editors/gwGroupBox.h"
#include "grid/gwGrid.h"
#include "platform/classes/StringLists.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/Input.h"
#include "platform/windows/SystemInfo.h"
#include "uVornMainTestSupport.h"
#include "verticalgrid/gwDBVGrid.h"

namespace {

class MainFormTest : public VornMainTest {
protected:
  void SetUp() override {
    VornMainTest::SetUp();
    Form->Show();
    Process();
  }
  TRect WindowRect() const {
    RECT R;
    GetWindowRect(Form->Handle(), &R);
    return R;
  }
  TSize ClientSize() const {
    RECT R;
    GetClientRect(Form->Handle(), &R);
    return {R.Right - R.Left, R.Bottom - R.Top};
  }
};

// Centred on the work area: the screen above the headless taskbar.
TEST_F(MainFormTest, TheClientAreaIsFixedAndCentred) {
  EXPECT_EQ(ClientSize(), (TSize{824, 492}));
  const TRect Outer = WindowRect();
  RECT Work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
  ASSERT_LT(Work.Bottom, 768);
  EXPECT_LE(std::abs((Outer.Left - Work.Left) - (Work.Right - Outer.Right)), 1);
  EXPECT_LE(std::abs((Outer.Top - Work.Top) - (Work.Bottom - Outer.Bottom)), 1);
  EXPECT_FALSE(GetWindowLong(Form->Handle(), GWL_STYLE) & WS_MAXIMIZEBOX);
  // The bottom-right corner of the frame dragged outward and inward: the
  // sizing loop takes the move and the release as they come.
  for (const Integer By : {60, -60}) {
    SCOPED_TRACE(By);
    const TRect Before = WindowRect();
    const TPoint Corner{Before.Right - 2, Before.Bottom - 2};
    Headless::Advance(GetDoubleClickTime() + 1); // a press, not a double click
    Headless::MoveMouse(Corner.X, Corner.Y);
    Headless::WhenIdle([=] { InjectMouseMove({Corner.X + By, Corner.Y + By}); });
    Headless::WhenIdle([] { InjectMouseButton(0, false); });
    Headless::PressMouse();
    Process();
    EXPECT_EQ(Headless::PendingIdleActions(), 0u);
    EXPECT_EQ(ClientSize(), (TSize{824, 492}));
  }
  Form->SetBounds(Form->Left(), Form->Top(), 1000, 700);
  SendMessage(Form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  Process();
  EXPECT_EQ(ClientSize(), (TSize{824, 492}));
}

// A taskbar along the bottom of the screen: the window opens centred on
// what is left, the work area.
TEST_F(MainFormTest, ItOpensCentredOnTheWorkArea) {
  struct TWorkAreaKept {
    RECT Saved;
    TWorkAreaKept() { SystemParametersInfo(SPI_GETWORKAREA, 0, &Saved, 0); }
    ~TWorkAreaKept() { SystemParametersInfo(SPI_SETWORKAREA, 0, &Saved, 0); }
  } Kept;
  for (const RECT Work : {RECT{0, 0, 1024, 728}, RECT{0, 100, 1024, 768}}) {
    SCOPED_TRACE(Work.Top);
    RECT Set = Work;
    SystemParametersInfo(SPI_SETWORKAREA, 0, &Set, 0);
    TfVornMain Opened(nullptr);
    Opened.Show();
    Process();
    RECT Outer;
    GetWindowRect(Opened.Handle(), &Outer);
    EXPECT_LE(std::abs(Outer.Left - (Work.Right - Outer.Right)), 1);
    EXPECT_LE(std::abs((Outer.Top - Work.Top) - (Work.Bottom - Outer.Bottom)), 1);
  }
}

TEST_F(MainFormTest, TheButtonPanelAndThePostBoxAsDescribed) {
  EXPECT_EQ(Form->pnBot->Align(), alBottom);
  EXPECT_EQ(Form->pnBot->BoundsRect(), (TRect{0, 452, 824, 492}));
  EXPECT_EQ(Form->pnBot->BevelOuter(), bvNone);
  EXPECT_EQ(Form->btMakePost->Parent(), Form->pnBot);
  EXPECT_EQ(Form->btMakePost->BoundsRect(), (TRect{670, 5, 820, 30}));
  EXPECT_EQ(Form->btMakePost->Caption(), "Создать текст для поста");
  EXPECT_EQ(Form->gbPost->BoundsRect(), (TRect{256, 165, 824, 450}));
  EXPECT_EQ(Form->gbPost->Caption(), " Текст для вставки в пост ");
  EXPECT_EQ(Form->mmPost->Parent(), Form->gbPost);
  EXPECT_EQ(Form->mmPost->BoundsRect(), (TRect{5, 16, 560, 281}));
  EXPECT_TRUE(Form->mmPost->ReadOnly());
  EXPECT_EQ(Form->mmPost->ScrollBars(), ssBoth);
  EXPECT_EQ(Form->mmPost->Lines()->Count(), 0);
}

// The button's caption in the form's face is drawn whole: its ink spans the
// width the caption measures and keeps clear of the frame on both sides (a
// wider face ran it into the clip at the frame).
TEST_F(MainFormTest, TheButtonShowsItsWholeCaption) {
  TgwButton* Button = Form->btMakePost;
  TBitmap Measure(1, 1);
  Measure.Canvas()->Font()->Assign(Button->Font());
  const Integer CaptionWidth = Measure.Canvas()->TextWidth(Button->Caption());
  constexpr Integer Frame = 2;
  const COLORREF Face = Pixel(Button, Frame + 1, Frame + 1);
  Integer InkLeft = Button->Width(), InkRight = -1;
  for (Integer Y = Frame; Y < Button->Height() - Frame; ++Y)
    for (Integer X = Frame; X < Button->Width() - Frame; ++X)
      if (Pixel(Button, X, Y) != Face) {
        InkLeft = std::min(InkLeft, X);
        InkRight = std::max(InkRight, X);
      }
  EXPECT_GT(InkLeft, Frame + 1);
  EXPECT_LT(InkRight, Button->Width() - Frame - 2);
  EXPECT_NEAR(InkRight - InkLeft + 1, CaptionWidth, 3) << InkLeft << " - " << InkRight;
}

// The calculators' scroll bars, untouched, show their track in the idle
// checker of the button face and its highlight.
TEST_F(MainFormTest, TheCalculatorsScrollBarsShowAnIdleTrack) {
  for (TgwDBVerticalGrid* Grid : {Form->vgCalcBattle, Form->vgCalcInf}) {
    SCOPED_TRACE(Grid->Name());
    TgwControlScrollBar* Bar = Grid->VertScrollBar();
    ASSERT_TRUE(Bar->Visible());
    const TRect Track = Bar->ViewInfo()->PageAfterRect;
    ASSERT_GT(Track.Height(), 1);
    std::set<COLORREF> Seen;
    for (Integer Y = Track.Top; Y < Track.Bottom; ++Y)
      for (Integer X = Track.Left; X < Track.Right; ++X)
        Seen.insert(Pixel(Bar, X, Y));
    EXPECT_EQ(Seen, (std::set<COLORREF>{ColorToRGB(clBtnFace), ColorToRGB(clBtnHighlight)}));
  }
}

// Tab goes round the form's controls in the description's tab orders.
TEST_F(MainFormTest, TabGoesRoundInTheTabOrders) {
  Form->vgCalcBattle->SetFocus();
  Process();
  const std::vector<TWinControl*> Expected{Form->btMakePost, Form->vgCalcInf, Form->mmPost};
  std::vector<TWinControl*> Visited;
  for (std::size_t I = 0; I < Expected.size(); ++I) {
    Headless::PressKey(VK_TAB);
    Visited.push_back(Form->ActiveControl());
  }
  EXPECT_EQ(Visited, Expected);
  // Then the orders grid, first in the tab order (its cells' site has the focus).
  Headless::PressKey(VK_TAB);
  ASSERT_NE(Form->ActiveControl(), nullptr);
  EXPECT_EQ(Form->ActiveControl()->Parent(), Form->grOrder);
}

} // namespace
