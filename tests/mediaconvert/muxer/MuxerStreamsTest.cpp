#include <gtest/gtest.h>

#include <memory>

#include "mediaconvert/muxer/MCMuxer.h"
#include "tests/mediaconvert/muxer/muxer_media.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct ContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

// Parameters as an encoder hands them over: FFmpeg 5.1 fills the old channel fields too.
Parameters FromEncoderContext(AVMediaType type, AVCodecID codec, int sampleRate = 0, int channels = 0) {
  std::unique_ptr<AVCodecContext, ContextFree> context(avcodec_alloc_context3(nullptr));
  context->codec_type = type;
  context->codec_id = codec;
  context->codec_tag = MKTAG('a', 'v', 'c', '1');
  context->bit_rate = 64000;
  if (type == AVMEDIA_TYPE_AUDIO) {
    context->sample_rate = sampleRate;
    av_channel_layout_default(&context->ch_layout, channels);
  } else {
    context->width = 320;
    context->height = 240;
  }
  Parameters parameters(avcodec_parameters_alloc());
  avcodec_parameters_from_context(parameters.get(), context.get());
  return parameters;
}

int ChannelsSeenByACodec(const AVCodecParameters& parameters) {
  std::unique_ptr<AVCodecContext, ContextFree> context(avcodec_alloc_context3(nullptr));
  avcodec_parameters_to_context(context.get(), &parameters);
  return context->ch_layout.nb_channels;
}

TEST(MuxerDefaultCodecs, FollowTheContainerWithThisProgramsChoices) {
  struct Case {
    const char* file;
    AVCodecID video, audio, text, bitmap;
  };
  const Case cases[] = {
      {"a.mkv", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, AV_CODEC_ID_ASS, AV_CODEC_ID_DVD_SUBTITLE},
      {"a.mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, AV_CODEC_ID_MOV_TEXT, AV_CODEC_ID_DVD_SUBTITLE},
      {"a.mov", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, AV_CODEC_ID_MOV_TEXT, AV_CODEC_ID_NONE},
      {"a.3gp", AV_CODEC_ID_H263, AV_CODEC_ID_AMR_NB, AV_CODEC_ID_MOV_TEXT, AV_CODEC_ID_NONE},
      {"a.webm", AV_CODEC_ID_VP8, AV_CODEC_ID_OPUS, AV_CODEC_ID_WEBVTT, AV_CODEC_ID_NONE},
      {"a.ts", AV_CODEC_ID_H264, AV_CODEC_ID_MP2, AV_CODEC_ID_NONE, AV_CODEC_ID_NONE},
      {"a.avi", AV_CODEC_ID_H264, AV_CODEC_ID_MP3, AV_CODEC_ID_NONE, AV_CODEC_ID_NONE},
      {"a.rm", AV_CODEC_ID_RV20, AV_CODEC_ID_AC3, AV_CODEC_ID_NONE, AV_CODEC_ID_NONE},
      {"a.wmv", AV_CODEC_ID_MPEG4, AV_CODEC_ID_WMAV2, AV_CODEC_ID_NONE, AV_CODEC_ID_NONE},
      {"a.mpg", AV_CODEC_ID_MPEG1VIDEO, AV_CODEC_ID_MP2, AV_CODEC_ID_NONE, AV_CODEC_ID_NONE},
      {"a.mka", AV_CODEC_ID_NONE, AV_CODEC_ID_VORBIS, AV_CODEC_ID_NONE, AV_CODEC_ID_NONE},
  };
  for (const auto& c : cases) {
    MCMuxer muxer;
    ASSERT_EQ(muxer.InitOutputFmt(c.file, nullptr), 0) << c.file;
    int video = -1, audio = -1, text = -1, bitmap = -1;
    muxer.GetDefaultCodecIds(video, audio, text, bitmap);
    EXPECT_EQ(video, c.video) << c.file;
    EXPECT_EQ(audio, c.audio) << c.file;
    EXPECT_EQ(text, c.text) << c.file;
    EXPECT_EQ(bitmap, c.bitmap) << c.file;
  }
}

TEST(MuxerAddStream, AdjustsAudioToWhatTheContainerTakes) {
  struct Case {
    const char* format;
    int rate, channels;
    int expectedRate, expectedChannels;
    std::int64_t expectedBitRate;
  };
  const Case cases[] = {
      {"flv", 48000, 6, 44100, 2, 64000},   {"flv", 22050, 1, 22050, 1, 64000},
      {"swf", 8000, 2, 44100, 2, 64000},    {"swf", 11025, 8, 11025, 2, 64000},
      {"mxf", 44100, 2, 48000, 2, 64000},   {"wtv", 22050, 2, 44100, 2, 64000},
      {"wtv", 48000, 6, 48000, 6, 64000},   {"mpeg", 44100, 2, 48000, 2, 128000},
      {"vcd", 22050, 1, 48000, 1, 128000},  {"mp4", 22050, 6, 22050, 6, 64000},
      {"matroska", 8000, 3, 8000, 3, 64000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.rate) + " Hz " + std::to_string(c.channels) + " ch");
    MCMuxer muxer;
    ASSERT_EQ(muxer.InitOutputFmt("out", c.format), 0);
    Parameters parameters = FromEncoderContext(AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC, c.rate, c.channels);
    AVRational timeBase{1, c.rate};
    ASSERT_EQ(muxer.AddStream(parameters.get(), timeBase), 0);
    const AVCodecParameters& stream = *muxer.formatContext->streams[0]->codecpar;
    EXPECT_EQ(stream.sample_rate, c.expectedRate);
    EXPECT_EQ(stream.ch_layout.nb_channels, c.expectedChannels);
    EXPECT_EQ(stream.bit_rate, c.expectedBitRate);
    // The caller sees what the container was given, also once it opens an encoder with it.
    EXPECT_EQ(parameters->sample_rate, c.expectedRate);
    EXPECT_EQ(ChannelsSeenByACodec(*parameters), c.expectedChannels);
    EXPECT_EQ(ChannelsSeenByACodec(stream), c.expectedChannels);
    EXPECT_EQ(timeBase.num, 1);
    EXPECT_EQ(timeBase.den, c.rate);
  }
}

