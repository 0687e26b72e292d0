#include "mediaconvert/state/StateMux.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
}

#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kStateMuxName[] = "StateMux::StateHandle";
constexpr int kStartCodeBytes = 4;
constexpr std::uint32_t kFourByteStartCode = 1;
// A first word in this range begins with a three-byte start code.
constexpr std::uint32_t kThreeByteStartLow = 256;
constexpr std::uint32_t kThreeByteStartHigh = 511;

// Length-prefixed packets, or an avcC/hvcC header (its first byte is 1), need converting.
bool NeedsAnnexB(const AVPacket& packet, const AVCodecParameters& output) {
  const std::uint32_t first = AV_RB32(packet.data);
  if (first == kFourByteStartCode) return false;
  return first < kThreeByteStartLow || first > kThreeByteStartHigh ||
         (output.extradata_size > 0 && output.extradata[0] == 1);
}

}  // namespace

int StateMux::StateHandle(MCStateContext& context) {
  const int slot = context.currentStreamType;
  AVPacket* packet = context.packet;
  AVStream* out = slot >= 0 ? context.outputStreams[slot] : nullptr;
  int result = out ? 0 : AVERROR(EINVAL);
  AVBSFContext* filter = slot == kSlotVideo ? context.bitstreamFilters[kSlotVideo] : nullptr;
  if (result >= 0 && filter && packet->size > kStartCodeBytes) {
    if (!context.filterNeeded[slot]) context.filterNeeded[slot] = NeedsAnnexB(*packet, *out->codecpar);
    if (context.filterNeeded[slot]) {
      result = av_bsf_send_packet(filter, packet);
      if (result >= 0) result = av_bsf_receive_packet(filter, packet);
    }
  }
  if (result >= 0) {
    if (!context.streamCopy[slot]) {
      av_packet_rescale_ts(packet, context.encoders[slot]->codecContext->time_base, out->time_base);
    }
    packet->stream_index = out->index;
    if (slot == kSlotVideo && (out->disposition & AV_DISPOSITION_ATTACHED_PIC) && out->attached_pic.size == 0) {
      av_packet_ref(&out->attached_pic, packet);
    }
    result = context.muxer->WritePacket(packet);
    if (!context.job.strict && context.streamCopy[slot] && result < 0 && result != AVERROR(ENOSPC)) result = 0;
  }
  if (result < 0) {
    context.error.SetError(result, kStateMuxName);
    next_ = kStateError;
  } else {
    next_ = context.streamCopy[slot] ? kStateDeMux : kStateEnCode;
  }
  return result;
}
