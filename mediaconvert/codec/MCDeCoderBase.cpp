#include "mediaconvert/codec/MCDeCoderBase.h"

#include "mediaconvert/codec/codec_options.h"

namespace {

constexpr char kInitDeCoderFunction[] = "MCDeCoderBase::InitDeCoder";

}  // namespace

MCDeCoderBase::MCDeCoderBase() { heldSubtitle_.pts = AV_NOPTS_VALUE; }

MCDeCoderBase::~MCDeCoderBase() {
  avcodec_free_context(&codecContext);
  ClearPending();
  avsubtitle_free(&heldSubtitle_);
}

int MCDeCoderBase::InitDeCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen,
                               AVDictionary** options) {
  packetTimeBase_ = AVRational{timeBaseNum, timeBaseDen};
  if (!parameters) return Fail(AVERROR(EINVAL));
  const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
  if (!decoder) return Fail(AVERROR_DECODER_NOT_FOUND);
  avcodec_free_context(&codecContext);
  codecContext = avcodec_alloc_context3(decoder);
  if (!codecContext) return Fail(AVERROR(ENOMEM));
  int result = avcodec_parameters_to_context(codecContext, parameters);
  if (result >= 0) {
    codecContext->pkt_timebase = packetTimeBase_;
    AVDictionary* local = nullptr;
    AVDictionary** used = options ? options : &local;
    UseAllThreadsUnlessNamed(used);
    result = avcodec_open2(codecContext, decoder, used);
    av_dict_free(used);
  } else if (options) {
    av_dict_free(options);
  }
  if (result < 0) {
    avcodec_free_context(&codecContext);
    return Fail(result);
  }
  return 0;
}

int MCDeCoderBase::SendPacket(AVPacket* packet) {
  AVPacket* kept = av_packet_alloc();
  if (!kept) return AVERROR(ENOMEM);
  if (packet) av_packet_move_ref(kept, packet);
  if (!kept->data) endOfInput_ = true;
  // Frame decoders drain on an empty packet; subtitle decoders only need the end flag.
  if (kept->data || IsFrameDecoder()) {
    pending_.push_back(kept);
  } else {
    av_packet_free(&kept);
  }
  if (stop_.load()) return AVERROR_EXIT;
  return IsFrameDecoder() ? OfferPending() : 0;
}

int MCDeCoderBase::ReceiveFrame(AVFrame* frame, AVSubtitle* subtitle) {
  if (stop_.load()) return AVERROR_EXIT;
  if (!codecContext) return AVERROR(EINVAL);
  int result = AVERROR(EAGAIN);
  switch (codecContext->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
    case AVMEDIA_TYPE_AUDIO:
      result = ReceiveDecodedFrame(frame);
      break;
    case AVMEDIA_TYPE_SUBTITLE:
      result = ReceiveSubtitle(subtitle);
      break;
    default:
      break;
  }
  if (result == AVERROR_EOF) Flush();
  return result;
}

void MCDeCoderBase::Flush() {
  if (codecContext) avcodec_flush_buffers(codecContext);
  ClearPending();
  endOfInput_ = false;
}

void MCDeCoderBase::SetStop() { stop_.exchange(true); }

void MCDeCoderBase::ClearStop() { stop_.exchange(false); }

bool MCDeCoderBase::IsFrameDecoder() const {
  return codecContext &&
         (codecContext->codec_type == AVMEDIA_TYPE_VIDEO || codecContext->codec_type == AVMEDIA_TYPE_AUDIO);
}

int MCDeCoderBase::OfferPending() {
  while (!pending_.empty()) {
    AVPacket* next = pending_.front();
    const int result = avcodec_send_packet(codecContext, next->data ? next : nullptr);
    if (result == AVERROR(EAGAIN)) return result;
    pending_.pop_front();
    av_packet_free(&next);
    // A second drain request answers AVERROR_EOF; the decoder is draining either way.
    if (result < 0 && result != AVERROR_EOF) return result;
  }
  return 0;
}

int MCDeCoderBase::ReceiveDecodedFrame(AVFrame* frame) {
  if (!frame) return AVERROR(EINVAL);
  OfferPending();
  int result = avcodec_receive_frame(codecContext, frame);
  // A decoder that has nothing to give takes input, so a kept packet goes in now.
  if (result == AVERROR(EAGAIN) && !pending_.empty() && OfferPending() == 0) {
    result = avcodec_receive_frame(codecContext, frame);
  }
  if (result < 0) return result;
  if (codecContext->codec_type == AVMEDIA_TYPE_VIDEO) {
    StampVideo(frame);
  } else {
    StampAudio(frame);
  }
  return 0;
}

void MCDeCoderBase::StampVideo(AVFrame* frame) const {
  if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
    frame->pts = frame->best_effort_timestamp;
  } else if (frame->pkt_dts != AV_NOPTS_VALUE) {
    frame->pts = frame->pkt_dts;
  }
}

void MCDeCoderBase::StampAudio(AVFrame* frame) {
  const AVRational sampleTimeBase{1, frame->sample_rate};
  if (frame->sample_rate <= 0) return;
  if (frame->pts != AV_NOPTS_VALUE) {
    frame->pts = av_rescale_q(frame->pts, packetTimeBase_, sampleTimeBase);
  } else if (nextAudioPtsTimeBase_.num != 0) {
    frame->pts = av_rescale_q(nextAudioPts_, nextAudioPtsTimeBase_, sampleTimeBase);
  }
  if (frame->pts == AV_NOPTS_VALUE) return;
  nextAudioPts_ = frame->pts + frame->nb_samples;
  nextAudioPtsTimeBase_ = sampleTimeBase;
  frame->best_effort_timestamp = frame->pts;
}

void MCDeCoderBase::ClearPending() {
  for (AVPacket*& packet : pending_) av_packet_free(&packet);
  pending_.clear();
}

int MCDeCoderBase::Fail(int code) {
  error.SetError(code, kInitDeCoderFunction);
  return code;
}
