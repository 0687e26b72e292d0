#include <gtest/gtest.h>
#include <obs.h>

#include <cstdlib>
#include <memory>

#include "engine/core/CObsCore.h"
#include "engine/core/libobs_shutdown.h"
#include "platform/capture/capture_keys.h"

namespace {

class CObsCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  }
  void TearDown() override { ShutdownLibobs(); }
};

// A machine that claims a Direct3D compiler: its graphics module is not installed here.
class CoreWithD3DCompiler : public CObsCore {
 public:
  bool HasD3DCompiler() override { return true; }
};

TEST_F(CObsCoreTest, StartsWithOpenGLAndOurCaptureKinds) {
  CObsCore core;
  EXPECT_FALSE(core.HasD3DCompiler());
  core.width = 320;
  core.height = 180;
  ASSERT_TRUE(core.Startup(true, true)) << core.errorText;
  EXPECT_EQ(core.errorText, "");
  EXPECT_TRUE(core.IsVideoReady());
  EXPECT_TRUE(core.IsAudioReady());
  EXPECT_TRUE(obs_is_source_configurable(kMonitorCaptureId));
  EXPECT_TRUE(obs_is_source_configurable(kMonitorCompatibleCaptureId));

  core.width = 640;
  core.height = 360;
  core.fpsNum = 60;
  ASSERT_TRUE(core.ResetVideo()) << core.errorText;
  obs_video_info ovi{};
  ASSERT_TRUE(obs_get_video_info(&ovi));
  EXPECT_EQ(ovi.base_width, 640u);
  EXPECT_EQ(ovi.base_height, 360u);
  // libobs's own output is kept only for its frame times; recordings read the canvas itself.
  EXPECT_EQ(ovi.output_width, 16u);
  EXPECT_EQ(ovi.output_height, 16u);
  EXPECT_EQ(ovi.fps_num, 60u);
  EXPECT_EQ(ovi.output_format, VIDEO_FORMAT_NV12);
}

TEST_F(CObsCoreTest, VideoResetFailureLeavesTheErrorTextWithTheCode) {
  CoreWithD3DCompiler core;
  EXPECT_FALSE(core.Startup(true, true));
  EXPECT_EQ(core.errorText, "初始化图像渲染失败（错误代码：-5）");
  EXPECT_TRUE(core.IsVideoReady());  // the flag says what was asked for
}

TEST_F(CObsCoreTest, LaterResetsOverwriteTheErrorTextOnlyWhenTheyFail) {
  CObsCore core;
  core.width = 320;
  core.height = 180;
  ASSERT_TRUE(core.Startup(true, false));
  core.width = 0;
  EXPECT_FALSE(core.ResetVideo());
  const std::string failure = core.errorText;
  EXPECT_EQ(failure.rfind("初始化图像渲染失败（错误代码：-", 0), 0u) << failure;
  core.width = 320;
  EXPECT_TRUE(core.ResetVideo());
  EXPECT_EQ(core.errorText, failure);
}

TEST_F(CObsCoreTest, AudioOnlyStartupLoadsModulesAndLeavesVideoFlagClear) {
  CObsCore core;
  ASSERT_TRUE(core.Startup(false, true)) << core.errorText;
  EXPECT_FALSE(core.IsVideoReady());
  EXPECT_TRUE(core.IsAudioReady());
  obs_video_info ovi{};
  EXPECT_FALSE(obs_get_video_info(&ovi));
  EXPECT_TRUE(obs_is_source_configurable(kMonitorCaptureId));
}

TEST_F(CObsCoreTest, VideoOnlyStartupLeavesAudioFlagClear) {
  CObsCore core;
  core.width = 320;
  core.height = 180;
  ASSERT_TRUE(core.Startup(true, false)) << core.errorText;
  EXPECT_TRUE(core.IsVideoReady());
  EXPECT_FALSE(core.IsAudioReady());
}

TEST_F(CObsCoreTest, FailedLibobsStartReportsAndResetsNothing) {
  CObsCore running;
  running.width = 320;
  running.height = 180;
  ASSERT_TRUE(running.Startup(true, false));
  // libobs runs once per process: a second start is refused.
  auto second = std::make_unique<CObsCore>();
  second->width = 64;
  second->height = 64;
  EXPECT_FALSE(second->Startup(true, true));
  EXPECT_EQ(second->errorText, "初始化模块失败");
  obs_video_info ovi{};
  ASSERT_TRUE(obs_get_video_info(&ovi));
  EXPECT_EQ(ovi.base_width, 320u);
}

TEST_F(CObsCoreTest, ShuttingDownTwiceIsHarmless) {
  {
    CObsCore core;
    core.width = 320;
    core.height = 180;
    ASSERT_TRUE(core.Startup(true, true));
    EXPECT_TRUE(core.Shutdown());
    EXPECT_TRUE(core.Shutdown());
  }  // and the destructor once more
  EXPECT_FALSE(obs_initialized());
  EXPECT_EQ(bnum_allocs(), 0);
}

}  // namespace