TEST(MuxerAddStream, AdjustsVideoTimeBaseAndCoverPictures) {
  struct Case {
    const char* format;
    AVRational timeBase, expectedTimeBase;
    bool coverPicture;
  };
  const Case cases[] = {
      {"mxf", {1, 25}, {1, 30}, false},       {"mxf", {1, 50}, {1, 60}, false},
      {"mxf", {1001, 30000}, {1, 30}, false}, {"mxf", {1, 31}, {1, 60}, false},
      {"mxf", {0, 1}, {1, 30}, false},        {"mp3", {1, 90000}, {1, 90000}, true},
      {"flac", {1, 25}, {1, 25}, true},       {"mp4", {1, 25}, {1, 25}, false},
      {"matroska", {1, 50}, {1, 50}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.timeBase.num) + "/" + std::to_string(c.timeBase.den));
    MCMuxer muxer;
    ASSERT_EQ(muxer.InitOutputFmt("out", c.format), 0);
    Parameters parameters = FromEncoderContext(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_PNG);
    AVRational timeBase = c.timeBase;
    ASSERT_EQ(muxer.AddStream(parameters.get(), timeBase), 0);
    const AVStream* stream = muxer.formatContext->streams[0];
    EXPECT_EQ(av_cmp_q(stream->time_base, c.expectedTimeBase), 0);
    EXPECT_EQ(av_cmp_q(timeBase, c.expectedTimeBase), 0);
    EXPECT_EQ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0, c.coverPicture);
    EXPECT_EQ(parameters->width, 320);
  }
}

TEST(MuxerAddStream, LeavesTheCodecTagToTheContainerAndCountsStreams) {
  MCMuxer muxer;
  ASSERT_EQ(muxer.InitOutputFmt("out.mp4", nullptr), 0);
  for (int expected = 0; expected < 3; ++expected) {
    Parameters parameters = FromEncoderContext(AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264);
    AVRational timeBase{1, 25};
    EXPECT_EQ(muxer.AddStream(parameters.get(), timeBase), expected);
    EXPECT_EQ(parameters->codec_tag, 0u);
    EXPECT_EQ(parameters->codec_id, AV_CODEC_ID_H264);
  }
  EXPECT_EQ(muxer.formatContext->nb_streams, 3u);
}

TEST(MuxerAddStream, RefusesWhatItCannotAdd) {
  Parameters parameters = FromEncoderContext(AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC, 44100, 2);
  AVRational timeBase{1, 44100};

  MCMuxer withoutOutput;
  EXPECT_EQ(withoutOutput.AddStream(parameters.get(), timeBase), AVERROR(EINVAL));
  EXPECT_EQ(withoutOutput.error.code, AVERROR(EINVAL));
  EXPECT_EQ(withoutOutput.error.functionName, "MCMuxerBase::AddStream");

  MCMuxer muxer;
  ASSERT_EQ(muxer.InitOutputFmt("out.mkv", nullptr), 0);
  EXPECT_EQ(muxer.AddStream(nullptr, timeBase), AVERROR(EINVAL));

  // FFmpeg gives no stream beyond the context's limit: refused, where a null stream was used.
  muxer.formatContext->max_streams = 1;
  EXPECT_EQ(muxer.AddStream(parameters.get(), timeBase), 0);
  EXPECT_EQ(muxer.AddStream(parameters.get(), timeBase), AVERROR(ENOMEM));
  EXPECT_EQ(muxer.error.code, AVERROR(ENOMEM));
  EXPECT_EQ(muxer.error.functionName, "MCMuxerBase::AddStream");
  EXPECT_EQ(muxer.error.errorText, "Cannot allocate memory");
}

}  // namespace
