// Progress, cancelling and refused calls of the older conversion: reports come every so many
// packets and once at the end and never go backwards; a cancelled or failed run, or a call that
// names no input, leaves nothing at the output path.
#include <gtest/gtest.h>

#include <json/value.h>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/legacy/legacy_media.h"

namespace {

int PacketCount(const std::string& file) {
  const Json::Value probe = ProbeWithFfprobe(file, {"-count_packets"});
  int count = 0;
  for (const Json::Value& stream : probe["streams"]) count += std::stoi(stream["nb_read_packets"].asString());
  return count;
}

TEST(LegacyProgress, ReportsEveryThirdPacketAndOnceAtTheEndNeverBackwards) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 2, 48000));
  const int packets = PacketCount(folder.File("in.mp4"));
  ASSERT_GT(packets, 50);
  MCConvertJob job = LegacyJob();
  job.progressInterval = 3;
  RecordingProgress progress;
  MCConverter converter;
  converter.progress = &progress;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), job), 0);
  const std::vector<ProgressReport> writes = progress.Writes();
  ASSERT_EQ(static_cast<int>(writes.size()), packets / 3 + 1);
  EXPECT_EQ(writes.back().done, writes.back().total);
  EXPECT_TRUE(NeverBackwards(writes));
  EXPECT_GT(writes[writes.size() / 2].done, 0);
}

TEST(LegacyFailures, CancelledRunGivesMinusOneAndLeavesNothingAtTheOutput) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 4, 48000));
  RecordingProgress progress;
  MCConverter converter;
  progress.onWrite = [&converter](const ProgressReport& report) {
    if (report.total > 0 && report.done * 4 >= report.total) converter.keepGoing = false;
  };
  converter.progress = &progress;
  EXPECT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), LegacyJob()), -1);
  EXPECT_FALSE(progress.Writes().empty());
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"in.mp4"});
}

TEST(LegacyFailures, MissingReplacementAudioGivesMinusOneAndLeavesNothingAtTheOutput) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 1, 48000));
  MCConvertJob job = LegacyJob();
  job.backgroundAudioFile = folder.File("gone.wav");
  MCConverter converter;
  EXPECT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), job), -1);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"in.mp4"});
}

TEST(LegacyFailures, NoInputToStartFromOrNothingToKeepOpensNothing) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 1, 48000));
  const std::string input = folder.File("in.mp4");
  const std::string output = folder.File("out.mp4");
  MCConvertJob nothingKept = LegacyJob();
  nothingKept.keepAudio = false;
  nothingKept.keepVideo = false;
  MCConverter converter;
  EXPECT_EQ(converter.ConvertAudio({}, output, LegacyJob()), -1);
  EXPECT_EQ(converter.ConvertAudio({input}, output, LegacyJob(), 1), -1);
  EXPECT_EQ(converter.ConvertAudio({input}, output, nothingKept), -1);
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"in.mp4"});
}

}  // namespace
