// The older conversion's picture chain, built from the job's older fields and read back from the
// configured graph and seen in converted pictures, and the fitting of a size into a box.
#include <gtest/gtest.h>

#include <functional>

extern "C" {
#include <libavfilter/avfilter.h>
}

#include "mediaconvert/converter/MCConverter.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/legacy/MCTranscodeBuffers.h"
#include "mediaconvert/legacy/MCVideoTranscoder.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/legacy/legacy_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/mediaconvert/video/video_frames.h"
#include "tests/support/media_check.h"

namespace {

bool Has(AVFilterGraph* graph, const char* instance) { return avfilter_graph_get_filter(graph, instance) != nullptr; }

struct GraphCase {
  const char* name;
  int rotation;  // degrees the input asks players to turn it
  std::function<void(MCConvertJob&, const std::string& logo)> setUp;
  std::function<void(AVFilterGraph*)> inspect;
};

class LegacyFilterGraph : public testing::TestWithParam<GraphCase> {};

TEST_P(LegacyFilterGraph, BuildsTheJobsStages) {
  TempFolder folder;
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25:duration=1", "-c:v", "libx264",
                         "-preset", "ultrafast", "-pix_fmt", "yuv420p", folder.File("plain.mp4")}));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=100x30", "-frames:v", "1", folder.File("logo.png")}));
  std::string input = folder.File("plain.mp4");
  if (GetParam().rotation) {
    input = folder.File("turned.mp4");
    ASSERT_TRUE(CopyWithDisplayRotation(folder.File("plain.mp4"), input, GetParam().rotation));
  }
  MCConvertJob job = LegacyJob();
  GetParam().setUp(job, folder.File("logo.png"));
  MCFFMpegFile in;
  ASSERT_EQ(in.OpenInput(input.c_str(), false, true), 0);
  MCFFMpegFile out;
  ASSERT_EQ(out.CreateOutput(folder.File("out.mp4").c_str(), &in, &job), 0);
  MCTranscodeBuffers buffers;
  MCVideoTranscoder transcoder(buffers);
  transcoder.SetFiles(&in, &out);
  ASSERT_TRUE(transcoder.InitFilterGraph(job));
  GetParam().inspect(transcoder.FilterGraph()->Graph());
}

const GraphCase kGraphCases[] = {
    {"LogoAtTopLeftAndBottomRightOf720Lines", 0,
     [](MCConvertJob& job, const std::string& logo) {
       job.logoOn = true;
       job.logoPictureFile = logo;
     },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(FilterOption(graph, "scale0", "w"), "237");
       EXPECT_EQ(FilterOption(graph, "scale0", "h"), "72");
       EXPECT_EQ(FilterOption(graph, "overlay0", "x"), "7");
       EXPECT_EQ(FilterOption(graph, "overlay0", "y"), "7");
       EXPECT_EQ(FilterOption(graph, "overlay1", "x"), "1036");
       EXPECT_EQ(FilterOption(graph, "overlay1", "y"), "641");
     }},
    {"Crop", 0,
     [](MCConvertJob& job, const std::string&) {
       job.cropRect = MCCropRect{640, 360, 16, 8};
       job.outputWidth = 640;
       job.outputHeight = 360;
     },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(FilterOption(graph, "crop", "out_w"), "640");
       EXPECT_EQ(FilterOption(graph, "crop", "out_h"), "360");
       EXPECT_EQ(FilterOption(graph, "crop", "x"), "16");
       EXPECT_EQ(FilterOption(graph, "crop", "y"), "8");
       EXPECT_FALSE(Has(graph, "scale0"));
     }},
    {"TurnedInputGetsARotateStage", 90, [](MCConvertJob&, const std::string&) {},
     [](AVFilterGraph* graph) {
       EXPECT_TRUE(Has(graph, "rotate"));
       EXPECT_EQ(FilterOption(graph, "rotate", "out_w"), "720");
       EXPECT_EQ(FilterOption(graph, "rotate", "out_h"), "1280");
     }},
    {"KeepAspectScalesAndPads", 0,
     [](MCConvertJob& job, const std::string&) {
       job.outputWidth = 640;
       job.outputHeight = 480;
     },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(FilterOption(graph, "scale0", "w"), "640");
       EXPECT_EQ(FilterOption(graph, "scale0", "h"), "360");
       EXPECT_EQ(FilterOption(graph, "pad1", "width"), "640");
       EXPECT_EQ(FilterOption(graph, "pad1", "height"), "480");
       EXPECT_EQ(FilterOption(graph, "pad1", "x"), "0");
       EXPECT_EQ(FilterOption(graph, "pad1", "y"), "60");
     }},
    {"WithoutKeepAspectStretches", 0,
     [](MCConvertJob& job, const std::string&) {
       job.outputWidth = 640;
       job.outputHeight = 480;
       job.keepAspect = false;
     },
     [](AVFilterGraph* graph) {
       EXPECT_EQ(FilterOption(graph, "scale0", "w"), "640");
       EXPECT_EQ(FilterOption(graph, "scale0", "h"), "480");
       EXPECT_FALSE(Has(graph, "pad1"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Jobs, LegacyFilterGraph, testing::ValuesIn(kGraphCases),
                         [](const testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

struct FitCase {
  int maxWidth, maxHeight, width, height;
  int fittedWidth, fittedHeight;
};

TEST(LegacyFitSize, FitsTheSizeIntoTheBoxKeepingItsAspect) {
  const FitCase cases[] = {
      {640, 480, 1280, 720, 640, 360},  // wider than the box: full width
      {640, 480, 720, 1280, 270, 480},  // taller: full height
      {100, 100, 50, 50, 100, 100},     // the same aspect fills the box
      {1920, 1080, 320, 240, 1440, 1080},
  };
  for (const FitCase& c : cases) {
    int width = c.width;
    int height = c.height;
    MCVideoTranscoder::FitSize(c.maxWidth, c.maxHeight, &width, &height);
    EXPECT_EQ(width, c.fittedWidth) << c.width << "x" << c.height << " into " << c.maxWidth << "x" << c.maxHeight;
    EXPECT_EQ(height, c.fittedHeight) << c.width << "x" << c.height << " into " << c.maxWidth << "x" << c.maxHeight;
  }
}

bool Reddish(const MediaCheck& check) {
  return check.probeRgb[0] > 200 && check.probeRgb[1] < 60 && check.probeRgb[2] < 60;
}

TEST(LegacyPictureChain, ConvertedPicturesCarryTheLogoInTwoCorners) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 1, 48000));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=100x30", "-frames:v", "1", folder.File("logo.png")}));
  MCConvertJob job = LegacyJob();
  job.logoOn = true;
  job.logoPictureFile = folder.File("logo.png");
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), job), 0);
  // On 240 lines the logo is 79×24, 2 pixels from the edges.
  EXPECT_TRUE(Reddish(CheckMedia(folder.File("out.mp4"), 40, 14)));
  EXPECT_TRUE(Reddish(CheckMedia(folder.File("out.mp4"), 278, 226)));
  EXPECT_FALSE(Reddish(CheckMedia(folder.File("out.mp4"), 160, 120)));
  EXPECT_EQ(CheckMedia(folder.File("out.mp4")).videoFrames, 25);
}

}  // namespace
