#include <gtest/gtest.h>

#include <map>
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

TEST(ForEachStillListed, EntriesKeptByIdAreToldWhileStillListed) {
  std::map<int, int> Live{{1, 10}, {2, 20}, {3, 30}};
  std::vector<int> Told;
  ForEachStillListed(
      std::vector<int>{1, 2, 3}, [&](int Id) { return Live.contains(Id); },
      [&](int Id) {
        Told.push_back(Live.at(Id));
        Live.erase(3);
      });
  EXPECT_EQ(Told, (std::vector<int>{10, 20}));
}
