// The picture chain of the older conversion, built from the job's older fields.
#include <cmath>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/legacy/MCVideoTranscoder.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"

namespace {

// The logo is a tenth of the picture's height, 3.3 times as wide, a tenth of its height from
// the edges.
constexpr int kLogoHeightShare = 10;
constexpr double kLogoAspect = 3.3;
constexpr int kLogoMarginShare = 10;

int Even(int length) { return length - length % 2; }

struct ContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

// The size that keeps the picture's aspect inside the encoder's frame.
void KeepAspectSize(int runningWidth, int runningHeight, int encoderWidth, int encoderHeight, int* width,
                    int* height) {
  int w = static_cast<int>(std::trunc(static_cast<double>(encoderHeight) * runningWidth / runningHeight));
  int h = encoderHeight;
  if (w >= encoderWidth) {
    w = encoderWidth;
    h = static_cast<int>(std::trunc(static_cast<double>(encoderWidth) * runningHeight / runningWidth));
  }
  *width = Even(w);
  *height = Even(h);
}

int AddLogos(MCVideoFilterGraph& graph, const std::string& logo) {
  const int height = graph.Height() / kLogoHeightShare;
  const int margin = height / kLogoMarginShare;
  const int width = static_cast<int>(height * kLogoAspect);
  const int result = graph.AddPicture(logo, width, height, margin, margin);
  if (result < 0) return result;
  return graph.AddPicture(logo, width, height, graph.Width() - width - margin, graph.Height() - margin - height);
}

int AddFit(MCVideoFilterGraph& graph, const AVCodecContext* encoder, bool keepAspect) {
  if (graph.Width() == encoder->width && graph.Height() == encoder->height) return 0;
  if (!keepAspect) return graph.AddScale(encoder->width, encoder->height);
  int width = 0;
  int height = 0;
  KeepAspectSize(graph.Width(), graph.Height(), encoder->width, encoder->height, &width, &height);
  const int result = graph.AddScale(width, height);
  if (result < 0) return result;
  return graph.AddPad(encoder->width, encoder->height, (encoder->width - width) / 2, (encoder->height - height) / 2);
}

}  // namespace

bool MCVideoTranscoder::NeedsFilterGraph(const MCConvertJob& job) const {
  const AVCodecContext* decoder = input_ ? input_->VideoContext() : nullptr;
  const AVCodecContext* encoder = output_ ? output_->VideoContext() : nullptr;
  if (!decoder || !encoder) return false;
  const bool resized = decoder->width != encoder->width || decoder->height != encoder->height;
  return job.cropRect || !input_->GetRotateTag().empty() || !job.subtitleFile.empty() || job.logoOn ||
         (resized && job.keepAspect);
}

bool MCVideoTranscoder::InitFilterGraph(const MCConvertJob& job) {
  const AVCodecContext* decoder = input_ ? input_->VideoContext() : nullptr;
  const AVCodecContext* encoder = output_ ? output_->VideoContext() : nullptr;
  if (!decoder || !encoder) return false;
  const std::string rotation = input_->GetRotateTag();
  // The source takes the decoder's pictures, stamped with their output times.
  std::unique_ptr<AVCodecContext, ContextFree> source(avcodec_alloc_context3(nullptr));
  if (!source) return false;
  source->width = decoder->width;
  source->height = decoder->height;
  source->pix_fmt = decoder->pix_fmt;
  source->sample_aspect_ratio = decoder->sample_aspect_ratio;
  source->time_base = encoder->time_base;
  graph_ = std::make_unique<MCVideoFilterGraph>();
  graph_->timeBase = encoder->time_base;
  int result = graph_->InitFromCodecs(source.get(), encoder);
  if (result >= 0 && job.cropRect) {
    result = graph_->AddCrop(job.cropRect->width, job.cropRect->height, job.cropRect->x, job.cropRect->y);
  }
  if (result >= 0 && !rotation.empty()) result = graph_->AddRotateText(rotation);
  if (result >= 0 && !job.subtitleFile.empty()) {
    result = graph_->AddSubtitles(job.subtitleFile, graph_->Width(), graph_->Height(), 0, 1);
  }
  if (result >= 0 && job.logoOn) result = AddLogos(*graph_, job.logoPictureFile);
  if (result >= 0) result = AddFit(*graph_, encoder, job.keepAspect);
  if (result >= 0 && graph_->Finish()) return true;
  graph_.reset();
  return false;
}
