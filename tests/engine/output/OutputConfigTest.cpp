// How a recording configuration becomes the settings of the libobs output, and the encoder
// choice behind it.
#include <gtest/gtest.h>

#include <obs.h>

#include <filesystem>
#include <fstream>

#include "engine/output/CObsffmpegRecOutput.h"
#include "engine/output/hardware_encoder.h"
#include "engine/output/rate_control.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/output/fixture/MessageBoxLog.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

class OutputConfig : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    output_ = std::make_unique<CObsffmpegRecOutput>();
  }
  void TearDown() override {
    output_.reset();
    EngineOnTestDisplay::TearDown();
  }

  ObsDataRef Settings() {
    ObsOutputRef out(obs_get_output_by_name(output_->GetName().c_str()));
    return ObsDataRef(obs_output_get_settings(out.get()));
  }
  long long Int(const char* key) { return obs_data_get_int(Settings().get(), key); }
  std::string String(const char* key) { return obs_data_get_string(Settings().get(), key); }
  bool Written(const char* key) { return obs_data_has_user_value(Settings().get(), key); }

  RecOutputConfig Config(const std::string& path) {
    RecOutputConfig c;
    c.path = path;
    c.useHardwareEncoder = false;
    return c;
  }

  TempFolder folder_;
  std::unique_ptr<CObsffmpegRecOutput> output_;
};

TEST_F(OutputConfig, PlainFileWritesItsPathFormatAndEncoders) {
  const std::string path = folder_.File("a.mp4");
  ASSERT_TRUE(output_->SetConfig(Config(path)));
  EXPECT_EQ(String(kOutKeyUrl), path);
  EXPECT_EQ(String(kOutKeyFormatName), "mp4");
  EXPECT_EQ(Int(kOutKeyGopSize), 300);  // 30 frames per second
  EXPECT_EQ(String(kOutKeyVideoEncoder), "libx264");
  EXPECT_EQ(Int(kOutKeyVideoEncoderId), AV_CODEC_ID_H264);
  EXPECT_EQ(Int(kOutKeyAudioEncoderId), AV_CODEC_ID_AAC);
  EXPECT_EQ(Int(kOutKeyScaleWidth), -1);
  EXPECT_EQ(output_->GetConfig().path, path);
}

TEST_F(OutputConfig, SegmentPathsAreJoinedWithOneSeparator) {
  for (const std::string& dir : {folder_.Path(), folder_.Path() + "/"}) {
    RecOutputConfig c = Config(folder_.File("whole.mp4"));
    c.segmentDuration = 600;
    c.segmentFolder = dir;
    c.segmentFileName = "a";
    c.extension = "mp4";
    ASSERT_TRUE(output_->SetConfig(c)) << dir;
    EXPECT_EQ(String(kOutKeyUrl), folder_.File("a.mp4")) << dir;
    EXPECT_EQ(String(kOutKeySubsectionDir), dir);
    EXPECT_EQ(Int(kOutKeySubsectionDuration), 600);
  }
}

TEST_F(OutputConfig, LimitsBeyondThirtyTwoBitsReachTheOutputWhole) {
  RecOutputConfig c = Config(folder_.File("a.mp4"));
  c.limitDuration = 30LL * 86400000;
  c.limitFileSize = 1LL << 32;
  c.segmentFileSize = (1LL << 31) + 5;
  ASSERT_TRUE(output_->SetConfig(c));
  EXPECT_EQ(Int(kOutKeyLimitDuration), 30LL * 86400000);
  EXPECT_EQ(Int(kOutKeyLimitFileSize), 1LL << 32);
  EXPECT_EQ(Int(kOutKeySubsectionFileSize), (1LL << 31) + 5);
}

