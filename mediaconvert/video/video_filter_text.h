#pragma once
// Option texts of the video filter stages. Stateless; any thread.
#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

// A backslash before every '\', ':' and '\'', so that a path survives being parsed as one option
// value of a filter description.
std::string EscapeFilterPath(const std::string& path);

// The "buffer" source options for pictures of that size, format, time base and sample aspect.
std::string VideoSourceArgs(int width, int height, AVPixelFormat format, AVRational timeBase, AVRational aspect);
