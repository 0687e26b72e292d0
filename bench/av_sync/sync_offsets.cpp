#include "bench/av_sync/sync_offsets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bench/av_sync/beep_flash.h"
#include "tests/support/screen_clock.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"

namespace {

bool White(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xff) > 200 && ((rgb >> 8) & 0xff) > 200 && (rgb & 0xff) > 200;
}

struct Mark {
  double time;
  int mark;              // -1 when it could not be read
  std::int64_t ticks = -1;  // the flash's screen clock
};

// The times at which the square turns white, with the marks and the clocks of those frames.
std::vector<Mark> FlashTimes(const std::string& path) {
  const int middle = BeepFlash::kSquare / 2;
  std::vector<std::pair<int, int>> points = {{middle, middle}};
  const auto cells = BeepFlash::MarkCells();
  points.insert(points.end(), cells.begin(), cells.end());
  const auto clock = ScreenClock::CellMiddles();
  points.insert(points.end(), clock.begin(), clock.end());
  std::vector<TimedColours> frames = FrameColoursFrom(path, points, -std::numeric_limits<double>::infinity());
  std::sort(frames.begin(), frames.end(), [](const TimedColours& a, const TimedColours& b) { return a.time < b.time; });
  std::vector<Mark> flashes;
  bool before = false;
  for (const TimedColours& f : frames) {
    const bool white = White(f.colours[0]);
    if (white && !before) {
      int mark = 0;
      for (size_t bit = 0; bit < cells.size(); ++bit)
        if (White(f.colours[1 + bit])) mark |= 1 << bit;
      const std::vector<std::uint32_t> clockColours(f.colours.begin() + 1 + cells.size(), f.colours.end());
      flashes.push_back({f.time, mark, ScreenClock::ReadTicks(clockColours)});
    }
    before = white;
  }
  return flashes;
}

// The times at which a beep sets in after a quiet stretch, with the marks its pitch tells.
std::vector<Mark> BeepTimes(const MediaCheck& m) {
  constexpr double kQuietSeconds = 0.3;
  constexpr double kPitchSeconds = 0.04;  // within the beep, however a pause cuts it
  std::vector<Mark> beeps;
  const auto& s = m.firstChannel;
  double lastLoud = -std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) < BeepFlash::kBeepAmplitude / 2) continue;
    const double at = m.audioStart + static_cast<double>(i) / m.audioRate;
    if (at - lastLoud > kQuietSeconds) {
      const size_t span = static_cast<size_t>(kPitchSeconds * m.audioRate);
      int crossings = 0;
      for (size_t j = i + 1; j < std::min(s.size(), i + span); ++j)
        if ((s[j] < 0) != (s[j - 1] < 0)) ++crossings;
      beeps.push_back({at, BeepFlash::MarkOfPitch(crossings / (2 * kPitchSeconds))});
    }
    lastLoud = at;
  }
  return beeps;
}

std::vector<double> TimesOf(const std::vector<Mark>& marks) {
  std::vector<double> times;
  for (const Mark& m : marks) times.push_back(m.time);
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
  const std::vector<Mark> flashes = FlashTimes(path);
  const std::vector<Mark> beeps = BeepTimes(m);
  result.flashes = static_cast<int>(flashes.size());
  result.beeps = static_cast<int>(beeps.size());
  result.soundStrayMs = StrayMs(TimesOf(beeps));
  result.pictureStrayMs = StrayMs(TimesOf(flashes));
  result.frameMs = m.baseFps > 0 ? 1000.0 / m.baseFps : 0;
  // A beep's own flash is the nearest of its mark, within half a row of marks either way.
  const double reach = BeepFlash::kMarks * BeepFlash::kPeriodMs / 2000.0;
  for (const Mark& beep : beeps) {
    const Mark* own = nullptr;
    for (const Mark& flash : flashes) {
      if (flash.mark != beep.mark || beep.mark < 0) continue;
      if (!own || std::abs(beep.time - flash.time) < std::abs(beep.time - own->time)) own = &flash;
    }
    if (!own || std::abs(beep.time - own->time) >= reach) continue;
    result.offsetsMs.push_back((beep.time - own->time) * 1000);
    result.flashTicks.push_back(own->ticks);
  }
  return result;
}
