#include "bench/av_sync/sync_offsets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bench/av_sync/beep_flash.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"

namespace {

bool White(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xff) > 200 && ((rgb >> 8) & 0xff) > 200 && (rgb & 0xff) > 200;
}

// The times at which the square turns white.
std::vector<double> FlashTimes(const std::string& path, const MediaCheck& m) {
  const int middle = BeepFlash::kSquare / 2;
  const auto colours = FrameColours(path, {{middle, middle}});
  std::vector<double> times;
  bool before = false;
  for (size_t i = 0; i < colours.size() && i < m.videoTimes.size(); ++i) {
    const bool white = White(colours[i][0]);
    if (white && !before) times.push_back(m.videoTimes[i]);
    before = white;
  }
  return times;
}

// The times at which a beep sets in after a quiet stretch.
std::vector<double> BeepTimes(const MediaCheck& m) {
  constexpr double kQuietSeconds = 0.3;
  std::vector<double> times;
  double lastLoud = -std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < m.firstChannel.size(); ++i) {
    if (std::abs(m.firstChannel[i]) < BeepFlash::kBeepAmplitude / 2) continue;
    const double at = m.audioStart + static_cast<double>(i) / m.audioRate;
    if (at - lastLoud > kQuietSeconds) times.push_back(at);
    lastLoud = at;
  }
  return times;
}

// The spread of the times' distances from a grid of whole periods.
double StrayMs(const std::vector<double>& times) {
  if (times.empty()) return 0;
  const double period = BeepFlash::kPeriodMs / 1000.0;
  double least = std::numeric_limits<double>::infinity(), most = -least;
  for (double t : times) {
    const double periods = std::round((t - times.front()) / period);
    const double off = t - times.front() - periods * period;
    least = std::min(least, off);
    most = std::max(most, off);
  }
  return (most - least) * 1000;
}

}  // namespace

SyncOffsets MeasureSyncOffsets(const std::string& path) {
  SyncOffsets result;
  const MediaCheck m = CheckMedia(path);
  result.opened = m.opened;
  if (!m.opened) return result;
  const std::vector<double> flashes = FlashTimes(path, m);
  const std::vector<double> beeps = BeepTimes(m);
  result.flashes = static_cast<int>(flashes.size());
  result.beeps = static_cast<int>(beeps.size());
  result.soundStrayMs = StrayMs(beeps);
  result.pictureStrayMs = StrayMs(flashes);
  result.frameMs = m.baseFps > 0 ? 1000.0 / m.baseFps : 0;
  const double halfPeriod = BeepFlash::kPeriodMs / 2000.0;
  for (double beep : beeps) {
    double nearest = std::numeric_limits<double>::infinity();
    for (double flash : flashes)
      if (std::abs(beep - flash) < std::abs(nearest)) nearest = beep - flash;
    if (std::abs(nearest) < halfPeriod) result.offsetsMs.push_back(nearest * 1000);
  }
  return result;
}
