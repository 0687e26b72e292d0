#include "tests/support/tone.h"

#include <pulse/simple.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
constexpr std::uint32_t kPlayRate = 48000;
}  // namespace

TonePlayer::TonePlayer(std::chrono::milliseconds latency) : thread_([this, latency] { Run(latency); }) {}

TonePlayer::~TonePlayer() {
  running_ = false;
  thread_.join();
}

void TonePlayer::Run(std::chrono::milliseconds latency) {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kPlayRate, 1};
  const char* sink = std::getenv("VELMARIS_TEST_SINK");
  const auto unset = static_cast<std::uint32_t>(-1);
  const pa_buffer_attr buffer{unset, static_cast<std::uint32_t>(pa_usec_to_bytes(latency.count() * 1000, &spec)),
                              unset, unset, unset};
  int error = 0;
  pa_simple* out = pa_simple_new(nullptr, "tone", PA_STREAM_PLAYBACK, sink, "tone", &spec, nullptr,
                                 latency.count() > 0 ? &buffer : nullptr, &error);
  if (!out) return;
  std::vector<float> block(kPlayRate / 50);
  for (std::uint64_t n = 0; running_.load();) {
    for (float& s : block) s = static_cast<float>(kToneAmplitude * std::sin(2 * std::numbers::pi * kToneHz * n++ / kPlayRate));
    if (pa_simple_write(out, block.data(), block.size() * sizeof(float), &error) < 0) break;
  }
  pa_simple_free(out);
}

double Strength(const std::vector<float>& s, double hz, std::uint32_t rate) {
  const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
  double a = 0, b = 0;
  for (float x : s) {
    const double c = x + k * a - b;
    b = a;
    a = c;
  }
  return std::sqrt(a * a + b * b - k * a * b) / s.size();
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}
