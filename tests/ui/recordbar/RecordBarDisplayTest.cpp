// The record bar's rules, case by case: buttons, tooltips and the time display by the output's
// state, and the volume controls by the sound settings.
#include <gtest/gtest.h>

#include "ui/recordbar/record_bar_display.h"

namespace {

struct StateCase {
  bool paused, recording;
  bool start, pause, resume, stop;
  const wchar_t* startTip;
  const wchar_t* pauseTip;
  const wchar_t* resumeTip;
  const wchar_t* stopTip;
  RecordTimerStep timer;
};

TEST(RecordBarDisplay, ButtonsTipsAndTimeDisplayFollowTheStateWithPausedFirst) {
  const StateCase cases[] = {
      {false, false, true, false, false, false, L"开始录制（Ctrl+R）", L"", L"", L"", RecordTimerStep::kStop},
      {false, true, false, true, false, true, L"", L"暂停录制（Ctrl+P）", L"", L"结束录制（Ctrl+R）",
       RecordTimerStep::kStartOrResume},
      {true, false, false, false, true, true, L"", L"", L"继续录制（Ctrl+P）", L"结束录制（Ctrl+R）",
       RecordTimerStep::kPause},
      // libobs may still call a paused output active: paused wins.
      {true, true, false, false, true, true, L"", L"", L"继续录制（Ctrl+P）", L"结束录制（Ctrl+R）",
       RecordTimerStep::kPause},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "paused " << c.paused << ", recording " << c.recording);
    const RecordButtons b = RecordButtonsFor(c.paused, c.recording, L"ctrl + R", L"ctrl + P");
    EXPECT_EQ(b.start, c.start);
    EXPECT_EQ(b.pause, c.pause);
    EXPECT_EQ(b.resume, c.resume);
    EXPECT_EQ(b.stop, c.stop);
    EXPECT_EQ(b.startTip, c.startTip);
    EXPECT_EQ(b.pauseTip, c.pauseTip);
    EXPECT_EQ(b.resumeTip, c.resumeTip);
    EXPECT_EQ(b.stopTip, c.stopTip);
    EXPECT_EQ(b.timer, c.timer);
  }
}

TEST(RecordBarDisplay, VolumesBecomeTruncatedPositionsAndZeroShowsTheMutePicture) {
  struct {
    float volume;
    int position;
    const wchar_t* microphone;
    const wchar_t* system;
  } const cases[] = {
      {0.005f, 0, L"md_btn_microphone_mute", L"md_btn_system_mute"},
      {0.0f, 0, L"md_btn_microphone_mute", L"md_btn_system_mute"},
      {0.019f, 1, L"md_btn_microphone_normal", L"md_btn_system_normal"},
      {0.5f, 50, L"md_btn_microphone_normal", L"md_btn_system_normal"},
      {1.0f, 100, L"md_btn_microphone_normal", L"md_btn_system_normal"},
  };
  for (const auto& c : cases) {
    const int position = VolumeSliderPosition(c.volume);
    EXPECT_EQ(position, c.position) << c.volume;
    EXPECT_STREQ(MicrophoneButtonSkin(position), c.microphone) << c.volume;
    EXPECT_STREQ(SystemSoundButtonSkin(position), c.system) << c.volume;
  }
  EXPECT_STREQ(VolumeSliderPosSkin(true), L"md_bg_slider_full");
  EXPECT_STREQ(VolumeSliderPosSkin(false), L"md_bg_slider_empty");
}

}  // namespace
