// The picture after a pause, with the keys as a person presses them: the recording goes on with
// the screen as it is after the resume.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/output/IRecOutput.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/hotkeys/hotkeys.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "tests/app/controller/commands_fixture.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/pump_events.h"
#include "tests/support/qt_eventually.h"

namespace {

constexpr std::uint16_t kCtrlAlt = MOD_CONTROL | MOD_ALT;
constexpr unsigned kCtrlAltKeys = XTestInput::kControl | XTestInput::kAlt;

// The screen changes colour during a pause: the recording goes on after the resume key with the
// screen as it is then, not with the picture of the pause.
TEST_F(ControllerCommands, TheFramesAfterAResumeKeyShowTheScreenOfTheResume) {
  using Clock = std::chrono::steady_clock;
  constexpr std::uint32_t kDark = 0x202020;
  constexpr std::uint32_t kLight = 0xE0E0E0;
  const auto pumpFor = [](std::chrono::milliseconds length) {
    const auto until = Clock::now() + length;
    while (Clock::now() < until) PumpEvents(10);
  };
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kDark);
  XTestInput input;
  SetHotkey(1, kCtrlAlt, VK_F9);
  SetHotkey(2, kCtrlAlt, VK_F10);
  main_->RegisterHotkeys(true);
  input.Key(XK_F9, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilRecording());
  IRecOutput* output = Output();
  pumpFor(std::chrono::milliseconds(1000));
  input.Key(XK_F10, kCtrlAltKeys);
  ASSERT_EVENTUALLY(output->HasState(IRecOutput::kStatePaused));
  painter.Fill(0, 0, 1920, 1080, kLight);
  pumpFor(std::chrono::milliseconds(1500));
  input.Key(XK_F10, kCtrlAltKeys);
  ASSERT_EVENTUALLY(!output->HasState(IRecOutput::kStatePaused));
  const auto resumed = Clock::now();
  pumpFor(std::chrono::milliseconds(2000));
  const auto stopped = Clock::now();
  input.Key(XK_F9, kCtrlAltKeys);
  ASSERT_TRUE(WaitUntilEnded());
  ASSERT_EVENTUALLY(main_->fileList.getCount() == 1);

  const std::string path = WideToUtf8Str(main_->record.CurrentRecall().GetCurrentPath());
  const MediaCheck media = CheckMedia(path);
  ASSERT_TRUE(media.opened);
  const auto [width, height] = VideoSize(path);
  double firstLight = -1;
  for (const TimedColours& frame : FrameColoursFrom(path, {{width / 2, height / 2}}, 0)) {
    if (((frame.colours[0] >> 8) & 0xFF) > 0x80) {
      firstLight = frame.time;
      break;
    }
  }
  ASSERT_GE(firstLight, 0) << "the screen of the resume never came";
  // The stretch from the resume on shows the new colour but for a frame or two: a picture of the
  // pause held on after the resume takes its time away.
  const double afterResume = std::chrono::duration<double>(stopped - resumed).count();
  EXPECT_GE(media.videoEnd - firstLight, afterResume - 0.4)
      << "the picture of the pause stayed " << afterResume - (media.videoEnd - firstLight) << " s after the resume";
}

}  // namespace
