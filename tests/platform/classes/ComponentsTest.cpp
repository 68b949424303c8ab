#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <set>

#include "platform/classes/Components.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Streams.h"

namespace {

// A component that points at another one (like a data source at its data
// set) and forgets it when told it goes away.
class TLinker : public TComponent {
  GW_CLASS(TLinker, TComponent)

public:
  explicit TLinker(TComponent* AOwner, std::vector<String>* Log = nullptr,
                   std::set<TComponent*>* Alive = nullptr)
      : TComponent(AOwner), FLog(Log), FAlive(Alive) {
    if (FAlive) FAlive->insert(this);
  }
  ~TLinker() override {
    if (FAlive) FAlive->erase(this);
    // Touches the linked component: it must still be alive if linked.
    if (FTarget) FTarget->Tag();
    SetTarget(nullptr);
  }

  TComponent* Target() const { return FTarget; }
  void SetTarget(TComponent* Value) {
    if (FTarget == Value) return;
    if (FTarget) FTarget->RemoveFreeNotification(this);
    FTarget = Value;
    if (FTarget) FTarget->FreeNotification(this);
  }
  // When set, deletes this component on hearing that Target went away.
  TComponent* DeleteOnRemoval = nullptr;

  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (FLog && AComponent != this)
      FLog->push_back(Name() + " hears " + AComponent->Name() + " (" + AComponent->ClassName() +
                      ")");
    if (AComponent == FTarget) {
      FTarget = nullptr;
      TComponent* Doomed = std::exchange(DeleteOnRemoval, nullptr);
      if (Doomed && FAlive && FAlive->count(Doomed)) delete Doomed;
    }
  }

private:
  TComponent* FTarget = nullptr;
  std::vector<String>* FLog;
  std::set<TComponent*>* FAlive;
};

class TSpecialLinker : public TLinker {
  GW_CLASS(TSpecialLinker, TLinker)

public:
  using TLinker::TLinker;
};

GW_DEFINE_CLASS(TLinker) {}
GW_DEFINE_CLASS(TSpecialLinker) {}

TLinker* Named(TComponent* Owner, const char* Name, std::vector<String>* Log = nullptr) {
  auto* Result = new TLinker(Owner, Log);
  Result->SetName(Name);
  return Result;
}

TEST(Components, OwnersListAndFreeWhatTheyOwn) {
  auto* Form = new TComponent(nullptr);
  auto* A = Named(Form, "A");
  auto* B = Named(Form, "B");
  auto* C = Named(B, "C");
  EXPECT_EQ(Form->ComponentCount(), 2);
  EXPECT_EQ(Form->Components(1), B);
  EXPECT_EQ(B->ComponentIndex(), 1);
  EXPECT_EQ(Form->ComponentIndex(), -1);
  EXPECT_EQ(C->Owner(), B);
  EXPECT_EQ(Form->FindComponent("b"), B);
  EXPECT_EQ(Form->FindComponent("C"), nullptr); // only direct ones
  EXPECT_EQ(Form->FindComponent(""), nullptr);

  B->SetComponentIndex(-5);
  EXPECT_EQ(Form->Components(0), B);
  B->SetComponentIndex(99);
  EXPECT_EQ(Form->Components(1), B);
  EXPECT_EQ(A->ComponentIndex(), 0);

  try {
    Form->Components(2);
    FAIL();
  } catch (const EListError& E) {
    EXPECT_STREQ(E.what(), "List index out of bounds (2)");
  }

  // Moving to another owner leaves the first.
  C->SetName("C");
  Form->InsertComponent(C);
  EXPECT_EQ(B->ComponentCount(), 0);
  EXPECT_EQ(C->Owner(), Form);
  Form->RemoveComponent(A);
  EXPECT_EQ(A->Owner(), nullptr);
  EXPECT_EQ(Form->ComponentCount(), 2);
  delete A;
  delete Form; // frees B and C (ASan checks)
}

