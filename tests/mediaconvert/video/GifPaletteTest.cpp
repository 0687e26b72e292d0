#include <gtest/gtest.h>

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
}

#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/muxer/MCMuxer.h"
#include "mediaconvert/video/MCImageConvertBase.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/video/video_frames.h"
#include "tests/support/media_check.h"

namespace {

struct ContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

class GifPalette : public testing::TestWithParam<bool> {};

TEST_P(GifPalette, WritesPal8PicturesThatPlay) {
  const bool paletteFile = GetParam();
  TempFolder folder;
  std::vector<FramePtr> pictures = TestPictures(folder.Path(), 160, 120, 5);
  ASSERT_EQ(pictures.size(), 5u);

  AVCodecParameters* parameters = avcodec_parameters_alloc();
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  parameters->codec_id = AV_CODEC_ID_GIF;
  parameters->width = 160;
  parameters->height = 120;
  parameters->format = AV_PIX_FMT_PAL8;
  MCEnCoderBase encoder;
  const int opened = encoder.InitEnCoder(parameters, 1, 10, nullptr, nullptr);
  avcodec_parameters_free(&parameters);
  ASSERT_EQ(opened, 0) << encoder.error.errorText;

  std::unique_ptr<AVCodecContext, ContextFree> decoder(avcodec_alloc_context3(nullptr));
  decoder->width = 160;
  decoder->height = 120;
  decoder->pix_fmt = static_cast<AVPixelFormat>(pictures[0]->format);
  decoder->pkt_timebase = AVRational{1, 10};
  decoder->framerate = AVRational{10, 1};
  MCImageConvertBase converter;
  converter.params.gifPalette = true;
  if (paletteFile) {
    converter.params.paletteFile = folder.File("palette.png");
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x64:duration=1", "-vf", "palettegen",
                           converter.params.paletteFile}));
  }
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.codecContext, -1), 0) << converter.error.errorText;
  AVFilterGraph* graph = converter.FilterGraph()->Graph();
  EXPECT_EQ(avfilter_graph_get_filter(graph, "moviepal") != nullptr, paletteFile);
  EXPECT_EQ(avfilter_graph_get_filter(graph, "palettegen") != nullptr, !paletteFile);
  EXPECT_EQ(FilterOption(graph, "palettegen", "stats_mode"), paletteFile ? "missing" : "2");  // "single"
  ASSERT_NE(avfilter_graph_get_filter(graph, "paletteuse"), nullptr);

  const std::string output = folder.File("out.gif");
  MCMuxer muxer;
  ASSERT_EQ(muxer.InitOutputFmt(output.c_str(), nullptr), 0);
  AVCodecParameters* written = avcodec_parameters_alloc();
  avcodec_parameters_from_context(written, encoder.codecContext);
  AVRational timeBase = encoder.codecContext->time_base;
  ASSERT_EQ(muxer.AddStream(written, timeBase), 0);
  avcodec_parameters_free(&written);
  ASSERT_EQ(muxer.WriteHead(), 0);
  auto writePackets = [&] {
    AVPacket* packet = av_packet_alloc();
    while (encoder.EnCodeFrame(packet) == 0) {
      av_packet_rescale_ts(packet, encoder.codecContext->time_base, timeBase);
      ASSERT_EQ(muxer.WritePacket(packet), 0);
    }
    av_packet_free(&packet);
  };
  int pal8Pictures = 0;
  for (int i = 0; i < 5; ++i) {
    pictures[i]->pts = i;
    ASSERT_EQ(converter.SendFrameConvert(pictures[i].get()), 0);
    FramePtr out(av_frame_alloc());
    while (converter.GetFrameConvert(out.get()) == 0) {
      pal8Pictures += out->format == AV_PIX_FMT_PAL8;
      ASSERT_EQ(encoder.SendFrame(out.get(), nullptr), 0);
      writePackets();
    }
  }
  ASSERT_EQ(encoder.SendFrame(nullptr, nullptr), 0);
  writePackets();
  ASSERT_EQ(muxer.WriteTrailer(), 0);

  EXPECT_EQ(pal8Pictures, 5);
  const MediaCheck check = CheckMedia(output);
  EXPECT_EQ(check.videoCodec, "gif");
  EXPECT_EQ(check.videoFrames, 5);
  EXPECT_EQ(check.decodeErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFile, GifPalette, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PaletteFile" : "PaletteFromEachPicture");
                         });

}  // namespace
