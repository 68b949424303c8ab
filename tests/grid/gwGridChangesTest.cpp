// The change protocol: what a burst of posts inside one update bracket ends
// in, read from the grid's log of performed changes.

#include <functional>
#include <gtest/gtest.h>

#include "core/gwRegion.h"
#include "data/gwDataProvider.h"
#include "platform/classes/TypInfo.h"
#include "tests/grid/gwGridAllocationCount.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

// Never queued, as a data change.
class TTestDataChange : public TgwCustomGridViewChange {
  GW_CLASS(TTestDataChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  bool CanBeQueued() const override { return false; }
  void Perform() override {}
};

// Runs with the grid unlocked, as a focused-record change; repaints Target.
class TTestFocusedRecordChange : public TgwCustomGridViewChange {
  GW_CLASS(TTestFocusedRecordChange, TgwCustomGridViewChange)

public:
  TTestFocusedRecordChange(TgwCustomGridView* AView, TgwCustomGridView* ATarget)
      : TgwCustomGridViewChange(AView), FTarget(ATarget) {}
  bool RunsWhileLocked() const override { return false; }
  void Perform() override { FTarget->PostRepaint(); }

private:
  TgwCustomGridView* FTarget;
};

class TTestFailingChange : public TgwCustomGridViewChange {
  GW_CLASS(TTestFailingChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  void Perform() override { throw Exception("change failed"); }
};

class TTestFailingNeverQueuedChange : public TTestFailingChange {
  GW_CLASS(TTestFailingNeverQueuedChange, TTestFailingChange)

public:
  using TTestFailingChange::TTestFailingChange;
  bool CanBeQueued() const override { return false; }
};

// Sees which grid performs it.
class TTestProbeChange : public TgwCustomGridViewChange {
  GW_CLASS(TTestProbeChange, TgwCustomGridViewChange)

public:
  TTestProbeChange(TgwCustomGridView* AView, std::vector<TgwCustomGrid*>* ALog)
      : TgwCustomGridViewChange(AView), FLog(ALog) {}
  void Perform() override { FLog->push_back(Control()); }

private:
  std::vector<TgwCustomGrid*>* FLog;
};

} // namespace

GW_DEFINE_CLASS(TTestDataChange) {}
GW_DEFINE_CLASS(TTestFocusedRecordChange) {}
GW_DEFINE_CLASS(TTestFailingChange) {}
GW_DEFINE_CLASS(TTestFailingNeverQueuedChange) {}
GW_DEFINE_CLASS(TTestProbeChange) {}

namespace {

// V1 on the active top level with a detail level showing the pattern P and
// a clone C of it for master record 0; V2 on a second top level.
class gwGridChangesTest : public gwGridTest {
protected:
  void SetUp() override {
    gwGridTest::SetUp();
    V1 = NewView("V1");
    V2 = NewView("V2");
    P = NewView("P");
    L1 = NewLevel(V1);
    NewLevel(V2);
    Detail = NewLevel(P, L1);
    C = gwMakeTestClone(Detail, 0);
    C->SetName("C");
    TakePerformed();
  }

public:
  TTestGridView *V1 = nullptr, *V2 = nullptr, *P = nullptr, *C = nullptr;
  TgwGridLevel *L1 = nullptr, *Detail = nullptr;
};

struct TBracketCase {
  const char* Name;
  std::function<void(gwGridChangesTest&)> Post;
  bool Abandon;
  bool Raises;
  std::vector<std::string> Performed;
};

TEST_F(gwGridChangesTest, ABracketMergesAndPerformsAsTheTableSays) {
  const TBracketCase Cases[] = {
      {"two layout changes of one view run once",
       [](auto& T) {
         T.V1->PostLayoutChange(true);
         T.V1->PostLayoutChange(true);
       },
       false,
       false,
       {"Layout V1"}},
      {"a repaint is covered by a later size change of its view",
       [](auto& T) {
         T.V1->PostRepaint();
         T.V1->PostSizeChange(true, true);
       },
       false,
       false,
       {"Size V1", "Layout V1"}},
      {"a detail's layout change is covered by its master's",
       [](auto& T) {
         T.C->PostLayoutChange(true);
         T.V1->PostLayoutChange(true);
       },
       false,
       false,
       {"Layout V1"}},
      {"a grid layout is covered by a later size change of a top view, which lays the grid out",
       [](auto& T) {
         T.V1->PostLayoutChange(false);
         T.V1->PostSizeChange(false, false);
       },
       false,
       false,
       {"Size V1", "Layout -", "Repaint V1", "Repaint C"}},
      {"but not by one kept to its view, nor by a detail's",
       [](auto& T) {
         T.V1->PostLayoutChange(false);
         T.V1->PostSizeChange(true, true);
         T.C->PostSizeChange(false, false);
       },
       false,
       false,
       {"Layout -", "Size V1", "Size C", "Repaint C", "Layout V1"}},
      {"a data change runs at once",
       [](auto& T) {
         T.V1->PostLayoutChange(true);
         T.V1->PostChange(std::make_unique<TTestDataChange>(T.V1));
       },
       false,
       false,
       {"Data V1", "Layout V1"}},
      {"a focused-record change runs unlocked: what it posts runs first",
       [](auto& T) {
         T.V1->PostChange(std::make_unique<TTestFocusedRecordChange>(T.V1, T.V1));
         T.V2->PostLayoutChange(true);
       },
       false,
       false,
       {"FocusedRecord V1", "Repaint V1", "Layout V2"}},
      {"abandoning the outermost bracket drops every view's changes",
       [](auto& T) {
         T.V2->PostLayoutChange(true);
         T.V1->PostRepaint();
         T.C->PostSizeChange(false, false);
       },
       true,
       false,
       {}},
      {"a posted region is a copy",
       [](auto& T) {
         std::unique_ptr<TgwRegion> Region(TgwRegion::CreateFromRect({0, 0, 10, 10}));
         T.V1->PostRepaintRegion(Region.get());
         Region->Shift(5, 5);
         T.V1->PostRepaintRegion(Region.get());
       },
       false,
       false,
       {"Repaint V1", "Repaint V1"}},
      {"a change that raises frees the rest of its batch",
       [](auto& T) {
         T.V1->PostChange(std::make_unique<TTestFailingChange>(T.V1));
         T.V2->PostLayoutChange(true);
       },
       false,
       true,
       {"Failing V1"}},
  };
  for (const TBracketCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    V1->LockUpdate();
    Case.Post(*this);
    if (Case.Abandon) {
      V1->AbandonUpdate();
    } else if (Case.Raises) {
      EXPECT_THROW(V1->UnlockUpdate(), Exception);
    } else {
      V1->UnlockUpdate();
    }
    EXPECT_EQ(TakePerformed(), Case.Performed);
    EXPECT_EQ(Grid->ChangeLockCount(), 0);
    EXPECT_EQ(Grid->QueuedChangeCount(), 0);
  }
}

TEST_F(gwGridChangesTest, WithoutALockAChangeRunsAtOnceAndADroppedOneAnswersFalse) {
  EXPECT_TRUE(V2->PostLayoutChange(true));
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{"Layout V2"});
  // A view being loaded drops what it is asked to post.
  V2->IncludeState(csLoading);
  EXPECT_FALSE(V2->PostLayoutChange(true));
  V2->ExcludeState(csLoading);
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{});
}

