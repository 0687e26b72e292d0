// Source kind "monitor_capture": a whole monitor, copied through shared memory.
#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/monitor_source.h"

namespace {

constexpr char kMonitorCaptureName[] = "Monitor capture";

const char* GetMonitorCaptureName(void*) { return kMonitorCaptureName; }

void* CreateMonitorCapture(obs_data_t* settings, obs_source_t* source) {
  return new MonitorSource(settings, source, X11ScreenGrabber::Method::SharedMemory);
}

}  // namespace

const obs_source_info monitor_capture_info =
    MonitorSourceInfo(kMonitorCaptureId, GetMonitorCaptureName, CreateMonitorCapture);
