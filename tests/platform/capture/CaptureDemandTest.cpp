// The screen captures' pace as their threads read it, against libobs's video being reset by the
// engine (every mode sets the canvas to its own size) while those threads run.
#include <gtest/gtest.h>

#include <obs.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/capture/capture_demand.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

class CaptureDemandTest : public EngineOnTestDisplay {};

TEST_F(CaptureDemandTest, ThePaceIsReadSafelyWhileTheVideoIsReset) {
  // Capture threads read the pace at each wake; these read it without a pause, so that some read
  // falls into each reset's freeing of the old canvas, a stretch of a few instructions.
  std::atomic<bool> reading{true};
  std::vector<std::thread> captureThreads;
  for (int i = 0; i < 3; ++i) {
    captureThreads.emplace_back([&] {
      while (reading.load()) EXPECT_NE(capture_demand::Pace(), CapturePace::Recording);
    });
  }
  obs_video_info video{};
  ASSERT_TRUE(obs_get_video_info(&video));
  // A reset waits for the frame being made: at a high rate that wait is short, and the test
  // reaches many resets soon.
  video.fps_num = 240;
  video.fps_den = 1;
  for (int reset = 0; reset < 800; ++reset) {
    const int scale = 1 + reset % 2;
    video.base_width = video.output_width = scale * kCanvasWidth;
    video.base_height = video.output_height = scale * kCanvasHeight;
    ASSERT_EQ(obs_reset_video(&video), OBS_VIDEO_SUCCESS);
  }
  reading = false;
  for (std::thread& t : captureThreads) t.join();
}

}  // namespace
