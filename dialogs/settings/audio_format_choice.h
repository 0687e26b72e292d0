#pragma once
// What an audio format change keeps of the previous choice: the nearest sample rate the new
// encoder accepts from above, and the nearest quality option from above.
//
// Threading: stateless; any thread.
#include <vector>

#include "app/presets/OutputPreset.h"

// The first of the ascending `rates` not below `previous`, else the largest; `previous` when
// there are none.
int ChooseSampleRate(const std::vector<int>& rates, int previous);
// The options a preset offers: the valid leading entries of its list.
std::vector<OutputPresetOption> AudioOptionsOf(const OutputPreset& preset);
// An option's number in the quality box: its value × 1000, truncated.
int AudioQualityKey(double value);
// The value of the first option whose key is not below that of `previous`, else of the last
// option; `previous` when there are none.
double ChooseAudioQuality(const std::vector<OutputPresetOption>& options, double previous);
