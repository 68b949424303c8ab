#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Listeners.h"

TEST(ForEachListed, ListenersRemovedOrAddedMeanwhileAreSkipped) {
  std::vector<int> Live{1, 2, 3, 4};
  std::vector<int> Told;
  ForEachListed(Live, [&](int Each) {
    Told.push_back(Each);
    if (Each == 2) {
      std::erase(Live, 3); // removes a later one
      std::erase(Live, 2); // and itself
      Live.push_back(9);   // joins after the walk began
    }
  });
  EXPECT_EQ(Told, (std::vector<int>{1, 2, 4}));

  Told.clear();
  Live = {1, 2, 3};
  ForEachListed(
      Live,
      [&](int Each) {
        Told.push_back(Each);
        return Each != 2; // the owner of the list is gone: stop
      },
      TWalkOrder::LastToFirst);
  EXPECT_EQ(Told, (std::vector<int>{3, 2}));
}
