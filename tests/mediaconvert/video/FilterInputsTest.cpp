#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

extern "C" {
#include <libavfilter/avfilter.h>
}

#include "mediaconvert/video/MCVideoFilterGraph.h"
#include "mediaconvert/video/video_filter_text.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/video/video_frames.h"

namespace {

constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Quotes, colons, commas, brackets, semicolons, backslashes and spaces: each breaks or extends a
// filter description when pasted into one.
constexpr char kHostileFolder[] = "it's: a,b [c] ;d\\e f";
constexpr char kHostileText[] = "it's 50%: %{pts} textfile=notes.txt";

double MeanLuma(const AVFrame& frame, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += frame.data[0][y * frame.linesize[0] + x];
  }
  return sum / ((x1 - x0) * (y1 - y0));
}

int BrightPixels(const AVFrame& frame, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += frame.data[0][y * frame.linesize[0] + x] > 200;
  }
  return count;
}

TEST(FilterInputs, HostilePathsOpenThatVeryFileAndAddNoOption) {
  TempFolder folder;
  const std::string hostile = folder.File(kHostileFolder);
  std::filesystem::create_directory(hostile);
  const std::string logo = hostile + "/logo's, [1].png";
  const std::string palette = hostile + "/pal:ette.png";
  const std::string subtitles = hostile + "/sub;s.srt";
  const std::string font = hostile + "/fo'nt.ttf";
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=64x32", "-frames:v", "1", logo}));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=1", "-vf", "palettegen", palette}));
  std::ofstream(subtitles) << "1\n00:00:00,000 --> 00:00:05,000\nhello\n\n";
  std::filesystem::copy_file(kFont, font);

  MCVideoFilterGraph graph;
  ASSERT_EQ(graph.InitFromFormat(AV_PIX_FMT_YUV420P, 320, 240), 0);
  ASSERT_EQ(graph.AddLogo(logo, 24, "7:7"), 0);
  ASSERT_EQ(graph.AddSubtitles(subtitles, 320, 240, 0, 1), 0);
  ASSERT_EQ(graph.AddTextWithFontFile(kHostileText, font, 20, 10, 10), 0);
  ASSERT_EQ(graph.AddPalette(true, palette), 0);
  AVFilterGraph* finished = graph.Finish();
  ASSERT_NE(finished, nullptr);

  EXPECT_EQ(FilterOption(finished, "movie0", "filename"), logo);
  EXPECT_EQ(FilterOption(finished, "movie0", "format_name"), "");
  EXPECT_EQ(FilterOption(finished, "subtitles1", "filename"), subtitles);
  EXPECT_EQ(FilterOption(finished, "drawtext2", "fontfile"), font);
  EXPECT_EQ(FilterOption(finished, "drawtext2", "text"), kHostileText);
  EXPECT_EQ(FilterOption(finished, "drawtext2", "textfile"), "");
  EXPECT_EQ(FilterOption(finished, "moviepal", "filename"), palette);
  // Exactly the stages asked for (beside the converters the graph inserts itself): a text pasted
  // into a description would have made more.
  std::vector<std::string> names;
  for (unsigned i = 0; i < finished->nb_filters; ++i) {
    const std::string name = finished->filters[i]->name;
    if (!name.starts_with("auto_")) names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"in", "out", "movie0", "scale0", "overlay0", "subtitles1", "drawtext2",
                                             "moviepal", "paletteuse"}));
}

TEST(FilterInputs, TextIsDrawnWhiteInsideItsBoxOnly) {
  TempFolder folder;
  std::vector<FramePtr> pictures = SourcePictures(folder.Path(), "color=blue", 320, 240, 1);
  ASSERT_EQ(pictures.size(), 1u);
  const double blueLuma = MeanLuma(*pictures[0], 0, 0, 320, 240);
  MCVideoFilterGraph graph;
  ASSERT_EQ(graph.InitFromFormat(AV_PIX_FMT_YUV420P, 320, 240), 0);
  ASSERT_EQ(graph.AddTextWithFontFile("HHHH", kFont, 40, 20, 30), 0);
  ASSERT_NE(graph.Finish(), nullptr);
  ASSERT_EQ(graph.SendFrame(pictures[0].get()), 0);
  const std::vector<FramePtr> out = DrainSink(graph.Source(), graph.Sink());
  ASSERT_EQ(out.size(), 1u);

  EXPECT_GT(BrightPixels(*out[0], 20, 30, 160, 75), 200);
  EXPECT_EQ(BrightPixels(*out[0], 0, 0, 320, 28), 0);
  EXPECT_EQ(BrightPixels(*out[0], 0, 80, 320, 240), 0);
  EXPECT_NEAR(MeanLuma(*out[0], 0, 100, 320, 240), blueLuma, 1.0);
}

TEST(FilterInputs, BurnedSubtitleShowsOnlyDuringItsTime) {
  TempFolder folder;
  const std::string subtitles = folder.File("subs.srt");
  std::ofstream(subtitles) << "1\n00:00:01,000 --> 00:00:02,000\nWWWWWW WWWWWW\n\n";
  std::vector<FramePtr> pictures = SourcePictures(folder.Path(), "color=black", 320, 240, 3);
  ASSERT_EQ(pictures.size(), 3u);
  MCVideoFilterGraph graph;
  ASSERT_EQ(graph.InitFromFormat(AV_PIX_FMT_YUV420P, 320, 240), 0);
  ASSERT_EQ(graph.AddSubtitles(subtitles, 320, 240, 0, 1), 0);
  ASSERT_NE(graph.Finish(), nullptr);
  // 0.5 s, 1.5 s and 2.5 s in the source's 1/30.
  const std::int64_t stamps[] = {15, 45, 75};
  for (int i = 0; i < 3; ++i) {
    pictures[i]->pts = stamps[i];
    ASSERT_EQ(graph.SendFrame(pictures[i].get()), 0);
  }
  const std::vector<FramePtr> out = DrainSink(graph.Source(), graph.Sink());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(BrightPixels(*out[0], 0, 0, 320, 240), 0);
  EXPECT_GT(BrightPixels(*out[1], 0, 160, 320, 240), 50);
  EXPECT_EQ(BrightPixels(*out[1], 0, 0, 320, 120), 0);
  EXPECT_EQ(BrightPixels(*out[2], 0, 0, 320, 240), 0);
}

TEST(FilterInputs, EscapedPathKeepsItsSpecialCharacters) {
  EXPECT_EQ(EscapeFilterPath("/a:b\\c'd,e"), "/a\\:b\\\\c\\'d,e");
  EXPECT_EQ(EscapeFilterPath(""), "");
}

}  // namespace
