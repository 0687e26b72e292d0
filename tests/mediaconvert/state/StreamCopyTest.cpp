// Streams that already fit the output are copied packet for packet; anything that changes them
// is encoded again.
#include <gtest/gtest.h>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

namespace {

class StreamCopy : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MakeSyncInput(input_)); }

  TempFolder folder_;
  const std::string input_ = folder_.File("in.mp4");
};

TEST_F(StreamCopy, NeutralJobCopiesEveryPacketIntoMatroska) {
  const std::string output = folder_.File("out.mkv");
  ASSERT_EQ(Convert(input_, output, MCConvertJob{}).code, 0);
  for (const int type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
    const std::vector<int> original = PacketSizes(input_, type);
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(PacketSizes(output, type), original) << av_get_media_type_string(static_cast<AVMediaType>(type));
  }
}

TEST_F(StreamCopy, CopiedH264PlaysFromATransportStream) {
  const std::string output = folder_.File("out.ts");
  ASSERT_EQ(Convert(input_, output, MCConvertJob{}).code, 0);
  EXPECT_EQ(PacketSizes(output, AVMEDIA_TYPE_VIDEO).size(), PacketSizes(input_, AVMEDIA_TYPE_VIDEO).size());
  const MediaCheck media = CheckMedia(output);
  EXPECT_EQ(media.videoCodec, "h264");
  EXPECT_EQ(media.videoFrames, 75);
  EXPECT_EQ(media.decodeErrors, 0);
}

TEST_F(StreamCopy, TurnedInputKeepsItsTurnWhenCopied) {
  const std::string turned = folder_.File("turned.mp4");
  const std::string output = folder_.File("out.mov");
  ASSERT_TRUE(CopyWithDisplayRotation(input_, turned, 90));
  MCConvertJob job;
  job.outputWidth = 320;
  job.outputHeight = 240;
  ASSERT_EQ(Convert(turned, output, job).code, 0);
  EXPECT_EQ(PacketSizes(output, AVMEDIA_TYPE_VIDEO), PacketSizes(turned, AVMEDIA_TYPE_VIDEO));
  MCDeMuxerBase reader;
  ASSERT_EQ(reader.InitDeMuxer(output.c_str(), nullptr), 0);
  EXPECT_EQ(StreamRotationDegrees(reader.FormatContext()->streams[reader.VideoIndex()]), 90);
}

TEST_F(StreamCopy, DoubleSpeedEncodesAgain) {
  const std::string output = folder_.File("out.mkv");
  MCConvertJob job;
  job.effects.speed = 2.0;
  ASSERT_EQ(Convert(input_, output, job).code, 0);
  const std::vector<int> pictures = PacketSizes(output, AVMEDIA_TYPE_VIDEO);
  EXPECT_NEAR(static_cast<double>(pictures.size()), 38, 1);
  EXPECT_NE(PacketSizes(output, AVMEDIA_TYPE_AUDIO), PacketSizes(input_, AVMEDIA_TYPE_AUDIO));
}

}  // namespace
