#include <limits>

#include "app/presets/output_presets.h"
#include "app/presets/quality_presets.h"
#include "app/presets/video_presets.h"
#include "app/settings/CFileSetting.h"
#include "app/settings/setting_keys.h"
#include "app/settings/setting_ranges.h"
#include "foundation/text/text_format.h"

using namespace setting_keys;

namespace {

// Microphone and system sound both on.
constexpr int kDefaultUiAudio = 3;
constexpr int kLastUiMode = 6;
constexpr int kFirstScope = 1;  // the next recording only
constexpr int kLastScope = 2;   // every time
constexpr int kKindTime = 1;
constexpr int kKindSize = 2;
constexpr int kFirstKind = kKindTime;
constexpr int kLastKind = kKindSize;
constexpr int kLastEndAction = 2;
constexpr int kMaxGpuIndex = 63;
constexpr int kMaxInt = std::numeric_limits<int>::max();

// The stored format when the tables know it as a format of the field's kind; otherwise the current
// one stays, so an unknown or misplaced name never leaves the record without a format.
OutputPreset StoredFormatOr(const std::wstring& name, int category, const OutputPreset& current) {
  OutputPreset found = FindOutputPresetByName(name);
  return !found.name.empty() && found.category == category ? found : current;
}

}  // namespace

void CFileSetting::Load() {
  // Keys that are missing, empty or outside their range keep the field's value.
  const auto readFlag = [this](const wchar_t* key, int& field) { field = GetBool(key, field != 0) ? 1 : 0; };
  const auto readInt = [this](const wchar_t* key, int& field) { field = GetInt(key, field); };
  const auto readIntIn = [this](const wchar_t* key, int& field, int low, int high) {
    field = IntInRange(key, GetInt(key, field), low, high, field);
  };
  const auto readInt64In = [this](const wchar_t* key, std::int64_t& field, std::int64_t low, std::int64_t high) {
    field = Int64InRange(key, GetInt64(key, field), low, high, field);
  };
  const auto readText = [this](const wchar_t* key, std::wstring& field) { field = GetWholeString(key, field); };
  // A limit of the automatic stop in use beyond what the options can set turns the stop off: its
  // default would end the recording early.
  const auto readAutoStopLimit = [&](const wchar_t* key, std::int64_t& field, std::int64_t low, std::int64_t high,
                                     int kind) {
    const std::int64_t stored = GetInt64(key, field);
    if (stored > high && autoStopOn && autoStopKind == kind) {
      LogAutoStopOff(key, stored, low, high);
      autoStopOn = 0;
      return;
    }
    field = Int64InRange(key, stored, low, high, field);
  };
  const FrameRatePresets& frameRates = GetFrameRatePresets();

  SetSection(kSectionMain);
  readIntIn(kUiMode, mode, 0, kLastUiMode);
  // Two flags: whatever else the number holds is ignored.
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
  clickSoundVolume = FloatInRange(kClickSoundVolume, GetFloat(kClickSoundVolume, clickSoundVolume), 0.0f, 1.0f,
                                  clickSoundVolume);
  readIntIn(kVideoFps, videoFps, frameRates.begin()->first, frameRates.rbegin()->first);
  readInt64In(kSubsectionDuration, segmentDuration, kMinSegmentDurationMs, kMaxSegmentDurationMs);
  readFlag(kSubsectionOpen, segmentsOn);
  readIntIn(kSubsectionOpenType, segmentsScope, kFirstScope, kLastScope);
  readIntIn(kSubsectionType, segmentKind, kFirstKind, kLastKind);
  readInt64In(kSubsectionSize, segmentSize, kMinSizeBytes, kMaxSizeBytes);
  readFlag(kAutoStopEnable, autoStopOn);
  readIntIn(kAutoStopEnableType, autoStopScope, kFirstScope, kLastScope);
  readIntIn(kAutoStopType, autoStopKind, kFirstKind, kLastKind);
  readAutoStopLimit(kAutoStopTime, autoStopTime, kMinAutoStopTimeMs, kMaxAutoStopTimeMs, kKindTime);
  readAutoStopLimit(kAutoStopSize, autoStopSize, kMinSizeBytes, kMaxSizeBytes, kKindSize);
  readIntIn(kAutoStopEndedAction, endAction, 0, kLastEndAction);
  audioQuality = DoubleInRange(kAudioQuality, GetAudioQuality(audioQuality), 0.0, kMaxInt, audioQuality);
  readIntIn(kAudioSampleRate, audioSampleRate, kMinSampleRate, kMaxSampleRate);
  videoResolution = ResolutionIdOr(kVideoResolution, GetInt(kVideoResolution, videoResolution), videoResolution);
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
  readIntIn(kWindowTipSizeChangeTime, windowChangeTipCount, 0, kMaxInt);
  readFlag(kWindowTipSizeChangeEnable, windowChangeTipOn);
  readText(kWindowCameraSelLast, lastCamera);

  SetSection(kSectionCompat);
  readIntIn(kCompatGpuIndex, gpuIndex, 0, kMaxGpuIndex);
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
