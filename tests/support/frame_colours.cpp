#include "tests/support/frame_colours.h"

#include <memory>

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

}  // namespace

std::vector<std::vector<std::uint32_t>> FrameColours(const std::string& path,
                                                     const std::vector<std::pair<int, int>>& points) {
  std::vector<std::vector<std::uint32_t>> frames;
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return frames;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> guard(fmt, [](AVFormatContext* f) {
    avformat_close_input(&f);
  });
  if (avformat_find_stream_info(fmt, nullptr) < 0) return frames;
  const int vs = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (vs < 0) return frames;
  const AVCodec* codec = avcodec_find_decoder(fmt->streams[vs]->codecpar->codec_id);
  if (!codec) return frames;
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> ctx(avcodec_alloc_context3(codec), [](AVCodecContext* c) {
    avcodec_free_context(&c);
  });
  avcodec_parameters_to_context(ctx.get(), fmt->streams[vs]->codecpar);
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return frames;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto drain = [&] {
    while (avcodec_receive_frame(ctx.get(), frame) >= 0) {
      frames.push_back(ColoursAt(*frame, points));
      av_frame_unref(frame);
    }
  };
  while (av_read_frame(fmt, pkt) >= 0) {
    if (pkt->stream_index == vs && avcodec_send_packet(ctx.get(), pkt) >= 0) drain();
    av_packet_unref(pkt);
  }
  avcodec_send_packet(ctx.get(), nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&pkt);
  return frames;
}
