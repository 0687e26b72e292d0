#include "platform/capture/click_sound_samples.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kLengthSeconds = 0.03;
constexpr double kToneHz = 2200.0;
constexpr double kOvertoneHz = 5300.0;
constexpr double kDecaySeconds = 0.005;
constexpr double kPeak = 0.7;
}  // namespace

std::vector<float> MakeClickSound(std::uint32_t sampleRate) {
  const size_t count = static_cast<size_t>(kLengthSeconds * sampleRate);
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double envelope = kPeak * std::exp(-t / kDecaySeconds);
    const double wave = 0.7 * std::sin(2 * std::numbers::pi * kToneHz * t) +
                        0.3 * std::sin(2 * std::numbers::pi * kOvertoneHz * t);
    samples[i] = static_cast<float>(envelope * wave);
  }
  return samples;
}
