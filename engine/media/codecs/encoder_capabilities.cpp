#include "engine/media/codecs/encoder_capabilities.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

const std::map<std::string, std::vector<int>> kFixedSampleRates = {
    {"libopencore_amrnb", {8000}},
    {"ac3", {32000, 44100, 48000}},
    {"wmav2", {8000, 11025, 16000, 22050, 44100, 48000}},
    {"mp2", {16000, 22050, 24000, 32000, 44100, 48000}},
};
const std::vector<int> kDefaultSampleRates = {8000, 11025, 16000, 22050, 44100, 48000, 88200, 96000};

const std::map<std::string, std::vector<int>> kFixedChannelCounts = {
    {"libopencore_amrnb", {1}},
    {"libopus", {1, 2, 5, 6, 7, 8}},
};
const std::vector<int> kDefaultChannelCounts = {1, 2};
constexpr int kMostChannelsListed = 8;

constexpr double kHighestPlausibleFps = 240.0;
constexpr AVRational kFallbackFrameRate = {30, 1};

double ValueOf(AVRational rate) { return static_cast<double>(rate.num) / rate.den; }

bool SameRate(AVRational a, AVRational b) { return a.num == b.num && a.den == b.den; }

}  // namespace

std::vector<int> GetEncoderSampleRates(const AVCodec* encoder) {
  if (!encoder) return {};
  std::vector<int> rates;
  if (const auto fixed = kFixedSampleRates.find(encoder->name); fixed != kFixedSampleRates.end()) {
    rates = fixed->second;
  } else if (encoder->supported_samplerates) {
    for (const int* rate = encoder->supported_samplerates; *rate != 0; ++rate) rates.push_back(*rate);
  }
  if (rates.empty()) rates = kDefaultSampleRates;
  std::sort(rates.begin(), rates.end());
  return rates;
}

std::vector<int> GetEncoderSampleRates(const char* encoderName) {
  return GetEncoderSampleRates(encoderName ? avcodec_find_encoder_by_name(encoderName) : nullptr);
}

std::vector<int> GetEncoderChannelCounts(const AVCodec* encoder) {
  if (!encoder) return {};
  if (const auto fixed = kFixedChannelCounts.find(encoder->name); fixed != kFixedChannelCounts.end()) {
    return fixed->second;
  }
  if (!encoder->ch_layouts) return kDefaultChannelCounts;
  bool listed[kMostChannelsListed + 1] = {};
  for (const AVChannelLayout* layout = encoder->ch_layouts; layout->nb_channels != 0; ++layout) {
    if (layout->nb_channels > 0 && layout->nb_channels <= kMostChannelsListed) listed[layout->nb_channels] = true;
  }
  std::vector<int> counts;
  for (int count = 0; count <= kMostChannelsListed; ++count) {
    if (listed[count]) counts.push_back(count);
  }
  return counts;
}

std::vector<int> GetEncoderChannelCounts(const char* encoderName) {
  return GetEncoderChannelCounts(encoderName ? avcodec_find_encoder_by_name(encoderName) : nullptr);
}

AVRational FindNearestFrameRate(const AVCodec* encoder, AVRational wanted) {
  if (!encoder || !encoder->supported_framerates) return wanted;
  const AVRational* rates = encoder->supported_framerates;
  if (rates[0].den == 0) return AVRational{0, 1};
  const double wantedValue = ValueOf(wanted);
  AVRational below = {0, 1};
  AVRational above = {INT_MAX, 1};
  bool foundAbove = false;
  for (const AVRational* rate = rates; rate->den != 0; ++rate) {
    if (SameRate(*rate, wanted)) return *rate;
    const double value = ValueOf(*rate);
    if (value < wantedValue) {
      if (value > ValueOf(below)) below = *rate;
    } else if (value < ValueOf(above) || !foundAbove) {
      above = *rate;
      foundAbove = true;
    }
  }
  if (!foundAbove) return below;
  if (below.num != 0 && wantedValue - ValueOf(below) < ValueOf(above) - wantedValue) return below;
  return above;
}

AVRational NormalizeFrameRate(const AVStream* stream, AVRational rate) {
  // Without a rate on both sides there is no way up to compare, and nothing to divide by.
  if (!stream || rate.num <= 0 || rate.den <= 0) return rate;
  const double guessed = ValueOf(rate);
  const AVRational own = stream->r_frame_rate;
  AVRational result = rate;
  if (own.num > 0 && own.den > 0) {
    const double ownValue = ValueOf(own);
    const bool sameSide = (guessed < 1 && ownValue < 1) || (guessed > 1 && ownValue > 1);
    if (!sameSide) result = AVRational{rate.den, rate.num};
  }
  return guessed > kHighestPlausibleFps ? kFallbackFrameRate : result;
}
