#pragma once
// Bitmap subtitle files written through FFmpeg's DVD subtitle encoder: each cue one white
// rectangle on a transparent ground.
#include <cstdint>
#include <string>
#include <vector>

struct DvdCue {
  std::int64_t startUs;
  // 0: no end is written.
  std::uint32_t lengthMs;
  int x, y, width, height;
};

// A Matroska file of the cues for pictures of width × height; false when FFmpeg refuses a step.
bool WriteDvdSubtitles(const std::string& path, int width, int height, const std::vector<DvdCue>& cues);
