// Time ranges of the older conversion: the kept parts follow each other without a seam, and
// subtitles are re-encoded with their times moved to where their part lands.
#include <gtest/gtest.h>

#include <json/value.h>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/legacy/legacy_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr std::int64_t kSecond = 1'000'000;
// A range edge may fall anywhere within one sound packet.
constexpr double kSoundEdges = 0.1;

TEST(LegacyRanges, TwoRangesMakeOneContinuousOutputOfTheirSummedLength) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 6, 48000));
  MCConvertJob job = LegacyJob();
  job.ranges = {{1 * kSecond, 2 * kSecond}, {3 * kSecond, 5 * kSecond}};
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), job), 0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  ASSERT_EQ(check.videoFrames, 75);
  for (std::size_t i = 1; i < check.videoTimes.size(); ++i) {
    ASSERT_NEAR(check.videoTimes[i] - check.videoTimes[i - 1], kFrame, 0.001) << "picture " << i;
  }
  EXPECT_NEAR(check.audioSeconds, 3.0, kSoundEdges);
  // Each part starts with the picture at its range's start.
  const std::vector<GrayPicture> in = ReadGrayPictures(folder.File("in.mp4"));
  const std::vector<GrayPicture> out = ReadGrayPictures(folder.File("out.mp4"));
  ASSERT_EQ(in.size(), 150u);
  ASSERT_EQ(out.size(), 75u);
  EXPECT_LT(Difference(out[0], in[25]), kSamePicture);
  EXPECT_LT(Difference(out[24], in[49]), kSamePicture);
  EXPECT_LT(Difference(out[25], in[75]), kSamePicture);
  EXPECT_LT(Difference(out[74], in[124]), kSamePicture);
}

// The start times (s) of the file's subtitle packets.
std::vector<double> SubtitleTimes(const std::string& file) {
  const Json::Value probe = ProbeWithFfprobe(file, {"-show_packets", "-select_streams", "s"});
  std::vector<double> times;
  for (const Json::Value& packet : probe["packets"]) times.push_back(std::stod(packet["pts_time"].asString()));
  return times;
}

TEST(LegacyRanges, SubtitlesAreReEncodedWithTheirTimesMovedIntoTheRanges) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("clip.mp4"), 5, 48000));
  WriteWholeFile(folder.File("cues.srt"),
                 "1\n00:00:01,200 --> 00:00:01,600\none\n\n"
                 "2\n00:00:02,500 --> 00:00:02,800\ntwo\n\n"
                 "3\n00:00:03,500 --> 00:00:03,800\nthree\n\n");
  ASSERT_TRUE(RunFfmpeg({"-i", folder.File("clip.mp4"), "-i", folder.File("cues.srt"), "-map", "0", "-map", "1",
                         "-c:v", "copy", "-c:a", "copy", "-c:s", "srt", folder.File("in.mkv")}));
  MCConvertJob job = LegacyJob();
  job.ranges = {{1 * kSecond, 2 * kSecond}, {3 * kSecond, 4 * kSecond}};
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mkv")}, folder.File("out.mkv"), job), 0);
  const Json::Value probe = ProbeWithFfprobe(folder.File("out.mkv"));
  bool reEncoded = false;
  for (const Json::Value& stream : probe["streams"]) {
    reEncoded = reEncoded || (stream["codec_type"] == "subtitle" && stream["codec_name"] == "ass");
  }
  EXPECT_TRUE(reEncoded);
  const std::vector<double> times = SubtitleTimes(folder.File("out.mkv"));
  ASSERT_EQ(times.size(), 2u);
  // The muxer may move the whole file's clock; the cues keep their place beside the pictures.
  const double start = CheckMedia(folder.File("out.mkv")).videoStart;
  EXPECT_NEAR(times[0] - start, 0.2, 0.01);
  EXPECT_NEAR(times[1] - start, 1.5, 0.01);
}

}  // namespace
