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
