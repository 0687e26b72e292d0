#include "bench/av_sync/picture_lag.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/clock_frames.h"

namespace {

struct Seen {
  double fileMs;   // the frame's time in the file
  double shownMs;  // the time the screen it shows was drawn, on a running count of the clock's ticks
};

// The frames whose clock reads, in the order shown.
std::vector<Seen> ReadFrames(const std::vector<ClockFrame>& frames) {
  std::vector<Seen> seen;
  for (const ClockFrame& f : frames)
    if (f.read) seen.push_back({f.fileMs, f.shownMs});
  return seen;
}

}  // namespace

PictureLag MeasurePictureLag(const std::string& path, double frameMs) {
  PictureLag lag;
  const std::vector<ClockFrame> frames = ReadClockFrames(path);
  lag.frames = static_cast<int>(frames.size());
  const std::vector<Seen> seen = ReadFrames(frames);
  lag.read = static_cast<int>(seen.size());
  if (seen.empty()) return lag;
  // The file's clock and the screen's differ by a constant, unknown, and each recorder shows the
  // screen a little after it was drawn: the middle frame's distance stands for both.
  std::vector<double> behind;
  for (const Seen& s : seen) behind.push_back(s.fileMs - s.shownMs);
  std::vector<double> sorted = behind;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double usual = sorted[sorted.size() / 2];
  int late = 0;
  double newestShown = seen.front().shownMs, shownSince = seen.front().fileMs;
  for (size_t i = 0; i < seen.size(); ++i) {
    const Seen& s = seen[i];
    lag.worstLateMs = std::max(lag.worstLateMs, behind[i] - usual);
    if (behind[i] - usual > frameMs) ++late;
    if (s.shownMs > newestShown) {
      if (s.fileMs - shownSince > lag.longestHeldMs) {
        lag.longestHeldMs = s.fileMs - shownSince;
        lag.longestHeldAtMs = shownSince - seen.front().fileMs;
      }
      newestShown = s.shownMs;
      shownSince = s.fileMs;
    }
  }
  if (seen.back().fileMs + frameMs - shownSince > lag.longestHeldMs) {
    lag.longestHeldMs = seen.back().fileMs + frameMs - shownSince;
    lag.longestHeldAtMs = shownSince - seen.front().fileMs;
  }
  lag.lateShare = static_cast<double>(late) / static_cast<double>(seen.size());
  return lag;
}
