#include <gtest/gtest.h>

#include <thread>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "mediaconvert/codec/MCDeCoderBase.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/codec/codec_media.h"

namespace {

constexpr int kInputSamples = 2 * 48000;

// The sound of the test input, one packet at a time, through one decoder.
class SoundDecoding : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeTestInput(folder_.File("in.mkv")));
    ASSERT_EQ(demuxer_.InitDeMuxer(folder_.File("in.mkv").c_str(), nullptr), 0);
    const AVStream* stream = demuxer_.FormatContext()->streams[demuxer_.AudioIndex()];
    ASSERT_EQ(decoder_.InitDeCoder(stream->codecpar, stream->time_base.num, stream->time_base.den, nullptr), 0);
  }

  // The next sound packet; an empty one at the end of the file.
  PacketPtr NextPacket() {
    PacketPtr packet(av_packet_alloc());
    while (demuxer_.GetStreamPacket(packet.get()) == 0 && packet->data) {
      if (packet->stream_index == demuxer_.AudioIndex()) return packet;
      av_packet_unref(packet.get());
    }
    av_packet_unref(packet.get());
    return packet;
  }

  // Takes frames out until the decoder wants more; returns the last result.
  int TakeFrames() {
    FramePtr frame(av_frame_alloc());
    int result = 0;
    while ((result = decoder_.ReceiveFrame(frame.get(), nullptr)) == 0) {
      ++frames_;
      samples_ += frame->nb_samples;
      // Matroska keeps whole milliseconds: 48 samples of rounding.
      EXPECT_NEAR(frame->pts, stampExpected_, 48);
      stampExpected_ = frame->pts + frame->nb_samples;
      av_frame_unref(frame.get());
    }
    return result;
  }

  // Sends the rest of the file, one packet and then its frames at a time, and drains.
  void DecodeToTheEnd() {
    for (PacketPtr packet = NextPacket(); packet->data; packet = NextPacket()) {
      decoder_.SendPacket(packet.get());
      ASSERT_EQ(TakeFrames(), AVERROR(EAGAIN));
    }
    decoder_.SendPacket(nullptr);
    EXPECT_EQ(TakeFrames(), AVERROR_EOF);
  }

  TempFolder folder_;
  MCDeMuxerBase demuxer_;
  MCDeCoderBase decoder_;
  int frames_ = 0;
  int samples_ = 0;
  std::int64_t stampExpected_ = 0;
};

TEST_F(SoundDecoding, KeepsAPacketRefusedWhileFramesWaitAndDecodesItLater) {
  ASSERT_EQ(decoder_.SendPacket(NextPacket().get()), 0);
  ASSERT_EQ(decoder_.SendPacket(NextPacket().get()), 0);
  // Two frames wait to be taken out: the third packet is refused but not lost.
  ASSERT_EQ(decoder_.SendPacket(NextPacket().get()), AVERROR(EAGAIN));
  EXPECT_EQ(TakeFrames(), AVERROR(EAGAIN));
  EXPECT_EQ(frames_, 3);

  DecodeToTheEnd();
  EXPECT_EQ(samples_, kInputSamples);
}

TEST_F(SoundDecoding, StopFromAnotherThreadReturnsAtOnceAndClearStopGoesOn) {
  ASSERT_EQ(decoder_.SendPacket(NextPacket().get()), 0);
  std::thread([this] { decoder_.SetStop(); }).join();

  EXPECT_EQ(decoder_.SendPacket(NextPacket().get()), AVERROR_EXIT);
  FramePtr frame(av_frame_alloc());
  EXPECT_EQ(decoder_.ReceiveFrame(frame.get(), nullptr), AVERROR_EXIT);

  decoder_.ClearStop();
  EXPECT_EQ(TakeFrames(), AVERROR(EAGAIN));
  DecodeToTheEnd();
  // The packet sent while stopped was kept.
  EXPECT_EQ(samples_, kInputSamples);
}

TEST(Decoder, UnknownCodecIsRecorded) {
  ParametersPtr parameters(avcodec_parameters_alloc());
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  parameters->codec_id = AV_CODEC_ID_NONE;
  MCDeCoderBase decoder;
  EXPECT_EQ(decoder.InitDeCoder(parameters.get(), 1, 25, nullptr), AVERROR_DECODER_NOT_FOUND);
  EXPECT_EQ(decoder.error.functionName, "MCDeCoderBase::InitDeCoder");
  EXPECT_EQ(decoder.codecContext, nullptr);
}

}  // namespace
