#include "mediaconvert/video/MCSubtitleCanvas.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

namespace {

constexpr std::uint32_t kUnsetEnd = UINT32_MAX;
constexpr std::uint32_t kDefaultDurationMs = 500;
constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;
constexpr int kBytesPerPixel = 4;

}  // namespace

int MCSubtitleCanvas::CanvasWidth(int width, int height, int aspectNum, int aspectDen) {
  AVRational aspect{aspectNum, aspectDen};
  if (aspectNum == 0 || aspectDen == 0) aspect = AVRational{1, 1};
  const AVRational display = av_mul_q(aspect, AVRational{width, height});
  return static_cast<int>(std::int64_t{height} * display.num / display.den);
}

int MCSubtitleCanvas::Blank(AVFrame* frame) const {
  if (!frame) return AVERROR(EINVAL);
  av_frame_unref(frame);
  frame->width = width_;
  frame->height = height_;
  frame->format = AV_PIX_FMT_BGRA;
  const int result = av_frame_get_buffer(frame, 0);
  if (result < 0) return result;
  std::memset(frame->data[0], 0, static_cast<std::size_t>(frame->linesize[0]) * height_);
  return 0;
}

int MCSubtitleCanvas::CopyRect(std::uint8_t* buffer, int lineSize, int canvasWidth, int canvasHeight,
                               const AVSubtitleRect& rect) {
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > canvasWidth || rect.y + rect.h > canvasHeight) {
    av_log(nullptr, AV_LOG_WARNING, "sub2video: rectangle (%d %d %d %d) overflowing %d %d\n", rect.x, rect.y, rect.w,
           rect.h, canvasWidth, canvasHeight);
    return AVERROR(EINVAL);
  }
  const auto* palette = reinterpret_cast<const std::uint32_t*>(rect.data[1]);
  for (int row = 0; row < rect.h; ++row) {
    const std::uint8_t* source = rect.data[0] + row * rect.linesize[0];
    auto* target = reinterpret_cast<std::uint32_t*>(buffer + (rect.y + row) * lineSize + rect.x * kBytesPerPixel);
    for (int column = 0; column < rect.w; ++column) target[column] = palette[source[column]];
  }
  return 0;
}

int MCSubtitleCanvas::Render(const AVSubtitle& subtitle, AVFrame* frame) const {
  const int result = Blank(frame);
  if (result < 0) return result;
  for (unsigned i = 0; i < subtitle.num_rects; ++i) {
    const AVSubtitleRect& rect = *subtitle.rects[i];
    if (rect.type != SUBTITLE_BITMAP) {
      av_log(nullptr, AV_LOG_WARNING, "sub2video: non-bitmap subtitle\n");
      continue;
    }
    CopyRect(frame->data[0], frame->linesize[0], width_, height_, rect);
  }
  frame->pts = subtitle.pts;
  const std::uint32_t end = subtitle.end_display_time == kUnsetEnd ? kDefaultDurationMs : subtitle.end_display_time;
  frame->pkt_duration = (std::int64_t{end} - subtitle.start_display_time) * kMicrosecondsPerMillisecond;
  return 0;
}
