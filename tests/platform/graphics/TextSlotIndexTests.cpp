// The shaper's index of slots by hash: after any mix of additions and
// removals every slot added and not removed is found under its hash, and no
// other, also where hashes meet, share their low half, or wrap round the
// end of the table.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "platform/graphics/TextSlotIndex.h"

namespace {

struct TMix {
  const char* Name;
  std::size_t HashSpace; // hashes drawn below this
  std::size_t HighBits;  // hashes that differ only above the low half
  std::uint32_t Slots;
};

const TMix Mixes[] = {
    {"spread", std::size_t(1) << 40, 1, 3000},
    {"crowded", 40, 1, 600},
    {"same low half", 8, 4, 400},
    // Near the end of a 64-bucket table, so runs wrap round.
    {"wrapping", 6, 1, 50},
};

TEST(TextSlotIndex, FindsExactlyTheSlotsAddedAndNotRemoved) {
  for (const TMix& Mix : Mixes) {
    SCOPED_TRACE(Mix.Name);
    std::mt19937_64 Random(7);
    TTextSlotIndex Index;
    std::map<std::uint32_t, std::size_t> Live; // slot -> hash
    auto HashOf = [&](std::size_t Low) {
      const std::size_t Hash = (std::size_t(Random() % Mix.HighBits) << 32) | Low;
      return Mix.HashSpace == 6 ? Hash + 58 : Hash;
    };
    for (int Step = 0; Step < 20000; ++Step) {
      const std::uint32_t Slot = std::uint32_t(Random() % Mix.Slots);
      auto Found = Live.find(Slot);
      if (Found == Live.end()) {
        const std::size_t Hash = HashOf(std::size_t(Random() % Mix.HashSpace));
        Index.Add(Hash, Slot);
        Live.emplace(Slot, Hash);
      } else {
        Index.Remove(Found->second, Slot);
        Live.erase(Found);
      }
      ASSERT_EQ(Index.Count(), Live.size());
      if (Step % 97 != 0) continue;
      for (const auto& [Each, Hash] : Live)
        ASSERT_EQ(Index.Find(Hash, [&](std::uint32_t At) { return At == Each; }), Each)
            << "step " << Step;
      for (std::uint32_t Gone = 0; Gone < Mix.Slots; ++Gone) {
        if (Live.count(Gone)) continue;
        for (std::size_t Low = 0; Low < 8; ++Low)
          ASSERT_EQ(Index.Find(HashOf(Low), [&](std::uint32_t At) { return At == Gone; }),
                    TTextSlotIndex::None)
              << "step " << Step;
      }
    }
  }
}

TEST(TextSlotIndex, RemovingWhatIsNotThereChangesNothing) {
  TTextSlotIndex Index;
  Index.Remove(5, 1);
  Index.Add(5, 1);
  Index.Add(5, 2);
  Index.Remove(5, 3);
  Index.Remove(6, 1);
  EXPECT_EQ(Index.Count(), 2u);
  EXPECT_EQ(Index.Find(5, [](std::uint32_t At) { return At == 2; }), 2u);
  EXPECT_EQ(Index.Find(5, [](std::uint32_t At) { return At == 1; }), 1u);
}

} // namespace
