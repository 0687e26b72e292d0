#include "services/usage/usage_params.h"

#include <cmath>
#include <cwctype>
#include <tuple>

#include "app/filelist/FileListItem.h"
#include "app/presets/video_presets.h"
#include "app/settings/CFileSetting.h"
#include "engine/sources/IRecText.h"
#include "engine/sources/RecSrcType.h"
#include "foundation/text/text_format.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/mode_results.h"

namespace {

constexpr int kAdaptivePresetId = -1;
constexpr int kScaledPresetId = 0;

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::wstring ResolutionKey(const CFileSetting& setting, const ResolutionPreset** preset) {
  const ResolutionPresets& presets = GetResolutionPresets();
  const auto found = presets.find(setting.videoResolution);
  *preset = found == presets.end() ? nullptr : &found->second;
  return *preset ? (*preset)->key : std::wstring();
}

}  // namespace

std::wstring ModeTypeToUsageName(int modeType) {
  switch (modeType) {
    case ModeFullscreen: return L"full_screen";
    case ModeWindow: return L"application_window";
    case ModeCrop: return L"custom_area";
    case ModeDshow: return L"camera";
    case ModeVarious: return L"multiple_screen";
    case ModeVoice: return L"sound";
    default: return L"other";
  }
}

std::wstring ResolutionUsageText(const ResolutionPreset& preset, int canvasWidth, int canvasHeight) {
  if (preset.id == kAdaptivePresetId) return FormatW(L"%dx%d", canvasWidth, canvasHeight);
  if (preset.id != kScaledPresetId) return {};
  const int width = static_cast<int>(std::lround(canvasWidth * static_cast<double>(preset.scale)));
  const int height = static_cast<int>(std::lround(canvasHeight * static_cast<double>(preset.scale)));
  return FormatW(L"%dx%d", width, height);
}

std::wstring FormatWtmrkCounts(const WtmrkCounts& counts) {
  return FormatW(L"time(%d)、pic(%d)、text(%d)", counts.time, counts.pic, counts.text);
}

WtmrkCounts CountWtmrks(IModeBuilder* builder, const CFileSetting& setting) {
  WtmrkCounts counts;
  if (!builder || !setting.watermarkOn) return counts;
  for (const auto& [name, source] : builder->GetWtmrkItems()) {
    if (!source) continue;
    if (source->GetType() == RecSrcImg) {
      ++counts.pic;
    } else if (source->GetType() == RecSrcText) {
      auto* text = dynamic_cast<IRecText*>(source);
      ++(text && text->GetTimeFormatEnable() ? counts.time : counts.text);
    }
  }
  return counts;
}

RecordingShape ShapeOfRecording(IModeBuilder* builder, const CFileSetting& setting) {
  RecordingShape shape;
  if (!builder) return shape;
  shape.modeType = builder->GetModeType();
  std::tie(shape.canvasWidth, shape.canvasHeight) = builder->GetCanvasSize();
  shape.wtmrks = CountWtmrks(builder, setting);
  return shape;
}

CjJsonCpp UsageEventParams(const FileListItem& item, const CFileSetting& setting, const RecordingShape& shape) {
  const ResolutionPreset* preset = nullptr;
  const std::wstring resolutionKey = ResolutionKey(setting, &preset);
  CjJsonCpp params;
  params.SetString(L"function_module", ModeTypeToUsageName(shape.modeType));
  params.SetString(L"output_format", Lower(setting.videoFormat.name));
  params.SetString(L"video_quality", setting.videoQuality.id);
  params.SetString(L"video_resolution", resolutionKey);
  params.SetString(L"custom_resolution",
                   preset ? ResolutionUsageText(*preset, shape.canvasWidth, shape.canvasHeight) : std::wstring());
  params.SetString(L"frame_rate", FormatW(L"%dfps", setting.videoFps));
  params.SetString(L"sampling_rate", FormatW(L"%dHz", setting.audioSampleRate));
  params.SetString(L"audio_quality", FormatW(L"%fkbps", setting.audioQuality));
  params.SetString(L"compatibility_mode", setting.monitorCompatible ? L"1" : L"0");
  params.SetString(L"coding_acceleration", setting.hardwareEncoding ? L"1" : L"0");
  params.SetString(L"recording_time", item.time);
  params.SetString(L"watermark", FormatWtmrkCounts(shape.wtmrks));
  return params;
}
