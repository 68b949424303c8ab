#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/OwningList.h"

namespace {

// An item that leaves its list when freed, and records the order of frees.
class TPart {
public:
  TPart(TOwningList<TPart>* AList, std::string AName, std::vector<std::string>& AFreed)
      : FList(AList), FName(std::move(AName)), FFreed(AFreed) {
    if (FList) FList->Add(this);
  }
  ~TPart() {
    FFreed.push_back(FName);
    if (FList) FList->Extract(this);
  }
  const std::string& Name() const { return FName; }

private:
  TOwningList<TPart>* FList;
  std::string FName;
  std::vector<std::string>& FFreed;
};

std::vector<std::string> Names(const TOwningList<TPart>& List) {
  std::vector<std::string> Result;
  for (const TPart* Part : List)
    Result.push_back(Part->Name());
  return Result;
}

using TNames = std::vector<std::string>;

} // namespace

TEST(OwningList, AnItemFreedOnItsOwnLeavesTheListAndTheListFreesTheRestLastFirst) {
  TNames Freed;
  {
    TOwningList<TPart> List;
    new TPart(&List, "a", Freed);
    auto* B = new TPart(&List, "b", Freed);
    new TPart(&List, "c", Freed);
    new TPart(&List, "d", Freed);
    delete B;
    EXPECT_EQ(Names(List), (TNames{"a", "c", "d"}));
    EXPECT_EQ(List.IndexOf(B), -1);
  }
  EXPECT_EQ(Freed, (TNames{"b", "d", "c", "a"}));
}

TEST(OwningList, DeleteClearAndExtractWithItemsThatLeaveAndItemsThatDoNot) {
  // Items that never call back (plain owned records) are freed all the same.
  for (const bool ItemsLeave : {true, false}) {
    SCOPED_TRACE(ItemsLeave);
    TNames Freed;
    TOwningList<TPart> List;
    for (const char* Name : {"a", "b", "c", "d"})
      List.Add(new TPart(ItemsLeave ? &List : nullptr, Name, Freed));
    if (ItemsLeave) // each added itself once already
      for (Integer I = List.Count() - 1; I >= 0; I -= 2)
        List.Extract(List[I]);
    ASSERT_EQ(Names(List), (TNames{"a", "b", "c", "d"}));

    List.Delete(1);
    EXPECT_EQ(Names(List), (TNames{"a", "c", "d"}));
    TPart* Kept = List[0];
    EXPECT_TRUE(List.Extract(Kept));
    EXPECT_FALSE(List.Extract(Kept));
    List.Move(1, 0);
    EXPECT_EQ(Names(List), (TNames{"d", "c"}));
    List.Insert(1, new TPart(nullptr, "e", Freed));
    List.Clear();
    EXPECT_TRUE(List.Empty());
    EXPECT_EQ(Freed, (TNames{"b", "c", "e", "d"}));
    delete Kept; // off the list: its destructor finds nothing to leave
  }
}

TEST(OwningList, BadIndexesRaiseTheListError) {
  TNames Freed;
  TOwningList<TPart> List;
  List.Add(new TPart(nullptr, "a", Freed));
  const auto Raises = [](auto Call) {
    try {
      Call();
    } catch (const EListError& E) {
      return E.Message() == "List index out of bounds (2)";
    }
    return false;
  };
  EXPECT_TRUE(Raises([&] { List.Items(2); }));
  EXPECT_TRUE(Raises([&] { List.Delete(2); }));
  EXPECT_TRUE(Raises([&] { List.Insert(2, nullptr); }));
  EXPECT_TRUE(Raises([&] { List.Move(0, 2); }));
  EXPECT_EQ(List.Count(), 1);
  EXPECT_TRUE(Freed.empty());
}
