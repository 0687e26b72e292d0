#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/opt.h>
}

#include "mediaconvert/video/MCVideoFilterGraph.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/video/video_frames.h"

namespace {

std::string Option(AVFilterGraph* graph, const char* instance, const char* key) {
  return FilterOption(graph, instance, key);
}

double NumberOption(AVFilterGraph* graph, const char* instance, const char* key) {
  double value = -1;
  if (AVFilterContext* filter = avfilter_graph_get_filter(graph, instance)) {
    av_opt_get_double(filter, key, AV_OPT_SEARCH_CHILDREN, &value);
  }
  return value;
}

bool Has(AVFilterGraph* graph, const char* instance) { return avfilter_graph_get_filter(graph, instance) != nullptr; }

using Pictures = std::vector<FramePtr>;

struct BuilderCase {
  const char* name;
  int width;
  int height;
  std::function<int(MCVideoFilterGraph&, const std::string& folder)> build;
  std::function<void(AVFilterGraph*)> inspect;
  int outWidth;
  int outHeight;
  std::function<void(const Pictures& in, const Pictures& out)> compare;
};

void NoComparison(const Pictures&, const Pictures&) {}

const BuilderCase kCases[] = {
    {"CropEvensTheSize", 320, 240, [](MCVideoFilterGraph& g, const std::string&) { return g.AddCrop(281, 121, 10, 10); },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(Option(graph, "crop", "out_w"), "280");
       EXPECT_EQ(Option(graph, "crop", "out_h"), "120");
       EXPECT_EQ(Option(graph, "crop", "x"), "10");
     },
     280, 120, NoComparison},
    {"QuarterTurnTransposesClockwise", 320, 240, [](MCVideoFilterGraph& g, const std::string&) { return g.AddRotation(90); },
     [](AVFilterGraph* graph) { EXPECT_EQ(Option(graph, "transpose", "dir"), "1"); }, 240, 320, NoComparison},
    {"HalfTurnFlipsBothWays", 320, 240, [](MCVideoFilterGraph& g, const std::string&) { return g.AddRotation(180); },
     [](AVFilterGraph* graph) {
       ASSERT_TRUE(Has(graph, "hflip"));
       ASSERT_TRUE(Has(graph, "vflip"));
       EXPECT_EQ(avfilter_graph_get_filter(graph, "vflip")->inputs[0]->src, avfilter_graph_get_filter(graph, "hflip"));
     },
     320, 240, NoComparison},
    {"ThreeQuartersTransposesAnticlockwise", 320, 240,
     [](MCVideoFilterGraph& g, const std::string&) { return g.AddRotation(270); },
     [](AVFilterGraph* graph) { EXPECT_EQ(Option(graph, "transpose", "dir"), "2"); }, 240, 320, NoComparison},
    {"OtherAnglesRotate", 1920, 1080, [](MCVideoFilterGraph& g, const std::string&) { return g.AddRotation(45); },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(Option(graph, "rotate", "angle"), "45.000000*PI/180");
       EXPECT_EQ(Option(graph, "rotate", "out_w"), "2121");
       EXPECT_EQ(Option(graph, "rotate", "out_h"), "2121");
     },
     2121, 2121, NoComparison},
    {"OneDegreeAddsNothing", 320, 240, [](MCVideoFilterGraph& g, const std::string&) { return g.AddRotation(1); },
     [](AVFilterGraph* graph) {
       EXPECT_FALSE(Has(graph, "rotate"));
       EXPECT_FALSE(Has(graph, "transpose"));
     },
     320, 240, NoComparison},
    {"NumberedStagesCountUp", 320, 240,
     [](MCVideoFilterGraph& g, const std::string&) {
       const int result = g.AddScale(160, 90);
       return result < 0 ? result : g.AddPad(200, 120, 20, 15);
     },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(Option(graph, "scale0", "w"), "160");
       EXPECT_EQ(Option(graph, "pad1", "width"), "200");
       EXPECT_EQ(Option(graph, "pad1", "x"), "20");
     },
     200, 120, NoComparison},
    {"DoubleSpeedHalvesTheStamps", 320, 240, [](MCVideoFilterGraph& g, const std::string&) { return g.AddSpeed(2.0); },
     [](AVFilterGraph* graph) { EXPECT_EQ(Option(graph, "setpts", "expr"), "0.500000*PTS"); }, 320, 240,
     [](const Pictures& in, const Pictures& out) {
       ASSERT_EQ(out.size(), in.size());
       for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i]->pts, in[i]->pts / 2);
     }},
    {"EqBrightensThePicture", 320, 240,
     [](MCVideoFilterGraph& g, const std::string&) { return g.AddEq(1.0, 0.3, 1.0); },
     [](AVFilterGraph* graph) { EXPECT_EQ(Option(graph, "eq", "brightness"), "0.300000"); }, 320, 240,
     [](const Pictures& in, const Pictures& out) {
       ASSERT_FALSE(out.empty());
       EXPECT_GT(PlaneMean(*out[0], 0), PlaneMean(*in[0], 0) + 20);
     }},
    {"ColorBalanceRedPushesTowardsRed", 320, 240,
     [](MCVideoFilterGraph& g, const std::string&) { return g.AddColorBalance(0.5, 0, 0); },
     [](AVFilterGraph* graph) {
       EXPECT_DOUBLE_EQ(NumberOption(graph, "colorbalance", "rm"), 0.5);
       EXPECT_DOUBLE_EQ(NumberOption(graph, "colorbalance", "gm"), 0.0);
     },
     320, 240,
     [](const Pictures& in, const Pictures& out) {
       ASSERT_FALSE(out.empty());
       // Cr (the red difference) rises.
       EXPECT_GT(PlaneMean(*out[0], 2), PlaneMean(*in[0], 2) + 5);
     }},
    {"LogoFollowsItsHeightAtBothCorners", 1280, 720,
     [](MCVideoFilterGraph& g, const std::string& folder) {
       const std::string logo = folder + "/logo.png";
       if (!RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=200x100", "-frames:v", "1", logo})) return -1;
       const int result = g.AddLogo(logo, 72, "7:7");
       return result < 0 ? result : g.AddLogo(logo, 72, "main_w-overlay_w-7:main_h-overlay_h-7");
     },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(Option(graph, "scale0", "w"), "-1");
       EXPECT_EQ(Option(graph, "scale0", "h"), "72");
       EXPECT_EQ(Option(graph, "overlay0", "x"), "7");
       EXPECT_EQ(Option(graph, "overlay1", "x"), "main_w-overlay_w-7");
     },
     1280, 720,
     [](const Pictures& in, const Pictures& out) {
       ASSERT_FALSE(out.empty());
       // The red logos (144×72 each) cover the top left and bottom right corners; the bottom left
       // stays the source picture.
       auto cr = [](const AVFrame& f, int x, int y) { return int(f.data[2][(y / 2) * f.linesize[2] + x / 2]); };
       EXPECT_GT(cr(*out[0], 20, 20), 230);
       EXPECT_GT(cr(*out[0], 1280 - 20, 720 - 20), 230);
       EXPECT_EQ(cr(*out[0], 20, 720 - 20), cr(*in[0], 20, 720 - 20));
       EXPECT_EQ(cr(*out[0], 160, 20), cr(*in[0], 160, 20));
     }},
    {"DeinterlaceAddsItsStage", 320, 240, [](MCVideoFilterGraph& g, const std::string&) { return g.AddDeinterlace(); },
     [](AVFilterGraph* graph) {
       ASSERT_TRUE(Has(graph, "deinterlace"));
       EXPECT_STREQ(avfilter_graph_get_filter(graph, "deinterlace")->filter->name, "w3fdif");
     },
     320, 240, NoComparison},
};

