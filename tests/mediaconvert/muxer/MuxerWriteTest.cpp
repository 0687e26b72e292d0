#include <gtest/gtest.h>

#include <fstream>

#include "mediaconvert/muxer/MCMuxer.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/muxer/muxer_media.h"

namespace {

class MuxerWrite : public testing::Test {
 protected:
  // Two seconds of H.264 and AAC in MP4, as a recording leaves them.
  std::string MakeMp4() {
    const std::string path = folder_.File("in.mp4");
    EXPECT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i",
                           "sine=sample_rate=44100", "-t", "2", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a",
                           "aac", path}));
    return path;
  }

  // MP3 sound and a PNG picture as an ordinary video stream, not marked as a cover.
  std::string MakeSoundWithPicture() {
    const std::string sound = folder_.File("sound.mp3");
    const std::string picture = folder_.File("picture.png");
    const std::string path = folder_.File("picture.mkv");
    EXPECT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=sample_rate=44100", "-t", "2", "-c:a", "libmp3lame", sound}));
    EXPECT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=64x48", "-frames:v", "1", picture}));
    EXPECT_TRUE(RunFfmpeg({"-i", sound, "-i", picture, "-map", "0", "-map", "1", "-c", "copy", path}));
    return path;
  }

  // Mono 8 kHz PCM, in time base 1/8000.
  static Parameters PcmParameters() {
    Parameters parameters(avcodec_parameters_alloc());
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->codec_id = AV_CODEC_ID_PCM_S16LE;
    parameters->sample_rate = 8000;
    parameters->format = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&parameters->ch_layout, 1);
    return parameters;
  }

  // A muxer with one PCM stream whose header is written to `name`.
  void StartPcmOutput(MCMuxer& muxer, const std::string& name) {
    ASSERT_EQ(muxer.InitOutputFmt(folder_.File(name).c_str(), nullptr), 0);
    AVRational timeBase{1, 8000};
    ASSERT_EQ(muxer.AddStream(PcmParameters().get(), timeBase), 0);
    ASSERT_EQ(muxer.WriteHead(), 0);
  }

  static Packet PcmPacket(std::int64_t pts, int samples = 800) {
    Packet packet(av_packet_alloc());
    av_new_packet(packet.get(), samples * 2);
    std::fill_n(packet->data, packet->size, 0);
    packet->pts = packet->dts = pts;
    packet->duration = samples;
    return packet;
  }

  TempFolder folder_;
};

TEST_F(MuxerWrite, CopiesARecordingIntoAnotherContainer) {
  const std::string input = MakeMp4();
  const std::string output = folder_.File("out.mkv");
  {
    MCMuxer muxer;
    ASSERT_EQ(muxer.InitOutputFmt(output.c_str(), nullptr), 0);
    // MP4's tag "mp4a" is not Matroska's for AAC: kept, it would fail the header.
    ASSERT_EQ(CopyThroughMuxer(input, muxer), 0) << muxer.error.functionName << ": " << muxer.error.errorText;
  }
  InputFile written(output);
  ASSERT_NE(written.context, nullptr);
  EXPECT_STREQ(written.context->iformat->name, "matroska,webm");
  ASSERT_EQ(written.context->nb_streams, 2u);
  EXPECT_EQ(written.context->streams[0]->codecpar->codec_id, AV_CODEC_ID_H264);
  EXPECT_EQ(written.context->streams[1]->codecpar->codec_id, AV_CODEC_ID_AAC);
  EXPECT_NEAR(written.context->duration / double(AV_TIME_BASE), 2.0, 0.1);
  EXPECT_EQ(CountPackets(output), CountPackets(input));
}

TEST_F(MuxerWrite, Mp3KeepsThePictureAsCoverUnderId3v23) {
  const std::string input = MakeSoundWithPicture();
  const std::string output = folder_.File("with cover.sound");  // the format comes from its name alone
  {
    MCMuxer muxer;
    ASSERT_EQ(muxer.InitOutputFmt(output.c_str(), "mp3"), 0);
    ASSERT_EQ(CopyThroughMuxer(input, muxer), 0) << muxer.error.functionName << ": " << muxer.error.errorText;
  }
  char head[4] = {};
  std::ifstream(output, std::ios::binary).read(head, sizeof head);
  EXPECT_EQ(std::string(head, 3), "ID3");
  EXPECT_EQ(head[3], 3);  // major version of the tag

  InputFile written(output);
  ASSERT_NE(written.context, nullptr);
  EXPECT_STREQ(written.context->iformat->name, "mp3");
  int covers = 0;
  for (unsigned i = 0; i < written.context->nb_streams; ++i) {
    const AVStream* stream = written.context->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    EXPECT_TRUE(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
    EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_PNG);
    ++covers;
  }
  EXPECT_EQ(covers, 1);
  EXPECT_NEAR(written.context->duration / double(AV_TIME_BASE), 2.0, 0.1);
}

