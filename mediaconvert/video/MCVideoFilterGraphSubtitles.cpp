// Subtitle files burned into the picture.
#include "mediaconvert/video/MCSubtitleCanvas.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"
#include "mediaconvert/video/video_filter_text.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/frame.h>
}

namespace {

constexpr std::int64_t kLongestPush = 1000000;
constexpr AVRational kCanvasTimeBase = {1, 1000000};

bool HasCanvasPicture(const AVFrame& canvas) { return canvas.pts != AV_NOPTS_VALUE; }

std::int64_t End(const AVFrame& canvas) { return canvas.pts + canvas.pkt_duration; }

}  // namespace

void MCVideoFilterGraph::FrameFree::operator()(AVFrame* frame) const { av_frame_free(&frame); }

std::vector<std::int64_t> MCVideoFilterGraph::SubtitleSentUntil() const {
  std::vector<std::int64_t> sent;
  for (const BurnedSubtitle& subtitle : subtitles_) sent.push_back(subtitle.sentUntil);
  return sent;
}

int MCVideoFilterGraph::AddSubtitles(const std::string& path, int width, int height, int aspectNum, int aspectDen) {
  if (!graph_) return 0;
  auto input = std::make_unique<MCSubtitleInput>(path);
  const int opened = input->Open();
  if (opened < 0) return opened;
  if (input->IsNotText()) return AddBitmapSubtitles(std::move(input), width, height, aspectNum, aspectDen);
  AVFilterContext* subtitles = nullptr;
  const std::string name = Numbered("subtitles");
  ++counter_;
  const int result = CreateNamed(&subtitles, "subtitles", name, {{"filename", path}});
  return result < 0 ? result : Append(subtitles);
}

int MCVideoFilterGraph::AddBitmapSubtitles(std::unique_ptr<MCSubtitleInput> input, int width, int height,
                                           int aspectNum, int aspectDen) {
  const int canvasWidth = MCSubtitleCanvas::CanvasWidth(width, height, aspectNum, aspectDen);
  int result = input->OpenDecoder(canvasWidth, height);
  if (result < 0) return result;
  BurnedSubtitle burned;
  AVFilterContext* scale = nullptr;
  AVFilterContext* overlay = nullptr;
  result = Create(&burned.source, "buffer", Numbered("in"),
                  VideoSourceArgs(canvasWidth, height, AV_PIX_FMT_BGRA, kCanvasTimeBase, AVRational{0, 1}));
  if (result >= 0) {
    result = Create(&scale, "scale", Numbered("scale"), std::to_string(width_) + ":" + std::to_string(height_));
  }
  if (result >= 0) result = avfilter_link(burned.source, 0, scale, 0);
  if (result >= 0) result = Create(&overlay, "overlay", Numbered("overlay"), "0:0");
  if (result >= 0) {
    burned.canvas.reset(av_frame_alloc());
    if (!burned.canvas) result = AVERROR(ENOMEM);
  }
  if (result >= 0) result = avfilter_link(scale, 0, overlay, 1);
  if (result >= 0) result = avfilter_link(chainEnd_, 0, overlay, 0);
  if (result < 0) return result;
  ++counter_;
  chainEnd_ = overlay;
  burned.input = std::move(input);
  subtitles_.push_back(std::move(burned));
  return 0;
}

int MCVideoFilterGraph::UpdateSubtitle(BurnedSubtitle& subtitle, std::int64_t now, AVFrame* carrier,
                                       bool* pushFailed) {
  const AVFrame& canvas = *subtitle.canvas;
  if (!HasCanvasPicture(canvas) || End(canvas) < now) {
    std::int64_t gapFrom = -1;
    const int decoded = DecodeUpTo(subtitle, now, &gapFrom);
    if (decoded < 0) return decoded;
    if (gapFrom >= 0) {
      const int result = PushBlank(subtitle, gapFrom, canvas.pts, carrier);
      *pushFailed = result < 0;
      if (result < 0) return result;
    }
  }
  const int result = PushCanvas(subtitle, carrier);
  *pushFailed = result < 0;
  return result;
}

int MCVideoFilterGraph::DecodeUpTo(BurnedSubtitle& subtitle, std::int64_t now, std::int64_t* gapFrom) {
  AVFrame* canvas = subtitle.canvas.get();
  // Where the picture on the overlay now ends; the first push starts at the current picture.
  const std::int64_t shownUntil = HasCanvasPicture(*canvas) ? End(*canvas) : now;
  int result = 0;
  do {
    result = subtitle.input->DecodeNext(canvas);
  } while (result == 0 && End(*canvas) < now);
  if (result == 0) {
    // The overlay keeps its last picture until the next one arrives: a gap needs a clear canvas.
    if (canvas->pts > shownUntil) *gapFrom = shownUntil;
    return 0;
  }
  if (result != AVERROR_EOF) return result;
  const std::int64_t from = HasCanvasPicture(*canvas) ? End(*canvas) : now;
  if (!subtitle.cleared) {
    const int blank = subtitle.input->Canvas()->Blank(canvas);
    if (blank < 0) return blank;
    subtitle.cleared = true;
  }
  canvas->pts = from;
  canvas->pkt_duration = now - from;
  return 0;
}

int MCVideoFilterGraph::PushBlank(BurnedSubtitle& subtitle, std::int64_t from, std::int64_t until,
                                  AVFrame* carrier) {
  const int result = subtitle.input->Canvas()->Blank(carrier);
  if (result < 0) return result;
  carrier->pts = from;
  carrier->pkt_duration = until - from;
  return av_buffersrc_add_frame(subtitle.source, carrier);
}

int MCVideoFilterGraph::PushCanvas(BurnedSubtitle& subtitle, AVFrame* carrier) {
  AVFrame* canvas = subtitle.canvas.get();
  av_frame_unref(carrier);
  const int result = av_frame_ref(carrier, canvas);
  if (result < 0) return result;
  if (carrier->pkt_duration > kLongestPush) {
    carrier->pkt_duration = kLongestPush;
    canvas->pts += kLongestPush;
    canvas->pkt_duration -= kLongestPush;
  }
  subtitle.sentUntil = carrier->pts + carrier->pkt_duration;
  return av_buffersrc_add_frame(subtitle.source, carrier);
}

int MCVideoFilterGraph::EndInputs() {
  int result = av_buffersrc_add_frame(source_, nullptr);
  for (const BurnedSubtitle& subtitle : subtitles_) {
    const int closed = av_buffersrc_add_frame(subtitle.source, nullptr);
    if (result >= 0) result = closed;
  }
  return result;
}
