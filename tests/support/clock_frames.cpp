#include "tests/support/clock_frames.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tests/support/frame_colours.h"
#include "tests/support/screen_clock.h"

std::vector<ClockFrame> ReadClockFrames(const std::string& path) {
  std::vector<TimedColours> frames =
      FrameColoursFrom(path, ScreenClock::CellMiddles(), -std::numeric_limits<double>::infinity());
  std::sort(frames.begin(), frames.end(), [](const TimedColours& a, const TimedColours& b) { return a.time < b.time; });
  constexpr std::int64_t kWrap = std::int64_t{1} << ScreenClock::kBits;
  std::vector<ClockFrame> read;
  std::int64_t last = -1, running = 0;
  for (const TimedColours& f : frames) {
    const std::int64_t ticks = ScreenClock::ReadTicks(f.colours);
    if (ticks < 0) {
      read.push_back({f.time * 1000, false, 0});
      continue;
    }
    if (last >= 0) {
      std::int64_t step = (ticks - last + kWrap) % kWrap;
      if (step >= kWrap / 2) step -= kWrap;
      running += step;
    }
    last = ticks;
    read.push_back({f.time * 1000, true, static_cast<double>(running * ScreenClock::kTickMs)});
  }
  return read;
}
