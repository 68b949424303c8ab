#pragma once
// Slot numbers by the hash of what the slot holds, in one open-addressed
// table: each bucket keeps the hash's low half beside the slot, so a look-up
// reads one run of neighbouring buckets and asks about the slot only when the
// halves agree, and a removal moves the later buckets back without reading
// any slot.

#include <cstddef>
#include <cstdint>
#include <vector>

class TTextSlotIndex {
public:
  static constexpr std::uint32_t None = ~std::uint32_t(0);

  // The slot under Hash for which Holds(Slot) is true, or None.
  template <class THolds> std::uint32_t Find(std::size_t Hash, THolds&& Holds) const {
    if (FBuckets.empty()) return None;
    const std::uint32_t Low = std::uint32_t(Hash);
    for (std::size_t At = Low & FMask;; At = (At + 1) & FMask) {
      const TBucket& Bucket = FBuckets[At];
      if (Bucket.Slot == None) return None;
      if (Bucket.Hash == Low && Holds(Bucket.Slot)) return Bucket.Slot;
    }
  }
  // Asks for the bucket a look-up of Hash reads first.
  void FetchBucket(std::size_t Hash) const {
    if (!FBuckets.empty()) __builtin_prefetch(&FBuckets[std::uint32_t(Hash) & FMask]);
  }
  // Slot must not be in the index already.
  void Add(std::size_t Hash, std::uint32_t Slot);
  // Removes Slot, added under Hash; nothing when it is not there.
  void Remove(std::size_t Hash, std::uint32_t Slot);
  std::size_t Count() const { return FCount; }

private:
  struct TBucket {
    std::uint32_t Hash = 0;
    std::uint32_t Slot = None;
  };
  std::vector<TBucket> FBuckets;
  std::size_t FMask = 0;
  std::size_t FCount = 0;

  void Place(TBucket Bucket);
  void Grow();
};
