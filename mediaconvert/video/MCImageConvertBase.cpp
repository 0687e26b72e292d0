#include "mediaconvert/video/MCImageConvertBase.h"

#include <cmath>

#include "mediaconvert/video/CNumericLocaleScope.h"
#include "mediaconvert/video/video_filter_text.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace {

constexpr char kConfigureFunction[] = "MCImageConvertBase::ConfigureFilter";
constexpr char kSendFunction[] = "MCImageConvertBase::SendFrameConvert";
constexpr char kGetFunction[] = "MCImageConvertBase::GetFrameConvert";
constexpr char kGifScalerOptions[] = "flags=bilinear";
constexpr double kLogoHeightShare = 0.1;
constexpr char kLogoTopLeft[] = "overlay_h/10:overlay_h/10";
constexpr char kLogoBottomRight[] = "main_w-overlay_w-overlay_h/10:main_h-overlay_h-overlay_h/10";
constexpr std::int64_t kBrokenStampJump = 10 * AV_TIME_BASE;
constexpr AVRational kMicroseconds = {1, AV_TIME_BASE};

bool HasPicture(const AVFrame* frame) { return frame && frame->buf[0]; }

}  // namespace

MCImageConvertBase::MCImageConvertBase() = default;

MCImageConvertBase::~MCImageConvertBase() {
  filterGraph_.reset();
  av_frame_free(&holdFrame_);
  av_frame_free(&pendingFrame_);
}

int MCImageConvertBase::InitConvert(const AVCodecContext* decoder, const AVCodecContext* encoder, std::int64_t start) {
  if (!decoder || !encoder) return Record(AVERROR(EINVAL), kConfigureFunction);
  // The hold frame is stamped in the output time base, which the next input keeps.
  if (start != -1) {
    start_ = start;
    if (holdFrame_) holdFrame_->pts = start;
    if (pendingFrame_) pendingFrame_->pts = start;
  }
  filterGraph_.reset();
  inputHeight_ = decoder->height;
  inputWidth_ = decoder->width;
  inputFormat_ = decoder->pix_fmt == AV_PIX_FMT_NONE ? static_cast<AVPixelFormat>(0) : decoder->pix_fmt;
  outputHeight_ = encoder->height;
  outputWidth_ = encoder->width;
  outputFormat_ = encoder->pix_fmt;
  inputFrameRate_ = decoder->framerate;
  inputTimeBase_ = decoder->pkt_timebase;
  outputFrameRate_ = encoder->framerate;
  outputTimeBase_ = encoder->time_base;
  sampleAspect_ = decoder->sample_aspect_ratio;
  if (!holdFrame_) holdFrame_ = av_frame_alloc();
  if (!pendingFrame_) pendingFrame_ = av_frame_alloc();
  if (!holdFrame_ || !pendingFrame_) return Record(AVERROR(ENOMEM), kConfigureFunction);
  rebuildFailure_ = 0;
  return ConfigureFilter();
}

