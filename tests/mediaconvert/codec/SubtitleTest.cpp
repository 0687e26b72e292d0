#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/media/demux/MCDeMuxerBase.h"
#include "mediaconvert/codec/MCDeCoderBase.h"
#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/codec/encoder_params.h"
#include "mediaconvert/muxer/MCMuxer.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/codec/codec_media.h"

namespace {

// The second cue has no length: its end is only known from the third one's start.
constexpr char kSrt[] =
    "1\n00:00:00,500 --> 00:00:01,500\nfirst\n\n"
    "2\n00:00:02,000 --> 00:00:02,000\nsecond\n\n"
    "3\n00:00:03,000 --> 00:00:04,000\nthird\n\n";

struct Timing {
  double start;  // s
  double length;  // s
};

class TextSubtitles : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_.File("subs.srt")) << kSrt;
    ASSERT_TRUE(RunFfmpeg({"-i", folder_.File("subs.srt"), "-c:s", "srt", folder_.File("subs.mkv")}));
    ASSERT_EQ(demuxer_.InitDeMuxer(folder_.File("subs.mkv").c_str(), nullptr), 0);
    ASSERT_GE(demuxer_.SubtitleIndex(), 0);
    stream_ = demuxer_.FormatContext()->streams[demuxer_.SubtitleIndex()];
    ASSERT_EQ(decoder_.InitDeCoder(stream_->codecpar, stream_->time_base.num, stream_->time_base.den, nullptr), 0);
  }

  // Every decoded subtitle, in order, handed to `take`.
  void Decode(const std::function<void(AVSubtitle&)>& take) {
    PacketPtr packet(av_packet_alloc());
    AVSubtitle subtitle{};
    bool more = true;
    while (more) {
      more = demuxer_.GetStreamPacket(packet.get()) == 0 && packet->data;
      decoder_.SendPacket(more ? packet.get() : nullptr);
      int result = 0;
      while ((result = decoder_.ReceiveFrame(nullptr, &subtitle)) == 0) take(subtitle);
      av_packet_unref(packet.get());
      if (!more) {
        EXPECT_EQ(result, AVERROR_EOF);
      }
    }
    avsubtitle_free(&subtitle);
  }

  TempFolder folder_;
  MCDeMuxerBase demuxer_;
  MCDeCoderBase decoder_;
  AVStream* stream_ = nullptr;
};

