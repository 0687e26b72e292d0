// Source kind "monitor_compatable_capture": the second way of capturing a monitor, copied with
// plain image requests over the connection, for servers that share no memory with us.
#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/monitor_source.h"

namespace {

constexpr char kCompatibleCaptureName[] = "Monitor capture (compatible)";

const char* GetCompatibleCaptureName(void*) { return kCompatibleCaptureName; }

void* CreateCompatibleCapture(obs_data_t* settings, obs_source_t* source) {
  return new MonitorSource(settings, source, X11ScreenGrabber::Method::Plain);
}

}  // namespace

const obs_source_info monitor_compatable_capture_info =
    MonitorSourceInfo(kMonitorCompatibleCaptureId, GetCompatibleCaptureName, CreateCompatibleCapture);
