// Cuts and segments keep exactly their ranges, as the ffmpeg program's -ss/-to does on the same
// input: a range [start, end) holds no picture from its end on, adjacent segments share none,
// the sound is cut where the pictures are, and it stays on them however many ranges there are.
// An edge between two pictures moves on to the next picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr double kFrame = 0.04;
// One AAC frame at 48 kHz, and the beep finder's step.
constexpr double kSoundFrame = 1024.0 / 48000;
constexpr double kBeepStep = 0.005;

struct Range {
  double start;  // s
  double end;
};

std::int64_t Micro(double seconds) { return std::llround(seconds * 1e6); }

MCConvertJob RangesJob(const std::vector<Range>& ranges) {
  MCConvertJob job = SoftwareJob();
  for (const Range& range : ranges) job.ranges.emplace_back(Micro(range.start), Micro(range.end));
  return job;
}

// What a range [start, end) keeps: the pictures from the first at or after its start up to the
// last before its end (the input is 25 fps from 0), as many seconds as they show.
struct Kept {
  int first = 0;  // input picture index
  int pictures = 0;
  double Seconds() const { return pictures * kFrame; }
};

Kept KeptOf(const Range& range) {
  const int first = static_cast<int>(std::ceil(range.start / kFrame - 1e-6));
  const int end = static_cast<int>(std::ceil(range.end / kFrame - 1e-6));
  return {first, end - first};
}

bool OnFrames(const Range& range) {
  const auto onGrid = [](double t) { return std::fabs(t / kFrame - std::round(t / kFrame)) < 1e-6; };
  return onGrid(range.start) && onGrid(range.end);
}

// On picture edges the ffmpeg program's -ss/-to keeps the same: its picture count and length.
// (Off them it rounds to its constant frame rate, which brings in a picture from beyond the end.)
void ExpectAsTheFfmpegProgram(const std::string& input, const Range& range, const std::string& scratch) {
  if (!OnFrames(range)) return;
  ASSERT_TRUE(RunFfmpeg({"-ss", std::to_string(range.start), "-to", std::to_string(range.end), "-i", input, "-c:v",
                         "libx264", "-preset", "ultrafast", "-c:a", "aac", scratch}));
  EXPECT_EQ(CheckMedia(scratch).videoFrames, KeptOf(range).pictures) << "from " << range.start;
  EXPECT_NEAR(FfprobeLength(scratch), KeptOf(range).Seconds(), kFrame) << "from " << range.start;
}

// The file holds the kept pictures of the ranges one after the other, nothing else, and sound
// as long as them, within one sound frame.
void ExpectKept(const std::string& file, const std::vector<GrayPicture>& in, const std::vector<Range>& ranges) {
  const std::vector<GrayPicture> out = ReadGrayPictures(file);
  const MediaCheck media = CheckMedia(file);
  double seconds = 0;
  std::size_t at = 0;
  for (const Range& range : ranges) {
    const Kept kept = KeptOf(range);
    seconds += kept.Seconds();
    ASSERT_LE(at + kept.pictures, out.size()) << file;
    EXPECT_LT(Difference(out[at], in[kept.first]), 3) << file << " from " << range.start;
    EXPECT_LT(Difference(out[at + kept.pictures - 1], in[kept.first + kept.pictures - 1]), 3)
        << file << " to " << range.end;
    at += kept.pictures;
  }
  EXPECT_EQ(out.size(), at) << file;
  EXPECT_NEAR(FfprobeLength(file), seconds, kFrame) << file;
  ASSERT_TRUE(media.hasAudio) << file;
  EXPECT_NEAR(media.audioSeconds, seconds, kSoundFrame) << file;
}

struct EdgeRow {
  const char* name;
  std::vector<Range> ranges;
};

class RangeEdges : public testing::TestWithParam<EdgeRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeBoxedClip(input_, 5));
    in_ = ReadGrayPictures(input_);
  }

  TempFolder folder_;
  const std::string input_ = folder_.File("in.mp4");
  std::vector<GrayPicture> in_;
};

TEST_P(RangeEdges, ACutKeepsEachRangeAndNothingElse) {
  const std::vector<Range>& ranges = GetParam().ranges;
  const std::string output = folder_.File("out.mp4");
  MCConverter converter;
  ASSERT_EQ(converter.Cut(input_, output, RangesJob(ranges)), 0) << converter.GetErrorInfo().errorText;
  ExpectKept(output, in_, ranges);
  ExpectAsTheFfmpegProgram(input_, ranges.front(), folder_.File("ffmpeg.mp4"));
}

TEST_P(RangeEdges, SegmentsKeepTheirRangeAndShareNoPicture) {
  const std::vector<Range>& ranges = GetParam().ranges;
  const std::string out = folder_.File("out");
  std::filesystem::create_directory(out);
  MCConverter converter;
  ASSERT_EQ(converter.Segment(input_, out, nullptr, nullptr, nullptr, RangesJob(ranges)), 0)
      << converter.GetErrorInfo().errorText;
  for (const Range& range : ranges) {
    ExpectKept(MakeSegmentName(nullptr, input_, out, Micro(range.start), Micro(range.end), "mp4"), in_, {range});
  }
  ExpectAsTheFfmpegProgram(input_, ranges.back(), folder_.File("ffmpeg.mp4"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RangeEdges,
    testing::Values(EdgeRow{"OnFrames", {{1, 2}}}, EdgeRow{"Apart", {{1, 2}, {3.5, 5}}},
                    EdgeRow{"Adjacent", {{0, 2}, {2, 4.5}}}, EdgeRow{"OffFrames", {{1.01, 2.03}, {3.33, 4.91}}},
                    EdgeRow{"AdjacentOffFrames", {{0.5, 1.77}, {1.77, 3.02}}}),
    [](const testing::TestParamInfo<EdgeRow>& info) { return std::string(info.param.name); });

TEST(ManyRanges, EachRangesSoundLandsOnItsPictures) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeBoxedClip(input, 21));
  // 0.4 s around each whole second, each holding one flash and one beep at its middle.
  std::vector<Range> ranges;
  for (int k = 1; k <= 20; ++k) ranges.push_back({k - 0.2, k + 0.2});
  const std::string output = folder.File("out.mp4");
  MCConverter converter;
  ASSERT_EQ(converter.Cut(input, output, RangesJob(ranges)), 0) << converter.GetErrorInfo().errorText;

  const MediaCheck media = CheckMedia(output);
  EXPECT_NEAR(media.videoFrames * kFrame, 8, kFrame);
  EXPECT_NEAR(media.audioSeconds, 8, kSoundFrame);
  const std::vector<double> flashes = WhiteTimes(ReadGrayPictures(output));
  const std::vector<double> beeps = BeepTimes(media.firstChannel, media.audioRate, media.audioStart);
  ASSERT_EQ(flashes.size(), ranges.size());
  for (std::size_t i = 0; i < flashes.size(); ++i) {
    EXPECT_NEAR(flashes[i], 0.2 + 0.4 * static_cast<double>(i), kFrame / 2) << "range " << i;
    EXPECT_TRUE(HasNear(beeps, flashes[i], kSoundFrame + kBeepStep)) << "range " << i;
  }
}

}  // namespace