TEST_F(gwGridChangesTest, AViewWithoutAGridPerformsItsChangeAtOnceWithNoControl) {
  auto* Loose = new TTestGridView(Form);
  std::vector<TgwCustomGrid*> Controls;
  V1->LockUpdate();
  EXPECT_TRUE(Loose->PostChange(std::make_unique<TTestProbeChange>(Loose, &Controls)));
  EXPECT_EQ(Controls, std::vector<TgwCustomGrid*>{nullptr});
  V1->PostChange(std::make_unique<TTestProbeChange>(V1, &Controls));
  EXPECT_EQ(Controls.size(), 1u);
  V1->UnlockUpdate();
  EXPECT_EQ(Controls, (std::vector<TgwCustomGrid*>{nullptr, Grid}));
}

TEST_F(gwGridChangesTest, NestedBracketsEndInOneSizeChangeAndNoneWhileTheProviderIsLocked) {
  V1->LockUpdate();
  V1->LockUpdate();
  V1->NotifyChanged(gckSize);
  V1->NotifyChanged(gckSize);
  V1->UnlockUpdate();
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{});
  V1->UnlockUpdate();
  const std::vector<std::string> Performed = TakePerformed();
  ASSERT_FALSE(Performed.empty());
  EXPECT_EQ(Performed.front(), "Size V1");
  EXPECT_EQ(std::count(Performed.begin(), Performed.end(), "Size V1"), 1);

  V1->DataController()->Provider()->LockData();
  V1->NotifyChanged(gckSize);
  V1->DataController()->Provider()->UnlockData();
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{});
}

