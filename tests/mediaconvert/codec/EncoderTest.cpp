#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/muxer/MCMuxer.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/codec/codec_media.h"
#include "tests/support/media_check.h"

namespace {

// Everything the encoder gives, into `muxer`'s only stream.
int WriteEncoded(MCEnCoderBase& encoder, MCMuxer& muxer, AVRational streamTimeBase) {
  PacketPtr packet(av_packet_alloc());
  int result = 0;
  while ((result = encoder.EnCodeFrame(packet.get())) == 0) {
    av_packet_rescale_ts(packet.get(), encoder.codecContext->time_base, streamTimeBase);
    packet->stream_index = 0;
    if (muxer.WritePacket(packet.get()) < 0) return -1;
  }
  return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
}

// Opens `output` with one stream for the encoder and writes its header.
AVRational StartOutput(MCMuxer& muxer, const std::string& output, const MCEnCoderBase& encoder) {
  EXPECT_EQ(muxer.InitOutputFmt(output.c_str(), nullptr), 0);
  ParametersPtr parameters(avcodec_parameters_alloc());
  avcodec_parameters_from_context(parameters.get(), encoder.codecContext);
  AVRational timeBase = encoder.codecContext->time_base;
  EXPECT_EQ(muxer.AddStream(parameters.get(), timeBase), 0);
  EXPECT_EQ(muxer.WriteHead(), 0);
  return timeBase;
}

TEST(Encoder, SilencesNotANumberAndInfiniteSamples) {
  TempFolder folder;
  ParametersPtr parameters(avcodec_parameters_alloc());
  parameters->codec_type = AVMEDIA_TYPE_AUDIO;
  parameters->codec_id = AV_CODEC_ID_PCM_F32LE;
  parameters->sample_rate = 8000;
  parameters->format = AV_SAMPLE_FMT_FLT;
  av_channel_layout_default(&parameters->ch_layout, 1);
  MCEnCoderBase encoder;
  ASSERT_EQ(encoder.InitEnCoder(parameters.get(), 1, 8000, nullptr, nullptr), 0);
  MCMuxer muxer;
  const AVRational timeBase = StartOutput(muxer, folder.File("out.wav"), encoder);

  FramePtr frame(av_frame_alloc());
  frame->format = AV_SAMPLE_FMT_FLT;
  frame->sample_rate = 8000;
  frame->nb_samples = 800;
  av_channel_layout_default(&frame->ch_layout, 1);
  ASSERT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
  auto* samples = reinterpret_cast<float*>(frame->data[0]);
  for (int i = 0; i < 800; ++i) samples[i] = 0.5f;
  samples[10] = std::numeric_limits<float>::quiet_NaN();
  samples[20] = std::numeric_limits<float>::infinity();
  samples[30] = -std::numeric_limits<float>::infinity();
  frame->pts = 0;
  ASSERT_EQ(encoder.SendFrame(frame.get(), nullptr), 0);
  ASSERT_EQ(encoder.SendFrame(nullptr, nullptr), 0);
  ASSERT_EQ(WriteEncoded(encoder, muxer, timeBase), 0);
  ASSERT_EQ(muxer.WriteTrailer(), 0);

  const MediaCheck check = CheckMedia(folder.File("out.wav"));
  ASSERT_EQ(check.firstChannel.size(), 800u);
  for (int i : {10, 20, 30}) EXPECT_EQ(check.firstChannel[i], 0.0f) << "sample " << i;
  EXPECT_FLOAT_EQ(check.firstChannel[11], 0.5f);
}

TEST(Encoder, ReopenedEncoderKeepsItsSettingsAndWritesAValidStream) {
  TempFolder folder;
  ParametersPtr parameters(avcodec_parameters_alloc());
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  parameters->codec_id = AV_CODEC_ID_H264;
  parameters->width = 320;
  parameters->height = 240;
  parameters->format = AV_PIX_FMT_YUV420P;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "crf", "29", 0);
  // Matroska wants the stream's headers up front: the reopened encoder must make them again.
  av_dict_set(&options, "flags", "+global_header", 0);
  MCEnCoderBase encoder;
  ASSERT_EQ(encoder.InitEnCoder(parameters.get(), 1, 25, &options, nullptr), 0);
  av_dict_free(&options);
  const AVCodecContext* first = encoder.codecContext;
  const int gop = first->gop_size;

  ASSERT_EQ(encoder.ReopenEnCoder(), 0) << encoder.error.errorText;
  const AVCodecContext& reopened = *encoder.codecContext;
  EXPECT_NE(&reopened, first);
  EXPECT_EQ(reopened.width, 320);
  EXPECT_EQ(reopened.height, 240);
  EXPECT_EQ(av_cmp_q(reopened.time_base, AVRational{1, 25}), 0);
  EXPECT_EQ(reopened.gop_size, gop);
  EXPECT_EQ(reopened.max_b_frames, 2);
  EXPECT_EQ(PrivateOption(reopened, "crf"), "29.000000");

  MCMuxer muxer;
  const AVRational timeBase = StartOutput(muxer, folder.File("out.mkv"), encoder);
  for (int i = 0; i < 25; ++i) {
    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 320;
    frame->height = 240;
    ASSERT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    for (int plane = 0; plane < 3; ++plane) {
      const int rows = plane ? 120 : 240;
      for (int y = 0; y < rows; ++y) std::fill_n(frame->data[plane] + y * frame->linesize[plane], frame->linesize[plane], i * 9);
    }
    frame->pts = i;
    ASSERT_EQ(encoder.SendFrame(frame.get(), nullptr), 0);
    ASSERT_EQ(WriteEncoded(encoder, muxer, timeBase), 0);
  }
  ASSERT_EQ(encoder.SendFrame(nullptr, nullptr), 0);
  ASSERT_EQ(WriteEncoded(encoder, muxer, timeBase), 0);
  ASSERT_EQ(muxer.WriteTrailer(), 0);

  const MediaCheck check = CheckMedia(folder.File("out.mkv"));
  EXPECT_EQ(check.videoCodec, "h264");
  EXPECT_EQ(check.videoFrames, 25);
  EXPECT_EQ(check.width, 320);
  EXPECT_EQ(check.decodeErrors, 0);
}

}  // namespace
