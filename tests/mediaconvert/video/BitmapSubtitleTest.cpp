#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
}

#include "mediaconvert/video/MCVideoFilterGraph.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/video/dvd_subtitles.h"
#include "tests/mediaconvert/video/video_frames.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 576;
constexpr std::int64_t kStepMs = 250;
constexpr int kPictures = 37;

struct Area {
  int x0, y0, x1, y1;
};

// Where each cue's rectangle lands on the video: the 768-wide canvas is scaled to 720.
constexpr Area kFirst = {100, 502, 150, 514};
constexpr Area kOverflowing = {692, 102, 718, 114};
constexpr Area kEndless = {288, 302, 335, 314};

double MeanLuma(const AVFrame& frame, const Area& area) {
  double sum = 0;
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) sum += frame.data[0][y * frame.linesize[0] + x];
  }
  return sum / ((area.x1 - area.x0) * (area.y1 - area.y0));
}

void Pull(AVFilterContext* sink, std::map<std::int64_t, FramePtr>& out) {
  for (;;) {
    FramePtr frame(av_frame_alloc());
    if (av_buffersink_get_frame(sink, frame.get()) < 0) return;
    const std::int64_t pts = frame->pts;
    out[pts] = std::move(frame);
  }
}

// A 720×576 picture of sample aspect 16/15 (shown 768 wide) with three white cues: the first from
// 1 s for 3 s, the second at 5 s reaching past the canvas's right edge, the third at 7 s without
// an end. Pictures come every 250 ms for 9 s.
TEST(BitmapSubtitles, CanvasesReachThePictureInTimeAndAtMostOneSecondPerPush) {
  TempFolder folder;
  const std::string cues = folder.File("cues.mkv");
  // Written for a wider picture, so that the second cue may overflow the video's canvas.
  ASSERT_TRUE(WriteDvdSubtitles(cues, 800, kHeight,
                                {{1000000, 3000, 100, 500, 64, 16},
                                 {5000000, 1000, 736, 100, 64, 16},
                                 {7000000, 0, 300, 300, 64, 16}}));
  const std::vector<FramePtr> black = SourcePictures(folder.Path(), "color=black", kWidth, kHeight, 1);
  ASSERT_EQ(black.size(), 1u);

  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> codec(
      avcodec_alloc_context3(nullptr), [](AVCodecContext* c) { avcodec_free_context(&c); });
  codec->width = kWidth;
  codec->height = kHeight;
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->time_base = AVRational{1, 1000};
  codec->sample_aspect_ratio = AVRational{16, 15};
  MCVideoFilterGraph graph;
  ASSERT_EQ(graph.InitFromCodec(codec.get()), 0);
  graph.timeBase = AVRational{1, 1000};
  ASSERT_EQ(graph.AddSubtitles(cues, kWidth, kHeight, 16, 15), 0);
  AVFilterGraph* finished = graph.Finish();
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(FilterOption(finished, "in0", "video_size"), "768x576");
  EXPECT_EQ(FilterOption(finished, "scale0", "w"), "720");
  EXPECT_EQ(FilterOption(finished, "scale0", "h"), "576");
  EXPECT_EQ(FilterOption(finished, "overlay0", "x"), "0");

  std::vector<std::int64_t> sentUntil;
  std::map<std::int64_t, FramePtr> out;
  for (int i = 0; i < kPictures; ++i) {
    FramePtr picture(av_frame_clone(black[0].get()));
    picture->pts = i * kStepMs;
    ASSERT_EQ(graph.SendFrame(picture.get()), 0) << i;
    sentUntil.push_back(graph.SubtitleSentUntil().at(0));
    Pull(graph.Sink(), out);
  }
  ASSERT_EQ(graph.SendFrame(nullptr), 0);
  Pull(graph.Sink(), out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kPictures));

  // The first cue (its end as the encoder keeps it: 2.992 s) goes in three pushes of at most 1 s.
  std::vector<std::int64_t> firstCuePushes;
  for (int i = 0; i * kStepMs < 4000; ++i) {
    if (firstCuePushes.empty() || firstCuePushes.back() != sentUntil[i]) firstCuePushes.push_back(sentUntil[i]);
  }
  EXPECT_EQ(firstCuePushes, (std::vector<std::int64_t>{2000000, 3000000, 3992000}));
  // The cue without an end is pushed once, for 500 ms.
  EXPECT_EQ(sentUntil[6000 / kStepMs], 7500000);

  struct Look {
    std::int64_t ms;
    Area area;
    bool shown;
  };
  const Look looks[] = {
      {750, kFirst, false},       {1000, kFirst, true},         {2500, kFirst, true},  {3750, kFirst, true},
      {4000, kFirst, false},      {5250, kOverflowing, false},  {5250, kFirst, false}, {6750, kEndless, false},
      {7000, kEndless, true},     {7250, kEndless, true},       {7500, kEndless, false}, {9000, kEndless, false},
  };
  for (const Look& look : looks) {
    ASSERT_TRUE(out.count(look.ms)) << look.ms;
    const double luma = MeanLuma(*out[look.ms], look.area);
    if (look.shown) {
      EXPECT_GT(luma, 200) << look.ms << " ms at " << look.area.x0 << "," << look.area.y0;
    } else {
      EXPECT_LT(luma, 40) << look.ms << " ms at " << look.area.x0 << "," << look.area.y0;
    }
  }
}

}  // namespace
