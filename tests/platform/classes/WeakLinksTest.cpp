#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"

namespace {

// Reports, from its teardown, whether a link to it still read it.
class TTeardownProbe : public TComponent {
  GW_CLASS(TTeardownProbe, TComponent)

public:
  TTeardownProbe(TComponent* AOwner, bool* SeenDuringTeardown)
      : TComponent(AOwner), FWatched(LinkObject(this)), FSeen(SeenDuringTeardown) {}
  ~TTeardownProbe() override { BeginDestruction(); }
  void BeforeDestruction() override {
    *FSeen = FWatched->Ref != nullptr;
    UnlinkObject(FWatched);
    TComponent::BeforeDestruction();
  }

private:
  TObjectLink* FWatched;
  bool* FSeen;
};

} // namespace
GW_DEFINE_CLASS(TTeardownProbe) {}

TEST(WeakLinks, EveryWayAnObjectEndsClearsItsLinks) {
  TObjectLink* ToPlain = nullptr;
  {
    TObject Plain; // not a component, no destructor of its own
    ToPlain = LinkObject(&Plain);
  }
  EXPECT_EQ(ToPlain->Ref, nullptr);
  UnlinkObject(ToPlain);

  bool Seen = true;
  auto* Owner = new TComponent(nullptr);
  auto* Owned = new TTeardownProbe(Owner, &Seen);
  {
    TWeakRef<TTeardownProbe> Ref(Owned);
    EXPECT_EQ(Ref.Get(), Owned);
    delete Owner;
    EXPECT_FALSE(Ref);
    EXPECT_EQ(Ref.Get(), nullptr);
  }
  EXPECT_FALSE(ObjectLinksActive());
}

TEST(WeakLinks, LinksReadNilFromTheStartOfTheTeardown) {
  // Handlers fired by a teardown must already find the object gone, however
  // it ends.
  bool Seen = true;
  delete new TTeardownProbe(nullptr, &Seen);
  EXPECT_FALSE(Seen);
  Seen = true;
  { TTeardownProbe OnStack(nullptr, &Seen); }
  EXPECT_FALSE(Seen);
  EXPECT_FALSE(ObjectLinksActive());
}

TEST(WeakLinks, CountsTheLiveLinksToOneObject) {
  TObject First, Second;
  TObjectLink* A = LinkObject(&First);
  TObjectLink* B = LinkObject(&First);
  TObjectLink* Other = LinkObject(&Second);
  EXPECT_EQ(ObjectLinkCount(&First), 2);
  UnlinkObject(A);
  EXPECT_EQ(ObjectLinkCount(&First), 1);
  EXPECT_EQ(ObjectLinkCount(&Second), 1);
  UnlinkObject(B);
  UnlinkObject(Other);
  EXPECT_EQ(ObjectLinkCount(&First), 0);
}

// A member link follows one object at a time and lets go of the last one.
TEST(WeakLinks, AMemberLinkFollowsTheObjectItWasLastGiven) {
  auto* First = new TObject;
  auto* Second = new TObject;
  {
    TWeakRef<TObject> Link;
    EXPECT_FALSE(Link);
    Link.Reset(First);
    EXPECT_EQ(Link.Get(), First);
    Link.Reset(Second);
    EXPECT_EQ(ObjectLinkCount(First), 0);
    EXPECT_EQ(Link.Get(), Second);
    delete Second;
    EXPECT_EQ(Link.Get(), nullptr);
    Link.Reset(First);
    EXPECT_TRUE(Link);
  }
  EXPECT_EQ(ObjectLinkCount(First), 0);
  EXPECT_FALSE(ObjectLinksActive());
  delete First;
}

// Freed links are handed out again: one taken anew answers for its new object
// only, whether the old one lives on, ends, or its link was freed after it ended.
TEST(WeakLinks, AFreedLinkTakenAgainFollowsOnlyItsNewObject) {
  auto* Old = new TObject;
  TObject New;
  TObjectLink* First = LinkObject(Old);
  UnlinkObject(First);
  TObjectLink* Second = LinkObject(&New);
  EXPECT_EQ(Second->Ref, &New);
  EXPECT_EQ(ObjectLinkCount(Old), 0);
  delete Old; // the object the reused link once followed
  EXPECT_EQ(Second->Ref, &New);

  auto* Gone = new TObject;
  TObjectLink* Stale = LinkObject(Gone);
  delete Gone;
  UnlinkObject(Stale); // freed after its object ended
  TObjectLink* Third = LinkObject(&New);
  EXPECT_EQ(Third->Ref, &New);
  EXPECT_EQ(ObjectLinkCount(&New), 2);
  UnlinkObject(Second);
  UnlinkObject(Third);
  EXPECT_EQ(ObjectLinkCount(&New), 0);
  EXPECT_FALSE(ObjectLinksActive());
}

TEST(WeakLinks, AnOwnedPartIsFreedByItsHolderUnlessSomethingFreedItFirst) {
  // The part's owner frees it with itself; the holder frees it only if it is
  // still there.
  auto* Owner = new TComponent(nullptr);
  {
    TOwnedRef<TComponent> Part(new TComponent(Owner));
    EXPECT_EQ(Owner->ComponentCount(), 1);
    TOwnedRef<TComponent> Moved(std::move(Part));
    EXPECT_FALSE(Part);
    EXPECT_TRUE(Moved);
  }
  EXPECT_EQ(Owner->ComponentCount(), 0); // the holder freed it

  {
    TOwnedRef<TComponent> Part(new TComponent(Owner));
    delete Owner; // frees the part first
    EXPECT_FALSE(Part);
    Part.Reset(new TComponent(nullptr));
    TWeakRef<TComponent> Replaced(Part.Get());
    Part.Reset(new TComponent(nullptr));
    EXPECT_FALSE(Replaced);
    TComponent* Released = Part.Release();
    EXPECT_FALSE(Part);
    delete Released;
  }
  EXPECT_FALSE(ObjectLinksActive());
}

