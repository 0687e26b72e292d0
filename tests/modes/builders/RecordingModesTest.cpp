// Full-screen and sound-only recordings made by the builders into real files, and screenshots of
// the recorded monitor.
#include <gtest/gtest.h>

#include <QImage>

#include <regex>
#include <thread>

#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/CModeBuilderFullscreen.h"
#include "modes/builders/CModeBuilderVoice.h"
#include "modes/builders/task_sources.h"
#include "tests/engine/capture_fixture/PreviewLooking.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/media_check.h"
#include "tests/support/tone.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMonitorWidth = 1920;
constexpr int kMonitorHeight = 1080;
constexpr int kHalfSizePreset = 0;

struct PaintedMonitor {
  int left;
  std::uint32_t background;
  std::uint32_t marker;
  int markerX, markerY;  // on the monitor, top-left of a 200 x 200 square
};

const PaintedMonitor kMonitors[] = {
    {0, 0xC03020, 0x2040E0, 200, 200},
    {kMonitorWidth, 0x20A040, 0xF0E020, 1400, 700},
};
constexpr int kMarkerSize = 200;

void Paint(ScreenPainter& painter) {
  for (const PaintedMonitor& m : kMonitors) {
    painter.Fill(m.left, 0, kMonitorWidth, kMonitorHeight, m.background);
    painter.Fill(m.left + m.markerX, m.markerY, kMarkerSize, kMarkerSize, m.marker);
  }
}

// "<folder>/YYYYMMDD_HH：MM：SS_1.<extension>"
bool NamedByStartTime(const std::string& path, const std::string& folder, const std::string& extension) {
  const std::regex name(R"(\d{8}_\d{2}：\d{2}：\d{2}_1\.)" + extension);
  return path.rfind(folder + "/", 0) == 0 && std::regex_match(path.substr(folder.size() + 1), name);
}

class RecordingModes : public BuilderOnEngine {
 protected:
  std::vector<std::filesystem::path> Screenshots() const {
    std::vector<std::filesystem::path> shots;
    for (const auto& f : OutputFiles())
      if (f.filename().string().rfind("screenshot_", 0) == 0) shots.push_back(f);
    return shots;
  }
};

TEST_F(RecordingModes, EachMonitorIsRecordedWithItsOwnPicture) {
  ScreenPainter painter;
  Paint(painter);
  Setting().videoResolution = kHalfSizePreset;
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    const PaintedMonitor& m = kMonitors[index];
    CModeBuilderFullscreen builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    GetTaskMonitorSource(builder.GetRecTask())->SetMonitor(index);
    ASSERT_EQ(builder.ResizeCanvas(0, 0), 1);
    EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(kMonitorWidth, kMonitorHeight));

    // The capture runs before the recording starts, as it does under the main view's preview.
    const PreviewLooking preview;
    builder.GetRecTask()->SetOutputChannel(kPreviewChannel);
    obs_source_t* scene = obs_scene_get_source(builder.GetRecTask()->GetScene());
    const RenderedPixels shown = RenderUntil(
        [&] { return RenderSource(scene, 0, 0, kMonitorWidth, kMonitorHeight, kMonitorWidth / 10, kMonitorHeight / 10); },
        [&](const RenderedPixels& p) { return NearColor(p.Rgb((m.markerX + 100) / 10, (m.markerY + 100) / 10), m.marker, 40); });
    ASSERT_TRUE(NearColor(shown.Rgb((m.markerX + 100) / 10, (m.markerY + 100) / 10), m.marker, 40));
    if (index == 1) {
      builder.TakeScreenshot();  // not recording: nothing
      EXPECT_TRUE(Screenshots().empty());
    }
    const std::string file = Record(builder, 2000ms, [&](IRecOutput*) {
      const auto end = std::chrono::steady_clock::now() + 2000ms;
      if (index == 1) builder.TakeScreenshot();
      std::this_thread::sleep_until(end);
    });
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(NamedByStartTime(file, outDir_.string(), "mp4")) << file;
    const MediaCheck media = CheckMedia(file);
    ASSERT_TRUE(media.opened);
    EXPECT_EQ(media.decodeErrors, 0);
    EXPECT_TRUE(lastSpan_.Holds(media.duration));
    EXPECT_EQ(media.width, kMonitorWidth / 2);
    EXPECT_EQ(media.height, kMonitorHeight / 2);
    const int markerCentreX = (m.markerX + kMarkerSize / 2) / 2, markerCentreY = (m.markerY + kMarkerSize / 2) / 2;
    EXPECT_TRUE(NearColor(ProbeRgb(file, markerCentreX, markerCentreY), m.marker, 40));
    EXPECT_TRUE(NearColor(ProbeRgb(file, kMonitorWidth / 2 - 40, kMonitorHeight / 2 - 40), m.background, 40));
  }

  // The screenshot of the second monitor, taken while it was recorded.
  EXPECT_TRUE(host_.Saw("Flash(1920,0,3840,1080)"));
  const std::vector<std::filesystem::path> shots = Screenshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  const QImage shot(QString::fromStdString(shots[0].string()));
  ASSERT_EQ(shot.width(), kMonitorWidth);
  ASSERT_EQ(shot.height(), kMonitorHeight);
  const PaintedMonitor& second = kMonitors[1];
  EXPECT_TRUE(NearColor(shot.pixel(second.markerX + 100, second.markerY + 100) & 0xFFFFFF, second.marker, 8));
  EXPECT_TRUE(NearColor(shot.pixel(100, 100) & 0xFFFFFF, second.background, 8));
}

