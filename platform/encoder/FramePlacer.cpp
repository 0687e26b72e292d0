#include "platform/encoder/FramePlacer.h"

#include <algorithm>
#include <limits>

namespace encoder {

void FramePlacer::PauseBegan(std::uint64_t startNs) {
  // A start named again while the pause lasts, or one not after the last, is the same pause.
  if (!pauses_.empty() && (!pauses_.back().endNs || startNs <= pauses_.back().startNs)) return;
  pauses_.push_back({startNs, 0});
}

void FramePlacer::PauseEnded(std::uint64_t endNs) {
  if (pauses_.empty() || pauses_.back().endNs) return;
  Pause& pause = pauses_.back();
  // An end named before the start is a pause that dropped nothing.
  pause.endNs = std::max(endNs, pause.startNs);
}

std::uint64_t FramePlacer::RecordedNs(std::uint64_t timestampNs) const {
  std::uint64_t pausedNs = 0;
  for (const Pause& pause : pauses_) {
    if (timestampNs <= pause.startNs) break;
    const std::uint64_t endNs = pause.endNs ? pause.endNs : std::numeric_limits<std::uint64_t>::max();
    pausedNs += std::min(timestampNs, endNs) - pause.startNs;
  }
  return timestampNs - pausedNs;
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> FramePlacer::RecordedStretches(std::uint64_t startNs,
                                                                                   std::uint64_t endNs) const {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> stretches;
  std::uint64_t from = startNs;
  for (const Pause& pause : pauses_) {
    if (from >= endNs) break;
    const std::uint64_t pauseEndNs = pause.endNs ? pause.endNs : std::numeric_limits<std::uint64_t>::max();
    if (pauseEndNs <= from) continue;
    if (pause.startNs > from) stretches.emplace_back(from, std::min(pause.startNs, endNs));
    from = std::max(from, pauseEndNs);
  }
  if (from < endNs) stretches.emplace_back(from, endNs);
  return stretches;
}

bool FramePlacer::InsidePause(std::uint64_t timestampNs) const {
  return std::any_of(pauses_.begin(), pauses_.end(), [timestampNs](const Pause& pause) {
    return pause.endNs && timestampNs >= pause.startNs && timestampNs < pause.endNs;
  });
}

std::optional<std::int64_t> FramePlacer::Place(std::uint64_t timestampNs) {
  if (InsidePause(timestampNs)) return std::nullopt;
  const std::uint64_t recordedNs = RecordedNs(timestampNs);
  if (!placedAny_) {
    placedAny_ = true;
    firstRecordedNs_ = recordedNs;
    return lastPlace_ = 0;
  }
  // Counted from the first frame rather than from the last, so that rounding never adds up.
  const std::uint64_t sinceFirstNs = recordedNs > firstRecordedNs_ ? recordedNs - firstRecordedNs_ : 0;
  const auto place = static_cast<std::int64_t>((sinceFirstNs + frameNs_ / 2) / frameNs_);
  return lastPlace_ = std::max(lastPlace_ + 1, place);
}

}  // namespace encoder
