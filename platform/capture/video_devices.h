#pragma once
// Video-capture devices as the device source sees them: a list of devices with their picture
// sizes and frame intervals, and a stream of frames from one of them. The system's devices come
// through V4L2; a test may put another backend in their place, which then feeds its frames down
// the same path.
//
// Threading: the backend and its streams may be used from any thread; one stream is read by one
// thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct VideoDeviceMode {
  int width;
  int height;
  std::vector<std::int64_t> intervals;  // frame intervals in 100-ns units
};

struct VideoDeviceInfo {
  std::string id;
  std::string name;
  std::vector<VideoDeviceMode> modes;
};

// One frame in YUYV 4:2:2 (two pixels in four bytes: Y0 U Y1 V).
struct VideoDeviceFrame {
  const std::uint8_t* data;
  std::uint32_t stride;
  int width;
  int height;
};

enum class FrameWait {
  kFrame,   // a frame came
  kNone,    // none came in time, or an unusable one
  kLost,    // the device is gone (unplugged); the stream gives nothing more
};

class VideoDeviceStream {
 public:
  virtual ~VideoDeviceStream() = default;
  // Waits up to `timeoutMs` for the next frame, which stays valid until the next call.
  virtual FrameWait NextFrame(int timeoutMs, VideoDeviceFrame* frame) = 0;
};

class VideoDeviceBackend {
 public:
  virtual ~VideoDeviceBackend() = default;
  virtual std::vector<VideoDeviceInfo> List() = 0;
  // Null when the device cannot be opened in that mode.
  virtual std::unique_ptr<VideoDeviceStream> Open(const std::string& id, int width, int height,
                                                  std::int64_t interval) = 0;
};

// The backend in use: the system's V4L2 devices unless another one was set.
std::shared_ptr<VideoDeviceBackend> CurrentVideoDeviceBackend();
// Puts `backend` in place of the system's devices; null goes back to them.
void SetVideoDeviceBackend(std::shared_ptr<VideoDeviceBackend> backend);
