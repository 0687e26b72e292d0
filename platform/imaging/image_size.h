#pragma once
// The pixel size of a picture file, read from its header without decoding the pixels.
//
// Threading: any thread.
#include <optional>
#include <string>
#include <utility>

// Width and height; nothing when the file is missing or is no picture a decoder knows.
std::optional<std::pair<int, int>> ReadImageSize(const std::wstring& path);
