#include "platform/graphics/TextSlotIndex.h"

namespace {
constexpr std::size_t FirstBuckets = 64;
} // namespace

void TTextSlotIndex::Add(std::size_t Hash, std::uint32_t Slot) {
  // At most three quarters full: a missing text's run of buckets stays short.
  if ((FCount + 1) * 4 > FBuckets.size() * 3) Grow();
  Place({std::uint32_t(Hash), Slot});
  ++FCount;
}

void TTextSlotIndex::Place(TBucket Bucket) {
  std::size_t At = Bucket.Hash & FMask;
  while (FBuckets[At].Slot != None)
    At = (At + 1) & FMask;
  FBuckets[At] = Bucket;
}

void TTextSlotIndex::Grow() {
  std::vector<TBucket> Old(FBuckets.empty() ? FirstBuckets : FBuckets.size() * 2);
  Old.swap(FBuckets);
  FMask = FBuckets.size() - 1;
  for (const TBucket& Bucket : Old)
    if (Bucket.Slot != None) Place(Bucket);
}

void TTextSlotIndex::Remove(std::size_t Hash, std::uint32_t Slot) {
  if (FBuckets.empty()) return;
  std::size_t Hole = std::uint32_t(Hash) & FMask;
  while (FBuckets[Hole].Slot != Slot) {
    if (FBuckets[Hole].Slot == None) return;
    Hole = (Hole + 1) & FMask;
  }
  // Later buckets of the run move back into the hole unless their home lies
  // after it (between the hole and them, going round).
  for (std::size_t At = (Hole + 1) & FMask; FBuckets[At].Slot != None; At = (At + 1) & FMask) {
    const std::size_t Home = FBuckets[At].Hash & FMask;
    if (((At - Home) & FMask) >= ((At - Hole) & FMask)) {
      FBuckets[Hole] = FBuckets[At];
      Hole = At;
    }
  }
  FBuckets[Hole] = TBucket();
  --FCount;
}