TEST_F(TextSubtitles, ASubtitleWithoutEndEndsWhereTheNextStarts) {
  std::vector<Timing> timings;
  Decode([&](AVSubtitle& s) { timings.push_back({s.pts / 1e6, s.end_display_time / 1e3}); });
  ASSERT_EQ(timings.size(), 3u);
  const Timing expected[] = {{0.5, 1.0}, {2.0, 1.0}, {3.0, 1.0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(timings[i].start, expected[i].start) << i;
    EXPECT_DOUBLE_EQ(timings[i].length, expected[i].length) << i;
  }
}

class TextSubtitleEncoding : public TextSubtitles, public testing::WithParamInterface<AVCodecID> {};

TEST_P(TextSubtitleEncoding, KeepsTheTiming) {
  const std::string output = folder_.File(GetParam() == AV_CODEC_ID_MOV_TEXT ? "out.mp4" : "out.mkv");
  AVCodecParameters* chosen = nullptr;
  AVDictionary* options = nullptr;
  AVRational timeBase{};
  ASSERT_EQ(ChooseEncoderParams(MCConvertJob{}, GetParam(), stream_, &chosen, &options, &timeBase), 0);
  ParametersPtr parameters(chosen);
  MCEnCoderBase encoder;
  ASSERT_EQ(encoder.InitEnCoder(parameters.get(), timeBase.num, timeBase.den, &options, decoder_.codecContext), 0)
      << encoder.error.errorText;
  av_dict_free(&options);
  MCMuxer muxer;
  ASSERT_EQ(muxer.InitOutputFmt(output.c_str(), nullptr), 0);
  ParametersPtr written(avcodec_parameters_alloc());
  avcodec_parameters_from_context(written.get(), encoder.codecContext);
  AVRational streamTimeBase = timeBase;
  ASSERT_EQ(muxer.AddStream(written.get(), streamTimeBase), 0);
  ASSERT_EQ(muxer.WriteHead(), 0);

  Decode([&](AVSubtitle& subtitle) {
    ASSERT_EQ(encoder.SendFrame(nullptr, &subtitle), 0);
    PacketPtr packet(av_packet_alloc());
    while (encoder.EnCodeFrame(packet.get()) == 0) {
      av_packet_rescale_ts(packet.get(), encoder.codecContext->time_base, streamTimeBase);
      ASSERT_EQ(muxer.WritePacket(packet.get()), 0);
    }
  });
  ASSERT_EQ(muxer.WriteTrailer(), 0);

  const Json::Value probe = ProbeWithFfprobe(output, {"-show_packets"});
  // MP4 fills the gaps between timed texts with empty two-byte samples of its own.
  std::vector<Json::Value> packets;
  for (const Json::Value& packet : probe["packets"]) {
    if (std::stoi(packet["size"].asString()) > 2) packets.push_back(packet);
  }
  ASSERT_EQ(packets.size(), 3u);
  const Timing expected[] = {{0.5, 1.0}, {2.0, 1.0}, {3.0, 1.0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(std::stod(packets[i]["pts_time"].asString()), expected[i].start) << i;
    EXPECT_DOUBLE_EQ(std::stod(packets[i]["duration_time"].asString()), expected[i].length) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Codecs, TextSubtitleEncoding, testing::Values(AV_CODEC_ID_ASS, AV_CODEC_ID_MOV_TEXT),
                         [](const testing::TestParamInfo<AVCodecID>& info) {
                           return std::string(avcodec_get_name(info.param));
                         });

// A 64×32 bitmap of four colours at (100, 400), shown at `start` for `lengthMs` (UINT32_MAX: unset).
AVSubtitle BitmapSubtitle(std::int64_t start, std::uint32_t lengthMs) {
  AVSubtitle subtitle{};
  subtitle.pts = start;
  subtitle.end_display_time = lengthMs;
  subtitle.num_rects = 1;
  subtitle.rects = static_cast<AVSubtitleRect**>(av_mallocz(sizeof(AVSubtitleRect*)));
  AVSubtitleRect* rect = subtitle.rects[0] = static_cast<AVSubtitleRect*>(av_mallocz(sizeof(AVSubtitleRect)));
  rect->type = SUBTITLE_BITMAP;
  rect->x = 100;
  rect->y = 400;
  rect->w = 64;
  rect->h = 32;
  rect->nb_colors = 4;
  rect->linesize[0] = 64;
  rect->data[0] = static_cast<std::uint8_t*>(av_malloc(64 * 32));
  for (int i = 0; i < 64 * 32; ++i) rect->data[0][i] = static_cast<std::uint8_t>((i / 8) % 4);
  rect->data[1] = static_cast<std::uint8_t*>(av_mallocz(4 * 4));
  const std::uint32_t palette[4] = {0x00000000, 0xffffffff, 0xff000000, 0xffff0000};
  std::memcpy(rect->data[1], palette, sizeof(palette));
  return subtitle;
}

TEST(BitmapSubtitles, DvbSubtitleIsShownAtItsStartAndClearedAtItsEnd) {
  ParametersPtr parameters(avcodec_parameters_alloc());
  parameters->codec_type = AVMEDIA_TYPE_SUBTITLE;
  parameters->codec_id = AV_CODEC_ID_DVB_SUBTITLE;
  parameters->width = 720;
  parameters->height = 576;
  MCEnCoderBase encoder;
  ASSERT_EQ(encoder.InitEnCoder(parameters.get(), 1, 90000, nullptr, nullptr), 0) << encoder.error.errorText;

  struct Row {
    std::int64_t start;  // µs
    std::uint32_t lengthMs;
    std::int64_t showAt;  // 1/90000 s
    std::int64_t clearAt;
  };
  const Row rows[] = {{1000000, 2000, 90000, 270000}, {5000000, UINT32_MAX, 450000, 495000}};
  for (const Row& row : rows) {
    AVSubtitle subtitle = BitmapSubtitle(row.start, row.lengthMs);
    ASSERT_EQ(encoder.SendFrame(nullptr, &subtitle), 0);
    PacketPtr show(av_packet_alloc());
    PacketPtr clear(av_packet_alloc());
    ASSERT_EQ(encoder.EnCodeFrame(show.get()), 0);
    ASSERT_EQ(encoder.EnCodeFrame(clear.get()), 0);
    PacketPtr none(av_packet_alloc());
    EXPECT_EQ(encoder.EnCodeFrame(none.get()), AVERROR(EAGAIN));
    EXPECT_EQ(show->pts, row.showAt);
    EXPECT_EQ(clear->pts, row.clearAt);
    EXPECT_EQ(clear->dts, clear->pts);
    // The clearing page carries no picture.
    EXPECT_LT(clear->size, show->size);
  }
}

}  // namespace
