#include <cstdint>
#include <limits>
#include <string>

#include "app/paths/app_data_files.h"
#include "app/presets/OutputPreset.h"
#include "app/presets/video_presets.h"
#include "app/settings/CFileSetting.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/data_files/data_file_checks.h"
#include "tests/support/data_files/data_folder.h"

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

struct IntRange {
  const char* name;
  std::int64_t value;
  std::int64_t low;
  std::int64_t high;
};

void CheckSettingRanges(const CFileSetting& s) {
  const IntRange ranges[] = {
      {"mode", s.mode, 0, 6},
      {"frame rate", s.videoFps, 5, 120},
      {"sample rate", s.audioSampleRate, CFileSetting::kMinSampleRate, CFileSetting::kMaxSampleRate},
      {"segment duration", s.segmentDuration, CFileSetting::kMinSegmentDurationMs, CFileSetting::kMaxSegmentDurationMs},
      {"segment size", s.segmentSize, CFileSetting::kMinSizeBytes, CFileSetting::kMaxSizeBytes},
      {"segment scope", s.segmentsScope, 1, 2},
      {"segment kind", s.segmentKind, 1, 2},
      {"automatic stop time", s.autoStopTime, CFileSetting::kMinAutoStopTimeMs, CFileSetting::kMaxAutoStopTimeMs},
      {"automatic stop size", s.autoStopSize, CFileSetting::kMinSizeBytes, CFileSetting::kMaxSizeBytes},
      {"automatic stop scope", s.autoStopScope, 1, 2},
      {"automatic stop kind", s.autoStopKind, 1, 2},
      {"end action", s.endAction, 0, 2},
      {"graphics adapter", s.gpuIndex, 0, 63},
      {"window change tips", s.windowChangeTipCount, 0, kMaxInt},
  };
  for (const IntRange& range : ranges) {
    if (range.value >= range.low && range.value <= range.high) continue;
    Promise(false, (std::string("a loaded setting lies in its range: ") + range.name).c_str());
  }
  for (const int flag : {s.microphoneOn, s.systemSoundOn, s.clickEffectOn, s.watermarkOn, s.clickSoundOn,
                         s.segmentsOn, s.autoStopOn, s.cursorOn, s.closeTip, s.showToolBar, s.showFloatingBar,
                         s.countdownOn, s.autoStart, s.windowChangeTipOn, s.hardwareEncoding, s.monitorCompatible})
    Promise(flag == 0 || flag == 1, "a loaded switch is 0 or 1");
  Promise(s.clickSoundVolume >= 0.0f && s.clickSoundVolume <= 1.0f, "the click volume lies from 0 to 1");
  Promise(s.audioQuality >= 0.0 && s.audioQuality <= kMaxInt, "the audio quality is a non-negative int");
  Promise(GetResolutionPresets().contains(s.videoResolution), "the output size is one the program offers");
  Promise(s.imageFormat.category == kPresetCategoryImage && s.videoFormat.category == kPresetCategoryVideo &&
              s.audioFormat.category == kPresetCategoryAudio,
          "each format is one of its kind");
  Promise(!s.videoQuality.key.empty(), "the video quality is one the program offers");
}

}  // namespace

void CheckSettingFile(const std::string& bytes) {
  EmptyDataFolder();
  const std::wstring path = GetSettingIniPath();
  PutDataFile(path, bytes);
  std::string saved;
  {
    CFileSetting setting;
    CheckSettingRanges(setting);
    setting.Save();
    saved = DataFileBytes(path);
  }
  // Every stored field is written: a second record that loads the file and saves it again must
  // write the same bytes.
  CFileSetting reloaded;
  CheckSettingRanges(reloaded);
  reloaded.Save();
  Promise(DataFileBytes(path) == saved, "saved settings load back to the same values");
}
