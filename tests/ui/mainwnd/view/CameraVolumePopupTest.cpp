// The camera recording window's volume popup: placed above its button, its slider's top and
// bottom setting full and no volume, the button's skin following, and no popup for a sound that
// is switched off.
#include <gtest/gtest.h>

#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/win32/core/messages.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/camera_window_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/camera/SDlgDShow.h"
#include "ui/camera/SDlgSelectVolume.h"

namespace {

using SOUI::CRect;

class CameraVolumePopup : public CameraWindowOnMain {
 protected:
  // The camera mode's recording window, shown as the mode shows it, with the microphone as given.
  SOUI::SDlgDShow* ShowRecordingWindow(bool microphoneOn) {
    const HWND hwnd = views_->CreateDevicePreview();
    EXPECT_NE(hwnd, nullptr);
    if (!hwnd) return nullptr;
    Controller().setting.microphoneOn = microphoneOn ? 1 : 0;
    SendMessageW(hwnd, WM_INITDIALOG, 0, 0);
    views_->ShowDevicePreview(hwnd, 1, Controller().record.modes.GetCurrentBuilder()->GetRecTask());
    preview_ = hwnd;
    return dynamic_cast<SOUI::SDlgDShow*>(SOUI::SNativeWnd::FromHwnd(hwnd));
  }
  void TearDown() override {
    if (preview_ && IsWindow(preview_)) PostMessageW(preview_, WM_CLOSE, 0, 0);
    uikit_test::PumpUntil([&] { return !IsWindow(preview_); });
    CameraWindowOnMain::TearDown();
  }
  HWND preview_ = nullptr;
};

// Clicks the slider's rail at its top (or bottom) end.
void ClickSliderEnd(SOUI::SDlgSelectVolume& popup, bool top) {
  auto* slider = popup.FindChildByName2<SOUI::SSliderBar>(L"sldr_volume");
  ASSERT_NE(slider, nullptr);
  CRect rc = slider->GetWindowRect();
  popup.ClientToScreen(&rc);
  XTestInput().Click(rc.CenterPoint().x, top ? rc.top + 1 : rc.bottom - 2);
}

TEST_F(CameraVolumePopup, ItsSliderSetsTheMicrophoneFromFullAtTheTopToNoneAtTheBottom) {
  ASSERT_NO_FATAL_FAILURE(StartInTheCameraMode());
  SOUI::SDlgDShow* window = ShowRecordingWindow(true);
  ASSERT_NE(window, nullptr);
  ASSERT_EVENTUALLY(window->IsWindowVisible());
  SOUI::SWindow* button = window->FindChildByName(L"btn_volume_microphone");
  ASSERT_FALSE(button->IsDisabled(TRUE));

  CRect placed, under;
  float atTop = -1, atBottom = -1;
  bool done = false;
  uikit_test::Later([&] {
    options_input::WhenTopDialogShows<SOUI::SDlgSelectVolume>(
        [&](SOUI::SDlgSelectVolume& popup) {
          placed = popup.GetWindowRect();
          under = button->GetWindowRect();
          window->ClientToScreen(&under);
          ClickSliderEnd(popup, true);
          EXPECT_TRUE(VELMARIS_WAIT_FOR(Controller().setting.microphoneVolume == 1.0f, 5000));
          atTop = Controller().setting.microphoneVolume;
          ClickSliderEnd(popup, false);
          EXPECT_TRUE(VELMARIS_WAIT_FOR(Controller().setting.microphoneVolume == 0.0f, 5000));
          atBottom = Controller().setting.microphoneVolume;
          popup.EndDialog(SOUI::SDlgHoverBase::kClosedOutside);
        },
        done);
  });
  ClickControl(button);
  ASSERT_EVENTUALLY_WITHIN(done, kWaitMs);
  // Centred over its button, 5 pixels above it.
  EXPECT_LE(std::abs((placed.left + placed.right) - (under.left + under.right)), 1);
  EXPECT_EQ(placed.bottom, under.top - 5);
  EXPECT_EQ(atTop, 1.0f);
  EXPECT_EQ(atBottom, 0.0f);
  ASSERT_EVENTUALLY(button->GetSkin() && button->GetSkin()->GetName() == L"vcd_btn_microphone_mute");
}

TEST_F(CameraVolumePopup, AMicrophoneSwitchedOffDisablesItsButton) {
  ASSERT_NO_FATAL_FAILURE(StartInTheCameraMode());
  SOUI::SDlgDShow* window = ShowRecordingWindow(false);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->FindChildByName(L"btn_volume_microphone")->IsDisabled(TRUE));
}

}  // namespace
