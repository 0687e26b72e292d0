#include "tests/mediaconvert/legacy/legacy_media.h"

#include <algorithm>

#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/support/media_check.h"
#include "tests/support/tone.h"

bool MakeSine(const std::string& path, double seconds, int rate) {
  return RunFfmpeg({"-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=" + std::to_string(seconds),
                    "-c:a", "pcm_s16le", path});
}

bool MakeClip(const std::string& path, double seconds, int sampleRate, const std::string& videoFilter) {
  // The sources end by themselves, so that stamps a filter moves are not cut off.
  const std::string duration = ":duration=" + std::to_string(seconds);
  std::vector<std::string> args = {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25" + duration};
  if (sampleRate > 0) {
    args.insert(args.end(), {"-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=" + std::to_string(sampleRate) + duration, "-c:a", "aac"});
  }
  if (!videoFilter.empty()) args.insert(args.end(), {"-vf", videoFilter, "-fps_mode", "passthrough"});
  args.insert(args.end(), {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p", path});
  return RunFfmpeg(args);
}

MCConvertJob LegacyJob() { return SoftwareJob(); }

std::vector<float> SoundBetween(const std::string& path, double from, double to) {
  const MediaCheck check = CheckMedia(path);
  const auto first = static_cast<std::size_t>(std::max(0.0, from * check.audioRate));
  const auto last = std::min(check.firstChannel.size(), static_cast<std::size_t>(to * check.audioRate));
  if (first >= last) return {};
  return {check.firstChannel.begin() + static_cast<std::ptrdiff_t>(first),
          check.firstChannel.begin() + static_cast<std::ptrdiff_t>(last)};
}

bool ToneInEverySecond(const std::string& path, int seconds) {
  const MediaCheck check = CheckMedia(path);
  for (int second = 0; second < seconds; ++second) {
    const auto first = static_cast<std::size_t>(second * check.audioRate);
    const auto last = std::min(check.firstChannel.size(), first + static_cast<std::size_t>(check.audioRate));
    if (first >= last) return false;
    const std::vector<float> window(check.firstChannel.begin() + static_cast<std::ptrdiff_t>(first),
                                    check.firstChannel.begin() + static_cast<std::ptrdiff_t>(last));
    if (Strength(window, kToneHz, check.audioRate) < kToneStrength) return false;
  }
  return true;
}