TEST(WeakLinks, FireWhileAliveStopsAtTheStepThatFreesTheObject) {
  // Which step frees the object (-1: none), and the steps that run.
  struct TCase {
    int FreeingStep;
    std::vector<int> Ran;
    bool Alive;
  };
  const TCase Cases[] = {
      {-1, {0, 1, 2}, true}, {0, {0}, false}, {1, {0, 1}, false}, {2, {0, 1, 2}, false}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.FreeingStep);
    auto* Object = new TComponent(nullptr);
    TWeakRef<TComponent> Watch(Object);
    std::vector<int> Ran;
    const auto Step = [&](int I) {
      return [&, I] {
        Ran.push_back(I);
        if (I == C.FreeingStep) delete Object;
      };
    };
    EXPECT_EQ(FireWhileAlive(Object, Step(0), Step(1), Step(2)), C.Alive);
    EXPECT_EQ(Ran, C.Ran);
    delete Watch.Get();
  }
  EXPECT_FALSE(ObjectLinksActive());
}

// Many objects linked, unlinked and ended in random order: every link reads its
// object exactly until that object ends, and the counts kept per object agree
// with the links handed out (the per-object count is what lets an object with
// no links end without a walk over all of them).
TEST(WeakLinks, RandomLinkingAgreesWithAPlainModel) {
  constexpr int ObjectCount = 600;
  std::vector<TObject*> Objects;
  for (int I = 0; I < ObjectCount; ++I)
    Objects.push_back(new TObject);
  struct THeld {
    TObjectLink* Link;
    int Object;
  };
  std::vector<THeld> Held;
  std::vector<bool> Ended(ObjectCount, false);
  std::mt19937 Random(7);
  for (int Step = 0; Step < 20000; ++Step) {
    const int Which = int(Random() % ObjectCount);
    switch (Random() % 4) {
    case 0:
    case 1:
      if (!Ended[Which]) Held.push_back({LinkObject(Objects[Which]), Which});
      break;
    case 2:
      if (!Held.empty()) {
        const std::size_t At = Random() % Held.size();
        UnlinkObject(Held[At].Link);
        Held.erase(Held.begin() + std::ptrdiff_t(At));
      }
      break;
    default:
      if (!Ended[Which] && Random() % 8 == 0) {
        delete Objects[Which];
        Ended[Which] = true;
      }
    }
  }
  std::vector<int> Expected(ObjectCount, 0);
  for (const THeld& H : Held) {
    ASSERT_EQ(H.Link->Ref, Ended[H.Object] ? nullptr : Objects[H.Object]);
    if (!Ended[H.Object]) ++Expected[H.Object];
  }
  for (int I = 0; I < ObjectCount; ++I)
    if (!Ended[I]) {
      ASSERT_EQ(ObjectLinkCount(Objects[I]), Expected[I]) << I;
    }
  for (const THeld& H : Held)
    UnlinkObject(H.Link);
  for (int I = 0; I < ObjectCount; ++I)
    if (!Ended[I]) delete Objects[I];
  EXPECT_FALSE(ObjectLinksActive());
}

// Scope links nested as calls nest, some scopes left by an exception caught a
// few frames up, with objects ended at every depth: each link reads its object
// until that object's teardown begins and nil after, whatever lies above it.
TEST(WeakLinks, ScopeLinksFollowTheirObjectsAtEveryDepth) {
  constexpr int ObjectCount = 12;
  std::vector<TObject*> Objects(ObjectCount);
  std::vector<bool> Ended(ObjectCount);
  std::mt19937 Random(11);
  struct TUnwind {};
  std::function<void(int)> Enter = [&](int Depth) {
    const int Which = int(Random() % (ObjectCount + 1)); // ObjectCount: nil
    TObject* Object = Which < ObjectCount && !Ended[Which] ? Objects[Which] : nullptr;
    const TScopeLink Link(Object);
    for (int Step = 0; Step < 3; ++Step) {
      switch (Random() % 6) {
      case 0:
      case 1:
        if (Depth < 12) try {
            Enter(Depth + 1);
          } catch (const TUnwind&) {
            if (Random() % 2) throw;
          }
        break;
      case 2: {
        const int Victim = int(Random() % ObjectCount);
        if (!Ended[Victim]) delete Objects[Victim];
        Ended[Victim] = true;
        break;
      }
      case 3:
        if (Random() % 3 == 0) throw TUnwind{};
        break;
      default:
        break;
      }
      ASSERT_EQ(bool(Link), Object && !Ended[Which]) << "depth " << Depth;
    }
  };
  for (int Round = 0; Round < 300; ++Round) {
    for (int I = 0; I < ObjectCount; ++I) {
      // Components end through their teardown, plain objects in their destructor.
      Objects[I] = I % 2 ? new TObject : new TComponent(nullptr);
      Ended[I] = false;
    }
    try {
      Enter(0);
    } catch (const TUnwind&) {
    }
    // Every scope is left: a link taken now is alone on the stack.
    auto* Last = new TObject;
    const TScopeLink Link(Last);
    delete Last;
    EXPECT_FALSE(Link);
    for (int I = 0; I < ObjectCount; ++I)
      if (!Ended[I]) delete Objects[I];
  }
}
