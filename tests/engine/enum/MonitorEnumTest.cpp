#include <gtest/gtest.h>

#include "engine/enum/GpuAdapterList.h"
#include "engine/enum/monitor_enum.h"
#include "engine/sources/CObsRecSrcMonitor.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

// The test display: two 1920x1080 monitors side by side.
const RECT kFirst{0, 0, 1920, 1080};
const RECT kSecond{1920, 0, 3840, 1080};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

class MonitorEnum : public EngineOnTestDisplay {};

TEST_F(MonitorEnum, RectanglesOfEveryMonitorIndex) {
  int applied = 0;
  const std::map<int, RECT> rects = ParseObsMonitorList([&](IRecSrc* src) {
    ++applied;
    return src->GetType() == 0 ? 1 : 0;
  });
  EXPECT_EQ(applied, 1);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(Same(rects.at(0), kFirst));
  EXPECT_TRUE(Same(rects.at(1), kSecond));
  EXPECT_EQ(ParseObsMonitorList(nullptr).size(), 2u);
}

TEST_F(MonitorEnum, NamesFollowTheAdapterOutputsOrCountFromOne) {
  struct Case {
    bool compatible;
    int adapter;
  };
  // Adapter 0 drives both monitors as \\.\DISPLAY1 and \\.\DISPLAY2; adapter 5 does not exist,
  // so the names count the monitor indexes, as they do in compatibility mode.
  for (const Case& c : {Case{false, 0}, Case{true, 0}, Case{false, 5}, Case{false, -1}}) {
    const std::map<std::wstring, int> names = GetMonitorList(c.compatible, c.adapter, nullptr);
    const std::map<std::wstring, int> expected{{L"显示器1", 0}, {L"显示器2", 1}};
    EXPECT_EQ(names, expected) << c.compatible << " " << c.adapter;
  }
}

TEST_F(MonitorEnum, AdapterOutputsAreTheMonitorsInOrder) {
  EXPECT_TRUE(GetAdapterOutputs(-1).empty());
  EXPECT_TRUE(GetAdapterOutputs(1).empty());
  const std::map<int, DXGI_OUTPUT_DESC> outputs = GetAdapterOutputs(0);
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(std::wstring(outputs.at(0).DeviceName), L"\\\\.\\DISPLAY1");
  EXPECT_EQ(std::wstring(outputs.at(1).DeviceName), L"\\\\.\\DISPLAY2");
  EXPECT_TRUE(Same(outputs.at(0).DesktopCoordinates, kFirst));
  EXPECT_TRUE(Same(outputs.at(1).DesktopCoordinates, kSecond));

  GpuAdapterList adapters;
  ASSERT_EQ(adapters.GetCount(), 1);
  const std::wstring renderer = adapters.GetDesc(0).Description;
  EXPECT_NE(renderer.find(L"llvmpipe"), std::wstring::npos) << "the renderer libobs runs on";
  EXPECT_EQ(adapters.GetOutputs(0).size(), 2u);
  EXPECT_TRUE(adapters.GetOutputs(1).empty());
  adapters.Refresh();
  EXPECT_EQ(adapters.GetCount(), 2);  // appended
  adapters.Release();
  EXPECT_EQ(adapters.GetCount(), 0);
}

TEST_F(MonitorEnum, DisplayPositionsAndMonitorIndexesMapBothWays) {
  EXPECT_EQ(DisplayToObsMonitorIndex(0, nullptr), 0);
  EXPECT_EQ(DisplayToObsMonitorIndex(1, nullptr), 1);
  EXPECT_EQ(DisplayToObsMonitorIndex(7, nullptr), 7);  // unknown positions pass through

  CObsRecSrcMonitor src;
  EXPECT_EQ(ObsToDisplayMonitorIndex(nullptr, nullptr), 0);
  src.SetMonitor(1);
  EXPECT_EQ(ObsToDisplayMonitorIndex(&src, nullptr), 1);
  src.SetMonitor(0);
  EXPECT_EQ(ObsToDisplayMonitorIndex(&src, nullptr), 0);
}

}  // namespace
