// What the owner of a conversion sees of its progress: reports that never go backwards and one
// closing 100 of 100 under the right name, also for an input whose length FFmpeg cannot tell.
#include <gtest/gtest.h>

#include "engine/media/util/mc_text.h"
#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"

namespace {

struct NameRow {
  const char* name;
  std::wstring displayName;
};

class ConversionProgress : public testing::TestWithParam<NameRow> {};

TEST_P(ConversionProgress, RisesAndClosesOnceWithOneHundredOfOneHundred) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeInput(input, 2));
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;
  converter.displayName = GetParam().displayName;
  ASSERT_EQ(converter.Convert(input, folder.File("out.mkv"), EncodingJob()), 0);

  const std::wstring expected = GetParam().displayName.empty() ? MCUtf8ToWide(input) : GetParam().displayName;
  const std::vector<ProgressReport> writes = progress.Writes();
  ASSERT_GT(writes.size(), 2u);
  EXPECT_EQ(progress.Closings(), 1);
  EXPECT_EQ(writes.back().done, 100);
  EXPECT_EQ(writes.back().total, 100);
  EXPECT_TRUE(NeverBackwards(writes));
  EXPECT_TRUE(NeverBackwards(progress.Reads()));
  for (const auto& reports : {writes, progress.Reads()}) {
    for (const ProgressReport& report : reports) EXPECT_EQ(report.name, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ConversionProgress,
                         testing::Values(NameRow{"InputsName", L""}, NameRow{"DisplayName", L"假期 clip"}),
                         [](const testing::TestParamInfo<NameRow>& info) { return std::string(info.param.name); });

TEST(ConversionProgressUnknownLength, StillClosesWithOneHundredOfOneHundred) {
  TempFolder folder;
  // A bare H.264 stream carries no length.
  const std::string input = folder.File("in.h264");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "2", "-c:v", "libx264",
                         "-preset", "ultrafast", "-pix_fmt", "yuv420p", input}));
  ASSERT_FALSE(ProbeWithFfprobe(input)["format"].isMember("duration"));
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;
  ASSERT_EQ(converter.Convert(input, folder.File("out.mp4"), EncodingJob()), 0);
  const std::vector<ProgressReport> writes = progress.Writes();
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(progress.Closings(), 1);
  EXPECT_EQ(writes.back().done, 100);
  EXPECT_EQ(writes.back().total, 100);
}

TEST(ProgressRule, DropsFallingReportsUntilResetAndNeverLetsAnUnknownTotalBlock) {
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;
  EXPECT_TRUE(converter.ReportProgress(60, 100, L"a"));
  EXPECT_FALSE(converter.ReportProgress(30, 100, L"a"));
  EXPECT_TRUE(converter.ReportProgress(5, 0, L"a"));
  EXPECT_TRUE(converter.ReportProgress(70, 100, L"a"));
  // The read side keeps its own last report.
  EXPECT_TRUE(converter.ReportReadProgress(30, 100, L"a"));
  converter.ResetProgress();
  EXPECT_TRUE(converter.ReportProgress(30, 100, L"a"));
  converter.keepGoing = false;
  EXPECT_FALSE(converter.ReportProgress(90, 100, L"a"));

  std::vector<std::int64_t> passed;
  for (const ProgressReport& report : progress.Writes()) passed.push_back(report.done);
  EXPECT_EQ(passed, (std::vector<std::int64_t>{60, 5, 70, 30}));
  EXPECT_EQ(progress.Reads().size(), 1u);
}

}  // namespace
