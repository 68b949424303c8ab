#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/classes/ObjectPool.h"
#include "platform/classes/Objects.h"
#include "platform/classes/TypInfo.h"

namespace {

class TPooledThing : public TObject {
  GW_CLASS(TPooledThing, TObject)
  GW_POOLED

public:
  explicit TPooledThing(String* Seen = nullptr) : FSeen(Seen) {}
  void BeforeDestruction() override {
    if (FSeen) *FSeen = ClassName();
  }

private:
  String* FSeen;
};

// Larger, so it takes slots of another size.
class TLargerPooledThing : public TPooledThing {
  GW_CLASS(TLargerPooledThing, TPooledThing)

public:
  using TPooledThing::TPooledThing;
  char Payload[200] = {};
};

class TOtherBase {
public:
  virtual ~TOtherBase() = default;
  int Tag = 7;
};

// TObject is not at the start of the object: the slot starts at the whole.
// (GCC cannot see that the destroying delete finds the start.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
class TPooledWithTwoBases : public TOtherBase, public TLargerPooledThing {
  GW_CLASS(TPooledWithTwoBases, TLargerPooledThing)

public:
  using TLargerPooledThing::TLargerPooledThing;
};
#pragma GCC diagnostic pop

class TThrowingPooledThing : public TPooledThing {
  GW_CLASS(TThrowingPooledThing, TPooledThing)

public:
  explicit TThrowingPooledThing(bool Throw) {
    if (Throw) throw std::runtime_error("refused");
  }
};

GW_DEFINE_CLASS(TPooledThing) {}
GW_DEFINE_CLASS(TLargerPooledThing) {}
GW_DEFINE_CLASS(TPooledWithTwoBases) {}
GW_DEFINE_CLASS(TThrowingPooledThing) {}

class ObjectPool : public testing::Test {
protected:
  void SetUp() override {
    FWasOn = PoolingOn();
    SetPooling(true);
  }
  void TearDown() override { SetPooling(FWasOn); }

private:
  bool FWasOn = false;
};

TEST_F(ObjectPool, DeletedObjectsGiveTheirSlotToTheNextOfTheirSize) {
  // However the object ends, its slot is the next one made at its size;
  // BeforeDestruction still runs on the whole object.
  struct TCase {
    const char* Name;
    TObject* (*Make)(String*);
    const char* Class;
  };
  const TCase Cases[] = {
      {"plain", [](String* S) -> TObject* { return new TPooledThing(S); }, "TPooledThing"},
      {"larger", [](String* S) -> TObject* { return new TLargerPooledThing(S); },
       "TLargerPooledThing"},
      {"two bases", [](String* S) -> TObject* { return new TPooledWithTwoBases(S); },
       "TPooledWithTwoBases"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    String Seen;
    TObject* First = Case.Make(&Seen);
    void* FirstMemory = dynamic_cast<void*>(First);
    delete First; // through TObject*
    EXPECT_EQ(Seen, Case.Class);
    std::unique_ptr<TObject> Second(Case.Make(nullptr));
    EXPECT_EQ(dynamic_cast<void*>(Second.get()), FirstMemory);
  }
  // Slots of different sizes are not shared.
  auto* Small = new TPooledThing;
  void* SmallMemory = Small;
  delete Small;
  std::unique_ptr<TLargerPooledThing> Large(new TLargerPooledThing);
  EXPECT_NE(static_cast<void*>(Large.get()), SmallMemory);
  std::unique_ptr<TPooledThing> SmallAgain(new TPooledThing);
  EXPECT_EQ(static_cast<void*>(SmallAgain.get()), SmallMemory);
}

TEST_F(ObjectPool, AConstructorThatThrowsGivesItsSlotBack) {
  void* Memory = PoolAllocate(sizeof(TThrowingPooledThing));
  PoolRelease(Memory);
  EXPECT_THROW(delete new TThrowingPooledThing(true), std::runtime_error);
  std::unique_ptr<TThrowingPooledThing> Made(new TThrowingPooledThing(false));
  EXPECT_EQ(static_cast<void*>(Made.get()), Memory);
}

TEST_F(ObjectPool, LiveSlotsNeverOverlapAndKeepTheirBytes) {
  // Sizes around the slot steps, past a block, and beyond the pooled sizes
  // (those come from the heap); some made with pooling off, all freed with
  // it on, in an order that refills the free lists before the next round.
  const std::size_t Sizes[] = {1, 15, 16, 17, 200, 2047, 2048, 2049, 70000};
  for (int Round = 0; Round < 3; ++Round) {
    struct TLive {
      unsigned char* Memory;
      std::size_t Size;
      unsigned char Fill;
    };
    std::vector<TLive> Live;
    for (int Index = 0; Index < 900; ++Index) {
      SetPooling(Index % 7 != 3);
      const std::size_t Size = Sizes[Index % std::size(Sizes)];
      auto* Memory = static_cast<unsigned char*>(PoolAllocate(Size));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(Memory) % alignof(std::max_align_t), 0u);
      const auto Fill = static_cast<unsigned char>(Index * 31 + Round);
      std::memset(Memory, Fill, Size);
      Live.push_back({Memory, Size, Fill});
    }
    SetPooling(true);
    for (std::size_t Index = 0; Index < Live.size(); ++Index) {
      const TLive& Each = Live[(Index * 7) % Live.size()];
      for (std::size_t Byte = 0; Byte < Each.Size; Byte += 13)
        ASSERT_EQ(Each.Memory[Byte], Each.Fill) << "size " << Each.Size;
      ASSERT_EQ(Each.Memory[Each.Size - 1], Each.Fill);
    }
    for (std::size_t Index = 0; Index < Live.size(); ++Index)
      PoolRelease(Live[(Index * 7) % Live.size()].Memory);
  }
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer still reports a pooled object touched after delete, and a
// slot freed twice.
using ObjectPoolDeathTest = ObjectPool;

TEST_F(ObjectPoolDeathTest, TheSanitizerSeesFreedSlots) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(
      {
        auto* Thing = new TLargerPooledThing;
        char* Payload = Thing->Payload;
        delete Thing;
        Payload[10] = 1;
      },
      "use-after-poison");
  EXPECT_DEATH(
      {
        void* Memory = PoolAllocate(64);
        PoolRelease(Memory);
        PoolRelease(Memory);
      },
      "use-after-poison");
}

TEST(ObjectPoolSanitized, PooledClassesTakeOrdinaryAllocationsUnlessAsked) {
  // So that the sanitizer's own checks (freed memory kept aside, leaks)
  // cover every pooled class in the other tests.
  EXPECT_FALSE(PoolingOn());
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(
      {
        auto* Thing = new TLargerPooledThing;
        char* Payload = Thing->Payload;
        delete Thing;
        Payload[10] = 1;
      },
      "heap-use-after-free");
}
#endif

} // namespace
