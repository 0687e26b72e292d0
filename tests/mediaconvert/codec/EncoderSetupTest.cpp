#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/codec/encoder_params.h"
#include "tests/mediaconvert/codec/codec_media.h"

namespace {

using Describe = std::function<void(AVStream&)>;

Describe Video(int width, int height, int fps) {
  return [=](AVStream& stream) {
    stream.codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream.codecpar->codec_id = AV_CODEC_ID_H264;
    stream.codecpar->width = width;
    stream.codecpar->height = height;
    stream.codecpar->format = AV_PIX_FMT_YUV420P;
    stream.time_base = AVRational{1, 1000};
    stream.r_frame_rate = stream.avg_frame_rate = AVRational{fps, 1};
  };
}

Describe Audio(int sampleRate, AVSampleFormat format, int channels) {
  return [=](AVStream& stream) {
    stream.codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    stream.codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    stream.codecpar->sample_rate = sampleRate;
    stream.codecpar->format = format;
    av_channel_layout_default(&stream.codecpar->ch_layout, channels);
    stream.time_base = AVRational{1, sampleRate};
  };
}

struct SetupCase {
  const char* name;
  AVCodecID codec;
  Describe input;
  std::function<void(MCConvertJob&)> job;
  // Applied to the chosen parameters before the encoder opens, for values the job cannot ask for.
  std::function<void(AVCodecParameters&)> tweak;
  std::function<void(const AVCodecContext&, const AVDictionary* chosen)> expect;
};

void Plain(MCConvertJob&) {}
void Untouched(AVCodecParameters&) {}

const SetupCase kCases[] = {
    {"Mp3WithoutBitRateTakesTheTopOfItsTable", AV_CODEC_ID_MP3, Audio(44100, AV_SAMPLE_FMT_S16, 2), Plain, Untouched,
     [](const AVCodecContext& c, const AVDictionary*) { EXPECT_EQ(c.bit_rate, 320000); }},
    {"Mp2At22kHzTakesTheLowRateTable", AV_CODEC_ID_MP2, Audio(22050, AV_SAMPLE_FMT_S16, 2), Plain, Untouched,
     [](const AVCodecContext& c, const AVDictionary*) {
       EXPECT_EQ(c.bit_rate, 160000);
       EXPECT_EQ(c.sample_rate, 22050);
     }},
    {"PcmIsCappedAtTheUncompressedRate", AV_CODEC_ID_PCM_S16LE, Audio(44100, AV_SAMPLE_FMT_S16, 2),
     [](MCConvertJob& j) { j.audioBitRate = 2000; }, Untouched,
     [](const AVCodecContext& c, const AVDictionary*) { EXPECT_EQ(c.bit_rate, 1411200); }},
    {"H264Quality1IsCrf17", AV_CODEC_ID_H264, Video(320, 240, 25), [](MCConvertJob& j) { j.videoQuality = 1; },
     Untouched,
     [](const AVCodecContext& c, const AVDictionary* chosen) {
       EXPECT_EQ(OptionValue(chosen, "crf"), "17");
       EXPECT_EQ(PrivateOption(c, "crf"), "17.000000");
       EXPECT_EQ(c.max_b_frames, 2);
     }},
    {"H264Quality2IsCrf23", AV_CODEC_ID_H264, Video(320, 240, 25), Plain, Untouched,
     [](const AVCodecContext&, const AVDictionary* chosen) { EXPECT_EQ(OptionValue(chosen, "crf"), "23"); }},
    {"H264Quality3IsCrf29", AV_CODEC_ID_H264, Video(320, 240, 25), [](MCConvertJob& j) { j.videoQuality = 3; },
     Untouched,
     [](const AVCodecContext&, const AVDictionary* chosen) { EXPECT_EQ(OptionValue(chosen, "crf"), "29"); }},
    {"FullHdGetsAGopOf250", AV_CODEC_ID_H264, Video(1920, 1080, 30), Plain, Untouched,
     [](const AVCodecContext& c, const AVDictionary*) {
       EXPECT_EQ(c.gop_size, 250);
       // libx264 reports its rate in whole kbit/s.
       EXPECT_EQ(c.bit_rate / 1000, 1920 * 1080 * 12 / 1000);
     }},
    {"VorbisQualityBecomesGlobalQuality", AV_CODEC_ID_VORBIS, Audio(44100, AV_SAMPLE_FMT_S16, 2),
     [](MCConvertJob& j) { j.vorbisQuality = 3; }, Untouched,
     [](const AVCodecContext& c, const AVDictionary* chosen) {
       EXPECT_EQ(OptionValue(chosen, "global_quality"), "354");
       EXPECT_EQ(OptionValue(chosen, "flags"), "+qscale");
       EXPECT_EQ(c.global_quality, 354);
       EXPECT_TRUE(c.flags & AV_CODEC_FLAG_QSCALE);
     }},
    {"FlacTakesTheCompressionLevel", AV_CODEC_ID_FLAC, Audio(44100, AV_SAMPLE_FMT_S16, 2),
     [](MCConvertJob& j) { j.flacCompressionLevel = 8; }, Untouched,
     [](const AVCodecContext& c, const AVDictionary* chosen) {
       EXPECT_EQ(OptionValue(chosen, "compression_level"), "8");
       EXPECT_EQ(c.compression_level, 8);
     }},
    {"SlowMpeg2RunsAt24WithoutBFramesInClosedGops", AV_CODEC_ID_MPEG2VIDEO, Video(320, 240, 15), Plain, Untouched,
     [](const AVCodecContext& c, const AVDictionary*) {
       EXPECT_EQ(c.time_base.num, 1);
       EXPECT_EQ(c.time_base.den, 24);
       EXPECT_EQ(c.max_b_frames, 0);
       EXPECT_TRUE(c.flags & AV_CODEC_FLAG_CLOSED_GOP);
       EXPECT_EQ(c.qmin, 23 - 15);
       EXPECT_EQ(c.qmax, 23 - 2);
     }},
    {"GifWithPaletteSelectionIsPal8", AV_CODEC_ID_GIF, Video(320, 240, 25), Plain, Untouched,
     [](const AVCodecContext& c, const AVDictionary* chosen) {
       EXPECT_EQ(OptionValue(chosen, "pal8select"), "1");
       EXPECT_EQ(c.pix_fmt, AV_PIX_FMT_PAL8);
     }},
    {"GifWithoutPaletteSelectionTakesItsFirstFormat", AV_CODEC_ID_GIF, Video(320, 240, 25),
     [](MCConvertJob& j) { j.effects.gifPaletteSelection = false; }, Untouched,
     [](const AVCodecContext& c, const AVDictionary*) { EXPECT_EQ(c.pix_fmt, c.codec->pix_fmts[0]); }},
    {"UnlistedPixelFormatBecomesTheFirstListed", AV_CODEC_ID_MPEG2VIDEO, Video(320, 240, 25), Plain,
     [](AVCodecParameters& p) { p.format = AV_PIX_FMT_YUV444P; },
     [](const AVCodecContext& c, const AVDictionary*) { EXPECT_EQ(c.pix_fmt, AV_PIX_FMT_YUV420P); }},
    {"UnlistedSoundValuesBecomeTheFirstListed", AV_CODEC_ID_MP2, Audio(11025, AV_SAMPLE_FMT_FLT, 6), Plain,
     Untouched,
     [](const AVCodecContext& c, const AVDictionary*) {
       EXPECT_EQ(c.sample_fmt, AV_SAMPLE_FMT_S16);
       EXPECT_EQ(c.sample_rate, c.codec->supported_samplerates[0]);
       EXPECT_EQ(c.ch_layout.nb_channels, c.codec->ch_layouts[0].nb_channels);
       EXPECT_EQ(c.time_base.den, c.sample_rate);
     }},
};

class EncoderSetup : public testing::TestWithParam<SetupCase> {};

TEST_P(EncoderSetup, OpensWithTheProgramsSettings) {
  const SetupCase& row = GetParam();
  FormatPtr format(avformat_alloc_context());
  AVStream* input = avformat_new_stream(format.get(), nullptr);
  row.input(*input);
  MCConvertJob job;
  row.job(job);

  AVCodecParameters* chosen = nullptr;
  AVDictionary* options = nullptr;
  AVRational timeBase{};
  ASSERT_EQ(ChooseEncoderParams(job, row.codec, input, &chosen, &options, &timeBase), 0);
  ParametersPtr parameters(chosen);
  std::unique_ptr<AVDictionary, DictionaryFree> chosenOptions(nullptr);
  {
    AVDictionary* copy = nullptr;
    av_dict_copy(&copy, options, 0);
    chosenOptions.reset(copy);
  }
  row.tweak(*parameters);

  MCEnCoderBase encoder;
  const int opened = encoder.InitEnCoder(parameters.get(), timeBase.num, timeBase.den, &options, nullptr);
  av_dict_free(&options);
  ASSERT_EQ(opened, 0) << encoder.error.functionName << ": " << encoder.error.errorText;
  row.expect(*encoder.codecContext, chosenOptions.get());
}

INSTANTIATE_TEST_SUITE_P(Codecs, EncoderSetup, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST(EncoderSetup, PickAtLeastTakesTheFirstNotBelow) {
  EXPECT_EQ(PickAtLeast({}, 44100), 44100);
  EXPECT_EQ(PickAtLeast({8000, 16000}, 44100), 16000);
  EXPECT_EQ(PickAtLeast({8000, 16000, 48000}, 44100), 48000);
  EXPECT_EQ(PickAtLeast({8000, 16000, 48000}, 16000), 16000);
}

TEST(EncoderSetup, RefusesACodecOfAnotherMediaType) {
  FormatPtr format(avformat_alloc_context());
  AVStream* input = avformat_new_stream(format.get(), nullptr);
  Audio(44100, AV_SAMPLE_FMT_S16, 2)(*input);
  AVCodecParameters* chosen = nullptr;
  AVDictionary* options = nullptr;
  AVRational timeBase{};
  EXPECT_EQ(ChooseEncoderParams(MCConvertJob{}, AV_CODEC_ID_H264, input, &chosen, &options, &timeBase),
            AVERROR(EINVAL));
  EXPECT_EQ(chosen, nullptr);
}

}  // namespace
