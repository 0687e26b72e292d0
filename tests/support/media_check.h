#pragma once
// Reads a media file back the way a player would: every packet demuxed and decoded.
#include <cstdint>
#include <string>
#include <vector>

struct MediaCheck {
  bool opened = false;
  std::string format;
  std::string videoCodec;  // FFmpeg's codec names, empty without such a stream
  std::string audioCodec;
  double duration = 0;  // seconds, from the packets read
  double videoStart = 0;
  int videoFrames = 0;  // decoded
  double fps = 0;      // pictures per second on average: lower where pictures were lost
  double baseFps = 0;  // the rate the pictures are timed at, whatever was lost
  int width = 0;
  int height = 0;
  bool hasAudio = false;
  double audioSeconds = 0;  // decoded samples / rate
  int audioRate = 0;
  std::vector<float> firstChannel;  // the decoded samples of the first sound channel, from -1 to 1
  double audioStart = 0;  // presentation time of the first decoded sample, seconds
  int audioPackets = 0;   // sound packets in the file
  double videoEnd = 0;    // end of the last packet of each stream (its time plus its duration), seconds
  double audioEnd = 0;
  int decodeErrors = 0;
  std::vector<double> videoTimes;  // presentation times of the decoded frames, seconds
  // RGB of one decoded frame (the middle one) at a point, when asked for.
  int probeX = -1, probeY = -1;
  std::uint8_t probeRgb[3] = {0, 0, 0};
  // That whole frame as RGB24 rows of `width` pixels.
  std::vector<std::uint8_t> probeFrameRgb;
};

MediaCheck CheckMedia(const std::string& path, int probeX = -1, int probeY = -1);
