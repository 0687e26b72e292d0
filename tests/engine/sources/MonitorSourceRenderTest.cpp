#include <gtest/gtest.h>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/CObsRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"

namespace {

constexpr int kMonitorWidth = 1920;
constexpr int kMonitorHeight = 1080;
constexpr std::uint32_t kFirstMonitorColor = 0xC03020;
constexpr std::uint32_t kSecondMonitorColor = 0x20A040;

// A scene on output channel 0 holding one source, so that libobs shows it while the scene lives.
class ShownScene {
 public:
  explicit ShownScene(IRecSrc* src) : scene_(obs_scene_create("monitor test scene")) {
    ObsSourceRef source(src->GetObsSrc()->GetSource());
    obs_scene_add(scene_.get(), source.get());
    obs_set_output_source(0, obs_scene_get_source(scene_.get()));
  }
  ~ShownScene() { obs_set_output_source(0, nullptr); }
  obs_source_t* source() const { return obs_scene_get_source(scene_.get()); }

 private:
  ObsSceneRef scene_;
};

bool AllNear(const RenderedPixels& px, std::uint32_t rgb) {
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (!NearColor(px.Rgb(x, y), rgb)) return false;
  return true;
}

class MonitorSourceRender : public EngineOnTestDisplay {};

TEST_F(MonitorSourceRender, SecondMonitorSourceRendersThatMonitorsPixels) {
  ScreenPainter painter;
  painter.Fill(0, 0, kMonitorWidth, kMonitorHeight, kFirstMonitorColor);
  painter.Fill(kMonitorWidth, 0, kMonitorWidth, kMonitorHeight, kSecondMonitorColor);
  painter.MovePointer(10, 10);

  IRecSrc* src = CObsEngine::GetInstance()->CreateSource(RecSrcMonitor);
  ASSERT_NE(src, nullptr);
  auto* monitor = dynamic_cast<IRecSrcMonitor*>(src);
  monitor->SetCaptureCursor(false);
  monitor->SetMonitor(1);
  EXPECT_EQ(src->GetSize(), std::make_pair(kMonitorWidth, kMonitorHeight));
  {
    ShownScene scene(src);
    const RenderedPixels px = RenderUntil(
        [&] { return RenderSource(scene.source(), 0, 0, kCanvasWidth, kCanvasHeight, kCanvasWidth, kCanvasHeight); },
        [](const RenderedPixels& p) { return AllNear(p, kSecondMonitorColor); });
    EXPECT_TRUE(AllNear(px, kSecondMonitorColor)) << std::hex << px.Rgb(0, 0);

    monitor->SetMonitor(0);
    const RenderedPixels first = RenderUntil(
        [&] { return RenderSource(scene.source(), 0, 0, kCanvasWidth, kCanvasHeight, kCanvasWidth, kCanvasHeight); },
        [](const RenderedPixels& p) { return AllNear(p, kFirstMonitorColor); });
    EXPECT_TRUE(AllNear(first, kFirstMonitorColor)) << std::hex << first.Rgb(0, 0);
  }
  CObsEngine::GetInstance()->DestroySource(&src);
  EXPECT_EQ(src, nullptr);
}

}  // namespace
