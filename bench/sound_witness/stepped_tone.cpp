#include "bench/sound_witness/stepped_tone.h"

#include <pthread.h>
#include <pulse/simple.h>
#include <sched.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 48000;
constexpr double kHz = 440;
// As long as players commonly keep: the sink is seldom left without sound under load.
constexpr std::uint32_t kBufferMs = 1000;

bool RunInRealTime() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

// The next step's level: one of four, from a shift register that repeats after 2^16 - 1 steps.
float NextLevel(std::uint32_t& lfsr) {
  lfsr = (lfsr >> 1) ^ (-(lfsr & 1u) & 0xB400u);
  return SteppedTone::kQuietest + 0.15f * static_cast<float>(lfsr & 3u);
}

}  // namespace

SteppedTone::SteppedTone() : player_([this] { Play(); }) {}

SteppedTone::~SteppedTone() {
  stop_ = true;
  player_.join();
}

void SteppedTone::Play() {
  if (!RunInRealTime()) realTime_ = false;
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
  const auto unset = static_cast<std::uint32_t>(-1);
  const pa_buffer_attr buffer{unset, static_cast<std::uint32_t>(pa_usec_to_bytes(kBufferMs * 1000, &spec)), unset,
                              unset, unset};
  int error = 0;
  pa_simple* out = pa_simple_new(nullptr, "stepped tone", PA_STREAM_PLAYBACK, std::getenv("VELMARIS_TEST_SINK"),
                                 "stepped tone", &spec, nullptr, &buffer, &error);
  if (!out) return;
  constexpr std::uint32_t kStepFrames = kRate * kStepMs / 1000;
  std::vector<float> step(kStepFrames);
  std::uint32_t lfsr = 0xACE1u;
  for (std::uint64_t n = 0; !stop_; ++n) {
    const float level = NextLevel(lfsr);
    for (std::uint32_t i = 0; i < kStepFrames; ++i) {
      const double t = static_cast<double>(n * kStepFrames + i) / kRate;
      step[i] = level * static_cast<float>(std::sin(2 * M_PI * kHz * t));
    }
    if (pa_simple_write(out, step.data(), step.size() * sizeof(float), &error) < 0) break;
  }
  pa_simple_free(out);
}
