#include "mediaconvert/video/MCSubtitleInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr std::uint32_t kUnsetDisplayEnd = UINT32_MAX;

struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

bool HasProperty(const AVStream* stream, int property) {
  const AVCodecDescriptor* descriptor = avcodec_descriptor_get(stream->codecpar->codec_id);
  return descriptor && (descriptor->props & property);
}

}  // namespace

int MCSubtitleInput::Open() {
  const int opened = demuxer_.InitDeMuxer(path_.c_str(), nullptr);
  if (opened < 0) return opened;
  streamIndex_ = demuxer_.SubtitleIndex();
  if (streamIndex_ < 0) return AVERROR_STREAM_NOT_FOUND;
  const std::int64_t start = demuxer_.FormatContext()->start_time;
  startOffset_ = start < 0 ? 0 : start;
  return 0;
}

const AVStream* MCSubtitleInput::Stream() const { return demuxer_.FormatContext()->streams[streamIndex_]; }

bool MCSubtitleInput::IsNotText() const { return !HasProperty(Stream(), AV_CODEC_PROP_TEXT_SUB); }

int MCSubtitleInput::OpenDecoder(int canvasWidth, int canvasHeight) {
  const AVStream* stream = Stream();
  if (!HasProperty(stream, AV_CODEC_PROP_BITMAP_SUB)) return AVERROR_FILTER_NOT_FOUND;
  const int result =
      decoder_.InitDeCoder(stream->codecpar, stream->time_base.num, stream->time_base.den, nullptr);
  if (result < 0) return result;
  canvas_ = std::make_unique<MCSubtitleCanvas>(canvasWidth, canvasHeight);
  return 0;
}

int MCSubtitleInput::Receive(AVSubtitle* subtitle) {
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  if (!packet) return AVERROR(ENOMEM);
  for (;;) {
    const int read = demuxer_.GetStreamPacket(packet.get());
    if (read == AVERROR_EOF) {
      decoder_.SendPacket(nullptr);
      return decoder_.ReceiveFrame(nullptr, subtitle);
    }
    if (read < 0) return read;
    if (packet->stream_index != streamIndex_) continue;
    const int sent = decoder_.SendPacket(packet.get());
    if (sent < 0) return sent;
    const int received = decoder_.ReceiveFrame(nullptr, subtitle);
    if (received != AVERROR(EAGAIN)) return received;
  }
}

int MCSubtitleInput::DecodeNext(AVFrame* canvasFrame) {
  if (!canvas_ || ended_) return AVERROR_EOF;
  AVSubtitle subtitle{};
  const int received = Receive(&subtitle);
  if (received == AVERROR_EOF) ended_ = true;
  if (received < 0) return received;
  if (subtitle.pts != AV_NOPTS_VALUE) subtitle.pts -= startOffset_;
  // The decoders of this FFmpeg give a picture whose packet carried no length an end of 0; such
  // a picture is one without an end, not one shown for no time at all.
  if (subtitle.end_display_time == 0 && subtitle.num_rects > 0) subtitle.end_display_time = kUnsetDisplayEnd;
  const int result = canvas_->Render(subtitle, canvasFrame);
  avsubtitle_free(&subtitle);
  return result;
}
