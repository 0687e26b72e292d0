// The canvas read back for the recording, inside real libobs on the test display: the picture is
// the canvas as drawn, top row first, and the picture chosen for a frame time is the one drawn for
// that frame or the last one before it.
#include <gtest/gtest.h>

#include <obs.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "platform/capture/canvas_readback.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kBlue = 0xFFFF0000;  // 0xAABBGGRR
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint64_t kLatest = std::numeric_limits<std::uint64_t>::max();

struct Seen {
  bool used = false;
  std::uint64_t frameTimeNs = 0;
};

Seen PictureFor(const CanvasReader& reader, std::uint64_t frameTimeNs) {
  Seen seen;
  seen.used = reader.Use(frameTimeNs, [&](const CanvasPicture& p) { seen.frameTimeNs = p.frameTimeNs; });
  return seen;
}

bool WaitForPictures(const CanvasReader& reader, int count) {
  std::uint64_t last = 0;
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
    const Seen seen = PictureFor(reader, kLatest);
    if (seen.used && seen.frameTimeNs != last) {
      last = seen.frameTimeNs;
      if (--count == 0) return true;
    }
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

class CanvasReadbackTest : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    scene_.reset(obs_scene_create("read-back test scene"));
    AddPlane(kBlue, kCanvasHeight);
    AddPlane(kRed, kCanvasHeight / 2);  // over the blue, on the top half
    obs_set_output_source(0, obs_scene_get_source(scene_.get()));
  }
  void TearDown() override {
    obs_set_output_source(0, nullptr);
    scene_.reset();
    EngineOnTestDisplay::TearDown();
  }

 private:
  void AddPlane(std::uint32_t color, int height) {
    ObsDataRef s(obs_data_create());
    obs_data_set_int(s.get(), kKeyColor, color);
    obs_data_set_int(s.get(), kKeyWidth, kCanvasWidth);
    obs_data_set_int(s.get(), kKeyHeight, height);
    ObsSourceRef plane(obs_source_create(kColorSourceId, "plane", s.get(), nullptr));
    obs_scene_add(scene_.get(), plane.get());
  }

  ObsSceneRef scene_;
};

TEST_F(CanvasReadbackTest, ThePictureIsTheCanvasAsDrawnTopRowFirst) {
  CanvasReader reader;
  ASSERT_TRUE(WaitForPictures(reader, 2));
  const std::uint64_t asked = obs_get_video_frame_time();
  int width = 0, height = 0;
  std::uint32_t top = 0, bottom = 0;
  std::uint64_t drawnFor = 0;
  ASSERT_TRUE(reader.Use(asked, [&](const CanvasPicture& p) {
    width = p.width;
    height = p.height;
    drawnFor = p.frameTimeNs;
    const auto pixel = [&](int row) {
      const std::uint8_t* px = p.rgba + static_cast<std::size_t>(row) * p.width * 4 + p.width / 2 * 4;
      return std::uint32_t{px[0]} | std::uint32_t{px[1]} << 8 | std::uint32_t{px[2]} << 16 | std::uint32_t{px[3]} << 24;
    };
    top = pixel(0);
    bottom = pixel(p.height - 1);
  }));
  EXPECT_EQ(width, kCanvasWidth);
  EXPECT_EQ(height, kCanvasHeight);
  EXPECT_LE(drawnFor, asked);
  EXPECT_EQ(top & 0xFFFFFF, kRed & 0xFFFFFF) << std::hex << top;
  EXPECT_EQ(bottom & 0xFFFFFF, kBlue & 0xFFFFFF) << std::hex << bottom;
}

TEST_F(CanvasReadbackTest, AFrameTimeGetsTheLastPictureDrawnAtOrBeforeItElseTheOldestKept) {
  CanvasReader reader;
  ASSERT_TRUE(WaitForPictures(reader, 6));  // more than are kept: the oldest ones were replaced
  const Seen latest = PictureFor(reader, kLatest);
  ASSERT_TRUE(latest.used);
  const Seen before = PictureFor(reader, latest.frameTimeNs - 1);
  ASSERT_TRUE(before.used);
  EXPECT_LT(before.frameTimeNs, latest.frameTimeNs);
  EXPECT_EQ(PictureFor(reader, before.frameTimeNs).frameTimeNs, before.frameTimeNs);
  // Every kept picture is later than a frame of long ago: the reader gets the oldest of them.
  const Seen oldest = PictureFor(reader, 1);
  ASSERT_TRUE(oldest.used);
  EXPECT_GT(oldest.frameTimeNs, 1u);
  EXPECT_LE(oldest.frameTimeNs, before.frameTimeNs);
}

TEST_F(CanvasReadbackTest, NothingIsReadWithoutAReaderAndANewReaderReadsAgain) {
  {
    CanvasReader first;
    ASSERT_TRUE(WaitForPictures(first, 1));
    first.StopReading();
    EXPECT_FALSE(PictureFor(first, kLatest).used) << "the pictures of an ended reading are let go";
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(PictureFor(first, kLatest).used) << "read with no reader";
  }
  CanvasReader second;
  EXPECT_TRUE(WaitForPictures(second, 1));
}

}  // namespace
