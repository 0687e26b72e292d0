#pragma once
// The colours of every decoded video frame of a media file at given points, for tests that check
// what a whole recording shows, not one frame of it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One entry per decoded frame, in decoding order, each with one 0xRRGGBB per point (x, y).
// Empty when the file has no video.
std::vector<std::vector<std::uint32_t>> FrameColours(const std::string& path,
                                                     const std::vector<std::pair<int, int>>& points);

// The same for the frames shown from `from` seconds on, each with its time, decoded from the key
// frame before it: a file read again as it grows costs only what it gained.
struct TimedColours {
  double time;
  std::vector<std::uint32_t> colours;
};
std::vector<TimedColours> FrameColoursFrom(const std::string& path, const std::vector<std::pair<int, int>>& points,
                                           double from);

// The width and height of a media file's video; 0 × 0 when it has none (yet).
std::pair<int, int> VideoSize(const std::string& path);