TEST_F(OutputConfig, UnusableRecordsAreRefusedButKept) {
  RecOutputConfig segmentsWithoutExtension = Config(folder_.File("a.mp4"));
  segmentsWithoutExtension.segmentDuration = 600;
  segmentsWithoutExtension.segmentFolder = folder_.Path();
  segmentsWithoutExtension.segmentFileName = "a";
  segmentsWithoutExtension.videoWatermarkOn = true;
  segmentsWithoutExtension.videoWatermarkPath = "/tmp/mark.png";
  EXPECT_FALSE(output_->SetConfig(segmentsWithoutExtension));
  EXPECT_EQ(String(kOutKeyVideoWatermarkPath), "/tmp/mark.png");
  EXPECT_TRUE(obs_data_get_bool(Settings().get(), kOutKeyVideoIsAddWatermark));
  EXPECT_FALSE(Written(kOutKeyUrl));
  EXPECT_FALSE(Written(kOutKeyScaleWidth));
  EXPECT_EQ(output_->GetConfig().segmentFileName, "a");

  EXPECT_FALSE(output_->SetConfig(Config("")));
  // No muxer for the extension: nothing of the file is written and the record is refused.
  EXPECT_FALSE(output_->SetConfig(Config(folder_.File("a.notaformat"))));
  EXPECT_FALSE(Written(kOutKeyUrl));
}

TEST_F(OutputConfig, SoftwareEncoderUsesQuantiserRangeOfTheLevel) {
  struct Case {
    int level;
    int qmin, qmax;
  } cases[] = {{1, 30, 40}, {3, 25, 30}, {5, 10, 25}, {9, 10, 25}};
  for (const Case& k : cases) {
    RecOutputConfig c = Config(folder_.File("a.mp4"));
    c.qualityLevel = k.level;
    ASSERT_TRUE(output_->SetConfig(c));
    EXPECT_EQ(String(kOutKeyVideoEncodeMode), "vbr");
    EXPECT_EQ(Int(kOutKeyVideoQmin), k.qmin) << k.level;
    EXPECT_EQ(Int(kOutKeyVideoQmax), k.qmax) << k.level;
    EXPECT_EQ(Int(kOutKeyVideoBFrame), -1);
    EXPECT_EQ(Int(kOutKeyVideoBitrate), 0);
  }
}

TEST_F(OutputConfig, AudioValueFollowsTheFileExtension) {
  struct Case {
    std::string name;
    const char* key;
    long long value;
  } cases[] = {
      {"a.flac", kOutKeyAudioCompressLevel, 7},
      {"a.OGG", kOutKeyAudioGlobalQuality, 5 * 118},
      {"a.mp3", kOutKeyAudioBitrate, 192},
      // A dot in a folder name is not the extension.
      {"my.videos/a.flac", kOutKeyAudioCompressLevel, 7},
  };
  std::filesystem::create_directory(folder_.File("my.videos"));
  for (const Case& k : cases) {
    RecOutputConfig c = Config(folder_.File(k.name));
    c.audioBitrate = 192;
    c.flacCompressionLevel = 7;
    c.oggQuality = 5;
    ASSERT_TRUE(output_->SetConfig(c)) << k.name;
    EXPECT_EQ(Int(k.key), k.value) << k.name;
  }
}

