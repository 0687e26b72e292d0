// The main view's fixed lists: the mode list's digits, the entry a stored mode selects, and the
// sound list, which has no "no sound" entry in the sound-only mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/mainwnd/main_view_tables.h"

TEST(MainViewTables, ModesKeepTheirDigitsAndTheStoredModeSelectsItsEntry) {
  std::wstring digits;
  for (const MainViewItem& item : ModeComboItems()) digits += static_cast<wchar_t>(item.data);
  EXPECT_EQ(digits, L"237465");
  const int expected[] = {0, 2, 1, 3, -1, 5, 4, -1, -1};
  for (int uiMode = 0; uiMode <= 8; ++uiMode) {
    EXPECT_EQ(ModeComboIndexOf(uiMode), expected[uiMode]) << uiMode;
  }
  EXPECT_EQ(std::wstring(ModeComboItems()[ModeComboIndexOf(6)].text), L"录音");
}

TEST(MainViewTables, SoundOnlyOffersThreeSourcesAndTheDataIsMicrophoneTimesTwoPlusSystem) {
  auto texts = [](const std::vector<MainViewItem>& items) {
    std::vector<std::wstring> t;
    for (const MainViewItem& i : items) t.push_back(std::wstring(i.text) + L"=" + std::to_wstring(i.data));
    return t;
  };
  EXPECT_EQ(texts(SoundComboItems(0)),
            (std::vector<std::wstring>{L"麦克风和系统声音=3", L"仅麦克风=2", L"仅系统声音=1", L"不录声音=0"}));
  EXPECT_EQ(texts(SoundComboItems(6)), (std::vector<std::wstring>{L"麦克风和系统声音=3", L"仅麦克风=2", L"仅系统声音=1"}));
  EXPECT_EQ(SoundComboData(true, true), 3);
  EXPECT_EQ(SoundComboData(true, false), 2);
  EXPECT_EQ(SoundComboData(false, true), 1);
  EXPECT_EQ(SoundComboData(false, false), 0);
}

TEST(MainViewTables, CameraListsShowLoadingNoDeviceOrTheDevicesAndOnlyDevicesAreUsable) {
  const CameraDeviceList two = {{"Cam A", "/dev/video3"}, {"Cam B", "/dev/video7"}};
  auto describe = [](const CameraComboContent& c) {
    std::wstring t = c.enabled ? L"on:" : L"off:";
    for (const CameraComboItem& i : c.items) t += i.text + L"=" + std::to_wstring(i.data) + L";";
    return t;
  };
  struct {
    CameraDeviceList devices;
    bool loading, recording, withOff;
    const wchar_t* shown;
  } const cases[] = {
      {two, true, false, true, L"off:加载中...=0;"},
      {{}, false, false, true, L"off:未检测到设备=0;"},
      {two, false, false, false, L"on:Cam A=0;Cam B=1;"},
      {two, false, false, true, L"on:Cam A=0;Cam B=1;关闭=-1;"},
      {two, false, true, true, L"off:Cam A=0;Cam B=1;关闭=-1;"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(CameraComboFor(c.devices, c.loading, c.recording, c.withOff)), c.shown);
  EXPECT_EQ(CameraDeviceIndex(two, "/dev/video7"), 1);
  EXPECT_EQ(CameraDeviceIndex(two, ""), 2);  // "关闭" in the list that has it
}

TEST(MainViewTables, CameraRowsByModeType) {
  // Monitor and camera for the screen modes, nothing for window and sound, the camera mode's own
  // row (its sources switched on again) for the camera mode, and that row for the rest.
  const char* expected[] = {"100", "000", "100", "011", "010", "100", "000", "010"};
  for (int type = 0; type <= 7; ++type) {
    const CameraRows r = CameraRowsFor(type);
    const std::string got = {r.cameraRow ? '1' : '0', r.cameraModeRow ? '1' : '0', r.refreshCameraMode ? '1' : '0'};
    EXPECT_EQ(got, expected[type]) << type;
  }
}
