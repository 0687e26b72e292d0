#include "mediaconvert/hooks/MCFrameStack.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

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
  frames_.push_back(held);
  return 0;
}

bool MCFrameStack::Pop(AVFrame* frame) {
  if (frames_.empty()) return false;
  AVFrame* held = frames_.back();
  frames_.pop_back();
  av_frame_unref(frame);
  av_frame_move_ref(frame, held);
  av_frame_free(&held);
  if (frame->pts != AV_NOPTS_VALUE) frame->pts = largestPts_ - frame->pts;
  return true;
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
