// Outputs made of pieces of time: inputs merged one after the other, ranges cut out and joined,
// one file per range, and a title picture in front of an input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

TEST(Merge, PlaysTheClipsOneAfterTheOtherWithAPauseBetween) {
  TempFolder folder;
  const std::vector<std::string> clips = {folder.File("a.mp4"), folder.File("b.mp4"), folder.File("c.mp4")};
  ASSERT_TRUE(MakeBoxedClip(clips[0], 2));
  ASSERT_TRUE(MakeBoxedClip(clips[1], 3, "640x360", 30, 44100));
  ASSERT_TRUE(MakeBoxedClip(clips[2], 1.5));
  const std::string output = folder.File("out.mp4");
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;
  ASSERT_EQ(converter.Merge(clips, output, SoftwareJob()), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;

  EXPECT_NEAR(FfprobeLength(output), 6.7, 2 * kFrame);
  const MediaCheck media = CheckMedia(output);
  EXPECT_NEAR(media.audioSeconds, media.videoEnd - media.videoStart, 2 * kFrame);
  // The 16:9 clip is fitted with bars: its white pictures are white in the middle rows.
  std::vector<GrayPicture> pictures = ReadGrayPictures(output);
  for (GrayPicture& picture : pictures) {
    const std::size_t quarter = static_cast<std::size_t>(picture.height / 4) * picture.width;
    picture.pixels = std::vector<std::uint8_t>(picture.pixels.begin() + quarter, picture.pixels.end() - quarter);
  }
  const std::vector<double> whites = WhiteTimes(pictures);
  const std::vector<double> beeps = BeepTimes(media.firstChannel, media.audioRate, media.audioStart);
  for (double first : {0.0, 2.1, 5.2}) {
    EXPECT_TRUE(HasNear(whites, first, kFrame)) << "clip starting at " << first;
    EXPECT_TRUE(HasNear(beeps, first, 2 * kFrame)) << "clip starting at " << first;
  }
  const std::vector<ProgressReport> writes = progress.Writes();
  ASSERT_FALSE(writes.empty());
  // Each further input starts its progress again.
  int restarts = 0;
  for (std::size_t i = 1; i < writes.size(); ++i) {
    if (writes[i].total > 0 && writes[i - 1].total > 0 &&
        writes[i].done * writes[i - 1].total < writes[i - 1].done * writes[i].total) {
      ++restarts;
    }
  }
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(writes.back().done, 100);
  EXPECT_EQ(writes.back().name, std::wstring(clips[2].begin(), clips[2].end()));
}

TEST(Merge, EndsTheOutputAtTheEndOfTheFirstRange) {
  TempFolder folder;
  const std::vector<std::string> clips = {folder.File("a.mp4"), folder.File("b.mp4")};
  ASSERT_TRUE(MakeBoxedClip(clips[0], 3));
  ASSERT_TRUE(MakeBoxedClip(clips[1], 3));
  MCConvertJob job = SoftwareJob();
  job.ranges = {{0, 5'000'000}};
  MCConverter converter;
  ASSERT_EQ(converter.Merge(clips, folder.File("out.mp4"), job), 0);
  EXPECT_NEAR(FfprobeLength(folder.File("out.mp4")), 5, 3 * kFrame);
}

TEST(Cut, JoinsTheRangesWithoutAGap) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 8));
  MCConvertJob job = SoftwareJob();
  job.ranges = {{1'000'000, 2'000'000}, {5'000'000, 6'000'000}};
  MCConverter converter;
  ASSERT_EQ(converter.Cut(input, folder.File("out.mp4"), job), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;
  EXPECT_NEAR(FfprobeLength(folder.File("out.mp4")), 2, 2 * kFrame);
  const std::vector<GrayPicture> in = ReadGrayPictures(input);
  const std::vector<GrayPicture> out = ReadGrayPictures(folder.File("out.mp4"));
  ASSERT_GT(out.size(), 26u);
  // Pictures at 1 s and 5 s of the input open the two ranges.
  EXPECT_LT(Difference(out[0], in[25]), 3);
  EXPECT_LT(Difference(out[25], in[125]), 3);
  // The beeps at 1 s and 5 s of the input open the two ranges too.
  const MediaCheck media = CheckMedia(folder.File("out.mp4"));
  const std::vector<double> beeps = BeepTimes(media.firstChannel, media.audioRate, media.audioStart);
  EXPECT_TRUE(HasNear(beeps, 0, 2 * kFrame));
  EXPECT_TRUE(HasNear(beeps, 1, 2 * kFrame));
}

