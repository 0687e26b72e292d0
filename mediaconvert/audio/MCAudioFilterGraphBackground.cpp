// The background input of MCAudioFilterGraph: reading it in a loop and keeping it just ahead of
// the main sound.
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
}

#include "mediaconvert/audio/MCAudioFilterGraph.h"

static constexpr std::int64_t kLargestTime = std::numeric_limits<std::int64_t>::max();

int MCAudioFilterGraph::ReadBackgroundFrame(AVFrame* frame) {
  if (!backgroundDecoder_ || !frame) return 0;
  bool rewound = false;
  for (;;) {
    const int received = avcodec_receive_frame(backgroundDecoder_, frame);
    if (received == 0) {
      const AVRational frameTimeBase{1, frame->sample_rate};
      std::int64_t stamp = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
      if (stamp != AV_NOPTS_VALUE)
        stamp = av_rescale_q(stamp, backgroundDecoder_->pkt_timebase, frameTimeBase);
      else if (predictedBackgroundStamp_ != AV_NOPTS_VALUE)
        stamp = av_rescale_q(predictedBackgroundStamp_, backgroundStampTimeBase_, frameTimeBase);
      if (stamp != AV_NOPTS_VALUE) {
        predictedBackgroundStamp_ = stamp + frame->nb_samples;
        backgroundStampTimeBase_ = frameTimeBase;
      }
      frame->pts = stamp;
      return 1;
    }
    if (received == AVERROR_EOF) {
      avcodec_flush_buffers(backgroundDecoder_);
      return 0;
    }
    // A decoder that fails for good would be asked forever; the feed gives up instead.
    if (received != AVERROR(EAGAIN)) return 0;

    const int read = ReadBackgroundPacket();
    if (read >= 0) continue;
    const bool atEnd = read == AVERROR_EOF || (backgroundFormat_->pb && avio_feof(backgroundFormat_->pb));
    // Reaching the end again right after rewinding means the file holds no sound to loop.
    if (!atEnd || rewound) return 0;
    if (RewindBackground() < 0) return 0;
    rewound = true;
  }
}

// Offers the decoder a packet of the background stream: the one it refused before, else the next.
int MCAudioFilterGraph::ReadBackgroundPacket() {
  if (!pendingPacket_->data) {
    int read;
    while ((read = av_read_frame(backgroundFormat_, pendingPacket_)) >= 0 &&
           pendingPacket_->stream_index != backgroundStream_->index)
      av_packet_unref(pendingPacket_);
    if (read < 0) return read;
  }
  const int sent = avcodec_send_packet(backgroundDecoder_, pendingPacket_);
  if (sent == AVERROR(EAGAIN)) return 0;
  av_packet_unref(pendingPacket_);
  // A packet the decoder cannot read is skipped; the next one may do.
  return 0;
}

int MCAudioFilterGraph::RewindBackground() {
  const std::int64_t start = backgroundStream_->start_time == AV_NOPTS_VALUE
                                 ? 0
                                 : av_rescale_q(backgroundStream_->start_time, backgroundStream_->time_base,
                                                AV_TIME_BASE_Q);
  return avformat_seek_file(backgroundFormat_, -1, 0, start, kLargestTime, AVSEEK_FLAG_ANY);
}

void MCAudioFilterGraph::SeekBackgroundOnce(std::int64_t mainPts) {
  seeked_ = true;
  const std::int64_t now = av_rescale_q(mainPts, mainTimeBase_, AV_TIME_BASE_Q);
  std::int64_t length = backgroundStream_->duration == AV_NOPTS_VALUE
                            ? backgroundFormat_->duration
                            : av_rescale_q(backgroundStream_->duration, backgroundStream_->time_base, AV_TIME_BASE_Q);
  // A file of no or unknown length cannot be positioned within its loop: it starts at its start.
  if (length == AV_NOPTS_VALUE || length <= 0) length = 0;
  std::int64_t position = length > 0 ? (now - backgroundStart_) % length : 0;
  if (position < 0) position += length;
  if (avformat_seek_file(backgroundFormat_, -1, position, position, kLargestTime, AVSEEK_FLAG_ANY) >= 0) {
    predictedBackgroundStamp_ = position;
    backgroundStampTimeBase_ = AV_TIME_BASE_Q;
  }
}

std::int64_t MCAudioFilterGraph::BackgroundSamplesAt(int sampleRate) const {
  return av_rescale_q(backgroundSamplesRead_, AVRational{1, backgroundDecoder_->sample_rate},
                      AVRational{1, sampleRate});
}

int MCAudioFilterGraph::FeedBackground(int mainSampleRate) {
  while (mainSamplesPushed_ >= BackgroundSamplesAt(mainSampleRate)) {
    // A background that yields no sound fails the frame rather than holding the conversion.
    if (ReadBackgroundFrame(backgroundFrame_) != 1 || backgroundFrame_->nb_samples <= 0) return AVERROR_INVALIDDATA;
    backgroundSamplesRead_ += backgroundFrame_->nb_samples;
    const int pushed = av_buffersrc_add_frame(backgroundSource_, backgroundFrame_);
    av_frame_unref(backgroundFrame_);
    if (pushed < 0) return pushed;
  }
  return 0;
}

int MCAudioFilterGraph::SendFrame(AVFrame* frame) {
  if (!source_ || !frame || frame->sample_rate <= 0) return AVERROR(EINVAL);
  if (backgroundDecoder_ && backgroundSource_) {
    mainSamplesPushed_ += frame->nb_samples;
    if (mainSamplesPushed_ >= BackgroundSamplesAt(frame->sample_rate)) {
      if (!seeked_) SeekBackgroundOnce(frame->pts);
      const int fed = FeedBackground(frame->sample_rate);
      if (fed < 0) return fed;
    }
  }
  return av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}
