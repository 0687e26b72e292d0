// What a mode writes into the output's configuration before a start, from the settings, and what
// a start does when the output folder cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/helpers/time_texts.h"
#include "app/settings/CFileSetting.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/CModeBuilderFullscreen.h"
#include "modes/builders/CModeBuilderVoice.h"
#include "tests/modes/builders/CapturingOutput.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/ScriptedModeHost.h"

namespace {

template <class Builder>
class WithCanvas : public Builder {
 public:
  void SetCanvas(int width, int height) {
    this->canvasWidth_ = width;
    this->canvasHeight_ = height;
  }
};

struct Settings {
  bool audioOnly = false;
  int level = 2;
  int resolution = -1;
  int segmentKind = 0;  // 0 off
  std::int64_t segmentValue = 0;
  int autoStopKind = 0;  // 0 off
  std::int64_t autoStopValue = 0;
};

struct Expected {
  std::string extension;
  int scaleWidth, scaleHeight;
  int audioBitrate;
  int audioSampleRate;
  int audioChannels;
  int segmentDuration;
  std::int64_t segmentFileSize, limitDuration, limitFileSize;
};

constexpr std::int64_t kMiB = 1048576;
constexpr std::int64_t kDayMs = 86400000;

class PrepareOutput : public ::testing::Test {
 protected:
  PrepareOutput() {
    CFileSetting* s = host_.GetSetting();
    s->outDir = Utf8ToWideStr(folder_.string());
    s->videoFormat.name = L"MP4";
    s->audioFormat.name = L"MP3";
    s->hardwareEncoding = 1;
    s->audioQuality = 128.9;
    s->audioSampleRate = 44100;
    s->countdownOn = 0;
  }

  void Apply(const Settings& k) {
    CFileSetting* s = host_.GetSetting();
    s->videoQuality.level = k.level;
    s->videoResolution = k.resolution;
    s->segmentsOn = k.segmentKind != 0;
    s->segmentKind = k.segmentKind;
    s->segmentDuration = s->segmentSize = k.segmentValue;
    s->autoStopOn = k.autoStopKind != 0;
    s->autoStopKind = k.autoStopKind;
    s->autoStopTime = s->autoStopSize = k.autoStopValue;
  }

