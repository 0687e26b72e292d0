#include "tests/engine/capture_fixture/TonePlayer.h"

#include <pulse/simple.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint32_t kPlayRate = 48000;

}  // namespace

TonePlayer::TonePlayer() : thread_([this] { Run(); }) {}

TonePlayer::~TonePlayer() {
  running_ = false;
  thread_.join();
}

void TonePlayer::Run() {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kPlayRate, 1};
  const char* sink = std::getenv("VELMARIS_TEST_SINK");
  int error = 0;
  pa_simple* out = pa_simple_new(nullptr, "tone", PA_STREAM_PLAYBACK, sink, "tone", &spec, nullptr, nullptr, &error);
  if (!out) return;
  std::vector<float> block(kPlayRate / 50);
  for (std::uint64_t n = 0; running_.load();) {
    for (float& s : block) s = static_cast<float>(kAmplitude * std::sin(2 * std::numbers::pi * kToneHz * n++ / kPlayRate));
    if (pa_simple_write(out, block.data(), block.size() * sizeof(float), &error) < 0) break;
  }
  pa_simple_free(out);
}
