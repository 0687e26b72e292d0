// The system's video-capture devices through V4L2: every /dev/video* node that captures video in
// YUYV, with its discrete picture sizes and frame intervals, streamed through memory-mapped
// buffers.
#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>
#include <mutex>
#include <vector>

#include "platform/capture/video_devices.h"

namespace {

constexpr char kDeviceFolder[] = "/dev";
constexpr char kDevicePrefix[] = "video";
constexpr unsigned kBufferCount = 4;
constexpr std::int64_t kHundredNsPerSecond = 10000000;

int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = ioctl(fd, request, arg);
  } while (r < 0 && errno == EINTR);
  return r;
}

class Fd {
 public:
  explicit Fd(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::vector<std::int64_t> Intervals(int fd, int width, int height) {
  std::vector<std::int64_t> intervals;
  v4l2_frmivalenum iv{};
  iv.pixel_format = V4L2_PIX_FMT_YUYV;
  iv.width = static_cast<std::uint32_t>(width);
  iv.height = static_cast<std::uint32_t>(height);
  for (iv.index = 0; Ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &iv) == 0 && iv.type == V4L2_FRMIVAL_TYPE_DISCRETE;
       ++iv.index)
    if (iv.discrete.denominator)
      intervals.push_back(kHundredNsPerSecond * iv.discrete.numerator / iv.discrete.denominator);
  return intervals;
}

std::vector<VideoDeviceMode> Modes(int fd) {
  std::vector<VideoDeviceMode> modes;
  v4l2_frmsizeenum size{};
  size.pixel_format = V4L2_PIX_FMT_YUYV;
  for (size.index = 0; Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0 && size.type == V4L2_FRMSIZE_TYPE_DISCRETE;
       ++size.index) {
    const int w = static_cast<int>(size.discrete.width), h = static_cast<int>(size.discrete.height);
    modes.push_back({w, h, Intervals(fd, w, h)});
  }
  return modes;
}

class V4l2Stream : public VideoDeviceStream {
 public:
  ~V4l2Stream() override {
    if (fd_ < 0) return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    for (const Mapping& m : buffers_) munmap(m.start, m.length);
    close(fd_);
  }

  bool Start(int fd, int width, int height, std::int64_t interval) {
    fd_ = fd;
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(width);
    format.fmt.pix.height = static_cast<std::uint32_t>(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (Ioctl(fd_, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) return false;
    width_ = static_cast<int>(format.fmt.pix.width);
    height_ = static_cast<int>(format.fmt.pix.height);
    stride_ = format.fmt.pix.bytesperline;
    if (interval > 0) {
      v4l2_streamparm parm{};
      parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      parm.parm.capture.timeperframe = {static_cast<std::uint32_t>(interval), static_cast<std::uint32_t>(kHundredNsPerSecond)};
      Ioctl(fd_, VIDIOC_S_PARM, &parm);  // a device that keeps its own rate still streams
    }
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_REQBUFS, &request) < 0 || request.count == 0) return false;
    for (unsigned i = 0; i < request.count; ++i) {
      v4l2_buffer buffer{};
      buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buffer.memory = V4L2_MEMORY_MMAP;
      buffer.index = i;
      if (Ioctl(fd_, VIDIOC_QUERYBUF, &buffer) < 0) return false;
      void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
      if (start == MAP_FAILED) return false;
      buffers_.push_back({start, buffer.length});
      if (Ioctl(fd_, VIDIOC_QBUF, &buffer) < 0) return false;
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    return Ioctl(fd_, VIDIOC_STREAMON, &type) == 0;
  }

  FrameWait NextFrame(int timeoutMs, VideoDeviceFrame* frame) override {
    if (queued_) {  // the previous frame's buffer goes back to the device
      Ioctl(fd_, VIDIOC_QBUF, &last_);
      queued_ = false;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0) return errno == EINTR ? FrameWait::kNone : FrameWait::kLost;
    if (ready == 0) return FrameWait::kNone;
    // An unplugged device wakes every poll at once with an error: reading on would spin.
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return FrameWait::kLost;
    last_ = {};
    last_.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    last_.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_DQBUF, &last_) < 0) return errno == EAGAIN ? FrameWait::kNone : FrameWait::kLost;
    if (last_.index >= buffers_.size()) return FrameWait::kNone;
    queued_ = true;
    if (last_.bytesused < stride_ * static_cast<std::uint32_t>(height_)) return FrameWait::kNone;
    *frame = {static_cast<const std::uint8_t*>(buffers_[last_.index].start), stride_, width_, height_};
    return FrameWait::kFrame;
  }

 private:
  struct Mapping {
    void* start;
    size_t length;
  };
  int fd_ = -1;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t stride_ = 0;
  std::vector<Mapping> buffers_;
  v4l2_buffer last_{};
  bool queued_ = false;
};

class V4l2Backend : public VideoDeviceBackend {
 public:
  std::vector<VideoDeviceInfo> List() override {
    std::vector<VideoDeviceInfo> devices;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kDeviceFolder, error)) {
      const std::string path = entry.path().string();
      if (entry.path().filename().string().rfind(kDevicePrefix, 0) != 0) continue;
      Fd fd(path);
      v4l2_capability caps{};
      if (fd.get() < 0 || Ioctl(fd.get(), VIDIOC_QUERYCAP, &caps) < 0) continue;
      const std::uint32_t c = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
      if (!(c & V4L2_CAP_VIDEO_CAPTURE) || !(c & V4L2_CAP_STREAMING)) continue;
      auto modes = Modes(fd.get());
      if (!modes.empty()) devices.push_back({path, reinterpret_cast<const char*>(caps.card), std::move(modes)});
    }
    std::sort(devices.begin(), devices.end(), [](auto& a, auto& b) { return a.id < b.id; });
    return devices;
  }

  std::unique_ptr<VideoDeviceStream> Open(const std::string& id, int width, int height,
                                          std::int64_t interval) override {
    Fd fd(id);
    if (fd.get() < 0) return nullptr;
    auto stream = std::make_unique<V4l2Stream>();
    if (!stream->Start(fd.release(), width, height, interval)) return nullptr;
    return stream;
  }
};

struct BackendSlot {
  std::mutex mutex;
  std::shared_ptr<VideoDeviceBackend> backend;
};

BackendSlot& Slot() {
  static BackendSlot slot;
  return slot;
}

}  // namespace

std::shared_ptr<VideoDeviceBackend> CurrentVideoDeviceBackend() {
  BackendSlot& s = Slot();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.backend) s.backend = std::make_shared<V4l2Backend>();
  return s.backend;
}

void SetVideoDeviceBackend(std::shared_ptr<VideoDeviceBackend> backend) {
  BackendSlot& s = Slot();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.backend = std::move(backend);
}
