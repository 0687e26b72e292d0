#include "tests/support/media_check.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

struct Decoder {
  AVCodecContext* ctx = nullptr;
  ~Decoder() { avcodec_free_context(&ctx); }
  bool Open(const AVStream* s) {
    const AVCodec* codec = avcodec_find_decoder(s->codecpar->codec_id);
    if (!codec) return false;
    ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, s->codecpar);
    ctx->pkt_timebase = s->time_base;
    return avcodec_open2(ctx, codec, nullptr) >= 0;
  }
};

// Planar formats keep the first channel apart; packed ones interleave it with the others.
void AppendFirstChannel(const AVFrame& f, std::vector<float>* out) {
  const auto format = static_cast<AVSampleFormat>(f.format);
  const int step = av_sample_fmt_is_planar(format) ? 1 : f.ch_layout.nb_channels;
  for (int i = 0; i < f.nb_samples; ++i) {
    const int at = i * step;
    switch (av_get_packed_sample_fmt(format)) {
      case AV_SAMPLE_FMT_S16: out->push_back(reinterpret_cast<const std::int16_t*>(f.data[0])[at] / 32768.0f); break;
      case AV_SAMPLE_FMT_S32: out->push_back(static_cast<float>(reinterpret_cast<const std::int32_t*>(f.data[0])[at] / 2147483648.0)); break;
      case AV_SAMPLE_FMT_FLT: out->push_back(reinterpret_cast<const float*>(f.data[0])[at]); break;
      case AV_SAMPLE_FMT_DBL: out->push_back(static_cast<float>(reinterpret_cast<const double*>(f.data[0])[at])); break;
      default: return;  // not needed by any test
    }
  }
}

}  // namespace

MediaCheck CheckMedia(const std::string& path, int probeX, int probeY) {
  MediaCheck r;
  r.probeX = probeX;
  r.probeY = probeY;
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return r;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> guard(fmt, [](AVFormatContext* f) {
    avformat_close_input(&f);
  });
  if (avformat_find_stream_info(fmt, nullptr) < 0) return r;
  r.opened = true;
  r.format = fmt->iformat->name;
  const int vs = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int as = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  Decoder video, audio;
  if (vs >= 0) {
    video.Open(fmt->streams[vs]);
    r.width = fmt->streams[vs]->codecpar->width;
    r.height = fmt->streams[vs]->codecpar->height;
    r.fps = av_q2d(fmt->streams[vs]->avg_frame_rate);
    r.baseFps = av_q2d(fmt->streams[vs]->r_frame_rate);
    r.videoCodec = avcodec_get_name(fmt->streams[vs]->codecpar->codec_id);
  }
  if (as >= 0) {
    r.hasAudio = audio.Open(fmt->streams[as]);
    r.audioCodec = avcodec_get_name(fmt->streams[as]->codecpar->codec_id);
  }
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  std::vector<AVFrame*> kept;  // decoded video frames, for the probe
  double last = 0;
  std::int64_t samples = 0;
  auto drain = [&](Decoder& d, bool isVideo, int stream) {
    while (avcodec_receive_frame(d.ctx, frame) >= 0) {
      if (isVideo) {
        ++r.videoFrames;
        const std::int64_t ts = frame->best_effort_timestamp;
        if (ts != AV_NOPTS_VALUE) r.videoTimes.push_back(ts * av_q2d(fmt->streams[stream]->time_base));
        if (probeX >= 0) kept.push_back(av_frame_clone(frame));
      } else {
        const std::int64_t ts = frame->best_effort_timestamp;
        if (samples == 0 && ts != AV_NOPTS_VALUE) r.audioStart = ts * av_q2d(fmt->streams[stream]->time_base);
        samples += frame->nb_samples;
        AppendFirstChannel(*frame, &r.firstChannel);
      }
      av_frame_unref(frame);
    }
  };
  auto feed = [&](Decoder& d, AVPacket* p, bool isVideo, int stream) {
    if (!d.ctx) return;
    if (avcodec_send_packet(d.ctx, p) < 0) ++r.decodeErrors;
    drain(d, isVideo, stream);
  };
  while (av_read_frame(fmt, pkt) >= 0) {
    const AVStream* s = fmt->streams[pkt->stream_index];
    if (pkt->pts != AV_NOPTS_VALUE) {
      const double end = (pkt->pts + pkt->duration) * av_q2d(s->time_base);
      last = std::max(last, end);
      if (pkt->stream_index == vs) r.videoEnd = std::max(r.videoEnd, end);
      if (pkt->stream_index == as) r.audioEnd = std::max(r.audioEnd, end);
    }
    if (pkt->stream_index == as) ++r.audioPackets;
    if (pkt->stream_index == vs) feed(video, pkt, true, vs);
    if (pkt->stream_index == as) feed(audio, pkt, false, as);
    av_packet_unref(pkt);
  }
  feed(video, nullptr, true, vs);
  feed(audio, nullptr, false, as);
  if (r.hasAudio) r.audioRate = audio.ctx->sample_rate;
  if (r.audioRate > 0) r.audioSeconds = double(samples) / r.audioRate;
  r.duration = last;
  if (!r.videoTimes.empty()) {
    std::sort(r.videoTimes.begin(), r.videoTimes.end());
    r.videoStart = r.videoTimes.front();
  }
  if (!kept.empty()) {
    AVFrame* f = kept[kept.size() / 2];
    SwsContext* sws = sws_getContext(f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                     f->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    std::vector<std::uint8_t> rgb(static_cast<size_t>(f->width) * f->height * 3);
    std::uint8_t* dst[1] = {rgb.data()};
    int stride[1] = {f->width * 3};
    sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
    sws_freeContext(sws);
    const size_t at = (static_cast<size_t>(probeY) * f->width + probeX) * 3;
    std::copy(rgb.begin() + at, rgb.begin() + at + 3, r.probeRgb);
    r.probeFrameRgb = std::move(rgb);
  }
  for (AVFrame* f : kept) av_frame_free(&f);
  av_frame_free(&frame);
  av_packet_free(&pkt);
  return r;
}
