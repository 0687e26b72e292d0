#include <gtest/gtest.h>

#include "engine/holders/MakeUniqueItemName.h"

namespace {

TEST(MakeUniqueItemName, EqualDisplayNamesAllSurviveInItemOrder) {
  struct Case {
    std::vector<std::string> items;
    std::vector<std::string> keys;  // in item order
  };
  const Case cases[] = {
      {{"Camera", "Camera", "Camera"}, {"Camera", "Camera1", "Camera2"}},
      {{"Mic", "Mic", "Mic1"}, {"Mic", "Mic1", "Mic11"}},
      {{"A", "B"}, {"A", "B"}},
      {{"", ""}, {"", "1"}},
  };
  for (const Case& c : cases) {
    std::map<std::string, int> map;
    std::vector<std::string> keys;
    for (size_t i = 0; i < c.items.size(); ++i) {
      keys.push_back(MakeUniqueItemName(c.items[i], map));
      map[keys.back()] = static_cast<int>(i);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
