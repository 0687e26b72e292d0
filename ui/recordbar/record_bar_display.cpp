#include "ui/recordbar/record_bar_display.h"

#include "app/helpers/hotkey_text.h"
#include "foundation/text/text_format.h"

namespace {

constexpr wchar_t kStartTip[] = L"开始录制（%ls）";
constexpr wchar_t kPauseTip[] = L"暂停录制（%ls）";
constexpr wchar_t kResumeTip[] = L"继续录制（%ls）";
constexpr wchar_t kStopTip[] = L"结束录制（%ls）";

}  // namespace

RecordButtons RecordButtonsFor(bool paused, bool recording, const std::wstring& startStopKeyDescription,
                               const std::wstring& pauseKeyDescription) {
  const std::wstring startStopKey = HotkeyTipText(startStopKeyDescription);
  const std::wstring pauseKey = HotkeyTipText(pauseKeyDescription);
  RecordButtons b;
  if (paused) {
    b.resume = b.stop = true;
    b.resumeTip = FormatW(kResumeTip, pauseKey.c_str());
    b.stopTip = FormatW(kStopTip, startStopKey.c_str());
    b.timer = RecordTimerStep::kPause;
  } else if (recording) {
    b.pause = b.stop = true;
    b.pauseTip = FormatW(kPauseTip, pauseKey.c_str());
    b.stopTip = FormatW(kStopTip, startStopKey.c_str());
    b.timer = RecordTimerStep::kStartOrResume;
  } else {
    b.start = true;
    b.startTip = FormatW(kStartTip, startStopKey.c_str());
    b.timer = RecordTimerStep::kStop;
  }
  return b;
}

int VolumeSliderPosition(float volume) { return static_cast<int>(volume * 100); }

const wchar_t* MicrophoneButtonSkin(int position) {
  return position > 0 ? L"md_btn_microphone_normal" : L"md_btn_microphone_mute";
}

const wchar_t* SystemSoundButtonSkin(int position) {
  return position > 0 ? L"md_btn_system_normal" : L"md_btn_system_mute";
}

const wchar_t* VolumeSliderPosSkin(bool sourceEnabled) {
  return sourceEnabled ? L"md_bg_slider_full" : L"md_bg_slider_empty";
}
