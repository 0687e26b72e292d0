#include "mediaconvert/hooks/MCFrameStack.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

namespace {

std::size_t BufferBytes(const AVFrame* frame) {
  std::size_t bytes = 0;
  for (const AVBufferRef* buffer : frame->buf) {
    if (buffer) bytes += buffer->size;
  }
  for (int i = 0; i < frame->nb_extended_buf; ++i) bytes += frame->extended_buf[i]->size;
  return bytes;
}

}  // namespace

MCFrameStack::~MCFrameStack() {
  for (AVFrame*& frame : frames_) av_frame_free(&frame);
}

int MCFrameStack::Push(AVFrame* frame) {
  AVFrame* held = av_frame_alloc();
  if (!held) return AVERROR(ENOMEM);
  av_frame_move_ref(held, frame);
  if (held->nb_samples > 0) {
    const int result = av_frame_make_writable(held);
    if (result < 0) {
      av_frame_free(&held);
      return result;
    }
    ReverseSamples(held);
  }
  if (held->pts != AV_NOPTS_VALUE && (!pushedAny_ || held->pts > largestPts_)) {
    largestPts_ = held->pts;
    pushedAny_ = true;
  }
  bytes_ += BufferBytes(held);
  frames_.push_back(held);
  return 0;
}

bool MCFrameStack::Pop(AVFrame* frame) {
  if (frames_.empty()) return false;
  AVFrame* held = frames_.back();
  frames_.pop_back();
  bytes_ -= BufferBytes(held);
  av_frame_unref(frame);
  av_frame_move_ref(frame, held);
  av_frame_free(&held);
  if (frame->pts != AV_NOPTS_VALUE) frame->pts = largestPts_ - frame->pts;
  return true;
}

void MCFrameStack::DropOldest() {
  if (frames_.empty()) return;
  AVFrame* oldest = frames_.front();
  frames_.pop_front();
  bytes_ -= BufferBytes(oldest);
  av_frame_free(&oldest);
}

void ReverseSamples(AVFrame* frame) {
  const auto format = static_cast<AVSampleFormat>(frame->format);
  const int bytesPerSample = av_get_bytes_per_sample(format);
  const int channels = frame->ch_layout.nb_channels;
  if (bytesPerSample <= 0 || channels <= 0) return;
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const int planes = planar ? channels : 1;
  const int sampleBytes = planar ? bytesPerSample : bytesPerSample * channels;
  const int count = frame->nb_samples;
  for (int plane = 0; plane < planes; ++plane) {
    std::uint8_t* data = frame->extended_data[plane];
    for (int i = 0; i < count / 2; ++i) {
      std::uint8_t* front = data + static_cast<std::ptrdiff_t>(i) * sampleBytes;
      std::uint8_t* back = data + static_cast<std::ptrdiff_t>(count - 1 - i) * sampleBytes;
      std::swap_ranges(front, front + sampleBytes, back);
    }
  }
}
