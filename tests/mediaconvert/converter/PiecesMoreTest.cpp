// Further cases of outputs made of pieces: segment names that must not collide, a custom namer,
// a cancel between segments, a cut to the input's end, a long title, a soundless clip in a merge,
// and a title page that keeps standard output clean.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

extern "C" {
#include <libavutil/error.h>
}

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

std::vector<std::string> Visible(const std::string& folder) {
  std::vector<std::string> names = FolderEntries(folder);
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; }),
              names.end());
  return names;
}

std::string NumberedName(void* user, const std::string&, const std::string& folder, std::int64_t, std::int64_t,
                         const std::string& extension) {
  int& count = *static_cast<int*>(user);
  return folder + "/part" + std::to_string(++count) + "." + extension;
}

TEST(SegmentNames, RangesThatReadAlikeGetTwoFilesAndACustomNamerIsUsed) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 1));
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  MCConvertJob job = SoftwareJob();
  job.ranges = {{1, 345678}, {12, 45678}};
  MCConverter converter;
  ASSERT_EQ(converter.Segment(input, out, "mkv", nullptr, nullptr, job), 0);
  EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"in1-345678.mkv", "in12-45678.mkv"}));

  const std::string custom = folder.File("custom");
  std::filesystem::create_directory(custom);
  int count = 0;
  ASSERT_EQ(converter.Segment(input, custom, nullptr, &count, NumberedName, job), 0);
  EXPECT_EQ(FolderEntries(custom), (std::vector<std::string>{"part1.mp4", "part2.mp4"}));
}

TEST(SegmentCancel, DuringTheSecondLeavesTheFirstWholeAndNoSecond) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 4));
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  MCConvertJob job = SoftwareJob();
  job.ranges = {{0, 1'000'000}, {1'000'000, 4'000'000}};
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;
  progress.onWrite = [&converter](const ProgressReport& report) {
    if (report.done > 2'000'000) converter.keepGoing = false;
  };
  EXPECT_EQ(converter.Segment(input, out, nullptr, nullptr, nullptr, job), AVERROR_EXIT);
  EXPECT_EQ(Visible(out), (std::vector<std::string>{"in0-1000000.mp4"}));
  EXPECT_NEAR(FfprobeLength(out + "/in0-1000000.mp4"), 1, 2 * kFrame);
  EXPECT_EQ(CheckMedia(out + "/in0-1000000.mp4").decodeErrors, 0);
  converter.Stop();
  EXPECT_EQ(FolderEntries(out), (std::vector<std::string>{"in0-1000000.mp4"}));
}

TEST(CutToTheEnd, ARangeEndingAtTheLargestValueRunsToTheInputsEnd) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 3));
  MCConvertJob job = SoftwareJob();
  job.ranges = {{1'000'000, kMCOpenRangeEnd}};
  MCConverter converter;
  ASSERT_EQ(converter.Cut(input, folder.File("out.mp4"), job), 0);
  EXPECT_NEAR(FfprobeLength(folder.File("out.mp4")), 2, 2 * kFrame);
}

TEST(MergeWithoutSound, AClipWithoutSoundKeepsTheNextInSync) {
  TempFolder folder;
  const std::vector<std::string> clips = {folder.File("a.mp4"), folder.File("b.mp4"), folder.File("c.mp4")};
  ASSERT_TRUE(MakeBoxedClip(clips[0], 2));
  ASSERT_TRUE(MakeBoxedClip(clips[1], 12, "320x240", 25, 0));
  ASSERT_TRUE(MakeBoxedClip(clips[2], 2));
  const std::string output = folder.File("out.mp4");
  MCConverter converter;
  ASSERT_EQ(converter.Merge(clips, output, SoftwareJob()), 0);
  const MediaCheck media = CheckMedia(output);
  // The third clip starts at 2 + 0.1 + 12 + 0.1 s: its first picture and first beep are there.
  const double third = 14.2;
  EXPECT_TRUE(HasNear(WhiteTimes(ReadGrayPictures(output)), third, kFrame));
  EXPECT_TRUE(HasNear(BeepTimes(media.firstChannel, media.audioRate, media.audioStart), third, 2 * kFrame));
}

