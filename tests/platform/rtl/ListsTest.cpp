#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Lists.h"

namespace {

Pointer P(intptr_t Value) {
  return reinterpret_cast<Pointer>(Value);
}
intptr_t V(Pointer Ptr) {
  return reinterpret_cast<intptr_t>(Ptr);
}

std::vector<intptr_t> Values(const TList& List) {
  std::vector<intptr_t> Result;
  for (Pointer Item : List)
    Result.push_back(V(Item));
  return Result;
}

// Records every notification.
class TRecordingList : public TList {
public:
  ~TRecordingList() override { Clear(); }
  std::vector<std::pair<intptr_t, TListNotification>> Log;

protected:
  void Notify(Pointer Ptr, TListNotification Action) override { Log.push_back({V(Ptr), Action}); }
};

template <class F> String ListErrorOf(F&& Action) {
  try {
    Action();
  } catch (const EListError& Error) {
    return Error.Message();
  }
  return "(nothing raised)";
}

Integer CompareValues(Pointer A, Pointer B) {
  return V(A) < V(B) ? -1 : V(A) > V(B) ? 1 : 0;
}

} // namespace

TEST(PointerList, EditingKeepsOrderAndNotifies) {
  TRecordingList List;
  List.Add(P(1));
  List.Add(P(3));
  List.Insert(1, P(2));
  List.Insert(3, P(4));
  List.Add(nullptr); // nil items are kept but never notified
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{1, 2, 3, 4, 0}));
  EXPECT_EQ(List.IndexOf(P(3)), 2);
  EXPECT_EQ(List.IndexOf(P(9)), -1);
  EXPECT_EQ(V(List.First()), 1);
  EXPECT_EQ(V(List.Last()), 0);

  List.Log.clear();
  List.Delete(0);
  EXPECT_EQ(List.Remove(P(3)), 1);
  EXPECT_EQ(List.Remove(P(9)), -1);
  EXPECT_EQ(V(List.Extract(P(4))), 4);
  EXPECT_EQ(List.Extract(P(9)), nullptr);
  List.Put(0, P(7));
  using Log = std::vector<std::pair<intptr_t, TListNotification>>;
  EXPECT_EQ(List.Log,
            (Log{{1, lnDeleted}, {3, lnDeleted}, {4, lnExtracted}, {2, lnDeleted}, {7, lnAdded}}));
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{7, 0}));

  List.Log.clear();
  List.Pack();
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{7}));
  List.SetCount(3);
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{7, 0, 0}));
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.Log, (Log{{7, lnDeleted}}));
}

TEST(PointerList, ExchangeAndMove) {
  TList List;
  for (intptr_t I = 1; I <= 5; ++I)
    List.Add(P(I));
  List.Exchange(0, 4);
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{5, 2, 3, 4, 1}));
  List.Move(0, 3);
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{2, 3, 4, 5, 1}));
  List.Move(4, 0);
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{1, 2, 3, 4, 5}));
}

TEST(PointerList, BadIndexesRaiseTheListError) {
  TList List;
  List.Add(P(1));
  struct Case {
    const char* Name;
    std::function<void()> Action;
    const char* Message;
  } Cases[] = {
      {"Get", [&] { List.Get(1); }, "List index out of bounds (1)"},
      {"Get negative", [&] { List.Get(-1); }, "List index out of bounds (-1)"},
      {"Put", [&] { List.Put(2, nullptr); }, "List index out of bounds (2)"},
      {"Delete", [&] { List.Delete(1); }, "List index out of bounds (1)"},
      {"Insert", [&] { List.Insert(2, P(5)); }, "List index out of bounds (2)"},
      {"Exchange", [&] { List.Exchange(0, 3); }, "List index out of bounds (3)"},
      {"Move", [&] { List.Move(0, 1); }, "List index out of bounds (1)"},
      {"SetCount", [&] { List.SetCount(-1); }, "List count out of bounds (-1)"},
      {"SetCapacity", [&] { List.SetCapacity(0); }, "List capacity out of bounds (0)"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ListErrorOf(C.Action), C.Message) << C.Name;
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{1})); // nothing lost
  TList Empty;
  EXPECT_EQ(ListErrorOf([&] { Empty.First(); }), "List index out of bounds (0)");
  EXPECT_EQ(ListErrorOf([&] { Empty.Last(); }), "List index out of bounds (-1)");
}

