// One subtitle becomes one packet at its start, or for DVB subtitles two: the picture, then an
// empty page at its end, since a DVB player keeps a picture up until told otherwise.
#include <cstring>

#include "mediaconvert/codec/MCEnCoderBase.h"

namespace {

constexpr std::uint32_t kUnsetDisplayEnd = UINT32_MAX;
constexpr std::uint32_t kDefaultDurationMs = 500;
constexpr int kDvbPacketsPerSubtitle = 2;
constexpr AVRational kDisplayTimeBase = {1, 1000};
constexpr int kMicrosecondsPerMillisecond = 1000;

}  // namespace

void MCEnCoderBase::SetupSubtitleContext(const AVCodecContext* context) {
  packetsPerSubtitle_ = context->codec_id == AV_CODEC_ID_DVB_SUBTITLE ? kDvbPacketsPerSubtitle : 1;
  packetsMade_ = packetsPerSubtitle_;
}

int MCEnCoderBase::EncodeSubtitle(AVPacket* packet) {
  if (packetsMade_ >= packetsPerSubtitle_) return AVERROR(EAGAIN);
  AVSubtitle& held = heldSubtitle_;
  const bool endUnset = held.end_display_time == kUnsetDisplayEnd;
  if (held.pts != AV_NOPTS_VALUE) held.pts += std::int64_t{held.start_display_time} * kMicrosecondsPerMillisecond;
  held.end_display_time = endUnset ? kDefaultDurationMs : held.end_display_time - held.start_display_time;
  held.start_display_time = 0;

  const bool clearing = packetsPerSubtitle_ == kDvbPacketsPerSubtitle && packetsMade_ == 1;
  const unsigned rects = held.num_rects;
  if (clearing) held.num_rects = 0;
  const int size = avcodec_encode_subtitle(codecContext, subtitleBuffer_.data(), static_cast<int>(subtitleBuffer_.size()),
                                           &held);
  held.num_rects = rects;
  if (size < 0) return AVERROR(EAGAIN);
  av_packet_unref(packet);
  if (av_new_packet(packet, size) < 0) return AVERROR(EAGAIN);
  std::memcpy(packet->data, subtitleBuffer_.data(), size);
  packet->pts = av_rescale_q(held.pts, AV_TIME_BASE_Q, codecContext->time_base);
  packet->duration = av_rescale_q(held.end_display_time, kDisplayTimeBase, codecContext->time_base);
  if (clearing) packet->pts += packet->duration;
  packet->dts = packet->pts;
  ++packetsMade_;
  return 0;
}
