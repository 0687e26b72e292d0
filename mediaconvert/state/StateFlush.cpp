#include "mediaconvert/state/StateFlush.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "mediaconvert/state/MCStateContext.h"

int StateFlush::StateHandle(MCStateContext& context) {
  const int from = context.currentStateId;
  if (from == kStateDeMux || from == kStateEnCode) return NextSlot(context);
  if (from == kStateDeCode) return FlushSlot(context);
  return 0;
}

int StateFlush::NextSlot(MCStateContext& context) {
  context.currentStreamType = kNoStream;
  // The subtitle slot too: its decoder holds the last subtitle back until it is drained.
  for (++cursor_; cursor_ < kMCMediaTypeSlots; ++cursor_) {
    if (context.outputStreams[cursor_] && !context.streamCopy[cursor_]) break;
  }
  if (cursor_ < kMCMediaTypeSlots) {
    context.currentStreamType = cursor_;
    // A merge's last input may lack a kind the output has: nothing to drain but the encoder.
    if (!context.decoders[cursor_]) return FlushSlot(context);
    AVPacket* packet = context.packet;
    av_packet_unref(packet);
    const AVStream* in = context.inputStreams[cursor_];
    packet->stream_index = in->index;
    // A cover picture is read with the file's opening, never as a packet: it is decoded now. It
    // goes in ahead of the empty packet, so that a decoder holding pictures back gives it out.
    if (cursor_ == kSlotVideo && (in->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
        context.outputStreams[kSlotVideo]->attached_pic.size == 0 && context.decoders[kSlotVideo]) {
      context.demuxer->GetAttachedPic(packet);
      packet->pts = packet->dts = 0;
      context.decoders[kSlotVideo]->SendPacket(packet);
      av_packet_unref(packet);
      packet->stream_index = in->index;
    }
    next_ = kStateDeCode;
    return 0;
  }
  const int result = context.muxer->WriteTrailer();
  next_ = result < 0 ? kStateError : kStateEnd;
  return result;
}

int StateFlush::FlushSlot(MCStateContext& context) {
  const int slot = context.currentStreamType;
  MCEnCoderBase* encoder = slot >= 0 ? context.encoders[slot].get() : nullptr;
  next_ = kStateError;
  if (!encoder) return AVERROR(EINVAL);
  int result = 0;
  if (slot == kSlotAudio && context.audioConverter) {
    MCAudioConvertBase& converter = *context.audioConverter;
    converter.error.code = AVERROR_EOF;
    result = converter.GetFrameConvert(context.frame);
    if (result >= 0) {
      const AVCodecContext* codec = encoder->codecContext;
      context.frame->pts = av_rescale_q(context.frame->pts, AVRational{1, codec->sample_rate}, codec->time_base);
      result = encoder->SendFrame(context.frame, nullptr);
    }
  }
  const bool failed = result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF;
  if (!failed) result = encoder->SendFrame(nullptr, nullptr);
  if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
    context.stepFailure.SetError(result, "StateFlush::StateHandle");
    return result;
  }
  next_ = kStateEnCode;
  return result;
}
