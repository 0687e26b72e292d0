#include "bench/sound_witness/sink_witness.h"

#include <pthread.h>
#include <pulse/simple.h>
#include <sched.h>

#include <cstdlib>
#include <string>

namespace {

// Short reads: the sound server's default fragments make a read wait seconds.
constexpr std::uint32_t kFragmentMs = 20;

}  // namespace

SinkWitness::SinkWitness() : recorder_([this] { Record(); }) {}

SinkWitness::~SinkWitness() { Stop(); }

std::vector<float> SinkWitness::Stop() {
  stop_ = true;
  if (recorder_.joinable()) recorder_.join();
  std::lock_guard lock(mutex_);
  return std::move(heard_);
}

void SinkWitness::Record() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
  const auto unset = static_cast<std::uint32_t>(-1);
  const pa_buffer_attr buffer{unset, unset, unset, unset,
                              static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentMs * 1000, &spec))};
  const std::string monitor = std::string(std::getenv("VELMARIS_TEST_SINK")) + ".monitor";
  int error = 0;
  pa_simple* in = pa_simple_new(nullptr, "sink witness", PA_STREAM_RECORD, monitor.c_str(), "sink witness", &spec,
                                nullptr, &buffer, &error);
  if (!in) return;
  opened_ = true;
  std::vector<float> block(kRate * kFragmentMs / 1000);
  while (!stop_) {
    if (pa_simple_read(in, block.data(), block.size() * sizeof(float), &error) < 0) break;
    std::lock_guard lock(mutex_);
    heard_.insert(heard_.end(), block.begin(), block.end());
  }
  pa_simple_free(in);
}