TEST_F(MuxerWrite, OperationsOutOfOrderAreRefusedNotCrashed) {
  struct Case {
    const char* name;
    int (*operation)(MCMuxer&);
    const char* function;
  };
  const Case cases[] = {
      {"packet", [](MCMuxer& m) { return m.WritePacket(nullptr); }, "MCMuxerBase::WritePacket"},
      {"head", [](MCMuxer& m) { return m.WriteHead(); }, "MCMuxerBase::WriteHead"},
      {"trailer", [](MCMuxer& m) { return m.WriteTrailer(); }, "MCMuxerBase::WriteTrailer"},
  };
  for (const auto& c : cases) {
    MCMuxer withoutOutput;
    EXPECT_EQ(c.operation(withoutOutput), AVERROR(EINVAL)) << c.name;
    EXPECT_EQ(withoutOutput.error.code, AVERROR(EINVAL)) << c.name;
    EXPECT_EQ(withoutOutput.error.functionName, c.function) << c.name;
    EXPECT_EQ(withoutOutput.error.errorText, "Invalid argument") << c.name;
  }

  MCMuxer beforeHead;
  ASSERT_EQ(beforeHead.InitOutputFmt(folder_.File("never.mkv").c_str(), nullptr), 0);
  Packet packet = PcmPacket(0);
  EXPECT_EQ(beforeHead.WritePacket(packet.get()), AVERROR(EINVAL));
  EXPECT_EQ(beforeHead.WriteTrailer(), AVERROR(EINVAL));

  MCMuxer finished;
  StartPcmOutput(finished, "finished.wav");
  EXPECT_EQ(finished.WriteTrailer(), 0);
  EXPECT_EQ(finished.WriteTrailer(), AVERROR(EINVAL));
  EXPECT_EQ(finished.WritePacket(packet.get()), AVERROR(EINVAL));
  EXPECT_EQ(finished.WriteHead(), AVERROR(EINVAL));
  AVRational timeBase{1, 8000};
  EXPECT_EQ(finished.AddStream(PcmParameters().get(), timeBase), AVERROR(EINVAL));
}

TEST_F(MuxerWrite, OversizedPacketIsRefusedUnwritten) {
  MCMuxer muxer;
  StartPcmOutput(muxer, "sizes.wav");
  AVPacket oversized{};  // only its size is looked at
  oversized.size = (1 << 30) + 1;
  oversized.pts = oversized.dts = 0;
  EXPECT_EQ(muxer.WritePacket(&oversized), AVERROR(ENOSPC));
  EXPECT_EQ(muxer.error.functionName, "MCMuxerBase::WritePacket");
  EXPECT_EQ(oversized.size, (1 << 30) + 1);

  Packet packet = PcmPacket(0);
  EXPECT_EQ(muxer.WritePacket(packet.get()), 0);
  EXPECT_EQ(muxer.WriteTrailer(), 0);
  EXPECT_EQ(CountPackets(folder_.File("sizes.wav")).size(), 1u);
}

TEST_F(MuxerWrite, BrokenPacketsFailAndTheFileStillEnds) {
  const std::string output = folder_.File("broken.mkv");
  {
    MCMuxer muxer;
    StartPcmOutput(muxer, "broken.mkv");
    Packet first = PcmPacket(0);
    EXPECT_EQ(muxer.WritePacket(first.get()), 0);

    Packet noSuchStream = PcmPacket(800);
    noSuchStream->stream_index = 7;
    EXPECT_LT(muxer.WritePacket(noSuchStream.get()), 0);
    EXPECT_EQ(muxer.error.functionName, "MCMuxerBase::WritePacket");

    Packet backwards = PcmPacket(800);
    Packet earlier = PcmPacket(400);
    EXPECT_EQ(muxer.WritePacket(backwards.get()), 0);
    EXPECT_LT(muxer.WritePacket(earlier.get()), 0);
    EXPECT_FALSE(muxer.error.errorText.empty());

    Packet after = PcmPacket(1600);
    EXPECT_EQ(muxer.WritePacket(after.get()), 0);
    EXPECT_EQ(muxer.WritePacket(nullptr), 0);
    EXPECT_EQ(muxer.WriteTrailer(), 0);
  }
  EXPECT_EQ(CountPackets(output), std::vector<std::int64_t>{3});
}

TEST_F(MuxerWrite, HeaderFailuresComeBackWithTheirCause) {
  MCMuxer unwritable;
  ASSERT_EQ(unwritable.InitOutputFmt(folder_.File("no such folder/out.mkv").c_str(), nullptr), 0);
  AVRational timeBase{1, 8000};
  ASSERT_EQ(unwritable.AddStream(PcmParameters().get(), timeBase), 0);
  EXPECT_EQ(unwritable.WriteHead(), AVERROR(ENOENT));
  EXPECT_EQ(unwritable.error.code, AVERROR(ENOENT));
  EXPECT_EQ(unwritable.error.functionName, "MCMuxerBase::WriteHead");

  // MP3 takes exactly one MP3 stream; PCM is refused by the muxer itself.
  MCMuxer refused;
  const std::string path = folder_.File("refused.mp3");
  ASSERT_EQ(refused.InitOutputFmt(path.c_str(), nullptr), 0);
  ASSERT_EQ(refused.AddStream(PcmParameters().get(), timeBase), 0);
  const int code = refused.WriteHead();
  EXPECT_LT(code, 0);
  EXPECT_EQ(refused.error.code, code);
  EXPECT_EQ(refused.error.functionName, "MCMuxerBase::WriteHead");
  EXPECT_EQ(refused.WriteHead(), AVERROR(EINVAL));
  EXPECT_EQ(refused.WriteTrailer(), AVERROR(EINVAL));

  // A new output on the same muxer starts again.
  StartPcmOutput(refused, "again.wav");
  EXPECT_EQ(refused.WriteTrailer(), 0);
}

}  // namespace
