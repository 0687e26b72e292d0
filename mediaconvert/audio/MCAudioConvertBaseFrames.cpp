// The frame path of MCAudioConvertBase: re-timing into the filter chain and cutting encoder
// frames out of the FIFO.
#include <algorithm>
#include <cstdint>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
}

#include "mediaconvert/audio/MCAudioConvertBase.h"

namespace {

constexpr const char* kSendFrameConvert = "MCAudioConvertBase::SendFrameConvert";
constexpr const char* kGetFrameConvert = "MCAudioConvertBase::GetFrameConvert";
// A jump in the input's stamps beyond this is a broken stamp, not a pause: filling it would
// write hours of silence, so the sound runs on without a gap.
constexpr std::int64_t kLongestFilledHoleSeconds = 10;

bool IsFlowCode(int code) { return code == AVERROR(EAGAIN) || code == AVERROR_EOF; }

}  // namespace

int MCAudioConvertBase::SendFrameConvert(AVFrame* frame) {
  if (!frame || frame->sample_rate <= 0 || frame->ch_layout.nb_channels <= 0)
    return Fail(AVERROR(EINVAL), kSendFrameConvert);
  if (!fifo_) return Fail(AVERROR(EINVAL), kSendFrameConvert);

  // Without a background file there is no range to cross, and no reason to rebuild the chain.
  const bool inRange = params.backgroundAudioFile.empty() ||
                       (backgroundRangeStart_ < frame->pts && frame->pts < backgroundRangeEnd_);
  const bool rebuild = inRange != inRange_;
  inRange_ = inRange;
  if (rebuild || av_channel_layout_compare(&frame->ch_layout, &inputLayout_) != 0 ||
      frame->sample_rate != inputSampleRate_ || frame->format != inputFormat_) {
    const int set = SetInput(frame->ch_layout, static_cast<AVSampleFormat>(frame->format), frame->sample_rate, -1);
    if (set < 0) return Fail(set, kSendFrameConvert);
    MCConvertParams effects = params;
    if (!inRange) effects.backgroundAudioFile.clear();
    const int configured = ConfigureFilter(effects);
    if (configured < 0) return Fail(configured, kSendFrameConvert);
  }
  if (!filterGraph_) return Fail(AVERROR(EINVAL), kSendFrameConvert);

  const bool opening = openingGap_;
  openingGap_ = false;
  if (frame->pts != AV_NOPTS_VALUE && frame->pts > nextInputPts_ &&
      (opening || frame->pts - nextInputPts_ <= kLongestFilledHoleSeconds * inputSampleRate_)) {
    const int filled = SendSilence(frame->pts - nextInputPts_);
    if (filled < 0) return IsFlowCode(filled) ? filled : Fail(filled, kSendFrameConvert);
  }
  frame->pts = nextInputPts_;
  nextInputPts_ += frame->nb_samples;
  const int sent = filterGraph_->SendFrame(frame);
  if (sent < 0 && !IsFlowCode(sent)) return Fail(sent, kSendFrameConvert);
  return sent;
}

int MCAudioConvertBase::SetInput(const AVChannelLayout& layout, AVSampleFormat format, int sampleRate,
                                 std::int64_t start) {
  const int drained = DrainFilterGraph();
  if (drained < 0) return drained;
  av_channel_layout_uninit(&inputLayout_);
  av_channel_layout_copy(&inputLayout_, &layout);
  inputChannels_ = layout.nb_channels;
  inputFormat_ = format;
  const AVRational timeBase{1, sampleRate};
  nextInputPts_ = start != -1 ? start : av_rescale_q(nextInputPts_, inputTimeBase_, timeBase);
  if (start != -1) openingGap_ = true;
  inputTimeBase_ = timeBase;
  inputSampleRate_ = sampleRate;
  return 0;
}

int MCAudioConvertBase::DrainFilterGraph() {
  if (!filterGraph_) return 0;
  int result = av_buffersrc_add_frame(filterGraph_->Source(), nullptr);
  AVFrame* filtered = av_frame_alloc();
  if (!filtered) return AVERROR(ENOMEM);
  while (result >= 0 && (result = av_buffersink_get_frame_flags(filterGraph_->Sink(), filtered, 0)) >= 0) {
    result = PushFifo(filtered);
    av_frame_unref(filtered);
  }
  av_frame_free(&filtered);
  return IsFlowCode(result) ? 0 : result;
}

