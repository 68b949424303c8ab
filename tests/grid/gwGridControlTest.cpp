// The grid control: drag opening on the virtual clock, the focused view, the
// navigator and moving the form's focus.

#include <gtest/gtest.h>

#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

// Drag opening over three bands of 100 pixels, one per top level.
class TBandsController : public TgwGridController {
  GW_CLASS(TBandsController, TgwGridController)

public:
  using TgwGridController::TgwGridController;
  std::unique_ptr<TgwCustomGridDragOpenInfo> DragOpenInfoAt(Integer X, Integer) override {
    TgwGridLevel* Root = Control()->RootLevel();
    const Integer Band = X / 100;
    if (Band < 0 || Band >= Root->Count()) return nullptr;
    return std::make_unique<TgwGridDragOpenInfoTab>(Root->Items(Band));
  }
};

class TBandsGrid : public TRecordingGrid {
  GW_CLASS(TBandsGrid, TRecordingGrid)

public:
  explicit TBandsGrid(TComponent* AOwner) : TRecordingGrid(AOwner) {
    DestroySubObjects();
    CreateSubObjects();
  }

protected:
  TgwGridControllerClass ControllerClass() const override {
    return TBandsController::StaticClass();
  }
};

} // namespace

GW_DEFINE_CLASS(TBandsController) {}
GW_DEFINE_CLASS(TBandsGrid) {}

namespace {

class gwGridControlTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    delete Grid;
    Grid = new TBandsGrid(Form);
    Grid->SetBounds(10, 10, 300, 200);
    Grid->SetParent(Form);
    for (const char* Name : {"V1", "V2", "V3"})
      Levels.push_back(NewLevel(NewView(Name)));
    Form->Show();
    Process();
  }

  void DragOver(Integer X, TDragState State = dsDragMove) {
    bool Accept = false;
    Grid->Controller()->DragOver(nullptr, X, 10, State, Accept);
  }

  std::vector<TgwGridLevel*> Levels;
};

TEST_F(gwGridControlTest, ADragRestingOverALevelOpensItAfterTheWaitTime) {
  ASSERT_EQ(Grid->ActiveLevel(), Levels[0]);
  // The same level keeps the running timer.
  DragOver(150);
  Headless::Advance(500);
  TgwTimer* Timer = Grid->Controller()->DragOpenTimer();
  DragOver(160);
  EXPECT_EQ(Grid->Controller()->DragOpenTimer(), Timer);
  Headless::Advance(299);
  EXPECT_EQ(Grid->ActiveLevel(), Levels[0]);
  Headless::Advance(1);
  EXPECT_EQ(Grid->ActiveLevel(), Levels[1]);
  EXPECT_EQ(Grid->Controller()->DragOpenInfo(), nullptr);

  // Another level starts the wait again.
  DragOver(50);
  Headless::Advance(700);
  DragOver(250);
  Headless::Advance(700);
  EXPECT_EQ(Grid->ActiveLevel(), Levels[1]);
  Headless::Advance(100);
  EXPECT_EQ(Grid->ActiveLevel(), Levels[2]);

  // Leaving the grid stops it, and so does the end of the drag.
  DragOver(50);
  Headless::Advance(500);
  DragOver(50, dsDragLeave);
  EXPECT_EQ(Grid->Controller()->DragOpenTimer(), nullptr);
  Headless::Advance(1000);
  EXPECT_EQ(Grid->ActiveLevel(), Levels[2]);
  DragOver(50);
  Grid->Controller()->EndDrag();
  Headless::Advance(1000);
  EXPECT_EQ(Grid->ActiveLevel(), Levels[2]);

  // Switched off, nothing starts.
  Grid->SetDragOpening(false);
  DragOver(50);
  EXPECT_EQ(Grid->Controller()->DragOpenTimer(), nullptr);
}

TEST_F(gwGridControlTest, ADestroyedFocusedDetailCloneHandsTheFocusToItsMaster) {
  auto* V1 = static_cast<TTestGridView*>(Levels[0]->GridView());
  auto* Pattern = NewView("P");
  TgwGridLevel* Detail = NewLevel(Pattern, Levels[0]);
  TTestGridView* Clone = gwMakeTestClone(Detail, 0);
  EXPECT_EQ(Grid->FocusedView(), V1);
  // A detail that its master does not show cannot take the focus.
  Clone->SetFocused(true);
  EXPECT_EQ(Grid->FocusedView(), V1);
  V1->ShowsDetails = true;
  V1->Calls.clear();
  Clone->SetFocused(true);
  EXPECT_EQ(Grid->FocusedView(), Clone);
  EXPECT_EQ(V1->Calls, std::vector<std::string>{"UnfocusView"});
  EXPECT_EQ(Clone->Calls, std::vector<std::string>{"FocusView"});
  gwFreeTestClone(Detail, 0);
  EXPECT_EQ(Grid->FocusedView(), V1);
}

TEST_F(gwGridControlTest, WithoutAFocusedViewTheNavigatorAnswersFalse) {
  Levels[0]->GridView()->SetFocused(false);
  delete Levels[0]->GridView();
  delete Levels[1]->GridView();
  delete Levels[2]->GridView();
  ASSERT_EQ(Grid->FocusedView(), nullptr);
  IgwNavigator* Navigator = nullptr;
  ASSERT_TRUE(Supports(Grid, Navigator));
  EXPECT_FALSE(Navigator->CanAppend());
  EXPECT_FALSE(Navigator->CanDelete());
  EXPECT_FALSE(Navigator->IsActive());
  EXPECT_FALSE(Navigator->IsEof());
  Navigator->DoAction(0);
  Navigator->ClearBookmark();
  EXPECT_TRUE(Navigator->IsActionSupported(3));
  EXPECT_EQ(Navigator->GetNotifier(), Grid->NavigatorNotifier());
}

TEST_F(gwGridControlTest, FocusNextControlMovesTheFormsFocusBothWays) {
  auto* Before = NewChild<TTestPanel>(Form, {320, 10, 340, 30});
  auto* After = NewChild<TTestPanel>(Form, {320, 40, 340, 60});
  Before->SetTabStop(true);
  After->SetTabStop(true);
  Before->SetTabOrder(0);
  Grid->SetTabOrder(1);
  After->SetTabOrder(2);
  Grid->SetFocus();
  Process();
  ASSERT_EQ(Form->ActiveControl(), Grid);
  Grid->FocusNextControl(true);
  EXPECT_EQ(Form->ActiveControl(), Grid);
  Process();
  EXPECT_EQ(Form->ActiveControl(), After);
  Grid->SetFocus();
  Process();
  Grid->FocusNextControl(false);
  Process();
  EXPECT_EQ(Form->ActiveControl(), Before);
  // An unfocused grid posts nothing.
  Grid->FocusNextControl(false);
  Process();
  EXPECT_EQ(Form->ActiveControl(), Before);
}

TEST_F(gwGridControlTest, TheFocusedViewHearsTheGridsFocusThroughAChange) {
  auto* V1 = static_cast<TTestGridView*>(Levels[0]->GridView());
  V1->Calls.clear();
  Grid->SetSiteFocused(true);
  EXPECT_EQ(V1->Calls, std::vector<std::string>{"ControlFocusChanged"});
}

} // namespace
