#include <gtest/gtest.h>

#include "app/settings/screen_adapters.h"

TEST(ScreenAdapters, FirstRunChoiceFollowsTheAdaptersThatDriveScreens) {
  const std::vector<DXGI_OUTPUT_DESC> one(1);
  const std::vector<DXGI_OUTPUT_DESC> two(2);
  struct Case {
    const char* name;
    ScreenAdapters adapters;
    int gpuIndex;
    int monitorCompatible;
  };
  const Case cases[] = {
      {"none: the current choice stays", {}, 4, 0},
      {"one at index 0", {{0, two}}, 0, 0},
      {"one screen adapter behind one without outputs", {{1, one}}, 1, 0},
      {"two: the lower index and compatibility on", {{2, one}, {5, two}}, 2, 1},
      {"three", {{0, one}, {1, one}, {2, one}}, 0, 1},
  };
  for (const Case& c : cases) {
    const AdapterChoice choice = ChooseAdapter(c.adapters, {4, 0});
    EXPECT_EQ(choice.gpuIndex, c.gpuIndex) << c.name;
    EXPECT_EQ(choice.monitorCompatible, c.monitorCompatible) << c.name;
  }
}

TEST(ScreenAdapters, ListedAdaptersAllHaveOutputs) {
  for (const auto& [index, outputs] : ListScreenAdapters()) {
    EXPECT_GE(index, 0);
    EXPECT_FALSE(outputs.empty());
  }
}
