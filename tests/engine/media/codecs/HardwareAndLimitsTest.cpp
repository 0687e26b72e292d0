#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/codecs/audio_codec_limits.h"
#include "engine/media/codecs/hardware_codecs.h"
#include "engine/media/codecs/stream_setup.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

using Names = std::vector<std::string>;

TEST(HardwareCodecs, ListsEncoderCandidatesInTrialOrder) {
  // The AMD runtime does not exist on this system, so its encoders are never offered.
  ASSERT_FALSE(GetAmfRuntimeVersionOk());
  const std::pair<int, Names> cases[] = {
      {AV_CODEC_ID_MPEG2VIDEO, {"mpeg2_qsv"}},
      {AV_CODEC_ID_MJPEG, {"mjpeg_qsv"}},
      {AV_CODEC_ID_H264, {"h264_nvenc", "h264_qsv"}},
      {AV_CODEC_ID_VP9, {"vp9_qsv"}},
      {AV_CODEC_ID_HEVC, {"hevc_nvenc", "hevc_qsv"}},
      {AV_CODEC_ID_AAC, {}},
      {AV_CODEC_ID_MPEG4, {}},
  };
  for (const auto& [codec, names] : cases) EXPECT_EQ(ListHardwareEncoders(codec), names) << codec;

  Names pushed;
  PushEncoderName(pushed, "h264_nvenc");
  PushVp9QsvName(pushed);
  EXPECT_EQ(pushed, (Names{"h264_nvenc", "vp9_qsv"}));
}

TEST(HardwareCodecs, ListsOnlyDecodersWhoseDeviceOpens) {
  const bool qsv = HasHwDevice(AV_HWDEVICE_TYPE_QSV);
  const bool cuda = HasHwDevice(AV_HWDEVICE_TYPE_CUDA);
  for (int codec : {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_VP9}) {
    for (const std::string& name : ListHardwareDecoders(codec)) {
      const bool isQsv = name.ends_with("_qsv"), isCuvid = name.ends_with("_cuvid");
      EXPECT_TRUE((isQsv && qsv) || (isCuvid && cuda)) << name;
      const AVCodec* decoder = avcodec_find_decoder_by_name(name.c_str());
      ASSERT_NE(decoder, nullptr) << name;
      EXPECT_EQ(decoder->id, codec);
    }
    if (!qsv && !cuda) {
      EXPECT_TRUE(ListHardwareDecoders(codec).empty());
    }
  }
  EXPECT_TRUE(ListHardwareDecoders(AV_CODEC_ID_NONE).empty());
}

TEST(AudioCodecLimits, BringsSettingsWithinWhatEncodersTake) {
  struct Case {
    int codec;
    std::int64_t bitRate;
    int sampleRate, channels;
    std::int64_t expectedBitRate;
    int expectedSampleRate, expectedChannels;
  };
  const Case cases[] = {
      {AV_CODEC_ID_AMR_NB, 12200, 44100, 2, 12200, 8000, 1},
      {AV_CODEC_ID_MP2, 150000, 44100, 2, 160000, 44100, 2},   // between table values: next one up
      {AV_CODEC_ID_MP2, 500000, 48000, 2, 384000, 48000, 2},   // above the highest
      {AV_CODEC_ID_MP2, 8000, 44100, 2, 8000, 24000, 2},       // a low-rate bit rate lowers the sample rate
      {AV_CODEC_ID_MP2, 192000, 22050, 2, 192000, 48000, 2},   // a standard bit rate raises it
      {AV_CODEC_ID_MP2, 190000, 44100, 1, 192000, 44100, 1},
      {AV_CODEC_ID_MP3, 128000, 22050, 2, 128000, 32000, 2},
      {AV_CODEC_ID_MP3, 144000, 44100, 2, 144000, 24000, 2},
      {AV_CODEC_ID_MP3, 16000, 44100, 1, 16000, 8000, 1},
      {AV_CODEC_ID_MP3, 48000, 44100, 2, 48000, 32000, 2},
      {AV_CODEC_ID_MP3, 64000, 11025, 2, 64000, 11025, 2},
      {AV_CODEC_ID_AC3, 48000, 48000, 6, 48000, 32000, 6},    // sample rate not below the bit rate
      {AV_CODEC_ID_AC3, 32000, 44100, 6, 32000, 32000, 4},
      {AV_CODEC_ID_AC3, 192000, 48000, 6, 192000, 48000, 6},
      {AV_CODEC_ID_AAC, 1, 7, 9, 1, 7, 9},
  };
  for (const auto& c : cases) {
    std::int64_t bitRate = c.bitRate;
    int sampleRate = c.sampleRate, channels = c.channels;
    GetAudioCodecLimits(c.codec, bitRate, sampleRate, channels);
    EXPECT_EQ(bitRate, c.expectedBitRate) << c.codec << " " << c.bitRate;
    EXPECT_EQ(sampleRate, c.expectedSampleRate) << c.codec << " " << c.bitRate;
    EXPECT_EQ(channels, c.expectedChannels) << c.codec << " " << c.bitRate;
  }
}

TEST(AudioCodecLimits, SearchesRateTables) {
  const int table[] = {32, 48, 64};
  EXPECT_EQ(IndexOfRate(table, 48), 1);
  EXPECT_EQ(IndexOfRate(table, 50), -1);
  EXPECT_EQ(LowerBoundIndex(table, 10), 0);
  EXPECT_EQ(LowerBoundIndex(table, 48), 1);
  EXPECT_EQ(LowerBoundIndex(table, 50), 2);
  EXPECT_EQ(LowerBoundIndex(table, 99), 3);
}

TEST(StreamSetup, CopiesAnOpenedEncoderToItsStream) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  ASSERT_NE(codec, nullptr);
  AVCodecContext* encoder = avcodec_alloc_context3(codec);
  encoder->width = 320;
  encoder->height = 240;
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->time_base = AVRational{1, 30};
  encoder->bit_rate = 500000;
  encoder->rc_max_rate = 800000;
  encoder->rc_buffer_size = 1000000;
  encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  ASSERT_EQ(avcodec_open2(encoder, codec, nullptr), 0);
  AVFormatContext* output = nullptr;
  ASSERT_GE(avformat_alloc_output_context2(&output, nullptr, "mp4", nullptr), 0);
  AVStream* stream = avformat_new_stream(output, nullptr);

  CopyEncoderToStream(stream, encoder);
  EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_H264);
  EXPECT_EQ(stream->codecpar->width, 320);
  EXPECT_EQ(stream->codecpar->extradata_size, encoder->extradata_size);
  EXPECT_GT(stream->codecpar->extradata_size, 0);
  EXPECT_EQ(av_cmp_q(stream->time_base, AVRational{1, 30}), 0);
  EXPECT_EQ(av_cmp_q(stream->avg_frame_rate, AVRational{30, 1}), 0);
  EXPECT_EQ(av_cmp_q(stream->r_frame_rate, AVRational{30, 1}), 0);
  ASSERT_GT(encoder->nb_coded_side_data, 0);
  size_t size = 0;
  const uint8_t* copied = av_stream_get_side_data(stream, encoder->coded_side_data[0].type, &size);
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(size, encoder->coded_side_data[0].size);
  EXPECT_EQ(std::memcmp(copied, encoder->coded_side_data[0].data, size), 0);
  CopyEncoderToStream(nullptr, encoder);  // ignored

  avformat_free_context(output);
  avcodec_free_context(&encoder);
}

}  // namespace
