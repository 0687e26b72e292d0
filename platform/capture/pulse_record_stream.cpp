#include "platform/capture/pulse_record_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// How long one poll may wait for the server before `keepGoing` is asked again.
constexpr int kStepUs = 50 * 1000;
constexpr auto kStreamFlags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY |
                                                             PA_STREAM_AUTO_TIMING_UPDATE);

}  // namespace

PulseRecordStream::~PulseRecordStream() { Close(); }

void PulseRecordStream::Close() {
  // Unreferenced and disconnected without waiting for any answer: a frozen server holds nothing.
  if (stream_) pa_stream_unref(stream_);
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) pa_mainloop_free(loop_);
  stream_ = nullptr;
  context_ = nullptr;
  loop_ = nullptr;
  fragment_ = nullptr;
  fragmentLength_ = fragmentRead_ = 0;
}

bool PulseRecordStream::Step() {
  if (pa_mainloop_prepare(loop_, kStepUs) < 0) return false;
  if (pa_mainloop_poll(loop_) < 0) return false;
  return pa_mainloop_dispatch(loop_) >= 0;
}

bool PulseRecordStream::Open(const char* client, const std::string& device, const char* name,
                             const pa_sample_spec& spec, const pa_buffer_attr& attr, const KeepGoing& keepGoing) {
  Close();
  loop_ = pa_mainloop_new();
  if (!loop_) return false;
  context_ = pa_context_new(pa_mainloop_get_api(loop_), client);
  if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
    Close();
    return false;
  }
  for (;;) {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state) || !keepGoing() || !Step()) {
      Close();
      return false;
    }
  }
  stream_ = pa_stream_new(context_, name, &spec, nullptr);
  if (!stream_ ||
      pa_stream_connect_record(stream_, device.empty() ? nullptr : device.c_str(), &attr, kStreamFlags) < 0) {
    Close();
    return false;
  }
  for (;;) {
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY) return true;
    if (!PA_STREAM_IS_GOOD(state) || !keepGoing() || !Step()) {
      Close();
      return false;
    }
  }
}

bool PulseRecordStream::Read(void* data, std::size_t bytes, const KeepGoing& keepGoing) {
  if (!stream_) return false;
  auto* out = static_cast<std::uint8_t*>(data);
  while (bytes > 0) {
    if (!fragment_) {
      if (pa_stream_get_state(stream_) != PA_STREAM_READY) return false;
      if (pa_stream_peek(stream_, &fragment_, &fragmentLength_) < 0) return false;
      if (fragmentLength_ == 0) {
        fragment_ = nullptr;
        if (!keepGoing() || !Step()) return false;
        continue;
      }
      if (!fragment_) {
        // A hole in the stream: nothing to copy, as the simple interface skips it.
        if (pa_stream_drop(stream_) < 0) return false;
        continue;
      }
      fragmentRead_ = 0;
    }
    const std::size_t take = std::min(bytes, fragmentLength_ - fragmentRead_);
    std::memcpy(out, static_cast<const std::uint8_t*>(fragment_) + fragmentRead_, take);
    out += take;
    bytes -= take;
    fragmentRead_ += take;
    if (fragmentRead_ == fragmentLength_) {
      fragment_ = nullptr;
      fragmentLength_ = fragmentRead_ = 0;
      if (pa_stream_drop(stream_) < 0) return false;
    }
  }
  return true;
}

pa_usec_t PulseRecordStream::Latency() {
  const auto unknown = static_cast<pa_usec_t>(-1);
  if (!stream_) return unknown;
  pa_usec_t latency = 0;
  int negative = 0;
  // The first report may still be on its way; one step waits for it.
  if (pa_stream_get_latency(stream_, &latency, &negative) < 0) {
    if (!Step() || pa_stream_get_latency(stream_, &latency, &negative) < 0) return unknown;
  }
  if (negative) return 0;
  // The peeked fragment counts in the stream's latency until it is dropped whole.
  const pa_usec_t taken = pa_bytes_to_usec(fragmentRead_, pa_stream_get_sample_spec(stream_));
  return latency > taken ? latency - taken : 0;
}
