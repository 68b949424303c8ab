#include <gtest/gtest.h>

#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"

namespace {

// Reports, from its teardown, whether a link to it still read it.
class TProbe : public TComponent {
  GW_CLASS(TProbe, TComponent)

public:
  TProbe(TComponent* AOwner, bool* SeenDuringTeardown)
      : TComponent(AOwner), FWatched(LinkObject(this)), FSeen(SeenDuringTeardown) {}
  ~TProbe() override { BeginDestruction(); }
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
GW_DEFINE_CLASS(TProbe) {}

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
  auto* Owned = new TProbe(Owner, &Seen);
  {
    TWeakRef<TProbe> Ref(Owned);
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
  delete new TProbe(nullptr, &Seen);
  EXPECT_FALSE(Seen);
  Seen = true;
  { TProbe OnStack(nullptr, &Seen); }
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
