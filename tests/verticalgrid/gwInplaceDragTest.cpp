// The editing control's hints, sizing drag, auto scrolling and drag image,
// driven by the mouse and the clock on the headless screen.

#include <gtest/gtest.h>

#include "core/gwDragImage.h"
#include "core/gwGraphics.h"
#include "gwInplaceEditingFixture.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/HintWindow.h"
#include "platform/windows/Cursors.h"
#include "verticalgrid/gwInplaceDragObjects.h"

namespace {

// Sizes by IncrementOf pixels a step, within the whole client; lists the
// steps it was given.
class TTestSizingItem : public TObject, public IgwDragSizing {
  GW_CLASS(TTestSizingItem, TObject)

public:
  Integer Increment = 10;
  bool Immediately = false;
  std::vector<Integer> Applied;

  TRect GetSizingBoundsRect(Integer) override { return {0, 0, 400, 300}; }
  Integer GetSizingIncrement(Integer) override { return Increment; }
  bool SizesImmediately() override { return Immediately; }
  void ApplySizingDelta(Integer, Integer ADelta) override { Applied.push_back(ADelta); }
};
GW_DEFINE_CLASS(TTestSizingItem) {}

class gwInplaceDragTest : public gwInplaceEditingTest {
protected:
  void MoveOver(Integer X, Integer Y) {
    const TPoint P = At(Control, X, Y);
    Headless::MoveMouse(P.X, P.Y);
    Process();
  }
  void Wait(Integer AMilliseconds) {
    Headless::Advance(AMilliseconds);
    Process();
  }
  TgwHotTrackController* HotTrack() const { return Control->Controller()->HotTrackController(); }
};

// A text too long for its cell shows as a hint below the cursor after the
// hint pause, for the hint hide pause.
TEST_F(gwInplaceDragTest, CellHintAfterThePauseBelowTheCursor) {
  Name->SetRecordValue(1, "A name far too long for its cell");
  Control->OptionsBehavior()->SetCellHints(true);
  Control->LayoutChanged();
  Process();
  const TPoint P = Middle(1, 0);
  MoveOver(P.X, P.Y);
  EXPECT_FALSE(HotTrack()->IsHintVisible());
  Wait(Application->HintPause() + 1);
  ASSERT_TRUE(HotTrack()->IsHintVisible());
  EXPECT_EQ(HotTrack()->HintText(), "A name far too long for its cell");
  const TPoint Screen = At(Control, P.X, P.Y);
  EXPECT_EQ(HotTrack()->HintRect().Left, Screen.X - 1);
  EXPECT_EQ(HotTrack()->HintRect().Top, Screen.Y - 1 + gwCursorHeightBelowHotSpot(GetCursor()));
  Wait(Application->HintHidePause() + 1);
  EXPECT_FALSE(HotTrack()->IsHintVisible());
  // Away from the cells there is none.
  MoveOver(300, 250);
  Wait(Application->HintPause() + 1);
  EXPECT_FALSE(HotTrack()->IsHintVisible());
  EXPECT_EQ(HotTrack()->HotElement(), nullptr);
}

TEST_F(gwInplaceDragTest, NoHintWhileAButtonIsHeldOrOverTheEditedCell) {
  Name->SetRecordValue(1, "A name far too long for its cell");
  Control->OptionsBehavior()->SetCellHints(true);
  Control->LayoutChanged();
  Process();
  const TPoint P = Middle(1, 0);
  MoveOver(P.X, P.Y);
  Headless::PressMouse();
  Process();
  MoveOver(P.X + 1, P.Y);
  Wait(Application->HintPause() + 1);
  EXPECT_FALSE(HotTrack()->IsHintVisible());
  Headless::ReleaseMouse();
  Process();
  Key(VK_F2);
  ASSERT_TRUE(Editing()->IsEditing());
  MoveOver(P.X + 2, P.Y);
  Wait(Application->HintPause() + 1);
  EXPECT_FALSE(HotTrack()->IsHintVisible());
}

class gwSizingDragTest : public gwInplaceDragTest {
protected:
  TTestSizingItem Item;
  void SetUp() override {
    gwInplaceDragTest::SetUp();
    Control->Controller()->SetDragItem(&Item);
  }
  // Inverted colour of a pixel.
  static COLORREF Inverted(COLORREF C) { return C ^ 0xFFFFFF; }
};

// Increment 10 from 100: the mouse at 106 marks 110 and applies one step on
// release; the mark is drawn inverted and put back.
TEST_F(gwSizingDragTest, MarkSnapsToTheStepAndReleaseAppliesIt) {
  const COLORREF Before = Pixel(Control, 109, 250);
  MoveOver(100, 250);
  Headless::PressMouse();
  Process();
  ASSERT_EQ(Control->DragAndDropPhase(), dndActive);
  MoveOver(106, 250);
  auto* Sizing = static_cast<TgwSizingDragAndDropObject*>(Control->DragAndDropAgent());
  EXPECT_EQ(Sizing->DragPosition(), 110);
  EXPECT_EQ(Sizing->SizingMarkBounds(), (TRect{109, 0, 110, 300}));
  EXPECT_EQ(Pixel(Control, 109, 250), Inverted(Before));
  EXPECT_TRUE(Item.Applied.empty());
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Item.Applied, (std::vector<Integer>{1}));
  EXPECT_EQ(Pixel(Control, 109, 250), Before);
}

TEST_F(gwSizingDragTest, DynamicSizingAppliesEachWholeStep) {
  Item.Immediately = true;
  MoveOver(100, 250);
  Headless::PressMouse();
  Process();
  MoveOver(108, 250);
  EXPECT_TRUE(Item.Applied.empty());
  MoveOver(125, 250);
  MoveOver(146, 250);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Item.Applied, (std::vector<Integer>{2, 2}));
}

