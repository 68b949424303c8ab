// A grid through a form description and back, and freeing its parts in
// every order.

#include <functional>
#include <gtest/gtest.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "tests/grid/gwGridTestSupport.h"

namespace {

// Frees something when performed.
class TTestFreeingChange : public TgwCustomGridViewChange {
  GW_CLASS(TTestFreeingChange, TgwCustomGridViewChange)

public:
  TTestFreeingChange(TgwCustomGridView* AView, std::function<void()> AFree)
      : TgwCustomGridViewChange(AView), FFree(std::move(AFree)) {}
  void Perform() override { FFree(); }

private:
  std::function<void()> FFree;
};

} // namespace

GW_DEFINE_CLASS(TTestFreeingChange) {}

namespace {

class gwGridLifetimeTest : public gwGridTest {
protected:
  // A grid that owns what it shows (the root of its own description): a
  // child panel, three views, L1 with V1 and its detail L2 with V2, and L3
  // with V3.
  static std::unique_ptr<TRecordingGrid> NewOwningGrid() {
    auto G = std::make_unique<TRecordingGrid>(nullptr);
    G->SetName("Owner");
    auto* Panel = new TTestPanel(G.get());
    Panel->SetName("Panel");
    Panel->SetParent(G.get());
    TgwCustomGridView* Views[3];
    const char* Names[] = {"V1", "V2", "V3"};
    for (Integer I = 0; I < 3; ++I) {
      Views[I] = new TTestGridView(G.get());
      Views[I]->SetName(Names[I]);
      Views[I]->SetParentComponent(G.get());
    }
    auto* L1 = new TgwGridLevel(G.get());
    L1->SetName("L1");
    G->RootLevel()->AddChild(L1);
    L1->SetGridView(Views[0]);
    L1->SetCaption("&Orders");
    L1->Options()->SetDetailTabsPosition(dtpTop);
    auto* L2 = new TgwGridLevel(G.get());
    L2->SetName("L2");
    L1->AddChild(L2);
    L2->SetGridView(Views[1]);
    L2->SetMaxDetailHeight(200);
    auto* L3 = new TgwGridLevel(G.get());
    L3->SetName("L3");
    G->RootLevel()->AddChild(L3);
    L3->SetGridView(Views[2]);
    L3->SetImageIndex(4);
    L3->SetVisible(false);
    return G;
  }

  static String Describe(TgwGridLevel* Level) {
    String Text = Level->Name() + "(" + (Level->GridView() ? Level->GridView()->Name() : "-") +
                  " " + Level->Caption() + " " + std::to_string(Level->ImageIndex()) + " " +
                  std::to_string(Level->MaxDetailHeight()) + " " +
                  std::to_string(Level->Options()->DetailTabsPosition()) + " " +
                  (Level->Visible() ? "v" : "h");
    for (Integer I = 0; I < Level->Count(); ++I)
      Text += " " + Describe(Level->Items(I));
    return Text + ")";
  }
};

TEST_F(gwGridLifetimeTest, AGridWithLevelsAndViewsSurvivesItsDescription) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid();
  const String Text = WriteComponentToText(Source.get());
  const size_t Panel = Text.find("object Panel"), View = Text.find("object V1"),
               Level = Text.find("object L1");
  ASSERT_NE(Level, String::npos);
  EXPECT_LT(Panel, View);
  EXPECT_LT(View, Level);
  EXPECT_NE(Text.find("GridView = V1"), String::npos);

  std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
  auto* Copy = dynamic_cast<TRecordingGrid*>(Read.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Describe(Copy->RootLevel()), Describe(Source->RootLevel()));
  EXPECT_EQ(Copy->ViewCount(), 3);
  EXPECT_EQ(Copy->ActiveLevel(), Copy->RootLevel()->Items(0));
  EXPECT_EQ(Copy->RootLevel()->Items(0)->Items(0)->GridView()->IsPattern(), true);
  // The grid's Loaded posts one grid layout change; the views' own Loaded
  // (size changes) come after it.
  ASSERT_GE(Copy->Performed.size(), 2u);
  EXPECT_EQ(Copy->Performed[0], "Layout -");
  EXPECT_EQ(Copy->Performed[1], "Size V1");
  EXPECT_EQ(WriteComponentToText(Copy), Text);
}