int MCImageConvertBase::InitFilterGraph(AVFilterGraph** graph, AVFilterContext** source, AVFilterContext** sink) {
  AVFilterGraph* made = avfilter_graph_alloc();
  if (!made) return AVERROR(ENOMEM);
  std::string args = VideoSourceArgs(inputWidth_, inputHeight_, inputFormat_, inputTimeBase_, sampleAspect_);
  if (inputFrameRate_.num != 0 && inputFrameRate_.den != 0) {
    args += ":frame_rate=" + std::to_string(inputFrameRate_.num) + "/" + std::to_string(inputFrameRate_.den);
  }
  if (params.gifPalette) made->scale_sws_opts = av_strdup(kGifScalerOptions);
  AVFilterContext* madeSource = nullptr;
  AVFilterContext* madeSink = nullptr;
  CNumericLocaleScope cNumbers;
  int result =
      avfilter_graph_create_filter(&madeSource, avfilter_get_by_name("buffer"), "bufferh", args.c_str(), nullptr, made);
  if (result >= 0) {
    result = avfilter_graph_create_filter(&madeSink, avfilter_get_by_name("buffersink"), "buffersinkh", nullptr,
                                          nullptr, made);
  }
  if (result >= 0) {
    const AVPixelFormat formats[] = {outputFormat_, AV_PIX_FMT_NONE};
    result = av_opt_set_int_list(madeSink, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
  }
  if (result < 0) {
    avfilter_graph_free(&made);
    return result;
  }
  *graph = made;
  *source = madeSource;
  *sink = madeSink;
  return 0;
}

int MCImageConvertBase::ConfigureFilter() {
  filterGraph_ = std::make_unique<MCVideoFilterGraph>(this);
  int result = filterGraph_->InitFromInterface();
  filterGraph_->SetRunningSize(inputWidth_, inputHeight_);
  filterGraph_->timeBase = inputTimeBase_;
  if (result >= 0) result = BuildStages();
  if (result >= 0 && !filterGraph_->Finish()) result = AVERROR_UNKNOWN;
  return result < 0 ? Record(result, kConfigureFunction) : 0;
}

int MCImageConvertBase::BuildStages() {
  MCVideoFilterGraph& graph = *filterGraph_;
  int result = 0;
  if (interlaced_) result = graph.AddDeinterlace();
  if (result >= 0 && !params.streamSubtitleFile.empty()) {
    result = graph.AddSubtitles(params.streamSubtitleFile, inputWidth_, inputHeight_, sampleAspect_.num,
                                sampleAspect_.den);
  }
  if (result >= 0 && (params.redBalance != 0 || params.greenBalance != 0 || params.blueBalance != 0)) {
    result = graph.AddColorBalance(params.redBalance, params.greenBalance, params.blueBalance);
  }
  if (result >= 0 && (params.contrast != 1 || params.brightness != 0 || params.saturation != 1)) {
    result = graph.AddEq(params.contrast, params.brightness, params.saturation);
  }
  const int rotation = params.inputRotation + params.rotation;
  if (result >= 0 && rotation != 0) result = graph.AddRotation(rotation);
  if (result >= 0 && !params.subtitleFile.empty()) {
    result = graph.AddSubtitles(params.subtitleFile, inputWidth_, inputHeight_, sampleAspect_.num, sampleAspect_.den);
  }
  if (result >= 0 && params.cropX != kMCNoCrop) {
    result = graph.AddCrop(params.cropWidth, params.cropHeight, params.cropX, params.cropY);
  }
  if (result >= 0 && params.speed != 1) result = graph.AddSpeed(params.speed);
  if (result >= 0 && params.logoOn) {
    const int logoHeight = static_cast<int>(graph.Height() * kLogoHeightShare);
    result = graph.AddLogo(params.logoPictureFile, logoHeight, kLogoTopLeft);
    if (result >= 0) result = graph.AddLogo(params.logoPictureFile, logoHeight, kLogoBottomRight);
  }
  if (result >= 0) result = AddFitting();
  if (result >= 0 && params.gifPalette) result = graph.AddPalette(!params.paletteFile.empty(), params.paletteFile);
  return result;
}

int MCImageConvertBase::AddFitting() {
  MCVideoFilterGraph& graph = *filterGraph_;
  if (graph.Width() == outputWidth_ && graph.Height() == outputHeight_ && sampleAspect_.num == 0) return 0;
  if (!params.keepAspect) return graph.AddScale(outputWidth_, outputHeight_);
  const MCFittedRect fitted =
      FitRect(graph.Width(), graph.Height(), outputWidth_, outputHeight_, sampleAspect_.num, sampleAspect_.den);
  const int result = graph.AddScale(fitted.width < 2 ? 1 : fitted.width, fitted.height < 2 ? 1 : fitted.height);
  return result < 0 ? result : graph.AddPad(outputWidth_, outputHeight_, fitted.x, fitted.y);
}

MCFittedRect MCImageConvertBase::FitRect(int width, int height, int outputWidth, int outputHeight, int aspectNum,
                                         int aspectDen) {
  AVRational aspect{aspectNum, aspectDen};
  if (aspectNum <= 0 || aspectDen <= 0) aspect = AVRational{1, 1};
  const AVRational display = av_mul_q(aspect, AVRational{width, height});
  MCFittedRect fitted;
  fitted.width = static_cast<int>(av_rescale(outputHeight, display.num, display.den)) & ~1;
  fitted.height = outputHeight;
  if (fitted.width > outputWidth) {
    fitted.width = outputWidth;
    fitted.height = static_cast<int>(av_rescale(outputWidth, display.den, display.num)) & ~1;
  }
  fitted.x = (outputWidth - fitted.width) / 2;
  fitted.y = (outputHeight - fitted.height) / 2;
  return fitted;
}

int MCImageConvertBase::SendFrameConvert(AVFrame* frame) {
  if (!frame) return AVERROR(EINVAL);
  if (frame->pts == AV_NOPTS_VALUE || rebuildFailure_) {
    av_frame_unref(frame);
    return rebuildFailure_ ? rebuildFailure_ : AVERROR(EAGAIN);
  }
  const bool changed = frame->width != inputWidth_ || frame->height != inputHeight_ || frame->format != inputFormat_ ||
                       (frame->interlaced_frame != 0) != interlaced_ ||
                       av_cmp_q(frame->sample_aspect_ratio, sampleAspect_) != 0;
  if (frame->data[0] && changed) {
    inputWidth_ = frame->width;
    inputHeight_ = frame->height;
    inputFormat_ = static_cast<AVPixelFormat>(frame->format);
    interlaced_ = frame->interlaced_frame != 0;
    sampleAspect_ = frame->sample_aspect_ratio;
    const int result = ConfigureFilter();
    if (result < 0) {
      rebuildFailure_ = result;
      av_frame_unref(frame);
      return result;
    }
  }
  if (!filterGraph_ || !filterGraph_->Configured()) {
    av_frame_unref(frame);
    return AVERROR(EINVAL);
  }
  const int result = filterGraph_->SendFrame(frame);
  if (result < 0 && result != AVERROR_EOF && result != AVERROR(EAGAIN)) return Record(result, kSendFunction);
  return result;
}

std::int64_t MCImageConvertBase::Slot(std::int64_t pts) const {
  return std::llrint(pts * av_q2d(outputTimeBase_) * av_q2d(outputFrameRate_));
}

bool MCImageConvertBase::IsBrokenJump(std::int64_t from, std::int64_t to) const {
  return av_rescale_q(to - from, outputTimeBase_, kMicroseconds) > kBrokenStampJump;
}

int MCImageConvertBase::GetFrameConvert(AVFrame* frame) {
  if (!frame || !holdFrame_ || !pendingFrame_) return AVERROR(EINVAL);
  for (;;) {
    av_frame_unref(frame);
    if (!HasPicture(holdFrame_) && HasPicture(pendingFrame_)) {
      const std::int64_t opening = holdFrame_->pts == AV_NOPTS_VALUE ? start_ : holdFrame_->pts;
      av_frame_ref(holdFrame_, pendingFrame_);
      holdFrame_->pts = opening;
      openingHold_ = true;
      openingShown_ = false;
    }
    if (HasPicture(holdFrame_) && HasPicture(pendingFrame_)) {
      const std::int64_t gap = Slot(pendingFrame_->pts) - Slot(holdFrame_->pts);
      // The held first picture fills the opening from its own slot on, so the output starts there.
      if (openingHold_ && !openingShown_ && gap >= 1) {
        openingShown_ = true;
        av_frame_ref(frame, holdFrame_);
        return 0;
      }
      if (gap <= 1 || (!openingHold_ && IsBrokenJump(holdFrame_->pts, pendingFrame_->pts))) {
        av_frame_ref(frame, pendingFrame_);
        av_frame_unref(holdFrame_);
        av_frame_move_ref(holdFrame_, pendingFrame_);
        openingHold_ = false;
        return 0;
      }
      holdFrame_->pts = av_rescale_q(Slot(holdFrame_->pts) + 1, av_inv_q(outputFrameRate_), outputTimeBase_);
      av_frame_ref(frame, holdFrame_);
      return 0;
    }
    if (!filterGraph_ || !filterGraph_->Configured()) return AVERROR(EAGAIN);
    AVFilterContext* sink = filterGraph_->Sink();
    const int result = av_buffersink_get_frame_flags(sink, pendingFrame_, 0);
    if (result < 0) return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? result : Record(result, kGetFunction);
    pendingFrame_->pts = av_rescale_q(pendingFrame_->pts, av_buffersink_get_time_base(sink), outputTimeBase_);
  }
}

int MCImageConvertBase::Record(int code, const char* function) {
  error.SetError(code, function);
  return code;
}
