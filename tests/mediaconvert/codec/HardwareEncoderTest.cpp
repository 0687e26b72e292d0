#include <gtest/gtest.h>

#include <string>

#include "engine/media/codecs/hardware_codecs.h"
#include "mediaconvert/codec/MCEnCoderHw.h"
#include "mediaconvert/codec/hw_encoder_options.h"
#include "tests/mediaconvert/codec/codec_media.h"

namespace {

ParametersPtr H264Parameters() {
  ParametersPtr parameters(avcodec_parameters_alloc());
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  parameters->codec_id = AV_CODEC_ID_H264;
  parameters->width = 320;
  parameters->height = 240;
  parameters->format = AV_PIX_FMT_YUV420P;
  return parameters;
}

TEST(HardwareEncoder, FallsBackToSoftwareWithTheOptionsAsGiven) {
  // The machine has no GPU: every listed hardware encoder must fail for the fall-back to show.
  ASSERT_FALSE(ListHardwareEncoders(AV_CODEC_ID_H264).empty());
  AVDictionary* options = nullptr;
  av_dict_set(&options, "crf", "17", 0);
  av_dict_set(&options, "preset", "veryfast", 0);

  MCEnCoderHw encoder;
  const ParametersPtr parameters = H264Parameters();
  const int result = encoder.InitEnCoder(parameters.get(), 1, 25, &options, nullptr);
  av_dict_free(&options);

  ASSERT_EQ(result, 0) << encoder.error.functionName << ": " << encoder.error.errorText;
  EXPECT_STREQ(encoder.codecContext->codec->name, "libx264");
  EXPECT_EQ(PrivateOption(*encoder.codecContext, "crf"), "17.000000");
  EXPECT_EQ(PrivateOption(*encoder.codecContext, "preset"), "veryfast");
  // No hardware mapping survived: x264's own quantiser range and reference count stay.
  EXPECT_FALSE(encoder.codecContext->flags & AV_CODEC_FLAG_QSCALE);
  EXPECT_EQ(encoder.codecContext->max_b_frames, 2);
  EXPECT_TRUE(encoder.error.errorText.empty());
}

struct MappingCase {
  const char* encoder;
  const char* preset;
  const char* crf;  // null: none given
  const char* mappedPreset;
  const char* refs;
  int qmin;  // -1: left as the context had it
  int qmax;
  int globalQuality;  // -1: left as the context had it
  bool qscale;
};

const MappingCase kMappings[] = {
    {"h264_nvenc", "medium", "17", "medium", "2", 15, 20, -1, true},
    {"h264_nvenc", "ultrafast", nullptr, "losslesshp", "1", -1, -1, -1, false},
    {"hevc_nvenc", "veryslow", "23", "slow", "16", 21, 26, -1, true},
    {"h264_qsv", "placebo", "20", "veryslow", "16", -1, -1, 20, false},
    {"h264_qsv", "faster", nullptr, "faster", "2", -1, -1, -1, true},
    {"h264_vaapi", "fast", "29", "speed", "2", 27, 32, -1, true},
    {"h264_vaapi", "slow", nullptr, "balanced", "5", -1, -1, -1, false},
    {"h264_vaapi", "veryslow", nullptr, "quality", "16", -1, -1, -1, false},
};

class HardwareOptionMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(HardwareOptionMapping, TranslatesPresetAndQuality) {
  const MappingCase& row = GetParam();
  const AVCodec* codec = avcodec_find_encoder_by_name(row.encoder);
  ASSERT_NE(codec, nullptr);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->flags |= AV_CODEC_FLAG_QSCALE * (std::string(row.encoder).ends_with("qsv") ? 1 : 0);
  const int qmin = context->qmin;
  const int qmax = context->qmax;
  const int quality = context->global_quality;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "preset", row.preset, 0);
  if (row.crf) av_dict_set(&options, "crf", row.crf, 0);

  MapHwEncoderOptions(context, &options);

  EXPECT_EQ(OptionValue(options, "preset"), row.mappedPreset);
  EXPECT_EQ(OptionValue(options, "refs"), row.refs);
  EXPECT_EQ(av_dict_get(options, "crf", nullptr, 0), nullptr);
  EXPECT_EQ(context->qmin, row.qmin < 0 ? qmin : row.qmin);
  EXPECT_EQ(context->qmax, row.qmax < 0 ? qmax : row.qmax);
  EXPECT_EQ(context->global_quality, row.globalQuality < 0 ? quality : row.globalQuality);
  EXPECT_EQ(bool(context->flags & AV_CODEC_FLAG_QSCALE), row.qscale);
  av_dict_free(&options);
  avcodec_free_context(&context);
}

INSTANTIATE_TEST_SUITE_P(Encoders, HardwareOptionMapping, testing::ValuesIn(kMappings));

}  // namespace
