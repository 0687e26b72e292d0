#include <gtest/gtest.h>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "tests/engine/media/probe/media_samples.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;
Packet NewPacket() { return Packet(av_packet_alloc()); }

// FFmpeg's own best audio stream of a file, for comparison.
int PlainBestAudio(const std::string& file) {
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, file.c_str(), nullptr, nullptr) < 0) return -1;
  avformat_find_stream_info(context, nullptr);
  const int index = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  avformat_close_input(&context);
  return index;
}

TEST(Demuxer, TransportStreamNamesOpenAsTsOrByProbing) {
  MCDeMuxerBase ts;
  ASSERT_EQ(ts.InitDeMuxer(SamplePath(Sample::kTransportStream).c_str(), nullptr), 0);
  EXPECT_STREQ(ts.FormatContext()->iformat->name, "mpegts");
  EXPECT_GE(ts.VideoIndex(), 0);
  EXPECT_GE(ts.AudioIndex(), 0);

  MCDeMuxerBase mp4;
  ASSERT_EQ(mp4.InitDeMuxer(SamplePath(Sample::kMp4NamedTs).c_str(), nullptr), 0);
  EXPECT_STREQ(mp4.FormatContext()->iformat->name, "mov,mp4,m4a,3gp,3g2,mj2");
  EXPECT_GE(mp4.VideoIndex(), 0);
  EXPECT_EQ(mp4.Error().code, 0);
}

TEST(Demuxer, ConsumesTheCallersOptions) {
  AVDictionary* options = nullptr;
  av_dict_set(&options, "scan_all_pmts", "0", 0);
  av_dict_set(&options, "no_such_option", "1", 0);
  MCDeMuxerBase demuxer;
  ASSERT_EQ(demuxer.InitDeMuxer(SamplePath(Sample::kTransportStream).c_str(), &options), 0);
  EXPECT_EQ(options, nullptr);
}

TEST(Demuxer, ReadsToTheEndKeepingEarlierTexts) {
  MCDeMuxerBase demuxer;
  ASSERT_EQ(demuxer.InitDeMuxer(SamplePath(Sample::kMp4H264Aac).c_str(), nullptr), 0);
  Packet packet = NewPacket();
  int code = 0, packets = 0;
  while ((code = demuxer.GetStreamPacket(packet.get())) == 0) {
    EXPECT_NE(packet->pts, AV_NOPTS_VALUE);
    ++packets;
  }
  EXPECT_GT(packets, 50);
  EXPECT_EQ(code, AVERROR_EOF);
  EXPECT_EQ(demuxer.Error().code, AVERROR_EOF);
  EXPECT_TRUE(demuxer.Error().functionName.empty());
  EXPECT_TRUE(demuxer.Error().errorText.empty());

  ASSERT_EQ(demuxer.SeekStream(demuxer.VideoIndex(), 0), 0);
  ASSERT_EQ(demuxer.GetStreamPacket(packet.get()), 0);
  EXPECT_LE(packet->pts, 0);
}

TEST(Demuxer, DiscardedStreamsAreNotRead) {
  MCDeMuxerBase demuxer;
  ASSERT_EQ(demuxer.InitDeMuxer(SamplePath(Sample::kMp4H264Aac).c_str(), nullptr), 0);
  demuxer.DiscardStream(static_cast<unsigned>(demuxer.AudioIndex()));
  demuxer.DiscardStream(99);  // ignored
  // Packets read ahead while the streams were examined are dropped by the seek.
  ASSERT_EQ(demuxer.SeekStream(demuxer.VideoIndex(), 0), 0);
  Packet packet = NewPacket();
  int packets = 0;
  while (demuxer.GetStreamPacket(packet.get()) == 0) {
    EXPECT_NE(packet->stream_index, demuxer.AudioIndex());
    ++packets;
  }
  EXPECT_GT(packets, 0);
}

TEST(Demuxer, FindsTheCoverBehindTheVideo) {
  MCDeMuxerBase withCover;
  ASSERT_EQ(withCover.InitDeMuxer(SamplePath(Sample::kMp4WithCover).c_str(), nullptr), 0);
  ASSERT_EQ(withCover.VideoIndex(), 0);
  Packet packet = NewPacket();
  ASSERT_EQ(withCover.GetAttachedPic(packet.get()), 0);
  EXPECT_GT(packet->size, 0);
  EXPECT_EQ(packet->stream_index, 2);

  MCDeMuxerBase plain;
  ASSERT_EQ(plain.InitDeMuxer(SamplePath(Sample::kMp4H264Aac).c_str(), nullptr), 0);
  EXPECT_EQ(plain.GetAttachedPic(packet.get()), 0);
  EXPECT_EQ(packet->size, 0);
}

TEST(Demuxer, MxfTakesTheAudioAfterFfmpegsPick) {
  const std::string& file = SamplePath(Sample::kMxfFourStreams);
  MCDeMuxerBase demuxer;
  ASSERT_EQ(demuxer.InitDeMuxer(file.c_str(), nullptr), 0);
  ASSERT_EQ(demuxer.FormatContext()->nb_streams, 4u);
  const int best = PlainBestAudio(file);
  ASSERT_GE(best, 0);
  EXPECT_EQ(demuxer.AudioIndex(), best + 1);
}

TEST(Demuxer, FailuresAreRecordedNotCrashed) {
  MCDeMuxerBase unnamed;
  EXPECT_EQ(unnamed.InitDeMuxer(nullptr, nullptr), AVERROR(EINVAL));
  EXPECT_EQ(unnamed.Error().functionName, "MCDeMuxerBase::InitDeMuxer");
  EXPECT_EQ(unnamed.FormatContext(), nullptr);

  // Nothing open: reads give empty packets, seeks fail, discards do nothing.
  Packet packet = NewPacket();
  EXPECT_EQ(unnamed.GetStreamPacket(packet.get()), 0);
  EXPECT_EQ(packet->size, 0);
  EXPECT_EQ(unnamed.GetAttachedPic(packet.get()), 0);
  unnamed.DiscardStream(0);
  EXPECT_EQ(unnamed.SeekStream(0, 0), AVERROR(EINVAL));
  EXPECT_EQ(unnamed.Error().functionName, "MCDeMuxerBase::SeekStream");
  EXPECT_EQ(unnamed.GetStreamPacket(nullptr), AVERROR(EINVAL));
  EXPECT_EQ(unnamed.VideoIndex(), -1);

  MCDeMuxerBase aborted;
  aborted.Abort();
  EXPECT_LT(aborted.InitDeMuxer(SamplePath(Sample::kMp4H264Aac).c_str(), nullptr), 0);
  EXPECT_EQ(aborted.FormatContext(), nullptr);
}

}  // namespace
