#include "mediaconvert/audio/MCAudioConvertBase.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
}

#include "foundation/text/text_locale.h"
#include "mediaconvert/audio/audio_filter_text.h"

namespace {

// Frame size for encoders that take any number of samples.
constexpr int kDefaultFrameSize = 2048;
// "amix" divides each input by the number of inputs; both levels are raised to make up for it.
constexpr double kMixInputLevel = 2.0;
constexpr const char* kConfigureFilter = "MCAudioConvertBase::ConfigureFilter";
constexpr const char* kInitConvert = "MCAudioConvertBase::InitConvert";

// The sink and the sources need a layout with a channel order; a bare count gets the default.
void CopyOrderedLayout(AVChannelLayout* to, const AVChannelLayout& from) {
  av_channel_layout_uninit(to);
  if (from.order == AV_CHANNEL_ORDER_UNSPEC && from.nb_channels > 0)
    av_channel_layout_default(to, from.nb_channels);
  else
    av_channel_layout_copy(to, &from);
}

}  // namespace

MCAudioConvertBase::MCAudioConvertBase() = default;

MCAudioConvertBase::~MCAudioConvertBase() {
  filterGraph_.reset();
  if (fifo_) av_audio_fifo_free(fifo_);
  av_channel_layout_uninit(&inputLayout_);
  av_channel_layout_uninit(&outputLayout_);
}

int MCAudioConvertBase::Fail(int code, const char* function) {
  error.SetError(code, function);
  return code;
}

int MCAudioConvertBase::InitConvert(const AVCodecContext* decoder, const AVCodecContext* encoder, std::int64_t start) {
  if (!decoder || !encoder || decoder->sample_rate <= 0 || encoder->sample_rate <= 0)
    return Fail(AVERROR(EINVAL), kInitConvert);
  outputFormat_ = encoder->sample_fmt;
  CopyOrderedLayout(&outputLayout_, encoder->ch_layout);
  outputChannels_ = outputLayout_.nb_channels;
  outputSampleRate_ = encoder->sample_rate;
  outputFrameSize_ = encoder->frame_size < 1 ? kDefaultFrameSize : encoder->frame_size;
  if (!fifo_ && !(fifo_ = av_audio_fifo_alloc(outputFormat_, outputChannels_, 1)))
    return Fail(AVERROR(ENOMEM), kInitConvert);

  // A further input of a merge continues the sound the previous one left in the chain.
  const int set = SetInput(decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, start);
  if (set < 0) return Fail(set, kInitConvert);
  inRange_ = true;
  return ConfigureFilter(params);
}

int MCAudioConvertBase::InitFilterGraph(AVFilterGraph** graph, AVFilterContext** source, AVFilterContext** sink) {
  AVFilterGraph* made = avfilter_graph_alloc();
  if (!made) return AVERROR(ENOMEM);
  AVChannelLayout sourceLayout{};
  CopyOrderedLayout(&sourceLayout, inputLayout_);
  const std::string sourceArgs = AudioSourceArgs(inputSampleRate_, inputFormat_, sourceLayout);
  av_channel_layout_uninit(&sourceLayout);
  const std::string sinkLayout = ChannelLayoutText(outputLayout_);

  AVFilterContext* in = nullptr;
  AVFilterContext* out = avfilter_graph_alloc_filter(made, avfilter_get_by_name("abuffersink"), "out");
  int result = sourceArgs.empty() || sinkLayout.empty() ? AVERROR(EINVAL) : 0;
  if (result >= 0)
    result = avfilter_graph_create_filter(&in, avfilter_get_by_name("abuffer"), "in", sourceArgs.c_str(), nullptr, made);
  if (result >= 0 && !out) result = AVERROR(ENOMEM);
  if (result >= 0) {
    const int formats[] = {outputFormat_};
    const int rates[] = {outputSampleRate_};
    // The sink takes one output description only, so FFmpeg converts to exactly it.
    if (av_opt_set_int(out, "all_channel_counts", 0, AV_OPT_SEARCH_CHILDREN) < 0 ||
        av_opt_set_bin(out, "sample_fmts", reinterpret_cast<const std::uint8_t*>(formats), sizeof formats,
                       AV_OPT_SEARCH_CHILDREN) < 0 ||
        av_opt_set_bin(out, "sample_rates", reinterpret_cast<const std::uint8_t*>(rates), sizeof rates,
                       AV_OPT_SEARCH_CHILDREN) < 0 ||
        av_opt_set(out, "ch_layouts", sinkLayout.c_str(), AV_OPT_SEARCH_CHILDREN) < 0)
      result = AVERROR(EINVAL);
  }
  if (result >= 0) result = avfilter_init_str(out, nullptr);
  if (result < 0) {
    avfilter_graph_free(&made);
    return result;
  }
  *graph = made;
  *source = in;
  *sink = out;
  return 0;
}

int MCAudioConvertBase::ConfigureFilter(MCConvertParams effects) {
  // FFmpeg reads the stages' numbers with the C library, in this thread's locale.
  const locale_t previousLocale = uselocale(TextLocale());
  const int result = BuildFilterGraph(effects);
  uselocale(previousLocale);
  return result;
}

int MCAudioConvertBase::BuildFilterGraph(const MCConvertParams& effects) {
  filterGraph_ = std::make_unique<MCAudioFilterGraph>(this);
  backgroundRangeStart_ = av_rescale_q(params.backgroundAudioStart, AV_TIME_BASE_Q, inputTimeBase_);
  backgroundRangeEnd_ = params.backgroundAudioEnd == kMCOpenRangeEnd
                            ? kMCOpenRangeEnd
                            : av_rescale_q(params.backgroundAudioEnd, AV_TIME_BASE_Q, inputTimeBase_);

  int result = filterGraph_->InitFromInterface();
  if (result >= 0 && effects.volume != 1.0) result = filterGraph_->AddVolume(effects.volume);
  if (result >= 0 && !effects.backgroundAudioFile.empty()) {
    result = filterGraph_->AddVolume(kMixInputLevel);
    if (result >= 0)
      result = filterGraph_->AddBackgroundAudio(effects.backgroundAudioVolume * kMixInputLevel,
                                                effects.backgroundAudioStart, effects.backgroundAudioFile,
                                                inputSampleRate_);
  }
  if (result >= 0 && effects.speed != 1.0) result = filterGraph_->AddTempo(effects.speed);
  if (result >= 0 && !filterGraph_->Finish()) result = AVERROR(EINVAL);
  if (result < 0) {
    // Frames must not reach a half-built chain.
    filterGraph_.reset();
    return Fail(result, kConfigureFilter);
  }
  return 0;
}
