#include "mediaconvert/hooks/sample_trim.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

int KeepSamples(AVFrame* frame, int first, int count) {
  if (first < 0 || count < 0 || first + count > frame->nb_samples) return AVERROR(EINVAL);
  if (first == 0 && count == frame->nb_samples) return 0;
  if (first == 0) {
    // The tail alone goes: the buffers stay, only fewer samples count.
    frame->nb_samples = count;
    return 0;
  }
  AVFrame* kept = av_frame_alloc();
  if (!kept) return AVERROR(ENOMEM);
  kept->format = frame->format;
  kept->sample_rate = frame->sample_rate;
  kept->nb_samples = count;
  int result = av_channel_layout_copy(&kept->ch_layout, &frame->ch_layout);
  if (result >= 0) result = av_frame_get_buffer(kept, 0);
  if (result >= 0) result = av_frame_copy_props(kept, frame);
  if (result >= 0) {
    av_samples_copy(kept->extended_data, frame->extended_data, 0, first, count, frame->ch_layout.nb_channels,
                    static_cast<AVSampleFormat>(frame->format));
    if (frame->pts != AV_NOPTS_VALUE) kept->pts = frame->pts + first;
    av_frame_unref(frame);
    av_frame_move_ref(frame, kept);
  }
  av_frame_free(&kept);
  return result;
}