  ScratchHome home_;
  std::filesystem::path folder_ = home_.Root() / "out";
  ScriptedModeHost host_;
};

TEST_F(PrepareOutput, ConfigurationFollowsTheSettings) {
  struct Case {
    const char* name;
    Settings settings;
    Expected expected;
  } cases[] = {
      {"video, canvas size, no segments or limits", {false, 2, -1, 0, 0, 0, 0},
       {"mp4", -1, -1, 128, -1, -1, 43200000, 0, 0, 0}},
      {"half the canvas, audio bit rate capped", {false, 4, 0, 0, 0, 0, 0},
       {"mp4", 683, 384, 192, -1, -1, 43200000, 0, 0, 0}},
      {"fixed size, segments by duration, stop by size", {false, 3, 3, 1, 600000, 2, 300 * kMiB},
       {"mp4", 800, 600, 192, -1, -1, 600000, 0, 0, 300}},
      {"unknown size keeps the output's, segments by size, stop by time", {false, 1, 99, 2, 5 * kMiB, 1, 90000},
       {"mp4", 111, 222, 64, -1, -1, 43200000, 5, 90000, 0}},
      // Past what an int holds: a stop 30 days away must not come early or never.
      {"stop by time after 30 days", {false, 2, -1, 0, 0, 1, 30 * kDayMs},
       {"mp4", -1, -1, 128, -1, -1, 43200000, 0, 30 * kDayMs, 0}},
      {"stop by time one second after the 32-bit wrap", {false, 2, -1, 0, 0, 1, 4294967296 + 1000},
       {"mp4", -1, -1, 128, -1, -1, 43200000, 0, 4294967296 + 1000, 0}},
      {"stop by size beyond 2^31 MiB", {false, 2, -1, 0, 0, 2, (std::int64_t{1} << 32) * kMiB},
       {"mp4", -1, -1, 128, -1, -1, 43200000, 0, 0, std::int64_t{1} << 32}},
      {"sound only", {true, 2, 5, 0, 0, 0, 0}, {"mp3", 1920, 1080, 128, 44100, 2, 43200000, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Apply(k.settings);
    WithCanvas<CModeBuilderFullscreen> video;
    WithCanvas<CModeBuilderVoice> voice;
    video.SetCanvas(1366, 768);
    voice.SetCanvas(1366, 768);
    IModeBuilderBase& builder = k.settings.audioOnly ? static_cast<IModeBuilderBase&>(voice) : video;
    CapturingOutput output;
    output.stored.scaleWidth = 111;
    output.stored.scaleHeight = 222;
    output.stored.audioChannels = 2;
    output.stored.flacCompressionLevel = 3;
    builder.SetRecOutput(&output);
    host_.recallConfig.reset();

    const std::string before = GetTimeTextUtf8();
    ASSERT_EQ(builder.PrepareOutput(), 101);
    const std::string after = GetTimeTextUtf8();
    ASSERT_EQ(output.configs.size(), 1u);
    const RecOutputConfig& c = output.configs[0];
    const Expected& e = k.expected;
    const std::string folder = folder_.string();
    EXPECT_TRUE(c.path == folder + "/" + before + "_1." + e.extension ||
                c.path == folder + "/" + after + "_1." + e.extension) << c.path;
    EXPECT_EQ(c.segmentFolder, folder);
    EXPECT_TRUE(c.segmentFileName == before || c.segmentFileName == after);
    EXPECT_EQ(c.extension, e.extension);
    EXPECT_EQ(c.needVideo, !k.settings.audioOnly);
    EXPECT_TRUE(c.needAudio);
    EXPECT_TRUE(c.useHardwareEncoder);
    EXPECT_EQ(c.qualityLevel, k.settings.level);
    EXPECT_EQ(c.scaleWidth, e.scaleWidth);
    EXPECT_EQ(c.scaleHeight, e.scaleHeight);
    EXPECT_EQ(c.audioBitrate, e.audioBitrate);
    EXPECT_EQ(c.audioSampleRate, e.audioSampleRate);
    EXPECT_EQ(c.audioChannels, e.audioChannels);
    // Compression level and quality come from the sound setting only for sound-only recordings.
    EXPECT_EQ(c.flacCompressionLevel, k.settings.audioOnly ? 128 : 3);
    EXPECT_EQ(c.segmentDuration, e.segmentDuration);
    EXPECT_EQ(c.segmentFileSize, e.segmentFileSize);
    EXPECT_EQ(c.limitDuration, e.limitDuration);
    EXPECT_EQ(c.limitFileSize, e.limitFileSize);
    ASSERT_TRUE(host_.recallConfig.has_value());
    EXPECT_EQ(host_.recallConfig->path, c.path);
    EXPECT_EQ(host_.recallConfig->scaleWidth, c.scaleWidth);
    EXPECT_EQ(host_.recallConfig->limitFileSize, c.limitFileSize);
    EXPECT_TRUE(std::filesystem::is_directory(folder_));
  }
}

TEST_F(PrepareOutput, FolderWithTrailingSeparatorGivesOneSeparator) {
  host_.GetSetting()->outDir = Utf8ToWideStr(folder_.string() + "/");
  CModeBuilderFullscreen builder;
  CapturingOutput output;
  builder.SetRecOutput(&output);
  ASSERT_EQ(builder.PrepareOutput(), 101);
  const std::string path = output.stored.path;
  EXPECT_EQ(path.rfind(folder_.string() + "/", 0), 0u);
  EXPECT_EQ(path.find("//"), std::string::npos) << path;
}

TEST_F(PrepareOutput, FolderThatCannotBeMadeStopsTheStartBeforeAnythingChanges) {
  const std::filesystem::path file = home_.Root() / "a-file";
  std::ofstream(file) << "not a folder";
  host_.GetSetting()->outDir = Utf8ToWideStr((file / "videos").string());
  CModeBuilderFullscreen builder;
  CapturingOutput output;
  builder.SetRecOutput(&output);
  EXPECT_EQ(builder.PrepareOutput(), -1);
  ASSERT_EQ(host_.tips.size(), 1u);
  EXPECT_EQ(host_.tips[0], "提示|输出目录所在的文件夹创建失败，请检查输出目录|确定");

  host_.Clear();
  EXPECT_EQ(builder.StartStop(1), 0);
  EXPECT_EQ(host_.Requests(), std::vector<std::string>{"ShowTip"});
  EXPECT_EQ(builder.GetRecOutput(), nullptr);
  EXPECT_TRUE(output.configs.empty());
  EXPECT_EQ(output.starts, 0);
  EXPECT_FALSE(output.HasState(IRecOutput::kStateStarting));
  EXPECT_FALSE(std::filesystem::exists(file / "videos"));
}

TEST_F(PrepareOutput, StartOfABusyOutputDoesNothing) {
  CModeBuilderVoice builder;
  for (int bit : {IRecOutput::kStateStarting, IRecOutput::kStateActive}) {
    CapturingOutput output;
    output.AddState(bit);
    builder.SetRecOutput(&output);
    host_.Clear();
    EXPECT_EQ(builder.StartStop(1), 1) << bit;
    EXPECT_TRUE(host_.Requests().empty());
    EXPECT_TRUE(output.configs.empty());
    EXPECT_EQ(output.starts, 0);
    builder.SetRecOutput(nullptr);
  }
  EXPECT_EQ(builder.StartStop(1), 0);  // no output
  EXPECT_EQ(builder.StartStop(0), 100);
  EXPECT_EQ(builder.Pause(1), 0);
}

}  // namespace