TEST(Cut, WithoutRangesKeepsTheWholeInput) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 2));
  MCConverter converter;
  ASSERT_EQ(converter.Cut(input, folder.File("out.mp4"), SoftwareJob()), 0);
  EXPECT_EQ(CheckMedia(folder.File("out.mp4")).videoFrames, 50);
}

TEST(Segment, WritesOneFilePerRangeUnderTheDefaultNames) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 5));
  MCConvertJob job = SoftwareJob();
  job.ranges = {{0, 1'000'000}, {1'000'000, 2'500'000}, {4'000'000, 5'000'000}};
  const std::string out = folder.File("out");
  std::filesystem::create_directory(out);
  MCConverter converter;
  ASSERT_EQ(converter.Segment(input, out, nullptr, nullptr, nullptr, job), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;
  EXPECT_EQ(FolderEntries(out),
            (std::vector<std::string>{"in0-1000000.mp4", "in1000000-2500000.mp4", "in4000000-5000000.mp4"}));
  EXPECT_NEAR(FfprobeLength(out + "/in0-1000000.mp4"), 1, 2 * kFrame);
  EXPECT_NEAR(FfprobeLength(out + "/in1000000-2500000.mp4"), 1.5, 2 * kFrame);
  EXPECT_NEAR(FfprobeLength(out + "/in4000000-5000000.mp4"), 1, 2 * kFrame);
}

TEST(Segment, AnEmptyRangeListThrowsBeforeAnyFileExists) {
  TempFolder folder;
  MCConverter converter;
  EXPECT_THROW(converter.Segment(folder.File("in.mp4"), folder.Path(), nullptr, nullptr, nullptr, SoftwareJob()),
               std::out_of_range);
  EXPECT_TRUE(FolderEntries(folder.Path()).empty());
}

TEST(TitlePage, ShowsThePictureBeforeTheInput) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string title = folder.File("title.png");
  ASSERT_TRUE(MakeBoxedClip(input, 3));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i",
                         "color=c=blue:size=320x240,drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:"
                         "text=Holiday:fontcolor=white:fontsize=48:x=40:y=90",
                         "-frames:v", "1", title}));
  MCConvertJob job = SoftwareJob();
  job.titleMediaFile = title;
  job.titleDuration = 2'000'000;
  MCConverter converter;
  ASSERT_EQ(converter.AddTitlePage(input, folder.File("out.mp4"), job), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;
  EXPECT_NEAR(FfprobeLength(folder.File("out.mp4")), 5, 2 * kFrame);
  const std::vector<GrayPicture> out = ReadGrayPictures(folder.File("out.mp4"));
  ASSERT_GT(out.size(), 51u);
  // The picture itself, white text on blue, until 2 s; the input opens with a white picture then.
  const std::vector<GrayPicture> page = ReadGrayPictures(title);
  ASSERT_FALSE(page.empty());
  EXPECT_LT(Difference(out[0], page[0]), 3);
  EXPECT_LT(Difference(out[45], page[0]), 3);
  // The text is there: the background alone differs.
  EXPECT_GT(Difference(out[0], GrayPicture{0, page[0].width, page[0].height,
                                           std::vector<std::uint8_t>(page[0].pixels.size(), page[0].pixels[0])}),
            3);
  EXPECT_TRUE(HasNear(WhiteTimes(out), 2, kFrame));
  const MediaCheck media = CheckMedia(folder.File("out.mp4"));
  EXPECT_TRUE(HasNear(BeepTimes(media.firstChannel, media.audioRate, media.audioStart), 2, 2 * kFrame));
}

}  // namespace
