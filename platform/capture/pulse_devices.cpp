#include "platform/capture/pulse_devices.h"

#include <pulse/pulseaudio.h>

#include <chrono>

namespace {

constexpr char kDeviceListClientName[] = "Velmaris device list";
constexpr auto kQueryTimeout = std::chrono::seconds(5);
constexpr int kIterateWaitMs = 50;

struct Query {
  std::vector<PulseDevice> devices;
  bool done = false;
};

void OnSource(pa_context*, const pa_source_info* info, int eol, void* data) {
  auto* q = static_cast<Query*>(data);
  if (eol) {
    q->done = true;
    return;
  }
  q->devices.push_back({info->name ? info->name : "", info->description ? info->description : "",
                        info->monitor_of_sink_name ? info->monitor_of_sink_name : "", ""});
}

void OnSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
  auto* q = static_cast<Query*>(data);
  if (eol) {
    q->done = true;
    return;
  }
  q->devices.push_back({info->name ? info->name : "", info->description ? info->description : "", "",
                        info->monitor_source_name ? info->monitor_source_name : ""});
}

// Connects, runs `start` once the context is ready and iterates until the list is complete.
template <class Start>
std::vector<PulseDevice> RunQuery(Start start) {
  Query query;
  pa_mainloop* loop = pa_mainloop_new();
  pa_context* context = pa_context_new(pa_mainloop_get_api(loop), kDeviceListClientName);
  const auto deadline = std::chrono::steady_clock::now() + kQueryTimeout;
  bool started = false;
  if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
    while (!query.done && std::chrono::steady_clock::now() < deadline) {
      const pa_context_state_t state = pa_context_get_state(context);
      if (!PA_CONTEXT_IS_GOOD(state)) break;
      if (state == PA_CONTEXT_READY && !started) {
        started = true;
        pa_operation* op = start(context, &query);
        if (!op) break;
        pa_operation_unref(op);
      }
      pa_mainloop_prepare(loop, kIterateWaitMs * 1000);
      pa_mainloop_poll(loop);
      pa_mainloop_dispatch(loop);
    }
    pa_context_disconnect(context);
  }
  if (context) pa_context_unref(context);
  pa_mainloop_free(loop);
  return query.done ? query.devices : std::vector<PulseDevice>();
}

}  // namespace

std::vector<PulseDevice> ListPulseSources() {
  return RunQuery([](pa_context* c, Query* q) { return pa_context_get_source_info_list(c, OnSource, q); });
}

std::vector<PulseDevice> ListPulseSinks() {
  return RunQuery([](pa_context* c, Query* q) { return pa_context_get_sink_info_list(c, OnSink, q); });
}
