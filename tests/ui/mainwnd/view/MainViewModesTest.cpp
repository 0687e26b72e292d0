// The main view shown for each recording mode: the mode list's entry, which rows show, the preview
// collapsed for sound only with its scene still bound, choices the controller refuses shown back
// as they were, and a window restored after a recording that stays shown when a mode hides and
// shows it again.
#include <gtest/gtest.h>

#include <obs.h>

#include <string>

#include "app/controller/mode_keys.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/main_window_steps.h"
#include "modes/builders/own_windows.h"
#include "modes/camera/camera_task_counters.h"
#include "platform/kit/controls/basic/SProgress.h"
#include "tests/support/ColourCameras.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/toast/SDlgToast.h"

namespace {

using SOUI::SComboBoxEx;
using SOUI::SWindow;

class MainViewModes : public MainViewOnEngine {
 protected:
  static bool Shown(const wchar_t* name) {
    SWindow* w = Control(name);
    return w && w->IsVisible(TRUE);
  }
  // Whether the preview's output channel carries the current mode's scene.
  static bool CurrentSceneBound() {
    IRecTask* task = Controller().record.modes.GetCurrentBuilder()->GetRecTask();
    obs_source_t* bound = obs_get_output_source(kPreviewOutputChannel);
    const bool same = bound && bound == obs_scene_get_source(task->GetScene());
    obs_source_release(bound);
    return same;
  }
  static bool DevicesLoaded() { return (GetCameraTaskKinds() & kCameraDeviceLoad) == 0; }
};

TEST_F(MainViewModes, EachModeShowsItsEntryRowsAndPreviewAndBindsItsScene) {
  Start();
  struct {
    const wchar_t* key;
    int comboIndex;
    bool monitor, cameraRow, cameraModeRow, windowRow, collapsed;
    int soundItems;
  } const cases[] = {
      {kModeKeyCrop, 1, false, true, false, false, false, 4},
      {kModeKeyWindow, 2, false, false, false, true, false, 4},
      {kModeKeyDshow, 3, false, false, true, false, false, 4},
      {kModeKeyVoice, 4, false, false, false, false, true, 3},
      {kModeKeyVarious, 5, false, true, false, false, false, 4},
      {kModeKeyFullscreen, 0, true, true, false, false, false, 4},
  };
  auto* mode = Control<SComboBoxEx>(L"cbb_mode");
  auto* sound = Control<SComboBoxEx>(L"cbb_audioIn");
  SWindow* preview = Control(L"main_op");
  ASSERT_TRUE(mode && sound && preview);
  EXPECT_EQ(mode->GetCount(), 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode list entry " << c.comboIndex);
    ASSERT_EQ(Controller().record.SwitchMode(c.key), 1);
    EXPECT_EQ(mode->GetCurSel(), c.comboIndex);
    EXPECT_EQ(Shown(L"win_monitor"), c.monitor);
    EXPECT_EQ(Shown(L"win_dshow_normal"), c.cameraRow);
    EXPECT_EQ(Shown(L"win_dshow_mode"), c.cameraModeRow);
    EXPECT_EQ(Shown(L"wnd_option_window_mode"), c.windowRow);
    EXPECT_EQ(sound->GetCount(), c.soundItems);
    // The layout follows the preview's size on the next pass.
    ASSERT_EVENTUALLY((preview->GetWindowRect().Width() == 0) == c.collapsed);
    EXPECT_TRUE(CurrentSceneBound());
    // Sound only turns both sources on over 不录声音, and the list shows that; the modes after it
    // give the person's choice back.
    EXPECT_EQ(sound->GetItemData(sound->GetCurSel()), c.key == kModeKeyVoice ? 3 : 0);
  }

  // The camera picture's container has no entry: the list keeps what it shows.
  Controller().setting.mode = 4;
  Refresh();
  EXPECT_EQ(mode->GetCurSel(), 0);
}

TEST_F(MainViewModes, TheCameraModeWithoutDevicesIsRefusedAndTheListGoesBack) {
  ColourCameras none({}, kCameraRed);
  Start();
  ASSERT_EVENTUALLY(DevicesLoaded());
  Refresh();
  auto* mode = Control<SComboBoxEx>(L"cbb_mode");
  ASSERT_EQ(mode->GetCurSel(), 0);
  ASSERT_TRUE(PickComboItem(mode, 3));  // "摄像头"
  ASSERT_EVENTUALLY(views_->messages.size() == 1) << "selected " << mode->GetCurSel() << " mode type "
                                                  << Controller().setting.mode << " dropped "
                                                  << (mode->GetDropDownWnd() != nullptr);
  EXPECT_EQ(views_->messages[0], L"未检测到视频设备!");
  EXPECT_EQ(mode->GetCurSel(), 0);
  EXPECT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyFullscreen);

  // An accepted choice stays.
  ASSERT_TRUE(PickComboItem(mode, 4));  // "录音"
  ASSERT_EVENTUALLY(Controller().record.modes.GetCurrentKey() == kModeKeyVoice);
  EXPECT_EQ(mode->GetCurSel(), 4);
}

TEST_F(MainViewModes, ARefusedSwitchShowsTheToastAndFlipsBack) {
  Start([](CFileSetting& s) { s.segmentsOn = 1; });
  auto* autoStop = Control<SOUI::SProgress>(L"slider_auto_stop");
  auto* segments = Control<SOUI::SProgress>(L"slider_subsection");
  ASSERT_TRUE(autoStop && segments);
  EXPECT_EQ(segments->GetValue(), 1);
  EXPECT_EQ(autoStop->GetValue(), 0);
  ClickControl(autoStop);
  ASSERT_EVENTUALLY(Controller().GetToast()->IsWindowVisible());
  EXPECT_EQ(Controller().setting.autoStopOn, 0);
  EXPECT_EQ(autoStop->GetValue(), 0);
  EXPECT_EQ(Controller().setting.segmentsOn, 1);

  // Without segments the switch turns on and stays on.
  ClickControl(segments);
  ASSERT_EVENTUALLY(Controller().setting.segmentsOn == 0);
  EXPECT_EQ(segments->GetValue(), 0);
  ClickControl(autoStop);
  ASSERT_EVENTUALLY(Controller().setting.autoStopOn == 1);
  EXPECT_EQ(autoStop->GetValue(), 1);
}

// A recording minimises the main window and its end restores it; the custom area's choice then
// hides the window and shows it again. Restored behind the kit's back, the window stayed
// minimised in the kit's eyes and came back minimised, with nothing else shown.
TEST_F(MainViewModes, AWindowRestoredAfterARecordingStaysShownWhenAModeHidesAndShowsIt) {
  Start();
  const HWND main = Main()->m_hWnd;
  MinimiseMainWindow(main);
  ASSERT_EVENTUALLY(Main()->IsIconic());
  RestoreMainWindow(main);
  ASSERT_EVENTUALLY(!Main()->IsIconic() && Main()->IsWindowVisible());
  ShowOrHide(main, false);
  ShowOrHide(main, true);
  EXPECT_TRUE(Main()->IsWindowVisible());
  EXPECT_FALSE(Main()->IsIconic());
}

}  // namespace
