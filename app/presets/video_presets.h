#pragma once
// The frame rates and output sizes a video recording can use, keyed by the numbers the settings
// keep ("video_fps" and "video_resolution").
//
// Threading: the maps are built on the first call and never change afterwards; any thread.
#include <map>
#include <string>

#include "app/presets/ResolutionPreset.h"

// Frames per second -> the text shown.
using FrameRatePresets = std::map<int, std::wstring>;
// Preset id -> preset.
using ResolutionPresets = std::map<int, ResolutionPreset>;

const FrameRatePresets& GetFrameRatePresets();
const ResolutionPresets& GetResolutionPresets();
