#include "app/presets/quality_presets.h"

const std::vector<QualityPreset>& GetQualityPresets() {
  static const std::vector<QualityPreset> presets = {
      {0, L"NoLoss", L"原画", L"original_painting", 5},
      {1, L"LowLoss", L"超清", L"fhd", 4},
      {2, L"High", L"高清（推荐）", L"hd", 3},
      {3, L"Normal", L"标清", L"sd", 2},
      {4, L"Low", L"流畅", L"smooth", 1},
  };
  return presets;
}

QualityPreset FindQualityPreset(const std::wstring& text) {
  for (const QualityPreset& preset : GetQualityPresets()) {
    if (preset.key == text || preset.displayText == text) return preset;
  }
  return {};
}
