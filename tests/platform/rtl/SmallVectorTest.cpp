// The small vector across its inline capacity: copies, moves and edits keep
// the elements, free what they own exactly once (the sanitizers watch), and
// stay inline while the elements fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/SmallVector.h"

namespace {

using TStrings = TSmallVector<std::string, 3>;

// Texts long enough to live on the heap themselves.
std::vector<std::string> Texts(std::size_t Count, const char* Tag) {
  std::vector<std::string> Result;
  for (std::size_t I = 0; I < Count; ++I)
    Result.push_back(std::string(Tag) + " element number " + std::to_string(I) + " of the set");
  return Result;
}

TStrings Make(std::size_t Count, const char* Tag) {
  TStrings Result;
  for (const std::string& Each : Texts(Count, Tag))
    Result.push_back(Each);
  return Result;
}

std::vector<std::string> VectorContents(const TStrings& V) {
  return {V.begin(), V.end()};
}

} // namespace

// Every pair of sizes around the inline capacity, for each way a value moves
// into another.
TEST(SmallVector, CopiesAndMovesKeepTheElementsAcrossTheInlineCapacity) {
  const std::size_t Sizes[] = {0, 1, 3, 4, 9};
  for (std::size_t From : Sizes)
    for (std::size_t To : Sizes) {
      SCOPED_TRACE(std::to_string(From) + " into " + std::to_string(To));
      const std::vector<std::string> Expected = Texts(From, "source");
      {
        TStrings Source = Make(From, "source");
        TStrings Target = Make(To, "target");
        Target = Source;
        EXPECT_EQ(VectorContents(Target), Expected);
        EXPECT_EQ(VectorContents(Source), Expected);
        EXPECT_EQ(Target.IsInline(), To <= 3 && From <= 3);
      }
      {
        TStrings Source = Make(From, "source");
        TStrings Target = Make(To, "target");
        Target = std::move(Source);
        EXPECT_EQ(VectorContents(Target), Expected);
        EXPECT_TRUE(Source.empty()); // and usable
        EXPECT_TRUE(Source.IsInline());
        Source.push_back("reused");
        EXPECT_EQ(Source.size(), 1u);
      }
      {
        TStrings Source = Make(From, "source");
        TStrings Copied(Source);
        TStrings Moved(std::move(Source));
        EXPECT_EQ(VectorContents(Copied), Expected);
        EXPECT_EQ(VectorContents(Moved), Expected);
        EXPECT_EQ(Moved.IsInline(), From <= 3);
      }
    }
}

TEST(SmallVector, SelfAssignmentAndAppendingAnOwnElementWhileGrowing) {
  TStrings V = Make(3, "own");
  TStrings& Alias = V;
  V = Alias;
  V = std::move(Alias);
  EXPECT_EQ(VectorContents(V), Texts(3, "own"));
  // The fourth element is a copy of the first, made before the elements move
  // to the heap.
  V.push_back(V.front());
  V.emplace_back(V[1]);
  ASSERT_EQ(V.size(), 5u);
  EXPECT_FALSE(V.IsInline());
  EXPECT_EQ(V[3], V[0]);
  EXPECT_EQ(V[4], V[1]);
}

TEST(SmallVector, EditsInPlace) {
  TSmallVector<int, 4> V{1, 2, 3, 4, 5, 6};
  V.erase(V.begin() + 1, V.begin() + 3);
  EXPECT_EQ(std::vector<int>(V.begin(), V.end()), (std::vector<int>{1, 4, 5, 6}));
  V.resize(2);
  V.resize(4);
  EXPECT_EQ(std::vector<int>(V.begin(), V.end()), (std::vector<int>{1, 4, 0, 0}));
  V.pop_back();
  V.back() = 9;
  EXPECT_EQ(V, (TSmallVector<int, 4>{1, 4, 9}));
  EXPECT_NE(V, (TSmallVector<int, 4>{1, 4}));
  const std::vector<int> Source{7, 8};
  EXPECT_EQ((TSmallVector<int, 4>(Source.begin(), Source.end())), (TSmallVector<int, 4>{7, 8}));
  V.clear();
  EXPECT_TRUE(V.empty());
}
