#include "mediaconvert/audio/audio_filter_text.h"

#include <charconv>

std::string FilterNumberText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

std::string ChannelLayoutText(const AVChannelLayout& layout) {
  char text[128] = {};
  if (av_channel_layout_describe(&layout, text, sizeof text) < 0) return {};
  return text;
}

std::string AudioSourceArgs(int sampleRate, AVSampleFormat format, const AVChannelLayout& layout) {
  const char* formatName = av_get_sample_fmt_name(format);
  if (!formatName) return {};
  std::string args = "sample_rate=" + std::to_string(sampleRate) + ":sample_fmt=" + formatName +
                     ":time_base=1/" + std::to_string(sampleRate);
  // A layout without channel order can only be described by its count.
  if (layout.order == AV_CHANNEL_ORDER_UNSPEC) return args + ":channels=" + std::to_string(layout.nb_channels);
  return args + ":channel_layout=" + ChannelLayoutText(layout);
}
