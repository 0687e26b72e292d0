#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"

namespace {

constexpr int kMonitorWidth = 1920;
constexpr int kMonitorHeight = 1080;
constexpr std::uint32_t kFirstMonitorColor = 0xC03020;
constexpr std::uint32_t kSecondMonitorColor = 0x20A040;
constexpr std::uint32_t kGrey = 0x808080;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

bool AllNear(const RenderedPixels& px, std::uint32_t rgb) {
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (!NearColor(px.Rgb(x, y), rgb)) return false;
  return true;
}

bool AnyDiffers(const RenderedPixels& px, std::uint32_t rgb) { return px.width > 0 && !AllNear(px, rgb); }

// Red clearly above the other channels, as a red disc over grey makes it.
bool Reddish(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  return r > g + 40 && r > b + 40;
}

class MonitorSourceRender : public EngineOnTestDisplay {
 protected:
  void TearDown() override {
    if (src_) CObsEngine::GetInstance()->DestroySource(&src_);
    EngineOnTestDisplay::TearDown();
  }

  IRecSrcMonitor* MakeMonitorSource(int monitor, bool cursor) {
    src_ = CObsEngine::GetInstance()->CreateSource(RecSrcMonitor);
    auto* m = dynamic_cast<IRecSrcMonitor*>(src_);
    m->SetCaptureCursor(cursor);
    m->SetMonitor(monitor);
    return m;
  }

  // The box of the source's own pixels {left, top, size, size}, rendered 1:1.
  RenderedPixels RenderBox(int left, int top, int size) {
    ObsSourceRef source(src_->GetObsSrc()->GetSource());
    return RenderSource(source.get(), left, top, size, size, size, size);
  }

