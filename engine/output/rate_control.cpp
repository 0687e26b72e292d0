#include "engine/output/rate_control.h"

#include <algorithm>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 5;
constexpr int kQualityByLevel[] = {40, 32, 28, 23, 18};
struct QuantiserRange {
  int qmin;
  int qmax;
};
constexpr QuantiserRange kQuantiserByLevel[] = {{30, 40}, {30, 35}, {25, 30}, {20, 25}, {10, 25}};
// Bits per second = frames per second x level x pixels / kPixelsPerBit.
constexpr std::uint64_t kPixelsPerBit = 35;
constexpr std::uint64_t kBitsPerKilobit = 1000;
constexpr int kSoftwareBFrames = -1;
constexpr int kHardwareBFrames = 0;

}  // namespace

std::string RateControlMode(bool hardware, int codecId) {
  if (hardware) return codecId == AV_CODEC_ID_MPEG2VIDEO ? kModeAbr : kModeCqp;
  switch (codecId) {
    case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_MSMPEG4V1:
    case AV_CODEC_ID_MSMPEG4V2:
    case AV_CODEC_ID_MSMPEG4V3:
    case AV_CODEC_ID_FLV1:
      return kModeAbr;
    default:
      return kModeVbr;
  }
}

VideoRateValues ComputeVideoRate(const std::string& mode, bool hardware, int level, int width, int height,
                                 std::uint32_t fpsNum, std::uint32_t fpsDen) {
  VideoRateValues v;
  v.bframes = hardware ? kHardwareBFrames : kSoftwareBFrames;
  const int index = std::clamp(level, kLowestLevel, kHighestLevel) - kLowestLevel;
  if (mode == kModeCqp) {
    v.quality = kQualityByLevel[index];
  } else if (mode == kModeCbr || mode == kModeAbr) {
    // 64-bit: a high rate, level and size overflow 32 bits before the divisions.
    const std::uint64_t fps = fpsDen ? fpsNum / fpsDen : 0;
    const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(width, 0)) * static_cast<std::uint64_t>(std::max(height, 0));
    const std::uint64_t kbps = fps * static_cast<std::uint64_t>(index + kLowestLevel) * pixels / kPixelsPerBit / kBitsPerKilobit;
    v.bitrate = static_cast<int>(std::min<std::uint64_t>(kbps, INT32_MAX));
  } else if (mode == kModeVbr) {
    v.qmin = kQuantiserByLevel[index].qmin;
    v.qmax = kQuantiserByLevel[index].qmax;
  }
  return v;
}
