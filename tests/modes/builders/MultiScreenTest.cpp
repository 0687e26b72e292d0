// The multi-screen mode: every monitor on one canvas where it sits on the desktop, recorded and
// captured whole.
#include <gtest/gtest.h>

#include <QImage>

#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/CModeBuilderVarious.h"
#include "modes/builders/screen_layout.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kFirstRgb = 0xD04020;
constexpr std::uint32_t kSecondRgb = 0x20B060;

TEST(ScreenLayout, MonitorsArePlacedFromTheDesktopOriginNeverRightOfOrBelowZero) {
  struct Case {
    const char* what;
    MonitorTable monitors;
    MonitorTable placements;
    int width, height;
  } cases[] = {
      {"a screen left of the first", {{0, {0, 0, 1920, 1080}}, {1, {-1280, 0, 0, 1024}}},
       {{0, {1280, 0, 3200, 1080}}, {1, {0, 0, 1280, 1024}}}, 3200, 1080},
      {"stacked", {{0, {0, 0, 1920, 1080}}, {1, {0, 1080, 1920, 2160}}},
       {{0, {0, 0, 1920, 1080}}, {1, {0, 1080, 1920, 2160}}}, 1920, 2160},
      {"one screen", {{0, {0, 0, 1920, 1080}}}, {{0, {0, 0, 1920, 1080}}}, 1920, 1080},
      {"all from x = 100", {{0, {100, 0, 1380, 720}}, {1, {1380, 0, 2660, 720}}},
       {{0, {100, 0, 1380, 720}}, {1, {1380, 0, 2660, 720}}}, 2660, 720},
      {"no screen", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenLayout layout = PlaceScreens(c.monitors);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    ASSERT_EQ(layout.placements.size(), c.placements.size());
    for (const auto& [index, r] : c.placements) {
      const RECT& p = layout.placements.at(index);
      EXPECT_EQ(std::make_tuple(p.left, p.top, p.right, p.bottom), std::make_tuple(r.left, r.top, r.right, r.bottom))
          << index;
    }
  }
  const RECT none = UnionOfMonitors({});
  EXPECT_EQ(std::make_tuple(none.left, none.top, none.right, none.bottom), std::make_tuple(0, 0, 0, 0));
}

class MultiScreen : public BuilderOnEngine {};

TEST_F(MultiScreen, BothMonitorsAreRecordedSideBySideAndCapturedWhole) {
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kFirstRgb);
  painter.Fill(1920, 0, 1920, 1080, kSecondRgb);
  Setting().videoResolution = 0;  // half size

  CModeBuilderVarious builder;
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(3840, 1080));
  ASSERT_EQ(builder.Build(nullptr), 1);
  EXPECT_EQ(builder.GetCanvasSize(), std::make_pair(3840, 1080));
  EXPECT_TRUE(host_.Saw("ApplyAudioDeviceSettings"));
  IRecTask* task = builder.GetRecTask();
  const std::vector<IRecSrc*> monitors = task->GetSourcesByType(RecSrcMonitor);
  ASSERT_EQ(monitors.size(), 2u);
  for (IRecSrc* source : monitors) {
    const RECT r = task->GetSourceRect(source->GetName());
    EXPECT_EQ(r.left, dynamic_cast<IRecSrcMonitor*>(source)->GetMonitor() * 1920);
    EXPECT_EQ(r.top, 0);
  }

  // Not recording: the picture still covers both monitors.
  std::filesystem::create_directories(outDir_);
  builder.TakeScreenshot();
  EXPECT_TRUE(host_.Saw("Flash(0,0,3840,1080)"));
  const std::vector<std::filesystem::path> shots = OutputFiles();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  const QImage shot(QString::fromStdString(shots[0].string()));
  ASSERT_EQ(shot.width(), 3840);
  ASSERT_EQ(shot.height(), 1080);
  EXPECT_TRUE(NearColor(shot.pixel(960, 540) & 0xFFFFFF, kFirstRgb, 8));
  EXPECT_TRUE(NearColor(shot.pixel(2880, 540) & 0xFFFFFF, kSecondRgb, 8));

  const std::string file = Record(builder, 2000ms);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file);
  EXPECT_EQ(media.width, 1920);
  EXPECT_EQ(media.height, 540);
  EXPECT_TRUE(lastSpan_.Holds(media.duration));
  EXPECT_TRUE(NearColor(ProbeRgb(file, 480, 270), kFirstRgb, 40));
  EXPECT_TRUE(NearColor(ProbeRgb(file, 1440, 270), kSecondRgb, 40));
  EXPECT_EQ(builder.GetCaptureRect({{0, {0, 0, 1920, 1080}}, {1, {1920, 0, 3840, 1080}}}).right, 3840);
}

}  // namespace