TEST_F(RecordingModes, SoundOnlyRecordsTheSystemSoundAtTheChosenRateAndBitRate) {
  if (!std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) GTEST_SKIP() << "needs the test sound server";
  CFileSetting& s = Setting();
  s.systemSoundOn = 1;
  s.audioFormat.name = L"MP3";
  s.audioQuality = 128;
  s.audioSampleRate = 44100;
  TonePlayer tone;
  CModeBuilderVoice builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  const std::string file = Record(builder, 3000ms);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(NamedByStartTime(file, outDir_.string(), "mp3")) << file;
  const MediaCheck media = CheckMedia(file);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.videoCodec, "");
  EXPECT_EQ(media.audioCodec, "mp3");
  // Between the least and the most it can have run: on a busy machine the output may record for a
  // while before the test sees it recording.
  EXPECT_TRUE(lastSpan_.Holds(media.duration));
  EXPECT_EQ(media.audioRate, 44100);
  const double bitsPerSecond = 8.0 * static_cast<double>(std::filesystem::file_size(file)) / media.duration;
  EXPECT_NEAR(bitsPerSecond, 128000, 12800);
  // The last full second: the tone plays throughout it, however late the sink's source joined.
  const std::vector<float>& sound = media.firstChannel;
  ASSERT_GE(sound.size(), 2u * 44100);
  const auto from = sound.end() - 44100 - 44100 / 10;
  const std::vector<float> middle(from, from + 44100);
  const double at440 = Strength(middle, kToneHz, 44100);
  EXPECT_GT(Rms(middle), 0.1);
  for (double other : {220.0, 330.0, 550.0, 880.0}) EXPECT_GT(at440, 10 * Strength(middle, other, 44100)) << other;
}

// "不录声音" records no sound stream, not a silent one; a file has sound when a sound source was
// chosen, by the settings or, for a recording whose sound comes with its scene (a scheduled one),
// by the scene.
TEST_F(RecordingModes, AFileHasASoundStreamOnlyWhenASoundSourceWasChosen) {
  struct Case {
    const char* name;
    bool settingsSoundAllowed, clickSoundSetting, clickSoundInScene, sound;
  } cases[] = {
      {"no sound chosen", true, false, false, false},
      {"the click sound chosen", true, true, false, true},
      {"a scene without sound, the settings' sound not allowed", false, true, false, false},
      {"a scene with its own sound", false, false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Setting().clickSoundOn = k.clickSoundSetting;
    CModeBuilderFullscreen builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    builder.settingsAudioAllowed = k.settingsSoundAllowed;
    if (k.clickSoundInScene) {
      ASSERT_NE(builder.GetRecTask()->AddSourceOfType(RecSrcClickSound), nullptr);
    }
    const std::string file = Record(builder, 1000ms);
    ASSERT_FALSE(file.empty());
    const MediaCheck media = CheckMedia(file);
    EXPECT_GT(media.videoFrames, 0);
    EXPECT_EQ(media.hasAudio, k.sound);
  }
}

}  // namespace