TEST(PointerList, SortOrdersWithTheFunctionPointer) {
  TList List;
  for (intptr_t Value : {5, 3, 9, 1, 3, 7, 2, 8, 0, 6})
    List.Add(P(Value));
  List.Sort(CompareValues);
  EXPECT_EQ(Values(List), (std::vector<intptr_t>{0, 1, 2, 3, 3, 5, 6, 7, 8, 9}));
  TList Single;
  Single.Add(P(1));
  Single.Sort(CompareValues);
  TList Empty;
  Empty.Sort(CompareValues);
  EXPECT_EQ(Values(Single), (std::vector<intptr_t>{1}));
}

TEST(PointerList, SortGivesThePlatformsOrderOfEqualItems) {
  // Quicksort is not stable; callers see the platform's order of ties. Items
  // are packed as key * 100 + tag and compared by key only. The expected
  // orders come from the classic middle-pivot Hoare quicksort (recursing
  // left, looping right), run independently.
  auto ByKey = [](intptr_t A, intptr_t B) { return static_cast<Integer>(A / 100 - B / 100); };
  std::vector<intptr_t> Small = {301, 102, 303, 204, 105, 306, 207, 108};
  ListQuickSort(Small.data(), 0, static_cast<Integer>(Small.size()) - 1, ByKey);
  EXPECT_EQ(Small, (std::vector<intptr_t>{105, 102, 108, 207, 204, 301, 303, 306}));

  std::vector<intptr_t> Larger;
  for (intptr_t I = 0; I < 40; ++I)
    Larger.push_back(I * 37 % 11 * 100 + I);
  ListQuickSort(Larger.data(), 0, 39, ByKey);
  EXPECT_EQ(Larger, (std::vector<intptr_t>{33,  11,  22,  0,   136, 125, 114, 103,  217,  228,
                                           239, 206, 320, 331, 309, 434, 423, 401,  412,  526,
                                           537, 504, 515, 629, 607, 618, 732, 721,  710,  835,
                                           802, 824, 813, 938, 905, 916, 927, 1008, 1019, 1030}));
}

TEST(PointerList, SortSurvivesComparisonsThatAreNotOrderings) {
  struct Case {
    const char* Name;
    std::function<Integer(Pointer, Pointer)> Compare;
  } Cases[] = {
      {"always less", [](Pointer, Pointer) { return -1; }},
      {"always greater", [](Pointer, Pointer) { return 1; }},
      {"always equal", [](Pointer, Pointer) { return 0; }},
      {"random", [Random = std::mt19937(7)](
                     Pointer, Pointer) mutable { return static_cast<Integer>(Random() % 3) - 1; }},
      // Incomparable values answer "less" both ways, like variants.
      {"partial",
       [](Pointer A, Pointer B) {
         if (V(A) % 5 == 0 || V(B) % 5 == 0) return -1;
         return CompareValues(A, B);
       }},
  };
  for (const Case& C : Cases) {
    for (int Size : {2, 3, 17, 2000}) {
      TList List;
      for (int I = 0; I < Size; ++I)
        List.Add(P(I * 7919 % Size + 1));
      List.SortBy(C.Compare);
      std::vector<intptr_t> Sorted = Values(List);
      std::sort(Sorted.begin(), Sorted.end());
      std::vector<intptr_t> Expected(Size);
      for (int I = 0; I < Size; ++I)
        Expected[I] = I + 1;
      EXPECT_EQ(Sorted, Expected) << C.Name << " " << Size; // still a permutation
    }
  }
}

namespace {
struct TCounted {
  explicit TCounted(int& Alive) : FAlive(Alive) { ++FAlive; }
  ~TCounted() { --FAlive; }
  int& FAlive;
};
} // namespace

TEST(ObjectList, OwnsWhatItHoldsUnlessExtracted) {
  int Alive = 0;
  TCounted* Kept = nullptr;
  {
    TObjectListOf<TCounted> List;
    for (int I = 0; I < 4; ++I)
      List.Add(new TCounted(Alive));
    EXPECT_EQ(Alive, 4);
    List.Delete(0);
    EXPECT_EQ(Alive, 3);
    Kept = List.Extract(List[0]);
    EXPECT_EQ(Alive, 3);
    EXPECT_EQ(List.Count(), 2);
    List.SetItems(0, new TCounted(Alive)); // the replaced one is freed
    EXPECT_EQ(Alive, 3);
    List.SetOwnsObjects(false);
    TCounted* Loose = List.Last();
    List.Remove(Loose);
    delete Loose;
    List.SetOwnsObjects(true);
    EXPECT_EQ(Alive, 2);
  }
  EXPECT_EQ(Alive, 1); // the list freed the rest on destruction
  delete Kept;
  EXPECT_EQ(Alive, 0);
}