TEST_F(OutputConfig, HardwareChoiceFallsBackToSoftwareAndKeepsFiles) {
  const std::string path = folder_.File("keep.mp4");
  std::ofstream(path) << "a file the user already has";
  RecOutputConfig c = Config(path);
  c.useHardwareEncoder = true;
  ASSERT_TRUE(output_->SetConfig(c));
  // No graphics hardware encoder opens on the test machine.
  EXPECT_EQ(String(kOutKeyVideoEncoder), "libx264");
  EXPECT_EQ(String(kOutKeyVideoEncodeMode), "vbr");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(SelectHardwareEncoder(path, 320, 180, 30, 3, ""), "");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(HardwareEncoder, CandidatesInTrialOrderWithoutAmfRuntime) {
  EXPECT_FALSE(IsAmfRuntimeUsable());
  EXPECT_FALSE(IsAmfRuntimeUsable());
  using Names = std::vector<std::string>;
  EXPECT_EQ(HardwareEncoderCandidates(AV_CODEC_ID_H264), (Names{"h264_qsv", "h264_nvenc"}));
  EXPECT_EQ(HardwareEncoderCandidates(AV_CODEC_ID_HEVC), (Names{"hevc_qsv", "hevc_nvenc"}));
  EXPECT_EQ(HardwareEncoderCandidates(AV_CODEC_ID_MPEG2VIDEO), (Names{"mpeg2_qsv"}));
  EXPECT_EQ(HardwareEncoderCandidates(AV_CODEC_ID_MJPEG), (Names{"mjpeg_qsv"}));
  EXPECT_EQ(HardwareEncoderCandidates(AV_CODEC_ID_VP9), (Names{"vp9_qsv"}));
  EXPECT_TRUE(HardwareEncoderCandidates(AV_CODEC_ID_MPEG4).empty());
}

TEST(HardwareEncoder, TestOpenOpensRealEncodersOnly) {
  TempFolder folder;
  EXPECT_TRUE(TestOpenEncoder(folder.File("a.mp4"), "libx264", 30, 3, "vbr", 320, 180));
  EXPECT_TRUE(TestOpenEncoder(folder.File("a.mp4"), "mpeg4", 30, 3, "cbr", 320, 180));
  EXPECT_FALSE(TestOpenEncoder(folder.File("a.mp4"), "no_such_encoder", 30, 3, "", 320, 180));
  EXPECT_FALSE(TestOpenEncoder(folder.File("a.notaformat"), "libx264", 30, 3, "", 320, 180));
  EXPECT_FALSE(std::filesystem::exists(folder.File("a.mp4")));
}

TEST(RateControl, ModeByEncoderKindAndCodec) {
  struct Case {
    bool hardware;
    int codec;
    const char* mode;
  } cases[] = {
      {true, AV_CODEC_ID_MPEG2VIDEO, "abr"}, {true, AV_CODEC_ID_H264, "cqp"},
      {false, AV_CODEC_ID_MPEG2VIDEO, "abr"}, {false, AV_CODEC_ID_MPEG4, "abr"},
      {false, AV_CODEC_ID_MSMPEG4V1, "abr"}, {false, AV_CODEC_ID_MSMPEG4V3, "abr"},
      {false, AV_CODEC_ID_FLV1, "abr"}, {false, AV_CODEC_ID_H264, "vbr"}, {false, AV_CODEC_ID_VP9, "vbr"},
  };
  for (const Case& k : cases) EXPECT_EQ(RateControlMode(k.hardware, k.codec), k.mode) << k.codec;
}

TEST(RateControl, ValuesOfEachMode) {
  struct Case {
    const char* mode;
    bool hardware;
    int level, width, height;
    std::uint32_t num, den;
    int bitrate, quality, qmin, qmax, bframes;
  } cases[] = {
      {"cqp", true, 2, 1920, 1080, 30, 1, 0, 32, 0, 0, 0},
      {"cqp", true, 7, 1920, 1080, 30, 1, 0, 18, 0, 0, 0},
      {"abr", false, 3, 1920, 1080, 30, 1, 5332, 0, 0, 0, -1},
      {"cbr", false, 3, 1920, 1080, 60, 2, 5332, 0, 0, 0, -1},
      // 120 x 5 x 3840 x 2160 exceeds 32 bits before the divisions.
      {"abr", false, 5, 3840, 2160, 120, 1, 142189, 0, 0, 0, -1},
      {"vbr", false, 2, 1920, 1080, 30, 1, 0, 0, 30, 35, -1},
      {"other", false, 2, 1920, 1080, 30, 1, 0, 0, 0, 0, -1},
  };
  for (const Case& k : cases) {
    const VideoRateValues v = ComputeVideoRate(k.mode, k.hardware, k.level, k.width, k.height, k.num, k.den);
    EXPECT_EQ(v.bitrate, k.bitrate) << k.mode << k.level;
    EXPECT_EQ(v.quality, k.quality) << k.mode << k.level;
    EXPECT_EQ(v.qmin, k.qmin) << k.mode;
    EXPECT_EQ(v.qmax, k.qmax) << k.mode;
    EXPECT_EQ(v.bframes, k.bframes) << k.mode;
  }
}

}  // namespace
