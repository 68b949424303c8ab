#pragma once
// A map from pointers (or handles) to small values, for look-ups on hot paths
// where a node-based map's division and pointer chase show: open addressing
// with linear probing over a power-of-two table at most half full, Fibonacci
// hashing (which mixes every bit of the key into the slot, handles' low bits
// too). A removal shifts the entries behind it back, so a look-up never meets
// a gap inside a run. The null key is never stored.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class K, class V> class TPointerMap {
public:
  // The value of Key, nullptr when it has none.
  V* Find(K Key) {
    if (FUsed == 0) return nullptr;
    TSlot& Slot = FSlots[SlotOf(Key)];
    return Slot.Key ? &Slot.Value : nullptr;
  }
  const V* Find(K Key) const { return const_cast<TPointerMap*>(this)->Find(Key); }
  // The value of Key (not null), added value-initialised when missing.
  V& operator[](K Key) {
    if ((FUsed + 1) * 2 > FSlots.size()) Grow();
    TSlot& Slot = FSlots[SlotOf(Key)];
    if (!Slot.Key) {
      Slot.Key = Key;
      ++FUsed;
    }
    return Slot.Value;
  }
  void Erase(K Key) {
    if (FUsed == 0) return;
    const std::size_t At = SlotOf(Key);
    if (FSlots[At].Key) EraseAt(At);
  }
  std::size_t Size() const { return FUsed; }

private:
  struct TSlot {
    K Key{};
    V Value{};
  };

  std::size_t Home(K Key) const {
    const auto Bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(Key));
    return std::size_t((Bits * 0x9E3779B97F4A7C15ull) >> FShift);
  }
  // The slot holding Key, else the empty slot where it would go.
  std::size_t SlotOf(K Key) const {
    const std::size_t Mask = FSlots.size() - 1;
    std::size_t At = Home(Key);
    while (FSlots[At].Key && FSlots[At].Key != Key)
      At = (At + 1) & Mask;
    return At;
  }
  void EraseAt(std::size_t At) {
    const std::size_t Mask = FSlots.size() - 1;
    FSlots[At] = {};
    --FUsed;
    // Moves back every entry of the run whose home lies at or before the gap.
    for (std::size_t Next = (At + 1) & Mask; FSlots[Next].Key; Next = (Next + 1) & Mask) {
      const std::size_t Wanted = Home(FSlots[Next].Key);
      if (((Next - Wanted) & Mask) >= ((Next - At) & Mask)) {
        FSlots[At] = FSlots[Next];
        FSlots[Next] = {};
        At = Next;
      }
    }
  }
  void Grow() {
    std::vector<TSlot> Old(FSlots.empty() ? 16 : FSlots.size() * 2);
    Old.swap(FSlots);
    FShift = 64 - std::countr_zero(FSlots.size());
    for (const TSlot& Slot : Old)
      if (Slot.Key) FSlots[SlotOf(Slot.Key)] = Slot;
  }

  std::vector<TSlot> FSlots;
  std::size_t FUsed = 0;
  int FShift = 64;
};
