#include "mediaconvert/codec/hw_encoder_options.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

constexpr std::size_t kPresetCount = 10;
using PresetTable = std::array<const char*, kPresetCount>;

constexpr PresetTable kX264Presets = {"ultrafast", "superfast", "veryfast", "faster", "fast",
                                      "medium",    "slow",      "slower",   "veryslow", "placebo"};
constexpr PresetTable kReferenceFrames = {"1", "1", "1", "2", "2", "2", "5", "8", "16", "16"};
constexpr PresetTable kQsvPresets = {"veryfast", "veryfast", "veryfast", "faster", "fast",
                                     "medium",   "slow",     "slower",   "veryslow", "veryslow"};
constexpr PresetTable kNvencPresets = {"losslesshp", "lossless", "fast",   "fast", "fast",
                                       "medium",     "medium",   "medium", "slow", "slow"};
constexpr PresetTable kOtherPresets = {"speed",    "speed",    "speed",   "speed",   "speed",
                                       "balanced", "balanced", "balanced", "quality", "quality"};
constexpr int kQminBelowCrf = 2;
constexpr int kQmaxAboveCrf = 3;

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::optional<std::size_t> PresetIndex(const char* preset) {
  if (!preset) return std::nullopt;
  for (std::size_t i = 0; i < kPresetCount; ++i) {
    if (!std::strcmp(kX264Presets[i], preset)) return i;
  }
  return std::nullopt;
}

}  // namespace

void MapHwEncoderOptions(AVCodecContext* context, AVDictionary** options) {
  if (!context || !context->codec || !options) return;
  const AVDictionaryEntry* presetEntry = av_dict_get(*options, "preset", nullptr, 0);
  const std::optional<std::size_t> preset = PresetIndex(presetEntry ? presetEntry->value : nullptr);
  std::optional<int> crf;
  if (const AVDictionaryEntry* crfEntry = av_dict_get(*options, "crf", nullptr, 0)) {
    crf = std::atoi(crfEntry->value);
    av_dict_set(options, "crf", nullptr, 0);
  }
  const std::string_view name = context->codec->name;
  const bool qsv = EndsWith(name, "qsv");
  if (preset) {
    av_dict_set(options, "refs", kReferenceFrames[*preset], 0);
    const PresetTable& table = qsv ? kQsvPresets : EndsWith(name, "nvenc") ? kNvencPresets : kOtherPresets;
    av_dict_set(options, "preset", table[*preset], 0);
  }
  if (!crf) return;
  if (qsv) {
    context->global_quality = *crf;
    context->flags &= ~AV_CODEC_FLAG_QSCALE;
  } else {
    context->flags |= AV_CODEC_FLAG_QSCALE;
    context->qmin = *crf - kQminBelowCrf;
    context->qmax = *crf + kQmaxAboveCrf;
  }
}
