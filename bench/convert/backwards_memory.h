#pragma once
// Backwards playback of a 2 s 3840x2160 25 fps clip, the largest the library holds in one chunk:
// prints the wall time and the process's peak resident memory against the 1 GiB bound on held
// frames.
#include <filesystem>

// False when the clip cannot be made or the conversion fails.
bool MeasureBackwards4K(const std::filesystem::path& folder);
