#pragma once
// The configuration of one recording, as a mode fills it from the settings before a start.
// Pure: the folder, the time text and the canvas size come in as arguments.
#include <string>
#include <utility>

#include "engine/output/RecOutputConfig.h"

class CFileSetting;

// Without segments by duration a recording still splits every 12 hours.
inline constexpr int kDefaultSegmentMs = 43200000;

// `base` with the fields a mode sets overwritten: the file "<folder>/<timeText>_1.<ext>" (one
// separator), segments and limits (sizes in MiB), scaling and sound. A sound-only mode records no
// video and takes its extension and sound values from the audio settings; any other mode writes
// a sound stream only `withSound` (a sound source was chosen), never a silent one.
RecOutputConfig FillOutputConfig(RecOutputConfig base, const CFileSetting& setting, bool audioOnly, bool withSound,
                                 std::pair<int, int> canvas, const std::wstring& folder,
                                 const std::wstring& timeText);
