// The camera window over made-up cameras: shown by the camera choice at the primary monitor's
// top-right with the camera's picture, kept through a recording, and switched off by the camera
// key and by "关闭".
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/controller/mode_keys.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/IRecSrcDShow.h"
#include "modes/builders/task_sources.h"
#include "tests/support/ColourCameras.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/camera_window_look.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/camera/SDlgCamera.h"
#include "uikit/host/nearest_monitor.h"

namespace {

using SOUI::SComboBoxEx;

constexpr int kWaitMs = 30000;
constexpr int kCamA = 0;
constexpr int kOffItem = 3;

IRecSrcDShow* OverlayCamera() {
  return GetTaskDShowSource(CBllMain::GetInstance()->record.modes.GetRecTask(kModeKeyCamera));
}

std::string OverlayDevice() {
  IRecSrcDShow* camera = OverlayCamera();
  return camera ? camera->GetVideoDeviceId() : "(none)";
}

std::string Text(const RECT& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

class CameraWindow : public MainViewOnEngine {
 protected:
  // Started with the cameras listed; the main window on the right monitor, out of the picture's way.
  void StartWithCameras() {
    StartToRecordTheLeftMonitor();
    auto* combo = Control<SComboBoxEx>(L"cbb_dshow_normal");
    ASSERT_NE(combo, nullptr);
    ASSERT_EVENTUALLY_WITHIN(combo->GetCount() == 4 && !combo->IsDisabled(), kWaitMs);
  }
  static SOUI::SDlgCamera* Camera() { return GetCameraDlg(); }
  static SOUI::CRect Place() { return Camera()->GetWindowRect(); }

  ColourCameras cameras_{ThreeCameras(), kCameraRed, kCameraBlue};
};

TEST_F(CameraWindow, TheCameraChoiceShowsThePictureAtThePrimaryTopRightUntilItIsSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(StartWithCameras());
  ASSERT_FALSE(Camera()->IsWindowVisible());
  ASSERT_TRUE(PickComboItem(Control<SComboBoxEx>(L"cbb_dshow_normal"), kCamA));
  ASSERT_EVENTUALLY(Camera()->IsWindowVisible());
  EXPECT_EQ(OverlayDevice(), "/dev/video3");

  // A fifth of the primary monitor wide, at its top-right corner, as high as the camera's ratio
  // makes it.
  const RECT primary = PrimaryMonitorRect();
  const int width = (primary.right - primary.left) / 5;
  int videoWidth = 0, videoHeight = 0;
  ASSERT_EQ(std::sscanf(OverlayCamera()->GetResolution().c_str(), "%dx%d", &videoWidth, &videoHeight), 2);
  const SOUI::CRect expected(primary.right - width, primary.top, primary.right, primary.top + width * videoHeight / videoWidth);
  ASSERT_TRUE(VELMARIS_WAIT_FOR(Place() == expected, 5000)) << Text(Place()) << " not " << Text(expected);
  ASSERT_EVENTUALLY_WITHIN(QuadrantColours(Place()) == "BRRR", kWaitMs);

  // The camera key switches it off.
  XTestInput().Key(XK_F1, XTestInput::kControl);
  ASSERT_EVENTUALLY(!Camera()->IsWindowVisible());
  EXPECT_EQ(OverlayDevice(), "");

  // It shows the picture again, at the same place; "关闭" switches it off too.
  XTestInput().Key(XK_F1, XTestInput::kControl);
  ASSERT_EVENTUALLY(Camera()->IsWindowVisible());
  EXPECT_EQ(Place(), expected);
  ASSERT_TRUE(PickComboItem(Control<SComboBoxEx>(L"cbb_dshow_normal"), kOffItem));
  ASSERT_EVENTUALLY(!Camera()->IsWindowVisible());
  EXPECT_EQ(OverlayDevice(), "");

  ASSERT_TRUE(PickComboItem(Control<SComboBoxEx>(L"cbb_dshow_normal"), kCamA));
  ASSERT_EVENTUALLY(Camera()->IsWindowVisible());
  // A recording of the left monitor holds the picture at that place.
  ASSERT_EVENTUALLY_WITHIN(QuadrantColours(Place()) == "BRRR", kWaitMs);
  const SOUI::CRect shown = Place();
  const std::filesystem::path file = RecordFor(1500);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(Camera()->IsWindowVisible());
  EXPECT_EQ(Place(), shown);
  const MediaCheck media = CheckMedia(file.string());
  ASSERT_GT(media.width, 0);
  const double scale = static_cast<double>(media.width) / (primary.right - primary.left);
  std::vector<std::pair<int, int>> points;
  for (const auto& [fx, fy] : {std::pair{1, 3}, {3, 3}, {1, 6}, {3, 6}})
    points.emplace_back(static_cast<int>((shown.left + shown.Width() * fx / 4) * scale),
                        static_cast<int>((shown.top + shown.Height() * fy / 8) * scale));
  const auto frames = FrameColours(file.string(), points);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(ColourLetters(frames.back()), "BRRR");
}

}  // namespace
