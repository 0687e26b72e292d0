#pragma once
// The capture time of each block of sound read from a stream, on libobs's clock. A block that had
// to be waited for was captured just now. A block that was already waiting follows the one before
// it: after a stall of the reader (a busy machine) the stream holds the sound captured meanwhile,
// and read in a burst it belongs where it was captured, not at the moment of the burst. Blocks
// follow one another until sound was lost: only then do they lie behind by more than the sound
// still queued in the stream.
//
// Threading: one reading thread.
#include <cstdint>

class SoundBlockClock {
 public:
  // The time the block of `blockNs` began, read completely at `nowNs`; `waited` when the read had
  // to wait for the block to arrive; `queuedNs` of sound still in the stream after it.
  std::uint64_t Stamp(std::uint64_t nowNs, std::uint64_t blockNs, bool waited, std::uint64_t queuedNs);
  // A new stream: nothing follows from the blocks before.
  void Reset() {
    nextNs_ = 0;
    laggingWaits_ = 0;
  }

 private:
  std::uint64_t nextNs_ = 0;  // where the next block would begin, following the last one
  int laggingWaits_ = 0;      // waited-for blocks in a row that lay far behind, unexplained by a backlog
};