TEST(Components, NamesAreValidAndUniqueAmongSiblings) {
  TComponent Form(nullptr);
  auto* First = Named(&Form, "Button1");
  auto* Second = new TLinker(&Form);
  struct TCase {
    const char* Name;
    const char* Message; // nullptr: accepted
  };
  const TCase Cases[] = {
      {"1Button", "'1Button' is not a valid component name"},
      {"Button 2", "'Button 2' is not a valid component name"},
      {"Button.2", "'Button.2' is not a valid component name"},
      {"button1", "A component named button1 already exists"},
      {"BUTTON1", "A component named BUTTON1 already exists"},
      {"_Button2", nullptr},
      {"", nullptr},
  };
  for (const TCase& Case : Cases) {
    try {
      Second->SetName(Case.Name);
      EXPECT_EQ(Case.Message, nullptr) << Case.Name;
      EXPECT_EQ(Second->Name(), Case.Name);
    } catch (const EComponentError& E) {
      ASSERT_NE(Case.Message, nullptr) << Case.Name;
      EXPECT_EQ(E.Message(), Case.Message);
      EXPECT_NE(Second->Name(), Case.Name);
    }
  }
  // Renaming itself in another case is fine; empty names never clash.
  First->SetName("BUTTON1");
  EXPECT_EQ(First->Name(), "BUTTON1");
  new TLinker(&Form);
  EXPECT_EQ(Form.ComponentCount(), 3);

  // A named component cannot join an owner that has that name already.
  TLinker Stranger(nullptr);
  Stranger.SetName("Button1");
  EXPECT_THROW(Form.InsertComponent(&Stranger), EComponentError);
  EXPECT_EQ(Stranger.Owner(), nullptr);
  // Without an owner any valid name goes.
  EXPECT_THROW(Stranger.SetName("a-b"), EComponentError);
}

TEST(Components, OwnershipCyclesAreRefused) {
  auto* Root = new TComponent(nullptr);
  auto* Child = new TComponent(Root);
  auto* GrandChild = new TComponent(Child);
  EXPECT_THROW(GrandChild->InsertComponent(Root), EComponentError);
  EXPECT_THROW(Child->InsertComponent(Child), EComponentError);
  EXPECT_EQ(Root->Owner(), nullptr);
  delete Root;
}

TEST(Components, FreeNotificationsReachHoldersWithTheWholeObject) {
  std::vector<String> Log;
  auto* Form1 = Named(nullptr, "Form1", &Log); // watches its own component
  auto* Form2 = new TComponent(nullptr);
  auto* Table = new TSpecialLinker(Form1, &Log);
  Table->SetName("Table");
  auto* Source = Named(Form2, "Source", &Log);   // another owner: free notification
  auto* Sibling = Named(Form1, "Sibling", &Log); // same owner: the owner tells it
  auto* Loose = Named(nullptr, "Loose", &Log);   // no owner
  for (TLinker* Holder : {Source, Sibling, Loose})
    Holder->SetTarget(Table);
  EXPECT_TRUE(Table->ComponentState().Contains(csFreeNotification));

  delete Table;
  std::sort(Log.begin(), Log.end());
  // Each hears it once, while it was still a TSpecialLinker.
  EXPECT_EQ(Log, (std::vector<String>{"Form1 hears Table (TSpecialLinker)",
                                      "Loose hears Table (TSpecialLinker)",
                                      "Sibling hears Table (TSpecialLinker)",
                                      "Source hears Table (TSpecialLinker)"}));
  for (TLinker* Holder : {Source, Sibling, Loose})
    EXPECT_EQ(Holder->Target(), nullptr);

  // A withdrawn notification is not sent.
  Log.clear();
  auto* Other = Named(Form1, "Other", &Log);
  Loose->SetTarget(Other);
  Loose->SetTarget(nullptr);
  delete Other;
  EXPECT_TRUE(std::none_of(Log.begin(), Log.end(),
                           [](const String& Line) { return Line.starts_with("Loose"); }));
  delete Loose;
  delete Form1;
  delete Form2;
}

// An owned component freed by a sibling while the owner tells them of a
// notification hears nothing; the others hear it once.
TEST(Components, OwnedComponentsMayFreeEachOtherWhileTheOwnerTellsThem) {
  struct TActing : TComponent {
    using TComponent::TComponent;
    Integer* Heard = nullptr;
    std::function<void()> Action;
    void Notification(TComponent* AComponent, TOperation Operation) override {
      TComponent::Notification(AComponent, Operation);
      if (Operation != opInsert || AComponent == this) return;
      ++*Heard;
      if (Action) Action();
    }
  };
  TComponent Owner(nullptr);
  Integer FirstHeard = 0, VictimHeard = 0, LastHeard = 0;
  auto Make = [&](Integer& Heard) {
    auto* Result = new TActing(&Owner);
    Result->Heard = &Heard;
    return Result;
  };
  // Told from the last owned to the first.
  Make(LastHeard);
  auto* Victim = Make(VictimHeard);
  auto* First = Make(FirstHeard);
  FirstHeard = VictimHeard = LastHeard = 0;
  First->Action = [&] { FreeAndNil(Victim); };
  new TComponent(&Owner);
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(FirstHeard, 1);
  EXPECT_EQ(VictimHeard, 0);
  EXPECT_EQ(LastHeard, 1);
  EXPECT_EQ(Owner.ComponentCount(), 3);
}

