#pragma once
// Names of the files a recording writes. A recording never replaces an existing file: a name that
// is taken gets the next free one, and the file is claimed atomically before it is written.
#include <string>

namespace encoder {

// "<dir>/<name>_<index>.<ext>", with one separator between folder and name.
std::string SegmentPath(const std::string& dir, const std::string& name, int index, const std::string& ext);

// Creates `wanted` empty and exclusively, or the first free "<stem> (<k>)<ext>" beside it; returns
// the path created, or "" (with errno set) when none could be created.
std::string ClaimFreePath(const std::string& wanted);

}  // namespace encoder
