#include "platform/capture/camera_frame_sinks.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, CameraFrameSink> sinks;
  int next = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

int RegisterCameraFrameSink(CameraFrameSink sink) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const int handle = r.next++;
  r.sinks.emplace(handle, std::move(sink));
  return handle;
}

void UnregisterCameraFrameSink(int handle) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.sinks.erase(handle);
}

void DeliverCameraFrame(int handle, const VideoDeviceFrame& frame) {
  if (handle == 0) return;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.sinks.find(handle);
  if (it != r.sinks.end()) it->second(frame);
}