TEST_F(gwSizingDragTest, EscapeAndANonPositiveStepApplyNothing) {
  MoveOver(100, 250);
  Headless::PressMouse();
  Process();
  MoveOver(131, 250);
  Key(VK_ESCAPE);
  Headless::ReleaseMouse();
  Process();
  EXPECT_TRUE(Item.Applied.empty());

  Item.Increment = 0;
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Control->DragAndDropPhase(), dndIdle);
  MoveOver(160, 250);
  Headless::ReleaseMouse();
  Process();
  EXPECT_TRUE(Item.Applied.empty());
  EXPECT_TRUE(Application->ReportedExceptions().empty());
}

// The timer runs only while the point is outside a watched side.
TEST_F(gwInplaceDragTest, AutoScrollOnlyOutsideTheWatchedSides) {
  Control->RecordsController()->VerticalRange = 100;
  Control->LayoutChanged();
  Control->VertScrollBar()->SetPosition(5);
  Process();
  ASSERT_TRUE(Control->VertScrollBar()->Visible());
  TgwControllerAutoScrollingObject Scroller(Control->Controller());
  Scroller.SetBoundsParams({20, 20, 300, 200}, false, 1, true);
  EXPECT_FALSE(Scroller.CheckBounds({100, 100}));
  EXPECT_FALSE(Scroller.Enabled());
  EXPECT_FALSE(Scroller.CheckBounds({350, 100}));
  EXPECT_FALSE(Scroller.Enabled());
  auto& Scrolls = Control->RecordsController()->Scrolls;
  Scrolls.clear();
  EXPECT_TRUE(Scroller.CheckBounds({100, 210}));
  Wait(40);
  EXPECT_TRUE(Scrolls.empty());
  Wait(15);
  ASSERT_EQ(Scrolls.size(), 1u);
  EXPECT_EQ(Scrolls[0], (std::pair<TScrollCode, Integer>{scLineDown, 6}));
  EXPECT_TRUE(Scroller.CheckBounds({100, 20}));
  Wait(51);
  ASSERT_EQ(Scrolls.size(), 2u);
  EXPECT_EQ(Scrolls[1], (std::pair<TScrollCode, Integer>{scLineUp, 5}));
  EXPECT_FALSE(Scroller.CheckBounds({100, 100}));
  Wait(200);
  EXPECT_EQ(Scrolls.size(), 2u);
}

// The wheel (at the focused control) scrolls the bar the control shows;
// without one, the bar the controller names, if any.
TEST_F(gwInplaceDragTest, TheWheelTakesTheControllersBarOnlyWithoutAVerticalOne) {
  struct TCase {
    Integer VerticalRange;
    Integer ControllerTarget;
    std::vector<TScrollBarKind> Expected;
  };
  const TCase Cases[] = {
      {0, 0, {}},
      {0, 2, {sbVertical, sbVertical, sbVertical}},
      {0, 1, {sbHorizontal, sbHorizontal, sbHorizontal}},
      {100, 1, {sbVertical, sbVertical, sbVertical}},
  };
  TTestRecordsController* Controller = Control->RecordsController();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.VerticalRange << " " << Case.ControllerTarget);
    Controller->VerticalRange = Case.VerticalRange;
    Controller->WheelTarget = Case.ControllerTarget;
    Control->LayoutChanged();
    Process();
    ASSERT_EQ(Control->VertScrollBar()->Visible(), Case.VerticalRange > 0);
    Control->SetFocus();
    Process();
    Controller->Scrolls.clear();
    Controller->ScrollKinds.clear();
    Headless::Wheel(-120);
    Process();
    EXPECT_EQ(Controller->ScrollKinds, Case.Expected);
    for (const auto& Scroll : Controller->Scrolls)
      EXPECT_EQ(Scroll.first, scLineDown);
  }
}

// The drag picture follows the mouse through the hook and goes, with the
// hook, at a button release.
TEST_F(gwInplaceDragTest, DragImageFollowsTheHookUntilARelease) {
  Control->DragImageShown = true;
  MoveOver(30, 10);
  Headless::PressMouse();
  Process();
  Control->BeginDrag(true);
  Process();
  ASSERT_NE(Control->DragImageHelper(), nullptr);
  EXPECT_EQ(gwDragImageMouseHookControl(), Control);
  MoveOver(60, 40);
  const TPoint Screen = At(Control, 60, 40);
  TgwDragImage* Image = Control->DragImageHelper()->DragImage();
  // The picture's corner keeps its distance to the press point.
  EXPECT_EQ(Image->Left(), Screen.X - 30);
  EXPECT_EQ(Image->Top(), Screen.Y - 10);
  EXPECT_TRUE(Image->IsShownOnScreen());
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Control->DragImageHelper(), nullptr);
  EXPECT_EQ(gwDragImageMouseHookControl(), nullptr);
}

TEST_F(gwInplaceDragTest, TheHookNeverReachesAFreedControlAndHooksOnce) {
  auto* Second = NewChild<TTestRecordsControl>(Form, {10, 320, 410, 390});
  Process();
  gwSetDragImageMouseHook(Control);
  gwSetDragImageMouseHook(Second);
  EXPECT_EQ(gwDragImageMouseHookControl(), Second);
  delete Second;
  EXPECT_EQ(gwDragImageMouseHookControl(), nullptr);
  MoveOver(50, 50);
  Headless::PressMouse();
  Headless::ReleaseMouse();
  Process();
}

} // namespace