// A change that runs at once costs no allocation: unlocked, every kind;
// locked, one that is never queued. A queued one still waits.
TEST_F(gwGridChangesTest, AChangeThatRunsAtOnceAllocatesNothing) {
  struct TCase {
    const char* Name;
    bool Locked;
    std::function<bool(gwGridChangesTest&)> Post;
  };
  const TCase Cases[] = {
      {"layout", false, [](auto& T) { return T.V2->PostLayoutChange(true); }},
      {"size of the view alone", false, [](auto& T) { return T.V2->PostSizeChange(true, true); }},
      {"repaint", false, [](auto& T) { return T.V2->PostRepaint(); }},
      {"repaint of a rectangle", false,
       [](auto& T) {
         return T.V2->PostRepaintRect({0, 0, 10, 10});
       }},
      {"focus", false,
       [](auto& T) { return T.V2->template PostNewChange<TgwGridControlFocusChange>(T.V2); }},
      {"never queued, locked", true,
       [](auto& T) { return T.V2->template PostNewChange<TTestDataChange>(T.V2); }},
  };
  Grid->Records = false;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    if (Case.Locked) V1->LockUpdate();
    const std::size_t Before = gwAllocationCount();
    EXPECT_TRUE(Case.Post(*this));
    EXPECT_EQ(gwAllocationCount() - Before, 0u);
    EXPECT_EQ(Grid->QueuedChangeCount(), 0);
    if (Case.Locked) V1->UnlockUpdate();
  }
  Grid->Records = true;
  V1->LockUpdate();
  V2->PostLayoutChange(true);
  EXPECT_EQ(Grid->QueuedChangeCount(), 1);
  V1->UnlockUpdate();
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{"Layout V2"});
}

// A change run at once is freed when its view goes inside it, and when it
// raises; a raise leaves what the bracket queued for its release.
TEST_F(gwGridChangesTest, AChangeRunAtOnceSurvivesItsViewGoingAndItsOwnError) {
  Grid->SetOnLayoutChanged(+[](TgwCustomGrid*, TgwCustomGridView* View) { delete View; });
  EXPECT_TRUE(V2->PostLayoutChange(true));
  EXPECT_EQ(TakePerformed(), std::vector<std::string>{"Layout V2"});
  EXPECT_EQ(Grid->ViewCount(), 3);
  Grid->SetOnLayoutChanged(nullptr);

  V1->LockUpdate();
  V1->PostRepaint();
  EXPECT_THROW(V1->PostNewChange<TTestFailingNeverQueuedChange>(V1), Exception);
  EXPECT_EQ(Grid->QueuedChangeCount(), 1);
  V1->UnlockUpdate();
  EXPECT_EQ(TakePerformed(), (std::vector<std::string>{"FailingNeverQueued V1", "Repaint V1"}));
  EXPECT_EQ(Grid->ChangeLockCount(), 0);
}

TEST_F(gwGridChangesTest, AGridDestroyedInsideAnOpenBracketFreesItsQueue) {
  V1->LockUpdate();
  V2->PostLayoutChange(true);
  C->PostRepaint();
  EXPECT_EQ(Grid->QueuedChangeCount(), 2);
  delete Grid;
  Grid = nullptr;
}

} // namespace
