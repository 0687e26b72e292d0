#include "mediaconvert/state/StateDeMux.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace {

constexpr std::int64_t kJumpThreshold = 10'000'000;  // µs: 10 s
constexpr std::int64_t kBrokenThreshold = 108'000'000'000;  // µs: 30 h
constexpr std::int64_t kBackwardsAllowance = 100'000;  // µs
// A read that keeps failing is a lost input, not a hiccup.
constexpr int kFailuresBeforeGivingUp = 10;

std::int64_t ToMicroseconds(std::int64_t value, AVRational timeBase) {
  if (value == AV_NOPTS_VALUE) return AV_NOPTS_VALUE;
  return av_rescale_q_rnd(value, timeBase, AV_TIME_BASE_Q,
                          static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

std::int64_t FromMicroseconds(std::int64_t value, AVRational timeBase) {
  return av_rescale_q(value, AV_TIME_BASE_Q, timeBase);
}

bool IsCover(const AVStream* stream) { return stream && (stream->disposition & AV_DISPOSITION_ATTACHED_PIC); }

}  // namespace

int StateDeMux::StateHandle(MCStateContext& context) {
  AVStream* videoOut = context.outputStreams[kSlotVideo];
  if (coverPicture_ == -1) coverPicture_ = IsCover(videoOut) ? 1 : 0;
  AVPacket* packet = context.packet;
  const int result = context.demuxer->GetStreamPacket(packet);
  if (result == AVERROR_EOF) {
    next_ = kStateFlush;
    return result;
  }
  if (result < 0) {
    const bool lost = result != AVERROR(EAGAIN) && ++failuresInARow_ >= kFailuresBeforeGivingUp;
    next_ = lost ? kStateError : kStateDeMux;
    return result;
  }
  failuresInARow_ = 0;

  next_ = kStateDeMux;
  int slot = kNoStream;
  for (int i = 0; i < kMCMediaTypeSlots && slot == kNoStream; ++i) {
    if (context.inputStreams[i] && context.inputStreams[i]->index == packet->stream_index) slot = i;
  }
  if (slot == kNoStream) return 0;
  const AVStream* in = context.inputStreams[slot];
  if (context.outputStreams[slot] && !IsCover(in)) {
    next_ = kStateDeCode;
    if (context.job.timestampCorrection) CorrectTimestamps(context, slot);
    lastPts_[slot] = ToMicroseconds(packet->pts, in->time_base);
    lastDts_[slot] = ToMicroseconds(packet->dts, in->time_base);
    context.lastDecodeTime = lastDts_[slot];
    if (context.streamCopy[slot]) {
      av_packet_rescale_ts(packet, in->time_base, context.outputStreams[slot]->time_base);
      next_ = kStateMux;
    }
    if (slot == kSlotVideo && coverPicture_ == 1 && videoOut->attached_pic.size > 0) next_ = kStateDeMux;
  }
  context.currentStreamType = slot;
  return 0;
}

void StateDeMux::CorrectTimestamps(MCStateContext& context, int slot) {
  if (!offsetFixed_) {
    offset_ = -context.startTime;
    offsetFixed_ = true;
  }
  AVPacket* packet = context.packet;
  const AVRational timeBase = context.inputStreams[slot]->time_base;
  const std::int64_t shift = FromMicroseconds(offset_, timeBase);
  if (packet->pts != AV_NOPTS_VALUE) packet->pts += shift;
  if (packet->dts != AV_NOPTS_VALUE) packet->dts += shift;
  if (slot == kSlotVideo || slot == kSlotAudio) EvenOutJumps(context, slot);
}

void StateDeMux::EvenOutJumps(MCStateContext& context, int slot) {
  AVPacket* packet = context.packet;
  const AVRational timeBase = context.inputStreams[slot]->time_base;
  const bool discontinuous = (context.demuxer->FormatContext()->iformat->flags & AVFMT_TS_DISCONT) != 0;
  const auto lowerBy = [&](std::int64_t delta) {
    offset_ -= delta;
    const std::int64_t shift = FromMicroseconds(delta, timeBase);
    packet->dts -= shift;
    if (packet->pts != AV_NOPTS_VALUE) packet->pts -= shift;
  };
  std::int64_t dts = ToMicroseconds(packet->dts, timeBase);
  if (discontinuous && nextDts_[slot] == AV_NOPTS_VALUE && dts != AV_NOPTS_VALUE &&
      context.lastDecodeTime != AV_NOPTS_VALUE) {
    const std::int64_t delta = dts - context.lastDecodeTime;
    if (delta < -kJumpThreshold || delta > kJumpThreshold) lowerBy(delta);
  }
  if (nextDts_[slot] != AV_NOPTS_VALUE && dts != AV_NOPTS_VALUE) {
    dts = ToMicroseconds(packet->dts, timeBase);
    const std::int64_t delta = dts - nextDts_[slot];
    if (discontinuous) {
      if (std::llabs(delta) > kJumpThreshold || dts + kBackwardsAllowance < std::max(lastPts_[slot], lastDts_[slot])) {
        lowerBy(delta);
      }
    } else {
      if (std::llabs(delta) > kBrokenThreshold) packet->dts = AV_NOPTS_VALUE;
      const std::int64_t pts = ToMicroseconds(packet->pts, timeBase);
      if (pts != AV_NOPTS_VALUE && std::llabs(pts - nextDts_[slot]) > kBrokenThreshold) packet->pts = AV_NOPTS_VALUE;
    }
  }
  if (packet->dts != AV_NOPTS_VALUE) {
    nextDts_[slot] = ToMicroseconds(packet->dts, timeBase);
  } else if (nextDts_[slot] != AV_NOPTS_VALUE) {
    packet->dts = FromMicroseconds(nextDts_[slot], timeBase);
  }
  if (nextDts_[slot] != AV_NOPTS_VALUE) {
    nextDts_[slot] = packet->duration > 0 ? nextDts_[slot] + ToMicroseconds(packet->duration, timeBase)
                                          : AV_NOPTS_VALUE;
  }
}
