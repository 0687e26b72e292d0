#include "platform/capture/sound_block_clock.h"

namespace {

// How far a block that had to be waited for may lie behind the blocks before it and still follow
// them. Beyond it sound was lost (the server dropped some, or its clock runs slower than ours), and
// the stamps start again from now. Below libobs's smoothing a few milliseconds of drift do no harm.
constexpr std::uint64_t kLagBeforeRestartNs = 100'000'000;
// A read held up by the scheduler looks as if it had waited: lost sound shows in reads that wait
// one after another.
constexpr int kLaggingWaitsBeforeRestart = 3;

}  // namespace

std::uint64_t SoundBlockClock::Stamp(std::uint64_t nowNs, std::uint64_t blockNs, bool waited, std::uint64_t queuedNs) {
  const std::uint64_t latestStart = nowNs > blockNs ? nowNs - blockNs : 0;
  std::uint64_t start = nextNs_;
  // Nothing before it, or a time still to come: a block cannot have begun after it was read.
  if (start == 0 || start > latestStart) start = latestStart;
  // The sound still queued behind this block was captured between its end and now: a row that
  // lies behind by that much is a backlog being read, however slowly the scheduler lets it.
  const std::uint64_t lag = latestStart - start;
  const std::uint64_t lost = lag > queuedNs ? lag - queuedNs : 0;
  laggingWaits_ = waited && lost > kLagBeforeRestartNs ? laggingWaits_ + 1 : 0;
  if (laggingWaits_ >= kLaggingWaitsBeforeRestart) {
    start = latestStart;
    laggingWaits_ = 0;
  }
  nextNs_ = start + blockNs;
  return start;
}
