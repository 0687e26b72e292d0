#pragma once
// What the probe reads of a file's audio and video streams. Plain records.
#include <cstdint>
#include <map>
#include <string>

extern "C" {
#include <libavutil/rational.h>
}

// A stream's metadata, raw UTF-8 as FFmpeg gives it.
using StreamMetadata = std::map<std::string, std::string>;

struct AudioStreamInfo {
  double duration = 0;  // seconds
  int sampleRate = 0;   // Hz
  int bitsPerRawSample = 0;
  int channels = 0;
  double bitRate = 0;  // kb/s
  int codecId = 0;
  std::wstring codecName;  // not filled by the probe
  StreamMetadata metadata;
  AVRational timeBase = {0, 1};
};

struct VideoStreamInfo {
  std::wstring codecName;
  std::wstring sizeText;  // "1920x1080"
  std::int64_t frameCount = 0;
  AVRational frameRate = {0, 1};
  int width = 0;
  int height = 0;
  double duration = 0;      // seconds
  std::int64_t bitRate = 0;  // kb/s
  StreamMetadata metadata;
  AVRational timeBase = {0, 1};
  int codecId = 0;
};
