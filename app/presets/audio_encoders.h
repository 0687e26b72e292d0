#pragma once
// Which FFmpeg encoder writes each audio format, and the sample rates it accepts.
//
// Threading: stateless; any thread.
#include <vector>

// The FFmpeg encoder name of an audio format number, or null when the format has none.
const char* GetAudioEncoderName(int formatId);

// The sample rates the format's encoder accepts, ascending; empty when the format has no encoder
// or this FFmpeg lacks it.
std::vector<int> FindAudioEncoder(int formatId);
