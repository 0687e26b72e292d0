#include "platform/encoder/AudioWatermark.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/encoder/ffmpeg_ptr.h"

namespace encoder {
namespace {

struct InputFree {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};

}  // namespace

bool AudioWatermark::Load(const std::string& path, int sampleRate, int channels) {
  channels_.clear();
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return false;
  std::unique_ptr<AVFormatContext, InputFree> input(raw);
  if (avformat_find_stream_info(input.get(), nullptr) < 0) return false;
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) return false;
  CodecContextPtr dec(avcodec_alloc_context3(codec));
  avcodec_parameters_to_context(dec.get(), input->streams[stream]->codecpar);
  if (avcodec_open2(dec.get(), codec, nullptr) < 0) return false;

  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, channels);
  SwrContext* swrRaw = nullptr;
  if (swr_alloc_set_opts2(&swrRaw, &outLayout, AV_SAMPLE_FMT_FLTP, sampleRate, &dec->ch_layout, dec->sample_fmt,
                          dec->sample_rate, 0, nullptr) < 0)
    return false;
  SwrPtr swr(swrRaw);
  if (swr_init(swr.get()) < 0) return false;

  std::vector<std::vector<float>> out(channels);
  PacketPtr pkt(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  auto drain = [&]() {
    while (avcodec_receive_frame(dec.get(), frame.get()) >= 0) {
      const int room = swr_get_out_samples(swr.get(), frame->nb_samples);
      std::vector<std::vector<float>> buf(channels, std::vector<float>(room));
      std::vector<uint8_t*> ptrs(channels);
      for (int c = 0; c < channels; ++c) ptrs[c] = reinterpret_cast<uint8_t*>(buf[c].data());
      const int got = swr_convert(swr.get(), ptrs.data(), room, const_cast<const uint8_t**>(frame->extended_data),
                                  frame->nb_samples);
      for (int c = 0; c < channels && got > 0; ++c) out[c].insert(out[c].end(), buf[c].begin(), buf[c].begin() + got);
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(input.get(), pkt.get()) >= 0) {
    if (pkt->stream_index == stream && avcodec_send_packet(dec.get(), pkt.get()) >= 0) drain();
    av_packet_unref(pkt.get());
  }
  avcodec_send_packet(dec.get(), nullptr);
  drain();
  if (out.empty() || out[0].empty()) return false;
  channels_ = std::move(out);
  return true;
}

void AudioWatermark::Mix(float* const* planes, int channelCount, int frames, long long offset) const {
  if (channels_.empty()) return;
  const long long length = static_cast<long long>(channels_[0].size());
  if (offset >= length) return;
  const int count = static_cast<int>(std::min<long long>(frames, length - offset));
  for (int c = 0; c < channelCount && c < static_cast<int>(channels_.size()); ++c)
    for (int i = 0; i < count; ++i) planes[c][i] += channels_[c][offset + i];
}

}  // namespace encoder
