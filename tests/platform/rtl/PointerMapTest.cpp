// The pointer map against the standard map under random additions and
// removals: removals shift the entries behind them back, so every key must
// stay findable across runs, wrap-around and growth.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/rtl/PointerMap.h"

namespace {

using TKey = const void*;

TKey KeyOf(std::uintptr_t Bits) {
  return reinterpret_cast<TKey>(Bits);
}

TEST(PointerMapTest, AgreesWithTheStandardMapUnderRandomEdits) {
  const struct {
    const char* Case;
    std::uintptr_t Stride; // small handles and aligned pointers
    int Pool;
  } Cases[] = {{"handles", 1, 40}, {"aligned pointers", 64, 300}, {"page pointers", 4096, 2000}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    std::mt19937 Random(7);
    TPointerMap<TKey, int> Map;
    std::unordered_map<TKey, int> Oracle;
    for (int Step = 0; Step < 20000; ++Step) {
      const TKey Key = KeyOf((1 + Random() % Case.Pool) * Case.Stride);
      if (Random() % 3 == 0) {
        Map.Erase(Key);
        Oracle.erase(Key);
      } else {
        Map[Key] = Step;
        Oracle[Key] = Step;
      }
      if (Step % 97 != 0) continue;
      ASSERT_EQ(Map.Size(), Oracle.size()) << Step;
      for (int K = 1; K <= Case.Pool; ++K) {
        const TKey Probe = KeyOf(K * Case.Stride);
        const auto Found = Oracle.find(Probe);
        const int* Value = Map.Find(Probe);
        ASSERT_EQ(Value != nullptr, Found != Oracle.end()) << Step << ' ' << K;
        if (Value) {
          ASSERT_EQ(*Value, Found->second) << Step << ' ' << K;
        }
      }
    }
  }
}

TEST(PointerMapTest, AnEmptyMapFindsNothingAndErasesQuietly) {
  TPointerMap<TKey, int> Map;
  EXPECT_EQ(Map.Find(KeyOf(8)), nullptr);
  Map.Erase(KeyOf(8));
  EXPECT_EQ(Map.Size(), 0u);
  EXPECT_EQ(Map[KeyOf(8)], 0); // value-initialised when added
  EXPECT_EQ(Map.Size(), 1u);
}

} // namespace
