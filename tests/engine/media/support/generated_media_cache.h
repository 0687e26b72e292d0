#pragma once
// Media files the ffmpeg program makes from generated sources alone (its lavfi test sources), kept
// for the rest of a test run: many tests make the same short clip, and each ffmpeg start spends
// most of a second of processor time loading its libraries before it encodes a frame. A clip is
// kept only under scripts/test, which names a folder of the run in VELMARIS_MEDIA_CACHE; anything
// read from a file (an input, a script, a filter's movie source) is never kept, as that file may
// differ from one test to the next.
//
// Threading: any thread; tests of one run may make and read the same clip side by side.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the clip that ffmpeg `args` make (the output path last) is kept; nothing when it may not be.
std::optional<std::filesystem::path> KeptMediaFor(const std::vector<std::string>& args);

// Copies a clip just made to where it is kept, whole or not at all.
void KeepMedia(const std::filesystem::path& made, const std::filesystem::path& kept);
