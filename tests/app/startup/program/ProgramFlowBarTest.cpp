// The floating bar of the real program while it records, used as a person uses it: its screenshot
// button saves a picture of the recorded monitor, a bar turned off in the settings stays hidden
// until Ctrl+B, a double click on it brings the hidden main window back, and recording sound only
// its screenshot and drawing buttons are disabled.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/screen_grab.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr char kNoCount[] = "[window]\nwindow_enable_countdown=0\n";
// The bar's layout: a row 38 high; the screenshot button spans 192 to 216 across, the head
// picture (no button) 10 to 30.
POINT ScreenshotButton(const RECT& bar) { return POINT{bar.left + 204, bar.top + 19}; }
// The screenshot and drawing buttons, as drawn on the bar.
RECT ScreenshotAndDrawing(const RECT& bar) { return RECT{bar.left + 192, bar.top + 7, bar.left + 246, bar.top + 31}; }
const std::string kDisabledGolden = std::string(GOLDEN_DIR) + "/flow_sound_only_buttons.png";
QImage DisabledButtons() {
  return QImage(QString::fromStdString(kDisabledGolden)).convertToFormat(QImage::Format_RGB32);
}
POINT Head(const RECT& bar) { return POINT{bar.left + 20, bar.top + 19}; }

class FlowBarTest : public ProgramTest {
 protected:
  // Starts the program with the settings and records; the file being written.
  fs::path Record(const std::string& settings) {
    folders_.emplace(scratch_ / "home", scratch_ / "runtime");
    folders_->WriteSettings(settings);
    if (StartTracked(*folders_) <= 0) return {};
    main_ = WaitForDrawnMainWindow(rc_);
    if (!main_) return {};
    return StartRecording(input_, *folders_, rc_);
  }
  // Records with the settings and waits for the bar, into `file_` and `bar_`.
  void RecordWithTheBar(const std::string& settings) {
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(3800, 1000);  // no hover colour
    file_ = Record(settings);
    ASSERT_FALSE(file_.empty());
    ASSERT_NE(ShownBar(bar_), nullptr);
  }
  // The bar once shown.
  HWND ShownBar(RECT& bar) {
    HWND flow = nullptr;
    const bool shown = Eventually([&] {
      flow = FindWindowW(nullptr, kFlowTitle);
      return flow && IsWindowVisible(flow) && GetWindowRect(flow, &bar);
    });
    return shown ? flow : nullptr;
  }

  XTestInput input_;
  std::optional<Folders> folders_;
  HWND main_ = nullptr;
  RECT rc_{};
  fs::path file_;
  RECT bar_{};
};

TEST_F(FlowBarTest, ItsScreenshotButtonSavesAPictureOfTheRecordedMonitor) {
  ASSERT_NO_FATAL_FAILURE(RecordWithTheBar(kNoCount));

  EXPECT_NE(GrabScreen(ScreenshotAndDrawing(bar_)), DisabledButtons()) << "enabled buttons look disabled";
  const POINT button = ScreenshotButton(bar_);
  input_.Click(button.x, button.y);
  input_.MovePointer(3800, 1000);
  // Written beside the recording; read once it is whole.
  QImage picture;
  ASSERT_TRUE(Eventually(
      [&] {
        for (const auto& entry : fs::directory_iterator(folders_->Videos())) {
          const std::string name = entry.path().filename().string();
          if (name.starts_with("screenshot_") && name.ends_with(".png") &&
              picture.load(QString::fromStdString(entry.path().string())))
            return true;
        }
        return false;
      },
      std::chrono::seconds(30)));
  EXPECT_EQ(picture.width(), 1920);
  EXPECT_EQ(picture.height(), 1080);
}

TEST_F(FlowBarTest, TurnedOffInTheSettingsItStaysHiddenWhileRecordingUntilCtrlB) {
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
  const fs::path file = Record(std::string(kNoCount) + "window_showFlow=0\n");
  ASSERT_FALSE(file.empty());
  // The main window answers its hotkeys in order: once Ctrl+M (hide it) has acted, the recording's
  // start, which came before, had its turn to show the bar.
  input_.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main_); }));
  const HWND hidden = FindWindowW(nullptr, kFlowTitle);
  EXPECT_TRUE(!hidden || !IsWindowVisible(hidden));

  input_.Key(XK_b, XTestInput::kControl);
  RECT bar{};
  EXPECT_NE(ShownBar(bar), nullptr);
}

TEST_F(FlowBarTest, ADoubleClickOnItShowsTheHiddenMainWindow) {
  ASSERT_NO_FATAL_FAILURE(RecordWithTheBar(kNoCount));
  input_.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main_); }));

  const POINT head = Head(bar_);
  input_.DoubleClick(head.x, head.y);
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(main_) != FALSE; }));
  EXPECT_TRUE(Eventually([&] { return GetForegroundWindow() == main_; }));
}

TEST_F(FlowBarTest, RecordingSoundOnlyItsScreenshotAndDrawingButtonsAreDisabled) {
  ASSERT_NO_FATAL_FAILURE(RecordWithTheBar(std::string(kNoCount) + "[main]\nui_mode=6\n"));
  EXPECT_EQ(file_.extension(), ".mp3");
  // Drawn once the bar has painted after its show.
  const QImage disabled = DisabledButtons();
  if (!Eventually([&] { return GrabScreen(ScreenshotAndDrawing(bar_)) == disabled; })) {
    EXPECT_TRUE(MatchesGolden(GrabScreen(ScreenshotAndDrawing(bar_)), kDisabledGolden, "flow_sound_only_buttons"));
  }
}

}  // namespace
