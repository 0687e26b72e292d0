// The camera window shown by the camera choice at the primary monitor's top-right with the
// camera's picture, held there by a recording, and switched off by the camera key and by "关闭".
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/camera_window_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/host/nearest_monitor.h"

namespace {

constexpr int kCamA = 0;
constexpr int kOffItem = 3;

using CameraWindow = CameraWindowOnMain;

TEST_F(CameraWindow, TheCameraChoiceShowsThePictureAtThePrimaryTopRightUntilItIsSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(StartWithCameras());
  ASSERT_FALSE(Camera()->IsWindowVisible());
  ASSERT_NO_FATAL_FAILURE(ChooseCamera(kCamA));
  EXPECT_EQ(OverlayDevice(), "/dev/video3");

  // A fifth of the primary monitor wide, at its top-right corner, as high as the camera's ratio
  // makes it.
  const RECT primary = PrimaryMonitorRect();
  const int width = (primary.right - primary.left) / 5;
  int videoWidth = 0, videoHeight = 0;
  ASSERT_EQ(std::sscanf(OverlayCamera()->GetResolution().c_str(), "%dx%d", &videoWidth, &videoHeight), 2);
  const SOUI::CRect expected(primary.right - width, primary.top, primary.right, primary.top + width * videoHeight / videoWidth);
  ASSERT_TRUE(VELMARIS_WAIT_FOR(Place() == expected, 5000)) << RectText(Place()) << " not " << RectText(expected);
  ASSERT_EVENTUALLY_WITHIN(QuadrantColours(Place()) == "BRRR", kWaitMs);

  // The camera key switches it off.
  XTestInput().Key(XK_F1, XTestInput::kControl);
  ASSERT_EVENTUALLY(!Camera()->IsWindowVisible());
  EXPECT_EQ(OverlayDevice(), "");

  // It shows the picture again, at the same place; "关闭" switches it off too.
  XTestInput().Key(XK_F1, XTestInput::kControl);
  ASSERT_EVENTUALLY(Camera()->IsWindowVisible());
  EXPECT_EQ(Place(), expected);
  ASSERT_TRUE(PickComboItem(Control<SOUI::SComboBoxEx>(L"cbb_dshow_normal"), kOffItem));
  ASSERT_EVENTUALLY(!Camera()->IsWindowVisible());
  EXPECT_EQ(OverlayDevice(), "");

  // A recording of the left monitor holds the picture at that place.
  ASSERT_NO_FATAL_FAILURE(ChooseCamera(kCamA));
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
