// The camera settings dialog over the camera mode on made-up cameras: "确定" pressed while the
// lists are still coming ends once they came and places the camera at the canvas's corner; the
// close button gives the camera back its starting device and resolution; a device that is not
// listed shows the first one; a resolution resizes the canvas only when the dialog was asked to
// fit it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/controller/mode_keys.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/task_sources.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/camera_window_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/camera/SDlgOptionDShow.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

namespace {

using dialogs_test::DialogOnScreen;
using SOUI::SDlgOptionDShow;

constexpr int kEndAskedEarly = 1;

SOUI::SComboBoxEx* Combo(SOUI::SDlgBase& dlg, const wchar_t* name) {
  return dlg.FindChildByName2<SOUI::SComboBoxEx>(name);
}

std::wstring ChosenText(SOUI::SComboBoxEx* combo) { return combo->GetLBText(combo->GetCurSel()); }

// Picks the item and waits for the drop-down to go, which would take the next click.
void Pick(SOUI::SComboBoxEx* combo, int index) {
  ASSERT_TRUE(PickComboItem(combo, index));
  ASSERT_EVENTUALLY(!combo->IsDropdown());
}

class CameraSettings : public CameraWindowOnMain {
 protected:
  // The camera mode on Cam C with its camera found.
  void StartWithTheCamera() {
    ASSERT_NO_FATAL_FAILURE(StartInTheCameraMode());
    task_ = Controller().record.modes.GetRecTask(kModeKeyDshow);
    camera_ = GetTaskDShowSource(task_);
    ASSERT_NE(camera_, nullptr);
    ASSERT_EQ(camera_->GetVideoDeviceId(), "/dev/video9");
    name_ = camera_->GetName();
  }
  // The lists have come once the device box lists every camera.
  static void WaitForTheLists(SOUI::SDlgBase& dlg) {
    ASSERT_EVENTUALLY_WITHIN(Combo(dlg, L"device")->GetCount() == 3, kWaitMs);
  }

  IRecTask* task_ = nullptr;
  IRecSrcDShow* camera_ = nullptr;
  std::string name_;
};

TEST_F(CameraSettings, OkBeforeTheListsCameEndsOnceTheyComeAndPlacesTheCamera) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheCamera());
  // Off the canvas's corner, where "确定" puts it back.
  task_->MoveBy(name_, 40, 30);
  const RECT moved = task_->GetSourceRect(name_);
  ASSERT_EQ(moved.left, 40);
  cameras_.HoldListsOffThisThread();
  SDlgOptionDShow dialog(task_, false);
  const auto result = DialogOnScreen::RunDialog(dialog, [&](SOUI::SDlgBase& dlg, XTestInput&) {
    ASSERT_EVENTUALLY(cameras_.ListsWaiting() > 0);
    ClickControl(dlg.FindChildByName(L"btn_ok"));
    ASSERT_EVENTUALLY(dialog.HasState(kEndAskedEarly));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Combo(dlg, L"device")->GetLBText(0), L"加载中...");
    EXPECT_EQ(task_->GetSourceRect(name_).left, moved.left) << "nothing applied yet";
    cameras_.ReleaseLists();
  });
  EXPECT_EQ(result, SDlgOptionDShow::kConfirmed);
  const RECT box = task_->GetSourceRect(name_);
  const auto [width, height] = task_->GetCanvasSize();
  EXPECT_EQ(box.right, width);
  EXPECT_EQ(box.bottom, height);
  EXPECT_EQ(box.right - box.left, moved.right - moved.left);
}

TEST_F(CameraSettings, CloseGivesBackTheStartingCameraAndOnlyFittingResizesTheCanvas) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheCamera());
  const std::string startResolution = camera_->GetResolution();
  ASSERT_FALSE(startResolution.empty());
  for (const bool fitCanvas : {false, true}) {
    SCOPED_TRACE(fitCanvas ? "fitting the canvas" : "leaving the canvas");
    SDlgOptionDShow dialog(task_, fitCanvas);
    const auto result = DialogOnScreen::RunDialog(dialog, [&](SOUI::SDlgBase& dlg, XTestInput&) {
      ASSERT_NO_FATAL_FAILURE(WaitForTheLists(dlg));
      SOUI::SComboBoxEx* device = Combo(dlg, L"device");
      SOUI::SComboBoxEx* resolution = Combo(dlg, L"resolution");
      EXPECT_EQ(ChosenText(device), L"Cam C");
      EXPECT_EQ(ChosenText(resolution), Utf8ToWideStr(startResolution));

      ASSERT_NO_FATAL_FAILURE(Pick(device, 0));
      ASSERT_EVENTUALLY(camera_->GetVideoDeviceId() == "/dev/video3");
      ASSERT_EQ(resolution->GetCount(), 2);  // Cam A's own
      const auto canvas = task_->GetCanvasSize();
      ASSERT_NE(canvas, std::make_pair(1920, 1080));
      ASSERT_EQ(resolution->GetLBText(0), L"1920x1080");
      ASSERT_NO_FATAL_FAILURE(Pick(resolution, 0));
      ASSERT_EVENTUALLY(camera_->GetResolution() == "1920x1080");
      EXPECT_EQ(task_->GetCanvasSize(), fitCanvas ? std::make_pair(1920, 1080) : canvas);
      ClickControl(dlg.FindChildByName(L"btn_close"));
    });
    EXPECT_EQ(result, SDlgOptionDShow::kClosed);
    EXPECT_EQ(camera_->GetVideoDeviceId(), "/dev/video9");
    EXPECT_EQ(camera_->GetResolution(), startResolution);
  }
}

TEST_F(CameraSettings, ADeviceNotListedShowsTheFirst) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheCamera());
  camera_->SetVideoDeviceId("/dev/video99");
  SDlgOptionDShow dialog(task_, false);
  const auto result = DialogOnScreen::RunDialog(dialog, [&](SOUI::SDlgBase& dlg, XTestInput&) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheLists(dlg));
    EXPECT_EQ(Combo(dlg, L"device")->GetCurSel(), 0);
    EXPECT_EQ(ChosenText(Combo(dlg, L"device")), L"Cam A");
    ClickControl(dlg.FindChildByName(L"btn_close"));
  });
  EXPECT_EQ(result, SDlgOptionDShow::kClosed);
}

}  // namespace
