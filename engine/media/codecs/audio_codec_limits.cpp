#include "engine/media/codecs/audio_codec_limits.h"

#include <algorithm>

#include "engine/media/codecs/encoder_capabilities.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

constexpr int kAmrNbChannels = 1;
constexpr int kAmrNbSampleRate = 8000;

struct SampleRateRange {
  int lowest;
  int highest;
};
constexpr std::int64_t kMp2HighestBitRate = 384000;
constexpr SampleRateRange kMp2LowRates = {0, 24000};
constexpr SampleRateRange kMp2StandardRates = {31999, 48000};

constexpr int kAc3MaxChannelsAtLowBitRate = 4;
constexpr std::int64_t kAc3LowBitRate = 32000;
constexpr char kAc3Encoder[] = "ac3";

constexpr int kBitsPerKilobit = 1000;

void LimitMp2(std::int64_t& bitRate, int& sampleRate) {
  bitRate = std::min(bitRate, kMp2HighestBitRate);
  const int kilobits = static_cast<int>(bitRate / kBitsPerKilobit);
  SampleRateRange range = kMp2LowRates;
  if (IndexOfRate(kMp2LowRateBitRates, kilobits) < 0) {
    range = kMp2StandardRates;
    if (IndexOfRate(kMp2StandardBitRates, kilobits) < 0) {
      const int index = std::min(LowerBoundIndex(kMp2StandardBitRates, kilobits),
                                 static_cast<int>(std::size(kMp2StandardBitRates)) - 1);
      bitRate = std::int64_t{kBitsPerKilobit} * kMp2StandardBitRates[index];
    }
  }
  if (sampleRate < range.lowest || sampleRate > range.highest) sampleRate = range.highest;
}

// MP3 bit rates (b/s) that decide the sample rate, and the sample rates (Hz) they allow.
constexpr std::int64_t kMp3HalfRateBitRate = 144000;
constexpr std::int64_t kMp3LowBitRate = 32000;
constexpr std::int64_t kMp3MiddleBitRate = 64000;
constexpr int kMp3HalfSampleRate = 24000;
constexpr int kMp3LowSampleRate = 8000;
constexpr int kMp3StandardSampleRate = 32000;

void LimitMp3(std::int64_t bitRate, int& sampleRate) {
  if (bitRate == kMp3HalfRateBitRate) {
    sampleRate = std::min(sampleRate, kMp3HalfSampleRate);
  } else if (bitRate < kMp3LowBitRate) {
    sampleRate = std::min(sampleRate, kMp3LowSampleRate);
  } else if (bitRate < kMp3MiddleBitRate) {
    sampleRate = std::min(sampleRate, kMp3StandardSampleRate);
  } else if (bitRate > kMp3MiddleBitRate) {
    sampleRate = std::max(sampleRate, kMp3StandardSampleRate);
  }
}

void LimitAc3(std::int64_t bitRate, int& sampleRate, int& channels) {
  if (static_cast<std::int64_t>(sampleRate) >= bitRate) {
    const std::vector<int> rates = GetEncoderSampleRates(kAc3Encoder);
    if (!rates.empty()) sampleRate = rates.front();
  }
  if (bitRate <= kAc3LowBitRate) channels = std::min(channels, kAc3MaxChannelsAtLowBitRate);
}

}  // namespace

void GetAudioCodecLimits(int codecId, std::int64_t& bitRate, int& sampleRate, int& channels) {
  switch (codecId) {
    case AV_CODEC_ID_AMR_NB:
      channels = kAmrNbChannels;
      sampleRate = kAmrNbSampleRate;
      break;
    case AV_CODEC_ID_MP2:
      LimitMp2(bitRate, sampleRate);
      break;
    case AV_CODEC_ID_MP3:
      LimitMp3(bitRate, sampleRate);
      break;
    case AV_CODEC_ID_AC3:
      LimitAc3(bitRate, sampleRate, channels);
      break;
    default:
      break;
  }
}

int IndexOfRate(std::span<const int> table, int value) {
  const auto found = std::find(table.begin(), table.end(), value);
  return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

int LowerBoundIndex(std::span<const int> table, int value) {
  const auto found = std::find_if(table.begin(), table.end(), [value](int entry) { return entry >= value; });
  return static_cast<int>(found - table.begin());
}
