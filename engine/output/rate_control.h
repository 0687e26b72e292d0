#pragma once
// The rate control of the recording's video encoder: its mode and the values of a quality level.
// Any thread.
#include <cstdint>
#include <string>

inline constexpr char kModeCqp[] = "cqp";
inline constexpr char kModeCbr[] = "cbr";
inline constexpr char kModeAbr[] = "abr";
inline constexpr char kModeVbr[] = "vbr";

// "cqp" for a hardware encoder ("abr" for MPEG-2); for software "abr" for the MPEG-2 and
// MPEG-4 part 2 family and Sorenson H.263, otherwise "vbr". `codecId` is an FFmpeg codec id.
std::string RateControlMode(bool hardware, int codecId);

// The video values written for one configuration; 0 where the mode sets nothing.
struct VideoRateValues {
  int bitrate = 0;  // kb/s
  int quality = 0;
  int qmax = 0;
  int qmin = 0;
  int bframes = 0;  // 0 with a hardware encoder, -1 (the encoder's default) otherwise
};

// `level` is 1 (lowest) to 5 (highest); levels outside count as the nearest of them.
VideoRateValues ComputeVideoRate(const std::string& mode, bool hardware, int level, int width, int height,
                                 std::uint32_t fpsNum, std::uint32_t fpsDen);
