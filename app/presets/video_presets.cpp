#include "app/presets/video_presets.h"

#include <initializer_list>

namespace {

ResolutionPresets Keyed(std::initializer_list<ResolutionPreset> presets) {
  ResolutionPresets map;
  for (const ResolutionPreset& preset : presets) map.emplace(preset.id, preset);
  return map;
}

}  // namespace

const FrameRatePresets& GetFrameRatePresets() {
  static const FrameRatePresets presets = {
      {5, L"5fps（低性能）"}, {10, L"10fps"}, {15, L"15fps"},           {20, L"20fps"},
      {25, L"25fps（推荐）"}, {30, L"30fps"}, {60, L"60fps（游戏推荐）"}, {120, L"120fps（高性能）"},
  };
  return presets;
}

const ResolutionPresets& GetResolutionPresets() {
  static const ResolutionPresets presets = Keyed({
      {-1, 0.0f, -1, -1, L"自适应录制内容（推荐）", L"self_adaptation"},
      {0, 0.5f, 0, 0, L"1/2的自适应录制内容", L"1/2self_adaptation"},
      {1, 0.0f, 480, 360, L"480x360", L"480x360"},
      {2, 0.0f, 680, 480, L"680x480", L"680x480"},
      {3, 0.0f, 800, 600, L"800x600", L"800x600"},
      {4, 0.0f, 1024, 768, L"1024x768", L"1024x768"},
      {5, 0.0f, 1920, 1080, L"1920x1080", L"1920x1080"},
      {6, 0.0f, 1920, 1200, L"1920x1200", L"1920x1200"},
      {7, 0.0f, 2048, 1024, L"2048x1024", L"2048x1024"},
      {8, 0.0f, 2560, 1440, L"2560x1440", L"2560x1440"},
  });
  return presets;
}
