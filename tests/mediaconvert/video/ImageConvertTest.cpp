#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavutil/opt.h>
}

#include "mediaconvert/video/MCImageConvertBase.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/video/video_frames.h"

namespace {

struct CodecContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using ContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;

ContextPtr Decoder(int width, int height, AVRational aspect, int fps) {
  ContextPtr context(avcodec_alloc_context3(nullptr));
  context->width = width;
  context->height = height;
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->sample_aspect_ratio = aspect;
  context->framerate = AVRational{fps, 1};
  context->pkt_timebase = AVRational{1, fps};
  return context;
}

ContextPtr Encoder(int width, int height, int fps) {
  ContextPtr context(avcodec_alloc_context3(nullptr));
  context->width = width;
  context->height = height;
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->framerate = AVRational{fps, 1};
  context->time_base = AVRational{1, fps};
  return context;
}

std::string Option(const MCImageConvertBase& converter, const char* instance, const char* key) {
  return FilterOption(converter.FilterGraph()->Graph(), instance, key);
}

struct FitCase {
  const char* name;
  int width, height;
  AVRational aspect;
  int outWidth, outHeight;
  MCFittedRect fitted;
  const char* scaleWidth;  // "missing": no scale stage
  const char* padX;
};

const FitCase kFits[] = {
    {"WideIntoSmaller", 1920, 1080, {0, 1}, 1280, 720, {1280, 720, 0, 0}, "1280", "0"},
    {"PortraitGetsSideBars", 1080, 1920, {1, 1}, 1280, 720, {404, 720, 438, 0}, "404", "438"},
    {"NonSquarePixelsAreScaled", 1440, 1080, {4, 3}, 1920, 1080, {1920, 1080, 0, 0}, "1920", "0"},
    {"SameSizeNeedsNoStage", 640, 360, {0, 1}, 640, 360, {640, 360, 0, 0}, "missing", "missing"},
};

class Fitting : public testing::TestWithParam<FitCase> {};

TEST_P(Fitting, FitsAndBuildsScaleAndPad) {
  const FitCase& row = GetParam();
  EXPECT_EQ(MCImageConvertBase::FitRect(row.width, row.height, row.outWidth, row.outHeight, row.aspect.num,
                                        row.aspect.den),
            row.fitted);
  MCImageConvertBase converter;
  const ContextPtr decoder = Decoder(row.width, row.height, row.aspect, 25);
  const ContextPtr encoder = Encoder(row.outWidth, row.outHeight, 25);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0) << converter.error.errorText;
  EXPECT_EQ(Option(converter, "scale0", "w"), row.scaleWidth);
  EXPECT_EQ(Option(converter, "pad1", "x"), row.padX);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Fitting, testing::ValuesIn(kFits),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

class ImageTiming : public testing::Test {
 protected:
  // Sends the picture and takes out everything that is ready.
  int Send(MCImageConvertBase& converter, AVFrame* picture) {
    const int result = converter.SendFrameConvert(picture);
    for (;;) {
      FramePtr out(av_frame_alloc());
      if (converter.GetFrameConvert(out.get()) != 0) break;
      out_.push_back(std::move(out));
    }
    return result;
  }

  FramePtr Picture(int width, int height, std::int64_t pts) {
    if (pictures_[{width, height}].empty()) pictures_[{width, height}] = TestPictures(folder_.Path(), width, height, 1);
    FramePtr picture(av_frame_clone(pictures_[{width, height}].front().get()));
    picture->pts = pts;
    return picture;
  }

