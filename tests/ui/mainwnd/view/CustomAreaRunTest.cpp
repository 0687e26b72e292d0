// The custom-area mode chosen in the running main view: its entry in the mode list opens the real
// region dialog; Esc there puts the list back, and a region chosen with the pointer is exactly
// what the next recording shows.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "tests/support/qt_eventually.h"

#include <X11/keysym.h>

#include "app/controller/mode_keys.h"
#include "dialogs/region/SDlgOptionCrop.h"
#include "modes/builders/crop_monitor_table.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace custom_area_run_test {

constexpr int kWaitMs = 20000;
constexpr int kCropEntry = 1;
constexpr int kPreset640x480 = 1;
constexpr std::uint32_t kLeftColour = 0x3050B0;
constexpr std::uint32_t kRightColour = 0x30A050;
constexpr std::uint32_t kMarkerColour = 0xE0D020;
// The dialog's first selection moved onto the right monitor: its top-left corner there.
constexpr int kRegionLeft = 1920 + 384;
constexpr int kRegionTop = 216;

bool NearColour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 40) return false;
  return true;
}

// Runs `act` on the region dialog once it shows and holds the keyboard; `done` is set after. A
// dialog that never gets that far is ended, so that the test fails instead of hanging.
void WhenRegionDialogShows(const std::function<void(SOUI::SDlgOptionCrop&)>& act, bool& done,
                           std::chrono::steady_clock::time_point giveUp = std::chrono::steady_clock::now() +
                                                                           std::chrono::milliseconds(kWaitMs)) {
  auto* dialog =
      dynamic_cast<SOUI::SDlgOptionCrop*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
  if (!dialog || !dialog->IsWindowVisible() || !dialog->HoldsKeyboard()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << (dialog ? "the region dialog never held the keyboard" : "no region dialog");
      if (dialog) dialog->EndDialog(SOUI::SDlgOptionCrop::kCancelled);
      return;
    }
    uikit_test::Later([act, &done, giveUp] { WhenRegionDialogShows(act, done, giveUp); });
    return;
  }
  act(*dialog);
  done = true;
}

using MainViewCustomArea = MainViewOnEngine;

TEST_F(MainViewCustomArea, TheModeOpensTheRegionDialogAndRecordsExactlyTheChosenRegion) {
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kLeftColour);
  painter.Fill(1920, 0, 1920, 1080, kRightColour);
  // 200 × 150 at (100, 100) of the region; even edges, which the chroma planes keep sharp.
  painter.Fill(kRegionLeft + 100, kRegionTop + 100, 200, 150, kMarkerColour);
  Start();
  auto* mode = Control<SOUI::SComboBoxEx>(L"cbb_mode");
  ASSERT_NE(mode, nullptr);
  ASSERT_EQ(mode->GetCurSel(), 0);

  bool cancelled = false;
  uikit_test::Later([&] {
    WhenRegionDialogShows([](SOUI::SDlgOptionCrop&) { XTestInput().Key(XK_Escape); }, cancelled);
  });
  ASSERT_TRUE(PickComboItem(mode, kCropEntry));
  ASSERT_EVENTUALLY_WITHIN(cancelled, kWaitMs);
  ASSERT_EVENTUALLY(mode->GetCurSel() == 0);
  EXPECT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyFullscreen);

  bool chosen = false;
  uikit_test::Later([&] {
    WhenRegionDialogShows(
        [](SOUI::SDlgOptionCrop& dialog) {
          XTestInput().Drag(960, 540, 960 + 1920, 540);
          ASSERT_EVENTUALLY(dialog.GetMonitorIndex() == 1);
          ASSERT_TRUE(PickComboItem(dialog.FindChildByName2<SOUI::SComboBoxEx>(L"custom"), kPreset640x480));
          ASSERT_EVENTUALLY(dialog.GetSelection().right - dialog.GetSelection().left == 640);
          XTestInput().Key(XK_Return);
        },
        chosen);
  });
  ASSERT_TRUE(PickComboItem(mode, kCropEntry));
  ASSERT_EVENTUALLY_WITHIN(chosen, kWaitMs);
  ASSERT_EVENTUALLY(mode->GetCurSel() == kCropEntry);
  EXPECT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyCrop);
  const MonitorTable& monitors = GetCropMonitorTable();
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors.at(0).right, 1920);
  EXPECT_EQ(monitors.at(1).left, 1920);
  EXPECT_EQ(monitors.at(1).right, 3840);

  const std::filesystem::path file = RecordFor(1500);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_EQ(media.width, 640);
  EXPECT_EQ(media.height, 480);
  struct Point {
    int x, y;
    std::uint32_t colour;
  } const points[] = {
      {100, 100, kMarkerColour}, {299, 249, kMarkerColour}, {96, 100, kRightColour}, {100, 96, kRightColour},
      {304, 249, kRightColour},  {299, 254, kRightColour},  {2, 2, kRightColour},    {637, 477, kRightColour},
  };
  std::vector<std::pair<int, int>> at;
  for (const Point& p : points) at.emplace_back(p.x, p.y);
  const auto frames = FrameColours(file.string(), at);
  ASSERT_FALSE(frames.empty());
  for (size_t i = 0; i < std::size(points); ++i)
    EXPECT_TRUE(NearColour(frames.back()[i], points[i].colour))
        << "at " << points[i].x << "," << points[i].y << ": " << std::hex << frames.back()[i];
}

}  // namespace custom_area_run_test
