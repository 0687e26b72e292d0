#include "tests/support/ColourCameras.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr std::int64_t k30Fps = 333333;
constexpr int kFrameMs = 20;

class ColourStream : public VideoDeviceStream {
 public:
  ColourStream(int width, int height, CameraColour c) : width_(width), height_(height) {
    const std::uint8_t pair[4] = {c.y, c.u, c.y, c.v};  // two pixels: Y0 U Y1 V
    pixels_.resize(static_cast<size_t>(width) * height * 2);
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = pair[i % 4];
  }

  FrameWait NextFrame(int timeoutMs, VideoDeviceFrame* frame) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, kFrameMs)));
    *frame = {pixels_.data(), static_cast<std::uint32_t>(width_ * 2), width_, height_};
    return FrameWait::kFrame;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

class ColourCameras::Backend : public VideoDeviceBackend {
 public:
  Backend(std::vector<VideoDeviceInfo> devices, CameraColour colour) : devices_(std::move(devices)), colour_(colour) {}
  std::vector<VideoDeviceInfo> List() override { return devices_; }
  std::unique_ptr<VideoDeviceStream> Open(const std::string&, int width, int height, std::int64_t) override {
    if (width < 1 || height < 1) return nullptr;
    ++opens;
    return std::make_unique<ColourStream>(width, height, colour_);
  }

  std::atomic<int> opens{0};

 private:
  std::vector<VideoDeviceInfo> devices_;
  CameraColour colour_;
};

ColourCameras::ColourCameras(std::vector<VideoDeviceInfo> devices, CameraColour colour)
    : backend_(std::make_shared<Backend>(std::move(devices), colour)) {
  SetVideoDeviceBackend(backend_);
}

ColourCameras::~ColourCameras() { SetVideoDeviceBackend(nullptr); }

int ColourCameras::Opens() const { return backend_->opens; }

std::vector<VideoDeviceInfo> ThreeCameras() {
  return {{"/dev/video3", "Cam A", {{1920, 1080, {k30Fps}}, {640, 480, {k30Fps}}}},
          {"/dev/video7", "Cam B", {{320, 240, {k30Fps}}}},
          {"/dev/video9", "Cam C", {{1280, 720, {k30Fps}}, {640, 480, {k30Fps}}}}};
}
