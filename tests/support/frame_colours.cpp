#include "tests/support/frame_colours.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

std::vector<std::uint32_t> ColoursAt(const AVFrame& f, const std::vector<std::pair<int, int>>& points) {
  SwsContext* sws = sws_getContext(f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width, f.height,
                                   AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
  std::vector<std::uint8_t> rgb(static_cast<size_t>(f.width) * f.height * 3);
  std::uint8_t* dst[1] = {rgb.data()};
  int stride[1] = {f.width * 3};
  sws_scale(sws, f.data, f.linesize, 0, f.height, dst, stride);
  sws_freeContext(sws);
  std::vector<std::uint32_t> colours;
  for (const auto& [x, y] : points) {
    const size_t at = (static_cast<size_t>(y) * f.width + x) * 3;
    colours.push_back((std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2]);
  }
  return colours;
}

using InputPtr = std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)>;

// The file opened with its streams known; null when it cannot be read (yet).
InputPtr OpenInput(const std::string& path) {
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) fmt = nullptr;
  InputPtr input(fmt, [](AVFormatContext* f) { avformat_close_input(&f); });
  if (input && avformat_find_stream_info(input.get(), nullptr) < 0) input.reset();
  return input;
}

}  // namespace

std::vector<TimedColours> FrameColoursFrom(const std::string& path, const std::vector<std::pair<int, int>>& points,
                                           double from) {
  std::vector<TimedColours> frames;
  const InputPtr fmt = OpenInput(path);
  if (!fmt) return frames;
  const int vs = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (vs < 0) return frames;
  const AVStream* stream = fmt->streams[vs];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return frames;
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> ctx(avcodec_alloc_context3(codec), [](AVCodecContext* c) {
    avcodec_free_context(&c);
  });
  avcodec_parameters_to_context(ctx.get(), stream->codecpar);
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return frames;
  const auto Seconds = [&](std::int64_t ts) {
    return ts == AV_NOPTS_VALUE ? from : static_cast<double>(ts) * av_q2d(stream->time_base);
  };
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> pkt(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
  auto drain = [&] {
    while (avcodec_receive_frame(ctx.get(), frame.get()) >= 0) {
      const double time = Seconds(frame->best_effort_timestamp);
      if (time >= from) frames.push_back({time, ColoursAt(*frame, points)});
      av_frame_unref(frame.get());
    }
  };
  // The packets from the last key frame not after `from`, held until a later one shows which that is.
  std::vector<AVPacket*> held;
  auto send = [&](AVPacket* p) {
    if (avcodec_send_packet(ctx.get(), p) >= 0) drain();
  };
  auto sendHeld = [&] {
    for (AVPacket* p : held) {
      send(p);
      av_packet_free(&p);
    }
    held.clear();
  };
  bool decoding = false;
  while (av_read_frame(fmt.get(), pkt.get()) >= 0) {
    if (pkt->stream_index == vs) {
      if (!decoding && Seconds(pkt->pts) > from) decoding = true;
      if (decoding) {
        sendHeld();
        send(pkt.get());
      } else {
        if (pkt->flags & AV_PKT_FLAG_KEY) {
          for (AVPacket* p : held) av_packet_free(&p);
          held.clear();
        }
        held.push_back(av_packet_clone(pkt.get()));
      }
    }
    av_packet_unref(pkt.get());
  }
  sendHeld();
  avcodec_send_packet(ctx.get(), nullptr);
  drain();
  return frames;
}

std::vector<std::vector<std::uint32_t>> FrameColours(const std::string& path,
                                                     const std::vector<std::pair<int, int>>& points) {
  std::vector<std::vector<std::uint32_t>> frames;
  for (TimedColours& f : FrameColoursFrom(path, points, -std::numeric_limits<double>::infinity()))
    frames.push_back(std::move(f.colours));
  return frames;
}

std::pair<int, int> VideoSize(const std::string& path) {
  const InputPtr fmt = OpenInput(path);
  const int vs = fmt ? av_find_best_stream(fmt.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
  if (vs < 0) return {0, 0};
  return {fmt->streams[vs]->codecpar->width, fmt->streams[vs]->codecpar->height};
}
