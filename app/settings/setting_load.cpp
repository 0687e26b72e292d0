#include <algorithm>

#include "app/presets/output_presets.h"
#include "app/presets/quality_presets.h"
#include "app/settings/CFileSetting.h"
#include "app/settings/setting_keys.h"
#include "foundation/text/text_format.h"

using namespace setting_keys;

namespace {

// Microphone and system sound both on.
constexpr int kDefaultUiAudio = 3;

// The stored format when the tables know it as a format of the field's kind; otherwise the current
// one stays, so an unknown or misplaced name never leaves the record without a format.
OutputPreset StoredFormatOr(const std::wstring& name, int category, const OutputPreset& current) {
  OutputPreset found = FindOutputPresetByName(name);
  return !found.name.empty() && found.category == category ? found : current;
}

}  // namespace

void CFileSetting::Load() {
  const auto readFlag = [this](const wchar_t* key, int& field) { field = GetBool(key, field != 0) ? 1 : 0; };
  const auto readInt = [this](const wchar_t* key, int& field) { field = GetInt(key, field); };
  const auto readInt64 = [this](const wchar_t* key, std::int64_t& field) { field = GetInt64(key, field); };
  const auto readText = [this](const wchar_t* key, std::wstring& field) { field = GetWholeString(key, field); };

  SetSection(kSectionMain);
  readInt(kUiMode, mode);
  const int audio = GetInt(kUiAudio, kDefaultUiAudio);
  microphoneOn = (audio >> 1) & 1;
  systemSoundOn = audio & 1;

  SetSection(kSectionParam);
  readText(kOutDir, outDir);
  readFlag(kVideoEffectOpen, clickEffectOn);
  readInt(kVideoEffectLColor, leftClickColor);
  readInt(kVideoEffectRColor, rightClickColor);
  readFlag(kWtmarkEnable, watermarkOn);
  readText(kAudioDevMicrophone, microphoneDevice);
  readText(kAudioDevSystem, systemSoundDevice);
  readFlag(kClickSoundEnable, clickSoundOn);
  clickSoundVolume = GetFloat(kClickSoundVolume, clickSoundVolume);
  readInt(kVideoFps, videoFps);
  readInt64(kSubsectionDuration, segmentDuration);
  segmentDuration = std::min(segmentDuration, kMaxSegmentDurationMs);
  readFlag(kSubsectionOpen, segmentsOn);
  readInt(kSubsectionOpenType, segmentsScope);
  readInt(kSubsectionType, segmentKind);
  readInt64(kSubsectionSize, segmentSize);
  readFlag(kAutoStopEnable, autoStopOn);
  readInt(kAutoStopEnableType, autoStopScope);
  readInt(kAutoStopType, autoStopKind);
  readInt64(kAutoStopTime, autoStopTime);
  readInt64(kAutoStopSize, autoStopSize);
  readInt(kAutoStopEndedAction, endAction);
  audioQuality = GetAudioQuality(audioQuality);
  readInt(kAudioSampleRate, audioSampleRate);
  readInt(kVideoResolution, videoResolution);
  readFlag(kVideoMonitorCursor, cursorOn);
  LoadPresets();

  LoadHotkeys();

  SetSection(kSectionWindow);
  readFlag(kWindowCloseTip, closeTip);
  readInt(kWindowCloseType, closeAction);
  readFlag(kWindowShowTool, showToolBar);
  readFlag(kWindowShowFlow, showFloatingBar);
  readFlag(kWindowEnableCountdown, countdownOn);
  readFlag(kWindowAutoStart, autoStart);
  readInt(kWindowTipSizeChangeTime, windowChangeTipCount);
  readFlag(kWindowTipSizeChangeEnable, windowChangeTipOn);
  readText(kWindowCameraSelLast, lastCamera);

  SetSection(kSectionCompat);
  readInt(kCompatGpuIndex, gpuIndex);
  readFlag(kCompatEnableHardcore, hardwareEncoding);
  readFlag(kCompatMonitorCompatabe, monitorCompatible);
}

void CFileSetting::LoadPresets() {
  imageFormat =
      StoredFormatOr(GetWholeString(kImageFormat, imageFormat.name), kPresetCategoryImage, imageFormat);
  videoFormat =
      StoredFormatOr(GetWholeString(kVideoFormat, videoFormat.name), kPresetCategoryVideo, videoFormat);
  audioFormat =
      StoredFormatOr(GetWholeString(kAudioFormat, audioFormat.name), kPresetCategoryAudio, audioFormat);
  QualityPreset quality = FindQualityPreset(GetWholeString(kVideoQuality, videoQuality.key));
  if (!quality.key.empty()) videoQuality = std::move(quality);
}

void CFileSetting::LoadHotkeys() {
  SetSection(kSectionHotkey);
  // Only the items the program knows are read: ids in the file beyond them are ignored.
  for (auto& [id, item] : hotkeys) {
    const std::wstring key = FormatW(kHotkeyKeyFormat, static_cast<int>(id));
    const int stored = static_cast<int>(PackHotkeyKey(item.virtualKey, item.modifiers));
    const auto packed = static_cast<std::uint32_t>(GetIntValue(key, stored));
    item.modifiers = HotkeyModifiersOf(packed);
    item.virtualKey = HotkeyVirtualKeyOf(packed);
    item.description = GetWholeString(FormatW(kHotkeyDescribeFormat, static_cast<int>(id)), item.description);
  }
}