  IRecSrc* src_ = nullptr;
};

TEST_F(MonitorSourceRender, SecondMonitorSourceRendersThatMonitorsPixels) {
  ScreenPainter painter;
  painter.Fill(0, 0, kMonitorWidth, kMonitorHeight, kFirstMonitorColor);
  painter.Fill(kMonitorWidth, 0, kMonitorWidth, kMonitorHeight, kSecondMonitorColor);
  IRecSrcMonitor* monitor = MakeMonitorSource(1, false);
  EXPECT_EQ(src_->GetSize(), std::make_pair(kMonitorWidth, kMonitorHeight));
  ShownScene scene(src_);
  auto renderScene = [&] {
    return RenderSource(scene.source(), 0, 0, kCanvasWidth, kCanvasHeight, kCanvasWidth, kCanvasHeight);
  };
  auto showsColor = [](std::uint32_t rgb) { return [rgb](const RenderedPixels& p) { return AllNear(p, rgb); }; };

  RenderedPixels px = RenderUntil(renderScene, showsColor(kSecondMonitorColor));
  EXPECT_TRUE(AllNear(px, kSecondMonitorColor)) << std::hex << px.Rgb(0, 0);

  monitor->SetMonitor(0);
  px = RenderUntil(renderScene, showsColor(kFirstMonitorColor));
  EXPECT_TRUE(AllNear(px, kFirstMonitorColor)) << std::hex << px.Rgb(0, 0);
}

TEST_F(MonitorSourceRender, CompatibleCaptureRendersTheSameMonitor) {
  ScreenPainter painter;
  painter.Fill(0, 0, kMonitorWidth, kMonitorHeight, kFirstMonitorColor);
  painter.Fill(kMonitorWidth, 0, kMonitorWidth, kMonitorHeight, kSecondMonitorColor);
  IRecSrcMonitor* monitor = MakeMonitorSource(1, false);
  monitor->SetCompatibleMode(true);
  ASSERT_EQ(src_->GetObsSrc()->GetId(), "monitor_compatable_capture");
  ShownScene scene(src_);
  const RenderedPixels px = RenderUntil([&] { return RenderBox(kMonitorWidth - 64, 500, 64); },
                                        [](const RenderedPixels& p) { return AllNear(p, kSecondMonitorColor); });
  EXPECT_TRUE(AllNear(px, kSecondMonitorColor)) << std::hex << px.Rgb(0, 0);
}

TEST_F(MonitorSourceRender, CursorIsDrawnOnlyWhenCaptured) {
  ScreenPainter painter;
  painter.Fill(kMonitorWidth, 0, kMonitorWidth, kMonitorHeight, kGrey);
  painter.MovePointer(kMonitorWidth + 200, 200);
  IRecSrcMonitor* monitor = MakeMonitorSource(1, false);
  ShownScene scene(src_);
  auto box = [&] { return RenderBox(176, 176, 48); };

  RenderedPixels px = RenderUntil(box, [](const RenderedPixels& p) { return AllNear(p, kGrey); });
  EXPECT_TRUE(AllNear(px, kGrey)) << "cursor drawn while off";

  monitor->SetCaptureCursor(true);
  px = RenderUntil(box, [](const RenderedPixels& p) { return AnyDiffers(p, kGrey); });
  EXPECT_TRUE(AnyDiffers(px, kGrey)) << "no cursor drawn while on";
}

TEST_F(MonitorSourceRender, LeftClickAnimationAppearsAtTheClickInItsColour) {
  ScreenPainter painter;
  painter.Fill(kMonitorWidth, 0, kMonitorWidth, kMonitorHeight, kGrey);
  IRecSrcMonitor* monitor = MakeMonitorSource(1, false);
  monitor->SetClickAnimation(0, true);
  monitor->SetClickColor(0, 0x0000FF);  // red as 0x00BBGGRR
  monitor->SetClickRadius(0, 40);
  ShownScene scene(src_);
  RenderUntil([&] { return RenderBox(0, 0, 16); }, [](const RenderedPixels& p) { return AllNear(p, kGrey); });

  // The right button's animation is off: its click shows nothing.
  painter.MovePointer(kMonitorWidth + 600, 300);
  painter.Click(kRightButton);
  // The left click at (700, 400) of the second monitor.
  painter.MovePointer(kMonitorWidth + 700, 400);
  painter.Click(kLeftButton);
  const RenderedPixels px = RenderUntil([&] { return RenderBox(690, 390, 20); },
                                        [](const RenderedPixels& p) { return Reddish(p.Rgb(10, 10)); });
  EXPECT_TRUE(Reddish(px.Rgb(10, 10))) << std::hex << px.Rgb(10, 10);
  EXPECT_TRUE(AllNear(RenderBox(590, 290, 20), kGrey));
  // Far outside the radius the picture is untouched.
  EXPECT_TRUE(AllNear(RenderBox(800, 400, 20), kGrey));
}

// On the main canvas a monitor item at its own size is copied there rather than sampled: its
// picture must land where the item stands, upright, clipped by the canvas and opaque, whatever
// the X server left in each pixel's fourth byte.
TEST_F(MonitorSourceRender, OnTheMainCanvasTheMonitorLandsWhereItsItemStandsUprightAndOpaque) {
  constexpr int kSplitX = 200, kSplitY = 120;
  constexpr std::uint32_t kQuadrants[2][2] = {{0xC03020, 0x20A040}, {0x2040C0, 0xC0C020}};  // [top/bottom][left/right]
  ScreenPainter painter;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      painter.Fill(col * kSplitX, row * kSplitY, (col + 1) * kSplitX, (row + 1) * kSplitY, kQuadrants[row][col]);
  MakeMonitorSource(0, false);
  ShownScene scene(src_);
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  obs_sceneitem_t* item = obs_scene_find_source(obs_scene_from_source(scene.source()), obs_source_get_name(source.get()));
  ASSERT_NE(item, nullptr);

  struct Shift {
    int x, y;
  };
  for (const Shift shift : {Shift{0, 0}, Shift{40, 30}, Shift{-100, -50}}) {
    SCOPED_TRACE(testing::Message() << "item at " << shift.x << "," << shift.y);
    const vec2 pos{{{static_cast<float>(shift.x), static_cast<float>(shift.y)}}};
    obs_sceneitem_set_pos(item, &pos);
    // Canvas points away from the quadrants' edges, and what the screen shows under each.
    struct Probe {
      int x, y;
      std::uint32_t rgb;
      bool covered;
    };
    std::vector<Probe> probes;
    for (int x = 10; x < kCanvasWidth; x += 25) {
      for (int y = 10; y < kCanvasHeight; y += 25) {
        const int sx = x - shift.x, sy = y - shift.y;
        if (std::abs(sx - kSplitX) < 4 || std::abs(sy - kSplitY) < 4 || std::abs(sx) < 4 || std::abs(sy) < 4) continue;
        const bool covered = sx >= 0 && sy >= 0;
        probes.push_back({x, y, covered ? kQuadrants[sy >= kSplitY][sx >= kSplitX] : 0u, covered});
      }
    }
    auto matches = [&](const RenderedPixels& px) {
      if (px.width != kCanvasWidth) return false;
      for (const Probe& p : probes)
        if (!NearColor(px.Rgb(p.x, p.y), p.rgb) || (p.covered && px.Alpha(p.x, p.y) != 255)) return false;
      return true;
    };
    const RenderedPixels px = RenderUntil(MainCanvasPixels, matches);
    ASSERT_EQ(px.width, kCanvasWidth);
    for (const Probe& p : probes) {
      EXPECT_TRUE(NearColor(px.Rgb(p.x, p.y), p.rgb)) << p.x << "," << p.y << ": " << std::hex << px.Rgb(p.x, p.y);
      if (p.covered) {
        EXPECT_EQ(px.Alpha(p.x, p.y), 255) << p.x << "," << p.y;
      }
    }
  }
}

// Nobody looking any more, the capture sleeps and withdraws its picture: the canvas does not go
// on drawing a stale picture at every frame while nothing records and no preview shows it.
TEST_F(MonitorSourceRender, OnceNobodyLooksTheCanvasNoLongerDrawsItsLastPicture) {
  constexpr int kProbe = 10;
  ScreenPainter painter;
  painter.Fill(0, 0, kMonitorWidth, kMonitorHeight, kFirstMonitorColor);
  MakeMonitorSource(0, false);
  ShownScene scene(src_);
  const auto drawn = [](const RenderedPixels& px) {
    return px.width > 0 && px.Alpha(kProbe, kProbe) == 255 && NearColor(px.Rgb(kProbe, kProbe), kFirstMonitorColor);
  };
  EXPECT_TRUE(drawn(RenderUntil(MainCanvasPixels, drawn)));
  // The screen standing still, the capture spends its time waiting for its next grab: the look
  // ends while it waits, as it mostly does.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  scene.StopLooking();
  const auto empty = [](const RenderedPixels& px) { return px.width > 0 && px.Alpha(kProbe, kProbe) == 0; };
  const RenderedPixels px = RenderUntil(MainCanvasPixels, empty, std::chrono::seconds(5));
  EXPECT_TRUE(empty(px)) << std::hex << px.Rgb(kProbe, kProbe) << " alpha " << int{px.Alpha(kProbe, kProbe)};
}

}  // namespace
