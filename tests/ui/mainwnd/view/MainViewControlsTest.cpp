// The main view's camera lists over made-up cameras, the camera picture's hotkey, the camera and
// resolution choices, the screenshot hotkey during a recording and the settings command.
#include <gtest/gtest.h>

#include <QWidget>

#include <X11/keysym.h>

#include <filesystem>
#include <string>

#include "app/controller/mode_keys.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/camera_task_counters.h"
#include "platform/kit/controls/basic/SProgress.h"
#include "platform/win32/core/windows.h"
#include "tests/support/ColourCameras.h"
#include "tests/support/XTestInput.h"
#include "tests/support/root_watch.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/flash/SDlgShinig.h"

namespace {

using SOUI::SComboBoxEx;

constexpr int kWaitMs = 30000;

std::wstring Items(SComboBoxEx* combo) {
  std::wstring text = combo->IsDisabled() ? L"off:" : L"on:";
  for (int i = 0; i < combo->GetCount(); ++i) text += combo->GetLBText(i) + L";";
  return text + L"@" + std::to_wstring(combo->GetCurSel());
}

std::string DeviceOf(const wchar_t* modeKey) {
  IRecSrcDShow* camera = GetTaskDShowSource(CBllMain::GetInstance()->record.modes.GetRecTask(modeKey));
  return camera ? camera->GetVideoDeviceId() : "(none)";
}

using MainViewControls = MainViewOnEngine;

TEST_F(MainViewControls, CameraListsFollowTheDevicesAndTheCameraKeyTogglesThePicture) {
  ColourCameras cameras(ThreeCameras(), kCameraRed);
  Start();
  auto* camera = Control<SComboBoxEx>(L"cbb_dshow_normal");
  ASSERT_NE(camera, nullptr);
  // The device load tells the view, which lists the devices by itself.
  ASSERT_EVENTUALLY_WITHIN(Items(camera) == L"on:Cam A;Cam B;Cam C;关闭;@3", kWaitMs);

  XTestInput input;
  input.Key(XK_F1, XTestInput::kControl);  // the first camera, none chosen before
  ASSERT_EVENTUALLY(DeviceOf(kModeKeyCamera) == "/dev/video3");
  EXPECT_EQ(camera->GetCurSel(), 0);
  input.Key(XK_F1, XTestInput::kControl);  // off again
  ASSERT_EVENTUALLY(DeviceOf(kModeKeyCamera).empty());
  EXPECT_EQ(camera->GetCurSel(), 3);

  ASSERT_TRUE(PickComboItem(camera, 1));
  ASSERT_EVENTUALLY(DeviceOf(kModeKeyCamera) == "/dev/video7");
  EXPECT_EQ(camera->GetCurSel(), 1);
  ASSERT_TRUE(PickComboItem(camera, 3));  // "关闭"
  ASSERT_EVENTUALLY(DeviceOf(kModeKeyCamera).empty());

  // The camera mode: its own row, its device and that device's resolutions, the current one
  // selected.
  ASSERT_EQ(Controller().record.SwitchMode(kModeKeyDshow), 1);
  ASSERT_EVENTUALLY(GetCameraTaskCount() == 0);
  ASSERT_EQ(Controller().record.SetCameraDevice(L"Cam C"), 101);
  Refresh();
  ASSERT_TRUE(Control(L"win_dshow_mode")->IsVisible(TRUE));
  EXPECT_FALSE(Control(L"win_dshow_normal")->IsVisible(TRUE));
  EXPECT_EQ(DeviceOf(kModeKeyDshow), "/dev/video9");
  EXPECT_EQ(Items(Control<SComboBoxEx>(L"cbb_dshow_mode")), L"on:Cam A;Cam B;Cam C;@2");
  IRecSrcDShow* source = GetTaskDShowSource(Controller().record.modes.GetRecTask(kModeKeyDshow));
  std::wstring expected = L"on:";
  int selected = 0, index = 0;
  for (const auto& [name, value] : source->GetResolutionList()) {
    expected += Utf8ToWideStr(value) + L";";
    if (value == source->GetResolution()) selected = index;
    ++index;
  }
  ASSERT_GT(index, 1);
  EXPECT_EQ(Items(Control<SComboBoxEx>(L"cbb_dshow_resolution")), expected + L"@" + std::to_wstring(selected));
}

TEST_F(MainViewControls, TheScreenshotKeyWritesAPictureOfTheRecordedMonitorAndFlashesItWhole) {
  Start();
  // Made once at start-up, as the program does.
  ASSERT_NE(GetShiningDlg()->Create(), nullptr);
  // The second monitor is recorded.
  IRecSrcMonitor* monitor = GetTaskMonitorSource(Controller().record.modes.GetCurrentBuilder()->GetRecTask());
  ASSERT_NE(monitor, nullptr);
  monitor->SetMonitor(1);
  auto pictures = [&] {
    int n = 0;
    if (std::filesystem::is_directory(outDir_))
      for (const auto& f : std::filesystem::directory_iterator(outDir_)) n += f.path().extension() == ".png";
    return n;
  };
  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  // The flash lasts a tenth of a second: the server tells where it was shown.
  RootWatch watch;
  XTestInput input;
  input.Key(XK_q, XTestInput::kControl);
  ASSERT_EVENTUALLY(pictures() == 1);
  const unsigned long flash = GetShiningDlg()->GetNativeWidget()->winId();
  ASSERT_EVENTUALLY(!watch.MappedPlaces(flash).empty());
  const RECT shown = watch.MappedPlaces(flash).front();
  EXPECT_EQ(shown.left, 1920);
  EXPECT_EQ(shown.top, 0);
  EXPECT_EQ(shown.right, 3840);
  EXPECT_EQ(shown.bottom, 1080);
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!output->HasState(IRecOutput::kStateActive), kWaitMs);
  DeleteShiningDlg();
}

TEST_F(MainViewControls, TheSettingsCommandRunsTheDialogAndShowsTheSettingsAgain) {
  Start();
  auto* watermark = Control<SOUI::SProgress>(L"slider_show_wtmark");
  ASSERT_EQ(watermark->GetValue(), 0);
  views_->duringOptionApp = [] { CBllMain::GetInstance()->setting.watermarkOn = 1; };
  PostMessageW(Main()->m_hWnd, WM_COMMAND, 101, 0);  // as the tray's menu sends it
  ASSERT_EVENTUALLY(views_->optionAppRuns == 1);
  EXPECT_EQ(watermark->GetValue(), 1);
}

}  // namespace
