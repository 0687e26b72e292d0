#include "platform/encoder/FramePlacer.h"

#include <algorithm>

namespace encoder {

void FramePlacer::PauseBegan() {
  pauseGapAhead_ = true;
  resumedAtNs_ = 0;
}

void FramePlacer::PauseEnded(std::uint64_t atNs) { resumedAtNs_ = std::max<std::uint64_t>(atNs, 1); }

std::int64_t FramePlacer::Place(std::uint64_t timestampNs) {
  if (!placedAny_) {
    placedAny_ = true;
    lastNs_ = timestampNs;
    return lastPlace_ = 0;
  }
  const std::uint64_t gapNs = timestampNs > lastNs_ ? timestampNs - lastNs_ : 0;
  std::int64_t steps = std::max<std::int64_t>(1, static_cast<std::int64_t>((gapNs + frameNs_ / 2) / frameNs_));
  if (pauseGapAhead_) {
    if (steps > 1) {
      steps = 1;
      pauseGapAhead_ = false;
    } else if (resumedAtNs_ && timestampNs > resumedAtNs_ + 2 * frameNs_) {
      // libobs ends a pause at the frame after the request, so a frame this late shows that the
      // pause dropped no frame at all.
      pauseGapAhead_ = false;
    }
  }
  lastNs_ = timestampNs;
  return lastPlace_ += steps;
}

}  // namespace encoder