TEST(LongTitle, KeepsPictureAndSoundTogether) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string title = folder.File("title.png");
  ASSERT_TRUE(MakeBoxedClip(input, 3));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=c=blue:size=320x240", "-frames:v", "1", title}));
  MCConvertJob job = SoftwareJob();
  job.titleMediaFile = title;
  job.titleDuration = 12'000'000;
  MCConverter converter;
  const std::string output = folder.File("out.mp4");
  ASSERT_EQ(converter.AddTitlePage(input, output, job), 0);
  EXPECT_NEAR(FfprobeLength(output), 15, 2 * kFrame);
  const MediaCheck media = CheckMedia(output);
  EXPECT_TRUE(HasNear(WhiteTimes(ReadGrayPictures(output)), 12, kFrame));
  EXPECT_TRUE(HasNear(BeepTimes(media.firstChannel, media.audioRate, media.audioStart), 12, 2 * kFrame));
}

TEST(TitlePageOutput, LeavesStandardOutputEmpty) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 1));
  MCConvertJob job = SoftwareJob();
  job.titleMediaFile = input;
  job.titleStart = 500'000;
  job.titleDuration = 1'000'000;
  const std::string captured = folder.File("stdout.txt");
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(file, STDOUT_FILENO);
  MCConverter converter;
  const int code = converter.AddTitlePage(input, folder.File("out.mp4"), job);
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(file);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadWholeFile(captured), "");
  EXPECT_NEAR(FfprobeLength(folder.File("out.mp4")), 2, 2 * kFrame);
}

}  // namespace

namespace {

struct TitleSourceRow {
  const char* name;
  bool inputIsTitle;
  std::int64_t titleStart;  // µs
  int expectedFrame;  // of the title media
};

class TitleSource : public testing::TestWithParam<TitleSourceRow> {};

TEST_P(TitleSource, GivesThePictureAtTheTitleStartOrTheLastOne) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string clip = folder.File("clip.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 3));
  ASSERT_TRUE(MakeBoxedClip(clip, 1));
  const std::string title = GetParam().inputIsTitle ? input : clip;
  MCConvertJob job = SoftwareJob();
  job.titleMediaFile = title;
  job.titleStart = GetParam().titleStart;
  job.titleDuration = 1'000'000;
  MCConverter converter;
  ASSERT_EQ(converter.AddTitlePage(input, folder.File("out.mp4"), job), 0);
  const std::vector<GrayPicture> out = ReadGrayPictures(folder.File("out.mp4"));
  const std::vector<GrayPicture> source = ReadGrayPictures(title);
  ASSERT_GT(out.size(), 10u);
  ASSERT_GT(source.size(), static_cast<std::size_t>(GetParam().expectedFrame));
  EXPECT_LT(Difference(out[0], source[GetParam().expectedFrame]), 3);
  EXPECT_LT(Difference(out[10], source[GetParam().expectedFrame]), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, TitleSource,
                         testing::Values(TitleSourceRow{"VideoEndingBeforeTheStart", false, 5'000'000, 24},
                                         TitleSourceRow{"TheInputItselfAtOneSecond", true, 1'000'000, 25}),
                         [](const testing::TestParamInfo<TitleSourceRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(TitleRotation, TurnsTheTitleOnly) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string title = folder.File("title.png");
  ASSERT_TRUE(MakeBoxedClip(input, 2));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1", title}));
  MCConvertJob job = SoftwareJob();
  job.titleMediaFile = title;
  job.titleDuration = 1'000'000;
  job.titleRotation = 90;
  MCConverter converter;
  ASSERT_EQ(converter.AddTitlePage(input, folder.File("out.mp4"), job), 0);
  const std::vector<GrayPicture> out = ReadGrayPictures(folder.File("out.mp4"));
  const std::vector<GrayPicture> in = ReadGrayPictures(input);
  const std::vector<GrayPicture> still = ReadGrayPictures(title);
  ASSERT_EQ(in.size(), 50u);
  ASSERT_GE(out.size(), 75u);
  ASSERT_FALSE(still.empty());
  EXPECT_GT(Difference(out[0], still[0]), 10);
  for (int k : {0, 10, 30, 49}) EXPECT_LT(Difference(out[25 + k], in[k]), 3) << "input frame " << k;
}

}  // namespace