  TempFolder folder_;
  std::map<std::pair<int, int>, std::vector<FramePtr>> pictures_;
  std::vector<FramePtr> out_;
};

TEST_F(ImageTiming, FifteenIntoThirtyGivesEachPictureTwice) {
  MCImageConvertBase converter;
  const ContextPtr decoder = Decoder(160, 120, {0, 1}, 15);
  const ContextPtr encoder = Encoder(160, 120, 30);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  std::vector<FramePtr> pictures = TestPictures(folder_.Path(), 160, 120, 4);
  ASSERT_EQ(pictures.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    pictures[i]->pts = i;
    ASSERT_EQ(Send(converter, pictures[i].get()), 0);
  }
  // The last picture waits for its successor; the three before it came out twice each.
  ASSERT_GE(out_.size(), 6u);
  for (std::size_t i = 0; i < out_.size(); ++i) EXPECT_EQ(out_[i]->pts, std::int64_t(i));
  for (std::size_t i = 0; i + 1 < 6; i += 2) EXPECT_EQ(out_[i]->buf[0]->data, out_[i + 1]->buf[0]->data) << i;
  EXPECT_NE(out_[1]->buf[0]->data, out_[2]->buf[0]->data);
}

TEST_F(ImageTiming, SizeChangeRebuildsAndStampsGoOn) {
  MCImageConvertBase converter;
  const ContextPtr decoder = Decoder(1280, 720, {0, 1}, 25);
  const ContextPtr encoder = Encoder(1280, 720, 25);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  EXPECT_EQ(Option(converter, "scale0", "w"), "missing");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Send(converter, Picture(1280, 720, i).get()), 0);
  const MCVideoFilterGraph* before = converter.FilterGraph();
  for (int i = 3; i < 6; ++i) ASSERT_EQ(Send(converter, Picture(1920, 1080, i).get()), 0);
  EXPECT_NE(converter.FilterGraph(), before);
  EXPECT_EQ(Option(converter, "scale0", "w"), "1280");
  ASSERT_GE(out_.size(), 5u);
  for (std::size_t i = 0; i < out_.size(); ++i) {
    EXPECT_EQ(out_[i]->pts, std::int64_t(i));
    EXPECT_EQ(out_[i]->width, 1280);
  }
}

TEST_F(ImageTiming, PictureWithoutStampIsDropped) {
  MCImageConvertBase converter;
  const ContextPtr decoder = Decoder(160, 120, {0, 1}, 25);
  const ContextPtr encoder = Encoder(160, 120, 25);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  EXPECT_EQ(Send(converter, Picture(160, 120, AV_NOPTS_VALUE).get()), AVERROR(EAGAIN));
  EXPECT_TRUE(out_.empty());
}

TEST_F(ImageTiming, AnHourJumpMakesNoCopiesButTheOpeningGapIsFilled) {
  MCImageConvertBase converter;
  const ContextPtr decoder = Decoder(160, 120, {0, 1}, 25);
  const ContextPtr encoder = Encoder(160, 120, 25);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  // The first picture 12 s after the start: 12 s of it are held.
  ASSERT_EQ(Send(converter, Picture(160, 120, 12 * 25).get()), 0);
  ASSERT_EQ(Send(converter, Picture(160, 120, 12 * 25 + 1).get()), 0);
  // Slots 0 to 299 hold it, slot 300 is its own, 301 the next picture's.
  ASSERT_EQ(out_.size(), 12u * 25 + 2);
  for (std::size_t i = 0; i < out_.size(); ++i) EXPECT_EQ(out_[i]->pts, std::int64_t(i));

  out_.clear();
  ASSERT_EQ(Send(converter, Picture(160, 120, 3600 * 25).get()), 0);
  ASSERT_EQ(Send(converter, Picture(160, 120, 3600 * 25 + 1).get()), 0);
  ASSERT_LE(out_.size(), 3u);
  EXPECT_EQ(out_.front()->pts, 3600 * 25);
}

TEST_F(ImageTiming, LogoGoneBeforeASizeChangeFailsThatPictureAndEveryLater) {
  const std::string logo = folder_.File("logo.png");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=64x32", "-frames:v", "1", logo}));
  MCImageConvertBase converter;
  converter.params.logoOn = true;
  converter.params.logoPictureFile = logo;
  const ContextPtr decoder = Decoder(1280, 720, {0, 1}, 25);
  const ContextPtr encoder = Encoder(1280, 720, 25);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  ASSERT_EQ(Send(converter, Picture(1280, 720, 0).get()), 0);
  std::filesystem::remove(logo);

  const int failed = Send(converter, Picture(1920, 1080, 1).get());
  EXPECT_LT(failed, 0);
  EXPECT_NE(failed, AVERROR(EAGAIN));
  EXPECT_EQ(converter.error.functionName, "MCImageConvertBase::ConfigureFilter");
  EXPECT_EQ(Send(converter, Picture(1920, 1080, 2).get()), failed);
  EXPECT_EQ(Send(converter, Picture(1280, 720, 3).get()), failed);
}

}  // namespace
