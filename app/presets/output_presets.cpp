#include "app/presets/output_presets.h"

#include <initializer_list>

#include "foundation/text/text_utils.h"

namespace {

using Entries = std::vector<OutputPresetEntry>;
using Options = std::vector<OutputPresetOption>;

const OutputPresetEntry kSourceSize = {0, L"同源文件", L"自动", -1, -1};
const OutputPresetEntry k1080p = {1, L"1080p", L"1920x1080", 1920, 1080};
const OutputPresetEntry k720p = {2, L"720p", L"1920x720", 1920, 720};
const OutputPresetEntry k576p = {3, L"576p", L"720x576", 720, 576};
const OutputPresetEntry k480p = {4, L"480p", L"640x480", 640, 480};
const OutputPresetEntry k240p = {5, L"240p", L"320x240", 320, 240};
const OutputPresetEntry k4K = {6, L"4K", L"4096x2160", 4096, 2160};
const OutputPresetEntry kHighQuality = {7, L"高质量", L"1408x1152", 1408, 1152};
const OutputPresetEntry kLowQuality = {9, L"低质量", L"352x288", 352, 288};

const Entries kSixSizes = {kSourceSize, k1080p, k720p, k576p, k480p, k240p};
const Entries kSevenSizes = {kSourceSize, k1080p, k720p, k576p, k480p, k240p, k4K};
const Entries kVobSizes = {kSourceSize, k720p, k576p};
const Entries kWebmSizes = {kSourceSize, k1080p, k720p, k480p};
const Entries k3gpSizes = {kHighQuality, kLowQuality};

// Bit rates shown as "<n>kbps".
Options Kbps(int formatId, std::initializer_list<int> rates) {
  Options options;
  for (int rate : rates) options.push_back({formatId, std::to_wstring(rate) + L"kbps", static_cast<double>(rate)});
  return options;
}

Options Mp3Rates(int formatId) {
  return Kbps(formatId, {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320});
}

Options AacRates(int formatId) {
  return Kbps(formatId, {8, 16, 24, 32, 40, 48, 56, 64, 128, 192, 256, 320});
}

Options Ac3Rates() {
  return Kbps(7, {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512});
}

Options WmaRates() { return Kbps(9, {24, 32, 40, 48, 64, 80, 96, 128, 160, 192, 256, 320}); }

Options AmrRates() {
  return {{8, L"4.75kbps", 4.75}, {8, L"5.15kbps", 5.15}, {8, L"5.90kbps", 5.9},   {8, L"6.70kbps", 6.7},
          {8, L"7.40kbps", 7.4},  {8, L"7.95kbps", 7.95}, {8, L"10.20kbps", 10.2}, {8, L"12.20kbps", 12.2}};
}

// Five encoder quality levels shown as "1" to "5".
Options Levels(int formatId, std::initializer_list<double> values) {
  Options options;
  int step = 1;
  for (double value : values) options.push_back({formatId, std::to_wstring(step++), value});
  return options;
}

Options WavOptions() { return {{1, L"无可设置选项", 0}}; }

OutputPreset Video(const wchar_t* name, int formatId, bool listed, const Entries& sizes) {
  return {formatId, name, kPresetCategoryVideo, listed, static_cast<int>(sizes.size()), sizes, {}};
}

OutputPreset Image(const wchar_t* name, int formatId) {
  return {formatId, name, kPresetCategoryImage, true, 0, {}, {}};
}

OutputPreset Audio(const wchar_t* name, int formatId, bool listed, const Options& options) {
  return {formatId, name, kPresetCategoryAudio, listed, static_cast<int>(options.size()), {}, options};
}

std::vector<OutputPreset> BuildOutputPresets() {
  return {
      Video(L"MP4", 101, true, kSevenSizes),
      Video(L"AVI", 107, true, kSevenSizes),
      Video(L"MKV", 110, true, kSevenSizes),
      Video(L"WMV", 116, true, kSixSizes),
      Video(L"FLV", 108, true, kSevenSizes),
      Video(L"F4V", 105, false, kSevenSizes),
      Video(L"SWF", 114, false, kSixSizes),
      Video(L"GIF", 109, true, kSixSizes),
      Video(L"OGV", 106, false, kSixSizes),
      Video(L"MOV", 111, true, kSevenSizes),
      Video(L"M4V", 121, false, kSevenSizes),
      Video(L"ASF", 120, false, kSixSizes),
      Video(L"VOB", 115, false, kVobSizes),
      Video(L"MXF", 128, false, kSixSizes),
      Video(L"WEBM", 104, false, kWebmSizes),
      Video(L"MPG", 112, false, kSixSizes),
      Video(L"WTV", 117, true, kSixSizes),
      Video(L"MPEG", 118, false, kSixSizes),
      Video(L"TS", 123, false, kSixSizes),
      Video(L"MTS", 124, false, kSixSizes),
      Video(L"M2T", 125, false, kSixSizes),
      Video(L"M2TS", 126, false, kSixSizes),
      Video(L"3GP", 102, false, k3gpSizes),
      Video(L"3GPP", 103, false, {}),
      Video(L"PPT", 132, false, {}),
      Video(L"DV", 127, false, {}),
      Video(L"RMVB", 113, false, {}),
      Video(L"RM", 119, false, {}),
      Video(L"M2V", 122, false, {}),
      Video(L"QLV", 129, false, {}),
      Video(L"QSV", 130, false, {}),
      Video(L"KUX", 131, false, {}),
      Image(L"JPEG", 503),
      Image(L"JPG", 502),
      Image(L"PNG", 501),
      Image(L"BMP", 504),
      Audio(L"MP3", 0, true, Mp3Rates(0)),
      Audio(L"WAV", 1, true, WavOptions()),
      Audio(L"OGG", 2, true, Levels(2, {2, 4, 6, 8, 10})),
      Audio(L"FLAC", 3, true, Levels(3, {2, 4, 6, 8, 12})),
      Audio(L"MP2", 4, false, Mp3Rates(4)),
      Audio(L"M4A", 5, true, AacRates(5)),
      Audio(L"M4R", 6, false, AacRates(6)),
      Audio(L"AC3", 7, false, Ac3Rates()),
      Audio(L"AMR", 8, false, AmrRates()),
      Audio(L"WMA", 9, false, WmaRates()),
      Audio(L"AIFF", 10, false, {}),
      Audio(L"CAF", 11, false, {}),
      Audio(L"AAC", 12, false, {}),
      Audio(L"APE", 13, false, {}),
      Audio(L"MMF", 14, false, {}),
      Audio(L"WV", 15, false, {}),
      Audio(L"AU", 16, false, {}),
      Audio(L"VOC", 17, false, {}),
      Audio(L"AIFC", 18, false, {}),
      Audio(L"MKA", 19, false, {}),
  };
}

std::wstring UpperCase(const std::wstring& text) { return ChangeCase(text, false); }

}  // namespace

const std::vector<OutputPreset>& GetOutputPresets() {
  static const std::vector<OutputPreset> presets = BuildOutputPresets();
  return presets;
}

OutputPreset FindOutputPresetByName(const std::wstring& text) {
  const std::wstring wanted = UpperCase(text);
  OutputPreset found;
  for (const OutputPreset& preset : GetOutputPresets()) {
    if (preset.name.find(wanted) != std::wstring::npos) {
      CopyOutputPreset(found, preset);
      break;
    }
  }
  return found;
}

std::vector<OutputPreset> FindOutputPresetByType(int category, const std::wstring& name) {
  const std::wstring wanted = UpperCase(name);
  std::vector<OutputPreset> kept;
  for (const OutputPreset& preset : GetOutputPresets()) {
    if (!preset.listed || preset.category != category) continue;
    if (!wanted.empty() && preset.name != wanted) continue;
    kept.emplace_back();
    CopyOutputPreset(kept.back(), preset);
  }
  return kept;
}
