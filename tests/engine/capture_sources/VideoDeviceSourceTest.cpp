// The device source over a test backend of generated devices and frames: everything from the
// device list to libobs's frames and the frame receivers runs as with real devices, except the
// V4L2 calls themselves, for which these machines have no camera.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sources/CObsRecSrcDShow.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/camera_frame_sinks.h"
#include "platform/capture/video_devices.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/capture_sources/OneSourceTest.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

constexpr std::int64_t k30Fps = 333333;
constexpr std::int64_t k15Fps = 666666;
// Red in limited-range BT.601 YUV.
constexpr std::uint8_t kY = 81, kU = 90, kV = 240;

// A stream that is unplugged after `lostAfter` frames (never when negative), and counts what it is
// asked for after that.
class GeneratedStream : public VideoDeviceStream {
 public:
  GeneratedStream(int width, int height, std::atomic<int>* open, int lostAfter, std::atomic<int>* askedWhenLost)
      : width_(width),
        height_(height),
        open_(open),
        lostAfter_(lostAfter),
        askedWhenLost_(askedWhenLost),
        pixels_(static_cast<size_t>(width) * height * 2) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
      pixels_[i] = kY;
      pixels_[i + 1] = kU;
      pixels_[i + 2] = kY;
      pixels_[i + 3] = kV;
    }
    ++*open_;
  }
  ~GeneratedStream() override { --*open_; }

  FrameWait NextFrame(int timeoutMs, VideoDeviceFrame* frame) override {
    if (lostAfter_ >= 0 && delivered_ >= lostAfter_) {
      ++*askedWhenLost_;
      return FrameWait::kLost;  // at once, as a gone device answers
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 20)));  // a 50 fps device
    *frame = {pixels_.data(), static_cast<std::uint32_t>(width_ * 2), width_, height_};
    ++delivered_;
    return FrameWait::kFrame;
  }

 private:
  int width_;
  int height_;
  std::atomic<int>* open_;
  int lostAfter_;
  std::atomic<int>* askedWhenLost_;
  int delivered_ = 0;
  std::vector<std::uint8_t> pixels_;
};

class GeneratedDevices : public VideoDeviceBackend {
 public:
  explicit GeneratedDevices(std::vector<VideoDeviceInfo> devices) : devices_(std::move(devices)) {}
  std::vector<VideoDeviceInfo> List() override { return devices_; }
  std::unique_ptr<VideoDeviceStream> Open(const std::string& id, int width, int height, std::int64_t) override {
    const int lostAfter = opens == 0 ? firstStreamLostAfter.load() : -1;
    ++opens;
    lastOpened = id;
    return std::make_unique<GeneratedStream>(width, height, &openStreams, lostAfter, &askedWhenLost);
  }

  std::atomic<int> opens{0};
  std::atomic<int> openStreams{0};
  std::atomic<int> firstStreamLostAfter{-1};
  std::atomic<int> askedWhenLost{0};
  std::string lastOpened;

 private:
  std::vector<VideoDeviceInfo> devices_;
};

std::vector<VideoDeviceInfo> TwoCameras() {
  return {{"/dev/video7", "Cam B", {{1280, 720, {k30Fps}}}},
          {"/dev/video3", "Cam A", {{1920, 1080, {k30Fps}}, {640, 480, {k30Fps, k15Fps}}}}};
}

class VideoDeviceSource : public OneSourceTest {
 protected:
  void Use(std::vector<VideoDeviceInfo> devices) {
    devices_ = std::make_shared<GeneratedDevices>(std::move(devices));
    SetVideoDeviceBackend(devices_);
  }
  void TearDown() override {
    OneSourceTest::TearDown();
    SetVideoDeviceBackend(nullptr);
  }
  CObsRecSrcDShow* MakeCamera() { return Make<CObsRecSrcDShow>(RecSrcDShow); }
  std::shared_ptr<GeneratedDevices> devices_;
};

TEST_F(VideoDeviceSource, WithoutDevicesTheCreatorStillGivesASourceOfNoSize) {
  Use({});
  CObsRecSrcDShow* camera = MakeCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetVideoDeviceId(), "");
  EXPECT_EQ(src_->GetSize(), std::make_pair(0, 0));
  camera->ShowVideoConfig();  // no dialog to open
}

TEST_F(VideoDeviceSource, ADeviceWithoutResolutionsKeepsResolutionAndTypeUnset) {
  Use({{"/dev/video1", "Bare", {}}});
  CObsRecSrcDShow* camera = MakeCamera();
  EXPECT_EQ(camera->GetVideoDeviceId(), "/dev/video1");
  EXPECT_EQ(camera->GetResolution(), "");
  EXPECT_EQ(camera->GetResType(), 0);
}