TEST(Components, DestroyingMarksOwnedComponentsFirst) {
  auto* Owner = new TComponent(nullptr);
  auto* Probe = new TComponent(new TComponent(Owner));
  EXPECT_FALSE(Probe->ComponentState().Contains(csDestroying));
  Owner->Destroying();
  EXPECT_TRUE(Probe->ComponentState().Contains(csDestroying));
  delete Owner;
}

// Components linking each other across two owners and none, destroyed in
// every order, forms included: every link is cleared before its target goes
// (ASan finds any dangling access), a handler that deletes a third component
// included.
TEST(Components, MutualLinksSurviveEveryDestructionOrder) {
  int Orders = 0;
  std::vector<int> Order{0, 1, 2, 3, 4, 5};
  do {
    std::set<TComponent*> Alive;
    auto* Form1 = new TLinker(nullptr, nullptr, &Alive);
    auto* Form2 = new TLinker(nullptr, nullptr, &Alive);
    TComponent* Owners[] = {Form1, Form1, Form2, nullptr};
    TLinker* Objects[6];
    for (int I = 0; I < 4; ++I)
      Objects[I] = new TLinker(Owners[I], nullptr, &Alive);
    Objects[4] = Form1;
    Objects[5] = Form2;
    for (int I = 0; I < 4; ++I)
      Objects[I]->SetTarget(Objects[(I + 1) % 4]);
    Form1->SetTarget(Objects[3]);
    Form2->SetTarget(Objects[0]);
    // Hearing that its target went away, link 1 deletes link 3.
    Objects[1]->DeleteOnRemoval = Objects[3];
    for (int Step : Order)
      if (Alive.count(Objects[Step])) delete Objects[Step];
    if (Alive.count(Objects[3])) delete Objects[3];
    EXPECT_TRUE(Alive.empty());
    ++Orders;
  } while (std::next_permutation(Order.begin(), Order.end()));
  EXPECT_EQ(Orders, 720);
}

TEST(Components, StateFlagsAndLoaded) {
  auto* Form = new TComponent(nullptr);
  auto* Child = new TComponent(Form);
  Form->SetDesigning(true);
  EXPECT_TRUE(Child->ComponentState().Contains(csDesigning));
  auto* Late = new TComponent(Form); // joins a designing owner
  EXPECT_TRUE(Late->ComponentState().Contains(csDesigning));
  Form->SetDesigning(false, false);
  EXPECT_FALSE(Form->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(Child->ComponentState().Contains(csDesigning));
  Form->SetAncestor(true);
  EXPECT_TRUE(Late->ComponentState().Contains(csAncestor));

  Child->IncludeState(csLoading);
  Child->Loaded();
  EXPECT_FALSE(Child->ComponentState().Contains(csLoading));
  Child->Updating();
  EXPECT_TRUE(Child->ComponentState().Contains(csUpdating));
  Child->Updated();
  EXPECT_FALSE(Child->ComponentState().Contains(csUpdating));
  EXPECT_TRUE(Child->ComponentStyle().Contains(csInheritable));
  Child->SetSubComponent(true);
  EXPECT_TRUE(Child->ComponentStyle().Contains(csSubComponent));
  Child->SetName("Child");
  EXPECT_EQ(Child->GetNamePath(), "Child");
  EXPECT_EQ(Child->GetOwner(), Form);
  delete Form;
}

TEST(Components, VirtualConstructorTakesTheOwner) {
  TComponent Form(nullptr);
  TComponentClass Class = TSpecialLinker::StaticClass();
  TComponent* Made = Class.Create(&Form);
  EXPECT_EQ(Made->ClassName(), "TSpecialLinker");
  EXPECT_EQ(Made->Owner(), &Form);
  EXPECT_TRUE(TComponent::StaticClass()->CanCreate());
}

// Records what a component asks its filer to store.
class TRecordingFiler : public TFiler {
public:
  explicit TRecordingFiler(TStream& Stream) : TFiler(Stream) {}
  void DefineProperty(const String& Name, TReaderProc, TWriterProc, bool HasData) override {
    Defined.push_back(Name + (HasData ? "+" : "-"));
  }
  void DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc, bool HasData) override {
    Defined.push_back(Name + (HasData ? "+" : "-"));
  }
  std::vector<String> Defined;
};

TEST(Components, DesignPositionIsStoredOnlyWhenSet) {
  TMemoryStream Stream;
  TComponent Component(nullptr);
  TRecordingFiler Quiet(Stream);
  Component.DefineProperties(&Quiet);
  EXPECT_EQ(Quiet.Defined, (std::vector<String>{"Left-", "Top-"}));
  Component.SetDesignInfo(Integer(16 << 16 | 8));
  TRecordingFiler Positioned(Stream);
  Component.DefineProperties(&Positioned);
  EXPECT_EQ(Positioned.Defined, (std::vector<String>{"Left+", "Top+"}));
}

} // namespace
