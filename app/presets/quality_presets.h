#pragma once
// The quality grades and their lookup by the key kept in the settings or by the text shown.
//
// Threading: the list is built on the first call and never changes afterwards; any thread.
#include <string>
#include <vector>

#include "app/presets/QualityPreset.h"

const std::vector<QualityPreset>& GetQualityPresets();

// The first grade whose key or display text equals the text exactly (case counts); with no hit
// a grade with empty texts and zero numbers.
QualityPreset FindQualityPreset(const std::wstring& text);