TEST_F(VideoDeviceSource, TheCreatorChoosesTheFirstDeviceByNameAndItsLastResolutionByName) {
  Use(TwoCameras());
  CObsRecSrcDShow* camera = MakeCamera();
  EXPECT_EQ(camera->GetVideoDeviceId(), "/dev/video3");
  EXPECT_EQ(camera->GetResolution(), "640x480");  // "640x480" sorts after "1920x1080"
  EXPECT_EQ(camera->GetResType(), 1);
  EXPECT_FALSE(camera->GetActive());
  EXPECT_EQ(src_->GetSize(), std::make_pair(640, 480));
  EXPECT_EQ(camera->GetVideoDeviceList(), (std::map<std::string, std::string>{{"Cam A", "/dev/video3"},
                                                                               {"Cam B", "/dev/video7"}}));
  const auto intervals = camera->GetFrameIntervalList();
  ASSERT_EQ(intervals.size(), 2u);
  EXPECT_EQ(camera->GetResTypeList().size(), 2u);
  camera->SetResolution("1280x720");
  EXPECT_EQ(src_->GetSize(), std::make_pair(1280, 720));
  EXPECT_EQ(devices_->opens, 0) << "nothing runs while switched off";
}

TEST_F(VideoDeviceSource, SwitchedOnItDeliversFramesToLibobsAndToTheNamedReceiver) {
  Use(TwoCameras());
  CObsRecSrcDShow* camera = MakeCamera();
  std::atomic<int> received{0};
  const int handle = RegisterCameraFrameSink([&](const VideoDeviceFrame& f) {
    if (f.width == 640 && f.height == 480) ++received;
  });
  camera->SetTransportImageData(handle);
  ShownScene scene(src_);
  camera->SetActive(true);
  camera->SetActive(true);
  EXPECT_TRUE(camera->GetActive());
  ASSERT_TRUE(Eventually([&] { return devices_->openStreams == 1; }));
  EXPECT_EQ(devices_->opens, 1) << "the second switch-on pressed nothing";
  EXPECT_TRUE(Eventually([&] { return received > 2; }));
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  const RenderedPixels px = RenderUntil([&] { return RenderSource(source.get(), 0, 0, 16, 16, 16, 16); },
                                        [](const RenderedPixels& p) { return NearColor(p.Rgb(8, 8), 0xFF0000, 24); });
  EXPECT_TRUE(NearColor(px.Rgb(8, 8), 0xFF0000, 24)) << std::hex << px.Rgb(8, 8);

  // A receiver that went away is never reached again, while frames go on to the next one.
  UnregisterCameraFrameSink(handle);
  const int after = received;
  std::atomic<int> next{0};
  const int nextHandle = RegisterCameraFrameSink([&](const VideoDeviceFrame&) { ++next; });
  camera->SetTransportImageData(nextHandle);
  EXPECT_TRUE(Eventually([&] { return next > 2; }));
  EXPECT_EQ(received, after);
  UnregisterCameraFrameSink(nextHandle);

  std::unique_ptr<IRecSrc> clone(src_->Clone());
  auto* c = dynamic_cast<CObsRecSrcDShow*>(clone.get());
  EXPECT_FALSE(c->GetActive());
  EXPECT_EQ(c->GetVideoDeviceId(), "/dev/video3");
  EXPECT_EQ(c->GetResolution(), "640x480");
  EXPECT_EQ(c->GetResType(), 1);
  EXPECT_EQ(c->GetFrameInterval(), 0);

  src_->ReleaseObsSrc();
  EXPECT_FALSE(camera->GetActive());
  EXPECT_NE(src_->GetObsSrc(), nullptr);
  EXPECT_TRUE(Eventually([&] { return devices_->openStreams == 0; }));
}

TEST_F(VideoDeviceSource, AnUnpluggedDeviceIsLetGoAndTakenUpAgainWhenItReturns) {
  Use(TwoCameras());
  devices_->firstStreamLostAfter = 5;
  CObsRecSrcDShow* camera = MakeCamera();
  std::atomic<int> received{0};
  const int handle = RegisterCameraFrameSink([&](const VideoDeviceFrame&) { ++received; });
  camera->SetTransportImageData(handle);
  ShownScene scene(src_);
  camera->SetActive(true);
  ASSERT_TRUE(Eventually([&] { return devices_->opens == 2; }));
  EXPECT_TRUE(Eventually([&] { return received > 10; })) << "frames go on from the device opened again";
  EXPECT_EQ(devices_->askedWhenLost, 1) << "the lost stream was read on";
  EXPECT_EQ(devices_->openStreams, 1);
  UnregisterCameraFrameSink(handle);
}

}  // namespace
