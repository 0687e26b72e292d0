#pragma once
// The ffmpeg and ffprobe programs, run by the tests to make media files and to read what FFmpeg
// itself reports about them.
#include <json/value.h>

#include <string>
#include <vector>

// Runs `args[0]` found on PATH; false when it cannot start or exits with a non-zero status.
// Its standard output goes to `output` when given; standard error is discarded.
bool RunProgram(const std::vector<std::string>& args, std::string* output = nullptr);

// ffmpeg quietly, overwriting: `args` are everything after the common options.
bool RunFfmpeg(const std::vector<std::string>& args);

// ffprobe's JSON description (-show_format -show_streams) of a file; null when it fails.
Json::Value ProbeWithFfprobe(const std::string& file, const std::vector<std::string>& extraArgs = {});
