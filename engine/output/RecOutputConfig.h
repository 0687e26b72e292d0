#pragma once
// What one recording is written as: file or segments, limits, watermarks, encoders' needs and
// quality. Filled by a recording mode before every start; texts are UTF-8.
#include <cstdint>
#include <string>

struct RecOutputConfig {
  bool needVideo = true;
  bool needAudio = true;
  bool videoWatermarkOn = false;
  std::string videoWatermarkPath;
  bool audioWatermarkOn = false;
  std::string audioWatermarkPath;
  bool useHardwareEncoder = true;
  int qualityLevel = 1;  // 1 (lowest) to 5 (highest)
  int scaleWidth = -1;   // <= 0: the video width
  int scaleHeight = -1;  // <= 0: the video height
  int audioBitrate = 0;
  int flacCompressionLevel = 0;
  int oggQuality = 0;
  int audioChannels = -1;    // -1: the encoder's default
  int audioSampleRate = -1;  // -1: the encoder's default
  std::string path;          // the file when segments are off
  std::string segmentFolder;
  std::string segmentFileName;
  std::string extension;     // of the segments
  int segmentDuration = 0;   // ms; above 0 turns segments on
  // 64-bit: a stop weeks away is more milliseconds than an int holds.
  std::int64_t segmentFileSize = 0;  // MiB
  std::int64_t limitDuration = 0;    // ms
  std::int64_t limitFileSize = 0;    // MiB
};
