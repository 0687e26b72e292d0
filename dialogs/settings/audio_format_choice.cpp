#include "dialogs/settings/audio_format_choice.h"

#include <algorithm>

int ChooseSampleRate(const std::vector<int>& rates, int previous) {
  if (rates.empty()) return previous;
  const auto it = std::find_if(rates.begin(), rates.end(), [previous](int rate) { return rate >= previous; });
  return it != rates.end() ? *it : rates.back();
}

std::vector<OutputPresetOption> AudioOptionsOf(const OutputPreset& preset) {
  const size_t count = std::min(preset.bitrates.size(), static_cast<size_t>(std::max(preset.optionCount, 0)));
  return {preset.bitrates.begin(), preset.bitrates.begin() + static_cast<std::ptrdiff_t>(count)};
}

int AudioQualityKey(double value) { return static_cast<int>(value * 1000); }

double ChooseAudioQuality(const std::vector<OutputPresetOption>& options, double previous) {
  if (options.empty()) return previous;
  const int wanted = AudioQualityKey(previous);
  for (const OutputPresetOption& option : options)
    if (AudioQualityKey(option.value) >= wanted) return option.value;
  return options.back().value;
}
