#include "modes/builders/output_config.h"

#include <algorithm>

#include "app/helpers/text_conversions.h"
#include "app/helpers/text_edit.h"
#include "app/presets/video_presets.h"
#include "app/settings/CFileSetting.h"

namespace {

constexpr std::int64_t kBytesPerMiB = 1048576;
constexpr int kSegmentsByDuration = 1;
constexpr int kSegmentsBySize = 2;
constexpr int kStopByTime = 1;
constexpr int kStopBySize = 2;
constexpr int kBitratePerLevel = 64;
constexpr int kMaxVideoAudioBitrate = 192;
constexpr int kResolutionCanvas = -1;
constexpr int kResolutionScaled = 0;

void ApplyScale(RecOutputConfig& config, int resolutionId, std::pair<int, int> canvas) {
  const auto& presets = GetResolutionPresets();
  const auto it = presets.find(resolutionId);
  if (it == presets.end()) return;
  const ResolutionPreset& preset = it->second;
  if (preset.id == kResolutionCanvas) {
    config.scaleWidth = -1;
    config.scaleHeight = -1;
  } else if (preset.id == kResolutionScaled) {
    config.scaleWidth = static_cast<int>(static_cast<float>(canvas.first) * preset.scale);
    config.scaleHeight = static_cast<int>(static_cast<float>(canvas.second) * preset.scale);
  } else {
    config.scaleWidth = preset.width;
    config.scaleHeight = preset.height;
  }
}

std::string JoinFile(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder;
  if (path.empty() || path.back() != L'/') path += L'/';
  return WideToUtf8(path + name);
}

}  // namespace

RecOutputConfig FillOutputConfig(RecOutputConfig config, const CFileSetting& s, bool audioOnly, bool withSound,
                                 std::pair<int, int> canvas, const std::wstring& folder,
                                 const std::wstring& timeText) {
  std::wstring extension = audioOnly ? s.audioFormat.name : s.videoFormat.name;
  ToLowerAscii(extension);

  config.needVideo = !audioOnly;
  config.needAudio = audioOnly || withSound;
  config.videoWatermarkOn = false;
  config.videoWatermarkPath.clear();
  config.audioWatermarkOn = false;
  config.audioWatermarkPath.clear();
  config.useHardwareEncoder = s.hardwareEncoding != 0;
  config.qualityLevel = s.videoQuality.level;
  ApplyScale(config, s.videoResolution, canvas);

  if (audioOnly) {
    const int quality = static_cast<int>(s.audioQuality);
    config.audioBitrate = quality;
    config.flacCompressionLevel = quality;
    config.oggQuality = quality;
    config.audioSampleRate = s.audioSampleRate;
  } else {
    config.audioBitrate = std::min(s.videoQuality.level * kBitratePerLevel, kMaxVideoAudioBitrate);
    config.audioChannels = -1;
    config.audioSampleRate = -1;
  }

  config.path = JoinFile(folder, timeText + L"_1." + extension);
  config.segmentFolder = WideToUtf8(folder);
  config.segmentFileName = WideToUtf8(timeText);
  config.extension = WideToUtf8(extension);
  const bool segments = s.segmentsOn != 0;
  config.segmentDuration = segments && s.segmentKind == kSegmentsByDuration ? static_cast<int>(s.segmentDuration)
                                                                           : kDefaultSegmentMs;
  config.segmentFileSize = segments && s.segmentKind == kSegmentsBySize ? s.segmentSize / kBytesPerMiB : 0;
  const bool autoStop = s.autoStopOn != 0;
  config.limitDuration = autoStop && s.autoStopKind == kStopByTime ? s.autoStopTime : 0;
  config.limitFileSize = autoStop && s.autoStopKind == kStopBySize ? s.autoStopSize / kBytesPerMiB : 0;
  return config;
}
