#include "tests/mediaconvert/video/dvd_subtitles.h"

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr AVRational kMilliseconds = {1, 1000};
constexpr int kLargestPacket = 1 << 16;
// Transparent, white, and two the encoder wants filled.
constexpr std::uint32_t kPalette[4] = {0x00000000, 0xffffffff, 0xff000000, 0xff808080};

struct Output {
  ~Output() {
    if (context && context->pb) avio_closep(&context->pb);
    avformat_free_context(context);
    avcodec_free_context(&encoder);
  }
  AVFormatContext* context = nullptr;
  AVCodecContext* encoder = nullptr;
};

bool WriteCue(Output& out, AVStream* stream, const DvdCue& cue) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cue.width) * cue.height, 1);
  AVSubtitleRect rect{};
  rect.type = SUBTITLE_BITMAP;
  rect.x = cue.x;
  rect.y = cue.y;
  rect.w = cue.width;
  rect.h = cue.height;
  rect.nb_colors = 4;
  rect.data[0] = pixels.data();
  rect.linesize[0] = cue.width;
  rect.data[1] = reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(kPalette));
  AVSubtitleRect* rects[1] = {&rect};
  AVSubtitle subtitle{};
  subtitle.pts = cue.startUs;
  subtitle.end_display_time = cue.lengthMs;
  subtitle.num_rects = 1;
  subtitle.rects = rects;
  std::vector<std::uint8_t> encoded(kLargestPacket);
  const int size = avcodec_encode_subtitle(out.encoder, encoded.data(), kLargestPacket, &subtitle);
  if (size <= 0) return false;
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
  if (!packet || av_new_packet(packet.get(), size) < 0) return false;
  std::memcpy(packet->data, encoded.data(), size);
  packet->pts = packet->dts = av_rescale_q(cue.startUs, AV_TIME_BASE_Q, stream->time_base);
  packet->duration = av_rescale_q(cue.lengthMs, kMilliseconds, stream->time_base);
  packet->stream_index = stream->index;
  return av_interleaved_write_frame(out.context, packet.get()) >= 0;
}

}  // namespace

bool WriteDvdSubtitles(const std::string& path, int width, int height, const std::vector<DvdCue>& cues) {
  Output out;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_DVD_SUBTITLE);
  if (!codec || avformat_alloc_output_context2(&out.context, nullptr, "matroska", path.c_str()) < 0) return false;
  out.encoder = avcodec_alloc_context3(codec);
  if (!out.encoder) return false;
  out.encoder->width = width;
  out.encoder->height = height;
  out.encoder->time_base = kMilliseconds;
  if (out.context->oformat->flags & AVFMT_GLOBALHEADER) out.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(out.encoder, codec, nullptr) < 0) return false;
  AVStream* stream = avformat_new_stream(out.context, nullptr);
  if (!stream || avcodec_parameters_from_context(stream->codecpar, out.encoder) < 0) return false;
  stream->time_base = kMilliseconds;
  if (avio_open(&out.context->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(out.context, nullptr) < 0) return false;
  for (const DvdCue& cue : cues) {
    if (!WriteCue(out, stream, cue)) return false;
  }
  return av_write_trailer(out.context) >= 0;
}
