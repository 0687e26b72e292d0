#include <gtest/gtest.h>

#include <vector>

#include "ui/tray/tray_menu.h"

namespace {

struct Case {
  const char* name;
  TrayMenuState state;
  std::vector<TrayMenuItem> items;
};

const TrayMenuItem kShowMain{106, L"打开主界面", 4};
const TrayMenuItem kSettings{101, L"设置", 5};
const TrayMenuItem kExit{107, L"退出程序", 6};
const TrayMenuItem kPause{102, L"暂停", 1};
const TrayMenuItem kContinue{102, L"继续", 0};
const TrayMenuItem kStop{103, L"终止", 2};
const TrayMenuItem kHideFlow{105, L"隐藏悬浮窗", 3};
const TrayMenuItem kShowFlow{105, L"显示悬浮窗", 3};

// recording, paused, the mode uses the floating bar, the bar is visible → the items in order.
const Case kCases[] = {
    {"idle", {false, false, false, false}, {kShowMain, kSettings, kExit}},
    // Neither a bar left visible nor a bar mode adds anything while nothing records.
    {"idle with a visible bar of a bar mode", {false, false, true, true}, {kShowMain, kSettings, kExit}},
    {"recording a bar mode, bar shown", {true, false, true, true}, {kPause, kStop, kHideFlow, kShowMain, kSettings, kExit}},
    {"recording a bar mode, bar hidden", {true, false, true, false}, {kPause, kStop, kShowFlow, kShowMain, kSettings, kExit}},
    {"paused, bar shown", {true, true, true, true}, {kContinue, kStop, kHideFlow, kShowMain, kSettings, kExit}},
    {"recording a mode without the bar", {true, false, false, true}, {kPause, kStop, kShowMain, kSettings, kExit}},
    {"paused, mode without the bar", {true, true, false, false}, {kContinue, kStop, kShowMain, kSettings, kExit}},
};

TEST(TrayMenuItems, FollowTheRecordingTheModeAndTheFloatingBar) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrayMenuItems(c.state), c.items);
  }
}

}  // namespace
