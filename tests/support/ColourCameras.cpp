#include "tests/support/ColourCameras.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr std::int64_t k30Fps = 333333;
constexpr int kFrameMs = 20;
constexpr std::chrono::seconds kLongestHold{30};

class ColourStream : public VideoDeviceStream {
 public:
  ColourStream(int width, int height, CameraColour c, CameraColour corner) : width_(width), height_(height) {
    pixels_.resize(static_cast<size_t>(width) * height * 2);
    for (int row = 0; row < height; ++row) {
      for (int x = 0; x + 1 < width; x += 2) {
        const CameraColour& p = row < height / 2 && x < width / 2 ? corner : c;
        const std::uint8_t pair[4] = {p.y, p.u, p.y, p.v};  // two pixels: Y0 U Y1 V
        std::copy(pair, pair + 4, pixels_.begin() + (static_cast<size_t>(row) * width + x) * 2);
      }
    }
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
  Backend(std::vector<VideoDeviceInfo> devices, CameraColour colour, CameraColour corner)
      : devices_(std::move(devices)), colour_(colour), corner_(corner) {}
  std::vector<VideoDeviceInfo> List() override {
    std::unique_lock<std::mutex> lock(holdMutex_);
    if (held_ && std::this_thread::get_id() != holder_) {
      ++waiting_;
      released_.wait_for(lock, kLongestHold, [this] { return !held_; });
      --waiting_;
    }
    return devices_;
  }
  void Hold() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    held_ = true;
    holder_ = std::this_thread::get_id();
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(holdMutex_);
      held_ = false;
    }
    released_.notify_all();
  }
  int Waiting() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    return waiting_;
  }
  std::unique_ptr<VideoDeviceStream> Open(const std::string&, int width, int height, std::int64_t) override {
    if (width < 1 || height < 1) return nullptr;
    ++opens;
    return std::make_unique<ColourStream>(width, height, colour_, corner_);
  }

  std::atomic<int> opens{0};

 private:
  std::vector<VideoDeviceInfo> devices_;
  CameraColour colour_;
  CameraColour corner_;
  std::mutex holdMutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::thread::id holder_;
  int waiting_ = 0;
};

ColourCameras::ColourCameras(std::vector<VideoDeviceInfo> devices, CameraColour colour)
    : ColourCameras(std::move(devices), colour, colour) {}

ColourCameras::ColourCameras(std::vector<VideoDeviceInfo> devices, CameraColour colour, CameraColour topLeftQuadrant)
    : backend_(std::make_shared<Backend>(std::move(devices), colour, topLeftQuadrant)) {
  SetVideoDeviceBackend(backend_);
}

ColourCameras::~ColourCameras() {
  backend_->Release();
  SetVideoDeviceBackend(nullptr);
}

int ColourCameras::Opens() const { return backend_->opens; }

void ColourCameras::HoldListsOffThisThread() { backend_->Hold(); }

void ColourCameras::ReleaseLists() { backend_->Release(); }

int ColourCameras::ListsWaiting() const { return backend_->Waiting(); }

std::vector<VideoDeviceInfo> ThreeCameras() {
  return {{"/dev/video3", "Cam A", {{1920, 1080, {k30Fps}}, {640, 480, {k30Fps}}}},
          {"/dev/video7", "Cam B", {{320, 240, {k30Fps}}}},
          {"/dev/video9", "Cam C", {{1280, 720, {k30Fps}}, {640, 480, {k30Fps}}}}};
}
