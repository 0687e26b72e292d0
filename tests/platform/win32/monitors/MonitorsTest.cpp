#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/win32/monitors/display_monitors.h"
#include "platform/win32/monitors/dxgi.h"
#include "platform/win32/monitors/monitors.h"

namespace {

class Monitors : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  }
};

struct Seen {
  std::vector<HMONITOR> handles;
  std::vector<RECT> rects;
  int stopAfter = -1;
};

BOOL Collect(HMONITOR m, HDC, LPRECT r, LPARAM data) {
  auto* seen = reinterpret_cast<Seen*>(data);
  seen->handles.push_back(m);
  seen->rects.push_back(*r);
  return static_cast<int>(seen->handles.size()) == seen->stopAfter ? FALSE : TRUE;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST_F(Monitors, EnumeratesTheTwoTestMonitorsInOrder) {
  Seen seen;
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&seen)));
  ASSERT_EQ(seen.rects.size(), 2u);
  EXPECT_TRUE(Same(seen.rects[0], RECT{0, 0, 1920, 1080}));
  EXPECT_TRUE(Same(seen.rects[1], RECT{1920, 0, 3840, 1080}));

  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoW(seen.handles[1], &info));
  EXPECT_TRUE(Same(info.rcMonitor, RECT{1920, 0, 3840, 1080}));
  EXPECT_EQ(std::wstring(info.szDevice), L"\\\\.\\DISPLAY2");
  EXPECT_EQ(info.dwFlags, 0u);

  MONITORINFO primary{};
  primary.cbSize = sizeof(primary);
  ASSERT_EQ(sizeof(MONITORINFO), 40u);
  ASSERT_TRUE(GetMonitorInfoW(seen.handles[0], &primary));
  EXPECT_EQ(primary.dwFlags, MONITORINFOF_PRIMARY);
}

TEST_F(Monitors, ClipAndEarlyStopLimitTheEnumeration) {
  Seen clipped;
  const RECT clip{2000, 100, 2100, 200};
  EnumDisplayMonitors(nullptr, &clip, Collect, reinterpret_cast<LPARAM>(&clipped));
  ASSERT_EQ(clipped.rects.size(), 1u);
  EXPECT_TRUE(Same(clipped.rects[0], clip));

  Seen first;
  first.stopAfter = 1;
  EnumDisplayMonitors(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(first.handles.size(), 1u);
}

TEST_F(Monitors, RefusesUnknownHandlesAndSizes) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  EXPECT_FALSE(GetMonitorInfoW(nullptr, &info));
  EXPECT_FALSE(GetMonitorInfoW(MonitorHandleAt(5), &info));
  info.cbSize = 12;
  EXPECT_FALSE(GetMonitorInfoW(MonitorHandleAt(0), &info));
  EXPECT_FALSE(EnumDisplayMonitors(nullptr, nullptr, nullptr, 0));
}

TEST_F(Monitors, FactoryListsOneAdapterWhoseOutputsAreTheMonitors) {
  void* raw = nullptr;
  EXPECT_EQ(CreateDXGIFactory(DxgiInterfaceId{1}, &raw), E_NOINTERFACE);
  ASSERT_EQ(CreateDXGIFactory(IID_IDXGIFactory, &raw), S_OK);
  auto* factory = static_cast<IDXGIFactory*>(raw);
  IDXGIAdapter* adapter = nullptr;
  ASSERT_EQ(factory->EnumAdapters(0, &adapter), S_OK);
  IDXGIAdapter* none = nullptr;
  EXPECT_EQ(factory->EnumAdapters(1, &none), DXGI_ERROR_NOT_FOUND);
  IDXGIOutput* output = nullptr;
  ASSERT_EQ(adapter->EnumOutputs(1, &output), S_OK);
  DXGI_OUTPUT_DESC desc{};
  output->GetDesc(&desc);
  EXPECT_EQ(std::wstring(desc.DeviceName), L"\\\\.\\DISPLAY2");
  EXPECT_TRUE(Same(desc.DesktopCoordinates, RECT{1920, 0, 3840, 1080}));
  EXPECT_EQ(adapter->EnumOutputs(2, &output), DXGI_ERROR_NOT_FOUND);
  EXPECT_EQ(output, nullptr);
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(adapter->Release(), 0u);  // interfaces live on their own references
}

TEST(DisplayMonitorsNoServer, UnreachableDisplayGivesNoMonitors) {
  EXPECT_TRUE(ListDisplayMonitors(":999").empty());
}

}  // namespace