class FilterBuilder : public testing::TestWithParam<std::tuple<BuilderCase, bool>> {};

TEST_P(FilterBuilder, BuildsItsStageAndPicturesComeOutAsExpected) {
  const auto& [row, commaLocale] = GetParam();
  TempFolder folder;
  Pictures in = TestPictures(folder.Path(), row.width, row.height, 3);
  ASSERT_EQ(in.size(), 3u);
  Pictures kept;
  for (const FramePtr& picture : in) kept.emplace_back(av_frame_clone(picture.get()));

  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (commaLocale && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  MCVideoFilterGraph graph;
  int result = graph.InitFromFormat(static_cast<AVPixelFormat>(in[0]->format), row.width, row.height);
  if (result >= 0) result = row.build(graph, folder.Path());
  AVFilterGraph* finished = result >= 0 ? graph.Finish() : nullptr;
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(result, 0);
  ASSERT_NE(finished, nullptr);
  EXPECT_EQ(graph.Width(), row.outWidth);
  EXPECT_EQ(graph.Height(), row.outHeight);
  row.inspect(finished);

  for (FramePtr& picture : in) ASSERT_EQ(graph.SendFrame(picture.get()), 0);
  const Pictures out = DrainSink(graph.Source(), graph.Sink());
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0]->width, row.outWidth);
  EXPECT_EQ(out[0]->height, row.outHeight);
  row.compare(kept, out);
}

INSTANTIATE_TEST_SUITE_P(Stages, FilterBuilder, testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<BuilderCase, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_CommaLocale" : "");
                         });

}  // namespace
