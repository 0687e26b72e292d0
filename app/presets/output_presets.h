#pragma once
// The output format table and its lookups: the formats a recording or screenshot can be written
// as, in the order the lookups search and the settings list them.
//
// Threading: the table is built on the first call and never changes afterwards; any thread.
#include <string>
#include <vector>

#include "app/presets/OutputPreset.h"

const std::vector<OutputPreset>& GetOutputPresets();

// The first format whose name contains the text, compared in upper case ("rm" finds RMVB, an
// empty text the first format). With no hit, a preset with an empty name and no options.
OutputPreset FindOutputPresetByName(const std::wstring& text);

// The listed formats of one category in table order; a non-empty name keeps only the format
// of exactly that name (any case).
std::vector<OutputPreset> FindOutputPresetByType(int category, const std::wstring& name);