TEST_F(gwGridLifetimeTest, AnUnknownViewClassFailsWithTheReadersErrorAndLeaksNothing) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid();
  String Text = WriteComponentToText(Source.get());
  const String Known = "V2: TTestGridView";
  Text.replace(Text.find(Known), Known.size(), "V2: TNoSuchGridView");
  EXPECT_THROW(ReadComponentFromText(Text, nullptr), EClassNotFound);
}

// Each order is checked by the address sanitizer.
TEST_F(gwGridLifetimeTest, PartsGoInEveryOrder) {
  for (const char* First : {"grid", "view", "level", "pattern"}) {
    SCOPED_TRACE(First);
    std::unique_ptr<TRecordingGrid> G = NewOwningGrid();
    TgwGridLevel* L1 = G->RootLevel()->Items(0);
    TgwGridLevel* L2 = L1->Items(0);
    ASSERT_NE(gwMakeTestClone(L2, 0), nullptr);
    ASSERT_NE(gwMakeTestClone(L2, 1), nullptr);
    const std::string Order = First;
    if (Order == "view") delete L1->GridView();
    if (Order == "level") delete L1;
    if (Order == "pattern") delete L2->GridView();
    G.reset();
  }
}

TEST_F(gwGridLifetimeTest, ACloneFreedInsideAChangeTakesItsQueuedChangesWithIt) {
  std::unique_ptr<TRecordingGrid> G = NewOwningGrid();
  TgwGridLevel* L1 = G->RootLevel()->Items(0);
  TgwGridLevel* L2 = L1->Items(0);
  TgwCustomGridView* Clone = gwMakeTestClone(L2, 0);
  Clone->SetName("Clone");
  TgwCustomGridView* V1 = L1->GridView();
  G->Performed.clear();
  V1->LockUpdate();
  V1->PostChange(std::make_unique<TTestFreeingChange>(V1, [L2] { gwFreeTestClone(L2, 0); }));
  Clone->PostRepaint();
  Clone->PostChange(std::make_unique<TTestFreeingChange>(Clone, [V1] { delete V1; }));
  V1->UnlockUpdate();
  EXPECT_EQ(G->Performed, std::vector<std::string>{"Freeing V1"});
  EXPECT_EQ(L2->GridView()->CloneCount(), 0);
}

} // namespace

// A view that no level shows is still the grid's: read back, it is in the
// grid and written again.
TEST_F(gwGridLifetimeTest, AViewNoLevelShowsSurvivesTwoRoundTrips) {
  std::unique_ptr<TRecordingGrid> Source = NewOwningGrid();
  auto* Loose = new TTestGridView(Source.get());
  Loose->SetName("Loose");
  Loose->SetParentComponent(Source.get());
  const String Text = WriteComponentToText(Source.get());
  ASSERT_NE(Text.find("object Loose: TTestGridView"), String::npos);

  std::unique_ptr<TComponent> Read(ReadComponentFromText(Text, nullptr));
  auto* Copy = dynamic_cast<TRecordingGrid*>(Read.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->ViewCount(), 4);
  auto* ReadLoose = dynamic_cast<TgwCustomGridView*>(Copy->FindComponent("Loose"));
  ASSERT_NE(ReadLoose, nullptr);
  EXPECT_EQ(ReadLoose->Control(), Copy);
  EXPECT_EQ(ReadLoose->Level(), nullptr);
  EXPECT_EQ(Describe(Copy->RootLevel()), Describe(Source->RootLevel()));
  EXPECT_EQ(WriteComponentToText(Copy), Text);
}
