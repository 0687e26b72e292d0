#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "mediaconvert/video/MCSubtitleCanvas.h"
#include "tests/mediaconvert/video/video_frames.h"

namespace {

// One 4×2 bitmap rectangle at (x, y) whose pixels are all palette entry 1 (opaque red in BGRA).
struct OneRectSubtitle {
  OneRectSubtitle(int x, int y, std::uint32_t endMs) {
    subtitle.pts = 3000000;
    subtitle.end_display_time = endMs;
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    rects[0] = &rect;
    rect.type = SUBTITLE_BITMAP;
    rect.x = x;
    rect.y = y;
    rect.w = 4;
    rect.h = 2;
    rect.nb_colors = 2;
    std::memset(pixels, 1, sizeof pixels);
    rect.data[0] = pixels;
    rect.linesize[0] = 4;
    rect.data[1] = reinterpret_cast<std::uint8_t*>(palette);
  }

  AVSubtitle subtitle{};
  AVSubtitleRect rect{};
  AVSubtitleRect* rects[1] = {};
  std::uint8_t pixels[8] = {};
  std::uint32_t palette[2] = {0x00000000, 0xffff0000};
};

std::uint32_t Pixel(const AVFrame& frame, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(frame.data[0] + y * frame.linesize[0])[x];
}

TEST(SubtitleCanvas, WidthFollowsTheDisplayAspect) {
  EXPECT_EQ(MCSubtitleCanvas::CanvasWidth(720, 576, 16, 15), 768);
  EXPECT_EQ(MCSubtitleCanvas::CanvasWidth(720, 576, 0, 1), 720);
  EXPECT_EQ(MCSubtitleCanvas::CanvasWidth(1920, 1080, 1, 1), 1920);
}

TEST(SubtitleCanvas, DrawsBitmapsAndSkipsOverflowingRectangles) {
  const MCSubtitleCanvas canvas(64, 32);
  FramePtr frame(av_frame_alloc());
  struct Row {
    int x, y;
    bool drawn;
  };
  for (const Row row : {Row{10, 5, true}, Row{62, 5, false}, Row{-1, 5, false}, Row{10, 31, false}}) {
    OneRectSubtitle input(row.x, row.y, 2000);
    ASSERT_EQ(canvas.Render(input.subtitle, frame.get()), 0);
    ASSERT_EQ(frame->format, AV_PIX_FMT_BGRA);
    ASSERT_EQ(frame->width, 64);
    const int x = row.x < 0 ? 0 : row.x;
    EXPECT_EQ(Pixel(*frame, x, row.y), row.drawn ? 0xffff0000u : 0u) << row.x << "," << row.y;
    EXPECT_EQ(Pixel(*frame, 0, 0), 0u);
  }
}

TEST(SubtitleCanvas, LastsItsDisplayTimeOr500MsWithoutAnEnd) {
  const MCSubtitleCanvas canvas(64, 32);
  FramePtr frame(av_frame_alloc());
  OneRectSubtitle timed(0, 0, 2000);
  ASSERT_EQ(canvas.Render(timed.subtitle, frame.get()), 0);
  EXPECT_EQ(frame->pts, 3000000);
  EXPECT_EQ(frame->pkt_duration, 2000000);
  OneRectSubtitle endless(0, 0, UINT32_MAX);
  ASSERT_EQ(canvas.Render(endless.subtitle, frame.get()), 0);
  EXPECT_EQ(frame->pkt_duration, 500000);
}

}  // namespace
