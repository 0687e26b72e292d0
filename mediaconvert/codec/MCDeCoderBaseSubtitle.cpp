// Subtitles are held back by one: only the next subtitle's start tells when one without an end
// should end.
#include <cstdint>

#include "mediaconvert/codec/MCDeCoderBase.h"

namespace {

constexpr std::uint32_t kUnsetEnd = UINT32_MAX;
constexpr AVRational kMilliseconds = {1, 1000};

// Empty bitmaps are decoder noise; text rectangles carry no size.
bool HasEmptyBitmap(const AVSubtitle& subtitle) {
  for (unsigned i = 0; i < subtitle.num_rects; ++i) {
    const AVSubtitleRect* rect = subtitle.rects[i];
    if (rect->type != SUBTITLE_ASS && (rect->w == 0 || rect->h == 0)) return true;
  }
  return false;
}

// Decoders of 5.1 leave a text subtitle whose packet has no duration at 0 rather than all bits set.
bool HasNoEnd(const AVSubtitle& subtitle) {
  return subtitle.end_display_time == kUnsetEnd || (subtitle.end_display_time == 0 && subtitle.num_rects > 0);
}

}  // namespace

int MCDeCoderBase::ReceiveSubtitle(AVSubtitle* subtitle) {
  if (!subtitle) return AVERROR(EINVAL);
  if (!pending_.empty()) {
    AVSubtitle decoded{};
    const int produced = DecodeSubtitle(&decoded);
    if (produced < 0) return AVERROR(EAGAIN);
    if (produced == 0 && !pending_.empty()) return AVERROR(EAGAIN);
    if (produced == 0) return endOfInput_ && holdsSubtitle_ ? ReceiveSubtitle(subtitle) : AVERROR_EOF;
    if (!holdsSubtitle_) {
      heldSubtitle_ = decoded;
      holdsSubtitle_ = true;
      return AVERROR(EAGAIN);
    }
    if (HasNoEnd(heldSubtitle_)) {
      heldSubtitle_.end_display_time = static_cast<std::uint32_t>(
          av_rescale_q(decoded.pts - heldSubtitle_.pts, AV_TIME_BASE_Q, kMilliseconds));
    }
    HandOverHeld(subtitle);
    heldSubtitle_ = decoded;
    holdsSubtitle_ = true;
    return 0;
  }
  if (endOfInput_ && holdsSubtitle_) {
    HandOverHeld(subtitle);
    return 0;
  }
  return AVERROR_EOF;
}

int MCDeCoderBase::DecodeSubtitle(AVSubtitle* decoded) {
  AVPacket* packet = pending_.front();
  pending_.pop_front();
  int produced = 0;
  const int result = avcodec_decode_subtitle2(codecContext, decoded, &produced, packet);
  if (result >= 0 && produced && HasEmptyBitmap(*decoded)) {
    avsubtitle_free(decoded);
    produced = 0;
  }
  if (result >= 0 && produced && decoded->pts == AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE) {
    decoded->pts = av_rescale_q(packet->pts, packetTimeBase_, AV_TIME_BASE_Q);
  }
  av_packet_free(&packet);
  if (result < 0) return result;
  return produced ? 1 : 0;
}

void MCDeCoderBase::HandOverHeld(AVSubtitle* subtitle) {
  avsubtitle_free(subtitle);
  *subtitle = heldSubtitle_;
  heldSubtitle_ = AVSubtitle{};
  heldSubtitle_.pts = AV_NOPTS_VALUE;
  holdsSubtitle_ = false;
}
