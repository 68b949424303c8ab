#include <gtest/gtest.h>

#include <vector>

#include "core/gwClasses.h"
#include "platform/rtl/Exceptions.h"

namespace {

struct ItemSetup {
  Integer Width, MinWidth;
  bool Fixed;
};

struct DistributionCase {
  const char* Name;
  std::vector<ItemSetup> Items;
  Integer Available;
  std::vector<Integer> Expected;
};

std::vector<Integer> Distribute(const std::vector<ItemSetup>& Items, Integer Available) {
  TgwAutoWidthObject Object(static_cast<Integer>(Items.size()));
  for (const ItemSetup& Setup : Items) {
    TgwAutoWidthItem* Item = Object.AppendEntry();
    EXPECT_EQ(Item->AutoWidth, -1);
    Item->Width = Setup.Width;
    Item->MinWidth = Setup.MinWidth;
    Item->Fixed = Setup.Fixed;
  }
  Object.SetAvailableWidth(Available);
  Object.Distribute();
  std::vector<Integer> Result;
  for (Integer I = 0; I < Object.Count(); ++I)
    Result.push_back(Object.EntryAt(I)->AutoWidth);
  return Result;
}

TEST(gwAutoWidth, DistributionTable) {
  const DistributionCase Cases[] = {
      {"rounded shares add up",
       {{100, 10, false}, {100, 10, false}, {100, 10, false}},
       200,
       {67, 66, 67}},
      {"fixed keeps its width",
       {{50, 0, true}, {100, 0, false}, {100, 0, false}},
       250,
       {50, 100, 100}},
      {"minimum fixes and restarts",
       {{100, 10, false}, {100, 10, false}, {20, 30, false}},
       110,
       {40, 40, 30}},
      {"all fixed", {{30, 0, true}, {70, 0, true}}, 500, {30, 70}},
      {"natural widths sum to zero", {{0, 5, false}, {0, 0, false}}, 100, {5, 0}},
      {"share equal to minimum counts as fixed", {{50, 25, false}, {50, 0, false}}, 50, {25, 25}},
      {"growing", {{10, 0, false}, {30, 0, false}}, 100, {25, 75}},
      {"single free item takes everything", {{10, 0, false}}, 333, {333}},
      {"no width available: minimums", {{100, 7, false}, {100, 3, false}}, 0, {7, 3}},
      {"zero-width item fixed at its minimum", {{0, 4, false}, {100, 90, false}}, 50, {4, 90}},
      // A free item of natural width 0 always has share 0, so only a negative
      // minimum leaves it free; when the last other item then takes the rest
      // of the width it would keep -1: it gets its minimum, at least 0.
      {"zero-width item left when width runs out", {{0, -3, false}, {100, 90, false}}, 50, {0, 90}},
      {"zero-width item left, others shared", {{100, 0, false}, {0, -1, false}}, 80, {80, 0}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(Distribute(C.Items, C.Available), C.Expected) << C.Name;
}

TEST(gwAutoWidth, SharesAlwaysFillTheWidthExactly) {
  for (Integer Available = 0; Available < 400; Available += 7) {
    const std::vector<Integer> Widths = Distribute(
        {{13, 0, false}, {29, 0, false}, {41, 0, false}, {7, 0, false}, {3, 0, false}}, Available);
    Integer Sum = 0;
    for (Integer W : Widths)
      Sum += W;
    EXPECT_EQ(Sum, Available) << Available;
  }
}

TEST(gwAutoWidth, TotalWidthAndIndexErrors) {
  TgwAutoWidthObject Object(0);
  EXPECT_EQ(Object.TotalWidth(), 0);
  Object.AppendEntry()->Width = 12;
  Object.AppendEntry()->Width = 30;
  EXPECT_EQ(Object.TotalWidth(), 42);
  EXPECT_EQ(Object.Count(), 2);
  try {
    Object.EntryAt(2);
    FAIL() << "no exception";
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (2)");
  }
  EXPECT_THROW(Object.EntryAt(-1), EListError);
}

} // namespace