int MCAudioConvertBase::SendSilence(std::int64_t count) {
  if (!filterGraph_) return AVERROR(EINVAL);
  while (count > 0) {
    // At most a second at a time, so a long hole never needs one huge buffer.
    const int samples = static_cast<int>(std::min<std::int64_t>(count, inputSampleRate_));
    AVFrame* silence = av_frame_alloc();
    if (!silence) return AVERROR(ENOMEM);
    silence->format = inputFormat_;
    silence->sample_rate = inputSampleRate_;
    silence->nb_samples = samples;
    silence->pts = nextInputPts_;
    int result = av_channel_layout_copy(&silence->ch_layout, &inputLayout_);
    if (result >= 0 && av_frame_get_buffer(silence, 0) < 0) result = AVERROR(ENOMEM);
    if (result >= 0) {
      av_samples_set_silence(silence->extended_data, 0, samples, inputChannels_, inputFormat_);
      result = filterGraph_->SendFrame(silence);
    }
    av_frame_free(&silence);
    if (result < 0) return result;
    nextInputPts_ += samples;
    count -= samples;
  }
  return 0;
}

int MCAudioConvertBase::GetFrameConvert(AVFrame* frame) {
  if (!frame || !fifo_ || !filterGraph_) return Fail(AVERROR(EINVAL), kGetFrameConvert);
  av_frame_unref(frame);
  int result = PullFifoFrame(frame);
  if (result != AVERROR(EAGAIN)) return result < 0 ? Fail(result, kGetFrameConvert) : result;

  AVFrame* filtered = av_frame_alloc();
  if (!filtered) return Fail(AVERROR(ENOMEM), kGetFrameConvert);
  result = av_buffersink_get_frame_flags(filterGraph_->Sink(), filtered, 0);
  if (result >= 0) result = PushFifo(filtered);
  av_frame_free(&filtered);
  if (IsFlowCode(result)) return result;
  if (result < 0) return Fail(result, kGetFrameConvert);
  return GetFrameConvert(frame);
}

int MCAudioConvertBase::PushFifo(const AVFrame* frame) {
  if (!fifo_ || !frame) return AVERROR(EINVAL);
  if (av_audio_fifo_realloc(fifo_, av_audio_fifo_size(fifo_) + frame->nb_samples) < 0) return AVERROR(ENOMEM);
  const int written =
      av_audio_fifo_write(fifo_, reinterpret_cast<void**>(frame->extended_data), frame->nb_samples);
  return written < frame->nb_samples ? AVERROR(EIO) : 0;
}

int MCAudioConvertBase::PullFifoFrame(AVFrame* frame) {
  if (!fifo_ || !frame) return AVERROR(EINVAL);
  const int held = av_audio_fifo_size(fifo_);
  const bool inputEnded = error.code == AVERROR_EOF;
  if (held <= 0 || (held < outputFrameSize_ && !inputEnded)) return AVERROR(EAGAIN);

  const int samples = std::min(held, outputFrameSize_);
  frame->nb_samples = samples;
  frame->format = outputFormat_;
  frame->sample_rate = outputSampleRate_;
  frame->pts = nextOutputPts_;
  if (av_channel_layout_copy(&frame->ch_layout, &outputLayout_) < 0 || av_frame_get_buffer(frame, 0) < 0)
    return AVERROR(ENOMEM);
  const int read = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame->extended_data), samples);
  if (read < samples) {
    if (!inputEnded) return AVERROR(EIO);
    frame->nb_samples = std::max(read, 0);
  }
  nextOutputPts_ += frame->nb_samples;
  return 0;
}

int MCAudioConvertBase::CopySamples(int repeat, std::uint8_t** planes, int channels, AVSampleFormat format,
                                    const AVFrame* frame) {
  if (!frame || !planes || frame->ch_layout.nb_channels != channels || frame->format != format || repeat < 0)
    return AVERROR(EINVAL);
  if (frame->nb_samples < 1) return AVERROR(EINVAL);
  const int sampleBytes = av_get_bytes_per_sample(format);
  const bool planar = av_sample_fmt_is_planar(format);
  // A packed frame has one plane whose first sample spans every channel.
  const int planeCount = planar ? channels : 1;
  const int firstSampleBytes = planar ? sampleBytes : sampleBytes * channels;
  for (int plane = 0; plane < planeCount; ++plane)
    for (int i = 0; i < repeat; ++i)
      std::memcpy(planes[plane] + static_cast<std::size_t>(i) * firstSampleBytes, frame->extended_data[plane],
                  firstSampleBytes);
  return 0;
}
