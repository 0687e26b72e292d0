// Canvas size and frame-rate changes restart libobs video; the next recording follows them.
#include <gtest/gtest.h>

#include <obs.h>

#include <thread>

#include "engine/canvas/CObsVideoHelper.h"
#include "engine/output/CObsffmpegRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "platform/win32/monitors/display_monitors.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/output/fixture/MessageBoxLog.h"
#include "tests/engine/output/fixture/RecallLog.h"
#include "tests/engine/output/fixture/recording.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

obs_video_info Video() {
  obs_video_info video{};
  obs_get_video_info(&video);
  return video;
}

class Canvas : public EngineOnTestDisplay {
 protected:
  CObsVideoHelper* helper() { return CObsVideoHelper::GetInstance(); }
  CObsCore* core() { return CObsEngine::GetInstance()->core; }
  MessageBoxLog boxes_;
};

TEST_F(Canvas, SizeChangesRestartVideoOnlyWhenTheSizeChanges) {
  EXPECT_EQ(helper()->SetCanvasSize(0, 600), 0);
  EXPECT_EQ(helper()->SetCanvasSize(1920, -1), 0);
  EXPECT_EQ(core()->width, kCanvasWidth);
  EXPECT_EQ(helper()->SetCanvasSize(240, 160), 1);
  EXPECT_EQ(Video().base_width, 240u);
  EXPECT_EQ(Video().base_height, 160u);
  // Unchanged: nothing to restart, and not a failure either (0 is the answer for "unchanged").
  EXPECT_EQ(helper()->SetCanvasSize(240, 160), 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(helper()->SetAdapter(core()->adapter), 0);
}

TEST_F(Canvas, FrameRateComparedInWholeFrames) {
  core()->fpsNum = 60;
  core()->fpsDen = 2;
  EXPECT_EQ(helper()->SetFrameRate(30), 0);
  core()->fpsNum = 30000;
  core()->fpsDen = 1001;
  EXPECT_EQ(helper()->SetFrameRate(30), 1);
  EXPECT_EQ(core()->fpsNum, 30);
  EXPECT_EQ(core()->fpsDen, 1);
  EXPECT_EQ(Video().fps_num, 30u);
  EXPECT_EQ(Video().fps_den, 1u);
}

TEST_F(Canvas, MonitorSizeIsTheFirstMonitors) {
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  ASSERT_FALSE(monitors.empty());
  const RECT first = monitors[0].rect;
  EXPECT_EQ(GetPrimaryMonitorSize(), std::make_pair(first.right - first.left, first.bottom - first.top));
  helper()->SetCanvasToMonitor();
  EXPECT_EQ(Video().base_width, static_cast<uint32_t>(first.right - first.left));
  EXPECT_EQ(Video().base_height, static_cast<uint32_t>(first.bottom - first.top));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(Canvas, NextRecordingHasTheNewSizeAndRate) {
  ASSERT_EQ(helper()->SetCanvasSize(256, 144), 1);
  ASSERT_EQ(helper()->SetFrameRate(15), 1);
  TempFolder folder;
  auto task = MakeRecordedTask();
  RecallLog recall;
  struct OutputOwner {
    IRecOutput* output = CObsEngine::GetInstance()->CreateOutput();
    ~OutputOwner() { CObsEngine::GetInstance()->DestroyOutput(&output); }
  } owner;
  IRecOutput* output = owner.output;
  output->recall = &recall;
  RecOutputConfig config = FileConfig(folder.File("resized.mp4"));
  config.limitDuration = 2000;
  ASSERT_TRUE(output->SetConfig(config));
  ASSERT_TRUE(output->Start());
  ASSERT_TRUE(recall.WaitFor("OnStart"));

  // A restart while recording fails; the user is told once and the size stays stored.
  EXPECT_EQ(helper()->SetCanvasSize(200, 120), 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "提示");
  EXPECT_EQ(boxes_.Boxes()[0].text.rfind("初始化图像渲染失败（错误代码：", 0), 0u) << boxes_.Boxes()[0].text;
  EXPECT_EQ(helper()->SetCanvasSize(200, 120), 0);
  EXPECT_EQ(boxes_.Boxes().size(), 1u);

  ASSERT_TRUE(recall.WaitFor("OnDeactivate"));
  const MediaCheck media = CheckMedia(config.path);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.width, 256);
  EXPECT_EQ(media.height, 144);
  EXPECT_NEAR(media.fps, 15.0, 0.5);
  task.reset();
}

}  // namespace
